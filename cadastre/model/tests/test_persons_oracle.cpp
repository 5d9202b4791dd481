// Persons and deeds against an independent reader and writer (python3,
// persons_oracle.py): the valid codes from the published weights, the binary
// forms written with struct from the field tables, and the CSV strings read by
// the csv module, each value at its field position.
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "DeedList.h"
#include "PersonList.h"
#include "PersonsTestKit.h"
#include "PlovitTest.h"
#include "UtilClipbrd.h"
#include "TestDataDir.h"

namespace plovit::cadastre::perstest {
namespace {

class PersonsOracle : public PersonsTest {
 protected:
  void SetUp() override {
    PersonsTest::SetUp();
    PLOVIT_REQUIRE_TOOL("python3");
  }
  QByteArray Oracle(const QString& cmd, const QByteArray& input = {}) {
    const test::ProcResult r = test::Run(
        QStringLiteral("python3"), {test::TestDataDir() + U("/persons_oracle.py"), cmd}, input);
    EXPECT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString();
    return r.out.trimmed();
  }
  QJsonArray CsvFields(const QString& line) {
    return QJsonDocument::fromJson(Oracle(U("csv"), line.toUtf8())).array().at(0).toArray();
  }
};

TEST_F(PersonsOracle, ValidCodesFromThePublishedWeights) {
  const QList<QByteArray> lines = Oracle(U("codes")).split('\n');
  ASSERT_EQ(lines.size(), 8);
  for (const QByteArray& l : lines) {
    const QString kind = QString::fromLatin1(l.split('\t').at(0)), code = QString::fromLatin1(l.split('\t').at(1));
    TPerson p = kind == U("CNP") ? MakePerson(pkFizica, U("Pop"), U("Ion"), code)
                                 : MakePerson(pkJuridica, U("SC A SRL"), {}, code);
    int32_t errNo = 0;
    QString s1, s2;
    EXPECT_TRUE(p.IsValidAll(false, errNo, s1, s2)) << l.toStdString() << " " << s1.toStdString();
    // Any other control digit is refused.
    p.CnpCui = code.left(code.size() - 1) + QChar(u'0' + (code.back().digitValue() + 1) % 10);
    EXPECT_FALSE(p.IsValidAll(false, errNo, s1, s2)) << l.toStdString();
  }
}

QJsonObject PersonJson(const TPerson& p) {
  QJsonObject o{{"kind", "person"},        {"type", p.PersType},     {"defunct", p.Defunct},
                {"last", p.LastName()},    {"first", p.FirstName()}, {"father", p.FatherIniStored()},
                {"prev", p.PrevName},      {"code", p.CnpCui},       {"country", p.GetIdCountry()},
                {"doc", p.ActIdentType},   {"series", p.IdSeries},   {"number", p.IdNumber},
                {"issued", p.IdIssued},    {"date", p.IdDate},       {"phone", p.Phone},
                {"email", p.Email},        {"obs", p.Obs()},         {"scan", p.ScanFile}};
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  p.Address.SaveToStream(&b);
  o["address"] = QString::fromLatin1(b.data().toHex());
  const TLegalPerson& lp = p.LegalPerson;
  o["legal"] = QJsonObject{{"last", lp.LastName()}, {"first", lp.FirstName()}, {"doc", lp.ActIdentType},
                           {"series", lp.IdSeries}, {"number", lp.IdNumber},   {"issued", lp.IdIssued},
                           {"date", lp.IdDate},     {"cnp", lp.CNP},           {"quality", lp.Quality}};
  return o;
}

TEST_F(PersonsOracle, BinaryFormsEqualTheFieldTables) {
  TPerson a = MakePerson(pkFizica, U("Popescu"), U("Ion"), U(kCnpOk));
  a.SetFatherIni(U("I"));
  a.Defunct = true;
  a.ActIdentType = 1;
  a.IdSeries = U("XY");
  a.IdNumber = U("123456");
  a.IdDate = 43000.5;
  a.SetObs(U("linia 1\r\nlinia 2 ăîşţ"));
  a.Address.Description = U("Germania, Berlin\nStr. X");
  TPerson b = MakePerson(pkJuridica, U("SC Agro SRL"), {}, U(kCuiOk));
  b.LegalPerson = MakeRepresentative();
  b.Phone = U("0740");
  for (const TPerson* p : {&a, &b}) {
    const QByteArray hex = Oracle(U("stream"), QJsonDocument(QJsonArray{PersonJson(*p)}).toJson());
    EXPECT_EQ(RecordBytes(*p).toHex(), hex);
  }
  // A person list on the clipboard: the streams back to back.
  TPersonList list;
  list.Add(a);
  list.Add(b);
  list.SaveToClipboard(U("x"));
  ASSERT_EQ(clip.items.size(), 1);
  EXPECT_EQ(clip.items[0].second.toHex(),
            Oracle(U("stream"), QJsonDocument(QJsonArray{PersonJson(a), PersonJson(b)}).toJson()));
  // A deed.
  TDeed d = MakeDeed(469, U("12/3"), 43895, U("CJPSDPAT „Cluj”"));
  d.Notes = U("n1\nn2");
  d.CurrencyType = 6;
  d.CurrencyAmount = 12.25;
  d.ScanFile = U("tp.pdf");
  const QJsonObject dj{{"kind", "deed"},     {"authority", d.Authority}, {"number", d.Number},
                       {"date", d.Data},     {"type", d.FDeedType},      {"notes", d.Notes},
                       {"currency", d.CurrencyType}, {"amount", d.CurrencyAmount}, {"scan", d.ScanFile}};
  EXPECT_EQ(RecordBytes(d).toHex(), Oracle(U("stream"), QJsonDocument(QJsonArray{dj}).toJson()));
  EXPECT_EQ(RecordBytes(TDeed()).toHex(),
            Oracle(U("stream"), QJsonDocument(QJsonArray{QJsonObject{{"kind", "deed"}}}).toJson()));
}

TEST_F(PersonsOracle, CsvValuesAtTheirFieldPositions) {
  TPerson a = MakePerson(pkFizica, U("Pop\"escu, Jr"), U("Ion; Vasile"), U("0000000000000"));
  a.SetFatherIni(U("I."));
  a.PrevName = U("Ionescu");
  a.SetObs(U("a\tb\nc\\n d"));
  a.ActIdentType = 1;
  a.IdSeries = U("XY");
  a.IdNumber = U("1,2");
  a.IdIssued = U("SPCLEP");
  a.IdDate = 43000;
  a.Phone = U("07");
  a.Email = U("a@b.ro");
  a.ScanFile = U("c i.pdf");
  TPerson b = MakePerson(pkJuridica, U("SC Agro SRL"), {}, U(kCuiOk));
  b.LegalPerson = MakeRepresentative();
  TPersonList list;
  list.Add(a);
  list.Add(b);
  const QString s = list.SaveToCsvString(u',');
  const QJsonArray f = CsvFields(s);
  const QString addrA = a.Address.SaveToCsvString(u',');
  // The csv module reads the closing separator as one more, empty field.
  const int addrFields = int(CsvFields(addrA).size()) - 1;
  const QStringList expectHead = {U("2"),           U("PF"), U("Pop″escu, Jr"), U("Ion; Vasile"), U("PJ"),
                                  U("Sc Agro Srl"), U(""),   U("F"),            U("I"),           U("Ionescu"),
                                  U("Z"),           U("RO"), U("CI"),           U("XY"),          U("1,2"),
                                  U("SPCLEP"),      U("22.09.2017"), U("07"),   U("a@b.ro"),      U("a\\tb\\nc\\\\n d"),
                                  U("c i.pdf")};
  ASSERT_GE(f.size(), expectHead.size());
  for (int i = 0; i < expectHead.size(); ++i) EXPECT_EQ(f.at(i).toString(), expectHead[i]) << i;
  EXPECT_EQ(f.at(21).toString(), U("Adr"));
  const int restB = 21 + addrFields + 1;  // after a's address and its "F" representative
  EXPECT_EQ(f.at(restB - 1).toString(), U("F"));
  EXPECT_EQ(f.at(restB).toString(), U("F"));             // b deceased
  EXPECT_EQ(f.at(restB + 3).toString(), U(kCuiOk));      // b code
  EXPECT_EQ(f.at(restB + 4).toString(), QString());      // no citizenship for a company
  const int repB = restB + 14 + addrFields;
  EXPECT_EQ(f.at(repB).toString(), U("T"));
  EXPECT_EQ(f.at(repB + 1).toString(), U("Ionescu"));
  EXPECT_EQ(f.at(repB + 8).toString(), U(kCnpOk2));
  EXPECT_EQ(f.at(repB + 9).toString(), U("administrator"));
  EXPECT_EQ(f.size(), repB + 11);
  EXPECT_EQ(f.last().toString(), QString());
  TPersonList back;
  ASSERT_TRUE(back.LoadFromCsvString(s, u','));
  EXPECT_EQ(back.SaveToCsvString(u','), s);

  TDeedList deeds;
  TDeed d = MakeDeed(0, U("1\"2, 3"), 43895, U("Primăria; Nord"));
  d.Notes = U("x\ny");
  d.CurrencyType = 13;
  d.CurrencyAmount = 1500;
  deeds.Add(d, false);
  deeds.FScanFileActeTot = U("toate, actele.pdf");
  const QJsonArray g = CsvFields(deeds.SaveToCsvString(u','));
  const QStringList expectDeeds = {U("1"),   U("Primăria; Nord"), U("1″2, 3"), U("05.03.2020"), U("AA"),
                                   U("x\\ny"), U("RON"), U("1500"), U(""), U(""), U("F"), U("toate, actele.pdf"), U("")};
  ASSERT_EQ(g.size(), expectDeeds.size()) << QJsonDocument(g).toJson().toStdString();
  for (int i = 0; i < expectDeeds.size(); ++i) EXPECT_EQ(g.at(i).toString(), expectDeeds[i]) << i;
  QString line = d.SaveToCsvString(u',', true);
  const QJsonArray h = CsvFields(line);
  ASSERT_EQ(h.size(), 5);
  EXPECT_EQ(h.at(1).toString(), U("1″2, 3"));
}

}  // namespace
}  // namespace plovit::cadastre::perstest
