// The document texts of a person and of its legal representative: sentences
// of names and identity data, the request-form sentence with dotted blanks,
// notes with the deceased remark, the birth date from the personal code and
// the rows of the persons tables.
#include "ConstState.h"
#include "ConvVal.h"
#include "FctStr.h"
#include "Person.h"
#include "PersIdVUD.h"
#include "RecordTexts.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"
#include "WinFct.h"

namespace plovit::cadastre {

namespace {

QString PersTxtS() { return cadastre::SepEnum; }
// Trimmed, then the separator appended.
void PersTxtClose(QString& t) { t = TrimBlanks(t) + PersTxtS(); }
void PersTxtDropS(QString& t) { t = DelSuffix(t, PersTxtS(), false); }
QString PersTxtDate(double d) { return DateToStrOrEmpty(d, FormatSettings()); }

const char16_t kPersTxtDocBlank[] = u" legitimat(\u0103) cu . . . . . . . . . . seria . . . . . .";
const char16_t kPersTxtNrBlank[] = u"nr. . . . . . . . . . . . . . . . . .";
const char16_t kPersTxtIssBlank[] = u"eliberat(\u0103) de . . . . . . . . . . . . . . . . . . . . . . . . . . . .";
const char16_t kPersTxtDateBlank[] = u" la data de . . . . . . . . . . . . . . . . . .";
const char16_t kPersTxtNameBlank[] =
    u" . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .";
const char16_t kPersTxtCnpBlank[] = u"CNP . . . . . . . . . . . . . . . . . . . . . . . . . . . .";

// The document part: "legitimat(ă) cu C.I. Seria XY, Nr. 1 eliberat(ă) de ...";
// numberSep stands between the number and the issuer.
void PersTxtDocument(QString& t, uint8_t docType, const QString& series, const QString& number,
                     const QString& issued, double date, bool representative) {
  t += IdDocShortText(docType);
  if (!series.isEmpty()) t += QStringLiteral("Seria ") + series + u' ';
  PersTxtClose(t);
  if (!number.isEmpty()) t += QStringLiteral("Nr. ") + number + u' ';
  if (representative) PersTxtClose(t);
  if (!issued.isEmpty() && qAbs(date) > 1e-8)
    t += QString::fromUtf16(u"eliberat(\u0103) de ") + issued + QStringLiteral(" la data de ") + PersTxtDate(date) + u' ';
  PersTxtClose(t);
}

}  // namespace

// ---------------------------------------------------------------- TPerson
QString TPerson::GetTextCnpCui() const {
  if (CnpCui.isEmpty()) return QString();
  if (PersType == pkFizica) return QStringLiteral("CNP: ") + CnpCui;
  if (PersType == pkJuridica || PersType == pkInstitutie || PersType == pkUatNeident)
    return (CnpCui.at(0).isDigit() ? QStringLiteral("CUI: ") : QStringLiteral("CIF: ")) + CnpCui;
  return QString();
}

QString TPerson::GetTextDate() const {
  const QString S = PersTxtS();
  QString t;
  const QString addr = Address.GetText();
  if (PersType == pkFizica) {
    if (HasCnpCui() && CnpCui.size() > 1) t += QStringLiteral("CNP ") + CnpCui + S;
    else if (CnpCui != QString::fromUtf16(kCnpUnknown)) t += QString::fromUtf16(kPersTxtCnpBlank) + S;
    else t += QString::fromUtf16(kPersTxtCnpBlank) + QStringLiteral(" .") + S;
    const QString c = GetIdCountry();
    const int ci = c.isEmpty() ? -1 : CountryIndex(c, -1);
    if (ci >= 0) t += QString::fromUtf16(u"cet\u0103\u0163ean ") + QString::fromUtf16(CountryTable[ci].Nationality) + S;
    PersTxtDropS(t);
    if (ActIdentType == 255 || (IdSeries.isEmpty() && IdNumber.isEmpty())) {
      t += QString::fromUtf16(kPersTxtDocBlank) + S + QString::fromUtf16(kPersTxtNrBlank) + S +
           QString::fromUtf16(kPersTxtIssBlank) + QString::fromUtf16(kPersTxtDateBlank) + S;
    } else {
      t += QString::fromUtf16(u" legitimat(\u0103) cu ");
      PersTxtDocument(t, ActIdentType, IdSeries, IdNumber, IdIssued, IdDate, false);
    }
    if (!Phone.isEmpty()) t += QStringLiteral("tel. ") + Phone + S;
    if (!Email.isEmpty()) t += QStringLiteral("email: ") + Email + S;
    if (!addr.isEmpty()) {
      PersTxtDropS(t);
      t += QString::fromUtf16(u" cu domiciliul \u00EEn ") + addr;
    }
  } else if (PersType == pkNeident) {
    if (!FObs.isEmpty())
      t += QString::fromUtf16(u"Observa\u0163ii: ") + CleanMultilineText(GetTextObs(false, true)) + S;
    if (!addr.isEmpty()) {
      PersTxtDropS(t);
      t += QString::fromUtf16(u" cu domiciliul \u00EEn ") + addr;
    }
  } else if (PersType == pkJuridica || PersType == pkInstitutie || PersType == pkUatNeident) {
    if (HasCnpCui())
      t += (CnpCui.at(0).isDigit() ? QStringLiteral("CUI ") : QStringLiteral("CIF ")) + CnpCui + S;
    else
      t += QStringLiteral("CUI . . . . . . . . . . . . . . . . . . . . .") + S;
    if (!Phone.isEmpty()) t += QStringLiteral("Tel. ") + Phone + S;
    if (!Email.isEmpty()) t += QStringLiteral("email: ") + Email + S;
    if (!addr.isEmpty()) {
      PersTxtDropS(t);
      t += QString::fromUtf16(u" cu sediul \u00EEn ") + addr;
    }
  }
  PersTxtDropS(t);
  return t.trimmed();
}

QString TPerson::GetText() const {
  QString t = GetTextNume(true, true);
  if (!t.isEmpty()) t = TrimBlanks(t) + PersTxtS();
  return t + GetTextDate();
}

QString TPerson::GetTextWithLegalPerson() const {
  QString t = GetText();
  if (!t.isEmpty() && (PersType == pkJuridica || PersType == pkInstitutie || PersType == pkUatNeident)) {
    const QString lp = LegalPerson.GetTextPersoana();
    if (!lp.isEmpty()) t += PersTxtS() + lp;
  }
  return t;
}

QString TPerson::GetTextCerere(bool isFirst) const {
  if (PersType == pkNeident) return QString();
  const QString S = PersTxtS();
  const bool entity = PersType == pkJuridica || PersType == pkInstitutie || PersType == pkUatNeident;
  QString t = entity ? QStringLiteral("Subscrisa") : PersType == pkFizica ? QStringLiteral("Subsemnatul(a)") : QString();
  if (!isFirst) t = LowerStr(t);
  if (IsValid()) {
    t += u' ' + GetText();
  } else if (PersType == pkFizica) {
    t += QString::fromUtf16(kPersTxtNameBlank) +
         QString::fromUtf16(u" domiciliat(\u0103) \u00EEn . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .") + S +
         QString::fromUtf16(kPersTxtCnpBlank) + S + QString::fromUtf16(kPersTxtDocBlank).mid(1) + S +
         QString::fromUtf16(kPersTxtNrBlank) + S + QString::fromUtf16(kPersTxtIssBlank) +
         QString::fromUtf16(kPersTxtDateBlank);
  } else {
    t += QString::fromUtf16(kPersTxtNameBlank) +
         QString::fromUtf16(u" cu sediul \u00EEn . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . .") + S +
         QStringLiteral("CUI . . . . . . . . . . . . . . . . . . . . .");
  }
  if (!FObs.isEmpty()) t += S + FObs + S;
  if (PersType == pkJuridica && IsLegalEntityName(FLastName)) t += QString::fromUtf16(u" societate comercial\u0103");
  else if (PersType == pkInstitutie || (PersType == pkUatNeident && !FLastName.isEmpty()))
    t += QString::fromUtf16(u" institu\u0163ie de stat");
  if (entity) t = TrimBlanks(t) + u' ' + LegalPerson.GetTextCerere();
  PersTxtDropS(t);
  return t;
}

QString TPerson::GetTextObs(const QString& valueObs, bool addIsDefunct, bool idToSentence) const {
  QString t = CollapseSpaces(RestoreCtrlChars(valueObs)).trimmed();
  const QString decedat = QStringLiteral("Proprietar decedat");
  if (addIsDefunct && Defunct && PersType != pkNeident) {
    if (t.isEmpty()) {
      t = decedat;
    } else {
      const QByteArray up = UpperAsciiA(UnicodeToAscii(t));
      if (!up.contains("DECEDAT") && !up.contains("DEFUNCT")) {
        if (!t.endsWith(u'.')) t += u'.';
        t += u' ' + decedat + u'.';
      }
    }
  }
  if (idToSentence && !t.isEmpty()) {
    const QString up = QString::fromLatin1(UpperAsciiA(UnicodeToAscii(t)));
    for (const QString& ph : {decedat, PersTypeLabel(pkUatNeident), PersTypeLabel(pkNeident)}) {
      const QString phUp = QString::fromLatin1(UpperAsciiA(UnicodeToAscii(ph)));
      const qsizetype pos = up.indexOf(phUp);
      if (pos >= 0) t.replace(pos, ph.size(), ph);
    }
  }
  return t;
}

QString TPerson::GetDataNastFromCnp(bool writeCnpCuiNec) const {
  if (PersType == pkNeident) return QString();
  if (!writeCnpCuiNec && !HasCnpCui()) return QString();
  if (PersType != pkFizica) return CnpCui;
  return CnpToBirthDate(CnpCui, QStringLiteral("."));
}

QString TPerson::GetCnpCuiAnxSC(bool writeCnpCuiNec) const {
  return (writeCnpCuiNec || HasCnpCui()) ? CnpCui : QString();
}

QString TPerson::GetRtfRowTab() const { return GetRtfRowPers(FLastName, FFirstName, CnpCui); }

QString TPerson::GetRtfRowTabPV() const {
  if (PersType == pkFizica) return GetRtfRowPersCalit(FLastName, FFirstName, QStringLiteral("Proprietar"), CnpCui, QString());
  if (PersType == pkJuridica || PersType == pkInstitutie)
    return GetRtfRowPersCalit(LegalPerson.LastName(), LegalPerson.FirstName(),
                              QStringLiteral("Reprezentant legal al ") + GetTextNume(), LegalPerson.CNP, CnpCui);
  return QString();
}

// ----------------------------------------------------------- TLegalPerson
QString TLegalPerson::GetTextNume() const {
  QString r;
  if (!FLastName.isEmpty()) r += FLastName + u' ';
  return (r + FFirstName).trimmed();
}

QString TLegalPerson::GetTextPersoana() const {
  const QString n = GetTextNume();
  if (!n.isEmpty() && !Quality.isEmpty()) return UpperFirst(Quality) + QStringLiteral(": ") + n;
  return n;
}

QString TLegalPerson::GetTextDate() const {
  const QString S = PersTxtS();
  QString t;
  if (ActIdentType != 255 && (!IdSeries.isEmpty() || !IdNumber.isEmpty())) {
    t += QString::fromUtf16(u"legitimat(\u0103) cu ");
    PersTxtDocument(t, ActIdentType, IdSeries, IdNumber, IdIssued, IdDate, true);
  }
  if (CNP.size() > 1) t += QStringLiteral("CNP ") + CNP + S;
  if (!Quality.isEmpty()) t += QString::fromUtf16(u"\u00EEn calitate de ") + Quality + S;
  PersTxtDropS(t);
  return t.trimmed();
}

QString TLegalPerson::GetText() const {
  QString t = GetTextNume();
  if (!t.isEmpty()) t = TrimBlanks(t) + PersTxtS();
  return t + GetTextDate();
}

QString TLegalPerson::GetTextCerere() const {
  const QString head = QString::fromUtf16(u"reprezentat\u0103 legal de dl./dna. ");
  if (IsValid()) return head + GetText();
  const QString S = PersTxtS();
  return head.trimmed() +
         QString::fromUtf16(u" . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . . legitimat(\u0103) cu . . . . . . . . . . seria . . . . . .") +
         S + QStringLiteral("nr.  . . . . . . . . . . . . . . . . . .") + S + QString::fromUtf16(kPersTxtIssBlank) +
         QStringLiteral(" la data de . . . . . . . . . . . . . . . . . . ") + S + QString::fromUtf16(kPersTxtCnpBlank) + S +
         QString::fromUtf16(u"\u00EEn calitate de . . . . . . . . . . . . . . . . . . . . . . . . . . . .");
}

}  // namespace plovit::cadastre
