// The taken-over parcels without the window: the cells of a row made from a
// search result, the current number of a new row, the same-parcel and
// identical-row tests, and the CSV file read by python3's csv and loaded back.
#include <gtest/gtest.h>

#include "FctStr.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "SavedParc.h"

#include <QFile>
#include <QTemporaryDir>

using namespace plovit::cadastre;
namespace test = plovit::test;

namespace {

TSavedParcSource Result(double area, const QString& cno = QStringLiteral("101")) {
  TSavedParcSource s;
  s.IdTitlu = 7;
  s.Cno = QStringLiteral(" ") + cno + QStringLiteral(" ");
  s.Tno = QStringLiteral("T12 "), s.Pno = QStringLiteral(" P3/1"), s.NoTitlu = QStringLiteral("9b");
  s.LuseCode = QStringLiteral("A"), s.Observatii = QStringLiteral("moştenire<BR>");
  s.Area = area;
  return s;
}

QByteArray ReadFile(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

}  // namespace

TEST(SavedParc, CurrentNumberOfANewRow) {
  struct Case {
    bool hasLast;
    const char *last, *next;
    int auto_;
  };
  for (const Case& c : {Case{false, "", "1", 1}, Case{true, "7", "8", 4}, Case{true, "A9", "A10", 3},
                        Case{true, "", "5", 5}, Case{true, "12b", "13b", 2}, Case{true, "099", "100", 2}})
    EXPECT_EQ(NextCurrentNumber(c.hasLast, QString::fromUtf8(c.last), c.auto_), QString::fromUtf8(c.next)) << c.last;
  const TSavedParcRows rows{{"1", "2", "", "", "", "", "", "", ""}, {"", "", "", "", "", "", "", "", ""}};
  EXPECT_EQ(LastFilledRow(rows), 0);
  EXPECT_EQ(LastFilledRow({{"", "", "", "", "", "", "", "", ""}}), -1);
}

TEST(SavedParc, RowOfAResultIsTrimmedWithAWholeAreaAndNoTrailingBreak) {
  const TSavedParcRow row = MakeSavedRow(Result(1234.5), QStringLiteral(" Pop Ana, Ion Vasile "), QStringLiteral("3"));
  EXPECT_EQ(row, (QStringList{"3", "101", "T12", "P3/1", "9b", "1235", "A", "Pop Ana, Ion Vasile", "moştenire"}));
  EXPECT_EQ(SavedAreaText(1234.4), QStringLiteral("1234"));
  EXPECT_EQ(SavedAreaText(-0.4), QStringLiteral("0"));
  EXPECT_EQ(SavedObsText(QStringLiteral("a<BR>b<BR>")), QStringLiteral("a<BR>b"));
  EXPECT_EQ(SavedObsText(QStringLiteral("<BR><BR>")), QStringLiteral("<BR>"));
  TSavedParcSource s;
  s.StareTitlu = QStringLiteral(" 6 ");
  EXPECT_TRUE(s.IsCancelled());
  s.StareTitlu = QStringLiteral("60");
  EXPECT_FALSE(s.IsCancelled());
}

// The same parcel: the area compared as the cells show it, the holders by
// their whole text.
TEST(SavedParc, SameParcelFoundByItsCellsNotByChecksums) {
  const QString holders = QStringLiteral("AB");
  const TSavedParcRow first = MakeSavedRow(Result(1000.4), holders, QStringLiteral("1"));
  TSavedParcRows rows{MakeSavedRow(Result(500, QStringLiteral("99")), holders, QStringLiteral("1")), first};
  // A result with a fractional area finds its own earlier row.
  EXPECT_EQ(FindSameParcelRow(rows, MakeSavedRow(Result(1000.4), holders, QStringLiteral("9")), true), 1);
  EXPECT_EQ(FindSameParcelRow(rows, MakeSavedRow(Result(1000.4), holders, QStringLiteral("9")), false), -1);
  // "1000" typed as "1000.0" is the same number.
  rows[1][spcSup - 1] = QStringLiteral("1000.0");
  EXPECT_EQ(FindSameParcelRow(rows, MakeSavedRow(Result(1000.4), holders, QStringLiteral("9")), true), 1);
  // Holders with the same 16-bit checksum but another text are another
  // parcel's holders; the same names in another order too.
  const QString collide = QString(QChar(0x41 + 255)) + QLatin1Char('B');
  ASSERT_EQ(plovit::StrChecksum(collide), plovit::StrChecksum(holders));
  EXPECT_EQ(FindSameParcelRow(rows, MakeSavedRow(Result(1000.4), collide, QStringLiteral("9")), true), -1);
  rows[1][spcTitulari - 1] = QStringLiteral("Pop Ana, Ion Vasile");
  EXPECT_EQ(FindSameParcelRow(rows, MakeSavedRow(Result(1000.4), QStringLiteral("Ion Vasile, Pop Ana"), {}), true), -1);
  // Each of the compared cells tells parcels apart; the current number and
  // the observations do not.
  const TSavedParcRow base = rows[1];
  for (int pos : {spcNrCad, spcTarla, spcParcela, spcNrTitlu, spcSup, spcCategFol, spcTitulari}) {
    TSavedParcRow other = base;
    other[pos - 1] += QStringLiteral("1");
    EXPECT_EQ(FindSameParcelRow(rows, other, true), -1) << pos;
  }
  for (int pos : {spcNrCrt, spcObs}) {
    TSavedParcRow other = base;
    other[pos - 1] += QStringLiteral("1");
    EXPECT_EQ(FindSameParcelRow(rows, other, true), 1) << pos;
  }
  EXPECT_EQ(FindSameParcelRow({}, base, true), -1);
  EXPECT_EQ(FindIdenticalSavedRow(rows, base, true), 1);
  TSavedParcRow obs = base;
  obs[spcObs - 1] = QStringLiteral("x");
  EXPECT_EQ(FindIdenticalSavedRow(rows, obs, true), -1);
  EXPECT_EQ(FindIdenticalSavedRow(rows, base, false), -1);
}

// The file as python3's csv reads it with utf-8-sig: the mark, CR LF, no
// header, nine fields, quotes as double primes, a cell holding the separator
// quoted; loaded back to the same cells.
TEST(SavedParc, CsvReadByPythonAndLoadedBack) {
  PLOVIT_REQUIRE_TOOL("python3");
  const TSavedParcRows rows{
      {"1", "101", "T12", "P3/1", "9b", "1235", "A", "Pop Ana; Ion", "a \"b\" c<BR>d"},
      {"2", "", "", "", "", "", "", "Ştefănescu Ţ.", ""},
      {"", "", "", "", "", "", "", "", ""},
      {"A10", "x", "y", "z", "w", "0", "PD", "line\nbreak", "tail;"},
  };
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("parcele.csv"));
  ASSERT_TRUE(SaveSavedParcCsv(file, rows, QLatin1Char(';')).Ok());
  const QByteArray bytes = ReadFile(file);
  EXPECT_TRUE(bytes.startsWith("\xEF\xBB\xBF"));
  EXPECT_EQ(bytes.count("\r\n"), 4);
  EXPECT_EQ(bytes.count('\n'), 4);
  const auto py = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import csv,sys,json\n"
                      "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline=''),delimiter=';'))\n"
                      "sys.stdout.buffer.write(json.dumps(rows,ensure_ascii=False).encode('utf-8'))\n"),
       file});
  ASSERT_EQ(py.exitCode, 0) << py.err.constData();
  EXPECT_EQ(QString::fromUtf8(py.out),
            QString::fromUtf8(
                "[[\"1\", \"101\", \"T12\", \"P3/1\", \"9b\", \"1235\", \"A\", \"Pop Ana; Ion\", \"a ″b″ c<BR>d\"], "
                "[\"2\", \"\", \"\", \"\", \"\", \"\", \"\", \"Ştefănescu Ţ.\", \"\"], "
                "[\"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\"], "
                "[\"A10\", \"x\", \"y\", \"z\", \"w\", \"0\", \"PD\", \"line<BR>break\", \"tail;\"]]"));
  const TSavedParcCsv back = ReadSavedParcCsv(file, QLatin1Char(';'));
  ASSERT_TRUE(back.Ok());
  TSavedParcRows expected = rows;
  expected[0][8] = QString::fromUtf8("a ″b″ c<BR>d");
  expected[3][7] = QStringLiteral("line<BR>break");
  EXPECT_EQ(back.Rows, expected);
  // A file without a mark, in UTF-8, and empty lines between the rows.
  const TSavedParcCsv plain = ParseSavedParcCsv(
      QByteArray("1;2;3;4;5;6;7;Pop \xC5\x9Etefan;\r\n\r\n2;;;;;;;;\n"), QLatin1Char(';'));
  ASSERT_TRUE(plain.Ok());
  ASSERT_EQ(plain.Rows.size(), 2u);
  EXPECT_EQ(plain.Rows[0][7], QString::fromUtf8("Pop Ştefan"));
  EXPECT_EQ(plain.Rows[1], (QStringList{"2", "", "", "", "", "", "", "", ""}));
}

// A line that does not split into the nine cells refuses the whole file,
// naming the line; a missing file is no rows and no error.
TEST(SavedParc, LinesOfAnotherShapeRefuseTheFile) {
  struct Case {
    const char* text;
    int badLine, fields;
  };
  for (const Case& c : {Case{"1;2;3;4;5;6;7;8;9\r\n1,2,3,4,5,6,7,8,9\r\n", 2, 1},
                        Case{"1;2;3;4;5;6;7;8\r\n", 1, 8},
                        Case{"\r\n1;2;3;4;5;6;7;8;9;10\r\n", 2, 10},
                        Case{"1;2;3;4;5;6;7;8;\"9;\r\n", 1, 10}}) {
    const TSavedParcCsv r = ParseSavedParcCsv(QByteArray(c.text), QLatin1Char(';'));
    EXPECT_FALSE(r.Ok()) << c.text;
    EXPECT_EQ(r.BadLine, c.badLine) << c.text;
    EXPECT_EQ(r.BadFieldCount, c.fields) << c.text;
    EXPECT_TRUE(r.Rows.empty()) << c.text;
  }
  const TSavedParcCsv none = ReadSavedParcCsv(QStringLiteral("/nonexistent/x.csv"), QLatin1Char(';'));
  EXPECT_TRUE(none.Missing);
  EXPECT_TRUE(none.Rows.empty());
}

TEST(SavedParc, AFailedSaveKeepsTheOldFile) {
  const TSavedParcRows rows{{"1", "101", "T12", "P3/1", "9b", "1235", "A", "Pop Ana", ""}};
  const test::TWriterUnderTest w{QStringLiteral("parcele.csv"), QByteArray("old rows\r\n"),
                                 [&](const QString& path, QString* why) {
                                   const plovit::TSaveResult r = SaveSavedParcCsv(path, rows, QLatin1Char(';'));
                                   *why = r.Reason;
                                   return r.Ok();
                                 }};
  test::ExpectReadOnlyFileKept(w);
  test::ExpectMountFaultsHandled(w);
}
