// The sector table to and against files: 5,000 rows saved as one CGxml file
// each (SaveSelRowsToCGxml) beside python3's xml.etree writing the same files
// byte for byte (cgxml_export_peer.py: the same elements in the same order,
// indented the same) the way a save that keeps the old file until the new one
// is whole writes them (a new file flushed to the disk, then renamed over the
// target, the folder flushed), as ours does; the peer is given the rows'
// values as the bench made them, ours reads them from the table's cells. And a
// 20,000-row sector table compared with another sector file of 20,000 rows by
// land identifier (CompareWithSCxmlFileSC) beside a python3 dictionary join
// by ElementTree. Both sides time the same inputs from the same place: the
// open table is in memory before either clock (ours: the table's cells; the
// peer: the first file's rows read into a list of key and texts before its
// clock), and the other file is read, indexed by key and joined inside the
// clock on both sides. Both sides must agree (every exported
// file the same bytes; the pair and difference counts) before the ratios are
// printed. Both runs poll a stop flag between rows; a stop leaves only whole
// files. The files go to a folder on a disk, as a user's export does (the
// flushes are most of the time there), never to a file system in memory when
// a disk can be had: PLOVIT_BENCH_DISK when set, else the temporary folder,
// else the program's own folder; the folder and its file system are printed.
// The export is timed over five rounds, ours and the peer's taking turns at
// going first (each into a new folder), and the medians are compared; the
// comparison over three rounds a side, its medians compared too.
#include "BenchTable.h"
#include "DeedList.h"
#include "FileDocCad.h"
#include "GenSCEditor.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "PersonList.h"
#include "RegistrationList.h"
#include "SCExchange.h"
#include "VudGlobals.h"
#include "WorkRowStore.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <string>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

TParcPoint Pt(const QString& name, double x, double y) {
  TParcPoint p;
  p.SetNoPt(name);
  p.X = x, p.Y = y;
  return p;
}

// One property with a land parcel, one person, one deed, one registration.
void FillRow(TWorkRowStore& rows, int r) {
  TImobil im;
  im.FImobilType = kImobCadGen;
  im.FIdTeren = QString::number(r);
  im.FAddress.SetAddressSiruta(0);
  auto* land = new TParcela;
  land->SetIsTeren(true);
  const double x = 500000 + (r % 100) * 20, y = 400000 + (r / 100) * 20;
  land->AddPoint(Pt(QStringLiteral("1"), x, y));
  land->AddPoint(Pt(QStringLiteral("2"), x, y + 10));
  land->AddPoint(Pt(QStringLiteral("3"), x + 10, y + 10));
  land->AddPoint(Pt(QStringLiteral("4"), x + 10, y));
  land->SetMinMaxForAllPoints();
  TSubParcela s;
  s.SetNrParcela(QString::number(r));
  land->SubParceleList.Add(s);
  im.Parcele.Add(land);
  TPersonList persons;
  TPerson p;
  p.PersType = 0;
  p.SetLastName(QStringLiteral("Popescu"));
  p.SetFirstName(QStringLiteral("Ion %1").arg(r));
  persons.Add(p);
  TDeedList deeds;
  TDeed d;
  d.FDeedType = 2;
  d.Number = QString::number(1000 + r);
  d.Data = 45000;
  d.Authority = QStringLiteral("BNP Pop");
  deeds.Add(d, false);
  TRegistrationList regs;
  TRegistration g;
  g.LBPartType = 2, g.RegType = kRegIntab, g.RightIndex = 3, g.TitleType = 3, g.Position = 1;
  g.AddRefParc(QStringLiteral("TEREN"));
  g.RefDeedIndex = 0, g.RefDeedChkSum = deeds.GetDeed(0).GetIdChkSum();
  g.AddRefPers(0, persons.GetPerson(0).GetIdChkSum());
  regs.Add(g);
  rows.SetCell(wcIdTeren, r, im.FIdTeren);
  rows.SetCell(wcImobil, r, im.SaveToCsvString(u','));
  rows.SetCell(wcPersoane, r, persons.SaveToCsvString(u','));
  rows.SetCell(wcActe, r, deeds.SaveToCsvString(u','));
  rows.SetCell(wcInscrieri, r, regs.SaveToCsvString(u','));
}

bool RunCommand(const std::string& cmd, std::string& out) {
  FILE* py = popen(cmd.c_str(), "r");
  if (!py) return false;
  char buf[4096];
  while (size_t k = fread(buf, 1, sizeof buf, py)) out.append(buf, k);
  return pclose(py) == 0;
}

bool RunPeer(const std::string& script, const QStringList& args, std::string& out) {
  std::string cmd = std::string(plovit::bench::PeerPython()) + " -c \"" + script + "\"";
  for (const QString& a : args) cmd += " '" + a.toStdString() + "'";
  return RunCommand(cmd, out);
}

bool RunPeerScript(const char* file, const QStringList& args, std::string& out) {
  std::string cmd = std::string(plovit::bench::PeerPython()) + " '" + file + "'";
  for (const QString& a : args) cmd += " '" + a.toStdString() + "'";
  return RunCommand(cmd, out);
}

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool InMemory(const QByteArray& fsType) { return fsType == "tmpfs" || fsType == "ramfs"; }

// The folder the bench writes in (see the head of the file); empty when none
// can be written.
QString DiskFolder() {
  QStringList places;
  if (const char* d = std::getenv("PLOVIT_BENCH_DISK"); d && *d) places << QString::fromLocal8Bit(d);
  places << QDir::tempPath() << QCoreApplication::applicationDirPath();
  QString first;
  for (const QString& p : places) {
    if (!QFileInfo(p).isDir() || !QFileInfo(p).isWritable()) continue;
    if (first.isEmpty()) first = p;
    if (!InMemory(QStorageInfo(p).fileSystemType())) return p;
  }
  return first;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TMsgSink quiet;
  SetMsgSink(&quiet);
  IsSystematicMode = true;
  const QString disk = DiskFolder();
  if (disk.isEmpty()) {
    std::fprintf(stderr, "no folder to write in\n");
    return 1;
  }
  QTemporaryDir dir(QDir(disk).filePath(QStringLiteral("bench_sc_exchange-XXXXXX")));
  if (!dir.isValid()) {
    std::fprintf(stderr, "cannot make a folder in %s\n", qPrintable(disk));
    return 1;
  }
  const QByteArray fsType = QStorageInfo(dir.path()).fileSystemType();
  std::printf("files written in %s (%s%s)\n", qPrintable(dir.path()), fsType.constData(),
              InMemory(fsType) ? ", in memory: no disk could be had" : ", on a disk");
  // ---- the CGxml export
  const int nExp = 5000, rounds = 5;
  TMemRowStore rows(kSectorColCount, nExp + 1);
  for (int r = 1; r <= nExp; ++r) FillRow(rows, r);
  TSCCGxmlIn in;
  in.nrSectCad = QStringLiteral("3");
  in.aut.Nume = QStringLiteral("Pop"), in.aut.Prenume = QStringLiteral("Ion");
  int progressCalls = 0;
  in.progress = [&](int, int) { ++progressCalls; };
  in.poll = [] { return true; };
  bench::TRounds ours, peerExp;
  std::string peerOut;
  for (int round = 1; round <= rounds; ++round) {
    const QString out = dir.filePath(QStringLiteral("cg%1").arg(round));
    const QString pyOut = dir.filePath(QStringLiteral("py%1").arg(round));
    QDir().mkpath(out);
    in.folder = out;
    progressCalls = 0;
    TSCCGxmlRun run;
    auto oursSide = [&] {
      const double t = bench::BestOf(1, [&] { run = SaveSelRowsToCGxml(rows, 1, nExp, in); });
      ours.Add(t);
      std::printf("ours: %d CGxml files, %.4f s (%d progress steps)\n", run.Saved, t, progressCalls);
    };
    auto peerSide = [&] {
      peerOut.clear();
      return RunPeerScript(PLOVIT_BENCH_DIR "/cgxml_export_peer.py",
                           {pyOut, QString::number(nExp), in.nrSectCad, in.aut.Nume + u' ' + in.aut.Prenume}, peerOut);
    };
    // The sides take turns at going first: the disk is quieter for the
    // first side of a round.
    bool peerRan = true;
    if (round % 2) {
      oursSide();
      peerRan = peerSide();
    } else {
      peerRan = peerSide();
      oursSide();
    }
    const int files = int(QDir(out).entryList({QStringLiteral("*.CGxml")}, QDir::Files).size());
    if (run.Saved != nExp || files != nExp) {
      std::fprintf(stderr, "the export wrote %d files (%d listed) of %d\n", run.Saved, files, nExp);
      return 1;
    }
    if (!peerRan) {
      std::fprintf(stderr, "the python3 export peer failed\n");
      return 1;
    }
    double peerT = 0;
    int peerFiles = 0;
    if (std::sscanf(peerOut.c_str(), "%lf %d", &peerT, &peerFiles) != 2 || peerFiles != nExp) {
      std::fprintf(stderr, "the python3 export peer disagrees: %s\n", peerOut.c_str());
      return 1;
    }
    std::printf("python3: %d CGxml files, %.4f s\n", peerFiles, peerT);
    peerExp.Add(peerT);
    for (int r = 1; r <= nExp; ++r) {
      const QString name = QString::number(r) + QStringLiteral(".CGxml");
      if (ReadAll(QDir(out).filePath(name)) != ReadAll(QDir(pyOut).filePath(name))) {
        std::fprintf(stderr, "the python3 export peer wrote %s differently\n", qPrintable(name));
        return 1;
      }
    }
    // Each round writes into an empty folder.
    QDir(out).removeRecursively();
    QDir(pyOut).removeRecursively();
  }
  bench::TableRow("sector: 5,000 rows saved as CGxml files", ours, "python3 xml.etree, each file flushed and renamed over its target",
                  peerExp);
  // A stop after 100 rows: 100 whole files and nothing else.
  const QString part = dir.filePath(QStringLiteral("part"));
  QDir().mkpath(part);
  in.folder = part;
  int polls = 0;
  in.poll = [&] { return ++polls <= 100; };
  const TSCCGxmlRun stopped = SaveSelRowsToCGxml(rows, 1, nExp, in);
  const QStringList left = QDir(part).entryList(QDir::Files | QDir::Hidden);
  if (!stopped.Stopped || stopped.Saved != 100 || left.size() != 100 ||
      left.filter(QStringLiteral(".CGxml")).size() != 100) {
    std::fprintf(stderr, "a stopped export left %d files (%d saved)\n", int(left.size()), stopped.Saved);
    return 1;
  }

  // ---- the comparison of two 20,000-row sector files
  const int nCmp = 20000;
  TWorkDocument da(TWorkKind::Sector), db(TWorkKind::Sector);
  TMemRowStore &a = da.Rows(), &b = db.Rows();
  a.SetRowCount(nCmp + 1);
  b.SetRowCount(nCmp + 1);
  for (int r = 1; r <= nCmp; ++r) {
    FillRow(a, r);
    FillRow(b, r);
    if (r % 10 == 0) b.SetCell(wcPlansa, r, QStringLiteral("P%1").arg(r));
  }
  const QString fa = dir.filePath(QStringLiteral("A.SCxml")), fb = dir.filePath(QStringLiteral("B.SCxml"));
  {
    TSCEditorFiles ef;
    TSCEditor ea(ef, da), eb(ef, db);
    if (!ea.SaveFileSC(fa) || !eb.SaveFileSC(fb)) {
      std::fprintf(stderr, "the sector files were not written\n");
      return 1;
    }
  }
  TSCCompareRun cmp;
  const bench::TRounds oursCmp = bench::TimeRounds(3, [&] {
    cmp = CompareWithSCxmlFileSC(a, fb, ckIdTeren, QStringLiteral("3"), [] { return true; });
  });
  int differing = 0;
  for (const TCMReportLine& l : cmp.Report) differing += l.text == QStringLiteral("- numărul planşei este diferit");
  std::printf("ours: %d pairs, %d differing, %s\n", cmp.Identified, differing, oursCmp.Text().c_str());
  const std::string cmpPeer =
      "import sys,time,xml.etree.ElementTree as E\n"
      "def rows(f):\n"
      "  return {m.findtext('Col2'): tuple(m.findtext('Col%d'%c) or '' for c in range(10,17)) for m in E.parse(f).getroot().find('Imobile')}\n"
      "a=list(rows(sys.argv[1]).items())\n"
      "def compare():\n"
      "  b=rows(sys.argv[2])\n"
      "  pairs=[(k,v) for k,v in a if k in b]; return len(pairs), sum(1 for k,v in pairs if v!=b[k])\n"
      "times=[]\n"
      "for _ in range(3):\n"
      "  t=time.perf_counter(); n,dif=compare(); times.append(time.perf_counter()-t)\n"
      "print(n, dif)\n"
      "print(' '.join('%.6f'%x for x in times))";
  peerOut.clear();
  if (!RunPeer(cmpPeer, {fa, fb}, peerOut)) {
    std::fprintf(stderr, "the python3 comparison peer failed\n");
    return 1;
  }
  int peerPairs = 0, peerDif = 0;
  const size_t nl = peerOut.find('\n');
  const bench::TRounds peerCmp = bench::ParseRounds(nl == std::string::npos ? std::string() : peerOut.substr(nl + 1));
  if (std::sscanf(peerOut.c_str(), "%d %d", &peerPairs, &peerDif) != 2 || peerPairs != cmp.Identified ||
      peerDif != differing || peerCmp.s.size() != 3) {
    std::fprintf(stderr, "the python3 comparison peer disagrees: %s (ours %d %d)\n", peerOut.c_str(), cmp.Identified,
                 differing);
    return 1;
  }
  bench::TableRow("sector: comparison of two 20,000-row sector files", oursCmp,
                  "python3 xml.etree, the table's rows in a list, the other file read into a dict inside the clock and joined", peerCmp);
  return 0;
}
