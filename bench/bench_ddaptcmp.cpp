// The multiple-cadastre table compared with the land-title extract: a
// 500-row table (tarla and parcel of parcels of the extract, tarlas alone,
// and pairs the extract does not hold) against a generated 20,000-parcel
// extract, opened and compared as the editor's command does, beside python3
// over mdb-export in its fastest form (ddaptcmp_peer.py: the two tables the
// searches need read inside its clock, as ours opens the extract inside
// its own, and joined through dictionaries keyed by the folded tarla and
// parcel). Three rounds a side, taking turns (the peer's process started
// once, before any clock, and kept): a load that comes and goes meets both
// sides. The number of parcels found for every row must agree before the
// ratio is printed.
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTextStream>

#include <cstdio>
#include <random>

#include "BenchTable.h"
#include "DdaptDB.h"
#include "FileDocCad.h"
#include "GenCMDdapt.h"
#include "TurnPeer.h"
#include "WorkRowStore.h"

namespace bench = plovit::bench;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QByteArray Run(const QString& prog, const QStringList& args) {
  QProcess p;
  p.start(prog, args);
  p.waitForFinished(1200000);
  if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
    std::fprintf(stderr, "%s failed: %s\n", qPrintable(prog), p.readAllStandardError().constData());
    return {};
  }
  return p.readAllStandardOutput() + "\n";
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int nRows = argc > 1 ? std::atoi(argv[1]) : 500;
  const int nParcels = argc > 2 ? std::atoi(argv[2]) : 20000;
  const QString src = QStringLiteral(PLOVIT_SOURCE_DIR);
  if (qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD"))
    qputenv("PLOVIT_MDBREAD", QByteArrayLiteral(PLOVIT_BIN_DIR "/plovit-mdbread"));
  QTemporaryDir tmp;
  const QString json = tmp.filePath(QStringLiteral("extract.json")), mdb = tmp.filePath(QStringLiteral("extract.mdb"));
  if (Run(QString::fromLatin1(plovit::bench::PeerPython()), {src + QStringLiteral("/bench/ddapt_extract.py"), QString::number(nParcels), json})
          .isEmpty() ||
      Run(QString::fromLatin1(plovit::bench::PeerPython()), {src + QStringLiteral("/tools/mkmdb/mkmdb.py"), json, mdb}).isEmpty()) {
    bench::TableDisagree("multiple-cadastre table against the land-title extract", "the extract could not be generated");
    return 1;
  }
  // The parcels of the extract: (tarla, parcel, area).
  QFile jf(json);
  if (!jf.open(QIODevice::ReadOnly)) return 1;
  const QJsonArray tables = QJsonDocument::fromJson(jf.readAll()).object().value("tables").toArray();
  QJsonArray parcels;
  for (const QJsonValue& t : tables)
    if (t.toObject().value("name").toString() == QLatin1String("Parcel")) parcels = t.toObject().value("rows").toArray();
  if (parcels.isEmpty()) return 1;

  // Three rows in five name a parcel of the extract with an area near its
  // own, one a tarla alone, one a pair the extract does not hold.
  TMemRowStore rows(kCadMultiColCount, nRows + 1);
  QFile rf(tmp.filePath(QStringLiteral("rows.csv")));
  if (!rf.open(QIODevice::WriteOnly)) return 1;
  QTextStream rs(&rf);
  std::mt19937 rnd(20261220);
  for (int r = 1; r <= nRows; ++r) {
    const QJsonArray p = parcels[int(rnd() % unsigned(parcels.size()))].toArray();
    QString tarla = p[5].toString(), parc = p[6].toString();
    double area = std::max(1.0, std::round(p[2].toDouble() * (0.8 + 0.4 * double(rnd() % 1000) / 1000.0)));
    switch (r % 5) {
      case 3: parc.clear(); break;
      case 4: tarla = QStringLiteral("9%1").arg(r), parc = QStringLiteral("7%1").arg(r); break;
      default: break;
    }
    rows.SetCell(wcIdTeren, r, QStringLiteral("L%1").arg(r));
    rows.SetCell(wcSupActe, r, QString::number(area, 'f', 0));
    rows.SetCell(wcTarla, r, tarla);
    rows.SetCell(wcParcela, r, parc);
    rs << r << ',' << tarla << ',' << parc << ',' << QString::number(area, 'f', 0) << '\n';
  }
  rs.flush();
  rf.close();

  TCMIdentOpts opts;
  opts.forImport = false;
  opts.procIntvSup = 50;
  const TCMParcChooser all = [](const TCMParcAsk& a) {
    return TCMParcChoice{cpaSelect, QList<bool>(a.lines.size(), true), false};
  };
  TCMDdaptCompareRun result;
  // The peer, started before any clock; each of its rounds follows one of ours.
  bench::TTurnPeer py;
  if (!py.Start(src + QStringLiteral("/bench/ddaptcmp_peer.py"),
                {mdb, rf.fileName(), QStringLiteral("50"), QStringLiteral("turns")})) {
    bench::TableDisagree("multiple-cadastre table against the land-title extract", "the python3 peer did not start");
    return 1;
  }
  // Three whole runs, the extract opened in each, as the peer's rounds read it.
  // The extract's opening within each round, printed apart.
  bench::TRounds opening, ours, peer;
  for (int round = 0; round < 3; ++round) {
    const auto t0 = bench::Clock::now();
    {
      TddaptDB db(mdb);
      if (!db.Connect()) {
        std::fprintf(stderr, "Connect: %s\n", qPrintable(db.LastError()));
        return 1;
      }
      opening.Add(bench::Seconds(t0, bench::Clock::now()));
      TCMDdaptSource source(db);
      result = CompareWithDdaptCM(rows, source, opts, all, mdb);
    }
    ours.Add(bench::Seconds(t0, bench::Clock::now()));
    if (!py.Round(peer)) {
      bench::TableDisagree("multiple-cadastre table against the land-title extract", "the python3 peer gave no answer");
      return 1;
    }
  }
  std::printf("ours: the extract opened in %s of each round\n", opening.Text().c_str());
  if (result.Failed || result.Stopped) {
    std::fprintf(stderr, "the comparison did not run to its end: %s\n", qPrintable(result.Why));
    return 1;
  }
  static const QRegularExpression line(
      QStringLiteral("^Rândul: (\\d+), Număr lucrare: [^,]*, număr parcele identificate în baza de date: (\\d+)$"));
  QStringList ourCounts;
  for (const TCMReportLine& l : result.Report)
    if (const auto m = line.match(l.text); m.hasMatch()) ourCounts << m.captured(1) + u':' + m.captured(2);

  const QStringList peerOut = py.Finish();
  if (peerOut.size() != 2 || bench::ParseRounds(peerOut[0].toStdString()).s.size() != 3) {
    bench::TableDisagree("multiple-cadastre table against the land-title extract", "the python3 peer gave no answer");
    return 1;
  }
  const QStringList peerCounts = peerOut[1].split(u' ', Qt::SkipEmptyParts);
  int found = 0;
  for (const QString& c : peerCounts) found += c.section(u':', 1).toInt();
  std::printf("rows %d, parcels found: %d (rows with none: %d)\n", int(ourCounts.size()), found,
              int(std::count_if(peerCounts.begin(), peerCounts.end(), [](const QString& c) { return c.endsWith(":0"); })));
  if (ourCounts != peerCounts) {
    for (int i = 0; i < std::min(ourCounts.size(), peerCounts.size()); ++i)
      if (ourCounts[i] != peerCounts[i]) {
        std::fprintf(stderr, "first difference: ours %s, python3 %s\n", qPrintable(ourCounts[i]), qPrintable(peerCounts[i]));
        break;
      }
    std::fprintf(stderr, "rows: ours %d, python3 %d\n", int(ourCounts.size()), int(peerCounts.size()));
    bench::TableDisagree("multiple-cadastre table against the land-title extract", "the parcels found per row differ");
    return 1;
  }
  bench::TableRow("multiple-cadastre table " + std::to_string(nRows) + " rows against a " + std::to_string(nParcels) +
                      "-parcel extract: open and compare",
                  ours, "mdb-export of the two tables into python3 dicts by folded tarla and parcel, read inside its clock", peer);
  return 0;
}
