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
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/gui/filters/tests/data/filter_ref_controls.txt");
  {
    TFormFilterRef f(nullptr, TRefKind::Notar, true);
    const QStringList missing =
        test::controls::Missing(&f, table, QStringLiteral("TFormFilterNotar"), QStringLiteral("TFormFilterNotar"));
    EXPECT_TRUE(missing.isEmpty()) << "the notary list lacks:\n" << missing.join(u'\n').toStdString();
    EXPECT_EQ(f.findChild<QComboBox*>(QStringLiteral("ComboBoxStare")), nullptr);
  }
  {
    TFormFilterRef f(nullptr, TRefKind::ExJud, false);
    const QStringList missing =
        test::controls::Missing(&f, table, QStringLiteral("TFormFilterExJud"), QStringLiteral("TFormFilterNotar"));
    EXPECT_TRUE(missing.isEmpty()) << "the executor list lacks:\n" << missing.join(u'\n').toStdString();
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
