#include "TranPct.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>

namespace plovit {

// ---------------------------------------------------------------- point list

void TRealPointList::SetCount(int value) {
  if (value == 0) {
    Clear();
    return;
  }
  if (value < 0 || value == Count()) return;
  FItems.resize(size_t(value));
}

void TRealPointList::DeletePoint(int index) {
  if (index < 0 || index >= Count()) return;
  FItems.erase(FItems.begin() + index);
}

TRealPoint2D TRealPointList::GetPoint(int index) const {
  if (index < 0 || index >= Count()) throw std::out_of_range("point list index out of range");
  return FItems[size_t(index)];
}

void TRealPointList::SetPoint(int index, const TRealPoint2D& value) {
  if (index < 0 || index >= Count()) return;
  FItems[size_t(index)] = value;
}

void TRealPointList::GetMinMax(double& xmin, double& ymin, double& xmax, double& ymax) const {
  xmin = ymin = xmax = ymax = 0;
  for (size_t i = 0; i < FItems.size(); ++i) {
    const TRealPoint2D& p = FItems[i];
    if (i == 0) {
      xmin = xmax = p.X;
      ymin = ymax = p.Y;
      continue;
    }
    xmin = std::min(xmin, p.X);
    xmax = std::max(xmax, p.X);
    ymin = std::min(ymin, p.Y);
    ymax = std::max(ymax, p.Y);
  }
}

TRealPoint2D TRealPointList::GetPtMed() const {
  double x0, y0, x1, y1;
  GetMinMax(x0, y0, x1, y1);
  return {(x0 + x1) / 2, (y0 + y1) / 2};
}

// ---------------------------------------------------------------- rounding

namespace {
int32_t Saturate(double v) {
  if (!std::isfinite(v)) return 0;
  if (v >= double(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  if (v <= double(std::numeric_limits<int32_t>::min())) return std::numeric_limits<int32_t>::min();
  return int32_t(v);
}

constexpr double kNormalBound = 1.6e306;
constexpr double kPivotBound = 1e-22;
constexpr double kClosedFormBound = 1e-10;
}  // namespace

int32_t RoundEven(double v) { return Saturate(std::nearbyint(v)); }
int32_t TruncInt(double v) { return Saturate(std::trunc(v)); }

// ---------------------------------------------------------------- the fit

TCalcCoefTransf::TCalcCoefTransf(int nrPct, uint8_t tipTransf)
    : FNrPct(std::max(nrPct, 0)), FTipTransf(tipTransf) {
  FNrEc = 2 * FNrPct;
  switch (FTipTransf) {
    case 1: FNrNec = 4; break;
    case 2:
    case 4: FNrNec = 6; break;
    case 3: FNrNec = 8; break;
    case 5: FNrNec = 10; break;
    default: FNrNec = 0;
  }
  FS1.assign(size_t(FNrPct), {});
  FS2.assign(size_t(FNrPct), {});
  FcoefTmp.fill(0, FNrNec);
  FcoefS12.fill(0, FNrNec);
  FcoefS21.fill(0, FNrNec);
  FPrecCoef.fill(0, FNrNec);
  SFcoefS12.assign(size_t(FNrNec), 0.f);
  SFcoefS21.assign(size_t(FNrNec), 0.f);
  FVcor.assign(size_t(FNrEc), {});
}

void TCalcCoefTransf::SetPoint(int poz, const TRealPoint2D& p1, const TRealPoint2D& p2) {
  if (poz < 0 || poz >= FNrPct) return;
  FS1[size_t(poz)] = p1;
  FS2[size_t(poz)] = p2;
}

void TCalcCoefTransf::SetPoint(int poz, double x1, double y1, double x2, double y2) {
  SetPoint(poz, TRealPoint2D{x1, y1}, TRealPoint2D{x2, y2});
}

TRealPoint2D TCalcCoefTransf::GetPointS1(int poz) const {
  return poz >= 0 && poz < FNrPct ? FS1[size_t(poz)] : TRealPoint2D{};
}
TRealPoint2D TCalcCoefTransf::GetPointS2(int poz) const {
  return poz >= 0 && poz < FNrPct ? FS2[size_t(poz)] : TRealPoint2D{};
}
double TCalcCoefTransf::GetPointVx(int poz) const {
  return poz >= 0 && poz < FNrPct ? FVcor[size_t(poz)].X : 0;
}
double TCalcCoefTransf::GetPointVy(int poz) const {
  return poz >= 0 && poz < FNrPct ? FVcor[size_t(poz)].Y : 0;
}
double TCalcCoefTransf::GetPointVxy(int poz) const {
  return std::hypot(GetPointVx(poz), GetPointVy(poz));
}
double TCalcCoefTransf::GetCoefS12(int index) const {
  return index >= 0 && index < FNrNec ? FcoefS12[index] : 0;
}
double TCalcCoefTransf::GetCoefS21(int index) const {
  return index >= 0 && index < FNrNec ? FcoefS21[index] : 0;
}
double TCalcCoefTransf::GetPrecCoef(int index) const {
  return index >= 0 && index < FNrNec ? FPrecCoef[index] : 0;
}

// Weighted (all weights 1) least squares; the normal matrix is inverted by
// Gauss-Jordan elimination with cyclic renumbering and no pivot search.
bool TCalcCoefTransf::LeastSquares(const std::vector<double>& a, const std::vector<double>& l,
                                   int n, int u, std::vector<double>& x,
                                   std::vector<double>& v, std::vector<double>& m,
                                   double& s0) const {
  const size_t U = size_t(u);
  std::vector<double> N(U * U, 0.0);
  for (int i = 0; i < u; ++i)
    for (int k = 0; k < u; ++k) {
      double s = 0;
      for (int r = 0; r < n; ++r) s += a[size_t(r) * U + size_t(i)] * a[size_t(r) * U + size_t(k)];
      if (!(std::fabs(s) <= kNormalBound)) return false;
      N[size_t(i) * U + size_t(k)] = s;
    }
  std::vector<double> h(U);
  for (int step = 0; step < u; ++step) {
    const double p = N[0];
    if (!(std::fabs(p) >= kPivotBound)) return false;
    for (int k = 0; k + 1 < u; ++k) h[size_t(k)] = N[size_t(k) + 1] / p;
    h[U - 1] = 1 / p;
    for (int j = 0; j + 1 < u; ++j) {
      double* row = &N[size_t(j) * U];
      const double* next = &N[size_t(j + 1) * U];
      const double f = next[0];
      for (int k = 0; k + 1 < u; ++k) row[k] = next[k + 1] - f * h[size_t(k)];
      row[u - 1] = -f * h[U - 1];
    }
    for (int k = 0; k < u; ++k) N[(U - 1) * U + size_t(k)] = h[size_t(k)];
  }
  std::vector<double> atl(U, 0.0);
  for (int i = 0; i < u; ++i)
    for (int r = 0; r < n; ++r) atl[size_t(i)] += a[size_t(r) * U + size_t(i)] * l[size_t(r)];
  x.assign(U, 0.0);
  for (int i = 0; i < u; ++i)
    for (int k = 0; k < u; ++k) x[size_t(i)] += N[size_t(i) * U + size_t(k)] * atl[size_t(k)];
  v.assign(size_t(n), 0.0);
  double vtpv = 0;
  for (int r = 0; r < n; ++r) {
    double s = 0;
    for (int k = 0; k < u; ++k) s += a[size_t(r) * U + size_t(k)] * x[size_t(k)];
    v[size_t(r)] = s - l[size_t(r)];
    vtpv += v[size_t(r)] * v[size_t(r)];
  }
  s0 = n - u > 0 ? std::sqrt(vtpv / (n - u)) : 0;
  m.assign(U, 0.0);
  for (int i = 0; i < u; ++i) m[size_t(i)] = s0 * std::sqrt(std::fabs(N[size_t(i) * U + size_t(i)]));
  return true;
}

bool TCalcCoefTransf::SolveOneWay(bool keepStats) {
  if (FUseCentruRot) {
    if (!FHasPtMed) {
      double sx = 0, sy = 0;
      for (const TRealPoint2D& p : FS1) {
        sx += p.X;
        sy += p.Y;
      }
      Fxmed = FNrPct > 0 ? sx / FNrPct : 0;
      Fymed = FNrPct > 0 ? sy / FNrPct : 0;
      FHasPtMed = true;
    }
  }
  const double ox = FUseCentruRot ? Fxmed : 0, oy = FUseCentruRot ? Fymed : 0;
  // The centred points are worked on in copies, so the stored ones stay as
  // they were given whatever the outcome.
  RealPoints2D s1 = FS1, s2 = FS2;
  for (size_t i = 0; i < s1.size(); ++i) {
    s1[i].X -= ox;
    s1[i].Y -= oy;
    s2[i].X -= ox;
    s2[i].Y -= oy;
  }
  if (FTipTransf == 1 && FNrPct == 2) {
    const double x1 = s1[0].X, y1 = s1[0].Y, x2 = s1[1].X, y2 = s1[1].Y;
    const double X1 = s2[0].X, Y1 = s2[0].Y, X2 = s2[1].X, Y2 = s2[1].Y;
    const double d2 = (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
    if (!(std::fabs(d2) >= kClosedFormBound)) {
      MsgErr = 599;
      return false;
    }
    const double c1 = ((Y1 - Y2) * (y1 - y2) + (X1 - X2) * (x1 - x2)) / d2;
    const double c3 = ((Y1 - Y2) * (x1 - x2) - (X1 - X2) * (y1 - y2)) / d2;
    FcoefTmp[1] = c1;
    FcoefTmp[3] = c3;
    FcoefTmp[0] = (X1 + X2 - c1 * (x1 + x2) + c3 * (y1 + y2)) / 2;
    FcoefTmp[2] = (Y1 + Y2 - c3 * (x1 + x2) - c1 * (y1 + y2)) / 2;
    return true;
  }
  if (FTipTransf == 2 && FNrPct == 3) {
    const double x1 = s1[0].X, y1 = s1[0].Y, x2 = s1[1].X, y2 = s1[1].Y, x3 = s1[2].X,
                 y3 = s1[2].Y;
    const double D = y1 * (x3 - x2) + y2 * (x1 - x3) + y3 * (x2 - x1);
    if (!(std::fabs(D) >= kClosedFormBound)) {
      MsgErr = 600;
      return false;
    }
    auto solve = [&](double Z1, double Z2, double Z3, int at) {
      FcoefTmp[at] = (Z1 * (x2 * y3 - x3 * y2) + Z2 * (x3 * y1 - x1 * y3) +
                      Z3 * (x1 * y2 - x2 * y1)) / D;
      FcoefTmp[at + 1] = (Z1 * (y2 - y3) + Z2 * (y3 - y1) + Z3 * (y1 - y2)) / D;
      FcoefTmp[at + 2] = (Z1 * (x3 - x2) + Z2 * (x1 - x3) + Z3 * (x2 - x1)) / D;
    };
    solve(s2[0].X, s2[1].X, s2[2].X, 0);
    solve(s2[0].Y, s2[1].Y, s2[2].Y, 3);
    return true;
  }
  static const int kMinEq[6] = {0, 6, 6, 8, 6, 10};
  static const int kFewErr[6] = {0, 598, 601, 602, 603, 604};
  static const int kSolveErr[6] = {0, 597, 605, 606, 607, 608};
  const int tip = FTipTransf <= 5 ? FTipTransf : 0;
  if (tip != 0 && FNrEc < kMinEq[tip]) {
    MsgErr = kFewErr[tip];
    return false;
  }
  const int u = FNrNec;
  if (u == 0) {
    // No model: nothing to fit, residuals and statistics stay zero.
    if (keepStats) {
      std::fill(FVcor.begin(), FVcor.end(), TRealPoint2D{});
      FAbStand = 0;
    }
    return true;
  }
  const int n = FNrEc;
  std::vector<double> A(size_t(n) * size_t(u), 0.0), L(size_t(n), 0.0);
  for (int i = 0; i < FNrPct; ++i) {
    const double x = s1[size_t(i)].X, y = s1[size_t(i)].Y;
    const double X = s2[size_t(i)].X, Y = s2[size_t(i)].Y;
    double* rx = &A[size_t(2 * i) * size_t(u)];
    double* ry = &A[size_t(2 * i + 1) * size_t(u)];
    L[size_t(2 * i)] = X;
    L[size_t(2 * i + 1)] = Y;
    switch (tip) {
      case 1: {
        const double ax[4] = {1, x, 0, -y}, ay[4] = {0, y, 1, x};
        std::copy(ax, ax + 4, rx);
        std::copy(ay, ay + 4, ry);
        break;
      }
      case 2: {
        const double ax[6] = {1, x, y, 0, 0, 0}, ay[6] = {0, 0, 0, 1, x, y};
        std::copy(ax, ax + 6, rx);
        std::copy(ay, ay + 6, ry);
        break;
      }
      case 3: {
        const double ax[8] = {x, 0, y, 0, 1, 0, -x * X, -y * X};
        const double ay[8] = {0, x, 0, y, 0, 1, -x * Y, -y * Y};
        std::copy(ax, ax + 8, rx);
        std::copy(ay, ay + 8, ry);
        break;
      }
      case 4: {
        const double ax[6] = {1, x, x * x - y * y, 0, -y, -2 * x * y};
        const double ay[6] = {0, y, 2 * x * y, 1, x, x * x - y * y};
        std::copy(ax, ax + 6, rx);
        std::copy(ay, ay + 6, ry);
        break;
      }
      case 5: {
        const double ax[10] = {1, x, y, x * y, x * x, 0, 0, 0, 0, 0};
        const double ay[10] = {0, 0, 0, 0, 0, 1, x, y, x * y, x * x};
        std::copy(ax, ax + 10, rx);
        std::copy(ay, ay + 10, ry);
        break;
      }
    }
  }
  std::vector<double> xs, vs, ms;
  double s0 = 0;
  if (!LeastSquares(A, L, n, u, xs, vs, ms, s0)) {
    MsgErr = kSolveErr[tip];
    return false;
  }
  for (int k = 0; k < u; ++k) FcoefTmp[k] = xs[size_t(k)];
  if (keepStats) {
    for (int i = 0; i < FNrPct; ++i) FVcor[size_t(i)] = {vs[size_t(2 * i)], vs[size_t(2 * i + 1)]};
    for (int k = 0; k < u; ++k) FPrecCoef[k] = ms[size_t(k)];
    FAbStand = s0;
  }
  return true;
}

bool TCalcCoefTransf::CalcCoefTransf() {
  if (!SolveOneWay(true)) return false;
  for (int k = 0; k < FNrNec; ++k) {
    FcoefS12[k] = FcoefTmp[k];
    SFcoefS12[size_t(k)] = float(FcoefTmp[k]);
  }
  if (FTipTransf <= 3) {
    // The reverse fit is made on the S2 images of the S1 points, so that it
    // is the exact inverse of the forward fit.
    const RealPoints2D keep1 = FS1, keep2 = FS2;
    for (int i = 0; i < FNrPct; ++i) TransfCooS12(FS1[size_t(i)], FS2[size_t(i)]);
    std::swap(FS1, FS2);
    const bool ok = SolveOneWay(false);
    FS1 = keep1;
    FS2 = keep2;
    if (!ok) return false;
    for (int k = 0; k < FNrNec; ++k) {
      FcoefS21[k] = FcoefTmp[k];
      SFcoefS21[size_t(k)] = float(FcoefTmp[k]);
    }
  }
  if (FTipTransf == 3) {
    const TExtendedArray& c = FcoefS12;
    const double det = c[0] * c[3] + c[4] * c[1] * c[7] + c[2] * c[5] * c[6] -
                       c[4] * c[3] * c[6] - c[0] * c[5] * c[7] - c[2] * c[1];
    if (!(std::fabs(det) > 1e-6)) return false;
  }
  return true;
}

void TCalcCoefTransf::Eval(uint8_t tip, const double* c, double x, double y, double& X,
                           double& Y) {
  switch (tip) {
    case 1:
      X = c[0] + c[1] * x - c[3] * y;
      Y = c[2] + c[3] * x + c[1] * y;
      break;
    case 2:
      X = c[0] + c[1] * x + c[2] * y;
      Y = c[3] + c[4] * x + c[5] * y;
      break;
    case 3: {
      const double D = std::fabs(c[6] * x + c[7] * y + 1);
      X = (c[0] * x + c[2] * y + c[4]) / D;
      Y = (c[1] * x + c[3] * y + c[5]) / D;
      break;
    }
    case 4: {
      const double q = x * x - y * y, t = 2 * x * y;
      X = c[0] + c[1] * x - c[4] * y + c[2] * q - c[5] * t;
      Y = c[3] + c[4] * x + c[1] * y + c[5] * q + c[2] * t;
      break;
    }
    case 5:
      X = c[0] + c[1] * x + c[2] * y + c[3] * x * y + c[4] * x * x;
      Y = c[5] + c[6] * x + c[7] * y + c[8] * x * y + c[9] * x * x;
      break;
    default: break;
  }
}

void TCalcCoefTransf::TransfCooS12(const TRealPoint2D& p1, TRealPoint2D& p2) const {
  const TRealPoint2D in = p1;
  double X = p2.X - Fxmed, Y = p2.Y - Fymed;
  if (FNrNec > 0) Eval(FTipTransf, FcoefS12.constData(), in.X - Fxmed, in.Y - Fymed, X, Y);
  p2 = {X + Fxmed, Y + Fymed};
}

void TCalcCoefTransf::TransfCooS21(const TRealPoint2D& p2, TRealPoint2D& p1) const {
  const TRealPoint2D in = p2;
  double X = p1.X - Fxmed, Y = p1.Y - Fymed;
  if (FNrNec > 0) Eval(FTipTransf, FcoefS21.constData(), in.X - Fxmed, in.Y - Fymed, X, Y);
  p1 = {X + Fxmed, Y + Fymed};
}

namespace {
void EvalSingle(uint8_t tip, int nec, const SingleCoef2D& sc, double xmed, double ymed,
                const TSinglePoint2D& in, TSinglePoint2D& out) {
  const float x = float(double(in.X) - xmed), y = float(double(in.Y) - ymed);
  double c[10] = {};
  for (int k = 0; k < nec && k < 10; ++k) c[k] = sc[size_t(k)];
  float X = float(double(out.X) - xmed), Y = float(double(out.Y) - ymed);
  if (nec > 0) {
    double dx = 0, dy = 0;
    switch (tip) {
      case 1:
        dx = c[0] + c[1] * x - c[3] * y;
        dy = c[2] + c[3] * x + c[1] * y;
        break;
      case 2:
        dx = c[0] + c[1] * x + c[2] * y;
        dy = c[3] + c[4] * x + c[5] * y;
        break;
      case 3: {
        const double D = std::fabs(c[6] * x + c[7] * y + 1);
        dx = (c[0] * x + c[2] * y + c[4]) / D;
        dy = (c[1] * x + c[3] * y + c[5]) / D;
        break;
      }
      case 4: {
        const double q = double(x) * x - double(y) * y, t = 2.0 * x * y;
        dx = c[0] + c[1] * x - c[4] * y + c[2] * q - c[5] * t;
        dy = c[3] + c[4] * x + c[1] * y + c[5] * q + c[2] * t;
        break;
      }
      case 5:
        dx = c[0] + c[1] * x + c[2] * y + c[3] * x * y + c[4] * x * x;
        dy = c[5] + c[6] * x + c[7] * y + c[8] * x * y + c[9] * x * x;
        break;
    }
    X = float(dx);
    Y = float(dy);
  }
  out = {float(double(X) + xmed), float(double(Y) + ymed)};
}
}  // namespace

void TCalcCoefTransf::TransfCooS12(const TSinglePoint2D& p1, TSinglePoint2D& p2) const {
  const TSinglePoint2D in = p1;
  EvalSingle(FTipTransf, FNrNec, SFcoefS12, Fxmed, Fymed, in, p2);
}

void TCalcCoefTransf::TransfCooS21(const TSinglePoint2D& p2, TSinglePoint2D& p1) const {
  const TSinglePoint2D in = p2;
  EvalSingle(FTipTransf, FNrNec, SFcoefS21, Fxmed, Fymed, in, p1);
}

void TCalcCoefTransf::TransfCooImgS12(float x1, float y1, float dX21, float dY21, int32_t& x2,
                                      int32_t& y2) const {
  TSinglePoint2D out;
  TransfCooS12(TSinglePoint2D{x1, y1}, out);
  x2 = TruncInt(double(out.X) - double(dX21));
  y2 = TruncInt(double(out.Y) - double(dY21));
}

void TCalcCoefTransf::TransfCooImgS21(float x2, float y2, float dX12, float dY12, int32_t& x1,
                                      int32_t& y1) const {
  TSinglePoint2D out;
  TransfCooS21(TSinglePoint2D{x2, y2}, out);
  x1 = TruncInt(double(out.X) + double(dX12));
  y1 = TruncInt(double(out.Y) + double(dY12));
}

// ---------------------------------------------------------------- image geometry

void TCalcCoefTransf::TBox::Add(const TRealPoint2D& p) {
  if (empty) {
    minX = maxX = p.X;
    minY = maxY = p.Y;
    empty = false;
    return;
  }
  minX = std::min(minX, p.X);
  maxX = std::max(maxX, p.X);
  minY = std::min(minY, p.Y);
  maxY = std::max(maxY, p.Y);
}

// Grows the box with the four transformed corners of the one-unit cell whose
// lower-left corner is (c, r) in the S1 frame.
void TCalcCoefTransf::AddPixel(TBox& box, double c, double r) const {
  const double cs[4][2] = {{c, r}, {c, r + 1}, {c + 1, r}, {c + 1, r + 1}};
  for (const auto& p : cs) {
    TRealPoint2D q;
    TransfCooS12(TRealPoint2D{p[0], p[1]}, q);
    box.Add(q);
  }
}

void TCalcCoefTransf::BoxToSize(const TBox& box, int32_t& hS2, int32_t& wS2, double& dX,
                                double& dY) {
  wS2 = std::max(RoundEven(box.maxX - box.minX), 1);
  hS2 = std::max(RoundEven(box.maxY - box.minY), 1);
  dX = box.minX;
  dY = box.minY;
}

void TCalcCoefTransf::GetImgDimTranslRectAfinaS12(int hS1, int wS1, int32_t& hS2, int32_t& wS2,
                                                  double& dX, double& dY) const {
  TBox b;
  TRealPoint2D o;
  TransfCooS12(TRealPoint2D{0, 0}, o);
  b.Add(o);
  const double hw = wS1 / 2.0, hh = hS1 / 2.0;
  for (const auto& cr : {std::pair{0, 0}, std::pair{wS1 - 1, 0}, std::pair{0, hS1 - 1},
                         std::pair{wS1 - 1, hS1 - 1}})
    AddPixel(b, cr.first - hw, cr.second - hh);
  BoxToSize(b, hS2, wS2, dX, dY);
}

void TCalcCoefTransf::GetImgDimTranslRectProiectivaS12(int hS1, int wS1, int32_t& hS2,
                                                       int32_t& wS2, double& dX,
                                                       double& dY) const {
  TBox b;
  TRealPoint2D o;
  TransfCooS12(TRealPoint2D{0, 0}, o);
  b.Add(o);
  const double hw = wS1 / 2.0, hh = hS1 / 2.0;
  for (const auto& cr : {std::pair{0, 0}, std::pair{wS1 - 1, 0}, std::pair{0, hS1 - 1},
                         std::pair{wS1 - 1, hS1 - 1}})
    AddPixel(b, cr.first - hw, cr.second - hh);
  if (FNrPct > 0) {
    // The georeferenced area: the cells at the control points of the image,
    // taken through the fit. These are the source (S1) points: the target
    // points are already in the output frame, and sending them through the
    // fit a second time would place the box away from the image whenever the
    // fit is not near the identity, and then clip the image to that box.
    TBox c;
    TRealPoint2D q;
    TransfCooS12(FS1[0], q);
    c.Add(q);
    for (const TRealPoint2D& p : FS1) AddPixel(c, p.X, p.Y);
    const double w = c.maxX - c.minX, h = c.maxY - c.minY;
    b.minX = std::max(std::min(b.minX, c.minX), c.minX - 1.5 * w);
    b.maxX = std::min(std::max(b.maxX, c.maxX), c.maxX + 1.5 * w);
    b.minY = std::max(std::min(b.minY, c.minY), c.minY - 1.5 * h);
    b.maxY = std::min(std::max(b.maxY, c.maxY), c.maxY + 1.5 * h);
  }
  BoxToSize(b, hS2, wS2, dX, dY);
}

void TCalcCoefTransf::GetImgDimTranslGrosPixS12(int hS1, int wS1, int32_t& hS2, int32_t& wS2,
                                                double& dX, double& dY, int32_t& grX,
                                                int32_t& grY) const {
  TBox b;
  TRealPoint2D o;
  TransfCooS12(TRealPoint2D{0, 0}, o);
  b.Add(o);
  grX = grY = 1;
  const double hw = wS1 / 2.0, hh = hS1 / 2.0;
  auto sample = [&](int c, int r) {
    TBox fp;
    AddPixel(fp, c - hw, r - hh);
    b.Add({fp.minX, fp.minY});
    b.Add({fp.maxX, fp.maxY});
    grX = std::max(grX, RoundEven(fp.maxX - fp.minX + 0.4999));
    grY = std::max(grY, RoundEven(fp.maxY - fp.minY + 0.4999));
  };
  for (int i = 0; i <= 10; ++i) {
    const int c = RoundEven(i * (wS1 - 1) / 10.0);
    for (int r = 0; r < hS1; ++r) sample(c, r);
  }
  for (int j = 0; j <= 10; ++j) {
    const int r = RoundEven(j * (hS1 - 1) / 10.0);
    for (int c = 0; c < wS1; ++c) sample(c, r);
  }
  BoxToSize(b, hS2, wS2, dX, dY);
}

double TCalcCoefTransf::SetScaraTransfImg(int hS1, int wS1) const {
  double res = 0;
  if (FTipTransf == 4 || FTipTransf == 5) {
    const double b = std::sqrt(double(wS1) * wS1 + double(hS1) * hS1);
    auto walk = [&](double y0, double angle) {
      const double t = std::tan(angle);
      double len = 0;
      TRealPoint2D prev;
      TransfCooS12(TRealPoint2D{-wS1 / 2.0, y0}, prev);
      for (int i = 1; i <= wS1; ++i) {
        TRealPoint2D q;
        TransfCooS12(TRealPoint2D{-wS1 / 2.0 + i, y0 + i * t}, q);
        len += std::hypot(q.X - prev.X, q.Y - prev.Y);
        prev = q;
      }
      return len;
    };
    double a2 = std::atan2(double(-hS1), double(wS1));
    if (a2 < 0) a2 += 2 * M_PI;
    const double l1 = walk(-hS1 / 2.0, std::atan2(double(hS1), double(wS1)));
    const double l2 = walk(hS1 / 2.0, a2);
    res = l1 > 0 && l2 > 0 ? (b / l1 + b / l2) / 2 : 1;
  } else {
    if (FNrPct < 2) return 1;
    double sum = 0;
    int cnt = 0;
    for (int j = 0; j < FNrPct; ++j)
      for (int k = j + 1; k < FNrPct; ++k) {
        const double d2 = std::hypot(FS2[size_t(j)].X - FS2[size_t(k)].X,
                                     FS2[size_t(j)].Y - FS2[size_t(k)].Y);
        if (!(d2 > 1e-8)) continue;
        const double d1 = std::hypot(FS1[size_t(j)].X - FS1[size_t(k)].X,
                                     FS1[size_t(j)].Y - FS1[size_t(k)].Y);
        sum += d1 / d2;
        ++cnt;
      }
    res = cnt > 0 ? sum / cnt : 0;
  }
  if (!(std::fabs(res) >= 1e-10)) res = 1;
  return res;
}

}  // namespace plovit
