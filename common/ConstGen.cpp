#include "ConstGen.h"

#include <cmath>

#include "MyIniFis.h"
#include "VarGen.h"

namespace plovit {

namespace {
constexpr double kMmPerInch = 25.4;
double InchToMM(double x) { return x * kMmPerInch; }
}  // namespace

void TPrnPaper::Init(TPageUM pageUMini, bool isMapPlan) {
  FPageUM = pageUMini;
  PrinterName = QStringLiteral("None");
  PrintArea = QStringLiteral("None");
  PaperSource = 0;
  Orientation = 0;
  if (FPageUM == puInch) {
    PaperName = QStringLiteral("Letter 8.5\"x11\"");
    WpagInch = 8.5;
    HpagInch = 11;
    if (isMapPlan) {
      MgChenStg = 0.8, MgChenDre = 0.2, MgChenSus = 0.2, MgChenJos = 0.2;
    } else {
      MgChenStg = 1, MgChenDre = 0.4, MgChenSus = 0.6, MgChenJos = 0.6;
    }
  } else {
    PaperName = QStringLiteral("A4");
    WpagInch = 8.2677;
    HpagInch = 11.6929;
    if (isMapPlan) {
      MgChenStg = 20, MgChenDre = 5, MgChenSus = 5, MgChenJos = 5;
    } else {
      MgChenStg = 25, MgChenDre = 10, MgChenSus = 15, MgChenJos = 15;
    }
  }
  MgPrinStgInch = MgPrinDreInch = MgPrinSusInch = MgPrinJosInch = 0;
  DrawChen = isMapPlan;
  GrChen = isMapPlan ? ConvUM(0, FPageUM, 0.5) : 0;
  CorAreaInch = 0.01965;
}

bool TPrnPaper::IsEqualWith(const TPrnPaper& o) const {
  auto eq = [](double a, double b) { return std::fabs(a - b) < 1e-12; };
  return FPageUM == o.FPageUM && PrinterName == o.PrinterName && PaperSource == o.PaperSource &&
         Orientation == o.Orientation && PaperName == o.PaperName && PrintArea == o.PrintArea &&
         eq(WpagInch, o.WpagInch) && eq(HpagInch, o.HpagInch) && eq(MgPrinStgInch, o.MgPrinStgInch) &&
         eq(MgPrinDreInch, o.MgPrinDreInch) && eq(MgPrinSusInch, o.MgPrinSusInch) &&
         eq(MgPrinJosInch, o.MgPrinJosInch) && eq(MgChenStg, o.MgChenStg) &&
         eq(MgChenDre, o.MgChenDre) && eq(MgChenSus, o.MgChenSus) && eq(MgChenJos, o.MgChenJos) &&
         eq(GrChen, o.GrChen) && eq(CorAreaInch, o.CorAreaInch) && DrawChen == o.DrawChen;
}

void TPrnPaper::VerValPlnMargini(TPageUM aPageUM) {
  if (!DrawChen) return;
  const double w = ConvUM(1, aPageUM, WpagInch), h = ConvUM(1, aPageUM, HpagInch);
  const double extra = ConvUM(1, aPageUM, CorAreaInch) / 2 + GrChen / 2;
  const double minL = ConvUM(1, aPageUM, MgPrinStgInch) + extra;
  const double minT = ConvUM(1, aPageUM, MgPrinSusInch) + extra;
  const double minR = ConvUM(1, aPageUM, MgPrinDreInch) + extra;
  const double minB = ConvUM(1, aPageUM, MgPrinJosInch) + extra;
  if (MgChenStg < minL) MgChenStg = minL;
  if (MgChenSus < minT) MgChenSus = minT;
  if (MgChenDre < minR) MgChenDre = minR;
  if (MgChenJos < minB) MgChenJos = minB;
  if (MgChenStg >= w - MgChenDre) MgChenStg = minL;
  if (MgChenSus >= h - MgChenJos) MgChenSus = minT;
  if (MgChenDre >= w - MgChenStg) MgChenDre = minR;
  if (MgChenJos >= h - MgChenSus) MgChenJos = minB;
}

TPaperProp TPrnPaper::GetPaperProp(double scFact) const {
  // Millimetres on paper to metres on the ground; for inches, every measure
  // stays in inches and the ground unit is the foot.
  TPaperProp p;
  const bool mm = FPageUM != puInch;
  const double x = scFact / (mm ? 1000.0 : 12.0);
  auto len = [mm](double inch) { return mm ? InchToMM(inch) : inch; };
  double wpag = len(WpagInch), hpag = len(HpagInch);
  const double c = len(CorAreaInch) / 2;
  p.MgPrinStg = len(MgPrinStgInch) + c;
  p.MgPrinSus = len(MgPrinSusInch) + c;
  p.Wprn = wpag - p.MgPrinStg - (len(MgPrinDreInch) + c);
  p.Hprn = hpag - (len(MgPrinJosInch) + c) - p.MgPrinSus;
  if (mm) {
    if (std::fabs(wpag - std::round(wpag)) < 0.27) wpag = std::round(wpag);
    if (std::fabs(hpag - std::round(hpag)) < 0.27) hpag = std::round(hpag);
  }
  p.Wpag = wpag;
  p.Hpag = hpag;
  p.Wchen = wpag - MgChenStg - MgChenDre;
  p.Hchen = hpag - MgChenJos - MgChenSus;
  p.Wpag *= x, p.Hpag *= x, p.Wprn *= x, p.Hprn *= x, p.Wchen *= x, p.Hchen *= x;
  p.MgPrinStg *= x, p.MgPrinSus *= x;
  p.MgChenStg = MgChenStg * x;
  p.MgChenSus = MgChenSus * x;
  p.GrChen = GrChen * x;
  return p;
}

double TPrnPaper::GetFooterMarginMM(double footerHeightMM) const {
  const double b = FPageUM == puMM ? MgChenJos : InchToMM(MgChenJos);
  const double limit = InchToMM(MgPrinJosInch) + InchToMM(CorAreaInch) / 2;
  const double r = b - footerHeightMM - 3;
  return limit > r ? limit + 0.5 : r;
}

bool TPrnPaper::IsPaperPortraitA4() const {
  return std::fabs(WpagMM() - 210) < 0.1 && std::fabs(HpagMM() - 297) < 0.1;
}

bool TPrnPaper::IsPaperLandscapeA3() const {
  return std::fabs(WpagMM() - 420) < 0.1 && std::fabs(HpagMM() - 297) < 0.1;
}

QString TPrnPaper::GetPaperA4OrA3() const {
  if (IsPaperPortraitA4()) return QStringLiteral("A4");
  if (IsPaperLandscapeA3()) return QStringLiteral("A3");
  return {};
}

void TPrnPaper::ChangePageToLandscape() {
  if (Orientation != 0) return;
  auto turn = [](double& l, double& t, double& r, double& b) {
    const double ol = l, ot = t, orr = r, ob = b;
    l = ob;
    b = orr;
    r = ot;
    t = ol;
  };
  turn(MgPrinStgInch, MgPrinSusInch, MgPrinDreInch, MgPrinJosInch);
  turn(MgChenStg, MgChenSus, MgChenDre, MgChenJos);
  std::swap(WpagInch, HpagInch);
  Orientation = 1;
}

void TPrnPaper::ChangePageUM(TPageUM aPageUM) {
  if (aPageUM == FPageUM) return;
  MgChenStg = ConvUM(FPageUM, aPageUM, MgChenStg);
  MgChenDre = ConvUM(FPageUM, aPageUM, MgChenDre);
  MgChenSus = ConvUM(FPageUM, aPageUM, MgChenSus);
  MgChenJos = ConvUM(FPageUM, aPageUM, MgChenJos);
  FPageUM = aPageUM;
}

void TPrnPaper::ReadFromIniFile(const TIniFis* ini, const QString& s, bool useInit) {
  if (!ini) return;
  if (useInit) Init(puMM, false);
  // A stored page unit other than 0 or 1 keeps the current one.
  const int32_t um = ini->ReadInteger(s, QStringLiteral("PageUM"), FPageUM);
  if (um == puMM || um == puInch) FPageUM = TPageUM(um);
  PrinterName = ini->ReadString(s, QStringLiteral("PrinterName"), PrinterName);
  PaperSource = ini->ReadInteger(s, QStringLiteral("PaperSource"), PaperSource);
  Orientation = ini->ReadInteger(s, QStringLiteral("Orientation"), Orientation);
  PaperName = ini->ReadString(s, QStringLiteral("PaperName"), PaperName);
  PrintArea = ini->ReadString(s, QStringLiteral("PrintArea"), PrintArea);
  struct {
    const char* key;
    double* field;
  } reals[] = {{"WpagInch", &WpagInch},           {"HpagInch", &HpagInch},
               {"MgPrinStgInch", &MgPrinStgInch}, {"MgPrinDreInch", &MgPrinDreInch},
               {"MgPrinSusInch", &MgPrinSusInch}, {"MgPrinJosInch", &MgPrinJosInch},
               {"MgChenStg", &MgChenStg},         {"MgChenDre", &MgChenDre},
               {"MgChenSus", &MgChenSus},         {"MgChenJos", &MgChenJos},
               {"GrChen", &GrChen},               {"CorAreaInch", &CorAreaInch}};
  for (const auto& r : reals) *r.field = ini->ReadExtended(s, QLatin1String(r.key), *r.field);
  DrawChen = ini->ReadBool(s, QStringLiteral("DrawChen"), DrawChen);
}

void TPrnPaper::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  ini->WriteInteger(s, QStringLiteral("PageUM"), FPageUM);
  ini->WriteString(s, QStringLiteral("PrinterName"), PrinterName);
  ini->WriteInteger(s, QStringLiteral("PaperSource"), PaperSource);
  ini->WriteInteger(s, QStringLiteral("Orientation"), Orientation);
  ini->WriteString(s, QStringLiteral("PaperName"), PaperName);
  ini->WriteString(s, QStringLiteral("PrintArea"), PrintArea);
  struct {
    const char* key;
    double value;
  } reals[] = {{"WpagInch", WpagInch},           {"HpagInch", HpagInch},
               {"MgPrinStgInch", MgPrinStgInch}, {"MgPrinDreInch", MgPrinDreInch},
               {"MgPrinSusInch", MgPrinSusInch}, {"MgPrinJosInch", MgPrinJosInch},
               {"MgChenStg", MgChenStg},         {"MgChenDre", MgChenDre},
               {"MgChenSus", MgChenSus},         {"MgChenJos", MgChenJos},
               {"GrChen", GrChen},               {"CorAreaInch", CorAreaInch}};
  for (const auto& r : reals) ini->WriteExtended(s, QLatin1String(r.key), r.value);
  ini->WriteBool(s, QStringLiteral("DrawChen"), DrawChen);
}

double TPrnPaper::WpagMM() const { return InchToMM(WpagInch); }
double TPrnPaper::HpagMM() const { return InchToMM(HpagInch); }

double TPrnPaper::WchenInch() const {
  const double l = FPageUM == puMM ? MgChenStg / kMmPerInch : MgChenStg;
  const double r = FPageUM == puMM ? MgChenDre / kMmPerInch : MgChenDre;
  return WpagInch - (l + r);
}

double TPrnPaper::HchenInch() const {
  const double b = FPageUM == puMM ? MgChenJos / kMmPerInch : MgChenJos;
  const double t = FPageUM == puMM ? MgChenSus / kMmPerInch : MgChenSus;
  return HpagInch - (b + t);
}

double TPrnPaper::HchenMM() const { return InchToMM(HchenInch()); }
double TPrnPaper::HchenUM() const { return FPageUM == puInch ? HchenInch() : HchenMM(); }

QString TMinMaxRec::GetText(QChar sep) const {
  auto g15 = [](double v) {
    QString t = QString::number(v, 'g', 15);
    const qsizetype e = t.indexOf(QLatin1Char('e'));
    if (e >= 0) {  // the exponent without "+" or leading zeros
      QString exp = t.mid(e + 1);
      const bool neg = exp.startsWith(QLatin1Char('-'));
      if (exp.startsWith(QLatin1Char('+')) || neg) exp.remove(0, 1);
      while (exp.size() > 1 && exp.startsWith(QLatin1Char('0'))) exp.remove(0, 1);
      t = t.left(e) + QLatin1Char('E') + (neg ? QStringLiteral("-") : QString()) + exp;
    }
    return t;
  };
  const double v[7] = {Xmin, Ymin, Xmax, Ymax, Xcen, Ycen, Ocen};
  QString out;
  for (int i = 0; i < 7; ++i) {
    if (i) out += sep;
    out += g15(v[i]);
  }
  return out;
}

}  // namespace plovit
