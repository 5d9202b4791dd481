// The documents button of TFormRozIRI and its menu: the deliverables of all
// sectors with the UAT plan (the headless run of DeliveryUAT, its lines in
// the check window, its steps on the progress bar, Stop in the check window
// ending it after the step in progress), and the value-of-services report
// over the table of sector files.
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

#include <cstdio>
#include <map>

#include "DeliveryUAT.h"
#include "FormPlace.h"
#include "DocsRunAsk.h"
#include "FrmRapCalcVal.h"
#include "FctStr.h"
#include "FisDocCad.h"
#include "FisUtilDlg.h"
#include "FrmRozIRI.h"
#include "RozIRIDocs.h"
#include "RozIRICells.h"
#include "RozIRIStatus.h"
#include "RozIRICheck.h"
#include "RozIRIRegister.h"
#include "UATDeliveryRows.h"
#include "UATReport.h"
#include "UATPanelRead.h"
#include "UATWorkSteps.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PlovCfgFile.h"
#include "ProcessFlag.h"
#include "ProgramPaths.h"
#include "ValEntry.h"
#include "VarMSO.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

TRozIRIDocs::TRozIRIDocs(TRozIRIDocsHost& host) : W(host) {}
TRozIRIDocs::~TRozIRIDocs() = default;

namespace {


// A documents run in the check window: its lines cleared, the window busy
// (no other command starts while it goes), the clock going and Stop in the
// check window ending it; all of it undone when the run ends.
class TDocsRunScope {
 public:
  explicit TDocsRunScope(TRozIRIDocsHost& host) : W(host), Progress(host.Status()) {
    ProcessRunning = true;
    W.OpenCheckWindow();
    W.FormCheck()->ClearAllMsg();
    W.Status().StartTimeElapsed();
    W.FormCheck()->SetStopEnabled(true);
    Stop = QObject::connect(W.FormCheck()->StopButton(), &QToolButton::clicked, &W.HostWindow(),
                            [] { ProcessRunning = false; });
    W.Status().LayoutStatusArea();
  }
  TDocsRunScope(const TDocsRunScope&) = delete;
  TDocsRunScope& operator=(const TDocsRunScope&) = delete;
  ~TDocsRunScope() { End(); }
  void End() {
    if (Ended) return;
    Ended = true;
    QObject::disconnect(Stop);
    W.FormCheck()->SetStopEnabled(false);
    W.Status().StopTimeElapsed();
    W.Status().EndProgress();
    W.Status().LayoutStatusArea();
    ProcessRunning = false;
  }
  TRozIRIDocsHost& W;
  TUATBarProgress Progress;

 private:
  QMetaObject::Connection Stop;
  bool Ended = false;
};


// After a message about what to choose, the pointer onto the window's button
// where it is chosen (its centre), when the options ask for it.
void PointToButton(QWidget& window, const char* name, bool move) {
  ui::MoveMouseToControl(window.findChild<QToolButton*>(QLatin1String(name)), move, 2);
}

}  // namespace

TGenValueOptVUD TRozIRIDocs::EditorOptVUD() const { return UATReadOptVUD(UATOptFileOf(W.EditorFiles())); }

QString TRozIRIDocs::AskDocsFolder(const TInfoUAT& info) {
  // Where the last run wrote, when it still exists.
  const QString start = QFileInfo(info.CaleDocs).isDir() ? info.CaleDocs : UATSectorDir();
  return SaveDocsFolderDialog
             ? SaveDocsFolderDialog(start)
             : QFileDialog::getExistingDirectory(
                   &W.HostWindow(), UATText(9704, "Selectaţi directorul unde vor fi salvate documentele cadastrale"), start);
}

bool TRozIRIDocs::SectorFileNamed() {
  if (!W.BeginSectorCommand()) return false;
  if (!UATNoRowHasFile(W.WorkRows())) return true;
  const QString why = GetMsgVUD(155, W.Cells().GetColCaptionText(kUATColFile));
  std::fprintf(stderr, "%s\n", why.toUtf8().constData());
  MsgSink().ShowErrMsg(why, true, false, true);
  return false;
}

void TRozIRIDocs::BuildSaveDocsButton(QWidget* parent, QLayout* bar) {
  SizeButtonSaveDocsCG = NewNamed<QToolButton>("SizeButtonSaveDocsCG", parent);
  SizeButtonSaveDocsCG->setText(UATText(9700, "Salvează documente"));
  SizeButtonSaveDocsCG->setToolTip(
      UATText(9701, "Salvaţi documentele cadastrale ale tuturor sectoarelor şi planul cadastral al UAT-ului"));
  SizeButtonSaveDocsCG->setToolButtonStyle(Qt::ToolButtonTextOnly);
  QWidget* win = &W.HostWindow();
  PopupMenuSaveDocsCG = UATButtonMenu(
      SizeButtonSaveDocsCG, "PopupMenuSaveDocsCG", win,
      {{"SaveDocsAllSectors", 9702, "Salvaţi documentele cadastrale ale sectoarelor", [this] { SizeButtonSaveDocsCGClick(); }},
       {"SaveRectifFromMsg", 9709, "Salvaţi ca rectificate imobilele din mesaje", [this] { SaveRectifFromMsgClick(); }},
       {"SaveOpisMultSC", 9705, "Salvaţi opis UAT", [this] { SaveOpisMultSCClick(); }},
       {"SaveAllCGxml", 9650, "Salvaţi imobile în fişiere CGxml", [this] { W.Register().ToolButtonSaveAllCGxmlClick(); }},
       {},
       {"SaveCsvRens", 9706, "Salvaţi numere poştale în format RENNS", [this] { SaveCsvRensClick(); }}},
      [this] { SizeButtonSaveDocsCGClick(); });
  QMenu* contest = PopupMenuSaveDocsCG->addMenu(UATText(9707, "Documente contestaţii"));
  contest->setObjectName(QStringLiteral("MenuDocsContest"));
  UATAddMenuItems(contest, win,
                  {{"SaveContestCsv", 9708, "Salvaţi contestaţii pentru eTerra", [this] { SaveContestCsvClick(); }},
                   {"ExpRegContestToXL", 8313, "Exportaţi registru contestaţii în Excel", [this] { ExpRegContestToXLClick(); }}});
  UATAddMenuItems(PopupMenuSaveDocsCG, win,
                  {{}, {"RapCalcVal", 9703, "Raport calcul valoare servicii cadastrale", [this] { RapCalcValClick(); }}});
  // Esc on the button stops the run going.
  SizeButtonSaveDocsCG->installEventFilter(&W.HostWindow());
  bar->addWidget(SizeButtonSaveDocsCG);
}

bool TRozIRIDocs::SizeButtonSaveDocsCGClick() { return SaveDocsClickUAT(false); }

bool TRozIRIDocs::SaveRectifFromMsgClick() { return SaveDocsClickUAT(true); }

bool TRozIRIDocs::SizeButtonSaveDocsCGKeyPress(QChar key) {
  // Esc while a run goes: the run told to stop, as the check window's Stop.
  if (key != QChar(27) || !ProcessRunning.load()) return false;
  ProcessRunning = false;
  if (W.FormCheck() && W.FormCheck()->StopButton()->isEnabled()) W.FormCheck()->StopButton()->click();
  return true;
}

bool TRozIRIDocs::SaveDocsClickUAT(bool rectif) {
  if (!W.BeginSectorCommand()) return false;
  const TGenValueOptVUD opt = EditorOptVUD();
  if (!W.CheckFisSemnAut(opt.OptSectCad.AddSemn) || !W.IsValidSectorTable(true, true, true, true)) return false;
  const TOptSectCad& sc = opt.OptSectCad;
  if (!rectif) NoticeExcelMissingDocs(documents::ReportSettings().ExcelInstalled, sc.SaveOpis && sc.SaveOpisXLS, W.EditorFiles().optFile);
  if (const TUATDocsRefusal no = UATDocsRunRefusal(opt, rectif, documents::ReportSettings().ExcelInstalled)) {
    ShowMsgVUD(no.Msg, no.Kind, no.Formats);
    PointToButton(W.HostWindow(), "ToolButtonOptVUD", opt.MutaMouse);
    return false;
  }
  // The properties the check window's lines name, by sector row: read
  // before the signing question, so that a run with nothing to write asks
  // nothing.
  std::map<int, std::vector<int>>& rectifRows = FLstSectIdTeren;
  rectifRows.clear();
  if (rectif) {
    // A check window the user has closed names nothing (its lines are kept
    // for when it is shown again); it is shown, as the unit's checks show it.
    const bool shown = W.FormCheck() && W.FormCheck()->isVisible();
    W.OpenCheckWindow();
    if (W.FormCheck()) W.FormCheck()->SelFirstErr = opt.OptUAT.SelFirstErr;
    if (shown) rectifRows = UATRectifRows(W.FormCheck()->Model().SaveItemsInSectIdTeren());
    if (rectifRows.empty()) {
      // No line names a property: the criteria search is the way to list some.
      ShowMsgVUD(1840);
      PointToButton(W.HostWindow(), "ToolButtonFiltreUAT", opt.MutaMouse);
      return false;
    }
  }

  // The UAT plan holds the limits: their table must be fit to be written.
  if (!rectif && opt.OptUAT.SaveShp && W.FormLimUAT() && !W.FormLimUAT()->IsValidDrawDate()) return false;

  // The signing settings tested before anything is checked or written.
  const TDocsSignCheck sign = CheckSignBeforeDocs(opt, opt.GetSignFilesSC(sc.GetSignPdfSC()));
  if (sign == TDocsSignCheck::Stop) return false;

  FDocsSignUAT = int(sign);
  // The whole-unit check first, under the unit's name: a UAT that does not
  // pass writes nothing.
  bool fromCheck = false;
  const QString heading = UATText(9169, "Verificare UAT ... ...")
                              .replace(QStringLiteral("... ..."), W.ChosenUATText() + QStringLiteral(" ..."));
  if (!W.Check().CheckBeforeSaveUAT(fromCheck, heading)) return false;
  return SaveDocsRunUAT(rectif, fromCheck);
}


bool TRozIRIDocs::SaveDocsRunUAT(bool rectif, bool fromCheck) {
  if (!W.Check().SaveGateUAT(fromCheck)) return false;
  const TGenValueOptVUD opt = EditorOptVUD();
  const auto sign = TDocsSignCheck(FDocsSignUAT);
  const std::map<int, std::vector<int>>& rectifRows = FLstSectIdTeren;
  // The documents written with the configuration as it is now.
  ApplyCfgFileToGlobalsUAT(W.EditorFiles());
  TInfoUAT& info = W.Editor().FileUAT().Info();
  const QString folder = AskDocsFolder(info);
  if (folder.isEmpty()) {
    // Cancelled: the check window is left without its lines.
    if (W.FormCheck()) W.FormCheck()->ClearAllMsg();
    return false;
  }
  if (QDir::cleanPath(folder) != QDir::cleanPath(info.CaleDocs)) {
    info.CaleDocs = QDir::cleanPath(folder);
    // The work information changed in place, as no step.
    W.Editor().MarkChangedWithoutStep();
  }

  TDeliveryUATWork w = UATDeliveryWorkOf(opt, folder, W.ChosenUATText(), W.ChosenCountyText(), W.Editor().SelSiruta,
                                         W.Editor().FileUAT().GetPersAut(), rectif);
  // The selected rows when a part of the table is selected, else all.
  int top = 0, bottom = 0;
  const TGridRect sel = W.Table().Selection();
  w.OnlySelected = UATDeliveryRange(W.WorkRows().FixedRows(), W.WorkRows().RowCount(), sel.Top, sel.Bottom, rectif, top, bottom);
  UATDeliverySectors(w, W.WorkRows(), top, bottom, [this](int row) { return W.Editor().GetFileSC(row); },
                     rectif ? &rectifRows : nullptr);
  if (!rectif && opt.OptUAT.SaveShp) {
    W.Editor().FileUAT().GetBigConturUAT(w.ConturUAT);
    if (const TWorkRowStore* lim = W.Editor().FileUAT().Limits()) UATDeliveryLimits(w, *lim);
  }

  TDocsRunScope scope(W);
  TDeliveryUATRun run;
  run.Progress = &scope.Progress;
  run.ProcessMessages = [] { QApplication::processEvents(); };
  run.MakeSigner = DocsSignerFactory(opt, sign);
  run.ElapsedLine = [this] { return QStringLiteral("Timp scurs: ") + sc::FormatElapsedSC(W.ElapsedOfRun()); };
  // PDFs short of pages: a beep, and warning 601 over their list in a memo
  // the user reads, in the window's font.
  run.PagesMissing = [this](const QString& warning, const QString& pages) {
    QApplication::beep();
    const QFont f = W.HostWindow().font();
    QString list = pages;
    ui::InputMemoDlg(ui::MsgTexts().Captions[ui::mtWarning], warning, QString(), f.family(), f.pointSize(), 0, list, true,
                     true, false);
  };
  // A sector's own lines under its line; the last line kept in view.
  sc::TMsgNodeSC sectorNode = nullptr;
  run.Line = [this, &sectorNode](const QString& text, int level, bool bold) {
    sc::TMsgLineSC m;
    m.Text = text;
    m.IsBold = bold;
    if (level > 0 && sectorNode) {
      m.IsChild = true;
      m.AddToNode = sectorNode;
    }
    sc::TMsgNodeSC node = W.FormCheck()->AddLine(m);
    if (level == 0) sectorNode = text.startsWith(QString::fromUtf8("Sector cadastral ")) ? node : nullptr;
    if (node) W.FormCheck()->ScrollIntoView(node);
    W.Status().ShowTimeElapsed();
  };
  const bool complete = SaveDocsAllSectors(w, run);
  // A run that wrote nothing has no folder to show; one that wrote brings
  // the program, gone to the back meanwhile, to the front with a beep.
  const bool saved = run.AnySaved();
  scope.End();
  if (saved) ui::BringAppToFront(true);
  LastSaveDocsRun = std::make_unique<TDeliveryUATRun>(std::move(run));
  // The report writer's table settings back as the configuration gives them.
  ApplyCfgFileToGlobalsUAT(W.EditorFiles());
  if (complete && saved && opt.OpenDirSaved) OpenFolder(folder, true);
  return complete;
}

bool TRozIRIDocs::SaveOpisMultSCClick() {
  if (!SectorFileNamed()) return false;
  const TGenValueOptVUD opt = EditorOptVUD();
  if (!W.IsValidSectorTable(false, true, true, false)) return false;
  const TOptSectCad& sc = opt.OptSectCad;
  const bool excel = documents::ReportSettings().ExcelInstalled;
  NoticeExcelMissingDocs(excel, sc.SaveOpisXLS, W.EditorFiles().optFile);
  if (const TUATDocsRefusal no = UATOpisRunRefusal(sc, excel)) {
    ShowMsgVUD(no.Msg, no.Kind, no.Formats);
    PointToButton(W.HostWindow(), "ToolButtonOptVUD", opt.MutaMouse);
    return false;
  }
  // Every sector file there and readable before a folder is asked for: an
  // index missing a sector's holders is not written.
  if (!W.CheckFisSemnAut(sc.AddSemn) || !W.Editor().CheckSectFiles()) return false;
  // The sector files' contents are not checked by this command: said, then it goes on.
  NoticeOpisFilesUnchecked(W.EditorFiles().optFile);
  const TDocsSignCheck sign = CheckSignBeforeDocs(opt, opt.GetSignOpisAlfa() && sc.GetSignPdfSC());
  if (sign == TDocsSignCheck::Stop) return false;
  W.PanelToInfo();
  ApplyCfgFileToGlobalsUAT(W.EditorFiles());
  TInfoUAT& info = W.Editor().FileUAT().Info();
  const QString folder = AskDocsFolder(info);
  if (folder.isEmpty()) return false;
  TOpisUATWork w =
      UATIndexWorkOf(opt, folder, W.ChosenUATText(), W.ChosenCountyText(), W.Editor().SelSiruta, W.WorkDate());
  // Every row of the table, whatever is selected.
  w.Sectors = UATIndexSectors(W.WorkRows(), [this](int row) { return W.Editor().GetFileSC(row); });
  TDocsRunScope scope(W);
  TOpisUATRun run;
  run.Progress = &scope.Progress;
  run.ProcessMessages = [] { QApplication::processEvents(); };
  run.MakeSigner = DocsSignerFactory(opt, sign);
  run.Line = [this](const QString& text, int, bool bold) { W.CheckLine(text, bold); };
  const bool ok = SaveOpisUAT(w, run);
  scope.End();
  if (!run.Failure.isEmpty()) W.CheckLine(run.Failure, true);
  for (const QString& f : run.Written) W.CheckLine(QStringLiteral("     ") + f, false);
  if (!run.Stopped) {
    ui::BringAppToFront(true);
    // What was written, over the table (none after a failure); the index's
    // folder shown a little later, so that the count is seen first.
    const int saved = ok ? int(run.Written.size()) : 0;
    ui::ShowColorHint(&W.Table(),
                      MsgBlock1(UATText(9208, "Număr documente salvate: ..."), QString::number(saved), QString()), 0,
                      true, false, 0);
    if (saved > 0 && opt.OpenDirSaved) {
      const QString dir = QFileInfo(run.Written.first()).absolutePath();
      W.CallAfterOpenDirDelay([dir] { OpenFolder(dir, true); });
    }
  }
  return ok;
}

bool TRozIRIDocs::ExportsPreCheckUAT() {
  if (!SectorFileNamed()) return false;
  return W.IsValidSectorTable(false, true, true, false) && W.Editor().CheckSectFiles();
}

bool TRozIRIDocs::SaveUatCsv(bool renns) {
  if (!ExportsPreCheckUAT()) return false;
  // The numbers written with the configuration as it is now.
  ApplyCfgFileToGlobalsUAT(W.EditorFiles());
  W.PanelToInfo();
  // The postal numbers get no proposed name; the contestations the work's
  // name with "_contestatii.csv". Both start in the UAT's folder.
  const QString title = renns ? UATText(9657, "Salvează numerele poştale în fişier cu formatul RENS")
                              : UATText(9658, "Salvează contestaţii în fişier pentru eTerra");
  const QString suggested = UATCsvSuggestedPath(renns, NearestExistingDir(W.UATInitialDir()),
                                                W.Editor().HasOpenFN() ? W.Editor().FileNameUAT() : QString());
  QString file = SaveCsvDialog ? SaveCsvDialog(title, suggested)
                 : renns ? QFileDialog::getSaveFileName(&W.HostWindow(), title, suggested,
                                                        UATText(9659, "Fişier csv") + QStringLiteral(" (*.csv)"))
                         : AskSaveFileWithExt(&W.HostWindow(), title, suggested,
                                              UATText(9659, "Fişier csv") + QStringLiteral(" (*.csv)"),
                                              QStringLiteral("csv"));
  if (file.isEmpty()) return false;
  if (!renns && QFileInfo(file).suffix().isEmpty()) file += QStringLiteral(".csv");
  const TGenValueOptVUD opt = EditorOptVUD();
  QString why;
  bool ok = false, stopped = false;
  {
    const TUATProcessRun run(W, false);
    ok = renns ? W.Editor().FileUAT().SaveNrPostToRenns(file, opt.OptNrPost, &why)
               : W.Editor().FileUAT().SaveContestToCsv(file, u',', opt.OptSectCad.OptContest, &why);
    stopped = !ProcessRunning.load();
  }
  // Stopped by the user: nothing written, nothing to tell.
  if (!ok && stopped) return false;
  if (!ok && !why.isEmpty()) {
    MsgSink().ShowErrMsg(why, true, false, true);
    std::fprintf(stderr, "%s\n", why.toUtf8().constData());
  } else if (ok) {
    // What the code page could not hold is said, the file is written.
    if (!why.isEmpty()) MsgSink().ShowAtentMsg(why, true, false);
    ui::ShowColorHint(&W.Table(), QStringLiteral("    %1    ").arg(QDir::toNativeSeparators(file)), 0, true, false, 0);
    if (opt.OpenDirSaved && ShowSavedFile) ShowSavedFile(file);
  }
  return ok;
}

bool TRozIRIDocs::ExpRegContestToXLClick() {
  if (!ExportsPreCheckUAT()) return false;
  // The workbook is the spreadsheet program's file: said when it is missing.
  if (!documents::ReportSettings().ExcelInstalled) {
    ShowWarningVUD(592);
    return false;
  }
  const TGenValueOptVUD opt = EditorOptVUD();
  ApplyCfgFileToGlobalsUAT(W.EditorFiles());
  W.PanelToInfo();
  const TUATProcessRun run(W, false);
  QStringList lines;
  QString allNrSect;
  TFileUAT& uat = W.Editor().FileUAT();
  const bool walked = uat.SaveContestToLst(u',', opt.OptSectCad.OptContest, &lines, allNrSect);
  if (!walked || !ProcessRunning.load()) return false;
  if (lines.isEmpty()) {
    ShowMsgVUD(736);
    return false;
  }
  // The workbook is made with the bar running without an end.
  W.Status().StartMarquee();
  WorkSortLogical(lines);
  bool hasError = false;
  SaveTabRegContest(uat.GetPersAut(), W.ChosenCountyText(), W.ChosenUATText(), allNrSect, &lines, W.WorkDate(),
                    opt.OptSectCad.OptContest, hasError);
  return !hasError;
}

bool TRozIRIDocs::SaveCsvRensClick() { return SaveUatCsv(true); }
bool TRozIRIDocs::SaveContestCsvClick() { return SaveUatCsv(false); }

bool TRozIRIDocs::RapCalcValClick() {
  if (!ExportsPreCheckUAT()) return false;
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  frame::TPlovCfgFile cfg = UATReadCfgFile(paths.caleProg, paths.cfgFileName);
  TRapCalcValFiles files;
  files.CaleProg = paths.caleProg.endsWith(QLatin1Char('/')) ? paths.caleProg : paths.caleProg + QLatin1Char('/');
  files.IniFile = W.EditorFiles().iniFile;
  files.VudFile = UATOptFileOf(W.EditorFiles());
  files.CfgFile = paths.cfgFileName;
  const TGenValueOptVUD opt = UATReadOptVUD(files.VudFile);
  TValReportArgs args;
  args.FileName = W.Editor().FileNameUAT();
  args.TipCopie = opt.OptSectCad.NotaSubTipDoc;
  args.NumeJud = W.ChosenCountyText();
  args.NumeUAT = W.ChosenUATText();
  args.NrSect = UatSectorRange(W.WorkRows());
  args.Autor = W.AuthorNameText();
  args.Mode = tmUAT;
  args.OpenDirSaved = opt.OpenDirSaved;
  ShowFormRapCalcVal(&W.HostWindow(), W.WorkRows(), cfg, files, args);
  return true;
}

}  // namespace plovit::cadastre::gui
