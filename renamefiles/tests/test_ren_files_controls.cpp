// The file renaming window against the table of the controls and menu it
// is built of (tests/data/ren_files_controls.txt, read by
// testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QApplication>

#include "CellEditor.h"
#include "ControlTable.h"
#include "FrmRenFiles.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

namespace plovit::renamefiles {
namespace {

TEST(FrmRenFilesControls, TheWindowHoldsEveryControlOfItsTable) {
  TFormRenFiles f;
  f.show();
  QApplication::processEvents();
  EXPECT_TRUE(test::controls::HoldsItsTable(&f, QStringLiteral("renamefiles/tests/data/ren_files_controls.txt"),
                                            QStringLiteral("TFormRenFiles")));
  // The new-name column is edited by the named text editor.
  auto* g = f.findChild<TXStringGrid*>(QStringLiteral("XStringGridFiles"));
  ASSERT_NE(g, nullptr);
  auto* e = dynamic_cast<TEditCellEditor*>(g->Columns(TFormRenFiles::colNew)->Editor());
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->Name, QStringLiteral("EditCellEditorNume"));
}

}  // namespace
}  // namespace plovit::renamefiles
