// The program number format: general and fixed forms, readers, Booleans,
// versions, dates and Roman numerals.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "CommonTestUtil.h"
#include "FctStr.h"
#include "WinFct.h"

using namespace plovit;

namespace {
struct ProgramFormat : ::testing::Test {
  void SetUp() override { SetProgramFormat(); }
  void TearDown() override { SetProgramFormat(); }
};

TEST_F(ProgramFormat, GeneralForm) {
  const struct {
    double x;
    const char* text;
  } cases[] = {
      {0, "0"},
      {-0.0, "0"},
      {12, "12"},
      {2.5, "2.5"},
      {100, "100"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {-0.00001, "-1E-5"},
      {1.0 / 3, "0.3333333333333333"},
      {1e16, "1E16"},
      {9999999999999998.0, "9999999999999998"},
      {1.5e20, "1.5E20"},
      {-1.5e-20, "-1.5E-20"},
      {0.1 + 0.2, "0.3"},  // 16 digits hide the binary tail
      {123456.789, "123456.789"},
      {std::numeric_limits<double>::quiet_NaN(), "NAN"},
      {std::numeric_limits<double>::infinity(), "INF"},
      {-std::numeric_limits<double>::infinity(), "-INF"},
      {5e-324, "4.940656458412465E-324"},
      {1.7976931348623157e308, "1.797693134862316E308"},
  };
  for (const auto& c : cases) EXPECT_EQ(RealToStrGen(c.x), QString::fromLatin1(c.text)) << c.text;
  EXPECT_EQ(RealToStrGen0(0), "0.0");
  EXPECT_EQ(RealToStrGen0(-0.0), "0.0");
  EXPECT_EQ(RealToStrGen0(12), "12");
}

TEST_F(ProgramFormat, FixedFormRoundsHalvesAwayFromZero) {
  const struct {
    double x;
    int dec;
    const char* text;
  } cases[] = {
      {12.5, 0, "13"},      {2.675, 2, "2.68"},     {0.125, 2, "0.13"},   {-0.5, 0, "-1"},
      {-0.001, 2, "0.00"},  {1234567.891, 2, "1234567.89"},           {0, 3, "0.000"},
      {0.0001, 2, "0.00"},  {0.005, 2, "0.01"},     {9.995, 2, "9.99"},   {0.995, 2, "1.00"},  {-0.995, 2, "-1.00"},
      {1e16, 2, "1E16"},    {123.456, -3, "123"},   {0.1, 20, "0.10000000000000000000"},
      {99999.5, 0, "100000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(RealToStrFix(c.x, c.dec), QString::fromLatin1(c.text)) << c.x << " " << c.dec;
}

TEST_F(ProgramFormat, FixedFormVariants) {
  EXPECT_EQ(FormatRealFix(3.14159, 8, 2), "    3.14");
  EXPECT_EQ(FormatRealFix(2.5, 0, 3), "2.5");
  EXPECT_EQ(FormatRealFix(2, 0, 3), "2.0");
  EXPECT_EQ(FormatRealFix(2, -1, 3), "2.000");
  EXPECT_EQ(FormatRealFixNoDot0(5, 1, 1), "5");
  EXPECT_EQ(FormatRealFixNoDot0(5.24, 1, 1), "5.2");
  EXPECT_EQ(FormatRealFixNoDot0(0, 1, 1), "0");
  EXPECT_EQ(FormatRealFixNoDot0(10, 1, 0), "10");
  EXPECT_EQ(FormatRealFixMin(2.5, 4, 2, true), "2.50");
  EXPECT_EQ(FormatRealFixMin(2.5, 4, 2, false), "2.5000");
  EXPECT_EQ(FormatRealNum(1234567.891, 2, true), "1234567.89");
  EXPECT_EQ(FormatRealAuto(1234.5, 2, false, false), "1234.50");
  EXPECT_EQ(FormatRealAuto(0.1, 2, false, false), "0.10");
  EXPECT_EQ(FormatRealAuto(7, 2, false, false), "7.00");
  EXPECT_EQ(FormatRealAuto(7.256, 2, false, true), "7.26");
  EXPECT_EQ(TrimDecZeros("2.500"), "2.5");
  EXPECT_EQ(TrimDecZeros("2.000"), "2.0");
  EXPECT_EQ(TrimDecZeros("150"), "150");
  // The zeros of an exponent are not decimals (a point file's 1.5e20 stays
  // 1.5E20, not 1.5E2).
  EXPECT_EQ(TrimDecZeros("1.5E20"), "1.5E20");
  EXPECT_EQ(TrimDecZerosMin("-2.25e-10", 1), "-2.25e-10");
  EXPECT_EQ(FormatRealFix(1.5e20, 0, 8), "1.5E20");
  EXPECT_EQ(TrimDecZerosMin("2.5000", 2), "2.50");
  EXPECT_EQ(TrimDecZerosMin("2.5000", 0), "2.5");
}

TEST_F(ProgramFormat, LocaleSeparatorsForOfficeExports) {
  FormatSettings().ThousandSeparator = u'.';
  FormatSettings().DecimalSeparator = u',';
  EXPECT_EQ(FormatRealNum(1234567.891, 2, true), "1.234.567,89");
  EXPECT_EQ(FormatRealNum(-123.4, 1, true), "-123,4");
  EXPECT_EQ(RealToStrGen(2.5), "2,5");
  SetProgramFormat();
  EXPECT_EQ(FormatRealNum(1234567.891, 2, true), "1234567.89");
  EXPECT_EQ(FormatSettings().DateSeparator, u'.');  // the date part stays
}

TEST(Readers, Integers) {
  const struct {
    const char* text;
    int32_t expected;
  } cases[] = {
      {" 12", 12},  {"12 ", 5},   {"$1F", 31},  {"0x1f", 31}, {"x1F", 31}, {"-$10", -16},
      {"", 5},      {"101", 5},   {"+7", 7},    {"-", 5},     {"0x", 5},   {"1.0", 5},
      {"\t3", 5},   {"99999999999999999999", 5},
  };
  for (const auto& c : cases) EXPECT_EQ(StrToIntDefRange(c.text, 0, 100, 5), c.expected == -16 ? 5 : c.expected) << c.text;
  EXPECT_EQ(StrToIntD("-$10", 0), -16);
  EXPECT_EQ(StrToIntD("-2147483647", 1), -2147483647);
  EXPECT_EQ(StrToIntD("-2147483648", 1), 1);
  EXPECT_EQ(StrToIntD("2147483648", 1), 1);
  EXPECT_EQ(StrToInt64Or0("-9223372036854775808"), INT64_MIN);
  EXPECT_EQ(StrToInt64Or0("9223372036854775808"), 0);
  EXPECT_TRUE(IsIntInRange(" 5 ", 0, 9, true));
  EXPECT_FALSE(IsIntInRange(" 5 ", 0, 9, false));
  EXPECT_TRUE(IsInt64InRange("5000000000", 0, INT64_MAX, false));
}

TEST(Readers, Reals) {
  EXPECT_EQ(StrToRealDef("1,5", 9), 9);
  EXPECT_EQ(StrToRealDef("1.5e3", 9), 1500);
  EXPECT_EQ(StrToRealDef("-.5", 9), -0.5);
  EXPECT_EQ(StrToRealDef("  +2.", 9), 2);
  EXPECT_EQ(StrToRealDef("2.5 ", 9), 9);
  EXPECT_EQ(StrToRealDef(".", 9), 9);
  EXPECT_EQ(StrToRealDef("1e", 9), 9);
  EXPECT_EQ(StrToRealDef("NAN", 9), 9);
  EXPECT_EQ(StrToRealDef("INF", 9), 9);
  EXPECT_EQ(StrToRealDef("1e400", 9), 9);
  EXPECT_EQ(StrToRealDef("1e-400", 9), 0);
  EXPECT_EQ(StrToRealDef("0.1", 9), 0.1);
  EXPECT_EQ(StrToRealOr0("2e307"), 0);
  EXPECT_EQ(StrToRealOr0("-1.6e306"), -1.6e306);
  EXPECT_TRUE(IsRealInRange(" 3 ", 0, 5, true));
  EXPECT_FALSE(IsRealInRange("6", 0, 5, false));
  // Round trip of the general form.
  for (double x : {0.1, 1.0 / 3, 123456.789, 1e-5, 6.02214076e23, -2.5})
    EXPECT_DOUBLE_EQ(StrToRealDef(RealToStrGen(x), 0), x);
}

TEST(Readers, Booleans) {
  EXPECT_TRUE(StrToBool01("", true));
  EXPECT_TRUE(StrToBool01("1abc", false));
  EXPECT_FALSE(StrToBool01("0", true));
  EXPECT_TRUE(StrToBoolYN("yes", false));
  EXPECT_FALSE(StrToBoolYN("No way", true));
  EXPECT_TRUE(StrToBoolYN("maybe", true));
  EXPECT_FALSE(StrToBoolTF("false", true));
  EXPECT_TRUE(StrToBoolByWords("da", false, "NU", "DA"));
  EXPECT_FALSE(StrToBoolByWords("Nu", true, "NU", "DA"));
  EXPECT_TRUE(StrToBoolByWords("poate", true, "NU", "DA"));
  EXPECT_EQ(BoolToYesNo(true, true), "yes");
  EXPECT_EQ(BoolToStrSel(false, "NU", "DA", true), "nu");
  EXPECT_EQ(BoolToFT(true), "T");
  EXPECT_EQ(BoolToTrueFalse(false), "False");
}

TEST(ValueTexts, IntegersVersionsThousandths) {
  EXPECT_EQ(IntToStrZero(7, 3), "007");
  EXPECT_EQ(IntToStrPad(42, 5), "   42");
  EXPECT_EQ(IntToStrPad(12345, 2), "12345");
  EXPECT_EQ(IntStr(-3), "-3");
  EXPECT_EQ(VersionToInt3("24.1"), 240100);
  EXPECT_EQ(VersionToInt3(" 24.1 (build 12)"), 240100);
  EXPECT_EQ(VersionToInt3(""), 0);
  EXPECT_EQ(VersionToInt4("17.3.0.12"), 17LL * 1000000000 + 3 * 1000000 + 12);
  EXPECT_GT(VersionToInt4("20.0.0.0"), VersionToInt4("19.9.9.9"));
  EXPECT_EQ(StrToThousandths(""), 0);
  EXPECT_EQ(StrToThousandths("17.3"), 17300);
  EXPECT_EQ(StrToThousandths("3.1"), 3100);
  EXPECT_EQ(StrToThousandths("abc"), 0);
  EXPECT_EQ(StrToThousandths("0.0025"), 2);   // halves to even
  EXPECT_EQ(StrToThousandths("1e300"), 0);    // beyond 64 bits
}

TEST(ValueTexts, Dates) {
  const TFormatSettings fmt;  // the load-time record: "." and dd/mm/yyyy
  EXPECT_EQ(DateToStrOrEmpty(0, fmt), "");
  const double christmas = StrToDateOr0("25.12.2024", fmt);
  EXPECT_EQ(christmas, 45651);
  EXPECT_EQ(DateToStrOrEmpty(christmas + 0.75, fmt), "25.12.2024");
  EXPECT_EQ(StrToDateOr0("25.12.2024 10:30", fmt), 45651);
  EXPECT_EQ(StrToDateOr0("5.1.2024", fmt), StrToDateOr0("05.01.2024", fmt));
  EXPECT_EQ(StrToDateOr0("31.02.2024", fmt), 0);
  EXPECT_EQ(StrToDateOr0("25/12/2024", fmt), 0);
  EXPECT_EQ(StrToDateOr0("", fmt), 0);
  EXPECT_EQ(FormatSettings().ShortDateFormat, "dd/mm/yyyy");
  EXPECT_EQ(DateToStrOrEmpty(1, fmt), "31.12.1899");
  // The forms a date cell is read from: blanks around it, a time after it,
  // a part too many or too few, a part too long, digits of another script.
  const struct {
    const char16_t* text;
    double date;
  } cases[] = {{u"  25.12.2024  ", 45651}, {u"25.12.2024   10:30:00", 45651}, {u"25.12.2024.", 0},
               {u"25.12", 0},             {u"25..2024", 0},                {u"25.12.02024", 0},
               {u"25 .12.2024", 0},        {u"\u0662\u0665.12.2024", 0},    {u"25.12.24", StrToDateOr0("25.12.2024", fmt)},
               {u"0025.0012.2024", 45651}, {u"+5.1.2024", 0}};
  for (const auto& c : cases)
    EXPECT_EQ(StrToDateOr0(QString::fromUtf16(c.text), fmt), c.date) << QString::fromUtf16(c.text).toStdString();
  // Other patterns: one-letter day and month, a two-digit year, other text kept.
  TFormatSettings other;
  other.ShortDateFormat = QStringLiteral("d/m/yy 'z'");
  EXPECT_EQ(DateToStrOrEmpty(christmas, other), "25.12.24 'z'");
  EXPECT_EQ(DateToStrOrEmpty(StrToDateOr0("05.01.2024", fmt), other), "5.1.24 'z'");
  other.ShortDateFormat = QStringLiteral("yyyy/mm/dd");
  EXPECT_EQ(DateToStrOrEmpty(StrToDateOr0("05.01.2024", fmt), other), "2024.01.05");
  EXPECT_EQ(StrToDateOr0("2024.1.5", other), StrToDateOr0("05.01.2024", fmt));
  // Letters of either case, a separator given twice, another separator.
  other.ShortDateFormat = QStringLiteral("DD//Mm/YYYY");
  other.DateSeparator = u'-';
  EXPECT_EQ(DateToStrOrEmpty(christmas, other), "25--12-2024");
  EXPECT_EQ(DateToStrOrEmpty(StrToDateOr0("05.01.2024", fmt), other), "05--01-2024");
}

TEST(ValueTexts, RomanNumerals) {
  EXPECT_EQ(RomanToInt("XIV", true), 14);
  EXPECT_EQ(RomanToInt("MCMXC", true), 1990);
  EXPECT_EQ(RomanToInt("iv", false), 4);
  EXPECT_EQ(RomanToInt("iv", true), 0);
  EXPECT_EQ(RomanToInt("IIII", true), 4);
  EXPECT_EQ(RomanToInt("ION", true), 0);
  EXPECT_EQ(RomanToInt("", true), 0);
  EXPECT_EQ(DelRomanWords("Strada Ion I", true), "Strada Ion");
  EXPECT_EQ(DelRomanWords("BLOC IV SCARA B", true), "BLOC SCARA B");
  EXPECT_EQ(DelRomanWords("SCARA C", true), "SCARA");
}

TEST(ValueTexts, Observations) {
  QString name, code;
  double hz = -1, v = -1, dist = -1, h = -1;
  ASSERT_TRUE(ParseNameAngles("P1", "400", "", name, hz, v));
  EXPECT_EQ(hz, 0);
  EXPECT_EQ(v, 100);
  EXPECT_FALSE(ParseNameAngles("  ", "1", "2", name, hz, v));
  EXPECT_FALSE(ParseObservation("", "", "", "", "", "cod", name, dist, hz, v, h, code));
  ASSERT_TRUE(ParseObservation(" P2 ", "12.5", "399.5", "x", "-1.5", " gard viu ", name, dist, hz,
                               v, h, code));
  EXPECT_EQ(name, "P2");
  EXPECT_EQ(dist, 12.5);
  EXPECT_EQ(hz, 399.5);
  EXPECT_EQ(v, 100);
  EXPECT_EQ(h, -1.5);
  EXPECT_EQ(code, "gard-viu");
  EXPECT_TRUE(IsReservedPointName("ENT_POLYGON"));
  EXPECT_FALSE(IsReservedPointName("ent_polygon"));
}

}  // namespace
