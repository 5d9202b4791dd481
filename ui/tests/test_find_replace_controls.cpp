// The find and replace dialog against the table of the controls it is
// built of (tests/data/find_replace_controls.txt, read by
// testsupport/ControlTable.h), shown as a table's window shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include "ControlTable.h"
#include "FrmFindReplace.h"
#include "PlovitTest.h"

namespace plovit::ui {
namespace {

TEST(FindReplaceControls, TheDialogHoldsEveryControlOfItsTable) {
  QWidget searched;
  searched.show();
  ShowFindReplaceDialog(&searched, false, false, true, QString::fromUtf8("Notă"), {}, {}, {}, {}, {});
  TFormFindReplace* dlg = FindReplaceDialog();
  ASSERT_NE(dlg, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(test::controls::HoldsItsTable(dlg, QStringLiteral("ui/tests/data/find_replace_controls.txt"),
                                            QStringLiteral("TFormFindReplace")));
  CloseFindReplaceDialog();
}

}  // namespace
}  // namespace plovit::ui
