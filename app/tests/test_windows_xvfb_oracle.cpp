// Windows under a real X server with a window manager (Xvfb and openbox), as
// the X server and the window manager report them: a saved editor opens again
// exactly where and as large as it was, and the find window of the renaming
// tool opens in front of the tool, owned by it, its frame above the table;
// a click waits for its window to stand under the pointer.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

QStringList Lines(const QString& out, const QString& key) {
  QStringList found;
  QRegularExpression re(QStringLiteral("^") + key + QStringLiteral(" (.*)$"), QRegularExpression::MultilineOption);
  auto it = re.globalMatch(out);
  while (it.hasNext()) found << it.next().captured(1).trimmed();
  return found;
}

QList<qulonglong> Numbers(const QString& line) {
  QList<qulonglong> v;
  for (const QString& s : line.split(u' ', Qt::SkipEmptyParts)) v << s.toULongLong();
  return v;
}

QString Probe() { return plovit::test::GuiProbe(); }

using plovit::test::RunUnderWindowManager;

}  // namespace

TEST(WindowsUnderWindowManager, SavedEditorOpensAgainWhereItWas) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  PLOVIT_REQUIRE_TOOL("openbox");
  QTemporaryDir dir;
  const QString cod = dir.filePath("codes.cod"), ini = dir.filePath("Plovit.ini");
  QFile f(cod);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("Group>G\r\nA=Alpha\r\n");
  f.close();
  const QString once = QStringLiteral("\"%1\" cod \"%2\" \"%3\"").arg(Probe(), cod, ini);
  auto r = RunUnderWindowManager(once + "; " + once + "; " + once + "; " + once);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  ASSERT_FALSE(out.contains("NOFRAME")) << "no window manager framed the editor: " << out.toStdString();
  const QStringList frames = Lines(out, "FRAME");
  ASSERT_EQ(frames.size(), 4) << out.toStdString() << r.err.toStdString();
  // The first opening has no saved placement; every later one comes back
  // where the previous one was closed, frame for frame.
  EXPECT_EQ(frames[2], frames[1]) << out.toStdString();
  EXPECT_EQ(frames[3], frames[1]) << out.toStdString();
}

TEST(WindowsUnderWindowManager, RenamingToolFindWindowOpensInFrontAboveTheTable) {
  PLOVIT_REQUIRE_TOOL("Xvfb");
  PLOVIT_REQUIRE_TOOL("openbox");
  PLOVIT_REQUIRE_TOOL("xprop");
  QTemporaryDir dir;
  for (const char* n : {"a.txt", "b.txt"}) {
    QFile f(dir.filePath(n));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  }
  auto r = RunUnderWindowManager(
      QStringLiteral("\"%1\" find \"%2\" \"%3\"").arg(Probe(), dir.filePath("a.txt"), dir.filePath("b.txt")));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  ASSERT_FALSE(out.contains("NOFRAME")) << out.toStdString();
  const qulonglong form = Numbers(Lines(out, "FORM").value(0)).value(0);
  const qulonglong find = Numbers(Lines(out, "FIND").value(0)).value(0);
  ASSERT_NE(form, 0u) << out.toStdString() << r.err.toStdString();
  ASSERT_NE(find, 0u) << out.toStdString();
  // The window manager knows the tool as the find window's owner and stacks
  // the find window above it.
  EXPECT_EQ(Numbers(Lines(out, "TRANSIENT").value(0)), QList<qulonglong>({form})) << out.toStdString();
  const QList<qulonglong> stack = Numbers(Lines(out, "STACK").value(0));
  ASSERT_TRUE(stack.contains(form) && stack.contains(find)) << out.toStdString();
  EXPECT_GT(stack.indexOf(find), stack.indexOf(form)) << out.toStdString();
  // Its frame ends 8 pixels above the table.
  const QList<qulonglong> grid = Numbers(Lines(out, "GRID").value(0));
  const QList<qulonglong> frame = Numbers(Lines(out, "FINDFRAME").value(0));
  ASSERT_EQ(grid.size(), 4);
  ASSERT_EQ(frame.size(), 4);
  EXPECT_EQ(qlonglong(frame[1] + frame[3]), qlonglong(grid[1]) - 8) << out.toStdString();
}

// The probes' click waits until the X server has its window under the
// pointer: a window over the button that goes a moment after the pointer
// came onto it (as a window just shut stands until the window manager takes
// its frame down) does not take the click, the button does.
TEST(WindowsUnderWindowManager, AClickWaitsForAWindowStillStandingOverItsTarget) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo"}) PLOVIT_REQUIRE_TOOL(tool);
  auto r = RunUnderWindowManager(QStringLiteral("\"%1\" shut").arg(Probe()));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  ASSERT_FALSE(out.contains("NOFRAME")) << out.toStdString() << r.err.toStdString();
  EXPECT_EQ(Lines(out, "CLICKED"), QStringList{"button"}) << out.toStdString() << r.err.toStdString();
}
