#include "ValDoc.h"

#include <algorithm>

#include "ConvVal.h"
#include "FctStr.h"
#include "FisRtf.h"
#include "ModelSettings.h"

namespace plovit::cadastre {

using documents::TAlignArray;
using documents::TRtfWriter;
using documents::talCenter;
using documents::talLeft;
using documents::talRight;
using documents::tvaCenter;

namespace {

QString E(const QString& s) { return EscapeRtfText(s); }
// A run in bold inside a paragraph.
QString Bold(const QString& s) { return QStringLiteral("\\b ") + E(s) + QStringLiteral("\\b0 "); }
const QString kTab = QStringLiteral("\\tab ");

QString N(int32_t v) { return QString::number(v); }

constexpr double kAfter = 0.7;

void Empty(TRtfWriter& w) { w.AddLineText(0, 0, kAfter, talLeft, QString(), false); }
void Line(TRtfWriter& w, double indent, double after, const QString& rtf, bool bold = false) {
  w.AddLineText(indent, 0, after, talLeft, rtf, bold);
}
void Centre(TRtfWriter& w, const QString& rtf) { w.AddLineText(0, 0, kAfter, talCenter, rtf, false); }
void Justify(TRtfWriter& w, const QString& rtf, bool bold = false) { w.AddLineTextJustify(0, 0, kAfter, rtf, bold); }

QString PvNumber(const TValContract& k) {
  return !k.NPV.isEmpty() ? QStringLiteral("nr. ") + k.NPV + u'/' + k.DPV + u' '
                          : QStringLiteral("nr. . . . . . . . . . / . . . . . . . . . . . . . . . . . . . . ");
}

// The reception clause of the count paragraphs.
QString Reception(const TValContract& k, const TValWork& work) {
  return QStringLiteral("(conform Procesului verbal de recepţie cantitativă şi calitativă pentru Livrarea ") +
         (!k.NL.isEmpty() ? k.NL + u' ' : QStringLiteral(". . . . . . . ")) + PvNumber(k) + QStringLiteral("al OCPI ") +
         work.NumeJud + u')';
}

// Widths of a layout spread between the paper's frame margins.
QList<double> SpreadWidths(const QList<double>& widths, const TPrnPaper& paper) {
  double sum = 0;
  for (double v : widths) sum += v;
  const double unit = paper.FPageUM == puInch ? 25.4 : 1.0;
  const double room = paper.WpagMM() - (paper.MgChenStg + paper.MgChenDre) * unit;
  const double f = sum > 0 && room > 0 ? room / sum : 1.0;
  QList<double> out;
  for (double v : widths) out << v * f;
  return out;
}

QStringList EscList(const QStringList& l) {
  QStringList out;
  for (const QString& s : l) out << E(s);
  return out;
}

// One table of mixed properties with its closing TOTAL row.
void AddTabMixt(TRtfWriter& w, const TElemImobMixt& list, const TValContract& k, double percent, double total,
                const TPrnPaper& paper) {
  if (list.IsEmpty()) return;
  const QList<double> widths = SpreadWidths({11, 16, 19, 19, 19, 17, 17, 19, 19, 19}, paper);
  const TAlignArray aligns{talCenter, talCenter, talRight, talRight, talRight,
                           talRight,  talRight,  talRight, talRight, talRight};
  const TAlignArray head(10, talCenter);
  const QStringList l1{"Nr.", "ID", "Total", "Intra-", "Extra-", "Intra-", "Extra-", "Intra-", "Extra-", "TOTAL"};
  const QStringList l2{"crt.", "teren", "suprafaţă", "", "", "", "", "", "", "PLATĂ"};
  const QStringList l3{"", "", "(mp)", "vilan", "vilan", "vilan", "vilan", "vilan", "vilan", "(lei)"};
  w.AddCapTabel(0, 0, 10, false, false, widths, head, tvaCenter, tvaCenter, EscList(l1), EscList(l2), EscList(l3),
                true, E(QStringLiteral("Suprafaţa (mp)")), 3, 4, E(QStringLiteral("Procent din suprafaţa totală")), 5, 6,
                E(QStringLiteral("Plată imobil (lei)")), 7, 8);
  for (int i = 0; i < list.Count(); ++i) {
    const TElemImob e = list.GetElemImob(i);
    const TMixtPay p = MixtPay(e, k, percent);
    w.AddRowTabel(false, 0, 0, aligns,
                  {N(i + 1), E(e.IdTeren), E(SupToStr(e.SupIntra + e.SupExtra)), E(SupToStr(e.SupIntra)),
                   E(SupToStr(e.SupExtra)), RealToStrFix(p.Shares.PI, 2), RealToStrFix(p.Shares.PE, 2),
                   ValMoneyText(p.PayI, k.NZ), ValMoneyText(p.PayE, k.NZ), ValMoneyText(p.Pay, k.NZ)});
  }
  double first = 0;
  for (int i = 0; i + 1 < widths.size(); ++i) first += widths[i];
  w.AddRowTabelTwoCols(0, 0, first, widths.last(), talRight, talRight, tvaCenter, QStringLiteral("TOTAL"),
                       ValMoneyText(total, k.NZ), false);
  w.AddFinalTabel(true);
}

double SumPay(const TElemImobMixt& l, const TValContract& k, double percent) {
  double s = 0;
  for (int i = 0; i < l.Count(); ++i) s += MixtPay(l.GetElemImob(i), k, percent).Pay;
  return s;
}

// Counts padded on the right to the longest of the three.
QStringList Padded(int32_t a, int32_t b, int32_t c) {
  const int n = int(std::max({N(a).size(), N(b).size(), N(c).size()}));
  return {AlignLeftFix(N(a), n), AlignLeftFix(N(b), n), AlignLeftFix(N(c), n)};
}

void CountLines(TRtfWriter& w, const QString& letter, int32_t v1, int32_t v2, int32_t v3) {
  const QStringList p = Padded(v1, v2, v3);
  const QStringList words{QStringLiteral("imobile în extravilan"), QStringLiteral("imobile în intravilan"),
                          QStringLiteral("imobile mixte")};
  for (int i = 0; i < 3; ++i)
    Line(w, 10, 0, E(letter + QString::number(i + 1) + QStringLiteral(" = ") + p[i]) + kTab + E(words[i]));
}

}  // namespace

QString ValFieldText(double v) { return RealToStrFix(v, 2); }
QString ValMoneyText(double v, int nz) { return RealToStrFix(v, std::clamp(nz, 0, 2)); }

TMixtPay MixtPay(const TElemImob& e, const TValContract& k, double percent) {
  TMixtPay p;
  p.Shares = MixtShares(e);
  p.PayI = k.F2 * p.Shares.PI * percent / 10000;
  p.PayE = k.F1 * p.Shares.PE * percent / 10000;
  p.Pay = p.PayI + p.PayE;
  return p;
}

TValAmountsImob CalcAmountsImob(const TValCounts& c, const TValContract& k) {
  TValAmountsImob a;
  a.G1 = k.F1 * c.FB1;
  a.G2 = k.F2 * c.FB2;
  a.G3 = SumPay(c.FElemImobMixtId, k, 100);
  a.G4 = k.F1 * c.FC1 * k.PN / 100;
  a.G5 = k.F2 * c.FC2 * k.PN / 100;
  a.G6 = SumPay(c.FElemImobMixtNe, k, k.PN);
  a.G7 = k.F1 * c.FD1 * k.PD / 100;
  a.G8 = k.F2 * c.FD2 * k.PD / 100;
  a.G9 = SumPay(c.FElemImobMixtCL, k, k.PD);
  a.G = a.G1 + a.G2 + a.G3 + a.G4 + a.G5 + a.G6 + a.G7 + a.G8 + a.G9;
  a.I = a.G - k.H;
  a.J = a.I * k.PL / 100;
  a.V = a.J * k.TVA / 100;
  a.K = a.J + a.V;
  return a;
}

TValAmountsHa CalcAmountsHa(const TValCounts& c, const TValContract& k) {
  TValAmountsHa a;
  a.Rate = k.PH * k.PLH / 100;
  if (!k.NSL.isEmpty()) a.Rate = a.Rate * k.PSL / 100;
  a.M = c.FSupB / 10000 * a.Rate;
  a.O = c.FSupC / 10000 * a.Rate * k.PN / 100;
  a.T = c.FSupD / 10000 * a.Rate * k.PD / 100;
  a.U = (a.M + a.O + a.T) * k.TVA / 100;
  a.Total = a.M + a.O + a.T + a.U;
  return a;
}

double MakeRapPretImob(TRtfWriter& w, const TValCounts& c, const TValContract& k, const TValWork& work,
                       const TPrnPaper& paper) {
  if (c.FA <= 0) return 0;
  const TValAmountsImob a = CalcAmountsImob(c, k);
  const auto M = [&](double v) { return ValMoneyText(v, k.NZ); };
  const QString rc = Reception(k, work);
  const QString tF1 = ValFieldText(k.F1), tF2 = ValFieldText(k.F2), tPN = ValFieldText(k.PN),
                tPD = ValFieldText(k.PD), tPL = ValFieldText(k.PL), tTVA = ValFieldText(k.TVA);
  const QString sc =
      work.NrSect.isEmpty() ? QString() : QStringLiteral("pentru sectorul cadastral ") + work.NrSect + QStringLiteral(" din ");

  w.AddLineTitlu(0, kAfter, E(QStringLiteral("Calculul valorilor aferente cărţilor funciare/imobilelor recepţionate")),
                 true);
  w.AddLineTitlu(0, kAfter, QString(), true);
  Line(w, 0, kAfter, E(QStringLiteral("(a) Număr total de imobile recepţionate ") + rc));
  Line(w, 5, kAfter, E(QStringLiteral("A = ") + N(c.FA)), true);
  Empty(w);
  Line(w, 0, kAfter,
       E(QStringLiteral("(b) Număr de imobile cu proprietari identificaţi care fac obiectul plăţii integrale 100% ") + rc));
  Line(w, 5, kAfter, E(QStringLiteral("B = ") + N(c.FB)), true);
  Line(w, 5, 0, E(QStringLiteral("Din cele ") + N(c.FB) + QStringLiteral(" imobile cu proprietari identificaţi:")));
  CountLines(w, QStringLiteral("B"), c.FB1, c.FB2, c.FB3);
  Empty(w);
  Empty(w);
  Line(w, 0, kAfter,
       E(QStringLiteral("(c) Număr de imobile cu proprietari neidentificaţi, subiect al înscrierii provizorii în UAT ") +
         work.NumeUAT + QStringLiteral(" cu plată de ") + tPN + QStringLiteral("% din preţul unitar pe imobil ") + rc));
  Line(w, 5, kAfter, E(QStringLiteral("C = ") + N(c.FC)), true);
  Line(w, 5, 0, E(QStringLiteral("Din cele ") + N(c.FC) + QStringLiteral(" imobile cu proprietari neidentificaţi:")));
  CountLines(w, QStringLiteral("C"), c.FC1, c.FC2, c.FC3);
  Empty(w);
  Line(w, 0, kAfter,
       E(QStringLiteral("(d) Număr de imobile rămase ca rezervă la dispoziţia comisiei locale de fond funciar, subiect al "
                        "înscrierii provizorii în UAT ") +
         work.NumeUAT + QStringLiteral(" cu plată de ") + tPD + QStringLiteral("% din preţul unitar pe imobil ") + rc));
  Line(w, 5, kAfter, E(QStringLiteral("D = ") + N(c.FD)), true);
  Line(w, 5, 0,
       E(QStringLiteral("Din cele ") + N(c.FD) +
         QStringLiteral(" imobile rămase ca rezervă la dispoziţia comisiei locale de fond funciar:")));
  CountLines(w, QStringLiteral("D"), c.FD1, c.FD2, c.FD3);
  Empty(w);
  Line(w, 0, kAfter,
       E(QStringLiteral("(e) Număr de imobile cuprinse în planuri parcelare realizate în baza unor contracte de finanţare "
                        "din fonduri publice sau/şi imobile care au fost înscrise în sistemul integrat de cadastru şi "
                        "carte funciară ca urmare a înregistrării sistematice finanţate din fonduri publice ") +
         rc));
  Line(w, 5, kAfter, E(QStringLiteral("E = 0")), true);
  Empty(w);
  Line(w, 0, kAfter,
       E(QStringLiteral("(f) Preţ carte funciară în extravilan (lei, fără TVA): ")) +
           Bold(QStringLiteral(" F1 = ") + tF1 + QStringLiteral(" lei")));
  Line(w, 0, kAfter,
       E(QStringLiteral("    Preţ carte funciară în intravilan (lei, fără TVA): ")) +
           Bold(QStringLiteral(" F2 = ") + tF2 + QStringLiteral(" lei")));
  Empty(w);
  Line(w, 0, 0,
       E(QStringLiteral("(g) Valoarea aferentă serviciilor prestate (lei, fără TVA): ")) +
           Bold(QStringLiteral(" G = G1+G2+G3+G4+G5+G6+G7+G8+G9 = ") + M(a.G) + QStringLiteral(" lei")));
  const QString x = QStringLiteral(" x "), eq = QStringLiteral(" = "), lei = QStringLiteral(" lei");
  Line(w, 10, 0, E(QStringLiteral("G1 = B1 x F1 = ") + N(c.FB1) + x + tF1 + eq + M(a.G1) + lei));
  Line(w, 10, 0, E(QStringLiteral("G2 = B2 x F2 = ") + N(c.FB2) + x + tF2 + eq + M(a.G2) + lei));
  Line(w, 10, 0, E(QStringLiteral("G3 = ") + M(a.G3) + lei));
  Line(w, 10, 0, E(QStringLiteral("G4 = C1 x F1 = ") + N(c.FC1) + x + tF1 + x + tPN + QStringLiteral("% = ") + M(a.G4) + lei));
  Line(w, 10, 0, E(QStringLiteral("G5 = C2 x F2 = ") + N(c.FC2) + x + tF2 + x + tPN + QStringLiteral("% = ") + M(a.G5) + lei));
  Line(w, 10, 0, E(QStringLiteral("G6 = ") + M(a.G6) + lei));
  Line(w, 10, 0, E(QStringLiteral("G7 = D1 x F1 = ") + N(c.FD1) + x + tF1 + x + tPD + QStringLiteral("% = ") + M(a.G7) + lei));
  Line(w, 10, 0, E(QStringLiteral("G8 = D2 x F2 = ") + N(c.FD2) + x + tF2 + x + tPD + QStringLiteral("% = ") + M(a.G8) + lei));
  Line(w, 10, 0, E(QStringLiteral("G9 = ") + M(a.G9) + lei));
  Empty(w);
  if (!c.FElemImobMixtId.IsEmpty()) {
    Centre(w, E(QStringLiteral("G3. Tabel cu calculul imobilelor cu destinaţie teren mixtă plătite integral (100%):")));
    AddTabMixt(w, c.FElemImobMixtId, k, 100, a.G3, paper);
    Empty(w);
  }
  if (!c.FElemImobMixtNe.IsEmpty()) {
    Centre(w, E(QStringLiteral("G6. Tabel cu calculul imobilelor cu destinaţie teren mixtă plătite parţial (") + tPN +
                QStringLiteral("%):")));
    AddTabMixt(w, c.FElemImobMixtNe, k, k.PN, a.G6, paper);
    Empty(w);
  }
  if (!c.FElemImobMixtCL.IsEmpty()) {
    Centre(w, E(QStringLiteral("G9. Tabel cu calculul imobilelor cu destinaţie teren mixtă plătite parţial (") + tPD +
                QStringLiteral("%):")));
    AddTabMixt(w, c.FElemImobMixtCL, k, k.PD, a.G9, paper);
    Empty(w);
  }
  const QString h = QStringLiteral("(h) Valoare aferentă penalităţilor (dacă este cazul): ");
  if (k.H > 0)
    Line(w, 0, kAfter, E(h) + Bold(QStringLiteral(" H = ") + M(k.H) + lei));
  else  // this fixed text keeps two decimals whatever the money decimals are
    Line(w, 0, kAfter, E(h) + Bold(QStringLiteral(" nu este cazul")) + E(QStringLiteral(" , H = 0.00 lei")));
  Empty(w);
  Line(w, 0, kAfter, E(QStringLiteral("(i) Valoare totală (lei fără TVA) I = G - H = ") + M(a.I) + lei));
  Empty(w);
  const QString livr = QStringLiteral("“Livrării nr. ") + k.NL + QStringLiteral(" – Documentele tehnice al cadastrului – ") +
                       work.TipCopie + QStringLiteral("”");
  Justify(w, kTab +
                 E(QStringLiteral("Conform dispoziţiilor art. 11, alin. (2), lit. A din procedura şi modalitatea de alocare "
                                  "a sumelor precum şi din raportarea de către beneficiar a stadiului de execuţie a "
                                  "lucrărilor pentru lucrările de înregistrare sistematică iniţiate de unităţile "
                                  "administrativ-teritoriale, aprobată prin ODG nr. 819/2016 cu modificările şi "
                                  "completările ulterioare, ")) +
                 Bold(QStringLiteral(" valoarea tranşei de plată")) + E(QStringLiteral("  aferentă ") + livr + u' ') +
                 Bold(QStringLiteral(" este de ") + tPL + QStringLiteral("% din valoarea totală de plată")) +
                 E(QStringLiteral("  (lit. h din prezentul proces verbal de acceptanţă).")));
  Empty(w);
  Line(w, 0, kAfter,
       E(QStringLiteral("(j) Valoare totală Livrarea ") + k.NL + QStringLiteral(" (lei fără TVA) J = I * ") + tPL +
         QStringLiteral("% = ") + M(a.I) + x + tPL + QStringLiteral("% = ") + M(a.J) + lei));
  Empty(w);
  Line(w, 0, kAfter,
       E(QStringLiteral("(k) Valoare totală Livrarea ") + k.NL + QStringLiteral(" (lei cu TVA) K = J + J * ") + tTVA +
         QStringLiteral("% = ") + M(a.J) + QStringLiteral(" + ") + M(a.V) + eq) +
           Bold(u' ' + M(a.K) + lei));
  Empty(w);
  Justify(w, kTab + E(QStringLiteral("Comisia de acceptanţă din cadrul UAT ") + work.NumeUAT + QStringLiteral(", Judeţul ") +
                      work.NumeJud + u' ') +
                 Bold(QStringLiteral(" ADMITE ACCEPTAREA ") + livr) +
                 E(QStringLiteral("  ") + sc + QStringLiteral("UAT ") + work.NumeUAT + QStringLiteral(", Judeţul ") +
                   work.NumeJud + QStringLiteral(" şi ")) +
                 Bold(QStringLiteral(" ADMITE ACCEPTAREA serviciilor din punct de vedere calitativ, cantitativ şi valoric,")) +
                 E(QStringLiteral("  aferente Livrării nr. ") + k.NL + QStringLiteral(" conform prevederilor contractuale.")));
  Empty(w);
  Justify(w,
          kTab + E(QStringLiteral("Valoarea serviciilor prestate în această tranşă pentru Livrarea nr. ") + k.NL + u' ' + sc +
                   QStringLiteral("UAT ") + work.NumeUAT + QStringLiteral(", Judeţul ") + work.NumeJud +
                   QStringLiteral(" este de ") + M(a.J) + QStringLiteral(" lei, la care se adaugă ") + M(a.V) +
                   QStringLiteral(" lei reprezentând TVA, respectiv ") + M(a.K) + QStringLiteral(" lei cu TVA.")),
          true);
  return a.K;
}

namespace {

// The table by payment category of the per-hectare document: 9 columns with
// the sub-delivery's per cent, else 8. The amounts follow the contract as
// given (the caller decides whether a sub-delivery counts).
double AddTabPretHaValSC(TRtfWriter& w, const TValCounts& c, const TValContract& k, const TPrnPaper& paper, bool sub) {
  const TValAmountsHa a = CalcAmountsHa(c, k);
  const auto M = [&](double v) { return ValMoneyText(v, k.NZ); };
  const QString tPLH = ValFieldText(k.PLH), tPSL = ValFieldText(k.PSL), tPH = ValFieldText(k.PH),
                tPN = ValFieldText(k.PN), tPD = ValFieldText(k.PD), tTVA = ValFieldText(k.TVA);
  const auto Ha = [](double m2) { return RealToStrFix(m2 / 10000, 4); };
  const int n = sub ? 9 : 8;
  const QList<double> widths = SpreadWidths(sub ? QList<double>{31, 17, 21, 14, 18, 18, 18, 21, 18}
                                                : QList<double>{33, 17, 24, 16, 20, 20, 24, 21},
                                            paper);
  QStringList l1{"Tip imobile", "Nr. imobile recep-", "Suprafaţă", "Preţ unitar",
                 "Procent plată conf. art. 6.4 din Contract",
                 "Procent Livrarea nr. " + k.NL + " conf. art. 6.3 din Contract"};
  if (sub) l1 << "Procent Sublivrare nr. " + k.NSL + " conf. art. 6.3 din Contract";
  l1 << "Valoare aferentă imobile recepţionate" << "TVA";
  QStringList l2(n), l3(n);
  l2[1] = QStringLiteral("ţionate");
  l3[2] = QStringLiteral("(ha)");
  l3[3] = QStringLiteral("(lei/ha)");
  l3[n - 2] = QStringLiteral("(lei fără TVA)");
  l3[n - 1] = u'(' + tTVA + QStringLiteral("%)");
  TAlignArray aligns{talLeft, talCenter, talRight, talCenter, talCenter, talCenter};
  if (sub) aligns.push_back(talCenter);
  aligns.push_back(talRight);
  aligns.push_back(talRight);
  w.AddCapTabel(2, 2, n, false, false, widths, TAlignArray(size_t(n), talCenter), tvaCenter, tvaCenter, EscList(l1),
                EscList(l2), EscList(l3), true, QString(), -1, -1);
  const auto Row = [&](const QString& kind, int32_t count, double sup, const QString& pct, double value) {
    QStringList r{E(kind), N(count), Ha(sup), tPH, E(pct), tPLH + u'%'};
    if (sub) r << tPSL + u'%';
    r << M(value) << QString();
    w.AddRowTabel(false, 2, 2, aligns, r);
  };
  Row(QStringLiteral("IMOBILE CU PROPRIETARI/ POSESORI INDENTIFICAŢI"), c.FB, c.FSupB, QStringLiteral("100%"), a.M);
  Row(QStringLiteral("IMOBILE CU PROPRIETARI NEINDENTIFICAŢI"), c.FC, c.FSupC, tPN + u'%', a.O);
  Row(QStringLiteral("IMOBILE RĂMASE CA REZERVĂ LA DISPOZIŢIA COMISIEI LOCALE DE FOND FUNCIAR"), c.FD, c.FSupD, tPD + u'%',
      a.T);
  QStringList tot{E(QStringLiteral("TOTAL Livrarea nr. ") + k.NL + (sub ? QStringLiteral(" Sublivrarea nr. ") + k.NSL : QString())),
                  N(c.FA), Ha(c.FSupA)};
  while (tot.size() < n - 2) tot << QString();
  tot << M(a.M + a.O + a.T) << M(a.U);
  w.AddRowTabel(false, 2, 2, aligns, tot);
  double first = 0, last2 = 0;
  for (int i = 0; i < n; ++i) (i < n - 2 ? first : last2) += widths[i];
  w.AddRowTabelTwoCols(2, 2, first, last2, talRight, talCenter, tvaCenter, E(QStringLiteral("TOTAL Livrare")),
                       M(a.Total) + QStringLiteral(" lei"), false);
  w.AddFinalTabel(true);
  return a.Total;
}

}  // namespace

double AddTabPretHaSubLivr(TRtfWriter& w, const TValCounts& c, const TValContract& k, const TPrnPaper& paper) {
  return AddTabPretHaValSC(w, c, k, paper, true);
}

double AddTabPretHa(TRtfWriter& w, const TValCounts& c, const TValContract& k, const TPrnPaper& paper) {
  // Without a sub-delivery column its per cent plays no part in the amounts.
  TValContract whole = k;
  whole.NSL.clear();
  return AddTabPretHaValSC(w, c, whole, paper, false);
}

double MakeRapPretHa(TRtfWriter& w, const TValCounts& c, const TValContract& k, const TValWork& work,
                     const TPrnPaper& paper) {
  if (c.FA <= 0) return 0;
  const bool sub = !k.NSL.isEmpty();
  const QString tPLH = ValFieldText(k.PLH), tPSL = ValFieldText(k.PSL);

  w.AddLineTitlu(0, kAfter, E(QStringLiteral("Plata serviciilor")), true);
  w.AddLineTitlu(0, kAfter, QString(), true);
  const QString x = sub ? QStringLiteral("Sublivrarea nr. ") + k.NSL + QStringLiteral(" este de “") + tPSL +
                              QStringLiteral("% din valoarea corespunzătoare numărului de hectare real executat al "
                                             "Livrării nr. ") +
                              k.NL + QStringLiteral("”, care reprezintă “") + tPLH +
                              QStringLiteral("% din valoarea corespunzătoare UAT-ului din cadrul Contractului”.")
                        : QStringLiteral(" este de ") + tPLH +
                              QStringLiteral("% din valoarea corespunzătoare UAT-ului din cadrul Contractului.");
  Justify(w, kTab + E(QStringLiteral("Plata serviciilor prestate şi acceptate se va realiza conform prevederilor art. 6.3, "
                                     "lit. B din Contract şi ale Anexei nr. 4 – Graficul de plăti, potrivit cărora "
                                     "valoarea tranşei de plată aferente Livrării nr. ") +
                      k.NL + QStringLiteral(", ") + x));
  const QString y = sub ? QStringLiteral("a livrării parţiale din Sublivrarea ") + k.NSL +
                              QStringLiteral(" având în vedere plăţile aferente sublivrărilor anterioare şi livrările "
                                             "parţiale de la Sublivrarea ") +
                              k.NSL + QStringLiteral("”.")
                        : QStringLiteral("a livrărilor parţiale având în vedere plăţile aferente sublivrărilor anterioare "
                                         "şi livrărilor parţiale.");
  Justify(w, kTab + E(QStringLiteral("Potrivit prevederilor art. 6.3, lit. B din Contract “Regularizarea plăţii aferente "
                                     "Livrării nr. ") +
                      k.NL + QStringLiteral("” se va face la ultima plată ") + y));
  Empty(w);

  const double total = sub ? AddTabPretHaSubLivr(w, c, k, paper) : AddTabPretHa(w, c, k, paper);
  Empty(w);

  const QString z = sub ? QStringLiteral(" – Sublivrarea nr. ") + k.NSL : QString();
  const QString wSect = work.NrSect.contains(u'-') ? QStringLiteral("Sectoarelor cadastrale ")
                                                   : QStringLiteral("Sectorului cadastral ");
  Justify(w,
          kTab + E(QStringLiteral("În baza Procesului verbal de recepţie cantitativă şi calitativă ") + PvNumber(k) +
                   QStringLiteral("al OCPI ") + work.NumeJud +
                   QStringLiteral(", Comisia de acceptanţă ADMITE ACCEPTAREA din punct de vedere cantitativ, calitativ şi "
                                  "valoric, conform prevederilor contractuale, a serviciilor reprezentând “Livrarea nr. ") +
                   k.NL + QStringLiteral(" – Documente tehnice ale cadastrului spre publicare") + z +
                   QStringLiteral("”, aferentă ") + wSect + work.NrSect + QStringLiteral(", UAT ") + work.NumeUAT +
                   QStringLiteral(" din Judeţul ") + work.NumeJud + u'.'),
          true);
  Empty(w);
  return total;
}

}  // namespace plovit::cadastre
