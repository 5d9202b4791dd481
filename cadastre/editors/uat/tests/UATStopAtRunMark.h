// A user stopping a long run of the UAT editor from its check button: once
// the button shows the run's mark (its menu gone while the running flag is
// set), the first time the window serves its events it is clicked. Seen
// tells whether it was; atMark runs just before the click (to look at the
// window as the run shows it).
#pragma once

#include <QObject>
#include <QTimer>
#include <QToolButton>

#include <functional>

#include "ProcessFlag.h"

namespace plovit::cadastre::gui::uattest {

class TStopAtRunMark {
 public:
  explicit TStopAtRunMark(QToolButton* check, std::function<void()> atMark = {}) {
    FTimer.setInterval(0);
    QObject::connect(&FTimer, &QTimer::timeout, &FTimer, [this, check, atMark = std::move(atMark)] {
      if (!ProcessRunning.load() || check->menu()) return;
      FTimer.stop();
      if (atMark) atMark();
      Seen = true;
      check->click();
    });
    FTimer.start();
  }
  TStopAtRunMark(const TStopAtRunMark&) = delete;
  TStopAtRunMark& operator=(const TStopAtRunMark&) = delete;
  bool Seen = false;

 private:
  QTimer FTimer;
};

}  // namespace plovit::cadastre::gui::uattest
