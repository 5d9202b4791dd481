// The UAT limit's notations over all sector files: 50 sector files of 2,000
// properties each marked by the marking run (the side polygons of the UAT
// limit, every file loaded, marked and written once), beside a python3
// shapely script classifying the same parcels against the same side
// polygons. Three rounds a side, the medians compared with their range. Both
// must name the same number of properties before the ratio is printed. The run's progress is shown per file (on stderr).
//   bench_uatlimits [SECTORS] [PROPERTIES]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <string>

#include "BenchTable.h"
#include "FileDocCad.h"
#include "FileUAT.h"
#include "Imobil.h"
#include "MsgListSC.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "UATLimitRun.h"
#include "UATLimits.h"
#include "VudGlobals.h"
#include "WorkPathsVUD.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

std::string Run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (size_t k = fread(buf, 1, sizeof buf, p)) out.append(buf, k);
  return pclose(p) == 0 ? out : std::string();
}

constexpr double kSide = 100000;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int nSect = argc > 1 ? std::atoi(argv[1]) : 50;
  const int nProp = argc > 2 ? std::atoi(argv[2]) : 2000;
  QTemporaryDir dir;
  GDirSectorFiles = dir.path() + "/";
  QFile parcels(dir.filePath("parcels.txt"));
  if (!parcels.open(QIODevice::WriteOnly)) return 1;
  QTextStream ps(&parcels);
  // Along the four sides of the square limit, squares of 20 m straddling the
  // side (some at the corners, reaching two sides), every fifth inside.
  TMemRowStore sectors(kUATSectorColCount, nSect + 1);
  long k = 0;
  for (int s = 1; s <= nSect; ++s) {
    TFileDocCad w(true);
    w.SetStringsGridRowsSize(nProp + 1);
    for (int i = 1; i <= nProp; ++i, ++k) {
      const int side = int(k % 4);
      const double t = double((k * 7919) % 100000) / 100000.0 * kSide;
      double cx = 0, cy = 0;
      switch (side) {
        case 0: cx = t, cy = 0; break;
        case 1: cx = kSide, cy = t; break;
        case 2: cx = kSide - t, cy = kSide; break;
        default: cx = 0, cy = kSide - t; break;
      }
      if (k % 5 == 0) cx = 5000 + double(k % 900) * 100, cy = 5000 + double(k % 700) * 120;
      TImobil im;
      auto* land = new TParcela();
      const double x0 = cx - 10.5, y0 = cy - 9.5;
      land->AddPoint(x0, y0), land->AddPoint(x0 + 20, y0 - 1), land->AddPoint(x0 + 21, y0 + 19),
          land->AddPoint(x0 + 1, y0 + 20);
      land->SetIsTeren(true);
      TSubParcela sp;
      sp.CategFol = "A";
      sp.Smas = 400;
      land->SubParceleList.Add(sp);
      im.Parcele.Add(land);
      for (int v = 0; v < 4; ++v) ps << land->GetPoint(v).X << ' ' << land->GetPoint(v).Y << (v < 3 ? ' ' : '\n');
      w.Rows().SetCell(wcIdTeren, i, QString::number(k + 1));
      w.Rows().SetCell(wcImobil, i, im.SaveToCsvString(u','));
    }
    w.Info().SectNr = QString::number(s);
    const QString name = QStringLiteral("S%1.SCxml").arg(s);
    TFileHandle h;
    if (!w.SaveToXmlFile(dir.filePath(name), false, false, h)) return 2;
    // A copy as written, for every round to start from the unmarked file.
    if (!QDir().mkpath(dir.filePath("unmarked")) ||
        !QFile::copy(dir.filePath(name), dir.filePath("unmarked/" + name)))
      return 2;
    sectors.SetCell(2, s, QString::number(s));
    sectors.SetCell(kUATColFile, s, name);
  }
  ps.flush();
  parcels.close();
  TFileUAT uat;
  uat.Sectors().TakeRows(sectors);

  TParcela lim;
  for (auto [x, y] : {std::pair{0.0, 0.0}, {kSide, 0.0}, {kSide, kSide}, {0.0, kSide}}) lim.AddPoint(x, y);
  lim.SetMinMaxForAllPoints();
  TLimJobUAT job;
  job.Kind = TLimJobUAT::AddNotare;
  job.TipLimUAT = tluUAT;
  job.Nota1 = QStringLiteral("vecin ...");
  job.Nota2 = QStringLiteral("vecini ... şi ...");
  job.NotationType = nltObs;
  job.ParcLim = &lim;
  const char* names[] = {"Sud", "Est", "Nord", "Vest"};
  job.VecLimUAT.SetCountVecNumeUAT(4);
  job.VecLimUAT.SetCountVecLatUAT(4);
  for (int i = 0; i < 4; ++i) {
    job.VecLimUAT.SetVecNumeUAT(i, QString::fromLatin1(names[i]));
    job.VecLimUAT.SetVecLatUAT(i, {i, (i + 1) % 4, i});
  }
  // The side polygons for the peer, written as the run builds them.
  {
    QFile zf(dir.filePath("zones.txt"));
    if (!zf.open(QIODevice::WriteOnly)) return 1;
    QTextStream zs(&zf);
    zs.setRealNumberPrecision(17);
    for (const auto& z : BuildSidePolygonsUAT(lim, job.VecLimUAT)) {
      zs << z->FCadHnd;
      for (const TParcPoint& p : z->LstPoint()) zs << ' ' << p.X << ' ' << p.Y;
      zs << '\n';
    }
  }

  sc::TMsgListSC list;
  sc::SetMsgListViewSC(&list);
  TLimRunHooksUAT hooks;
  hooks.IsHeld = [](const QString&) { return false; };
  int files = 0;
  hooks.Written = [&](int row, const QString&) {
    ++files;
    std::fprintf(stderr, "\rfile %d of %d (row %d)", files, nSect, row);
  };
  // Three rounds, each over the files as written (put back before its clock);
  // every round must mark as many properties as the first.
  TLimRunResultUAT res;
  bench::TRounds ours;
  bool sameRounds = true;
  for (int round = 0; round < 3; ++round) {
    for (int s = 1; s <= nSect; ++s) {
      const QString name = QStringLiteral("S%1.SCxml").arg(s);
      if (!QFile::remove(dir.filePath(name)) || !QFile::copy(dir.filePath("unmarked/" + name), dir.filePath(name)))
        return 2;
    }
    files = 0;
    const int before = res.Found;
    const auto t0 = bench::Clock::now();
    sc::TUATReportRun run;
    res = RunLimitMarkingUAT(run, uat, job, hooks);
    ours.Add(bench::Seconds(t0, bench::Clock::now()));
    if (round > 0 && res.Found != before) sameRounds = false;
  }
  std::fprintf(stderr, "\n");
  sc::SetMsgListViewSC(nullptr);

  const std::string script =
      "import sys, time\n"
      "from shapely.geometry import Polygon, Point\n"
      "from shapely.prepared import prep\n"
      "def classify():\n"
      "    L = Polygon([(0,0),(%1,0),(%1,%1),(0,%1)])\n"
      "    zones = []\n"
      "    for line in open(sys.argv[2]):\n"
      "        f = line.split()\n"
      "        c = list(map(float, f[1:]))\n"
      "        zones.append(prep(Polygon(list(zip(c[0::2], c[1::2])))))\n"
      "    n = 0\n"
      "    for line in open(sys.argv[1]):\n"
      "        c = list(map(float, line.split()))\n"
      "        pts = list(zip(c[0::2], c[1::2]))\n"
      "        P = Polygon(pts)\n"
      "        if not P.overlaps(L): continue\n"
      "        if any(any(z.contains(Point(v)) for v in pts) for z in zones): n += 1\n"
      "    return n\n"
      "times = []\n"
      "for _ in range(3):\n"
      "    t0 = time.perf_counter()\n"
      "    n = classify()\n"
      "    times.append(time.perf_counter() - t0)\n"
      "print(n)\n"
      "print(' '.join('%.6f' % t for t in times))\n";
  QFile py(dir.filePath("peer.py"));
  if (!py.open(QIODevice::WriteOnly)) return 1;
  py.write(QString::fromLatin1(script).arg(kSide, 0, 'f', 1).toUtf8());
  py.close();
  const std::string out = Run(std::string(plovit::bench::PeerPython()) + " '" + dir.filePath("peer.py").toStdString() + "' '" +
                              dir.filePath("parcels.txt").toStdString() + "' '" +
                              dir.filePath("zones.txt").toStdString() + "'");
  long peerCount = -1;
  const size_t nl = out.find('\n');
  const bench::TRounds peerTime = bench::ParseRounds(nl == std::string::npos ? std::string() : out.substr(nl + 1));
  if (std::sscanf(out.c_str(), "%ld", &peerCount) != 1 || peerTime.s.size() != 3) {
    std::fprintf(stderr, "the shapely peer did not run (python3 with shapely is needed)\n");
    return 3;
  }
  std::printf("marked %d of %d properties in %d files; shapely names %ld\n", res.Found, res.Examined,
              int(res.Written.size()), peerCount);
  if (peerCount != res.Found || res.End != TLimRunEndUAT::Done || !sameRounds) {
    std::fprintf(stderr, "the two sides disagree: ours %d, shapely %ld\n", res.Found, peerCount);
    return 4;
  }
  bench::TableRow("UAT limit notations, " + std::to_string(nSect) + " x " + std::to_string(nProp) + " properties",
                  ours, "shapely prepared side polygons, files of outlines read inside its clock", peerTime);
  return 0;
}
