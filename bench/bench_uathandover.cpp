// The drawing's hand-over to the UAT editor: 300 sector blocks with 200,000
// outline vertices in all, read into the editor's tables, beside a python3
// reader of the same lines (the same blocks and point lines, float parsing of
// the vertices), both reading from memory. Three rounds a side, the medians
// compared with their range. Both sides must count the same rows and
// vertices before the ratio is printed.
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>

#include <cstdio>

#include "BenchTable.h"
#include "GenUATHandOver.h"

namespace {

constexpr int kSectors = 300;
constexpr int kVertices = 200000;

QStringList MakeLines() {
  QStringList l;
  l << "PLOVIT_UAT" << "17.3";
  for (int i = 2; i < 36; ++i) l << QString();
  const int per = kVertices / kSectors, extra = kVertices % kSectors;
  for (int s = 0; s < kSectors; ++s) {
    l << "IMOB_DATA" << "SECT" << "T" << "14";
    for (int k = 1; k <= 13; ++k) l << QStringLiteral("s%1 f%2").arg(s).arg(k);
    l << "1734567890" << "V,17.3";
    const int n = per + (s < extra ? 1 : 0);
    for (int v = 0; v < n; ++v)
      l << QStringLiteral("%1 %2 %3").arg(v + 1).arg(500000.0 + s * 1000 + v * 0.01, 0, 'f', 3).arg(600000.0 + v % 97, 0, 'f', 3);
    l << "END" << "x";
  }
  return l;
}

}  // namespace

int main() {
  using namespace plovit;
  const QStringList lines = MakeLines();
  int rows = 0, vertices = 0;
  const bench::TRounds ours = bench::TimeRounds(3, [&] {
    auto h = cadastre::gui::ParseUATHandOver(lines, 3);
    rows = h->SectorRows;
    vertices = h->Vertices;
  });
  std::printf("ours: %d sectors, %d vertices; %s\n", rows, vertices, ours.Text().c_str());
  QTemporaryDir tmp;
  const QString file = tmp.filePath("handover.txt");
  QFile f(file);
  if (!f.open(QIODevice::WriteOnly) || f.write(lines.join('\n').toUtf8()) < 0) return 1;
  f.close();
  const char* script =
      "import sys,time\n"
      "lines=open(sys.argv[1],encoding='utf-8').read().split('\\n')\n"
      "def parse():\n"
      "  rows=verts=0;i=0;n=len(lines)\n"
      "  while i<n:\n"
      "    if lines[i].strip()=='PLOVIT_UAT': i+=36; continue\n"
      "    if lines[i].strip()!='IMOB_DATA': i+=1; continue\n"
      "    rows+=1; k=int(lines[i+3]); fields=lines[i+4:i+3+k]; i=i+3+k+2\n"
      "    while i<n and lines[i].strip()!='END':\n"
      "      p=lines[i].split()\n"
      "      if len(p)>=3:\n"
      "        x=round(float(p[1]),3); y=round(float(p[2]),3); verts+=1\n"
      "      i+=1\n"
      "    i+=2\n"
      "  return rows,verts\n"
      "times=[]\n"
      "for _ in range(3):\n"
      "  t=time.perf_counter(); r=parse(); times.append(time.perf_counter()-t)\n"
      "print(r[0],r[1])\n"
      "print(' '.join('%.6f'%t for t in times))\n";
  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {"-c", script, file});
  if (!py.waitForFinished(600000) || py.exitCode() != 0) {
    bench::TableDisagree("UAT hand-over 300 sectors", "the python3 reader did not run");
    return 1;
  }
  const QList<QByteArray> answer = py.readAllStandardOutput().trimmed().split('\n');
  const QList<QByteArray> out = answer.value(0).split(' ');
  const bench::TRounds peer = bench::ParseRounds(answer.value(1).toStdString());
  // The closing point of each outline is not repeated here, so both count
  // every vertex line.
  if (out.size() != 2 || peer.s.size() != 3 || out[0].toInt() != rows || out[1].toInt() != vertices) {
    bench::TableDisagree("UAT hand-over 300 sectors", "the counts of sectors or vertices differ");
    return 1;
  }
  bench::TableRow("UAT hand-over, 300 sectors, 200,000 vertices", ours, "python3 line reader, file read before its clock",
                  peer);
  return 0;
}
