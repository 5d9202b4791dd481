// The block, text-style, zoom and move builders: exact texts, and every
// name and value escaped.
#include "EntMake.h"

#include "LspReader.h"
#include "PlovitTest.h"

#include <gtest/gtest.h>

using namespace plovit;

TEST(EntMakeBlocks, Templates) {
  struct Case {
    QString got, want;
  } cases[] = {
      {LspCallInsertBlock("PCT", 100, 200.5, 1, "NR", "12", false, "PUNCTE", 0.8, "(qqcp)"),
       R"((IBK_1 "PCT" 100.0 200.5 1.0 "NR" "12" nil "PUNCTE" 0.8)(qqcp))"},
      {LspCallInsertBlock("PCT", 1.123456789012, 2, 0.5, "NR", "", true, "", 0.83333, ""),
       R"((IBK_1 "PCT" 1.123456789 2.0 0.5 "NR" "" T "" 0.8333))"},
      {LspCallInsertBlock2("B", 1, 2, 3, "A1", "v1", "A2", "v2", false, "L", ""),
       R"((IBK_2 "B" 1.0 2.0 3.0 "A1" "v1" "A2" "v2" nil "L"))"},
      {LspCallInsertBlock3("B", 1, 2, 3, "A1", "v1", "A2", "v2", "A3", "v3", true, "L", "(qqcp)"),
       R"((IBK_3 "B" 1.0 2.0 3.0 "A1" "v1" "A2" "v2" "A3" "v3" T "L")(qqcp))"},
      {LspCallDelAllBlockName("PCT"), R"((DelAllBlockName "PCT"))"},
      {LspCallDelBlockNameInWin("PCT", 0, 0, 10, 10.25), R"((DelBlockNameInWin "PCT" (list 0.0 0.0) (list 10.0 10.25)))"},
      {LspCallDelBlockWithAttr("PCT", "NR", "1a", 0, 0, 10, 10),
       R"((DelBlockWithAttr "PCT" "NR" "1a" (list 0.0 0.0) (list 10.0 10.0) nil))"},
      {LspCallDelBlkXdata(17), "(DelBlkXdata 17)"},
      {LspCallRotLastEnt(585000, 0.5, 1.5707963267948966), "(RotLastEnt (list 585000 0.5) 1.570796326794897)"},
      {LspDefineBlock("C:/blocuri/PCT.dwg", "C:\\blocuri\\", "PUNCTE", 1, 2, 0, 1, true, ""),
       R"((setq BlkName "PCT")(if (tblsearch "LAYER" "PUNCTE")(setvar "CLAYER" "PUNCTE"))(if (null (tblsearch "BLOCK" BlkName))(setq BlkName (findfile (strcat "C:\\blocuri\\" BlkName ".dwg"))))(if BlkName(progn (command "._INSERT" BlkName (list 1.0 2.0 0.0) 1.0 1.0 "")(entdel (entlast)))))"},
      {LspDefineBlock("CART", "/b/", "", 0, 0, 0, 2, false, "PtIns"),
       R"x((setq BlkName "CART")(if (null (tblsearch "BLOCK" BlkName))(setq BlkName (findfile (strcat "/b/" BlkName ".dwg"))))(if BlkName(progn (command "._INSERT" BlkName PtIns 2.0 2.0 ""))))x"},
      {LspEnsureTextStyle("ARIAL", "arial.ttf"),
       R"x((if (null (tblsearch "STYLE" "ARIAL"))(progn (entmake)(entmake '((0 . "STYLE")(100 . "AcDbSymbolTableRecord")(100 . "AcDbTextStyleTableRecord")(2 . "ARIAL")(70 . 0)(40 . 0.0)(41 . 1.0)(50 . 0.0)(71 . 0)(42 . 0.2)(3 . "arial.ttf"))))(progn (setq StyEnt (entget (tblobjname "STYLE" "ARIAL")))(if (/= (strcase (cond ((cdr (assoc 3 StyEnt))) (""))) (strcase "arial.ttf"))(entmod (if (assoc 3 StyEnt) (subst (cons 3 "arial.ttf") (assoc 3 StyEnt) StyEnt) (append StyEnt (list (cons 3 "arial.ttf")))))))))x"},
      {LspMoveCommand("(entlast)", 1, 0, "PtDest"), R"x((COMMAND "._MOVE" (entlast) "" "_NONE" (list 1 0.0)"_NONE" PtDest))x"},
      {LspZoomWindowPts(0, 0, 100, 50.5), R"((command "._ZOOM" "_W" (list 0.0 0.0)(list 100.0 50.5)))"},
      {LspZoomWindowPts(5, 6, 5 + 5e-9, 6), R"((command "._ZOOM" "_C" (list 5.0 6.0) 10.0))"},
      {LspZoomWindow("P1", "(getvar \"VIEWCTR\")"), R"((command "._ZOOM" "_W" P1 (getvar "VIEWCTR")))"},
      {LspZoomScale(0.5), R"((command "._ZOOM" "0.5X"))"},
      {LspZoomScale(2), R"((command "._ZOOM" "2.0X"))"},
      {LspZoomCenter(10, 20, 300), R"((command "._ZOOM" "_C" (list 10.0 20.0) 300.0))"},
      {LspZoomObject("(entlast)"), R"((command "._ZOOM" "_OBject" (entlast) ""))"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.got, c.want);
    QString err;
    EXPECT_FALSE(lsptest::Read(c.got, &err).empty()) << c.got.toStdString();
    EXPECT_TRUE(err.isEmpty()) << err.toStdString() << " in " << c.got.toStdString();
  }
}

// A name or value from the user's data stays one LISP string, whatever it holds.
TEST(EntMakeBlocks, HostileValuesStayStrings) {
  const QString hostile = "x\")(command \"._ERASE\" \"_ALL\" \"\")(princ \"\\";
  const QString texts[] = {
      LspCallInsertBlock(hostile, 0, 0, 1, hostile, hostile, false, hostile, 0, ""),
      LspCallInsertBlock3(hostile, 0, 0, 1, hostile, hostile, hostile, hostile, hostile, hostile, false, hostile, ""),
      LspCallDelBlockWithAttr(hostile, hostile, hostile, 0, 0, 1, 1),
      LspCallDelAllBlockName(hostile),
      LspDefineBlock(hostile, hostile, hostile, 0, 0, 0, 1, false, ""),
      LspEnsureTextStyle(hostile, hostile),
  };
  for (const QString& t : texts) {
    QString err;
    const auto forms = lsptest::Read(t, &err);
    ASSERT_FALSE(forms.empty()) << err.toStdString();
    std::function<void(const lsptest::Node&)> walk = [&](const lsptest::Node& n) {
      if (n.kind == lsptest::Node::Atom) {
        EXPECT_NE(n.text, "_ALL");
      }
      if (n.kind == lsptest::Node::Str && n.text.contains("ERASE")) {
        EXPECT_EQ(n.text, hostile);
      }
      for (const auto& k : n.items) walk(k);
    };
    for (const auto& f : forms) walk(f);
  }
}
