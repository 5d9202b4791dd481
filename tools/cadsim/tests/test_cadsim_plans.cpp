// The simulated CAD's commands of the plan scripts: named views, the forms of
// HATCH over the HP variables (a HATCH read back by ezdxf), DELAY, CLOSE with
// its save question, the window plot and the plot with the previous settings
// into a PDF (read by pdftotext and pdftoppm), and the
// product's DrawARR2 table.
#include "CadsimTest.h"

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using cadsimtest::Sim;
using plovit::cadsim::SessionOptions;

namespace {

SessionOptions PlansProduct(const char* product) {
  SessionOptions o;
  o.product = QString::fromLatin1(product);
  return o;
}

// A closed 20 x 10 outline and a text inside it, both in "selhas".
const char kPlansOutline[] =
    "(entmake '((0 . \"LWPOLYLINE\")(100 . \"AcDbEntity\")(100 . \"AcDbPolyline\")(90 . 4)(70 . 1)"
    "(10 100.0 200.0)(10 120.0 200.0)(10 120.0 210.0)(10 100.0 210.0)))\n"
    "(setq entpl (entlast) selhas (ssadd))(ssadd entpl selhas)\n"
    "(entmake '((0 . \"TEXT\")(10 110.0 205.0 0.0)(40 . 1.0)(1 . \"12\")))(ssadd (entlast) selhas)\n";

}  // namespace

TEST(CadsimPlans, ViewsAreSavedRestoredAndDeletedByStrictNames) {
  Sim sim;
  ASSERT_TRUE(sim.Run("(command \"._ZOOM\" \"_W\" '(0 0) '(10 10))(command \"._-VIEW\" \"_S\" \"TEMP_12-a$\")"
                      "(command \"._ZOOM\" \"_W\" '(0 0) '(500 500))(command \"._VIEW\" \"_R\" \"temp_12-a$\")"));
  EXPECT_EQ(sim.Eval("(getvar \"VIEWCTR\")").left(8), "(5.0 5.0");
  ASSERT_TRUE(sim.Run("(command \"._VIEW\" \"_D\" \"TEMP_12-a$\")"));
  EXPECT_TRUE(sim.s.views.empty());
  // Each of these fails its script: an unknown view, a name a view cannot
  // hold, an option the prompt does not offer.
  for (const char* bad : {"(command \"._VIEW\" \"_R\" \"TEMP_12-a$\")", "(command \"._VIEW\" \"_S\" \"TEMP 1\")",
                          "(command \"._VIEW\" \"_S\" \"TEMP_\\\"1\")", "(command \"._VIEW\" \"_X\" \"V\")"}) {
    Sim s;
    EXPECT_FALSE(s.Run(bad)) << bad;
  }
  // The dialog form cannot be scripted under ZWCAD; its command-line form can.
  Sim zw(PlansProduct("ZWCAD"));
  EXPECT_FALSE(zw.Run("(command \"._VIEW\" \"_S\" \"V1\")"));
  Sim zw2(PlansProduct("ZWCAD"));
  EXPECT_TRUE(zw2.Run("(command \"._-VIEW\" \"_S\" \"V1\")(command \"._-VIEW\" \"_D\" \"V1\")"));
}

TEST(CadsimPlans, HatchFormsMakeOneHatchOverTheOutline) {
  struct Case {
    const char* product;
    const char* setup;
    const char* command;
    const char* log;
  } cases[] = {
      {"AutoCAD", "(setvar \"HPNAME\" \"ANSI31\")(setvar \"HPSCALE\" 5.0)",
       "(command \"._HATCH\" \"\" \"\" \"\" selhas \"\")", "HATCH pattern=ANSI31 scale=5.0 angle=0.0 objects=2 boundaries=1"},
      {"AutoCAD", "(setvar \"HPSPACE\" 2.5)", "(command \"._HATCH\" \"_U\" \"\" \"\" \"\" selhas \"\")",
       "HATCH pattern=_USER scale=2.5 angle=0.0 objects=2 boundaries=1"},
      {"AutoCAD", "(setvar \"HPNAME\" \"SOLID\")", "(command \"._HATCH\" \"\" selhas \"\")",
       "HATCH pattern=SOLID scale=1.0 angle=0.0 objects=2 boundaries=1"},
      {"BricsCAD", "(setvar \"HPNAME\" \"ANSI31\")(setvar \"HPANG\" 45.0)", "(command \"._HATCH\" \"_S\" selhas \"\" \"\")",
       "HATCH pattern=ANSI31 scale=1.0 angle=45.0 objects=2 boundaries=1"},
  };
  QTemporaryDir dir;
  QStringList files;
  for (const auto& c : cases) {
    Sim sim(PlansProduct(c.product));
    ASSERT_TRUE(sim.Run(QString(kPlansOutline) + c.setup + c.command)) << c.command << sim.Log().toStdString();
    EXPECT_TRUE(sim.log.contains(c.log)) << c.command << "\n" << sim.Log().toStdString();
    EXPECT_EQ(sim.Eval("(sslength (ssget \"_X\" '((0 . \"HATCH\"))))"), "1");
    files << dir.filePath(QString("h%1.dxf").arg(files.size()));
    QString err;
    ASSERT_TRUE(sim.s.SaveDxf(files.back(), &err)) << err.toStdString();
    EXPECT_EQ(cadsimtest::CheckPairs(files.back()), "");
    // Read back and saved again: the same hatch.
    Sim again;
    ASSERT_TRUE(again.s.LoadDxf(files.back(), &err)) << err.toStdString();
    EXPECT_EQ(again.Eval("(setq n 0)(foreach g (entget (ssname (ssget \"_X\" '((0 . \"HATCH\"))) 0)) "
                         "(if (= (car g) 10) (setq n (1+ n)))) n"),
              "4");
    ASSERT_TRUE(again.s.SaveDxf(files.back(), &err)) << err.toStdString();
    EXPECT_EQ(cadsimtest::CheckPairs(files.back()), "");
  }
  if (!cadsimtest::HaveEzdxf()) {
    if (plovit::test::UnderCi()) FAIL() << "python3-ezdxf missing under CI";
  } else {
    const auto r = plovit::test::Run(cadsimtest::Python(),
                                     QStringList{"-c",
                                                 "import sys, ezdxf\n"
                                                 "for f in sys.argv[1:]:\n"
                                                 "  h = ezdxf.readfile(f).modelspace().query('HATCH')[0]\n"
                                                 "  print(h.dxf.pattern_name, h.dxf.solid_fill, len(h.paths), "
                                                 "len(h.paths[0].vertices), '%.1f' % h.dxf.pattern_scale)\n"} +
                                         files);
    EXPECT_EQ(QString::fromUtf8(r.out).trimmed(),
              "ANSI31 0 1 4 5.0\n_USER 0 1 4 2.5\nSOLID 1 1 4 1.0\nANSI31 0 1 4 1.0")
        << r.err.toStdString();
  }
  // The BricsCAD selection form is not AutoCAD's; an empty selection fails.
  Sim acad(PlansProduct("AutoCAD"));
  EXPECT_FALSE(acad.Run(QString(kPlansOutline) + "(command \"._HATCH\" \"_S\" selhas \"\" \"\")"));
  Sim none;
  EXPECT_FALSE(none.Run("(setvar \"HPNAME\" \"ANSI31\")(command \"._HATCH\" \"\" \"\" \"\" (ssadd) \"\")"));
}

TEST(CadsimPlans, CloseAsksToSaveOnlyAModifiedDrawing) {
  QTemporaryDir dir;
  {
    Sim sim;
    sim.s.dwg.path = dir.filePath("a.dxf");
    ASSERT_TRUE(sim.Run(QString(kPlansOutline) + "(command \".CLOSE\" \"_Y\")"));
    EXPECT_TRUE(sim.s.closed);
    EXPECT_TRUE(QFile::exists(dir.filePath("a.dxf")));
  }
  {
    Sim sim;
    sim.s.dwg.path = dir.filePath("b.dxf");
    ASSERT_TRUE(sim.Run(QString(kPlansOutline) + "(command \".CLOSE\" \"_N\")"));
    EXPECT_TRUE(sim.s.closed);
    EXPECT_FALSE(QFile::exists(dir.filePath("b.dxf")));
  }
  {
    // Unmodified: it closes at once; the late answer reaches a closed drawing.
    Sim sim;
    ASSERT_TRUE(sim.Run("(command \"._DELAY\" 1000)(command \".CLOSE\" \"_Y\")")) << sim.Log().toStdString();
    EXPECT_TRUE(sim.s.closed);
    EXPECT_TRUE(sim.log.contains("DELAY 1000.0")) << sim.Log().toStdString();
  }
  Sim bad;
  EXPECT_FALSE(bad.Run(QString(kPlansOutline) + "(command \".CLOSE\" \"_Q\")"));
}

TEST(CadsimPlans, ThePreviousPlotWritesAPdfPage) {
  PLOVIT_REQUIRE_TOOL("qpdf");
  QTemporaryDir dir;
  Sim sim;
  const QString pdf = dir.filePath("plan a.pdf");
  ASSERT_TRUE(sim.Run("(command \"._-PLOT\" \"_N\" \"\" \"PREVIOUS PLOT\" \"\" \"" + pdf + "\" \"_N\" \"_Y\")"))
      << sim.Log().toStdString();
  EXPECT_TRUE(sim.log.contains("plot setup=\"PREVIOUS PLOT\" device=\"\" file=\"" + pdf + "\""));
  const auto r = plovit::test::Run("qpdf", {"--check", pdf});
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
}

// A window plot draws what lies in the window at the plot's scale, centred on
// its paper: lines (clipped at the window), an open polyline, a block turned, a hatch's outline
// (its polyline erased), texts and multiline texts with their letters above
// 127; the previous plot's settings make the same page.
TEST(CadsimPlans, AWindowPlotDrawsTheEntitiesOfItsWindowAtItsScale) {
  for (const char* tool : {"pdftotext", "pdftoppm"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  Sim sim;
  const QString pdf = dir.filePath("a.pdf"), again = dir.filePath("b.pdf");
  const QString script = QString::fromUtf8(R"L(
    (entmake '((0 . "BLOCK")(2 . "B\U+0219")(70 . 0)(10 0.0 0.0 0.0)))
    (entmake '((0 . "LINE")(10 0.0 0.0 0.0)(11 10.0 0.0 0.0)))
    (entmake '((0 . "ENDBLK")))
    (entmake '((0 . "INSERT")(2 . "B\U+0219")(10 150.0 230.0 0.0)(50 . 1.5707963267949)))
    (entmake '((0 . "LINE")(10 50.0 290.0 0.0)(11 250.0 290.0 0.0)))
    (entmake '((0 . "LWPOLYLINE")(100 . "AcDbEntity")(100 . "AcDbPolyline")(90 . 4)(70 . 1)
               (10 110.0 210.0)(10 130.0 210.0)(10 130.0 220.0)(10 110.0 220.0)))
    (setq pl (entlast))
    (entmake '((0 . "LWPOLYLINE")(100 . "AcDbEntity")(100 . "AcDbPolyline")(90 . 3)(70 . 0)
               (10 180.0 205.0)(10 195.0 205.0)(10 195.0 215.0)))
    (command "._HATCH" "SOLID" pl "")
    (entdel pl)
    (entmake '((0 . "TEXT")(10 105.0 260.0 0.0)(40 . 4.0)(1 . "Ştefan ăîâșț")))
    (entmake '((0 . "MTEXT")(100 . "AcDbEntity")(100 . "AcDbMText")(10 160.0 280.0 0.0)(40 . 3.0)(71 . 1)
               (1 . "{\\fArial|b0;Rând}\\Pdoi")))
    (command "._-PLOT" "_Y" "" "DWG To PDF.pc3" "ISO A4 (210.00 x 297.00 MM)" "_M" "_P" "_N" "_W" '(100.0 300.0) '(200.0 200.0)
             "1=1" "_C" "_Y" "monochrome.ctb" "_Y" "" "%1" "_Y" "_Y")
    (command "._-PLOT" "_N" "" "PREVIOUS PLOT" "" "%2" "_N" "_Y"))L").arg(pdf, again);
  ASSERT_TRUE(sim.Run(script)) << sim.Log().toStdString();
  const auto text = plovit::test::Run("pdftotext", {pdf, "-"});
  EXPECT_TRUE(QString::fromUtf8(text.out).contains(QString::fromUtf8("Ştefan ăîâșț"))) << text.out.toStdString();
  EXPECT_TRUE(text.out.contains("Rând\ndoi")) << text.out.toStdString();
  QImage pages[2];
  for (int i = 0; i < 2; ++i) {
    const QString png = dir.filePath(QStringLiteral("page%1").arg(i));
    ASSERT_EQ(plovit::test::Run("pdftoppm", {"-r", "100", "-gray", "-png", "-singlefile", i ? again : pdf, png}).exitCode, 0);
    pages[i].load(png + ".png");
    ASSERT_FALSE(pages[i].isNull());
  }
  EXPECT_EQ(pages[0], pages[1]) << "the previous plot's page differs";
  // The window, 100 mm square at 1=1, centred on A4: its left edge at 55 mm, its bottom 98.5 mm up.
  const auto ink = [&](double x, double y) {
    const double px = 100 / 25.4, X = (55 + x - 100) * px, Y = (297 - (98.5 + y - 200)) * px;
    int n = 0;
    for (int dy = -2; dy <= 2; ++dy)
      for (int dx = -2; dx <= 2; ++dx) {
        const QPoint q(int(std::lround(X)) + dx, int(std::lround(Y)) + dy);
        if (pages[0].valid(q) && qGray(pages[0].pixel(q)) < 128) ++n;
      }
    return n > 0;
  };
  const struct {
    double x, y;
    bool drawn;
    const char* what;
  } points[] = {{150, 235, true, "the block's line turned upright"}, {155, 232, false, "the block's line unturned"},
                {150, 290, true, "the line inside the window"},      {92, 290, false, "the line beyond the window"},
                {120, 210, true, "the hatch's lower side"},          {130, 215, true, "the hatch's right side"},
                {120, 215, false, "the hatch's inside (outline only)"}, {170, 240, false, "the empty window"},
                {187, 205, true, "the polyline's first side"},     {195, 210, true, "the polyline's second side"},
                {187, 211, false, "the open polyline's missing side"}};
  for (const auto& p : points) EXPECT_EQ(ink(p.x, p.y), p.drawn) << p.what;
}

TEST(CadsimPlans, DrawArr2DrawsATableAndReturnsItsSelectionAndCorners) {
  Sim sim;
  ASSERT_TRUE(sim.Run(QString(kPlansOutline) + "(setq r (DrawARR2 entpl 0))"));
  EXPECT_TRUE(sim.Log().contains("DrawARR2 ")) << sim.Log().toStdString();
  // A frame and four vertex rows; corners beside the outline.
  EXPECT_EQ(sim.Eval("(sslength (car r))"), "5");
  EXPECT_EQ(sim.Eval("(cadr r)"), "(130.0 185.0)");
  EXPECT_EQ(sim.Eval("(caddr r)"), "(190.0 210.0)");
  EXPECT_EQ(sim.Eval("(DrawARR2 nil 0)"), "nil");
}
