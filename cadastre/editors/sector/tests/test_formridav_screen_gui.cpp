// The sector editor on the screens a surveyor has: under a real X server
// with a window manager at 1366x768 and 1920x1080, at scales 1 and 1.5, first
// with nothing stored, then with the place it had on a larger screen stored
// (ridav_screen_probe). The window's frame lies wholly on the screen's
// available area (LayoutCheck.h), and no header text runs under its sort
// button.
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

TEST(RidAVScreen, TheFirstAndAStoredPlaceLieOnTheScreen) {
  for (const char* tool : {"Xvfb", "openbox", "xprop"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/ridav_screen_probe");
  struct Case {
    const char *screen, *scale, *stored;
  };
  for (const Case& c : {Case{"1366x768", "1", ""}, Case{"1366x768", "1.5", ""}, Case{"1920x1080", "1.5", ""},
                        Case{"1366x768", "1", "400,300,2300,1500"}, Case{"1366x768", "1.5", "400,300,2300,1500"}}) {
    const QString where = QStringLiteral(" (%1 at scale %2, stored '%3')")
                              .arg(QLatin1String(c.screen), QLatin1String(c.scale), QLatin1String(c.stored));
    QTemporaryDir dir;
    // The pictures of the header stay in the build's tests folder to be looked at.
    const QString shots = QDir::cleanPath(plovit::test::BinDir() + "/../tests/ridav-screen-shots/" +
                                          QLatin1String(c.screen) + "-" + QLatin1String(c.scale) +
                                          (*c.stored ? "-stored" : ""));
    QDir().mkpath(shots);
    const QString script = QStringLiteral("\"%1\" \"%2\" %3 \"%4\"")
                               .arg(probe, dir.path(), *c.stored ? QLatin1String(c.stored) : QLatin1String("-"), shots);
    const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
        script, QLatin1String(c.screen) + QStringLiteral("x24"),
        {"PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus"),
         QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(c.scale)},
        120000);
    ASSERT_TRUE(r.finished) << r.err.toStdString() << where.toStdString();
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString() << where.toStdString();
    const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
    EXPECT_TRUE(lines.contains("END")) << r.out.toStdString() << r.err.toStdString() << where.toStdString();
    EXPECT_FALSE(lines.filter(QRegularExpression("^WINDOW ")).isEmpty()) << r.out.toStdString() << where.toStdString();
    for (const QString& l : lines)
      if (l.startsWith("OFFSCREEN ")) ADD_FAILURE() << (l + where).toStdString() << r.out.toStdString();
    // Every header of a sortable column is measured, and none runs under its
    // sort button; at these sizes every header is whole.
    EXPECT_EQ(lines.filter(QRegularExpression("^HEADER ")).size(), 17) << r.out.toStdString() << where.toStdString();
    for (const QString& l : lines)
      if (l.startsWith("UNDERBUTTON ") || l.startsWith("NOBUTTON ") || (l.startsWith("HEADER ") && l.contains(" cut ")))
        ADD_FAILURE() << (l + where).toStdString();
  }
}

}  // namespace
