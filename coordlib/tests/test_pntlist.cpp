// The point list's compact storage: texts survive adds, changes, deletions
// and the compaction of the text store; the text point files split their
// fields on runs of blanks and tabs and keep other lines as information lines.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "PntList.h"

using namespace coordix;

TEST(PntList, TextsSurviveChangesAndCompaction) {
  TPntList l;
  for (int i = 0; i < 20000; ++i)
    l.AddPoint(i + 1, u"name" + QString::number(i).toStdU16String(), i, 2 * i, 3 * i,
               i % 2 ? std::u16string_view(u"C") : std::u16string_view());
  l.AddPoint(0, QStringLiteral("x"), 0, 0, 0, QStringLiteral("INFO_LINE"), true, QStringLiteral("a line"));
  EXPECT_EQ(l.CountInfoLines(), 1);
  // Enough renames and deletions to compact the store several times.
  for (int i = 0; i < 20000; i += 2) l.SetPointDP(QStringLiteral("renamed-%1").arg(i), i);
  for (int i = 0; i < 5000; ++i) l.DeletePoint(1);  // removes the points 1 to 5000
  for (int i = 0; i < 15000; i += 3)
    l.SetPoint(7, QStringLiteral("set-%1").arg(i), 1, 2, 3, QStringLiteral("K"), i);
  ASSERT_EQ(l.Count(), 15001);
  EXPECT_EQ(l.GetPoint(3).DP, QStringLiteral("set-3"));
  EXPECT_EQ(l.GetPoint(3).Cod, QStringLiteral("K"));
  EXPECT_EQ(l.GetPoint(2).DP, QStringLiteral("renamed-5002"));
  EXPECT_EQ(l.GetPoint(2).Cod, QString());
  EXPECT_EQ(l.Name(10001), u"name15001");
  EXPECT_EQ(l.Code(10001), u"C");
  EXPECT_EQ(l.X(10001), 15001);
  const PtCoorec& info = l.At(15000);
  EXPECT_TRUE(info.codIsInfoLine);
  EXPECT_EQ(info.InfoLine, QStringLiteral("a line"));
  // GetPoint hands out copies that outlive the list's changes.
  const PtCoorec kept = l.GetPoint(2);
  l.Clear();
  EXPECT_EQ(kept.DP, QStringLiteral("renamed-5002"));
  EXPECT_EQ(l.Count(), 0);
  EXPECT_EQ(l.CountInfoLines(), 0);
}

TEST(PntList, TextFileFields) {
  QTemporaryDir dir;
  const QString p = dir.filePath("pts.txt");
  QFile f(p);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("P1 \t 10.5  20.25\t3 CODE\r\n"
          "header line\n"
          "\n"
          "P2\t1\t2\n"
          "P3 1 x 2\n");
  f.close();
  TPntList l;
  bool oom = true;
  ASSERT_TRUE(l.LoadFromCooFile(p, ctNEH, puMeter, u',', true, false, oom));
  EXPECT_FALSE(oom);
  ASSERT_EQ(l.Count(), 4);
  const PtCoorec a = l.GetPoint(0);
  EXPECT_EQ(a.DP, QStringLiteral("P1"));
  EXPECT_EQ(a.X, 10.5);
  EXPECT_EQ(a.Y, 20.25);
  EXPECT_EQ(a.Z, 3);
  EXPECT_EQ(a.Cod, QStringLiteral("CODE"));
  EXPECT_TRUE(l.GetPoint(1).codIsInfoLine);
  EXPECT_EQ(l.GetPoint(1).InfoLine, QStringLiteral("header line"));
  EXPECT_EQ(l.GetPoint(2).DP, QStringLiteral("P2"));
  EXPECT_EQ(l.GetPoint(2).Y, 2);
  EXPECT_TRUE(l.GetPoint(3).codIsInfoLine);  // a second field that is no number
  EXPECT_EQ(l.CountInfoLines(), 2);
}

// A point whose values are out of their domain is not kept, and the refusal
// names its line: geographic latitudes beyond +-90 and longitudes beyond
// +-360 degrees (after the axes are swapped); values that are not numbers
// stay information lines; plane coordinates of any size stay.
TEST(PntList, PointsOutOfTheirDomainAreRefusedByLine) {
  QTemporaryDir dir;
  struct Case {
    const char* name;
    TCoordType kind;
    bool swap;
    QByteArray text;
    int kept;
    const char* inError;  // nullptr: nothing refused
  } cases[] = {
      {"geo.txt", ctGeo, false, "A 45.5 25.1 100\r\nB -90 360 0\r\n", 2, nullptr},
      {"lat.txt", ctGeo, false, "A 45.5 25.1 100\r\nB 90.0001 25 0\r\n", 1, "line 2: the latitude 90.0001"},
      {"lon.txt", ctGeo, false, "A 45.5 -360.5 100\r\n", 0, "line 1: the longitude -360.5"},
      {"huge.txt", ctGeo, false, "head\r\nA 1e93 25 1\r\n", 0, "line 2: the latitude 1e+93"},
      // Longitude first in the file: 95 is a longitude there.
      {"swap.txt", ctGeo, true, "A 95 45 1\r\nB 45 95 1\r\n", 1, "line 2: the latitude 95"},
      // Not numbers to the reader: kept as information lines, never as points.
      {"nan.csv", ctGeo, false, "A,nan,25,1\r\n", 0, nullptr},
      {"inf.txt", ctNEH, false, "A 1e400 5 1\r\nB 5e9 -7e9 3\r\n", 1, nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString p = dir.filePath(c.name);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(c.text);
    f.close();
    TPntList l;
    bool oom = true;
    EXPECT_TRUE(l.LoadFromCooFile(p, c.kind, puMeter, u',', true, c.swap, oom));
    EXPECT_FALSE(oom);
    EXPECT_EQ(l.Count() - l.CountInfoLines(), c.kept);
    if (c.inError) {
      EXPECT_TRUE(l.LastError().contains(QLatin1String(c.inError))) << l.LastError().toStdString();
      EXPECT_TRUE(l.LastError().contains(QLatin1String(c.name))) << l.LastError().toStdString();
    } else {
      EXPECT_EQ(l.LastError(), QString());
    }
    for (int i = 0; i < l.Count(); ++i) {
      const PtCoorec pt = l.GetPoint(i);
      if (c.kind == ctGeo && !pt.codIsInfoLine) EXPECT_LE(std::abs(pt.X), 90.0);
    }
  }
}

// The point-list XML is read with the same domain: a geographic point the
// file holds beyond 90 degrees of latitude is refused by its number.
TEST(PntList, XmlPointsOutOfTheirDomainAreRefused) {
  QTemporaryDir dir;
  const QString p = dir.filePath("pts.xml");
  TPntList w;
  w.AddPoint(1, QStringLiteral("A"), 45.5, 25.1, 100, QString(), false, QString());
  w.AddPoint(2, QStringLiteral("B"), 95.5, 25.1, 100, QString(), false, QString());
  ASSERT_TRUE(w.SaveToCooFile(p, QStringLiteral("ETRS89"), ctGeo, puMeter, u',', true, false, true, false, 1));
  TPntList l;
  bool oom = true;
  EXPECT_TRUE(l.LoadFromCooFile(p, ctGeo, puMeter, u',', true, false, oom));
  ASSERT_EQ(l.Count(), 1);
  EXPECT_EQ(l.GetPoint(0).DP, QStringLiteral("A"));
  EXPECT_TRUE(l.LastError().contains(QLatin1String("point 2 \"B\": the latitude 95.5"))) << l.LastError().toStdString();
}
