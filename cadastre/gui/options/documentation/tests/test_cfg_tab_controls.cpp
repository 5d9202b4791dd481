// The table configuration dialog against the table of the controls it is
// built of (tests/data/cfg_tab_controls.txt, read by
// testsupport/ControlTable.h); the configuration grid's six rows carry the
// designed row labels.
#include <gtest/gtest.h>

#include "ControlTable.h"
#include "FormCfgTab.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

TEST(CfgTabControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormCfgTab f(nullptr);
  EXPECT_TRUE(test::controls::HoldsItsTable(
      &f, QStringLiteral("cadastre/gui/options/documentation/tests/data/cfg_tab_controls.txt"),
      QStringLiteral("TFormCfgTab")));
  const TXStringGrid* g = f.findChild<TXStringGrid*>(QStringLiteral("XStringGridCfgTab"));
  ASSERT_NE(g, nullptr);
  QStringList labels;
  for (int r = 0; r < g->RowCount(); ++r) labels << g->Cells(0, r);
  EXPECT_EQ(labels, (QStringList{"Text cap tabel linia 1", "Text cap tabel linia 2", "Text cap tabel linia 3",
                                 "Lăţime coloană (mm)", "Aliniere text cap tabel", "Aliniere text tabel"}));
}

}  // namespace
}  // namespace plovit::cadastre::gui
