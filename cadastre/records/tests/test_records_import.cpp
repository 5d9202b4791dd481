// The dialogs' imports over the register fixtures: an address from a CPXML,
// a CGXML and a CP file, a person with its address and legal representative
// from an exchange file, the files that cannot be read (their message, the
// fields unchanged), and the search of a locality by its SIRUTA code.
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FisAncpiCP.h"
#include "IntAdrCtl.h"
#include "IntPersCtl.h"
#include "MsgVUD.h"
#include "RecordingSink.h"
#include "RegistersFixture.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

const QString kData = plovit::test::SourceDir() + QStringLiteral("/cadastre/model/tests/data/");

class RecordsImport : public test::RegistersTest {
 protected:
  void SetUp() override {
    test::RegistersTest::SetUp();
    saved = VudIniFileName;
    VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
  }
  void TearDown() override {
    VudIniFileName = saved;
    test::RegistersTest::TearDown();
  }
  QString Write(const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile f(path);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
    return path;
  }
  QString Last() const { return sink.shown.isEmpty() ? QString() : sink.shown.back().text; }
  QTemporaryDir dir;
  QString saved;
  vocabtest::TRecordingSink sink;
};

// Picks the item whose text contains what, recording the word and the items.
struct TPickLog {
  QString word;
  QStringList items;
  QString what;
  int operator()(const QString& w, const QStringList& list) {
    word = w, items = list;
    for (int i = 0; i < list.size(); ++i)
      if (list[i].contains(what)) return i;
    return -1;
  }
};

TEST_F(RecordsImport, AddressFromEachFileKind) {
  // CPXML, a person's address: the persons' addresses, duplicates removed.
  {
    TIntAdrCtl c;
    c.SetAllCfgValue(atPerson, QString(), TAddress());
    TPickLog log{{}, {}, QStringLiteral("Lunii")};
    ASSERT_TRUE(c.ImportFromFile(kData + "ancpi_cp.cpxml", std::ref(log))) << Last().toStdString();
    EXPECT_EQ(log.word, QString::fromUtf8("adresă"));
    EXPECT_EQ(log.items.removeDuplicates(), 0) << "duplicates offered";
    EXPECT_EQ(c.SelSiruta(), 202);
    EXPECT_EQ(c.StreetName, "Lunii");
    EXPECT_EQ(c.PostalNumber, "5");
    ASSERT_TRUE(c.Accept()) << Last().toStdString();
    EXPECT_TRUE(c.Address().IsForPerson);
    EXPECT_EQ(c.Address().ZipCode, "407281");
  }
  // CGXML, a land address: the properties' addresses.
  {
    TIntAdrCtl c;
    c.SetAllCfgValue(atLand, QString(), TAddress());
    TPickLog log{{}, {}, QStringLiteral("\x01")};
    EXPECT_FALSE(c.ImportFromFile(kData + "ancpi_cg.cgxml", std::ref(log))) << "nothing picked, nothing shown";
    EXPECT_FALSE(log.items.isEmpty());
    EXPECT_EQ(c.County, -1);
    log.what = log.items.first();
    // The extension in any letter case.
    const QString upper = dir.filePath(QStringLiteral("LAND.CGXML"));
    ASSERT_TRUE(QFile::copy(kData + "ancpi_cg.cgxml", upper));
    ASSERT_TRUE(c.ImportFromFile(upper, std::ref(log)));
    EXPECT_GT(c.SelSiruta(), 0);
  }
  // CP: the file description over a cleared form.
  {
    TObjCP cp;
    CP_FileDescription d = cp.FileDescription();
    d.SIRUTA = 101;
    d.IE = 1;
    d.StreetType = "STRADA";
    d.StreetName = "Horea";
    d.StreetNo = "12";
    d.BuildNo = "B3";
    d.EntranceNo = "2";
    d.FloorNo = "4";
    d.ApartmentNo = "17";
    d.AddressDescription = "l\xE2ng\xE3 gar\xE3";  // 1250
    cp.SetFileDescription(d);
    const QString file = dir.filePath(QStringLiteral("work.cp"));
    ASSERT_EQ(cp.WriteToCPFile(file), cpOk);
    TIntAdrCtl c;
    c.SetAllCfgValue(atPerson, QString(), TAddress());
    c.Section = QStringLiteral("old");
    c.ZipCode = QStringLiteral("123");
    ASSERT_TRUE(c.ImportFromFile(file, {})) << Last().toStdString();
    EXPECT_EQ(c.SelSiruta(), 101);
    EXPECT_EQ(c.StreetType, 13);  // Strada
    EXPECT_EQ(c.StreetName, "Horea");
    EXPECT_EQ(c.PostalNumber, "12");
    EXPECT_EQ(c.Block, "B3");
    EXPECT_EQ(c.Entry, "2");
    EXPECT_EQ(c.Floor, "4");
    EXPECT_EQ(c.ApNo, "17");
    EXPECT_EQ(c.Section, "");
    EXPECT_EQ(c.ZipCode, "");
    EXPECT_EQ(c.Description, QString::fromUtf8("lângă gară"));
  }
}

TEST_F(RecordsImport, UnreadableFilesShowTheirMessageAndChangeNothing) {
  struct Case {
    QString name;
    QByteArray bytes;
    int msg;  // 0: nothing shown
  };
  const std::vector<Case> cases = {
      {"empty.cp", QByteArray(), 1},
      {"other.cp", "XX1.0 and more bytes", 2},
      {"empty.cpxml", QByteArray(), 1},
      {"broken.cgxml", "<CGXML><Address>", 4},
      {"noaddress.cpxml", "<?xml version=\"1.0\"?><CPXML><Land/></CPXML>", 21},
      {"notes.txt", "Str. Horea 1", 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name.toStdString());
    const QString file = Write(k.name, k.bytes);
    TIntAdrCtl c;
    c.SetAllCfgValue(atPerson, QString(), TAddress());
    c.SearchBySirutaText(QStringLiteral("101"));
    c.Block = QStringLiteral("B1");
    sink.shown.clear();
    EXPECT_FALSE(c.ImportFromFile(file, [](const QString&, const QStringList&) { return 0; }));
    EXPECT_EQ(c.SelSiruta(), 101);
    EXPECT_EQ(c.Block, "B1");
    if (k.msg == 0) {
      EXPECT_TRUE(sink.shown.isEmpty());
      continue;
    }
    ASSERT_EQ(sink.shown.size(), 1);
    if (k.msg == 1 && k.name.endsWith(".cp")) EXPECT_EQ(Last(), GetMsgVUD(1, file));
    else if (k.msg == 1) EXPECT_TRUE(Last().contains(k.name)) << Last().toStdString();
    else if (k.msg == 4) EXPECT_TRUE(Last().contains(k.name)) << Last().toStdString();
    else EXPECT_EQ(Last(), GetMsgVUD(k.msg));
  }
}

TEST_F(RecordsImport, LocalityBySirutaCode) {
  TIntAdrCtl c;
  c.SetAllCfgValue(atPerson, QString(), TAddress());
  EXPECT_TRUE(c.SearchBySirutaText(QStringLiteral(" 202 ")));
  EXPECT_EQ(c.SelSiruta(), 202);
  EXPECT_EQ(c.Counties.at(c.County), "Cluj");
  EXPECT_TRUE(sink.shown.isEmpty());
  // A code outside the register: message 22 with the text typed; the
  // locality chosen before stays.
  EXPECT_FALSE(c.SearchBySirutaText(QStringLiteral("999")));
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(Last(), GetMsgVUD(22, QStringLiteral("999")));
  EXPECT_EQ(c.SelSiruta(), 202);
  // Not a whole number from 0 to 2147483647: nothing happens.
  sink.shown.clear();
  for (const char* t : {"abc", "-5", "2147483648", "", "1.5"}) EXPECT_FALSE(c.SearchBySirutaText(QString::fromLatin1(t)));
  EXPECT_TRUE(sink.shown.isEmpty());
  // A UAT code chooses the UAT; for land the destination found (extravilan).
  TIntAdrCtl land;
  land.SetAllCfgValue(atLand, QString(), TAddress());
  EXPECT_TRUE(land.SearchBySirutaText(QStringLiteral("200")));
  EXPECT_EQ(land.SelSiruta(), 200);
  EXPECT_EQ(land.Dest, 0);
}

TEST_F(RecordsImport, PersonWithAddressAndLegalRepresentative) {
  const QByteArray xml =
      "<?xml version=\"1.0\"?><CPXML>"
      "<Address><ADDRESSID>1</ADDRESSID><SIRSUP>100</SIRSUP><SIRUTA>101</SIRUTA><INTRAVILAN>true</INTRAVILAN>"
      "<STREETTYPE>STR</STREETTYPE><STREETNAME>Horea</STREETNAME><POSTALNUMBER>7</POSTALNUMBER>"
      "<ZIPCODE>400300</ZIPCODE></Address>"
      "<Address><ADDRESSID>2</ADDRESSID><SIRSUP /><SIRUTA /><INTRAVILAN>false</INTRAVILAN>"
      "<DISTRICTTYPE>MICRO</DISTRICTTYPE><DISTRICTNAME>Ionescu</DISTRICTNAME><STREETTYPE>ZONA</STREETTYPE>"
      "<STREETNAME>Dan</STREETNAME><ENTRY>2</ENTRY><FLOOR>1800101221144</FLOOR><SECTION>administrator</SECTION>"
      "</Address>"
      "<Person><PERSONID>1</PERSONID><ADDRESSID>1</ADDRESSID><FIRSTNAME>Popescu</FIRSTNAME>"
      "<ISPHYSICAL>true</ISPHYSICAL><LASTNAME>Ana</LASTNAME><IDCODE>1800101221144</IDCODE>"
      "<CITIZENSHIPCOUNTRY>RO</CITIZENSHIPCOUNTRY></Person>"
      "<Person><PERSONID>2</PERSONID><ADDRESSID>1</ADDRESSID><FIRSTNAME>SC Lunca SRL</FIRSTNAME>"
      "<ISPHYSICAL>false</ISPHYSICAL><IDCODE>18378450</IDCODE></Person>"
      "<Person><PERSONID>3</PERSONID><ADDRESSID>1</ADDRESSID><FIRSTNAME>Popescu</FIRSTNAME>"
      "<ISPHYSICAL>true</ISPHYSICAL><LASTNAME>Ana</LASTNAME><IDCODE>1800101221144</IDCODE>"
      "<CITIZENSHIPCOUNTRY>RO</CITIZENSHIPCOUNTRY></Person>"
      "</CPXML>";
  const QString file = Write(QStringLiteral("persons.CPxml"), xml);
  TIntPersCtl c;
  c.SetAllCfgValue(false, QString(), -1, 0, TPerson());
  TPickLog log{{}, {}, QStringLiteral("Lunca")};
  ASSERT_TRUE(c.ImportFromFile(file, std::ref(log))) << Last().toStdString();
  EXPECT_EQ(log.word, QString::fromUtf8("o persoană"));
  EXPECT_EQ(log.items.size(), 2) << "the repeated person is offered once";
  EXPECT_EQ(c.Kind, int(pkJuridica));
  EXPECT_EQ(c.CnpCui, "18378450");
  EXPECT_EQ(c.Address.Siruta(), 101);
  EXPECT_EQ(c.Address.StreetName(), "Horea");
  EXPECT_TRUE(c.Address.IsForPerson);
  EXPECT_EQ(c.LegalCnp, "1800101221144");
  EXPECT_EQ(c.LegalQuality, "administrator");
  EXPECT_FALSE(c.LegalName.isEmpty());
  // A CP file is not a source of persons; a file without persons says so.
  TIntPersCtl d;
  d.SetAllCfgValue(false, QString(), -1, 0, TPerson());
  sink.shown.clear();
  EXPECT_FALSE(d.ImportFromFile(Write("x.cp", "CP1.0"), std::ref(log)));
  EXPECT_TRUE(sink.shown.isEmpty());
  EXPECT_FALSE(d.ImportFromFile(Write("none.cgxml", "<?xml version=\"1.0\"?><CGXML><Land/></CGXML>"), std::ref(log)));
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(Last(), GetMsgVUD(20));
  EXPECT_TRUE(d.Name.isEmpty());
}

}  // namespace
