// Checks, readers, formatters and key filters of typed cell texts.
#include <gtest/gtest.h>

#include "PlovitTest.h"

#include <QFont>
#include <cmath>

#include "UtilComp.h"

using namespace plovit;

namespace {
const QChar kDeg(0x00B0), kMin('\''), kSec('"');
QString Dms(const char* d, const char* m, const char* s) {
  return QString::fromUtf8(d) + kDeg + QString::fromUtf8(m) + kMin + QString::fromUtf8(s) + kSec;
}
}  // namespace

TEST(UtilComp, CheckResults) {
  struct Case { int got; int want; const char* what; };
  const Case cases[] = {
      {CheckRealText(" 12.5 ", 0, 0), 0, "blanks trimmed, no range"},
      {CheckRealText("12,5", 0, 100), 1, "decimal comma is not a number"},
      {CheckRealText("1e3", 0, 100), 2, "readable but out of range"},
      {CheckRealText("5.", 0, 0), 0, "digits before the point only"},
      {CheckRealText(".5", 0, 0), 0, "digits after the point only"},
      {CheckRealText(".", 0, 0), 1, "a bare point"},
      {CheckRealText("", 0, 0), 1, "empty"},
      {CheckRealText("1 000", 0, 0), 1, "inner blank"},
      {CheckRealText("3", 1, 1 + 1e-13), 0, "bounds within 3e-12 are no range"},
      {CheckIntText("$1F", 0, 100), 0, "hexadecimal form"},
      {CheckIntText("0x1f", 0, 100), 0, "0x form"},
      {CheckIntText("3000000000", -5, 5), 2, "beyond 32 bits is out of range"},
      {CheckIntText("12a", 0, 100), 1, "trailing letter"},
      {CheckHexText("-0x1f", -100, 100), 0, "value -31"},
      {CheckHexText("zz", 0, 10), 1, "not hexadecimal"},
      {CheckHexText("FFFF", 5, 5), 0, "no range when max is not above min"},
      {CheckHexText("FF", 0, 10), 2, "out of range"},
      {CheckHexText("123456789", 0, 0), 1, "more than eight digits"},
      {CheckCadColorText("Red"), 1, "names are case-sensitive"},
      {CheckCadColorText("red"), 0, "a name"},
      {CheckCadColorText("300"), 1, "beyond 255"},
      {CheckCadColorText(" 12 "), 0, "number trimmed"},
      {CheckAngleText(Dms("45", "30", "15"), kDeg, kMin, kSec, 0, 90), 0, "dms in range"},
      {CheckAngleText(Dms("95", "0", "0"), kDeg, kMin, kSec, 0, 90), 2, "dms out of range"},
      {CheckAngleText("abc", kDeg, kMin, kSec, 0, 0), 1, "not an angle"},
  };
  for (const auto& c : cases) EXPECT_EQ(c.got, c.want) << c.what;
}

TEST(UtilComp, AngleReader) {
  struct Case { QString text; double want; int code; };
  const Case cases[] = {
      {Dms("45", "30", "15"), 45.0 + 30.0 / 60 + 15.0 / 3600, 0},
      {Dms("45", "30", "15") + "S", -(45.0 + 30.0 / 60 + 15.0 / 3600), 0},
      {"45.5", 45.5, 0},
      {"N 45 30 15", 7, 1},  // no mark after the letter: blanks are not separators
      {QString("10.5") + kDeg + "N", 10.5, 0},
      {QString("10.5") + kDeg, 7, 1},  // the degrees field must be an integer
      {QString("10") + kDeg + kDeg + "20" + kMin, 10 + 20.0 / 60, 0},
      {"10 20 30 40", 7, 1},
      {Dms("10", "20", "30") + "40", 10 + 20.0 / 60 + 3040.0 / 3600, 0},
      {"-0" + QString(kDeg) + "30" + kMin, -0.5, 0},
      {"w 12.5", -12.5, 0},
      {"12d30", 12.5, 0},
      {"", 7, 1},
  };
  for (const auto& c : cases) {
    int code = -1;
    const double v = StrToAngleEx(c.text, kDeg, kMin, kSec, 7, code);
    EXPECT_EQ(code, c.code) << c.text.toStdString();
    EXPECT_NEAR(v, c.want, 1e-12) << c.text.toStdString();
  }
  EXPECT_EQ(StrToAngleRange("95", kDeg, kMin, kSec, 0, 90, 3), 3);
  EXPECT_EQ(StrToAngleRange("45", kDeg, kMin, kSec, 0, 90, 3), 45);
}

TEST(UtilComp, AngleWriterCarriesRounding) {
  EXPECT_EQ(FormatAngleDMS(45.5041666667, true, kDeg, kMin, kSec, '+', '-', 2, false),
            Dms("45", "30", "15.00"));
  EXPECT_EQ(FormatAngleDMS(-0.9999999, true, kDeg, kMin, kSec, '+', '-', 1, false),
            "-" + Dms("1", "00", "00.0"));
  EXPECT_EQ(FormatAngleDMS(59.99999999, true, kDeg, kMin, kSec, '+', '-', 2, false),
            Dms("60", "00", "00.00"));
  EXPECT_EQ(FormatAngleDMS(-45.5, false, kDeg, kMin, kSec, 'N', 'S', 1, false),
            Dms("45", "30", "00.0") + "S");
  EXPECT_EQ(FormatAngleDMS(10.0 + 5.0 / 3600, true, kDeg, kMin, kSec, '+', '-', 0, false),
            Dms("10", "00", "5"));  // no padding without decimals
  EXPECT_EQ(FormatAngleDMS(1.5, true, QChar(), QChar(), QChar(), '+', '-', 0, false), "1300");
}

// The grid's angle writer is the program's one writer: seconds rounded in the
// program number format, trailing zeros cleared down to one decimal, and no
// text for a value that is not a number.
TEST(UtilComp, AngleWriterIsTheProgramsOne) {
  EXPECT_EQ(FormatAngleDMS(14.5 / 3600, true, kDeg, kMin, kSec, '+', '-', 0, false), Dms("0", "00", "15"));
  EXPECT_EQ(FormatAngleDMS(45.5, true, kDeg, kMin, kSec, '+', '-', 3, true), Dms("45", "30", "00.0"));
  EXPECT_TRUE(FormatAngleDMS(std::nan(""), true, kDeg, kMin, kSec, '+', '-', 2, false).isEmpty());
}

TEST(UtilComp, NumberReadersAndTexts) {
  EXPECT_EQ(StrToRealRange(" 5", 0, 10, -1), 5);     // leading blanks read
  EXPECT_EQ(StrToRealRange("5 ", 0, 10, -1), -1);    // trailing ones do not
  EXPECT_EQ(StrToRealRange("50", 0, 10, -1), -1);
  EXPECT_EQ(StrToRealRange("50", 1, 1, -1), 50);     // no range
  EXPECT_EQ(StrToRealZ("x"), 0);
  EXPECT_EQ(HexStrToInt64Range("-0x1f", -100, 100, 9), -31);
  EXPECT_EQ(HexStrToInt64Range("FF", 0, 10, 9), 9);
  EXPECT_EQ(HexStrToInt64Range("FF", 3, 3, 9), 255);
  EXPECT_EQ(HexStrToInt64("$7fffffffffffffff"), INT64_MAX);
  EXPECT_EQ(HexStrToInt64("q"), 0);
  EXPECT_EQ(StripNumberPrefix("-0x1F"), "-1F");
  EXPECT_EQ(StripNumberPrefix("+$A"), "A");
  EXPECT_EQ(KeepNumberChars(QString::fromUtf8("\xe2\x80\x93") + "3,5 m"), "-3.5");
  EXPECT_EQ(KeepHexChars("0x1G-f"), "1-f");
  struct Z { const char* in; const char* all; const char* dot; };
  for (const Z& z : {Z{"5.000", "5", "5.0"}, Z{"5.500", "5.5", "5.5"}, Z{"100", "100", "100"},
                     Z{"0.000", "0", "0.0"}, Z{".", ".", "."}}) {
    EXPECT_EQ(TrimDecZerosAll(z.in), z.all) << z.in;
    EXPECT_EQ(TrimDecZerosDot(z.in), z.dot) << z.in;
  }
  EXPECT_EQ(FormatRealFixDot(2.675, 0, 3), "2.675");
  EXPECT_EQ(FormatRealFixDot(2.5, 6, 2), "  2.50");
  EXPECT_EQ(FormatRealFixDot(2.5, 0, 3), "2.5");
  EXPECT_EQ(CadColorText("3"), "green");
  EXPECT_EQ(CadColorText("200"), "200");
  EXPECT_EQ(CadColorText("300"), "white");
  EXPECT_EQ(CadColorText(""), "white");
  EXPECT_EQ(CadColorText("12"), "12");
  EXPECT_EQ(NormYN("Y"), "Y");
  EXPECT_EQ(NormYN("y"), "N");
}

TEST(UtilComp, KeyFilters) {
  const QChar tab(0x09), cr(0x0D), ctrlV(0x16), ctrlA(0x01);
  EXPECT_FALSE(IsYesNoKeyChar(tab));
  EXPECT_TRUE(IsRealKeyChar(tab));
  for (auto f : {IsRealKeyChar, IsIntKeyChar, IsHexKeyChar}) EXPECT_FALSE(f(cr));
  EXPECT_TRUE(IsYesNoKeyChar(cr));
  EXPECT_TRUE(IsYesNoKeyChar(ctrlV));
  EXPECT_FALSE(IsYesNoKeyChar(ctrlA));
  EXPECT_FALSE(IsIntKeyChar('.'));
  EXPECT_TRUE(IsHexKeyChar('x'));
  EXPECT_FALSE(IsHexKeyChar('X'));
  EXPECT_FALSE(IsRealKeyChar(QChar(0x0661)));  // a digit above U+00FF
  EXPECT_TRUE(IsAngleKeyChar(QChar(0x201D), kDeg, kMin, kSec));  // a mark above U+00FF
  EXPECT_TRUE(IsAngleKeyChar('w', kDeg, kMin, kSec));
  EXPECT_FALSE(IsAngleKeyChar('x', kDeg, kMin, kSec));
  EXPECT_TRUE(AngleTextOk("", kDeg, kMin, kSec));
  EXPECT_FALSE(AngleTextOk("1d", kDeg, kMin, kSec));
  EXPECT_EQ(LowerAsciiChar('Q'), QChar('q'));
  EXPECT_EQ(LowerAsciiChar(QChar(0x0102)), QChar(0x0102));
}

TEST(UtilComp, SeparatedFields) {
  EXPECT_EQ(JoinSepFields(';', {"a", "b;c"}), "a;\"b;c\"");
  EXPECT_EQ(JoinSepFields(';', {"a", ""}), "a;");
  EXPECT_EQ(JoinSepFields(';', {}), "");
  TStringsArray f{"keep"};
  EXPECT_EQ(SplitSepLine("", ';', f), 0);
  EXPECT_EQ(f, TStringsArray{"keep"});
  EXPECT_EQ(SplitSepLine("a;b", ';', f), 2);
  EXPECT_EQ(SplitSepLine("a;b;", ';', f), 2);
  EXPECT_EQ(f, (TStringsArray{"a", "b"}));
  EXPECT_EQ(SplitSepLine(";", ';', f), 1);
  EXPECT_EQ(f, TStringsArray{""});
  EXPECT_EQ(SplitSepLine("\"x;y\";z", ';', f), 3);  // not quote-aware
  EXPECT_EQ(f, (TStringsArray{"x", "y", "z"}));
  QString a, b;
  SplitFields2Raw(" a ;b;c", ';', a, b);
  EXPECT_EQ(a, " a ");
  EXPECT_EQ(b, "b");
  SplitFields2Raw("a", ';', a, b);
  EXPECT_EQ(b, "");
  EXPECT_EQ(StrBeforeFirstSep("abc,"), "abc,");
  EXPECT_EQ(StrBeforeFirstSep("a b,c"), "a");
  EXPECT_EQ(StrBeforeFirstSep("ab;c d"), "ab");
  EXPECT_EQ(StripQuotes("\""), "");
  EXPECT_EQ(CountSubStr("aa", "aaaa"), 2);
  EXPECT_EQ(CountSubStr("", "aaaa"), 0);
  EXPECT_TRUE(StrArrayContains({"a", "B"}, "B"));
  EXPECT_FALSE(StrArrayContains({"a", "B"}, "b"));
}

TEST(UtilComp, NamesCaptionsAndScaling) {
  EXPECT_EQ(MakeSafeNameChars("A/B:C"), "A_B-C");
  EXPECT_EQ(MakeSafeNameChars(QString(40, 'x')).size(), 31);
  EXPECT_EQ(MakeSafeNameChars(" <a|b*c> "), QString::fromUtf8("\u00aba\u00a6b\u00b7c\u00bb"));
  QString l1, l2, l3;
  SplitInThreeLines("abcdefghij", l1, l2, l3);
  EXPECT_EQ(l1, "abcdefghij");
  EXPECT_TRUE(l2.isEmpty() && l3.isEmpty());
  SplitInThreeLines("one two three four five six", l1, l2, l3);
  EXPECT_EQ(l1 + " " + l2 + " " + l3, "one two three four five six");
  EXPECT_FALSE(l1.isEmpty() || l2.isEmpty() || l3.isEmpty());
  EXPECT_EQ(ScaleInt(10, 96, 144), 15);
  EXPECT_EQ(ScaleInt(3, 96, 144), 5);   // 4.5 rounds away from zero
  EXPECT_EQ(ScaleInt(-3, 96, 144), -5);
  EXPECT_EQ(ScaleInt(3, 0, 144), -1);
  EXPECT_GT(TextWidthPx("WWW", QFont()), TextWidthPx("i", QFont()));
}
