// The web imagery window under a real X server with a window manager, in
// Romanian and English at 96 and 144 DPI (a scale of 1.5): it opens at its
// own size with its picture kept in tests/webimg-shots/ of the build; at
// scale 1 the level typed, a download from a stalling address started and
// stopped from the keyboard, then the download against a local tile server
// and Return drawing the mosaic: the window closes, the
// exchange file's result record (read by python3) names the new image, which
// exists at the size the record gives.
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "FisUtil.h"
#include "KmlFixture.h"
#include "TileServer.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

TEST(WebImgWindow, DownloadAndDrawFromTheKeyboardAndThePicturesAreKept) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const plovit::test::TRunPictures runPictures(QStringLiteral("webimg-shots"));  // this run's own
  const QString shots = runPictures.path();
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + QStringLiteral("/../tests/web_probe"));
  TileServer server;
  ASSERT_FALSE(server.base.isEmpty());
  QImage tile(256, 256, QImage::Format_RGB32);
  tile.fill(qRgb(30, 120, 60));
  ASSERT_TRUE(tile.save(server.dir.filePath("t.png"), "PNG"));
  const QString url = server.base + QStringLiteral("/file/t.png?x={x}&y={y}&z={z}");
  for (const char* lang : {"romana", "english"})
    for (const char* scale : {"1", "1.5"}) {
      SCOPED_TRACE(std::string(lang) + " " + scale);
      plovit::test::KmlProgramFolder f;
      ASSERT_TRUE(f.Make());
      const QString exch = f.prog + QStringLiteral("Plovit.$$$");
      ASSERT_TRUE(plovit::SaveListToFile({"ENT_POLY", "2F", "1 394738.140 586522.553", "2 395047.445 586522.553",
                                          "3 395047.445 586739.502", "4 394738.140 586739.502", "END"},
                                         exch, plovit::etUTF8));
      const bool keys = QLatin1String(scale) == QLatin1String("1") && QLatin1String(lang) == QLatin1String("romana");
      const QString lng = plovit::test::BinDir() + QStringLiteral("/Plovit-%1.lng").arg(QLatin1String(lang));
      const QString prefix = shots + QStringLiteral("/%1-%2").arg(QLatin1String(lang), QLatin1String(scale));
      const auto r = plovit::test::RunUnderWindowManager(
          QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\" \"%5\" %6")
              .arg(probe, lng, prefix, QDir::cleanPath(f.prog), url,
                   keys ? "keys \"" + server.base + "/stall?{x}{y}{z}\"" : QString()),
          QStringLiteral("1600x1200x24"), {QStringLiteral("QT_SCALE_FACTOR=") + scale});
      ASSERT_TRUE(r.finished) << r.err.toStdString();
      EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
      EXPECT_TRUE(QFileInfo::exists(prefix + QStringLiteral("-webimg.png")));
      if (!keys) continue;
      EXPECT_TRUE(r.out.contains("STOPPED\n")) << r.out.toStdString();
      ASSERT_TRUE(r.out.contains("DRAWN ")) << r.out.toStdString();
      const QString out = QString::fromUtf8(r.out).section(QStringLiteral("DRAWN "), 1).section(u'\n', 0, 0).trimmed();
      const auto rec = plovit::test::Run(
          "/usr/bin/python3",
          {"-c", "import sys\nt = open(sys.argv[1], 'rb').read().decode('utf-16')\n"
                 "l = t.split('\\r\\n')\nprint(l[0]); print(l[1]); print(l[6], l[7])",
           exch});
      ASSERT_EQ(rec.exitCode, 0) << rec.err.toStdString();
      const QStringList lines = QString::fromUtf8(rec.out).trimmed().split(u'\n');
      ASSERT_EQ(lines.size(), 3);
      EXPECT_EQ(lines[0], "OBJ_IMAGE");
      EXPECT_EQ(lines[1], out);
      const QImage img(out);
      ASSERT_FALSE(img.isNull()) << out.toStdString();
      EXPECT_EQ(lines[2], QStringLiteral("%1 %2").arg(img.width()).arg(img.height()));
    }
}

// A server row added with its button: the cursor on its first column, and
// the first text typed after one step right is its server's name.
TEST(WebImgWindow, ANewServerRowKeepsTheFirstTextTyped) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + QStringLiteral("/../tests/web_probe"));
  plovit::test::KmlProgramFolder f;
  ASSERT_TRUE(f.Make());
  ASSERT_TRUE(plovit::SaveListToFile({"ENT_POLY", "2F", "1 394738.140 586522.553", "2 395047.445 586522.553",
                                      "3 395047.445 586739.502", "4 394738.140 586739.502", "END"},
                                     f.prog + QStringLiteral("Plovit.$$$"), plovit::etUTF8));
  QTemporaryDir shots;
  const auto r = plovit::test::RunUnderWindowManager(
      QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\" x newrow")
          .arg(probe, plovit::test::BinDir() + QStringLiteral("/Plovit-romana.lng"), shots.filePath("w"),
               QDir::cleanPath(f.prog)),
      QStringLiteral("1600x1200x24"));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("NEWROW [Harta mea]\n")) << r.out.toStdString();
}
