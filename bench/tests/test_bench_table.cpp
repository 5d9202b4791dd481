// The figures of the bench table: a round's time keeps three significant
// digits however small it is, in the form scripts/run-bench gathers.
#include <gtest/gtest.h>

#include "BenchTable.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>

namespace plovit::bench {
namespace {

TEST(BenchTable, RoundTimesKeepThreeSignificantDigitsAtAnySize) {
  const struct {
    double v;
    const char* text;
  } cases[] = {{1.23456, "1.2346"}, {0.0512, "0.0512"}, {0.00512, "0.00512"}, {0.000123, "0.000123"},
               {0.0000456, "0.0000456"}, {0.00000789, "0.00000789"}, {0.0, "0.0000"}, {12.5, "12.5000"}};
  for (const auto& c : cases) EXPECT_EQ(TRounds::Secs(c.v), c.text) << c.v;
  TRounds r;
  for (double v : {0.000121, 0.000119, 0.000125}) r.Add(v);
  EXPECT_EQ(r.Text(), "0.000121 s (0.000119-0.000125, 3 rounds)");
}

// Every python3 peer runs on the one interpreter BenchTable.h names: no bench
// program starts "python3" from PATH or names an interpreter of its own.
TEST(BenchTable, EveryPeerStartsTheNamedInterpreter) {
  EXPECT_STREQ(PeerPython(), "/usr/bin/python3");
  const QDir bench(QStringLiteral(PLOVIT_TEST_DATA_DIR "/.."));
  const QStringList sources = bench.entryList({QStringLiteral("bench_*.cpp"), QStringLiteral("*.h")}, QDir::Files);
  ASSERT_GT(sources.size(), 20);
  // A quoted interpreter as a program name or at a command's start.
  static const QRegularExpression own(QStringLiteral(R"re("(/usr/bin/|/usr/local/bin/)?python3?(\s+(-|'|\S+\.py)|"|\s*$))re"),
                                      QRegularExpression::MultilineOption);
  int peers = 0;
  for (const QString& name : sources) {
    if (name == QLatin1String("BenchTable.h")) continue;
    QFile f(bench.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    const QRegularExpressionMatch m = own.match(text);
    EXPECT_FALSE(m.hasMatch()) << name.toStdString() << ": " << m.captured(0).toStdString();
    if (text.contains(QLatin1String("PeerPython()"))) ++peers;
  }
  EXPECT_GE(peers, 25);
}

}  // namespace
}  // namespace plovit::bench
