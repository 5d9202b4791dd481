// Length and area unit tables, coordinate kinds and the keyword tables of the
// coordinate transformations (module UMconst, shared with the coordinate
// library).
#pragma once

#include <QString>
#include <cstdint>

namespace plovit {

enum TPlainUnits : uint8_t {
  puKilometer, puMeter, puDeciMeter, puCentiMeter, puMilliMeter, puIntlNauticalMile,
  puIntlInch, puIntlFoot, puIntlYard, puIntlStatuteMile, puIntlFathom, puIntlChain,
  puIntlLink, puUSSurvInch, puUSSurvFoot, puUSSurvYard, puUSSurvChain, puUSSurvStatuteMile,
  puIndianYard, puIndianFoot, puIndianChain, puSurvLink, puClarkeFoot, puClarkeYard,
  puClarkeLink, puClarkeChain,
};
inline constexpr int kPlainUnitCount = 26;

struct TPlainUnitItem {
  const char16_t* id;    // short identifier, unique without regard to case
  double Scale;          // metres per unit
  const char16_t* Name;  // English name
  int32_t EPSGcode;      // 0 when the unit has none
};
extern const TPlainUnitItem PlainUnitTable[kPlainUnitCount];

struct TAreaUnitItem {
  const char16_t* id;
  double Scale;  // square metres per unit
  const char16_t* Name;
};
inline constexpr int kAreaUnitCount = 24;
extern const TAreaUnitItem AreaUnitTable[kAreaUnitCount];

enum TCoordType : uint8_t { ctXYZ, ctGeo, ctNEH };
enum TCoordDim : uint8_t { cd2D, cd3D };
extern const char16_t* const CoordTypeTexts[3];  // "XYZ", "Geo", "NEH"
extern const char16_t* const CoordDimTexts[2];   // "2D", "3D"

// Texts of the transformation enumerations in transformation model files.
extern const char16_t* const OperationKindTexts[6];
extern const char16_t* const SignTexts[2];
extern const char16_t* const DirectionTexts[2];
extern const char16_t* const GeoConversionTexts[4];
extern const char16_t* const DimensionTexts[3];

// Factor from one unit to another (a length in `from` times the factor is the
// length in `to`); false with factor 1 when they are the same unit.
bool GetPlainUnitScale(TPlainUnits from, TPlainUnits to, double& factor);
TPlainUnits DefaultPlainUnit(bool imperial);
// The unit whose id equals the text without regard to case; puMeter when none.
TPlainUnits StrToPlainUnit(const QString& text);
TCoordType StrToCoordKind(const QString& text);
TCoordDim IsNot2DText(const QString& text);
// "X,Y,Z", "φ,λ,h" / "φ,λ", "N,E,H" / "N,E"; empty for another kind.
QString CoordKindCaption(int kind, bool withHeight, bool inParentheses);
void SwapByte(uint8_t& a, uint8_t& b);

}  // namespace plovit
