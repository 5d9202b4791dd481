// The property search criteria: the counters under AND and OR, emptiness,
// the settings section (read by python3 too) and the matching helper.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <functional>

#include "FilterImob.h"
#include "MyIniFis.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

TLstBool Flags(std::initializer_list<int> ticked, int count) {
  TLstBool l;
  l.SetCount(count);
  for (int i : ticked) l.SetBool(i, true);
  return l;
}

int GroupSum(const TFilterImob& f) {
  return f.CountFilterImob() + f.CountFilterPers() + f.CountFilterDeed() + f.CountFilterReg() +
         f.CountFilterDos() + f.CountFilterContest();
}

}  // namespace

TEST(FilterImob, FreshAndClearedAreEmpty) {
  TFilterImob f;
  EXPECT_TRUE(f.IsEmpty());
  EXPECT_EQ(f.CountFilter(), 0);
  EXPECT_EQ(GroupSum(f), 0);
  EXPECT_EQ(f.SubparcMin, -1);
  EXPECT_EQ(f.SelGrfType, kSelGrfNone);
  EXPECT_EQ(f.DataDepFrom, FilterImobToday());
  EXPECT_FALSE(f.LogConditAND);
  EXPECT_TRUE(f.ClearMsgAnt);
  EXPECT_TRUE(f.KeepFilter);

  f.LstNrTarla = {"1"};
  f.LogConditAND = true;
  f.KeepFilter = false;
  f.ClearMsgAnt = false;
  TFilterImob g;
  g.CopyFrom(f);
  EXPECT_TRUE(g.LogConditAND);
  EXPECT_FALSE(g.KeepFilter);
  EXPECT_FALSE(g.ClearMsgAnt);
  EXPECT_EQ(g.LstNrTarla, QStringList{"1"});
  f.Clear();
  EXPECT_TRUE(f.IsEmpty());
  EXPECT_TRUE(f.LogConditAND);
  EXPECT_FALSE(f.KeepFilter);
  EXPECT_FALSE(f.ClearMsgAnt);
}

// One row per field setting: the group counter under AND and under OR, and
// the total (the same under both).
TEST(FilterImob, CountersUnderAndOr) {
  struct Case {
    const char* name;
    std::function<void(TFilterImob&)> set;
    int group;  // 0 imob .. 5 contest
    int andCount, orCount, total;
  };
  const std::vector<Case> cases = {
      {"three tarlas", [](TFilterImob& f) { f.LstNrTarla = {"1", "2", "3"}; }, 0, 1, 3, 3},
      {"tarla and parcel", [](TFilterImob& f) { f.LstNrTarla = {"1"}; f.LstNrParc = {"2", "3"}; }, 0, 2, 3, 3},
      {"area max only", [](TFilterImob& f) { f.SupMax = 500; }, 0, 1, 1, 1},
      {"sub-parcel min 0", [](TFilterImob& f) { f.SubparcMin = 0; }, 0, 1, 1, 1},
      {"sub-parcels -1", [](TFilterImob& f) { f.SubparcMin = -1; f.SubparcMax = -1; }, 0, 0, 0, 0},
      {"categories", [](TFilterImob& f) { f.LstBoolTipCatFol = Flags({0, 4}, 13); }, 0, 2, 2, 2},
      {"limit", [](TFilterImob& f) { f.SelGrfType = 1; f.PolySelGrf.AddPoint(0, 0); f.PolySelGrf.AddPoint(1, 0); }, 0, 1, 1, 1},
      {"limit one vertex", [](TFilterImob& f) { f.SelGrfType = 1; f.PolySelGrf.AddPoint(0, 0); }, 0, 0, 0, 0},
      {"limit kind none", [](TFilterImob& f) { f.PolySelGrf.AddPoint(0, 0); f.PolySelGrf.AddPoint(1, 1); }, 0, 0, 0, 0},
      {"person kinds", [](TFilterImob& f) { f.LstBoolTipPers = Flags({0, 1}, 5); }, 1, 1, 2, 2},
      {"person conditions", [](TFilterImob& f) { f.LstBoolPersGen = Flags({0, 4}, 14); }, 1, 2, 2, 2},
      {"persons", [](TFilterImob& f) { f.LstPers = {"A", "B"}; f.LstPersLoc = {"X"}; }, 1, 2, 3, 3},
      {"deed kinds", [](TFilterImob& f) { f.LstBoolDeedTip = Flags({2, 5, 7}, 12); f.LstDeedNr = {"1"}; }, 2, 2, 4, 4},
      {"reg kinds and modes", [](TFilterImob& f) { f.LstBoolRegTip = Flags({0, 1}, 4); f.LstBoolModDob = Flags({8, 9}, 12); }, 3, 2, 4, 4},
      {"reg conditions", [](TFilterImob& f) { f.LstBoolRegGen = Flags({1, 2, 3}, 14); f.LstRegNota = {"a", "b"}; }, 3, 4, 5, 5},
      {"date range", [](TFilterImob& f) { f.DataDepFrom = 45000; f.DataDepTo = 45010; f.LstNrDosDep = {"7", "8"}; }, 4, 2, 3, 3},
      {"dates reversed", [](TFilterImob& f) { f.DataDepFrom = 45010; f.DataDepTo = 45000; }, 4, 0, 0, 0},
      {"contestations", [](TFilterImob& f) { f.LstNrPVsol = {"1", "2"}; f.LstBoolContestGen = Flags({0}, 19); }, 5, 2, 3, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (bool logAnd : {true, false}) {
      TFilterImob f;
      f.LogConditAND = logAnd;
      c.set(f);
      const int counts[6] = {f.CountFilterImob(), f.CountFilterPers(), f.CountFilterDeed(),
                             f.CountFilterReg(), f.CountFilterDos(), f.CountFilterContest()};
      for (int g = 0; g < 6; ++g) EXPECT_EQ(counts[g], g == c.group ? (logAnd ? c.andCount : c.orCount) : 0) << g;
      EXPECT_EQ(f.CountFilter(), c.total);
    }
  }
  TFilterImob rev;
  rev.DataDepFrom = 45010;
  rev.DataDepTo = 45000;
  EXPECT_TRUE(rev.HasFilterDos());
  EXPECT_FALSE(rev.IsEmpty());
}

namespace {

TFilterImob FullFilter() {
  TFilterImob f;
  f.LstNrCadIE = {"100", "CF 2*"};
  f.LstNrTarla = {"12"};
  f.InclDerivTarla = true;
  f.LstNrParc = {"3/1"};
  f.LstNrTitlu = {"T 9"};
  f.LstLocStr = {QString::fromUtf8("Bârlad,Ştefan cel Mare")};
  f.LstNrPost = {"5A"};
  f.SupMin = 100.25;
  f.SupMax = 1234.5678901234;
  f.SubparcMin = 0;
  f.SubparcMax = 3;
  f.LstBoolTipCatFol = Flags({0, 12}, 13);
  f.LstBoolImobGen = Flags({22}, 23);
  f.LstIdTeren = {"4001"};
  f.LstNrPlns = {"P1"};
  f.LstObsLucr = {"with\ttab", "semi;colon = x"};
  f.SelGrfType = 2;
  f.PolySelGrf.AddPoint(412345.1234567891, 512345.9876543211);
  f.PolySelGrf.AddPoint(412400.5, 512300.25);
  f.PolySelGrf.AddPoint(412300, 512200);
  f.PolySelGrf.SetClosed(true);
  f.LstPers = {QString::fromUtf8("Popescu Ion")};
  f.IgnorePrenume = true;
  f.LstPersCnpCui = {"1800101123456"};
  f.LstPersLoc = {"Vaslui"};
  f.LstPersStr = {"Unirii"};
  f.LstPersNrPost = {"2"};
  f.LstBoolTipPers = Flags({1}, 5);
  f.LstPersObs = {"obs"};
  f.LstBoolPersGen = Flags({13}, 14);
  f.LstDeedNr = {"55"};
  f.LstDeedAuth = {"BNP *"};
  f.LstBoolDeedTip = Flags({2}, 12);
  f.LstDeedObs = {"d"};
  f.LstBoolDeedGen = Flags({0}, 11);
  f.LstBoolRegTip = Flags({0}, 4);
  f.LstRegDetDr = {"drept"};
  f.LstBoolModDob = Flags({11}, 12);
  f.LstRegNota = {"n"};
  f.LstRegObs = {"r"};
  f.LstBoolRegGen = Flags({13}, 14);
  f.LstNrDosDep = {"9001"};
  f.DataDepFrom = 45000;
  f.DataDepTo = 45031;
  f.LstDosNrIeCfCad = {"777"};
  f.LstBoolDosGen = Flags({9}, 10);
  f.LstNrCerRectif = {"c1"};
  f.LstNrPVsol = {"pv"};
  f.LstObsContest = {"oc"};
  f.LstBoolContestGen = Flags({18}, 19);
  f.LogConditAND = true;
  f.ClearMsgAnt = false;
  return f;
}

void ExpectEqual(const TFilterImob& a, const TFilterImob& b) {
  EXPECT_EQ(a.LstNrCadIE, b.LstNrCadIE);
  EXPECT_EQ(a.LstLocStr, b.LstLocStr);
  EXPECT_EQ(a.LstObsLucr, b.LstObsLucr);
  EXPECT_EQ(a.InclDerivTarla, b.InclDerivTarla);
  EXPECT_DOUBLE_EQ(a.SupMin, b.SupMin);
  EXPECT_DOUBLE_EQ(a.SupMax, b.SupMax);
  EXPECT_EQ(a.SubparcMin, b.SubparcMin);
  EXPECT_EQ(a.SubparcMax, b.SubparcMax);
  EXPECT_EQ(a.SelGrfType, b.SelGrfType);
  ASSERT_EQ(a.PolySelGrf.Count(), b.PolySelGrf.Count());
  for (int i = 0; i < a.PolySelGrf.Count(); ++i) {
    EXPECT_DOUBLE_EQ(a.PolySelGrf.GetPoint(i).X, b.PolySelGrf.GetPoint(i).X);
    EXPECT_DOUBLE_EQ(a.PolySelGrf.GetPoint(i).Y, b.PolySelGrf.GetPoint(i).Y);
  }
  EXPECT_EQ(a.PolySelGrf.Closed(), b.PolySelGrf.Closed());
  EXPECT_EQ(a.LstPers, b.LstPers);
  EXPECT_EQ(a.IgnorePrenume, b.IgnorePrenume);
  EXPECT_EQ(a.LstDeedAuth, b.LstDeedAuth);
  EXPECT_DOUBLE_EQ(a.DataDepFrom, b.DataDepFrom);
  EXPECT_DOUBLE_EQ(a.DataDepTo, b.DataDepTo);
  EXPECT_EQ(a.LstObsContest, b.LstObsContest);
  EXPECT_EQ(a.LogConditAND, b.LogConditAND);
  EXPECT_EQ(a.ClearMsgAnt, b.ClearMsgAnt);
  EXPECT_EQ(a.KeepFilter, b.KeepFilter);
  for (bool logAnd : {false, true}) {
    TFilterImob x = a, y = b;
    x.LogConditAND = y.LogConditAND = logAnd;
    EXPECT_EQ(x.CountFilterImob(), y.CountFilterImob());
    EXPECT_EQ(x.CountFilterPers(), y.CountFilterPers());
    EXPECT_EQ(x.CountFilterDeed(), y.CountFilterDeed());
    EXPECT_EQ(x.CountFilterReg(), y.CountFilterReg());
    EXPECT_EQ(x.CountFilterDos(), y.CountFilterDos());
    EXPECT_EQ(x.CountFilterContest(), y.CountFilterContest());
    EXPECT_EQ(x.CountFilter(), y.CountFilter());
  }
}

const char* kKeyOrder[] = {
    "KeepFilter", "LstNrCadIE", "LstNrTarla", "InclDerivTarla", "LstNrParc", "InclDerivParc", "LstNrTitlu",
    "LstLocStr", "LstNrPost", "SupMin", "SupMax", "SubparcMin", "SubparcMax", "TipCatFol", "ImobGen",
    "LstIdTeren", "LstNrPlns", "LstObsLucr", "SelGrfType", "PolySelGrf", "LstPers", "IgnorePrenume",
    "LstPersCnpCui", "LstPersLoc", "LstPersStr", "LstPersNrPost", "TipPers", "LstPersObs", "PersGen",
    "LstDeedNr", "LstDeedAuth", "DeedTip", "LstDeedObs", "DeedGen", "RegTip", "LstRegDetDr", "ModDob",
    "LstRegNota", "LstRegObs", "RegGen", "LstNrDosDep", "DataDepFrom", "DataDepTo", "LstDosNrIeCfCad",
    "DosGen", "LstNrCerRectif", "LstNrPVsol", "LstObsContest", "ContestGen", "LogConditAND", "ClearMsgAnt"};

}  // namespace

TEST(FilterImob, SettingsRoundTripInOrder) {
  QTemporaryDir dir;
  const QString path = dir.filePath("VUD.ini");
  const TFilterImob f = FullFilter();
  {
    TIniFis ini(path, false);
    ini.WriteString("FormFilterSC setting", "Stale", "x");
    f.WriteToIniFile(&ini, "FormFilterSC setting");
    ASSERT_TRUE(ini.UpdateFile());
  }
  TIniFis ini(path, true);
  QStringList keys;
  ini.ReadSection("FormFilterSC setting", keys);
  // Flag lists spread over "_Count" and item keys: keep the first key of each.
  QStringList bases;
  for (const QString& k : keys) {
    QString b = k;
    const int c = b.indexOf("_Count");
    if (c > 0) b.truncate(c);
    else if (b.size() && b.back().isDigit() && !b.startsWith("Lst") && !b.startsWith("Sup") && !b.startsWith("Subparc")) continue;
    if (!bases.contains(b)) bases << b;
  }
  QStringList expected;
  for (const char* k : kKeyOrder) expected << k;
  EXPECT_EQ(bases, expected);
  EXPECT_EQ(ini.ReadString("FormFilterSC setting", "DataDepFrom", ""), "15.03.2023");
  EXPECT_EQ(ini.ReadString("FormFilterSC setting", "LstObsLucr", ""), "with\\ttab\\r\\nsemi;colon = x\\r\\n");

  TFilterImob g;
  g.ReadFromIniFile(&ini, "FormFilterSC setting");
  ExpectEqual(f, g);
  EXPECT_TRUE(g.PolySelGrf.Closed());

  // python3's configparser reads the same values.
  const char* script = R"PY(
import configparser, sys
c = configparser.ConfigParser(strict=False, interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding='utf-16')
s = c['FormFilterSC setting']
print(list(s.keys())[0], s['SupMax'], s['TipCatFol_Count'], s['TipCatFol12'], s['DataDepTo'], s['LstLocStr'], s['PolySelGrf'].split(',')[0], sep='|')
)PY";
  QProcess py;
  py.start("python3", {"-c", script, path});
  ASSERT_TRUE(py.waitForFinished(20000));
  const QString out = QString::fromUtf8(py.readAllStandardOutput()).trimmed();
  EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
  EXPECT_EQ(out, QString::fromUtf8("KeepFilter|1234.5678901234|13|1|15.04.2023|Bârlad,Ştefan cel Mare\\r\\n|412345.1234567891"));
}

TEST(FilterImob, KeepFilterOffWritesOneKeyAndKeepsCallerLogic) {
  QTemporaryDir dir;
  const QString path = dir.filePath("VUD.ini");
  TFilterImob f = FullFilter();
  f.KeepFilter = false;
  TIniFis ini(path, false);
  f.WriteToIniFile(&ini, "S");
  QStringList keys;
  ini.ReadSection("S", keys);
  EXPECT_EQ(keys, QStringList{"KeepFilter"});

  TFilterImob g;
  g.LogConditAND = true;
  g.ClearMsgAnt = false;
  g.LstNrTarla = {"old"};
  g.ReadFromIniFile(&ini, "S");
  EXPECT_TRUE(g.IsEmpty());
  EXPECT_FALSE(g.KeepFilter);
  EXPECT_TRUE(g.LogConditAND);
  EXPECT_FALSE(g.ClearMsgAnt);

  // A flag list stored with 3 items reads back as 3 items.
  ini.WriteString("T", "KeepFilter", "1");
  ini.WriteString("T", "TipPers_Count", "3");
  ini.WriteString("T", "TipPers1", "1");
  ini.WriteString("T", "SupMin", "abc");
  g.ReadFromIniFile(&ini, "T");
  EXPECT_EQ(g.LstBoolTipPers.Count(), 3);
  EXPECT_EQ(g.LstBoolTipPers.CountChecked(), 1);
  EXPECT_EQ(g.SupMin, 0);
  EXPECT_EQ(g.SelGrfType, kSelGrfNone);
  EXPECT_EQ(g.DataDepTo, FilterImobToday());
}

TEST(FilterImob, ValueMatchingIgnoresCaseDiacriticsWithWildcard) {
  struct Case {
    const char* value;
    const char* pattern;
    bool match;
  };
  const Case cases[] = {
      {"Ştefan cel Mare", "ștefan CEL mare", true},  // cedilla / comma below
      {"Țuțora", "ţuţora", true},
      {"Bârlad", "BARLAD", true},
      {"Str. Unirii", "*unirii", true},
      {"Str. Unirii", "str*", true},
      {"Str. Unirii", "*uni*", true},
      {"Str. Unirii", "*", true},
      {"Str. Unirii", "unirii", false},
      {"123/1", "123", false},
      {"123/1", "123*", true},
      {"", "*", true},
      {"abc", "a*c*", true},
      {"abc", "a*d", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FilterValueMatches(QString::fromUtf8(c.value), QString::fromUtf8(c.pattern)), c.match)
        << c.value << " ~ " << c.pattern;
}

namespace {

// Fixture rows of a work.
std::vector<TFilterImobRow> Rows() {
  std::vector<TFilterImobRow> rows(3);
  rows[0].NrTarla = {"12"};
  rows[0].NrParc = {"3/1"};
  rows[0].LocStr = {QString::fromUtf8("Bârlad,Ştefan cel Mare")};
  rows[0].Pers = {QString::fromUtf8("POPESCU Ion")};
  rows[0].Sup = 450;
  rows[0].TipPers = Flags({0}, 5);
  rows[0].DeedAuth = {"BNP Ionescu"};
  rows[1].NrTarla = {"120"};
  rows[1].NrParc = {"7"};
  rows[1].LocStr = {QString::fromUtf8("Bârlad,Unirii")};
  rows[1].Pers = {QString::fromUtf8("Ionescu Maria")};
  rows[1].Sup = 900;
  rows[1].TipPers = Flags({1}, 5);
  rows[2].NrTarla = {"5"};
  rows[2].Sup = 10;
  rows[2].DataDep = 45005;
  return rows;
}

std::vector<int> Found(const TFilterImob& f) {
  std::vector<int> r;
  const auto rows = Rows();
  for (int i = 0; i < int(rows.size()); ++i)
    if (FilterImobMatch(f, rows[i])) r.push_back(i);
  return r;
}

}  // namespace

TEST(FilterImob, MatchingFindsFixtureRows) {
  TFilterImob f;
  f.LstLocStr = {QString::fromUtf8("barlad,ștefan*")};
  EXPECT_EQ(Found(f), std::vector<int>{0});
  f.LstNrTarla = {"12*"};
  EXPECT_EQ(Found(f), (std::vector<int>{0, 1}));  // OR
  f.LogConditAND = true;
  EXPECT_EQ(Found(f), std::vector<int>{0});
  f.Clear();
  f.LstPers = {"*ionescu*", "popescu*"};
  EXPECT_EQ(Found(f), (std::vector<int>{0, 1}));
  f.SupMax = 500;
  EXPECT_EQ(Found(f), std::vector<int>{0});
  f.Clear();
  f.LstBoolTipPers = Flags({0, 1}, 5);  // one criterion under AND
  f.LstDeedAuth = {"bnp*"};
  EXPECT_EQ(Found(f), std::vector<int>{0});
  f.Clear();
  f.DataDepFrom = 45000;
  f.DataDepTo = 45010;
  EXPECT_EQ(Found(f), std::vector<int>{2});
  f.Clear();
  f.DataDepFrom = f.DataDepTo = 45000;  // no range
  EXPECT_TRUE(Found(f).empty());
}

// A criterion counted is a criterion applied: for every criterion alone, a
// row that satisfies it has as many hits as the counter counts, and an
// empty row has none.
TEST(FilterImob, EveryCountedCriterionIsApplied) {
  using Set = std::function<void(TFilterImob&, TFilterImobRow&)>;
  auto list = [](QStringList TFilterImob::*fl, QStringList TFilterImobRow::*rl) -> Set {
    return [=](TFilterImob& f, TFilterImobRow& r) {
      f.*fl = {"a*", "*z"};
      r.*rl = {"ab", "yz"};
    };
  };
  auto flags = [](TLstBool TFilterImob::*fl, TLstBool TFilterImobRow::*rl) -> Set {
    return [=](TFilterImob& f, TFilterImobRow& r) {
      f.*fl = Flags({0, 2}, 3);
      r.*rl = Flags({0, 2}, 3);
    };
  };
  using F = TFilterImob;
  using R = TFilterImobRow;
  const std::vector<Set> sets = {
      list(&F::LstNrCadIE, &R::NrCadIE), list(&F::LstNrTarla, &R::NrTarla), list(&F::LstNrParc, &R::NrParc),
      list(&F::LstNrTitlu, &R::NrTitlu), list(&F::LstLocStr, &R::LocStr), list(&F::LstNrPost, &R::NrPost),
      list(&F::LstIdTeren, &R::IdTeren), list(&F::LstNrPlns, &R::NrPlns), list(&F::LstObsLucr, &R::ObsLucr),
      list(&F::LstPers, &R::Pers), list(&F::LstPersCnpCui, &R::PersCnpCui), list(&F::LstPersLoc, &R::PersLoc),
      list(&F::LstPersStr, &R::PersStr), list(&F::LstPersNrPost, &R::PersNrPost),
      list(&F::LstPersObs, &R::PersObs), list(&F::LstDeedNr, &R::DeedNr), list(&F::LstDeedAuth, &R::DeedAuth),
      list(&F::LstDeedObs, &R::DeedObs), list(&F::LstRegDetDr, &R::RegDetDr), list(&F::LstRegNota, &R::RegNota),
      list(&F::LstRegObs, &R::RegObs), list(&F::LstNrDosDep, &R::NrDosDep),
      list(&F::LstDosNrIeCfCad, &R::DosNrIeCfCad), list(&F::LstNrCerRectif, &R::NrCerRectif),
      list(&F::LstNrPVsol, &R::NrPVsol), list(&F::LstObsContest, &R::ObsContest),
      flags(&F::LstBoolTipCatFol, &R::TipCatFol), flags(&F::LstBoolImobGen, &R::ImobGen),
      flags(&F::LstBoolTipPers, &R::TipPers), flags(&F::LstBoolPersGen, &R::PersGen),
      flags(&F::LstBoolDeedTip, &R::DeedTip), flags(&F::LstBoolDeedGen, &R::DeedGen),
      flags(&F::LstBoolRegTip, &R::RegTip), flags(&F::LstBoolModDob, &R::ModDob),
      flags(&F::LstBoolRegGen, &R::RegGen), flags(&F::LstBoolDosGen, &R::DosGen),
      flags(&F::LstBoolContestGen, &R::ContestGen),
      [](F& f, R& r) { f.SupMin = 10; f.SupMax = 20; r.Sup = 15; },
      [](F& f, R& r) { f.SubparcMin = 1; f.SubparcMax = 2; r.Subparc = 2; },
      [](F& f, R& r) { f.SelGrfType = 0; f.PolySelGrf.AddPoint(0, 0); f.PolySelGrf.AddPoint(1, 1); r.InSelGrf = true; },
      [](F& f, R& r) { f.DataDepFrom = 100; f.DataDepTo = 110; r.DataDep = 110; },
  };
  for (size_t i = 0; i < sets.size(); ++i) {
    for (bool logAnd : {false, true}) {
      SCOPED_TRACE(testing::Message() << "criterion " << i << (logAnd ? " AND" : " OR"));
      TFilterImob f;
      f.LogConditAND = logAnd;
      TFilterImobRow hit, miss;
      miss.Sup = 1000;
      miss.Subparc = 9;
      miss.DataDep = 1;
      sets[i](f, hit);
      const TFilterImobHits h = FilterImobHits(f, hit);
      EXPECT_EQ(h.Imob, f.CountFilterImob());
      EXPECT_EQ(h.Pers, f.CountFilterPers());
      EXPECT_EQ(h.Deed, f.CountFilterDeed());
      EXPECT_EQ(h.Reg, f.CountFilterReg());
      EXPECT_EQ(h.Dos, f.CountFilterDos());
      EXPECT_EQ(h.Contest, f.CountFilterContest());
      EXPECT_GT(h.Total(), 0);
      EXPECT_TRUE(FilterImobMatch(f, hit));
      EXPECT_EQ(FilterImobHits(f, miss).Total(), 0);
      EXPECT_FALSE(FilterImobMatch(f, miss));
    }
  }
  // An empty filter matches nothing.
  EXPECT_FALSE(FilterImobMatch(TFilterImob(), TFilterImobRow()));
}
