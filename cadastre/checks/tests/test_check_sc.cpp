// The sector checker over small sector tables in list mode: empty tables
// and the caption lines, the column checks and duplicate checks by table of
// cases, the omit-flag matrix, street access over crafted polygons, the
// accepted warnings of column 17, the no-duplicate lists and the same list
// from two runs.
#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include <atomic>
#include <chrono>
#include <map>
#include <thread>

#include "MsgListSC.h"
#include "SectorTestKit.h"
#include "WorkPathsVUD.h"

namespace plovit::cadastre::sc {
namespace {

using namespace test;

const QString kCnp = QStringLiteral("1800101400008");

struct TSectorCheck : ::testing::Test {
  QTemporaryDir dir;
  void SetUp() override {
    LoadRegister(dir.path());
    IsSystematicMode = true;
    GWorkWithPts = false;
  }
  void TearDown() override {
    IsSystematicMode = false;
    GWorkWithPts = false;
  }
};

TEST_F(TSectorCheck, EmptyTablesEndWithTheirErrorDoneAndInvalid) {
  for (auto [mode, text] : {std::pair{tmSC, U("Eroare: Nu sunt introduse imobile!")},
                            std::pair{tmUAT, U("Eroare: Nu sunt introduse sectoare cadastrale!")}}) {
    TSectorTable t(2);
    TCheckGridSC c(mode);
    EXPECT_EQ(RunSC(c, t.Rows), 1);
    ASSERT_EQ(c.ListItems().size(), 1u);
    EXPECT_EQ(c.ListItems()[0].Text, text);
    EXPECT_TRUE(c.AllDone());
    EXPECT_FALSE(c.IsValid());
  }
}

TEST_F(TSectorCheck, CaptionLinesComeFirstInGroupOrderWithFinalCounts) {
  TSectorTable t(2);
  t.Set(1, colIdTeren, QStringLiteral("1"));
  t.Set(2, colIdTeren, QStringLiteral("2"));
  TCheckGridSC c(tmSC);
  RunSC(c, t.Rows);
  ASSERT_GE(c.ListItems().size(), 7u);
  const QStringList captions = {U("VERIFICARE IMOBILE: [1]."),         U("VERIFICARE TITULARI / PERSOANE: [1]."),
                                U("VERIFICARE ACTE: [1]."),            U("VERIFICARE ÎNSCRIERI: [✔]."),
                                U("VERIFICARE CONTESTAŢII: [✔]."),     U("VERIFICARE EXISTENŢĂ DATE: [✔]."),
                                U("VERIFICARE DATE DUBLATE: [✔].")};
  for (int i = 0; i < 7; ++i) {
    EXPECT_EQ(c.ListItems()[size_t(i)].Text, captions[i]);
    EXPECT_EQ(c.ListItems()[size_t(i)].Item, nullptr);
  }
  // Column 10 empty everywhere: 158 at row 0, no row prefix; the holders still report 160.
  EXPECT_EQ(Lines(c, pntImob), QStringList{U("Eroare: Nu sunt introduse imobile în coloana „DESCRIEREA IMOBILELOR”!")});
  EXPECT_EQ(Lines(c, pntPers), QStringList{U("Eroare: Nu sunt introduse date în coloana „TITULARI”!")});
}

// One case: cells by (row, column), the registrations rule, and the
// messages expected of one group (number, kind, row, column, next row).
struct TCell {
  int Row, Col;
  QString V;
};
struct TCellCase {
  const char* name;
  int rows;
  std::vector<TCell> cells;
  int group;
  std::vector<std::array<int, 5>> expected;
  bool regOnlyIfExist = true;
  bool streets = true;
};

QString Prop(TProp p) { return PropCsv(p); }

TEST_F(TSectorCheck, ColumnChecksByTable) {
  TProp land;
  land.Land = Square(0, 0, 10);
  land.Categ = QStringLiteral("CC");
  land.Tarla = QStringLiteral("T1"), land.Parcela = QStringLiteral("P1"), land.Titlu = QStringLiteral("TP1");
  const QString good = Prop(land);
  TProp arable = land;
  arable.Categ = QStringLiteral("A");
  const QString pers = PersCsv({Person(U("Pop"), U("Ion"), kCnp)});
  const int W = mtWarning, E = mtError;
  const TCellCase cases[] = {
      {"property cell missing or unreadable", 2,
       {{1, colImobil, good}, {2, colIdTeren, QStringLiteral("2")}, {1, colIdTeren, QStringLiteral("1")}},
       pntImob, {}},
      {"holders missing and unreadable", 3,
       {{1, colPersoane, pers}, {2, colIdTeren, QStringLiteral("2")}}, pntPers, {{79, E, 2, colPersoane, 2}}},
      {"deeds empty everywhere", 1, {{1, colIdTeren, QStringLiteral("1")}}, pntActe, {{160, E, 0, colActe, 0}}},
      {"deeds missing on a row", 2,
       {{1, colActe, DeedCsv({Deed(QStringLiteral("1"))})}, {2, colIdTeren, QStringLiteral("2")}}, pntActe,
       {{123, E, 2, colActe, 2}}},
      {"registrations only checked where present", 2,
       {{1, colIdTeren, QStringLiteral("1")}, {2, colIdTeren, QStringLiteral("2")}}, pntReg, {}},
      {"registrations required: the column", 2,
       {{1, colIdTeren, QStringLiteral("1")}, {2, colIdTeren, QStringLiteral("2")}}, pntReg,
       {{160, E, 0, colInscrieri, 0}}, false},
      {"land identifiers and areas", 5,
       {{1, colIdTeren, QStringLiteral("0")}, {2, colIdTeren, QStringLiteral("x")}, {3, colSupMas, QStringLiteral("0")},
        {3, colSupActe, QStringLiteral("0")}, {4, colIdTeren, QStringLiteral("4")}, {4, colSupMas, QStringLiteral(" 12.5 ")},
        {4, colSupActe, QStringLiteral("-1")}, {5, colIdTeren, QStringLiteral("5")}},
       pntDateExist,
       {{161, E, 3, colIdTeren, 3}, {181, E, 1, colIdTeren, 1}, {181, E, 2, colIdTeren, 2},
        {182, E, 3, colSupMas, 3}, {183, E, 4, colSupActe, 4}}},
      {"street, postal and parcel numbers of built-up CC land", 3,
       {{1, colImobil, good}, {1, colIdTeren, QStringLiteral("1")}, {2, colImobil, good},
        {2, colIdTeren, QStringLiteral("2")}, {2, colStrada, QStringLiteral("Mare")}, {2, colNrPostal, QStringLiteral("4")},
        {3, colImobil, Prop(arable)}, {3, colIdTeren, QStringLiteral("3")}, {3, colParcela, QStringLiteral("9")}},
       pntDateExist,
       // Row 1: no street (518), no postal number (519), no parcel (520). Row 2
       // has them all. Row 3 (arable, with a parcel) needs a street only. The
       // three lands lie on each other and no road borders them (533).
       {{518, W, 1, colStrada, 1}, {518, W, 3, colStrada, 3}, {519, W, 1, colNrPostal, 1},
        {520, W, 1, colParcela, 1}, {533, W, 1, colIdTeren, 1}, {533, W, 2, colIdTeren, 2},
        {533, W, 3, colIdTeren, 3}}},
      {"street columns disabled", 1, {{1, colImobil, good}, {1, colIdTeren, QStringLiteral("1")},
                                      {1, colParcela, QStringLiteral("P1")}},
       pntDateExist, {}, true, false},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    TSectorTable t(cs.rows, cs.streets);
    for (const auto& cell : cs.cells) t.Set(cell.Row, cell.Col, cell.V);
    TCheckGridSC c(tmSC);
    RunSC(c, t.Rows, 1, -1, cs.regOnlyIfExist);
    if (std::string(cs.name) == "property cell missing or unreadable") {
      // Row 2 has no property: 78; the area and numbers of row 1 agree with its record.
      const auto k = Keys(c, pntImob);
      EXPECT_NE(std::find(k.begin(), k.end(), TKey{78, E, 2, colImobil, 2}), k.end());
      continue;
    }
    std::vector<TKey> expected;
    for (const auto& a : cs.expected) expected.emplace_back(a[0], a[1], a[2], a[3], a[4]);
    EXPECT_EQ(Keys(c, cs.group), expected);
  }
}

TEST_F(TSectorCheck, ConfirmationsProposeTheRecordsValues) {
  TProp p;
  p.Land = Square(0, 0, 10);
  p.Smas = 100;
  p.Tarla = QStringLiteral("T7"), p.Parcela = QStringLiteral("7"), p.Titlu = QStringLiteral("17");
  p.Street = QStringLiteral("Lungă"), p.PostalNr = QStringLiteral("3");
  TSectorTable t(1);
  t.Set(1, colIdTeren, QStringLiteral("41"));
  t.Set(1, colImobil, Prop(p));
  t.Set(1, colSupMas, QStringLiteral("90"));
  t.Set(1, colSupActe, QStringLiteral("5"));
  t.Set(1, colStrada, QStringLiteral("Scurtă"));
  t.Set(1, colNrPostal, QStringLiteral("4"));
  t.Set(1, colTarla, QStringLiteral("T8"));
  t.Set(1, colParcela, QStringLiteral("P8"));
  t.Set(1, colNrTitlu, QStringLiteral("TP8"));
  TCheckGridSC c(tmSC);
  RunSC(c, t.Rows);
  std::map<int, std::pair<int, QString>> conf;  // number -> (column, cell value)
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->MsgDlgType == mtConfirmation) {
      const auto* m = static_cast<const TMsgItem*>(e.Item.get());
      EXPECT_TRUE(m->UseCellValue);
      EXPECT_TRUE(e.Text.startsWith(U("Rândul (1): Confirmare: "))) << e.Text.toStdString();
      conf[m->MsgNumber] = {m->Col, m->CellValue};
    }
  EXPECT_EQ(conf[350], (std::pair<int, QString>{colSupMas, QStringLiteral("100")}));
  EXPECT_EQ(conf[351].first, int(colSupActe));
  EXPECT_EQ(conf[352].first, int(colStrada));
  EXPECT_TRUE(conf[352].second.endsWith(U("Lungă"))) << conf[352].second.toStdString();
  EXPECT_EQ(conf[353], (std::pair<int, QString>{colNrPostal, QStringLiteral("3")}));
  EXPECT_EQ(conf[354], (std::pair<int, QString>{colTarla, QStringLiteral("T7")}));
  EXPECT_EQ(conf[355], (std::pair<int, QString>{colParcela, QStringLiteral("7")}));
  EXPECT_EQ(conf[356], (std::pair<int, QString>{colNrTitlu, QStringLiteral("17")}));
  EXPECT_FALSE(c.IsValid());
}

// A table with one fault of each category the omit flags name (where the
// models let a small fixture reach it).
struct TMatrixTable {
  TSectorTable t{6};
  explicit TMatrixTable(const QString& dir) {
    for (int r = 1; r <= 6; ++r) {
      TProp p;
      p.Land = Square(100.0 * r, 0, 10);
      p.Categ = QStringLiteral("CC");
      p.PointPrefix = QStringLiteral("r%1p").arg(r);
      if (r == 2) p.PointPrefix = QStringLiteral("r1p");  // 178 with row 1 (other coordinates)
      t.Set(r, colIdTeren, QString::number(r));
      t.Set(r, colImobil, Prop(p));
      t.Set(r, colParcela, r == 6 ? QString() : QStringLiteral("P"));      // 520 on 6; 526/527 pairs
      t.Set(r, colNrTitlu, r <= 2 ? QStringLiteral("TP") : QString());    // 516
      t.Set(r, colNrPostal, r == 4 || r == 5 ? QStringLiteral("7") : QString());  // 530; 519 on the others
      t.Set(r, colStrada, r == 4 || r == 5 ? QStringLiteral("Mare") : QString());  // 518 on the others
    }
    // Holders: row 1 with an identity scan that is missing (125), row 3 abroad (538).
    TPerson scan = Person(U("Pop"), U("Ion"), kCnp);
    scan.ScanFile = QStringLiteral("ci_lipsa.pdf");
    t.Set(1, colPersoane, PersCsv({scan}));
    TPerson abroad = Person(U("Dan"), U("Ana"), kCnp);
    abroad.Address.IsOutRomania = true;
    t.Set(3, colPersoane, PersCsv({abroad}));
    // Deeds: rows 4 and 5 name one missing scan with different deeds (126 on each, 164 between them).
    t.Set(4, colActe, DeedCsv({Deed(QStringLiteral("10"), QStringLiteral("act.pdf"))}));
    t.Set(5, colActe, DeedCsv({Deed(QStringLiteral("11"), QStringLiteral("act.pdf"))}));
    // Contestations with the same numbers on rows 2 and 3 (2371, 2372).
    TContestedList cl;
    TContested k;
    k.ContestNr = 44;
    k.SolutionNr = 55;
    cl.Add(k, false);
    t.Set(2, colContest, cl.SaveToCsvString(SepCsvData.at(0)));
    t.Set(3, colContest, cl.SaveToCsvString(SepCsvData.at(0)));
    // Row 1: a contestation without solution report (233).
    TContested open;
    open.ContestNr = 3;
    open.ContestDate = 45000;
    open.LstRefParc = {QStringLiteral("TEREN")};
    TContestedList ol;
    ol.Add(open, false);
    t.Set(1, colContest, ol.SaveToCsvString(SepCsvData.at(0)));
    // Row 6: two holders, a registration naming only the first (167).
    const TPerson first = Person(U("Pop"), U("Ion"), kCnp);
    t.Set(6, colPersoane, PersCsv({first, Person(U("Pop"), U("Ana"), QStringLiteral("2850202123456"))}));
    t.Set(6, colActe, DeedCsv({Deed(QStringLiteral("1"))}));
    t.Set(6, colInscrieri, OneRegistration(t.Rows, 6, first));
    (void)dir;
  }
};

// The categories of the flags as message numbers ("accepted": 0 to 6).
const std::map<int, std::vector<int>> kFlagNumbers = {
    {oetDblNmPts, {178}},        {oetNoScanFile, {125, 126}}, {oetDblScanFile, {164}},
    {oetPersNoReg, {167}},       {oetDblContest, {2371}},     {oetDblPVsolut, {2372}},
    {oetEmptyPVsolut, {233}},    {oetAtentNoNumeStr, {518, 532, 533}},
    {oetAtentNoNrPost, {519}},   {oetAtentDblPostNr, {530, 531}}, {oetAtentNoNrParc, {520}},
    {oetAtentDblParcNr, {526, 527}}, {oetAtentDblTitlProp, {516, 529}}, {oetAtentAdrPers, {538, 539}},
};
// Model warnings that flags 7, 11, 16 and 17 stop asking for, by group.
const std::map<int, int> kFlagModelGroup = {
    {oetAtentCoo, pntImob}, {oetAtentImob, pntImob}, {oetAtentRegistration, pntReg}, {oetAtentActe, pntActe}};

std::multiset<TKey> RunKeys(const TSectorTable& t, const TLstOmitErr& omit, bool* valid = nullptr) {
  TCheckGridSC c(tmSC);
  c.SetLstOmitErr(omit);
  GWorkWithPts = true;
  RunSC(c, t.Rows);
  if (valid) *valid = c.IsValid();
  const auto k = Keys(c);
  return {k.begin(), k.end()};
}

TEST_F(TSectorCheck, OmitFlagMatrixHidesOrAcceptsOnlyTheNamedCategory) {
  GWorkWithPts = true;
  TMatrixTable m(dir.path());
  const std::multiset<TKey> base = RunKeys(m.t, {});
  // The fixture reaches these categories.
  for (int nr : {178, 125, 126, 164, 167, 2371, 2372, 233, 518, 519, 530, 520, 527, 516, 538}) {
    EXPECT_TRUE(std::any_of(base.begin(), base.end(), [&](const TKey& k) { return std::get<0>(k) == nr; })) << nr;
  }
  const auto without = [](const std::multiset<TKey>& s, const std::vector<int>& nrs, int group) {
    std::multiset<TKey> out;
    for (const auto& k : s)
      if (std::find(nrs.begin(), nrs.end(), std::get<0>(k)) == nrs.end()) out.insert(k);
    (void)group;
    return out;
  };
  for (int f = 0; f < kOmitErrCount; ++f) {
    SCOPED_TRACE(f);
    TLstOmitErr omit{};
    omit[size_t(f)] = true;
    const std::multiset<TKey> got = RunKeys(m.t, omit);
    const auto it = kFlagNumbers.find(f);
    if (f == oetAcceptedErrors || f == oetAtentFileScan) {
      EXPECT_EQ(got, base);  // nothing accepted, so nothing hidden
      continue;
    }
    if (auto g = kFlagModelGroup.find(f); g != kFlagModelGroup.end()) {
      // Only warnings of its group may go.
      for (const auto& k : got) EXPECT_EQ(base.count(k) >= got.count(k), true);
      for (const auto& k : base)
        if (!got.count(k)) {
          EXPECT_EQ(std::get<1>(k), int(mtWarning));
        }
      continue;
    }
    ASSERT_NE(it, kFlagNumbers.end());
    EXPECT_EQ(without(got, it->second, 0), without(base, it->second, 0));
    std::multiset<TKey> expectedCat;
    if (f <= oetEmptyPVsolut)
      for (const auto& k : base)
        if (std::find(it->second.begin(), it->second.end(), std::get<0>(k)) != it->second.end()) {
          TKey a = k;
          std::get<1>(a) = mtAcceptedError;
          expectedCat.insert(a);
        }
    EXPECT_EQ(got.size() - without(got, it->second, 0).size(), expectedCat.size());
    for (const auto& k : expectedCat) EXPECT_EQ(got.count(k), expectedCat.count(k)) << std::get<0>(k);
  }
  // Flags 1, 3, 6 and 19 together: the accepted scans and empty solution
  // reports are left out, the holder without registration stays shown as
  // accepted; nothing else changes.
  TLstOmitErr omit{};
  omit[oetNoScanFile] = omit[oetPersNoReg] = omit[oetEmptyPVsolut] = omit[oetAcceptedErrors] = true;
  std::multiset<TKey> together = without(base, {125, 126, 233}, 0);
  for (const auto& k : base)
    if (std::get<0>(k) == 167) {
      TKey a = k;
      std::get<1>(a) = mtAcceptedError;
      together.erase(together.find(k));
      together.insert(a);
    }
  EXPECT_EQ(RunKeys(m.t, omit), together);
  // Flag 19 with flag 1 clear leaves the missing scans reported as errors.
  TLstOmitErr only19{};
  only19[oetAcceptedErrors] = true;
  EXPECT_EQ(RunKeys(m.t, only19), base);
}

TEST_F(TSectorCheck, AcceptedErrorsAreShownAndDoNotInvalidate) {
  // Only duplicated scans of two deeds: accepted by flag 2, the work is valid
  // as far as those go (the other groups report other faults).
  TMatrixTable m(dir.path());
  TLstOmitErr omit{};
  omit[oetDblScanFile] = true;
  TCheckGridSC c(tmSC);
  c.SetLstOmitErr(omit);
  RunSC(c, m.t.Rows);
  int accepted = 0;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->MsgNumber == 164) {
      ++accepted;
      EXPECT_TRUE(e.Item->AcceptedError);
      EXPECT_TRUE(e.Text.startsWith(U("Rândul (4): Eroare acceptată: "))) << e.Text.toStdString();
    }
  EXPECT_EQ(accepted, 1);
  EXPECT_EQ(c.CountMsgErrAccept(), 1);
  EXPECT_EQ(c.CountMsg(), c.CountMsgErr() + c.CountMsgConfirm() + c.CountMsgAtent() + 1);
}

TEST_F(TSectorCheck, HolderWithoutRegistrationIsAcceptedByFlag3AndStaysShown) {
  // Two holders, one registration naming only the first: 167 names the second.
  TSectorTable t(1);
  TProp p;
  p.Land = Square(0, 0, 10);
  t.Set(1, colIdTeren, QStringLiteral("1"));
  t.Set(1, colImobil, Prop(p));
  const TPerson first = Person(U("Pop"), U("Ion"), kCnp);
  t.Set(1, colPersoane, PersCsv({first, Person(U("Pop"), U("Ana"), QStringLiteral("2850202123456"))}));
  t.Set(1, colActe, DeedCsv({Deed(QStringLiteral("1"))}));
  TDeedList deeds;
  deeds.LoadFromCsvString(t.Rows.Cell(colActe, 1), SepCsvData.at(0));
  TRegistrationList regs;
  TRegistration g;
  g.LBPartType = 2;
  g.RegType = kRegIntab;
  g.TitleType = 0;
  g.QuotaType = 0;
  g.RightIndex = 3;
  g.Quota = QStringLiteral("1/1");
  g.LstRefParc = {QStringLiteral("TEREN")};
  g.LstRefPersIndex = {0};
  g.LstRefPersChkSum = {first.GetIdChkSum()};
  g.RefDeedIndex = 0;
  g.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
  regs.Add(g);
  regs.SetAllStrList(t.Rows.Cell(colImobil, 1), t.Rows.Cell(colPersoane, 1), t.Rows.Cell(colActe, 1));
  t.Set(1, colInscrieri, regs.SaveToCsvString(SepCsvData.at(0)));
  struct TCase {
    std::vector<int> flags;
    int kind;
  } cases[] = {{{}, mtError},
               {{oetPersNoReg}, mtAcceptedError},
               {{oetPersNoReg, oetAcceptedErrors}, mtAcceptedError},
               {{oetAcceptedErrors}, mtError}};
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.flags.size());
    TLstOmitErr omit{};
    for (int f : cs.flags) omit[size_t(f)] = true;
    TCheckGridSC c(tmSC);
    c.SetLstOmitErr(omit);
    RunSC(c, t.Rows);
    const auto k = Keys(c, pntReg);
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(std::get<0>(k[0]), 167);
    EXPECT_EQ(std::get<1>(k[0]), cs.kind);
    // A holder is named: the message is bound to the holders' cell.
    EXPECT_EQ(std::get<3>(k[0]), int(colPersoane));
  }
}

// Cases that must reach a message (present), with numbers that must not
// appear (absent), each in its group.
struct TReachCase {
  const char* name;
  int rows;
  std::vector<TCell> cells;
  int group;
  std::vector<std::array<int, 4>> present;  // number, kind, row, column
  std::vector<int> absent;
  bool regOnlyIfExist = true;
  bool workWithPts = false;
};

TEST_F(TSectorCheck, MoreMessagesReachedByTable) {
  const int W = mtWarning, E = mtError;
  const auto id = [](int r) { return TCell{r, colIdTeren, QString::number(r)}; };
  TPerson neident = Person(U("Pop"), U("Ion"), kCnp);
  neident.Address.IsLocNeident = true;
  TPerson scanA = Person(U("Pop"), U("Ion"), kCnp), scanB = Person(U("Dan"), U("Ana"), kCnp);
  scanA.ScanFile = scanB.ScanFile = QStringLiteral("ci.pdf");
  TDeedList extr;
  extr.Add(Deed(QStringLiteral("1")), false);
  extr.FScanFileExtrCF = QStringLiteral("extras.pdf");
  const QString extrCsv = extr.SaveToCsvString(SepCsvData.at(0));
  TContested k;
  k.ContestNr = 3;
  k.ContestDate = 45000;
  k.LstRefParc = {QStringLiteral("TEREN")};
  TContestedList noSolution;
  noSolution.Add(k, false);
  const QString noSolutionCsv = noSolution.SaveToCsvString(SepCsvData.at(0));
  k.ScanFileContest = QStringLiteral("contest.pdf");  // not found
  TContestedList withScan;
  withScan.Add(k, false);
  const QString contestCsv = withScan.SaveToCsvString(SepCsvData.at(0));
  GWorkWithPts = true;  // the points keep their names in the record
  TProp twice;
  twice.Land = {{500000, 400000}, {500010, 400000}, {500010, 400010}, {500000, 400010}};
  twice.PointPrefix = QStringLiteral("p");
  TImobil im;
  im.LoadFromCsvString(PropCsv(twice), SepCsvData.at(0));
  TParcela* land = im.GetParcelaTeren();
  TParcPoint pt = land->GetPoint(2);
  pt.SetNoPt(land->GetPoint(0).FNoPt);  // two points of one parcel with one number
  land->SetPoint(2, pt);
  const QString twiceCsv = im.SaveToCsvString(SepCsvData.at(0));
  const std::vector<TReachCase> cases = {
      {"unreadable property", 1, {id(1), {1, colImobil, QStringLiteral("x")}}, pntImob, {{77, E, 1, colImobil}}, {}},
      {"registrations missing on a row", 2,
       {id(1), id(2), {1, colInscrieri, QStringLiteral("x")}}, pntReg, {{124, E, 2, colInscrieri}}, {}, false},
      {"holder in an unidentified locality", 1, {id(1), {1, colPersoane, PersCsv({neident})}}, pntPers,
       {{539, W, 1, colPersoane}}, {}},
      {"contestation without solution report", 1, {id(1), {1, colContest, noSolutionCsv}}, pntContest,
       {{233, E, 1, colContest}}, {}},
      {"contestation scan missing", 1, {id(1), {1, colContest, contestCsv}}, pntContest, {{126, E, 1, colContest}},
       {}},
      {"two holders' scans", 2, {id(1), id(2), {1, colPersoane, PersCsv({scanA})}, {2, colPersoane, PersCsv({scanB})}},
       pntDateDuble, {{163, E, 1, colPersoane}}, {}},
      {"one land-book extract for two rows", 2, {id(1), id(2), {1, colActe, extrCsv}, {2, colActe, extrCsv}},
       pntDateDuble, {{1643, E, 1, colActe}}, {}},
      {"one contestation scan for two rows", 2, {id(1), id(2), {1, colContest, contestCsv}, {2, colContest, contestCsv}},
       pntDateDuble, {{187, E, 1, colContest}, {2371, E, 1, colContest}}, {}},
      {"one number for two points of a parcel", 2, {id(1), id(2), {1, colImobil, twiceCsv}}, pntDateDuble,
       {{177, E, 1, colImobil}}, {}, true, true},
      {"the same without point numbers", 2, {id(1), id(2), {1, colImobil, twiceCsv}}, pntDateDuble, {}, {177}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    TSectorTable t(cs.rows);
    for (const auto& cell : cs.cells) t.Set(cell.Row, cell.Col, cell.V);
    TCheckGridSC c(tmSC);
    GWorkWithPts = cs.workWithPts;
    RunSC(c, t.Rows, 1, -1, cs.regOnlyIfExist);
    std::vector<std::array<int, 4>> got;
    for (const auto& key : Keys(c, cs.group))
      got.push_back({std::get<0>(key), std::get<1>(key), std::get<2>(key), std::get<3>(key)});
    for (const auto& p : cs.present)
      EXPECT_NE(std::find(got.begin(), got.end(), p), got.end()) << p[0];
    for (int nr : cs.absent)
      EXPECT_TRUE(std::none_of(got.begin(), got.end(), [&](const auto& g) { return g[0] == nr; })) << nr;
    if (std::string(cs.name) == "unreadable property") {
      // The line says at which field the description stops.
      const QStringList lines = Lines(c, pntImob);
      ASSERT_EQ(lines.size(), 1);
      EXPECT_TRUE(lines[0].endsWith(U("! The description ends after field 1, before the property's data.")))
          << lines[0].toStdString();
    }
    if (std::string(cs.name) == "contestation without solution report") {
      // Flag 6 accepts it; with flag 19 as well it is left out.
      TLstOmitErr omit{};
      omit[oetEmptyPVsolut] = true;
      TCheckGridSC a(tmSC);
      a.SetLstOmitErr(omit);
      RunSC(a, t.Rows);
      ASSERT_EQ(Keys(a, pntContest).size(), 1u);
      EXPECT_EQ(std::get<1>(Keys(a, pntContest)[0]), int(mtAcceptedError));
      omit[oetAcceptedErrors] = true;
      TCheckGridSC h(tmSC);
      h.SetLstOmitErr(omit);
      RunSC(h, t.Rows);
      EXPECT_TRUE(Keys(h, pntContest).empty());
    }
  }
}

TEST_F(TSectorCheck, EditsAfterTheStartDoNotReachTheRun) {
  TSectorTable t(2);
  t.Set(1, colIdTeren, QStringLiteral("1"));
  t.Set(2, colIdTeren, QStringLiteral("2"));
  t.Set(1, colSupMas, QStringLiteral("5"));  // the row stays not empty
  std::atomic<bool> edited{false};
  TCheckGridSC c(tmSC);
  // The worker waits at its first poll until the table was changed.
  c.PollHook = [&](int, int) {
    while (!edited.load()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  int done = 0;
  c.StartCheckAll(t.Rows, 1, 2, 5, true, true, false, false, true, false, [&](TCheckEngine*) { ++done; });
  t.Set(1, colIdTeren, QString());
  t.Set(2, colIdTeren, QStringLiteral("x"));
  edited.store(true);
  c.WaitForWorkers();
  for (int i = 0; i < 50 && done == 0; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(Has(c, 161));
  EXPECT_FALSE(Has(c, 181));
  // The next run reads the table as it is then.
  c.PollHook = nullptr;
  RunSC(c, t.Rows);
  EXPECT_TRUE(Has(c, 161));
  EXPECT_TRUE(Has(c, 181));
}

TEST_F(TSectorCheck, RowsNamedByMessagesAndTheGeometryColumn) {
  TSectorTable t(2);
  t.Set(1, colIdTeren, QStringLiteral("1"));
  t.Set(2, colIdTeren, QStringLiteral("x"));
  auto drawn = std::make_unique<TParcela>();
  drawn->SetIsTeren(true);
  t.Rows.SetOutline(1, std::move(drawn));
  t.Set(1, colIdEnt, QStringLiteral("H1"));
  TCheckGridSC c(tmSC);
  RunSC(c, t.Rows);
  EXPECT_TRUE(c.HasMsgWithImob());
  EXPECT_FALSE(c.HasMsgWithSectAndImob());
  EXPECT_EQ(c.GetGeomMsgCol(1), int(colIdEnt));
  EXPECT_EQ(c.GetGeomMsgCol(2), int(colImobil));
  TCheckGridSC u(tmUAT);
  EXPECT_EQ(u.GetGeomMsgCol(2), int(colUatLimit));
  // A table with only row-0 messages names no row.
  TSectorTable empty(1);
  TCheckGridSC e(tmSC);
  RunSC(e, empty.Rows);
  EXPECT_FALSE(e.HasMsgWithImob());
}

TEST_F(TSectorCheck, StreetAccessOverSharedSides) {
  // Row 1: CC on "Lungă" beside a road (row 2) of another street -> 532.
  // Row 3: CC on "Lunga" beside a road named "LUNGĂ" (row 4) -> fine.
  // Row 5 borders only row 1 (no road) -> 533; row 6 borders nothing -> none.
  // Row 3 borders its road and no property: no 533.
  TSectorTable t(6);
  const auto row = [&](int r, const TPts& land, const char* categ, const char* street) {
    TProp p;
    p.Land = land;
    p.Categ = U(categ);
    p.PointPrefix = QStringLiteral("r%1p").arg(r);
    t.Set(r, colIdTeren, QString::number(r));
    t.Set(r, colImobil, Prop(p));
    t.Set(r, colStrada, U(street));
    t.Set(r, colNrPostal, QStringLiteral("1%1").arg(r));
    t.Set(r, colParcela, QStringLiteral("P%1").arg(r));
  };
  row(1, Square(0, 0, 10), "CC", "Lungă");
  row(2, Square(10, 0, 10), "DR", "Scurtă");
  row(3, Square(100, 0, 10), "CC", "Lunga");
  row(4, Square(110, 0, 10), "DR", "LUNGĂ");
  row(5, Square(0, 10, 10), "CC", "");
  row(6, Square(500, 500, 10), "CC", "Mare");
  TCheckGridSC c(tmSC);
  RunSC(c, t.Rows);
  std::vector<TKey> access;
  for (const auto& k : Keys(c, pntDateExist))
    if (std::get<0>(k) == 532 || std::get<0>(k) == 533) access.push_back(k);
  // The roads themselves border no road either (533 on rows 2 and 4).
  EXPECT_EQ(access, (std::vector<TKey>{{532, mtWarning, 1, colStrada, 1}, {533, mtWarning, 2, colIdTeren, 2},
                                       {533, mtWarning, 4, colIdTeren, 4}, {533, mtWarning, 5, colIdTeren, 5}}));
  for (const auto& l : Lines(c, pntDateExist))
    if (l.contains(QStringLiteral("rândul 1 situat"))) {
      EXPECT_TRUE(l.contains(U("„Lungă Nr. 11”"))) << l.toStdString();
    }
  // Omitting the street warnings drops both.
  TLstOmitErr omit{};
  omit[oetAtentNoNumeStr] = true;
  TCheckGridSC c2(tmSC);
  c2.SetLstOmitErr(omit);
  RunSC(c2, t.Rows);
  EXPECT_FALSE(Has(c2, 532));
  EXPECT_FALSE(Has(c2, 533));
}

struct TDupCase {
  const char* name;
  std::vector<std::vector<std::pair<int, QString>>> rows;
  std::vector<TKey> expected;
  QString omitIE = {}, omitCad = {}, omitCF = {}, omitTP = {};
};

TEST_F(TSectorCheck, DuplicateChecksByTable) {
  const auto numbers = [](const char* ie, const char* cf, const char* cad) {
    TProp p;
    p.Land = {};
    p.NrIE = U(ie), p.NrCF = U(cf), p.NrCad = U(cad);
    return PropCsv(p);
  };
  const int W = mtWarning, E = mtError;
  const auto id = [](int v) { return std::pair{int(colIdTeren), QString::number(v)}; };
  const std::vector<TDupCase> cases = {
      {"same land identifier on three rows", {{id(1)}, {id(2)}, {id(1)}, {id(1)}},
       {{166, E, 1, colIdTeren, 3}, {166, E, 1, colIdTeren, 4}, {166, E, 3, colIdTeren, 4}}},
      {"all identifiers the same", {{id(5)}, {id(5)}, {id(5)}}, {{186, E, 0, colIdTeren, 0}}},
      {"no identifiers at all", {{{colNrTitlu, QStringLiteral("a")}}, {{colNrTitlu, QStringLiteral("b")}}}, {}},
      {"outline entities", {{id(1), {colIdEnt, QStringLiteral("h1")}}, {id(2), {colIdEnt, QStringLiteral("H1")}}},
       {{165, E, 1, colIdEnt, 2}}},
      {"street and postal number", {{id(1), {colStrada, QStringLiteral("Mare")}, {colNrPostal, QStringLiteral("12")}},
                                    {id(2), {colStrada, QStringLiteral("MARE")}, {colNrPostal, QStringLiteral("12")}},
                                    {id(3), {colStrada, QStringLiteral("Mare")}, {colNrPostal, QStringLiteral("fn")}},
                                    {id(4), {colStrada, QStringLiteral("Mare")}, {colNrPostal, QStringLiteral("FN")}}},
       {{530, W, 1, colStrada, 2}}},
      {"postal number without street", {{id(1), {colNrPostal, QStringLiteral("9")}}, {id(2), {colNrPostal, QStringLiteral("9")}}},
       {{531, W, 1, colNrPostal, 2}}},
      {"tarla and parcel", {{id(1), {colTarla, QStringLiteral("t1")}, {colParcela, QStringLiteral("p3")}},
                            {id(2), {colTarla, QStringLiteral("T1")}, {colParcela, QStringLiteral("P3")}},
                            {id(3), {colParcela, QStringLiteral("P3")}},
                            {id(4), {colParcela, QStringLiteral("p3")}}},
       {{526, W, 1, colTarla, 2}, {527, W, 3, colParcela, 4}}},
      {"titles, holders differ", {{id(1), {colNrTitlu, QStringLiteral("tp9")}, {colPersoane, QStringLiteral("a")}},
                                  {id(2), {colNrTitlu, QStringLiteral("TP9")}, {colPersoane, QStringLiteral("b")}},
                                  {id(3), {colNrTitlu, QStringLiteral("TP9")}}},
       {{516, W, 1, colNrTitlu, 3}, {516, W, 2, colNrTitlu, 3}, {529, W, 1, colNrTitlu, 2}}},
      {"title omit list in lower case does not silence",
       {{id(1), {colNrTitlu, QStringLiteral("tp9")}}, {id(2), {colNrTitlu, QStringLiteral("tp9")}}},
       {{516, W, 1, colNrTitlu, 2}}, {}, {}, {}, QStringLiteral("tp9")},
      {"title omit list upper-cased silences",
       {{id(1), {colNrTitlu, QStringLiteral("tp9")}}, {id(2), {colNrTitlu, QStringLiteral("tp9")}}},
       {}, {}, {}, {}, QStringLiteral("x\r\nTP9")},
      {"CF without cadastral numbers", {{id(1), {colImobil, numbers("", "100", "")}}, {id(2), {colImobil, numbers("", "100", "")}}},
       {{169, E, 1, colImobil, 2}, {2844, E, 1, colImobil, 2}}},
      {"CF and cadastral 5 and 5", {{id(1), {colImobil, numbers("", "100", "5")}}, {id(2), {colImobil, numbers("", "100", "5")}}},
       {{169, E, 1, colImobil, 2}, {2843, E, 1, colImobil, 2}}},
      {"CF 100 with cadastral 5 and 6", {{id(1), {colImobil, numbers("", "100", "5")}}, {id(2), {colImobil, numbers("", "100", "6")}}},
       {}},
      {"cadastral numbers alone", {{id(1), {colImobil, numbers("", "1", "5")}}, {id(2), {colImobil, numbers("", "2", "5")}}},
       {{2845, E, 1, colImobil, 2}}},
      {"IE numbers", {{id(1), {colImobil, numbers("9", "1", "")}}, {id(2), {colImobil, numbers("9", "2", "")}}},
       {{2842, E, 1, colImobil, 2}}},
      {"IE omit list", {{id(1), {colImobil, numbers("9", "1", "")}}, {id(2), {colImobil, numbers("9", "2", "")}}},
       {}, QStringLiteral("7,9")},
      {"CF omit list", {{id(1), {colImobil, numbers("", "100", "")}}, {id(2), {colImobil, numbers("", "100", "")}}},
       {{169, E, 1, colImobil, 2}}, {}, {}, QStringLiteral("100")},
      {"cadastral omit list", {{id(1), {colImobil, numbers("", "1", "5")}}, {id(2), {colImobil, numbers("", "2", "5")}}},
       {}, {}, QStringLiteral("5")},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    TSectorTable t(int(cs.rows.size()));
    for (size_t i = 0; i < cs.rows.size(); ++i)
      for (const auto& [col, v] : cs.rows[i]) t.Set(int(i) + 1, col, v);
    TCheckGridSC c(tmSC);
    c.SetValues(202, 200, 1, cs.omitIE, cs.omitCad, cs.omitCF);
    c.SetOmitMsgDblTP(cs.omitTP);
    RunSC(c, t.Rows);
    EXPECT_EQ(Keys(c, pntDateDuble), cs.expected);
  }
}

TEST_F(TSectorCheck, IEPartsInTheOmitListAndSetValues) {
  TCheckGridSC c(tmSC);
  c.SetValues(1, 2, 0, QStringLiteral("12,,12"), {}, QStringLiteral(",7,"));
  EXPECT_EQ(c.LstOmitNrIEDbl(), QStringList{QStringLiteral("12")});
  EXPECT_TRUE(c.LstOmitNrCadDbl().isEmpty());
  EXPECT_EQ(c.LstOmitNrCFDbl(), QStringList{QStringLiteral("7")});
  // An IE text "9,11" on two rows is silenced by the part 9 of the list.
  TSectorTable t(2);
  for (int r = 1; r <= 2; ++r) {
    TProp p;
    p.NrIE = QStringLiteral("9,11");
    p.NrCF = QString::number(r);
    t.Set(r, colIdTeren, QString::number(r));
    t.Set(r, colImobil, PropCsv(p));
  }
  c.SetValues(1, 2, 0, QStringLiteral("7,9"));
  RunSC(c, t.Rows);
  EXPECT_FALSE(Has(c, 2842));
}

TEST_F(TSectorCheck, ScannedFilesUsedTwice) {
  // A holder of row 3 and a deed of row 8 name one file: 1631 with the file and rows 3 and 8.
  TSectorTable t(8);
  for (int r = 1; r <= 8; ++r) t.Set(r, colIdTeren, QString::number(r));
  TPerson p = Person(U("Pop"), U("Ion"), kCnp);
  p.ScanFile = QStringLiteral("comun.pdf");
  t.Set(3, colPersoane, PersCsv({p}));
  t.Set(8, colActe, DeedCsv({Deed(QStringLiteral("5"), QStringLiteral("COMUN.pdf"))}));
  // Rows 1 and 2: one data sheet for two identifiers (1630); row 4 a
  // contestation scan equal to the sheet (1648).
  TProp a;
  a.ScanFisa = QStringLiteral("fisa.pdf");
  t.Set(1, colImobil, PropCsv(a));
  t.Set(2, colImobil, PropCsv(a));
  TContestedList cl;
  TContested k;
  k.ContestNr = 1;
  k.SolutionNr = 2;
  k.ScanFileContest = QStringLiteral("fisa.pdf");
  cl.Add(k, false);
  t.Set(4, colContest, cl.SaveToCsvString(SepCsvData.at(0)));
  TCheckGridSC c(tmSC);
  RunSC(c, t.Rows);
  std::vector<std::tuple<int, int, int, int, int>> got;  // number, row, col, next row, next col
  QString line1631;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->PrincNodeType == pntDateDuble && e.Item->MsgNumber != 169) {
      const auto* m = static_cast<const TMsgItem*>(e.Item.get());
      got.emplace_back(m->MsgNumber, m->Row, m->Col, m->RowNext, m->ColNext);
      if (m->MsgNumber == 1631) line1631 = e.Text;
    }
  std::sort(got.begin(), got.end());
  EXPECT_EQ(got, (std::vector<std::tuple<int, int, int, int, int>>{
                     {1630, 1, colImobil, 2, 0}, {1631, 3, colPersoane, 8, colActe},
                     {1648, 1, colImobil, 4, colContest}, {1648, 2, colImobil, 4, colContest}}));
  EXPECT_TRUE(line1631.contains(QStringLiteral("comun.pdf"))) << line1631.toStdString();
  EXPECT_TRUE(line1631.startsWith(U("Rândul (3): Eroare: "))) << line1631.toStdString();
}

TEST_F(TSectorCheck, OneFileInEveryKindOfUseGivesEachCrossKindMessageOnce) {
  // Rows 1 to 6 use one file as: data sheet, identity scan, deed scan,
  // land-book extract, all-deeds file, contestation scan.
  const QString f = QStringLiteral("acelasi.pdf");
  TSectorTable t(6);
  for (int r = 1; r <= 6; ++r) t.Set(r, colIdTeren, QString::number(r));
  TProp sheet;
  sheet.ScanFisa = f;
  t.Set(1, colImobil, PropCsv(sheet));
  TPerson p = Person(U("Pop"), U("Ion"), kCnp);
  p.ScanFile = f;
  t.Set(2, colPersoane, PersCsv({p}));
  t.Set(3, colActe, DeedCsv({Deed(QStringLiteral("3"), f)}));
  TDeedList extr, tot;
  extr.Add(Deed(QStringLiteral("4")), false);
  extr.FScanFileExtrCF = f;
  tot.Add(Deed(QStringLiteral("5")), false);
  tot.FScanFileActeTot = f;
  t.Set(4, colActe, extr.SaveToCsvString(SepCsvData.at(0)));
  t.Set(5, colActe, tot.SaveToCsvString(SepCsvData.at(0)));
  TContested k;
  k.ContestNr = 6;
  k.ScanFileContest = f;
  TContestedList cl;
  cl.Add(k, false);
  t.Set(6, colContest, cl.SaveToCsvString(SepCsvData.at(0)));
  TCheckGridSC c(tmSC);
  RunSC(c, t.Rows);
  using TPair = std::array<int, 5>;  // number, row, column, next row, next column
  std::vector<TPair> got;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->PrincNodeType == pntDateDuble) {
      const auto* m = static_cast<const TMsgItem*>(e.Item.get());
      got.push_back({m->MsgNumber, m->Row, m->Col, m->RowNext, m->ColNext});
      EXPECT_TRUE(e.Text.contains(f)) << e.Text.toStdString();
    }
  std::sort(got.begin(), got.end());
  const int I = colImobil, P = colPersoane, A = colActe, C = colContest;
  std::vector<TPair> expected = {
      {1646, 1, I, 2, P}, {1647, 1, I, 3, A}, {1636, 1, I, 4, A}, {1637, 1, I, 5, A}, {1648, 1, I, 6, C},
      {1631, 2, P, 3, A}, {1638, 2, P, 4, A}, {1639, 2, P, 5, A}, {1632, 2, P, 6, C}, {1634, 4, A, 3, A},
      {1635, 5, A, 3, A}, {1633, 3, A, 6, C}, {1645, 4, A, 5, A}, {1651, 4, A, 6, C}, {1652, 5, A, 6, C}};
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(got, expected);
  // Accepted by flag 2; left out with flag 19 as well.
  TLstOmitErr omit{};
  omit[oetDblScanFile] = true;
  TCheckGridSC a(tmSC);
  a.SetLstOmitErr(omit);
  RunSC(a, t.Rows);
  EXPECT_EQ(a.CountMsgErrAccept(), 15);
  omit[oetAcceptedErrors] = true;
  TCheckGridSC h(tmSC);
  h.SetLstOmitErr(omit);
  RunSC(h, t.Rows);
  EXPECT_TRUE(Keys(h, pntDateDuble).empty());
}

TEST_F(TSectorCheck, PointsTooCloseMarkTheirSegment) {
  const double old = DistMinPct;
  DistMinPct = 0.05;
  TProp p;
  p.Land = Square(0, 0, 10);
  p.Land.insert(p.Land.begin() + 1, {500000.01, 400000.0});  // 1 cm from the first corner
  TSectorTable t(1);
  t.Set(1, colIdTeren, QStringLiteral("1"));
  t.Set(1, colImobil, PropCsv(p));
  TCheckGridSC c(tmSC);
  RunSC(c, t.Rows);
  DistMinPct = old;
  const TMsgItem* m = nullptr;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->MsgNumber == 265) m = static_cast<const TMsgItem*>(e.Item.get());
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->Col, int(colImobil));
  EXPECT_TRUE(m->UseMark);
  EXPECT_TRUE(m->IsLine);
  EXPECT_FALSE(m->DrawCircle);
  EXPECT_DOUBLE_EQ(m->PX1, 500000.0);
  EXPECT_DOUBLE_EQ(m->PX2, 500000.01);
  EXPECT_DOUBLE_EQ(m->PY2, 400000.0);
}

TEST_F(TSectorCheck, StreetNamesComparedAcrossRowsUnlessFlag11) {
  TSectorTable t(2);
  for (int r = 1; r <= 2; ++r) {
    TProp p;
    p.Land = Square(100.0 * r, 0, 10);
    p.Street = r == 1 ? U("Lungă") : U("Lunga");  // differ by a diacritic only
    t.Set(r, colIdTeren, QString::number(r));
    t.Set(r, colImobil, PropCsv(p));
  }
  for (bool omit11 : {false, true}) {
    TLstOmitErr omit{};
    omit[oetAtentImob] = omit11;
    TCheckGridSC c(tmSC);
    c.SetLstOmitErr(omit);
    RunSC(c, t.Rows);
    std::vector<TKey> k;
    for (const auto& key : Keys(c, pntImob))
      if (std::get<0>(key) == 555) k.push_back(key);
    if (omit11)
      EXPECT_TRUE(k.empty());
    else
      EXPECT_EQ(k, (std::vector<TKey>{{555, mtWarning, 1, colStrada, 2}}));
  }
}

TEST_F(TSectorCheck, ADeedNoRegistrationUsesIsBoundToTheDeeds) {
  TSectorTable t(1);
  TProp p;
  p.Land = Square(0, 0, 10);
  t.Set(1, colIdTeren, QStringLiteral("1"));
  t.Set(1, colImobil, PropCsv(p));
  const TPerson holder = Person(U("Pop"), U("Ion"), kCnp);
  t.Set(1, colPersoane, PersCsv({holder}));
  t.Set(1, colActe, DeedCsv({Deed(QStringLiteral("1")), Deed(QStringLiteral("2"))}));
  t.Set(1, colInscrieri, OneRegistration(t.Rows, 1, holder));
  for (bool omit16 : {false, true}) {
    TLstOmitErr omit{};
    omit[oetAtentRegistration] = omit16;
    TCheckGridSC c(tmSC);
    c.SetLstOmitErr(omit);
    RunSC(c, t.Rows);
    const auto k = Keys(c, pntReg);
    if (omit16) {
      EXPECT_TRUE(k.empty());
      continue;
    }
    ASSERT_EQ(k.size(), 1u);
    EXPECT_EQ(std::get<0>(k[0]), 515);
    EXPECT_EQ(std::get<3>(k[0]), int(colActe));
  }
}

TEST_F(TSectorCheck, PointNumbersOnlyWhenTheWorkUsesThem) {
  TSectorTable t(2);
  for (int r = 1; r <= 2; ++r) {
    TProp p;
    p.Land = Square(100.0 * r, 0, 10);
    p.PointPrefix = QStringLiteral("q");  // the same names, other coordinates
    t.Set(r, colIdTeren, QString::number(r));
    t.Set(r, colImobil, PropCsv(p));
  }
  for (bool pts : {false, true}) {
    TCheckGridSC c(tmSC);
    GWorkWithPts = pts;
    RunSC(c, t.Rows);
    EXPECT_EQ(Has(c, 178), pts);
  }
}

TEST_F(TSectorCheck, WarningsAcceptedByTheRowAreCountedNotShown) {
  TSectorTable t(8);
  for (int r = 1; r <= 8; ++r) {
    t.Set(r, colIdTeren, QString::number(r));
    t.Set(r, colParcela, r <= 6 ? QStringLiteral("P%1").arg(r) : QString());
  }
  t.Set(7, colMsgAccept, QStringLiteral("503,520"));
  TCheckGridSC c(tmSC);
  RunSC(c, t.Rows);
  std::vector<int> rows520;
  for (const auto& k : Keys(c, pntDateExist))
    if (std::get<0>(k) == 520) rows520.push_back(std::get<2>(k));
  EXPECT_EQ(rows520, std::vector<int>{8});
  EXPECT_EQ(c.CountMsgAtentAccept(), 1);
  EXPECT_EQ(c.CountMsg(), c.CountMsgErr() + c.CountMsgConfirm() + c.CountMsgAtent() + c.CountMsgErrAccept());
}

TEST_F(TSectorCheck, TwoRunsOfOneTableGiveTheSameList) {
  GWorkWithPts = true;
  TMatrixTable m(dir.path());
  QStringList first;
  {
    TCheckGridSC c(tmSC);
    GWorkWithPts = true;
    RunSC(c, m.t.Rows);
    for (const auto& e : c.ListItems()) first << e.Text;
    // A second run of the same checker too.
    RunSC(c, m.t.Rows);
    QStringList again;
    for (const auto& e : c.ListItems()) again << e.Text;
    EXPECT_EQ(again, first);
  }
  TCheckGridSC c(tmSC);
  GWorkWithPts = true;
  RunSC(c, m.t.Rows);
  QStringList second;
  for (const auto& e : c.ListItems()) second << e.Text;
  EXPECT_EQ(second, first);
  EXPECT_GT(first.size(), 20);
}

}  // namespace
}  // namespace plovit::cadastre::sc
