#include "WorkMigrate.h"

#include "Contested.h"
#include "DeedList.h"
#include "WorkCols.h"
#include "Imobil.h"
#include "Imobile.h"
#include "ModelSettings.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "WorkRowStore.h"
#include "CodesVUD.h"
#include "Parcela.h"
#include "VecLimUAT.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

// The program-wide data version for one read or write, restored after.
class TMigrateVersion {
 public:
  explicit TMigrateVersion(int32_t v) : FOld(CsvDataVersion) { CsvDataVersion = v; }
  ~TMigrateVersion() { CsvDataVersion = FOld; }
  void Set(int32_t v) { CsvDataVersion = v; }

 private:
  int32_t FOld;
};

bool MigrateNeeded(const QString& s, int32_t fromVer, int32_t toVer) { return !s.isEmpty() && fromVer < toVer; }

}  // namespace

QString UpgradeImobCsvWithUnits(const QString& str, bool isImobil, int32_t fromVer, int32_t toVer) {
  if (!MigrateNeeded(str, fromVer, toVer)) return str;
  TMigrateVersion ver(fromVer);
  if (isImobil) {
    TImobil imob;
    if (!imob.LoadFromCsvString(str, ChCsvGrid)) return str;
    if (imob.Parcele.Count() == 0 || imob.Parcele.CountConstrUI() == 0) return str;
    ver.Set(toVer);
    return imob.SaveToCsvString(ChCsvGrid, TCsvContext{toVer, NrCrtIU});
  }
  TImobile imobile;
  if (!imobile.LoadFromCsvString(str, ChCsvGrid) || imobile.Count() == 0) return str;
  // Every property of the row is looked at, not the first alone: a unit of
  // a later property left in the old form would be read in the current one
  // field-shifted (its staircase holding its area, and so on).
  bool units = false;
  for (int i = 0; i < imobile.Count() && !units; ++i) {
    const TImobil* im = imobile.GetImobil(i);
    units = im && im->Parcele.Count() > 0 && im->Parcele.CountConstrUI() > 0;
  }
  if (!units) return str;
  ver.Set(toVer);
  return imobile.SaveToCsvString(ChCsvGrid);
}

QString UpgradeRegistrationsCsv(const QString& persCsv, const QString& acteCsv, const QString& inscrCsv,
                                int32_t fromVer, int32_t toVer) {
  if (!MigrateNeeded(inscrCsv, fromVer, toVer)) return inscrCsv;
  TMigrateVersion ver(fromVer);
  TRegistrationList regs;
  if (!regs.LoadFromCsvString(inscrCsv, ChCsvGrid) || regs.Count() == 0) return inscrCsv;
  // A text that does not load counts as an empty list.
  TPersonList pers;
  const int persCount = !persCsv.isEmpty() && pers.LoadFromCsvString(persCsv, ChCsvGrid) ? pers.Count() : 0;
  TDeedList deeds;
  const int deedCount = !acteCsv.isEmpty() && deeds.LoadFromCsvString(acteCsv, ChCsvGrid) ? deeds.Count() : 0;
  bool changed = false;
  for (int i = 0; i < regs.Count(); ++i) {
    TRegistration r = regs.GetRegistration(i);
    if (deedCount > 0 && r.RefDeedIndex >= 0 && r.RefDeedIndex < deedCount) {
      r.RefDeedChkSum = deeds.GetDeed(r.RefDeedIndex).GetIdChkSum();
      changed = true;
    }
    if (persCount > 0) {
      if (r.LstRefPersChkSum.size() < r.LstRefPersIndex.size()) r.LstRefPersChkSum.resize(r.LstRefPersIndex.size(), 0);
      for (size_t k = 0; k < r.LstRefPersIndex.size(); ++k) {
        const int32_t idx = r.LstRefPersIndex[k];
        if (idx >= 0 && idx < persCount) {
          r.LstRefPersChkSum[k] = pers.GetPerson(idx).GetIdChkSum();
          changed = true;
        }
      }
    }
    regs.SetRegistration(i, r);
  }
  if (!changed) return inscrCsv;
  ver.Set(toVer);
  return regs.SaveToCsvString(ChCsvGrid);
}

QString UpgradeContestsCsv(const QString& persCsv, const QString& contestCsv, int32_t fromVer, int32_t toVer) {
  if (!MigrateNeeded(contestCsv, fromVer, toVer) || persCsv.isEmpty()) return contestCsv;
  TMigrateVersion ver(fromVer);
  TPersonList pers;
  if (!pers.LoadFromCsvString(persCsv, ChCsvGrid) || pers.Count() == 0) return contestCsv;
  TContestedList list;
  if (!list.LoadFromCsvString(contestCsv, ChCsvGrid) || list.Count() == 0) return contestCsv;
  bool changed = false;
  for (int i = 0; i < list.Count(); ++i) {
    TContested c = list.GetContested(i);
    if (c.RefPersIndex >= 0 && c.RefPersIndex < pers.Count()) {
      c.RefPersChkSum = pers.GetPerson(c.RefPersIndex).GetIdChkSum();
      list.SetContested(i, c);
      changed = true;
    }
  }
  if (!changed) return contestCsv;
  ver.Set(toVer);
  return list.SaveToCsvString(ChCsvGrid);
}

QString UpgradeVecLimUATCsv(const QString& limName, const QString& vecLimCsv, const TParcela* outline,
                            int32_t fromVer, int32_t toVer) {
  if (!MigrateNeeded(vecLimCsv, fromVer, toVer) || !outline || GetLimitTypeIndex(limName) != 0) return vecLimCsv;
  TVecLimUAT vec;
  const QChar sep(cadastre::ChSepComma);
  if (!vec.LoadFromCsvString(vecLimCsv, sep)) return vecLimCsv;
  vec.FParcPointChkSum = outline->GetParcPointChkSum();
  return vec.SaveToCsvString(sep);
}

void UpgradeUATLimitRowCsv(TWorkRowStore& limits, int r, int32_t from, int32_t to) {
  const TParcela* outline = limits.Outline(r);
  if (!outline) return;
  const QString vec = limits.Cell(kUATLimitColVec, r);
  const QString up = UpgradeVecLimUATCsv(limits.Cell(kUATLimitColKind, r), vec, outline, from, to);
  if (up != vec) limits.SetCell(kUATLimitColVec, r, up);
}

void UpgradeUATGridCsv(TWorkRowStore& limits) {
  for (int r = limits.FixedRows(); r < limits.RowCount(); ++r)
    UpgradeUATLimitRowCsv(limits, r, kCsvVersionOldIU, kCsvVersionCurrent);
}

void UpgradeWorkRowCsv(TWorkRowStore& rows, int r, bool isSectCad, int32_t from, int32_t to) {
  const QString imob = rows.Cell(wcImobil, r);
  const QString up = UpgradeImobCsvWithUnits(imob, isSectCad, from, to);
  if (up != imob) rows.SetCell(wcImobil, r, up);
  if (!isSectCad) return;
  const QString pers = rows.Cell(wcPersoane, r);
  const QString inscr = rows.Cell(wcInscrieri, r);
  const QString inscrUp = UpgradeRegistrationsCsv(pers, rows.Cell(wcActe, r), inscr, from, to);
  if (inscrUp != inscr) rows.SetCell(wcInscrieri, r, inscrUp);
  const QString cont = rows.Cell(wcContestatii, r);
  const QString contUp = UpgradeContestsCsv(pers, cont, from, to);
  if (contUp != cont) rows.SetCell(wcContestatii, r, contUp);
}

void UpgradeWorkGridCsv(TWorkRowStore& rows, bool isSectCad) {
  constexpr int32_t from = kCsvVersionOldIU, to = kCsvVersionCurrent;
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) UpgradeWorkRowCsv(rows, r, isSectCad, from, to);
  CsvDataVersion = to;
}

}  // namespace plovit::cadastre
