// A sound sector work of some 300 MB: loaded into a work in a process of its
// own started through peakrun (its time and peak memory), beside a plain read
// of the file's bytes and python3's ElementTree iterparse over the same file
// (each element let go once it is read, the fastest low-memory form of that
// library), both started the same way. The file is written by the program's
// own writer. Before any figure is printed both sides must count the same
// properties and outline points; three rounds a side, taking turns, the
// medians compared with their range. The load's aim: a peak of at most three
// times the file's size.
//   bench_largework [ROWS]          (default 330000: about 300 MB)
//   bench_largework make ROWS FILE  (the file alone, to profile with)
//   bench_largework load FILE       (the child: one load; with BENCH_LARGEWORK_RSS
//                                    set it also tells what the loaded work holds)
//   bench_largework read FILE       (the child: the plain read)
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchTable.h"
#include "PeakRun.h"
#include "FileDocCad.h"
#include "Parcela.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

// Rows as a surveyor's sector holds them: an outline of 8 to 12 points, the
// property's own ids and areas, its street and numbers, a holder of its own,
// and a note on every third.
bool MakeFile(int n, const QString& file) {
  TFileDocCad src(true);
  src.OptSectCad().SaveFileBak = false;
  {
    TMemRowStore rows(kSectorColCount, n + 1);
    for (int r = 1; r <= n; ++r) {
      const double x = 500000 + (r % 500) * 40.123, y = 600000 + (r / 500) * 40.456;
      auto p = std::make_unique<TParcela>();
      const int k = 8 + r % 5;
      for (int i = 0; i < k; ++i) {
        TParcPoint pt;
        pt.SetNoPt(QString::number(r * 12 + i));
        const double a = 6.283185307179586 * i / k;
        pt.X = x + 15.0 * std::cos(a) + 0.001 * (r % 7);
        pt.Y = y + 15.0 * std::sin(a) + 0.002 * (r % 11);
        p->AddPoint(pt);
      }
      rows.SetOutline(r, std::move(p));
      rows.SetCell(wcIdTeren, r, QString::number(100000 + r));
      rows.SetCell(wcSupMas, r, QString::number(650 + r % 900) + QStringLiteral(".37"));
      rows.SetCell(wcStrada, r, QStringLiteral("Str. Mihai Viteazu"));
      rows.SetCell(wcNrPostal, r, QString::number(r % 300));
      rows.SetCell(wcTarla, r, QString::number(r % 40));
      rows.SetCell(wcParcela, r, QString::number(r % 97));
      rows.SetCell(wcPersoane, r,
                   QStringLiteral("1,POPESCU %1,ION,1%2,,,,Str. Lungă nr. %3,,,,,,,,,")
                       .arg(r)
                       .arg(800101000000LL + r * 7919LL % 1000000000LL)
                       .arg(r % 50));
      if (r % 3 == 0) rows.SetCell(16, r, QStringLiteral("observaţie de teren %1, gard de lemn pe latura de nord").arg(r));
    }
    src.Rows().TakeRows(rows);
  }
  TFileHandle h;
  if (!src.SaveToXmlFile(file, false, false, h)) {
    std::fprintf(stderr, "bench_largework: %s could not be written\n", qPrintable(file));
    return false;
  }
  return true;
}

int RunLoad(const QString& file) {
  TFileDocCad w(true);
  const auto t0 = bench::Clock::now();
  int32_t ver = 0;
  if (!w.LoadFromXmlFile(file, ver)) {
    std::fprintf(stderr, "bench_largework: the load failed\n");
    return 1;
  }
  const auto t1 = bench::Clock::now();
  const int rows = w.Rows().RowCount() - 1;
  long points = 0;
  for (int r = 1; r <= rows; ++r)
    if (const TParcela* p = w.Rows().Outline(r)) points += p->CountPoint();
  std::printf("%.6f %d %ld\n", bench::Seconds(t0, t1), rows, points);
  if (std::getenv("BENCH_LARGEWORK_RSS")) {
    const struct mallinfo2 mi = mallinfo2();
    std::fprintf(stderr, "in use %.1f MB, heap %.1f MB, mapped %.1f MB\n", mi.uordblks / 1048576.0,
                 mi.arena / 1048576.0, mi.hblkhd / 1048576.0);
    malloc_trim(0);
    QFile st(QStringLiteral("/proc/self/status"));
    if (st.open(QIODevice::ReadOnly))
      for (const QByteArray& l : st.readAll().split('\n'))
        if (l.startsWith("VmRSS") || l.startsWith("VmHWM")) std::fprintf(stderr, "%s\n", l.constData());
  }
  return 0;
}

int RunRead(const QString& file) {
  const auto t0 = bench::Clock::now();
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return 1;
  const QByteArray bytes = f.readAll();
  const auto t1 = bench::Clock::now();
  std::printf("%.6f %lld\n", bench::Seconds(t0, t1), (long long)bytes.size());
  return 0;
}

const char* kPeer = R"(
import sys, time
import xml.etree.ElementTree as ET
t = time.perf_counter()
rows = points = 0
depth = 0
for ev, e in ET.iterparse(sys.argv[1], events=('start', 'end')):
    if ev == 'start':
        depth += 1
        continue
    depth -= 1
    if depth == 2 and e.tag == 'Imobil':
        rows += 1
        points += len(e.findall('EntPoly/pnt'))
        e.clear()
print(time.perf_counter() - t, rows, points)
)";

bool PeakRun(const QString& program, const QStringList& args, QByteArray& out, long& kib) {
  return bench::PeakRun(QStringLiteral(PLOVIT_PEAKRUN), program, args, out, kib);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  cadastre::GWorkWithPts = true;
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc == 3 && mode == "load") return RunLoad(QString::fromLocal8Bit(argv[2]));
  if (argc == 3 && mode == "read") return RunRead(QString::fromLocal8Bit(argv[2]));
  if (argc == 4 && mode == "make") return MakeFile(std::atoi(argv[2]), QString::fromLocal8Bit(argv[3])) ? 0 : 1;
  const int n = argc > 1 ? std::atoi(argv[1]) : 330000;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("large.SCxml"));
  if (!MakeFile(n, file)) return 1;
  const double mb = QFileInfo(file).size() / 1048576.0;
  const std::string measure = "sound sector work of " + std::to_string(int(mb + 0.5)) + " MB: load";
  const QString self = QCoreApplication::applicationFilePath();
  QByteArray readOut;
  long readKib = 0;
  double tRead = 0;
  long long readBytes = 0;
  if (!PeakRun(self, {QStringLiteral("read"), file}, readOut, readKib) ||
      std::sscanf(readOut.constData(), "%lf %lld", &tRead, &readBytes) != 2)
    return 1;
  // Three rounds, the sides taking turns, each a process of its own; the
  // peak memory is the highest of a side's rounds.
  bench::TRounds tOurs, tPeer;
  long oursKib = 0, peerKib = 0;
  long oursRows = 0, oursPts = 0;
  for (int round = 0; round < 3; ++round) {
    QByteArray oursOut, peerOut;
    long oursK = 0, peerK = 0;
    if (!PeakRun(QString::fromLatin1(plovit::bench::PeerPython()), {QStringLiteral("-c"), QString::fromUtf8(kPeer), file}, peerOut,
                 peerK))
      return 1;
    if (!PeakRun(self, {QStringLiteral("load"), file}, oursOut, oursK)) {
      bench::TableDisagree(measure, "the load failed");
      return 1;
    }
    double tO = 0, tP = 0;
    long peerRows = 0, peerPts = 0;
    if (std::sscanf(oursOut.constData(), "%lf %ld %ld", &tO, &oursRows, &oursPts) != 3 ||
        std::sscanf(peerOut.constData(), "%lf %ld %ld", &tP, &peerRows, &peerPts) != 3) {
      bench::TableDisagree(measure, "the answers are not understood");
      return 1;
    }
    if (oursRows != n || peerRows != n || oursPts != peerPts) {
      std::fprintf(stderr, "bench_largework: ours %ld rows %ld points, python3 %ld rows %ld points\n", oursRows,
                   oursPts, peerRows, peerPts);
      bench::TableDisagree(measure, "the counts of properties or points differ");
      return 1;
    }
    tOurs.Add(tO);
    tPeer.Add(tP);
    oursKib = std::max(oursKib, oursK);
    peerKib = std::max(peerKib, peerK);
  }
  std::printf("%s: %ld rows, %ld points; load %s, peak %.1f MB (%.2f times the file); plain read %.3f s, "
              "peak %.1f MB; python3 iterparse %s, peak %.1f MB\n",
              measure.c_str(), oursRows, oursPts, tOurs.Text().c_str(), oursKib / 1024.0, oursKib / 1024.0 / mb,
              tRead, readKib / 1024.0, tPeer.Text().c_str(), peerKib / 1024.0);
  bench::TableRow(measure, tOurs, "python3 ElementTree iterparse, elements cleared", tPeer);
  std::printf("ROW\t%s: peak memory\t%.1f MB\tthree times the file %.1f MB\t%.2f\n", measure.c_str(),
              oursKib / 1024.0, 3 * mb, 3 * mb / (oursKib / 1024.0));
  std::fflush(stdout);
  return 0;
}
