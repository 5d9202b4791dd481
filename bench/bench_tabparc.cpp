// The parcel table's exchange file of 50,000 parcels read and totalled (the
// UTF-16 text checked and split, quotes removed, handles read, the areas
// rounded to the shown decimals and summed) beside python3's codecs and csv
// on the same file. Both must find the same rows and total before the ratio
// is printed.
#include "BenchTable.h"
#include "CadSideExchange.h"
#include "TabParcData.h"

#include <QFile>
#include <QTemporaryDir>

#include <cmath>
#include <cstdio>
#include <random>
#include <string>

using namespace plovit;
using namespace plovit::cadastre::gui;

int main() {
  std::mt19937 rng(130);
  std::uniform_real_distribution<double> area(10, 250000);
  std::uniform_int_distribution<int> handle(1, 0x7FFFFFF);
  QString text;
  const int n = 50000;
  for (int i = 0; i < n; ++i) {
    const bool quoted = i % 3 == 0;
    const QString nr = QStringLiteral("%1/%2").arg(i / 7 + 1).arg(i % 7 + 1);
    text += (quoted ? QStringLiteral("\"%1\"").arg(nr) : nr) + QChar(';') +
            QString::number(area(rng), 'f', 3) + QChar(';') +
            QStringLiteral("\"Proprietar %1 \"\"nume\"\"\"").arg(i) + QChar(';') +
            (i % 11 == 0 ? QStringLiteral("zz") : QString::number(handle(rng), 16).toUpper()) + QStringLiteral("\r\n");
  }
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("tabparc.$$$"));
  {
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly)) return 1;
    f.write(QByteArray("\xFF\xFE", 2));
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  }
  constexpr int kDecimals = 2;
  QList<TTabParcRow> rows;
  double total = 0;
  const bench::TRounds ours = bench::TimeRounds(5, [&] {
    QStringList lines;
    QString why;
    if (!ReadExchangeFile(file, lines, &why) || !ReadTabParcLines(lines, rows, &why)) rows.clear();
    total = TotalDisplayedArea(rows, kDecimals);
  });
  std::printf("ours: %lld rows, total %.6f, %s\n", static_cast<long long>(rows.size()), total,
              ours.Text().c_str());

  const std::string cmd = std::string(plovit::bench::PeerPython()) + " " PLOVIT_BENCH_DIR "/tabparc_peer.py '" + file.toStdString() + "' " +
                          std::to_string(kDecimals) + " 5";
  FILE* py = popen(cmd.c_str(), "r");
  if (!py) return 1;
  std::string out;
  char buf[4096];
  while (size_t k = fread(buf, 1, sizeof buf, py)) out.append(buf, k);
  if (pclose(py) != 0) {
    std::fprintf(stderr, "the python3 peer failed\n");
    return 1;
  }
  // The rounds' times on the first line, the rows and their total on the second.
  const size_t nl = out.find('\n');
  const bench::TRounds peer = bench::ParseRounds(out.substr(0, nl));
  double peerTotal = 0;
  long long peerRows = 0;
  if (nl == std::string::npos || peer.s.size() != 5 ||
      std::sscanf(out.c_str() + nl + 1, "%lld %lf", &peerRows, &peerTotal) != 2) {
    std::fprintf(stderr, "the python3 peer's answer is not understood: %s\n", out.c_str());
    return 1;
  }
  if (peerRows != rows.size() || std::fabs(peerTotal - total) > 1e-6 * std::max(1.0, std::fabs(total))) {
    std::fprintf(stderr, "rows or total differ: ours %lld / %.6f, python3 %lld / %.6f\n",
                 static_cast<long long>(rows.size()), total, peerRows, peerTotal);
    return 1;
  }
  std::printf("python3 csv: same %lld rows and total, %s\n", peerRows, peer.Text().c_str());
  bench::TableRow("parcel table: 50,000 exchange lines read and totalled", ours, "python3 csv", peer);
  return 0;
}
