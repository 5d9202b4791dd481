// Keys typed by a user into the supplementary-information dialog's real
// window: Xvfb with a window manager (openbox), the keys sent by xdotool: a
// click into the east neighbour and a text typed, the contract number typed,
// Enter for "Ok"; the caller gets the record with what was typed, the rest as
// it was.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

TEST(InfoSuplTyped, TypedFieldsComeBackOnOk) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/infosupl_probe");
  const QString ini = dir.filePath("Plovit.ini");
  const QString script = QStringLiteral("\"%1\" --type \"%2\"").arg(probe, ini);
  const QString full = QStringLiteral("pl_openbox || exit 1; ") + script +
                       QStringLiteral("; rc=$?; kill $wm 2>/dev/null; exit $rc");
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", full, {}, 120000,
                                   {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  ASSERT_TRUE(out.contains("SAVED ")) << out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(out.contains("VecEst=Padure Mare|")) << out.toStdString();
  EXPECT_TRUE(out.contains("VecNord=drum|")) << out.toStdString();
  EXPECT_TRUE(out.contains("NrContrServ=123|")) << out.toStdString();
  EXPECT_TRUE(out.contains("NrLucr=17")) << out.toStdString();
  // The dialog stored its placement when it closed.
  EXPECT_TRUE(plovit::test::PyIniSection(ini, "FormInfoSuplLucr setting").contains("Bottom=")) << out.toStdString();
}
