// Projection throughput: our Stereo 70 and UTM 35N against libproj in
// process and against the cct program on a text file, on 1 000 000 points
// over Romania drawn from a fixed seed. Prints points per second and the
// ratios; exits with 1 when our grid and the peer's differ by more than
// 1 mm on the first 10 000 points (or when a conversion fails).
#include <proj.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ProjAll.h"
#include "RomaniaSample.h"

extern char** environ;

using namespace coordix;
using Clock = std::chrono::steady_clock;

namespace {

constexpr std::size_t kCount = 1000000;
constexpr std::size_t kCheck = 10000;
constexpr int kRounds = 5;  // the best of this many runs is reported

struct Grid {
  const char* name;
  const char* projString;
  double a, f;
  TElemProj ep;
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

void Append(std::string& s, double v, int decimals) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  s.append(buf, r.ptr);
}

// Fixed decimals through a scaled integer (halves away from zero): the
// general conversion above costs about half a microsecond per number.
void AppendFixed(std::string& s, double v, int decimals) {
  static constexpr double kPow10[] = {1, 10, 100, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9};
  const double scaled = v * kPow10[decimals];
  if (!(std::fabs(scaled) < 9e15)) {
    Append(s, v, decimals);
    return;
  }
  long long q = std::llround(scaled);
  const bool neg = q < 0;
  if (neg) q = -q;
  char buf[40];
  char* p = buf + sizeof buf;
  int digits = 0;
  do {
    if (digits == decimals && decimals > 0) *--p = '.';
    *--p = char('0' + q % 10);
    q /= 10;
    ++digits;
  } while (q > 0 || digits <= decimals);
  if (neg) *--p = '-';
  s.append(p, buf + sizeof buf);
}

// Ours end to end: read "lon lat" lines, convert, write "E N" lines.
bool OursOnFile(const Grid& g, const std::string& in, const std::string& out) {
  std::ifstream f(in, std::ios::binary | std::ios::ate);
  std::string text(std::size_t(f.tellg()), '\0');
  f.seekg(0);
  f.read(text.data(), std::streamsize(text.size()));
  TProjAll p(g.a, g.f, g.ep);
  std::string res;
  res.reserve(text.size());
  const char* c = text.data();
  const char* end = c + text.size();
  bool ok = !p.HasError();
  while (c < end) {
    double v[2];
    for (double& x : v) {
      while (c < end && (*c == ' ' || *c == '\t')) ++c;
      auto r = std::from_chars(c, end, x);
      if (r.ec != std::errc()) return false;
      c = r.ptr;
    }
    while (c < end && *c != '\n') ++c;
    if (c < end) ++c;
    double n, e, z;
    p.CalcPLtoNE(v[1], v[0], 0, n, e, z);
    ok = ok && !p.HasError();
    AppendFixed(res, e, 4);
    res += ' ';
    AppendFixed(res, n, 4);
    res += '\n';
  }
  std::ofstream o(out, std::ios::binary);
  o.write(res.data(), std::streamsize(res.size()));
  return ok && bool(o);
}

int RunCct(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, "cct", nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::vector<std::string> Split(const char* s) {
  std::vector<std::string> out;
  std::istringstream is(s);
  std::string w;
  while (is >> w) out.push_back(w);
  return out;
}

bool BenchGrid(const Grid& g, const std::vector<sample::GeoPoint>& pts, PJ_CONTEXT* ctx) {
  std::printf("\n-- %s (%zu points)\n", g.name, pts.size());
  const std::size_t n = pts.size();
  bool ok = true;

  // Set-up of one projection object.
  constexpr int kSetups = 2000;
  const auto s0 = Clock::now();
  for (int i = 0; i < kSetups; ++i) {
    TProjAll p(g.a, g.f, g.ep);
    if (p.HasError()) ok = false;
  }
  const double setupUs = Seconds(s0, Clock::now()) / kSetups * 1e6;
  const auto s1 = Clock::now();
  PJ* P = proj_create(ctx, g.projString);
  const double projSetupUs = Seconds(s1, Clock::now()) * 1e6;
  if (!P) {
    std::printf("libproj cannot create %s\n", g.projString);
    return false;
  }
  std::printf("set-up: ours %.2f us, libproj %.1f us\n", setupUs, projSetupUs);

  // (a) ours in memory, forward then inverse of each point.
  TProjAll ours(g.a, g.f, g.ep);
  std::vector<double> N(n), E(n), lat(n), lon(n);
  std::size_t failures = 0;
  const double tOurs = Best([&] {
    failures = 0;
    for (std::size_t i = 0; i < n; ++i) {
      double z, h;
      ours.CalcPLtoNE(pts[i].lat, pts[i].lon, 0, N[i], E[i], z);
      failures += ours.HasError();
      ours.CalcNEtoPL(N[i], E[i], 0, lat[i], lon[i], h);
      failures += ours.HasError();
    }
  });
  double worstRt = 0;
  for (std::size_t i = 0; i < n; ++i)
    worstRt = std::max({worstRt, std::fabs(lat[i] - pts[i].lat), std::fabs(lon[i] - pts[i].lon)});

  // (b) libproj in process: forward over the arrays, then inverse.
  std::vector<double> x(n), y(n);
  std::vector<double> px(n), py(n);
  const double tProj = Best([&] {
    for (std::size_t i = 0; i < n; ++i) {
      x[i] = proj_torad(pts[i].lon);
      y[i] = proj_torad(pts[i].lat);
    }
    proj_trans_generic(P, PJ_FWD, x.data(), sizeof(double), n, y.data(), sizeof(double), n,
                       nullptr, 0, 0, nullptr, 0, 0);
    std::copy(x.begin(), x.end(), px.begin());
    std::copy(y.begin(), y.end(), py.begin());
    proj_trans_generic(P, PJ_INV, x.data(), sizeof(double), n, y.data(), sizeof(double), n,
                       nullptr, 0, 0, nullptr, 0, 0);
  });
  double worst = 0;
  for (std::size_t i = 0; i < std::min(n, kCheck); ++i)
    worst = std::max(worst, std::hypot(E[i] - px[i], N[i] - py[i]));

  const double ourRate = 2 * n / tOurs, projRate = 2 * n / tProj;
  std::printf("forward+inverse in memory: ours %.0f points/s, libproj %.0f points/s, "
              "ratio %.2f\n", ourRate / 2, projRate / 2, tProj / tOurs);
  std::printf("largest difference from libproj (first %zu points): %.6f mm; "
              "our round trip: %.2e degree; failed conversions: %zu\n",
              std::min(n, kCheck), worst * 1000, worstRt, failures);
  if (worst > 1e-3 || failures > 0 || worstRt > 1e-9) {
    std::printf("FAILED: results differ from libproj or a point failed\n");
    ok = false;
  }

  // (c) end to end on a text file, ours against cct on the same file.
  const std::string in = "/tmp/plovit_bench_points.txt";
  const std::string outOurs = "/tmp/plovit_bench_ours.txt";
  const std::string outCct = "/tmp/plovit_bench_cct.txt";
  {
    std::string text;
    text.reserve(n * 36);
    for (const auto& p : pts) {
      Append(text, p.lon, 12);
      text += ' ';
      Append(text, p.lat, 12);
      text += " 0 0\n";
    }
    std::ofstream(in, std::ios::binary).write(text.data(), std::streamsize(text.size()));
  }
  bool fileOk = true;
  const double tFileOurs = Best([&] { fileOk = OursOnFile(g, in, outOurs) && fileOk; });
  std::vector<std::string> args = {"cct", "-d", "4", "-o", outCct};
  for (const auto& w : Split(g.projString)) args.push_back(w);
  args.push_back(in);
  int rc = 0;
  const double tFileCct = Best([&] { rc = RunCct(args); });
  // The two output files must agree line by line on the first points.
  double worstFile = -1;
  {
    std::ifstream a(outOurs), b(outCct);
    std::string la, lb;
    for (std::size_t i = 0; i < kCheck && std::getline(a, la) && std::getline(b, lb); ++i) {
      double ea = 0, na = 0, eb = 0, nb = 0;
      if (std::sscanf(la.c_str(), "%lf %lf", &ea, &na) != 2 ||
          std::sscanf(lb.c_str(), "%lf %lf", &eb, &nb) != 2) {
        worstFile = 1e300;
        break;
      }
      worstFile = std::max(worstFile, std::hypot(ea - eb, na - nb));
    }
  }
  if (rc != 0 || !fileOk || worstFile < 0 || worstFile > 1e-3) {
    std::printf("FAILED: the file runs did not complete or disagree (cct exit %d, "
                "largest difference %.3g m)\n", rc, worstFile);
    ok = false;
  } else {
    std::printf("forward on a text file: ours %.0f points/s, cct %.0f points/s, ratio %.2f\n",
                n / tFileOurs, n / tFileCct, tFileCct / tFileOurs);
  }
  if (std::getenv("PLOVIT_BENCH_KEEP") == nullptr) std::remove(in.c_str());
  if (std::getenv("PLOVIT_BENCH_KEEP") == nullptr) std::remove(outOurs.c_str());
  if (std::getenv("PLOVIT_BENCH_KEEP") == nullptr) std::remove(outCct.c_str());
  proj_destroy(P);
  return ok;
}

}  // namespace

int main() {
  const auto pts = sample::RomaniaPoints(kCount, 70);
  PJ_CONTEXT* ctx = proj_context_create();

  TElemProj s70;
  s70.Tproj = PJsterea;
  s70.Porigin = 46;
  s70.Lorigin = 25;
  s70.KoFact = 0.99975;
  s70.EFals = s70.NFals = 500000;
  TElemProj utm;
  utm.Tproj = PJutm;
  utm.Lorigin = 27;
  utm.KoFact = 0.9996;
  utm.EFals = 500000;

  const Grid grids[] = {
      {"Stereo 70",
       "+proj=sterea +lat_0=46 +lon_0=25 +k=0.99975 +x_0=500000 +y_0=500000 +ellps=krass",
       6378245, 298.3, s70},
      {"UTM 35N", "+proj=utm +zone=35 +ellps=WGS84", 6378137, 298.257223563, utm},
  };
  bool ok = true;
  for (const auto& g : grids) ok = BenchGrid(g, pts, ctx) && ok;
  proj_context_destroy(ctx);
  std::printf("\n%s\n", ok ? "bench_projections: results agree" : "bench_projections: FAILED");
  return ok ? 0 : 1;
}
