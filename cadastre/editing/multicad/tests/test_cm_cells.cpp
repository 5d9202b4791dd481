// The ends of the in-place edits of the multiple-cadastre table: the text
// normalised per column, the modified mark, the description following the
// cell, the same-tarla and same-title rules over sub-parcels, the measured
// area of a row with an outline and the street-type warnings.
#include "CMTestKit.h"
#include "FctStr.h"
#include "GenCMCells.h"
#include "GenCMEditorSteps.h"
#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"
#include "SirutaVUD.h"
#include "TextNormVUD.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

class TCellSink : public cmtest::TCMSink {
 public:
  QStringList cont;
  std::pair<int, bool> answer{mrOk, false};
  int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
    cont << text;
    checked = answer.second;
    return answer.first;
  }
};

// A property in a village (its street is kept) whose land has n sub-parcels.
QString ImobSubparcels(int n) {
  TImobile list;
  auto* im = new TImobil;
  im->FAddress.SetAddressSiruta(201);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  for (int i = 0; i < n; ++i) land->SubParceleList.Add();
  im->Parcele.Add(land);
  list.Add(im);
  return list.SaveToCsvString(u',');
}

class CMCellsTest : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    SetMsgSink(&cells);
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
    TMemRowStore fresh(kCadMultiColCount, 3);
    fresh.SetCell(2, 1, QStringLiteral("1"));
    fresh.SetCell(10, 1, ImobSubparcels(3));
    fresh.SetCell(2, 2, QStringLiteral("2"));
    fresh.SetOutline(2, wftest::Square(500000, 400000, 20, QStringLiteral("P")));
    rows.TakeRows(fresh);
  }
  TCMCellExit Exit(int col, int row, const char* text, bool iniEmpty = false) {
    return CellExitEditCM(Editor(), col, row, QString::fromUtf8(text), iniEmpty, showStreetMsg);
  }
  void TearDown() override {
    ResetVocabRegisters();
    CMFixture::TearDown();
  }
  TCellSink cells;
  bool showStreetMsg = true;
};

TEST_F(CMCellsTest, EachColumnNormalisesAndMarksTheWork) {
  const struct {
    int col;
    const char *typed, *stored;
    bool inDesc;
  } cases[] = {
      {2, "  7 ", "7", false},          {5, "strada mihai viteazu", "Str. Mihai Viteazu", true},
      {6, "Nr. 25", "25", true},         {7, "Tarlaua: 12 , 14", "12,14", true},
      {8, "PD 1/2", "1/2", true},        {9, "T.P. 45", "45", true},
      {15, "notă, liberă", "notă, liberă", false},
  };
  for (const auto& c : cases) {
    SetUp();
    Editor().SetClean();
    const QString before = rows.Cell(10, 1);
    const TCMCellExit e = Exit(c.col, 1, c.typed);
    EXPECT_EQ(e.Text, QString::fromUtf8(c.stored)) << c.col;
    EXPECT_EQ(rows.Cell(c.col, 1), QString::fromUtf8(c.stored)) << c.col;
    EXPECT_TRUE(Editor().Modified()) << c.col;
    EXPECT_EQ(rows.Cell(10, 1) != before, c.inDesc) << c.col;
    // Typed again, the text the column keeps is the cell's already: nothing
    // changes, the saved work stays unmodified.
    Editor().SetClean();
    const int steps = rows.UndoStack()->Count();
    EXPECT_EQ(Exit(c.col, 1, c.typed).Text, QString::fromUtf8(c.stored)) << c.col;
    EXPECT_FALSE(Editor().Modified()) << c.col;
    EXPECT_EQ(rows.UndoStack()->Count(), steps) << c.col;
  }
}

TEST_F(CMCellsTest, SingleTarlaOrTitleInEmptyCellGoesToEverySubparcel) {
  EXPECT_EQ(Exit(7, 1, "5", true).Text, QStringLiteral("5;5;5"));
  EXPECT_EQ(Exit(9, 1, "33", true).Text, QStringLiteral("33;33;33"));
  // Not empty at the start, or several values: in order, no spreading.
  EXPECT_EQ(Exit(7, 1, "8", false).Text, QStringLiteral("8"));
  EXPECT_EQ(Exit(9, 1, "1;2", true).Text, QStringLiteral("1;2"));
}

TEST_F(CMCellsTest, MeasuredAreaOfARowWithAnOutlineIsTheOutlines) {
  const QString area = RealToStrGen(rows.Outline(2)->Area());
  ASSERT_EQ(area, QStringLiteral("400"));
  Editor().SetClean();
  const TCMCellExit e = Exit(3, 2, "123");
  EXPECT_EQ(e.Text, area);
  EXPECT_TRUE(e.Beep);
  EXPECT_TRUE(Editor().Modified());
  // The outline's own value passes without a beep; a row without an outline keeps what was typed.
  EXPECT_FALSE(Exit(3, 2, "400").Beep);
  const TCMCellExit free = Exit(3, 1, "123.5");
  EXPECT_EQ(free.Text, QStringLiteral("123.5"));
  EXPECT_FALSE(free.Beep);
}

TEST_F(CMCellsTest, StreetWithoutTypeIsWarnedUntilStopped) {
  Exit(5, 1, "Str.");
  ASSERT_EQ(cells.errors.size(), 1);
  EXPECT_TRUE(cells.errors[0].contains(QStringLiteral("strada")));
  EXPECT_TRUE(cells.cont.isEmpty());
  Exit(5, 1, "Str. Unirii");
  EXPECT_EQ(cells.errors.size(), 1);
  EXPECT_TRUE(cells.cont.isEmpty());
  // A name without a type: the warning with the accepted types.
  cells.answer = {mrOk, false};
  Exit(5, 1, "Xyzzy");
  ASSERT_EQ(cells.cont.size(), 1);
  EXPECT_TRUE(cells.cont[0].contains(QStringLiteral("nu conţine tipul străzii")));
  EXPECT_TRUE(cells.cont[0].contains(QStringLiteral("Al.\tBdul.\tCal.")));
  EXPECT_TRUE(cells.cont[0].contains(QStringLiteral("Strd.\tZona")));
  EXPECT_TRUE(showStreetMsg);
  // Cancel with the box ticked keeps it; OK with the box ticked stops it.
  cells.answer = {mrCancel, true};
  Exit(5, 1, "Xyzzy2");
  EXPECT_TRUE(showStreetMsg);
  cells.answer = {mrOk, true};
  Exit(5, 1, "Xyzzy3");
  EXPECT_FALSE(showStreetMsg);
  Exit(5, 1, "Xyzzy4");
  EXPECT_EQ(cells.cont.size(), 3);
}


// The typed cells of the whole table normalised at once (both editors' tables):
// every data row, the caller's further cells through the same setter, one
// undo step for all of it; clean cells change nothing and record nothing.
TEST(CMTypedCols, EveryRowNormalisedInOneUndoStepAndCleanCellsLeftAlone) {
  TMemRowStore rows(kCadMultiColCount, 3);
  rows.SetCell(wcStrada, 1, QStringLiteral("strada mare"));
  rows.SetCell(wcTarla, 1, QStringLiteral("Tarlaua: 9"));
  rows.SetCell(wcNrTitlu, 2, QStringLiteral("T.P. 8"));
  rows.SetCell(15, 2, QStringLiteral("veche"));
  QList<int> seen;
  const auto more = [&](int r, const TCMCellSet& set) {
    seen << r;
    if (r == 2) set(15, r, QStringLiteral("nouă"));
  };
  const int steps = rows.UndoStack()->Count();
  EXPECT_TRUE(NormalizeTypedColsCM(rows, false, true, more));
  EXPECT_EQ(seen, (QList<int>{1, 2}));
  EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("strada mare")) << "the address left without adr";
  EXPECT_EQ(rows.Cell(wcTarla, 1), CleanNrTarla(QStringLiteral("Tarlaua: 9")));
  EXPECT_EQ(rows.Cell(wcNrTitlu, 2), CleanNrTitlu(QStringLiteral("T.P. 8")));
  EXPECT_EQ(rows.Cell(15, 2), QStringLiteral("nouă"));
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(rows.Cell(wcTarla, 1), QStringLiteral("Tarlaua: 9"));
  EXPECT_EQ(rows.Cell(wcNrTitlu, 2), QStringLiteral("T.P. 8"));
  EXPECT_EQ(rows.Cell(15, 2), QStringLiteral("veche"));
  // With the address, written directly: nothing recorded.
  EXPECT_TRUE(NormalizeTypedColsCM(rows, true, false));
  EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("Str. Mare"));
  const int after = rows.UndoStack()->Count();
  EXPECT_FALSE(NormalizeTypedColsCM(rows, true, true)) << "clean cells";
  EXPECT_FALSE(NormalizeTypedColsCM(rows, true, false));
  EXPECT_EQ(rows.Cell(wcStrada, 1), QStringLiteral("Str. Mare"));
  EXPECT_EQ(rows.UndoStack()->Count(), after) << "no step for clean cells";
}

// Rows that repeat a text, a clean one after a dirty one and back again:
// each row gets its own text's cleaned form, whatever the rows above held.
TEST(CMTypedCols, RepeatedAndAlternatingTextsEachCleanedForTheirRow) {
  const QString texts[] = {QStringLiteral("strada mare"), QStringLiteral("strada mare"), QStringLiteral("Str. Mare"),
                           QStringLiteral("bdul. unirii"), QString(), QStringLiteral("strada mare")};
  const QString tarla[] = {QStringLiteral("Tarlaua: 9"), QStringLiteral("9"), QStringLiteral("Tarlaua: 9"),
                           QString(), QStringLiteral("T 12"), QStringLiteral("T 12")};
  constexpr int n = 6;
  TMemRowStore rows(kCadMultiColCount, n + 1);
  for (int i = 0; i < n; ++i) {
    rows.SetCell(wcStrada, i + 1, texts[i]);
    rows.SetCell(wcTarla, i + 1, tarla[i]);
  }
  EXPECT_TRUE(NormalizeTypedColsCM(rows, true, true));
  for (int i = 0; i < n; ++i) {
    EXPECT_EQ(rows.Cell(wcStrada, i + 1), FormatStreetName(texts[i])) << "row " << i + 1;
    EXPECT_EQ(rows.Cell(wcTarla, i + 1), CleanNrTarla(tarla[i])) << "row " << i + 1;
  }
  rows.UndoStack()->Undo();
  for (int i = 0; i < n; ++i) EXPECT_EQ(rows.Cell(wcStrada, i + 1), texts[i]) << "undone, row " << i + 1;
}

}  // namespace
}  // namespace plovit::cadastre::editing
