// The UAT editor's limits window: created with the editor (its table is
// saved with the UAT work), docked beside the table or floating, and the
// editor's handlers of its events, each one marking run over every sector
// file in the check window.
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QFileInfo>
#include <QLineEdit>

#include <cstdio>

#include "GenCMAddress.h"
#include "GenUATSync.h"
#include "FileUAT.h"
#include "FilterImob.h"
#include "Imobile.h"
#include "UATCriteriaRun.h"
#include "FisUtil.h"
#include "FrmRozIRI.h"
#include "RozIRISync.h"
#include "RozIRICheck.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "ProcessFlag.h"
#include "UATWorkPaths.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

struct TLimViewScope {
  sc::TMsgListViewSC* Before;
  explicit TLimViewScope(sc::TMsgListViewSC* v) : Before(sc::MsgListViewSC()) { sc::SetMsgListViewSC(v); }
  ~TLimViewScope() { sc::SetMsgListViewSC(Before); }
};

}  // namespace

TLimUATShowArgs TFormRozIRI::LimUATShowArgs(bool show, QWidget* dockingPanel) {
  TLimUATShowArgs a;
  a.FisDwgName = ButtonedEditFisDwg ? ButtonedEditFisDwg->text().trimmed() : QString();
  a.CloseSplitView = [this] { SetOptPanelOpen(false); };
  a.Modificat = [this](bool on) {
    if (FEditor) FEditor->SetModificat(on);
  };
  a.GetSirutaForLim = [this](int& idxJud, int32_t& siruta) {
    idxJud = FAddress ? FAddress->Jud() : -1;
    siruta = FEditor ? FEditor->SelSiruta : 0;
  };
  a.GetTarlaleForLim = [this] {
    TFileUAT& uat = FEditor->FileUAT();
    uat.LoadAllTarlale();
    return uat.LstTarlale();
  };
  a.ClearImobsFilter = [this](const QString& text, TLimNotationType t) { ClearImobsFilterUAT(text, t); };
  a.AddNotareToImobs = [this](const QString& n1, const QString& n2, const QString& loc, int kind,
                              const TVecLimUAT& vec, const TParcela* lim, TLimNotationType t) {
    AddNotareToImobsUAT(n1, n2, loc, kind, vec, lim, t);
  };
  a.CheckLimIntrav = [this](const QString& loc, int32_t sirLoc, TSelImobType mode,
                            const std::vector<const TParcela*>& lims, TLimCheckIntravType t) {
    CheckLimIntravUAT(loc, sirLoc, mode, lims, t);
  };
  a.CheckLimSelect = [this](TSelImobType mode, const std::vector<const TParcela*>& lims) {
    CheckLimSelectUAT(mode, lims);
  };
  a.CheckFilterImob = [this](const TFilterImobTarla& criteria, TImobile& found) {
    return CheckFilterImobUAT(criteria, found);
  };
  a.DockingPanelChk = FDockingPanelChk;
  a.DockingPanel = dockingPanel;
  a.Show = show;
  a.WorkWithPts = GenValueOptVUD.OptUAT.WorkWithPts;
  a.CulBkgDraw = FFormLim ? FFormLim->FCulBkgDraw : QColor(Qt::black);
  a.UATName = ComboBoxTeritAdm ? ComboBoxTeritAdm->currentText() : QString();
  a.UseZoomSel = ToolButtonUseZoomSel;
  a.SectorTable = XStringGridParc;
  return a;
}

void TFormRozIRI::BuildFormLimUAT() {
  ShowFormLimUAT(FFormLim, this, LimUATShowArgs(false, nullptr));
  FFormLim->SectorTableEmpty = [this] { return FStore->IsEmpty(); };
  FFormLim->ExchFile = FFiles.exchFile;
  FFormLim->IniFile = FFiles.iniFile;
  FFormLim->MainHandle = [this] { return quint64(BusHandle()); };
  FFormLim->DockStateChanged = [this](bool docked) { LimDockStateChanged(docked); };
  FFormLim->DockPanelAt = [this](const QPoint& at) { return LimPanelAt(at); };
  FFormLim->DockDragMoved = [this](const QPoint& at) { ShowDockPreview(at, false); };
  // Steps left, or changes whose steps the memory limit dropped.
  FFormLim->SectorTableCanUndo = [this] {
    const TWorkUndoStack* u = FStore->UndoStack();
    return u && (u->CanUndo() || u->LostSteps());
  };
}

void TFormRozIRI::ClearImobsFilterUAT(const QString& containText, TLimNotationType type) {
  TLimJobUAT j;
  j.Kind = type == nltObs ? TLimJobUAT::ClearObs : TLimJobUAT::ClearNotare;
  j.ContainText = containText;
  RunLimitJobUAT(j);
}

void TFormRozIRI::AddNotareToImobsUAT(const QString& nota1, const QString& nota2, const QString& strLoc,
                                      int tipLimUAT, const TVecLimUAT& vecLimUAT, const TParcela* parcLim,
                                      TLimNotationType type) {
  TLimJobUAT j;
  j.Kind = TLimJobUAT::AddNotare;
  j.Nota1 = nota1, j.Nota2 = nota2, j.StrLoc = strLoc;
  j.TipLimUAT = tipLimUAT;
  j.VecLimUAT = vecLimUAT;
  j.ParcLim = parcLim;
  j.NotationType = type;
  RunLimitJobUAT(j);
}

void TFormRozIRI::CheckLimIntravUAT(const QString& strLoc, int32_t sirLoc, TSelImobType selImobType,
                                    const std::vector<const TParcela*>& lstParcLim, TLimCheckIntravType type) {
  TLimJobUAT j;
  j.Kind = TLimJobUAT::CheckIntrav;
  j.StrLoc = strLoc, j.SirLoc = sirLoc, j.SelImobType = selImobType, j.Limits = lstParcLim, j.CheckType = type;
  RunLimitJobUAT(j);
}

void TFormRozIRI::CheckLimSelectUAT(TSelImobType selImobType, const std::vector<const TParcela*>& lstParcLim) {
  TLimJobUAT j;
  j.Kind = TLimJobUAT::CheckSelect;
  j.SelImobType = selImobType, j.Limits = lstParcLim;
  RunLimitJobUAT(j);
}

bool TFormRozIRI::IsValidSectorTable(bool checkHandles, bool checkCounty, bool checkFolder, bool checkOutlines) {
  ui::HideColorHint();
  if (FStore->IsEmpty()) {
    ShowMsgVUD(730);
    return false;
  }
  if (!CheckAutorLucr()) return false;
  if (checkCounty && !CheckJudUAT()) return false;
  if (checkFolder && !CheckCaleFisSC()) return false;
  const TSectorCheckUAT r = gui::IsValidSectorTable(*FStore, checkHandles, checkOutlines);
  if (r.Ok) return true;
  XStringGridParc->SetCol(r.Col);
  XStringGridParc->SetRow(r.Row);
  XStringGridParc->setFocus();
  std::fprintf(stderr, "%s\n", qPrintable(r.Text));
  MsgSink().ShowErrMsg(r.Text, true, false, false);
  return false;
}

bool TFormRozIRI::CheckFilterImobUAT(const TFilterImobTarla& criteria, TImobile& found) {
  if (IsBusy()) return false;
  PrepareAction();
  if (FStore->IsEmpty()) {
    ShowMsgVUD(730);
    return false;
  }
  if (criteria.CountFilter() == 0) return false;
  TFilterImob filter;
  criteria.CopyToFilterImob(filter);
  if (filter.IsEmpty()) return false;
  OpenCheckWindow();
  if (!FFormCheck) return false;
  TLimViewScope view(FFormCheck);
  TCriteriaRunUAT opt;
  // A file a sector editor holds is named, not read behind the editor's back.
  opt.IsHeld = [](const QString& file) { return IsFileHeld(file); };
  opt.ReadHeld = [](int, const QString&, TFileDocCad&, QString& why) {
    why = QString::fromUtf8("fişierul este deschis într-un editor de sector; salvaţi-l şi închideţi-l");
    return false;
  };
  opt.ExpandAll = GenValueOptVUD.OptUAT.ExtAllNodeFind;
  opt.ImobileSel = &found;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  StartTimeElapsed();
  sc::TUATReportRun run;
  const TCriteriaResultUAT res = RunCriteriaSearchUAT(run, FEditor->FileUAT(), filter, opt, FCheck->ProcessButtonUAT());
  StopTimeElapsed();
  QApplication::restoreOverrideCursor();
  if (!res.Summary.isEmpty())
    ui::ShowColorHint(XStringGridParc, QStringLiteral("\n    ") + res.Summary + QStringLiteral("    \n"), 0, false,
                      false, 0);
  // A stopped search found only part of the tarla: no limit is made of it.
  return res.End == TCriteriaEndUAT::Done || res.End == TCriteriaEndUAT::NoProperty;
}

void TFormRozIRI::OpenFormLimUAT(bool docked) {
  if (!FFormLim || IsBusy()) return;
  const bool dock = docked && FFormLim->Dockable();
  // The remembered panel, else the one of the settings (the right one by default).
  QWidget* panel = FFormLim->IsDocked() ? FFormLim->DockPanel()
                   : FDockingPanelLim   ? FDockingPanelLim
                                        : LimPanel(FDockingIndexLim);
  if (!panel) panel = PanelRightLim;
  if (dock && !FFormLim->IsDocked()) ShowDockPanel(panel, true);
  const bool wasDocked = FFormLim->IsDocked();
  ShowFormLimUAT(FFormLim, this, LimUATShowArgs(true, dock ? panel : nullptr));
  // A drag takes the window out of its panel and back; the panel follows.
  FFormLim->FOwnerPanel = panel;
  FFormLim->SetAccGridTab();
  if (FFormLim->IsDocked()) FDockingPanelLim = FFormLim->DockPanel();
  if (wasDocked && !FFormLim->IsDocked()) ShowDockPanel(panel, false);
}

void TFormRozIRI::LimDockStateChanged(bool docked) {
  HideDockPreview();
  QWidget* in = docked && FFormLim ? FFormLim->DockPanel() : nullptr;
  for (QWidget* p : {PanelLeftLim, PanelRightLim, PanelBottomLim}) {
    if (p == in || !p->isVisible()) continue;
    // The size it had, for the next time the window docks.
    FDockingRectLim = p->size();
    ShowDockPanel(p, false);
  }
  if (!in) return;
  FDockingPanelLim = in;
  FFormLim->FOwnerPanel = in;
  if (!in->isVisible()) ShowDockPanel(in, true);
}

void TFormRozIRI::RunLimitJobUAT(const TLimJobUAT& job) {
  if (IsBusy()) return;
  PrepareAction();
  if (FStore->IsEmpty()) {
    ShowMsgVUD(730);
    return;
  }
  if (!LimJobUsableUAT(job)) return;
  OpenCheckWindow();
  if (!FFormCheck) return;
  TLimViewScope view(FFormCheck);
  const std::vector<WindowHandle> wins = FSync->SectorWindows();
  TLimRunHooksUAT h;
  h.IsHeld = [](const QString& f) { return IsFileHeld(f); };
  h.Backup = GenValueOptVUD.OptSectCad.SaveFileBak;
  h.ExpandAll = GenValueOptVUD.OptUAT.ExtAllNodeFind;
  h.ConfirmRewrite = [this] {
    if (!ShowMsgAtentLimRewrite) return true;
    bool silence = false;
    const int a = MsgSink().ShowMsgCont(
        true, false,
        LimText(9480, "Fişierele sectoarelor cadastrale modificate de această operaţie nu pot fi refăcute prin "
                      "anularea modificărilor (Undo)!\r\nContinuăm?"),
        true, silence);
    if (silence && a == mrYes) {
      ShowMsgAtentLimRewrite = false;
      if (!FFiles.optFile.isEmpty()) {
        TIniFis opt(FFiles.optFile, true);
        opt.WriteBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgAtentLimRewriteUAT"), false);
        SaveIniWithRetries(opt, 5);
      }
    }
    return a == mrYes;
  };
  FStore->BeginUndoStep();
  h.Written = [&](int row, const QString& f) {
    if (!wins.empty()) FSync->NotifySectWinReload(f, wins);
    SetRowFileStampUAT(*FStore, row, f);
    FEditor->SetModificat(true);
  };
  QApplication::setOverrideCursor(Qt::WaitCursor);
  StartTimeElapsed();
  sc::TUATReportRun run;
  const TLimRunResultUAT res = RunLimitMarkingUAT(run, FEditor->FileUAT(), job, h, FCheck->ProcessButtonUAT());
  StopTimeElapsed();
  QApplication::restoreOverrideCursor();
  FStore->EndUndoStep();
  if (!res.Held.isEmpty())
    std::fprintf(stderr, "Sector files held by a sector editor were left as they were: %s\n",
                 qPrintable(res.Held.join(", ")));
  if (res.End == TLimRunEndUAT::Done && !res.Summary.isEmpty())
    ui::ShowColorHint(XStringGridParc, QStringLiteral("\n    ") + res.Summary + QStringLiteral("    \n"), 0, false,
                      false, 0);
}

}  // namespace plovit::cadastre::gui
