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
#include "GenSCPanel.h"
#include "HintWindows.h"
#include "ProcessFlag.h"
#include "SectorDescSync.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

TSCGuards& TFormRidAV::GuardsSC() {
  if (!FGuards) {
    FGuards = std::make_unique<TSCGuards>(FEditor->Files().optFile);
    FGuards->ReadSwitches();
    FGuards->OpenPaneOn = [this](TSCWorkCtl ctl, bool openPane) {
      QWidget* w = WorkCtlWidgetSC(ctl);
      if (openPane) SetOptPanelOpen(true, false);
      if (!w) return;
      if (openPane) SplitViewOptLucr->ensureWidgetVisible(w);
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
      w->setFocus(Qt::OtherFocusReason);
      ui::MoveMouseToControl(w, MoveMouseSC, 2);
    };
    FGuards->SelectCell = [this](int col, int row) {
      XStringGridParc->SetSelection(TGridRect{col, row, col, row});
      XStringGridParc->setFocus(Qt::OtherFocusReason);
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

QWidget* TFormRidAV::WorkCtlWidgetSC(TSCWorkCtl ctl) const {
  switch (ctl) {
    case TSCWorkCtl::None: return nullptr;
    case TSCWorkCtl::ToolButtonOptVUD: return ToolButtonOptVUD;
    case TSCWorkCtl::EditNrSectCad: return EditNrSectCad;
    case TSCWorkCtl::ComboBoxJud: return ComboBoxJud;
    case TSCWorkCtl::ComboBoxTeritAdm: return ComboBoxTeritAdm;
    case TSCWorkCtl::ComboBoxDestTeren: return ComboBoxDestTeren;
    case TSCWorkCtl::ComboBoxLoc: return ComboBoxLoc;
    case TSCWorkCtl::ButtonedEditCaleActe: return ButtonedEditCaleActe;
    case TSCWorkCtl::ButtonedEditFisMdb: return ButtonedEditFisMdb;
    case TSCWorkCtl::ButtonedEditFisSemnAut: return ButtonedEditFisSemnAut;
    case TSCWorkCtl::ButtonSelFisSemnAut: return ButtonSelFisSemnAut;
  }
  return nullptr;
}

TSCWorkData TFormRidAV::WorkDataSC() {
  PanelToData();
  TSCWorkData d;
  d.NumePrenumeAut = EditNumePrenumeAut->text();
  d.SerNrAut = EditSerNrAut->text();
  d.NrSectCad = FPanel.NrSectCad;
  d.NrLucr = FPanel.NrLucr;
  d.Jud = FAddress->Jud(), d.TeritAdm = FAddress->Uat(), d.DestTeren = FAddress->Dest(), d.Loc = FAddress->Loc();
  d.CaleActe = FPanel.CaleActe;
  d.FisDwg = FPanel.FisDwg;
  d.FisMdb = FPanel.MdbFile;
  d.FisSemnAut = FPanel.PersAut.FisSemn;
  d.AddSemn = FEditor->FileSC().OptSectCad().AddSemn;
  d.FileNameSC = FEditor->CurFileSC();
  d.XmlFromXrec = FPanel.FXmlFromXrec;
  return d;
}

bool TFormRidAV::CheckTabBeforeSaveSC(TSCTabCheckCaller caller, bool requireGeom) {
  return GuardsSC().CheckTabBeforeSave(WorkDataSC(), FEditor->FileSC(), SCTabCheckFlags(caller, requireGeom));
}

void TFormRidAV::BuildDescButtonSC(QWidget* parent, QLayout* bar) {
  // The two updates behind one button: the tool bar stays narrower than the
  // screen.
  ToolButtonDescSC = new QToolButton(parent);
  ToolButtonDescSC->setObjectName(QStringLiteral("ToolButtonDescSC"));
  ToolButtonDescSC->setText(SCText(9000, "Descriere imobil"));
  ToolButtonDescSC->setToolTip(SCText(9001, "Actualizaţi descrierea imobilelor sau căsuţele despre imobil"));
  ToolButtonDescSC->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolButtonDescSC->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(ToolButtonDescSC);
  QAction* a = menu->addAction(SCText(9002, "Actualizaţi descrierea imobilului"), this, [this] { UpdateDescImobClick(); });
  a->setObjectName(QStringLiteral("UpdateDescImob"));
  a->setToolTip(SCText(9003, "Actualizaţi descrierea imobilului folosind proprietăţile generale ale sectorul "
                             "cadastral şi datele din căsuţele selectate din tabel"));
  a = menu->addAction(SCText(9004, "Actualizaţi căsuţele despre imobil"), this, [this] { UpdateFromDescImobClick(); });
  a->setObjectName(QStringLiteral("UpdateFromDescImob"));
  a->setToolTip(SCText(9005, "Actualizaţi căsuţele despre imobil folosind datele din căsuţele selectate din "
                             "coloana „DESCRIEREA IMOBILULUI”"));
  menu->setToolTipsVisible(true);
  ToolButtonDescSC->setMenu(menu);
  bar->addWidget(ToolButtonDescSC);
}

QList<QWidget*> TFormRidAV::GetOpenEditForms() const {
  QList<QWidget*> out;
  const QWidgetList tops = QApplication::topLevelWidgets();
  for (auto it = tops.crbegin(); it != tops.crend(); ++it)
    if (IsSectorEditWindow(*it)) out << *it;
  return out;
}

bool TFormRidAV::HasOpenEditForms() {
  for (QWidget* w : QApplication::topLevelWidgets())
    if (IsSectorEditWindow(w) && w->isVisible()) {
      w->raise();
      w->activateWindow();
      return true;
    }
  return false;
}

void TFormRidAV::CloseOpenEditForms() {
  for (QWidget* w : GetOpenEditForms()) w->close();
  activateWindow();
  XStringGridParc->setFocus(Qt::OtherFocusReason);
}

void TFormRidAV::SaveActiveControl() { FLastActiveControl = QApplication::focusWidget(); }

void TFormRidAV::RestoreActiveControl() {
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

bool TFormRidAV::PrepareDescBulkSC(TSCBulkHooks& hooks) {
  if (IsProcessBusy()) return false;
  ui::HideColorHint();
  SetOptPanelOpen(false, false);
  if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
  if (!GuardsSC().CheckTeritAdm(WorkDataSC())) return false;
  hooks.CurrentCell = [this](int col, int row) {
    XStringGridParc->SetSelection(TGridRect{col, row, col, row});
    XStringGridParc->repaint();
  };
  hooks.ClearMsgs = [this] {
    if (FFormCheck) FFormCheck->ClearAllMsg();
  };
  return true;
}

void TFormRidAV::UpdateDescImobClick() {
  TSCBulkHooks hooks;
  if (!PrepareDescBulkSC(hooks)) return;
  const TGridRect sel = XStringGridParc->SelRect();
  UpdateDescImobSel(*FEditor, BulkValuesSC(FPanel, *FAddress, FAddress->SelSiruta()),
                    XStringGridParc->HasRowsSelected(), sel.Top, sel.Bottom, hooks);
  XStringGridParc->SetSelection(sel);
}

void TFormRidAV::UpdateFromDescImobClick() {
  TSCBulkHooks hooks;
  if (!PrepareDescBulkSC(hooks)) return;
  const TGridRect sel = XStringGridParc->SelRect();
  UpdateFromDescImobSel(*FEditor, sel.Left, sel.Top, sel.Right, sel.Bottom, hooks);
  FEditor->CalcSupTotal();
  XStringGridParc->SetSelection(sel);
}

}  // namespace plovit::cadastre::gui
