// Text lengths for label layout: shape fonts through the width tables,
// TrueType fonts through the font engine.
#include "TextMeasure.h"

#include "FctStr.h"

#include <gtest/gtest.h>

using namespace plovit;

TEST(TextMeasure, ShapeAndTrueTypeFonts) {
  for (const char* font : {"romans.shx", "DejaVu Sans", "txt"}) EXPECT_EQ(CalcLngText("", font, 2.5, 1), 0);
  EXPECT_TRUE(IsShapeFontName("ROMANS.SHX"));
  EXPECT_TRUE(IsShapeFontName("romand"));
  EXPECT_TRUE(IsShapeFontName("isocp.shx"));
  EXPECT_FALSE(IsShapeFontName("DejaVu Sans"));
  EXPECT_FALSE(IsShapeFontName("arial.ttf"));

  // Shape fonts use the table of their kind: ROMANS and TXT differ.
  const QString t = QStringLiteral("Parcela 12");
  EXPECT_DOUBLE_EQ(CalcLngText(t, "romans.shx", 2, 0.8), TextWidthFactor(1, t) * 1.6);
  EXPECT_DOUBLE_EQ(CalcLngText(t, "TXT", 2, 1), TextWidthFactor(0, t) * 2);
  EXPECT_NE(TextWidthFactor(0, t), TextWidthFactor(1, t));

  // TrueType: proportional to height and width factor, and additive over
  // texts that meet without overhang.
  const double one = CalcLngText("MW", "DejaVu Sans", 1, 1);
  EXPECT_GT(one, 1);
  EXPECT_NEAR(CalcLngText("MW", "DejaVu Sans", 2.5, 0.8), one * 2, 1e-9);
  EXPECT_GT(CalcLngText("MWMW", "DejaVu Sans", 1, 1), 1.9 * one);
  EXPECT_GT(CalcLngText("WWW", "dejavusans.ttf", 1, 1), 0);  // a file name stands for its family
}
