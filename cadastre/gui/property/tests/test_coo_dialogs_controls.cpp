// The parcel coordinates and coordinate inventory dialogs against the table
// of the controls they are built of (tests/data/coo_dialogs_controls.txt,
// read by testsupport/ControlTable.h); the inventory's label names the
// work's inventory, and the points grids title their three columns.
#include <gtest/gtest.h>

#include <QLabel>

#include "ControlTable.h"
#include "FrmIntCooInv.h"
#include "FrmIntCooParc.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

TEST(CooDialogsControls, TheDialogsHoldEveryControlOfTheirTable) {
  TFormIntCooParc parc(nullptr, nullptr);
  TFormIntCooInv inv(nullptr, nullptr);
  const std::pair<const char*, TFormCooBase*> dialogs[] = {{"TFormIntCooParc", &parc}, {"TFormIntCooInv", &inv}};
  for (const auto& [cls, dlg] : dialogs) {
    EXPECT_TRUE(
        test::controls::HoldsItsTable(dlg, QStringLiteral("cadastre/gui/property/tests/data/coo_dialogs_controls.txt"),
                                      QString::fromLatin1(cls), QStringLiteral("TFormIntCooParc")))
        << cls;
    const TXStringGrid* g = dlg->XStringGridCoo;
    ASSERT_GE(g->ColCount(), 4) << cls;
    EXPECT_EQ(g->Cells(1, 0), QStringLiteral("Număr punct")) << cls;
    EXPECT_EQ(g->Cells(2, 0), QStringLiteral("Nord (X)")) << cls;
    EXPECT_EQ(g->Cells(3, 0), QStringLiteral("Est (Y)")) << cls;
  }
  // The label is cut to its width; its hint then holds the whole text.
  const QLabel* name = inv.findChild<QLabel*>(QStringLiteral("LabelNmInv"));
  EXPECT_EQ(name->toolTip().isEmpty() ? name->text() : name->toolTip(), QStringLiteral("Inventar de coordonate lucrare"));
}

}  // namespace
}  // namespace plovit::cadastre::gui
