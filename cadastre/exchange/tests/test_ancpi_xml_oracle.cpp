// The written exchange files against our own schemas (xmllint) and the
// checker of what a schema cannot say (python3 ElementTree); the schemas and
// the checker refuse what breaks the format.
#include "AncpiTestKit.h"

#include <QFileInfo>

#include "PlovitTest.h"
#include "TestDataDir.h"

namespace plovit::cadastre {
namespace {

using namespace ancpitest;
using AncpiXmlOracle = AncpiFixture;

QString AncpiSchema(bool cp) {
  return test::SourceDir() + QStringLiteral("/cadastre/model/tests/data/") +
         (cp ? QStringLiteral("cpxml.xsd") : QStringLiteral("cgxml.xsd"));
}

test::ProcResult Xmllint(bool cp, const QString& file) {
  return test::Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), QStringLiteral("--schema"), AncpiSchema(cp), file});
}

test::ProcResult Checker(const QString& file) {
  return test::Run(QStringLiteral("python3"),
                   {test::TestDataDir() + QStringLiteral("/ancpi_check.py"), file});
}

TEST_F(AncpiXmlOracle, BothRootsAreValidForTheirSchemaAndTheChecker) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("python3");
  for (bool cp : {true, false}) {
    TAncpiWork w;
    cp ? FillCpWork(w) : FillCgWork(w);
    const QString path = Path(cp ? QStringLiteral("w.cpxml") : QStringLiteral("w.cgxml"));
    TAncpiXmlFile f;
    f.SetAllData(path, w.aut, &w.persons, &w.deeds, &w.regs, &w.contested, &w.imobile, &w.info);
    ASSERT_TRUE(f.SaveToFile(path));
    const test::ProcResult lint = Xmllint(cp, path);
    EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
    const test::ProcResult chk = Checker(path);
    EXPECT_EQ(chk.exitCode, 0) << chk.out.toStdString() << chk.err.toStdString();
  }
}

TEST_F(AncpiXmlOracle, NotesWithControlCharactersAreRefusedAndTheirLineBreaksComeBackFromAFileOthersAccept) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("python3");
  TAncpiWork w;
  FillCpWork(w);
  TPerson p = w.persons.GetPerson(0);
  // Control characters no XML file holds refuse the file, with the place.
  p.SetObs(QString::fromUtf8("a\x01" "b\x1F" "c\x0B\r\nd\te"));
  w.persons.SetPerson(0, p);
  const QString path = Path("ctl.cpxml");
  TAncpiXmlFile refused;
  EXPECT_FALSE(refused.SetAllData(path, w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info));
  EXPECT_TRUE(refused.BuildError().contains("Person[1]/NOTES")) << refused.BuildError().toStdString();
  EXPECT_TRUE(refused.BuildError().contains("U+0001")) << refused.BuildError().toStdString();
  EXPECT_FALSE(refused.SaveToFile(path));
  EXPECT_FALSE(QFileInfo::exists(path));
  p.SetObs(QString::fromUtf8("abc\r\nd\te"));
  w.persons.SetPerson(0, p);
  TDeed d = w.deeds.GetDeed(0);
  d.Authority = QString::fromUtf8("BNP Ionescu");
  w.deeds.SetDeed(0, d);
  TAncpiXmlFile f;
  ASSERT_TRUE(f.SetAllData(path, w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info));
  ASSERT_TRUE(f.SaveToFile(path));
  const test::ProcResult lint = Xmllint(true, path);
  EXPECT_EQ(lint.exitCode, 0) << lint.err.toStdString();
  const test::ProcResult py = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys,xml.etree.ElementTree as E\nr=E.parse(sys.argv[1]).getroot()\n"
                      "sys.stdout.write(repr(r.find('Person').find('NOTES').text))"),
       path});
  EXPECT_EQ(py.exitCode, 0) << py.err.toStdString();
  EXPECT_EQ(py.out, QByteArray("'abc\\r\\nd\\te'"));
  TAncpiXmlFile g;
  ASSERT_TRUE(g.LoadFromFile(path));
  TPersonList back;
  ASSERT_TRUE(g.GetPersonListData(&back));
  EXPECT_EQ(back.GetPerson(0).Obs(), p.Obs());
}

// A CGXML written from a work is read back and written again four times:
// every file passes the schema and the checker, and the fifth is the first
// byte for byte. Returns the work read from the last file.
void FiveRoundTrips(AncpiXmlOracle& t, TAncpiWork& w, const QString& name, TAncpiWork& last) {
  QByteArray first;
  TAncpiWork works[5];
  TAncpiWork* from = &w;
  for (int i = 0; i < 5; ++i) {
    // The same name in a folder of its own (the file's name is in the file).
    const QString dir = t.PathOf(QStringLiteral("trip%1").arg(i));
    ASSERT_TRUE(QDir().mkpath(dir));
    const QString path = dir + u'/' + name + QStringLiteral(".cgxml");
    TAncpiXmlFile f;
    ASSERT_TRUE(f.SetAllData(path, from->aut, &from->persons, &from->deeds, &from->regs, &from->contested,
                             &from->imobile, &from->info))
        << f.BuildError().toStdString();
    ASSERT_TRUE(f.SaveToFile(path));
    const test::ProcResult lint = Xmllint(false, path);
    EXPECT_EQ(lint.exitCode, 0) << name.toStdString() << i << lint.err.toStdString();
    const test::ProcResult chk = Checker(path);
    EXPECT_EQ(chk.exitCode, 0) << name.toStdString() << i << chk.out.toStdString() << chk.err.toStdString();
    const QByteArray bytes = AncpiFixture::ReadAll(path);
    if (i == 0) first = bytes;
    if (i == 4) {
      EXPECT_EQ(QString::fromUtf8(bytes), QString::fromUtf8(first)) << name.toStdString();
    }
    TAncpiXmlFile g;
    ASSERT_TRUE(g.LoadFromFile(path));
    TAncpiWork& r = i == 4 ? last : works[i];
    ASSERT_TRUE(g.GetAllData(r.aut, &r.persons, &r.deeds, &r.regs, &r.contested, &r.imobile, &r.info, 1000));
    from = &r;
  }
}

TEST_F(AncpiXmlOracle, UnitsOfTwoBuildingsThatShareNumbersKeepTheirLinksThroughFiveRoundTrips) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("python3");
  TAncpiWork w;
  FillCgWork(w);
  TImobil* im = w.imobile.GetImobil(0);
  // C2 gets units 1 and 2 as C1 has them.
  for (int j = 0; j < im->Parcele.Count(); ++j)
    if (TParcela* p = im->Parcele.GetParcela(j); p->Nume() == QStringLiteral("C2"))
      AncpiBuilding(p, {AncpiUnit(1, QStringLiteral("11"), 30), AncpiUnit(2, QStringLiteral("12"), 35)});
  TRegistration r3 = w.regs.GetRegistration(0);
  r3.LstRefParc = QStringList{QStringLiteral("C2-U1")};
  r3.Position = 3;
  w.regs.Add(r3);
  TRegistration r4 = w.regs.GetRegistration(0);
  r4.LstRefParc = QStringList{QStringLiteral("C1-U1"), QStringLiteral("C2-U2"), QStringLiteral("C1-U1")};
  r4.Position = 4;
  w.regs.Add(r4);
  TContested c = w.contested.GetContested(0);
  c.LstRefParc = QStringList{QStringLiteral("C2-U1")};
  w.contested.Add(c, false);
  TAncpiWork last;
  FiveRoundTrips(*this, w, QStringLiteral("units"), last);
  ASSERT_EQ(last.regs.Count(), 4);
  EXPECT_EQ(last.regs.GetRegistration(1).LstRefParc, (QStringList{QStringLiteral("C1"), QStringLiteral("C1-U2")}));
  EXPECT_EQ(last.regs.GetRegistration(2).LstRefParc, QStringList{QStringLiteral("C2-U1")});
  EXPECT_EQ(last.regs.GetRegistration(3).LstRefParc, (QStringList{QStringLiteral("C1-U1"), QStringLiteral("C2-U2")}));
  ASSERT_EQ(last.contested.Count(), 2);
  EXPECT_EQ(last.contested.GetContested(1).LstRefParc, QStringList{QStringLiteral("C2-U1")});
  // The units of C2 keep their numbers; their IUIDs follow the numbers of
  // the file.
  const QByteArray bytes = ReadAll(Path("trip4/units.cgxml"));
  EXPECT_EQ(bytes.count("<RegistrationXEntity>"), 6);
  EXPECT_EQ(bytes.count("<IUID>3</IUID>"), 3);  // the unit and the two links to C2-U1
}

TEST_F(AncpiXmlOracle, ASectorFileOfTwoHundredPropertiesComesBackByteForByteAfterFiveRoundTrips) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("python3");
  TAncpiWork w;
  FillCgWork(w);
  const TImobil* model = w.imobile.GetImobil(0);
  for (int k = 1; k < 200; ++k) {
    auto* im = new TImobil;
    im->FImobilType = kImobCadGen;
    im->FIdTeren = QString::number(1001 + k);
    im->FNrIE = QString::number(50124 + k);
    im->FNrCF = im->FNrIE;
    im->FSectCad = QStringLiteral("12");
    im->FAddress = AncpiAddress(202, QStringLiteral("Lunii"), QString::number(7 + k));
    const double x = 100 + 40 * (k % 20), y = 200 + 40 * (k / 20);
    TParcela* land = AncpiSquare(true, 0, x, y, 25, QStringLiteral("p%1_").arg(k));
    land->SubParceleList.Add(modeltest::Sub(QStringLiteral("1"), 625, 1, QStringLiteral("CC")));
    im->Parcele.Add(land);
    TParcela* c1 = AncpiSquare(false, 1, x + 5, y + 5, 10, QStringLiteral("c%1_").arg(k));
    AncpiBuilding(c1, {AncpiUnit(1, QStringLiteral("1"), 40), AncpiUnit(2, QStringLiteral("2"), 45)});
    c1->EditAddress() = im->FAddress;
    im->Parcele.Add(c1);
    im->FSlegConstr = model->FSlegConstr;
    w.imobile.Add(im);
  }
  TAncpiWork last;
  FiveRoundTrips(*this, w, QStringLiteral("sector"), last);
  EXPECT_EQ(last.imobile.Count(), 200);
}

TEST_F(AncpiXmlOracle, TheSchemasAndTheCheckerRefuseWhatBreaksTheFormat) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  PLOVIT_REQUIRE_TOOL("python3");
  QByteArray files[2];
  for (bool cp : {true, false}) {
    TAncpiWork w;
    cp ? FillCpWork(w) : FillCgWork(w);
    TAncpiXmlFile f;
    f.SetAllData(cp ? QStringLiteral("w.cpxml") : QStringLiteral("w.cgxml"), w.aut, &w.persons, &w.deeds, &w.regs,
                 &w.contested, &w.imobile, &w.info);
    files[cp ? 0 : 1] = f.SaveToBytes();
  }
  struct Case {
    const char* name;
    bool cp;
    QByteArray from, to;
    bool schema;  // refused by the schema (else by the checker)
  } cases[] = {
      {"CGXML-only child in CPXML", true, "<LANDID>1</LANDID>", "<LANDID>1</LANDID><CADSECTOR>1</CADSECTOR>", true},
      {"missing always child", true, "    <TOPONO>45/2</TOPONO>\n", "", true},
      {"ADDRESSID 0", true, "<LANDID>1</LANDID>\n    <ADDRESSID>3</ADDRESSID>", "<LANDID>1</LANDID><ADDRESSID>0</ADDRESSID>",
       true},
      {"CGXML time in CPXML", true, "T00:00:00Z", "T00:00:00+02:00", true},
      {"unknown street code", true, "<STREETTYPE>STR</STREETTYPE>", "<STREETTYPE>STRADA</STREETTYPE>", true},
      {"CPXML street code in CGXML", false, "<STREETTYPE>STR</STREETTYPE>", "<STREETTYPE>CAL</STREETTYPE>", true},
      {"file version", true, "2.78.14.0", "3.0", true},
      {"building on no land", true, "<BUILDINGID>2</BUILDINGID>\n    <LANDID>1</LANDID>",
       "<BUILDINGID>2</BUILDINGID><LANDID>7</LANDID>", true},
      {"a person twice", true, "<PERSONID>2</PERSONID>", "<PERSONID>1</PERSONID>", true},
      {"area with a trailing zero", true, "<TAXVALUE>12.5</TAXVALUE>", "<TAXVALUE>12.50</TAXVALUE>", true},
      {"registration on no deed", false, "<DEEDID>2</DEEDID>\n    <TITLE>", "<DEEDID>9</DEEDID><TITLE>", true},
      {"point of nothing", true, "<BUILDINGID>1000</BUILDINGID>", "<BUILDINGID>999</BUILDINGID>", false},
      {"two targets", false, "<BUILDINGID>1</BUILDINGID>\n  </RegistrationXEntity>",
       "<BUILDINGID>1</BUILDINGID><IUID>1</IUID></RegistrationXEntity>", false},
      {"unit of no unit", false, "<IUID>2</IUID>\n  </RegistrationXEntity>", "<IUID>9</IUID></RegistrationXEntity>", false},
      {"an encoding", true, "standalone=\"yes\"", "encoding=\"utf-8\" standalone=\"yes\"", false},
  };
  for (const Case& c : cases) {
    QByteArray bytes = files[c.cp ? 0 : 1];
    ASSERT_TRUE(bytes.contains(c.from)) << c.name;
    bytes.replace(bytes.indexOf(c.from), c.from.size(), c.to);
    const QString path = Path(c.cp ? QStringLiteral("t.cpxml") : QStringLiteral("t.cgxml"));
    ASSERT_TRUE(WriteAll(path, bytes));
    const test::ProcResult lint = Xmllint(c.cp, path);
    const test::ProcResult chk = Checker(path);
    if (c.schema) EXPECT_NE(lint.exitCode, 0) << c.name;
    else EXPECT_NE(chk.exitCode, 0) << c.name;
  }
}

}  // namespace
}  // namespace plovit::cadastre
