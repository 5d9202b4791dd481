// Test helpers for the national-grid projection families: a parameter record
// builder, one forward and one inverse conversion through the dispatcher, and
// cct (the peer tool) run on a list of coordinate pairs.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "PlovitTest.h"
#include "ProjAll.h"

namespace natgrid {

using coordix::TElemProj;
using coordix::TProjAll;
using coordix::TProjections;

struct Rec {
  TProjections kind;
  double Porigin = 0, Lorigin = 0, P1 = 0, P2 = 0, k0 = 1, FE = 0, FN = 0;
  double Ho = 0, ElipHo = 0, ElipHv = 0;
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
    e.Ho = Ho;
    e.ElipHo = ElipHo;
    e.ElipHv = ElipHv;
    return e;
  }
};

struct NE {
  bool err;
  double N, E;
};
struct LL {
  bool err;
  double lat, lon;
};

inline NE Fwd(TProjAll& p, double lat, double lon) {
  double n, e, z;
  p.CalcPLtoNE(lat, lon, 0, n, e, z);
  return {p.HasError(), n, e};
}
inline LL Inv(TProjAll& p, double n, double e) {
  double lat, lon, h;
  p.CalcNEtoPL(n, e, 0, lat, lon, h);
  return {p.HasError(), lat, lon};
}

// The ellipsoid in the peer tool's terms.
inline std::string Ellps(double a, double rf) {
  char buf[96];
  if (rf == 0) std::snprintf(buf, sizeof buf, "+R=%.17g", a);
  else std::snprintf(buf, sizeof buf, "+a=%.17g +rf=%.17g", a, rf);
  return buf;
}

// Runs cct with the operation (space separated words) on lines "a b c 0";
// returns the first three numbers of every output line (NaN for a failed one).
inline std::vector<std::vector<double>> Cct(const std::string& op, bool inverse,
                                            const std::vector<std::vector<double>>& in) {
  QStringList args;
  if (inverse) args << "-I";
  args << "-d" << "12";
  for (const QString& w : QString::fromStdString(op).split(' ', Qt::SkipEmptyParts)) args << w;
  QByteArray input;
  for (const auto& v : in) {
    for (size_t i = 0; i < 3; ++i)
      input += QByteArray::number(i < v.size() ? v[i] : 0.0, 'g', 17) + " ";
    input += "0\n";
  }
  const auto r = plovit::test::Run("cct", args, input);
  std::vector<std::vector<double>> out;
  for (const QByteArray& line : r.out.split('\n')) {
    const QByteArray t = line.simplified();
    if (t.isEmpty() || t.startsWith('#')) continue;
    const QList<QByteArray> f = t.split(' ');
    std::vector<double> v;
    for (int i = 0; i < 3 && i < f.size(); ++i) {
      bool ok = false;
      double x = f[i].toDouble(&ok);
      v.push_back(ok && std::fabs(x) < 1e30 ? x : NAN);
    }
    out.push_back(v);
  }
  return out;
}

inline double LonDiff(double a, double b) {
  double d = std::fmod(std::fabs(a - b), 360.0);
  return d > 180.0 ? 360.0 - d : d;
}

}  // namespace natgrid
