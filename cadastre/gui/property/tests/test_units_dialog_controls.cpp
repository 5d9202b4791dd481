// The individual units dialog against the table of the controls it is
// built of (tests/data/units_dialog_controls.txt, read by
// testsupport/ControlTable.h); the common-part list offers its 22 types.
#include <gtest/gtest.h>

#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include "ControlTable.h"
#include "FrmIntUI.h"
#include "PlovitTest.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

TEST(UnitsDialogControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormIntUI f(nullptr);
  EXPECT_TRUE(test::controls::HoldsItsTable(
      &f, QStringLiteral("cadastre/gui/property/tests/data/units_dialog_controls.txt"), QStringLiteral("TFormIntUI")));
  auto* available = f.findChild<QListWidget*>(QStringLiteral("ListAvailable"));
  ASSERT_NE(available, nullptr);
  EXPECT_EQ(available->count(), 22);
}

// The dialog's enabling by its state: the row tools as the grid allows them,
// renumbering while the selection spans more than one row, sorting while the
// grid holds a text, and the common-part moves by what their source list
// holds and has selected. A range selection and a text filled in change the
// tools at once, not at the next click on a cell.
TEST(UnitsDialogControls, TheEnablingFollowsTheSelectionTheTextsAndTheLists) {
  QTemporaryDir dir;
  FormIntUISettingsFile() = dir.filePath(QStringLiteral("Plovit.ini"));
  cadastre::VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
  TFormIntUI f(nullptr);
  f.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, {}, {});
  TXStringGrid* g = f.XStringGridUI;
  f.AddRow();
  f.AddRow();  // three empty rows
  struct Case {
    const char* what;
    std::function<void()> act;
    bool renum, sort;
  } cases[] = {
      {"the first of three empty rows", [&] { g->SetSelection({1, 1, 1, 1}); }, false, false},
      {"two rows selected", [&] { g->SetSelection({1, 1, 1, 2}); }, true, false},
      {"a text filled into them", [&] { f.FillSelection(QStringLiteral("A")); }, true, true},
      {"back to one cell of the last row", [&] { g->SetSelection({1, 3, 1, 3}); }, false, true},
      {"the grid's rows selected whole", [&] { g->SetSelection({1, 1, g->ColCount() - 1, 3}); }, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(f.ToolRenum->isEnabled(), c.renum);
    EXPECT_EQ(f.ToolSort->isEnabled(), c.sort);
    // The row tools as the grid allows them for its current row.
    EXPECT_EQ(f.ToolAdd->isEnabled(), g->GetPossibleToAddRow(g->Row()));
    EXPECT_EQ(f.ToolDel->isEnabled(), g->GetPossibleToDelRow(g->Row()));
    EXPECT_EQ(f.ToolUp->isEnabled(), g->GetPossibleToMoveUpRow(g->Row()));
    EXPECT_EQ(f.ToolDown->isEnabled(), g->GetPossibleToMoveDownRow(g->Row()));
  }
  EXPECT_FALSE(g->GetPossibleToMoveDownRow(3)) << "the last row goes no lower";
  g->SetSelection({1, 3, 1, 3});
  EXPECT_FALSE(f.ToolDown->isEnabled());
  EXPECT_TRUE(f.ToolUp->isEnabled());
  struct ListCase {
    const char* what;
    std::function<void()> act;
    bool addAll, addOne, delOne, delAll;
  } lists[] = {
      {"every type available, none selected", [&] { f.ListAvailable->setCurrentRow(-1); }, true, false, false, false},
      {"an available type selected", [&] { f.ListAvailable->setCurrentRow(0); }, true, true, false, false},
      {"one type chosen", [&] { f.MoveCommonParts(true, false); }, true, true, false, true},
      {"the chosen type selected", [&] { f.ListChosen->setCurrentRow(0); }, true, true, true, true},
      {"every type chosen", [&] { f.MoveCommonParts(true, true); }, false, false, true, true},
      {"every type back", [&] { f.MoveCommonParts(false, true); }, true, false, false, false},
  };
  for (const ListCase& c : lists) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_EQ(f.ButtonAddAll->isEnabled(), c.addAll);
    EXPECT_EQ(f.ButtonAddOne->isEnabled(), c.addOne);
    EXPECT_EQ(f.ButtonDelOne->isEnabled(), c.delOne);
    EXPECT_EQ(f.ButtonDelAll->isEnabled(), c.delAll);
  }
  FormIntUISettingsFile().clear();
  cadastre::ResetVudGlobals();
}

}  // namespace
}  // namespace plovit::cadastre::gui
