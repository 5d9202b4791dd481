// The process flag of long runs and the progress interface the background
// builders report through.
//
// ProcessRunning is true while a long process runs and has not been stopped:
// the command that starts such a process sets it, the Stop command (and the
// document builders on a failure) clear it; loops, batch workers and the
// conversion callbacks test it before each step. Any thread may read or clear
// it.
//
// TProgressProc is what a worker needs of a progress bar: the widget kit's
// TProgressBarProc implements it, so that libraries without widgets can move
// it. Counting may run on any thread (the caller serialises it); DoStepIt is
// called on the user-interface thread only.
#pragma once

#include <atomic>

namespace plovit {

extern std::atomic<bool> ProcessRunning;

class TProgressProc {
 public:
  virtual ~TProgressProc();
  virtual bool ProgressVisible() const = 0;
  // Counts one operation of pasInc steps; true when the bar must move.
  virtual bool CresteOperProces(int pasInc) = 0;
  virtual void SetNextOperPosition() = 0;
  // Draws the recorded position (user-interface thread).
  virtual void DoStepIt() = 0;
};

}  // namespace plovit
