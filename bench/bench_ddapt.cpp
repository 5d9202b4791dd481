// The land-title extract: opening a generated 50,000-parcel extract
// (TddaptDB::Connect: the helper reads it with libmdb into SQLite, copied into
// memory) and one filtered search of the parcel search window, against
// ddapt_peer.py: mdb-export of the three tables the question needs and
// python3's sqlite3 loading them with executemany and running the same
// question. Three rounds a side, the medians compared. Both sides must give the same parcels before the ratio
// is printed.
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

#include "BenchTable.h"
#include "DdaptDB.h"
#include "DdaptFoundRows.h"

namespace bench = plovit::bench;
using namespace plovit::cadastre;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString src = QStringLiteral(PLOVIT_SOURCE_DIR);
  if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
    qputenv("PLOVIT_MDBREAD", QByteArrayLiteral(PLOVIT_BIN_DIR "/plovit-mdbread"));
  QTemporaryDir tmp;
  const QString json = tmp.filePath(QStringLiteral("extract.json")), mdb = tmp.filePath(QStringLiteral("extract.mdb"));
  auto run = [](const QString& prog, const QStringList& args, const QByteArray& in = {}) {
    QProcess p;
    p.start(prog, args);
    p.write(in);
    p.closeWriteChannel();
    p.waitForFinished(600000);
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
      std::fprintf(stderr, "%s failed: %s\n", qPrintable(prog), p.readAllStandardError().constData());
      return QByteArray();
    }
    return p.readAllStandardOutput() + "\n";
  };
  if (run(QString::fromLatin1(plovit::bench::PeerPython()), {src + QStringLiteral("/bench/ddapt_extract.py"), QStringLiteral("50000"), json})
          .isEmpty() ||
      run(QString::fromLatin1(plovit::bench::PeerPython()), {src + QStringLiteral("/tools/mkmdb/mkmdb.py"), json, mdb}).isEmpty()) {
    bench::TableDisagree("land-title extract 50,000 parcels", "the extract could not be generated");
    return 1;
  }
  std::printf("extract: %lld bytes\n", QFileInfo(mdb).size());

  // The search: two localities, tarla 12 and its derived numbers, areas 500..3000.
  const QStringList loc{QStringLiteral("1"), QStringLiteral("2")}, tarla{QStringLiteral("12")};
  TddaptDB::TFindFilter f;
  f.LstLocId = &loc, f.LstNrTarla = &tarla, f.InclDerivTarla = true, f.SupMin = 500, f.SupMax = 3000;
  std::vector<long long> ours;
  const bench::TRounds tOurs = bench::TimeRounds(3, [&] {
    TddaptDB db(mdb);
    if (!db.Connect()) {
      std::fprintf(stderr, "Connect: %s\n", qPrintable(db.LastError()));
      return;
    }
    TDdaptFoundRows rows;
    db.LoadFindedQueryTitlu(f, &rows);
    ours.clear();
    for (int r = 0; r < rows.rowCount(); ++r) ours.push_back(rows.Value(r, 16).toLongLong());
  });
  const QString sql = QStringLiteral(
      "SELECT p.parcel_number FROM Parcel p JOIN Titluri_L18 t ON t.nr_titlu = p.parcel_dno "
      "LEFT JOIN Locality l ON l.locality_id = p.parcel_locality_id WHERE l.locality_id IN (1, 2) AND "
      "substr(fold(p.parcel_tno), 1, 2) = '12' AND p.parcel_larea BETWEEN 500 AND 3000");
  QByteArray peerOut;
  const bench::TRounds tPeer = bench::TimeRounds(3, [&] {
    peerOut = run(QString::fromLatin1(plovit::bench::PeerPython()), {src + QStringLiteral("/bench/ddapt_peer.py"), mdb},
                  sql.toUtf8() + '\n');
  });
  std::vector<long long> peer;
  const QByteArray line = peerOut.trimmed();
  for (const QByteArray& part : line.mid(1, line.size() - 2).split(',')) {
    const QByteArray n = part.trimmed().replace('[', "").replace(']', "");
    if (!n.isEmpty()) peer.push_back(n.toLongLong());
  }
  std::sort(ours.begin(), ours.end());
  std::sort(peer.begin(), peer.end());
  std::printf("rows: ours %zu, peer %zu\n", ours.size(), peer.size());
  if (ours.empty() || ours != peer) {
    bench::TableDisagree("land-title extract 50,000 parcels: open and search", "the parcels found differ");
    return 1;
  }
  bench::TableRow("land-title extract 50,000 parcels: open and search", tOurs,
                  "mdb-export of the three tables + python3 sqlite3 executemany", tPeer);
  return 0;
}
