#include "SpinEditReal.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>

#include "EditReal.h"
#include "FctStr.h"
#include "ScreenProvider.h"
#include "UtilComp.h"
#include "WinFct.h"

namespace plovit {

namespace {
constexpr int kArrowWidth = 15;
constexpr int kArrowHeight = 17;
}

TSpinEditReal::TSpinEditReal(QWidget* parent) : QLineEdit(parent) {
  auto makeButton = [this](Qt::ArrowType arrow) {
    auto* b = new QToolButton(this);
    b->setArrowType(arrow);
    b->setAutoRepeat(true);
    b->setFocusPolicy(Qt::NoFocus);
    b->setCursor(Qt::ArrowCursor);
    return b;
  };
  FUp = makeButton(Qt::UpArrow);
  FDown = makeButton(Qt::DownArrow);
  connect(FUp, &QToolButton::clicked, this, [this] { UpClick(); });
  connect(FDown, &QToolButton::clicked, this, [this] { DownClick(); });
  setTextMargins(0, 0, kArrowWidth + 2, 0);
  resize(width(), std::max(height(), kArrowHeight));
  SetValue(0);
  PlaceButtons();
}

double TSpinEditReal::ClampSpinValue(double x) const {
  if (FMaxValue == FMinValue) return x;
  if (FCircular) {
    if (x > FMaxValue) return FMinValue;
    if (x < FMinValue) return FMaxValue;
    return x;
  }
  return std::clamp(x, FMinValue, FMaxValue);
}

double TSpinEditReal::Value() const {
  const auto v = ReadRealInvariant(text());
  return v ? *v : FMinValue;
}

void TSpinEditReal::SetValue(double value) {
  setText(RealToStrFix(ClampSpinValue(value), FZecimale));
}

void TSpinEditReal::SetMinValue(double v) {
  FMinValue = v;
  SetValue(Value());
}
void TSpinEditReal::SetMaxValue(double v) {
  FMaxValue = v;
  SetValue(Value());
}
void TSpinEditReal::SetZecimale(int v) {
  FZecimale = std::clamp(v, 0, 255);
  SetValue(Value());
}

void TSpinEditReal::UpClick() {
  if (isReadOnly())
    Beep();
  else
    SetValue(Value() + FIncValue);
}

void TSpinEditReal::DownClick() {
  if (isReadOnly())
    Beep();
  else
    SetValue(Value() - FIncValue);
}

bool TSpinEditReal::IsValidChar(QChar key) const {
  const bool control = key.unicode() < 0x20 && key.unicode() != 0x0D;
  if (!FEditorEnabled) return control && key.unicode() != 0x08;
  return control || QStringLiteral("+-.0123456789").contains(key) ||
         key == FormatSettings().DecimalSeparator;
}

void TSpinEditReal::MouseWheel(int wheelDelta, const QPoint& globalPos, bool& handled) {
  const QPoint p = mapFromGlobal(globalPos);
  if (p.x() < 0 || p.x() >= width() || p.y() < 0 || p.y() >= height()) return;
  handled = true;
  SetValue(wheelDelta > 0 ? Value() - FIncWheel : Value() + FIncWheel);
  setFocus(Qt::OtherFocusReason);
  selectAll();
}

void TSpinEditReal::wheelEvent(QWheelEvent* event) {
  bool handled = false;
  MouseWheel(event->angleDelta().y(), event->globalPosition().toPoint(), handled);
  if (handled)
    event->accept();
  else
    QLineEdit::wheelEvent(event);
}

void TSpinEditReal::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Up) {
    UpClick();
    event->accept();
    return;
  }
  if (event->key() == Qt::Key_Down) {
    DownClick();
    event->accept();
    return;
  }
  if (event == QKeySequence::Paste || event == QKeySequence::Cut) {
    if (FEditorEnabled && !isReadOnly()) QLineEdit::keyPressEvent(event);
    event->accept();
    return;
  }
  const QChar ch = KeyEventChar(event);
  if (ch.isNull()) {
    QLineEdit::keyPressEvent(event);
    return;
  }
  if (ch == QChar(0x0D)) {
    event->ignore();
    return;
  }
  if (ch == QLatin1Char(',')) {
    // The decimal comma: the point while the text keeps none, else refused.
    QString kept = text();
    if (hasSelectedText()) kept.remove(selectionStart(), selectedText().size());
    if (DecimalCommaKey(ch, kept).isNull()) {
      Beep();
      event->accept();
      return;
    }
    QKeyEvent point(event->type(), Qt::Key_Period, event->modifiers(), QStringLiteral("."));
    keyPressEvent(&point);
    event->accept();
    return;
  }
  if (!IsValidChar(ch)) {
    Beep();
    event->accept();
    return;
  }
  QLineEdit::keyPressEvent(event);
}

// The menu's Paste and Cut follow the keys: none while the editor is disabled.
void TSpinEditReal::contextMenuEvent(QContextMenuEvent* event) {
  QMenu* menu = createStandardContextMenu();
  menu->setAttribute(Qt::WA_DeleteOnClose);
  if (!FEditorEnabled) {
    const QString paste = QCoreApplication::translate("QLineEdit", "&Paste");
    const QString cut = QCoreApplication::translate("QLineEdit", "Cu&t");
    for (QAction* action : menu->actions()) {
      const QString name = action->text().section(u'\t', 0, 0);
      if (name == paste || name == cut) action->setEnabled(false);
    }
  }
  menu->popup(event->globalPos());
}

// The middle-button paste of the selection and a dropped text are pastes too:
// neither while the editor is disabled.
void TSpinEditReal::mouseReleaseEvent(QMouseEvent* event) {
  if (event->button() == Qt::MiddleButton && !FEditorEnabled) {
    event->accept();
    return;
  }
  QLineEdit::mouseReleaseEvent(event);
}

void TSpinEditReal::dragEnterEvent(QDragEnterEvent* event) {
  if (!FEditorEnabled) {
    event->ignore();
    return;
  }
  QLineEdit::dragEnterEvent(event);
}

void TSpinEditReal::dragMoveEvent(QDragMoveEvent* event) {
  if (!FEditorEnabled) {
    event->ignore();
    return;
  }
  QLineEdit::dragMoveEvent(event);
}

void TSpinEditReal::dropEvent(QDropEvent* event) {
  if (!FEditorEnabled) {
    event->ignore();
    return;
  }
  QLineEdit::dropEvent(event);
}

void TSpinEditReal::focusInEvent(QFocusEvent* event) {
  QLineEdit::focusInEvent(event);
  if (FAutoSelect && !(QApplication::mouseButtons() & Qt::LeftButton)) selectAll();
}

void TSpinEditReal::focusOutEvent(QFocusEvent* event) {
  QLineEdit::focusOutEvent(event);
  const auto reason = event->reason();
  if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) SetValue(Value());
}

void TSpinEditReal::resizeEvent(QResizeEvent* event) {
  QLineEdit::resizeEvent(event);
  PlaceButtons();
}

void TSpinEditReal::PlaceButtons() {
  const int h = std::max(height() - 2, 2);
  const int x = width() - kArrowWidth - 1;
  FUp->setGeometry(x, 1, kArrowWidth, h / 2);
  FDown->setGeometry(x, 1 + h / 2, kArrowWidth, h - h / 2);
}

}  // namespace plovit
