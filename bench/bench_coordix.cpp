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
//  - the model set-up: warm against warm (the files and libproj's database
//    read before) and cold against cold (the first in the process);
//  - `Plovit TCO` with the national model on a 1 000 000-point file against
//    `cct` running the same libproj operation on the same file (the two
//    output files must agree within 3 m); the files written before a run
//    are on the disk before its clock starts.
// Prints the figures and a table row for each once both sides agree; exits
// with 1 when they do not.
//   bench_coordix [points]
#include <fcntl.h>
#include <proj.h>
#include <spawn.h>
#include <unistd.h>
#include <sys/wait.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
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

int RunProgram(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
  int status = 0;
  waitpid(pid, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
    double ours = 1e300, peer = 1e300;
    for (int r = 0; r < kRounds; ++r) {
      ours = std::min(ours, BestOf(1, [&] { run = RunThroughInterface(pts, n, e, z) && run; }));
      peer = std::min(peer, BestOf(1, [&] { ProjOnArrays(op, pts, pn, pe, pz, radians); }));
    }
    DoneTrPntModel();
    if (!run) return Fail(what, "our run failed");
    const double worst = Worst(n, e, pn, pe);
    std::printf("  plovit   %.3f s (%.2f M points/s, add + transform + read)\n", ours, count / ours / 1e6);
    std::printf("  libproj  %.3f s (%.2f M points/s, proj_trans_generic)\n", peer, count / peer / 1e6);
    std::printf("  largest difference %.4f m (at most %.3f m); load average %s\n", worst, tolerance,
                LoadAverage().c_str());
    if (!(worst <= tolerance)) return Fail(what, "results differ by " + std::to_string(worst) + " m");
    TableRow(what + ", " + std::to_string(count) + " points", ours, "libproj", peer);
  }

  void SetUp(PJ_CONTEXT* cold) {
    const std::string what = "national model set-up";
    std::printf("\n-- %s\n", what.c_str());
    // Cold: the first set-up in this process on each side.
    const auto t0 = Clock::now();
    const bool first = InitModel(romania, grids, 1, true);
    const double oursCold = Seconds(t0, Clock::now());
    DoneTrPntModel();
    const auto t1 = Clock::now();
    PJ* op = proj_create_crs_to_crs(cold, "EPSG:4258", "EPSG:3844", nullptr);
    const double projCold = Seconds(t1, Clock::now());
    if (!first || !op) return Fail(what, "a side could not set up");
    proj_destroy(op);
    // Warm: the same again, many times.
    constexpr int kTimes = 200;
    bool all = true;
    const double oursWarm = BestOf(kRounds, [&] {
      for (int i = 0; i < kTimes; ++i) all = InitModel(romania, grids, 1, true) && all;
    }) / kTimes;
    DoneTrPntModel();
    const double projWarm = BestOf(kRounds, [&] {
      for (int i = 0; i < kTimes; ++i) {
        PJ* o = proj_create_crs_to_crs(ctx, "EPSG:4258", "EPSG:3844", nullptr);
        all = o && all;
        proj_destroy(o);
      }
    }) / kTimes;
    if (!all) return Fail(what, "a set-up failed");
    std::printf("  cold: plovit %.2f ms, libproj %.2f ms (context and database included)\n",
                oursCold * 1e3, projCold * 1e3);
    std::printf("  warm: plovit %.3f ms, libproj %.3f ms\n", oursWarm * 1e3, projWarm * 1e3);
    TableRow(what + ", cold", oursCold, "libproj", projCold);
    TableRow(what + ", warm", oursWarm, "libproj", projWarm);
  }

  void Tco(PJ* op) {
    const std::size_t count = pts.lat.size();
    const std::string what = "Plovit TCO, national model, " + std::to_string(count) + " points";
    std::printf("\n-- %s\n", what.c_str());
    const char* tmp = std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp";
    const std::string dir = std::string(tmp) + "/plovit_bench_tco";
    QDir().mkpath(QString::fromStdString(dir));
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
    double tOurs = 1e300, tCct = 1e300;
    for (int r = 0; r < kRounds; ++r) {
      // TCO rewrites its file: a fresh copy each round, written before the clock starts.
      std::ofstream(ours, std::ios::binary).write(text.data(), std::streamsize(text.size()));
      FlushFile(ours), FlushFile(cctOut);
      const auto t0 = Clock::now();
      rcOurs = RunProgram({plovit, "TCO", "1", "T", ours, ";", "1", "Romania.xml"}) | rcOurs;
      tOurs = std::min(tOurs, Seconds(t0, Clock::now()));
      FlushFile(ours);
      tCct = std::min(tCct, BestOf(1, [&] { rcCct = RunProgram(args) | rcCct; }));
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
    std::printf("  plovit TCO %.3f s (%.2f M points/s, exit %d)\n", tOurs, count / tOurs / 1e6, rcOurs);
    std::printf("  cct        %.3f s (%.2f M points/s, exit %d)\n", tCct, count / tCct / 1e6, rcCct);
    std::printf("  largest difference on the first %zu lines: %.4f m; load average %s\n", a.size(), worst,
                LoadAverage().c_str());
    if (!std::getenv("PLOVIT_BENCH_KEEP")) QDir(QString::fromStdString(dir)).removeRecursively();
    if (rcOurs != 0 || rcCct != 0 || !rows || !(worst <= 3))
      return Fail(what, "the runs failed or their files differ");
    TableRow(what, tOurs, "cct", tCct);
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
  if (!InitModel(b.romania, b.grids, 1, true)) return 1;
  b.pts = KeepTransformable(all, count);
  DoneTrPntModel();
  if (b.pts.lat.size() < count) {
    std::printf("only %zu of the points are inside the national grids\n", b.pts.lat.size());
    return 1;
  }

  // Cold set-ups first, before either side has read anything.
  PJ_CONTEXT* cold = proj_context_create();
  b.ctx = proj_context_create();
  b.SetUp(cold);
  proj_context_destroy(cold);

  PJ* best = proj_create_crs_to_crs(b.ctx, "EPSG:4258", "EPSG:3844", nullptr);
  PJ* sterea = proj_create(b.ctx, kSterea);
  if (!best || !sterea) {
    std::printf("libproj cannot create its operations\n");
    return 1;
  }
  std::printf("libproj's operation: %s\n", proj_pj_info(best).description);
  b.Chain("national chain ETRS89 -> Stereo 70 (C interface)", b.romania, best, false, 3.0);
  b.Chain("oblique stereographic (C interface)", b.sterea, sterea, true, 0.001);
  b.Tco(best);
  proj_destroy(best);
  proj_destroy(sterea);
  proj_context_destroy(b.ctx);
  QFile::remove(stereaModel);
  std::printf("\n%s\n", b.ok ? "bench_coordix: results agree" : "bench_coordix: FAILED");
  return b.ok ? 0 : 1;
}
