// The image record reader: every line with its range and default, the clip,
// control and polygon sections, records cut short, and the small shared
// routines (pixel access, abort switch, two-colour palette).
#include "ImgRecords.h"

#include <gtest/gtest.h>

#include <cmath>

using namespace plovit;
using namespace plovit::imagery;

namespace {

QStringList Record(int nc, int np, int nq) {
  QStringList r = {QStringLiteral("OBJ_IMAGE"),
                   QStringLiteral("/data/ortho/plan 1.tif"),
                   QStringLiteral("plan 1.tif"),
                   QStringLiteral("t"),
                   QStringLiteral("plan 1"),
                   QStringLiteral("2A4F"),
                   QStringLiteral("1200"),
                   QStringLiteral("800"),
                   QStringLiteral("0.25"),
                   QStringLiteral("0.5"),
                   QStringLiteral("1.5"),
                   QStringLiteral("3.0707963"),
                   QStringLiteral("0 10 20 30 40"),
                   QStringLiteral("0 50 60 70 80"),
                   QStringLiteral("3"),
                   QStringLiteral("200"),
                   QString::number(nc),
                   QString::number(np),
                   QString::number(nq)};
  for (int i = 0; i < nc; ++i) r << QStringLiteral("%1 %2").arg(i * 10).arg(i * 20 + 1);
  const char* flags[] = {"T", "true", "F", "", "x", "tx"};
  for (int i = 0; i < np; ++i)
    r << QStringLiteral("%1 %2 %3 %4 %5").arg(QLatin1String(flags[i % 6])).arg(i).arg(i + 0.5).arg(i + 100).arg(i + 200.25);
  for (int i = 0; i < nq; ++i) r << QStringLiteral("%1 %2").arg(-i).arg(i * 3);
  return r;
}

}  // namespace

TEST(ImgRecord, ReadsEveryLine) {
  TImgTranRec rec;
  rec.ImgFileNameBak = QStringLiteral("kept");
  rec.Read(Record(3, 6, 4));
  EXPECT_EQ(rec.ImgFileNameIn, QStringLiteral("/data/ortho/plan 1.tif"));
  EXPECT_EQ(rec.DForg, QStringLiteral("plan 1.tif"));
  EXPECT_TRUE(rec.ImgUtilizata);
  EXPECT_EQ(rec.NumeImg, QStringLiteral("plan 1"));
  EXPECT_EQ(rec.HandleImg, QStringLiteral("2A4F"));
  EXPECT_EQ(rec.wpix, 1200);
  EXPECT_EQ(rec.hpix, 800);
  EXPECT_EQ(rec.dpixU, 0.25);
  EXPECT_EQ(rec.dpixV, 0.5);
  EXPECT_EQ(rec.rotU, 1.5);
  EXPECT_DOUBLE_EQ(rec.rotV, 3.0707963);
  // The first field of the corner lines is not read.
  EXPECT_EQ(rec.Pcolt[0].X, 10);
  EXPECT_EQ(rec.Pcolt[0].Y, 20);
  EXPECT_EQ(rec.Pcolt[1].X, 30);
  EXPECT_EQ(rec.Pcolt[1].Y, 40);
  EXPECT_EQ(rec.Pcolt[2].X, 50);
  EXPECT_EQ(rec.Pcolt[3].Y, 80);
  EXPECT_EQ(rec.PInsOrg.X, 10);
  EXPECT_EQ(rec.culEntImg, 3);
  EXPECT_EQ(rec.culPoly, 200);
  EXPECT_EQ(rec.CountPctClip(), 3);
  EXPECT_EQ(rec.Pclip->GetPoint(2).Y, 41);
  ASSERT_EQ(rec.CountPctTot(), 6);
  // T or t as the first character counts as used.
  const bool used[] = {true, true, false, false, false, true};
  for (int i = 0; i < 6; ++i) EXPECT_EQ(rec.PctUtilizat->GetBool(i), used[i]) << i;
  EXPECT_EQ(rec.Ps->GetPoint(1).Y, 1.5);
  EXPECT_EQ(rec.Pd->GetPoint(1).X, 101);
  EXPECT_EQ(rec.Pd->GetPoint(1).Y, 201.25);
  EXPECT_EQ(rec.CountPctPoly(), 4);
  EXPECT_EQ(rec.Ppoly->GetPoint(3).X, -3);
  EXPECT_EQ(rec.CountPctUtl(), 0);
  EXPECT_EQ(rec.ImgFileNameBak, QStringLiteral("kept"));  // not cleared
}

TEST(ImgRecord, RangesAndDefaults) {
  struct C {
    int line;
    const char* text;
    std::function<double(const TImgTranRec&)> field;
    double expected;
  } cases[] = {
      {3, "T ", [](const TImgTranRec& r) { return double(r.ImgUtilizata); }, 0},
      {3, "true", [](const TImgTranRec& r) { return double(r.ImgUtilizata); }, 0},
      {6, "131072", [](const TImgTranRec& r) { return double(r.wpix); }, 131072},
      {6, "131073", [](const TImgTranRec& r) { return double(r.wpix); }, 0},
      {7, "-1", [](const TImgTranRec& r) { return double(r.hpix); }, 0},
      {7, "12a", [](const TImgTranRec& r) { return double(r.hpix); }, 0},
      {8, "1e-9", [](const TImgTranRec& r) { return r.dpixU; }, 1},
      {8, "-0.5", [](const TImgTranRec& r) { return r.dpixU; }, 1},
      {9, "2,5", [](const TImgTranRec& r) { return r.dpixV; }, 1},
      {10, "6.3", [](const TImgTranRec& r) { return r.rotU; }, 0},
      {11, "-0.1", [](const TImgTranRec& r) { return r.rotV; }, 0},
      {12, "0 x 2e307 3", [](const TImgTranRec& r) { return r.Pcolt[0].X + r.Pcolt[0].Y + r.Pcolt[1].X; }, 3},
      {14, "0", [](const TImgTranRec& r) { return double(r.culEntImg); }, 7},
      {14, "255", [](const TImgTranRec& r) { return double(r.culEntImg); }, 255},
      {15, "256", [](const TImgTranRec& r) { return double(r.culPoly); }, 7},
      {16, "-3", [](const TImgTranRec& r) { return double(r.CountPctClip()); }, 0},
      {18, "2", [](const TImgTranRec& r) { return double(r.CountPctPoly()); }, 0},
  };
  for (const C& c : cases) {
    QStringList r = Record(0, 0, 0);
    r[c.line] = QString::fromLatin1(c.text);
    if (c.line == 18) r << QStringLiteral("1 1") << QStringLiteral("2 2");
    TImgTranRec rec;
    rec.Read(r);
    EXPECT_EQ(c.field(rec), c.expected) << "line " << c.line << " '" << c.text << "'";
  }
}

TEST(ImgRecord, TwoClipPointsSpanARectangle) {
  TImgTranRec rec;
  QStringList r = Record(0, 0, 0);
  r[16] = QStringLiteral("2");
  r << QStringLiteral("1 2") << QStringLiteral("5 9");
  rec.Read(r);
  ASSERT_EQ(rec.CountPctClip(), 4);
  const double e[4][2] = {{1, 2}, {5, 2}, {5, 9}, {1, 9}};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(rec.Pclip->GetPoint(i).X, e[i][0]) << i;
    EXPECT_EQ(rec.Pclip->GetPoint(i).Y, e[i][1]) << i;
  }
}

TEST(ImgRecord, ShortAndCutRecords) {
  // 18 lines or an index outside the records: cleared.
  ImgRecords = {Record(0, 0, 0).mid(0, 18), Record(2, 5, 3)};
  ImgTranRec.NumeImg = QStringLiteral("old");
  ReadImgTranRec(0);
  EXPECT_TRUE(ImgTranRec.NumeImg.isEmpty());
  EXPECT_EQ(ImgTranRec.culEntImg, 7);
  ReadImgTranRec(1);
  EXPECT_EQ(ImgTranRec.CountPctTot(), 5);
  ReadImgTranRec(2);
  EXPECT_EQ(ImgTranRec.CountPctTot(), 0);
  EXPECT_EQ(ImgTranRec.dpixU, 1);
  // Cut after every line: no crash, the sections read only what is there.
  const QStringList full = Record(4, 6, 5);
  for (qsizetype n = 0; n <= full.size(); ++n) {
    TImgTranRec rec;
    rec.Read(full.mid(0, n));
    const int pts = rec.CountPctClip() + rec.CountPctTot() + rec.CountPctPoly();
    EXPECT_EQ(pts, n <= 18 ? 0 : int(n - 19)) << n;
    EXPECT_EQ(rec.PctUtilizat->Count(), rec.CountPctTot());
  }
  // Counts far beyond the record read only the lines there are.
  QStringList huge = Record(0, 0, 0);
  huge[16] = QStringLiteral("2147483647");
  huge << QStringLiteral("1 1");
  TImgTranRec rec;
  rec.Read(huge);
  EXPECT_EQ(rec.CountPctClip(), 1);
  ImgRecords.clear();
}

TEST(ImgRecord, CopiesShareTheLists) {
  TImgTranRec a;
  a.Read(Record(0, 3, 0));
  TImgTranRec b = a;
  b.NumeImg = QStringLiteral("other");
  b.Ps->AddPoint(1, 1);
  EXPECT_EQ(a.CountPctTot(), 4);
  EXPECT_EQ(a.NumeImg, QStringLiteral("plan 1"));
}

TEST(ImageRoutines, PixelAccessAbortAndPalette) {
  EXPECT_EQ(GetBitPixel(128, 0), 1);
  EXPECT_EQ(GetBitPixel(128, 7), 0);
  EXPECT_EQ(GetNibblePixel(171, 0), 10);
  EXPECT_EQ(GetNibblePixel(171, 1), 11);
  uint8_t b = 0xFF;
  SetBitPixel(0, 3, b);
  EXPECT_EQ(b, 0xEF);
  SetNibblePixel(2, 1, b);
  EXPECT_EQ(b, 0xE2);
  GdiPlusContinue = 1;
  EXPECT_FALSE(GdiPlusAbortCallback(&GdiPlusContinue));
  StopGdiPlusDrawing();
  EXPECT_TRUE(GdiPlusAbortCallback(&GdiPlusContinue));
  GdiPlusContinue = 1;
  const QVector<QRgb> p = MakeTwoColorPalette(0x000000, 0x0000FF);  // black, red
  ASSERT_EQ(p.size(), 2);
  EXPECT_EQ(p[0], qRgb(0, 0, 0));
  EXPECT_EQ(p[1], qRgb(255, 0, 0));
}
