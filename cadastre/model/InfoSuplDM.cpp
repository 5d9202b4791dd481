// The descriptions of a work and their favourites lists.
#include <QBuffer>
#include <algorithm>
#include <new>

#include "Favorites.h"
#include "FctStr.h"
#include "InfoSupl.h"
#include "InfoSuplKit.h"
#include "ModelStream.h"
#include "MyIniFis.h"
#include "RecordOps.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

using infosupl::PutQ;
using infosupl::TakeQ;
using infosupl::U;

namespace {

// Escapes restored, CR LF turned into CR, one final CR dropped.
QString DmDocText(const QString& stored) {
  QString t = ReplaceAll(RestoreCtrlChars(stored), QStringLiteral("\r\n"), QStringLiteral("\r"));
  if (t.endsWith(u'\r')) t.chop(1);
  return t;
}

}  // namespace

bool TInfoSuplDM::IsEmpty() const {
  return FLstPctUtl.isEmpty() && DescGenPrel.isEmpty() && DescConstr.isEmpty() && DescCFveche.isEmpty() &&
         DescOperUtl.isEmpty();
}

bool TInfoSuplDM::IsEqualWith(const TInfoSuplDM& o) const {
  return IsPctUtlEqualWith(o) && DescGenPrel == o.DescGenPrel && DescConstr == o.DescConstr &&
         DescCFveche == o.DescCFveche && DescOperUtl == o.DescOperUtl;
}

void TInfoSuplDM::AddElemDifWith(const TInfoSuplDM& o) const {
  infosupl::AddDif(!IsPctUtlEqualWith(o), "punctele utilizate la efectuarea măsurătorilor");
  infosupl::AddDif(DescGenPrel != o.DescGenPrel, "descrierea generală a operaţiunilor efectuate");
  infosupl::AddDif(DescConstr != o.DescConstr, "descrierea construcţiilor imobilului");
  infosupl::AddDif(DescCFveche != o.DescCFveche, "descrierea identificării CF vechi");
  infosupl::AddDif(DescOperUtl != o.DescOperUtl, "descrierea operaţiunilor topo-cadastrale efectuate");
}

void TInfoSuplDM::SetCountPctUtl(int n) {
  n = std::max(n, 0);
  while (FLstPctUtl.size() > n) FLstPctUtl.removeLast();
  while (FLstPctUtl.size() < n) FLstPctUtl.append(QString());
}
QString TInfoSuplDM::GetPctUtl(int index) const {
  return index >= 0 && index < FLstPctUtl.size() ? FLstPctUtl[index] : QString();
}
void TInfoSuplDM::SetPctUtl(int index, const QString& v) {
  if (index >= 0 && index < FLstPctUtl.size()) FLstPctUtl[index] = v;
}

// ------------------------------------------------------------ texts
QString TInfoSuplDM::GetTextPctUtl() const {
  ClearJoinList();
  for (const QString& p : FLstPctUtl) AddToJoinList(p.trimmed(), false, false);
  const QString out = GetJoinListText(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList();
  return out.isEmpty() ? infosupl::Dots(40) : out;
}

void TInfoSuplDM::SetTextPctUtl(const QString& text) {
  const QString t = ReplaceAll(text, cadastre::SepFinEnum, cadastre::SepEnum);
  FLstPctUtl.clear();
  if (t.isEmpty()) return;
  TStringsArray fields;
  SplitByStr(t, cadastre::SepEnum, fields);
  FLstPctUtl = fields;
}

QString TInfoSuplDM::GetTextDescGenPrel() const { return DescGenPrel.isEmpty() ? infosupl::Dots(120) : DescGenPrel; }
QString TInfoSuplDM::GetTextDescOperUtl() const { return DescOperUtl.isEmpty() ? infosupl::Dots(180) : DescOperUtl; }
QString TInfoSuplDM::GetTextDescGen() const { return DmDocText(DescGenPrel); }
QString TInfoSuplDM::GetTextDescConstr() const { return DmDocText(DescConstr); }
QString TInfoSuplDM::GetTextDescCFveche() const { return DmDocText(DescCFveche); }

QString TInfoSuplDM::GetTextDescMas() const {
  QString t;
  if (!FLstPctUtl.isEmpty()) t = U("Puncte utilizate: ") + GetTextPctUtl() + u'.';
  if (!DescOperUtl.isEmpty()) {
    if (!t.isEmpty()) t += u'\r';
    t += ReplaceAll(RestoreCtrlChars(DescOperUtl), QStringLiteral("\r\n"), QStringLiteral("\r"));
  }
  if (t.endsWith(u'\r')) t.chop(1);
  return t;
}

void TInfoSuplDM::SetTextDescMas(const QString& text) {
  FLstPctUtl.clear();
  DescOperUtl.clear();
  if (text.isEmpty()) return;
  QString norm = text;
  norm.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(u'\r', u'\n');
  QStringList lines = norm.split(u'\n');
  // A final line break ends the last line; it opens no empty one.
  if (norm.endsWith(u'\n')) lines.removeLast();
  const QString head = U("Puncte utilizate:");
  if (!lines.isEmpty() && lines.first().startsWith(head)) {
    QString first = lines.takeFirst().mid(head.size());
    if (first.endsWith(u'.')) first.chop(1);
    SetTextPctUtl(first.trimmed());
  }
  for (const QString& l : lines) DescOperUtl += l + QStringLiteral("\r\n");
}

// ------------------------------------------------------------ CSV
QString TInfoSuplDM::SavePctUtlToCsv(QChar chCsv) const {
  QString s = QString::number(FLstPctUtl.size()) + chCsv;
  for (const QString& p : FLstPctUtl) s += PutQ(p, chCsv);
  return s;
}

void TInfoSuplDM::LoadPctUtlFromCsv(QString& str, QChar chCsv) {
  FLstPctUtl.clear();
  const int32_t n = infosupl::TakeCount(str, chCsv);
  // The list ends with the line: a count above the points present (from a
  // settings file or an exchange file) makes no empty points, so that a
  // forged count cannot take the memory.
  for (int32_t i = 0; i < n && !str.isEmpty(); ++i) FLstPctUtl.append(TakeQ(str, chCsv));
}

QString TInfoSuplDM::SaveToCsvString(QChar chCsv) const {
  return SavePctUtlToCsv(chCsv) + PutQ(ReplaceCtrlChars(DescGenPrel), chCsv) +
         PutQ(ReplaceCtrlChars(DescConstr), chCsv) + PutQ(ReplaceCtrlChars(DescOperUtl), chCsv) +
         PutQ(ReplaceCtrlChars(DescCFveche), chCsv);
}

bool TInfoSuplDM::LoadFromCsvString(QString& str, QChar chCsv, const QString& sid) {
  Clear();
  if (str.isEmpty()) return false;
  try {
    LoadPctUtlFromCsv(str, chCsv);
    auto text = [&]() { return RestoreCtrlChars(TakeQ(str, chCsv)); };
    if (sid == u"ISL") {
      DescGenPrel = text();
      DescOperUtl = text();
    } else if (sid == u"ISI") {
      DescGenPrel = text();
      DescConstr = text();
      DescOperUtl = text();
    } else if (sid == u"IST" || sid == u"ISN") {
      DescGenPrel = text();
      DescConstr = text();
      DescOperUtl = text();
      DescCFveche = text();
    } else {
      DescOperUtl = text();
    }
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

// ------------------------------------------------------------ stream
void TInfoSuplDM::Write(TRecWriter& w) const {
  w.I32(int32_t(FLstPctUtl.size()));
  for (const QString& p : FLstPctUtl) w.Str(p);
  w.Str(DescOperUtl), w.Str(DescGenPrel), w.Str(DescConstr), w.Str(DescCFveche);
}

bool TInfoSuplDM::LoadFromStream(TRecReader& r) {
  TRecScope scope(r, "TInfoSuplDM");
  int32_t n = 0;
  // A negative count reads no point (the list empty); a point takes at least
  // its 4-byte length.
  if (!r.Count(n, 4, "CountPctUtl", true)) return false;
  TStringsArray pts;
  for (int32_t i = 0; i < n; ++i) {
    QString p;
    if (!r.Str(p, "PctUtl")) return false;
    pts.append(p);
  }
  FLstPctUtl = pts;
  return r.Str(DescOperUtl, "DescOperUtl") && r.Str(DescGenPrel, "DescGenPrel") && r.Str(DescConstr, "DescConstr") &&
         r.Str(DescCFveche, "DescCFveche");
}

void TInfoSuplDM::SaveToStream(QIODevice& s) const { infosupl::WriteRecord(*this, s); }
bool TInfoSuplDM::LoadFromStream(QIODevice& s, bool& outOfMem) { return LoadRecordFromDevice(*this, &s, outOfMem); }

void TInfoSuplDM::CopyToClipboard() const {
  recordops::CopyStreamToClipboard(*this, QString::fromUtf16(kClipFormatInfoDM), SaveToCsvString(u','));
}
bool TInfoSuplDM::PasteFromClipboard() {
  return infosupl::PasteRecord(*this, kClipFormatInfoDM, [&](QString& text) { return LoadFromCsvString(text, u',', QString::fromUtf16(kInfoSuplMarkerCur)); });
}

// ------------------------------------------------------------ settings file
void TInfoSuplDM::WriteToIniFile(TIniFis* ini, const QString& section, TDescType descType) const {
  if (!ini) return;
  auto esc = [&](const char* key, const QString& v) { ini->WriteStringReplaceCtrlChar(section, U(key), v); };
  const bool all = descType == tdtDescAll;
  if (all || descType == tdtDescMas) {
    ini->WriteString(section, QStringLiteral("StrPctUtl"), SavePctUtlToCsv(u','));
    esc("DescOperUtl", DescOperUtl);
  }
  if (all || descType == tdtDescGen) esc("DescGenPrel", DescGenPrel);
  if (all || descType == tdtDescConstr) esc("DescConstr", DescConstr);
  if (all || descType == tdtDescCFveche) esc("DescCFveche", DescCFveche);
}

void TInfoSuplDM::ReadFromIniFile(const TIniFis* ini, const QString& section) {
  if (!ini) return;
  Clear();
  QString pts = ini->ReadString(section, QStringLiteral("StrPctUtl"), QString());
  LoadPctUtlFromCsv(pts, u',');
  auto esc = [&](const char* key) { return ini->ReadStringRestoreCtrlChar(section, U(key), QString()); };
  DescOperUtl = esc("DescOperUtl");
  DescGenPrel = esc("DescGenPrel");
  DescConstr = esc("DescConstr");
  DescCFveche = esc("DescCFveche");
}

void TInfoSuplDM::WriteToIniFile(const QString& fileName, const QString& section, TDescType descType) const {
  try {
    TIniFis ini(fileName, false);
    WriteToIniFile(&ini, section, descType);
  } catch (...) {
  }
}
void TInfoSuplDM::ReadFromIniFile(const QString& fileName, const QString& section) {
  recordops::ReadIniByName(*this, fileName, section);
}

// ------------------------------------------------------------ XML
void TInfoSuplDM::SaveToXmlNode(TXmlNode node) const {
  if (!node) return;
  XmlAddChildInt(node, QStringLiteral("CountPctUtl"), FLstPctUtl.size());
  for (int i = 0; i < FLstPctUtl.size(); ++i)
    XmlAddChildText(node, QStringLiteral("PctUtl") + QString::number(i), FLstPctUtl[i]);
  infosupl::XmlAddEsc(node, QStringLiteral("DescGenPrel"), DescGenPrel);
  infosupl::XmlAddEsc(node, QStringLiteral("DescConstr"), DescConstr);
  infosupl::XmlAddEsc(node, QStringLiteral("DescOperUtl"), DescOperUtl);
  infosupl::XmlAddEsc(node, QStringLiteral("DescCFveche"), DescCFveche);
}

void TInfoSuplDM::LoadFromXmlNode(const TXmlNode& node) {
  Clear();
  if (!node) return;
  const int n = std::clamp(XmlChildInt(node, QStringLiteral("CountPctUtl")), 0, infosupl::XmlElemCount(node));
  for (int i = 0; i < n; ++i) FLstPctUtl.append(XmlChildText(node, QStringLiteral("PctUtl") + QString::number(i)));
  DescGenPrel = infosupl::XmlGetEsc(node, QStringLiteral("DescGenPrel"));
  DescConstr = infosupl::XmlGetEsc(node, QStringLiteral("DescConstr"));
  DescOperUtl = infosupl::XmlGetEsc(node, QStringLiteral("DescOperUtl"));
  DescCFveche = infosupl::XmlGetEsc(node, QStringLiteral("DescCFveche"));
}

// ------------------------------------------------------------ Address row
void TInfoSuplDM::SaveToAddrValues(int32_t addrId, TAddrValues& v) const {
  infosupl::AddrMarkerRow(v, addrId, "MICRO", "SPLAIUL");
  v[cpaStreetName] = ReplaceCtrlChars(DescGenPrel);
  v[cpaBlock] = ReplaceCtrlChars(DescConstr);
  v[cpaEntry] = ReplaceCtrlChars(DescCFveche);
  v[cpaDescription] = ReplaceCtrlChars(DescOperUtl);
  v[cpaSection] = SavePctUtlToCsv(u',');
}

void TInfoSuplDM::LoadFromAddress(const TAddress& a) {
  QString pts = a.Section;
  LoadPctUtlFromCsv(pts, u',');
  DescOperUtl = RestoreCtrlChars(a.Description);
  DescGenPrel = RestoreCtrlChars(a.StreetName());
  DescConstr = RestoreCtrlChars(a.Block);
  DescCFveche = RestoreCtrlChars(a.Entry);
}

// ------------------------------------------------------------ favourites
namespace {

struct TDescFavKind {
  const char16_t* section;
  const char16_t* prefix;
};
bool DmFavKind(TDescType t, TDescFavKind& k) {
  switch (t) {
    case tdtDescGen: k = {u"DescGen favorites", u"DescGenFav"}; return true;
    case tdtDescConstr: k = {u"DescConstr favorites", u"DescConstrFav"}; return true;
    case tdtDescCFveche: k = {u"DescCFveche favorites", u"DescCFvecheFav"}; return true;
    case tdtDescMas: k = {u"DescMas favorites", u"DescMasFav"}; return true;
    default: return false;
  }
}

// One description as a favourites item: written with its kind.
struct TDescFavItem {
  const TInfoSuplDM* dm;
  TDescType kind;
  void WriteToIniFile(TIniFis* ini, const QString& section) const { dm->WriteToIniFile(ini, section, kind); }
};

}  // namespace

void SaveDescFavorites(TIniFis* ini, const std::vector<TInfoSuplDM>& items, TDescType descType) {
  TDescFavKind k;
  if (!ini || !DmFavKind(descType, k)) return;
  std::vector<TDescFavItem> fav;
  for (const TInfoSuplDM& d : items) fav.push_back({&d, descType});
  SaveFavoritesList(ini, QString::fromUtf16(k.section), QString::fromUtf16(k.prefix), fav);
}

int IndexOfDescFav(const TInfoSuplDM& item, const std::vector<TInfoSuplDM>& items, TDescType descType) {
  for (size_t i = 0; i < items.size(); ++i) {
    const TInfoSuplDM& d = items[i];
    bool same = false;
    switch (descType) {
      case tdtDescAll: same = d.IsEqualWith(item); break;
      case tdtDescGen: same = d.GetTextDescGen() == item.GetTextDescGen(); break;
      case tdtDescConstr: same = d.GetTextDescConstr() == item.GetTextDescConstr(); break;
      case tdtDescCFveche: same = d.GetTextDescCFveche() == item.GetTextDescCFveche(); break;
      case tdtDescMas:
        same = d.GetTextDescMas() == item.GetTextDescMas() && d.SavePctUtlToCsv(u',') == item.SavePctUtlToCsv(u',');
        break;
      default: return -1;
    }
    if (same) return int(i);
  }
  return -1;
}

}  // namespace plovit::cadastre
