// Every LISP builder of the CAD link runs in the simulated CAD: its entity is
// in the drawing (dump) and in the saved DXF as GDAL reads it (layer, text,
// colour, coordinates); ezdxf opens the file and the line-pair check passes.
#include "CadsimTest.h"

#include "EntMake.h"
#include "FctStr.h"
#include "Geometry.h"
#include "GeometryLsp.h"

#include <QDir>

using namespace plovit;
using cadsimtest::Sim;

namespace {

// What the script writer does when it saves: characters above 127 become
// "\\U+XXXX" (two backslashes in the file: one in the LISP string).
QString Script(const QString& text) {
  QString out;
  for (const QChar c : text) {
    if (c.unicode() > 127) out += QStringLiteral("\\\\U+%1").arg(c.unicode(), 4, 16, QLatin1Char('0')).toUpper().replace("\\\\U", "\\\\U");
    else out += c;
  }
  return out;
}

struct Case {
  const char* name;
  QString lisp;
  QStringList inDump;   // fragments of the entity's dump line
  QString layer;        // GDAL's layer of the entity ("" when GDAL does not read the kind)
  QString text;         // GDAL's text (first line)
  QString colour;       // "#rrggbb" in GDAL's style
  QString geometry;     // a fragment of GDAL's geometry
};

const QString kQ = QStringLiteral("(qqcp)");

}  // namespace

TEST(CadsimBuilders, EveryBuilderDrawsInTheCadAndTheDxf) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  QTemporaryDir dir;
  Sim sim;
  // What the script prologue and the program's styles and blocks give.
  ASSERT_TRUE(sim.Run(R"((regapp "PLOVIT")(qqip "" 100 T)
    (entmake '((0 . "STYLE")(2 . "ARIAL")(70 . 0)(40 . 0.0)(41 . 1.0)(3 . "arial.ttf")))
    (entmake '((0 . "BLOCK")(2 . "PCT")(10 0.0 0.0 0.0)(70 . 0)))
    (entmake '((0 . "CIRCLE")(8 . "0")(10 0.0 0.0 0.0)(40 . 0.5)))
    (entmake '((0 . "ENDBLK")))
    (command "._ZOOM" "_W" '(-1000.0 -1000.0) '(1000.0 1000.0))
  )")) << sim.Log().toStdString();

  TPoly2D poly;
  poly.AddPoint(585000.5, 412000, 0);
  poly.AddPoint(585010, 412000, 0.5);
  poly.AddPoint(585010, 412010, 0);
  poly.SetClosed(true);
  poly.SetNmLay("PARCELE");
  poly.SetColor(5);
  TPoly3D p3;
  p3.AddPoint(1, 2, 3);
  p3.AddPoint(4, 5, 6);
  p3.SetColor(3);
  p3.SetNmLay("CURBE");
  TCircle circle;
  circle.CalcFrom3Points(10, 10, 12, 10, 11, 11);
  circle.SetNmLay("CERC");
  circle.SetColor(2);

  QString longText;
  for (int i = 0; i < 300; ++i) longText += QStringLiteral("rând %1\\r\\n").arg(i);

  const std::vector<Case> cases = {
      {"line", LspEntmakeLine(1, 2, 0, 3, 4, 0, 1, "L1", "", 1, kQ, 3), {"LINE", "8=\"L1\"", "62=1", "10=(1.0 2.0 0.0)", "11=(3.0 4.0 0.0)"},
       "L1", "", "#ff0000", "LINESTRING Z (1 2 0,3 4 0)"},
      {"circle", LspEntmakeCircle(300000, 500000.25, 0, 2.5, 3, "C", "", 1, kQ), {"CIRCLE", "62=3", "10=(300000.0 500000.25 0.0)", "40=2.5"},
       "C", "", "#00ff00", "300002.5 500000.25 0"},
      {"lwpolyline",
       LspEntMakeLwPolyline(3, 4, false, 0.25, 1.5, true, "LW", "", 1, false, "") + LspLwPolylineVertex(0, 0, 0, 0, 0, 3) +
           LspLwPolylineVertex(10, 0, 0, 0, 0, 3) + LspLwPolylineVertex(10, 10, 0, 0, 0, 3) + LspPrefixCloseParens(kQ),
       {"LWPOLYLINE", "62=4", "90=3", "70=1", "43=0.25", "38=1.5", "10=(10.0 10.0 0.0)"}, "LW", "", "#00ffff", "10 10 1.5"},
      {"text", Script(LspEntmakeText(100, 200, 0, 2.5, 1, 0, 0, 0, 0, 0, 0, 6, "Parcelă 12", "ARIAL", "TXT", kQ, false, "")),
       {"TEXT", "1=\"Parcelă 12\"", "7=\"ARIAL\"", "40=2.5", "10=(100.0 200.0 0.0)"}, "TXT", "Parcelă 12", "#ff00ff", "POINT Z (100 200 0)"},
      {"mtext", LspEntmakeMText(5, 6, 0, 2, 1, 40, 0, false, 1, 256, Script("prima\\r\\na doua ţ"), "ARIAL", "MT", kQ),
       {"MTEXT", "1=\"prima\\\\Pa doua ţ\"", "41=40.0", "43=5.333333333333334"}, "MT", "prima", "", "POINT Z (5 6 0)"},
      {"mtext in pieces", LspEntmakeMText(7, 8, 0, 2, 0.8, 40, 0, true, 1, 2, Script(longText), "ARIAL", "MTL", ""),
       {"MTEXT", "62=2", "1=\"\\\\pxqj;\\\\W0.80;rând 0\\\\Prând 1"}, "MTL", "", "", "POINT Z (7 8 0)"},
      {"insert", LspEntmakeInsert(50, 60, 0, 2, 0.5, "BLK", "PCT", kQ), {"INSERT", "2=\"PCT\"", "10=(50.0 60.0 0.0)", "41=2.0", "50=0.5"},
       "BLK", "", "", "LINESTRING Z"},
      {"anonymous block with extended data",
       LspEntmakeAnonBlockBegin(0, 0, 0) + "\n" + LspEntmakeLine(0, 0, 0, 1, 1, 0, 256, "0", "", 1, "", 3) + "\n" + LspEntmakeEndBlock() + "\n" +
           LspInsertBlockWithXData(70, 80, 0, "ANON", 7, true, ""),
       {"INSERT", "2=\"*U1\"", "10=(70.0 80.0 0.0)", "-3=((\"PLOVIT\" (1070 . 7)))"}, "ANON", "", "", "LINESTRING Z (70 80 0,71 81 0)"},
      {"block at the view centre", LspEntmakeAnonBlockBegin(0, 0, 0) + "\n" + LspEntmakeLine(0, 0, 0, 2, 0, 0, 256, "0", "", 1, "", 3) + "\n" +
                                       LspEntmakeEndBlock() + "\n" + LspInsertBlockAtViewCenter("VC", 3, false),
       {"INSERT", "2=\"*U2\"", "10=(0.0 0.0 0.0)"}, "VC", "", "", "LINESTRING Z (0 0 0,2 0 0)"},
      {"3D polyline", LspEntmakePolylineHeader(false, 0, 1, "P3") + LspEntmakeVertex3D(1, 2, 3) + LspEntmakeVertex3D(4, 5, 6) + LspEntmakeSeqEnd(kQ),
       {"POLYLINE", "70=8", "62=1"}, "P3", "", "#ff0000", "LINESTRING Z (1 2 3,4 5 6)"},
      {"polyface mesh",
       LspEntmakePolyfaceHeader(3, 1, 5, "PF", "") + LspEntmakePolyfaceVertex(0, 0, 1, "") + LspEntmakePolyfaceVertex(1, 0, 1, "") +
           LspEntmakePolyfaceVertex(0, 1, 1, "") + LspEntmakePolyfaceFace(1, 2, 3, 0, 256, "") + LspEntmakeSeqEndB(kQ),
       {"POLYLINE", "70=64", "71=3", "72=1"}, "PF", "", "#0000ff", "1 0 1"},
      {"3D face", LspEntmake3DFace(0, 0, 1, 1, 0, 1, 1, 1, 1, 0, 1, 1, 2, "F3", kQ), {"3DFACE", "13=(0.0 1.0 1.0)"}, "F3", "", "#ffff00",
       "POLYGON Z ((0 0 1,1 0 1,1 1 1,0 1 1,0 0 1))"},
      {"hidden 3D face", LspEntmake3DFaceHidden(0, 0, 2, 1, 0, 2, 1, 1, 2, 256, "F3H", kQ), {"3DFACE", "70=8", "13=(0.0 0.0 2.0)"}, "F3H", "",
       "", "1 1 2"},
      {"mesh prism", LspVolumePrism(false, 0, 0, 2, 1, 1, 0, 2, 1, 0, 1, 2, 1, 3, "VOL", kQ),
       {"POLYLINE", "62=3", "70=16", "71=2", "72=6", "-3=((\"PLOVIT\" (1070 . 1)))"}, "", "", "", ""},  // GDAL skips meshes
      {"polygon", LspTextOf(poly, kQ), {"LWPOLYLINE", "8=\"PARCELE\"", "62=5", "42=0.5", "10=(585000.5 412000.0 0.0)"}, "PARCELE", "", "#0000ff",
       "585000.5 412000"},
      {"3D polyline of the geometry", LspTextOf(p3, ""), {"POLYLINE", "8=\"CURBE\"", "62=3"}, "CURBE", "", "#00ff00", "LINESTRING Z (1 2 3,4 5 6)"},
      {"circle of the geometry", LspTextOf(circle, ""), {"CIRCLE", "8=\"CERC\"", "62=2", "10=(11.0 10.0 0.0)", "40=1.0"}, "CERC", "", "#ffff00",
       "12 10 0"},
  };
  std::vector<QString> handles;
  for (const Case& c : cases) {
    const int errorsBefore = sim.s.Errors();
    ASSERT_TRUE(sim.Run(c.lisp, QString::fromLatin1(c.name))) << c.name << "\n" << sim.Log().toStdString();
    EXPECT_EQ(sim.s.Errors(), errorsBefore) << c.name;
    EXPECT_FALSE(sim.Log().contains("refused")) << c.name << "\n" << sim.Log().toStdString();
    handles.push_back(cadsimtest::LastHandle(sim));
    const QString line = cadsimtest::DumpLine(sim.s, handles.back());
    for (const QString& f : c.inDump) EXPECT_TRUE(line.contains(f)) << c.name << ": " << f.toStdString() << "\n  " << line.toStdString();
  }
  // The volume prism as a solid: the prism's helper function extrudes and slices.
  ASSERT_TRUE(sim.Run(LspDefMKPRM3DS(true, true) + "\n" + LspInitPosNegSelSets() + "\n" +
                          LspVolumePrismSolid(0, 0, 2, 1, 1, 0, 2, 1, 0, 1, 2, 1, 3, "SOL", kQ) + "\n" + LspAddLastToSelSet(true) + "\n" +
                          LspDefMKPRM3DS(false, false) + "\n" + LspVolumePrism(true, 5, 5, 2, 1, 6, 5, 2, 1, 5, 6, 2, 1, 4, "SOL", "") +
                          "\n" + LspAddLastToSelSet(false),
                      "solids"))
      << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(list (sslength QSETP) (sslength QSETN) (cdr (assoc 0 (entget (ssname QSETP 0)))))"), "(1 1 \"3DSOLID\")");
  EXPECT_TRUE(sim.Log().contains("EXTRUDE: placeholder solid")) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(cdr (assoc 8 (entget (entlast))))"), "\"SOL\"");
  // Small texts: values the CAD computes from them.
  EXPECT_EQ(sim.Eval(LspPointList(0, 2.5)), "(0.0 2.5)");
  EXPECT_EQ(sim.Eval(LspPointList2D(1, 2.125, 2)), "(1.0 2.13)");
  EXPECT_EQ(sim.Eval(LspPointList3D(1, 2, 3, 4)), "(1.0 2.0 3.0)");
  EXPECT_EQ(sim.Eval(LspSetColor(5)), "\"5\"");
  EXPECT_EQ(sim.Eval("(getvar \"CECOLOR\")"), "\"5\"");
  sim.Eval(LspSetAngleConstants());
  EXPECT_EQ(sim.Eval("(list (equal U2pi (* 2 pi) 1e-12) (equal Upi7_4 (* 1.75 pi) 1e-12))"), "(T T)");
  // a layer in parentheses is a name, never evaluated
  EXPECT_EQ(sim.Eval(QStringLiteral("(progn (setq x ") + LspQuoteUnlessList("(getvar \"CLAYER\")") + ") x)"), "\"(getvar \\\"CLAYER\\\")\"");

  // The script file of the geometry writers, read in the ANSI code page.
  const QString script = dir.filePath("Entities.lsp");
  TPoly2D named = poly;
  named.SetNmLay("Vecinătate");
  ASSERT_TRUE(WriteToLspFile(named, script, "", false));
  ASSERT_TRUE(WriteToLspFile(circle, script, "(qqcp)", true));
  ASSERT_TRUE(sim.s.RunFile(script)) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(cdr (assoc 0 (entget (entlast))))"), "\"CIRCLE\"");
  EXPECT_NE(sim.Eval("(tblsearch \"LAYER\" \"Vecinătate\")"), "nil");

  const QString dxf = dir.filePath("drawing.dxf");
  QString why;
  ASSERT_TRUE(sim.s.SaveDxf(dxf, &why)) << why.toStdString();
  EXPECT_EQ(cadsimtest::CheckPairs(dxf), QString());
  QString raw;
  const auto features = cadsimtest::Ogr(dxf, &raw);
  for (size_t k = 0; k < cases.size(); ++k) {
    const Case& c = cases[k];
    if (c.layer.isEmpty()) continue;
    const auto it = features.find(handles[k]);
    ASSERT_NE(it, features.end()) << c.name << " " << handles[k].toStdString() << "\n" << raw.toStdString();
    const cadsimtest::Feature& f = it->second;
    EXPECT_EQ(f.layer, c.layer) << c.name;
    if (!c.text.isEmpty()) {
      EXPECT_EQ(f.text, c.text) << c.name;
    }
    if (!c.colour.isEmpty()) {
      EXPECT_TRUE(f.style.contains("c:" + c.colour)) << c.name << " " << f.style.toStdString();
    }
    EXPECT_TRUE(f.geometry.contains(c.geometry)) << c.name << " " << f.geometry.left(200).toStdString();
  }
  if (cadsimtest::HaveEzdxf()) {
    const QString ez = cadsimtest::Ezdxf(dxf);
    EXPECT_TRUE(ez.startsWith("audit 0\n")) << ez.toStdString();
    for (const QString& h : handles) EXPECT_TRUE(ez.contains(u' ' + h + u'\n')) << h.toStdString();
  } else if (plovit::test::UnderCi()) {
    ADD_FAILURE() << "python3-ezdxf is missing";
  }
}
