// The KML window under a real X server with a window manager, in Romanian and
// English at 96 and 144 DPI (a scale of 1.5): it opens at its own size with
// its picture kept in tests/kml-shots/ of the build; at scale 1 the file name
// typed into its field and Return draw the file: the window closes and the
// exchange file holds the two points.
#include <QDir>
#include <QFileInfo>

#include "KmlFixture.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

TEST(KmlWindow, TypedFileIsDrawnAndThePicturesAreKept) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const plovit::test::TRunPictures runPictures(QStringLiteral("kml-shots"));  // this run's own
  const QString shots = runPictures.path();
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + QStringLiteral("/../tests/kml_probe"));
  for (const char* lang : {"romana", "english"})
    for (const char* scale : {"1", "1.5"}) {
      SCOPED_TRACE(std::string(lang) + " " + scale);
      plovit::test::KmlProgramFolder f;
      ASSERT_TRUE(f.Make());
      const bool keys = QLatin1String(scale) == QLatin1String("1") && QLatin1String(lang) == QLatin1String("romana");
      const QString lng = plovit::test::BinDir() + QStringLiteral("/Plovit-%1.lng").arg(QLatin1String(lang));
      const QString prefix = shots + QStringLiteral("/%1-%2").arg(QLatin1String(lang), QLatin1String(scale));
      const auto r = plovit::test::RunUnderWindowManager(
          QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\" \"%5\" %6")
              .arg(probe, lng, prefix, QDir::cleanPath(f.prog), f.kml, keys ? "keys" : ""),
          QStringLiteral("1600x1200x24"), {QStringLiteral("QT_SCALE_FACTOR=") + scale});
      ASSERT_TRUE(r.finished) << r.err.toStdString();
      EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
      EXPECT_TRUE(QFileInfo::exists(prefix + QStringLiteral("-kml.png")));
      if (keys) {
        EXPECT_TRUE(r.out.contains("DRAWN 2")) << r.out.toStdString();
        EXPECT_GT(QFileInfo(f.prog + QStringLiteral("Plovit.$$$")).size(), 0);
        EXPECT_GT(QFileInfo(f.prog + QStringLiteral("Entities.lsp")).size(), 0);
      }
    }
}
