// The neighbouring UATs dialog's decisions without its widgets: the row
// commands of both tables with the current row after them and the
// question before a filled row goes, the item a side cell keeps when two
// points share a label or a neighbour is renamed, the point request and the
// CAD's answer read from the exchange file (emptied after), the point's
// hover text and the outline's changed points.
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QTemporaryDir>

#include "FisUtil.h"
#include "Parcela.h"
#include "UATNeighbourRun.h"
#include "UtilStream.h"
#include "VudGlobals.h"

namespace plovit::cadastre::editing {
namespace {

TEST(UatNeighbourRun, RowCommandsKeepTheSidesNeighbourAndTellTheCurrentRow) {
  struct TCase {
    const char* what;
    int table, kind, row;
    bool yes;  // the answer to the delete question
    int current;
    QStringList names;
    std::vector<int> vecs;  // each side's neighbour after
    size_t sides;
    int asked;
  };
  // Names A, B, C; sides pointing at C, A, B.
  const std::vector<TCase> cases = {
      {"a name added below the second", 0, vrAdd, 2, true, 3, {"A", "B", "", "C"}, {3, 0, 1}, 3, 0},
      {"the second name deleted after Yes", 0, vrDelete, 2, true, 2, {"A", "C"}, {1, 0, -1}, 3, 1},
      {"No keeps the name", 0, vrDelete, 2, false, 0, {"A", "B", "C"}, {2, 0, 1}, 3, 1},
      {"the last name deleted: the row above is current", 0, vrDelete, 3, true, 2, {"A", "B"}, {-1, 0, 1}, 3, 1},
      {"no row there to delete", 0, vrDelete, 5, true, 0, {"A", "B", "C"}, {2, 0, 1}, 3, 0},
      {"the first name moved down", 0, vrDown, 1, true, 2, {"B", "A", "C"}, {2, 1, 0}, 3, 0},
      {"the first cannot go up", 0, vrUp, 1, true, 0, {"A", "B", "C"}, {2, 0, 1}, 3, 0},
      {"the last cannot go down", 0, vrDown, 3, true, 0, {"A", "B", "C"}, {2, 0, 1}, 3, 0},
      {"a side added below the last", 1, vrAdd, 3, true, 4, {"A", "B", "C"}, {2, 0, 1, -1}, 4, 0},
      {"the third side moved up", 1, vrUp, 3, true, 2, {"A", "B", "C"}, {2, 1, 0}, 3, 0},
      {"a side deleted after Yes", 1, vrDelete, 1, true, 1, {"A", "B", "C"}, {0, 1}, 2, 1},
  };
  for (const TCase& c : cases) {
    TVecUATTables t{{"A", "B", "C"}, {{0, 1, 2}, {1, 2, 0}, {2, 0, 1}}};
    int asked = 0;
    const int current = VecRowCommandUAT(t, c.table, c.kind, c.row, [&] {
      ++asked;
      return c.yes;
    });
    EXPECT_EQ(current, c.current) << c.what;
    EXPECT_EQ(t.Names, c.names) << c.what;
    ASSERT_EQ(t.Sides.size(), c.sides) << c.what;
    for (size_t i = 0; i < c.vecs.size(); ++i) EXPECT_EQ(t.Sides[i].Vec, c.vecs[i]) << c.what << " side " << i;
    EXPECT_EQ(asked, c.asked) << c.what;
  }
}

TEST(UatNeighbourRun, EmptyTablesAndEmptyRowsGoWithoutAQuestion) {
  TVecUATTables t;
  EXPECT_EQ(VecRowCommandUAT(t, 0, vrAdd, 1, nullptr), 2);
  EXPECT_EQ(t.Names, (QStringList{"", ""})) << "the table's empty row, then the one added";
  EXPECT_EQ(VecRowCommandUAT(t, 1, vrAdd, 1, nullptr), 2);
  EXPECT_EQ(t.Sides.size(), 2u);
  const auto never = [] {
    ADD_FAILURE() << "asked before an empty row went";
    return false;
  };
  EXPECT_EQ(VecRowCommandUAT(t, 0, vrDelete, 2, never), 1);
  EXPECT_EQ(VecRowCommandUAT(t, 1, vrDelete, 1, never), 1);
  EXPECT_EQ(t.Sides.size(), 1u);
  // A filled row with no one to ask stays.
  TVecUATTables filled{{"A"}, {}};
  EXPECT_EQ(VecRowCommandUAT(filled, 0, vrDelete, 1, nullptr), 0);
  EXPECT_EQ(filled.Names, QStringList{"A"});
}

TEST(UatNeighbourRun, TheItemASideCellKeeps) {
  // Two points labelled "5": the one picked stays while the cell shows it.
  const QStringList points{"1", "5", "5", "7"};
  const QStringList names{"Dej", "Gherla"};
  struct TCase {
    const char* what;
    const QStringList& items;
    QString text;
    int kept;
    bool byRow;
    int item;
  };
  const std::vector<TCase> kept = {
      {"the second of two labels kept", points, "5", 2, false, 2},
      {"no item kept: the first of the label", points, "5", -1, false, 1},
      {"the label typed over: looked up", points, "7", 2, false, 3},
      {"a text of no item", points, "9", 1, false, -1},
      {"an empty cell", points, "", 1, false, -1},
      {"a kept item beyond the list", points, "5", 9, false, 1},
      {"a neighbour renamed stays its row", names, "Dej", 1, true, 1},
      {"a neighbour looked up trimmed", names, " Gherla ", -1, true, 1},
  };
  for (const TCase& c : kept) EXPECT_EQ(KeptSideItemUAT(c.items, c.text, c.kept, c.byRow), c.item) << c.what;

  struct TChosen {
    const char* what;
    QString text;
    int chosen, before;
    bool userChose;
    int item;
  };
  const std::vector<TChosen> chosen = {
      {"left without choosing: the kept one stays", "5", 1, 2, false, 2},
      {"chosen in the list", "5", 2, 1, true, 2},
      {"a chosen item not showing the text: looked up", "5", 3, -1, true, 1},
      {"kept but its label typed over", "7", -1, 2, false, 3},
      {"emptied", "", 1, 1, true, -1},
      {"a text of no item", "x", -1, 1, false, -1},
  };
  for (const TChosen& c : chosen)
    EXPECT_EQ(ChosenSideItemUAT(points, c.text, c.chosen, c.before, c.userChose), c.item) << c.what;
}

TEST(UatNeighbourRun, ThePointRequestAndTheCadsAnswer) {
  TParcela outline;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {1000.0, 0.0}, {1000.0, 1000.25}, {0.0, 1000.0}}) outline.AddPoint(x, y);
  const QString label = outline.GetPoint(2).GetStrNoPt();
  EXPECT_EQ(VecPointRequestUAT(11, 22, &outline, 2), (QStringList{"11", "22", label + QStringLiteral("|1000.25|1000")}));
  EXPECT_EQ(VecPointRequestUAT(11, 22, &outline, 4), (QStringList{"11", "22"})) << "no point of the outline";
  EXPECT_EQ(VecPointRequestUAT(11, 22, nullptr, 0), (QStringList{"11", "22"}));

  QTemporaryDir dir;
  const QString exch = dir.filePath(QStringLiteral("Plovit.$$$"));
  struct TCase {
    const char* what;
    QStringList answer;
    std::optional<int> point;
  };
  const std::vector<TCase> cases = {
      {"the third vertex, within 0.01", {"POINT", "P 1000.004 1000.246 0"}, 2},
      {"no vertex there", {"POINT", "P 1000.02 1000.25 0"}, -1},
      {"another answer", {"POLY", "P 1000 1000.25 0"}, std::nullopt},
      {"a point line that does not read", {"POINT", "P x y"}, std::nullopt},
      {"nothing but the word", {"POINT"}, std::nullopt},
  };
  for (const TCase& c : cases) {
    ASSERT_TRUE(SaveListToFile(c.answer, exch, etUnicode));
    EXPECT_EQ(TakePickedPointUAT(exch, &outline), c.point) << c.what;
    EXPECT_EQ(QFileInfo(exch).size(), 0) << c.what << ": the exchange file is emptied";
  }
  ASSERT_TRUE(SaveListToFile({"POINT", "P 0 0 0"}, exch, etUnicode));
  EXPECT_EQ(TakePickedPointUAT(exch, nullptr), std::nullopt);
  EXPECT_EQ(QFileInfo(exch).size(), 0);
}

TEST(UatNeighbourRun, HoverTextAndChangedPoints) {
  TParcela outline;
  for (auto [x, y] : {std::pair{0.5, 1.0}, {2.0, 3.25}, {4.0, 0.0}}) outline.AddPoint(x, y);
  const QString oldSep = SepEnum;
  SepEnum = QStringLiteral("; ");
  EXPECT_EQ(VecPointHintUAT(&outline, 1), QStringLiteral("(2.000; 3.250)"));
  SepEnum.clear();
  EXPECT_EQ(VecPointHintUAT(&outline, 0), QStringLiteral("(0.500, 1.000)"));
  SepEnum = oldSep;
  EXPECT_EQ(VecPointHintUAT(&outline, 3), QString());
  EXPECT_EQ(VecPointHintUAT(&outline, -1), QString());
  EXPECT_EQ(VecPointHintUAT(nullptr, 0), QString());

  TVecLimUAT rec;
  EXPECT_FALSE(VecPointsChangedUAT(rec, &outline)) << "a record without a checksum";
  rec.FParcPointChkSum = outline.GetParcPointChkSum();
  EXPECT_FALSE(VecPointsChangedUAT(rec, &outline));
  EXPECT_FALSE(VecPointsChangedUAT(rec, nullptr));
  outline.AddPoint(5.0, 5.0);
  EXPECT_TRUE(VecPointsChangedUAT(rec, &outline));
}

}  // namespace
}  // namespace plovit::cadastre::editing
