#include "HintWindows.h"
#include "VclStyles.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QStyle>
#include <QHelpEvent>
#include <QPainter>
#include <QTimer>
#include <QToolTip>

namespace plovit::ui {

namespace {

constexpr int kTextFlags = Qt::TextWordWrap;

QRect MeasureWrapped(const QFont& font, int width, const QString& text) {
  QFontMetrics fm(font);
  if (text.isEmpty()) return QRect(0, 0, 0, 0);
  return fm.boundingRect(QRect(0, 0, qMax(1, width), 0), kTextFlags, text);
}

// Raised edge of one pixel on each side, flat (the hint frame).
void DrawFlatEdge(QPainter& p, const QRect& r) {
  p.setPen(QApplication::palette().color(QPalette::Mid));
  p.setBrush(Qt::NoBrush);
  p.drawRect(r.adjusted(0, 0, -1, -1));
}

// The dialogs' hints in the program's hint window. A hint comes the hint
// pause after the pointer entered its control, or the short pause when it
// moves on from a control whose hint was just up; the platform asks for hints
// on its own schedule, so an early request waits for the rest of the pause.
class THintFilter : public QObject {
 public:
  THintFilter() {
    FPause.setSingleShot(true);
    FPause.setTimerType(Qt::PreciseTimer);
    QObject::connect(&FPause, &QTimer::timeout, this, [this] {
      if (FPending && FEntered && (FEntered == FPending || FPending->isAncestorOf(FEntered)) &&
          FPending->isVisible())
        Show(FPending, FPendingAt);
    });
  }
  bool eventFilter(QObject* obj, QEvent* ev) override {
    switch (ev->type()) {
      case QEvent::Enter:
        // The pointer enters the windows on its way outermost first; a late
        // entry of a window around the control it is in changes nothing.
        if (auto* w = qobject_cast<QWidget*>(obj); w && InHintForm(w) && !(FEntered && w->isAncestorOf(FEntered))) {
          FEntered = w;
          FEnteredAt.start();
          // The platform asks again at once only while a hint was just up.
          FEnterShort = FAskedAt.isValid() &&
                        FAskedAt.elapsed() < w->style()->styleHint(QStyle::SH_ToolTip_FallAsleepDelay, nullptr, w);
        }
        return false;
      // The hint goes when the pointer leaves its control or the user acts.
      case QEvent::Leave:
        if (obj == FControl) HideBox();
        if (obj == FEntered) FEntered = nullptr;
        if (obj == FPending) FPause.stop();
        return false;
      case QEvent::MouseButtonPress:
      case QEvent::KeyPress:
      case QEvent::Wheel:
      case QEvent::WindowDeactivate:
        HideBox();
        FPause.stop();
        FAskedAt.invalidate();
        return false;
      case QEvent::ToolTip: break;
      default: return false;
    }
    auto* w = qobject_cast<QWidget*>(obj);
    if (!w || !InHintForm(w)) return false;
    if (w->toolTip().isEmpty()) return false;
    auto* he = static_cast<QHelpEvent*>(ev);
    FAskedAt.start();
    const int pause = FEnterShort ? ApplicationHints().HintShortPause : ApplicationHints().HintPause;
    if (FEntered && (FEntered == w || w->isAncestorOf(FEntered)) && FEnteredAt.isValid() &&
        FEnteredAt.elapsed() < pause) {
      FPending = w;
      FPendingAt = he->globalPos();
      FPause.start(int(pause - FEnteredAt.elapsed()));
      return true;
    }
    Show(w, he->globalPos());
    return true;
  }
  static bool InHintForm(const QWidget* w) { return w->window() && w->window()->property("plovitMyHintBox").toBool(); }
  void Show(QWidget* w, const QPoint& at) {
    const QString tip = w->toolTip();
    if (tip.isEmpty()) return;
    if (!FBox) FBox = new TMyHintBox(w);
    FBox->SetMonitor(MonitorOfForm(w->window()));
    TRect r = FBox->CalcHintRect(FBox->HintWidth(), tip);
    r.Offset(at.x(), at.y() + 20);
    FBox->ActivateHint(r, tip);
    FControl = w;
  }
  void HideBox() {
    if (FBox && FBox->isVisible()) FBox->hide();
    FControl = nullptr;
  }
  QPointer<TMyHintBox> FBox;
  QPointer<QWidget> FControl;
  QPointer<QWidget> FEntered, FPending;
  QElapsedTimer FEnteredAt, FAskedAt;
  bool FEnterShort = false;
  QPoint FPendingAt;
  QTimer FPause;
};

struct TColorHintState {
  TMyHintColorWindow* Window = nullptr;
  QTimer* Timer = nullptr;
  int RefCount = 0;
};

TColorHintState& ColorHint() {
  static TColorHintState s;
  return s;
}

}  // namespace

THintTiming& ApplicationHints() {
  static THintTiming t;
  return t;
}

QFont ScreenHintFont() { return QApplication::font("QTipLabel"); }

int HintFontSizeAt(int percent) {
  const QFont f = ScreenHintFont();
  return (f.pointSize() > 0 ? f.pointSize() : 9) * percent / 100;
}

void ReshowHintAfter(QWidget* control, int ms) {
  if (!control || ms <= 0) return;
  QTimer::singleShot(ms, control, [control] {
    if (!QToolTip::isVisible()) return;
    const QPoint global = QCursor::pos();
    const QPoint at = control->mapFromGlobal(global);
    if (!control->rect().contains(at)) return;
    QHelpEvent e(QEvent::ToolTip, at, global);
    QApplication::sendEvent(control, &e);
  });
}

// ---- TMyHintBox --------------------------------------------------------------------

TMyHintBox::TMyHintBox(QWidget* owner) : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_DeleteOnClose, false);
  QWidget* active = QApplication::activeWindow();
  int d = active ? FormDpi(active) : ScreenDpi();
  FPixelsPerInch = d;
  SetHintWidth(MulDiv(600, d, DefaultDpi));  // not limited yet: UseScreenFont is still false
  FTimeToShow = 16000;
  ApplicationHints().HintPause = 800;
  FUseScreenFont = true;
  FUseFixWidth = false;
  FAutoResize = true;
  QPalette p = palette();
  p.setColor(QPalette::Window, QApplication::palette().color(QPalette::Button));
  setPalette(p);
  FMonitor = PrimaryMonitor();
  if (owner && owner->window() && owner->window() != owner) FMonitor = MonitorOfForm(owner->window());
  else if (owner && owner->parentWidget()) FMonitor = MonitorOfForm(owner->parentWidget()->window());
  FHideTimer = new QTimer(this);
  FHideTimer->setSingleShot(true);
  connect(FHideTimer, &QTimer::timeout, this, &QWidget::hide);
}

void TMyHintBox::SetHintWidth(int value) {
  if (FUseScreenFont) {
    value = qMax(value, MulDiv(200, FPixelsPerInch, DefaultDpi));
    value = qMin(value, FMonitor.WorkareaRect.Width() / 3);
  }
  FHintWidth = value;
}

void TMyHintBox::SyncFont() {
  if (!FUseScreenFont) return;
  QFont f = ScreenHintFont();
  if (FPixelsPerInch != DefaultDpi) {
    if (f.pixelSize() > 0) f.setPixelSize(MulDiv(f.pixelSize(), FPixelsPerInch, DefaultDpi));
    else f.setPixelSize(qMax(1, qRound(f.pointSizeF() * FPixelsPerInch / 72.0)));
  }
  setFont(f);
}

TRect TMyHintBox::CalcHintRect(int maxWidth, const QString& hint) {
  SyncFont();
  FTimeToShow = hint.size() * 50 + 2000;
  ApplicationHints().HintHidePause = FTimeToShow;
  int w = FUseFixWidth ? maxWidth : FHintWidth;
  QRect m = MeasureWrapped(font(), w, hint);
  TRect r{0, 0, m.width(), m.height()};
  if (!FAutoResize) r.Right = maxWidth;
  r.Right += 6;
  r.Bottom += 2;
  if (r.Height() > FMonitor.Height() - 4) r.Bottom = r.Top + FMonitor.Height() - 4;
  return r;
}

void TMyHintBox::SetText(const QString& text) {
  FText = text;
  FTimeToShow = text.size() * 50 + 2000;
  update();
}

void TMyHintBox::ActivateHint(const TRect& rect, const QString& hint) {
  SyncFont();
  QPalette p = palette();
  p.setColor(QPalette::Window, GetStyleHintColor(QApplication::palette().color(QPalette::ToolTipBase)));
  p.setColor(QPalette::WindowText, QApplication::palette().color(QPalette::ToolTipText));
  setPalette(p);
  ApplicationHints().HintHidePause = FTimeToShow;
  // A new text sets its own time on screen.
  if (hint != FText) SetText(hint);
  setGeometry(rect.ToQRect());
  show();
  ApplicationHints().HintHidePause = FTimeToShow;
  FHideTimer->start(FTimeToShow);
}

void TMyHintBox::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  DrawFlatEdge(p, rect());
  p.setPen(palette().color(QPalette::WindowText));
  p.setFont(font());
  p.drawText(rect().adjusted(3, 1, -3, -1), kTextFlags, FText);
}

void UseMyHintBox(QWidget* form) {
  if (!form) return;
  static THintFilter* filter = nullptr;
  if (!filter) {
    filter = new THintFilter;
    filter->setParent(qApp);
    qApp->installEventFilter(filter);
  }
  form->setProperty("plovitMyHintBox", true);
}

// ---- colour hint ---------------------------------------------------------------------

TMyHintColorWindow::TMyHintColorWindow() : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
}

void TMyHintColorWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  p.fillRect(rect(), palette().color(QPalette::Window));
  DrawFlatEdge(p, rect());
  p.setPen(palette().color(QPalette::WindowText));
  p.setFont(font());
  p.drawText(rect().adjusted(2, 2, 0, 0), kTextFlags, FText);
}

void CreateColorHintWindow(QWidget* owner) {
  // A dialog with the colour hint shows its control hints with the
  // program's hint window as well.
  if (owner) UseMyHintBox(owner->window());
  auto& s = ColorHint();
  if (s.RefCount++ == 0) {
    s.Window = new TMyHintColorWindow;
    s.Timer = new QTimer;
    s.Timer->setSingleShot(true);
    s.Timer->setInterval(4000);
    QObject::connect(s.Timer, &QTimer::timeout, [] {
      auto& st = ColorHint();
      st.Timer->stop();
      if (st.Window) st.Window->hide();
    });
  }
}

void FreeColorHintWindow() {
  auto& s = ColorHint();
  if (s.RefCount <= 0) return;
  if (--s.RefCount == 0) {
    delete s.Timer;
    delete s.Window;
    s.Timer = nullptr;
    s.Window = nullptr;
  }
}

void HideColorHint() {
  auto& s = ColorHint();
  if (!s.Window) return;
  s.Window->hide();
  if (s.Timer && s.Timer->isActive()) s.Timer->stop();
}

TMyHintColorWindow* ColorHintWindow() { return ColorHint().Window; }
bool ColorHintTimerActive() { return ColorHint().Timer && ColorHint().Timer->isActive(); }

void ShowColorHint(QWidget* control, const QString& text, int width, bool centred, bool keepShown,
                   int offsetY, const QColor& fontColor, int fontSize) {
  QCoreApplication::processEvents();
  auto& s = ColorHint();
  if (!s.Window || text.isEmpty() || !control) return;
  int dpi = FormDpi(control);
  if (width == 0) width = control->width() - MulDiv(20, dpi, DefaultDpi);
  QPalette p = s.Window->palette();
  p.setColor(QPalette::Window, GetStyleBtnFaceColor(nullptr));
  p.setColor(QPalette::WindowText, fontColor.isValid() ? fontColor : GetStylePanelTextColor(nullptr));
  s.Window->setPalette(p);
  QFont f = ScreenHintFont();
  double pt = fontSize > 0 ? fontSize : (f.pointSizeF() > 0 ? f.pointSizeF() : 9.0);
  f.setPixelSize(qMax(1, qRound(pt * dpi / 72.0)));
  s.Window->setFont(f);
  QRect m = MeasureWrapped(f, width, text);
  TRect r{0, 0, m.width() + 6, m.height() + 2};
  int mm = MulDiv(8, dpi, DefaultDpi);
  int x, y;
  if (centred) {
    x = (control->width() - r.Width()) / 2;
    y = mm + (control->height() - r.Height()) / 2 + offsetY;
  } else {
    x = mm;
    y = mm + offsetY;
  }
  QPoint pt0 = control->mapToGlobal(QPoint(x, y));
  // A hint kept shown must not be taken away by the timer of an earlier one.
  if (!keepShown) s.Timer->start();
  else s.Timer->stop();
  s.Window->SetText(text);
  s.Window->setGeometry(pt0.x(), pt0.y(), r.Right, r.Bottom);
  s.Window->show();
  QCoreApplication::processEvents();
}

// ---- TAlphaHintWindow -------------------------------------------------------------------

TAlphaHintWindow::TAlphaHintWindow(QWidget*) : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint) {
  setAttribute(Qt::WA_ShowWithoutActivating);
  setAttribute(Qt::WA_TranslucentBackground);
  FColor = QApplication::palette().color(QPalette::ToolTipBase);
  FBkgTextColor = FColor;
  MarkColor = InvertColor(FColor);
  SetAlphaBlend(127);
}

void TAlphaHintWindow::SetAlphaBlend(int value) {
  FAlphaBlend = qBound(0, value, 255);
  if (!FTranspBkg) setWindowOpacity(FAlphaBlend / 255.0);
}

void TAlphaHintWindow::SetTranspBkg(bool value) {
  FTranspBkg = value;
  // With a see-through background the window colour is not painted (colour
  // key) and what is painted is opaque.
  setWindowOpacity(value ? 1.0 : FAlphaBlend / 255.0);
  update();
}

void TAlphaHintWindow::LoadImageFromPng(const QImage* png) {
  if (png) FBitmap = png->convertToFormat(QImage::Format_ARGB32);
  else FBitmap = QImage();
}

void TAlphaHintWindow::SetHintFont(const QFont& f) { setFont(f); }

void TAlphaHintWindow::HideHint() { hide(); }

void TAlphaHintWindow::ActivateHint(const TRect& rect, const QString& hint) {
  TRect r = rect;
  FText = hint;
  if (!StopChgSize) {
    r.Bottom += 4;
    TMonitor m = MonitorOfPoint(QPoint(r.Left, r.Top));
    int w = qMin(r.Width(), m.Width()), h = qMin(r.Height(), m.Height());
    int left = r.Left, top = r.Top;
    if (top + h > m.BoundsRect.Bottom) top = m.BoundsRect.Bottom - h;
    if (left + w > m.BoundsRect.Right) left = m.BoundsRect.Right - w;
    if (left < m.Left()) left = m.Left();
    if (top < m.Top()) top = m.Top();
    r = TRect::Bounds(left, top, w, h);
  }
  FBkgTextColor = FColor;
  FHastRectInt = false;
  FRectInt = r;
  TRect u = r;
  FDrawImage = FBitmap.width() >= 1 && FBitmap.height() >= 1 && !ImageRect.IsEmpty();
  if (FDrawImage) {
    TRect i = ImageRect;
    i.Offset(r.Left, r.Top);
    u = {qMin(r.Left, i.Left), qMin(r.Top, i.Top), qMax(r.Right, i.Right), qMax(r.Bottom, i.Bottom)};
    if (!(u == r)) {
      FHastRectInt = true;
      FRectInt.Offset(-u.Left, -u.Top);
      ImageRect.Offset(FRectInt.Left, FRectInt.Top);
      if (!FTranspBkg) {
        FColor = QColor(0xDC, 0xDC, 0xDC);
        SetTranspBkg(true);
      }
    }
  }
  FWindowRect = u;
  setGeometry(u.ToQRect());
  show();
  raise();
  update();
}

void TAlphaHintWindow::paintEvent(QPaintEvent*) {
  QPainter p(this);
  TRect t = FHastRectInt ? FRectInt : TRect{0, 0, width(), height()};
  QRect tq = t.ToQRect();
  if (MarkText) {
    p.setPen(QPen(MarkColor, 1, Qt::DotLine));
    p.drawRect(tq.adjusted(0, 0, -1, -1));
    tq.adjust(2, 2, -2, -2);
  } else {
    // A see-through background is not painted: the colour key shows what is under it.
    if (!FTranspBkg) p.fillRect(rect(), FColor);
    if (FHastRectInt) p.fillRect(tq, FBkgTextColor);
  }
  tq.adjust(OffsetX, OffsetY, -OffsetX, -OffsetY);
  auto drawText = [&] {
    p.setPen(palette().color(QPalette::ToolTipText));
    p.setFont(font());
    p.drawText(tq, Qt::TextWordWrap, FText);
  };
  auto drawImage = [&] {
    if (FDrawImage) p.drawImage(ImageRect.ToQRect(), FBitmap);
  };
  if (ImageInFront) { drawText(); drawImage(); }
  else { drawImage(); drawText(); }
}

}  // namespace plovit::ui
