// The model viewer and its dialogs on the screens a surveyor has: under a
// real X server with a window manager at 1366x768 and 1920x1080, at scale
// 1.5, in Romanian (viewer_screen_probe). Every window's frame lies on the
// screen, title bar included, and no visible control lies outside its
// window, is squeezed below its layout, has its text cut or lies under a
// label (LayoutCheck.h). The pictures stay in tests/viewer-screen-shots/.
#include <QDir>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "TestDataDir.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace {

TEST(ViewerScreen, TheViewerAndItsDialogsFitEveryScreen) {
  for (const char* tool : {"Xvfb", "openbox"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString bin = plovit::test::BinDir();
  const QString probe = QDir::cleanPath(bin + "/../tests/viewer_screen_probe");
  const plovit::test::TRunPictures runPictures(QStringLiteral("viewer-screen-shots"));  // this run's own
  const QString shots = runPictures.path();
  const QString model = plovit::test::SourceDir() + "/viewer3d/model/tests/data/two_objects.3ds";
  for (const char* screen : {"1366x768", "1920x1080"}) {
    const QString where = QStringLiteral(" (%1 at scale 1.5)").arg(QLatin1String(screen));
    QTemporaryDir dir;
    const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
        QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\" \"%5\"")
            .arg(probe, bin + "/Plovit-romana.lng", model, dir.path(), shots + u'/' + QLatin1String(screen)),
        QLatin1String(screen) + QStringLiteral("x24"),
        {"PLOVIT_RUNTIME_DIR=" + dir.path(), QStringLiteral("QT_SCALE_FACTOR=1.5"), "LIBGL_ALWAYS_SOFTWARE=1"}, 120000);
    ASSERT_TRUE(r.finished) << r.err.toStdString() << where.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString() << where.toStdString();
    QStringList windows, tips;
    for (const QString& l : QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts)) {
      if (l.startsWith("WINDOW ")) {
        windows << l.section(u' ', 1, 1);
        continue;
      }
      if (l.startsWith("TIP ")) {
        tips << l.mid(4);
        continue;
      }
      if (l != QLatin1String("END")) ADD_FAILURE() << (l + where).toStdString();
    }
    // The buttons' hints in the interface's language.
    EXPECT_EQ(tips, (QStringList{QString::fromUtf8("BtnSize Alege dimensiunea vederii"),
                                 QString::fromUtf8("BtnBackground Alege culoarea fundalului")}))
        << where.toStdString();
    EXPECT_EQ(windows, (QStringList{"FormViewModel", "FormSizeSetup", "FormModelProp"}))
        << r.out.toStdString() << where.toStdString();
  }
}

}  // namespace
