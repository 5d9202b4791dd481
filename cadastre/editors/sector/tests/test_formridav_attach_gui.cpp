// Scans attached by their names under a real X server with a window
// manager, tried as a new user would (the probe types with xdotool): the
// per-document question with its apply-to-all box, every control whole; the
// box ticked with Space and Enter give both rows their new scans after one
// question; Escape at the next question keeps the link. The pictures at the
// default size at scales 1 and 1.5 are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "RunPictures.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVAttachUse, TheAttachQuestionWithItsApplyToAllBox) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/attach_probe");
  const test::TRunPictures pictures(QStringLiteral("sector-shots"));  // this run's own
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  struct Run {
    const char *suffix, *scale, *screen;
  };
  for (const auto& [suffix, scale, screen] : {Run{"96", "1", "1600x1200x24"}, Run{"144", "1.5", "2400x1800x24"}}) {
    SCOPED_TRACE(suffix);
    QTemporaryDir dir;
    const QString res = dir.filePath(QStringLiteral("result.txt"));
    const QString script =
        QStringLiteral("\"%1\" \"%2\" \"%3\" %4 \"%5\" \"%6\"; echo RC=$?")
            .arg(probe, dir.path(), shots, suffix, res, test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
    const test::ProcResult r = test::RunUnderWindowManager(
        script, QString::fromLatin1(screen),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    for (const char* line : {"button whole", "cut none", "applyall Aplică_pentru_toate", "ticked 1", "asked 1", "links nou/FD 101.pdf,nou/FD 102.pdf", "escape 1"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("question-stayed"))) << text.toStdString();
    EXPECT_GT(QFileInfo(shots + "/ridav-attach-" + suffix + ".png").size(), 0);
  }
}

}  // namespace
}  // namespace plovit::cadastre
