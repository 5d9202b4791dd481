#include "VarGen.h"

#include "TransfUMdst.h"

namespace plovit {

const QString PageUnitNames[2] = {QStringLiteral("mm"), QStringLiteral("inch")};
const QString LengthUnitNames[2] = {QStringLiteral("m"), QStringLiteral("feet")};
const QString AreaUnitNames[2] = {QStringLiteral("mp"), QStringLiteral("sq.ft.")};
const QString VolumeUnitNames[2] = {QStringLiteral("mc"), QStringLiteral("cu.ft.")};
const QString DefaultPointLayers[6] = {
    QStringLiteral("PCT,Y,0_pnt_codes,6,N,Y"),        QStringLiteral("PCT,Y,0_pnt_elevations,5,N,Y"),
    QStringLiteral("PCT,Y,0_pnt_number,7,Y,Y"),       QStringLiteral("PCT,Y,0_pnt_leader_lines,5,N,Y"),
    QStringLiteral("PCT,Y,0_pnt_symbols,7,Y,Y"),      QStringLiteral("PCT,Y,0_pnt_ovelapped_texts,1,N,N"),
};

double PaperUnitsPerDrawingUnit = 1000;

double UmMF0p03, UmMF0p25, UmMF0p5, UmMF20;
double UmPg0p1, UmPg0p25, UmPg0p3, UmPg0p35, UmPg0p5, UmPg0p6, UmPg1, UmPg1p2, UmPg1p5, UmPg1p8,
    UmPg2, UmPg2p5, UmPg3, UmPg4, UmPg5, UmPg10, UmPg15, UmPg20, UmPg30, UmPg50, UmPg76p2, UmPg100,
    UmPg220, UmPg380, UmPg1000;

double UnitFactor(int from, int to) {
  if (from == to) return 1;
  if (from == 1 && to == 0) return InchToMm(1);
  if (from == 0 && to == 1) return MmToInch(1);
  return 1;
}

double ConvUM(int from, int to, double x) { return from == to ? x : x * UnitFactor(from, to); }

double UnitFactorMF(int from, int to) {
  if (from == to) return 1;
  if (from == 1 && to == 0) return FootToMeter(1);
  if (from == 0 && to == 1) return MeterToFoot(1);
  return 1;
}

double ConvUnitMF(int from, int to, double x) { return from == to ? x : x * UnitFactorMF(from, to); }

double UnitFactorText(int from, int to) {
  if (from == to) return 1;
  if (from == 0 && to == 1) return 1.2;
  if (from == 1 && to == 0) return 0.8333333333333334;
  return 1;
}

int UnitDecimals(int unitSystem) { return unitSystem == 0 ? 2 : 4; }

void InitUnitSizes(int from, int to) {
  const struct {
    double* value;
    double base;
  } ground[] = {{&UmMF0p03, 0.03}, {&UmMF0p25, 0.25}, {&UmMF0p5, 0.5}, {&UmMF20, 20}};
  for (const auto& g : ground) *g.value = ConvUnitMF(from, to, g.base);
  const struct {
    double* value;
    double base;
  } page[] = {
      {&UmPg0p1, 0.1}, {&UmPg0p25, 0.25}, {&UmPg0p3, 0.3}, {&UmPg0p35, 0.35}, {&UmPg0p5, 0.5},
      {&UmPg0p6, 0.6}, {&UmPg1, 1},       {&UmPg1p2, 1.2}, {&UmPg1p5, 1.5},   {&UmPg1p8, 1.8},
      {&UmPg2, 2},     {&UmPg2p5, 2.5},   {&UmPg3, 3},     {&UmPg4, 4},       {&UmPg5, 5},
      {&UmPg10, 10},   {&UmPg15, 15},     {&UmPg20, 20},   {&UmPg30, 30},     {&UmPg50, 50},
      {&UmPg76p2, 76.2}, {&UmPg100, 100}, {&UmPg220, 220}, {&UmPg380, 380},   {&UmPg1000, 1000},
  };
  for (const auto& p : page) *p.value = ConvUM(from, to, p.base);
}

int IncValue(int& n) { return ++n; }

}  // namespace plovit
