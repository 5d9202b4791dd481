#include "PersAutVUD.h"

#include <cmath>
#include <new>

#include "LangFile.h"
#include "CodesVUD.h"
#include "FctStr.h"
#include "MyIniFis.h"
#include "PersIdVUD.h"
#include "UtilStream.h"
#include "VudGlobals.h"
#include "VudStream.h"
#include "WinFct.h"

namespace plovit::cadastre {

namespace {

// The date format of documentation texts: "." between day, month and a
// four-digit year.
const TFormatSettings& PersAutDateFmt() {
  static const TFormatSettings fmt;
  return fmt;
}
QString PersAutDate(double d) { return DateToStrOrEmpty(d, PersAutDateFmt()); }
double PersAutReadDate(const QString& t) { return StrToDateOr0(t, PersAutDateFmt()); }
bool PersAutNoDate(double d) { return std::fabs(d) < 1e-8; }
bool PersAutFilled(const QString& t) { return !TrimBlanks(t).isEmpty(); }

QString PersAutIdCode(uint8_t t) { return t == cadastre::kCodeNone ? QString() : cadastre::CodeText(cadastre::ctIdDocType, t, 1); }

}  // namespace

QString DottedBlank(int n) { return TrimBlanks(RepeatStr(QStringLiteral(". "), n)); }

// ---------------------------------------------------------------- state

void TPersAut::Clear() {
  TipPers = tpaFizica;
  Nume.clear(), Prenume.clear();
  IdType = 255;
  IdSeries.clear(), IdNumber.clear(), IdIssued.clear();
  IdDate = 0;
  CnpCui.clear(), NrORC.clear(), SerAut.clear(), NrAut.clear();
  CatClsIdx = 0;
  CatCls.clear(), Emit.clear();
  DataEmit = 0;
  SerAutRL.clear(), NrAutRL.clear(), CatRL.clear(), EmitRL.clear();
  DataEmitRL = 0;
  Tel.clear(), Email.clear();
  Adresa.Clear();
  FisSemn.clear();
  ResFis = 300;
  CulTransp = 0xFFFFFF;
  PersSign.Clear();
}

bool TPersAut::IsEmpty() const {
  return Nume.isEmpty() && Prenume.isEmpty() && CnpCui.isEmpty() && NrORC.isEmpty() && SerAut.isEmpty() &&
         NrAut.isEmpty() && CatCls.isEmpty();
}

bool TPersAut::IsEqualWith(const TPersAut& o, bool withSign) const {
  auto sameDate = [](double a, double b) { return std::fabs(a - b) < 1e-8; };
  return TipPers == o.TipPers && Nume == o.Nume && Prenume == o.Prenume && IdType == o.IdType &&
         IdSeries == o.IdSeries && IdNumber == o.IdNumber && IdIssued == o.IdIssued && sameDate(IdDate, o.IdDate) &&
         CnpCui == o.CnpCui && NrORC == o.NrORC && SerAut == o.SerAut && NrAut == o.NrAut &&
         CatClsIdx == o.CatClsIdx && CatCls == o.CatCls && Emit == o.Emit && sameDate(DataEmit, o.DataEmit) &&
         SerAutRL == o.SerAutRL && NrAutRL == o.NrAutRL && CatRL == o.CatRL && EmitRL == o.EmitRL &&
         sameDate(DataEmitRL, o.DataEmitRL) && Tel == o.Tel && Email == o.Email && Adresa.IsEqualWith(o.Adresa) &&
         FisSemn == o.FisSemn && ResFis == o.ResFis && CulTransp == o.CulTransp &&
         (!withSign || PersSign.IsEqualWith(o.PersSign));
}

bool TPersAut::IsSamePers(const TPersAut& o) const {
  if (SerAut == o.SerAut && NrAut == o.NrAut) return true;
  return UpperStr(GetNumePrenume(false)) == UpperStr(o.GetNumePrenume(false));
}

bool TPersAut::IsAutorizRLSameAutoriz(const TPersAut& o) const {
  return o.TipPers == tpaFizica && SerAutRL == o.SerAut && NrAutRL == o.NrAut;
}

bool TPersAut::HasName() const {
  return PersAutFilled(Nume) && (TipPers == tpaJuridica || PersAutFilled(Prenume));
}
bool TPersAut::HasActId() const { return IdType != 255 && PersAutFilled(IdNumber); }
bool TPersAut::HasCnpCui() const { return cadastre::IsCnpCuiFilled(CnpCui); }

bool TPersAut::IsValid() const {
  if (!HasName() || !PersAutFilled(CnpCui)) return false;
  int kind = 0;
  const QString code = TrimBlanks(CnpCui);
  if (TipPers == tpaFizica ? !cadastre::IsValidCnp(code, true, kind) : !cadastre::IsValidCui(code, true, kind))
    return false;
  return PersAutFilled(SerAut) && PersAutFilled(NrAut) && CatClsIdx >= 0 && !CatCls.isEmpty();
}

void TPersAut::SetNumePrenume(const QString& text) {
  if (cadastre::IsLegalEntityName(text)) {
    Nume = text;
    Prenume.clear();
  } else {
    const QString t = TrimBlanks(text);
    Nume = TrimBlanks(StrBefore(t, QStringLiteral(" ")));
    Prenume = TrimBlanks(StrAfter(t, QStringLiteral(" ")));
  }
}

void TPersAut::SetSerAndNr(const QString& text) {
  SerAut = StrBefore(text, QStringLiteral(" "));
  NrAut = TrimBlanks(ReplaceAll(StrAfter(text, QStringLiteral(" ")), QStringLiteral("nr."), QString()));
}

// ---------------------------------------------------------------- texts

QString TPersAut::GetNumePrenume(bool upper) const {
  if (Nume.isEmpty()) return {};
  QString t = Nume;
  if (TipPers == tpaFizica && !Prenume.isEmpty()) t += u' ' + Prenume;
  t = TrimBlanks(t);
  return upper ? UpperStr(t) : t;
}

QString TPersAut::GetNumePrenumePers(bool upper) const {
  if (TipPers == tpaFizica) return GetNumePrenume(upper);
  return upper ? UpperStr(Prenume) : Prenume;
}

QString TPersAut::GetReprezentantPJA() const {
  if (TipPers == tpaJuridica && !Prenume.isEmpty()) return Prenume + QStringLiteral(" - ") + GetNumePrenume(false);
  return GetNumePrenume(false);
}

QString TPersAut::GetAutorizatPJA() const {
  if (TipPers != tpaJuridica || Prenume.isEmpty()) return {};
  if (!SerAutRL.isEmpty() && !NrAutRL.isEmpty())
    return Prenume + QStringLiteral(", Aut. ser. ") + SerAutRL + QStringLiteral(", nr. ") + NrAutRL;
  return Prenume;
}

QString TPersAut::GetAutorizat() const {
  if (!SerAut.isEmpty() && !NrAut.isEmpty())
    return GetNumePrenume(false) + QStringLiteral(", Aut. ser. ") + SerAut + QStringLiteral(", nr. ") + NrAut;
  return GetNumePrenume(false);
}

QString TPersAut::GetSerNr() const { return TrimBlanks(SerAut + u' ' + NrAut); }

QString TPersAut::GetText() const {
  return (TipPers == tpaJuridica ? QString::fromUtf8("Persoană juridică autorizată: ")
                                 : QString::fromUtf8("Persoană fizică autorizată: ")) +
         GetNumePrenume(false) + QStringLiteral(", ") + GetSerNr();
}

QString TPersAut::GetTextCatCls() const {
  const QString c = TrimBlanks(CatCls);
  if (c.isEmpty()) return {};
  return (TipPers == tpaJuridica ? QStringLiteral("Clasa ") : QStringLiteral("Categoria ")) + c;
}

QString TPersAut::GetEmail() const { return Email.isEmpty() ? DottedBlank(28) : Email; }
QString TPersAut::GetTel() const { return Tel.isEmpty() ? DottedBlank(25) : Tel; }
QString TPersAut::GetTextEmitent() const { return Emit.isEmpty() ? DottedBlank(18) : Emit; }
QString TPersAut::GetTextNrORC() const {
  const QString t = TrimBlanks(NrORC);
  return t.isEmpty() ? DottedBlank(20) : t;
}
QString TPersAut::GetTextDataEmit() const { return PersAutNoDate(DataEmit) ? DottedBlank(12) : PersAutDate(DataEmit); }

QString TPersAut::GetTextNumeReprezLeg() const {
  if (TipPers == tpaFizica) return {};
  return Prenume.isEmpty() ? DottedBlank(45) : Prenume;
}

QString TPersAut::GetTextReprezLeg() const {
  if (TipPers == tpaFizica) return {};
  const QString& sep = SepEnum;
  QString t = GetTextNumeReprezLeg() + sep;
  if (!CatRL.isEmpty()) t += QStringLiteral("Categoria ") + CatRL + sep;
  if (!SerAutRL.isEmpty()) t += QStringLiteral("seria ") + SerAutRL + sep;
  if (!NrAutRL.isEmpty()) {
    t += QStringLiteral("nr. ") + NrAutRL;
    if (!EmitRL.isEmpty() && !PersAutNoDate(DataEmitRL)) t += u'/' + PersAutDate(DataEmitRL);
  }
  if (!sep.isEmpty() && t.endsWith(sep)) t.chop(sep.size());
  return TrimBlanks(t);
}

QString TPersAut::GetTextHint() const {
  QStringList l;
  const bool firm = TipPers == tpaJuridica;
  // In the interface's language: a hint of the windows.
  l << frame::LangLineOr(9278, "Nume:") + Nume;
  if (!firm) l << frame::LangLineOr(9279, "Prenume:") + Prenume;
  l << (firm ? QStringLiteral("CUI:") : QStringLiteral("CNP:")) + CnpCui;
  l << frame::LangLineOr(9280, "Serie autorizaţie:") + SerAut;
  l << frame::LangLineOr(9281, "Număr autorizaţie:") + NrAut;
  l << (firm ? frame::LangLineOr(9282, "Clasa:") : frame::LangLineOr(9283, "Categoria:")) + CatCls;
  return l.join(QStringLiteral("\r\n"));
}

QString TPersAut::GetTextWithFis() const {
  QString t = GetText();
  if (TipPers == tpaJuridica && !Prenume.isEmpty()) t += SepEnum + QStringLiteral("Reprezentant: ") + Prenume;
  QString extra;
  if (!FisSemn.isEmpty())
    extra = QString::fromUtf8("Fişier semnătură: „") + StrAfterLastChar(QString(FisSemn).replace(u'\\', u'/'), u'/') +
            QString::fromUtf8("”; Rezoluţie: ") + IntStr(ResFis) + QStringLiteral("dpi");
  if (!PersSign.IsEmpty()) {
    QString sign;
    if (PersSign.TypeOperSign == documents::tosTokenUSB && !PersSign.CertName.isEmpty())
      sign = QString::fromUtf8("Certificat semnătură electronică: „") + PersSign.CertName + QString::fromUtf8("”");
    else if (PersSign.TypeOperSign == documents::tosFilePFX && !PersSign.FilePFX.isEmpty())
      sign = QString::fromUtf8("Fişier semnătură electronică: „") +
             StrAfterLastChar(QString(PersSign.FilePFX).replace(u'\\', u'/'), u'/') + QString::fromUtf8("”");
    if (!sign.isEmpty()) extra += (extra.isEmpty() ? QString() : QStringLiteral("; ")) + sign;
  }
  if (!extra.isEmpty()) t += QStringLiteral(" (") + extra + u')';
  return t;
}

QString TPersAut::GetRtfRowTab() const {
  return cadastre::GetRtfRowPers(Nume, TipPers == tpaJuridica ? QString() : Prenume, CnpCui);
}

QString TPersAut::GetTextCerere() const {
  const bool firm = TipPers == tpaJuridica;
  const QString& sep = SepEnum;
  QString r = firm ? QStringLiteral("Subscrisa") : QStringLiteral("Subsemnatul(a)");
  r += HasName() ? u' ' + GetNumePrenume(false) + u' ' : u' ' + DottedBlank(47) + u' ';
  const QString addr = Adresa.GetTextForPerson();
  if (!addr.isEmpty()) {
    r += (firm ? QString::fromUtf8("cu sediul în ") : QString::fromUtf8("cu domiciliul în ")) + addr + sep;
  } else {
    const QStringList blanks = {
        QStringLiteral("localitatea ") + DottedBlank(35), QStringLiteral("str.  ") + DottedBlank(41),
        QStringLiteral("nr.  ") + DottedBlank(10),        QStringLiteral("bl.  ") + DottedBlank(8),
        QStringLiteral("sc.  ") + DottedBlank(8),         QStringLiteral("et.  ") + DottedBlank(6),
        QStringLiteral("ap.  ") + DottedBlank(8),         QString::fromUtf8("Judeţ/Sector ") + DottedBlank(33)};
    r += (firm ? QString::fromUtf8("cu sediul în ") : QString::fromUtf8("domiciliat(ă) în ")) +
         blanks.join(SepAdr) + sep;
  }
  if (firm) {
    if (PersAutFilled(NrORC))
      r += QString::fromUtf8("înregistrată la Oficiul Registrului Comerţului sub numărul ") + NrORC + sep;
    if (HasCnpCui())
      r += (IsDigitChar(FirstChar(CnpCui, u' ')) ? QStringLiteral("CUI ") : QStringLiteral("CIF ")) + CnpCui + sep;
    else
      r += QStringLiteral("CUI ") + DottedBlank(21) + sep;
  } else {
    if (HasCnpCui() && CnpCui.size() > 1) r += QStringLiteral("CNP ") + CnpCui + sep;
    else r += QStringLiteral("CNP ") + DottedBlank(29) + sep;
  }
  if (firm)
    r += QString::fromUtf8("reprezentată legal de dl./dna. ") + (PersAutFilled(Prenume) ? Prenume : DottedBlank(47)) +
         sep;
  if (HasActId()) {
    static const char* const kinds[] = {"B.I.", "C.I.", "Paşaport"};
    r += QString::fromUtf8("legitimat(ă) cu ");
    if (IdType <= 2) r += QString::fromUtf8(kinds[IdType]) + sep;
    if (PersAutFilled(IdSeries)) r += QStringLiteral("Seria ") + IdSeries + sep;
    if (PersAutFilled(IdNumber)) r += QStringLiteral("Nr. ") + IdNumber + sep;
  } else {
    r += QString::fromUtf8("legitimat(ă) cu ") + DottedBlank(6) + QStringLiteral(" seria ") + DottedBlank(6) + sep +
         QStringLiteral("nr.  ") + DottedBlank(17) + sep;
  }
  if (PersAutFilled(IdIssued) && !PersAutNoDate(IdDate))
    r += QString::fromUtf8("eliberat(ă) de ") + IdIssued + QStringLiteral(" la data de ") + PersAutDate(IdDate) + sep;
  else
    r += QString::fromUtf8("eliberat(ă) de ") + DottedBlank(28) + QStringLiteral(" la data de ") + DottedBlank(18) +
         u' ' + sep;
  r += PersAutFilled(Tel) ? QStringLiteral("tel. ") + Tel + sep : QStringLiteral("tel. ") + DottedBlank(21) + sep;
  r += PersAutFilled(Email) ? QStringLiteral("email: ") + Email + sep
                            : QStringLiteral("email: ") + DottedBlank(39) + u' ' + sep;
  r += (firm ? QString::fromUtf8("persoană juridică autorizată ") : QString::fromUtf8("persoană fizică autorizată ")) +
       QStringLiteral("posesoare a certificatului de autorizare ") +
       (firm ? QStringLiteral("categoria ") : QStringLiteral("clasa ")) +
       (PersAutFilled(CatCls) ? TrimBlanks(CatCls) : DottedBlank(8)) + sep;
  r += QStringLiteral("seria ") + (PersAutFilled(SerAut) ? SerAut : DottedBlank(21)) + sep;
  r += QStringLiteral("nr. ") + (PersAutFilled(NrAut) ? NrAut : DottedBlank(26)) + sep;
  r += QStringLiteral("eliberat de ") + (Emit.isEmpty() ? DottedBlank(39) : Emit);
  r += QStringLiteral(" la data de ") +
       (Emit.isEmpty() || PersAutNoDate(DataEmit) ? DottedBlank(18) : PersAutDate(DataEmit)) + sep;
  if (!sep.isEmpty() && r.endsWith(sep)) r.chop(sep.size());
  return TrimBlanks(r);
}

// ---------------------------------------------------------------- stream

void TPersAut::SaveToStream(QIODevice* stream) const {
  if (!stream) return;
  QIODevice& s = *stream;
  cadastre::VudWriteLE<uint8_t>(s, uint8_t(TipPers));
  StreamWriteStr(s, Nume), StreamWriteStr(s, Prenume);
  cadastre::VudWriteLE<uint8_t>(s, IdType);
  StreamWriteStr(s, IdSeries), StreamWriteStr(s, IdNumber), StreamWriteStr(s, IdIssued);
  cadastre::VudWriteLE<double>(s, IdDate);
  for (const QString* t : {&CnpCui, &NrORC, &SerAut, &NrAut}) StreamWriteStr(s, *t);
  cadastre::VudWriteLE<int32_t>(s, CatClsIdx);
  StreamWriteStr(s, CatCls), StreamWriteStr(s, Emit);
  cadastre::VudWriteLE<double>(s, DataEmit);
  for (const QString* t : {&SerAutRL, &NrAutRL, &CatRL, &EmitRL}) StreamWriteStr(s, *t);
  cadastre::VudWriteLE<double>(s, DataEmitRL);
  for (const QString* t : {&Tel, &Email, &FisSemn}) StreamWriteStr(s, *t);
  cadastre::VudWriteLE<int32_t>(s, ResFis);
  cadastre::VudWriteLE<uint32_t>(s, CulTransp);
  Adresa.SaveToStream(stream);
  PersSign.SaveToStream(stream);
}

bool TPersAut::LoadFromStream(QIODevice* stream, bool& outOfMemory, QString* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = QString::fromLatin1(reason);
    return false;
  };
  if (!stream) return fail("No stream");
  if (stream->bytesAvailable() <= 0) return fail("The stream is empty");
  try {
    QIODevice& s = *stream;
    TPersAut p;
    uint8_t tip = 0, idType = 255;
    bool ok = cadastre::VudReadLE(s, tip) && StreamReadStr(s, p.Nume) && StreamReadStr(s, p.Prenume) &&
              cadastre::VudReadLE(s, idType) && StreamReadStr(s, p.IdSeries) && StreamReadStr(s, p.IdNumber) &&
              StreamReadStr(s, p.IdIssued) && cadastre::VudReadLE(s, p.IdDate);
    for (QString* t : {&p.CnpCui, &p.NrORC, &p.SerAut, &p.NrAut}) ok = ok && StreamReadStr(s, *t);
    ok = ok && cadastre::VudReadLE(s, p.CatClsIdx) && StreamReadStr(s, p.CatCls) && StreamReadStr(s, p.Emit) &&
         cadastre::VudReadLE(s, p.DataEmit);
    for (QString* t : {&p.SerAutRL, &p.NrAutRL, &p.CatRL, &p.EmitRL}) ok = ok && StreamReadStr(s, *t);
    ok = ok && cadastre::VudReadLE(s, p.DataEmitRL);
    for (QString* t : {&p.Tel, &p.Email, &p.FisSemn}) ok = ok && StreamReadStr(s, *t);
    ok = ok && cadastre::VudReadLE(s, p.ResFis) && cadastre::VudReadLE(s, p.CulTransp);
    if (!ok) return fail("The surveyor's stream ends early or is not a surveyor's record");
    if (tip > 1 || (idType > 2 && idType != 255))
      return fail("The stream holds values no surveyor's record has");
    p.TipPers = TTipPersAut(tip);
    p.IdType = idType;
    QString addrWhy;
    if (!p.Adresa.LoadFromStream(stream, outOfMemory, &addrWhy)) {
      if (why) *why = addrWhy;
      return false;
    }
    if (!p.PersSign.LoadFromStream(stream, outOfMemory)) return fail("The signer's settings are cut or unknown");
    *this = p;
    return true;
  } catch (const std::bad_alloc&) {
    outOfMemory = true;
    return fail("Out of memory while reading a surveyor's record");
  }
}

// ---------------------------------------------------------------- XML

void TPersAut::SaveToXmlNode(TXmlNode node) const {
  if (!node) return;
  const bool firm = TipPers == tpaJuridica;
  auto text = [&](const char* name, const QString& v) { XmlAddChildText(node, QLatin1String(name), v); };
  text("TipPers", firm ? QStringLiteral("PJA") : QStringLiteral("PFA"));
  text("Nume", Nume), text("Prenume", Prenume), text("TipId", PersAutIdCode(IdType));
  text("SerieId", IdSeries), text("NumarId", IdNumber), text("EmitentId", IdIssued), text("DataId", PersAutDate(IdDate));
  text("CnpCui", CnpCui), text("NrORC", NrORC), text("SerAut", SerAut), text("NrAut", NrAut);
  text("CatClsIdx", IntStr(CatClsIdx)), text("CatCls", CatCls), text("Emitent", Emit);
  text("DataEmitere", PersAutDate(DataEmit)), text("Tel", Tel), text("Email", Email);
  Adresa.SaveToXmlNode(node);
  if (firm) {
    text("SerAutRL", SerAutRL), text("NrAutRL", NrAutRL), text("CatRL", CatRL), text("EmitentRL", EmitRL);
    text("DataEmitereRL", PersAutDate(DataEmitRL));
  }
  text("FisSemn", FisSemn), text("ResFis", IntStr(ResFis)), text("CulTransp", Int64Str(CulTransp));
}

bool TPersAut::LoadFromXmlNode(const TXmlNode& node) {
  Clear();
  if (!node) return false;
  auto get = [&](const char* name, QString& v) {
    QString t;
    if (XmlGetChildText(node, QLatin1String(name), t)) v = t;
  };
  QString t;
  get("TipPers", t);
  TipPers = t == QLatin1String("PJA") ? tpaJuridica : tpaFizica;
  get("Nume", Nume), get("Prenume", Prenume);
  t.clear(), get("TipId", t);
  IdType = cadastre::IdDocTypeFromCode(t);
  get("SerieId", IdSeries), get("NumarId", IdNumber), get("EmitentId", IdIssued);
  t.clear(), get("DataId", t), IdDate = PersAutReadDate(t);
  get("CnpCui", CnpCui), get("NrORC", NrORC), get("SerAut", SerAut), get("NrAut", NrAut);
  t.clear(), get("CatClsIdx", t), CatClsIdx = StrToIntOr0(t);
  get("CatCls", CatCls), get("Emitent", Emit);
  // The date written is read back, issuer or not.
  t.clear(), get("DataEmitere", t), DataEmit = PersAutReadDate(t);
  get("Tel", Tel), get("Email", Email);
  Adresa.LoadFromXmlNode(node);
  if (TipPers == tpaJuridica) {
    get("SerAutRL", SerAutRL), get("NrAutRL", NrAutRL), get("CatRL", CatRL), get("EmitentRL", EmitRL);
    t.clear(), get("DataEmitereRL", t), DataEmitRL = PersAutReadDate(t);
  }
  get("FisSemn", FisSemn);
  t.clear(), get("ResFis", t), ResFis = StrToIntDefRange(t, 72, 4000, 300);
  t.clear();
  if (XmlGetChildText(node, QStringLiteral("CulTransp"), t)) {
    int64_t c = 0;
    CulTransp = TryStrToInt64(t, c) && c >= 0 && c <= 0xFFFFFFFFLL ? uint32_t(c) : 0xFFFFFFu;
  }
  PersSign.Clear();
  return true;
}

// ---------------------------------------------------------------- settings

void TPersAut::WriteToIniFile(TIniFis* ini, const QString& s) const {
  if (!ini) return;
  auto str = [&](const char* key, const QString& v) { ini->WriteString(s, QLatin1String(key), v); };
  auto date = [&](const char* key, double v) { ini->WriteDate(s, QLatin1String(key), v); };
  ini->WriteInteger(s, QStringLiteral("AutTipPers"), TipPers);
  str("AutNume", Nume), str("AutPrenume", Prenume);
  ini->WriteInteger(s, QStringLiteral("AutIdType"), IdType);
  str("AutIdSeries", IdSeries), str("AutIdNumber", IdNumber), str("AutIdIssued", IdIssued);
  date("AutIdDate", IdDate);
  str("AutCnpCui", CnpCui), str("AutNrORC", NrORC), str("AutSer", SerAut), str("AutNr", NrAut);
  ini->WriteInteger(s, QStringLiteral("AutCatClsIdx"), CatClsIdx);
  str("AutCatCls", CatCls), str("AutEmit", Emit);
  date("AutDataEmit", DataEmit);
  str("AutTel", Tel), str("AutEmail", Email);
  Adresa.WriteToIniFile(ini, s);
  if (TipPers == tpaJuridica) {
    str("AutSerRL", SerAutRL), str("AutNrRL", NrAutRL), str("AutCatRL", CatRL), str("AutEmitRL", EmitRL);
    date("AutDataEmitRL", DataEmitRL);
  }
  str("AutFisSemn", FisSemn);
  ini->WriteInteger(s, QStringLiteral("AutResFis"), ResFis);
  ini->WriteInteger(s, QStringLiteral("AutCulTransp"), int32_t(CulTransp));
  PersSign.WriteToIniFile(ini, s);
}

void TPersAut::ReadFromIniFile(const TIniFis& ini, const QString& s) {
  Clear();
  auto str = [&](const char* key, QString& v) { v = ini.ReadString(s, QLatin1String(key), v); };
  auto date = [&](const char* key, double& v) { v = ini.ReadDate(s, QLatin1String(key), v); };
  TipPers = ini.ReadInteger(s, QStringLiteral("AutTipPers"), TipPers) == tpaJuridica ? tpaJuridica : tpaFizica;
  str("AutNume", Nume), str("AutPrenume", Prenume);
  const int id = ini.ReadInteger(s, QStringLiteral("AutIdType"), IdType);
  IdType = id >= 0 && id <= 2 ? uint8_t(id) : uint8_t(255);
  str("AutIdSeries", IdSeries), str("AutIdNumber", IdNumber), str("AutIdIssued", IdIssued);
  date("AutIdDate", IdDate);
  str("AutCnpCui", CnpCui), str("AutNrORC", NrORC), str("AutSer", SerAut), str("AutNr", NrAut);
  CatClsIdx = ini.ReadInteger(s, QStringLiteral("AutCatClsIdx"), CatClsIdx);
  str("AutCatCls", CatCls), str("AutEmit", Emit);
  date("AutDataEmit", DataEmit);
  str("AutTel", Tel), str("AutEmail", Email);
  Adresa.ReadFromIniFile(&ini, s);
  if (TipPers == tpaJuridica) {
    str("AutSerRL", SerAutRL), str("AutNrRL", NrAutRL), str("AutCatRL", CatRL), str("AutEmitRL", EmitRL);
    date("AutDataEmitRL", DataEmitRL);
  }
  str("AutFisSemn", FisSemn);
  ResFis = ini.ReadInteger(s, QStringLiteral("AutResFis"), ResFis);
  CulTransp = uint32_t(ini.ReadInteger(s, QStringLiteral("AutCulTransp"), int32_t(CulTransp)));
  PersSign.ReadFromIniFile(&ini, s);
}

void TPersAut::WriteToIniFile(const QString& fileName, const QString& section) const {
  TIniFis ini(fileName, false);
  WriteToIniFile(&ini, section);
}

void TPersAut::ReadFromIniFile(const QString& fileName, const QString& section) {
  const TIniFis ini(fileName, true);
  ReadFromIniFile(ini, section);
}

// ---------------------------------------------------------------- exchange row

void TPersAut::SaveToAddrValues(int32_t addrId, int32_t entryNo, cadastre::TAddrValues& v) const {
  using namespace cadastre;
  for (QString& x : v) x.clear();
  const QChar c = ChSepComma;
  v[cpaAddressId] = IntStr(addrId);
  v[cpaSirSup] = QStringLiteral("2");
  v[cpaSiruta] = QStringLiteral("2");
  v[cpaIntravilan] = QStringLiteral("false");
  v[cpaDistrictType] = QStringLiteral("CVART");
  v[cpaDistrictName] = IntStr(TipPers);
  v[cpaStreetType] = QStringLiteral("ZONA");
  v[cpaStreetName] = Nume;
  v[cpaPostalNumber] = CnpCui;
  if (PersAutFilled(NrORC)) v[cpaPostalNumber] += c + QuoteCsvField(NrORC, c);
  v[cpaBlock] = SerAut;
  v[cpaEntry] = IntStr(entryNo);
  v[cpaFloor] = NrAut;
  v[cpaApNo] = IntStr(CatClsIdx);
  v[cpaZipCode] = CatCls;
  QString d;
  for (const QString& f : {PersAutIdCode(IdType), IdSeries, IdNumber, IdIssued, PersAutDate(IdDate), Emit,
                           PersAutDate(DataEmit), Tel, Email, SerAutRL, NrAutRL, CatRL, EmitRL, PersAutDate(DataEmitRL)})
    d += QuoteCsvField(f, c) + c;
  v[cpaDescription] = d;
  v[cpaSection] = Prenume;
}

bool TPersAut::LoadFromAddress(const cadastre::TAddress& a, int32_t& addrId, QString* why) {
  auto fail = [&](const char* reason) {
    if (why) *why = QString::fromLatin1(reason);
    return false;
  };
  if (!a.IsInfoPersAut()) return fail("The address row carries no surveyor");
  const QChar c = ChSepComma;
  // Quote-aware fields: a quote that is never closed is a broken row.
  auto take = [&](QString& rest, QString& v) {
    if (rest.startsWith(u'"') && rest.indexOf(u'"', 1) < 0) return false;
    v = TakeFieldChar(rest, c, true, true);
    return true;
  };
  TPersAut p;
  p.TipPers = StrToIntOr0(a.DistrictName()) == 1 ? tpaJuridica : tpaFizica;
  p.Nume = a.StreetName();
  p.Prenume = a.Section;
  QString pn = a.PostalNumber;
  if (!take(pn, p.CnpCui) || !take(pn, p.NrORC)) return fail("The surveyor's code field has an unclosed quote");
  p.SerAut = a.Block;
  p.NrAut = a.Floor;
  p.CatClsIdx = StrToIntOr0(a.ApNo);
  p.CatCls = a.ZipCode;
  if (!a.Description.isEmpty()) {
    QString d = a.Description;
    QString f[14];
    for (QString& x : f)
      if (!take(d, x)) return fail("The surveyor's description has an unclosed quote");
    p.IdType = cadastre::IdDocTypeFromCode(f[0]);
    p.IdSeries = f[1], p.IdNumber = f[2], p.IdIssued = f[3];
    p.IdDate = PersAutReadDate(f[4]);
    p.Emit = f[5];
    p.DataEmit = PersAutReadDate(f[6]);
    p.Tel = f[7], p.Email = f[8];
    p.SerAutRL = f[9], p.NrAutRL = f[10], p.CatRL = f[11], p.EmitRL = f[12];
    p.DataEmitRL = PersAutReadDate(f[13]);
  }
  *this = p;
  addrId = a.Entry.isEmpty() ? 0 : StrToIntOr0(a.Entry);
  return true;
}

int IndexOfPersAut(const TPersAutArray& array, const TPersAut& pers, bool withSign) {
  for (size_t i = 0; i < array.size(); ++i)
    if (array[i].IsEqualWith(pers, withSign)) return int(i);
  return -1;
}

// ---------------------------------------------------------------- favourites

namespace {

// Erases the per-item sections of the old count and the list's own section.
void PersAutEraseFavorites(TIniFis* ini, const QString& listSection, const char* itemPrefix) {
  const int old = ini->ReadInteger(listSection, QStringLiteral("Count"), 0);
  for (int i = 0; i < old; ++i) ini->EraseSection(QLatin1String(itemPrefix) + IntStr(i));
  ini->EraseSection(listSection);
}

void PersAutSaveMentions(TIniFis* ini, const QString& section, const QStringList& mentions) {
  if (!ini) return;
  ini->EraseSection(section);
  if (mentions.isEmpty()) return;
  for (int i = 0; i < mentions.size(); ++i) ini->WriteString(section, QStringLiteral("Ment") + IntStr(i), mentions.at(i));
  ini->WriteInteger(section, QStringLiteral("Count"), int32_t(mentions.size()));
}

}  // namespace

void SaveAuthorizedFavorites(TIniFis* ini, const TPersAutArray& persons) {
  if (!ini) return;
  const QString list = QStringLiteral("Authorized favorites");
  PersAutEraseFavorites(ini, list, "AuthorizedFav");
  if (persons.empty()) return;
  for (size_t i = 0; i < persons.size(); ++i)
    persons[i].WriteToIniFile(ini, QStringLiteral("AuthorizedFav") + IntStr(int(i)));
  ini->WriteInteger(list, QStringLiteral("Count"), int32_t(persons.size()));
}

void SaveLocFavorites(TIniFis* ini, const cadastre::TLocalitateArray& localities) {
  if (!ini) return;
  const QString list = QStringLiteral("Loc favorites");
  PersAutEraseFavorites(ini, list, "LocFav");
  if (localities.empty()) return;
  for (size_t i = 0; i < localities.size(); ++i)
    localities[i].WriteToIniFile(ini, QStringLiteral("LocFav") + IntStr(int(i)));
  ini->WriteInteger(list, QStringLiteral("Count"), int32_t(localities.size()));
}

void SaveMentTerenFavorites(TIniFis* ini, const QStringList& mentions) {
  PersAutSaveMentions(ini, QStringLiteral("MentTeren favorites"), mentions);
}

void SaveMentConstrFavorites(TIniFis* ini, const QStringList& mentions) {
  PersAutSaveMentions(ini, QStringLiteral("MentConstr favorites"), mentions);
}

}  // namespace plovit::cadastre
