// The stored and exchanged forms of TAddress (AddressVUD.h).
#include <QBuffer>
#include <memory>
#include <new>
#include <utility>

#include "AddressVUD.h"
#include "CodPostVUD.h"
#include "CodesVUD.h"
#include "FctStr.h"
#include "MyIniFis.h"
#include "SirutaVUD.h"
#include "UtilClipbrd.h"
#include "UtilStream.h"
#include "VudStream.h"

namespace plovit::cadastre {

namespace {

QString AddrFormStreetCode(int8_t t) { return t < 0 ? QString() : CodeText(ctStreetType, t, 1); }
QString AddrFormDistrictCode(int8_t t) { return t < 0 ? QString() : CodeText(ctDistrictType, t, 1); }
int8_t AddrFormType(uint8_t v) { return v == kCodeNone ? int8_t(-1) : int8_t(v); }

void AddrSetWhy(QString* why, const QString& text) {
  if (why) *why = text;
}

// One CSV field of an address: it must be present (a separator or a last
// field still in the line) and a quoted field must be closed.
// The text is read from pos on, left whole until the address is read.
bool AddrTakeCsvField(QStringView text, qsizetype& pos, QChar sep, bool quoted, QString& value) {
  if (pos >= text.size()) return false;
  if (quoted && text.at(pos) == u'"' && text.indexOf(u'"', pos + 1) < 0) return false;
  value = TakeFieldCharAt(text, pos, sep, quoted, quoted);
  return true;
}

}  // namespace

// ---------------------------------------------------------------- stream

void TAddress::SaveToStream(QIODevice* stream) const {
  if (!stream) return;
  QIODevice& s = *stream;
  VudWriteLE<uint8_t>(s, IsOutRomania ? 1 : 0);
  VudWriteLE<uint8_t>(s, IsLocNeident ? 1 : 0);
  VudWriteLE<int32_t>(s, FSiruta);
  VudWriteLE<int8_t>(s, DistrictType);
  StreamWriteStr(s, FDistrictName);
  VudWriteLE<int8_t>(s, StreetType);
  for (const QString* t : {&FStreetName, &PostalNumber, &Block, &Entry, &Floor, &ApNo, &ZipCode, &Description,
                           &Section})
    StreamWriteStr(s, *t);
}

bool TAddress::LoadFromStream(QIODevice* stream, bool& outOfMem, QString* why) {
  if (!stream) return AddrSetWhy(why, QStringLiteral("No stream")), false;
  if (stream->bytesAvailable() <= 0) return AddrSetWhy(why, QStringLiteral("The stream is empty")), false;
  try {
    QIODevice& s = *stream;
    TAddress t;
    uint8_t outRo = 0, neident = 0;
    int32_t siruta = 0;
    int8_t dType = -1, sType = -1;
    QString dName, sName;
    const QString cut = QStringLiteral("The address stream ends early or is not an address");
    if (!VudReadLE(s, outRo) || !VudReadLE(s, neident) || !VudReadLE(s, siruta) || !VudReadLE(s, dType) ||
        !StreamReadStr(s, dName) || !VudReadLE(s, sType))
      return AddrSetWhy(why, cut), false;
    QString* texts[] = {&sName, &t.PostalNumber, &t.Block, &t.Entry, &t.Floor, &t.ApNo, &t.ZipCode,
                        &t.Description, &t.Section};
    for (QString* x : texts)
      if (!StreamReadStr(s, *x)) return AddrSetWhy(why, cut), false;
    if (outRo > 1 || neident > 1 || dType < -1 || dType > 3 || sType < -1 || sType > 15)
      return AddrSetWhy(why, QStringLiteral("The stream holds values no address has")), false;
    t.IsOutRomania = outRo != 0;
    t.IsLocNeident = neident != 0;
    t.DistrictType = dType, t.StreetType = sType;
    t.SetDistrictName(dName);
    t.SetStreetName(sName);
    t.SetAddressSiruta(siruta);
    *this = t;
    return true;
  } catch (const std::bad_alloc&) {
    outOfMem = true;
    AddrSetWhy(why, QStringLiteral("Out of memory while reading an address"));
    return false;
  }
}

// ---------------------------------------------------------------- CSV

QString TAddress::SaveToCsvString(QChar chCsv) const {
  QString out;
  out.reserve(64);
  AppendCsv(out, chCsv);
  return out;
}

void TAddress::AppendCsv(QString& out, QChar chCsv) const {
  // An address outside Romania is written with SIRUTA 0 through a copy: the
  // record itself does not change.
  TAddress outside;
  if (IsOutRomania) outside = *this, outside.SetAddressSiruta(0);
  const TAddress& c = IsOutRomania ? outside : *this;
  auto put = [&](const QString& v) {
    out += v;
    out += chCsv;
  };
  auto putQ = [&](const QString& v) { put(QuoteCsvField(v, chCsv)); };
  put(QStringLiteral("Adr"));
  put(BoolToFT(c.IsLocNeident));
  put(c.IsOutRomania ? QStringLiteral("-1") : IntStr(c.FSiruta));
  putQ(ReplaceCtrlChars(c.Description));
  if (c.IsIntravilan()) {
    put(AddrFormDistrictCode(c.DistrictType));
    putQ(c.FDistrictName);
    put(AddrFormStreetCode(c.StreetType));
    putQ(c.FStreetName);
    for (const QString* t : {&c.PostalNumber, &c.Section, &c.Block, &c.Entry, &c.Floor, &c.ApNo, &c.ZipCode})
      putQ(*t);
  }
}

bool TAddress::LoadFromCsvString(QString& str, QChar chCsv, QString* why) {
  // What is read leaves the front of str only once the address has read.
  qsizetype pos = 0;
  if (!LoadFromCsvAt(str, pos, chCsv, why)) return false;
  str.remove(0, pos);
  return true;
}

bool TAddress::LoadFromCsvAt(QStringView str, qsizetype& at, QChar chCsv, QString* why) {
  if (at >= str.size()) return AddrSetWhy(why, QStringLiteral("No address text")), false;
  // The place passes the address only once it has read.
  qsizetype pos = at;
  const auto done = [&] {
    at = pos;
    return true;
  };
  if (TakePlainFieldAt(str, pos, chCsv) != QLatin1String("Adr")) {
    Clear();
    return done();
  }
  const QString broken = QStringLiteral("The address text is cut short or has an unclosed quote");
  QString fNeident, fSiruta, fDescr;
  if (!AddrTakeCsvField(str, pos, chCsv, false, fNeident) || !AddrTakeCsvField(str, pos, chCsv, false, fSiruta) ||
      !AddrTakeCsvField(str, pos, chCsv, true, fDescr))
    return AddrSetWhy(why, broken), false;
  const int32_t code = StrToIntDefRange(fSiruta, -1, 2147483647, 0);
  // Whether the urban part follows depends on the register: without it the
  // fields after the description cannot be told from the caller's own.
  if (code > 0 && !ObjSiruta().IsLoaded())
    return AddrSetWhy(why, QStringLiteral("The SIRUTA register is not loaded: the address cannot be read")),
           false;
  TAddress t;
  t.IsLocNeident = FirstChar(fNeident, u' ') == u'T';
  t.SetAddressSiruta(code);
  if (code == -1) {
    t.IsOutRomania = true;
    t.SetAddressSiruta(0);
  }
  t.Description = RestoreCtrlChars(fDescr);
  if (t.IsIntravilan()) {
    QString dCode, dName, sCode, sName;
    if (!AddrTakeCsvField(str, pos, chCsv, false, dCode) || !AddrTakeCsvField(str, pos, chCsv, true, dName) ||
        !AddrTakeCsvField(str, pos, chCsv, false, sCode) || !AddrTakeCsvField(str, pos, chCsv, true, sName))
      return AddrSetWhy(why, broken), false;
    for (QString* x : {&t.PostalNumber, &t.Section, &t.Block, &t.Entry, &t.Floor, &t.ApNo, &t.ZipCode})
      if (!AddrTakeCsvField(str, pos, chCsv, true, *x)) return AddrSetWhy(why, broken), false;
    t.DistrictType = AddrFormType(DistrictTypeFromCode(dCode));
    t.SetDistrictName(dName);
    t.StreetType = AddrFormType(StreetTypeFromCode(sCode));
    t.SetStreetName(sName);
  }
  *this = std::move(t);
  return done();
}

// ---------------------------------------------------------------- settings

void TAddress::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  ini->WriteBool(s, QStringLiteral("IsOutRomania"), IsOutRomania);
  ini->WriteInteger(s, QStringLiteral("Siruta"), FSiruta);
  ini->WriteInteger(s, QStringLiteral("DistrictType"), DistrictType);
  ini->WriteString(s, QStringLiteral("DistrictName"), FDistrictName);
  ini->WriteInteger(s, QStringLiteral("StreetType"), StreetType);
  ini->WriteString(s, QStringLiteral("StreetName"), FStreetName);
  ini->WriteString(s, QStringLiteral("PostalNumber"), PostalNumber);
  ini->WriteString(s, QStringLiteral("Block"), Block);
  ini->WriteString(s, QStringLiteral("Entry"), Entry);
  ini->WriteString(s, QStringLiteral("Floor"), Floor);
  ini->WriteString(s, QStringLiteral("ApNo"), ApNo);
  ini->WriteString(s, QStringLiteral("ZipCode"), ZipCode);
  ini->WriteString(s, QStringLiteral("Section"), Section);
  ini->WriteStringReplaceCtrlChar(s, QStringLiteral("Description"), Description);
}

void TAddress::ReadFromIniFile(const TIniFis* ini, const QString& s) {
  if (!ini) return;
  Clear();
  IsOutRomania = ini->ReadBool(s, QStringLiteral("IsOutRomania"), false);
  const int32_t siruta = ini->ReadInteger(s, QStringLiteral("Siruta"), 0);
  const int dt = ini->ReadInteger(s, QStringLiteral("DistrictType"), -1);
  DistrictType = dt >= 0 && dt <= 3 ? int8_t(dt) : int8_t(-1);
  SetDistrictName(ini->ReadString(s, QStringLiteral("DistrictName"), QString()));
  const int st = ini->ReadInteger(s, QStringLiteral("StreetType"), -1);
  StreetType = st >= 0 && st <= 15 ? int8_t(st) : int8_t(-1);
  SetStreetName(ini->ReadString(s, QStringLiteral("StreetName"), QString()));
  PostalNumber = ini->ReadString(s, QStringLiteral("PostalNumber"), QString());
  Block = ini->ReadString(s, QStringLiteral("Block"), QString());
  Entry = ini->ReadString(s, QStringLiteral("Entry"), QString());
  Floor = ini->ReadString(s, QStringLiteral("Floor"), QString());
  ApNo = ini->ReadString(s, QStringLiteral("ApNo"), QString());
  ZipCode = ini->ReadString(s, QStringLiteral("ZipCode"), QString());
  Section = ini->ReadString(s, QStringLiteral("Section"), QString());
  Description = ini->ReadStringRestoreCtrlChar(s, QStringLiteral("Description"), QString());
  SetAddressSiruta(siruta);
}

void TAddress::WriteToIniFile(const QString& fileName, const QString& section) const {
  TIniFis ini(fileName, false);
  WriteToIniFile(&ini, section);
}

void TAddress::ReadFromIniFile(const QString& fileName, const QString& section) {
  const TIniFis ini(fileName, true);
  ReadFromIniFile(&ini, section);
}

// ---------------------------------------------------------------- XML

void TAddress::SaveToXmlNode(TXmlNode node) const {
  if (!node) return;
  XmlAddChildText(node, QStringLiteral("InAfaraRom"), BoolToFT(IsOutRomania));
  XmlAddChildText(node, QStringLiteral("Siruta"), IntStr(FSiruta));
  XmlAddChildText(node, QStringLiteral("TipSubAdm"), AddrFormDistrictCode(DistrictType));
  XmlAddChildText(node, QStringLiteral("NumeSubAdm"), FDistrictName);
  XmlAddChildText(node, QStringLiteral("TipStrada"), AddrFormStreetCode(StreetType));
  XmlAddChildText(node, QStringLiteral("NumeStrada"), FStreetName);
  XmlAddChildText(node, QStringLiteral("NrPostal"), PostalNumber);
  XmlAddChildText(node, QStringLiteral("Bloc"), Block);
  XmlAddChildText(node, QStringLiteral("Scara"), Entry);
  XmlAddChildText(node, QStringLiteral("Etaj"), Floor);
  XmlAddChildText(node, QStringLiteral("Apartament"), ApNo);
  XmlAddChildText(node, QStringLiteral("CodPostal"), ZipCode);
  XmlAddChildText(node, QStringLiteral("Tronson"), Section);
  XmlAddChildText(node, QStringLiteral("DescrSuplim"), ReplaceCtrlChars(Description));
}

bool TAddress::LoadFromXmlNode(const TXmlNode& node, QString* why) {
  Clear();
  if (!node) return AddrSetWhy(why, QStringLiteral("No XML element")), false;
  QString v;
  auto get = [&](const char* name) { return XmlGetChildText(node, QLatin1String(name), v) && !v.isEmpty(); };
  if (get("InAfaraRom")) IsOutRomania = FirstChar(v, u' ') == u'T';
  int32_t siruta = 0;
  if (get("Siruta")) siruta = StrToIntOr0(v);
  if (get("TipSubAdm")) DistrictType = AddrFormType(DistrictTypeFromCode(v));
  if (get("NumeSubAdm")) SetDistrictName(v);
  if (get("TipStrada")) StreetType = AddrFormType(StreetTypeFromCode(v));
  if (get("NumeStrada")) SetStreetName(v);
  if (get("NrPostal")) PostalNumber = v;
  if (get("Bloc")) Block = v;
  if (get("Scara")) Entry = v;
  if (get("Etaj")) Floor = v;
  if (get("Apartament")) ApNo = v;
  if (get("CodPostal")) ZipCode = v;
  if (get("Tronson")) Section = v;
  if (get("DescrSuplim")) Description = RestoreCtrlChars(v);
  SetAddressSiruta(siruta);
  return true;
}

// ---------------------------------------------------------------- clipboard

void TAddress::CopyToClipboard() const {
  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  SaveToStream(&buf);
  buf.seek(0);
  ClipboardSetData(&buf, RegisterClipboardFormat(QString::fromUtf16(kClipFormatAddress)), GetText());
}

bool TAddress::PasteFromClipboard(TAddressType addressType, QString* why) {
  const TClipFormat fmt = RegisterClipboardFormat(QString::fromUtf16(kClipFormatAddress));
  if (!ClipboardHasFormat(fmt)) return AddrSetWhy(why, QStringLiteral("The clipboard holds no address")), false;
  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  if (!ClipboardGetData(&buf, fmt)) return AddrSetWhy(why, QStringLiteral("The clipboard holds no address")), false;
  bool oom = false;
  if (!LoadFromStream(&buf, oom, why)) return false;
  if (addressType == atLand) Section.clear(), Block.clear();
  if (addressType == atLand || addressType == atBuilding) Entry.clear(), Floor.clear(), ApNo.clear();
  return true;
}

// ---------------------------------------------------------------- exchange values

void TAddress::SaveToAddrValues(bool isCPxml, TAddrValues& v) const {
  for (QString& x : v) x.clear();
  v[cpaAddressId] = IntStr(AddrId);
  if (IsOutRomania) {
    v[cpaIntravilan] = QStringLiteral("false");
    v[cpaDescription] = Description;
    return;
  }
  v[cpaSirSup] = IntStr(GetAddressSirutaUAT());
  v[cpaSiruta] = IntStr(FSiruta);
  if (FDestTerenType != 255) v[cpaIntravilan] = IsIntravilan() ? QStringLiteral("true") : QStringLiteral("false");
  if (IsIntravilan()) {
    if (!FDistrictName.isEmpty())
      v[cpaDistrictType] = AddrFormDistrictCode(DistrictType), v[cpaDistrictName] = FDistrictName;
    if (!FStreetName.isEmpty()) {
      QString code = AddrFormStreetCode(StreetType);
      if (!isCPxml && StreetType >= 0) {
        const QString second = CodeText(ctStreetType, StreetType, 2);
        if (!second.isEmpty()) code = second;
      }
      v[cpaStreetType] = code, v[cpaStreetName] = FStreetName;
    }
    v[cpaPostalNumber] = PostalNumber, v[cpaSection] = Section, v[cpaBlock] = Block;
    v[cpaEntry] = Entry, v[cpaFloor] = Floor, v[cpaApNo] = ApNo;
  }
  v[cpaZipCode] = ZipCode;
  v[cpaDescription] = Description;
}

void TAddress::LoadFromAddrValues(const TAddrValues& v) {
  Clear();
  AddrId = StrToIntDefRange(v[cpaAddressId], 0, 2147483647, 0);
  IsOutRomania = v[cpaSirSup].isEmpty() && v[cpaSiruta].isEmpty() && v[cpaDistrictType].isEmpty() &&
                 v[cpaStreetType].isEmpty() && !v[cpaDescription].isEmpty();
  int32_t code = 0;
  if (!IsOutRomania) {
    const int32_t sirSup = StrToIntOr0(v[cpaSirSup]);
    code = StrToIntOr0(v[cpaSiruta]);
    if (code <= 2) code = sirSup;
    const QString intrav = v[cpaIntravilan];
    const bool known = !intrav.isEmpty();
    const bool fileIntrav = known && (intrav.at(0) == u'T' || intrav.at(0) == u't');
    DistrictType = AddrFormType(DistrictTypeFromCode(v[cpaDistrictType]));
    StreetType = AddrFormType(StreetTypeFromCode(v[cpaStreetType]));
    PostalNumber = TrimBlanks(v[cpaPostalNumber]), Block = TrimBlanks(v[cpaBlock]);
    Entry = TrimBlanks(v[cpaEntry]), Floor = TrimBlanks(v[cpaFloor]), ApNo = TrimBlanks(v[cpaApNo]);
    ZipCode = TrimBlanks(v[cpaZipCode]), Section = TrimBlanks(v[cpaSection]);
    bool isSector = false;
    if (known && fileIntrav && code > 2 && code == sirSup &&
        ObjSiruta().GetDestTerenFromSiruta(code, isSector) == 0)
      IsLocNeident = true;
    SetAddressSiruta(code);
    const bool inRegister = ObjSiruta().GetDestTerenFromSiruta(code) != 255;
    if (known && !fileIntrav && code > 2 && inRegister && ObjSiruta().GetDestTerenFromSiruta(code) != 0)
      SetAddressSiruta(ObjSiruta().GetSirSup(code));
    // A locality the loaded register lacks keeps what the file says of it:
    // its destination and the code above it.
    if (code > 2 && !inRegister && !IsAnyMarker()) {
      if (known) FDestTerenType = fileIntrav ? 1 : 0;
      if (sirSup > 0 && sirSup != code) FSirSupAsRead = sirSup;
    }
    if (IsAnyMarker()) {
      FDistrictName = v[cpaDistrictName];
      FStreetName = v[cpaStreetName];
    } else {
      SetDistrictName(v[cpaDistrictName]);
      SetStreetName(v[cpaStreetName]);
    }
    if (IsIntravilan() && (ZipCode.isEmpty() || ZipCode == QString::fromUtf16(kZipUnknown) ||
                           !ObjCodPost().CodPostalExist(ZipCode))) {
      if (IsLocNeident) ZipCode = QString::fromUtf16(kZipUnknown);
      else FindAndSetZipCode();
    }
  }
  Description = (code > 2 || IsOutRomania) ? CollapseSpaces(TrimBlanks(v[cpaDescription])) : v[cpaDescription];
}

}  // namespace plovit::cadastre
