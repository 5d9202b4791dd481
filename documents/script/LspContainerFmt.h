// The number, flag and layer forms shared by the script writer's sources (internal).
#pragma once

#include "FctStr.h"
#include "FisLay.h"
#include "LispText.h"

#include <QString>

namespace plovit::documents {

// Fixed notation with n decimals, trailing zeros dropped down to one decimal.
inline QString Fix(double x, int n) { return FormatRealFix(x, 0, n); }
inline QString Bool(bool b) { return b ? QStringLiteral("T") : QStringLiteral("nil"); }
// A layer name cleaned as the CAD takes it, between double quotes.
inline QString Layer(const QString& name) { return LispString(CleanLayerName(name)); }

}  // namespace plovit::documents
