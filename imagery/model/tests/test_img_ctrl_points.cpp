// The control points as the transform-images window shows and checks them,
// and the control-point files: a surveyor's file with a name column, the
// separators, exponents, and the record rewritten after a load.
#include "LangLine.h"
#include "ImgCtrlPoints.h"

#include "TransformFixture.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::imagery;
using namespace plovit::imagery::test;

namespace {

// An image of 40 × 30 pixels of 0.5 units at (500, 300).
void Record(const std::vector<TRealPoint2D>& s, const std::vector<TRealPoint2D>& d) {
  TPlacement pl;
  pl.W = 40;
  pl.H = 30;
  pl.D = 0.5;
  pl.X0 = 500;
  pl.Y0 = 300;
  SetTransformRecord(QStringLiteral("/img/a.tif"), pl, s, d);
}

}  // namespace

TEST(ImgCtrlPoints, ResidualsAndStandardDeviationAsValueAndPixels) {
  // Affine on four points, the fourth 1.5 units off: its residual and s0
  // in units and in pixels of 0.5.
  Record({{502, 302}, {518, 303}, {505, 313}, {515, 312}},
         {{503, 301}, {519, 302}, {506, 312}, {516 + 1.5, 311}});
  ImgTranRec.PctUtilizat->Clear();
  for (int i = 0; i < 4; ++i) ImgTranRec.PctUtilizat->AddBool(true);
  TFitTexts t = ComputeCoefficients(2, 3);
  ASSERT_TRUE(t.Ok);
  ASSERT_EQ(t.Residual.size(), 4);
  // The pixels with two decimals: a residual under a pixel is not "0pixels".
  static const QRegularExpression form(QStringLiteral("^(\\d+\\.\\d{3})=(\\d+\\.\\d{2})pixels$"));
  int underAPixel = 0;
  for (const QString& s : t.Residual + QStringList{t.So}) {
    const auto m = form.match(s);
    ASSERT_TRUE(m.hasMatch()) << s.toStdString();
    EXPECT_NEAR(m.captured(2).toDouble(), m.captured(1).toDouble() / 0.5, 0.0051) << s.toStdString();
    if (m.captured(2).toDouble() > 0 && m.captured(2).toDouble() < 1) ++underAPixel;
  }
  EXPECT_GT(underAPixel, 0);
  EXPECT_NE(t.So, QStringLiteral("0.000=0.00pixels"));

  // A point switched off shows nothing; the three left fit exactly.
  Record({{502, 302}, {518, 303}, {505, 313}, {515, 312}},
         {{503, 301}, {519, 302}, {506, 312}, {516 + 1.5, 311}});
  ImgTranRec.PctUtilizat->Clear();
  for (int i = 0; i < 4; ++i) ImgTranRec.PctUtilizat->AddBool(i != 3);
  t = ComputeCoefficients(2, 3);
  EXPECT_EQ(t.Residual, (QStringList{QStringLiteral("0.000=0.00pixels"), QStringLiteral("0.000=0.00pixels"),
                                     QStringLiteral("0.000=0.00pixels"), QString()}));
  // In a Romanian folder the unit is the language file's word.
  SetLangLineSource([](int line) { return line == 9290 ? QStringLiteral("pixeli") : QString(); });
  t = ComputeCoefficients(2, 3);
  SetLangLineSource(nullptr);
  EXPECT_EQ(t.Residual.value(0), QStringLiteral("0.000=0.00pixeli"));

  // Option 0: a target outside the image marks its point and s0 as errors.
  Record({{502, 302}, {518, 303}}, {{503, 301}, {530, 302}});
  t = ComputeCoefficients(0, 3);
  EXPECT_EQ(t.Residual, (QStringList{QStringLiteral("0.000=0.00pixels"), QStringLiteral("*Error*")}));
  EXPECT_EQ(t.So, QStringLiteral("*Error*"));

  // Option 1 needs four points: three are all errors, and a start says so.
  Record({{502, 302}, {518, 303}, {505, 313}}, {{503, 301}, {519, 302}, {506, 312}});
  t = ComputeCoefficients(1, 3);
  EXPECT_FALSE(t.Ok);
  EXPECT_EQ(t.So, QStringLiteral("*Error*"));
  EXPECT_EQ(t.Residual, QStringList(3, QStringLiteral("*Error*")));
  QString text;
  EXPECT_EQ(StartCheck(1, t.Ok, text), 141);
  EXPECT_EQ(text, QStringLiteral("4"));
  EXPECT_EQ(StartCheck(2, false, text), 140);
  EXPECT_EQ(StartCheck(2, true, text), 0);
}

TEST(ImgCtrlPoints, DuplicateSourcesStopOnlyThePiecewiseOptions) {
  Record({{502, 302}, {510, 303}, {505, 313}, {515, 312}, {510, 303}},
         {{503, 301}, {511, 302}, {506, 312}, {516, 311}, {512, 304}});
  EXPECT_EQ(FindDuplicateSourcePoints(0), QStringLiteral("2,5"));
  EXPECT_EQ(FindDuplicateSourcePoints(1), QStringLiteral("2,5"));
  for (int o = 2; o <= 5; ++o) EXPECT_EQ(FindDuplicateSourcePoints(o), QString()) << o;
  ImgTranRec.PctUtilizat->Clear();
  for (int i = 0; i < 5; ++i) ImgTranRec.PctUtilizat->AddBool(i != 1);
  EXPECT_EQ(FindDuplicateSourcePoints(0), QString());
}

TEST(ImgCtrlPoints, FileNamesLinesAndTheirReading) {
  EXPECT_EQ(CtrlPointFileName(QStringLiteral("/img/a.tif")), QStringLiteral("/img/a (TransfPnt).csv"));
  EXPECT_EQ(CtrlPointSeparator(QStringLiteral("x.CSV"), QLatin1Char(';')), QLatin1Char(';'));
  EXPECT_EQ(CtrlPointSeparator(QStringLiteral("x.txt"), QLatin1Char(';')), QLatin1Char(' '));
  Record({{100.5, 200}, {1, 2}}, {{300, 400.25}, {3, 4}});
  ImgTranRec.PctUtilizat->SetBool(1, false);
  EXPECT_EQ(CtrlPointLines(ImgTranRec, QLatin1Char(';')), QStringList{QStringLiteral("100.5;200.0;300.0;400.25;")});
  // Coordinates at the decimals they have, never the binary value's tail.
  Record({{585011.565, 402118.07}, {0.1 + 0.2, -0.0}}, {{585011.56499, 1e-7}, {3, 4}});
  EXPECT_EQ(CtrlPointLines(ImgTranRec, QLatin1Char(' ')),
            (QStringList{QStringLiteral("585011.565 402118.07 585011.56499 0.0000001 "),
                         QStringLiteral("0.30000000000000004 0.0 3.0 4.0 ")}));

  struct TCase {
    const char* line;
    char sep;
    bool ok;
    double v[4];
  } cases[] = {
      {"100.5;200.0;300.0;400.25;", ';', true, {100.5, 200, 300, 400.25}},
      {"P12 100.5 200 300 400", ' ', true, {100.5, 200, 300, 400}},
      {"P12\t100.5\t200 \t300\t400\tcode", ' ', true, {100.5, 200, 300, 400}},
      {"12;100.5;200;300;400", ';', true, {100.5, 200, 300, 400}},
      {"1.5e2;2E1;-3;+4", ';', true, {150, 20, -3, 4}},
      {"1,2,3,4", ';', false, {}},
      {"100.5;200;x;4", ';', false, {}},
      {"1;2;3", ';', false, {}},
      {"1;2;nan;4", ';', false, {}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.line);
    TCtrlPoint p;
    ASSERT_EQ(ParseCtrlPointLine(QLatin1String(c.line), QLatin1Char(c.sep), p), c.ok);
    if (!c.ok) continue;
    EXPECT_EQ(p.S.X, c.v[0]);
    EXPECT_EQ(p.S.Y, c.v[1]);
    EXPECT_EQ(p.D.X, c.v[2]);
    EXPECT_EQ(p.D.Y, c.v[3]);
  }
  const auto pts = ParseCtrlPointText(QStringLiteral("Nr X Y X2 Y2\r\n\r\nP1 1 2 3 4\r\nP2 5 6 7 8\n"),
                                      QLatin1Char(' '));
  ASSERT_EQ(pts.size(), 2u);
  EXPECT_EQ(pts[1].D.Y, 8);
}

TEST(ImgCtrlPoints, RecordRewrittenAfterALoad) {
  QStringList rec = {QStringLiteral("OBJ_IMAGE"), QStringLiteral("/img/a.tif"), QStringLiteral("a.tif"),
                     QStringLiteral("T"), QStringLiteral("a"), QStringLiteral("2A"), QStringLiteral("40"),
                     QStringLiteral("30"), QStringLiteral("0.5"), QStringLiteral("0.5"), QStringLiteral("0"),
                     QStringLiteral("0"), QStringLiteral("0 500 300 520 300"),
                     QStringLiteral("0 500 315 520 315"), QStringLiteral("3"), QStringLiteral("7"),
                     QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("3")};
  rec << QStringLiteral("1 1") << QStringLiteral("5 5") << QStringLiteral("F 1 2 3 4")
      << QStringLiteral("0 0") << QStringLiteral("1 0") << QStringLiteral("1 1");
  const std::vector<TCtrlPoint> loaded{{{10.5, 20}, {30, 40}}, {{1e-3, 2}, {3, 4}}};
  for (const bool replace : {false, true}) {
    SCOPED_TRACE(replace ? "replace" : "append");
    const QStringList out = RecordWithCtrlPoints(rec, loaded, replace);
    TImgTranRec r;
    r.Read(out);
    const int n = replace ? 2 : 3;
    EXPECT_EQ(out.size(), rec.size() - 1 + n);
    EXPECT_EQ(out[17], QString::number(n));
    ASSERT_EQ(r.CountPctTot(), n);
    EXPECT_EQ(r.CountPctClip(), 4);  // two clip points span a rectangle
    EXPECT_EQ(r.CountPctPoly(), 3);
    EXPECT_EQ(r.PctUtilizat->GetBool(0), replace);
    EXPECT_EQ(r.Ps->GetPoint(n - 1).X, 1e-3);
    EXPECT_EQ(r.Pd->GetPoint(n - 2).Y, 40);
  }
}
