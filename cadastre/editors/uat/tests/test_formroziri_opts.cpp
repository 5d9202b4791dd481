// The UAT editor's configuration and documentation-options buttons: the
// configuration cancelled tells the CAD nothing and leaves the file as it
// was; accepted, the CAD (the simulated one, its own process) gets
// "+SetNewCfg " and "RedrawWin" and the file holds the new plan scale. The
// options' authorised person: another name and authorisation ask question
// 311 (No keeps the work's person), the same authorisation takes it without
// a question, and the change is one undo step.
#include "CadsimTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CellEditor.h"
#include "FileUAT.h"
#include "FisInstr.h"
#include "FormPlace.h"
#include "FormCfgPlov.h"
#include "FormOptVUD.h"
#include "FrmRozIRI.h"
#include "RozIRIOpts.h"
#include "GenValueOptVUD.h"
#include "FrmDlgCheckGridItem.h"
#include "FrmDlgCheckItem.h"
#include "FrmDlgSelItem.h"
#include "FrmFindReplace.h"
#include "MsgListSC.h"
#include "MsgSink.h"
#include "UATLimits.h"
#include "UATMessages.h"
#include "VclStyles.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "WindowBus.h"
#include "WorkGridStore.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct TOptsSink : TMsgSink {
  QStringList Shown, Asked;
  int Answer = mrNo;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { Shown << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    Asked << text;
    return Answer;
  }
};

// A step of the table that changes nothing.
class TUntoldSizeWorkCmd : public TWorkCommand {
 public:
  void Redo() override {}
  void Undo() override {}
};

template <class Pred>
bool PumpOptsUntil(Pred done, int ms = 8000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    ProcessBusMessages(20);
  }
  return true;
}

class FormRozIRIOpts : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    qputenv("PLOVIT_RUNTIME_DIR", QFile::encodeName(Tmp.path()));
    SetMsgSink(&Sink);
    Files.iniFile = Tmp.filePath("Plovit.ini");
    Files.optFile = Tmp.filePath("VUD.ini");
    Files.exchFile = Tmp.filePath("Plovit.$$$");
    Files.lspFile = Tmp.filePath("Entities.lsp");
    Files.progDir = Tmp.path() + u'/';
    Files.cfgFile = Tmp.filePath("Plovit.cfg");
    // The instruments file is the program's, set once: this test's folder, not
    // that of an earlier test (gone by now, so saving the configuration failed).
    InstrumentDefFileName() = Files.progDir + QStringLiteral("Instrument.def");
    SavedOpt = GenValueOptVUD;
  }
  void TearDown() override {
    config::gui::SetCfgModalRunner({});
    SetCadWndFromParam(QString());
    CadMainWnd = 0;
    SetMsgSink(nullptr);
    qunsetenv("PLOVIT_RUNTIME_DIR");
    GenValueOptVUD = SavedOpt;
    GenValueOptVUD.SetToGeneralUse(tmUAT);
    sc::SetLstOmitErrSC(tmSC, {}, {});
    sc::SetLstOmitErrSC(tmUAT, {});
  }
  // A UAT work of one sector whose authorised person is Pop Ion, RO-CJ-F 123.
  QString Work() {
    TMemRowStore s(kUATSectorColCount, 2);
    s.SetCell(kUATColSectNr, 1, QStringLiteral("1"));
    TFileUAT u;
    u.Sectors().TakeRows(s);
    u.Info().PersAut.Nume = "Pop";
    u.Info().PersAut.Prenume = "Ion";
    u.Info().PersAut.SerAut = "RO-CJ-F";
    u.Info().PersAut.NrAut = "123";
    TFileHandle h;
    const QString f = Tmp.filePath("Sat.UATxml");
    EXPECT_TRUE(u.SaveToXmlFile(f, false, false, h));
    ReleaseFileLock(h);
    return f;
  }
  std::unique_ptr<TFormRozIRI> Form(const QString& file = {}) {
    TUATStart s;
    s.code = "/UA";
    s.file = file;
    s.pendingCadCall = &PendingCadCall;
    auto f = std::make_unique<TFormRozIRI>(Files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    return f;
  }
  static TGenValueOptVUD WithPerson(const char* nume, const char* prenume, const char* ser, const char* nr) {
    TGenValueOptVUD o;
    o.PersAut.Nume = nume, o.PersAut.Prenume = prenume, o.PersAut.SerAut = ser, o.PersAut.NrAut = nr;
    o.SpMemHist = 2048;  // as the options dialog and file give it: the undo history on
    return o;
  }
  // The CAD's log: the lines cadsim received.
  static QString CadLog(const cadsimtest::CadsimProcess& cad) {
    QFile l(cad.Log());
    return l.open(QIODevice::ReadOnly) ? QString::fromUtf8(l.readAll()) : QString();
  }
  TGenValueOptVUD SavedOpt;
  TOptsSink Sink;
  TUATEditorFiles Files;
  QTemporaryDir Tmp;
  QString PendingCadCall;
};

TEST_F(FormRozIRIOpts, TheConfigurationAcceptedIsWrittenAndToldToTheCad) {
  {
    // The blocks the configuration names, where it looks for them; no code,
    // line or shape definition files.
    for (const char* name : {"Pnt.dwg", "CartEx.dwg", "Plovit.lay"}) test::Touch(Files.progDir + QLatin1String(name));
    QDir(Files.progDir).mkdir(QStringLiteral("Symb1000"));
    frame::TPlovCfgFile cfg(Files.progDir);
    cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
    ASSERT_TRUE(cfg.SetText("CfgInstrTran", "MtrFileDGE", QStringLiteral("Romania.xml")));
    ASSERT_TRUE(cfg.WriteCfgToFile(Files.cfgFile));
  }
  cadsimtest::CadsimProcess cad;
  ASSERT_TRUE(cad.Start(QByteArray(), {"--exchange", Files.exchFile}));
  SetCadWndFromParam(QString::number(cad.handle));
  auto f = Form();
  SetCadLinkMainWindow(f->BusHandle());
  f->OpenCheckWindow();
  auto* button = f->findChild<QToolButton*>(QStringLiteral("ToolButtonCfgOpt"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QString::fromUtf8("Configurare"));
  EXPECT_EQ(button->toolTip(), QString::fromUtf8("Alegeţi opţiuni"));
  const auto cadLog = [&] {
    QFile l(cad.Log());
    return l.open(QIODevice::ReadOnly) ? QString::fromUtf8(l.readAll()) : QString();
  };
  const QByteArray cfgBefore = wftest::ReadBytes(Files.cfgFile);
  const auto run = [](const char* scale, bool ok) {
    config::gui::SetCfgModalRunner([scale, ok](config::gui::TFormCfgPlov& d) {
      EXPECT_TRUE(config::gui::CfgReadFromFile) << "the dialog works on the program's file";
      if (scale) {
        auto* e = d.findChild<QLineEdit*>(QStringLiteral("EditRealScara"));
        EXPECT_NE(e, nullptr);
        if (e) e->setText(QString::fromLatin1(scale));
      }
      d.findChild<QPushButton*>(ok ? QStringLiteral("ButtonOK") : QStringLiteral("ButtonCancel"))->click();
      return d.result();
    });
  };
  PendingCadCall = QStringLiteral("(c:plovit_next)");
  run("2000", false);
  EXPECT_FALSE(f->Opts().ToolButtonCfgOptClick());
  EXPECT_EQ(PendingCadCall, "(c:plovit_next)") << "kept after Cancel";
  PumpOptsUntil([] { return false; }, 400);
  EXPECT_FALSE(cadLog().contains(QStringLiteral("SetNewCfg"))) << cadLog().toStdString();
  EXPECT_EQ(wftest::ReadBytes(Files.cfgFile), cfgBefore) << "Cancel changes nothing";

  run("2000", true);
  ASSERT_TRUE(f->Opts().ToolButtonCfgOptClick()) << Sink.Shown.join('|').toStdString();
  EXPECT_TRUE(PumpOptsUntil([&] {
    return cadLog().contains(QStringLiteral("+SetNewCfg")) && cadLog().contains(QStringLiteral("RedrawWin"));
  })) << cadLog().toStdString();
  EXPECT_EQ(frame::ReadCfgPlanScale(Files.cfgFile), 2000);
  EXPECT_TRUE(PendingCadCall.isEmpty()) << "the CAD was told: the run's pending call is dropped";
  EXPECT_FALSE(f->IsBusy());
  // The check window moves Google Earth through the configuration's model.
  ASSERT_NE(f->FormCheck(), nullptr);
  EXPECT_EQ(f->FormCheck()->ModelFileGE(), "Romania.xml");
  EXPECT_EQ(f->FormCheck()->GridFilesPathGE(), QDir(Files.progDir).filePath("Transformations/Grids"));
}

TEST_F(FormRozIRIOpts, TheOptionsPersonIsAskedForAndOneUndoStep) {
  auto f = Form(Work());
  auto* button = f->findChild<QToolButton*>(QStringLiteral("ToolButtonOptVUD"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->text(), QString::fromUtf8("Opţiuni documente"));
  const auto person = [&] { return f->Editor().FileUAT().GetPersAut().GetNumePrenume(false); };
  ASSERT_EQ(person(), "Pop Ion");

  // Another name and another authorisation: question 311; No keeps him.
  Sink.Answer = mrNo;
  EXPECT_FALSE(f->Opts().ApplyOptVUD(WithPerson("Dan", "Ana", "RO-B-F", "9"), false));
  ASSERT_EQ(Sink.Asked.size(), 1);
  EXPECT_TRUE(Sink.Asked[0].startsWith(QString::fromUtf8("Atenţie: Numele sau seria autorizatului nu corespund")))
      << Sink.Asked[0].toStdString();
  EXPECT_EQ(person(), "Pop Ion");
  EXPECT_FALSE(f->Editor().Modified());

  // Yes takes the new person into the work and its panel, one undo step.
  Sink.Asked.clear();
  Sink.Answer = mrYes;
  EXPECT_TRUE(f->Opts().ApplyOptVUD(WithPerson("Dan", "Ana", "RO-B-F", "9"), false));
  EXPECT_EQ(Sink.Asked.size(), 1);
  EXPECT_EQ(person(), "Dan Ana");
  EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("EditSerNrAut"))->text(), "RO-B-F 9");
  EXPECT_TRUE(f->Editor().Modified());
  f->Editor().Rows().UndoStack()->Undo();
  EXPECT_EQ(person(), "Pop Ion");
  EXPECT_EQ(f->findChild<QLineEdit*>(QStringLiteral("EditSerNrAut"))->text(), "RO-CJ-F 123");

  // The same authorisation under another name: taken without a question.
  Sink.Asked.clear();
  EXPECT_TRUE(f->Opts().ApplyOptVUD(WithPerson("Popa", "Ioan", "RO-CJ-F", "123"), false));
  EXPECT_TRUE(Sink.Asked.isEmpty());
  EXPECT_EQ(person(), "Popa Ioan");

  // The Tab key between the table's cells follows the options.
  TGenValueOptVUD tabs = WithPerson("Popa", "Ioan", "RO-CJ-F", "123");
  tabs.AccGridTab = true;
  f->Opts().ApplyOptVUD(tabs, false);
  EXPECT_TRUE(f->Grid()->Options & goTabs);
  tabs.AccGridTab = false;
  f->Opts().ApplyOptVUD(tabs, false);
  EXPECT_FALSE(f->Grid()->Options & goTabs);
}

TEST_F(FormRozIRIOpts, TheOptionsReachTheWorkTheChecksAndBothWindows) {
  auto f = Form(Work());
  f->OpenCheckWindow();
  ASSERT_NE(f->FormCheck(), nullptr);
  ASSERT_NE(f->FormLimUAT(), nullptr);
  TGenValueOptVUD o = WithPerson("Dan", "Ana", "RO-B-F", "9");
  o.OptUAT.WorkWithPts = true;
  o.OptUAT.SaveFileBak = true;
  o.OptUAT.EvitSelSectErr = true;
  o.OptUAT.AtribNumeLoc = QStringLiteral("LOCALIT");
  o.OptUAT.LstOmitErr[1] = true;
  o.OptSectCad.AtribNrSC = QStringLiteral("NRSECT");
  o.OptSectCad.BlkNrSC = Tmp.filePath("NrSector.dwg");
  o.OptSectCad.LstOmitErr[2] = true;
  o.OptSectCad.OmitMsgDblTP = QStringLiteral("T1");
  o.OpenDirSaved = false;
  o.AccGridTab = true;
  o.NoDecArea = 3;
  o.CulBkgDraw = 0x00336699u;  // red 0x99, green 0x66, blue 0x33
  // The person is refused: the options are taken, the editor's former
  // person stays.
  GenValueOptVUD.PersAut = WithPerson("Pop", "Ion", "RO-CJ-F", "123").PersAut;
  Sink.Answer = mrNo;
  EXPECT_FALSE(f->Opts().ApplyOptVUD(o, true));
  EXPECT_EQ(GenValueOptVUD.PersAut.GetNumePrenume(false), "Pop Ion");
  EXPECT_EQ(f->Editor().FileUAT().GetPersAut().GetNumePrenume(false), "Pop Ion");
  EXPECT_TRUE(GenValueOptVUD.OptUAT.WorkWithPts);
  EXPECT_TRUE(GWorkWithPts);
  EXPECT_EQ(NrZecSup, 3);
  // The work writes its files with the UAT options given.
  EXPECT_TRUE(f->Editor().FileUAT().OptUAT().SaveFileBak);
  EXPECT_TRUE(f->Editor().FileUAT().OptUAT().WorkWithPts);
  // The checks leave out what each mode's list omits.
  EXPECT_TRUE(sc::LstOmitErrSC()[2]);
  EXPECT_FALSE(sc::LstOmitErrSC()[1]);
  EXPECT_EQ(sc::OmitMsgDblTPSC(), "T1");
  EXPECT_TRUE(sc::LstOmitErrUAT()[1]);
  EXPECT_FALSE(sc::LstOmitErrUAT()[2]);
  // The limits window.
  TFormLimUAT* lim = f->FormLimUAT();
  EXPECT_TRUE(lim->FWorkWithPts);
  EXPECT_EQ(lim->FCulBkgDraw, QColor(0x99, 0x66, 0x33));
  EXPECT_TRUE(lim->Grid()->Options & goTabs);
  // The area column of the open limits window takes the new decimals.
  EXPECT_EQ(lim->AreaEditor()->CellFormat().NrZecReal, 3);
  // The check window.
  TFormCheckTabSC* chk = f->FormCheck();
  EXPECT_TRUE(chk->EvitSelSectErr);
  EXPECT_FALSE(chk->OpenDirSaved);
  EXPECT_EQ(chk->BlkFileNrSC, o.OptSectCad.GetBlkFileNameNrSC());
  EXPECT_EQ(chk->AtribNrSC, "NRSECT");
  EXPECT_EQ(chk->BlkFileNumeLoc, o.OptUAT.GetBlkFileNameNumeLoc());
  EXPECT_EQ(chk->AtribNumeLoc, "LOCALIT");

  // Back again: every value follows.
  TGenValueOptVUD back = WithPerson("Pop", "Ion", "RO-CJ-F", "123");
  back.CulBkgDraw = 0xFF000005u;  // a system colour: the views stay black
  back.OptUAT.SaveFileBak = false;
  back.OpenDirSaved = true;
  EXPECT_TRUE(f->Opts().ApplyOptVUD(back, true));
  EXPECT_FALSE(f->Editor().FileUAT().OptUAT().SaveFileBak);
  EXPECT_FALSE(lim->FWorkWithPts);
  EXPECT_EQ(lim->FCulBkgDraw, QColor(Qt::black));
  EXPECT_FALSE(lim->Grid()->Options & goTabs);
  EXPECT_EQ(lim->AreaEditor()->CellFormat().NrZecReal, back.NoDecArea);
  EXPECT_FALSE(chk->EvitSelSectErr);
  EXPECT_TRUE(chk->OpenDirSaved);
  EXPECT_FALSE(sc::LstOmitErrUAT()[1]);
}

// The options file is read when the window is made: its undo memory limit
// and its Tab key reach the table and the limits window before any options
// dialog was shown; and the pick lists speak Romanian.
TEST_F(FormRozIRIOpts, TheOptionsFileIsAppliedWhenTheWindowIsMade) {
  {
    QFile ini(Files.optFile);
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[VUD options]\r\nSpMemHist=7\r\nAccGridTab=1\r\n");
  }
  GenValueOptVUD = TGenValueOptVUD();
  GenValueOptVUD.SpMemHist = 0;
  auto f = Form(Work());
  EXPECT_EQ(GenValueOptVUD.SpMemHist, 7);
  EXPECT_EQ(f->Editor().Rows().UndoStack()->MaxMemSizeInMB(), 7u);
  ASSERT_NE(f->FormLimUAT(), nullptr);
  EXPECT_EQ(f->FormLimUAT()->SpMemHist(), 7);
  EXPECT_TRUE(f->Grid()->Options & goTabs);
  EXPECT_EQ(ui::DlgCheckItemTexts().CheckAll, QString::fromUtf8("Bifaţi totul"));
  EXPECT_EQ(ui::DlgCheckItemTexts().Caption, QString::fromUtf8("Selectaţi din listă ..."));
  EXPECT_EQ(ui::DlgSelItemTexts().Caption, QString::fromUtf8("Selectaţi din listă ..."));
  EXPECT_EQ(ui::DlgCheckGridItemTexts().CheckAll, QString::fromUtf8("Bifaţi totul"));
}

// The undo memory limit of the options reaches the UAT table's history and
// the limits window's; over it the oldest steps go, and undoing what is left
// no longer claims that every change was undone; 0 switches both off.
TEST_F(FormRozIRIOpts, TheUndoMemoryLimitReachesTheTableAndTheLimitsWindow) {
  auto f = Form(Work());
  TFormLimUAT* lim = f->FormLimUAT();
  ASSERT_NE(lim, nullptr);
  TWorkUndoStack& table = *f->Editor().Rows().UndoStack();
  TWorkUndoStack& limits = *lim->Store().UndoStack();
  TGenValueOptVUD o = WithPerson("", "", "", "");
  o.PersAut = f->Editor().FileUAT().GetPersAut();  // the work's own person: no step
  o.SpMemHist = 3;
  f->Opts().ApplyOptVUD(o, true);
  EXPECT_EQ(table.MaxMemSizeInMB(), 3u);
  EXPECT_EQ(lim->SpMemHist(), 3);
  EXPECT_EQ(limits.MaxMemSize(), 3u * 1048576);
  ASSERT_TRUE(table.IsClean());
  ASSERT_FALSE(f->Editor().Modified());

  // Two limit descriptions of 0.6 MB each: both kept under 3 MB, and
  // undoing them is the unchanged work again.
  TWorkRowStore& ls = lim->Store();
  ASSERT_GE(ls.RowCount(), 2);
  const QString big(300000, QChar(u'L'));
  QList<bool> told;  // what the window tells the editor
  const auto editorEvent = lim->FModificatEvent;
  lim->FModificatEvent = [&](bool on) {
    told << on;
    if (editorEvent) editorEvent(on);
  };
  const auto twoBigSteps = [&] {
    ls.SetCellRecorded(kLimColDesc, 1, big);
    ls.SetCellRecorded(kLimColDesc, 1, big + QStringLiteral("2"));
    told.clear();
  };
  twoBigSteps();
  EXPECT_EQ(limits.Count(), 2);
  lim->UndoClick(), lim->UndoClick();
  EXPECT_FALSE(limits.CanUndo());
  EXPECT_EQ(ls.Cell(kLimColDesc, 1), QString());
  EXPECT_FALSE(f->Editor().Modified()) << "every change undone";

  // Under 1 MB the first is dropped: after the undo the description is the
  // first text, and the work stays modified.
  o.SpMemHist = 1;
  f->Opts().ApplyOptVUD(o, true);
  EXPECT_EQ(lim->SpMemHist(), 1);
  twoBigSteps();
  EXPECT_EQ(limits.Count(), 1);
  lim->UndoClick();
  EXPECT_FALSE(limits.CanUndo());
  EXPECT_EQ(ls.Cell(kLimColDesc, 1), big);
  EXPECT_TRUE(told.isEmpty()) << "the dropped step's change is still in the work";
  EXPECT_TRUE(f->Editor().Modified());

  // 0: both histories cleared; the person change is made, not kept, and
  // the work is modified.
  lim->Store().SetCellRecorded(kLimColDesc, 1, QStringLiteral("x"));
  table.Push(std::make_unique<TUntoldSizeWorkCmd>());
  ASSERT_GT(table.Count(), 0);
  o.SpMemHist = 0;
  f->Opts().ApplyOptVUD(o, true);
  EXPECT_EQ(lim->SpMemHist(), 0);
  EXPECT_EQ(table.Count(), 0);
  EXPECT_EQ(limits.Count(), 0);
  EXPECT_TRUE(f->Opts().ApplyOptVUD(WithPerson("Popa", "Ioan", "RO-CJ-F", "123"), true));
  EXPECT_EQ(f->Editor().FileUAT().GetPersAut().GetNumePrenume(false), "Popa Ioan");
  EXPECT_EQ(table.Count(), 0);
  EXPECT_FALSE(table.IsClean());
  EXPECT_TRUE(f->Editor().Modified());
}

// The points flags of the options are the configuration's: written when one
// differs, and only then "+SetNewCfg " to the CAD; the multiple-cadastre
// flag counts only when asked to.
TEST_F(FormRozIRIOpts, ThePointsFlagsReachTheConfigurationAndTheCadOnlyWhenChanged) {
  {
    frame::TPlovCfgFile cfg(Files.progDir);
    ASSERT_TRUE(cfg.WriteCfgToFile(Files.cfgFile));
  }
  const auto flags = [&] {
    frame::TPlovCfgFile cfg(Files.progDir);
    cfg.ReadCfgFromFile(Files.cfgFile);
    return QString("%1%2%3")
        .arg(int(cfg.Bool("CfgFile", "WorkWithPtsCM")))
        .arg(int(cfg.Bool("CfgFile", "WorkWithPtsSC")))
        .arg(int(cfg.Bool("CfgFile", "WorkWithPtsUAT")));
  };
  ASSERT_EQ(flags(), "000");
  cadsimtest::CadsimProcess cad;
  ASSERT_TRUE(cad.Start(QByteArray(), {"--exchange", Files.exchFile}));
  SetCadWndFromParam(QString::number(cad.handle));
  auto f = Form();
  SetCadLinkMainWindow(f->BusHandle());
  const auto sent = [&] { return CadLog(cad).count(QStringLiteral("+SetNewCfg")); };

  TGenValueOptVUD o;
  o.OptCadMulti.WorkWithPts = o.OptSectCad.WorkWithPts = o.OptUAT.WorkWithPts = false;
  f->Opts().ApplyOptVUD(o, true);  // nothing differs: nothing written, nothing sent
  o.OptUAT.WorkWithPts = true;
  f->Opts().ApplyOptVUD(o, true);
  EXPECT_EQ(flags(), "001");
  ASSERT_TRUE(PumpOptsUntil([&] { return sent() >= 1; })) << CadLog(cad).toStdString();
  // The multiple-cadastre flag alone, not asked for: nothing.
  o.OptCadMulti.WorkWithPts = true;
  f->Opts().ApplyOptVUD(o, false);
  EXPECT_EQ(flags(), "001");
  // Asked for: written with the other two, and sent.
  f->Opts().ApplyOptVUD(o, true);
  EXPECT_EQ(flags(), "101");
  ASSERT_TRUE(PumpOptsUntil([&] { return sent() >= 2; })) << CadLog(cad).toStdString();
  o.OptSectCad.WorkWithPts = true;
  f->Opts().ApplyOptVUD(o, false);
  EXPECT_EQ(flags(), "111");
  ASSERT_TRUE(PumpOptsUntil([&] { return sent() >= 3; })) << CadLog(cad).toStdString();
  PumpOptsUntil([] { return false; }, 300);
  EXPECT_EQ(sent(), 3) << CadLog(cad).toStdString();

  // Without a CAD the file is still written.
  SetCadWndFromParam(QString());
  CadMainWnd = 0;
  o.OptUAT.WorkWithPts = false;
  f->Opts().ApplyOptVUD(o, false);
  EXPECT_EQ(flags(), "110");
}

TEST_F(FormRozIRIOpts, TheExitButtonClosesTheFindDialogFirst) {
  auto f = Form();
  auto* exit = f->findChild<QToolButton*>(QStringLiteral("SizeButtonExit"));
  ASSERT_NE(exit, nullptr);
  f->ShowFindReplace(false);
  ui::TFormFindReplace* d = ui::FindReplaceDialog();
  ASSERT_NE(d, nullptr);
  ASSERT_TRUE(PumpOptsUntil([&] { return d->isVisible(); }));
  exit->click();
  EXPECT_FALSE(d->isVisible());
  EXPECT_TRUE(f->isVisible()) << "the first click only closes the find dialog";
  exit->click();
  EXPECT_TRUE(PumpOptsUntil([&] { return !f->isVisible(); }));
}

// Options saved by a sector editor (code 10015) become this editor's as if
// chosen here; the configuration takes the points flags (the
// multiple-cadastre one is not compared, yet written with the others).
TEST_F(FormRozIRIOpts, OptionsSavedInAnotherEditorBecomeThisEditors) {
  TGenValueOptVUD o;
  o.OptUAT.WorkWithPts = true;
  o.OptUAT.SaveFileBak = false;
  o.OptCadMulti.WorkWithPts = true;
  auto f = Form();
  ASSERT_FALSE(f->Editor().FileUAT().OptUAT().WorkWithPts);
  // Saved after this editor read the file.
  QString why;
  ASSERT_TRUE(SaveOptVUDRecords(Files.optFile, o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
  auto peer = BusWindow::Register("TFormRidAV", "peer");
  ASSERT_TRUE(peer);
  ASSERT_TRUE(SendCopyData(f->BusHandle(), peer->Handle(), kUATCodeDocOptions, {}, 5000).delivered);
  EXPECT_TRUE(PumpOptsUntil([&] { return f->Editor().FileUAT().OptUAT().WorkWithPts; }));
  EXPECT_TRUE(GenValueOptVUD.OptUAT.WorkWithPts);
  EXPECT_FALSE(f->Editor().FileUAT().OptUAT().SaveFileBak);
  EXPECT_TRUE(f->FormLimUAT()->FWorkWithPts);
  frame::TPlovCfgFile cfg(Files.progDir);
  cfg.ReadCfgFromFile(Files.cfgFile);
  EXPECT_TRUE(cfg.Bool("CfgFile", "WorkWithPtsUAT"));
  EXPECT_TRUE(cfg.Bool("CfgFile", "WorkWithPtsCM")) << "written with the other two once one differs";
}

// The options changed in another editor are read from this editor's own
// options file: without one named, the one in its program folder (here not
// the folder of the running program).
TEST_F(FormRozIRIOpts, OptionsChangedElsewhereAreReadFromTheEditorsOwnFile) {
  Files.optFile.clear();
  auto f = Form();
  ASSERT_NE(GenValueOptVUD.SpMemHist, 7);
  {
    QFile ini(Files.progDir + QStringLiteral("VUD.ini"));
    ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
    ini.write("[VUD options]\r\nSpMemHist=7\r\n");
  }
  auto peer = BusWindow::Register("TFormRidAV", "peer");
  ASSERT_TRUE(peer);
  ASSERT_TRUE(SendCopyData(f->BusHandle(), peer->Handle(), kUATCodeDocOptions, {}, 5000).delivered);
  EXPECT_TRUE(PumpOptsUntil([&] { return f->Editor().Rows().UndoStack()->MaxMemSizeInMB() == 7u; }));
  EXPECT_EQ(GenValueOptVUD.SpMemHist, 7);
}

// The window laid out for a screen resolution: what is fixed in pixels at
// 96 DPI follows the resolution both ways, the works-register button keeps
// the height of the work number's edit, the check boxes keep their whole
// captions, and an open work panel stays placed over the table.
TEST_F(FormRozIRIOpts, TheWindowIsLaidOutForTheScreenResolution) {
  auto f = Form(Work());
  auto* search = f->findChild<QLineEdit*>(QStringLiteral("EditSelSectNr"));
  auto* logo = f->findChild<QLabel*>(QStringLiteral("ImageSigla"));
  auto* bar = f->findChild<QProgressBar*>(QStringLiteral("ProgressBarProcOper"));
  auto* reg = f->findChild<QToolButton*>(QStringLiteral("ToolButtonMenuRegLucr"));
  auto* nr = f->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"));
  ASSERT_TRUE(search && logo && bar && reg && nr);
  // The first activation laid it out for its own screen; the search edit
  // stands over the table's column 2, as wide as it.
  EXPECT_EQ(search->width(), f->Grid()->ColWidths(2) + 2);
  struct {
    int dpi, logo, bar;
  } const cases[] = {{144, 36, 240}, {192, 48, 320}, {96, 24, 160}};
  f->SetOptPanelOpen(true, false);
  for (const auto& c : cases) {
    f->SetSizesToScreenDpi(c.dpi, true);
    EXPECT_EQ(search->width(), f->Grid()->ColWidths(2) + 2) << c.dpi;
    EXPECT_EQ(logo->pixmap().height(), c.logo) << c.dpi;
    EXPECT_EQ(bar->maximumWidth(), c.bar) << c.dpi;
    EXPECT_EQ(reg->height(), nr->sizeHint().height()) << c.dpi;
    for (const char* name : {"CheckBoxAcceptGoluri", "CheckBoxAcceptIzolate"}) {
      auto* box = f->findChild<QCheckBox*>(QLatin1String(name));
      ASSERT_NE(box, nullptr);
      EXPECT_GE(box->minimumWidth(), box->sizeHint().width()) << name;
    }
    auto* panel = f->findChild<QScrollArea*>(QStringLiteral("SplitViewOptLucr"));
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->isVisible()) << c.dpi;
    EXPECT_GE(panel->geometry().top(), f->findChild<QWidget*>(QStringLiteral("PanelToolbar"))->geometry().bottom())
        << c.dpi;
  }
}

// Another visual style chosen in the configuration: the window is laid out
// again in its colours (the title strip in the style's blue), and back in
// the plain colours when the plain style returns.
TEST_F(FormRozIRIOpts, AnotherVisualStyleLaysTheWindowOutAgain) {
  for (const char* name : {"Pnt.dwg", "CartEx.dwg", "Plovit.lay"}) test::Touch(Files.progDir + QLatin1String(name));
  QDir(Files.progDir).mkdir(QStringLiteral("Symb1000"));
  {
    frame::TPlovCfgFile cfg(Files.progDir);
    cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
    ASSERT_TRUE(cfg.WriteCfgToFile(Files.cfgFile));
  }
  auto f = Form(Work());
  auto* title = f->findChild<QLabel*>(QStringLiteral("LabelTitluDateLucr"));
  ASSERT_NE(title, nullptr);
  const QColor plain = title->palette().color(QPalette::WindowText);
  const QStringList styles = ui::RegisteredStyleNames();
  ASSERT_GE(styles.size(), 2);
  const auto choose = [](const QString& style) {
    config::gui::SetCfgModalRunner([style](config::gui::TFormCfgPlov& d) {
      auto* c = d.findChild<QComboBox*>(QStringLiteral("ComboBoxVclStyles"));
      EXPECT_NE(c, nullptr);
      if (c) c->setCurrentIndex(c->findText(style));
      d.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
      return d.result();
    });
  };
  choose(styles[1]);
  ASSERT_TRUE(f->Opts().ToolButtonCfgOptClick()) << Sink.Shown.join('|').toStdString();
  EXPECT_EQ(ui::ActiveStyleName(), styles[1]);
  EXPECT_EQ(title->palette().color(QPalette::WindowText), QColor(51, 153, 255));
  choose(QStringLiteral("Windows"));
  ASSERT_TRUE(f->Opts().ToolButtonCfgOptClick()) << Sink.Shown.join('|').toStdString();
  EXPECT_EQ(ui::ActiveStyleName(), "Windows");
  QApplication::processEvents();
  EXPECT_EQ(title->palette().color(QPalette::WindowText), f->palette().color(QPalette::WindowText));
  EXPECT_EQ(title->palette().color(QPalette::WindowText), plain);
}

}  // namespace
