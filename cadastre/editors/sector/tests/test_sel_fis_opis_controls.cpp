// The dialog that picks the sector files of the owners' index against the
// table of the controls it is built of (tests/data/sel_fis_opis_controls.txt,
// read by testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "ControlTable.h"
#include "FrmSelFisOpisSC.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(SelFisOpisControls, TheDialogHoldsEveryControlOfItsTable) {
  QTemporaryDir dir;
  TFormSelFisOpis f(dir.filePath(QStringLiteral("Plovit.ini")), QString());
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/editors/sector/tests/data/sel_fis_opis_controls.txt");
  const QStringList missing =
      test::controls::Missing(&f, table, QStringLiteral("TFormSelFisOpis"), QStringLiteral("TFormSelFisOpis"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the dialog:\n" << missing.join(u'\n').toStdString();
  EXPECT_EQ(f.windowTitle(), QString::fromUtf8("Selectaţi fişierele cu sectoarele cadastrale pentru crearea opisului "
                                               "alfabetic al proprietarilor"));
}

}  // namespace
}  // namespace plovit::cadastre::gui
