// The keys of a message list docked in an editor's window: a key that the
// window already gives one of its own actions or shortcuts is left to the
// window while the list is docked (two shortcuts of one key in a window
// cancel each other out, and neither runs); floating, the list has all its
// keys again.
#pragma once

#include <QAbstractButton>
#include <QAction>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <QList>
#include <QShortcut>
#include <QVariant>
#include <QWidget>

namespace plovit::cadastre::gui {

inline void ShareListKeysWithHost(const QWidget* form, QWidget* list, const QWidget* dockPanel) {
  const auto ours = [form](const QObject* o) {
    for (; o; o = o->parent())
      if (o == form) return true;
    return false;
  };
  QList<QKeySequence> taken;
  if (dockPanel) {
    const QWidget* host = dockPanel->window();
    for (const QAction* a : host->findChildren<QAction*>())
      if (!ours(a))
        for (const QKeySequence& k : a->shortcuts()) taken << k;
    for (const QShortcut* k : host->findChildren<QShortcut*>())
      if (!ours(k) && k->isEnabled()) taken << k->key();
  }
  for (QAction* a : list->actions()) {
    QVariant own = a->property("ownShortcut");
    if (!own.isValid()) {
      own = QVariant::fromValue(a->shortcut());
      a->setProperty("ownShortcut", own);
    }
    const QKeySequence key = own.value<QKeySequence>();
    a->setShortcut(!key.isEmpty() && taken.contains(key) ? QKeySequence() : key);
  }
}

// A message tree's popup attached or taken away: without it the tree takes
// none of the popup's keys either.
inline void AttachTreePopup(QWidget* tree, const QWidget* popup, bool on) {
  tree->setContextMenuPolicy(on ? Qt::CustomContextMenu : Qt::NoContextMenu);
  for (QAction* a : popup->actions())
    if (!a->shortcut().isEmpty()) {
      if (on)
        tree->addAction(a);
      else
        tree->removeAction(a);
    }
}

// The keys of a message tree: Backspace, Enter and Escape first narrow the
// selection to the current line; then Enter goes to the message, Alt+Enter
// shows it, and Escape presses Stop while a process runs (running). Returns
// whether the key was taken.
template <class Enter, class Show>
bool MsgTreeKeyPress(QTreeWidget* tree, const QKeyEvent* k, Enter&& enter, Show&& show, bool running,
                     QAbstractButton* stop) {
  const int key = k->key();
  const bool isEnter = key == Qt::Key_Return || key == Qt::Key_Enter;
  if (isEnter && (k->modifiers() & Qt::AltModifier)) {
    show();
    return true;
  }
  if (!isEnter && key != Qt::Key_Backspace && key != Qt::Key_Escape) return false;
  if (QTreeWidgetItem* current = tree->currentItem()) {
    const QSignalBlocker block(tree);
    tree->clearSelection();
    current->setSelected(true);
  }
  if (isEnter)
    enter();
  else if (key == Qt::Key_Escape && running && stop && stop->isEnabled())
    stop->click();
  return true;
}

// Alt with a left click on a message tree's viewport shows the message under
// the pointer (made current first). Returns whether the click was taken.
template <class Show>
bool MsgTreeAltClick(QTreeWidget* tree, const QMouseEvent* m, Show&& show) {
  if (m->button() != Qt::LeftButton || !(m->modifiers() & Qt::AltModifier)) return false;
  if (QTreeWidgetItem* n = tree->itemAt(m->position().toPoint())) {
    tree->setCurrentItem(n);
    show();
  }
  return true;
}

}  // namespace plovit::cadastre::gui
