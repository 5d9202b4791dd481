// Per-point speed of the projection families through the dispatcher: for
// one kind of every family file, the forward and the inverse of 200 000
// points drawn from a fixed seed inside the kind's working area, the best
// of five runs, in nanoseconds per point. Printed as a table ("kind fwd_ns
// inv_ns") so that two builds can be set side by side; exits with 1 when a
// kind fails to set up or fails on more than a tenth of its points.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "ProjAll.h"

using namespace coordix;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kPoints = 200000;
constexpr int kRounds = 5;
constexpr double kWgsA = 6378137, kWgsF = 298.257223563, kR = 6371000;

struct BenchKind {
  const char* name;
  TProjections kind;
  double a, f;
  double p0, l0, p1, p2, k0;
  double latMin, latMax, dLon;  // the sample area around l0
};

const BenchKind kKinds[] = {
    {"tmerc", PJtmerc, kWgsA, kWgsF, 0, 27, 0, 0, 0.9996, 40, 50, 3},
    {"utm", PJutm, kWgsA, kWgsF, 0, 27, 0, 0, 0.9996, 40, 50, 3},
    {"sterea", PJsterea, 6378245, 298.3, 46, 25, 0, 0, 0.99975, 43, 49, 5},
    {"ups", PJups, kWgsA, kWgsF, 90, 0, 0, 0, 0.994, 70, 89, 180},
    {"psb sphere", PJpsb, kR, 0, 0, 0, -70, 0, 1, -89, -60, 180},
    {"merc1sp", PJmerc1sp, kWgsA, kWgsF, 0, 110, 0, 0, 0.997, -60, 60, 170},
    {"lcc2sp", PJlcc2sp, kWgsA, kWgsF, 46.5, 3, 49, 44, 1, 42, 51, 6},
    {"aea", PJaea, kWgsA, kWgsF, 23, -96, 29.5, 45.5, 1, 25, 50, 30},
    {"eqdc", PJeqdc, kWgsA, kWgsF, 40, 10, 30, 50, 1, 25, 55, 30},
    {"krovak", PJkrovak, 6377397.155, 299.1528128, 49.5, 24.8333333333, 30.2881397527778,
     78.5, 0.9999, 48, 51, 4},
    {"omerc", PJomerc, kWgsA, kWgsF, 4, 115, 53.31582047222, 53.13010236111, 0.99984, 1, 7, 4},
    {"somerc", PJsomerc, 6377397.155, 299.1528128, 46.952405555556, 7.439583333333, 0, 0, 1,
     45.5, 48, 3},
    {"labrd", PJlabrd, 6378388, 297, -18.9, 46.437229166667, 18.9, 0, 0.9995, -25, -12, 4},
    {"cass", PJcass, kWgsA, kWgsF, 10.44, -61.33, 0, 0, 1, 9, 12, 2},
    {"cea", PJcea, kWgsA, kWgsF, 0, 10, 30, 0, 1, -80, 80, 170},
    {"mill", PJmill, kR, 0, 0, 10, 0, 0, 1, -80, 80, 170},
    {"cc", PJcc, kR, 0, 0, 10, 0, 0, 1, -60, 60, 170},
    {"tungrid", PJtungrid, 6378249.2, 293.4660212936269, 0, 0, 0, 0, 1, 33, 37, 2},
    {"laea", PJlaea, kWgsA, kWgsF, 52, 10, 0, 0, 1, 35, 70, 30},
    {"aeqd sphere", PJaeqd, kR, 0, 40, -100, 0, 0, 1, 20, 60, 40},
    {"gnom", PJgnom, kR, 0, 40, -100, 0, 0, 1, 20, 60, 40},
    {"ortho", PJortho, kWgsA, kWgsF, 55, 5, 0, 0, 1, 40, 70, 30},
    {"topoc", PJtopoc, kWgsA, kWgsF, 46, 25, 0, 0, 1, 45, 47, 1},
    {"colurb", PJcolurb, kWgsA, kWgsF, 4.68, -74.15, 0, 0, 1, 4, 5, 0.5},
    {"alsk", PJalsk, kWgsA, kWgsF, 64, -152, 0, 0, 1, 55, 70, 20},
    {"sinu", PJsinu, kWgsA, kWgsF, 0, 0, 0, 0, 1, -80, 80, 170},
    {"psepc", PJpsepc, kWgsA, kWgsF, 0, 0, 0, 0, 1, -80, 80, 170},
    {"moll", PJmoll, kR, 0, 0, 0, 0, 0, 1, -85, 85, 170},
    {"eck4", PJeck4, kR, 0, 0, 0, 0, 0, 1, -85, 85, 170},
    {"robin-like putp2", PJputp2, kR, 0, 0, 0, 0, 0, 1, -85, 85, 170},
    {"collg", PJcollg, kR, 0, 0, 0, 0, 0, 1, -85, 85, 170},
    {"eqearth", PJeqearth, kWgsA, kWgsF, 0, 0, 0, 0, 1, -85, 85, 170},
    {"tissot", PJtissot, kR, 0, 0, 0, 30, 50, 1, 20, 60, 60},
    {"poly", PJpoly, kWgsA, kWgsF, 30, -96, 0, 0, 1, 20, 50, 20},
    {"bonne", PJbonne, kWgsA, kWgsF, 45, 0, 0, 0, 1, 20, 70, 40},
    {"bipc", PJbipc, kR, 0, 0, 0, 0, 0, 1, 0, 40, 0},
    {"vandg", PJvandg, kR, 0, 0, 0, 0, 0, 1, -80, 80, 170},
    {"nzmg", PJnzmg, 6378388, 297, -41, 173, 0, 0, 1, -46, -35, 5},
};

double Seconds(Clock::time_point t0, Clock::time_point t1) {
  return std::chrono::duration<double>(t1 - t0).count();
}

template <class F>
double Best(F&& run) {
  double best = 1e300;
  for (int r = 0; r < kRounds; ++r) {
    const auto t0 = Clock::now();
    run();
    best = std::min(best, Seconds(t0, Clock::now()));
  }
  return best;
}

}  // namespace

int main() {
  int status = 0;
  std::printf("%-18s %10s %10s\n", "kind", "fwd_ns", "inv_ns");
  for (const BenchKind& k : kKinds) {
    TElemProj ep;
    ep.Tproj = k.kind;
    ep.Porigin = k.p0;
    ep.Lorigin = k.l0;
    ep.P1spOrAzim = k.p1;
    ep.P2spOrAngSkw = k.p2;
    ep.KoFact = k.k0;
    ep.EFals = 500000;
    ep.NFals = 100000;
    ep.ElipHo = 100;
    ep.ElipHv = 3000000;
    TProjAll p(k.a, k.f, ep);
    if (p.HasError()) {
      std::fprintf(stderr, "%s: set-up error\n", k.name);
      status = 1;
      continue;
    }
    std::mt19937_64 rng(20261217);
    std::uniform_real_distribution<double> lat(k.latMin, k.latMax), dlon(-k.dLon, k.dLon);
    // The bipolar conic works on its own area of the western hemisphere.
    const double lonBase = k.kind == PJbipc ? -80 : k.l0;
    std::vector<double> la(kPoints), lo(kPoints), n(kPoints), e(kPoints);
    for (int i = 0; i < kPoints; ++i) {
      la[i] = lat(rng);
      lo[i] = lonBase + dlon(rng);
    }
    int failed = 0;
    const double tf = Best([&] {
      failed = 0;
      double z;
      for (int i = 0; i < kPoints; ++i) {
        p.CalcPLtoNE(la[i], lo[i], 0, n[i], e[i], z);
        failed += p.HasError();
      }
    });
    double sink = 0;
    const double ti = Best([&] {
      double a, b, h;
      for (int i = 0; i < kPoints; ++i) {
        p.CalcNEtoPL(n[i], e[i], 0, a, b, h);
        sink += a;
      }
    });
    if (failed > kPoints / 10) {
      std::fprintf(stderr, "%s: %d of %d points failed\n", k.name, failed, kPoints);
      status = 1;
    }
    std::printf("%-18s %10.1f %10.1f%s\n", k.name, tf / kPoints * 1e9, ti / kPoints * 1e9,
                sink == 12345.678 ? " " : "");
  }
  return status;
}
