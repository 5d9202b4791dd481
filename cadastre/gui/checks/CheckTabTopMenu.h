// The menu of a message window's top bar, PopupMenuWin: one item, Dockable1,
// the same docking toggle as the list's own menu item. The item shows the
// window's docking state each time the menu opens and hands a change on to
// the list's item; the menu opens on a right click on the top bar.
#pragma once

#include <QAction>
#include <QMenu>
#include <QSignalBlocker>
#include <QString>
#include <QWidget>

namespace plovit::cadastre::gui {

// The menu is owned by window; dockable is the window's docking state, which
// the list's toggle sets and the settings read.
inline QMenu* BuildTopBarMenu(QWidget* window, QWidget* panel, QAction* listToggle, const QString& caption,
                              const bool& dockable) {
  auto* menu = new QMenu(window);
  menu->setObjectName(QStringLiteral("PopupMenuWin"));
  QAction* item = menu->addAction(caption);
  item->setObjectName(QStringLiteral("Dockable1"));
  item->setCheckable(true);
  QObject::connect(menu, &QMenu::aboutToShow, window, [item, &dockable] {
    const QSignalBlocker block(item);
    item->setChecked(dockable);
  });
  QObject::connect(item, &QAction::toggled, listToggle, [listToggle](bool on) { listToggle->setChecked(on); });
  panel->setContextMenuPolicy(Qt::CustomContextMenu);
  QObject::connect(panel, &QWidget::customContextMenuRequested, menu,
                   [menu, panel](const QPoint& p) { menu->popup(panel->mapToGlobal(p)); });
  return menu;
}

}  // namespace plovit::cadastre::gui
