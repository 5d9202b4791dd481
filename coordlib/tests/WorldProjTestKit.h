// Test helpers for the world and small-scale projection families: a record
// builder, a dispatcher round, and the comparison of a kind with the same
// projection run by cct (forward grid coordinates and the inverse of those
// grid coordinates).
#pragma once

#include <QString>
#include <QStringList>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "PlovitTest.h"
#include "ProjAll.h"

namespace wptest {

using coordix::TElemProj;
using coordix::TProjAll;
using coordix::TProjections;

struct Rec {
  TProjections kind;
  double Porigin = 0, Lorigin = 0, P1 = 0, P2 = 0, k0 = 1, FE = 0, FN = 0, Nweight = 0;
  double Ho = 0, ElipHo = 0, ElipHv = 0;  // heights of the origin and of the viewpoint
  TElemProj Make() const {
    TElemProj e;
    e.Tproj = kind;
    e.Porigin = Porigin;
    e.Lorigin = Lorigin;
    e.P1spOrAzim = P1;
    e.P2spOrAngSkw = P2;
    e.KoFact = k0;
    e.EFals = FE;
    e.NFals = FN;
    e.Nweight = Nweight;
    e.Ho = Ho;
    e.ElipHo = ElipHo;
    e.ElipHv = ElipHv;
    return e;
  }
};

struct Fwd {
  bool err;
  double N, E;
};
struct Inv {
  bool err;
  double lat, lon;
};

inline Fwd Forward(TProjAll& p, double lat, double lon) {
  double n, e, z;
  p.CalcPLtoNE(lat, lon, 0, n, e, z);
  return {p.HasError(), n, e};
}
inline Inv Inverse(TProjAll& p, double n, double e) {
  double lat, lon, h;
  p.CalcNEtoPL(n, e, 0, lat, lon, h);
  return {p.HasError(), lat, lon};
}

// Runs cct with the PROJ operation in projArgs (space separated) on lines of
// "a b" pairs; returns the first two numbers of every output line (NaN pairs
// for lines that failed).
inline std::vector<std::pair<double, double>> Cct(const std::string& projArgs, bool inverse,
                                                  const std::vector<std::pair<double, double>>& in) {
  QStringList args;
  if (inverse) args << "-I";
  args << "-d" << "12";
  for (const QString& a : QString::fromStdString(projArgs).split(' ', Qt::SkipEmptyParts)) args << a;
  QByteArray input;
  for (const auto& [a, b] : in)
    input += QByteArray::number(a, 'g', 17) + " " + QByteArray::number(b, 'g', 17) + " 0 0\n";
  const auto r = plovit::test::Run("cct", args, input);
  std::vector<std::pair<double, double>> out;
  for (const QByteArray& line : r.out.split('\n')) {
    const QByteArray t = line.trimmed();
    if (t.isEmpty() || t.startsWith('#')) continue;
    const QList<QByteArray> f = t.simplified().split(' ');
    if (f.size() < 2) continue;
    bool ok1 = false, ok2 = false;
    double a = f[0].toDouble(&ok1), b = f[1].toDouble(&ok2);
    if (!ok1 || !ok2 || std::fabs(a) > 1e30 || std::fabs(b) > 1e30) a = b = NAN;
    out.emplace_back(a, b);
  }
  return out;
}

// The Belgian Lambert grid (International 1924 ellipsoid) for cct: turned by
// 29.2985" about the apex, it is the plain two-parallel cone with its central
// meridian moved by that angle over n. ellps: the ellipsoid's arguments.
inline std::string BelgianLambertOp(double p1, double p2, double l0, const std::string& ellps) {
  const double e = std::sqrt(1 - std::pow(1 - 1 / 297.0, 2)), d2r = M_PI / 180;
  auto m = [&](double d) {
    const double f = d * d2r;
    return std::cos(f) / std::sqrt(1 - e * e * std::sin(f) * std::sin(f));
  };
  auto t = [&](double d) {
    const double f = d * d2r, es = e * std::sin(f);
    return std::tan(M_PI / 4 - f / 2) / std::pow((1 - es) / (1 + es), e / 2);
  };
  const double n = std::log(m(p1) / m(p2)) / std::log(t(p1) / t(p2));
  char op[400];
  std::snprintf(op, sizeof op,
                "+proj=lcc +lat_1=%.12f +lat_2=%.12f +lat_0=90 +lon_0=%.12f +x_0=150000.01256 "
                "+y_0=5400088.4378 %s",
                p1, p2, l0 + 29.2985 / 3600 / n, ellps.c_str());
  return op;
}

inline double LonDiff(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

// Converts the points forward with the dispatcher and with cct and checks
// them within fwdTol (1 mm; 0: no forward comparison); then converts our grid
// points back with both and checks the latitude and longitude within invTol
// (1e-9 degree; 0: no inverse check).
inline void ExpectMatchesCct(const char* label, double a, double rf, const Rec& rec,
                             const std::string& projArgs,
                             const std::vector<std::pair<double, double>>& latLon,
                             double fwdTol = 1e-3, double invTol = 1e-9) {
  SCOPED_TRACE(label);
  TProjAll p(a, rf, rec.Make());
  ASSERT_FALSE(p.HasError()) << "set-up error";
  std::vector<std::pair<double, double>> lonLat;
  for (auto [la, lo] : latLon) lonLat.emplace_back(lo, la);
  const auto ref = Cct(projArgs, false, lonLat);
  ASSERT_EQ(ref.size(), latLon.size()) << "cct output for " << projArgs;
  std::vector<std::pair<double, double>> grid;
  for (size_t i = 0; i < latLon.size(); ++i) {
    const auto [la, lo] = latLon[i];
    const Fwd f = Forward(p, la, lo);
    ASSERT_FALSE(f.err) << "forward failed at " << la << ", " << lo;
    if (fwdTol > 0) {
      EXPECT_NEAR(f.E, ref[i].first, fwdTol) << "easting at " << la << ", " << lo;
      EXPECT_NEAR(f.N, ref[i].second, fwdTol) << "northing at " << la << ", " << lo;
    }
    grid.emplace_back(f.E, f.N);
  }
  if (invTol <= 0) return;
  const auto back = Cct(projArgs, true, grid);
  ASSERT_EQ(back.size(), grid.size());
  for (size_t i = 0; i < grid.size(); ++i) {
    const Inv v = Inverse(p, grid[i].second, grid[i].first);
    ASSERT_FALSE(v.err) << "inverse failed at " << grid[i].first << ", " << grid[i].second;
    EXPECT_NEAR(v.lat, back[i].second, invTol) << "latitude of point " << i;
    EXPECT_LE(LonDiff(v.lon, back[i].first), invTol) << "longitude of point " << i;
  }
}

}  // namespace wptest
