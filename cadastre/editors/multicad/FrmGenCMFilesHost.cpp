// The window's side of what its file commands ask of it (TCMFileCmdsHost):
// the options panel's values, the place of the works changed, the lock of
// the description columns, the drawing batches' report.
#include "FrmGenCMParts.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace plovit::cadastre::gui {

void TFormGenCM::PanelToInfoCM(TInfo& info) const { OptPanel->PanelToInfo(info); }

QString TFormGenCM::PanelNrLucrCM() const { return OptPanel->EditNrLucr->text(); }

void TFormGenCM::SetPanelNrLucrCM(const QString& nr) { OptPanel->EditNrLucr->setText(nr); }

QString TFormGenCM::ScanFolderCaptionCM() const {
  return OptPanel->LabelCaleActe ? QString(OptPanel->LabelCaleActe->text()).remove(u'&') : QString();
}

int TFormGenCM::PanelJudIndexCM() const { return OptPanel->ComboBoxJud->currentIndex(); }

QString TFormGenCM::PanelJudTextCM() const { return OptPanel->ComboBoxJud->currentText(); }

void TFormGenCM::ChangeWorkPlaceCM(int siruta, int dest, int oldSiruta, int oldDest) {
  OptPanel->SetSirutaDestFromUndo(siruta, dest);
  UpdateTitle();
  OptPanel->RecordPlaceChangeCM(oldSiruta, oldDest);
}

bool TFormGenCM::ColDescLocked() const { return ToolButtonLockColDesc && ToolButtonLockColDesc->isChecked(); }

void TFormGenCM::ClearBatchReportCM() { CadBatches->FLastBatchReport.clear(); }

void TFormGenCM::BatchReportLineCM(const QString& text, bool bold) { CadBatches->BatchLine(text, bold); }

}  // namespace plovit::cadastre::gui
