#include "ScreenProvider.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <climits>

namespace plovit {

namespace {

MonitorInfo DefaultMonitor() {
  MonitorInfo m;
  m.rect = QRect(0, 0, 1920, 1080);
  m.workArea = m.rect;
  m.dpi = 96;
  m.primary = true;
  return m;
}

std::vector<MonitorInfo> NonEmpty(std::vector<MonitorInfo> list) {
  if (list.empty()) list.push_back(DefaultMonitor());
  return list;
}

// Squared distance from a point to a rectangle (0 inside).
long long Distance2(const QRect& r, const QPoint& p) {
  long long dx = 0, dy = 0;
  if (p.x() < r.left()) dx = r.left() - p.x();
  else if (p.x() > r.right()) dx = p.x() - r.right();
  if (p.y() < r.top()) dy = r.top() - p.y();
  else if (p.y() > r.bottom()) dy = p.y() - r.bottom();
  return dx * dx + dy * dy;
}

std::unique_ptr<ScreenProvider>& CurrentProvider() {
  static std::unique_ptr<ScreenProvider> provider;
  return provider;
}

class QtBeeper : public Beeper {
 public:
  void Beep() override {
    if (qobject_cast<QApplication*>(QCoreApplication::instance())) QApplication::beep();
  }
};

std::unique_ptr<Beeper>& CurrentBeeper() {
  static std::unique_ptr<Beeper> beeper;
  return beeper;
}

}  // namespace

MonitorInfo ScreenProvider::Primary() const {
  const auto list = NonEmpty(Monitors());
  for (const auto& m : list)
    if (m.primary) return m;
  return list.front();
}

MonitorInfo ScreenProvider::MonitorAt(const QPoint& p) const {
  const auto list = NonEmpty(Monitors());
  const MonitorInfo* best = &list.front();
  long long bestDistance = LLONG_MAX;
  for (const auto& m : list) {
    const long long d = Distance2(m.rect, p);
    if (d < bestDistance) {
      bestDistance = d;
      best = &m;
    }
  }
  return *best;
}

MonitorInfo ScreenProvider::MonitorOf(const QRect& r) const {
  const auto list = NonEmpty(Monitors());
  long long bestArea = 0;
  const MonitorInfo* best = nullptr;
  for (const auto& m : list) {
    const QRect common = m.rect.intersected(r);
    const long long area = common.isEmpty() ? 0 : 1LL * common.width() * common.height();
    if (area > bestArea) {
      bestArea = area;
      best = &m;
    }
  }
  if (best) return *best;
  return MonitorAt(r.center());
}

QRect ScreenProvider::VirtualDesktop() const {
  QRect all;
  for (const auto& m : NonEmpty(Monitors())) all = all.united(m.rect);
  return all;
}

std::vector<MonitorInfo> QtScreenProvider::Monitors() const {
  std::vector<MonitorInfo> list;
  if (!qGuiApp) return NonEmpty(std::move(list));
  const QScreen* primary = QGuiApplication::primaryScreen();
  for (const QScreen* s : QGuiApplication::screens()) {
    MonitorInfo m;
    m.rect = s->geometry();
    m.workArea = s->availableGeometry();
    m.dpi = qRound(s->logicalDotsPerInch());
    if (m.dpi <= 0) m.dpi = 96;
    m.primary = (s == primary);
    list.push_back(m);
  }
  return NonEmpty(std::move(list));
}

std::vector<MonitorInfo> FakeScreenProvider::Monitors() const {
  return NonEmpty(monitors_);
}

ScreenProvider& Screens() {
  auto& p = CurrentProvider();
  if (!p) p = std::make_unique<QtScreenProvider>();
  return *p;
}

std::unique_ptr<ScreenProvider> SetScreenProvider(std::unique_ptr<ScreenProvider> provider) {
  auto& p = CurrentProvider();
  std::unique_ptr<ScreenProvider> previous = std::move(p);
  p = std::move(provider);
  return previous;
}

void Beep() {
  auto& b = CurrentBeeper();
  if (!b) b = std::make_unique<QtBeeper>();
  b->Beep();
}

std::unique_ptr<Beeper> SetBeeper(std::unique_ptr<Beeper> beeper) {
  auto& b = CurrentBeeper();
  std::unique_ptr<Beeper> previous = std::move(b);
  b = std::move(beeper);
  return previous;
}

}  // namespace plovit
