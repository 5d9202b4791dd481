// The UAT plan: 50 sector files of 2,000 properties each turned into three
// of the plan's layers (the sectors, the properties and the UAT limit; the
// UAT has no built-up area or tarla limits, its properties no buildings and
// no postal-number layer is asked for) by the whole-UAT run, beside
// python3's osgeo.ogr writing the same layers, reading the properties'
// outlines from the same sector files inside its clock as ours does. Both
// sides' feature counts, read back by ogr, must agree before the ratio is
// printed; three whole runs a side, the medians compared with their range.
// The run's progress is shown
// per sector (on stderr).
//   bench_uatplan [SECTORS] [PROPERTIES]
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <string>

#include "BenchTable.h"
#include "DeliveryUAT.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "Parcela.h"
#include "ProcessFlag.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

struct TSectorProgress : TWorkProgress {
  int steps = 0, total = 0;
  void Start(int count) override { total = count; }
  void Step() override { ++steps; }
  void Finish() override {}
};

std::string Run(const std::string& cmd) {
  std::string out;
  FILE* p = popen(cmd.c_str(), "r");
  if (!p) return out;
  char buf[4096];
  while (size_t k = fread(buf, 1, sizeof buf, p)) out.append(buf, k);
  return pclose(p) == 0 ? out : std::string();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int nSect = argc > 1 ? std::atoi(argv[1]) : 50;
  const int nProp = argc > 2 ? std::atoi(argv[2]) : 2000;
  QTemporaryDir dir;
  // The same outlines for both sides: one text line per polygon
  // (layer;attributes;x y,x y,...).
  QFile outlines(dir.filePath("outlines.txt"));
  if (!outlines.open(QIODevice::WriteOnly)) return 1;
  QTextStream os(&outlines);
  TDeliveryUATWork w;
  w.Folder = dir.filePath("ours");
  w.TeritAdm = QStringLiteral("Bascov");
  w.Jud = QStringLiteral("Arges");
  w.Siruta = w.Sirsup = 13347;
  w.OptSectCad.SaveCGxml = w.OptSectCad.SaveFiseDate = w.OptSectCad.SaveOpis = w.OptSectCad.SaveRegCad = false;
  w.OptSectCad.SaveRTF = w.OptSectCad.SavePDF = w.OptSectCad.SaveImobZIP = false;
  w.OptSectCad.ClearDir = true;
  w.OptUAT.SaveShp = true;
  w.OptUAT.SaveNrPostShp = false;
  const int side = 64;  // properties per row of a sector's grid
  for (int s = 1; s <= nSect; ++s) {
    const double y0 = 400000 + (s - 1) * 2000.0;
    TFileDocCad sc(true);
    TMemRowStore rows(kSectorColCount, nProp + 1);
    for (int p = 1; p <= nProp; ++p) {
      const double x = 500000 + ((p - 1) % side) * 20.0, y = y0 + ((p - 1) / side) * 20.0;
      TImobil im;
      im.FIdTeren = QString::number(s * 100000 + p);
      auto* land = new TParcela;
      land->SetIsTeren(true);
      for (auto [dx, dy] : {std::pair{0, 0}, {18, 0}, {18, 18}, {0, 18}}) land->AddPoint(x + dx, y + dy);
      im.Parcele.Add(land);
      rows.SetCell(wcIdTeren, p, im.FIdTeren);
      rows.SetCell(wcImobil, p, im.SaveToCsvString(ChCsvGrid));
      os << "IMOBILE;" << im.FIdTeren << ";" << w.Sirsup << ";" << s << ";" << x << " " << y << "," << x + 18 << " "
         << y << "," << x + 18 << " " << y + 18 << "," << x << " " << y + 18 << "\n";
    }
    sc.Rows().TakeRows(rows);
    sc.Info().SectNr = QString::number(s);
    TFileHandle h;
    const QString f = dir.filePath(QStringLiteral("s%1.SCxml").arg(s));
    if (!sc.SaveToXmlFile(f, false, false, h)) return 1;
    ReleaseFileLock(h);
    TDeliveryUATSector row;
    row.Row = s;
    row.SectNr = QString::number(s);
    row.File = f;
    row.ImobCount = nProp;
    const double x1 = 500000 + side * 20.0, y1 = y0 + ((nProp + side - 1) / side) * 20.0;
    for (auto [x, y] : {std::pair{500000.0, y0}, {x1, y0}, {x1, y1}, {500000.0, y1}}) row.Outline.AddPoint(x, y, 0);
    os << "SECTOARE;" << w.Sirsup << ";" << w.Jud << ";" << w.TeritAdm << ";" << s << ";500000 " << y0 << "," << x1
       << " " << y0 << "," << x1 << " " << y1 << ",500000 " << y1 << "\n";
    w.Sectors.push_back(std::move(row));
  }
  const double yTop = 400000 + nSect * 2000.0;
  for (auto [x, y] : {std::pair{499000.0, 399000.0}, {502000.0, 399000.0}, {502000.0, yTop}, {499000.0, yTop}})
    w.ConturUAT.AddPoint(x, y, 0);
  os << "LIMITA;" << w.Sirsup << ";" << w.Jud << ";" << w.TeritAdm << ";499000 399000,502000 399000,502000 " << yTop
     << ",499000 " << yTop << "\n";
  os.flush();
  outlines.close();
  std::fprintf(stderr, "%d sector files of %d properties made\n", nSect, nProp);

  TSectorProgress bar;
  TDeliveryUATRun start;
  start.Progress = &bar;
  int sectorsSeen = 0;
  start.Line = [&](const QString& t, int level, bool) {
    if (level == 0 && t.startsWith(QStringLiteral("Sector cadastral "))) {
      ++sectorsSeen;
      std::fprintf(stderr, "\r%s (%d/%d, step %d)", qPrintable(t), sectorsSeen, nSect, bar.steps);
    }
  };
  // Three whole runs, each writing the plan over the last one's, as the
  // peer's rounds do; every one must end complete.
  TDeliveryUATRun run;
  bool allComplete = true;
  bench::TRounds ours;
  for (int round = 0; round < 3; ++round) {
    run = start;
    sectorsSeen = 0;
    const auto t0 = bench::Clock::now();
    ProcessRunning = true;
    SaveDocsAllSectors(w, run);
    ours.Add(bench::Seconds(t0, bench::Clock::now()));
    allComplete = allComplete && run.Complete;
  }
  std::fprintf(stderr, "\n");
  if (!allComplete) {
    std::fprintf(stderr, "the run did not end complete: %s\n", qPrintable(run.Incomplete.join(u'\n')));
    return 1;
  }
  const QString plan = DeliveryUATPlanDir(w.Folder, w.TeritAdm);
  const std::string cmd = std::string(plovit::bench::PeerPython()) + " " PLOVIT_BENCH_DIR "/uatplan_peer.py '" +
                          dir.filePath("outlines.txt").toStdString() + "' '" + dir.filePath("peer").toStdString() +
                          "' '" + plan.toStdString() + "' '" + dir.path().toStdString() + "' " +
                          std::to_string(w.Sirsup);
  const std::string out = Run(cmd);
  // The rounds' times on the first line, then both sides' feature counts.
  const size_t nl = out.find('\n');
  const bench::TRounds peer = bench::ParseRounds(out.substr(0, nl));
  char counts[512] = {0}, ourCounts[512] = {0};
  if (nl == std::string::npos || peer.s.size() != 3 ||
      std::sscanf(out.c_str() + nl + 1, "%511s %511s", counts, ourCounts) != 2) {
    std::fprintf(stderr, "the python3 peer's answer is not understood: %s\n", out.c_str());
    return 1;
  }
  if (std::string(counts) != ourCounts) {
    std::fprintf(stderr, "feature counts differ: python3 %s, ours %s\n", counts, ourCounts);
    return 1;
  }
  std::printf("ours: %d layers, counts %s, %s; python3 osgeo.ogr: same counts, %s\n", run.SavedShp,
              ourCounts, ours.Text().c_str(), peer.Text().c_str());
  bench::TableRow("UAT plan: " + std::to_string(nSect) + " sectors x " + std::to_string(nProp) +
                      " properties, layers written",
                  ours, "python3 osgeo.ogr, the sector files read inside its clock", peer);
  return 0;
}
