// The address record: street setting, postal codes, validation messages,
// texts in both styles, comparisons and lists, and the six stored forms with
// their round trips and their answers to cut, foreign and broken input.
#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "AddressVUD.h"
#include "FctStr.h"
#include "MyIniFis.h"
#include "RegistersFixture.h"
#include "SirutaVUD.h"
#include "TextNormVUD.h"
#include "UtilClipbrd.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using plovit::test::LoadRegistersFixture;
using plovit::test::RegistersFixtureBytes;

namespace {

class Address : public test::RegistersTest {
 protected:
  void SetUp() override {
    test::RegistersTest::SetUp();
    cadastre::GAutoCodPost = true;
    cadastre::GPersCodPostNec = false;
    cadastre::IsSystematicMode = false;
  }
};

// Luna de Sus, Str. Principală nr. 5, bl. A2, sc. 1, et. 3, ap. 12.
TAddress FullAddress() {
  TAddress a;
  a.SetAddressSiruta(202);
  a.SetStreet(QString::fromUtf8("Str. Principală"));
  a.SetPostalNumber(QStringLiteral("5"));
  a.Block = QStringLiteral("A2"), a.Entry = QStringLiteral("1"), a.Floor = QStringLiteral("3");
  a.ApNo = QStringLiteral("12"), a.ZipCode = QStringLiteral("407281");
  return a;
}

QString Utf(const char* s) { return QString::fromUtf8(s); }

// A clipboard in memory.
class TMemClipboard : public TClipboardAccess {
 public:
  QList<QPair<TClipFormat, QByteArray>> items;
  QString text;
  bool Open() override { return true; }
  void Close() override {}
  bool HasFormat(const TClipFormat& f) override {
    for (const auto& i : items)
      if (i.first == f) return true;
    return false;
  }
  QByteArray GetData(const TClipFormat& f) override {
    for (const auto& i : items)
      if (i.first == f) return i.second;
    return {};
  }
  bool HasText() override { return !text.isEmpty(); }
  QString GetText() override { return text; }
  void SetItems(const QList<QPair<TClipFormat, QByteArray>>& it, const QString& t) override {
    items = it, text = t;
  }
};

QByteArray StreamOf(const TAddress& a) { return test::StreamBytes(a); }
bool LoadBytes(TAddress& a, const QByteArray& bytes, QString* why = nullptr) {
  return test::LoadStreamBytes(a, bytes, why);
}

// ---------------------------------------------------------------- setters

TEST_F(Address, StreetFromOneText) {
  struct Case {
    int32_t siruta;
    const char* text;
    int type;
    const char* name;
  } cases[] = {
      {202, "Bulevardul Unirii", 1, "Unirii"}, {202, "bdul. Unirii", 1, "Unirii"},
      {202, "Unirii", 13, "Unirii"},           {202, "Soseaua Nordului", 13, "Soseaua Nordului"},
      {202, "Şos. Nordului", 11, "Nordului"}, {202, "  ", -1, ""},
      {200, "Bulevardul Unirii", -1, ""},      {200, "Unirii", -1, ""},
  };
  for (const Case& c : cases) {
    TAddress a;
    a.SetAddressSiruta(c.siruta);
    a.SetStreet(Utf(c.text));
    EXPECT_EQ(a.StreetType, c.type) << c.text;
    EXPECT_EQ(a.StreetName(), Utf(c.name)) << c.text;
  }
  TAddress a;
  a.SetAddressSiruta(200);
  a.SetPostalNumber(QStringLiteral("7"));
  EXPECT_EQ(a.PostalNumber, QString());
  a.IsLocNeident = true;
  a.SetAddressSiruta(200);
  EXPECT_TRUE(a.IsIntravilan()) << "an unidentified locality of a UAT is intravilan";
  EXPECT_EQ(a.GetAddressSirutaUAT(), 200);
  a.SetAddressSiruta(503);
  EXPECT_TRUE(a.IsIntravilan());
  EXPECT_FALSE(a.IsLocNeident) << "a sector never has an unidentified locality";
  a.SetAddressSiruta(202);
  EXPECT_EQ(a.GetAddressSirutaUAT(), 200);
  a.SetAddressSiruta(10);
  EXPECT_EQ(a.DestTerenType(), 255);
  EXPECT_FALSE(a.IsValid());
}

TEST_F(Address, PostalCodeFromTheRegister) {
  TAddress a;
  a.SetAddressSiruta(101);
  a.SetStreet(QStringLiteral("Str. Memorandumului"));
  a.SetPostalNumber(QStringLiteral("9"));
  a.FindAndSetZipCode();
  EXPECT_EQ(a.ZipCode, QStringLiteral("400114"));
  // No single code: "999999" stays, any other old code (of other details)
  // is replaced by the empty answer.
  a.PostalNumber.clear();
  a.ZipCode = QStringLiteral("999999");
  a.FindAndSetZipCode();
  EXPECT_EQ(a.ZipCode, QStringLiteral("999999"));
  a.ZipCode = QStringLiteral("400999");
  a.FindAndSetZipCode();
  EXPECT_EQ(a.ZipCode, QString()) << "a code of other details is not kept";
  cadastre::GAutoCodPost = false;
  a.ZipCode = QStringLiteral("400999");
  a.PostalNumber = QStringLiteral("9");
  a.FindAndSetZipCode();
  EXPECT_EQ(a.ZipCode, QStringLiteral("400999")) << "the option is off";
  cadastre::GAutoCodPost = true;
  TAddress e;
  e.SetAddressSiruta(200);
  e.ZipCode = QStringLiteral("1");
  e.IsForPerson = true;
  e.FindAndSetZipCode();
  EXPECT_EQ(e.ZipCode, QString());
  cadastre::GPersCodPostNec = true;
  e.FindAndSetZipCode();
  EXPECT_EQ(e.ZipCode, QStringLiteral("999999"));
}

// ---------------------------------------------------------------- validation

TEST_F(Address, EveryValidationMessage) {
  struct Case {
    const char* what;
    std::function<void(TAddress&)> make;
    TAddressType type;
    int err;
    const char* s1;
    const char* s2;
  };
  auto apt = [](int filled) {
    return [filled](TAddress& a) {
      a.SetAddressSiruta(202);
      a.StreetType = 13;
      QString* f[] = {nullptr, &a.PostalNumber, &a.Block, &a.Entry, &a.Floor, &a.ApNo};
      if (filled > 0) a.SetStreetName(QStringLiteral("Mare"));
      for (int i = 1; i < filled && i < 6; ++i) *f[i] = QStringLiteral("1");
      a.ZipCode = QStringLiteral("407281");
    };
  };
  const QString long51(51, u'x');
  const Case cases[] = {
      {"empty", [](TAddress&) {}, atLand, 118, "", ""},
      {"no register answer", [](TAddress& a) { a.Description = QStringLiteral("x"); }, atLand, 82, "", ""},
      {"district type without name",
       [](TAddress& a) {
         a.SetAddressSiruta(202);
         a.DistrictType = 1;
       },
       atLand, 85, "", ""},
      {"apartment outside", [](TAddress& a) { a.SetAddressSiruta(200); }, atApartment, 86, "", ""},
      {"apartment without street type", [](TAddress& a) { a.SetAddressSiruta(202); }, atApartment, 87, "", ""},
      {"apartment street", apt(0), atApartment, 88, "", ""},
      {"apartment number", apt(1), atApartment, 89, "", ""},
      {"apartment block", apt(2), atApartment, 90, "", ""},
      {"apartment entry", apt(3), atApartment, 91, "", ""},
      {"apartment floor", apt(4), atApartment, 92, "", ""},
      {"apartment number of the flat", apt(5), atApartment, 93, "", ""},
      {"apartment complete", apt(6), atApartment, -1, "", ""},
      {"street type without name",
       [](TAddress& a) {
         a.SetAddressSiruta(202);
         a.StreetType = 13;
       },
       atLand, 88, "", ""},
      {"street name without type",
       [](TAddress& a) {
         a.SetAddressSiruta(202);
         a.SetStreetName(QStringLiteral("Mare"));
       },
       atLand, 87, "", ""},
      {"no postal code", [](TAddress& a) { a.SetAddressSiruta(202); }, atLand, 94, "", ""},
      {"person without code", [](TAddress& a) { a.SetAddressSiruta(202); }, atPerson, -1, "", ""},
      {"unknown postal code",
       [](TAddress& a) {
         a.SetAddressSiruta(202);
         a.ZipCode = QStringLiteral(" 123 ");
       },
       atLand, 95, "123", ""},
      {"code of another locality",
       [](TAddress& a) {
         a.SetAddressSiruta(202);
         a.ZipCode = QStringLiteral("400114");
       },
       atLand, 96, "", ""},
      {"unidentified locality: no code check",
       [](TAddress& a) {
         a.IsLocNeident = true;
         a.SetAddressSiruta(200);
       },
       atLand, -1, "", ""},
      {"postal code of 51", [long51](TAddress& a) { a.SetAddressSiruta(200), a.ZipCode = long51; }, atLand, 261,
       "Cod poştal", "50"},
      {"section of 101", [](TAddress& a) { a.SetAddressSiruta(200), a.Section = QString(101, u'x'); }, atLand,
       261, "Tronson", "100"},
      {"district name of 51",
       [long51](TAddress& a) {
         a.SetAddressSiruta(200);
         a.DistrictType = 0;
         a.SetDistrictName(long51);
       },
       atLand, 261, "Nume subunitate administrativă", "50"},
      {"description of 4000", [](TAddress& a) { a.SetAddressSiruta(200), a.Description = QString(4000, u'x'); },
       atLand, -1, "", ""},
      {"description of 4001", [](TAddress& a) { a.SetAddressSiruta(200), a.Description = QString(4001, u'x'); },
       atLand, 261, "Descriere suplimentară", "4000"},
      {"outside Romania", [](TAddress& a) { a.IsOutRomania = true, a.Description = QStringLiteral("Wien"); },
       atApartment, -1, "", ""},
  };
  for (const Case& c : cases) {
    TAddress a;
    c.make(a);
    int32_t err = 0;
    QString s1, s2;
    EXPECT_EQ(a.IsValidAll(c.type, true, err, s1, s2), c.err == -1) << c.what;
    EXPECT_EQ(err, c.err) << c.what;
    EXPECT_EQ(s1, Utf(c.s1)) << c.what;
    EXPECT_EQ(s2, Utf(c.s2)) << c.what;
  }
  TAddress a;
  a.SetAddressSiruta(202);
  cadastre::IsSystematicMode = true;
  int32_t err = 0;
  QString s1, s2;
  EXPECT_FALSE(a.IsValidAll(atPerson, true, err, s1, s2));
  EXPECT_EQ(err, 94) << "the systematic mode asks persons for the code too";
  EXPECT_TRUE(a.IsValidAll(atPerson, false, err, s1, s2));
}

TEST_F(Address, CountryOfAnAddressOutsideRomania) {
  TAddress a;
  a.IsOutRomania = true;
  a.Description = Utf("Chişinău, Republica Moldova");
  EXPECT_TRUE(a.IsValidCountry(atPerson, QStringLiteral("NEIDENTIFIC")));
  a.Description = QStringLiteral("Strada Lunga 3");
  EXPECT_FALSE(a.IsValidCountry(atPerson, QStringLiteral("NEIDENTIFIC")));
  EXPECT_TRUE(a.IsValidCountry(atLand, QStringLiteral("NEIDENTIFIC")));
  a.Description = QStringLiteral("tara neidentificata");
  EXPECT_TRUE(a.IsValidCountry(atPerson, QStringLiteral("NEIDENTIFIC")));
  a.Description = QStringLiteral("Iasi, Romania");
  EXPECT_FALSE(a.IsValidCountry(atPerson, QStringLiteral("NEIDENTIFIC")));
  a.Description = QStringLiteral("Frankfurt am Main, Germania");
  EXPECT_TRUE(a.IsValidCountry(atPerson, QStringLiteral("NEIDENTIFIC")));
}

// ---------------------------------------------------------------- texts

TEST_F(Address, TextsInBothStyles) {
  TAddress a = FullAddress();
  a.DistrictType = 1;
  a.SetDistrictName(QStringLiteral("Centru"));
  a.Description = QStringLiteral("lot 3\nla drum");
  EXPECT_EQ(a.GetText(), Utf("Jud. Cluj, UAT Floreşti, Localitatea Luna de Sus, Cart. Centru, Str. Principală, nr. 5, "
                             "bl. A2, sc. 1, et. 3, ap. 12, Cod poştal 407281, lot 3, la drum"));
  EXPECT_EQ(a.GetText(false), Utf("Jud. Cluj, UAT Floreşti, Localitatea Luna de Sus, Cart. Centru, Str. Principală, "
                                  "nr. 5, Cod poştal 407281, lot 3, la drum"));
  EXPECT_EQ(a.GetTextForPerson(), Utf("Jud. Cluj, Com. Floreşti, Sat Luna de Sus, Cart. Centru, Str. Principală, nr. 5, "
                                      "bl. A2, sc. 1, et. 3, ap. 12, Cod poştal 407281, lot 3, la drum"));
  struct Case {
    int32_t siruta;
    bool neident, person;
    const char* want;
  } cases[] = {
      {202, false, false, "UAT Floreşti, Localitatea Luna de Sus, Jud. Cluj"},
      {202, false, true, "Com. Floreşti, Sat Luna de Sus, Jud. Cluj"},
      {201, false, false, "UAT Floreşti, Localitatea Floreşti, Jud. Cluj"},
      {201, false, true, "Com. Floreşti, Jud. Cluj"},
      {200, false, true, "Com. Floreşti, Jud. Cluj"},
      {200, true, true, "Com. Floreşti, Loc. Neidentificată, Jud. Cluj"},
      {503, false, true, "Sect. 3, Mun. Bucureşti"},
      {503, false, false, "UAT BUCUREŞTI SECTORUL 3, Mun. Bucureşti"},
      {0, false, true, ""},
  };
  for (const Case& c : cases) {
    TAddress b;
    b.IsLocNeident = c.neident;
    b.SetAddressSiruta(c.siruta);
    EXPECT_EQ(b.GetTextUATLocJudImobil(QStringLiteral(", "), c.person), Utf(c.want)) << c.siruta << c.person;
  }
  EXPECT_EQ(a.GetTextJud(), QStringLiteral("Jud. Cluj"));
  EXPECT_EQ(a.GetTextUAT(), Utf("UAT Floreşti"));
  EXPECT_EQ(a.GetTextLocImobil(true), QStringLiteral("Loc. Luna de Sus"));
  EXPECT_EQ(a.GetTextLocImobil(false), QStringLiteral("Localitatea Luna de Sus"));
  EXPECT_EQ(a.GetTextNrPostal(), QStringLiteral("nr. 5"));
  TAddress out;
  out.IsOutRomania = true;
  out.Description = QStringLiteral("Wien\n Ringstrasse 1 ");
  EXPECT_EQ(out.GetText(), QStringLiteral("Wien, Ringstrasse 1"));
  EXPECT_TRUE(TAddress().IsEmpty());
  TLocalitate l{202, 1, QStringLiteral("Centru"), QStringLiteral("407281")};
  EXPECT_EQ(l.GetTextLoc(true), Utf("Com. Floreşti, Sat Luna de Sus, Jud. Cluj, Cart. Centru, Cod poştal 407281"));
  EXPECT_EQ(TLocalitate().GetTextLoc(true), QString());
}

TEST_F(Address, ComparisonCopiesAndLists) {
  TAddress a = FullAddress(), b = FullAddress();
  b.AddrId = 7;
  b.IsForPerson = true;
  EXPECT_TRUE(a.IsEqualWith(b));
  b.Block = QStringLiteral("B"), b.Entry = QStringLiteral("2"), b.Floor = QStringLiteral("4");
  EXPECT_EQ(a.GetElemDifWith(b), Utf("blocul, scara şi etajul"));
  EXPECT_EQ(a.GetElemDifWith(a), QString());
  TAddressList list;
  TAddress first = a;
  EXPECT_EQ(list.AddNoDuplicate(first), 0);
  EXPECT_EQ(first.AddrId, 1);
  TAddress second = a;
  second.AddrId = 99;
  EXPECT_EQ(list.AddNoDuplicate(second), 0);
  EXPECT_EQ(second.AddrId, 1) << "equal addresses share one identifier";
  EXPECT_EQ(list.AddNoDuplicate(b), 1);
  EXPECT_EQ(b.AddrId, 2);
  EXPECT_EQ(list.Find(TAddress()), -1);
  EXPECT_TRUE(list.GetAddress(5).IsEqualWith(TAddress()));
  list.SetAddress(0, b);
  EXPECT_EQ(list.GetAddress(0).Block, QStringLiteral("B"));
  TAddressArray arr = {a, b, a, FullAddress()};
  RemoveDuplicateAddresses(arr);
  ASSERT_EQ(arr.size(), 2u);
  EXPECT_EQ(arr[1].Block, QStringLiteral("B"));
  arr[1].AddrId = 5;
  EXPECT_EQ(GetAddressById(5, arr).Block, QStringLiteral("B"));
  QString uat, jud;
  GetUatJudOfAddrId(5, arr, uat, jud);
  EXPECT_EQ(uat + u'/' + jud, Utf("Floreşti/Cluj"));
  // Copies between a property and its building.
  TAddress building;
  building.Block = QStringLiteral("K"), building.Section = QStringLiteral("T1");
  building.CopyFromImobToConstr(a);
  EXPECT_EQ(building.StreetName(), a.StreetName());
  EXPECT_EQ(building.Block + building.Section, QStringLiteral("KT1"));
  TAddress prop;
  prop.CopyFromConstrToImob(a);
  EXPECT_TRUE(prop.Block.isEmpty() && prop.Entry.isEmpty() && prop.ApNo.isEmpty());
  EXPECT_EQ(prop.ZipCode, a.ZipCode);
  TAddress copy;
  copy.CopyFrom(a);
  EXPECT_TRUE(copy.IsEqualWith(a));
  TLocalitateArray locs = {{202, -1, {}, {}}, {503, 1, QStringLiteral("X"), {}}};
  EXPECT_EQ(IndexOfLocalitate(locs, {503, 1, QStringLiteral("X"), {}}), 1);
  EXPECT_EQ(IndexOfLocalitate(locs, {503, 2, QStringLiteral("X"), {}}), -1);
  EXPECT_EQ(IndexOfLocalitate({}, {503, 1, QStringLiteral("X"), {}}), -1);
}

// ---------------------------------------------------------------- stream

TEST_F(Address, StreamLayoutIsTheOneWrittenByStruct) {
  const QByteArray py = RegistersFixtureBytes(QStringLiteral("address.bin"));
  ASSERT_FALSE(py.isEmpty());
  TAddress a;
  ASSERT_TRUE(LoadBytes(a, py));
  EXPECT_EQ(a.Siruta(), 202);
  EXPECT_TRUE(a.IsIntravilan());
  EXPECT_EQ(a.DistrictName(), QStringLiteral("Centru"));
  EXPECT_EQ(a.Description, Utf("lângă şcoală\nlinia 2"));
  EXPECT_EQ(StreamOf(a), py);
  EXPECT_EQ(StreamOf(FullAddress()).size(), 2 + 4 + 1 + 4 + 1 + 4 * 9 + 2 * int(Utf("Principală5A21312407281").size()));
}

TEST_F(Address, StreamCutForeignOrHugeGivesFalseAndKeepsTheRecord) {
  const QByteArray good = StreamOf(FullAddress());
  TAddress sentinel;
  sentinel.SetAddressSiruta(503);
  sentinel.Description = QStringLiteral("as it was");
  for (int n = 0; n < good.size(); ++n) {
    TAddress a = sentinel;
    QString why;
    EXPECT_FALSE(LoadBytes(a, good.left(n), &why)) << "cut at " << n;
    EXPECT_FALSE(why.isEmpty()) << n;
    EXPECT_TRUE(a.IsEqualWith(sentinel)) << "cut at " << n;
  }
  // Byte counts up to 2^31-1 at the district name, which follows 7 bytes.
  for (uint32_t count : {0x7FFFFFFFu, 0x10000000u, 1000u}) {
    QByteArray b = good;
    for (int i = 0; i < 4; ++i) b[7 + i] = char((count >> (8 * i)) & 0xFF);
    TAddress a = sentinel;
    EXPECT_FALSE(LoadBytes(a, b)) << count;
    EXPECT_TRUE(a.IsEqualWith(sentinel));
  }
  QByteArray foreign = good;
  foreign[6] = char(9);  // no district type 9
  TAddress a = sentinel;
  QString why;
  EXPECT_FALSE(LoadBytes(a, foreign, &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_FALSE(LoadBytes(a, QByteArray()));
  bool oom = false;
  EXPECT_FALSE(a.LoadFromStream(nullptr, oom));
  // A negative count reads as an empty text.
  QByteArray neg = good;
  for (int i = 0; i < 4; ++i) neg[7 + i] = char(0xFF);
  TAddress n;
  EXPECT_TRUE(LoadBytes(n, neg));
  EXPECT_TRUE(n.IsEqualWith(FullAddress()));
}

// ---------------------------------------------------------------- CSV

TEST_F(Address, CsvStringForms) {
  TAddress out;
  out.IsOutRomania = true;
  out.Description = QStringLiteral("line one\nline two");
  EXPECT_EQ(out.SaveToCsvString(u';'), QStringLiteral("Adr;F;-1;line one\\nline two;"));
  QString s = out.SaveToCsvString(u';') + QStringLiteral("rest;of;row");
  TAddress back;
  ASSERT_TRUE(back.LoadFromCsvString(s, u';'));
  EXPECT_TRUE(back.IsOutRomania);
  EXPECT_EQ(back.Siruta(), 0);
  EXPECT_EQ(back.Description, out.Description);
  EXPECT_EQ(s, QStringLiteral("rest;of;row"));
  // The writer leaves the record as it is.
  out.SetAddressSiruta(202);
  const QString w = out.SaveToCsvString(u';');
  EXPECT_EQ(out.Siruta(), 202);
  EXPECT_EQ(w, QStringLiteral("Adr;F;-1;line one\\nline two;"));
  // Quotes and separators in texts.
  TAddress q = FullAddress();
  q.Description = QStringLiteral("a;b \"c\"");
  q.DistrictType = 3;
  q.SetDistrictName(QStringLiteral("Nord"));
  const QString qs = q.SaveToCsvString(u';');
  EXPECT_EQ(qs, Utf("Adr;F;202;\"a;b ″c″\";MICRO;Nord;STR;Principală;5;;A2;1;3;12;407281;"));
  QString qcopy = qs;
  TAddress qb;
  ASSERT_TRUE(qb.LoadFromCsvString(qcopy, u';'));
  EXPECT_TRUE(qb.IsEqualWith(q));
  EXPECT_EQ(qb.SaveToCsvString(u';'), qs);
  EXPECT_TRUE(qcopy.isEmpty());
  // Another record's tag: nothing read, the tag consumed.
  QString other = QStringLiteral("Pers;x;y");
  TAddress c = q;
  EXPECT_TRUE(c.LoadFromCsvString(other, u';'));
  EXPECT_TRUE(c.IsEqualWith(TAddress()));
  EXPECT_EQ(other, QStringLiteral("x;y"));
}

TEST_F(Address, StreetAndDistrictNamesAreTheSameAfterAnyNumberOfCsvRoundTrips) {
  const char* names[] = {"Horea, \"x\"", " sos. \"nordului\";  2 ", "\"aleea\" rozelor;2", "Mihai,viteazu",
                         "a..b.c", "dj 105,a", "G-ral \"magheru\"", "Lunii"};
  for (const char* n : names) {
    const QString once = NormAddressNameCase(Utf(n));
    EXPECT_EQ(NormAddressNameCase(once), once) << n;
    TAddress a = FullAddress();
    a.SetStreetName(Utf(n));
    a.SetDistrictName(Utf(n));
    const QString street = a.StreetName(), district = a.DistrictName();
    for (int trip = 0; trip < 3; ++trip) {
      QString csv = a.SaveToCsvString(u';');
      TAddress back;
      ASSERT_TRUE(back.LoadFromCsvString(csv, u';')) << n;
      EXPECT_EQ(back.StreetName(), street) << n << " trip " << trip;
      EXPECT_EQ(back.DistrictName(), district) << n << " trip " << trip;
      a = back;
    }
  }
}

TEST_F(Address, CsvBrokenInputAndNoRegister) {
  const TAddress sentinel = FullAddress();
  const char* broken[] = {"", "Adr", "Adr;F", "Adr;F;202", "Adr;F;202;\"open quote", "Adr;F;202;d;CAR;x;STR",
                          "Adr;F;202;d;CAR;x;STR;y;1;2;3;4;5;6"};
  for (const char* b : broken) {
    QString s = QString::fromLatin1(b), why;
    TAddress a = sentinel;
    EXPECT_FALSE(a.LoadFromCsvString(s, u';', &why)) << b;
    EXPECT_FALSE(why.isEmpty()) << b;
    EXPECT_TRUE(a.IsEqualWith(sentinel)) << b;
    EXPECT_EQ(s, QString::fromLatin1(b)) << b;
  }
  const QString full = FullAddress().SaveToCsvString(u';') + QStringLiteral("own;fields");
  ResetVocabRegisters();
  QString s = full, why;
  TAddress a = sentinel;
  EXPECT_FALSE(a.LoadFromCsvString(s, u';', &why));
  EXPECT_TRUE(why.contains(QStringLiteral("SIRUTA"))) << why.toStdString();
  EXPECT_EQ(s, full) << "the caller's fields are not taken as the address's";
  QString outside = QStringLiteral("Adr;F;-1;Wien;own");
  EXPECT_TRUE(a.LoadFromCsvString(outside, u';')) << "an address outside Romania needs no register";
  EXPECT_EQ(outside, QStringLiteral("own"));
}

// ---------------------------------------------------------------- settings, XML

TEST_F(Address, SettingsSectionRoundTrip) {
  QTemporaryDir tmp;
  TAddress a = FullAddress();
  a.DistrictType = 2;
  a.SetDistrictName(QStringLiteral("Est"));
  a.Section = QStringLiteral("T2");
  a.Description = QStringLiteral("two\tparts\r\nand lines");
  const QString f1 = tmp.filePath(QStringLiteral("a.ini")), f2 = tmp.filePath(QStringLiteral("b.ini"));
  a.WriteToIniFile(f1, QStringLiteral("Adresa"));
  TAddress b;
  b.ReadFromIniFile(f1, QStringLiteral("Adresa"));
  EXPECT_TRUE(b.IsEqualWith(a));
  b.WriteToIniFile(f2, QStringLiteral("Adresa"));
  QFile x(f1), y(f2);
  ASSERT_TRUE(x.open(QIODevice::ReadOnly) && y.open(QIODevice::ReadOnly));
  EXPECT_EQ(x.readAll(), y.readAll());
  TAddress none = a;
  none.ReadFromIniFile(tmp.filePath(QStringLiteral("missing.ini")), QStringLiteral("Adresa"));
  EXPECT_TRUE(none.IsEqualWith(TAddress()));
  TLocalitate l{503, 1, QStringLiteral("Titan"), QStringLiteral("031234")}, l2;
  {
    TIniFis ini(f1, false);
    l.WriteToIniFile(&ini, QStringLiteral("Loc"));
    l2.ReadFromIniFile(&ini, QStringLiteral("Loc"));
  }
  EXPECT_TRUE(l2.IsEqualWith(l));
}

TEST_F(Address, XmlElementRoundTrip) {
  TAddress a = FullAddress();
  a.Section = QStringLiteral("T9");
  a.Description = QStringLiteral("d\nx\x01y");
  auto doc = XmlNewDoc();
  TXmlNode n = doc->append_child("Adresa");
  a.SaveToXmlNode(n);
  const QByteArray bytes = XmlSaveBytes(*doc);
  EXPECT_FALSE(bytes.contains("TipSubAdm")) << "empty children are not written";
  EXPECT_TRUE(bytes.contains("<Tronson>T9</Tronson>"));
  // A control character no file holds is kept in the element and named
  // before a save.
  EXPECT_EQ(XmlFindBadText(*doc).Place, "Adresa/DescrSuplim");
  TAddress b;
  ASSERT_TRUE(b.LoadFromXmlNode(n));
  EXPECT_TRUE(b.IsEqualWith(a));
  auto doc2 = XmlNewDoc();
  b.SaveToXmlNode(doc2->append_child("Adresa"));
  EXPECT_EQ(XmlSaveBytes(*doc2), bytes);
  auto doc3 = XmlNewDoc();
  ASSERT_TRUE(XmlLoadBytes(*doc3, "<Adresa><Tronson>S</Tronson><Siruta>abc</Siruta></Adresa>"));
  TAddress c;
  ASSERT_TRUE(c.LoadFromXmlNode(doc3->child("Adresa")));
  EXPECT_EQ(c.Siruta(), 0);
  EXPECT_EQ(c.DestTerenType(), 255);
  EXPECT_EQ(c.Section, QStringLiteral("S"));
  QString why;
  EXPECT_FALSE(c.LoadFromXmlNode(TXmlNode(), &why));
  EXPECT_FALSE(why.isEmpty());
}

// ---------------------------------------------------------------- clipboard

TEST_F(Address, ClipboardCopyPasteAndForeignBytes) {
  TMemClipboard clip;
  SetClipboardAccess(&clip);
  TAddress a = FullAddress();
  a.Section = QStringLiteral("T");
  a.CopyToClipboard();
  ASSERT_EQ(clip.items.size(), 1);
  EXPECT_EQ(clip.items.at(0).first, RegisterClipboardFormat(QStringLiteral("Memory Stream Address x64")));
  EXPECT_EQ(clip.items.at(0).second, StreamOf(a));
  EXPECT_EQ(clip.text, a.GetText());
  TAddress land, bld;
  ASSERT_TRUE(land.PasteFromClipboard(atLand));
  EXPECT_EQ(land.StreetName(), a.StreetName());
  EXPECT_EQ(land.PostalNumber, QStringLiteral("5"));
  EXPECT_TRUE((land.Section + land.Block + land.Entry + land.Floor + land.ApNo).isEmpty());
  ASSERT_TRUE(bld.PasteFromClipboard(atBuilding));
  EXPECT_EQ(bld.Block + bld.Section, QStringLiteral("A2T"));
  EXPECT_TRUE((bld.Entry + bld.Floor + bld.ApNo).isEmpty());
  clip.items[0].second = QByteArrayLiteral("\x01\x00\xFF\xFF");
  QString why;
  TAddress keep = a;
  EXPECT_FALSE(keep.PasteFromClipboard(atAll, &why));
  EXPECT_FALSE(why.isEmpty());
  EXPECT_TRUE(keep.IsEqualWith(a));
  clip.items.clear();
  EXPECT_FALSE(keep.PasteFromClipboard(atAll));
  SetClipboardAccess(nullptr);
}

// ---------------------------------------------------------------- exchange values

TEST_F(Address, ExchangeValuesAndMarkers) {
  TAddress v;
  v.SetAddressSiruta(501);
  v.SetStreet(QStringLiteral("Calea Victoriei"));
  v.ZipCode = QStringLiteral("010061");
  v.AddrId = 4;
  TAddrValues cp, cg;
  v.SaveToAddrValues(true, cp);
  v.SaveToAddrValues(false, cg);
  EXPECT_EQ(cp[cpaStreetType], QStringLiteral("CAL"));
  EXPECT_EQ(cg[cpaStreetType], QStringLiteral("CALEA"));
  EXPECT_EQ(cp[cpaSirSup] + u'/' + cp[cpaSiruta] + u'/' + cp[cpaIntravilan], QStringLiteral("501/501/true"));
  for (const TAddrValues& vals : {cp, cg}) {
    TAddress r;
    r.LoadFromAddrValues(vals);
    EXPECT_EQ(r.StreetType, 2);
    EXPECT_TRUE(r.IsEqualWith(v));
    EXPECT_EQ(r.AddrId, 4);
    TAddrValues again;
    r.SaveToAddrValues(vals[cpaStreetType] == QLatin1String("CAL"), again);
    EXPECT_EQ(again, vals);
  }
  TAddrValues u{};
  u[cpaSiruta] = QStringLiteral("0");
  u[cpaSirSup] = QStringLiteral("200");
  TAddress r;
  r.LoadFromAddrValues(u);
  EXPECT_EQ(r.Siruta(), 200);
  u[cpaSiruta] = QStringLiteral("200");
  u[cpaIntravilan] = QStringLiteral("true");
  r.LoadFromAddrValues(u);
  EXPECT_TRUE(r.IsLocNeident);
  EXPECT_TRUE(r.IsIntravilan());
  EXPECT_EQ(r.ZipCode, QStringLiteral("999999"));
  // A locality written as extravilan becomes its UAT.
  TAddrValues e{};
  e[cpaSiruta] = QStringLiteral("202"), e[cpaSirSup] = QStringLiteral("200"), e[cpaIntravilan] = QStringLiteral("false");
  r.LoadFromAddrValues(e);
  EXPECT_EQ(r.Siruta(), 200);
  // Outside Romania, and the markers.
  TAddrValues o{};
  o[cpaDescription] = QStringLiteral("  Wien   1 ");
  r.LoadFromAddrValues(o);
  EXPECT_TRUE(r.IsOutRomania);
  EXPECT_EQ(r.Description, QStringLiteral("Wien 1"));
  struct Marker {
    const char* siruta;
    const char* district;
    const char* street;
    const char* entry;
    int which;
  } markers[] = {
      {"1", "CAR", "STRADELA", "", 0}, {"1", "CVART", "FNDC", "", 1}, {"1", "CVART", "PTA", "", 2},
      {"1", "MICRO", "PSJ", "", 3},    {"1", "MICRO", "SPLAIUL", "", 4}, {"2", "CVART", "ZONA", "", 5},
      {"0", "MICRO", "ZONA", "3", 6},  {"0", "MICRO", "ZONA", "x", -1},
  };
  for (const Marker& m : markers) {
    TAddrValues mv{};
    mv[cpaSiruta] = QString::fromLatin1(m.siruta), mv[cpaSirSup] = QString::fromLatin1(m.siruta);
    mv[cpaDistrictType] = QString::fromLatin1(m.district), mv[cpaStreetType] = QString::fromLatin1(m.street);
    mv[cpaEntry] = QString::fromLatin1(m.entry);
    mv[cpaStreetName] = QStringLiteral("  kept  AS  is ");
    mv[cpaDescription] = QStringLiteral(" a  b ");
    TAddress ma;
    ma.LoadFromAddrValues(mv);
    const bool got[] = {ma.IsSuplimentarInfo(),   ma.IsSuplimentarInfoRT(), ma.IsSuplimentarInfoUI1(),
                        ma.IsSuplimentarInfoPV(), ma.IsSuplimentarInfoDM(), ma.IsInfoPersAut(),
                        ma.IsDataLegalPerson()};
    for (int i = 0; i < 7; ++i) EXPECT_EQ(got[i], i == m.which) << m.siruta << m.district << m.street << i;
    if (m.which >= 0) {
      EXPECT_EQ(ma.StreetName(), QStringLiteral("  kept  AS  is "));
      EXPECT_EQ(ma.Description, QStringLiteral(" a  b "));
    }
  }
}

// Emptiness is told from the fields: the answer is the text's own, for
// addresses with and without a register entry and with parts made only of
// blanks (one of them, or several joined by the separators).
TEST_F(Address, EmptyExactlyWhenTheTextIs) {
  auto make = [](int32_t siruta, const char* descr, const char* street, const char* nr, const char* block) {
    TAddress a;
    a.SetAddressSiruta(siruta);
    a.Description = Utf(descr);
    if (*street) a.SetStreet(Utf(street));
    if (*nr) a.SetPostalNumber(Utf(nr));
    a.Block = Utf(block);
    return a;
  };
  struct Case {
    int32_t siruta;
    const char *descr, *street, *nr, *block;
    bool empty;
  } cases[] = {
      {0, "", "", "", "", true},         {0, "   ", "", "", "", true},       {0, " \n  ", "", "", "", true},
      {0, "x", "", "", "", false},       {202, "", "", "", "", false},       {202, "  ", "Str. Mare", "", "", false},
      {202, "", "", "", "A", false},     {999999, "", "", "", "", true},     {999999, " ", "", "", "", true},
      {999999, "", "", "7", "B", true},  {-1, "  ", "", "", "", true},       {202, "", "", "5", "", false},
  };
  for (const Case& c : cases) {
    const TAddress a = make(c.siruta, c.descr, c.street, c.nr, c.block);
    EXPECT_EQ(a.IsEmpty(), a.GetText().isEmpty()) << c.siruta << " [" << c.descr << "]";
    EXPECT_EQ(a.IsEmpty(), c.empty) << c.siruta << " [" << c.descr << "] " << a.GetText().toStdString();
  }
  // Blank parts joined by a separator that is not blank make a text.
  TAddress two;
  two.IsOutRomania = true;
  two.Description = QStringLiteral(" \n \n ");
  EXPECT_EQ(two.IsEmpty(), two.GetText().isEmpty()) << two.GetText().toStdString();
}

}  // namespace
