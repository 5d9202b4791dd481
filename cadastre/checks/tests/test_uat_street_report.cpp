// The street and postal-number listing of a UAT over fixture localities:
// repeated numbers marked and warned once per street (the last street too),
// streets without a name, types, the spelling checks, comma-below and
// cedilla letters as one street, the person warnings per case.
#include <gtest/gtest.h>

#include "CodesVUD.h"
#include "ConvVal.h"
#include "UtilLstStr.h"
#include "MsgListSC.h"
#include "UATStreetReport.h"
#include "VudGlobals.h"

namespace plovit::cadastre::sc {
namespace {

const QString kNo = QStringLiteral("FN");

TStreetEntryUAT S(const char* name, const char* typeName, const char* nr, int row = 1) {
  const QChar b(ChSepBullet);
  TStreetEntryUAT e;
  e.Text = QString::fromUtf8(name) + b + QString::fromUtf8(typeName) + b + QString::fromUtf8(nr);
  e.Bind.Col = 2, e.Bind.Row = row;
  e.Bind.FileSC = QStringLiteral("/w/s%1.xml").arg(row), e.Bind.RowFileSC = 3, e.Bind.ColFileSC = 6;
  return e;
}

struct TStreetFixture : ::testing::Test {
  TMsgListSC list;
  TStreetReportEnv env;
  std::unique_ptr<TUATReportRun> run;
  QString strada;  // the street-type table's name of type 13
  void SetUp() override {
    SetMsgListViewSC(&list);
    env.NoText = kNo;
    env.LocalityName = [](int32_t s) { return QStringLiteral("sat L%1").arg(s); };
    run = std::make_unique<TUATReportRun>([] { return qint64(0); });
    run->Begin(QStringLiteral("R"));
    strada = CodeText(ctStreetType, 13, 0);
  }
  void TearDown() override {
    run->Finish({});
    SetMsgListViewSC(nullptr);
  }
  QString Dump() const { return DumpReportSC(list); }
};

using TStreetListing = TStreetFixture;

TEST_F(TStreetListing, TypeTable) {
  EXPECT_EQ(StreetTypeAbbrevUAT(13), QStringLiteral("Str."));
  EXPECT_EQ(StreetTypeOfTextUAT(strada), 13);
  EXPECT_EQ(StreetTypeOfTextUAT(QStringLiteral("nu există")), 255);
  EXPECT_EQ(StreetTypeAbbrevUAT(255), QString());
}

TEST_F(TStreetListing, RepeatedNumbersMarkedAndWarnedOncePerStreet) {
  const QByteArray t = strada.toUtf8();
  TLocalityStreetsUAT loc;
  loc.Siruta = 100, loc.Name = QStringLiteral("Sat A");
  // Unsorted on purpose; "Florilor" ends the locality with a repeated 2.
  loc.Streets = {S("Mare", t, "5", 1), S("Mare", t, "3", 2), S("Mare", t, "1", 1), S("Mare", t, "3", 1),
                 S("Florilor", t, "2", 1), S("ZZ", "", "FN", 1), S("ZZ", "", "4", 2), S("Zorilor", t, "2", 2),
                 S("Zorilor", t, "2", 1), S("Zorilor", t, "2", 3)};
  TStreetListingUAT l(*run, env);
  ASSERT_TRUE(l.WriteLocality(loc));
  const QString d = Dump();
  EXPECT_TRUE(d.contains(QString::fromUtf8(
      "Sat A\n"
      "  Str. Florilor\n"
      "    2 @2,1 -> s1.xml:3,6\n"
      "  Str. Mare\n"
      "    1 @2,1 -> s1.xml:3,6\n"
      "    3* @2,2 -> s2.xml:3,6\n"
      "    3* @2,1 -> s1.xml:3,6\n"
      "    5 @2,1 -> s1.xml:3,6\n"
      "    Pentru strada „Str. Mare” numărul poştal „3” a fost folosit de 2 ori!\n"
      "  Str. Zorilor\n"
      "    2* @2,2 -> s2.xml:3,6\n"
      "    2* @2,1 -> s1.xml:3,6\n"
      "    2* @2,3 -> s3.xml:3,6\n"
      "    Pentru strada „Str. Zorilor” numărul poştal „2” a fost folosit de 3 ori!\n"
      "  Fără stradă\n"
      "    4 @2,2 -> s2.xml:3,6\n"
      "    FN @2,1 -> s1.xml:3,6\n")))
      << d.toStdString();
  EXPECT_EQ(l.Counts().Streets, 3);  // "Fără stradă" is not a street
  EXPECT_EQ(l.Counts().Warnings, 2);
}

TEST_F(TStreetListing, SpellingChecksAndTheTwoFormsOfSAndT) {
  const QByteArray t = strada.toUtf8();
  TLocalityStreetsUAT loc;
  loc.Siruta = 100, loc.Name = QStringLiteral("Sat B");
  // Comma-below and cedilla: one street, no spelling warning.
  loc.Streets = {S("Ștefan cel Mare", t, "1"), S("Ştefan cel Mare", t, "1"),
                 // One character apart.
                 S("Crinului", t, "1"), S("Crinilui", t, "2")};
  TStreetListingUAT l(*run, env);
  ASSERT_TRUE(l.WriteLocality(loc));
  const QString d = Dump();
  EXPECT_TRUE(d.contains(QString::fromUtf8("  Str. Ştefan cel Mare\n    1* @2,1 -> s1.xml:3,6\n    1* @2,1")))
      << d.toStdString();
  EXPECT_FALSE(d.contains(QStringLiteral("Ștefan")));
  EXPECT_FALSE(d.contains(QString::fromUtf8("Verificaţi caracterele cu diacritice"))) << d.toStdString();
  EXPECT_TRUE(d.contains(QString::fromUtf8("între strada „Crinilui” şi strada „Crinului”! Caracterul")));
  EXPECT_EQ(l.Counts().Streets, 3);
}

TEST_F(TStreetListing, TwoTypesOfOneNameAreTwoGroupsAndWarned) {
  TLocalityStreetsUAT loc;
  loc.Siruta = 100, loc.Name = QStringLiteral("Sat C");
  loc.Streets = {S("Unirii", strada.toUtf8(), "1"), S("Unirii", CodeText(ctStreetType, 0, 0).toUtf8(), "1")};
  TStreetListingUAT l(*run, env);
  ASSERT_TRUE(l.WriteLocality(loc));
  const QString d = Dump();
  EXPECT_TRUE(d.contains(QString::fromUtf8("  Al. Unirii\n    1 @2,1")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("  Str. Unirii\n    1 @2,1")));
  EXPECT_TRUE(d.contains(QString::fromUtf8("Strada cu numele „Unirii” a fost introdusă cu următoarele tipuri de stradă")));
}

TEST_F(TStreetListing, NeighbourListsSortedAndBound) {
  TLocalityStreetsUAT loc;
  loc.Siruta = 100, loc.Name = QStringLiteral("Sat D");
  TReportLine a, b;
  a.Text = QStringLiteral("Mare 10 (ID teren: 7, Sector cadastral 2)"), a.Bind.Col = 2, a.Bind.Row = 2;
  b.Text = QStringLiteral("Mare 9 (ID teren: 8, Sector cadastral 1)"), b.Bind.Col = 2, b.Bind.Row = 1;
  loc.NotOwnStreet = {a, b};
  loc.NoStreet = {a};
  TStreetListingUAT l(*run, env);
  ASSERT_TRUE(l.WriteLocality(loc));
  EXPECT_TRUE(Dump().contains(QString::fromUtf8(
      "Sat D\n  Imobile cu număr poştal ce nu se învecinează cu propria stradă\n    Mare 9 (ID teren: 8, Sector "
      "cadastral 1) @2,1\n    Mare 10")));
  EXPECT_EQ(l.Counts().NotOwnStreet, 2);
  EXPECT_EQ(l.Counts().NoStreet, 1);
}

TEST_F(TStreetListing, PersonWarningsPerCase) {
  const QByteArray t = strada.toUtf8();
  TLocalityStreetsUAT loc;
  loc.Siruta = 100, loc.Name = QStringLiteral("Sat E");
  loc.Streets = {S("Mare", t, "1"), S("Mare", t, "7"), S("Ştefan", t, "3")};
  TStreetListingUAT l(*run, env);
  ASSERT_TRUE(l.WriteLocality(loc));
  env.StreetExist = [](int32_t siruta, int, const QString& name, bool& has) {
    has = siruta != 300;  // locality 300 has no streets in the register
    return name == QStringLiteral("Gării");
  };
  env.FindStreet = [](int32_t, int, const QString&, int& typeOut) {
    typeOut = 13;
    return QStringLiteral("Garii Noi");
  };
  const auto P = [](const char* name, int32_t siruta, int32_t sirsup, const char* street, const char* nr) {
    TPersonAddrUAT p;
    p.Name = QString::fromUtf8(name), p.Siruta = siruta, p.Sirsup = sirsup, p.StrType = 13;
    p.StrName = QString::fromUtf8(street), p.NrPost = QString::fromUtf8(nr);
    p.Bind.Col = 2, p.Bind.Row = 1, p.Bind.FileSC = QStringLiteral("s1.xml"), p.Bind.RowFileSC = 4,
    p.Bind.ColFileSC = 11;
    return p;
  };
  const int before = l.Counts().Warnings;
  ASSERT_TRUE(l.WritePersons({P("Zaharia", 100, 10, "Mare", "7"),      // number 7 is listed: nothing
                              P("Pop", 100, 10, "Mare", "9"),          // 579
                              P("Ionescu", 100, 10, "Mică", ""),       // 578 only (no number)
                              P("Dima", 100, 10, "Ștefan", "3"),       // comma-below: found
                              P("Albu", 200, 20, "Gării", "1"),        // known to the register
                              P("Barbu", 200, 20, "Lunii", "2"),       // 595 with a proposal
                              P("Cazan", 300, 20, "Lunii", "2")}, 10)); // no streets in the register
  const QString d = Dump();
  EXPECT_TRUE(d.contains(QString::fromUtf8(
      "Adrese persoane\n"
      "  Pentru persoana „Ionescu” nu a fost identificată strada „Str. Mică” în localitatea „sat L100”! @2,1 -> "
      "s1.xml:4,11\n"
      "  Pentru persoana „Pop” nu a fost identificat un imobil cu numărul poştal „9” pe strada „Str. Mare”! @2,1 -> s1.xml:4,11\n"
      "  Pentru persoana „Barbu” nu a fost identificată strada ”Str. Lunii” (stradă posibilă ”Str. Garii Noi”) în "
      "localitatea „sat L200” conform datelor din baza de date cu codurile poştale!")))
      << d.toStdString();
  EXPECT_EQ(l.Counts().Warnings - before, 3);
}

TEST_F(TStreetListing, StopEndsTheListing) {
  TLocalityStreetsUAT loc;
  loc.Siruta = 100, loc.Name = QStringLiteral("Sat F");
  loc.Streets = {S("Mare", strada.toUtf8(), "1")};
  StopProcessSC();
  TStreetListingUAT l(*run, env);
  EXPECT_FALSE(l.WriteLocality(loc));
  EXPECT_FALSE(Dump().contains(QStringLiteral("Sat F")));
}

// The entries come in the natural order of their texts (comma-below letters
// read as cedilla ones), the same entries in their first order: also where
// names or numbers differ only in their letters' case, their leading zeros
// or their comma-below letters, where a number runs up to the street's end,
// where a text holds a third bullet and where a text lacks its type or
// number. Each line keeps its entry's number as written.
TEST(StreetOrder, EntriesInTheNaturalOrderOfTheirTexts) {
  const std::vector<std::vector<TStreetEntryUAT>> cases = {
      {S("Mare", "Strada", "10"), S("Mare", "Strada", "9"), S("Mare 2", "Strada", "1"), S("Mare", "Alee", "1"),
       S("Mare", "Strada", "9A"), S("Mare", "Strada", "9"), S("Ma", "Strada", "3")},
      {S("Morii", "Strada", "3"), S("MORII", "Strada", "2"), S("morii", "Strada", "1"), S("Morii", "Strada", "2")},
      {S("Str 01", "Strada", "5"), S("Str 1", "Strada", "4"), S("Str 1", "Strada", "6"), S("Str 001", "Strada", "1")},
      {S("\xC8\x98" "coala", "Strada", "2"), S("\xC5\x9E" "coala", "Strada", "1"), S("Scoala", "Strada", "1")},
      {S("ZZ", "", "FN"), S("Mare", "Strada", "1"), S("ZZ", "", "2")},
      {S("Mare", "Strada", "01"), S("Mare", "Strada", "1"), S("Mare", "Strada", "2b"), S("Mare", "Strada", "2B"),
       S("Mare", "Strada", "001"), S("Mare", "Strada", "0")},
      {S("Mare", "Strada", "2\xC8\x99"), S("Mare", "Strada", "2\xC5\x9F"), S("Mare", "Strada", "2s"),
       S("Mare", "Strada", "2\xC8\x99"), S("Mare", "Strada", "10")},
      {S("Mare", "Strada", "3\xE2\x80\xA2" "b"), S("Mare", "Strada", "3"), S("Mare", "Strada", "3\xE2\x80\xA2" "a"),
       S("Mare", "Strada", "2")},
  };
  std::vector<TStreetEntryUAT> cut = cases[0];
  cut[2].Text = QStringLiteral("Mare 2");
  cut[5].Text = QString::fromUtf8("Mare\xE2\x80\xA2Strada");
  std::vector<std::vector<TStreetEntryUAT>> all = cases;
  all.push_back(cut);
  for (const auto& entries : all) {
    TLocalityStreetsUAT loc;
    loc.Streets = entries;
    std::vector<size_t> want(entries.size());
    for (size_t i = 0; i < want.size(); ++i) want[i] = i;
    std::stable_sort(want.begin(), want.end(), [&](size_t a, size_t b) {
      return CompareLogical(CommaToCedilla(entries[a].Text), CommaToCedilla(entries[b].Text)) < 0;
    });
    std::vector<size_t> got;
    for (const TStreetLineUAT& l : PrepareStreetsUAT(loc)) {
      got.push_back(l.Entry);
      const QStringList fields = entries[l.Entry].Text.split(QChar(ChSepBullet));
      EXPECT_EQ(l.Nr, fields.value(2)) << entries[l.Entry].Text.toStdString();
    }
    EXPECT_EQ(got, want) << entries.front().Text.toStdString();
  }
}

}  // namespace
}  // namespace plovit::cadastre::sc
