// The previews of the sector window's current row offscreen: the preview
// menu's items and states, Ctrl+E, Ctrl+Q and Ctrl+W reaching their
// commands; the data sheet and the register page written as PDFs into the
// private preview folder (qpdf --check, pdftotext shows the land
// identifier), a second sheet while a viewer holds the first (a python3
// flock) named " (1)"; an incomplete row refused with 258 and nothing
// written; the title scans (a deed's scan wins over the folder search, 276
// for a number without a file); the signed sheet's scan; the row alone in
// Google Earth (python3 reads the KMZ) after its pause, with the program's
// number format, and its refusals 181 and 55; the annexes' page settings
// while the sheets are written and the table settings back afterwards.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCursor>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QProcess>
#include <QTemporaryDir>
#include <QShortcut>
#include <QToolButton>
#include <QKeyEvent>
#include <QElapsedTimer>
#include <QThread>
#include <QTimer>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

#include "../../../deliverables/tests/DocCadFixture.h"
#include "CoordixLib.h"
#include "FormMsgIniGE.h"
#include "FormCheckTabSC.h"
#include "FrmRidAV.h"
#include "HintWindows.h"
#include "ScreenProvider.h"
#include "SCWinChecks.h"
#include "SCWinDraw.h"
#include "SCWinBatches.h"
#include "SCWinOptions.h"
#include "SCWinRowMenu.h"
#include "InfoSuplLucr.h"
#include "MyIniFis.h"
#include "ProcessFlag.h"
#include "ProgressBarProc.h"
#include "MsgVUD.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "SCCheckedRows.h"
#include "SCTestKit.h"
#include "ShellOpen.h"
#include "VarMSO.h"
#include "WinFct.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class FormRidAVPrevTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    ASSERT_TRUE(run.isValid());
    qputenv("PLOVIT_RUNTIME_DIR", QFile::encodeName(run.filePath(QStringLiteral("rt"))));
    auto rec = std::make_unique<RecordingShellOpener>(true);
    opener = rec.get();
    SetShellOpener(std::move(rec));
  }
  void TearDown() override {
    form.reset();
    SetShellOpener(nullptr);
    qunsetenv("PLOVIT_RUNTIME_DIR");
    SCFixture::TearDown();
  }
  TFormRidAV& Form(bool withAuthorised = true) {
    if (withAuthorised) sctest::WriteAuthorisedPerson(files.optFile);
    TSCStart s;
    s.code = QStringLiteral("GSC");
    form = std::make_unique<TFormRidAV>(files, s);
    form->show();
    form->activateWindow();
    form->FormActivate();
    QApplication::processEvents();
    form->Editor().Document().WorkFile().OptSectCad().AddSemn = false;
    return *form;
  }
  // The unit of the sector (the village 202), sector 7 and the work number.
  void FillPanel() {
    ASSERT_TRUE(form->Address().SetAddrFromSiruta(202));
    form->findChild<QLineEdit*>(QStringLiteral("EditNrSectCad"))->setText(QStringLiteral("7"));
    if (auto* nr = form->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"))) nr->setText(QStringLiteral("12/2026"));
  }
  // Row r: the data sheets' property (SCCheckedRows.h).
  void FillRow(int r, const QString& id, const QString& titles = QString()) {
    sctest::FillCheckedRowSC(*form, r, id, titles, rowPitch, ownNumbers);
  }
  void Current(int row, int col = wcIdTeren) {
    form->Grid()->SetRow(row);
    form->Grid()->SetCol(col);
    form->RowMenu().UpdatePrevDocItems(row, true);
  }
  // The window's shortcut of Ctrl with the letter, as the key would run it.
  void CtrlKey(char letter) {
    const QString want = QStringLiteral("Ctrl+") + QLatin1Char(letter);
    int found = 0;
    for (QShortcut* s : form->findChildren<QShortcut*>())
      if (s->key().toString() == want) {
        ++found;
        emit s->activated();
      }
    EXPECT_EQ(found, 1) << want.toStdString();
  }
  QStringList Opened() const {
    QStringList l;
    for (const QUrl& u : opener->opened) l << u.toLocalFile();
    return l;
  }
  QString PdfText(const QString& pdf) {
    const test::ProcResult t = test::Run("pdftotext", {pdf, "-"});
    EXPECT_EQ(t.exitCode, 0) << t.err.toStdString();
    return QString::fromUtf8(t.out).simplified();
  }
  void ExpectGoodPdf(const QString& pdf, const QString& text) {
    const test::ProcResult q = test::Run("qpdf", {"--check", pdf});
    EXPECT_EQ(q.exitCode, 0) << pdf.toStdString() << "\n" << q.out.toStdString() << q.err.toStdString();
    EXPECT_TRUE(PdfText(pdf).contains(text)) << pdf.toStdString() << " lacks " << text.toStdString();
  }

  // Rows 60 m apart (40 m: side by side), all with the same land-book and
  // cadastral numbers unless ownNumbers.
  double rowPitch = 60;
  bool ownNumbers = false;
  QTemporaryDir run;
  RecordingShellOpener* opener = nullptr;
  std::unique_ptr<TFormRidAV> form;
};

TEST_F(FormRidAVPrevTest, TheMenuFollowsTheRowAndTheCtrlKeysReachTheirCommands) {
  TFormRidAV& f = Form(false);
  QMenu* menu = f.RowMenu().PopupMenuPrevDoc();
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->objectName(), QStringLiteral("PopupMenuPrevDoc"));
  struct TItem {
    const char* name;
    const char* caption;
  };
  const TItem items[] = {{"PrevDocFisaImob1", "Vizualizaţi fişa imobilului"},
                         {"PrevDocFisaImobSemn1", "Vizualizaţi fişă imobil semnată"},
                         {"PrevDocPagRegistru1", "Vizualizaţi pagina din registru"},
                         {"PrevTitlu1", "Vizualizaţi titlul"},
                         {"ImobDrawToGE1", "Desenaţi în Google Earth"}};
  ASSERT_EQ(menu->actions().size(), 5);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(menu->actions()[i]->objectName(), QLatin1String(items[i].name));
    EXPECT_EQ(menu->actions()[i]->text(), QString::fromUtf8(items[i].caption));
  }
  // The table menu's submenu takes the same items ending in 2, same states.
  auto* tableMenu = new QMenu(&f);
  f.RowMenu().AddPrevDocItemsSC(tableMenu, 2);
  ASSERT_EQ(tableMenu->actions().size(), 1);
  QMenu* table = tableMenu->actions()[0]->menu();
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(tableMenu->actions()[0]->text(), QString::fromUtf8("Vizualizări pe rândul curent"));
  ASSERT_EQ(table->actions().size(), 5);
  EXPECT_EQ(table->actions()[4]->objectName(), QStringLiteral("ImobDrawToGE2"));
  TXStringGrid* g = f.Grid();
  g->SetRowCount(3);
  g->SetCells(wcIdTeren, 1, QStringLiteral("5"));
  g->SetCells(wcNrTitlu, 2, QStringLiteral("T17"));
  const auto states = [&](QMenu* m) {
    QString s;
    for (QAction* a : m->actions()) s += a->isEnabled() ? u'1' : u'0';
    return s;
  };
  Current(1);
  EXPECT_EQ(states(menu), QStringLiteral("10100"));
  EXPECT_EQ(states(table), QStringLiteral("10100"));
  Current(2);
  EXPECT_EQ(states(menu), QStringLiteral("10110"));
  g->SetCells(wcImobil, 2, sctest::ImobSubparcels(1));
  Current(2);
  EXPECT_EQ(states(menu), QStringLiteral("10111"));

  // The keys: without an authorised person the two documents stop at 7;
  // the title of row 2 has no file: 276.
  for (char key : {'E', 'W'}) {
    sink.errors.clear();
    CtrlKey(key);
    ASSERT_EQ(sink.errors.size(), 1) << key;
    EXPECT_EQ(sink.errors[0], GetMsgVUD(7));
  }
  sink.errors.clear();
  CtrlKey('Q');
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(GetMsgVUD(276, QStringLiteral("*T17*.pdf")).left(60)))
      << sink.errors[0].toStdString();
  EXPECT_TRUE(opener->opened.isEmpty());
  // An empty row: every item off and the keys do nothing.
  g->SetRowCount(4);
  Current(3);
  EXPECT_EQ(states(menu), QStringLiteral("00000"));
  sink.errors.clear();
  for (char key : {'E', 'L', 'Q', 'W'}) CtrlKey(key);
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
}

TEST_F(FormRidAVPrevTest, TheDataSheetAndTheRegisterPageAsPdfsInThePrivateFolder) {
  for (const char* tool : {"soffice", "qpdf", "pdftotext", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  TFormRidAV& f = Form();
  FillPanel();
  FillRow(1, QStringLiteral("101"));
  FillRow(2, QStringLiteral("202"));
  Current(2);
  sink.errors.clear();
  // The annexes' page settings while the sheets are written (seen by the
  // shell opener as each PDF opens), the table settings in force afterwards.
  struct TSettingsSeen : RecordingShellOpener {
    bool Open(const QUrl& url) override {
      fonts << documents::ReportSettings().FontTabWriteMSO.Name;
      papers << documents::ReportSettings().PrnPaperMSO.PaperName;
      return RecordingShellOpener::Open(url);
    }
    QStringList fonts, papers;
  };
  auto seenOwn = std::make_unique<TSettingsSeen>();
  TSettingsSeen* seen = seenOwn.get();
  opener = seen;
  SetShellOpener(std::move(seenOwn));
  TOptSectCad& o = f.Editor().Document().WorkFile().OptSectCad();
  o.FontAnx[2].Name = QStringLiteral("Arial Narrow");
  o.PrnPaperAnx[0].PaperName = QStringLiteral("A3");
  documents::ReportSettings().FontTabWriteMSO.Name = QStringLiteral("Tabel");
  documents::ReportSettings().AlignTabMSO = 1;
  ASSERT_EQ(f.RowMenu().PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::FisaImob), 3) << sink.errors.join('\n').toStdString();
  EXPECT_EQ(seen->fonts, QStringList(3, QStringLiteral("Arial Narrow")));
  EXPECT_EQ(seen->papers, QStringList(3, QStringLiteral("A3")));
  EXPECT_EQ(documents::ReportSettings().FontTabWriteMSO.Name, QStringLiteral("Tabel"));
  EXPECT_EQ(documents::ReportSettings().AlignTabMSO, 1);
  const QStringList sheets = f.RowMenu().LastPrevFiles();
  ASSERT_EQ(sheets.size(), 3);
  const QString folder = QFileInfo(sheets[0]).absolutePath();
  EXPECT_TRUE(folder.startsWith(run.path())) << folder.toStdString();
  EXPECT_EQ(QFile::permissions(folder) & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteOther), 0);
  EXPECT_EQ(QFileInfo(sheets[0]).fileName(), QStringLiteral("202.pdf"));
  EXPECT_EQ(QFileInfo(sheets[1]).fileName(), QStringLiteral("202-C1-U1.pdf"));
  EXPECT_EQ(QFileInfo(sheets[2]).fileName(), QStringLiteral("202-C1-U2.pdf"));
  for (const QString& p : sheets) ExpectGoodPdf(p, QStringLiteral("ID imobil 202"));
  EXPECT_EQ(Opened(), sheets);

  // A viewer holds the sheet: the next preview keeps it and takes " (1)".
  QProcess holder;
  holder.start("python3", {"-c",
                           "import fcntl,sys\nf=open(sys.argv[1],'rb')\nfcntl.flock(f,fcntl.LOCK_SH)\n"
                           "print('held',flush=True)\nsys.stdin.read()\n",
                           sheets[0]});
  ASSERT_TRUE(holder.waitForReadyRead(30000));
  ASSERT_TRUE(holder.readAll().startsWith("held"));
  const QByteArray before = [&] {
    QFile h(sheets[0]);
    h.open(QIODevice::ReadOnly);
    return h.readAll();
  }();
  opener->opened.clear();
  ASSERT_EQ(f.RowMenu().PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::FisaImob), 3);
  EXPECT_EQ(QFileInfo(f.RowMenu().LastPrevFiles().value(0)).fileName(), QStringLiteral("202 (1).pdf"));
  EXPECT_EQ(QFileInfo(f.RowMenu().LastPrevFiles().value(1)).fileName(), QStringLiteral("202-C1-U1.pdf")) << "free again";
  QFile held(sheets[0]);
  ASSERT_TRUE(held.open(QIODevice::ReadOnly));
  EXPECT_EQ(held.readAll(), before) << "the held file is left as it was";
  holder.closeWriteChannel();
  holder.waitForFinished(30000);

  // The register page of row 1 and the register of its building's units.
  Current(1);
  opener->opened.clear();
  ASSERT_EQ(f.RowMenu().PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::PagRegistru), 2) << sink.errors.join('\n').toStdString();
  const QStringList reg = f.RowMenu().LastPrevFiles();
  ASSERT_EQ(reg.size(), 2);
  EXPECT_EQ(QFileInfo(reg[0]).fileName(), QString::fromUtf8("S7_Registrul_cadastral_al_imobilelor_FLOREŞTI_101.pdf"));
  EXPECT_EQ(QFileInfo(reg[1]).fileName(),
            QString::fromUtf8("S7_UI_101_C1_Registrul_cadastral_al_imobilelor_FLOREŞTI.pdf"));
  for (const QString& p : reg) ExpectGoodPdf(p, QStringLiteral("101"));
  EXPECT_EQ(Opened(), reg);
}

TEST_F(FormRidAVPrevTest, AnIncompleteRowIsRefusedAndNothingIsWritten) {
  TFormRidAV& f = Form();
  FillPanel();
  FillRow(1, QStringLiteral("101"));
  // The outline drawn in the CAD differs from the land's points: 249, then 258.
  auto moved = std::make_unique<TParcela>();
  moved->CopyFrom(f.Editor().Rows().Outline(1));
  moved->AddPoint(585100, 392100);
  f.Editor().Rows().SetOutline(1, std::move(moved));
  Current(1);
  sink.errors.clear();
  EXPECT_EQ(f.RowMenu().PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::FisaImob), 0);
  ASSERT_EQ(sink.errors.size(), 2) << sink.errors.join('\n').toStdString();
  EXPECT_EQ(sink.errors[0], GetMsgVUD(249, QStringLiteral("101")));
  EXPECT_EQ(sink.errors[1], GetMsgVUD(258));
  EXPECT_EQ(f.Grid()->Col(), wcImobil);
  // A holders cell without a holder: its error at column 11, then 258.
  FillRow(1, QStringLiteral("101"));
  f.Grid()->SetCells(wcPersoane, 1, QStringLiteral("x,y"));
  sink.errors.clear();
  EXPECT_EQ(f.RowMenu().PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::PagRegistru), 0);
  ASSERT_EQ(sink.errors.size(), 2) << sink.errors.join('\n').toStdString();
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("persoane"))) << sink.errors[0].toStdString();
  EXPECT_EQ(sink.errors[1], GetMsgVUD(258));
  EXPECT_EQ(f.Grid()->Col(), wcPersoane);
  // No sector number: 140 before anything is read.
  f.findChild<QLineEdit*>(QStringLiteral("EditNrSectCad"))->clear();
  sink.errors.clear();
  EXPECT_EQ(f.RowMenu().PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::FisaImob), 0);
  EXPECT_EQ(sink.errors, QStringList{GetMsgVUD(140)});
  EXPECT_TRUE(f.RowMenu().LastPrevFiles().isEmpty());
  EXPECT_TRUE(opener->opened.isEmpty());
  const QString dir = run.filePath(QStringLiteral("rt/previews"));
  EXPECT_TRUE(QDir(dir).entryList(QDir::Files).isEmpty());
}

// A command stopped for a field of the work options puts the pointer on that
// field while the program's move-the-mouse setting is on, and leaves it
// where it was otherwise.
TEST_F(FormRidAVPrevTest, TheSectorNumberAskedForGetsThePointerWithTheSetting) {
  TFormRidAV& f = Form();
  FillPanel();
  FillRow(1, QStringLiteral("101"));
  Current(1);
  auto* nr = f.findChild<QLineEdit*>(QStringLiteral("EditNrSectCad"));
  ASSERT_NE(nr, nullptr);
  nr->clear();
  const std::function<void()> commands[] = {
      [&] { f.RowMenu().PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::FisaImob); },
      [&] { f.Draw().DrawPlnsNrSCClick(); }};
  for (bool move : {true, false}) {
    GMutaMouse = move;
    for (size_t i = 0; i < std::size(commands); ++i) {
      SCOPED_TRACE(testing::Message() << "command " << i << (move ? ", pointer moved" : ", pointer kept"));
      const QPoint away(1, 1);
      QCursor::setPos(away);
      ASSERT_EQ(QCursor::pos(), away);
      sink.errors.clear();
      commands[i]();
      ASSERT_EQ(sink.errors, QStringList{GetMsgVUD(140)});
      QApplication::processEvents();
      ASSERT_TRUE(nr->isVisible());
      const QRect field(nr->mapToGlobal(QPoint(0, 0)), nr->size());
      if (move) {
        EXPECT_TRUE(field.contains(QCursor::pos())) << QCursor::pos().x() << "," << QCursor::pos().y();
      } else {
        EXPECT_EQ(QCursor::pos(), away);
      }
    }
  }
  GMutaMouse = true;
}

TEST_F(FormRidAVPrevTest, TitleScansAndTheSignedSheet) {
  TFormRidAV& f = Form();
  // The deeds folder of the work: a scan attached to deed 100, a PDF named
  // after title 300; title 400 has neither.
  const QString acte = Path(QStringLiteral("acte"));
  ASSERT_TRUE(QDir().mkpath(acte + QStringLiteral("/sub")));
  doccadtest::MakePdf(acte + QStringLiteral("/act 100.pdf"), {QStringLiteral("act")});
  doccadtest::MakePdf(acte + QStringLiteral("/sub/TP_300_Ion.pdf"), {QStringLiteral("titlu")});
  doccadtest::MakePdf(acte + QStringLiteral("/TP 100.pdf"), {QStringLiteral("not this one")});
  f.findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"))->setText(acte);
  FillRow(1, QStringLiteral("101"), QStringLiteral("100, 300, 400"));
  TDeedList deeds;
  deeds.LoadFromCsvString(f.Grid()->Cells(wcActe, 1), u',');
  TDeed d = deeds.GetDeed(0);
  d.ScanFile = acte + QStringLiteral("/act 100.pdf");
  deeds.SetDeed(0, d);
  f.Grid()->SetCells(wcActe, 1, deeds.SaveToCsvString(u','));
  Current(1);
  sink.errors.clear();
  EXPECT_EQ(f.RowMenu().PrevTitluClick(), 2);
  EXPECT_EQ(Opened(), (QStringList{acte + QStringLiteral("/act 100.pdf"), acte + QStringLiteral("/sub/TP_300_Ion.pdf")}));
  ASSERT_EQ(sink.errors.size(), 1) << sink.errors.join('\n').toStdString();
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("400"))) << sink.errors[0].toStdString();

  // The signed sheet: its scan opened; a program attached instead is only
  // shown in its folder; a missing scan is named beside the table.
  TImobil im;
  ASSERT_TRUE(im.LoadFromCsvString(f.Grid()->Cells(wcImobil, 1), u','));
  const auto attach = [&](const QString& file) {
    im.FScanFileFisaDate = file;
    f.Grid()->SetCells(wcImobil, 1, im.SaveToCsvString(u','));
    Current(1);
    opener->opened.clear();
  };
  attach(acte + QStringLiteral("/act 100.pdf"));
  EXPECT_TRUE(f.findChild<QAction*>(QStringLiteral("PrevDocFisaImobSemn1"))->isEnabled());
  FillPanel();
  EXPECT_EQ(f.RowMenu().PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::FisaImobSemn), 1);
  EXPECT_EQ(Opened(), QStringList{acte + QStringLiteral("/act 100.pdf")});
  QFile script(acte + QStringLiteral("/fisa.sh"));
  ASSERT_TRUE(script.open(QIODevice::WriteOnly));
  script.write("#!/bin/sh\n");
  script.close();
  attach(script.fileName());
  EXPECT_EQ(f.RowMenu().PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::FisaImobSemn), 1);
  EXPECT_EQ(Opened(), QStringList{acte});
  attach(acte + QStringLiteral("/lipsa.pdf"));
  EXPECT_EQ(f.RowMenu().PrevDocAllClick(TSCWinRowMenu::TSCPrevKind::FisaImobSemn), 0);
  EXPECT_TRUE(opener->opened.isEmpty());
}

class FormRidAVPrevGETest : public FormRidAVPrevTest {
 protected:
  void SetUp() override {
    FormRidAVPrevTest::SetUp();
    ASSERT_TRUE(prog.isValid());
    ASSERT_TRUE(QFile::link(test::BinDir() + "/libCoordix.so", prog.path() + "/libCoordix.so"));
    ASSERT_TRUE(QFile::link(test::SourceDir() + "/data/Transformations", prog.path() + "/Transformations"));
    ASSERT_TRUE(QFile::copy(test::SourceDir() + "/data/Coordix-english.err", prog.path() + "/Coordix-english.err"));
    frame::SetCoordixProgramFolder(prog.path());
    files.cfgFile = Path(QStringLiteral("Plovit.cfg"));
    frame::TPlovCfgFile cfg(prog.path());
    cfg.InitValCfg();
    ASSERT_TRUE(cfg.SetText("CfgInstrTran", "MtrFileDGE", QStringLiteral("Romania.xml")));
    cfg.SetInt("CfgInstrTran", "MtrIndexDGE", 2);
    ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
    // The notice before Google Earth silenced, as after its first showing.
    MsgIniGESettingsFile = Path(QStringLiteral("notice.ini"));
    QFile n(MsgIniGESettingsFile);
    ASSERT_TRUE(n.open(QIODevice::WriteOnly));
    n.write("[FormMsgIniGE setting]\r\nMsgNoShowGE=1\r\n");
  }
  void TearDown() override {
    frame::SetCoordixProgramFolder(QString());
    MsgIniGESettingsFile.clear();
    FormRidAVPrevTest::TearDown();
  }
  QTemporaryDir prog;
};

TEST_F(FormRidAVPrevGETest, TheCurrentRowAloneInGoogleEarthAndItsRefusals) {
  PLOVIT_REQUIRE_TOOL("python3");
  TFormRidAV& f = Form();
  FillRow(1, QStringLiteral("101"));
  FillRow(2, QStringLiteral("202"));
  const QString kmz = Path(QStringLiteral("rand.kmz"));
  f.RowMenu().GERowFile = [&] { return kmz; };
  // The pause comes after the hint and before the file; a locale's decimal
  // comma left by another command is replaced by the program's own format.
  QList<int> pauses;
  bool fileBeforePause = false;
  f.RowMenu().GEPause = [&](int ms) {
    pauses << ms;
    fileBeforePause = QFileInfo::exists(kmz);
  };
  FormatSettings().DecimalSeparator = u',';
  Current(2, wcNrTitlu);
  sink.errors.clear();
  ASSERT_TRUE(f.RowMenu().ImobDrawToGEClick()) << sink.errors.join('\n').toStdString();
  EXPECT_EQ(pauses, QList<int>{1500});
  EXPECT_FALSE(fileBeforePause);
  EXPECT_EQ(FormatSettings().DecimalSeparator, u'.');
  const test::ProcResult z = test::Run(
      "python3", {"-c",
                  "import zipfile,sys,re\n"
                  "z=zipfile.ZipFile(sys.argv[1]); n=[x for x in z.namelist() if x.endswith('.kml')]\n"
                  "b=z.read(n[0]); t=b.decode('utf-16' if b[:2] in (b'\\xff\\xfe', b'\\xfe\\xff') else 'utf-8')\n"
                  "print(len(re.findall('<Polygon', t)), '>202<' in t, '>101<' in t)\n",
                  kmz});
  ASSERT_EQ(z.exitCode, 0) << z.err.toStdString();
  EXPECT_EQ(z.out.trimmed(), "3 True False") << "only the current row: its land and two buildings";

  // Land identifiers that are not whole numbers above 0: 181 at column 2.
  for (const char* bad : {"12a", "0"}) {
    QFile::remove(kmz);
    f.Grid()->SetCells(wcIdTeren, 2, QLatin1String(bad));
    Current(2, wcNrTitlu);
    sink.errors.clear();
    EXPECT_FALSE(f.RowMenu().ImobDrawToGEClick()) << bad;
    EXPECT_EQ(sink.errors, QStringList{GetMsgVUD(181, QStringLiteral("2"))}) << bad;
    EXPECT_EQ(f.Grid()->Col(), wcIdTeren);
    EXPECT_FALSE(QFileInfo::exists(kmz));
  }
  EXPECT_EQ(pauses.size(), 1) << "no pause for a refused row";
  // A land parcel without points: 55 at the description.
  TImobil im;
  ASSERT_TRUE(im.LoadFromCsvString(f.Grid()->Cells(wcImobil, 1), u','));
  im.Parcele.GetParcelaTeren()->ClearPoints();
  f.Grid()->SetCells(wcImobil, 1, im.SaveToCsvString(u','));
  f.Editor().Rows().SetOutline(1, nullptr);
  Current(1, wcNrTitlu);
  sink.errors.clear();
  EXPECT_FALSE(f.RowMenu().ImobDrawToGEClick());
  EXPECT_EQ(sink.errors, QStringList{GetMsgVUD(55, QStringLiteral("TEREN"), QStringLiteral("101"))});
  EXPECT_EQ(f.Grid()->Col(), wcImobil);
  EXPECT_FALSE(QFileInfo::exists(kmz));
}

// The parcel-plan documents over three rows that pass the whole table check:
// the information dialog once, the models filled into the folder, the
// titles dated from the deeds; a failing check asks nothing and writes
// nothing, and so does a cancelled information dialog.
class FormRidAVPlanParcTest : public FormRidAVPrevTest {
 protected:
  void Models(const QStringList& names) {
    const QString models = Path(QStringLiteral("pp"));
    QDir().mkpath(models);
    TIniFis ini(files.optFile, false);
    ini.WriteString("GridFilesModelsDocsPP", "Path", models);
    ini.WriteInteger("GridFilesModelsDocsPP", "CountFiles", int(names.size()));
    for (int i = 0; i < names.size(); ++i) {
      QFile f(models + u'/' + names[i]);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("{\\rtf1\\ansi Plan parcelar sector NR_CONTR_SERV\\par}");
      ini.WriteString("GridFilesModelsDocsPP", QStringLiteral("FileIndex%1").arg(i),
                      names[i] + QString::fromUtf8("§§§Da"));
    }
  }
  void WaitCheck() {
    QElapsedTimer t;
    t.start();
    while (form->Checks().CheckRunning() && t.elapsed() < 120000) {
      QApplication::processEvents();
      QThread::msleep(5);
    }
    ASSERT_FALSE(form->Checks().CheckRunning());
    // The writing follows the check's end on the next turn of the events.
    for (int i = 0; i < 20; ++i) QApplication::processEvents();
  }
  QStringList Lines() {
    QStringList l;
    for (QTreeWidgetItemIterator it(form->FormCheck()->Tree()); *it; ++it) l << (*it)->text(0);
    return l;
  }
  void ThreeRows(const QString& thirdTitle = QStringLiteral("900")) {
    ASSERT_TRUE(sctest::FillCheckedSectorSC(*form, thirdTitle));
  }
};

TEST_F(FormRidAVPlanParcTest, ThreeCheckedRowsGiveTheParcelPlanDocuments) {
  PLOVIT_REQUIRE_TOOL("soffice");
  TFormRidAV& f = Form();
  ThreeRows();
  Models({QStringLiteral("Plan.rtf"), QStringLiteral("Tabel.rtf")});
  const QString docs = Path(QStringLiteral("docs"));
  QDir().mkpath(docs);
  int folders = 0, dialogs = 0;
  f.Batches().Dialogs.SaveDocsFolder = [&](const QString&) {
    ++folders;
    return docs;
  };
  f.Batches().Dialogs.InfoSuplPP = [&](TInfoSuplLucr& rec) {
    ++dialogs;
    rec.NrLucr = QStringLiteral("PP-7");
    rec.NrContrServ = QStringLiteral("C-45");
    return true;
  };
  sink.errors.clear();
  // The window's bar while the documents are made: one operation a data row.
  auto* bar = f.findChild<ui::TProgressBarProc*>(QStringLiteral("ProgressBarProcOper"));
  ASSERT_NE(bar, nullptr);
  std::vector<int> shown;
  int maxShown = -1;
  QObject::connect(bar, &QProgressBar::valueChanged, &f, [&](int v) {
    if (bar->isVisible()) shown.push_back(v), maxShown = bar->maximum();
  });
  ASSERT_TRUE(f.Batches().SaveDocsPlanParcClick()) << sink.errors.join('\n').toStdString();
  WaitCheck();
  ASSERT_TRUE(f.FormCheck()->LastRunValid()) << Lines().join('\n').toStdString();
  EXPECT_EQ(maxShown, f.Grid()->RowCount() - f.Grid()->FixedRows());
  ASSERT_FALSE(shown.empty());
  EXPECT_EQ(shown.back(), maxShown) << "run to its end";
  EXPECT_FALSE(bar->isVisible()) << "hidden after the run";
  EXPECT_EQ(QApplication::overrideCursor(), nullptr);
  EXPECT_EQ(folders, 1) << "no sector file: the folder is asked";
  EXPECT_EQ(dialogs, 1);
  EXPECT_EQ(f.Batches().SavedDocsPP(), 2);
  EXPECT_EQ(QDir(docs).entryList(QDir::Files, QDir::Name), (QStringList{"Plan.rtf", "Tabel.rtf"}));
  EXPECT_EQ(f.Editor().Document().WorkFile().InfoSuplLucrPP().NrLucr, QStringLiteral("PP-7"));
  EXPECT_TRUE(f.Editor().Modified()) << "the changed information marks the work";
  // Title 100 once, dated by its deed; 900 has no deed and no extract is set.
  EXPECT_EQ(f.Batches().LastPlanParcTitles(), (QStringList{QStringLiteral("100=15.03.2023"), QStringLiteral("900=-")}));
  const QStringList lines = Lines();
  // The passed check's heading and time, then the documents' lines.
  ASSERT_GE(lines.size(), 4) << lines.join('|').toStdString();
  EXPECT_EQ(lines[0], QString::fromUtf8("Verificare sector cadastral numărul %1 ...").arg(f.Options().NrSectCadEdit()->text()));
  EXPECT_TRUE(lines[1].startsWith(QStringLiteral("Timp scurs: 00:"))) << lines[1].toStdString();
  EXPECT_EQ(lines[2], QString());
  EXPECT_EQ(lines[3], QString::fromUtf8("Salvare fişiere cu documentele planului parcelar"));
  EXPECT_EQ(lines.filter(QString::fromUtf8("Salvare fişiere cu documentele planului parcelar")).size(), 1);
  EXPECT_EQ(lines.filter(QString::fromUtf8("Salvare finalizată")).size(), 1) << lines.join('|').toStdString();
  EXPECT_EQ(lines.filter(QString::fromUtf8("     Număr documente salvate: 2")).size(), 1) << lines.join('|').toStdString();
  // LibreOffice reads each document.
  const test::ProcResult t =
      test::Run("soffice", {"--headless", "--convert-to", "txt:Text", "--outdir", Path("txt"), docs + "/Plan.rtf"});
  ASSERT_EQ(t.exitCode, 0) << t.err.toStdString();
  QFile txt(Path("txt/Plan.txt"));
  ASSERT_TRUE(txt.open(QIODevice::ReadOnly));
  EXPECT_TRUE(txt.readAll().contains("Plan parcelar sector C-45")) << "the parcel-plan information's contract";
  EXPECT_FALSE(f.IsProcessBusy());
}

// Documents made with the user in another program and the message window
// closed: the program comes to the front with a beep and the counts stand in
// a colour hint over the table.
TEST_F(FormRidAVPlanParcTest, DocumentsMadeCallTheUserBackWithTheirCount) {
  TFormRidAV& f = Form();
  ThreeRows();
  Models({QStringLiteral("Plan.rtf"), QStringLiteral("Tabel.rtf")});
  const QString docs = Path(QStringLiteral("docs"));
  QDir().mkpath(docs);
  f.Batches().Dialogs.SaveDocsFolder = [&](const QString&) { return docs; };
  f.Batches().Dialogs.InfoSuplPP = [](TInfoSuplLucr&) { return true; };
  auto* beeper = new CountingBeeper;
  SetBeeper(std::unique_ptr<Beeper>(beeper));
  struct TBeeperBack {
    ~TBeeperBack() { SetBeeper(nullptr); }
  } beeperBack;
  QTimer away;
  away.setInterval(0);
  QObject::connect(&away, &QTimer::timeout, [&f] {
    if (QApplication::activeWindow()) QApplication::setActiveWindow(nullptr);
    if (f.FormCheck() && f.FormCheck()->isVisible()) f.FormCheck()->hide();
  });
  away.start();
  ASSERT_TRUE(f.Batches().SaveDocsPlanParcClick()) << sink.errors.join('\n').toStdString();
  WaitCheck();
  away.stop();
  ASSERT_EQ(f.Batches().SavedDocsPP(), 2) << Lines().join('\n').toStdString();
  EXPECT_EQ(beeper->Count(), 1);
  ASSERT_TRUE(ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible());
  QStringList hint = ui::ColorHintWindow()->Text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  for (QString& l : hint) l = l.trimmed();
  EXPECT_EQ(hint, (QStringList{QString::fromUtf8("Număr fişiere CGxml salvate: 0"),
                               QString::fromUtf8("Număr fişiere SHP salvate: 0"),
                               QString::fromUtf8("Număr documente salvate: 2")}))
      << ui::ColorHintWindow()->Text().toStdString();
  ui::HideColorHint();
}

TEST_F(FormRidAVPlanParcTest, AFailingCheckOrACancelledDialogWritesNothing) {
  TFormRidAV& f = Form();
  ThreeRows();
  Models({QStringLiteral("A.rtf"), QStringLiteral("B.rtf"), QStringLiteral("C.rtf")});
  const QString docs = Path(QStringLiteral("docs"));
  QDir().mkpath(docs);
  int asked = 0;
  f.Batches().Dialogs.SaveDocsFolder = [&](const QString&) {
    ++asked;
    return docs;
  };
  // A row without holders does not pass: nothing asked, nothing written.
  const QString holders = f.Grid()->Cells(wcPersoane, 2);
  f.Grid()->SetCells(wcPersoane, 2, QString());
  f.Batches().Dialogs.InfoSuplPP = [&](TInfoSuplLucr&) {
    ++asked;
    return true;
  };
  ASSERT_TRUE(f.Batches().SaveDocsPlanParcClick()) << sink.errors.join('\n').toStdString();
  WaitCheck();
  EXPECT_FALSE(f.FormCheck()->LastRunValid());
  EXPECT_EQ(asked, 0);
  EXPECT_TRUE(QDir(docs).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  // The dialog cancelled: nothing written.
  f.Grid()->SetCells(wcPersoane, 2, holders);
  f.Batches().Dialogs.InfoSuplPP = [&](TInfoSuplLucr&) { return false; };
  ASSERT_TRUE(f.Batches().SaveDocsPlanParcClick());
  WaitCheck();
  ASSERT_TRUE(f.FormCheck()->LastRunValid()) << Lines().join('\n').toStdString();
  EXPECT_TRUE(QDir(docs).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  EXPECT_FALSE(f.IsProcessBusy());
}

// A title no deed dates takes the land-title extract's date (a Jet4 file
// written by mkmdb, read through the program's reader); an extract named
// but missing stops the run with 286 before any document.
TEST_F(FormRidAVPlanParcTest, TheExtractDatesWhatTheDeedsDoNot) {
  PLOVIT_REQUIRE_TOOL("python3");
  if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
    qputenv("PLOVIT_MDBREAD", (test::BinDir() + QStringLiteral("/plovit-mdbread")).toUtf8());
  const QString mdb = Path(QStringLiteral("extract.mdb"));
  const test::ProcResult mk =
      test::Run(QStringLiteral("python3"), {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                                            QStringLiteral(PLOVIT_TEST_DATA_DIR "/data/sc_extract.json"), mdb});
  ASSERT_TRUE(mk.finished && mk.exitCode == 0) << mk.err.constData();
  TFormRidAV& f = Form();
  ThreeRows(QStringLiteral("T1"));
  Models({QStringLiteral("Plan.rtf")});
  const QString docs = Path(QStringLiteral("docs"));
  QDir().mkpath(docs);
  f.Batches().Dialogs.SaveDocsFolder = [&](const QString&) { return docs; };
  f.Batches().Dialogs.InfoSuplPP = [](TInfoSuplLucr&) { return true; };
  auto* fisMdb = f.findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisMdb"));
  ASSERT_NE(fisMdb, nullptr);
  fisMdb->setText(Path(QStringLiteral("lipsa.mdb")));
  sink.errors.clear();
  ASSERT_TRUE(f.Batches().SaveDocsPlanParcClick());
  WaitCheck();
  ASSERT_TRUE(f.FormCheck()->LastRunValid()) << Lines().join('\n').toStdString();
  EXPECT_EQ(sink.errors, QStringList{GetMsgVUD(286, Path(QStringLiteral("lipsa.mdb")))});
  EXPECT_EQ(f.Batches().SavedDocsPP(), 0);
  EXPECT_TRUE(QDir(docs).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
  fisMdb->setText(mdb);
  sink.errors.clear();
  ASSERT_TRUE(f.Batches().SaveDocsPlanParcClick());
  WaitCheck();
  // The documents' folder is then opened: the test's desktop opens none, and
  // says so (that box is the desktop's, not the documents').
  sink.errors.removeIf([](const QString& s) { return s.startsWith(QString::fromUtf8("Dosarul „")); });
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('\n').toStdString();
  EXPECT_EQ(f.Batches().LastPlanParcTitles(), (QStringList{QStringLiteral("100=15.03.2023"), QStringLiteral("T1=10.03.1995")}));
  EXPECT_EQ(f.Batches().SavedDocsPP(), 1);
}

}  // namespace

}  // namespace plovit::cadastre::gui
