// Holders and deeds: indexed items at 1, the last and past it; invalid
// persons and deeds left out; plain and marked lists with repeats dropped;
// the sorted lists leave the work's holders in their order; "-" for no deed
// of a merge or split.
#include <gtest/gtest.h>

#include "../../../cadastre/model/tests/PersonsTestKit.h"
#include "../../../cadastre/vocab/tests/RegistersFixture.h"
#include "AttribInterpret.h"
#include "DeedList.h"
#include "InfoSuplLucr.h"
#include "PersonList.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using namespace plovit::cadastre::perstest;

namespace {


class AttribPersons : public PersonsTest {
 protected:
  void SetUp() override {
    PersonsTest::SetUp();
    SetTextSeparators(QStringLiteral(","), QStringLiteral(","), U("şi"), QStringLiteral(" "), QStringLiteral("-"));
    persons.Add(MakePerson(pkFizica, QStringLiteral("Zamfir"), QStringLiteral("Ion"), QString::fromLatin1(kCnpOk)));
    persons.Add(MakePerson(pkFizica, QStringLiteral("Albu"), QStringLiteral("Ana {A}"), QString::fromLatin1(kCnpOk2)));
    persons.Add(MakePerson(pkFizica, QStringLiteral("Invalid"), QString(), QString()));  // no first name, no CNP
    TPerson firm = MakePerson(pkJuridica, QStringLiteral("Agro SRL"), QString(), QString::fromLatin1(kCuiOk));
    firm.LegalPerson = MakeRepresentative();
    persons.Add(firm);
    deeds.Add(MakeDeed(2, QStringLiteral("20"), 45000, U("BNP Ionescu")), false);
    deeds.Add(MakeDeed(2, QStringLiteral("3"), 44000, U("BNP Albu")), false);
    deeds.Add(MakeDeed(2, QStringLiteral("20"), 45000, U("BNP Ionescu")), false);  // a repeat
    deeds.Add(MakeDeed(2, QStringLiteral("9"), 44500, QString()), false);           // no authority: does not count
  }
  QStringList Order() const {
    QStringList r;
    for (int i = 0; i < persons.Count(); ++i) r += persons.GetPerson(i).LastName();
    return r;
  }
  TPersonList persons;
  TDeedList deeds;
};

TEST_F(AttribPersons, IndexedHoldersAndDeeds) {
  TAttribInterpret a(TPersAut(), &persons, &deeds, nullptr, {}, {}, {}, 6, 0, false, false, false, false, 2,
                     TInfoSuplLucr());
  const struct {
    TAtribType at;
    int index;
    QString text;
  } cases[] = {
      {atNUME_PERS_XX, 1, QStringLiteral("Zamfir")},
      {atNUME_PERS_XX, 0, QString()},
      {atNUME_PERS_XX, 5, QString()},
      {atNUME_PERS_XX, 3, QString()},  // not valid
      {atPRENUM_PERS_XX, 2, QStringLiteral("Ana \\{a\\}")},  // names as the setter cases them
      {atNUME_PERS_XX, 4, QStringLiteral("Agro Srl")},
      {atCNP_CUI_PERS_XX, 4, QString::fromLatin1(kCuiOk)},
      {atREPREZ_LEG_PERS_XX, 1, QString()},
      {atACT_XX, 2, AtribRtfStored(MakeDeed(2, QStringLiteral("3"), 44000, U("BNP Albu")).GetText(true, false, true, false))},
      {atACT_XX, 4, QString()},
      {atACT_XX, 5, QString()},
      {atACT_XX, 0, QString()},
  };
  for (const auto& c : cases) EXPECT_EQ(a.GetStrAtrib(c.at, {}, c.index), c.text) << int(c.at) << " " << c.index;
  EXPECT_EQ(a.GetStrAtrib(atREPREZ_LEG_PERS_XX, {}, 4), persons.GetPerson(3).LegalPerson.GetTextPersoana());
  EXPECT_EQ(a.GetStrAtrib(atNUME_PREN_PERS_XX, {}, 2),
            AtribRtfStored(persons.GetPerson(1).GetTextNume()));
}

TEST_F(AttribPersons, ListsKeepTheHoldersOrder) {
  TAttribInterpret a(TPersAut(), &persons, &deeds, nullptr, {}, {}, {}, 6, 0, false, false, false, false, 2,
                     TInfoSuplLucr());
  const QStringList before = Order();
  const QString z = persons.GetPerson(0).GetTextNume(), al = AtribRtfStored(persons.GetPerson(1).GetTextNume()),
                f = persons.GetPerson(3).GetTextNume();
  EXPECT_EQ(a.GetStrAtrib(atTOT_NUMEPREN_PERS, {}, 0), z + QStringLiteral(", ") + al + U(" şi ") + f);
  const QChar n(0x202F);
  const QString mark = QString(n) + QStringLiteral("\\tab -") + n;
  EXPECT_EQ(a.GetStrAtrib(atTOT_SORT_MARC_NP_PERS, {}, 0),
            QStringLiteral("\\par ") + mark + f + QStringLiteral(";\\par ") + mark + al + QStringLiteral(";\\par ") + mark + z);
  EXPECT_EQ(a.GetStrAtrib(atTOT_MARC_NP_PERS, {}, 0).count(QStringLiteral("\\par ")), 3);
  const QString sortedRows = a.GetStrAtrib(atRTF_TAB_SORT_PROP_PERS, {}, 0);
  EXPECT_LT(sortedRows.indexOf(QStringLiteral("Agro")), sortedRows.indexOf(QStringLiteral("Zamfir")));
  EXPECT_EQ(Order(), before);

  // Deeds: the repeat once, the one without authority left out.
  const QString d20 = MakeDeed(2, QStringLiteral("20"), 45000, U("BNP Ionescu")).GetText(true, false, true, false);
  const QString d3 = MakeDeed(2, QStringLiteral("3"), 44000, U("BNP Albu")).GetText(true, false, true, false);
  EXPECT_EQ(a.GetStrAtrib(atACTE_TOT, {}, 0), d20 + U(" şi ") + d3);
  const QString sortn = a.GetStrAtrib(atACTE_SORTN_MARC_TOT, {}, 0);
  EXPECT_LT(sortn.indexOf(QStringLiteral("BNP Albu")), sortn.indexOf(QStringLiteral("BNP Ionescu")));
  EXPECT_EQ(deeds.GetDeed(0).Number, QStringLiteral("20"));
}

TEST_F(AttribPersons, NoDeedsGiveADashOnlyForMergeOrSplit) {
  TDeedList none;
  for (int type : {2, 5, 6}) {
    TAttribInterpret a(TPersAut(), nullptr, &none, nullptr, {}, {}, {}, int8_t(type), 0, false, false, false, false,
                       2, TInfoSuplLucr());
    const QString expect = type == 6 ? QString() : QStringLiteral("-");
    for (TAtribType at : {atACTE_TOT, atACTE_MARC_TOT, atACTE_SORTD_MARC_TOT}) EXPECT_EQ(a.GetStrAtrib(at, {}, 0), expect);
    EXPECT_TRUE(a.GetStrAtrib(atTOT_NUMEPREN_PERS, {}, 0).isEmpty());
  }
  TDeedList invalid;
  invalid.Add(MakeDeed(2, QStringLiteral("1"), 0, QString()), false);
  TAttribInterpret a(TPersAut(), nullptr, &invalid, nullptr, {}, {}, {}, 6, 0, false, false, false, false, 2,
                     TInfoSuplLucr());
  EXPECT_EQ(a.GetStrAtrib(atACTE_TOT, {}, 0), QStringLiteral("-"));
}

TEST_F(AttribPersons, NeighbourhoodReportCopiesAndPages) {
  TPersonList two;
  two.Add(persons.GetPerson(0));
  two.Add(persons.GetPerson(1));
  TInfoSuplLucr info;
  info.InfoSuplPV.SetCountVecPers(3);
  TAttribInterpret a(TPersAut(), &two, nullptr, nullptr, {}, {}, {}, 6, 0, false, false, false, false, 2, info);
  EXPECT_EQ(a.GetStrAtrib(atTAB_PVV_NR_EXEM, {}, 0), QString::fromUtf8("6 (şase)"));
  EXPECT_EQ(a.GetStrAtrib(atTAB_PVV_NR_PAG, {}, 0), QString::fromUtf8("2 (două)"));
  EXPECT_TRUE(a.GetStrAtrib(atRTF_TAB_PVV_LAT, {}, 0).isEmpty());  // no immovable
  TAttribInterpret none(TPersAut(), nullptr, nullptr, nullptr, {}, {}, {}, 6, 0, false, false, false, false, 2, info);
  EXPECT_TRUE(none.GetStrAtrib(atTAB_PVV_NR_EXEM, {}, 0).isEmpty());
  EXPECT_TRUE(none.GetStrAtrib(atRTF_TAB_PVV_PROP, {}, 0).isEmpty());
  // The urbanism request's identification and scale: dots while it is not set.
  EXPECT_EQ(none.GetStrAtrib(atDESCR_IDENT_CU, {}, 0), QString(". ").repeated(40).trimmed());
  EXPECT_EQ(none.GetStrAtrib(atSCARA_PLAN_CU, {}, 0), QString(". ").repeated(10).trimmed());
}

// A holder's address in a document is the whole address: its block, entry,
// floor and apartment with it.
TEST_F(AttribPersons, AHoldersAddressKeepsItsApartment) {
  PLOVIT_REQUIRE_TOOL("python3");
  ASSERT_TRUE(plovit::test::LoadRegistersFixture());
  TPerson p = persons.GetPerson(0);
  TAddress adr;
  adr.Clear();
  adr.IsForPerson = true;
  adr.SetAddressSiruta(101);
  adr.SetStreet(13, QStringLiteral("Horea"));
  adr.PostalNumber = QStringLiteral("5");
  adr.Block = QStringLiteral("A2");
  adr.Entry = QStringLiteral("1");
  adr.Floor = QStringLiteral("3");
  adr.ApNo = QStringLiteral("12");
  ASSERT_TRUE(adr.IsValid());
  p.Address = adr;
  TPersonList one;
  one.Add(p);
  TAttribInterpret a(TPersAut(), &one, nullptr, nullptr, {}, {}, {}, 6, 0, false, false, false, false, 2,
                     TInfoSuplLucr());
  const QString text = a.GetStrAtrib(atADR_PERS_XX, {}, 1);
  const QString whole = AtribRtfStored(adr.GetText());
  ResetVocabRegisters();
  EXPECT_EQ(text, whole);
  for (const char* part : {"bl. A2", "sc. 1", "et. 3", "ap. 12"})
    EXPECT_TRUE(text.contains(QLatin1String(part))) << part << " in " << text.toStdString();
}

}  // namespace
