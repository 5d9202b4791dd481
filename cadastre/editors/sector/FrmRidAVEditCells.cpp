// The sector window's text-cell editors (each column's exit with its
// normaliser and the row's description), the options panel's controls
// (entering, leaving, keys, the path edits' hints, the address boxes'
// states, the category list's drawing) and the small row and state routines.
#include <QPointer>
#include <QAbstractItemView>
#include <QDir>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QToolButton>

#include "CellEditor.h"
#include "EditReal.h"
#include "FctStr.h"
#include "FormPlace.h"
#include "FormReplaceStr.h"
#include "FrmRidAV.h"
#include "GenCMAddress.h"
#include "GenSCPanel.h"
#include "HintWindows.h"
#include "ImageUtils.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "OptVUDWork.h"
#include "ScreenProvider.h"
#include "Parcela.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TakeCellEditSC(TXStringGrid& table) {
  if (table.CellEditor() && table.CellEditor()->IsInEditMode) table.ForceToStopCellEditing();
  else table.SetEditorMode(false);
}

// ---- the text cells ---------------------------------------------------------------------------

void TFormRidAV::CellExitSC(QObject* sender, int col, int row, bool changed, QString& text) {
  // The grid has put the typed text in already: the editor writes it
  // itself, as one undo step with the description.
  if (sender) XStringGridParc->SetCells(col, row, FCellOnEnter);
  const TSCCellExit out = FEditor->CellExit(col, row, changed, text, FIniCellEmpty, sender != nullptr);
  text = out.Text;
  if (out.Beep) Beep();
  if (out.ReloadStreets) ReloadFormReplaceStr();
  if (col == wcSupMas) ShowSupTotalSC();
  if (col == wcIdTeren) SyncSelIdTeren();
  if (sender && (col == wcSupMas || col == wcSupActe)) ShowKeptAreaHintSC(col, row, out.Text);
  UpdateCount();
}

void TFormRidAV::ShowKeptAreaHintSC(int col, int row, const QString& kept) {
  // An area kept with more decimals than its column shows is said, the
  // value as it is kept; the value itself stays as typed.
  bool keptOk = false, shownOk = false;
  const double value = kept.trimmed().toDouble(&keptOk);
  const QString shown = XStringGridParc->GetFormatedCells(col, row).trimmed();
  const double shownValue = shown.toDouble(&shownOk);
  if (!keptOk || !shownOk || value == shownValue) return;
  ui::ShowColorHint(XStringGridParc,
                    QStringLiteral("\n    ") +
                        FillDots(SCText(7368, "Suprafaţa se păstrează ca ... (tabelul o arată cu ... zecimale)"),
                                 {kept.trimmed(), QString::number(NrZecSup)}) +
                        QStringLiteral("    \n"),
                    0, true, false, 0);
}

void TFormRidAV::EditCellEditorIdTerenExitEdit(QObject* sender, int col, int row, int, bool changed, QString& text) {
  if (col == wcIdTeren) CellExitSC(sender, col, row, changed, text);
}

void TFormRidAV::EditCellEditorSupMasExitEdit(QObject* sender, int col, int row, int, bool changed, QString& text) {
  if (col == wcSupMas) CellExitSC(sender, col, row, changed, text);
}

void TFormRidAV::EditCellEditorSupActeExitEdit(QObject* sender, int col, int row, int, bool changed, QString& text) {
  if (col == wcSupActe) CellExitSC(sender, col, row, changed, text);
}

void TFormRidAV::EditCellEditorStradaExitEdit(QObject* sender, int col, int row, int, bool changed, QString& text) {
  CellExitSC(sender, col, row, changed, text);
}

// ---- row and state routines -------------------------------------------------------------------

TLstParcPoint TFormRidAV::GetRowParcPoints(int row) const {
  if (row < FStore->FixedRows() || row >= FStore->RowCount()) return {};
  const TParcela* outline = FStore->Outline(row);
  return outline ? outline->LstPoint() : TLstParcPoint{};
}

bool TFormRidAV::OpenFileInWindowSC(const QString& file) {
  // The control that had the focus gets it back with the panels.
  const QPointer<QWidget> focused = QApplication::focusWidget();
  EnableMainPanels(false);
  const bool ok = FEditor->OpenFileSC(file);
  EnableMainPanels(true);
  if (focused && focused->window() == this && focused->isEnabled()) focused->setFocus();
  return ok;
}

void TFormRidAV::EnableMainPanels(bool enabled) {
  PanelToolbar->setEnabled(enabled);
  PanelGen->setEnabled(enabled);
  PanelBtn->setEnabled(enabled);
}

void TFormRidAV::ApplyAccGridTab() {
  if (GAccGridTab)
    XStringGridParc->Options |= goTabs;
  else
    XStringGridParc->Options &= ~unsigned(goTabs);
}

void TFormRidAV::XStringGridParcColWidthsChanged() {
  if (IsActivated()) AlignSelIdTerenPanel();
}

// ---- the options panel's controls -------------------------------------------------------------


void TFormRidAV::ShowSupTotalSC() { EditRealStot->SetValueReal(StrToRealOr0(FEditor->TotalText())); }



}  // namespace plovit::cadastre::gui
