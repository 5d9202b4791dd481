// The UAT neighbours dialog against the table of the controls it is built of
// (tests/data/vec_uat_controls.txt, read by testsupport/ControlTable.h); the
// tables' menu acts on the table last entered: a neighbour's name copied and
// pasted into a new row, and cleared only in the table the menu is for.
#include <gtest/gtest.h>

#include <QAction>

#include "ControlTable.h"
#include "FormVecUAT.h"
#include "ToolPictures.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

#include <QToolButton>

namespace plovit::cadastre::gui {
namespace {

TEST(VecUatControls, TheDialogHoldsEveryControlOfItsTableAndItsMenuActsOnTheTableEntered) {
  TParcela outline;
  TFormVecUAT f(nullptr, QStringLiteral("Apahida"), &outline, QString());
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/editors/uat/tests/data/vec_uat_controls.txt");
  const QStringList missing =
      test::controls::Missing(&f, table, QStringLiteral("TFormVecUAT"), QStringLiteral("TFormVecUAT"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the dialog:\n" << missing.join(u'\n').toStdString();

  TXStringGrid* vec = f.GridVec();
  TXStringGrid* lat = f.GridLat();
  vec->SetCell(1, 1, QStringLiteral("Jucu"));
  vec->SetSelection({1, 1, 1, 1});
  f.SetMenuGrid(vec);
  f.CopyGrid->trigger();
  f.RowButton(0, 0)->click();  // a row below
  ASSERT_EQ(vec->RowCount(), 3);
  vec->SetSelection({1, 2, 1, 2});
  f.SetMenuGrid(vec);
  EXPECT_TRUE(f.PasteGrid->isEnabled());
  f.PasteGrid->trigger();
  EXPECT_EQ(vec->Cells(1, 2), QStringLiteral("Jucu"));
  // Clearing acts on the table entered last only.
  f.SetMenuGrid(lat);
  EXPECT_EQ(f.MenuGrid(), lat);
  f.DeleteGrid->trigger();
  EXPECT_EQ(vec->Cells(1, 2), QStringLiteral("Jucu"));
  f.SetMenuGrid(vec);
  f.DeleteGrid->trigger();
  EXPECT_TRUE(vec->Cells(1, 2).isEmpty());
  EXPECT_EQ(vec->Cells(1, 1), QStringLiteral("Jucu"));
}

// Every tool button of the dialog shows a picture, its words its tip.
TEST(VecUatControls, EveryToolButtonShowsAPicture) {
  TParcela outline;
  TFormVecUAT f(nullptr, QStringLiteral("Apahida"), &outline, QString());
  const QStringList bare = ui::ToolButtonsWithoutPicture(&f);
  EXPECT_TRUE(bare.isEmpty()) << bare.join(u' ').toStdString();
  auto* add = f.findChild<QToolButton*>(QStringLiteral("ToolButtonAddVec"));
  ASSERT_TRUE(add);
  EXPECT_FALSE(add->toolTip().isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre::gui
