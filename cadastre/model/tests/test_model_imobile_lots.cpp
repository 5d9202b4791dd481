// The geometric check of the lots of a merge or split: one fixture per
// message number, and lots that tile the whole property.
#include "Imobile.h"

#include "ImobilTestKit.h"
#include "ModelTestKit.h"
#include "PlovitTest.h"

#include <gtest/gtest.h>

namespace plovit::cadastre {
namespace {

using modeltest::Pt;
using ImobileLotsTest = imobtest::ImobilFixture;
using LotsPts = std::vector<std::pair<double, double>>;

TImobil* LotsProperty(uint8_t kind, const LotsPts& pts) {
  auto* im = new TImobil;
  im->FImobilType = kind;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : pts) t->AddPoint(Pt(QString::number(++k), x, y));
  t->SetMinMaxForAllPoints();
  im->Parcele.Add(t);
  return im;
}

// The whole property holds every vertex of its lots on its sides.
const LotsPts kWhole{{0, 0}, {0, 10}, {10, 10}, {20, 10}, {20, 0}, {10, 0}};
const LotsPts kLeft{{0, 0}, {0, 10}, {10, 10}, {10, 0}};
const LotsPts kRight{{10, 0}, {10, 10}, {20, 10}, {20, 0}};

struct LotsCase {
  const char* name;
  int oper;
  std::vector<LotsPts> lots;  // the whole property first (split) or last (merge)
  int errNo;                  // 0: no problem
  int imob1;
  int imob2 = -1;
  const char* str3 = nullptr;  // the point named, when checked
  int point1 = -1, point2 = -1;
};

// A vertex drifted a few micrometres off its neighbour's corner: the side to it
// crosses the neighbour's top side beside that corner.
constexpr double kLotsDrift = 4e-6;

TEST_F(ImobileLotsTest, EveryMessageNumber) {
  const LotsCase cases[] = {
      {"tiling split", otDISMEMBER, {kWhole, kLeft, kRight}, 0, -1},
      {"tiling merge", otAMALGAMATION, {kLeft, kRight, kWhole}, 0, -1},
      {"not a merge or split", otUPDATE_DATA_LAND, {kWhole, kLeft, kLeft}, 0, -1},
      {"same outline reversed", otDISMEMBER, {kWhole, kLeft, {{10, 0}, {10, 10}, {0, 10}, {0, 0}}}, 1791, 1, 2},
      {"overlap", otDISMEMBER, {kWhole, kLeft, {{5, 0}, {5, 10}, {20, 10}, {20, 0}}}, 2481, 1, 2, "10,5"},
      {"vertex on a side", otDISMEMBER,
       {kWhole, kLeft, {{10, 0}, {10, 5}, {10, 10}, {20, 10}, {20, 0}}}, 1711, 2, 1, "10,5"},
      {"corner only", otDISMEMBER, {kWhole, kLeft, {{10, 10}, {10, 20}, {20, 20}, {20, 10}}}, 1741, 1},
      {"whole differs", otDISMEMBER, {{{0, 0}, {0, 10}, {25, 10}, {25, 0}}, kLeft, kRight}, 1792, 0},
      {"vertex poking into the neighbour", otDISMEMBER,
       {kWhole, {{0, 0}, {0, 10}, {10, 10}, {10, 5}, {10, 0}}, {{9, 5}, {30, 10}, {30, 0}}}, 1721, 1, 2, "10,5"},
      {"crossing strips", otDISMEMBER,
       {kWhole, {{2, 0}, {2, 10}, {3, 10}, {3, 0}}, {{0, 8}, {0, 9}, {20, 9}, {20, 8}}}, 1731, 1, 2, "2,8"},
      {"crossing beside a common corner", otDISMEMBER,
       {kWhole, {{10, 0}, {10 - kLotsDrift, 10 + kLotsDrift}, {20, 10}, {20, 0}}, kLeft}, 1801, 1, 2},
      {"figure eight", otDISMEMBER, {kWhole, kLeft, {{10, 0}, {10, 10}, {20, 0}, {20, 6}}}, 1751, 2},
      {"two pairs apart", otAMALGAMATION,
       {kLeft, kRight, {{0, 50}, {0, 60}, {10, 60}, {10, 50}}, {{10, 50}, {10, 60}, {20, 60}, {20, 50}}, kWhole},
       176, -1},
      {"whole vertex slid along its side", otDISMEMBER,
       {{{0, 0}, {0, 10}, {12, 10}, {20, 10}, {20, 0}, {10, 0}}, kLeft, kRight}, 1793, 0, -1, nullptr, 1, 2},
  };
  for (const LotsCase& c : cases) {
    SCOPED_TRACE(c.name);
    TImobile l;
    l.FOperType = int8_t(c.oper);
    for (size_t i = 0; i < c.lots.size(); ++i) {
      const bool wholeHere = c.oper == otAMALGAMATION ? i + 1 == c.lots.size() : i == 0;
      const bool isNew = c.oper == otAMALGAMATION ? wholeHere : !wholeHere;
      l.Add(LotsProperty(isNew ? kImobNou : kImobVechi, c.lots[i]));
    }
    TImobileErr e;
    EXPECT_EQ(l.VerifGeomParc(e), c.errNo != 0);
    EXPECT_EQ(e.ErrNo, c.errNo);
    EXPECT_EQ(e.IndexImob1, c.imob1);
    EXPECT_EQ(e.IndexImob2, c.imob2);
    if (c.str3) EXPECT_EQ(e.StrErr3, QString::fromLatin1(c.str3));
    EXPECT_EQ(e.IndexPoint1, c.point1);
    EXPECT_EQ(e.IndexPoint2, c.point2);
  }
}

TEST_F(ImobileLotsTest, HoleInsideTheLotsOfASplit) {
  TImobile l;
  l.FOperType = otDISMEMBER;
  l.Add(LotsProperty(kImobVechi, {{0, 0}, {0, 10}, {0, 20}, {0, 30}, {30, 30}, {30, 20}, {30, 10}, {30, 0}}));
  l.Add(LotsProperty(kImobNou, {{0, 0}, {0, 10}, {10, 10}, {20, 10}, {30, 10}, {30, 0}}));
  l.Add(LotsProperty(kImobNou, {{0, 10}, {0, 20}, {10, 20}, {10, 10}}));
  l.Add(LotsProperty(kImobNou, {{20, 10}, {20, 20}, {30, 20}, {30, 10}}));
  l.Add(LotsProperty(kImobNou, {{0, 20}, {0, 30}, {30, 30}, {30, 20}, {20, 20}, {10, 20}}));
  TImobileErr e;
  ASSERT_TRUE(l.VerifGeomParc(e));
  EXPECT_EQ(e.ErrNo, 1891);
  EXPECT_EQ(e.StrErr1, QStringLiteral("100.0000"));
  const QStringList xy = e.StrErr2.split(u',');
  ASSERT_EQ(xy.size(), 2);
  EXPECT_GT(xy[0].toDouble(), 10);
  EXPECT_LT(xy[0].toDouble(), 20);
  EXPECT_GT(xy[1].toDouble(), 10);
  EXPECT_LT(xy[1].toDouble(), 20);
  EXPECT_EQ(e.IndexImob1, -1);
}

TEST_F(ImobileLotsTest, MergeOfLotsNotAdjacentRunsTheIdentityTestOnly) {
  TImobile l;
  l.FOperType = otAMALGAMATION;
  l.Add(LotsProperty(kImobVechi, kLeft));
  l.Add(LotsProperty(kImobVechi, {{5, 0}, {5, 10}, {20, 10}, {20, 0}}));  // overlaps the first
  l.Add(LotsProperty(kImobNou, kWhole));
  l.FLotIniAlip = false;
  TImobileErr e;
  EXPECT_FALSE(l.VerifGeomParc(e));
  l.FLotIniAlip = true;
  EXPECT_TRUE(l.VerifGeomParc(e));
  EXPECT_EQ(e.ErrNo, 2481);
  EXPECT_FALSE(e.StrErr3.isEmpty());
  // A land of two vertices takes no part and is never reported.
  TImobile m;
  m.FOperType = otDISMEMBER;
  m.Add(LotsProperty(kImobVechi, kWhole));
  m.Add(LotsProperty(kImobNou, kLeft));
  m.Add(LotsProperty(kImobNou, kRight));
  m.Add(LotsProperty(kImobNou, {{50, 50}, {60, 60}}));
  EXPECT_FALSE(m.VerifGeomParc(e)) << e.ErrNo;
}

}  // namespace
}  // namespace plovit::cadastre
