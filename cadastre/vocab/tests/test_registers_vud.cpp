// The SIRUTA, postal-code and cadastre-office registers on fixtures written by
// python3 in three encodings, the safe save of the SIRUTA register, and the
// free-text address parser.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "AddressVUD.h"
#include "FctStr.h"
#include "CodPostVUD.h"
#include "OcpiInfoVUD.h"
#include "RecordingSink.h"
#include "RegistersFixture.h"
#include "SaveFaults.h"
#include "SirutaVUD.h"
#include "StrList.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using plovit::test::LoadRegistersFixture;
using plovit::test::RegistersFixtureDir;

namespace {

using Registers = test::RegistersTest;

QString Fx(const QString& enc, const char16_t* name) {
  return RegistersFixtureDir() + u'/' + enc + u'/' + QString::fromUtf16(name);
}

}  // namespace

// ---------------------------------------------------------------- loading

TEST(RegistersLoad, ThreeEncodingsGiveTheSameAnswers) {
  PLOVIT_REQUIRE_TOOL("python3");
  QStringList answers;
  for (const char* enc : {"utf16", "utf8", "cp1250"}) {
    ASSERT_TRUE(LoadRegistersFixture(QString::fromLatin1(enc))) << enc;
    const TObjSiruta& s = ObjSiruta();
    QStringList a;
    a << IntStr(s.CountSiruta()) << IntStr(s.CountJudete()) << s.GetTeritAdmin(202) << s.GetNumeJudet(503)
      << IntStr(s.GetSirutaJudet(QStringLiteral("BUCURESTI"))) << ObjCodPost().GetCodPost(13)
      << ObjCodPost().GetRec(8).ExTipStr << ObjOcpiInfo().GetAdr(1) << ObjOcpiInfo().GetJudet(4);
    answers << a.join(u'|');
  }
  ResetVocabRegisters();
  EXPECT_EQ(answers.at(0), answers.at(1));
  EXPECT_EQ(answers.at(0), answers.at(2));
  EXPECT_EQ(answers.at(0), QString::fromUtf8("18|3|Floreşti|Bucureşti|20|407280|Piaţeta|Str. Ţebei 1|BUCUREŞTI"));
}

TEST(RegistersLoad, MissingHeaderOnlyAndLoadOnce) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  ResetVocabRegisters();
  const QString missing = tmp.filePath(QStringLiteral("none.csv"));
  EXPECT_FALSE(ObjSiruta().LoadFromFile(missing));
  EXPECT_FALSE(ObjCodPost().LoadFromFile(missing));
  EXPECT_FALSE(ObjOcpiInfo().LoadOcpiInfoFromFile(missing));
  const QString header = tmp.filePath(QStringLiteral("h.csv"));
  QFile f(header);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\r\n");
  f.close();
  // A header alone: SIRUTA loads (one unmatched line), postal codes and
  // offices do not, and try again next time.
  EXPECT_TRUE(ObjSiruta().LoadFromFile(header));
  EXPECT_EQ(ObjSiruta().CountSiruta(), 1);
  EXPECT_EQ(ObjSiruta().GetTeritAdmin(0), QString());
  EXPECT_EQ(ObjSiruta().GetSirutaJudet(QStringLiteral("SIRUTA")), 0);
  EXPECT_FALSE(ObjCodPost().LoadFromFile(header));
  EXPECT_FALSE(ObjOcpiInfo().LoadOcpiInfoFromFile(header));
  if (test::HaveTool(QStringLiteral("python3"))) {
    EXPECT_TRUE(ObjCodPost().LoadFromFile(Fx("utf8", kCodPostFileName)));
    // Loaded once: later loads return at once, whatever the file.
    EXPECT_TRUE(ObjSiruta().LoadFromFile(Fx("utf8", kSirutaFileName)));
    EXPECT_EQ(ObjSiruta().CountSiruta(), 1);
    EXPECT_TRUE(ObjCodPost().LoadFromFile(missing));
    ObjSiruta().Clear();
    EXPECT_TRUE(ObjSiruta().IsLoaded());
  }
  ResetVocabRegisters();
  EXPECT_FALSE(ObjSiruta().IsLoaded());
}

TEST(RegistersLoad, MissingFilesAreNamedToTheUser) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  ResetVocabRegisters();
  vocabtest::TRecordingSink sink;
  EXPECT_FALSE(LoadVocabRegisters(tmp.path()));
  ASSERT_EQ(sink.shown.size(), 3);
  EXPECT_EQ(sink.shown.at(0).text, QString::fromUtf8("Nu se poate deschide fişierul cu codurile siruta: ") + tmp.path() +
                                       QStringLiteral("/Siruta (2018).csv!"));
  EXPECT_TRUE(sink.shown.at(1).text.contains(QStringLiteral("Coduri postale (2016).csv")));
  EXPECT_TRUE(sink.shown.at(2).text.contains(QStringLiteral("OCPI-info (2019).csv")));
  if (test::HaveTool(QStringLiteral("python3"))) {
    sink.shown.clear();
    EXPECT_TRUE(LoadVocabRegisters(RegistersFixtureDir() + QStringLiteral("/cp1250/")));
    EXPECT_TRUE(sink.shown.isEmpty());
  }
  ResetVocabRegisters();
}

// ---------------------------------------------------------------- SIRUTA lookups

TEST_F(Registers, SirutaCodeLookups) {
  const TObjSiruta& s = ObjSiruta();
  struct Case {
    const char* what;
    int32_t got, want;
  } cases[] = {
      {"county by name, folded", s.GetSirutaJudet(QStringLiteral("bucuresti")), 20},
      {"county by index", s.GetSirutaJudet(2), 30},
      {"county index of a village", s.GetIndexJudet(202), 0},
      {"county index by name", s.GetIndexJudet(QStringLiteral("ILFOV")), 2},
      {"unknown county", s.GetIndexJudet(QStringLiteral("Nowhere")), -1},
      {"UAT in county", s.GetSirutaTeritAdm(10, QString::fromUtf8("Florești")), 200},
      {"UAT anywhere", s.GetSirutaTeritAdm(0, QStringLiteral("SNAGOV")), 810},
      {"UAT not in that county", s.GetSirutaTeritAdm(30, QStringLiteral("Dej")), 0},
      {"UAT empty name", s.GetSirutaTeritAdm(0, QString()), 0},
      {"locality among children", s.GetSirutaLoc(810, QStringLiteral("Luna de Sus")), 811},
      {"locality in county", s.GetSirutaLoc(10, QStringLiteral("luna de sus")), 202},
      {"locality anywhere, first", s.GetSirutaLoc(0, QStringLiteral("Luna de Sus")), 202},
      {"a UAT is no locality", s.GetSirutaLoc(0, QStringLiteral("Snagov")), 0},
      {"a county is no locality", s.GetSirutaLoc(0, QStringLiteral("Cluj")), 0},
      {"a seat locality", s.GetSirutaLoc(100, QStringLiteral("Cluj-Napoca")), 101},
      {"sector 3, any case and diacritics", s.GetSirutaLocBuc(3), 503},
      {"sector 7", s.GetSirutaLocBuc(7), 0},
      {"sector 2 not in the file", s.GetSirutaLocBuc(2), 0},
      {"SirSup of a village", s.GetSirSup(202), 200},
      {"SirSup of a sector", s.GetSirSup(503), 503},
      {"SirSup of 0", s.GetSirSup(0), 0},
      {"SirSupUAT village", s.GetSirSupUAT(202), 200},
      {"SirSupUAT commune", s.GetSirSupUAT(200), 200},
      {"SirSupUAT sector", s.GetSirSupUAT(503), 503},
      {"SirSupUAT 1", s.GetSirSupUAT(1), 1},
      {"SirSupUAT 2", s.GetSirSupUAT(2), 2},
      {"seat of a commune", s.GetSirLocResedinta(200), 201},
      {"seat of a municipality", s.GetSirLocResedinta(100), 101},
      {"seat of a village", s.GetSirLocResedinta(202), 202},
      {"destination county", s.GetDestTerenFromSiruta(10), 255},
      {"destination UAT", s.GetDestTerenFromSiruta(200), 0},
      {"destination village", s.GetDestTerenFromSiruta(202), 1},
      {"destination sector", s.GetDestTerenFromSiruta(503), 1},
      {"destination orphan", s.GetDestTerenFromSiruta(700), 255},
      {"destination unknown", s.GetDestTerenFromSiruta(12345), 255},
      {"Bucharest county code", s.SirJudIsBuc(20), 1},
      {"Cluj county code", s.SirJudIsBuc(10), 0},
      {"a sector is no county", s.SirJudIsBuc(503), 0},
      {"county 1 is Bucharest", s.JudetIsBuc(1), 1},
      {"county 0 is not", s.JudetIsBuc(0), 0},
      {"no county 3", s.JudetIsBuc(3), 0},
      {"county record outside", s.GetJudet(3).Siruta, 0},
      {"county record", s.GetJudet(1).IdJud, 40},
  };
  TStringList names;
  s.LoadJudete(&names);
  EXPECT_EQ(names.ToStringList().join(u'|'), QString::fromUtf8("Cluj|Bucureşti|Ilfov"));
  for (const Case& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
  bool sector = false;
  EXPECT_EQ(s.GetDestTerenFromSiruta(501, sector), 1);
  EXPECT_TRUE(sector);
}

TEST_F(Registers, SirutaNames) {
  const TObjSiruta& s = ObjSiruta();
  struct Case {
    const char* what;
    QString got;
    const char* want;
  } cases[] = {
      {"UAT of a county", s.GetTeritAdmin(10), ""},
      {"UAT of a village", s.GetTeritAdmin(202), "Floreşti"},
      {"UAT of a sector", s.GetTeritAdmin(503), "BUCUREŞTI SECTORUL 3"},
      {"locality of a UAT", s.GetLocalitate(200), ""},
      {"locality of a village", s.GetLocalitate(202), "Luna de Sus"},
      {"locality of a county", s.GetLocalitate(20), ""},
      {"BCPI of a village", s.GetBcpi(202), "Cluj-Napoca"},
      {"BCPI of a county", s.GetBcpi(10), ""},
      {"CUI of a commune", s.GetCUI(200), "4288110"},
      {"CUI of a village", s.GetCUI(202), ""},
      {"county name", s.GetNumeJudet(503), "Bucureşti"},
      {"village with kind", s.GetLocalitateCuTip(202, false, false), "Satul Luna de Sus"},
      {"seat village with kind", s.GetLocalitateCuTip(201, false, false), "Comuna Floreşti"},
      {"abbreviated", s.GetLocalitateCuTip(202, true, false), "Sat Luna de Sus"},
      {"UAT code: no locality", s.GetLocalitateCuTip(200, false, false), ""},
      {"sector", s.GetLocalitateCuTip(503, false, false), "BUCUREŞTI SECTORUL 3"},
      {"UAT genitive", s.GetTeritAdminCuTip(202, false, true), "Comunei Floreşti"},
      {"UAT abbreviated", s.GetTeritAdminCuTip(300, true, false), "Mun. Dej"},
      {"Bucharest UAT", s.GetTeritAdminCuTip(503, false, false), "Municipiul BUCUREŞTI SECTORUL 3"},
      {"county: no UAT", s.GetTeritAdminCuTip(10, false, false), ""},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, QString::fromUtf8(c.want)) << c.what;
  int idx;
  int32_t uat;
  uint8_t intrav;
  QString un, ln;
  TSirutaKind uk, lk;
  ASSERT_TRUE(s.FindAdrFromSiruta(202, idx, uat, intrav, un, ln, uk, lk));
  EXPECT_EQ(idx, 0);
  EXPECT_EQ(uat, 200);
  EXPECT_EQ(intrav, 1);
  EXPECT_EQ(SirutaKindAbbrev(uk) + un, QString::fromUtf8("Com. Floreşti"));
  EXPECT_EQ(SirutaKindName(lk), QStringLiteral("Satul "));
  EXPECT_TRUE(s.FindAdrFromSiruta(700, idx, uat, intrav, un, ln, uk, lk));
  EXPECT_EQ(intrav, 255);
  EXPECT_TRUE(un.isEmpty());
  EXPECT_FALSE(s.FindAdrFromSiruta(0, idx, uat, intrav, un, ln, uk, lk));
  EXPECT_FALSE(s.FindAdrFromSiruta(4242, idx, uat, intrav, un, ln, uk, lk));
}

TEST_F(Registers, SirutaPickLists) {
  TObjSiruta& s = ObjSiruta();
  TStringList l;
  s.LoadSelSirutaTerAdm(true, 0, &l, true);
  EXPECT_EQ(l.ToStringList().join(u'|'), QString::fromUtf8("Cluj-Napoca|Dej|Gherla|Huedin|Floreşti"));
  EXPECT_EQ(s.GetSirutaTeritAdm(2), 450);
  EXPECT_EQ(s.GetSirutaTeritAdm(5), 0);
  s.LoadSelSirutaTerAdm(true, 0, &l, false);
  EXPECT_EQ(l.ToStringList().join(u'|'), QString::fromUtf8("Cluj-Napoca|Floreşti|Dej|Huedin|Gherla"));
  s.LoadSelSirutaLoc(0, 200, true, &l);
  EXPECT_EQ(l.ToStringList().join(u'|'), QString::fromUtf8("Comuna Floreşti|Satul Luna de Sus"));
  EXPECT_EQ(l.ObjectInt(1), 202);
  EXPECT_EQ(s.GetSirutaLoc(1), 202);
  // A Bucharest sector lists itself.
  s.LoadSelSirutaTerAdm(true, 1, &l, true);
  EXPECT_EQ(l.ToStringList().join(u'|'), QString::fromUtf8("Bucureşti Sectorul 1|BUCUREŞTI SECTORUL 3"));
  s.LoadSelSirutaLoc(1, 503, false, &l);
  EXPECT_EQ(l.ToStringList().join(u'|'), QString::fromUtf8("BUCUREŞTI SECTORUL 3"));
  // Selection kept around a nested dialog.
  s.SetSelSiruta(202);
  s.SaveSelectionData();
  s.SetSelSiruta(503);
  s.LoadSelSirutaTerAdm(true, 2, false);
  s.RestoreSelectionData();
  EXPECT_EQ(s.SelSiruta(), 202);
  EXPECT_EQ(s.GetSirutaTeritAdm(0), 501);
  EXPECT_EQ(s.SelSirSup(), 200);
}

TEST_F(Registers, SirutaSaveWritesTheSameFormatAndSortsByName) {
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  const QString plain = tmp.filePath(QStringLiteral("plain.csv"));
  ASSERT_TRUE(ObjSiruta().SaveToFile(plain, etUTF8, u';', false));
  TObjSiruta again;
  ASSERT_TRUE(again.LoadFromFile(plain));
  ASSERT_EQ(again.CountSiruta(), ObjSiruta().CountSiruta());
  for (int i = 0; i < again.CountSiruta(); ++i) {
    EXPECT_EQ(again.GetRec(i).DenLoc, ObjSiruta().GetRec(i).DenLoc);
    EXPECT_EQ(again.GetRec(i).CUI, ObjSiruta().GetRec(i).CUI);
  }
  const QString sorted = tmp.filePath(QStringLiteral("sorted.csv"));
  ASSERT_TRUE(ObjSiruta().SaveToFile(sorted, etANSI, u';', true));
  QStringList lines;
  ASSERT_TRUE(LoadRegisterLines(sorted, lines));
  QStringList names;
  for (const QString& l : lines.mid(1)) names << l.section(u';', 3, 3);
  EXPECT_EQ(names.join(u'|'),
            QString::fromUtf8("Bucureşti|Bucureşti|Bucureşti Sectorul 1|BUCUREŞTI SECTORUL 3|Cluj|Cluj-Napoca|"
                              "Cluj-Napoca|Dej|Floreşti|Floreşti|Luna de Sus|Gherla|Huedin|Ilfov|Snagov|Luna de Sus"));
  EXPECT_EQ(lines.at(1), QString::fromUtf8("20;1;40;Bucureşti;40"));
  TObjSiruta empty;
  TSaveResult why;
  EXPECT_FALSE(empty.SaveToFile(plain, etUTF8, u';', false, &why));
  EXPECT_FALSE(why.Reason.isEmpty());
}

TEST_F(Registers, SirutaSaveFaultsKeepTheOldFile) {
  test::TWriterUnderTest w;
  w.fileName = QString::fromUtf16(kSirutaFileName);
  w.original = QByteArrayLiteral("SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\r\n1;0;40;Old;1;;\r\n");
  w.save = [](const QString& path, QString* why) {
    TSaveResult r;
    const bool ok = ObjSiruta().SaveToFile(path, etUnicode, u';', false, &r);
    if (why) *why = r.Reason;
    return ok;
  };
  test::ExpectReadOnlyFileKept(w);
  test::ExpectMountFaultsHandled(w);
}

// ---------------------------------------------------------------- postal codes

TEST_F(Registers, PostalNumberAndBlockSyntax) {
  struct Nr {
    const char* list;
    const char* nr;
    bool extended, want;
  } nrs[] = {
      {"1-15", "7", false, true},        {"1-15", "8", false, false},     {"2-T", "8", false, true},
      {"2-t", "7", false, false},        {"1-15", "7A", false, false},    {"1-15", "7A", true, true},
      {"5A-5D", "5C", false, true},      {"5A-5D", "5E", false, false},   {"1-4", "3", false, true},
      {"12", "12", false, true},         {"12A", "12a", false, true},     {"6,8 (case)", "8", false, true},
      {"", "8", false, false},           {"1-15", "", false, false},      {"A1-A9", "A5", false, true},
      {"A1-A9", "B5", false, false},     {"A1-A9", "B5", true, true},     {"2-20", "21", false, false},
      {"3 - T", "99", false, true},
  };
  for (const Nr& c : nrs)
    EXPECT_EQ(NrInNrEnum(QString::fromUtf8(c.list), QString::fromUtf8(c.nr), c.extended), c.want)
        << c.list << " / " << c.nr << (c.extended ? " extended" : "");
  struct Bl {
    const char* list;
    const char* bl;
    const char* sc;
    bool want;
  } bls[] = {
      {"A5 SC. B", "A5", "B", true}, {"A5 SC. B", "A5", "C", false}, {"1-12", "7", "", true},
      {"1-12", "13", "", false},     {"5A-5D", "5B", "", true},      {"A7-D7", "C7", "", true},
      {"A7-D7", "E7", "", false},    {"C1", "c1", "", true},         {"", "C1", "", false},
      {"B1-B9", "B4", "", true},     {"B1-B9", "C4", "", false},
  };
  for (const Bl& c : bls)
    EXPECT_EQ(BlInBlEnum(QString::fromUtf8(c.list), QString::fromUtf8(c.bl), QString::fromUtf8(c.sc)), c.want)
        << c.list << " / " << c.bl;
  struct Txt {
    const char* list;
    const char* want;
  } txts[] = {
      {"1-9", "(1,3,5,7,9)"},    {"1-21", "(1,3,5,...,21)"}, {"1-4", "(1,2,3,4)"},
      {"2-T", "(2,4,6,etc.)"},  {"12, 5A-5D", "12, 5A-5D"},  {"5D-5A", ""},
      {"A2-A8", "(A2,A4,A6,A8)"}, {"7", "7"},
  };
  for (const Txt& c : txts) EXPECT_EQ(NrEnumToText(QString::fromUtf8(c.list)), QString::fromUtf8(c.want)) << c.list;
  EXPECT_EQ(NaturalStreetName(QStringLiteral("Viteazul, Mihai")), QStringLiteral("Mihai Viteazul"));
}

TEST_F(Registers, PostalCodeSearch) {
  const TObjCodPost& cp = ObjCodPost();
  const TStreetTypeTable& st = StreetTypeTable();
  struct Case {
    const char* what;
    int32_t siruta;
    const char* cartier;
    int tip;
    const char* str;
    const char* nr;
    const char* bl;
    const char* sc;
    bool ok;
    const char* code;
    int lines;
    bool ext;
  } cases[] = {
      {"whole locality", 202, "", 13, "Oricare", "3", "", "", true, "407281", 0, false},
      {"odd number", 101, "", 13, "Memorandumului", "7", "", "", true, "400114", 0, false},
      {"even open range", 101, "", 13, "Memorandumului", "8", "", "", true, "400115", 0, false},
      {"no number: both rows", 101, "", 13, "Memorandumului", "", "", "", true, "", 2, false},
      {"letters differ: extended", 101, "", 13, "Memorandumului", "7A", "", "", true, "", 1, true},
      {"natural-order name", 101, "", 13, "Mihai Viteazul", "", "", "", true, "400100", 0, false},
      {"block with staircase", 101, "", 13, "Dorobanţilor", "", "A5", "B", true, "400200", 0, false},
      {"block range", 101, "", 13, "Dorobantilor", "", "7", "", true, "400200", 0, false},
      {"block nowhere: street only", 101, "", 13, "Dorobanţilor", "", "Z9", "", true, "", 2, true},
      {"same code twice", 101, "", 1, "Eroilor", "", "", "", true, "600", 0, false},
      {"type given as text", 101, "", 7, "Unirii", "", "", "", true, "400500", 0, false},
      {"letter range", 101, "", 13, "Horea", "5C", "", "", true, "400300", 0, false},
      {"named district", 201, "Mănăştur", 13, "", "", "", "", true, "407400", 0, false},
      {"other district", 201, "Gheorgheni", 13, "", "", "", "", true, "407300", 0, false},
      {"unknown district: first row", 201, "Zorilor", 13, "", "", "", "", true, "407300", 0, false},
      {"no street: locality rows", 201, "", 13, "Principală", "", "", "", true, "", 3, false},
      {"unknown street", 101, "", 13, "Nicăieri", "1", "", "", false, "", 0, false},
      {"locality 0", 0, "", 13, "Horea", "", "", "", false, "", 0, false},
      {"leading zero kept", 503, "", 13, "Lânii", "", "", "", true, "031234", 0, false},
  };
  for (const Case& c : cases) {
    TStringList lines;
    QString code;
    bool ext = false;
    const bool ok = cp.FindCodPost(c.siruta, QString::fromUtf8(c.cartier), c.tip, QString::fromUtf8(c.str),
                                   QString::fromUtf8(c.nr), QString::fromUtf8(c.bl), QString::fromUtf8(c.sc), st,
                                   &lines, code, ext);
    EXPECT_EQ(ok, c.ok) << c.what;
    QString want = QString::fromUtf8(c.code);
    if (want == QLatin1String("600")) want = QStringLiteral("400600");
    EXPECT_EQ(code, want) << c.what;
    EXPECT_EQ(lines.Count(), c.lines) << c.what;
    EXPECT_EQ(ext, c.ext) << c.what;
  }
  TStringList lines;
  QString code;
  bool ext;
  ASSERT_TRUE(cp.FindCodPost(101, {}, 13, QStringLiteral("Memorandumului"), {}, {}, {}, st, &lines, code, ext));
  EXPECT_EQ(lines.Strings(0), QString::fromUtf8("Cod poştal: 400114; Strada: Memorandumului; Numere poştale: (1,3,5,...,15)"));
  EXPECT_EQ(lines.Strings(1), QString::fromUtf8("Cod poştal: 400115; Strada: Memorandumului; Numere poştale: (2,4,6,etc.)"));
  EXPECT_EQ(cp.GetCodPost(lines.ObjectInt(1)), QStringLiteral("400115"));
  ASSERT_TRUE(cp.FindCodPost(201, {}, 13, QString::fromUtf8("Principală"), {}, {}, {}, st, &lines, code, ext));
  EXPECT_EQ(lines.Strings(1), QString::fromUtf8("Cod poştal: 407400; Cartier/Zonă: Mănăştur"));
  EXPECT_FALSE(cp.FindCodPost(101, {}, 13, QStringLiteral("Horea"), {}, {}, {}, st, nullptr, code, ext));
  EXPECT_EQ(cp.FindUnicCodPostal(101, {}, 13, QStringLiteral("Memorandumului"), QStringLiteral("9"), {}, {}, st),
            QStringLiteral("400114"));
  EXPECT_EQ(cp.FindUnicCodPostal(101, {}, 13, QStringLiteral("Memorandumului"), {}, {}, {}, st), QString());
  // Codes, streets, rows.
  bool exist = false;
  EXPECT_TRUE(cp.FindSirutaCodPostal(QStringLiteral("400114"), 101, exist));
  EXPECT_TRUE(exist);
  EXPECT_FALSE(cp.FindSirutaCodPostal(QStringLiteral("400114"), 202, exist));
  EXPECT_TRUE(exist);
  EXPECT_FALSE(cp.FindSirutaCodPostal(QStringLiteral("999"), 101, exist));
  EXPECT_FALSE(exist);
  EXPECT_TRUE(cp.CodPostalExist(QStringLiteral("012345")));
  EXPECT_FALSE(cp.CodPostalExist(QStringLiteral("12345")));
  EXPECT_FALSE(cp.CodPostalExist(QString()));
  bool has = false;
  EXPECT_TRUE(cp.StreetExist(101, 13, QStringLiteral("Mihai Viteazul"), has));
  EXPECT_TRUE(has);
  EXPECT_FALSE(cp.StreetExist(101, 13, QStringLiteral("Mihai viteazul"), has));
  EXPECT_FALSE(cp.StreetExist(202, 13, QStringLiteral("Oricare"), has));
  EXPECT_FALSE(has);
  int tipOut = 0;
  EXPECT_EQ(cp.FindStreet(101, 13, QStringLiteral("Viteazul"), tipOut), QStringLiteral("Mihai Viteazul"));
  EXPECT_EQ(tipOut, 13);
  EXPECT_EQ(cp.FindStreet(101, 2, QStringLiteral("Eroilor"), tipOut), QStringLiteral("Eroilor"));
  EXPECT_EQ(tipOut, 1);
  EXPECT_EQ(cp.FindStreet(101, 13, QStringLiteral("Unirii"), tipOut), QStringLiteral("Unirii"));
  EXPECT_EQ(tipOut, -1);
  EXPECT_EQ(cp.GetCodPost(-1), QString());
  EXPECT_EQ(cp.GetCodPost(cp.Count()), QString());
  EXPECT_EQ(cp.GetRec(17).CodPost, QString()) << "a line of five fields is an empty row";
}

// ---------------------------------------------------------------- offices

TEST_F(Registers, CadastreOffices) {
  const TObjOcpiInfo& o = ObjOcpiInfo();
  EXPECT_EQ(o.CountJudete(), 6);
  EXPECT_EQ(o.FindJudWithSiruta(10), 1);
  EXPECT_EQ(o.FindJudWithSiruta(20), 4);
  EXPECT_EQ(o.FindJudWithSiruta(0), -1);
  EXPECT_EQ(o.FindJudWithSiruta(1001), -1);
  EXPECT_EQ(o.GetEmail(1), QStringLiteral("cj@ancpi.ro"));
  EXPECT_EQ(o.GetRpdEmail(1), QStringLiteral("rpd.cj@ancpi.ro"));
  EXPECT_EQ(o.GetWeb(4), QStringLiteral("www.b.ancpi.ro"));
  EXPECT_EQ(o.GetOcpi(2), QString()) << "code 0 is an empty row";
  EXPECT_EQ(o.GetJudet(3), QString()) << "code 1001 is an empty row";
  EXPECT_EQ(o.GetWeb(-1), QString());
  EXPECT_EQ(o.GetWeb(o.CountJudete()), QString());
  EXPECT_EQ(o.GetTel(1) + o.GetFax(1), QStringLiteral("0264-4001000264-400101"));
  // Header and one county load; a header alone does not.
  QTemporaryDir tmp;
  const QString two = tmp.filePath(QStringLiteral("two.csv"));
  QFile f(two);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("COD;JUDET\r\n10;CLUJ;OCPI\r\n");
  f.close();
  TObjOcpiInfo fresh;
  ASSERT_TRUE(fresh.LoadOcpiInfoFromFile(two));
  EXPECT_EQ(fresh.FindJudWithSiruta(10), 1);
}

// ---------------------------------------------------------------- parser

TEST_F(Registers, ParserKeywordGroups) {
  struct Case {
    const char* text;
    int32_t siruta;
    int dtype;
    const char* dname;
    int stype;
    const char* sname;
    const char* nr;
    const char* bl;
    const char* sc;
    const char* et;
    const char* ap;
    const char* section;
    const char* zip;
    const char* rem;
    bool neident;
  } cases[] = {
      {"Jud. Cluj, Com. Floreşti, Sat Luna de Sus, Str. Principală, nr. 5, bl. A2, sc. 1, et. 3, ap. 12", 202, -1, "",
       13, "Principală", "5", "A2", "1", "3", "12", "", "407281", "", false},
      {"Str. Mihai Viteazul nr. 7", 0, -1, "", 13, "Mihai", "7", "", "", "", "", "", "", "Viteazul", false},
      {"nr. 12 bis, bl. 4", 0, -1, "", -1, "", "12 bis", "4", "", "", "", "", "", "", false},
      {"nr. 12 bis bl. 4", 0, -1, "", -1, "", "12 bis", "4", "", "", "", "", "", "", false},
      {"Intrarea Florilor, nr. 3", 0, -1, "", 7, "Florilor", "3", "", "", "", "", "", "", "", false},
      {"Careul Nord", 0, 0, "Nord", 3, "Nord", "", "", "", "", "", "", "", "", false},
      {"Com. Floreşti, Localitatea neidentificată", 200, -1, "", -1, "", "", "", "", "", "", "", "999", "", true},
      {"Bucureşti, Sector 3, Str. Lânii", 503, -1, "", 13, "Lânii", "", "", "", "", "", "", "031234", "Bucureşti,",
       false},
      {"Mun. Bucureşti, Sector 3, Str. Lânii", 503, -1, "", 13, "Lânii", "", "", "", "", "", "", "031234",
       "Mun. Bucureşti,", false},
      {"Jud. Ilfov, Com. Snagov, Sat Luna de Sus, PARTER", 811, -1, "", -1, "", "", "", "", "Parter", "", "", "", "",
       false},
      {"Mun. Cluj-Napoca, Loc. Cluj-Napoca, Bd. Eroilor, tronson 2", 101, -1, "", 1, "Eroilor", "", "", "", "", "",
       "2", "400600", "", false},
      {"Loc. Cluj-Napoca, Cartier Gheorgheni, Calea Turzii, ap. 4", 101, 1, "Gheorgheni", 2, "Turzii", "", "", "",
       "", "4", "", "", "", false},
      {"cod postal 012345, Oraş necunoscut", 0, -1, "", -1, "", "", "", "", "", "", "", "012345",
       "Oraş necunoscut", false},
      {"Str. -, nr. 5", 0, -1, "", -1, "", "5", "", "", "", "", "", "", "", false},
      {"Jud. Necunoscut, Str. Mare", 0, -1, "", 13, "Mare", "", "", "", "", "", "", "", "Jud. Necunoscut,", false},
  };
  for (const Case& c : cases) {
    TAddress a;
    QString rem = QStringLiteral("unchanged");
    const bool ok = a.LoadFromTextLine(QString::fromUtf8(c.text), rem);
    const QString what = QString::fromUtf8(c.text);
    EXPECT_TRUE(ok) << what.toStdString();
    EXPECT_EQ(a.Siruta(), c.siruta) << what.toStdString();
    EXPECT_EQ(a.DistrictType, c.dtype) << what.toStdString();
    EXPECT_EQ(a.DistrictName(), QString::fromUtf8(c.dname)) << what.toStdString();
    EXPECT_EQ(a.StreetType, c.stype) << what.toStdString();
    EXPECT_EQ(a.StreetName(), QString::fromUtf8(c.sname)) << what.toStdString();
    EXPECT_EQ(a.PostalNumber, QString::fromUtf8(c.nr)) << what.toStdString();
    EXPECT_EQ(a.Block, QString::fromUtf8(c.bl)) << what.toStdString();
    EXPECT_EQ(a.Entry, QString::fromUtf8(c.sc)) << what.toStdString();
    EXPECT_EQ(a.Floor, QString::fromUtf8(c.et)) << what.toStdString();
    EXPECT_EQ(a.ApNo, QString::fromUtf8(c.ap)) << what.toStdString();
    EXPECT_EQ(a.Section, QString::fromUtf8(c.section)) << what.toStdString();
    if (QByteArray(c.zip) != "999") { EXPECT_EQ(a.ZipCode, QString::fromUtf8(c.zip)) << what.toStdString(); }
    EXPECT_EQ(rem, QString::fromUtf8(c.rem)) << what.toStdString();
    EXPECT_EQ(a.IsLocNeident, c.neident) << what.toStdString();
  }
  TAddress a;
  QString rem = QStringLiteral("kept");
  EXPECT_FALSE(a.LoadFromTextLine(QStringLiteral("   "), rem));
  EXPECT_EQ(rem, QStringLiteral("kept"));
  EXPECT_FALSE(a.LoadFromTextLine(QStringLiteral("nimic de recunoscut"), rem));
  EXPECT_EQ(rem, QStringLiteral("nimic de recunoscut"));
  // A postal code the register does not hold is neither stored nor lost.
  EXPECT_FALSE(a.LoadFromTextLine(QStringLiteral("cod postal 030000"), rem));
  EXPECT_EQ(a.ZipCode, QString());
  EXPECT_EQ(rem, QStringLiteral("cod postal 030000"));
}

TEST(ParserWithoutRegister, NamesStayInTheRemainder) {
  ResetVocabRegisters();
  TAddress a;
  QString rem;
  EXPECT_TRUE(a.LoadFromTextLine(QStringLiteral("Jud. Cluj, Str. Mare, nr. 3"), rem));
  EXPECT_EQ(a.Siruta(), 0);
  EXPECT_EQ(a.StreetName(), QStringLiteral("Mare"));
  EXPECT_EQ(rem, QStringLiteral("Jud. Cluj,"));
}
