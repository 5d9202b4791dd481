#include "SCBulkRecs.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "DeedList.h"
#include "FileDocCad.h"
#include "FilterDelReg.h"
#include "GenCMRows.h"
#include "IUinfo.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "Person.h"
#include "PersonList.h"
#include "QuotaVUD.h"
#include "Registration.h"
#include "RegistrationList.h"
#include "RegistrationRefs.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {
namespace {

constexpr QChar kCsv = u',';

void Clamp(const TWorkRowStore& rows, int& top, int& bottom) {
  top = std::max(top, rows.FixedRows());
  bottom = std::min(bottom, rows.RowCount() - 1);
}

bool Tick(const TSCProgress& progress, int done, int total, TSCBulkCounts& out) {
  if (progress && !progress(done, total)) {
    out.Stopped = true;
    return false;
  }
  return true;
}

// What a run derives from a cell's text, kept for the last text it was
// derived from: read is called for a text other than the last one.
template <class T>
class TTextReading {
 public:
  template <class Read>
  const T& Of(const QString& text, Read read) {
    if (!FHave || text != FText) {
      FValue = T();
      read(FValue);
      FText = text;
      FHave = true;
    }
    return FValue;
  }

 private:
  bool FHave = false;
  QString FText;
  T FValue{};
};

// The identity checksum of every person of a list, in order.
std::vector<int32_t> PersChecksums(const TPersonList& l) {
  std::vector<int32_t> out;
  out.reserve(size_t(l.Count()));
  for (int i = 0; i < l.Count(); ++i) out.push_back(l.GetPerson(i).GetIdChkSum());
  return out;
}

// The names a registration of the property may refer to, as the list's
// parcel references name them (TRegistrationList::SetImobList, without the
// areas it measures beside them): every parcel, then the units of a
// building that has some.
QStringList RefParcNames(const TImobil& imob) {
  QStringList out;
  for (int i = 0; i < imob.Parcele.Count(); ++i) {
    const TParcela* p = imob.GetParcela(i);
    if (!p) continue;
    out << p->Nume();
    if (p->IsTeren() || p->ConstrInfo().GetCountIU() == 0) continue;
    for (const TIUinfo& u : p->ConstrInfo().LstIUinfo)
      if (!u.IsEmpty()) out << u.GetConstrName();
  }
  return out;
}

// The parts of a row read afresh (nothing kept: the routines write most
// rows they read).
void ReadRow(const TWorkRowStore& rows, int r, bool all, TWorkRecord& rec) {
  if (all)
    rows.ReadRecordParts(r, {TWorkRecord::rpImobil, TWorkRecord::rpPersons, TWorkRecord::rpDeeds,
                             TWorkRecord::rpRegistrations}, rec);
  else
    rows.ReadRecordParts(r, {TWorkRecord::rpPersons, TWorkRecord::rpRegistrations}, rec);
}

// A row's property, holders and deeds given to its registrations as their
// reference lists (a part whose cell is empty or refused gives none).
void SetRefLists(const TWorkRowStore& rows, int r, const TWorkRecord& rec, TRegistrationList& l) {
  const auto ok = [&](TWorkRecord::TPart p) {
    return !rec.Unread[p] && !rows.Cell(TWorkRecord::Column(p), r).isEmpty();
  };
  l.SetAllLists(ok(TWorkRecord::rpImobil) ? &rec.Imobil : nullptr,
                ok(TWorkRecord::rpPersons) ? &*rec.Persons : nullptr,
                ok(TWorkRecord::rpDeeds) ? &*rec.Deeds : nullptr);
}

// The references of l re-pointed: the person at old place i went to
// moved[i] (-1: none); was and now the checksums of the old and the new
// order. The references changed.
int RepointByMoves(TRegistrationList& l, const std::vector<int32_t>& was, const std::vector<int32_t>& now,
                   const std::vector<int>& moved);

// The references of l re-pointed from the order of before to that of after
// (the same persons); the references changed. sorted: after holds the very
// records of before, so that a checksum found once in after names its
// person without comparing the records' texts.
int RepointRegs(TRegistrationList& l, const TPersonList& before, const TPersonList& after, bool sorted = false) {
  const std::vector<int32_t> was = PersChecksums(before), now = PersChecksums(after);
  const auto once = [&](int32_t chk) { return std::count(now.begin(), now.end(), chk) == 1; };
  // Where each person of the old order went: the same record, each place
  // of the new order taken once (equal records are the same person).
  std::vector<int> moved(was.size(), -1);
  std::vector<bool> used(now.size(), false);
  std::vector<QString> nowText(now.size());
  for (size_t i = 0; i < was.size(); ++i) {
    if (sorted && once(was[i])) {
      const size_t k = size_t(std::find(now.begin(), now.end(), was[i]) - now.begin());
      if (!used[k]) moved[i] = int(k), used[k] = true;
      continue;
    }
    const QString text = before.GetPerson(int(i)).SaveToCsvString(kCsv);
    for (size_t k = 0; k < now.size(); ++k) {
      if (used[k] || now[k] != was[i]) continue;
      if (nowText[k].isNull()) nowText[k] = after.GetPerson(int(k)).SaveToCsvString(kCsv);
      if (nowText[k] == text) {
        moved[i] = int(k), used[k] = true;
        break;
      }
    }
  }
  return RepointByMoves(l, was, now, moved);
}

// The references of l re-pointed from the order of before to the order that
// a sort gave (order: the old index of the person at each new place);
// after is that sorted list. The references changed.
int RepointRegsByOrder(TRegistrationList& l, const TPersonList& after, const std::vector<size_t>& order) {
  const std::vector<int32_t> now = PersChecksums(after);
  std::vector<int32_t> was(now.size());
  std::vector<int> moved(now.size(), -1);
  for (size_t k = 0; k < order.size() && k < now.size(); ++k) {
    was[order[k]] = now[k];
    moved[order[k]] = int(k);
  }
  return RepointByMoves(l, was, now, moved);
}

int RepointByMoves(TRegistrationList& l, const std::vector<int32_t>& was, const std::vector<int32_t>& now,
                   const std::vector<int>& moved) {
  // Where reference e of reg goes (-1: it stays).
  const auto target = [&](const TRegistration& reg, size_t e) {
    const int32_t idx = reg.LstRefPersIndex[e], chk = reg.LstRefPersChkSum[e];
    int to = -1;
    if (idx >= 0 && size_t(idx) < was.size() && was[size_t(idx)] == chk) {
      to = moved[size_t(idx)];
    } else if (chk != 0) {
      // A stale index: the person that carries the checksum.
      const auto it = std::find(now.begin(), now.end(), chk);
      if (it != now.end()) to = int(it - now.begin());
    }
    return to >= 0 && to != idx ? to : -1;
  };
  int n = 0;
  for (int j = 0; j < l.Count(); ++j) {
    // Copied and written back only when a reference moves.
    const TRegistration& kept = l.Items()[size_t(j)];
    const size_t refs = std::min(kept.LstRefPersIndex.size(), kept.LstRefPersChkSum.size());
    size_t e = 0;
    while (e < refs && target(kept, e) < 0) ++e;
    if (e == refs) continue;
    TRegistration reg = kept;
    for (; e < refs; ++e)
      if (const int to = target(reg, e); to >= 0) reg.LstRefPersIndex[e] = to, ++n;
    l.SetRegistration(j, reg);
  }
  return n;
}

}  // namespace

QStringList SCModelRegParcNames(bool firstDestination) {
  QStringList out{QStringLiteral("TEREN")};
  if (!firstDestination)
    for (int i = 1; i <= 20; ++i) out << QStringLiteral("C%1").arg(i);
  return out;
}

TSCBulkCounts AddModelRegSC(TWorkRowStore& rows, int top, int bottom, const TRegistration& model,
                            const TSCProgress& progress) {
  TSCBulkCounts out;
  Clamp(rows, top, bottom);
  out.Selected = std::max(0, bottom - top + 1);
  TCMUndoStep step(rows);
  // What the model takes from a row's property and deeds, kept for the text
  // it was read from: rows copied from one another hold the same texts, and
  // the same text reads the same.
  TTextReading<QStringList> names;
  struct TDeedRef {
    int32_t Index = -1, ChkSum = 0;
  };
  TTextReading<TDeedRef> deedRef;
  for (int r = top; r <= bottom; ++r) {
    if (!Tick(progress, r - top, out.Selected, out)) break;
    const QString imobText = rows.Cell(wcImobil, r), deedsText = rows.Cell(wcActe, r);
    if (imobText.isEmpty() || rows.Cell(wcPersoane, r).isEmpty() || deedsText.isEmpty()) continue;
    // The registrations and what the model's references name: the parcels
    // (only when the model names some), the holders' and the deed's
    // checksums.
    TWorkRecord rec;
    rows.ReadRecordParts(r, {TWorkRecord::rpRegistrations}, rec);
    if (rec.Unread[TWorkRecord::rpRegistrations]) continue;  // an unreadable cell is left
    rows.ReadRecordParts(r, {TWorkRecord::rpPersons}, rec);
    TRegistrationList& l = *rec.Registrations;
    const std::vector<int32_t> persChk =
        rec.Unread[TWorkRecord::rpPersons] ? std::vector<int32_t>() : PersChecksums(rec.Persons);
    const TDeedRef& deed = deedRef.Of(deedsText, [&](TDeedRef& d) {
      TWorkRecord one;
      one.ReadPart(TWorkRecord::rpDeeds, deedsText);
      const TDeedList& deeds = one.Deeds;
      if (!one.Unread[TWorkRecord::rpDeeds] && model.RefDeedIndex >= 0 && model.RefDeedIndex < deeds.Count())
        d = {model.RefDeedIndex, deeds.GetDeed(model.RefDeedIndex).GetIdChkSum()};
    });
    TRegistration reg = model;
    reg.RefDeedIndex = deed.Index;
    reg.RefDeedChkSum = deed.ChkSum;
    reg.LstRefParc.clear();
    if (!model.LstRefParc.isEmpty()) {
      const QStringList& have = names.Of(imobText, [&](QStringList& n) {
        TWorkRecord one;
        one.ReadProperty(imobText);
        if (!one.Unread[TWorkRecord::rpImobil]) n = RefParcNames(one.Imobil);
      });
      for (const QString& name : model.LstRefParc)
        if (have.contains(name)) reg.LstRefParc << name;
    }
    // After the last position of the part: a gap in the positions never
    // gives a position twice.
    int32_t pos = l.GetLastPosition(model.LBPartType) + 1;
    const int n = int(persChk.size());
    reg.LstRefPersIndex.clear();
    reg.LstRefPersChkSum.clear();
    if (n >= 1 && model.QuotaPartsType == 1) {
      const QString quota = QStringLiteral("1/") + QString::number(n);
      l.Reserve(l.Count() + n);
      for (int k = 0; k < n; ++k) {
        TRegistration one = reg;
        one.Quota = quota;
        one.QuotaType = kQuotaFraction;
        one.AddRefPers(k, persChk[size_t(k)]);
        one.Position = pos++;
        l.Add(std::move(one));
        ++out.Count;
      }
    } else {
      reg.Quota = model.QuotaPartsType == 0 ? QStringLiteral("1/1") : QString();
      if (model.QuotaPartsType == 0) reg.QuotaType = kQuotaFraction;
      for (int k = 0; k < n; ++k) reg.AddRefPers(k, persChk[size_t(k)]);
      reg.Position = pos;
      l.Add(std::move(reg));
      ++out.Count;
    }
    if (!rows.SetPartRecorded(r, l)) continue;
    ++out.Rows;
    out.ChangedRows << r;
  }
  if (!out.Stopped && progress) progress(out.Selected, out.Selected);
  return out;
}

TSCBulkCounts DelRegsFilteredSC(TWorkRowStore& rows, int top, int bottom, const TFilterDelReg& filter,
                                const TSCProgress& progress) {
  TSCBulkCounts out;
  Clamp(rows, top, bottom);
  out.Selected = std::max(0, bottom - top + 1);
  TCMUndoStep step(rows);
  for (int r = top; r <= bottom; ++r) {
    if (!Tick(progress, r - top, out.Selected, out)) break;
    if (rows.Cell(wcInscrieri, r).isEmpty()) continue;
    TWorkRecord rec;
    rows.ReadRecordParts(r, {TWorkRecord::rpRegistrations}, rec);
    TRegistrationList& l = *rec.Registrations;
    if (rec.Unread[TWorkRecord::rpRegistrations] || l.Count() == 0) continue;
    QList<const TRegistration*> ptrs;
    for (const TRegistration& reg : l.Items()) ptrs << &reg;
    const QList<int> doomed = FilterDelRegSelect(filter, ptrs);
    if (doomed.isEmpty()) continue;
    rows.ReadRecordParts(r, {TWorkRecord::rpDeeds}, rec);
    TDeedList& deeds = *rec.Deeds;
    const bool deedsRead = !rows.Cell(wcActe, r).isEmpty() && !rec.Unread[TWorkRecord::rpDeeds];
    bool deedsChanged = false;
    for (int k = int(doomed.size()) - 1; k >= 0; --k) {
      const int i = doomed[k];
      const TRegistration reg = l.GetRegistration(i);
      if (filter.DelRefAct && deedsRead && reg.RefDeedIndex >= 0 &&
          l.GetDeedsCount(reg.RefDeedIndex, reg.RefDeedChkSum) == 1) {
        const int d = deeds.FindDeedReg(reg.RefDeedIndex, reg.RefDeedChkSum);
        if (d >= 0) {
          for (int j = 0; j < l.Count(); ++j) {
            TRegistration other = l.GetRegistration(j);
            if (other.RefDeedIndex > d) {
              --other.RefDeedIndex;
              l.SetRegistration(j, other);
            }
          }
          deeds.Delete(d);
          deedsChanged = true;
          ++out.Deeds;
        }
      }
      l.Delete(i);
      ++out.Count;
    }
    if (filter.SortRenumPos && l.Count() > 0) {
      l.SortByPosition();
      l.RenumPosition();
    }
    if (deedsChanged) rows.SetPartRecorded(r, deeds);
    // No registration left: the cell is emptied.
    if (l.Count() > 0)
      rows.SetPartRecorded(r, l);
    else
      rows.SetCellRecorded(wcInscrieri, r, QString());
    ++out.Rows;
    out.ChangedRows << r;
  }
  if (!out.Stopped && progress) progress(out.Selected, out.Selected);
  return out;
}

int RepointRegsAfterPersOrder(TRegistrationList& regs, const TPersonList& oldPersons, const TPersonList& newPersons) {
  return regs.Count() > 0 ? RepointRegs(regs, oldPersons, newPersons) : 0;
}

TSCBulkCounts SortPersSC(TWorkRowStore& rows, int top, int bottom, bool byShare, const TSCProgress& progress) {
  TSCBulkCounts out;
  Clamp(rows, top, bottom);
  out.Selected = std::max(0, bottom - top + 1);
  TCMUndoStep step(rows);
  for (int r = top; r <= bottom; ++r) {
    if (!Tick(progress, r - top, out.Selected, out)) break;
    // The row read once: the persons sorted as a copy of their reading,
    // the registrations re-pointed from one order to the other.
    const QString old = rows.Cell(wcPersoane, r);
    if (old.isEmpty()) continue;
    TWorkRecord rec;
    if (byShare)
      ReadRow(rows, r, true, rec);
    else
      rows.ReadRecordParts(r, {TWorkRecord::rpPersons}, rec);
    if (rec.Unread[TWorkRecord::rpPersons] || rec.Persons->Count() < 2) continue;
    const QString regs = rows.Cell(wcInscrieri, r);
    // By name, the registrations are read only for a row whose order changes.
    const auto regsRead = [&] { return !regs.isEmpty() && !rec.Unread[TWorkRecord::rpRegistrations]; };
    // The sorted list's text, made once: the row is left when it is the
    // cell's, written as it is otherwise.
    QString text;
    bool regsMoved = false;
    if (byShare) {
      if (!regsRead() || rec.Registrations->Count() < 2) continue;
      const TPersonList& before = rec.Persons;
      TPersonList sorted = before;
      TRegistrationList rl = rec.Registrations;
      SetRefLists(rows, r, rec, rl);
      rl.SetSupPropPosToPersons(QStringLiteral("TEREN"), 100, sorted, TRightTypeParts2{3}, true, true);
      sorted.SortReverseBySupProp();
      text = TWorkRecord::Text(sorted);
      if (text == old) continue;
      regsMoved = RepointRegs(*rec.Registrations, before, sorted, true) > 0;
    } else {
      // Sorted in place: the sort tells where each person went, so that
      // the registrations follow without matching the persons again.
      TPersonList& l = *rec.Persons;
      std::vector<size_t> order;
      l.SortByCompletName(true, &order);
      text = TWorkRecord::Text(l);
      if (text == old) continue;
      if (!regs.isEmpty()) rows.ReadRecordParts(r, {TWorkRecord::rpRegistrations}, rec);
      regsMoved = regsRead() && RepointRegsByOrder(*rec.Registrations, l, order) > 0;
    }
    rows.SetCellRecorded(wcPersoane, r, text);
    if (regsMoved) rows.SetPartRecorded(r, *rec.Registrations);
    ++out.Rows;
    ++out.Count;
    out.ChangedRows << r;
  }
  if (!out.Stopped && progress) progress(out.Selected, out.Selected);
  return out;
}

int AskReplacePers(TSCCarryState& st, const TSCCarryAsk& ask, int number, int row, const QString& name,
                   const QString& cnpCui, int* asked) {
  if (!st.Ask) return st.AllNo ? mrNo : mrYes;
  bool all = false;
  const int answer = ask ? ask(number, row, name, cnpCui, all) : mrNo;
  if (asked) ++*asked;
  st.Ask = !all;
  if (answer == mrNo && all) st.AllNo = true;
  return answer;
}

TSCCarryCounts ReplacePersInOtherRows(TWorkRowStore& rows, const TPerson& person, int editedRow, bool byName,
                                        const TSCCarryAsk& ask, const TSCCarryWindows& windows,
                                        TSCCarryState* state) {
  TSCCarryCounts out;
  if (person.IsEmpty()) return out;
  TSCCarryState own;
  TSCCarryState& st = state ? *state : own;
  // A placeholder code is no code: HasCnpCui knows them.
  const bool codeMatches = person.HasCnpCui();
  for (int r = rows.FixedRows(); r < rows.RowCount() && !out.Cancelled; ++r) {
    if (r == editedRow) continue;
    if (rows.Cell(wcPersoane, r).isEmpty()) continue;
    TWorkRecord rec;
    rows.ReadRecordParts(r, {TWorkRecord::rpPersons}, rec);
    if (rec.Unread[TWorkRecord::rpPersons]) continue;
    TPersonList& l = *rec.Persons;
    for (int i = 0; i < l.Count() && !out.Cancelled; ++i) {
      const TPerson p = l.GetPerson(i);
      const bool sameName = p.HasSameNameWith(person);
      const bool sameCode = codeMatches && p.CnpCui == person.CnpCui;
      if ((!sameName && !sameCode) || p.IsEqualWith(person)) continue;
      const int question = sameName ? 316 : 317;
      if (question == 316 && !byName) continue;
      const int answer = AskReplacePers(st, ask, question, r, p.GetTextNume(), p.CnpCui, &out.Asked);
      if (answer == mrCancel) {
        out.Cancelled = true;
        break;
      }
      if (answer != mrYes) continue;
      // The registrations refer to the holders as they stood before.
      const TPersonList before = l;
      l.SetPerson(i, person);
      TWorkRecord regs;
      rows.ReadRecordParts(r, {TWorkRecord::rpRegistrations}, regs);
      const int fixed = regs.Unread[TWorkRecord::rpRegistrations]
                            ? 0
                            : RemapPersonIdInRegistrations(*regs.Registrations, before, p, person);
      if (fixed > 0 && rows.SetPartRecorded(r, *regs.Registrations)) {
        out.Rectified += fixed;
        if (windows.RegsChanged) windows.RegsChanged(r, TWorkRecord::Text(l), rows.Cell(wcInscrieri, r));
      }
      rows.SetPartRecorded(r, l);
      if (windows.PersChanged) windows.PersChanged(r, rows.Cell(wcPersoane, r));
      ++out.Replaced;
    }
  }
  return out;
}

}  // namespace plovit::cadastre::editing
