// The deed filter editors against the table of the controls they are built
// of (tests/data/filtre_act_controls.txt, read by
// testsupport/ControlTable.h): eight filter pages "Filtrul 1" to "Filtrul 8".
#include <gtest/gtest.h>

#include <QTabWidget>
#include <memory>

#include "ControlTable.h"
#include "FormFiltreAct.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(FiltreActControls, TheEditorsHoldEveryControlOfTheirTable) {
  const std::pair<const char*, std::unique_ptr<QDialog>> dialogs[] = {
      {"TFormFiltreAutAct", std::make_unique<TFormFiltreAutAct>(nullptr)},
      {"TFormFiltreNrAct", std::make_unique<TFormFiltreNrAct>(nullptr)},
  };
  for (const auto& [cls, dlg] : dialogs) {
    EXPECT_TRUE(test::controls::HoldsItsTable(dlg.get(),
                                              QStringLiteral("cadastre/gui/filters/tests/data/filtre_act_controls.txt"),
                                              QString::fromLatin1(cls), QStringLiteral("TFormFiltreAutAct")))
        << cls;
    auto* pages = dlg->findChild<QTabWidget*>(QStringLiteral("PageControlFiltre"));
    ASSERT_NE(pages, nullptr) << cls;
    ASSERT_EQ(pages->count(), 8) << cls;
    EXPECT_EQ(pages->tabText(0), QStringLiteral("Filtrul 1")) << cls;
    EXPECT_EQ(pages->tabText(7), QStringLiteral("Filtrul 8")) << cls;
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
