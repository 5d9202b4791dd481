// The writer's entity, block, list and page lines: one row per operation
// and form, the fixed texts verbatim, and the checker on every script.
#include "LspContainer.h"

#include "LspPlot.h"
#include "LspTestKit.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::documents;

namespace {
QString LspentJoined(const TLspContainer& w) { return w.Lines().join(u'\n'); }
}  // namespace

TEST(LspContainerEnt, EntityAndBlockLines) {
  struct Case {
    std::function<void(TLspContainer&)> op;
    QString want;
  } cases[] = {
      {[](auto& w) { w.AddLine(0, 0, 0, 1.5, 2, 0, 1, "L", "DASHED", 2); },
       R"((entmake '((0 . "LINE")(8 . "L")(6 . "DASHED")(48 . 2.0)(62 . 1)(10 0.0 0.0 0.0)(11 1.5 2.0 0.0))))"},
      {[](auto& w) { w.AddLine(0, 0, 0, 1, 1, 0, 256, "", "", 1); },
       R"((entmake '((0 . "LINE")(10 0.0 0.0 0.0)(11 1.0 1.0 0.0))))"},
      {[](auto& w) { w.AddCircle(1, 2, 0, 0, 1, "L"); }, ""},
      {[](auto& w) { w.AddCircle(1, 2, 0, 2.5, 256, "L"); },
       R"((entmake '((0 . "CIRCLE")(8 . "L")(10 1.0 2.0 0.0)(40 . 2.5))))"},
      {[](auto& w) { w.AddInsert(1, 2, 0, 0, 0, "L", "B"); }, ""},
      {[](auto& w) { w.AddInsert(1, 2, 0, 2, 0.5, "L", "B"); },
       R"((entmake '((0 . "INSERT")(8 . "L")(2 . "B")(10 1.0 2.0 0.0)(41 . 2.0)(42 . 2.0)(43 . 2.0)(50 . 0.5))))"},
      {[](auto& w) { w.AddPoly({{1, 1}}, 0, 0, false, 256, false, "L", "", 1, false, "", 3); }, ""},
      {[](auto& w) { w.AddPoly({{0, 0}, {1, 2}}, 0, 0, true, 256, false, "L", "", 1, true, "", 3); },
       R"((entmake '((0 . "LWPOLYLINE")(100 . "AcDbEntity")(8 . "L")(100 . "AcDbPolyline")(90 . 2)(70 . 1)(43 . 0.0)(38 . 0.0)(10 0.0 0.0 0.0)(40 . 0.0)(41 . 0.0)(42 . 0.0)(10 1.0 2.0 0.0)(40 . 0.0)(41 . 0.0)(42 . 0.0))))"},
      {[](auto& w) { w.AddPoly({{0, 0}, {1, 2}}, 0.5, 1, false, 256, true, "", "HID", 0.5, true, "E1", 2); },
       R"((setq E1 '((0 . "LWPOLYLINE")(100 . "AcDbEntity")(6 . "HID")(48 . 0.5)(62 . 256)(100 . "AcDbPolyline")(90 . 2)(70 . 128)(43 . 0.5)(38 . 1.0)(10 0.0 0.0 0.0)(40 . 0.0)(41 . 0.0)(42 . 0.0)(10 1.0 2.0 0.0)(40 . 0.0)(41 . 0.0)(42 . 0.0))))"},
      {[](auto& w) { w.AddPoly3D({{0, 0, 1}, {1, 1, 2}}, false, 256, "L"); },
       "(entmake '((0 . \"POLYLINE\")(8 . \"L\")(66 . 1)(70 . 8)(40 . 0.0)(41 . 0.0)))(entmake '((0 . \"VERTEX\")(10 0.0 0.0 1.0)(70 . 32)))(entmake '((0 . \"VERTEX\")(10 1.0 1.0 2.0)(70 . 32)))(entmake '((0 . \"SEQEND\")))\r\n"},
      {[](auto& w) { w.AddPoly3D({{0, 0, 1}, {1, 1, 2}}, true, 3, ""); },
       "(entmake '((0 . \"POLYLINE\")(62 . 3)(66 . 1)(70 . 9)(40 . 0.0)(41 . 0.0)))(entmake '((0 . \"VERTEX\")(10 0.0 0.0 1.0)(70 . 32)))(entmake '((0 . \"VERTEX\")(10 1.0 1.0 2.0)(70 . 32)))(entmake '((0 . \"SEQEND\")))\r\n"},
      {[](auto& w) { w.AddPoly3D({{0, 0, 1}}, true, 3, ""); }, ""},
      {[](auto& w) { w.AddChen(0, 10, 20, 0, 0.5, 256, "F"); },
       R"((entmake '((0 . "LWPOLYLINE")(100 . "AcDbEntity")(8 . "F")(100 . "AcDbPolyline")(90 . 4)(70 . 1)(43 . 0.5)(38 . 0.0)(10 0.0 10.0 0.0)(40 . 0.0)(41 . 0.0)(42 . 0.0)(10 20.0 10.0 0.0)(40 . 0.0)(41 . 0.0)(42 . 0.0)(10 20.0 0.0 0.0)(40 . 0.0)(41 . 0.0)(42 . 0.0)(10 0.0 0.0 0.0)(40 . 0.0)(41 . 0.0)(42 . 0.0))))"},
      // Left-aligned at rotation 0: the points 0.1 left of Ax; a double quote escaped.
      {[](auto& w) { w.AddText(10, 5, 0, 2, 1, 0, 0.1, 0.2, 0.3, 0, 0, 256, "a\"b", "ARIAL", "T", false); },
       R"((entmake '((0 . "TEXT")(8 . "T")(10 9.9 5.0 0.0)(40 . 2.0)(1 . "a\"b")(50 . 0.0)(41 . 1.0)(7 . "ARIAL")(72 . 0)(11 9.9 5.0 0.0)(73 . 0))))"},
      {[](auto& w) { w.AddText(10, 5, 0, 2, 1, 0, 0.1, 0.2, 0.3, 1, 0, 256, "x", "ARIAL", "", false, "E1"); },
       R"((setq E1 '((0 . "TEXT")(10 10.0 5.0 0.0)(40 . 2.0)(1 . "x")(50 . 0.0)(41 . 1.0)(7 . "ARIAL")(72 . 1)(11 10.0 5.0 0.0)(73 . 0))))"},
      {[](auto& w) { w.AddText(10, 5, 0, 2, 1, 0, 0.1, 0.4, 0.3, 2, 1, 256, "N1", "ROMANS", "", "(qqcp)", false, ""); },
       R"((entmake '((0 . "TEXT")(10 10.1 4.7 0.0)(40 . 2.0)(1 . "N1")(50 . 0.0)(41 . 1.0)(7 . "ROMANS")(72 . 2)(11 10.1 4.7 0.0)(73 . 1)))(qqcp))"},
      {[](auto& w) { w.AddText(10, 5, 0, 0, 1, 0, 0.1, 0.4, 0.3, 2, 1, 256, "N1", "ROMANS", "", false); }, ""},
      {[](auto& w) { w.AddMText(0, 0, 0, 2, 1, 30, 0, false, 1, 256, "say \"x\"", "ARIAL", "M"); },
       R"((entmake '((0 . "MTEXT")(100 . "AcDbEntity")(8 . "M")(100 . "AcDbMText")(10 0.0 0.0 0.0)(40 . 2.0)(1 . "say 'x'")(50 . 0.0)(41 . 30.0)(7 . "ARIAL")(71 . 1))))"},
      {[](auto& w) { w.AddAntetBlkAnonim(1, 2, 0); }, R"((entmake '((0 . "BLOCK")(2 . "*U")(8 . "0")(10 1.0 2.0 0.0)(70 . 1))))"},
      {[](auto& w) { w.AddEndBlkAnonim(); }, R"((setq BlkName (entmake '((0 . "ENDBLK")))))"},
      {[](auto& w) { w.AddInsertBlkAnonim(1, 2, 0, "P", 7, true); },
       R"((if BlkName (entmake (list(cons 0 "INSERT")(cons 2 BlkName)(cons 8 "P")(cons 10 (list 1.0 2.0 0.0))(cons -3 (list (list "PLOVIT" (cons 1070 7))))))))"},
      {[](auto& w) { w.AddInsertBlkAnonim(1, 2, 0, "", 7, false, "PtIns"); },
       R"((if BlkName (entmake (list(cons 0 "INSERT")(cons 2 BlkName)(cons 10 PtIns)))))"},
      {[](auto& w) { w.AddInsertBlkAnonim("P", 3, false); },
       R"((if BlkName (entmake (list(cons 0 "INSERT")(cons 2 BlkName)(cons 8 "P")(cons 10 (list (car (getvar "VIEWCTR")) (cadr (getvar "VIEWCTR")) 0.0))))))"},
      {[](auto& w) { w.AddSetPiValues(); },
       "(setq U2pi (* 2.0 pi) Upi1_2 (/ pi 2.0) Upi3_2 (* 3.0 Upi1_2) Upi1_4 (/ pi 4.0) Upi3_4 (* 3.0 Upi1_4) Upi5_4 (* 5.0 Upi1_4) Upi7_4 (* 7.0 Upi1_4))"},
      {[](auto& w) { w.AddDeleteBlkWithXdata(12); }, "(DelBlkXdata 12)"},
      {[](auto& w) { w.AddInsertBlkWith_1Atrib("B", "L", "NR", "v", 1, 2, 1, 0.8, true); },
       R"((IBK_1 "B" 1.0 2.0 1.0 "NR" "v" T "L" 0.8))"},
      {[](auto& w) { w.AddInsertBlkWith_2Atrib("B", "L", "A1", "A2", "v1", "v2", 1, 2, 1, false); },
       R"((IBK_2 "B" 1.0 2.0 1.0 "A1" "v1" "A2" "v2" nil "L"))"},
      {[](auto& w) { w.AddInsertBlkWith_3Atrib("B", "L", "A1", "A2", "A3", "v1", "v2", "v3", 1, 2, 1, false); },
       R"((IBK_3 "B" 1.0 2.0 1.0 "A1" "v1" "A2" "v2" "A3" "v3" nil "L"))"},
      {[](auto& w) { w.AddDelAllBlock("B"); }, R"((DelAllBlockName "B"))"},
      {[](auto& w) { w.AddRotLastEnt(585000, 0.5, 1.5); }, "(RotLastEnt (list 585000 0.5) 1.5)"},
      {[](auto& w) { w.AddInsertBlock("/b/PCT.dwg", "C:\\b\\", "", 1, 2, 0, 1, true); },
       R"((setq BlkName "PCT")(if (null (tblsearch "BLOCK" BlkName))(setq BlkName (findfile (strcat "C:\\b\\" BlkName ".dwg"))))(if BlkName(progn (command "._INSERT" BlkName (list 1.0 2.0 0.0) 1.0 1.0 "")(entdel (entlast)))))"},
      {[](auto& w) { w.AddInserBlock("B", "/b/", "L", 1, 2, 0, 1, 0.8, true, 0, 0, 5, 5, "", "NR"); },
       "(DelBlockNameInWin \"B\" (list 0.0 0.0) (list 5.0 5.0))\n"
       R"((setq BlkName "B")(if (tblsearch "LAYER" "L")(setvar "CLAYER" "L"))(if (null (tblsearch "BLOCK" BlkName))(setq BlkName (findfile (strcat "/b/" BlkName ".dwg"))))(if BlkName(progn (command "._INSERT" BlkName (list 1.0 2.0 0.0) 1.0 1.0 ""))))"},
      {[](auto& w) { w.AddInserBlockWithAttr("B", "/b/", "L", 1, 2, 0, 1, 0.8, true, 0, 0, 5, 5, "7", "NR"); },
       "(DelBlockWithAttr \"B\" \"NR\" \"7\" (list 0.0 0.0) (list 5.0 5.0) nil)\n(IBK_1 \"B\" 1.0 2.0 1.0 \"NR\" \"7\" nil \"L\" 0.8)"},
      // Layer names are cleaned the same way wherever they are written.
      {[](auto& w) { w.AddLine(0, 0, 0, 1, 1, 0, 256, "  Lim/ite  "); },
       R"((entmake '((0 . "LINE")(8 . "Lim_ite")(10 0.0 0.0 0.0)(11 1.0 1.0 0.0))))"},
  };
  QTemporaryDir dir;
  int row = 0;
  for (const auto& c : cases) {
    TLspContainer w;
    c.op(w);
    EXPECT_EQ(LspentJoined(w), c.want) << "row " << row;
    const QString path = dir.filePath(QStringLiteral("s%1.lsp").arg(row));
    w.OpenLspFile(path, false);
    ASSERT_TRUE(w.CloseLspFile());
    EXPECT_EQ(lsptestkit::CheckScript(path), "") << "row " << row;
    ++row;
  }
}

TEST(LspContainerEnt, LongMTextInPieces) {
  TLspContainer w;
  w.AddMText(0, 0, 0, 2, 1, 30, 0, false, 1, 256, QString(1024, u'm'), "ARIAL", "");
  const QString line = w.GetItemLsp(0);
  EXPECT_TRUE(line.startsWith("(setq S_1 \"" + QString(1024, u'm') + "\")\r\n(setq Txt (strcat S_1))\r\n(entmake (list"))
      << line.left(80).toStdString();
  EXPECT_FALSE(line.contains("S_2"));
}

TEST(LspContainerEnt, PageLines) {
  TLspContainer w;
  w.DrawColturi(0, 100, 50, 40, 5, 3, "C", true);
  ASSERT_EQ(w.CountLines(), 4);
  for (const QString& l : w.Lines()) EXPECT_TRUE(l.contains("(70 . 1)")) << l.toStdString();
  EXPECT_TRUE(w.GetItemLsp(0).contains("(10 0.0 95.0 0.0)(40 . 0.0)(41 . 0.0)(42 . 0.0)(10 0.0 100.0 0.0)"));
  w.Clear();
  w.DrawColturiViaLsp("SS", "Xi", "Yi", "Wi", "Hi", 2, 256, "C", false);
  const QString golden = QStringLiteral(
      "(setq Dcolt 2.0)\n(setq X Xi)\n(setq Y Yi)\n"
      "(setq ent (EntMake2 (list (cons 0 \"LWPOLYLINE\") (cons 100 \"AcDbEntity\") (cons 8 \"C\") (cons 100 \"AcDbPolyline\") (cons 90 3) (cons 70 0) (cons 43 0.0) (cons 38 0.0)\n"
      "(cons 10 (list X (- Y Dcolt) 0.0)) (cons 40 0.0) (cons 41 0.0) (cons 42 0.0)\n"
      "(cons 10 (list X Y 0.0)) (cons 40 0.0) (cons 41 0.0) (cons 42 0.0)\n"
      "(cons 10 (list (+ X Dcolt) Y 0.0)) (cons 40 0.0) (cons 41 0.0) (cons 42 0.0)\n"
      ")))\n(if ent (ssadd ent SS))\n(setq X (+ Xi Wi))\n");
  EXPECT_TRUE(LspentJoined(w).startsWith(golden)) << LspentJoined(w).toStdString();
  EXPECT_EQ(w.CountLines(), 3 + 4 * 6 + 3);

  // The page form: the printable-area marks only when the margin allows.
  TPaperProp p;
  p.Wpag = 210, p.Hpag = 297, p.Wprn = 200, p.Hprn = 287, p.MgPrinStg = 5, p.MgPrinSus = 5;
  w.Clear();
  w.DrawColturiViaLsp("SS", 1.0, p, "C");
  EXPECT_EQ(w.CountLines(), 2 * 30 + 4);
  EXPECT_TRUE(w.Lines().contains("(setq Dcolt -3.0)"));
  EXPECT_TRUE(w.Lines().contains("(setq Wprn 200.0)"));
  p.MgPrinStg = 0.2;
  w.Clear();
  w.DrawColturiViaLsp("SS", 1.0, p, "C");
  EXPECT_EQ(w.CountLines(), 30);

  p.Wchen = 180, p.Hchen = 277, p.MgChenStg = 20, p.MgChenSus = 10, p.GrChen = 0.5;
  w.Clear();
  w.DrawChenPageViaLsp("SS", p, "Pag");
  EXPECT_EQ(LspentJoined(w),
            "(setq Xc0 (+ Xins 20.0))\n(setq Yc0 (- Yins 10.0))\n(setq Xc1 (+ Xc0 180.0))\n(setq Yc1 Yc0)\n"
            "(setq Xc2 Xc1)\n(setq Yc2 (- Yc1 277.0))\n(setq Xc3 Xc0)\n(setq Yc3 Yc2)\n"
            "(setq ent (EntMakeBoxPoly \"Pag\" 0.5 (list Xc0 Yc0) (list Xc1 Yc1) (list Xc2 Yc2) (list Xc3 Yc3)))\n"
            "(if ent (ssadd ent SS))");

  w.Clear();
  w.DrawFrame(0, 10, 20, 10, 0.3, "F");
  w.DrawHorizLine(0, 5, 20, 0);
  w.DrawVertLine(5, 10, 10, 0);
  ASSERT_EQ(w.CountLines(), 3);
  EXPECT_TRUE(w.GetItemLsp(0).contains("(8 . \"F\")") && w.GetItemLsp(0).contains("(70 . 1)(43 . 0.3)"));
  EXPECT_FALSE(w.GetItemLsp(1).contains("(8 . "));
  EXPECT_TRUE(w.GetItemLsp(2).contains("(10 5.0 10.0 0.0)") && w.GetItemLsp(2).contains("(10 5.0 0.0 0.0)"));

  // A text at a computed point.
  w.Clear();
  w.DrawEntTextViaLsp("SS", "Xt", "Yt", "Wt", 0, 0, 0, 0, 256, "x", "Arial", "0", false);
  EXPECT_TRUE(w.IsEmpty());
  w.DrawEntTextViaLsp("SS", "Xt", "Yt", "Wt", 2, 0, 2, 1, 256, "Nr 1", "ROMANS_TT", "0", false);
  const QString t = LspentJoined(w);
  EXPECT_TRUE(t.contains("(setq pti (polar pti Uti (/ abcC 4.0)))")) << t.toStdString();
  EXPECT_TRUE(t.contains("(setq pti (polar pti U otmDescent))"));
  EXPECT_TRUE(t.contains("(setq ATxt \"Nr 1\")"));
  EXPECT_TRUE(t.contains("(setq ent (EntMake2 (list (cons 0 \"TEXT\") (cons 8 \"0\") (cons 10 pti) (cons 40 Hti) (cons 1 ATxt) (cons 50 Uti) (cons 41 Wt) (cons 7 \"ROMANS_TT\") (cons 72 2) (cons 11 pti) (cons 73 1))))"))
      << t.toStdString();
}

// The plot chain as the CAD link builds it, and the load and previous plot.
TEST(LspContainerEnt, PlotLines) {
  TLspContainer w;
  w.AddPlotWithCheck("DWG To PDF.pc3", "ISO A4", "mono.ctb", "_P", "C:\\o\\a.pdf", 0, 297, 210, 297, 1, "No device",
                     "No paper", "No table");
  EXPECT_EQ(w.GetItemLsp(0), LspPlotLayout("DWG To PDF.pc3", "ISO A4", "mono.ctb", "_P", "C:\\o\\a.pdf", 0, 297, 210,
                                           297, 1, "No device", "No paper", "No table"));
  EXPECT_TRUE(w.GetItemLsp(0).contains(R"("C:\\o\\a.pdf")"));
  EXPECT_TRUE(w.GetItemLsp(0).startsWith(R"((if (and (/= "DWG To PDF.pc3" "") (null (PrinterExists "DWG To PDF.pc3"))) (alert "No device"))"));
}
