// Text measuring in the installed DejaVu fonts: lengths in drawing units, fit
// factors, text box heights, missing glyphs, and the device-context helpers.
#include "FontLst.h"
#include "FontMeasure.h"

#include "PlovitTest.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

using namespace plovit;

namespace {
const QString kFace = QStringLiteral("DejaVu Sans");
}

TEST(FontMeasure, LengthsScaleWithSizeAndHeight) {
  ASSERT_TRUE(FontFamilyExists(kFace)) << "DejaVu Sans is needed (scripts/bootstrap installs it)";
  EXPECT_EQ(TextAbcWidthFontName({}, kFace, false, false, 10), 0);
  EXPECT_EQ(TextWidthToDrawing({}, kFace, 2.5), 0);
  const QString text = QStringLiteral("Parcela 12/3 Țară");
  // The ink width follows the pixel height of the size (points x dpi / 72, rounded).
  const int ppi = ScreenPixelsPerInch();
  const double w10 = TextAbcWidthFontNameRegular(text, kFace, 10), w30 = TextAbcWidthFontNameRegular(text, kFace, 30);
  EXPECT_NEAR(w30 / w10, std::lround(30.0 * ppi / 72) / double(std::lround(10.0 * ppi / 72)), 1e-9);
  EXPECT_GT(TextAbcWidthFontName(text, kFace, true, false, 10), w10);  // bold is wider
  // In drawing units the length is proportional to the text height.
  EXPECT_NEAR(TextWidthToDrawing(text, kFace, 5) / TextWidthToDrawing(text, kFace, 2), 2.5, 1e-12);
  // ...and is the ink at 10 points over the screen's tenth-of-inch pixels.
  EXPECT_NEAR(TextWidthToDrawing(text, kFace, 1), w10 / ((ppi * 10) / 96), 1e-12);
}

TEST(FontMeasure, FitFactor) {
  const QString text = QStringLiteral("Str. Mihai Viteazu nr. 7");
  // The height at which the text is 12.5 units long.
  const double h = 12.5 / TextWidthToDrawing(text, kFace, 1);
  EXPECT_NEAR(TextWidthToDrawing(text, kFace, h), 12.5, 1e-9);
  EXPECT_DOUBLE_EQ(TextFitFactor(text, kFace, h, 10, 0), 0.8);
  EXPECT_DOUBLE_EQ(TextFitFactor(text, kFace, h, 20, 0), 1);
  EXPECT_DOUBLE_EQ(TextFitFactor(text, kFace, h, 11, 1), 0.8);  // the margin is taken off
  EXPECT_DOUBLE_EQ(TextFitFactor({}, kFace, h, 1, 0), 1);
  // Two decimals, halves to even: a width of exactly 0.125 of the length gives 0.12.
  const double l = TextWidthToDrawing(text, kFace, 3);
  EXPECT_DOUBLE_EQ(TextFitFactor(text, kFace, 3, l * 0.125, 0), 0.12);
  EXPECT_DOUBLE_EQ(TextFitFactor(text, kFace, 3, l * 0.375, 0), 0.38);
}

// The width factor of the cadastral labels: the text measured in Arial (or
// the face fontconfig puts in its place) at height 5.
TEST(FontMeasure, WidthFactorOfArialAtHeightFive) {
  const QString text = QStringLiteral("Sector cadastral 12");
  const double l = TextWidthToDrawing(text, QStringLiteral("ARIAL"), 5);
  ASSERT_GT(l, 0);
  EXPECT_DOUBLE_EQ(GetTextWidthFactor(text, l / 4), 0.25);
  EXPECT_DOUBLE_EQ(GetTextWidthFactor(text, l * 0.8), 0.8);
  for (double fits : {l, l * 1.01, 1e9}) EXPECT_EQ(GetTextWidthFactor(text, fits), 0) << fits;
  for (double none : {1e-8, 0.0, -5.0}) EXPECT_EQ(GetTextWidthFactor(text, none), 0) << none;
  EXPECT_EQ(GetTextWidthFactor({}, 1e-3), 0);
  // The factor follows the text's length: a longer text gets a smaller one.
  EXPECT_LT(GetTextWidthFactor(text + text, l / 4), 0.2);
}

TEST(FontMeasure, TextBoxHeight) {
  // The wrapping width is (B - 2.8c) x 12 pixels per unit / (H x F x 1.04) on
  // a screen of 96 pixels per inch: B is chosen so that one word fits a line
  // and two do not.
  ASSERT_EQ(ScreenPixelsPerInch(), 96);
  const double H = 2, F = 1, S = 7.25, e = 0.5;
  const int ww = TextExtentWithFontName("WWWW", kFace, 12).width();
  const double B = 1.5 * ww * H * F * 1.04 / 12;
  struct Row {
    const char* text;
    int alignment;
    double expected;
  };
  for (const Row& r : {Row{"WWWW WWWW WWWW", 0, 12.5},  // Round((3 x 3.5 + 0.82 + 1) x 2) / 2
                       Row{"WWWW WWWW WWWW", 2, 12.5},
                       Row{"WWWW WWWW", 1, 9.0},  // Round((2 x 3.5 + 0.82 + 1) x 2) / 2
                       Row{"WW", 0, S},           // one line
                       Row{"", 0, S}})
    EXPECT_DOUBLE_EQ(TextBoxHeight(r.text, kFace, r.alignment, H, F, B, S, 0, e), r.expected) << r.text;
  // The one-line escape of a line feed is a line break.
  EXPECT_DOUBLE_EQ(TextBoxHeight("W\\nW", kFace, 0, H, F, 10 * B, S, 0, e), 9.0);
  // The side margins narrow the box: with 2.8c taking half of B, two words need two lines.
  EXPECT_DOUBLE_EQ(TextBoxHeight("WWWW WWWW", kFace, 0, H, F, 2 * B, S, 0, e), S);
  EXPECT_DOUBLE_EQ(TextBoxHeight("WWWW WWWW", kFace, 0, H, F, 2 * B, S, B / 2.8, e), 9.0);
  // No height: the margins alone; no width factor: one endless line.
  EXPECT_DOUBLE_EQ(TextBoxHeight("WWWW WWWW WWWW", kFace, 0, 0, F, B, S, 0, e), 1.0);
  EXPECT_DOUBLE_EQ(TextBoxHeight("WWWW WWWW WWWW", kFace, 0, H, 0, B, S, 0, e), S);
}

TEST(FontMeasure, WidthPerUnitOfHeight) {
  double l = 9, r = 9, d = 9;
  EXPECT_EQ(MeasureTextWithFont(nullptr, {}, kFace, l, r, d), 0);
  EXPECT_EQ(l + r + d, 0);
  // "1" is narrower than "W"; the bearings and the descent are fractions of the ascent.
  const double one = MeasureTextWithFont(nullptr, "1", kFace, l, r, d);
  const double w = MeasureTextWithFont(nullptr, "W", kFace, l, r, d);
  EXPECT_GT(w, one);
  EXPECT_GT(d, 0.1);
  EXPECT_LT(d, 0.5);
  // A text none of whose characters can be measured is 1 unit long; its
  // descent is still a fraction of the ascent, not pixels.
  EXPECT_EQ(MeasureTextWithFont(nullptr, QString::fromUtf8("\U0001F600"), kFace, l, r, d), 1);
  EXPECT_EQ(l, 0);
  EXPECT_GT(d, 0.1);
  EXPECT_LT(d, 0.5);
}

TEST(FontMeasure, MissingGlyphs) {
  const QString ro = QStringLiteral("Țară Ștefan");
  EXPECT_EQ(ReplaceMissingGlyphs(kFace, ro), ro);  // the font has every glyph
  // Han characters are not in DejaVu Sans: they become "?".
  EXPECT_EQ(ReplaceMissingGlyphs(kFace, QStringLiteral("Lot 中2")), "Lot ?2");
  // A symbol font without Romanian letters gets their plain forms.
  if (!FontFamilyExists("OpenSymbol")) GTEST_SKIP() << "OpenSymbol is not installed";
  EXPECT_EQ(ReplaceMissingGlyphs("OpenSymbol", QStringLiteral("ȚĂȘ")), "TAS");
}

TEST(FontMeasure, DeviceContextsAndFonts) {
  EXPECT_EQ(TextAscentOnDC(nullptr), 0);
  EXPECT_EQ(TextExtentOnDC(nullptr, "x"), QSize());
  EXPECT_EQ(CharAWidthScaled(nullptr, "x", 2), 0);
  EXPECT_EQ(TextInkWidthOnDC(nullptr, "x"), 0);
  EXPECT_EQ(CanvasTextHeight(nullptr, "x"), 0);

  QImage img(10, 10, QImage::Format_RGB32);
  img.setDotsPerMeterX(3780);  // 96 dpi
  img.setDotsPerMeterY(3780);
  QPainter p(&img);
  QFont f(kFace);
  f.setPixelSize(40);
  p.setFont(f);
  const QSize ext = TextExtentOnDC(&p, "Ab");
  EXPECT_GT(TextAscentOnDC(&p), ext.height() / 2);
  EXPECT_LT(TextAscentOnDC(&p), ext.height());
  // "j" starts left of its origin (negative A width) in DejaVu Sans.
  EXPECT_LT(CharAWidthScaled(&p, "j", 10), 0);
  EXPECT_EQ(CharAWidthScaled(&p, "", 10), 0);
  // "l" has blank space on both sides of its ink.
  EXPECT_LT(TextInkWidthOnDC(&p, "l"), TextExtentOnDC(&p, "l").width());
  EXPECT_GT(TextInkWidthOnDC(&p, "l"), 0);
  // Word wrapping: two long words on two lines.
  const int w = TextExtentOnDC(&p, "WWWW").width();
  EXPECT_EQ(CanvasTextHeightWrapped(&p, 0, "WWWW WWWW", w + 2), 2 * CanvasTextHeightWrapped(&p, 0, "WWWW", w + 2));
  const QRect r = TextRectWrapped(w + 2, "WWWW &WWWW", f);
  EXPECT_EQ(r.topLeft(), QPoint(0, 0));
  EXPECT_EQ(r.width(), w + 2);
  EXPECT_EQ(r.height(), CanvasTextHeightWrapped(&p, 0, "WWWW WWWW", w + 2));
  EXPECT_TRUE(TextRectWrapped(100, "", f).isEmpty());
  EXPECT_TRUE(TextWiderThan("WWWW", f, w - 1));
  EXPECT_FALSE(TextWiderThan("WWWW", f, w));
}

TEST(FontMeasure, FamilyLookups) {
  EXPECT_TRUE(FontFamilyExists("dejavu sans"));
  EXPECT_FALSE(FontFamilyExists("DejaVuSans"));  // the family is found, its name differs
  EXPECT_FALSE(FontFamilyExists("No Such Family Here"));
  EXPECT_FALSE(FontFamilyExists(""));
  EXPECT_EQ(SystemFontSource().FontFamilyOfFace("dejavu sans"), kFace);
  EXPECT_EQ(SystemFontSource().FontFamilyOfFace("No Such Family Here"), "No Such Family Here");
  EXPECT_TRUE(SystemFontSource().FontHasUnicodeGlyphs(kFace));
}
