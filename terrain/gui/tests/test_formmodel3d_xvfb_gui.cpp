// The terrain dialog in a real window under Xvfb with a window manager, in
// Romanian and English at 96 and 144 DPI, while its job runs: the caption,
// labels and progress are whole (a picture of each in terrain-shots/ of the
// build's tests folder), and Escape or the window manager's close (Alt+F4)
// stop the job, which leaves an empty exchange file, no "Entities.lsp" and
// no "(SetModel3D)".
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "TestDataDir.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace {

TEST(TerrainDialogWindow, RunsWholeAndStopsOnEscapeAndClose) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString bin = plovit::test::BinDir();
  const QString probe = QDir::cleanPath(bin + "/../tests/terrain_probe");
  const plovit::test::TRunPictures runPictures(QStringLiteral("terrain-shots"));  // this run's own
  const QString shots = runPictures.path();
  const QString request = plovit::test::TestDataDir() + "/../../model/tests/requests/build_points.req";
  struct Run {
    const char *lang, *dpi, *keys;
    QString prog;
  };
  std::vector<Run> runs;
  QStringList script;
  int n = 0;
  for (const char* lang : {"romana", "english"})
    for (const char* dpi : {"96", "144"})
      for (const char* keys : {"Escape", "alt+F4"}) {
        Run r{lang, dpi, keys, dir.filePath(QString::number(n++))};
        QDir().mkpath(r.prog);
        ASSERT_TRUE(QFile::copy(request, r.prog + "/Plovit.$$$"));
        QFile::setPermissions(r.prog + "/Plovit.$$$", QFile::ReadOwner | QFile::WriteOwner);
        script << QStringLiteral("echo BEGIN %1; QT_FONT_DPI=%2 \"%3\" \"%4/Plovit-%5.lng\" \"%6\" \"%7/%5-%2-%8.png\" %9")
                      .arg(n - 1)
                      .arg(QLatin1String(dpi), probe, bin, QLatin1String(lang), r.prog, shots,
                           QString(QLatin1String(keys)).replace('+', '-'), QLatin1String(keys));
        runs.push_back(r);
      }
  const plovit::test::ProcResult p = plovit::test::RunUnderWindowManager(script.join(QStringLiteral("; ")));
  ASSERT_TRUE(p.finished) << p.err.toStdString();
  const QStringList blocks = QString::fromUtf8(p.out).split(QStringLiteral("BEGIN "), Qt::SkipEmptyParts);
  ASSERT_EQ(blocks.size(), int(runs.size())) << p.out.toStdString() << p.err.toStdString();
  for (int i = 0; i < int(runs.size()); ++i) {
    const Run& r = runs[size_t(i)];
    const QString out = blocks[i];
    SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(r.lang, r.dpi, r.keys).toStdString());
    const bool ro = QLatin1String(r.lang) == QLatin1String("romana");
    EXPECT_TRUE(out.contains(ro ? "TITLE Model 3D al terenului" : "TITLE Terrain model")) << out.toStdString();
    EXPECT_TRUE(out.contains(ro ? "ACTION Se calculează" : "ACTION Calculating")) << out.toStdString();
    EXPECT_TRUE(out.contains(ro ? "STEP Pasul 1 / 2" : "STEP Step 1 / 2")) << out.toStdString();
    EXPECT_TRUE(out.contains("FITS 1")) << out.toStdString();
    EXPECT_FALSE(out.contains("NOTFRAMED")) << out.toStdString();
    EXPECT_TRUE(out.contains("RESULT pending= exch=0 lsp=0 ended=1")) << out.toStdString() << p.err.toStdString();
    EXPECT_TRUE(QFileInfo(QStringLiteral("%1/%2-%3-%4.png").arg(shots, r.lang, r.dpi,
                                                              QString(QLatin1String(r.keys)).replace('+', '-')))
                    .size() > 0);
  }
}

}  // namespace
