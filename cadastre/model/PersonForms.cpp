// The stored forms of a person and of its legal representative: CSV parts,
// binary stream, settings-file section, clipboard and exchange-XML values.
#include <QBuffer>
#include <QtGlobal>
#include <cmath>
#include <new>

#include "CodesVUD.h"
#include "FctStr.h"
#include "MyIniFis.h"
#include "Person.h"
#include "RecordOps.h"
#include "RecordTexts.h"
#include "UtilClipbrd.h"
#include "UtilStream.h"
#include "VudGlobals.h"
#include "VudStream.h"
#include "WinFct.h"

namespace plovit::cadastre {

namespace {

QString PersFrmDate(double d) { return DateToStrOrEmpty(d, FormatSettings()); }
double PersFrmReadDate(const QString& s) { return StrToDateOr0(s, FormatSettings()); }
QString PersFrmPlain(QString& str, QChar sep) { return TakeFieldChar(str, sep, false, false); }

void PersFrmWriteStrings(QIODevice& s, std::initializer_list<const QString*> texts) {
  for (const QString* t : texts) StreamWriteStr(s, *t);
}
bool PersFrmReadStrings(QIODevice& s, std::initializer_list<QString*> texts) {
  for (QString* t : texts)
    if (!StreamReadStr(s, *t)) return false;
  return true;
}

int32_t PersFrmSignedCode(uint8_t code) { return int32_t(int8_t(code)); }
uint8_t PersFrmCodeFromInt(int32_t v) { return uint8_t(int8_t(v)); }

}  // namespace

// ---------------------------------------------------------- TLegalPerson
QString TLegalPerson::SaveToCsvString(QChar chCsv) const {
  if (!IsValid()) {
    // The text of no representative, made once per thread and separator.
    thread_local QString none;
    if (none.size() != 2 || none.at(1) != chCsv) none = QStringLiteral("F") + chCsv;
    return none;
  }
  QString out;
  auto put = [&](const QString& v) {
    out += v;
    out += chCsv;
  };
  auto putQ = [&](const QString& v) { put(QuoteCsvField(v, chCsv)); };
  put(QStringLiteral("T"));
  putQ(FLastName);
  putQ(FFirstName);
  put(IdDocCode(ActIdentType));
  putQ(IdSeries);
  putQ(IdNumber);
  putQ(IdIssued);
  put(PersFrmDate(IdDate));
  put(CNP);
  putQ(Quality);
  return out;
}

bool TLegalPerson::LoadFromCsvString(QString& str, QChar chCsv) {
  Clear();
  if (str.isEmpty()) return false;
  if (!StrToBoolTF(PersFrmPlain(str, chCsv), false)) return true;
  SetLastName(TakeCsvTextField(str, chCsv));
  SetFirstName(TakeCsvTextField(str, chCsv));
  ActIdentType = IdDocTypeFromCode(PersFrmPlain(str, chCsv));
  IdSeries = TakeCsvTextField(str, chCsv);
  IdNumber = TakeCsvTextField(str, chCsv);
  IdIssued = TakeCsvTextField(str, chCsv);
  IdDate = PersFrmReadDate(PersFrmPlain(str, chCsv));
  CNP = PersFrmPlain(str, chCsv);
  Quality = TakeCsvTextField(str, chCsv);
  return true;
}

void TLegalPerson::SaveToStream(QIODevice& s) const {
  PersFrmWriteStrings(s, {&FLastName, &FFirstName});
  VudWriteLE<uint8_t>(s, ActIdentType);
  PersFrmWriteStrings(s, {&IdSeries, &IdNumber, &IdIssued});
  VudWriteLE<double>(s, IdDate);
  PersFrmWriteStrings(s, {&CNP, &Quality});
}

bool TLegalPerson::LoadFromStream(QIODevice& s, bool& outOfMem) {
  outOfMem = false;
  try {
    if (!PersFrmReadStrings(s, {&FLastName, &FFirstName}) || !VudReadLE<uint8_t>(s, ActIdentType) ||
        !PersFrmReadStrings(s, {&IdSeries, &IdNumber, &IdIssued}) || !VudReadLE<double>(s, IdDate) ||
        !PersFrmReadStrings(s, {&CNP, &Quality}))
      return false;
  } catch (const std::bad_alloc&) {
    outOfMem = true;
    return false;
  }
  SetLastName(FLastName);
  SetFirstName(FFirstName);
  return true;
}

void TLegalPerson::WriteToIniFile(TIniFis* ini, const QString& section) const {
  if (!ini) return;
  ini->WriteString(section, QStringLiteral("LegalName"), FLastName);
  ini->WriteString(section, QStringLiteral("LegalFirstName"), FFirstName);
  ini->WriteInteger(section, QStringLiteral("LegalActIdentType"), PersFrmSignedCode(ActIdentType));
  ini->WriteString(section, QStringLiteral("LegalIdSeries"), IdSeries);
  ini->WriteString(section, QStringLiteral("LegalIdNumber"), IdNumber);
  ini->WriteString(section, QStringLiteral("LegalIdIssued"), IdIssued);
  ini->WriteDate(section, QStringLiteral("LegalIdDate"), IdDate);
  ini->WriteString(section, QStringLiteral("LegalCNP"), CNP);
  ini->WriteString(section, QStringLiteral("LegalQuality"), Quality);
}

void TLegalPerson::ReadFromIniFile(const TIniFis* ini, const QString& section) {
  if (!ini) return;
  Clear();
  SetLastName(ini->ReadString(section, QStringLiteral("LegalName"), QString()));
  SetFirstName(ini->ReadString(section, QStringLiteral("LegalFirstName"), QString()));
  ActIdentType = PersFrmCodeFromInt(ini->ReadInteger(section, QStringLiteral("LegalActIdentType"), -1));
  IdSeries = ini->ReadString(section, QStringLiteral("LegalIdSeries"), QString());
  IdNumber = ini->ReadString(section, QStringLiteral("LegalIdNumber"), QString());
  IdIssued = ini->ReadString(section, QStringLiteral("LegalIdIssued"), QString());
  IdDate = std::trunc(ini->ReadDate(section, QStringLiteral("LegalIdDate"), 0));
  CNP = ini->ReadString(section, QStringLiteral("LegalCNP"), QString());
  Quality = ini->ReadString(section, QStringLiteral("LegalQuality"), QString());
}

void TLegalPerson::SaveToAddrValues(int32_t addrId, int32_t persId, TAddrValues& v) const {
  v.fill(QString());
  v[cpaAddressId] = IntStr(addrId);
  v[cpaIntravilan] = QStringLiteral("true");
  v[cpaDistrictType] = CodeText(ctDistrictType, 3, 1);
  v[cpaDistrictName] = FLastName;
  v[cpaStreetType] = CodeText(ctStreetType, 15, 1);
  v[cpaStreetName] = FFirstName;
  v[cpaPostalNumber] = IdDocCode(ActIdentType);
  v[cpaBlock] = IdSeries;
  v[cpaEntry] = IntStr(persId);
  v[cpaFloor] = CNP;
  v[cpaApNo] = IdNumber;
  v[cpaZipCode] = DateToXmlStr(IdDate, false, false);
  v[cpaDescription] = IdIssued;
  v[cpaSection] = Quality;
}

namespace {

void PersFrmLegalFrom(TLegalPerson& lp, const QString& last, const QString& first, const QString& doc,
                      const QString& series, const QString& cnp, const QString& number, const QString& zip,
                      const QString& issued, const QString& quality) {
  lp.Clear();
  lp.SetLastName(last);
  lp.SetFirstName(first);
  lp.ActIdentType = IdDocTypeFromCode(doc);
  lp.IdSeries = series;
  lp.CNP = cnp;
  lp.IdNumber = number;
  lp.IdIssued = issued;
  lp.IdDate = issued.isEmpty() ? 0 : XmlStrToDate(zip.left(10));
  lp.Quality = quality;
}

}  // namespace

void TLegalPerson::LoadFromAddrValues(const TAddrValues& v) {
  PersFrmLegalFrom(*this, v[cpaDistrictName], v[cpaStreetName], v[cpaPostalNumber], v[cpaBlock], v[cpaFloor],
                   v[cpaApNo], v[cpaZipCode], v[cpaDescription], v[cpaSection]);
}

void TLegalPerson::LoadFromAddress(const TAddress& a) {
  PersFrmLegalFrom(*this, a.DistrictName(), a.StreetName(), a.PostalNumber, a.Block, a.Floor, a.ApNo, a.ZipCode,
                   a.Description, a.Section);
}

// ----------------------------------------------------------------- TPerson
QString TPerson::SaveToCsvStringName(QChar chCsv) const {
  QString out = PersTypeCode(PersType);
  out.reserve(out.size() + FLastName.size() + FFirstName.size() + 8);
  out += chCsv;
  out += QuoteCsvField(FLastName, chCsv);
  out += chCsv;
  out += QuoteCsvField(FFirstName, chCsv);
  out += chCsv;
  return out;
}

QString TPerson::SaveToCsvStringRest(QChar chCsv) const {
  QString out;
  out.reserve(128);
  auto put = [&](const QString& v) {
    out += v;
    out += chCsv;
  };
  // An empty text is an empty field (nothing to quote).
  auto putQ = [&](const QString& v) {
    if (v.isEmpty())
      out += chCsv;
    else
      put(QuoteCsvField(v, chCsv));
  };
  put(BoolToFT(Defunct));
  putQ(GetFatherIni());
  putQ(PrevName);
  put(CnpCui == QStringView(kCnpZero)      ? QStringLiteral("Z")
      : CnpCui == QStringView(kCnpUnknown) ? QStringLiteral("N")
                                           : CnpCui);
  put(GetIdCountry());
  put(IdDocCode(ActIdentType));
  putQ(IdSeries);
  putQ(IdNumber);
  putQ(IdIssued);
  put(PersFrmDate(IdDate));
  putQ(Phone);
  putQ(Email);
  putQ(FObs.isEmpty() ? FObs : ReplaceCtrlChars(FObs));
  putQ(ScanFile);
  out += Address.SaveToCsvString(chCsv);
  out += LegalPerson.SaveToCsvString(chCsv);
  return out;
}

QString TPerson::SaveToCsvString(QChar chCsv) const {
  return QStringLiteral("1") + chCsv + SaveToCsvStringName(chCsv) + SaveToCsvStringRest(chCsv);
}

bool TPerson::LoadFromCsvStringName(QString& str, QChar chCsv) {
  if (str.isEmpty()) return false;
  Clear();
  return LoadFromCsvStringNameNew(str, chCsv);
}

bool TPerson::LoadFromCsvStringNameNew(QString& str, QChar chCsv) {
  if (str.isEmpty()) return false;
  PersType = PersTypeFromCode(PersFrmPlain(str, chCsv));
  SetLastName(TakeCsvTextField(str, chCsv));
  SetFirstName(TakeCsvTextField(str, chCsv));
  return true;
}

bool TPerson::LoadFromCsvStringRest(QString& str, QChar chCsv) {
  if (str.isEmpty()) return false;
  Defunct = StrToBoolTF(PersFrmPlain(str, chCsv), false);
  SetFatherIni(TakeCsvTextField(str, chCsv));
  PrevName = TakeCsvTextField(str, chCsv);
  const QString code = PersFrmPlain(str, chCsv);
  CnpCui = code == QLatin1String("Z")   ? QString::fromUtf16(kCnpZero)
           : code == QLatin1String("N") ? QString::fromUtf16(kCnpUnknown)
                                        : code;
  SetIdCountry(PersFrmPlain(str, chCsv));
  ActIdentType = IdDocTypeFromCode(PersFrmPlain(str, chCsv));
  IdSeries = TakeCsvTextField(str, chCsv);
  IdNumber = TakeCsvTextField(str, chCsv);
  IdIssued = TakeCsvTextField(str, chCsv);
  IdDate = PersFrmReadDate(PersFrmPlain(str, chCsv));
  Phone = TakeCsvTextField(str, chCsv);
  Email = TakeCsvTextField(str, chCsv);
  FObs = RestoreCtrlChars(TakeCsvTextField(str, chCsv));
  ScanFile = TakeCsvTextField(str, chCsv);
  if (!Address.LoadFromCsvString(str, chCsv) || !LegalPerson.LoadFromCsvString(str, chCsv)) {
    Clear();
    return false;
  }
  Address.IsForPerson = true;
  return true;
}

bool TPerson::LoadFromCsvString(const QString& text, QChar chCsv) {
  QString str = text;
  const int32_t count = StrToIntOr0(PersFrmPlain(str, chCsv));
  if (count <= 0) return false;
  try {
    Clear();
    TPerson scratch;
    if (!LoadFromCsvStringName(str, chCsv)) return Clear(), false;
    for (int32_t i = 1; i < count; ++i)
      if (!scratch.LoadFromCsvStringName(str, chCsv)) return Clear(), false;
    // A rest part that cannot be read leaves the person cleared: the read fails.
    if (!LoadFromCsvStringRest(str, chCsv)) return false;
    for (int32_t i = 1; i < count && !str.isEmpty(); ++i) scratch.LoadFromCsvStringRest(str, chCsv);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TPerson::SaveToStream(QIODevice& s) const {
  VudWriteLE<uint8_t>(s, PersType);
  VudWriteLE<uint8_t>(s, Defunct ? 1 : 0);
  const QString country = GetIdCountry();
  PersFrmWriteStrings(s, {&FLastName, &FFirstName, &FFatherIni, &PrevName, &CnpCui, &country});
  VudWriteLE<uint8_t>(s, ActIdentType);
  PersFrmWriteStrings(s, {&IdSeries, &IdNumber, &IdIssued});
  VudWriteLE<double>(s, IdDate);
  PersFrmWriteStrings(s, {&Phone, &Email, &FObs, &ScanFile});
  Address.SaveToStream(&s);
  LegalPerson.SaveToStream(s);
}

bool TPerson::LoadFromStream(QIODevice& s, bool& outOfMem) {
  outOfMem = false;
  if (s.atEnd()) return false;
  try {
    uint8_t defunct = 0;
    if (!VudReadLE<uint8_t>(s, PersType) || !VudReadLE<uint8_t>(s, defunct) ||
        !PersFrmReadStrings(s, {&FLastName, &FFirstName, &FFatherIni, &PrevName, &CnpCui, &FIdCountry}) ||
        !VudReadLE<uint8_t>(s, ActIdentType) || !PersFrmReadStrings(s, {&IdSeries, &IdNumber, &IdIssued}) ||
        !VudReadLE<double>(s, IdDate) || !PersFrmReadStrings(s, {&Phone, &Email, &FObs, &ScanFile}))
      return false;
    Defunct = defunct != 0;
    SetLastName(FLastName);
    SetFirstName(FFirstName);
    SetIdCountry(FIdCountry);
    if (!Address.LoadFromStream(&s, outOfMem)) return false;
    Address.IsForPerson = true;
    // A representative cut short is a cut stream too: the read fails.
    bool lpOutOfMem = false;
    if (!LegalPerson.LoadFromStream(s, lpOutOfMem)) return outOfMem = lpOutOfMem, false;
  } catch (const std::bad_alloc&) {
    outOfMem = true;
    return false;
  }
  return true;
}

void TPerson::WriteToIniFile(TIniFis* ini, const QString& section) const {
  if (!ini) return;
  ini->WriteInteger(section, QStringLiteral("PersType"), PersFrmSignedCode(PersType));
  ini->WriteBool(section, QStringLiteral("Defunct"), Defunct);
  ini->WriteString(section, QStringLiteral("Name"), FLastName);
  ini->WriteString(section, QStringLiteral("FirstName"), FFirstName);
  ini->WriteString(section, QStringLiteral("FatherIni"), GetFatherIni());
  ini->WriteString(section, QStringLiteral("PrevName"), PrevName);
  ini->WriteString(section, QStringLiteral("CNP_CUI"), CnpCui);
  ini->WriteString(section, QStringLiteral("IdCountry"), GetIdCountry());
  ini->WriteInteger(section, QStringLiteral("ActIdentType"), PersFrmSignedCode(ActIdentType));
  ini->WriteString(section, QStringLiteral("IdSeries"), IdSeries);
  ini->WriteString(section, QStringLiteral("IdNumber"), IdNumber);
  ini->WriteString(section, QStringLiteral("IdIssued"), IdIssued);
  ini->WriteDate(section, QStringLiteral("IdDate"), IdDate);
  ini->WriteString(section, QStringLiteral("Phone"), Phone);
  ini->WriteString(section, QStringLiteral("Email"), Email);
  ini->WriteStringReplaceCtrlChar(section, QStringLiteral("Observations"), FObs);
  ini->WriteString(section, QStringLiteral("ScanFile"), ScanFile);
  Address.WriteToIniFile(ini, section);
  LegalPerson.WriteToIniFile(ini, section);
}

void TPerson::ReadFromIniFile(const TIniFis* ini, const QString& section) {
  if (!ini) return;
  Clear();
  PersType = PersFrmCodeFromInt(ini->ReadInteger(section, QStringLiteral("PersType"), -1));
  Defunct = ini->ReadBool(section, QStringLiteral("Defunct"), false);
  SetLastName(ini->ReadString(section, QStringLiteral("Name"), QString()));
  SetFirstName(ini->ReadString(section, QStringLiteral("FirstName"), QString()));
  SetFatherIni(ini->ReadString(section, QStringLiteral("FatherIni"), GetFatherIni()));
  PrevName = ini->ReadString(section, QStringLiteral("PrevName"), QString());
  CnpCui = ini->ReadString(section, QStringLiteral("CNP_CUI"), QString());
  SetIdCountry(ini->ReadString(section, QStringLiteral("IdCountry"), GetIdCountry()));
  ActIdentType = PersFrmCodeFromInt(ini->ReadInteger(section, QStringLiteral("ActIdentType"), -1));
  IdSeries = ini->ReadString(section, QStringLiteral("IdSeries"), QString());
  IdNumber = ini->ReadString(section, QStringLiteral("IdNumber"), QString());
  IdIssued = ini->ReadString(section, QStringLiteral("IdIssued"), QString());
  IdDate = std::trunc(ini->ReadDate(section, QStringLiteral("IdDate"), 0));
  Phone = ini->ReadString(section, QStringLiteral("Phone"), QString());
  Email = ini->ReadString(section, QStringLiteral("Email"), QString());
  FObs = ini->ReadStringRestoreCtrlChar(section, QStringLiteral("Observations"), QString());
  ScanFile = ini->ReadString(section, QStringLiteral("ScanFile"), QString());
  Address.ReadFromIniFile(ini, section);
  Address.IsForPerson = true;
  LegalPerson.ReadFromIniFile(ini, section);
}

void TPerson::WriteToIniFile(const QString& fileName, const QString& section) const {
  recordops::WriteIniByName(*this, fileName, section);
}
void TPerson::ReadFromIniFile(const QString& fileName, const QString& section) {
  recordops::ReadIniByName(*this, fileName, section);
}

void TPerson::CopyToClipboard() const {
  recordops::CopyStreamToClipboard(*this, QString::fromUtf16(kClipFormatPerson), SaveToCsvString(u','));
}

bool TPerson::PasteFromClipboard() {
  if (ClipboardHasFormat(RegisterClipboardFormat(QString::fromUtf16(kClipFormatPerson))))
    return recordops::PasteStreamFromClipboard(*this, QString::fromUtf16(kClipFormatPerson));
  return LoadFromCsvString(ClipboardGetText(), u',');
}

void TPerson::SaveToPersonValues(bool isCPxml, int32_t persId, TPersonValues& v) const {
  v.fill(QString());
  auto tf = [](bool b) { return BoolToTrueFalse(b).toLower(); };
  v[cppPERSONID] = IntStr(persId);
  v[cppADDRESSID] = IntStr(AddrId);
  v[cppFIRSTNAME] = isCPxml ? FLastName : FFirstName;
  v[cppISPHYSICAL] = tf(PersType == pkFizica || PersType == pkNeident);
  v[cppLASTNAME] = isCPxml ? FFirstName : FLastName;
  if (!isCPxml) {
    v[cppDEFUNCT] = tf(Defunct);
    v[cppIDENTIFIED] = tf(!(PersType == pkNeident || PersType == pkUatNeident));
    v[cppREGISTRATIONID] = IntStr(RegistId);
  }
  v[cppIDCODE] = CnpCui;
  v[cppPREVIOUSLASTNAME] = PrevName;
  v[cppFATHERINITIAL] = GetFatherIni();
  v[cppCITIZENSHIPCOUNTRY] = PersType == pkFizica ? GetIdCountry() : QStringLiteral("RO");
  v[cppIDCARDTYPE] = PersType == pkFizica ? IdDocCode(ActIdentType) : QString();
  v[cppIDCARDSERIALNO] = IdSeries;
  v[cppIDCARDNUMBER] = IdNumber;
  v[cppNOTES] = FObs;
  v[cppPHONE] = Phone;
  v[cppEMAIL] = Email;
  v[cppFILEID] = QStringLiteral("1");
}

void TPerson::LoadFromPersonValues(bool isCPxml, const TPersonValues& v) {
  Clear();
  AddrId = StrToIntDefRange(v[cppADDRESSID], 0, INT32_MAX, -1);
  if (UpperStr(v[cppISPHYSICAL]) == QLatin1String("TRUE")) PersType = pkFizica;
  else PersType = v[cppIDCODE] == QLatin1String("0") ? pkInstitutie : pkJuridica;
  if (!isCPxml) {
    Defunct = UpperStr(v[cppDEFUNCT]) == QLatin1String("TRUE");
    // The kind is settled before the names are set: an unidentified owner's
    // names stay as the file writes them, as its setters keep them when typed.
    if (UpperStr(v[cppIDENTIFIED]) == QLatin1String("FALSE"))
      PersType = UpperStr(v[cppLASTNAME]) == QLatin1String("NEIDENTIFICAT") ? pkNeident : pkUatNeident;
    RegistId = StrToIntOr0(v[cppREGISTRATIONID]);
  }
  const QString sepFree = QStringLiteral(" ");
  SetLastName(ReplaceSeparators(isCPxml ? v[cppFIRSTNAME] : v[cppLASTNAME], sepFree, false));
  SetFirstName(ReplaceSeparators(isCPxml ? v[cppLASTNAME] : v[cppFIRSTNAME], sepFree, false));
  SetFatherIni(v[cppFATHERINITIAL]);
  PrevName = v[cppPREVIOUSLASTNAME];
  CnpCui = v[cppIDCODE].size() < 2 ? QString() : v[cppIDCODE];
  if (CnpCui.isEmpty() && cadastre::IsSystematicMode && !isCPxml && cadastre::GCnpCuiNecCGxml)
    CnpCui = QString::fromUtf16(kCnpUnknown);
  SetIdCountry(v[cppCITIZENSHIPCOUNTRY]);
  ActIdentType = IdDocTypeFromCode(v[cppIDCARDTYPE]);
  IdSeries = v[cppIDCARDSERIALNO];
  IdNumber = v[cppIDCARDNUMBER];
  Phone = v[cppPHONE];
  Email = v[cppEMAIL];
  SetObs(v[cppNOTES]);
  if ((PersType == pkJuridica || PersType == pkInstitutie || PersType == pkUatNeident) && FLastName.isEmpty())
    std::swap(FLastName, FFirstName);
}

void TPerson::LoadFromPersonAndAddressValues(bool isCPxml, const TPersonValues& v, const TAddrValues& addr) {
  LoadFromPersonValues(isCPxml, v);
  Address.LoadFromAddrValues(addr);
  Address.IsForPerson = true;
  if (cadastre::GPersCodPostNec && Address.ZipCode.isEmpty()) Address.ZipCode = QString::fromUtf16(kZipUnknown);
}

}  // namespace plovit::cadastre
