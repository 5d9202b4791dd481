// `Plovit /V` and `Plovit VMD` under a real X server with a window manager:
// the window shows the model (its colours where the model is, the view's
// background elsewhere), VMD empties the exchange file after a good read, an
// exchange file without a model view list is said so and left as it was.
// The screenshots stay in the test's folder for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "MyIniFis.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "TestDataDir.h"

namespace {
struct TProg {
  QStringList FShots;
  QTemporaryDir dir;
  QString path;
  TProg() {
    const QString bin = plovit::test::BinDir();
    path = dir.filePath("prog");
    QDir().mkpath(path + "/Textures");
    for (const QString& f : QDir(bin).entryList(QDir::Files))
      if (f.startsWith("Plovit") || f.startsWith("libPlovit")) {
        EXPECT_TRUE(QFile::copy(bin + '/' + f, path + '/' + f)) << f.toStdString();
      }
    QFile::setPermissions(path + "/Plovit", QFile::permissions(bin + "/Plovit"));
    // The texture of the 3DS fixture, so that no open dialog asks for it.
    QImage tex(8, 8, QImage::Format_RGB32);
    tex.fill(QColor(200, 80, 40));
    tex.save(path + "/Textures/brick.png");
    // The first start of a switch chooses the language and ends.
    plovit::test::Run(path + "/Plovit", {"/V", "x.3ds"}, {}, 30000,
                      {"QT_QPA_PLATFORM=offscreen", "PLOVIT_REPORT_RUN=1", "PLOVIT_RUNTIME_DIR=" + dir.path(),
                       "PLOVIT_LANGUAGE_CHOICE=" + path + "/Plovit-english.lng"});
  }
  // A screenshot's path: taken in the test's own folder (two runs of one
  // build never meet), and left in the working folder when the test ends.
  QString Shot(const QString& name) {
    FShots << name;
    return dir.filePath(name);
  }
  ~TProg() {
    for (const QString& n : FShots) {
      const QString kept = QDir::current().filePath(n);
      QFile::remove(kept);
      QFile::copy(dir.filePath(n), kept);
    }
  }
  void Language(const char* lng) {
    plovit::TIniFis ini(path + "/Plovit.ini", false);
    ini.WriteString("Product info", "LanguageFile", path + '/' + lng);
    ini.UpdateFile();
  }
  // Runs the program under Xvfb and openbox, then the script body ($p: the
  // program's process), which ends it.
  plovit::test::ProcResult Drive(const QStringList& args, const QString& body, double scale = 1) {
    QString quoted;
    for (const QString& a : args) quoted += " '" + a + "'";
    const QString script =
        QStringLiteral("pl_openbox || exit 1; \"%1/Plovit\"%2 2>\"%3/err.txt\" & p=$!; ").arg(path, quoted, dir.path()) +
        body + QStringLiteral("; kill $wm 2>/dev/null; exit 0");
    return plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", script, {}, 120000,
                             {"QT_QPA_PLATFORM=xcb", "PLOVIT_RUNTIME_DIR=" + dir.path(),
                              "QT_SCALE_FACTOR=" + QString::number(scale), "LIBGL_ALWAYS_SOFTWARE=1"});
  }
  // Waits for a window whose name holds title (and, with ready, for what
  // ready waits for), keeps its picture, then closes it.
  plovit::test::ProcResult Show(const QStringList& args, const QString& title, const QString& shot, double scale = 1,
                                const QString& ready = {}) {
    return Drive(args,
                 QStringLiteral("pl_win '%1' 60; pl_focus \"$w\"; %3 pl_still \"$w\"; import -window \"$w\" '%2'; "
                                // On a loaded machine a key can be lost: Alt+F4 again when
                                // the program has not ended, then its code.
                                "pl_shown \"$w\" && xdotool key alt+F4; pl_endrc \"$w\" $p")
                     .arg(title, shot, ready),
                 scale);
  }
  QString Err() const {
    QFile f(dir.filePath("err.txt"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLocal8Bit(f.readAll()) : QString();
  }
};

// The shell routine pl_model W PANEL: W's picture, left of its options panel
// PANEL pixels wide, holds more than 2000 sampled pixels that are neither the
// view's background nor its grid, i.e. the view shows a model. The viewer
// loads with its event loop held, showing only its progress text meanwhile,
// which holds still between its steps: a picture that holds still is not yet
// one of the model.
QString ModelShownRoutine() {
  return QStringLiteral(
      "plm='import re,sys\n"
      "panel=int(sys.argv[1])\n"
      "d=sys.stdin.buffer.read()\n"
      "m=re.match(rb\"P6\\s+(\\d+)\\s+(\\d+)\\s+\\d+\\s\",d)\n"
      "if not m: sys.exit(1)\n"
      "w,h,o,n=int(m.group(1)),int(m.group(2)),m.end(),0\n"
      "for y in range(0,h,2):\n"
      " for x in range(0,w-panel,2):\n"
      "  i=o+(y*w+x)*3\n"
      "  R,G,B=d[i],d[i+1],d[i+2]\n"
      "  bg=abs(R-215)+abs(G-215)+abs(B-205)<40\n"
      "  gr=abs(R-153)<12 and abs(G-153)<12 and abs(B-153)<12\n"
      "  n+=not bg and not gr\n"
      "sys.exit(0 if n>2000 else 1)\n'; "
      "pl_model() { timeout 20 import -window \"$1\" -depth 8 ppm:- 2>/dev/null | python3 -c \"$plm\" \"$2\"; }; ");
}

// Pixels of the view (left of the panel) near a colour.
int Count(const QImage& img, int panel, QColor c, int tol) {
  int n = 0;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width() - panel; x += 2) {
      const QRgb p = img.pixel(x, y);
      n += std::abs(qRed(p) - c.red()) <= tol && std::abs(qGreen(p) - c.green()) <= tol &&
           std::abs(qBlue(p) - c.blue()) <= tol;
    }
  return n;
}
}  // namespace

TEST(ViewerRun, ThreeDSFileShownAtBothDensities) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "import", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  TProg prog;
  const QString fixture = plovit::test::TestDataDir() + "/../../model/tests/data/two_objects.3ds";
  ASSERT_TRUE(QFileInfo::exists(fixture));
  for (double scale : {1.0, 1.5}) {
    SCOPED_TRACE(scale);
    const QString shot = prog.Shot(QStringLiteral("viewer3d_run_3ds_%1.png").arg(int(scale * 96)));
    const int panel = int(323 * scale);
    // The window is named after the file before the file is read: the
    // picture is taken once the view shows the model.
    const auto r = prog.Show({"/V", fixture}, "two_objects", shot, scale,
                             ModelShownRoutine() +
                                 QStringLiteral("pl_until 60 'the model in the view' pl_model \"$w\" %1;").arg(panel));
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << prog.Err().toStdString();
    EXPECT_FALSE(r.err.contains("TIMEOUT")) << r.err.toStdString();
    QImage img(shot);
    ASSERT_FALSE(img.isNull()) << shot.toStdString();
    // The view's background at its top-left corner, the model's two colours inside.
    const QRgb corner = img.pixel(4, 4);
    EXPECT_EQ(QColor(corner), QColor(215, 215, 205)) << shot.toStdString();
    EXPECT_GT(Count(img, panel, QColor(200, 60, 30), 60), 500) << "the textured plane";
    EXPECT_GT(Count(img, panel, QColor(0, 128, 0), 40), 500) << "the green triangle";
    EXPECT_GT(Count(img, panel, QColor(215, 215, 205), 3), 5000) << "the background elsewhere";
    // The placement kept for the next run is the window's own.
    plovit::TIniFis ini(prog.path + "/Plovit.ini", true);
    plovit::TIniRect rect;
    int32_t state = 0;
    ini.ReadFormBounds("FormViewModel setting", rect, state);
    EXPECT_GT(rect.Right - rect.Left, 600);
    EXPECT_GT(rect.Bottom - rect.Top, 400);
  }
}

// A second viewer started while another one shows opens 40 pixels right of
// and below it, not over it.
TEST(ViewerRun, ASecondViewerOpensAStepRightOfAndBelowTheFirst) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"}) PLOVIT_REQUIRE_TOOL(tool);
  TProg prog;
  const QString fixture = plovit::test::TestDataDir() + "/../../model/tests/data/two_objects.3ds";
  ASSERT_TRUE(QFileInfo::exists(fixture));
  const QString shot = prog.Shot("viewer3d_run_second.png");
  const auto r = prog.Drive(
      {"/V", fixture},
      QStringLiteral(
          "pl_xy() { eval $(timeout 10 xdotool getwindowgeometry --shell \"$1\"); echo \"$X $Y\"; }; "
          "pl_win 'two_objects' 60; w1=$w; pl_still \"$w1\"; set -- $(pl_xy \"$w1\"); x1=$1; y1=$2; "
          "echo \"FIRST $x1 $y1\"; "
          "\"%1/Plovit\" /V '%2' 2>>\"%3/err2.txt\" & p2=$!; "
          // The second run's viewer itself, named after the file: a window
          // the run shows for a moment before it is not the one to measure.
          "pl_v2() { w2=$(timeout 10 xdotool search --all --onlyvisible --pid $p2 --name 'two_objects' 2>/dev/null "
          "| tail -n 1); [ -n \"$w2\" ]; }; pl_until 60 'the second viewer shown' pl_v2; "
          "pl_until 30 'the second viewer a step from the first' pl_is \"$((x1 + 40)) $((y1 + 40))\" pl_xy \"$w2\"; "
          "echo \"SECOND $(pl_xy \"$w2\")\"; pl_still \"$w2\"; import -window root '%4'; "
          "pl_focus \"$w2\"; xdotool key alt+F4; pl_endrc \"$w2\" $p2; "
          "pl_focus \"$w1\"; xdotool key alt+F4; pl_endrc \"$w1\" $p")
          .arg(prog.path, fixture, prog.dir.path(), shot));
  ASSERT_TRUE(r.finished);
  EXPECT_FALSE(r.err.contains("TIMEOUT")) << r.out.toStdString() << r.err.toStdString();
  const QStringList lines = QString::fromUtf8(r.out).split('\n');
  QStringList first, second;
  for (const QString& l : lines) {
    if (l.startsWith("FIRST ")) first = l.mid(6).split(' ');
    if (l.startsWith("SECOND ")) second = l.mid(7).split(' ');
  }
  ASSERT_EQ(first.size(), 2) << r.out.toStdString();
  ASSERT_EQ(second.size(), 2) << r.out.toStdString();
  EXPECT_EQ(second[0].toInt() - first[0].toInt(), 40) << r.out.toStdString();
  EXPECT_EQ(second[1].toInt() - first[1].toInt(), 40) << r.out.toStdString();
  EXPECT_EQ(r.out.count("RC=0"), 2) << r.out.toStdString() << prog.Err().toStdString();
}

TEST(ViewerRun, ModelViewListReadThenEmptiedAndAnUnreadableOneSaidSo) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"}) PLOVIT_REQUIRE_TOOL(tool);
  TProg prog;
  prog.Language("Plovit-romana.lng");
  const QString xf = prog.path + "/Plovit.$$$";
  ASSERT_TRUE(QFile::copy(plovit::test::TestDataDir() + "/../../model/tests/data/every_code.m3d", xf));
  QFile::setPermissions(xf, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  const QString shot = prog.Shot("viewer3d_run_vmd_ro.png");
  auto r = prog.Show({"VMD", prog.path + "/lucr.cpx"}, "Vizualizare model 3D", shot);
  ASSERT_TRUE(r.finished);
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << prog.Err().toStdString();
  EXPECT_FALSE(r.err.contains("TIMEOUT")) << r.err.toStdString();
  EXPECT_FALSE(QImage(shot).isNull());
  EXPECT_EQ(QFileInfo(xf).size(), 0);
  // A volume list where a model view list is awaited: the reason on stderr
  // and in a message box over the empty window, closed with Enter; the window
  // stays for the user to close; the file untouched.
  {
    QFile f(xf);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("VOLVIEW\r\n1\r\n");
  }
  const QString box = prog.Shot("viewer3d_run_vmd_error.png");
  r = prog.Drive({"VMD", prog.path + "/lucr.cpx"},
                 QStringLiteral("pl_win 'Vizualizare model 3D' 60; pl_asked \"$w\"; pl_title \"$q\" 'Eroare' 10; "
                                "pl_focus \"$q\"; pl_still \"$q\"; import -window \"$q\" '%1'; xdotool key Return; "
                                "pl_gone \"$q\"; pl_focus \"$w\"; xdotool key alt+F4; pl_endrc \"$w\" $p")
                     .arg(box));
  ASSERT_TRUE(r.finished);
  EXPECT_TRUE(r.out.contains("RC=") && !r.out.contains("RC=TIMEOUT")) << r.out.toStdString();
  EXPECT_FALSE(r.err.contains("TIMEOUT")) << r.err.toStdString();
  EXPECT_FALSE(QImage(box).isNull()) << box.toStdString();
  EXPECT_TRUE(prog.Err().contains("Plovit.$$$")) << prog.Err().toStdString();
  EXPECT_TRUE(prog.Err().contains("VIEWFILE")) << prog.Err().toStdString();
  QFile f(xf);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("VOLVIEW\r\n1\r\n"));
}

// A recording started and stopped from the view's menu as a user would: the
// file dialog typed into, the codec dialog accepted with Enter; the picture of
// the window taken while it records; the AVI read back by ffprobe.
TEST(ViewerRun, RecordingFromTheMenuGivesAnAviPlayersRead) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "import", "ffprobe"}) PLOVIT_REQUIRE_TOOL(tool);
  TProg prog;
  const QString fixture = plovit::test::TestDataDir() + "/../../model/tests/data/two_objects.3ds";
  struct {
    const char* Lng;
    double Scale;
    const char* Suffix;
  } const runs[] = {{"Plovit-english.lng", 1.0, "en_96"}, {"Plovit-english.lng", 1.5, "en_144"},
                    {"Plovit-romana.lng", 1.0, "ro_96"}};
  for (const auto& run : runs) {
    SCOPED_TRACE(run.Suffix);
    prog.Language(run.Lng);
    const QString avi = prog.dir.filePath(QStringLiteral("fly_%1.avi").arg(run.Suffix));
    const QString shot = prog.Shot(QStringLiteral("viewer3d_recording_%1.png").arg(run.Suffix));
    const QString codecShot = prog.Shot(QStringLiteral("viewer3d_codec_%1.png").arg(run.Suffix));
    QFile::remove(shot);
    QFile::remove(codecShot);
    // The general menu begins with "Record movie" and "Stop record", each
    // enabled only when it can act (the menu's keys pass over a disabled
    // item): Down once starts, and once again stops.
    const QString script = QStringLiteral(
        "pl_openbox || exit 1; "
        "\"%1/Plovit\" /V '%2' 2>\"%3/err.txt\" & p=$!; "
        "pl_win 'two_objects' 60; pl_focus \"$w\"; pl_still \"$w\"; "
        // The menu, then the file dialog, then the codec's question.
        "n=$(pl_nwin $p); xdotool mousemove --window \"$w\" 120 120 click 3; pl_newwin $p $n; "
        "xdotool key Down Return; pl_asked \"$w\"; pl_focus \"$q\"; "
        "xdotool type --delay 10 '%4'; xdotool key Return; pl_gone \"$q\"; pl_asked \"$w\"; pl_focus \"$q\"; "
        "pl_still \"$q\"; import -window \"$q\" '%6'; xdotool key Return; pl_gone \"$q\"; "
        // Recorded until the movie holds more frames than the rate test
        // writes (50). The movie gets its name only when closed; until then
        // it is a file of the program's without one (or a temporary name
        // beside the target), read through the program's open descriptor.
        "frames() { for t in /proc/$p/fd/*; do case $(readlink \"$t\") in '%3'/#*|'%4'.*) "
        "f=$(ffprobe -v error -count_frames -show_entries stream=nb_read_frames -of default=nw=1:nk=1 \"$t\" | head -1); "
        "[ \"${f:-0}\" -gt 50 ] 2>/dev/null && return 0;; esac; done; return 1; }; "
        "pl_until 90 'more than 50 frames in the movie being recorded' frames; "
        "import -window \"$w\" '%5'; "
        "n=$(pl_nwin $p); xdotool mousemove --window \"$w\" 120 120 click 3; pl_newwin $p $n; "
        "xdotool key Down Return; pl_shutwin $p $n; "
        "pl_focus \"$w\"; xdotool key alt+F4; "
        "pl_rc $p; kill $wm 2>/dev/null; exit 0")
                               .arg(prog.path, fixture, prog.dir.path(), avi, shot, codecShot);
    const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", script, {}, 120000,
        {"QT_QPA_PLATFORM=xcb", "PLOVIT_RUNTIME_DIR=" + prog.dir.path(),
         "QT_SCALE_FACTOR=" + QString::number(run.Scale), "LIBGL_ALWAYS_SOFTWARE=1"});
    ASSERT_TRUE(r.finished);
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << prog.Err().toStdString();
    EXPECT_FALSE(r.err.contains("TIMEOUT")) << r.err.toStdString();
    EXPECT_FALSE(QImage(shot).isNull()) << shot.toStdString();
    EXPECT_FALSE(QImage(codecShot).isNull()) << codecShot.toStdString();
    ASSERT_TRUE(QFileInfo::exists(avi)) << prog.Err().toStdString();
    const auto probe = plovit::test::Run(
        "ffprobe", {"-v", "error", "-count_frames", "-show_entries", "stream=codec_name,nb_read_frames", "-of",
                    "default=noprint_wrappers=1", avi});
    ASSERT_EQ(probe.exitCode, 0) << probe.err.toStdString();
    EXPECT_TRUE(probe.out.contains("codec_name=mjpeg")) << probe.out.toStdString();
    const int frames = QString::fromUtf8(probe.out).section("nb_read_frames=", 1).trimmed().toInt();
    EXPECT_GT(frames, 50) << probe.out.toStdString();
  }
}

// M3D and VOL with their viewer flag as the CAD starts them, with the
// simulated CAD on the bus: the viewer opens, runs the terrain job in its
// dialog and shows what the job computed (the model; the prisms and the
// volume report), announcing itself to the CAD (102). OK keeps
// "Entities.lsp" (and the volumes' answer in the exchange file) and the CAD
// is asked to read it ("(SetModel3D)", then the hand-back); the close box
// deletes it (and empties the exchange file). The CAD gets the closing text
// the terrain dialog left either way.
TEST(ViewerRun, TerrainCommandsWithTheViewerFlagShowTheirResults) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "import", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  TProg prog;
  // The windows are found by their English titles.
  prog.Language("Plovit-english.lng");
  {
    // The job writes the model view file for the viewer.
    plovit::frame::TPlovCfgFile cfg(prog.path + '/');
    cfg.ReadCfgFromFile(prog.path + "/Plovit.cfg");
    cfg.SetBool("CfgM3D", "codVizModel", true);
    cfg.SetBool("CfgM3D", "codVizVolum", true);
    ASSERT_TRUE(cfg.WriteCfgToFile(prog.path + "/Plovit.cfg"));
  }
  const QString requests = plovit::test::SourceDir() + "/terrain/model/tests/requests/";
  const QString xf = prog.path + "/Plovit.$$$", lsp = prog.path + "/Entities.lsp";
  const struct {
    const char* Name;
    QStringList Args;  // after the CAD's window
    const char* Request;
    const char* Keys;  // what closes the viewer
    bool Kept;         // Entities.lsp stays
    bool Answer;       // the job's answer stays in the exchange file
  } runs[] = {
      {"m3d_ok", {"256", "1"}, "build_breaklines.req", "Return", true, false},
      {"m3d_cancel", {"256", "1"}, "build_breaklines.req", "alt+F4", false, false},
      {"vol_ok", {"1", "1", "3", "2", "1", "1", "mc", "mp"}, "volumes_two_surfaces.req", "Return", true, true},
      {"vol_cancel", {"1", "1"}, "volumes_two_surfaces.req", "alt+F4", false, false},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.Name);
    QFile::remove(lsp);
    QFile::remove(xf);
    ASSERT_TRUE(QFile::copy(requests + run.Request, xf));
    QFile::setPermissions(xf, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QString shot = prog.Shot(QStringLiteral("viewer3d_run_%1.png").arg(run.Name));
    const QString cadLog = prog.dir.filePath(QStringLiteral("cad-%1.log").arg(run.Name));
    QString args;
    for (const QString& a : run.Args) args += " '" + a + "'";
    const QString script =
        QStringLiteral(
            "pl_openbox || exit 1; "
            // The last run's output goes first: the new CAD's handle is waited
            // for, not the gone one's.
            "rm -f '%3/cad.out'; \"%1/cadsim\" --log '%2' --timeout 120 > '%3/cad.out' 2>&1 & cad=$!; "
            "pl_until 30 'the line HANDLE in cad.out' grep -q HANDLE '%3/cad.out'; "
            "h=$(sed -n 's/^HANDLE //p' '%3/cad.out'); "
            "\"%4/Plovit\" %5 \"$h\"%6 2>'%3/err.txt' & p=$!; "
            "pl_win '3D Model Viewer' 60; "
            // The job's dialog over the viewer comes and goes by itself; the
            // viewer then loads what the job wrote.
            "pl_file '%7' 30; pl_shutwin $p 1 30; pl_focus \"$w\"; "
            // The picture is taken once the view shows the result.
            "pl_until 60 'the computed result in the view' pl_model \"$w\" 323; pl_still \"$w\"; "
            "import -window \"$w\" '%8'; xdotool key %9; "
            // On a busy machine the key is given again when the viewer did
            // not take its focus or the key in time.
            "for _t in 1 2; do pl_ended $p 20 2>/dev/null && break; pl_focus \"$w\" 10 2>/dev/null && xdotool key %9; done; "
            "pl_rc $p 60; kill $cad $wm 2>/dev/null; exit 0")
            .arg(plovit::test::BinDir(), cadLog, prog.dir.path(), prog.path,
                 QString::fromLatin1(run.Name).startsWith("vol") ? "VOL" : "M3D", args, lsp, shot,
                 QLatin1String(run.Keys));
    const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", ModelShownRoutine() + script, {}, 180000,
                                                 {"QT_QPA_PLATFORM=xcb", "PLOVIT_RUNTIME_DIR=" + prog.dir.path(),
                                                  "LIBGL_ALWAYS_SOFTWARE=1"});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString() << prog.Err().toStdString();
    EXPECT_FALSE(r.err.contains("TIMEOUT")) << r.err.toStdString() << prog.Err().toStdString();
    // The result in the view: many pixels neither the background nor the grid.
    const QImage img(shot);
    ASSERT_FALSE(img.isNull()) << shot.toStdString();
    int model = 0;
    const int panel = 323;
    for (int y = 0; y < img.height(); y += 2)
      for (int x = 0; x < img.width() - panel; x += 2) {
        const QColor c(img.pixel(x, y));
        const bool bg = std::abs(c.red() - 215) + std::abs(c.green() - 215) + std::abs(c.blue() - 205) < 40;
        const bool grid = std::abs(c.red() - 153) < 12 && std::abs(c.green() - 153) < 12 && std::abs(c.blue() - 153) < 12;
        model += !bg && !grid;
      }
    EXPECT_GT(model, 2000) << "the computed result is not shown: " << shot.toStdString();
    if (QString::fromLatin1(run.Name).startsWith("vol")) {
      // The volume report in the panel, its cut lines in red.
      int red = 0;
      for (int y = 0; y < img.height(); ++y)
        for (int x = img.width() - panel; x < img.width(); ++x) {
          const QColor c(img.pixel(x, y));
          red += c.red() > 150 && c.green() < 110 && c.blue() < 110;
        }
      EXPECT_GT(red, 30) << "no cut lines in the report: " << shot.toStdString();
    }
    EXPECT_EQ(QFileInfo::exists(lsp), run.Kept);
    EXPECT_EQ(QFileInfo(xf).size() > 0, run.Answer);
    QFile log(cadLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList messages = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    EXPECT_EQ(messages.value(0), "102 ") << messages.join(" / ").toStdString();
    EXPECT_EQ(messages.mid(1), (QStringList{"100 (SetModel3D)", "105 EnableWindow"}))
        << messages.join(" / ").toStdString();
  }
  // No request to read: the job says so, writes the terrain error file and
  // clears the viewer flag; the viewer closes by itself, shows no model and
  // leaves no "Entities.lsp"; the CAD is asked to read the error.
  for (const char* code : {"M3D", "VOL"}) {
    SCOPED_TRACE(code);
    QFile::remove(lsp);
    QFile::remove(prog.path + "/Plovit.err");
    {
      QFile f(xf);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    }
    const QString cadLog = prog.dir.filePath(QStringLiteral("cad-empty-%1.log").arg(code));
    const QString script = QStringLiteral(
                               "pl_openbox || exit 1; "
                               "rm -f '%3/cad.out'; \"%1/cadsim\" --log '%2' --timeout 120 > '%3/cad.out' 2>&1 & cad=$!; "
                               "pl_until 30 'the line HANDLE in cad.out' grep -q HANDLE '%3/cad.out'; "
                               "h=$(sed -n 's/^HANDLE //p' '%3/cad.out'); "
                               "\"%4/Plovit\" %5 \"$h\" %6 2>'%3/err.txt' & p=$!; "
                               // The message that names the empty request answered
                               // with Return until the program ends.
                               "ans() { pl_dead $p && return 0; a=$(xdotool getactivewindow 2>/dev/null); "
                               "if [ -n \"$a\" ]; then xdotool key --window \"$a\" Return; pl_gone \"$a\" 10 2>/dev/null; fi; "
                               "pl_dead $p; }; "
                               "pl_until 60 'the program to end, its messages answered' ans; "
                               "pl_rc $p 5; kill $cad $wm 2>/dev/null; exit 0")
                               .arg(plovit::test::BinDir(), cadLog, prog.dir.path(), prog.path, QLatin1String(code),
                                    QLatin1String(code) == QLatin1String("M3D") ? "256 1" : "1 1");
    const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", script, {}, 120000,
                                                 {"QT_QPA_PLATFORM=xcb", "PLOVIT_RUNTIME_DIR=" + prog.dir.path(),
                                                  "LIBGL_ALWAYS_SOFTWARE=1"});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString() << prog.Err().toStdString();
    EXPECT_TRUE(prog.Err().contains("no terrain request")) << prog.Err().toStdString();
    EXPECT_FALSE(QFileInfo::exists(lsp));
    QFile log(cadLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts),
              (QStringList{"102 ", "100 (SetModel3D)", "105 EnableWindow"}));
    QFile err(prog.path + "/Plovit.err");
    ASSERT_TRUE(err.open(QIODevice::ReadOnly));
    EXPECT_TRUE(err.readAll().startsWith(QByteArray("\xff\xfe" "E\0r\0r\0o\0r\0", 12)));
  }
}
