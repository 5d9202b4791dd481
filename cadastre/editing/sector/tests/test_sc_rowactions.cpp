// The selected cells renumbered and filled over the sector table: every
// branch of the start text's rule as one table, a blank start recording no
// step, locked columns never written, one undo step each; the words of the
// CAD side's entity deletion.
#include "GenCMRows.h"
#include "Imobil.h"
#include "SCRowActions.h"
#include "SCTestKit.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {
namespace {

TEST(SCRenumCellTexts, TheStartTextRule) {
  const struct {
    const char* start;
    const char* out;
  } cases[] = {
      {"1", "1 2 3"},                     // a plain number
      {"0", "0 1 2"},
      {"007", "7 8 9"},                   // leading zeros are lost
      {"A1", "A1 A2 A3"},                 // a prefix
      {"H2b", "H2b H3b H4b"},             // a suffix after the last digits
      {"12a5x", "12a5x 12a6x 12a7x"},     // an inner number stays in the prefix
      {"345/2/1", "345/2/1 345/2/2 345/2/3"},  // slashed numbers: the last one counts
      {"Nr", "Nr1 Nr2 Nr3"},              // no digits: all prefix, from 1
      {" 9 ", "9 10 11"},                 // trimmed
      {"   ", ""},                        // blank: nothing
      {"", ""},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SCRenumCellTexts(QString::fromUtf8(c.start), 3).join(u' '), QString::fromUtf8(c.out)) << c.start;
}

class SCRowActions : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    TMemRowStore fresh(kSectorColCount, 4);
    for (int r = 1; r <= 3; ++r) {
      fresh.SetCell(wcIdTeren, r, QString::number(10 * r));
      fresh.SetCell(wcNrTitlu, r, QStringLiteral("T%1").arg(r));
      fresh.SetCell(wcPlansa, r, QStringLiteral("o%1").arg(r));
      fresh.SetCell(wcImobil, r, sctest::ImobSubparcels(1));
    }
    rows.TakeRows(fresh);
    Editor();
  }
  QStringList Col(int col) {
    QStringList out;
    for (int r = 1; r <= 3; ++r) out << rows.Cell(col, r);
    return out;
  }
};

TEST_F(SCRowActions, RenumberOneStepAndBlankOrLockedChangeNothing) {
  const int steps = rows.UndoStack()->Count();
  EXPECT_EQ(RenumSelCellsSC(Editor(), wcIdTeren, 1, 3, QStringLiteral("  ")), 0);
  EXPECT_EQ(rows.UndoStack()->Count(), steps) << "a blank start recorded a step";
  const auto lockDesc = [](int c) { return SCDescLockCol(c); };
  EXPECT_EQ(RenumSelCellsSC(Editor(), wcIdTeren, 1, 3, QStringLiteral("A1"), lockDesc), 0);
  EXPECT_EQ(Col(wcIdTeren), QStringList({"10", "20", "30"}));
  EXPECT_EQ(rows.UndoStack()->Count(), steps);

  EXPECT_EQ(RenumSelCellsSC(Editor(), wcIdTeren, 1, 3, QStringLiteral("H2b")), 3);
  EXPECT_EQ(Col(wcIdTeren), QStringList({"H2b", "H3b", "H4b"}));
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(Col(wcIdTeren), QStringList({"10", "20", "30"}));
  // Column 1 is never renumbered.
  EXPECT_EQ(RenumSelCellsSC(Editor(), wcHandle, 1, 3, QStringLiteral("1")), 0);
}

TEST_F(SCRowActions, FillSkipsLockedColumnsAndAnEmptyTextEmpties) {
  const auto lockDesc = [](int c) { return SCDescLockCol(c); };
  // Columns 9 and 10 locked with the descriptions, 11 to 15 free.
  EXPECT_EQ(FillSelCellsSC(Editor(), wcNrTitlu, 1, wcPlansa, 2, QStringLiteral("x"), lockDesc), 2 * 5);
  EXPECT_EQ(Col(wcNrTitlu), QStringList({"T1", "T2", "T3"}));
  EXPECT_EQ(Col(wcPlansa), QStringList({"x", "x", "o3"}));
  const int steps = rows.UndoStack()->Count();
  EXPECT_EQ(FillSelCellsSC(Editor(), wcNrTitlu, 1, wcNrTitlu, 3, QString()), 3);
  EXPECT_EQ(Col(wcNrTitlu), QStringList({"", "", ""}));
  EXPECT_EQ(rows.UndoStack()->Count(), steps + 1);
  rows.UndoStack()->Undo();
  EXPECT_EQ(Col(wcNrTitlu), QStringList({"T1", "T2", "T3"}));
}

TEST_F(SCRowActions, DeleteWordsNameTheHandlesAndBuildings) {
  TMemRowStore fresh(kSectorColCount, 4);
  fresh.SetCell(wcHandle, 1, QStringLiteral("1A2"));
  TImobil im;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  land->FCadHnd = QStringLiteral("1A2");
  im.Parcele.Add(land);
  auto* c1 = new TParcela;
  c1->SetIsTeren(false);
  c1->FNumar = 1;
  c1->FCadHnd = QStringLiteral("B7");
  im.Parcele.Add(c1);
  fresh.SetCell(wcImobil, 1, im.SaveToCsvString(u','));
  fresh.SetCell(wcHandle, 3, QStringLiteral("C9"));
  rows.TakeRows(fresh);
  EXPECT_EQ(SCDelEntWords(rows, 1, 3, 4242), QStringList({"4242", "4242", "1A2", "B7", "C9"}));
  EXPECT_EQ(SCDelEntWords(rows, 2, 2, 7), QStringList({"7", "7"}));
}

TEST(SCViewCooTitle, NumberUatAndCounty) {
  const struct {
    const char *nr, *uat, *jud, *sep, *out;
  } cases[] = {
      {" 7 ", "", "Cluj", ",", "Sector cadastral 7"},
      {"", "", "", ",", "Sector cadastral"},
      {"7", "Floreşti", "Cluj", ",", "Sector cadastral 7, UAT Floreşti,  Jud. Cluj"},
      {"7", "Floreşti", "Cluj", " ", "Sector cadastral 7 UAT Floreşti  Jud. Cluj"},
      {"7", "Floreşti", "Cluj", ";", "Sector cadastral 7; UAT Floreşti;  Jud. Cluj"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(SCViewCooTitle(QString::fromUtf8(c.nr), QString::fromUtf8(c.uat), QString::fromUtf8(c.jud),
                             QString::fromUtf8(c.sep)),
              QString::fromUtf8(c.out))
        << c.out;
}

TEST(SCDrawMenuStates, PostalNumbersAndAnyText) {
  TMemRowStore rows(kSectorColCount, 3);
  TSCDrawMenuStates s = SCDrawMenuStates(rows);
  EXPECT_FALSE(s.Any);
  EXPECT_FALSE(s.NrPost);
  rows.SetCell(wcNrTitlu, 2, QStringLiteral("55"));
  s = SCDrawMenuStates(rows);
  EXPECT_TRUE(s.Any);
  EXPECT_FALSE(s.NrPost);
  rows.SetCell(wcNrPostal, 1, QStringLiteral(" "));
  EXPECT_FALSE(SCDrawMenuStates(rows).NrPost) << "blanks are no postal number";
  rows.SetCell(wcNrPostal, 1, QStringLiteral("12A"));
  EXPECT_TRUE(SCDrawMenuStates(rows).NrPost);
}

}  // namespace
}  // namespace plovit::cadastre::editing
