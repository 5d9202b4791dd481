// The land-title import and comparison under a real X server with a window
// manager, tried as a new user would (the probe types with xdotool): the
// parcel choice whole, all ticked with Space and accepted with Enter, the
// overwrite question answered with Enter, both rows given their deeds; the
// comparison (a choice, should one come, left with Escape) fills its report. The pictures
// at the default size at scales 1 and 1.5 are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "RunPictures.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVDdaptUse, TheParcelChoiceAndTheComparisonReport) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/ddapt_probe");
  const test::TRunPictures pictures(QStringLiteral("sector-shots"));  // this run's own
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  struct Run {
    const char *suffix, *scale, *screen;
  };
  for (const auto& [suffix, scale, screen] : {Run{"96", "1", "1600x1200x24"}, Run{"144", "1.5", "2400x1800x24"}}) {
    SCOPED_TRACE(suffix);
    QTemporaryDir dir;
    const auto mk = test::Run(QStringLiteral("python3"),
                              {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                               QStringLiteral(PLOVIT_TEST_DATA_DIR "/data/sc_extract.json"),
                               dir.filePath(QStringLiteral("extract.mdb"))});
    ASSERT_TRUE(mk.finished && mk.exitCode == 0) << mk.err.constData();
    QDir().mkpath(dir.filePath("run"));
    QFile::setPermissions(dir.filePath("run"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const QString res = dir.filePath(QStringLiteral("result.txt"));
    const QString script =
        QStringLiteral("\"%1\" \"%2\" \"%3\" %4 \"%5\" \"%6\"; echo RC=$?")
            .arg(probe, dir.path(), shots, suffix, res, test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
    const test::ProcResult r = test::RunUnderWindowManager(
        script, QString::fromLatin1(screen),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.filePath("run"),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus"), "PLOVIT_MDBREAD=" + test::BinDir() + "/plovit-mdbread"});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    for (const char* line : {"cut none", "ticked 1", "choices 1", "questions 1", "deeds both", "modified 1", "report filled"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("dialog-stayed"))) << text.toStdString();
    EXPECT_GT(QFileInfo(shots + "/ridav-ddapt-choice-" + suffix + ".png").size(), 0);
  }
}

}  // namespace
}  // namespace plovit::cadastre
