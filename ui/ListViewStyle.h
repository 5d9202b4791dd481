// The program's report list (persons, deeds, found parcels): a list in
// columns with row selection that draws a small coloured marker on flagged
// items, shows the full text of a cut cell as its hint at once, opens its own
// hint under the mouse pointer and copies the selected rows or values.
//
// An item's caption is column 0, its sub-items are columns 1..n. An item is
// flagged when its overlay index (OverlayRole) is 2147483647; the object of
// its first sub-item (ObjectRole on column 1) may hold a count of characters
// to drop from its end when the values are copied.
#pragma once

#include <QColor>
#include <QTreeWidget>

class QLabel;

namespace plovit::ui {

class TListViewStyle : public QTreeWidget {
  Q_OBJECT
 public:
  static constexpr int OverlayRole = Qt::UserRole + 1;
  static constexpr int ObjectRole = Qt::UserRole + 2;
  static constexpr int kMarkerOverlay = 2147483647;

  explicit TListViewStyle(QWidget* parent = nullptr);
  ~TListViewStyle() override;

  QColor CheckMarkerUnselColor = QColor(241, 105, 106);
  QColor CheckMarkerSelColor = QColor(241, 72, 72);

  // Adds a row: caption and sub-items.
  QTreeWidgetItem* AddRow(const QString& caption, const QStringList& subItems = {});
  QString Caption(int row) const;
  QString SubItem(int row, int i) const;  // empty for a sub-item the row lacks

  void ReleaseHint();
  void ActivateHint(const QString& hintMsg);
  QString CopySelectedItems();   // also returns what went to the clipboard
  QString CopySelectedValues();

 protected:
  void drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  bool viewportEvent(QEvent* e) override;

 private:
  QLabel* FWhint = nullptr;
};

}  // namespace plovit::ui
