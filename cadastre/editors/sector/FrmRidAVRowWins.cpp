// The sector window's per-row windows, each bound to its row of the table:
// the record cells' part (TSCWinCells) opens and finds them through these.
#include "CellEditorDate.h"
#include "FormDescImob.h"
#include "FormLstActe.h"
#include "FormLstPers.h"
#include "FormLstReg.h"
#include "FrmRidAV.h"
#include "FrmRidAVContest.h"
#include "RowWindow.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

bool TFormRidAV::BringRowWindowsToFront() { return TRowWindow::BringOpenToFront(XStringGridParc); }

TFormLstReg* TFormRidAV::RegWindowOfRow(int row) const { return FindFormLstReg(XStringGridParc, row); }

TFormLstPers* TFormRidAV::PersWindowOfRow(int row) const { return FindFormLstPers(XStringGridParc, row); }

TFormLstContest* TFormRidAV::ContestWindowOfRow(int row) const { return FindFormLstContest(XStringGridParc, row); }

QWidget* TFormRidAV::OpenContestWindow(int row, const TSCContestOpen& open, TRowPartWriter writer, TRowDocument doc) {
  return OpenFormLstContest(XStringGridParc, row, open, std::move(writer), std::move(doc));
}

void TFormRidAV::OpenDescWindow(const TDescImobOpen& open, int row, TRowCellWriter writer, TRowDocument doc) {
  ShowFormDescImobSC(XStringGridParc, open, row, std::move(writer), std::move(doc));
}

void TFormRidAV::OpenPersWindow(TRowDocument doc, const QString& sectorNo, const QString& idTeren, int idxJud,
                                int32_t siruta, int row, TRowCellWriter writer) {
  ShowFormLstPers(XStringGridParc, std::move(doc), true, sectorNo, idTeren, idxJud, siruta, row, std::move(writer));
}

void TFormRidAV::OpenDeedsWindow(TRowDocument doc, int colIdxScanFile, const QString& numeJud, const QString& sectorNo,
                                 const QString& idTeren, int row, TRowCellWriter writer) {
  ShowFormLstActe(XStringGridParc, std::move(doc), colIdxScanFile, numeJud, sectorNo, idTeren, row, std::move(writer));
}

void TFormRidAV::OpenRegsWindow(TRowDocument doc, const QString& sectorNo, const QString& idTeren, int row,
                                TRowCellWriter writer) {
  ShowFormLstReg(XStringGridParc, std::move(doc), sectorNo, idTeren, row, std::move(writer));
}

bool TFormRidAV::TypingInTableCell() const {
  // A record cell's button is an edit state without typing.
  const TXStringGrid* g = XStringGridParc;
  return g->EditorMode() && !dynamic_cast<TButtonCellEditor*>(g->Columns(g->Col())->Editor());
}

}  // namespace plovit::cadastre::gui
