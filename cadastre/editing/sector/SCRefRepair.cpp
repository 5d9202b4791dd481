#include "SCRefRepair.h"

#include <QStringList>
#include <algorithm>

#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "MsgVUD.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

namespace {

constexpr QChar kRefSep = u',';
constexpr int kRefYes = 6;

// A cell that does not read counts as an empty list.
TDeedList RefReadDeeds(const QString& csv) {
  TDeedList l;
  if (csv.isEmpty() || !l.LoadFromCsvString(csv, kRefSep)) l.Clear();
  return l;
}
TPersonList RefReadPersons(const QString& csv) {
  TPersonList l;
  if (csv.isEmpty() || !l.LoadFromCsvString(csv, kRefSep)) l.Clear();
  return l;
}
bool RefReadRegs(const QString& csv, TRegistrationList& l) { return !csv.isEmpty() && l.LoadFromCsvString(csv, kRefSep); }
bool RefReadContests(const QString& csv, TContestedList& l) {
  return !csv.isEmpty() && l.LoadFromCsvString(csv, kRefSep);
}

QString RefDeedText(const TDeed& d) { return d.GetText(true, false, false, false); }
QString RefPersText(const TPerson& p) { return p.GetTextNumeWithCnpCuiTip(true, true, QStringLiteral(";"), false); }

QString RefAt(const QStringList& l, int i) { return i >= 0 && i < l.size() ? l[i] : QString(); }

// Ends the undo step on every way out.
struct TRefStepGuard {
  TWorkRowStore& R;
  explicit TRefStepGuard(TWorkRowStore& r) : R(r) { R.BeginUndoStep(); }
  ~TRefStepGuard() { R.EndUndoStep(); }
};

void RefSetIfDiffers(TWorkRowStore& rows, int col, int row, const QString& text) {
  if (rows.Cell(col, row) != text) rows.SetCellRecorded(col, row, text);
}

TSCRefCells RefCellsOf(const TWorkRowStore& rows, int row) {
  return {rows.Cell(wcPersoane, row), rows.Cell(wcActe, row), rows.Cell(wcInscrieri, row),
          rows.Cell(wcContestatii, row)};
}

}  // namespace

QString SCRegPositionText(const TRegistration& r) {
  return QString::number(std::max(1, r.Position)) + QStringLiteral(" partea a ") + QString::number(int(r.LBPartType)) +
         QStringLiteral("-a");
}

QString SCRegPositionText(const TRegistrationList& regs, int i) {
  TRegistration r = regs.GetRegistration(i);
  if (r.Position <= 0) {
    int place = 1;
    for (int j = 0; j < i; ++j)
      if (regs.GetRegistration(j).LBPartType == r.LBPartType) ++place;
    r.Position = place;
  }
  return SCRegPositionText(r);
}

TSCRefPlan PlanDeedsSaved(const TSCRefCells& row, const QString& newDeeds, const std::vector<int32_t>* idsBefore) {
  TSCRefPlan plan;
  plan.ListChanged = newDeeds != row.Deeds;
  plan.Regs = row.Regs;
  plan.Contests = row.Contests;
  if (!plan.ListChanged) return plan;
  TRegistrationList regs;
  if (!RefReadRegs(row.Regs, regs) || regs.Count() == 0) return plan;
  TDeedList newList;
  if (newDeeds.isEmpty() || !newList.LoadFromCsvString(newDeeds, kRefSep) || newList.Count() == 0) return plan;
  const TDeedList oldList = RefReadDeeds(row.Deeds);
  QStringList oldTexts;
  oldList.GetLstDeedForReg(oldTexts);

  bool changed = false;
  // Registrations re-pointed by an earlier answer of this pass.
  std::vector<bool> settled(size_t(regs.Count()), false);
  for (int i = 0; i < regs.Count(); ++i) {
    TRegistration r = regs.GetRegistration(i);
    if (r.RegistId != 0 || settled[size_t(i)]) continue;
    const int32_t c = r.RefDeedChkSum;
    int n = newList.FindDeedChkSum(c);
    const int o = oldList.FindDeedChkSum(c);
    if (n < 0 && o >= 0) {
      if (idsBefore) {
        const auto it = std::find(idsBefore->begin(), idsBefore->end(), c);
        if (it != idsBefore->end() && int(it - idsBefore->begin()) < newList.Count())
          n = int(it - idsBefore->begin());
      }
      // The deed standing at the old place is taken as the edited one when
      // no registration refers to it yet.
      if (n < 0 && o < newList.Count() && regs.FindRegistrationWithDeedChkSum(newList.GetDeed(o).GetIdChkSum()) < 0)
        n = o;
    }
    if (n < 0) {
      if (o >= 0) {
        ShowWarningVUD(575, RefAt(oldTexts, o), SCRegPositionText(regs, i));
        r.RefDeedIndex = -1;
        r.RefDeedChkSum = 0;
        changed = true;
      }
    } else if (r.RefDeedIndex != n) {
      r.RefDeedIndex = n;
      changed = true;
    }
    if (r.RefDeedIndex >= 0 && r.RefDeedIndex < newList.Count() && o >= 0) {
      const TDeed nd = newList.GetDeed(r.RefDeedIndex);
      const int32_t nc = nd.GetIdChkSum();
      if (nc != c &&
          AskQuestionVUD(342, RefAt(oldTexts, o), RefDeedText(nd), SCRegPositionText(regs, i)) == kRefYes) {
        for (int j = i + 1; j < regs.Count(); ++j) {
          TRegistration rj = regs.GetRegistration(j);
          if (rj.RegistId != 0 || rj.RefDeedChkSum != c) continue;
          rj.RefDeedIndex = r.RefDeedIndex;
          rj.RefDeedChkSum = nc;
          regs.SetRegistration(j, rj);
          settled[size_t(j)] = true;
        }
        r.RefDeedChkSum = nc;
        changed = true;
      }
    }
    regs.SetRegistration(i, r);
  }
  if (changed) {
    plan.Regs = regs.SaveToCsvString(kRefSep);
    plan.RegsChanged = plan.Regs != row.Regs;
    plan.RegsList = std::make_shared<const TRegistrationList>(std::move(regs));
  }
  return plan;
}

TSCRefPlan PlanPersonsSaved(const TSCRefCells& row, const QString& newPersons) {
  TSCRefPlan plan;
  plan.ListChanged = newPersons != row.Persons;
  plan.Regs = row.Regs;
  plan.Contests = row.Contests;
  if (!plan.ListChanged) return plan;
  const TPersonList oldList = RefReadPersons(row.Persons);
  QStringList oldTexts;
  oldList.GetLstPersForReg(oldTexts);
  const int k0 = int(oldTexts.size()), p0 = oldList.Count();
  const TPersonList newList = RefReadPersons(newPersons);
  const int count = newList.Count();
  if (count == 0) return plan;
  std::vector<int32_t> newSums;
  for (int k = 0; k < count; ++k) newSums.push_back(newList.GetPerson(k).GetIdChkSum());
  const bool sameLength = count == p0;

  TRegistrationList regs;
  if (RefReadRegs(row.Regs, regs) && regs.Count() > 0) {
    bool flag = false;
    for (int i = 0; i < regs.Count(); ++i) {
      TRegistration r = regs.GetRegistration(i);
      for (int k = 0; k < count; ++k)
        if (r.SetRefPers(newSums[size_t(k)], k)) flag = true;
      for (int p = 0; p < r.CountRefPers();) {
        const int x = r.LstRefPersIndex[size_t(p)];
        if (x < 0 || newList.FindPersonReg(r.RefPersChkSum(size_t(p))) >= 0 || k0 == 0 || x >= k0) {
          ++p;
          continue;
        }
        if (x < count && sameLength) {
          if (AskQuestionVUD(340, RefAt(oldTexts, x), RefPersText(newList.GetPerson(x)), SCRegPositionText(regs, i)) == kRefYes) {
            if (size_t(p) >= r.LstRefPersChkSum.size()) r.LstRefPersChkSum.resize(size_t(p) + 1, 0);
            r.LstRefPersChkSum[size_t(p)] = newSums[size_t(x)];
            flag = true;
          }
          ++p;
        } else if (AskQuestionVUD(341, RefAt(oldTexts, x), SCRegPositionText(regs, i)) == kRefYes) {
          if (r.LstRefPersChkSum.size() < r.LstRefPersIndex.size()) r.LstRefPersChkSum.resize(r.LstRefPersIndex.size(), 0);
          r.DelRefPers(p);  // the same place is looked at again
          flag = true;
        } else {
          ++p;
        }
      }
      regs.SetRegistration(i, r);
    }
    if (flag) {
      plan.Regs = regs.SaveToCsvString(kRefSep);
      plan.RegsChanged = plan.Regs != row.Regs;
      plan.RegsList = std::make_shared<const TRegistrationList>(std::move(regs));
    }
  }

  TContestedList contests;
  if (RefReadContests(row.Contests, contests) && contests.Count() > 0) {
    bool flag = false;
    for (int q = 0; q < contests.Count(); ++q) {
      TContested c = contests.GetContested(q);
      for (int k = 0; k < count; ++k)
        if (c.SetRefPers(newSums[size_t(k)], k)) flag = true;
      const int x = c.RefPersIndex;
      if (x >= 0 && newList.FindPersonReg(c.RefPersChkSum) < 0 && k0 > 0 && x < k0) {
        const QString pos = QString::number(q + 1);
        if (x < count && sameLength) {
          if (AskQuestionVUD(3401, RefAt(oldTexts, x), RefPersText(newList.GetPerson(x)), pos) == kRefYes) {
            c.RefPersChkSum = newSums[size_t(x)];
            flag = true;
          }
        } else if (AskQuestionVUD(3411, RefAt(oldTexts, x), pos) == kRefYes) {
          c.RefPersIndex = -1;
          c.RefPersChkSum = 0;
          flag = true;
        }
      }
      contests.SetContested(q, c);
    }
    if (flag) {
      plan.Contests = contests.SaveToCsvString(kRefSep);
      plan.ContestsChanged = plan.Contests != row.Contests;
      plan.ContestsList = std::make_shared<const TContestedList>(std::move(contests));
    }
  }
  return plan;
}

bool ApplyDeedsSaved(TWorkRowStore& rows, int row, const QString& newDeeds, const std::vector<int32_t>* idsBefore,
                     const TSCRefWindows* windows) {
  const TSCRefPlan plan = PlanDeedsSaved(RefCellsOf(rows, row), newDeeds, idsBefore);
  if (!plan.ListChanged) return false;
  {
    TRefStepGuard step(rows);
    RefSetIfDiffers(rows, wcActe, row, newDeeds);
    if (plan.RegsChanged) rows.SetPartRecorded(row, *plan.RegsList);
  }
  if (plan.RegsChanged && windows && windows->RegsOpen && windows->RegsOpen(row) && windows->ReloadRegs &&
      AskQuestionVUD(3811) == kRefYes)
    windows->ReloadRegs(row, &newDeeds, nullptr, plan.Regs);
  return true;
}

bool ApplyPersonsSaved(TWorkRowStore& rows, int row, const QString& newPersons, const TSCRefWindows* windows) {
  const TSCRefPlan plan = PlanPersonsSaved(RefCellsOf(rows, row), newPersons);
  if (!plan.ListChanged) return false;
  {
    TRefStepGuard step(rows);
    RefSetIfDiffers(rows, wcPersoane, row, newPersons);
    if (plan.RegsChanged) rows.SetPartRecorded(row, *plan.RegsList);
    if (plan.ContestsChanged) rows.SetPartRecorded(row, *plan.ContestsList);
  }
  if (!windows) return true;
  if (plan.RegsChanged && windows->RegsOpen && windows->RegsOpen(row) && windows->ReloadRegs &&
      AskQuestionVUD(3811) == kRefYes)
    windows->ReloadRegs(row, nullptr, &newPersons, plan.Regs);
  if (plan.ContestsChanged && windows->ContestsOpen && windows->ContestsOpen(row) && windows->ReloadContests &&
      AskQuestionVUD(3813) == kRefYes)
    windows->ReloadContests(row, newPersons, plan.Contests);
  return true;
}

}  // namespace plovit::cadastre::editing
