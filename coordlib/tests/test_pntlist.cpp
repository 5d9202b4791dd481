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
