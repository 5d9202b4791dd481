// The parcel search filters without the window: person lines, the
// localities' exclusive first entry, the area bounds, counters and clearing,
// the lists handed to the query, the "FilterDBT" section read back by
// python3's configparser, and the search over a mkmdb extract with the
// reasons it is refused.
#include <gtest/gtest.h>

#include "DdaptConst.h"
#include "DdaptDB.h"
#include "DdaptFoundRows.h"
#include "FilterDBT.h"
#include "MyIniFis.h"
#include "PlovitTest.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace plovit::cadastre;
namespace test = plovit::test;

namespace {

TFilterDBT WithExtract() {
  TLocalitatiList loc;
  loc.Add({QStringLiteral("Fără localitate"), -1});
  loc.Add({QStringLiteral("Ştefăneşti"), 1});
  loc.Add({QStringLiteral("Bălteni"), 2});
  TCategFolList cat;
  cat.Add({QStringLiteral("A"), QStringLiteral("Arabil"), 11});
  cat.Add({QStringLiteral("PD"), QStringLiteral("Păduri"), 12});
  TFilterDBT f;
  f.SetExtractLists(loc, cat);
  return f;
}

}  // namespace

TEST(FilterDBT, PersonLinesWithAndWithoutTheFirstNameOption) {
  struct Case {
    const char *line, *sep;
    bool ignore;
    QStringList nume, prenume, ini;
  };
  const Case cases[] = {
      {"POP I. ION-VASILE", "-", false, {"POP"}, {"ION"}, {"I."}},
      {"POP ION", "-", false, {"POP"}, {"ION"}, {""}},
      {"POP", "-", false, {"POP"}, {""}, {""}},
      {"POP ION VASILE", "", false, {"POP"}, {"ION"}, {""}},
      {"POP  I.  ION", "", false, {"POP"}, {"ION"}, {"I."}},
      {"POP ION", "", true, {"POP", "POP ION"}, {"ION", ""}, {"", ""}},
      {"POP", "", true, {"POP"}, {""}, {""}},
      {"POP*\r\n\r\nIONESCU A. MARIA\r\n", ",", false, {"POP*", "IONESCU"}, {"", "MARIA"}, {"", "A."}},
  };
  for (const Case& c : cases) {
    const TDbtPersonLists p = TFilterDBT::ParsePersons(QString::fromUtf8(c.line), QString::fromUtf8(c.sep), c.ignore);
    EXPECT_EQ(p.Nume, c.nume) << c.line;
    EXPECT_EQ(p.Prenume, c.prenume) << c.line;
    EXPECT_EQ(p.IniTata, c.ini) << c.line;
  }
}

TEST(FilterDBT, LocalitiesAreaCountersAndClearing) {
  TFilterDBT f = WithExtract();
  // "Fără localitate" excludes the others, both ways.
  f.Loc.SetChecked(1, true), f.Loc.SetChecked(2, true);
  f.Loc.SetChecked(0, true);
  f.LocalityClicked(0);
  EXPECT_EQ(f.Loc.CountChecked(), 1);
  EXPECT_TRUE(f.Loc.Checked(0));
  f.Loc.SetChecked(2, true);
  f.LocalityClicked(2);
  EXPECT_FALSE(f.Loc.Checked(0));
  EXPECT_TRUE(f.Loc.Checked(2));
  // Area: a minimum above the maximum is copied into it.
  f.SetSupMin(500);
  EXPECT_EQ(f.SupMax, 500);
  f.SetSupMax(800);
  f.SetSupMin(100);
  EXPECT_EQ(f.SupMax, 800);
  EXPECT_EQ(f.SupCount(), 1);
  f.ClearSup();
  EXPECT_EQ(f.SupCount(), 0);
  // Counters: ticked entries, memo lines, the area.
  EXPECT_EQ(f.CountActiveFilters(), 1);
  f.MemoNrTarla = QStringLiteral("12\r\n13");
  f.MemoPers = QStringLiteral("POP\r\n");
  f.TipTitlu.SetChecked(0, true);
  f.SupMax = 1e-9;  // not an area condition
  EXPECT_EQ(f.CountActiveFilters(), 5);
  // Only a sort option: "Ştergeţi toate filtrele" enabled with no filter.
  TFilterDBT g = WithExtract();
  EXPECT_FALSE(g.ClearAllEnabled());
  g.SortSup = true;
  EXPECT_EQ(g.CountActiveFilters(), 0);
  EXPECT_TRUE(g.ClearAllEnabled());
  // The clear buttons take their options along; clearing all leaves nothing.
  f.InclDerivTarla = f.SortTarla = f.IgnorePrenume = f.InclDerivTitlu = f.SortParc = true;
  f.ClearNrTarla();
  EXPECT_TRUE(f.MemoNrTarla.isEmpty());
  EXPECT_FALSE(f.InclDerivTarla || f.SortTarla);
  EXPECT_TRUE(f.SortParc);
  f.ClearAll();
  EXPECT_EQ(f.CountActiveFilters(), 0);
  EXPECT_FALSE(f.ClearAllEnabled());
  // Leaving a memo cleans it.
  EXPECT_EQ(TFilterDBT::CleanMemo(QStringLiteral(" 12 \r\n\r\n12\r\nab\tc\r\nAB\tC\r\n 7")),
            QStringLiteral("12\r\nabc\r\n7"));
}

TEST(FilterDBT, ListsHandedToTheQuery) {
  TFilterDBT f = WithExtract();
  f.Loc.SetChecked(0, true);
  f.DestTeren.SetChecked(0, true), f.DestTeren.SetChecked(1, true);
  f.CategFol.SetChecked(1, true);
  f.TipTitlu.SetChecked(0, true), f.TipTitlu.SetChecked(7, true);
  for (int i : {0, 4, 5, 6}) f.StareTitlu.SetChecked(i, true);  // Original, Printat, both duplicates
  f.MemoNrCadIE = QStringLiteral("*");
  f.MemoNrTitlu = QStringLiteral("9b\r\n12");
  f.SupMin = 500, f.SupMax = 500;
  f.SortTarla = true;
  const TDbtFilterLists l = f.BuildLists(QStringLiteral(" "));
  EXPECT_EQ(l.LocId, QStringList{"-1"});
  EXPECT_EQ(l.DestTeren, (QStringList{"1", "0"}));
  EXPECT_EQ(l.CategFolId, QStringList{"12"});
  EXPECT_EQ(l.TipTitlu, (QStringList{"0", "7"}));
  EXPECT_EQ(l.StareTitlu, (QStringList{"3", "7"}));
  EXPECT_TRUE(l.FindDuplicatDa && l.FindDuplicatNu);
  EXPECT_EQ(l.NrCadIE, QStringList{"*"});
  EXPECT_EQ(l.NrTitlu, (QStringList{"9b", "12"}));
  EXPECT_EQ(l.SupMin, 500);
  EXPECT_TRUE(l.SortTarla);
  EXPECT_FALSE(l.SortParc);
}

// The section as python3's configparser reads it, and read back: a memo
// holding TABs, line ends and backslashes comes back as it was; the lists of
// the extract by text only while they are known; "Reţine filtrul" off
// leaves "KeepFilter" alone.
TEST(FilterDBT, SectionWrittenWholeAndReadBack) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("Plovit.ini"));
  TFilterDBT f = WithExtract();
  f.Loc.SetChecked(2, true);
  f.CategFol.SetChecked(1, true);
  f.DestTeren.SetChecked(1, true);
  f.StareTitlu.SetChecked(3, true);
  f.TipTitlu.SetChecked(2, true), f.TipTitlu.SetChecked(5, true);
  f.MemoNrCadIE = QStringLiteral("C:\\new\\tab\r\n1\t2");
  f.MemoPers = QStringLiteral("POP I. ION\r\nŞTEFĂNESCU");
  f.SupMin = 12.5, f.SupMax = 1000;
  f.InclDerivParc = f.SortSup = true;
  {
    plovit::TIniFis ini(file, false);
    ini.WriteString(QStringLiteral("FilterDBT"), QStringLiteral("Stale"), QStringLiteral("x"));
    f.WriteToIni(ini);
    ASSERT_TRUE(ini.UpdateFile());
  }
  const QString s = test::PyIniSection(file, QStringLiteral("FilterDBT"));
  const QStringList keys = s.split(QLatin1Char('\n'));
  EXPECT_FALSE(s.contains(QStringLiteral("Stale")));
  for (const char* k : {"KeepFilter=", "Locality_Count=1", "Locality_Value0=Bălteni", "Extravilan=", "CategFol_Value0=Păduri",
                        "TipTitlu_Count=2", "TipTitlu_Checked0=2", "TipTitlu_Checked1=5", "StareTitlu_Checked0=3",
                        "LstNrCadIE=C:\\\\new\\\\tab\\r\\n1\\t2", "LstPers=POP I. ION\\r\\nŞTEFĂNESCU", "SupMin=12.5"})
    EXPECT_TRUE(s.contains(QString::fromUtf8(k))) << k << "\n" << s.toStdString();

  TFilterDBT back = WithExtract();
  back.ReadFromIni(plovit::TIniFis(file, true));
  EXPECT_EQ(back.MemoNrCadIE, f.MemoNrCadIE);
  EXPECT_EQ(back.MemoPers, f.MemoPers);
  EXPECT_TRUE(back.Loc.Checked(2));
  EXPECT_EQ(back.Loc.CountChecked(), 1);
  EXPECT_TRUE(back.CategFol.Checked(1));
  EXPECT_TRUE(back.DestTeren.Checked(1) && !back.DestTeren.Checked(0));
  EXPECT_TRUE(back.TipTitlu.Checked(2) && back.TipTitlu.Checked(5));
  EXPECT_EQ(back.TipTitlu.CountChecked(), 2);
  EXPECT_EQ(back.SupMin, 12.5);
  EXPECT_TRUE(back.InclDerivParc && back.SortSup && !back.SortTarla);
  // Read before connecting: no localities or land uses to restore.
  TFilterDBT early;
  early.ReadFromIni(plovit::TIniFis(file, true));
  EXPECT_EQ(early.Loc.Count(), 0);
  EXPECT_EQ(early.MemoPers, f.MemoPers);
  // Written without the extract: the localities and land uses are dropped.
  {
    plovit::TIniFis ini(file, false);
    early.WriteToIni(ini);
    ASSERT_TRUE(ini.UpdateFile());
  }
  EXPECT_FALSE(test::PyIniSection(file, QStringLiteral("FilterDBT")).contains(QStringLiteral("Locality")));
  // "Reţine filtrul" off: only "KeepFilter", and a new filter starts empty.
  f.KeepFilter = false;
  {
    plovit::TIniFis ini(file, false);
    f.WriteToIni(ini);
    ASSERT_TRUE(ini.UpdateFile());
  }
  EXPECT_EQ(test::PyIniSection(file, QStringLiteral("FilterDBT")), QStringLiteral("KeepFilter=0"));
  TFilterDBT fresh = WithExtract();
  fresh.ReadFromIni(plovit::TIniFis(file, true));
  EXPECT_FALSE(fresh.KeepFilter);
  EXPECT_EQ(fresh.CountActiveFilters(), 0);
  // A stored "Fără localitate" beside another locality is dropped on reading.
  {
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::WriteOnly));
    raw.write("[FilterDBT]\r\nKeepFilter=1\r\nLocality_Count=2\r\nLocality_Value0=F\xC4\x83r\xC4\x83 localitate\r\n"
              "Locality_Value1=B\xC4\x83lteni\r\n");
  }
  TFilterDBT both = WithExtract();
  both.ReadFromIni(plovit::TIniFis(file, true));
  EXPECT_FALSE(both.Loc.Checked(0));
  EXPECT_TRUE(both.Loc.Checked(2));
}

TEST(FilterDBT, SearchRefusedWithItsMessageOrRunOverTheExtract) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString runDir = dir.path() + QStringLiteral("/run");
  QDir().mkpath(runDir);
  QFile::setPermissions(runDir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  qputenv("PLOVIT_RUNTIME_DIR", runDir.toUtf8());
  if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
    qputenv("PLOVIT_MDBREAD", (test::BinDir() + QStringLiteral("/plovit-mdbread")).toUtf8());
  const QString mdb = dir.filePath(QStringLiteral("reports.mdb"));
  EXPECT_EQ(SearchRefusal(QString(), nullptr), 296);
  EXPECT_EQ(SearchRefusal(mdb, nullptr), 297);
  const auto r = test::Run(QStringLiteral("python3"),
                           {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                            test::SourceDir() + QStringLiteral("/cadastre/titles/tests/data/reports.json"), mdb});
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  EXPECT_EQ(SearchRefusal(mdb, nullptr), -1);
  TddaptDB db(mdb);
  EXPECT_EQ(SearchRefusal(mdb, &db), 294);
  ASSERT_TRUE(db.Connect());
  EXPECT_EQ(SearchRefusal(mdb, &db), 0);

  TFilterDBT f;
  TDdaptFoundRows all, some;
  ASSERT_TRUE(ExecuteSearch(&db, f, false, QString(), &all));
  f.MemoNrTitlu = QStringLiteral("12");
  ASSERT_TRUE(ExecuteSearch(&db, f, true, QString(), &some));
  ASSERT_GT(all.rowCount(), some.rowCount());
  ASSERT_GT(some.rowCount(), 0);
  for (int i = 0; i < some.rowCount(); ++i) EXPECT_EQ(some.Value(i, QStringLiteral("no_titlu")).toString(), QStringLiteral("12"));
  // The filter is not applied when the search asks for every parcel.
  TDdaptFoundRows again;
  ASSERT_TRUE(ExecuteSearch(&db, f, false, QString(), &again));
  EXPECT_EQ(again.rowCount(), all.rowCount());
}
