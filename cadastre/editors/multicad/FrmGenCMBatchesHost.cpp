// The window's side of what its drawing batches ask of it (TCMCadBatchesHost):
// the table's cell and selection, the options panel's state, the buttons a
// batch holds while it runs, the file shown in its folder.
#include "FrmGenCMParts.h"

#include <QElapsedTimer>
#include <QLineEdit>
#include <QToolButton>

#include "FisUtilDlg.h"

namespace plovit::cadastre::gui {

int TFormGenCM::BatchCurrentRow() const { return XStringGridParc->Row(); }

void TFormGenCM::SetBatchCol(int col) { XStringGridParc->SetCol(col); }

void TFormGenCM::SetBatchRow(int row) { XStringGridParc->SetRow(row); }

void TFormGenCM::SelectBatchRow(int row) {
  XStringGridParc->SetSelection(TGridRect{0, row, XStringGridParc->ColCount() - 1, row});
}

void TFormGenCM::EndBatchCellEditing() {
  if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
}

TCMBatchRows TFormGenCM::BatchRowsOfTable() { return CMGridBatchRows(*XStringGridParc, *FStore); }

TCMPanel TFormGenCM::PanelStateCM() const { return OptPanel->PanelStateCM(); }

QString TFormGenCM::WorkDateText() const { return OptPanel->EditDataLucr->text(); }

void TFormGenCM::ReleaseColDescLock() {
  if (ToolButtonLockColDesc->isChecked()) ToolButtonLockColDesc->setChecked(false);
}

void TFormGenCM::EnableCheckDataButton() {
  if (ToolButtonCheckDataCM) ToolButtonCheckDataCM->setEnabled(true);
}

bool TFormGenCM::ZoomSelDown() const { return ToolButtonUseZoomSel && ToolButtonUseZoomSel->isChecked(); }

void TFormGenCM::SetZoomSelDown(bool down) {
  if (ToolButtonUseZoomSel) ToolButtonUseZoomSel->setChecked(down);
}

void TFormGenCM::ShowSavedFile(const QString& file) {
  if (ShowFileCM)
    ShowFileCM(file);
  else
    plovit::ShowInExplorer(file, true);
}

void TFormGenCM::RestartElapsed() { FElapsed->restart(); }

qint64 TFormGenCM::ElapsedMs() const { return FElapsed->elapsed(); }

void TFormGenCM::SetDocFoldersToEmpty(QStringList folders) { DocBatches->FLstDelPath = std::move(folders); }

}  // namespace plovit::cadastre::gui
