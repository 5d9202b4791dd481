#include "FormPlace.h"
#include "WindowFrame.h"
#include "VclStyles.h"
#include "XStringGrid.h"

#include "ScreenProvider.h"

#include <cmath>
#include <optional>
#include <utility>
#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QProcess>
#include <QComboBox>
#include <QDialog>
#include <QFontMetrics>
#include <QLayout>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableWidget>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace plovit::ui {

bool CadCentreKnown = false;
QPoint CadCentre;

namespace {

QList<TMonitor> ProviderMonitors() {
  QList<TMonitor> list;
  int n = 0;
  for (const auto& mi : Screens().Monitors()) {
    TMonitor m;
    m.MonitorNum = n++;
    m.BoundsRect = TRect::FromQRect(mi.rect);
    m.WorkareaRect = TRect::FromQRect(mi.workArea);
    m.PixelsPerInch = mi.dpi > 0 ? mi.dpi : DefaultDpi;
    m.Primary = mi.primary;
    list.append(m);
  }
  return list;
}

QPointer<QWidget>& MainFormRef() {
  static QPointer<QWidget> main;
  return main;
}

constexpr const char* kDpiProp = "plovitPPI";
constexpr const char* kPosProp = "plovitPosition";

long long RectDistance2(const TRect& r, const QPoint& p) {
  long long dx = 0, dy = 0;
  if (p.x() < r.Left) dx = r.Left - p.x();
  else if (p.x() >= r.Right) dx = p.x() - (r.Right - 1);
  if (p.y() < r.Top) dy = r.Top - p.y();
  else if (p.y() >= r.Bottom) dy = p.y() - (r.Bottom - 1);
  return dx * dx + dy * dy;
}

bool IsCentredPosition(TPosition p) {
  return p == TPosition::poMainFormCenter || p == TPosition::poOwnerFormCenter;
}

}  // namespace

// ---- monitors -----------------------------------------------------------

QList<TMonitor> Monitors() { return ProviderMonitors(); }

TMonitor PrimaryMonitor() {
  const auto list = Monitors();
  for (const auto& m : list)
    if (m.Primary) return m;
  if (!list.isEmpty()) return list.first();
  TMonitor m;
  m.MonitorNum = 0;
  m.BoundsRect = m.WorkareaRect = TRect::Bounds(0, 0, 1024, 768);
  m.Primary = true;
  return m;
}

TMonitor MonitorOfRect(const TRect& r) {
  const auto list = Monitors();
  const TMonitor* best = nullptr;
  long long bestArea = 0;
  for (const auto& m : list) {
    QRect inter = m.BoundsRect.ToQRect().intersected(r.ToQRect());
    long long area = inter.isEmpty() ? 0 : static_cast<long long>(inter.width()) * inter.height();
    if (area > bestArea) { bestArea = area; best = &m; }
  }
  if (best) return *best;
  // No overlap (or an empty rectangle): the monitor nearest to its centre.
  return MonitorOfPoint(r.IsEmpty() ? QPoint(r.Left, r.Top) : r.CenterPoint());
}

TMonitor MonitorOfPoint(const QPoint& p) {
  const auto list = Monitors();
  const TMonitor* best = nullptr;
  long long bestD = -1;
  for (const auto& m : list) {
    long long d = RectDistance2(m.BoundsRect, p);
    if (bestD < 0 || d < bestD) { bestD = d; best = &m; }
  }
  if (best) return *best;
  return PrimaryMonitor();
}

TMonitor MonitorOfForm(const QWidget* form) {
  if (!form) return PrimaryMonitor();
  return MonitorOfRect(FormBounds(form));
}

int ScreenDpi() { return PrimaryMonitor().PixelsPerInch; }

// ---- program-wide state -------------------------------------------------------

void SetCadCentre(bool known, const QPoint& centre) {
  CadCentreKnown = known;
  CadCentre = known ? centre : QPoint();
}

int FormCascadeStep() { return MulDiv(40, ScreenDpi(), DefaultDpi); }
int WindowCascadeStep() { return MulDiv(28, ScreenDpi(), DefaultDpi); }

QWidget* MainForm() { return MainFormRef().data(); }
void SetMainForm(QWidget* form) { MainFormRef() = form; }

void FollowMainFormOnTop(QWidget* form) {
  if (!form) return;
  const QWidget* main = MainForm();
  const bool onTop = main && main != form && main->windowFlags().testFlag(Qt::WindowStaysOnTopHint);
  if (form->windowFlags().testFlag(Qt::WindowStaysOnTopHint) == onTop) return;
  const Qt::WindowFlags flags =
      onTop ? form->windowFlags() | Qt::WindowStaysOnTopHint : form->windowFlags() & ~Qt::WindowStaysOnTopHint;
  if (QWindow* w = form->windowHandle()) {
    form->overrideWindowFlags(flags);
    w->setFlags(flags);
  } else {
    form->setWindowFlags(flags);
  }
}

// ---- form attributes -------------------------------------------------------------

int FormDpi(const QWidget* form) {
  if (!form) return ScreenDpi();
  const QWidget* w = form->window();
  QVariant v = w->property(kDpiProp);
  if (v.isValid() && v.toInt() > 0) return v.toInt();
  return DefaultDpi;
}

void SetFormDpi(QWidget* form, int dpi) {
  if (form) form->window()->setProperty(kDpiProp, dpi);
}

namespace {
const char kBeforeDpiFallsName[] = "plovitBeforeDpiFalls";
class TBeforeDpiFalls : public QObject {
 public:
  TBeforeDpiFalls(QWidget* w, std::function<void()> apply) : QObject(w), Apply(std::move(apply)) {
    setObjectName(QLatin1String(kBeforeDpiFallsName));
  }
  std::function<void()> Apply;
};
}  // namespace

void SetBeforeFormDpiFalls(QWidget* form, std::function<void()> apply) {
  if (!form) return;
  QWidget* w = form->window();
  delete w->findChild<QObject*>(QLatin1String(kBeforeDpiFallsName), Qt::FindDirectChildrenOnly);
  if (apply) new TBeforeDpiFalls(w, std::move(apply));
}

void ScaleFormForPPI(QWidget* form, int dpi) {
  if (!form || dpi <= 0) return;
  int old = FormDpi(form);
  if (old == dpi) return;
  if (dpi < old) {
    auto* before = dynamic_cast<TBeforeDpiFalls*>(
        form->window()->findChild<QObject*>(QLatin1String(kBeforeDpiFallsName), Qt::FindDirectChildrenOnly));
    if (before && before->Apply) {
      SetFormDpi(form, dpi);
      before->Apply();
      // The window's own minimum follows its children's before it shrinks.
      if (QLayout* l = form->window()->layout()) l->activate();
    }
  }
  QSize s = form->size();
  form->resize(MulDiv(s.width(), dpi, old), MulDiv(s.height(), dpi, old));
  QFont f = form->font();
  if (f.pixelSize() > 0) {
    f.setPixelSize(MulDiv(f.pixelSize(), dpi, old));
  } else {
    // A font in points takes its pixel height from the form's resolution.
    f.setPixelSize(qMax(1, qRound(f.pointSizeF() * dpi / 72.0)));
  }
  form->setFont(f);
  SetFormDpi(form, dpi);
}

TPosition FormPosition(const QWidget* form) {
  if (!form) return TPosition::poDesigned;
  QVariant v = form->property(kPosProp);
  return v.isValid() ? static_cast<TPosition>(v.toInt()) : TPosition::poDesigned;
}

void SetFormPosition(QWidget* form, TPosition position) {
  if (form) form->setProperty(kPosProp, static_cast<int>(position));
}

TWindowState FormWindowState(const QWidget* form) {
  if (!form) return TWindowState::wsNormal;
  if (form->windowState() & Qt::WindowMinimized) return TWindowState::wsMinimized;
  if (form->windowState() & Qt::WindowMaximized) return TWindowState::wsMaximized;
  return TWindowState::wsNormal;
}

TRect FormBounds(const QWidget* form) {
  if (!form) return {};
  if (!form->isWindow()) return ControlScreenBounds(form);
  return TRect::FromQRect(WindowFrameGeometry(form));
}

QWidget* FormOwner(const QWidget* form) { return form ? form->parentWidget() : nullptr; }

TRect ControlScreenBounds(const QWidget* control) {
  if (!control) return {};
  if (control->isWindow()) return TRect::FromQRect(WindowFrameGeometry(control));
  QPoint tl = control->mapToGlobal(QPoint(0, 0));
  return TRect::Bounds(tl.x(), tl.y(), control->width(), control->height());
}

// ---- placement --------------------------------------------------------------------

namespace {

// Runs its routine once the window manager has framed the window (its frame
// margins are known) and shown it (it has placed it by then): at its
// exposure, the first move or resize after showing, or at a short poll; a window without a frame
// after its patience gets none (no window manager, the offscreen platform)
// and the routine never runs.
constexpr int kFramePollMs = 25;

bool FormIsPlaced(const QWidget* form) {
  if (!FormIsFramed(form)) return false;
  const QWindow* h = form->windowHandle();
  return h && h->isExposed();
}

class TFormPlaceFramedWatch : public QObject {
 public:
  TFormPlaceFramedWatch(QWidget* form, const QString& name, std::function<void()> fn, int patienceTicks)
      : QObject(form), FForm(form), FFn(std::move(fn)) {
    setObjectName(name);
    form->installEventFilter(this);
    WatchHandle();
    FPoll.setInterval(kFramePollMs);
    connect(&FPoll, &QTimer::timeout, this, [this, patienceTicks] {
      if (++FTicks > patienceTicks) Finish();
      else Check();
    });
    if (form->isVisible()) FPoll.start();
  }

  // Ends the watch at once: a watch only marked for deletion would go on
  // watching inside a nested event loop (a modal dialog's) and could still
  // apply what was replaced.
  void Cancel() {
    setObjectName(QString());
    Finish();
  }

  // Runs the routine now if the window is placed (the watch ends either way
  // when it ran).
  void RunIfPlaced() { Check(); }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (FDone) return false;
    if (o == FForm) {
      if (e->type() == QEvent::Show) {
        WatchHandle();
        FPoll.start();
      } else if (e->type() == QEvent::Move || e->type() == QEvent::Resize) {
        Check();
      }
    } else if (o == FHandle && e->type() == QEvent::Expose) {
      // Shown by the window manager: placed now, not at the next poll (the
      // window would stand where it was mapped meanwhile).
      QTimer::singleShot(0, this, [this] { Check(); });
    }
    return false;
  }

 private:
  void Check() {
    if (!FForm || !FForm->isVisible() || FDone) return;
    if (!FormIsPlaced(FForm)) return;  // not framed or not shown yet
    FDone = true;
    // The routine may replace or cancel watches of this window, this one too.
    auto fn = std::move(FFn);
    Finish();
    if (fn) fn();
  }
  void WatchHandle() {
    QWindow* h = FForm ? FForm->windowHandle() : nullptr;
    if (!h || h == FHandle) return;
    if (FHandle) FHandle->removeEventFilter(this);
    FHandle = h;
    h->installEventFilter(this);
  }
  void Finish() {
    FDone = true;
    FFn = nullptr;
    FPoll.stop();
    if (FForm) FForm->removeEventFilter(this);
    if (FHandle) FHandle->removeEventFilter(this);
    deleteLater();
  }
  QPointer<QWidget> FForm;
  QPointer<QWindow> FHandle;
  std::function<void()> FFn;
  QTimer FPoll;
  int FTicks = 0;
  bool FDone = false;
};

QString FormPlaceWatchName(const QString& key) { return QStringLiteral("plovitWhenFramed-") + key; }

TFormPlaceFramedWatch* PendingWatch(QWidget* form, const QString& key) {
  return static_cast<TFormPlaceFramedWatch*>(
      form->findChild<QObject*>(FormPlaceWatchName(key), Qt::FindDirectChildrenOnly));
}

bool InSpecialState(const QWidget* w) {
  return w->windowState() & (Qt::WindowMaximized | Qt::WindowMinimized | Qt::WindowFullScreen);
}

const QString kBoundsKey = QStringLiteral("bounds");
const QString kFitKey = QStringLiteral("fitToWorkArea");

// Runs its routine once the window is shown on the screen: exposed. A window
// manager maps a window only after it has framed and placed it; without one
// the server shows it at once. The placements waiting for that frame (the
// stored rectangle, the fit onto the work area) are applied first, and the
// routine runs at the next turn of the event loop, once their requests have
// gone to the window system. A window still not shown after its patience (a
// minimised start) gets its routine then.
class TFormPlacedWatch : public QObject {
 public:
  TFormPlacedWatch(QWidget* form, const QString& name, std::function<void()> fn, int patienceTicks)
      : QObject(form), FForm(form), FFn(std::move(fn)) {
    setObjectName(name);
    form->installEventFilter(this);
    WatchHandle();
    FPoll.setInterval(kFramePollMs);
    connect(&FPoll, &QTimer::timeout, this, [this, patienceTicks] {
      if (++FTicks > patienceTicks) Run();
      else Check();
    });
    if (form->isVisible()) FPoll.start();
  }
  void Cancel() {
    setObjectName(QString());
    Finish();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (FDone) return false;
    if (o == FForm) {
      if (e->type() == QEvent::Show) {
        WatchHandle();
        FPoll.start();
      }
      if (e->type() == QEvent::Show || e->type() == QEvent::Move || e->type() == QEvent::Resize) Check();
    } else if (o == FHandle && e->type() == QEvent::Expose) {
      // The window's own handling of its exposure comes first.
      QTimer::singleShot(0, this, [this] { Check(); });
    }
    return false;
  }

 private:
  void WatchHandle() {
    QWindow* h = FForm ? FForm->windowHandle() : nullptr;
    if (!h || h == FHandle) return;
    if (FHandle) FHandle->removeEventFilter(this);
    FHandle = h;
    h->installEventFilter(this);
  }
  void Check() {
    if (!FForm || FDone || !FForm->isVisible()) return;
    const QWindow* h = FForm->windowHandle();
    if (!h || !h->isExposed()) return;
    Run();
  }
  void Run() {
    if (FDone) return;
    QPointer<QWidget> w(FForm);
    auto fn = std::move(FFn);
    Finish();
    if (!w || !fn) return;
    for (const QString& key : {kBoundsKey, kFitKey})
      if (TFormPlaceFramedWatch* pending = PendingWatch(w, key)) pending->RunIfPlaced();
    QTimer::singleShot(0, w, std::move(fn));
  }
  void Finish() {
    FDone = true;
    FFn = nullptr;
    FPoll.stop();
    if (FForm) FForm->removeEventFilter(this);
    if (FHandle) FHandle->removeEventFilter(this);
    deleteLater();
  }
  QPointer<QWidget> FForm;
  QPointer<QWindow> FHandle;
  std::function<void()> FFn;
  QTimer FPoll;
  int FTicks = 0;
  bool FDone = false;
};

QString FormPlacedWatchName(const QString& key) { return QStringLiteral("plovitWhenPlaced-") + key; }

}  // namespace

bool FormIsFramed(const QWidget* form) {
  return form && form->isWindow() && form->isVisible() &&
         WindowIsFramed(form);
}

void CallWhenFramed(QWidget* form, const QString& key, std::function<void()> fn, std::chrono::milliseconds patience) {
  if (!form) return;
  while (TFormPlaceFramedWatch* old = PendingWatch(form, key)) old->Cancel();
  if (!fn) return;
  if (FormIsPlaced(form)) {
    fn();
    return;
  }
  const int ticks = int(patience.count() / kFramePollMs);
  new TFormPlaceFramedWatch(form, FormPlaceWatchName(key), std::move(fn), ticks > 0 ? ticks : 1);
}

// The mark of work given to CallWhenPlaced that has not run to its end: a
// child of the form, gone once the work has returned or was replaced.
QString PlacedWorkMarkName(const QString& key) { return QStringLiteral("plovitWhenPlacedPending-") + key; }

void CallWhenPlaced(QWidget* form, const QString& key, std::function<void()> fn, std::chrono::milliseconds patience) {
  if (!form) return;
  const QString name = FormPlacedWatchName(key);
  while (auto* old = static_cast<TFormPlacedWatch*>(form->findChild<QObject*>(name, Qt::FindDirectChildrenOnly)))
    old->Cancel();
  const QString markName = PlacedWorkMarkName(key);
  while (QObject* old = form->findChild<QObject*>(markName, Qt::FindDirectChildrenOnly)) delete old;
  if (!fn) return;
  auto* mark = new QObject(form);
  mark->setObjectName(markName);
  const int ticks = int(patience.count() / kFramePollMs);
  new TFormPlacedWatch(
      form, name,
      [fn = std::move(fn), mark = QPointer<QObject>(mark)] {
        fn();
        delete mark.data();
      },
      ticks > 0 ? ticks : 1);
}

bool PlacedWorkPending(const QWidget* form, const QString& key) {
  return form && form->findChild<QObject*>(PlacedWorkMarkName(key), Qt::FindDirectChildrenOnly) != nullptr;
}

std::optional<QRect> FramedBoundsClient(const QWidget* form, const QRect& setClient, const QRect& nowClient,
                                        const QMargins& frame, const TRect& rect, const TRect& workArea) {
  // Resized by anything else since (a fit, the form's own layout, the user):
  // the rectangle is stale and is left. Under a fractional scale the window's
  // size comes back from the window system rounded: a pixel either way is
  // that rounding.
  const qreal dpr = form ? form->devicePixelRatioF() : 1.0;
  const int slack = dpr != std::floor(dpr) ? 1 : 0;
  if (std::abs(nowClient.width() - setClient.width()) > slack ||
      std::abs(nowClient.height() - setClient.height()) > slack)
    return std::nullopt;
  const TRect fitted = FitFormRectToWorkArea(form, rect, workArea);
  return fitted.ToQRect().marginsRemoved(frame);
}

void SetFormBoundsRect(QWidget* form, const TRect& rect) {
  if (!form) return;
  const QSize before = form->size();
  if (form->isWindow() && !WindowFrameMargins(form).isNull()) {
    // The client inside the frame the window has now: a move() would place
    // the frame by the margins the widget read at its last move, none for a
    // window framed after it was shown.
    const QRect client = rect.ToQRect().marginsRemoved(WindowFrameMargins(form));
    form->setGeometry(client.x(), client.y(), qMax(0, client.width()), qMax(0, client.height()));
  } else {
    form->move(rect.Left, rect.Top);
    form->resize(qMax(0, rect.Width()), qMax(0, rect.Height()));
  }
  if (!form->isWindow()) return;
  // A window not framed yet takes the whole rectangle as its client at
  // first; once the frame is known it is put back at the rectangle as a
  // frame, so that a saved frame rectangle opens again where and as large as
  // it was. A form only moved (its size unchanged) keeps its client size.
  // However late the frame comes (a loaded machine), the rectangle is put
  // back only while the window still has the size set here, fitted onto its
  // work area, and before a fit waiting for the same frame.
  const bool pending = PendingWatch(form, kBoundsKey) != nullptr;
  if (FormIsFramed(form)) {
    CallWhenFramed(form, kBoundsKey, nullptr, kFitFramePatience);
  } else if (pending || before != rect.ToQRect().size()) {
    QPointer<QWidget> w(form);
    const QRect set = form->geometry();
    CallWhenFramed(
        form, kBoundsKey,
        [w, rect, set] {
          if (!w || InSpecialState(w)) return;
          const QRect now = w->geometry();
          const QMargins frame = WindowFrameMargins(w);
          const auto client = FramedBoundsClient(w, set, now, frame, rect, MonitorOfRect(rect).WorkareaRect);
          if (!client || *client == now) return;
          w->setGeometry(*client);
        },
        kFitFramePatience);
  }
}

namespace {
qreal ScaleOf(const QWidget* form) {
  const qreal dpr = form ? form->devicePixelRatioF() : qApp->devicePixelRatio();
  return dpr > 0 ? dpr : 1.0;
}
}  // namespace

TRect RectToScreenPixels(const QWidget* form, const TRect& r) {
  const qreal k = ScaleOf(form);
  const auto px = [k](int v) { return int(std::lround(v * k)); };
  return {px(r.Left), px(r.Top), px(r.Right), px(r.Bottom)};
}

TRect RectFromScreenPixels(const QWidget* form, const TRect& r) {
  const qreal k = ScaleOf(form);
  const auto units = [k](int v) { return int(std::lround(v / k)); };
  return {units(r.Left), units(r.Top), units(r.Right), units(r.Bottom)};
}

QSize FormClientNeed(const QWidget* form, const QWidget* scrollingClient) {
  if (!form) return {};
  QSize need = form->minimumSizeHint().expandedTo(form->minimumSize());
  if (const auto* area = qobject_cast<const QScrollArea*>(scrollingClient); area && area->widget()) {
    // What lies beside the client's view (panels, margins, its scroll bar)
    // and what its contents need across.
    const int beside = form->width() - area->viewport()->width();
    const int bar = area->verticalScrollBar() ? area->verticalScrollBar()->sizeHint().width() : 0;
    need.setWidth(std::max(need.width(), area->widget()->minimumSizeHint().width() +
                                             std::max(beside, bar)));
  }
  // A table that keeps whole rows in view, cut by the panels round it (a
  // tool bar that wraps its buttons on a narrow window is taller than its
  // least size says): the window as much taller. A table in a scrolling
  // panel is scrolled to instead.
  if (form->isVisible())
    for (const QAbstractScrollArea* a : form->findChildren<QAbstractScrollArea*>()) {
      // The grid has no meta-object of its own: the search finds every
      // scrolling area, the grids among them told by their type.
      const auto* g = dynamic_cast<const TXStringGrid*>(a);
      if (!g || g->MinWholeRows() <= 0 || !g->isVisible()) continue;
      QRect shown(g->mapTo(form, QPoint(0, 0)), g->size());
      bool scrolls = false;
      for (const QWidget* p = g->parentWidget(); p && p != form; p = p->parentWidget()) {
        if (qobject_cast<const QScrollArea*>(p)) scrolls = true;
        shown &= QRect(p->mapTo(form, QPoint(0, 0)), p->size());
      }
      shown &= form->rect();
      if (!scrolls && shown.height() < g->height())
        need.setHeight(std::max(need.height(), form->height() + g->height() - std::max(0, shown.height())));
    }
  return need;
}

namespace {

// The window grown to the client it needs, as far as its work area allows;
// true when it was resized.
bool GrowFormToNeed(QWidget* form, const QSize& need) {
  if (!form || !form->isWindow() || InSpecialState(form) || !need.isValid()) return false;
  const TRect wa = MonitorOfForm(form).WorkareaRect;
  const QMargins m = WindowFrameMargins(form);
  const int maxW = wa.Width() - m.left() - m.right(), maxH = wa.Height() - m.top() - m.bottom();
  const QSize now = form->size();
  // Taller than the work area: as wide as it is too, where what wraps on a
  // narrow window (a tool bar's buttons) takes fewer lines.
  const int needW = need.height() > maxH && need.height() > now.height() ? maxW : need.width();
  const QSize want(std::max(now.width(), std::min(needW, maxW)), std::max(now.height(), std::min(need.height(), maxH)));
  if (want == now) return false;
  form->resize(want);
  return true;
}

// Grows the window whenever its layout comes to need more than it has.
class TFormNeedKeeper : public QObject {
 public:
  TFormNeedKeeper(QWidget* form, std::function<QSize()> need) : QObject(form), FForm(form), FNeed(std::move(need)) {
    setObjectName(QStringLiteral("plovitNeedKeeper"));
    form->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o == FForm && e->type() == QEvent::LayoutRequest && !FPosted && FForm->isVisible()) {
      FPosted = true;
      QTimer::singleShot(0, this, [this] {
        FPosted = false;
        if (FForm && FForm->isVisible() && GrowFormToNeed(FForm, FNeed())) FitFormToWorkArea(FForm);
      });
    }
    return false;
  }

 private:
  QPointer<QWidget> FForm;
  std::function<QSize()> FNeed;
  bool FPosted = false;
};

}  // namespace

void RestoreFormScreenRect(QWidget* form, const TRect& screenPixels, std::function<QSize()> needClient) {
  if (!form) return;
  if (!needClient) needClient = [form] { return FormClientNeed(form); };
  TRect r = RectFromScreenPixels(form, screenPixels);
  // Kept at another scale the rectangle may be smaller than the window's
  // layout needs here: it grows (the fit below keeps it within the work
  // area). What a scrolling client needs is known once it is laid out.
  const QSize need = FormClientNeed(form);
  const TRect wa = MonitorOfRect(r).WorkareaRect;
  if (need.isValid()) {
    r.Right = r.Left + std::max(r.Width(), std::min(need.width(), wa.Width()));
    r.Bottom = r.Top + std::max(r.Height(), std::min(need.height(), wa.Height()));
  }
  SetFormBoundsRect(form, r);
  FitFormToWorkArea(form);
  FitFormToWorkAreaWhenFramed(form);
  KeepFormToNeed(form, std::move(needClient));
}

void KeepFormToNeed(QWidget* form, std::function<QSize()> needClient) {
  if (!form) return;
  if (!needClient) needClient = [form] { return FormClientNeed(form); };
  // Laid out on the screen, the need is known for certain (the panels docked
  // at the first activation count then).
  QPointer<QWidget> w(form);
  CallWhenPlaced(form, QStringLiteral("plovitRestoreNeed"), [w, needClient] {
    if (w && GrowFormToNeed(w, needClient())) FitFormToWorkArea(w);
  });
  for (QObject* old : form->findChildren<QObject*>(QStringLiteral("plovitNeedKeeper"), Qt::FindDirectChildrenOnly))
    delete old;
  new TFormNeedKeeper(form, needClient);
}

void GetFormPlacement(const QWidget* form, TWindowState& state, TRect& rect) {
  state = FormWindowState(form);
  if (form && form->isWindow()) {
    if (state == TWindowState::wsNormal || !form->normalGeometry().isValid()) {
      rect = FormBounds(form);
    } else {
      // The normal rectangle Qt keeps is the client's; the placement is the frame's.
      const QRect f = WindowFrameGeometry(form), c = form->geometry();
      rect = TRect::FromQRect(form->normalGeometry().adjusted(f.left() - c.left(), f.top() - c.top(),
                                                              f.right() - c.right(), f.bottom() - c.bottom()));
    }
  }
}

TRect FitFormRectToWorkArea(const QWidget* form, const TRect& rect, const TRect& workArea) {
  TRect r = rect;
  // Under a fractional scale the window manager's frame margins reach the
  // window rounded to whole units, up to a pixel short: the work area one
  // unit smaller on the right and at the bottom keeps that pixel on the screen.
  TRect wa = workArea;
  if (form) {
    const qreal dpr = form->devicePixelRatioF();
    if (dpr != std::floor(dpr)) {
      wa.Right -= 1;
      wa.Bottom -= 1;
    }
  }
  TPosition pos = FormPosition(form);
  const QWidget* ref = nullptr;
  if (pos == TPosition::poMainFormCenter && MainForm()) ref = MainForm();
  else if (pos == TPosition::poOwnerFormCenter && FormOwner(form)) ref = FormOwner(form);
  if (ref) {
    QPoint c = ControlScreenBounds(ref).CenterPoint();
    int w = r.Width(), h = r.Height();
    r = TRect::Bounds(c.x() - w / 2, c.y() - h / 2, w, h);
  }
  if (r.Width() >= wa.Width()) { r.Left = wa.Left; r.Right = wa.Right; }
  if (r.Height() >= wa.Height()) { r.Top = wa.Top; r.Bottom = wa.Bottom; }
  int dx = r.Right > wa.Right ? wa.Right - r.Right : qMax(wa.Left - r.Left, 0);
  int dy = r.Bottom > wa.Bottom ? wa.Bottom - r.Bottom : qMax(wa.Top - r.Top, 0);
  r.Offset(dx, dy);
  return r;
}

void FitFormBoundsToWorkArea(QWidget* form, const TRect& workArea) {
  if (!form) return;
  SetFormBoundsRect(form, FitFormRectToWorkArea(form, FormBounds(form), workArea));
}

namespace {

// After a fit the window manager may still move the window (a loaded machine
// places a window after it has framed it): while the window settles, each
// move that leaves its frame off the work area is fitted again (a size the
// program or the user sets is theirs). The
// window has settled once it held still for a second; a few refits at most.
class TFormFitFollow : public QObject {
 public:
  explicit TFormFitFollow(QWidget* form) : QObject(form), FForm(form) {
    setObjectName(QStringLiteral("plovitFitFollow"));
    form->installEventFilter(this);
    FQuiet.setSingleShot(true);
    FQuiet.setInterval(1000);
    connect(&FQuiet, &QTimer::timeout, this, &TFormFitFollow::End);
    FQuiet.start();
  }
  void End() {
    if (FEnded && objectName().isEmpty()) return;
    FEnded = true;
    setObjectName(QString());
    FQuiet.stop();
    if (FForm) FForm->removeEventFilter(this);
    deleteLater();
  }

 protected:
  bool eventFilter(QObject* o, QEvent* e) override {
    if (o != FForm || FEnded) return false;
    if (e->type() == QEvent::Hide) {
      End();
    } else if (e->type() == QEvent::Resize) {
      // The program's or the user's own size: only the quiet time restarts.
      FQuiet.start();
    } else if (e->type() == QEvent::Move) {
      FQuiet.start();
      if (!FPosted) {
        FPosted = true;
        QTimer::singleShot(0, this, [this] {
          FPosted = false;
          if (!FForm || FEnded || InSpecialState(FForm) || !FormIsFramed(FForm)) return;
          const TRect wa = MonitorOfForm(FForm).WorkareaRect;
          const TRect b = FormBounds(FForm);
          if (FitFormRectToWorkArea(FForm, b, wa) == b) return;
          if (++FRefits > 3) {
            End();
            return;
          }
          FitFormBoundsToWorkArea(FForm, wa);
        });
      }
    }
    return false;
  }

 private:
  QPointer<QWidget> FForm;
  QTimer FQuiet;
  int FRefits = 0;
  bool FPosted = false, FEnded = false;
};

}  // namespace

void FitFormToWorkAreaWhenFramed(QWidget* form) {
  if (!form || !form->isWindow()) return;
  // A placement waiting for the same frame (a stored rectangle) is applied
  // first, then the fit, at once: deferred, it would undo a size the program
  // set meanwhile.
  QPointer<QWidget> w(form);
  CallWhenFramed(
      form, kFitKey,
      [w] {
        if (TFormPlaceFramedWatch* bounds = PendingWatch(w, kBoundsKey)) bounds->RunIfPlaced();
        if (!w || InSpecialState(w)) return;
        for (QObject* old : w->findChildren<QObject*>(QStringLiteral("plovitFitFollow"), Qt::FindDirectChildrenOnly))
          static_cast<TFormFitFollow*>(old)->End();
        FitFormBoundsToWorkArea(w, MonitorOfForm(w).WorkareaRect);
        new TFormFitFollow(w);
      },
      kFitFramePatience);
}

void FitFormToWorkArea(QWidget* form) {
  if (!form) return;
  FitFormBoundsToWorkArea(form, MonitorOfForm(form).WorkareaRect);
  // A window shown but not framed yet gets its frame later, round what was
  // fitted as its client: it is fitted again once the frame is known, so that
  // the title bar too lies on the screen however late the frame comes.
  if (form->isWindow() && form->isVisible() && !FormIsFramed(form)) FitFormToWorkAreaWhenFramed(form);
}

void PlaceFormRectInWorkArea(QWidget* form, const TMonitor& monitor, TWindowState state, TRect rect) {
  rect = FitFormRectToWorkArea(form, rect, monitor.WorkareaRect);
  if (state == TWindowState::wsMaximized) MaximizeStyledForm(form);
  SetFormBoundsRect(form, rect);
  if (IsCentredPosition(FormPosition(form))) {
    SetFormPosition(form, TPosition::poDesigned);
    FitFormBoundsToWorkArea(form, monitor.WorkareaRect);  // fully visible on its monitor
  }
}

void PlaceFormAtRect(QWidget* form, TWindowState state, TRect& rect) {
  if (!form) return;
  TMonitor m = MonitorOfRect(rect);
  TPosition pos = FormPosition(form);
  if (IsCentredPosition(pos)) {
    TRect ref = rect;
    if (pos == TPosition::poMainFormCenter && MainForm()) ref = FormBounds(MainForm());
    else if (pos == TPosition::poOwnerFormCenter && FormOwner(form)) ref = ControlScreenBounds(FormOwner(form));
    TMonitor m2 = MonitorOfPoint(ref.CenterPoint());
    if (!(m2 == m)) {
      int w = MulDiv(rect.Width(), m2.PixelsPerInch, m.PixelsPerInch);
      int h = MulDiv(rect.Height(), m2.PixelsPerInch, m.PixelsPerInch);
      rect.Right = rect.Left + w;
      rect.Bottom = rect.Top + h;
      m = m2;
    }
  }
  int d1 = FormDpi(form), d2 = m.PixelsPerInch;
  PlaceFormRectInWorkArea(form, m, state, rect);
  if (d1 != d2) {
    // The second pass starts from where the first one put the form: a form
    // centred on its owner has become a designed one by now, and the given
    // rectangle would take it off the owner again.
    ScaleFormForPPI(form, d2);
    TRect placed = TRect::Bounds(FormBounds(form).Left, FormBounds(form).Top, rect.Width(), rect.Height());
    PlaceFormRectInWorkArea(form, m, state, placed);
  }
  rect = FormBounds(form);
}

void PlaceFormAtBounds(QWidget* form, TWindowState state, TRect rect) { PlaceFormAtRect(form, state, rect); }

void RestoreFormBounds(QWidget* form, TRect rect) { PlaceFormAtRect(form, TWindowState::wsNormal, rect); }

void RestoreWindowState(QWidget* form, TWindowState& state) {
  if (!form) return;
  if (state == TWindowState::wsMinimized) state = TWindowState::wsNormal;
  if (state == TWindowState::wsMaximized) {
    form->setWindowState(form->windowState() | Qt::WindowMaximized);
    BringAppToFront(false);
  } else {
    form->setWindowState(form->windowState() & ~(Qt::WindowMaximized | Qt::WindowMinimized));
  }
}

void CenterFormOnPoint(QWidget* form, const QPoint& p) {
  if (!form) return;
  TMonitor m = MonitorOfPoint(p);
  int d1 = FormDpi(form), d2 = m.PixelsPerInch;
  SetFormPosition(form, TPosition::poDesigned);
  auto centred = [&]() {
    TRect b = FormBounds(form);
    return TRect::Bounds(p.x() - b.Width() / 2, p.y() - b.Height() / 2, b.Width(), b.Height());
  };
  PlaceFormRectInWorkArea(form, m, FormWindowState(form), centred());
  if (d1 != d2) {
    ScaleFormForPPI(form, d2);
    PlaceFormRectInWorkArea(form, m, FormWindowState(form), centred());
  }
}

void PlaceFormOverCad(QWidget* form, TRect rect) {
  if (!form) return;
  bool haveP = false;
  QPoint p;
  if (CadCentreKnown) {
    p = CadCentre;
    haveP = true;
  } else if (QWidget* owner = FormOwner(form); owner && owner->isWindow() && owner != form) {
    p = FormBounds(owner).CenterPoint();
    haveP = true;
  }
  if (haveP) {
    SetFormPosition(form, TPosition::poDesigned);
    TMonitor m1 = MonitorOfRect(rect), m2 = MonitorOfPoint(p);
    int w = rect.Width(), h = rect.Height();
    if (m1.Valid() && m2.Valid() && m1.PixelsPerInch != m2.PixelsPerInch) {
      w = MulDiv(w, m2.PixelsPerInch, m1.PixelsPerInch);
      h = MulDiv(h, m2.PixelsPerInch, m1.PixelsPerInch);
    }
    rect = TRect::Bounds(p.x() - w / 2, p.y() - h / 2, w, h);
  }
  PlaceFormAtRect(form, FormWindowState(form), rect);
}

void CenterFormOverCad(QWidget* form) {
  if (CadCentreKnown) CenterFormOnPoint(form, CadCentre);
}

void PlaceFormBesideControl(QWidget* form, QWidget* control, const QPoint& offset) {
  if (!form) return;
  if (!control) {
    FitFormToWorkArea(form);
    return;
  }
  SetFormPosition(form, TPosition::poDesigned);
  TRect fb = FormBounds(form);
  QPoint o = control->mapToGlobal(QPoint(0, 0));
  int left, top;
  if (control->isWindow()) {
    left = o.x() + offset.x() - fb.Width() - ScaleToFormDpi(form, 1);
    top = o.y() + offset.y();
  } else {
    int s = ScaleToFormDpi(form, 2);
    left = o.x() + offset.x() + control->width() - fb.Width() - s;
    top = o.y() + offset.y() + control->height() - fb.Height() - s;
  }
  TRect r = TRect::Bounds(left, top, fb.Width(), fb.Height());
  PlaceFormAtRect(form, FormWindowState(form), r);
}

QPoint GetFormOffsetFromControl(const QWidget* form, const QWidget* control) {
  if (!control || !form) return {0, 0};
  TRect fb = FormBounds(form);
  if (control->isWindow()) {
    TRect cb = FormBounds(control);
    return {fb.Left + fb.Width() + ScaleToFormDpi(form, 1) - cb.Left, fb.Top - cb.Top};
  }
  QPoint o = control->mapToGlobal(QPoint(0, 0));
  int s = ScaleToFormDpi(form, 2);
  return {fb.Left + fb.Width() + s - o.x() - control->width(),
          fb.Top + fb.Height() + s - o.y() - control->height()};
}

void DockFormLeft(QWidget* form) {
  if (!form) return;
  TMonitor m = MonitorOfForm(form);
  TRect b = FormBounds(form);
  SetFormBoundsRect(form, {m.Left(), m.Top(), m.Left() + b.Width(), m.Top() + m.WorkareaRect.Height()});
}

void DockFormRight(QWidget* form) {
  if (!form) return;
  TMonitor m = MonitorOfForm(form);
  TRect b = FormBounds(form);
  int waW = m.WorkareaRect.Width();
  SetFormBoundsRect(form, {m.Left() + waW - b.Width(), m.Top(), m.Left() + waW, m.Top() + m.WorkareaRect.Height()});
}

TRect CenterRectOnControl(const QWidget* control, TRect rect) {
  if (!control) return rect;
  QPoint c = ControlScreenBounds(control).CenterPoint();
  int w = rect.Width(), h = rect.Height();
  return TRect::Bounds(c.x() - w / 2, c.y() - h / 2, w, h);
}

TRect CenterRectOnMainForm(TRect rect) { return CenterRectOnControl(MainForm(), rect); }

TRect CenterRectInWorkArea(const TMonitor* monitor, TRect rect) {
  TRect wa = monitor ? monitor->WorkareaRect : PrimaryMonitor().WorkareaRect;
  int w = qMin(rect.Width(), wa.Width()), h = qMin(rect.Height(), wa.Height());
  int left = qMax(wa.Left + (wa.Width() - w) / 2, wa.Left);
  int top = qMax(wa.Top + (wa.Height() - h) / 2, wa.Top);
  return TRect::Bounds(left, top, w, h);
}

TRect FitRectToMonitor(const TRect& rect) {
  TMonitor m = MonitorOfRect(rect);
  return CenterRectInWorkArea(&m, rect);
}

void BeginFormShowGuard(QWidget* form, QWidget* lockWindow, QWidget* control1, QWidget* control2) {
  if (!form) return;
  // A dark style must not flash white while the form is built: the form is
  // kept see-through until EndFormShowGuard, and pending events run so that
  // it is before anything is drawn. A light style has nothing to flash: its
  // form is only guarded, and no event runs while it is being built (a
  // caller's queued work would run before the form exists).
  const bool dark = GetStyleIsDark();
  if (dark) form->setWindowOpacity(0.0);
  if (dark) QCoreApplication::processEvents();
  if (control1) control1->hide();
  if (control2) control2->hide();
  if (dark) QCoreApplication::processEvents();
  if (lockWindow && dark) lockWindow->setUpdatesEnabled(false);
  form->setProperty("plovitShowGuardLock", QVariant::fromValue<QObject*>(lockWindow));
  form->setProperty(kShowGuarded, true);
}

void EndFormShowGuard(QWidget* form, QWidget* control1, QWidget* control2, bool showFirst) {
  if (!form) return;
  if (auto* lock = qobject_cast<QWidget*>(form->property("plovitShowGuardLock").value<QObject*>()))
    lock->setUpdatesEnabled(true);
  form->setProperty("plovitShowGuardLock", QVariant());
  // Pending events run between the steps only for a form that was kept
  // see-through (a dark style), so that it shows drawn; a light one is
  // released at once, inside the activation that releases it.
  const bool seeThrough = form->windowOpacity() < 1.0;
  form->setProperty(kShowGuarded, false);
  const auto run = [seeThrough] {
    if (seeThrough) QCoreApplication::processEvents();
  };
  run();
  form->repaint();
  run();
  if (showFirst) {
    if (control1) control1->show();
    if (control2) control2->show();
    run();
  }
  form->setWindowOpacity(1.0);
  run();
  if (!showFirst) {
    if (control1) control1->show();
    if (control2) control2->show();
    run();
  }
}

int CloseFormWithResult(QWidget* form) {
  if (!form) return 0;
  if (auto* dlg = qobject_cast<QDialog*>(form); dlg && dlg->isModal() && dlg->isVisible()) {
    dlg->done(2);
    return 0;
  }
  // close() runs the form's close query (closeEvent); a refusal keeps it open.
  bool closed = form->close();
  if (!closed) return 0;
  if (form == MainForm()) QCoreApplication::quit();
  return form->testAttribute(Qt::WA_DeleteOnClose) ? 2 : 1;
}

void BringAppToFront(bool beep) {
  if (QApplication::activeWindow()) return;
  if (beep) plovit::Beep();
  if (QWidget* w = MainForm()) {
    w->raise();
    w->activateWindow();
  }
  QCoreApplication::processEvents();
}

QWidget* OwnerOrApplication(QWidget* component) { return component; }

// ---- DPI arithmetic ------------------------------------------------------------------

int ScaleToFormDpi(const QWidget* form, int value) { return MulDiv(value, FormDpi(form), DefaultDpi); }

int MulDivScale(int value, int fromDpi, int toDpi) { return MulDiv(value, toDpi, fromDpi); }

TRect ScaleRectFromControlDpi(const QWidget* control, const TRect& savedRect, TRect rect) {
  if (control && savedRect.Width() == 0 && savedRect.Height() == 0) {
    int d = FormDpi(control), s = ScreenDpi();
    rect.Right = rect.Left + MulDiv(rect.Width(), d, s);
    rect.Bottom = rect.Top + MulDiv(rect.Height(), d, s);
  }
  return rect;
}

TRect ScaleRectFromMainFormDpi(const TRect& savedRect, TRect rect) {
  return ScaleRectFromControlDpi(MainForm(), savedRect, rect);
}

QPoint ScalePointToMonitorDpi(const QWidget* window, const QPoint& p) {
  const auto list = Monitors();
  if (list.isEmpty()) return p;
  TMonitor m = MonitorOfPoint(p);
  int wd = window ? FormDpi(window) : DefaultDpi;
  return {m.Left() + MulDiv(p.x() - m.Left(), m.PixelsPerInch, wd),
          m.Top() + MulDiv(p.y() - m.Top(), m.PixelsPerInch, wd)};
}

int GetDefaultFormDpi() {
  if (CadCentreKnown) return MonitorOfPoint(CadCentre).PixelsPerInch;
  return ScreenDpi();
}

void SetScreenFontSizes(int dpi, int menuSize, int messageSize, int hintSize) {
  // The screen's menu, message and hint fonts are the menus', the message
  // boxes' and the tooltips' fonts (the program's other widgets keep theirs).
  // Sizes are points at the given resolution; one not above 0 is left.
  auto px = [dpi](int pt) { return qMax(1, MulDiv(pt, dpi, 72)); };
  const std::pair<const char*, int> kinds[] = {{"QMenu", menuSize}, {"QMessageBox", messageSize}, {"QTipLabel", hintSize}};
  for (const auto& [cls, size] : kinds) {
    if (size <= 0) continue;
    QFont f = QApplication::font(cls);
    if (f.pixelSize() == px(size)) continue;
    f.setPixelSize(px(size));
    QApplication::setFont(f, cls);
  }
}

// ---- program and taskbar -------------------------------------------------------------

void HideTaskbarButton() {}
void ShowTaskbarButton() {}
void SetAppUserModelId(const QString&, int) {}

bool RestartProgram(const QStringList& parameters) {
  bool ok = QProcess::startDetached(QCoreApplication::applicationFilePath(), parameters);
  if (ok) QCoreApplication::quit();
  return ok;
}

// ---- controls ---------------------------------------------------------------------------

void MoveMouseToControl(QWidget* control, bool move, int where) {
  if (!control || !move) return;
  int h2 = control->height() / 2;
  int x = where == 0 ? h2 : where == 1 ? control->width() - h2 : control->width() / 2;
  QCursor::setPos(control->mapToGlobal(QPoint(x, h2)));
}

void FocusControlWithMouse(QWidget* control, bool moveMouse, int where) {
  if (!control || control->focusPolicy() == Qt::NoFocus || !control->isVisible() || !control->isEnabled())
    return;
  auto* table = qobject_cast<QTableWidget*>(control);
  int col = table ? table->currentColumn() : -1, row = table ? table->currentRow() : -1;
  if (!qobject_cast<QRadioButton*>(control)) control->setFocus(Qt::OtherFocusReason);
  if (table) table->setCurrentCell(row, col);
  MoveMouseToControl(control, moveMouse, where);
  if (auto* combo = qobject_cast<QComboBox*>(control)) combo->showPopup();
}

void DrawTextAt(QPainter& canvas, int x, int y, const QString& text) {
  const QFontMetrics m(canvas.font());
  const QRect r(x, y, m.horizontalAdvance(text), m.height());
  canvas.save();
  canvas.setClipRect(r, Qt::IntersectClip);
  canvas.drawText(r, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
  canvas.restore();
}

}  // namespace plovit::ui
