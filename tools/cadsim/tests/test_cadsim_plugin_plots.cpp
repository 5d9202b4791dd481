// Layout plots through the plug-in: the kinds of qqlk, the device and medium
// of qqld, the description of qqli and the "-PLOT" answer chains of qqlp for
// the ISO A papers, a custom paper, both orientations, the BMP switch and PDF.
#include "PluginSimTest.h"

#include <QTemporaryDir>

using cadsimtest::PluginSim;

namespace {

struct PlotPaper {
  const char* name;
  int w, h;  // mm, larger first
};
const PlotPaper kPlotPapers[] = {{"A0", 1189, 841}, {"A1", 841, 594}, {"A2", 594, 420}, {"A3", 420, 297}, {"A4", 297, 210}};

QString PlotScenario() {
  QString tiff = QStringLiteral("plotter TIFF.pc3|.tif|1");
  for (const PlotPaper& p : kPlotPapers)
    for (int dpi : {300, 600})
      tiff += QStringLiteral("|%1 %2DPI (%3 x %4 mm)=%5x%6")
                  .arg(QLatin1String(p.name))
                  .arg(dpi)
                  .arg(p.w)
                  .arg(p.h)
                  .arg(qRound(dpi * p.w / 25.4))
                  .arg(qRound(dpi * p.h / 25.4));
  tiff += QStringLiteral("|Custom 100 x 50=1181x591");
  QString s = tiff + u'\n';
  s += "plotter BMP.pc3|bmp|1|A0 600DPI (1189 x 841 mm)=28087x19866|A4 300DPI (297 x 210 mm)=3508x2480\n"
       "plotter PDF.pc3|.pdf|1\n"
       "plotter Screen.pc3|.tif|0\n"
       "styletable monochrome.ctb\nstyletable acad.ctb\n";
  // layouts: every A paper in both orientations, a square and a custom paper
  for (const PlotPaper& p : kPlotPapers) {
    s += QStringLiteral("pagesetup %1P|TIFF.pc3|%1|acad.ctb|%3|%2|0|1|5|1|1|YYNYN|0,0|0,0,%3,%2\n")
             .arg(QLatin1String(p.name))
             .arg(p.w)
             .arg(p.h);
    s += QStringLiteral("pagesetup %1L|TIFF.pc3|%1|monochrome.ctb|%3|%2|1|1|5|1|2|YNNNN|0.5,0.25|0,0,%2,%3\n")
             .arg(QLatin1String(p.name))
             .arg(p.w)
             .arg(p.h);
  }
  s += "pagesetup SQ|TIFF.pc3|Custom|acad.ctb|100|100|1|1|5|1|1|YNNNN|0,0|0,0,100,100\n"
       "pagesetup CUST|TIFF.pc3|Custom|acad.ctb|100|50|1|1|5|1|1|YNNNN|0,0|0,0,100,50\n"
       "pagesetup EXT|TIFF.pc3|A4|acad.ctb|210|297|0|1|1|1|1|YNNNN|0,0|0,0,1,1\n"
       "pagesetup INCH|TIFF.pc3|A4|acad.ctb|210|297|0|0|5|1|1|YNNNN|0,0|0,0,1,1\n"
       "pagesetup SCR|Screen.pc3|A4|acad.ctb|210|297|0|1|5|1|1|YNNNN|0,0|0,0,1,1\n"
       "pagesetup PDFL|PDF.pc3|A4|acad.ctb|210|297|0|1|5|1|1|YNNNN|0,0|0,0,1,1\n";
  return s;
}

struct PlotSim {
  plovit::cadsim::Scenario scenario;
  std::unique_ptr<PluginSim> sim;
  PlotSim() {
    QString error;
    EXPECT_TRUE(scenario.Parse(PlotScenario(), &error)) << error.toStdString();
    sim = std::make_unique<PluginSim>("PLVak64", &scenario);
  }
  // The token chain of the last "-PLOT" the plug-in ran.
  QString LastPlot() const {
    for (auto it = sim->log.crbegin(); it != sim->log.crend(); ++it)
      if (it->startsWith("command \"-PLOT\"")) return it->mid(8);
    return {};
  }
};

}  // namespace

TEST(CadsimPluginPlots, KindsDevicesAndDescriptions) {
  PlotSim p;
  PluginSim& sim = *p.sim;
  ASSERT_TRUE(sim.loaded);
  for (const auto& [layout, kind] : std::vector<std::pair<const char*, const char*>>{
           {"A4L", "0"}, {"NONE", "2"}, {"SCR", "3"}, {"INCH", "4"}, {"EXT", "5"}, {"PDFL", "0"}})
    EXPECT_EQ(sim.Eval(QStringLiteral("(qqlk \"%1\")").arg(QLatin1String(layout))), QLatin1String(kind)) << layout;
  EXPECT_EQ(sim.Eval("(qqld \"A4L\" \"TIFF.pc3\" \".TIF\" nil)"), "(2 3508.0 2480.0 0.0 0.0 297.0 210.0 5.90551)");
  EXPECT_EQ(sim.Eval("(qqld \"A4L\" \"TIFF.pc3\" \".bmp\" 300)"), "nil") << "another extension";
  EXPECT_EQ(sim.Eval("(qqld \"A4L\" \"NOPLOTTER\" \".tif\" 300)"), "nil");
  EXPECT_EQ(sim.Eval("(qqld \"A4L\" \"Screen.pc3\" \".tif\" 300)"), "nil") << "not to a file";
  EXPECT_EQ(sim.Eval("(qqld \"CUST\" \"BMP.pc3\" \".bmp\" 300)"), "(1)") << "no medium of that size";
  EXPECT_EQ(sim.Eval("(qqld \"CUST\" \"TIFF.pc3\" \".tif\" 300)"), "(2 1181.0 591.0 0.0 0.0 100.0 50.0 11.811)");
  EXPECT_EQ(sim.Eval("(qqli \"A4L\")"),
            "\"Layout name: A4L; Paper size: 210.00 x 297.00; Paper name: A4; Plot rotation: Landscape; Paper Units: "
            "Millimeters\"");
  EXPECT_EQ(sim.Eval("(qqli \"NONE\")"), "\"\"");
  // a page setup changed between two calls is read afresh
  for (auto& [key, words] : p.scenario.hostAnswers)
    if (key == "pagesetup" && words[0].startsWith("A4L|")) words[0].replace("|1|1|5|1|2|", "|3|1|5|1|2|");
  EXPECT_TRUE(sim.Eval("(qqli \"A4L\")").contains("Plot rotation: Landscape upside-down"));
}

TEST(CadsimPluginPlots, PlotChainsForEveryPaper) {
  QTemporaryDir dir;
  PlotSim p;
  PluginSim& sim = *p.sim;
  ASSERT_TRUE(sim.loaded);
  for (const PlotPaper& paper : kPlotPapers) {
    for (const bool landscape : {false, true}) {
      const QString layout = QLatin1String(paper.name) + (landscape ? "L" : "P");
      SCOPED_TRACE(layout.toStdString());
      const QString file = dir.filePath(layout + ".tif");
      const QString r = sim.Eval(QStringLiteral("(qqlp \"%1\" \"TIFF\" nil 300 %2 \"TIFF.pc3\" \"BMP.pc3\")")
                                     .arg(layout, cadsimtest::Lisp(file)));
      EXPECT_EQ(r, QStringLiteral("(%1 %2)").arg(landscape ? 2 : 1).arg(cadsimtest::Lisp(file)));
      const QString media = QStringLiteral("%1 300DPI (%2 x %3 mm)").arg(QLatin1String(paper.name)).arg(paper.w).arg(paper.h);
      const QString want =
          landscape ? QStringLiteral("\"-PLOT\" \"_Y\" \"%1\" \"TIFF.pc3\" \"%2\" \"_Landscape\" \"_No\" \"_Layout\" "
                                     "\"5.905512=1\" \"0.500000,0.250000\" \"_Y\" \"monochrome.ctb\" \"_N\" \"_N\" \"_Y\" "
                                     "\"_N\" %3 \"_N\" \"_Y\"")
                    : QStringLiteral("\"-PLOT\" \"_Y\" \"%1\" \"TIFF.pc3\" \"%2\" \"_Portrait\" \"_No\" \"_Layout\" "
                                     "\"11.811024=1\" \"0.000000,0.000000\" \"_Y\" \"acad.ctb\" \"_Y\" \"_N\" \"_N\" "
                                     "\"_N\" %3 \"_N\" \"_Y\"");
      EXPECT_EQ(p.LastPlot(), want.arg(layout, media, cadsimtest::Lisp(file)));
    }
  }
  // a square paper turned a quarter stays portrait; a custom paper by its pixels
  EXPECT_NE(sim.Eval(QStringLiteral("(qqlp \"SQ\" \"TIFF\" nil nil %1 \"TIFF.pc3\" \"BMP.pc3\")").arg(cadsimtest::Lisp(dir.filePath("sq.tif")))),
            "nil");
  EXPECT_TRUE(p.LastPlot().contains("\"_Portrait\"")) << p.LastPlot().toStdString();
  EXPECT_NE(sim.Eval(QStringLiteral("(qqlp \"CUST\" \"TIFF\" nil 300 %1 \"TIFF.pc3\" \"BMP.pc3\")").arg(cadsimtest::Lisp(dir.filePath("c.tif")))),
            "nil");
  EXPECT_TRUE(p.LastPlot().contains("\"TIFF.pc3\" \"Custom 100 x 50\" \"_Landscape\"")) << p.LastPlot().toStdString();
  // the BMP switch: an A0 at 600 dpi with T plots through the BMP device into a .bmp file
  const QString a0 = dir.filePath("a0.tif");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqlp \"A0P\" \"TIFF\" T 600 %1 \"TIFF.pc3\" \"BMP.pc3\")").arg(cadsimtest::Lisp(a0))),
            QStringLiteral("(1 %1)").arg(cadsimtest::Lisp(dir.filePath("a0.bmp"))));
  EXPECT_TRUE(p.LastPlot().startsWith("\"-PLOT\" \"_Y\" \"A0P\" \"BMP.pc3\" \"A0 600DPI (1189 x 841 mm)\""));
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqlp \"A4P\" \"BMP\" nil 300 %1 \"TIFF.pc3\" \"BMP.pc3\")").arg(cadsimtest::Lisp(dir.filePath("b.tif")))),
            QStringLiteral("(1 %1)").arg(cadsimtest::Lisp(dir.filePath("b.bmp"))));
  // PDF: the page setup's device, (1 "")
  const QString pdf = dir.filePath("p.pdf");
  EXPECT_EQ(sim.Eval(QStringLiteral("(qqlp \"PDFL\" \"PDF\" nil nil %1 \"\" \"\")").arg(cadsimtest::Lisp(pdf))), "(1 \"\")");
  EXPECT_EQ(p.LastPlot(), QStringLiteral("\"-PLOT\" \"_N\" \"PDFL\" \"\" \"PDF.pc3\" %1 \"_N\" \"_Y\"").arg(cadsimtest::Lisp(pdf)));
  // other kinds, missing devices and unknown layouts: nil
  for (const char* call : {"(qqlp \"A4P\" \"JPG\" nil 300 \"x.jpg\" \"TIFF.pc3\" \"BMP.pc3\")",
                           "(qqlp \"A4P\" \"TIFF\" nil 300 \"x.tif\" \"\" \"BMP.pc3\")",
                           "(qqlp \"NONE\" \"TIFF\" nil 300 \"x.tif\" \"TIFF.pc3\" \"BMP.pc3\")",
                           "(qqlp \"A4P\" \"TIFF\" \"T\" 300 \"x.tif\" \"TIFF.pc3\" \"BMP.pc3\")"})
    EXPECT_EQ(sim.Eval(QLatin1String(call)), "nil") << call;
}
