// The criterion dialog of the deed replacement against the table of the
// controls it is built of (tests/data/inp_aut_tip_controls.txt, read by
// testsupport/ControlTable.h); the new authority alone takes Alt+A, the
// criterion's label having no access key of its own.
#include <gtest/gtest.h>

#include <QLabel>

#include "ControlTable.h"
#include "FormBulk.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(InpAutTipControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormInpAutTip f(nullptr);
  EXPECT_TRUE(test::controls::HoldsItsTable(&f,
                                            QStringLiteral("cadastre/gui/records/tests/data/inp_aut_tip_controls.txt"),
                                            QStringLiteral("TFormInpAutTip")));
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Introduceţi criteriul de căutare pentru înlocuirea actelor"));
  EXPECT_FALSE(f.findChild<QLabel*>(QStringLiteral("LabelFindAut"))->text().contains(u'&'));
  EXPECT_TRUE(f.findChild<QLabel*>(QStringLiteral("LabelNewAut"))->text().startsWith(u'&'));
}

}  // namespace
}  // namespace plovit::cadastre::gui
