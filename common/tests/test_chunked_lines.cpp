// Line reading in chunks: the same lines as a split of the whole text at "\n",
// whatever the size of the pieces a device hands out, and a failed read never
// taken for the end of the file.
#include "ChunkedLines.h"

#include <QBuffer>
#include <QStringList>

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

TEST(ChunkedLines, AsciiTest) {
  EXPECT_TRUE(AllAsciiBytes("", 0));
  EXPECT_TRUE(AllAsciiBytes("abc\x7f", 4));
  EXPECT_FALSE(AllAsciiBytes("ab\x80", 3));
  EXPECT_FALSE(AllAsciiBytes("\xc8\x99", 2));  // ș in UTF-8
}
