// Settings and number texts of the property model (module ModelSettings).
//
// Every setting the property and parcel model reads, in one place, with its
// type and its value at start. The model reads them at the moment of use and
// caches nothing; the editors and dialogs set them. Several already belong to
// the documentation globals of the cadastral vocabulary (VudGlobals.h) and are
// used there under their own names:
//
//   setting          type     start  lives in
//   UseThousSep      bool     off    here: report numbers with the locale's separators
//   FixDecCoo        bool     on     here: report numbers with exactly their decimals
//   InvCoo           bool     off    here: reports show the two coordinates swapped
//   NrZecCoo         int32    3      here: decimals of coordinates
//   RoundCoo         bool     on     VudGlobals: coordinates from files rounded to NrZecCoo
//   DminPuncte       double   0.001  VudGlobals DistMinPct: least distance of two points, m
//   NrZecSup         int32    0      VudGlobals: decimals of land and sub-parcel areas
//   NrZecSupConstr   int32    1      VudGlobals: decimals of building areas
//   NrZecSupUI       int32    1      VudGlobals: decimals of individual-unit areas
//   ProcDifSupActe   double   5.0    VudGlobals: allowed shortfall against the deeds, %
//   ProcDifSupMas    double   2.0    VudGlobals ProcMajSupActe: allowed excess, %
//   ChCsvRap         QChar    ";"    here: separator of the model's CSV report files
//   DenAxaX, DenAxaY QString  X, Y   here: axis names of reports
//   UMLung           QString  "m"    here: length unit of reports
//   UMSup            QString  "mp"   here (constant): area unit
//   NrCrtIU          int32    1      here: running identifier of units read from CSV
//   CsvDataVersion   int32    17300  here: version of the CSV data read or written
//   points carry names        off    VudGlobals GWorkWithPts (the model's CheckNumeComune)
//   sector or UAT work        off    VudGlobals IsSystematicMode
//   list separators  ", ", " şi "    VudGlobals SepEnum, SepFinEnum; marker SepMarc
//
// NrCrtIU and CsvDataVersion are not read from the globals by the CSV
// readers and writers directly: each call takes them from a TCsvContext of its
// own (by default a copy of the program-wide values), so checks that rebuild
// CSV texts on worker threads share nothing with the user-interface thread.
//
// Number texts are in the program number format ("." decimals, no grouping);
// fixed decimals go through the common formatter (RealToStrFix), whose
// rounding takes halves away from zero.
#pragma once

#include <QChar>
#include <QString>
#include <cstdint>

namespace plovit::cadastre {

// ---- settings owned by the model (the others: VudGlobals.h)
extern bool UseThousSep;
extern bool FixDecCoo;
extern bool InvCoo;
extern int32_t NrZecCoo;
extern QChar ChCsvRap;
extern QString DenAxaX;
extern QString DenAxaY;
extern QString UMLung;
inline const QString UMSup = QStringLiteral("mp");
extern int32_t NrCrtIU;
extern int32_t CsvDataVersion;

// The CSV data version from which units are written in the current layout;
// up to this one the older layout is read and written.
inline constexpr int32_t kCsvVersionOldIU = 14200;
inline constexpr int32_t kCsvVersionCurrent = 17300;

// The model's own settings back to their values at start.
void ResetModelSettings();

// The two CSV values one read or write works with.
struct TCsvContext {
  int32_t DataVersion = kCsvVersionCurrent;
  int32_t NrCrtIU = 1;
};
// A copy of the program-wide values (CsvDataVersion, NrCrtIU).
TCsvContext ProgramCsvContext();

// ---- fixed values
inline constexpr double kAreaTol = 0.0001;   // an area below it counts as zero
inline constexpr double kPointTol = 1e-8;    // coordinates closer count as equal
inline constexpr double kMaxValReal = 1.6e306;  // the empty extent's bound
inline constexpr QChar ChCsvGrid = u',';      // record strings of grids and the clipboard
inline constexpr QChar ChCsvSec = u'\u2022';  // the four values of a stored extent
inline constexpr QChar ChListSep = u';';      // several values in one field
inline constexpr QChar ChMarkSpace = u'\u202F';
inline constexpr uint8_t kKindNone = 255;
inline constexpr int32_t kNoColor = 0x1FFFFFFF;

// ---- area and number texts
QString SupToStr(double area);
QString SupToStrNotZero(double area, bool emptyIfZero);
QString StrSupToStr(const QString& area);
QString RealToStrDec(double value, int decimals);
QString RealToStrDecNotZero(double value, bool emptyIfZero, int decimals);
QString RealToStrDec2(double value, bool emptyIfZero);
QString IntToStrNotZero(int32_t value, bool emptyIfZero);
QString IntToStrPositive(int32_t value);
QString AreaTextOrDash(const QString& area);
QString SupToStrUnit(double area);
QString StrSupToStrUnit(const QString& area);
double RoundDec(double value, int decimals);
double RoundSup(double area);
int32_t GetNrZecCooRound();
inline int32_t Max2Int(int32_t a, int32_t b) { return a > b ? a : b; }
inline int32_t Min2Int(int32_t a, int32_t b) { return a < b ? a : b; }
inline double Max2Real(double a, double b) { return a > b ? a : b; }
inline double Min2Real(double a, double b) { return a < b ? a : b; }
inline bool ByteToBool(uint8_t b) { return b != 0; }
// Fixed decimals, then trailing zeros and a final ".0" dropped (125.50 -> 125.5, 125.0 -> 125).
QString RealToStrNoZeros(double value, int decimals);

// ---- names and kinds
// 0 for exactly "TEREN"; else the name without "C" and "c" read as an integer
// in 1..2147483647, 1 otherwise.
int32_t ParcelNumberFromName(const QString& name);
QString ImobKindWord(uint8_t kind);    // "", "vechi", "nou", "CADGEN"
QString ImobKindLetter(uint8_t kind);  // "", "V", "N", "CG"
uint8_t ImobNumberKindFromWord(const QString& word, uint8_t def);
uint8_t ImobNumberKindFromLetter(const QString& letter, uint8_t def);

// ---- destination of land: 0 extravilan, 1 intravilan, 2 mixed, -1 none
QString DestTerenLetter(int8_t dest);  // "E", "I", "M", ""
QString DestTerenName(int8_t dest);    // "Extravilan", "Intravilan", "Mixt", ""

// ---- the model's one random generator, seeded once when first used:
// a uniform integer from 0 to n - 1 (0 for n below 1). Safe on any thread.
int ModelRandom(int n);

}  // namespace plovit::cadastre
