// The documentation options of TFormGenCM (the tool bar's options button and
// the authorised person's button of the work panel) and the two commands that
// carry a work's description to and from its row's cells.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QEvent>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>
#include <functional>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CMButtonRow.h"
#include "DescImobRows.h"
#include "FctStr.h"
#include "FlowLayout.h"
#include "FisUtil.h"
#include "FormCheckTabCM.h"
#include "FormDescImob.h"
#include "FormOptVUD.h"
#include "FrmGenCMParts.h"
#include "GenCMDescRebuild.h"
#include "GenCMEditorSteps.h"
#include "GenCMRows.h"
#include "GenCMSync.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OptVUDWork.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "WinFctSys.h"
#include "WorkFileFormat.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

constexpr QChar kCsvOpts = u',';

// The filter of DblClickFilterCM.
class TDblClickFilter : public QObject {
 public:
  TDblClickFilter(QObject* parent, std::function<void()> fn) : QObject(parent), FFn(std::move(fn)) {}
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::MouseButtonDblClick) return QObject::eventFilter(o, e);
    // Once the click is over: the dialog does not take the release.
    QMetaObject::invokeMethod(parent(), FFn, Qt::QueuedConnection);
    return true;
  }

 private:
  std::function<void()> FFn;
};

}  // namespace

QObject* DblClickFilterCM(QObject* parent, std::function<void()> fn) { return new TDblClickFilter(parent, std::move(fn)); }

void TCMOptionsCmds::BuildOptVUDControlsCM() {
  // The options button after the configuration's.
  if (auto* bar = W.OptionsToolbarCM() ? dynamic_cast<ui::TFlowLayout*>(W.OptionsToolbarCM()->layout()) : nullptr) {
    ToolButtonOptVUD = MakeTextToolButton(W.OptionsToolbarCM(), "ToolButtonOptVUD", CMText(6937, "Opţiuni documente"),
                                          CMText(6938, "Alegeţi opţiuni generare documente cadastrale"));
    QObject::connect(ToolButtonOptVUD, &QToolButton::clicked, &W.Owner(), [this] { ToolButtonOptVUDClick(); });
    bar->InsertWidget(bar->indexOf(ToolButtonCfgOpt) + 1, ToolButtonOptVUD);
  }
  // The person's button beside the person's name in the work panel.
  if (W.Panel().PersAutNameEdit() && W.Panel().PersAutNameEdit()->parentWidget()) {
    QWidget* host = W.Panel().PersAutNameEdit()->parentWidget();
    if (auto* form = qobject_cast<QFormLayout*>(host->layout())) {
      int row = -1;
      QFormLayout::ItemRole role;
      form->getWidgetPosition(W.Panel().PersAutNameEdit(), &row, &role);
      if (row >= 0) {
        auto* line = new QWidget(host);
        line->setObjectName(QStringLiteral("PanelNumeAut"));
        auto* lay = new QHBoxLayout(line);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(2);
        form->removeWidget(W.Panel().PersAutNameEdit());
        W.Panel().PersAutNameEdit()->setParent(line);
        lay->addWidget(W.Panel().PersAutNameEdit(), 1);
        ButtonEditNumeAut = new QToolButton(line);
        ButtonEditNumeAut->setObjectName(QStringLiteral("ButtonEditNumeAut"));
        ButtonEditNumeAut->setText(QStringLiteral("..."));
        ButtonEditNumeAut->setToolTip(CMText(6943, "Editaţi persoana autorizată"));
        lay->addWidget(ButtonEditNumeAut);
        form->setWidget(row, QFormLayout::FieldRole, line);
        QObject::connect(ButtonEditNumeAut, &QToolButton::clicked, &W.Owner(), [this] { ButtonEditNumeAutClick(); });
      }
    }
    // A double click on one of the person's read-only edits.
    QObject* dbl = DblClickFilterCM(&W.Owner(), [this] { ButtonEditNumeAutClick(); });
    W.Panel().PersAutNameEdit()->installEventFilter(dbl);
    if (W.Panel().PersAutSerNrEdit()) W.Panel().PersAutSerNrEdit()->installEventFilter(dbl);
  }
  // The two description updates after the fill button, and in the table's menu.
  if (auto* rows = W.TableButtonRowCM()) {
    QString after = QStringLiteral("ToolButtonCompletSelRub");
    const auto add = [&](const char* name, const QString& face, const QString& hint, int (TCMOptionsCmds::*fn)()) {
      return rows->AddTextButtonAfter(after, name, face, hint, &W.Owner(), [this, fn] { (this->*fn)(); });
    };
    ToolButtonUpdateDescImob =
        add("ToolButtonUpdateDescImob", CMText(6939, "Actualizare descriere"),
            CMText(6940, "Actualizaţi descrierea imobilului folosind proprietăţile generale şi datele din "
                   "căsuţele selectate din tabel"),
            &TCMOptionsCmds::ToolButtonUpdateDescImobClick);
    ToolButtonUpdateFromDescImob =
        add("ToolButtonUpdateFromDescImob", CMText(6941, "Actualizare căsuţe"),
            CMText(6942, "Actualizaţi căsuţele despre imobil folosind datele din căsuţele selectate din "
                   "coloana „DESCRIEREA IMOBILULUI”"),
            &TCMOptionsCmds::ToolButtonUpdateFromDescImobClick);
  }
  if (W.TableMenuCM()) {
    // After the fill of the selected cells, else before the fit to the window.
    QAction* after = W.TableMenuCM()->findChild<QAction*>(QStringLiteral("AddAdrPers"));
    QAction* at = after ? after : W.TableMenuCM()->findChild<QAction*>(QStringLiteral("AutoFitToWindow1"));
    const auto item = [&](const char* name, const QString& caption, int (TCMOptionsCmds::*fn)()) {
      auto* a = new QAction(caption, W.TableMenuCM());
      a->setObjectName(QLatin1String(name));
      QObject::connect(a, &QAction::triggered, &W.Owner(), [this, fn] { (this->*fn)(); });
      if (at) W.TableMenuCM()->insertAction(at, a);
      else W.TableMenuCM()->addAction(a);
      return a;
    };
    FActionUpdateDescImob =
        item("UpdateDescImob", CMText(6944, "Actualizaţi descrierea imobilului"), &TCMOptionsCmds::ToolButtonUpdateDescImobClick);
    FActionUpdateFromDescImob = item("UpdateFromDescImob", CMText(6945, "Actualizaţi căsuţele despre imobil"),
                                     &TCMOptionsCmds::ToolButtonUpdateFromDescImobClick);
    if (at && !after) W.TableMenuCM()->insertSeparator(at);
  }
  UpdateDescButtonsCM();
}

void TCMOptionsCmds::UpdateDescButtonsCM() {
  // Only while the description columns are not locked.
  const bool on = !W.ColDescLocked();
  for (QToolButton* b : {ToolButtonUpdateDescImob, ToolButtonUpdateFromDescImob})
    if (b) b->setEnabled(on);
  for (QAction* a : {FActionUpdateDescImob, FActionUpdateFromDescImob})
    if (a) a->setEnabled(on);
}

void TCMOptionsCmds::FollowFaultCM(const TCMFault& fault) {
  if (fault.Control == ccOptVUD) {
    if (GenValueOptVUD.MutaMouse && ToolButtonOptVUD)
      QCursor::setPos(ToolButtonOptVUD->mapToGlobal(ToolButtonOptVUD->rect().center()));
    return;
  }
  QWidget* target = W.Panel().FaultControl(fault.Control);
  if (fault.OpenPanel) W.SetOptPanelOpen(true, false);
  if (target && target->isEnabled()) target->setFocus();
}

// ---- the documentation options ------------------------------------------------

bool TCMOptionsCmds::ToolButtonOptVUDClick() {
  if (W.IsBusyCM() || cadastre::OptVUDModal) return false;
  ui::HideColorHint();
  W.Grid().ForceToStopCellEditing();
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  const QString cfgFile = W.BatchCfgFile().isEmpty() ? paths.cfgFileName : W.BatchCfgFile();
  const QString progDir = W.BatchCfgFile().isEmpty() ? paths.caleProg : DirWithSlash(QFileInfo(W.BatchCfgFile()).absolutePath());
  frame::TPlovCfgFile cfg(progDir);
  if (QFileInfo::exists(cfgFile)) cfg.ReadCfgFromFile(cfgFile);
  const QString blk = QDir::isAbsolutePath(cfg.caleBlk) ? cfg.caleBlk : QDir(progDir).filePath(cfg.caleBlk);
  TGenValueOptVUD options = GenValueOptVUD;
  const QString optFile =
      W.Editor().Files().optFile.isEmpty() ? paths.caleProg + QLatin1String(kFileOptVUD) : W.Editor().Files().optFile;
  const bool ok = ShowOptVUD(&W.Owner(), 6, blk, cfg.Paper("PrnPaperPlan").HchenUM(), options, optFile, GetAppVersionNum());
  OptVUDStartPage = -1;
  if (!ok) return false;
  ApplyOptVUDCM(options);
  // The points option is the configuration's too; a linked CAD reloads it.
  if (cfg.Bool("CfgFile", "WorkWithPtsCM") != options.OptCadMulti.WorkWithPts ||
      cfg.Bool("CfgFile", "WorkWithPtsSC") != options.OptSectCad.WorkWithPts ||
      cfg.Bool("CfgFile", "WorkWithPtsUAT") != options.OptUAT.WorkWithPts) {
    cfg.SetBool("CfgFile", "WorkWithPtsCM", options.OptCadMulti.WorkWithPts);
    cfg.SetBool("CfgFile", "WorkWithPtsSC", options.OptSectCad.WorkWithPts);
    cfg.SetBool("CfgFile", "WorkWithPtsUAT", options.OptUAT.WorkWithPts);
    TSaveResult saved;
    if (!cfg.WriteCfgToFile(cfgFile, &saved)) ShowErrSaveResult(cfgFile, saved);
    if (CadWindowIsAvailable(W.BusHandle())) {
      TSendCadCmd cmd(W.BusHandle());
      cmd.AddCmd(QStringLiteral("+SetNewCfg "));
      cmd.Execute();
    }
  }
  return true;
}

bool TCMOptionsCmds::ApplyOptVUDCM(const TGenValueOptVUD& options) {
  const TPersAut now = W.Editor().Document().WorkFile().Info().PersAut;
  bool take = true;
  const QString file = W.Editor().CurFileCM();
  if (!file.isEmpty() && now.GetNumePrenume(false).toUpper() != options.PersAut.GetNumePrenume(false).toUpper() &&
      now.GetSerNr() != options.PersAut.GetSerNr()) {
    const QString kind = GetWorkFileKindName(file);
    take = MsgSink().ShowConfirmMsg(GetQuestionVUD(311, kind, kind), true, false, false, false) == mrYes;
  }
  const TPersAut former = GenValueOptVUD.PersAut;
  const bool reformat = options.ChPrenume != GenValueOptVUD.ChPrenume ||
                        options.NumePersTFT != GenValueOptVUD.NumePersTFT ||
                        options.NumeStrTFT != GenValueOptVUD.NumeStrTFT;
  const bool streets = options.NumeStrTFT != GenValueOptVUD.NumeStrTFT;
  if (take && !options.PersAut.IsEqualWith(now, true)) {
    const auto apply = [this](const TPersAut& p) {
      W.Editor().Document().WorkFile().SetPersAut(p);
      W.Panel().ShowPersAut(p);
      W.Editor().SetCaptionFile(W.Editor().CurFileCM(), p.GetNumePrenume(false), p.GetSerNr());
      W.UpdateTitle();
    };
    apply(options.PersAut);
    if (TWorkUndoStack* u = W.Rows().UndoStack())
      u->Push(std::make_unique<TCMPersAutStep>(now, options.PersAut, apply));
  }
  GenValueOptVUD = options;
  if (!take) GenValueOptVUD.PersAut = former;
  GenValueOptVUD.SetToGeneralUse(tmCM);
  if (TWorkUndoStack* u = W.Rows().UndoStack()) u->SetMaxMemSizeInMB(uint64_t(std::max(GenValueOptVUD.SpMemHist, 0)));
  SetLstOmitErrCM(GenValueOptVUD.OptCadMulti.LstOmitErr);
  W.ApplyNrZecSupCM();
  W.Editor().Document().WorkFile().OptCadMulti() = GenValueOptVUD.OptCadMulti;
  // The title viewer is not used any more.
  if (!GenValueOptVUD.OptCadMulti.UseAcroPdf && W.TitleViewerCM() && W.TitleViewerCM()->isVisible()) W.TitleViewerCM()->close();
  if (reformat && W.Editor().CountWorks() > 0 && ReformatRowsForOptionsCM(W.Rows(), streets) > 0) {
    ClearAllMsgCM();
  }
  if (GenValueOptVUD.AccGridTab)
    W.Grid().Options |= goTabs;
  else
    W.Grid().Options &= ~unsigned(goTabs);
  if (TFormCheckTabCM* chk = W.CheckWindow()) {
    // The window made before takes the options now in use.
    chk->EvitSelImobErr = GenValueOptVUD.OptCadMulti.EvitSelImobErr;
    chk->ExtAllNode = GenValueOptVUD.OptCadMulti.ExtAllNode;
    chk->SelFirstErr = GenValueOptVUD.OptCadMulti.SelFirstErr;
  }
  W.Grid().viewport()->update();
  return take;
}

void TCMOptionsCmds::ButtonEditNumeAutClick() {
  if (W.IsBusyCM()) return;
  // The options dialog on its authorised person.
  OptVUDStartPage = 1;
  OptVUDStartItem = -1;
  if (ToolButtonOptVUD) ToolButtonOptVUD->click();
}

// ---- the description and the cells ---------------------------------------------

int TCMOptionsCmds::ToolButtonUpdateDescImobClick() {
  if (!W.CommandFrame()) return 0;
  TCMFault fault;
  if (!CheckAdrCompleteCM(W.Panel().PanelStateCM(), &fault)) {
    FollowFaultCM(fault);
    return 0;
  }
  const TGridRect sel = W.Grid().SelRect();
  const bool wholeRows = sel.Left <= W.Grid().FixedCols() && sel.Right >= W.Grid().ColCount() - 1;
  if (!wholeRows || sel.Top < W.Grid().FixedRows()) {
    ShowMsgVUD(154);
    return 0;
  }
  TRowSCInput base;
  base.DefCategFol = W.Panel().CategFolCode();
  base.DefMentiuni = W.Panel().MentTeren();
  base.Siruta = W.Address().SelSiruta();
  base.DestSector = W.Address().SelDestTeren() <= 2 ? uint8_t(W.Address().SelDestTeren()) : 0;
  base.Sep = kCsvOpts;
  const uint8_t operType = W.Panel().OperType();
  const uint8_t imobType = W.Panel().FirstPropType();
  const QString caption = GetColCaptionLine(CMHeaderText(wcImobil));
  const TCMDescsRebuilt done = RebuildDescsFromCellsCM(
      W.Rows(), sel.Top, sel.Bottom, base, operType, imobType,
      [&](int r, bool first, bool& all) {
        const QString text = GetAttentionVUD(908, caption);
        return W.OverwriteQuestionCM(text, wcImobil, r, first, all);
      },
      [this](int r) {
        W.Grid().SetCol(wcImobil);
        W.Grid().SetRow(r);
        QApplication::processEvents();
      });
  const int count = done.Count;
  const bool changed = done.Changed, cancelled = done.Cancelled;
  W.Grid().SetSelection(sel);
  if (changed) {
    ClearAllMsgCM();
  }
  if (!cancelled)
    ui::ShowColorHint(&W.Grid(), CMText(6946, "Număr imobile actualizate:") + QLatin1Char(' ') + QString::number(count), 1500,
                      true, true, 0);
  return count;
}

int TCMOptionsCmds::ToolButtonUpdateFromDescImobClick() {
  if (!W.CommandFrame()) return 0;
  TCMFault fault;
  if (!CheckAdrCompleteCM(W.Panel().PanelStateCM(), &fault)) {
    FollowFaultCM(fault);
    return 0;
  }
  bool any = false;
  for (int r = W.Rows().FixedRows(); r < W.Rows().RowCount() && !any; ++r) any = !W.Rows().Cell(wcImobil, r).isEmpty();
  const QString caption = GetColCaptionLine(CMHeaderText(wcImobil));
  if (!any) {
    ShowMsgVUD(155, caption);
    return 0;
  }
  const TGridRect sel = W.Grid().SelRect();
  if (sel.Left != wcImobil || sel.Right != wcImobil || sel.Top < W.Grid().FixedRows()) {
    ShowMsgVUD(156);
    return 0;
  }
  const TCMCellsFromDescs done = FillCellsFromDescsCM(
      W.Rows(), sel.Top, sel.Bottom,
      [this](int r, int from, bool first, bool& all) {
        return W.OverwriteQuestionCM(GetAttentionVUD(909), from, r, first, all);
      },
      [this](int r, int from) {
        W.Grid().SetSelection(TGridRect{from, r, wcNrTitlu, r});
        QApplication::processEvents();
      });
  const int count = done.Count;
  // The run marked each row's cells; the selection is the user's again.
  W.Grid().SetSelection(sel);
  if (done.Stopped) return count;
  if (count > 0) ClearAllMsgCM();
  ui::ShowColorHint(&W.Grid(), CMText(6947, "Număr rânduri actualizate:") + QLatin1Char(' ') + QString::number(count), 1500,
                    true, true, 0);
  return count;
}

}  // namespace plovit::cadastre::gui
