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
#include "FrmGenCM.h"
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

void TFormGenCM::BuildOptVUDControlsCM() {
  // The options button after the configuration's.
  if (auto* bar = PanelToolbar ? dynamic_cast<ui::TFlowLayout*>(PanelToolbar->layout()) : nullptr) {
    ToolButtonOptVUD = new QToolButton(PanelToolbar);
    ToolButtonOptVUD->setObjectName(QStringLiteral("ToolButtonOptVUD"));
    ToolButtonOptVUD->setText(QString::fromUtf8("Opţiuni documente"));
    ToolButtonOptVUD->setToolTip(QString::fromUtf8("Alegeţi opţiuni generare documente cadastrale"));
    ToolButtonOptVUD->setToolButtonStyle(Qt::ToolButtonTextOnly);
    connect(ToolButtonOptVUD, &QToolButton::clicked, this, [this] { ToolButtonOptVUDClick(); });
    bar->InsertWidget(bar->indexOf(ToolButtonCfgOpt) + 1, ToolButtonOptVUD);
  }
  // The person's button beside the person's name in the work panel.
  if (EditNumePrenumeAut && EditNumePrenumeAut->parentWidget()) {
    QWidget* host = EditNumePrenumeAut->parentWidget();
    if (auto* form = qobject_cast<QFormLayout*>(host->layout())) {
      int row = -1;
      QFormLayout::ItemRole role;
      form->getWidgetPosition(EditNumePrenumeAut, &row, &role);
      if (row >= 0) {
        auto* line = new QWidget(host);
        line->setObjectName(QStringLiteral("PanelNumeAut"));
        auto* lay = new QHBoxLayout(line);
        lay->setContentsMargins(0, 0, 0, 0);
        lay->setSpacing(2);
        form->removeWidget(EditNumePrenumeAut);
        EditNumePrenumeAut->setParent(line);
        lay->addWidget(EditNumePrenumeAut, 1);
        ButtonEditNumeAut = new QToolButton(line);
        ButtonEditNumeAut->setObjectName(QStringLiteral("ButtonEditNumeAut"));
        ButtonEditNumeAut->setText(QStringLiteral("..."));
        ButtonEditNumeAut->setToolTip(QString::fromUtf8("Editaţi persoana autorizată"));
        lay->addWidget(ButtonEditNumeAut);
        form->setWidget(row, QFormLayout::FieldRole, line);
        connect(ButtonEditNumeAut, &QToolButton::clicked, this, [this] { ButtonEditNumeAutClick(); });
      }
    }
    auto* dbl = new TDblClickFilter(this, [this] { ButtonEditNumeAutClick(); });
    EditNumePrenumeAut->installEventFilter(dbl);
    if (EditSerNrAut) EditSerNrAut->installEventFilter(dbl);
  }
  // The two description updates after the fill button, and in the table's menu.
  if (auto* rows = dynamic_cast<TCMButtonRow*>(findChild<QWidget*>(QStringLiteral("ToolBarBtnGrid1")))) {
    QString after = QStringLiteral("ToolButtonCompletSelRub");
    const auto add = [&](const char* name, const QString& face, const QString& hint, int (TFormGenCM::*fn)()) {
      return rows->AddTextButtonAfter(after, name, face, hint, this, [this, fn] { (this->*fn)(); });
    };
    ToolButtonUpdateDescImob =
        add("ToolButtonUpdateDescImob", QString::fromUtf8("Actualizare descriere"),
            QString::fromUtf8("Actualizaţi descrierea imobilului folosind proprietăţile generale şi datele din "
                              "căsuţele selectate din tabel"),
            &TFormGenCM::ToolButtonUpdateDescImobClick);
    ToolButtonUpdateFromDescImob =
        add("ToolButtonUpdateFromDescImob", QString::fromUtf8("Actualizare căsuţe"),
            QString::fromUtf8("Actualizaţi căsuţele despre imobil folosind datele din căsuţele selectate din "
                              "coloana „DESCRIEREA IMOBILULUI”"),
            &TFormGenCM::ToolButtonUpdateFromDescImobClick);
  }
  if (FGridMenu) {
    QAction* at = findChild<QAction*>(QStringLiteral("AutoFitToWindow1"));
    const auto item = [&](const char* name, const QString& caption, int (TFormGenCM::*fn)()) {
      auto* a = new QAction(caption, FGridMenu);
      a->setObjectName(QLatin1String(name));
      connect(a, &QAction::triggered, this, [this, fn] { (this->*fn)(); });
      if (at) FGridMenu->insertAction(at, a);
      else FGridMenu->addAction(a);
      return a;
    };
    FActionUpdateDescImob =
        item("UpdateDescImob", QString::fromUtf8("Actualizaţi descrierea imobilului"), &TFormGenCM::ToolButtonUpdateDescImobClick);
    FActionUpdateFromDescImob = item("UpdateFromDescImob", QString::fromUtf8("Actualizaţi căsuţele despre imobil"),
                                     &TFormGenCM::ToolButtonUpdateFromDescImobClick);
    if (at) FGridMenu->insertSeparator(at);
  }
  UpdateDescButtonsCM();
}

void TFormGenCM::UpdateDescButtonsCM() {
  // Only while the description columns are not locked.
  const bool on = !ToolButtonLockColDesc || !ToolButtonLockColDesc->isChecked();
  for (QToolButton* b : {ToolButtonUpdateDescImob, ToolButtonUpdateFromDescImob})
    if (b) b->setEnabled(on);
  for (QAction* a : {FActionUpdateDescImob, FActionUpdateFromDescImob})
    if (a) a->setEnabled(on);
}

void TFormGenCM::FollowFaultCM(const TCMFault& fault) {
  QWidget* target = nullptr;
  switch (fault.Control) {
    case ccJud: target = ComboBoxJud; break;
    case ccTeritAdm: target = ComboBoxTeritAdm; break;
    case ccDestTeren: target = ComboBoxDestTeren; break;
    case ccLoc: target = ComboBoxLoc; break;
    case ccOptVUD:
      if (GenValueOptVUD.MutaMouse && ToolButtonOptVUD)
        QCursor::setPos(ToolButtonOptVUD->mapToGlobal(ToolButtonOptVUD->rect().center()));
      return;
    default: break;
  }
  if (fault.OpenPanel) SetOptPanelOpen(true, false);
  if (target && target->isEnabled()) target->setFocus();
}

// ---- the documentation options ------------------------------------------------

bool TFormGenCM::ToolButtonOptVUDClick() {
  if (IsBusyCM() || cadastre::OptVUDModal) return false;
  ui::HideColorHint();
  if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
  const frame::ProgramPaths paths = frame::DerivePaths(QCoreApplication::applicationFilePath());
  const QString cfgFile = CfgFileCM.isEmpty() ? paths.cfgFileName : CfgFileCM;
  const QString progDir = CfgFileCM.isEmpty() ? paths.caleProg : DirWithSlash(QFileInfo(CfgFileCM).absolutePath());
  frame::TPlovCfgFile cfg(progDir);
  if (QFileInfo::exists(cfgFile)) cfg.ReadCfgFromFile(cfgFile);
  const QString blk = QDir::isAbsolutePath(cfg.caleBlk) ? cfg.caleBlk : QDir(progDir).filePath(cfg.caleBlk);
  TGenValueOptVUD options = GenValueOptVUD;
  const QString optFile =
      FEditor->Files().optFile.isEmpty() ? paths.caleProg + QLatin1String(kFileOptVUD) : FEditor->Files().optFile;
  const bool ok = ShowOptVUD(this, 6, blk, cfg.Paper("PrnPaperPlan").HchenUM(), options, optFile, GetAppVersionNum());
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
    if (CadWindowIsAvailable(BusHandle())) {
      TSendCadCmd cmd(BusHandle());
      cmd.AddCmd(QStringLiteral("+SetNewCfg "));
      cmd.Execute();
    }
  }
  return true;
}

bool TFormGenCM::ApplyOptVUDCM(const TGenValueOptVUD& options) {
  const TPersAut now = FEditor->FileCM().Info().PersAut;
  bool take = true;
  const QString file = FEditor->CurFileCM();
  if (!file.isEmpty() && now.GetNumePrenume(false).toUpper() != options.PersAut.GetNumePrenume(false).toUpper() &&
      now.GetSerNr() != options.PersAut.GetSerNr()) {
    const QString kind = GetWorkFileKindName(file);
    take = MsgSink().ShowConfirmMsg(GetQuestionVUD(311, kind, kind), true, false, false, false) == mrYes;
  }
  if (!options.PersAut.IsEqualWith(now, true)) FEditor->SetModified(true);
  const TPersAut former = GenValueOptVUD.PersAut;
  const bool reformat = options.ChPrenume != GenValueOptVUD.ChPrenume ||
                        options.NumePersTFT != GenValueOptVUD.NumePersTFT ||
                        options.NumeStrTFT != GenValueOptVUD.NumeStrTFT;
  const bool streets = options.NumeStrTFT != GenValueOptVUD.NumeStrTFT;
  if (take && !options.PersAut.IsEqualWith(now, true)) {
    const auto apply = [this](const TPersAut& p) {
      FEditor->FileCM().SetPersAut(p);
      FFilling = true;
      EditNumePrenumeAut->setText(p.GetNumePrenume(false));
      EditNumePrenumeAut->setToolTip(p.GetTextHint());
      EditSerNrAut->setText(p.GetSerNr());
      FFilling = false;
      FEditor->SetCaptionFile(FEditor->CurFileCM(), p.GetNumePrenume(false), p.GetSerNr());
      UpdateTitle();
      FEditor->SetModified(true);
    };
    apply(options.PersAut);
    if (TWorkUndoStack* u = FStore->UndoStack())
      u->Push(std::make_unique<TCMPersAutCommand>(now, options.PersAut, apply));
  }
  GenValueOptVUD = options;
  if (!take) GenValueOptVUD.PersAut = former;
  GenValueOptVUD.SetToGeneralUse(tmCM);
  if (TWorkUndoStack* u = FStore->UndoStack()) u->SetMaxMemSizeInMB(uint64_t(std::max(GenValueOptVUD.SpMemHist, 0)));
  SetLstOmitErrCM(GenValueOptVUD.OptCadMulti.LstOmitErr);
  FEditor->FileCM().OptCadMulti() = GenValueOptVUD.OptCadMulti;
  // The title viewer is not used any more.
  if (!GenValueOptVUD.OptCadMulti.UseAcroPdf && FFormViewPdf && FFormViewPdf->isVisible()) FFormViewPdf->close();
  if (reformat && FEditor->CountWorks() > 0) {
    // The street cells, the descriptions and the persons in one undo step.
    int changed = 0;
    {
      TCMUndoStep step(*FStore);
      if (streets)
        for (int r = FStore->FixedRows(); r < FStore->RowCount(); ++r) {
          const QString s = FStore->Cell(wcStrada, r);
          if (!s.isEmpty() && FormatStreetName(s) != s) FStore->SetCellRecorded(wcStrada, r, FormatStreetName(s)), ++changed;
        }
      changed += UpdateDescAllRowsCM(*FStore);
      changed += NormalizePersColCM(*FStore);
    }
    if (changed > 0) {
      FEditor->SetModified(true);
      ClearAllMsgCM();
    }
  }
  if (GenValueOptVUD.AccGridTab)
    XStringGridParc->Options |= goTabs;
  else
    XStringGridParc->Options &= ~unsigned(goTabs);
  if (FFormCheckTabCM) FFormCheckTabCM->EvitSelImobErr = GenValueOptVUD.OptCadMulti.EvitSelImobErr;
  XStringGridParc->viewport()->update();
  return take;
}

void TFormGenCM::ButtonEditNumeAutClick() {
  if (IsBusyCM()) return;
  // The options dialog on its authorised person.
  OptVUDStartPage = 1;
  OptVUDStartItem = -1;
  if (ToolButtonOptVUD) ToolButtonOptVUD->click();
}

// ---- the description and the cells ---------------------------------------------

int TFormGenCM::ToolButtonUpdateDescImobClick() {
  if (!CommandFrame()) return 0;
  TCMFault fault;
  if (!CheckAdrCompleteCM(PanelStateCM(), &fault)) {
    FollowFaultCM(fault);
    return 0;
  }
  const TGridRect sel = XStringGridParc->SelRect();
  const bool wholeRows = sel.Left <= XStringGridParc->FixedCols() && sel.Right >= XStringGridParc->ColCount() - 1;
  if (!wholeRows || sel.Top < XStringGridParc->FixedRows()) {
    ShowMsgVUD(154);
    return 0;
  }
  TRowSCInput base;
  base.DefCategFol = CMCategFolCode(ComboBoxCategFolImpl->currentIndex());
  base.DefMentiuni = EditMentTerenImpl->text();
  base.Siruta = FAddress->SelSiruta();
  base.DestSector = FAddress->SelDestTeren() <= 2 ? uint8_t(FAddress->SelDestTeren()) : 0;
  base.Sep = kCsvOpts;
  const uint8_t operType = GetTipOperCadFromCombo(*ComboBoxTipOperCad);
  const uint8_t imobType = ComboBoxTipPrimImob->currentIndex() >= 0 ? uint8_t(ComboBoxTipPrimImob->currentIndex()) : 0;
  const QString caption = GetColCaptionLine(CMColCaption(wcImobil));
  const TCMDescsRebuilt done = RebuildDescsFromCellsCM(
      *FStore, sel.Top, sel.Bottom, base, operType, imobType,
      [&](int r, bool first, bool& all) {
        const QString text = GetAttentionVUD(908, caption);
        return OverwriteQuestionDialog ? OverwriteQuestionDialog(text, wcImobil, r, all)
                                       : MsgSink().ShowMsgCont(!first, true, text, true, all);
      },
      [this](int r) {
        XStringGridParc->SetCol(wcImobil);
        XStringGridParc->SetRow(r);
        QApplication::processEvents();
      });
  const int count = done.Count;
  const bool changed = done.Changed, cancelled = done.Cancelled;
  XStringGridParc->SetSelection(sel);
  if (changed) {
    FEditor->SetModified(true);
    ClearAllMsgCM();
  }
  if (!cancelled)
    ui::ShowColorHint(XStringGridParc, QString::fromUtf8("Număr imobile actualizate: ") + QString::number(count), 1500,
                      true, true, 0);
  return count;
}

int TFormGenCM::ToolButtonUpdateFromDescImobClick() {
  if (!CommandFrame()) return 0;
  TCMFault fault;
  if (!CheckAdrCompleteCM(PanelStateCM(), &fault)) {
    FollowFaultCM(fault);
    return 0;
  }
  bool any = false;
  for (int r = FStore->FixedRows(); r < FStore->RowCount() && !any; ++r) any = !FStore->Cell(wcImobil, r).isEmpty();
  const QString caption = GetColCaptionLine(CMColCaption(wcImobil));
  if (!any) {
    ShowMsgVUD(155, caption);
    return 0;
  }
  const TGridRect sel = XStringGridParc->SelRect();
  if (sel.Left != wcImobil || sel.Right != wcImobil || sel.Top < XStringGridParc->FixedRows()) {
    ShowMsgVUD(156);
    return 0;
  }
  int count = 0;
  bool ask = true, stopped = false, first = true;
  {
    TCMUndoStep step(*FStore);
    for (int r = sel.Top; r <= sel.Bottom && r < FStore->RowCount(); ++r) {
      if (FStore->Cell(wcImobil, r).isEmpty()) continue;
      TImobile work;
      if (!FStore->ReadPropertyList(r, work) || work.Count() == 0 || !work.GetImobil(0)) continue;
      const bool outline = FStore->Outline(r) != nullptr;
      const int from = outline ? wcSupActe : wcSupMas;
      XStringGridParc->SetSelection(TGridRect{from, r, wcNrTitlu, r});
      QApplication::processEvents();
      bool filled = false;
      for (int c = from; c <= wcNrTitlu && !filled; ++c) filled = !FStore->Cell(c, r).isEmpty();
      if (ask && filled) {
        bool all = false;
        const QString text = GetAttentionVUD(909);
        const int a = OverwriteQuestionDialog ? OverwriteQuestionDialog(text, from, r, all)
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
        if (FStore->Cell(c, r) != v) FStore->SetCellRecorded(c, r, v);
      };
      if (!outline) put(wcSupMas, t.Smas);
      put(wcSupActe, t.Sleg);
      put(wcStrada, t.Strada);
      put(wcNrPostal, t.NrPost);
      put(wcTarla, t.Tarla);
      put(wcParcela, t.Parcela);
      put(wcNrTitlu, t.Titlu);
      FEditor->SetModified(true);
      ++count;
    }
  }
  // The run marked each row's cells; the selection is the user's again.
  XStringGridParc->SetSelection(sel);
  if (stopped) return count;
  if (count > 0) ClearAllMsgCM();
  ui::ShowColorHint(XStringGridParc, QString::fromUtf8("Număr rânduri actualizate: ") + QString::number(count), 1500,
                    true, true, 0);
  return count;
}

}  // namespace plovit::cadastre::gui
