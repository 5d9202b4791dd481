#include "IntContestCtl.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

#include "FctStr.h"
#include "FisUtil.h"
#include "IntPersCtl.h"
#include "ScanFiles.h"
#include "MsgVUD.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

namespace contestctl {

const QDate kCDateBase(1899, 12, 30);
QDate CDateOfSerial(double d) { return kCDateBase.addDays(qint64(std::floor(d))); }
double CSerialOfDate(const QDate& d) { return d.isValid() ? double(kCDateBase.daysTo(d)) : 0; }

TContestPersonEditor& Editor() {
  static TContestPersonEditor editor;
  return editor;
}

QString PersonRef(const TPerson& p) { return p.GetTextNumeWithCnpCuiTip(true, true, QStringLiteral(";"), false); }

// A reference text as the contestant list shows it and reads it back: the
// caption and the two trimmed columns; empty for fewer than three fields.
QString ShownRef(const QString& ref) {
  TStringsArray f;
  if (SplitCsvLine(ref, u';', f) < 3) return QString();
  return f[0] + QStringLiteral("; ") + f[1].trimmed() + QStringLiteral("; ") + f[2].trimmed();
}

int32_t NumberOf(const QString& text) { return StrToIntDefRange(text.trimmed(), 1, 2147483647, 0); }

}  // namespace contestctl

using namespace contestctl;

void SetContestPersonEditor(TContestPersonEditor editor) { Editor() = std::move(editor); }
const TContestPersonEditor& ContestPersonEditor() { return Editor(); }

QString ActeDepuseFromMemo(const QString& memo) {
  QStringList kept;
  for (QString l : QString(memo).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n')) {
    l = CollapseSpaces(l.trimmed());
    if (!l.isEmpty() && !kept.contains(l)) kept << l;
  }
  return ReplaceCtrlChars(kept.join(u'\n'));
}

QString ActeDepuseToMemo(const QString& stored) {
  return RestoreCtrlChars(stored).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\n', QStringLiteral("\r\n"));
}

QString TIntContestCtl::ResolveScan(const QString& raw, const QString& dir1, const QString& dir2) {
  return ResolveScanPath(raw, dir1, dir2);
}

QString TIntContestCtl::OpenableScan(const QString& name) const {
  return OpenableScanPath(ResolveScan(name, AttachDir1, AttachDir2));
}

QString TIntContestCtl::RelativeScan(const QString& raw) const {
  return RelativeScanPath(raw, AttachDir1, AttachDir2);
}

void TIntContestCtl::SetAllValues(const QString& nrSect, const QString& idTeren, const QStringList* parcNames,
                                  const QStringList* areaTexts, const QStringList* persRefs,
                                  const TPersonList* persons, const TContested& record) {
  FNrSect = nrSect;
  FIdTeren = idTeren;
  FRecord.CopyFrom(record);
  FRecord.ContestId = record.ContestId;
  ContestNr = record.ContestNr > 0 ? QString::number(record.ContestNr) : QString();
  ContestDate = record.ContestDate > 1e-8 ? CDateOfSerial(record.ContestDate) : QDate::currentDate();
  SolutionNr = record.SolutionNr > 0 ? QString::number(record.SolutionNr) : QString();
  SolutionDate = record.SolutionDate > 1e-8 ? CDateOfSerial(record.SolutionDate) : QDate::currentDate();
  if (parcNames && !parcNames->isEmpty()) {
    Parcels.clear();
    for (int i = 0; i < parcNames->size(); ++i) {
      TContestParcelRow row;
      row.Name = parcNames->at(i);
      const bool land = row.Name == QStringLiteral("TEREN");
      if (areaTexts) {
        QString d;
        if (land && !idTeren.isEmpty()) d = QStringLiteral("CADGENNO=") + idTeren + u';';
        d += u' ' + areaTexts->value(i) + QStringLiteral("mp");
        row.Description = d.trimmed();
      }
      row.Kind = land ? QStringLiteral("Teren") : QStringLiteral("Construcţie");
      Parcels.push_back(row);
    }
  }
  for (TContestParcelRow& r : Parcels) r.Checked = record.ParcExist(r.Name);
  Notes = record.Notes;
  FRefs = persRefs ? *persRefs : QStringList();
  FPersons = persons ? *persons : TPersonList();
  FShownRef.clear();
  FEditOn = false;
  FAltaPers = TPerson();
  const int i = record.RefPersIndex;
  if (i >= 0 && i < FRefs.size() && record.RefPersChkSum == StrChecksum(FRefs[i])) {
    ShowRef(FRefs[i]);
  } else if (!record.AltaPers.IsEmpty()) {
    FAltaPers = record.AltaPers;
    ShowRef(PersonRef(FAltaPers));
    FEditOn = !FShownRef.isEmpty();
  }
  ActeDepuse = ActeDepuseToMemo(record.ActeDepuse);
  Stare = record.Stare;
  Ops = record.LstOper;
  OpRow = Ops.empty() ? -1 : 0;
  ScanContest = record.ScanFileContest;
  ScanSolution = record.ScanFileSolution;
}

void TIntContestCtl::ShowRef(const QString& ref) { FShownRef = ShownRef(ref); }

bool TIntContestCtl::PickContestant(int index, const TContestPersonEditor& editor) {
  if (!AddEnabled() || FRefs.isEmpty()) return false;  // a property without persons: nothing to pick
  if (index >= 0 && index < FRefs.size()) {
    ShowRef(FRefs[index]);
    FEditOn = false;
    return HasContestant();
  }
  if (index != FRefs.size() || !editor) return false;
  TPerson p = FAltaPers;
  if (!editor(p, IdxJud, Siruta)) return false;
  FAltaPers = p;
  ShowRef(PersonRef(FAltaPers));
  FEditOn = HasContestant();
  return HasContestant();
}

bool TIntContestCtl::EditContestant(const TContestPersonEditor& editor) {
  if (!FEditOn || !HasContestant() || FAltaPers.IsEmpty() || !editor) return false;
  TPerson p = FAltaPers;
  if (!editor(p, IdxJud, Siruta)) return false;
  FAltaPers = p;
  ShowRef(PersonRef(FAltaPers));
  return true;
}

void TIntContestCtl::DeleteContestant() {
  FShownRef.clear();
  FEditOn = false;
}

TPerson TIntContestCtl::ContestantPerson() const {
  if (HasContestant()) {
    for (int i = 0; i < FRefs.size(); ++i)
      if (ShownRef(FRefs[i]) == FShownRef && i < FPersons.Count()) return FPersons.GetPerson(i);
    if (!FAltaPers.IsEmpty()) return FAltaPers;
  }
  return TPerson();
}

void TIntContestCtl::AddOper(const TOperContested& op) {
  Ops.push_back(op);
  OpRow = int(Ops.size()) - 1;
}

void TIntContestCtl::DeleteOper(int row) {
  if (row < 0 || row >= int(Ops.size())) return;
  Ops.erase(Ops.begin() + row);
  OpRow = Ops.empty() ? -1 : std::min(row, int(Ops.size()) - 1);
}

void TIntContestCtl::MoveOper(int row, int delta) {
  const int to = row + delta;
  if (row < 0 || row >= int(Ops.size()) || to < 0 || to >= int(Ops.size())) return;
  std::swap(Ops[size_t(row)], Ops[size_t(to)]);
  OpRow = to;
}

bool TIntContestCtl::Fail(TContestField f, int number, const QString& a1, const QString& a2) {
  ShowMsgVUD(number, a1, a2);
  FFocus = f;
  FPointerMoved = GMutaMouse;
  return false;
}

bool TIntContestCtl::Validate() {
  FFocus = TContestField::None;
  FSelAfter = -1;
  FPointerMoved = false;
  FScanMissing = false;
  if (ContestNr.trimmed().isEmpty()) return Fail(TContestField::Number, 232);
  if (NumberOf(ContestNr) == 0) return Fail(TContestField::Number, 200);
  if (Parcels.empty()) return Fail(TContestField::Parcels, 193);
  if (std::none_of(Parcels.begin(), Parcels.end(), [](const TContestParcelRow& r) { return r.Checked; }))
    return Fail(TContestField::Parcels, 194);
  for (size_t i = 0; i < Ops.size(); ++i)
    for (size_t j = i + 1; j < Ops.size(); ++j)
      if (Ops[i].GetText(true) == Ops[j].GetText(true)) {
        OpRow = int(i);
        if (OnShowOper) OnShowOper(OpRow);
        Fail(TContestField::Operations, 2360);
        OpRow = FSelAfter = int(j);
        return false;
      }
  const QString c = ResolveScan(ScanContest, AttachDir1, AttachDir2);
  if (!c.isEmpty() && !QFileInfo(c).isFile()) {
    FScanMissing = true;
    return Fail(TContestField::ScanContest, 126, c);
  }
  const QString s = ResolveScan(ScanSolution, AttachDir1, AttachDir2);
  if (!s.isEmpty() && !QFileInfo(s).isFile()) {
    FScanMissing = true;
    return Fail(TContestField::ScanSolution, 126, s);
  }
  if (!ScanContest.trimmed().isEmpty() && ScanContest.trimmed() == ScanSolution.trimmed())
    return Fail(TContestField::ScanSolution, 148);
  if (Notes.trimmed().size() > 4000)
    return Fail(TContestField::Notes, 261, QStringLiteral("Observaţii"), QStringLiteral("4000"));
  return true;
}

TContested TIntContestCtl::BuildRecord() const {
  TContested r;
  r.Clear();
  r.ContestId = FRecord.ContestId;  // identity kept as the caller gave it
  r.ContestNr = NumberOf(ContestNr);
  r.ContestDate = r.ContestNr > 0 ? CSerialOfDate(ContestDate) : 0;
  r.SolutionNr = NumberOf(SolutionNr);
  r.SolutionDate = r.SolutionNr > 0 ? CSerialOfDate(SolutionDate) : 0;
  // A date the user left as shown keeps the caller's value (with its time).
  if (r.ContestNr > 0 && FRecord.ContestDate > 1e-8 && ContestDate == CDateOfSerial(FRecord.ContestDate))
    r.ContestDate = FRecord.ContestDate;
  if (r.SolutionNr > 0 && FRecord.SolutionDate > 1e-8 && SolutionDate == CDateOfSerial(FRecord.SolutionDate))
    r.SolutionDate = FRecord.SolutionDate;
  for (const TContestParcelRow& p : Parcels)
    if (p.Checked) r.AddRefParc(p.Name);
  r.RefPersIndex = -1;
  r.RefPersChkSum = 0;
  if (HasContestant()) {
    bool found = false;
    for (int i = 0; i < FRefs.size() && !found; ++i)
      if (ShownRef(FRefs[i]) == FShownRef) {
        r.RefPersIndex = i;
        r.RefPersChkSum = StrChecksum(FRefs[i]);
        found = true;
      }
    if (!found && !FAltaPers.IsEmpty()) r.AltaPers = FAltaPers;
  }
  QStringList notes = QString(Notes).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  for (QString& l : notes) l = CollapseSpaces(l);
  r.Notes = notes.join(QStringLiteral("\r\n")).trimmed();
  if (r.Notes == FRecord.Notes.trimmed()) r.Notes = FRecord.Notes;
  r.ActeDepuse = ActeDepuseFromMemo(ActeDepuse);
  if (ActeDepuseToMemo(FRecord.ActeDepuse) == ActeDepuse) r.ActeDepuse = FRecord.ActeDepuse;
  r.Stare = Stare;
  r.LstOper = Ops;
  r.ScanFileContest = ScanContest.trimmed();
  r.ScanFileSolution = ScanSolution.trimmed();
  return r;
}

bool TIntContestCtl::Accept() {
  if (!Validate()) return false;
  FRecord = BuildRecord();
  return true;
}

QStringList TIntContestCtl::RegisterTexts(const QString& timeText) const {
  const TFormatSettings& fs = FormatSettings();
  const TPerson p = ContestantPerson();
  return {ContestNr.trimmed(),
          DateToStrOrEmpty(CSerialOfDate(ContestDate), fs),
          timeText,
          SolutionNr,
          DateToStrOrEmpty(CSerialOfDate(SolutionDate), fs),
          TextOfOperContestedList(Ops),
          Stare,
          FNrSect,
          FIdTeren,
          p.LastName(),
          p.FirstName(),
          p.CnpCui,
          PersAutName};
}

void TIntContestCtl::TakeAllocatedNumber(int64_t number) {
  ContestNr = QString::number(number);
  ContestDate = QDate::currentDate();
}

QString TIntContestCtl::AllocatedHint(int64_t number) {
  return QStringLiteral("În registrul cu cererile de rectificare / contestaţie a fost adăugat numărul: %1.")
      .arg(number);
}

}  // namespace plovit::cadastre
