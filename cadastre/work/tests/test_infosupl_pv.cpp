// The neighbourhood report while edited: side lengths over every range and
// around the outline, written with the program's fixed decimals (checked
// against python3's decimal with halves away from zero), the first-name rule,
// the page count, and the sides keeping their neighbours by identity.
#include <gtest/gtest.h>

#include "InfoSuplPVEdit.h"
#include "Parcela.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::cadastre;

namespace {

TPVPointList Five() {
  TPVPointList p;
  p.labels = QStringList{"1", "2", "3", "4", "5"};
  p.dist = {10.125, 20.5, 0.335, 7.0049999, 2.675};
  return p;
}

}  // namespace

TEST(InfoSuplPV, SideLengthsOverEveryRangeAndAroundTheOutline) {
  const TPVPointList p = Five();
  struct Case {
    int a, b, dec;
    const char* want;
  } cases[] = {
      {0, 1, 2, "10.13"},   // 10.125: half away from zero
      {0, 4, 3, "37.965"},  // entries 0..3
      {4, 0, 2, "2.68"},    // the closing side alone (2.675 from its 16 digits)
      {3, 1, 2, "19.80"},   // entries 3, 4 and 0: 19.8049999
      {2, 2, 2, "0.00"},    // same point
      {2, 2, 0, "0"},
      {-1, 2, 2, ""},
      {0, 5, 2, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(GetSideLength(c.a, c.b, p, c.dec), c.want) << c.a << "-" << c.b;
}

TEST(InfoSuplPV, DecimalsFollowHalvesAwayFromZeroLikePythonDecimal) {
  PLOVIT_REQUIRE_TOOL("python3");
  TPVPointList p;
  p.labels = QStringList{"a", "b", "c"};
  const double samples[] = {0.125, 1.005, 2.675, 1234.5675, 0.0449999, 99.995, 7.5, 0.5e-2, 1e15 + 0.5};
  QStringList mine;
  QByteArray input;
  for (double d : samples)
    for (int dec : {0, 1, 2, 3}) {
      p.dist = {d, 0, 0};
      mine << GetSideLength(0, 1, p, dec);
      input += QByteArray::number(d, 'g', 17) + ' ' + QByteArray::number(dec) + '\n';
    }
  const auto r = test::Run("python3",
                           {"-c",
                            "import sys\nfrom decimal import Decimal, ROUND_HALF_UP\n"
                            "for l in sys.stdin:\n"
                            "  v, d = l.split(); d = int(d)\n"
                            "  s = Decimal(format(float(v), '.16g'))\n"
                            "  q = s.quantize(Decimal(1).scaleb(-d), rounding=ROUND_HALF_UP)\n"
                            "  print(format(q, 'f'))\n"},
                           input);
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(mine, QString::fromUtf8(r.out).split('\n', Qt::SkipEmptyParts));
}

TEST(InfoSuplPV, PointListOfTheParcelOrTheThousandLabels) {
  TParcela parc;
  TPVPointList p;
  p.Build(&parc);
  ASSERT_EQ(p.labels.size(), 1000);
  EXPECT_EQ(p.labels.last(), "1000");
  EXPECT_EQ(p.dist[999], 0);
  parc.AddPoint(0, 0);
  parc.AddPoint(3, 0);
  p.Build(&parc);
  EXPECT_EQ(p.labels.size(), 1000);  // two points are no outline
  parc.AddPoint(3, 4);
  p.Build(&parc);
  ASSERT_EQ(p.labels.size(), 3);
  EXPECT_DOUBLE_EQ(p.dist[0], 3);
  EXPECT_DOUBLE_EQ(p.dist[1], 4);
  EXPECT_DOUBLE_EQ(p.dist[2], 5);  // closing on the first point
}

TEST(InfoSuplPV, FirstNamesAndDisplayNames) {
  struct Case {
    const char* in;
    const char* sep;
    const char* out;
  } cases[] = {
      {"Ana Maria", "-", "Ana-Maria"},
      {"I Maria", "-", "I Maria"},  // a one-letter initial stays apart
      {"  Ana //  Maria;", "-", "Ana-Maria"},
      {"Ana - Maria", "-", "Ana-Maria"},
      {"Ana_Maria", "", "Ana Maria"},
      {"", "-", ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(NormalizePrenume(QString::fromUtf8(c.in), QString::fromUtf8(c.sep)), QString::fromUtf8(c.out)) << c.in;
  EXPECT_EQ(GetVecDisplayName(" Pop ", "  ", "-"), "Pop");
  EXPECT_EQ(GetVecDisplayName("Pop", "Ana Maria", "-"), "Pop Ana-Maria");
  EXPECT_EQ(NormalizeNumeVec("SC  Agro/Sud;SRL"), "SC Agro Sud SRL");
}

TEST(InfoSuplPV, PageCountDefaultsToTwo) {
  for (const char* t : {"", "0", "-3", "abc", "2147483648"}) EXPECT_EQ(ReadNrPag(t), 2) << t;
  EXPECT_EQ(ReadNrPag("1"), 1);
  EXPECT_EQ(ReadNrPag(" 17 "), 17);
  EXPECT_EQ(ReadNrPag("2147483647"), 2147483647);
}

TEST(InfoSuplPV, SidesKeepTheirNeighboursByIdentity) {
  TInfoSuplPV rec;
  rec.AddVecPers({"Pop", "Ion", "", "", "", ""});
  rec.AddVecPers({"Pop", "Ion", "", "", "", "the other one"});
  rec.AddVecPers({"Ilie", "Ana", "", "", "", ""});
  TVecLat side;
  side.IndexFrom = 0;
  side.IndexTo = 1;
  side.IndexPers = {1, 2};
  rec.AddVecLat(side);
  TPVEdit e;
  e.Load(rec);
  // Two neighbours of one name stay two.
  EXPECT_EQ(e.SideNames(0), "Pop Ion, Ilie Ana");
  EXPECT_EQ(e.Read().GetVecLat(0).IndexPers, (TIntegerArray{1, 2}));
  TPVEdit::Pick pick = e.PickFor(0);
  EXPECT_EQ(pick.names, (QStringList{"Pop Ion", "Pop Ion", "Ilie Ana"}));
  EXPECT_EQ(pick.ticked, (std::vector<bool>{false, true, true}));
  // Renaming keeps the neighbour on its side.
  e.pers[2].Nume = "Ilie-Pop";
  EXPECT_EQ(e.SideNames(0), "Pop Ion, Ilie-Pop Ana");
  EXPECT_EQ(e.Read().GetVecLat(0).IndexPers, (TIntegerArray{1, 2}));
  // A moved row is followed.
  e.MovePers(0, 1);
  EXPECT_EQ(e.Read().GetVecLat(0).IndexPers, (TIntegerArray{0, 2}));
  // A deleted row leaves its name marked, listed as what "Ok" drops.
  e.DeletePers(2);
  EXPECT_EQ(e.SideNames(0), QString::fromUtf8("Pop Ion, (?) Ilie-Pop Ana"));
  EXPECT_EQ(e.Unresolved(), (QStringList{"1: Ilie-Pop Ana"}));
  EXPECT_EQ(e.Read().GetVecLat(0).IndexPers, (TIntegerArray{0}));
  // Picking again resolves it.
  e.SetSideNeighbours(0, {e.persIds[1], e.persIds[0], e.persIds[1]});
  EXPECT_TRUE(e.Unresolved().isEmpty());
  EXPECT_EQ(e.SideNames(0), "Pop Ion, Pop Ion");
}

TEST(InfoSuplPV, OneEmptyRowIsNoPersonsAndNoSides) {
  TPVEdit e;
  e.Load(TInfoSuplPV());
  e.AddPers(0);
  e.sides.push_back({});
  e.nrPag = 5;
  const TInfoSuplPV r = e.Read();
  EXPECT_EQ(r.GetCountVecPers(), 0);
  EXPECT_EQ(r.GetCountVecLat(), 0);
  EXPECT_EQ(r.GetNrPag(), 5);
  e.sides[0].felMat = "gard";
  EXPECT_EQ(e.Read().GetCountVecLat(), 1);
  EXPECT_EQ(e.Read().GetVecLat(0).IndexFrom, -1);
}
