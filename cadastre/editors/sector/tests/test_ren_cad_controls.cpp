// The cadastral renumbering dialog against the table of the controls it is
// built of (tests/data/ren_cad_controls.txt, read by
// testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ControlTable.h"
#include "FrmRenCadSC.h"
#include "PlovitTest.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {
namespace {

TEST(RenCadControls, TheDialogHoldsEveryControlOfItsTable) {
  QTemporaryDir dir;
  TMemRowStore rows(16, 2);
  TRenCadSCArgs a;
  a.rows = &rows;
  a.iniFile = dir.filePath(QStringLiteral("Plovit.ini"));
  TFormRenCadSC f(a);
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/editors/sector/tests/data/ren_cad_controls.txt");
  const QStringList missing =
      test::controls::Missing(&f, table, QStringLiteral("TFormRenCadSC"), QStringLiteral("TFormRenCadSC"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the dialog:\n" << missing.join(u'\n').toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui
