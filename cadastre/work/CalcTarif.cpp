#include "CalcTarif.h"

#include <cmath>

#include "FctStr.h"
#include "VocabData.h"

namespace plovit::cadastre {

const std::vector<TItemCodServRGI>& TabServRGI() {
  static const std::vector<TItemCodServRGI> tab = [] {
    std::vector<TItemCodServRGI> t;
    for (int i = 0; i < vocabdata::kServRgiCount; ++i) {
      const vocabdata::TServRgiRow& r = vocabdata::kServRgiRows[i];
      TItemCodServRGI it;
      it.Cod = QString::fromUtf16(r.Cod);
      it.CodSh = QString::fromUtf16(r.CodSh);
      it.Nume = QString::fromUtf16(r.Nume);
      it.Tarif = r.Tarif;
      it.TipCant = QString::fromUtf16(r.TipCant);
      it.Procent = r.Procent;
      it.TipProc = QString::fromUtf16(r.TipProc);
      for (const QString& c : QString::fromUtf16(r.ServSec).split(u',', Qt::SkipEmptyParts))
        it.ServSec << c.trimmed();
      t.push_back(it);
    }
    return t;
  }();
  return tab;
}

QString ServRgiTextCode(int index) {
  const auto& tab = TabServRGI();
  if (index < 0 || index >= int(tab.size())) return {};
  // The short code reopens as the last service that has it; the others are
  // written by their full code.
  for (int k = index + 1; k < int(tab.size()); ++k)
    if (tab[k].CodSh == tab[index].CodSh) return tab[index].Cod;
  return tab[index].CodSh;
}

// ---------------------------------------------------------------- one service

void TCalcTarifFrame::SetLstCodServ(bool addAll, const QStringList& servSec) {
  const auto& tab = TabServRGI();
  FOffered.clear();
  FUnits.clear();
  FBases.clear();
  if (addAll) {
    for (int i = 0; i < int(tab.size()); ++i) FOffered.push_back(i);
  } else {
    for (const QString& code : servSec)
      for (int i = 0; i < int(tab.size()); ++i)
        if (tab[i].CodSh == code) {
          FOffered.push_back(i);
          break;
        }
  }
  for (int i : FOffered) {
    if (!tab[i].TipCant.isEmpty() && !FUnits.contains(tab[i].TipCant)) FUnits << tab[i].TipCant;
    if (!tab[i].TipProc.isEmpty() && !FBases.contains(tab[i].TipProc)) FBases << tab[i].TipProc;
  }
  Delete();
}

void TCalcTarifFrame::ClearLstCodServ() {
  FOffered.clear();
  FUnits.clear();
  FBases.clear();
  Delete();
}

void TCalcTarifFrame::SelectService(int tableIndex) {
  const auto& tab = TabServRGI();
  bool offered = false;
  for (int i : FOffered) offered = offered || i == tableIndex;
  if (!offered) {
    FSel = -1;
    Unit = -1;
    Base = -1;
    return;
  }
  FSel = tableIndex;
  const TItemCodServRGI& s = tab[tableIndex];
  Tarif = s.Tarif;
  Unit = FUnits.indexOf(s.TipCant);
  if (s.TipCant.isEmpty()) Unit = -1;
  Procent = s.Procent;
  Base = s.TipProc.isEmpty() ? -1 : int(FBases.indexOf(s.TipProc));
}

void TCalcTarifFrame::SetValues(const QString& codServ) {
  const QString code = codServ.trimmed();
  int found = -1;
  if (!FOffered.empty() && !code.isEmpty()) {
    const auto& tab = TabServRGI();
    for (int i = 0; i < int(tab.size()); ++i) {
      if (code != tab[i].Cod && code != tab[i].CodSh && !tab[i].Cod.startsWith(code)) continue;
      for (int o : FOffered)
        if (o == i) found = i;
    }
  }
  if (found >= 0) SelectService(found);
}

void TCalcTarifFrame::Delete() {
  FSel = -1;
  Unit = -1;
  Base = -1;
  Tarif = 0;
  Cant = 0;
  Procent = 0;
  CantProc = 0;
}

QString TCalcTarifFrame::GetCodShSel() const { return FSel < 0 ? QString() : ServRgiTextCode(FSel); }

double TCalcTarifFrame::GetTotal() const {
  if (FSel < 0) return 0;
  double amount = Unit >= 0 ? Tarif * Cant : Tarif;
  if (Base >= 0 && Procent > 0) amount += Procent * CantProc / 100;
  const double whole = std::floor(amount);
  if (amount - whole > 0.001) amount = whole + 1;
  return amount;
}

// ---------------------------------------------------------------- the calculation

TCalcTarif::TCalcTarif() {
  Main.SetLstCodServ(true, {});
  MainChanged();
}

void TCalcTarif::MainChanged() {
  const int sel = Main.Selected();
  const QStringList list = sel >= 0 ? TabServRGI()[sel].ServSec : QStringList();
  FSecEnabled = !list.isEmpty();
  for (TCalcTarifFrame& f : Sec) {
    if (FSecEnabled)
      f.SetLstCodServ(false, list);
    else
      f.ClearLstCodServ();
  }
}

void TCalcTarif::SetValues(const QString& lstCodServRGI) {
  QString text = lstCodServRGI.trimmed();
  if (text.isEmpty()) return;
  text.replace(u',', u';');
  TStringsArray codes;
  SplitCsvLine(text, u';', codes);
  if (codes.isEmpty()) return;
  Main.SetValues(codes[0]);
  MainChanged();
  for (int i = 1; i < codes.size() && i <= int(Sec.size()); ++i) Sec[i - 1].SetValues(codes[i]);
}

QString TCalcTarif::GetAllCodSh() const {
  QStringList out;
  if (Main.Selected() >= 0) out << Main.GetCodShSel();
  if (FSecEnabled)
    for (const TCalcTarifFrame& f : Sec)
      if (f.Selected() >= 0) out << f.GetCodShSel();
  return out.join(u';');
}

double TCalcTarif::GetTotalGen() const {
  double mainT = Main.GetTotal();
  double secT = 0;
  if (FSecEnabled)
    for (const TCalcTarifFrame& f : Sec) secT += f.GetTotal();
  if (Urgent) {
    const double sur = mainT * ProcUrg / 100;
    mainT += PlafonSP < sur ? PlafonSP : sur;
    secT += secT * ProcUrg / 100;
  }
  return mainT + secT;
}

bool TCalcTarif::OkEnabled() const { return GetTotalGen() > 0 || Main.Selected() >= 0; }

TCalcTarifFault TCalcTarif::CheckOk() const {
  TCalcTarifFault r;
  auto empty = [](const TCalcTarifFrame& f) {
    return f.Selected() >= 0 && f.GetTotal() < 0.0001 && (f.HasTarif() || f.HasProcent());
  };
  for (int k = 0; k <= (FSecEnabled ? int(Sec.size()) : 0); ++k) {
    const TCalcTarifFrame& f = k == 0 ? Main : Sec[k - 1];
    if (!empty(f)) continue;
    r.msg = 244;
    r.frame = k;
    r.onCant = f.HasTarif();
    r.code = f.GetCodShSel();
    return r;
  }
  if (FSecEnabled)
    for (int j = 1; j < int(Sec.size()); ++j)
      for (int i = 0; i < j; ++i)
        if (Sec[j].Selected() >= 0 && Sec[i].GetCodShSel() == Sec[j].GetCodShSel()) {
          r.msg = 2441;
          r.frame = j + 1;
          r.code = Sec[j].GetCodShSel();
          return r;
        }
  return r;
}

}  // namespace plovit::cadastre
