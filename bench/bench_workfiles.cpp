// A sector work file of 20,000 properties: loading it into a work and saving
// it back (safely, beside the file), against python3's ElementTree parsing
// the same file and writing it out. Both sides must count the same
// properties and outline points before the ratios are printed.
#include <QByteArray>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include "BenchTable.h"
#include "FileDocCad.h"
#include "Parcela.h"
#include "VudGlobals.h"

namespace {

constexpr int kBenchRows = 20000;

void BenchFill(plovit::cadastre::TFileDocCad& w) {
  using namespace plovit::cadastre;
  TMemRowStore rows(kSectorColCount, kBenchRows + 1);
  for (int r = 1; r <= kBenchRows; ++r) {
    const double x = 500000 + (r % 200) * 20, y = 600000 + (r / 200) * 20;
    auto p = std::make_unique<TParcela>();
    for (int i = 0; i < 6; ++i) {
      TParcPoint pt;
      pt.SetNoPt(QString::number(r * 6 + i));
      pt.X = x + (i < 3 ? i * 5.0 : (5 - i) * 5.0);
      pt.Y = y + (i < 3 ? 0.0 : 12.345);
      p->AddPoint(pt);
    }
    rows.SetOutline(r, std::move(p));
    rows.SetCell(wcIdTeren, r, QString::number(10000 + r));
    rows.SetCell(wcSupMas, r, QStringLiteral("185.23"));
    rows.SetCell(wcStrada, r, QStringLiteral("Str. Lungă"));
    rows.SetCell(wcNrPostal, r, QString::number(r % 300));
    rows.SetCell(wcTarla, r, QString::number(r % 40));
    rows.SetCell(wcParcela, r, QString::number(r % 97));
    rows.SetCell(wcPersoane, r, QStringLiteral("1,POPESCU,ION,1800101221144,,,,,,,,,,,,,"));
    rows.SetCell(16, r, QStringLiteral("observaţie de lucru"));
  }
  w.Rows().TakeRows(rows);
}

}  // namespace

int main(int argc, char** argv) {
  using namespace plovit;
  using namespace plovit::cadastre;
  (void)argc, (void)argv;
  cadastre::GWorkWithPts = true;
  QTemporaryDir tmp;
  const QString file = tmp.filePath("bench.SCxml"), saved = tmp.filePath("saved.SCxml");
  TFileDocCad src(true);
  src.OptSectCad().SaveFileBak = false;
  BenchFill(src);
  TFileHandle h;
  if (!src.SaveToXmlFile(file, false, false, h)) {
    std::fprintf(stderr, "the bench file could not be written\n");
    return 1;
  }
  TFileDocCad w(true);
  w.OptSectCad().SaveFileBak = false;
  int rows = 0, points = 0;
  const bench::TRounds tLoad = bench::TimeRounds(3, [&] {
    int32_t ver = 0;
    if (!w.LoadFromXmlFile(file, ver)) std::fprintf(stderr, "load failed\n");
  });
  rows = w.Rows().RowCount() - 1;
  for (int r = 1; r <= rows; ++r)
    if (const TParcela* p = w.Rows().Outline(r)) points += p->CountPoint();
  const bench::TRounds tSave = bench::TimeRounds(3, [&] {
    TFileHandle sh;
    if (!w.SaveToXmlFile(saved, false, false, sh)) std::fprintf(stderr, "save failed\n");
  });
  std::printf("ours: %d properties, %d points; load %s, save %s\n", rows, points, tLoad.Text().c_str(),
              tSave.Text().c_str());
  // The peer: ElementTree over the same file, three rounds each.
  const char* script =
      "import sys,time,xml.etree.ElementTree as ET\n"
      "tl=[];ts=[]\n"
      "for _ in range(3):\n"
      "  t=time.perf_counter();tree=ET.parse(sys.argv[1]);tl.append(time.perf_counter()-t)\n"
      "  t=time.perf_counter();tree.write(sys.argv[2],encoding='utf-8',xml_declaration=True);ts.append(time.perf_counter()-t)\n"
      "root=tree.getroot()\n"
      "im=root.find('Imobile')\n"
      "print(len(im), sum(len(e.findall('EntPoly/pnt')) for e in im))\n"
      "print(' '.join('%.6f'%t for t in tl))\n"
      "print(' '.join('%.6f'%t for t in ts))\n";
  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {"-c", script, file, tmp.filePath("peer.xml")});
  if (!py.waitForFinished(600000) || py.exitCode() != 0) {
    bench::TableDisagree("work file 20,000 rows", "python3 ElementTree did not run");
    return 1;
  }
  const QList<QByteArray> answer = py.readAllStandardOutput().trimmed().split('\n');
  const QList<QByteArray> out = answer.value(0).split(' ');
  const bench::TRounds peerLoad = bench::ParseRounds(answer.value(1).toStdString());
  const bench::TRounds peerSave = bench::ParseRounds(answer.value(2).toStdString());
  if (out.size() != 2 || peerLoad.s.size() != 3 || peerSave.s.size() != 3 || out[0].toInt() != rows || out[1].toInt() != points) {
    bench::TableDisagree("work file 20,000 rows", "the counts of properties or points differ");
    return 1;
  }
  bench::TableRow("sector file 20,000 rows: load", tLoad, "python3 ElementTree parse", peerLoad);
  bench::TableRow("sector file 20,000 rows: save", tSave, "python3 ElementTree write", peerSave);
  return 0;
}
