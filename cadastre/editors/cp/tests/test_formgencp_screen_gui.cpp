// The CP editor and its dialogs on the screens a surveyor has: under a real
// X server with a window manager at 1366x768 and 1920x1080, at scale 1 and
// 1.5, the Romanian interface, the shipped sample work open
// (gencp_screen_probe), the check pane docked under the property frame as a
// new user has it, the window opened again after its layout was stored and
// after a layout stored on a larger screen.
// The runs on one screen go at scale 1.5, 1, then 1.5 again with the same
// settings, so that the window opens again after it was closed at the other
// scale. Every window's frame lies on the screen, each button of the
// window's button bar lies on the screen and is seen without scrolling at
// both scales, the window's client does not scroll sideways (its work data
// bar and its property frame's box with the frame's scroll bar seen whole),
// and no
// visible control lies outside its window, is squeezed below what its
// layout needs, has its text cut or lies under a label (LayoutCheck.h).
#include <QDir>
#include <QFile>
#include <QSize>
#include <QTemporaryDir>

#include <cstdlib>

#include "LayoutCheck.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

// Where the pictures go: PLOVIT_SCREEN_SHOTS names a folder that keeps them
// (one per screen and scale), else the run's own folder.
QString ShotsPrefix(const QString& inRun, const char* screen, const char* scale) {
  const QString keep = qEnvironmentVariable("PLOVIT_SCREEN_SHOTS");
  if (keep.isEmpty()) return inRun;
  return QDir(keep).filePath(QStringLiteral("%1-%2-shot").arg(QLatin1String(screen), QLatin1String(scale)));
}

QSize SizeOf(const QString& wxh) {
  const QStringList p = wxh.split(u'x');
  return p.size() == 2 ? QSize(p[0].toInt(), p[1].toInt()) : QSize();
}

TEST(GenCPScreen, TheWindowAndItsDialogsFitEveryScreen) {
  for (const char* tool : {"Xvfb", "openbox", "xprop"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/gencp_screen_probe");
  const QStringList windows{"FormGenCP",      "FormIntPers",    "FormIntPers-again", "FormIntDeed",  "FormIntAdr",
                            "FormIntCooParc", "FormIntCooInv",  "FormInfoSupl", "FormInfoSupl-again", "FormGenCP-again", "FormGenCP-large"};
  for (const char* screen : {"1366x768", "1920x1080"}) {
    // One user's settings through the runs: the window opened again after it
    // was closed at the other scale.
    QTemporaryDir settings;
    for (const char* scale : {"1.5", "1", "1.5"}) {
      QTemporaryDir dir;
      const QString work = dir.filePath("Lucrare.cpxml");
      ASSERT_TRUE(QFile::copy(plovit::test::SourceDir() + "/data/Samples/Lucrare CP exemplu.cpxml", work));
      const QString where = QStringLiteral(" (%1 at scale %2)").arg(QLatin1String(screen), QLatin1String(scale));
      const QString script = QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\" \"%5\" \"%6\"")
                                 .arg(probe, plovit::test::BinDir() + "/Plovit-romana.lng", dir.filePath("VUD.ini"), work,
                                      ShotsPrefix(dir.filePath("shot"), screen, scale), settings.path());
      const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
          script, QLatin1String(screen) + QStringLiteral("x24"),
          {"PLOVIT_RUNTIME_DIR=" + dir.path(), QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(scale)}, 240000);
      ASSERT_TRUE(r.finished) << r.err.toStdString() << where.toStdString();
      EXPECT_EQ(r.exitCode, 0) << r.err.toStdString() << where.toStdString();
      const QStringList lines = QString::fromUtf8(r.out).split(u'\n', Qt::SkipEmptyParts);
      EXPECT_TRUE(lines.contains("END")) << r.out.toStdString() << r.err.toStdString() << where.toStdString();
      QHash<QString, QString> frames;
      for (const QString& l : lines) {
        if (l.startsWith("WINDOW ")) {
          frames.insert(l.section(u' ', 1, 1), l.section(u' ', 3, 3));
          continue;
        }
        if (l == QLatin1String("END")) continue;
        ADD_FAILURE() << (l + where).toStdString();
      }
      for (const QString& w : windows) EXPECT_TRUE(frames.contains(w)) << (w + where).toStdString();
      // Opened again as large as it was closed (a window that stored its
      // client for its frame came back smaller by its frame at every opening).
      // At a scale of 1.5 the frame's device pixels round to a logical pixel
      // either way: one pixel is that rounding, not a frame.
      const int slack = QLatin1String(scale) == QLatin1String("1") ? 0 : 1;
      for (const char* w : {"FormInfoSupl", "FormIntPers"}) {
        const QSize a = SizeOf(frames.value(QLatin1String(w))),
                    b = SizeOf(frames.value(QLatin1String(w) + QStringLiteral("-again")));
        EXPECT_TRUE(a.isValid() && std::abs(a.width() - b.width()) <= slack && std::abs(a.height() - b.height()) <= slack)
            << w << " " << a.width() << "x" << a.height() << " then " << b.width() << "x" << b.height() << where.toStdString();
      }
    }
  }
}

}  // namespace
