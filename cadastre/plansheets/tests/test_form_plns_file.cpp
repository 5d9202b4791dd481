// The page formats file: the round trip with quotes, "," and the double prime
// as python3's csv reads it, the reading of marked and unmarked files, short
// and long lines, an empty table, the inner frame of a format and the
// conversion between millimetres and inches.
#include <gtest/gtest.h>

#include "FormPlnsFile.h"
#include "PlovitTest.h"

#include <QFile>
#include <QTemporaryDir>

using namespace plovit;
using namespace plovit::cadastre;
namespace test = plovit::test;

namespace {
void WriteBytes(const QString& path, const QByteArray& b) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(b);
}
}  // namespace

TEST(FormPlnsFile, RoundTripReadByPythonCsv) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("FormPlns.csv"));
  const TFormPlnsRows rows{
      {"A4", "210", "297", "0.5", "20", "5", "5", "5"},
      {"Plan, mare", "841.00", "594.5", "1", "20", "10", "10", "10"},
      {QString::fromUtf8("Foaie \"Ş\""), "100.125", "50", "0", "0", "0", "0", "0"},
      {"", "", "", "", "", "", "", ""},
  };
  ASSERT_TRUE(SaveFormPlnsFile(file, rows, 0).Ok());
  const auto py = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import csv,sys,json\n"
                      "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))\n"
                      "sys.stdout.buffer.write(json.dumps(rows,ensure_ascii=False).encode('utf-8'))\n"),
       file});
  ASSERT_EQ(py.exitCode, 0) << py.err.constData();
  // Numbers as shown: 2 decimals, trailing zeros removed (100.125 rounds).
  EXPECT_EQ(QString::fromUtf8(py.out),
            QString::fromUtf8("[[\"A4\", \"210\", \"297\", \"0.5\", \"20\", \"5\", \"5\", \"5\"], "
                              "[\"Plan, mare\", \"841\", \"594.5\", \"1\", \"20\", \"10\", \"10\", \"10\"], "
                              "[\"Foaie ″Ş″\", \"100.13\", \"50\", \"0\", \"0\", \"0\", \"0\", \"0\"], "
                              "[\"\", \"\", \"\", \"\", \"\", \"\", \"\", \"\"]]"));
  const TFormPlnsRows back = LoadFormPlnsFile(file);
  ASSERT_EQ(back.size(), 4u);
  EXPECT_EQ(back[1][0], QStringLiteral("Plan, mare"));
  EXPECT_EQ(back[2][0], QString::fromUtf8("Foaie ″Ş″"));
  EXPECT_EQ(back[3], QStringList(8, QString()));
}

TEST(FormPlnsFile, ReadsMarksAnsiShortAndLongLinesAndEmptyTables) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("FormPlns.csv"));
  // ANSI (Windows-1250) without a mark: 0xAA is "Ş".
  WriteBytes(file, QByteArray("\xAA" "A3,420,297\r\nX,1,2,3,4,5,6,7,8,9,10\r\n"));
  TFormPlnsRows rows = LoadFormPlnsFile(file);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0], QStringList({QString::fromUtf8("ŞA3"), "420", "297", "", "", "", "", ""}));
  EXPECT_EQ(rows[1], QStringList({"X", "1", "2", "3", "4", "5", "6", "7"}));
  // UTF-16 LE with its mark.
  QByteArray u16("\xFF\xFE");
  const QString t = QString::fromUtf8("Ţ,1,2\n");
  u16.append(reinterpret_cast<const char*>(t.utf16()), t.size() * 2);
  WriteBytes(file, u16);
  rows = LoadFormPlnsFile(file);
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0][0], QString::fromUtf8("Ţ"));
  // An empty table writes a file without formats and reads back empty; a
  // missing file reads as no formats.
  ASSERT_TRUE(SaveFormPlnsFile(file, {}, 0).Ok());
  EXPECT_TRUE(LoadFormPlnsFile(file).empty());
  EXPECT_TRUE(LoadFormPlnsFile(dir.filePath(QStringLiteral("none.csv"))).empty());
}

TEST(FormPlnsFile, InnerFrameAndChoiceCheck) {
  const QStringList a4{"A4", "210", "297", "0.5", "20", "5", "5", "5"};
  const TInnerFrame f = InnerFrameOfRow(a4);
  EXPECT_DOUBLE_EQ(f.W, 185);
  EXPECT_DOUBLE_EQ(f.H, 287);
  EXPECT_DOUBLE_EQ(f.Gr, 0.5);
  EXPECT_TRUE(InnerFrameMatches(a4, 185.00005, 287));
  EXPECT_FALSE(InnerFrameMatches(a4, 186, 287));  // typing a size clears the choice
  EXPECT_FALSE(InnerFrameMatches(a4, 185, 286));
  const TInnerFrame bad = InnerFrameOfRow({"x", "abc", "", "", "", "", "", ""});
  EXPECT_EQ(bad.W, 0);  // cells that are not numbers count as 0
}

TEST(FormPlnsFile, MillimetresAndInches) {
  TFormPlnsRows rows{{"A4", "210", "297", "0.5", "20", "5", "5", "5"}};
  ConvertFormPlnsUnit(rows, 0, 1);
  EXPECT_EQ(rows[0][0], QStringLiteral("A4"));
  EXPECT_DOUBLE_EQ(rows[0][1].toDouble(), 210 / 25.4);
  EXPECT_EQ(ShownLength(rows[0][1].toDouble(), 1), QStringLiteral("8.2677"));
  EXPECT_TRUE(FormPlnsText(rows, 1).startsWith(QStringLiteral("A4,8.2677,11.6929,0.0197,")));
  // Back to millimetres from the 16 digits gives the value again.
  ConvertFormPlnsUnit(rows, 1, 0);
  EXPECT_EQ(ShownLength(rows[0][1].toDouble(), 0), QStringLiteral("210"));
  ConvertFormPlnsUnit(rows, 0, 0);
  EXPECT_EQ(ShownLength(rows[0][1].toDouble(), 0), QStringLiteral("210"));
  EXPECT_EQ(ShownLength(-0.001, 0), QStringLiteral("0"));
}
