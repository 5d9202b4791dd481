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
#include <QProgressBar>
#include <QToolButton>

#include <algorithm>
#include <cstdio>
#include <map>

#include "DeliveryUAT.h"
#include "DocsRunAsk.h"
#include "FrmRapCalcVal.h"
#include "FisDocCad.h"
#include "FisUtilDlg.h"
#include "FrmRozIRI.h"
#include "UATDeliveryRows.h"
#include "UATPanelRead.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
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

namespace {


// The run's steps on the window's progress bar; events processed now and
// then so the window answers.
struct TBarProgress : TWorkProgress {
  QProgressBar* bar;
  int steps = 0;
  explicit TBarProgress(QProgressBar* b) : bar(b) {}
  void Start(int count) override {
    bar->setRange(0, std::max(1, count));
    bar->setValue(0);
    bar->show();
  }
  void Step() override {
    if (bar->value() < bar->maximum()) bar->setValue(bar->value() + 1);
    if (++steps % 20 == 0) QApplication::processEvents();
  }
  void Finish() override { bar->setValue(bar->maximum()); }
};


}  // namespace

void TFormRozIRI::BuildSaveDocsButton(QWidget* parent, QHBoxLayout* bar) {
  SizeButtonSaveDocsCG = new QToolButton(parent);
  SizeButtonSaveDocsCG->setObjectName(QStringLiteral("SizeButtonSaveDocsCG"));
  SizeButtonSaveDocsCG->setText(UATText(9700, "Salvează documente"));
  SizeButtonSaveDocsCG->setToolTip(
      UATText(9701, "Salvaţi documentele cadastrale ale tuturor sectoarelor şi planul cadastral al UAT-ului"));
  SizeButtonSaveDocsCG->setToolButtonStyle(Qt::ToolButtonTextOnly);
  PopupMenuSaveDocsCG = new QMenu(SizeButtonSaveDocsCG);
  PopupMenuSaveDocsCG->setObjectName(QStringLiteral("PopupMenuSaveDocsCG"));
  PopupMenuSaveDocsCG->addAction(UATText(9702, "Salvaţi documentele cadastrale ale sectoarelor"), this,
                                 [this] { SizeButtonSaveDocsCGClick(); })
      ->setObjectName(QStringLiteral("SaveDocsAllSectors"));
  PopupMenuSaveDocsCG->addAction(UATText(9709, "Salvaţi ca rectificate imobilele din mesaje"), this,
                                 [this] { SaveRectifFromMsgClick(); })
      ->setObjectName(QStringLiteral("SaveRectifFromMsg"));
  PopupMenuSaveDocsCG->addAction(UATText(9705, "Salvaţi opis UAT"), this, [this] { SaveOpisMultSCClick(); })
      ->setObjectName(QStringLiteral("SaveOpisMultSC"));
  PopupMenuSaveDocsCG->addAction(UATText(9650, "Salvaţi imobile în fişiere CGxml"), this, [this] { ToolButtonSaveAllCGxmlClick(); })
      ->setObjectName(QStringLiteral("SaveAllCGxml"));
  PopupMenuSaveDocsCG->addSeparator();
  PopupMenuSaveDocsCG->addAction(UATText(9706, "Salvaţi numere poştale în format RENNS"), this,
                                 [this] { SaveCsvRensClick(); })
      ->setObjectName(QStringLiteral("SaveCsvRens"));
  QMenu* contest = PopupMenuSaveDocsCG->addMenu(UATText(9707, "Documente contestaţii"));
  contest->addAction(UATText(9708, "Salvaţi contestaţii pentru eTerra"), this, [this] { SaveContestCsvClick(); })
      ->setObjectName(QStringLiteral("SaveContestCsv"));
  contest->addAction(UATText(8313, "Exportaţi registru contestaţii în Excel"), this, [this] { ExpRegContestToXLClick(); })
      ->setObjectName(QStringLiteral("ExpRegContestToXL"));
  PopupMenuSaveDocsCG->addSeparator();
  PopupMenuSaveDocsCG->addAction(UATText(9703, "Raport calcul valoare servicii cadastrale"), this,
                                 [this] { RapCalcValClick(); })
      ->setObjectName(QStringLiteral("RapCalcVal"));
  SizeButtonSaveDocsCG->setMenu(PopupMenuSaveDocsCG);
  SizeButtonSaveDocsCG->setPopupMode(QToolButton::MenuButtonPopup);
  connect(SizeButtonSaveDocsCG, &QToolButton::clicked, this, [this] { SizeButtonSaveDocsCGClick(); });
  // Esc on the button stops the run going.
  SizeButtonSaveDocsCG->installEventFilter(this);
  bar->addWidget(SizeButtonSaveDocsCG);
}

bool TFormRozIRI::SizeButtonSaveDocsCGClick() { return SaveDocsClickUAT(false); }

bool TFormRozIRI::SaveRectifFromMsgClick() { return SaveDocsClickUAT(true); }

bool TFormRozIRI::SizeButtonSaveDocsCGKeyPress(QChar key) {
  // Esc while a run goes: the run told to stop, as the check window's Stop.
  if (key != QChar(27) || !ProcessRunning.load()) return false;
  ProcessRunning = false;
  if (FFormCheck && FFormCheck->StopButton()->isEnabled()) FFormCheck->StopButton()->click();
  return true;
}

bool TFormRozIRI::SaveDocsClickUAT(bool rectif) {
  if (IsBusy()) return false;
  PrepareAction();
  if (FStore->IsEmpty()) {
    ShowMsgVUD(kMsgNoSectorsUAT);
    return false;
  }
  TGenValueOptVUD opt;
  if (!FFiles.optFile.isEmpty() && QFileInfo::exists(FFiles.optFile)) opt.ReadFromIniFile(FFiles.optFile);
  if (!CheckFisSemnAut(opt.OptSectCad.AddSemn) || !IsValidSectorTable(true, true, true, true)) return false;
  const TOptSectCad& sc = opt.OptSectCad;
  if (!rectif) NoticeExcelMissingDocs(documents::ReportSettings().ExcelInstalled, sc.SaveOpis && sc.SaveOpisXLS, FFiles.optFile);
  if (!sc.SaveCGxml && !sc.SaveFiseDate && !sc.SaveOpis && !sc.SaveRegCad && !sc.SaveShp && !opt.OptUAT.SaveShp) {
    ShowMsgVUD(242);
    return false;
  }
  if (!sc.SaveCGxml && !sc.SaveRTF && !sc.SavePDF &&
      !(sc.SaveOpis && sc.SaveOpisXLS && documents::ReportSettings().ExcelInstalled)) {
    ShowMsgVUD(243, QString::fromUtf8("Sector cadastral"), QStringLiteral("CGxml, RTF, PDF sau XLS"));
    return false;
  }
  // The signing settings tested before anything is checked or written.
  const TDocsSignCheck sign = CheckSignBeforeDocs(opt, opt.GetSignFilesSC(sc.GetSignPdfSC()));
  if (sign == TDocsSignCheck::Stop) return false;

  // The UAT plan holds the limits: their table must be fit to be written.
  if (opt.OptUAT.SaveShp && FFormLim && !FFormLim->IsValidDrawDate()) return false;

  // The properties the check window's lines name, by sector row.
  std::map<int, std::vector<int>>& rectifRows = FLstSectIdTeren;
  rectifRows.clear();
  if (rectif) {
    if (FFormCheck)
      for (const auto& [row, rowSC] : FFormCheck->Model().SaveItemsInSectIdTeren()) {
        std::vector<int>& rows = rectifRows[row];
        if (std::find(rows.begin(), rows.end(), rowSC) == rows.end()) rows.push_back(rowSC);
      }
    if (rectifRows.empty()) {
      ui::ShowColorHint(XStringGridParc, UATText(7826, "Nu au fost identificate imobile în fereastra cu mesaje."), 0,
                        true, false, 0);
      return false;
    }
  }
  FDocsSignUAT = int(sign);
  // The whole-unit check first: a UAT that does not pass writes nothing.
  bool fromCheck = false;
  if (!CheckBeforeSaveUAT(fromCheck)) return false;
  return rectif ? SaveRectifDocsFromMsg(fromCheck) : SaveDocsRunUAT(false, fromCheck);
}

bool TFormRozIRI::SaveRectifDocsFromMsg(bool fromCheck) { return SaveDocsRunUAT(true, fromCheck); }

bool TFormRozIRI::SaveDocsRunUAT(bool rectif, bool fromCheck) {
  if (!SaveGateUAT(fromCheck)) return false;
  TGenValueOptVUD opt;
  if (!FFiles.optFile.isEmpty() && QFileInfo::exists(FFiles.optFile)) opt.ReadFromIniFile(FFiles.optFile);
  const auto sign = TDocsSignCheck(FDocsSignUAT);
  const std::map<int, std::vector<int>>& rectifRows = FLstSectIdTeren;
  // The documents written with the configuration as it is now.
  ApplyCfgFileToGlobalsUAT(FFiles);
  // The folder: where the last run wrote, when it still exists.
  TInfoUAT& info = FEditor->FileUAT().Info();
  const QString start = QFileInfo(info.CaleDocs).isDir() ? info.CaleDocs : UATSectorDir();
  const QString folder =
      SaveDocsFolderDialog
          ? SaveDocsFolderDialog(start)
          : QFileDialog::getExistingDirectory(
                this, UATText(9704, "Selectaţi directorul unde vor fi salvate documentele cadastrale"), start);
  if (folder.isEmpty()) return false;
  if (QDir::cleanPath(folder) != QDir::cleanPath(info.CaleDocs)) {
    info.CaleDocs = QDir::cleanPath(folder);
    FEditor->SetModificat(true);
  }

  TDeliveryUATWork w;
  w.Folder = folder;
  w.TeritAdm = ComboBoxTeritAdm->currentText();
  w.Jud = ComboBoxJud->currentText();
  w.Siruta = w.Sirsup = FEditor->SelSiruta;
  w.PersAut = FEditor->FileUAT().GetPersAut();
  w.OptNrPost = opt.OptNrPost;
  w.OptSectCad = opt.OptSectCad;
  w.OptUAT = opt.OptUAT;
  w.AddCategFol = opt.AddCategFolSC;
  w.AddAdrTarPar = opt.AddAdrTarPar;
  w.AddAdrExtrav = opt.AddAdrExtrav;
  w.AddAdrIntrav = opt.AddAdrIntrav;
  w.Rectif = rectif;
  // The selected rows when a part of the table is selected, else all.
  int top = 0, bottom = 0;
  const TGridRect sel = XStringGridParc->Selection();
  w.OnlySelected = UATDeliveryRange(FStore->FixedRows(), FStore->RowCount(), sel.Top, sel.Bottom, rectif, top, bottom);
  UATDeliverySectors(w, *FStore, top, bottom, [this](int row) { return FEditor->GetFileSC(row); },
                     rectif ? &rectifRows : nullptr);
  if (!rectif && opt.OptUAT.SaveShp) {
    FEditor->FileUAT().GetBigConturUAT(w.ConturUAT);
    if (const TWorkRowStore* lim = FEditor->FileUAT().Limits()) UATDeliveryLimits(w, *lim);
  }

  OpenCheckWindow();
  FFormCheck->ClearAllMsg();
  StartTimeElapsed();
  ProcessRunning = true;
  FFormCheck->SetStopEnabled(true);
  const QMetaObject::Connection stop =
      connect(FFormCheck->StopButton(), &QToolButton::clicked, this, [] { ProcessRunning = false; });
  TBarProgress progress(ProgressBar);
  LayoutStatusArea();
  TDeliveryUATRun run;
  run.Progress = &progress;
  run.ProcessMessages = [] { QApplication::processEvents(); };
  run.MakeSigner = DocsSignerFactory(opt, sign);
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
    sc::TMsgNodeSC node = FFormCheck->AddLine(m);
    if (level == 0) sectorNode = text.startsWith(QString::fromUtf8("Sector cadastral ")) ? node : nullptr;
    if (node) FFormCheck->ScrollIntoView(node);
    ShowTimeElapsed();
  };
  const bool complete = SaveDocsAllSectors(w, run);
  disconnect(stop);
  FFormCheck->SetStopEnabled(false);
  StopTimeElapsed();
  ProgressBar->hide();
  LayoutStatusArea();
  ProcessRunning = false;
  LastSaveDocsRun = std::make_unique<TDeliveryUATRun>(std::move(run));
  // The report writer's table settings back as the configuration gives them.
  ApplyCfgFileToGlobalsUAT(FFiles);
  if (complete && opt.OpenDirSaved) OpenFolder(folder, true);
  return complete;
}

bool TFormRozIRI::SaveOpisMultSCClick() {
  if (IsBusy()) return false;
  PrepareAction();
  if (FStore->IsEmpty()) {
    ShowMsgVUD(kMsgNoSectorsUAT);
    return false;
  }
  TGenValueOptVUD opt;
  if (!FFiles.optFile.isEmpty() && QFileInfo::exists(FFiles.optFile)) opt.ReadFromIniFile(FFiles.optFile);
  if (!IsValidSectorTable(false, true, true, false)) return false;
  const TOptSectCad& sc = opt.OptSectCad;
  const bool excel = documents::ReportSettings().ExcelInstalled;
  NoticeExcelMissingDocs(excel, sc.SaveOpisXLS, FFiles.optFile);
  if (!sc.SaveRTF && !sc.SavePDF && !(sc.SaveOpisXLS && excel)) {
    ShowMsgVUD(243, QString::fromUtf8("Sector cadastral"), QStringLiteral("RTF, PDF sau XLS"));
    return false;
  }
  if (!CheckFisSemnAut(sc.AddSemn)) return false;
  // The sector files are not checked by this command: said, then it goes on.
  NoticeOpisFilesUnchecked(FFiles.optFile);
  const TDocsSignCheck sign = CheckSignBeforeDocs(opt, opt.GetSignOpisAlfa() && sc.GetSignPdfSC());
  if (sign == TDocsSignCheck::Stop) return false;
  PanelToInfo();
  ApplyCfgFileToGlobalsUAT(FFiles);
  TInfoUAT& info = FEditor->FileUAT().Info();
  const QString start = QFileInfo(info.CaleDocs).isDir() ? info.CaleDocs : UATSectorDir();
  const QString folder =
      SaveDocsFolderDialog
          ? SaveDocsFolderDialog(start)
          : QFileDialog::getExistingDirectory(
                this, UATText(9704, "Selectaţi directorul unde vor fi salvate documentele cadastrale"), start);
  if (folder.isEmpty()) return false;
  TOpisUATWork w;
  w.Folder = folder;
  w.TeritAdm = ComboBoxTeritAdm->currentText();
  w.Jud = ComboBoxJud->currentText();
  w.Siruta = FEditor->SelSiruta;
  w.DataLucr = DateTimePickerDataLucr ? DateTimePickerDataLucr->date() : QDate::currentDate();
  w.OptSectCad = sc;
  w.AddCategFol = opt.AddCategFolSC;
  w.AddAdrTarPar = opt.AddAdrTarPar;
  w.AddAdrExtrav = opt.AddAdrExtrav;
  w.AddAdrIntrav = opt.AddAdrIntrav;
  // Every row of the table, whatever is selected.
  for (int row = FStore->FixedRows(); row < FStore->RowCount(); ++row) {
    if (FStore->RowIsEmpty(row)) continue;
    TDeliveryUATSector s;
    s.Row = row;
    s.SectNr = FStore->Cell(kUATColSectNr, row).trimmed();
    s.File = FEditor->GetFileSC(row);
    s.ImobCount = FStore->Cell(kUATColImobCount, row).toInt();
    w.Sectors.push_back(std::move(s));
  }
  OpenCheckWindow();
  FFormCheck->ClearAllMsg();
  StartTimeElapsed();
  FFormCheck->SetStopEnabled(true);
  const QMetaObject::Connection stop =
      connect(FFormCheck->StopButton(), &QToolButton::clicked, this, [] { ProcessRunning = false; });
  TBarProgress progress(ProgressBar);
  LayoutStatusArea();
  TOpisUATRun run;
  run.Progress = &progress;
  run.ProcessMessages = [] { QApplication::processEvents(); };
  run.MakeSigner = DocsSignerFactory(opt, sign);
  run.Line = [this](const QString& text, int, bool bold) { CheckLine(text, bold); };
  const bool ok = SaveOpisUAT(w, run);
  disconnect(stop);
  FFormCheck->SetStopEnabled(false);
  StopTimeElapsed();
  ProgressBar->hide();
  LayoutStatusArea();
  ProcessRunning = false;
  if (!run.Failure.isEmpty()) CheckLine(run.Failure, true);
  for (const QString& f : run.Written) CheckLine(QStringLiteral("     ") + f, false);
  if (ok && opt.OpenDirSaved) OpenFolder(folder, true);
  return ok;
}

bool TFormRozIRI::ExportsPreCheckUAT() {
  if (IsBusy()) return false;
  PrepareAction();
  if (FStore->IsEmpty()) {
    ShowMsgVUD(kMsgNoSectorsUAT);
    return false;
  }
  if (UATNoRowHasFile(*FStore)) {
    const QString why = GetMsgVUD(155, GetColCaptionText(kUATColFile));
    std::fprintf(stderr, "%s\n", why.toUtf8().constData());
    MsgSink().ShowErrMsg(why, true, false, true);
    return false;
  }
  return IsValidSectorTable(false, true, true, false) && FEditor->CheckSectFiles();
}

bool TFormRozIRI::SaveUatCsv(bool renns) {
  if (!ExportsPreCheckUAT()) return false;
  // The numbers written with the configuration as it is now.
  ApplyCfgFileToGlobalsUAT(FFiles);
  PanelToInfo();
  const QString name = QFileInfo(FEditor->FileNameUAT()).completeBaseName();
  const QString suggested = QDir(UATSectorDir()).filePath(
      name + (renns ? QStringLiteral("_RENNS.csv") : QStringLiteral("_contestatii_eTerra.csv")));
  const QString file = SaveCsvDialog ? SaveCsvDialog(suggested)
                                     : QFileDialog::getSaveFileName(this, QString(), suggested,
                                                                    QStringLiteral("CSV (*.csv)"));
  if (file.isEmpty()) return false;
  TGenValueOptVUD opt;
  if (!FFiles.optFile.isEmpty() && QFileInfo::exists(FFiles.optFile)) opt.ReadFromIniFile(FFiles.optFile);
  ProcessRunning = true;
  QString why;
  const bool ok = renns ? FEditor->FileUAT().SaveNrPostToRenns(file, opt.OptNrPost, &why)
                        : FEditor->FileUAT().SaveContestToCsv(file, u',', opt.OptSectCad.OptContest, &why);
  ProcessRunning = false;
  if (!ok && !why.isEmpty()) {
    MsgSink().ShowErrMsg(why, true, false, true);
    std::fprintf(stderr, "%s\n", why.toUtf8().constData());
  } else if (ok) {
    // What the code page could not hold is said, the file is written.
    if (!why.isEmpty()) MsgSink().ShowAtentMsg(why, true, false);
    ui::ShowColorHint(XStringGridParc, QStringLiteral("    %1    ").arg(QDir::toNativeSeparators(file)), 0, true, false, 0);
  }
  return ok;
}

bool TFormRozIRI::ExpRegContestToXLClick() {
  if (!ExportsPreCheckUAT()) return false;
  // The workbook is the spreadsheet program's file: said when it is missing.
  if (!documents::ReportSettings().ExcelInstalled) {
    ShowWarningVUD(592);
    return false;
  }
  TGenValueOptVUD opt;
  if (!FFiles.optFile.isEmpty() && QFileInfo::exists(FFiles.optFile)) opt.ReadFromIniFile(FFiles.optFile);
  ApplyCfgFileToGlobalsUAT(FFiles);
  PanelToInfo();
  ProcessRunning = true;
  QStringList lines;
  QString allNrSect;
  TFileUAT& uat = FEditor->FileUAT();
  const bool walked = uat.SaveContestToLst(u',', opt.OptSectCad.OptContest, &lines, allNrSect);
  if (!walked || !ProcessRunning.load()) {
    ProcessRunning = false;
    return false;
  }
  if (lines.isEmpty()) {
    ProcessRunning = false;
    ShowMsgVUD(736);
    return false;
  }
  WorkSortLogical(lines);
  bool hasError = false;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  SaveTabRegContest(uat.GetPersAut(), ComboBoxJud ? ComboBoxJud->currentText() : QString(),
                    ComboBoxTeritAdm ? ComboBoxTeritAdm->currentText() : QString(), allNrSect, &lines,
                    DateTimePickerDataLucr ? DateTimePickerDataLucr->date() : QDate::currentDate(),
                    opt.OptSectCad.OptContest, hasError);
  QApplication::restoreOverrideCursor();
  ProcessRunning = false;
  return !hasError;
}

bool TFormRozIRI::SaveCsvRensClick() { return SaveUatCsv(true); }
bool TFormRozIRI::SaveContestCsvClick() { return SaveUatCsv(false); }

bool TFormRozIRI::RapCalcValClick() {
  if (!ExportsPreCheckUAT()) return false;
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  frame::TPlovCfgFile cfg(paths.caleProg);
  if (QFileInfo::exists(paths.cfgFileName)) cfg.ReadCfgFromFile(paths.cfgFileName);
  TRapCalcValFiles files;
  files.CaleProg = paths.caleProg.endsWith(QLatin1Char('/')) ? paths.caleProg : paths.caleProg + QLatin1Char('/');
  files.IniFile = FFiles.iniFile;
  files.VudFile = FFiles.optFile.isEmpty() ? paths.caleProg + QLatin1String(kFileOptVUD) : FFiles.optFile;
  files.CfgFile = paths.cfgFileName;
  TGenValueOptVUD opt;
  if (QFileInfo::exists(files.VudFile)) opt.ReadFromIniFile(files.VudFile);
  TValReportArgs args;
  args.FileName = FEditor->FileNameUAT();
  args.TipCopie = opt.OptSectCad.NotaSubTipDoc;
  args.NumeJud = ComboBoxJud ? ComboBoxJud->currentText() : QString();
  args.NumeUAT = ComboBoxTeritAdm ? ComboBoxTeritAdm->currentText() : QString();
  args.NrSect = UatSectorRange(*FStore);
  args.Autor = EditNumePrenumeAut ? EditNumePrenumeAut->text() : QString();
  args.Mode = tmUAT;
  args.OpenDirSaved = opt.OpenDirSaved;
  ShowFormRapCalcVal(this, *FStore, cfg, files, args);
  return true;
}

}  // namespace plovit::cadastre::gui
