// The save of a sound sector work of some 300 MB: the work opened and saved
// again under another name, in a process of its own started through peakrun
// (the open's time, the save's time and the whole run's peak memory), beside
// the open alone (its peak, the figure the save is held to) and python3
// writing the same document from the same file as a stream (ElementTree
// iterparse, each property written and let go once it is read, the fastest
// low-memory form of that library), started the same way. The file is made
// by bench_largework's own maker. Before any figure is printed both written
// files must read back (python3's reader) as the file saved: the same
// properties, points and texts. Three rounds a side, taking turns, the
// medians compared with their range. The aim: the save's peak within the
// open's, at most three times the file's size.
//   bench_largework_save [ROWS]       (default 330000: about 300 MB)
//   bench_largework_save open FILE    (the child: the open alone)
//   bench_largework_save save FILE OUT (the child: the open, then the save)
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "BenchTable.h"
#include "FileDocCad.h"
#include "PeakRun.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

int RunOpen(const QString& file, const QString& out) {
  TFileDocCad w(true);
  w.OptSectCad().SaveFileBak = false;
  const auto t0 = bench::Clock::now();
  int32_t ver = 0;
  if (!w.LoadFromXmlFile(file, ver)) {
    std::fprintf(stderr, "bench_largework_save: the open failed\n");
    return 1;
  }
  const auto t1 = bench::Clock::now();
  if (!out.isEmpty()) {
    TFileHandle h;
    QString why;
    if (!w.SaveToXmlFile(out, false, false, h, &why)) {
      std::fprintf(stderr, "bench_largework_save: the save failed: %s\n", qPrintable(why));
      return 1;
    }
  }
  const auto t2 = bench::Clock::now();
  std::printf("%.6f %.6f %d\n", bench::Seconds(t0, t1), bench::Seconds(t1, t2), w.Rows().RowCount() - 1);
  return 0;
}

// The same document written from the file as a stream.
const char* kPeer = R"(
import sys, time
import xml.etree.ElementTree as ET
t = time.perf_counter()
src, dst = sys.argv[1], sys.argv[2]
def attrs(e):
    return ''.join(' %s="%s"' % (k, v.replace('&', '&amp;').replace('<', '&lt;').replace('"', '&quot;'))
                   for k, v in e.attrib.items())
with open(dst, 'wb', buffering=1 << 20) as out:
    out.write(b'<?xml version="1.0" encoding="utf-8"?>\n')
    depth = 0
    stack = []
    rows = 0
    for ev, e in ET.iterparse(src, events=('start', 'end')):
        if ev == 'start':
            if depth == 0 or (depth == 1 and e.tag == 'Imobile'):
                out.write(('  ' * depth + '<%s%s>\n' % (e.tag, attrs(e))).encode('utf-8'))
            stack.append(e)
            depth += 1
            continue
        depth -= 1
        stack.pop()
        if depth == 0 or (depth == 1 and e.tag == 'Imobile'):
            out.write(('  ' * depth + '</%s>\n' % e.tag).encode('utf-8'))
        elif depth == 1 or (depth == 2 and stack[-1].tag == 'Imobile'):
            e.tail = None
            out.write(('  ' * depth + ET.tostring(e, encoding='unicode') + '\n').encode('utf-8'))
            if stack[-1].tag == 'Imobile':
                rows += 1
            stack[-1].remove(e)
print(time.perf_counter() - t, rows)
)";

// What a reader finds in a work file: its properties, their points and a
// digest of every text and attribute below the root, in order.
const char* kDigest = R"(
import sys, hashlib
import xml.etree.ElementTree as ET
h = hashlib.sha256()
rows = points = 0
depth = 0
for ev, e in ET.iterparse(sys.argv[1], events=('start', 'end')):
    if ev == 'start':
        depth += 1
        continue
    depth -= 1
    if depth == 1:
        for x in e.iter():
            h.update(('%s|%s|%s\n' % (x.tag, sorted(x.attrib.items()), (x.text or '').strip())).encode('utf-8'))
        e.clear()
    if depth == 2 and e.tag == 'Imobil':
        rows += 1
        points += len(e.findall('EntPoly/pnt'))
        for x in e.iter():
            h.update(('%s|%s|%s\n' % (x.tag, sorted(x.attrib.items()), (x.text or '').strip())).encode('utf-8'))
        e.clear()
print(rows, points, h.hexdigest())
)";

bool PeakRun(const QString& program, const QStringList& args, QByteArray& out, long& kib) {
  return bench::PeakRun(QStringLiteral(PLOVIT_PEAKRUN), program, args, out, kib);
}

QByteArray Digest(const QString& file) {
  QProcess p;
  p.start(QString::fromLatin1(bench::PeerPython()), {QStringLiteral("-c"), QString::fromUtf8(kDigest), file});
  if (!p.waitForFinished(1800000) || p.exitCode() != 0) return {};
  return p.readAllStandardOutput().trimmed();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  cadastre::GWorkWithPts = true;
  const std::string mode = argc > 1 ? argv[1] : "";
  if (argc == 3 && mode == "open") return RunOpen(QString::fromLocal8Bit(argv[2]), QString());
  if (argc == 4 && mode == "save") return RunOpen(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]));
  const int n = argc > 1 ? std::atoi(argv[1]) : 330000;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("large.SCxml"));
  const QString ours = dir.filePath(QStringLiteral("ours.SCxml")), peer = dir.filePath(QStringLiteral("peer.SCxml"));
  const QString maker = QCoreApplication::applicationDirPath() + QStringLiteral("/bench_largework");
  if (QProcess::execute(maker, {QStringLiteral("make"), QString::number(n), file}) != 0) return 1;
  const double mb = QFileInfo(file).size() / 1048576.0;
  const std::string measure = "sound sector work of " + std::to_string(int(mb + 0.5)) + " MB: open and save";
  const QString self = QCoreApplication::applicationFilePath();
  const QByteArray want = Digest(file);
  if (want.isEmpty()) {
    bench::TableDisagree(measure, "the file made cannot be read by python3");
    return 1;
  }
  bench::TRounds tOpen, tSave, tBoth, tPeer;
  long openKib = 0, saveKib = 0, peerKib = 0;
  for (int round = 0; round < 3; ++round) {
    QByteArray openOut, saveOut, peerOut;
    long k = 0;
    if (!PeakRun(QString::fromLatin1(bench::PeerPython()), {QStringLiteral("-c"), QString::fromUtf8(kPeer), file, peer},
                 peerOut, k))
      return 1;
    peerKib = std::max(peerKib, k);
    if (!PeakRun(self, {QStringLiteral("open"), file}, openOut, k)) return 1;
    openKib = std::max(openKib, k);
    if (!PeakRun(self, {QStringLiteral("save"), file, ours}, saveOut, k)) {
      bench::TableDisagree(measure, "the save failed");
      return 1;
    }
    saveKib = std::max(saveKib, k);
    double o1 = 0, s1 = 0, o2 = 0, s2 = 0, tp = 0;
    int r1 = 0, r2 = 0, rp = 0;
    if (std::sscanf(openOut.constData(), "%lf %lf %d", &o1, &s1, &r1) != 3 ||
        std::sscanf(saveOut.constData(), "%lf %lf %d", &o2, &s2, &r2) != 3 ||
        std::sscanf(peerOut.constData(), "%lf %d", &tp, &rp) != 2) {
      bench::TableDisagree(measure, "the answers are not understood");
      return 1;
    }
    if (round == 0) {
      const QByteArray a = Digest(ours), b = Digest(peer);
      if (r1 != n || r2 != n || rp != n || a != want || b != want) {
        std::fprintf(stderr, "bench_largework_save: file %s\nours %s\npython3 %s\n", want.constData(), a.constData(),
                     b.constData());
        bench::TableDisagree(measure, "the written documents differ from the work");
        return 1;
      }
    }
    tOpen.Add(o2);
    tSave.Add(s2);
    tBoth.Add(o2 + s2);
    tPeer.Add(tp);
  }
  std::printf("%s: %d rows; open %s, peak %.1f MB (%.2f times the file); open and save %s (the save %s), "
              "peak %.1f MB (%.2f times the file); python3 iterparse writing the same document %s, peak %.1f MB\n",
              measure.c_str(), n, tOpen.Text().c_str(), openKib / 1024.0, openKib / 1024.0 / mb,
              tBoth.Text().c_str(), tSave.Text().c_str(), saveKib / 1024.0, saveKib / 1024.0 / mb,
              tPeer.Text().c_str(), peerKib / 1024.0);
  bench::TableRow(measure, tBoth, "python3 ElementTree iterparse writing each property", tPeer);
  std::printf("ROW\t%s: peak memory of the save\t%.1f MB\tthe open's peak %.1f MB, three times the file %.1f MB\t%.2f\n",
              measure.c_str(), saveKib / 1024.0, openKib / 1024.0, 3 * mb, 3 * mb / (saveKib / 1024.0));
  std::fflush(stdout);
  return saveKib <= std::max(openKib, long(3 * mb * 1024)) ? 0 : 1;
}
