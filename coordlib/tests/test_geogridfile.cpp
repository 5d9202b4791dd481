// The grid front: format detection by name, extension and first bytes; the
// unpacked file of a ".gz" grid read by its own format's reader; errors for
// missing and unsuitable files; forward and inverse application of shifts.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <cmath>

#include "GeoGridFile.h"
#include "GridTestKit.h"

using namespace coordix::geogrid;
using namespace gridtest;

namespace {

TEST(GeoGridFile, DetectionRules) {
  QTemporaryDir dir;
  const QByteArray bin = AncpiGrd(0, 2, 0, 2, 1, 1, 1, [](double, double, int) { return 1.0; });
  Write(dir, "a.grd", bin);
  Write(dir, "surf.grd", "DSAA\n3 3\n");
  Write(dir, "egm96.grd", "-90 90 0 360 1 1\n");
  Write(dir, "v1.dat", "HEADER  ....");
  Write(dir, "v2.dat", "1 2 3\n");
  Write(dir, "x.csv", "lon,lat,de,dn,du\n");
  Write(dir, "y.csv", "lon,lat,de,dn\n");
  Write(dir, "z.csv", "what\n");
  struct C { const char* file; TGridStructure gs; TGridType type; const char* format; int code; };
  const C cases[] = {
      {"a.grd", gsH, gtGRD_1D, "GRD (ANCPI)", 0},
      {"a.grd", gsNE, gtGRD_2D, "GRD (ANCPI)", 0},
      {"a.grd", gsPL, gtGRD_2D, "GRD (ANCPI)", 0},
      {"a.grd", gsPLh, gtNone, "", kGridUnknown},
      {"surf.grd", gsNE, gtSID, "SURFER", 0},
      {"egm96.grd", gsH, gtSID, "NGA (EGM96)", 0},
      {"v1.dat", gsPL, gtNTV1, "NTv1", 0},
      {"v2.dat", gsH, gtDAT, "DAT", 0},
      {"x.csv", gsPL, gtNZGD_CSV, "NZGD2000 (treated only as a NDM velocity grid )", 0},
      {"y.csv", gsPL, gtNZGD_CSV, "NZGD2000 (treated only as a NDM velocity grid)", 0},
      {"z.csv", gsPL, gtNone, "", kGridUnknown},
      {"geoid.isg.txt", gsH, gtSID, "ISG", 0},
      {"geoid.isg", gsH, gtNone, "", kGridUnknown},
      {"OSTN15_OSGM15_DataFile.txt", gsNE, gtOSTN, "OSTN15", 0},
      {"egm08_WGS84_1x1.txt", gsH, gtEGM2008, "NGA (EGM2008)", 0},
      {"Und_min2.5x2.5_egm2008_isw=82_WGS84_TideFree_SE", gsH, gtEGM2008, "NGA (EGM2008)", 0},
      {"other.txt", gsH, gtIGN, "IGN", 0},
      {"n.gsb", gsPL, gtNTV2, "NTv2", 0},
      {"n.GVB", gsPL, gtNTV2_Vel, "NTv2_Vel", 0},
      {"g.gtx", gsH, gtGTX, "Binary GTX", 0},
      {"g.byn", gsH, gtBYN, "GSD", 0},
      {"d.b", gsPL, gtNadCon5, "NADCON 5.0", 0},
      {"dsla2011.b", gsPLh, gtNadCon5, "GEOCON 11", 0},
      {"d.b", gsH, gtVertCon3, "VERTCON 3.0", 0},
      {"t.json", gsPL, gtTIN, "TIN", 0},
      {"t.xyz", gsPL, gtNone, "", kGridUnknown},
  };
  for (const C& c : cases) {
    const TGridDetect d = DetectGridType(dir.filePath(c.file), c.gs);
    EXPECT_EQ(d.Type, c.type) << c.file;
    EXPECT_EQ(d.Format, QString(c.format)) << c.file;
    EXPECT_EQ(d.Code, c.code) << c.file;
  }
}

TEST(GeoGridFile, MissingFilesAndGzip) {
  QTemporaryDir dir;
  TGeoGridFile none(gsH, imBilinear);
  none.InitGridFile("");
  EXPECT_EQ(none.Code(), kGridNoName);
  TGeoGridFile missing(gsH, imBilinear);
  missing.InitGridFile(dir.filePath("no.grd"));
  EXPECT_EQ(missing.MsgErr(), 138);
  EXPECT_EQ(missing.MsgTxt(), dir.filePath("no.grd"));

  // The ".gz" file exists but its unpacked file does not: code 21.
  Write(dir, "h.grd.gz", "\x1f\x8b");
  TGeoGridFile gzNoPlain(gsH, imBilinear);
  gzNoPlain.InitGridFile(dir.filePath("h.grd.gz"));
  EXPECT_EQ(gzNoPlain.Code(), kGridGzMissing);

  // The unpacked file beside it, or in a sub-folder of its name, is read by
  // the reader of its own format (here the ANCPI height grid).
  const QByteArray grd = AncpiGrd(0, 2, 0, 2, 1, 1, 1, [](double x, double y, int) { return x + 10 * y; });
  for (bool sub : {false, true}) {
    QTemporaryDir d2;
    if (sub) {
      QDir(d2.path()).mkdir("h.grd");
      Write(d2, "h.grd/h.grd", grd);
    } else {
      Write(d2, "h.grd", grd);
    }
    TGeoGridFile g(gsH, imBilinear);
    g.InitGridFile(d2.filePath("h.grd.gz"));
    ASSERT_EQ(g.Code(), 0) << sub;
    EXPECT_EQ(g.GridType(), gtGRD_1D);
    double X, Y, H;
    g.doInterpolation(1.5, 0.5, 100, 0, 1, 1, X, Y, H);  // latitude 1.5, longitude 0.5
    EXPECT_NEAR(H, 100 + 0.5 + 15, 1e-12);
  }
}

TEST(GeoGridFile, ForwardAndInversePlaneShifts) {
  QTemporaryDir dir;
  // Shifts along E (grid X) and N (grid Y) varying over a 1 km grid.
  const QString p = Write(dir, "s.grd", AncpiGrd(0, 4000, 0, 3000, 1000, 1000, 2, [](double x, double y, int k) {
                            return k == 0 ? 0.3 + x * 1e-4 : -0.2 + y * 2e-4;
                          }));
  TGeoGridFile g(gsNE, imBilinear);
  g.InitGridFile(p);
  ASSERT_EQ(g.Code(), 0);
  EXPECT_EQ(g.GridDimension(), gd2D);
  double X, Y, H;
  g.doInterpolation(1500, 2500, 7, 0, 1, 1, X, Y, H);
  EXPECT_NEAR(X, 1500 + 0.3 + 0.15, 1e-9);
  EXPECT_NEAR(Y, 2500 - 0.2 + 0.5, 1e-9);
  EXPECT_EQ(H, 7);
  // The inverse finds the point whose forward image is the input.
  double Xi, Yi, Hi;
  g.doInterpolation(X, Y, H, 0, 1, -1, Xi, Yi, Hi);
  ASSERT_EQ(g.Code(), 0);
  EXPECT_NEAR(Xi, 1500, 1e-4);
  EXPECT_NEAR(Yi, 2500, 1e-4);
  // A point outside: code 18 (line 154), outputs untouched afterwards.
  g.doInterpolation(9000, 0, 0, 0, 1, 1, X, Y, H);
  EXPECT_EQ(g.MsgErr(), 154);
}

TEST(GeoGridFile, HeightOnlyFormatWithOtherStructureIsRefused) {
  QTemporaryDir dir;
  Write(dir, "g.gtx", QByteArray(40, '\0'));
  TGeoGridFile g(gsPL, imBilinear);
  g.InitGridFile(dir.filePath("g.gtx"));
  EXPECT_EQ(g.Code(), kGridHeightOnly);
}

TEST(GeoGridFile, ThreeComponentSetsOutsideGeographicHeightsSayWhatTheyNeed) {
  // A GEOCON set and a GUGiK 3D grid serve only geographic coordinates with
  // heights: any other structure is code 23, told with the text "3D".
  QTemporaryDir dir;
  Write(dir, "dsla2011.b", QByteArray(52, '\0'));
  Write(dir, "gugik_etrf2000.txt", "# x\nlat lon dy dx dh\n");
  struct C { const char* file; TGridStructure gs; };
  for (const C& c : {C{"dsla2011.b", gsPL}, C{"dsla2011.b", gsNE}, C{"gugik_etrf2000.txt", gsPL},
                     C{"gugik_etrf2000.txt", gsH}}) {
    TGeoGridFile g(c.gs, imBilinear);
    g.InitGridFile(dir.filePath(c.file));
    EXPECT_EQ(g.Code(), kGrid3D) << c.file << " " << int(c.gs);
    EXPECT_EQ(g.MsgErr(), 23 + kGridMsgBase) << c.file;
    EXPECT_EQ(g.MsgTxt(), QStringLiteral("3D")) << c.file << " " << int(c.gs);
  }
}

TEST(GeoGridFile, ReaderPropertiesAndNodePositions) {
  QTemporaryDir dir;
  // A 3 × 2 ISG grid with one node without data.
  const QString isg = Write(dir, "p.isg.txt",
                            "begin_of_head\nmodel name : Test model\nmodel type : gravimetric\nunits : meters\n"
                            "lat min = 44\nlat max = 45\nlon min = 20\nlon max = 22\ndelta lat = 1\ndelta lon = 1\n"
                            "nrows = 2\nncols = 3\nnodata = -9999\nend_of_head\n1 2 -9999\n4 5 6\n");
  TGeoGridFile g(gsH, imBilinear);
  g.InitGridFile(isg);
  ASSERT_EQ(g.Code(), 0);
  EXPECT_EQ(g.Name(), "p.isg");
  EXPECT_EQ(g.ModelName(), "Test model");
  EXPECT_EQ(g.ModelType(), "gravimetric");
  EXPECT_EQ(g.Units(), "meters");
  EXPECT_EQ(g.ElemCount(), 6);
  EXPECT_EQ(g.NodeGridCount(), 0);
  const TPointGrid a = g.GetNodePos(1, 0), b = g.GetNodePos(2, 1);
  EXPECT_EQ(a.X, 21);
  EXPECT_EQ(a.Y, 44);
  EXPECT_TRUE(a.HasValue);
  EXPECT_FALSE(b.HasValue);  // the north-east node has no data
  // An NTv2 file: its top-level grids, all its nodes, no node positions.
  const QString gsb = "/usr/share/proj/ntf_r93.gsb";
  if (QFile::exists(gsb)) {
    TGeoGridFile n(gsPL, imBilinear);
    n.InitGridFile(gsb);
    ASSERT_EQ(n.Code(), 0);
    EXPECT_EQ(n.NodeGridCount(), 1);
    EXPECT_GT(n.ElemCount(), 1000);
    EXPECT_FALSE(n.GetNodePos(0, 0).HasValue);
  }
  // With an error set: nothing.
  TGeoGridFile e(gsH, imBilinear);
  e.InitGridFile(dir.filePath("missing.isg.txt"));
  EXPECT_EQ(e.Name(), "");
  EXPECT_FALSE(e.GetNodePos(0, 0).HasValue);
}

}  // namespace
