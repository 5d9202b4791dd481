#include "MsgTreeFind.h"

#include <QTreeWidget>

#include <algorithm>
#include <functional>
#include <vector>

namespace plovit::cadastre::gui {

bool FindTreeItemText(QTreeWidget* tree, const QString& text, bool fromStart) {
  if (!tree || text.isEmpty()) return false;
  std::vector<QTreeWidgetItem*> all;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    all.push_back(n);
    for (int k = 0; k < n->childCount(); ++k) walk(n->child(k));
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
  size_t start = 0;
  if (!fromStart)
    if (auto it = std::find(all.begin(), all.end(), tree->currentItem()); it != all.end())
      start = size_t(it - all.begin()) + 1;
  for (size_t i = start; i < all.size(); ++i)
    if (all[i]->text(0).contains(text, Qt::CaseInsensitive)) {
      tree->clearSelection();
      tree->setCurrentItem(all[i]);  // goes to the message as a selection does
      all[i]->setSelected(true);
      tree->scrollToItem(all[i]);
      return true;
    }
  return false;
}

}  // namespace plovit::cadastre::gui
