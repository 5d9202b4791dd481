// The filter dialogs against the table of the controls they are built of
// (tests/data/filter_dialogs_controls.txt, read by
// testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <memory>

#include "ControlTable.h"
#include "FormFilterDelActe.h"
#include "FormFilterDelReg.h"
#include "FormFilterImobTarla.h"
#include "FormFilterVUD.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(FilterDialogsControls, TheDialogsHoldEveryControlOfTheirTable) {
  const std::pair<const char*, std::unique_ptr<QDialog>> dialogs[] = {
      {"TFormFilterDelReg", std::make_unique<TFormFilterDelReg>(nullptr)},
      {"TFormFilterDelActe", std::make_unique<TFormFilterDelActe>(nullptr)},
      {"TFormFilterUpdImob", std::make_unique<TFormFilterUpdImob>(nullptr)},
      {"TFormFilterAttachDeed", std::make_unique<TFormFilterAttachDeed>(nullptr)},
      {"TFormFilterImobTarla", std::make_unique<TFormFilterImobTarla>(nullptr)},
  };
  for (const auto& [cls, dlg] : dialogs) {
    EXPECT_TRUE(test::controls::HoldsItsTable(
        dlg.get(), QStringLiteral("cadastre/gui/filters/tests/data/filter_dialogs_controls.txt"),
        QString::fromLatin1(cls), QStringLiteral("TFormFilterDelReg")))
        << cls;
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
