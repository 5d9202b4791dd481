// The shape-changing row commands of the multiple-cadastre table: rows
// deleted by kind, the CAD side's delete list and its answer, and the lock
// of the description columns. Each command is one undo step: undo gives the
// table back exactly (cell texts and outline points), redo reapplies.
#include <QFile>
#include <QPoint>
#include <algorithm>
#include <QProcess>
#include <functional>
#include <QTemporaryDir>

#include "CMTestKit.h"
#include "GenCMRows.h"
#include "GenCMSync.h"
#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "WorkRowStore.h"
#include "SirutaVUD.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

// A property cell: the land with points (when given) and the handle, the
// address at the SIRUTA (0: none), and a building handle.
QString ImobCell(int32_t siruta, const QString& landHnd, bool withPoints, const QString& constrHnd = {}) {
  TImobile list;
  auto* im = new TImobil;
  if (siruta) im->FAddress.SetAddressSiruta(siruta);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  land->FCadHnd = landHnd;
  if (withPoints) {
    auto sq = wftest::Square(500000, 400000, 20, QStringLiteral("T"));
    for (const TParcPoint& p : sq->LstPoint()) land->AddPoint(p);
  }
  im->Parcele.Add(land);
  if (!constrHnd.isEmpty()) {
    auto* c = new TParcela;
    c->FNumar = 1;
    c->FCadHnd = constrHnd;
    im->Parcele.Add(c);
  }
  list.Add(im);
  return list.SaveToCsvString(u',');
}

// The whole table as text: every cell, then each outline's points.
QStringList Snapshot(const TWorkRowStore& s) {
  QStringList out;
  for (int r = 0; r < s.RowCount(); ++r) {
    QStringList row;
    for (int c = 0; c < s.ColCount(); ++c) row << s.Cell(c, r);
    if (const TParcela* p = s.Outline(r))
      for (const TParcPoint& pt : p->LstPoint())
        row << QStringLiteral("%1:%2:%3").arg(pt.FNoPt).arg(pt.X, 0, 'f', 3).arg(pt.Y, 0, 'f', 3);
    out << row.join(QLatin1Char('|'));
  }
  return out;
}

class CMRowsTest : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    // A county, a commune (extravilan) and one of its villages (intravilan).
    QFile f(Path(QStringLiteral("Siruta.csv")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("\xEF\xBB\xBF"
            "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
            "10;1;40;Cluj;12;;\n"
            "200;10;3;Floreşti;12;Cluj-Napoca;2\n"
            "201;200;22;Floreşti;12;;\n");
    f.close();
    ResetVocabRegisters();
    ASSERT_TRUE(ObjSiruta().LoadFromFile(f.fileName(), u';'));
  }
  void TearDown() override {
    ResetVocabRegisters();
    CMFixture::TearDown();
  }
  // Rows 1..n with the given cells (column 2 the work number); rows
  // listed in outlines get a square outline.
  void Fill(const std::vector<std::vector<std::pair<int, QString>>>& cells, std::initializer_list<int> outlines = {}) {
    TMemRowStore fresh(kCadMultiColCount, int(cells.size()) + 1);
    for (size_t i = 0; i < cells.size(); ++i)
      for (const auto& [c, t] : cells[i]) fresh.SetCell(c, int(i) + 1, t);
    for (int r : outlines) fresh.SetOutline(r, wftest::Square(500000 + r * 50, 600000, 10, QStringLiteral("P"), r * 4));
    rows.TakeRows(fresh);
  }
  // Undo gives the snapshot back, redo the state after the command; one step.
  void ExpectOneUndoStep(const QStringList& before, int stepsBefore) {
    const QStringList after = Snapshot(rows);
    TWorkUndoStack* u = rows.UndoStack();
    ASSERT_EQ(u->Index(), stepsBefore + 1);
    EXPECT_FALSE(u->MacroOpen());
    u->Undo();
    EXPECT_EQ(Snapshot(rows), before);
    u->Redo();
    EXPECT_EQ(Snapshot(rows), after);
  }
};

TEST_F(CMRowsTest, AddressFixtureGivesBothDestinations) {
  TAddress a;
  a.SetAddressSiruta(201);
  EXPECT_EQ(a.DestTerenType(), 1);
  a.SetAddressSiruta(200);
  EXPECT_EQ(a.DestTerenType(), 0);
}

TEST_F(CMRowsTest, EachKindDeletesItsRowsInOneUndoStep) {
  const QString intra = ImobCell(201, {}, false), extra = ImobCell(200, {}, false);
  const QString withLand = ImobCell(0, {}, true);
  struct Case {
    int kind;
    std::vector<int> deleted;  // work numbers of column 2 that go
  };
  // Rows: 1 outline, 2 land points in the description, 3 intravilan,
  // 4 extravilan, 5 no address and no geometry, 6 and 7 empty.
  const Case cases[] = {
      {dkNoGeometry, {3, 4, 5, 6, 7}}, {dkGeometry, {1, 2}}, {dkIntravilan, {3}},
      {dkExtravilan, {4}},             {dkEmptyRows, {6, 7}},
  };
  for (const Case& c : cases) {
    Fill({{{2, "1"}}, {{2, "2"}, {10, withLand}}, {{2, "3"}, {10, intra}}, {{2, "4"}, {10, extra}}, {{2, "5"}}, {}, {}},
         {1});
    const QStringList before = Snapshot(rows);
    const int steps = rows.UndoStack()->Index();
    sink.questions.clear();
    sink.answers = {6};
    EXPECT_EQ(DelRowsByTypeCM(rows, c.kind), int(c.deleted.size())) << c.kind;
    ASSERT_EQ(sink.questions.size(), 1);
    EXPECT_TRUE(sink.questions[0].contains(QString::number(c.deleted.size()))) << sink.questions[0].toStdString();
    QStringList kept;
    for (int r = 1; r < rows.RowCount(); ++r) kept << rows.Cell(2, r);
    QStringList want;
    for (int n = 1; n <= 7; ++n)
      if (std::find(c.deleted.begin(), c.deleted.end(), n) == c.deleted.end()) want << (n <= 5 ? QString::number(n) : QString());
    EXPECT_EQ(kept, want) << c.kind;
    EXPECT_TRUE(rows.Modified());
    ExpectOneUndoStep(before, steps);
  }
}

TEST_F(CMRowsTest, DoubleRowsKeepTheLastCopy) {
  Fill({{{2, "7"}, {5, "Unirii"}}, {{2, "7"}, {5, "Unirii"}}, {{2, "8"}}, {{2, "7"}, {5, "Unirii"}}});
  const QStringList before = Snapshot(rows);
  sink.answers = {6};
  EXPECT_EQ(DelRowsByTypeCM(rows, dkDoubleRows), 2);
  EXPECT_TRUE(sink.questions.value(0).contains(QStringLiteral("2")));
  ASSERT_EQ(rows.RowCount(), 3);
  EXPECT_EQ(rows.Cell(2, 1), QStringLiteral("8"));
  EXPECT_EQ(rows.Cell(2, 2), QStringLiteral("7"));
  ExpectOneUndoStep(before, 0);
}

// The rows are classified with the bar counting them; it ends before the
// question, so the question never stands over a running bar.
TEST_F(CMRowsTest, ClassifyingRowsCountsThemOnTheBarEndedBeforeTheQuestion) {
  struct TCountBar : TWorkProgress {
    int started = -1, steps = 0;
    bool running = false;
    void Start(int count) override { started = count, running = true; }
    void Step() override { ++steps; }
    void Finish() override { running = false; }
  } bar;
  Fill({{{2, "7"}, {5, "Unirii"}}, {{2, "7"}, {5, "Unirii"}}, {{2, "8"}}});
  bool runningAtQuestion = true;
  sink.onQuestion = [&] { runningAtQuestion = bar.running; };
  sink.answers = {6};
  EXPECT_EQ(DelRowsByTypeCM(rows, dkDoubleRows, &bar), 1);
  EXPECT_EQ(bar.started, 3);
  EXPECT_EQ(bar.steps, 3);
  EXPECT_FALSE(runningAtQuestion);
  EXPECT_FALSE(bar.running);
}

// The current cell goes to the first data row once the deletion is agreed
// (its column kept), so it never points past the shortened table; a refusal
// leaves it where it was.
TEST_F(CMRowsTest, AgreedDeletionPutsTheCurrentRowOnTop) {
  struct TSelView : TWorkRowView {
    QList<QPoint> selected;
    void RowsChanged() override {}
    void CellsChanged() override {}
    void CellSelected(int col, int row) override { selected << QPoint(col, row); }
  } view;
  rows.AddView(&view);
  Fill({{{2, "1"}}, {}, {}, {}});
  sink.answers = {7};
  EXPECT_EQ(DelRowsByTypeCM(rows, dkEmptyRows, nullptr, 5), 0);
  EXPECT_TRUE(view.selected.isEmpty());
  sink.answers = {6};
  EXPECT_EQ(DelRowsByTypeCM(rows, dkEmptyRows, nullptr, 5), 3);
  EXPECT_EQ(view.selected, QList<QPoint>{QPoint(5, 1)});
  view.selected.clear();
  Fill({{}, {}});
  sink.answers = {6};
  EXPECT_EQ(DelRowsByTypeCM(rows, dkEmptyRows), 2);
  EXPECT_EQ(view.selected, QList<QPoint>{QPoint(rows.FixedCols(), 1)});
  rows.RemoveView(&view);
}

TEST_F(CMRowsTest, OnlyEmptyRowsLeaveOneEmptyRow) {
  Fill({{}, {}, {}});
  const QStringList before = Snapshot(rows);
  sink.answers = {6};
  EXPECT_EQ(DelRowsByTypeCM(rows, dkEmptyRows), 3);
  EXPECT_EQ(rows.RowCount(), 2);
  EXPECT_TRUE(rows.RowIsEmpty(1));
  ExpectOneUndoStep(before, 0);
}

TEST_F(CMRowsTest, RefusedOrNoneLeavesTableAndClosesNoStep) {
  Fill({{{2, "1"}}, {{2, "2"}}}, {1});
  const QStringList before = Snapshot(rows);
  // No rows of the kind: the "none" message, no question.
  EXPECT_EQ(DelRowsByTypeCM(rows, dkEmptyRows), 0);
  EXPECT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors.value(0).contains(QStringLiteral("rânduri goale"))) << sink.errors.value(0).toStdString();
  EXPECT_TRUE(sink.questions.isEmpty());
  // The question answered No.
  sink.answers = {7};
  EXPECT_EQ(DelRowsByTypeCM(rows, dkGeometry), 0);
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(Snapshot(rows), before);
  EXPECT_EQ(rows.UndoStack()->Index(), 0);
  EXPECT_FALSE(rows.UndoStack()->MacroOpen());
  EXPECT_FALSE(rows.Modified());
  // A table without works asks nothing for a kind other than empty rows;
  // a single empty row is not deleted either.
  Fill({{}});
  EXPECT_EQ(DelRowsByTypeCM(rows, dkNoGeometry), 0);
  EXPECT_EQ(DelRowsByTypeCM(rows, dkEmptyRows), 0);
  EXPECT_EQ(sink.questions.size(), 1);
}

TEST_F(CMRowsTest, DeleteListCarriesWindowAndEntityHandles) {
  Fill({{{1, "1A"}, {10, ImobCell(0, "2B", true, "3C")}}, {{2, "x"}}, {{1, "4D"}}});
  const QStringList w = CMDelEntWords(rows, 1, 2, 4242);
  EXPECT_EQ(w, (QStringList{"4242", "4242", "1A", "2B", "3C"}));
  EXPECT_EQ(CMDelEntText(w), QStringLiteral("4242\r\n4242\r\n1A\r\n2B\r\n3C\r\n"));
  // Rows without any entity: only the window handle twice.
  EXPECT_EQ(CMDelEntWords(rows, 2, 2, 7), (QStringList{"7", "7"}));
}

TEST_F(CMRowsTest, ExchangeFileCarriesTheDeleteListAndTheAnswer) {
  PLOVIT_REQUIRE_TOOL("python3");
  Fill({{{1, "1A"}, {10, ImobCell(0, "2B", true, "3C")}}});
  const QString exch = Path(QStringLiteral("Plovit.$$$"));
  ASSERT_TRUE(WriteDelEntExchangeCM(exch, CMDelEntWords(rows, 1, 1, 98765)));
  QProcess py;
  py.start(QStringLiteral("python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import sys;print('|'.join(open(sys.argv[1],encoding='utf-16').read().split()))"), exch});
  ASSERT_TRUE(py.waitForFinished(20000));
  EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(), QStringLiteral("98765|98765|1A|2B|3C"));
  // The answer: the handles after DEL_ENTS.
  QFile f(exch);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("DEL_ENTS\r\n1A\r\n\r\n3C\r\n\r\n");
  f.close();
  EXPECT_EQ(ReadDeletedHandlesCM(exch), (QStringList{"1A", "3C"}));
  // Only a first line "DEL_ENTS" followed by something counts.
  for (const char* text : {"1A\r\n", "DELETED\r\nDEL_ENTS\r\n1A\r\n", "DEL_ENTS\r\n", ""}) {
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    EXPECT_TRUE(ReadDeletedHandlesCM(exch).isEmpty()) << text;
  }
}

// The handles of the rows top..bottom the request named: each clears the
// first of those rows holding it (outline, column 1 and the description's
// CAD handles); rows outside the range are left alone.
TEST_F(CMRowsTest, DeletedAnswerClearsOnlyTheAskedRowsHoldingTheHandles) {
  const QString noHnd = ImobCell(0, {}, true);
  const auto fill = [&] {
    Fill({{{1, "1A"}, {2, "1"}, {10, ImobCell(0, "2B", true, "3C")}},
          {{1, "5E"}, {2, "2"}},
          {{1, "6f"}, {2, "3"}, {10, noHnd}},
          {{1, "1A"}, {2, "4"}},
          {{1, "7G"}, {2, "5"}}},
         {1, 2, 3, 4, 5});
  };
  struct Case {
    const char* what;
    QStringList handles;
    int top, bottom;
    std::vector<int> cleared;  // rows that lose column 1 and the outline
  };
  const Case cases[] = {
      {"both named rows of the range", {"1A", "", "6F"}, 1, 3, {1, 3}},
      {"a handle outside the range", {"7G", "5E"}, 1, 3, {2}},
      {"a handle twice in the range: its first row", {"1A"}, 1, 4, {1}},
      {"named twice: both rows", {"1A", "1A"}, 1, 4, {1, 4}},
      {"the range below the first holder", {"1A"}, 2, 5, {4}},
      {"the range clipped to the data rows", {"7G"}, 3, 99, {5}},
      {"nothing in the range", {"1A", "99"}, 2, 3, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fill();
    const QStringList before = Snapshot(rows);
    const int steps = rows.UndoStack()->Index();
    EXPECT_EQ(ClearDeletedEntsCM(rows, c.handles, c.top, c.bottom), int(c.cleared.size()));
    for (int r = 1; r <= 5; ++r) {
      const bool gone = std::find(c.cleared.begin(), c.cleared.end(), r) != c.cleared.end();
      EXPECT_EQ(rows.Cell(1, r).isEmpty(), gone) << r;
      EXPECT_EQ(rows.Outline(r) == nullptr, gone) << r;
    }
    if (c.cleared.empty()) {
      EXPECT_EQ(Snapshot(rows), before);
      EXPECT_EQ(rows.UndoStack()->Index(), steps);
    } else {
      ExpectOneUndoStep(before, steps);
    }
  }
  // Row 1's property forgets its CAD handles and keeps its land's points;
  // row 3's description held none and stays exactly as it was.
  fill();
  ASSERT_EQ(ClearDeletedEntsCM(rows, {"1A", "6F"}, 1, 3), 2);
  TImobile im;
  ASSERT_TRUE(im.LoadFromCsvString(rows.Cell(10, 1), u','));
  QStringList h;
  for (int i = 0; i < im.Count(); ++i) {
    TStringList l;
    im.GetImobil(i)->GetLstCadHnd(&l);
    for (int k = 0; k < l.Count(); ++k) h << l.Strings(k);
  }
  EXPECT_TRUE(h.isEmpty()) << h.join(',').toStdString();
  EXPECT_FALSE(im.GetImobil(0)->GetParcelaTeren()->LstPoint().isEmpty());
  EXPECT_EQ(rows.Cell(10, 3), noHnd);
}

TEST_F(CMRowsTest, LockFreezesDescriptionColumnsAndUnlockHonoursDestination) {
  Fill({{}});
  SetDescColsLockedCM(rows, true, true);
  for (int c = 1; c < kCadMultiColCount; ++c) EXPECT_EQ(rows.ColEditable(c), c < 2 || c > 10) << c;
  SetDescColsLockedCM(rows, false, false);  // extravilan
  for (int c = 1; c < kCadMultiColCount; ++c) EXPECT_EQ(rows.ColEditable(c), c != 5 && c != 6) << c;
  SetDescColsLockedCM(rows, false, true);
  for (int c = 1; c < kCadMultiColCount; ++c) EXPECT_TRUE(rows.ColEditable(c)) << c;
}

TEST_F(CMRowsTest, UndoStepClosesOnEveryWayOut) {
  Fill({{{2, "1"}}});
  auto edit = [&](bool leaveEarly) {
    TCMUndoStep step(rows);
    rows.SetCellRecorded(3, 1, QStringLiteral("10"));
    if (leaveEarly) return;
    rows.SetCellRecorded(4, 1, QStringLiteral("12"));
  };
  edit(true);
  EXPECT_FALSE(rows.UndoStack()->MacroOpen());
  edit(false);
  EXPECT_FALSE(rows.UndoStack()->MacroOpen());
  EXPECT_EQ(rows.UndoStack()->Index(), 2);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(3, 1), QStringLiteral("10"));
  EXPECT_TRUE(rows.Cell(4, 1).isEmpty());
}

TEST_F(CMRowsTest, RowCommandsAreOneUndoStepEach) {
  auto table = [&] {
    Fill({{{2, "1"}, {5, "Unirii"}}, {{2, "2"}}, {}, {{2, "4"}, {10, ImobCell(0, "2B", true)}}}, {1, 4});
  };
  struct Cmd {
    const char* name;
    std::function<bool()> run;
  } cmds[] = {
      {"add", [&] { return AddRowCM(rows, 2, 2, 2); }},
      {"delete", [&] { sink.answers = {6}; return DelRowsCM(rows, 1, 2) == 2; }},
      {"delete all", [&] { sink.answers = {6}; return DelRowsCM(rows, 1, 4) == 4 && rows.RowCount() == 2; }},
      {"move up", [&] { return MoveRowCM(rows, 4, true) && rows.Cell(2, 3) == QStringLiteral("4"); }},
      {"move down", [&] { return MoveRowCM(rows, 1, false) && rows.Cell(2, 2) == QStringLiteral("1"); }},
      {"fill", [&] { return FillSelCellsCM(rows, 7, 1, 8, 4, QStringLiteral("33")) == 8; }},
      {"fill empty", [&] { return FillSelCellsCM(rows, 2, 1, 2, 2, QString()) == 2; }},
  };
  for (const Cmd& c : cmds) {
    table();
    const QStringList before = Snapshot(rows);
    ASSERT_TRUE(c.run()) << c.name;
    EXPECT_TRUE(rows.Modified()) << c.name;
    ExpectOneUndoStep(before, 0);
  }
  // Refused and impossible commands: no step, nothing changed, the bracket closed.
  struct Refused {
    const char* name;
    std::function<bool()> run;
  } refused[] = {
      {"add with several rows", [&] { return AddRowCM(rows, 2, 1, 3); }},
      {"delete answered No", [&] { sink.answers = {7}; return DelRowsCM(rows, 1, 1) > 0; }},
      {"move up at the top", [&] { return MoveRowCM(rows, 1, true); }},
      {"move down at the bottom", [&] { return MoveRowCM(rows, 4, false); }},
  };
  for (const Refused& c : refused) {
    table();
    const QStringList before = Snapshot(rows);
    EXPECT_FALSE(c.run()) << c.name;
    EXPECT_EQ(Snapshot(rows), before) << c.name;
    EXPECT_EQ(rows.UndoStack()->Index(), 0) << c.name;
    EXPECT_FALSE(rows.UndoStack()->MacroOpen()) << c.name;
  }
  // Empty rows go without a question; a row with text asks 302, several 3020.
  table();
  sink.questions.clear();
  EXPECT_EQ(DelRowsCM(rows, 3, 3), 1);
  EXPECT_TRUE(sink.questions.isEmpty());
  sink.answers = {7, 7};
  DelRowsCM(rows, 1, 1);
  DelRowsCM(rows, 1, 2);
  ASSERT_EQ(sink.questions.size(), 2);
  EXPECT_TRUE(sink.questions[0].contains(QStringLiteral("rândul din")));
  EXPECT_TRUE(sink.questions[1].contains(QStringLiteral("rândurile")));
}

TEST_F(CMRowsTest, FillSkipsLockedColumnsAndRebuildsTheDescription) {
  Fill({{{2, "1"}, {10, ImobCell(0, "2B", true)}}}, {1});
  SetDescColsLockedCM(rows, true, true);
  EXPECT_EQ(FillSelCellsCM(rows, 2, 1, 15, 1, QStringLiteral("9")), 5);  // only 11..15 are open
  EXPECT_EQ(rows.Cell(2, 1), QStringLiteral("1"));
  EXPECT_EQ(rows.Cell(15, 1), QStringLiteral("9"));
  SetDescColsLockedCM(rows, false, true);
  const QString desc = rows.Cell(10, 1);
  FillSelCellsCM(rows, 4, 1, 4, 1, QStringLiteral("120"));
  EXPECT_NE(rows.Cell(10, 1), desc);  // the legal area went into the description
}

}  // namespace
}  // namespace plovit::cadastre::editing
