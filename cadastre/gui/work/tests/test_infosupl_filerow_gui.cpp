// A table row's supplementary-information window under a real X server with
// a window manager: its file rows are shown whole at scales 1 and 1.5 (a
// picture of each in tests/infosupl_filerow of the build), and a full path
// typed into the first row by xdotool is kept relative to the document
// folder when the edit is left, its open button then enabled.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

TEST(InfoSuplFileRow, TypedPathIsKeptRelativeAndTheRowsShowWhole) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/infosupl_probe");
  const plovit::test::TRunPictures runPictures(QStringLiteral("infosupl_filerow"));  // this run's own
  const QString shots = runPictures.path();
  for (const char* scale : {"1", "1.5"}) {
    QTemporaryDir dir;
    QDir(dir.path()).mkpath("acte");
    QFile pdf(dir.filePath("acte/chitanta.pdf"));
    ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();
    const QString png = shots + QStringLiteral("/filerow-%1.png").arg(QLatin1String(scale));
    const auto r = plovit::test::RunUnderWindowManager(
        QStringLiteral("\"%1\" --filerow \"%2\" \"%3\"").arg(probe, dir.path(), png), QStringLiteral("1600x1200x24"),
        {QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(scale)});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    ASSERT_TRUE(out.contains("FILEROW ")) << out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(out.contains("FILEROW text=acte/chitanta.pdf open=1 record=acte/chitanta.pdf")) << out.toStdString();
    // Every reported control visible, inside the window and not cut.
    for (const QString& line : out.split('\n'))
      if (line.startsWith("CONTROL ")) { EXPECT_TRUE(line.contains(" 1 1 1")) << line.toStdString() << " at " << scale; }
  }
}
