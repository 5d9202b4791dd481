#include "Mas.h"

#include <cmath>
#include <utility>

namespace plovit::survey {

int32_t MasNameNumber(const QString& name) {
  const QString t = name.trimmed();
  if (t.isEmpty()) return 0;
  for (QChar c : t)
    if (!c.isDigit() || c.unicode() > 127) return 0;
  bool ok = false;
  const qlonglong v = t.toLongLong(&ok);
  return ok && v >= 0 && v <= 2147483647LL ? int32_t(v) : 0;
}

TMas::TMas() = default;

bool TMas::AddPnt(const QString& ADP, double AN, double AE, double AZ, const QString& ACOD) {
  for (const recnez& p : Fpnts)
    if (p.dp == ADP && std::abs(p.n - AN) <= kMasSame && std::abs(p.e - AE) <= kMasSame && std::abs(p.z - AZ) <= kMasSame)
      return false;
  Fpnts.push_back(recnez{ADP, AN, AE, AZ, ACOD});
  return true;
}

recnez TMas::GetPnt(int Idx) const {
  return Idx >= 0 && Idx < int(Fpnts.size()) ? Fpnts[size_t(Idx)] : recnez{};
}

int TMas::FindPnt(const QString& Name) const {
  for (size_t i = 0; i < Fpnts.size(); ++i)
    if (Fpnts[i].dp == Name) return int(i);
  return -1;
}

void TMas::AddStn(const QString& AST) {
  recstn s;
  s.ST = AST;
  Fstns.push_back(std::move(s));
}

void TMas::DelStn(int Idx) {
  if (ValidStn(Idx)) Fstns.erase(Fstns.begin() + Idx);
}

void TMas::MoveStn(int FromIdx, int ToIdx) {
  if (ValidStn(FromIdx) && ValidStn(ToIdx) && FromIdx != ToIdx) std::swap(Fstns[size_t(FromIdx)], Fstns[size_t(ToIdx)]);
}

void TMas::StnSetST(int IdxSt, const QString& AST) {
  if (!ValidStn(IdxSt)) return;
  Fstns[size_t(IdxSt)].ST = AST;
  Fstns[size_t(IdxSt)].id = -1;
}

void TMas::StnSetHs(int IdxSt, double Ahs) {
  if (ValidStn(IdxSt)) Fstns[size_t(IdxSt)].hs = Ahs;
}

void TMas::StnAddViz(int IdxSt, const QString& APV, double AHz, double AVt) {
  if (!ValidStn(IdxSt)) return;
  recviz v;
  v.pv = APV, v.hz = AHz, v.vt = AVt;
  Fstns[size_t(IdxSt)].Viz.push_back(v);
}

void TMas::StnAddViz(int IdxSt, const recviz& Eviz) {
  if (!ValidStn(IdxSt)) return;
  recviz v = Eviz;
  v.id = -1;
  Fstns[size_t(IdxSt)].Viz.push_back(v);
}

void TMas::StnAddMas(int IdxSt, const QString& APM, double Adi, double AHz, double AVt, double Ahr,
                     const QString& ACOD) {
  recmas m;
  m.pm = APM, m.di = Adi, m.hz = AHz, m.vt = AVt, m.hr = Ahr, m.cod = ACOD;
  StnAddMas(IdxSt, m);
}

void TMas::StnAddMas(int IdxSt, const recmas& Emas) {
  if (!ValidStn(IdxSt)) return;
  Fstns[size_t(IdxSt)].Mas.push_back(Emas);
  const int32_t nr = MasNameNumber(Emas.pm);
  if (nr > FLastPtRad) FLastPtRad = nr;
}

void TMas::ClearStnViz(int IdxSt) {
  if (ValidStn(IdxSt)) Fstns[size_t(IdxSt)].Viz.clear();
}

void TMas::ClearStnMas(int IdxSt) {
  if (ValidStn(IdxSt)) Fstns[size_t(IdxSt)].Mas.clear();
}

QString TMas::StnGetST(int IdxSt) const { return ValidStn(IdxSt) ? Fstns[size_t(IdxSt)].ST : QString(); }
double TMas::StnGetHs(int IdxSt) const { return ValidStn(IdxSt) ? Fstns[size_t(IdxSt)].hs : 0; }
double TMas::StnGetOm(int IdxSt) const { return ValidStn(IdxSt) ? Fstns[size_t(IdxSt)].om : 0; }
int TMas::StnGetCountViz(int IdxSt) const { return ValidStn(IdxSt) ? int(Fstns[size_t(IdxSt)].Viz.size()) : 0; }
int TMas::StnGetCountMas(int IdxSt) const { return ValidStn(IdxSt) ? int(Fstns[size_t(IdxSt)].Mas.size()) : 0; }

recviz TMas::StnGetViz(int IdxSt, int IdxViz) const {
  if (IdxViz < 0 || IdxViz >= StnGetCountViz(IdxSt)) return recviz{};
  return Fstns[size_t(IdxSt)].Viz[size_t(IdxViz)];
}

recmas TMas::StnGetMas(int IdxSt, int IdxMas) const {
  if (IdxMas < 0 || IdxMas >= StnGetCountMas(IdxSt)) return recmas{};
  return Fstns[size_t(IdxSt)].Mas[size_t(IdxMas)];
}

recrad TMas::GetRad(int Idx) const { return Idx >= 0 && Idx < int(Frads.size()) ? Frads[size_t(Idx)] : recrad{}; }
recrad TMas::GetRadErr(int Idx) const { return Idx >= 0 && Idx < int(Frerr.size()) ? Frerr[size_t(Idx)] : recrad{}; }

int TMas::GetErrMsgNr(int Index) const { return Index >= 0 && Index < CountErr() ? FErrMsg[size_t(Index)].ErrMsgNr : -1; }
int TMas::GetErrPntNr(int Index) const { return Index >= 0 && Index < CountErr() ? FErrMsg[size_t(Index)].ErrPntNr : -1; }
int TMas::GetErrStnNr(int Index) const { return Index >= 0 && Index < CountErr() ? FErrMsg[size_t(Index)].ErrStnNr : -1; }
int TMas::GetErrVizNr(int Index) const { return Index >= 0 && Index < CountErr() ? FErrMsg[size_t(Index)].ErrVizNr : -1; }
int TMas::GetErrMasNr(int Index) const { return Index >= 0 && Index < CountErr() ? FErrMsg[size_t(Index)].ErrMasNr : -1; }
QString TMas::GetSubMsgT1(int Index) const {
  return Index >= 0 && Index < CountErr() ? FErrMsg[size_t(Index)].SubMsgT1 : QString();
}
QString TMas::GetSubMsgT2(int Index) const {
  return Index >= 0 && Index < CountErr() ? FErrMsg[size_t(Index)].SubMsgT2 : QString();
}

bool TMas::FindPntInAllMas(const QString& PntName, int& PosStart, int& PosStn, int& PosViz, int& PosMas) const {
  PosStn = PosViz = PosMas = -1;
  if (PntName.isEmpty() || Fstns.empty()) {
    PosStart = 0;
    return false;
  }
  int pos = 0;
  auto hit = [&](const QString& name) { return pos >= PosStart && name.contains(PntName, Qt::CaseInsensitive); };
  for (size_t s = 0; s < Fstns.size(); ++s) {
    const recstn& st = Fstns[s];
    if (hit(st.ST)) {
      PosStart = pos, PosStn = int(s);
      return true;
    }
    ++pos;
    for (size_t v = 0; v < st.Viz.size(); ++v, ++pos)
      if (hit(st.Viz[v].pv)) {
        PosStart = pos, PosStn = int(s), PosViz = int(v);
        return true;
      }
    for (size_t m = 0; m < st.Mas.size(); ++m, ++pos)
      if (hit(st.Mas[m].pm)) {
        PosStart = pos, PosStn = int(s), PosMas = int(m);
        return true;
      }
  }
  PosStart = 0;
  return false;
}

void TMas::RenumPtRad(int ValIni) {
  ResetCalcFlags();
  int v = ValIni;
  if (ValIni > 0) {
    for (size_t s = 0; s < Fstns.size(); ++s)
      for (size_t m = 0; m < Fstns[s].Mas.size(); ++m) {
        recmas& mas = Fstns[s].Mas[m];
        if (mas.IsCalc || IsStnOrVizName(mas.pm)) continue;
        const QString old = mas.pm;
        QString t;
        do {
          t = QString::number(v);
          ++v;
        } while (IsStnOrVizName(t));
        mas.pm = t;
        mas.IsCalc = true;
        if (std::abs(mas.di) > kMasSame) continue;
        // The other directions of this point take the same name.
        int is = int(s), im = int(m) + 1, fs, fm;
        while (FindNextDirMas(old, is, im, fs, fm)) {
          recmas& other = Fstns[size_t(fs)].Mas[size_t(fm)];
          other.pm = t;
          other.IsCalc = true;
          is = fs, im = fm + 1;
        }
      }
  }
  FLastPtRad = v == ValIni ? v : v - 1;
}

void TMas::SkipLine(int index, const QString& text, bool count) {
  if (count) ++FSkippedLines;
  if (FFirstSkippedNr == 0) {
    FFirstSkippedNr = index + 1;
    FFirstSkippedText = text.trimmed();
  }
}

void TMas::AddErrMsg(int Nr, int Pnt, int Stn, int Viz, int Mas, const QString& T1, const QString& T2) {
  if (!FPuneErr) return;
  FErrMsg.push_back(recatt{Nr, Pnt, Stn, Viz, Mas, T1, T2});
}

void TMas::DropLastPnts(int N) {
  if (N <= 0) return;
  Fpnts.resize(size_t(std::max(0, int(Fpnts.size()) - N)));
}

void TMas::ResetCalcFlags() {
  for (recstn& s : Fstns) {
    s.id = -1;
    for (recviz& v : s.Viz) v.id = -1;
    for (recmas& m : s.Mas) m.IsCalc = false;
  }
}

void TMas::ResolvePntIdx() {
  for (recstn& s : Fstns) {
    if (s.id < 0) s.id = FindPnt(s.ST);
    for (recviz& v : s.Viz)
      if (v.id < 0) v.id = FindPnt(v.pv);
  }
}

recrad TMas::NezToRad(const recnez& p) {
  recrad r;
  r.dp = p.dp, r.n = p.n, r.e = p.e, r.z = p.z, r.cod = p.cod;
  r.idstn = r.idmas = -1;
  r.utl = true;
  return r;
}

bool TMas::IsStnOrVizName(const QString& Name) const {
  if (Name.isEmpty()) return false;
  for (const recstn& s : Fstns) {
    if (s.ST == Name) return true;
    for (const recviz& v : s.Viz)
      if (v.pv == Name) return true;
  }
  return false;
}

bool TMas::FindNextDirMas(const QString& Name, int StartStn, int FirstMas, int& IdxSt, int& IdxMas) const {
  IdxSt = IdxMas = -1;
  if (Name.isEmpty() || StartStn < 0) return false;
  for (int s = StartStn; s < int(Fstns.size()); ++s) {
    const auto& mas = Fstns[size_t(s)].Mas;
    for (int m = s == StartStn ? FirstMas : 0; m < int(mas.size()); ++m)
      if (mas[size_t(m)].pm == Name && std::abs(mas[size_t(m)].di) <= kMasSame) {
        IdxSt = s, IdxMas = m;
        return true;
      }
  }
  return false;
}

}  // namespace plovit::survey
