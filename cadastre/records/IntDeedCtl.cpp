#include "IntDeedCtl.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>

#include "CodesVUD.h"
#include "DeedTypes.h"
#include "FctStr.h"
#include "Favorites.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace deedctl {

const QDate kDateBase(1899, 12, 30);

QDate DateOfSerial(double d) { return kDateBase.addDays(qint64(std::floor(d))); }
double SerialOfDate(const QDate& d) { return double(kDateBase.daysTo(d)); }

QString OneLine(const QString& s) { return JoinLines(s, true).trimmed(); }

// The notes as kept: empty trailing lines dropped, blank runs collapsed, one
// trailing line break removed, trimmed.
QString CleanNotes(const QString& s) {
  QStringList lines = QString(s).replace(QStringLiteral("\r\n"), QStringLiteral("\n")).split(u'\n');
  while (!lines.isEmpty() && lines.last().trimmed().isEmpty()) lines.removeLast();
  for (QString& l : lines) l = CollapseSpaces(l);
  return lines.join(QStringLiteral("\r\n")).trimmed();
}

}  // namespace deedctl

using namespace deedctl;

std::vector<TDeedTypeRow> DeedTypeRows(bool systematic, bool specificTypes, int& dropDownRows, bool& ownerDrawn) {
  const bool withSpecific = !systematic || specificTypes;
  std::vector<TDeedTypeRow> out;
  for (int g = 0; g < kDeedGroupCount; ++g) {
    if (systematic && g == 8) continue;  // the owners' register is no deed of a systematic work
    out.push_back({GetDeedTypeItem(g).Name, -(g + 1), false});
    if (!withSpecific) continue;
    for (int i = kDeedGroupCount; i < kDeedTypeCount; ++i) {
      const TItemDeedShRec rec = GetDeedTypeItem(i);
      if (rec.idDT == uint16_t(g)) out.push_back({rec.Name, i + 1, IsDeedTypeInSpecialSet(i)});
    }
  }
  dropDownRows = withSpecific ? 20 : 11;
  ownerDrawn = withSpecific;
  return out;
}

QStringList DeedCurrencyCodes() {
  QStringList out;
  for (int i = 0; i < CodeTableSize(ctCurrency); ++i) out << CodeText(ctCurrency, i, 0);
  return out;
}

void TIntDeedCtl::Init(bool systematic, bool specificTypes, const QString& numeJud) {
  FSystematic = systematic;
  FSpecific = !systematic || specificTypes;
  FNumeJud = numeJud;
  FRows = DeedTypeRows(systematic, specificTypes, FDropRows, FOwnerDrawn);
  FDeed.Clear();
  FShown.Clear();
  Clear();
}

int TIntDeedCtl::RowOfType(int type) const {
  for (size_t i = 0; i < FRows.size(); ++i)
    if (std::abs(FRows[i].Object) == type + 1) return int(i);
  return -1;
}

void TIntDeedCtl::SetDeed(const TDeed& deed, bool accNoData) {
  FDeed = deed;
  FShown = deed;
  FTypeTouched = false;
  Number = deed.Number;
  if (!deed.HasDate()) {
    Date = QDate::currentDate();
    if (accNoData && !deed.Number.isEmpty()) AccNoData = true;
  } else {
    Date = DateOfSerial(deed.Data);
  }
  const int shownType = FSystematic && !FSpecific ? deed.GetBaseDeedType() : deed.FDeedType;
  FRow = shownType == -1 ? -1 : RowOfType(shownType);
  Authority = deed.Authority.trimmed();
  Value = 0;
  Currency = -1;
  Notes.clear();
  if (FSystematic) {
    if (deed.CurrencyType != 255 && deed.CurrencyType < CodeTableSize(ctCurrency)) Currency = deed.CurrencyType;
    if (deed.CurrencyAmount > 1e-4) Value = deed.CurrencyAmount;
    Notes = deed.Notes;
  }
  ScanFile = deed.ScanFile;
}

void TIntDeedCtl::SelectTypeRow(int row) {
  FRow = row >= 0 && row < int(FRows.size()) ? row : -1;
  FTypeTouched = true;
}

int TIntDeedCtl::SelectedDeedType() const { return FRow < 0 ? -1 : FRows[size_t(FRow)].Type(); }

QString TIntDeedCtl::TypeHint() const {
  const int t = SelectedDeedType();
  if (t < kDeedGroupCount) return QString();
  return GetDeedTypeItem(GetDeedTypeItem(t).idDT).Name;
}

bool TIntDeedCtl::CjEnabled() const {
  const int t = SelectedDeedType();
  if (FSystematic && !FSpecific) return t == 0;
  return t == 132 || t == 469 || t == 470;
}

bool TIntDeedCtl::NpEnabled() const {
  const int t = SelectedDeedType();
  return t >= 0 && GetDeedTypeItem(t).idDT == 2;
}

bool TIntDeedCtl::HasDeedData() const {
  return !Number.trimmed().isEmpty() || FRow >= 0 || !Authority.trimmed().isEmpty() ||
         (FSystematic && (Currency >= 0 || Value > 0 || !Notes.isEmpty()));
}

void TIntDeedCtl::AddComJud() { Authority = (QStringLiteral("CJPSDPAT ") + FNumeJud).trimmed(); }

void TIntDeedCtl::AddNotPub(const TNotarPicker& pick) {
  if (!pick) return;
  QString given = Authority;
  given.replace(QStringLiteral(", "), QStringLiteral(","));
  const QString notary = pick(given).trimmed();
  if (notary.isEmpty()) return;
  if (Authority.contains(notary)) return;
  int32_t pos = 0;
  if (FindStrEx(notary, Authority, true, true, pos)) {
    Authority = OverwriteAt(Authority, notary, pos);
    return;
  }
  Authority = ((Authority.isEmpty() ? QString() : Authority + QStringLiteral(", ")) + notary).trimmed();
}

void TIntDeedCtl::Clear() {
  Number.clear();
  Date = QDate::currentDate();
  FRow = -1;
  FTypeTouched = true;
  Currency = -1;
  Authority.clear();
  Value = 0;
  Notes.clear();
  ScanFile.clear();
}

QString TIntDeedCtl::ScanFileName() const { return ResolveScanPath(ScanFile, AttachDir1, AttachDir2); }

QString TIntDeedCtl::OpenableScanFile() const { return OpenableScanPath(ScanFileName()); }

void TIntDeedCtl::MakeScanFileRelative() {
  const QString name = ScanFile.trimmed();
  if (name.isEmpty() || !QDir::isAbsolutePath(name)) return;
  ScanFile = RelativeScanPath(name, AttachDir1, AttachDir2);
}

TDeed TIntDeedCtl::GetDeed() const {
  // What the user left as shown comes back as the caller gave it.
  TDeed d = FDeed;
  if (Number != FShown.Number) d.Number = OneLine(Number);
  if (AccNoData) {
    d.Data = 0;
  } else if (!FShown.HasDate() || Date != DateOfSerial(FShown.Data)) {
    d.Data = Date.isValid() ? SerialOfDate(Date) : 0;
  }
  const int type = SelectedDeedType();
  const bool keepType = !FTypeTouched && FShown.FDeedType != -1 &&
                        (type == FShown.FDeedType || (FSystematic && !FSpecific && type == FShown.GetBaseDeedType()));
  if (!keepType) d.FDeedType = int16_t(type);
  if (Authority != FShown.Authority.trimmed()) d.Authority = OneLine(Authority);
  if (FSystematic) {
    const int shownCur = FShown.CurrencyType < CodeTableSize(ctCurrency) ? FShown.CurrencyType : -1;
    if (Currency != shownCur) d.CurrencyType = Currency < 0 ? uint8_t(255) : uint8_t(Currency);
    const double shownValue = FShown.CurrencyAmount > 1e-4 ? FShown.CurrencyAmount : 0;
    if (std::abs(Value - shownValue) > 1e-9) d.CurrencyAmount = Value;
    if (Notes != FShown.Notes) d.Notes = CleanNotes(Notes);
  }
  if (ScanFile != FShown.ScanFile) d.ScanFile = ScanFile.trimmed();
  return d;
}

bool TIntDeedCtl::Fail(TDeedField f, int number, const QString& a1, const QString& a2) {
  ShowMsgVUD(number, a1, a2);
  FFocus = f;
  FPointerMoved = GMutaMouse;
  return false;
}

bool TIntDeedCtl::ValidateDeed() {
  FFocus = TDeedField::None;
  FPointerMoved = false;
  const TDeed d = GetDeed();
  const QString scan = ScanFileName();
  const bool scanMissing = !scan.isEmpty() && !QFileInfo(scan).isFile();
  if (d.FDeedType != 9) {
    if (!d.HasDate() && !AccNoData)
      return Fail(TDeedField::Date, 16,
                  QStringLiteral("data sau bifaţi câmpul \"Acceptă actele fără dată\" din fereastra cu lista de acte"));
    if (d.FDeedType == -1) return Fail(TDeedField::Type, 16, QStringLiteral("tipul actului"));
    if (d.Authority.isEmpty()) return Fail(TDeedField::Authority, 16, QStringLiteral("autoritatea emitentă"));
    if (FSystematic) {
      if (d.CurrencyAmount > 1e-4 && d.CurrencyType == 255)
        return Fail(TDeedField::Currency, 206);
      if (d.CurrencyAmount < 1e-4 && d.CurrencyType != 255) return Fail(TDeedField::Value, 207);
    }
    if (scanMissing) {
      ShowMsgVUD(126, scan);
      FFocus = TDeedField::ScanFile;
      FPointerMoved = GMutaMouse;  // onto the browse button
      return false;
    }
  }
  if (d.Number.size() > 50) return Fail(TDeedField::Number, 261, QStringLiteral("Număr act"), QStringLiteral("50"));
  if (d.Authority.size() > 50)
    return Fail(TDeedField::Authority, 261, QStringLiteral("Autoritatea emitentă a actului"), QStringLiteral("50"));
  if (FSystematic && d.Notes.size() > 4000)
    return Fail(TDeedField::Notes, 261, QStringLiteral("Observaţii (Acte adiţionale)"), QStringLiteral("4000"));
  return true;
}

bool TIntDeedCtl::Accept() {
  if (!ValidateDeed()) return false;
  FDeed = GetDeed();
  return true;
}

// ---- favourites

namespace deedfav {

std::vector<int32_t> ItemNumbers(const TIniFis& ini, const QString& prefix) {
  std::vector<int32_t> numbers;
  QStringList names;
  ini.ReadSections(names);
  for (const QString& name : names) {
    if (name.size() <= prefix.size() || !name.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const QString digits = name.mid(prefix.size());
    if (digits.size() > 9 || (digits.size() > 1 && digits.at(0) == u'0')) continue;
    if (!std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) continue;
    numbers.push_back(int32_t(digits.toLong()));
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

bool Usable(TIniFis& ini) {
  if (ini.MemoryOnly()) return false;  // TIniFis told the user
  if (ini.NotWritable()) {
    ShowErrSaveFile(ini.FileName());
    ini.SetOnlyRead(true);
    return false;
  }
  return true;
}

QString Section() { return QString::fromUtf16(kFavDocumentsSection); }
QString Prefix() { return QString::fromUtf16(kFavDocumentsPrefix); }

}  // namespace deedfav

using namespace deedfav;

bool AddDeedToFavorites(const TDeed& deed, QString& msg) {
  if (deed.IsEmpty(false)) return false;
  TIniFis ini(VudIniFileName, false);
  if (!deedfav::Usable(ini)) return false;
  const std::vector<int32_t> numbers = deedfav::ItemNumbers(ini, Prefix());
  // Compared as the settings file keeps it (a date without its time, ...), so
  // that a deed added again is found.
  TDeed kept = deed;
  {
    QTemporaryDir tmp;
    if (tmp.isValid()) {
      const QString f = tmp.filePath(QStringLiteral("deed.ini"));
      deed.WriteToIniFile(f, QStringLiteral("D"));
      kept.ReadFromIniFile(f, QStringLiteral("D"));
    }
  }
  for (int32_t n : numbers) {
    TDeed old;
    old.ReadFromIniFile(&ini, Prefix() + IntStr(n));
    if (old.IsEqualWith(kept) || old.IsEqualWith(deed)) {
      msg = MsgBlock1(QStringLiteral("Documentul există deja salvat în lista de documente favorite!"), QString(),
                      QString());
      ini.SetOnlyRead(true);  // nothing changed: the file stays byte for byte
      return false;
    }
  }
  // Past the highest section found, so no favourite is ever written over.
  const int32_t next = numbers.empty() ? 0 : numbers.back() + 1;
  deed.WriteToIniFile(&ini, Prefix() + IntStr(next));
  ini.WriteInteger(Section(), QStringLiteral("Count"), next + 1);
  msg = MsgBlock1(QStringLiteral("Documentul a fost adăugat în lista de documente favorite."), QString(), QString());
  return true;
}

bool SelectDeedFromFavorites(const TFavChooser& chooser, TDeed& out, int& count) {
  out.Clear();
  count = 0;
  TIniFis ini(VudIniFileName, false);
  if (ini.MemoryOnly()) return false;
  ini.SetOnlyRead(true);  // written only when the list was edited
  const int32_t stored = ini.ReadInteger(Section(), QStringLiteral("Count"), 0);
  count = std::max<int32_t>(stored, 0);
  if (stored <= 0 || !chooser) return false;
  std::vector<int32_t> numbers = deedfav::ItemNumbers(ini, Prefix());
  std::erase_if(numbers, [stored](int32_t n) { return n >= stored; });
  std::vector<TDeed> deeds;
  TStringList items;
  for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
    TDeed d;
    d.ReadFromIniFile(&ini, Prefix() + IntStr(*it));
    items.Add(d.GetText(true, true, true, true), intptr_t(deeds.size()));
    deeds.push_back(d);
  }
  int selected = -1;
  bool changed = false;
  if (!chooser(QStringLiteral("un document"), items, selected, changed)) return false;
  bool picked = false;
  if (selected >= 0 && selected < items.Count()) {
    const int pos = items.ObjectInt(selected);
    if (pos >= 0 && pos < int(deeds.size())) {
      out = deeds[size_t(pos)];
      picked = true;
    }
  }
  if (changed) {
    ini.SetOnlyRead(false);
    if (deedfav::Usable(ini)) {
      std::vector<TDeed> kept;
      for (int i = items.Count() - 1; i >= 0; --i) {
        const int pos = items.ObjectInt(i);
        if (pos >= 0 && pos < int(deeds.size())) kept.push_back(deeds[size_t(pos)]);
      }
      SaveDocumentsFavorites(&ini, kept);
      count = int(kept.size());
    }
  }
  return picked;
}

int FavDeedCount() {
  TIniFis ini(VudIniFileName, true);
  return std::max<int32_t>(ini.ReadInteger(Section(), QStringLiteral("Count"), 0), 0);
}

}  // namespace plovit::cadastre
