#include "ValCount.h"

#include <QFileInfo>
#include <algorithm>

#include "FileDocCad.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "UtilLstStr.h"
#include "WorkPathsVUD.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre {

namespace {
// Holder kinds of owners that are not identified.
constexpr uint8_t kPersNeident = 3, kPersUATNeident = 4;
// Land destinations of the address and of sub-parcels.
constexpr int8_t kDestExtra = 0, kDestIntra = 1;
}  // namespace

TElemImob TElemImobMixt::GetElemImob(int index) const {
  if (index < 0 || index >= Count()) return {};
  return FItems[size_t(index)];
}

void TElemImobMixt::SetElemImob(int index, const TElemImob& value) {
  if (index < 0 || index >= Count()) return;
  FItems[size_t(index)] = value;
}

int CompareElemImob(const TElemImob& a, const TElemImob& b) { return CompareLogical(a.IdTeren, b.IdTeren); }

void TElemImobMixt::Sort() {
  if (FItems.size() < 2) return;
  std::stable_sort(FItems.begin(), FItems.end(),
                   [](const TElemImob& a, const TElemImob& b) { return CompareElemImob(a, b) < 0; });
}

TMixtShares MixtShares(const TElemImob& e) {
  TMixtShares s;
  const double total = e.SupIntra + e.SupExtra;
  if (!(total > 0)) {
    s.NoArea = true;
    return s;
  }
  s.PI = e.SupIntra * 100 / total;
  s.PE = 100 - s.PI;
  return s;
}

void TValCounts::Reset() {
  FA = FB = FC = FD = 0;
  FB1 = FB2 = FB3 = FC1 = FC2 = FC3 = FD1 = FD2 = FD3 = 0;
  FSupA = FSupB = FSupC = FSupD = 0;
  FElemImobMixtId.Clear();
  FElemImobMixtNe.Clear();
  FElemImobMixtCL.Clear();
  FSumIsCalc = false;
}

bool TValCounts::AddImobToCalc(const QString& idTeren, const TWorkRecord& rec, bool described) {
  if (!described) return false;
  const TImobil& imob = rec.Imobil;
  const double sup = imob.GetSmasTeren();
  ++FA;
  FSupA += sup;
  // What the holders' and registrations' readers left decides, read or not
  // (no holder reads as identified owners, no registration as not reserved).
  const TPersonList& pers = *rec.Persons;
  const TRegistrationList& regs = *rec.Registrations;
  int32_t chk = 0;
  const bool neident = pers.HasPersWithType(kPersNeident, chk) || pers.HasPersWithType(kPersUATNeident, chk);
  const bool atDisp = regs.IsAtDispComisLoc();
  int32_t *cnt, *c1, *c2, *c3;
  double* supCat;
  TElemImobMixt* mixt;
  if (neident && atDisp) {
    cnt = &FD, c1 = &FD1, c2 = &FD2, c3 = &FD3, supCat = &FSupD, mixt = &FElemImobMixtCL;
  } else if (!neident) {
    cnt = &FB, c1 = &FB1, c2 = &FB2, c3 = &FB3, supCat = &FSupB, mixt = &FElemImobMixtId;
  } else {
    cnt = &FC, c1 = &FC1, c2 = &FC2, c3 = &FC3, supCat = &FSupC, mixt = &FElemImobMixtNe;
  }
  ++*cnt;
  *supCat += sup;
  if (imob.HasSubParcDifDestTeren()) {
    ++*c3;
    mixt->Add(idTeren, imob.GetSmasTerenDest(kDestExtra), imob.GetSmasTerenDest(kDestIntra));
  } else if (imob.DestTeren() == kDestIntra) {
    ++*c2;
  } else {
    ++*c1;
  }
  return true;
}

QStringList TValCounts::MixedWithoutArea() const {
  QStringList out;
  for (const TElemImobMixt* l : {&FElemImobMixtId, &FElemImobMixtNe, &FElemImobMixtCL})
    for (int i = 0; i < l->Count(); ++i)
      if (MixtShares(l->GetElemImob(i)).NoArea) out << l->GetElemImob(i).IdTeren;
  return out;
}

bool CalcSums(TValCounts& counts, const TWorkRowStore& grid, TModeVUD mode, const TValCountRun& run) {
  if (counts.FSumIsCalc) return true;
  counts.Reset();
  const int first = grid.FixedRows(), last = grid.RowCount() - 1;
  TWorkProgressRun progress(run.Progress, std::max(0, last - first + 1));
  const auto stopped = [&] {
    if (run.KeepGoing && !run.KeepGoing()) {
      counts.Reset();
      return true;
    }
    return false;
  };
  for (int r = first; r <= last; ++r) {
    if (stopped()) return false;
    if (mode == tmSC) {
      TWorkRecord rec;
      grid.ReadRecordParts(r, {TWorkRecord::rpPersons, TWorkRecord::rpRegistrations}, rec);
      const bool described = grid.ReadProperty(r, rec.Imobil);
      counts.AddImobToCalc(grid.Cell(wcIdTeren, r), rec, described);
    } else if (mode == tmUAT) {
      const QString name = grid.Cell(4, r).trimmed();
      const QString file = name.isEmpty() ? QString()
                           : run.ResolveSectorFile ? run.ResolveSectorFile(name)
                                                   : ExpandSectorFileName(name);
      if (!file.isEmpty() && QFileInfo(file).isFile()) {
        TFileDocCad doc(true);
        QStringList id, desc, pers, regs;
        int32_t rowCount = 0;
        TFileDocCad::TSectorColumns cols;
        cols.IdTeren = &id, cols.DescImob = &desc, cols.TitlPers = &pers, cols.Inscrieri = &regs;
        if (doc.LoadColsFromSCxmlFile(file, cols, rowCount)) {
          const qsizetype n = std::min({id.size(), desc.size(), pers.size(), regs.size()});
          for (qsizetype k = 0; k < n; ++k) {
            if ((k & 255) == 255 && stopped()) return false;
            // A sector file's row, read by the parts' own readers.
            TWorkRecord rec;
            rec.HasRegistrations = true;
            rec.ReadPart(TWorkRecord::rpPersons, pers[k]);
            rec.ReadPart(TWorkRecord::rpRegistrations, regs[k]);
            rec.ReadProperty(desc[k]);
            counts.AddImobToCalc(id[k], rec, !desc[k].isEmpty() && !rec.Unread[TWorkRecord::rpImobil]);
          }
        }
      }
    }
    if (run.Progress) run.Progress->Step();
  }
  // B and C in natural order; D keeps the order in which it was met.
  counts.FElemImobMixtId.Sort();
  counts.FElemImobMixtNe.Sort();
  counts.FSumIsCalc = true;
  return true;
}

}  // namespace plovit::cadastre
