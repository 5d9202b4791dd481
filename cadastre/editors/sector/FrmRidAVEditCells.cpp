// The sector window's text-cell editors (each column's exit with its
// normaliser and the row's description), the options panel's controls
// (entering, leaving, keys, the path edits' hints, the address boxes'
// states, the category list's drawing) and the small row and state routines.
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
#include "OptVUDWork.h"
#include "ScreenProvider.h"
#include "Parcela.h"
#include "VudGlobals.h"
#include "WorkGridStore.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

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
  UpdateCount();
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

QString TFormRidAV::GetCategFolImplSC() const { return SCCategFolCode(ComboBoxCategFolImpl->currentIndex()); }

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
  if (FIsActivated) AlignSelIdTerenPanel();
}

// ---- the options panel's controls -------------------------------------------------------------

void TFormRidAV::AllEnter(QObject* sender) {
  if (!FOptOpen) {
    SetOptPanelOpen(true);
    // A path entered with the panel shut shows its beginning.
    if (auto* le = qobject_cast<QLineEdit*>(sender);
        le && (le == ButtonedEditCaleActe || le == ButtonedEditFisDwg || le == ButtonedEditFisMdb ||
               le == ButtonedEditFisSemnAut))
      le->setCursorPosition(0);
  }
  FTextOnEnter = ControlValueText(sender);
  if (sender == ButtonedEditCaleActe) FCaleActeOnEnter = ButtonedEditCaleActe->text();
}

void TFormRidAV::AllExit(QObject* sender) {
  // The address boxes are one change, recorded when the panel is left.
  if (sender == ComboBoxJud || sender == ComboBoxTeritAdm || sender == ComboBoxDestTeren || sender == ComboBoxLoc)
    return;
  const QString now = ControlValueText(sender);
  if (now == FTextOnEnter) return;
  const QString old = FTextOnEnter;
  FTextOnEnter = now;
  FEditor->RecordControlChange(old, now, [this, sender](const QString& t) {
    SGUndoRedoManagerParcControlTextChanged(sender, t);
  });
  if (sender == ButtonedEditFisSemnAut) FPanel.PersAut.FisSemn = now;
  UpdateTitleLabel();
}

void TFormRidAV::AllEditExit(QObject* sender) {
  if (auto* le = qobject_cast<QLineEdit*>(sender); le && !le->isReadOnly()) {
    const QString t = le->text().simplified();
    if (t != le->text()) le->setText(t);
  }
  AllExit(sender);
}

bool TFormRidAV::ComboBoxAllKeyDown(QObject* sender, int key) {
  auto* c = qobject_cast<QComboBox*>(sender);
  if (!c) return false;
  if (key == Qt::Key_Delete || key == Qt::Key_Backspace) {
    c->setCurrentIndex(-1);
    return true;
  }
  if (key == Qt::Key_Escape && !c->view()->isVisible()) {
    SetOptPanelOpen(false);
    XStringGridParc->setFocus();
    return true;
  }
  return false;
}


void TFormRidAV::ShowSupTotalSC() { EditRealStot->SetValueReal(StrToRealOr0(FEditor->TotalText())); }


void TFormRidAV::SplitViewOptLucrEnter() {
  FAddressOnEnter = SCAddressPair(*FAddress);
  if (TWorkUndoStack* u = FStore->UndoStack()) u->BeginJoin();
}

void TFormRidAV::SplitViewOptLucrExit() {
  // Another unit or destination chosen in the panel: a change of the step.
  RecordAddressChangeSC(*FEditor, *FAddress, FAddressOnEnter, [this] { FillAddressBoxes(); });
  FAddressOnEnter = SCAddressPair(*FAddress);
  if (TWorkUndoStack* u = FStore->UndoStack()) u->EndJoin();
  UpdateTitleLabel();
}

bool TFormRidAV::InOptPanel(const QWidget* w) const {
  // Up through the parents, a combo box's list and a calendar (windows of
  // their own) included.
  for (; w; w = w->parentWidget())
    if (w == SplitViewOptLucr) return true;
  return false;
}

void TFormRidAV::OptPanelFocusChanged(QWidget* old, QWidget* now) {
  // Called after the field's own leaving, so its change is in the step.
  if (!FStore || !FEditor) return;
  const bool was = InOptPanel(old), is = InOptPanel(now);
  if (!was && is)
    SplitViewOptLucrEnter();
  else if (was && !is)
    SplitViewOptLucrExit();
}

void TFormRidAV::ButtonedEditAllChange(QLineEdit* sender) {
  if (!sender) return;
  if (sender == ButtonedEditFisDwg && FActionFisDwg) {
    const QString work = FEditor->WorkDir();
    const QString t = sender->text().trimmed();
    const QString abs = t.isEmpty() || QDir::isAbsolutePath(t) || work.isEmpty() ? t : QDir(work).filePath(t);
    ui::SetEditFileIcon(abs, sender, FActionFisDwg, FImagesFisDwg.get());
    // Without the file the button still brings up a CAD window showing it.
    FActionFisDwg->setVisible(!t.isEmpty());
  }
  // The whole path as the hint when the edit cannot show it.
  const int buttonW = sender->actions().isEmpty() ? 0 : ui::ScaleToFormDpi(this, 20);
  const int room = sender->width() - buttonW - ui::ScaleToFormDpi(this, 6);
  const bool cut = QFontMetrics(sender->font()).horizontalAdvance(sender->text()) > room;
  sender->setToolTip(cut ? sender->text() : QString());
}

bool TFormRidAV::ButtonedEditAllKeyPress(QLineEdit* sender, QChar key) {
  if (key.isNull()) return false;
  // "/" divides the folders here.
  if (!CMPathCharAccepted(key) && key != u'/') {
    ui::ShowColorHint(sender, SCText(7353, "Caracter neacceptat!"), 0, false, false, 0);
    QApplication::beep();
    return true;
  }
  return false;
}

void TFormRidAV::ButtonedEditFisSemnAutChange() {
  if (FActionFisSemn) ui::SetEditFileIcon(ButtonedEditFisSemnAut->text().trimmed(), ButtonedEditFisSemnAut,
                                          FActionFisSemn, FImagesFisSemn.get());
  ButtonedEditAllChange(ButtonedEditFisSemnAut);
}


void TFormRidAV::ButtonEditNumeAutClick() {
  if (IsProcessBusy()) return;
  // The documentation options on their authorised person.
  OptVUDStartPage = 1;
  OptVUDStartItem = -1;
  ToolButtonOptVUD->click();
}

void TFormRidAV::ComboBoxAllDropDown(QComboBox* sender) {
  FSaveFontStyle = sender->font();
  QFont plain = FSaveFontStyle;
  plain.setBold(false);
  sender->view()->setFont(plain);
}

void TFormRidAV::ComboBoxAllCloseUp(QComboBox* sender) { sender->setFont(FSaveFontStyle); }

void TFormRidAV::ComboBoxCategFolImplDrawItem(QPainter& painter, const QRect& rect, int index, bool selected) {
  const QString item = ComboBoxCategFolImpl->itemText(index);
  const int dash = item.indexOf(u'-');
  const QString code = (dash < 0 ? item : item.left(dash)).trimmed();
  const QString name = dash < 0 ? QString() : item.mid(dash + 1).trimmed();
  const QPalette& pal = ComboBoxCategFolImpl->palette();
  const QPen pen = painter.pen();
  painter.fillRect(rect, selected ? pal.highlight() : pal.base());
  painter.setPen(selected ? QColor(Qt::white) : pal.text().color());
  const QFontMetrics fm(painter.font());
  const int left = rect.left() + 2;
  painter.drawText(QRect(left, rect.top(), rect.width() - 2, rect.height()), Qt::AlignLeft | Qt::AlignVCenter, code);
  // The names in a column of their own, after the widest code.
  int codeW = 0;
  for (int i = 0; i < ComboBoxCategFolImpl->count(); ++i)
    codeW = std::max(codeW, fm.horizontalAdvance(ComboBoxCategFolImpl->itemText(i).section(u'-', 0, 0).trimmed()));
  const int nameX = left + codeW + ui::ScaleToFormDpi(this, 20);
  if (!name.isEmpty())
    painter.drawText(QRect(nameX, rect.top(), std::max(0, rect.right() - nameX), rect.height()),
                     Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("- ") + name);
  painter.setPen(pen);
}

void TFormRidAV::UpdateAddrCombosEnabled() {
  ComboBoxJud->setEnabled(true);
  ComboBoxTeritAdm->setEnabled(FAddress->UatEnabled());
  ComboBoxDestTeren->setEnabled(FAddress->DestEnabled());
  ComboBoxLoc->setEnabled(FAddress->LocEnabled());
  const std::pair<QLabel*, QComboBox*> labels[] = {
      {LabelJud, ComboBoxJud}, {LabelTeritAdm, ComboBoxTeritAdm}, {LabelDestTeren, ComboBoxDestTeren}, {LabelLoc, ComboBoxLoc}};
  for (const auto& [label, box] : labels)
    if (label) label->setEnabled(box->isEnabled());
  // The box whose code the sector takes stands in bold.
  QFont f = ComboBoxTeritAdm->font();
  f.setBold(FAddress->UatBold());
  ComboBoxTeritAdm->setFont(f);
  f.setBold(FAddress->LocEnabled());
  ComboBoxLoc->setFont(f);
}

}  // namespace plovit::cadastre::gui
