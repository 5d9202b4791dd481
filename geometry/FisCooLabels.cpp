// Label placement of a coordinate list for a plotted plan: each label goes
// east of its point, or, when asked, moves around the point until it covers
// no other point, label or leader.
#include "FisCoo.h"

#include "FctMat.h"
#include "FctStr.h"
#include "FisCod.h"
#include "GeoPrim.h"
#include "VarGen.h"

#include <cmath>
#include <vector>

namespace plovit {

namespace {

using geoprim::kPi;
constexpr double kStep = kPi / 20;  // 10 grads
constexpr int kMaxNeighbours = 1001;

struct TLabelGeom {
  double H = 0, P = 0, R = 0, theta = 0, A = 0, B = 0;
};

struct TLabel {
  double x = 0, y = 0;    // the point (turned when the text is turned)
  double xs = 0, ys = 0;  // the anchor
  double K = 0;           // label width
};

bool Overlap(double lo1, double hi1, double lo2, double hi2) { return lo1 <= hi2 && lo2 <= hi1; }

// The far end of the leader: the label end away from the point.
double LeaderEnd(const TLabel& l) { return l.y <= l.ys + l.K / 2 ? l.ys + l.K : l.ys; }

bool InConflict(const TLabel& s, const TLabel& n, bool nPlaced, const TLabelGeom& g) {
  const bool labelOnSymbol = Overlap(s.xs - g.B, s.xs + g.A, n.x - g.P, n.x + g.P) &&
                             Overlap(s.ys, s.ys + s.K, n.y - g.P, n.y + g.P);
  if (labelOnSymbol) return true;
  if (!nPlaced) return false;
  if (Overlap(s.xs - g.B, s.xs + g.A, n.xs - g.B, n.xs + g.A) && Overlap(s.ys, s.ys + s.K, n.ys, n.ys + n.K))
    return true;
  const double mid = (g.A - g.B) / 2;
  return SegmentsCross(s.x, s.y, s.xs + mid, LeaderEnd(s), n.x, n.y, n.xs + mid, LeaderEnd(n));
}

}  // namespace

void TCoo::RaportarePuncte(bool optimizare, int tipFont, int tipplan, int nrzeccota, double scpl,
                           double htxt, double wtxt, double utxt, double dpct, double factRedLaScPl) {
  const int n = int(E.size());
  BeginProgress(n);
  const double S = factRedLaScPl != 0 ? scpl / factRedLaScPl : 0;
  TLabelGeom g;
  g.H = htxt * S;
  g.P = dpct / 2 * S;
  const double s06 = UmPg0p6 * S, s07 = (UmPg0p6 + UmPg0p1) * S;
  switch (tipplan) {
    case 0: case 1: case 3: case 4: {
      const double a = g.H / 2 + s06, b = g.P + s06;
      g.R = std::hypot(a, b);
      g.theta = std::fmod(kPi / 2 - std::atan2(-a, b) + 2 * kPi, 2 * kPi);
      g.A = g.H + s07;
      break;
    }
    case 2:
      g.R = (g.H / 2 + g.P + UmPg0p35 * S) * std::sqrt(2.0);
      g.theta = kPi / 4;
      g.A = g.B = g.H + s07;
      break;
    default:
      break;
  }

  // The placement works on copies, turned so that the text runs along the
  // easting axis; the records' coordinates are never changed.
  const bool turn = std::fabs(utxt - 100) >= 1e-10;
  double phi = std::fmod(utxt - 100, 400.0);
  if (phi < 0) phi += 400;
  phi *= kPi / 200;
  const double c = std::cos(phi), sn = std::sin(phi);
  std::vector<TLabel> L(n);
  for (int i = 0; i < n; ++i) {
    const TRecCoo& r = E[i];
    TLabel& l = L[i];
    l.x = turn ? r.x * c + r.y * sn : r.x;
    l.y = turn ? -r.x * sn + r.y * c : r.y;
    l.xs = r.xs;
    l.ys = r.ys;
    const double len = tipplan >= 0 && tipplan <= 4 ? ValueTextWidth(tipplan, tipFont, nrzeccota, r.dp, r.z) : 0;
    l.K = wtxt * len * g.H + UmPg1p2 * S;
  }
  auto toDefault = [&](TLabel& l) {
    l.xs = l.x + g.R * std::cos(g.theta);
    l.ys = l.y + g.R * std::sin(g.theta);
  };
  std::vector<char> placed(n, 0);

  auto finish = [&]() {
    for (int i = 0; i < n; ++i) {
      if (!placed[i]) continue;
      TLabel& l = L[i];
      // A label on the west side keeps as anchor its end nearest the point.
      if (l.y > l.ys + l.K / 2) l.ys += l.K;
      TRecCoo& r = E[i];
      r.xs = turn ? l.xs * c - l.ys * sn : l.xs;
      r.ys = turn ? l.xs * sn + l.ys * c : l.ys;
    }
  };

  if (optimizare && g.H > 0) {
    const double s3 = UmPg3 * S, s1 = UmPg1 * S;
    std::vector<int> nb;
    for (int level = 1; level <= CodeTable().CodeMaxLevel; ++level) {
      for (int si = 0; si < n; ++si) {
        if (E[si].gcod != level) continue;
        if (FTerminated) {
          finish();
          return;
        }
        StepProgress(si);
        TLabel& s = L[si];
        toDefault(s);
        nb.clear();
        const double dx = 2 * (g.H + s3), dy = 2 * (g.R + s3 + s.K);
        for (int k = 0; k < n; ++k) {
          if (k == si || std::fabs(L[k].x - s.x) > dx || std::fabs(L[k].y - s.y) > dy) continue;
          if (int(nb.size()) < kMaxNeighbours) nb.push_back(k);
          else nb.back() = k;
        }
        auto isFree = [&]() {
          for (int k : nb)
            if (InConflict(s, L[k], placed[k], g)) return false;
          return true;
        };
        bool ok = isFree();
        auto tryAt = [&](double r, double w) {
          s.xs = s.x + r * std::cos(w);
          s.ys = s.y + r * std::sin(w);
          if (w > kPi) s.ys -= s.K + g.P;
          return isFree();
        };
        for (int ring = 0; ring < 3 && !ok; ++ring) {
          const double r = g.R + ring * s1;
          for (double w = g.theta;; w += kStep)
            if ((ok = tryAt(r, w)) || w >= kPi) break;
          for (double w = g.theta; !ok; w -= kStep)
            if ((ok = tryAt(r, w)) || w < 0) break;
          for (double w = kPi; !ok && w < 2 * kPi - 1e-12; w += kStep) ok = tryAt(r, w);
        }
        E[si].codSuprap = !ok;
        if (!ok) toDefault(s);
        placed[si] = 1;
      }
    }
  } else {
    for (int i = 0; i < n; ++i) {
      if (FTerminated) {
        finish();
        return;
      }
      StepProgress(i);
      toDefault(L[i]);
      E[i].codSuprap = false;
      placed[i] = 1;
    }
  }
  finish();
  EndProgress();
}

}  // namespace plovit
