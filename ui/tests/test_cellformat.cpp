// Cell formats: validity codes, error markers and display forms per cell type.
#include <gtest/gtest.h>

#include "PlovitTest.h"

#include "CellFormat.h"

using namespace plovit;

namespace {
QString Marked(const TCellFormat& f, QString text) {
  f.IsValidFormatAndSetText(text);
  return text;
}
}  // namespace

TEST(CellFormat, EmptyTextIsValidForEveryType) {
  TCellFormat f;
  for (TCellType t : {ctString, ctReal, ctAngle, ctInteger, ctHexa, ctCadColor, ctColor, ctOnOff,
                      ctDate}) {
    f.CellType = t;
    EXPECT_EQ(f.IsValidFormat(""), 0) << t;
    EXPECT_EQ(f.FormatText(""), "") << t;
  }
}

TEST(CellFormat, Reals) {
  TCellFormat f;
  f.CellType = ctReal;
  EXPECT_EQ(f.IsValidFormat("-1e300"), 0);  // no range by default
  EXPECT_EQ(f.FormatText("*"), "*");
  EXPECT_EQ(f.IsValidFormat("1,5"), 1);
  EXPECT_EQ(Marked(f, "1,5"), "#NUM");
  EXPECT_EQ(f.FormatText("1.5"), "1.500");
  EXPECT_EQ(f.FormatText(" 2.0005 "), "2.001");  // halves away from zero

  f.MinReal = 0;
  f.MaxReal = 10;
  f.IncludeMax = false;
  EXPECT_EQ(f.IsValidFormat("10"), 2);
  EXPECT_EQ(Marked(f, "10"), "#RANGE");
  EXPECT_EQ(f.IsValidFormat("9.9999999"), 0);
  // A valid value whose rounding would reach the open bound keeps its decimals
  // instead of turning into the initial value (0.000).
  EXPECT_EQ(f.FormatText("9.9999999"), "9.9999999");
  EXPECT_EQ(f.FormatText("9.5"), "9.500");

  TCellFormat z;
  z.SetCellFormatReal(2, 0, 0);
  z.UseShortZero = true;
  EXPECT_EQ(z.FormatText("-0.001"), "0.0");
  z.ClearLastZero = true;
  EXPECT_EQ(z.FormatText("-0.001"), "0");
  EXPECT_EQ(z.FormatText("2.50"), "2.5");
}

TEST(CellFormat, IntegersHexaColoursOnOff) {
  TCellFormat f;
  f.CellType = ctInteger;
  EXPECT_EQ(f.IsValidFormat("-5"), 2);  // default bounds 0..2147483647
  EXPECT_EQ(f.IsValidFormat(" 12 "), 0);
  EXPECT_EQ(f.FormatText(" +012 "), "12");
  f.MaxInteger = 10;
  f.IncludeMax = false;
  EXPECT_EQ(f.IsValidFormat("10"), 2);
  EXPECT_EQ(f.IsValidFormat("9"), 0);

  TCellFormat h;
  h.CellType = ctHexa;
  h.MaxLengthStr = 4;
  h.StringCase = scLowerCase;
  EXPECT_EQ(h.FormatText("FF"), "00ff");
  h.StringCase = scNormal;
  EXPECT_EQ(h.FormatText("0xab"), "00AB");

  TCellFormat c;
  c.CellType = ctCadColor;
  EXPECT_EQ(c.FormatText("3"), "green");
  EXPECT_EQ(c.FormatText("200"), "200");
  EXPECT_EQ(c.IsValidFormat("Red"), 1);
  EXPECT_EQ(Marked(c, "Red"), "#CADCOLOR");

  TCellFormat col;
  col.CellType = ctColor;
  EXPECT_EQ(Marked(col, "blue"), "#COLOR");
  EXPECT_EQ(col.FormatText("-16777216"), "-16777216");

  TCellFormat o;
  o.CellType = ctOnOff;
  // On/off values are read by their first character.
  for (const char* on : {"y", "Y", "yes", "1", "T", "true"}) EXPECT_EQ(o.FormatText(on), "Y") << on;
  for (const char* off : {"n", "0", "F", "x"}) EXPECT_EQ(o.FormatText(off), "N") << off;
}

TEST(CellFormat, Strings) {
  TCellFormat f;
  f.StringCase = scUpperCase;
  EXPECT_EQ(f.FormatText(QString::fromUtf8("  şcoală ")), QString::fromUtf8("şCOALă"));
  f.StringCase = scNormal;
  f.StringType = stLayer;
  EXPECT_EQ(f.FormatText("A/B:C"), "A_B-C");
  f.StringType = stCodPct;
  EXPECT_EQ(f.FormatText("a b;c"), "a-b-c");
  f.StringType = stNormal;
  f.MaxLengthStr = 3;
  EXPECT_EQ(f.FormatText("abcdef"), "abc");
  f.DelSpIniFin = false;
  EXPECT_EQ(f.FormatText(" abcdef"), " ab");
}

TEST(CellFormat, AnglesAndDates) {
  TCellFormat f;
  f.SetCellFormatAngle(false, true, true, 4, 1, QChar(), QChar(), QChar('"'), 0, 0);
  EXPECT_EQ(f.CellType, ctAngle);
  EXPECT_FALSE(f.AngUsePlusMinus);
  EXPECT_EQ(f.AngSignPlus, QChar('N'));
  EXPECT_EQ(f.AngSignMinus, QChar('S'));
  EXPECT_EQ(f.FormatText("-45.5"), QString::fromUtf8("45°30'00.0\"S"));
  EXPECT_EQ(f.IsValidFormat("4x"), 1);
  EXPECT_EQ(Marked(f, "4x"), "#NUM");

  TCellFormat r;
  r.SetCellFormatAngle(true, false, true, 4, 1, QChar(), QChar(), QChar(), 0, 360);
  EXPECT_EQ(r.CellType, ctReal);
  EXPECT_EQ(r.NrZecReal, 4);
  EXPECT_EQ(r.FormatText("12.5"), "12.5000");

  TCellFormat d;
  d.CellType = ctDate;
  EXPECT_EQ(d.FormatText("1.2.2024"), "01.02.2024");
  EXPECT_EQ(d.IsValidFormat("31.02.2024"), 1);
  EXPECT_EQ(Marked(d, "soon"), "#DATE");
}

TEST(CellFormat, KeyFilterAndAssign) {
  const QChar deg(0x00B0), mn('\''), sc('"');
  EXPECT_EQ(CellKeyFilter(' ', QString("12") + deg, deg, mn, sc, ctAngle, scNormal), mn);
  EXPECT_EQ(CellKeyFilter(' ', "12", deg, mn, sc, ctAngle, scNormal), deg);
  EXPECT_EQ(CellKeyFilter(' ', "", deg, mn, sc, ctAngle, scNormal), QChar());
  EXPECT_EQ(CellKeyFilter(' ', QString("1") + deg + "2" + mn + "3" + sc, deg, mn, sc, ctAngle,
                          scNormal),
            QChar());
  EXPECT_EQ(CellKeyFilter('s', "", deg, mn, sc, ctAngle, scNormal), QChar('S'));
  EXPECT_EQ(CellKeyFilter('q', "", deg, mn, sc, ctAngle, scNormal), QChar());
  EXPECT_EQ(CellKeyFilter('a', "", deg, mn, sc, ctString, scUpperCase), QChar('A'));
  EXPECT_EQ(CellKeyFilter('x', "", deg, mn, sc, ctReal, scNormal), QChar());
  EXPECT_EQ(CellKeyFilter('x', "", deg, mn, sc, ctDate, scNormal), QChar('x'));
  // The decimal comma: "." while the text has none, else refused.
  for (TCellType t : {ctReal, ctAngle}) {
    EXPECT_EQ(CellKeyFilter(',', "", deg, mn, sc, t, scNormal), QChar('.')) << t;
    EXPECT_EQ(CellKeyFilter(',', "12", deg, mn, sc, t, scNormal), QChar('.')) << t;
    EXPECT_EQ(CellKeyFilter(',', "1.2", deg, mn, sc, t, scNormal), QChar()) << t;
  }
  EXPECT_EQ(CellKeyFilter(',', "", deg, mn, sc, ctInteger, scNormal), QChar());
  EXPECT_EQ(CellKeyFilter(',', "", deg, mn, sc, ctString, scNormal), QChar(','));

  TCellFormat a, b;
  a.CellType = ctHexa;
  a.MaxLengthStr = 6;
  b.FSForDate.ShortDateFormat = "yyyy/mm/dd";
  a.AssignTo(b);
  EXPECT_EQ(b.CellType, ctHexa);
  EXPECT_EQ(b.MaxLengthStr, 6);
  EXPECT_EQ(b.FSForDate.ShortDateFormat, "yyyy/mm/dd");  // date settings stay
}
