// The neighbours of a UAT limit as the neighbours dialog edits them: the
// record read into the tables (indexes beyond the outline left unchosen) and
// built back with the outline's checksum, names cleaned as typed, the sides
// following their neighbour through row deletions and moves, and the checks
// of OK in their order.
#include <gtest/gtest.h>

#include "Parcela.h"
#include "UATVecTables.h"

namespace plovit::cadastre::editing {
namespace {

TEST(UatVecTables, RecordRoundTripAndNames) {
  TVecLimUAT r;
  r.SetCountVecNumeUAT(2);
  r.SetVecNumeUAT(0, "Dej");
  r.SetVecNumeUAT(1, "Gherla");
  r.SetCountVecLatUAT(2);
  r.SetVecLatUAT(0, {0, 2, 1});
  r.SetVecLatUAT(1, {2, 9, 0});  // the outline lost points since
  const TVecUATTables t = VecTablesFromRecord(r, 4);
  ASSERT_EQ(t.Sides.size(), 2u);
  EXPECT_EQ(t.Sides[1].To, -1);
  TParcela p;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {1.0, 0.0}, {1.0, 1.0}, {0.0, 1.0}}) p.AddPoint(x, y);
  const TVecLimUAT back = VecRecordFromTables(t, &p);
  EXPECT_EQ(back.GetVecLatUAT(0), (TVecLatUAT{0, 2, 1}));
  EXPECT_EQ(back.FParcPointChkSum, p.GetParcPointChkSum());
  EXPECT_EQ(NormNeighbourNameUAT(" A/B_C ,  D;E\\F "), QStringLiteral("A B C D E F"));
  // OK asks for the lost point.
  const TVecCheckUAT c = CheckVecTablesUAT(t, 4);
  EXPECT_EQ(c.Text, QString::fromUtf8("Indexul laturii de final de pe randul 2 nu a fost introdus!"));
  EXPECT_EQ(c.Col, 2);
}

TEST(UatVecTables, SidesFollowTheirNeighbour) {
  TVecUATTables t{{"A", "B", "C"}, {{0, 1, 0}, {1, 2, 1}, {2, 0, 2}}};
  DeleteNeighbourUAT(t, 1);
  EXPECT_EQ(t.Names, (QStringList{"A", "C"}));
  EXPECT_EQ(t.Sides[1].Vec, -1) << "its neighbour is gone";
  EXPECT_EQ(t.Sides[2].Vec, 1) << "the third points at the second";
  InsertNeighbourUAT(t, 1, "X");
  EXPECT_EQ(t.Sides[2].Vec, 2);
  SwapNeighboursUAT(t, 0, 2);
  EXPECT_EQ(t.Names, (QStringList{"C", "X", "A"}));
  EXPECT_EQ(t.Sides[0].Vec, 2);
  EXPECT_EQ(t.Sides[2].Vec, 0);
}

TEST(UatVecTables, ChecksOfOkInTheirOrder) {
  struct TCase {
    const char* what;
    TVecUATTables t;
    int points;
    const char* text;
    int table, col, row;
  };
  const std::vector<TCase> cases = {
      {"no neighbour", {{""}, {{0, 1, 0}}}, 4, "Tabelul cu vecini este gol!", 0, 0, 0},
      {"an empty neighbour row", {{"A", " "}, {}}, 4, "Nu sunt acceptate rânduri incomplete în tabelul cu vecini!", 0, 1, 2},
      {"no side", {{"A"}, {{}}}, 4, "Tabelul cu laturi este gol!", 1, 0, 0},
      {"an empty side row", {{"A"}, {{0, 1, 0}, {}}}, 4, "Nu sunt acceptate rânduri incomplete în tabelul cu laturi!", 1, 1, 2},
      {"no from point", {{"A"}, {{-1, 1, 0}}}, 4, "Indexul laturii de plecare de pe rândul 1 nu a fost introdus!", 1, 1, 1},
      {"no neighbour for a side", {{"A"}, {{0, 1, -1}}}, 4, "Nu a fost introdus vecinul alocat laturii de pe rândul 1!", 1, 3, 1},
      {"missing cells before bad indexes", {{"A"}, {{9, 1, 0}, {0, -1, 0}}}, 4,
       "Indexul laturii de final de pe randul 2 nu a fost introdus!", 1, 2, 2},
      {"a point beyond the outline", {{"A"}, {{0, 7, 0}}}, 4, "Indexul laturii de final de pe rândul 1 este greşit!", 1, 2, 1},
      {"a neighbour beyond the table", {{"A"}, {{0, 1, 3}}}, 4, "Vecinul alocat laturii pe rândul 1 nu poate fi identificat!", 1, 3, 1},
      {"good", {{"A", "B"}, {{0, 2, 1}, {2, 0, 0}}}, 4, "", 0, 0, 0},
  };
  for (const TCase& c : cases) {
    const TVecCheckUAT r = CheckVecTablesUAT(c.t, c.points);
    EXPECT_EQ(r.Text, QString::fromUtf8(c.text)) << c.what;
    EXPECT_EQ(r.Ok, *c.text == 0) << c.what;
    EXPECT_EQ(r.Table, c.table) << c.what;
    EXPECT_EQ(r.Col, c.col) << c.what;
    EXPECT_EQ(r.Row, c.row) << c.what;
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
