// `Plovit GSC` as the CAD starts it and `Plovit /SC` with a sector file,
// under a real X server with a window manager and the simulated CAD on the
// bus, tried as a new user would: the window on the bus as "TFormRidAV",
// codes 113 and 112 to the CAD, only "GSC" taking the exchange file, the
// missing registers named and the editor opened all the same; on a
// sector of 200 properties Ctrl+G finds a land identifier, a street typed
// into its cell is saved normalised with Ctrl+S, the options panel opens
// with its key and shuts with Escape. The window's pictures at its default
// size at scales 1 and 1.5, in Romanian, with the panel open and shut, are
// made in a folder of the run and kept in sector-shots/ of the build's tests
// folder for a person to look at.
#include <QDir>
#include <algorithm>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "RunPictures.h"
#include "SCTestKit.h"
#include "RegistersFixture.h"
#include "CodPostVUD.h"
#include "OcpiInfoVUD.h"
#include "SirutaVUD.h"
#include "WindowBus.h"
#include "WindowManagerRun.h"
#include "WorkTestKit.h"

namespace plovit::cadastre {
namespace {

bool Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

class RidAVRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"}) PLOVIT_REQUIRE_TOOL(tool);
    prog = dir.filePath("prog");
    QString failed;
    ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
    ASSERT_TRUE(Write(QDir(prog).filePath("Plovit.ini"), "[Product info]\r\nLanguageFile=Plovit-romana.lng\r\n"));
    // The unit register beside the program; the postal codes and the
    // offices (shipped with the program) are taken away: their messages are
    // answered.
    ASSERT_TRUE(gui::sctest::WriteSiruta(QDir(prog).filePath("Siruta (2018).csv")));
    for (const char16_t* name : {kCodPostFileName, kOcpiInfoFileName}) {
      const QString shipped = QDir(prog).filePath(QString::fromUtf16(name));
      ASSERT_TRUE(!QFileInfo::exists(shipped) || QFile::remove(shipped)) << shipped.toStdString();
    }
    exch = QDir(prog).filePath("Plovit.$$$");
    ASSERT_TRUE(Write(exch, exchBytes));
    test::Touch(dir.filePath("scenario.txt"));
    test::Touch(dir.filePath("plan.dwg"));
    ASSERT_TRUE(pictures.isValid());
    shots = pictures.path();
  }

  // A sector of n properties in the village 202, every second one with an outline.
  void WriteSector(const QString& path, int n) {
    TFileDocCad w(true);
    TMemRowStore rows(kSectorColCount, n + 1);
    for (int r = 1; r <= n; ++r) {
      rows.SetCell(wcIdTeren, r, QString::number(1000 + r));
      if (r % 2 == 0) rows.SetOutline(r, wftest::Square(500000 + r * 30, 400000, 20, QStringLiteral("P"), r * 4));
      else rows.SetCell(wcSupMas, r, QStringLiteral("350"));
      rows.SetCell(wcSupActe, r, QStringLiteral("400"));
      rows.SetCell(wcTarla, r, QString::number(10 + r % 7));
      rows.SetCell(wcParcela, r, QStringLiteral("%1/1").arg(r));
      rows.SetCell(wcNrTitlu, r, QString::number(4000 + r));
      rows.SetCell(wcImobil, r, gui::sctest::ImobSubparcels(1));
      rows.SetCell(wcPlansa, r, QStringLiteral("P%1").arg(r / 50 + 1));
    }
    w.Rows().TakeRows(rows);
    w.Info().Siruta = 202;
    w.Info().DestTerenType = 1;
    w.Info().SectNr = QStringLiteral("7");
    w.Info().LucrNr = QStringLiteral("12/2026");
    w.Info().LucrData = QStringLiteral("03.04.2026");
    w.Info().PersAut.Nume = QStringLiteral("Popescu");
    w.Info().PersAut.Prenume = QStringLiteral("Ion");
    w.Info().PersAut.SerAut = QStringLiteral("RO-CJ-F");
    w.Info().PersAut.NrAut = QStringLiteral("0123");
    TFileHandle h;
    QString why;
    ASSERT_TRUE(w.SaveToXmlFile(path, false, false, h, &why)) << why.toStdString();
    ReleaseFileLock(h);
  }

  test::ProcResult Run(const QString& body, const QStringList& env = {}) {
    const QString script =
        QStringLiteral(
            "D=\"%1\"; P=\"%2\"; E='%4'; "
            "rm -f \"$D/cad.out\"; \"%3/cadsim\" --log \"$D/cad.log\" --scenario \"$D/scenario.txt\" --timeout 60 %5 > \"$D/cad.out\" 2>&1 & "
            "cad=$!; pl_until 30 'the line HANDLE in $D/cad.out' grep -q HANDLE \"$D/cad.out\"; "
            "h=$(sed -n 's/^HANDLE //p' \"$D/cad.out\"); "
            "win() { pl_win \"$1\" 60 || echo NOTFOUND \"$1\"; }; "
            // The error messages of the start answered until the window named
            // $1 (the sector editor's when none is given) shows.
            "okstep() { e=$(xdotool search --onlyvisible --name Eroare | head -1); "
            "if [ -n \"$e\" ]; then echo ERRWIN; pl_focus \"$e\"; xdotool key Return; pl_gone \"$e\"; return 1; fi; "
            "xdotool search --onlyvisible --name \"$1\" >/dev/null; }; "
            "ok() { pl_until 60 \"the window '${1:-Plovit - Sector}', its messages answered\" okstep \"${1:-Plovit - Sector}\"; }; "
            "pl_isnot() { _plv=$1; shift; [ \"$(\"$@\")\" != \"$_plv\" ]; }; "
            "onbus() { find \"$D\" -name '*.info' -exec grep -l TFormRidAV {} + | grep -q .; }; "
            // A loaded machine may lose the closing key: when the program has
            // not ended, its window is made active and asked again.
            "ended() { pl_endrc \"$w\" $p; }; ")
            .arg(dir.path(), prog, test::BinDir(), exch, cadArgs) +
        body + QStringLiteral("; kill $cad 2>/dev/null; exit 0");
    return test::RunUnderWindowManager(script, QStringLiteral("1600x1200x24"),
                                       QStringList{"PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_LANGUAGE_CHOICE="} + env);
  }

  QString File(const char* name) const {
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QStringList CadMessages() const { return File("cad.log").split('\n', Qt::SkipEmptyParts); }
  // The window's pictures: the panel shut, then opened with its key, then shut with Escape.
  QString Shots(const QString& suffix) const {
    return QStringLiteral(
               "pl_focus \"$w\"; import -window \"$w\" \"%1/ridav-%2.png\"; "
               "s=$(pl_shot \"$w\"); xdotool key alt+r; pl_changed \"$w\" \"$s\"; import -window \"$w\" \"%1/ridav-%2-panel.png\"; "
               "s=$(pl_shot \"$w\"); xdotool key Escape; pl_changed \"$w\" \"$s\"; import -window \"$w\" \"%1/ridav-%2-shut.png\"; ")
        .arg(shots, suffix);
  }

  QTemporaryDir dir;
  test::TRunPictures pictures{QStringLiteral("sector-shots")};  // this run's own, then kept in sector-shots/
  QString prog, exch, shots;
  QString cadArgs;  // more options of the simulated CAD (shell words)
  const QByteArray exchBytes{"SEL_POLY\r\n1A\r\n"};
};

TEST_F(RidAVRun, StartedByTheCadOnTheBusTakesTheExchangeFileAndTellsTheCad) {
  const QString body = QStringLiteral(
      "\"$P/Plovit\" GSC \"$h\" \"\" \"$D/plan.dwg\" 4 0 0 > \"$D/gsc.out\" 2>&1 & p=$!; "
      "ok; win 'Plovit - Sector'; pl_until 60 'the exchange file emptied' test ! -s \"$E\"; "
      "pl_until 30 'the editor on the bus' onbus; echo EXCH=$(stat -c %s \"$E\"); "
      "echo BUS=$(find \"$D\" -name '*.info' -exec grep -l TFormRidAV {} + | wc -l); "
      "pl_focus \"$w\"; xdotool key alt+F4; ended");
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_FALSE(out.contains("NOTFOUND")) << out.toStdString() << File("gsc.out").toStdString();
  EXPECT_TRUE(out.contains("EXCH=0")) << out.toStdString() << File("gsc.out").toStdString();
  EXPECT_TRUE(out.contains("BUS=1")) << out.toStdString();
  // The postal codes and the cadastre offices are missing: each is named, and the editor opens.
  EXPECT_EQ(out.count("ERRWIN"), 2) << out.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("gsc.out").toStdString();
  const QStringList log = CadMessages();
  EXPECT_TRUE(log.contains(QStringLiteral("113 "))) << log.join('|').toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("112 "))) << log.join('|').toStdString();
  EXPECT_LT(log.indexOf(QStringLiteral("113 ")), log.indexOf(QStringLiteral("112 ")));
}

// The options panel worked in with the keys: a work number typed and another
// county chosen are one change once the panel is left, taken back whole by
// one Ctrl+Z (the caption loses its "*"), and the saved file holds the
// work as it was.
TEST_F(RidAVRun, ThePanelsChangesAreUndoneWithOneKey) {
  WriteSector(dir.filePath("S7.SCxml"), 4);
  const QString body = QStringLiteral(
      "\"$P/Plovit\" /SC \"$D/S7.SCxml\" > \"$D/sc.out\" 2>&1 & p=$!; "
      "ok; win 'S7.SCxml'; pl_focus \"$w\"; pl_still \"$w\"; "
      "s=$(pl_shot \"$w\"); xdotool key alt+r; pl_changed \"$w\" \"$s\"; xdotool key alt+n ctrl+a; "
      "xdotool type --delay 40 '77/2026'; xdotool key alt+j Down; "
      // The caption read once it ends as waited for (10 s at most).
      "title() { pl_title \"$w\" \"$1\" 30; echo \"$2=$(xdotool getwindowname \"$w\")\"; }; "
      "xdotool key Escape; title '*\\*' TITLE1; xdotool key ctrl+z; title '*]' TITLE2; "
      // Closed once the save has written the file: the editor refuses to
      // close while it is busy saving, and a close asked meanwhile is lost.
      "m=$(stat -c %y \"$D/S7.SCxml\"); xdotool key ctrl+s; "
      "pl_until 30 'the save to write the file' pl_isnot \"$m\" stat -c %y \"$D/S7.SCxml\"; "
      "xdotool key alt+F4; ended");
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains(QRegularExpression("TITLE1=[^\n]*\\*\n"))) << out.toStdString() << File("sc.out").toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression("TITLE2=[^\n]*\\]\n"))) << out.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("sc.out").toStdString();
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(dir.filePath("S7.SCxml"), ver));
  EXPECT_EQ(back.Info().LucrNr, QStringLiteral("12/2026"));
  EXPECT_EQ(back.Info().Siruta, 202);
  EXPECT_EQ(back.Info().DestTerenType, 1);
}

// An edit still holding the focus when the work is closed from the title
// bar, another work opened or the work saved with Ctrl+S is the work's: a
// work number typed into the options panel, and a postal number typed into a
// cell whose editor is still open. Closing and opening ask about it (Escape keeps
// the window and the text), Ctrl+S writes it and shuts the panel, which its
// key opens again (python3 reads both saves).
TEST_F(RidAVRun, AnEditStillHoldingTheFocusIsAskedAboutAndSaved) {
  PLOVIT_REQUIRE_TOOL("python3");
  WriteSector(dir.filePath("S7.SCxml"), 4);
  const QString body = QStringLiteral(
      "\"$P/Plovit\" /SC \"$D/S7.SCxml\" > \"$D/sc.out\" 2>&1 & p=$!; "
      "ok; win 'S7.SCxml'; pl_focus \"$w\"; pl_still \"$w\"; "
      "ask() { if pl_asked \"$w\" 20; then echo \"$1=$(xdotool getwindowname \"$q\")\"; pl_focus \"$q\"; "
      "xdotool key $2; pl_gone \"$q\"; else echo \"$1=none\"; fi; pl_focus \"$w\"; }; "
      "save() { m=$(stat -c %y \"$D/S7.SCxml\"); xdotool key ctrl+s; "
      "pl_until 30 'the save to write the file' pl_isnot \"$m\" stat -c %y \"$D/S7.SCxml\"; cp \"$D/S7.SCxml\" \"$D/$1\"; }; "
      "s=$(pl_shot \"$w\"); xdotool key alt+r; pl_changed \"$w\" \"$s\"; xdotool key alt+n ctrl+a; "
      "xdotool type --delay 40 '88/2026'; xdotool key alt+F4; ask CLOSE1 Escape; "
      "xdotool key ctrl+a; xdotool type --delay 40 '99/2026'; save panel.SCxml; "
      "s=$(pl_shot \"$w\"); xdotool key alt+r; pl_changed \"$w\" \"$s\"; xdotool key alt+n ctrl+a; "
      "xdotool type --delay 40 '55/2026'; xdotool key ctrl+o; ask OPEN1 Escape; "
      "xdotool key Escape; xdotool key ctrl+s; pl_untitle \"$w\" '*\\*' 30; "
      "xdotool key ctrl+g; xdotool type --delay 30 1003; xdotool key Down Right Right Right Right; "
      "xdotool type --delay 40 17; xdotool key alt+F4; ask CLOSE2 Escape; "
      "xdotool key Down; xdotool type --delay 40 23; save cell.SCxml; "
      "xdotool key alt+F4; if pl_ended $p 20; then echo CLOSED3; else echo ASKED3; fi; ended");
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  // Each question is the editor's, not the file dialog.
  for (const char* key : {"CLOSE1=", "OPEN1=", "CLOSE2="})
    EXPECT_TRUE(out.contains(QRegularExpression(QLatin1String(key) + "(?!none|Plovit - Sector|Alege)[^\n]+\n")))
        << key << "\n" << out.toStdString() << File("sc.out").toStdString();
  EXPECT_TRUE(out.contains("CLOSED3")) << out.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("sc.out").toStdString();
  const test::ProcResult dump = test::Run(
      "python3", {"-c",
                  "import sys, xml.etree.ElementTree as E\n"
                  "for f in sys.argv[1:]:\n"
                  "  r = E.parse(f).getroot()\n"
                  "  nr = r.find('InfoLucrare').findtext('Numar')\n"
                  "  st = [m.findtext('Col6') or '-' for m in r.find('Imobile')]\n"
                  "  print(nr, st)\n",
                  dir.filePath("panel.SCxml"), dir.filePath("cell.SCxml")});
  ASSERT_EQ(dump.exitCode, 0) << dump.err.constData();
  EXPECT_EQ(dump.out.trimmed().toStdString(),
            "99/2026 ['-', '-', '-', '-']\n55/2026 ['-', '-', '17', '23']")
      << out.toStdString();
}

TEST_F(RidAVRun, SlashScWithAMissingFileLeavesTheExchangeFileAlone) {
  // The missing file is said in an error box once the window shows, after
  // the two boxes of the registers taken away; the start's answering of
  // error boxes may have taken it already. Once answered, the empty window
  // is the user's.
  const QString body = QStringLiteral(
      "\"$P/Plovit\" /SC \"$D/missing.SCxml\" > \"$D/sc.out\" 2>&1 & p=$!; "
      "ok > \"$D/ok.out\"; cat \"$D/ok.out\"; "
      "pl_until 60 'the missing file said on stderr' grep -q 'does not exist' \"$D/sc.out\"; "
      "if [ $(grep -c ERRWIN \"$D/ok.out\") -lt 3 ]; then "
      "win '^(Error|Eroare)$'; echo BOX=$(xdotool getwindowname \"$w\"); pl_focus \"$w\"; xdotool key Return; "
      "pl_gone \"$w\"; else echo BOX=answered; fi; "
      "win 'Plovit - Sector'; pl_title \"$w\" 'Plovit - Sector cadastral*' 30; echo TITLE=$(xdotool getwindowname \"$w\"); "
      "pl_focus \"$w\"; xdotool key alt+F4; ended");
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString() << File("sc.out").toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("TITLE=Plovit - Sector cadastral")) << out.toStdString() << File("sc.out").toStdString();
  EXPECT_EQ(out.count("ERRWIN") + (out.contains("BOX=answered") ? 0 : int(out.count("BOX="))), 3) << out.toStdString();
  EXPECT_FALSE(out.contains("NOTFOUND")) << out.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("sc.out").toStdString();
  // Said once: the box's own activation does not start the window again.
  EXPECT_EQ(File("sc.out").count("missing.SCxml\" does not exist."), 1) << File("sc.out").toStdString();
  EXPECT_EQ(wftest::ReadBytes(exch), exchBytes);
}

TEST_F(RidAVRun, ASectorOf200PropertiesSearchedEditedAndSavedWithTheKeys) {
  WriteSector(dir.filePath("S7.SCxml"), 200);
  const QString body =
      QStringLiteral("\"$P/Plovit\" /SC \"$D/S7.SCxml\" > \"$D/sc.out\" 2>&1 & p=$!; "
                     "ok; win 'S7.SCxml'; pl_focus \"$w\"; echo \"TITLE1=$(xdotool getwindowname \"$w\")\"; ") +
      Shots("96") +
      QStringLiteral(
          "pl_focus \"$w\"; xdotool key ctrl+g; xdotool type --delay 30 1150; xdotool key Down; "
          "xdotool key Right Right Right; xdotool type --delay 30 'strada noua'; xdotool key Return; "
          "pl_title \"$w\" '*\\*'; echo \"TITLE2=$(xdotool getwindowname \"$w\")\"; xdotool key ctrl+s; "
          "pl_untitle \"$w\" '*\\*'; "
          "echo \"TITLE3=$(xdotool getwindowname \"$w\")\"; xdotool key alt+F4; ended");
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains(QString::fromUtf8("TITLE1=Plovit - Sector cadastral [S7.SCxml] - [Autorizat: ")))
      << out.toStdString() << File("sc.out").toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression("TITLE2=[^\n]*\\*\n"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression("TITLE3=[^\n]*\\]\n"))) << out.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("sc.out").toStdString();
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(dir.filePath("S7.SCxml"), ver));
  ASSERT_EQ(back.Rows().RowCount(), 201);
  // The work information went through the options panel and back.
  EXPECT_EQ(back.Info().Siruta, 202);
  EXPECT_EQ(back.Info().DestTerenType, 1);
  EXPECT_EQ(back.Info().SectNr, QStringLiteral("7"));
  EXPECT_EQ(back.Info().LucrNr, QStringLiteral("12/2026"));
  EXPECT_EQ(back.Info().LucrData, QStringLiteral("03.04.2026"));
  EXPECT_EQ(back.Info().PersAut.NrAut, QStringLiteral("0123"));
  QStringList streets;
  for (int r = 1; r < back.Rows().RowCount(); ++r)
    if (!back.Rows().Cell(wcStrada, r).isEmpty()) streets << QStringLiteral("%1:%2").arg(r).arg(back.Rows().Cell(wcStrada, r));
  EXPECT_EQ(back.Rows().Cell(wcStrada, 150), QStringLiteral("Str. Noua")) << streets.join(' ').toStdString();
  EXPECT_TRUE(back.Rows().Cell(wcStrada, 149).isEmpty());
  TImobil p;
  // The description reads over the register of units.
  ResetVocabRegisters();
  ASSERT_TRUE(ObjSiruta().LoadFromFile(QDir(prog).filePath("Siruta (2018).csv"), u';'));
  ASSERT_TRUE(p.LoadFromCsvString(back.Rows().Cell(wcImobil, 150), u','));
  EXPECT_EQ(p.FAddress.GetTextStrada(), QStringLiteral("Str. Noua"));
  ResetVocabRegisters();
  for (const char* s : {"ridav-96.png", "ridav-96-panel.png", "ridav-96-shut.png"})
    EXPECT_GT(QFileInfo(shots + "/" + s).size(), 0) << s;
}

TEST_F(RidAVRun, PicturesAtScaleOneAndAHalf) {
  WriteSector(dir.filePath("S7.SCxml"), 200);
  const QString body = QStringLiteral("\"$P/Plovit\" /SC \"$D/S7.SCxml\" > \"$D/sc.out\" 2>&1 & p=$!; "
                                      "ok; win 'S7.SCxml'; pl_focus \"$w\"; ") +
                       Shots("144") +
                       QStringLiteral("eval $(xdotool getwindowgeometry --shell \"$w\"); "
                                      "n=$(pl_nwin $p); xdotool mousemove --window \"$w\" 450 $((HEIGHT - 22)) click 1; "
                                      "pl_newwin $p $n; pl_still root; import -window root \"%1/ridav-144-savemenu.png\"; "
                                      "xdotool key Escape; pl_shutwin $p $n; ")
                           .arg(shots) +
                       QStringLiteral("xdotool key alt+F4; ended");
  const auto r = Run(body, {"QT_SCALE_FACTOR=1.5"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(r.out).contains("RC=0")) << r.out.toStdString() << File("sc.out").toStdString();
  EXPECT_GT(QFileInfo(shots + "/ridav-144-panel.png").size(), 0);
  EXPECT_GT(QFileInfo(shots + "/ridav-144-savemenu.png").size(), 0);
}

// A second "/SC" start on a file that an open editor holds hands it over:
// it ends with 0 without a window of its own, and the first editor comes to
// the front. Meanwhile no other process gets the file's lock; after the
// close it does.
TEST_F(RidAVRun, ASecondStartOnAHeldFileHandsItOverAndEnds) {
  WriteSector(dir.filePath("S7.SCxml"), 5);
  const QString probe = QStringLiteral(
      "python3 -c 'import fcntl,sys\nf=open(sys.argv[1],\"rb\")\ntry:\n  "
      "fcntl.flock(f,fcntl.LOCK_EX|fcntl.LOCK_NB);print(\"free\")\nexcept OSError: print(\"held\")' \"$D/S7.SCxml\"");
  const QString body =
      QStringLiteral("\"$P/Plovit\" /SC \"$D/S7.SCxml\" > \"$D/sc.out\" 2>&1 & p=$!; "
                     "ok; win 'S7.SCxml'; pl_until 30 'the editor on the bus' onbus; first=$w; echo LOCK1=$(") + probe +
      QStringLiteral("); "
                     "timeout 60 \"$P/Plovit\" /SC \"$D/S7.SCxml\" > \"$D/sc2.out\" 2>&1; echo RC2=$?; "
                     "pl_until 30 'the first editor at the front' pl_active \"$first\"; "
                     "echo WINS=$(xdotool search --onlyvisible --name 'S7.SCxml' | wc -l); "
                     "echo BUS=$(find \"$D\" -name '*.info' -exec grep -l TFormRidAV {} + | wc -l); "
                     "[ \"$(xdotool getactivewindow)\" = \"$first\" ] && echo ACTIVE=first; "
                     "pl_focus \"$first\"; xdotool key alt+F4; ended; echo LOCK2=$(") +
      probe + QStringLiteral(")");
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("LOCK1=held")) << out.toStdString();
  EXPECT_TRUE(out.contains("RC2=0")) << out.toStdString() << File("sc2.out").toStdString();
  EXPECT_TRUE(out.contains("WINS=1")) << out.toStdString();
  EXPECT_TRUE(out.contains("BUS=1")) << out.toStdString();
  EXPECT_TRUE(out.contains("ACTIVE=first")) << out.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("sc.out").toStdString();
  EXPECT_TRUE(out.contains("LOCK2=free")) << out.toStdString();
}

// The save button's menu opened with the mouse, its picture kept, and Save
// as typed into the file dialog: the new file holds the sector and takes the
// lock, the old one is free; Escape shuts the menu without a command.
TEST_F(RidAVRun, SaveAsFromTheSaveButtonsMenu) {
  WriteSector(dir.filePath("S7.SCxml"), 5);
  const QString probe = QStringLiteral(
      "python3 -c 'import fcntl,sys\nf=open(sys.argv[1],\"rb\")\ntry:\n  "
      "fcntl.flock(f,fcntl.LOCK_EX|fcntl.LOCK_NB);print(\"free\")\nexcept OSError: print(\"held\")' ");
  // a: the arrow of the save button's menu, right of the open and save
  // buttons in the window font of the program's default font settings.
  const QString body =
      QStringLiteral("a=329; \"$P/Plovit\" /SC \"$D/S7.SCxml\" > \"$D/sc.out\" 2>&1 & p=$!; "
                     "ok; win 'S7.SCxml'; pl_focus \"$w\"; pl_still \"$w\"; "
                     "b=$(xdotool search --onlyvisible --name 'S7.SCxml' | head -1); "
                     "eval $(xdotool getwindowgeometry --shell \"$w\"); "
                     "n=$(pl_nwin $p); xdotool mousemove --window \"$w\" $a $((HEIGHT - 15)) click 1; "
                     "pl_newwin $p $n; pl_still root; "
                     "import -window root \"%1/ridav-96-savemenu.png\"; "
                     "xdotool key Escape; pl_shutwin $p $n; echo T0=$(xdotool getwindowname \"$w\"); "
                     "xdotool mousemove --window \"$w\" $a $((HEIGHT - 15)) click 1; pl_newwin $p $n; "
                     "xdotool key Down Return; pl_asked \"$w\"; pl_focus \"$q\"; xdotool key ctrl+a; "
                     "xdotool type --delay 20 \"$D/as.SCxml\"; xdotool key Return; pl_gone \"$q\"; "
                     "pl_title \"$w\" '*as.SCxml*' 30; "
                     "echo \"T1=$(xdotool getwindowname \"$w\")\"; echo OLD=$(")
          .arg(shots) +
      probe + QStringLiteral("\"$D/S7.SCxml\"); echo NEW=$(") + probe +
      QStringLiteral("\"$D/as.SCxml\"); "
                     // Save as once more, a name typed without an extension.
                     "pl_focus \"$w\"; xdotool mousemove --window \"$w\" $a $((HEIGHT - 15)) click 1; pl_newwin $p $n; "
                     "xdotool key Down Return; pl_asked \"$w\"; pl_focus \"$q\"; xdotool key ctrl+a; "
                     "xdotool type --delay 20 \"$D/fara\"; xdotool key Return; pl_gone \"$q\"; "
                     "pl_title \"$w\" '*fara.SCxml*' 30; echo \"T2=$(xdotool getwindowname \"$w\")\"; "
                     "pl_focus \"$w\"; xdotool key alt+F4; ended");
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains(QRegularExpression("T0=[^\n]*\\[S7.SCxml\\]"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression("T1=[^\n]*\\[as.SCxml\\]"))) << out.toStdString() << File("sc.out").toStdString();
  EXPECT_TRUE(out.contains("OLD=free")) << out.toStdString();
  EXPECT_TRUE(out.contains("NEW=held")) << out.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("sc.out").toStdString();
  TFileDocCad back(true);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(dir.filePath("as.SCxml"), ver));
  EXPECT_EQ(back.Rows().RowCount(), 6);
  EXPECT_GT(QFileInfo(shots + "/ridav-96-savemenu.png").size(), 0);
  // The name without an extension took the filter's.
  EXPECT_TRUE(out.contains(QRegularExpression("T2=[^\n]*\\[fara.SCxml\\]"))) << out.toStdString();
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("fara")));
  TFileDocCad plain(true);
  ASSERT_TRUE(plain.LoadFromXmlFile(dir.filePath("fara.SCxml"), ver));
  EXPECT_EQ(plain.Rows().RowCount(), 6);
}

// Another process speaks to a running editor over the bus: the cell payload
// of its file is taken (another letter case is another file), the held
// file is claimed, and the lists of a held file come back to the asking
// window in the layout python3 reads.
TEST_F(RidAVRun, AnotherProcessAsksTheEditorOverTheBus) {
  WriteSector(dir.filePath("S7.SCxml"), 4);
  const QString file = dir.filePath("S7.SCxml");
  // Every register beside the program, so that the start shows no message.
  PLOVIT_REQUIRE_TOOL("python3");
  const QString regs = test::RegistersFixtureDir() + "/utf16/";
  for (const char16_t* name : {kSirutaFileName, kCodPostFileName, kOcpiInfoFileName}) {
    QFile::remove(QDir(prog).filePath(QString::fromUtf16(name)));
    ASSERT_TRUE(QFile::copy(regs + QString::fromUtf16(name), QDir(prog).filePath(QString::fromUtf16(name))));
  }
  qputenv("PLOVIT_RUNTIME_DIR", dir.path().toLocal8Bit());
  struct Unset {
    ~Unset() { qunsetenv("PLOVIT_RUNTIME_DIR"); }
  } unset;
  auto me = BusWindow::Register(QStringLiteral("TFormRozIRI"), QStringLiteral("uat"));
  ASSERT_TRUE(me);
  QString find, locStr, tarla;
  me->SetHandler([&](const CopyDataMessage& m) {
    if (m.code == 10106) find = m.text;
    if (m.code == 10102) locStr = m.text;
    if (m.code == 10104) tarla = m.text;
    return qint64(m.code);
  });
  // Another sector window: told of the new editor (10012) and of its file (10011).
  auto peerSC = BusWindow::Register(QStringLiteral("TFormRidAV"), QStringLiteral("other sector"));
  ASSERT_TRUE(peerSC);
  std::vector<quint64> told;
  peerSC->SetHandler([&](const CopyDataMessage& m) {
    told.push_back(m.code);
    return qint64(m.code);
  });
  QProcess p;
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("QT_QPA_PLATFORM", "offscreen");
  env.insert("PLOVIT_RUNTIME_DIR", dir.path());
  env.insert("PLOVIT_LANGUAGE_CHOICE", "");
  p.setProcessEnvironment(env);
  p.start(QDir(prog).filePath("Plovit"), {"/SC", file});
  ASSERT_TRUE(p.waitForStarted());
  // Bounded wait for the editor's window, then for its file.
  WindowHandle sc = 0;
  for (int i = 0; i < 100 && !sc; ++i) {
    for (const WindowInfo& w : EnumBusWindows())
      if (w.className == QLatin1String("TFormRidAV") && w.handle != peerSC->Handle()) sc = w.handle;
    if (!sc) ProcessBusMessages(100);
  }
  if (!sc) p.kill(), p.waitForFinished(3000);
  ASSERT_NE(sc, 0u) << "no editor window on the bus: " << p.readAllStandardError().toStdString() << p.readAllStandardOutput().toStdString();
  qint64 held = 0;
  for (int i = 0; i < 100 && held != 10014; ++i) {
    held = SendCopyData(sc, me->Handle(), 10018, file, 2000).answer;
    if (held != 10014) QThread::msleep(100);
  }
  EXPECT_EQ(held, 10014);
  QString other = file;
  other.replace("S7.SCxml", "s7.SCxml");
  EXPECT_EQ(SendCopyData(sc, me->Handle(), 10018, other, 2000).answer, 10018);
  EXPECT_EQ(SendCopyData(sc, me->Handle(), 10010, "5;2;" + file, 2000).answer, 10014);
  EXPECT_EQ(SendCopyData(sc, me->Handle(), 10010, "5;2;" + other, 2000).answer, 10010);
  // The other sector window heard of the new editor and of its file.
  for (int i = 0; i < 50 && !(std::count(told.begin(), told.end(), 10011) && std::count(told.begin(), told.end(), 10012)); ++i)
    ProcessBusMessages(100);
  EXPECT_TRUE(std::count(told.begin(), told.end(), 10011) >= 1 && std::count(told.begin(), told.end(), 10012) >= 1)
      << told.size();
  // The lists of a held file: its tarlas, one per line ended by CR LF.
  EXPECT_EQ(SendCopyData(sc, me->Handle(), 10103, file, 10000).answer, 10104);
  EXPECT_EQ(SendCopyData(sc, me->Handle(), 10101, file, 10000).answer, 10102);
  EXPECT_EQ(SendCopyData(sc, me->Handle(), 10103, other, 10000).answer, 10103);  // not its file: no list
  {
    const QString t = dir.filePath("tarla.txt");
    ASSERT_TRUE(Write(t, tarla.toUtf8()));
    const test::ProcResult py = test::Run(
        "python3", {"-c",
                    "import sys\nt=open(sys.argv[1],encoding='utf-8',newline='').read()\n"
                    "assert t.endswith('\\r\\n') and '\\n' not in t.replace('\\r\\n',''), repr(t)\n"
                    "print(' '.join(t[:-2].split('\\r\\n')))",
                    t});
    EXPECT_EQ(py.out.trimmed(), QByteArray("11 12 13 14")) << py.err.constData();
  }
  EXPECT_EQ(SendCopyData(sc, me->Handle(), 10105, file, 10000).answer, 10106);
  ASSERT_FALSE(find.isEmpty());
  const QString txt = dir.filePath("find.txt");
  ASSERT_TRUE(Write(txt, find.toUtf8()));
  const test::ProcResult py = test::Run(
      "python3", {"-c",
                  "import sys\nt=open(sys.argv[1],encoding='utf-8',newline='').read()\n"
                  "l=t[:-2].split('\\r\\n')\nassert len(l)==28,len(l)\n"
                  "print(' '.join(l[i] for i in range(0,28,7)), l[3])",
                  txt});
  EXPECT_EQ(py.out.trimmed(), QByteArray("1001 1002 1003 1004 11")) << py.err.constData();
  p.terminate();
  if (!p.waitForFinished(5000)) p.kill();
  p.waitForFinished(5000);
  me.reset();
  peerSC.reset();
}

}  // namespace
}  // namespace plovit::cadastre

namespace plovit::cadastre {
namespace {

// The road of a sector from the drawing: the CAD side leaves the drawing's
// records (UTF-16 with its mark, written by python3) in the exchange file
// and starts `Plovit GSC` with the simulated CAD's window; the editor takes
// and empties the file, tells the CAD 113 and fills the table (sorted by
// land identifier). A python3 peer on the bus answers "DONE" for a save
// into the drawing (its handles go into column 1 of the rows it names) and
// "PLNS_SAVED" with two plan sheets (each row's sheet into column 15).
// Ctrl+S with a name typed into the file dialog writes the table, which
// python3 reads back as the golden rows. Closing asks question 3012 (the
// drawing's data changed since they came) and, "Nu" chosen, tells the CAD 112.
TEST_F(RidAVRun, TheDrawingsRecordsThroughAGscStartIntoASavedSector) {
  const QString writer = dir.filePath("records.py");
  ASSERT_TRUE(Write(writer,
                    "import sys, codecs\n"
                    "L = []\n"
                    "for k, (h, i) in enumerate([('1A', '103'), ('2B', '101'), ('3C', '102')]):\n"
                    "    x = 500000 + 40 * k\n"
                    "    L += ['IMOB_DATA', 'X 0 0', 'T', '3', h, i, '4', '202,17300', '1 %d 400000' % x,\n"
                    "          '2 %d 400000' % (x + 20), '3 %d 400020' % (x + 20), '4 %d 400020' % x, 'END', '0']\n"
                    "open(sys.argv[1], 'wb').write(codecs.BOM_UTF16_LE + ('\\r\\n'.join(L) + '\\r\\n').encode('utf-16-le'))\n"));
  const test::ProcResult py = test::Run("python3", {writer, exch});
  ASSERT_EQ(py.exitCode, 0) << py.err.constData();
  // A python3 peer speaking the CAD's side on the bus: the answer of a save
  // into the drawing left in the exchange file, then "DONE" sent to the
  // editor's window (the wire form of the bus: little-endian header, the
  // text in UTF-16 with its end mark).
  ASSERT_TRUE(Write(dir.filePath("done.py"),
                    "import sys, os, glob, json, socket, struct\n"
                    "bus, exch, answer = sys.argv[1], sys.argv[2], sys.argv[3]\n"
                    "if answer == 'DONE':\n"
                    "    lines = ['DWG_FILE', os.path.join(bus, 'plan.dwg')]\n"
                    "    for row, h in ((1, 'A1F'), (2, 'A2F'), (3, 'A3F')): lines += ['PARC_IMOB', h, str(row), 'ENDC']\n"
                    "else:\n"
                    "    lines = []\n"
                    "    for nr, x0, x1 in (('7', 499990, 500065), ('8', 500070, 500200)):\n"
                    "        lines += ['ENT_PLNS', '', nr, '1 %d 399990' % x0, '2 %d 399990' % x1, '3 %d 400030' % x1,\n"
                    "                  '4 %d 400030' % x0, 'END']\n"
                    "text = '\\r\\n'.join(lines) + '\\r\\n'\n"
                    "open(exch, 'wb').write(text.encode('ascii') if answer == 'DONE' else b'\\xff\\xfe' + text.encode('utf-16-le'))\n"
                    "for info in glob.glob(os.path.join(bus, '**', '*.info'), recursive=True):\n"
                    "    w = json.load(open(info))\n"
                    "    if w.get('class') != 'TFormRidAV': continue\n"
                    "    data = answer.encode('utf-16-le') + b'\\0\\0'\n"
                    "    s = socket.socket(socket.AF_UNIX, socket.SOCK_STREAM); s.settimeout(10)\n"
                    "    s.connect(info[:-5] + '.sock')\n"
                    "    s.sendall(struct.pack('<IHHQQQI', 0x42564C50, 1, 1, 0, int(w['handle']), 1, len(data)) + data)\n"
                    "    reply = b''\n"
                    "    while len(reply) < 16: reply += s.recv(16 - len(reply))\n"
                    "    print('ANSWER', struct.unpack('<IIq', reply)[2]); break\n"
                    "else: print('NOWINDOW')\n"));
  const QString saved = dir.filePath("gsc.SCxml");
  const QString body = QStringLiteral(
      "\"$P/Plovit\" GSC \"$h\" \"\" \"$D/plan.dwg\" 4 0 0 > \"$D/gsc.out\" 2>&1 & p=$!; "
      "ok; win 'Plovit - Sector'; "
      "pl_until 30 'the exchange file emptied' test ! -s \"$E\"; echo EXCH=$(stat -c %s \"$E\"); "
      "python3 \"$D/done.py\" \"$D\" \"$E\" DONE; "
      "pl_until 30 'the exchange file emptied' test ! -s \"$E\"; echo EXCH2=$(stat -c %s \"$E\"); "
      "python3 \"$D/done.py\" \"$D\" \"$E\" PLNS_SAVED; "
      "pl_until 30 'the exchange file emptied' test ! -s \"$E\"; echo EXCH3=$(stat -c %s \"$E\"); "
      "pl_focus \"$w\"; xdotool key ctrl+s; pl_asked \"$w\"; pl_focus \"$q\"; xdotool key ctrl+a; "
      "xdotool type --delay 20 \"$D/gsc.SCxml\"; xdotool key Return; "
      "pl_until 60 'the file $D/gsc.SCxml' [ -s \"$D/gsc.SCxml\" ]; pl_gone \"$q\"; "
      "echo \"TITLE=$(xdotool getwindowname \"$w\")\"; "
      "[ -s \"$D/gsc.SCxml\" ] || { echo NOSAVE; for x in $(xdotool search --onlyvisible --name .); do "
      "echo \"WIN=$(xdotool getwindowname $x)\"; done; kill $p; }; "
      "pl_focus \"$w\"; xdotool key alt+F4; "
      "pl_asked \"$w\"; "
      "echo \"ASKED=$(xdotool getwindowname \"$q\")\"; pl_focus \"$q\"; xdotool key Tab space; ended");
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_FALSE(out.contains("NOTFOUND")) << out.toStdString() << File("gsc.out").toStdString();
  EXPECT_TRUE(out.contains("EXCH=0")) << out.toStdString() << File("gsc.out").toStdString();
  EXPECT_EQ(out.count("ANSWER 1"), 2) << out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(out.contains("EXCH2=0")) << out.toStdString();  // each answer read and the file emptied
  EXPECT_TRUE(out.contains("EXCH3=0")) << out.toStdString();
  EXPECT_TRUE(out.contains("TITLE=Plovit - Sector cadastral [gsc.SCxml]")) << out.toStdString();
  // The close asked its question in a window of its own.
  EXPECT_TRUE(out.contains(QRegularExpression("ASKED=(?!Plovit - Sector)[^\n]+\n"))) << out.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("gsc.out").toStdString();
  const QStringList log = CadMessages();
  EXPECT_TRUE(log.contains(QStringLiteral("113 "))) << log.join('|').toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("112 "))) << log.join('|').toStdString();
  // The saved rows: the handles "DONE" gave their rows, land identifier,
  // measured area, an outline of four points; in the order of the land
  // identifiers.
  const test::ProcResult dump = test::Run(
      "python3", {"-c",
                  "import sys, json, xml.etree.ElementTree as E\n"
                  "root = E.parse(sys.argv[1]).getroot()\n"
                  "rows = [[m.findtext('Col1'), m.findtext('Col2'), m.findtext('Col3'), m.findtext('Col15'),\n"
                  "         len(list(m.find('EntPoly'))) if m.find('EntPoly') is not None else 0]\n"
                  "        for m in root.find('Imobile')]\n"
                  "print(json.dumps(rows, separators=(',', ':')))\n",
                  saved});
  ASSERT_EQ(dump.exitCode, 0) << dump.err.constData();
  EXPECT_EQ(dump.out.trimmed(), QByteArray(R"([["A1F","101","400","7",4],["A2F","102","400","8",4],["A3F","103","400","7",4]])"));
}


// "+DelEntImob " inside a `Plovit GSC` start, with the simulated CAD program
// answering from its scenario: the first two rows (2B, 3C after the sort by
// land identifier) are asked with Shift+Del, the user moves to the third
// row before the answer (Shift let go before Delete, as xdotool and many
// hands do), and the CAD's "DELETED" names 2B and 1A. Only row
// 1 loses its handle and outline; Ctrl+Z brings them back in one step (both
// states saved with Ctrl+S and read by python3). The answer comes 4 s after
// the request, room enough for the key on a busy machine.
TEST_F(RidAVRun, DeletedInsideAGscStartClearsOnlyTheRowsAskedAfterTheUserMovedOn) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString writer = dir.filePath("records.py");
  ASSERT_TRUE(Write(writer,
                    "import sys, codecs\n"
                    "L = []\n"
                    "for k, (h, i) in enumerate([('1A', '103'), ('2B', '101'), ('3C', '102')]):\n"
                    "    x = 500000 + 40 * k\n"
                    "    L += ['IMOB_DATA', 'X 0 0', 'T', '3', h, i, '4', '202,17300', '1 %d 400000' % x,\n"
                    "          '2 %d 400000' % (x + 20), '3 %d 400020' % (x + 20), '4 %d 400020' % x, 'END', '0']\n"
                    "open(sys.argv[1], 'wb').write(codecs.BOM_UTF16_LE + ('\\r\\n'.join(L) + '\\r\\n').encode('utf-16-le'))\n"));
  const test::ProcResult py = test::Run("python3", {writer, exch});
  ASSERT_EQ(py.exitCode, 0) << py.err.constData();
  ASSERT_TRUE(Write(dir.filePath("scenario.txt"), "reply +DelEntImob DELETED after 4000\nrecord +DelEntImob DEL_ENTS|2B|1A\n"));
  cadArgs = QStringLiteral("--exchange \"$E\"");
  const QString saved = dir.filePath("del.SCxml");
  const QString body = QStringLiteral(
      "\"$P/Plovit\" GSC \"$h\" \"\" \"$D/plan.dwg\" 4 0 0 > \"$D/gsc.out\" 2>&1 & p=$!; "
      "ok; win 'Plovit - Sector'; "
      "pl_until 30 'the exchange file emptied' test ! -s \"$E\"; echo EXCH=$(stat -c %s \"$E\"); "
      "pl_focus \"$w\"; xdotool key ctrl+Home shift+Down; xdotool key shift+Delete; "
      "pl_until 60 '+DelEntImob in the CAD log' grep -q '+DelEntImob' \"$D/cad.log\"; "
      "xdotool key Down; "
      "pl_until 60 'the CAD answer DELETED' grep -q 'answer DELETED' \"$D/cad.out\"; "
      "pl_until 30 'the exchange file emptied' test ! -s \"$E\"; echo EXCH2=$(stat -c %s \"$E\"); "
      "pl_focus \"$w\"; xdotool key ctrl+s; "
      "pl_asked \"$w\"; "
      "pl_focus \"$q\"; xdotool key ctrl+a; xdotool type --delay 20 \"$D/del.SCxml\"; xdotool key Return; "
      "pl_until 60 'the file $D/del.SCxml' [ -s \"$D/del.SCxml\" ]; pl_gone \"$q\"; "
      "cp \"$D/del.SCxml\" \"$D/first.SCxml\"; m=$(md5sum < \"$D/del.SCxml\"); "
      "pl_focus \"$w\"; xdotool key ctrl+z ctrl+s; "
      "pl_until 30 'the file to change' pl_md5not \"$D/del.SCxml\" \"$m\"; "
      "pl_focus \"$w\"; xdotool key alt+F4; "
      "pl_asked \"$w\"; "
      "pl_focus \"$q\"; xdotool key Tab space; ended");
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_FALSE(out.contains("NOTFOUND")) << out.toStdString() << File("gsc.out").toStdString();
  EXPECT_TRUE(out.contains("EXCH=0")) << out.toStdString();
  EXPECT_TRUE(out.contains("EXCH2=0")) << out.toStdString() << File("cad.out").toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("gsc.out").toStdString();
  EXPECT_TRUE(CadMessages().contains(QStringLiteral("1 +DelEntImob "))) << CadMessages().join('|').toStdString();
  const auto dump = [&](const QString& file) {
    const test::ProcResult d = test::Run(
        "python3", {"-c",
                    "import sys, json, xml.etree.ElementTree as E\n"
                    "root = E.parse(sys.argv[1]).getroot()\n"
                    "rows = [[m.findtext('Col1') or '', m.findtext('Col2'),\n"
                    "         len(list(m.find('EntPoly'))) if m.find('EntPoly') is not None else 0]\n"
                    "        for m in root.find('Imobile')]\n"
                    "print(json.dumps(rows, separators=(',', ':')))\n",
                    file});
    EXPECT_EQ(d.exitCode, 0) << d.err.constData();
    return d.out.trimmed();
  };
  EXPECT_EQ(dump(dir.filePath("first.SCxml")).toStdString(), R"([["","101",0],["3C","102",4],["1A","103",4]])")
      << out.toStdString() << File("cad.out").toStdString();
  EXPECT_EQ(dump(saved).toStdString(), R"([["2B","101",4],["3C","102",4],["1A","103",4]])");
}


// The sector editor's own save told to a UAT editor in another process: a
// UAT editor (`Plovit /UA`) lists S7.SCxml with stale counts; Ctrl+S in the
// sector editor (`Plovit /SC`) sends 10013, the UAT editor re-reads the row
// (its title marks the change) and answers 10019, after which the sector
// editor holds its file again (python3's shared flock fails). The UAT saved
// with Ctrl+S holds the row as the sector file says (python3 reads both).
TEST_F(RidAVRun, TheOwnSaveReachesAUatEditorInAnotherProcessAndTheFileIsHeldAgain) {
  PLOVIT_REQUIRE_TOOL("python3");
  WriteSector(dir.filePath("S7.SCxml"), 4);
  {
    TFileUAT u;
    TMemRowStore s(kUATSectorColCount, 2);
    // Columns 2, 8, 9 and 10: sector number, properties, first and last land identifier.
    s.SetCell(2, 1, QStringLiteral("7"));
    s.SetCell(kUATColFile, 1, QStringLiteral("S7.SCxml"));
    s.SetCell(kUATColImobCount, 1, QStringLiteral("1"));
    s.SetCell(9, 1, QStringLiteral("5"));
    s.SetCell(10, 1, QStringLiteral("6"));
    u.Sectors().TakeRows(s);
    u.Info().PersAut.Nume = QStringLiteral("Pop");
    u.Info().LucrNr = QStringLiteral("1");
    TFileHandle h;
    ASSERT_TRUE(u.SaveToXmlFile(dir.filePath("U.UATxml"), false, false, h));
    ReleaseFileLock(h);
  }
  ASSERT_TRUE(Write(dir.filePath("probe.py"),
                    "import fcntl, sys\n"
                    "f = open(sys.argv[1], 'rb')\n"
                    "try:\n"
                    "    fcntl.flock(f, fcntl.LOCK_SH | fcntl.LOCK_NB); print('FREE')\n"
                    "except BlockingIOError:\n"
                    "    print('HELD')\n"));
  const QString body = QStringLiteral(
      "\"$P/Plovit\" /UA \"$D/U.UATxml\" > \"$D/ua.out\" 2>&1 & pu=$!; ok 'U.UATxml'; win 'U.UATxml'; u=$w; "
      "\"$P/Plovit\" /SC \"$D/S7.SCxml\" > \"$D/sc.out\" 2>&1 & p=$!; ok; win 'S7.SCxml'; "
      "pl_until 30 'the lock HELD' pl_is HELD python3 \"$D/probe.py\" \"$D/S7.SCxml\"; "
      "echo \"UTITLE1=$(xdotool getwindowname \"$u\")\"; "
      "pl_focus \"$w\"; xdotool key ctrl+s; "
      "pl_title \"$u\" '*\\**' 30; "
      "echo \"UTITLE2=$(xdotool getwindowname \"$u\")\"; "
      "pl_until 30 'the lock HELD' pl_is HELD python3 \"$D/probe.py\" \"$D/S7.SCxml\"; "
      "echo \"LOCK=$(python3 \"$D/probe.py\" \"$D/S7.SCxml\")\"; "
      "m=$(md5sum < \"$D/U.UATxml\"); pl_focus \"$u\"; xdotool key ctrl+s; "
      "pl_until 30 'the file to change' pl_md5not \"$D/U.UATxml\" \"$m\"; "
      "kill $p $pu; wait $p $pu 2>/dev/null; echo DONE");
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_FALSE(out.contains("NOTFOUND")) << out.toStdString() << File("ua.out").toStdString() << File("sc.out").toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression("UTITLE1=[^\n*]*\n"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression("UTITLE2=[^\n]*\\*\n"))) << out.toStdString() << File("ua.out").toStdString();
  EXPECT_TRUE(out.contains("LOCK=HELD")) << out.toStdString() << File("sc.out").toStdString();
  const test::ProcResult dump = test::Run(
      "python3", {"-c",
                  "import sys, xml.etree.ElementTree as E\n"
                  "s = E.parse(sys.argv[2]).getroot().find('Sectoare')[0]\n"
                  "ids = [m.findtext('Col2') for m in E.parse(sys.argv[1]).getroot().find('Imobile')]\n"
                  "print(s.findtext('Col8'), s.findtext('Col9'), s.findtext('Col10'), len(ids), ids[0], ids[-1])\n",
                  dir.filePath("S7.SCxml"), dir.filePath("U.UATxml")});
  ASSERT_EQ(dump.exitCode, 0) << dump.err.constData();
  EXPECT_EQ(dump.out.trimmed(), QByteArray("4 1001 1004 4 1001 1004"));
}

}  // namespace
}  // namespace plovit::cadastre
