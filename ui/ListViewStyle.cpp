#include "ListViewStyle.h"
#include "FormPlace.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QHeaderView>
#include <QHelpEvent>
#include <QLabel>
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

void TListViewStyle::drawRow(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  QTreeWidget::drawRow(painter, option, index);
  QTreeWidgetItem* it = itemFromIndex(index);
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
    QRect cell = visualRect(idx);
    QString text = idx.data().toString();
    if (fontMetrics().horizontalAdvance(text) > cell.width() - 6)
      QToolTip::showText(he->globalPos(), text, viewport(), cell);
    else
      QToolTip::hideText();
    return true;
  }
  if (e->type() == QEvent::Leave) ReleaseHint();
  return QTreeWidget::viewportEvent(e);
}

}  // namespace plovit::ui
