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

#include "CellEditor.h"
#include "FormCheckTabCM.h"
#include "FormPlace.h"
#include "FrmGenCMParts.h"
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
#include "VudGlobals.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TCMGridMenuPart::BuildGridMenuCM() {
  FGridMenu = new QMenu(&W.Owner());
  FGridMenu->setObjectName(QStringLiteral("PopupMenuGridCM"));
  const auto item = [this](const char* name, int line, const char* ro, const QKeySequence& keys, bool serve,
                           std::function<void()> fn) {
    QAction* a = FGridMenu->addAction(CMText(line, ro));
    a->setObjectName(QLatin1String(name));
    // Without fn the item's command is another part's: the window wires it.
    if (fn) QObject::connect(a, &QAction::triggered, &W.Owner(), std::move(fn));
    if (!keys.isEmpty()) {
      a->setShortcut(keys);
      // Keys served elsewhere are only shown: the action is not on the window.
      a->setShortcutContext(Qt::WidgetWithChildrenShortcut);
      if (serve) W.Grid().addAction(a);
    }
    return a;
  };
  FActionUndoCM = item("Undo", 8263, "Anulaţi modificarea", QKeySequence(Qt::CTRL | Qt::Key_Z), true,
                       [this] { UndoClick(); });
  FActionRedoCM = item("Redo", 8264, "Refaceţi modificarea", QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z), true,
                       [this] { RedoClick(); });
  FGridMenu->addSeparator();
  item("RenumNrLucr", 8265, "Renumerotaţi numărul lucrării", QKeySequence(Qt::CTRL | Qt::Key_T), false,
       nullptr);
  item("RenumPoints", 8266, "Renumerotaţi punctele tuturor lucrărilor", QKeySequence(Qt::CTRL | Qt::Key_P), false,
       nullptr);
  item("RenNrCtrPrest", 8267, "Renumerotaţi număr contract prestări servicii", QKeySequence(), false,
       [this] { RenNrCtrPrestClick(); });
  FGridMenu->addSeparator();
  item("Find", 8268, "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F), false, nullptr);
  item("FindNext", 8269, "Căutaţi următorul ...", QKeySequence(Qt::Key_F3), true, [this] { FindNextClick(); });
  item("Replace", 8270, "Înlocuiţi ...", QKeySequence(Qt::CTRL | Qt::Key_H), true, nullptr);
  FGridMenu->addSeparator();
  // The row commands of the tool buttons above the table.
  item("RenumSelRub", 8281, "Renumerotaţi căsuţele selectate", QKeySequence(), false,
                              nullptr);
  item("CompletSelRub", 8282, "Completaţi căsuţele selectate", QKeySequence(), false,
       nullptr);
  item("DelSelEntFromDwg", 8294, "Ştergeţi entităţile selectate din desen", QKeySequence(), false,
                            nullptr);
  item("AddAdrPers", 8283, "Adăugaţi adrese la persoane", QKeySequence(), false, nullptr);
  item("ReplacePers", 8284, "Înlocuiţi datele persoanelor", QKeySequence(), false,
       nullptr);
  item("SortPersAZ", 8285, "Sortaţi alfabetic persoanele", QKeySequence(), false, nullptr);
  item("ReplaceStr", 8286, "Înlocuiţi numele străzilor", QKeySequence(), false,
       nullptr);
  item("AddDeed", 8287, "Adăugaţi un act la actele imobilelor", QKeySequence(), false, nullptr);
  item("DeleteDeed", 8288, "Ştergeţi acte", QKeySequence(), false, nullptr);
  item("ReplaceDeed", 8289, "Înlocuiţi datele actelor", QKeySequence(), false,
       nullptr);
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
       nullptr);
  item("RowsLoadFiles", 7383, "Încărcaţi imobile din fişiere ...", QKeySequence(), false,
       nullptr);
  item("AttachScanFiles", 7385, "Ataşaţi actele scanate folosind numele fişierelor", QKeySequence(), false,
       nullptr);
  item("RowsSaveFilesCPxml", 8279, "Salvaţi imobilele selectate în fişiere CPxml", QKeySequence(), false,
       nullptr);
  item("SaveAllImobToCPxml", 8164, "Salvaţi imobilele într-un fişier CPxml", QKeySequence(), false,
       nullptr);
  FGridMenu->addSeparator();
  item("SelFindDBT", 8280, "Căutaţi în DDAPT folosind căsuţele selectate", QKeySequence(Qt::CTRL | Qt::Key_D), false,
       nullptr);
  // The row menu's items again, for the current row: each twin runs its
  // item and takes its enabled state.
  if (auto* rowMenu = W.Owner().findChild<QMenu*>(QStringLiteral("PopupMenuPrevDoc"))) {
    FGridMenu->addSeparator();
    QMenu* sub = FGridMenu->addMenu(CMText(9504, "Operaţiuni pe rândul curent"));
    sub->setObjectName(QStringLiteral("MenuRowOperCM"));
    for (QAction* a : rowMenu->actions()) {
      if (a->isSeparator()) continue;
      QAction* twin = sub->addAction(a->text());
      twin->setObjectName(a->objectName());
      twin->setShortcut(a->shortcut());
      twin->setShortcutContext(Qt::WidgetShortcut);
      twin->setEnabled(a->isEnabled());
      QObject::connect(twin, &QAction::triggered, a, &QAction::trigger);
      QObject::connect(a, &QAction::changed, twin, [a, twin] { twin->setEnabled(a->isEnabled()); });
    }
  }
  W.Grid().setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&W.Grid(), &QWidget::customContextMenuRequested, &W.Owner(),
                   [this](const QPoint& at) { XStringGridParcContextPopup(at); });
}

QAction* TCMGridMenuPart::GridMenuAction(const char* name) const {
  // The menu's own items (the row items' twins are the row menu's).
  return FGridMenu ? FGridMenu->findChild<QAction*>(QLatin1String(name), Qt::FindDirectChildrenOnly) : nullptr;
}

void TCMGridMenuPart::FindNextClick() {
  if (!W.CommandFrame()) return;
  coordtables::GridFindNext(&W.Grid(), true,
                            [this](const QString& text, bool ascii, bool matchCase, bool inSel, bool& found) {
                              found = W.FindAllInGridCM(text, ascii, matchCase, inSel);
                            });
}

void TCMGridMenuPart::AutoFitToWindow1Click() {
  if (!W.CommandFrame()) return;
  // Room on the right for the pictures of the row buttons.
  const auto* add = W.Owner().findChild<QToolButton*>(QStringLiteral("ToolButtonParcAdd"));
  const int images = add ? add->iconSize().width() : ui::ScaleToFormDpi(&W.Owner(), 16);
  W.Grid().AutoFitToWindow(0, ui::ScaleToFormDpi(&W.Owner(), 8) + images - 4);
}

void TCMGridMenuPart::CopyGridClick() {
  if (W.CommandFrame()) W.CopySelectionToClipboard();
}

void TCMGridMenuPart::PasteGridClick() {
  if (!W.CommandFrame()) return;
  // The paste of the key, with the table's payload and column rules.
  QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(&W.Grid(), &press);
}

void TCMGridMenuPart::SelectallGridClick() {
  if (W.CommandFrame()) W.Grid().SelectAllCells();
}

void TCMGridMenuPart::XStringGridParcContextPopup(const QPoint& at) {
  W.Grid().ForceToStopCellEditing();
  W.UpdateCommandStates();
  UpdateGridMenuCM();
  FGridMenu->popup(W.Grid().mapToGlobal(at));
}

void TCMGridMenuPart::UpdateGridMenuCM() {
  const TWorkUndoStack* st = W.Rows().UndoStack();
  if (FActionUndoCM) FActionUndoCM->setEnabled(st && st->CanUndo());
  if (FActionRedoCM) FActionRedoCM->setEnabled(st && st->CanRedo());
  // The points renumbered only when the works have points; replace while
  // the table may be edited; the clipboard items as the grid allows them.
  const TXStringGrid& g = W.Grid();
  const auto set = [this](const char* name, bool on) {
    if (QAction* a = GridMenuAction(name)) a->setEnabled(on);
  };
  set("RenumPoints", GWorkWithPts);
  set("Replace", (g.Options & goEditing) != 0);
  set("CutGrid", g.EnabledToCut());
  set("CopyGrid", g.EnabledToCopy());
  set("PasteGrid", g.EnabledToPaste());
  set("DeleteGrid", g.EnabledToDelete());
  set("SelectallGrid", true);
  W.UpdateCommandStates();
}

// A text being typed into a cell keeps Ctrl+Z and Ctrl+Y for itself; an
// editor only shown over the current cell (after Return) is closed first, so
// that it never writes back the text the step takes away.
bool TCMGridMenuPart::LeaveCellForHistory() {
  TXStringGrid& g = W.Grid();
  if (!g.EditorMode()) return true;
  if (const TCellEditor* e = g.CellEditor(); e && e->IsInEditMode) return false;
  g.SetEditorMode(false);
  return true;
}

bool TCMGridMenuPart::UndoClick() {
  TWorkDocument& doc = W.Editor().Document();
  if (!doc.CanUndo() || !LeaveCellForHistory()) return false;
  bool allUndone = false;
  if (!doc.Undo(&allUndone)) return false;
  W.ForgetRowStatesCM();
  W.UpdateNrTotLucr();
  // The commands refreshed first: their refresh hides a colour hint.
  UpdateGridMenuCM();
  if (allUndone) ui::ShowColorHint(&W.Grid(), CMText(8277, "Toate modificările au fost anulate"), 0, true, false, 0);
  return true;
}

bool TCMGridMenuPart::RedoClick() {
  if (!W.Editor().Document().CanRedo() || !LeaveCellForHistory() || !W.Editor().Document().Redo()) return false;
  W.ForgetRowStatesCM();
  W.UpdateNrTotLucr();
  UpdateGridMenuCM();
  return true;
}

int TCMGridMenuPart::RenNrCtrPrestClick() {
  if (!W.CommandFrame()) return 0;
  W.ReleaseColDescLock();
  if (W.Editor().CountWorks() == 0) {
    ShowMsgVUD(30);
    return 0;
  }
  constexpr int kColInfo = 13;
  TGridRect sel = W.Grid().SelRect();
  if (sel.Left <= kColInfo && sel.Right >= kColInfo) sel.Left = sel.Right = kColInfo;
  if (sel.Left != kColInfo || sel.Right != kColInfo || sel.Top < W.Grid().FixedRows()) {
    ShowMsgVUD(1563);
    return 0;
  }
  W.Grid().SetSelection(sel);
  QString start;
  const QString prompt =
      CMText(8278, "Numărul de la care începe renumerotarea contractelor de prestări servicii (Ex. 1, C12):");
  const bool ok = W.InputQueryCM(prompt, start);
  if (!ok || start.trimmed().isEmpty()) return 0;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const int n = RenumContrServCM(W.Rows(), sel.Top, sel.Bottom, start);
  QApplication::restoreOverrideCursor();
  // Recorded steps mark the table through the history, so undo can reach
  // the saved state again.
  ClearAllMsgCM();
  W.UpdateCommandStates();
  return n;
}

void TCMGridMenuPart::DeleteGridClick() {
  if (!W.CommandFrame()) return;
  const TGridRect sel = W.Grid().SelRect();
  {
    // Through the work's history: one step undoes the whole clearing.
    TCMUndoStep step(W.Rows());
    for (int r = std::max(sel.Top, W.Rows().FixedRows()); r <= sel.Bottom && r < W.Rows().RowCount(); ++r)
      for (int c = std::max(sel.Left, W.Rows().FixedCols()); c <= sel.Right && c < W.Rows().ColCount(); ++c) {
        if (W.Grid().Columns(c) && W.Grid().Columns(c)->LockedForChanges()) continue;
        if (c == wcHandle && W.Rows().Outline(r)) W.Rows().SetOutlineRecorded(r, nullptr);
        if (!W.Rows().Cell(c, r).isEmpty()) W.Rows().SetCellRecorded(c, r, QString());
      }
    UpdateDescInRectCM(W.Rows(), sel.Left, sel.Top, sel.Right, sel.Bottom);
  }
  W.ForgetRowStatesCM();
  ClearAllMsgCM();
  W.UpdateNrTotLucr();
  UpdateGridMenuCM();
}

void TCMGridMenuPart::CutGridClick() {
  if (!W.CommandFrame()) return;
  W.CopySelectionToClipboard();
  DeleteGridClick();
}

}  // namespace plovit::cadastre::gui
