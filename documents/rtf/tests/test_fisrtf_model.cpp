// An RTF model read and stored back by the writer: raw bytes above 127 read
// in the model's "\ansicpg" (1250 when it names none) and written back as the
// same bytes; letters placed into it as self-contained "\u" groups.
#include "FisRtf.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "ConvVal.h"

using namespace plovit;
using namespace plovit::documents;

namespace {

QByteArray RtfModelBytes(const char* header, const QByteArray& body) {
  return QByteArray(header) + body + "}";
}

TRtfWriter RtfModelLoad(const QTemporaryDir& dir, const QByteArray& bytes) {
  const QString file = dir.filePath(QStringLiteral("m.rtf"));
  QFile f(file);
  EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
  f.write(bytes);
  f.close();
  TRtfWriter w(TFontProp{}, TFontProp{}, TFontProp{}, TFontProp{});
  EXPECT_TRUE(w.LoadFromFile(file));
  return w;
}

}  // namespace

TEST(RtfModelText, CodePageOfTheHeader) {
  EXPECT_EQ(RtfAnsiCodePage("{\\rtf1\\ansi\\ansicpg1252\\deff0"), 1252);
  EXPECT_EQ(RtfAnsiCodePage("{\\rtf1\\ansi\\deff0 text"), 1250);
  EXPECT_EQ(RtfAnsiCodePage("{\\rtf1\\ansi\\ansicpg x"), 1250);
}

TEST(RtfModelText, RawBytesReadInTheModelsCodePageAndKept) {
  QTemporaryDir dir;
  const struct {
    const char* header;
    QByteArray raw;
    const char* text;
  } cases[] = {
      {"{\\rtf1\\ansi\\ansicpg1250\\deff0 ", QByteArray("\xBA\xFE\xE3 \xAA"), "şţă Ş"},
      {"{\\rtf1\\ansi\\deff0 ", QByteArray("\xBA\xFE"), "şţ"},
      {"{\\rtf1\\ansi\\ansicpg1252\\deff0 ", QByteArray("\xE9\xF1\x80"), "éñ€"},
  };
  for (const auto& c : cases) {
    const QByteArray bytes = RtfModelBytes(c.header, c.raw + " \\uc1\\u537? \\'ba");
    TRtfWriter w = RtfModelLoad(dir, bytes);
    const QString t = w.GetText();
    EXPECT_TRUE(t.contains(QString::fromUtf8(c.text))) << c.header;
    // Stored back unchanged, byte for byte.
    w.SetModelText(t);
    EXPECT_EQ(w.Bytes(), bytes) << c.header;
  }
}

TEST(RtfModelText, PlacedLettersAreSelfContainedGroups) {
  EXPECT_EQ(EncodeRtfUnicodeGroups(QString::fromUtf8("aș{")), QStringLiteral("a{\\uc1\\u537s}{"));
  EXPECT_EQ(EncodeRtfUnicodeGroups(QString(QChar(0xF0FE))), QStringLiteral("{\\uc1\\u-3842?}"));
  QTemporaryDir dir;
  TRtfWriter w = RtfModelLoad(dir, RtfModelBytes("{\\rtf1\\ansi\\ansicpg1250\\uc2 ", "X \xBA"));
  QString t = w.GetText();
  t.replace(QStringLiteral("X"), EncodeRtfUnicodeGroups(QString::fromUtf8("ș")));
  // A letter the code page lacks, stored by SetModelText itself, is a group too.
  t += QString::fromUtf8("ș");
  w.SetModelText(t);
  EXPECT_EQ(w.Bytes(), QByteArray("{\\rtf1\\ansi\\ansicpg1250\\uc2 {\\uc1\\u537s} \xBA}{\\uc1\\u537s}"));
}
