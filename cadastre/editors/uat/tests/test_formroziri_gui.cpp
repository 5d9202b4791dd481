// `Plovit /UA` with a UAT work of ten sectors under a real X server with a
// window manager, tried as a new user would: the window comes up with the
// file in its caption, a work note typed into its cell marks the caption,
// Ctrl+S saves it and takes the mark off, Alt+F4 closes; the file read back
// holds the note and every outline. A second "/UA" of the same file is handed
// to the open editor and ends without a window. The window's pictures at its
// default size at scales 1 and 1.5, in Romanian, are kept in uat-shots/ of
// the build's tests folder for a person to look at.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "FileUAT.h"
#include "GenUATSync.h"
#include "GenUATRules.h"
#include "Parcela.h"
#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "WorkTestKit.h"
#include "RunPictures.h"

namespace plovit::cadastre {
namespace {

bool Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

class RozIRIRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"}) PLOVIT_REQUIRE_TOOL(tool);
    prog = dir.filePath("prog");
    QString failed;
    ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
    ASSERT_TRUE(Write(QDir(prog).filePath("Plovit.ini"), "[Product info]\r\nLanguageFile=Plovit-romana.lng\r\n"));
    ASSERT_TRUE(pictures.isValid());
    shots = pictures.path();
    WriteWork(dir.filePath("Sat.UATxml"));
  }

  void WriteWork(const QString& path) {
    TMemRowStore s(kUATSectorColCount, 11);
    // The sector files, as old as the times the rows carry: nothing to read
    // again, at the start or at a save.
    const QString sectors = QFileInfo(path).absolutePath() + QStringLiteral("/sectoare");
    QDir().mkpath(sectors);
    for (int r = 1; r <= 10; ++r) {
      QFile f(sectors + QStringLiteral("/S%1.SCxml").arg(r));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      ASSERT_TRUE(f.setFileTime(QDateTime::fromSecsSinceEpoch(1734567890), QFileDevice::FileModificationTime));
    }
    Stamp = editing::UATFileStamp(sectors + QStringLiteral("/S1.SCxml"));
    for (int r = 1; r <= 10; ++r) {
      s.SetCell(1, r, QString("1A%1").arg(r));
      s.SetCell(2, r, QString::number(r));
      s.SetCell(kUATColFile, r, QString("sectoare/S%1.SCxml").arg(r));
      s.SetCell(5, r, "Popescu Ion");
      s.SetCell(6, r, r % 2 ? "Intravilan" : "Extravilan");
      s.SetCell(7, r, "Sat");
      s.SetCell(kUATColImobCount, r, QString::number(100 + r));
      s.SetCell(3, r, "1000000");
      s.SetCellTag(kUATColFile, r, r == 3 ? -Stamp : Stamp);
      s.SetOutline(r, wftest::Square(500000 + r * 1000, 400000, 1000, "P", r * 4));
    }
    TFileUAT u;
    u.Sectors().TakeRows(s);
    u.Info().PersAut.Nume = "Popescu";
    u.Info().PersAut.Prenume = "Ion";
    u.Info().PersAut.SerAut = "RO-CJ-F";
    u.Info().PersAut.NrAut = "0123";
    TFileHandle h;
    ASSERT_TRUE(u.SaveToXmlFile(path, false, false, h));
  }

  test::ProcResult Run(const QString& body, const QStringList& env = {},
                       const QString& screen = QStringLiteral("1600x1200x24")) {
    const QString script =
        QStringLiteral(
            "D=\"%1\"; P=\"%2\"; "
            "win() { pl_win \"$1\" 60 || echo NOTFOUND \"$1\"; }; "
            // A loaded machine may lose the closing key: when the program has
            // not ended, its window is made active and asked again.
            "ended() { pl_endrc \"$w\" $p; }; ")
            .arg(dir.path(), prog) +
        body + QStringLiteral("; exit 0");
    return test::RunUnderWindowManager(script, screen,
                                       QStringList{"PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_LANGUAGE_CHOICE="} + env);
  }
  QString File(const char* name) const {
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }

  QTemporaryDir dir;
  QString prog, shots;
  int64_t Stamp = 0;  // the sector files' time as the rows carry it
  const test::TRunPictures pictures{QStringLiteral("uat-shots")};
};

TEST_F(RozIRIRun, ATableOfTenSectorsEditedAndSavedWithTheKeys) {
  // A peer UAT editor on the bus that holds no file: it hears the new
  // editor's broadcasts.
  const QString body = QStringLiteral(
      "\"%2/cadsim\" --log \"$D/peer.log\" --class TFormRozIRI --timeout 60 > \"$D/peer.out\" 2>&1 & peer=$!; "
      "pl_until 30 'the peer editor on the bus' grep -q HANDLE \"$D/peer.out\"; "
      "\"$P/Plovit\" /UA \"$D/Sat.UATxml\" > \"$D/ua.out\" 2>&1 & p=$!; "
      "win 'Sat.UATxml'; pl_focus \"$w\"; pl_still \"$w\"; echo \"TITLE1=$(xdotool getwindowname \"$w\")\"; "
      "import -window \"$w\" \"%1/roziri-96.png\"; "
      // a second start with the same file is handed to this editor
      "\"$P/Plovit\" /UA \"$D/Sat.UATxml\" > \"$D/ua2.out\" 2>&1; echo RC2=$?; "
      "echo WINDOWS=$(xdotool search --onlyvisible --name 'Sat.UATxml' | wc -l); "
      "pl_focus \"$w\"; "
      "xdotool key Down; for i in $(seq 9); do xdotool key Right; done; "
      "xdotool type --delay 30 'de verificat'; xdotool key Return; pl_title \"$w\" '*\\*'; "
      "echo \"TITLE2=$(xdotool getwindowname \"$w\")\"; xdotool key ctrl+s; pl_untitle \"$w\" '*\\*'; "
      "echo \"TITLE3=$(xdotool getwindowname \"$w\")\"; xdotool key alt+F4; ended; kill $peer")
      .arg(shots, test::BinDir());
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_FALSE(out.contains("NOTFOUND")) << out.toStdString() << File("ua.out").toStdString();
  EXPECT_TRUE(out.contains("TITLE1=Plovit - Cadastru UAT [Sat.UATxml] - [Autorizat: Popescu Ion, RO-CJ-F 0123]\n"))
      << out.toStdString() << File("ua.out").toStdString();
  EXPECT_TRUE(out.contains("RC2=0")) << out.toStdString() << File("ua2.out").toStdString();
  EXPECT_TRUE(out.contains("WINDOWS=1")) << out.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression("TITLE2=[^\n]*\\*\n"))) << out.toStdString();
  EXPECT_TRUE(out.contains(QRegularExpression("TITLE3=[^\n]*\\]\n"))) << out.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("ua.out").toStdString();
  // The peer heard 10011 (a file loaded) and 10012 (a new editor is up), and
  // 10018 with the file of the second start.
  const QStringList peer = File("peer.log").split('\n', Qt::SkipEmptyParts);
  EXPECT_TRUE(peer.contains("10011 ")) << peer.join('|').toStdString();
  EXPECT_TRUE(peer.contains("10012 ")) << peer.join('|').toStdString();
  EXPECT_TRUE(peer.contains("10018 " + dir.filePath("Sat.UATxml"))) << peer.join('|').toStdString();
  TMemRowStore rows(kUATSectorColCount, 1);
  TFileUAT back(&rows);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(dir.filePath("Sat.UATxml"), ver));
  ASSERT_EQ(rows.RowCount(), 11);
  EXPECT_EQ(rows.Cell(gui::kUATColObs, 2), QStringLiteral("de verificat"));
  EXPECT_TRUE(rows.Cell(gui::kUATColObs, 1).isEmpty());
  EXPECT_EQ(rows.CellTag(kUATColFile, 3), -Stamp);
  for (int r = 1; r <= 10; ++r) ASSERT_NE(rows.Outline(r), nullptr) << r;
}

// A note typed into a cell whose editor is still open when the work is
// closed from the title bar or saved with Ctrl+S is the work's: closing asks
// about it (Escape keeps the window), Ctrl+S writes it, and the window then
// closes unasked.
TEST_F(RozIRIRun, ACellEditStillOpenIsAskedAboutAndSaved) {
  const QString body = QStringLiteral(
      "pl_isnot() { _plv=$1; shift; [ \"$(\"$@\")\" != \"$_plv\" ]; }; "
      "\"$P/Plovit\" /UA \"$D/Sat.UATxml\" > \"$D/ua.out\" 2>&1 & p=$!; "
      "win 'Sat.UATxml'; pl_focus \"$w\"; pl_still \"$w\"; "
      "xdotool key Down; for i in $(seq 9); do xdotool key Right; done; "
      "xdotool type --delay 30 'de verificat'; xdotool key alt+F4; "
      "if pl_asked \"$w\" 20; then echo \"CLOSE1=$(xdotool getwindowname \"$q\")\"; pl_focus \"$q\"; xdotool key Escape; "
      "pl_gone \"$q\"; else echo CLOSE1=none; fi; pl_focus \"$w\"; "
      "xdotool key Down; xdotool type --delay 30 'de semnat'; "
      "m=$(stat -c %y \"$D/Sat.UATxml\"); xdotool key ctrl+s; "
      "pl_until 30 'the save to write the file' pl_isnot \"$m\" stat -c %y \"$D/Sat.UATxml\"; "
      // The save's last steps may still hold the window on a loaded machine:
      // the close goes to it once it holds still, and is given again if lost.
      "pl_focus \"$w\"; pl_still \"$w\"; xdotool key alt+F4; "
      "if pl_close \"$w\" $p 20; then echo CLOSED2; else echo ASKED2; fi; ended");
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains(QRegularExpression("CLOSE1=(?!none|Plovit - Cadastru)[^\n]+\n"))) << out.toStdString()
                                                                                              << File("ua.out").toStdString();
  EXPECT_TRUE(out.contains("CLOSED2")) << out.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("ua.out").toStdString();
  TMemRowStore rows(kUATSectorColCount, 1);
  TFileUAT back(&rows);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(dir.filePath("Sat.UATxml"), ver));
  ASSERT_EQ(rows.RowCount(), 11);
  EXPECT_EQ(rows.Cell(gui::kUATColObs, 2), QStringLiteral("de verificat"));
  EXPECT_EQ(rows.Cell(gui::kUATColObs, 3), QStringLiteral("de semnat"));
}

TEST_F(RozIRIRun, PictureAtScaleOneAndAHalf) {
  const QString body = QStringLiteral(
      "\"$P/Plovit\" /UA \"$D/Sat.UATxml\" > \"$D/ua.out\" 2>&1 & p=$!; "
      "win 'Sat.UATxml'; pl_focus \"$w\"; pl_still \"$w\"; "
      "import -window \"$w\" \"%1/roziri-144.png\"; xdotool key alt+F4; ended")
      .arg(shots);
  const auto r = Run(body, {"QT_SCALE_FACTOR=1.5"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_FALSE(out.contains("NOTFOUND")) << out.toStdString() << File("ua.out").toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("ua.out").toStdString();
  EXPECT_TRUE(QFileInfo(QDir(shots).filePath("roziri-144.png")).size() > 0);
}

// On a screen of 1366 by 768 at scale 1.5 the window lies within the screen:
// its bars go on in further rows.
TEST_F(RozIRIRun, FitsAScreenOf1366By768AtScaleOneAndAHalf) {
  const QString body = QStringLiteral(
      "\"$P/Plovit\" /UA \"$D/Sat.UATxml\" > \"$D/ua.out\" 2>&1 & p=$!; "
      "win 'Sat.UATxml'; pl_focus \"$w\"; pl_still \"$w\"; xdotool getwindowgeometry --shell \"$w\"; "
      "import -window \"$w\" \"%1/roziri-1366-144.png\"; xdotool key alt+F4; ended")
      .arg(shots);
  const auto r = Run(body, {"QT_SCALE_FACTOR=1.5"}, QStringLiteral("1366x768x24"));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_FALSE(out.contains("NOTFOUND")) << out.toStdString() << File("ua.out").toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("ua.out").toStdString();
  const auto value = [&](const char* key) {
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(key)), QRegularExpression::MultilineOption)
            .match(out);
    EXPECT_TRUE(m.hasMatch()) << key << ' ' << out.toStdString();
    return m.captured(1).toInt();
  };
  const int x = value("X"), y = value("Y"), w = value("WIDTH"), h = value("HEIGHT");
  EXPECT_GE(x, 0);
  EXPECT_GE(y, 0);
  EXPECT_LE(x + w, 1366) << out.toStdString();
  EXPECT_LE(y + h, 768) << out.toStdString();
}

}  // namespace
}  // namespace plovit::cadastre
