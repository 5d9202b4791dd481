// A UAT cadastre made from a folder of CGXML files: sectors in natural
// order with their work numbers, duplicates by land identifier (newer file
// wins, the first met on equal times), the SIRUTA rule, the rejection codes,
// deed scans attached with the sector's folder first; sector numbers that
// would name a file outside the folder rejected; an existing sector file
// kept as ".SCbak"; Stop between files. The sector files are read back by
// python3. Then every property of the sector files written back as one
// CGXML file each: schema-clean, compared with its row by python3, land
// identifiers that would leave the folder refused, failures counted apart,
// ClearDir limited to the sectors' own files, Stop and Cancel.
#include <QDateTime>
#include <map>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "AncpiTestKit.h"
#include "UATCGxmlFixture.h"
#include "FakeSink.h"
#include "RegLucr.h"
#include "FileDocCad.h"
#include "PlovitTest.h"
#include "UATMakeCGxml.h"
#include "UATSaveCGxml.h"

namespace plovit::cadastre::editing {
namespace {

using namespace ancpitest;

class UATMakeCGxml : public AncpiFixture {
 protected:
  void SetUp() override {
    AncpiFixture::SetUp();
    ASSERT_TRUE(QDir().mkpath(Path("cg")));
    ASSERT_TRUE(QDir().mkpath(Path("sc")));
    base = QDateTime::currentDateTime().addDays(-10);
  }
  // One property file: sector, land identifier, SIRUTA of the address (0:
  // none), its time (seconds after the base) and the IE number.
  QString Cg(const QString& name, const QString& sect, const QString& id, int32_t siruta, int age,
             const QString& ie = QString()) {
    return WriteCgFixture(Path("cg/" + name), sect, id, siruta, base.addSecs(age), ie);
  }
  TMakeUATIn In() {
    TMakeUATIn in;
    in.DirSC = Path("sc");
    in.DirCG = Path("cg");
    in.PersAut = AncpiSurveyor();
    in.DataLucr = QDate(2024, 5, 6);
    return in;
  }
  // What python3 reads of a sector file: the work number, the sector and the
  // land identifiers of its rows, "|"-joined.
  QString PyRead(const QString& file) {
    static const char* kScript = R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
def first(tag):
    for e in root.iter(tag):
        return (e.text or '')
    return ''
ids = []
for e in root.iter():
    if e.tag == 'Col2':
        ids.append(e.text or '')
print('|'.join([first('Numar'), first('Sector')] + ids))
)";
    const test::ProcResult r = test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript), file});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromUtf8(r.out).trimmed();
  }
  static std::vector<int> Codes(const TMakeUATRun& r, const QString& file) {
    std::vector<int> c;
    for (const auto& x : r.Rejected)
      if (x.File == file) c.push_back(x.Code);
    return c;
  }
  QDateTime base;
};

TEST(UATMakeRules, WorkNumbersNamePartsAndIdentifiers) {
  const std::vector<std::pair<QString, QString>> next = {
      {"12/2024", "13/2024"}, {"A7", "A8"}, {"099", "100"}, {"7 / 2023", "8 / 2023"}, {"2024/098", "2024/099"}};
  for (const auto& [a, b] : next) EXPECT_EQ(NextRegLucrNumber(a), b) << a.toStdString();
  for (const char* ok : {"1", "10", "12A", "S-3"}) EXPECT_TRUE(IsSafeNamePart(QString::fromUtf8(ok))) << ok;
  for (const QString& bad : {QString(), QStringLiteral("../x"), QStringLiteral(".."), QStringLiteral("a/b"),
                             QStringLiteral("a\\b"), QStringLiteral("a:b"), QStringLiteral(" 1"), QStringLiteral("1."),
                             QString(65, u'9'), QStringLiteral("a\nb"), QStringLiteral("a*b")})
    EXPECT_FALSE(IsSafeNamePart(bad)) << bad.toStdString();
  EXPECT_EQ(IdTerenNumber(QStringLiteral("ID 00123-4")), 1234);
  EXPECT_EQ(IdTerenNumber(QStringLiteral("fără")), 0);
}

TEST_F(UATMakeCGxml, SectorsInNaturalOrderWithWorkNumbersDuplicatesAndRejections) {
  // Sector 10 first met, then 2 and 1; sector 2 holds identifiers out of order.
  Cg("a10.CGxml", "10", "1005", 202, 0);
  const QString noSirBefore = Cg("0_nosir.CGxml", "2", "2002", 0, 0);  // before the UAT is known: taken
  Cg("c2.CGxml", "2", "2001", 202, 0);
  Cg("d1.CGxml", "1", "1001", 200, 0);
  // Duplicates in sector 1: newer replaces, older is refused, equal keeps the first.
  const QString old1 = Cg("e1_old.CGxml", "1", "1002", 202, 10);
  const QString new1 = Cg("f1_new.cgxml", "1", "1002", 202, 20);
  const QString older = Cg("g1_older.CGxml", "1", "1002", 202, 5);
  const QString eq1 = Cg("h1_eq.CGxml", "1", "1003", 202, 30);
  const QString eq2 = Cg("i1_eq.CGxml", "1", "1003", 202, 30);
  const QString noSirAfter = Cg("j1_nosir.CGxml", "1", "1009", 0, 0);
  const QString other = Cg("k1_other.CGxml", "1", "1010", 400, 0);
  const QString noSect = Cg("l_nosect.CGxml", "", "1011", 202, 0);
  const QString noId = Cg("m_noid.CGxml", "1", "", 202, 0);
  {  // a land element without its identifier
    QByteArray b = ReadAll(noId);
    const int land = b.indexOf("<Land>");
    ASSERT_GE(land, 0);
    const int at = b.indexOf("<LANDID>", land);
    ASSERT_GE(at, 0);
    b.replace(at, b.indexOf("</LANDID>", at) - at, "<LANDID>");
    const int cad = b.indexOf("<CADGENNO>", land);
    if (cad > 0 && cad < b.indexOf("</Land>", land)) b.replace(cad, b.indexOf("</CADGENNO>", cad) - cad, "<CADGENNO>");
    ASSERT_TRUE(WriteAll(noId, b));
  }
  const QString broken = Path("cg/sub/n_broken.CGxml");
  QDir().mkpath(Path("cg/sub"));
  ASSERT_TRUE(WriteAll(broken, "<CGXML><Land>"));
  Cg("sub/o10.CGxml", "10", "1004", 202, 0);  // in a sub-folder

  TMakeUATIn in = In();
  in.NrLucr = QStringLiteral("12/2024");
  in.IncNrLucr = true;
  int polls = 0;
  in.Poll = [&] { return ++polls > 0; };
  const TMakeUATRun r = MakeUATFromCGxml(in);
  ASSERT_FALSE(r.Stopped);
  EXPECT_EQ(r.NrFisCG, 15);
  EXPECT_EQ(r.FSirutaUAT, 200);
  const QString sc = Path("sc/");
  ASSERT_EQ(r.FilesSect, (QStringList{sc + "S1.SCxml", sc + "S2.SCxml", sc + "S10.SCxml"}));
  EXPECT_EQ(PyRead(r.FilesSect[0]), QStringLiteral("12/2024|1|1001|1002|1003"));
  EXPECT_EQ(PyRead(r.FilesSect[1]), QStringLiteral("13/2024|2|2001|2002"));
  EXPECT_EQ(PyRead(r.FilesSect[2]), QStringLiteral("14/2024|10|1004|1005"));
  EXPECT_EQ(Codes(r, old1), std::vector<int>{muDouble});
  EXPECT_EQ(Codes(r, older), std::vector<int>{muDouble});
  EXPECT_TRUE(Codes(r, new1).empty());
  EXPECT_TRUE(Codes(r, eq1).empty());
  EXPECT_EQ(Codes(r, eq2), std::vector<int>{muDouble});
  EXPECT_TRUE(Codes(r, noSirBefore).empty());
  EXPECT_EQ(Codes(r, noSirAfter), std::vector<int>{muOtherUAT});
  EXPECT_EQ(Codes(r, other), std::vector<int>{muOtherUAT});
  EXPECT_EQ(Codes(r, noSect), std::vector<int>{muNoSect});
  EXPECT_EQ(Codes(r, noId), std::vector<int>{muNoIdTeren});
  EXPECT_EQ(Codes(r, broken), std::vector<int>{muRead});
  EXPECT_EQ(r.FNrAddFiles, 7);
  EXPECT_GT(polls, 15);

  // The row of the newer duplicate is the newer file's; the work record as written.
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(r.FilesSect[0], false, ver).Ok());
  EXPECT_EQ(w.Info().SectNr, QStringLiteral("1"));
  EXPECT_EQ(w.Info().LucrData, QStringLiteral("06.05.2024"));
  EXPECT_EQ(w.Info().PersAut.Nume, QStringLiteral("Pop"));
  // Sector 1 has an extravilan property (200) and intravilan ones: mixed, the UAT's code.
  EXPECT_EQ(w.Info().DestTerenType, 2);
  EXPECT_EQ(w.Info().Siruta, 200);
  EXPECT_FALSE(w.GetCell(wcPersoane, 1).isEmpty());
  EXPECT_FALSE(w.GetCell(wcImobil, 2).isEmpty());

  // The report groups the files by code and counts them.
  const TCMReport rep = MakeUATReport(r, QStringLiteral("Floreşti"));
  QStringList lines;
  for (const auto& l : rep) lines << l.text;
  const QString all = lines.join(u'\n');
  EXPECT_TRUE(all.contains(QStringLiteral("Fişiere identificate ce conţin erori (3)"))) << all.toStdString();
  // The unreadable file's line gives the reader's reason.
  EXPECT_TRUE(lines.filter(broken).value(0).size() > broken.size() + 3) << all.toStdString();
  EXPECT_TRUE(all.contains(QStringLiteral("„Floreşti”  (2)")));
  EXPECT_TRUE(all.contains(QStringLiteral("mai recentă  (3)")));
  EXPECT_TRUE(all.contains(QStringLiteral("Număr sectoare cadastrale nou create: 3")));
  EXPECT_TRUE(all.contains(QStringLiteral("Număr fişiere adăugate: 7 din 15")));
}

TEST_F(UATMakeCGxml, WithoutTheDuplicateRuleBothPropertiesAreWritten) {
  Cg("a.CGxml", "1", "5", 202, 0);
  Cg("b.CGxml", "1", "5", 202, 10);
  TMakeUATIn in = In();
  in.EvitaImobDbl = false;
  const TMakeUATRun r = MakeUATFromCGxml(in);
  ASSERT_EQ(r.FilesSect.size(), 1);
  EXPECT_EQ(PyRead(r.FilesSect[0]), QStringLiteral("|1|5|5"));
  EXPECT_TRUE(r.Rejected.empty());
}

TEST_F(UATMakeCGxml, SectorNumbersThatWouldLeaveTheFolderWriteNothingOutsideIt) {
  for (const auto& [name, sect] : std::vector<std::pair<QString, QString>>{
           {"a.CGxml", "../../evil"}, {"b.CGxml", "x/y"}, {"c.CGxml", ".."}, {"d.CGxml", QString(80, u'7')},
           {"e.CGxml", "a\\b"}})
    Cg(name, sect, "1", 202, 0);
  Cg("ok.CGxml", "3", "1", 202, 0);
  const QStringList before = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  const TMakeUATRun r = MakeUATFromCGxml(In());
  EXPECT_EQ(r.FilesSect, QStringList{Path("sc/S3.SCxml")});
  int bad = 0;
  for (const auto& x : r.Rejected) bad += x.Code == muBadSect;
  EXPECT_EQ(bad, 5);
  EXPECT_EQ(QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), before);
  EXPECT_EQ(QDir(Path("sc")).entryList(QDir::Files), QStringList{"S3.SCxml"});
  EXPECT_TRUE(MakeUATReport(r, "X")[0].text.contains(QStringLiteral("(5)")));
}

TEST_F(UATMakeCGxml, AnExistingSectorFileIsReplacedOnlyAfterTheQuestionAndKeptAsBackup) {
  Cg("a.CGxml", "1", "11", 202, 0);
  Cg("b.CGxml", "2", "21", 202, 0);
  const QString s1 = Path("sc/S1.SCxml"), s2 = Path("sc/S2.SCxml");
  ASSERT_TRUE(WriteAll(s1, "the user's sector 1"));
  ASSERT_TRUE(WriteAll(s2, "the user's sector 2"));
  test::FakeSink ask;
  ask.answers = {mrYes, mrNo};
  const TMakeUATRun r = MakeUATFromCGxml(In());
  EXPECT_EQ(ask.questions.size(), 2);
  EXPECT_EQ(r.FilesSect, QStringList{s1});
  EXPECT_EQ(r.Kept, QStringList{s2});
  EXPECT_EQ(ReadAll(Path("sc/S1.SCbak")), QByteArray("the user's sector 1"));
  EXPECT_EQ(PyRead(s1), QStringLiteral("|1|11"));
  EXPECT_EQ(ReadAll(s2), QByteArray("the user's sector 2"));
  // Cancel ends the run and leaves the file.
  ask.answers = {mrCancel};
  const TMakeUATRun c = MakeUATFromCGxml(In());
  EXPECT_TRUE(c.Cancelled);
  EXPECT_TRUE(c.FilesSect.isEmpty());
  EXPECT_EQ(PyRead(s1), QStringLiteral("|1|11"));
}

TEST_F(UATMakeCGxml, StopBetweenFilesLeavesOnlyWholeSectorFiles) {
  for (int s = 1; s <= 3; ++s)
    for (int k = 1; k <= 3; ++k) Cg(QStringLiteral("s%1_%2.CGxml").arg(s).arg(k), QString::number(s), QString::number(s * 10 + k), 202, 0);
  TMakeUATIn in = In();
  int polls = 0;
  in.Poll = [&] { return ++polls <= 9 + 4; };  // first pass, then sector 1 and one row of sector 2
  const TMakeUATRun r = MakeUATFromCGxml(in);
  EXPECT_TRUE(r.Stopped);
  EXPECT_EQ(r.FilesSect, QStringList{Path("sc/S1.SCxml")});
  EXPECT_EQ(QDir(Path("sc")).entryList(QDir::Files), QStringList{"S1.SCxml"});
  EXPECT_EQ(PyRead(r.FilesSect[0]), QStringLiteral("|1|11|12|13"));
}

// Each file is read once: the rows are what the files held when they were
// indexed, even when a file is removed or rewritten with another property
// before its sector is written.
TEST_F(UATMakeCGxml, TheRowsAreWhatTheFilesHeldWhenIndexed) {
  const QString gone = Cg("a.CGxml", "1", "11", 202, 0);
  const QString changed = Cg("b.CGxml", "1", "12", 202, 0);
  const QByteArray other = ReadAll(Cg("other.xml", "7", "99", 202, 0));
  TMakeUATIn in = In();
  int polls = 0;
  in.Poll = [&] {
    if (++polls == 3) {  // the second pass's first file
      EXPECT_TRUE(QFile::remove(gone));
      EXPECT_TRUE(WriteAll(changed, other));
    }
    return true;
  };
  const TMakeUATRun r = MakeUATFromCGxml(in);
  ASSERT_EQ(r.FilesSect, QStringList{Path("sc/S1.SCxml")});
  EXPECT_EQ(PyRead(r.FilesSect[0]), QStringLiteral("|1|11|12"));
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(r.FilesSect[0], false, ver).Ok());
  for (int row : {1, 2}) {
    EXPECT_FALSE(w.GetCell(wcImobil, row).isEmpty()) << row;
    EXPECT_FALSE(w.GetCell(wcPersoane, row).isEmpty()) << row;
  }
}

TEST_F(UATMakeCGxml, DeedScansAttachedByWholeNumberTheSectorFolderFirst) {
  Cg("a.CGxml", "4", "123", 202, 0, QStringLiteral("555"));
  const QString acte = Path("acte");
  for (const char* f : {"FD 123.pdf", "S4/FD 123.pdf", "FD 1234.pdf", "CF 555 copie.pdf", "CF 555 556.pdf", "nota.txt"}) {
    QDir().mkpath(QFileInfo(acte + "/" + f).absolutePath());
    ASSERT_TRUE(WriteAll(acte + "/" + f, "scan"));
  }
  TMakeUATIn in = In();
  in.DirActe = acte;
  const TMakeUATRun r = MakeUATFromCGxml(in);
  ASSERT_EQ(r.FilesSect.size(), 1);
  EXPECT_EQ(r.FNrActeAtas, 2);
  TFileDocCad w(true);
  int32_t ver = 0;
  ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(r.FilesSect[0], false, ver).Ok());
  TImobil im;
  ASSERT_TRUE(im.LoadFromCsvString(w.GetCell(wcImobil, 1), u','));
  EXPECT_EQ(im.FScanFileFisaDate, QStringLiteral("S4/FD 123.pdf"));  // relative, the sector's folder
  TDeedList dl;
  ASSERT_TRUE(dl.LoadFromCsvString(w.GetCell(wcActe, 1), u','));
  EXPECT_EQ(dl.FScanFileExtrCF, QStringLiteral("CF 555 copie.pdf"));
  EXPECT_EQ(w.Info().CaleActe, QDir::cleanPath(acte) + u'/');
}

// The fixtures of a python3 script: sectors, duplicates, the SIRUTA rule and
// a deeds folder; each sector file read back by python3 (rows and work
// record) and opened as the sector editor opens it.
TEST_F(UATMakeCGxml, AFolderWrittenByAScriptMakesTheSectorsItExpects) {
  const QString t1 = WriteCgFixture(Path("t/with.CGxml"), "1", "1", 202, base, QStringLiteral("1"));
  const QString t2 = WriteCgFixture(Path("t/without.CGxml"), "1", "1", 0, base, QStringLiteral("1"));
  const QString out = Path("py");
  const test::ProcResult w = test::Run(
      QStringLiteral("python3"),
      {test::SourceDir() + QStringLiteral("/cadastre/editing/uat/tests/make_cgxml_fixtures.py"), t1, t2, out});
  ASSERT_EQ(w.exitCode, 0) << w.err.toStdString();
  TMakeUATIn in = In();
  in.DirCG = out + "/cg";
  in.DirActe = out + "/acte";
  in.NrLucr = QStringLiteral("A7");
  in.IncNrLucr = true;
  const TMakeUATRun r = MakeUATFromCGxml(in);
  QFile ef(out + "/expect.txt");
  ASSERT_TRUE(ef.open(QIODevice::ReadOnly));
  const QStringList expect = QString::fromUtf8(ef.readAll()).trimmed().split(u'\n');
  ASSERT_EQ(r.FilesSect.size(), expect.size());
  for (int i = 0; i < expect.size(); ++i) {
    const QStringList e = expect[i].split(u'|');
    EXPECT_EQ(QFileInfo(r.FilesSect[i]).completeBaseName(), e[0]);
    EXPECT_EQ(PyRead(r.FilesSect[i]), e[1] + u'|' + e[2] + u'|' + QString(e[3]).replace(u',', u'|'));
    // Opened as the sector editor opens it.
    TFileDocCad sc(true);
    int32_t ver = 0;
    EXPECT_TRUE(sc.LoadFromXmlFile(r.FilesSect[i], ver).Ok()) << r.FilesSect[i].toStdString();
    EXPECT_EQ(sc.Info().SectNr, e[2]);
  }
  std::map<int, QStringList> byCode;
  for (const auto& x : r.Rejected) byCode[x.Code] << QFileInfo(x.File).fileName();
  for (auto& [code, names] : byCode) names.sort();
  EXPECT_EQ(byCode[muDouble], (QStringList{"d_vechi.CGxml", "f_mai_vechi.CGxml", "h_egal.CGxml"}));
  EXPECT_EQ(byCode[muOtherUAT], QStringList{"i_fara_siruta.CGxml"});
  EXPECT_EQ(byCode[muRead], QStringList{"j_stricat.CGxml"});
  // The deeds attached: whole numbers only, the sector's folder first, no
  // title scan for a deed of another kind.
  TFileDocCad s1(true), s2(true);
  int32_t ver = 0;
  ASSERT_TRUE(s1.LoadFromSCxmlFileToStrArray(r.FilesSect[0], false, ver).Ok());
  ASSERT_TRUE(s2.LoadFromSCxmlFileToStrArray(r.FilesSect[1], false, ver).Ok());
  TImobil p101, p201;
  ASSERT_TRUE(p101.LoadFromCsvString(s1.GetCell(wcImobil, 1), u','));
  ASSERT_TRUE(p201.LoadFromCsvString(s2.GetCell(wcImobil, 1), u','));
  EXPECT_EQ(p101.FScanFileFisaDate, QStringLiteral("FD 101.pdf"));
  EXPECT_EQ(p201.FScanFileFisaDate, QStringLiteral("S2/FD 201.pdf"));
  TDeedList d101;
  ASSERT_TRUE(d101.LoadFromCsvString(s1.GetCell(wcActe, 1), u','));
  EXPECT_EQ(d101.FScanFileExtrCF, QStringLiteral("CF 555 copie.pdf"));
  for (int i = 0; i < d101.Count(); ++i)
    if (d101.GetDeed(i).Number == QStringLiteral("77")) { EXPECT_TRUE(d101.GetDeed(i).ScanFile.isEmpty()); }
  TImobil p102;
  ASSERT_TRUE(p102.LoadFromCsvString(s1.GetCell(wcImobil, 2), u','));
  EXPECT_TRUE(p102.FScanFileFisaDate.isEmpty());
}

class UATSaveCGxml : public UATMakeCGxml {
 protected:
  // Two sectors, three properties, made by the run above.
  QStringList Sectors() {
    Cg("a.CGxml", "1", "11", 202, 0);
    Cg("b.CGxml", "1", "12", 202, 0);
    Cg("c.CGxml", "12", "21", 202, 0);
    const TMakeUATRun r = MakeUATFromCGxml(In());
    EXPECT_EQ(r.FilesSect.size(), 2);
    return r.FilesSect;
  }
  TUATCGxmlIn Out(const QStringList& files) {
    TUATCGxmlIn o;
    o.SectorFiles = files;
    o.Dir = Path("out");
    QDir().mkpath(o.Dir);
    return o;
  }
  // python3: the land identifier and sector of an exchange file.
  QString PyIdSect(const QString& file) {
    static const char* kScript = R"(
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
land = root.find('Land')
print((land.findtext('CADGENNO') or '') + '|' + (land.findtext('CADSECTOR') or ''))
)";
    const test::ProcResult r = test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(kScript), file});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    return QString::fromUtf8(r.out).trimmed();
  }
  static void SetIds(const QString& sectorFile, const QStringList& ids) {
    TFileDocCad w(true);
    int32_t ver = 0;
    ASSERT_TRUE(w.LoadFromSCxmlFileToStrArray(sectorFile, false, ver).Ok());
    for (int i = 0; i < ids.size(); ++i) w.Rows().SetCell(wcIdTeren, i + 1, ids[i]);
    ASSERT_TRUE(w.SaveToSCxmlFileFromStrArray(sectorFile, false));
  }
};

TEST_F(UATSaveCGxml, OneSchemaCleanFilePerPropertyMatchingItsRow) {
  PLOVIT_REQUIRE_TOOL("xmllint");
  const QStringList sc = Sectors();
  TUATCGxmlIn o = Out(sc);
  o.MakeSCdir = true;
  const TUATCGxmlRun r = SaveAllImobToCGxmlUAT(o);
  EXPECT_EQ(r.Saved, 3);
  EXPECT_TRUE(r.Failed.isEmpty()) << r.Failed.join(u'\n').toStdString();
  const QString out = Path("out/");
  EXPECT_EQ(r.Written, (QStringList{out + "S1/11.CGxml", out + "S1/12.CGxml", out + "S12/21.CGxml"}));
  const QStringList expect = {"11|1", "12|1", "21|12"};
  for (int i = 0; i < r.Written.size(); ++i) {
    EXPECT_EQ(test::Run(QStringLiteral("xmllint"), {QStringLiteral("--noout"), r.Written[i]}).exitCode, 0);
    EXPECT_EQ(AncpiFileFaults(false, r.Written[i]), QString());
    EXPECT_EQ(PyIdSect(r.Written[i]), expect[i]);
  }
  EXPECT_EQ(UATCGxmlSummary(r).at(2), QStringLiteral("     Număr fişiere salvate: 3"));
}

TEST_F(UATSaveCGxml, LandIdentifiersThatWouldLeaveTheFolderWriteNothing) {
  const QStringList sc = Sectors();
  SetIds(sc[0], {"../../evil", "a/b"});
  SetIds(sc[1], {""});
  const QStringList before = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  const TUATCGxmlRun r = SaveAllImobToCGxmlUAT(Out(sc));
  EXPECT_EQ(r.Saved, 0);
  EXPECT_EQ(r.BadIds.size(), 3);
  EXPECT_TRUE(QDir(Path("out")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
  QStringList after = QDir(tmp.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot);
  after.removeAll(QStringLiteral("out"));
  EXPECT_EQ(after, before);
}

TEST_F(UATSaveCGxml, AFailedSaveIsCountedAsAFailureNotASuccess) {
  const QStringList sc = Sectors();
  // The name of one property's file is taken by a folder: its save fails.
  ASSERT_TRUE(QDir().mkpath(Path("out/12.CGxml")));
  test::FakeSink ask;
  ask.answers = {mrYes};
  const TUATCGxmlRun r = SaveAllImobToCGxmlUAT(Out(sc));
  EXPECT_EQ(r.Saved, 2);
  ASSERT_EQ(r.Failed.size(), 1);
  EXPECT_TRUE(r.Failed[0].startsWith(Path("out/12.CGxml")));
  EXPECT_TRUE(UATCGxmlSummary(r).contains(QStringLiteral("     Număr fişiere nesalvate: 1")));
}

// The summary's first (bold) line tells a whole save from one that wrote
// nothing or lost files; the counts follow.
TEST(UATSaveCGxmlSummary, FirstLineCountsWhatWasWrittenAndWhatFailed) {
  struct Case {
    int saved, failed, badIds;
    const char* first;
  } cases[] = {{3, 0, 0, "Salvare finalizată"},
               {0, 12, 0, "Niciun fişier salvat, 12 nesalvate"},
               {0, 0, 0, "Niciun fişier salvat"},
               {2, 1, 1, "Salvare incompletă: 2 fişiere salvate, 2 nesalvate"}};
  for (const Case& c : cases) {
    TUATCGxmlRun r;
    r.Saved = c.saved;
    for (int i = 0; i < c.failed; ++i) r.Failed << QStringLiteral("f%1.CGxml: no room").arg(i);
    for (int i = 0; i < c.badIds; ++i) r.BadIds << QStringLiteral("S.SCxml: ../x");
    const QStringList l = UATCGxmlSummary(r);
    ASSERT_GE(l.size(), 3);
    EXPECT_EQ(l[1], QString::fromUtf8(c.first)) << c.saved << "/" << c.failed;
    EXPECT_EQ(l[2], QStringLiteral("     Număr fişiere salvate: %1").arg(c.saved));
  }
}

TEST_F(UATSaveCGxml, ClearDirRemovesOnlyTheSectorsOwnFilesAfterOneQuestion) {
  const QStringList sc = Sectors();
  for (const char* f : {"out/11.CGxml", "out/999.CGxml", "out/sub/11.CGxml"}) {
    QDir().mkpath(QFileInfo(Path(f)).absolutePath());
    ASSERT_TRUE(WriteAll(Path(f), "old"));
  }
  test::FakeSink ask;
  ask.answers = {mrYes};
  TUATCGxmlIn o = Out({sc[0]});
  o.ClearDir = true;
  const TUATCGxmlRun r = SaveAllImobToCGxmlUAT(o);
  EXPECT_EQ(ask.questions.size(), 1);  // the removal; no overwrite question follows
  EXPECT_EQ(r.Deleted, 1);
  EXPECT_EQ(r.Saved, 2);
  EXPECT_EQ(ReadAll(Path("out/999.CGxml")), QByteArray("old"));
  EXPECT_EQ(ReadAll(Path("out/sub/11.CGxml")), QByteArray("old"));
  EXPECT_NE(ReadAll(Path("out/11.CGxml")), QByteArray("old"));
}

TEST_F(UATSaveCGxml, OverwriteNoSkipsCancelEndsStopEndsBetweenFiles) {
  const QStringList sc = Sectors();
  ASSERT_TRUE(QDir().mkpath(Path("out")));
  ASSERT_TRUE(WriteAll(Path("out/11.CGxml"), "old"));
  {
    test::FakeSink ask;
    ask.answers = {mrNo};
    const TUATCGxmlRun r = SaveAllImobToCGxmlUAT(Out(sc));
    EXPECT_EQ(r.Saved, 2);
    EXPECT_EQ(r.Skipped, QStringList{Path("out/11.CGxml")});
    EXPECT_EQ(ReadAll(Path("out/11.CGxml")), QByteArray("old"));
  }
  {
    test::FakeSink ask;
    ask.answers = {mrCancel};
    const TUATCGxmlRun r = SaveAllImobToCGxmlUAT(Out(sc));
    EXPECT_TRUE(r.Cancelled);
    EXPECT_EQ(r.Saved, 0);
    EXPECT_TRUE(UATCGxmlSummary(r).isEmpty());
  }
  QDir(Path("out")).removeRecursively();
  TUATCGxmlIn o = Out(sc);
  int polls = 0;
  o.Poll = [&] { return ++polls <= 2; };
  const TUATCGxmlRun r = SaveAllImobToCGxmlUAT(o);
  EXPECT_TRUE(r.Stopped);
  EXPECT_EQ(r.Saved, 2);
  EXPECT_EQ(QDir(Path("out")).entryList(QDir::Files).size(), 2);
  EXPECT_TRUE(UATCGxmlSummary(r).contains(QStringLiteral("Oprire forţată. Aşteptaţi ...")));
}

}  // namespace
}  // namespace plovit::cadastre::editing
