// The measurement job: points kept once, the highest numeric measured name,
// stations exchanged, renumbering around station and backsight names and
// across intersected directions, and the find-next over every name.
#include <gtest/gtest.h>

#include "Mas.h"

using namespace plovit::survey;

TEST(MasModel, PointsStationsAndTheLastNumber) {
  TMas m;
  EXPECT_TRUE(m.AddPnt("P1", 100, 200, 5, "ST"));
  EXPECT_FALSE(m.AddPnt("P1", 100 + 5e-9, 200, 5, "X"));  // the same point
  EXPECT_TRUE(m.AddPnt("P1", 100 + 1e-7, 200, 5, ""));    // another point of that name
  EXPECT_EQ(m.CountPnts(), 2);
  EXPECT_EQ(m.FindPnt("P1"), 0);
  EXPECT_EQ(m.FindPnt("p1"), -1);
  EXPECT_TRUE(m.GetPnt(7).dp.isEmpty());
  for (const char* s : {"A", "B", "C"}) m.AddStn(s);
  m.MoveStn(0, 2);
  EXPECT_EQ((QStringList{m.StnGetST(0), m.StnGetST(1), m.StnGetST(2)}), (QStringList{"C", "B", "A"}));
  m.StnAddMas(0, "0045", 10, 1, 100, 1.5, "");
  EXPECT_EQ(m.LastPtRad(), 45);
  m.StnAddMas(0, "A99", 10, 1, 100, 1.5, "");
  m.StnAddMas(0, "12", 10, 1, 100, 1.5, "");
  EXPECT_EQ(m.LastPtRad(), 45);
  EXPECT_EQ(m.StnGetMas(0, 9).vt, 100);  // an invalid index: the empty reading
  EXPECT_EQ(m.StnGetViz(5, 0).vt, 100);
  m.StnSetHs(9, 2);  // nothing
  m.DelStn(1);
  EXPECT_EQ((QStringList{m.StnGetST(0), m.StnGetST(1)}), (QStringList{"C", "A"}));
  EXPECT_EQ(m.GetErrMsgNr(0), -1);
}

TEST(MasModel, RenumberingSkipsStationNamesAndKeepsDirectionsTogether) {
  TMas m;
  m.AddStn("100");
  m.AddStn("101");
  m.StnAddViz(0, "V1", 0, 100);
  m.StnAddMas(0, "x", 10, 1, 100, 0, "");
  m.StnAddMas(0, "V1", 12, 2, 100, 0, "");  // named like a backsight: kept
  m.StnAddMas(0, "X", 0, 3, 100, 0, "");    // a direction
  m.StnAddMas(1, "X", 0, 4, 100, 0, "");    // the same point from the other station
  m.StnAddMas(1, "y", 8, 5, 100, 0, "");
  m.RenumPtRad(100);
  EXPECT_EQ(m.StnGetMas(0, 0).pm, "102");
  EXPECT_EQ(m.StnGetMas(0, 1).pm, "V1");
  EXPECT_EQ(m.StnGetMas(0, 2).pm, "103");
  EXPECT_EQ(m.StnGetMas(1, 0).pm, "103");
  EXPECT_EQ(m.StnGetMas(1, 1).pm, "104");
  EXPECT_EQ(m.LastPtRad(), 104);
  m.RenumPtRad(0);
  EXPECT_EQ(m.StnGetMas(1, 1).pm, "104");
  EXPECT_EQ(m.LastPtRad(), 0);
}

TEST(MasModel, FindNextOverEveryName) {
  TMas m;
  m.AddStn("ST10");
  m.StnAddViz(0, "V", 0, 100);
  m.StnAddMas(0, "st1a", 1, 1, 100, 0, "");
  m.AddStn("B");
  m.StnAddMas(1, "Q", 1, 1, 100, 0, "");
  int pos = 0, s, v, ms;
  ASSERT_TRUE(m.FindPntInAllMas("st1", pos, s, v, ms));
  EXPECT_EQ(pos, 0);
  EXPECT_EQ(s, 0);
  EXPECT_EQ(v, -1);
  pos += 1;
  ASSERT_TRUE(m.FindPntInAllMas("st1", pos, s, v, ms));
  EXPECT_EQ(pos, 2);
  EXPECT_EQ(ms, 0);
  pos += 1;
  EXPECT_FALSE(m.FindPntInAllMas("st1", pos, s, v, ms));
  EXPECT_EQ(pos, 0);
  EXPECT_FALSE(m.FindPntInAllMas("", pos, s, v, ms));
}
