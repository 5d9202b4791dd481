// Angle and coordinate text: writing degrees-minutes-seconds and decimal
// degrees, reading every accepted notation, and the point-line parsers.
#include "FctConv.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit;

TEST(AngleText, Reading) {
  struct Case {
    QString text;
    double value;
    int er;
  } cases[] = {
      {QStringLiteral("45°30'"), 45.5, 0},
      {QStringLiteral("45d30'15.5\""), 45 + 30 / 60.0 + 15.5 / 3600, 0},
      {QStringLiteral("45°30'15,5\"W"), -(45 + 30 / 60.0 + 15.5 / 3600), 0},
      {QStringLiteral("-0°30'"), -0.5, 0},
      {QStringLiteral("S45.5"), -45.5, 0},
      {QStringLiteral("45.5s"), -45.5, 0},
      {QStringLiteral("N 45.5"), 45.5, 0},
      {QStringLiteral("23.5°E"), 23.5, 0},
      {QStringLiteral("N"), 0, 1},
      {QStringLiteral("12°34'56'78"), 12 + 34 / 60.0 + 5678 / 3600.0, 0},
      {QStringLiteral("123.4530"), 123.453, 0},
      {QStringLiteral("45 30 15"), 0, 1},
      {QStringLiteral("45°3x'"), 0, 1},
  };
  for (const Case& c : cases) {
    int er = -1;
    const double v = AngleFromText(c.text, 0, er);
    EXPECT_EQ(er, c.er) << c.text.toStdString();
    EXPECT_NEAR(v, c.value, 1e-12) << c.text.toStdString();
  }
}

TEST(AngleText, Writing) {
  TAngleConv a;
  EXPECT_EQ(a.GetFixedValue(10.5, true), QStringLiteral("10°30'00.000000\"N"));
  EXPECT_EQ(a.GetFixedValue(-10.5, false), QStringLiteral("10°30'00.000000\"W"));
  EXPECT_EQ(a.GetValue(10.5, true), QStringLiteral("10°30'00.000000\"N"));
  EXPECT_EQ(a.GetValueDMS(-10.5, true, true), QStringLiteral("-10°30'00.000000\""));
  // 59.9999999997 seconds carry into the minutes.
  EXPECT_EQ(FormatDMS(10 + 29 / 60.0 + 59.9999999997 / 3600, true, u'd', u'm', QChar(), u'N', u'S', 2,
                      true),
            QStringLiteral("10d30m00.00"));
  a.SetNrZecSec(0);
  EXPECT_EQ(a.NrZecGrd(), 6);
  EXPECT_EQ(a.GetFixedValue(5 / 3600.0, true), QStringLiteral("0°00'5\"N"));
  a.SetWriteGrdDec(true);
  a.SetUseNSEW(false);
  EXPECT_EQ(a.GetFixedValue(-23.25, false), QStringLiteral("-23.250000"));
  EXPECT_EQ(a.GetValue(23.25, false), QStringLiteral("23.250000"));
  a.SetChGrd(QChar());
  EXPECT_EQ(a.ChGrd(), QChar(0x00B0));
  // Written texts read back.
  TAngleConv b;
  for (double v : {0.0, 44.123456789, -26.999999999, 89.99999}) {
    int er = 1;
    EXPECT_NEAR(AngleFromText(b.GetValue(v, true), 0, er), v, 1e-9);
    EXPECT_EQ(er, 0);
  }
}

TEST(CoordText, WritingAndReading) {
  TCoordConv c;
  EXPECT_EQ(c.GetFixedValue(1.5), QStringLiteral("1.5000"));
  EXPECT_EQ(c.GetValue(1.5), QStringLiteral("1.5000"));
  EXPECT_EQ(c.GetValue(1.123456789), QStringLiteral("1.123456789"));
  c.SetCoordType(ctNEH);
  EXPECT_EQ(c.NrZec(), 6);
  c.SetClearZeros(false);
  EXPECT_EQ(c.GetValue(2.0), QStringLiteral("2.00000000"));
  EXPECT_EQ(c.GetValue(QStringLiteral("1e400")), 0);
  EXPECT_EQ(c.GetValue(QStringLiteral("abc")), 0);
  EXPECT_EQ(c.GetValue(QStringLiteral(" -12.5 ")), -12.5);
}

TEST(PointLines, FreeLines) {
  QString name, code;
  double x, y, z;
  ASSERT_TRUE(ParseFreePointLine(QStringLiteral("P1 X=4500.5 Y=3200.25 FENCE"), name, x, y, z, code, false));
  EXPECT_EQ(name, QStringLiteral("P1"));
  EXPECT_EQ(x, 4500.5);
  EXPECT_EQ(y, 3200.25);
  EXPECT_EQ(z, 0);
  EXPECT_EQ(code, QStringLiteral("FENCE"));
  ASSERT_TRUE(ParseFreePointLine(QStringLiteral("P1\t4500\t3200"), name, x, y, z, code, false));
  EXPECT_EQ(code, QStringLiteral(" "));
  ASSERT_TRUE(ParseFreePointLine(QStringLiteral("\"P 2\" 1 2 101.25 gard viu"), name, x, y, z, code, false));
  EXPECT_EQ(name, QStringLiteral("P 2"));
  EXPECT_EQ(z, 101.25);
  EXPECT_EQ(code, QStringLiteral("gard_viu"));
  ASSERT_TRUE(ParseFreePointLine(QStringLiteral("P3 1 2 100 C"), name, x, y, z, code, false));
  EXPECT_EQ(z, 0);  // a height needs a decimal point
  EXPECT_EQ(code, QStringLiteral("100_C"));
  EXPECT_FALSE(ParseFreePointLine(QStringLiteral("P1 4500"), name, x, y, z, code, false));
  EXPECT_EQ(name, QStringLiteral("P1 4500"));
  EXPECT_FALSE(ParseFreePointLine(QStringLiteral("ENT_POLYGON 1 2"), name, x, y, z, code, true));
}

TEST(PointLines, DelimitedLines) {
  QString name, code;
  double x, y, z;
  ASSERT_TRUE(ParsePointLine(QStringLiteral("\"A;B\";1;2;3;C"), u',', name, x, y, z, code, false));
  EXPECT_EQ(name, QStringLiteral("A;B"));
  EXPECT_EQ(x, 1);
  EXPECT_EQ(y, 2);
  EXPECT_EQ(z, 3);
  EXPECT_EQ(code, QStringLiteral("C"));
  ASSERT_TRUE(ParsePointLine(QStringLiteral("P7, 10.5 ,20,x"), u';', name, x, y, z, code, false));
  EXPECT_EQ(z, 0);
  EXPECT_FALSE(ParsePointLine(QStringLiteral("P7 10 20"), u',', name, x, y, z, code, false));
  EXPECT_FALSE(ParsePointLine(QStringLiteral("P7,a,20"), u',', name, x, y, z, code, false));
  double a, b, c, d;
  EXPECT_TRUE(ParseFourNumbers(QStringLiteral("1 2; 3.5 -4"), a, b, c, d));
  EXPECT_EQ(d, -4);
  EXPECT_FALSE(ParseFourNumbers(QStringLiteral("1 2 3"), a, b, c, d));
}

TEST(PointLines, FourFieldsAndSimpleLines) {
  QString name, code;
  double x, y;
  ASSERT_TRUE(ParsePointLine4(QStringLiteral("\"P,1\",4500.5,3200.25,GARD"), u',', name, x, y, code, false));
  EXPECT_EQ(name, QStringLiteral("P,1"));
  EXPECT_EQ(x, 4500.5);
  EXPECT_EQ(y, 3200.25);
  EXPECT_EQ(code, QStringLiteral("GARD"));
  EXPECT_FALSE(ParsePointLine4(QStringLiteral("PLACES_NAME,1,2,x"), u',', name, x, y, code, true));
  EXPECT_FALSE(ParsePointLine4(QStringLiteral(",1,2,x"), u',', name, x, y, code, false));
  EXPECT_EQ(name, QStringLiteral(",1,2,x"));
  ASSERT_TRUE(ParsePointLineSimple(QStringLiteral("B1;45.5;-23.25"), u',', name, x, y));
  EXPECT_EQ(name, QStringLiteral("B1"));
  EXPECT_EQ(y, -23.25);
  EXPECT_FALSE(ParsePointLineSimple(QStringLiteral("B1,45.5"), u',', name, x, y));
}

TEST(PointLines, SeparateTexts) {
  QString name, code;
  double a, b, c;
  ASSERT_TRUE(ParsePointTexts(" P1 ", "4500.5", " 3200.25", "", " GARD ", true, false, name, a, b, c, code));
  EXPECT_EQ(name, QStringLiteral("P1"));
  EXPECT_EQ(a, 3200.25);  // crosswise
  EXPECT_EQ(b, 4500.5);
  EXPECT_EQ(c, 0);
  EXPECT_EQ(code, QStringLiteral("GARD"));
  EXPECT_FALSE(ParsePointTexts("P1", "1", "2", "", "", false, true, name, a, b, c, code));  // third required
  EXPECT_FALSE(ParsePointTexts("", "1", "2", "3", "", false, false, name, a, b, c, code));
  EXPECT_FALSE(ParsePointTexts("P1", "1e400", "2", "", "", false, false, name, a, b, c, code));
  EXPECT_FALSE(ParsePointTexts("P1", "1", "2x", "", false, name, a, b, code));
  ASSERT_TRUE(ParsePointTexts("P1", "-1", "2", "7.25", "", false, true, name, a, b, c, code));
  EXPECT_EQ(c, 7.25);

  ASSERT_TRUE(ParseGeoPointTexts("G", "45°30'", "23.5E", "101.5", "", false, name, a, b, c, code));
  EXPECT_EQ(a, 45.5);
  EXPECT_EQ(b, 23.5);
  EXPECT_EQ(c, 101.5);
  ASSERT_TRUE(ParseGeoPointTexts("G", "120", "45S", "", "", true, name, a, b, c, code));
  EXPECT_EQ(a, -45);  // crosswise: a longitude of 120 is in range
  EXPECT_EQ(b, 120);
  EXPECT_FALSE(ParseGeoPointTexts("G", "120", "45", "", "", false, name, a, b, c, code));  // latitude 120
  EXPECT_FALSE(ParseGeoPointTexts("G", "45", "181", "", "", false, name, a, b, c, code));
  EXPECT_FALSE(ParseGeoPointTexts("G", "N", "23", "", "", false, name, a, b, c, code));
}

// The plain and geographic free lines share their scanner: the same line
// structure gives the same name, height and code, the angles read with their
// signs and hemisphere letters after the number.
TEST(PointLines, FreeGeographicLines) {
  QString name, code;
  double phi, lam, h;
  ASSERT_TRUE(ParseFreeGeoPointLine(QStringLiteral("B1 45°30'15\"N 23°15'W 101.5 gard viu"), name, phi,
                                    lam, h, code, false, false));
  EXPECT_EQ(name, QStringLiteral("B1"));
  EXPECT_NEAR(phi, 45 + 30 / 60.0 + 15 / 3600.0, 1e-12);
  EXPECT_NEAR(lam, -23.25, 1e-12);
  EXPECT_EQ(h, 101.5);
  EXPECT_EQ(code, QStringLiteral("gard_viu"));
  ASSERT_TRUE(ParseFreeGeoPointLine(QStringLiteral("B2 23.5 45.5"), name, phi, lam, h, code, true, false));
  EXPECT_EQ(phi, 45.5);
  EXPECT_EQ(lam, 23.5);
  EXPECT_EQ(code, QStringLiteral(" "));
  EXPECT_FALSE(ParseFreeGeoPointLine(QStringLiteral("B3 45.5"), name, phi, lam, h, code, false, false));
  EXPECT_FALSE(ParseFreeGeoPointLine(QStringLiteral("B3 45.5 1-2"), name, phi, lam, h, code, false, false));
  EXPECT_EQ(name, QStringLiteral("B3 45.5 1-2"));
  EXPECT_EQ(phi, 0);
  QString n2;
  double x, y, z;
  ASSERT_TRUE(ParseFreePointLineOut(QStringLiteral("P1 1 2"), n2, x, y, z, code, false));
  EXPECT_EQ(n2, QStringLiteral("P1"));
}

// The one degree-minute-second writer rounds the seconds in the program's
// number format (halves away from zero, where printf would round 14.5 to 14),
// and the grid's writer of the widget kit gives the same texts.
TEST(AngleText, OneWriterRoundsHalvesAwayFromZero) {
  const QChar deg(0xB0);
  struct Case {
    double value;
    int decimals;
    bool clear;
    QString want;
  } cases[] = {
      {14.5 / 3600, 0, false, QStringLiteral("0°00'15\"N")},
      {0.125 / 3600, 2, false, QStringLiteral("0°00'00.13\"N")},
      {-0.125 / 3600, 2, false, QStringLiteral("0°00'00.13\"S")},
      {12.25 / 3600, 4, true, QStringLiteral("0°00'12.25\"N")},
      {45.5, 3, true, QStringLiteral("45°30'00.0\"N")},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatDMSText(c.value, false, deg, u'\'', u'"', u'N', u'S', c.decimals, c.clear, 0), c.want)
        << c.value;
  }
  EXPECT_EQ(FormatDMSFix(14.5 / 3600, true, deg, u'\'', u'"', u'N', u'S', 0), QStringLiteral("0°00'15\""));
  EXPECT_TRUE(FormatDMSText(std::nan(""), true, deg, u'\'', u'"', u'N', u'S', 2, false, 0).isEmpty());
  EXPECT_TRUE(FormatDMSText(INFINITY, false, deg, u'\'', u'"', u'N', u'S', 2, true, 0).isEmpty());
}
