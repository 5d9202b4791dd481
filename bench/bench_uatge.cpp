// The KMZ of every property of a UAT (50 sector files of 2,000 properties,
// land squares in Stereo 70) through the coordinate library, beside GDAL's
// ogr2ogr writing the same placemarks into a KMZ as well (through its
// /vsizip/ writer) from EPSG:3844: a CSV of WKT polygons with the fields our
// description box shows (land ID, sector, tarla, parcel, deed area, area, use)
// and a style of each placemark. Before the ratio, python3 reads both
// archives and every placemark must agree: the same names, the same fields
// and the same vertices (within 1e-6 degrees: the two transformations'
// parameters differ by centimetres). The write shows its progress; a second
// run is stopped half-way and must leave no file. Both sides' peak memory is
// printed beside their times (ours while the KMZ is made, the peer's whole).
// Three rounds a side, the medians compared with their range.
//   bench_uatge [FILES] [PROPERTIES]
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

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

// The resident peak of this process in KiB since the last reset (Linux:
// VmHWM, reset by writing 5 to clear_refs); 0 when it cannot be read.
long PeakKiB() {
  QFile f(QStringLiteral("/proc/self/status"));
  if (!f.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : f.readAll().split('\n'))
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').value(0).toLong();
  return 0;
}
void ResetPeak() {
  QFile f(QStringLiteral("/proc/self/clear_refs"));
  if (f.open(QIODevice::WriteOnly)) f.write("5");
}

// Runs ogr2ogr through peakrun (a program started straight from this large
// process would be charged its memory); its peak in KiB goes to peakKiB.
bool RunPeer(const std::vector<std::string>& args, long& peakKiB, std::string& said) {
  std::vector<std::string> all{PLOVIT_PEAKRUN};
  all.insert(all.end(), args.begin(), args.end());
  int err[2];
  if (pipe(err) != 0) return false;
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_adddup2(&fa, err[1], 2);
  posix_spawn_file_actions_addclose(&fa, err[0]);
  std::vector<char*> argv;
  for (const auto& a : all) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  pid_t pid;
  const int rc = posix_spawnp(&pid, argv[0], &fa, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&fa);
  ::close(err[1]);
  char buf[4096];
  for (ssize_t got; rc == 0 && (got = ::read(err[0], buf, sizeof buf)) > 0;) said.append(buf, std::size_t(got));
  ::close(err[0]);
  if (rc != 0) return false;
  int status = 0;
  waitpid(pid, &status, 0);
  const std::size_t at = said.rfind("peakrun: ");
  peakKiB = at == std::string::npos ? 0 : std::atol(said.c_str() + at + 9);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// python3 reads both archives (one entry each, sound) and compares every
// placemark with an outline: names, the fields of our description box with
// the peer's fields, the vertices. It prints "agree COUNT LARGEST-DIFFERENCE
// OURS-UNPACKED PEER-UNPACKED OURS-SHA256" or "differ WHY".
const char* const kCompare = R"PY(
import sys, zipfile, hashlib, re, xml.etree.ElementTree as E
K = '{http://www.opengis.net/kml/2.2}'
def entry(path):
    z = zipfile.ZipFile(path)
    names = z.namelist()
    if len(names) != 1 or z.testzip() is not None:
        print('differ', path, 'is not a sound archive of one entry', names); sys.exit(0)
    return z, names[0]
def placemarks(path):
    z, name = entry(path)
    with z.open(name) as f:
        for _, e in E.iterparse(f):
            if e.tag != K + 'Placemark':
                continue
            ring = e.find('.//' + K + 'LinearRing')
            if ring is not None:
                pts = [tuple(float(c) for c in t.split(',')[:2]) for t in ring.findtext(K + 'coordinates').split()]
                yield (e.findtext(K + 'name') or '').strip(), e, pts
            e.clear()
labels = {'Identificator teren': 'IdTeren', 'Sector cadastral': 'Sector', 'Tarla': 'Tarla', 'Parcela': 'Parcela',
          'Suprafaţa din acte': 'SupActe', 'Suprafaţa': 'Sup', 'Folosinţă': 'Folosinta'}
peer = {}
for name, e, pts in placemarks(sys.argv[2]):
    fields = {d.get('name'): d.text or '' for d in e.iter(K + 'SimpleData')}
    peer[name] = ({k: fields.get(k, '') for k in labels.values()}, pts)
count, largest = 0, 0.0
for name, e, pts in placemarks(sys.argv[1]):
    box = dict(re.findall(r'<B>([^<]+)</B> = ([^<]*)', e.findtext(K + 'description') or ''))
    ours = {labels[k]: ('' if v == '-' else v) for k, v in box.items() if k in labels}
    if name not in peer:
        print('differ', name, 'is not among the peer\'s placemarks'); sys.exit(0)
    pf, pp = peer.pop(name)
    if ours != pf:
        print('differ', name, 'fields', ours, pf); sys.exit(0)
    if len(pts) != len(pp):
        print('differ', name, 'vertices', len(pts), len(pp)); sys.exit(0)
    for a, b in zip(pts, pp):
        largest = max(largest, abs(a[0] - b[0]), abs(a[1] - b[1]))
    count += 1
if peer:
    print('differ', len(peer), 'placemarks of the peer are not ours'); sys.exit(0)
if largest > 1e-6:
    print('differ the vertices are up to', largest, 'degrees apart'); sys.exit(0)
zo, no = entry(sys.argv[1]); zp, np = entry(sys.argv[2])
h = hashlib.sha256()
with zo.open(no) as f:
    for piece in iter(lambda: f.read(1 << 20), b''):
        h.update(piece)
print('agree', count, largest, zo.getinfo(no).file_size, zp.getinfo(np).file_size, h.hexdigest())
)PY";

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

  // The sector files and, for ogr2ogr, the same outlines as WKT with the
  // fields our description box shows (empty where it shows "-") and a style
  // for each placemark, as ours has.
  QFile csv(QDir(dir).filePath(QStringLiteral("imobile.csv")));
  if (!csv.open(QIODevice::WriteOnly)) return 1;
  csv.write("Name,IdTeren,Sector,Tarla,Parcela,SupActe,Sup,Folosinta,OGR_STYLE,WKT\n");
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
      csv.write(id.toUtf8() + ',' + id.toUtf8() + ',' + QByteArray::number(f) + ",,,,400mp," +
                QStringLiteral("CC - curţi construcţii").toUtf8() +
                ",\"PEN(c:#FFFF00,w:2px);BRUSH(fc:#FFFF0040)\"," + wkt + '\n');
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
  ResetPeak();
  // Three rounds, each writing the archive anew; every one must be written.
  ok = true;
  const bench::TRounds oursSec = bench::TimeRounds(3, [&] {
    progress.Steps = 0;
    ok = run.SaveImobToKmlFile(false, ours, opt, model, 2, QStringLiteral("m"), -1, nullptr, &why) && ok;
  });
  const long oursPeak = PeakKiB();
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

  const QString peerFile = QDir(dir).filePath(QStringLiteral("ogr.kmz"));
  // Three rounds, each into a new archive (the last one's removed before
  // its clock); the peak is the highest of the rounds.
  bench::TRounds peerSec;
  long peerPeak = 0;
  for (int round = 0; round < 3; ++round) {
    QFile::remove(peerFile);
    QElapsedTimer t;
    t.start();
    long peak = 0;
    std::string said;
    if (!RunPeer({"ogr2ogr", "-f", "KML", ("/vsizip/" + peerFile + "/doc.kml").toStdString(),
                  csv.fileName().toStdString(), "-s_srs", "EPSG:3844", "-t_srs", "EPSG:4326", "-oo",
                  "GEOM_POSSIBLE_NAMES=WKT", "-oo", "KEEP_GEOM_COLUMNS=NO", "-dsco", "NameField=Name"},
                 peak, said)) {
      std::fprintf(stderr, "ogr2ogr failed: %s\n", said.c_str());
      return 1;
    }
    peerSec.Add(double(t.nsecsElapsed()) / 1e9);
    peerPeak = std::max(peerPeak, peak);
  }
  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {QStringLiteral("-c"), QString::fromUtf8(kCompare), ours, peerFile});
  if (!py.waitForFinished(1800000) || py.exitCode() != 0) {
    std::fprintf(stderr, "python3 could not compare the archives: %s\n", py.readAllStandardError().constData());
    bench::TableDisagree(measure, "the archives could not be compared");
    return 1;
  }
  const QList<QByteArray> said2 = py.readAllStandardOutput().trimmed().split(' ');
  if (said2.value(0) != "agree" || said2.value(1).toLongLong() != qlonglong(nFiles) * nProp) {
    std::fprintf(stderr, "the placemarks differ: %s\n", said2.join(' ').constData());
    bench::TableDisagree(measure, "the placemarks differ");
    return 1;
  }
  auto mb = [](double bytes) { return bytes / 1048576.0; };
  std::printf("placemarks agree: %s outlines, the same names, fields and vertices (largest difference %s degrees)\n",
              said2.value(1).constData(), said2.value(2).constData());
  std::printf("ours    %s, peak %6.0f MB while the KMZ is made, KMZ %6.1f MB (doc.kml %6.1f MB, UTF-16)\n",
              oursSec.Text().c_str(),
              oursPeak / 1024.0, mb(QFileInfo(ours).size()), mb(said2.value(3).toDouble()));
  std::printf("ogr2ogr %s, peak %6.0f MB,                     KMZ %6.1f MB (doc.kml %6.1f MB, UTF-8)\n",
              peerSec.Text().c_str(),
              peerPeak / 1024.0, mb(QFileInfo(peerFile).size()), mb(said2.value(4).toDouble()));
  std::printf("our doc.kml: sha256 %s\n", said2.value(5).constData());
  bench::TableRow(measure, oursSec, "GDAL ogr2ogr -f KML into /vsizip/ KMZ", peerSec);
  return 0;
}
