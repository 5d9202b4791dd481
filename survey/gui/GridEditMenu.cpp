#include "GridEditMenu.h"

#include <QAction>
#include <QMenu>

#include "FrmFindReplace.h"
#include "GridCooFiles.h"
#include "XStringGrid.h"

namespace plovit::survey::gui {

void TGridEditMenu::Build(QWidget* owner, TXStringGrid* g, const std::function<QString(int, const char*)>& capt,
                          std::function<void()> edited, std::function<void()> update) {
  FOwner = owner;
  FGrid = g;
  Menu = new QMenu(owner);
  auto add = [this](const QString& t, QKeySequence key, std::function<void()> run) {
    QAction* a = Menu->addAction(t);
    a->setShortcut(key);
    a->setShortcutContext(Qt::WidgetShortcut);
    QObject::connect(a, &QAction::triggered, FOwner, std::move(run));
    return a;
  };
  Find = add(capt(135, "Caută ..."), QKeySequence(Qt::CTRL | Qt::Key_F), [g] { coordtables::ShowGridFindDialog(g); });
  FindNext = add(capt(136, "Caută următorul ..."), QKeySequence(Qt::Key_F3), [g] { coordtables::GridFindNext(g); });
  Replace = add(capt(137, "Înlocuieşte ..."), QKeySequence(Qt::CTRL | Qt::Key_H),
                [g] { coordtables::ShowGridReplaceDialog(g); });
  Menu->addSeparator();
  auto changed = [g, edited] {
    g->viewport()->update();
    if (edited) edited();
  };
  Cut = add(capt(145, "Decupează"), QKeySequence(Qt::CTRL | Qt::Key_X), [g, changed] {
    g->CutSelection(true, false);
    changed();
  });
  Copy = add(capt(146, "Copiază"), QKeySequence(Qt::CTRL | Qt::Key_C), [g] { g->CopySelectionToClipBoard(); });
  Paste = add(capt(147, "Lipeşte"), QKeySequence(Qt::CTRL | Qt::Key_V), [g, changed] {
    g->PasteAndSelect(std::function<void(TXStringGrid*)>{});
    changed();
  });
  Delete = add(capt(148, "Şterge"), QKeySequence(Qt::Key_Delete), [g, changed] {
    g->ClearSelection(false);
    changed();
  });
  Menu->addSeparator();
  SelAll = add(capt(149, "Selectează tot"), QKeySequence(Qt::CTRL | Qt::Key_A), [g] {
    g->SelectAllCells();
    g->viewport()->update();
  });
  g->PopupMenu = Menu;
  g->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(g, &QWidget::customContextMenuRequested, owner, [this, g, update](const QPoint& p) {
    Update();
    if (update) update();
    Menu->popup(g->mapToGlobal(p));
  });
  g->OnEnter = [this, update](TXStringGrid*) {
    Update();
    if (update) update();
  };
}

QAction* TGridEditMenu::Add(const QString& text, bool separator, std::function<void()> run) {
  if (separator) Menu->addSeparator();
  QAction* a = Menu->addAction(text);
  a->setShortcutContext(Qt::WidgetShortcut);
  QObject::connect(a, &QAction::triggered, FOwner, std::move(run));
  return a;
}

void TGridEditMenu::Update() {
  const bool filled = !FGrid->IsEmpty();
  Find->setEnabled(filled);
  FindNext->setEnabled(filled);
  Replace->setEnabled(filled && (FGrid->Options & goEditing));
  Cut->setEnabled(FGrid->EnabledToCut());
  Copy->setEnabled(FGrid->EnabledToCopy());
  Paste->setEnabled(FGrid->EnabledToPaste());
  Delete->setEnabled(FGrid->EnabledToDelete());
  SelAll->setEnabled(true);
}

void TGridEditMenu::SetNames(const char* menu, const char* const (&items)[8]) {
  Menu->setObjectName(QLatin1String(menu));
  QAction* const acts[8] = {Find, FindNext, Replace, Cut, Copy, Paste, Delete, SelAll};
  for (int i = 0; i < 8; ++i) acts[i]->setObjectName(QLatin1String(items[i]));
}

}  // namespace plovit::survey::gui
