#include "ActeGridRows.h"

#include <QtEndian>
#include <cmath>

#include "CodesVUD.h"
#include "ConstVUD.h"
#include "DeedList.h"
#include "DeedTypes.h"
#include "FctStr.h"
#include "IntDeedCtl.h"
#include "RegistrationList.h"
#include "WorkRecord.h"

namespace plovit::cadastre {

namespace {
constexpr QChar kRegRefSep = u',';
constexpr uint16_t kNoType = 65535;

QString Collapsed(const QString& s) { return JoinLines(s, true).simplified(); }
}  // namespace

int TActeLayout::ColCount() const {
  const int data = Systematic ? 8 : 5;
  return ColScanFile > 0 ? std::max(data, ColScanFile + 1) : data;
}

TActeLayout ActeLayoutCP() { return {}; }
TActeLayout ActeLayoutCM() { return {false, false, 5}; }
TActeLayout ActeLayoutSC(bool specificTypes) { return {true, specificTypes, 8}; }

QString ActeTypeCellText(int16_t deedType, const TActeLayout& layout) {
  if (deedType < 0) return {};
  const TItemDeedShRec item = GetDeedTypeItem(deedType);
  if (item.idDT == kNoType) return {};
  if (layout.Systematic && !layout.SpecificTypes) return GetDeedTypeItem(item.idDT).Name;
  return item.Name;
}

QStringList DeedToActeCells(const TDeed& deed, const TActeLayout& layout) {
  QStringList c;
  for (int i = 0; i < layout.ColCount(); ++i) c << QString();
  c[kActeColNumber] = deed.Number;
  c[kActeColDate] = deed.HasDate() ? DateToStrOrEmpty(deed.Data, FmtSetVUD()) : QString();
  c[kActeColType] = ActeTypeCellText(deed.FDeedType, layout);
  c[kActeColAuthority] = deed.Authority;
  if (layout.Systematic) {
    const QStringList codes = DeedCurrencyCodes();
    c[kActeColCurrency] = deed.CurrencyType < codes.size() ? codes[deed.CurrencyType] : QString();
    c[kActeColValue] = deed.CurrencyAmount > 1e-4 ? FormatRealFixNoDot0(deed.CurrencyAmount, 0, 2) : QString();
    c[kActeColNotes] = deed.Notes;
  }
  if (layout.ColScanFile > 0) c[layout.ColScanFile] = deed.ScanFile;
  return c;
}

TDeed ActeCellsToDeed(const QStringList& cells, const TActeLayout& layout, const TDeed* previous) {
  TDeed d;
  if (previous) d.CopyFrom(*previous, false);
  const auto cell = [&](int col) { return col < cells.size() ? cells[col] : QString(); };
  d.Number = Collapsed(cell(kActeColNumber));
  const QString date = cell(kActeColDate).trimmed();
  d.Data = date.isEmpty() ? 0 : StrToDateOr0(date, FmtSetVUD());
  const QString type = cell(kActeColType);
  if (previous && previous->FDeedType >= 0 && !type.isEmpty() &&
      type == ActeTypeCellText(previous->FDeedType, layout)) {
    d.FDeedType = previous->FDeedType;  // the shown text of the same type: a specific type stays specific
  } else {
    const uint16_t t = GetDeedTypeIndex(type);
    d.FDeedType = t == kNoType ? int16_t(-1) : int16_t(t);
  }
  d.Authority = Collapsed(cell(kActeColAuthority));
  if (layout.Systematic) {
    d.CurrencyType = GetCurrencyIndex(cell(kActeColCurrency).trimmed());
    d.CurrencyAmount = StrToRealOr0(cell(kActeColValue));
    d.Notes = cell(kActeColNotes).simplified();
  }
  if (layout.ColScanFile > 0) d.ScanFile = cell(layout.ColScanFile).trimmed();
  return d;
}

QByteArray WriteGridActeTags(int width, int height, const QVector<int32_t>& values) {
  QByteArray out;
  if (width <= 0 || height <= 0 || qint64(width) * height != values.size()) return out;
  out.resize(8 + 4 * values.size());
  char* p = out.data();
  qToLittleEndian<qint32>(width, p);
  qToLittleEndian<qint32>(height, p + 4);
  for (int i = 0; i < values.size(); ++i) qToLittleEndian<qint32>(values[i], p + 8 + 4 * i);
  return out;
}

bool ReadGridActeTags(const QByteArray& bytes, int width, int height, QVector<int32_t>& values, QString* why) {
  values.clear();
  const auto fail = [&](const QString& reason) {
    if (why) *why = reason;
    return false;
  };
  if (bytes.size() < 8) return fail(QStringLiteral("the row tags are shorter than their size"));
  const qint32 w = qFromLittleEndian<qint32>(bytes.constData());
  const qint32 h = qFromLittleEndian<qint32>(bytes.constData() + 4);
  if (w <= 0 || h <= 0) return fail(QStringLiteral("the row tags give a size of %1 x %2").arg(w).arg(h));
  // Both factors are below 2^31, so their product fits; the bytes' count is
  // compared as a count of values, never multiplied up.
  const qint64 n = qint64(w) * h;
  if ((bytes.size() - 8) % 4 != 0 || n != (bytes.size() - 8) / 4)
    return fail(QStringLiteral("the row tags give %1 x %2 values in %3 bytes").arg(w).arg(h).arg(bytes.size()));
  if (w != width || h != height)
    return fail(QStringLiteral("the row tags are %1 x %2 for a paste of %3 x %4").arg(w).arg(h).arg(width).arg(height));
  values.resize(qsizetype(n));
  for (qint64 i = 0; i < n; ++i) values[qsizetype(i)] = qFromLittleEndian<qint32>(bytes.constData() + 8 + 4 * i);
  return true;
}

QString RelinkEditedDeedsInRegistrationsCsv(const QString& regsCsv, const TDeedList& deeds,
                                            const QVector<int32_t>& oldChkSums, int& count) {
  count = 0;
  if (regsCsv.isEmpty()) return regsCsv;
  // The row's registrations, read by the row record's reader of the part.
  TWorkRecord rec;
  rec.HasRegistrations = true;
  rec.ReadPart(TWorkRecord::rpRegistrations, regsCsv);
  if (rec.Unread[TWorkRecord::rpRegistrations]) return regsCsv;
  TRegistrationList regs = std::move(*rec.Registrations);
  QVector<int32_t> now;
  for (int i = 0; i < deeds.Count(); ++i) now << deeds.GetDeed(i).GetIdChkSum();
  for (int k = 0; k < regs.Count(); ++k) {
    TRegistration r = regs.GetRegistration(k);
    if (r.RefDeedChkSum == 0) continue;
    int to = -1;
    // The deed that had this identity when loaded (it may have been edited) ...
    for (int i = 0; i < now.size() && to < 0; ++i)
      if (i < oldChkSums.size() && oldChkSums[i] == r.RefDeedChkSum) to = i;
    // ... else a deed that has it now.
    for (int i = 0; i < now.size() && to < 0; ++i)
      if (now[i] == r.RefDeedChkSum && (i >= oldChkSums.size() || oldChkSums[i] == 0 || oldChkSums[i] == now[i]))
        to = i;
    if (to < 0 || (r.RefDeedChkSum == now[to] && r.RefDeedIndex == to)) continue;
    r.RefDeedChkSum = now[to];
    r.RefDeedIndex = to;
    regs.SetRegistration(k, r);
    ++count;
  }
  return count > 0 ? regs.SaveToCsvString(kRegRefSep) : regsCsv;
}

}  // namespace plovit::cadastre
