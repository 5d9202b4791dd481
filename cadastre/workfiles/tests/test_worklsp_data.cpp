// The compressed texts of the drawing data: the marks, the TAB, streams made
// by python3's zlib from Windows-1250 bytes (every byte value, line breaks
// and the character 26), damaged and oversized streams refused.
#include "PlovitTest.h"

#include "ConvVal.h"
#include "WorkLspData.h"

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;

namespace {

// The bytes zlib.compress gives for the 1250 bytes of text, as the CAD side
// carries them: 1250 characters with marks for 0, LF, CR and 26, then a TAB.
QString WorkLspCompressed(const QByteArray& bytes) {
  const auto r = test::Run(QStringLiteral("python3"), {"-c",
                                                       "import sys, zlib\n"
                                                       "sys.stdout.write(zlib.compress(bytes.fromhex(sys.argv[1])).hex())\n",
                                                       QString::fromLatin1(bytes.toHex())});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QByteArray z = QByteArray::fromHex(r.out);
  const QString mark = QStringLiteral("\u0337\u0337");
  QString s;
  for (const char c : z) {
    if (c == 0) s += mark + QChar(0x01B6);
    else if (c == '\n') s += mark + QChar(0x019E);
    else if (c == '\r') s += mark + QChar(0x024C);
    else if (c == 26) s += mark + QChar(0x01BD);
    else s += QChar(DecodeByte(static_cast<unsigned char>(c), kCodePageAnsi));
  }
  return s + u'\t';
}

}  // namespace

TEST(WorkLspData, DecodeMarks) {
  const QString m = QStringLiteral("\u0337\u0337");
  EXPECT_EQ(DecodeDrawingText("a" + m + QChar(0x019E) + "b" + m + QChar(0x024C) + m + QChar(0x01BD) + m + QChar(0x01B6) + "c\t"),
            QStringLiteral("a\nb\r") + QChar(26) + QChar(0) + "c");
  EXPECT_EQ(DecodeDrawingText("a" + m + QChar(0x019E) + "b"), QStringLiteral("a\n"));  // no TAB: the last character goes
  EXPECT_EQ(DecodeDrawingText(QString()), QString());
}

TEST(WorkLspData, InflateRoundTripsAndRefuses) {
  PLOVIT_REQUIRE_TOOL("python3");
  QByteArray all;  // every byte value, the undefined ones of 1250 too
  for (int i = 0; i < 256; ++i) all += char(i);
  const QByteArray cases[] = {QByteArray("V,1,Adr,\"q\"\r\nline;2\x1a"), all, QByteArray(5000, 'x')};
  for (const QByteArray& c : cases) {
    QString out;
    ASSERT_TRUE(InflateDrawingText(WorkLspCompressed(c), out));
    EXPECT_EQ(out, DecodeCodePage(c, kCodePageAnsi));
    EXPECT_EQ(EncodeCodePage(out, kCodePageAnsi), c);
  }
  QString out = QStringLiteral("kept?");
  const QString good = WorkLspCompressed(QByteArray(5000, 'x'));
  EXPECT_FALSE(InflateDrawingText(good, out, 4999));  // beyond the bound
  EXPECT_TRUE(out.isEmpty());
  EXPECT_FALSE(InflateDrawingText(good.left(good.size() / 2) + u'\t', out));  // cut short
  EXPECT_FALSE(InflateDrawingText(QStringLiteral("not zlib\t"), out));
}
