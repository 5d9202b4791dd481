// The sector rows identified in the land-title extract: 5,000 rows (tarla,
// parcel and measured area of parcels of a generated 50,000-parcel extract)
// through FindRowParcelsInDB, one query per row, the extract's opening (its
// import) included, against mdb-export of the tables and python3's sqlite3
// loading them and running the same per-row question. Both sides
// must find the same parcels for every row before the ratio is printed.
#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdio>

#include "BenchTable.h"
#include "DdaptDB.h"
#include "FileDocCad.h"
#include "SCDdapt.h"
#include "WorkRowStore.h"

namespace bench = plovit::bench;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString src = QStringLiteral(PLOVIT_SOURCE_DIR);
  if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
    qputenv("PLOVIT_MDBREAD", QByteArrayLiteral(PLOVIT_BIN_DIR "/plovit-mdbread"));
  QTemporaryDir tmp;
  const QString json = tmp.filePath(QStringLiteral("extract.json")), mdb = tmp.filePath(QStringLiteral("extract.mdb"));
  auto run = [](const QString& prog, const QStringList& args) {
    QProcess p;
    p.start(prog, args);
    p.waitForFinished(600000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      std::fprintf(stderr, "%s failed: %s\n", qPrintable(prog), p.readAllStandardError().constData());
      return QByteArray();
    }
    return p.readAllStandardOutput() + "\n";
  };
  const char* name = "sector identification 5,000 rows in 50,000 parcels";
  if (run(QString::fromLatin1(plovit::bench::PeerPython()), {src + QStringLiteral("/bench/ddapt_extract.py"), QStringLiteral("50000"), json})
          .isEmpty() ||
      run(QString::fromLatin1(plovit::bench::PeerPython()), {src + QStringLiteral("/tools/mkmdb/mkmdb.py"), json, mdb}).isEmpty()) {
    bench::TableDisagree(name, "the extract could not be generated");
    return 1;
  }
  // Every tenth parcel of the extract, as mdb-export gives it, is a row.
  const QByteArray parcels = run(QStringLiteral("mdb-export"), {mdb, QStringLiteral("Parcel")});
  const QList<QByteArray> lines = parcels.split('\n');
  const int n = 5000;
  TMemRowStore rows(kSectorColCount, n + 1);
  QFile rowsFile(tmp.filePath(QStringLiteral("rows.tsv")));
  if (!rowsFile.open(QIODevice::WriteOnly)) return 1;
  int row = 1;
  for (int i = 1; i < lines.size() && row <= n; i += 10) {
    const QList<QByteArray> f = lines[i].split(',');
    if (f.size() < 7) continue;
    const QString area = QString::fromUtf8(f[2]), tarla = QString::fromUtf8(f[5]).remove(u'"').trimmed(),
                  parc = QString::fromUtf8(f[6]).remove(u'"').trimmed();
    if (area.toDouble() <= 0) continue;
    rows.SetCell(wcIdTeren, row, QString::number(row));
    rows.SetCell(wcSupMas, row, area);
    rows.SetCell(wcTarla, row, tarla);
    rows.SetCell(wcParcela, row, parc);
    rowsFile.write((tarla + u'\t' + parc + u'\t' + area + u'\n').toUtf8());
    ++row;
  }
  rowsFile.close();
  const int used = row - 1;
  const TCMParcChooser all = [](const TCMParcAsk& a) {
    return TCMParcChoice{cpaSelect, QList<bool>(a.lines.size(), true), false};
  };
  QStringList ours;
  bool opened = false;
  // The bench's own reading of the results, compiled once (not the work timed).
  static const QRegularExpression kCadSep(QStringLiteral("[,;]"));
  // Our time holds the opening of the extract (its import), as the peer's
  // holds mdb-export's. Both sides: three rounds, the medians compared with
  // their range, the machine being shared.
  const bench::TRounds tOurs = bench::TimeRounds(3, [&] {
    ours.clear();
    TddaptDB db(mdb);
    const double tOpen = bench::BestOf(1, [&] { opened = db.Connect(); });
    if (!opened) return;
    std::printf("ours: the extract opened in %.3f s\n", tOpen);
    TCMDdaptSource source(db);
    for (int r = 1; r <= used; ++r) {
      const TRowParcelsDB found = FindRowParcelsInDB(rows, r, source, TSCDdaptVariant::Comparison, {}, all, nullptr);
      QStringList cads;
      for (int k = 0; k < found.FoundParcels.Count(); ++k)
        // A merged item joins its parcels' numbers with ",".
        for (const QString& c : found.FoundParcels.GetInfoParc(k).NrCad.split(kCadSep))
          if (!c.trimmed().isEmpty()) cads << c.trimmed();
      cads.sort();
      ours << cads.join(u';');
    }
  });
  if (!opened) {
    bench::TableDisagree(name, "the extract could not be opened");
    return 1;
  }
  QByteArray peerOut;
  const bench::TRounds tPeer = bench::TimeRounds(3, [&] {
    peerOut = run(QString::fromLatin1(plovit::bench::PeerPython()), {src + QStringLiteral("/bench/sc_ddapt_peer.py"), mdb, rowsFile.fileName()});
  });
  const QStringList peer = QString::fromUtf8(peerOut).split(u'\n').mid(0, used);
  int differ = 0;
  for (int r = 0; r < used; ++r)
    if (ours.value(r) != peer.value(r) && ++differ <= 3)
      std::fprintf(stderr, "row %d (%s | %s | %s): ours \"%s\", peer \"%s\"\n", r + 1, qPrintable(rows.Cell(wcTarla, r + 1)),
                   qPrintable(rows.Cell(wcParcela, r + 1)), qPrintable(rows.Cell(wcSupMas, r + 1)), qPrintable(ours.value(r)),
                   qPrintable(peer.value(r)));
  std::printf("rows: %d, differing: %d\n", used, differ);
  if (used < n || differ > 0) {
    bench::TableDisagree(name, "the parcels found differ");
    return 1;
  }
  bench::TableRow(name, tOurs, "mdb-export + python3 sqlite3, the script started each round", tPeer);
  return 0;
}
