// The figures of the bench table: a round's time keeps three significant
// digits however small it is, in the form scripts/run-bench gathers.
#include <gtest/gtest.h>

#include "BenchTable.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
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

// Two runs at once each get a folder of their own under TMPDIR, and no
// bench writes into a folder of a fixed name that another run would share.
TEST(BenchTable, EachRunWritesInAFolderOfItsOwn) {
  QTemporaryDir top;
  ASSERT_TRUE(top.isValid());
  const QByteArray before = qgetenv("TMPDIR");
  qputenv("TMPDIR", QFile::encodeName(top.path()));
  const std::string a = NewTempDir("plovit_bench_x"), b = NewTempDir("plovit_bench_x");
  qputenv("TMPDIR", before);
  ASSERT_FALSE(a.empty());
  EXPECT_NE(a, b);
  for (const std::string& d : {a, b}) {
    EXPECT_TRUE(QFileInfo(QString::fromStdString(d)).isDir()) << d;
    EXPECT_EQ(QFileInfo(QString::fromStdString(d)).absolutePath(), top.path()) << d;
  }
  const QDir bench(QStringLiteral(PLOVIT_TEST_DATA_DIR "/.."));
  static const QRegularExpression fixed(QStringLiteral(R"re(getenv\("TMPDIR"\))re"));
  for (const QString& name : bench.entryList({QStringLiteral("bench_*.cpp"), QStringLiteral("*.h")}, QDir::Files)) {
    if (name == QLatin1String("BenchTable.h")) continue;
    QFile f(bench.filePath(name));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << name.toStdString();
    EXPECT_FALSE(fixed.match(QString::fromUtf8(f.readAll())).hasMatch())
        << name.toStdString() << " names its own folder under TMPDIR: NewTempDir gives one of the run's own";
  }
}

}  // namespace
}  // namespace plovit::bench
