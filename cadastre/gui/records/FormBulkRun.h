// FormBulkRun: a change of every row of the table run from a bulk window,
// with its progress bar and its Stop button. While it runs the window's
// controls and the table's window are disabled (the table cannot be edited
// meanwhile), events are let through every few rows so Stop can be pressed,
// a close of the window waits for the run's end, and Stop ends the run at a
// row boundary: the rows from the one about to start on read as empty and
// past the table's end, so no later row is changed.
#pragma once

#include <QPointer>
#include <QWidget>

#include "RowBinding.h"

class QHBoxLayout;
class QPushButton;

namespace plovit {
class TXStringGrid;
namespace ui {
class TProgressBarProc;
}
}  // namespace plovit

namespace plovit::cadastre::gui {

// The bar and Stop of one bulk window (hidden until a run starts).
class TBulkRunBar {
 public:
  TBulkRunBar(QWidget* window, QHBoxLayout* into);
  // The host of a run: rows counted on the bar, Stop honoured at row boundaries.
  TRowHost Wrap(const TRowHost& host);
  // Starts and ends a run over grid (its window disabled meanwhile).
  void Begin(TXStringGrid* grid);
  void End();
  bool Running() const { return FRunning; }
  bool Stopped() const { return FStopFrom > 0; }
  // The row the run stopped before (0: not stopped).
  int StopRow() const { return FStopFrom; }
  // A close asked during a run: true when the close must wait.
  bool HoldClose();
  void RequestStop() { FStopAsked = true; }
  // Events are let through every that many rows.
  int EventEvery = 16;

  ui::TProgressBarProc* Bar = nullptr;
  QPushButton* ButtonStop = nullptr;

 private:
  QPointer<QWidget> FWindow, FGridWindow;
  QList<QPointer<QWidget>> FDisabled;
  bool FRunning = false, FStopAsked = false, FCloseAsked = false;
  int FRow = 0, FStopFrom = 0, FSeen = 0;
};

}  // namespace plovit::cadastre::gui
