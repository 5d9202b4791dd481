// The UAT window's commands over CGxml files and the works register: a UAT
// cadastre made from a folder of CGxml files (the table replaced as one undo
// step, the report in the check window), every property of the selected
// rows saved as CGxml files, and the register menu beside the work number.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QDateEdit>

#include "FrmMakeUAT.h"
#include "FrmRozIRI.h"
#include "UATPanelRead.h"
#include "FormCheckTabSC.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "RegLucr.h"
#include "RegLucrMenu.h"
#include "RegLucrTexts.h"
#include "ShellOpen.h"
#include "SirutaVUD.h"
#include "UATRegLucr.h"
#include "UATPanelVisit.h"
#include "UATSaveCGxml.h"
#include "VarMSO.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool TFormRozIRI::MakeUATClick() {
  if (IsBusy()) return false;
  PrepareAction();
  if (!CheckAutorLucr()) return false;
  if (!FStore->IsEmpty() &&
      MsgSink().ShowConfirmMsg(UATText(9638, "Atenţie: Datele existente în tabel se vor pierde.\r\nScriem peste "
                                             "aceste valori?")
                                   .replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n")),
                               true, false, false, false) != mrYes)
    return false;
  OpenCheckWindow();
  if (!FFormCheck) return false;
  PanelToInfo();
  TMakeUATRun run;
  QString dirSC, fisMdb;
  const TPersAut aut = FEditor->FileUAT().GetPersAut();
  const bool ok = MakeUATDialog ? MakeUATDialog(run, dirSC, fisMdb)
                                : ShowFormMakeUAT(this, FFiles.optFile, aut, EditNrLucr->text(),
                                                  DateTimePickerDataLucr->date(), run, dirSC, fisMdb);
  if (!ok || run.FilesSect.isEmpty()) return false;
  const QString uatBefore = ComboBoxTeritAdm->currentText();
  FFormCheck->ClearAllMsg();
  CheckLine(UATText(9639, "CREARE CADASTRU UAT") + u' ' + uatBefore.toUpper(), true);
  CheckLine(QString(), false);

  // The table replaced as one step of the work's history.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  FStore->BeginUndoStep();
  for (int r = FStore->FixedRows(); r < FStore->RowCount(); ++r)
    for (int c = FStore->FixedCols(); c < FStore->ColCount(); ++c)
      if (!FStore->Cell(c, r).isEmpty()) FStore->SetCellRecorded(c, r, QString());
  if (run.FSirutaUAT > 0 && run.FSirutaUAT != FAddress->SelSiruta()) {
    const bool outside = !FVisit->InVisit();
    if (outside) FVisit->PanelEnter(FAddress->SelSiruta());
    if (FAddress->SetAddrFromSiruta(run.FSirutaUAT)) {
      FillAddressBoxes();
      UpdateTitleLabel();
    }
    if (outside) FVisit->PanelExit(FAddress->SelSiruta());
  }
  CaleFisSCChanged(ButtonedEditCaleFisSC->text(), dirSC);
  ButtonedEditFisMdb->setText(fisMdb);
  const QString dir = UATSectorDir();
  const TUATAddResult res = AddSectFromFiles(
      *FStore, run.FilesSect,
      [&dir](const QString& f) { return !dir.isEmpty() && f.startsWith(dir) ? f.mid(dir.size()) : f; },
      UATRowFillOptionsInUse());
  FStore->EndUndoStep();
  QApplication::restoreOverrideCursor();
  FEditor->SetModificat(true);
  SetHasValidGeom(false);
  UpdateRowsOfChangedFilesUAT();
  UpdateTotals();
  if (FStore->RowCount() > FStore->FixedRows()) {
    XStringGridParc->SetRow(FStore->FixedRows());
    ShowSectNrOfRow(FStore->FixedRows());
  }
  if (XStringGridParc->isVisible()) XStringGridParc->setFocus();
  ShowReportUAT(MakeUATReport(run, ComboBoxTeritAdm->currentText()));
  return res.Added > 0;
}

bool TFormRozIRI::ToolButtonSaveAllCGxmlClick() {
  if (IsBusy()) return false;
  PrepareAction();
  if (FStore->IsEmpty()) {
    ShowMsgVUD(kMsgNoSectorsUAT);
    return false;
  }
  const TGridRect sel = XStringGridParc->Selection();
  const int top = std::max(FStore->FixedRows(), sel.Top), bottom = std::min(FStore->RowCount() - 1, sel.Bottom);
  if (bottom < top) {
    MsgSink().ShowErrMsg(UATText(9640, "Nu sunt selectate rânduri în tabel!\r\nSelectaţi unul sau mai multe rânduri "
                                       "pentru care doriţi salvarea imobilelor în fişiere CGxml.")
                             .replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n")),
                         true, false, true);
    return false;
  }
  if (!IsValidSectorTable(false, true, true, true)) return false;
  // The whole-unit check first: a UAT that does not pass writes nothing.
  bool fromCheck = false;
  if (!CheckBeforeSaveUAT(fromCheck)) return false;
  return SaveAllImobToCGxml(fromCheck);
}

bool TFormRozIRI::SaveAllImobToCGxml(bool fromCheck) {
  if (!SaveGateUAT(fromCheck)) return false;
  const TGridRect sel = XStringGridParc->Selection();
  const int top = std::max(FStore->FixedRows(), sel.Top), bottom = std::min(FStore->RowCount() - 1, sel.Bottom);
  // The numbers written with the configuration as it is now.
  ApplyCfgFileToGlobalsUAT(FFiles);
  const QString start = QFileInfo(FLastDirCGxml).isDir() ? FLastDirCGxml : UATSectorDir();
  const QString folder =
      CGxmlFolderDialog ? CGxmlFolderDialog(start)
                        : QFileDialog::getExistingDirectory(
                              this, UATText(9637, "Selectaţi directorul unde vor fi salvate fişierele CGxml"), start);
  if (folder.isEmpty()) return false;
  FLastDirCGxml = folder;
  TGenValueOptVUD opt;
  if (!FFiles.optFile.isEmpty() && QFileInfo::exists(FFiles.optFile)) opt.ReadFromIniFile(FFiles.optFile);
  TUATCGxmlIn in;
  in.Dir = folder;
  in.MakeSCdir = opt.OptUAT.MakeSCdir;
  in.SCdirPrefix = opt.OptUAT.SCdirPrefix;
  in.ClearDir = opt.OptSectCad.ClearDir;
  for (int r = top; r <= bottom; ++r)
    if (!FStore->RowIsEmpty(r) && !FStore->Cell(kUATColFile, r).trimmed().isEmpty()) in.SectorFiles << FEditor->GetFileSC(r);
  OpenCheckWindow();
  if (FFormCheck) FFormCheck->ClearAllMsg();
  CheckLine(UATText(9641, "Creare şi salvare fişiere CGxml ..."), true);
  StartTimeElapsed();
  ProcessRunning = true;
  ProgressBar->setValue(0);
  ProgressBar->show();
  LayoutStatusArea();
  in.Poll = [] { return ProcessRunning.load(); };
  in.ProcessEvents = [] { QApplication::processEvents(); };
  in.Progress = [this](int step, int total) {
    ProgressBar->setRange(0, std::max(1, total));
    ProgressBar->setValue(step);
  };
  FLastCGxmlRun = std::make_unique<TUATCGxmlRun>(SaveAllImobToCGxmlUAT(in));
  ProgressBar->hide();
  ProcessRunning = false;
  LayoutStatusArea();
  const TUATCGxmlRun& run = *FLastCGxmlRun;
  if (run.Cancelled) return false;
  TCMReport rep;
  for (const QString& f : run.Failed) CMReportAdd(rep, f, false);
  for (const QString& f : run.BadIds) CMReportAdd(rep, f, false);
  const QStringList summary = UATCGxmlSummary(run);
  for (int i = 0; i < summary.size(); ++i) CMReportAdd(rep, summary[i], false, i == 1);
  if (!run.Stopped) CMReportAdd(rep, QStringLiteral("Timp scurs: ") + CMElapsedText(ElapsedMs()));
  CMReportAdd(rep, QString());
  ShowReportUAT(rep);
  if (!run.Stopped)
    ui::ShowColorHint(XStringGridParc, QStringLiteral("Număr fişiere salvate: %1").arg(run.Saved), 0, true, false, 0);
  if (!run.Stopped && run.Saved > 0 && opt.OpenDirSaved) {
    // The folder in the file browser a little later, so the user sees the
    // summary first; a folder gone by then opens nothing.
    const QString dir = FLastDirCGxml;
    auto open = [dir] { OpenLocalPath(dir); };
    if (DelayedCall)
      DelayedCall(OpenDirDelayMs, std::move(open));
    else
      QTimer::singleShot(std::max(0, OpenDirDelayMs), this, std::move(open));
  }
  return !run.Stopped;
}

// ---- the works register
QToolButton* TFormRozIRI::BuildRegLucrMenuUAT(QWidget* parent) {
  // Language lines 9642 (the hint) to 9649.
  const TRegLucrMenuItems m = BuildRegLucrMenuButton(parent, 9642, "Salvează în registru la fiecare salvare UAT",
                                                     [](int line, const char* def) { return UATText(line, def); });
  ToolButtonMenuRegLucr = m.button;
  QAction *alloc = m.alloc, *create = m.create, *assoc = m.assoc, *forget = m.forget, *save = m.save,
          *exportXl = m.exportXl;
  FItemRegOpen = m.open;
  FItemRegExplorer = m.explorer;
  FUseAtSaveLucr = m.useAtSave;
  SetRegLucrFileMenu(FItemRegOpen, FItemRegExplorer, RegLucrFile());

  connect(ToolButtonMenuRegLucr, &QToolButton::clicked, this, [this] { ToolButtonMenuRegLucrClick(); });
  connect(alloc, &QAction::triggered, this, [this] { AlocaNrLucrUATClick(); });
  connect(create, &QAction::triggered, this, [this] {
    if (IsBusy()) return;
    PrepareAction();
    QString nr = EditNrLucr->text();
    if (CreateRegLucrFile(this, FItemRegOpen, FItemRegExplorer, nr, FOptRegLucr.RegLucrCols, FOptRegLucr.NumeTab,
                          QLatin1Char(';')))
      EditNrLucr->setText(nr);
  });
  connect(assoc, &QAction::triggered, this, [this] {
    if (IsBusy()) return;
    PrepareAction();
    const QString start = RegLucrFile().isEmpty() ? UATSectorDir() : QFileInfo(RegLucrFile()).path();
    const QString f = RegLucrAssocDialog
                          ? RegLucrAssocDialog(start)
                          : QFileDialog::getOpenFileName(this, UATText(9645, "Asociaţi fişierul cu registrul de lucrări"),
                                                         start, QStringLiteral("(*.accdb *.mdb *.xls *.xlsx *.csv *.sqlite)"));
    if (!f.isEmpty()) SetRegLucrFileMenu(FItemRegOpen, FItemRegExplorer, f);
  });
  connect(FItemRegOpen, &QAction::triggered, this, [this] {
    if (IsBusy() || !CheckRegLucrFile(ToolButtonMenuRegLucr, true)) return;
    // Only a register of a kind this program writes goes to the desktop's program.
    if (!UATRegLucrOpenable(RegLucrFile())) {
      MsgSink().ShowErrMsg(FillDots(UATText(9652, "Fişierul „...” nu este deschis: se deschid doar registrele scrise "
                                                  "de program (SQLite, CSV sau XLSX)."),
                                    {RegLucrFile()}),
                           true, false, true);
      return;
    }
    OpenRegLucrFile(ToolButtonMenuRegLucr);
  });
  connect(FItemRegExplorer, &QAction::triggered, this, [this] {
    if (!IsBusy()) ShowRegLucrFileInExplorer(ToolButtonMenuRegLucr);
  });
  connect(forget, &QAction::triggered, this, [this] {
    if (!IsBusy()) SetRegLucrFileMenu(FItemRegOpen, FItemRegExplorer, QString());
  });
  connect(save, &QAction::triggered, this, [this] { SaveLucrInRegLucr1Click(); });
  connect(exportXl, &QAction::triggered, this, [this] { LucrExpToXLUATClick(); });
  return ToolButtonMenuRegLucr;
}

TUATRegIn TFormRozIRI::RegInUAT() {
  PanelToInfo();
  if (!FFiles.optFile.isEmpty() && QFileInfo::exists(FFiles.optFile)) {
    TGenValueOptVUD opt;
    opt.ReadFromIniFile(FFiles.optFile);
    FOptRegLucr = opt.OptRegLucr;
  }
  TUATRegIn in;
  in.RegFile = RegLucrFile();
  in.Reg = FOptRegLucr;
  in.Info = FEditor->FileUAT().Info();
  in.FileLucr = GetFileNameLucrUAT(FEditor->DataIsFromCAD, ButtonedEditFisDwg->text().trimmed(), FEditor->FileNameUAT());
  in.Jud = ComboBoxJud->currentText();
  return in;
}

bool TFormRozIRI::AlocaNrLucrUATClick() {
  if (IsBusy()) return false;
  PrepareAction();
  RegInUAT();  // the register options as saved now
  const QString nr = AllocRegLucrNumber(ToolButtonMenuRegLucr, FOptRegLucr.RegLucrCols, FOptRegLucr.NumeTab);
  if (nr.isEmpty()) return false;
  SetOptPanelOpen(true, false);
  EditNrLucr->setText(nr);
  PanelToInfo();
  FEditor->SetModificat(true);
  if (EditNrLucr->isEnabled() && EditNrLucr->isVisible()) {
    EditNrLucr->setFocus();
    EditNrLucr->selectAll();
  }
  ui::ShowColorHint(this, RegLucrAllocText(nr), 0, true, false, -height() / 4);
  return true;
}

void TFormRozIRI::ToolButtonMenuRegLucrClick() {
  ui::HideColorHint();
  if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
  ToolButtonMenuRegLucr->showMenu();
}

int TFormRozIRI::SaveLucrInRegLucr1Click() {
  if (IsBusy()) return 0;
  return SaveLucrInRegLucrUAT(true, true);
}

int TFormRozIRI::SaveLucrInRegLucrUAT(bool ShowMissing, bool ShowResult) {
  if (EditNrLucr->text().trimmed().isEmpty()) return 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int r = gui::SaveLucrInRegLucrUAT(RegInUAT(), ShowMissing, ShowResult);
  QApplication::restoreOverrideCursor();
  if (ShowResult && r > 0)
    ui::ShowColorHint(XStringGridParc, RegLucrSaveText(r, EditNrLucr->text().trimmed()), 0, true, false, 0);
  return r;
}

void TFormRozIRI::RegLucrAfterSave() {
  if (FUseAtSaveLucr && FUseAtSaveLucr->isChecked()) SaveLucrInRegLucrUAT(false, false);
}

bool TFormRozIRI::LucrExpToXLUATClick(const QString& saveAs) {
  if (IsBusy()) return false;
  PrepareAction();
  if (saveAs.isEmpty() && !documents::ReportSettings().ExcelInstalled) {
    ShowMsgVUD(3002);
    return false;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = LucrExpToXLUAT(RegInUAT(), saveAs);
  QApplication::restoreOverrideCursor();
  return ok;
}

}  // namespace plovit::cadastre::gui
