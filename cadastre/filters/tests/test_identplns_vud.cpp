// Plan sheets read from an exchange file that python3 writes (UTF-16 with its
// mark), and the sheet numbers a parcel gets.
#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "IdentPlnsVUD.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre;
using plovit::cadastre::TParcela;

namespace {

// Sheet 10 is the square 0..100, sheet 9 the square 100..200 (x), sheet 7 the
// square 50..150; the blank vertex line of sheet 9 is skipped.
const char* kPlnsWriter = R"PY(
import sys
def rec(nr, pts, blank=False):
    out = ["ENT_PLNS", "handle", nr]
    for i, (x, y) in enumerate(pts):
        out.append("  P%d %.3f %.3f  " % (i + 1, x, y))
        if blank and i == 1:
            out.append("")
    return out + ["END"]
sq = lambda x0, y0, s: [(x0, y0), (x0 + s, y0), (x0 + s, y0 + s), (x0, y0 + s)]
lines = rec("10", sq(0, 0, 100)) + ["stray line"] + rec("9", sq(100, 0, 100), True) + rec("7", sq(50, 0, 100))
if sys.argv[2] == "other":
    lines = ["ENT_POLY", "1A", "P1 1 2", "END"]
if sys.argv[2] == "short":
    lines = ["ENT_PLNS", "handle"]
with open(sys.argv[1], "wb") as f:
    f.write(b"\xff\xfe" + "\r\n".join(lines + [""]).encode("utf-16-le"))
)PY";

QString PlnsFile(const QTemporaryDir& dir, const char* kind) {
  const QString script = dir.filePath(QStringLiteral("w.py"));
  QFile s(script);
  EXPECT_TRUE(s.open(QIODevice::WriteOnly));
  s.write(kPlnsWriter);
  s.close();
  const QString file = dir.filePath(QStringLiteral("exchange.txt"));
  const auto r = test::Run(QStringLiteral("python3"), {script, file, QString::fromLatin1(kind)});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return file;
}

using PlnsPts = std::vector<std::pair<double, double>>;

}  // namespace

TEST(IdentPlns, SheetsFromTheExchangeFileSortedAndMatched) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString file = PlnsFile(dir, "sheets");
  TIdentPlns plns;
  QString why;
  ASSERT_TRUE(plns.LoadFromFile(file, &why)) << why.toStdString();
  EXPECT_EQ(QFileInfo(file).size(), 0) << "the answer is taken";
  ASSERT_EQ(plns.Count(), 3);
  EXPECT_EQ(plns.GetPoly2D(0)->NmLay(), QStringLiteral("7"));
  EXPECT_EQ(plns.GetPoly2D(1)->NmLay(), QStringLiteral("9"));
  EXPECT_EQ(plns.GetPoly2D(2)->NmLay(), QStringLiteral("10"));
  EXPECT_EQ(plns.GetPoly2D(1)->Count(), 4) << "the blank vertex line is skipped";
  EXPECT_TRUE(plns.GetPoly2D(2)->Closed());
  EXPECT_EQ(plns.GetPoly2D(3), nullptr);

  const QString keepSep = SepEnum;
  SepEnum = QStringLiteral(", ");
  struct Row {
    const char* what;
    PlnsPts pts;
    const char* nr;
  } rows[] = {
      {"inside sheet 10 only", PlnsPts{{10, 10}, {20, 10}, {20, 20}}, "10"},
      {"one point inside 7 and 10", PlnsPts{{60, 10}, {-5, -5}}, "7,10"},
      {"on the outline of 10 and 7, inside 9", PlnsPts{{100, 50}, {150, 0}, {120, 30}}, "7,9"},
      {"all points on outlines", PlnsPts{{0, 0}, {0, 50}, {50, 0}}, ""},
      {"outside every sheet", PlnsPts{{500, 500}}, ""},
  };
  for (const Row& r : rows) {
    TParcela parc;
    for (const auto& [x, y] : r.pts) parc.AddPoint(x, y);
    EXPECT_EQ(plns.GetImobNrPlns(&parc), QString::fromLatin1(r.nr)) << r.what;
  }
  EXPECT_EQ(plns.GetImobNrPlns(nullptr), QString());
  SepEnum = keepSep;
}

TEST(IdentPlns, AnotherAnswerIsLeftAlone) {
  PLOVIT_REQUIRE_TOOL("python3");
  QTemporaryDir dir;
  const QString file = PlnsFile(dir, "other");
  const qint64 size = QFileInfo(file).size();
  TIdentPlns plns;
  EXPECT_FALSE(plns.LoadFromFile(file));
  EXPECT_EQ(QFileInfo(file).size(), size) << "an outline record waiting in the file stays";
  EXPECT_EQ(plns.Count(), 0);
  const QString shortFile = PlnsFile(dir, "short");
  EXPECT_FALSE(plns.LoadFromFile(shortFile));
  EXPECT_EQ(QFileInfo(shortFile).size(), 0) << "a cut sheet record is taken all the same";
  EXPECT_FALSE(plns.LoadFromFile(dir.filePath(QStringLiteral("missing.txt"))));
}

TEST(IdentPlns, InsertionListOutsideIndexes) {
  TElemInsBlkList l;
  l.Add(QStringLiteral("1"), 1, 2, 3, 1);
  l.Add({QStringLiteral("2"), 4, 5, 6, 2});
  l.Add(QStringLiteral("3"), 7, 8, 9, 0);
  EXPECT_EQ(l.GetElemInsBlk(5), TElemInsBlk());
  EXPECT_EQ(l.GetElemInsBlk(-1), TElemInsBlk());
  l.SetElemInsBlk(1, {QStringLiteral("X"), 0, 0, 1, 1});
  l.SetElemInsBlk(3, {QStringLiteral("Y"), 0, 0, 1, 1});
  EXPECT_EQ(l.Count(), 3);
  EXPECT_EQ(l.GetElemInsBlk(1).NrSect, QStringLiteral("X"));
  EXPECT_EQ(l.GetElemInsBlk(2).Dmax, 9);
}
