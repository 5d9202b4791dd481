// The number and group forms shared by the EntMake builders (internal).
#pragma once

#include "FctStr.h"
#include "LispText.h"

#include <QString>

namespace plovit::lspfmt {

// Fixed notation with n decimals, trailing zeros dropped down to one decimal.
inline QString F(double x, int n) { return FormatRealFix(x, 0, n); }
// A name or text between double quotes, through the one LISP escape.
inline QString Quoted(const QString& s) { return LispString(s); }
// (code . value)
inline QString Pair(int code, const QString& value) {
  return u'(' + QString::number(code) + QStringLiteral(" . ") + value + u')';
}
// (code x y z), each with n decimals.
inline QString Point(int code, double x, double y, double z, int n) {
  return u'(' + QString::number(code) + u' ' + F(x, n) + u' ' + F(y, n) + u' ' + F(z, n) + u')';
}

}  // namespace plovit::lspfmt
