// The elevation colour levels: level files read leniently and written UTF-16
// with a byte-order mark (python3 reads them back), the grid's rows and the
// bytes they hand back.
#include <QFile>
#include <QTemporaryDir>

#include "CfgLevels.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::config;

namespace {

QByteArray Utf16(const QString& text, bool bigEndian = false) {
  QByteArray out = bigEndian ? QByteArray("\xFE\xFF", 2) : QByteArray("\xFF\xFE", 2);
  for (QChar c : text) {
    const char16_t u = c.unicode();
    if (bigEndian) out.append(char(u >> 8)).append(char(u & 0xFF));
    else out.append(char(u & 0xFF)).append(char(u >> 8));
  }
  return out;
}

QByteArray Bytes(std::initializer_list<int> l) {
  QByteArray b;
  for (int v : l) b.append(char(v));
  return b;
}

}  // namespace

// Blanks, junk, numbers out of range and padded lines: only whole numbers
// 1..255 are levels, in every encoding the byte-order mark names.
TEST(CfgLevelsPal, LenientReading) {
  const QString text = QStringLiteral("5\r\n\r\nabc\r\n300\r\n 7 \r\n0\r\n-3\r\n12x\r\n255\r\n\t9\t");
  const QByteArray want = Bytes({5, 7, 255, 9});
  EXPECT_EQ(ParsePalText(Utf16(text)), want);
  EXPECT_EQ(ParsePalText(Utf16(text, true)), want);
  EXPECT_EQ(ParsePalText("\xEF\xBB\xBF" + text.toUtf8()), want);
  EXPECT_EQ(ParsePalText(text.toLatin1()), want);
  EXPECT_EQ(ParsePalText("5\n7"), Bytes({5, 7}));
  EXPECT_TRUE(ParsePalText({}).isEmpty());
  EXPECT_TRUE(ParsePalText("\xFF\xFE").isEmpty());
  // An odd byte after the last character is no level.
  EXPECT_EQ(ParsePalText(Utf16(QStringLiteral("8\r\n")) + "9"), Bytes({8}));
}

TEST(CfgLevelsPal, WrittenFileReadByPython) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("levels.pal"));
  QByteArray levels;
  for (int v = 160; v >= 10; v -= 10) levels.append(char(v));
  levels.append(char(1)).append(char(255));
  ASSERT_TRUE(WritePalFile(file, levels).isEmpty());
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.readAll().startsWith(QByteArray("\xFF\xFE" "1\0", 4)));
  const test::ProcResult r = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import sys\nb=open(sys.argv[1],'rb').read()\nassert b[:2]==b'\\xff\\xfe'\n"
                      "print(','.join(l for l in b[2:].decode('utf-16-le').split('\\r\\n') if l))"),
       file});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out.trimmed(), "160,150,140,130,120,110,100,90,80,70,60,50,40,30,20,10,1,255");
  EXPECT_EQ(ReadPalFile(file), levels);
  EXPECT_FALSE(ReadPalFile(dir.filePath(QStringLiteral("none.pal"))));
  // A folder cannot be written over: the reason comes back.
  EXPECT_FALSE(WritePalFile(dir.path(), levels).isEmpty());
}

TEST(CfgLevelsGrid, RowsAndTheBytesHandedBack) {
  // Names: 1..7 by name, then numbers.
  EXPECT_EQ(LevelColorNames().size(), 255);
  EXPECT_EQ(LevelColorNames()[0], QStringLiteral("red"));
  EXPECT_EQ(LevelColorNames()[6], QStringLiteral("white"));
  EXPECT_EQ(LevelColorNames()[7], QStringLiteral("8"));
  EXPECT_EQ(LevelOfName(QStringLiteral("blue")), 5);
  EXPECT_EQ(LevelOfName(QStringLiteral("Blue")), 0);
  EXPECT_EQ(LevelOfName(QStringLiteral("256")), 0);

  TLevelRows g;
  EXPECT_EQ(g.Count(), 16);
  EXPECT_TRUE(g.Levels().isEmpty());

  QByteArray twenty;
  for (int i = 1; i <= 20; ++i) twenty.append(char(i * 10));
  g.SetLevels(twenty);
  EXPECT_EQ(g.Count(), 20);
  EXPECT_EQ(g.Levels(), twenty);

  // Reverse: 160 .. 10 into 10 .. 160.
  QByteArray down;
  for (int v = 160; v >= 10; v -= 10) down.append(char(v));
  g.SetLevels(down);
  g.Reverse();
  QByteArray up(down);
  std::reverse(up.begin(), up.end());
  EXPECT_EQ(g.Levels(), up);

  // Twenty levels loaded at row 5 of a 16-row grid fill rows 5..24; rows 1..4
  // keep their colours.
  g.SetLevels(down);
  g.LoadAt(5, twenty);
  EXPECT_EQ(g.Count(), 24);
  EXPECT_EQ(g.Levels(), down.left(4) + twenty);

  // A text that is no colour name and an empty row are dropped: levels close up.
  g.Clear();
  g.Row(1) = QStringLiteral("red");
  g.Row(3) = QStringLiteral("not a colour");
  g.Row(4) = QStringLiteral("42");
  EXPECT_EQ(g.Levels(), Bytes({1, 42}));
  g.Swap(1, 4);
  g.InsertRow(1);
  EXPECT_EQ(g.Row(2), QStringLiteral("42"));
  g.DeleteRow(2);
  EXPECT_EQ(g.Levels(), Bytes({1}));
}
