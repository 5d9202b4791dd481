// The sector editor's guards in its window: the work data read from the
// options panel, the panel opened on the control a check names, the table
// check of the callers, and the button of the two bulk updates between the
// cells and the descriptions.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QScrollArea>
#include <QToolButton>

#include "FileDocCad.h"
#include "FormPlace.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "GenSCPanel.h"
#include "HintWindows.h"
#include "ProcessFlag.h"
#include "SectorDescSync.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

TSCGuards& TSCWinChecks::GuardsSC() {
  if (!FGuards) {
    FGuards = std::make_unique<TSCGuards>(W.FEditor->Files().optFile);
    FGuards->ReadSwitches();
    FGuards->OpenPaneOn = [this](TSCWorkCtl ctl, bool openPane) {
      QWidget* w = WorkCtlWidgetSC(ctl);
      if (openPane) W.Options().SetOptPanelOpen(true, false);
      if (!w) return;
      if (openPane) W.Options().PanelArea()->ensureWidgetVisible(w);
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
      w->setFocus(Qt::OtherFocusReason);
      ui::MoveMouseToControl(w, MoveMouseSC, 2);
    };
    FGuards->SelectCell = [this](int col, int row) {
      W.XStringGridParc->SetSelection(TGridRect{col, row, col, row});
      W.XStringGridParc->setFocus(Qt::OtherFocusReason);
    };
    FGuards->HideHints = [] { ui::HideColorHint(); };
    FGuards->HasOpenEditForms = [this] { return HasOpenEditForms(); };
    FGuards->BusyCursor = [](bool on) {
      if (on) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
      else QGuiApplication::restoreOverrideCursor();
    };
  }
  return *FGuards;
}

QWidget* TSCWinChecks::WorkCtlWidgetSC(TSCWorkCtl ctl) const {
  switch (ctl) {
    case TSCWorkCtl::None: return nullptr;
    case TSCWorkCtl::ToolButtonOptVUD: return W.ToolButtonOptVUD;
    case TSCWorkCtl::EditNrSectCad: return W.Options().NrSectCadEdit();
    case TSCWorkCtl::ComboBoxJud: return W.Options().JudBox();
    case TSCWorkCtl::ComboBoxTeritAdm: return W.Options().TeritAdmBox();
    case TSCWorkCtl::ComboBoxDestTeren: return W.Options().DestTerenBox();
    case TSCWorkCtl::ComboBoxLoc: return W.Options().LocBox();
    case TSCWorkCtl::ButtonedEditCaleActe: return W.Options().CaleActeEdit();
    case TSCWorkCtl::ButtonedEditFisMdb: return W.Options().FisMdbEdit();
    case TSCWorkCtl::ButtonedEditFisSemnAut: return W.Options().FisSemnAutEdit();
    case TSCWorkCtl::ButtonSelFisSemnAut: return W.Options().SelFisSemnAutButton();
  }
  return nullptr;
}

TSCWorkData TSCWinChecks::WorkDataSC() {
  W.Options().PanelToData();
  TSCWorkData d;
  d.NumePrenumeAut = W.Options().NumePrenumeAutEdit()->text();
  d.SerNrAut = W.Options().SerNrAutEdit()->text();
  d.NrSectCad = W.FPanel.NrSectCad;
  d.NrLucr = W.FPanel.NrLucr;
  d.Jud = W.FAddress->Jud(), d.TeritAdm = W.FAddress->Uat(), d.DestTeren = W.FAddress->Dest(), d.Loc = W.FAddress->Loc();
  d.CaleActe = W.FPanel.CaleActe;
  d.FisDwg = W.FPanel.FisDwg;
  d.FisMdb = W.FPanel.MdbFile;
  d.FisSemnAut = W.FPanel.PersAut.FisSemn;
  d.AddSemn = W.FEditor->Document().WorkFile().OptSectCad().AddSemn;
  d.FileNameSC = W.FEditor->CurFileSC();
  d.XmlFromXrec = W.FPanel.FXmlFromXrec;
  return d;
}

bool TSCWinChecks::CheckTabBeforeSaveSC(TSCTabCheckCaller caller, bool requireGeom) {
  return GuardsSC().CheckTabBeforeSave(WorkDataSC(), W.FEditor->Document().WorkFile(), SCTabCheckFlags(caller, requireGeom));
}

void TSCWinChecks::BuildDescButtonSC(QWidget* parent, QLayout* bar) {
  // The two updates behind one button: the tool bar stays narrower than the
  // screen.
  W.ToolButtonDescSC = new QToolButton(parent);
  W.ToolButtonDescSC->setObjectName(QStringLiteral("ToolButtonDescSC"));
  W.ToolButtonDescSC->setText(SCText(9000, "Descriere imobil"));
  W.ToolButtonDescSC->setToolTip(SCText(9001, "Actualizaţi descrierea imobilelor sau căsuţele despre imobil"));
  W.ToolButtonDescSC->setToolButtonStyle(Qt::ToolButtonTextOnly);
  W.ToolButtonDescSC->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(W.ToolButtonDescSC);
  QAction* a = menu->addAction(SCText(9002, "Actualizaţi descrierea imobilului"), &W, [this] { UpdateDescImobClick(); });
  a->setObjectName(QStringLiteral("UpdateDescImob"));
  a->setToolTip(SCText(9003, "Actualizaţi descrierea imobilului folosind proprietăţile generale ale sectorul "
                             "cadastral şi datele din căsuţele selectate din tabel"));
  a = menu->addAction(SCText(9004, "Actualizaţi căsuţele despre imobil"), &W, [this] { UpdateFromDescImobClick(); });
  a->setObjectName(QStringLiteral("UpdateFromDescImob"));
  a->setToolTip(SCText(9005, "Actualizaţi căsuţele despre imobil folosind datele din căsuţele selectate din "
                             "coloana „DESCRIEREA IMOBILULUI”"));
  menu->setToolTipsVisible(true);
  W.ToolButtonDescSC->setMenu(menu);
  bar->addWidget(W.ToolButtonDescSC);
}

QList<QWidget*> TSCWinChecks::GetOpenEditForms() const {
  QList<QWidget*> out;
  const QWidgetList tops = QApplication::topLevelWidgets();
  for (auto it = tops.crbegin(); it != tops.crend(); ++it)
    if (IsSectorEditWindow(*it)) out << *it;
  return out;
}

bool TSCWinChecks::HasOpenEditForms() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (IsSectorEditWindow(w) && w->isVisible()) {
      w->raise();
      w->activateWindow();
      return true;
    }
  return false;
}

void TSCWinChecks::CloseOpenEditForms() {
  for (QWidget* w : GetOpenEditForms()) w->close();
  W.activateWindow();
  W.XStringGridParc->setFocus(Qt::OtherFocusReason);
}

void TSCWinChecks::SaveActiveControl() { FLastActiveControl = QApplication::focusWidget(); }

void TSCWinChecks::RestoreActiveControl() {
  QWidget* w = FLastActiveControl;
  if (w && !w->hasFocus() && w->isVisible() && w->isEnabled() && w->focusPolicy() != Qt::NoFocus)
    w->setFocus(Qt::OtherFocusReason);
}

namespace {

TSCBulkValues BulkValuesSC(const TSCPanel& panel, const TCMAddress& address, int32_t siruta) {
  TSCBulkValues v;
  v.IndexImprej = panel.ImobImprej;
  v.IndexZonaCoop = panel.ZonaCoop;
  v.DefCategFol = SCCategFolCode(panel.CategFol);
  v.DefMentiuni = panel.MentTeren;
  v.Siruta = siruta;
  v.DestSector = uint8_t(address.Dest() >= 0 && address.Dest() <= 2 ? address.Dest() : 0);
  return v;
}

}  // namespace

bool TSCWinChecks::PrepareDescBulkSC(TSCBulkHooks& hooks) {
  if (W.IsProcessBusy()) return false;
  ui::HideColorHint();
  W.Options().SetOptPanelOpen(false, false);
  if (W.XStringGridParc->EditorMode()) W.XStringGridParc->SetEditorMode(false);
  if (!GuardsSC().CheckTeritAdm(WorkDataSC())) return false;
  hooks.CurrentCell = [this](int col, int row) {
    W.XStringGridParc->SetSelection(TGridRect{col, row, col, row});
    W.XStringGridParc->repaint();
  };
  hooks.ClearMsgs = [this] {
    if (W.FFormCheck) W.FFormCheck->ClearAllMsg();
  };
  return true;
}

void TSCWinChecks::UpdateDescImobClick() {
  TSCBulkHooks hooks;
  if (!PrepareDescBulkSC(hooks)) return;
  const TGridRect sel = W.XStringGridParc->SelRect();
  UpdateDescImobSel(*W.FEditor, BulkValuesSC(W.FPanel, *W.FAddress, W.FAddress->SelSiruta()),
                    W.XStringGridParc->HasRowsSelected(), sel.Top, sel.Bottom, hooks);
  W.XStringGridParc->SetSelection(sel);
}

void TSCWinChecks::UpdateFromDescImobClick() {
  TSCBulkHooks hooks;
  if (!PrepareDescBulkSC(hooks)) return;
  const TGridRect sel = W.XStringGridParc->SelRect();
  UpdateFromDescImobSel(*W.FEditor, sel.Left, sel.Top, sel.Right, sel.Bottom, hooks);
  W.FEditor->CalcSupTotal();
  W.XStringGridParc->SetSelection(sel);
}

}  // namespace plovit::cadastre::gui
