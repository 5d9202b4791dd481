// The sector editor's documents run under a real X server with a window
// manager, tried as a new user would (the probe clicks with xdotool): the
// save menu opened on its arrow, "Salvează documente" clicked, the check
// shown in the message window with the missing data, no folder asked and
// nothing written; the editor idle again. The pictures at scales 1 and 1.5
// are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVDeliveryUse, TheDocumentsItemChecksFirstAndAFailedCheckWritesNothing) {
  for (const char* tool : {"xvfb-run", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/delivery_probe");
  const QString shots = QDir::cleanPath(test::BinDir() + "/../tests/sector-shots");
  QDir().mkpath(shots);
  struct Run {
    const char *suffix, *scale, *screen;
  };
  for (const auto& [suffix, scale, screen] : {Run{"96", "1", "1600x1200x24"}, Run{"144", "1.5", "2400x1800x24"}}) {
    SCOPED_TRACE(suffix);
    QTemporaryDir dir;
    const QString res = dir.filePath(QStringLiteral("result.txt"));
    const QString script =
        QStringLiteral("\"%1\" \"%2\" \"%3\" %4 \"%5\"; echo RC=$?").arg(probe, dir.path(), shots, suffix, res);
    const test::ProcResult r = test::RunUnderWindowManager(
        script, QString::fromLatin1(screen),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    for (const char* line : {"address 1", "menu 1", "item Salvează_documente", "window 1", "checked 1", "folder 0",
                             "cut none", "busy 0"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    for (const char* png : {"ridav-docsmenu-", "ridav-docscheck-"})
      EXPECT_GT(QFileInfo(shots + QLatin1Char('/') + png + suffix + ".png").size(), 0) << png;
  }
}

}  // namespace
}  // namespace plovit::cadastre
