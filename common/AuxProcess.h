// The operation counter that divides a long run into about 100 steps
// (module AuxProcess): a run of n operations reports a step on the
// operations that reach the next hundredth of n, so a progress bar or a
// script's progress line moves 100 times whatever n is.
#pragma once

#include <QtGlobal>

namespace plovit {

class TAuxProcess {
 public:
  // Starts a run of procentMax operations (0 means 100).
  void InitProces(quint32 procentMax) {
    const quint32 n = procentMax == 0 ? 100 : procentMax;
    factRedProc_ = double(n) / 100.0;
    if (factRedProc_ < 1e-10) factRedProc_ = 1;
    countOperatii_ = countPosition_ = position_ = 0;
    maxOperatii_ = quint32(factRedProc_ * 100.0);
  }
  // Counts one operation; true when a step is reached with it.
  bool CresteProces() {
    ++countOperatii_;
    if (countOperatii_ > maxOperatii_ || countPosition_ >= countOperatii_) return false;
    ++position_;
    countPosition_ = quint32(double(position_) * factRedProc_);
    return true;
  }

 private:
  quint32 position_ = 0, countOperatii_ = 0, countPosition_ = 0, maxOperatii_ = 100;
  double factRedProc_ = 1.0;
};

}  // namespace plovit
