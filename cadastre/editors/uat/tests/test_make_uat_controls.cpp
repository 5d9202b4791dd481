// The dialog that makes a UAT cadastre from CGxml files against the table of
// the controls it is built of (tests/data/make_uat_controls.txt, read by
// testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "FrmMakeUAT.h"
#include "PersAutVUD.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(MakeUatControls, TheDialogHoldsEveryControlOfItsTable) {
  QTemporaryDir dir;
  TFormMakeUAT f(dir.filePath(QStringLiteral("VUD.ini")), TPersAut(), QStringLiteral("12"), QDate(2026, 12, 31));
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/editors/uat/tests/data/make_uat_controls.txt");
  const QStringList missing =
      test::controls::Missing(&f, table, QStringLiteral("TFormMakeUAT"), QStringLiteral("TFormMakeUAT"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the dialog:\n" << missing.join(u'\n').toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui
