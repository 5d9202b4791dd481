#include "Poly.h"

#include <cmath>

#include "FctMat.h"

namespace plovit::viewer3d {

namespace {
constexpr double kPolyPi = 3.14159265358979323846;
bool PolyZero(double v) { return std::fabs(v) <= 1e-8; }
TPointDbl PolyPolar(const TPointDbl& p, double a, double d) { return {p.X + d * std::cos(a), p.Y + d * std::sin(a), p.Z}; }
// Intersection of the infinite lines (a1, a2) and (b1, b2) in plan.
bool PolyCross(const TPointDbl& a1, const TPointDbl& a2, const TPointDbl& b1, const TPointDbl& b2, TPointDbl& r) {
  const double dx1 = a2.X - a1.X, dy1 = a2.Y - a1.Y, dx2 = b2.X - b1.X, dy2 = b2.Y - b1.Y;
  const double det = dx1 * dy2 - dy1 * dx2;
  if (std::fabs(det) <= 1e-20) return false;
  const double t = ((b1.X - a1.X) * dy2 - (b1.Y - a1.Y) * dx2) / det;
  r = {a1.X + t * dx1, a1.Y + t * dy1, a1.Z};
  return true;
}
double PolyDist(const TPointDbl& a, const TPolyExp& b) { return std::hypot(a.X - b.X, a.Y - b.Y); }
bool PolyOnSeg(const TPointDbl& p, const TPointDbl& a, const TPointDbl& b) {
  return PointOnSegment(p.X, p.Y, a.X, a.Y, b.X, b.Y, 1e-8);
}
}  // namespace

void TPoly::AddVtx(double x, double y, double z, double w1, double w2, double bul) {
  if (!FVtx.empty()) {
    const TPolyVtx& l = FVtx.back();
    if (std::fabs(l.X - x) <= 1e-8 && std::fabs(l.Y - y) <= 1e-8 && std::fabs(l.Z - z) <= 1e-8) return;
  }
  FVtx.push_back({x, y, z, w1, w2, bul});
  if (bul != 0) ++FNrOfArc;
  if (w1 > 0 || w2 > 0) FHasWidth = true;
}

void TPoly::AddPtm(double x, double y, double z, double wa1, double wa2, bool ia1, bool ia2) {
  LPtm.push_back({x, y, z, wa1, wa2, ia1, ia2});
}

void TPoly::Expand() {
  FNrOfLin = 0;
  LPtm.clear();
  Lst1.clear(), Ldr1.clear(), Lst2.clear(), Ldr2.clear(), Lisl.clear();
  const int n = CountVtx();
  if (n < 2) return;
  LPtm.reserve(size_t(n) + 50 * size_t(FNrOfArc));
  for (int i = 0; i < n; ++i) {
    const TPolyVtx& v = FVtx[size_t(i)];
    const double w1 = v.W1, w2 = v.W2;
    bool in = false;
    if (i > 0)
      in = !PolyZero(FVtx[size_t(i - 1)].Bul);
    else if (Closed)
      in = !PolyZero(FVtx.back().Bul);
    const bool hasNext = i + 1 < n || Closed;
    double xc = 0, yc = 0, start = 0, sweep = 0, r = 0;
    const TPolyVtx& nx = FVtx[size_t(i + 1 < n ? i + 1 : 0)];
    if (PolyZero(v.Bul) || !hasNext || !ArcFromBulge(v.X, v.Y, nx.X, nx.Y, v.Bul, xc, yc, start, sweep, r)) {
      AddPtm(v.X, v.Y, v.Z, w1 / 2, w2 / 2, in, false);
      continue;
    }
    const double step = SegmentAngleFromArea(r, 0.01, kPolyPi / 3);
    // Bounded so that a huge radius with a tiny area cannot ask for millions.
    double cnt = std::round(std::fabs(sweep / step));
    const int cap = std::max(3, MaxArcChords);
    if (!(cnt < cap)) cnt = cap;
    int k = int(cnt);
    if (!PolyZero(sweep) && k < 3) k = 3;
    if (k < 1) k = 1;
    const double l = (w2 - w1) / k, h = sweep / k;
    AddPtm(v.X, v.Y, v.Z, w1 / 2, (w1 + l) / 2, in, true);
    for (int j = 1; j < k; ++j) {
      const double a = start + j * h;
      AddPtm(xc + r * std::cos(a), yc + r * std::sin(a), v.Z + double(j) / k * (nx.Z - v.Z), (w1 + j * l) / 2,
             (w1 + (j + 1) * l) / 2, false, false);
    }
  }
  if (Closed) {
    const TPolyExp f = LPtm.front();
    AddPtm(f.X, f.Y, f.Z, 0, 0, f.IA1, f.IA2);
  }
  LPtm.shrink_to_fit();
  if (!FHasWidth) return;
  const size_t m = LPtm.size() - 1;
  Lst1.resize(m), Ldr1.resize(m), Lst2.resize(m), Ldr2.resize(m), Lisl.resize(m);
  for (size_t j = 0; j < m; ++j) {
    const TPolyExp& a = LPtm[j];
    const TPolyExp& b = LPtm[j + 1];
    const double d = std::atan2(b.Y - a.Y, b.X - a.X);
    const double r = a.WA1, t = a.WA2;
    Lisl[j] = PolyZero(r) && PolyZero(t);
    if (Lisl[j]) ++FNrOfLin;
    const TPointDbl pa{a.X, a.Y, a.Z}, pb{b.X, b.Y, b.Z};
    Lst1[j] = PolyPolar(pa, d + kPolyPi / 2, r);
    Ldr1[j] = PolyPolar(pa, d - kPolyPi / 2, r);
    Lst2[j] = PolyPolar(pb, d + kPolyPi / 2, t);
    Ldr2[j] = PolyPolar(pb, d - kPolyPi / 2, t);
  }
  JoinCorners();
}

void TPoly::JoinCorners() {
  const int np = CountPtm();
  if (np < 3) return;
  const int nc = np - 1;
  for (int k = 0; k < nc; ++k) {
    int o = k - 1;
    if (k == 0) {
      if (!Closed) continue;
      o = nc - 1;
    }
    if (Lisl[size_t(o)] || Lisl[size_t(k)]) continue;
    const TPolyExp& pk = LPtm[size_t(k)];
    const double lim = 4 * std::max(LPtm[size_t(o)].WA2, pk.WA1);
    auto within = [&](const TPointDbl& a, const TPointDbl& b) { return PolyDist(a, pk) < lim && PolyDist(b, pk) < lim; };
    // The incoming chord o is an arc when point k's IA1 says so; chord k when IA2.
    const bool arcO = pk.IA1, arcK = pk.IA2;
    TPointDbl L, R;
    if (!arcO && !arcK) {
      if (PolyCross(Lst1[o], Lst2[o], Lst1[k], Lst2[k], L) && PolyCross(Ldr1[o], Ldr2[o], Ldr1[k], Ldr2[k], R) && within(L, R)) {
        L.Z = Lst2[o].Z, R.Z = Ldr2[o].Z;
        Lst2[o] = L, Ldr2[o] = R;
        L.Z = Lst1[k].Z, R.Z = Ldr1[k].Z;
        Lst1[k] = L, Ldr1[k] = R;
      }
    } else if (!arcO && arcK) {
      if (PolyCross(Lst1[k], Ldr1[k], Lst1[o], Lst2[o], L) && PolyCross(Lst1[k], Ldr1[k], Ldr1[o], Ldr2[o], R) && within(L, R)) {
        L.Z = Lst2[o].Z, R.Z = Ldr2[o].Z;
        Lst2[o] = L, Ldr2[o] = R;
      }
    } else if (arcO && !arcK) {
      TPointDbl c1 = Lst2[o], c2 = Ldr2[o];
      if (PolyZero(LPtm[size_t(o)].WA2)) {
        const double dl = std::atan2(Lst2[o].Y - Lst1[o].Y, Lst2[o].X - Lst1[o].X);
        const double dr = std::atan2(Ldr2[o].Y - Ldr1[o].Y, Ldr2[o].X - Ldr1[o].X);
        const double mean = std::atan2(std::sin(dl) + std::sin(dr), std::cos(dl) + std::cos(dr));
        c2 = PolyPolar(c1, mean + kPolyPi / 2, 1);
      }
      if (PolyCross(c1, c2, Lst1[k], Lst2[k], L) && PolyCross(c1, c2, Ldr1[k], Ldr2[k], R) && within(L, R)) {
        L.Z = Lst1[k].Z, R.Z = Ldr1[k].Z;
        Lst1[k] = L, Ldr1[k] = R;
      }
    } else {
      bool joined = false;
      if (PolyCross(Lst1[o], Lst2[o], Lst1[k], Lst2[k], L) && PolyCross(Ldr1[o], Ldr2[o], Ldr1[k], Ldr2[k], R) && within(L, R) &&
          ((PolyOnSeg(L, Lst1[o], Lst2[o]) && PolyOnSeg(L, Lst1[k], Lst2[k])) ||
           (PolyOnSeg(R, Ldr1[o], Ldr2[o]) && PolyOnSeg(R, Ldr1[k], Ldr2[k])))) {
        L.Z = Lst2[o].Z, R.Z = Ldr2[o].Z;
        Lst2[o] = L, Ldr2[o] = R;
        L.Z = Lst1[k].Z, R.Z = Ldr1[k].Z;
        Lst1[k] = L, Ldr1[k] = R;
        joined = true;
      }
      if (!joined && PolyZero(LPtm[size_t(o)].WA2 - pk.WA1)) {
        const double d1 = std::atan2(Lst2[o].Y - Lst1[o].Y, Lst2[o].X - Lst1[o].X);
        const double d2 = std::atan2(Lst2[k].Y - Lst1[k].Y, Lst2[k].X - Lst1[k].X);
        double dd = std::fabs(d1 - d2);
        if (dd > kPolyPi) dd = 2 * kPolyPi - dd;
        if (dd < kPolyPi / 180) {
          Lst1[k] = Lst2[o];
          Ldr1[k] = Ldr2[o];
        }
      }
    }
  }
}

}  // namespace plovit::viewer3d
