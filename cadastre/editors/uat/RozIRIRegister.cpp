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
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QDateEdit>

#include <optional>
#include <vector>

#include "FisUtil.h"
#include "FrmMakeUAT.h"
#include "FrmRozIRI.h"
#include "RozIRIRegister.h"
#include "MyIniFis.h"
#include "RozIRICells.h"
#include "RozIRIStatus.h"
#include "RozIRICheck.h"
#include "RozIRIRenum.h"
#include "UATPanelRead.h"
#include "FormCheckTabSC.h"
#include "FctStr.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MsgListSC.h"
#include "PLVDataModule.h"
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
#include "UATWorkSteps.h"
#include "VarMSO.h"
#include "WorkGridStore.h"
#include "UATSectorRows.h"
#include "XStringGrid.h"
#include "VudGlobals.h"
#include "FormPlace.h"

namespace plovit::cadastre::gui {

TRozIRIRegister::TRozIRIRegister(TRozIRIRegisterHost& host) : W(host) {}
TRozIRIRegister::~TRozIRIRegister() = default;

bool TRozIRIRegister::MakeUATClick() {
  if (W.IsBusy()) return false;
  W.PrepareAction();
  if (!W.CheckAutorLucr()) return false;
  if (!W.WorkRows().IsEmpty() &&
      MsgSink().ShowConfirmMsg(UATText(9638, "Atenţie: Datele existente în tabel se vor pierde.\r\nScriem peste "
                                             "aceste valori?")
                                   .replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n")),
                               true, false, false, false) != mrYes)
    return false;
  W.OpenCheckWindow();
  if (!W.FormCheck()) return false;
  W.PanelToInfo();
  TMakeUATRun run;
  QString dirSC, fisMdb;
  const TPersAut aut = W.Editor().FileUAT().GetPersAut();
  const bool ok = MakeUATDialog ? MakeUATDialog(run, dirSC, fisMdb)
                                : ShowFormMakeUAT(&W.HostWindow(), W.EditorFiles().optFile, aut, W.WorkNumberText(),
                                                  W.WorkDate(), run, dirSC, fisMdb);
  if (!ok || run.FilesSect.isEmpty()) return false;
  const QString uatBefore = W.ChosenUATText();
  W.FormCheck()->ClearAllMsg();
  W.CheckLine(UATText(9639, "CREARE CADASTRU UAT") + u' ' + uatBefore.toUpper(), true);
  W.CheckLine(QString(), false);

  // The table replaced as one step of the work's history.
  QApplication::setOverrideCursor(Qt::WaitCursor);
  W.WorkRows().BeginUndoStep();
  UATClearTable(W.WorkRows());
  if (run.FSirutaUAT > 0 && run.FSirutaUAT != W.ChosenSiruta()) W.ChooseUATOfCode(run.FSirutaUAT);
  W.CaleFisSCChanged(W.SectorFolderText(), dirSC);
  W.SetMdbFileText(fisMdb);
  const QString dir = UATSectorDir();
  const TUATAddResult res = AddSectFromFiles(
      W.WorkRows(), run.FilesSect,
      [&dir](const QString& f) { return UATShortFileName(dir, f); },
      UATRowFillOptionsInUse());
  W.WorkRows().EndUndoStep();
  QApplication::restoreOverrideCursor();
  W.SetHasValidGeom(false);
  W.Cells().UpdateRowsOfChangedFilesUAT();
  W.UpdateTotals();
  if (W.WorkRows().RowCount() > W.WorkRows().FixedRows()) {
    W.Table().SetRow(W.WorkRows().FixedRows());
    W.ShowSectNrOfRow(W.WorkRows().FixedRows());
  }
  if (W.Table().isVisible()) W.Table().setFocus();
  W.Renum().ShowReportUAT(MakeUATReport(run, W.ChosenUATText()),
                         GenValueOptVUD.OptUAT.ExtAllNodeCreate);
  return res.Added > 0;
}

bool TRozIRIRegister::ToolButtonSaveAllCGxmlClick() {
  if (!W.BeginSectorCommand()) return false;
  const TGridRect sel = W.Table().Selection();
  const int top = std::max(W.WorkRows().FixedRows(), sel.Top), bottom = std::min(W.WorkRows().RowCount() - 1, sel.Bottom);
  if (bottom < top) {
    MsgSink().ShowErrMsg(UATText(9640, "Nu sunt selectate rânduri în tabel!\r\nSelectaţi unul sau mai multe rânduri "
                                       "pentru care doriţi salvarea imobilelor în fişiere CGxml.")
                             .replace(QStringLiteral("\\r\\n"), QStringLiteral("\r\n")),
                         true, false, true);
    return false;
  }
  if (!W.IsValidSectorTable(false, true, true, true)) return false;
  // The whole-unit check first: a UAT that does not pass writes nothing.
  bool fromCheck = false;
  const QString heading = UATText(9656, "Verificare sectoare cadastrale din UAT ... ...")
                              .replace(QStringLiteral("... ..."), W.ChosenUATText() + QStringLiteral(" ..."));
  if (!W.Check().CheckBeforeSaveUAT(fromCheck, heading)) return false;
  return SaveAllImobToCGxml(fromCheck);
}

bool TRozIRIRegister::SaveAllImobToCGxml(bool fromCheck) {
  if (!W.Check().SaveGateUAT(fromCheck)) return false;
  const TGridRect sel = W.Table().Selection();
  const int top = std::max(W.WorkRows().FixedRows(), sel.Top), bottom = std::min(W.WorkRows().RowCount() - 1, sel.Bottom);
  // The numbers written with the configuration as it is now.
  ApplyCfgFileToGlobalsUAT(W.EditorFiles());
  const QString start = QFileInfo(FLastDirCGxml).isDir() ? FLastDirCGxml : UATSectorDir();
  const QString folder =
      CGxmlFolderDialog ? CGxmlFolderDialog(start)
                        : QFileDialog::getExistingDirectory(
                              &W.HostWindow(), UATText(9637, "Selectaţi directorul unde vor fi salvate fişierele CGxml"), start);
  if (folder.isEmpty()) return false;
  FLastDirCGxml = folder;
  const TGenValueOptVUD opt = UATReadOptVUD(UATOptFileOf(W.EditorFiles()));
  TUATCGxmlIn in;
  in.Dir = folder;
  in.MakeSCdir = opt.OptUAT.MakeSCdir;
  in.SCdirPrefix = opt.OptUAT.SCdirPrefix;
  in.ClearDir = opt.OptSectCad.ClearDir;
  const auto fileOf = [this](int r) { return W.Editor().GetFileSC(r); };
  in.SectorFiles = UATSelectedRowFiles(W.WorkRows(), top, bottom, fileOf);
  // The row of each sector file, so that the table shows the one written.
  std::vector<int> rowOfFile;
  for (int r = top; r <= bottom; ++r)
    if (!UATSelectedRowFiles(W.WorkRows(), r, r, fileOf).isEmpty()) rowOfFile.push_back(r);
  W.OpenCheckWindow();
  if (W.FormCheck()) W.FormCheck()->ClearAllMsg();
  W.CheckLine(UATText(9641, "Creare şi salvare fişiere CGxml ..."), true);
  W.Status().StartTimeElapsed();
  // The check button shows the run and Stop in the check window ends it.
  std::optional<TUATReportView> view;
  if (W.FormCheck()) view.emplace(W.FormCheck(), W.FormCheck()->ExtAllNode);
  ProcessRunning = true;
  sc::BeginProcessSC(W.Check().ProcessButtonUAT(), tmUAT, 1);
  W.Status().StartProgress(0);
  W.Status().LayoutStatusArea();
  in.Poll = [] { return ProcessRunning.load(); };
  in.ProcessEvents = [] { QApplication::processEvents(); };
  in.Progress = [this](int step, int total) { W.Status().SetProgress(step, total); };
  in.SectorStarted = [this, &rowOfFile](int i) {
    if (i >= 0 && size_t(i) < rowOfFile.size()) W.Table().SetRow(rowOfFile[size_t(i)]);
  };
  W.Table().SetCol(2);
  // Selecting the rows one by one zooms nothing in the drawing.
  QToolButton* zoom = W.Cells().ZoomButton();
  const bool zoomWas = zoom && zoom->isChecked();
  if (zoom) zoom->setChecked(false);
  FLastCGxmlRun = std::make_unique<TUATCGxmlRun>(SaveAllImobToCGxmlUAT(in));
  if (zoom) zoom->setChecked(zoomWas);
  W.Status().EndProgress();
  sc::EndProcessSC(W.Check().ProcessButtonUAT(), tmUAT, 0);
  view.reset();
  ProcessRunning = false;
  W.Status().LayoutStatusArea();
  const TUATCGxmlRun& run = *FLastCGxmlRun;
  if (run.Cancelled) return false;
  W.Renum().ShowReportUAT(UATCGxmlReport(run, CMElapsedText(W.ElapsedOfRun())));
  if (!run.Stopped) {
    W.Table().SetCol(2);
    ui::ShowColorHint(&W.Table(), MsgBlock1(UATText(9321, "Număr fişiere salvate: ..."), QString::number(run.Saved), QString()),
                      0, true, false, 0);
  }
  if (!run.Stopped && run.Saved > 0 && opt.OpenDirSaved) {
    // The folder in the file browser a little later, so the user sees the
    // summary first; a folder gone by then opens nothing.
    const QString dir = FLastDirCGxml;
    auto open = [dir] { OpenLocalPath(dir); };
    W.CallAfterOpenDirDelay(std::move(open));
  }
  return !run.Stopped;
}

// ---- the works register
QToolButton* TRozIRIRegister::BuildRegLucrMenuUAT(QWidget* parent) {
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

  QObject::connect(ToolButtonMenuRegLucr, &QToolButton::clicked, &W.HostWindow(), [this] { ToolButtonMenuRegLucrClick(); });
  QObject::connect(alloc, &QAction::triggered, &W.HostWindow(), [this] { AlocaNrLucrUATClick(); });
  QObject::connect(create, &QAction::triggered, &W.HostWindow(), [this] {
    if (W.IsBusy()) return;
    W.PrepareAction();
    QString nr = W.WorkNumberText();
    if (CreateRegLucrFile(&W.HostWindow(), FItemRegOpen, FItemRegExplorer, nr, FOptRegLucr.RegLucrCols, FOptRegLucr.NumeTab,
                          QLatin1Char(';')))
      W.SetWorkNumberText(nr);
  });
  QObject::connect(assoc, &QAction::triggered, &W.HostWindow(), [this] {
    if (W.IsBusy()) return;
    W.PrepareAction();
    // The associated file by its name, in its folder or the nearest one that
    // exists; else the sectors' folder.
    const QString start = ProposedFileOrDir(RegLucrFile(), UATSectorDir());
    // The program's dialog for registers: its title and the kinds of register by name.
    gridmenu::TDataModulePLV* dm = gridmenu::DataModulePLV();
    if (!RegLucrAssocDialog && !dm) dm = gridmenu::CreateDataModulePLV();
    const QString f = RegLucrAssocDialog ? RegLucrAssocDialog(start)
                                         : gridmenu::TDataModulePLV::Execute(dm->OpenDialogRegLucr, false,
                                                                             &W.HostWindow(), start);
    if (!f.isEmpty()) SetRegLucrFileMenu(FItemRegOpen, FItemRegExplorer, f);
  });
  QObject::connect(FItemRegOpen, &QAction::triggered, &W.HostWindow(), [this] {
    if (W.IsBusy() || !CheckRegLucrFile(ToolButtonMenuRegLucr, true)) return;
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
  QObject::connect(FItemRegExplorer, &QAction::triggered, &W.HostWindow(), [this] {
    if (!W.IsBusy()) ShowRegLucrFileInExplorer(ToolButtonMenuRegLucr);
  });
  QObject::connect(forget, &QAction::triggered, &W.HostWindow(), [this] {
    if (!W.IsBusy()) SetRegLucrFileMenu(FItemRegOpen, FItemRegExplorer, QString());
  });
  QObject::connect(save, &QAction::triggered, &W.HostWindow(), [this] { SaveLucrInRegLucr1Click(); });
  QObject::connect(exportXl, &QAction::triggered, &W.HostWindow(), [this] { LucrExpToXLUATClick(); });
  return ToolButtonMenuRegLucr;
}

TUATRegIn TRozIRIRegister::RegInUAT() {
  W.PanelToInfo();
  FOptRegLucr = UATReadOptVUD(UATOptFileOf(W.EditorFiles())).OptRegLucr;
  TUATRegIn in;
  in.RegFile = RegLucrFile();
  in.Reg = FOptRegLucr;
  in.Info = W.Editor().FileUAT().Info();
  in.FileLucr = GetFileNameLucrUAT(W.Editor().DataIsFromCAD, W.DrawingFileText().trimmed(), W.Editor().FileNameUAT());
  in.Jud = W.ChosenCountyText();
  return in;
}

bool TRozIRIRegister::AlocaNrLucrUATClick() {
  if (W.IsBusy()) return false;
  W.PrepareAction();
  // The register options as saved now; the work's texts go with the request.
  const QStringList work = UATRegRowTexts(RegInUAT());
  const QString nr = AllocRegLucrNumber(ToolButtonMenuRegLucr, FOptRegLucr.RegLucrCols, FOptRegLucr.NumeTab, &work);
  if (nr.isEmpty()) return false;
  W.SetOptPanelOpen(true, false);
  W.SetWorkNumberText(nr);
  W.PanelToInfo();
  // The number the register gave is the panel's and the work information's,
  // which no step keeps.
  W.Editor().MarkChangedWithoutStep();
  W.FocusWorkNumber();
  ui::ShowColorHint(&W.HostWindow(), RegLucrAllocText(nr), 0, true, false, -W.HostWindow().height() / 4);
  return true;
}

void TRozIRIRegister::ToolButtonMenuRegLucrClick() {
  ui::HideColorHint();
  // A cell still being typed is taken: the menu's entries number, register and export the work.
  W.Table().ForceToStopCellEditing();
  ToolButtonMenuRegLucr->showMenu();
}

int TRozIRIRegister::SaveLucrInRegLucr1Click() {
  if (W.IsBusy()) return 0;
  return SaveLucrInRegLucrUAT(true, true);
}

int TRozIRIRegister::SaveLucrInRegLucrUAT(bool ShowMissing, bool ShowResult) {
  if (W.WorkNumberText().trimmed().isEmpty()) return 0;
  const TUATRegIn in = RegInUAT();
  const int r = WithWaitCursor([&] { return gui::SaveLucrInRegLucrUAT(in, ShowMissing, ShowResult); });
  if (ShowResult && r > 0)
    ui::ShowColorHint(&W.Table(), RegLucrSaveText(r, W.WorkNumberText().trimmed()), 0, true, false, 0);
  if (r <= 0) {
    // After the message, the pointer where the user goes on: the register's
    // menu for a register not associated or missing, the work number for a
    // work the register does not hold.
    if (in.RegFile.isEmpty() ? ShowMissing : !QFileInfo(in.RegFile).isFile()) {
      ui::MoveMouseToControl(ToolButtonMenuRegLucr, GMutaMouse, 2);
    } else if (ShowMissing) {
      W.SetOptPanelOpen(true, false);
      W.FocusWorkNumber();
      ui::MoveMouseToControl(W.HostWindow().findChild<QLineEdit*>(QStringLiteral("EditNrLucr")), GMutaMouse, 2);
    }
  }
  return r;
}

void TRozIRIRegister::RegLucrAfterSave() {
  if (FUseAtSaveLucr && FUseAtSaveLucr->isChecked()) SaveLucrInRegLucrUAT(false, false);
}

bool TRozIRIRegister::LucrExpToXLUATClick(const QString& saveAs) {
  if (W.IsBusy()) return false;
  W.PrepareAction();
  if (saveAs.isEmpty() && !documents::ReportSettings().ExcelInstalled) {
    ShowMsgVUD(3002);
    return false;
  }
  return WithWaitCursor([&] { return LucrExpToXLUAT(RegInUAT(), saveAs); });
}

void TRozIRIRegister::ReadSettings(const TIniFis* ini, const QString& s) {
  if (FUseAtSaveLucr) FUseAtSaveLucr->setChecked(!ini || ini->ReadBool(s, QStringLiteral("UseAtSaveLucr"), true));
  if (!ini) return;
  FLastDirCGxml = ini->ReadString(s, QStringLiteral("LastDirCGxml"), QString());
  // The works register the editors keep associated, named in both menus.
  SetRegLucrFileMenu(FItemRegOpen, FItemRegExplorer,
                     ini->ReadString(QStringLiteral("VUD RE options"), QStringLiteral("FileRegLucr"), RegLucrFile()));
}

void TRozIRIRegister::WriteSettings(TIniFis& ini, const QString& s) const {
  if (FUseAtSaveLucr) ini.WriteBool(s, QStringLiteral("UseAtSaveLucr"), FUseAtSaveLucr->isChecked());
  ini.WriteString(s, QStringLiteral("LastDirCGxml"), FLastDirCGxml);
}

}  // namespace plovit::cadastre::gui
