// A 20,000-row sector table: every description rebuilt from its row's cells
// (UpdateDescImobAllRows, the run the window makes, in one undo step) and the whole-table check before a save
// (CheckTabBeforeSave), beside python3: for the descriptions, a script
// that reads every row's cells the rebuild takes (handle, area from the
// deeds, street, number, tarla, parcel, title, the outline's points) beside
// its description, splits the description, sets what the cells give and
// joins it again; for the check, a script that reads every row's land
// identifier, description and outline and checks what the check before a
// save of the drawing checks (no identifier twice, a description that reads,
// an outline of at least three points). The descriptions' row is printed only
// when the script's descriptions are ours byte for byte, the check's when
// both accept the table.
#include "BenchTable.h"
#include "FileDocCad.h"
#include "GenSCEditor.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "Parcela.h"
#include "SectorDescSync.h"
#include "SectorGuards.h"
#include "WorkRowStore.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <string>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

std::unique_ptr<TParcela> Square(double x, double y) {
  auto p = std::make_unique<TParcela>();
  p->SetIsTeren(true);
  const double xs[] = {x, x + 10, x + 10, x}, ys[] = {y, y, y + 10, y + 10};
  for (int i = 0; i < 4; ++i) {
    TParcPoint pt;
    pt.SetNoPt(QString::number(i + 1));
    pt.X = xs[i], pt.Y = ys[i];
    p->AddPoint(pt);
  }
  p->SetMinMaxForAllPoints();
  return p;
}

// n rows of one property each, its description (returned) with two
// subparcels, their cells and a square outline.
QString FillRows(TMemRowStore& rows, int n) {
  TImobil im;
  im.FImobilType = kImobCadGen;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  land->SubParceleList.Add();
  land->SubParceleList.Add();
  im.Parcele.Add(land);
  const QString desc = im.SaveToCsvString(u',');
  for (int r = 1; r <= n; ++r) {
    rows.SetCell(wcHandle, r, QString::number(0x1000 + r, 16).toUpper());
    rows.SetCell(wcIdTeren, r, QString::number(r));
    rows.SetCell(wcSupActe, r, QString::number(100 + r % 900));
    rows.SetCell(wcStrada, r, QStringLiteral("Str. Lunga"));
    rows.SetCell(wcNrPostal, r, QString::number(r % 300 + 1));
    rows.SetCell(wcTarla, r, QStringLiteral("%1;%1").arg(r / 50 + 1));
    rows.SetCell(wcParcela, r, QStringLiteral("%1;%1/1").arg(r));
    rows.SetCell(wcNrTitlu, r, QStringLiteral("%1;%1").arg(r / 3 + 1));
    rows.SetCell(wcImobil, r, desc);
    rows.SetOutline(r, Square(500000 + (r % 100) * 10, 400000 + (r / 100) * 10));
  }
  return desc;
}

// The peer's input: each row's cells as the rebuild reads them.
bool WritePeerInput(const TMemRowStore& rows, int n, const QString& input) {
  QFile f(input);
  if (!f.open(QIODevice::WriteOnly)) return false;
  for (int r = 1; r <= n; ++r) {
    QStringList pts;
    if (const TParcela* o = rows.Outline(r))
      for (const TParcPoint& pt : o->LstPoint())
        pts << pt.GetStrNoPt() + u' ' + QString::number(pt.X, 'f', 3) + u' ' + QString::number(pt.Y, 'f', 3);
    QStringList line;
    for (int c : {int(wcHandle), int(wcSupActe), int(wcStrada), int(wcNrPostal), int(wcTarla), int(wcParcela),
                  int(wcNrTitlu), int(wcImobil)})
      line << rows.Cell(c, r);
    line << pts.join(u';');
    f.write((line.join(u'\t') + u'\n').toUtf8());
  }
  return true;
}

// The descriptions' peer: one land parcel (after the property's 12 fields
// and its 4 address fields), its subparcels of 10 fields each, its
// building part of 13 fields, then its points; the lines and the fields cut
// by a plain split, as a script that knows no field holds a separator would
// (the bench's descriptions hold none); one timed run (the rounds are taken
// in turns with ours).
std::string DescPeerCommand(const QString& input, const QString& output) {
  return
      std::string(plovit::bench::PeerPython()) + " -c \"import csv,io,sys,time\n"
      "def num(v,nd):\n"
      "  s='%.*f'%(nd,v)\n"
      "  return s.rstrip('0').rstrip('.') if '.' in s else s\n"
      "def coo(v):\n"
      "  s=('%.3f'%v).rstrip('0')\n"
      "  return s+'0' if s.endswith('.') else s\n"
      "def run():\n"
      " t=time.perf_counter(); out=[]; changed=0\n"
      " with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
      "  for line in f:\n"
      "    hnd,sup,street,nr,tarla,parc,title,desc,pts=line.rstrip('\\n').split('\\t')\n"
      "    d=desc.split(',')\n"
      "    sup=sup.strip(); d[10]=num(float(sup),2) if sup else ''\n"
      "    p=17; d[p]=hnd\n"
      "    k=p+7; m=int(d[k]); ts,tr,pc=title.split(';'),tarla.split(';'),parc.split(';')\n"
      "    for i in range(m):\n"
      "      b=k+1+10*i\n"
      "      if i<len(ts): d[b+5]=ts[i]\n"
      "      if i<len(tr): d[b+6]=tr[i]\n"
      "      if i<len(pc): d[b+7]=pc[i]\n"
      "    q=k+1+10*m+13; n=int(d[q]); tail=d[q+1+3*n:]\n"
      "    pl=[x.split(' ') for x in pts.split(';')] if pts else []\n"
      "    d=d[:q]+[str(len(pl))]+[v for a,x,y in pl for v in (a,coo(float(x)),coo(float(y)))]+tail\n"
      "    now=','.join(d)\n"
      "    if now!=desc: changed+=1\n"
      "    out.append(now)\n"
      " return time.perf_counter()-t, out, changed\n"
      "el,out,changed=run()\n"
      "open(sys.argv[2],'w',encoding='utf-8',newline='').write(''.join(x+'\\n' for x in out))\n"
      "print(el, len(out), changed)\" '" +
      input.toStdString() + "' '" + output.toStdString() + "'";
}

// The check's peer: identifiers unique and present, descriptions read,
// outlines of three points or more.
std::string CheckPeerCommand(const QString& table) {
  return
      std::string(plovit::bench::PeerPython()) + " -c \"import csv,sys,time\n"
      "def check():\n"
      " seen=set(); rows=0; ok=1\n"
      " with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
      "  for ident, desc, points in csv.reader(f, delimiter='\\t', quoting=csv.QUOTE_NONE):\n"
      "    rows+=1\n"
      "    if not ident.strip() or ident in seen or not desc or not next(csv.reader([desc])) or int(points) < 3:\n"
      "      ok=0; break\n"
      "    seen.add(ident)\n"
      " return rows, ok\n"
      "times=[]\n"
      "for _ in range(3):\n"
      "  t=time.perf_counter(); rows,ok=check(); times.append(time.perf_counter()-t)\n"
      "print(rows, ok)\n"
      "print(' '.join('%.6f'%x for x in times))\" '" +
      table.toStdString() + "'";
}

// A python3 command run, its standard output into out; failure told when
// the command fails.
bool RunPeer(const std::string& cmd, std::string& out, const char* failure) {
  FILE* py = popen(cmd.c_str(), "r");
  if (!py) return false;
  out.clear();
  char buf[4096];
  while (size_t k = fread(buf, 1, sizeof buf, py)) out.append(buf, k);
  if (pclose(py) != 0) {
    std::fprintf(stderr, "%s\n", failure);
    return false;
  }
  return true;
}

// The descriptions' row: the peer's file compared with ours.
bool DescRow(const bench::TRounds& peer, long long peerRows, long long peerChanged, const QString& output, const QByteArray& ours,
             int n, int rebuilt, const bench::TRounds& rebuild) {
  QFile theirs(output);
  if (peerRows != n || peerChanged != rebuilt || !theirs.open(QIODevice::ReadOnly) || theirs.readAll() != ours) {
    std::fprintf(stderr, "the descriptions differ: ours %d rebuilt of %d, python3 %lld of %lld\n", rebuilt, n,
                 peerChanged, peerRows);
    bench::TableDisagree("sector: 20,000 descriptions rebuilt from their cells", "the descriptions differ");
    return false;
  }
  std::printf("python3 split: the same %lld descriptions (%lld rebuilt), %s\n", peerRows, peerChanged,
              peer.Text().c_str());
  bench::TableRow("sector: 20,000 descriptions rebuilt from their cells", rebuild,
                  "python3, plain split of the lines and fields", peer);
  return true;
}

// The check's peer input: identifier, description, the outline's point count.
bool WriteCheckTable(const TMemRowStore& rows, int n, const QString& table) {
  QFile f(table);
  if (!f.open(QIODevice::WriteOnly)) return false;
  for (int r = 1; r <= n; ++r) {
    const TParcela* o = rows.Outline(r);
    f.write((rows.Cell(wcIdTeren, r) + u'\t' + rows.Cell(wcImobil, r) + u'\t' +
             QString::number(o ? o->CountPoint() : 0) + u'\n')
                .toUtf8());
  }
  return true;
}

// The check's row: the peer's answer read.
bool CheckRow(const std::string& out, int n, const bench::TRounds& check) {
  long long checkRows = 0, accepted = 0;
  const size_t nl = out.find('\n');
  const bench::TRounds peerCheck = bench::ParseRounds(nl == std::string::npos ? std::string() : out.substr(nl + 1));
  if (std::sscanf(out.c_str(), "%lld %lld", &checkRows, &accepted) != 2 || checkRows != n || accepted != 1 ||
      peerCheck.s.size() != 3) {
    std::fprintf(stderr, "the python3 check peer disagrees: %s\n", out.c_str());
    bench::TableDisagree("sector: 20,000-row table check before a save", "the script did not accept the table");
    return false;
  }
  std::printf("python3 check: %lld rows accepted, %s\n", checkRows, peerCheck.Text().c_str());
  bench::TableRow("sector: 20,000-row table check before a save", check,
                  "python3 csv reader, identifiers in a set", peerCheck);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TMsgSink quiet;
  SetMsgSink(&quiet);
  const int n = 20000;
  TWorkDocument doc(TWorkKind::Sector);
  TMemRowStore& rows = doc.Rows();
  rows.SetRowCount(n + 1);
  // The rows rebuilt from.
  const QString desc = FillRows(rows, n);
  // The peer's input, written before either side runs.
  QTemporaryDir dir;
  const QString input = dir.filePath(QStringLiteral("rows.tsv"));
  if (!WritePeerInput(rows, n, input)) return 1;
  TSCEditorFiles files;
  TSCEditor editor(files, doc);
  // Three rounds a side, the sides taking turns (a load that comes
  // and goes falls on both); ours each time from the same descriptions (set
  // again off the clock).
  const QString output = dir.filePath(QStringLiteral("desc.csv"));
  int rebuilt = 0;
  bench::TRounds rebuild, peer;
  long long peerRows = 0, peerChanged = 0;
  for (int round = 0; round < 3; ++round) {
    for (int r = 1; r <= n; ++r) rows.SetCell(wcImobil, r, desc);
    rebuild.Add(bench::BestOf(1, [&] { rebuilt = UpdateDescImobAllRows(editor, nullptr); }));
    std::string out;
    if (!RunPeer(DescPeerCommand(input, output), out, "the python3 peer failed")) return 1;
    double t = 0;
    if (std::sscanf(out.c_str(), "%lf %lld %lld", &t, &peerRows, &peerChanged) != 3) {
      std::fprintf(stderr, "the python3 peer's answer is not understood: %s\n", out.c_str());
      return 1;
    }
    peer.Add(t);
  }
  TSCGuards guards{QString()};
  TSCWorkData d;
  d.NumePrenumeAut = QStringLiteral("Popescu Ion"), d.SerNrAut = QStringLiteral("RO-1"), d.NrLucr = QStringLiteral("1");
  bool ok = false;
  const bench::TRounds check = bench::TimeRounds(3, [&] {
    ok = guards.CheckTabBeforeSave(d, editor.Document().WorkFile(), SCTabCheckFlags(TSCTabCheckCaller::SaveDraw));
  });
  if (!ok) {
    std::fprintf(stderr, "the table check refused the fixture\n");
    return 1;
  }
  QByteArray ours;
  for (int r = 1; r <= n; ++r) ours += rows.Cell(wcImobil, r).toUtf8() + '\n';
  std::printf("ours: %d of %d descriptions rebuilt, %s; table check %s\n", rebuilt, n,
              rebuild.Text().c_str(), check.Text().c_str());
  // The descriptions' peer: its last file beside ours.
  if (!DescRow(peer, peerRows, peerChanged, output, ours, n, rebuilt, rebuild)) return 1;
  std::string out;

  // The check's peer: the table as a script gets it, written before its clock starts.
  const QString table = dir.filePath(QStringLiteral("table.tsv"));
  if (!WriteCheckTable(rows, n, table)) return 1;
  if (!RunPeer(CheckPeerCommand(table), out, "the python3 check peer failed")) return 1;
  if (!CheckRow(out, n, check)) return 1;
  return 0;
}
