#include "Deed.h"

#include <QBuffer>
#include <QDate>
#include <QDebug>
#include <QFileInfo>
#include <new>

#include "CodesVUD.h"
#include "ConvVal.h"
#include "DeedTypes.h"
#include "FiltruAutAct.h"
#include "FiltruNrAct.h"
#include "FctMat.h"
#include "FctStr.h"
#include "MyIniFis.h"
#include "RecordOps.h"
#include "RecordTexts.h"
#include "TextNormVUD.h"
#include "UtilClipbrd.h"
#include "UtilStream.h"
#include "VudGlobals.h"
#include "VudStream.h"
#include "WinFct.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre {

QString DeedAmountText(double v) { return FormatRealFixNoDot0(v, 0, 2); }

namespace {

int16_t DeedFromTableIndex(uint16_t i) { return i == kDeedNone ? int16_t(-1) : int16_t(i); }
QString DeedDateText(double d) { return DateToStrOrEmpty(d, FormatSettings()); }
QString DeedTypeName(int16_t t) { return GetDeedTypeItem(t).Name; }
QString DeedDots() { return QStringLiteral(". . . . . . . . . . . ."); }
QChar DeedChEnum() { return cadastre::SepEnum.isEmpty() ? QChar(u',') : cadastre::SepEnum.at(0); }
bool DeedSpecOff() { return !cadastre::GWorkTipActSpec && cadastre::IsSystematicMode; }

bool DeedMaskFolded(const QString& mask, const QString& value) {
  if (mask.isEmpty() || value.isEmpty()) return false;
  QByteArray m = UpperNoDiacritics(mask);
  const uint8_t k = ParseMaskA(m);
  return MatchMaskModeA(k, UpperNoDiacritics(value), m);
}

// The deed type of an exchange code; -1 when none.
int16_t DeedValuesType(const QString& code) {
  const uint16_t i = DeedTypeFromXmlCode(code);
  return i == kDeedNone ? int16_t(-1) : int16_t(i);
}

// The number text of an imported deed with its marks and leading words gone.
QString DeedValuesNumber(const QString& text) {
  QString n = CollapseSpaces(text);
  n.replace(QStringLiteral(" - "), QStringLiteral("-"));
  n.replace(QStringLiteral(" -"), QStringLiteral("-"));
  n.replace(QStringLiteral("- "), QStringLiteral("-"));
  n.replace(QStringLiteral("nr ."), QStringLiteral("nr."));
  for (const char16_t* p : {u"nr.", u"nr", u"din "})
    n = TrimBlanks(DelPrefix(n, QString::fromUtf16(p), true, false));
  if (n.isEmpty()) return n;
  return TFiltruNrAct::TidyNumberStart(n, true);
}

}  // namespace

bool TDeed::IsEmpty(bool usedForReg) const {
  if (!Number.isEmpty() || !Authority.isEmpty() || HasDate() || FDeedType != -1) return false;
  if (usedForReg) return true;
  return Notes.isEmpty() && ScanFile.isEmpty() && CurrencyType == 255 && qAbs(CurrencyAmount) < 0.0001;
}

void TDeed::CopyFrom(const TDeed& src, bool onlyIdent) {
  Number = src.Number, Data = src.Data, FDeedType = src.FDeedType, Authority = src.Authority;
  if (onlyIdent) {
    Notes.clear(), ScanFile.clear(), CurrencyType = 255, CurrencyAmount = 0;
  } else {
    Notes = src.Notes, ScanFile = src.ScanFile, CurrencyType = src.CurrencyType, CurrencyAmount = src.CurrencyAmount;
  }
}

int16_t TDeed::GetBaseDeedType() const {
  if (FDeedType < 0) return -1;
  return DeedFromTableIndex(GetDeedTypeItem(FDeedType).idDT);
}

int16_t TDeed::GetUsedDeedType() const { return DeedSpecOff() ? GetBaseDeedType() : FDeedType; }

int16_t TDeed::GetDeedTypeExtFromAuthority() const {
  const QString up = UpperAscii(Authority);
  if (FDeedType == 0 && (up.contains(QLatin1String("CJPSDPAT")) || up.contains(QLatin1String("C.J.P.S.D.P.A.T."))))
    return kDeedTypeTitluProp;
  if (FDeedType == 1 && up.contains(QLatin1String("PARLAMENTUL"))) return kDeedTypeLege;
  return FDeedType;
}

int32_t TDeed::GetIdChkSum() const { return StrChecksum(GetText(true, false, false, false)); }

bool TDeed::IsValid(bool checkScan, bool accNoData) const {
  if (FDeedType == 9) return true;
  if ((!HasDate() && !accNoData) || FDeedType == -1 || Authority.isEmpty()) return false;
  if (cadastre::IsSystematicMode) {
    if (CurrencyAmount > 0.0001 && CurrencyType == 255) return false;
    if (CurrencyAmount < 0.0001 && CurrencyType != 255) return false;
  }
  if (checkScan && !ScanFile.isEmpty() && !QFileInfo::exists(ExpandModelFileName(ScanFile))) return false;
  return true;
}

bool TDeed::IsEqualWith(const TDeed& d) const {
  return Number == d.Number && Authority == d.Authority && Notes == d.Notes && ScanFile == d.ScanFile &&
         FDeedType == d.FDeedType && CurrencyType == d.CurrencyType && SameReal(Data, d.Data, 1e-8) &&
         SameReal(CurrencyAmount, d.CurrencyAmount, 0.0001);
}

bool TDeed::IsEqualWith(const QString& number, double data) const {
  if (Number != number) return false;
  if (data > 1e-8) return qint64(Data) == qint64(data);
  return true;
}

bool TDeed::IsEqualWith(int16_t deedType, const QString& authority) const {
  const bool typeMatch = deedType == FDeedType || deedType == GetBaseDeedType();
  if (!typeMatch && deedType != -1) return false;
  if (!authority.isEmpty()) return SameTextEx(authority, Authority, true, true);
  return typeMatch;
}

bool TDeed::IsEqualWith(bool cmpAuthority, bool cmpNotes, int16_t baseType, int16_t usedType, const QString& number,
                        double data, const QString& authority, const QString& notes, bool ignoreCase,
                        bool ignoreDiacritics) const {
  if (!DeedSpecOff() && GetUsedDeedType() != usedType) return false;
  if (GetBaseDeedType() != baseType) return false;
  if (!SameTextEx(Number, number, ignoreCase, ignoreDiacritics)) return false;
  if (!SameReal(Data, data, 1e-8)) return false;
  if (cmpAuthority && !SameTextEx(Authority, authority, ignoreCase, ignoreDiacritics)) return false;
  if (cmpNotes && !SameTextEx(Notes, notes, ignoreCase, ignoreDiacritics)) return false;
  return true;
}

QString TDeed::GetElemDifWith(const TDeed& d) const {
  ClearJoinList2();
  auto add = [](bool differs, const char16_t* label) {
    if (differs) AddToJoinList2(QString::fromUtf16(label), true, false);
  };
  add(Number != d.Number, u"num\u0103r");
  add(!SameReal(Data, d.Data, 1e-8), u"data");
  add(FDeedType != d.FDeedType, u"tipul");
  add(Authority != d.Authority, u"autoritatea");
  add(Notes != d.Notes, u"observa\u0163ii");
  add(CurrencyType != d.CurrencyType, u"moneda");
  add(!SameReal(CurrencyAmount, d.CurrencyAmount, 0.0001), u"valoarea");
  add(ScanFile != d.ScanFile, u"fi\u015Fierul ata\u015Fat");
  const QString r = GetJoinList2Text(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList2();
  return r;
}

bool TDeed::HasDeedNr(const QString& mask) const {
  if (mask.isEmpty() || Number.isEmpty()) return false;
  QString m = mask;
  const uint8_t k = ParseMask(m);
  return MatchMaskMode(k, Number, m);
}
bool TDeed::HasDeedAuth(const QString& mask) const { return DeedMaskFolded(mask, Authority); }
bool TDeed::HasDeedObs(const QString& mask) const { return DeedMaskFolded(mask, JoinLines(Notes, false)); }

// ------------------------------------------------------------------- texts
QString TDeed::GetText(bool addAuthority, bool addValue, bool addNotes, bool addFile) const {
  QString t;
  t.reserve(96 + Number.size() + Authority.size());
  const int16_t base = GetBaseDeedType();
  if (base != -1) {
    t += !cadastre::IsSystematicMode && FDeedType >= 12 ? DeedTypeName(FDeedType).trimmed() : DeedTypeName(base);
    t += u' ';
  }
  if (!Number.isEmpty()) {
    t += QLatin1StringView("Nr. ");
    t += Number;
    t += u' ';
    if (HasDate()) {
      t += QLatin1StringView("din ");
      t += DeedDateText(Data);
      t += u' ';
    }
  }
  if (addAuthority && !Authority.isEmpty()) {
    QString verb = QStringLiteral("emis de ");
    if (cadastre::IsSystematicMode) {
      if (base == 3 || base == 5 || base == 7 || base == 10 || base == 11) verb = QString::fromUtf16(u"emis\u0103 de ");
    } else if (FDeedType >= 0) {
      verb = DeedConjText(GetDeedTypeItem(FDeedType).TC);
    }
    t += verb + QString::fromUtf16(u"\u201E") + Authority + QString::fromUtf16(u"\u201D ");
  }
  if (addValue) {
    if (CurrencyAmount > 0.0001) t += QStringLiteral("Valoare ") + DeedAmountText(CurrencyAmount) + u' ';
    if (CurrencyType != 255) t += CodeText(ctCurrency, CurrencyType, 0) + u' ';
  }
  if (addNotes && !Notes.isEmpty()) t += QString::fromUtf16(u"Observa\u0163ii: ") + CleanMultilineText(Notes) + u' ';
  if (addFile && !ScanFile.isEmpty()) t += QString::fromUtf16(u"Fi\u015Fier: ") + ScanFile;
  return TrimBlanks(t);
}

namespace {

QString DeedDescText(const TDeed& d, bool presc) {
  QString t;
  if (d.GetBaseDeedType() != -1) {
    const int16_t row = d.FDeedType >= 12 ? d.FDeedType : d.GetDeedTypeExtFromAuthority();
    const TItemDeedShRec item = GetDeedTypeItem(row);
    t += (presc ? item.nmPrescSh : (d.FDeedType >= 12 ? item.Name.trimmed() : item.Name)) + u' ';
  }
  if (!d.Number.isEmpty()) t += d.Number;
  if (d.HasDate()) t += u'/' + DeedDateText(d.Data);
  return TrimBlanks(t);
}

}  // namespace

QString TDeed::GetTextDescExt() const { return DeedDescText(*this, false); }
QString TDeed::GetTextDescPresc() const { return DeedDescText(*this, true); }

QString TDeed::GetTextNr(bool addPts) const {
  if (!Number.isEmpty()) return Number;
  return addPts ? DeedDots() : QString();
}

QString TDeed::GetTextData(bool addPts) const {
  if (HasDate()) return DeedDateText(Data);
  return addPts ? DeedDots() : QString();
}

QString TDeed::GetTextNrDataOrg(const QString& strSep, bool addPts) const {
  QString nr = GetTextNr(addPts);
  const QString date = GetTextData(addPts);
  if (!date.isEmpty()) {
    if (!addPts && nr.isEmpty()) nr = cadastre::SepMarc;
    nr += u' ' + strSep + u' ' + date;
  }
  return TrimBlanks(nr);
}

QString TDeed::GetTextNrDataExt(const QString& strSep, bool addPts) const {
  const QString t = GetTextNrDataOrg(QStringLiteral("/"), addPts);
  if (cadastre::GWorkTipActSpec && FDeedType >= 12) {
    QString r = DeedTypeName(FDeedType).trimmed();
    if (!t.isEmpty()) r += QStringLiteral(" nr.") + strSep + t;
    return TrimBlanks(r);
  }
  return t;
}

QString TDeed::GetTextNrDataAutoritate(bool addPts) const {
  QString t = GetTextNrDataOrg(QStringLiteral("/"), addPts);
  if (!t.isEmpty()) t += u' ';
  return t + QString::fromUtf16(u"\u201E") + Authority + QString::fromUtf16(u"\u201D");
}

QString TDeed::GetTextAutoritateNrData(bool addPts) const {
  return TrimBlanks(QString::fromUtf16(u"\u201E") + Authority + QString::fromUtf16(u"\u201D ") +
                    GetTextNrDataOrg(QStringLiteral("/"), addPts));
}

// ------------------------------------------------------------ stored forms
QString TDeed::SaveToCsvString(QChar sep, bool onlyIdent) const {
  QString out;
  auto put = [&](const QString& v) { out += v + sep; };
  put(QuoteCsvField(Authority, sep));
  put(QuoteCsvField(Number, sep));
  put(DeedDateText(Data));
  put(FDeedType >= 0 ? GetDeedTypeItem(FDeedType).idSh : QString());
  if (onlyIdent) return out;
  put(QuoteCsvField(ReplaceCtrlChars(Notes), sep));
  put(CurrencyType != 255 ? CodeText(ctCurrency, CurrencyType, 0) : QString());
  put(DeedAmountText(CurrencyAmount));
  put(QuoteCsvField(ScanFile, sep));
  return out;
}

bool TDeed::LoadFromCsvString(QString& line, QChar sep, bool onlyIdent) {
  Clear();
  if (line.isEmpty()) return false;
  try {
    Authority = TakeCsvTextField(line, sep);
    Number = TakeCsvTextField(line, sep);
    Data = StrToDateOr0(TakeFieldChar(line, sep, false, false), FormatSettings());
    FDeedType = DeedFromTableIndex(GetDeedTypeIndexByCode(TakeFieldChar(line, sep, false, false)));
    if (onlyIdent) return true;
    Notes = RestoreCtrlChars(TakeCsvTextField(line, sep));
    CurrencyType = GetCurrencyIndex(TakeFieldChar(line, sep, false, false));
    CurrencyAmount = StrToRealOr0(TakeFieldChar(line, sep, false, false));
    ScanFile = TakeCsvTextField(line, sep);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void TDeed::SaveToStream(QIODevice& s) const {
  StreamWriteStr(s, Authority);
  StreamWriteStr(s, Number);
  VudWriteLE<double>(s, Data);
  VudWriteLE<int16_t>(s, FDeedType);
  StreamWriteStr(s, Notes);
  VudWriteLE<uint8_t>(s, CurrencyType);
  VudWriteLE<double>(s, CurrencyAmount);
  StreamWriteStr(s, ScanFile);
}

bool TDeed::LoadFromStream(QIODevice& s, bool& outOfMemory) {
  outOfMemory = false;
  if (s.atEnd()) return false;
  try {
    return StreamReadStr(s, Authority) && StreamReadStr(s, Number) && VudReadLE<double>(s, Data) &&
           VudReadLE<int16_t>(s, FDeedType) && StreamReadStr(s, Notes) && VudReadLE<uint8_t>(s, CurrencyType) &&
           VudReadLE<double>(s, CurrencyAmount) && StreamReadStr(s, ScanFile);
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
    return false;
  }
}

void TDeed::WriteToIniFile(TIniFis* ini, const QString& section) const {
  if (!ini) return;
  ini->WriteString(section, QStringLiteral("Number"), Number);
  ini->WriteDate(section, QStringLiteral("Data"), Data);
  ini->WriteInteger(section, QStringLiteral("DeedType"), FDeedType);
  ini->WriteString(section, QStringLiteral("Authority"), Authority);
  ini->WriteStringReplaceCtrlChar(section, QStringLiteral("Notes"), Notes);
  ini->WriteInteger(section, QStringLiteral("CurrencyType"), int32_t(int8_t(CurrencyType)));
  ini->WriteExtended(section, QStringLiteral("CurrencyAmount"), CurrencyAmount);
  ini->WriteString(section, QStringLiteral("ScanFile"), ScanFile);
}

void TDeed::ReadFromIniFile(const TIniFis* ini, const QString& section) {
  if (!ini) return;
  Clear();
  Number = ini->ReadString(section, QStringLiteral("Number"), Number);
  Data = ini->ReadDate(section, QStringLiteral("Data"), Data);
  const int32_t t = ini->ReadInteger(section, QStringLiteral("DeedType"), -1);
  FDeedType = (t >= 0 && t < kDeedTypeCount) ? int16_t(t) : int16_t(-1);
  Authority = ini->ReadString(section, QStringLiteral("Authority"), Authority);
  Notes = ini->ReadStringRestoreCtrlChar(section, QStringLiteral("Notes"), Notes);
  CurrencyType = uint8_t(int8_t(ini->ReadInteger(section, QStringLiteral("CurrencyType"), -1)));
  CurrencyAmount = ini->ReadExtended(section, QStringLiteral("CurrencyAmount"), 0);
  ScanFile = ini->ReadString(section, QStringLiteral("ScanFile"), ScanFile);
}

void TDeed::WriteToIniFile(const QString& fileName, const QString& section) const {
  recordops::WriteIniByName(*this, fileName, section);
}
void TDeed::ReadFromIniFile(const QString& fileName, const QString& section) {
  recordops::ReadIniByName(*this, fileName, section);
}

namespace {
TClipFormat DeedClipFormat() { return RegisterClipboardFormat(QString::fromUtf16(kClipFormatDeed)); }
}  // namespace

void TDeed::SaveToClipboard(const QString& text) const {
  recordops::CopyStreamToClipboard(*this, QString::fromUtf16(kClipFormatDeed), text);
}
bool TDeed::LoadFromClipboard() { return recordops::PasteStreamFromClipboard(*this, QString::fromUtf16(kClipFormatDeed)); }

void TDeed::CopyToClipboard() const { SaveToClipboard(SaveToCsvString(DeedChEnum(), false)); }

bool TDeed::PasteFromClipboard() {
  if (ClipboardHasFormat(DeedClipFormat())) return LoadFromClipboard();
  QString text = ClipboardGetText();
  return LoadFromCsvString(text, DeedChEnum(), false);
}

void TDeed::SaveToDeedValues(bool isCPxml, int index, TDeedValues& values) const {
  values.fill(QString());
  values[dtDEEDID] = QString::number(index);
  values[dtDEEDNUMBER] = Number;
  if (cadastre::GWorkTipActSpec && cadastre::GSaveTipActSpec && FDeedType >= 12) {
    const TItemDeedShRec t = GetDeedTypeItem(FDeedType);
    const qsizetype n = Number.size();
    if (t.Name.size() + n + 5 <= 50)
      values[dtDEEDNUMBER] = t.Name + QStringLiteral(" nr. ") + Number;
    else if (!t.nmPresc.isEmpty() && t.nmPresc.size() + n + 5 <= 50)
      values[dtDEEDNUMBER] = t.nmPresc + QStringLiteral(" nr. ") + Number;
    else if (!t.nmPrescSh.isEmpty() && t.nmPrescSh.size() + n + 1 <= 50)
      values[dtDEEDNUMBER] = t.nmPrescSh + u' ' + Number;
  }
  if (Data > 1e-8) values[dtDEEDDATE] = DateToXmlStr(Data, true, isCPxml);
  const int16_t base = GetBaseDeedType();
  if (base >= 0) values[dtDEEDTYPE] = GetDeedTypeItem(base).id;
  values[dtAUTHORITY] = Authority;
  values[dtFILEID] = QStringLiteral("1");
  if (!isCPxml) {
    values[dtNOTES] = CollapseSpaces(Notes);
    if (CurrencyType != 255) {
      values[dtVALUECURRENCY] = CodeText(ctCurrency, CurrencyType, 0);
      values[dtVALUEAMOUNT] = DeedAmountText(CurrencyAmount);
    }
  }
  if (!cadastre::IsSystematicMode && FDeedType >= 12) values[dtSPECIFICDEEDTYPE] = GetDeedTypeItem(FDeedType).id;
}

bool TDeed::LoadFromDeedValues(bool isCPxml, const QString& numeUAT, const QString& numeJud,
                               const TDeedValues& values, QString* error) {
  TFiltruNrAct* nrObj = FiltruNrActObj();
  TFiltruAutAct* autObj = FiltruAutActObj();
  if (!nrObj || !autObj) {
    const QString msg = QStringLiteral("An imported deed was read outside an import: the deed normalisers do not exist.");
    qWarning().noquote() << msg;
    if (error) *error = msg;
    return false;
  }
  Clear();
  DeedId = StrToIntOr0(values[dtDEEDID]);
  Number = DeedValuesNumber(values[dtDEEDNUMBER]);
  Data = XmlStrToDate(values[dtDEEDDATE].left(10));
  if (cadastre::GSetAnDataActCGxml && !HasDate()) {
    QString nr = Number;
    double d = 0;
    bool found = false;
    SplitNrAndDate(Number, nr, d, found);
    if (found) Number = nr, Data = d;
  }
  Authority = CollapseSpaces(values[dtAUTHORITY]);
  if (!isCPxml) Authority = autObj->FilterAuthority(Authority, numeUAT);
  const QString typeCode = values[dtDEEDTYPE];
  FDeedType = DeedValuesType(typeCode.toUpper());
  if (!isCPxml && (cadastre::GWorkTipActSpec || cadastre::GAddActObsCGxml)) {
    const int16_t t = nrObj->FindFirstNameDeedType(Number, Authority, FDeedType, Number);
    if (t != -1) FDeedType = t;
  }
  if (cadastre::GFiltruAutCGxml && FDeedType == kDeedTypeTitluProp) {
    static const QString kComisia = QStringLiteral("Comisia Jude\u0163ean\u0103");
    if (Authority.contains(kComisia))
      Authority.replace(kComisia, QStringLiteral("CJPSDPAT"));
    else if (Authority.contains(QStringLiteral("C.J. ")))
      Authority.replace(QStringLiteral("C.J."), QStringLiteral("CJPSDPAT"));
  }
  QString typeNote;
  if (cadastre::GAddActObsCGxml && FDeedType >= 12) {
    const TItemDeedShRec t = GetDeedTypeItem(FDeedType);
    if (!UpperAsciiA(UnicodeToAscii(values[dtNOTES])).contains(t.idName.toLatin1())) typeNote = t.Name;
  }
  Authority = autObj->ReplaceAuthority(Authority, typeCode, numeJud, FDeedType);
  Number = nrObj->ClearDeedDate(Number, Data);
  const QString upType = typeCode.toUpper();
  if (FDeedType == -1 && !typeCode.isEmpty() && upType != QStringLiteral("FICTIV") &&
      upType != QStringLiteral("SECHESTRU"))
    IdentErr = typeCode;
  if (cadastre::GWorkTipActSpec || !cadastre::IsSystematicMode) FDeedType = GetDeedTypeExtFromAuthority();
  if (!isCPxml) {
    Notes = CollapseSpaces(values[dtNOTES]);
    if (!typeNote.isEmpty()) Notes = Notes.isEmpty() ? typeNote : Notes + QStringLiteral("\r\n") + typeNote;
    if (upType == QStringLiteral("FICTIV") && Notes.isEmpty()) Notes = QStringLiteral("Fictiv");
    CurrencyType = GetCurrencyIndex(values[dtVALUECURRENCY]);
    CurrencyAmount = StrToRealOr0(values[dtVALUEAMOUNT]);
  }
  if (!values[dtSPECIFICDEEDTYPE].isEmpty()) FDeedType = DeedValuesType(values[dtSPECIFICDEEDTYPE]);
  return true;
}

}  // namespace plovit::cadastre
