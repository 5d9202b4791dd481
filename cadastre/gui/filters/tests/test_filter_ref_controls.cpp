// The notary and court-executor pickers against the table of the controls
// they are built of (tests/data/filter_ref_controls.txt, read by
// testsupport/ControlTable.h); the executors' state box holds its three
// states and the notary list has none.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "FiltersKit.h"
#include "FormFilterRef.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(FilterRefControls, BothPickersHoldEveryControlOfTheirTable) {
  QTemporaryDir dir;
  FiltersFiles() = {dir.path(), QString(), dir.filePath("Plovit.ini"), dir.filePath("Plovit.$$$")};
  {
    TFormFilterRef f(nullptr, TRefKind::Notar, true);
    EXPECT_TRUE(test::controls::HoldsItsTable(&f,
                                              QStringLiteral("cadastre/gui/filters/tests/data/filter_ref_controls.txt"),
                                              QStringLiteral("TFormFilterNotar")));
    EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("ComboBoxStare")), nullptr);
  }
  {
    TFormFilterRef f(nullptr, TRefKind::ExJud, false);
    EXPECT_TRUE(test::controls::HoldsItsTable(&f,
                                              QStringLiteral("cadastre/gui/filters/tests/data/filter_ref_controls.txt"),
                                              QStringLiteral("TFormFilterExJud"), QStringLiteral("TFormFilterNotar")));
    auto* state = f.findChild<QComboBox*>(QStringLiteral("ComboBoxStare"));
    ASSERT_NE(state, nullptr);
    ASSERT_EQ(state->count(), 3);
    EXPECT_EQ(state->itemText(0), QStringLiteral("Toate"));
    EXPECT_EQ(state->itemText(1), QStringLiteral("Activ"));
    EXPECT_EQ(state->itemText(2), QStringLiteral("Suspendat"));
  }
  FiltersFiles() = {};
}

}  // namespace
}  // namespace plovit::cadastre::gui
