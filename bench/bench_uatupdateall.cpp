// The UAT editor's update of all rows from their sector files: 300 sector
// files of 500 properties with their outlines, 30 of them rewritten with a
// new sector number after the table was filled. Beside it a python3 script
// doing the same work: it reads every file with xml.etree and takes from it
// what the row shows: the sector number (compared with the table's), the
// properties' count and first and last land identifiers, the author, and the
// sector's outer outline (the properties' outlines joined: the sides two
// outlines share cancel out) with its area. Both must find the same changed
// rows, counts, identifiers and outline areas before the ratio is printed. A second run stopped after 100 rows shows that the rows it did
// not reach stay as they were, and the progress it gave.
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>

#include "BenchTable.h"
#include "UatSectorPeer.h"
#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "Parcela.h"
#include "UATMessages.h"
#include "UATRenum.h"
#include "WorkRowStore.h"

namespace {

constexpr int kFiles = 300;
constexpr int kProps = 500;

std::unique_ptr<plovit::cadastre::TParcela> Square(double x, double y, double d) {
  auto p = std::make_unique<plovit::cadastre::TParcela>();
  const double xs[] = {x, x + d, x + d, x}, ys[] = {y, y, y + d, y + d};
  for (int i = 0; i < 4; ++i) {
    plovit::cadastre::TParcPoint pt;
    pt.X = xs[i];
    pt.Y = ys[i];
    p->AddPoint(pt);
  }
  return p;
}

bool WriteSector(const QString& file, int s, const QString& nr) {
  using namespace plovit::cadastre;
  TFileDocCad w(true);
  TMemRowStore r(kSectorColCount, kProps + 1);
  for (int p = 1; p <= kProps; ++p) {
    r.SetCell(wcIdTeren, p, QString::number(s * kProps + p));
    r.SetOutline(p, Square(500000 + (p - 1) % 25 * 10, 600000 + s * 1000 + (p - 1) / 25 * 10, 10));
  }
  w.Rows().TakeRows(r);
  w.Info().SectNr = nr;
  plovit::TFileHandle h;
  return w.SaveToXmlFile(file, false, false, h);
}

struct TSteps : plovit::cadastre::TWorkProgress {
  int steps = 0;
  void Start(int) override {}
  void Step() override { ++steps; }
  void Finish() override {}
};

}  // namespace

int main() {
  using namespace plovit;
  using namespace plovit::cadastre;
  QTemporaryDir tmp;
  TMemRowStore rows(kUATSectorColCount, kFiles + 1);
  gui::TUATUpdateHooks h;
  h.fileOf = [&](int r) { return tmp.filePath(rows.Cell(kUATColFile, r)); };
  h.shortNameOf = [](const QString& f) { return QFileInfo(f).fileName(); };
  for (int s = 0; s < kFiles; ++s) {
    const QString name = QStringLiteral("S%1.SCxml").arg(s + 1);
    if (!WriteSector(tmp.filePath(name), s, QString::number(s + 1))) {
      std::fprintf(stderr, "the sector file %s was not written\n", qPrintable(name));
      return 1;
    }
    rows.SetCell(kUATColFile, s + 1, name);
  }
  gui::UATUpdateAllRows(rows, h);  // the table filled from its files
  for (int s = 0; s < kFiles; s += kFiles / 30)
    WriteSector(tmp.filePath(QStringLiteral("S%1.SCxml").arg(s + 1)), s, QStringLiteral("N%1").arg(s + 1));
  {
    QFile list(tmp.filePath("table.txt"));
    if (!list.open(QIODevice::WriteOnly)) return 1;
    for (int r = 1; r <= kFiles; ++r)
      list.write(QStringLiteral("%1 %2 %3\n").arg(r).arg(rows.Cell(kUATColFile, r), rows.Cell(gui::kUATColSectNr, r)).toUtf8());
  }
  TMemRowStore before(kUATSectorColCount, kFiles + 1);
  for (int r = 0; r <= kFiles; ++r)
    for (int c = 0; c < kUATSectorColCount; ++c) before.SetCell(c, r, rows.Cell(c, r));
  const auto restore = [&] {
    for (int r = 1; r <= kFiles; ++r) rows.SetCell(gui::kUATColSectNr, r, before.Cell(gui::kUATColSectNr, r));
  };
  // Stopped after 100 rows: the rows after them untouched.
  {
    TSteps progress;
    int seen = 0;
    gui::TUATUpdateHooks stop = h;
    stop.progress = &progress;
    stop.stopped = [&] { return ++seen > 100; };
    const gui::TUATUpdateAll r = gui::UATUpdateAllRows(rows, stop);
    int untouched = 0;
    for (int row = 101; row <= kFiles; ++row) untouched += rows.Cell(gui::kUATColSectNr, row) == before.Cell(gui::kUATColSectNr, row);
    std::printf("stopped run: stopped %d after %d progress steps, %d of %d rows past the stop unchanged\n", int(r.Stopped),
                progress.steps, untouched, kFiles - 100);
    if (!r.Stopped || untouched != kFiles - 100) {
      bench::TableDisagree("UAT update of all rows", "the stopped run changed rows it did not reach");
      return 1;
    }
    restore();
  }
  QStringList changed;
  const bench::TRounds ours = bench::TimeRounds(3, [&] {
    restore();
    // The stamps as filled, so that every run finds the same rows.
    const gui::TUATUpdateAll r = gui::UATUpdateAllRows(rows, h);
    changed.clear();
    for (int row = 1; row <= kFiles; ++row)
      if (rows.Cell(gui::kUATColSectNr, row) != before.Cell(gui::kUATColSectNr, row)) changed << QString::number(row);
    std::printf("ours: %d rows updated of %d with a file\n", r.Updated, r.WithFile);
  });
  const char* script =
      "import sys,os,time\n"
      "import xml.etree.ElementTree as ET\n"
      "d=sys.argv[1]\n"
      "rows=[l.split() for l in open(os.path.join(d,'table.txt'))]\n"
      PLOVIT_UAT_SECTOR_PEER
      "def run():\n"
      "  out=[];all=[]\n"
      "  for row,name,nr in rows:\n"
      "    x=sector(os.path.join(d,name));all.append(x)\n"
      "    if x[0]!=nr: out.append(row)\n"
      "  return out,all\n"
      "times=[]\n"
      "for _ in range(3):\n"
      "  t=time.perf_counter(); r,a=run(); times.append(time.perf_counter()-t)\n"
      "print(len(r),','.join(r),sum(x[4] for x in a),sum(x[5] for x in a),sum(x[6] for x in a),\n"
      "      '%.6f'%sum(x[7] for x in a))\n"
      "print(' '.join('%.6f'%t for t in times))\n";
  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {"-c", script, tmp.path()});
  if (!py.waitForFinished(600000) || py.exitCode() != 0) {
    bench::TableDisagree("UAT update of all rows", "the python3 script did not run");
    return 1;
  }
  const QList<QByteArray> answer = py.readAllStandardOutput().trimmed().split('\n');
  const QList<QByteArray> out = answer.value(0).split(' ');
  const bench::TRounds peer = bench::ParseRounds(answer.value(1).toStdString());
  long long count = 0, firstIds = 0, lastIds = 0;
  double area = 0;
  for (int r = 1; r <= kFiles; ++r) {
    count += rows.Cell(kUATColImobCount, r).toLongLong();
    firstIds += rows.Cell(gui::kUATColIdFirst, r).toLongLong();
    lastIds += rows.Cell(gui::kUATColIdLast, r).toLongLong();
    area += rows.Cell(gui::kUATColArea, r).toDouble();
  }
  if (out.size() != 6 || peer.s.size() != 3 || out[0].toInt() != changed.size() || QString::fromUtf8(out[1]) != changed.join(u',') ||
      out[2].toLongLong() != count || out[3].toLongLong() != firstIds || out[4].toLongLong() != lastIds ||
      std::abs(out[5].toDouble() - area) > 1e-6) {
    std::fprintf(stderr, "python3: %s\nours: %s %lld %lld %lld %.6f\n", out.join(' ').constData(),
                 qPrintable(changed.join(u',')), count, firstIds, lastIds, area);
    bench::TableDisagree("UAT update of all rows", "the changed rows differ");
    return 1;
  }
  bench::TableRow("UAT update of all rows, 300 sector files of 500 properties", ours,
                  "python3 xml.etree, outline joined", peer);
  return 0;
}
