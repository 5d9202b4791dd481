// The KMZ of every property of a UAT (50 sector files of 2,000 properties,
// land squares in Stereo 70) through the coordinate library, beside GDAL's
// ogr2ogr writing a KML of the same outlines from EPSG:3844 (a CSV of WKT
// polygons named by land identifier). Both files must hold the same
// placemarks (python3 reads the names of the outlines out of the KMZ and the
// KML) before the ratio is printed. The write shows its progress; a second
// run is stopped half-way and must leave no file.
//   bench_uatge [FILES] [PROPERTIES]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>
#include <cstdlib>

#include "BenchTable.h"
#include "CoordixLib.h"
#include "FileDocCad.h"
#include "FileUAT.h"
#include "Imobil.h"
#include "OptDrawGE.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "VudGlobals.h"
#include "WorkOutputsGE.h"
#include "WorkPathsVUD.h"
#include "WorkRowStore.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

// The write's progress on stderr; told, it presses Stop after a number of steps.
class TGEBenchProgress : public TWorkProgress {
 public:
  int Steps = 0;
  int StopAfter = -1;
  void Start(int) override {}
  void Step() override {
    ++Steps;
    if (Steps % 10000 == 0) std::fprintf(stderr, "\r%d progress steps", Steps);
    if (Steps == StopAfter) {
      std::fprintf(stderr, "\rStop pressed after %d progress steps\n", Steps);
      ProcessRunning = false;
    }
  }
  void Finish() override {}
};

// The names of the placemarks holding an outline, sorted, one a line.
QByteArray OutlineNames(const QString& file) {
  QProcess py;
  py.start(QStringLiteral("python3"),
           {QStringLiteral("-c"),
            QStringLiteral("import sys, zipfile, io, xml.etree.ElementTree as E\n"
                           "f = sys.argv[1]\n"
                           "data = open(f, 'rb').read()\n"
                           "if f.endswith('.kmz'):\n"
                           "  z = zipfile.ZipFile(io.BytesIO(data)); n = z.namelist(); assert len(n) == 1, n\n"
                           "  data = z.read(n[0])\n"
                           "K = '{http://www.opengis.net/kml/2.2}'\n"
                           "names = []\n"
                           "for _, e in E.iterparse(io.BytesIO(data)):\n"
                           "  if e.tag == K + 'Placemark':\n"
                           "    if e.find('.//' + K + 'Polygon') is not None or e.find('.//' + K + 'LinearRing') is not None:\n"
                           "      names.append((e.findtext(K + 'name') or '').strip())\n"
                           "    e.clear()\n"
                           "print('\\n'.join(sorted(names)))\n"),
            file});
  if (!py.waitForFinished(600000) || py.exitCode() != 0) {
    std::fprintf(stderr, "python3 could not read %s: %s\n", qPrintable(file), py.readAllStandardError().constData());
    return {};
  }
  return py.readAllStandardOutput();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int nFiles = argc > 1 ? std::atoi(argv[1]) : 50;
  const int nProp = argc > 2 ? std::atoi(argv[2]) : 2000;
  QTemporaryDir tmp, prog;
  const QString dir = tmp.path();
  // The coordinate library and its models, as beside the program.
  const QString bin = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../bin"));
  if (!QFile::link(QDir(bin).filePath(QStringLiteral("libCoordix.so")), prog.filePath(QStringLiteral("libCoordix.so"))) ||
      !QFile::link(QStringLiteral(PLOVIT_BENCH_DIR "/../data/Transformations"), prog.filePath(QStringLiteral("Transformations"))) ||
      !QFile::copy(QStringLiteral(PLOVIT_BENCH_DIR "/../data/Coordix-english.err"), prog.filePath(QStringLiteral("Coordix-english.err")))) {
    std::fprintf(stderr, "the coordinate library could not be put beside the bench\n");
    return 1;
  }
  frame::SetCoordixProgramFolder(prog.path());
  ResetVudGlobals();
  GDirSectorFiles = dir + u'/';

  // The sector files and, for ogr2ogr, the same outlines as WKT.
  QFile csv(QDir(dir).filePath(QStringLiteral("imobile.csv")));
  if (!csv.open(QIODevice::WriteOnly)) return 1;
  csv.write("Name,WKT\n");
  TMemRowStore sectors(kUATSectorColCount, nFiles + 1);
  for (int f = 1; f <= nFiles; ++f) {
    TFileDocCad w(true);
    TMemRowStore rows(kSectorColCount, nProp + 1);
    for (int p = 1; p <= nProp; ++p) {
      const double x = 400000 + 30.0 * ((p - 1) % 50) + 1600.0 * ((f - 1) % 10);
      const double y = 500000 + 30.0 * ((p - 1) / 50) + 1500.0 * ((f - 1) / 10);
      TImobil imob;
      auto* land = new TParcela;
      land->SetIsTeren(true);
      const double xs[] = {x, x + 20, x + 20, x}, ys[] = {y, y, y + 20, y + 20};
      QByteArray wkt = "\"POLYGON((";
      for (int i = 0; i < 4; ++i) {
        TParcPoint pt;
        pt.SetNoPt(QString::number(i + 1));
        pt.X = xs[i];
        pt.Y = ys[i];
        land->AddPoint(pt);
        wkt += QByteArray::number(xs[i], 'f', 3) + ' ' + QByteArray::number(ys[i], 'f', 3) + ',';
      }
      wkt += QByteArray::number(xs[0], 'f', 3) + ' ' + QByteArray::number(ys[0], 'f', 3) + "))\"";
      TSubParcela sp;
      sp.CategFol = QStringLiteral("CC");
      sp.Smas = 400;
      land->SubParceleList.Add(sp);
      imob.Parcele.Add(land);
      const QString id = QString::number(f * 100000 + p);
      rows.SetCell(wcIdTeren, p, id);
      rows.SetCell(wcSupMas, p, QStringLiteral("400"));
      rows.SetCell(wcImobil, p, imob.SaveToCsvString(ChCsvGrid));
      csv.write(id.toUtf8() + ',' + wkt + '\n');
    }
    w.Rows().TakeRows(rows);
    w.Info().SectNr = QString::number(f);
    const QString name = QStringLiteral("S%1.SCxml").arg(f);
    TFileHandle h;
    if (!w.SaveToXmlFile(QDir(dir).filePath(name), false, false, h)) {
      std::fprintf(stderr, "%s not written\n", qPrintable(name));
      return 1;
    }
    ReleaseFileLock(h);
    sectors.SetCell(2, f, QString::number(f));
    sectors.SetCell(kUATColFile, f, name);
    sectors.SetCell(kUATColImobCount, f, QString::number(nProp));
  }
  csv.close();
  TGEBenchProgress progress;
  TFileUAT run(&sectors, nullptr, &progress);
  run.NumeUAT = QStringLiteral("Bench");
  run.OptUAT().EvitDrawEtiImobGE = true;
  std::fprintf(stderr, "%d sector files of %d properties made\n", nFiles, nProp);
  const std::string measure = "UAT KMZ of all properties: " + std::to_string(nFiles) + " sector files x " +
                              std::to_string(nProp) + " properties";

  TOptDrawGE opt;
  opt.PtsDrawPts = false;
  const TGEModelArgs model{QStringLiteral("Romania.xml"), 2, false, QString()};
  const QString ours = QDir(dir).filePath(QStringLiteral("imobile.kmz"));
  QString why;
  bool ok = false;
  ProcessRunning = true;
  const double oursSec = bench::BestOf(1, [&] {
    progress.Steps = 0;
    ok = run.SaveImobToKmlFile(false, ours, opt, model, 2, QStringLiteral("m"), -1, nullptr, &why);
  });
  std::fprintf(stderr, "\n");
  if (!ok) {
    bench::TableDisagree(measure, "the KMZ was not written: " + why.toStdString());
    return 1;
  }
  // Stopped half-way: no file at all.
  {
    const QString stopped = QDir(dir).filePath(QStringLiteral("oprit.kmz"));
    progress.Steps = 0;
    progress.StopAfter = nFiles * nProp / 2;
    const bool done = run.SaveImobToKmlFile(false, stopped, opt, model, 2, QStringLiteral("m"), -1, nullptr, &why);
    ProcessRunning = true;
    progress.StopAfter = -1;
    if (done || QFileInfo::exists(stopped)) {
      bench::TableDisagree(measure, "the stopped write left a file or said it was done");
      return 1;
    }
  }

  const QString peerFile = QDir(dir).filePath(QStringLiteral("ogr.kml"));
  QProcess ogr;
  QElapsedTimer t;
  t.start();
  ogr.start(QStringLiteral("ogr2ogr"), {QStringLiteral("-f"), QStringLiteral("KML"), peerFile, csv.fileName(),
                                        QStringLiteral("-s_srs"), QStringLiteral("EPSG:3844"), QStringLiteral("-t_srs"),
                                        QStringLiteral("EPSG:4326"), QStringLiteral("-oo"),
                                        QStringLiteral("GEOM_POSSIBLE_NAMES=WKT"), QStringLiteral("-oo"),
                                        QStringLiteral("KEEP_GEOM_COLUMNS=NO"), QStringLiteral("-dsco"),
                                        QStringLiteral("NameField=Name")});
  if (!ogr.waitForFinished(600000) || ogr.exitCode() != 0) {
    std::fprintf(stderr, "ogr2ogr failed: %s\n", ogr.readAllStandardError().constData());
    return 1;
  }
  const double peerSec = double(t.nsecsElapsed()) / 1e9;
  const QByteArray a = OutlineNames(ours).trimmed(), b = OutlineNames(peerFile).trimmed();
  const qsizetype n = a.isEmpty() ? 0 : a.count('\n') + 1;
  if (a.isEmpty() || a != b || n != qsizetype(nFiles) * nProp) {
    std::fprintf(stderr, "the placemarks differ: %lld ours, %lld ogr2ogr\n", qlonglong(n),
                 qlonglong(b.count('\n') + (b.isEmpty() ? 0 : 1)));
    bench::TableDisagree(measure, "the placemarks differ");
    return 1;
  }
  std::printf("placemarks agree: %lld outlines\nours %.4f s (%lld bytes), ogr2ogr -f KML %.4f s (%lld bytes)\n",
              qlonglong(n), oursSec, qlonglong(QFileInfo(ours).size()), peerSec, qlonglong(QFileInfo(peerFile).size()));
  bench::TableRow(measure, oursSec, "GDAL ogr2ogr -f KML", peerSec);
  return 0;
}
