// The coordinate library as its callers use it, beside libproj on the same
// 1 000 000 points over Romania (ETRS89 latitude, longitude, height):
//  - the official national chain reversed (ETRS89 -> Stereo 70: quasigeoid,
//    oblique stereographic, Helmert 2D, national grid), through the C
//    interface with every point added (name and code as UTF-16 texts),
//    transformed and read back, against proj_trans_generic on libproj's best
//    EPSG:4258 -> EPSG:3844 operation (a 7-parameter Helmert, metre-level:
//    the two must agree within 3 m);
//  - the oblique stereographic alone the same way against libproj's sterea
//    (within 1 mm);
//  - the national chain a point at a time, every point inside the grids and
//    one in ten outside them, against proj_trans point by point;
//  - the model set-up: warm against warm (the files and libproj's database
//    read before) and cold against cold (the first in the process, with the
//    first point transformed: our grids are read then);
//  - `Plovit TCO` with the national model on a 1 000 000-point file against
//    `cct` running the same libproj operation on the same file (the two
//    output files must agree within 3 m, and ours must be the bytes the
//    library's writer gives for the whole file), with the peak memory of
//    both; the files written before a run are on the disk before its clock
//    starts.
// Prints the figures and a table row for each once both sides agree; exits
// with 1 when they do not.
//   bench_coordix [points]
//   bench_coordix cold      (one cold set-up of each side, the first of the process: a round of the cold row)
#include <fcntl.h>
#include <proj.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "BenchTable.h"
#include "RomaniaSample.h"
#include "coordix.h"

extern char** environ;

using namespace plovit::bench;

namespace {

// Rounds of each measure; ours and the peer's alternate, so that a change
// in the machine's load touches both sides alike, and the best of each counts.
constexpr int kRounds = 5;

struct Pts {
  std::vector<double> lat, lon, h;
  std::vector<std::u16string> names;
};

struct Err {
  uint32_t code = 0;
  const char16_t* text = nullptr;
  int32_t len = 0;
  std::string Text() const {
    return text ? QString::fromUtf16(text, len).toStdString() : std::string();
  }
};

// The machine's load average over the last minute, to print beside figures
// taken on a machine that may be shared.
std::string LoadAverage() {
  std::ifstream f("/proc/loadavg");
  std::string one;
  f >> one;
  return one.empty() ? std::string("unknown") : one;
}

bool InitModel(const std::u16string& file, const std::u16string& grids, int index, bool reversed) {
  Err e;
  if (!InitTrPntModel(file.c_str(), grids.c_str(), index, 1, reversed ? 1 : 0, &e.code, &e.text, &e.len)) {
    std::printf("the model %d cannot be set up: %s\n", index, e.Text().c_str());
    return false;
  }
  return true;
}

// Adds, transforms and reads back every point; the results in n, e, z.
bool RunThroughInterface(const Pts& p, std::vector<double>& n, std::vector<double>& e,
                         std::vector<double>& z) {
  const std::size_t count = p.lat.size();
  DeleteAllPoints();
  for (std::size_t i = 0; i < count; ++i)
    AddPoint(p.names[i].c_str(), p.lat[i], p.lon[i], p.h[i], u"");
  Err err;
  if (!TransformPoints(nullptr, u"bench", &err.code, &err.text, &err.len)) {
    std::printf("TransformPoints failed: %s\n", err.Text().c_str());
    return false;
  }
  n.resize(count), e.resize(count), z.resize(count);
  for (std::size_t i = 0; i < count; ++i) {
    const char16_t *name, *code;
    int32_t nl, cl;
    // A plane result reads as (E, N, H).
    if (!GetPoint(int32_t(i), &name, &nl, &e[i], &n[i], &z[i], &code, &cl)) return false;
  }
  return true;
}

double Worst(const std::vector<double>& an, const std::vector<double>& ae,
             const std::vector<double>& bn, const std::vector<double>& be) {
  double worst = 0;
  for (std::size_t i = 0; i < an.size(); ++i)
    worst = std::max(worst, std::hypot(an[i] - bn[i], ae[i] - be[i]));
  return worst;
}

// libproj on arrays of degrees through an operation taking (lat, lon, h).
void ProjOnArrays(PJ* op, const Pts& p, std::vector<double>& n, std::vector<double>& e,
                  std::vector<double>& z, bool radiansLonLat) {
  const std::size_t count = p.lat.size();
  std::vector<double> a(count), b(count);
  z = p.h;
  for (std::size_t i = 0; i < count; ++i) {
    a[i] = radiansLonLat ? proj_torad(p.lon[i]) : p.lat[i];
    b[i] = radiansLonLat ? proj_torad(p.lat[i]) : p.lon[i];
  }
  proj_trans_generic(op, PJ_FWD, a.data(), sizeof(double), count, b.data(), sizeof(double), count,
                     z.data(), sizeof(double), count, nullptr, 0, 0);
  // The 4258 -> 3844 operation gives (N, E); the bare projection (E, N).
  if (radiansLonLat) e = std::move(a), n = std::move(b);
  else n = std::move(a), e = std::move(b);
}

// Puts a file the harness or the other side wrote on the disk before a clock
// starts: `Plovit TCO` saves safely (its fsync commits the file system's
// journal), and a commit waits for the blocks of every other new file too, so
// the file written just before the run, and the peer's output of the round
// before, would be flushed on our clock.
void FlushFile(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// Runs a program to its end. With peakKiB it runs through peakrun (a
// program started straight from this large process would be charged its
// memory), which tells the program's peak resident memory on standard error.
int RunProgram(std::vector<std::string> args, long* peakKiB = nullptr, std::string* saidOut = nullptr) {
  int err[2] = {-1, -1};
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  if (peakKiB) {
    args.insert(args.begin(), PLOVIT_PEAKRUN);
    if (pipe(err) != 0) return -1;
    posix_spawn_file_actions_adddup2(&fa, err[1], 2);
    posix_spawn_file_actions_addclose(&fa, err[0]);
  }
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  std::string said;
  if (peakKiB) {
    ::close(err[1]);
    char buf[4096];
    for (ssize_t got; rc == 0 && (got = ::read(err[0], buf, sizeof buf)) > 0;) said.append(buf, std::size_t(got));
    ::close(err[0]);
    // The program's own lines go on to our standard error; peakrun's is read.
    const std::size_t at = said.rfind("peakrun: ");
    *peakKiB = at == std::string::npos ? 0 : std::atol(said.c_str() + at + 9);
    if (at != std::string::npos) said.erase(at);
    if (saidOut) *saidOut = said;
    else if (!said.empty()) std::fputs(said.c_str(), stderr);
  }
  if (rc != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The MD5 of a file as md5sum prints it (empty when it cannot be read).
std::string Md5Of(const std::string& path) {
  QFile f(QString::fromStdString(path));
  if (!f.open(QIODevice::ReadOnly)) return {};
  QCryptographicHash h(QCryptographicHash::Md5);
  if (!h.addData(&f)) return {};
  return h.result().toHex().toStdString();
}

void AppendNum(std::string& s, double v, int decimals) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  s.append(buf, r.ptr);
}

// The numbers of each line of a text file, from the first that parses.
std::vector<std::vector<double>> ReadNumbers(const std::string& path, std::size_t lines) {
  std::vector<std::vector<double>> out;
  std::ifstream f(path);
  std::string line;
  while (out.size() < lines && std::getline(f, line)) {
    std::vector<double> row;
    std::istringstream is(line);
    std::string w;
    while (is >> w) {
      double v;
      auto r = std::from_chars(w.data(), w.data() + w.size(), v);
      if (r.ec == std::errc() && r.ptr == w.data() + w.size()) row.push_back(v);
    }
    out.push_back(row);
  }
  return out;
}

const char* kSterea = "+proj=sterea +lat_0=46 +lon_0=25 +k=0.99975 +x_0=500000 +y_0=500000 +ellps=krass";

// A model file of one step: the oblique stereographic of Stereo 70 on the
// Krasovsky ellipsoid, (φ, λ) to (N, E).
bool WriteStereaModel(const QString& path) {
  QFile f(path);
  if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
  f.write(R"(<?xml version="1.0" encoding="utf-8"?>
<transformation_models version="3.1">
  <model>
    <Name>Pulkovo 1942(58) to Stereo 70</Name>
    <SysIni>Pulkovo 1942(58) (φ,λ,h)</SysIni>
    <SysFin>Stereo 70 (N,E,h)</SysFin>
    <CooIni>Geo</CooIni>
    <CooFin>NEH</CooFin>
    <DimIni>3D</DimIni>
    <DimFin>3D</DimFin>
    <ReversCalc>Y</ReversCalc>
    <Invertible>Y</Invertible>
    <step>
      <TipPlainUM>m</TipPlainUM>
      <Name>Pulkovo 1942(58) (φ,λ) to Stereo 70 (N,E)</Name>
      <ModTransf>Conversion</ModTransf>
      <TipConv>GeoToNE</TipConv>
      <NmElp>Krasovsky 1940</NmElp>
      <Aelp>6378245</Aelp>
      <Felp>298.3</Felp>
      <UseCoteElp>Y</UseCoteElp>
      <TipProi>sterea</TipProi>
      <Nproi>Stereo 70</Nproi>
      <Borigin>46</Borigin>
      <Lorigin>25</Lorigin>
      <KoFact>0.99975</KoFact>
      <EFals>500000</EFals>
      <NFals>500000</NFals>
    </step>
  </model>
</transformation_models>
)");
  return f.error() == QFileDevice::NoError;
}

// Keeps the points the national chain can transform (the grids do not reach
// every border area), in chunks, point by point where a chunk fails.
Pts KeepTransformable(const Pts& all, std::size_t want) {
  Pts kept;
  auto take = [&](std::size_t i) {
    kept.lat.push_back(all.lat[i]), kept.lon.push_back(all.lon[i]), kept.h.push_back(all.h[i]);
    kept.names.push_back(u"P" + QString::number(qulonglong(kept.lat.size())).toStdU16String());
  };
  auto runs = [&](std::size_t from, std::size_t to) {
    DeleteAllPoints();
    for (std::size_t i = from; i < to; ++i) AddPoint(u"P", all.lat[i], all.lon[i], all.h[i], u"");
    Err e;
    return TransformPoints(nullptr, u"check", &e.code, &e.text, &e.len) != 0;
  };
  constexpr std::size_t kChunk = 1000;
  for (std::size_t c = 0; c < all.lat.size() && kept.lat.size() < want; c += kChunk) {
    const std::size_t end = std::min(all.lat.size(), c + kChunk);
    if (runs(c, end)) {
      for (std::size_t i = c; i < end && kept.lat.size() < want; ++i) take(i);
      continue;
    }
    for (std::size_t i = c; i < end && kept.lat.size() < want; ++i)
      if (runs(i, i + 1)) take(i);
  }
  DeleteAllPoints();
  return kept;
}

struct Bench {
  Pts pts;
  std::u16string romania, grids, sterea;
  std::string binDir;
  PJ_CONTEXT* ctx = nullptr;
  bool ok = true;

  void Fail(const std::string& what, const std::string& why) {
    std::printf("FAILED: %s: %s\n", what.c_str(), why.c_str());
    TableDisagree(what, why);
    ok = false;
  }

  // A chain through the interface against libproj on arrays.
  void Chain(const std::string& what, const std::u16string& model, PJ* op, bool radians,
             double tolerance) {
    const std::size_t count = pts.lat.size();
    std::printf("\n-- %s (%zu points)\n", what.c_str(), count);
    if (!InitModel(model, grids, 1, &model == &romania)) return Fail(what, "no model");
    std::vector<double> n, e, z, pn, pe, pz;
    bool run = true;
    TRounds ours, peer;
    for (int r = 0; r < kRounds; ++r) {
      ours.Add(BestOf(1, [&] { run = RunThroughInterface(pts, n, e, z) && run; }));
      peer.Add(BestOf(1, [&] { ProjOnArrays(op, pts, pn, pe, pz, radians); }));
    }
    DoneTrPntModel();
    if (!run) return Fail(what, "our run failed");
    const double worst = Worst(n, e, pn, pe);
    std::printf("  plovit   %s (%.2f M points/s, add + transform + read)\n", ours.Text().c_str(),
                count / ours.Median() / 1e6);
    std::printf("  libproj  %s (%.2f M points/s, proj_trans_generic)\n", peer.Text().c_str(),
                count / peer.Median() / 1e6);
    std::printf("  largest difference %.4f m (at most %.3f m); load average %s\n", worst, tolerance,
                LoadAverage().c_str());
    if (!(worst <= tolerance)) return Fail(what, "results differ by " + std::to_string(worst) + " m");
    TableRow(what + ", " + std::to_string(count) + " points", ours, "libproj proj_trans_generic on arrays", peer);
  }

  // The national chain a point at a time, as a caller that needs each
  // point's own answer uses the interface: every point added, transformed and
  // read back alone, against proj_trans on the same point. Once with every
  // point inside the grids, once with one point in ten outside them (south of
  // the country, where libproj's Helmert still answers and our grids refuse
  // the point): a point outside costs what one inside does, plus its refusal,
  // so the two ratios stay within 20 % of each other.
  void PointByPoint(PJ* op, std::size_t count) {
    count = std::min(count, pts.lat.size());
    const std::string what = "national chain a point at a time (C interface)";
    std::printf("\n-- %s (%zu points)\n", what.c_str(), count);
    if (!InitModel(romania, grids, 1, true)) return Fail(what, "no model");
    double ratio[2] = {0, 0};
    for (int outside = 0; outside < 2; ++outside) {
      std::vector<double> lat(count), lon(count), h(count);
      std::vector<char> out(count, 0);
      for (std::size_t i = 0; i < count; ++i) {
        out[i] = outside && i % 10 == 9;
        lat[i] = out[i] ? 41.0 + double(i % 1000) * 0.001 : pts.lat[i];
        lon[i] = out[i] ? 21.0 + double(i % 997) * 0.004 : pts.lon[i];
        h[i] = pts.h[i];
      }
      std::vector<double> n(count), e(count), pn(count), pe(count);
      std::vector<char> refused(count, 0);
      TRounds ours, peer;
      for (int r = 0; r < 3; ++r) {
        ours.Add(BestOf(1, [&] {
          for (std::size_t i = 0; i < count; ++i) {
            DeleteAllPoints();
            AddPoint(u"P", lat[i], lon[i], h[i], u"");
            Err err;
            const char16_t *name, *code;
            int32_t nl, cl;
            double z;
            refused[i] = !(TransformPoints(nullptr, u"bench", &err.code, &err.text, &err.len) &&
                           GetPoint(0, &name, &nl, &e[i], &n[i], &z, &code, &cl));
          }
        }));
        peer.Add(BestOf(1, [&] {
          for (std::size_t i = 0; i < count; ++i) {
            PJ_COORD c = proj_trans(op, PJ_FWD, proj_coord(lat[i], lon[i], h[i], 0));
            pn[i] = c.v[0], pe[i] = c.v[1];
          }
        }));
      }
      double worst = 0;
      bool agree = true;
      for (std::size_t i = 0; i < count; ++i) {
        if (out[i] || refused[i]) {
          agree = agree && out[i] && refused[i];
          continue;
        }
        worst = std::max(worst, std::hypot(n[i] - pn[i], e[i] - pe[i]));
      }
      const std::string kind = outside ? "one point in ten outside the grids" : "every point inside the grids";
      std::printf("  %s: plovit %s (%.2f us a point), libproj %s; largest difference %.4f m; load "
                  "average %s\n",
                  kind.c_str(), ours.Text().c_str(), ours.Median() / double(count) * 1e6, peer.Text().c_str(), worst,
                  LoadAverage().c_str());
      if (!agree || !(worst <= 3)) {
        DoneTrPntModel();
        return Fail(what + ", " + kind, agree ? "results differ by " + std::to_string(worst) + " m"
                                              : "the points refused are not those outside the grids");
      }
      TableRow(what + ", " + std::to_string(count) + " points, " + kind, ours, "libproj proj_trans a point at a time",
               peer);
      ratio[outside] = peer.Median() / ours.Median();
    }
    DoneTrPntModel();
    const double change = ratio[1] / ratio[0] - 1;
    // The aim is that refused points cost no more than 20 % of the ratio:
    // a run with points outside that does better than one without meets it.
    std::printf("  ratio with points outside %.2f against %.2f with all inside (%+.0f %%; aim: at most 20 %% lower)\n",
                ratio[1], ratio[0], change * 100);
    std::printf("ROW\t%s, ratio with one point in ten outside against all inside\t%.2f\t%.2f\t%+.0f %% (%s)\n",
                what.c_str(), ratio[1], ratio[0], change * 100, change >= -0.2 ? "met" : "NOT met");
    std::fflush(stdout);
  }

  // Cold: the first set-up in this process on each side and the first
  // point transformed (our grids are read then), what a user waits for.
  // The point: the agency's first check point in ETRS89. False when a side
  // could not set up; apart is how far the two first points are.
  bool ColdOnce(PJ_CONTEXT* cold, double& oursT, double& projT, double& apart) {
    const double lat = 47.7156666655, lon = 22.4755555489, h = 162.087;
    const auto t0 = Clock::now();
    bool first = InitModel(romania, grids, 1, true);
    double e0 = 0, n0 = 0, z0 = 0;
    if (first) {
      DeleteAllPoints();
      AddPoint(u"C", lat, lon, h, u"");
      Err err;
      const char16_t *name, *code;
      int32_t nl, cl;
      first = TransformPoints(nullptr, u"cold", &err.code, &err.text, &err.len) &&
              GetPoint(0, &name, &nl, &e0, &n0, &z0, &code, &cl);
    }
    oursT = Seconds(t0, Clock::now());
    DoneTrPntModel();
    const auto t1 = Clock::now();
    PJ* op = proj_create_crs_to_crs(cold, "EPSG:4258", "EPSG:3844", nullptr);
    PJ_COORD c = proj_coord(lat, lon, h, 0);
    if (op) c = proj_trans(op, PJ_FWD, c);
    projT = Seconds(t1, Clock::now());
    if (!first || !op) return false;
    proj_destroy(op);
    // libproj gives (N, E).
    apart = std::hypot(c.v[0] - n0, c.v[1] - e0);
    return true;
  }

  void SetUp(PJ_CONTEXT* cold) {
    const std::string what = "national model set-up";
    std::printf("\n-- %s\n", what.c_str());
    // The cold rounds: this process's own first set-up, then two more, each
    // the first of a process of its own (this program in its "cold" mode).
    TRounds oursCold, projCold;
    double apart = 0;
    {
      double o = 0, p = 0;
      if (!ColdOnce(cold, o, p, apart)) return Fail(what, "a side could not set up");
      oursCold.Add(o), projCold.Add(p);
    }
    for (int r = 1; r < 3; ++r) {
      long peak = 0;
      std::string said;
      const int rc = RunProgram({QCoreApplication::applicationFilePath().toStdString(), "cold"}, &peak, &said);
      double o = 0, p = 0, a = 0;
      if (rc != 0 || std::sscanf(said.c_str(), "cold %lf %lf %lf", &o, &p, &a) != 3)
        return Fail(what, "a cold round in a process of its own failed: " + said);
      oursCold.Add(o), projCold.Add(p);
      apart = std::max(apart, a);
    }
    if (!(apart <= 3)) return Fail(what, "the first points differ by " + std::to_string(apart) + " m");
    // Warm: the same again, many times.
    constexpr int kTimes = 200;
    bool all = true;
    // Each round times kTimes set-ups (the row's figures are theirs).
    TRounds oursWarm = TimeRounds(kRounds, [&] {
      for (int i = 0; i < kTimes; ++i) all = InitModel(romania, grids, 1, true) && all;
    });
    DoneTrPntModel();
    TRounds projWarm = TimeRounds(kRounds, [&] {
      for (int i = 0; i < kTimes; ++i) {
        PJ* o = proj_create_crs_to_crs(ctx, "EPSG:4258", "EPSG:3844", nullptr);
        all = o && all;
        proj_destroy(o);
      }
    });
    if (!all) return Fail(what, "a set-up failed");
    std::printf("  cold, with the first point transformed: plovit %.2f ms, libproj %.2f ms (context and "
                "database included; the points %.3f m apart)\n",
                oursCold.Median() * 1e3, projCold.Median() * 1e3, apart);
    std::printf("  warm: plovit %.3f ms, libproj %.3f ms a set-up\n", oursWarm.Median() / kTimes * 1e3,
                projWarm.Median() / kTimes * 1e3);
    TableRow(what + ", cold, with the first transformation", oursCold,
             "libproj proj_create_crs_to_crs on a new context, the first in the process", projCold);
    TableRow(what + ", warm, " + std::to_string(kTimes) + " set-ups", oursWarm,
             "libproj proj_create_crs_to_crs on a kept context", projWarm);
  }

  void Tco(PJ* op) {
    const std::size_t count = pts.lat.size();
    const std::string what = "Plovit TCO, national model, " + std::to_string(count) + " points";
    std::printf("\n-- %s\n", what.c_str());
    const std::string dir = NewTempDir("plovit_bench_tco");
    if (dir.empty()) return Fail(what, "no folder of its own could be made for the files");
    const std::string in = dir + "/points.txt", ours = dir + "/ours.txt", cctOut = dir + "/cct.txt";
    const std::string pipeline = proj_as_proj_string(ctx, op, PJ_PROJ_5, nullptr);
    // Ours: "name lat lon h"; cct: "lat lon h" (the operation's own axis order).
    std::string text, plain;
    text.reserve(count * 48), plain.reserve(count * 40);
    for (std::size_t i = 0; i < count; ++i) {
      text += 'P';
      text += std::to_string(i + 1);
      text += ' ';
      const std::size_t start = text.size();
      AppendNum(text, pts.lat[i], 10), text += ' ';
      AppendNum(text, pts.lon[i], 10), text += ' ';
      AppendNum(text, pts.h[i], 3), text += '\n';
      plain.append(text, start, std::string::npos);
    }
    std::ofstream(in, std::ios::binary).write(plain.data(), std::streamsize(plain.size()));
    int rcOurs = 0, rcCct = 0;
    const std::string plovit = binDir + "/Plovit";
    std::vector<std::string> args = {"cct", "-d", "4", "-o", cctOut};
    std::istringstream ps(pipeline);
    for (std::string w; ps >> w;) args.push_back(w);
    args.push_back(in);
    TRounds tOurs, tCct;
    long memOurs = 0, memCct = 0;
    for (int r = 0; r < kRounds; ++r) {
      // TCO rewrites its file: a fresh copy each round, written before the clock starts.
      std::ofstream(ours, std::ios::binary).write(text.data(), std::streamsize(text.size()));
      FlushFile(ours), FlushFile(cctOut);
      long peak = 0;
      const auto t0 = Clock::now();
      rcOurs = RunProgram({plovit, "TCO", "1", "T", ours, ";", "1", "Romania.xml"}, &peak) | rcOurs;
      tOurs.Add(Seconds(t0, Clock::now()));
      memOurs = std::max(memOurs, peak);
      FlushFile(ours);
      tCct.Add(BestOf(1, [&] { rcCct = RunProgram(args, &peak) | rcCct; }));
      memCct = std::max(memCct, peak);
    }
    // The bytes TCO wrote against the library's writer on the whole file
    // (read, transformed and saved in one go, as TCO's settings ask).
    const std::string reference = dir + "/reference.txt";
    std::ofstream(reference, std::ios::binary).write(text.data(), std::streamsize(text.size()));
    bool sameBytes = false;
    {
      const std::u16string ref16 = QString::fromStdString(reference).toStdU16String();
      Err e;
      if (InitModel(romania, grids, 1, true) &&
          LoadPointsFromFile(ref16.c_str(), 0, nullptr, 1, u';', &e.code, &e.text, &e.len) &&
          TransformPoints(nullptr, u"reference", &e.code, &e.text, &e.len) &&
          SavePointsToFile(ref16.c_str(), 0, 1, nullptr, 1, u';', 11, 10, 10, 0))
        sameBytes = Md5Of(reference) == Md5Of(ours) && !Md5Of(ours).empty();
      DoneTrPntModel();
    }
    // Ours: "name E N H"; cct: "N E h t" (the operation's axis order).
    const auto a = ReadNumbers(ours, 10000), b = ReadNumbers(cctOut, 10000);
    double worst = -1;
    bool rows = a.size() == b.size() && !a.empty();
    for (std::size_t i = 0; rows && i < a.size(); ++i) {
      if (a[i].size() < 3 || b[i].size() < 2) {
        rows = false;
        break;
      }
      // The name "P<k>" does not parse as a number: a[i] = E, N, H.
      worst = std::max(worst, std::hypot(a[i][0] - b[i][1], a[i][1] - b[i][0]));
    }
    std::printf("  plovit TCO %s (%.2f M points/s, exit %d)\n", tOurs.Text().c_str(), count / tOurs.Median() / 1e6,
                rcOurs);
    std::printf("  cct        %s (%.2f M points/s, exit %d)\n", tCct.Text().c_str(), count / tCct.Median() / 1e6,
                rcCct);
    std::printf("  largest difference on the first %zu lines: %.4f m; load average %s\n", a.size(), worst,
                LoadAverage().c_str());
    std::printf("  output MD5 %s, %s the library's writer on the whole file\n", Md5Of(ours).c_str(),
                sameBytes ? "the same as" : "NOT the same as");
    std::printf("  peak memory: plovit TCO %.1f MB, cct %.1f MB (%.2f times; aim: at most 2)\n", memOurs / 1024.0,
                memCct / 1024.0, double(memOurs) / double(std::max(1L, memCct)));
    if (!std::getenv("PLOVIT_BENCH_KEEP")) QDir(QString::fromStdString(dir)).removeRecursively();
    if (rcOurs != 0 || rcCct != 0 || !rows || !(worst <= 3) || !sameBytes)
      return Fail(what, "the runs failed or their files differ");
    TableRow(what, tOurs, "cct with the operation's pipeline, file to file", tCct);
    // Memory as a row of its own: megabytes in place of seconds, the ratio
    // cct's peak over ours (at least 0.5 meets the aim of twice cct's at most).
    std::printf("ROW\t%s, peak memory\t%.1f MB\tcct %.1f MB\t%.2f\n", what.c_str(), memOurs / 1024.0,
                memCct / 1024.0, double(memCct) / double(std::max(1L, memOurs)));
    std::fflush(stdout);
    TcoFailing(text, dir);
  }

  // `Plovit TCO` on the same file with three points outside the grids (a
  // quarter, half and three quarters into it) against the good file: the
  // refusal must name the first of them and leave the file as it was, within
  // 1.2 times the good run's time and memory.
  void TcoFailing(const std::string& good, const std::string& dir) {
    const std::string what = "Plovit TCO, national model, " + std::to_string(pts.lat.size()) +
                             " points of which 3 outside the grids";
    std::printf("\n-- %s\n", what.c_str());
    QDir().mkpath(QString::fromStdString(dir));
    std::string bad;
    bad.reserve(good.size() + 100);
    const std::size_t lines = pts.lat.size();
    std::size_t line = 0;
    int added = 0;
    for (std::size_t from = 0; from < good.size();) {
      std::size_t to = good.find('\n', from);
      to = to == std::string::npos ? good.size() : to + 1;
      bad.append(good, from, to - from);
      ++line;
      if (added < 3 && line == lines * std::size_t(added + 1) / 4) {
        ++added;
        bad += "OUT" + std::to_string(added) + " 41." + std::to_string(added) + " 21." + std::to_string(added) +
               " 100\n";
      }
      from = to;
    }
    const std::string file = dir + "/failing.txt", goodFile = dir + "/good.txt";
    const std::string plovit = binDir + "/Plovit";
    TRounds tBad, tGood;
    long memBad = 0, memGood = 0;
    bool ok = added == 3;
    std::string said;
    for (int r = 0; r < kRounds && ok; ++r) {
      std::ofstream(file, std::ios::binary).write(bad.data(), std::streamsize(bad.size()));
      std::ofstream(goodFile, std::ios::binary).write(good.data(), std::streamsize(good.size()));
      FlushFile(file), FlushFile(goodFile);
      long peak = 0;
      auto t0 = Clock::now();
      const int rcBad = RunProgram({plovit, "TCO", "1", "T", file, ";", "1", "Romania.xml"}, &peak, &said);
      tBad.Add(Seconds(t0, Clock::now()));
      memBad = std::max(memBad, peak);
      t0 = Clock::now();
      const int rcGood = RunProgram({plovit, "TCO", "1", "T", goodFile, ";", "1", "Romania.xml"}, &peak);
      tGood.Add(Seconds(t0, Clock::now()));
      memGood = std::max(memGood, peak);
      ok = rcBad == 1 && rcGood == 0 && said.find("The point OUT1 (") != std::string::npos;
    }
    std::ifstream f(file, std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    ok = ok && after == bad;
    std::printf("  refused %s, %.1f MB; the good file %s, %.1f MB (aim: at most 1.2 times)\n  said: %s",
                tBad.Text().c_str(), memBad / 1024.0, tGood.Text().c_str(), memGood / 1024.0, said.c_str());
    if (!std::getenv("PLOVIT_BENCH_KEEP")) QDir(QString::fromStdString(dir)).removeRecursively();
    if (!ok) return Fail(what, "the refusal did not name the first point outside or changed the file");
    TableRow(what, tBad, "Plovit TCO on the good file", tGood);
    std::printf("ROW\t%s, peak memory\t%.1f MB\tthe good file %.1f MB\t%.2f\n", what.c_str(), memBad / 1024.0,
                memGood / 1024.0, double(memGood) / double(std::max(1L, memBad)));
    std::fflush(stdout);
  }
};

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  // `Plovit TCO` is a formless action: no display is needed.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::size_t count = argc > 1 ? std::size_t(std::max(1000, std::atoi(argv[1]))) : 1000000;
  Bench b;
  b.binDir = PLOVIT_BIN_DIR;
  const std::string tdir = b.binDir + "/Transformations";
  b.romania = QString::fromStdString(tdir + "/Romania.xml").toStdU16String();
  b.grids = QString::fromStdString(tdir + "/").toStdU16String();
  if (argc > 1 && std::string(argv[1]) == "cold") {
    // One cold round, the first set-up of this process: its figures on stderr.
    SetErrMsgFileName(QString::fromStdString(b.binDir + "/Coordix-english.err").toStdU16String().c_str());
    PJ_CONTEXT* cold = proj_context_create();
    double o = 0, p = 0, a = 0;
    const bool ok = b.ColdOnce(cold, o, p, a);
    proj_context_destroy(cold);
    std::fprintf(stderr, "cold %.9f %.9f %.6f\n", o, p, a);
    return ok ? 0 : 1;
  }
  const QString stereaModel = QDir::temp().filePath("plovit_bench_sterea.xml");
  if (!WriteStereaModel(stereaModel)) return 1;
  b.sterea = stereaModel.toStdU16String();
  SetErrMsgFileName(QString::fromStdString(b.binDir + "/Coordix-english.err").toStdU16String().c_str());

  // Points over the country where the national grids reach.
  const auto geo = coordix::sample::RomaniaPoints(count + count / 5, 70);
  Pts all;
  for (std::size_t i = 0; i < geo.size(); ++i) {
    all.lat.push_back(geo[i].lat);
    all.lon.push_back(geo[i].lon);
    all.h.push_back(100 + double(i % 1000) / 10);
  }
  // Cold set-ups first, before either side has read anything.
  PJ_CONTEXT* cold = proj_context_create();
  b.ctx = proj_context_create();
  b.SetUp(cold);
  proj_context_destroy(cold);

  if (!InitModel(b.romania, b.grids, 1, true)) return 1;
  b.pts = KeepTransformable(all, count);
  DoneTrPntModel();
  if (b.pts.lat.size() < count) {
    std::printf("only %zu of the points are inside the national grids\n", b.pts.lat.size());
    return 1;
  }

  PJ* best = proj_create_crs_to_crs(b.ctx, "EPSG:4258", "EPSG:3844", nullptr);
  PJ* sterea = proj_create(b.ctx, kSterea);
  if (!best || !sterea) {
    std::printf("libproj cannot create its operations\n");
    return 1;
  }
  std::printf("libproj's operation: %s\n", proj_pj_info(best).description);
  b.Chain("national chain ETRS89 -> Stereo 70 (C interface)", b.romania, best, false, 3.0);
  b.Chain("oblique stereographic (C interface)", b.sterea, sterea, true, 0.001);
  b.PointByPoint(best, std::min<std::size_t>(count, 100000));
  b.Tco(best);
  proj_destroy(best);
  proj_destroy(sterea);
  proj_context_destroy(b.ctx);
  QFile::remove(stereaModel);
  std::printf("\n%s\n", b.ok ? "bench_coordix: results agree" : "bench_coordix: FAILED");
  return b.ok ? 0 : 1;
}
