// The window's side of what its options commands ask of it
// (TCMOptionsCmdsHost): the bars and the menu their controls join, the
// options panel's defaults and controls, the authorised person shown, the
// question before cells are written over.
#include "FrmGenCMParts.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMenu>

#include "CMButtonRow.h"
#include "FormDescImob.h"
#include "MsgSink.h"

namespace plovit::cadastre::gui {

TCMButtonRow* TFormGenCM::TableButtonRowCM() const {
  return dynamic_cast<TCMButtonRow*>(findChild<QWidget*>(QStringLiteral("ToolBarBtnGrid1")));
}

QMenu* TFormGenCM::TableMenuCM() const { return GridCmds ? GridCmds->GridMenuCM() : nullptr; }

QString TFormGenCM::PanelCategFolCodeCM() const {
  return CMCategFolCode(OptPanel->ComboBoxCategFolImpl->currentIndex());
}

QString TFormGenCM::PanelMentTerenCM() const { return OptPanel->EditMentTerenImpl->text(); }

uint8_t TFormGenCM::PanelOperTypeCM() const { return GetTipOperCadFromCombo(*OptPanel->ComboBoxTipOperCad); }

uint8_t TFormGenCM::PanelFirstPropTypeCM() const {
  const int i = OptPanel->ComboBoxTipPrimImob->currentIndex();
  return i >= 0 ? uint8_t(i) : 0;
}

QWidget* TFormGenCM::PanelFaultControlCM(TCMControl control) const {
  switch (control) {
    case ccJud: return OptPanel->ComboBoxJud;
    case ccTeritAdm: return OptPanel->ComboBoxTeritAdm;
    case ccDestTeren: return OptPanel->ComboBoxDestTeren;
    case ccLoc: return OptPanel->ComboBoxLoc;
    default: return nullptr;
  }
}

QLineEdit* TFormGenCM::PersAutNameEditCM() const { return OptPanel->EditNumePrenumeAut; }

QLineEdit* TFormGenCM::PersAutSerNrEditCM() const { return OptPanel->EditSerNrAut; }

void TFormGenCM::ShowPersAutCM(const TPersAut& p) { OptPanel->ShowPersAut(p); }

int TFormGenCM::OverwriteQuestionCM(const QString& text, int col, int row, bool first, bool& all) {
  return OverwriteQuestionDialog ? OverwriteQuestionDialog(text, col, row, all)
                                 : MsgSink().ShowMsgCont(!first, true, text, true, all);
}

}  // namespace plovit::cadastre::gui
