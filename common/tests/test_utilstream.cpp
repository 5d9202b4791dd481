// Stream strings and encoded text files, byte for byte.
#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FakeSink.h"
#include "UtilStream.h"

using namespace plovit;

namespace {
QByteArray B(const char* s, int n) { return QByteArray(s, n); }
QByteArray ReadAll(const QString& f) {
  QFile file(f);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}
void Write(const QString& f, const QByteArray& b) {
  QFile file(f);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write(b);
}
}  // namespace

TEST(StreamStr, BytesAndShortStreams) {
  QBuffer buf;
  buf.open(QIODevice::ReadWrite);
  StreamWriteStr(buf, "");
  StreamWriteStr(buf, "ab");
  StreamWriteStr(buf, QString::fromUtf8("ş"));
  EXPECT_EQ(buf.data(), B("\0\0\0\0" "\x04\0\0\0a\0b\0" "\x02\0\0\0\x5F\x01", 18));
  buf.seek(0);
  QString s;
  ASSERT_TRUE(StreamReadStr(buf, s));
  EXPECT_EQ(s, "");
  ASSERT_TRUE(StreamReadStr(buf, s));
  EXPECT_EQ(s, "ab");
  ASSERT_TRUE(StreamReadStr(buf, s));
  EXPECT_EQ(s, QString::fromUtf8("ş"));
  EXPECT_EQ(StreamToHex(&buf), "00000000040000006100620002000000" "5F01");

  // A negative count reads as empty and leaves the position after the count.
  QBuffer neg;
  neg.setData(B("\xFF\xFF\xFF\xFF" "zz", 6));
  neg.open(QIODevice::ReadOnly);
  ASSERT_TRUE(StreamReadStr(neg, s));
  EXPECT_EQ(s, "");
  EXPECT_EQ(neg.pos(), 4);
  // A count beyond the end fails without reading a huge block.
  QBuffer shortBuf;
  shortBuf.setData(B("\xF0\xFF\xFF\x7F" "a\0", 6));
  shortBuf.open(QIODevice::ReadOnly);
  EXPECT_FALSE(StreamReadStr(shortBuf, s));
  EXPECT_EQ(s, "");

  QBuffer text;
  text.setData(B(" \tIa\xBAi\r\n", 8));
  text.open(QIODevice::ReadOnly);
  ASSERT_TRUE(StreamReadText(text, 8, true, etANSI, s));
  EXPECT_EQ(s, QString::fromUtf8("Iaşi"));
  QBuffer hex;
  hex.setData(B("\x0A\xFF", 2));
  hex.open(QIODevice::ReadOnly);
  EXPECT_EQ(StreamToHex(&hex), "0AFF");
  EXPECT_EQ(StreamToHex(nullptr), "");
}

TEST(EncodedFiles, LoadByMarkAndSaveByteExact) {
  plovit::test::FakeSink sink;
  QTemporaryDir tmp;
  const QString f = tmp.path() + "/t.txt";
  struct LoadCase {
    QByteArray bytes;
    QString text;
    TEncodingType enc;
  } loads[] = {
      {B("\xFF\xFE" "a\0\x5F\x01", 6), QString::fromUtf8("aş"), etUnicode},
      {B("\xFE\xFF" "\0a\x01\x5F", 6), QString::fromUtf8("aş"), etBigEndianUnicode},
      {B("\xEF\xBB\xBF" "a\xC5\x9F", 6), QString::fromUtf8("aş"), etUTF8},
      // An invalid sequence after the UTF-8 mark: the bytes after it as ANSI.
      {B("\xEF\xBB\xBF" "a\xBA\xFE", 6), QString::fromUtf8("aşţ"), etANSI},
      // No mark: valid UTF-8 reads as UTF-8, anything else as Windows-1250.
      {B("a\xC5\x9F", 3), QString::fromUtf8("aş"), etUTF8},
      {B("a\xBA\xDE", 3), QString::fromUtf8("aşŢ"), etANSI},
      // 1250 text ending on a byte that would open a UTF-8 sequence (ă is
      // E3) is no UTF-8: a decoder that kept its state would wait for more.
      {B("\xEEn cas\xE3", 7), QString::fromUtf8("în casă"), etANSI},
      {B("\xBAi \xFE\xE3", 5), QString::fromUtf8("şi ţă"), etANSI},
      {B("plain", 5), "plain", etANSI},
  };
  for (const LoadCase& c : loads) {
    Write(f, c.bytes);
    TEncodingType enc = etASCII;
    EXPECT_EQ(LoadTextFileEnc(f, enc), c.text) << c.bytes.toHex().toStdString();
    EXPECT_EQ(enc, c.enc) << c.bytes.toHex().toStdString();
    // Without a mark the detection alone already tells (TCO writes back in it).
    int bom = -1;
    if (!c.bytes.startsWith("\xEF\xBB\xBF") && !c.bytes.startsWith("\xFF\xFE") && !c.bytes.startsWith("\xFE\xFF")) {
      EXPECT_EQ(DetectEncoding(c.bytes, bom), c.enc) << c.bytes.toHex().toStdString();
      EXPECT_EQ(bom, 0);
    }
  }
  TEncodingType enc = etBigEndianUnicode;
  EXPECT_EQ(LoadTextFileEnc(tmp.path() + "/missing", enc), "");
  EXPECT_EQ(enc, etBigEndianUnicode);

  struct SaveCase {
    QString text;
    TEncodingType enc;
    QByteArray bytes;
  } saves[] = {
      {"Iasi", etANSI, "Iasi"},
      {QString::fromUtf8("Iaşi"), etANSI, B("\xEF\xBB\xBF" "Ia\xC5\x9Fi", 8)},
      // Ã is below U+0100 but not in Windows-1250: kept, as UTF-8.
      {QString::fromUtf8("Ã"), etANSI, B("\xEF\xBB\xBF\xC3\x83", 5)},
      {QString::fromUtf8("é"), etANSI, B("\xE9", 1)},
      {QString::fromUtf8("é"), etASCII, B("\xEF\xBB\xBF\xC3\xA9", 5)},
      {"ab", etUnicode, B("\xFF\xFE" "a\0b\0", 6)},
      {"ab", etBigEndianUnicode, B("\xFE\xFF" "\0a\0b", 6)},
      {"ab", etUTF8, B("\xEF\xBB\xBF" "ab", 5)},
      {"", etUnicode, B("\xFF\xFE", 2)},
  };
  for (const SaveCase& c : saves) {
    bool createFailed = true;
    ASSERT_TRUE(SaveTextFileEnc(f, c.text, c.enc, createFailed));
    EXPECT_FALSE(createFailed);
    EXPECT_EQ(ReadAll(f), c.bytes) << c.text.toStdString();
  }

  bool createFailed = false;
  EXPECT_FALSE(SaveTextFileEnc(tmp.path() + "/no/such/t.txt", "x", etANSI, createFailed));
  EXPECT_TRUE(createFailed);
  EXPECT_FALSE(SaveTextFileMsg(tmp.path() + "/no/such/t.txt", "x", etANSI));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].startsWith(QString::fromUtf8("Unable to save the file „t.txt” in directory „") +
                                        tmp.path() + "/no/such”!"));
  ASSERT_TRUE(SaveBytesToFile(f, B("\0\x01", 2), createFailed));
  EXPECT_EQ(ReadAll(f), B("\0\x01", 2));
}
