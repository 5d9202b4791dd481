// A UAT cadastre made from 20,000 single-property CGxml files over 40
// sectors, one in fifty a newer copy of an earlier land identifier. Beside
// it a python3 script doing the same work: it reads the same files with
// xml.etree, groups them by sector and land identifier (of two files of one
// land the newer kept), and writes one sector file per sector with every kept
// property's elements in land-identifier order. Both must find the same
// sectors, the same duplicates and write as many properties before the ratio
// is printed; three rounds a side, the medians compared with their range.
// A further run is stopped
// half-way: the progress it showed is printed, and every sector file it left
// must read whole (no half-written file, no temporary beside them).
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <cstdio>

#include "AncpiXml.h"
#include "BenchTable.h"
#include "Contested.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "Parcela.h"
#include "PersAutVUD.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "UATMakeCGxml.h"

namespace {

constexpr int kFiles = 20000;
constexpr int kSectors = 40;
constexpr int kDupEvery = 50;

bool WriteCg(const QString& file, const QString& sect, const QString& id, double x, double y) {
  using namespace plovit::cadastre;
  TImobile imobile;
  imobile.FOperType = 14;
  auto* im = new TImobil;
  im->FImobilType = kImobCadGen;
  im->FIdTeren = id;
  im->FSectCad = sect;
  im->FAddress.SetAddressSiruta(202);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  land->AddPoint(x, y);
  land->AddPoint(x, y + 10);
  land->AddPoint(x + 10, y + 10);
  land->AddPoint(x + 10, y);
  land->SetMinMaxForAllPoints();
  TSubParcela s;
  s.Nr = QStringLiteral("1");
  s.Smas = 100;
  s.DestTerenType = 1;
  s.CategFol = QStringLiteral("CC");
  land->SubParceleList.Add(s);
  im->Parcele.Add(land);
  imobile.Add(im);
  TPersonList persons;
  TDeedList deeds;
  TRegistrationList regs;
  TContestedList contested;
  TInfoSuplLucr info;
  TPersAut aut;
  aut.Nume = QStringLiteral("Pop");
  TAncpiXmlFile xml;
  return xml.SetAllData(file, aut, &persons, &deeds, &regs, &contested, &imobile, &info) && xml.SaveToFile(file);
}

}  // namespace

int main() {
  using namespace plovit;
  using namespace plovit::cadastre;
  QTemporaryDir tmp;
  const QString cg = tmp.filePath("cg"), sc = tmp.filePath("sc");
  QDir().mkpath(cg);
  QDir().mkpath(sc);
  const QDateTime base = QDateTime::currentDateTime().addDays(-2);
  int dups = 0;
  for (int i = 0; i < kFiles; ++i) {
    const bool dup = i % kDupEvery == kDupEvery - 1;
    const int idNr = dup ? i - kDupEvery / 2 : i;  // a copy of an earlier one
    dups += dup;
    const QString sect = QString::number(1 + idNr % kSectors);
    const QString f = cg + QStringLiteral("/p%1.CGxml").arg(i, 5, 10, QLatin1Char('0'));
    if (!WriteCg(f, sect, QString::number(100000 + idNr), 500000 + (idNr % 100) * 10, 600000 + idNr / 100 * 10)) {
      std::fprintf(stderr, "the fixture %s was not written\n", qPrintable(f));
      return 1;
    }
    QFile h(f);
    if (!h.open(QIODevice::ReadWrite) || !h.setFileTime(base.addSecs(dup ? 3600 : 0), QFileDevice::FileModificationTime))
      return 1;
  }
  gui::TMakeUATRun run;
  int lastStep = 0, lastTotal = 0;
  // Three rounds, each into an empty sector folder (emptied before its clock).
  bench::TRounds ours;
  for (int round = 0; round < 3; ++round) {
    QDir(sc).removeRecursively();
    QDir().mkpath(sc);
    const auto t0 = bench::Clock::now();
    gui::TMakeUATIn in;
    in.DirSC = sc;
    in.DirCG = cg;
    in.AddActe = false;
    in.Progress = [&](int s, int t) { lastStep = s, lastTotal = t; };
    run = gui::MakeUATFromCGxml(in);
    ours.Add(bench::Seconds(t0, bench::Clock::now()));
  }
  int oursDup = 0;
  for (const auto& r : run.Rejected) oursDup += r.Code == gui::muDouble;
  std::printf("ours: %d files, %lld sector files, %d added, %d duplicates, progress %d/%d; %s\n", run.NrFisCG,
              static_cast<long long>(run.FilesSect.size()), run.FNrAddFiles, oursDup, lastStep, lastTotal,
              ours.Text().c_str());

  const char* script =
      "import sys,os,time,gc\n"
      "import xml.etree.ElementTree as ET\n"
      "gc.disable()\n"
      "d,outd=sys.argv[1],sys.argv[2]\n"
      "def run():\n"
      "  sect={}\n"
      "  dup=0\n"
      "  for n in sorted(os.listdir(d)):\n"
      "    if not n.lower().endswith('.cgxml'): continue\n"
      "    f=os.path.join(d,n);root=ET.parse(f).getroot();land=root.find('Land')\n"
      "    s=(land.findtext('CADSECTOR') or '').strip(); i=(land.findtext('CADGENNO') or '').strip()\n"
      "    if not s or not i: continue\n"
      "    t=os.stat(f).st_mtime\n"
      "    ids=sect.setdefault(s,{})\n"
      "    if i in ids:\n"
      "      dup+=1\n"
      "      if t>ids[i][0]: ids[i]=(t,root)\n"
      "    else: ids[i]=(t,root)\n"
      "  written=0\n"
      "  for s,ids in sect.items():\n"
      "    doc=ET.Element('SectorCadastral');ET.SubElement(ET.SubElement(doc,'InfoSector'),'Sector').text=s\n"
      "    props=ET.SubElement(doc,'Imobile')\n"
      "    for i in sorted(ids,key=int):\n"
      "      im=ET.SubElement(props,'Imobil')\n"
      "      im.extend(list(ids[i][1]))\n"
      "      written+=1\n"
      "    ET.ElementTree(doc).write(os.path.join(outd,s+'.SCxml'),encoding='utf-8',xml_declaration=True)\n"
      "  return sect,dup,written\n"
      "times=[]\n"
      "for _ in range(3):\n"
      "  t=time.perf_counter(); sect,dup,written=run(); times.append(time.perf_counter()-t)\n"
      "print(len(sect),sum(len(v) for v in sect.values()),dup,written,len(os.listdir(outd)))\n"
      "print(' '.join('%.6f'%x for x in times))\n";
  QProcess py;
  const QString pyOut = tmp.filePath("py");
  QDir().mkpath(pyOut);
  py.start(QString::fromLatin1(plovit::bench::PeerPython()), {"-c", script, cg, pyOut});
  if (!py.waitForFinished(1200000) || py.exitCode() != 0) {
    bench::TableDisagree("UAT made from CGxml files", "the python3 script did not run");
    return 1;
  }
  const QList<QByteArray> answer = py.readAllStandardOutput().trimmed().split('\n');
  const QList<QByteArray> out = answer.value(0).split(' ');
  const bench::TRounds peer = bench::ParseRounds(answer.value(1).toStdString());
  if (out.size() != 5 || peer.s.size() != 3 || out[0].toInt() != run.FilesSect.size() || out[1].toInt() != run.FNrAddFiles ||
      out[2].toInt() != oursDup || oursDup != dups || out[3].toInt() != run.FNrAddFiles ||
      out[4].toInt() != run.FilesSect.size()) {
    std::fprintf(stderr, "python3: %s\n", out.join(' ').constData());
    bench::TableDisagree("UAT made from CGxml files", "the two sides found other sectors or duplicates");
    return 1;
  }

  // Stopped half-way: whole sector files only.
  QDir(sc).removeRecursively();
  QDir().mkpath(sc);
  int polls = 0;
  gui::TMakeUATIn in;
  in.DirSC = sc;
  in.DirCG = cg;
  in.AddActe = false;
  in.Progress = [&](int s, int t) { lastStep = s, lastTotal = t; };
  in.Poll = [&] { return ++polls < kFiles + kFiles / 2; };
  const gui::TMakeUATRun stopped = gui::MakeUATFromCGxml(in);
  const QStringList left = QDir(sc).entryList(QDir::Files);
  bool whole = stopped.Stopped && left.size() == stopped.FilesSect.size();
  for (const QString& f : stopped.FilesSect) {
    TFileDocCad w(true);
    int32_t ver = 0;
    whole = whole && w.LoadFromSCxmlFileToStrArray(f, false, ver).Ok() && w.GetLastRow() >= 1;
  }
  std::printf("stopped at progress %d/%d: %lld whole sector files, nothing else in the folder: %s\n", lastStep,
              lastTotal, static_cast<long long>(stopped.FilesSect.size()), whole ? "yes" : "no");
  if (!whole) {
    bench::TableDisagree("UAT made from CGxml files", "a stopped run left a half-written file");
    return 1;
  }
  bench::TableRow("UAT from 20,000 CGxml files (40 sectors)", ours, "python3 xml.etree, grouped and written", peer);
  return 0;
}
