// The documentation options accepted in the sector window offscreen: a new
// authorised person that is not the open file's asks question 311 (No keeps
// the file's, Yes takes the new one as one undo step); a person of the same
// name in another letter case asks nothing; a changed letter case of the
// street names reformats every street cell as one undo step. The message
// window opened for a command: made when missing, shown again when hidden,
// with the sector options it reports with. The automatic sort's button
// follows "AutoSortParc" and sets it.
#include <QApplication>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
#include <functional>
#include <vector>
#include <QPushButton>
#include <QToolButton>

#include "DateTyping.h"
#include "FormCheckTabSC.h"
#include "MsgListSC.h"
#include "ProcessFlag.h"
#include "FormOptVUD.h"
#include "FrmRidAV.h"
#include "SCWinChecks.h"
#include "SCWinOptions.h"
#include "MsgVUD.h"
#include "ModelSettings.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "WorkFileFormat.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::gui {
namespace {

class FormRidAVOptsTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    files.progDir = tmp.path() + u'/';
    files.cfgFile = Path("Plovit.cfg");
    // The blocks the options dialog checks for, where it looks for them.
    cadastre::OptVUDProgFolder = files.progDir;
    for (const char* name : {"NrPost.dwg", "NrCrt.dwg", "NrSC.dwg", "Blocuri/Nord1.dwg"}) {
      QDir().mkpath(QFileInfo(files.progDir + QLatin1String(name)).absolutePath());
      test::Touch(files.progDir + QLatin1String(name));
    }
  }
  void TearDown() override {
    SetOptVUDModalRunner({});
    cadastre::OptVUDProgFolder.clear();
    GNumeStrTFT = tftTitle;
    SCFixture::TearDown();
  }
  std::unique_ptr<TFormRidAV> Form() {
    TFileDocCad w(true);
    wftest::FillWork(w, 3);
    for (int r = 1; r <= 3; ++r) w.Rows().SetCell(wcStrada, r, QStringLiteral("Str. Lalelor %1").arg(r));
    TPersAut& p = w.Info().PersAut;
    p.Nume = "Popa", p.Prenume = "Ion", p.SerAut = "AB", p.NrAut = "12";
    TFileHandle h;
    EXPECT_TRUE(w.SaveToXmlFile(Path("S3.SCxml"), false, false, h));
    ReleaseFileLock(h);
    auto f = SCFixture::Form(Path("S3.SCxml"));
    return f;
  }
  // The dialog accepted with this person and letter case of street names.
  static void Accept(const char* nume, const char* prenume, const char* ser, int streetCase) {
    SetOptVUDModalRunner([=](TFormOptVUD& f) {
      TPersAut& p = f.Work().Rec.PersAut;
      p.Nume = nume, p.Prenume = prenume, p.CnpCui = "1800101221144", p.SerAut = ser, p.NrAut = "1", p.CatCls = "A";
      f.Work().Rec.NumeStrTFT = streetCase;
      for (auto& m : f.Work().Models) m.Path.clear(), m.LstFileModel.clear();
      f.Work().ModelsPP.Path.clear(), f.Work().ModelsPP.LstFileModel.clear();
      f.Work().Rec.OptSectCad.OptContest.FisModelAnx8.clear();
      f.Button("ButtonOK")->click();
      return f.result();
    });
  }
  QStringList Streets(TFormRidAV& f) {
    QStringList out;
    for (int r = 1; r <= 3; ++r) out << f.Editor().Rows().Cell(wcStrada, r);
    return out;
  }
  static QString Person(TFormRidAV& f) { return f.Editor().Document().WorkFile().GetPersAut().GetNumePrenume(false); }
};

TEST_F(FormRidAVOptsTest, AnotherPersonAsksQuestion311AndIsOneUndoStep) {
  auto f = Form();
  const QString before = Person(*f);
  ASSERT_EQ(before, QStringLiteral("Popa Ion"));
  const QString q311 = GetQuestionVUD(311, GetWorkFileKindName(Path("S3.SCxml")), GetWorkFileKindName(Path("S3.SCxml")));
  // No: the file's person stays.
  sink.answers = {mrNo};
  Accept("Pop", "Ana", "RO-B-F", tftTitle);
  ASSERT_TRUE(f->ToolButtonOptVUDClick()) << sink.errors.join(u'|').toStdString();
  ASSERT_EQ(sink.questions, QStringList{q311});
  EXPECT_EQ(Person(*f), before);
  // Yes: taken, and one undo gives the file's person back.
  sink.questions.clear();
  sink.answers = {mrYes};
  ASSERT_TRUE(f->ToolButtonOptVUDClick());
  EXPECT_EQ(sink.questions, QStringList{q311});
  EXPECT_EQ(Person(*f), QStringLiteral("Pop Ana"));
  EXPECT_TRUE(f->Editor().Modified());
  TWorkUndoStack* undo = f->Editor().Rows().UndoStack();
  ASSERT_NE(undo, nullptr);
  ASSERT_TRUE(undo->CanUndo());
  undo->Undo();
  EXPECT_EQ(Person(*f), before);
  // The same person in another letter case asks nothing.
  sink.questions.clear();
  Accept("POPA", "ION", "XY", tftTitle);
  ASSERT_TRUE(f->ToolButtonOptVUDClick());
  EXPECT_TRUE(sink.questions.isEmpty()) << sink.questions.join(u'|').toStdString();
}

TEST_F(FormRidAVOptsTest, ANewLetterCaseOfStreetNamesReformatsTheTableInOneStep) {
  auto f = Form();
  const QStringList before = Streets(*f);
  ASSERT_EQ(before[0], QStringLiteral("Str. Lalelor 1"));
  TWorkUndoStack* undo = f->Editor().Rows().UndoStack();
  ASSERT_NE(undo, nullptr);
  Accept("Popa", "Ion", "AB", tftUpcase);
  ASSERT_TRUE(f->ToolButtonOptVUDClick()) << sink.errors.join(u'|').toStdString();
  EXPECT_TRUE(sink.questions.isEmpty());  // the file's person: no question
  const QStringList upper = Streets(*f);
  for (int i = 0; i < 3; ++i) EXPECT_NE(upper[i], before[i]) << i;
  EXPECT_EQ(upper, QStringList({FormatStreetName(before[0]), FormatStreetName(before[1]), FormatStreetName(before[2])}));
  // One undo gives every street back.
  undo->Undo();
  EXPECT_EQ(Streets(*f), before);
  // Accepted again with the same letter case: nothing is reformatted.
  Accept("Popa", "Ion", "AB", tftUpcase);
  ASSERT_TRUE(f->ToolButtonOptVUDClick());
  EXPECT_EQ(Streets(*f), before);
}

// The Tab key's option taken from the dialog reaches the open table at once,
// both ways.
TEST_F(FormRidAVOptsTest, TheTabOptionOfTheDialogReachesTheOpenTable) {
  auto f = Form();
  for (const bool tab : {true, false}) {
    SetOptVUDModalRunner([tab](TFormOptVUD& d) {
      TPersAut& p = d.Work().Rec.PersAut;
      p.Nume = "Popa", p.Prenume = "Ion", p.CnpCui = "1800101221144", p.SerAut = "AB", p.NrAut = "12", p.CatCls = "A";
      d.Work().Rec.AccGridTab = tab;
      for (auto& m : d.Work().Models) m.Path.clear(), m.LstFileModel.clear();
      d.Work().ModelsPP.Path.clear(), d.Work().ModelsPP.LstFileModel.clear();
      d.Work().Rec.OptSectCad.OptContest.FisModelAnx8.clear();
      d.Button("ButtonOK")->click();
      return d.result();
    });
    ASSERT_TRUE(f->ToolButtonOptVUDClick()) << sink.errors.join(u'|').toStdString();
    EXPECT_EQ(bool(f->Grid()->Options & goTabs), tab) << tab;
  }
  GAccGridTab = false;
}

TEST_F(FormRidAVOptsTest, TheMessageWindowOpenedForACommand) {
  QFile ini(files.iniFile);
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[FormRidAV setting]\r\nDPI=96\r\nLeft=10\r\nTop=10\r\nRight=1010\r\nBottom=710\r\nVisibleFormChk=0\r\n");
  ini.close();
  auto f = Form();
  ASSERT_EQ(f->FormCheck(), nullptr);
  TOptSectCad& o = f->Editor().Document().WorkFile().OptSectCad();
  o.BlkNrSC = files.progDir + QStringLiteral("NrSC.dwg");
  o.AtribNrSC = QStringLiteral("NRS");
  o.LngMaxAtr = 7.5;
  o.ExtAllNode = false;
  o.EvitSelImobErr = true;
  ASSERT_TRUE(f->Checks().OpenFormCheckTabSC(false));
  TFormCheckTabSC* w = f->FormCheck();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(w->isVisible());
  EXPECT_EQ(w->BlkFileNrSC, o.GetBlkFileNameNrSC());
  EXPECT_EQ(w->AtribNrSC, QStringLiteral("NRS"));
  EXPECT_DOUBLE_EQ(w->LngMaxAtr, 7.5);
  EXPECT_FALSE(w->ExtAllNode);
  EXPECT_TRUE(w->EvitSelImobErr);
  EXPECT_FALSE(w->SelFirstErr);
  // Hidden by the user: the same window shown again.
  w->hide();
  ASSERT_TRUE(f->Checks().OpenFormCheckTabSC(true));
  EXPECT_EQ(f->FormCheck(), w);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->SelFirstErr);
}

TEST_F(FormRidAVOptsTest, TheAutomaticSortButtonFollowsItsSetting) {
  QFile ini(files.iniFile);
  ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
  ini.write("[FormRidAV setting]\r\nAutoSortParc=0\r\n");
  ini.close();
  auto f = Form();
  QToolButton* b = f->AutoSortButton();
  ASSERT_NE(b, nullptr);
  EXPECT_TRUE(b->isCheckable());
  EXPECT_FALSE(b->isChecked());
  EXPECT_FALSE(f->Editor().AutoSortParc);
  b->click();
  EXPECT_TRUE(f->Editor().AutoSortParc);
  EXPECT_TRUE(f->CurrentLayout().autoSortParc);
}

// A save reads the configuration file again: a coordinate-decimals or list
// separator change made meanwhile reaches the reports; without the file the
// program's values stay.
TEST_F(FormRidAVOptsTest, ASaveTakesTheConfigurationAsItIsNow) {
  auto f = Form();
  NrZecCoo = 2;
  ChCsvRap = QLatin1Char(';');
  f->SaveClick();
  EXPECT_EQ(NrZecCoo, 2) << "no configuration file";
  frame::TPlovCfgFile cfg(files.progDir);
  cfg.InitValCfg();
  cfg.SetInt("CfgUnits", "nrzeccoo", 4);
  cfg.SetInt("CfgFile", "BChCsv", ',');
  ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  f->SaveClick();
  EXPECT_EQ(NrZecCoo, 4);
  EXPECT_EQ(ChCsvRap, QChar(u','));
  ResetModelSettings();
  ResetVudGlobals();
  f->Editor().SetClean();
}

// The work date typed digit by digit over the date shown in the work panel:
// each part takes what is typed (a typed day used to be refused beside the
// "01" shown).
TEST_F(FormRidAVOptsTest, AWorkDateTypedOverTheShownOneIsTaken) {
  auto f = Form();
  f->Options().SetOptPanelOpen(true, false);
  QDateEdit* d = f->Options().DataLucrEdit();
  ASSERT_NE(d, nullptr);
  d->setDate(QDate(2027, 1, 1));
  EXPECT_EQ(test::TypeDateInto(d, "15.05.2026"), QDate(2026, 5, 15));
  f->Editor().SetClean();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The undo history's memory limit of the options: taken when the window is
// made and activated (none in the file: the option's 2048 MB; 0 keeps no
// history), and again when the options dialog is accepted.
TEST_F(FormRidAVOptsTest, TheUndoMemoryLimitFollowsTheOptions) {
  struct Case {
    const char* ini;  // the options file's text, nullptr: no file
    uint64_t mb;
  } cases[] = {{nullptr, 2048}, {"[VUD options]\r\nSpMemHist=7\r\n", 7}, {"[VUD options]\r\nSpMemHist=0\r\n", 0}};
  for (const Case& c : cases) {
    QFile::remove(files.optFile);
    if (c.ini) { ASSERT_TRUE(wftest::WriteBytes(files.optFile, c.ini)); }
    auto f = SCFixture::Form();
    TWorkUndoStack* undo = f->Editor().Rows().UndoStack();
    ASSERT_NE(undo, nullptr);
    EXPECT_EQ(undo->MaxMemSizeInMB(), c.mb) << (c.ini ? c.ini : "no file");
    EXPECT_EQ(undo->Recording(), c.mb > 0) << (c.ini ? c.ini : "no file");
    f->Editor().SetClean();
  }
  auto f = SCFixture::Form();
  SetOptVUDModalRunner([](TFormOptVUD& d) {
    TPersAut& p = d.Work().Rec.PersAut;
    p.Nume = "Popa", p.Prenume = "Ion", p.CnpCui = "1800101221144", p.SerAut = "AB", p.NrAut = "12", p.CatCls = "A";
    d.Work().Rec.SpMemHist = 5;
    for (auto& m : d.Work().Models) m.Path.clear(), m.LstFileModel.clear();
    d.Work().ModelsPP.Path.clear(), d.Work().ModelsPP.LstFileModel.clear();
    d.Work().Rec.OptSectCad.OptContest.FisModelAnx8.clear();
    d.Button("ButtonOK")->click();
    return d.result();
  });
  ASSERT_TRUE(f->ToolButtonOptVUDClick()) << sink.errors.join(u'|').toStdString();
  EXPECT_EQ(f->Editor().Rows().UndoStack()->MaxMemSizeInMB(), 5u);
  f->Editor().SetClean();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// "Salvaţi imobile în fişier CPxml" reads the configuration again before it
// writes, as every save does; the run's own flag is down once it ends.
TEST_F(FormRidAVOptsTest, TheCpxmlSaveTakesTheConfigurationAsItIsNow) {
  auto f = Form();
  for (int r = 1; r <= 3; ++r) f->Editor().Rows().SetCell(wcImobil, r, sctest::ImobSubparcels(1));
  NrZecCoo = 2;
  frame::TPlovCfgFile cfg(files.progDir);
  cfg.InitValCfg();
  cfg.SetInt("CfgUnits", "nrzeccoo", 4);
  ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  f->SaveCPxmlDialog = [this](const QString&) { return Path("all.cpxml"); };
  f->SaveCPxmlClick();
  EXPECT_EQ(NrZecCoo, 4);
  EXPECT_GT(QFileInfo(Path("all.cpxml")).size(), 0);
  EXPECT_FALSE(sc::ProcessRunningSC().load());
  EXPECT_FALSE(ProcessRunning.load());
  ResetModelSettings();
  ResetVudGlobals();
  f->Editor().SetClean();
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The documentation options accepted reach what uses them: the points
// option of the sector into the configuration file (a linked CAD reloads
// it), the messages the checks omit, and the message window's folder
// opening and sector-number block attribute.
TEST_F(FormRidAVOptsTest, AcceptedOptionsReachTheConfigurationTheChecksAndTheMessageWindow) {
  auto f = Form();
  ASSERT_TRUE(f->Checks().OpenFormCheckTabSC(false));
  ASSERT_NE(f->FormCheck(), nullptr);
  frame::TPlovCfgFile before(files.progDir);
  before.InitValCfg();
  before.SetBool("CfgFile", "WorkWithPtsSC", false);
  ASSERT_TRUE(before.WriteCfgToFile(files.cfgFile));
  SetOptVUDModalRunner([](TFormOptVUD& d) {
    TGenValueOptVUD& o = d.Work().Rec;
    TPersAut& p = o.PersAut;
    p.Nume = "Popa", p.Prenume = "Ion", p.CnpCui = "1800101221144", p.SerAut = "AB", p.NrAut = "12", p.CatCls = "A";
    o.OptSectCad.WorkWithPts = true;
    o.OptSectCad.LstOmitErr[oetNoScanFile] = true;
    o.OptSectCad.AtribNrSC = QStringLiteral("NRSECT");
    o.OpenDirSaved = false;
    for (auto& m : d.Work().Models) m.Path.clear(), m.LstFileModel.clear();
    d.Work().ModelsPP.Path.clear(), d.Work().ModelsPP.LstFileModel.clear();
    o.OptSectCad.OptContest.FisModelAnx8.clear();
    d.Button("ButtonOK")->click();
    return d.result();
  });
  ASSERT_TRUE(f->ToolButtonOptVUDClick()) << sink.errors.join(u'|').toStdString();
  frame::TPlovCfgFile after(files.progDir);
  after.ReadCfgFromFile(files.cfgFile);
  EXPECT_TRUE(after.Bool("CfgFile", "WorkWithPtsSC"));
  EXPECT_TRUE(sc::LstOmitErrSC()[oetNoScanFile]);
  EXPECT_FALSE(f->FormCheck()->OpenDirSaved);
  EXPECT_EQ(f->FormCheck()->AtribNrSC, QStringLiteral("NRSECT"));
  sc::SetLstOmitErrSC(tmSC, TLstOmitErr{}, QString());
  f->Editor().SetClean();
}

}  // namespace
}  // namespace plovit::cadastre::gui


namespace plovit::cadastre::gui {
namespace {

// Each editable control of the work panel changed by keys, the focus left in
// it: closing asks about the work (Cancel keeps the window), a save writes
// the change, and a second change, typed once the panel is opened again after
// the save, is asked about when another work is opened and when the window
// closes.
TEST_F(FormRidAVOptsTest, AnEditOfThePanelStillHoldingTheFocusIsTheWorks) {
  const auto type = [](QWidget* w, const QString& text) {
    for (QChar c : text) {
      QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c)), release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
      QApplication::sendEvent(w, &press);
      QApplication::sendEvent(w, &release);
    }
  };
  const auto key = [](QWidget* w, int k) {
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier), release(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QApplication::sendEvent(w, &release);
  };
  const auto date = [](const char* typed) {
    return [typed](QWidget* w) { test::TypeDateInto(static_cast<QDateEdit*>(w), QString::fromLatin1(typed)); };
  };
  struct Case {
    const char* control;
    std::function<void(QWidget*)> first, second;
    std::function<QString(const TInfo&)> saved;
  };
  const std::vector<Case> cases{
      {"EditNrLucr", [&](QWidget* w) { type(w, "/9"); }, [&](QWidget* w) { type(w, "8"); },
       [](const TInfo& i) { return i.LucrNr; }},
      {"EditNrSectCad", [&](QWidget* w) { type(w, "4"); }, [&](QWidget* w) { type(w, "5"); },
       [](const TInfo& i) { return i.SectNr; }},
      {"EditMentTerenImpl", [&](QWidget* w) { type(w, "ment"); }, [&](QWidget* w) { type(w, "x"); },
       [](const TInfo& i) { return i.MentTeren; }},
      {"EditOmitDblNrCad", [&](QWidget* w) { type(w, "12"); }, [&](QWidget* w) { type(w, ",13"); },
       [](const TInfo& i) { return i.OmitDblNrCad; }},
      {"CheckBoxAcceptGoluri", [&](QWidget* w) { key(w, Qt::Key_Space); }, [&](QWidget* w) { key(w, Qt::Key_Space); },
       [](const TInfo& i) { return QString::number(i.AcceptGoluri); }},
      {"DateTimePickerDataLucr", date("15.05.2026"), date("16.05.2026"), [](const TInfo& i) { return i.LucrData; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control);
    auto f = Form();
    f->OpenDialog = [](const QString&) { return QString(); };
    f->Options().SetOptPanelOpen(true, false);
    auto* w = f->findChild<QWidget*>(QString::fromLatin1(c.control));
    ASSERT_NE(w, nullptr);
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(w->hasFocus() || w->isAncestorOf(QApplication::focusWidget()));
    const QString before = c.saved(f->Editor().Document().WorkFile().Info());
    c.first(w);
    sink.questions.clear();
    sink.answers = {mrCancel};
    EXPECT_FALSE(f->close()) << "Cancel keeps the window";
    EXPECT_EQ(sink.questions.size(), 1) << sink.questions.join(u'|').toStdString();
    f->SaveClick();
    TFileDocCad back(true);
    int32_t ver = 0;
    ASSERT_TRUE(back.LoadFromXmlFile(Path("S3.SCxml"), ver));
    EXPECT_NE(c.saved(back.Info()), before);
    // The save shut the panel: opened again, the control entered again.
    f->Options().SetOptPanelOpen(true, false);
    w->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    c.second(w);
    sink.questions.clear();
    sink.answers = {mrCancel};
    f->OpenClick();
    EXPECT_EQ(sink.questions.size(), 1) << "opening another work";
    sink.questions.clear();
    sink.answers = {mrNo};
    EXPECT_TRUE(f->close());
    EXPECT_EQ(sink.questions.size(), 1) << sink.questions.join(u'|').toStdString();
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
