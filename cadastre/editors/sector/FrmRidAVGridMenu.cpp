// The sector table's own menu (right click on a cell): undo and redo, find,
// find next and replace, fitting the columns to the window, cut, copy,
// paste, delete and select all, then the previews of the current row. The
// keys the window already serves are only shown on the items; the items
// follow the table each time the menu opens.
#include <QAction>
#include <QMenu>

#include "FrmRidAV.h"
#include "FormPlace.h"
#include "GenSCRows.h"
#include "HintWindows.h"
#include "WorkGridStore.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

void TFormRidAV::BuildGridMenuSC() {
  if (PopupMenuGridParc) return;
  PopupMenuGridParc = new QMenu(this);
  PopupMenuGridParc->setObjectName(QStringLiteral("PopupMenuGridParc"));
  QMenu* m = PopupMenuGridParc;
  const auto item = [this, m](const char* name, int line, const char* ro, const QKeySequence& keys,
                              void (TFormRidAV::*fn)()) {
    QAction* a = m->addAction(SCText(line, ro));
    a->setObjectName(QLatin1String(name));
    if (!keys.isEmpty()) {
      a->setShortcut(keys);
      // Shown only: the window's own keys do the work.
      a->setShortcutContext(Qt::WidgetShortcut);
    }
    connect(a, &QAction::triggered, this, fn);
    return a;
  };
  item("Undo", 8263, "Anulaţi modificarea", QKeySequence(Qt::CTRL | Qt::Key_Z), &TFormRidAV::UndoClick);
  item("Redo", 8264, "Refaceţi modificarea", QKeySequence(Qt::CTRL | Qt::Key_Y), &TFormRidAV::RedoClick);
  m->addSeparator();
  item("Find", 8268, "Căutaţi ...", QKeySequence(Qt::CTRL | Qt::Key_F), &TFormRidAV::FindClick);
  item("FindNext", 8269, "Căutaţi următorul ...", QKeySequence(Qt::Key_F3), &TFormRidAV::FindNextClick);
  item("Replace", 8270, "Înlocuiţi ...", QKeySequence(Qt::CTRL | Qt::Key_H), &TFormRidAV::ReplaceClick);
  m->addSeparator();
  item("AutoFitToWindow", 8271, "Potrivire automată în fereastră", QKeySequence(), &TFormRidAV::AutoFitToWindowClick);
  m->addSeparator();
  item("CutGrid", 8272, "Decupaţi", QKeySequence(Qt::CTRL | Qt::Key_X), &TFormRidAV::CutGridClick);
  item("CopyGrid", 8273, "Copiaţi", QKeySequence(Qt::CTRL | Qt::Key_C), &TFormRidAV::CopyGridClick);
  item("PasteGrid", 8274, "Inseraţi", QKeySequence(Qt::CTRL | Qt::Key_V), &TFormRidAV::PasteGridClick);
  item("DeleteGrid", 8275, "Ştergeţi", QKeySequence(Qt::Key_Delete), &TFormRidAV::DeleteGridClick);
  m->addSeparator();
  item("SelectallGrid", 8276, "Selectaţi tot", QKeySequence(Qt::CTRL | Qt::Key_A), &TFormRidAV::SelectallGridClick);
  m->addSeparator();
  AddPrevDocItemsSC(m, 2);
  XStringGridParc->setContextMenuPolicy(Qt::CustomContextMenu);
  connect(XStringGridParc, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& at) { XStringGridParcContextPopup(at); });
}

void TFormRidAV::XStringGridParcContextPopup(const QPoint& at) {
  XStringGridParc->ForceToStopCellEditing();
  UpdateGridMenuSC();
  PopupMenuGridParc->popup(XStringGridParc->mapToGlobal(at));
}

void TFormRidAV::UpdateGridMenuSC() {
  if (!PopupMenuGridParc || !FStore) return;
  UpdatePrevDocItems(XStringGridParc->Row(), true);
  UpdateRenumButtons();
  TSCMenuInput in;
  in.editing = XStringGridParc->isEnabled();
  in.enabledToCut = XStringGridParc->EnabledToCut();
  in.enabledToCopy = XStringGridParc->EnabledToCopy();
  in.enabledToPaste = XStringGridParc->EnabledToPaste();
  in.enabledToDelete = XStringGridParc->EnabledToDelete();
  const TSCMenuState s = SCGridMenuState(in);
  const TWorkUndoStack* st = FStore->UndoStack();
  const std::pair<const char*, bool> states[] = {
      {"Undo", st && st->CanUndo()}, {"Redo", st && st->CanRedo()}, {"Replace", s.Replace},
      {"CutGrid", s.CutGrid},        {"CopyGrid", s.CopyGrid},      {"PasteGrid", s.PasteGrid},
      {"DeleteGrid", s.DeleteGrid},  {"SelectallGrid", s.SelectallGrid}};
  for (const auto& [name, on] : states)
    if (QAction* a = PopupMenuGridParc->findChild<QAction*>(QLatin1String(name))) a->setEnabled(on);
}

void TFormRidAV::AutoFitToWindowClick() {
  if (IsProcessBusy()) return;
  ui::HideColorHint();
  SetOptPanelOpen(false);
  // Room on the right for the row's menu button.
  const int rowButton = ui::ScaleToFormDpi(this, 16) + 1;
  XStringGridParc->AutoFitToWindow(0, ui::ScaleToFormDpi(this, 8) + rowButton - 4);
}

void TFormRidAV::SelectallGridClick() {
  if (IsProcessBusy()) return;
  ui::HideColorHint();
  SetOptPanelOpen(false);
  XStringGridParc->SelectAllCells();
}

}  // namespace plovit::cadastre::gui
