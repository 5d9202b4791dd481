// The property search dialog against the table of the controls it is built
// of (tests/data/filter_imob_controls.txt, read by
// testsupport/ControlTable.h), in the mode of each editor that opens it.
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ControlTable.h"
#include "FiltersKit.h"
#include "FormFilterImob.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(FilterImobControls, TheDialogHoldsEveryControlOfItsTableInEveryMode) {
  QTemporaryDir dir;
  FiltersFiles() = {dir.path(), QString(), dir.filePath("Plovit.ini"), dir.filePath("Plovit.$$$")};
  for (const int mode : {1, 2, 3}) {
    TFormFilterImob f(nullptr, mode, QStringLiteral("FormFilterSC setting"));
    EXPECT_TRUE(
        test::controls::HoldsItsTable(&f, QStringLiteral("cadastre/gui/filters/tests/data/filter_imob_controls.txt"),
                                      QStringLiteral("TFormFilterImob")))
        << mode;
  }
  FiltersFiles() = {};
}

}  // namespace
}  // namespace plovit::cadastre::gui
