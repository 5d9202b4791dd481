// The UAT editor's re-reading of the rows whose sector files changed on
// disk: 300 sector files of 40 properties with their outlines, 30 of them
// rewritten with a new sector number and a later time. Beside it a python3
// script doing the same work: it compares each file's os.stat time (as the
// table stores it) with the stored stamp, reads the changed ones with
// xml.etree, and takes from each what the row shows: the sector number, the
// properties' count and first and last land identifiers, the author, and the
// sector's outer outline (the properties' outlines joined: the sides two
// outlines share cancel out) with its area. Both must re-read the same rows,
// find the same sector numbers, counts and outline areas before the ratio is
// printed.
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "BenchTable.h"
#include "UatSectorPeer.h"
#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "GenUATSync.h"
#include "Parcela.h"
#include "UATRenum.h"
#include "UATSectorRows.h"
#include "WorkRowStore.h"

namespace {

constexpr int kFiles = 300;
constexpr int kChanged = 30;
constexpr int kProps = 40;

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
    r.SetOutline(p, Square(500000 + (p - 1) % 8 * 10, 600000 + s * 100 + (p - 1) / 8 * 10, 10));
  }
  w.Rows().TakeRows(r);
  w.Info().SectNr = nr;
  w.Info().Siruta = 54975;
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
  for (int s = 0; s < kFiles; ++s) {
    const QString name = QStringLiteral("S%1.SCxml").arg(s + 1);
    if (!WriteSector(tmp.filePath(name), s, QString::number(s + 1))) {
      std::fprintf(stderr, "the sector file %s was not written\n", qPrintable(name));
      return 1;
    }
    rows.SetCell(gui::kUATColSectNr, s + 1, QString::number(s + 1));
    rows.SetCell(kUATColFile, s + 1, name);
  }
  for (int s = 0; s < kFiles; ++s) rows.SetCellTag(kUATColFile, s + 1, gui::UATFileStamp(tmp.filePath(rows.Cell(kUATColFile, s + 1))));
  std::vector<int64_t> stored(kFiles + 1);
  for (int r = 1; r <= kFiles; ++r) stored[size_t(r)] = rows.CellTag(kUATColFile, r);
  // Every tenth file rewritten later with another number.
  for (int s = 0; s < kFiles; s += kFiles / kChanged) {
    const QString f = tmp.filePath(QStringLiteral("S%1.SCxml").arg(s + 1));
    WriteSector(f, s, QStringLiteral("N%1").arg(s + 1));
    QFile h(f);
    if (!h.open(QIODevice::ReadWrite) ||
        !h.setFileTime(QDateTime::currentDateTime().addSecs(300), QFileDevice::FileModificationTime))
      return 1;
  }
  {
    QFile list(tmp.filePath("stamps.txt"));
    if (!list.open(QIODevice::WriteOnly)) return 1;
    for (int r = 1; r <= kFiles; ++r)
      list.write(QStringLiteral("%1 %2\n").arg(rows.Cell(kUATColFile, r)).arg(stored[size_t(r)]).toUtf8());
  }
  gui::TUATSectorFiles files(rows, [&](int r) { return tmp.filePath(rows.Cell(kUATColFile, r)); });
  int reread = 0, steps = 0;
  QStringList numbers;
  auto oursRound = [&] {
    for (int r = 1; r <= kFiles; ++r) {
      rows.SetCellTag(kUATColFile, r, stored[size_t(r)]);
      rows.SetCell(gui::kUATColSectNr, r, QString::number(r));
    }
    TSteps progress;
    // As the UAT editor re-reads: the files on workers, the rows in order.
    const gui::TUATSectorFiles::TReread res = files.UpdateRowsOfChangedFiles(
        [](const QString& file) -> std::unique_ptr<gui::TUATSectorFiles::TLoaded> {
          return gui::ReadSectorForRow(file);
        },
        [&](int row, const QString& file, gui::TUATSectorFiles::TLoaded& loaded, bool& changed) {
          changed = gui::UpdateSectRowFromRead(rows, row, static_cast<const gui::TUATSectorRead&>(loaded), file,
                                               rows.Cell(kUATColFile, row), file)
                        .Changed;
          return true;
        },
        true, &progress);
    reread = res.Read;
    steps = progress.steps;
  };
  // The sides take turns (three of ours, then a run of the script doing
  // three), so that a spell of load on the shared machine falls on both;
  // every round of a side counts, the row giving their median and range.
  constexpr int kTurns = 4;
  bench::TRounds ours = bench::TimeRounds(3, oursRound);
  long long count = 0, firstIds = 0, lastIds = 0;
  double area = 0;
  for (int r = 1; r <= kFiles; ++r)
    if (rows.Cell(gui::kUATColSectNr, r).startsWith(u'N')) {
      numbers << rows.Cell(gui::kUATColSectNr, r);
      count += rows.Cell(kUATColImobCount, r).toLongLong();
      firstIds += rows.Cell(gui::kUATColIdFirst, r).toLongLong();
      lastIds += rows.Cell(gui::kUATColIdLast, r).toLongLong();
      area += rows.Cell(gui::kUATColArea, r).toDouble();
    }
  std::printf("ours: %d rows read again (%d progress steps), %lld numbers; %s\n", reread, steps,
              static_cast<long long>(numbers.size()), ours.Text().c_str());
  const char* script =
      "import sys,os,time,calendar\n"
      "import xml.etree.ElementTree as ET\n"
      "d=sys.argv[1]\n"
      "rows=[l.split() for l in open(os.path.join(d,'stamps.txt'))]\n"
      PLOVIT_UAT_SECTOR_PEER
      "def run():\n"
      "  out=[]\n"
      "  for name,st in rows:\n"
      "    f=os.path.join(d,name)\n"
      "    now=calendar.timegm(time.localtime(os.stat(f).st_mtime))\n"
      "    if now==abs(int(st)): continue\n"
      "    out.append(sector(f))\n"
      "  return out\n"
      "times=[]\n"
      "for _ in range(3):\n"
      "  t=time.perf_counter(); r=run(); times.append(time.perf_counter()-t)\n"
      "print(len(r),','.join(sorted(x[0] for x in r)),sum(x[4] for x in r),sum(x[5] for x in r),sum(x[6] for x in r),\n"
      "      '%.6f'%sum(x[7] for x in r))\n"
      "print(' '.join('%.6f'%x for x in times))\n";
  numbers.sort();
  bench::TRounds peer;
  for (int turn = 0; turn < kTurns; ++turn) {
    if (turn > 0)
      for (double t : bench::TimeRounds(3, oursRound).s) ours.Add(t);
    QProcess py;
    py.start(QString::fromLatin1(plovit::bench::PeerPython()), {"-c", script, tmp.path()});
    if (!py.waitForFinished(600000) || py.exitCode() != 0) {
      bench::TableDisagree("UAT rows of changed sector files", "the python3 script did not run");
      return 1;
    }
    const QList<QByteArray> answer = py.readAllStandardOutput().trimmed().split('\n');
    const QList<QByteArray> out = answer.value(0).split(' ');
    const bench::TRounds times = bench::ParseRounds(answer.value(1).toStdString());
    if (out.size() != 6 || times.s.size() != 3 || out[0].toInt() != reread || QString::fromUtf8(out[1]) != numbers.join(u',') ||
        out[2].toLongLong() != count || out[3].toLongLong() != firstIds || out[4].toLongLong() != lastIds ||
        std::abs(out[5].toDouble() - area) > 1e-6) {
      std::fprintf(stderr, "python3: %s\nours: %lld %lld %lld %.6f\n", out.join(' ').constData(), count, firstIds,
                   lastIds, area);
      bench::TableDisagree("UAT rows of changed sector files", "the rows read again differ");
      return 1;
    }
    for (double t : times.s) peer.Add(t);
  }
  bench::TableRow("UAT rows of changed sector files, 30 of 300 (40 properties each)", ours,
                  "python3 os.stat + xml.etree, outline joined", peer);
  return 0;
}
