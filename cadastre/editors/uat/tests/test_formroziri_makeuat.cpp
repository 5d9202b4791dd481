// The UAT window's commands over CGxml files, offscreen: the make-UAT
// dialog filled and run as a user would, the table replaced by the sector
// files it made (after the question about the rows there) with the report
// in the check window; the properties of the selected rows saved as CGxml
// files; the works register written at every save when its switch is on.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

#include "FakeSink.h"
#include "FileUAT.h"
#include "FrmMakeUAT.h"
#include "FrmRozIRI.h"
#include "RozIRIRegister.h"
#include "RozIRICells.h"
#include "RozIRIDocs.h"
#include "RozIRIRenum.h"
#include "GenCMFromFiles.h"
#include "GenValueOptVUD.h"
#include "MyIniFis.h"
#include "XStringGrid.h"
#include "GenUATRules.h"
#include "HintWindows.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "RegLucr.h"
#include "RegLucrMenu.h"
#include "ShellOpen.h"
#include "SirutaVUD.h"
#include "UATWorkPaths.h"
#include "UATCGxmlFixture.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::gui {
namespace {

using namespace ancpitest;

class FormRozIRIMakeUAT : public AncpiFixture {
 protected:
  void SetUp() override {
    AncpiFixture::SetUp();
    ProcessRunning = false;
    Files.iniFile = Path("Plovit.ini");
    Files.optFile = Path("VUD.ini");
    const QDateTime t = QDateTime::currentDateTime().addDays(-1);
    WriteCgFixture(Path("cg/a.CGxml"), "2", "21", 202, t);
    WriteCgFixture(Path("cg/b.CGxml"), "10", "101", 202, t);
    WriteCgFixture(Path("cg/c.CGxml"), "10", "102", 202, t);
    WriteCgFixture(Path("cg/d.CGxml"), "", "5", 202, t);
    QDir().mkpath(Path("sc"));
  }
  void TearDown() override {
    ProcessRunning = false;
    SetRegLucrFileMenu(nullptr, nullptr, QString());
    AncpiFixture::TearDown();
  }
  QString MakeWork() {
    TMemRowStore s(kUATSectorColCount, 2);
    s.SetCell(kUATColSectNr, 1, "7");
    s.SetCell(kUATColFile, 1, Path("vechi.SCxml"));
    TFileUAT u;
    u.Sectors().TakeRows(s);
    u.Info().PersAut = AncpiSurveyor();
    u.Info().LucrNr = "12/2024";
    TFileHandle h;
    const QString f = Path("Sat.UATxml");
    EXPECT_TRUE(u.SaveToXmlFile(f, false, false, h));
    ReleaseFileLock(h);
    return f;
  }
  std::unique_ptr<TFormRozIRI> Form() {
    TUATStart s;
    s.code = "/UA";
    s.file = MakeWork();
    auto f = std::make_unique<TFormRozIRI>(Files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    return f;
  }
  // The dialog as a user fills it: the two folders typed, the work number
  // counted on per sector, Make pressed.
  void UseDialog(TFormRozIRI& f) {
    f.Register().MakeUATDialog = [this](TMakeUATRun& run, QString& dirSC, QString& fisMdb) {
      TFormMakeUAT d(Files.optFile, AncpiSurveyor(), "12/2024", QDate(2024, 5, 6));
      d.findChild<QLineEdit*>("ButtonedEditCaleSaveSC")->setText(Path("sc"));
      auto* cg = d.findChild<QLineEdit*>("ButtonedEditCaleImpCG");
      cg->setText(Path("cg"));
      d.CountCGxml();
      EXPECT_EQ(d.NrFisCGident(), 4);
      d.findChild<QCheckBox*>("CheckBoxIncNrLucr")->setChecked(true);
      d.MakeClick();
      if (d.result() != QDialog::Accepted) return false;
      run = d.Run();
      dirSC = d.DirSC();
      fisMdb = d.FisMdb();
      return true;
    };
  }
  static QStringList Lines(TFormRozIRI& f) {
    QStringList out;
    if (!f.FormCheck()) return out;
    QTreeWidget* t = f.FormCheck()->Tree();
    for (int i = 0; i < t->topLevelItemCount(); ++i) out << t->topLevelItem(i)->text(0);
    return out;
  }
  wftest::TGlobalsGuard Globals;
  TUATEditorFiles Files;
};

TEST_F(FormRozIRIMakeUAT, TheTableIsReplacedByTheSectorsMadeAndTheRunReported) {
  auto f = Form();
  UseDialog(*f);
  test::FakeSink sink;
  sink.answers = {mrYes};  // the rows there will be lost
  ASSERT_TRUE(f->Register().MakeUATClick());
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_TRUE(sink.questions[0].contains(QStringLiteral("se vor pierde")));
  TWorkRowStore& rows = f->Editor().Rows();
  EXPECT_EQ(rows.Cell(kUATColSectNr, 1), "2");
  EXPECT_EQ(rows.Cell(kUATColSectNr, 2), "10");
  EXPECT_TRUE(rows.Cell(kUATColSectNr, 3).isEmpty());
  EXPECT_EQ(f->Editor().GetFileSC(1), Path("sc/S2.SCxml"));
  const QStringList lines = Lines(*f);
  const QString all = lines.join(u'\n');
  EXPECT_TRUE(lines.value(0).startsWith(QStringLiteral("CREARE CADASTRU UAT"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("Fişiere identificate ce conţin erori (1)"))) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("Număr sectoare cadastrale nou create: 2")));
  EXPECT_TRUE(all.contains(QStringLiteral("Număr fişiere adăugate: 3 din 4")));
  // The switches were kept for the next time.
  EXPECT_TRUE(TIniFis(Files.optFile, true).ReadBool("Section MakeUAT", "IncNrLucr", false));
  // The work numbers counted per sector in the form number/year.
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(Path("sc/S10.SCxml"), false, ver).Ok());
  EXPECT_EQ(w.Info().LucrNr, "13/2024");

  // Then every property of the selected rows saved as CGxml files.
  QAction* save = f->Docs().SaveDocsMenu()->findChild<QAction*>("SaveAllCGxml");
  ASSERT_NE(save, nullptr);
  f->Grid()->SetSelection({2, 1, 10, 2});
  f->SaveDocsGate = [] { return true; };  // the unit's check has tests of its own
  // The sectors made from CGxml files carry no outline yet; the export asks for one.
  for (int r = 1; r <= 2; ++r)
    rows.SetOutline(r, wftest::Square(500000 + 300 * r, 600000, 200, QStringLiteral("S"), 4 * r));
  f->Register().CGxmlFolderDialog = [this](const QString&) {
    QDir().mkpath(Path("out"));
    return Path("out");
  };
  save->trigger();
  ASSERT_NE(f->Register().LastCGxmlRun(), nullptr);
  EXPECT_EQ(f->Register().LastCGxmlRun()->Saved, 3);
  for (const QString& w : f->Register().LastCGxmlRun()->Written) {
    EXPECT_TRUE(w.startsWith(Path("out/"))) << w.toStdString();
    EXPECT_TRUE(QFileInfo::exists(w)) << w.toStdString();
  }
  EXPECT_TRUE(Lines(*f).join(u'\n').contains(QStringLiteral("Număr fişiere salvate: 3")));
}

// The UAT options decide how the message groups open: the check window
// follows "ExtAllNodeCheck", the report of the making follows
// "ExtAllNodeCreate" (off by default) whatever the window does for checks.
TEST_F(FormRozIRIMakeUAT, TheMessageGroupsOpenAsTheUATOptionsSay) {
  {
    TIniFis ini(Files.optFile, false);
    ini.WriteBool("VUD UAT options", "ExtAllNodeCheck", false);
    ini.WriteBool("VUD UAT options", "EvitSelSectErr", true);
    ini.WriteInteger("VUD UAT options", "TipZoomCad", 1);
    ASSERT_TRUE(ini.UpdateFile());
  }
  auto f = Form();
  UseDialog(*f);
  test::FakeSink sink;
  sink.answers = {mrYes};
  ASSERT_TRUE(f->Register().MakeUATClick());
  ASSERT_NE(f->FormCheck(), nullptr);
  EXPECT_FALSE(f->FormCheck()->ExtAllNode);
  // The window's other options are the file's from its making on.
  EXPECT_TRUE(f->FormCheck()->EvitSelSectErr);
  EXPECT_EQ(f->FormCheck()->TipZoomCad, tzcCentr);
  const auto group = [&](const QString& text) -> QTreeWidgetItem* {
    QTreeWidget* t = f->FormCheck()->Tree();
    for (int i = 0; i < t->topLevelItemCount(); ++i)
      if (t->topLevelItem(i)->text(0) == text) return t->topLevelItem(i);
    return nullptr;
  };
  // The group of the rejected files, with the file beneath it.
  QTreeWidgetItem* errs = nullptr;
  for (int i = 0; i < f->FormCheck()->Tree()->topLevelItemCount() && !errs; ++i)
    if (f->FormCheck()->Tree()->topLevelItem(i)->childCount() > 0) errs = f->FormCheck()->Tree()->topLevelItem(i);
  ASSERT_NE(errs, nullptr) << Lines(*f).join(u'\n').toStdString();
  EXPECT_FALSE(errs->isExpanded()) << errs->text(0).toStdString();

  // With the window opening everything after checks, a report whose option
  // is off stays closed, and one whose option is on opens.
  f->FormCheck()->ExtAllNode = true;
  for (const bool expand : {false, true}) {
    f->FormCheck()->ClearAllMsg();
    editing::TCMReport rep;
    editing::CMReportAdd(rep, QStringLiteral("Grupa"), false, true);
    editing::CMReportAdd(rep, QStringLiteral("rând"), true);
    editing::CMReportAdd(rep, QString());  // reports end with an empty line
    f->Renum().ShowReportUAT(rep, expand);
    QTreeWidgetItem* g = group(QStringLiteral("Grupa"));
    ASSERT_NE(g, nullptr);
    EXPECT_EQ(g->isExpanded(), expand);
    EXPECT_TRUE(f->FormCheck()->ExtAllNode);
  }
}

// With OpenDirSaved the folder of the files written is opened in the file
// browser 3 s after the run, not before; the run keeps the window live in
// the meantime (the call is taken here instead of waiting). Without the
// option, or when the folder is gone by then, nothing is opened.
TEST_F(FormRozIRIMakeUAT, TheFolderOfTheCGxmlFilesOpensThreeSecondsAfterTheRun) {
  auto f = Form();
  UseDialog(*f);
  test::FakeSink sink;
  sink.answers = {mrYes};
  ASSERT_TRUE(f->Register().MakeUATClick());
  auto rec = std::make_unique<RecordingShellOpener>();
  RecordingShellOpener* opened = rec.get();
  auto before = SetShellOpener(std::move(rec));
  struct TRestore {
    std::unique_ptr<ShellOpener>& p;
    ~TRestore() { SetShellOpener(std::move(p)); }
  } restore{before};
  std::vector<std::pair<int, std::function<void()>>> calls;
  f->DelayedCall = [&](int ms, std::function<void()> call) { calls.emplace_back(ms, std::move(call)); };
  f->SaveDocsGate = [] { return true; };
  // The sectors made from CGxml files carry no outline yet; the export asks for one.
  for (int r = 1; r <= 2; ++r)
    f->Editor().Rows().SetOutline(r, wftest::Square(500000 + 300 * r, 600000, 200, QStringLiteral("S"), 4 * r));
  const QString out = Path("out");
  f->Register().CGxmlFolderDialog = [&](const QString&) {
    QDir().mkpath(out);
    return out;
  };
  const auto run = [&](bool openDir) {
    IniWriteValue(Files.optFile, QStringLiteral("VUD options"), QStringLiteral("OpenDirSaved"), openDir);
    sink.answers = {mrYes, mrYes, mrYes};  // existing files overwritten
    f->Grid()->SetSelection({2, 1, 10, 2});
    EXPECT_TRUE(f->Register().ToolButtonSaveAllCGxmlClick());
    ASSERT_NE(f->Register().LastCGxmlRun(), nullptr);
    EXPECT_EQ(f->Register().LastCGxmlRun()->Saved, 3);
  };
  run(true);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].first, 3000);
  EXPECT_TRUE(opened->opened.isEmpty()) << "opened before the delay";
  calls[0].second();
  ASSERT_EQ(opened->opened.size(), 1);
  EXPECT_EQ(opened->opened[0], QUrl::fromLocalFile(QFileInfo(out).absoluteFilePath()));

  calls.clear();
  run(false);
  EXPECT_TRUE(calls.empty());

  // The folder removed while the delay runs: nothing is opened.
  run(true);
  ASSERT_EQ(calls.size(), 1u);
  ASSERT_TRUE(QDir(out).removeRecursively());
  calls[0].second();
  EXPECT_EQ(opened->opened.size(), 1);

  // The window's own timer (no delay here): the folder opens once the events
  // are served, not inside the run.
  f->DelayedCall = {};
  f->OpenDirDelayMs = 0;
  run(true);
  EXPECT_EQ(opened->opened.size(), 1);
  QElapsedTimer t;
  t.start();
  while (opened->opened.size() < 2 && t.elapsed() < 20000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  EXPECT_EQ(opened->opened.size(), 2);
}

// The CGxml export shows each sector's row in the table while its files are
// written, with the zoom to the drawing released so that no selection zooms,
// and gives the zoom back afterwards; the count of files closes the run in
// the hint beside the table, framed as a block.
TEST_F(FormRozIRIMakeUAT, TheCGxmlExportShowsEachRowWithTheZoomReleasedAndFramesTheCount) {
  struct TRecordingSink : test::FakeSink {
    std::function<void()> onOverwrite;
    int ShowMsgCont(bool a, bool b, const QString& text, bool c, bool& checked) override {
      if (onOverwrite) onOverwrite();
      return FakeSink::ShowMsgCont(a, b, text, c, checked);
    }
  } sink;
  sink.answers = {mrYes};
  auto f = Form();
  UseDialog(*f);
  ASSERT_TRUE(f->Register().MakeUATClick());
  f->SaveDocsGate = [] { return true; };
  for (int r = 1; r <= 2; ++r)
    f->Editor().Rows().SetOutline(r, wftest::Square(500000 + 300 * r, 600000, 200, QStringLiteral("S"), 4 * r));
  const QString out = Path("out");
  f->Register().CGxmlFolderDialog = [&](const QString&) {
    QDir().mkpath(out);
    return out;
  };
  QToolButton* zoom = f->Cells().ZoomButton();
  ASSERT_NE(zoom, nullptr);
  for (const bool zoomOn : {false, true}) {
    SCOPED_TRACE(zoomOn);
    zoom->setChecked(zoomOn);
    // Each file met again is asked about: the row and the zoom seen then.
    std::vector<std::pair<int, bool>> seen;
    sink.onOverwrite = [&] { seen.emplace_back(f->Grid()->Row(), zoom->isChecked()); };
    sink.answers = {mrYes, mrYes, mrYes};
    ui::HideColorHint();
    f->Grid()->SetSelection({2, 1, 10, 2});
    ASSERT_TRUE(f->Register().ToolButtonSaveAllCGxmlClick());
    ASSERT_NE(f->Register().LastCGxmlRun(), nullptr);
    EXPECT_EQ(f->Register().LastCGxmlRun()->Saved, 3);
    EXPECT_EQ(zoom->isChecked(), zoomOn);
    EXPECT_EQ(f->Grid()->Col(), 2);
    ASSERT_TRUE(ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible());
    EXPECT_EQ(ui::ColorHintWindow()->Text(), QStringLiteral("\r\n    Număr fişiere salvate: 3    \r\n"));
    if (seen.empty()) continue;  // the first run met no file
    ASSERT_EQ(seen.size(), 3u);
    std::vector<int> rowsSeen;
    for (const auto& [row, zoomed] : seen) {
      EXPECT_FALSE(zoomed) << "row " << row;
      if (rowsSeen.empty() || rowsSeen.back() != row) rowsSeen.push_back(row);
    }
    EXPECT_EQ(rowsSeen, (std::vector<int>{1, 2}));
  }
}

// While the CGxml export writes, Stop in the check window is offered and
// ends the run: the files not yet written stay unwritten, no summary.
TEST_F(FormRozIRIMakeUAT, StopInTheCheckWindowEndsTheCGxmlExport) {
  struct TRecordingSink : test::FakeSink {
    std::function<void()> onOverwrite;
    int ShowMsgCont(bool a, bool b, const QString& text, bool c, bool& checked) override {
      if (onOverwrite) onOverwrite();
      return FakeSink::ShowMsgCont(a, b, text, c, checked);
    }
  } sink;
  sink.answers = {mrYes};
  auto f = Form();
  UseDialog(*f);
  ASSERT_TRUE(f->Register().MakeUATClick());
  f->SaveDocsGate = [] { return true; };
  for (int r = 1; r <= 2; ++r)
    f->Editor().Rows().SetOutline(r, wftest::Square(500000 + 300 * r, 600000, 200, QStringLiteral("S"), 4 * r));
  const QString out = Path("out");
  f->Register().CGxmlFolderDialog = [&](const QString&) {
    QDir().mkpath(out);
    return out;
  };
  f->Grid()->SetSelection({2, 1, 10, 2});
  ASSERT_TRUE(f->Register().ToolButtonSaveAllCGxmlClick());
  ASSERT_EQ(f->Register().LastCGxmlRun()->Saved, 3);
  EXPECT_FALSE(f->FormCheck()->StopButton()->isEnabled()) << "no run, no Stop";
  // Again, the old files kept: Stop is pressed while the first file met is
  // asked about; that file is written, no other.
  bool offered = false;
  sink.onOverwrite = [&] {
    if (offered) return;
    offered = f->FormCheck()->StopButton()->isEnabled();
    f->FormCheck()->StopButton()->click();
  };
  sink.answers = {mrNo, mrYes, mrYes, mrYes};
  f->Grid()->SetSelection({2, 1, 10, 2});
  EXPECT_FALSE(f->Register().ToolButtonSaveAllCGxmlClick());
  EXPECT_TRUE(offered);
  ASSERT_NE(f->Register().LastCGxmlRun(), nullptr);
  EXPECT_TRUE(f->Register().LastCGxmlRun()->Stopped);
  EXPECT_EQ(f->Register().LastCGxmlRun()->Saved, 1);
  EXPECT_FALSE(f->FormCheck()->StopButton()->isEnabled());
  EXPECT_FALSE(ProcessRunning);
}

TEST_F(FormRozIRIMakeUAT, CancelDuringARunStopsItAndMakeRunsAgainFromTheStart) {
  test::FakeSink sink;
  sink.answers = {mrYes};  // the sector file the stopped run left, replaced
  TFormMakeUAT d(Files.optFile, AncpiSurveyor(), "1", QDate(2024, 5, 6));
  d.show();
  d.findChild<QLineEdit*>("ButtonedEditCaleSaveSC")->setText(Path("sc"));
  d.findChild<QLineEdit*>("ButtonedEditCaleImpCG")->setText(Path("cg"));
  // Cancel pressed while the run serves the window's events.
  QTimer::singleShot(0, &d, [&d] { d.findChild<QPushButton*>("ButtonCancel")->click(); });
  d.MakeClick();
  EXPECT_TRUE(d.Run().Stopped);
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_TRUE(d.isVisible());
  EXPECT_EQ(d.Run().FilesSect, QStringList{Path("sc/S2.SCxml")});
  EXPECT_FALSE(QFileInfo::exists(Path("sc/S10.SCxml")));
  d.MakeClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.Run().FilesSect.size(), 2);
  EXPECT_EQ(d.Run().FNrAddFiles, 3);
  EXPECT_TRUE(QFileInfo::exists(Path("sc/S2.SCbak")));
}

TEST_F(FormRozIRIMakeUAT, TheReplacementIsOneUndoStep) {
  auto f = Form();
  UseDialog(*f);
  test::FakeSink sink;
  sink.answers = {mrYes};
  ASSERT_TRUE(f->Register().MakeUATClick());
  TWorkRowStore& rows = f->Editor().Rows();
  ASSERT_NE(rows.UndoStack(), nullptr);
  ASSERT_TRUE(rows.UndoStack()->CanUndo());
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(kUATColSectNr, 1), "7");
  EXPECT_TRUE(rows.Cell(kUATColSectNr, 2).isEmpty());
}

// The UAT the CGxml files give is chosen in the work panel with the sector
// folder and the land-title extract of the dialog; all of it, with the rows,
// is the one undo step of the making.
TEST_F(FormRozIRIMakeUAT, TheUATOfTheFilesIsChosenWithTheFoldersInTheSameUndoStep) {
  QFile csv(Path("Siruta.csv"));
  ASSERT_TRUE(csv.open(QIODevice::WriteOnly));
  csv.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "54975;10;3;Floreşti;12;Cluj-Napoca;2\n");
  csv.close();
  ResetVocabRegisters();
  ASSERT_TRUE(ObjSiruta().LoadFromFile(Path("Siruta.csv")));
  {
    auto f = Form();
    auto* folder = f->findChild<QLineEdit*>("ButtonedEditCaleFisSC");
    auto* mdb = f->findChild<QLineEdit*>("ButtonedEditFisMdb");
    auto* uat = f->findChild<QComboBox*>("ComboBoxTeritAdm");
    ASSERT_NE(folder, nullptr);
    ASSERT_NE(mdb, nullptr);
    ASSERT_NE(uat, nullptr);
    ASSERT_EQ(f->Address().SelSiruta(), 0);
    const QString folderBefore = folder->text();
    UseDialog(*f);
    const auto dialog = f->Register().MakeUATDialog;
    f->Register().MakeUATDialog = [&](TMakeUATRun& run, QString& dirSC, QString& fisMdb) {
      if (!dialog(run, dirSC, fisMdb)) return false;
      run.FSirutaUAT = 54975;
      fisMdb = Path("ext.mdb");
      return true;
    };
    test::FakeSink sink;
    sink.answers = {mrYes};
    ASSERT_TRUE(f->Register().MakeUATClick());
    EXPECT_EQ(f->Address().SelSiruta(), 54975);
    EXPECT_EQ(uat->currentText(), QString::fromUtf8("Floreşti"));
    EXPECT_TRUE(f->TitleText().contains(QString::fromUtf8("UAT Floreşti"))) << f->TitleText().toStdString();
    EXPECT_NE(folder->text(), folderBefore);
    EXPECT_TRUE(QDir(ResolveWorkPath(folder->text(), f->Editor().FileNameUAT())) == QDir(Path("sc")))
        << folder->text().toStdString();
    EXPECT_EQ(mdb->text(), Path("ext.mdb"));
    EXPECT_EQ(f->Editor().Rows().Cell(kUATColSectNr, 1), "2");

    f->Editor().Rows().UndoStack()->Undo();
    EXPECT_EQ(f->Editor().Rows().Cell(kUATColSectNr, 1), "7");
    EXPECT_EQ(f->Address().SelSiruta(), 0);
    EXPECT_EQ(uat->currentIndex(), -1);
    EXPECT_EQ(folder->text(), folderBefore);
  }
  ResetVocabRegisters();
}

TEST_F(FormRozIRIMakeUAT, NoAnswerYesKeepsTheTable) {
  auto f = Form();
  UseDialog(*f);
  test::FakeSink sink;  // No
  EXPECT_FALSE(f->Register().MakeUATClick());
  EXPECT_EQ(f->Editor().Rows().Cell(kUATColSectNr, 1), "7");
  EXPECT_FALSE(QFileInfo::exists(Path("sc/S2.SCxml")));
}

TEST_F(FormRozIRIMakeUAT, TheWorksRowIsWrittenAtEverySaveWhenTheSwitchIsOn) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString reg = Path("registru.csv");
  TOptRegLucr o;
  ASSERT_TRUE(CreateRegLucr(reg, "12/2024", o.RegLucrCols, o.NumeTab, u';'));
  auto f = Form();
  QMenu* menu = f->Register().RegLucrButton()->menu();
  ASSERT_NE(menu, nullptr);
  f->Register().RegLucrAssocDialog = [&](const QString&) { return reg; };
  menu->findChild<QAction*>("AsocRegLucr1")->trigger();
  EXPECT_TRUE(menu->findChild<QAction*>("OpenFisRegLucrAsoc1")->text().contains("registru.csv"));
  QAction* atSave = menu->findChild<QAction*>("UseAtSaveLucrInRegLucr1");
  atSave->setChecked(true);
  test::FakeSink sink;
  f->SaveClick();
  const QString py = QStringLiteral(
      "import csv,sys\nrows=list(csv.reader(open(sys.argv[1],encoding='utf-16',newline=''),"
      "delimiter=';'))\nprint('|'.join(rows[1]))");
  const test::ProcResult r = test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), py, reg});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(r.out).startsWith("12/2024|")) << r.out.toStdString();
  EXPECT_TRUE(QString::fromUtf8(r.out).contains("Sat.UATxml")) << r.out.toStdString();
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'\n').toStdString();
  // The save asked for when the window closes writes the row too.
  ASSERT_TRUE(QFile::remove(reg));
  ASSERT_TRUE(CreateRegLucr(reg, "12/2024", o.RegLucrCols, o.NumeTab, u';'));
  f->Editor().MarkModified();
  sink.answers = {mrYes};
  EXPECT_TRUE(f->close());
  const test::ProcResult again = test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), py, reg});
  ASSERT_EQ(again.exitCode, 0) << again.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(again.out).contains("Sat.UATxml")) << again.out.toStdString();
}

// A click on the register button hides the colour hint, ends the cell
// editing and drops the register menu down.
// Recording in the works register at every save is on for a new user and
// stays as the user left it.
TEST_F(FormRozIRIMakeUAT, SavingIntoTheRegisterAtEverySaveIsOnUntilTurnedOff) {
  const QString sec = QString::fromUtf16(kFormRozIRISection);
  struct Case {
    const char* what;
    int stored;  // -1: no settings file, -2: the file without the key
    bool checked;
  };
  for (const Case c : {Case{"no settings file", -1, true}, Case{"no key", -2, true},
                       Case{"turned off", 0, false}, Case{"turned on", 1, true}}) {
    QFile::remove(Files.iniFile);
    if (c.stored != -1) {
      TIniFis ini(Files.iniFile, false);
      ini.WriteString(sec, QStringLiteral("LastDirCGxml"), Path("cg"));
      if (c.stored >= 0) ini.WriteBool(sec, QStringLiteral("UseAtSaveLucr"), c.stored == 1);
      ASSERT_TRUE(ini.UpdateFile()) << c.what;
    }
    auto f = Form();
    QMenu* menu = f->Register().RegLucrButton()->menu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->findChild<QAction*>("UseAtSaveLucrInRegLucr1")->isChecked(), c.checked) << c.what;
  }
}

TEST_F(FormRozIRIMakeUAT, TheRegisterButtonDropsItsMenuAfterEndingTheEdit) {
  auto f = Form();
  QToolButton* button = f->Register().RegLucrButton();
  QMenu* menu = button->menu();
  ASSERT_NE(menu, nullptr);
  f->Grid()->SetCol(kUATColSectNr);
  f->Grid()->SetRow(1);
  f->Grid()->SetEditorMode(true);
  ui::ShowColorHint(f->Grid(), QStringLiteral("indiciu"), 0, true, true, 0);
  ASSERT_TRUE(ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible());
  bool shown = false, editing = true, hint = true;
  QTimer::singleShot(0, [&] {
    QElapsedTimer t;
    t.start();
    while (!menu->isVisible() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
    shown = menu->isVisible();
    editing = f->Grid()->EditorMode();
    hint = ui::ColorHintWindow() && ui::ColorHintWindow()->isVisible();
    menu->close();
  });
  button->click();  // returns when the menu is closed
  EXPECT_TRUE(shown);
  EXPECT_FALSE(editing);
  EXPECT_FALSE(hint);
}

TEST_F(FormRozIRIMakeUAT, SettingsThatCannotBeWrittenAreToldOnceAndTheRunStillEnds) {
  // The options file's name is taken by a folder: every write fails.
  const QString opt = Path("VUDdir.ini");
  ASSERT_TRUE(QDir().mkpath(opt));
  test::FakeSink sink;
  TFormMakeUAT d(opt, AncpiSurveyor(), "1", QDate(2024, 5, 6));
  d.findChild<QLineEdit*>("ButtonedEditCaleSaveSC")->setText(Path("sc"));
  d.findChild<QLineEdit*>("ButtonedEditCaleImpCG")->setText(Path("cg"));
  d.MakeClick();
  EXPECT_EQ(d.result(), QDialog::Accepted);
  EXPECT_EQ(d.Run().FilesSect.size(), 2);
  EXPECT_EQ(sink.errors.filter(QStringLiteral("Unable to save")).size(), 1) << sink.errors.join(u'\n').toStdString();
  EXPECT_LE(sink.sleptMs, 1000);  // a few tries 200 ms apart, not a wait without end
}

TEST_F(FormRozIRIMakeUAT, TheDialogRefusesMissingFoldersInOrder) {
  test::FakeSink sink;
  TFormMakeUAT d(Files.optFile, AncpiSurveyor(), "1", QDate(2024, 5, 6));
  auto* sc = d.findChild<QLineEdit*>("ButtonedEditCaleSaveSC");
  auto* cg = d.findChild<QLineEdit*>("ButtonedEditCaleImpCG");
  d.MakeClick();
  sc->setText(Path("lipsa"));
  d.MakeClick();
  sc->setText(Path("sc"));
  d.MakeClick();
  cg->setText(Path("sc"));  // a folder without CGxml files
  d.MakeClick();
  ASSERT_EQ(sink.errors.size(), 4);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("fişierele SCxml")));
  EXPECT_TRUE(sink.errors[1].contains(QStringLiteral("lipsa")));
  EXPECT_TRUE(sink.errors[2].contains(QStringLiteral("fişierele CGxml")));
  EXPECT_TRUE(sink.errors[3].contains(QStringLiteral("nu au fost identificate fişiere CGxml")));
  EXPECT_NE(d.result(), QDialog::Accepted);
  EXPECT_TRUE(QDir(Path("sc")).entryList(QDir::Files).isEmpty());
}

TEST_F(FormRozIRIMakeUAT, TheRegisterMenuAllocatesForgetsAndAssociatesAgain) {
  const QString reg = Path("registru.sqlite");
  TOptRegLucr o;
  ASSERT_TRUE(CreateRegLucr(reg, "40", o.RegLucrCols, o.NumeTab, u';'));
  auto f = Form();
  QMenu* menu = f->Register().RegLucrButton()->menu();
  f->Register().RegLucrAssocDialog = [&](const QString&) { return reg; };
  QAction* open = menu->findChild<QAction*>("OpenFisRegLucrAsoc1");
  menu->findChild<QAction*>("AsocRegLucr1")->trigger();
  EXPECT_TRUE(open->text().contains("registru.sqlite"));
  test::FakeSink sink;
  menu->findChild<QAction*>("AlocaNrLucr1")->trigger();
  auto* nr = f->findChild<QLineEdit*>("EditNrLucr");
  EXPECT_EQ(nr->text(), "40");  // a new register's start row is the first number
  menu->findChild<QAction*>("DelAsocRegLucr1")->trigger();
  EXPECT_FALSE(open->text().contains("registru.sqlite"));
  EXPECT_TRUE(open->text().contains(QStringLiteral("„...”"))) << open->text().toStdString();
  menu->findChild<QAction*>("AsocRegLucr1")->trigger();
  EXPECT_TRUE(open->text().contains("registru.sqlite"));
  // An empty work number: the write does nothing at all.
  nr->clear();
  EXPECT_EQ(f->Register().SaveLucrInRegLucr1Click(), 0);
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'\n').toStdString();
  nr->setText("40");
  EXPECT_EQ(f->Register().SaveLucrInRegLucr1Click(), 1);
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join(u'\n').toStdString();
  // An Access register is not handed to the desktop's program.
  const QString mdb = Path("registru.mdb");
  {
    QFile m(mdb);
    ASSERT_TRUE(m.open(QIODevice::WriteOnly));
    m.write("Standard Jet DB");
  }
  f->Register().RegLucrAssocDialog = [&](const QString&) { return mdb; };
  menu->findChild<QAction*>("AsocRegLucr1")->trigger();
  open->trigger();
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("nu este deschis"))) << sink.errors[0].toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui
