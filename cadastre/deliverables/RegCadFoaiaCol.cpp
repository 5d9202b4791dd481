#include "RegCadFoaiaCol.h"

#include <algorithm>

#include "ConvVal.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisRtf.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "OptWorkVUD.h"
#include "Parcela.h"
#include "RegCadAnx2.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

using namespace plovit::cadastre;

namespace {

constexpr double kRegFcTwoPtMm = 0.7055555555555555;
// The fixed columns of the signature table, mm.
constexpr double kRegFcSignLeft = 78, kRegFcSignRight = 68, kRegFcSignMid = 37;

QString RegFcDate(const QDate& d) {
  if (!d.isValid()) return {};
  return DateToStrOrEmpty(double(QDate(1899, 12, 30).daysTo(d)), FormatSettings());
}

}  // namespace

namespace regcad {

std::vector<TUnitMerge> UnitMerges(const QList<TIUinfo>& units) {
  std::vector<TUnitMerge> r;
  QString prev[3] = {QStringLiteral(" "), QStringLiteral(" "), QStringLiteral(" ")};
  std::vector<bool> cols(3, false);
  for (qsizetype j = 0; j < units.size(); ++j) {
    std::vector<bool> first(3, false);
    const TIUinfo& u = units[j];
    const TIUinfo* next = j + 1 < units.size() ? &units[j + 1] : nullptr;
    if (u.Tronson != prev[0]) {
      prev[0] = u.Tronson;
      if (next) first[0] = next->Tronson == u.Tronson;
      cols = {first[0], false, false};
    }
    if (u.Sc != prev[1]) {
      prev[1] = u.Sc;
      if (next) first[1] = cols[0] && next->Sc == u.Sc;
      cols = {cols[0], first[1], false};
    }
    if (u.Et != prev[2]) {
      prev[2] = u.Et;
      if (next) first[2] = cols[1] && next->Et == u.Et;
      cols[2] = first[2];
    }
    r.push_back({first, cols});
  }
  return r;
}

TExtendedArray SignatureWidths(double tableWidth, double usableWidth) {
  const double w = usableWidth > 0 ? std::min(tableWidth, usableWidth) : tableWidth;
  if (w >= kRegFcSignLeft + kRegFcSignRight) return {kRegFcSignLeft, w - kRegFcSignLeft - kRegFcSignRight, kRegFcSignRight};
  const double f = std::max(w, 0.0) / (kRegFcSignLeft + kRegFcSignMid + kRegFcSignRight);
  return {kRegFcSignLeft * f, kRegFcSignMid * f, kRegFcSignRight * f};
}

}  // namespace regcad

bool SaveFoaiaColectiva(const TFileDocCad& work, const QString& nrCad, const QString& supTeren,
                        const QString& fileNameRtf, const QDate& dataLucr, const TOptFoaiaCol& opt,
                        const TParcela* parcC) {
  if (!parcC || parcC->IsTeren() || parcC->ConstrInfo().GetCountIU() == 0) return true;
  const TCfgTab& L = opt.CfgTabAnxFC;
  if (!regcad::LayoutFits(L, QStringLiteral("CfgTabAnxFC"), 10, QStringLiteral("the collective sheet")))
    return false;
  const TLstIUinfo& units = parcC->ConstrInfo().LstIUinfo;
  using regcad::Esc;
  using regcad::OptText;
  using regcad::StoredToPlain;

  documents::TRtfWriter w(opt.FontAnx[0], opt.FontAnx[1], opt.FontAnx[2], opt.FontAnx[1], opt.PrnPaperAnx);
  w.SetSpLinToTextMM(const_cast<TFileDocCad&>(work).OptSectCad().SpLinTxtTab);
  w.AddAntet(QStringLiteral("1048"));
  w.AddFormatPage();
  const QString author = Esc(work.GetPersAut().GetNumePrenume(false));
  w.AddPropDoc(Esc(SentenceCase(StoredToPlain(opt.TextTitluAnx)) + QStringLiteral(" - ") +
                   StoredToPlain(opt.TextNumeAnx) + QStringLiteral(" - ") + nrCad + u'-' + parcC->Nume()),
               author, author, author);
  if (opt.ScrNrPag)
    w.AddFooter(false, true, false, false, false, QString(), QString(), QStringLiteral("... / ..."), true);

  // The heading lines.
  const auto line = [&](documents::TTextAlign align, const QString& rtf) { w.AddLineText(2, 0, 0, align, rtf, false); };
  line(documents::talRight, OptText(opt.TextNumeAnx));
  w.AddLineTitlu(0, 0, OptText(opt.TextTitluAnx), false);
  line(documents::talLeft, QString());
  const TAddress& adr = parcC->Address();
  line(documents::talLeft, OptText(opt.TextCFcolUat) + Esc(QStringLiteral(" ") + adr.GetUAT() + QStringLiteral(", ") +
                                                 adr.GetTextJud()));
  line(documents::talLeft, QString());
  line(documents::talLeft, OptText(opt.TextDescCondom));
  line(documents::talLeft, OptText(opt.TextAdrConstr) + Esc(QStringLiteral(" ") + adr.GetText()));
  line(documents::talLeft, OptText(opt.TextNrCad) + Esc(QStringLiteral(" ") + nrCad));
  line(documents::talLeft, OptText(opt.TextSuprTeren) + Esc(QStringLiteral(" ") + supTeren + QStringLiteral("mp")));

  // The table of units.
  const double total = L.TotalWidth();
  const double f = opt.GetFactScWidth(L.ScaleCol, total);
  TExtendedArray wd;
  for (int i = 0; i < 10; ++i) wd.append((i < L.DimCol.size() ? L.DimCol[i] : 0) * f);
  QStringList h1, h2, h3, numbers;
  for (int i = 0; i < 10; ++i) {
    h1 << OptText(L.HeadLin1.value(i));
    h2 << OptText(L.HeadLin2.value(i));
    h3 << OptText(L.HeadLin3.value(i));
    numbers << QString::number(i + 1);
  }
  const documents::TAlignArray alHead = regcad::Aligns(L.AlignHead), al = regcad::Aligns(L.Align);
  w.AddCapTabel(0, 0, 10, false, false, wd, alHead, documents::tvaCenter, documents::tvaCenter, h1, h2, h3, true, {}, -1, -1);
  w.AddCapTabel(0, 0, 10, false, false, wd, documents::TAlignArray{documents::talCenter}, documents::tvaCenter, documents::tvaCenter, numbers, {}, {}, true, {},
                -1, -1);
  const std::vector<regcad::TUnitMerge> merges = regcad::UnitMerges(units);
  double sum = 0;
  for (qsizetype j = 0; j < units.size(); ++j) {
    const TIUinfo& u = units[j];
    QStringList cells{Esc(u.Tronson),
                      Esc(u.Sc),
                      Esc(u.Et),
                      Esc(u.NrAp),
                      Esc(u.NrCadVechi),
                      Esc(u.NrCfVeche),
                      RealToStrFix(u.Sutila, NrZecSupUI),
                      Esc(u.GetTextCotaPartCom(QStringLiteral("-"))),
                      Esc(u.GetTextCotaTerenIndiv(QStringLiteral("-"))),
                      Esc(CleanMultilineText(u.Mentiuni))};
    const regcad::TUnitMerge& m = merges[size_t(j)];
    for (int c = 0; c < 3; ++c)
      if (m.Continues(c)) cells[c].clear();
    // Each area is added as the row shows it, so the total is the sum of
    // the column.
    sum += RoundDec(u.Sutila, NrZecSupUI);
    w.AddMergedVertRowsTabel(false, m.First, documents::talLeft, 0, 0, 0, 0, 10, true, false, wd, m.Cols, al, documents::tvaCenter,
                             cells);
  }
  const TConstrInfo& ci = parcC->ConstrInfo();
  const double w13 = wd[0] + wd[1] + wd[2];
  w.AddRowTabelMultiCols(0, 0, TExtendedArray{w13, wd[3] + wd[4] + wd[5], wd[6], wd[7], wd[8], wd[9]},
                         documents::TAlignArray{alHead.empty() ? documents::talCenter : alHead[0], documents::talLeft, al.size() > 6 ? al[6] : documents::talCenter,
                                     al.size() > 7 ? al[7] : documents::talCenter, al.size() > 8 ? al[8] : documents::talCenter,
                                     al.size() > 9 ? al[9] : documents::talCenter},
                         documents::tvaTop,
                         QStringList{OptText(L.DescRandFin1), QString(), RealToStrFix(sum, NrZecSupUI),
                                     Esc(ci.GetSumTotPartComUI(units)), Esc(ci.GetSumTotTerenIndivUI(units)), QString()},
                         true);
  w.AddRowTabelTwoCols(0, 0, w13, total * f - w13, alHead.empty() ? documents::talCenter : alHead[0], documents::talLeft, documents::tvaTop,
                       OptText(L.DescRandFin2), Esc(ci.GetTextPartiCom()), false);
  w.AddFinalTabel(false);
  w.AddLineTextJustify(0, 0, kRegFcTwoPtMm, QString(), false);

  // The signature block, in the text font.
  w.SetFontTabIndex(3);
  const TPersAut pa = work.GetPersAut();
  QString surveyor = OptText(opt.TextIntocmExec) + QStringLiteral(" ");
  if (opt.AddSerNrAut && pa.IsValid()) {
    surveyor += QStringLiteral("\\par ") + Esc(pa.GetAutorizat());
    if (opt.AddPfa) surveyor += QStringLiteral("\\par ") + Esc(pa.GetAutorizatPJA());
  } else {
    surveyor += QStringLiteral("\\par ") + Esc(pa.GetNumePrenume(false));
  }
  QString dots = QStringLiteral(". ").repeated(35);
  dots.chop(1);
  w.AddCapTabel(documents::talCenter, 0, 0, 0, 3, false, false, false, false,
                regcad::SignatureWidths(total * f, opt.GetPageUtilWidth()), documents::TAlignArray{documents::talLeft, documents::talLeft, documents::talLeft},
                documents::tvaTop, documents::tvaTop, QStringList{surveyor, QString(), OptText(opt.TextRecepInsp)},
                QStringList{OptText(opt.TextSemnExec) + QStringLiteral("\\par ") + dots, QString(),
                            OptText(opt.TextSemnInsp)},
                QStringList{QStringLiteral("\\par ") + OptText(opt.TextData) + Esc(QStringLiteral(" ") + RegFcDate(dataLucr)),
                            QString(), dots},
                false, {}, -1, -1);
  w.AddFinalTabel(false);
  w.AddLineTextJustify(0, 0, kRegFcTwoPtMm, QString(), false);
  w.AddFinalPage();
  return w.SaveToFile(fileNameRtf);
}

}  // namespace plovit::cadastre
