// The works register at a real size: one numbering and one save of the work
// numbered (AllocNrLucrInRegLucr, then SaveLucrInRegLucr with the work's 27
// values), as an editor does for every new work, on registers of 20,000 and
// 200,000 works in each writable kind (SQLite, CSV, xlsx), each operation in
// a process of its own started through peakrun (its peak memory, not this
// program's). Beside it, per kind, what the register file costs to read
// plainly: python3 reading every row of it (sqlite3's SELECT of the table,
// csv over the decoded text, openpyxl's read-only rows), in the same way and
// through peakrun. The SQLite register's aim is absolute (an operation well
// under 50 ms at 200,000 works, memory flat); the CSV and xlsx registers', to
// stay within twice the plain read. Before any figure is printed, both sides
// must agree: python3 reads back the number the program handed out and the
// values it saved in that row. Three rounds a side, taking turns, the file
// put back as made before each; the row compares the medians.
//   bench_register [SIZES...]          (default 20000 200000)
//   bench_register op FILE             (the child: one numbering and one save)
//   bench_register make N FILE         (a SQLite register of N works, to profile with)
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "BenchTable.h"
#include "PeakRun.h"
#include "OptWorkVUD.h"
#include "RegLucr.h"
#include "RegLucrStores.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

const QString kTable = QStringLiteral("Registru_lucrari");

TRegLucrCols Cols() { return TOptRegLucr().RegLucrCols; }

QStringList WorkValues(const QString& nr) {
  QStringList v;
  for (int i = 0; i < TOptRegLucr::kColCount; ++i) v << QString();
  v[0] = nr;
  v[1] = QStringLiteral("19.12.2026");
  v[2] = QStringLiteral("Popescu Ion");
  v[4] = QStringLiteral("Dej");
  v[15] = QStringLiteral("1500");
  v[25] = QStringLiteral("/lucrari/L%1.CPxml").arg(nr);
  return v;
}

// The child: one numbering and one save; prints the seconds of each and the
// number.
int RunOperation(const QString& file) {
  const TRegLucrCols cols = Cols();
  const auto t0 = bench::Clock::now();
  const TRegLucrAlloc a = AllocNrLucrInRegLucr(file, cols, kTable, u';', 1);
  const auto t1 = bench::Clock::now();
  if (!a.Allocated) {
    std::fprintf(stderr, "bench_register: no number was handed out in %s\n", qPrintable(file));
    return 1;
  }
  const TRegLucrSave s = SaveLucrInRegLucr(file, a.NrLucr, WorkValues(a.NrLucr), cols, kTable, u';');
  const auto t2 = bench::Clock::now();
  if (s.Result != 1) {
    std::fprintf(stderr, "bench_register: the work %s was not saved (%d)\n", qPrintable(a.NrLucr), s.Result);
    return 1;
  }
  std::printf("%.6f %.6f %s\n", bench::Seconds(t0, t1), bench::Seconds(t1, t2), qPrintable(a.NrLucr));
  return 0;
}

// The rows of a register of n works, every field filled as an editor fills
// it.
QList<QStringList> Rows(int n, int fields) {
  QList<QStringList> rows;
  rows.reserve(n);
  for (int r = 1; r <= n; ++r) {
    QStringList row;
    row << QString::number(r) << QStringLiteral("0%1.0%2.2025").arg(r % 9 + 1).arg(r % 7 + 1)
        << QStringLiteral("Ionescu Maria %1").arg(r);
    while (row.size() < fields) row << QStringLiteral("text %1").arg(row.size());
    rows << row;
  }
  return rows;
}
bool PeakRun(const QString& program, const QStringList& args, QByteArray& out, long& kib) {
  return bench::PeakRun(QStringLiteral(PLOVIT_PEAKRUN), program, args, out, kib);
}

// python3: the plain read of a register file (every row), or, with check,
// the row of a number read back.
const char* kPeer = R"(
import sys, time
kind, path, table = sys.argv[1], sys.argv[2], sys.argv[3]
check = sys.argv[4] if len(sys.argv) > 4 else None
t = time.perf_counter()
if kind == 'sqlite':
    import sqlite3
    con = sqlite3.connect(path)
    rows = [[('' if v is None else str(v)) for v in r] for r in con.execute('SELECT * FROM "%s"' % table)]
elif kind == 'csv':
    import csv, io
    text = open(path, 'rb').read().decode('utf-16')
    rows = list(csv.reader(io.StringIO(text), delimiter=';'))[1:]
else:
    import openpyxl
    wb = openpyxl.load_workbook(path, read_only=True)
    rows = [['' if v is None else str(v) for v in r] for r in wb[table].iter_rows(min_row=2, values_only=True)]
el = time.perf_counter() - t
if check:
    row = [r for r in rows if r and r[0].strip() == check]
    print('%d|%s|%s' % ((len(rows),) + ((row[-1][0].strip(), row[-1][2]) if row else ('-', '-'))))
else:
    print(el, len(rows))
)";

// The register file of a kind made from the rows: SQLite by the program's
// own writer; CSV and xlsx by python3 from that SQLite file (UTF-16 with the
// header as the program writes it; openpyxl's sheet of the table's name).
bool MakeRegister(const QString& kind, const QString& path, const QString& sqlitePath, int n) {
  if (kind == QLatin1String("sqlite")) {
    QString err;
    const QList<QStringList> rows = Rows(n, int(RegLucrCaptions(Cols()).size()));
    if (!reglucr::NewSqliteRegister(path, QString(), Cols(), kTable, err, &rows)) {
      std::fprintf(stderr, "bench_register: %s\n", qPrintable(err));
      return false;
    }
    return true;
  }
  const QByteArray header = reglucr::NewCsvRegister(QStringLiteral("1"), Cols(), u';');
  QFile h(path + QStringLiteral(".head"));
  if (!h.open(QIODevice::WriteOnly) || h.write(header) != header.size()) return false;
  h.close();
  const char* script = R"(
import sys, sqlite3
kind, src, dst, table, head = sys.argv[1:6]
con = sqlite3.connect(src)
rows = [['' if v is None else str(v) for v in r] for r in con.execute('SELECT * FROM "%s"' % table)]
names = [d[0] for d in con.execute('SELECT * FROM "%s" LIMIT 1' % table).description]
if kind == 'csv':
    import csv, io
    # The program's own header line (its captions), then the rows.
    first = open(head, 'rb').read().decode('utf-16').splitlines()[0]
    out = io.StringIO()
    out.write(first + '\r\n')
    csv.writer(out, delimiter=';', lineterminator='\r\n').writerows(rows)
    open(dst, 'wb').write(b'\xff\xfe' + out.getvalue().encode('utf-16-le'))
else:
    import openpyxl
    first = open(head, 'rb').read().decode('utf-16').splitlines()[0].split(';')
    wb = openpyxl.Workbook(write_only=True)
    ws = wb.create_sheet(table)
    ws.append(first)
    for r in rows:
        ws.append(r)
    wb.save(dst)
)";
  QProcess p;
  p.start(QString::fromLatin1(plovit::bench::PeerPython()),
          {QStringLiteral("-c"), QString::fromUtf8(script), kind, sqlitePath, path, kTable, h.fileName()});
  if (!p.waitForFinished(1800000) || p.exitCode() != 0) {
    std::fprintf(stderr, "bench_register: the %s register was not made: %s\n", qPrintable(kind),
                 p.readAllStandardError().constData());
    return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (argc == 3 && std::string(argv[1]) == "op") return RunOperation(QString::fromLocal8Bit(argv[2]));
  if (argc == 4 && std::string(argv[1]) == "make")
    return MakeRegister(QStringLiteral("sqlite"), QString::fromLocal8Bit(argv[3]), {}, std::atoi(argv[2])) ? 0 : 1;
  std::vector<int> sizes;
  for (int i = 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (sizes.empty()) sizes = {20000, 200000};
  QTemporaryDir dir;
  const QString self = QCoreApplication::applicationFilePath();
  int failed = 0;
  for (int n : sizes) {
    const QString sqliteBase = dir.filePath(QStringLiteral("base%1.sqlite").arg(n));
    if (!MakeRegister(QStringLiteral("sqlite"), sqliteBase, {}, n)) return 1;
    for (const QString& kind : {QStringLiteral("sqlite"), QStringLiteral("csv"), QStringLiteral("xlsx")}) {
      const QString file = dir.filePath(QStringLiteral("reg%1.%2").arg(n).arg(kind));
      if (kind == QLatin1String("sqlite") ? !QFile::copy(sqliteBase, file)
                                           : !MakeRegister(kind, file, sqliteBase, n))
        return 1;
      const std::string measure = "works register, " + kind.toStdString() + ", " + std::to_string(n) +
                                  " works: one numbering and one save";
      // Three rounds, the sides taking turns (the peer's plain read first).
      // Our operation adds a work to the file: before each clock the file is
      // put back as made, on both sides.
      const QString made = file + QStringLiteral(".made");
      if (!QFile::copy(file, made)) return 1;
      auto restore = [&] { return QFile::remove(file) && QFile::copy(made, file); };
      bench::TRounds ours, peer, alloc, save;
      long peerKib = 0, oursKib = 0;  // the highest peak of the rounds a side
      bool agreed = true;
      for (int round = 0; round < 3 && agreed; ++round) {
        QByteArray peerOut, oursOut;
        long pk = 0, ok = 0;
        if (!restore() ||
            !PeakRun(QString::fromLatin1(plovit::bench::PeerPython()), {QStringLiteral("-c"), QString::fromUtf8(kPeer), kind, file, kTable},
                     peerOut, pk))
          return 1;
        if (!restore()) return 1;
        if (!PeakRun(self, {QStringLiteral("op"), file}, oursOut, ok)) {
          bench::TableDisagree(measure, "the operation failed");
          agreed = false;
          break;
        }
        double tAlloc = 0, tSave = 0, tRead = 0;
        long peerRows = 0;
        char nr[64] = {0};
        if (std::sscanf(oursOut.constData(), "%lf %lf %63s", &tAlloc, &tSave, nr) != 3 ||
            std::sscanf(peerOut.constData(), "%lf %ld", &tRead, &peerRows) != 2 || peerRows != n) {
          bench::TableDisagree(measure, "the answers are not understood");
          agreed = false;
          break;
        }
        // The number handed out and the row saved, read back by python3.
        QByteArray back;
        long backKib = 0;
        if (!PeakRun(QString::fromLatin1(plovit::bench::PeerPython()),
                     {QStringLiteral("-c"), QString::fromUtf8(kPeer), kind, file, kTable, QString::fromLatin1(nr)}, back,
                     backKib))
          return 1;
        const QByteArray want = QByteArray::number(n + 1) + '|' + QByteArray(nr) + "|Popescu Ion";
        if (QString::number(n + 1) != QString::fromLatin1(nr) || back.trimmed() != want) {
          std::fprintf(stderr, "bench_register: %s: number %s, read back \"%s\"\n", measure.c_str(), nr,
                       back.trimmed().constData());
          bench::TableDisagree(measure, "the number or the row read back differs");
          agreed = false;
          break;
        }
        alloc.Add(tAlloc);
        save.Add(tSave);
        ours.Add(tAlloc + tSave);
        peer.Add(tRead);
        oursKib = std::max(oursKib, ok);
        peerKib = std::max(peerKib, pk);
      }
      QFile::remove(made);
      if (!agreed) {
        ++failed;
        continue;
      }
      std::printf("%s: numbering %s, save %s, peak %.1f MB; python3 plain read %s, peak %.1f MB\n", measure.c_str(),
                  alloc.Text().c_str(), save.Text().c_str(), oursKib / 1024.0, peer.Text().c_str(), peerKib / 1024.0);
      bench::TableRow(measure, ours, "python3's plain read of every row of the file (process of its own)", peer);
      std::printf("ROW\t%s: peak memory (highest of 3 rounds)\t%.1f MB\tpython3's plain read %.1f MB\t%.2f\n",
                  measure.c_str(), oursKib / 1024.0, peerKib / 1024.0, double(peerKib) / double(oursKib));
      std::fflush(stdout);
    }
  }
  return failed ? 1 : 0;
}
