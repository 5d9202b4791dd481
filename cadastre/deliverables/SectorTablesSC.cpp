#include "SectorTablesSC.h"

#include <cmath>
#include <vector>

#include "DeliverySC.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "OptWorkVUD.h"
#include "Parcela.h"
#include "Registration.h"
#include "RegistrationList.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

constexpr double kTabAreaZero = 0.0001;
const QString kTabEnDash = QString(QChar(0x2013));
constexpr int kTabColObsLucr = 16;  // "Observaţii de lucru"

// The tarla labels, each once, in table order.
void TabAddTarla(QStringList& tarlale, const QString& tarla) {
  if (tarla.trimmed().isEmpty()) return;
  const QString label = QStringLiteral("T:") + tarla;
  if (!tarlale.contains(label)) tarlale << label;
}

QString TabAreaText(double area) { return std::fabs(area) < kTabAreaZero ? QString() : SupToStr(area); }

bool TabOwnershipReg(const TRegistration& r) {
  return r.IsInPossession() || r.HasRightsPart2({kRegIntab, kRegProvizorie}, {3});
}
bool TabDeedReg(const TRegistration& r, bool onlyPos) {
  if (r.LBPartType != 2) return false;
  return !onlyPos || r.IsInPossession() || r.HasRightsPart2({kRegIntab, kRegProvizorie}, {});
}

// The row read for a table: false with the fault set (78, 77, 2200).
bool TabReadRow(const TFileDocCad& work, int row, TDeliveryRow& m, TSectorTableFault& fault) {
  if (work.GetCell(wcImobil, row).trimmed().isEmpty()) {
    fault = {78, wcImobil, row, {}};
    return false;
  }
  QString why;
  if (!ReadDeliveryRow(work, row, m, why)) {
    const bool regs = why.startsWith(QStringLiteral("the registrations"));
    fault = regs ? TSectorTableFault{2200, wcInscrieri, row, {}}
                 : TSectorTableFault{77, why.startsWith(QStringLiteral("the property")) ? wcImobil
                                         : why.startsWith(QStringLiteral("the persons")) ? wcPersoane
                                         : why.startsWith(QStringLiteral("the deeds"))   ? wcActe
                                                                                         : wcContestatii,
                                     row, {}};
    return false;
  }
  if (m.Regs.Count() > 0) {
    int i1 = -1, i2 = -1, no = 0;
    int32_t chk = 0;
    QString e1, e2;
    if (!m.Regs.IsValidAll(i1, i2, no, chk, e1, e2)) {
      fault = {2200, wcInscrieri, row, {}};
      return false;
    }
  }
  return true;
}

// The holders named in the tables: all, or with onlyPos and registrations
// the persons the ownership registrations refer to, each once, in list order.
std::vector<int> TabHolders(const TDeliveryRow& m, bool onlyPos) {
  std::vector<int> out;
  if (!onlyPos || m.Regs.Count() == 0) {
    for (int i = 0; i < m.Persons.Count(); ++i) out.push_back(i);
    return out;
  }
  std::vector<bool> take(size_t(m.Persons.Count()), false);
  for (int k = 0; k < m.Regs.Count(); ++k) {
    const TRegistration r = m.Regs.GetRegistration(k);
    if (!TabOwnershipReg(r)) continue;
    for (size_t i = 0; i < r.LstRefPersIndex.size(); ++i) {
      const int p = m.Persons.FindPersonReg(r.LstRefPersIndex[i], r.RefPersChkSum(i));
      if (p >= 0) take[size_t(p)] = true;
    }
  }
  for (int i = 0; i < m.Persons.Count(); ++i)
    if (take[size_t(i)]) out.push_back(i);
  return out;
}

// The deeds' descriptions: all without registrations; else those of the
// part-II registrations, in registration order and each once.
QString TabDeedsText(const TDeliveryRow& m, bool actePropPos, bool presc, bool compl_, const QString& complText,
                     const QString& sep) {
  TDeedList chosen;
  const TDeedList* list = &m.Deeds;
  if (m.Regs.Count() > 0) {
    std::vector<bool> seen(size_t(m.Deeds.Count()), false);
    for (int k = 0; k < m.Regs.Count(); ++k) {
      const TRegistration r = m.Regs.GetRegistration(k);
      if (!TabDeedReg(r, actePropPos)) continue;
      const int d = m.Deeds.FindDeedReg(r.RefDeedIndex, r.RefDeedChkSum);
      if (d < 0 || seen[size_t(d)]) continue;
      seen[size_t(d)] = true;
      chosen.Add(m.Deeds.GetDeed(d), false);
    }
    list = &chosen;
  }
  QString t = presc ? list->GetAllTextsDescPresc(sep) : list->GetAllTextsDescExt(sep);
  if (t.trimmed().isEmpty()) t = compl_ ? complText : QString();
  return t;
}

QString TabNrCrt(const TFileDocCad& work, int row, bool complIdTeren) {
  return complIdTeren ? work.GetCell(wcIdTeren, row) : QString::number(row - work.GetFirstRow() + 1);
}

// The first pass: every row must hold a property that reads; the number of
// sub-parcels of the lands (729 when none).
bool TabCountPass(const TFileDocCad& work, int& count, TSectorTableFault& fault,
                  const std::function<void()>& processMessages) {
  count = 0;
  for (int row = work.GetFirstRow(); row < work.Rows().RowCount(); ++row) {
    if (processMessages && (row - work.GetFirstRow()) % 100 == 99) processMessages();
    const QString text = work.GetCell(wcImobil, row);
    if (text.trimmed().isEmpty()) {
      fault = {78, wcImobil, row, {}};
      return false;
    }
    TImobil im;
    TCsvFault why;
    if (!work.Rows().ReadProperty(row, im, nullptr, &why)) {
      fault = {77, wcImobil, row, why.Text};
      return false;
    }
    if (const TParcela* land = im.GetParcelaTeren()) count += land->SubParceleList.Count();
  }
  if (count == 0) {
    fault = {729, -1, -1, {}};
    return false;
  }
  return true;
}

}  // namespace

QString SectorTableListSep() {
  const QString ch = SepEnum.trimmed();
  return (ch.isEmpty() ? QStringLiteral(",") : ch) + QLatin1Char('\n');
}

bool TabParcItemsSC(const TFileDocCad& work, const TOptTabParc& opt, TLstItemsTabParc& items, QStringList& tarlale,
                    TSectorTableFault& fault, const std::function<void()>& processMessages) {
  items.clear();
  tarlale.clear();
  fault = {};
  int count = 0;
  if (!TabCountPass(work, count, fault, processMessages)) return false;
  items.reserve(count);
  const QString sep = SectorTableListSep();
  for (int row = work.GetFirstRow(); row < work.Rows().RowCount(); ++row) {
    if (processMessages && (row - work.GetFirstRow()) % 100 == 99) processMessages();
    TDeliveryRow m;
    if (!TabReadRow(work, row, m, fault)) {
      items.clear();
      tarlale.clear();
      return false;
    }
    const TImobil& im = *m.Imob;
    const TParcela* land = im.GetParcelaTeren();
    if (!land || land->SubParceleList.Count() == 0) continue;
    QStringList names;
    for (int i : TabHolders(m, opt.OnlyPropPos)) names << m.Persons.GetPerson(i).GetTextNume();
    QString holders = names.join(sep);
    if (holders.trimmed().isEmpty() && opt.ComplNoProp) holders = opt.TextComplNoProp;
    const QString deeds =
        TabDeedsText(m, opt.ActePropPos, opt.PrescActe, opt.ComplNoActe, opt.TextComplNoActe, sep);
    bool anyIntrav = false;
    for (int k = 0; k < land->SubParceleList.Count(); ++k)
      if (land->GetSubParcela(k).DestTerenType == 1) anyIntrav = true;
    const int first = int(items.size());
    const int n = land->SubParceleList.Count();
    for (int k = 0; k < n; ++k) {
      const TSubParcela sp = land->GetSubParcela(k);
      TItemTabParc it;
      if (k == 0) {
        it.NrCrt = TabNrCrt(work, row, opt.ComplIdTeren);
        it.NrCadIni = im.FNrCad.isEmpty() ? im.FNrIE : im.FNrCad;
        it.NrCFIni = im.FNrCF.isEmpty() ? im.FNrIE : im.FNrCF;
        if (!im.FNrCad.isEmpty() && !im.FNrIE.isEmpty() && im.FNrCad != im.FNrIE) it.NrCadCFFin = im.FNrIE;
        it.SupTotImobAct = im.FHasSlegTeren ? TabAreaText(im.FSlegTeren) : QString();
        it.SupTotImobMas = TabAreaText(land->Area());
        it.NumePrenProp = holders;
        it.ActProp = deeds;
        it.Obs = work.GetCell(kTabColObsLucr, row);
      }
      it.NrTarla = sp.FNrTarla.trimmed().isEmpty() ? kTabEnDash : sp.FNrTarla;
      it.NrParcTopo = sp.FNrParcela.isEmpty() ? sp.NrTopo : sp.FNrParcela;
      it.SupParcAct = TabAreaText(sp.Smas);
      it.CatFol = sp.CategFol;
      if (opt.AddDestLaCatFol && anyIntrav)
        it.CatFol += QStringLiteral(" (") + DestTerenName(sp.DestTerenType) + QLatin1Char(')');
      TabAddTarla(tarlale, sp.FNrTarla);
      // Runs of equal tarla (across properties) and of equal parcel numbers
      // (within the property): the last item names the first of the run.
      const int idx = int(items.size());
      if (idx > 0 && items[idx - 1].NrTarla == it.NrTarla) {
        const int from = items[idx - 1].MergedTarlaFromRow >= 0 ? items[idx - 1].MergedTarlaFromRow : idx - 1;
        items[idx - 1].MergedTarlaFromRow = -1;
        it.MergedTarlaFromRow = from;
      }
      if (idx > first && items[idx - 1].NrParcTopo == it.NrParcTopo) {
        const int from = items[idx - 1].MergedParcFromRow >= 0 ? items[idx - 1].MergedParcFromRow : idx - 1;
        items[idx - 1].MergedParcFromRow = -1;
        it.MergedParcFromRow = from;
      }
      if (n > 1 && k == n - 1) it.MergedParcRows = n;
      items.push_back(it);
    }
  }
  // The run's text stays on its first item only.
  for (int i = 0; i < items.size(); ++i) {
    if (items[i].MergedTarlaFromRow >= 0)
      for (int j = items[i].MergedTarlaFromRow + 1; j <= i; ++j) items[j].NrTarla.clear();
    if (items[i].MergedParcFromRow >= 0)
      for (int j = items[i].MergedParcFromRow + 1; j <= i; ++j) items[j].NrParcTopo.clear();
  }
  return true;
}

bool TabIdentItemsSC(const TFileDocCad& work, const TOptTabIdent& opt, int32_t sirutaLocRes,
                     TLstItemsTabIdent& items, QStringList& tarlale, TSectorTableFault& fault,
                     const std::function<void()>& processMessages) {
  items.clear();
  tarlale.clear();
  fault = {};
  int count = 0;
  if (!TabCountPass(work, count, fault, processMessages)) return false;
  const QString sep = SectorTableListSep();
  for (int row = work.GetFirstRow(); row < work.Rows().RowCount(); ++row) {
    if (processMessages && (row - work.GetFirstRow()) % 100 == 99) processMessages();
    TDeliveryRow m;
    if (!TabReadRow(work, row, m, fault)) {
      items.clear();
      tarlale.clear();
      return false;
    }
    const TParcela* land = m.Imob->GetParcelaTeren();
    if (!land) continue;
    QStringList parcels;
    for (int k = 0; k < land->SubParceleList.Count(); ++k) {
      const TSubParcela sp = land->GetSubParcela(k);
      const QString nr = sp.FNrParcela.isEmpty() ? sp.NrTopo : sp.FNrParcela;
      if (!nr.isEmpty() && !parcels.contains(nr)) parcels << nr;
      TabAddTarla(tarlale, sp.FNrTarla);
    }
    const QString deeds =
        TabDeedsText(m, opt.ActePropPos, opt.PrescActe, opt.ComplNoActe, opt.TextComplNoActe, sep);
    const std::vector<int> holders = TabHolders(m, opt.OnlyPropPos);
    TItemTabIdent head;
    head.NrCrt = TabNrCrt(work, row, opt.ComplIdTeren);
    head.NrParcTopo = parcels.join(sep);
    head.ActProp = deeds;
    if (holders.empty()) {
      if (!opt.ComplNoProp) continue;
      head.NumePrenProp = opt.TextComplNoProp;
      items.push_back(head);
      continue;
    }
    for (size_t i = 0; i < holders.size(); ++i) {
      const TPerson p = m.Persons.GetPerson(holders[i]);
      TItemTabIdent it = i == 0 ? head : TItemTabIdent();
      it.NumePrenProp = p.GetTextNume();
      const bool onlySeat = opt.EvitPersAdrUat && p.Address.IsNecunoscuta(sirutaLocRes);
      it.Adresa = onlySeat ? QString() : p.Address.GetText(false);
      if (holders.size() > 1 && i + 1 == holders.size()) it.MergedPersRows = int(holders.size());
      items.push_back(it);
    }
  }
  return true;
}

}  // namespace plovit::cadastre
