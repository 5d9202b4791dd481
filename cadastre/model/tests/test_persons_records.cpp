// Persons: normalising setters, identity texts and checksum, the numbered
// checks (every message, every length label, the codes by kind and mode), the
// document texts, the CSV goldens and round trips, cut streams, settings
// sections, the clipboard both ways and the exchange-XML values.
#include <QTemporaryDir>

#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PersIdVUD.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "RecordTexts.h"

namespace plovit::cadastre::perstest {
namespace {

using PersonRecord = PersonsTest;

TEST_F(PersonRecord, SettersNormaliseByKind) {
  TPerson p = MakePerson(pkFizica, U("POPESCU"), U("ion   vasile"), QString::fromLatin1(kCnpOk));
  EXPECT_EQ(p.LastName(), U("Popescu"));
  EXPECT_EQ(p.FirstName(), U("Ion Vasile"));
  TPerson n;
  n.PersType = pkNeident;
  n.SetLastName(U("  pOPESCU  "));
  EXPECT_EQ(n.LastName(), U("pOPESCU"));
  // The kind set after the names changes nothing in them.
  p.PersType = pkNeident;
  EXPECT_EQ(p.LastName(), U("Popescu"));
  // Citizenship follows the kind.
  TPerson j = MakePerson(pkJuridica, U("SC Agro SRL"), QString(), QString::fromLatin1(kCuiOk));
  j.SetIdCountry(U("DE"));
  EXPECT_EQ(j.GetIdCountry(), QString());
  TPerson f;
  f.PersType = pkFizica;
  EXPECT_EQ(f.GetIdCountry(), U("RO"));
  f.SetFatherIni(U(" I. "));
  EXPECT_EQ(f.GetFatherIni(), U("I"));
  f.SetFatherIni(U("I.."));
  EXPECT_EQ(f.GetFatherIni(), U("I"));  // stored "I.", read once more
  // First-name separator: one "-" between names, an initial keeps its blank.
  cadastre::SepPrenume = U("-");
  EXPECT_EQ(FormatPrenume(U("ion    vasile")), U("Ion-Vasile"));
  EXPECT_EQ(FormatPrenume(U("i vasile")), U("I Vasile"));
  // Exchange dates.
  EXPECT_EQ(XmlStrToDate(U("2019-03-05T10:20:00+02:00")), 43529);
  EXPECT_EQ(XmlStrToDate(QString()), 0);
  EXPECT_EQ(XmlStrToDate(U("2019-02-30")), 0);
  EXPECT_EQ(DateToXmlStr(43529, true, true), U("2019-03-05T00:00:00Z"));
  EXPECT_EQ(DateToXmlStr(43529, true, false), U("2019-03-05T00:00:00+02:00"));
  EXPECT_EQ(DateToXmlStr(43529, false, false), U("2019-03-05"));
}

TEST_F(PersonRecord, NotesNormalisedInSectorModeOnly) {
  TPerson p;
  p.SetObs(U("  ; necasatorita - bun comun "));
  EXPECT_EQ(p.Obs(), U("; necasatorita - bun comun"));
  cadastre::IsSystematicMode = true;
  p.SetObs(U("  ; necasatorita - bun comun "));
  EXPECT_EQ(p.Obs(), U("necasatorita, bun comun"));
  p.SetObs(U("casat.cu Ion"));
  EXPECT_EQ(p.Obs(), U("casat. cu Ion"));
  p.SetObs(U("necsat"));
  EXPECT_EQ(p.Obs(), U("necasat."));
  cadastre::IsSystematicMode = false;
  p.SetObs(U("necasatorit, domiciliu vechi"));
  QString out;
  EXPECT_TRUE(p.ObsClearJuridic(out));
  EXPECT_EQ(out, U("necasatorit"));
  EXPECT_EQ(p.Obs(), U("domiciliu vechi"));
}

TEST_F(PersonRecord, IdentityTextsAndChecksum) {
  TPerson p = MakePerson(pkFizica, U("Popescu"), U("Ion"), U("1234567890123"));
  p.SetFatherIni(U("I."));
  EXPECT_EQ(p.GetTextNumeWithCnpCuiTip(true, true, U(";"), true), U("Popescu I. Ion; 1234567890123; Persoană fizică"));
  const int32_t chk = p.GetIdChkSum();
  TPerson q = p;
  q.SetObs(U("alte note"));
  q.Address = AbroadAddress(U("Franta, Paris"));
  q.ActIdentType = 1;
  q.IdNumber = U("9");
  EXPECT_EQ(q.GetIdChkSum(), chk);
  p.Defunct = true;
  EXPECT_EQ(p.GetTextNumeWithCnpCuiTip(true, true, U(";"), true),
            U("Defunct Popescu I. Ion; 1234567890123; Persoană fizică"));
  EXPECT_NE(p.GetIdChkSum(), chk);
  TPerson n;
  n.PersType = pkNeident;
  EXPECT_EQ(n.GetTextNume(), U("Proprietar Neidentificat"));
  EXPECT_TRUE(TPerson().IsEmpty());
  // Masks.
  QByteArray pop("POP*");
  EXPECT_TRUE(p.HasPersonName(pop, QByteArray(), false));
  EXPECT_TRUE(p.HasPersonCnpCui(U("*123")));
  EXPECT_EQ(p.GetElemDifWith(q), U("setarea defunct, tipul actului de identitate, numărul actului de identitate, "
                                   "observaţiile şi adresa"));
}

// ---------------------------------------------------------------- checks
struct PersCase {
  const char* name;
  std::function<void(TPerson&)> edit;
  int32_t errNo;
  const char* str1;
  const char* str2;
};

TEST_F(PersonRecord, EveryMessageOfTheCheck) {
  const QString cnpErr1 = CnpErrMsg(1);
  auto natural = [] { return MakePerson(pkFizica, U("Popescu"), U("Ion"), QString::fromLatin1(kCnpOk)); };
  auto legal = [] {
    TPerson p = MakePerson(pkJuridica, U("SC Agro SRL"), QString(), QString::fromLatin1(kCuiOk));
    p.LegalPerson = MakeRepresentative();
    return p;
  };
  struct Case {
    const char* name;
    std::function<TPerson()> make;
    int32_t errNo;
    QString str1, str2;
  };
  const QString longName(256, u'a');
  const QString long51(51, u'b');
  std::vector<Case> cases = {
      {"valid natural", natural, -1, {}, {}},
      {"valid legal", legal, -1, {}, {}},
      {"empty", [] { return TPerson(); }, 109, {}, {}},
      {"no kind", [] { TPerson p; p.SetLastName(U("X")); return p; }, 110, {}, {}},
      {"natural no name", [] { return MakePerson(pkFizica, {}, U("Ion"), U(kCnpOk)); }, 111, {}, {}},
      {"legal no name", [] { return MakePerson(pkJuridica, {}, {}, U(kCuiOk)); }, 112, {}, {}},
      {"institution no name", [] { return MakePerson(pkInstitutie, {}, {}, {}); }, 113, {}, {}},
      {"no first name", [] { return MakePerson(pkFizica, U("Pop"), {}, U(kCnpOk)); }, 114, {}, {}},
      {"no cnp", [] { return MakePerson(pkFizica, U("Pop"), U("Ion"), {}); }, 115, {}, {}},
      {"short cnp", [] { return MakePerson(pkFizica, U("Pop"), U("Ion"), U("123")); }, 0, cnpErr1, {}},
      {"no doc kind", [&] { TPerson p = natural(); p.IdNumber = U("1"); return p; }, 117, {}, {}},
      {"CI no series", [&] { TPerson p = natural(); p.ActIdentType = 1; p.IdNumber = U("1"); return p; }, 121, {}, {}},
      {"PASS no number", [&] { TPerson p = natural(); p.ActIdentType = 2; return p; }, 122, {}, {}},
      {"email", [&] { TPerson p = natural(); p.Email = U("a.b"); return p; }, 0, EmailErrMsg(1), {}},
      {"address empty", [&] { TPerson p = natural(); p.Address = TAddress(); return p; }, 118, {}, {}},
      {"abroad no country", [&] { TPerson p = natural(); p.Address = AbroadAddress(U("Berlin")); return p; }, 1181, {}, {}},
      {"legal no cui", [] { return MakePerson(pkJuridica, U("SC A SRL"), {}, {}); }, 116, {}, {}},
      {"legal bad cui", [] { return MakePerson(pkJuridica, U("SC A SRL"), {}, U("18378451")); }, 0,
       FillMsg(CuiErrMsg(5), U("CUI")), {}},
      {"rep no cnp", [&] { TPerson p = legal(); p.LegalPerson.CNP.clear(); return p; }, 119, {}, {}},
      {"rep bad cnp", [&] { TPerson p = legal(); p.LegalPerson.CNP = U("12"); return p; }, 0, cnpErr1, {}},
      {"rep no quality", [&] { TPerson p = legal(); p.LegalPerson.Quality.clear(); return p; }, 120, {}, {}},
      {"rep no doc kind", [&] { TPerson p = legal(); p.LegalPerson.ActIdentType = 255; return p; }, 117, {}, {}},
      {"rep no series", [&] { TPerson p = legal(); p.LegalPerson.IdSeries.clear(); return p; }, 121, {}, {}},
      {"rep no number", [&] { TPerson p = legal(); p.LegalPerson.IdSeries = U("X"); p.LegalPerson.IdNumber.clear(); return p; },
       121 + 1, {}, {}},
      {"scan missing", [&] { TPerson p = natural(); p.ScanFile = U("/nowhere/ci.pdf"); return p; }, 125,
       U("/nowhere/ci.pdf"), {}},
  };
  struct Len {
    const char* label;
    int max;
    std::function<void(TPerson&, const QString&)> set;
  };
  const std::vector<Len> lens = {
      {"Nume", 255, [](TPerson& p, const QString& v) { p.SetLastName(v); }},
      {"Prenume", 255, [](TPerson& p, const QString& v) { p.SetFirstName(v); }},
      {"Iniţiala tatălui", 50, [](TPerson& p, const QString& v) { p.SetFatherIni(v); }},
      {"Nume anterior", 50, [](TPerson& p, const QString& v) { p.PrevName = v; }},
      {"CNP", 50, [](TPerson& p, const QString& v) { p.SetIdCountry(U("DE")); p.CnpCui = v; }},
      {"Cetăţenie", 50, [](TPerson& p, const QString& v) { p.SetIdCountry(v); }},
      {"Seria actului de identitate", 50, [](TPerson& p, const QString& v) { p.ActIdentType = 2; p.IdSeries = v; p.IdNumber = U("1"); }},
      {"Numărul actului de identitate", 50, [](TPerson& p, const QString& v) { p.ActIdentType = 2; p.IdNumber = v; }},
      {"Emitentul actului de identitate", 50, [](TPerson& p, const QString& v) { p.IdIssued = v; }},
      {"Telefon", 50, [](TPerson& p, const QString& v) { p.Phone = v; }},
      {"E-mail", 50, [](TPerson& p, const QString& v) { p.Email = v.left(v.size() - 2) + U("@x"); }},
      {"Numele reprezentantului legal", 255, [](TPerson& p, const QString& v) { p.LegalPerson.SetLastName(v); }},
      {"Prenumele reprezentantului legal", 255, [](TPerson& p, const QString& v) { p.LegalPerson.SetFirstName(v); }},
      {"Calitatea reprezentantului legal", 50, [](TPerson& p, const QString& v) { p.LegalPerson.Quality = v; }},
      {"Seria actului de identitate a reprezentantului legal", 50, [](TPerson& p, const QString& v) { p.LegalPerson.IdSeries = v; }},
      {"Numărul actului de identitate a reprezentantului legal", 50, [](TPerson& p, const QString& v) { p.LegalPerson.IdNumber = v; }},
      {"Emitentul actului de identitate a reprezentantului legal", 50, [](TPerson& p, const QString& v) { p.LegalPerson.IdIssued = v; }},
      {"Observaţii", 2000, [](TPerson& p, const QString& v) { p.SetObs(v); }},
  };
  for (const Case& c : cases) {
    int32_t errNo = 5;
    QString s1 = U("x"), s2 = U("y");
    const bool ok = c.make().IsValidAll(true, errNo, s1, s2);
    EXPECT_EQ(ok, c.errNo == -1) << c.name;
    EXPECT_EQ(errNo, c.errNo) << c.name;
    EXPECT_EQ(s1, c.str1) << c.name;
    EXPECT_EQ(s2, c.str2) << c.name;
  }
  for (const Len& l : lens) {
    for (int extra : {0, 1}) {
      TPerson p = l.label == std::string("Numele reprezentantului legal") || std::string(l.label).find("reprezentantului") != std::string::npos
                      ? legal() : natural();
      l.set(p, QString(l.max + extra, u'a'));
      int32_t errNo = 0;
      QString s1, s2;
      const bool ok = p.IsValidAll(false, errNo, s1, s2);
      EXPECT_EQ(ok, extra == 0) << l.label << " " << l.max + extra;
      if (extra) {
        EXPECT_EQ(errNo, 261) << l.label;
        EXPECT_EQ(s1, U(l.label));
        EXPECT_EQ(s2, QString::number(l.max));
      }
    }
  }
  // The code field of a legal person carries the label "CNP" too.
  TPerson big = legal();
  big.CnpCui = QString(51, u'1');
  int32_t errNo = 0;
  QString s1, s2;
  EXPECT_FALSE(big.IsValidAll(false, errNo, s1, s2));
  EXPECT_EQ(errNo, 0);  // a 51-digit CUI fails its own check first
  // Kind 3 with an empty address fails on the address alone.
  TPerson n;
  n.PersType = pkNeident;
  n.SetLastName(QString(300, u'x'));
  EXPECT_FALSE(n.IsValidAll(false, errNo, s1, s2));
  EXPECT_EQ(errNo, 118);
  EXPECT_FALSE(MakePerson(pkFizica, U("P"), U("I"), {}).IsValid());
}

TEST_F(PersonRecord, CodesByKindCountryAndMode) {
  struct Case {
    uint8_t kind;
    const char* country;
    const char* code;
    bool valid;
  };
  const Case cases[] = {
      {pkFizica, "RO", kCnpOk, true},          {pkFizica, "", kCnpOk, true},
      {pkFizica, "RO", "1800101221145", false}, {pkFizica, "", "1800101221145", false},
      {pkFizica, "DE", "1800101221145", true},  {pkFizica, "DE", "abc", true},
      {pkFizica, "RO", "0000000000000", true},  {pkFizica, "RO", "9999999999999", true},
      {pkJuridica, "", kCuiOk, true},           {pkJuridica, "", "18378451", false},
      {pkJuridica, "", "RO18378450", true},     {pkJuridica, "", "AB18378451", false},
      {pkUatNeident, "", "18378451", false},    {pkUatNeident, "", kCuiOk, true},
      {pkInstitutie, "", "", true},             {pkInstitutie, "", "zz", true},
  };
  for (const Case& c : cases) {
    TPerson p = MakePerson(c.kind, U("Nume"), U("Ion"), U(c.code));
    p.SetIdCountry(U(c.country));
    int32_t errNo = 0;
    QString s1, s2;
    EXPECT_EQ(p.IsValid(), c.valid) << int(c.kind) << c.country << c.code;
    EXPECT_EQ(p.IsValidAll(false, errNo, s1, s2), c.valid) << int(c.kind) << c.country << c.code;
  }
  // Each reachable error kind of the codes and the e-mail gives its text.
  const std::pair<const char*, int> cnps[] = {{"180010122114", 1}, {"18001012211444", 2}, {"18001012211a4", 3},
                                              {"0800101221144", 4}, {"1801301221144", 5}, {"1800132221144", 6},
                                              {"1800101531144", 7}, {"1800101221145", 9}};
  for (const auto& [code, kind] : cnps) {
    TPerson p = MakePerson(pkFizica, U("Pop"), U("Ion"), U(code));
    int32_t errNo = 1;
    QString s1, s2;
    EXPECT_FALSE(p.IsValidAll(false, errNo, s1, s2));
    EXPECT_EQ(errNo, 0);
    EXPECT_EQ(s1, CnpErrMsg(kind)) << code;
  }
  const std::pair<const char*, int> cuis[] = {{"1", 1}, {"12345678901", 2}, {"12a4", 3}, {"18378451", 5}};
  for (const auto& [code, kind] : cuis) {
    TPerson p = MakePerson(pkJuridica, U("SC A SRL"), {}, U(code));
    int32_t errNo = 1;
    QString s1, s2;
    EXPECT_FALSE(p.IsValidAll(false, errNo, s1, s2));
    EXPECT_EQ(s1, FillMsg(CuiErrMsg(kind), U("CUI"))) << code;
  }
  const std::pair<const char*, int> mails[] = {{"ab", 1}, {"@ab", 2}, {"a@b@c", 3}};
  for (const auto& [mail, kind] : mails) {
    TPerson p = MakePerson(pkFizica, U("Pop"), U("Ion"), U(kCnpOk));
    p.Email = U(mail);
    int32_t errNo = 1;
    QString s1, s2;
    EXPECT_FALSE(p.IsValidAll(false, errNo, s1, s2));
    EXPECT_EQ(s1, EmailErrMsg(kind)) << mail;
  }
  // A representative's CNP is checked outside sector mode only.
  TPerson j = MakePerson(pkJuridica, U("SC A SRL"), {}, U(kCuiOk));
  j.LegalPerson = MakeRepresentative();
  j.LegalPerson.CNP = U("1800101221145");
  int32_t errNo = 0;
  QString s1, s2;
  EXPECT_FALSE(j.IsValidAll(false, errNo, s1, s2));
  EXPECT_EQ(s1, CnpErrMsg(9));
  cadastre::IsSystematicMode = true;
  EXPECT_TRUE(j.IsValidAll(false, errNo, s1, s2));
}

// ------------------------------------------------------------------ texts
TEST_F(PersonRecord, DocumentTexts) {
  TPerson p = MakePerson(pkFizica, U("Popescu"), U("Ion"), U("1234567890123"));
  p.Address = TAddress();
  p.Address.IsForPerson = true;
  p.SetFatherIni(U("I"));
  p.ActIdentType = 1;
  p.IdSeries = U("XY");
  p.IdNumber = U("123456");
  EXPECT_EQ(p.GetText(), U("Popescu I. Ion, CNP 1234567890123, cetăţean român legitimat(ă) cu C.I. Seria XY, Nr. 123456"));
  p.IdIssued = U("SPCLEP");
  EXPECT_EQ(p.GetTextDate(), U("CNP 1234567890123, cetăţean român legitimat(ă) cu C.I. Seria XY, Nr. 123456"));
  p.IdDate = 43000;
  EXPECT_EQ(p.GetTextDate(), U("CNP 1234567890123, cetăţean român legitimat(ă) cu C.I. Seria XY, Nr. 123456 "
                               "eliberat(ă) de SPCLEP la data de 22.09.2017"));
  // Dotted blanks: the unknown code is one ". " longer than the missing one.
  TPerson none = p;
  none.CnpCui.clear();
  none.ActIdentType = 1;
  none.IdSeries.clear();
  none.IdNumber.clear();
  TPerson nines = none;
  nines.CnpCui = U("9999999999999");
  const QString a = none.GetTextDate(), b = nines.GetTextDate();
  EXPECT_TRUE(a.startsWith(U("CNP . . . . . . . . . . . . . . . . . . . . . . . . . . . ., cetăţean")));
  EXPECT_EQ(b.size(), a.size() + 2);
  EXPECT_TRUE(a.contains(U(" legitimat(ă) cu . . . . . . . . . . seria . . . . . .")));
  // Entities: CUI or CIF by the first character.
  TPerson j = MakePerson(pkJuridica, U("SC A SRL"), {}, U("RO18378450"));
  EXPECT_EQ(j.GetTextCnpCui(), U("CIF: RO18378450"));
  EXPECT_TRUE(j.GetTextDate().startsWith(U("CIF RO18378450")));
  j.CnpCui = U(kCuiOk);
  EXPECT_EQ(j.GetTextCnpCui(), U("CUI: 18378450"));
  // Request form.
  TPerson v = MakePerson(pkFizica, U("Popescu"), U("Ion"), U(kCnpOk));
  EXPECT_TRUE(v.GetTextCerere(true).startsWith(U("Subsemnatul(a) Popescu Ion")));
  EXPECT_TRUE(v.GetTextCerere(false).startsWith(U("subsemnatul(a) Popescu Ion")));
  TPerson inc;
  inc.PersType = pkJuridica;
  const QString cer = inc.GetTextCerere(true);
  EXPECT_TRUE(cer.startsWith(U("Subscrisa . . .")));
  EXPECT_TRUE(cer.contains(U(" cu sediul în . . .")));
  EXPECT_TRUE(cer.contains(U("CUI . . . . . . . . . . . . . . . . . . . . . reprezentată legal de dl./dna. . . .")));
  // Notes with the deceased remark.
  TPerson d = v;
  d.Defunct = true;
  EXPECT_EQ(d.GetTextObs(U("casatorit"), true, false), U("casatorit. Proprietar decedat."));
  EXPECT_EQ(d.GetTextObs(U("Decedat 2010"), true, false), U("Decedat 2010"));
  EXPECT_EQ(d.GetTextObs(QString(), true, false), U("Proprietar decedat"));
  EXPECT_EQ(d.GetTextObs(U("teren PROPRIETAR NEIDENTIFICAT"), false, true), U("teren Proprietar neidentificat"));
  // Birth date from the code.
  EXPECT_EQ(v.GetDataNastFromCnp(false), U("01.01.1980"));
  TPerson z = MakePerson(pkFizica, U("P"), U("I"), U("0000000000000"));
  EXPECT_EQ(z.GetDataNastFromCnp(false), QString());
  EXPECT_EQ(z.GetDataNastFromCnp(true), QString());
  TPerson uat = MakePerson(pkUatNeident, U("Comuna X"), {}, U(kCuiOk));
  EXPECT_EQ(uat.GetRtfRowTabPV(), QString());
  EXPECT_FALSE(v.GetRtfRowTabPV().isEmpty());
  // The representative's sentence.
  const TLegalPerson lp = MakeRepresentative();
  EXPECT_EQ(lp.GetText(), U("Ionescu Maria, legitimat(ă) cu C.I. Seria XY, Nr. 123456, eliberat(ă) de SPCLEP Cluj "
                            "la data de 22.09.2017, CNP 2950315400123, în calitate de administrator"));
  EXPECT_EQ(lp.GetTextPersoana(), U("Administrator: Ionescu Maria"));
}

// ------------------------------------------------------------ CSV forms
TEST_F(PersonRecord, CsvGoldensAndRoundTrips) {
  TPerson living = MakePerson(pkFizica, U("Popescu"), U("Ion"), U("9999999999999"));
  living.Address = TAddress();
  living.Address.IsForPerson = true;
  const QString rest = living.SaveToCsvStringRest(u',');
  EXPECT_TRUE(rest.startsWith(U("F,,,N,RO,,"))) << rest.toStdString();
  EXPECT_TRUE(rest.endsWith(living.Address.SaveToCsvString(u',') + U("F,")));

  TPerson full = MakePerson(pkFizica, U("Pop\"escu, Jr"), U("Ion"), U("0000000000000"));
  full.SetFatherIni(U("I."));
  full.SetObs(U("a\tb\nc\\n d"));
  full.ActIdentType = 2;
  full.IdNumber = U("P1");
  full.IdDate = 43000;
  full.Phone = U("0740");
  const QString golden = U("1,PF,\"Pop″escu, Jr\",Ion,F,I,,Z,RO,PASS,,P1,,22.09.2017,0740,,a\\tb\\nc\\\\n d,,") +
                         full.Address.SaveToCsvString(u',') + U("F,");
  EXPECT_EQ(full.SaveToCsvString(u','), golden);

  TPerson legal = MakePerson(pkJuridica, U("SC Agro; SRL"), {}, U(kCuiOk));
  legal.LegalPerson = MakeRepresentative();
  TPerson badRep = legal;
  badRep.LegalPerson.Quality.clear();
  EXPECT_TRUE(badRep.SaveToCsvStringRest(u',').endsWith(U(",F,")));
  EXPECT_TRUE(legal.SaveToCsvStringRest(u',').endsWith(
      U("T,Ionescu,Maria,CI,XY,123456,SPCLEP Cluj,22.09.2017,2950315400123,administrator,")));
  TPerson inst = MakePerson(pkInstitutie, U("Primaria"), {}, {});
  TPerson neid = MakePerson(pkNeident, U("as TYPED"), U("x"), {});
  TPerson uat = MakePerson(pkUatNeident, U("comuna x"), {}, U(kCuiOk));
  TPerson none;
  none.SetLastName(U("fara tip"));
  for (const TPerson* p : {&living, &full, &legal, &badRep, &inst, &neid, &uat, &none}) {
    const QString s = p->SaveToCsvString(u',');
    TPerson back;
    ASSERT_TRUE(back.LoadFromCsvString(s, u',')) << s.toStdString();
    EXPECT_EQ(back.SaveToCsvString(u','), s);
    if (p != &badRep) { EXPECT_TRUE(back.IsEqualWith(*p)) << s.toStdString(); }
  }
  TPerson back;
  back.LoadFromCsvString(badRep.SaveToCsvString(u','), u',');
  EXPECT_TRUE(back.LegalPerson.IsEmpty());
  EXPECT_EQ(neid.SaveToCsvStringName(u','), U("NI,as TYPED,x,"));
  EXPECT_EQ(none.SaveToCsvStringName(u','), U(",Fara Tip,,"));
  // A rest part that cannot be read fails the read and clears the person.
  TPerson cut = full;
  const QString whole = full.SaveToCsvString(u',');
  EXPECT_FALSE(cut.LoadFromCsvString(whole.left(whole.indexOf(U("Adr,"))), u','));
  EXPECT_TRUE(cut.IsEmpty());
  // Refused counts leave the person as it was.
  for (const char* bad : {"0,PF,A,B,", "x,PF,A,B,", ""}) {
    TPerson keep = full;
    EXPECT_FALSE(keep.LoadFromCsvString(U(bad), u','));
    EXPECT_TRUE(keep.IsEqualWith(full));
  }
}

TEST_F(PersonRecord, ListCsvReadsAndFailsAsWhole) {
  TPersonList list;
  list.Add(MakePerson(pkFizica, U("Popescu"), U("Ion"), U(kCnpOk)));
  list.Add(MakePerson(pkJuridica, U("SC A, SRL"), {}, U(kCuiOk)));
  const QString s = list.SaveToCsvString(u',');
  EXPECT_EQ(s.left(37), U("2,PF,Popescu,Ion,PJ,\"Sc A, Srl\",,F,,,"));
  TPersonList back;
  ASSERT_TRUE(back.LoadFromCsvString(s, u','));
  EXPECT_TRUE(back.IsEqualWith(list));
  EXPECT_EQ(back.SaveToCsvString(u','), s);
  // A one-person string of a list loads its first person.
  TPerson first;
  EXPECT_TRUE(first.LoadFromCsvString(s, u','));
  EXPECT_TRUE(first.IsEqualWith(list.GetPerson(0)));
  // A rest part that cannot be read fails the whole read.
  const QString cut = s.left(s.lastIndexOf(U("Adr,")));
  EXPECT_FALSE(back.LoadFromCsvString(cut, u','));
  EXPECT_EQ(back.Count(), 0);
  EXPECT_FALSE(back.LoadFromCsvString(U("2,PF,Popescu,Ion,"), u','));
  EXPECT_EQ(back.Count(), 0);
  EXPECT_FALSE(back.LoadFromCsvString(QString(), u','));
  EXPECT_EQ(TPersonList().SaveToCsvString(u','), QString());
  // Texts made in turn stand apart: a short list after a long one holds only
  // its own persons and is stored at its length; the long one stays whole.
  TPersonList many;
  for (int i = 0; i < 400; ++i) many.Add(MakePerson(pkFizica, U("Popescu%1").arg(i), U("Ion"), U(kCnpOk)));
  const QString longText = many.SaveToCsvString(u',');
  const QString longCopy(longText.constData(), longText.size());
  const QString again = list.SaveToCsvString(u',');
  EXPECT_EQ(again, s);
  EXPECT_LE(again.capacity(), again.size() + 8);
  EXPECT_EQ(longText, longCopy);
  ASSERT_TRUE(back.LoadFromCsvString(longText, u','));
  EXPECT_EQ(back.Count(), 400);
  // The older free-text owners list.
  ASSERT_TRUE(back.LoadFromCsvString(U("PROP. POPESCU I. ION, IONESCU MARIA; SC AGRO SRL"), u','));
  ASSERT_EQ(back.Count(), 3);
  EXPECT_EQ(back.GetPerson(0).LastName(), U("Popescu"));
  EXPECT_EQ(back.GetPerson(0).GetFatherIni(), U("I"));
  EXPECT_EQ(back.GetPerson(0).FirstName(), U("Ion"));
  EXPECT_EQ(back.GetPerson(1).LastName(), U("Ionescu"));
  EXPECT_EQ(back.GetPerson(1).FirstName(), U("Maria"));
  EXPECT_EQ(back.GetPerson(2).PersType, pkJuridica);
  EXPECT_EQ(back.GetPerson(2).LastName(), U("Sc Agro Srl"));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(back.GetPerson(i).CnpCui, U("9999999999999"));
}


// ------------------------------------------------------------- the list
TEST_F(PersonRecord, EveryMessageOfTheListCheck) {
  const TPerson pop = MakePerson(pkFizica, U("Popescu"), U("Ion"), U(kCnpOk));
  const TPerson other = MakePerson(pkFizica, U("Ionescu"), U("Ana"), U(kCnpOk2));
  struct Case {
    const char* name;
    std::vector<TPerson> persons;
    bool sector, checkScan;
    int32_t errNo;
    int i1, i2;
    QString s1;
  };
  TPerson popNotes = pop;
  popNotes.SetObs(U("alta"));
  TPerson sameCode = other;
  sameCode.SetLastName(U("Altul"));
  sameCode.CnpCui = pop.CnpCui;
  TPerson inst = MakePerson(pkInstitutie, U("Primaria X"), {}, {});
  TPerson inst2 = MakePerson(pkInstitutie, U("Primaria Y"), {}, {});
  TPerson neid = MakePerson(pkNeident, U("x"), {}, {});
  TPerson bad = MakePerson(pkFizica, U("Bad"), {}, U(kCnpOk));
  TPerson scanA = pop, scanB = other;
  QTemporaryDir dir;
  const QString f = dir.path() + U("/ci.pdf");
  QFile(f).open(QIODevice::WriteOnly);
  scanA.ScanFile = f, scanB.ScanFile = f;
  TPerson nines1 = pop, nines2 = other;
  nines1.CnpCui = nines2.CnpCui = U("9999999999999");
  const std::vector<Case> cases = {
      {"valid", {pop, other}, false, false, -1, -1, -1, {}},
      {"empty", {}, false, false, 12, -1, -1, {}},
      {"person fails", {pop, bad}, false, false, 114, 1, -1, {}},
      {"same name, notes differ", {pop, popNotes}, false, false, 1310, 0, 1, {}},
      {"same name", {pop, pop}, false, false, 13, 0, 1, {}},
      {"same code", {pop, sameCode}, false, false, 26, 0, 1, {}},
      {"institutions without code", {inst, inst2}, false, false, 26, 0, 1, {}},
      {"unknown codes are no doubles", {nines1, nines2}, false, false, -1, -1, -1, {}},
      {"institution in sector mode", {pop, inst}, true, false, 98, 1, -1, U("Primaria X")},
      {"unidentified in CP mode", {pop, neid}, false, false, 99, 1, -1, {}},
      {"same scan file", {scanA, scanB}, false, true, 127, 0, 1, f},
  };
  for (const Case& c : cases) {
    cadastre::IsSystematicMode = c.sector;
    TPersonList l;
    for (const TPerson& p : c.persons) l.Add(p);
    int i1 = 9, i2 = 9;
    int32_t errNo = 9, chk = 9;
    QString s1 = U("x"), s2 = U("y");
    EXPECT_EQ(l.IsValidAll(c.checkScan, i1, i2, errNo, chk, s1, s2), c.errNo == -1) << c.name;
    EXPECT_EQ(errNo, c.errNo) << c.name;
    EXPECT_EQ(i1, c.i1) << c.name;
    EXPECT_EQ(i2, c.i2) << c.name;
    EXPECT_EQ(s1, c.s1) << c.name;
    EXPECT_EQ(chk, c.i1 >= 0 ? l.GetPerson(c.i1).GetIdChkSum() : 0) << c.name;
  }
}

TEST_F(PersonRecord, ListEditsTextsAndDuplicates) {
  TPersonList l;
  for (const char* n : {"Aa", "Bb", "Cc", "Dd"}) l.Add(MakePerson(pkFizica, U(n), U("Ion"), U(kCnpOk)));
  EXPECT_EQ(l.GetPerson(-1).PersType, 255);
  EXPECT_EQ(l.GetPerson(4).PersType, 255);
  l.Delete(5, 2);
  ASSERT_EQ(l.Count(), 2);
  EXPECT_EQ(l.GetPerson(1).LastName(), U("Bb"));
  TPersonList e;
  e.ClearItems(0, 3);
  EXPECT_EQ(e.Count(), 0);
  // Duplicates differing only in letter case: the first stays.
  TPerson a = MakePerson(pkFizica, U("Pop"), U("Ion"), U(kCnpOk));
  a.SetObs(U("note"));
  TPerson b = a;
  b.SetObs(U("NOTE"));
  TPersonList d;
  d.Add(a);
  d.Add(b);
  d.ClearDuplicate();
  ASSERT_EQ(d.Count(), 1);
  EXPECT_EQ(d.GetPerson(0).Obs(), U("note"));
  // Kinds by editor mode.
  TPersonList k;
  k.Add(MakePerson(pkNeident, U("x"), U("y"), {}));
  k.Add(MakePerson(pkUatNeident, U("Comuna"), {}, U(kCuiOk)));
  EXPECT_TRUE(k.CheckPersType());
  EXPECT_EQ(k.GetPerson(0).PersType, 255);
  EXPECT_EQ(k.GetPerson(0).LastName(), QString());
  EXPECT_EQ(k.GetPerson(1).PersType, pkInstitutie);
  EXPECT_FALSE(k.CheckPersType());
  // Request texts: the first sentence opens in capitals, the others not.
  TPersonList r;
  r.Add(MakePerson(pkFizica, U("Pop"), U("Ion"), U(kCnpOk)));
  r.Add(MakePerson(pkFizica, U("Ionescu"), U("Ana"), U(kCnpOk2)));
  const QString cer = r.GetTextCerere();
  EXPECT_TRUE(cer.startsWith(U("Subsemnatul(a) Pop Ion")));
  EXPECT_TRUE(cer.contains(U(" şi subsemnatul(a) Ionescu Ana")));
  TPersonList incomplete;
  incomplete.Add(TPerson());
  EXPECT_TRUE(incomplete.GetTextCerere().startsWith(U("Subsemnatul(a) . . .")));
  // Differences.
  TPersonList r2;
  TPerson changed = r.GetPerson(0);
  changed.Phone = U("07");
  r2.Add(changed);
  EXPECT_EQ(r.GetElemDifWith(r2), U("numărul de persoane, Pop Ion (telefonul) şi persoana „Ionescu Ana” nu a fost identificată"));
  EXPECT_EQ(r.GetElemDifWith(r), QString());
  // Sorting by a transient share keeps the order when every share is equal.
  TPersonList s;
  s.Add(MakePerson(pkFizica, U("Zz"), U("A"), U(kCnpOk)));
  s.Add(MakePerson(pkFizica, U("Aa"), U("A"), U(kCnpOk)));
  s.SortReverseBySupProp();
  EXPECT_EQ(s.GetPerson(0).LastName(), U("Zz"));
  s.SortByCompletName(true);
  EXPECT_EQ(s.GetPerson(0).LastName(), U("Aa"));
}

// -------------------------------------------------------- binary streams
TEST_F(PersonRecord, StreamCutAtEveryOffsetFails) {
  TPerson p = MakePerson(pkJuridica, U("SC Agro SRL"), {}, U(kCuiOk));
  p.LegalPerson = MakeRepresentative();
  p.SetObs(U("linia 1\nlinia 2"));
  const QByteArray bytes = RecordBytes(p);
  TPerson back;
  ASSERT_TRUE(RecordFromBytes(back, bytes));
  EXPECT_TRUE(back.IsEqualWith(p));
  EXPECT_EQ(back.Obs(), U("linia 1\nlinia 2"));
  for (int n = 0; n < bytes.size(); ++n) {
    TPerson t;
    EXPECT_FALSE(RecordFromBytes(t, bytes.left(n))) << n;
  }
  // A text count past the end is refused, not allocated.
  QByteArray huge = bytes.left(2) + QByteArray::fromHex("ffffff7f");
  TPerson t;
  EXPECT_FALSE(RecordFromBytes(t, huge));
}

// ------------------------------------------------ settings and clipboard
TEST_F(PersonRecord, SettingsSectionRoundTrip) {
  QTemporaryDir dir;
  TIniFis ini(dir.path() + U("/p.ini"), false);
  TPerson p = MakePerson(pkJuridica, U("SC Agro SRL"), {}, U(kCuiOk));
  p.LegalPerson = MakeRepresentative();
  p.SetObs(U("a\tb\nc"));
  p.WriteToIniFile(&ini, U("P1"));
  TPerson back;
  back.ReadFromIniFile(&ini, U("P1"));
  EXPECT_TRUE(back.IsEqualWith(p));
  back.WriteToIniFile(&ini, U("P2"));
  QStringList a, b;
  ini.ReadSectionValues(U("P1"), a);
  ini.ReadSectionValues(U("P2"), b);
  EXPECT_EQ(a, b);
  TPerson none;
  none.ReadFromIniFile(&ini, U("missing"));
  EXPECT_EQ(none.PersType, 255);
  EXPECT_EQ(back.GetIdCountry(), QString());
}

TEST_F(PersonRecord, ClipboardBothWaysAndTextFallback) {
  TPerson p = MakePerson(pkFizica, U("Popescu"), U("Ion"), U(kCnpOk));
  p.CopyToClipboard();
  EXPECT_EQ(clip.text, p.SaveToCsvString(u','));
  TPerson back;
  ASSERT_TRUE(back.PasteFromClipboard());
  EXPECT_TRUE(back.IsEqualWith(p));
  clip.items.clear();
  TPerson fromText;
  ASSERT_TRUE(fromText.PasteFromClipboard());
  EXPECT_TRUE(fromText.IsEqualWith(p));

  TPersonList list;
  list.Add(p);
  list.Add(MakePerson(pkJuridica, U("SC A SRL"), {}, U(kCuiOk)));
  list.SaveToClipboard(U("text"));
  EXPECT_TRUE(list.HasValuesInClipboard());
  TPersonList into;
  into.Add(p);
  into.Add(p);
  ASSERT_TRUE(into.LoadFromClipboard());
  ASSERT_EQ(into.Count(), 4);
  EXPECT_TRUE(into.GetPerson(3).IsEqualWith(list.GetPerson(1)));

  // A list whose second person is cut short pastes nothing and says which.
  for (auto& item : clip.items)
    if (item.second.size() > 8) item.second.chop(3);
  TPersonList partial;
  partial.Add(p);
  QString why;
  EXPECT_FALSE(partial.LoadFromClipboard(&why));
  EXPECT_EQ(partial.Count(), 1);
  EXPECT_TRUE(why.contains(U("person 2"))) << why.toStdString();
}

// ----------------------------------------------------- exchange values
TEST_F(PersonRecord, ExchangeValuesBothWays) {
  TPersonValues v;
  v.fill(QString());
  v[cppFIRSTNAME] = U("POPESCU/ION");
  v[cppLASTNAME] = U("MARIA");
  v[cppISPHYSICAL] = U("true");
  v[cppADDRESSID] = U("7");
  TPerson p;
  p.LoadFromPersonValues(true, v);
  EXPECT_EQ(p.PersType, pkFizica);
  EXPECT_EQ(p.LastName(), U("Popescu Ion"));
  EXPECT_EQ(p.FirstName(), U("Maria"));
  EXPECT_EQ(p.AddrId, 7);
  TPersonValues w;
  p.SaveToPersonValues(true, 3, w);
  EXPECT_EQ(w[cppFIRSTNAME], U("Popescu Ion"));
  EXPECT_EQ(w[cppLASTNAME], U("Maria"));
  EXPECT_EQ(w[cppPERSONID], U("3"));
  EXPECT_EQ(w[cppDEFUNCT], QString());
  p.SaveToPersonValues(false, 3, w);
  EXPECT_EQ(w[cppFIRSTNAME], U("Maria"));
  EXPECT_EQ(w[cppLASTNAME], U("Popescu Ion"));
  EXPECT_EQ(w[cppIDENTIFIED], U("true"));
  TPerson q;
  q.LoadFromPersonValues(false, w);
  EXPECT_EQ(q.LastName(), p.LastName());
  EXPECT_EQ(q.FirstName(), p.FirstName());
  // CGXML kind rules.
  v.fill(QString());
  v[cppISPHYSICAL] = U("true");
  v[cppIDENTIFIED] = U("false");
  v[cppLASTNAME] = U("Neidentificat");
  q.LoadFromPersonValues(false, v);
  EXPECT_EQ(q.PersType, pkNeident);
  v[cppLASTNAME] = U("Comuna X");
  q.LoadFromPersonValues(false, v);
  EXPECT_EQ(q.PersType, pkUatNeident);
  v.fill(QString());
  v[cppISPHYSICAL] = U("false");
  v[cppIDCODE] = U("0");
  v[cppFIRSTNAME] = U("Primaria");
  q.LoadFromPersonValues(false, v);
  EXPECT_EQ(q.PersType, pkInstitutie);
  EXPECT_EQ(q.LastName(), U("Primaria"));  // the names swapped for an entity without a last name
  EXPECT_EQ(q.CnpCui, QString());
  cadastre::IsSystematicMode = true;
  q.LoadFromPersonValues(false, v);
  EXPECT_EQ(q.CnpCui, U("9999999999999"));
  q.LoadFromPersonValues(true, v);
  EXPECT_EQ(q.CnpCui, QString());
  // The representative as an Address element.
  TLegalPerson lp = MakeRepresentative();
  lp.IdDate = 0;
  TAddrValues av;
  lp.SaveToAddrValues(5, 9, av);
  EXPECT_EQ(av[cpaZipCode], U("1899-12-30"));
  EXPECT_EQ(av[cpaDistrictType], U("MICRO"));
  EXPECT_EQ(av[cpaStreetType], U("ZONA"));
  EXPECT_EQ(av[cpaEntry], U("9"));
  TLegalPerson lb;
  lb.LoadFromAddrValues(av);
  EXPECT_TRUE(lb.IsEqualWith(lp));
  lp.IdDate = 43000;
  lp.SaveToAddrValues(5, 9, av);
  lb.LoadFromAddrValues(av);
  EXPECT_EQ(lb.IdDate, 43000);
}

}  // namespace
}  // namespace plovit::cadastre::perstest
