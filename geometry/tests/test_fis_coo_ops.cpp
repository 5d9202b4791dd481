// Coordinate list operations: common points, sorting by name, bounding box,
// processed positions, code interpretation with report widths, and label
// placement.
#include "FisCod.h"
#include "FisCoo.h"
#include "VarGen.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace plovit;

namespace {

TRecCoo Pt(const QString& dp, double x, double y, double z = 0, const QString& cod = {}) {
  TRecCoo r;
  r.dp = dp;
  r.x = x;
  r.y = y;
  r.z = z;
  r.cod1 = cod;
  r.codOn = true;
  r.gcod = 1;
  return r;
}

TCoo List(const QList<TRecCoo>& pts, const QString& file = {}) {
  TCoo c(file, u',', kTipCsv, 0, 3, 3, 2, 2, puMeter, false, false);
  c.SetSize(int(pts.size()));
  for (int i = 0; i < pts.size(); ++i) c.SetE(i, pts[i]);
  return c;
}

QStringList Names(const TCoo& c) {
  QStringList out;
  for (int i = 0; i < c.Size(); ++i) out << c.GetE(i).dp;
  return out;
}

}  // namespace

TEST(CooList, CommonPointsRemoved) {
  const QList<TRecCoo> pts{Pt("A", 100, 200, 10), Pt("B", 100.0004, 199.9996, 10.0004),
                           Pt("C", 100.002, 200, 10), Pt("D", 100, 200, 10.002),
                           Pt("E", 100, 200, 10)};
  TCoo c = List(pts);
  QStringList captions;
  EXPECT_EQ(c.ElimPcteComune(3, false, "Removed ... of ...", [&](TCoo*, const QString& s) { captions << s; }), 2);
  EXPECT_EQ(Names(c), QStringList({"A", "C", "D"}));
  EXPECT_EQ(captions, QStringList({"Removed 1 of ...", "Removed 2 of ..."}));

  TCoo named = List(pts);  // equal names required: none removed
  EXPECT_EQ(named.ElimPcteComune(0.001, true, "", nullptr), 0);
  EXPECT_EQ(named.Size(), 5);

  TCoo stopped = List(pts);
  stopped.SetTerminated(true);
  EXPECT_EQ(stopped.ElimPcteComune(3, false, "", nullptr), 0);
  EXPECT_EQ(stopped.Size(), 5);
}

TEST(CooList, SortedByName) {
  TCoo c = List({Pt("P10", 0, 0), Pt("P2", 0, 0), Pt("12", 0, 0), Pt("A", 0, 0), Pt("", 0, 0),
                 Pt("9", 0, 0), Pt("100", 0, 0), Pt("a1", 0, 0), Pt("B1", 0, 0), Pt("12B", 0, 0)});
  c.ReordoneazaPcte();
  EXPECT_EQ(Names(c), QStringList({"A", "B1", "P2", "P10", "a1", "9", "12", "12B", "100", ""}));
  TCoo empty = List({});
  empty.ReordoneazaPcte();
  EXPECT_EQ(empty.Size(), 0);
}

TEST(CooList, BoundingBoxAndProcessedPositions) {
  double a, b, c, d;
  List({}).GetMinMax(a, b, c, d);
  EXPECT_EQ(QList<double>({a, b, c, d}), QList<double>({0, 0, 0, 0}));
  TRecCoo info = Pt("# header", 0, 0);
  info.codIsInfoLine = true;
  TCoo l = List({Pt("P1", 4500, 3200), info, Pt("P2", 4600, 3100)});
  l.GetMinMax(a, b, c, d);
  EXPECT_EQ(QList<double>({a, b, c, d}), QList<double>({0, 0, 4600, 3200}));

  QTemporaryDir dir;
  TRecCoo p = Pt("P 1", 4500.1234, 3200.5, 100.125, "GARD|VIU");
  p.cod2 = "Gard|viu";
  p.xs = 4501.25;
  p.ys = 3202;
  TRecCoo q = Pt("P2", 1, 2, 3, "X");
  q.codSuprap = true;
  q.NmBlk = "BORNA";
  q.SymbScale = 0.5;
  q.ValAttr = "a|b";
  TCoo pp = List({p, q}, dir.filePath("pozproc.$$$"));
  EXPECT_EQ(pp.GetLinCooPozProcesata(0),
            "\"P 1\"|4500.123|3200.500|100.125|GARD-VIU|Gard-viu|N|4501.2500|3202.0000||||");
  EXPECT_EQ(pp.GetLinCooPozProcesata(1),
            "P2|1.000|2.000|3.000|X||D|0.0000|0.0000|BORNA||0.500000000000000|a-b");
  ASSERT_TRUE(pp.SaveToPozProcFile());
  QFile f(dir.filePath("pozproc.$$$"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));  // UTF-16 LE with its mark
  const QString text =
      QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
  EXPECT_EQ(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts).size(), 2) << text.toStdString();
  EXPECT_TRUE(text.startsWith(pp.GetLinCooPozProcesata(0)));
}

TEST(CooList, CodesInterpretedAndReportWidths) {
  QTemporaryDir dir;
  const QString cod = dir.filePath("c.cod");
  {
    QFile f(cod);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("GARD=Garden=3\nPOM=Tree=2\n");
  }
  ASSERT_EQ(LoadCodFile(cod), kCodOk);
  CodeTable().MaxPointNameWidth = 0;
  CodeTable().MaxCodeDescrWidth = 99;
  TCoo c = List({Pt("P1", 4500123.5, -3200, 100.5, "GARD POM"), Pt("LONGNAME", 12, 0.5, -7, "XYZ"),
                 Pt("P3", std::numeric_limits<double>::infinity(), 1, 2, "")});
  c.TradCodAndSetMinMaxChar();
  EXPECT_EQ(c.GetE(0).cod2, "Garden-Tree");
  EXPECT_EQ(c.GetE(0).gcod, 2);
  EXPECT_EQ(c.GetE(1).cod2, "XYZ");
  EXPECT_EQ(c.GetE(1).gcod, 3);  // unknown code: the last level
  const TCodeTable& t = CodeTable();
  EXPECT_EQ(t.MaxPointNameWidth, 8);
  EXPECT_EQ(t.MaxCodeDescrWidth, 11);
  EXPECT_EQ(t.CoordDigits, 7);  // an infinite value takes no part
  EXPECT_EQ(t.HeightDigits, 3);
  LoadCodFile(QString());
}

// Sizes below: plan scale 1, text height 2, symbol 1, so that the label of
// kind 0 sits 1.6 south and 1.1 east of its point, and is 2.7 high.
class LabelPlacement : public ::testing::Test {
 protected:
  void SetUp() override {
    InitUnitSizes(0, 0);
    CodeTable().CodeMaxLevel = 1;
  }
  static void Place(TCoo& c, bool opt, double utxt = 100) {
    c.RaportarePuncte(opt, 0, 0, 2, 1, 2, 1, utxt, 1, 1);
  }
};

TEST_F(LabelPlacement, DefaultPositionsAndTurnedText) {
  TCoo c = List({Pt("P1", 4500, 3200), Pt("P2", 4500.5, 3200.5)});
  Place(c, false);
  for (int i = 0; i < 2; ++i) {
    const TRecCoo r = c.GetE(i);
    EXPECT_NEAR(r.xs, r.x - 1.6, 1e-9);
    EXPECT_NEAR(r.ys, r.y + 1.1, 1e-9);
    EXPECT_FALSE(r.codSuprap);
  }
  TCoo t = List({Pt("P1", 4500.123, 3200.456)});
  Place(t, false, 0);  // the text turned by 300 grads and back
  const TRecCoo r = t.GetE(0);
  EXPECT_EQ(r.x, 4500.123);
  EXPECT_EQ(r.y, 3200.456);
  EXPECT_NEAR(std::hypot(r.xs - r.x, r.ys - r.y), std::hypot(1.6, 1.1), 1e-9);
  EXPECT_GT(std::fabs(r.xs - (r.x - 1.6)), 0.1);
}

TEST_F(LabelPlacement, LabelsMoveOffOtherPointsOrAreMarked) {
  // P2 lies inside the default label of P1: the label moves off it.
  TCoo c = List({Pt("P1", 0, 0), Pt("P2", 0, 2.5)});
  Place(c, true);
  const TRecCoo p1 = c.GetE(0), p2 = c.GetE(1);
  EXPECT_FALSE(p1.codSuprap);
  EXPECT_FALSE(std::fabs(p1.xs + 1.6) < 1e-9 && std::fabs(p1.ys - 1.1) < 1e-9);
  // It goes round to the west side: its east end, the stored anchor, lies
  // west of P2's symbol. P2's own label stays east, at its default place.
  EXPECT_LT(p1.ys, p2.y - 0.5);
  EXPECT_NEAR(p1.xs, -1.6, 0.5);
  EXPECT_FALSE(p2.codSuprap);
  EXPECT_NEAR(p2.xs, -1.6, 1e-9);
  EXPECT_NEAR(p2.ys, 2.5 + 1.1, 1e-9);

  // A point in the middle of a dense grid of points finds no free place.
  QList<TRecCoo> pts{Pt("Q", 100, 100)};
  for (int i = -9; i <= 9; ++i)
    for (int j = -9; j <= 9; ++j)
      if (i || j) pts.append(Pt(QString("G%1_%2").arg(i).arg(j), 100 + i, 100 + j));
  TCoo g = List(pts);
  Place(g, true);
  const TRecCoo q = g.GetE(0);
  EXPECT_TRUE(q.codSuprap);
  EXPECT_NEAR(q.xs, 100 - 1.6, 1e-9);
  EXPECT_NEAR(q.ys, 100 + 1.1, 1e-9);
}
