#include "FrameImobValid.h"

#include <cmath>
#include <memory>
#include <vector>

#include "FctStr.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "Parcele.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

constexpr int kValidYes = 6;
constexpr double kAreaDiffTol = 0.001;

bool InSet(int n, std::initializer_list<int> set) {
  for (int v : set)
    if (v == n) return true;
  return false;
}

class TValidation {
 public:
  TValidation(TFrameImobCooHost& h, bool warnings, bool& areaFault, int32_t siruta, uint8_t dest)
      : H(h), W(*h.Imobile()), Warnings(warnings), AreaFault(areaFault), Siruta(siruta), Dest(dest) {}

  bool Run();

 private:
  QString Nr(int i) const { return W.GetStrNrImob(i); }
  void Tree(const char* pointAt = nullptr) {
    H.FocusControl(QString::fromLatin1(coohost::kTree), pointAt ? QString::fromLatin1(pointAt) : QString());
  }
  void Focus(const char* name, const char* pointAt = nullptr) {
    H.FocusControl(QString::fromLatin1(name), pointAt ? QString::fromLatin1(pointAt) : QString());
  }
  int FirstOfKind(uint8_t kind) const {
    for (int i = 0; i < W.Count(); ++i)
      if (W.GetImobil(i)->FImobilType == kind) return i;
    return -1;
  }

  bool CheckImobileCount();
  bool CheckImobileAll();
  bool CheckCoordAll();
  bool CheckGeomAll();
  bool CheckNumeComune();
  bool CheckImobil(int index);
  bool CheckAreaMerger();
  bool CheckSubparcMerger();
  bool CheckAreaDismember();
  bool CheckConstrCopies();
  void WarningPasses(uint8_t dest);
  bool Counts(uint8_t oper);

  TFrameImobCooHost& H;
  TImobile& W;
  bool Warnings;
  bool& AreaFault;
  int32_t Siruta;
  uint8_t Dest;
};

bool TValidation::CheckImobileCount() {
  if (W.Count() > 0) return true;
  ShowMsgVUD(30);
  Tree(coohost::kBtnAdd);
  return false;
}

bool TValidation::CheckImobileAll() {
  TImobileErr e;
  if (W.IsValidAll(e)) return true;
  H.SelectImobil(std::max(0, e.IndexImob1));
  ShowMsgVUD(e.ErrNo, Nr(e.IndexImob1), e.IndexImob2 >= 0 ? Nr(e.IndexImob2) : QString());
  switch (e.ErrNo) {
    case 31: Tree(coohost::kBtnAddress); break;
    case 32: Tree(coohost::kBtnAdd); break;
    case 33:
      if (!H.SystematicMode()) H.SelectGridCell(TCooHostGrid::Values, 2, 0);
      Focus(coohost::kListValues);
      break;
    case 34:
    case 3401:
      if (e.IndexImob2 >= 0) H.SelectImobil(e.IndexImob2);
      Tree();
      break;
    case 35:
      if (e.IndexImob2 >= 0) H.SelectImobil(e.IndexImob2);
      Tree(coohost::kBtnAddress);
      break;
    case 3301:
      if (!H.SystematicMode()) H.SelectGridCell(TCooHostGrid::Plot, 0, 0);
      Focus(coohost::kListPlot);
      break;
    default: Tree(); break;
  }
  return false;
}

bool TValidation::CheckCoordAll() {
  TImobileErr e;
  if (W.IsValidCoordParcele(e)) return true;
  AreaFault = true;
  if (InSet(e.ErrNo, {54, 97, 265})) {
    H.SelectParcela(e.IndexImob1, e.IndexParc1);
    H.SelectGridCell(TCooHostGrid::Coo, e.IndexPoint1, 1);
    ShowMsgVUD(e.ErrNo, e.StrErr1, e.StrErr2, e.StrErr3);
    Tree(coohost::kGridCoo);
  } else if (InSet(e.ErrNo, {55, 56, 57, 58, 1881})) {
    H.SelectParcela(e.IndexImob1, e.IndexParc1);
    ShowMsgVUD(e.ErrNo, e.StrErr1, e.StrErr2, e.StrErr3);
    Tree(coohost::kBtnEditCoo);
  }
  return false;
}

bool TValidation::CheckGeomAll() {
  TImobileErr e;
  if (!W.VerifGeomParc(e)) return true;
  const auto validImob = [this](int i) { return i >= 0 && i < W.Count(); };
  if (InSet(e.ErrNo, {1711, 1721, 1731, 1791, 1801, 2481})) {
    if (!validImob(e.IndexImob1) || !validImob(e.IndexImob2)) return false;
    H.SelectParcela(e.IndexImob1, e.IndexParc1);
    ShowMsgVUD(e.ErrNo, e.StrErr1, e.StrErr2, e.StrErr3);
    H.SelectParcela(e.IndexImob2, e.IndexParc2);
  } else if (e.ErrNo == 1793) {
    if (e.IndexPoint1 < 0 || e.IndexPoint2 < 0 || !validImob(e.IndexImob1)) return false;
    H.SelectParcela(e.IndexImob1, e.IndexParc1);
    if (e.IndexPoint2 == e.IndexPoint1 + 1)
      H.SelectGridRows(TCooHostGrid::Coo, e.IndexPoint1, e.IndexPoint2);
    else
      H.SelectGridCell(TCooHostGrid::Coo, e.IndexPoint1, 1);
    ShowMsgVUD(e.ErrNo, e.StrErr1, e.StrErr2, e.StrErr3);
  } else {
    ShowMsgVUD(e.ErrNo, e.StrErr1, e.StrErr2, e.StrErr3);
  }
  return false;
}

bool TValidation::CheckNumeComune() {
  TImobileErr e;
  if (!W.VerifNumeComune(e)) return true;
  if (InSet(e.ErrNo, {1771, 1772})) {
    H.SelectParcela(e.IndexImob1, e.IndexParc1);
    H.SelectGridCell(TCooHostGrid::Coo, e.IndexPoint1, 1);
    ShowMsgVUD(e.ErrNo, e.StrErr1, e.StrErr2, e.StrErr3);
    H.SelectGridCell(TCooHostGrid::Coo, e.IndexPoint2, 1);
    Tree(coohost::kGridCoo);
  } else if (InSet(e.ErrNo, {1782, 1783, 1784})) {
    H.SelectParcela(e.IndexImob1, e.IndexParc1);
    H.SelectGridCell(TCooHostGrid::Coo, e.IndexPoint1, 1);
    ShowMsgVUD(e.ErrNo, e.StrErr1, e.StrErr2, e.StrErr3);
    H.SelectParcela(e.IndexImob2 >= 0 ? e.IndexImob2 : e.IndexImob1, e.IndexParc2);
    H.SelectGridCell(TCooHostGrid::Coo, e.IndexPoint2, 1);
  }
  return false;
}

bool TValidation::CheckImobil(int index) {
  const TImobil* im = W.GetImobil(index);
  const uint8_t oper = W.FOperType < 0 ? uint8_t(otNone) : uint8_t(W.FOperType);
  TImobErr e;
  if (im->IsValidAll(oper, true, Siruta, e)) return true;
  const int no = e.ErrNo;
  if (no == 31 || no == 32) return false;
  const QString nr = Nr(index);
  const auto landCell = [&](int row) {
    H.SelectParcela(index, 0);
    H.SelectGridCell(TCooHostGrid::Land, row, e.IndexCol);
  };
  if (no == 28 || no == 29 || no == 731 || no == 36 || no == 59 || no == 126 || no == 257 || no == 262 ||
      no == 2900) {
    H.SelectImobil(index);
    if (no == 2900)
      ShowMsgVUD(no, nr);
    else
      ShowMsgVUD(no, nr, e.StrErr1, e.StrErr2);
    switch (no) {
      case 28: Focus(coohost::kNeimprej); break;
      case 29: Focus(coohost::kZonaCoop); break;
      case 731:
      case 59: Tree(coohost::kBtnAddress); break;
      case 36: Tree(coohost::kBtnAdd); break;
      case 126: H.FocusControl(QStringLiteral("EditScanFile"), QStringLiteral("ButtonScanFile")); break;
      case 257:
        H.SelectGridCell(TCooHostGrid::Type, 0, 0);
        Focus(coohost::kListType);
        break;
      case 262:
        if (e.IndexField == 5)
          Focus(coohost::kListPlot);
        else if (e.IndexField == 4)
          Focus(coohost::kMemoObs);
        else {
          H.SelectGridCell(TCooHostGrid::Values, e.IndexField, 0);
          Focus(coohost::kListValues);
        }
        break;
      case 2900:
        H.SelectGridCell(TCooHostGrid::Values, e.IndexField, 0);
        Focus(coohost::kListValues);
        break;
    }
    return false;
  }
  if (InSet(no, {37, 38, 39, 40, 41, 263, 3801, 7401, 7402, 7403, 7410, 43})) {
    landCell(e.IndexRow1);
    ShowMsgVUD(no, nr, e.StrErr1, e.StrErr2);
    if (no == 43) H.SelectGridCell(TCooHostGrid::Land, e.IndexRow2, e.IndexCol);
    Focus(coohost::kGridLand, coohost::kGridLand);
    return false;
  }
  if (no == 44 || no == 45) {
    H.SelectParcela(index, 0);
    if (no == 44) H.SelectGridCell(TCooHostGrid::Land, std::max(0, e.IndexRow1), 1);
    ShowMsgVUD(no, nr, e.StrErr1, e.StrErr2);
    Focus(no == 44 ? coohost::kSmasTotal : coohost::kSlegTotal);
    return false;
  }
  // A building fault.
  if (e.IndexParc1 >= 0)
    H.SelectParcela(index, e.IndexParc1);
  else
    H.SelectImobil(index);
  // The buildings grid lists the parcels after the land: parcel i is row i - 1.
  H.SelectGridCell(TCooHostGrid::Constr, std::max(0, e.IndexParc1 - 1), e.IndexCol);
  const bool withNr = InSet(no, {46, 47, 48, 49, 50, 51, 52, 229, 230, 231, 250, 251, 252, 253, 254, 255, 747, 748, 2291,
                              2310, 2311});
  ShowMsgVUD(no, withNr ? nr : QString::number(std::max(1, e.IndexParc1)), e.StrErr1, e.StrErr2);
  if (no == 52 && e.IndexParc2 >= 0) H.SelectParcela(index, e.IndexParc2);
  if (no == 46 || no == 47 || no == 747)
    Tree(coohost::kBtnAddress);
  else if (no == 250)
    Focus(coohost::kGridConstr, coohost::kBtnAddConstr);
  else if (no == 251)
    Focus(coohost::kGridConstr, coohost::kBtnDelConstr);
  else
    Focus(coohost::kGridConstr, coohost::kGridConstr);
  return false;
}

}  // namespace

QString MergerAreaFaultText(double diff) {
  // The note tells how the lots' option under the operation avoids it.
  return GetMsgVUD(diff > 0 ? 72 : 73, RealToStrFix(std::fabs(diff), 4), GetHintErrAlipire(uint8_t(otAMALGAMATION)));
}

namespace {

bool TValidation::CheckAreaMerger() {
  const int firstNew = FirstOfKind(kImobNou);
  if (firstNew < 0) return true;
  const double oldSum = W.GetCalcSmasAll(kImobVechi);
  const double diff = oldSum - W.GetImobil(firstNew)->GetCalcSmas();
  if (std::fabs(diff) <= kAreaDiffTol) return true;
  const QString d = RealToStrFix(std::fabs(diff), 4);
  if (W.FLotIniAlip) {
    AreaFault = true;
    MsgSink().ShowErrMsg(MergerAreaFaultText(diff), true, false, true);
    return false;
  }
  if (Warnings) ShowWarningVUD(diff > 0 ? 596 : 597, d);
  return true;
}

bool TValidation::CheckSubparcMerger() {
  TImobileErr e;
  if (W.IsValidSupSubparc(e)) return true;
  const int firstNew = FirstOfKind(kImobNou);
  if (firstNew >= 0) H.SelectImobil(firstNew);
  if (W.FLotIniAlip) {
    AreaFault = true;
    ShowMsgVUD(e.ErrNo, e.StrErr1, e.StrErr2);
    return false;
  }
  if (Warnings) ShowWarningVUD(593, e.StrErr1, e.StrErr2);
  return true;
}

bool TValidation::CheckAreaDismember() {
  const int firstOld = FirstOfKind(kImobVechi);
  if (firstOld < 0) return true;
  const double diff = W.GetCalcSmasAll(kImobNou) - W.GetImobil(firstOld)->GetCalcSmas();
  if (std::fabs(diff) > kAreaDiffTol) {
    AreaFault = true;
    ShowMsgVUD(diff > 0 ? 70 : 71, RealToStrFix(std::fabs(diff), 4));
    return false;
  }
  TImobileErr e;
  if (W.IsValidSupSubparc(e)) return true;
  H.SelectImobil(firstOld);
  ShowMsgVUD(e.ErrNo, e.StrErr1, e.StrErr2);
  return false;
}

bool TValidation::CheckConstrCopies() {
  if (W.Count() < 2) return true;
  bool ok = true;
  // Offers each building of `from` that `to` does not hold but whose land
  // contains it; Yes copies it into `to`, No fails the validation.
  const auto offer = [&](int from, int to, int question, const std::function<QStringList(const TParcela&)>& args) {
    TImobil* src = W.GetImobil(from);
    TImobil* dst = W.GetImobil(to);
    // The buildings as they stand before any copy of this round.
    std::vector<int> constr;
    for (int k = 0; k < src->Parcele.Count(); ++k)
      if (!src->GetParcela(k)->IsTeren()) constr.push_back(k);
    for (int k : constr) {
      const TParcela* c = src->GetParcela(k);
      if (dst->FindConstrParc(c) >= 0 || !dst->ConstrParcIsInsideTeren(c)) continue;
      H.SelectParcela(from, k);
      const QStringList a = args(*c);
      if (AskQuestionVUD(question, a.value(0), a.value(1), a.value(2)) == kValidYes)
        H.AddParcConstr(to, *c);
      else
        ok = false;
    }
  };
  const int last = W.Count() - 1;
  if (W.FOperType == otAMALGAMATION && W.GetImobil(last)->FImobilType == kImobNou) {
    for (int i = 0; i < last; ++i)
      offer(i, last, 403, [&](const TParcela& c) { return QStringList{Nr(last), c.Nume(), W.GetImobil(i)->FNrLot}; });
    for (int i = 0; i < last; ++i)
      offer(last, i, 404, [&](const TParcela& c) {
        return QStringList{W.GetImobil(i)->FNrLot, c.Nume(), W.GetImobil(i)->FNrLot};
      });
  } else if (W.FOperType == otDISMEMBER && W.GetImobil(0)->FImobilType == kImobVechi) {
    for (int i = 1; i < W.Count(); ++i) {
      if (W.GetImobil(i)->FImobilType != kImobNou) continue;
      offer(0, i, 405, [&](const TParcela& c) { return QStringList{Nr(i), W.GetImobil(i)->FNrLot, c.Nume()}; });
    }
    for (int i = 1; i < W.Count(); ++i) {
      if (W.GetImobil(i)->FImobilType != kImobNou) continue;
      offer(i, 0, 406, [&](const TParcela& c) { return QStringList{Nr(0), c.Nume(), W.GetImobil(i)->FNrLot}; });
    }
  }
  return ok;
}

// One pass of warnings, silenced for good by the box's check box.
class TWarningPass {
 public:
  explicit TWarningPass(const char* key) : FKey(QString::fromLatin1(key)) {
    FOn = TIniFis(VudIniFileName, true).ReadBool(QStringLiteral("ShowMsg"), FKey, true);
  }
  bool On() const { return FOn; }
  void Show(const QString& text) {
    if (!FOn) return;
    bool silence = false;
    MsgSink().ShowMsgCont(false, true, text, false, silence);
    if (silence) {
      FOn = false;
      IniWriteValue(VudIniFileName, QStringLiteral("ShowMsg"), FKey, false);
    }
  }

 private:
  QString FKey;
  bool FOn = true;
};

void TValidation::WarningPasses(uint8_t dest) {
  TWarningPass date(kShowMsgAtentDate);
  if (date.On())
    W.AtentDateParcele(-1, int8_t(dest), [&](int, int imob, int parc, int no, int32_t, const QString& s1,
                                              const QString& s2) {
      if (no <= 0 || !date.On()) return;
      H.SelectParcela(imob, parc);
      const QString nr = Nr(imob);
      QString text;
      switch (no) {
        case 517:
          text = GetWarningVUD(no, nr, s1.isEmpty() ? QString() : s1, s2);
          break;
        case 534:
          H.SelectImobil(imob);
          text = GetWarningVUD(no, s1, nr);
          break;
        case 535:
        case 536:
          H.SelectImobil(imob);
          H.SelectGridCell(TCooHostGrid::Values, no == 535 ? 1 : 0, 0);
          text = GetWarningVUD(no, nr, s1);
          break;
        default: text = GetWarningVUD(no, nr, s1, s2); break;
      }
      date.Show(text);
      switch (no) {
        case 517: Focus(coohost::kGridLand, coohost::kGridLand); break;
        case 534:
          H.SelectGridCell(TCooHostGrid::Values, 3, 0);
          Focus(coohost::kListValues);
          break;
        case 535:
        case 536:
        case 525: Focus(coohost::kSlegTotal); break;
        case 537:
        case 557:
        case 554: Focus(coohost::kGridConstr, coohost::kGridConstr); break;
        default: break;
      }
    });
  TWarningPass coo(kShowMsgAtentCoo);
  if (coo.On())
    W.AtentCoordParcele(-1, [&](int, int imob, int parc, int p1, int p2, int no, int32_t, const QString& s1,
                                const QString& s2) {
      if (no <= 0 || !coo.On()) return;
      H.SelectParcela(imob, parc);
      H.SelectGridCell(TCooHostGrid::Coo, p1, 1);
      coo.Show(GetWarningVUD(no, s1, s2));
      if (p2 >= 0) H.SelectGridCell(TCooHostGrid::Coo, p2, 1);
    });
}

bool TValidation::Counts(uint8_t oper) {
  const int nOld = W.GetCountVechi(), nNew = W.GetCountNou();
  const auto fail = [&](int msg, const char* pointAt) {
    ShowMsgVUD(msg);
    Tree(pointAt);
    return false;
  };
  switch (oper) {
    case otAMALGAMATION:
      if (nNew == 0) return fail(62, coohost::kBtnAdd);
      if (nNew >= 2) return fail(64, coohost::kBtnDelete);
      if (nOld < 2) return fail(67, coohost::kBtnAdd);
      return true;
    case otDISMEMBER:
      if (nOld == 0) return fail(63, coohost::kBtnAdd);
      if (nOld >= 2) return fail(65, coohost::kBtnDelete);
      if (nNew < 2) return fail(66, coohost::kBtnAdd);
      return true;
    default: break;
  }
  return true;
}

bool TValidation::Run() {
  const uint8_t oper = W.FOperType < 0 ? uint8_t(otNone) : uint8_t(W.FOperType);
  if (H.SystematicMode()) {
    if (!CheckImobileCount()) return false;
    if (W.Count() > 1) {
      H.SelectImobil(W.Count() - 1);
      ShowMsgVUD(151);
      Tree(coohost::kBtnDelete);
      return false;
    }
    if (!CheckImobileAll() || !CheckCoordAll() || !CheckNumeComune() || !CheckImobil(0)) return false;
    const TLstParcPoint ent = H.LstEntPoly();
    const TParcela* land = W.GetImobil(0)->GetParcelaTeren();
    if (!ent.isEmpty() && land && !land->IsSamePoints(ent)) {
      H.SelectParcela(0, W.GetImobil(0)->IndexTeren());
      if (Warnings) ShowWarningVUD(528, Nr(0));
    }
    if (Warnings) WarningPasses(Dest);
    return true;
  }
  const auto firstOld = [&] { return FirstOfKind(kImobVechi); };
  const auto firstNew = [&] { return FirstOfKind(kImobNou); };
  switch (oper) {
    case otAMALGAMATION:  // 2
    case otDISMEMBER: {   // 5
      if (!CheckImobileCount() || !Counts(oper)) return false;
      if (!CheckImobileAll() || !CheckCoordAll() || !CheckGeomAll() || !CheckNumeComune()) return false;
      for (int i = 0; i < W.Count(); ++i)
        if (!CheckImobil(i)) return false;
      if (oper == otAMALGAMATION) {
        if (!CheckAreaMerger() || !CheckSubparcMerger()) return false;
      } else if (!CheckAreaDismember()) {
        return false;
      }
      if (!CheckConstrCopies()) return false;
      break;
    }
    case 6:
    case 13:
    case 11: {
      if (!CheckImobileCount()) return false;
      if (firstOld() >= 0) {
        H.SelectImobil(firstOld());
        ShowMsgVUD(61);
        H.SelectGridCell(TCooHostGrid::Type, 0, 0);
        Focus(coohost::kListType);
        return false;
      }
      if (oper == 11 && W.GetCountNou() < 2) {
        ShowMsgVUD(68);
        Tree();
        return false;
      }
      if (oper != 11 && W.GetCountNou() > 1) {
        ShowMsgVUD(64);
        Tree(coohost::kBtnDelete);
        return false;
      }
      if (!CheckImobileAll() || !CheckCoordAll()) return false;
      if (oper == 11 && !CheckGeomAll()) return false;
      if (!CheckNumeComune()) return false;
      if (oper == 11) {
        for (int i = 0; i < W.Count(); ++i)
          if (!CheckImobil(i)) return false;
      } else if (!CheckImobil(0)) {
        return false;
      }
      break;
    }
    case 9: {
      if (!CheckImobileCount()) return false;
      if (firstOld() < 0) {
        ShowMsgVUD(63);
        Tree();
        return false;
      }
      if (!CheckImobileAll() || !CheckCoordAll() || !CheckNumeComune()) return false;
      for (int i = 0; i < W.Count(); ++i)
        if (!CheckImobil(i)) return false;
      break;
    }
    case 0: case 1: case 3: case 4: case 7: case 8: case 12: {
      if (!CheckImobileCount()) return false;
      if (firstNew() >= 0) {
        H.SelectImobil(firstNew());
        ShowMsgVUD(60);
        H.SelectGridCell(TCooHostGrid::Type, 0, 0);
        Focus(coohost::kListType);
        return false;
      }
      if (W.GetCountVechi() > 1) {
        ShowMsgVUD(65);
        Tree(coohost::kBtnDelete);
        return false;
      }
      if (!CheckImobileAll() || !CheckCoordAll() || !CheckNumeComune() || !CheckImobil(0)) return false;
      break;
    }
    default:
      // 10, 14 and no type: the checks every type shares.
      if (!CheckImobileCount() || !CheckCoordAll()) return false;
      return true;
  }
  if (Warnings) WarningPasses(255);
  return true;
}

}  // namespace

bool IsValidDate(TFrameImobCooHost& host, bool withWarnings, bool& areaFault, int32_t sirutaUAT, uint8_t destTeren) {
  areaFault = false;
  if (!host.Imobile()) return false;
  TValidation v(host, withWarnings, areaFault, sirutaUAT, destTeren);
  return v.Run();
}

}  // namespace plovit::cadastre
