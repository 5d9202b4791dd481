#include "ListViewStyle.h"
#include "FormPlace.h"
#include "ImageUtils.h"
#include "VclStyles.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QToolTip>

namespace plovit::ui {

TListViewStyle::TListViewStyle(QWidget* parent) : QTreeWidget(parent) {
  setRootIsDecorated(false);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setUniformRowHeights(true);
  setAllColumnsShowFocus(true);
  setMouseTracking(true);
  FWhint = new QLabel(nullptr, Qt::ToolTip);
  FWhint->setAutoFillBackground(true);
  QPalette p = FWhint->palette();
  p.setColor(QPalette::Window, QApplication::palette().color(QPalette::ToolTipBase));
  FWhint->setPalette(p);
  FWhint->setMargin(2);
}

TListViewStyle::~TListViewStyle() { delete FWhint; }

QTreeWidgetItem* TListViewStyle::AddRow(const QString& caption, const QStringList& subItems) {
  auto* it = new QTreeWidgetItem(this);
  it->setText(0, caption);
  for (int i = 0; i < subItems.size(); ++i) it->setText(i + 1, subItems[i]);
  return it;
}

QString TListViewStyle::Caption(int row) const {
  auto* it = topLevelItem(row);
  return it ? it->text(0) : QString();
}

QString TListViewStyle::SubItem(int row, int i) const {
  auto* it = topLevelItem(row);
  return it && i + 1 < columnCount() ? it->text(i + 1) : QString();
}

void TListViewStyle::ReleaseHint() { FWhint->hide(); }

void TListViewStyle::ActivateHint(const QString& hintMsg) {
  FWhint->setFont(font());
  FWhint->setWordWrap(true);
  FWhint->setMaximumWidth(width());
  FWhint->setText(hintMsg);
  FWhint->adjustSize();
  QPoint p = QCursor::pos();
  int cursorH = MulDiv(32, FormDpi(this), DefaultDpi);
  p.ry() += cursorH / 2 + MulDiv(3, FormDpi(this), DefaultDpi);
  FWhint->move(p);
  FWhint->show();
}

QString TListViewStyle::CopySelectedItems() {
  QString out;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    auto* it = topLevelItem(i);
    if (!it->isSelected()) continue;
    out += it->text(0) + QStringLiteral(": ") + (columnCount() > 1 ? it->text(1) : QString()) +
           QStringLiteral("\r\n");
  }
  if (out.endsWith(QStringLiteral("\r\n"))) out.chop(2);
  if (!out.isEmpty()) QGuiApplication::clipboard()->setText(out);
  return out;
}

QString TListViewStyle::CopySelectedValues() {
  QString out;
  for (int i = 0; i < topLevelItemCount(); ++i) {
    auto* it = topLevelItem(i);
    if (!it->isSelected()) continue;
    QString v = columnCount() > 1 ? it->text(1) : QString();
    int n = it->data(1, ObjectRole).toInt();
    if (n >= 1) v.chop(n);
    out += v + QStringLiteral("\r\n");
  }
  if (out.endsWith(QStringLiteral("\r\n"))) out.chop(2);
  if (!out.isEmpty()) QGuiApplication::clipboard()->setText(out);
  return out;
}

void TListViewStyle::SetShowBtnInfo(bool value) { FShowBtnInfo = value; }

void TListViewStyle::SetStateImages(const TImageList* images) {
  FStateImages = images ? images->Images : QList<QIcon>();
  FStateImageSize = images ? images->ImageSize : QSize();
  if (!FStateImages.isEmpty()) setIconSize(FStateImageSize);
  for (int i = 0; i < topLevelItemCount(); ++i) SetStateIndex(topLevelItem(i), StateIndex(topLevelItem(i)));
}

int TListViewStyle::StateIndex(const QTreeWidgetItem* item) const {
  if (!item) return -1;
  const QVariant v = item->data(0, StateIndexRole);
  return v.isValid() ? v.toInt() : -1;
}

void TListViewStyle::SetStateIndex(QTreeWidgetItem* item, int index) {
  if (!item) return;
  item->setData(0, StateIndexRole, index);
  if (!FStateImages.isEmpty())
    item->setIcon(0, index >= 0 && index < FStateImages.size() ? FStateImages[index] : QIcon());
}

bool TListViewStyle::IsBtnInfoActive() const { return FShowBtnInfo && !FStateImages.isEmpty(); }

bool TListViewStyle::IsOnBtnInfo(const QTreeWidgetItem* item, int x, int y) const {
  if (!IsBtnInfoActive() || !item || StateIndex(item) < 0) return false;
  const QRect r = visualItemRect(item);
  const int w = FStateImageSize.width(), h = FStateImageSize.height();
  const int dx = x - columnViewportPosition(0), top = r.top() + (r.height() - h) / 2;
  return dx > 3 && dx < w + 4 && y >= top && y < top + h;
}

void TListViewStyle::ResetBtnInfoImages() {
  if (IsBtnInfoActive() && FNowUseClearIdxState)
    for (int i = 0; i < topLevelItemCount(); ++i) {
      QTreeWidgetItem* it = topLevelItem(i);
      if (StateIndex(it) > 0) SetStateIndex(it, it->isSelected() ? 2 : 0);
    }
  FNowUseClearIdxState = false;
}

void TListViewStyle::mouseMoveEvent(QMouseEvent* e) {
  QTreeWidget::mouseMoveEvent(e);
  if (!IsBtnInfoActive()) return;
  const QPoint p = e->position().toPoint();
  QTreeWidgetItem* it = itemAt(p);
  if (it && IsOnBtnInfo(it, p.x(), p.y())) {
    SetStateIndex(it, 1);
    FNowUseClearIdxState = true;
  } else {
    ResetBtnInfoImages();
    ReleaseHint();
  }
}

void TListViewStyle::mousePressEvent(QMouseEvent* e) {
  ReleaseHint();
  QTreeWidget::mousePressEvent(e);
  const QPoint p = e->position().toPoint();
  QTreeWidgetItem* it = itemAt(p);
  if (!it || !IsOnBtnInfo(it, p.x(), p.y())) return;
  clearSelection();
  setCurrentItem(it);
  it->setSelected(true);
  if (it->data(0, DataRole).toLongLong() != 0) ResetBtnInfoImages();
  emit BtnInfoClick(it);
}

void TListViewStyle::selectionChanged(const QItemSelection& selected, const QItemSelection& deselected) {
  QTreeWidget::selectionChanged(selected, deselected);
  if (!IsBtnInfoActive()) return;
  auto mark = [this](const QItemSelection& sel, bool on) {
    for (const QModelIndex& i : sel.indexes()) {
      if (i.column() != 0) continue;
      QTreeWidgetItem* it = itemFromIndex(i);
      if (StateIndex(it) < 0) {
        ResetBtnInfoImages();
        ReleaseHint();
      } else {
        SetStateIndex(it, on ? 2 : 0);
      }
    }
  };
  mark(deselected, false);
  mark(selected, true);
}

void TListViewStyle::DrawStyledSelection(QPainter* painter, const QStyleOptionViewItem& option,
                                         QTreeWidgetItem* item) const {
  QRect r = option.rect;
  r.setLeft(r.left() + 1);
  // The current row of a list without the focus keeps a quieter look.
  const bool inactive = item == currentItem() && !hasFocus();
  const TColorsTreeView c = GetStyleColorsTreeView();
  QColor back = inactive ? c.BkgHotItem : c.BkgSelected;
  if (!back.isValid()) back = palette().color(inactive ? QPalette::Button : QPalette::Highlight);
  QColor text = inactive ? palette().color(QPalette::Text) : c.TxtSelected;
  if (!text.isValid()) text = palette().color(QPalette::HighlightedText);
  painter->save();
  painter->fillRect(r, back);
  const int x0 = columnViewportPosition(0);
  const int state = StateIndex(item);
  const bool withStates = !FStateImages.isEmpty();
  if (withStates && state >= 0 && state < FStateImages.size())
    FStateImages[state].paint(painter, QRect(QPoint(x0 + 3, r.top() + (r.height() - FStateImageSize.height()) / 2),
                                             FStateImageSize));
  painter->setPen(text);
  painter->setFont(font());
  const QFontMetrics fm(font());
  auto cell = [&](int left, int width, const QString& s) {
    if (width <= 0) return;
    painter->drawText(QRect(left, r.top(), width, r.height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                      fm.elidedText(s, Qt::ElideRight, width));
  };
  const int left0 = withStates ? x0 + 3 + FStateImageSize.width() + 2 : x0 + 5;
  cell(left0, columnWidth(0) - (left0 - x0) - 2, item->text(0));
  for (int col = 1; col < columnCount(); ++col) cell(columnViewportPosition(col) + 5, columnWidth(col) - 12, item->text(col));
  painter->restore();
}

void TListViewStyle::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QTreeWidgetItem* it = itemFromIndex(index);
  if (it && it->isSelected() && StyleServicesEnabled()) DrawStyledSelection(painter, option, it);
  else QTreeWidget::drawRow(painter, option, index);
  if (!it || it->data(0, OverlayRole).toInt() != kMarkerOverlay) return;
  // A ring with a small square inside at the top of the item.
  painter->save();
  const int u = MulDiv(1, FormDpi(this), DefaultDpi);
  const QRect r = option.rect;
  const int l = r.left() + r.height() - 5 * u + 3, t = r.top() + u - 1, h = 4 * u + 1;
  QPen pen(it->isSelected() ? CheckMarkerSelColor : CheckMarkerUnselColor, 2 * u - 1);
  painter->setPen(pen);
  painter->drawEllipse(QRect(l, t, h, h));
  pen.setWidth(1);
  painter->setPen(pen);
  painter->drawRect(QRect(l + u, t + u, h - 2 * u - 1, h - 2 * u - 1));
  painter->restore();
}

bool TListViewStyle::viewportEvent(QEvent* e) {
  if (e->type() == QEvent::ToolTip) {
    // The hint of a cut cell: its whole text, at once.
    auto* he = static_cast<QHelpEvent*>(e);
    QModelIndex idx = indexAt(he->pos());
    if (!idx.isValid()) return QTreeWidget::viewportEvent(e);
    // The text of a sub-item starts 6 pixels into its cell.
    QRect label = visualRect(idx);
    if (idx.column() > 0) label.setLeft(label.left() + 6);
    const QString text = idx.data().toString();
    if (!label.isEmpty() && fontMetrics().horizontalAdvance(text) > label.width())
      QToolTip::showText(viewport()->mapToGlobal(label.topLeft()), text, viewport(), label);
    else
      QToolTip::hideText();
    return true;
  }
  if (e->type() == QEvent::Leave) {
    if (IsBtnInfoActive()) ResetBtnInfoImages();
    ReleaseHint();
  }
  return QTreeWidget::viewportEvent(e);
}

}  // namespace plovit::ui
