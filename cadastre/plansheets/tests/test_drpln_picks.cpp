// The picked outlines: the four request lines, and the outline record of the
// "POLY_SAVED" answer taken into the zone (a short one emptied) or appended to
// the cut zones (a short one dropped), each pick with a new tag.
#include <gtest/gtest.h>

#include "DrPlnPicks.h"

#include <QFile>
#include <QTemporaryDir>

using namespace plovit;
using namespace plovit::cadastre;

namespace {
// An outline record as the CAD side writes it into the exchange file.
void WriteRecord(const QString& file, int vertices) {
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  QByteArray b = "ENT_POLY\r\n2A\r\n";
  const double pts[4][2] = {{0, 0}, {1000.5, 0}, {1000.5, 800.25}, {0, 800.25}};
  for (int i = 0; i < vertices; ++i)
    b += QByteArray::number(i + 1) + ' ' + QByteArray::number(pts[i][0]) + ' ' +
         QByteArray::number(pts[i][1]) + "\r\n";
  b += "END\r\n";
  f.write(b);
}
}  // namespace

TEST(DrPlnPicks, RequestLines) {
  EXPECT_EQ(PolyPickRequestLines(4294967301ull, 77),
            QStringList({"4294967301", "77", "F", "T"}));
}

TEST(DrPlnPicks, ZoneAndCutZonesFromTheAnswer) {
  QTemporaryDir dir;
  const QString ex = dir.filePath(QStringLiteral("exchange.txt"));
  TDrPlnOutlines o;
  WriteRecord(ex, 4);
  ASSERT_TRUE(o.TakePolySaved(true, ex));
  EXPECT_EQ(o.Zona.Count(), 4);
  EXPECT_DOUBLE_EQ(o.Zona.Pmax().X, 1000.5);
  const QUuid first = o.ZonaTag;
  EXPECT_FALSE(first.isNull());
  // The same outline picked again is a new pick.
  WriteRecord(ex, 4);
  ASSERT_TRUE(o.TakePolySaved(true, ex));
  EXPECT_NE(o.ZonaTag, first);

  WriteRecord(ex, 3);
  ASSERT_TRUE(o.TakePolySaved(false, ex));
  WriteRecord(ex, 2);  // too short for a cut zone: dropped
  EXPECT_FALSE(o.TakePolySaved(false, ex));
  WriteRecord(ex, 4);
  ASSERT_TRUE(o.TakePolySaved(false, ex));
  ASSERT_EQ(o.Cuts.size(), 2u);
  EXPECT_NE(o.CutTags[0], o.CutTags[1]);
  EXPECT_EQ(o.CutList().size(), 2u);

  // A zone of two vertices is emptied; no record changes nothing.
  WriteRecord(ex, 2);
  ASSERT_TRUE(o.TakePolySaved(true, ex));
  EXPECT_EQ(o.Zona.Count(), 0);
  QFile(ex).remove();
  EXPECT_FALSE(o.TakePolySaved(false, ex));
  o.ClearCuts();
  EXPECT_TRUE(o.Cuts.empty() && o.CutTags.empty());
}
