#include "RegCadUI.h"

#include <algorithm>

#include "Contested.h"
#include "ConvVal.h"
#include "DeedList.h"
#include "FctStr.h"
#include "FileDocCad.h"
#include "FisRtf.h"
#include "ModelSettings.h"
#include "OptWorkVUD.h"
#include "Parcela.h"
#include "PersonList.h"
#include "RegCadAnx2.h"
#include "RegCadFoaiaCol.h"
#include "RegistrationList.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

using namespace plovit::cadastre;

namespace {

constexpr double kRegUITwoPtMm = 0.7055555555555555;

double RegUIWidth(const TCfgTab& t, int i) { return i >= 0 && i < t.DimCol.size() ? t.DimCol[i] : 0; }

// Title (after a page break but on the first page), the sector box and the
// unit line of a page.
void RegUIPageHead(documents::TRtfWriter& w, const TFileDocCad& work, bool breakBefore, const QString& storedTitle) {
  const TOptSectCad& opt = const_cast<TFileDocCad&>(work).OptSectCad();
  const QString title = regcad::OptText(storedTitle);
  // The page breaks before the title paragraph, so that the converter keeps
  // each head on its own page.
  w.AddLineTitlu(0, 0, breakBefore ? QStringLiteral("\\pagebb ") + title : title, false);
  w.AddTextBoxAlignRight(0, 2, 0, kRegUITwoPtMm,
                         EscapeRtfText(ReplaceFirst(regcad::StoredToPlain(opt.TextNrSectAnx2),
                                                    QStringLiteral("NR_SECT_CAD"), work.Info().SectNr),
                                       rbPar));
  w.AddLineText(2, 0, 0, documents::talLeft, regcad::Esc(TFileDocCad::PrefixUAT(work.NumeUAT)), false);
}

QString RegUINrCad(const QString& nrCad, const QString& nrTopo) {
  return nrTopo.isEmpty() ? nrCad : nrCad + QStringLiteral(" / ") + nrTopo;
}

// Table 4-5 of a unit: its notations and contestations, and its mentions.
void RegUINotes(TRegCadAnx2& reg, documents::TRtfWriter& w, const TFileDocCad& work, const TCfgTab& L, const TIUinfo& u,
                const QString& name, const TDeedList& deeds, const TRegistrationList& regs,
                const TContestedList& contested) {
  const TExtendedArray widths = regcad::ScaledWidths(work, L);
  regcad::TableHead(w, work, L, regcad::tkNotes, widths);
  const int nCol = std::max<int>(L.NrCol, 1);
  std::vector<QStringList> rows;
  const int n = std::max(regs.Count(), contested.Count());
  for (int i = 0; i < n; ++i) {
    QStringList s;
    if (i < regs.Count()) {
      const TRegistration R = regs.GetRegistration(i);
      if (!R.IsInPossession() && (R.HasRightsPart2({kRegNotare}, {}) || R.HasRightsPart3({kRegNotare}, {})) &&
          !R.LstRefPersIndex.empty() && R.ParcExist(name)) {
        TDeed deed;
        const int di = deeds.FindDeedReg(R.RefDeedIndex, R.RefDeedChkSum);
        if (di >= 0) deed = deeds.GetDeed(di);
        s = QStringList{regcad::Esc(CleanMultilineText(R.Notes)), regcad::DeedKind(deed), regcad::DeedNrData(deed),
                        regcad::Esc(deed.Authority)};
      }
    }
    if (i < contested.Count()) {
      const TContested C = contested.GetContested(i);
      if (!C.LstRefParc.isEmpty() && C.ParcExist(name)) {
        if (s.isEmpty()) s = QStringList(4, QString());
        s.append(regcad::Esc(C.GetText(false, true)));
        if (!C.Notes.isEmpty()) s.append(regcad::Esc(CleanMultilineText(C.Notes)));
      }
    }
    if (!s.isEmpty()) rows.push_back(s);
  }
  if (rows.empty()) rows.push_back(QStringList(4, QString()));
  for (QStringList& r : rows)
    while (r.size() < nCol) r.append(QString());
  // The unit's mentions go into the last cell of the first row when it is
  // free, else into a row of their own.
  const QString mentions = regcad::Esc(CleanMultilineText(u.Mentiuni));
  if (rows.front()[nCol - 1].isEmpty()) {
    rows.front()[nCol - 1] = mentions;
  } else if (!mentions.isEmpty()) {
    QStringList own(nCol, QString());
    own[nCol - 1] = mentions;
    rows.push_back(own);
  }
  const documents::TAlignArray al = regcad::Aligns(L.Align);
  for (size_t p = 0; p < rows.size(); ++p)
    w.AddRowTabel(p + 1 == rows.size(), 0, 0, al, regcad::FitRow(reg, L, QStringLiteral("CfgTab45Anx2 (UI)"), rows[p]));
  w.AddFinalTabel(false);
}

// The collective-sheet page: the building, then its units.
void RegUISheet(TRegCadAnx2& reg, documents::TRtfWriter& w, const TFileDocCad& work, const QString& idTeren, const TParcela& parc) {
  TOptSectCad& opt = const_cast<TFileDocCad&>(work).OptSectCad();
  const TConstrInfo& ci = parc.ConstrInfo();
  RegUIPageHead(w, work, true, opt.TextTitluFCAnx2);

  const TCfgTab& B = opt.CfgTabFC1Anx2();
  const TExtendedArray bw = regcad::ScaledWidths(work, B);
  regcad::TableHead(w, work, B, regcad::tkPlain, bw);
  w.AddRowTabel(true, 0, 0, regcad::Aligns(B.Align),
                regcad::FitRow(reg, B, QStringLiteral("CfgTabFC1Anx2"),
                               {regcad::Esc(idTeren + u'-' + parc.Nume()), regcad::Esc(RegUINrCad(ci.NrCadVechi, ci.GetNrTopo())),
                                regcad::Esc(ci.NrCfVeche), regcad::Esc(parc.Address().GetText()),
                                RealToStrDec(parc.Area(), NrZecSupConstr)}));
  regcad::TableEnd(w);

  const TCfgTab& L = opt.CfgTabFC2Anx2();
  const TExtendedArray wd = regcad::ScaledWidths(work, L);
  regcad::TableHead(w, work, L, regcad::tkHeadOnly, wd);
  QStringList numbers;
  for (int i = 1; i <= L.NrCol; ++i) numbers << QString::number(i);
  w.AddCapTabel(0, 0, L.NrCol, false, false, wd, documents::TAlignArray{documents::talCenter}, documents::tvaCenter, documents::tvaCenter, numbers, {}, {}, true,
                {}, -1, -1);
  const TLstIUinfo& units = ci.LstIUinfo;
  const std::vector<regcad::TUnitMerge> merges = regcad::UnitMerges(units);
  double sum = 0;
  for (qsizetype j = 0; j < units.size(); ++j) {
    const TIUinfo& u = units[j];
    QStringList cells{regcad::Esc(u.Tronson),
                      regcad::Esc(u.Sc),
                      regcad::Esc(u.Et),
                      regcad::Esc(u.NrAp),
                      regcad::Esc(u.NrCadVechi),
                      regcad::Esc(u.NrCfVeche),
                      RealToStrFix(u.Sutila, NrZecSupUI),
                      regcad::Esc(u.GetTextCotaPartCom(QStringLiteral("-"))),
                      regcad::Esc(u.GetTextCotaTerenIndiv(QStringLiteral("-"))),
                      regcad::Esc(CleanMultilineText(u.Mentiuni))};
    const regcad::TUnitMerge& m = merges[size_t(j)];
    for (int c = 0; c < 3; ++c)
      if (m.Continues(c)) cells[c].clear();
    sum += u.Sutila;
    w.AddMergedVertRowsTabel(false, m.First, documents::talLeft, 0, 0, 0, 0, L.NrCol, true, false, wd, m.Cols,
                             regcad::Aligns(L.Align), documents::tvaCenter, cells);
  }
  const documents::TAlignArray alHead = regcad::Aligns(L.AlignHead), al = regcad::Aligns(L.Align);
  double total = 0;
  for (double x : wd) total += x;
  w.AddRowTabelMultiCols(0, 0, TExtendedArray{wd[0] + wd[1], wd[2] + wd[3] + wd[4] + wd[5], wd[6], wd[7], wd[8], wd[9]},
                         documents::TAlignArray{alHead[0], documents::talLeft, al[6], al[7], al[8], al[9]}, documents::tvaTop,
                         QStringList{regcad::OptText(L.DescRandFin1), QString(), RealToStrFix(sum, NrZecSupUI),
                                     regcad::Esc(ci.GetSumTotPartComUI(units)),
                                     regcad::Esc(ci.GetSumTotTerenIndivUI(units)), QString()},
                         true);
  w.AddRowTabelTwoCols(0, 0, wd[0] + wd[1], total - (wd[0] + wd[1]), alHead[0], documents::talLeft, documents::tvaTop,
                       regcad::OptText(L.DescRandFin2), regcad::Esc(ci.GetTextPartiCom()), false);
  regcad::TableEnd(w);
}

}  // namespace

void DeriveUILayouts(TOptSectCad& opt, TCfgTab& own, TCfgTab& enc, TCfgTab& notes) {
  const TCfgTab& t2 = opt.CfgTab2Anx2();
  own.CopyFrom(t2);
  own.DeleteCol(6);
  own.DeleteCol(6);
  if (own.NrCol > 6) {
    own.DimCol[4] += RegUIWidth(t2, 6);
    own.DimCol[6] += RegUIWidth(t2, 7);
  }
  const TCfgTab& t3 = opt.CfgTab3Anx2();
  enc.CopyFrom(t3);
  enc.DeleteCol(7);
  if (enc.NrCol > 4) enc.DimCol[4] += RegUIWidth(t3, 7);
  const TCfgTab& t45 = opt.CfgTab45Anx2();
  notes.CopyFrom(t45);
  if (notes.NrCol > 6) notes.HeadLin1[6] = QStringLiteral("UI");
  notes.DeleteCol(4);
  notes.DeleteCol(4);
  if (notes.NrCol > 3 && enc.NrCol > 6) {
    const double d = RegUIWidth(t45, 4) + RegUIWidth(t45, 5) - (enc.DimCol[5] + enc.DimCol[6] - notes.DimCol[3]);
    notes.DimCol[3] = enc.DimCol[5] + enc.DimCol[6];
    notes.DimCol[1] += d / 2;
    notes.DimCol[2] += d / 2;
  }
}

bool SaveRegCadImobUI(TRegCadAnx2& reg, const TFileDocCad& work, bool saveRtf, bool savePdf, bool saveToPdfList,
                      const QString& fileNameRtf, const QString& fileNamePdf, const QString& idTeren,
                      const TPersonList& personList, const TDeedList& deedList,
                      const TRegistrationList& registrationList, const TContestedList& contestedList,
                      const TParcela* parcC) {
  if (!parcC || parcC->IsTeren() || parcC->ConstrInfo().GetCountIU() == 0 || (!saveRtf && !savePdf)) return true;
  TOptSectCad& opt = const_cast<TFileDocCad&>(work).OptSectCad();
  // The unit pages and the sheet write rows of fixed columns into these.
  const QString doc = QStringLiteral("the register of individual units");
  if (!regcad::LayoutFits(opt.CfgTab2Anx2(), QStringLiteral("CfgTab2Anx2"), 13, doc) ||
      !regcad::LayoutFits(opt.CfgTab3Anx2(), QStringLiteral("CfgTab3Anx2"), 13, doc) ||
      !regcad::LayoutFits(opt.CfgTab45Anx2(), QStringLiteral("CfgTab45Anx2"), 8, doc) ||
      !regcad::LayoutFits(opt.CfgTabFC2Anx2(), QStringLiteral("CfgTabFC2Anx2"), 10, doc))
    return false;
  TCfgTab own, enc, notes;
  DeriveUILayouts(opt, own, enc, notes);

  documents::TRtfWriter w(opt.FontAnx[0], opt.FontAnx[1], opt.FontAnx[2], opt.FontAnx[9], opt.PrnPaperAnx[0]);
  w.SetSpLinToTextMM(opt.SpLinTxtTab);
  regcad::TakeSignaturePicture(reg, work);
  regcad::DocStart(w, reg, work);
  const TConstrInfo& ci = parcC->ConstrInfo();
  const TCfgTab& L1 = opt.CfgTab1UIAnx2();
  for (int i = 0; i < ci.GetCountIU(); ++i) {
    const TIUinfo& u = ci.LstIUinfo[i];
    const QString name = u.GetConstrName();
    RegUIPageHead(w, work, i > 0, opt.TextTitluAnx2);

    const TExtendedArray w1 = regcad::ScaledWidths(work, L1);
    regcad::TableHead(w, work, L1, regcad::tkPlain, w1);
    w.AddRowTabel(true, 0, 0, regcad::Aligns(L1.Align),
                  regcad::FitRow(reg, L1, QStringLiteral("CfgTab1UIAnx2"),
                                 {regcad::Esc(u.GetImobName(idTeren)), regcad::Esc(parcC->Address().GetText()),
                                  regcad::Esc(RegUINrCad(u.NrCadVechi, u.NrTopo)), regcad::Esc(u.NrCfVeche),
                                  regcad::Esc(u.Tronson), regcad::Esc(u.Sc), regcad::Esc(u.Et), regcad::Esc(u.NrAp),
                                  QString::number(u.NrCamere), regcad::Esc(name),
                                  RealToStrDec(u.Sutila, NrZecSupConstr),
                                  regcad::Esc(u.GetTextCotaPartCom(QStringLiteral("-"))),
                                  regcad::Esc(u.GetTextCotaTerenIndiv(QStringLiteral("-")))}));
    regcad::TableEnd(w);
    regcad::HolderTable(reg, w, work, nullptr, idTeren, false, personList, deedList, registrationList, own,
                        QStringLiteral("CfgTab2Anx2 (UI)"), name);
    regcad::HolderTable(reg, w, work, nullptr, idTeren, true, personList, deedList, registrationList, enc,
                        QStringLiteral("CfgTab3Anx2 (UI)"), name);
    RegUINotes(reg, w, work, notes, u, name, deedList, registrationList, contestedList);
  }
  RegUISheet(reg, w, work, idTeren, *parcC);
  return regcad::SaveDoc(reg, w, work, saveRtf, savePdf, saveToPdfList, fileNameRtf, fileNamePdf, false);
}

}  // namespace plovit::cadastre
