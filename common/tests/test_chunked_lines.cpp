// Line reading in chunks: the same lines as a split of the whole text at "\n",
// whatever the size of the pieces a device hands out, and a failed read never
// taken for the end of the file.
#include "ChunkedLines.h"

#include <QBuffer>
#include <QStringList>

#include <cmath>
#include <cstring>
#include <random>
#include <string>

#include "FctStr.h"

#include <gtest/gtest.h>

using namespace plovit;

namespace {

// A device that hands out at most `step` bytes a read and fails once `failAt`
// bytes have been read (never when failAt < 0).
class TPieceDevice : public QIODevice {
 public:
  TPieceDevice(QByteArray data, qint64 step, qint64 failAt = -1)
      : FData(std::move(data)), FStep(step), FFailAt(failAt) {
    open(QIODevice::ReadOnly);
  }

 protected:
  qint64 readData(char* out, qint64 max) override {
    if (FFailAt >= 0 && FPos >= FFailAt) return -1;
    qint64 n = std::min({max, FStep, qint64(FData.size()) - FPos});
    if (FFailAt >= 0) n = std::min(n, FFailAt - FPos);
    std::memcpy(out, FData.constData() + FPos, std::size_t(n));
    FPos += n;
    return n;
  }
  qint64 writeData(const char*, qint64) override { return -1; }
  bool isSequential() const override { return true; }

 private:
  QByteArray FData;
  qint64 FStep;
  qint64 FFailAt;
  qint64 FPos = 0;
};

QStringList Lines(QIODevice& d, bool* whole = nullptr) {
  QStringList got;
  const bool ok = ForEachAsciiLine(d, [&](QStringView l) { got << l.toString(); });
  if (whole) *whole = ok;
  return got;
}

}  // namespace

TEST(ChunkedLines, SameLinesAsASplitForEveryPieceSize) {
  const QByteArray texts[] = {"",   "\n",        "a",          "a\n",          "P1,1.5,2\r\nP2,3,4\r\n",
                              "\n\n", "x\ny\nlast", "long line with words\nb"};
  for (const QByteArray& t : texts) {
    const QStringList want = QString::fromLatin1(t).split(u'\n');
    for (qint64 step : {1, 2, 3, 7, 1 << 20}) {
      TPieceDevice d(t, step);
      bool whole = false;
      EXPECT_EQ(Lines(d, &whole), want) << t.constData() << " step " << step;
      EXPECT_TRUE(whole);
    }
  }
}

TEST(ChunkedLines, LinesLongerThanOneBufferStayWhole) {
  QByteArray big(3 * (1 << 20) + 5, 'x');
  big[1 << 20] = '\n';
  QBuffer b(&big);
  b.open(QIODevice::ReadOnly);
  const QStringList got = Lines(b);
  ASSERT_EQ(got.size(), 2);
  EXPECT_EQ(got[0].size(), 1 << 20);
  EXPECT_EQ(got[1].size(), big.size() - (1 << 20) - 1);
}

TEST(ChunkedLines, AFailedReadIsNotTheEndOfTheFile) {
  TPieceDevice d("a\nb\nc\nd\n", 2, 4);
  bool whole = true;
  const QStringList got = Lines(d, &whole);
  EXPECT_FALSE(whole);
  EXPECT_EQ(got, (QStringList{"a", "b"}));  // no made-up last line either
}

// Read while ASCII: every line of an ASCII text as ForEachAsciiLineBytes
// hands it over; a chunk with another byte stops the reading before any of
// its lines, however the device cuts its pieces; a failed read is told apart.
TEST(ChunkedLines, LinesReadWhileAsciiStopAtTheFirstOtherChunk) {
  auto run = [](QIODevice& d, QStringList& got) {
    std::vector<char> chunk;
    return ForEachLineBytesWhileAscii(d, chunk, [&](std::string_view l) {
      got << QString::fromLatin1(l.data(), qsizetype(l.size()));
    });
  };
  const QByteArray ascii = "P1 1 2\r\nP2 3 4\nlast";
  for (qint64 step : {1, 5, 1 << 20}) {
    TPieceDevice d(ascii, step);
    QStringList got;
    EXPECT_EQ(run(d, got), TAsciiLines::Whole);
    EXPECT_EQ(got, (QStringList{"P1 1 2\r", "P2 3 4", "last"}));
  }
  // A byte beyond ASCII in the second buffer's worth of lines: the lines of
  // the first buffer only, never one of the buffer that holds the byte.
  QByteArray mixed;
  while (mixed.size() < kAsciiChunkBytes) mixed += "P 1 2\n";
  const qsizetype firstLines = kAsciiChunkBytes / 6;
  mixed += "Ș 3 4\nQ 5 6\n";
  QBuffer b(&mixed);
  b.open(QIODevice::ReadOnly);
  QStringList got;
  EXPECT_EQ(run(b, got), TAsciiLines::NotAscii);
  EXPECT_EQ(got.size(), firstLines);
  for (const QString& l : got) ASSERT_EQ(l, QStringLiteral("P 1 2"));
  TPieceDevice failing("a\nb\nc\n", 2, 4);
  got.clear();
  EXPECT_EQ(run(failing, got), TAsciiLines::ReadFailed);
  EXPECT_EQ(got, (QStringList{"a", "b"}));
}

TEST(ChunkedLines, AsciiTest) {
  EXPECT_TRUE(AllAsciiBytes("", 0));
  EXPECT_TRUE(AllAsciiBytes("abc\x7f", 4));
  EXPECT_FALSE(AllAsciiBytes("ab\x80", 3));
  EXPECT_FALSE(AllAsciiBytes("\xc8\x99", 2));  // ș in UTF-8
  // Every length up to a few words, with one byte beyond ASCII at each place
  // (the words and the bytes after them), from an odd start: only bytes
  // inside [0, n) count.
  std::string buf(80, '\x7f');
  int wrong = 0;
  for (int n = 0; n <= 70; ++n) {
    const char* p = buf.data() + 3;
    wrong += !AllAsciiBytes(p, n);
    for (int at = 0; at <= n; ++at) {
      buf[std::size_t(3 + at)] = char(0x80 | (at & 0x7f));
      wrong += AllAsciiBytes(p, n) != (at == n);
      buf[std::size_t(3 + at)] = '\x7f';
    }
  }
  EXPECT_EQ(wrong, 0);
}

// Plain decimals read straight from their bytes: the value of the program's
// number reader on every length, sign and count of decimals (the short ones
// through the exact-integer way, the long ones through std::from_chars);
// anything that is not a plain decimal is left to the general reading.
TEST(ChunkedLines, PlainDecimalsReadAsTheNumberReaderReadsThem) {
  std::mt19937_64 rng(30);
  int differ = 0;
  for (int i = 0; i < 400000; ++i) {
    std::string t = (rng() % 3 == 0) ? "-" : (rng() % 7 == 0) ? "+" : "";
    const int intDigits = 1 + int(rng() % 17), frac = int(rng() % 19);
    for (int d = 0; d < intDigits; ++d) t += char('0' + rng() % 10);
    if (frac) t += '.';
    for (int d = 0; d < frac; ++d) t += char('0' + rng() % 10);
    double fast = 0, general = 0;
    const bool plain = ReadPlainDecimal(t, fast);
    ASSERT_TRUE(plain) << t;
    ASSERT_TRUE(TryStrToReal(QString::fromStdString(t), general)) << t;
    if (std::memcmp(&fast, &general, sizeof fast) != 0 && ++differ < 10) ADD_FAILURE() << t;
  }
  EXPECT_EQ(differ, 0);
  double v = 1;
  EXPECT_TRUE(ReadPlainDecimal("-0", v));
  EXPECT_TRUE(std::signbit(v));
  for (const char* no : {"", "-", "+", "5.", ".5", "1e5", "1.2.3", "0x10", "nan", "inf", "1,5", " 1", "1 ",
                         "12345678901234567890123456789012345678901"})
    EXPECT_FALSE(ReadPlainDecimal(no, v)) << no;
}

TEST(ChunkedLines, OrdinaryPointLines) {
  struct Case {
    const char* line;
    bool csv;
    bool ordinary;
    const char* name;
    int numbers;
    const char* code;
  };
  const Case cases[] = {
      {"P1 1.5 2.5 3.5 CODE", false, true, "P1", 3, "CODE"},
      {"P1\t1\t2", false, true, "P1", 2, ""},
      {"  P1   1 2 3 K extra", false, true, "P1", 3, "K"},
      {"P1 1 2 X", false, false, "", 0, ""},  // the code after two numbers: read as text
      {"P1 1", false, false, "", 0, ""},
      {"P1 1 2e3", false, false, "", 0, ""},
      {"P1 1 2\x01", false, false, "", 0, ""},
      {"P\xc8\x99 1 2", false, false, "", 0, ""},
      {"P1; 1 ;\t2\t;3;K", true, true, "P1", 3, "K"},
      {";1;2", true, true, "", 2, ""},
      {"P1;1;;2", true, false, "", 0, ""},
      {"P1 1 2", true, false, "", 0, ""},
  };
  for (const Case& c : cases) {
    TPlainPointLine pl;
    const bool got = ReadPlainPointLine(c.line, c.csv, u';', pl);
    EXPECT_EQ(got, c.ordinary) << c.line;
    if (!got || !c.ordinary) continue;
    EXPECT_EQ(pl.name, c.name) << c.line;
    EXPECT_EQ(pl.numbers, c.numbers) << c.line;
    EXPECT_EQ(pl.code, c.code) << c.line;
  }
  TPlainPointLine pl;
  EXPECT_FALSE(ReadPlainPointLine("P1;1;2", true, u'\u0219', pl));  // a separator beyond ASCII
}
