// One user formula of a formula step: checked and normalised once, then
// evaluated per point in terms of x, y and z. The evaluator is closed: only
// numbers, the three variables, pi and e, + - * / and parentheses, and the
// functions of the formula language. Numbers are read and written with "." as
// the decimal separator whatever the locale; a function whose value is not a
// finite number is an error.
#pragma once

#include <QString>

namespace coordix {

class TCalcFormula {
 public:
  // Longest formula text accepted (a longer one is refused with ErrNr 4).
  static constexpr int kMaxLength = 4096;

  explicit TCalcFormula(const QString& sform);
  int ErrNr() const { return FErrNr; }
  void SetErrNr(int v) { FErrNr = v; }
  const QString& NormalisedText() const { return Fsform; }
  double Calculate(double x, double y, double z);

 private:
  double EvalFlat(QString s, double x, double y, double z);

  int FErrNr = 0;
  QString Fsform;
};

}  // namespace coordix
