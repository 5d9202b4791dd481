// The grid layout of plan sheets over a 20 km x 20 km zone of 5,000 vertices
// with 50 cut zones at 500 m frames, beside the same layout with shapely in
// python3 (prepared zone, the cut zones in an STR tree). Both must keep the
// same frames before the ratio is printed.
#include "BenchTable.h"
#include "PlnsLayout.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

using namespace plovit;
using namespace plovit::cadastre;

int main() {
  // A star-shaped zone: 5,000 vertices by angle, radius 7.5 to 10 km.
  std::mt19937 rng(131);
  std::uniform_real_distribution<double> rad(7500, 10000);
  TPoly2D zone;
  const int nv = 5000;
  for (int i = 0; i < nv; ++i) {
    const double a = 2 * M_PI * i / nv, r = rad(rng);
    zone.AddPoint(10000.37 + r * std::cos(a), 10000.61 + r * std::sin(a));
  }
  zone.SetClosed(true);
  std::vector<TPoly2D> cuts(50);
  std::uniform_real_distribution<double> pos(4000, 16000), size(100, 700);
  for (TPoly2D& c : cuts) {
    const double x = pos(rng), y = pos(rng), s = size(rng);
    c.AddPoint(x, y), c.AddPoint(x + s, y + 0.3 * s), c.AddPoint(x + 0.6 * s, y + s);
    c.SetClosed(true);
  }
  TPlnsPrepared p;
  if (!PreparePlnsLayout(zone, 0, 0, 500, 500, p)) return 1;
  TPlnsLayoutInput in;
  in.Zona = &zone;
  for (const TPoly2D& c : cuts) in.Cut.push_back(&c);
  in.W = in.H = 500;
  in.nX = p.nX, in.nY = p.nY;
  in.Rtot = p.Rtot;
  in.NrStart = QStringLiteral("1");
  TRectRealList out;
  const bench::TRounds ours = bench::TimeRounds(3, [&] {
    out.Clear();
    CalcPlnsLayout(in, out, [] { return true; });
  });
  // The candidate index of each kept frame, row by row.
  std::string mine;
  for (int i = 0; i < out.Count(); ++i) {
    const TRectReal f = out.Get(i);
    const int r = int(std::lround((p.Rtot.Top - f.Top) / 500));
    const int c = int(std::lround((f.Left - p.Rtot.Left) / 500));
    if (!mine.empty()) mine += ' ';
    mine += std::to_string(r * (p.nX + 1) + c);
  }
  std::printf("grid layout: %d x %d candidates, %d kept, %s\n", p.nX + 1, p.nY + 1, out.Count(),
              ours.Text().c_str());

  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("case.json"));
  QJsonArray ring, cutRings;
  for (int i = 0; i < zone.Count(); ++i) ring.append(QJsonArray{zone.GetPoint(i).X, zone.GetPoint(i).Y});
  for (const TPoly2D& c : cuts) {
    QJsonArray a;
    for (int i = 0; i < c.Count(); ++i) a.append(QJsonArray{c.GetPoint(i).X, c.GetPoint(i).Y});
    cutRings.append(a);
  }
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly)) return 1;
  f.write(QJsonDocument(QJsonObject{{"zone", ring},
                                    {"cuts", cutRings},
                                    {"rtot", QJsonArray{p.Rtot.Left, p.Rtot.Bottom, p.Rtot.Right, p.Rtot.Top}},
                                    {"w", 500.0},
                                    {"h", 500.0},
                                    {"nx", p.nX},
                                    {"ny", p.nY}})
              .toJson());
  f.close();
  const std::string cmd = std::string(plovit::bench::PeerPython()) + " " PLOVIT_BENCH_DIR "/plns_layout_peer.py '" +
                          file.toStdString() + "' 3";
  FILE* py = popen(cmd.c_str(), "r");
  if (!py) return 1;
  std::string text;
  char buf[4096];
  while (size_t n = fread(buf, 1, sizeof buf, py)) text.append(buf, n);
  if (pclose(py) != 0) {
    std::fprintf(stderr, "shapely peer failed (python3-shapely installed?)\n");
    return 1;
  }
  const size_t nl = text.find('\n');
  const bench::TRounds peer = bench::ParseRounds(text.substr(0, nl));
  std::string theirs = text.substr(nl + 1);
  while (!theirs.empty() && (theirs.back() == '\n' || theirs.back() == '\r')) theirs.pop_back();
  if (theirs != mine) {
    std::fprintf(stderr, "the kept frames differ from shapely's\n");
    return 1;
  }
  std::printf("shapely: %s, same %d frames\n", peer.Text().c_str(), out.Count());
  bench::TableRow("plan sheets grid layout, 5,000 vertices, 50 cut zones", ours,
                  "shapely, prepared zone, cut zones in an STR tree", peer);
  return 0;
}
