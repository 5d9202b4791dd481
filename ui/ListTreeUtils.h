// Helpers over the program's list controls, so that every tree of messages,
// list of files or persons and memo of numbers behaves the same way:
// selecting, counting and clearing ticks, moving and deleting items, the
// full text of a cut item as hint, fitting list-view columns, searching a
// text in a tree or list view through the find dialog (wrapping round and
// asking whether to restart), and putting lines into a memo. Also a small
// owning tree of strings (TStringNodes).
//
// Trees are QTreeWidget (a node's index is its place in the fully expanded
// tree), list boxes and check list boxes QListWidget (a check list box has
// checkable items), list views TListViewStyle or any QTreeWidget in columns,
// memos QPlainTextEdit.
#pragma once

#include <QList>
#include <QVariant>
#include <QPoint>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QAbstractButton;
class QListWidget;
class QPlainTextEdit;
class QTreeWidget;
class QTreeWidgetItem;
class QWidget;

namespace plovit::ui {

struct TImageList;

// Texts of the searches (English defaults).
struct TListSearchTexts {
  QString TreeNotFound = QString::fromUtf8("Search string \u201E...\u201D was not found in the list.");
  QString TreeRestart = "Restart search from the beginning of the list?";
  QString ListNotFound = QString::fromUtf8("Search string \u201E...\u201D was not found in the list.");
  QString ListRestart = "Restart search from the beginning of the list?";
};
TListSearchTexts& ListSearchTexts();

// ---- trees ------------------------------------------------------------------------
QList<QTreeWidgetItem*> AllTreeNodes(const QTreeWidget* tree);  // display order, fully expanded
int CompareTreeNodesLogical(const QTreeWidgetItem* a, const QTreeWidgetItem* b);
bool IsTreeNodeVisible(const QTreeWidgetItem* node);
void SelectAllTreeNodes(QTreeWidget* tree);
QString GetSelectedTreeNodesText(const QTreeWidget* tree);
int IndexOfTreeNode(const QTreeWidget* tree, const QTreeWidgetItem* node);
// A node's image index is the integer in ImageIndexRole of its column 0.
inline constexpr int ImageIndexRole = Qt::UserRole + 3;
int IndexOfTreeNodeByImage(const QTreeWidget* tree, int imageIndex);  // -1 when none
QTreeWidgetItem* FindTreeNodeByImage(const QTreeWidget* tree, int imageIndex);
// The tree never shows a horizontal scroll bar.
void SetTreeViewNoHScroll(QTreeWidget* tree);
void DeleteTreeNode(QTreeWidget* tree, QTreeWidgetItem* node);
void ExpandAllTreeNodes(QTreeWidget* tree);
void CollapseAllTreeNodes(QTreeWidget* tree);
void ClearTreeView(QTreeWidget* tree);
int CountCheckedTreeNodesAtLevel(const QTreeWidget* tree, int level);
int CountCheckedChildNodes(const QTreeWidgetItem* node);
void UncheckAllTreeNodes(QTreeWidget* tree);
bool SearchTreeView(QTreeWidget* tree, const QString& text, bool& hasTextInside, bool onlyAscii,
                    bool caseSensitive, bool inSelection, bool findNext, bool selectText, bool startFromFirstPos);
void TreeFindEvent(const QString& textToFind, bool findNext, bool selectText, bool startFromFirstPos,
                   bool onlyAscii, bool caseSensitive, bool inSelection, bool& hasTextInside, bool& textFinded);
void ShowTreeFindDialog(QTreeWidget* tree, const QString& note);
void TreeFindNext(QTreeWidget* tree, const QString& note);
bool CloseTreeFindDialog();

// ---- list boxes ---------------------------------------------------------------------
void UpdateListBoxButtons(const QListWidget* list, QWidget* addCtrl, QWidget* deleteCtrl, QWidget* upCtrl,
                          QWidget* downCtrl, bool readOnly);
void SelectListBoxItem(QListWidget* list, int index);
void ListBoxDeleteSelected(QListWidget* list);
void StoreListBoxTextWidths(QListWidget* list);
void StoreListItemTextWidths(QListWidget* list);  // check list box: + the check box
// Mouse-move handlers: the hint becomes the full text of a cut item.
void ListBoxItemHint(QListWidget* list, const QPoint& pos);
void CheckListBoxItemHint(QListWidget* list, const QPoint& pos);
bool HasCheckedItems(const QListWidget* list);
int CountCheckedItems(const QListWidget* list);
int GetCheckListBoxHeight(const QListWidget* list, int n, int extra, bool withMargins);
void SwapCheckListItems(QListWidget* list, int i, int j);
void SelectFirstCheckedItem(QListWidget* list);
void CheckListBoxFromBools(const QList<bool>& bools, QListWidget* list);

// ---- list views -----------------------------------------------------------------------
// The image list of the list view's header; SetListViewHeaderImage shows
// image `imageIndex` of it in the header of `column`.
void SetListViewHeaderImages(QTreeWidget* view, const TImageList* images);
void SetListViewHeaderImage(QTreeWidget* view, int column, int imageIndex);
void CheckAllListViewItems(QTreeWidget* view, bool checked);
void AutoFitListViewColumns(QTreeWidget* view, int firstWidth, bool lastFill);
void SelectListViewItem(QTreeWidget* view, int index, bool makeVisible);
void GetListViewItemTexts2(const QTreeWidget* view, int index, QString& caption, QString& text1);
void GetListViewItemTexts3(const QTreeWidget* view, int index, QString& caption, QString& text1, QString& text2);
int FindListViewItem2(const QTreeWidget* view, const QString& caption, const QString& text1);
int FindListViewItem3(const QTreeWidget* view, const QString& caption, const QString& text1, const QString& text2);
bool SearchListView(QTreeWidget* view, const QString& text, bool& hasTextInside, bool onlyAscii,
                    bool caseSensitive, bool findNext, bool selectText, bool startFromFirstPos);
// The list view that ListViewFindNext searches (set by the caller).
void SetSearchListView(QTreeWidget* view);
void ListViewFindNext(const QString& textToFind, bool findNext, bool selectText, bool startFromFirstPos,
                      bool onlyAscii, bool caseSensitive, bool inSelection, bool& hasTextInside,
                      bool& textFinded);

// ---- memos -------------------------------------------------------------------------------
void MemoClearSelection(QPlainTextEdit* memo);
void MemoSelectLine(QPlainTextEdit* memo, int line);
void SetMemoText(QPlainTextEdit* memo, const QString& text, bool restoreEscapes, bool clearSel);
void MemoSetLines(QPlainTextEdit* memo, const QStringList& lines);
void DeleteDuplicateItems(QPlainTextEdit* memo);
void MemoPutLineByKey(QPlainTextEdit* memo, const QString& key, const QString& text, bool ignoreCase,
                      bool ignoreAccents);

// ---- owning tree of strings -----------------------------------------------------------------
class TStringNode;

class TStringNodes {
 public:
  TStringNodes() = default;
  ~TStringNodes() { Clear(); }
  TStringNodes(const TStringNodes&) = delete;
  TStringNodes& operator=(const TStringNodes&) = delete;

  int Count() const { return int(FItems.size()); }
  void Clear();
  TStringNode* GetItem(int index) const { return FItems.at(index); }
  void SetItem(int index, TStringNode* value) { FItems[index] = value; }  // the old node is not freed
  int Add(TStringNode* node);
  TStringNode* Add(const QString& data);
  int Insert(int index, TStringNode* node);
  TStringNode* Insert(int index, const QString& data);
  void Delete(int index) { FItems.removeAt(index); }  // does not free the node
  TStringNode* FindByData(const QString& data) const;
  int IndexOf(const TStringNode* node) const;
  int IndexOf(const QString& data) const;
  QStringList GetDataList() const;
  void SortAlphabetically();

 private:
  QList<TStringNode*> FItems;
};

class TStringNode {
 public:
  explicit TStringNode(const QString& data = QString()) : FData(data) {}
  QString FData;
  TStringNodes& Nodes() { return FNodes; }
  TStringNode* AddChild(const QString& data) { return FNodes.Add(data); }
  void AddChildNode(TStringNode* node) {
    if (node) FNodes.Add(node);
  }
  // Takes the child out of the list; the caller owns it afterwards.
  TStringNode* RemoveChild(int index);
  TStringNode* FindChild(const QString& data) const { return FNodes.FindByData(data); }

 private:
  TStringNodes FNodes;
};

}  // namespace plovit::ui
