// The CP editor without its window: the copy-data answers, the caption,
// the operation types, the save question, the favourite surveyor, the work
// header's change tracking and the two start roads.
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QStringEncoder>

#include "CPTestKit.h"
#include "CadCmdSender.h"
#include "GenCPRules.h"
#include "MyIniFis.h"
#include "PlovCfgFile.h"

namespace plovit::cadastre::editing {
namespace {

using cptest::CPFixture;
using EditorTest = CPFixture;

TEST(CPRules, CopyDataAnswers) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Lucrare.cpxml"));
  test::Touch(file);
  const QString link = dir.filePath(QStringLiteral("link.cpxml"));
  ASSERT_TRUE(QFile::link(file, link));
  const struct {
    quint64 code;
    QString text, open;
    TCPMsgAction action;
    qint64 result;
  } cases[] = {
      {1, QStringLiteral("CFG_SAVED"), file, TCPMsgAction::CfgSaved, 1},
      {1, QStringLiteral("CFG_LOADED"), file, TCPMsgAction::CfgLoaded, 1},
      {1, QStringLiteral("CMD_CANCEL"), file, TCPMsgAction::CmdCancel, 1},
      {1, QStringLiteral("FILE_SAVED"), QString(), TCPMsgAction::FileSaved, 1},
      {7, QStringLiteral("POLY_SAVED"), QString(), TCPMsgAction::PolySaved, 7},
      {1, QStringLiteral("POLY_AREA"), QString(), TCPMsgAction::PolyArea, 1},
      {1, QStringLiteral("poly_area"), QString(), TCPMsgAction::None, 1},  // case counts
      {1, QStringLiteral("FILE_SAVED "), QString(), TCPMsgAction::None, 1},
      {10018, QStringLiteral("FILE_SAVED"), QString(), TCPMsgAction::FileSaved, 10018},  // texts first
      {10018, file, file, TCPMsgAction::HoldsFile, 10014},
      {10018, link, file, TCPMsgAction::HoldsFile, 10014},  // through a symbolic link
      {10018, dir.path() + QStringLiteral("/./Lucrare.cpxml"), file, TCPMsgAction::HoldsFile, 10014},
      {10018, dir.filePath(QStringLiteral("LUCRARE.CPXML")), file, TCPMsgAction::None, 10018},
      {10018, QString(), file, TCPMsgAction::None, 10018},
      {10018, file, QString(), TCPMsgAction::None, 10018},  // no file open
      {10018, dir.filePath(QStringLiteral("alt.cpxml")), file, TCPMsgAction::None, 10018},
      {10019, file, file, TCPMsgAction::None, 10019},
      {0, QString(), QString(), TCPMsgAction::None, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qPrintable(QString::number(c.code) + QLatin1Char(' ') + c.text));
    const TCPMsgAnswer a = DispatchCPCopyData(c.code, c.text, c.open);
    EXPECT_EQ(int(a.action), int(c.action));
    EXPECT_EQ(a.result, c.result);
  }
}

TEST(CPRules, CaptionForms) {
  const QString base = QStringLiteral("Plovit - Documentaţie cadastrală");
  const struct {
    QString file, name, serNr;
    bool modified;
    QString want;
  } cases[] = {
      {QString(), QString(), QString(), false, base},
      {QString(), QString(), QString(), true, base + QLatin1Char('*')},
      {QStringLiteral("/w/a b/L1.cpxml"), QString(), QString(), false, base + QStringLiteral(" [L1.cpxml]")},
      {QStringLiteral("/w/L1.cpxml"), QStringLiteral("Pop Ion"), QStringLiteral("RO-CJ-F 0123"), true,
       base + QStringLiteral(" [L1.cpxml] - [Autorizat: Pop Ion, RO-CJ-F 0123]*")},
      {QStringLiteral("/w/L1.cpxml"), QStringLiteral("Pop Ion"), QString(), false, base + QStringLiteral(" [L1.cpxml]")},
      {QString(), QStringLiteral("Pop Ion"), QStringLiteral("X 1"), false,
       base + QStringLiteral(" - [Autorizat: Pop Ion, X 1]")},
  };
  for (const auto& c : cases) EXPECT_EQ(CPCaption(base, c.file, c.name, c.serNr, c.modified), c.want);
}

TEST(CPRules, OperationTypesAndTheirEffects) {
  const QStringList names = CPOperTypeCaptions();
  ASSERT_EQ(names.size(), 14);
  EXPECT_EQ(names.first(), QStringLiteral("Actualizare date imobil"));
  EXPECT_EQ(names.at(10), QStringLiteral("Recepţie tehnică expertiză judiciară"));
  EXPECT_EQ(names.last(), QStringLiteral("Recepţie PAD pentru scriere TP"));
  EXPECT_EQ(CPOperTypeXmlCode(2), QStringLiteral("AMALGAMATION"));
  EXPECT_EQ(CPOperTypeXmlCode(13), QStringLiteral("TECH_WRITE_TP"));
  EXPECT_TRUE(CPOperTypeXmlCode(14).isEmpty());  // "Cadastru general" is not offered
  for (int t = -1; t < 14; ++t) {
    SCOPED_TRACE(t);
    const TCPOperTypeEffects e = CPOperTypeEffects(t);
    EXPECT_EQ(e.noteVisible, t == 10);
    EXPECT_EQ(e.lotIniVisible, t != 10);
    EXPECT_EQ(e.lotIniEnabled, t == 2);
    EXPECT_EQ(e.drawReleveuEnabled, t == 1 || t == 3 || t == 7);
  }
}

TEST(CPRules, FileNamesDatesAndDrops) {
  EXPECT_EQ(CPEditName(QStringLiteral("/w/Lucr.CP")), QStringLiteral("/w/Lucr.cpxml"));
  EXPECT_EQ(CPEditName(QStringLiteral("/w/Imob.cgxml")), QStringLiteral("/w/Imob.CPxml"));
  EXPECT_EQ(CPEditName(QStringLiteral("/w/a.b.CPXML")), QStringLiteral("/w/a.b.CPXML"));
  EXPECT_EQ(CPBackupName(QStringLiteral("/w/a.b.cpxml")), QStringLiteral("/w/a.b.CPbak"));
  EXPECT_EQ(CPDaysToText(45000), QStringLiteral("15.03.2023"));
  EXPECT_EQ(CPTextToDays(QStringLiteral("15.03.2023")), 45000);
  EXPECT_EQ(CPTextToDays(QStringLiteral("2023-03-15")), 0);
  EXPECT_TRUE(CPDaysToText(0).isEmpty());
  QTemporaryDir dir;
  const QString txt = dir.filePath(QStringLiteral("a.txt")), cp = dir.filePath(QStringLiteral("b.CpXmL")),
                cg = dir.filePath(QStringLiteral("c.cgxml"));
  test::Touch(txt);
  test::Touch(cp);
  test::Touch(cg);
  EXPECT_EQ(FirstCPDropFile({txt, cp, cg}), cp);
  EXPECT_EQ(FirstCPDropFile({cg, cp}), cg);
  EXPECT_EQ(FirstCPDropFile({txt, dir.filePath(QStringLiteral("missing.cp")), dir.path()}), QString());
}

TEST_F(EditorTest, ModifiedStateAndCaption) {
  TCPEditor& ed = Editor();
  QStringList captions;
  ed.CaptionChanged = [&](const QString& c) { captions << c; };
  EXPECT_FALSE(ed.Modified());
  ed.MarkModified();
  EXPECT_TRUE(ed.Caption().endsWith(QLatin1Char('*')));
  EXPECT_TRUE(frame.modified);
  EXPECT_TRUE(ed.Modified());
  ed.SetClean();
  EXPECT_FALSE(ed.Modified());
  EXPECT_FALSE(frame.modified);
  EXPECT_EQ(ed.Caption(), ed.BaseCaption());
  frame.modified = true;  // an edit in the frame
  EXPECT_TRUE(ed.Modified());
  ed.RefreshModifiedMark();
  EXPECT_EQ(captions.last(), ed.BaseCaption() + QLatin1Char('*'));
}

TEST_F(EditorTest, HeaderChangeTracking) {
  TCPEditor& ed = Editor();
  ed.HeaderEnter(QStringLiteral("12"));
  ed.HeaderExit(QStringLiteral("12"));
  EXPECT_FALSE(ed.Modified());
  ed.HeaderEnter(QStringLiteral("12"));
  ed.HeaderExit(QStringLiteral("13"));
  EXPECT_TRUE(ed.Modified());
  // The provisional date is the second date: the work date stays.
  const double workDate = ed.DataLucr(0);
  ed.SetDateKind(1);
  ed.SetShownDate(40000.75);
  EXPECT_EQ(ed.DataLucr(0), workDate);
  EXPECT_EQ(ed.DataLucr(1), 40000);
  ed.SetDateKind(0);
  EXPECT_EQ(ed.ShownDate(), workDate);
  ed.SetScale(500);
  EXPECT_EQ(ed.InfoSuplLucr().ScaraPAD, 500);
  ed.SetScale(-1);  // refused
  EXPECT_EQ(ed.Scale(), 500);
}

TEST_F(EditorTest, PlanScaleIsTheConfigurationsAndIsWrittenBack) {
  files.cfgFile = Path(QStringLiteral("Plovit.cfg"));
  {
    frame::TPlovCfgFile cfg(files.progDir);
    cfg.SetReal("CfgPlan", "scpl", 250);
    ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  }
  TCPEditor& ed = Editor();
  EXPECT_EQ(ed.Scale(), 250);
  ed.SetScale(2000);
  EXPECT_EQ(frame::ReadCfgPlanScale(files.cfgFile), 2000);
}

TEST_F(EditorTest, OperationTypeReachesTheFrame) {
  TCPEditor& ed = Editor();
  const TCPOperTypeEffects e = ed.SetOperType(10);
  EXPECT_EQ(frame.operType, 10);
  EXPECT_TRUE(e.noteVisible);
  ed.SetLotIniAlip(false);
  EXPECT_FALSE(frame.lotIniAlip);
}

TEST_F(EditorTest, SaveQuestionPaths) {
  TCPEditor& ed = Editor();
  EXPECT_EQ(ed.AskSaveChanges(), 0);  // nothing modified: nothing asked
  EXPECT_TRUE(cpSink.questions.isEmpty());
  ed.MarkModified();
  cpSink.answers = {mrNo, mrCancel, mrYes, mrYes};
  EXPECT_EQ(ed.AskSaveChanges(), int(mrNo));
  EXPECT_EQ(cpSink.questions.last(), QStringLiteral("Datele au fost modificate. Salvăm în fişier?"));
  EXPECT_FALSE(ed.CanClose());  // Cancel keeps the window
  // Yes, and the save dialog cancelled: the window stays, still modified.
  ed.SetOperType(0);
  chosenFile.clear();
  EXPECT_FALSE(ed.CanClose());
  EXPECT_TRUE(ed.Modified());
  // Yes, and saved: the window may close.
  chosenFile = Path(QStringLiteral("nou.cpxml"));
  EXPECT_TRUE(ed.CanClose());
  EXPECT_FALSE(ed.Modified());
  EXPECT_TRUE(QFileInfo(chosenFile).isFile());
  // Busy: nothing asked, the window stays.
  ed.MarkModified();
  const int asked = cpSink.questions.size();
  ProcessRunning = true;
  EXPECT_FALSE(ed.CanClose());
  EXPECT_EQ(cpSink.questions.size(), asked);
}

TEST_F(EditorTest, FavouriteCompletesAnIncompleteSurveyor) {
  TCPEditor& ed = Editor();
  TPersAut lone;
  lone.Nume = QStringLiteral("Pop");
  lone.Prenume = QStringLiteral("Ion");
  TPersAut keep = lone;
  ed.MatchPersAutFavorite(keep);  // no options file: stays as read
  EXPECT_TRUE(keep == lone);
  {
    TIniFis ini(files.optFile, false);
    ini.WriteInteger(QStringLiteral("Authorized favorites"), QStringLiteral("Count"), 2);
    TPersAut other = ancpitest::AncpiSurveyor();
    other.Nume = QStringLiteral("Alt");
    other.SerAut = QStringLiteral("RO-B-F");
    other.NrAut = QStringLiteral("9");
    other.WriteToIniFile(&ini, QStringLiteral("AuthorizedFav0"));
    ancpitest::AncpiSurveyor().WriteToIniFile(&ini, QStringLiteral("AuthorizedFav1"));
  }
  TPersAut byName = lone;
  ed.MatchPersAutFavorite(byName);
  EXPECT_EQ(byName.GetSerNr(), ancpitest::AncpiSurveyor().GetSerNr());
  EXPECT_TRUE(byName.IsValid());
  TPersAut bySerNr;
  bySerNr.SetSerAndNr(QStringLiteral("ro-b-f 9"));
  ed.MatchPersAutFavorite(bySerNr);
  EXPECT_EQ(bySerNr.Nume, QStringLiteral("Alt"));
  {
    TIniFis ini(files.optFile, false);
    ini.WriteInteger(QStringLiteral("Authorized favorites"), QStringLiteral("Count"), 0);
  }
  TPersAut none = lone;
  ed.MatchPersAutFavorite(none);
  EXPECT_TRUE(none == lone);
}

TEST_F(EditorTest, CadAnswersSetFlagsAndReachTheFrame) {
  TCPEditor& ed = Editor();
  CfgSavedReply = false;
  CmdCancelReply = false;
  CPFileSavedReply = false;
  EXPECT_EQ(ed.HandleCopyData(1, QStringLiteral("CFG_SAVED")), 1);
  EXPECT_TRUE(CfgSavedReply);
  ed.HandleCopyData(1, QStringLiteral("CMD_CANCEL"));
  EXPECT_TRUE(CmdCancelReply);
  ed.HandleCopyData(1, QStringLiteral("FILE_SAVED"));  // no script: only the flag
  EXPECT_TRUE(CPFileSavedReply);
  test::Touch(files.entitiesLsp);
  ed.HandleCopyData(1, QStringLiteral("FILE_SAVED"));
  EXPECT_FALSE(QFileInfo::exists(files.entitiesLsp));
  // The outline taken into a property of the work is one step: undone, the
  // work is the one opened.
  ASSERT_TRUE(ed.OpenFile(WriteCpWork(QStringLiteral("W.cpxml"))));
  frame.polyTakes = false;
  ed.HandleCopyData(1, QStringLiteral("POLY_SAVED"));
  EXPECT_FALSE(ed.Modified());
  frame.polyTakes = true;
  ed.HandleCopyData(1, QStringLiteral("POLY_SAVED"));
  EXPECT_TRUE(ed.Modified());
  EXPECT_EQ(ed.UndoStack().Count(), 1);
  bool allUndone = false;
  EXPECT_TRUE(ed.Undo(&allUndone));
  EXPECT_TRUE(allUndone && !ed.Modified());
  ed.HandleCopyData(1, QStringLiteral("POLY_AREA"));
  EXPECT_EQ(frame.polyFiles, QStringList({files.exchFile, files.exchFile}));
  EXPECT_EQ(frame.areaFiles, QStringList({files.exchFile}));
  CfgSavedReply = CmdCancelReply = CPFileSavedReply = false;
}

QByteArray Utf16File(const QString& text) {
  QStringEncoder e(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  return e.encode(text);
}

const char16_t* kExchangeWork =
    u"1\r\nIMOB_V\r\n1 0 0\r\n2 0 10\r\n3 10 10\r\n4 10 0\r\n1 0 0\r\nEND\r\nENDIMOB\r\n"
    u"NR_CAD = 501\r\nVEC_NORD=Drum\r\nVEC_EST=Râu\r\n";

TEST_F(EditorTest, GcpStartReadsTheExchangeFileAndEmptiesIt) {
  ASSERT_TRUE(WriteAll(files.exchFile, Utf16File(QString::fromUtf16(kExchangeWork))));
  const QString drawing = Path(QStringLiteral("plan.dwg"));
  test::Touch(drawing);
  TCPEditor& ed = Editor();
  ed.StartFromExchangeFile(drawing);
  EXPECT_EQ(frame.imobile.Count(), 1);
  EXPECT_EQ(frame.treeLoads, 1);
  EXPECT_EQ(ed.InfoSuplLucr().VecNord, QStringLiteral("Drum"));
  EXPECT_EQ(ed.InfoSuplLucr().VecEst, QStringLiteral("Râu"));
  EXPECT_EQ(ed.CPInitialDir(), tmp.path());
  EXPECT_EQ(ed.Caption(), ed.BaseCaption());
  EXPECT_FALSE(ed.Modified());
  EXPECT_FALSE(ed.HasOpenFN());
  ASSERT_TRUE(QFileInfo(files.exchFile).isFile());  // emptied, not deleted
  EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);
  // An empty exchange file: an empty editor, the file stays empty.
  TWorkDocument againDoc(TWorkKind::Documentation);
  TCPEditor again(files, &frame, againDoc);
  frame.imobile.Clear();
  again.StartFromExchangeFile(QString());
  EXPECT_EQ(frame.imobile.Count(), 0);
  EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);
}

// "/CP" with a file that is not there, or with none, starts as "GCP" does:
// the work of the exchange file, which is then emptied.
TEST_F(EditorTest, CpStartWithAMissingFileTakesTheExchangeFile) {
  for (const QString& named : {Path(QStringLiteral("gone.cpxml")), QString()}) {
    SCOPED_TRACE(named.toStdString());
    ASSERT_TRUE(WriteAll(files.exchFile, Utf16File(QString::fromUtf16(kExchangeWork))));
    frame.imobile.Clear();
    TWorkDocument d(TWorkKind::Documentation);
    TCPEditor ed(files, &frame, d);
    ed.DrawingFile = Path(QStringLiteral("plan.dwg"));
    test::Touch(ed.DrawingFile);
    EXPECT_FALSE(ed.StartFromFile(named));
    EXPECT_EQ(frame.imobile.Count(), 1);
    EXPECT_EQ(ed.InfoSuplLucr().VecNord, QStringLiteral("Drum"));
    EXPECT_EQ(ed.CPInitialDir(), tmp.path());
    EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);
    EXPECT_FALSE(ed.HasOpenFN());
    EXPECT_FALSE(ed.Modified());
    EXPECT_TRUE(cpSink.errors.isEmpty()) << cpSink.errors.join(u'\n').toStdString();
  }
}

// The settings file's section of the window: the keys in the order they
// have always been written, so that a file written by an older build
// compares equal.
TEST_F(EditorTest, TheWindowsSettingsKeepTheirKeyOrder) {
  TCPEditor& ed = Editor();
  TCPLayout l;
  l.dpi = 96;
  l.left = 10, l.top = 20, l.right = 1210, l.bottom = 820;
  l.winIsDockedChk = false, l.dockingIndexChk = 1, l.dockingWidthChk = 500, l.dockingHeightChk = 90;
  ASSERT_TRUE(ed.WriteIniFileGen(l));
  QFile f(files.iniFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  QStringList lines, section;
  const QByteArray bytes = f.readAll();
  // Written as UTF-16 with its mark.
  QStringDecoder decode(QStringConverter::encodingForData(bytes).value_or(QStringConverter::Utf8));
  const QString text = decode(bytes);
  for (const QString& line : text.split(u'\n')) lines << line.trimmed();
  const qsizetype at = lines.indexOf(QStringLiteral("[FormGenCP setting]"));
  ASSERT_GE(at, 0);
  for (qsizetype i = at + 1; i < lines.size() && !lines[i].startsWith(u'['); ++i)
    if (!lines[i].isEmpty()) section << lines[i];
  EXPECT_EQ(section, QStringList({"DPI=96", "WindowState=0", "Left=10", "Right=1210", "Top=20", "Bottom=820",
                                  "PS_width=300", "PDP_height=342", "PA_height=138", "FI_height=300",
                                  "VisibleFormChk=1", "WinIsDockedChk=0", "DockingIndexChk=1", "DockingWidthChk=500",
                                  "DockingHeightChk=90", "LastOpenFile=", "CPInitialDir="}));
}

TEST_F(EditorTest, FinishWritesSettingsDeletesTheScriptAndTellsTheCad) {
  TCPEditor& ed = Editor();
  test::Touch(files.entitiesLsp);
  TCPLayout l;
  l.dpi = 96;
  l.left = 10, l.top = 20, l.right = 1210, l.bottom = 820;
  l.psWidth = 320;
  l.pdpHeight = 350;
  EXPECT_TRUE(ed.Finish(l));
  EXPECT_EQ(closedSent, 1);
  EXPECT_FALSE(QFileInfo::exists(files.entitiesLsp));
  // Read back at 144 DPI: the sizes one and a half times as large.
  const TCPLayout back = ed.ReadLayout(144);
  EXPECT_EQ(back.left, 10);
  EXPECT_EQ(back.right, 1210);
  EXPECT_EQ(back.psWidth, 480);
  EXPECT_EQ(back.pdpHeight, 525);
  // An unwritable settings file: a bounded number of tries, then the failure told.
  files.iniFile = Path(QStringLiteral("no/such/folder/Plovit.ini"));
  TWorkDocument otherDoc(TWorkKind::Documentation);
  TCPEditor other(files, &frame, otherDoc);
  other.SendClosedToCad = [] {};
  EXPECT_FALSE(other.Finish(l));
  EXPECT_FALSE(cpSink.errors.isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre::editing

namespace plovit::cadastre::editing {
namespace {

// The save dialog of a new work opens beside the drawing, then beside the
// work once it has a file; never in the program folder (the process's
// folder at start), even when that is the folder last stored.
TEST_F(EditorTest, SaveDialogOpensInTheDrawingsOrTheWorksFolder) {
  const QString drawings = Path(QStringLiteral("desen")), works = Path(QStringLiteral("lucrari"));
  ASSERT_TRUE(QDir().mkpath(drawings) && QDir().mkpath(works));
  test::Touch(drawings + QStringLiteral("/plan.dwg"));
  TCPEditor& ed = Editor();
  ed.DrawingFile = drawings + QStringLiteral("/plan.dwg");
  ed.SetCPInitialDir(files.progDir);
  QStringList opened;
  ed.ChooseSaveFile = [&](const QString& dir, const QString&) {
    opened << QDir::cleanPath(dir);
    return chosenFile;
  };
  ed.SetOperType(0);
  chosenFile.clear();
  EXPECT_FALSE(ed.SaveCPxml(true));
  chosenFile = works + QStringLiteral("/L1.cpxml");
  EXPECT_TRUE(ed.SaveCPxml(true));
  EXPECT_TRUE(ed.SaveCPxml(true));
  EXPECT_EQ(opened, (QStringList{drawings, drawings, works}));
  // Without a drawing, a work or a folder stored: the home folder.
  TWorkDocument bareDoc(TWorkKind::Documentation);
  TCPEditor bare(files, &frame, bareDoc);
  EXPECT_EQ(bare.DialogStartDir(), QDir::homePath());
}

}  // namespace
}  // namespace plovit::cadastre::editing
