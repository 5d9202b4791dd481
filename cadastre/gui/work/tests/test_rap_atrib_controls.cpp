// The text-attribute report against the table of the controls it is built of
// (tests/data/rap_atrib_controls.txt, read by testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ControlTable.h"
#include "FormRapAtrib.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(RapAtribControls, TheReportHoldsEveryControlOfItsTable) {
  QTemporaryDir dir;
  RapAtribSettingsFile() = dir.filePath(QStringLiteral("Plovit.ini"));
  {
    TFormRapAtrib f(nullptr);
    EXPECT_TRUE(test::controls::HoldsItsTable(&f, QStringLiteral("cadastre/gui/work/tests/data/rap_atrib_controls.txt"),
                                              QStringLiteral("TFormRapAtrib")));
    EXPECT_EQ(f.windowTitle(), QStringLiteral("Raport atribute text"));
  }
  RapAtribSettingsFile().clear();
}

}  // namespace
}  // namespace plovit::cadastre::gui
