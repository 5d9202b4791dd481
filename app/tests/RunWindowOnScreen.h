// The screen test of a run that works through its input and closes its
// window by itself (the points join, the TIFF compression, the signing of a
// named list): the real program in a fresh program folder, the Romanian
// interface, under a real X server with a window manager and the simulated
// CAD on the bus, at 1366x768 and at 1920x1080 with scale 1.5. While the run
// lasts, every window of its process that the window manager framed is read
// from the server again and again; each frame read (the decoration
// included) must lie wholly on the screen. A run whose window asks something
// (a password) is answered with Escape once the question's frame was read,
// and so is each message that follows it.
// A screenshot per screen size is kept in PLOVIT_SCREENSHOTS when it is set.
#pragma once

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRect>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>

#include <functional>

#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace plovit::test {

struct TRunOnScreen {
  QString name;   // the run's name in the files it leaves
  QString words;  // the program's words after its path ($h the CAD's window, $P the program folder, $D the test's folder)
  bool answers = false;  // a second window asks; Escape answers it and each one after it
  // Run before each screen size, in the fresh program folder (its inputs).
  std::function<void(const QString& prog, const QString& dir)> prepare;
};

inline QString ReadText(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// Prints "WIN id x y width height left right top bottom title" for each
// framed window each time the windows are read, into $D/windows-$T.txt, and
// "RC=n" at the end.
inline QString RunOnScreenScript(const QString& prog, const QString& dir, const QString& shots, const QString& tag,
                                 const TRunOnScreen& run) {
  return QStringLiteral(
             "P='%1'; D='%2'; S='%3'; T='%4'; "
             "\"$P/cadsim\" --log \"$D/cad-$T.log\" --activex --timeout 300 > \"$D/cad-$T.out\" 2>&1 & cad=$!; "
             "pl_until 30 'the line HANDLE in cad.out' grep -q HANDLE \"$D/cad-$T.out\" || exit 1; "
             "h=$(sed -n 's/^HANDLE //p' \"$D/cad-$T.out\"); "
             "\"$P/Plovit\" %5 > \"$D/run-$T.out\" 2>&1 & p=$!; "
             "shot=; asked=; k=0; end=$(( $(date +%s) + 120 )); "
             "until pl_dead $p || [ $(date +%s) -ge $end ]; do n=0; "
             "for x in $(timeout 5 xdotool search --onlyvisible --pid $p 2>/dev/null); do "
             "e=$(timeout 5 xprop -id $x _NET_FRAME_EXTENTS 2>/dev/null | sed -n 's/.*= *//p' | tr -d ','); "
             "[ -n \"$e\" ] || continue; "
             "g=$(timeout 5 xwininfo -id $x 2>/dev/null | sed -n 's/^ *Absolute upper-left X: *//p;"
             "s/^ *Absolute upper-left Y: *//p;s/^ *Width: *//p;s/^ *Height: *//p' | tr '\\n' ' '); "
             "[ -n \"$g\" ] || continue; n=$((n+1)); last=$x; "
             "echo \"WIN $x $g$e $(timeout 5 xdotool getwindowname $x 2>/dev/null)\" >> \"$D/windows-$T.txt\"; done; "
             "if [ $n -gt 0 ] && [ -z \"$shot\" ]; then timeout 20 import -window root \"$S/%6-$T.png\" 2>/dev/null; shot=1; fi; "
             "if [ %7 = 1 ] && [ $n -ge 2 ] && [ \"$last\" != \"$asked\" ]; then pl_still $last 30; "
             "k=$((k+1)); timeout 20 import -window root \"$S/%6-$T-asked$k.png\" 2>/dev/null; pl_focus $last; "
             "timeout 10 xdotool key Escape; asked=$last; fi; "
             "done; pl_dead $p || { echo STILL_OPEN >> \"$D/windows-$T.txt\"; kill $p; }; "
             "wait $p; echo \"RC=$?\" >> \"$D/windows-$T.txt\"; "
             "kill $cad 2>/dev/null; wait $cad 2>/dev/null; exit 0")
      .arg(prog, dir, shots, tag, run.words, run.name, run.answers ? QStringLiteral("1") : QStringLiteral("0"));
}

inline void CheckRunOnScreen(const TRunOnScreen& run) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  ASSERT_TRUE(dir.isValid());
  QString shots = qEnvironmentVariable("PLOVIT_SCREENSHOTS");
  if (shots.isEmpty()) shots = dir.filePath("shots");
  QDir().mkpath(shots);
  const struct {
    const char* screen;
    int width, height;
    const char* scale;
  } cases[] = {{"1366x768x24", 1366, 768, "1"}, {"1920x1080x24", 1920, 1080, "1.5"}};
  for (const auto& sc : cases) {
    const QString tag = QStringLiteral("%1x%2-%3").arg(sc.width).arg(sc.height).arg(QLatin1String(sc.scale));
    SCOPED_TRACE(tag.toStdString());
    // A fresh program folder and home for each size: nothing stored by the
    // run before.
    const QString prog = dir.filePath("prog-" + tag), home = dir.filePath("home-" + tag);
    QString failed;
    ASSERT_TRUE(CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
    {
      QFile f(prog + "/Plovit.ini");
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("[Product info]\r\nLanguageFile=Plovit-romana.lng\r\n");
    }
    if (run.prepare) run.prepare(prog, dir.path());
    const ProcResult r = RunUnderWindowManager(
        RunOnScreenScript(prog, dir.path(), shots, tag, run), QString::fromLatin1(sc.screen),
        {"HOME=" + home, "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus-" + tag),
         QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(sc.scale)},
        240000);
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    const QString text = ReadText(dir.filePath("windows-" + tag + ".txt"));
    const QString runOut = ReadText(dir.filePath("run-" + tag + ".out"));
    const QRect screen(0, 0, sc.width, sc.height);
    static const QRegularExpression win(
        QStringLiteral("^WIN (\\d+) (-?\\d+) (-?\\d+) (\\d+) (\\d+) (\\d+) (\\d+) (\\d+) (\\d+) ?(.*)$"));
    QSet<QString> windows;
    int reads = 0, off = 0;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
      const QRegularExpressionMatch m = win.match(line);
      if (!m.hasMatch()) continue;
      ++reads;
      windows << m.captured(1);
      const int x = m.captured(2).toInt(), y = m.captured(3).toInt(), w = m.captured(4).toInt(),
                h = m.captured(5).toInt(), left = m.captured(6).toInt(), right = m.captured(7).toInt(),
                top = m.captured(8).toInt(), bottom = m.captured(9).toInt();
      const QRect frame(x - left, y - top, w + left + right, h + top + bottom);
      // The first frame off the screen is enough to tell.
      if (!screen.contains(frame) && off++ == 0)
        ADD_FAILURE() << run.name.toStdString() << " \"" << m.captured(10).toStdString() << "\": frame " << frame.x()
                      << "," << frame.y() << " " << frame.width() << "x" << frame.height() << " on " << sc.width
                      << "x" << sc.height;
    }
    EXPECT_GT(reads, 0) << run.name.toStdString() << " showed no framed window\n"
                        << runOut.toStdString() << r.err.toStdString();
    if (run.answers) { EXPECT_GE(windows.size(), 2) << "no question was asked\n" << text.toStdString(); }
    EXPECT_TRUE(text.contains(QStringLiteral("RC="))) << r.err.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("STILL_OPEN"))) << runOut.toStdString();
    std::printf("%s: %d reads of %d windows, %d off the screen; %s\n", qPrintable(tag), reads, int(windows.size()),
                off, qPrintable(text.section(u'\n', -2).trimmed()));
  }
}

}  // namespace plovit::test
