#include "IntPersCtl.h"

#include <QDir>
#include <QFileInfo>

#include "AncpiXml.h"
#include "ConstState.h"
#include "FctStr.h"
#include "FisAncpiAll.h"
#include "FisUtil.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PersIdVUD.h"
#include "RecordTexts.h"
#include "RegistrationRefs.h"
#include "SirutaVUD.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

namespace {

int RomaniaRow() { return CountryIndex(QStringLiteral("RO"), 0); }

// The text without the first of the prefixes it begins with (names compared
// folded: case and diacritics ignored); removed says whether one was.
QString DelPrefixAny(const QString& text, std::initializer_list<const char*> prefixes, bool& removed) {
  removed = false;
  const QString folded = SirutaFoldName(text);
  for (const char* p : prefixes) {
    const QString prefix = QString::fromLatin1(p);
    if (folded.startsWith(prefix)) {
      removed = true;
      return text.mid(prefix.size()).trimmed();
    }
  }
  return text;
}

QString CleanSeparators(const QString& text) {
  QString t = text;
  for (QChar c : {u'/', u'\\', u'_', u',', u';'}) t.replace(c, u' ');
  return CollapseSpaces(t).trimmed();
}

}  // namespace

void TIntPersCtl::SetAllCfgValue(bool useScanFile, const QString& iniSect, int idxJud, int32_t siruta,
                                 const TPerson& person) {
  FUseScanFile = useScanFile;
  FIniSect = iniSect;
  FIdxJud = idxJud;
  FSirSup = siruta > 0 ? ObjSiruta().GetSirSupUAT(siruta) : 0;
  FSirLoc = siruta > 0 ? ObjSiruta().GetSirLocResedinta(siruta) : 0;
  FPerson = person;
  ClearPerson();
  ShowPerson(person);
}

void TIntPersCtl::ClearPerson() {
  Kind = pkFizica;
  Name.clear(), FirstName.clear(), FatherIni.clear(), PrevName.clear(), CnpCui.clear();
  CnpChecked = true, Defunct = false;
  FHiddenCnp.clear();
  Country = RomaniaRow();
  Id = TIdDocFields();
  Phone.clear(), Email.clear(), Obs.clear(), ScanFile.clear();
  LegalName.clear(), LegalFirstName.clear(), LegalCnp.clear(), LegalQuality.clear();
  LegalId = TIdDocFields();
  Address.Clear();
  Address.IsForPerson = true;
  RememberTyped();
}

void TIntPersCtl::RememberTyped() {
  if (NamesReadOnly()) return;
  FLastName = Name, FLastFirstName = FirstName, FLastCnpCui = CnpCui, FLastObs = Obs, FLastChk = CnpChecked;
}

void TIntPersCtl::ShowPerson(const TPerson& p) {
  uint8_t kind = p.PersType == 255 ? uint8_t(pkFizica) : p.GetPersType();
  Kind = kind == 255 ? -1 : int(kind);
  Obs = p.Obs();
  if (Kind != pkNeident) {
    Defunct = Kind == pkFizica && p.Defunct;
    Name = p.LastName(), FirstName = p.FirstName(), FatherIni = p.GetFatherIni(), PrevName = p.PrevName;
    Phone = p.Phone, Email = p.Email;
    CnpChecked = !(p.CnpCui == QString::fromUtf16(kCnpNone) && cadastre::IsSystematicMode);
    CnpCui = p.CnpCui;
    const QString country = p.GetIdCountry().isEmpty() ? QStringLiteral("RO") : p.GetIdCountry();
    Country = CountryIndex(country, RomaniaRow());
    Id.Type = p.ActIdentType == 255 ? -1 : p.ActIdentType;
    Id.Series = p.IdSeries, Id.Number = p.IdNumber, Id.Issued = p.IdIssued, Id.Date = p.IdDate;
  }
  if (Kind == pkJuridica || Kind == pkInstitutie) {
    const TLegalPerson& l = p.LegalPerson;
    LegalName = l.LastName(), LegalFirstName = l.FirstName(), LegalQuality = l.Quality, LegalCnp = l.CNP;
    LegalId.Type = l.ActIdentType == 255 ? -1 : l.ActIdentType;
    LegalId.Series = l.IdSeries, LegalId.Number = l.IdNumber, LegalId.Issued = l.IdIssued, LegalId.Date = l.IdDate;
  }
  Address = p.Address;
  Address.IsForPerson = true;
  ScanFile = p.ScanFile;
  RememberTyped();
  if (Kind == pkNeident || Kind == pkUatNeident) SetKind(Kind);
}

void TIntPersCtl::SetKind(int kind) {
  if (!NamesReadOnly()) RememberTyped();
  Kind = kind >= pkFizica && kind <= pkUatNeident ? kind : -1;
  if (Kind == pkNeident) {
    CnpChecked = false;
    Name = FirstName = QStringLiteral("NEIDENTIFICAT");
    Obs = FLastObs;
    CnpCui = QString::fromUtf16(kCnpNeident);
    if ((Address.GetText().isEmpty() || !Address.IsLocNeident) && FSirSup > 0) {
      Address.IsLocNeident = true;
      Address.SetAddressSiruta(FSirSup);
      Address.ZipCode = QString::fromUtf16(kZipUnknown);
    }
  } else if (Kind == pkUatNeident) {
    CnpChecked = true;
    Name = FSirSup > 0 ? ObjSiruta().GetTeritAdminCuTip(FSirSup, false, false) : QString();
    FirstName.clear();
    CnpCui = FSirSup > 0 ? ObjSiruta().GetCUI(FSirSup) : QString();
    const QString mark = QStringLiteral("PROPRIETAR NEIDENTIFICAT");
    if (SirutaFoldName(FLastObs).contains(mark)) Obs = FLastObs;
    else Obs = FLastObs.isEmpty() ? mark : mark + QStringLiteral(", ") + FLastObs;
    if ((Address.GetText().isEmpty() || Address.IsLocNeident) && FSirLoc > 0) {
      Address.IsLocNeident = false;
      Address.SetAddressSiruta(FSirLoc);
      Address.FindAndSetZipCode();
    }
  } else {
    Name = FLastName, FirstName = FLastFirstName, CnpCui = FLastCnpCui, Obs = FLastObs, CnpChecked = FLastChk;
    if (!CnpChecked) CnpCui = QString::fromUtf16(kCnpNone);
  }
}

void TIntPersCtl::SetCnpChecked(bool on) {
  if (NamesReadOnly()) return;
  if (!on && CnpChecked) {
    if (CnpCui != QString::fromUtf16(kCnpNone)) FHiddenCnp = CnpCui;
    CnpCui = QString::fromUtf16(kCnpNone);
  } else if (on && !CnpChecked) {
    CnpCui = FHiddenCnp;
  }
  CnpChecked = on;
  FLastChk = on;
  FLastCnpCui = CnpCui;
}

void TIntPersCtl::SetAddress(const TAddress& a) {
  Address = a;
  Address.IsForPerson = true;
}

QString TIntPersCtl::PublicOwnerCui(const QString& name) const {
  bool removed = false;
  QString t = DelPrefixAny(name.trimmed(), {"PRIMARIA "}, removed);
  t = DelPrefixAny(t, {"COMUNEI ", "COMUNA ", "COM. ", "ORASULUI ", "ORASUL ", "ORAS ", "MUNICIPIULUI ",
                       "MUNICIPIUL ", "MUN. ", "LOCALITATII ", "LOCALITATEA ", "LOC. ", "UAT ", "U.A.T. "},
                   removed);
  if (removed) {
    for (const char* d : {"- DOMENIUL PUBLIC", "-DOMENIUL PUBLIC", "DOMENIUL PUBLIC", "- DOMENIUL PRIVAT AL STATULUI",
                          "-DOMENIUL PRIVAT AL STATULUI", "DOMENIUL PRIVAT AL STATULUI", "- DOMENIUL PRIVAT",
                          "-DOMENIUL PRIVAT", "DOMENIUL PRIVAT"}) {
      const int at = t.indexOf(QString::fromLatin1(d), 0, Qt::CaseInsensitive);
      if (at >= 0) t.remove(at, int(qstrlen(d)));
    }
    t = t.trimmed();
    const int32_t sirJud = FIdxJud >= 0 ? ObjSiruta().GetSirutaJudet(FIdxJud) : 0;
    const int32_t uat = ObjSiruta().GetSirutaTeritAdm(sirJud, t);
    if (uat > 0) return ObjSiruta().GetCUI(uat);
    return QString();
  }
  t = DelPrefixAny(t, {"JUDETUL ", "JUDET ", "CONSILIUL JUDETEAN "}, removed);
  if (!removed) return QString();
  const int idx = ObjSiruta().GetIndexJudet(t.trimmed());
  return idx >= 0 ? ObjSiruta().GetCUI(ObjSiruta().GetSirutaJudet(idx)) : QString();
}

void TIntPersCtl::FieldLeft(TPersField f) {
  switch (f) {
    case TPersField::Name:
      if ((Kind == pkJuridica || Kind == pkInstitutie)) {
        Name = Name.trimmed();
        const QString cui = PublicOwnerCui(Name);
        if (!cui.isEmpty()) CnpCui = cui, CnpChecked = true;
      }
      Name = CleanSeparators(Name);
      // The name as it will be kept (TPerson::SetLastName gives it this format).
      if (!NamesReadOnly()) Name = FormatNume(Name), FLastName = Name;
      break;
    case TPersField::FirstName:
      FirstName = CleanSeparators(FirstName);
      if (!NamesReadOnly()) FirstName = FormatPrenume(FirstName), FLastFirstName = FirstName;
      break;
    case TPersField::CnpCui:
      CnpCui = CleanSeparators(CnpCui);
      if (!NamesReadOnly()) FLastCnpCui = CnpCui;
      break;
    case TPersField::PrevName: PrevName = CleanSeparators(PrevName); break;
    case TPersField::IdSeries: Id.Series = CleanSeparators(Id.Series); break;
    case TPersField::IdNumber: Id.Number = CleanSeparators(Id.Number); break;
    case TPersField::IdIssued: Id.Issued = CleanSeparators(Id.Issued); break;
    case TPersField::Phone: Phone = CleanSeparators(Phone); break;
    case TPersField::LegalName: LegalName = FormatNume(CleanSeparators(LegalName)); break;
    case TPersField::LegalFirstName: LegalFirstName = FormatPrenume(CleanSeparators(LegalFirstName)); break;
    case TPersField::LegalCnp: LegalCnp = CleanSeparators(LegalCnp); break;
    case TPersField::FatherIni:
      if (!FatherIni.isEmpty() && !FatherIni.at(0).isLetter()) FatherIni.clear();
      while (FatherIni.endsWith(u'.')) FatherIni.chop(1);
      break;
    case TPersField::Obs:
      if (!NamesReadOnly()) FLastObs = CollapseSpaces(Obs);
      break;
    case TPersField::ScanFile: MakeScanFileRelative(); break;
    default: break;  // the e-mail keeps "_" and the other separators
  }
}

bool TIntPersCtl::Visible(TPersField f) const {
  switch (f) {
    case TPersField::FirstName:
    case TPersField::FatherIni:
    case TPersField::PrevName:
    case TPersField::Country:
    case TPersField::IdType:
    case TPersField::IdSeries:
    case TPersField::IdNumber: return !LegalLayout();
    case TPersField::IdIssued:
    case TPersField::ScanFile: return !LegalLayout() && FUseScanFile;
    case TPersField::LegalName:
    case TPersField::LegalFirstName:
    case TPersField::LegalCnp:
    case TPersField::LegalQuality:
    case TPersField::LegalIdType:
    case TPersField::LegalIdSeries:
    case TPersField::LegalIdNumber: return LegalLayout();
    case TPersField::LegalIdIssued: return LegalLayout() && FUseScanFile;
    default: return true;
  }
}

bool TIntPersCtl::Enabled(TPersField f) const {
  const bool fixed = NamesReadOnly();
  switch (f) {
    case TPersField::FatherIni:
    case TPersField::PrevName:
    case TPersField::Country:
    case TPersField::Phone:
    case TPersField::Email: return !fixed;
    case TPersField::CnpCui: return !fixed && CnpChecked;
    case TPersField::IdType:
    case TPersField::IdSeries:
    case TPersField::IdNumber:
    case TPersField::IdIssued: return Kind == pkFizica;
    case TPersField::ScanFile: return Kind != pkNeident;
    default: return true;
  }
}

bool TIntPersCtl::HasPersonData() const {
  if (!Name.trimmed().isEmpty()) return true;
  if (Visible(TPersField::FirstName) && (!FirstName.isEmpty() || !FatherIni.isEmpty() || !PrevName.isEmpty()))
    return true;
  if (!CnpCui.isEmpty() && CnpCui != QStringLiteral("0")) return true;
  if (Enabled(TPersField::IdSeries) && (!Id.Series.isEmpty() || !Id.Number.isEmpty())) return true;
  return !Phone.isEmpty() || !Email.isEmpty() || !Obs.trimmed().isEmpty() || !Address.GetText().isEmpty();
}

bool TIntPersCtl::RomanianCitizen() const { return Country == RomaniaRow(); }

TPerson TIntPersCtl::ReadPerson() const {
  TPerson p;
  p.Clear();
  // What the dialog does not edit stays as the caller gave it.
  p.PersId = FPerson.PersId, p.AddrId = FPerson.AddrId, p.RegistId = FPerson.RegistId;
  p.SupUtl = FPerson.SupUtl, p.SupProp = FPerson.SupProp, p.SupPos = FPerson.SupPos;
  p.PersType = Kind < 0 ? 255 : uint8_t(Kind);
  if (Kind == pkNeident) {
    p.SetLastName(QStringLiteral("NEIDENTIFICAT"));
    p.SetFirstName(QStringLiteral("NEIDENTIFICAT"));
    p.CnpCui = QString::fromUtf16(kCnpNeident);
  } else {
    p.SetLastName(Name.trimmed());
    p.CnpCui = CnpCui.trimmed();
    if (LegalLayout()) {
      p.SetIdCountry(QStringLiteral("RO"));
      p.ActIdentType = 1;
      TLegalPerson& l = p.LegalPerson;
      l.SetLastName(LegalName.trimmed());
      l.SetFirstName(LegalFirstName.trimmed());
      l.Quality = LegalQuality.trimmed();
      l.ActIdentType = LegalId.Type < 0 ? 255 : uint8_t(LegalId.Type);
      l.CNP = LegalCnp.trimmed();
      l.IdSeries = LegalId.Series.trimmed(), l.IdNumber = LegalId.Number.trimmed();
      l.IdIssued = LegalId.Issued.trimmed();
      l.IdDate = l.IdIssued.isEmpty() ? 0 : LegalId.Date;
    } else {
      p.Defunct = Defunct;
      p.SetFirstName(FirstName.trimmed());
      p.SetFatherIni(FatherIni);
      p.PrevName = PrevName.trimmed();
      p.SetIdCountry(QString::fromUtf16(CountryTable[Country].id));
      p.ActIdentType = Id.Type < 0 ? 255 : uint8_t(Id.Type);
      p.IdSeries = Id.Series.trimmed(), p.IdNumber = Id.Number.trimmed(), p.IdIssued = Id.Issued.trimmed();
      p.IdDate = p.IdIssued.isEmpty() ? 0 : Id.Date;
    }
    p.Phone = Phone.trimmed(), p.Email = Email.trimmed();
  }
  p.SetObs(CollapseSpaces(Obs));
  p.Address = Address;
  if (Kind != pkNeident) p.ScanFile = ScanFile.trimmed();
  return p;
}

bool TIntPersCtl::Fail(TPersField f, int number, const QString& a1) {
  ShowMsgVUD(number, a1);
  FFocus = f;
  FPointerMoved = cadastre::GMutaMouse;
  return false;
}

bool TIntPersCtl::FailText(TPersField f, const QString& text) {
  MsgSink().ShowErrMsg(text, true, false, true);
  FFocus = f;
  FPointerMoved = cadastre::GMutaMouse;
  return false;
}

bool TIntPersCtl::CheckIdDoc(const TIdDocFields& d, TPersField type, TPersField series, TPersField number) {
  if (d.Type < 0 && (!d.Series.trimmed().isEmpty() || !d.Number.trimmed().isEmpty())) return Fail(type, 117);
  if ((d.Type == 0 || d.Type == 1) && d.Series.trimmed().isEmpty()) return Fail(series, 121);
  if (d.Type >= 0 && d.Number.trimmed().isEmpty()) return Fail(number, 122);
  return true;
}

bool TIntPersCtl::CheckPerson() {
  FFocus = TPersField::None;
  FPointerMoved = false;
  if (Name.trimmed().isEmpty()) {
    const int n = Kind < 0 ? 110 : Kind == pkFizica ? 111 : Kind == pkJuridica ? 112 : 113;
    return Fail(Kind < 0 ? TPersField::Kind : TPersField::Name, n);
  }
  int kind = 0;
  if (Kind == pkFizica) {
    if (FirstName.trimmed().isEmpty()) return Fail(TPersField::FirstName, 114);
    if (CnpCui.trimmed().isEmpty()) return Fail(TPersField::CnpCui, 115);
    if (RomanianCitizen() && !IsValidCnp(CnpCui.trimmed(), true, kind))
      return FailText(TPersField::CnpCui, CnpErrMsg(kind));
    if (!CheckIdDoc(Id, TPersField::IdType, TPersField::IdSeries, TPersField::IdNumber)) return false;
    if (!IsValidEmail(Email.trimmed(), kind)) return FailText(TPersField::Email, EmailErrMsg(kind));
  } else if (LegalLayout()) {
    if (CnpCui.trimmed().isEmpty()) return Fail(TPersField::CnpCui, 116);
    if (!IsValidCui(CnpCui.trimmed(), true, kind))
      return FailText(TPersField::CnpCui, FillMsg(CuiErrMsg(kind), QStringLiteral("CUI")));
  }
  if (Kind != pkNeident) {
    if (Address.GetText().isEmpty()) return Fail(TPersField::Address, 118);
    int32_t err = 0;
    QString e1, e2;
    if (!Address.IsValidAll(atPerson, cadastre::IsSystematicMode, err, e1, e2)) {
      ShowMsgVUD(int(err), e1, e2);
      FFocus = TPersField::Address;
      FPointerMoved = cadastre::GMutaMouse;
      return false;
    }
    if (Address.IsOutRomania && !Address.IsValidCountry(atPerson, QStringLiteral("NEIDENTIFIC")))
      return Fail(TPersField::Address, 1181);
  }
  if ((Kind == pkJuridica || Kind == pkInstitutie) && !LegalName.trimmed().isEmpty() &&
      !LegalFirstName.trimmed().isEmpty()) {
    if (LegalCnp.trimmed().isEmpty()) return Fail(TPersField::LegalCnp, 119);
    if (!IsValidCnp(LegalCnp.trimmed(), true, kind)) return FailText(TPersField::LegalCnp, CnpErrMsg(kind));
    if (LegalQuality.trimmed().isEmpty()) return Fail(TPersField::LegalQuality, 120);
    if (!CheckIdDoc(LegalId, TPersField::LegalIdType, TPersField::LegalIdSeries, TPersField::LegalIdNumber))
      return false;
  }
  if (FUseScanFile) {
    const QString f = ScanFileName();
    if (!f.isEmpty() && !QFileInfo(f).isFile()) return Fail(TPersField::ScanFile, 126, f);
  }
  const std::tuple<TPersField, QString, int, const char*> lengths[] = {
      {TPersField::Name, Name, 255, "Nume"}, {TPersField::FirstName, FirstName, 255, "Prenume"},
      {TPersField::FatherIni, FatherIni, 50, "Iniţiala tatălui"}, {TPersField::PrevName, PrevName, 50, "Nume anterior"},
      {TPersField::CnpCui, CnpCui, 50, LegalLayout() ? "CUI" : "CNP"}, {TPersField::IdSeries, Id.Series, 50, "Serie"},
      {TPersField::IdNumber, Id.Number, 50, "Număr"}, {TPersField::IdIssued, Id.Issued, 50, "Emis de"},
      {TPersField::Phone, Phone, 50, "Telefon"}, {TPersField::Email, Email, 50, "E-mail"},
      {TPersField::LegalName, LegalName, 255, "Nume"}, {TPersField::LegalFirstName, LegalFirstName, 255, "Prenume"},
      {TPersField::LegalCnp, LegalCnp, 50, "CNP"}, {TPersField::LegalQuality, LegalQuality, 50, "Calitatea"},
      {TPersField::LegalIdSeries, LegalId.Series, 50, "Serie"}, {TPersField::LegalIdNumber, LegalId.Number, 50, "Număr"},
      {TPersField::LegalIdIssued, LegalId.Issued, 50, "Emis de"}, {TPersField::Obs, Obs.trimmed(), 2000, "Observaţii"}};
  for (const auto& [f, t, max, caption] : lengths)
    if (t.size() > max) {
      ShowMsgVUD(261, QString::fromUtf8(caption), IntStr(max));
      FFocus = f;
      FPointerMoved = cadastre::GMutaMouse;
      return false;
    }
  return true;
}

bool TIntPersCtl::Accept() {
  if (!CheckPerson()) return false;
  FPerson = ReadPerson();
  return true;
}

QString TIntPersCtl::ScanFileName() const { return ResolveScanPath(ScanFile, AttachDir1, AttachDir2); }

QString TIntPersCtl::OpenableScanFile() const { return OpenableScanPath(ScanFileName()); }

void TIntPersCtl::MakeScanFileRelative() {
  const QString name = ScanFile.trimmed();
  if (name.isEmpty() || !QDir::isAbsolutePath(name)) return;
  ScanFile = RelativeScanPath(name, AttachDir1, AttachDir2);
}

bool TIntPersCtl::LoadFromLastWork() {
  if (AskQuestionVUD(322) != 6) return false;
  TPerson p;
  {
    TIniFis ini(cadastre::VudIniFileName, true);
    p.ReadFromIniFile(&ini, FIniSect);
  }
  ClearPerson();
  ShowPerson(p);
  return true;
}

bool TIntPersCtl::ClearAsked() {
  if (!HasPersonData() || AskQuestionVUD(321) != 6) return false;
  ClearPerson();
  return true;
}

bool TIntPersCtl::AddToFavorites(QString& notice) const { return AddPersToFav(ReadPerson(), notice); }

bool TIntPersCtl::LoadFromFavorites(const TFavChooser& chooser, int& count) {
  TPerson p;
  if (!LoadPersFromFav(chooser, p, count)) return false;
  ClearPerson();
  ShowPerson(p);
  return true;
}

void TIntPersCtl::CopyToClipboard(bool cut) {
  ReadPerson().CopyToClipboard();
  if (cut) ClearPerson();
}

bool TIntPersCtl::PasteFromClipboard() {
  TPerson p;
  if (!p.PasteFromClipboard()) return false;
  ClearPerson();
  ShowPerson(p);
  return true;
}

bool TIntPersCtl::ImportFromFile(const QString& fileName, const TPickText& pick) {
  if (!IsAncpiXmlFileName(fileName)) return false;
  TAncpiXmlFile xml;
  const TReadResult r = xml.LoadFromFile(fileName);
  if (!r) {
    if (r.reason.isEmpty()) ShowMsgVUD(1, QFileInfo(fileName).fileName());
    else MsgSink().ShowErrMsg(r.reason, true, false, true);
    return false;
  }
  TLstPerson persons;
  if (!xml.GetPersonList(persons) || persons.empty()) {
    ShowMsgVUD(20);
    return false;
  }
  RemoveDuplicatePersons(persons);
  QStringList texts;
  for (const TPerson& p : persons) texts << p.GetText();
  const int chosen = pick ? pick(QString::fromUtf8("o persoană"), texts) : -1;
  if (chosen < 0 || chosen >= int(persons.size())) return false;
  TPerson p = persons[size_t(chosen)];
  p.Address.Clear();
  p.Address.LoadFromAddrValues(xml.GetAddressWithId(p.AddrId));
  p.Address.IsForPerson = true;
  // The legal representative is kept in a marked address whose entrance
  // field holds the person's position in the list offered, from 1.
  TAddressArray all;
  xml.GetAddressList(atAll, all);
  for (const TAddress& a : all)
    if (a.IsDataLegalPerson() && StrToIntDefRange(a.Entry, 1, 2147483647, 0) == chosen + 1) {
      p.LegalPerson.LoadFromAddress(a);
      break;
    }
  ClearPerson();
  ShowPerson(p);
  return true;
}

}  // namespace plovit::cadastre
