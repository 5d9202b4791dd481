// The band numbering: the order over start corners, band shifts of both
// signs, points on band lines (also reached through a rotation), label
// points against centroids, a single band, an empty set; the display's
// fixed order; the rotation field's wrap; stop and overflow leave the
// identifiers alone.
#include <gtest/gtest.h>

#include <limits>

#include "BandRenumber.h"
#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"

namespace plovit::cadastre::editing {
namespace {

// A property "name" whose land is a unit square around (x, y); with label
// the label position is (lx, ly), else the centroid decides.
void AddProp(TImobile& imob, const QString& name, double x, double y, int row, bool label = false, double lx = 0,
             double ly = 0) {
  auto* im = new TImobil;
  auto* p = new TParcela;
  p->SetIsTeren(true);
  p->AddPoint(x - 0.5, y - 0.5);
  p->AddPoint(x - 0.5, y + 0.5);
  p->AddPoint(x + 0.5, y + 0.5);
  p->AddPoint(x + 0.5, y - 0.5);
  if (label) {
    p->FHasXYeti = true;
    p->FXeti = lx;
    p->FYeti = ly;
  }
  p->SetCentroid(false);
  im->Parcele.Add(p);
  im->FIdxTab = row;
  im->FIdTeren = name;
  imob.Add(im);
}

// Nine properties, three rows (y = 25, 15, 5) of three (x = 1, 2, 3),
// named "y/x"; the extent is 0.5 .. 3.5 by 4.5 .. 25.5.
void Grid9(TImobile& imob) {
  int row = 1;
  for (int y : {25, 15, 5})
    for (int x : {1, 2, 3}) AddProp(imob, QStringLiteral("%1/%2").arg(y).arg(x), x, y, row++);
}

QStringList Order(const TImobile& imob, const TBandDisplay& d, int corner) {
  QStringList out;
  for (int i : BandNumberingOrder(imob, d, corner)) out << imob.GetImobil(i)->FIdTeren;
  return out;
}

TBandDisplay Bands(const TImobile& imob, double L, double DY, int corner) {
  TBandParams p;
  p.Width = L;
  p.Shift = DY;
  p.Corner = corner;
  return BuildBandDisplay(BandCommonExtent(imob), p, imob.Count() > 0);
}

TEST(BandRenumber, SerpentineOrderByCornerAndShift) {
  const struct {
    int corner;
    double L, DY;
    const char* order;
  } cases[] = {
      // Lines at 25.5, 15.5, 5.5, -4.5: one row per band.
      {bcTopLeft, 10, 0, "25/1 25/2 25/3 15/3 15/2 15/1 5/1 5/2 5/3"},
      {bcTopRight, 10, 0, "25/3 25/2 25/1 15/1 15/2 15/3 5/3 5/2 5/1"},
      // -10.5 is 9.5 after raising by L: lines 35, 25, 15, 5, -5. Every row
      // lies on a line and belongs to the band below it; the empty first
      // band still turns the direction.
      {bcTopLeft, 10, -10.5, "25/3 25/2 25/1 15/1 15/2 15/3 5/3 5/2 5/1"},
      {bcTopRight, 10, -10.5, "25/1 25/2 25/3 15/3 15/2 15/1 5/1 5/2 5/3"},
      // A positive shift above L is used as it is: lines 45, 35, 25, 15 ...;
      // two empty bands turn the direction twice.
      {bcTopLeft, 10, 19.5, "25/1 25/2 25/3 15/3 15/2 15/1 5/1 5/2 5/3"},
      // Two rows in one band (lines 25.5, 5.5, -14.5), by X; equal X keep
      // the working copy's order.
      {bcTopLeft, 20, 0, "25/1 15/1 25/2 15/2 25/3 15/3 5/3 5/2 5/1"},
      // A single band.
      {bcTopLeft, 1000, 0, "25/1 15/1 5/1 25/2 15/2 5/2 25/3 15/3 5/3"},
      {bcTopRight, 1000, 0, "25/3 15/3 5/3 25/2 15/2 5/2 25/1 15/1 5/1"},
  };
  for (const auto& c : cases) {
    TImobile imob;
    Grid9(imob);
    const TBandDisplay d = Bands(imob, c.L, c.DY, c.corner);
    EXPECT_EQ(Order(imob, d, c.corner).join(u' '), QString::fromLatin1(c.order))
        << "corner " << c.corner << " L " << c.L << " DY " << c.DY << ": " << Order(imob, d, c.corner).join(u' ').toStdString();
  }
}

TEST(BandRenumber, NumbersAreWrittenInOrderAndOutsidersKeepTheirs) {
  TImobile imob;
  Grid9(imob);
  // Its label lies above the top line: it keeps "above".
  AddProp(imob, QStringLiteral("above"), 2, 20, 10, true, 2, 40);
  // A row of 0 is not a table row: never numbered.
  AddProp(imob, QStringLiteral("norow"), 2, 24.5, 0);
  const TBandDisplay d = Bands(imob, 10, 0, bcTopRight);
  const TBandNumbering n = NumberByBands(imob, d, bcTopRight, 7);
  EXPECT_EQ(n.Numbered, 9);
  QStringList ids;
  for (int i = 0; i < imob.Count(); ++i) ids << imob.GetImobil(i)->FIdTeren;
  EXPECT_EQ(ids.join(u' '), QStringLiteral("9 8 7 10 11 12 15 14 13 above norow"));
  // A second run starts from the working copy as it is.
  EXPECT_EQ(NumberByBands(imob, d, bcTopLeft, 100).Numbered, 9);
  EXPECT_EQ(imob.GetImobil(0)->FIdTeren, QStringLiteral("100"));
}

TEST(BandRenumber, LabelPointDecidesOverCentroid) {
  TImobile imob;
  // Centroids in the upper band; the label of "b" lies in the lower one.
  AddProp(imob, QStringLiteral("a"), 1, 25, 1);
  AddProp(imob, QStringLiteral("b"), 3, 25, 2, true, 3, 2);
  AddProp(imob, QStringLiteral("c"), 2, 5, 3);
  double x = 0, y = 0;
  ASSERT_TRUE(BandReferencePoint(imob.GetImobil(1), x, y));
  EXPECT_DOUBLE_EQ(y, 2);
  ASSERT_TRUE(BandReferencePoint(imob.GetImobil(0), x, y));
  EXPECT_NEAR(y, 25, 1e-9);
  const TBandDisplay d = Bands(imob, 10, 0, bcTopLeft);
  EXPECT_EQ(Order(imob, d, bcTopLeft).join(u' '), QStringLiteral("a c b"));
}

TEST(BandRenumber, DisplayObjectsInTheirFixedOrder) {
  TImobile imob;
  Grid9(imob);
  for (int corner : {bcTopLeft, bcTopRight}) {
    const TBandDisplay d = Bands(imob, 10, 0, corner);
    ASSERT_EQ(d.LineCount, 4);
    ASSERT_EQ(d.Objects.size(), size_t(3 + 4 + 2));
    EXPECT_EQ(d.BandCount(), 3);
    const double xL = 0.5 - 10, xR = 3.5 + 10;
    // The arrow's shaft starts a quarter band in from the start corner.
    const TPt2DRec s0 = d.Objects[0].GetPoint(0), s1 = d.Objects[0].GetPoint(1);
    EXPECT_DOUBLE_EQ(s0.Y, 25.5 - 5);
    EXPECT_DOUBLE_EQ(s0.X, corner == bcTopLeft ? xL + 2.5 : xR - 2.5);
    EXPECT_DOUBLE_EQ(s1.X, corner == bcTopLeft ? xL + 12.5 : xR - 12.5);
    EXPECT_EQ(d.Objects[0].GenWidth(), 3);
    for (int j = 0; j < 4; ++j) EXPECT_DOUBLE_EQ(d.LineY(j), 25.5 - 10 * j);
    // First and last lines whole; the first interior one open at the end
    // the first band runs to, the next at the other end.
    auto ends = [&](int j) { return std::pair(d.Objects[3 + j].GetPoint(0).X, d.Objects[3 + j].GetPoint(1).X); };
    EXPECT_EQ(ends(0), std::pair(xL, xR));
    EXPECT_EQ(ends(3), std::pair(xL, xR));
    if (corner == bcTopLeft) {
      EXPECT_EQ(ends(1), std::pair(xL, xR - 10));
      EXPECT_EQ(ends(2), std::pair(xL + 10, xR));
    } else {
      EXPECT_EQ(ends(1), std::pair(xL + 10, xR));
      EXPECT_EQ(ends(2), std::pair(xL, xR - 10));
    }
    const TPoly2D& left = d.Objects[7];
    EXPECT_EQ(left.GetPoint(0).X, xL);
    EXPECT_EQ(left.GetPoint(1).Y, 25.5 - 30);
    EXPECT_EQ(d.Objects[8].GetPoint(0).X, xR);
    EXPECT_DOUBLE_EQ(d.Frame.Ymin, -4.5);
    EXPECT_DOUBLE_EQ(d.Frame.Ymax, 25.5);
  }
}

TEST(BandRenumber, ShiftsOfBothSigns) {
  EXPECT_DOUBLE_EQ(BandEffectiveShift(50, -30), 20);
  EXPECT_DOUBLE_EQ(BandEffectiveShift(50, -130), 20);
  EXPECT_DOUBLE_EQ(BandEffectiveShift(50, 70), 70);
  EXPECT_DOUBLE_EQ(BandEffectiveShift(50, 0), 0);
  TImobile imob;
  Grid9(imob);
  const TBandDisplay a = Bands(imob, 50, -30, bcTopLeft), b = Bands(imob, 50, 20, bcTopLeft);
  ASSERT_EQ(a.LineCount, b.LineCount);
  for (int j = 0; j < a.LineCount; ++j) EXPECT_EQ(a.LineY(j), b.LineY(j));
  EXPECT_DOUBLE_EQ(Bands(imob, 50, 70, bcTopLeft).LineY(0), 25.5 + 70);
}

TEST(BandRenumber, RotationWrapAndReturn) {
  const struct {
    double in, out;
  } wraps[] = {{200, -160}, {-181, 179}, {180, -180}, {-180, -180}, {540, -180}, {359.5, -0.5}, {0, 0}, {45, 45}};
  for (const auto& w : wraps) EXPECT_DOUBLE_EQ(WrapRotationDeg(w.in), w.out) << w.in;

  TImobile imob, direct;
  Grid9(imob);
  Grid9(direct);
  const TBandDisplay before = Bands(imob, 10, 0, bcTopLeft);
  TBandRotation rot;
  rot.SetRotation(imob, 90);
  rot.SetRotation(imob, 0);
  const TBandDisplay after = Bands(imob, 10, 0, bcTopLeft);
  ASSERT_EQ(before.LineCount, after.LineCount);
  for (int j = 0; j < before.LineCount; ++j) EXPECT_NEAR(before.LineY(j), after.LineY(j), 1e-9);
  EXPECT_EQ(Order(imob, after, bcTopLeft), Order(direct, before, bcTopLeft));

  // Across the field's wrap: 170, then 190 typed and wrapped to -170, is
  // the same frame as -170 at once.
  TImobile stepped;
  Grid9(stepped);
  TBandRotation r1, r2;
  r1.SetRotation(stepped, 170);
  r1.SetRotation(stepped, WrapRotationDeg(190));
  r2.SetRotation(direct, -170);
  for (int i = 0; i < 9; ++i) {
    const TParcela* a = stepped.GetImobil(i)->GetParcelaTeren();
    const TParcela* b = direct.GetImobil(i)->GetParcelaTeren();
    EXPECT_NEAR(a->FXcen, b->FXcen, 1e-9);
    EXPECT_NEAR(a->FYcen, b->FYcen, 1e-9);
  }
}

TEST(BandRenumber, APointBroughtOntoALineByARotationBelongsBelow) {
  // Before the turn x = -25, -15, -5 (y 0 .. 4); a turn of the field by 90
  // degrees maps (x, y) to (y, -x) up to rounding, so the centroids come to
  // Y = 25, 15, 5 and the lines (shift 9.5 over the extent's top 25.5) to
  // 35, 25, 15, 5, -5.
  TImobile imob;
  AddProp(imob, QStringLiteral("a"), -25, 0, 1);
  AddProp(imob, QStringLiteral("a2"), -24, 4, 2);  // Y 24 beside a, X 4
  AddProp(imob, QStringLiteral("b"), -15, 1, 3);
  AddProp(imob, QStringLiteral("c"), -5, 2, 4);
  TBandRotation rot;
  rot.SetRotation(imob, 90);
  const TBandDisplay d = Bands(imob, 10, -0.5, bcTopLeft);
  ASSERT_NEAR(d.LineY(1), 25, 1e-9);
  double x = 0, y = 0;
  BandReferencePoint(imob.GetImobil(0), x, y);
  EXPECT_EQ(BandOfY(d, y), 2) << "y " << y;
  // Band 2 runs right to left: a2 (X 4) before a (X 0).
  EXPECT_EQ(Order(imob, d, bcTopLeft).join(u' '), QStringLiteral("a2 a b c"));
}

TEST(BandRenumber, EmptySetAndNoWidthGiveNoBands) {
  TImobile empty;
  EXPECT_FALSE(BandCommonExtent(empty).Valid);
  TBandDisplay d = Bands(empty, 10, 0, bcTopLeft);
  EXPECT_TRUE(d.Objects.empty());
  EXPECT_FALSE(d.CanNumber());
  EXPECT_EQ(NumberByBands(empty, d, bcTopLeft, 1).Numbered, 0);
  TImobile imob;
  Grid9(imob);
  EXPECT_TRUE(Bands(imob, 0, 0, bcTopLeft).Objects.empty());
  EXPECT_EQ(NumberByBands(imob, Bands(imob, 0, 0, bcTopLeft), bcTopLeft, 1).Numbered, 0);
  EXPECT_EQ(imob.GetImobil(0)->FIdTeren, QStringLiteral("25/1"));
  // A flat extent (no height) has no bands either.
  TImobile flat;
  auto* im = new TImobil;
  auto* p = new TParcela;
  p->SetIsTeren(true);
  p->AddPoint(0, 0);
  p->AddPoint(10, 0);
  im->Parcele.Add(p);
  im->FIdxTab = 1;
  flat.Add(im);
  EXPECT_TRUE(Bands(flat, 10, 0, bcTopLeft).Objects.empty());
}

TEST(BandRenumber, StopAndOverflowChangeNothing) {
  TImobile imob;
  Grid9(imob);
  const TBandDisplay d = Bands(imob, 10, 0, bcTopLeft);
  std::atomic_bool stop{true};
  int calls = 0;
  const TBandNumbering s = NumberByBands(imob, d, bcTopLeft, 1, &stop, [&](int, int) { ++calls; });
  EXPECT_TRUE(s.Stopped);
  EXPECT_EQ(s.Numbered, 0);
  EXPECT_EQ(imob.GetImobil(0)->FIdTeren, QStringLiteral("25/1"));

  const qint64 max = std::numeric_limits<qint64>::max();
  const TBandNumbering o = NumberByBands(imob, d, bcTopLeft, max - 7);
  EXPECT_TRUE(o.Overflow);
  EXPECT_EQ(imob.GetImobil(0)->FIdTeren, QStringLiteral("25/1"));
  EXPECT_EQ(NumberByBands(imob, d, bcTopLeft, max - 8).Numbered, 9);
  EXPECT_EQ(imob.GetImobil(8)->FIdTeren, QStringLiteral("9223372036854775807"));

  stop = false;
  int last = 0;
  NumberByBands(imob, d, bcTopLeft, 1, &stop, [&](int done, int total) {
    EXPECT_EQ(total, 9);
    last = done;
  });
  EXPECT_EQ(last, 9);
}

TEST(BandRenumber, StartNumbers) {
  const struct {
    const char* text;
    bool ok;
    qint64 value;
  } cases[] = {{"1", true, 1},          {" 42 ", true, 42}, {"007", true, 7}, {"0", false, 0},
               {"-3", false, 0},        {"+5", false, 0},   {"1.5", false, 0}, {"", false, 0},
               {"12a", false, 0},       {"9223372036854775807", true, std::numeric_limits<qint64>::max()},
               {"9223372036854775808", false, 0}};
  for (const auto& c : cases) {
    qint64 v = 0;
    EXPECT_EQ(ParseBandStartNumber(QString::fromLatin1(c.text), v), c.ok) << c.text;
    if (c.ok) { EXPECT_EQ(v, c.value) << c.text; }
  }
}

}  // namespace
}  // namespace plovit::cadastre::editing
