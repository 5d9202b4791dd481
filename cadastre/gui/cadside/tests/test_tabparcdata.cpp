// The parcel table's reader and total: python3 fixtures with quoted fields,
// names holding quotes and bad handles; the total is the sum of the displayed
// (rounded) areas; the text export read back by python3 codecs + csv.
#include "TabParcData.h"

#include "ModelSettings.h"
#include "PlovitTest.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

QString WriteExchange(const QTemporaryDir& dir, const QStringList& lines) {
  const QString path = dir.filePath(QStringLiteral("exch.$$$"));
  QStringList args{QStringLiteral(PLOVIT_TEST_DATA_DIR "/write_exchange.py"), path};
  args += lines;
  const auto r = test::Run(QStringLiteral("python3"), args);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return path;
}

}  // namespace

TEST(TabParcData, ReadsFieldsAndEmptiesFile) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString path = WriteExchange(dir, {
      R"( "12/1" ; 10.4 ; "Pop Ion" ;2A0F)",
      R"(13;10.4;"Ionescu "Mihai" Vasile";zz)",
      R"(""14"";abc;Maria;0)",
      R"(15;  7 ;;FFFFFFFF)",
      R"(16;1;x;123456789)",
  });
  QList<TTabParcRow> rows;
  QString why;
  ASSERT_TRUE(ReadTabParcFile(path, rows, &why)) << why.toStdString();
  ASSERT_EQ(rows.size(), 5);
  struct Want {
    QString nr, area, owner;
    quint32 handle;
  } want[] = {
      {"12/1", "10.4", "Pop Ion", 0x2A0F},
      {"13", "10.4", "Ionescu \"Mihai\" Vasile", 0},  // not hexadecimal
      {"\"14\"", "abc", "Maria", 0},                 // one pair of quotes only
      {"15", "7", "", 0xFFFFFFFFu},
      {"16", "1", "x", 0},                            // more than 8 digits
  };
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(rows[i].nr, want[i].nr);
    EXPECT_EQ(rows[i].area, want[i].area);
    EXPECT_EQ(rows[i].owner, want[i].owner);
    EXPECT_EQ(rows[i].handle, want[i].handle);
  }
  EXPECT_EQ(QFileInfo(path).size(), 0);
}

TEST(TabParcData, TotalIsSumOfDisplayedAreas) {
  auto row = [](const QString& a) { TTabParcRow r; r.area = a; return r; };
  const QList<TTabParcRow> rows{row("10.4"), row("10.4"), row("abc"), row(""), row("0.005")};
  struct Case {
    int decimals;
    double total;
  } cases[] = {{0, 20.0}, {1, 20.8}, {2, 20.81}, {3, 20.805}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.decimals);
    EXPECT_DOUBLE_EQ(TotalDisplayedArea(rows, c.decimals), c.total);
  }
  EXPECT_EQ(DisplayedArea("10.4", 0), QStringLiteral("10"));
  EXPECT_EQ(DisplayedArea("abc", 2), QStringLiteral("abc"));
  EXPECT_EQ(TotalDisplayedArea({}, 2), 0.0);
}

// Every area text is read as the general reading of numbers reads it
// (commas as points), whichever road the reader takes for its form.
TEST(TabParcData, AreasReadAsTheGeneralReadingReads) {
  const auto general = [](const QString& text, double& v) {
    bool ok = false;
    QString s = text.trimmed();
    s.replace(QChar(','), QChar('.'));
    v = s.toDouble(&ok);
    return ok && std::isfinite(v) && std::fabs(v) <= 3.4e38;
  };
  const QStringList texts{"10.4", " 7,25 ", "\t42\n", "-3.5", "-0", "0", "00012.50", "5.", ".5", ",5", "-.5",
                          "123456789012.345678", "0.1234567890123456789012345", "2.675", "1e3", "+2", "-", ".",
                          "", "1.2.3", "1,000.5", "--1", "1-", "12a", "nan", "inf", "3.4e39",
                          QString(39, QChar('9')), QString(41, QChar('9')), QStringLiteral("\u0661\u0662")};
  for (const int decimals : {0, 2, 3}) {
    double total = 0;
    QList<TTabParcRow> rows;
    for (const QString& t : texts) {
      SCOPED_TRACE(t.toStdString() + " / " + std::to_string(decimals));
      double v = 0;
      const QString want = general(t, v) ? plovit::cadastre::RealToStrDec(v, decimals) : t.trimmed();
      EXPECT_EQ(DisplayedArea(t, decimals), want);
      if (general(want, v)) total += v;
      TTabParcRow r;
      r.area = t;
      rows.append(r);
    }
    EXPECT_EQ(TotalDisplayedArea(rows, decimals), total);
  }
}

TEST(TabParcData, BadLinesRefused) {
  QList<TTabParcRow> rows;
  QString why;
  EXPECT_FALSE(ReadTabParcLines({"1;2;3;4", "only;three;fields"}, rows, &why));
  EXPECT_TRUE(rows.isEmpty());
  EXPECT_TRUE(why.contains(QStringLiteral("2")));
  EXPECT_FALSE(ReadTabParcLines({"1;2;3;4", "1;2;3;4"}, rows, &why, 1));
  EXPECT_TRUE(ReadTabParcLines({}, rows, &why));
  EXPECT_TRUE(rows.isEmpty());
}

TEST(TabParcData, TextExportReadByPython) {
  PLOVIT_REQUIRE_TOOL("python3");
  QList<TTabParcRow> rows(2);
  rows[0] = {"1;a", "10.4", "Pop \"Ion\"", 1};
  rows[1] = {"2", "5.56", "Ana", 2};
  QTemporaryDir dir;
  const QString path = dir.filePath("t.txt");
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(TabParcTextFile(rows, 1, QChar(';'), QStringLiteral("Suprafaţa totală")));
  f.close();
  const auto r = test::Run(QStringLiteral("python3"),
                           {"-c",
                            "import codecs, csv, json, sys\n"
                            "raw = open(sys.argv[1], 'rb').read()\n"
                            "assert raw.startswith(codecs.BOM_UTF16_LE)\n"
                            "text = raw[2:].decode('utf-16-le')\n"
                            "print(json.dumps(list(csv.reader(text.splitlines(), delimiter=';'))))\n",
                            path});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(r.out).trimmed(),
            QStringLiteral(R"([["1;a", "10.4", "Pop \u2033Ion\u2033"], ["2", "5.6", "Ana"], ["Suprafa\u0163a total\u0103", "16.0"]])"));
}
