// A layout that lays its widgets out in a row and goes on in the next row
// when the row is full: a tool bar of many buttons keeps every button in
// sight on a narrow window or a large screen scale, where a QToolBar would
// fold the ones that do not fit into its overflow menu.
// Header only.
#pragma once

#include <QLayout>
#include <QList>
#include <QRect>
#include <QStyle>
#include <QWidget>
#include <QWidgetItem>

#include <algorithm>

namespace plovit::ui {

class TFlowLayout : public QLayout {
 public:
  explicit TFlowLayout(QWidget* parent = nullptr, int hSpacing = 4, int vSpacing = 2)
      : QLayout(parent), FHSpace(hSpacing), FVSpace(vSpacing) {
    setContentsMargins(0, 0, 0, 0);
  }
  ~TFlowLayout() override {
    while (QLayoutItem* item = takeAt(0)) delete item;
  }
  void addItem(QLayoutItem* item) override { FItems.append(item); }
  // The widget at place index (at the end for an index out of range).
  void InsertWidget(int index, QWidget* w) {
    addChildWidget(w);
    FItems.insert(std::clamp(index, 0, int(FItems.size())), new QWidgetItem(w));
    invalidate();
  }
  int horizontalSpacing() const { return FHSpace; }
  int count() const override { return int(FItems.size()); }
  QLayoutItem* itemAt(int index) const override { return FItems.value(index); }
  QLayoutItem* takeAt(int index) override {
    return index >= 0 && index < FItems.size() ? FItems.takeAt(index) : nullptr;
  }
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override { return DoLayout(QRect(0, 0, width, 0), true); }
  void setGeometry(const QRect& rect) override {
    QLayout::setGeometry(rect);
    DoLayout(rect, false);
  }
  QSize sizeHint() const override {
    // One row of everything: the width the bar asks for when there is room.
    const QMargins m = contentsMargins();
    int w = 0, h = 0, n = 0;
    for (const QLayoutItem* item : FItems) {
      if (item->isEmpty()) continue;
      const QSize s = item->sizeHint();
      w += s.width() + (n++ ? FHSpace : 0);
      h = std::max(h, s.height());
    }
    return {w + m.left() + m.right(), h + m.top() + m.bottom()};
  }
  QSize minimumSize() const override {
    // The widest single item: the bar may be narrowed down to it.
    QSize size;
    for (const QLayoutItem* item : FItems)
      if (!item->isEmpty()) size = size.expandedTo(item->minimumSize());
    const QMargins m = contentsMargins();
    return size + QSize(m.left() + m.right(), m.top() + m.bottom());
  }

 private:
  // The items placed in rows within rect (or only measured); the height used.
  int DoLayout(const QRect& rect, bool testOnly) const {
    const QMargins m = contentsMargins();
    const QRect r = rect.adjusted(m.left(), m.top(), -m.right(), -m.bottom());
    int x = r.x(), y = r.y(), rowHeight = 0;
    for (QLayoutItem* item : FItems) {
      if (item->isEmpty()) continue;
      QSize s = item->sizeHint();
      // An item that flows itself and is wider than the row takes a row of
      // its own at the row's width.
      if (item->hasHeightForWidth() && s.width() > r.width()) s = QSize(r.width(), item->heightForWidth(r.width()));
      int next = x + s.width() + FHSpace;
      if (next - FHSpace > r.right() + 1 && rowHeight > 0) {
        x = r.x();
        y += rowHeight + FVSpace;
        next = x + s.width() + FHSpace;
        rowHeight = 0;
      }
      if (!testOnly) item->setGeometry(QRect(QPoint(x, y), s));
      x = next;
      rowHeight = std::max(rowHeight, s.height());
    }
    return y + rowHeight - rect.y() + m.bottom();
  }

  QList<QLayoutItem*> FItems;
  int FHSpace, FVSpace;
};

}  // namespace plovit::ui
