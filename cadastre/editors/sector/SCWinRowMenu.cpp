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
#include "SCWinHints.h"
#include "FormPlace.h"
#include "FormViewPdf.h"
#include "GenSCRows.h"
#include "HintWindows.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TSCWinRowMenu::BuildGridMenuSC() {
  if (FGridMenu) return;
  FGridMenu = new QMenu(H.DialogParent());
  FGridMenu->setObjectName(QStringLiteral("PopupMenuGridParc"));
  QMenu* m = FGridMenu;
  const auto item = [this, m](const char* name, int line, const char* ro, const QKeySequence& keys,
                              std::function<void()> fn) {
    QAction* a = m->addAction(SCText(line, ro));
    a->setObjectName(QLatin1String(name));
    if (!keys.isEmpty()) {
      a->setShortcut(keys);
      // Shown only: the window's own keys do the work.
      a->setShortcutContext(Qt::WidgetShortcut);
    }
    QObject::connect(a, &QAction::triggered, &FContext, [fn] { fn(); });
    return a;
  };
  item("Undo", 8263, "Anulaţi modificarea", QKeySequence(Qt::CTRL | Qt::Key_Z), [this] { H.UndoClick(); });
  item("Redo", 8264, "Refaceţi modificarea", QKeySequence(Qt::CTRL | Qt::Key_Y), [this] { H.RedoClick(); });
  m->addSeparator();
  item("Find", 8268, "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F), [this] { H.FindClick(); });
  item("FindNext", 8269, "Căutaţi următorul ...", QKeySequence(Qt::Key_F3), [this] { H.FindNextClick(); });
  item("Replace", 8270, "Înlocuiţi ...", QKeySequence(Qt::CTRL | Qt::Key_H), [this] { H.ReplaceClick(); });
  m->addSeparator();
  // The land-title search of the check menu, on the selected cells.
  item("SelFindDBT", 9962, "Căutaţi în DDAPT folosind căsuţele selectate", QKeySequence(Qt::CTRL | Qt::Key_D), [this] {
    if (QAction* a = H.WindowCommand(QStringLiteral("ToolButtonSelFindDBT"))) a->trigger();
  });
  m->addSeparator();
  item("AutoFitToWindow", 8271, "Potrivire automată în fereastră", QKeySequence(), [this] { AutoFitToWindowClick(); });
  m->addSeparator();
  item("CutGrid", 8272, "Decupaţi", QKeySequence(Qt::CTRL | Qt::Key_X), [this] { H.CutGridClick(); });
  item("CopyGrid", 8273, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C), [this] { H.CopyGridClick(); });
  item("PasteGrid", 8274, "Inseraţi", QKeySequence(Qt::CTRL | Qt::Key_V), [this] { H.PasteGridClick(); });
  item("DeleteGrid", 8275, "Ştergeţi", QKeySequence(Qt::Key_Delete), [this] { H.DeleteGridClick(); });
  m->addSeparator();
  item("SelectallGrid", 8276, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A), [this] { SelectallGridClick(); });
  m->addSeparator();
  AddPrevDocItemsSC(m, 2);
  H.Table().setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(&H.Table(), &QWidget::customContextMenuRequested, &FContext,
                   [this](const QPoint& at) { XStringGridParcContextPopup(H.Table().mapToGlobal(at)); });
}

void TSCWinRowMenu::XStringGridParcContextPopup(const QPoint& global) {
  H.Table().ForceToStopCellEditing();
  UpdateGridMenuSC();
  FGridMenu->popup(global);
}

void TSCWinRowMenu::UpdateGridMenuSC() {
  if (!FGridMenu || !H.WorkRows()) return;
  ReleaseViewPdfHint();
  UpdatePrevDocItems(H.Table().Row(), true);
  H.Rows().UpdateRenumButtons();
  TSCMenuInput in;
  in.tableEmpty = H.WorkRows()->IsEmpty();
  in.descLocked = H.Rows().DescLocked();
  in.workWithPts = H.EditorMade() && H.Editor().Document().WorkFile().OptSectCad().WorkWithPts;
  const TXStringGrid& table = H.Table();
  in.editing = (table.Options & goEditing) != 0;
  in.canRenumSel = H.Rows().CanRenumSelCells();
  in.canDelSelEnt = H.Rows().CanDelSelEntFromDwg();
  in.enabledToCut = table.EnabledToCut();
  in.enabledToCopy = table.EnabledToCopy();
  in.enabledToPaste = table.EnabledToPaste();
  in.enabledToDelete = table.EnabledToDelete();
  const TSCMenuState s = SCGridMenuState(in);
  const TWorkUndoStack* st = H.WorkRows()->UndoStack();
  const std::pair<const char*, bool> states[] = {
      {"Undo", st && st->CanUndo()}, {"Redo", st && st->CanRedo()}, {"Replace", s.Replace},
      {"CutGrid", s.CutGrid},        {"CopyGrid", s.CopyGrid},      {"PasteGrid", s.PasteGrid},
      {"DeleteGrid", s.DeleteGrid},  {"SelectallGrid", s.SelectallGrid}};
  for (const auto& [name, on] : states)
    if (QAction* a = FGridMenu->findChild<QAction*>(QLatin1String(name))) a->setEnabled(on);
  // The commands the tool bars show too: every action of the name.
  const std::pair<const char*, bool> commands[] = {{"UpdateDescImob", s.UpdateDescImob},
                                                   {"UpdateFromDescImob", s.UpdateFromDescImob},
                                                   {"RenumPoints", s.RenumPoints},
                                                   {"DelTypeImob", s.DelTypeImob}};
  for (const auto& [name, on] : commands)
    H.EnableCommands(QLatin1String(name), on);
}

void TSCWinRowMenu::AutoFitToWindowClick() {
  if (H.IsProcessBusy()) return;
  HideHintsSC();
  H.Options().SetOptPanelOpen(false);
  // Room on the right for the row's menu button.
  const int rowButton = H.ScaleToEditorDpi(16) + 1;
  H.Table().AutoFitToWindow(0, H.ScaleToEditorDpi(8) + rowButton - 4);
}

void TSCWinRowMenu::SelectallGridClick() {
  if (H.IsProcessBusy()) return;
  HideHintsSC();
  H.Options().SetOptPanelOpen(false);
  H.Table().SelectAllCells();
}

}  // namespace plovit::cadastre::gui
