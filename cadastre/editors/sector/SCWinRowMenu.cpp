// The sector table's own menu (right click on a cell): undo and redo, find,
// find next and replace, fitting the columns to the window, cut, copy,
// paste, delete and select all, then the previews of the current row. The
// keys the window already serves are only shown on the items; the items
// follow the table each time the menu opens.
#include <QAction>
#include <QMenu>
#include <functional>

#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinRows.h"
#include "SCWinRowMenu.h"
#include "FormPlace.h"
#include "GenSCRows.h"
#include "HintWindows.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TSCWinRowMenu::BuildGridMenuSC() {
  if (W.PopupMenuGridParc) return;
  W.PopupMenuGridParc = new QMenu(&W);
  W.PopupMenuGridParc->setObjectName(QStringLiteral("PopupMenuGridParc"));
  QMenu* m = W.PopupMenuGridParc;
  const auto item = [this, m](const char* name, int line, const char* ro, const QKeySequence& keys,
                              std::function<void()> fn) {
    QAction* a = m->addAction(SCText(line, ro));
    a->setObjectName(QLatin1String(name));
    if (!keys.isEmpty()) {
      a->setShortcut(keys);
      // Shown only: the window's own keys do the work.
      a->setShortcutContext(Qt::WidgetShortcut);
    }
    TFormRidAV::connect(a, &QAction::triggered, &W, [fn] { fn(); });
    return a;
  };
  item("Undo", 8263, "Anulaţi modificarea", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { W.UndoClick(); });
  item("Redo", 8264, "Refaceţi modificarea", QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { W.RedoClick(); });
  m->addSeparator();
  item("Find", 8268, "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { W.FindClick(); });
  item("FindNext", 8269, "Căutaţi următorul ...", QKeySequence(Qt::Key_F3), [this] { W.FindNextClick(); });
  item("Replace", 8270, "Înlocuiţi ...", QKeySequence(Qt::CTRL | Qt::Key_H), [this] { W.ReplaceClick(); });
  m->addSeparator();
  item("AutoFitToWindow", 8271, "Potrivire automată în fereastră", QKeySequence(), [this] { AutoFitToWindowClick(); });
  m->addSeparator();
  item("CutGrid", 8272, "Decupaţi", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { W.CutGridClick(); });
  item("CopyGrid", 8273, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { W.CopyGridClick(); });
  item("PasteGrid", 8274, "Inseraţi", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { W.PasteGridClick(); });
  item("DeleteGrid", 8275, "Ştergeţi", QKeySequence(Qt::Key_Delete), [this] { W.DeleteGridClick(); });
  m->addSeparator();
  item("SelectallGrid", 8276, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A), [this] { SelectallGridClick(); });
  m->addSeparator();
  AddPrevDocItemsSC(m, 2);
  W.XStringGridParc->setContextMenuPolicy(Qt::CustomContextMenu);
  TFormRidAV::connect(W.XStringGridParc, &QWidget::customContextMenuRequested, &W,
          [this](const QPoint& at) { XStringGridParcContextPopup(at); });
}

void TSCWinRowMenu::XStringGridParcContextPopup(const QPoint& at) {
  W.XStringGridParc->ForceToStopCellEditing();
  UpdateGridMenuSC();
  W.PopupMenuGridParc->popup(W.XStringGridParc->mapToGlobal(at));
}

void TSCWinRowMenu::UpdateGridMenuSC() {
  if (!W.PopupMenuGridParc || !W.FStore) return;
  UpdatePrevDocItems(W.XStringGridParc->Row(), true);
  W.Rows().UpdateRenumButtons();
  TSCMenuInput in;
  in.tableEmpty = W.FStore->IsEmpty();
  in.descLocked = W.FDescLocked;
  in.workWithPts = W.FEditor && W.FEditor->Document().WorkFile().OptSectCad().WorkWithPts;
  in.editing = (W.XStringGridParc->Options & goEditing) != 0;
  in.canRenumSel = W.Rows().CanRenumSelCells();
  in.canDelSelEnt = W.Rows().CanDelSelEntFromDwg();
  in.enabledToCut = W.XStringGridParc->EnabledToCut();
  in.enabledToCopy = W.XStringGridParc->EnabledToCopy();
  in.enabledToPaste = W.XStringGridParc->EnabledToPaste();
  in.enabledToDelete = W.XStringGridParc->EnabledToDelete();
  const TSCMenuState s = SCGridMenuState(in);
  const TWorkUndoStack* st = W.FStore->UndoStack();
  const std::pair<const char*, bool> states[] = {
      {"Undo", st && st->CanUndo()}, {"Redo", st && st->CanRedo()}, {"Replace", s.Replace},
      {"CutGrid", s.CutGrid},        {"CopyGrid", s.CopyGrid},      {"PasteGrid", s.PasteGrid},
      {"DeleteGrid", s.DeleteGrid},  {"SelectallGrid", s.SelectallGrid}};
  for (const auto& [name, on] : states)
    if (QAction* a = W.PopupMenuGridParc->findChild<QAction*>(QLatin1String(name))) a->setEnabled(on);
  // The commands the tool bars show too: every action of the name.
  const std::pair<const char*, bool> commands[] = {{"UpdateDescImob", s.UpdateDescImob},
                                                   {"UpdateFromDescImob", s.UpdateFromDescImob},
                                                   {"RenumPoints", s.RenumPoints},
                                                   {"DelTypeImob", s.DelTypeImob}};
  for (const auto& [name, on] : commands)
    for (QAction* a : W.findChildren<QAction*>(QLatin1String(name))) a->setEnabled(on);
}

void TSCWinRowMenu::AutoFitToWindowClick() {
  if (W.IsProcessBusy()) return;
  ui::HideColorHint();
  W.Options().SetOptPanelOpen(false);
  // Room on the right for the row's menu button.
  const int rowButton = ui::ScaleToFormDpi(&W, 16) + 1;
  W.XStringGridParc->AutoFitToWindow(0, ui::ScaleToFormDpi(&W, 8) + rowButton - 4);
}

void TSCWinRowMenu::SelectallGridClick() {
  if (W.IsProcessBusy()) return;
  ui::HideColorHint();
  W.Options().SetOptPanelOpen(false);
  W.XStringGridParc->SelectAllCells();
}

}  // namespace plovit::cadastre::gui
