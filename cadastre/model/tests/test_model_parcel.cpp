// The parcel, its checks and containment tests, its stored forms and the
// clipboard, the parcel list of a property and the outline-record reader.
#include "Geometry.h"
#include "Imobil.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "Parcele.h"
#include "VudGlobals.h"

#include "FctStr.h"
#include "UtilClipbrd.h"

#include "ModelTestKit.h"
#include "PlovitTest.h"

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <functional>
#include <limits>
#include <thread>
#include <vector>
#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

using modeltest::Sub;
class ModelParcel : public modeltest::ModelTest {
 protected:
  void SetUp() override {
    modeltest::ModelTest::SetUp();
    cadastre::GWorkWithPts = true;
  }
};

std::unique_ptr<TParcela> Poly(std::initializer_list<std::array<double, 2>> pts, int numar = 0,
                               const QString& prefix = "P") {
  auto p = std::make_unique<TParcela>();
  p->FNumar = numar;
  int k = 0;
  for (const auto& v : pts) {
    TParcPoint q;
    q.FNoPt = prefix + QString::number(++k);
    q.X = v[0];
    q.Y = v[1];
    p->AddPoint(q);
  }
  p->SetMinMaxForAllPoints();
  return p;
}

TIUinfo Unit(int id) {
  TIUinfo u;
  u.Identifier = id;
  u.NrAp = QString::number(id);
  u.Sutila = 50;
  u.TipCota = 0;
  u.CotaPartCom = "1/2";
  u.Mentiuni = "ap";
  return u;
}

// A land parcel with two sub-parcels and a building with two units, as a property holds them.
std::unique_ptr<TParcela> Land() {
  auto p = Poly({{500000, 400000}, {500040, 400000}, {500040, 400030}, {500000, 400030}}, 0);
  p->SubParceleList.Add(Sub("1", 1000, 1, "CC"));
  TSubParcela s = Sub("2", 200, 1, "A");
  s.SetTitluProp("12");
  s.SetMentiuni("gard {nou}\\vechi");
  p->SubParceleList.Add(s);
  p->FCadHnd = "1A";
  p->FHasXYeti = true;
  p->FXeti = 500020;
  p->FYeti = 400015;
  return p;
}
std::unique_ptr<TParcela> House(int nr) {
  auto p = Poly({{500005, 400005}, {500015, 400005}, {500015, 400013}, {500005, 400013}}, nr, "C");
  p->EditConstrInfo().CodGrupDest = "CL";
  p->EditConstrInfo().SetMentiuni("casa");
  p->EditConstrInfo().LstIUinfo = {Unit(1), Unit(2)};
  p->EditConstrInfo().LstPartiComInfo = {TPartiComInfo{"Pod"}};
  p->SetCentroid(false);  // the label point a reader computes again
  return p;
}

QByteArray StreamOf(const TParcela& p) {
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  p.SaveToStream(&b);
  return b.data();
}

TEST_F(ModelParcel, PointsAndMeasures) {
  auto p = Poly({{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_EQ(p->CountPoint(), 4);  // the repeat was dropped
  EXPECT_EQ(p->GetPoint(3).FIdxTab, 4);
  EXPECT_DOUBLE_EQ(p->Area(), 1);
  EXPECT_DOUBLE_EQ(p->Perimeter(), 4);
  p->Reverse();
  EXPECT_DOUBLE_EQ(p->Area(), 1);
  EXPECT_EQ(p->GetPoint(0).FNoPt, "P5");
  EXPECT_EQ(p->GetPoint(0).FIdxTab, 1);
  auto aba = Poly({{0, 0}, {1, 0}, {0, 0}});
  EXPECT_EQ(aba->CountPoint(), 3);
  EXPECT_EQ(Poly({{0, 0}, {1, 0}})->Area(), 0);
  TParcPoint longName;
  longName.FNoPt = QString(60, 'x');
  longName.X = 2;
  p->AddPoint(longName);
  EXPECT_EQ(p->GetPoint(4).FNoPt, QString(49, 'x') + QChar(0x2026));
  auto g = Poly({{0, 0}, {1, 0}});
  g->SetPoint(5, TParcPoint());
  EXPECT_EQ(g->CountPoint(), 6);
  EXPECT_TRUE(g->GetPoint(3).FNoPt.isEmpty());
  auto five = Poly({{0, 0}, {10, 0}, {10, 10}, {5, 15}, {0, 10}});
  EXPECT_DOUBLE_EQ(five->GetDistLat(3, 1), std::hypot(5, 5) + 10 + 10);
  cadastre::GWorkWithPts = false;
  EXPECT_EQ(five->GetSirLat(3, 1), "4 - 5 - 1 - 2");
  cadastre::GWorkWithPts = true;
  auto closed = Poly({{0, 0}, {1, 0}, {1, 1}, {0, 0}});
  closed->ClearStartEndComune();
  EXPECT_EQ(closed->CountPoint(), 3);
  closed->ClearStartEndComune();
  EXPECT_EQ(closed->CountPoint(), 3);
  closed->ClearPoints();
  EXPECT_EQ(closed->Area(), 0);
  TParcela land;
  land.SetIsTeren(false);
  EXPECT_EQ(land.FNumar, -1);
  EXPECT_EQ(land.Nume(), "C");
  cadastre::NrZecSupConstr = 1;
  auto c2 = Poly({{0, 0}, {8.544, 0}, {8.544, 10}, {0, 10}}, 2);
  EXPECT_EQ(ParcelAreaText(c2.get()), "C2 = 85.4 mp");
  TParcela points;
  auto m = Poly({{3, 3}, {4, 4}});
  int counter = 7;
  EXPECT_TRUE(MergeParcelPoints(m.get(), &points, "P", "", counter));
  EXPECT_EQ(m->GetPoint(0).FNoPt, "P7");
  EXPECT_EQ(m->GetPoint(1).FNoPt, "P8");
  EXPECT_EQ(counter, 9);
  auto tot = Land();
  EXPECT_EQ(tot->GetTotNrCategFol(), "1CC, 2A");
  int n = 0;
  EXPECT_EQ(tot->GetTotSubparcArea(2, n), 1000);
  EXPECT_EQ(n, 1);
}

// ---------------------------------------------------------------- checks

TEST_F(ModelParcel, GeometryChecksFindAndPass) {
  QString s1, s2;
  auto bow = Poly({{0, 0}, {10, 10}, {10, 0}, {0, 10}});
  EXPECT_TRUE(bow->VerifAutoIntersect(s1, s2));
  EXPECT_EQ(s1 + " " + s2, "P1-P2 P3-P4");
  EXPECT_FALSE(Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}})->VerifAutoIntersect(s1, s2));
  EXPECT_FALSE(Poly({{0, 0}, {10, 10}, {10, 0}})->VerifAutoIntersect(s1, s2));

  auto fold = Poly({{0, 0}, {10, 0}, {20, 0.5}, {10, 0}, {10, 10}});  // A, B, C, B, D
  EXPECT_TRUE(fold->VerifAdiacentSegmOverlap(s1));
  EXPECT_EQ(s1, "0.5,20");
  EXPECT_FALSE(Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}})->VerifAdiacentSegmOverlap(s1));

  // An enclave: outer ring, a bridge, the hole, back along the bridge.
  auto closingBridge = Poly({{0, 0}, {100, 0}, {100, 100}, {0, 100}, {0, 0}, {40, 40}, {60, 40}, {60, 60}, {40, 40}});
  EXPECT_TRUE(closingBridge->VerifHasSegmOverlap());
  EXPECT_TRUE(closingBridge->VerifHasEnclavaWithLastVx());  // the closing side is the bridge
  auto middleBridge = Poly({{0, 0}, {40, 40}, {60, 40}, {60, 60}, {40, 40}, {0, 0}, {100, 0}, {100, 100}, {0, 100}});
  EXPECT_TRUE(middleBridge->VerifHasSegmOverlap());
  EXPECT_FALSE(middleBridge->VerifHasEnclavaWithLastVx());
  EXPECT_FALSE(Poly({{0, 0}, {10, 0}, {10, 10}})->VerifHasSegmOverlap());
  EXPECT_TRUE(Poly({{0, 0}, {10, 0}, {10, 10}})->VerifHasEnclavaWithLastVx());

  int i1 = 0, i2 = 0;
  auto close = Poly({{0, 0}, {10, 0}, {10.0005, 0}, {10, 10}});
  EXPECT_TRUE(close->VerifCooDmin(i1, i2, 0.001));
  EXPECT_EQ(i1 * 10 + i2, 12);
  EXPECT_FALSE(Poly({{0, 0}, {10, 0}, {10, 10}})->VerifCooDmin(i1, i2, 0.001));

  auto same = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 0}});
  EXPECT_FALSE(same->VerifCooComune(2, i1, i2));  // vertex 0 and vertex 3 are three apart
  EXPECT_TRUE(same->VerifCooComune(0, i1, i2));
  EXPECT_EQ(i1 * 10 + i2, 3);
  auto zero = Poly({{5, 5}, {0, 5}, {5, 6}});
  EXPECT_TRUE(zero->VerifCooZero(i1));
  EXPECT_EQ(i1, 1);
  EXPECT_FALSE(Poly({{5, 5}, {1, 5}, {5, 6}})->VerifCooZero(i1));

  auto names = Poly({{0, 0}, {10, 0}, {0.05, 0}}, 0, "X");
  TParcPoint p = names->GetPoint(2);
  p.FNoPt = "X1";
  names->SetPoint(2, p);
  EXPECT_TRUE(names->VerifNumeComune(i1, i2));
  EXPECT_EQ(i1 * 10 + i2, 2);
  p.X = 0;
  names->SetPoint(2, p);
  EXPECT_FALSE(names->VerifNumeComune(i1, i2));
  auto other = Poly({{7, 7}}, 1, "X");
  EXPECT_TRUE(names->VerifNumeComune(other.get(), i1, i2));
  EXPECT_EQ(i1, 0);
}

// Every message number of the sub-parcel check and of the unit check of the
// parcel list, with the row, the column and the checksum each reports.
TEST_F(ModelParcel, MessageFixturesReachEveryNumber) {
  struct SubCase {
    QList<TSubParcela> subs;
    int8_t dest;
    int msg, row, col;
  };
  TSubParcela longTitle = Sub("1", 10, 1, "A");
  longTitle.FTitluProp = QString(51, '1');
  const SubCase subs[] = {
      {{Sub("", 10, 1, "A")}, 1, 38, 0, 0},
      {{Sub("1", 10, 1, "A"), Sub("-3", 10, 1, "A")}, 1, 3801, 1, 0},
      {{Sub("x", 10, 1, "A")}, 1, 3801, 0, 0},
      {{Sub("1", 0.00005, 1, "A")}, 1, 39, 0, 1},
      {{Sub("1", 10, -1, "A")}, 1, 40, 0, 2},
      {{Sub("1", 10, 1, "")}, 1, 41, 0, 3},
      {{Sub("1", 10, 1, "XX")}, 1, 7410, 0, 3},
      {{longTitle}, 1, 263, 0, 5},
      {{Sub("1", 10, 1, "A")}, 0, 7401, 0, 2},
      {{Sub("1", 10, 0, "A"), Sub("2", 10, 1, "A")}, 0, 7402, 1, 2},
      {{Sub("1", 10, 0, "A"), Sub("2", 10, 0, "A")}, 1, 7403, 0, 2},
      {{Sub("1", 10, 0, "A"), Sub("2", 10, 1, "A")}, 1, 0, -1, -1},
      {{Sub("1", 10, 0, "A")}, 0, 0, -1, -1},
  };
  for (const SubCase& c : subs) {
    TParcela land;
    for (const TSubParcela& s : c.subs) land.SubParceleList.Add(s);
    int row = 9, col = 9, msg = 9;
    int32_t chk = 0;
    QString t1, t2;
    EXPECT_EQ(land.IsValidItemsSubParcele(c.dest, row, col, msg, chk, t1, t2), c.msg == 0) << c.msg;
    EXPECT_EQ(msg, c.msg);
    EXPECT_EQ(row, c.row) << c.msg;
    EXPECT_EQ(col, c.col) << c.msg;
    if (c.msg != 0) {
      EXPECT_EQ(chk, c.subs.at(c.row).GetIdChkSum()) << c.msg;
      EXPECT_FALSE(GetMsgVUD(c.msg).isEmpty()) << c.msg;
    }
    if (c.msg == 263) {
      EXPECT_EQ(t1, QString::fromUtf8("Număr titlu de proprietate"));
      EXPECT_EQ(t2, "50");
    }
  }
  TParcela three;
  for (int i = 0; i < 3; ++i) three.SubParceleList.Add(Sub("1", 10, 1, "A"));
  int i1 = 0, i2 = 0;
  int32_t chk = 0;
  EXPECT_TRUE(three.VerifSubParceleComune(i1, i2, chk));
  EXPECT_EQ(i1 * 10 + i2, 12);
  TParcela two;
  two.SubParceleList.Add(Sub("1", 10, 1, "A"));
  two.SubParceleList.Add(Sub("2", 10, 1, "A"));
  EXPECT_FALSE(two.VerifSubParceleComune(i1, i2, chk));

  struct UnitCase {
    QList<int> unitsPerBuilding;  // -1: a building without units whose notes hold "indiviziune"
    uint8_t oper;
    int msg, row;
  };
  const UnitCase units[] = {
      {{}, 4, 250, -1},          {{1}, 4, 253, 0},        {{1, 1}, 4, 254, 0},   {{2, 0}, 4, 251, 2},
      {{2, -1}, 4, 0, -1},       {{0}, 8, 252, 0},        {{2}, 1, 255, 0},      {{1}, 1, 0, -1},
      {{1}, 0, 0, -1},
  };
  for (const UnitCase& c : units) {
    TParcele list;
    list.Add(Land().release());
    int nr = 0;
    for (int n : c.unitsPerBuilding) {
      TParcela* b = House(++nr).release();
      b->EditConstrInfo().LstIUinfo.clear();
      for (int k = 0; k < n; ++k) b->EditConstrInfo().LstIUinfo.append(Unit(k + 1));
      if (n < 0) b->EditConstrInfo().SetMentiuni(QString::fromUtf8("în INDIVIZIUNE"));
      if (n == 0) b->EditConstrInfo().SetMentiuni("");
      list.Add(b);
    }
    int row = 9, msg = 9;
    int32_t sum = 0;
    EXPECT_EQ(list.IsValidAllConstrUI(c.oper, row, msg, sum), c.msg == 0) << c.msg;
    EXPECT_EQ(msg, c.msg);
    EXPECT_EQ(row, c.row) << c.msg;
    if (c.msg == 251) {
      EXPECT_EQ(sum, list.GetParcela(2)->IdChkSum());
    }
    if (c.msg != 0) { EXPECT_FALSE(GetMsgVUD(c.msg).isEmpty()) << c.msg; }
  }
}

TEST_F(ModelParcel, ComparisonTexts) {
  auto a = Land();
  auto b = Land();
  EXPECT_TRUE(a->IsEqualWith(b.get()));
  EXPECT_EQ(a->GetElemDifWith(b.get()), "");
  b->FNumar = 3;
  TAddress addr;
  addr.IsOutRomania = true;
  b->EditAddress() = addr;
  EXPECT_EQ(a->GetElemDifWith(b.get()), QString::fromUtf8("număr parcelă şi adresa parcelei"));
  auto c = Land();
  TSubParcela s = c->GetSubParcela(1);
  s.Smas = 5;
  c->SetSubParcela(1, s);
  EXPECT_EQ(a->GetElemDifWith(c.get()), QString::fromUtf8("suprafaţa măsurată a parcelei nr. 2"));
  EXPECT_TRUE(TParcela().IsSamePoints({}));
}

// ---------------------------------------------------------------- containment

TEST_F(ModelParcel, PointAgainstOutlineBands) {
  // A square with a vertex on the horizontal of the test points, and a dent.
  auto p = Poly({{0, 0}, {10, 0}, {10, 10}, {5, 5}, {0, 10}});
  const struct {
    double x, y;
    int expected;
  } cases[] = {
      {10, 10, 0},                     // a vertex
      {2, 0, 0},                       // on a horizontal side
      {7.5 + 0.9e-5, 7.5, 0},          // within 1e-5 of a sloping side along the horizontal
      {7.5 + 2e-5, 7.5, 1},            // just off it, inside
      {7.5 - 2e-5, 7.5, -1},           // just off it, outside (in the dent)
      {2, 5, 1},                       // the ray passes through the dent vertex (5, 5) touching it
      {-1, 5, -1},                     // the same line, outside
      {11, 5, -1},
      {5, 4.99, 1},
      {5, 5.01, -1},
  };
  for (const auto& c : cases) EXPECT_EQ(p->PointIsInsideLim(c.x, c.y), c.expected) << c.x << " " << c.y;
  // A ray through a vertex where the boundary passes across the line counts once.
  auto diamond = Poly({{0, 5}, {5, 0}, {10, 5}, {5, 10}});
  EXPECT_EQ(diamond->PointIsInsideLim(3, 5), 1);
  EXPECT_EQ(diamond->PointIsInsideLim(-3, 5), -1);
  TParcPoint on;
  on.X = 2;
  on.Y = 0;
  EXPECT_TRUE(p->PointIsInside(on, true));
  EXPECT_FALSE(p->PointIsInside(on, false));

  auto land = Poly({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  auto onEdge = Poly({{0, 2}, {3, 2}, {3, 4}});
  int idx = -1;
  EXPECT_TRUE(land->ParcelaIsInside(onEdge.get(), idx));
  EXPECT_TRUE(land->PointOutsideFromParcela(onEdge.get(), true, idx));
  EXPECT_EQ(idx, 0);
  EXPECT_FALSE(land->PointOutsideFromParcela(onEdge.get(), false, idx));
  auto next = Poly({{10, 0}, {20, 0}, {20, 10}, {10, 10}});
  double x = 0, y = 0;
  TParcPoint a, b;
  a.X = 10, a.Y = 0, b.X = 10, b.Y = 10;
  EXPECT_FALSE(next->IntersectsWithLine(a, b, x, y));
  EXPECT_TRUE(land->HaveIntersectWithParcela(next.get()));
  // Stale boxes hide a crossing until they are refreshed.
  auto cross = Poly({{5, -5}, {6, -5}, {6, 15}, {5, 15}});
  cross->FXmin = cross->FXmax = cross->FYmin = cross->FYmax = 100;
  EXPECT_FALSE(land->IsSegsIntersectWithParcelaSegs(cross.get()));
  cross->SetMinMaxForAllPoints();
  EXPECT_TRUE(land->IsSegsIntersectWithParcelaSegs(cross.get()));
  // A text box across a thin outline, no corner inside.
  auto thin = Poly({{0, 4.9}, {10, 4.9}, {10, 5.1}, {0, 5.1}});
  TParcPoint mid;
  mid.X = 5, mid.Y = 5;
  EXPECT_TRUE(thin->IsIntersectWithText(mid, 2, 0, 1));
  mid.Y = 50;
  EXPECT_FALSE(thin->IsIntersectWithText(mid, 2, 0, 1));
  auto origin = Poly({{0, 0}, {1, 0}, {1, 1}});
  idx = -1;
  EXPECT_FALSE(origin->IsInsideRomania(idx));
  EXPECT_EQ(idx, 0);
  auto bucharest = Poly({{588000, 325000}, {588100, 325000}, {588100, 325100}});
  EXPECT_TRUE(bucharest->IsInsideRomania(idx));
}

// ---------------------------------------------------------------- stored forms

TEST_F(ModelParcel, StreamAndCsvRoundTrips) {
  for (bool sector : {false, true})
    for (int version : {17300, 14200}) {
      cadastre::IsSystematicMode = sector;
      CsvDataVersion = version;
      for (auto& p : {Land(), House(1)}) {
        p->FUsePointsSize = false;
        p->FXmin = 499000;
        p->FYmin = 399000;
        p->FXmax = 501000.25;
        p->FYmax = 401000;
        const QByteArray b = StreamOf(*p);
        TParcela r;
        bool oom = true;
        QBuffer dev;
        dev.setData(b);
        dev.open(QIODevice::ReadOnly);
        ASSERT_TRUE(r.LoadFromStream(&dev, oom));
        EXPECT_EQ(StreamOf(r), b);
        EXPECT_TRUE(r.IsEqualWith(p.get()));
        const QString csv = p->SaveToCsvString(',');
        EXPECT_EQ(csv.section(',', 2, 2).isEmpty(), sector) << csv.toStdString();
        TParcela c;
        QString s = csv + "X";
        QString why;
        ASSERT_TRUE(c.LoadFromCsvString(s, ',', &why)) << why.toStdString();
        EXPECT_EQ(s, "X");
        EXPECT_EQ(c.SaveToCsvString(','), csv);
        EXPECT_TRUE(c.IsEqualWith(p.get()));
        EXPECT_EQ(c.FUsePointsSize, sector);
        // Colours are not in the CSV form: a parcel read from it gets the default ones.
        if (p->IsTeren()) { EXPECT_EQ(c.FColor, kColorOldLand); }
      }
    }
  cadastre::IsSystematicMode = false;
  // Repeated vertices and long names are lost on reading, as AddPoint defines.
  TParcela twice;
  TParcPoint q;
  q.FNoPt = QString(55, 'n');
  q.X = 1, q.Y = 2;
  twice.SetCountPoint(2);
  twice.SetPoint(0, q);
  twice.SetPoint(1, q);
  TParcela r;
  QBuffer dev;
  dev.setData(StreamOf(twice));
  dev.open(QIODevice::ReadOnly);
  bool oom = false;
  ASSERT_TRUE(r.LoadFromStream(&dev, oom));
  EXPECT_EQ(r.CountPoint(), 1);
  // The caller's text stays with the const reader; the checksum follows the coordinates only.
  auto land = Land();
  const QString csv = land->SaveToCsvString(',');
  QString copy = csv;
  TParcela c;
  ASSERT_TRUE(c.LoadFromCsvStringConst(copy, ','));
  EXPECT_EQ(copy, csv);
  const int32_t sum = land->IdChkSum();
  land->FColor = 12345;
  EXPECT_EQ(land->IdChkSum(), sum);
  TParcPoint moved = land->GetPoint(1);
  moved.X += 0.001;
  land->SetPoint(1, moved);
  EXPECT_NE(land->IdChkSum(), sum);
  QString zero = "h,0,,Adr,F,0,\"\",0,,,,,,,,,,,,,,0,0,";
  TParcela z;
  QString why;
  EXPECT_TRUE(z.LoadFromCsvString(zero, ',', &why) || !why.isEmpty());
}

TEST_F(ModelParcel, BadParcelDataIsRefusedWithAReason) {
  auto land = Land();
  const QByteArray b = StreamOf(*land);
  for (int cut = 1; cut < b.size(); ++cut) {
    TParcela r;
    r.FColor = 77;
    QBuffer dev;
    dev.setData(b.left(cut));
    dev.open(QIODevice::ReadOnly);
    bool oom = false;
    QString why;
    ASSERT_FALSE(r.LoadFromStream(&dev, oom, &why)) << cut;
    EXPECT_FALSE(why.isEmpty()) << cut;
    EXPECT_EQ(r.CountPoint(), 0);
    EXPECT_EQ(r.SubParceleList.Count(), 0);
    EXPECT_EQ(r.FColor, 77);
    EXPECT_EQ(dev.pos(), 0);
  }
  // The vertex count patched to 2^31-1.
  QByteArray huge = b;
  const int pos = int(b.size()) - land->CountPoint() * (4 + 4 + 8 + 8 + 4) - 4;
  huge[pos] = char(0xFF), huge[pos + 1] = char(0xFF), huge[pos + 2] = char(0xFF), huge[pos + 3] = char(0x7F);
  TParcela r;
  QBuffer dev;
  dev.setData(huge);
  dev.open(QIODevice::ReadOnly);
  bool oom = false;
  QString why;
  EXPECT_FALSE(r.LoadFromStream(&dev, oom, &why));
  EXPECT_EQ(why.left(22), "TParcela.FCountPoint: ");
  // Cut CSV texts.
  const QString csv = land->SaveToCsvString(',');
  for (int cut = 0; cut < csv.size(); ++cut) {
    if (cut > 0 && csv.at(cut - 1) != u',') continue;
    QString s = csv.left(cut);
    const QString before = s;
    TParcela c;
    QString reason;
    EXPECT_FALSE(c.LoadFromCsvString(s, ',', &reason)) << cut;
    EXPECT_FALSE(reason.isEmpty()) << cut;
    EXPECT_EQ(s, before);
  }
}

class FakeClipboard : public TClipboardAccess {
 public:
  QMap<QString, QByteArray> data;
  QString text;
  bool Open() override { return true; }
  void Close() override {}
  bool HasFormat(const TClipFormat& f) override { return data.contains(f); }
  QByteArray GetData(const TClipFormat& f) override { return data.value(f); }
  bool HasText() override { return !text.isEmpty(); }
  QString GetText() override { return text; }
  void SetItems(const QList<QPair<TClipFormat, QByteArray>>& items, const QString& t) override {
    data.clear();
    for (const auto& i : items) data.insert(i.first, i.second);
    text = t;
  }
};

// The identity checksum is the one of the parcel's CSV text, and the land's
// tarla, parcel and title searches name it on a hit, on parcels of every
// shape: empty, with an extent, with diacritics, quotes and separators in
// their fields, a building, and one whose text is longer than the checksum's
// reduction block.
TEST_F(ModelParcel, IdentityChecksumIsTheCsvTextsAndTheSearchesNameIt) {
  // Each parcel stands in a property of its own, as the searches find it.
  std::vector<std::pair<const char*, std::unique_ptr<TImobil>>> cases;
  auto add = [&](const char* name, std::unique_ptr<TParcela> p) {
    auto im = std::make_unique<TImobil>();
    im->Parcele.Add(p.release());
    cases.emplace_back(name, std::move(im));
  };
  auto empty = std::make_unique<TParcela>();
  empty->SetIsTeren(true);
  add("empty", std::move(empty));
  add("land", Land());
  auto odd = Land();
  TSubParcela s = Sub("3", 15.5, 0, "A");
  s.SetNrTarla(QStringLiteral("Ţarina \"Mare\", Şes"));
  s.SetNrParcela(QStringLiteral("ăîâ 12;13"));
  s.SetTitluProp(QStringLiteral("Titlu ş/ţ"));
  s.SetMentiuni(QStringLiteral("linia\tîntâi"));
  odd->SubParceleList.Add(s);
  odd->EditAddress().Description = QStringLiteral("lângă pârâu, \"vechi\"");
  odd->FCadHnd = QStringLiteral("ĂÎ,1");
  odd->FUsePointsSize = false;
  odd->FXmin = 499999.125, odd->FYmin = 399999.5, odd->FXmax = 500040.75, odd->FYmax = 400030;
  add("diacritics, quotes, separators, extent", std::move(odd));
  auto blank = std::make_unique<TParcela>();
  blank->SetIsTeren(true);
  blank->SubParceleList.Add(TSubParcela());
  blank->AddPoint(modeltest::Pt(QString(), 1, 2));
  add("blank sub-parcel and point name", std::move(blank));
  add("building", House(2));
  auto big = std::make_unique<TParcela>();
  big->SetIsTeren(true);
  for (int i = 0; i < 2000; ++i)
    big->AddPoint(modeltest::Pt(QStringLiteral("Pţ%1").arg(i), 500000 + 0.137 * i, 400000 + std::sin(i) * 50));
  big->SubParceleList.Add(Sub("1", 9000, 1, "A"));
  add("2,000 points", std::move(big));

  for (bool sector : {false, true}) {
    cadastre::IsSystematicMode = sector;
    for (auto& [name, im] : cases) {
      SCOPED_TRACE(std::string(name) + (sector ? ", sector" : ""));
      const TParcela* parcel = im->Parcele.GetParcela(0);
      const int32_t old = StrChecksum(parcel->SaveToCsvString(ChCsvGrid));
      EXPECT_EQ(parcel->IdChkSum(), old);
      if (!parcel->IsTeren()) continue;
      const int n = parcel->SubParceleList.Count();
      const TSubParcela last = n ? parcel->GetSubParcela(n - 1) : TSubParcela();
      int32_t chk = 0;
      // A hit names the land's checksum; a miss leaves the caller's value.
      if (!last.FNrTarla.isEmpty()) {
        EXPECT_TRUE(im->HasTarla(last.FNrTarla.left(2), true, chk));
        EXPECT_EQ(chk, old);
      }
      if (!last.FNrParcela.isEmpty()) {
        chk = 0;
        EXPECT_TRUE(im->HasParcela(last.FNrParcela.left(2), true, chk));
        EXPECT_EQ(chk, old);
      }
      if (!last.FTitluProp.isEmpty()) {
        chk = 0;
        EXPECT_TRUE(im->HasTitlu(last.FTitluProp.left(3) + u'*', chk));
        EXPECT_EQ(chk, old);
      }
      chk = 77;
      EXPECT_FALSE(im->HasTarla(QStringLiteral("nicio tarla"), true, chk));
      EXPECT_FALSE(im->HasParcela(QStringLiteral("nicio parcelă"), false, chk));
      EXPECT_FALSE(im->HasTitlu(QStringLiteral("niciun titlu"), chk));
      EXPECT_EQ(chk, 77);
    }
  }
  cadastre::IsSystematicMode = false;
}

TEST_F(ModelParcel, Clipboard) {
  FakeClipboard clip;
  SetClipboardAccess(&clip);
  auto land = Land();
  land->CopyToClipboard();
  EXPECT_EQ(clip.text, land->SaveToCsvString(','));
  TParcela p;
  ASSERT_TRUE(p.PasteFromClipboard());
  EXPECT_TRUE(p.IsEqualWith(land.get()));
  clip.data.clear();  // plain text only: read as a comma-separated parcel
  TParcela q;
  ASSERT_TRUE(q.PasteFromClipboard());
  EXPECT_TRUE(q.IsEqualWith(land.get()));
  clip.data.insert(RegisterClipboardFormat(kClipFormatParcela), QByteArray("\x05\x00\x00\x00garbage", 11));
  TParcela f;
  QString why;
  EXPECT_FALSE(f.PasteFromClipboard(&why));
  EXPECT_FALSE(why.isEmpty());
  SetClipboardAccess(nullptr);
}

TEST_F(ModelParcel, ParcelListFormsAndQueries) {
  TParcele list;
  list.SetCount(3);
  EXPECT_EQ(list.Count(), 3);
  list.SetCount(1);
  EXPECT_EQ(list.Count(), 1);
  list.Clear();
  list.Add(Land().release());
  list.Add(House(1).release());
  list.Add(House(2).release());
  EXPECT_TRUE(list.IsConsecutivNr());
  EXPECT_EQ(list.GetParcelaConstr(0)->FNumar, 1);
  EXPECT_EQ(list.GetOrdConstr(2), 2);
  EXPECT_EQ(list.CountConstrTotalUI(), 4);
  EXPECT_EQ(list.FindParcIdChkSum(0), -1);
  EXPECT_EQ(list.FindParcIdChkSum(list.GetParcela(2)->IdChkSum()), 2);
  list.GetParcela(2)->FNumar = 3;
  EXPECT_FALSE(list.IsConsecutivNr());
  list.GetParcela(2)->FNumar = 2;
  auto stray = std::make_unique<TParcela>();
  list.Insert(list.Count() + 1, stray.get());  // ignored: the caller keeps the parcel
  EXPECT_EQ(list.Count(), 3);
  // CSV: the units of all buildings numbered in one sequence from 1, in the read's own context.
  CsvDataVersion = 14000;
  const QString csv = list.SaveToCsvString(',');
  TParcele r;
  TCsvContext ctx{14000, 40};
  QString s = csv;
  QString why;
  ASSERT_TRUE(r.LoadFromCsvString(s, ',', ctx, &why)) << why.toStdString();
  EXPECT_EQ(ctx.NrCrtIU, 5);
  EXPECT_EQ(NrCrtIU, 1);  // the program-wide counter was not touched
  EXPECT_EQ(r.GetParcela(2)->ConstrInfo().LstIUinfo.at(1).Identifier, 4);
  EXPECT_EQ(r.SaveToCsvString(','), csv);
  QString zero = "0,";
  EXPECT_TRUE(r.LoadFromCsvString(zero, ','));
  EXPECT_EQ(r.Count(), 0);
  QBuffer b;
  b.open(QIODevice::ReadWrite);
  list.SaveToStream(&b);
  b.seek(0);
  bool oom = false;
  ASSERT_TRUE(r.LoadFromStream(&b, oom));
  QBuffer b2;
  b2.open(QIODevice::ReadWrite);
  r.SaveToStream(&b2);
  EXPECT_EQ(b2.data(), b.data());
  list.SetMinMaxForAll();
  EXPECT_EQ(list.Xmin(), 500000);
  EXPECT_EQ(list.Ymax(), 400030);
}

TEST_F(ModelParcel, OutlineRecordReader) {
  QTemporaryDir dir;
  const QString file = dir.filePath("Plovit.$$$");
  auto write = [&](const QString& text) {
    QFile f(file);
    f.open(QIODevice::WriteOnly);
    f.write("\xFF\xFE");
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  };
  QString handle = "keep";
  TParcela* p = nullptr;
  EXPECT_FALSE(LoadParcelaFromPolyFile(dir.filePath("missing.$$$"), false, handle, p));
  EXPECT_EQ(p, nullptr);
  write("ent_poly\r\nAB\r\n1 1 1\r\nEND\r\n");
  EXPECT_FALSE(LoadParcelaFromPolyFile(file, false, handle, p));
  EXPECT_EQ(handle, "keep");
  EXPECT_EQ(QFileInfo(file).size(), 0);  // not an outline: the answer is still taken (emptied)
  write("ENT_POLY\r\nAB\r\n1 1 1\r\n");
  EXPECT_FALSE(LoadParcelaFromPolyFile(file, false, handle, p));  // three lines: no point
  EXPECT_EQ(QFileInfo(file).size(), 0);
  delete p;
  p = nullptr;
  write("ENT_POLY\r\n2F\r\n12 500123.45678 400234.12345\r\n13 x 5\r\n14 500200 400234\r\n"
        "15 500200 400300\r\n16 500123.4567 400234.1234\r\nEND\r\n");
  ASSERT_TRUE(LoadParcelaFromPolyFile(file, false, handle, p));
  EXPECT_EQ(handle, "2F");
  ASSERT_EQ(p->CountPoint(), 3);  // the unreadable line skipped, the closing repeat removed
  EXPECT_EQ(p->GetPoint(0).FNoPt, "12");
  EXPECT_EQ(p->GetPoint(0).X, 500123.457);
  EXPECT_EQ(p->GetPoint(0).Y, 400234.123);
  EXPECT_TRUE(p->IsTeren());
  EXPECT_EQ(p->FColor, kColorMagenta);
  EXPECT_EQ(QFileInfo(file).size(), 0);
  delete p;
}

// Checking threads read, check, compare and fingerprint their own copies
// while the user-interface thread switches the program-wide CSV version: each
// takes the version and the unit counter from its own context, and the shared
// word lists are not used, so every thread gets the answers of a lone run.
TEST_F(ModelParcel, ChecksOnWorkerThreadsShareNothing) {
  TParcele list;
  list.Add(Land().release());
  list.Add(House(1).release());
  list.Add(House(2).release());
  const TCsvContext old{14000, 1};
  const QString csv = list.SaveToCsvString(',', old);
  auto answers = [&csv, &old]() {
    TParcele mine;
    TCsvContext ctx = old;
    QString s = csv;
    if (!mine.LoadFromCsvString(s, ',', ctx)) return QString("unread");
    auto other = Land();
    other->FNumar = 5;
    QString out = QString::number(ctx.NrCrtIU) + u'|' + mine.GetParcela(0)->GetElemDifWith(other.get());
    for (int i = 0; i < mine.Count(); ++i) out += u'|' + QString::number(mine.GetParcela(i)->IdChkSum(old));
    return out;
  };
  const QString expected = answers();
  std::vector<QString> got(8);
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&got, t, &answers] {
      for (int k = 0; k < 20; ++k) got[size_t(t)] = answers();
    });
  for (int k = 0; k < 200; ++k) {
    CsvDataVersion = (k % 2) ? 17300 : 12000;
    NrCrtIU = k;
  }
  for (std::thread& th : threads) th.join();
  for (const QString& g : got) EXPECT_EQ(g, expected);
  EXPECT_TRUE(expected.startsWith(QString::fromUtf8("5|număr parcelă")));
}

// Threads reading one outline no one changes (a work's rows measured on
// workers) ask its area at the same moment: each gets the area of its points,
// and a change of the points afterwards is measured anew.
TEST_F(ModelParcel, AreaAskedOnSeveralThreadsAtOnce) {
  TParcela p;
  const int n = 4000;
  for (int i = 0; i < n; ++i) {
    const double a = 6.283185307179586 * i / n;
    p.AddPoint(500000 + 30 * std::cos(a), 400000 + 20 * std::sin(a));
  }
  // The shoelace over coordinates taken to the first point, on its own.
  auto shoelace = [](const TParcela& q) {
    const TParcPoint o = q.GetPoint(0);
    double s = 0;
    for (int i = 0; i < q.CountPoint(); ++i) {
      const TParcPoint a = q.GetPoint(i), b = q.GetPoint((i + 1) % q.CountPoint());
      s += (a.X - o.X) * (b.Y - o.Y) - (b.X - o.X) * (a.Y - o.Y);
    }
    return std::fabs(s) / 2;
  };
  const double expected = shoelace(p);
  ASSERT_NEAR(expected, 3.141592653589793 * 30 * 20, 1);
  const TParcela& shared = p;
  std::atomic<int> ready{0};
  std::vector<double> got(6, -1);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < got.size(); ++t)
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < int(got.size())) std::this_thread::yield();
      got[t] = shared.Area();
    });
  for (std::thread& th : threads) th.join();
  for (double g : got) EXPECT_NEAR(g, expected, 1e-6);
  TParcPoint far = p.GetPoint(0);
  far.X += 10;
  p.SetPoint(0, far);
  EXPECT_NEAR(p.Area(), shoelace(p), 1e-6);
  EXPECT_GT(p.Area(), expected);
}

// An outline keeps no address or building record until one is changed: it
// reads, compares, stores and copies as one holding cleared records, and
// clearing or copying from an outline without them leaves none behind.
TEST_F(ModelParcel, AddressAndBuildingRecordsReadClearedUntilChanged) {
  auto fresh = Poly({{1, 1}, {5, 1}, {5, 4}}, 2);
  EXPECT_TRUE(fresh->ConstrInfo().IsEmpty());
  EXPECT_TRUE(fresh->Address().IsEmpty());
  EXPECT_EQ(fresh->Address().DestTerenType(), 255);
  EXPECT_EQ(fresh->Address().StreetType, -1);
  auto made = Poly({{1, 1}, {5, 1}, {5, 4}}, 2);
  made->EditAddress();
  made->EditConstrInfo();
  EXPECT_EQ(StreamOf(*fresh), StreamOf(*made));
  EXPECT_EQ(fresh->SaveToCsvString(','), made->SaveToCsvString(','));
  EXPECT_TRUE(fresh->IsEqualWith(made.get()));

  auto house = House(3);
  house->EditAddress().SetPostalNumber("12");
  house->EditAddress().Block = "B4";
  EXPECT_FALSE(fresh->IsEqualWith(house.get()));
  EXPECT_TRUE(fresh->GetElemDifWith(house.get()).contains("adresa parcelei"));
  // Copies both ways: an outline's records go with it, and an outline without
  // them leaves the copy with cleared ones.
  TParcela copy;
  copy.CopyFrom(house.get());
  EXPECT_EQ(StreamOf(copy), StreamOf(*house));
  EXPECT_EQ(copy.Address().Block, "B4");
  EXPECT_EQ(copy.ConstrInfo().GetCountIU(), 2);
  copy.CopyFrom(fresh.get());
  EXPECT_EQ(StreamOf(copy), StreamOf(*fresh));
  EXPECT_TRUE(copy.Address().Block.isEmpty());
  EXPECT_TRUE(copy.ConstrInfo().IsEmpty());
  // The copy is a record of its own: changing it leaves the source as it was.
  copy.CopyFrom(house.get());
  copy.EditConstrInfo().NrNiv = 7;
  copy.EditAddress().Block = "C1";
  EXPECT_EQ(house->ConstrInfo().NrNiv, 0);
  EXPECT_EQ(house->Address().Block, "B4");
  // Becoming a land parcel drops the building record; clearing drops both.
  house->SetIsTeren(true);
  EXPECT_TRUE(house->ConstrInfo().IsEmpty());
  EXPECT_EQ(house->Address().Block, "B4");
  house->Clear();
  EXPECT_TRUE(house->Address().IsEmpty());
  EXPECT_TRUE(house->Address().Block.isEmpty());
  // A stored outline with records reads back with them.
  QBuffer dev;
  dev.setData(StreamOf(copy));
  dev.open(QIODevice::ReadOnly);
  TParcela back;
  bool oom = false;
  ASSERT_TRUE(back.LoadFromStream(&dev, oom));
  EXPECT_EQ(back.Address().Block, "C1");
  EXPECT_EQ(back.ConstrInfo().NrNiv, 7);
  EXPECT_EQ(StreamOf(back), StreamOf(copy));
}

// The points' extent is asked before each change of the points and again
// after it: it holds every point, no float beyond the nearest, whatever
// changed them.
TEST_F(ModelParcel, PointsExtentFollowsEveryChangeOfThePoints) {
  // Holds the points and is tight: a float further in would leave one out.
  const auto fits = [](const TParcela& p) {
    const TParcela::TPointsExtent e = p.PointsExtent();
    if (p.CountPoint() == 0) return e.X0 > e.X1 && e.Y0 > e.Y1;
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (const TParcPoint& q : p.LstPoint())
      x0 = std::min(x0, q.X), y0 = std::min(y0, q.Y), x1 = std::max(x1, q.X), y1 = std::max(y1, q.Y);
    const float in = std::numeric_limits<float>::infinity();
    return e.X0 <= x0 && std::nextafter(e.X0, in) > x0 && e.Y0 <= y0 && std::nextafter(e.Y0, in) > y0 &&
           e.X1 >= x1 && std::nextafter(e.X1, -in) < x1 && e.Y1 >= y1 && std::nextafter(e.Y1, -in) < y1;
  };
  const auto far = [](double x, double y) {
    TParcPoint q;
    q.X = x, q.Y = y;
    return q;
  };
  auto other = Poly({{612345.678, 301234.567}, {612350.111, 301234.567}, {612350.111, 301240.999}});
  const QString csv = other->SaveToCsvString(',');
  const QByteArray stream = StreamOf(*other);
  const std::vector<std::pair<const char*, std::function<void(TParcela&)>>> changes = {
      {"AddPoint", [&](TParcela& p) { p.AddPoint(far(500100.3, 399900.7)); }},
      {"AddPoints", [&](TParcela& p) { p.AddPoints(other->LstPoint()); }},
      {"SetPoint", [&](TParcela& p) { p.SetPoint(1, far(499000.1, 400000.3)); }},
      {"SetPoint beyond the end", [&](TParcela& p) { p.SetPoint(6, far(500001.5, 400500.5)); }},
      {"SetCountPoint", [](TParcela& p) { p.SetCountPoint(2); }},
      {"SetCountPoint below zero", [](TParcela& p) { p.SetCountPoint(-1); }},
      {"SetLstPoint", [&](TParcela& p) { p.SetLstPoint(other->LstPoint()); }},
      {"ClearPoints", [](TParcela& p) { p.ClearPoints(); }},
      {"Clear", [](TParcela& p) { p.Clear(); }},
      {"LoadFromLstPoint", [&](TParcela& p) { p.LoadFromLstPoint(other->LstPoint(), true, 0, kColorBlue); }},
      {"LoadFromParcela", [&](TParcela& p) { p.LoadFromParcela(other.get()); }},
      {"CopyFrom", [&](TParcela& p) { p.CopyFrom(other.get()); }},
      {"LoadFromCsvString", [&](TParcela& p) { ASSERT_TRUE(p.LoadFromCsvStringConst(csv, ',')); }},
      {"LoadFromStream",
       [&](TParcela& p) {
         QByteArray bytes = stream;
         QBuffer buf(&bytes);
         ASSERT_TRUE(buf.open(QIODevice::ReadOnly));
         bool oom = false;
         ASSERT_TRUE(p.LoadFromStream(&buf, oom));
       }},
      {"LoadFromPoly2D",
       [&](TParcela& p) {
         TPoly2D poly;
         other->SaveToPoly2D(&poly);
         p.LoadFromPoly2D(&poly);
       }},
  };
  for (const auto& [name, change] : changes) {
    auto p = Poly({{500000.1, 400000.2}, {500040.3, 400000.2}, {500040.3, 400030.9}, {500000.1, 400030.9}});
    ASSERT_TRUE(fits(*p)) << name;
    change(*p);
    EXPECT_TRUE(fits(*p)) << name << " (" << p->CountPoint() << " points)";
  }
  // Beyond the float range it stays outward; an outline without points has
  // an empty extent.
  auto huge = Poly({{-1e300, 5}, {1e300, 6}, {0, 7}});
  const TParcela::TPointsExtent h = huge->PointsExtent();
  EXPECT_TRUE(std::isinf(h.X0) && h.X0 < 0 && std::isinf(h.X1) && h.X1 > 0);
  EXPECT_TRUE(fits(TParcela()));
  EXPECT_EQ(TParcela().PointsExtent().X0, std::numeric_limits<float>::infinity());
  // The area follows the points' removal below zero too.
  auto cleared = Poly({{0, 0}, {10, 0}, {10, 10}});
  ASSERT_EQ(cleared->Area(), 50);
  cleared->SetCountPoint(-1);
  EXPECT_EQ(cleared->Area(), 0);
}

TEST_F(ModelParcel, PointsExtentAskedOnSeveralThreadsAtOnce) {
  auto p = Poly({{500000.1, 400000.2}, {500040.3, 400000.2}, {500040.3, 400030.9}});
  const TParcela& shared = *p;
  std::atomic<int> ready{0};
  std::vector<TParcela::TPointsExtent> got(6);
  std::vector<std::thread> threads;
  for (size_t t = 0; t < got.size(); ++t)
    threads.emplace_back([&, t] {
      ready.fetch_add(1);
      while (ready.load() < int(got.size())) std::this_thread::yield();
      got[t] = shared.PointsExtent();
    });
  for (std::thread& th : threads) th.join();
  for (const TParcela::TPointsExtent& e : got) {
    EXPECT_LE(e.X0, 500000.1);
    EXPECT_GE(e.X1, 500040.3);
    EXPECT_LE(e.Y0, 400000.2);
    EXPECT_GE(e.Y1, 400030.9);
    EXPECT_LT(e.X1 - e.X0, 40.3);
  }
}

}  // namespace
