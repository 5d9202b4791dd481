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
#include "GenCMRows.h"
#include "GenCMSync.h"
#include "GenValueOptVUD.h"
#include "HintWindows.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "OptVUDWork.h"
#include "Parcela.h"
#include "PlovCfgFile.h"
#include "ProgramPaths.h"
#include "TextNormVUD.h"
#include "WinFctSys.h"
#include "WorkFileFormat.h"
#include "WorkRowStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

constexpr QChar kCsvOpts = u',';

// The authorised person of the work changed from the options: undo and redo
// put either person back into the work and its panel.
class TCMPersAutCommand : public TWorkCommand {
 public:
  TCMPersAutCommand(TPersAut oldPers, TPersAut newPers, std::function<void(const TPersAut&)> apply)
      : FOld(std::move(oldPers)), FNew(std::move(newPers)), FApply(std::move(apply)) {}
  void Redo() override { FApply(FNew); }
  void Undo() override { FApply(FOld); }

 private:
  TPersAut FOld, FNew;
  std::function<void(const TPersAut&)> FApply;
};

// A double click on one of the person's read-only edits.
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

void TCMOptionsCmds::BuildOptVUDControlsCM() {
  // The options button after the configuration's.
  if (auto* bar = H.PanelToolbar ? dynamic_cast<ui::TFlowLayout*>(H.PanelToolbar->layout()) : nullptr) {
    ToolButtonOptVUD = new QToolButton(H.PanelToolbar);
    ToolButtonOptVUD->setObjectName(QStringLiteral("ToolButtonOptVUD"));
    ToolButtonOptVUD->setText(QString::fromUtf8("Opţiuni documente"));
    ToolButtonOptVUD->setToolTip(QString::fromUtf8("Alegeţi opţiuni generare documente cadastrale"));
    ToolButtonOptVUD->setToolButtonStyle(Qt::ToolButtonTextOnly);
    W.connect(ToolButtonOptVUD, &QToolButton::clicked, &W, [this] { ToolButtonOptVUDClick(); });
    bar->InsertWidget(bar->indexOf(ToolButtonCfgOpt) + 1, ToolButtonOptVUD);
  }
  // The person's button beside the person's name in the work panel.
  if (W.OptPanel->EditNumePrenumeAut && W.OptPanel->EditNumePrenumeAut->parentWidget()) {
    QWidget* host = W.OptPanel->EditNumePrenumeAut->parentWidget();
    if (auto* form = qobject_cast<QFormLayout*>(host->layout())) {
      int row = -1;
      QFormLayout::ItemRole role;
      form->getWidgetPosition(W.OptPanel->EditNumePrenumeAut, &row, &role);
      if (row >= 0) {
        auto* line = new QWidget(host);
        line->setObjectName(QStringLiteral("PanelNumeAut"));
        auto* lay = new QHBoxLayout(line);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(2);
        form->removeWidget(W.OptPanel->EditNumePrenumeAut);
        W.OptPanel->EditNumePrenumeAut->setParent(line);
        lay->addWidget(W.OptPanel->EditNumePrenumeAut, 1);
        ButtonEditNumeAut = new QToolButton(line);
        ButtonEditNumeAut->setObjectName(QStringLiteral("ButtonEditNumeAut"));
        ButtonEditNumeAut->setText(QStringLiteral("..."));
        ButtonEditNumeAut->setToolTip(QString::fromUtf8("Editaţi persoana autorizată"));
        lay->addWidget(ButtonEditNumeAut);
        form->setWidget(row, QFormLayout::FieldRole, line);
        W.connect(ButtonEditNumeAut, &QToolButton::clicked, &W, [this] { ButtonEditNumeAutClick(); });
      }
    }
    auto* dbl = new TDblClickFilter(&W, [this] { ButtonEditNumeAutClick(); });
    W.OptPanel->EditNumePrenumeAut->installEventFilter(dbl);
    if (W.OptPanel->EditSerNrAut) W.OptPanel->EditSerNrAut->installEventFilter(dbl);
  }
  // The two description updates after the fill button, and in the table's menu.
  if (auto* rows = dynamic_cast<TCMButtonRow*>(W.findChild<QWidget*>(QStringLiteral("ToolBarBtnGrid1")))) {
    QString after = QStringLiteral("ToolButtonCompletSelRub");
    const auto add = [&](const char* name, const QString& face, const QString& hint, int (TCMOptionsCmds::*fn)()) {
      return rows->AddTextButtonAfter(after, name, face, hint, &W, [this, fn] { (this->*fn)(); });
    };
    ToolButtonUpdateDescImob =
        add("ToolButtonUpdateDescImob", QString::fromUtf8("Actualizare descriere"),
            QString::fromUtf8("Actualizaţi descrierea imobilului folosind proprietăţile generale şi datele din "
                              "căsuţele selectate din tabel"),
            &TCMOptionsCmds::ToolButtonUpdateDescImobClick);
    ToolButtonUpdateFromDescImob =
        add("ToolButtonUpdateFromDescImob", QString::fromUtf8("Actualizare căsuţe"),
            QString::fromUtf8("Actualizaţi căsuţele despre imobil folosind datele din căsuţele selectate din "
                              "coloana „DESCRIEREA IMOBILULUI”"),
            &TCMOptionsCmds::ToolButtonUpdateFromDescImobClick);
  }
  if (W.GridCmds->FGridMenu) {
    // After the fill of the selected cells, else before the fit to the window.
    QAction* after = W.findChild<QAction*>(QStringLiteral("AddAdrPers"));
    QAction* at = after ? after : W.findChild<QAction*>(QStringLiteral("AutoFitToWindow1"));
    const auto item = [&](const char* name, const QString& caption, int (TCMOptionsCmds::*fn)()) {
      auto* a = new QAction(caption, W.GridCmds->FGridMenu);
      a->setObjectName(QLatin1String(name));
      W.connect(a, &QAction::triggered, &W, [this, fn] { (this->*fn)(); });
      if (at) W.GridCmds->FGridMenu->insertAction(at, a);
      else W.GridCmds->FGridMenu->addAction(a);
      return a;
    };
    FActionUpdateDescImob =
        item("UpdateDescImob", QString::fromUtf8("Actualizaţi descrierea imobilului"), &TCMOptionsCmds::ToolButtonUpdateDescImobClick);
    FActionUpdateFromDescImob = item("UpdateFromDescImob", QString::fromUtf8("Actualizaţi căsuţele despre imobil"),
                                     &TCMOptionsCmds::ToolButtonUpdateFromDescImobClick);
    if (at && !after) W.GridCmds->FGridMenu->insertSeparator(at);
  }
  UpdateDescButtonsCM();
}

void TCMOptionsCmds::UpdateDescButtonsCM() {
  // Only while the description columns are not locked.
  const bool on = !W.LockColDescButton() || !W.LockColDescButton()->isChecked();
  for (QToolButton* b : {ToolButtonUpdateDescImob, ToolButtonUpdateFromDescImob})
    if (b) b->setEnabled(on);
  for (QAction* a : {FActionUpdateDescImob, FActionUpdateFromDescImob})
    if (a) a->setEnabled(on);
}

void TCMOptionsCmds::FollowFaultCM(const TCMFault& fault) {
  QWidget* target = nullptr;
  switch (fault.Control) {
    case ccJud: target = W.OptPanel->ComboBoxJud; break;
    case ccTeritAdm: target = W.OptPanel->ComboBoxTeritAdm; break;
    case ccDestTeren: target = W.OptPanel->ComboBoxDestTeren; break;
    case ccLoc: target = W.OptPanel->ComboBoxLoc; break;
    case ccOptVUD:
      if (GenValueOptVUD.MutaMouse && ToolButtonOptVUD)
        QCursor::setPos(ToolButtonOptVUD->mapToGlobal(ToolButtonOptVUD->rect().center()));
      return;
    default: break;
  }
  if (fault.OpenPanel) W.SetOptPanelOpen(true, false);
  if (target && target->isEnabled()) target->setFocus();
}

// ---- the documentation options ------------------------------------------------

bool TCMOptionsCmds::ToolButtonOptVUDClick() {
  if (H.IsBusy() || cadastre::OptVUDModal) return false;
  ui::HideColorHint();
  if (H.Grid->EditorMode()) H.Grid->SetEditorMode(false);
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  const QString cfgFile = W.CfgFileCM.isEmpty() ? paths.cfgFileName : W.CfgFileCM;
  const QString progDir = W.CfgFileCM.isEmpty() ? paths.caleProg : DirWithSlash(QFileInfo(W.CfgFileCM).absolutePath());
  frame::TPlovCfgFile cfg(progDir);
  if (QFileInfo::exists(cfgFile)) cfg.ReadCfgFromFile(cfgFile);
  const QString blk = QDir::isAbsolutePath(cfg.caleBlk) ? cfg.caleBlk : QDir(progDir).filePath(cfg.caleBlk);
  TGenValueOptVUD options = GenValueOptVUD;
  const QString optFile =
      W.Editor().Files().optFile.isEmpty() ? paths.caleProg + QLatin1String(kFileOptVUD) : W.Editor().Files().optFile;
  const bool ok = ShowOptVUD(&W, 6, blk, cfg.Paper("PrnPaperPlan").HchenUM(), options, optFile, GetAppVersionNum());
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
  if (!options.PersAut.IsEqualWith(now, true)) W.Editor().SetModified(true);
  const TPersAut former = GenValueOptVUD.PersAut;
  const bool reformat = options.ChPrenume != GenValueOptVUD.ChPrenume ||
                        options.NumePersTFT != GenValueOptVUD.NumePersTFT ||
                        options.NumeStrTFT != GenValueOptVUD.NumeStrTFT;
  const bool streets = options.NumeStrTFT != GenValueOptVUD.NumeStrTFT;
  if (take && !options.PersAut.IsEqualWith(now, true)) {
    const auto apply = [this](const TPersAut& p) {
      W.Editor().Document().WorkFile().SetPersAut(p);
      H.Filling = true;
      W.OptPanel->EditNumePrenumeAut->setText(p.GetNumePrenume(false));
      W.OptPanel->EditNumePrenumeAut->setToolTip(p.GetTextHint());
      W.OptPanel->EditSerNrAut->setText(p.GetSerNr());
      H.Filling = false;
      W.Editor().SetCaptionFile(W.Editor().CurFileCM(), p.GetNumePrenume(false), p.GetSerNr());
      H.UpdateTitle();
      W.Editor().SetModified(true);
    };
    apply(options.PersAut);
    if (TWorkUndoStack* u = H.Store->UndoStack())
      u->Push(std::make_unique<TCMPersAutCommand>(now, options.PersAut, apply));
  }
  GenValueOptVUD = options;
  if (!take) GenValueOptVUD.PersAut = former;
  GenValueOptVUD.SetToGeneralUse(tmCM);
  if (TWorkUndoStack* u = H.Store->UndoStack()) u->SetMaxMemSizeInMB(uint64_t(std::max(GenValueOptVUD.SpMemHist, 0)));
  SetLstOmitErrCM(GenValueOptVUD.OptCadMulti.LstOmitErr);
  W.Editor().Document().WorkFile().OptCadMulti() = GenValueOptVUD.OptCadMulti;
  // The title viewer is not used any more.
  if (!GenValueOptVUD.OptCadMulti.UseAcroPdf && H.TitleViewer && H.TitleViewer->isVisible()) H.TitleViewer->close();
  if (reformat && W.Editor().CountWorks() > 0) {
    // The street cells, the descriptions and the persons in one undo step.
    int changed = 0;
    {
      TCMUndoStep step(*H.Store);
      if (streets)
        for (int r = H.Store->FixedRows(); r < H.Store->RowCount(); ++r) {
          const QString s = H.Store->Cell(wcStrada, r);
          if (!s.isEmpty() && FormatStreetName(s) != s) H.Store->SetCellRecorded(wcStrada, r, FormatStreetName(s)), ++changed;
        }
      changed += UpdateDescAllRowsCM(*H.Store);
      changed += NormalizePersColCM(*H.Store);
    }
    if (changed > 0) {
      W.Editor().SetModified(true);
      ClearAllMsgCM();
    }
  }
  if (GenValueOptVUD.AccGridTab)
    H.Grid->Options |= goTabs;
  else
    H.Grid->Options &= ~unsigned(goTabs);
  if (TFormCheckTabCM* chk = W.CheckWindow()) {
    // The window made before takes the options now in use.
    chk->EvitSelImobErr = GenValueOptVUD.OptCadMulti.EvitSelImobErr;
    chk->ExtAllNode = GenValueOptVUD.OptCadMulti.ExtAllNode;
    chk->SelFirstErr = GenValueOptVUD.OptCadMulti.SelFirstErr;
  }
  H.Grid->viewport()->update();
  return take;
}

void TCMOptionsCmds::ButtonEditNumeAutClick() {
  if (H.IsBusy()) return;
  // The options dialog on its authorised person.
  OptVUDStartPage = 1;
  OptVUDStartItem = -1;
  if (ToolButtonOptVUD) ToolButtonOptVUD->click();
}

// ---- the description and the cells ---------------------------------------------

int TCMOptionsCmds::ToolButtonUpdateDescImobClick() {
  if (!H.CommandFrame()) return 0;
  TCMFault fault;
  if (!CheckAdrCompleteCM(W.OptPanel->PanelStateCM(), &fault)) {
    FollowFaultCM(fault);
    return 0;
  }
  const TGridRect sel = H.Grid->SelRect();
  const bool wholeRows = sel.Left <= H.Grid->FixedCols() && sel.Right >= H.Grid->ColCount() - 1;
  if (!wholeRows || sel.Top < H.Grid->FixedRows()) {
    ShowMsgVUD(154);
    return 0;
  }
  TRowSCInput base;
  base.DefCategFol = CMCategFolCode(W.OptPanel->ComboBoxCategFolImpl->currentIndex());
  base.DefMentiuni = W.OptPanel->EditMentTerenImpl->text();
  base.Siruta = H.Address->SelSiruta();
  base.DestSector = H.Address->SelDestTeren() <= 2 ? uint8_t(H.Address->SelDestTeren()) : 0;
  base.Sep = kCsvOpts;
  const uint8_t operType = GetTipOperCadFromCombo(*W.OptPanel->ComboBoxTipOperCad);
  const uint8_t imobType = W.OptPanel->ComboBoxTipPrimImob->currentIndex() >= 0 ? uint8_t(W.OptPanel->ComboBoxTipPrimImob->currentIndex()) : 0;
  const QString caption = GetColCaptionLine(CMColCaption(wcImobil));
  const TCMDescsRebuilt done = RebuildDescsFromCellsCM(
      *H.Store, sel.Top, sel.Bottom, base, operType, imobType,
      [&](int r, bool first, bool& all) {
        const QString text = GetAttentionVUD(908, caption);
        return W.OverwriteQuestionDialog ? W.OverwriteQuestionDialog(text, wcImobil, r, all)
                                       : MsgSink().ShowMsgCont(!first, true, text, true, all);
      },
      [this](int r) {
        H.Grid->SetCol(wcImobil);
        H.Grid->SetRow(r);
        QApplication::processEvents();
      });
  const int count = done.Count;
  const bool changed = done.Changed, cancelled = done.Cancelled;
  H.Grid->SetSelection(sel);
  if (changed) {
    W.Editor().SetModified(true);
    ClearAllMsgCM();
  }
  if (!cancelled)
    ui::ShowColorHint(H.Grid, QString::fromUtf8("Număr imobile actualizate: ") + QString::number(count), 1500,
                      true, true, 0);
  return count;
}

int TCMOptionsCmds::ToolButtonUpdateFromDescImobClick() {
  if (!H.CommandFrame()) return 0;
  TCMFault fault;
  if (!CheckAdrCompleteCM(W.OptPanel->PanelStateCM(), &fault)) {
    FollowFaultCM(fault);
    return 0;
  }
  bool any = false;
  for (int r = H.Store->FixedRows(); r < H.Store->RowCount() && !any; ++r) any = !H.Store->Cell(wcImobil, r).isEmpty();
  const QString caption = GetColCaptionLine(CMColCaption(wcImobil));
  if (!any) {
    ShowMsgVUD(155, caption);
    return 0;
  }
  const TGridRect sel = H.Grid->SelRect();
  if (sel.Left != wcImobil || sel.Right != wcImobil || sel.Top < H.Grid->FixedRows()) {
    ShowMsgVUD(156);
    return 0;
  }
  int count = 0;
  bool ask = true, stopped = false, first = true;
  {
    TCMUndoStep step(*H.Store);
    for (int r = sel.Top; r <= sel.Bottom && r < H.Store->RowCount(); ++r) {
      if (H.Store->Cell(wcImobil, r).isEmpty()) continue;
      TImobile work;
      if (!H.Store->ReadPropertyList(r, work) || work.Count() == 0 || !work.GetImobil(0)) continue;
      const bool outline = H.Store->Outline(r) != nullptr;
      const int from = outline ? wcSupActe : wcSupMas;
      H.Grid->SetSelection(TGridRect{from, r, wcNrTitlu, r});
      QApplication::processEvents();
      bool filled = false;
      for (int c = from; c <= wcNrTitlu && !filled; ++c) filled = !H.Store->Cell(c, r).isEmpty();
      if (ask && filled) {
        bool all = false;
        const QString text = GetAttentionVUD(909);
        const int a = W.OverwriteQuestionDialog ? W.OverwriteQuestionDialog(text, from, r, all)
                                              : MsgSink().ShowMsgCont(!first, true, text, true, all);
        first = false;
        if (a == mrCancel || (a != mrYes && all)) {
          stopped = true;
          break;
        }
        if (a != mrYes) continue;
        if (all) ask = false;
      }
      const TImobil& im = *work.GetImobil(0);
      TRowSCTexts t = RowTextsFromImobSC(im);
      // The street and the postal number belong to a built-up address only.
      if (im.FAddress.DestTerenType() != 1) t.Strada.clear(), t.NrPost.clear();
      const auto put = [&](int c, const QString& v) {
        if (H.Store->Cell(c, r) != v) H.Store->SetCellRecorded(c, r, v);
      };
      if (!outline) put(wcSupMas, t.Smas);
      put(wcSupActe, t.Sleg);
      put(wcStrada, t.Strada);
      put(wcNrPostal, t.NrPost);
      put(wcTarla, t.Tarla);
      put(wcParcela, t.Parcela);
      put(wcNrTitlu, t.Titlu);
      W.Editor().SetModified(true);
      ++count;
    }
  }
  // The run marked each row's cells; the selection is the user's again.
  H.Grid->SetSelection(sel);
  if (stopped) return count;
  if (count > 0) ClearAllMsgCM();
  ui::ShowColorHint(H.Grid, QString::fromUtf8("Număr rânduri actualizate: ") + QString::number(count), 1500,
                    true, true, 0);
  return count;
}

}  // namespace plovit::cadastre::gui
