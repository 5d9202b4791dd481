// The image windows on the screens a surveyor has: under a real X server
// with a window manager at 1366x768 and 1920x1080, at scale 1.5, in
// Romanian (the probes img_probe, kml_probe and web_probe). Every window's
// frame lies on the screen, title bar included, and no visible control lies
// outside its window, is squeezed below its layout, has its text cut or lies
// under a label (LayoutCheck.h). The pictures stay in tests/img-screen-shots/.
#include <QDir>
#include <QTemporaryDir>

#include "FisUtil.h"
#include "KmlFixture.h"
#include "RunPictures.h"
#include "WindowManagerRun.h"

namespace {

TEST(ImgScreen, EveryImageWindowFitsEveryScreen) {
  for (const char* tool : {"Xvfb", "openbox"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString bin = plovit::test::BinDir();
  const QString tests = QDir::cleanPath(bin + "/../tests");
  const plovit::test::TRunPictures runPictures(QStringLiteral("img-screen-shots"));  // this run's own
  const QString shots = runPictures.path();
  const QString lng = bin + "/Plovit-romana.lng";
  for (const char* screen : {"1366x768", "1920x1080"}) {
    const QString where = QStringLiteral(" (%1 at scale 1.5)").arg(QLatin1String(screen));
    const QString prefix = shots + u'/' + QLatin1String(screen);
    QTemporaryDir work;
    plovit::test::KmlProgramFolder f;
    ASSERT_TRUE(f.Make());
    const QString web = f.prog + "web";
    QDir().mkpath(web);
    QFile::link(bin + "/libCoordix.so", web + "/libCoordix.so");
    QFile::link(plovit::test::SourceDir() + "/data/Transformations", web + "/Transformations");
    QFile::copy(f.prog + "Plovit.cfg", web + "/Plovit.cfg");
    ASSERT_TRUE(plovit::SaveListToFile({"ENT_POLY", "2F", "1 394738.140 586522.553", "2 395047.445 586522.553",
                                        "3 395047.445 586739.502", "4 394738.140 586739.502", "END"},
                                       web + "/Plovit.$$$", plovit::etUTF8));
    const QString script =
        QStringLiteral("\"%1/img_probe\" \"%2\" \"%3\" \"%4\"; \"%1/kml_probe\" \"%2\" \"%3\" \"%5\" \"%6\"; "
                       "\"%1/web_probe\" \"%2\" \"%3\" \"%7\" http://127.0.0.1:9/{z}/{x}/{y}.png")
            .arg(tests, lng, prefix, work.path(), QDir::cleanPath(f.prog), f.kml, web);
    const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
        script, QLatin1String(screen) + QStringLiteral("x24"), {QStringLiteral("QT_SCALE_FACTOR=1.5"),
         "PLOVIT_CONTROLS=" + plovit::test::SourceDir() + "/imagery/gui/tests/data/imagery_window_controls.txt"},
        240000);
    ASSERT_TRUE(r.finished) << r.err.toStdString() << where.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString() << where.toStdString();
    QStringList windows;
    for (const QString& l : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts)) {
      if (l.startsWith("WINDOW ")) windows << l.section(u' ', 1, 1);
      if (l.startsWith("LAYOUT ") || l.startsWith("MISSING ") || l.startsWith("NOFRAME") || l.startsWith("NOTFRAMED"))
        ADD_FAILURE() << (l + where).toStdString();
    }
    EXPECT_EQ(windows, (QStringList{"tran", "sel", "rsz", "ch", "trim", "join", "kml", "webimg"}))
        << r.out.toStdString() << where.toStdString();
  }
}

}  // namespace
