// Keys typed by a user into the CP message window's real window: Xvfb with a
// window manager (openbox), the keys sent by xdotool through the X server. A
// click on the first line, Ctrl+F with a part of a message and Enter goes to
// that message; Ctrl+S with a file name and Enter saves the list, read back
// by python3 as UTF-16 with a tab per level.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

QString ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

}  // namespace

TEST(CheckTabTyped, FindGoToAndSaveByKeys) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/checktab_probe");
  const QString out = dir.filePath("went.txt"), saved = dir.filePath("saved list.txt");
  const QString script = QStringLiteral("\"%1\" --type \"%2\" \"%3\"").arg(probe, out, saved);
  const QString full = QStringLiteral("pl_openbox || exit 1; ") + script +
                       QStringLiteral("; rc=$?; kill $wm 2>/dev/null; exit $rc");
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", full, {}, 120000,
                                   {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  ASSERT_TRUE(r.out.contains("SAVED") && !r.out.contains("NOT SAVED")) << r.out.toStdString() << r.err.toStdString();
  const QStringList went = ReadAll(out).split('\n', Qt::SkipEmptyParts);
  // The found line is the point inside the other parcel (1721), and the window went to it.
  ASSERT_FALSE(went.isEmpty());
  const QString current = went.last();
  EXPECT_TRUE(current.startsWith("CURRENT ") && current.contains(QString::fromUtf8("interiorul"))) << current.toStdString();
  EXPECT_TRUE(went.contains("GOTO 1721")) << went.join('\n').toStdString();
  // The saved list, read by python3: UTF-16 with its mark, the found line one tab in.
  const auto py = plovit::test::Run(
      "python3",
      {"-c", "import sys; t=open(sys.argv[1],encoding='utf-16',newline='').read(); "
             "assert t.endswith('\\r\\n'); "
             "print(repr([l for l in t.split('\\r\\n') if 'interiorul' in l]))",
       saved},
      {}, 30000);
  ASSERT_TRUE(py.finished);
  EXPECT_TRUE(QString::fromUtf8(py.out).contains(QStringLiteral("'\\t") + current.mid(8) + QStringLiteral("'")))
      << py.out.toStdString() << py.err.toStdString();
}

// A floating window taken by the window manager's title bar (xdotool presses
// the button on the bar, drags and releases it): dropped beside the owner's
// panel it stays floating where it was dropped, dropped over the panel it
// docks there.
TEST(CheckTabTyped, DroppedByTheTitleBarOntoTheOwnersPanelItDocks) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(plovit::test::BinDir() + "/../tests/checktab_probe");
  const QString full = QStringLiteral("pl_openbox || exit 1; \"%1\" --drop; rc=$?; "
                                      "kill $wm 2>/dev/null; exit $rc")
                           .arg(probe);
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", full, {}, 120000,
                                   {"QT_QPA_PLATFORM=xcb"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  ASSERT_EQ(r.exitCode, 0) << r.out.toStdString() << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts);
  QStringList away, over;
  for (const QString& l : lines) {
    if (l.startsWith("AWAY ")) away = l.split(' ');
    if (l.startsWith("OVER ")) over = l.split(' ');
  }
  ASSERT_EQ(away.size(), 4) << r.out.toStdString();
  EXPECT_EQ(away[1], "0") << "dropped beside the panel: floating";
  // The owner stands at (40, 40); the drop point was (490, 190).
  EXPECT_NEAR(away[2].toInt(), 490, 40);
  EXPECT_LT(away[3].toInt(), 40 + 400 + 40) << "moved above the panel";
  ASSERT_EQ(over.size(), 2) << r.out.toStdString();
  EXPECT_EQ(over[1], "1") << "dropped over the panel: docked into it";
}
