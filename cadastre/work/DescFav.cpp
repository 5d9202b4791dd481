#include "DescFav.h"

#include <algorithm>

#include "FctStr.h"
#include "FisUtil.h"
#include "MyIniFis.h"

namespace plovit::cadastre {

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

bool SameLines(const QString& a, const QString& b) { return SplitTextLines(a) == SplitTextLines(b); }

bool SameDesc(const TInfoSuplDM& a, const TInfoSuplDM& b, TDescType kind) {
  if (kind == tdtDescMas) return SameLines(a.DescOperUtl, b.DescOperUtl) && a.IsPctUtlEqualWith(b);
  return SameLines(DescFavText(a, kind), DescFavText(b, kind));
}

bool KnownKind(TDescType kind) { return kind >= tdtDescGen && kind <= tdtDescMas; }

// The item indexes present in the file, from 0 up to the highest section.
int HighestItem(const TIniFis* ini, TDescType kind) {
  const QString prefix = DescFavPrefix(kind);
  QStringList names;
  ini->ReadSections(names);
  int high = -1;
  for (const QString& n : names) {
    if (!n.startsWith(prefix, Qt::CaseInsensitive) || n.size() == prefix.size()) continue;
    bool ok = false;
    const int i = n.mid(prefix.size()).toInt(&ok);
    if (ok && i >= 0 && QString::number(i) == n.mid(prefix.size())) high = std::max(high, i);
  }
  return high;
}

}  // namespace

QString DescFavSection(TDescType kind) {
  switch (kind) {
    case tdtDescGen: return QStringLiteral("DescGen favorites");
    case tdtDescConstr: return QStringLiteral("DescConstr favorites");
    case tdtDescCFveche: return QStringLiteral("DescCFveche favorites");
    case tdtDescMas: return QStringLiteral("DescMas favorites");
    default: return {};
  }
}

QString DescFavPrefix(TDescType kind) {
  switch (kind) {
    case tdtDescGen: return QStringLiteral("DescGenFav");
    case tdtDescConstr: return QStringLiteral("DescConstrFav");
    case tdtDescCFveche: return QStringLiteral("DescCFvecheFav");
    case tdtDescMas: return QStringLiteral("DescMasFav");
    default: return {};
  }
}

QString DescFavListName(TDescType kind) {
  switch (kind) {
    case tdtDescGen: return U("o descriere generală");
    case tdtDescConstr: return U("o descriere a construcţiilor");
    case tdtDescCFveche: return U("o descriere de identificare a CF vechi");
    case tdtDescMas: return U("o descriere de măsurători");
    default: return {};
  }
}

QString DescFavAddedMsg(TDescType kind) {
  switch (kind) {
    case tdtDescGen: return U("Descrierea generală a fost adăugată în lista cu descrierile generale favorite.");
    case tdtDescConstr:
      return U("Descrierea construcţiilor a fost adăugată în lista cu descrierile construcţiilor favorite.");
    case tdtDescCFveche:
      return U("Descrierea identificării cărţii funciare vechi a fost adăugată în lista cu descrierile favorite.");
    case tdtDescMas: return U("Descrierea măsurătorii a fost adăugată în lista cu descrierile de măsurători favorite.");
    default: return {};
  }
}

QString DescFavExistsMsg(TDescType kind) {
  switch (kind) {
    case tdtDescGen: return U("Descrierea generală există deja salvată în lista cu descrierile generale favorite!");
    case tdtDescConstr:
      return U("Descrierea construcţiilor există deja salvată în lista cu descrierile construcţiilor favorite!");
    case tdtDescCFveche:
      return U("Descrierea identificării cărţii funciare vechi există deja salvată în lista cu descrierile favorite!");
    case tdtDescMas: return U("Descrierea măsurătorii există deja salvată în lista cu descrierile de măsurători favorite!");
    default: return {};
  }
}

QString DescFavText(const TInfoSuplDM& dm, TDescType kind) {
  switch (kind) {
    case tdtDescGen: return dm.GetTextDescGen();
    case tdtDescConstr: return dm.GetTextDescConstr();
    case tdtDescCFveche: return dm.GetTextDescCFveche();
    case tdtDescMas: return dm.GetTextDescMas();
    default: return {};
  }
}

bool DescFavHasText(const TInfoSuplDM& dm, TDescType kind) {
  switch (kind) {
    case tdtDescGen: return dm.HasDescGen();
    case tdtDescConstr: return dm.HasDescConstr();
    case tdtDescCFveche: return dm.HasDescCFveche();
    case tdtDescMas: return dm.HasDescMas();
    default: return false;
  }
}

int DescFavCount(const TIniFis* ini, TDescType kind) {
  if (!ini || !KnownKind(kind)) return 0;
  return std::max(0, int(ini->ReadInteger(DescFavSection(kind), QStringLiteral("Count"), 0)));
}

bool AddDescToFav(TIniFis* ini, const TInfoSuplDM& dm, TDescType kind, QString& msg) {
  msg.clear();
  if (!ini || !KnownKind(kind) || dm.IsEmpty()) return false;
  const QString prefix = DescFavPrefix(kind);
  const int high = HighestItem(ini, kind);
  for (int i = 0; i <= high; ++i) {
    if (!ini->SectionExists(prefix + QString::number(i))) continue;
    TInfoSuplDM item;
    item.ReadFromIniFile(ini, prefix + QString::number(i));
    if (SameDesc(item, dm, kind)) {
      msg = DescFavExistsMsg(kind);
      return false;
    }
  }
  const int k = high + 1;
  dm.WriteToIniFile(ini, prefix + QString::number(k), kind);
  ini->WriteInteger(DescFavSection(kind), QStringLiteral("Count"), k + 1);
  msg = DescFavAddedMsg(kind);
  return true;
}

bool LoadDescFromFav(TIniFis* ini, TDescType kind, const TDescFavChooser& chooser, TInfoSuplDM& out, int& count) {
  count = DescFavCount(ini, kind);
  if (!ini || count <= 0 || !chooser) return false;
  const QString prefix = DescFavPrefix(kind);
  const int high = std::max(count - 1, HighestItem(ini, kind));
  std::vector<TInfoSuplDM> recs;
  QStringList texts;
  for (int i = high; i >= 0; --i) {
    if (!ini->SectionExists(prefix + QString::number(i))) continue;
    TInfoSuplDM item;
    item.ReadFromIniFile(ini, prefix + QString::number(i));
    recs.push_back(item);
    texts << DescFavText(item, kind);
  }
  std::vector<TDescFavEntry> entries;
  for (int i = 0; i < texts.size(); ++i) entries.push_back({i, texts[i]});
  int chosen = -1;
  bool changed = false;
  if (!chooser(entries, chosen, changed)) return false;
  if (!changed) {
    if (chosen < 0 || chosen >= int(entries.size())) return false;
    const int place = entries[chosen].place;
    if (place < 0 || place >= int(recs.size())) return false;
    out = recs[place];
    return true;
  }
  std::vector<TInfoSuplDM> kept;
  QStringList keptTexts;
  int chosenKept = -1;
  for (int i = 0; i < int(entries.size()); ++i) {
    const int place = entries[i].place;
    if (place < 0 || place >= int(recs.size())) continue;
    TInfoSuplDM r = recs[place];
    const QString& t = entries[i].text;
    switch (kind) {
      case tdtDescGen: r.DescGenPrel = t; break;
      case tdtDescConstr: r.DescConstr = t; break;
      case tdtDescCFveche: r.DescCFveche = t; break;
      case tdtDescMas: r.SetTextDescMas(t); break;
      default: break;
    }
    if (i == chosen) chosenKept = int(kept.size());
    kept.push_back(r);
    keptTexts << t;
  }
  bool result = false;
  if (chosenKept >= 0) {
    out = kept[chosenKept];
    result = true;
  }
  // Equal texts once, the first (newest) kept; then oldest first again.
  std::vector<TInfoSuplDM> uniq;
  QStringList seen;
  for (size_t i = 0; i < kept.size(); ++i) {
    if (seen.contains(keptTexts[int(i)])) continue;
    seen << keptTexts[int(i)];
    uniq.push_back(kept[i]);
  }
  std::reverse(uniq.begin(), uniq.end());
  // Old item sections beyond "Count" (a hand-edited file) go as well.
  for (int i = 0; i <= high; ++i) ini->EraseSection(prefix + QString::number(i));
  SaveDescFavorites(ini, uniq, kind);
  count = int(uniq.size());
  return result;
}

}  // namespace plovit::cadastre
