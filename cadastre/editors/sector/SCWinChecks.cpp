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
#include "VudGlobals.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"

#include "SCWinHints.h"
#include "FrmRidAV.h"
#include "GenSCPanel.h"
#include "HintWindows.h"
#include "ProcessFlag.h"
#include "SectorDescSync.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

TSCWinChecks::~TSCWinChecks() = default;

TSCGuards& TSCWinChecks::GuardsSC() {
  if (!FGuards) {
    FGuards = std::make_unique<TSCGuards>(H.Editor().Files().optFile);
    FGuards->ReadSwitches();
    FGuards->OpenPaneOn = [this](TSCWorkCtl ctl, bool openPane) {
      QWidget* w = WorkCtlWidgetSC(ctl);
      if (openPane) H.Options().SetOptPanelOpen(true, false);
      if (!w) return;
      if (openPane) H.Options().PanelArea()->ensureWidgetVisible(w);
      if (auto* e = qobject_cast<QLineEdit*>(w)) e->selectAll();
      w->setFocus(Qt::OtherFocusReason);
      // The pointer follows while the program's move-the-mouse setting is on.
      ui::MoveMouseToControl(w, GMutaMouse, 2);
    };
    FGuards->SelectCell = [this](int col, int row) {
      H.Table().SetSelection(TGridRect{col, row, col, row});
      H.Table().setFocus(Qt::OtherFocusReason);
    };
    FGuards->HideHints = HideHintsSC;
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
    case TSCWorkCtl::ToolButtonOptVUD: return H.OptVUDButton();
    case TSCWorkCtl::EditNrSectCad: return H.Options().NrSectCadEdit();
    case TSCWorkCtl::ComboBoxJud: return H.Options().JudBox();
    case TSCWorkCtl::ComboBoxTeritAdm: return H.Options().TeritAdmBox();
    case TSCWorkCtl::ComboBoxDestTeren: return H.Options().DestTerenBox();
    case TSCWorkCtl::ComboBoxLoc: return H.Options().LocBox();
    case TSCWorkCtl::ButtonedEditCaleActe: return H.Options().CaleActeEdit();
    case TSCWorkCtl::ButtonedEditFisMdb: return H.Options().FisMdbEdit();
    case TSCWorkCtl::ButtonedEditFisSemnAut: return H.Options().FisSemnAutEdit();
    case TSCWorkCtl::ButtonSelFisSemnAut: return H.Options().SelFisSemnAutButton();
  }
  return nullptr;
}

TSCWorkData TSCWinChecks::WorkDataSC() {
  H.Options().PanelToData();
  TSCWorkData d;
  d.NumePrenumeAut = H.Options().NumePrenumeAutEdit()->text();
  d.SerNrAut = H.Options().SerNrAutEdit()->text();
  d.NrSectCad = H.Options().Panel().NrSectCad;
  d.NrLucr = H.Options().Panel().NrLucr;
  d.Jud = H.Address().Jud(), d.TeritAdm = H.Address().Uat(), d.DestTeren = H.Address().Dest(), d.Loc = H.Address().Loc();
  d.CaleActe = H.Options().Panel().CaleActe;
  d.FisDwg = H.Options().Panel().FisDwg;
  d.FisMdb = H.Options().Panel().MdbFile;
  d.FisSemnAut = H.Options().Panel().PersAut.FisSemn;
  d.AddSemn = H.Editor().Document().WorkFile().OptSectCad().AddSemn;
  d.FileNameSC = H.Editor().CurFileSC();
  d.XmlFromXrec = H.Options().Panel().FXmlFromXrec;
  return d;
}

bool TSCWinChecks::CheckTabBeforeSaveSC(TSCTabCheckCaller caller, bool requireGeom) {
  return GuardsSC().CheckTabBeforeSave(WorkDataSC(), H.Editor().Document().WorkFile(), SCTabCheckFlags(caller, requireGeom));
}

void TSCWinChecks::BuildDescButtonSC(QWidget* parent, QLayout* bar) {
  // The two updates behind one button: the tool bar stays narrower than the
  // screen.
  ToolButtonDescSC = new QToolButton(parent);
  ToolButtonDescSC->setObjectName(QStringLiteral("ToolButtonDescSC"));
  ToolButtonDescSC->setText(SCText(9000, "Descriere imobil"));
  ToolButtonDescSC->setToolTip(SCText(9001, "Actualizaţi descrierea imobilelor sau căsuţele despre imobil"));
  ToolButtonDescSC->setToolButtonStyle(Qt::ToolButtonTextOnly);
  ToolButtonDescSC->setPopupMode(QToolButton::InstantPopup);
  auto* menu = new QMenu(ToolButtonDescSC);
  QAction* a = menu->addAction(SCText(9002, "Actualizaţi descrierea imobilului"), &FContext, [this] { UpdateDescImobClick(); });
  a->setObjectName(QStringLiteral("UpdateDescImob"));
  a->setToolTip(SCText(9003, "Actualizaţi descrierea imobilului folosind proprietăţile generale ale sectorul "
                             "cadastral şi datele din căsuţele selectate din tabel"));
  a = menu->addAction(SCText(9004, "Actualizaţi căsuţele despre imobil"), &FContext, [this] { UpdateFromDescImobClick(); });
  a->setObjectName(QStringLiteral("UpdateFromDescImob"));
  a->setToolTip(SCText(9005, "Actualizaţi căsuţele despre imobil folosind datele din căsuţele selectate din "
                             "coloana „DESCRIEREA IMOBILULUI”"));
  menu->setToolTipsVisible(true);
  ToolButtonDescSC->setMenu(menu);
  bar->addWidget(ToolButtonDescSC);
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
  H.ActivateEditor();
  H.Table().setFocus(Qt::OtherFocusReason);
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
  if (H.IsProcessBusy()) return false;
  HideHintsSC();
  H.Options().SetOptPanelOpen(false, false);
  TakeCellEditSC(H.Table());
  if (!GuardsSC().CheckTeritAdm(WorkDataSC())) return false;
  hooks.ShowCells = [this](int left, int right, int row) {
    H.Table().SetSelection(TGridRect{left, row, right, row});
    H.Table().repaint();
  };
  hooks.ClearMsgs = [this] {
    if (H.FormCheck()) H.FormCheck()->ClearAllMsg();
  };
  return true;
}

void TSCWinChecks::UpdateDescImobClick() {
  TSCBulkHooks hooks;
  if (!PrepareDescBulkSC(hooks)) return;
  const TGridRect sel = H.Table().SelRect();
  UpdateDescImobSel(H.Editor(), BulkValuesSC(H.Options().Panel(), H.Address(), H.Address().SelSiruta()),
                    H.Table().HasRowsSelected(), sel.Top, sel.Bottom, hooks);
  H.Table().SetSelection(sel);
}

void TSCWinChecks::UpdateFromDescImobClick() {
  TSCBulkHooks hooks;
  if (!PrepareDescBulkSC(hooks)) return;
  const TGridRect sel = H.Table().SelRect();
  UpdateFromDescImobSel(H.Editor(), sel.Left, sel.Top, sel.Right, sel.Bottom, hooks);
  H.Editor().CalcSupTotal();
  H.Table().SetSelection(sel);
}

}  // namespace plovit::cadastre::gui
