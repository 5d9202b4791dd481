#include "FavLists.h"

#include <algorithm>
#include <vector>

#include "FctStr.h"
#include "Favorites.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

// The numbers below count whose item sections exist, ascending; found among
// the file's sections, so a hand-edited "Count" cannot make a long loop.
std::vector<int32_t> ItemNumbers(const TIniFis& ini, const QString& prefix, int32_t count) {
  std::vector<int32_t> numbers;
  if (count <= 0) return numbers;
  QStringList names;
  ini.ReadSections(names);
  for (const QString& name : names) {
    if (name.size() <= prefix.size() || !name.startsWith(prefix, Qt::CaseInsensitive)) continue;
    const QString digits = name.mid(prefix.size());
    if (digits.size() > 10 || (digits.size() > 1 && digits.at(0) == u'0')) continue;
    bool ok = std::all_of(digits.begin(), digits.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
    if (!ok) continue;
    const qint64 n = digits.toLongLong();
    if (n < count) numbers.push_back(int32_t(n));
  }
  std::sort(numbers.begin(), numbers.end());
  numbers.erase(std::unique(numbers.begin(), numbers.end()), numbers.end());
  return numbers;
}

struct TLocTraits {
  using Record = TLocalitate;
  static QString Section() { return QString::fromUtf16(kFavLocSection); }
  static QString Prefix() { return QString::fromUtf16(kFavLocPrefix); }
  static bool MayAdd(const TLocalitate& r) { return !r.IsEmpty(); }
  static bool Same(const TLocalitate& a, const TLocalitate& b) { return a.IsEqualWith(b); }
  static QString ItemWord() { return QStringLiteral("o localitate"); }
  static QString MsgPresent() {
    return QStringLiteral("Localitatea există deja salvată în lista de localităţi favorite!");
  }
  static QString MsgAdded() { return QStringLiteral("Localitatea a fost adăugată în lista de localităţi favorite."); }
};

struct TPersTraits {
  using Record = TPerson;
  static QString Section() { return QString::fromUtf16(kFavPersonsSection); }
  static QString Prefix() { return QString::fromUtf16(kFavPersonsPrefix); }
  static bool MayAdd(const TPerson& p) {
    return !p.IsEmpty() && (p.PersType == pkFizica || p.PersType == pkJuridica || p.PersType == pkInstitutie);
  }
  static bool Same(const TPerson& a, const TPerson& b) {
    return a.GetText() == b.GetText() && a.LegalPerson.GetText() == b.LegalPerson.GetText();
  }
  static QString ItemWord() { return QStringLiteral("o persoană"); }
  static QString MsgPresent() { return QStringLiteral("Persoana există deja salvată în lista de persoane favorite!"); }
  static QString MsgAdded() { return QStringLiteral("Persoana a fost adăugată în lista de persoane favorite."); }
};

// A settings file that may be changed: opened, and writable when it exists.
bool Usable(TIniFis& ini) {
  if (ini.MemoryOnly()) return false;  // TIniFis told the user
  if (ini.NotWritable()) {
    ShowErrSaveFile(ini.FileName());
    ini.SetOnlyRead(true);  // never written, no second notice
    return false;
  }
  return true;
}

template <typename Tr>
bool AddToFav(const typename Tr::Record& rec, QString& msg) {
  msg.clear();
  if (!Tr::MayAdd(rec)) return false;
  TIniFis ini(cadastre::VudIniFileName, false);
  if (!Usable(ini)) return false;
  const QString section = Tr::Section(), prefix = Tr::Prefix();
  const std::vector<int32_t> numbers = ItemNumbers(ini, prefix, ini.ReadInteger(section, QStringLiteral("Count"), 0));
  for (int32_t n : numbers) {
    typename Tr::Record old;
    old.ReadFromIniFile(&ini, prefix + IntStr(n));
    if (Tr::Same(old, rec)) {
      msg = MsgBlock1(Tr::MsgPresent(), QString(), QString());
      ini.SetOnlyRead(true);  // nothing changed: the file stays byte for byte
      return false;
    }
  }
  // The new item follows the last one found (a hand-made gap stays a gap).
  const int32_t next = numbers.empty() ? 0 : numbers.back() + 1;
  rec.WriteToIniFile(&ini, prefix + IntStr(next));
  ini.WriteInteger(section, QStringLiteral("Count"), next + 1);
  msg = MsgBlock1(Tr::MsgAdded(), QString(), QString());
  return true;
}

template <typename Tr, typename TextOf>
bool LoadFromFav(const TFavChooser& chooser, typename Tr::Record& out, int& count, TextOf textOf) {
  out.Clear();
  count = 0;
  TIniFis ini(cadastre::VudIniFileName, false);
  if (ini.MemoryOnly()) return false;
  ini.SetOnlyRead(true);  // written only when the list was edited
  const QString section = Tr::Section(), prefix = Tr::Prefix();
  const int32_t stored = ini.ReadInteger(section, QStringLiteral("Count"), 0);
  count = std::max<int32_t>(stored, 0);
  if (stored <= 0 || !chooser) return false;
  const std::vector<int32_t> numbers = ItemNumbers(ini, prefix, stored);
  std::vector<typename Tr::Record> records;
  TStringList items;
  for (auto it = numbers.rbegin(); it != numbers.rend(); ++it) {
    typename Tr::Record r;
    r.ReadFromIniFile(&ini, prefix + IntStr(*it));
    items.Add(textOf(r), intptr_t(records.size()));
    records.push_back(r);
  }
  int selected = -1;
  bool changed = false;
  if (!chooser(Tr::ItemWord(), items, selected, changed)) return false;
  bool picked = false;
  if (selected >= 0 && selected < items.Count()) {
    const int pos = items.ObjectInt(selected);
    if (pos >= 0 && pos < int(records.size())) {
      out = records[size_t(pos)];
      picked = true;
    }
  }
  if (changed) {
    ini.SetOnlyRead(false);
    if (Usable(ini)) {
      std::vector<typename Tr::Record> kept;
      for (int i = items.Count() - 1; i >= 0; --i) {
        const int pos = items.ObjectInt(i);
        if (pos >= 0 && pos < int(records.size())) kept.push_back(records[size_t(pos)]);
      }
      SaveFavoritesList(&ini, section, prefix, kept);
      count = int(kept.size());
    }
  }
  return picked;
}

int ListCount(const QString& section) {
  TIniFis ini(cadastre::VudIniFileName, true);
  return std::max<int32_t>(ini.ReadInteger(section, QStringLiteral("Count"), 0), 0);
}

}  // namespace

bool AddLocToFav(const TLocalitate& loc, QString& msg) { return AddToFav<TLocTraits>(loc, msg); }
bool AddPersToFav(const TPerson& person, QString& msg) { return AddToFav<TPersTraits>(person, msg); }

bool LoadLocFromFav(const TFavChooser& chooser, bool isForPerson, TLocalitate& out, int& count) {
  return LoadFromFav<TLocTraits>(chooser, out, count,
                                 [isForPerson](const TLocalitate& l) { return l.GetTextLoc(isForPerson); });
}

bool LoadPersFromFav(const TFavChooser& chooser, TPerson& out, int& count) {
  return LoadFromFav<TPersTraits>(chooser, out, count,
                                  [](const TPerson& p) { return p.GetTextWithLegalPerson(); });
}

int FavLocCount() { return ListCount(QString::fromUtf16(kFavLocSection)); }
int FavPersCount() { return ListCount(QString::fromUtf16(kFavPersonsSection)); }

}  // namespace plovit::cadastre
