// `Plovit /CM` with a work file and `Plovit GCM` as the CAD starts it, under
// a real X server with a window manager and the simulated CAD on the bus:
// the options panel opened with its key and shut with Escape, Ctrl+S
// writing the open work, Ctrl+O opening another through the dialog, the
// codes 113 and 112 to the CAD; the window's pictures at the default size at
// scales 1 and 1.5, with the panel open and shut, are kept for a person to
// look at.
#include <QDir>
#include <QRegularExpression>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QTemporaryDir>

#include "FileDocCad.h"
#include "FreshProgramFolder.h"
#include "MyIniFis.h"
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

class GenCMRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xdotool", "import"}) PLOVIT_REQUIRE_TOOL(tool);
    prog = dir.filePath("prog");
    QString failed;
    ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
    ASSERT_TRUE(Write(QDir(prog).filePath("Plovit.ini"), "[Product info]\r\nLanguageFile=Plovit-romana.lng\r\n"));
    // A small register of units beside the program; the others are missing
    // and their messages are answered.
    ASSERT_TRUE(Write(QDir(prog).filePath("Siruta (2018).csv"),
                      "\xEF\xBB\xBFSIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n10;1;40;Cluj;12;;\n"
                      "200;10;3;Floreşti;12;Cluj-Napoca;2\n201;200;22;Floreşti;12;;\n202;200;23;Luna de Sus;12;;\n"));
    exch = QDir(prog).filePath("Plovit.$$$");
    ASSERT_TRUE(Write(exch, "SEL_POLY\r\n1A\r\n"));
    test::Touch(dir.filePath("scenario.txt"));
    test::Touch(dir.filePath("plan.dwg"));
    ASSERT_TRUE(pictures.isValid());
    shots = pictures.path();
    WriteWork("A.CMxml", "12/2026");
    WriteWork("B.CMxml", "13/2026");
  }

  void WriteWork(const char* name, const char* nr) {
    TFileDocCad w(false);
    wftest::FillWork(w, 6);
    // Cells in their clean form: the opened work is not modified.
    for (int r = 1; r <= 6; ++r) {
      if (r == 3) continue;
      w.Rows().SetCell(wcTarla, r, QString::number(10 + r));
      w.Rows().SetCell(wcParcela, r, QStringLiteral("%1/1").arg(r));
      w.Rows().SetCell(wcNrTitlu, r, QString::number(400 + r));
    }
    w.Info().DestTerenType = 0;
    w.Info().LucrNr = QString::fromUtf8(nr);
    TFileHandle h;
    QString why;
    ASSERT_TRUE(w.SaveToXmlFile(dir.filePath(name), false, false, h, &why)) << why.toStdString();
  }

  test::ProcResult Run(const QString& body, const QStringList& env = {},
                       const QString& screen = QStringLiteral("1600x1200")) {
    const QString script =
        QStringLiteral(
            "pl_openbox || exit 1; D=\"%1\"; P=\"%2\"; E='%4'; "
            "rm -f \"$D/cad.out\"; \"%3/cadsim\" --log \"$D/cad.log\" --scenario \"$D/scenario.txt\" --timeout 90 > \"$D/cad.out\" 2>&1 & "
            "cad=$!; pl_until 30 'the line HANDLE in $D/cad.out' grep -q HANDLE \"$D/cad.out\"; "
            "h=$(sed -n 's/^HANDLE //p' \"$D/cad.out\"); "
            "win() { pl_win \"$1\" 60; }; "
            // The error messages answered until what is waited for ($1) holds.
            "okstep() { e=$(xdotool search --onlyvisible --name Eroare | head -1); "
            "if [ -n \"$e\" ]; then pl_focus \"$e\"; xdotool key Return; pl_gone \"$e\"; return 1; fi; eval \"$1\"; }; "
            "ok() { pl_until 60 \"${1:-the editor's window}, its messages answered\" okstep "
            "\"${2:-xdotool search --onlyvisible --name 'Cadastre multiple' >/dev/null}\"; }; ")
            .arg(dir.path(), prog, test::BinDir(), exch) +
        body + QStringLiteral("; kill $cad $wm 2>/dev/null; exit 0");
    return test::RunScriptUnderX("-screen 0 " + screen + "x24 -dpi 96", script, {}, 150000,
                     QStringList{"QT_QPA_PLATFORM=xcb", "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_LANGUAGE_CHOICE="} +
                         env);
  }

  QString File(const char* name) const {
    QFile f(dir.filePath(name));
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  }
  QStringList CadMessages() const { return File("cad.log").split('\n', Qt::SkipEmptyParts); }

  // The window's pictures: the panel shut, then opened with its key.
  QString Shots(const QString& suffix) const {
    return QStringLiteral(
               "import -window \"$w\" \"%1/gencm-%2.png\"; "
               "pl_focus \"$w\"; s=$(pl_shot \"$w\"); xdotool key alt+r; pl_changed \"$w\" \"$s\"; pl_still \"$w\"; "
               "import -window \"$w\" \"%1/gencm-%2-panel.png\"; ")
        .arg(shots, suffix);
  }

  // The share of the pixels two pictures of the window differ in: the
  // options panel opened over the table changes a fifth of the window, a
  // focus frame moving a few hundred pixels.
  double ChangedShare(const QString& a, const QString& b) const {
    const QImage x(shots + "/" + a), y(shots + "/" + b);
    if (x.isNull() || x.size() != y.size()) return -1;
    qint64 changed = 0;
    for (int r = 0; r < x.height(); ++r)
      for (int c = 0; c < x.width(); ++c) changed += x.pixel(c, r) != y.pixel(c, r);
    return double(changed) / (qint64(x.width()) * x.height());
  }

  QTemporaryDir dir;
  QString prog, exch, shots;
  const test::TRunPictures pictures{QStringLiteral("gencm-shots")};
};

TEST_F(GenCMRun, OpenedWithAFileSavedWithCtrlSAndAnotherOpenedWithCtrlO) {
  const QString body =
      QStringLiteral("\"$P/Plovit\" /CM \"$D/A.CMxml\" > \"$D/cm.out\" 2>&1 & p=$!; "
                     "ok; win 'Cadastre multiple'; pl_focus \"$w\"; pl_still \"$w\"; "
                     "echo TITLE1=$(xdotool getwindowname \"$w\"); ") +
      Shots("96") +
      QStringLiteral(
          "s=$(pl_shot \"$w\"); xdotool key Escape; pl_changed \"$w\" \"$s\"; import -window \"$w\" \"%1/gencm-96-shut.png\"; "
          "echo EXCH=$(stat -c %s \"$E\"); "
          "rm \"$D/A.CMxml\"; xdotool key ctrl+s; pl_until 60 'the saved A.CMxml' test -f \"$D/A.CMxml\" && echo SAVED; "
          "pl_focus \"$w\"; xdotool key ctrl+o; pl_asked \"$w\"; pl_focus \"$q\"; xdotool type --delay 20 \"$D/B.CMxml\"; "
          "xdotool key Return; pl_gone \"$q\"; pl_title \"$w\" '*B.CMxml*' 60; echo TITLE2=$(xdotool getwindowname \"$w\"); "
          "pl_focus \"$w\"; xdotool key alt+F4; "
          "pl_rc $p")
          .arg(shots);
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains(QString::fromUtf8("TITLE1=Plovit - Cadastre multiple [A.CMxml]")))
      << out.toStdString() << File("cm.out").toStdString();
  // "/CM" never reads the exchange file.
  EXPECT_TRUE(out.contains("EXCH=14")) << out.toStdString();
  EXPECT_TRUE(out.contains("SAVED")) << out.toStdString() << File("cm.out").toStdString();
  EXPECT_TRUE(out.contains(QString::fromUtf8("TITLE2=Plovit - Cadastre multiple [B.CMxml]"))) << out.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("cm.out").toStdString();
  TFileDocCad back(false);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(dir.filePath("A.CMxml"), ver));
  EXPECT_EQ(back.Rows().RowCount(), 7);
  for (const char* s : {"gencm-96.png", "gencm-96-panel.png", "gencm-96-shut.png"})
    EXPECT_GT(QFileInfo(shots + "/" + s).size(), 0) << s;
  // Alt+R opened the options panel, Escape shut it.
  EXPECT_GT(ChangedShare("gencm-96.png", "gencm-96-panel.png"), 0.1);
  EXPECT_LT(ChangedShare("gencm-96.png", "gencm-96-shut.png"), 0.02);
}

// An edit still holding the focus when the work is closed from the title
// bar, another work opened or the work saved with Ctrl+S is the work's: a
// number typed into a cell whose editor is still open, a mention typed into
// the options panel. Closing and opening ask about it (Escape keeps the
// window and the text), Ctrl+S writes it (python3 reads both saves), and the
// window saved with the focus still in the edit closes unasked.
TEST_F(GenCMRun, AnEditStillHoldingTheFocusIsAskedAboutAndSaved) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString body = QStringLiteral(
      "\"$P/Plovit\" /CM \"$D/A.CMxml\" > \"$D/cm.out\" 2>&1 & p=$!; "
      "ok; win 'Cadastre multiple'; pl_focus \"$w\"; pl_still \"$w\"; "
      "ask() { if pl_asked \"$w\" 20; then echo \"$1=$(xdotool getwindowname \"$q\")\"; echo \"$1=$(xdotool getwindowname \"$q\")\" >&2; "
      "pl_focus \"$q\"; xdotool key $2; pl_gone \"$q\"; else echo \"$1=none\"; fi; pl_focus \"$w\"; }; "
      "save() { m=$(stat -c %y \"$D/A.CMxml\"); xdotool key ctrl+s; "
      "pl_until 30 'the save to write the file' pl_isnot \"$m\" stat -c %y \"$D/A.CMxml\"; cp \"$D/A.CMxml\" \"$D/$1\"; }; "
      "pl_isnot() { _plv=$1; shift; [ \"$(\"$@\")\" != \"$_plv\" ]; }; "
      "xdotool key ctrl+Home Right; xdotool type --delay 40 77; "
      "xdotool key alt+F4; ask CLOSE1 Escape; save cell.CMxml; "
      "s=$(pl_shot \"$w\"); xdotool key alt+r; pl_changed \"$w\" \"$s\"; xdotool key alt+m ctrl+a; "
      "xdotool type --delay 40 'ment nou'; xdotool key alt+F4; ask CLOSE2 Escape; "
      "xdotool key ctrl+a; xdotool type --delay 40 'ment doi'; xdotool key ctrl+o; ask OPEN1 Escape; "
      "save panel.CMxml; xdotool key alt+F4; if pl_ended $p 20; then echo CLOSED3; else echo ASKED3; fi; pl_rc $p");
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  // Each question is the editor's, not the file dialog.
  for (const char* key : {"CLOSE1=", "CLOSE2=", "OPEN1="})
    EXPECT_TRUE(out.contains(QRegularExpression(QLatin1String(key) + "(?!none|Plovit - Cadastre|Alege)[^\n]+\n")))
        << key << "\n" << out.toStdString() << File("cm.out").toStdString();
  EXPECT_TRUE(out.contains("CLOSED3")) << out.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("cm.out").toStdString();
  const test::ProcResult dump = test::Run(
      "python3", {"-c",
                  "import sys, xml.etree.ElementTree as E\n"
                  "for f in sys.argv[1:]:\n"
                  "  r = E.parse(f).getroot()\n"
                  "  ment = [e.text for e in r.iter('MentTeren')]\n"
                  "  first = r.find('Imobile')[0]\n"
                  "  print(ment, [c.tag for c in first if (c.text or '').startswith('77')])\n",
                  dir.filePath("cell.CMxml"), dir.filePath("panel.CMxml")});
  ASSERT_EQ(dump.exitCode, 0) << dump.err.constData();
  const QStringList lines = QString::fromUtf8(dump.out.trimmed()).split(u'\n');
  ASSERT_EQ(lines.size(), 2) << dump.out.toStdString();
  EXPECT_TRUE(lines[0].endsWith("['Col2']") || lines[0].endsWith("['Col3']")) << lines[0].toStdString();
  EXPECT_TRUE(lines[1].startsWith("['ment doi']")) << lines[1].toStdString();
}

TEST_F(GenCMRun, StartedByTheCadToldAtStartAndAtClose) {
  const QString body = QStringLiteral(
      "\"$P/Plovit\" GCM \"$h\" \"\" \"$D/plan.dwg\" 4 24 > \"$D/gcm.out\" 2>&1 & p=$!; "
      "ok; win 'Cadastre multiple'; pl_until 60 'the exchange file emptied' test ! -s \"$E\"; "
      "echo EXCH=$(stat -c %s \"$E\"); "
      // The exchange file is emptied as the window is made; its first work
      // (the lines read into the table, the table enabled, the window
      // activated) comes only once it is placed. The close is asked of the
      // window once it holds the focus and its picture holds still, and its
      // going is awaited, so that a close that did not take says so.
      // A close key the window took before its first work ended is asked
      // again once, only while no question of the window stands; what
      // stands after that is named.
      "pl_focus \"$w\" && pl_still \"$w\" && echo READY; n=$(pl_nwin $p); xdotool key alt+F4; "
      "pl_gone \"$w\" 15 || { [ \"$(pl_nwin $p)\" = \"$n\" ] && pl_focus \"$w\" && xdotool key alt+F4; pl_gone \"$w\" 30 || "
      "xdotool search --onlyvisible --pid $p getwindowname %@ 2>/dev/null | sed 's/^/STANDING /'; }; "
      "pl_rc $p");
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("EXCH=0")) << out.toStdString() << File("gcm.out").toStdString();
  EXPECT_TRUE(QFileInfo(exch).isFile());
  EXPECT_TRUE(out.contains("READY")) << out.toStdString() << r.err.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << r.err.toStdString() << File("gcm.out").toStdString();
  const QStringList log = CadMessages();
  EXPECT_TRUE(log.contains(QStringLiteral("113 "))) << log.join('|').toStdString();
  EXPECT_TRUE(log.contains(QStringLiteral("112 "))) << log.join('|').toStdString();
}

// The CAD side left the drawing's works (UTF-16, as it writes them): the
// table holds them after the start, and Ctrl+S through the dialog writes them;
// the dialog starts in the drawing's folder (the name typed alone lands
// beside the drawing).
TEST_F(GenCMRun, StartedByTheCadWithItsWorksAndSaved) {
  QStringList lines{"PLOVIT_CM", "17.3", "PF", "Popescu", "Ion"};
  while (lines.size() < 36) lines << QString();
  lines[6] = QStringLiteral("CJ");
  lines[7] = QStringLiteral("0042");
  lines[11] = QStringLiteral("03.04.2026");
  for (int i = 1; i <= 3; ++i)
    lines << QStringList{"IMOB_DATA", "X 0 0", "T", "4", QStringLiteral("%1A").arg(i), QString::number(40 + i),
                         QString::fromUtf8("Şcolii"), "", "V,17300",
                         QStringLiteral("1 %1 400000").arg(500000 + i * 100), QStringLiteral("2 %1 400000").arg(500050 + i * 100),
                         QStringLiteral("3 %1 400050").arg(500050 + i * 100), "END", "0", "0", "0"};
  QByteArray utf16("\xFF\xFE", 2);
  const QString text = lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
  utf16.append(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  ASSERT_TRUE(Write(exch, utf16));
  const QString body = QStringLiteral(
      "\"$P/Plovit\" GCM \"$h\" \"\" \"$D/plan.dwg\" 4 24 3 F > \"$D/gcm.out\" 2>&1 & p=$!; "
      "ok; win 'Cadastre multiple'; pl_until 60 'the exchange file emptied' test ! -s \"$E\"; "
      "echo EXCH=$(stat -c %s \"$E\"); pl_focus \"$w\"; pl_still \"$w\"; "
      "import -window \"$w\" \"%1/gencm-gcm-96.png\"; "
      "xdotool key ctrl+s; pl_asked \"$w\"; pl_focus \"$q\"; "
      "xdotool type --delay 20 \"Din desen.CMxml\"; xdotool key Return; "
      "pl_until 60 'the saved work' test -f \"$D/Din desen.CMxml\" && echo SAVED; pl_gone \"$q\"; "
      "pl_focus \"$w\"; xdotool key alt+d; ok 'the drawing script' '[ -s \"$P/Entities.lsp\" ]'; "
      "[ -s \"$P/Entities.lsp\" ] && echo SCRIPT && cp \"$P/Entities.lsp\" \"$D/Entities.lsp\"; "
      "pl_focus \"$w\"; xdotool key alt+F4; "
      "pl_asked \"$w\"; echo \"ASKED=$(xdotool getwindowname \"$q\")\"; pl_focus \"$q\"; xdotool key Tab space; "
      "pl_rc $p")
                           .arg(shots);
  const auto r = Run(body);
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("EXCH=0")) << out.toStdString() << File("gcm.out").toStdString();
  EXPECT_TRUE(out.contains("SAVED")) << out.toStdString() << File("gcm.out").toStdString();
  // The drawing's rows changed since they came and the CAD no answer gave:
  // closing asks whether to write them into the drawing ("Nu" chosen).
  EXPECT_TRUE(out.contains(QRegularExpression("ASKED=(?!Plovit - Cadastre)[^\n]+\n"))) << out.toStdString();
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("gcm.out").toStdString();
  // "Salvează în desen" (Alt+D): the script written, the CAD told to run it.
  EXPECT_TRUE(out.contains("SCRIPT")) << out.toStdString() << File("gcm.out").toStdString();
  EXPECT_TRUE(File("cad.log").contains(QStringLiteral("+SaveImob"))) << File("cad.log").toStdString();
  // The script run by the simulated CAD (an unknown function fails the
  // run): one closed polyline per work in the drawing it saves.
  const auto batch = test::Run(QDir(test::BinDir()).filePath("cadsim"),
                               {"--batch", "--dxf", dir.filePath("out.dxf"), "--exchange", dir.filePath("answer.txt"),
                                dir.filePath("Entities.lsp")},
                               {}, 60000);
  EXPECT_EQ(batch.exitCode, 0) << batch.out.toStdString() << batch.err.toStdString();
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  const auto ogr = test::Run("ogrinfo", {"-ro", "-al", "-q", dir.filePath("out.dxf")}, {}, 60000);
  const QString features = QString::fromUtf8(ogr.out);
  EXPECT_EQ(features.count(QStringLiteral("LINESTRING")) + features.count(QStringLiteral("POLYGON")), 3)
      << features.left(3000).toStdString();
  TFileDocCad back(false);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(dir.filePath("Din desen.CMxml"), ver));
  QStringList got;
  for (int row = 1; row < back.Rows().RowCount(); ++row)
    got << back.Rows().Cell(wcHandle, row) + u'|' + back.Rows().Cell(wcIdTeren, row) + u'|' +
               back.Rows().Cell(wcSupMas, row);
  EXPECT_EQ(got, QStringList({"1A|41|1250", "2A|42|1250", "3A|43|1250"}));
  EXPECT_EQ(back.Info().PersAut.Nume, QStringLiteral("Popescu"));
}

TEST_F(GenCMRun, PicturesAtScaleOneAndAHalf) {
  const QString body = QStringLiteral("\"$P/Plovit\" /CM \"$D/A.CMxml\" > \"$D/cm.out\" 2>&1 & p=$!; "
                                      "ok; win 'Cadastre multiple'; pl_focus \"$w\"; pl_still \"$w\"; ") +
                       Shots("144") +
                       QStringLiteral("xdotool key Escape alt+F4; pl_endrc \"$w\" $p");
  const auto r = Run(body, {"QT_SCALE_FACTOR=1.5"});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(r.out).contains("RC=0")) << r.out.toStdString() << File("cm.out").toStdString();
  EXPECT_GT(QFileInfo(shots + "/gencm-144-panel.png").size(), 0);
  EXPECT_GT(ChangedShare("gencm-144.png", "gencm-144-panel.png"), 0.1);
}

// An older version's deed-authority filters in the options file: as the
// window first becomes active the question comes over it, Return (Yes) takes
// them over and Return again erases the old section; the question's picture
// at 1366 by 768, at scales 1 and 1.5, is kept for a person to look at.
TEST_F(GenCMRun, TheOlderAuthorityFiltersAreOfferedAsTheWindowFirstBecomesActive) {
  for (const char* scale : {"1", "1.5"}) {
    SCOPED_TRACE(scale);
    const QString vud = QDir(prog).filePath("VUD.ini");
    {
      TIniFis ini(vud, false);
      ini.WriteInteger(QStringLiteral("GridFilterAutAct"), QStringLiteral("Count"), 1);
      ini.WriteString(QStringLiteral("GridFilterAutAct"), QStringLiteral("Row1"), QStringLiteral("\"2\u2022X\u2022Y\""));
      ini.EraseSection(QStringLiteral("GridFilterAutActV1"));
      ASSERT_TRUE(ini.UpdateFile());
    }
    const QString body =
        QStringLiteral(
            "\"$P/Plovit\" /CM \"$D/A.CMxml\" > \"$D/cm.out\" 2>&1 & p=$!; "
            "ok 'the question of the older filters' 'xdotool search --onlyvisible --name Confirmare >/dev/null'; "
            "q=$(xdotool search --onlyvisible --name Confirmare | head -1); pl_focus \"$q\"; pl_still \"$q\"; "
            "xdotool getwindowgeometry --shell \"$q\"; import -window \"$q\" \"%1/filters-%2.png\"; "
            "xdotool key Return; pl_gone \"$q\"; "
            "ok 'the question of erasing them' 'xdotool search --onlyvisible --name Confirmare >/dev/null'; "
            "q=$(xdotool search --onlyvisible --name Confirmare | head -1); pl_focus \"$q\"; "
            "xdotool key Return; pl_gone \"$q\"; "
            "ok; win 'Cadastre multiple'; pl_focus \"$w\"; pl_still \"$w\"; "
            "echo ASKED=$(xdotool search --onlyvisible --name Confirmare | wc -l); "
            "xdotool key alt+F4; pl_endrc \"$w\" $p")
            .arg(shots, QLatin1String(scale));
    const auto r = Run(body, {QStringLiteral("QT_SCALE_FACTOR=") + scale}, QStringLiteral("1366x768"));
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    EXPECT_TRUE(out.contains("ASKED=0")) << out.toStdString() << r.err.toStdString();
    EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("cm.out").toStdString() << r.err.toStdString();
    EXPECT_GT(QFileInfo(shots + "/filters-" + scale + ".png").size(), 0);
    const auto value = [&](const char* key) {
      const QRegularExpressionMatch m =
          QRegularExpression(QStringLiteral("^%1=(-?\\d+)$").arg(QLatin1String(key)), QRegularExpression::MultilineOption)
              .match(out);
      EXPECT_TRUE(m.hasMatch()) << key << ' ' << out.toStdString();
      return m.captured(1).toInt();
    };
    // The question lies wholly on the screen.
    EXPECT_GE(value("X"), 0);
    EXPECT_GE(value("Y"), 0);
    EXPECT_LE(value("X") + value("WIDTH"), 1366);
    EXPECT_LE(value("Y") + value("HEIGHT"), 768);
    const TIniFis ini(vud, true);
    EXPECT_FALSE(ini.SectionExists(QStringLiteral("GridFilterAutAct")));
    EXPECT_FALSE(ini.ReadString(QStringLiteral("GridFilterAutActV1"), QStringLiteral("Row1"), QString()).isEmpty());
  }
}

// On a screen of 1366 by 768 at scale 1.5 the window, placed for the first
// time, lies within the screen: its bars go on in further rows.
TEST_F(GenCMRun, FitsAScreenOf1366By768AtScaleOneAndAHalf) {
  const QString body = QStringLiteral("\"$P/Plovit\" /CM \"$D/A.CMxml\" > \"$D/cm.out\" 2>&1 & p=$!; "
                                      "ok; win 'Cadastre multiple'; pl_focus \"$w\"; pl_still \"$w\"; "
                                      "xdotool getwindowgeometry --shell \"$w\"; ") +
                       Shots("1366-144") +
                       QStringLiteral("xdotool key Escape alt+F4; pl_endrc \"$w\" $p");
  const auto r = Run(body, {"QT_SCALE_FACTOR=1.5"}, QStringLiteral("1366x768"));
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("RC=0")) << out.toStdString() << File("cm.out").toStdString();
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
