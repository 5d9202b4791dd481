// Keys typed by a user into the individual units dialog's real window: Xvfb
// with a window manager (openbox), the keys sent by xdotool through the X
// server, and what the dialog handed back on "Salvaţi" read back: a second
// unit typed into a new row, a share typed as a percentage in a fraction row
// stored as the fraction, and the placement written to the settings file.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

QString ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(IntUITyped, TypedUnitsComeBackOnSave) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/property_dialogs_probe");
  const QString out = dir.filePath("units.txt"), ini = dir.filePath("Plovit.ini");
  QString script = QStringLiteral("\"%1\" --type \"%2\" \"%3\"").arg(probe, out, ini);
  for (const char* step : {"13,1,50", "1,2,2", "8,2,7", "11,2,48.5", "13,2,1/2", "15,2,ap. 2"})
    script += QStringLiteral(" \"%1\"").arg(QLatin1String(step));
  const QString full = QStringLiteral("pl_openbox || exit 1; ") + script +
                       QStringLiteral("; rc=$?; kill $wm 2>/dev/null; exit $rc");
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", full, {}, 120000,
                                   {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  ASSERT_TRUE(r.out.contains("SAVED")) << r.out.toStdString() << r.err.toStdString();
  const QStringList lines = ReadAll(out).split('\n', Qt::SkipEmptyParts);
  // "50" typed as the share of a fraction row is stored as 1/2.
  EXPECT_TRUE(lines.contains(QString::fromUtf8("UNIT 1|1|50|0|1/2||ap. 1"))) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains(QString::fromUtf8("UNIT 2|7|48.5|-1|1/2||ap. 2"))) << lines.join('\n').toStdString();
  EXPECT_TRUE(lines.contains("PART acoperis"));
  EXPECT_TRUE(lines.contains("CHANGED"));
  const QString settings = plovit::test::PyIniSection(ini, "FormIntUI setting");
  EXPECT_TRUE(settings.contains("Right=") && settings.contains("WindowState=") && settings.contains("DPI="))
      << settings.toStdString();
  EXPECT_FALSE(settings.contains("Width=")) << settings.toStdString();
  EXPECT_TRUE(settings.contains("GridConUI15=")) << settings.toStdString();
}
