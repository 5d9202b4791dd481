// Screen provider: the monitors of the desktop, their work areas (the part not
// taken by panels and docks) and their logical DPI. Form placement and message
// boxes ask the current provider; tests replace it with a FakeScreenProvider.
#pragma once

#include <QRect>
#include <memory>
#include <vector>

namespace plovit {

struct MonitorInfo {
  QRect rect;          // the whole monitor, in desktop (logical) coordinates
  QRect workArea;      // the monitor less panels and docks
  int dpi = 96;        // logical dots per inch (96 at 100 % scaling)
  bool primary = false;
};

class ScreenProvider {
 public:
  virtual ~ScreenProvider() = default;
  // Every monitor; the list is never empty (a default 1920x1080 monitor at
  // 96 DPI stands in when the system reports none).
  virtual std::vector<MonitorInfo> Monitors() const = 0;

  // Helpers over Monitors().
  MonitorInfo Primary() const;
  // The monitor holding the point; the nearest one when none holds it.
  MonitorInfo MonitorAt(const QPoint& p) const;
  // The monitor sharing the largest area with the rectangle (the nearest one
  // to its centre when none overlaps).
  MonitorInfo MonitorOf(const QRect& r) const;
  // The bounding rectangle of every monitor (the virtual desktop).
  QRect VirtualDesktop() const;
  // Logical DPI of the primary monitor.
  int Dpi() const { return Primary().dpi; }
};

// The provider over Qt's screens (QGuiApplication::screens()).
class QtScreenProvider : public ScreenProvider {
 public:
  std::vector<MonitorInfo> Monitors() const override;
};

// A provider with a fixed list of monitors, for tests.
class FakeScreenProvider : public ScreenProvider {
 public:
  FakeScreenProvider() = default;
  explicit FakeScreenProvider(std::vector<MonitorInfo> monitors)
      : monitors_(std::move(monitors)) {}
  void SetMonitors(std::vector<MonitorInfo> monitors) { monitors_ = std::move(monitors); }
  std::vector<MonitorInfo> Monitors() const override;

 private:
  std::vector<MonitorInfo> monitors_;
};

// The current provider (a QtScreenProvider until replaced).
ScreenProvider& Screens();
// Replaces the current provider; passing nullptr restores the Qt one.
// Returns the previous provider so a test can put it back.
std::unique_ptr<ScreenProvider> SetScreenProvider(std::unique_ptr<ScreenProvider> provider);

// Replaces the provider for the lifetime of the object (for tests).
class ScopedScreenProvider {
 public:
  explicit ScopedScreenProvider(std::unique_ptr<ScreenProvider> provider)
      : previous_(SetScreenProvider(std::move(provider))) {}
  explicit ScopedScreenProvider(std::vector<MonitorInfo> monitors)
      : ScopedScreenProvider(std::make_unique<FakeScreenProvider>(std::move(monitors))) {}
  ~ScopedScreenProvider() { SetScreenProvider(std::move(previous_)); }
  ScopedScreenProvider(const ScopedScreenProvider&) = delete;
  ScopedScreenProvider& operator=(const ScopedScreenProvider&) = delete;

 private:
  std::unique_ptr<ScreenProvider> previous_;
};

// The beeper: the short warning sound of message boxes and refused input.
// Tests install a counting one.
class Beeper {
 public:
  virtual ~Beeper() = default;
  virtual void Beep() = 0;
};

class CountingBeeper : public Beeper {
 public:
  void Beep() override { ++count_; }
  int Count() const { return count_; }

 private:
  int count_ = 0;
};

// Sounds the current beeper (QApplication::beep() until replaced).
void Beep();
// Replaces the current beeper; nullptr restores the default. Returns the previous one.
std::unique_ptr<Beeper> SetBeeper(std::unique_ptr<Beeper> beeper);

}  // namespace plovit
