#include "SizeButton.h"
#include "ButtonImageMargin.h"
#include "FormPlace.h"
#include "UtilComps.h"

#include <QEvent>
#include <QStyle>

namespace plovit::ui {

TSizeButton::TSizeButton(QWidget* parent) : QPushButton(parent) { setProperty(kPaintsImageMargins, true); }

TSizeButton::TSizeButton(const QString& caption, QWidget* parent) : QPushButton(parent) {
  setProperty(kPaintsImageMargins, true);
  SetCaptionBase(caption);
}

int TSizeButton::GetLngBtn(const QString& text) const {
  int w = fontMetrics().horizontalAdvance(text);
  if (!icon().isNull()) w += iconSize().width() + 6;
  if (menu()) w += ScaleToFormDpi(this, 17);
  return w + 2;
}

QString TSizeButton::FitCaptionText(const QString& s) {
  FChangeCaption = false;
  if (!FShowing || !isVisible()) return text().isEmpty() ? s : text();
  const int img = icon().isNull() ? 0 : iconSize().width() + 6;
  const int arrow = menu() ? ScaleToFormDpi(this, 17) : 0;
  // The room inside the button's frame.
  const int frame = style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, this) + 4;
  if (img + arrow >= width()) return QString();
  const int room = width() - (img + arrow + 2) - frame;
  if (room <= 0) return QString();
  const QFontMetrics fm = fontMetrics();
  if (fm.horizontalAdvance(s) <= room) {
    setToolTip(QString());
    return s;
  }
  QString rest = s;
  while (!rest.isEmpty() && fm.horizontalAdvance(rest + kEllipsis) > room) rest.chop(1);
  setToolTip(s);
  if (rest.isEmpty()) return fm.horizontalAdvance(kEllipsis) <= room ? kEllipsis : QString();
  return rest + kEllipsis;
}

void TSizeButton::Refit() {
  if (FSetting) return;
  FSetting = true;
  setText(FitCaptionText(FCaptionBase));
  FChangeCaption = true;
  FSetting = false;
}

void TSizeButton::SetCaptionBase(const QString& caption) {
  FCaptionBase = caption;
  FSetting = true;
  setText(caption);
  FSetting = false;
  Refit();
}

void TSizeButton::ResetCaption() {
  FSetting = true;
  setText(FCaptionBase);
  FSetting = false;
  SetCaptionBase(FCaptionBase);
}

void TSizeButton::resizeEvent(QResizeEvent* e) {
  QPushButton::resizeEvent(e);
  Refit();
}

void TSizeButton::changeEvent(QEvent* e) {
  QPushButton::changeEvent(e);
  if (e->type() == QEvent::FontChange) Refit();
}

void TSizeButton::paintEvent(QPaintEvent* e) {
  if (!FShowing) {
    FShowing = true;
    Refit();
  } else if (FChangeCaption && !FSetting) {
    // A caption written directly gives way to the fitted whole caption.
    const QString want = FitCaptionText(FCaptionBase);
    FChangeCaption = true;
    if (text() != want) Refit();
  }
  if (!PaintButtonWithImageMargins(this)) QPushButton::paintEvent(e);
}

}  // namespace plovit::ui
