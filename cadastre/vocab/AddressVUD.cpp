#include "AddressVUD.h"

#include <QBuffer>
#include <QtEndian>
#include <new>

#include "CodPostVUD.h"
#include "CodesVUD.h"
#include "ConstState.h"
#include "ConvVal.h"
#include "FctStr.h"
#include "MyIniFis.h"
#include "SirutaVUD.h"
#include "TextNormVUD.h"
#include "UtilClipbrd.h"
#include "UtilStream.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {



const char16_t* const kAddrDistrictAbbrev[] = {u"Car.", u"Cart.", u"Cvart.", u"Micro"};

// Joins words as an enumeration: "a, b şi c".
QString AddrJoinEnum(const QStringList& words) {
  if (words.isEmpty()) return {};
  if (words.size() == 1) return words.first();
  return words.mid(0, words.size() - 1).join(plovit::cadastre::SepEnum) + plovit::cadastre::SepFinEnum + words.last();
}

QString AddrFoldCountryText(const QString& text) {
  return ReplaceSeparators(QString::fromLatin1(UnicodeToAscii(text)).toUpper(), QStringLiteral(" "), true);
}

}  // namespace

QString CPAddrTagName(TCPAddrType t) {
  static const char* const names[kCPAddrCount] = {
      "ADDRESSID", "SIRSUP", "SIRUTA", "INTRAVILAN", "DISTRICTTYPE", "DISTRICTNAME", "STREETTYPE", "STREETNAME",
      "POSTALNUMBER", "BLOCK", "ENTRY", "FLOOR", "APNO", "ZIPCODE", "DESCRIPTION", "SECTION"};
  return int(t) < kCPAddrCount ? QString::fromLatin1(names[t]) : QString();
}

// ---------------------------------------------------------------- state

void TAddress::Clear() {
  FDistrictName.clear();
  FStreetName.clear();
  FSiruta = 0;
  FSirSupAsRead = 0;
  FDestTerenType = 255;
  AddrId = 0;
  IsOutRomania = IsForPerson = IsLocNeident = false;
  DistrictType = StreetType = -1;
  PostalNumber.clear(), Block.clear(), Entry.clear(), Floor.clear(), ApNo.clear();
  ZipCode.clear(), Description.clear(), Section.clear();
}

void TAddress::SetAddressSiruta(int32_t siruta) {
  FSiruta = siruta;
  FSirSupAsRead = 0;
  bool isSector = false;
  FDestTerenType = ObjSiruta().GetDestTerenFromSiruta(siruta, isSector);
  if (isSector) IsLocNeident = false;
  if (IsLocNeident) FDestTerenType = 1;
}

int32_t TAddress::GetAddressSirutaUAT() const {
  if (FSiruta < 3 || FDestTerenType != 1 || IsLocNeident) return FSiruta;
  const int32_t sup = ObjSiruta().GetSirSup(FSiruta);
  return sup == 0 && FSirSupAsRead > 0 ? FSirSupAsRead : sup;
}

void TAddress::SetDistrictName(const QString& name) { FDistrictName = NormAddressNameCase(name); }
void TAddress::SetStreetName(const QString& name) { FStreetName = NormAddressNameCase(name); }

void TAddress::SetStreet(const QString& typeAndName) {
  const QString text = TrimBlanks(typeAndName);
  if (!IsIntravilan() || text.isEmpty()) {
    StreetType = -1;
    FStreetName.clear();
    return;
  }
  const QString word = TrimBlanks(StrBefore(text, QStringLiteral(" ")));
  uint8_t t = StreetTypeFromFullName(word);
  if (t == kCodeNone) t = GetStreetTypeIndex(word);
  QString rest = text;
  if (t != kCodeNone) rest.remove(0, word.size());
  else t = 13;
  StreetType = int8_t(t);
  SetStreetName(TrimBlanks(rest));
}

void TAddress::SetStreet(int8_t streetType, const QString& name) {
  if (IsIntravilan()) {
    StreetType = streetType;
    SetStreetName(TrimBlanks(name));
  } else {
    StreetType = -1;
    FStreetName.clear();
  }
}

void TAddress::SetPostalNumber(const QString& value) {
  if (IsIntravilan()) PostalNumber = value;
  else PostalNumber.clear();
}

void TAddress::FindAndSetZipCode() {
  if (!plovit::cadastre::GAutoCodPost) return;
  if (IsIntravilan()) {
    const QString code = ObjCodPost().FindUnicCodPostal(FSiruta, FDistrictName, StreetType, FStreetName,
                                                        PostalNumber, Block, Entry, StreetTypeTable());
    // No single code for these details: an old code belonged to other
    // details (another locality or street) and goes; "999999", the mark of a
    // code that cannot be identified, stays.
    if (!code.isEmpty()) ZipCode = code;
    else if (ZipCode != QString::fromUtf16(kZipUnknown)) ZipCode.clear();
  } else if (plovit::cadastre::GPersCodPostNec && IsForPerson) {
    ZipCode = QString::fromUtf16(kZipUnknown);
  } else {
    ZipCode.clear();
  }
}

void TAddress::FormatTextChanged() {
  SetStreetName(FStreetName);
  SetDistrictName(FDistrictName);
}

// ---------------------------------------------------------------- checks

bool TAddress::IsValid() const { return (FSiruta != 0 && FDestTerenType != 255) || IsOutRomania; }

bool TAddress::IsNecunoscuta(int32_t sirutaLocRes) const {
  return FSiruta == sirutaLocRes && FDistrictName.isEmpty() && FStreetName.isEmpty() &&
         PostalNumber.isEmpty() && Block.isEmpty() && Description.isEmpty();
}

bool TAddress::IsValidAll(TAddressType addressType, bool testCodPost, int32_t& errNo, QString& strErr1,
                          QString& strErr2) const {
  errNo = -1;
  strErr1.clear(), strErr2.clear();
  auto fail = [&](int n) {
    errNo = n;
    return false;
  };
  if (IsEmpty()) return fail(118);
  if (IsOutRomania) return true;
  QString jud, uat, loc;
  bool isBuc = false;
  int8_t uatKind = -1, locKind = -1;
  if (!FindAdrNames(jud, uat, loc, isBuc, uatKind, locKind)) return fail(82);
  if (DistrictType != -1 && TrimBlanks(FDistrictName).isEmpty()) return fail(85);
  if (addressType == atApartment) {
    if (!IsIntravilan()) return fail(86);
    if (StreetType == -1) return fail(87);
    const QString* texts[] = {&FStreetName, &PostalNumber, &Block, &Entry, &Floor, &ApNo};
    for (int i = 0; i < 6; ++i)
      if (TrimBlanks(*texts[i]).isEmpty()) return fail(88 + i);
  } else {
    if (StreetType != -1 && TrimBlanks(FStreetName).isEmpty()) return fail(88);
    if (StreetType == -1 && !TrimBlanks(FStreetName).isEmpty()) return fail(87);
  }
  if (testCodPost && IsIntravilan() && !loc.isEmpty()) {
    const QString zip = TrimBlanks(ZipCode);
    if (zip.isEmpty()) {
      if (addressType != atPerson || plovit::cadastre::IsSystematicMode) return fail(94);
    } else if (zip != QString::fromUtf16(kZipUnknown)) {
      bool exists = false;
      if (!ObjCodPost().FindSirutaCodPostal(zip, FSiruta, exists)) {
        if (exists) return fail(96);
        strErr1 = zip;
        return fail(95);
      }
    }
  }
  struct Limit {
    const QString* Text;
    int Max;
    const char16_t* Label;
  };
  const Limit limits[] = {
      {&FDistrictName, 50, u"Nume subunitate administrativ\u0103"},
      {&FStreetName, 50, u"Denumire arter\u0103"},
      {&PostalNumber, 50, u"Num\u0103r po\u015Ftal"},
      {&Section, 100, u"Tronson"},
      {&Block, 50, u"Bloc"},
      {&Entry, 50, u"Scara"},
      {&Floor, 50, u"Etaj"},
      {&ApNo, 50, u"Apartament"},
      {&ZipCode, 50, u"Cod po\u015Ftal"},
      {&Description, 4000, u"Descriere suplimentar\u0103"},
  };
  for (const Limit& l : limits)
    if (l.Text->size() > l.Max) {
      strErr1 = QString::fromUtf16(l.Label);
      strErr2 = IntStr(l.Max);
      return fail(261);
    }
  return true;
}

bool TAddress::IsValidCountry(TAddressType addressType, const QString& acceptedText) const {
  if (!IsOutRomania || addressType != atPerson || Description.isEmpty()) return true;
  const QString text = AddrFoldCountryText(Description);
  const QString accepted = AddrFoldCountryText(acceptedText);
  if (!accepted.isEmpty() && text.contains(accepted)) return true;
  const QString padded = u' ' + text + u' ';
  for (int i = 0; i < kCountryCount; ++i) {
    const QString name = AddrFoldCountryText(QString::fromUtf16(CountryTable[i].Name));
    if (name.isEmpty() || name == QLatin1String("ROMANIA")) continue;
    if (padded.contains(u' ' + name + u' ')) return true;
  }
  return false;
}

bool TAddress::IsEqualWith(const TAddress& o) const {
  return FDistrictName == o.FDistrictName && FStreetName == o.FStreetName && FSiruta == o.FSiruta &&
         FDestTerenType == o.FDestTerenType && IsOutRomania == o.IsOutRomania &&
         IsLocNeident == o.IsLocNeident && DistrictType == o.DistrictType && StreetType == o.StreetType &&
         PostalNumber == o.PostalNumber && Block == o.Block && Entry == o.Entry && Floor == o.Floor &&
         ApNo == o.ApNo && ZipCode == o.ZipCode && Description == o.Description && Section == o.Section;
}

QString TAddress::GetElemDifWith(const TAddress& o) const {
  // A list of its own: the checks call this on worker threads.
  QStringList words;
  auto add = [&](bool differs, const char16_t* word) {
    if (differs) words.append(QString::fromUtf16(word));
  };
  add(IsOutRomania != o.IsOutRomania, u"adresa \u00EEn afara Rom\u00E2niei");
  add(IsLocNeident != o.IsLocNeident, u"localitatea neidentificat\u0103");
  add(FSiruta != o.FSiruta, u"Siruta");
  add(FDestTerenType != o.FDestTerenType, u"destina\u0163ia terenului");
  add(DistrictType != o.DistrictType, u"tipul subunit\u0103\u0163ii administrative");
  add(FDistrictName != o.FDistrictName, u"numele subunit\u0103\u0163ii administrative");
  add(StreetType != o.StreetType, u"tipul str\u0103zii");
  add(FStreetName != o.FStreetName, u"numele str\u0103zii");
  add(PostalNumber != o.PostalNumber, u"num\u0103rul po\u015Ftal");
  add(Block != o.Block, u"blocul");
  add(Entry != o.Entry, u"scara");
  add(Floor != o.Floor, u"etajul");
  add(ApNo != o.ApNo, u"apartamentul");
  add(ZipCode != o.ZipCode, u"codul po\u015Ftal");
  add(Description != o.Description, u"descrierea suplimentar\u0103");
  add(Section != o.Section, u"tronsonul");
  return AddrJoinEnum(words);
}

// ---------------------------------------------------------------- copies

void TAddress::CopyFrom(const TAddress& src) {
  Clear();
  AddrId = src.AddrId;
  IsOutRomania = src.IsOutRomania, IsForPerson = src.IsForPerson, IsLocNeident = src.IsLocNeident;
  FSiruta = src.FSiruta, FDestTerenType = src.FDestTerenType, FSirSupAsRead = src.FSirSupAsRead;
  DistrictType = src.DistrictType, StreetType = src.StreetType;
  SetDistrictName(src.FDistrictName);
  SetStreetName(src.FStreetName);
  PostalNumber = src.PostalNumber, Block = src.Block, Entry = src.Entry, Floor = src.Floor, ApNo = src.ApNo;
  ZipCode = src.ZipCode, Description = src.Description, Section = src.Section;
}

void TAddress::CopyFromImobToConstr(const TAddress& src) {
  AddrId = src.AddrId;
  IsOutRomania = src.IsOutRomania, IsForPerson = src.IsForPerson, IsLocNeident = src.IsLocNeident;
  FSiruta = src.FSiruta, FDestTerenType = src.FDestTerenType, FSirSupAsRead = src.FSirSupAsRead;
  DistrictType = src.DistrictType, FDistrictName = src.FDistrictName;
  StreetType = src.StreetType, FStreetName = src.FStreetName;
  PostalNumber = src.PostalNumber, ZipCode = src.ZipCode, Description = src.Description;
}

void TAddress::CopyFromConstrToImob(const TAddress& src) {
  Clear();
  CopyFromImobToConstr(src);
}

// ---------------------------------------------------------------- texts

bool TAddress::FindAdrNames(QString& jud, QString& uat, QString& loc, bool& isBuc, int8_t& uatKind,
                            int8_t& locKind) const {
  jud.clear(), uat.clear(), loc.clear();
  isBuc = false, uatKind = -1, locKind = -1;
  const TObjSiruta& reg = ObjSiruta();
  if (reg.CountSiruta() == 0) return false;
  int idxJud = -1;
  int32_t sirUat = 0;
  uint8_t intrav = 255;
  if (!reg.FindAdrFromSiruta(FSiruta, idxJud, sirUat, intrav, uat, loc, uatKind, locKind)) return false;
  jud = reg.GetJudet(idxJud).DenJud;
  isBuc = reg.JudetIsBuc(idxJud);
  return true;
}

QString TAddress::GetTextDistrict() const {
  if (!IsIntravilan() || FDistrictName.isEmpty()) return {};
  if (DistrictType < 0 || DistrictType > 3) return FDistrictName;
  return QString::fromUtf16(kAddrDistrictAbbrev[DistrictType]) + u' ' + FDistrictName;
}

QString TAddress::GetTextStrada() const {
  if (!IsIntravilan() || FStreetName.isEmpty()) return {};
  if (StreetType < 0) return FStreetName;
  return CodeText(ctStreetType, StreetType, 3) + u' ' + FStreetName;
}

QString TAddress::GetTextNrPostal() const {
  if (!IsIntravilan() || PostalNumber.isEmpty()) return {};
  return QStringLiteral("nr. ") + PostalNumber;
}

QString TAddress::GetUAT() const { return ObjSiruta().GetTeritAdmin(FSiruta); }

QString TAddress::GetTextUAT() const {
  const QString u = GetUAT();
  return u.isEmpty() ? QString() : QStringLiteral("UAT ") + u;
}

// County, UAT and locality of an address, looked up once.
struct AddrNames {
  QString Jud, Uat, Loc;
  bool Buc = false;
  int8_t UatKind = -1, LocKind = -1;
  bool Ok = false;
};
static AddrNames AddrNamesOf(const TAddress& a) {
  AddrNames n;
  n.Ok = a.FindAdrNames(n.Jud, n.Uat, n.Loc, n.Buc, n.UatKind, n.LocKind);
  return n;
}

QString TAddress::GetTextLoc() const { return AddrNamesOf(*this).Loc; }

QString TAddress::GetTextLocImobil(bool useShortLoc) const {
  const AddrNames n = AddrNamesOf(*this);
  if (!IsIntravilan() || !n.Ok || n.Loc.isEmpty() || n.Buc) return {};
  return (useShortLoc ? QStringLiteral("Loc. ") : QStringLiteral("Localitatea ")) + n.Loc;
}

QString TAddress::GetJud() const { return AddrNamesOf(*this).Jud; }

static QString AddrCountyText(const AddrNames& n) {
  if (n.Jud.isEmpty()) return {};
  return (n.Buc ? QStringLiteral("Mun. ") : QStringLiteral("Jud. ")) + n.Jud;
}

QString TAddress::GetTextJud() const {
  const AddrNames n = AddrNamesOf(*this);
  return n.Ok ? AddrCountyText(n) : QString();
}

// The UAT and locality parts of an address in the person or document style.
static QStringList AddrUatLocParts(const TAddress& a, bool person, const AddrNames& n) {
  const QString& uat = n.Uat;
  const QString& loc = n.Loc;
  const bool buc = n.Buc;
  const int8_t uatKind = n.UatKind, locKind = n.LocKind;
  QStringList parts;
  if (person) {
    if (buc) {
      if (!uat.isEmpty()) parts.append(QStringLiteral("Sect. ") + uat.section(u' ', -1));
    } else if (!uat.isEmpty()) {
      parts.append(SirutaKindAbbrev(uatKind) + uat);
    }
    if (a.IsIntravilan()) {
      if (a.IsLocNeident)
        parts.append(QStringLiteral("Loc. Neidentificat\u0103"));
      else if (!loc.isEmpty() && loc != uat && !buc)
        parts.append(SirutaKindAbbrev(locKind) + loc);
    }
  } else {
    if (!uat.isEmpty()) parts.append(QStringLiteral("UAT ") + uat);
    if (a.IsIntravilan() && !buc && !loc.isEmpty()) parts.append(QStringLiteral("Localitatea ") + loc);
  }
  return parts;
}

static QString AddrJoinParts(const QStringList& parts, const QString& sep) {
  QString out;
  for (const QString& p : parts)
    if (!p.isEmpty()) out += p + sep;
  if (!sep.isEmpty() && out.endsWith(sep)) out.chop(sep.size());
  return TrimBlanks(out);
}

QString TAddress::GetTextUATLocJudImobil(const QString& chDesp, bool aIsForPerson) const {
  const AddrNames n = AddrNamesOf(*this);
  if (!n.Ok) return {};
  QStringList parts = AddrUatLocParts(*this, aIsForPerson, n);
  parts.append(AddrCountyText(n));
  return AddrJoinParts(parts, chDesp);
}

QString TAddress::GetText(bool aIsForConstr) const {
  QStringList parts;
  if (FSiruta > 0) {
    const AddrNames n = AddrNamesOf(*this);
    if (n.Ok) {
      parts.append(AddrCountyText(n));
      parts += AddrUatLocParts(*this, IsForPerson, n);
    }
    if (IsIntravilan()) {
      auto add = [&](const char16_t* head, const QString& v) {
        if (!v.isEmpty()) parts.append(QString::fromUtf16(head) + v);
      };
      parts.append(GetTextDistrict());
      parts.append(GetTextStrada());
      add(u"nr. ", PostalNumber);
      add(u"Tronson ", Section);
      if (aIsForConstr) add(u"bl. ", Block), add(u"sc. ", Entry), add(u"et. ", Floor), add(u"ap. ", ApNo);
      add(u"Cod po\u015Ftal ", ZipCode);
    }
  }
  parts.append(JoinLinesWithSep(Description));
  return AddrJoinParts(parts, plovit::cadastre::SepAdr);
}

// Whether GetText() is empty, from the fields: a part that holds anything but
// blanks makes the text non-empty, and with no part at all it is empty; only
// blank parts leave the answer to the text itself (its separators).
bool TAddress::IsEmpty() const {
  auto hasNonBlank = [](const QString& v) {
    for (const QChar c : v)
      if (c != u' ') return true;
    return false;
  };
  bool blankParts = false;
  // A part of its own: a non-blank one answers, a blank one is counted.
  auto part = [&](const QString& v) {
    if (v.isEmpty()) return false;
    if (hasNonBlank(v)) return true;
    blankParts = true;
    return false;
  };
  if (FSiruta > 0 && IsIntravilan()) {
    // These parts begin with their name ("nr. ", "Tronson " ...).
    if (!PostalNumber.isEmpty() || !Section.isEmpty() || !Block.isEmpty() || !Entry.isEmpty() ||
        !Floor.isEmpty() || !ApNo.isEmpty() || !ZipCode.isEmpty())
      return false;
    // The district and street names are the end of their parts.
    if (part(FDistrictName) || part(FStreetName)) return false;
  }
  if (!Description.isEmpty() && part(JoinLinesWithSep(Description))) return false;
  if (FSiruta > 0) {
    const AddrNames n = AddrNamesOf(*this);
    if (n.Ok) {
      if (!n.Jud.isEmpty()) return false;  // "Jud. " or "Mun. " and the county
      for (const QString& p : AddrUatLocParts(*this, IsForPerson, n))
        if (part(p)) return false;
    }
  }
  return blankParts ? GetText().isEmpty() : true;
}

QString TAddress::GetTextForPerson() const {
  TAddress a = *this;
  a.IsForPerson = true;
  return a.GetText(true);
}

// ---------------------------------------------------------------- markers

bool TAddress::IsSuplimentarInfo() const { return FSiruta == 1 && DistrictType == 0 && StreetType == 14; }
bool TAddress::IsSuplimentarInfoRT() const { return FSiruta == 1 && DistrictType == 2 && StreetType == 6; }
bool TAddress::IsSuplimentarInfoUI1() const { return FSiruta == 1 && DistrictType == 2 && StreetType == 10; }
bool TAddress::IsSuplimentarInfoPV() const { return FSiruta == 1 && DistrictType == 3 && StreetType == 9; }
bool TAddress::IsSuplimentarInfoDM() const { return FSiruta == 1 && DistrictType == 3 && StreetType == 12; }
bool TAddress::IsInfoPersAut() const { return FSiruta == 2 && DistrictType == 2 && StreetType == 15; }
bool TAddress::IsDataLegalPerson() const {
  return FSiruta == 0 && DistrictType == 3 && StreetType == 15 && StrToIntDefRange(Entry, 1, 2147483647, 0) > 0;
}
bool TAddress::IsAnyMarker() const {
  return IsSuplimentarInfo() || IsSuplimentarInfoRT() || IsSuplimentarInfoUI1() || IsSuplimentarInfoPV() ||
         IsSuplimentarInfoDM() || IsInfoPersAut() || IsDataLegalPerson();
}

// ---------------------------------------------------------------- TLocalitate

bool TLocalitate::IsEqualWith(const TLocalitate& o) const {
  return Siruta == o.Siruta && DistrictType == o.DistrictType && DistrictName == o.DistrictName &&
         ZipCode == o.ZipCode;
}

QString TLocalitate::GetTextLoc(bool isForPerson) const {
  TAddress a;
  a.SetAddressSiruta(Siruta);
  a.DistrictType = DistrictType;
  a.SetDistrictName(DistrictName);
  a.ZipCode = ZipCode;
  QString t = a.GetTextUATLocJudImobil(QStringLiteral(", "), isForPerson);
  if (t.isEmpty()) return t;
  if (!a.DistrictName().isEmpty() && !a.GetTextDistrict().isEmpty()) t += QStringLiteral(", ") + a.GetTextDistrict();
  if (!ZipCode.isEmpty()) t += QStringLiteral(", Cod po\u015Ftal ") + ZipCode;
  return t;
}

void TLocalitate::ReadFromIniFile(const TIniFis* ini, const QString& s) {
  if (!ini) return;
  Clear();
  Siruta = ini->ReadInteger(s, QStringLiteral("Siruta"), Siruta);
  const int dt = ini->ReadInteger(s, QStringLiteral("DistrictType"), DistrictType);
  DistrictType = dt >= 0 && dt <= 3 ? int8_t(dt) : int8_t(-1);
  DistrictName = ini->ReadString(s, QStringLiteral("DistrictName"), DistrictName);
  ZipCode = ini->ReadString(s, QStringLiteral("ZipCode"), ZipCode);
}

void TLocalitate::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  ini->WriteInteger(s, QStringLiteral("Siruta"), Siruta);
  ini->WriteInteger(s, QStringLiteral("DistrictType"), DistrictType);
  ini->WriteString(s, QStringLiteral("DistrictName"), DistrictName);
  ini->WriteString(s, QStringLiteral("ZipCode"), ZipCode);
}

// ---------------------------------------------------------------- lists

int TAddressList::Find(const TAddress& address) const {
  for (int i = 0; i < Count(); ++i)
    if (FItems[i] && FItems[i]->IsEqualWith(address)) return i;
  return -1;
}

int TAddressList::AddNoDuplicate(TAddress& address) {
  const int i = Find(address);
  if (i >= 0) {
    address.AddrId = i + 1;
    return i;
  }
  address.AddrId = Count() + 1;
  FItems.push_back(std::make_unique<TAddress>(address));
  return Count() - 1;
}

TAddress TAddressList::GetAddress(int index) const {
  if (index < 0 || index >= Count() || !FItems[index]) return TAddress();
  return *FItems[index];
}

void TAddressList::SetAddress(int index, const TAddress& value) {
  if (index < 0 || index >= Count()) return;
  FItems[index] = std::make_unique<TAddress>(value);
}

TAddress GetAddressById(int32_t id, const TAddressArray& addresses) {
  for (const TAddress& a : addresses)
    if (a.AddrId == id) return a;
  return TAddress();
}

void GetUatJudOfAddrId(int32_t id, const TAddressArray& addresses, QString& uat, QString& jud) {
  uat.clear(), jud.clear();
  for (const TAddress& a : addresses)
    if (a.AddrId == id) {
      uat = a.GetUAT(), jud = a.GetJud();
      return;
    }
}

void RemoveDuplicateAddresses(TAddressArray& addresses) {
  if (addresses.size() < 2) return;
  TAddressList list;
  TAddressArray out;
  for (const TAddress& a : addresses) {
    TAddress probe = a;
    const int before = list.Count();
    list.AddNoDuplicate(probe);
    if (list.Count() > before) out.push_back(a);
  }
  addresses = std::move(out);
}

int IndexOfLocalitate(const TLocalitateArray& array, const TLocalitate& loc) {
  for (size_t i = 0; i < array.size(); ++i)
    if (array[i].IsEqualWith(loc)) return int(i);
  return -1;
}

}  // namespace plovit::cadastre
