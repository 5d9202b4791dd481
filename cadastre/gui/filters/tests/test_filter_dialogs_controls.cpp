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
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/gui/filters/tests/data/filter_dialogs_controls.txt");
  const std::pair<const char*, std::unique_ptr<QDialog>> dialogs[] = {
      {"TFormFilterDelReg", std::make_unique<TFormFilterDelReg>(nullptr)},
      {"TFormFilterDelActe", std::make_unique<TFormFilterDelActe>(nullptr)},
      {"TFormFilterUpdImob", std::make_unique<TFormFilterUpdImob>(nullptr)},
      {"TFormFilterAttachDeed", std::make_unique<TFormFilterAttachDeed>(nullptr)},
      {"TFormFilterImobTarla", std::make_unique<TFormFilterImobTarla>(nullptr)},
  };
  for (const auto& [cls, dlg] : dialogs) {
    const QStringList missing =
        test::controls::Missing(dlg.get(), table, QString::fromLatin1(cls), QStringLiteral("TFormFilterDelReg"));
    EXPECT_TRUE(missing.isEmpty()) << cls << " lacks:\n" << missing.join(u'\n').toStdString();
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
