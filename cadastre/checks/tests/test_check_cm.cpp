// The multiple-cadastre checker over tables of works: the row prefix and the
// kinds, the accepted warnings of column 16, the omit flags, the duplicate
// and geometry groups, a run over a sub-range, the copy that edits during a
// run do not reach, the rows found by their identity after a sort, and a
// table read back from its stored file.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QTemporaryDir>

#include <atomic>
#include <thread>

#include <sys/resource.h>
#include <unistd.h>

#include "CheckGridCM.h"
#include "CheckTestKit.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "ModelSettings.h"
#include "Imobile.h"
#include "PersonList.h"
#include "VudGlobals.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::cm {
namespace {

using checktest::TPts;
using checktest::U;

TPts Square(double x, double y, double d) { return {{x, y}, {x + d, y}, {x + d, y + d}, {x, y + d}}; }

// A table of 17 columns with its header row; the captions in row 0.
struct TTable {
  TMemRowStore Rows;
  explicit TTable(int dataRows) : Rows(colCountCM, dataRows + 1) {
    for (int c = 1; c < colCountCM; ++c) Rows.SetCell(c, 0, QStringLiteral("Col%1").arg(c));
    Rows.SetCell(colNrLucr, 0, U("Nr. lucrare"));
    Rows.SetCell(colImobile, 0, U("DESCRIEREA IMOBILELOR"));
    // Only the street columns of an intravilan work are enabled.
  }
  void Set(int row, int col, const QString& v) { Rows.SetCell(col, row, v); }
  // A drawn outline (column 1 text and object).
  void Outline(int row, const TPts& pts) {
    auto p = std::make_unique<TParcela>();
    p->SetIsTeren(true);
    int k = 0;
    for (auto [x, y] : pts) {
      TParcPoint pt;
      pt.SetNoPt(QStringLiteral("r%1p%2").arg(row).arg(++k));
      pt.X = x;
      pt.Y = y;
      p->AddPoint(pt);
    }
    Rows.SetOutline(row, std::move(p));
    if (Rows.Cell(colIdEnt, row).isEmpty()) Rows.SetCell(colIdEnt, row, QStringLiteral("H%1").arg(row));
  }
};

int RunAndWait(TCheckGridCM& c, const TWorkRowStore& t, bool geometry = true, int from = 1, int to = -1,
               int priority = 5) {
  int done = 0;
  c.StartCheckAll(t, from, to < 0 ? t.RowCount() - 1 : to, priority, geometry, [&](TCheckEngine*) { ++done; });
  c.WaitForWorkers();
  for (int i = 0; i < 50 && done == 0; ++i) QCoreApplication::processEvents();
  return done;
}

QStringList Lines(const TCheckGridCM& c, int group = -1) {
  QStringList out;
  for (const auto& e : c.ListItems())
    if (e.Item && (group < 0 || e.Item->PrincNodeType == group)) out << e.Text;
  return out;
}

// (number, row, next row) of a group's messages in their final order.
using TKey = std::tuple<int, int, int>;
std::vector<TKey> Keys(const TCheckGridCM& c, int group) {
  std::vector<TKey> out;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->PrincNodeType == group) {
      const auto* m = static_cast<const TMsgItem*>(e.Item.get());
      out.emplace_back(m->MsgNumber, m->Row, m->RowNext);
    }
  std::sort(out.begin(), out.end());
  return out;
}

TEST(CheckGridCM, EmptyTableGivesOnlyError30DoneAndInvalid) {
  TTable t(3);
  TCheckGridCM c;
  EXPECT_EQ(RunAndWait(c, t.Rows), 1);
  ASSERT_EQ(c.ListItems().size(), 1u);
  EXPECT_EQ(c.ListItems()[0].Text, U("Eroare: Nu sunt introduse imobile!"));
  EXPECT_TRUE(c.AllDone());
  EXPECT_FALSE(c.IsValid());
}

TEST(CheckGridCM, RowPrefixKindsAndDataPresence) {
  TTable t(3);
  t.Set(1, colNrLucr, QStringLiteral("5 "));   // as written: refused
  t.Set(2, colNrLucr, QStringLiteral("x"));
  t.Set(3, colNrLucr, QStringLiteral("7"));
  t.Set(2, colSupMas, QStringLiteral("12.5 "));  // trimmed: accepted
  t.Set(3, colSupMas, QStringLiteral("0"));
  t.Set(3, colSupActe, QStringLiteral("-1"));
  TCheckGridCM c;
  RunAndWait(c, t.Rows, false);
  const QStringList g5 = Lines(c, pntDateExist);
  EXPECT_EQ(g5, (QStringList{
                    U("Rândul (1): Eroare: Pentru numărul lucrării pentru imobilul de pe rândul 1 introduceţi o valoare întreagă mai mare ca 0!"),
                    U("Rândul (2): Eroare: Pentru numărul lucrării pentru imobilul de pe rândul 2 introduceţi o valoare întreagă mai mare ca 0!"),
                    U("Rândul (3): Eroare: Pentru suprafaţa din acte a imobilului de pe rândul 3 introduceţi o valoare reală mai mare sau egală cu 0.0!"),
                    U("Rândul (3): Eroare: Pentru suprafaţa măsurată a imobilului de pe rândul 3 introduceţi o valoare reală mai mare ca 0.0!"),
                }));
  // Column 10 empty in every row: 158 alone in group 1, at row 0 (no prefix).
  EXPECT_EQ(Lines(c, pntImob), QStringList{U("Eroare: Nu sunt introduse imobile în coloana „DESCRIEREA IMOBILELOR”!")});
  // The captions: the groups in order, each in final form.
  ASSERT_GE(c.ListItems().size(), 6u);
  EXPECT_EQ(c.ListItems()[0].Text, U("VERIFICARE IMOBILE: [1]."));
  EXPECT_EQ(c.ListItems()[4].Text, U("VERIFICARE EXISTENŢĂ DATE: [4]."));
  EXPECT_FALSE(c.IsValid());
}

struct TDupCase {
  const char* name;
  std::vector<std::array<const char*, 5>> rows;  // work nr, street, postal nr, tarla, parcel
  bool streets;
  std::vector<TKey> expected;
};

TEST(CheckGridCM, DuplicateValuesByTable) {
  const std::vector<TDupCase> cases = {
      {"work numbers 3, 7, 9", {{"1", "", "", "", ""}, {"2", "", "", "", ""}, {"5", "", "", "", ""},
                                {"3", "", "", "", ""}, {"4", "", "", "", ""}, {"6", "", "", "", ""},
                                {"5", "", "", "", ""}, {"8", "", "", "", ""}, {"5", "", "", "", ""}},
       false, {{1660, 3, 7}, {1660, 3, 9}, {1660, 7, 9}}},
      {"all work numbers 1", {{"1", "", "", "", ""}, {"1", "", "", "", ""}, {"1", "", "", "", ""}}, false,
       {{186, 0, 0}}},
      {"no work numbers at all", {{"", "", "", "a", ""}, {"", "", "", "b", ""}}, false, {}},
      {"street case a-z", {{"1", "Lungă", "5", "", ""}, {"2", "LUNGă", "5", "", ""}}, true, {{530, 1, 2}}},
      {"street with diacritic case", {{"1", "Lungă", "5", "", ""}, {"2", "LUNGĂ", "5", "", ""}}, true, {}},
      {"FN postal numbers", {{"1", "Mare", "FN", "", ""}, {"2", "Mare", "fn", "", ""}}, true, {}},
      {"postal number only", {{"1", "", "9", "", ""}, {"2", "", "9", "", ""}}, true, {{531, 1, 2}}},
      {"streets disabled", {{"1", "Mare", "5", "", ""}, {"2", "Mare", "5", "", ""}}, false, {}},
      {"tarla and parcel", {{"1", "", "", "T1", "p3"}, {"2", "", "", "t1", "P3"}, {"3", "", "", "", "P3"}}, false,
       {{526, 1, 2}}},
      {"parcel only", {{"1", "", "", "", "p3"}, {"2", "", "", "", "P3"}}, false, {{527, 1, 2}}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    TTable t(int(cs.rows.size()));
    for (size_t i = 0; i < cs.rows.size(); ++i) {
      const int r = int(i) + 1;
      t.Set(r, colNrLucr, U(cs.rows[i][0]));
      t.Set(r, colStrada, U(cs.rows[i][1]));
      t.Set(r, colNrPostal, U(cs.rows[i][2]));
      t.Set(r, colTarla, U(cs.rows[i][3]));
      t.Set(r, colParcela, U(cs.rows[i][4]));
    }
    t.Rows.SetColEditable(colStrada, cs.streets);
    t.Rows.SetColEditable(colNrPostal, cs.streets);
    TCheckGridCM c;
    RunAndWait(c, t.Rows, false);
    EXPECT_EQ(Keys(c, pntDateDuble), cs.expected);
  }
}

TEST(CheckGridCM, TitleNumbersAndExactPairLine) {
  TTable t(3);
  for (int r = 1; r <= 3; ++r) t.Set(r, colNrLucr, QString::number(r));
  t.Set(1, colNrTitlu, QStringLiteral("12"));
  t.Set(2, colNrTitlu, QStringLiteral("12"));
  t.Set(3, colNrTitlu, QStringLiteral("12"));
  t.Set(1, colPersoane, QStringLiteral("a"));
  t.Set(2, colPersoane, QStringLiteral("b"));  // differ from row 1: 529
  TCheckGridCM c;
  RunAndWait(c, t.Rows, false);
  EXPECT_EQ(Keys(c, pntDateDuble), (std::vector<TKey>{{516, 1, 3}, {516, 2, 3}, {529, 1, 2}}));
  const QStringList lines = Lines(c, pntDateDuble);
  ASSERT_EQ(lines.size(), 3);
  // Natural order of the texts: "... rândul 2! Pentru ..." before "... rândul 3!".
  EXPECT_EQ(lines[0].toStdString(),
            U("Rândul (1): Atenţionare: Imobilul de pe rândul 1 are aceiaşi număr de titlu de proprietate ca imobilul de pe rândul 2! "
              "Pentru acelaşi titlu au fost identificate persoane cu date diferite sau persoanele sunt introduse într-o altă ordine.")
                .toStdString());
  EXPECT_EQ(lines[1].toStdString(), U("Rândul (1): Atenţionare: Imobilul de pe rândul 1 are aceiaşi număr de titlu de proprietate ca imobilul de pe rândul 3!").toStdString());
}

TEST(CheckGridCM, AcceptedWarningsAreCountedNotShown) {
  TTable t(3);
  for (int r = 1; r <= 3; ++r) {
    t.Set(r, colNrLucr, QString::number(r));
    t.Set(r, colNrTitlu, QStringLiteral("12"));
  }
  t.Set(1, colMsgAccept, QStringLiteral("503,510-520"));  // a range holding 516
  TCheckGridCM c;
  RunAndWait(c, t.Rows, false);
  // 1-2 and 1-3 accepted on row 1; 2-3 shown.
  EXPECT_EQ(Keys(c, pntDateDuble), (std::vector<TKey>{{516, 2, 3}}));
  EXPECT_EQ(c.CountMsgAtentAccept(), 2);
  EXPECT_EQ(c.CountMsgAtent(), 1);
  EXPECT_EQ(c.CountMsg(), c.CountMsgErr() + c.CountMsgConfirm() + 1 + c.CountMsgErrAccept());
}

// Rows whose supplementary information names scanned files.
QString InfoWithFiles(const QString& pay, const QString& other) {
  TInfoSuplLucr info;
  info.NrContrServ = QStringLiteral("1");
  info.TermenZile = QStringLiteral("5");
  info.FileDovAchit = pay;
  info.FileAlteActe = other;
  return info.SaveToCsvString(SepCsvData.at(0), false);
}

TEST(CheckGridCM, OmitFlagMatrixOfScannedFiles) {
  struct TCase {
    bool dblScan, accepted;
    int expectNumber;  // 0: no message
    TMsgDlgType kind;
    bool valid;
  } cases[] = {
      {false, false, 1641, mtError, false},
      {true, false, 1641, mtAcceptedError, true},
      {false, true, 1641, mtError, false},
      {true, true, 0, mtError, true},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(std::to_string(cs.dblScan) + std::to_string(cs.accepted));
    TTable t(2);
    t.Set(1, colNrLucr, QStringLiteral("1"));
    t.Set(2, colNrLucr, QStringLiteral("2"));
    t.Set(1, colInfoSupl, InfoWithFiles(QStringLiteral("plata.pdf"), QStringLiteral("PLATA.pdf")));
    TLstOmitErr omit{};
    omit[oetDblScanFile] = cs.dblScan;
    omit[oetAcceptedErrors] = cs.accepted;
    TCheckGridCM c;
    c.SetLstOmitErr(omit);
    RunAndWait(c, t.Rows, false);
    std::vector<const TMsgItem*> found;
    QStringList texts;
    for (const auto& e : c.ListItems())
      if (e.Item && e.Item->MsgNumber == 1641) {
        found.push_back(static_cast<const TMsgItem*>(e.Item.get()));
        texts << e.Text;
      }
    if (cs.expectNumber == 0) {
      EXPECT_TRUE(found.empty());
      continue;
    }
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0]->MsgDlgType, cs.kind);
    EXPECT_EQ(found[0]->Col, colInfoSupl);
    EXPECT_EQ(found[0]->Row, 1);
    EXPECT_TRUE(texts[0].startsWith(cs.kind == mtAcceptedError ? U("Rândul (1): Eroare acceptată: ")
                                                               : U("Rândul (1): Eroare: ")))
        << texts[0].toStdString();
    EXPECT_EQ(c.CountMsgErrAccept(), cs.kind == mtAcceptedError ? 1 : 0);
    // The table has other faults (no property, no persons); the kind alone decides here.
    EXPECT_EQ(found[0]->AcceptedError, cs.valid);
  }
}

TEST(CheckGridCM, PointNamesWithOtherCoordinatesGiveOne1780PerRow) {
  const bool old = GWorkWithPts;
  GWorkWithPts = true;
  TTable t(4);
  for (int r = 1; r <= 4; ++r) {
    t.Set(r, colNrLucr, QString::number(r));
    // Far apart: the point names r1p1 ... are renamed below to meet.
    t.Outline(r, Square(1000.0 * r, 0, 10));
  }
  // Rows 2, 3 and 4 hold a point named as row 1's first, elsewhere.
  for (int r = 2; r <= 4; ++r) {
    auto p = std::make_unique<TParcela>();
    p->CopyFrom(t.Rows.Outline(r));
    TParcPoint pt = p->GetPoint(0);
    pt.SetNoPt(QStringLiteral("r1p1"));
    p->SetPoint(0, pt);
    t.Rows.SetOutline(r, std::move(p));
  }
  // "Accepted errors" tolerate 1780: it is shown as an accepted error, not left out.
  for (auto [flag, kind] : {std::pair{-1, mtError}, std::pair{int(oetDblNmPts), mtAcceptedError},
                            std::pair{int(oetAcceptedErrors), mtAcceptedError}}) {
    SCOPED_TRACE(flag);
    TLstOmitErr omit{};
    if (flag >= 0) omit[size_t(flag)] = true;
    TCheckGridCM c;
    c.SetLstOmitErr(omit);
    RunAndWait(c, t.Rows, false);
    std::vector<TKey> k;
    for (const auto& e : c.ListItems())
      if (e.Item && e.Item->MsgNumber == 1780) {
        const auto* m = static_cast<const TMsgItem*>(e.Item.get());
        k.emplace_back(1780, m->Row, m->RowNext);
        EXPECT_EQ(m->MsgDlgType, kind);
        EXPECT_EQ(m->IdChkSum, t.Rows.Outline(m->Row)->IdChkSum());
      }
    // Row 1 against row 2 only (the first found ends the search); rows 2-3, 2-4 share "r1p1" at other places too.
    EXPECT_EQ(k, (std::vector<TKey>{{1780, 1, 2}, {1780, 2, 3}, {1780, 3, 4}}));
    EXPECT_EQ(c.CountMsgErrAccept(), kind == mtAcceptedError ? 3 : 0);
  }
  GWorkWithPts = old;
}

struct TGeomCase {
  const char* name;
  std::vector<TPts> outlines;
  std::vector<TKey> expected;
};

TEST(CheckGridCM, GeometryMessagesOnTheirRowsOnly) {
  const TPts bowTie = {{0, 0}, {10, 10}, {10, 0}, {0, 10}};
  const std::vector<TGeomCase> cases = {
      {"self-crossing", {bowTie, Square(100, 0, 10)}, {{170, 1, 1}}},
      {"identical", {Square(0, 0, 10), Square(0, 0, 10)}, {{179, 1, 2}}},
      {"shared side, same vertices", {Square(0, 0, 10), Square(10, 0, 10)}, {}},
      {"neighbour vertex in the middle of a side",
       {Square(0, 0, 10), {{10, 0}, {20, 0}, {20, 10}, {10, 10}, {10, 5}}},
       {{171, 2, 1}}},
      {"vertex inside, sides crossing",
       {Square(0, 0, 10), Square(5, 5, 10)},
       {{172, 1, 2}, {172, 2, 1}, {173, 1, 2}, {173, 1, 2}}},
      {"middle of a side inside", {Square(0, 0, 10), {{-1, 4}, {11, 4}, {11, 6}, {-1, 6}}},
       {{173, 1, 2}, {173, 1, 2}, {248, 1, 2}, {248, 2, 1}}},
      {"fold back", {{{0, 0}, {0, 10}, {10, 10}, {10, 0}, {15, 0}, {10, 0}}, Square(100, 0, 10)}, {{188, 1, 1}}},
      {"boxes 2 m apart", {Square(0, 0, 10), Square(12.5, 0, 10)}, {}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    TTable t(int(cs.outlines.size()));
    for (size_t i = 0; i < cs.outlines.size(); ++i) {
      t.Set(int(i) + 1, colNrLucr, QString::number(i + 1));
      t.Outline(int(i) + 1, cs.outlines[i]);
    }
    TCheckGridCM c;
    RunAndWait(c, t.Rows, true);
    std::vector<TKey> got = Keys(c, pntVerifGeom);
    if (std::string(cs.name) == "fold back") {
      // A fold also reads as a self-crossing in some outlines; only 188 is asked for here.
      std::erase_if(got, [](const TKey& k) { return std::get<0>(k) != 188; });
    }
    EXPECT_EQ(got, cs.expected);
  }
}

TEST(CheckGridCM, RowWithoutOutlineGives157AndSubRangeStillPreparesEveryRow) {
  TTable t(3);
  for (int r = 1; r <= 3; ++r) t.Set(r, colNrLucr, QString::number(r));
  t.Outline(1, Square(0, 0, 10));
  t.Outline(2, Square(0, 0, 10));
  {
    TCheckGridCM c;
    RunAndWait(c, t.Rows, true);
    EXPECT_EQ(Keys(c, pntVerifGeom), (std::vector<TKey>{{157, 0, 0}}));
  }
  t.Outline(3, Square(500, 0, 10));
  TCheckGridCM c;
  RunAndWait(c, t.Rows, true, 3, 3);
  // Only row 3 is checked, but the geometry compares every row.
  EXPECT_EQ(Keys(c, pntVerifGeom), (std::vector<TKey>{{179, 1, 2}}));
  // A single row: the duplicate group only re-captions itself.
  EXPECT_TRUE(Keys(c, pntDateDuble).empty());
  EXPECT_EQ(c.ListItems()[5].Text, U("VERIFICARE DATE DUBLATE: [✔]."));
}

TEST(CheckGridCM, EditsDuringARunDoNotChangeItsMessages) {
  TTable t(3);
  for (int r = 1; r <= 3; ++r) t.Set(r, colNrLucr, QStringLiteral("7"));
  t.Set(3, colNrLucr, QStringLiteral("8"));
  TCheckGridCM ref;
  RunAndWait(ref, t.Rows, false);
  const QStringList expected = Lines(ref);

  TCheckGridCM c;
  std::atomic<bool> edited{false}, waiting{false};
  c.PollHook = [&](int group, int) {
    if (group != pntImob || waiting.exchange(true)) return;
    for (int i = 0; i < 2000 && !edited.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  };
  int done = 0;
  c.StartCheckAll(t.Rows, 1, 3, 5, false, [&](TCheckEngine*) { ++done; });
  // The user edits the table while the worker is held at its first poll.
  for (int i = 0; i < 2000 && !waiting.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  for (int r = 1; r <= 3; ++r) t.Set(r, colNrLucr, QStringLiteral("x%1").arg(r));
  t.Set(2, colNrTitlu, QStringLiteral("9"));
  edited.store(true);
  c.WaitForWorkers();
  EXPECT_EQ(done, 1);
  EXPECT_EQ(Lines(c), expected);
}

TEST(CheckGridCM, LowPriorityIndexLowersTheWorkersNiceValue) {
  TTable t(1);
  t.Set(1, colNrLucr, QStringLiteral("1"));
  for (auto [idx, nice] : {std::pair{0, 19}, std::pair{2, 5}, std::pair{5, 0}}) {
    std::atomic<int> seen{-100};
    TCheckGridCM c;
    c.PollHook = [&](int, int) {
      if (seen.load() == -100) seen.store(getpriority(PRIO_PROCESS, id_t(gettid())));
    };
    RunAndWait(c, t.Rows, false, 1, 1, idx);
    EXPECT_EQ(seen.load(), std::max(nice, getpriority(PRIO_PROCESS, 0))) << idx;
  }
  // Started niced beyond the priority asked for, the worker stays as nice
  // as the program (a lower priority never lifts it).
  const int own = getpriority(PRIO_PROCESS, id_t(gettid()));
  if (own < 12 && setpriority(PRIO_PROCESS, id_t(gettid()), 12) == 0) {
    std::atomic<int> seen{-100};
    TCheckGridCM c;
    c.PollHook = [&](int, int) {
      if (seen.load() == -100) seen.store(getpriority(PRIO_PROCESS, id_t(gettid())));
    };
    RunAndWait(c, t.Rows, false, 1, 1, 2);
    EXPECT_EQ(seen.load(), 12);
    setpriority(PRIO_PROCESS, id_t(gettid()), own);  // back, where the system allows it
  }
}

TEST(CheckGridCM, StopEndsTheRunNotDone) {
  TTable t(50);
  for (int r = 1; r <= 50; ++r) t.Set(r, colNrLucr, QString::number(r));
  TCheckGridCM c;
  c.PollHook = [&](int group, int) {
    if (group == pntDateExist) c.Stop();
  };
  EXPECT_EQ(RunAndWait(c, t.Rows, false), 1);
  EXPECT_FALSE(c.AllDone());
  EXPECT_FALSE(c.IsValid());
  // The stopped group keeps its count form; the later ones never ran.
  EXPECT_EQ(c.ListItems()[4].Text.toStdString(), U("VERIFICARE EXISTENŢĂ DATE: [0]").toStdString());
}

// The teardown while a worker is held inside the run: the run is stopped and
// awaited, its completion never reaches the owner that is going away, the
// row lists are freed.
TEST(CheckGridCM, DestroyDuringARunStopsItWithoutItsCompletionAndFreesTheRows) {
  TTable t(20);
  for (int r = 1; r <= 20; ++r) t.Set(r, colNrLucr, QString::number(r));
  TCheckGridCM c;
  std::atomic<bool> held{false};
  c.PollHook = [&](int, int) {
    if (held.exchange(true)) return;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  };
  int done = 0;
  c.StartCheckAll(t.Rows, 1, 20, 5, false, [&](TCheckEngine*) { ++done; });
  for (int i = 0; i < 5000 && !held.load(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  ASSERT_TRUE(held.load());
  EXPECT_GT(c.SlotCount(), 0);
  c.Destroy();
  for (int i = 0; i < 50; ++i) QCoreApplication::processEvents();
  EXPECT_EQ(done, 0) << "no completion after the teardown";
  EXPECT_FALSE(c.AllDone());
  EXPECT_EQ(c.SlotCount(), 0);
  c.Destroy();  // a second teardown (the destructor's) does nothing more
  EXPECT_EQ(done, 0);
}

TEST(CheckGridCM, RowsAreFoundByTheirIdentityAfterASort) {
  TTable t(3);
  for (int r = 1; r <= 3; ++r) {
    t.Set(r, colNrLucr, QString::number(10 + r));
    t.Set(r, colIdEnt, QStringLiteral("H%1").arg(r));
  }
  const TRowIdentity id = RowIdentity(t.Rows, 3);
  EXPECT_EQ(FindRowByIdentity(t.Rows, id, 3), 3);
  t.Rows.MoveRow(3, 1);  // the user sorted the table
  EXPECT_EQ(FindRowByIdentity(t.Rows, id, 3), 1);
  t.Rows.TakeRow(1);  // and deleted the row
  EXPECT_EQ(FindRowByIdentity(t.Rows, id, 3), -1);
}

// A work's table saved as a multiple-cadastre file and read back: the checker
// reads the table the editor would have.
TEST(CheckGridCM, TableReadBackFromItsStoredFile) {
  QTemporaryDir dir;
  TFileDocCad work(false);
  {
    TMemRowStore fresh(kCadMultiColCount, 4);
    for (int r = 1; r <= 3; ++r) {
      fresh.SetCell(colNrLucr, r, QString::number(r == 3 ? 1 : r));
      fresh.SetCell(colIdEnt, r, QStringLiteral("A%1").arg(r));
      auto p = std::make_unique<TParcela>();
      for (auto [x, y] : Square(r == 2 ? 0 : 100.0 * r, 0, 10)) {
        TParcPoint pt;
        pt.SetNoPt(QStringLiteral("P%1").arg(r));
        pt.X = x, pt.Y = y;
        p->AddPoint(pt);
      }
      fresh.SetOutline(r, std::move(p));
    }
    work.Rows().TakeRows(fresh);
  }
  const QString file = dir.filePath(QStringLiteral("t.CMxml"));
  TFileHandle h;
  ASSERT_TRUE(work.SaveToXmlFile(file, false, false, h));
  TFileDocCad back(false);
  int32_t ver = 0;
  ASSERT_TRUE(back.LoadFromXmlFile(file, ver).Ok());
  TCheckGridCM c;
  RunAndWait(c, back.Rows(), true);
  EXPECT_EQ(Keys(c, pntDateDuble), (std::vector<TKey>{{1660, 1, 3}}));
  EXPECT_TRUE(Keys(c, pntVerifGeom).empty());
}

}  // namespace
}  // namespace plovit::cadastre::cm

namespace plovit::cadastre::cm {
namespace {

QString ImobCsv(int op, const std::vector<std::pair<uint8_t, TPts>>& props, double slegTeren = 0) {
  TImobile im;
  im.FOperType = int8_t(op);
  int k = 0;
  for (const auto& [kind, pts] : props) {
    TImobil* p = checktest::LandProperty(kind, pts, QStringLiteral("q%1_").arg(++k));
    p->FSlegTeren = slegTeren;
    p->FHasSlegTeren = slegTeren > 0;
    im.Add(p);
  }
  return im.SaveToCsvString(SepCsvData.at(0));
}

std::vector<TKey> Only(const std::vector<TKey>& keys, std::initializer_list<int> numbers) {
  std::vector<TKey> out;
  for (const auto& k : keys)
    if (std::find(numbers.begin(), numbers.end(), std::get<0>(k)) != numbers.end()) out.push_back(k);
  return out;
}

TEST(CheckGridCM, PropertyRowsByOperationType) {
  const TPts whole = Square(0, 0, 10);
  struct TCase {
    const char* name;
    QString cell;
    std::vector<TKey> expected;  // of the numbers below
  } cases[] = {
      {"split with one new lot", ImobCsv(5, {{kImobVechi, whole}, {kImobNou, whole}}), {{66, 1, 1}}},
      {"split, lots 0.002 larger",
       ImobCsv(5, {{kImobVechi, whole}, {kImobNou, {{0, 0}, {5, 0}, {5, 10}, {0, 10}}},
                   {kImobNou, {{5, 0}, {6, 0}, {6.4, -0.005}, {6.8, 0}, {10, 0}, {10, 10}, {5, 10}}}}),
       {{70, 1, 1}}},
      {"split, lots 0.0004 larger",
       ImobCsv(5, {{kImobVechi, whole}, {kImobNou, {{0, 0}, {5, 0}, {5, 10}, {0, 10}}},
                   {kImobNou, {{5, 0}, {6, 0}, {6.4, -0.001}, {6.8, 0}, {10, 0}, {10, 10}, {5, 10}}}}),
       {}},
      {"no operation", ImobCsv(255, {{kImobVechi, whole}}), {{18, 1, 1}}},
      {"merger is not accepted", ImobCsv(2, {{kImobVechi, whole}}), {{256, 1, 1}}},
      {"first registration with an old property", ImobCsv(6, {{kImobVechi, whole}}), {{61, 1, 1}}},
      {"update with a new property", ImobCsv(0, {{kImobNou, whole}}), {{60, 1, 1}}},
      {"unreadable", QStringLiteral("AD,1,x"), {{77, 1, 1}}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    TTable t(2);
    t.Set(1, colNrLucr, QStringLiteral("1"));
    t.Set(1, colImobile, cs.cell);
    t.Set(2, colNrLucr, QStringLiteral("2"));  // no property: 78
    TCheckGridCM c;
    RunAndWait(c, t.Rows, false);
    std::vector<TKey> want = cs.expected;
    want.emplace_back(78, 2, 2);
    std::sort(want.begin(), want.end());
    EXPECT_EQ(Only(Keys(c, pntImob), {18, 60, 61, 66, 70, 71, 77, 78, 256}), want);
    if (std::string(cs.name) == "split, lots 0.002 larger") {
      bool found = false;
      for (const QString& l : Lines(c, pntImob))
        if (l.contains(U("cu 0.0020 mp"))) found = true;
      EXPECT_TRUE(found);
    }
  }
}

// A description that does not read: its line says at which field of the
// whole cell (the operation and the count included) it stops, and why.
TEST(CheckGridCM, UnreadableDescriptionSaysWhereAndWhy) {
  const struct {
    const char* name;
    QString cell;
    QString why;
  } cases[] = {
      {"property cut short", QStringLiteral("AD,1,x"),
       QStringLiteral("The description ends after field 3, before the property's data")},
      // The first property reads whole; the count asks for a second one.
      {"fewer properties than counted", QStringLiteral("AD,2,V,,,,,,,,,,,,"),
       QStringLiteral("The description ends after field 14, before the property's data")},
      {"quotes left open", QStringLiteral("AD,1,V,\"abc,,"), QStringLiteral("The quotes opened in field 4 are not closed")},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    TTable t(1);
    t.Set(1, colNrLucr, QStringLiteral("1"));
    t.Set(1, colImobile, cs.cell);
    TCheckGridCM c;
    RunAndWait(c, t.Rows, false);
    QStringList lines;
    for (const auto& e : c.ListItems())
      if (e.Item && static_cast<const TMsgItem*>(e.Item.get())->MsgNumber == 77) lines << e.Text;
    ASSERT_EQ(lines.size(), 1);
    EXPECT_TRUE(lines[0].contains(U("DESCRIEREA IMOBILELOR"))) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith(u' ' + cs.why + u'.')) << lines[0].toStdString();
  }
}

TEST(CheckGridCM, DeedsCellByOperationTypeAndConfirmationProposesTheValue) {
  TTable t(2);
  t.Set(1, colNrLucr, QStringLiteral("1"));
  t.Set(1, colImobile, ImobCsv(2, {{kImobVechi, Square(0, 0, 10)}}));
  t.Set(2, colNrLucr, QStringLiteral("2"));
  t.Set(2, colImobile, ImobCsv(12, {{kImobVechi, Square(100, 0, 10)}}, 100));
  t.Set(2, colSupActe, QStringLiteral("90"));
  TCheckGridCM c;
  RunAndWait(c, t.Rows, false);
  // A merger needs no deeds; a rectification does.
  EXPECT_EQ(Keys(c, pntActe), (std::vector<TKey>{{123, 2, 2}}));
  const TMsgItem* conf = nullptr;
  for (const auto& e : c.ListItems())
    if (e.Item && e.Item->MsgNumber == 391) conf = static_cast<const TMsgItem*>(e.Item.get());
  ASSERT_NE(conf, nullptr);
  EXPECT_EQ(conf->MsgDlgType, mtConfirmation);
  EXPECT_EQ(conf->Row, 2);
  EXPECT_EQ(conf->Col, colSupActe);
  EXPECT_TRUE(conf->UseCellValue);
  EXPECT_EQ(conf->CellValue, SupToStr(100));
  EXPECT_GE(c.CountMsgConfirm(), 1);
  EXPECT_FALSE(c.IsValid());
}

}  // namespace
}  // namespace plovit::cadastre::cm

namespace plovit::cadastre::cm {
namespace {

QString ImobWithNumbers(const char* ie, const char* cf, const char* cad, double x) {
  TImobile im;
  im.FOperType = 0;
  TImobil* p = checktest::LandProperty(kImobVechi, Square(x, 0, 10));
  p->FNrIE = QString::fromUtf8(ie);
  p->FNrCF = QString::fromUtf8(cf);
  p->FNrCad = QString::fromUtf8(cad);
  im.Add(p);
  return im.SaveToCsvString(SepCsvData.at(0));
}

TEST(CheckGridCM, LandBookNumbersOfTheFirstPropertyByTable) {
  struct {
    const char* name;
    std::array<const char*, 3> a, b;  // IE, CF, cadastral number
    std::vector<TKey> expected;
  } cases[] = {
      {"same CF, no cadastral numbers", {"", "100", ""}, {"", "100", ""}, {{2844, 1, 2}}},
      {"same CF and cadastral number", {"", "100", "7"}, {"", "100", "7"}, {{2843, 1, 2}}},
      {"same CF, other cadastral numbers", {"", "100", "7"}, {"", "100", "8"}, {}},
      {"same cadastral number only", {"", "100", "7"}, {"", "101", "7"}, {{2845, 1, 2}}},
      {"same IE", {"55", "", ""}, {"55", "", ""}, {{2842, 1, 2}}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    TTable t(2);
    t.Set(1, colNrLucr, QStringLiteral("1"));
    t.Set(2, colNrLucr, QStringLiteral("2"));
    t.Set(1, colImobile, ImobWithNumbers(cs.a[0], cs.a[1], cs.a[2], 0));
    t.Set(2, colImobile, ImobWithNumbers(cs.b[0], cs.b[1], cs.b[2], 100));
    TCheckGridCM c;
    RunAndWait(c, t.Rows, false);
    EXPECT_EQ(Only(Keys(c, pntDateDuble), {2842, 2843, 2844, 2845}), cs.expected);
  }
}

}  // namespace
}  // namespace plovit::cadastre::cm

namespace plovit::cadastre::cm {
namespace {

QString PersonsWithScan(const char* last, const char* scan) {
  TPersonList pl;
  TPerson p = checktest::NaturalPerson(QString::fromUtf8(last), QStringLiteral("Ion"), QStringLiteral("1800101400008"));
  p.SetScanFile(QString::fromUtf8(scan));
  pl.Add(p);
  return pl.SaveToCsvString(SepCsvData.at(0));
}

// One identity scan on two rows: the same person gives nothing, two
// different persons 163 (the file compared in any case of a to z).
TEST(CheckGridCM, SharedIdentityScans) {
  struct {
    const char* name;
    const char *last1, *scan1, *last2, *scan2;
    std::vector<TKey> expected;
  } cases[] = {
      {"same person", "Pop", "ci.pdf", "Pop", "ci.pdf", {}},
      {"different persons", "Pop", "ci.pdf", "Ionescu", "CI.pdf", {{163, 1, 2}}},
      {"different files", "Pop", "ci1.pdf", "Ionescu", "ci2.pdf", {}},
  };
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.name);
    TTable t(2);
    t.Set(1, colNrLucr, QStringLiteral("1"));
    t.Set(2, colNrLucr, QStringLiteral("2"));
    t.Set(1, colPersoane, PersonsWithScan(cs.last1, cs.scan1));
    t.Set(2, colPersoane, PersonsWithScan(cs.last2, cs.scan2));
    TCheckGridCM c;
    RunAndWait(c, t.Rows, false);
    EXPECT_EQ(Only(Keys(c, pntDateDuble), {163}), cs.expected);
  }
}

// The checks read a row's parts from their copy of the table; each part must
// come out as the store's own record of the row reads it: the same lists, the
// same refused cells, and no registrations in a multiple-cadastre table.
TEST(CheckGridCM, TableCopyReadsTheRowsRecordAsTheStoreDoes) {
  TTable t(3);
  t.Set(1, colPersoane, PersonsWithScan("Pop", "ci.pdf"));
  TDeedList deeds;
  TDeed d;
  d.Number = QStringLiteral("12");
  d.ScanFile = QStringLiteral("act.pdf");
  deeds.Add(d, false);
  t.Set(1, colActe, deeds.SaveToCsvString(SepCsvData.at(0)));
  t.Set(1, colInfoSupl, QStringLiteral("1,2,3"));
  t.Set(2, colPersoane, QStringLiteral("3,x"));
  t.Set(2, colActe, QStringLiteral("2,x"));
  const TTableCopy copy = CopyTable(t.Rows);
  for (int r = 1; r <= 3; ++r) {
    SCOPED_TRACE(r);
    TWorkRecord rec;
    copy.ReadRecord(r, {TWorkRecord::rpPersons, TWorkRecord::rpDeeds, TWorkRecord::rpRegistrations}, rec);
    const TWorkRecord& kept = t.Rows.Record(r);
    EXPECT_FALSE(rec.HasRegistrations);
    EXPECT_EQ(rec.Registrations->Count(), 0);
    for (auto p : {TWorkRecord::rpPersons, TWorkRecord::rpDeeds}) {
      EXPECT_EQ(rec.Unread[p], kept.Unread[p]) << p;
      EXPECT_EQ(rec.PartText(p), kept.PartText(p)) << p;
    }
  }
  EXPECT_TRUE(t.Rows.Record(2).Unread[TWorkRecord::rpPersons]);
  EXPECT_TRUE(t.Rows.Record(2).Unread[TWorkRecord::rpDeeds]);
  TWorkRecord first;
  copy.ReadRecord(1, {TWorkRecord::rpPersons, TWorkRecord::rpDeeds}, first);
  ASSERT_EQ(first.Persons->Count(), 1);
  EXPECT_EQ(first.Persons->GetPerson(0).ScanFile, QStringLiteral("ci.pdf"));
  ASSERT_EQ(first.Deeds->Count(), 1);
  EXPECT_EQ(first.Deeds->GetDeed(0).ScanFile, QStringLiteral("act.pdf"));
}

// The run's snapshot is the work's rows as they stood when it was taken: a
// later edit of the work, through a command or directly, reaches neither its
// cells nor the records read from it, and its row marks of an outline stay.
TEST(CheckGridCM, TheSnapshotKeepsTheRowsAsTheyStoodAtTheStart) {
  TTable t(2);
  t.Set(1, colPersoane, PersonsWithScan("Pop", "ci.pdf"));
  t.Rows.SetOutline(2, std::make_unique<TParcela>());
  const TTableCopy copy = CopyTable(t.Rows);
  t.Rows.SetCellRecorded(colPersoane, 1, PersonsWithScan("Ionescu", "b.pdf"));
  t.Rows.SetCell(colActe, 1, QStringLiteral("2,x"));
  t.Rows.SetOutline(2, nullptr);
  EXPECT_EQ(copy.Cell(colPersoane, 1), PersonsWithScan("Pop", "ci.pdf"));
  EXPECT_TRUE(copy.Cell(colActe, 1).isEmpty());
  TWorkRecord rec;
  copy.ReadRecord(1, {TWorkRecord::rpPersons, TWorkRecord::rpDeeds}, rec);
  ASSERT_EQ(rec.Persons->Count(), 1);
  EXPECT_EQ(rec.Persons->GetPerson(0).ScanFile, QStringLiteral("ci.pdf"));
  EXPECT_FALSE(rec.Unread[TWorkRecord::rpDeeds]);
  EXPECT_FALSE(copy.RowIsEmpty(2)) << "the outline the row had at the start";
  EXPECT_EQ(copy.RowCount, 3);
  EXPECT_EQ(copy.Cell(colPersoane, 3), QString()) << "beyond the snapshot";
}

}  // namespace
}  // namespace plovit::cadastre::cm

namespace plovit::cadastre::cm {
namespace {

// A scanned file that is missing: 125 for a person's, 126 for a deed's. With
// "accepted errors" (or the missing-scan flag) they stay in the list as
// accepted errors, counted apart and not invalidating; otherwise errors.
TEST(CheckGridCM, MissingScans125And126AreAcceptedErrorsWhenAccepted) {
  TTable t(2);
  t.Set(1, colNrLucr, QStringLiteral("1"));
  t.Set(2, colNrLucr, QStringLiteral("2"));
  {
    TPersonList pl;
    TPerson p = checktest::NaturalPerson(U("Pop"), U("Ion"), U("1800101400008"));
    p.Address.IsOutRomania = true;  // an address abroad: only its description
    p.Address.Description = U("Viena, Austria");
    p.SetScanFile(U("lipsa_ci.pdf"));
    pl.Add(p);
    t.Set(1, colPersoane, pl.SaveToCsvString(SepCsvData.at(0)));
  }
  TDeedList deeds;
  TDeed d;
  d.FDeedType = kDeedTypeLege;
  d.Number = QStringLiteral("7");
  d.Data = 40000;
  d.Authority = QStringLiteral("Parlamentul");
  d.ScanFile = QStringLiteral("lipsa_act.pdf");
  deeds.Add(d, false);
  t.Set(2, colActe, deeds.SaveToCsvString(SepCsvData.at(0)));
  struct {
    int flag;  // -1: none
    TMsgDlgType kind;
  } cases[] = {{-1, mtError}, {int(oetNoScanFile), mtAcceptedError}, {int(oetAcceptedErrors), mtAcceptedError}};
  for (const auto& cs : cases) {
    SCOPED_TRACE(cs.flag);
    TLstOmitErr omit{};
    if (cs.flag >= 0) omit[size_t(cs.flag)] = true;
    TCheckGridCM c;
    c.SetLstOmitErr(omit);
    RunAndWait(c, t.Rows, false);
    const bool accepted = cs.kind == mtAcceptedError;
    struct TFound {
      int Number, Row, Col;
      TMsgDlgType Kind;
      bool Accepted;
      QString Text;
    };
    std::vector<TFound> found;
    for (const auto& e : c.ListItems())
      if (e.Item && (e.Item->MsgNumber == 125 || e.Item->MsgNumber == 126)) {
        const auto* m = static_cast<const TMsgItem*>(e.Item.get());
        found.push_back({m->MsgNumber, m->Row, m->Col, m->MsgDlgType, m->AcceptedError, e.Text});
      }
    ASSERT_EQ(found.size(), 2u) << Lines(c).join(QChar('\n')).toStdString();  // shown, never left out
    std::sort(found.begin(), found.end(), [](const TFound& a, const TFound& b) { return a.Number < b.Number; });
    EXPECT_EQ(std::tuple(found[0].Number, found[0].Row, found[0].Col), std::tuple(125, 1, int(colPersoane)));
    EXPECT_EQ(std::tuple(found[1].Number, found[1].Row, found[1].Col), std::tuple(126, 2, int(colActe)));
    for (const TFound& f : found) {
      EXPECT_EQ(f.Kind, cs.kind);
      EXPECT_EQ(f.Accepted, accepted);
      EXPECT_TRUE(f.Text.startsWith(QStringLiteral("Rândul (%1): ").arg(f.Row) +
                                    (accepted ? U("Eroare acceptată: ") : U("Eroare: "))))
          << f.Text.toStdString();
    }
    EXPECT_EQ(c.CountMsgErrAccept(), accepted ? 2 : 0);
    // Accepted, neither of them is left an error.
    int errorsOf125And126 = 0;
    for (const TFound& f : found) errorsOf125And126 += f.Kind == mtError;
    EXPECT_EQ(errorsOf125And126, accepted ? 0 : 2);
  }
}


// The extra work information of column 13: a text its reader refuses is
// reported on its row, and two rows naming the same neighbours are warned of;
// a row with no such text takes part in neither.
TEST(CheckGridCM, ExtraInformationUnreadOrWithTheSameNeighbours) {
  const auto info = [](const char* contract) {
    TInfoSuplLucr i;
    i.NrContrServ = QString::fromUtf8(contract);
    i.TermenZile = QStringLiteral("5");
    i.VecNord = QStringLiteral("DJ 1");
    i.VecSud = QStringLiteral("Pop Ion");
    i.VecVest = QStringLiteral("De 12");
    i.VecEst = QStringLiteral("Ionescu Ana");
    return i.SaveToCsvString(SepCsvData.at(0), false);
  };
  const QString bad = QStringLiteral("\"1,2");
  ASSERT_FALSE(TInfoSuplLucr().LoadFromCsvString(bad, SepCsvData.at(0), false));
  TTable t(4);
  for (int r = 1; r <= 4; ++r) t.Set(r, colNrLucr, QString::number(r));
  t.Set(1, colInfoSupl, info("10"));
  t.Set(2, colInfoSupl, info("20"));
  t.Set(3, colInfoSupl, bad);
  TCheckGridCM c;
  RunAndWait(c, t.Rows, false);
  const auto has = [](const std::vector<TKey>& keys, int nr, int row) {
    return std::any_of(keys.begin(), keys.end(),
                       [&](const TKey& k) { return std::get<0>(k) == nr && std::get<1>(k) == row; });
  };
  const std::vector<TKey> supl = Keys(c, pntInfoSupl), dbl = Keys(c, pntDateDuble);
  EXPECT_TRUE(has(supl, 259, 3));
  EXPECT_FALSE(has(supl, 259, 1) || has(supl, 259, 2) || has(supl, 259, 4));
  EXPECT_EQ(std::count(dbl.begin(), dbl.end(), TKey{546, 1, 2}), 1);
  EXPECT_EQ(std::count_if(dbl.begin(), dbl.end(), [](const TKey& k) { return std::get<0>(k) == 546; }), 1);
}

}  // namespace
}  // namespace plovit::cadastre::cm
