// The program's report list (persons, deeds, found parcels): a list in
// columns with row selection that draws a small coloured marker on flagged
// items, shows the full text of a cut cell as its hint at once, opens its own
// hint under the mouse pointer and copies the selected rows or values.
//
// An item's caption is column 0, its sub-items are columns 1..n. An item is
// flagged when its overlay index (OverlayRole) is 2147483647; the object of
// its first sub-item (ObjectRole on column 1) may hold a count of characters
// to drop from its end when the values are copied.
//
// Under a visual style other than the system look, selected rows are drawn
// in the style's colours (the hot look for the current row of a list
// without the focus). With ShowBtnInfo and state images, an item's state
// index (StateIndexRole) picks its info button's picture: 0 normal, 1 under
// the mouse, 2 selected; a negative or missing index shows no button.
// Pressing the button selects the item and emits BtnInfoClick.
#pragma once

#include <QColor>
#include <QIcon>
#include <QTreeWidget>

class QLabel;

namespace plovit::ui {

struct TImageList;

class TListViewStyle : public QTreeWidget {
  Q_OBJECT
 public:
  static constexpr int OverlayRole = Qt::UserRole + 1;
  static constexpr int ObjectRole = Qt::UserRole + 2;
  static constexpr int StateIndexRole = Qt::UserRole + 4;
  static constexpr int DataRole = Qt::UserRole;  // the item's data value (column 0)
  static constexpr int kMarkerOverlay = 2147483647;

  explicit TListViewStyle(QWidget* parent = nullptr);
  ~TListViewStyle() override;

  QColor CheckMarkerUnselColor = QColor(241, 105, 106);
  QColor CheckMarkerSelColor = QColor(241, 72, 72);

  bool ShowBtnInfo() const { return FShowBtnInfo; }
  void SetShowBtnInfo(bool value);
  // The pictures of the info button (normal, hot, selected); copied.
  void SetStateImages(const TImageList* images);
  int StateIndex(const QTreeWidgetItem* item) const;
  void SetStateIndex(QTreeWidgetItem* item, int index);
  // Whether (x, y) of the viewport lies on the info button of the item.
  bool IsOnBtnInfo(const QTreeWidgetItem* item, int x, int y) const;

  // Adds a row: caption and sub-items.
  QTreeWidgetItem* AddRow(const QString& caption, const QStringList& subItems = {});
  QString Caption(int row) const;
  QString SubItem(int row, int i) const;  // empty for a sub-item the row lacks

  void ReleaseHint();
  void ActivateHint(const QString& hintMsg);
  QString CopySelectedItems();   // also returns what went to the clipboard
  QString CopySelectedValues();

 signals:
  void BtnInfoClick(QTreeWidgetItem* item);

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool viewportEvent(QEvent* e) override;
  void mouseMoveEvent(QMouseEvent* e) override;
  void mousePressEvent(QMouseEvent* e) override;
  void selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) override;

 private:
  bool IsBtnInfoActive() const;
  void ResetBtnInfoImages();
  void DrawStyledSelection(QPainter* painter, const QStyleOptionViewItem& option, QTreeWidgetItem* item) const;

  QLabel* FWhint = nullptr;
  bool FShowBtnInfo = false;
  bool FNowUseClearIdxState = false;
  QList<QIcon> FStateImages;
  QSize FStateImageSize;
};

}  // namespace plovit::ui
