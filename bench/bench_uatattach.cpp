// The UAT editor's report of attached files over 50 sector files of 2,000
// properties each (a scanned description and a scanned deed per property,
// every third file present on disk), beside a python3 script doing the same
// work: it reads the same sector files with xml.etree, takes the scanned
// names out of the property cells, looks each name up once in the deeds'
// folder and, when it is not there, in the sector file's own folder, and
// lists the files in natural order with the properties naming each, sorted.
// Both must list the same files, first and last alike, and find the same ones
// present, before the ratio is printed.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include "BenchTable.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "Imobil.h"
#include "ModelSettings.h"
#include "UATAttachReport.h"
#include "WorkRowStore.h"

namespace {

constexpr int kFiles = 50;
constexpr int kProps = 2000;

}  // namespace

int main() {
  using namespace plovit;
  using namespace plovit::cadastre;
  QTemporaryDir tmp;
  QDir(tmp.path()).mkpath("acte");
  std::vector<gui::TUATReportSector> sectors;
  for (int s = 0; s < kFiles; ++s) {
    TFileDocCad w(true);
    TMemRowStore r(kSectorColCount, kProps + 1);
    for (int p = 1; p <= kProps; ++p) {
      const int id = s * kProps + p;
      r.SetCell(wcIdTeren, p, QString::number(id));
      TImobil im;
      im.FScanFileFisaDate = QStringLiteral("scanfisa_%1.pdf").arg(id);
      r.SetCell(wcImobil, p, im.SaveToCsvString(ChCsvGrid));
      TDeedList d;
      TDeed dd;
      dd.ScanFile = QStringLiteral("scanact_%1.pdf").arg(id % 5000);  // deeds shared by properties
      d.Add(dd, false);
      r.SetCell(wcActe, p, d.SaveToCsvString(ChCsvGrid));
      if (id % 3 == 0) QFile(tmp.filePath(QStringLiteral("acte/scanfisa_%1.pdf").arg(id))).open(QIODevice::WriteOnly);
    }
    w.Rows().TakeRows(r);
    w.Info().SectNr = QString::number(s + 1);
    w.Info().CaleActe = QStringLiteral("acte");
    TFileHandle h;
    const QString f = tmp.filePath(QStringLiteral("S%1.SCxml").arg(s + 1));
    if (!w.SaveToXmlFile(f, false, false, h)) {
      std::fprintf(stderr, "the sector file %s was not written\n", qPrintable(f));
      return 1;
    }
    sectors.push_back({f, s + 1});
  }
  for (int k = 0; k < 5000; k += 2) QFile(tmp.filePath(QStringLiteral("acte/scanact_%1.pdf").arg(k))).open(QIODevice::WriteOnly);

  int files = 0, existing = 0, steps = 0;
  QByteArray firstName, lastName;
  gui::TUATReportHooks hooks;
  hooks.Step = [&] { ++steps; };  // the progress the window shows
  const bench::TRounds ours = bench::TimeRounds(3, [&] {
    const gui::TUATAttachReport rep = gui::BuildAttachReport(sectors, hooks);
    files = int(rep.Files.size());
    existing = rep.Existing;
    if (!rep.Files.empty()) {
      firstName = QFileInfo(rep.Files.front().Name).fileName().toUtf8();
      lastName = QFileInfo(rep.Files.back().Name).fileName().toUtf8();
    }
  });
  std::printf("ours: %d files, %d present; %s\n", files, existing, ours.Text().c_str());
  const char* script =
      "import sys,os,re,stat,time,glob\n"
      "import xml.etree.ElementTree as ET\n"
      "pat=re.compile(r'scan(?:fisa|act)_\\d+\\.pdf')\n"
      "num=re.compile(r'(\\d+)')\n"
      "def natural(s): return [int(t) if t.isdigit() else t.lower() for t in num.split(s)]\n"
      "def look(p):\n"
      "  try: return stat.S_ISREG(os.stat(p).st_mode)\n"
      "  except OSError: return None\n"
      "def run():\n"
      "  found={};files={}\n"
      "  for f in sorted(glob.glob(os.path.join(sys.argv[1],'S*.SCxml'))):\n"
      "    root=ET.parse(f).getroot()\n"
      "    here=os.path.dirname(f);acte=os.path.join(here,'acte')\n"
      "    sect=root.findtext('InfoSector/Sector')\n"
      "    for im in root.iter('Imobil'):\n"
      "      pid=(im.findtext('Col2') or '').strip()\n"
      "      if not pid: continue\n"
      "      for col in im:\n"
      "        if col.text and 'scan' in col.text:\n"
      "          for n in pat.findall(col.text):\n"
      "            key=(acte,n)\n"
      "            if key not in found:\n"
      "              a=os.path.join(acte,n);isf=look(a)\n"
      "              if isf is None:\n"
      "                b=os.path.join(here,n);isf=look(b)\n"
      "                if isf is not None: a=b\n"
      "              found[key]=(a,bool(isf))\n"
      "            files.setdefault(found[key],[]).append((sect,pid,col.tag))\n"
      "  names=sorted(files,key=lambda x:natural(x[0]))\n"
      "  for k in names: files[k].sort()\n"
      "  return names\n"
      "times=[]\n"
      "for _ in range(3):\n"
      "  t=time.perf_counter(); r=run(); times.append(time.perf_counter()-t)\n"
      "print(len(r),sum(1 for n in r if n[1]),os.path.basename(r[0][0]),os.path.basename(r[-1][0]))\n"
      "print(' '.join('%.6f'%t for t in times))\n";
  QProcess py;
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {"-c", script, tmp.path()});
  if (!py.waitForFinished(600000) || py.exitCode() != 0) {
    bench::TableDisagree("UAT attached files, 50 sector files", "the python3 script did not run");
    return 1;
  }
  const QByteArray said = py.readAllStandardOutput();
  const QList<QByteArray> answer = said.trimmed().split('\n');
  const QList<QByteArray> out = answer.value(0).split(' ');
  const bench::TRounds peer = bench::ParseRounds(answer.value(1).toStdString());
  if (out.size() != 4 || peer.s.size() != 3 || out[0].toInt() != files || out[1].toInt() != existing || firstName != out[2] ||
      lastName != out[3]) {
    std::fprintf(stderr, "python3: %s\n", said.constData());
    bench::TableDisagree("UAT attached files, 50 sector files", "the files listed or found present differ");
    return 1;
  }
  bench::TableRow("UAT attached files, 50 sector files of 2,000 properties", ours, "python3 xml.etree + os.path.exists, sorted",
                  peer);
  return 0;
}
