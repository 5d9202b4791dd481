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
#include "FormCheckTabSC.h"
#include "FrmRozIRI.h"
#include "RozIRILimits.h"
#include "RozIRICells.h"
#include "RozIRIStatus.h"
#include "RozIRIDock.h"
#include "RozIRISync.h"
#include "RozIRICheck.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "LimText.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "ProcessFlag.h"
#include "UATWorkPaths.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

TLimUATShowArgs TRozIRILimits::LimUATShowArgs(bool show, QWidget* dockingPanel) {
  TLimUATShowArgs a;
  a.FisDwgName = W.DrawingFileText().trimmed();
  a.CloseSplitView = [this] { W.SetOptPanelOpen(false, true); };
  // The limits' changes are steps of their history, which the work's
  // document reads: the window has nothing to tell the editor of them.
  a.GetSirutaForLim = [this](int& idxJud, int32_t& siruta) { W.SirutaForLimits(idxJud, siruta); };
  // The tarlale of every sector, those of a file a sector editor holds asked
  // of that editor (its rows as they stand there).
  a.GetTarlaleForLim = [this] { return W.TarlaleOfSectors(); };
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
  // Closed while docked: its panel goes away with it, and the panel and its
  // size stay remembered for the next opening.
  a.AfterHide = [this](TFormLimUAT* lim) {
    if (!lim || !lim->isHidden() || lim->MovingSite() || !lim->IsDocked()) return;
    QWidget* p = lim->DockPanel();
    if (!p || p->isHidden()) return;
    W.Dock().LimPanelLeft(p);
  };
  a.DockingPanelChk = W.Dock().DockingPanelChk();
  a.DockingPanel = dockingPanel;
  a.Show = show;
  a.WorkWithPts = GenValueOptVUD.OptUAT.WorkWithPts;
  a.CulBkgDraw = W.FormLimUAT() ? W.FormLimUAT()->FCulBkgDraw : QColor(Qt::black);
  a.UATName = W.ChosenUATText();
  a.UseZoomSel = W.Cells().ZoomButton();
  a.SectorTable = &W.Table();
  return a;
}

void TRozIRILimits::BuildFormLimUAT() {
  TFormLimUAT* made = W.FormLimUAT();
  ShowFormLimUAT(made, &W.HostWindow(), LimUATShowArgs(false, nullptr));
  W.KeepFormLimUAT(made);
  W.FormLimUAT()->SectorTableEmpty = [this] { return W.WorkRows().IsEmpty(); };
  W.FormLimUAT()->ExchFile = W.EditorFiles().exchFile;
  W.FormLimUAT()->IniFile = W.EditorFiles().iniFile;
  W.FormLimUAT()->MainHandle = [this] { return quint64(W.BusHandle()); };
  W.FormLimUAT()->DockStateChanged = [this](bool docked) { LimDockStateChanged(docked); };
  W.Dock().AttachLimWindow();
  W.FormLimUAT()->WorkDoc = &W.WorkDocument();
}

void TRozIRILimits::ClearImobsFilterUAT(const QString& containText, TLimNotationType type) {
  TLimJobUAT j;
  j.Kind = type == nltObs ? TLimJobUAT::ClearObs : TLimJobUAT::ClearNotare;
  j.ContainText = containText;
  RunLimitJobUAT(j);
}

void TRozIRILimits::AddNotareToImobsUAT(const QString& nota1, const QString& nota2, const QString& strLoc,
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

void TRozIRILimits::CheckLimIntravUAT(const QString& strLoc, int32_t sirLoc, TSelImobType selImobType,
                                    const std::vector<const TParcela*>& lstParcLim, TLimCheckIntravType type) {
  TLimJobUAT j;
  j.Kind = TLimJobUAT::CheckIntrav;
  j.StrLoc = strLoc, j.SirLoc = sirLoc, j.SelImobType = selImobType, j.Limits = lstParcLim, j.CheckType = type;
  RunLimitJobUAT(j);
}

void TRozIRILimits::CheckLimSelectUAT(TSelImobType selImobType, const std::vector<const TParcela*>& lstParcLim) {
  TLimJobUAT j;
  j.Kind = TLimJobUAT::CheckSelect;
  j.SelImobType = selImobType, j.Limits = lstParcLim;
  RunLimitJobUAT(j);
}

bool TRozIRILimits::CheckFilterImobUAT(const TFilterImobTarla& criteria, TImobile& found) {
  if (!W.BeginSectorCommand()) return false;
  if (criteria.CountFilter() == 0) return false;
  TFilterImob filter;
  criteria.CopyToFilterImob(filter);
  if (filter.IsEmpty()) return false;
  W.OpenCheckWindow();
  if (!W.FormCheck()) return false;
  TUATReportView view(W.FormCheck(), GenValueOptVUD.OptUAT.ExtAllNodeFind);
  TCriteriaRunUAT opt;
  // A file a sector editor holds is named, not read behind the editor's back.
  opt.IsHeld = [](const QString& file) { return IsFileHeld(file); };
  opt.ReadHeld = [](int, const QString&, TFileDocCad&, QString& why) {
    why = QString::fromUtf8("fişierul este deschis într-un editor de sector; salvaţi-l şi închideţi-l");
    return false;
  };
  opt.ExpandAll = GenValueOptVUD.OptUAT.ExtAllNodeFind;
  opt.ImobileSel = &found;
  const TCriteriaResultUAT res = W.Status().TimedReportRun([&](sc::TUATReportRun& run) {
    return RunCriteriaSearchUAT(run, W.Editor().FileUAT(), filter, opt, W.Check().ProcessButtonUAT());
  });
  if (!res.Summary.isEmpty())
    ui::ShowColorHint(&W.Table(), QStringLiteral("\n    ") + res.Summary + QStringLiteral("    \n"), 0, false,
                      false, 0);
  // A stopped search found only part of the tarla: no limit is made of it.
  return res.End == TCriteriaEndUAT::Done || res.End == TCriteriaEndUAT::NoProperty;
}

void TRozIRILimits::OpenFormLimUAT(bool docked) {
  if (!W.FormLimUAT() || W.IsBusy()) return;
  const bool dock = docked && W.FormLimUAT()->Dockable();
  QWidget* panel = W.Dock().LimPanelToOpen();
  if (dock && (!W.FormLimUAT()->IsDocked() || panel->isHidden())) W.Dock().ShowDockPanel(panel, true);
  const bool wasDocked = W.FormLimUAT()->IsDocked();
  TFormLimUAT* lim = W.FormLimUAT();
  ShowFormLimUAT(lim, &W.HostWindow(), LimUATShowArgs(true, dock ? panel : nullptr));
  // A drag takes the window out of its panel and back; the panel follows.
  W.FormLimUAT()->FOwnerPanel = panel;
  W.FormLimUAT()->SetAccGridTab();
  if (W.FormLimUAT()->IsDocked()) W.Dock().KeepDockingPanelLim(W.FormLimUAT()->DockPanel());
  if (wasDocked && !W.FormLimUAT()->IsDocked()) W.Dock().ShowDockPanel(panel, false);
}

void TRozIRILimits::LimDockStateChanged(bool docked) {
  QWidget* in = docked && W.FormLimUAT() ? W.FormLimUAT()->DockPanel() : nullptr;
  if (in) W.FormLimUAT()->FOwnerPanel = in;
  W.Dock().LimDockedInto(in);
}

void TRozIRILimits::RunLimitJobUAT(const TLimJobUAT& job) {
  if (!W.BeginSectorCommand()) return;
  if (!LimJobUsableUAT(job)) return;
  W.OpenCheckWindow();
  if (!W.FormCheck()) return;
  TUATReportView view(W.FormCheck(), GenValueOptVUD.OptUAT.ExtAllNodeFind);
  const std::vector<WindowHandle> wins = W.Sync().SectorWindows();
  TLimRunHooksUAT h;
  h.IsHeld = [](const QString& f) { return IsFileHeld(f); };
  h.Backup = GenValueOptVUD.OptSectCad.SaveFileBak;
  h.ExpandAll = GenValueOptVUD.OptUAT.ExtAllNodeFind;
  h.ConfirmRewrite = [this] {
    if (!ShowMsgAtentLimRewrite) return true;
    bool silence = false;
    const int a = MsgSink().ShowMsgCont(
        true, false,
        UATText(9480, "Fişierele sectoarelor cadastrale modificate de această operaţie nu pot fi refăcute prin "
                      "anularea modificărilor (Undo)!\r\nContinuăm?"),
        true, silence);
    if (silence && a == mrYes) {
      ShowMsgAtentLimRewrite = false;
      if (!W.EditorFiles().optFile.isEmpty()) {
        TIniFis opt(W.EditorFiles().optFile, true);
        opt.WriteBool(QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgAtentLimRewriteUAT"), false);
        SaveIniWithRetries(opt, 5);
      }
    }
    return a == mrYes;
  };
  W.WorkRows().BeginUndoStep();
  h.Written = [&](int row, const QString& f) {
    if (!wins.empty()) W.Sync().NotifySectWinReload(f, wins);
    SetRowFileStampUAT(W.WorkRows(), row, f);
  };
  const TLimRunResultUAT res = W.Status().TimedReportRun([&](sc::TUATReportRun& run) {
    return RunLimitMarkingUAT(run, W.Editor().FileUAT(), job, h, W.Check().ProcessButtonUAT());
  });
  W.WorkRows().EndUndoStep();
  if (!res.Held.isEmpty())
    std::fprintf(stderr, "Sector files held by a sector editor were left as they were: %s\n",
                 qPrintable(res.Held.join(", ")));
  if (res.End == TLimRunEndUAT::Done && !res.Summary.isEmpty())
    ui::ShowColorHint(&W.Table(), QStringLiteral("\n    ") + res.Summary + QStringLiteral("    \n"), 0, false,
                      false, 0);
}

}  // namespace plovit::cadastre::gui
