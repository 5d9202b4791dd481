// The small pick dialogs against the table of the controls they are built
// of (tests/data/pick_dialogs_controls.txt, read by
// testsupport/ControlTable.h); the labels of the password dialog lead to
// their edits.
#include <gtest/gtest.h>

#include <QLabel>
#include <QLineEdit>
#include <memory>

#include "ControlTable.h"
#include "FrmDlgCheckGridItem.h"
#include "FrmDlgCheckItem.h"
#include "FrmDlgPass.h"
#include "FrmDlgSelItem.h"
#include "PlovitTest.h"

namespace plovit::ui {
namespace {

TEST(PickDialogsControls, TheDialogsHoldEveryControlOfTheirTable) {
  const std::pair<const char*, std::unique_ptr<QDialog>> dialogs[] = {
      {"TFormDlgSelItem", std::make_unique<TFormDlgSelItem>()},
      {"TFormDlgCheckItem", std::make_unique<TFormDlgCheckItem>()},
      {"TFormDlgCheckGridItem", std::make_unique<TFormDlgCheckGridItem>()},
      {"TFormDlgPass", std::make_unique<TFormDlgPass>()},
  };
  for (const auto& [cls, dlg] : dialogs) {
    EXPECT_TRUE(test::controls::HoldsItsTable(dlg.get(), QStringLiteral("ui/tests/data/pick_dialogs_controls.txt"),
                                              QString::fromLatin1(cls), QStringLiteral("TFormDlgSelItem")))
        << cls;
  }
  TFormDlgPass pass;
  for (const char* label : {"LabelUserAut", "LabelPassAut"}) {
    auto* l = pass.findChild<QLabel*>(QLatin1String(label));
    ASSERT_NE(l, nullptr) << label;
    EXPECT_NE(qobject_cast<QLineEdit*>(l->buddy()), nullptr) << label;
  }
}

}  // namespace
}  // namespace plovit::ui
