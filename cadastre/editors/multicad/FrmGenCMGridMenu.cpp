// The table's own menu (right click on a cell): undo and redo, the
// renumbering of work numbers, points and service contracts, find, find
// next and replace, fitting the columns to the window, cut, copy, paste,
// delete and select all, then the commands of the exchange files. The keys that other parts of the window already
// serve (Ctrl+T, Ctrl+P, Ctrl+F, Ctrl+C, Ctrl+V) are only shown here; undo,
// redo, find next and replace are served by the menu's own actions.
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "FormCheckTabCM.h"
#include "FrmGenCM.h"
#include "GenCMBatch.h"
#include "GenCMCommands.h"
#include "GenCMEditor.h"
#include "GenCMSync.h"
#include "GridCooFiles.h"
#include "GenCMRows.h"
#include "HintWindows.h"
#include "MsgBoxes.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TFormGenCM::BuildGridMenuCM() {
  FGridMenu = new QMenu(this);
  FGridMenu->setObjectName(QStringLiteral("PopupMenuGridCM"));
  const auto item = [this](const char* name, int line, const char* ro, const QKeySequence& keys, bool serve,
                           std::function<void()> fn) {
    QAction* a = FGridMenu->addAction(CMText(line, ro));
    a->setObjectName(QLatin1String(name));
    connect(a, &QAction::triggered, this, std::move(fn));
    if (!keys.isEmpty()) {
      a->setShortcut(keys);
      // Keys served elsewhere are only shown: the action is not on the window.
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      if (serve) XStringGridParc->addAction(a);
    }
    return a;
  };
  FActionUndoCM = item("Undo", 8263, "Anulaţi modificarea", QKeySequence(Qt::CTRL | Qt::Key_Z), true,
                       [this] { UndoClick(); });
  FActionRedoCM = item("Redo", 8264, "Refaceţi modificarea", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), true,
                       [this] { RedoClick(); });
  FGridMenu->addSeparator();
  item("RenumNrLucr", 8265, "Renumerotaţi numărul lucrării", QKeySequence(Qt::CTRL | Qt::Key_T), false,
       [this] { RenumNrLucrClick(); });
  item("RenumPoints", 8266, "Renumerotaţi punctele tuturor lucrărilor", QKeySequence(Qt::CTRL | Qt::Key_P), false,
       [this] { RenumPointsClick(); });
  item("RenNrCtrPrest", 8267, "Renumerotaţi număr contract prestări servicii", QKeySequence(), false,
       [this] { RenNrCtrPrestClick(); });
  FGridMenu->addSeparator();
  item("Find", 8268, "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F), false, [this] { FindClick(); });
  item("FindNext", 8269, "Căutaţi următorul ...", QKeySequence(Qt::Key_F3), true, [this] { FindNextClick(); });
  item("Replace", 8270, "Înlocuiţi ...", QKeySequence(Qt::CTRL | Qt::Key_H), true, [this] {
    ReplaceClick();
    EditNrLucr->setText(QString::number(FEditor->CountWorks()));
  });
  FGridMenu->addSeparator();
  item("AutoFitToWindow1", 8271, "Potrivire automată în fereastră", QKeySequence(), false,
       [this] { AutoFitToWindow1Click(); });
  FGridMenu->addSeparator();
  item("CutGrid", 8272, "Decupaţi", QKeySequence(Qt::CTRL | Qt::Key_X), false, [this] { CutGridClick(); });
  item("CopyGrid", 8273, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C), false, [this] { CopyGridClick(); });
  item("PasteGrid", 8274, "Inseraţi", QKeySequence(Qt::CTRL | Qt::Key_V), false, [this] { PasteGridClick(); });
  item("DeleteGrid", 8275, "Ştergeţi", QKeySequence(Qt::Key_Delete), false, [this] { DeleteGridClick(); });
  FGridMenu->addSeparator();
  item("SelectallGrid", 8276, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A), false,
       [this] { SelectallGridClick(); });
  // The table's exchange files, as on the buttons above the table.
  FGridMenu->addSeparator();
  item("RowLoadFile", 7381, "Preluaţi datele dintr-un fişier pentru rândul curent", QKeySequence(), false,
       [this] { ToolButtonRowLoadFileClick(); });
  item("RowsLoadFiles", 7383, "Încărcaţi imobile din fişiere ...", QKeySequence(), false,
       [this] { ToolButtonRowsLoadFilesClick(); });
  item("AttachScanFiles", 7385, "Ataşaţi actele scanate folosind numele fişierelor", QKeySequence(), false,
       [this] { ToolButtonAttachScanFilesClick(); });
  item("RowsSaveFilesCPxml", 8279, "Salvaţi imobilele selectate în fişiere CPxml", QKeySequence(), false,
       [this] { ToolButtonRowsSaveFilesCPxmlClick(); });
  item("SaveAllImobToCPxml", 8164, "Salvaţi imobilele într-un fişier CPxml", QKeySequence(), false,
       [this] { SaveAllImobToCPxmlClick(); });
  FGridMenu->addSeparator();
  item("SelFindDBT", 8280, "Căutaţi în DDAPT folosind căsuţele selectate", QKeySequence(Qt::CTRL | Qt::Key_D), false,
       [this] { ToolButtonSelFindDBTClick(); });
  XStringGridParc->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(XStringGridParc, &QWidget::customContextMenuRequested, this, &TFormGenCM::XStringGridParcContextPopup);
}

void TFormGenCM::FindNextClick() {
  if (!CommandFrame()) return;
  coordtables::GridFindNext(XStringGridParc, true,
                            [this](const QString& text, bool ascii, bool matchCase, bool inSel, bool& found) {
                              found = FindAllInGrid(text, ascii, matchCase, inSel);
                            });
}

void TFormGenCM::AutoFitToWindow1Click() {
  if (!CommandFrame()) return;
  XStringGridParc->AutoFitToWindow(XStringGridParc->viewport()->width(), 8);
}

void TFormGenCM::CopyGridClick() {
  if (CommandFrame()) CopySelectionToClipboard();
}

void TFormGenCM::PasteGridClick() {
  if (!CommandFrame()) return;
  // The paste of the key, with the table's payload and column rules.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(XStringGridParc, &press);
}

void TFormGenCM::SelectallGridClick() {
  if (CommandFrame()) XStringGridParc->SelectAllCells();
}

void TFormGenCM::XStringGridParcContextPopup(const QPoint& at) {
  if (XStringGridParc->EditorMode()) XStringGridParc->SetEditorMode(false);
  UpdateCommandStates();
  UpdateGridMenuCM();
  FGridMenu->popup(XStringGridParc->mapToGlobal(at));
}

void TFormGenCM::UpdateGridMenuCM() {
  const TWorkUndoStack* st = FStore->UndoStack();
  if (FActionUndoCM) FActionUndoCM->setEnabled(st && st->CanUndo());
  if (FActionRedoCM) FActionRedoCM->setEnabled(st && st->CanRedo());
  UpdateCommandStates();
}

bool TFormGenCM::UndoClick() {
  TWorkUndoStack* st = FStore->UndoStack();
  if (!st || !st->CanUndo() || XStringGridParc->EditorMode()) return false;
  const bool wasModified = FEditor->IsModified();
  st->Undo();
  std::fill(std::begin(FLastRowHint), std::end(FLastRowHint), -1);
  FRowMenuCache.Reset();
  EditNrLucr->setText(QString::number(FEditor->CountWorks()));
  // Unmodified only back at the saved state (the editor follows the
  // history's saved mark; a trimmed history has none).
  if (wasModified && !FEditor->IsModified())
    ui::ShowColorHint(XStringGridParc, CMText(8277, "Toate modificările au fost anulate"), 0, true, false, 0);
  UpdateGridMenuCM();
  return true;
}

bool TFormGenCM::RedoClick() {
  TWorkUndoStack* st = FStore->UndoStack();
  if (!st || !st->CanRedo() || XStringGridParc->EditorMode()) return false;
  st->Redo();
  FEditor->SetModified(true);
  std::fill(std::begin(FLastRowHint), std::end(FLastRowHint), -1);
  FRowMenuCache.Reset();
  EditNrLucr->setText(QString::number(FEditor->CountWorks()));
  UpdateGridMenuCM();
  return true;
}

int TFormGenCM::RenNrCtrPrestClick() {
  if (!CommandFrame()) return 0;
  if (ToolButtonLockColDesc->isChecked()) ToolButtonLockColDesc->setChecked(false);
  if (FEditor->CountWorks() == 0) {
    ShowMsgVUD(30);
    return 0;
  }
  constexpr int kColInfo = 13;
  TGridRect sel = XStringGridParc->SelRect();
  if (sel.Left <= kColInfo && sel.Right >= kColInfo) sel.Left = sel.Right = kColInfo;
  if (sel.Left != kColInfo || sel.Right != kColInfo || sel.Top < XStringGridParc->FixedRows()) {
    ShowMsgVUD(1563);
    return 0;
  }
  XStringGridParc->SetSelection(sel);
  QString start;
  const QString prompt =
      CMText(8278, "Numărul de la care începe renumerotarea contractelor de prestări servicii (Ex. 1, C12):");
  const bool ok = InputQuery ? InputQuery(prompt, start)
                             : ui::InputQueryDlg(this, CMText(6884, "Introduceţi"), prompt, start, 0, 38);
  if (!ok || start.trimmed().isEmpty()) return 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int n = RenumContrServCM(*FStore, sel.Top, sel.Bottom, start);
  QApplication::restoreOverrideCursor();
  // Recorded steps mark the table through the history, so undo can reach
  // the saved state again.
  ClearAllMsgCM();
  UpdateCommandStates();
  return n;
}

void TFormGenCM::DeleteGridClick() {
  if (!CommandFrame()) return;
  const TGridRect sel = XStringGridParc->SelRect();
  {
    // Through the work's history: one step undoes the whole clearing.
    TCMUndoStep step(*FStore);
    for (int r = std::max(sel.Top, FStore->FixedRows()); r <= sel.Bottom && r < FStore->RowCount(); ++r)
      for (int c = std::max(sel.Left, FStore->FixedCols()); c <= sel.Right && c < FStore->ColCount(); ++c) {
        if (XStringGridParc->Columns(c) && XStringGridParc->Columns(c)->LockedForChanges()) continue;
        if (c == wcHandle && FStore->Outline(r)) FStore->SetOutlineRecorded(r, nullptr);
        if (!FStore->Cell(c, r).isEmpty()) FStore->SetCellRecorded(c, r, QString());
      }
    UpdateDescInRectCM(*FStore, sel.Left, sel.Top, sel.Right, sel.Bottom);
  }
  std::fill(std::begin(FLastRowHint), std::end(FLastRowHint), -1);
  FRowMenuCache.Reset();
  ClearAllMsgCM();
  EditNrLucr->setText(QString::number(FEditor->CountWorks()));
  UpdateGridMenuCM();
}

void TFormGenCM::CutGridClick() {
  if (!CommandFrame()) return;
  CopySelectionToClipboard();
  DeleteGridClick();
}

}  // namespace plovit::cadastre::gui
