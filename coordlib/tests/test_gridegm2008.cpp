// The EGM2008 raw grid: its geometry comes from the file name whatever the
// letter case, and the byte order from "_SE". Sparse files of the full size.
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "GridFileGtx.h"

using namespace coordix::geogrid;

namespace {

TEST(Egm2008, GeometryFromTheNameInAnyCase) {
  QTemporaryDir dir;
  struct C { const char* name; int rows, cols; };
  const C cases[] = {
      {"Und_min2.5x2.5_egm2008_isw=82_WGS84_TideFree_SE", 4321, 8641},
      {"UND_MIN2.5X2.5_EGM2008_ISW=82_WGS84_TIDEFREE", 4321, 8641},
  };
  for (const C& c : cases) {
    const QString p = dir.filePath(c.name);
    QFile f(p);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    ASSERT_TRUE(f.resize(qint64(c.rows) * (c.cols + 1) * 4));
    f.close();
    TGridFileEGM2008 g(imBilinear);
    g.InitGridFile(p);
    ASSERT_EQ(g.MsgErr, 0) << c.name;
    EXPECT_EQ(g.RowCount, c.rows) << c.name;
    EXPECT_EQ(g.ColCount, c.cols) << c.name;
    double n = -1;
    g.doInterpolation(-10, 45, n);  // looked up at 350
    EXPECT_EQ(g.MsgErr, 0);
    EXPECT_EQ(n, 0);
    QFile::remove(p);
  }
  // A file of another size is refused.
  QFile f(dir.filePath("egm2008_1x1_WGS84"));
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("abcd");
  f.close();
  TGridFileEGM2008 g(imBilinear);
  g.InitGridFile(f.fileName());
  EXPECT_EQ(g.MsgErr, kGridRead);
}

}  // namespace
