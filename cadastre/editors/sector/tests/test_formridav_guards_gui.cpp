// The sector editor's guards under a real X server with a window manager,
// tried as a new user would (the probe clicks and types with xdotool): the
// description update chosen from its menu without a county stops at message
// 81 with the options panel open on the county box, the box takes the Down
// key, and the next try stops at the unit. The pictures at the default size
// at scales 1 and 1.5 are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVGuards, ThePanelOpensOnTheFaultyControl) {
  for (const char* tool : {"xvfb-run", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/ridav_guards_probe");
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
    for (const char* line : {"rows 3", "menu1 1", "msg1 81", "panel1 1", "focus1 ComboBoxJud", "jud 0", "menu2 1",
                             "msg2 82", "focus2 ComboBoxTeritAdm", "cut none", "closed 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_GT(QFileInfo(shots + "/ridav-guard-" + suffix + ".png").size(), 0);
  }
}

}  // namespace
}  // namespace plovit::cadastre
