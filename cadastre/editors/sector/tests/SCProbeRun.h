// A sector-window probe run as a user meets it: under a window manager, at
// 96 DPI on a 1600×1200 screen and at 144 DPI (scale 1.5) on 2400×1800. The
// probe is called with its folder, the pictures' folder, the resolution's
// suffix and its result file; the check gets the run and what the probe wrote.
// The pictures are made in a folder of the run (then kept in sector-shots/).
#pragma once

#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>
#include <functional>
#include <gtest/gtest.h>

#include "PlovitTest.h"
#include "RunPictures.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre::sctest {

using TProbeCheck = std::function<void(const QTemporaryDir& dir, const QString& shots, const char* suffix,
                                       const test::ProcResult& r, const QString& text)>;

inline void ForEachProbeRun(const char* probeName, const TProbeCheck& check) {
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/" + QLatin1String(probeName));
  const test::TRunPictures pictures(QStringLiteral("sector-shots"));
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
        QStringLiteral("\"%1\" \"%2\" \"%3\" %4 \"%5\"; echo RC=$?").arg(probe, dir.path(), shots, suffix, res);
    const test::ProcResult r = test::RunUnderWindowManager(
        script, QString::fromLatin1(screen),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    check(dir, shots, suffix, r, QString::fromUtf8(f.readAll()));
  }
}

}  // namespace plovit::cadastre::sctest
