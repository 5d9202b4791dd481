// The control-point fits: exact fits of every model from known coefficients,
// residual signs and statistics, every failure code, the pixel transforms and
// the size of a transformed image.
#include "TranPct.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <stdexcept>
#include <atomic>
#include <thread>

using namespace plovit;

namespace {

using Model = std::function<TRealPoint2D(double, double)>;

// Control points on a grid around (x0, y0), taken through the model.
TCalcCoefTransf MakeFit(int tip, int n, const Model& f, double x0 = 0, double y0 = 0) {
  TCalcCoefTransf t(n, uint8_t(tip));
  for (int i = 0; i < n; ++i) {
    const double x = x0 + 37.0 * (i % 4) + 3.0 * i * i, y = y0 + 29.0 * (i / 4) + 5.0 * (i % 3);
    const TRealPoint2D p = f(x, y);
    t.SetPoint(i, x, y, p.X, p.Y);
  }
  return t;
}

}  // namespace

TEST(PointList, CountsBoundsAndIndexes) {
  TRealPointList l;
  double a, b, c, d;
  l.GetMinMax(a, b, c, d);
  EXPECT_EQ(a + b + c + d, 0);
  EXPECT_EQ(l.GetPtMed().X, 0);
  l.AddPoint(1, 5);
  l.AddPoint({-3, 2});
  l.AddPoint(10, 1);
  l.GetMinMax(a, b, c, d);
  EXPECT_EQ(a, -3);
  EXPECT_EQ(b, 1);
  EXPECT_EQ(c, 10);
  EXPECT_EQ(d, 5);
  // The middle of the box, not the mean of the points.
  EXPECT_DOUBLE_EQ(l.GetPtMed().X, 3.5);
  EXPECT_DOUBLE_EQ(l.GetPtMed().Y, 3);
  l.SetCount(-1);
  EXPECT_EQ(l.Count(), 3);
  l.SetCount(5);
  EXPECT_EQ(l.GetPoint(4).X, 0);
  l.DeletePoint(7);
  l.SetPoint(9, {1, 1});
  EXPECT_EQ(l.Count(), 5);
  EXPECT_THROW(l.GetPoint(5), std::out_of_range);
  l.SetCount(0);
  EXPECT_EQ(l.Count(), 0);
}

TEST(CalcCoefTransf, ExactFitsRecoverTheModel) {
  const Model sim = [](double x, double y) {
    return TRealPoint2D{100 + 0.8 * x - 0.6 * y, -50 + 0.6 * x + 0.8 * y};
  };
  const Model aff = [](double x, double y) {
    return TRealPoint2D{7 + 1.1 * x + 0.2 * y, -3 - 0.3 * x + 0.9 * y};
  };
  const Model proj = [](double x, double y) {
    const double D = std::fabs(1e-4 * x - 2e-4 * y + 1);
    return TRealPoint2D{(1.2 * x + 0.1 * y + 5) / D, (-0.2 * x + 0.9 * y - 4) / D};
  };
  const Model conf = [](double x, double y) {
    // Z = a + b z + c z² with a = 3 - 2i, b = 1.05 + 0.1i, c = 1e-4 + 2e-4 i.
    const double q = x * x - y * y, t = 2 * x * y;
    return TRealPoint2D{3 + 1.05 * x - 0.1 * y + 1e-4 * q - 2e-4 * t,
                        -2 + 0.1 * x + 1.05 * y + 2e-4 * q + 1e-4 * t};
  };
  const Model sec = [](double x, double y) {
    return TRealPoint2D{1 + 2 * x + 0.5 * y + 1e-3 * x * y + 2e-3 * x * x,
                        -1 + 0.3 * x + 1.5 * y - 1e-3 * x * y + 1e-3 * x * x};
  };
  struct Case {
    int tip, n;
    const Model* f;
    std::vector<double> coef;
  } cases[] = {
      {1, 2, &sim, {100, 0.8, -50, 0.6}},
      {1, 9, &sim, {100, 0.8, -50, 0.6}},
      {2, 3, &aff, {7, 1.1, 0.2, -3, -0.3, 0.9}},
      {2, 9, &aff, {7, 1.1, 0.2, -3, -0.3, 0.9}},
      {3, 4, &proj, {1.2, -0.2, 0.1, 0.9, 5, -4, 1e-4, -2e-4}},
      {3, 9, &proj, {1.2, -0.2, 0.1, 0.9, 5, -4, 1e-4, -2e-4}},
      {4, 3, &conf, {3, 1.05, 1e-4, -2, 0.1, 2e-4}},
      {4, 9, &conf, {3, 1.05, 1e-4, -2, 0.1, 2e-4}},
      {5, 5, &sec, {1, 2, 0.5, 1e-3, 2e-3, -1, 0.3, 1.5, -1e-3, 1e-3}},
      {5, 12, &sec, {1, 2, 0.5, 1e-3, 2e-3, -1, 0.3, 1.5, -1e-3, 1e-3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.tip << ", " << c.n << " points");
    TCalcCoefTransf t = MakeFit(c.tip, c.n, *c.f);
    ASSERT_TRUE(t.CalcCoefTransf()) << t.MsgErr;
    EXPECT_EQ(t.MsgErr, 0);
    for (size_t k = 0; k < c.coef.size(); ++k)
      EXPECT_NEAR(t.GetCoefS12(int(k)), c.coef[k], 1e-9 * (1 + std::fabs(c.coef[k]))) << k;
    EXPECT_EQ(t.GetCoefS12(int(c.coef.size())), 0);
    EXPECT_EQ(t.GetCoefS12(-1), 0);
    EXPECT_LT(t.AbStand(), 1e-7);
    for (int i = 0; i < c.n; ++i) EXPECT_LT(t.GetPointVxy(i), 1e-7);
    // Points of neither grid go through the model and, for types 1..3, back.
    for (const TRealPoint2D p : {TRealPoint2D{13.5, -7.25}, TRealPoint2D{140, 90}}) {
      TRealPoint2D q, back;
      t.TransfCooS12(p, q);
      const TRealPoint2D e = (*c.f)(p.X, p.Y);
      EXPECT_NEAR(q.X, e.X, 1e-6);
      EXPECT_NEAR(q.Y, e.Y, 1e-6);
      if (c.tip <= 3) {
        t.TransfCooS21(q, back);
        EXPECT_NEAR(back.X, p.X, 1e-6);
        EXPECT_NEAR(back.Y, p.Y, 1e-6);
      } else {
        EXPECT_EQ(t.GetCoefS21(0), 0);  // no reverse model
      }
    }
  }
}

TEST(CalcCoefTransf, ResidualsAreComputedMinusObserved) {
  // A similarity of four points with the last one moved: residuals, s0 and
  // precisions of the redundant fit.
  TCalcCoefTransf t(4, 1);
  t.SetPoint(0, 0, 0, 10, 20);
  t.SetPoint(1, 100, 0, 110, 20);
  t.SetPoint(2, 100, 100, 110, 120);
  t.SetPoint(3, 0, 100, 10.4, 120);
  ASSERT_TRUE(t.CalcCoefTransf());
  double sum = 0;
  for (int i = 0; i < 4; ++i) {
    TRealPoint2D q;
    t.TransfCooS12(t.GetPointS1(i), q);
    EXPECT_NEAR(t.GetPointVx(i), q.X - t.GetPointS2(i).X, 1e-12);
    EXPECT_NEAR(t.GetPointVy(i), q.Y - t.GetPointS2(i).Y, 1e-12);
    sum += t.GetPointVx(i) * t.GetPointVx(i) + t.GetPointVy(i) * t.GetPointVy(i);
  }
  EXPECT_GT(t.GetPointVx(3), -0.4);
  EXPECT_LT(t.GetPointVx(3), 0);  // the moved point lies east of the fit
  EXPECT_NEAR(t.AbStand(), std::sqrt(sum / (8 - 4)), 1e-12);
  EXPECT_GT(t.GetPrecCoef(0), 0);
  EXPECT_EQ(t.GetPrecCoef(4), 0);
  EXPECT_EQ(t.GetPointVxy(4), 0);
  EXPECT_EQ(t.GetPointVxy(-1), 0);
  // The stored points are the given ones after the fit.
  EXPECT_EQ(t.GetPointS2(3).X, 10.4);
}

TEST(CalcCoefTransf, SecondOrderCannotFollowASquareInY) {
  TCalcCoefTransf t = MakeFit(5, 12, [](double x, double y) { return TRealPoint2D{x, y * y}; });
  ASSERT_TRUE(t.CalcCoefTransf());
  EXPECT_GT(t.AbStand(), 1);
}

// A projective fit at national-grid coordinates is only sound on centred
// coordinates (the normal matrix is solved without pivot search).
TEST(CalcCoefTransf, CentringKeepsFarFitsSound) {
  const Model aff = [](double x, double y) {
    return TRealPoint2D{1.0001 * x + 0.0002 * y + 12, -0.0002 * x + 1.0001 * y - 7};
  };
  TCalcCoefTransf centred = MakeFit(3, 8, aff, 585000, 412000);
  centred.SetUseCentruRot(true);
  ASSERT_TRUE(centred.CalcCoefTransf());
  EXPECT_GT(centred.xmed(), 585000);
  TRealPoint2D b, e = aff(585050, 412040);
  centred.TransfCooS12({585050, 412040}, b);
  EXPECT_NEAR(b.X, e.X, 1e-6);
  EXPECT_NEAR(b.Y, e.Y, 1e-6);
  EXPECT_EQ(centred.GetPointS1(0).X, 585000);  // the stored points stay as given
}

TEST(CalcCoefTransf, EveryFailureHasItsCode) {
  const double H = 1e155;  // its squares overflow the normal matrix
  const std::vector<TRealPoint2D> far = {{H, 0}, {0, H}, {H, H}, {-H, H}, {H, -H}, {2 * H, H}};
  const std::vector<TRealPoint2D> origin(4, TRealPoint2D{0, 0});
  struct C {
    int tip;
    std::vector<TRealPoint2D> s1;
    int code;
  } cases[] = {
      {1, far, 597},
      {1, {{1, 1}}, 598},
      {1, {{5, 5}, {5, 5 + 1e-6}}, 599},
      {2, {{0, 0}, {1, 1}, {2, 2}}, 600},
      {2, {{0, 0}, {1, 0}}, 601},
      {3, {{0, 0}, {1, 0}, {0, 1}}, 602},
      {4, {{0, 0}, {1, 0}}, 603},
      {5, {{0, 0}, {1, 0}, {0, 1}, {1, 1}}, 604},
      {2, origin, 605},  // a zero pivot
      {3, far, 606},
      {4, far, 607},
      {5, far, 608},
  };
  for (const C& c : cases) {
    TCalcCoefTransf t(int(c.s1.size()), uint8_t(c.tip));
    for (size_t i = 0; i < c.s1.size(); ++i) t.SetPoint(int(i), c.s1[i], c.s1[i]);
    EXPECT_FALSE(t.CalcCoefTransf()) << c.code;
    EXPECT_EQ(t.MsgErr, c.code);
  }
}

TEST(CalcCoefTransf, DegenerateHomographyFailsWithoutCode) {
  TCalcCoefTransf t = MakeFit(3, 6, [](double x, double y) { return TRealPoint2D{1e-4 * x, 1e-4 * y}; });
  EXPECT_FALSE(t.CalcCoefTransf());
  EXPECT_EQ(t.MsgErr, 0);
}

TEST(CalcCoefTransf, NoModelOnlyMovesPoints) {
  TCalcCoefTransf t(3, 0);
  t.SetPoint(0, 1, 2, 30, 40);
  t.SetPoint(1, 5, 2, 31, 44);
  ASSERT_TRUE(t.CalcCoefTransf());
  EXPECT_EQ(t.AbStand(), 0);
  EXPECT_EQ(t.GetPointVxy(0), 0);
  TRealPoint2D out{9, 9};
  t.TransfCooS12({1, 2}, out);
  EXPECT_EQ(out.X, 9);  // nothing written
}

TEST(CalcCoefTransf, PixelTransformsTruncateTowardZero) {
  // Identity similarity of two points.
  TCalcCoefTransf t(2, 1);
  t.SetPoint(0, 0, 0, 0, 0);
  t.SetPoint(1, 10, 0, 10, 0);
  ASSERT_TRUE(t.CalcCoefTransf());
  struct C {
    float x, y, d;
    int ex12, ey12, ex21, ey21;
  } cases[] = {
      {2.7f, -2.7f, 0, 2, -2, 2, -2},
      {2.7f, -2.7f, 1, 1, -3, 3, -1},   // S12 subtracts, S21 adds
      {-0.5f, 0.5f, 0.25f, 0, 0, 0, 0},
      {100.99f, 3.f, -1.f, 101, 4, 99, 2},
  };
  for (const C& c : cases) {
    int32_t a, b;
    t.TransfCooImgS12(c.x, c.y, c.d, c.d, a, b);
    EXPECT_EQ(a, c.ex12) << c.x;
    EXPECT_EQ(b, c.ey12) << c.y;
    t.TransfCooImgS21(c.x, c.y, c.d, c.d, a, b);
    EXPECT_EQ(a, c.ex21) << c.x;
    EXPECT_EQ(b, c.ey21) << c.y;
  }
  EXPECT_EQ(RoundEven(2.5), 2);
  EXPECT_EQ(RoundEven(3.5), 4);
  EXPECT_EQ(RoundEven(-2.5), -2);
  EXPECT_EQ(RoundEven(1e300), 2147483647);
}

TEST(CalcCoefTransf, TransformedImageSizeAndOffset) {
  auto similarity = [](double scale, double angle) {
    TCalcCoefTransf t(2, 1);
    t.SetPoint(0, 0, 0, 0, 0);
    t.SetPoint(1, 10, 0, 10 * scale * std::cos(angle), 10 * scale * std::sin(angle));
    EXPECT_TRUE(t.CalcCoefTransf());
    return t;
  };
  int32_t h, w, gx, gy;
  double dx, dy;
  similarity(1, 0).GetImgDimTranslRectAfinaS12(50, 100, h, w, dx, dy);
  EXPECT_EQ(w, 100);
  EXPECT_EQ(h, 50);
  EXPECT_NEAR(dx, -50, 1e-9);
  EXPECT_NEAR(dy, -25, 1e-9);
  similarity(1, M_PI / 2).GetImgDimTranslRectAfinaS12(50, 100, h, w, dx, dy);
  EXPECT_EQ(w, 50);
  EXPECT_EQ(h, 100);
  similarity(3, 0).GetImgDimTranslGrosPixS12(10, 10, h, w, dx, dy, gx, gy);
  EXPECT_EQ(w, 30);
  EXPECT_EQ(h, 30);
  EXPECT_EQ(gx, 3);
  EXPECT_EQ(gy, 3);
  EXPECT_NEAR(dx, -15, 1e-9);
  EXPECT_DOUBLE_EQ(similarity(2, 0.3).SetScaraTransfImg(10, 10), 0.5);

  // A projective fit whose points cover a small part of a large image: the
  // box is held within 1.5 times the cells at the control points taken
  // through the fit (0..22 here, so -33..55).
  TCalcCoefTransf p(4, 3);
  const double pts[4][2] = {{0, 0}, {10, 0}, {0, 10}, {10, 10}};
  for (int i = 0; i < 4; ++i) p.SetPoint(i, pts[i][0], pts[i][1], 2 * pts[i][0], 2 * pts[i][1]);
  ASSERT_TRUE(p.CalcCoefTransf());
  p.GetImgDimTranslRectProiectivaS12(1000, 1000, h, w, dx, dy);
  EXPECT_EQ(w, 88);
  EXPECT_EQ(h, 88);
  EXPECT_NEAR(dx, -33, 1e-6);
  EXPECT_NEAR(dy, -33, 1e-6);

  // Second order: the scale from the two diagonals.
  TCalcCoefTransf c = MakeFit(4, 6, [](double x, double y) { return TRealPoint2D{2 * x, 2 * y}; });
  ASSERT_TRUE(c.CalcCoefTransf());
  EXPECT_NEAR(c.SetScaraTransfImg(40, 60), 0.5, 1e-9);
}

TEST(CalcCoefTransf, FitsOnSeveralThreadsDoNotMeet) {
  auto fit = [](int k) {
    TCalcCoefTransf t = MakeFit(2 + k % 2, 12, [k](double x, double y) {
      return TRealPoint2D{(1 + k * 1e-3) * x + 0.1 * y + k, -0.1 * x + y - k + 1e-6 * x * y};
    });
    EXPECT_TRUE(t.CalcCoefTransf());
    return t.GetCoefS12(0) + 7 * t.GetCoefS12(1) + 3 * t.AbStand();
  };
  std::vector<double> expected(40);
  for (int k = 0; k < 40; ++k) expected[size_t(k)] = fit(k);
  std::vector<std::thread> threads;
  std::atomic<int> wrong{0};
  for (int th = 0; th < 4; ++th)
    threads.emplace_back([&, th] {
      for (int rep = 0; rep < 50; ++rep)
        for (int k = th; k < 40; k += 4)
          if (fit(k) != expected[size_t(k)]) ++wrong;
    });
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}
