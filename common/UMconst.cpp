#include "UMconst.h"

#include <utility>

namespace plovit {

const TPlainUnitItem PlainUnitTable[kPlainUnitCount] = {
    {u"km", 1000, u"Kilometer", 9036},
    {u"m", 1, u"Meter", 9001},
    {u"dm", 0.1, u"Decimeter", 0},
    {u"cm", 0.01, u"Centimeter", 1033},
    {u"mm", 0.001, u"Millimeter", 1025},
    {u"kmi", 1852, u"International Nautical Mile", 9030},
    {u"in", 0.0254, u"International Inch", 0},
    {u"ft", 0.3048, u"International Foot", 9002},
    {u"yd", 0.9144, u"International Yard", 9096},
    {u"mi", 1609.344, u"International Statute Mile", 9093},
    {u"fath", 1.8288, u"International Fathom", 9014},
    {u"ch", 20.1168, u"International Chain", 9097},
    {u"link", 0.201168, u"International Link", 9098},
    {u"us-in", 0.025400050800101603, u"U.S. Surveyor´s Inch", 0},
    {u"us-ft", 0.30480060960121924, u"U.S. Surveyor´s Foot", 9003},
    {u"us-yd", 0.9144018288036576, u"U.S. Surveyor´s Yard", 0},
    {u"us-ch", 20.11684023368047, u"U.S. Surveyor´s Chain", 9033},
    {u"us-mi", 1609.3472186944375, u"U.S. Surveyor´s Statute Mile", 9035},
    {u"ind-yd", 0.91439523, u"Indian Yard (1937)", 9085},
    {u"ind-ft", 0.30479841, u"Indian Foot (1937)", 9081},
    {u"ind-ch", 20.11669506, u"Indian Chain (1937)", 0},
    {u"us-lk", 0.20116840233680466, u"U.S. Surveyor´s Link", 9034},
    {u"clk-ft", 0.3047972654, u"Clarke´s Foot", 9005},
    {u"clk-yd", 0.9143917962, u"Clarke´s Yard", 9037},
    {u"clk-lk", 0.201166195164, u"Clarke´s Link", 9039},
    {u"clk-ch", 20.1166195164, u"Clarke´s Chain", 9038},
};

const TAreaUnitItem AreaUnitTable[kAreaUnitCount] = {
    {u"km²", 1000000, u"Square Kilometer"},
    {u"m²", 1, u"Square Meter"},
    {u"dm²", 0.01, u"Square Decimeter"},
    {u"cm²", 0.0001, u"Square Centimeter"},
    {u"mm²", 0.000001, u"Square Millimeter"},
    {u"a", 100, u"Ares"},
    {u"ha", 10000, u"Hectares"},
    {u"ac", 4046.8564224, u"International Acres"},
    {u"sq.in", 0.00064516, u"Square International Inch"},
    {u"sq.ft", 0.09290304, u"Square International Foot"},
    {u"sq.yd", 0.83612736, u"Square International Yard"},
    {u"sq.mi", 2589988.110336, u"Square International Statute Mile"},
    {u"us-ac", 4046.872609874253, u"U.S. Surveyor´s Acres"},
    {u"sq.us-in", 0.0006451625806477419, u"Square U.S. Surveyor´s Inch"},
    {u"sq.us-ft", 0.09290341161327484, u"Square U.S. Surveyor´s Foot"},
    {u"sq.us-yd", 0.8361307045194735, u"Square U.S. Surveyor´s Yard"},
    {u"sq.us-mi", 2589998.470319521, u"Square U.S. Surveyor´s Statute Mile"},
    {u"sq.ind-yd", 0.8361186366467529, u"Square Indian Yard"},
    {u"sq.ind-ft", 0.0929020707385281, u"Square Indian Foot"},
    {u"sq.us-lk", 0.04046872609874252, u"Square U.S. Surveyor´s Link"},
    {u"sq.clk-ft", 0.09290137299531803, u"Square Clarke´s Foot"},
    {u"sq.clk-yd", 0.8361123569578623, u"Square U.S. Clarke´s Yard"},
    {u"sq.clk-lk", 0.040467838076760534, u"Square U.S. Clarke´s Link"},
    {u"sq.clk-ch", 404.67838076760535, u"Square U.S. Clarke´s Chain"},
};

const char16_t* const CoordTypeTexts[3] = {u"XYZ", u"Geo", u"NEH"};
const char16_t* const CoordDimTexts[2] = {u"2D", u"3D"};
const char16_t* const OperationKindTexts[6] = {u"Conversion", u"Parameters", u"Polynomial",
                                               u"GridOffset", u"Offset",     u"OwnFormulas"};
const char16_t* const SignTexts[2] = {u"Plus", u"Minus"};
const char16_t* const DirectionTexts[2] = {u"Forward", u"Inverse"};
const char16_t* const GeoConversionTexts[4] = {u"GeoToXYZ", u"XYZtoGeo", u"GeoToNE", u"NEtoGeo"};
const char16_t* const DimensionTexts[3] = {u"1D", u"2D", u"3D"};

bool GetPlainUnitScale(TPlainUnits from, TPlainUnits to, double& factor) {
  if (from == to || from >= kPlainUnitCount || to >= kPlainUnitCount) {
    factor = 1;
    return false;
  }
  factor = PlainUnitTable[from].Scale / PlainUnitTable[to].Scale;
  return true;
}

TPlainUnits DefaultPlainUnit(bool imperial) { return imperial ? puIntlFoot : puMeter; }

TPlainUnits StrToPlainUnit(const QString& text) {
  for (int i = 0; i < kPlainUnitCount; ++i)
    if (text.compare(QStringView(PlainUnitTable[i].id), Qt::CaseInsensitive) == 0)
      return TPlainUnits(i);
  return puMeter;
}

TCoordType StrToCoordKind(const QString& text) {
  for (int i = 0; i < 3; ++i)
    if (text.compare(QStringView(CoordTypeTexts[i]), Qt::CaseInsensitive) == 0) return TCoordType(i);
  return ctXYZ;
}

TCoordDim IsNot2DText(const QString& text) {
  return text.compare(QLatin1String("2D"), Qt::CaseInsensitive) == 0 ? cd2D : cd3D;
}

QString CoordKindCaption(int kind, bool withHeight, bool inParentheses) {
  QString c;
  switch (kind) {
    case ctXYZ: c = QStringLiteral("X,Y,Z"); break;
    case ctGeo: c = withHeight ? QStringLiteral("φ,λ,h") : QStringLiteral("φ,λ"); break;
    case ctNEH: c = withHeight ? QStringLiteral("N,E,H") : QStringLiteral("N,E"); break;
    default: break;
  }
  if (inParentheses && !c.isEmpty()) c = u'(' + c + u')';
  return c;
}

void SwapByte(uint8_t& a, uint8_t& b) { std::swap(a, b); }

}  // namespace plovit
