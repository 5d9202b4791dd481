// The sector window's progress bar over one run of rows: shown for the run's
// count with the hourglass, stepped once a row, taken to its end and hidden
// on every way out (a finished run, a stop, a throw).
#pragma once

#include <QProgressBar>
#include <algorithm>

#include "ProgressBarProc.h"
#include "SCBulkRecs.h"

namespace plovit::cadastre::gui {

class TSCBarRun {
 public:
  TSCBarRun(ui::TProgressBarProc* bar, int count) : FBar(bar) {
    if (!FBar) return;
    FBar->InitProces(quint32(std::max(count, 1)), 0, true);
    FBar->show();
    FBar->repaint();
  }
  ~TSCBarRun() {
    if (!FBar) return;
    FBar->GoToFinalProces();
    FBar->hide();
  }
  TSCBarRun(const TSCBarRun&) = delete;
  TSCBarRun& operator=(const TSCBarRun&) = delete;

  // One row done. The bar is painted at once when it moved; no events are
  // processed, so nothing else can start while the run holds the table.
  void Step() {
    if (!FBar) return;
    const int before = FBar->value();
    FBar->CresteProces();
    if (FBar->value() != before) FBar->repaint();
  }
  // The core's progress callback: a step for every row it reports.
  TSCProgress Hook() {
    return [this](int, int) {
      Step();
      return true;
    };
  }

 private:
  ui::TProgressBarProc* FBar;
};

}  // namespace plovit::cadastre::gui
