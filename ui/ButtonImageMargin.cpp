#include "ButtonImageMargin.h"

#include <QEvent>
#include <QMenu>
#include <QPushButton>
#include <QStyleOptionButton>
#include <QStylePainter>

namespace plovit::ui {

namespace {

// Paints a plain push button with its margins.
class TImageMarginPainter final : public QObject {
 public:
  explicit TImageMarginPainter(QPushButton* button) : QObject(button) {
    setObjectName(QStringLiteral("plovitImageMarginPainter"));
  }
  bool eventFilter(QObject* o, QEvent* e) override {
    if (e->type() != QEvent::Paint) return false;
    auto* b = qobject_cast<QPushButton*>(o);
    return b && PaintButtonWithImageMargins(b);
  }
};

}  // namespace

void SetButtonImageMargins(QPushButton* button, int left, int right) {
  if (!button) return;
  button->setProperty("imageMarginLeft", left);
  button->setProperty("imageMarginRight", right);
  if (!button->property(kPaintsImageMargins).toBool() &&
      !button->findChild<TImageMarginPainter*>(QStringLiteral("plovitImageMarginPainter"), Qt::FindDirectChildrenOnly))
    button->installEventFilter(new TImageMarginPainter(button));
  button->update();
}

bool PaintButtonWithImageMargins(QPushButton* b) {
  const QVariant left = b->property("imageMarginLeft"), right = b->property("imageMarginRight");
  if (!left.isValid() || b->icon().isNull() || b->text().isEmpty()) return false;
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.features = QStyleOptionButton::None;
  if (b->isFlat()) opt.features |= QStyleOptionButton::Flat;
  if (b->menu()) opt.features |= QStyleOptionButton::HasMenu;
  if (b->autoDefault() || b->isDefault()) opt.features |= QStyleOptionButton::AutoDefaultButton;
  if (b->isDefault()) opt.features |= QStyleOptionButton::DefaultButton;
  if (b->isDown() || (b->menu() && b->menu()->isVisible())) opt.state |= QStyle::State_Sunken;
  if (b->isChecked()) opt.state |= QStyle::State_On;
  if (!b->isFlat() && !b->isDown()) opt.state |= QStyle::State_Raised;
  opt.text = b->text();
  opt.icon = b->icon();
  opt.iconSize = b->iconSize();
  QStylePainter p(b);
  p.drawControl(QStyle::CE_PushButtonBevel, opt);
  const QRect content = b->style()->subElementRect(QStyle::SE_PushButtonContents, &opt, b);
  const QSize is = opt.iconSize;
  const QRect picture(content.left() + left.toInt(), content.top() + (content.height() - is.height()) / 2,
                      is.width(), is.height());
  const QIcon::Mode mode = !b->isEnabled() ? QIcon::Disabled : b->hasFocus() ? QIcon::Active : QIcon::Normal;
  p.drawPixmap(picture.topLeft(),
               opt.icon.pixmap(is, b->devicePixelRatioF(), mode, b->isChecked() ? QIcon::On : QIcon::Off));
  QRect caption = content;
  caption.setLeft(picture.right() + 1 + right.toInt());
  p.drawItemText(caption, Qt::AlignCenter | Qt::TextShowMnemonic, opt.palette, b->isEnabled(), opt.text,
                 QPalette::ButtonText);
  if (b->hasFocus()) {
    QStyleOptionFocusRect focus;
    focus.QStyleOption::operator=(opt);
    focus.rect = b->style()->subElementRect(QStyle::SE_PushButtonFocusRect, &opt, b);
    p.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
  }
  return true;
}

}  // namespace plovit::ui
