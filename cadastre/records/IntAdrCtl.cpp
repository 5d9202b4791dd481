#include "IntAdrCtl.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <tuple>

#include "AncpiXml.h"
#include "CodPostVUD.h"
#include "CodesVUD.h"
#include "ConvVal.h"
#include "FisAncpiAll.h"
#include "FisAncpiCP.h"
#include "FctStr.h"
#include "MsgVUD.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "SirutaVUD.h"
#include "StrList.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

constexpr int kDestExtravilan = 0, kDestIntravilan = 1;

QString Neident() { return QString::fromUtf16(kLocNeident); }

}  // namespace

QString TIntAdrCtl::FieldCaption(TAdrField f) {
  switch (f) {
    case TAdrField::DistrictName: return QStringLiteral("Nume subunitate administrativă");
    case TAdrField::StreetName: return QStringLiteral("Denumire arteră");
    case TAdrField::PostalNumber: return QStringLiteral("Număr poştal");
    case TAdrField::Section: return QStringLiteral("Tronson");
    case TAdrField::Block: return QStringLiteral("Bloc");
    case TAdrField::Entry: return QStringLiteral("Scara");
    case TAdrField::Floor: return QStringLiteral("Etaj");
    case TAdrField::ApNo: return QStringLiteral("Apartament");
    case TAdrField::ZipCode: return QStringLiteral("Cod poştal");
    case TAdrField::Description: return QStringLiteral("Descriere suplimentară");
    default: return QString();
  }
}

void TIntAdrCtl::SetAllCfgValue(TAddressType kind, const QString& iniSect, const TAddress& address) {
  FKind = kind;
  FIniSect = iniSect;
  FAddress.CopyFrom(address);
  FAddress.AddrId = address.AddrId;
  Counties.clear();
  TStringList list;
  ObjSiruta().LoadJudete(&list);
  Counties = list.ToStringList();
  ClearAddress();
  int32_t selSiruta = 0;
  QString selZip;
  if (!iniSect.isEmpty()) {
    TIniFis ini(cadastre::VudIniFileName, true);
    selSiruta = ini.ReadInteger(iniSect, QStringLiteral("SelSiruta"), 0);
    selZip = ini.ReadString(iniSect, QStringLiteral("SelZipCode"), QString());
  }
  ShowAddress(FAddress);
  // A new address starts in the locality last accepted in this section.
  if (SelSiruta() == 0 && selSiruta > 0 && FAddress.IsEmpty()) {
    SelectBySiruta(selSiruta, false);
    if (!selZip.isEmpty()) ZipCode = selZip;
  }
}

void TIntAdrCtl::SetCounty(int index) {
  County = index >= 0 && index < Counties.size() ? index : -1;
  Uats.clear(), Localities.clear();
  FUatCodes.clear(), FLocCodes.clear();
  Uat = -1, Locality = -1, Dest = -1, DistrictType = -1;
  TStringList list;
  ObjSiruta().LoadSelSirutaTerAdm(true, County, &list, true);
  Uats = list.ToStringList();
  for (int i = 0; i < Uats.size(); ++i) FUatCodes.push_back(ObjSiruta().GetSirutaTeritAdm(i));
  TakeLocalityZip();
}

void TIntAdrCtl::SetUat(int index) {
  Uat = index >= 0 && index < Uats.size() ? index : -1;
  Dest = ForPersonOrApartment() ? kDestIntravilan : -1;
  Localities.clear(), FLocCodes.clear();
  Locality = -1, DistrictType = -1;
  TakeLocalityZip();
  if (ForPersonOrApartment()) SetDest(Dest);
}

void TIntAdrCtl::SetDest(int index) {
  Dest = index == kDestExtravilan || index == kDestIntravilan ? index : -1;
  Localities.clear(), FLocCodes.clear();
  Locality = -1, DistrictType = -1;
  if (Dest == kDestIntravilan && Uat >= 0) {
    TStringList list;
    ObjSiruta().LoadSelSirutaLoc(County, FUatCodes[size_t(Uat)], false, &list);
    for (int i = 0; i < list.Count(); ++i) {
      Localities << list.Strings(i);
      FLocCodes.push_back(int32_t(list.Objects(i)));
    }
    if (cadastre::IsSystematicMode && FKind == atPerson && !ObjSiruta().JudetIsBuc(County)) {
      Localities << Neident();
      FLocCodes.push_back(0);
    }
  }
  TakeLocalityZip();
}

void TIntAdrCtl::SetLocality(int index) {
  const bool wasNeident = IsLocNeident();
  const int before = Locality;
  Locality = index >= 0 && index < Localities.size() ? index : -1;
  if (IsLocNeident()) {
    if (!wasNeident) FLastCodPost = ZipCode, FLastCodPostLoc = before;
    ZipCode = QString::fromUtf16(kZipUnknown);
    return;
  }
  // Back from "Neidentificată" to the locality it left: the code typed for it.
  const bool back = wasNeident && Locality == FLastCodPostLoc && Locality >= 0;
  if (back) ZipCode = FLastCodPost;
  else if (Locality != before || wasNeident) TakeLocalityZip();
  FLastCodPost.clear();
  FLastCodPostLoc = -1;
  FLastCodPostLoc = -1;
}

void TIntAdrCtl::TakeLocalityZip() {
  const bool located = Dest == kDestIntravilan && Locality >= 0 && Locality < int(FLocCodes.size()) &&
                       FLocCodes[size_t(Locality)] > 0;
  ZipCode = located ? ObjCodPost().FindUnicCodPostal(FLocCodes[size_t(Locality)], DistrictName.trimmed(), -1, QString(),
                                                     QString(), QString(), QString(), StreetTypeTable())
                    : QString();
}

void TIntAdrCtl::ZipCodeLeft() {
  if (ZipCode.contains(QString::fromUtf16(kZipUnknown))) ZipCode = QString::fromUtf16(kZipUnknown);
}

bool TIntAdrCtl::IsLocNeident() const {
  return Locality >= 0 && Locality < Localities.size() && FLocCodes[size_t(Locality)] == 0 &&
         Localities.at(Locality) == Neident();
}

int32_t TIntAdrCtl::SelSiruta() const {
  if (Locality >= 0 && Locality < int(FLocCodes.size()) && FLocCodes[size_t(Locality)] > 0)
    return FLocCodes[size_t(Locality)];
  if (Uat >= 0 && Uat < int(FUatCodes.size())) return FUatCodes[size_t(Uat)];
  if (County >= 0) return ObjSiruta().GetSirutaJudet(County);
  return 0;
}

QString TIntAdrCtl::SirutaHint(TAdrField f) const {
  int32_t code = 0;
  if (f == TAdrField::County && County >= 0) code = ObjSiruta().GetSirutaJudet(County);
  if (f == TAdrField::Uat && Uat >= 0) code = FUatCodes[size_t(Uat)];
  if (f == TAdrField::Locality && Locality >= 0) code = FLocCodes[size_t(Locality)];
  return code > 0 ? QStringLiteral("SIRUTA: ") + IntStr(code) : QString();
}

bool TIntAdrCtl::OfficeShown() const { return !OutRomania && FKind != atPerson && Uat >= 0; }

QString TIntAdrCtl::OfficeText() const {
  if (Uat < 0) return QString();
  const QString office = ObjSiruta().GetBcpi(FUatCodes[size_t(Uat)]);
  if (office.isEmpty()) return office;
  return office.startsWith(QStringLiteral("BRP")) ? office : QStringLiteral("BCPI ") + office;
}

bool TIntAdrCtl::Enabled(TAdrField f) const {
  if (f == TAdrField::OutRomania) return FKind == atPerson;
  if (f == TAdrField::Description) return true;
  if (OutRomania) return false;
  const bool intra = Dest == kDestIntravilan, loc = intra && Locality >= 0;
  switch (f) {
    case TAdrField::County: return true;
    case TAdrField::Uat: return County >= 0;
    case TAdrField::Dest: return Uat >= 0 && (FKind == atBuilding || FKind == atLand);
    case TAdrField::Locality:
    case TAdrField::StreetType:
    case TAdrField::PostalNumber: return intra;
    case TAdrField::StreetName: return intra && StreetType >= 0;
    case TAdrField::DistrictType:
    case TAdrField::ZipCode: return loc;
    case TAdrField::DistrictName: return loc && DistrictType >= 0;
    case TAdrField::Section:
    case TAdrField::Block: return loc && (FKind == atPerson || FKind == atBuilding || FKind == atApartment);
    case TAdrField::Entry:
    case TAdrField::Floor:
    case TAdrField::ApNo: return loc && ForPersonOrApartment();
    default: return false;
  }
}

bool TIntAdrCtl::SelectBySiruta(int32_t code, bool unidentified) {
  int idxJud = -1;
  int32_t sirUat = 0;
  uint8_t intra = 255;
  QString uatName, locName;
  TSirutaKind uatKind, locKind;
  if (!ObjSiruta().FindAdrFromSiruta(code, idxJud, sirUat, intra, uatName, locName, uatKind, locKind)) return false;
  SetCounty(idxJud);
  int uat = -1;
  for (int i = 0; i < Uats.size() && uat < 0; ++i)
    if (Uats.at(i).compare(uatName, Qt::CaseInsensitive) == 0) uat = i;
  SetUat(uat);
  SetDest(ForPersonOrApartment() ? kDestIntravilan : (intra == 255 ? -1 : int(intra)));
  if (unidentified) locName = Neident();
  if (unidentified || intra == kDestIntravilan) {
    int loc = -1;
    for (int i = 0; i < Localities.size() && loc < 0; ++i)
      if (Localities.at(i).compare(locName, Qt::CaseInsensitive) == 0) loc = i;
    SetLocality(loc);
  }
  return true;
}

void TIntAdrCtl::ShowAddress(const TAddress& a) {
  OutRomania = a.IsOutRomania;
  if (!a.IsOutRomania) {
    if (a.Siruta() < 1) SetDest(ForPersonOrApartment() ? kDestIntravilan : (a.DestTerenType() == 255 ? -1 : a.DestTerenType()));
    else SelectBySiruta(a.Siruta(), a.IsLocNeident);
    DistrictType = a.DistrictName().isEmpty() ? -1 : a.DistrictType;
    DistrictName = a.DistrictName().isEmpty() ? QString() : a.DistrictName();
    StreetType = a.StreetName().isEmpty() ? -1 : a.StreetType;
    StreetName = a.StreetName().isEmpty() ? QString() : a.StreetName();
    PostalNumber = a.PostalNumber, Section = a.Section, Block = a.Block, Entry = a.Entry, Floor = a.Floor,
    ApNo = a.ApNo, ZipCode = a.ZipCode;
  }
  Description = a.Description;
}

void TIntAdrCtl::ClearAddress() {
  OutRomania = false;
  SetCounty(-1);
  StreetType = -1;
  Dest = ForPersonOrApartment() ? kDestIntravilan : -1;
  DistrictName.clear(), StreetName.clear(), PostalNumber.clear(), Section.clear(), Block.clear(), Entry.clear(),
      Floor.clear(), ApNo.clear(), ZipCode.clear(), Description.clear();
  FLastCodPost.clear();
  if (ForPersonOrApartment()) SetDest(Dest);
}

QString TIntAdrCtl::JoinedDescription() const {
  QStringList parts;
  const QString sep = cadastre::SepAdr.trimmed();
  for (QString line : Description.split(QRegularExpression(QStringLiteral("\r\n|\n|\r")))) {
    line = line.trimmed();
    if (line.isEmpty() || (!sep.isEmpty() && line == sep)) continue;
    if (!sep.isEmpty() && line.endsWith(sep)) line.chop(sep.size());
    parts << line.trimmed();
  }
  return parts.join(cadastre::SepAdr).trimmed();
}

bool TIntAdrCtl::HasAddressData() const {
  if (County >= 0) return true;
  if ((Uat >= 0 && Enabled(TAdrField::Uat)) || (Locality >= 0 && Enabled(TAdrField::Locality))) return true;
  if (DistrictType >= 0 && Enabled(TAdrField::DistrictName) && !DistrictName.isEmpty()) return true;
  if (StreetType >= 0 && Enabled(TAdrField::StreetName) && !StreetName.isEmpty()) return true;
  const std::pair<TAdrField, const QString*> texts[] = {
      {TAdrField::PostalNumber, &PostalNumber}, {TAdrField::Section, &Section}, {TAdrField::Block, &Block},
      {TAdrField::Entry, &Entry}, {TAdrField::Floor, &Floor}, {TAdrField::ApNo, &ApNo}, {TAdrField::ZipCode, &ZipCode}};
  for (const auto& [f, t] : texts)
    if (Enabled(f) && !t->isEmpty()) return true;
  return !JoinedDescription().isEmpty();
}

bool TIntAdrCtl::Fail(TAdrField f, int number, const QString& a1, const QString& a2) {
  ShowMsgVUD(number, a1, a2);
  FFocus = f;
  FPointerMoved = cadastre::GMutaMouse;
  return false;
}

bool TIntAdrCtl::CheckAddress(bool localityOnly, bool checkZip) {
  FFocus = TAdrField::None;
  FPointerMoved = false;
  if (!localityOnly && !OutRomania) {
    const bool nothing = County < 0 && Uat < 0 && Locality < 0 && DistrictType < 0 && StreetType < 0 &&
                         DistrictName.trimmed().isEmpty() && StreetName.trimmed().isEmpty() &&
                         PostalNumber.trimmed().isEmpty() && Section.trimmed().isEmpty() &&
                         Block.trimmed().isEmpty() && Entry.trimmed().isEmpty() && Floor.trimmed().isEmpty() &&
                         ApNo.trimmed().isEmpty() && JoinedDescription().isEmpty();
    if (nothing) return true;
  }
  if (!localityOnly && OutRomania)
    return JoinedDescription().isEmpty() ? Fail(TAdrField::Description, 80) : true;
  if (County < 0) return Fail(TAdrField::County, 81);
  if (Uat < 0) return Fail(TAdrField::Uat, 82);
  if (Dest < 0) return Fail(TAdrField::Dest, 83);
  if (Dest == kDestIntravilan && Locality < 0) return Fail(TAdrField::Locality, 84);
  if (localityOnly) return true;
  if (DistrictType >= 0 && DistrictName.trimmed().isEmpty()) return Fail(TAdrField::DistrictName, 85);
  if (FKind == atApartment) {
    if (Dest != kDestIntravilan) {
      SetDest(kDestIntravilan);
      return Fail(TAdrField::Dest, 86);
    }
    if (StreetType < 0) return Fail(TAdrField::StreetType, 87);
    const std::tuple<TAdrField, const QString*, int> req[] = {
        {TAdrField::StreetName, &StreetName, 88}, {TAdrField::PostalNumber, &PostalNumber, 89},
        {TAdrField::Block, &Block, 90}, {TAdrField::Entry, &Entry, 91},
        {TAdrField::Floor, &Floor, 92}, {TAdrField::ApNo, &ApNo, 93}};
    for (const auto& [f, t, n] : req)
      if (t->trimmed().isEmpty()) return Fail(f, n);
  } else if (StreetType >= 0 && StreetName.trimmed().isEmpty()) {
    return Fail(TAdrField::StreetName, 88);
  }
  if (checkZip && Enabled(TAdrField::ZipCode)) {
    const QString zip = ZipCode.trimmed();
    if (zip.isEmpty()) return Fail(TAdrField::ZipCode, 94);
    if (zip != QString::fromUtf16(kZipUnknown)) {
      bool exists = false;
      if (!ObjCodPost().FindSirutaCodPostal(zip, SelSiruta(), exists))
        return exists ? Fail(TAdrField::ZipCode, 96) : Fail(TAdrField::ZipCode, 95, zip);
    }
  }
  const std::tuple<TAdrField, QString, int> lengths[] = {
      {TAdrField::DistrictName, DistrictName, 50}, {TAdrField::StreetName, StreetName, 50},
      {TAdrField::PostalNumber, PostalNumber, 50}, {TAdrField::Section, Section, 100},
      {TAdrField::Block, Block, 50}, {TAdrField::Entry, Entry, 50}, {TAdrField::Floor, Floor, 50},
      {TAdrField::ApNo, ApNo, 50}, {TAdrField::ZipCode, ZipCode, 50},
      {TAdrField::Description, JoinedDescription(), 4000}};
  for (const auto& [f, t, max] : lengths)
    if (t.trimmed().size() > max) return Fail(f, 261, FieldCaption(f), IntStr(max));
  return true;
}

bool TIntAdrCtl::ReadAddress(TAddress& out, bool checkZip) {
  if (!CheckAddress(false, checkZip)) return false;
  const int32_t addrId = out.AddrId;
  out.Clear();
  out.AddrId = addrId;  // the dialog does not edit the identifier
  out.IsOutRomania = OutRomania;
  out.IsForPerson = FKind == atPerson;
  if (!OutRomania) {
    out.IsLocNeident = cadastre::IsSystematicMode && FKind == atPerson && IsLocNeident();
    out.SetAddressSiruta(SelSiruta());
    if (Enabled(TAdrField::DistrictType)) out.DistrictType = int8_t(DistrictType);
    if (Enabled(TAdrField::DistrictName)) out.SetDistrictName(DistrictName.trimmed());
    if (Enabled(TAdrField::StreetType)) out.StreetType = int8_t(StreetType);
    if (Enabled(TAdrField::StreetName)) out.SetStreetName(StreetName.trimmed());
    if (Enabled(TAdrField::PostalNumber)) out.PostalNumber = PostalNumber.trimmed();
    if (Enabled(TAdrField::ZipCode)) out.ZipCode = ZipCode.trimmed();
    if (Enabled(TAdrField::Section)) out.Section = Section.trimmed();
    if (Enabled(TAdrField::Block)) out.Block = Block.trimmed();
    if (Enabled(TAdrField::Entry)) out.Entry = Entry.trimmed();
    if (Enabled(TAdrField::Floor)) out.Floor = Floor.trimmed();
    if (Enabled(TAdrField::ApNo)) out.ApNo = ApNo.trimmed();
  }
  out.Description = CollapseSpaces(Description);
  return true;
}

bool TIntAdrCtl::Accept() {
  TAddress read = FAddress;
  if (!ReadAddress(read, true)) return false;
  FAddress = read;
  if (FAddress.Siruta() > 0 && !FIniSect.isEmpty() && !FAddress.IsOutRomania) {
    TIniFis ini(cadastre::VudIniFileName, false);
    if (!ini.MemoryOnly() && !ini.NotWritable()) {
      ini.WriteInteger(FIniSect, QStringLiteral("SelSiruta"), FAddress.Siruta());
      ini.WriteString(FIniSect, QStringLiteral("SelZipCode"), FAddress.ZipCode);
    } else {
      ini.SetOnlyRead(true);
    }
  }
  return true;
}

bool TIntAdrCtl::ParseDescription(QString& remaining) {
  remaining.clear();
  TAddress parsed;
  parsed.IsForPerson = FKind == atPerson;
  const QString text = Description;
  if (!parsed.LoadFromTextLine(text, remaining)) {
    FFocus = TAdrField::Description;
    return false;
  }
  parsed.Description = CollapseSpaces(text);
  ClearAddress();
  ShowAddress(parsed);
  Description = remaining;
  FFocus = TAdrField::Description;
  return true;
}

bool TIntAdrCtl::AddLocToFavorites(QString& notice) {
  notice.clear();
  if (!CheckAddress(true, false)) return false;
  TLocalitate loc;
  loc.Siruta = SelSiruta();
  if (Enabled(TAdrField::DistrictType)) loc.DistrictType = int8_t(DistrictType);
  if (Enabled(TAdrField::DistrictName)) loc.DistrictName = DistrictName.trimmed();
  if (Dest == kDestIntravilan)
    loc.ZipCode = ObjCodPost().FindUnicCodPostal(loc.Siruta, loc.DistrictName, -1, QString(), QString(), QString(),
                                                 QString(), StreetTypeTable());
  return AddLocToFav(loc, notice);
}

bool TIntAdrCtl::LoadLocFromFavorites(const TFavChooser& chooser, int& count) {
  TLocalitate loc;
  if (!LoadLocFromFav(chooser, FKind == atPerson, loc, count)) return false;
  if (!SelectBySiruta(loc.Siruta, false)) return false;
  OutRomania = false;
  DistrictType = loc.DistrictName.isEmpty() ? -1 : loc.DistrictType;
  DistrictName = loc.DistrictName;
  ZipCode = loc.ZipCode;
  return true;
}

bool TIntAdrCtl::CopyToClipboard(bool cut) {
  TAddress a = FAddress;
  if (!ReadAddress(a, true)) return false;
  a.CopyToClipboard();
  if (cut) ClearAddress();
  return true;
}

bool TIntAdrCtl::PasteFromClipboard() {
  TAddress a;
  if (!a.PasteFromClipboard(FKind)) return false;
  ShowAddress(a);
  return true;
}

bool TIntAdrCtl::SearchZipCode(const TZipChooser& chooser, const std::function<bool(const QString&)>& overwriteAsk) {
  FFocus = TAdrField::ZipCode;
  TAddress a = FAddress;
  if (!ReadAddress(a, false)) return false;
  FFocus = TAdrField::ZipCode;
  if (Dest != kDestIntravilan) return false;
  if (IsLocNeident()) {
    ZipCode = QString::fromUtf16(kZipUnknown);
    return true;
  }
  TStringList lines;
  QString code;
  bool widened = false;
  const bool found = ObjCodPost().FindCodPost(a.Siruta(), a.DistrictName(), a.StreetType, a.StreetName(),
                                              a.PostalNumber, a.Block, a.Entry, StreetTypeTable(), &lines, code,
                                              widened);
  if (found && !code.isEmpty()) {
    if (!ZipCode.trimmed().isEmpty() && ZipCode.trimmed() != code && overwriteAsk && !overwriteAsk(code)) return false;
    ZipCode = code;
    return true;
  }
  if (lines.Count() == 0) {
    ShowMsgVUD(25);
    return false;
  }
  QStringList candidates = lines.ToStringList();
  const int chosen = chooser ? chooser(candidates, widened) : -1;
  if (chosen < 0 || chosen >= lines.Count()) return false;
  ZipCode = ObjCodPost().GetCodPost(lines.ObjectInt(chosen));
  return !ZipCode.isEmpty();
}

bool TIntAdrCtl::LoadFromLastWork() {
  if (AskQuestionVUD(323) != 6) return false;
  TAddress a;
  {
    TIniFis ini(cadastre::VudIniFileName, true);
    a.ReadFromIniFile(&ini, FIniSect);
  }
  a.AddrId = FAddress.AddrId;
  ShowAddress(a);
  return true;
}

bool TIntAdrCtl::ClearAsked() {
  if (!HasAddressData() || AskQuestionVUD(324) != 6) return false;
  ClearAddress();
  return true;
}

bool TIntAdrCtl::ImportFromFile(const QString& fileName, const TPickText& pick) {
  const QString shortName = QFileInfo(fileName).fileName();
  if (IsAncpiXmlFileName(fileName)) {
    TAncpiXmlFile xml;
    const TReadResult r = xml.LoadFromFile(fileName);
    if (!r) {
      // The reader's own text names the file and the cause; a missing or
      // element-less document is still the file without information.
      if (r.reason.isEmpty()) ShowMsgVUD(1, shortName);
      else MsgSink().ShowErrMsg(r.reason, true, false, true);
      return false;
    }
    TAddressArray list;
    if (!xml.GetAddressList(FKind, list) || list.empty()) {
      ShowMsgVUD(21);
      return false;
    }
    RemoveDuplicateAddresses(list);
    QStringList texts;
    for (TAddress& a : list) {
      if (FKind == atPerson) a.IsForPerson = true;
      texts << a.GetText();
    }
    const int chosen = pick ? pick(QString::fromUtf8("adresă"), texts) : -1;
    if (chosen < 0 || chosen >= int(list.size())) return false;
    ShowAddress(list[size_t(chosen)]);
    return true;
  }
  if (!IsCPFileName(fileName)) return false;
  TObjCP cp;
  const int code = cp.LoadFromCPFile(fileName);
  if (code != cpOk) {
    if (code == cpEmpty) ShowMsgVUD(1, fileName);
    else if (code == cpNotCP || code == cpBadVersion) ShowMsgVUD(code);
    else ShowMsgVUD(4, fileName, cp.LastError());
    return false;
  }
  const CP_FileDescription& d = cp.FileDescription();
  const auto txt = [](const QByteArray& b) { return DecodeCodePage(b).trimmed(); };
  ClearAddress();
  SelectBySiruta(d.SIRUTA, false);
  const QString district = txt(d.DistrictName), street = txt(d.StreetName);
  if (!district.isEmpty()) {
    const uint8_t t = DistrictTypeFromName(txt(d.DistrictType));
    DistrictType = t == 255 ? -1 : int(t);
    DistrictName = district;
  } else {
    DistrictType = -1;
  }
  if (!street.isEmpty()) {
    const uint8_t t = StreetTypeFromName(txt(d.StreetType));
    StreetType = t == 255 ? -1 : int(t);
    StreetName = street;
  } else {
    StreetType = -1;
  }
  PostalNumber = txt(d.StreetNo);
  Section.clear();
  Block = txt(d.BuildNo);
  Entry = txt(d.EntranceNo);
  Floor = txt(d.FloorNo);
  ApNo = txt(d.ApartmentNo);
  ZipCode.clear();
  Description = txt(d.AddressDescription);
  return true;
}

bool TIntAdrCtl::SearchBySirutaText(const QString& text) {
  bool ok = false;
  const qlonglong code = text.trimmed().toLongLong(&ok);
  if (!ok || code < 0 || code > 2147483647) return false;
  if (SelectBySiruta(int32_t(code), false)) return true;
  ShowMsgVUD(22, text);
  return false;
}

}  // namespace plovit::cadastre
