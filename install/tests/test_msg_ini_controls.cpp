// The first-installation message against the table of the controls it is
// built of (tests/data/msg_ini_controls.txt, read by testsupport/ControlTable.h),
// in both its modes: with and without the installation part.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "FormMsgIni.h"
#include "PlovitTest.h"

namespace plovit::install {
namespace {

TEST(FormMsgIniControls, TheMessageHoldsEveryControlOfItsTableInBothModes) {
  QTemporaryDir dir;
  const QString table = test::SourceDir() + QStringLiteral("/install/tests/data/msg_ini_controls.txt");
  for (bool showInstall : {true, false}) {
    TFormMsgIni f(dir.path(), showInstall);
    f.show();
    QApplication::processEvents();
    const QStringList missing = test::controls::Missing(&f, table, QStringLiteral("TFormMsgIni"), QStringLiteral("TFormMsgIni"));
    EXPECT_TRUE(missing.isEmpty()) << "install part " << showInstall << ", not in the window:\n"
                                   << missing.join(u'\n').toStdString();
  }
}

}  // namespace
}  // namespace plovit::install
