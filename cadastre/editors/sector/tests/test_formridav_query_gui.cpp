// The search of a sector by criteria under a real X server with a window
// manager, tried as a new user would (the probe clicks and types with
// xdotool): the tool button opens the criteria dialog with every control
// whole, "T1" typed into the tarla list and "Căutaţi" list the two
// properties of that tarla with the final counts in the message window. The
// pictures at the default size at scales 1 and 1.5 are kept for a person to
// look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVQueryUse, TheCriteriaDialogAndTheReport) {
  for (const char* tool : {"xvfb-run", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/query_probe");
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
    for (const char* line : {"button shown", "cut none", "typed 1", "searched 1", "line Imobilul_cu_ID_teren:_101",
                             "line Imobilul_cu_ID_teren:_103", "line Număr_imobile_identificate:_2_din_4"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("dialog-stayed"))) << text.toStdString();
    EXPECT_GT(QFileInfo(shots + "/ridav-criteria-" + suffix + ".png").size(), 0);
  }
}

}  // namespace
}  // namespace plovit::cadastre
