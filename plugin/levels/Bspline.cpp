// The plan B-spline of a smoothed level line: knots, evaluation, knot
// insertion and refinement, splitting, sampling and making it in the drawing.
#include "Bspline.h"

#include "EntityAccess.h"

#include <algorithm>
#include <cmath>

namespace plovit::plugin {

namespace {

constexpr double kCurveSplitTol = 1e-8;

Point2 CurveLerp(const Point2& a, const Point2& b, double alpha) {
  return {alpha * b.x + (1 - alpha) * a.x, alpha * b.y + (1 - alpha) * a.y};
}

}  // namespace

BsplineCurve::BsplineCurve() { basis.assign(static_cast<size_t>(degree + 1), 0.0); }

BsplineCurve::BsplineCurve(const BsplineCurve& other) { Assign(other); }

void BsplineCurve::Assign(const BsplineCurve& other) {
  if (&other == this) return;
  ClearCurve();
  fitPoints = other.fitPoints;
  controlPoints = other.controlPoints;
  knots = other.knots;
  params = other.params;
  degree = other.degree;
  samplesPerSpan = other.samplesPerSpan;
  parametrisation = other.parametrisation;
  paramStep = other.paramStep;
  colour = other.colour;
  elevation = other.elevation;
  width = other.width;
  closed = other.closed;
  length = other.length;
  basis.assign(static_cast<size_t>(degree + 1), 0.0);
}

void BsplineCurve::ClearCurve() {
  fitPoints.clear();
  controlPoints.clear();
  samples.clear();
  knots.clear();
  params.clear();
  sampled.Reset();
}

void BsplineCurve::SetUp(int deg, int perSpan, int isClosed, int param) {
  ClearCurve();
  degree = static_cast<int16_t>(deg < 1 ? 3 : deg);
  samplesPerSpan = static_cast<int16_t>(perSpan == 0 ? 8 : perSpan);
  parametrisation = static_cast<uint16_t>(param < 0 || param > 2 ? 0 : param);
  closed = isClosed ? 1 : 0;
  length = 0;
  elevation = 0;
  width = 0;
  colour = 256;
  paramStep = 0.01;
  basis.assign(static_cast<size_t>(degree + 1), 0.0);
}

void BsplineCurve::SetDrawAttributes(int c, double elev, double w) {
  colour = c;
  elevation = elev;
  width = w;
}

// ---- knots --------------------------------------------------------------------------

std::vector<double> BsplineCurve::Parameters(const std::vector<Point2>& points) const {
  const size_t m = points.size();
  std::vector<double> t(m, 0.0);
  if (m < 2) return t;
  std::vector<double> cum(m, 0.0);
  for (size_t i = 1; i < m; ++i) {
    double d = Dist2D(points[i - 1], points[i]);
    if (parametrisation == 2) d = std::sqrt(d);
    cum[i] = cum[i - 1] + d;
  }
  const double total = cum[m - 1];
  for (size_t i = 0; i < m; ++i)
    t[i] = parametrisation == 0 || total <= 1e-12 ? static_cast<double>(i) / static_cast<double>(m - 1) : cum[i] / total;
  t[m - 1] = 1;
  return t;
}

void BsplineCurve::ClampedKnots(int m) {
  const int p = degree;
  knots.assign(static_cast<size_t>(m + p + 1), 0.0);
  for (int i = m; i <= m + p; ++i) knots[static_cast<size_t>(i)] = 1;
  if (parametrisation == 0) {
    for (int i = 1; i <= m - p - 1; ++i) knots[static_cast<size_t>(p + i)] = static_cast<double>(i) / (m - p);
    return;
  }
  params = Parameters(controlPoints);
  for (int i = 1; i <= m - p - 1; ++i) {
    double sum = 0;
    for (int j = i; j <= i + p - 1; ++j) sum += params[static_cast<size_t>(j)];
    knots[static_cast<size_t>(p + i)] = sum / p;
  }
}

void BsplineCurve::PeriodicKnots(int m) {
  const int p = degree;
  if (parametrisation == 0) {
    knots.assign(static_cast<size_t>(m + p + 1), 0.0);
    for (int i = 0; i <= m + p; ++i) knots[static_cast<size_t>(i)] = static_cast<double>(i) / (m + p);
    return;
  }
  ClampedKnots(m);
  for (int i = 0; i < p; ++i) knots[static_cast<size_t>(i)] = knots[static_cast<size_t>(m - p + i)] - 1;
  for (int i = m; i <= m + p; ++i) knots[static_cast<size_t>(i)] = knots[static_cast<size_t>(i - (m - p))] + 1;
}

void BsplineCurve::CloseCurve() {
  const int p = degree;
  std::vector<Point2> extended = controlPoints;
  for (int k = 1; k <= p - 1; ++k) extended.push_back(controlPoints[static_cast<size_t>(k)]);
  controlPoints = extended;
  const int n = static_cast<int>(extended.size());
  PeriodicKnots(n);
  const double u = knots[static_cast<size_t>(p + 1)];
  const Point2 c = PointAt(u);
  const int a = InsertKnot(u, 1);
  if (a < 0) return;
  // the new list is read from the extended list as it was before the insertion
  std::vector<Point2> rebuilt{c};
  for (int i = a + 1; i <= n - p - 1; ++i) rebuilt.push_back(extended[static_cast<size_t>(i)]);
  for (int i = 0; i <= a && i < n; ++i) rebuilt.push_back(extended[static_cast<size_t>(i)]);
  rebuilt.push_back(c);
  controlPoints = rebuilt;
  ClampedKnots(static_cast<int>(rebuilt.size()));
}

void BsplineCurve::PrepareFitPoints() {
  const int p = degree;
  if (fitPoints.size() == 2) {
    const Point2 a = fitPoints[0], b = fitPoints[1];
    fitPoints.clear();
    for (int i = 0; i < p; ++i) fitPoints.push_back(CurveLerp(a, b, static_cast<double>(i) / p));
    fitPoints.push_back(b);
    if (samplesPerSpan < 0) samplesPerSpan = static_cast<int16_t>(-2 * samplesPerSpan);
  }
  if (fitPoints.size() == 3 && p == 3) fitPoints.insert(fitPoints.begin() + 1, fitPoints[1]);
}

void BsplineCurve::Build(int sampleFlag) {
  if (!closed) PrepareFitPoints();
  controlPoints = fitPoints;
  const int n = ControlPointCount();
  knots.clear();
  if (n < 2) return;
  // a degree the points cannot carry is lowered to what they can
  if (n <= degree) {
    degree = static_cast<int16_t>(n - 1);
    basis.assign(static_cast<size_t>(degree + 1), 0.0);
  }
  if (!closed) ClampedKnots(n);
  else CloseCurve();
  if (sampleFlag == 1) SampleToVertexList();
}

// ---- evaluation --------------------------------------------------------------------

int BsplineCurve::FindSpan(double u) const {
  const int p = degree, n = ControlPointCount();
  if (u >= knots[static_cast<size_t>(n)]) return n - 1;
  if (u <= knots[static_cast<size_t>(p)]) return p;
  int lo = p, hi = n;
  int mid = (lo + hi) / 2;
  while (u < knots[static_cast<size_t>(mid)] || u >= knots[static_cast<size_t>(mid + 1)]) {
    if (u < knots[static_cast<size_t>(mid)]) hi = mid;
    else lo = mid;
    mid = (lo + hi) / 2;
  }
  return mid;
}

void BsplineCurve::BasisFunctions(double u, int i) {
  const int p = degree;
  basis.assign(static_cast<size_t>(p + 1), 0.0);
  std::vector<double> left(static_cast<size_t>(p + 1)), right(static_cast<size_t>(p + 1));
  basis[0] = 1;
  for (int j = 1; j <= p; ++j) {
    left[static_cast<size_t>(j)] = u - knots[static_cast<size_t>(i + 1 - j)];
    right[static_cast<size_t>(j)] = knots[static_cast<size_t>(i + j)] - u;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      const double temp = basis[static_cast<size_t>(r)] / (right[static_cast<size_t>(r + 1)] + left[static_cast<size_t>(j - r)]);
      basis[static_cast<size_t>(r)] = saved + right[static_cast<size_t>(r + 1)] * temp;
      saved = left[static_cast<size_t>(j - r)] * temp;
    }
    basis[static_cast<size_t>(j)] = saved;
  }
}

Point2 BsplineCurve::PointAt(double u) {
  const int p = degree;
  const int span = FindSpan(u);
  BasisFunctions(u, span);
  Point2 out;
  for (int j = 0; j <= p; ++j) {
    const Point2& c = controlPoints[static_cast<size_t>(span - p + j)];
    out.x += basis[static_cast<size_t>(j)] * c.x;
    out.y += basis[static_cast<size_t>(j)] * c.y;
  }
  return out;
}

int BsplineCurve::KnotMultiplicity(double u, double tol) const {
  int s = 0;
  for (double k : knots)
    if (std::fabs(k - u) <= tol) ++s;
  return s;
}

// ---- knot insertion, refinement, splitting ----------------------------------------------

int BsplineCurve::InsertKnot(double u, int r) {
  const int p = degree;
  int n = ControlPointCount();
  if (n < p + 1 || u < StartParam() || u > knots[static_cast<size_t>(n)]) return -1;
  const int s0 = KnotMultiplicity(u, 0);
  if (r + s0 > p + 1) r = p - s0 + 1;
  if (r <= 0) return -1;
  int first = -1;
  // one copy at a time, so that up to p + 1 copies stay inside the tables
  for (int t = 0; t < r; ++t) {
    n = ControlPointCount();
    const int k = FindSpan(u);
    const int s = KnotMultiplicity(u, 0);
    if (k == n - 1 && u >= knots[static_cast<size_t>(n)]) return first;  // the end of the range
    std::vector<Point2> q(static_cast<size_t>(n + 1));
    for (int i = 0; i <= k - p; ++i) q[static_cast<size_t>(i)] = controlPoints[static_cast<size_t>(i)];
    for (int i = k - p + 1; i <= k - s; ++i) {
      const double alpha = (u - knots[static_cast<size_t>(i)]) /
                           (knots[static_cast<size_t>(i + p)] - knots[static_cast<size_t>(i)]);
      q[static_cast<size_t>(i)] =
          CurveLerp(controlPoints[static_cast<size_t>(i - 1)], controlPoints[static_cast<size_t>(i)], alpha);
    }
    for (int i = std::max(k - s + 1, k - p + 1); i <= n; ++i)
      q[static_cast<size_t>(i)] = controlPoints[static_cast<size_t>(i - 1)];
    controlPoints = q;
    knots.insert(knots.begin() + k + 1, u);
    if (first < 0) first = k - p + 1;
  }
  return first;
}

void BsplineCurve::RefineKnots(const Matrice& x) {
  const int p = degree;
  const int count = x.Rows();
  if (count < 1 || ControlPointCount() < p + 1) return;
  const int n = ControlPointCount() - 1, m = n + p + 1, r = count - 1;
  const std::vector<double> U = knots;
  const std::vector<Point2> P = controlPoints;
  const int a = FindSpan(x[0][0]), b = FindSpan(x[r][0]) + 1;
  std::vector<Point2> Q(static_cast<size_t>(n + r + 2));
  std::vector<double> Ub(static_cast<size_t>(m + r + 2));
  for (int j = 0; j <= a - p; ++j) Q[static_cast<size_t>(j)] = P[static_cast<size_t>(j)];
  for (int j = b - 1; j <= n; ++j) Q[static_cast<size_t>(j + r + 1)] = P[static_cast<size_t>(j)];
  for (int j = 0; j <= a; ++j) Ub[static_cast<size_t>(j)] = U[static_cast<size_t>(j)];
  for (int j = b + p; j <= m; ++j) Ub[static_cast<size_t>(j + r + 1)] = U[static_cast<size_t>(j)];
  int i = b + p - 1, k = b + p + r;
  for (int j = r; j >= 0; --j) {
    const double xj = x[j][0];
    while (xj <= U[static_cast<size_t>(i)] && i > a) {
      Q[static_cast<size_t>(k - p - 1)] = P[static_cast<size_t>(i - p - 1)];
      Ub[static_cast<size_t>(k)] = U[static_cast<size_t>(i)];
      --k;
      --i;
    }
    Q[static_cast<size_t>(k - p - 1)] = Q[static_cast<size_t>(k - p)];
    for (int l = 1; l <= p; ++l) {
      const int ind = k - p + l;
      double alpha = Ub[static_cast<size_t>(k + l)] - xj;
      if (alpha == 0) {
        Q[static_cast<size_t>(ind - 1)] = Q[static_cast<size_t>(ind)];
      } else {
        alpha /= Ub[static_cast<size_t>(k + l)] - U[static_cast<size_t>(i - p + l)];
        Q[static_cast<size_t>(ind - 1)] = CurveLerp(Q[static_cast<size_t>(ind)], Q[static_cast<size_t>(ind - 1)], alpha);
      }
    }
    Ub[static_cast<size_t>(k)] = xj;
    --k;
  }
  controlPoints = Q;
  knots = Ub;
}

int BsplineCurve::SplitAt(double u, BsplineCurve& first, BsplineCurve& second) const {
  const int p = degree;
  if (ControlPointCount() < p + 1 || u <= StartParam() || u >= EndParam()) return 0;
  const int s = KnotMultiplicity(u, kCurveSplitTol);
  first.Assign(*this);
  if (p - s + 1 > 0) {
    Matrice x(p - s + 1, 1);
    x.Fill(u);
    first.RefineKnots(x);
  }
  second.SetUp(degree, samplesPerSpan, 0, parametrisation);
  second.degree = degree;
  second.basis.assign(static_cast<size_t>(degree + 1), 0.0);
  second.SetDrawAttributes(colour, elevation, width);
  const int h = first.FindSpan(u), d = h - p;
  second.controlPoints.assign(first.controlPoints.begin() + d, first.controlPoints.end());
  second.knots.assign(first.knots.begin() + d, first.knots.end());
  first.controlPoints.resize(static_cast<size_t>(d));
  first.knots.resize(static_cast<size_t>(d + p + 1));
  first.closed = 0;
  second.closed = 0;
  return 1;
}

int BsplineCurve::ExtractBetween(double u1, double u2, BsplineCurve& target) const {
  if (u1 == u2 || knots.empty()) return 0;
  if (u1 > u2) std::swap(u1, u2);
  BsplineCurve a, b;
  if (u1 <= knots.front()) {
    const int r = SplitAt(u2, a, b);
    target.Assign(a);
    return r;
  }
  if (u2 >= knots.back()) {
    const int r = SplitAt(u1, a, b);
    target.Assign(b);
    return r;
  }
  if (!SplitAt(u1, a, b)) b.Assign(*this);
  BsplineCurve c, d;
  const int r = b.SplitAt(u2, c, d);
  target.Assign(c);
  return r;
}

void BsplineCurve::NearestParam(const Point2& p, double start, double window, double tol, int iterations, double& u,
                                Point2& at) {
  const double u0 = knots.front(), u1 = knots.back();
  double lo = std::clamp(start, u0, u1);
  double hi = std::clamp(lo + window, u0, u1);
  double best = 1e34, bestU = lo;
  Point2 bestPt = PointAt(lo);
  for (int it = 0; it < iterations; ++it) {
    const double m = (lo + hi) / 2;
    const Point2 pm = PointAt(m);
    const double dlo = Dist2D(PointAt(lo), p), dm = Dist2D(pm, p), dhi = Dist2D(PointAt(hi), p);
    // the half whose end lies nearer the point is kept (comparing the ends'
    // differences from the middle would walk away from a point at the
    // window's end)
    if (dhi < dlo) lo = m;
    else hi = m;
    if (dm < tol) {
      u = m;
      at = pm;
      return;
    }
    if (dm < best) {
      best = dm;
      bestU = m;
      bestPt = pm;
    }
  }
  u = bestU;
  at = bestPt;
}

// ---- derivatives and point inversion -------------------------------------------------

Matrice BsplineCurve::BasisDerivatives(double u, int i, int order) const {
  const int p = degree;
  Matrice ndu(p + 1, p + 1), a(2, p + 1), ders(order + 1, p + 1);
  std::vector<double> left(static_cast<size_t>(p + 1)), right(static_cast<size_t>(p + 1));
  ndu[0][0] = 1;
  for (int j = 1; j <= p; ++j) {
    left[static_cast<size_t>(j)] = u - knots[static_cast<size_t>(i + 1 - j)];
    right[static_cast<size_t>(j)] = knots[static_cast<size_t>(i + j)] - u;
    double saved = 0;
    for (int r = 0; r < j; ++r) {
      ndu[j][r] = right[static_cast<size_t>(r + 1)] + left[static_cast<size_t>(j - r)];
      const double temp = ndu[r][j - 1] / ndu[j][r];
      ndu[r][j] = saved + right[static_cast<size_t>(r + 1)] * temp;
      saved = left[static_cast<size_t>(j - r)] * temp;
    }
    ndu[j][j] = saved;
  }
  for (int j = 0; j <= p; ++j) ders[0][j] = ndu[j][p];
  for (int r = 0; r <= p; ++r) {
    int s1 = 0, s2 = 1;
    a[0][0] = 1;
    for (int k = 1; k <= order && k <= p; ++k) {
      double d = 0;
      const int rk = r - k, pk = p - k;
      if (r >= k) {
        a[s2][0] = a[s1][0] / ndu[pk + 1][rk];
        d = a[s2][0] * ndu[rk][pk];
      }
      const int j1 = rk >= -1 ? 1 : -rk;
      const int j2 = r - 1 <= pk ? k - 1 : p - r;
      for (int j = j1; j <= j2; ++j) {
        a[s2][j] = (a[s1][j] - a[s1][j - 1]) / ndu[pk + 1][rk + j];
        d += a[s2][j] * ndu[rk + j][pk];
      }
      if (r <= pk) {
        a[s2][k] = -a[s1][k - 1] / ndu[pk + 1][r];
        d += a[s2][k] * ndu[r][pk];
      }
      ders[k][r] = d;
      std::swap(s1, s2);
    }
  }
  int f = p;
  for (int k = 1; k <= order && k <= p; ++k) {
    for (int j = 0; j <= p; ++j) ders[k][j] *= f;
    f *= p - k;
  }
  return ders;
}

std::vector<Point2> BsplineCurve::Derivatives(double u, int order) {
  const int p = degree;
  std::vector<Point2> out(static_cast<size_t>(order + 1));
  const int du = std::min(order, static_cast<int>(p));
  const int span = FindSpan(u);
  const Matrice nd = BasisDerivatives(u, span, du);
  for (int k = 0; k <= du; ++k)
    for (int j = 0; j <= p; ++j) {
      const Point2& c = controlPoints[static_cast<size_t>(span - p + j)];
      out[static_cast<size_t>(k)].x += nd[k][j] * c.x;
      out[static_cast<size_t>(k)].y += nd[k][j] * c.y;
    }
  return out;
}

Matrice BsplineCurve::BinomialTable(int n) {
  Matrice bin(n + 1, n + 1);
  for (int i = 0; i <= n; ++i) {
    bin[i][0] = 1;
    for (int k = 1; k <= i; ++k) bin[i][k] = bin[i - 1][k - 1] + (k <= i - 1 ? bin[i - 1][k] : 0);
  }
  return bin;
}

std::vector<Point2> BsplineCurve::RationalDerivatives(double u, int order) {
  // every weight is 1: the weight function's derivatives are those of the
  // partition of unity, and the quotient rule corrects the plain derivatives
  const int p = degree;
  const std::vector<Point2> a = Derivatives(u, order);
  const int du = std::min(order, static_cast<int>(p));
  const Matrice nd = BasisDerivatives(u, FindSpan(u), du);
  std::vector<double> w(static_cast<size_t>(order + 1), 0.0);
  for (int k = 0; k <= du; ++k)
    for (int j = 0; j <= p; ++j) w[static_cast<size_t>(k)] += nd[k][j];
  const Matrice bin = BinomialTable(order);
  std::vector<Point2> ck(static_cast<size_t>(order + 1));
  for (int k = 0; k <= order; ++k) {
    Point2 v = a[static_cast<size_t>(k)];
    for (int i = 1; i <= k; ++i) {
      v.x -= bin[k][i] * w[static_cast<size_t>(i)] * ck[static_cast<size_t>(k - i)].x;
      v.y -= bin[k][i] * w[static_cast<size_t>(i)] * ck[static_cast<size_t>(k - i)].y;
    }
    ck[static_cast<size_t>(k)] = {v.x / w[0], v.y / w[0]};
  }
  return ck;
}

bool BsplineCurve::InvertPoint(const Point2& p, double& u, double pointTol, double cosineTol, int iterations) {
  const double u0 = knots.front(), u1 = knots.back();
  for (int it = 0; it < iterations; ++it) {
    const std::vector<Point2> d = Derivatives(u, 2);
    const double dx = d[0].x - p.x, dy = d[0].y - p.y;
    const double dist = std::hypot(dx, dy);
    if (dist <= pointTol) return true;
    const double dot = d[1].x * dx + d[1].y * dy;
    const double speed = std::hypot(d[1].x, d[1].y);
    if (speed > 0 && std::fabs(dot) / (speed * dist) <= cosineTol) return true;
    const double denom = d[2].x * dx + d[2].y * dy + speed * speed;
    if (denom == 0) return false;
    const double next = std::clamp(u - dot / denom, u0, u1);
    if (std::fabs((next - u) * speed) <= pointTol) {
      u = next;
      return true;
    }
    u = next;
  }
  return false;
}

void BsplineCurve::ClosestPoint(const Point2& p, double& u, Point2& at) {
  const double u0 = knots.front(), u1 = knots.back();
  const int n = std::max(1, ControlPointCount());
  const double step = (u1 - u0) / (n * 10);
  double bestU = u0, best = 1e300;
  for (int i = 0; i <= n * 10; ++i) {
    const double v = std::min(u1, u0 + i * step);
    const double d = Dist2D(PointAt(v), p);
    if (d < best) {
      best = d;
      bestU = v;
    }
  }
  NearestParam(p, bestU - step, 2 * step, 1e-8, 100, u, at);
}

// ---- sampling and drawing ------------------------------------------------------------

void BsplineCurve::SampleToVertexList() {
  if (!Ready()) return;
  const int p = degree, n = ControlPointCount();
  int count = (n - p) * 16 + 1;
  if ((n - p) * 16 < 1) count = 16;
  const double us = StartParam(), ue = EndParam();
  paramStep = (ue - us) / (count - 1);
  sampled.Reset();
  sampled.Resize(count);
  for (int i = 0; i < count; ++i) {
    const double u = us + i * paramStep;
    if (!(u < ue)) break;
    sampled.SetVertex(i, PointAt(u), 0, u);
  }
  const Point2 last = closed ? sampled.Pt(0) : controlPoints.back();
  sampled.SetVertex(count - 1, last, 0, ue);
  length = sampled.ComputeLength();
}

void BsplineCurve::SampleForDrawing() {
  samples.clear();
  if (!Ready()) return;
  const int p = degree, n = ControlPointCount();
  const int per = std::abs(static_cast<int>(samplesPerSpan));
  int count = std::max((n - p) * per + 1, per);
  if (samplesPerSpan < 0) count = 2 * count - 1;
  if (count < 2) count = 2;
  const double us = StartParam(), ue = EndParam();
  const double e = (ue - us) / (count - 1);
  for (int i = 0; i + 1 < count; ++i) {
    const double u = us + i * e;
    const Point2 a = PointAt(u);
    double bulge = 0;
    if (samplesPerSpan < 0) bulge = BulgeThroughPoint(a, PointAt(u + e), PointAt(u + e / 2));
    samples.push_back({a.x, a.y, bulge});
  }
  const Point2 last = closed ? Point2{samples.front().x, samples.front().y} : controlPoints.back();
  samples.push_back({last.x, last.y, 0});
}

void BsplineCurve::DrawCurve() {
  const int n = ControlPointCount();
  if (!Ready()) return;
  if (width > 1e-12) {
    SampleForDrawing();
    if (n <= 2 || SampleCount() <= 2) return;
    const int smoothing = degree == 2 ? 2 : degree == 3 ? 3 : 0;
    PolyHeaderMake(u"", u"", 1, colour, elevation, width, 0, closed != 0, false, false, smoothing);
    PolyVertexMake(controlPoints[0].x, controlPoints[0].y, elevation, 0, width, 16);
    for (const CurveSample& s : samples) PolyVertexMake(s.x, s.y, elevation, s.bulge, width, 8);
    for (int i = 1; i < n; ++i)
      PolyVertexMake(controlPoints[static_cast<size_t>(i)].x, controlPoints[static_cast<size_t>(i)].y, elevation, 0,
                     width, 16);
    SeqEndMake();
    return;
  }
  if (n <= 2) return;
  SplineBegin(0, n, degree, colour, elevation, closed != 0);
  for (double k : knots) SplineAddKnot(k);
  for (const Point2& c : controlPoints) SplineAddControlPoint(c.x, c.y);
  SplineMake();
}

int BsplineCurve::SnapLabelCrossings() {
  std::vector<LabelCrossing>& cr = sampled.labelCrossings;
  if (cr.empty() || sampled.markers.empty() || !Ready()) {
    cr.clear();
    return 0;
  }
  for (LabelCrossing& c : cr) {
    if (c.kind != 2) continue;
    double u = c.param;
    Point2 at;
    NearestParam({c.x, c.y}, c.param, paramStep, 1e-8, 50, u, at);
    c.x = at.x;
    c.y = at.y;
    c.param = u;
  }
  for (bool swapped = true; swapped;) {
    swapped = false;
    for (size_t k = 0; k + 1 < cr.size(); ++k)
      if (cr[k].segment == cr[k + 1].segment && cr[k].distance > cr[k + 1].distance) {
        std::swap(cr[k], cr[k + 1]);
        swapped = true;
      }
  }
  return 1;
}

void BsplineCurve::DrawPieces() {
  struct Entry {
    double u;
    int kind;
  };
  if (!Ready()) return;
  std::vector<Entry> list{{knots.front(), 2}};
  for (const LabelCrossing& c : sampled.labelCrossings) list.push_back({c.param, c.kind});
  list.push_back({knots.back(), 2});
  const int count = static_cast<int>(list.size());
  int start = 0;
  for (int k = 0; k < count; ++k)
    if (list[static_cast<size_t>(k)].kind == 1) {
      start = k;
      break;
    }
  bool penDown = true, open = false;
  double from = 0;
  auto visit = [&](int k) {
    const Entry& e = list[static_cast<size_t>(k)];
    if (e.kind == 2) penDown = !penDown;
    if (penDown && open) {
      BsplineCurve piece;
      if (ExtractBetween(from, e.u, piece) == 1) piece.DrawCurve();
      open = false;
    } else if (e.kind == 2) {
      open = true;
      from = e.u;
    }
  };
  for (int k = start; k < count; ++k) visit(k);
  if (closed) {
    for (int k = 0; k < start; ++k) visit(k);
  } else {
    penDown = true;
    open = false;
    for (int k = start; k >= 0; --k) visit(k);
  }
}

}  // namespace plovit::plugin
