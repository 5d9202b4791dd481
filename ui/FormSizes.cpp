#include "FormSizes.h"

#include "VclStyles.h"
#include "WindowFrame.h"

#include <QWidget>

namespace plovit::ui {

TRect ClientSizeBoundsRect(const QWidget* form, int width, int height) {
  TRect b = FormBounds(form);
  if (!form) return b;
  if (width == 0 && height == 0) return b;
  QSize client = form->size();
  if (client.width() == 0 && client.height() == 0) return b;
  if (form->windowFlags() & Qt::FramelessWindowHint) return b;
  if ((form->windowFlags() & Qt::WindowType_Mask) == Qt::Tool) return b;
  int left = b.Left - (width - client.width()) / 2;
  return TRect::Bounds(left, b.Top, b.Width() + width - client.width(), b.Height() + height - client.height());
}

void SetFormClientSize(QWidget* form, int width, int height) {
  if (!form) return;
  if (form->windowFlags() & Qt::FramelessWindowHint) return;
  if ((form->windowFlags() & Qt::WindowType_Mask) == Qt::Tool) return;
  SetFormBoundsRect(form, ClientSizeBoundsRect(form, width, height));
}

TRect GetStyleFrameSizes(const QWidget* form) {
  // The window manager draws the frames; the styles add none of their own.
  (void)form;
  return {};
}

TRect GetFormFrameSizes(const QWidget* form, const QString& styleName) {
  if (!form) return {};
  QSize frame = WindowFrameGeometry(form).size(), client = form->size();
  int a = (frame.width() - client.width()) / 2;
  TRect r{a, frame.height() - client.height() - a, a, a};
  if (StyleServicesEnabled() && !styleName.isEmpty()) {
    // Our styles do not change the frame: the window manager's sizes stand.
  }
  return r;
}

}  // namespace plovit::ui
