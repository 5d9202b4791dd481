// The page formats of the plan sheets ("FormPlns.csv" in the program folder):
// one line per format, the fields name, width, height, frame thickness and the
// left, right, top and bottom margins, "," separated, a field holding ","
// quoted and a double quote written as the double prime. Read by the
// byte-order mark (ANSI without one), written as UTF-8 with its mark through
// the safe save. An empty table saves a file without formats.
#pragma once

#include "SafeSave.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace plovit::cadastre {

inline constexpr int kFormPlnsFields = 8;
using TFormPlnsRows = std::vector<QStringList>;  // each row exactly kFormPlnsFields texts

// Missing or empty file: no rows. Fields beyond eight are dropped, missing
// ones are empty.
TFormPlnsRows LoadFormPlnsFile(const QString& fileName);
// The lines as written: the length cells as shown in the unit (a cell that is
// not a number as it is).
QString FormPlnsText(const TFormPlnsRows& rows, int unit);
TSaveResult SaveFormPlnsFile(const QString& fileName, const TFormPlnsRows& rows, int unit);

// The inner frame of a format: width less the side margins, height less the
// top and bottom margins, and the thickness; cells that are not numbers are 0.
struct TInnerFrame {
  double W = 0, H = 0, Gr = 0;
};
TInnerFrame InnerFrameOfRow(const QStringList& row);
// Whether frame fields typed by the user still match the chosen format
// (both within 1e-4); when not, the choice is cleared.
bool InnerFrameMatches(const QStringList& row, double W, double H);

// Page units: 0 millimetres, 1 inch.
int PageUnitDecimals(int unit);
double PageUnitFactor(int fromUnit, int toUnit);
// A length as a cell shows it: the unit's decimals, trailing zeros removed,
// "." as the separator.
QString ShownLength(double value, int unit);
// Every length cell (columns 2 to 8) multiplied by the factor and kept with
// 16 significant digits (shown with the new unit's decimals). Equal units
// change nothing.
void ConvertFormPlnsUnit(TFormPlnsRows& rows, int fromUnit, int toUnit);

}  // namespace plovit::cadastre
