// The four editors of a work on a laptop's screen (1366x768) under a window
// manager, as a user who changes the desktop's scale meets them: each opened
// in a fresh program folder at scale 1.5, closed, opened again at scale 1,
// closed, opened again at scale 1.5. Every time its frame lies wholly on the
// screen, and a window opened again at the other scale is as large on the
// screen as it was when it was closed (the place it keeps is the screen's).
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// One measured opening: the client in screen pixels and the frame's extents.
struct TOpening {
  int step = 0;
  QRect client;
  int left = 0, right = 0, top = 0, bottom = 0;
  QRect Frame() const { return client.adjusted(-left, -top, right, bottom); }
};

class EditorsAtBothScales : public ::testing::TestWithParam<const char*> {};

TEST_P(EditorsAtBothScales, OnTheScreenAndAsLargeWhenOpenedAtTheOtherScale) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString code = QString::fromLatin1(GetParam());
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  {
    QFile ini(prog + "/Plovit.ini");
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[Product info]\r\nLanguageFile=Plovit-romana.lng\r\n");
  }
  const QString out = dir.filePath("openings.txt");
  // Each opening: the window of the run once it holds still, measured, then
  // closed as a user closes it (so that it keeps its place).
  const QString script =
      QStringLiteral(
          "P='%1'; O='%2'; : > \"$O\"; "
          "geo() { xwininfo -id \"$1\" 2>/dev/null | sed -n 's/^ *Absolute upper-left X: *//p;"
          "s/^ *Absolute upper-left Y: *//p;s/^ *Width: *//p;s/^ *Height: *//p' | tr '\\n' ' '; }; "
          "same() { a=$(geo \"$w\"); [ -n \"$a\" ] && pl_stillnow \"$w\" && [ \"$a\" = \"$(geo \"$w\")\" ]; }; "
          "open() { QT_SCALE_FACTOR=$2 \"$P/Plovit\" '%3' > \"$P/../run-$1.out\" 2>&1 & p=$!; "
          "pl_pidwin $p 60 || return 1; pl_until 30 \"window $w to hold its place\" same || return 1; "
          "e=$(xprop -id \"$w\" _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ','); "
          "echo \"OPEN $1 $(geo \"$w\")${e:-0 0 0 0}\" >> \"$O\"; "
          "shut \"$w\" $p || { kill -9 $p; return 1; }; }; "
          // An editor without a file closes without a question: on a busy
          // machine the close is asked again when the window did not take
          // its focus or the key in time.
          "shut() { for _t in 1 2 3; do pl_close \"$1\" \"$2\" 30 && return 0; done; return 1; }; "
          "open 1 1.5 && open 2 1 && open 3 1.5; exit 0")
          .arg(prog, out, code);
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
      script, QStringLiteral("1366x768x24"),
      {"HOME=" + dir.filePath("home"), "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")},
      300000);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  static const QRegularExpression line(
      QStringLiteral("^OPEN (\\d) (-?\\d+) (-?\\d+) (\\d+) (\\d+) (\\d+) (\\d+) (\\d+) (\\d+)$"));
  QMap<int, TOpening> seen;
  for (const QString& l : Read(out).split(u'\n', Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch m = line.match(l.trimmed());
    if (!m.hasMatch()) continue;
    TOpening o;
    o.step = m.captured(1).toInt();
    o.client = QRect(m.captured(2).toInt(), m.captured(3).toInt(), m.captured(4).toInt(), m.captured(5).toInt());
    o.left = m.captured(6).toInt(), o.right = m.captured(7).toInt(), o.top = m.captured(8).toInt(),
    o.bottom = m.captured(9).toInt();
    seen[o.step] = o;
  }
  ASSERT_EQ(seen.size(), 3) << Read(out).toStdString() << r.err.toStdString()
                            << Read(dir.filePath("run-" + QString::number(seen.size() + 1) + ".out")).toStdString();
  const QRect screen(0, 0, 1366, 768);
  for (const TOpening& o : seen) {
    const QRect f = o.Frame();
    EXPECT_TRUE(screen.contains(f)) << code.toStdString() << " opening " << o.step << ": frame " << f.x() << ","
                                    << f.y() << " " << f.width() << "x" << f.height();
  }
  // Opened again at the other scale: as large on the screen (a pixel of
  // rounding either way), in the same place.
  for (int step : {2, 3}) {
    const QRect before = seen[step - 1].client, now = seen[step].client;
    EXPECT_LE(std::abs(now.width() - before.width()), 2)
        << code.toStdString() << " opening " << step << ": " << now.width() << " wide after " << before.width();
    // Never lower; a few pixels higher where the window grows to keep the
    // whole rows of its table and its command box at this scale.
    EXPECT_GE(now.height() - before.height(), -2)
        << code.toStdString() << " opening " << step << ": " << now.height() << " high after " << before.height();
    EXPECT_LE(now.height() - before.height(), 8)
        << code.toStdString() << " opening " << step << ": " << now.height() << " high after " << before.height();
    EXPECT_LE((now.topLeft() - before.topLeft()).manhattanLength(), 4)
        << code.toStdString() << " opening " << step << " moved from " << before.x() << "," << before.y() << " to "
        << now.x() << "," << now.y();
  }
}

INSTANTIATE_TEST_SUITE_P(Editors, EditorsAtBothScales, ::testing::Values("/CP", "/CM", "/SC", "/UA"),
                         [](const ::testing::TestParamInfo<const char*>& info) {
                           return std::string(info.param + 1);
                         });

}  // namespace
