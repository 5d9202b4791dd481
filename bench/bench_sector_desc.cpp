// A 20,000-row sector table: every description rebuilt from its row's cells
// (UpdateDescImobAllRows, the run the window makes, in one undo step) and the whole-table check before a save
// (CheckTabBeforeSave), beside python3's csv: for the descriptions, csv
// splitting and joining the same column-10 texts again; for the check, a
// script that reads every row's land identifier, description and outline and
// checks what the check before a save of the drawing checks (no identifier
// twice, a description that reads, an outline of at least three points).
// Both sides must count the same rows and fields, and accept the table,
// before the ratios are printed.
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

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  TMsgSink quiet;
  SetMsgSink(&quiet);
  const int n = 20000;
  TImobil im;
  im.FImobilType = kImobCadGen;
  auto* land = new TParcela;
  land->SetIsTeren(true);
  land->SubParceleList.Add();
  land->SubParceleList.Add();
  im.Parcele.Add(land);
  const QString desc = im.SaveToCsvString(u',');
  TMemRowStore rows(kSectorColCount, n + 1);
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
  TSCEditorFiles files;
  TSCEditor editor(files, rows);
  const double rebuild = bench::BestOf(1, [&] { UpdateDescImobAllRows(editor, nullptr); });
  TSCGuards guards{QString()};
  TSCWorkData d;
  d.NumePrenumeAut = QStringLiteral("Popescu Ion"), d.SerNrAut = QStringLiteral("RO-1"), d.NrLucr = QStringLiteral("1");
  bool ok = false;
  const double check = bench::BestOf(3, [&] {
    ok = guards.CheckTabBeforeSave(d, editor.FileSC(), SCTabCheckFlags(TSCTabCheckCaller::SaveDraw));
  });
  if (!ok) {
    std::fprintf(stderr, "the table check refused the fixture\n");
    return 1;
  }
  long long fields = 0;
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("desc.csv"));
  {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    for (int r = 1; r <= n; ++r) {
      const QString t = rows.Cell(wcImobil, r);
      fields += t.count(u',') + 1;
      f.write(t.toUtf8() + '\n');
    }
  }
  std::printf("ours: %d rows rebuilt, %lld fields, %.4f s; table check %.4f s\n", n, fields, rebuild, check);
  // The peer: csv reads every line, splits and joins it again.
  const std::string cmd =
      "/usr/bin/python3 -c \"import csv,sys,time\n"
      "t=time.perf_counter(); rows=0; fields=0\n"
      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
      "  for rec in csv.reader(f, quoting=csv.QUOTE_NONE):\n"
      "    rows+=1; fields+=len(rec); ','.join(rec)\n"
      "print(time.perf_counter()-t, rows, fields)\" '" +
      file.toStdString() + "'";
  FILE* py = popen(cmd.c_str(), "r");
  if (!py) return 1;
  std::string out;
  char buf[4096];
  while (size_t k = fread(buf, 1, sizeof buf, py)) out.append(buf, k);
  if (pclose(py) != 0) {
    std::fprintf(stderr, "the python3 peer failed\n");
    return 1;
  }
  double peer = 0;
  long long peerRows = 0, peerFields = 0;
  if (std::sscanf(out.c_str(), "%lf %lld %lld", &peer, &peerRows, &peerFields) != 3) {
    std::fprintf(stderr, "the python3 peer's answer is not understood: %s\n", out.c_str());
    return 1;
  }
  if (peerRows != n || peerFields != fields) {
    std::fprintf(stderr, "rows or fields differ: ours %d / %lld, python3 %lld / %lld\n", n, fields, peerRows,
                 peerFields);
    return 1;
  }
  std::printf("python3 csv: same %lld rows and %lld fields, %.4f s\n", peerRows, peerFields, peer);
  bench::TableRow("sector: 20,000 descriptions rebuilt from their cells", rebuild, "python3 csv", peer);

  // The check's peer: the table as a script gets it (identifier, description,
  // the outline's point count), written before its clock starts.
  const QString table = dir.filePath(QStringLiteral("table.tsv"));
  {
    QFile f(table);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    for (int r = 1; r <= n; ++r) {
      const TParcela* o = rows.Outline(r);
      f.write((rows.Cell(wcIdTeren, r) + u'\t' + rows.Cell(wcImobil, r) + u'\t' +
               QString::number(o ? o->CountPoint() : 0) + u'\n')
                  .toUtf8());
    }
  }
  const std::string checkCmd =
      "/usr/bin/python3 -c \"import csv,sys,time\n"
      "t=time.perf_counter(); seen=set(); rows=0; ok=1\n"
      "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
      "  for ident, desc, points in csv.reader(f, delimiter='\\t', quoting=csv.QUOTE_NONE):\n"
      "    rows+=1\n"
      "    if not ident.strip() or ident in seen or not desc or not next(csv.reader([desc])) or int(points) < 3:\n"
      "      ok=0; break\n"
      "    seen.add(ident)\n"
      "print(time.perf_counter()-t, rows, ok)\" '" +
      table.toStdString() + "'";
  py = popen(checkCmd.c_str(), "r");
  if (!py) return 1;
  out.clear();
  while (size_t k = fread(buf, 1, sizeof buf, py)) out.append(buf, k);
  if (pclose(py) != 0) {
    std::fprintf(stderr, "the python3 check peer failed\n");
    return 1;
  }
  double peerCheck = 0;
  long long checkRows = 0, accepted = 0;
  if (std::sscanf(out.c_str(), "%lf %lld %lld", &peerCheck, &checkRows, &accepted) != 3 || checkRows != n ||
      accepted != 1) {
    std::fprintf(stderr, "the python3 check peer disagrees: %s\n", out.c_str());
    bench::TableDisagree("sector: 20,000-row table check before a save", "the script did not accept the table");
    return 1;
  }
  std::printf("python3 check: %lld rows accepted, %.4f s\n", checkRows, peerCheck);
  bench::TableRow("sector: 20,000-row table check before a save", check, "python3 csv check", peerCheck);
  return 0;
}
