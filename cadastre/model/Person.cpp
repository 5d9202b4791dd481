// TPerson and TLegalPerson: fields, normalising setters, comparisons, identity
// texts, masks and checks.
#include "Person.h"

#include <array>
#include <QFileInfo>

#include "CodesVUD.h"
#include "ConstState.h"
#include "ConvVal.h"
#include "FctMat.h"
#include "FctStr.h"
#include "MsgVUD.h"
#include "PersIdVUD.h"
#include "RecordTexts.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre {

namespace {

const char* const kPersonElementNames[cppCount] = {
    "PERSONID", "ADDRESSID", "FIRSTNAME", "ISPHYSICAL", "LASTNAME", "DEFUNCT", "IDENTIFIED",
    "IDCODE", "PREVIOUSLASTNAME", "FATHERINITIAL", "CITIZENSHIPCOUNTRY", "IDCARDTYPE",
    "IDCARDSERIALNO", "IDCARDNUMBER", "NOTES", "PHONE", "EMAIL", "FILEID", "REGISTRATIONID"};

const char16_t* const kPersTypeLabels[5] = {u"Persoan\u0103 fizic\u0103", u"Persoan\u0103 juridic\u0103",
                                           u"Institu\u0163ie de stat", u"Proprietar neidentificat",
                                           u"Proprietar neidentificat"};

struct PersonFixPair {
  const char16_t* From;
  const char16_t* To;
};

// Misspelt beginnings of the marital-status notes and their corrections.
const PersonFixPair kObsFixPrefixes[] = {
    {u"necasatatorita", u"necasatorita"}, {u"necosatorita", u"necasatorita"},
    {u"necastorita", u"necasatorita"},    {u"necasatatorit", u"necasatorit"},
    {u"necasatrit", u"necasatorit"},      {u"necastorit", u"necasatorit"},
    {u"necsatorit", u"necasatorit"},      {u"necasaorita", u"necasatorita"},
    {u"necasaorit", u"necasatorit"},      {u"necasat ", u"necasat. "},
    {u"necasat.", u"necasat. "},          {u"necsat ", u"necasat. "},
    {u"necsat.", u"necasat. "},
    {u"Necasatatorita", u"Necasatorita"}, {u"Necosatorita", u"Necasatorita"},
    {u"Necastorita", u"Necasatorita"},    {u"Necasatatorit", u"Necasatorit"},
    {u"Necasatrit", u"Necasatorit"},      {u"Necastorit", u"Necasatorit"},
    {u"Necsatorit", u"Necasatorit"},      {u"Necasaorita", u"Necasatorita"},
    {u"Necasaorit", u"Necasatorit"},      {u"Necasat ", u"Necasat. "},
    {u"Necasat.", u"Necasat. "},          {u"Necsat ", u"Necasat. "},
    {u"Necsat.", u"Necasat. "},
    {u"casatatorita", u"casatorita"},     {u"cosatorita", u"casatorita"},
    {u"castorita", u"casatorita"},        {u"casatatorit", u"casatorit"},
    {u"casatrit", u"casatorit"},          {u"castorit", u"casatorit"},
    {u"csatorit", u"casatorit"},          {u"casaorita", u"casatorita"},
    {u"casaorit", u"casatorit"},          {u"casat ", u"casat. "},
    {u"csat ", u"casat. "},               {u"csat.", u"casat. "},
    {u"casat.cu", u"casat. cu"},
    {u"Casatatorita", u"Casatorita"},     {u"Cosatorita", u"Casatorita"},
    {u"Castorita", u"Casatorita"},        {u"Casatatorit", u"Casatorit"},
    {u"Casatrit", u"Casatorit"},          {u"Castorit", u"Casatorit"},
    {u"Csatorit", u"Casatorit"},          {u"Casaorita", u"Casatorita"},
    {u"Casaorit", u"Casatorit"},          {u"Casat ", u"Casat. "},
    {u"Csat ", u"Casat. "},               {u"Csat.", u"Casat. "},
    {u"Casat.cu", u"Casat. cu"},
    {u"casatatoriti", u"casatoriti"},     {u"cosatoriti", u"casatoriti"},
    {u"castoriti", u"casatoriti"},        {u"casatriti", u"casatoriti"},
    {u"csatoriti", u"casatoriti"},        {u"casaoriti", u"casatoriti"},
    {u"Casatatoriti", u"Casatoriti"},     {u"Cosatoriti", u"Casatoriti"},
    {u"Castoriti", u"Casatoriti"},        {u"Casatriti", u"Casatoriti"},
    {u"Csatoriti", u"Casatoriti"},        {u"Casaoriti", u"Casatoriti"}};
static_assert(sizeof(kObsFixPrefixes) / sizeof(kObsFixPrefixes[0]) == 64);

// Misspelt words of the notes and their corrections.
const PersonFixPair kObsFixWords[] = {
    {u"comunitate legal de", u"comunitate legala de"}, {u"comunitare legala", u"comunitate legala"},
    {u"cetasean", u"cetatean"},                        {u"cucomunitate", u"cu comunitate"},
    {u"legal de", u"legala de"},                       {u"legalam de", u"legala de"},
    {u"lagala de", u"legala de"},                      {u"legalla de", u"legala de"},
    {u"legal\u0103m de", u"legala de"},                {u"lagal\u0103 de", u"legala de"},
    {u"legall\u0103 de", u"legala de"},                {u"legalade", u"legala de"},
    {u"debunuri", u"de bunuri"},                       {u"poprietate", u"proprietate"},
    {u"propietate", u"proprietate"},                   {u"prprietate", u"proprietate"},
    {u"Poprietate", u"Proprietate"},                   {u"Propietate", u"Proprietate"},
    {u"Prprietate", u"Proprietate"},                   {u"propiu", u"propriu"},
    {u"popriu", u"propriu"}};
static_assert(sizeof(kObsFixWords) / sizeof(kObsFixWords[0]) == 21);

// Notes items that say the legal status of a holding.
const char16_t* const kObsLegalPhrases[] = {
    u"1/1 parte", u"asupra cotei", u"bun comun", u"bun propriu", u"bunuri comune", u"bunuri proprii",
    u"comunitate legala", u"cota 1/1", u"cota de 1/1", u"cota din", u"cota parte", u"cotei de",
    u"cotei parte", u"nuda proprietate", u"regim matrimonial", u"regimul comunitatii",
    u"regimul matrimonial", u"regimul separatiei", u"separatiei de bunuri", u"separatia de bunuri"};
const char16_t* const kObsLegalWords[] = {
    u"casat.", u"casatorit", u"casatorita", u"casatoriti", u"divortat", u"divortata", u"indiviziune",
    u"indiviza", u"legal", u"legale ", u"minor", u"minora", u"necasat.", u"necasatorit",
    u"necasatorita", u"sot", u"soti", u"sotie", u"vaduv", u"vaduva"};

QString PersonFatherIniNorm(const QString& v) { return TrimBlanks(DelLastCharIf(TrimBlanks(v), u'.')); }

bool PersonIsEntity(uint8_t kind) {
  return kind == pkJuridica || kind == pkInstitutie || kind == pkUatNeident;
}

QByteArray PersonFold(const QString& s) { return UpperNoDiacritics(s); }

bool PersonMatchFolded(const QString& arg, const QString& value) {
  QByteArray mask = PersonFold(arg);
  const uint8_t kind = ParseMaskA(mask);
  return MatchMaskModeA(kind, PersonFold(value), mask);
}

bool PersonTooLong(const QString& text, int limit) { return text.size() > limit; }

}  // namespace

const char* PersonElementName(TCPPersonType e) {
  return (e >= 0 && e < cppCount) ? kPersonElementNames[e] : "";
}

// The codes and labels of the kinds (constant data) made once; a text is then
// a shared copy.
QString PersTypeCode(uint8_t kind) {
  static const std::array<QString, pkUatNeident + 1> codes = [] {
    std::array<QString, pkUatNeident + 1> t;
    for (int k = 0; k <= pkUatNeident; ++k) t[size_t(k)] = CodeText(ctPersType, k, 0);
    return t;
  }();
  return kind <= pkUatNeident ? codes[kind] : QString();
}
QString PersTypeLabel(uint8_t kind) {
  static const std::array<QString, pkUatNeident + 1> labels = [] {
    std::array<QString, pkUatNeident + 1> t;
    for (int k = 0; k <= pkUatNeident; ++k) t[size_t(k)] = QString::fromUtf16(kPersTypeLabels[k]);
    return t;
  }();
  return kind <= pkUatNeident ? labels[kind] : QString();
}
QString IdDocCode(uint8_t kind) {
  static const std::array<QString, 3> codes = {CodeText(ctIdDocType, 0, 1), CodeText(ctIdDocType, 1, 1),
                                               CodeText(ctIdDocType, 2, 1)};
  return kind <= 2 ? codes[kind] : QString();
}
QString IdDocShortText(uint8_t kind) {
  switch (kind) {
    case 0: return QStringLiteral("B.I. ");
    case 1: return QStringLiteral("C.I. ");
    case 2: return QString::fromUtf16(u"Pa\u015Faport ");
    default: return QString();
  }
}

// ------------------------------------------------------------ TLegalPerson
void TLegalPerson::SetLastName(const QString& v) { FLastName = TrimBlanks(FormatNume(v)); }
void TLegalPerson::SetFirstName(const QString& v) { FFirstName = TrimBlanks(FormatPrenume(v)); }

void TLegalPerson::Clear() { *this = TLegalPerson(); }

bool TLegalPerson::IsEmpty() const {
  return FLastName.isEmpty() && FFirstName.isEmpty() && IdSeries.isEmpty() && IdNumber.isEmpty() &&
         IdIssued.isEmpty() && CNP.isEmpty() && Quality.isEmpty() && ActIdentType == 255 &&
         qAbs(IdDate) < 1e-8;
}

bool TLegalPerson::IsEqualWith(const TLegalPerson& o) const {
  return FLastName == o.FLastName && FFirstName == o.FFirstName && ActIdentType == o.ActIdentType &&
         IdSeries == o.IdSeries && IdNumber == o.IdNumber && IdIssued == o.IdIssued &&
         SameReal(IdDate, o.IdDate, 1e-8) && CNP == o.CNP && Quality == o.Quality;
}

bool TLegalPerson::IsValid() const {
  int kind = 0;
  return !FLastName.isEmpty() && !FFirstName.isEmpty() && !CNP.isEmpty() &&
         IsValidCnp(CNP.trimmed(), true, kind) && !Quality.isEmpty();
}

// ----------------------------------------------------------------- TPerson
void TPerson::Clear() {
  // The cleared person made once and copied (no person made and dropped
  // at every clearing: a list's reading clears each person it reads).
  static const TPerson cleared = [] {
    TPerson p;
    p.Address.Clear();
    p.Address.IsForPerson = true;
    return p;
  }();
  *this = cleared;
}

void TPerson::SetLastName(const QString& v) { FLastName = TrimBlanks(PersType == pkNeident ? v : FormatNume(v)); }
void TPerson::SetFirstName(const QString& v) {
  FFirstName = TrimBlanks(PersType == pkNeident ? v : FormatPrenume(v));
}
QString TPerson::GetFatherIni() const { return PersonFatherIniNorm(FFatherIni); }
void TPerson::SetFatherIni(const QString& v) { FFatherIni = PersonFatherIniNorm(v); }

QString TPerson::GetIdCountry() const {
  if (PersType != pkFizica) return QString();
  return FIdCountry.isEmpty() ? QStringLiteral("RO") : FIdCountry;
}

void TPerson::SetIdCountry(const QString& v) {
  FIdCountry = v;
  if (PersType != pkFizica) FIdCountry.clear();
  else if (FIdCountry.isEmpty()) FIdCountry = QStringLiteral("RO");
}

void TPerson::SetObs(const QString& v) {
  QString t = v.trimmed();
  FObs = t;
  if (t.isEmpty() || !cadastre::IsSystematicMode) return;
  if (t == QLatin1String("necasat") || t == QLatin1String("necsat")) t = QStringLiteral("necasat.");
  if (t == QLatin1String("casat") || t == QLatin1String("csat")) t = QStringLiteral("casat.");
  if (t == QLatin1String("bun indiviz") || t == QLatin1String("bun indiviziune"))
    t = QStringLiteral("bun in indiviziune");
  if (!t.isEmpty() && QStringLiteral(",-.:;").contains(t.at(0))) {
    t[0] = u' ';
    t = t.trimmed();
  }
  for (const PersonFixPair& p : kObsFixPrefixes)
    t = ReplacePrefix(t, QString::fromUtf16(p.From), QString::fromUtf16(p.To), false, true);
  for (const PersonFixPair& p : kObsFixWords)
    t = ReplaceAll(t, QString::fromUtf16(p.From), QString::fromUtf16(p.To));
  t.replace(u';', u',');
  t.replace(u'-', u',');
  t.replace(QChar(0x2013), u',');
  t.replace(QStringLiteral(" ,"), QStringLiteral(","));
  t.replace(QStringLiteral("( "), QStringLiteral("("));
  t.replace(QStringLiteral(" )"), QStringLiteral(")"));
  t = SpaceBeforeChar(t, u'(');
  t = SpaceAfterChar(t, u')');
  t = CollapseSpaces(t);
  t = TidyCharSpacing(t, u',');
  t = t.trimmed();
  for (const PersonFixPair& p : kObsFixPrefixes) {
    const QString from = QString::fromUtf16(p.From), to = QString::fromUtf16(p.To);
    t = ReplaceAll(t, u' ' + from, u' ' + to);
    t = ReplaceAll(t, u'(' + from, u'(' + to);
  }
  FObs = t;
  AddToJoinList(t, false, false);
}

bool TPerson::ObsClearJuridic(QString& textOut) {
  textOut.clear();
  if (FObs.isEmpty()) return false;
  TStringsArray items;
  if (SplitCsvLine(CleanMultilineText(FObs), u',', items) <= 0) return false;
  const QString sep = cadastre::SepEnum;
  QString rest;
  for (QString item : items) {
    item = item.trimmed();
    bool legal = false;
    for (const char16_t* ph : kObsLegalPhrases)
      if (ContainsStrEx(QString::fromUtf16(ph), item, true, true)) {
        legal = true;
        break;
      }
    if (!legal)
      for (const char16_t* w : kObsLegalWords)
        if (HasWord(item, QString::fromUtf16(w), true, true, true)) {
          legal = true;
          break;
        }
    (legal ? textOut : rest) += item + sep;
  }
  textOut = DelSuffix(textOut, sep, false).trimmed();
  FObs = DelSuffix(rest, sep, false).trimmed();
  return !textOut.isEmpty();
}

bool TPerson::IsEmpty() const {
  return PersType == 255 && FLastName.isEmpty() && FFirstName.isEmpty() && GetFatherIni().isEmpty() &&
         PrevName.isEmpty() && CnpCui.isEmpty() && IdSeries.isEmpty() && IdNumber.isEmpty() &&
         IdIssued.isEmpty() && Phone.isEmpty() && Email.isEmpty() && FObs.isEmpty() && ScanFile.isEmpty() &&
         ActIdentType == 255 && qAbs(IdDate) < 1e-8 && Address.IsEmpty() && LegalPerson.IsEmpty();
}

void TPerson::CopyFrom(const TPerson& p, bool copyIds) {
  const bool supUtl = SupUtl;
  const double supProp = SupProp, supPos = SupPos;
  const int32_t persId = PersId, addrId = AddrId, registId = RegistId;
  *this = p;
  SupUtl = supUtl, SupProp = supProp, SupPos = supPos;
  if (!copyIds) PersId = persId, AddrId = addrId, RegistId = registId;
}

namespace {

// The fields of two persons in comparison order, each with its label.
template <typename Fn>
void PersonEachDiff(const TPerson& a, const TPerson& b, Fn&& fn) {
  fn(a.PersType != b.PersType, u"tipul persoanei");
  fn(a.LastName() != b.LastName(), u"numele");
  fn(a.FirstName() != b.FirstName(), u"prenumele");
  fn(a.GetFatherIni() != b.GetFatherIni(), u"ini\u0163iala tat\u0103lui");
  fn(a.Defunct != b.Defunct, u"setarea defunct");
  fn(a.PrevName != b.PrevName, u"numele anterior");
  fn(a.CnpCui != b.CnpCui, u"CNP/CUI");
  fn(a.GetIdCountry() != b.GetIdCountry(), u"cet\u0103\u0163enia");
  fn(a.ActIdentType != b.ActIdentType, u"tipul actului de identitate");
  fn(a.IdSeries != b.IdSeries, u"seria actului de identitate");
  fn(a.IdNumber != b.IdNumber, u"num\u0103rul actului de identitate");
  fn(a.IdIssued != b.IdIssued, u"emitentul actului de identitate");
  fn(!SameReal(a.IdDate, b.IdDate, 1e-8), u"data emiterii actului de identitate");
  fn(a.Phone != b.Phone, u"telefonul");
  fn(a.Email != b.Email, u"emailul");
  fn(a.Obs() != b.Obs(), u"observa\u0163iile");
  fn(!a.Address.IsEqualWith(b.Address), u"adresa");
  fn(!a.LegalPerson.IsEqualWith(b.LegalPerson), u"datele reprezentantului legal");
  fn(a.ScanFile != b.ScanFile, u"fi\u015Fierul ata\u015Fat");
}

}  // namespace

bool TPerson::IsEqualWith(const TPerson& p) const {
  bool equal = true;
  PersonEachDiff(*this, p, [&](bool differs, const char16_t*) { equal = equal && !differs; });
  return equal;
}

QString TPerson::GetElemDifWith(const TPerson& p) const {
  ClearJoinList2();
  PersonEachDiff(*this, p, [](bool differs, const char16_t* label) {
    if (differs) AddToJoinList2(QString::fromUtf16(label), true, false);
  });
  const QString r = GetJoinList2Text(cadastre::SepEnum, cadastre::SepFinEnum);
  ClearJoinList2();
  return r;
}

bool TPerson::HasSameNameWith(const TPerson& p) const {
  return FLastName == p.FLastName && FFirstName == p.FFirstName && GetFatherIni() == p.GetFatherIni();
}
bool TPerson::HasSameNameCnpCuiWith(const TPerson& p) const { return HasSameNameWith(p) && CnpCui == p.CnpCui; }
bool TPerson::HasName() const { return !FFirstName.trimmed().isEmpty() || !FLastName.trimmed().isEmpty(); }
bool TPerson::HasCnpCui() const { return IsCnpCuiFilled(CnpCui); }

uint8_t TPerson::GetPersType() const {
  if (cadastre::IsSystematicMode) return PersType == pkInstitutie ? uint8_t(pkJuridica) : PersType;
  if (PersType == pkNeident) return 255;
  if (PersType == pkUatNeident) return pkInstitutie;
  return PersType;
}

void TPerson::FormatTextChanged() {
  SetLastName(FLastName);
  SetFirstName(FFirstName);
  Address.FormatTextChanged();
}

QString TPerson::GetTextNume(bool addFatherIni, bool addDefunct) const {
  if (PersType == pkNeident) return FormatNume(PersTypeLabel(pkNeident));
  QString r;
  r.reserve(FLastName.size() + FFirstName.size() + 16);
  if (!FLastName.isEmpty()) {
    if (addDefunct && PersType == pkFizica && Defunct) r += QStringLiteral("Defunct ");
    r += FLastName;
    r += u' ';
  }
  if (PersType == pkFizica) {
    const QString ini = GetFatherIni();
    if (addFatherIni && !ini.isEmpty()) {
      r += ini;
      r += QStringLiteral(". ");
    }
    r += FFirstName;
  }
  return r.trimmed();
}

QString TPerson::GetTextNumeWithCnpCuiTip(bool addFatherIni, bool addDefunct, const QString& chDesp,
                                          bool useOldPersNeident) const {
  if (useOldPersNeident && PersType == pkNeident) {
    const QString ph = QString::fromUtf16(u"Persoan\u0103 neidentificat\u0103");
    return FormatNume(ph) + chDesp + u' ' + CnpCui + chDesp + u' ' + ph;
  }
  QString r = GetTextNume(addFatherIni, addDefunct);
  r.reserve(r.size() + 2 * chDesp.size() + CnpCui.size() + 40);
  r += chDesp;
  r += u' ';
  r += CnpCui;
  r += chDesp;
  r += u' ';
  r += PersTypeLabel(PersType);
  return r;
}

QString TPerson::GetTextNumeWithCnpCui(bool addFatherIni, bool addDefunct) const {
  QString r = GetTextNume(addFatherIni, addDefunct);
  if (HasCnpCui()) r += QStringLiteral(" (") + CnpCui + u')';
  return r;
}

QString TPerson::GetTextNPC(const QString& chDesp) const { return FLastName + chDesp + FFirstName + chDesp + CnpCui; }

int32_t TPerson::GetIdChkSum() const {
  if (PersType == pkNeident) return StrChecksum(GetTextNumeWithCnpCuiTip(true, true, QStringLiteral(";"), true));
  // The sum of GetTextNumeWithCnpCuiTip's text, taken piece by piece
  // without making the whole text.
  TStrChecksum sum;
  sum += GetTextNume(true, true);
  sum += u';';
  sum += u' ';
  sum += CnpCui;
  sum += u';';
  sum += u' ';
  sum += PersTypeLabel(PersType);
  return sum.Value();
}

bool TPerson::HasPersonName(const QByteArray& lastNameAscii, const QByteArray& firstNameAscii,
                            bool ignorePrenume) const {
  QByteArray m1 = lastNameAscii;
  const uint8_t k1 = ParseMaskA(m1);
  if (!MatchMaskModeA(k1, PersonFold(FLastName), m1)) return false;
  if (ignorePrenume || firstNameAscii.isEmpty()) return true;
  QByteArray m2 = firstNameAscii;
  const uint8_t k2 = ParseMaskA(m2);
  return MatchMaskModeA(k2, PersonFold(FFirstName), m2);
}

bool TPerson::HasPersonCnpCui(const QString& mask) const {
  if (mask.isEmpty() || CnpCui.isEmpty()) return false;
  QString m = mask;
  const uint8_t k = ParseMask(m);
  return MatchMaskMode(k, CnpCui, m);
}

bool TPerson::HasPersonInLoc(const QString& loc) const {
  return !loc.isEmpty() && PersonMatchFolded(loc, Address.GetTextLoc());
}
bool TPerson::HasPersonOnStr(const QString& street) const {
  return !street.isEmpty() && !Address.StreetName().isEmpty() && PersonMatchFolded(street, Address.StreetName());
}
bool TPerson::HasPersonOnNrPost(const QString& nrPost) const {
  return !nrPost.isEmpty() && !Address.PostalNumber.isEmpty() && PersonMatchFolded(nrPost, Address.PostalNumber);
}
bool TPerson::HasPersObs(const QString& obs) const {
  return !obs.isEmpty() && !FObs.isEmpty() && PersonMatchFolded(obs, JoinLines(FObs, false));
}

// ------------------------------------------------------------------ checks
bool TPerson::IsValid() const {
  if (PersType == pkNeident) return true;
  if (PersType == 255 || FLastName.trimmed().isEmpty()) return false;
  int kind = 0;
  if (PersType == pkFizica)
    return !FFirstName.trimmed().isEmpty() && !CnpCui.trimmed().isEmpty() &&
           IsValidCnp(CnpCui.trimmed(), GetIdCountry() == QLatin1String("RO"), kind) && Address.IsValid();
  if (PersType == pkJuridica || PersType == pkUatNeident)
    return !CnpCui.trimmed().isEmpty() && IsValidCui(CnpCui, true, kind) && Address.IsValid();
  return PersType == pkInstitutie;
}

namespace {

// The identity-document steps shared by a person and its representative.
bool PersonDocFails(uint8_t docType, const QString& series, const QString& number, int32_t& errNo) {
  if (docType == 255 && (!series.isEmpty() || !number.isEmpty())) return errNo = 117, true;
  if ((docType == 0 || docType == 1) && series.isEmpty()) return errNo = 121, true;
  if (docType != 255 && number.isEmpty()) return errNo = 122, true;
  return false;
}

}  // namespace

bool TPerson::IsValidAll(bool checkScan, int32_t& errNo, QString& strErr1, QString& strErr2) const {
  errNo = -1;
  strErr1.clear();
  strErr2.clear();
  if (PersType == pkNeident) return Address.IsValidAll(atPerson, true, errNo, strErr1, strErr2);
  if (IsEmpty()) return errNo = 109, false;
  if (PersType == 255) return errNo = 110, false;
  if (FLastName.trimmed().isEmpty()) {
    errNo = PersType == pkFizica ? 111 : PersType == pkInstitutie ? 113 : 112;
    return false;
  }
  int kind = 0;
  if (PersType == pkFizica) {
    if (FFirstName.trimmed().isEmpty()) return errNo = 114, false;
    if (CnpCui.trimmed().isEmpty()) return errNo = 115, false;
    if (!IsValidCnp(CnpCui.trimmed(), GetIdCountry() == QLatin1String("RO"), kind))
      return errNo = 0, strErr1 = CnpErrMsg(kind), false;
    if (PersonDocFails(ActIdentType, IdSeries, IdNumber, errNo)) return false;
    if (!IsValidEmail(Email.trimmed(), kind)) return errNo = 0, strErr1 = EmailErrMsg(kind), false;
    if (!Address.IsValidAll(atPerson, true, errNo, strErr1, strErr2)) return false;
    if (!Address.IsValidCountry(atPerson, QStringLiteral("NEIDENTIFIC"))) return errNo = 1181, false;
  } else if (PersType == pkJuridica || PersType == pkUatNeident) {
    if (CnpCui.trimmed().isEmpty()) return errNo = 116, false;
    if (!IsValidCui(CnpCui, true, kind))
      return errNo = 0, strErr1 = FillMsg(CuiErrMsg(kind), QStringLiteral("CUI")), false;
    if (!Address.IsValidAll(atPerson, true, errNo, strErr1, strErr2)) return false;
  } else if (PersType != pkInstitutie) {
    return errNo = 110, false;
  }
  if (PersonIsEntity(PersType) && !cadastre::IsSystematicMode) {
    const TLegalPerson& lp = LegalPerson;
    if (!lp.LastName().trimmed().isEmpty() && !lp.FirstName().trimmed().isEmpty()) {
      if (lp.CNP.trimmed().isEmpty()) return errNo = 119, false;
      if (!IsValidCnp(lp.CNP.trimmed(), true, kind)) return errNo = 0, strErr1 = CnpErrMsg(kind), false;
      if (lp.Quality.trimmed().isEmpty()) return errNo = 120, false;
      if (PersonDocFails(lp.ActIdentType, lp.IdSeries, lp.IdNumber, errNo)) return false;
    }
  }
  if (checkScan && !ScanFile.isEmpty()) {
    const QString full = ExpandModelFileName(ScanFile);
    if (!QFileInfo::exists(full)) return errNo = 125, strErr1 = full, false;
  }
  struct Limit {
    const QString* Text;
    const char16_t* Label;
    int Max;
  };
  const QString country = GetIdCountry();
  const Limit limits[] = {
      {&FLastName, u"Nume", 255},
      {&FFirstName, u"Prenume", 255},
      {&FFatherIni, u"Ini\u0163iala tat\u0103lui", 50},
      {&PrevName, u"Nume anterior", 50},
      {&CnpCui, u"CNP", 50},
      {&country, u"Cet\u0103\u0163enie", 50},
      {&IdSeries, u"Seria actului de identitate", 50},
      {&IdNumber, u"Num\u0103rul actului de identitate", 50},
      {&IdIssued, u"Emitentul actului de identitate", 50},
      {&Phone, u"Telefon", 50},
      {&Email, u"E-mail", 50},
      {&LegalPerson.LastName(), u"Numele reprezentantului legal", 255},
      {&LegalPerson.FirstName(), u"Prenumele reprezentantului legal", 255},
      {&LegalPerson.CNP, u"CNP-ul reprezentantului legal", 50},
      {&LegalPerson.Quality, u"Calitatea reprezentantului legal", 50},
      {&LegalPerson.IdSeries, u"Seria actului de identitate a reprezentantului legal", 50},
      {&LegalPerson.IdNumber, u"Num\u0103rul actului de identitate a reprezentantului legal", 50},
      {&LegalPerson.IdIssued, u"Emitentul actului de identitate a reprezentantului legal", 50},
      {&FObs, u"Observa\u0163ii", 2000}};
  for (const Limit& l : limits)
    if (PersonTooLong(*l.Text, l.Max)) {
      errNo = 261;
      strErr1 = QString::fromUtf16(l.Label);
      strErr2 = IntStr(l.Max);
      return false;
    }
  errNo = -1;
  return true;
}

}  // namespace plovit::cadastre
