#include "DeedValues.h"

#include <QDebug>

#include "CodesVUD.h"
#include "ConvVal.h"
#include "Deed.h"
#include "DeedTypes.h"
#include "FctStr.h"
#include "FiltruAutAct.h"
#include "FiltruNrAct.h"
#include "RecordTexts.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

TFiltruNrAct* DeedValuesNrObj = nullptr;
TFiltruAutAct* DeedValuesAutObj = nullptr;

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

const char* DeedElementName(TCPDeedType e) {
  static const char* const kNames[dtCount] = {"DEEDID",  "DEEDNUMBER", "DEEDDATE",      "DEEDTYPE",
                                              "AUTHORITY", "NOTES",    "FILEID",        "VALUECURRENCY",
                                              "VALUEAMOUNT", "SPECIFICDEEDTYPE"};
  return e >= 0 && e < dtCount ? kNames[e] : "";
}

TDeedImportScope::TDeedImportScope(const TIniFis* ini) {
  if (DeedValuesNrObj || DeedValuesAutObj) return;
  FNr = std::make_unique<TFiltruNrAct>(ini);
  FAut = std::make_unique<TFiltruAutAct>(ini);
  DeedValuesNrObj = FNr.get();
  DeedValuesAutObj = FAut.get();
}

TDeedImportScope::~TDeedImportScope() {
  if (!FNr) return;
  DeedValuesNrObj = nullptr;
  DeedValuesAutObj = nullptr;
}

TFiltruNrAct* FiltruNrActObj() { return DeedValuesNrObj; }
TFiltruAutAct* FiltruAutActObj() { return DeedValuesAutObj; }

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
  TFiltruNrAct* nrObj = DeedValuesNrObj;
  TFiltruAutAct* autObj = DeedValuesAutObj;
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
