// The import filter tables as their editors hold them: the built-in rows
// accepted write only the switches (authority) or no section (number); one
// changed row writes every row with exact per-filter counts; what is written
// is read back by python3's configparser and by the normalisers, which then
// apply the changed row; ".fia"/".fina" round trips clear what the file does
// not fill; the oldest authority section upgraded and read; adding a county's
// units, notaries and executors without repeats; a read-only "VUD.ini".
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "../../vocab/tests/RecordingSink.h"
#include "DeedTypes.h"
#include "FilterRowsIni.h"
#include "FiltreActTables.h"
#include "FiltruAutAct.h"
#include "FiltruNrAct.h"
#include "MyIniFis.h"
#include "OptVUDUpgrade.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }
const QString kB = QString(QChar(0x2022));

class FiltreTables : public ::testing::Test {
 protected:
  void SetUp() override { cadastre::ResetVudGlobals(); }
  void TearDown() override { cadastre::ResetVudGlobals(); }
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  QString Vud() const { return dir.filePath(U("VUD.ini")); }
};

QStringList SectionKeys(const QString& file, const QString& section) {
  TIniFis ini(file, true);
  QStringList keys;
  ini.ReadSection(section, keys);
  return keys;
}

TEST_F(FiltreTables, AuthorityDefaultsWriteOnlyTheSwitches) {
  TFiltreAutActTables t;
  t.LoadFromVud(Vud());  // no file: the built-in rows
  ASSERT_TRUE(t.IsDefValues());
  const int counts[] = {1, 463, 471, 51, 461, 25, 458, 1};
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(t.Rows(k).size(), counts[k - 1]) << k;
  t.ChgAutMaj = true;
  QString why;
  ASSERT_TRUE(t.SaveToVud(Vud(), &why)) << why.toStdString();
  EXPECT_EQ(SectionKeys(Vud(), t.VudSection()), (QStringList{U("AplicaNumeUAT"), U("AddComisTP"), U("ChgAutMaj")}));
  TFiltruAutAct norm(std::make_unique<TIniFis>(Vud(), true).get());
  EXPECT_EQ(norm.FilterAnsi(3).size(), 471);  // the built-in tables
  EXPECT_TRUE(norm.ChgAutMaj());
  // A section with "Count" 0 reads as nothing: the editor starts with the built-in rows.
  {
    TIniFis ini(Vud(), false);
    ini.WriteInteger(t.VudSection(), U("Count"), 0);
  }
  TFiltreAutActTables u;
  u.LoadFromVud(Vud());
  EXPECT_TRUE(u.IsDefValues());
}

TEST_F(FiltreTables, AuthorityOneChangeWritesEveryRowAndTheNormaliserUsesIt) {
  PLOVIT_REQUIRE_PY_MODULE("configparser");
  TFiltreAutActTables t;
  t.LoadDefValues();
  const int r = t.FindRowByText(2, 1, U(" ADMINISTATIA "), false);
  ASSERT_GT(r, 0);
  t.SetCell(2, r, 2, U(" ADMINISTRAȚIA ZZ "));
  EXPECT_FALSE(t.IsDefValues());
  ASSERT_TRUE(t.SaveToVud(Vud(), nullptr));
  // python3 reads the UTF-16 file: 1,930 rows, the counts per filter and in all.
  const QStringList lines = test::PyIniSection(Vud(), t.VudSection()).split(u'\n', Qt::SkipEmptyParts);
  QHash<QString, QString> kv;
  for (const QString& l : lines) kv.insert(l.section(u'=', 0, 0), l.section(u'=', 1));
  EXPECT_EQ(kv.value(U("Count")), U("1930"));
  const char* counts[] = {"1", "463", "471", "51", "461", "25", "458", "1"};
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(kv.value(U("Count") + QString::number(k)), U(counts[k - 1])) << k;
  EXPECT_EQ(kv.value(U("Row1")), U("\"1") + kB + U("CFR") + kB + U(" C.F.R. \""));
  EXPECT_EQ(kv.value(U("Row") + QString::number(1 + r)), U("\"2") + kB + U(" ADMINISTATIA ") + kB + U(" ADMINISTRAȚIA ZZ \""));
  EXPECT_FALSE(kv.contains(U("Row1931")));
  // The normaliser reads the same rows and applies the changed one.
  TIniFis ini(Vud(), true);
  TFiltruAutAct norm(&ini);
  EXPECT_EQ(norm.Filter(2).size(), 463);
  EXPECT_TRUE(norm.FilterAuthority(U("ADMINISTATIA X"), QString()).contains(U("ZZ")));
  // And the editor reads back exactly what it wrote.
  TFiltreAutActTables back;
  back.LoadFromVud(Vud());
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(back.Rows(k), t.Rows(k)) << k;
}

TEST_F(FiltreTables, NumberDefaultsEraseTheSectionAndOneChangeWritesAll) {
  PLOVIT_REQUIRE_PY_MODULE("configparser");
  {
    TIniFis ini(Vud(), false);
    ini.WriteInteger(U("GridFilterNrActV1"), U("Count"), 3);
    ini.WriteString(U("Other"), U("Keep"), U("1"));
  }
  TFiltreNrActTables t;
  t.LoadDefValues();
  ASSERT_TRUE(t.IsDefValues());
  ASSERT_TRUE(t.SaveToVud(Vud(), nullptr));
  EXPECT_FALSE(TIniFis(Vud(), true).SectionExists(t.VudSection()));
  EXPECT_TRUE(TIniFis(Vud(), true).SectionExists(U("Other")));
  // Filter 4 shows types by name; change one row's type and write.
  ASSERT_EQ(t.Rows(4).size(), 645);
  const QString hot = GetDeedTypeItem(GetDeedTypeIndexByCode(U("HOT"))).Name;
  ASSERT_FALSE(hot.isEmpty());
  t.SetCell(4, 1, 1, U("ZZTEST"));
  t.SetCell(4, 1, 2, hot);
  ASSERT_TRUE(t.SaveToVud(Vud(), nullptr));
  const QStringList lines = test::PyIniSection(Vud(), t.VudSection()).split(u'\n', Qt::SkipEmptyParts);
  QHash<QString, QString> kv;
  for (const QString& l : lines) kv.insert(l.section(u'=', 0, 0), l.section(u'=', 1));
  const int counts[] = {15, 9, 1286, 645, 42, 345, 86, 41};
  int sum = 0;
  for (int k = 1; k <= 8; ++k) {
    EXPECT_EQ(kv.value(U("Count") + QString::number(k)).toInt(), counts[k - 1]) << k;
    sum += counts[k - 1];
  }
  EXPECT_EQ(kv.value(U("Count")).toInt(), sum);  // 2,469: one per row written
  EXPECT_TRUE(kv.contains(U("Row2469")));
  EXPECT_FALSE(kv.contains(U("Row2470")));
  EXPECT_EQ(kv.value(U("Row") + QString::number(15 + 9 + 1286 + 1)), U("\"4") + kB + U("ZZTEST") + kB + U("HOT\""));
  EXPECT_EQ(kv.value(U("Row2469")).left(3), U("\"8") + kB);
  // Back as the name; the normaliser finds the changed row.
  TFiltreNrActTables back;
  back.LoadFromVud(Vud());
  EXPECT_EQ(back.Rows(4).at(0), (TStringsArray{U("ZZTEST"), hot}));
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(back.Rows(k), t.Rows(k)) << k;
  TIniFis ini(Vud(), true);
  TFiltruNrAct norm(&ini);
  QString nr = U("ZZTEST 12");
  EXPECT_EQ(norm.FindFirstNameDeedType(nr, QString(), 0, nr), static_cast<int16_t>(GetDeedTypeIndexByCode(U("HOT"))));
  EXPECT_EQ(nr, U("12"));
  // A name that is no deed type is stored with an empty code and comes back empty.
  back.SetCell(7, 1, 2, U("no such type"));
  ASSERT_TRUE(back.SaveToVud(Vud(), nullptr));
  TFiltreNrActTables again;
  again.LoadFromVud(Vud());
  EXPECT_EQ(again.Rows(7).at(0).at(1), QString());
}

TEST_F(FiltreTables, FilterFilesRoundTripAndClearWhatTheyDoNotFill) {
  TFiltreAutActTables t;
  t.SetRows(1, {{U("ABC"), U(" A.B.C. ")}});
  t.SetRows(8, {{U("POP ION"), U("Pop Ion"), U("NP")}, {U("X"), U("Y"), QString()}});
  t.SetRows(5, {{U(" ZZ "), QString()}});  // an empty last cell comes back
  t.AplicaNumeUAT = false;
  const QString fia = dir.filePath(U("a.fia"));
  ASSERT_TRUE(t.SaveToFile(fia, nullptr));
  QFile raw(fia);
  ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
  EXPECT_TRUE(raw.read(2) == QByteArray("\xFF\xFE", 2));  // UTF-16 with its mark
  TFiltreAutActTables u;
  u.LoadDefValues();
  ASSERT_TRUE(u.LoadFromFile(fia, nullptr));
  EXPECT_FALSE(u.AplicaNumeUAT);
  EXPECT_EQ(u.Rows(1), t.Rows(1));
  EXPECT_EQ(u.Rows(8), t.Rows(8));
  EXPECT_EQ(u.Rows(5), t.Rows(5));
  ASSERT_TRUE(t.SaveToVud(Vud(), nullptr));
  {
    TIniFis ini(Vud(), true);
    TFiltruAutAct norm(&ini);
    ASSERT_EQ(norm.Filter(5).size(), 1);
    EXPECT_EQ(norm.Filter(5).at(0).Str2, QString());
  }
  // Filter 2 was stored empty: its single row is empty now, not the built-in one.
  ASSERT_EQ(u.Rows(2).size(), 1);
  EXPECT_FALSE(u.HasText(2));
  // A file without the section changes nothing; a missing file says why.
  QString why;
  EXPECT_FALSE(u.LoadFromFile(dir.filePath(U("none.fia")), &why));
  EXPECT_TRUE(why.contains(U("none.fia")));

  TFiltreNrActTables n;
  n.LoadDefValues();
  n.SetRows(3, {{U("A"), U("B")}});
  const QString fina = dir.filePath(U("a.fina"));
  ASSERT_TRUE(n.SaveToFile(fina, nullptr));
  EXPECT_TRUE(TIniFis(fina, true).SectionExists(U("FilterFina")));
  TFiltreNrActTables m;
  ASSERT_TRUE(m.LoadFromFile(fina, nullptr));
  for (int k = 1; k <= 8; ++k) EXPECT_EQ(m.Rows(k), n.Rows(k)) << k;
}

TEST_F(FiltreTables, CleaningCaseAndAbbreviations) {
  TFiltreAutActTables t;
  t.SetRows(2, {{QString(), U("x")}, {U("A"), U("B")}, {QString(), QString()}});
  t.DelEmptyRows(2);
  EXPECT_EQ(t.Rows(2), (QList<TStringsArray>{{U("A"), U("B")}}));
  t.SetRows(3, {{QString(), U("only")}});
  t.DelEmptyRows(3);  // one row stays
  EXPECT_EQ(t.Rows(3).size(), 1);
  EXPECT_EQ(TFiltreAutActTables::NormAbbrevKey(U("  spclep judet ")), U("SPCLEP"));
  t.SetRows(4, {{U(" anaf "), U(" ANAF ")}});
  t.NormAbbrevKeys(4);
  EXPECT_EQ(t.Rows(4).at(0).at(0), U("ANAF"));
  EXPECT_EQ(TFiltreTables::ChangeTextCase(U("ştefan cel mare"), TTextCase::Title), U("Ştefan Cel Mare"));
  EXPECT_EQ(TFiltreTables::ChangeTextCase(U("Ţară"), TTextCase::NoDiacritics), U("Tara"));
  EXPECT_EQ(TFiltreTables::ChangeTextCase(U("ăb"), TTextCase::Upper), U("ĂB"));
  // A text the stored form cannot carry is found.
  t.SetCell(8, 1, 2, U("A\xE2\x80\xA2" "B"));
  int k = 0, r = 0, c = 0;
  ASSERT_TRUE(t.FindUnstorableCell(k, r, c));
  EXPECT_EQ((QList<int>{k, r, c}), (QList<int>{8, 1, 2}));
  const struct {
    const char* text;
    bool storable;
  } cases[] = {{" C.F.R. ", true},          {"ADMINISTRATIA NATIONALA \" APELE ROMANE \"", true},
               {"\"AB", true},  {"\"AB\"", false},             {"A\xE2\x80\xA2" "B", false},
               {"\"A\xE2\x80\xA2" "B\"", false}, {"a\nb", false},
               {"", true}};
  for (const auto& cs : cases) EXPECT_EQ(IsStorableFilterText(U(cs.text)), cs.storable) << cs.text;
  // Every built-in cell can be stored.
  TFiltreAutActTables a;
  a.LoadDefValues();
  TFiltreNrActTables n;
  n.LoadDefValues();
  EXPECT_FALSE(a.FindUnstorableCell(k, r, c)) << k << " " << r << " " << c;
  EXPECT_FALSE(n.FindUnstorableCell(k, r, c)) << k << " " << r << " " << c;
}

TEST_F(FiltreTables, UnitsNotariesAndExecutorsAddedWithoutRepeats) {
  TFiltreAutActTables t;
  t.LoadDefValues();
  const TStringsArray units{U("Ştei"), U("Bistriţa-Năsăud"), U("Zzzgâr")};
  const qsizetype before = t.Rows(7).size();
  const int added = t.AddUatNames(units);
  EXPECT_EQ(t.Rows(7).size(), before + added);
  EXPECT_GE(added, 1);
  EXPECT_EQ(t.AddUatNames(units), 0);
  EXPECT_EQ(t.Rows(7).size(), before + added);
  const int r = t.FindRowByText(7, 1, U(" ZZZGAR "), false);
  ASSERT_GT(r, 0);
  EXPECT_EQ(t.Rows(7).at(r - 1).at(1), U(" Zzzgâr "));
  // Filter 8: the folded name is the search text; a second time updates.
  EXPECT_EQ(t.AddNames({U("Popescu Ștefan"), U("SCPEJ X")}, {QString(), U("SCPEJ")}), 2);
  EXPECT_EQ(t.Rows(8).size(), 2);
  EXPECT_EQ(t.Rows(8).at(0), (TStringsArray{U("POPESCU STEFAN"), U("Popescu Ștefan"), QString()}));
  EXPECT_EQ(t.AddNames({U("Popescu Ștefan")}, {U("NP")}), 0);
  EXPECT_EQ(t.Rows(8).at(0).at(2), U("NP"));
  // The normaliser takes the names with their titles.
  ASSERT_TRUE(t.SaveToVud(Vud(), nullptr));
  TIniFis ini(Vud(), true);
  TFiltruAutAct norm(&ini);
  EXPECT_EQ(norm.FilterName().size(), 2);
}

TEST_F(FiltreTables, OldestSectionUpgradedThenRead) {
  {
    TIniFis ini(Vud(), false);
    const QString s = U("GridFiltruAutAct");
    ini.WriteInteger(s, U("Count"), 3);
    ini.WriteInteger(s, U("Count1"), 1);
    ini.WriteInteger(s, U("Count8"), 1);
    ini.WriteStringGhili(s, U("Row1"), U("ABC") + kB + U(" A.B.C. ") + kB + U("1"));
    ini.WriteStringGhili(s, U("Row2"), U("X") + kB + U("Y") + kB + U("0"));  // no filter: dropped
    ini.WriteStringGhili(s, U("Row3"), U("POP") + kB + U("Pop") + kB + U("8"));
    cadastre::UpgradeFilterAutActIni(ini, s);
    ini.CopySection(U("GridFilterAutAct"), U("GridFilterAutActV1"), true);
  }
  TFiltreAutActTables t;
  t.LoadFromVud(Vud());
  EXPECT_EQ(t.Rows(1), (QList<TStringsArray>{{U("ABC"), U(" A.B.C. ")}}));
  EXPECT_EQ(t.Rows(8), (QList<TStringsArray>{{U("POP"), U("Pop"), QString()}}));
  EXPECT_FALSE(t.HasText(2));
}

TEST_F(FiltreTables, ReadOnlyVudIsReportedAndLeftAsItWas) {
  test::TWriterUnderTest w;
  w.fileName = U("VUD.ini");
  w.original = "[Other]\r\nKeep=1\r\n";
  w.save = [](const QString& path, QString* why) {
    TFiltreAutActTables t;
    t.LoadDefValues();
    t.SetRows(8, {{U("A"), U("B"), QString()}});
    return t.SaveToVud(path, why);
  };
  test::ExpectReadOnlyFileKept(w);
  EXPECT_FALSE(sink.shown.isEmpty());  // the user is told
}

}  // namespace
