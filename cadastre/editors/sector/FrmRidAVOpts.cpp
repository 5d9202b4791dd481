// The sector window's configuration and documentation options: the dialogs
// of the program, what changed passed on to the table, the UAT editor that
// opened this one and the CAD.
#include <QApplication>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QProgressDialog>
#include <QScrollArea>
#include <memory>

#include "CadWindow.h"
#include "FormCfgPlov.h"
#include "FormCheckTabSC.h"
#include "FormDescImob.h"
#include "FormViewPdf.h"
#include "FrameImob.h"
#include "MsgListSC.h"
#include "FormOptVUD.h"
#include "FormPlace.h"
#include "FrmRidAV.h"
#include "SCWinHints.h"
#include "SCWinOptions.h"
#include "SCWinCfg.h"
#include "SCWinDraw.h"
#include "SCWinCells.h"
#include "SCOptsChange.h"
#include "FrmDlgCheckItem.h"
#include "GenCPDraw.h"
#include "GenSCSelect.h"
#include "StrList.h"
#include <QComboBox>
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "PersAutVUD.h"
#include "PlovCfgFile.h"
#include "ProcessFlag.h"
#include "ProgramPaths.h"
#include "TextNormVUD.h"
#include "WinFctSys.h"
#include "WorkFileFormat.h"
#include "WorkRowStore.h"
#include "XStringGrid.h"
#include "SectorDescSync.h"
#include "WorkUndo.h"
#include <algorithm>

namespace plovit::cadastre::gui {

namespace {

// The progress of the descriptions rebuilt over the whole table, in a box
// of the window (shown for more than 50 rows); its "Opriţi" clears the
// process flag, which ends the run between two rows.
class TSCAllDescProgress : public TWorkProgress {
 public:
  explicit TSCAllDescProgress(QWidget* owner) : FOwner(owner) {}
  void Start(int count) override {
    FDone = 0;
    if (count <= 50) return;
    FDialog = std::make_unique<QProgressDialog>(SCText(8717, "Actualizare descrieri imobile ..."),
                                                SCText(9830, "Opriţi"), 0, count, FOwner);
    FDialog->setObjectName(QStringLiteral("ProgressBarDescSC"));
    FDialog->setWindowModality(Qt::WindowModal);
    FDialog->setMinimumDuration(400);
  }
  void Step() override {
    ++FDone;
    if (!FDialog) return;
    FDialog->setValue(FDone);
    QApplication::processEvents();
    if (FDialog->wasCanceled()) ProcessRunning = false;
  }
  void Finish() override { FDialog.reset(); }

 private:
  QWidget* FOwner;
  std::unique_ptr<QProgressDialog> FDialog;
  int FDone = 0;
};

}  // namespace

int TFormRidAV::UpdateDescAllRowsSC(bool* stopped) {
  TSCAllDescProgress progress(this);
  const int n = UpdateDescImobAllRows(*FEditor, &progress, stopped);
  XStringGridParc->viewport()->update();
  return n;
}

const frame::TPlovCfgFile* TFormRidAV::RowCfg() {
  TSCCfgRead read(FEditor->Files(), true);
  if (!FRowCfg) FRowCfg = std::make_unique<frame::TPlovCfgFile>(read.progDir);
  FRowCfg->CopyFrom(read.cfg);
  FRowCfg->SetCfgLoaded(read.read);
  return FRowCfg.get();
}

void TFormRidAV::RestyleSC() { ApplyLayoutSC(logicalDpiX(), true); }

void TFormRidAV::ReloadRowCfgSC() {
  // One object, read again: the windows holding it see the new values.
  if (FRowCfg) RowCfg();
}

bool TFormRidAV::ToolButtonCfgOptClick() {
  if (IsProcessBusy() || config::gui::CfgDialogRunning) return false;
  HideHintsSC();
  TakeCellEditSC(*XStringGridParc);
  TSCCfgRead cfgRead(FEditor->Files(), true);
  const QString& progDir = cfgRead.progDir;
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  const TCPCfgCadValues before = CPCfgCadValues(cfg);
  bool styleChanged = false;
  const bool ok =
      config::gui::ShowFormCfgPlov(this, styleChanged, cfg, true, progDir, cfgRead.file, FEditor->Files().iniFile);
  config::gui::CfgRequestedPage = -1;
  if (!ok) return false;
  TSaveResult saved;
  if (!cfg.WriteCfgToFile(cfgRead.file, &saved)) ShowErrSaveResult(cfgRead.file, saved);
  // The reports and the model's shared values follow the new configuration.
  ApplyCfgToReports();
  // Another style chosen in the dialog: the window laid out again for it.
  // The open description windows read the new configuration (one object,
  // read again).
  if (styleChanged) RestyleSC();
  ReloadRowCfgSC();
  FProto->TellUATConfig();
  QApplication::processEvents();
  CPSendNewCfgToCadWindow(BusHandle(), before, cfg, FDraw->SendCad);
  return true;
}

bool TFormRidAV::ToolButtonOptVUDClick() {
  if (IsProcessBusy() || cadastre::OptVUDModal) return false;
  HideHintsSC();
  TakeCellEditSC(*XStringGridParc);
  TSCCfgRead cfgRead(FEditor->Files(), true);
  const QString& progDir = cfgRead.progDir;
  frame::TPlovCfgFile& cfg = cfgRead.cfg;
  const QString blk = QDir::isAbsolutePath(cfg.caleBlk) ? cfg.caleBlk : QDir(progDir).filePath(cfg.caleBlk);
  TGenValueOptVUD options = FOptVUD;
  if (!ShowOptVUD(this, 6, blk, cfg.Paper("PrnPaperPlan").HchenUM(), options,
                  FEditor->Files().optFile.isEmpty() ? cfgRead.programDir + QLatin1String(kFileOptVUD) : FEditor->Files().optFile,
                  GetAppVersionNum()))
    return false;
  // The authorised person: taken, unless the open file's is another person
  // and the user keeps it.
  const TPersAut& now = FOptions->PanelPersAut();
  bool take = true;
  if (!FEditor->CurFileSC().isEmpty() && SCIsOtherPersAut(now, options.PersAut)) {
    const QString kind = GetWorkFileKindName(FEditor->CurFileSC());
    take = MsgSink().ShowConfirmMsg(GetQuestionVUD(311, kind, kind), true, false, false, false) == mrYes;
  }
  if (!take) options.PersAut = now;
  const bool personChanged = !(options.PersAut == now);
  const TSCOptsChange change = SCOptsChange(FOptVUD, options);
  options.SetToGeneralUse(tmSC);
  TakeOptionsSC(options);
  ApplySupDecimals();
  // The title viewer follows its option.
  if (FFormViewPdf) {
    FFormViewPdf->SetShowAcroToolBar(FOptVUD.OptSectCad.GetShowAcroTB());
    if (!FOptVUD.OptSectCad.UseAcroPdf && FFormViewPdf->isVisible()) FFormViewPdf->close();
  }
  if (personChanged) {
    // The two records kept as their streams; Undo and Redo hand one back.
    const auto streamOf = [](const TPersAut& p) {
      QBuffer b;
      b.open(QIODevice::WriteOnly);
      p.SaveToStream(&b);
      return b.data();
    };
    const QByteArray old = streamOf(now), neu = streamOf(FOptVUD.PersAut);
    FEditor->RecordControlChange(QStringLiteral("0"), QStringLiteral("1"), [this, old, neu](const QString& v) {
      QBuffer b;
      b.setData(v == QStringLiteral("1") ? neu : old);
      b.open(QIODevice::ReadOnly);
      FOptions->SGUndoRedoManagerParcControlStreamChanged(FOptions->NumePrenumeAutEdit(), b);
    });
  }
  if (change.reformat) {
    // The street cells, the descriptions and the persons in one undo step.
    TWorkRowStore& rows = FEditor->Rows();
    rows.BeginUndoStep();
    if (change.streets) SCReformatStreetCells(rows);
    UpdateDescAllRowsSC();
    RefreshPersFormatAllRows(*FEditor);
    FEditor->NormalizeAdrCols(true);
    rows.EndUndoStep();
  }
  if (FProto->FHandleFormUAT) {
    ui::ActivateWindow(FProto->FHandleFormUAT);
    QApplication::processEvents();
    FProto->TellUATDocOptions();
    QApplication::processEvents();
  }
  // The table's Tab key and the open description windows follow the new
  // options.
  ApplyAccGridTab();
  for (QWidget* w : QApplication::topLevelWidgets())
    if (auto* d = dynamic_cast<TFormDescImobSC*>(w)) d->FrameImob1->SetGenValueOptVUD(FOptVUD);
  // The points option is the configuration's too; a linked CAD reloads it.
  if (cfg.Bool("CfgFile", "WorkWithPtsCM") != FOptVUD.OptCadMulti.WorkWithPts ||
      cfg.Bool("CfgFile", "WorkWithPtsSC") != FOptVUD.OptSectCad.WorkWithPts ||
      cfg.Bool("CfgFile", "WorkWithPtsUAT") != FOptVUD.OptUAT.WorkWithPts) {
    cfg.SetBool("CfgFile", "WorkWithPtsCM", FOptVUD.OptCadMulti.WorkWithPts);
    cfg.SetBool("CfgFile", "WorkWithPtsSC", FOptVUD.OptSectCad.WorkWithPts);
    cfg.SetBool("CfgFile", "WorkWithPtsUAT", FOptVUD.OptUAT.WorkWithPts);
    TSaveResult saved;
    if (!cfg.WriteCfgToFile(cfgRead.file, &saved)) ShowErrSaveResult(cfgRead.file, saved);
    if (CadWindowIsAvailable(BusHandle())) SendCadCmdSC(FDraw->SendCad, BusHandle(), QStringLiteral("+SetNewCfg "));
  }
  // The message window reports with the new options.
  if (FFormCheck) {
    const TOptSectCad& o = FOptVUD.OptSectCad;
    FFormCheck->OpenDirSaved = FOptVUD.OpenDirSaved;
    FFormCheck->EvitSelImobErr = o.EvitSelImobErr;
    FFormCheck->BlkFileNrSC = o.GetBlkFileNameNrSC();
    FFormCheck->AtribNrSC = o.AtribNrSC;
  }
  XStringGridParc->viewport()->update();
  return true;
}

bool TFormRidAV::SaveSelectedClick() {
  // The options panel is left as it is.
  TWorkRowStore& rows = FEditor->Rows();
  const auto hasRows = [&rows] {
    if (!rows.IsEmpty()) return true;
    ShowMsgVUD(30);
    return false;
  };
  if (!ReadyForFileCommandSC(hasRows, TSCPanelShut::Kept)) return false;
  const QList<TSCSelChoice> choices = SCSaveSelectedChoices(rows, FOptions->DestTerenBox() ? FOptions->DestTerenBox()->currentIndex() : -1);
  TStringList items;
  for (const TSCSelChoice& c : choices) items.Add(c.Caption, 0);
  bool ok = false;
  if (SelectItemsDialog) {
    ok = SelectItemsDialog(items);
  } else {
    // What is chosen named in the caption, the two geometry choices as
    // tickable as the address ones, the accept button saving.
    ok = ui::DlgCheckKindsToSave(this, font().family(), QString::fromUtf8("tipurile de imobile ce doriţi a fi salvate"),
                                 SCText(8507, "&Salvaţi"), items);
  }
  if (!ok) return false;
  QList<bool> ticked;
  bool any = false;
  for (int i = 0; i < items.Count(); ++i) {
    ticked << (items.Objects(i) == 1);
    any = any || ticked.last();
  }
  if (!any) return false;
  const int marked = SCMarkSelectedRows(rows, choices, ticked);
  XStringGridParc->viewport()->update();
  if (marked == 0) {
    ShowMsgVUD(292);
    return false;
  }
  ui::ShowColorHint(XStringGridParc,
                    QString::fromUtf8("Număr imobile identificate: %1 din %2")
                        .arg(marked)
                        .arg(rows.RowCount() - rows.FixedRows()),
                    1500, true, true, 0);
  const QString file = ChooseSaveFile(true);
  if (file.isEmpty()) return false;
  // The save tells the user itself why it failed (the file in use, the
  // writer's messages).
  return FEditor->SaveMarkedRowsSC(file);
}

}  // namespace plovit::cadastre::gui
