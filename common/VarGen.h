// Unit systems and unit-dependent sizes (module VarGen).
//
// A unit system is 0 (metric: ground lengths in metres, page lengths in
// millimetres) or 1 (English: feet and inches). Twenty-nine program-wide size
// values have a metric base value; InitUnitSizes converts each from its base
// into the current unit system (repeated calls never accumulate). They are 0
// until the first call. User-interface thread only.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QString>

namespace plovit {

extern const QString PageUnitNames[2];    // "mm", "inch"
extern const QString LengthUnitNames[2];  // "m", "feet"
extern const QString AreaUnitNames[2];    // "mp", "sq.ft."
extern const QString VolumeUnitNames[2];  // "mc", "cu.ft."
extern const QString DefaultPointLayers[6];

// Paper units per drawing unit: 1000 metric, 12 imperial; set from the
// configuration whenever its plan scale is read.
extern double PaperUnitsPerDrawingUnit;

// Ground lengths (metres, or feet).
extern double UmMF0p03, UmMF0p25, UmMF0p5, UmMF20;
// Page lengths (millimetres, or inches).
extern double UmPg0p1, UmPg0p25, UmPg0p3, UmPg0p35, UmPg0p5, UmPg0p6, UmPg1, UmPg1p2, UmPg1p5,
    UmPg1p8, UmPg2, UmPg2p5, UmPg3, UmPg4, UmPg5, UmPg10, UmPg15, UmPg20, UmPg30, UmPg50,
    UmPg76p2, UmPg100, UmPg220, UmPg380, UmPg1000;

double UnitFactor(int from, int to);
double ConvUM(int from, int to, double x);
double UnitFactorMF(int from, int to);
double ConvUnitMF(int from, int to, double x);
double UnitFactorText(int from, int to);
int UnitDecimals(int unitSystem);
void InitUnitSizes(int from, int to);
int IncValue(int& n);

}  // namespace plovit
