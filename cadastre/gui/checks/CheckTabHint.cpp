#include "CheckTabHint.h"

#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <QTreeWidget>

namespace plovit::cadastre::gui {

TLongTextHint::TLongTextHint(QTreeWidget* tree, int displayMs) : QObject(tree), FTree(tree) {
  FLabel = new QLabel(tree, Qt::ToolTip | Qt::FramelessWindowHint);
  FLabel->setObjectName(QStringLiteral("MyHintTreeView"));
  FLabel->setWordWrap(true);
  FLabel->setTextFormat(Qt::PlainText);
  FLabel->setAutoFillBackground(true);
  FLabel->setMargin(1);
  FTimer = new QTimer(this);
  FTimer->setSingleShot(true);
  FTimer->setInterval(displayMs);
  connect(FTimer, &QTimer::timeout, this, &TLongTextHint::Hide);
  tree->setMouseTracking(true);
  tree->viewport()->installEventFilter(this);
  connect(tree, &QTreeWidget::itemEntered, this, [this](QTreeWidgetItem* item, int) {
    if (item != FNode) ShowFor(item);
  });
  connect(tree, &QTreeWidget::itemSelectionChanged, this, &TLongTextHint::Hide);
}

TLongTextHint::~TLongTextHint() = default;

bool TLongTextHint::ShowFor(QTreeWidgetItem* item) {
  Hide();
  if (!item) return false;
  const QRect r = FTree->visualItemRect(item);
  const QFont f = item->font(0);
  const int textWidth = QFontMetrics(f).horizontalAdvance(item->text(0));
  const int clientWidth = FTree->viewport()->width();
  // The label's right end passes the client width less 2, or it starts before the client area.
  const int left = r.left();
  if (left + textWidth + 6 <= clientWidth - 2 && left >= 0) return false;
  FNode = item;
  const int width = std::max(40, clientWidth - std::max(0, left) + 1);
  FLabel->setFont(f);
  FLabel->setText(item->text(0));
  FLabel->setFixedWidth(width);
  FLabel->adjustSize();
  FLabel->move(FTree->viewport()->mapToGlobal(QPoint(std::max(0, left) - 1, r.top() - 1)));
  FLabel->show();
  FTimer->start();
  return true;
}

void TLongTextHint::Hide() {
  FTimer->stop();
  FLabel->hide();
  FNode = nullptr;
}

bool TLongTextHint::Visible() const { return FLabel->isVisible(); }
QString TLongTextHint::Text() const { return FLabel->text(); }

bool TLongTextHint::eventFilter(QObject* watched, QEvent* event) {
  // Only the viewport is watched, known by its parent: its last events come
  // while the tree is being destroyed, when the tree answers no call.
  if ((event->type() == QEvent::Leave || event->type() == QEvent::MouseButtonPress) && watched->parent() == FTree)
    Hide();
  return QObject::eventFilter(watched, event);
}

}  // namespace plovit::cadastre::gui
