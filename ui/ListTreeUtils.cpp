#include "ListTreeUtils.h"
#include "FormPlace.h"
#include "FrmFindReplace.h"
#include "MsgBoxes.h"

#include "ConvVal.h"
#include "FctStr.h"
#include "ImageUtils.h"

#include <QApplication>
#include <QHeaderView>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPointer>
#include <QScrollBar>
#include <QTextBlock>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>

namespace plovit::ui {

namespace {

QPointer<QTreeWidget>& SearchedTree() {
  static QPointer<QTreeWidget> t;
  return t;
}
bool& TreeSearchStarted() {
  static bool b = false;
  return b;
}
QPointer<QTreeWidget>& SearchedListView() {
  static QPointer<QTreeWidget> v;
  return v;
}

QString FoldForSearch(const QString& text, bool onlyAscii, bool caseSensitive) {
  QString s = onlyAscii ? QString::fromLatin1(plovit::UnicodeToAscii(text)) : text;
  return caseSensitive ? s : s.toUpper();
}

int Level(const QTreeWidgetItem* n) {
  int l = 0;
  for (auto* p = n->parent(); p; p = p->parent()) ++l;
  return l;
}

constexpr int kWidthRole = Qt::UserRole + 10;  // the stored text width of a list item

}  // namespace

TListSearchTexts& ListSearchTexts() {
  static TListSearchTexts t;
  return t;
}

// ---- trees ---------------------------------------------------------------------------------

QList<QTreeWidgetItem*> AllTreeNodes(const QTreeWidget* tree) {
  QList<QTreeWidgetItem*> out;
  if (!tree) return out;
  std::function<void(QTreeWidgetItem*)> walk = [&](QTreeWidgetItem* n) {
    out.append(n);
    for (int i = 0; i < n->childCount(); ++i) walk(n->child(i));
  };
  for (int i = 0; i < tree->topLevelItemCount(); ++i) walk(tree->topLevelItem(i));
  return out;
}

int CompareTreeNodesLogical(const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
  // Runs of digits compare as numbers, letters without regard to case.
  const QString x = a->text(0), y = b->text(0);
  int i = 0, j = 0;
  while (i < x.size() && j < y.size()) {
    if (x[i].isDigit() && y[j].isDigit()) {
      int i2 = i, j2 = j;
      while (i2 < x.size() && x[i2].isDigit()) ++i2;
      while (j2 < y.size() && y[j2].isDigit()) ++j2;
      QString nx = x.mid(i, i2 - i), ny = y.mid(j, j2 - j);
      while (nx.size() > 1 && nx[0] == QLatin1Char('0')) nx.remove(0, 1);
      while (ny.size() > 1 && ny[0] == QLatin1Char('0')) ny.remove(0, 1);
      if (nx.size() != ny.size()) return nx.size() < ny.size() ? -1 : 1;
      int c = nx.compare(ny);
      if (c) return c < 0 ? -1 : 1;
      i = i2;
      j = j2;
      continue;
    }
    int c = QString(x[i]).compare(QString(y[j]), Qt::CaseInsensitive);
    if (c) return c < 0 ? -1 : 1;
    ++i;
    ++j;
  }
  if (i < x.size()) return 1;
  if (j < y.size()) return -1;
  return 0;
}

bool IsTreeNodeVisible(const QTreeWidgetItem* node) {
  if (!node) return false;
  for (auto* p = node->parent(); p; p = p->parent())
    if (!p->isExpanded()) return false;
  return true;
}

void SelectAllTreeNodes(QTreeWidget* tree) {
  if (!tree || tree->topLevelItemCount() == 0) return;
  tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
  if (tree->focusPolicy() != Qt::NoFocus) tree->setFocus();
  tree->setUpdatesEnabled(false);
  tree->clearSelection();
  tree->expandAll();
  for (auto* n : AllTreeNodes(tree)) n->setSelected(true);
  tree->setUpdatesEnabled(true);
}

QString GetSelectedTreeNodesText(const QTreeWidget* tree) {
  const auto nodes = AllTreeNodes(tree);
  int first = -1, last = -1;
  for (int i = 0; i < nodes.size(); ++i)
    if (nodes[i]->isSelected()) {
      if (first < 0) first = i;
      last = i;
    }
  if (first < 0) return {};
  QString out;
  for (int i = first; i <= last; ++i) {
    auto* n = nodes[i];
    if (n->isSelected()) {
      if (!n->parent() || IsTreeNodeVisible(n))
        out += QString(Level(n), QLatin1Char('\t')) + n->text(0) + QStringLiteral("\r\n");
    } else {
      out += QStringLiteral("\r\n");
    }
  }
  return out;
}

int IndexOfTreeNode(const QTreeWidget* tree, const QTreeWidgetItem* node) {
  if (!node) return -1;
  return int(AllTreeNodes(tree).indexOf(const_cast<QTreeWidgetItem*>(node)));
}

int IndexOfTreeNodeByImage(const QTreeWidget* tree, int imageIndex) {
  if (!tree) return -1;
  const QList<QTreeWidgetItem*> all = AllTreeNodes(tree);
  for (int i = 0; i < all.size(); ++i) {
    const QVariant v = all[i]->data(0, ImageIndexRole);
    if (v.isValid() && v.toInt() == imageIndex) return i;
  }
  return -1;
}

QTreeWidgetItem* FindTreeNodeByImage(const QTreeWidget* tree, int imageIndex) {
  const int i = IndexOfTreeNodeByImage(tree, imageIndex);
  return i < 0 ? nullptr : AllTreeNodes(tree).at(i);
}

void SetTreeViewNoHScroll(QTreeWidget* tree) {
  if (tree) tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
}

void DeleteTreeNode(QTreeWidget*, QTreeWidgetItem* node) { delete node; }

void ExpandAllTreeNodes(QTreeWidget* tree) {
  if (!tree) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  tree->setUpdatesEnabled(false);
  tree->expandAll();
  if (tree->currentItem()) tree->scrollToItem(tree->currentItem());
  tree->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  tree->viewport()->update();
}

void CollapseAllTreeNodes(QTreeWidget* tree) {
  if (!tree) return;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  tree->setUpdatesEnabled(false);
  tree->collapseAll();
  if (tree->currentItem()) tree->scrollToItem(tree->currentItem());
  tree->setUpdatesEnabled(true);
  QApplication::restoreOverrideCursor();
  tree->viewport()->update();
}

void ClearTreeView(QTreeWidget* tree) {
  if (!tree) return;
  tree->setUpdatesEnabled(false);
  tree->clear();
  tree->setUpdatesEnabled(true);
}

int CountCheckedTreeNodesAtLevel(const QTreeWidget* tree, int level) {
  int n = 0;
  for (auto* node : AllTreeNodes(tree))
    if (Level(node) == level && (node->flags() & Qt::ItemIsUserCheckable) && node->checkState(0) != Qt::Unchecked)
      ++n;
  return n;
}

int CountCheckedChildNodes(const QTreeWidgetItem* node) {
  if (!node) return 0;
  int n = 0;
  for (int i = 0; i < node->childCount(); ++i)
    if (node->child(i)->checkState(0) == Qt::Checked) ++n;
  return n;
}

void UncheckAllTreeNodes(QTreeWidget* tree) {
  for (auto* n : AllTreeNodes(tree))
    if (n->flags() & Qt::ItemIsUserCheckable) n->setCheckState(0, Qt::Unchecked);
}

bool SearchTreeView(QTreeWidget* tree, const QString& text, bool& hasTextInside, bool onlyAscii,
                    bool caseSensitive, bool inSelection, bool findNext, bool selectText, bool startFromFirstPos) {
  hasTextInside = false;
  const auto nodes = AllTreeNodes(tree);
  const int n = int(nodes.size());
  if (n == 0 || text.isEmpty()) return false;
  const QString key = FoldForSearch(text, onlyAscii, caseSensitive);
  int start = 0;
  if (inSelection) {
    for (int i = 0; i < n; ++i)
      if (nodes[i]->isSelected()) {
        start = i;
        break;
      }
  } else if (!startFromFirstPos && tree->currentItem()) {
    start = qMax(0, int(nodes.indexOf(tree->currentItem())));
  }
  bool wrapped = false;
  if (findNext) {
    if (start == n - 1) wrapped = true;
    else start = start + 1;
  }
  int i = start;
  for (;;) {
    QTreeWidgetItem* node = nodes[i];
    if ((!inSelection || node->isSelected()) && FoldForSearch(node->text(0), onlyAscii, caseSensitive).contains(key)) {
      hasTextInside = true;
      if (wrapped) return false;
      if (selectText) {
        tree->clearSelection();
        tree->setCurrentItem(node);
        node->setSelected(true);
        tree->scrollToItem(node);
      }
      return true;
    }
    if (++i >= n) {
      i = 0;
      wrapped = true;
    }
    if (i == start) return false;
  }
}

void TreeFindEvent(const QString&, bool findNext, bool selectText, bool startFromFirstPos, bool onlyAscii,
                   bool caseSensitive, bool inSelection, bool& hasTextInside, bool& textFinded) {
  textFinded = false;
  QTreeWidget* tree = SearchedTree();
  if (!tree || tree->topLevelItemCount() == 0) return;
  MsgOwnerForm = tree->window();
  const QString text = FindReplaceLast().TextToFind;
  if (SearchTreeView(tree, text, hasTextInside, onlyAscii, caseSensitive, inSelection, findNext, selectText,
                     startFromFirstPos)) {
    textFinded = true;
  } else if (!hasTextInside) {
    ShowInfoMsg(plovit::ReplaceOnce(ListSearchTexts().TreeNotFound, QStringLiteral("..."), text), true, false, true);
  } else if (ShowConfirmMsg(ListSearchTexts().TreeRestart, true, false, false, true) == mrYes) {
    if (!inSelection) {
      tree->clearSelection();
      tree->setCurrentItem(tree->topLevelItem(0));
      tree->topLevelItem(0)->setSelected(true);
    }
    textFinded = SearchTreeView(tree, text, hasTextInside, onlyAscii, caseSensitive, inSelection, false, selectText,
                                startFromFirstPos);
  }
  MsgOwnerForm = nullptr;
}

void ShowTreeFindDialog(QTreeWidget* tree, const QString& note) {
  SearchedTree() = tree;
  TreeSearchStarted() = true;
  bool hasSel = tree && !tree->selectedItems().isEmpty();
  ShowFindReplaceDialog(tree, true, false, hasSel, note, TreeFindEvent, nullptr, nullptr, nullptr, nullptr);
}

void TreeFindNext(QTreeWidget* tree, const QString& note) {
  SearchedTree() = tree;
  TreeSearchStarted() = true;
  const auto& l = FindReplaceLast();
  if (l.TextToFind.isEmpty()) {
    ShowTreeFindDialog(tree, note);
    return;
  }
  bool has = false, found = false;
  TreeFindEvent(l.TextToFind, true, true, false, l.OnlyAscii, l.CaseSensitive, l.InSelection, has, found);
}

bool CloseTreeFindDialog() { return TreeSearchStarted() ? CloseFindReplaceDialog() : false; }

// ---- list boxes ----------------------------------------------------------------------------

void UpdateListBoxButtons(const QListWidget* list, QWidget* addCtrl, QWidget* deleteCtrl, QWidget* upCtrl,
                          QWidget* downCtrl, bool readOnly) {
  if (addCtrl) addCtrl->setEnabled(!readOnly);
  bool del = false;
  if (list && !readOnly && list->count() > 0) {
    if (list->selectionMode() == QAbstractItemView::SingleSelection) del = list->currentRow() >= 0;
    else del = !list->selectedItems().isEmpty();
  }
  if (deleteCtrl) deleteCtrl->setEnabled(del);
  const int c = list ? list->currentRow() : -1;
  if (upCtrl) upCtrl->setEnabled(!readOnly && c >= 1);
  if (downCtrl) downCtrl->setEnabled(!readOnly && del && c < list->count() - 1);
}

void SelectListBoxItem(QListWidget* list, int index) {
  if (!list) return;
  if (list->count() > 0 && index >= 0 && index < list->count()) {
    list->setCurrentRow(index);
    list->item(index)->setSelected(true);
  } else {
    list->setCurrentRow(-1);
  }
}

void ListBoxDeleteSelected(QListWidget* list) {
  if (!list) return;
  const int n = list->count(), c = list->currentRow();
  QList<int> sel;
  for (int i = 0; i < n; ++i)
    if (list->item(i)->isSelected()) sel << i;
  const int s = int(sel.size());
  if (s == 0 || c < 0) return;
  int next;
  if (s == 1) {
    next = qMin(c, n - s - 1);
  } else {
    // The first unselected item from the current one on keeps the place
    // (its index less the selected items before it); without one the last
    // item that remains.
    next = c;
    while (next < n && list->item(next)->isSelected()) ++next;
    if (next >= n) next = n - s - 1;
    else next -= int(std::count_if(sel.begin(), sel.end(), [next](int i) { return i < next; }));
  }
  for (int k = s - 1; k >= 0; --k) delete list->takeItem(sel[k]);
  list->clearSelection();
  SelectListBoxItem(list, next);
}

void StoreListBoxTextWidths(QListWidget* list) {
  if (!list) return;
  list->setProperty("tag", -1);
  QFontMetrics fm(list->font());
  for (int i = 0; i < list->count(); ++i) list->item(i)->setData(kWidthRole, fm.horizontalAdvance(list->item(i)->text()));
}

void StoreListItemTextWidths(QListWidget* list) {
  if (!list) return;
  list->setProperty("tag", -1);
  QFontMetrics fm(list->font());
  const int box = MulDiv(16, FormDpi(list), DefaultDpi);
  for (int i = 0; i < list->count(); ++i)
    list->item(i)->setData(kWidthRole, fm.horizontalAdvance(list->item(i)->text()) + box);
}

namespace {
int HintItemAt(QListWidget* list, const QPoint& pos) {
  QListWidgetItem* it = list->itemAt(pos);
  int i = it ? list->row(it) : -1;
  if (i != list->property("tag").toInt()) QToolTip::hideText();
  list->setProperty("tag", i);
  return i;
}
}  // namespace

void ListBoxItemHint(QListWidget* list, const QPoint& pos) {
  if (!list) return;
  int i = HintItemAt(list, pos);
  list->setToolTip(QString());
  if (i >= 0 && list->count() > 0 && list->item(i)->data(kWidthRole).toInt() >= list->width() - 2)
    list->setToolTip(list->item(i)->text());
}

void CheckListBoxItemHint(QListWidget* list, const QPoint& pos) {
  if (!list || list->count() == 0) return;
  int i = HintItemAt(list, pos);
  if (i < 0) {
    list->setToolTip(QString());
    return;
  }
  int w = list->width() - 2;
  list->setToolTip(list->item(i)->data(kWidthRole).toInt() >= w ? list->item(i)->text() : QString());
}

bool HasCheckedItems(const QListWidget* list) { return CountCheckedItems(list) > 0; }

int CountCheckedItems(const QListWidget* list) {
  int n = 0;
  if (!list) return 0;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) ++n;
  return n;
}

int GetCheckListBoxHeight(const QListWidget* list, int n, int extra, bool withMargins) {
  if (!list) return extra;
  if (n == 0 || n > list->count()) n = list->count();
  int itemH = list->count() ? list->sizeHintForRow(0) : list->fontMetrics().height();
  int h = extra + n * itemH;
  if (withMargins) h += list->contentsMargins().top() + list->contentsMargins().bottom();
  return h + MulDiv(2, FormDpi(list), DefaultDpi);
}

void SwapCheckListItems(QListWidget* list, int i, int j) {
  if (!list || i == j || i < 0 || j < 0 || i >= list->count() || j >= list->count()) return;
  auto* a = list->item(i);
  auto* b = list->item(j);
  QString t = a->text();
  Qt::CheckState cs = a->checkState();
  QVariant d = a->data(Qt::UserRole);
  a->setText(b->text());
  a->setCheckState(b->checkState());
  a->setData(Qt::UserRole, b->data(Qt::UserRole));
  b->setText(t);
  b->setCheckState(cs);
  b->setData(Qt::UserRole, d);
  list->setCurrentRow(j);
}

void SelectFirstCheckedItem(QListWidget* list) {
  if (!list) return;
  for (int i = 0; i < list->count(); ++i)
    if (list->item(i)->checkState() == Qt::Checked) {
      list->setCurrentRow(i);
      return;
    }
}

void CheckListBoxFromBools(const QList<bool>& bools, QListWidget* list) {
  if (!list || bools.isEmpty() || bools.size() != list->count()) return;
  int first = -1;
  for (int i = 0; i < list->count(); ++i) {
    list->item(i)->setCheckState(bools[i] ? Qt::Checked : Qt::Unchecked);
    if (bools[i] && first < 0) first = i;
  }
  if (first >= 0) list->scrollToItem(list->item(first), QAbstractItemView::PositionAtTop);
}

// ---- list views ---------------------------------------------------------------------------------

namespace {
const char* const kHeaderImages = "plovitHeaderImages";
}

void SetListViewHeaderImages(QTreeWidget* view, const TImageList* images) {
  if (view && images) view->setProperty(kHeaderImages, QVariant::fromValue(images->Images));
}

void SetListViewHeaderImage(QTreeWidget* view, int column, int imageIndex) {
  if (!view || !view->headerItem() || column < 0 || column >= view->columnCount()) return;
  const QList<QIcon> images = view->property(kHeaderImages).value<QList<QIcon>>();
  view->headerItem()->setIcon(column, imageIndex >= 0 && imageIndex < images.size() ? images[imageIndex] : QIcon());
  view->header()->viewport()->update();
}

void CheckAllListViewItems(QTreeWidget* view, bool checked) {
  if (!view) return;
  for (int i = 0; i < view->topLevelItemCount(); ++i)
    view->topLevelItem(i)->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

void AutoFitListViewColumns(QTreeWidget* view, int firstWidth, bool lastFill) {
  if (!view) return;
  QFontMetrics fm(view->font());
  const int cols = view->columnCount();
  QList<int> w(cols, 0);
  for (int c = 0; c < cols; ++c) w[c] = fm.horizontalAdvance(view->headerItem()->text(c));
  for (int i = 0; i < view->topLevelItemCount(); ++i) {
    auto* it = view->topLevelItem(i);
    for (int c = 0; c < cols; ++c) w[c] = qMax(w[c], fm.horizontalAdvance(it->text(c)));
  }
  if (firstWidth > 0 && cols > 0) w[0] = firstWidth;
  const int pad = MulDiv(12, FormDpi(view), DefaultDpi);
  for (int c = 0; c < cols; ++c) {
    bool fill = lastFill && c == cols - 1;
    if (fill) {
      view->header()->setStretchLastSection(true);
    } else {
      view->setColumnWidth(c, w[c] + pad);
    }
  }
  if (!lastFill) view->header()->setStretchLastSection(false);
}

void SelectListViewItem(QTreeWidget* view, int index, bool makeVisible) {
  if (!view || index < 0 || index >= view->topLevelItemCount()) return;
  view->setCurrentItem(view->topLevelItem(index));
  if (makeVisible) view->scrollToItem(view->topLevelItem(index));
}

void GetListViewItemTexts2(const QTreeWidget* view, int index, QString& caption, QString& text1) {
  caption.clear();
  text1.clear();
  if (!view || index < 0 || index >= view->topLevelItemCount() || view->columnCount() < 2) return;
  caption = view->topLevelItem(index)->text(0);
  text1 = view->topLevelItem(index)->text(1);
}

void GetListViewItemTexts3(const QTreeWidget* view, int index, QString& caption, QString& text1, QString& text2) {
  caption.clear();
  text1.clear();
  text2.clear();
  if (!view || index < 0 || index >= view->topLevelItemCount() || view->columnCount() < 3) return;
  auto* it = view->topLevelItem(index);
  caption = it->text(0);
  text1 = it->text(1);
  text2 = it->text(2);
}

int FindListViewItem2(const QTreeWidget* view, const QString& caption, const QString& text1) {
  if (!view || view->topLevelItemCount() == 0 || view->columnCount() < 2) return -1;
  for (int i = 0; i < view->topLevelItemCount(); ++i) {
    auto* it = view->topLevelItem(i);
    if (it->text(0) == caption && it->text(1) == text1) return i;
  }
  return -1;
}

int FindListViewItem3(const QTreeWidget* view, const QString& caption, const QString& text1, const QString& text2) {
  if (!view || view->topLevelItemCount() == 0 || view->columnCount() < 3) return -1;
  for (int i = 0; i < view->topLevelItemCount(); ++i) {
    auto* it = view->topLevelItem(i);
    if (it->text(0) == caption && it->text(1) == text1 && it->text(2) == text2) return i;
  }
  return -1;
}

bool SearchListView(QTreeWidget* view, const QString& text, bool& hasTextInside, bool onlyAscii,
                    bool caseSensitive, bool findNext, bool selectText, bool startFromFirstPos) {
  hasTextInside = false;
  const int n = view ? view->topLevelItemCount() : 0;
  if (n == 0 || text.isEmpty()) return false;
  const QString key = FoldForSearch(text, onlyAscii, caseSensitive);
  int start = 0;
  if (!startFromFirstPos && view->currentItem())
    start = qMax(0, view->indexOfTopLevelItem(view->currentItem()));
  bool wrapped = false;
  if (findNext) {
    if (start == n - 1) wrapped = true;
    else start = start + 1;
  }
  int i = start;
  for (;;) {
    auto* it = view->topLevelItem(i);
    bool match = false;
    for (int c = 0; c < view->columnCount() && !match; ++c)
      match = FoldForSearch(it->text(c), onlyAscii, caseSensitive).contains(key);
    if (match) {
      hasTextInside = true;
      if (wrapped) return false;
      if (selectText) {
        view->clearSelection();
        SelectListViewItem(view, i, true);
        it->setSelected(true);
      }
      return true;
    }
    if (++i >= n) {
      i = 0;
      wrapped = true;
    }
    if (i == start) return false;
  }
}

void SetSearchListView(QTreeWidget* view) { SearchedListView() = view; }

void ListViewFindNext(const QString&, bool findNext, bool selectText, bool startFromFirstPos, bool onlyAscii,
                      bool caseSensitive, bool, bool& hasTextInside, bool& textFinded) {
  textFinded = false;
  QTreeWidget* view = SearchedListView();
  if (!view || view->topLevelItemCount() == 0) return;
  MsgOwnerForm = view->window();
  const QString text = FindReplaceLast().TextToFind;
  if (SearchListView(view, text, hasTextInside, onlyAscii, caseSensitive, findNext, selectText, startFromFirstPos)) {
    textFinded = true;
  } else if (!hasTextInside) {
    ShowInfoMsg(plovit::ReplaceOnce(ListSearchTexts().ListNotFound, QStringLiteral("..."), text), true, false, true);
  } else if (ShowConfirmMsg(ListSearchTexts().ListRestart, true, false, false, true) == mrYes) {
    SelectListViewItem(view, 0, true);
    textFinded = SearchListView(view, text, hasTextInside, onlyAscii, caseSensitive, false, selectText,
                                startFromFirstPos);
  }
  MsgOwnerForm = nullptr;
}

// ---- memos --------------------------------------------------------------------------------------

void MemoClearSelection(QPlainTextEdit* memo) {
  if (!memo) return;
  QTextCursor c = memo->textCursor();
  c.movePosition(QTextCursor::Start);
  memo->setTextCursor(c);
}

void MemoSelectLine(QPlainTextEdit* memo, int line) {
  if (!memo) return;
  QTextBlock b = memo->document()->findBlockByNumber(line);
  if (!b.isValid() || line < 0) return;
  QTextCursor c(b);
  c.movePosition(QTextCursor::EndOfBlock, QTextCursor::KeepAnchor);
  memo->setTextCursor(c);
  memo->ensureCursorVisible();
  if (memo->focusPolicy() != Qt::NoFocus) memo->setFocus();
}

void SetMemoText(QPlainTextEdit* memo, const QString& text, bool restoreEscapes, bool clearSel) {
  if (!memo) return;
  memo->clear();
  if (text.isEmpty()) return;
  memo->setPlainText(restoreEscapes ? plovit::RestoreCtrlChars(text) : text);
  if (clearSel) MemoClearSelection(memo);
}

void MemoSetLines(QPlainTextEdit* memo, const QStringList& lines) {
  if (!memo) return;
  memo->clear();
  memo->setPlainText(lines.join(QLatin1Char('\n')));
  MemoClearSelection(memo);
}

void DeleteDuplicateItems(QPlainTextEdit* memo) {
  if (!memo || memo->document()->isEmpty()) return;
  QStringList kept;
  for (const QString& raw : memo->toPlainText().split(QLatin1Char('\n'))) {
    QString s = plovit::TrimBlanks(plovit::DelCtrlCharsAll(raw));
    if (!s.isEmpty() && !kept.contains(s)) kept << s;
  }
  memo->setPlainText(kept.join(QLatin1Char('\n')));
}

void MemoPutLineByKey(QPlainTextEdit* memo, const QString& key, const QString& text, bool ignoreCase,
                      bool ignoreAccents) {
  if (!memo) return;
  QWidget* parent = memo->parentWidget();
  if (parent) parent->setUpdatesEnabled(false);
  memo->setLineWrapMode(QPlainTextEdit::NoWrap);
  QStringList lines = memo->document()->isEmpty() ? QStringList() : memo->toPlainText().split(QLatin1Char('\n'));
  int target = -1;
  for (int i = 0; i < lines.size(); ++i)
    if (plovit::PosOpt(key, lines[i], ignoreCase, ignoreAccents) == 1) {
      target = i;
      break;
    }
  bool changed = true;
  if (target >= 0) {
    lines[target] = text;
  } else if (!lines.contains(text)) {
    if (lines.isEmpty()) {
      lines << text;
      target = 0;
    } else if (lines[0].isEmpty()) {
      lines[0] = text;
      target = 0;
    } else {
      lines << text;
      target = int(lines.size()) - 1;
    }
  } else {
    changed = false;
  }
  if (changed) memo->setPlainText(lines.join(QLatin1Char('\n')));
  memo->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  if (parent) parent->setUpdatesEnabled(true);
  memo->ensureCursorVisible();
  if (target >= 0) MemoSelectLine(memo, target);
}

// ---- TStringNodes ----------------------------------------------------------------------------------

void TStringNodes::Clear() {
  for (TStringNode* n : FItems) delete n;
  FItems.clear();
}

int TStringNodes::Add(TStringNode* node) {
  FItems.append(node);
  return Count() - 1;
}

TStringNode* TStringNodes::Add(const QString& data) {
  auto* n = new TStringNode(data);
  FItems.append(n);
  return n;
}

int TStringNodes::Insert(int index, TStringNode* node) {
  FItems.insert(index, node);
  return index;
}

TStringNode* TStringNodes::Insert(int index, const QString& data) {
  auto* n = new TStringNode(data);
  FItems.insert(index, n);
  return n;
}

TStringNode* TStringNodes::FindByData(const QString& data) const {
  for (TStringNode* n : FItems)
    if (n->FData == data) return n;
  return nullptr;
}

int TStringNodes::IndexOf(const TStringNode* node) const {
  return node ? int(FItems.indexOf(const_cast<TStringNode*>(node))) : -1;
}

int TStringNodes::IndexOf(const QString& data) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[i]->FData == data) return i;
  return -1;
}

QStringList TStringNodes::GetDataList() const {
  QStringList out;
  for (TStringNode* n : FItems) out << n->FData;
  return out;
}

void TStringNodes::SortAlphabetically() {
  std::stable_sort(FItems.begin(), FItems.end(), [](const TStringNode* a, const TStringNode* b) {
    return QString::compare(a->FData, b->FData, Qt::CaseInsensitive) < 0;
  });
}

TStringNode* TStringNode::RemoveChild(int index) {
  if (index < 0 || index >= FNodes.Count()) return nullptr;
  TStringNode* n = FNodes.GetItem(index);
  FNodes.Delete(index);
  return n;
}

}  // namespace plovit::ui
