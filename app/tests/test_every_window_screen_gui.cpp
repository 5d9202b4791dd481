// Every window the program opens by a command code, as a new user meets it:
// the real program in a fresh program folder (a copy of the built one, the
// Romanian interface, nothing stored yet), under a real X server with a
// window manager and the simulated CAD on the bus, at 1366x768 and at
// 1920x1080 with scale 1.5. For each code the windows of its run are found by
// its process once they hold still, their frames (the window manager's
// decoration included) are read from the server and must lie wholly on the
// screen. Each code starts as on a first use: what the runs before it wrote
// into the program folder and the home is taken away first. A screenshot of the screen is taken per code and screen size;
// PLOVIT_SCREENSHOTS=folder keeps them.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMap>
#include <QRect>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <iterator>
#include <string>
#include <vector>

#include "CommandTable.h"
#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

// A code as a file-name part ("/SC" → "_SC").
QString CodeTag(const QString& code) { return QString(code).replace(u'/', u'_'); }

struct TScreenCase {
  const char* screen;  // Xvfb's screen
  int width, height;
  const char* scale;
};

// The codes whose windows open only on images or records the CAD hands over
// in the exchange file: the image windows' own screen test opens them with
// their inputs at both sizes (and the points join is left to its own tests).
bool OpensOnTheCadsRecords(const QString& code) {
  return QStringList{"IMG", "IMH", "IMI", "IMD", "JNI", "TRI", "RSI", "JNP"}.contains(code);
}
// The runs that work through their input at once and close their window by
// themselves (the TIFF compression, the signing of a named list).
bool RunsToItsEnd(const QString& code) { return QStringList{"TIF", "/SG"}.contains(code); }
bool Measured(const plovit::frame::CommandInfo& c) {
  const QString code = QString::fromLatin1(c.code);
  return *c.windowClass && !OpensOnTheCadsRecords(code) && !RunsToItsEnd(code);
}

// The parameters after the CAD's window a code needs to show its window:
// the files it opens ($P the program folder, $D the test's folder).
QString InputsOf(const QString& code) {
  static const QMap<QString, QString> inputs{
      {"COD", "\"$P/Plovit.cod\""}, {"LAY", "\"$P/Plovit.lay\""}, {"/C", "\"$P/Plovit.cod\""},
      {"/L", "\"$P/Plovit.lay\""}};
  return inputs.value(code);
}

// One run of the program for every code with a window of its own (the
// formless actions left out). Each run gets the CAD's window when its code
// is linked to the CAD, then its inputs. Prints, per window of the run:
//   WIN code id x y width height left right top bottom title
// (the client's place and size, then the frame's extents), or "NOWIN code"
// when the run showed none.
QString EveryCodeScript(const QString& prog, const QString& out, const QString& shots, const QString& tag,
                        const QStringList& codes) {
  QString s = QStringLiteral(
                  "P='%1'; D='%2'; S='%3'; T='%4'; "
                  "\"$P/cadsim\" --log \"$D/cad-$T.log\" --activex --timeout 900 "
                  "> \"$D/cad-$T.out\" 2>&1 & cad=$!; "
                  "pl_until 30 'the line HANDLE in cad.out' grep -q HANDLE \"$D/cad-$T.out\" || exit 1; "
                  "h=$(sed -n 's/^HANDLE //p' \"$D/cad-$T.out\"); "
                  // Each code starts as on a first use: what the runs before it
                  // wrote into the program folder and the home is taken away.
                  "fresh() { find \"$P\" -type f -newer \"$D/fresh.mark\" -delete; cp \"$D/Plovit.ini\" \"$P/Plovit.ini\"; "
                  "rm -rf \"$HOME/.config\" \"$HOME/.local\" \"$HOME/.cache\"; }; "
                  "pl_winordead() { pl_pidfound \"$1\" || pl_dead \"$1\"; }; "
                  // The run's windows hold still: its first shown window, found
                  // again at each look (a window that went, as a start's passing
                  // one does, is no longer taken; a capture of it waited out its
                  // time-out and matched the next failed one), taken twice alike.
                  "pl_viewable() { xwininfo -id \"$1\" 2>/dev/null | grep -q IsViewable; }; "
                  "pl_pidstill() { pl_pidfound \"$1\" && pl_viewable \"$w\" && _plq=$(pl_shot \"$w\") && "
                  "[ \"$_plq\" != '4294967295 0' ] && sleep 0.15 && pl_viewable \"$w\" && [ \"$_plq\" = \"$(pl_shot \"$w\")\" ]; }; "
                  "one() { c=$1; n=$2; shift 2; fresh; \"$P/Plovit\" \"$c\" \"$@\" > \"$D/run-$n-$T.out\" 2>&1 & p=$!; "
                  "w=; pl_until 60 \"a window of process $p or its end\" pl_winordead $p; "
                  // A window that went as it was listed (a start's passing
                  // one, or one the program put another in place of) is waited for
                  // again, up to three times, while its process lives.
                  "if [ -n \"$w\" ]; then for a in 1 2 3; do "
                  "pl_until 30 \"the windows of process $p to hold still\" pl_pidstill $p; "
                  "xs=$(timeout 10 xdotool search --onlyvisible --pid $p 2>/dev/null); "
                  "[ -n \"$xs\" ] && break; pl_dead $p && break; done; "
                  "for x in $xs; do "
                  "g=$(xwininfo -id $x | sed -n 's/^ *Absolute upper-left X: *//p;s/^ *Absolute upper-left Y: *//p;"
                  "s/^ *Width: *//p;s/^ *Height: *//p' | tr '\\n' ' '); "
                  "e=$(xprop -id $x _NET_FRAME_EXTENTS | sed -n 's/.*= *//p' | tr -d ','); "
                  "echo \"WIN $c $x $g${e:-0 0 0 0} $(timeout 5 xdotool getwindowname $x)\"; done; "
                  "timeout 20 import -window root \"$S/$n-$T.png\" 2>/dev/null; "
                  "else echo \"NOWIN $c\"; fi; "
                  // A run that ended by itself before it was measured says so, with
                  // its exit status.
                  "if pl_dead $p; then wait $p; echo \"ENDED $c $?\"; fi; "
                  "kill $p 2>/dev/null; pl_ended $p 30 || kill -9 $p 2>/dev/null; wait $p 2>/dev/null; }; "
                  "{ ")
                  .arg(prog, QFileInfo(out).path(), shots, tag);
  int count = 0;
  const plovit::frame::CommandInfo* table = plovit::frame::CommandTable(&count);
  for (int i = 0; i < count; ++i) {
    const plovit::frame::CommandInfo& c = table[i];
    const QString code = QString::fromLatin1(c.code);
    if (!codes.contains(code)) continue;
    const QString inputs = InputsOf(code);
    s += QStringLiteral("one '%1' '%2'%3%4; ")
             .arg(code, CodeTag(code), c.link == plovit::frame::CadLink::None ? QString() : QStringLiteral(" \"$h\""),
                  inputs.isEmpty() ? QString() : QLatin1Char(' ') + inputs);
  }
  s += QStringLiteral("} > '%1'; kill $cad 2>/dev/null; wait $cad 2>/dev/null; exit 0").arg(out);
  return s;
}

const TScreenCase kScreens[] = {{"1366x768x24", 1366, 768, "1"}, {"1920x1080x24", 1920, 1080, "1.5"}};
// The codes are measured in groups, each group on an X server and in a program
// folder of its own, so that the groups run side by side.
constexpr int kGroups = 4;

struct TWindowsCase {
  int screen;  // index into kScreens
  int group;   // 0 .. kGroups-1
};

// The codes of one group: every kGroups-th measured code of the table.
QStringList CodesOfGroup(int group) {
  int count = 0;
  const plovit::frame::CommandInfo* table = plovit::frame::CommandTable(&count);
  QStringList codes;
  int n = 0;
  for (int i = 0; i < count; ++i)
    if (Measured(table[i]) && n++ % kGroups == group) codes << QString::fromLatin1(table[i].code);
  return codes;
}

class EveryWindowOnTheScreen : public ::testing::TestWithParam<TWindowsCase> {};

TEST_P(EveryWindowOnTheScreen, EachCodesWindowsLieWhollyOnTheScreen) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "xwininfo", "xprop", "import"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  // The Romanian interface; the files written after the mark are taken away
  // before each code's run (the settings file put back as it is here).
  for (const QString& name : {prog + "/Plovit.ini", dir.filePath("Plovit.ini"), dir.filePath("fresh.mark")}) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    if (!name.endsWith(".mark")) f.write("[Product info]\r\nLanguageFile=Plovit-romana.lng\r\n");
  }
  QString shots = qEnvironmentVariable("PLOVIT_SCREENSHOTS");
  if (shots.isEmpty()) shots = dir.filePath("shots");
  QDir().mkpath(shots);

  const QStringList codes = CodesOfGroup(GetParam().group);
  ASSERT_FALSE(codes.isEmpty());
  const TScreenCase& sc = kScreens[GetParam().screen];
  const QString tag = QStringLiteral("%1x%2-%3").arg(sc.width).arg(sc.height).arg(QLatin1String(sc.scale));
  SCOPED_TRACE(tag.toStdString());
  const QString out = dir.filePath("windows-" + tag + ".txt");
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
      EveryCodeScript(prog, out, shots, tag, codes), QString::fromLatin1(sc.screen),
      {"HOME=" + dir.filePath("home"), "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus"),
       QStringLiteral("QT_SCALE_FACTOR=") + QLatin1String(sc.scale)},
      900000);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString text = Read(out);
  QMap<QString, int> windows;
  const QRect screen(0, 0, sc.width, sc.height);
  static const QRegularExpression win(
      QStringLiteral("^WIN (\\S+) (\\d+) (-?\\d+) (-?\\d+) (\\d+) (\\d+) (\\d+) (\\d+) (\\d+) (\\d+) ?(.*)$"));
  for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts)) {
    const QRegularExpressionMatch m = win.match(line);
    if (!m.hasMatch()) continue;
    const QString code = m.captured(1);
    ++windows[code];
    const int x = m.captured(3).toInt(), y = m.captured(4).toInt(), w = m.captured(5).toInt(),
              h = m.captured(6).toInt(), left = m.captured(7).toInt(), right = m.captured(8).toInt(),
              top = m.captured(9).toInt(), bottom = m.captured(10).toInt();
    const QRect frame(x - left, y - top, w + left + right, h + top + bottom);
    EXPECT_TRUE(screen.contains(frame))
        << code.toStdString() << " \"" << m.captured(11).toStdString() << "\": frame " << frame.x() << ","
        << frame.y() << " " << frame.width() << "x" << frame.height() << " on " << sc.width << "x" << sc.height;
  }
  for (const QString& code : codes) {
    QString ended;
    for (const QString& line : text.split(u'\n', Qt::SkipEmptyParts))
      if (line.startsWith("ENDED " + code + ' ')) ended = line + u'\n';
    EXPECT_GT(windows.value(code), 0) << code.toStdString() << " showed no window\n"
                                      << ended.toStdString()
                                      << Read(dir.filePath("run-" + CodeTag(code) + "-" + tag + ".out")).toStdString()
                                      << r.err.toStdString();
  }
  std::printf("%s\n", qPrintable(text));
}

// Together the groups hold every measured code once.
TEST(EveryWindowOnTheScreenGroups, TogetherHoldEveryMeasuredCodeOnce) {
  QStringList all;
  for (int g = 0; g < kGroups; ++g) all += CodesOfGroup(g);
  int count = 0;
  const plovit::frame::CommandInfo* table = plovit::frame::CommandTable(&count);
  QStringList measured;
  for (int i = 0; i < count; ++i)
    if (Measured(table[i])) measured << QString::fromLatin1(table[i].code);
  EXPECT_EQ(all.size(), measured.size());
  for (const QString& code : measured) EXPECT_EQ(all.count(code), 1) << code.toStdString();
}

std::vector<TWindowsCase> AllWindowsCases() {
  std::vector<TWindowsCase> cases;
  for (int s = 0; s < int(std::size(kScreens)); ++s)
    for (int g = 0; g < kGroups; ++g) cases.push_back({s, g});
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Screens, EveryWindowOnTheScreen, ::testing::ValuesIn(AllWindowsCases()),
                         [](const ::testing::TestParamInfo<TWindowsCase>& info) {
                           const TScreenCase& sc = kScreens[info.param.screen];
                           return "At" + std::to_string(sc.width) + "x" + std::to_string(sc.height) + "Group" +
                                  std::to_string(info.param.group + 1);
                         });

}  // namespace
