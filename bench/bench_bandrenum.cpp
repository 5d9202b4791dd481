// The cadastral renumbering over bands: a sector of 20,000 properties
// (rotated rectangles on a jittered grid, half of them with a label point
// elsewhere inside), centred and turned by 30 degrees, numbered over bands
// of 50 m shifted by -7 m from the top-right corner; beside a python3
// script with shapely doing the same (centroids, band index, serpentine
// sort) on the same outlines. The row is printed only when both give the
// same order, after three rounds a side (the medians compared, with their
// range). A run stopped at its first progress report leaves every
// identifier as it was.
#include "BandRenumber.h"
#include "BenchTable.h"
#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"

#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <atomic>
#include <cmath>
#include <cstdio>

using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

const char* kPeer = R"PY(
import sys, math, time
from shapely.geometry import Polygon
rows = []
for line in open(sys.argv[1]):
    f = line.split()
    lab = int(f[0])
    lx, ly = float(f[1]), float(f[2])
    pts = [(float(f[i]), float(f[i + 1])) for i in range(3, len(f), 2)]
    rows.append((lab, lx, ly, pts))
L, DY, corner, rot = float(sys.argv[2]), float(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
tol = 1e-6
allx = [x for r in rows for x, _ in r[3]]
ally = [y for r in rows for _, y in r[3]]
cx, cy = (min(allx) + max(allx)) / 2, (min(ally) + max(ally)) / 2
a = -rot * math.pi / 180
c, s = math.cos(a), math.sin(a)
def turn(x, y):
    x, y = x - cx, y - cy
    return x * c - y * s, x * s + y * c
polys = []
for lab, lx, ly, pts in rows:
    polys.append((lab, turn(lx, ly), [turn(x, y) for x, y in pts]))
def number():
    ymax = max(y for _, _, p in polys for _, y in p)
    ymin = min(y for _, _, p in polys for _, y in p)
    d = DY
    while d < 0:
        d += L
    ytop = ymax + d
    n = 0
    while ytop - n * L >= ymin - L:
        n += 1
    lines = [ytop - j * L for j in range(n)]
    keys = []
    for i, (lab, lpt, pts) in enumerate(polys):
        if lab:
            x, y = lpt
        else:
            cen = Polygon(pts).centroid
            x, y = cen.x, cen.y
        k = int(math.floor((ytop - y) / L)) + 1
        k = min(max(k, 1), n - 1)
        while k > 1 and y > lines[k - 1] + tol:
            k -= 1
        while k < n - 1 and y <= lines[k] + tol:
            k += 1
        if not (lines[k] + tol < y <= lines[k - 1] + tol):
            continue
        ltr = (k % 2 == 1) == (corner != 1)
        keys.append((k, x if ltr else -x, i))
    keys.sort()
    order = [i for _, _, i in keys]
    return order
times = []
for _ in range(3):
    t0 = time.perf_counter()
    order = number()
    times.append(time.perf_counter() - t0)
print(' '.join('%.6f' % t for t in times))
print(' '.join(map(str, order)))
)PY";

}  // namespace

int main() {
  const int nx = 200, ny = 100;
  const double L = 50, DY = -7, rot = 30;
  const int corner = bcTopRight;
  QRandomGenerator gen(124);
  TImobile imob;
  QTemporaryDir tmp;
  QFile file(tmp.filePath("outlines.txt"));
  if (!file.open(QIODevice::WriteOnly)) return 1;
  QTextStream out(&file);
  out.setRealNumberPrecision(17);
  int row = 1;
  for (int i = 0; i < nx; ++i)
    for (int j = 0; j < ny; ++j) {
      const double cx = 500000 + 30 * i + gen.bounded(8.0), cy = 400000 + 30 * j + gen.bounded(8.0);
      const double w = 6 + gen.bounded(8.0), h = 6 + gen.bounded(8.0), a = gen.bounded(M_PI);
      auto* p = new TParcela;
      p->SetIsTeren(true);
      const double ca = std::cos(a), sa = std::sin(a);
      for (auto [u, v] : {std::pair{-w, -h}, std::pair{w, -h}, std::pair{w, h}, std::pair{-w, h}})
        p->AddPoint(cx + (u * ca - v * sa) / 2, cy + (u * sa + v * ca) / 2);
      const bool label = gen.bounded(2) == 1;
      if (label) {
        p->FHasXYeti = true;
        p->FXeti = cx + gen.bounded(2.0) - 1;
        p->FYeti = cy + gen.bounded(2.0) - 1;
      }
      p->SetCentroid(false);
      auto* im = new TImobil;
      im->Parcele.Add(p);
      im->FIdxTab = row++;
      im->FIdTeren = QStringLiteral("old");
      imob.Add(im);
      out << (label ? 1 : 0) << ' ' << p->FXeti << ' ' << p->FYeti;
      for (const TParcPoint& pt : p->LstPoint()) out << ' ' << pt.X << ' ' << pt.Y;
      out << '\n';
    }
  out.flush();
  file.close();

  CentreWorkingCopy(imob);
  TBandRotation turn;
  turn.SetRotation(imob, rot);
  TBandParams params;
  params.Width = L;
  params.Shift = DY;
  params.Corner = corner;

  // Stopped at its first report: nothing changes.
  {
    const TBandDisplay d = BuildBandDisplay(BandCommonExtent(imob), params, true);
    std::atomic_bool stop{false};
    int reports = 0;
    const TBandNumbering r = NumberByBands(imob, d, corner, 1, &stop, [&](int, int) {
      ++reports;
      stop = true;
    });
    int kept = 0;
    for (int i = 0; i < imob.Count(); ++i) kept += imob.GetImobil(i)->FIdTeren == QLatin1String("old") ? 1 : 0;
    std::printf("stopped run: %d progress report(s), stopped %d, %d of %d identifiers kept\n", reports, int(r.Stopped),
                kept, imob.Count());
    if (!r.Stopped || kept != imob.Count()) {
      plovit::bench::TableDisagree("band renumbering, stop", "a stopped run changed the working copy");
      return 1;
    }
  }

  std::vector<int> order;
  const plovit::bench::TRounds tOurs = plovit::bench::TimeRounds(3, [&] {
    const TBandDisplay d = BuildBandDisplay(BandCommonExtent(imob), params, true);
    order = BandNumberingOrder(imob, d, corner);
    NumberByBands(imob, d, corner, 1);
  });

  // The system's python3, which has its shapely package.
  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {"-c", kPeer, file.fileName(), QString::number(L), QString::number(DY), QString::number(corner),
                       QString::number(rot)});
  const std::string measure = "band renumbering, 20,000 properties (bands, centroids, serpentine order)";
  if (!py.waitForFinished(600000) || py.exitCode() != 0) {
    std::fprintf(stderr, "%s\n", py.readAllStandardError().constData());
    plovit::bench::TableDisagree(measure, "python3 shapely did not run");
    return 1;
  }
  const QList<QByteArray> lines = py.readAllStandardOutput().split('\n');
  std::vector<int> peer;
  for (const QByteArray& w : lines.value(1).split(' '))
    if (!w.isEmpty()) peer.push_back(w.toInt());
  std::printf("ours numbered %zu properties, the peer %zu; ours %s\n", order.size(), peer.size(),
              tOurs.Text().c_str());
  if (order != peer || order.empty()) {
    size_t k = 0;
    while (k < order.size() && k < peer.size() && order[k] == peer[k]) ++k;
    std::fprintf(stderr, "the orders differ from position %zu\n", k);
    plovit::bench::TableDisagree(measure, "the orders differ");
    return 1;
  }
  plovit::bench::TableRow(measure, tOurs, "python3 shapely centroids, outlines turned before its clock",
                          plovit::bench::ParseRounds(lines.value(0).toStdString()));
  return 0;
}
