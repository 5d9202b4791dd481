// The reader of the terrain requests, on the fixtures of requests/ (written
// by make_requests.py beside this file): what each block and record kind
// puts into the request, the checks of each mode and the refusals.
#include <gtest/gtest.h>

#include <cmath>

#include "FisUtil.h"
#include "PlovitTest.h"
#include "TerrainRequest.h"
#include "TerrainRun.h"
#include "TestDataDir.h"
#include "UtilStream.h"

namespace plovit::terrain {
namespace {

QStringList Lines(const char* name) {
  QStringList lines;
  TEncodingType enc = etANSI;
  const QString file = test::TestDataDir() + "/requests/" + name + ".req";
  EXPECT_TRUE(LoadListFromFileEnc(file, &lines, enc)) << file.toStdString();
  EXPECT_EQ(enc, etUnicode);
  return lines;
}

struct Read {
  TTerrainRequest req;
  bool ok = false;
  Read(const char* name, int mode = 0) { ok = req.ReadLines(Lines(name), mode); }
};

TEST(TerrainRequest, CountsOfEachBlockAndRecordKind) {
  struct Case {
    const char* name;
    int mode;
    int points, segments, limit, susPts, susTri, josPts, josTri;
  } cases[] = {
      {"build_points", 1, 3, 0, 0, 0, 0, 0, 0},
      // LIN 1, open PLY 2, closed PLY 3, 3DF of three corners 3, of four 5.
      {"build_breaklines", 1, 0, 14, 0, 0, 0, 0, 0},
      {"build_polyface_breaklines", 1, 0, 3, 0, 0, 0, 0, 0},
      {"trim_limit", 3, 0, 0, 4, 4, 2, 0, 0},
      {"trim_two_limits", 3, 0, 0, 8, 4, 2, 0, 0},
      {"model_pgm_open", 3, 0, 0, 4, 9, 8, 0, 0},
      {"model_pgm_closed_m", 4, 0, 0, 0, 9, 12, 4, 2},
      // Faces 1 2 3 0, 1 2 3 1, -1 2 -3 0 give one triangle; 1 2 3 4 and
      // 1 2 3 -4 two; 0 2 3 4 and 1 2 9 4 are left out.
      {"model_pfm_faces", 4, 0, 0, 0, 4, 7, 4, 2},
      {"model_3df", 4, 0, 0, 0, 7, 3, 4, 2},
      {"model_two_blocks", 5, 0, 1, 0, 7, 3, 0, 0},
      // SRF inside ENT_M3D is passed over, inside SRF_UP read as a mesh.
      {"model_srf_kinds", 4, 0, 0, 0, 8, 4, 4, 2},
      {"volumes_two_surfaces", 2, 0, 0, 0, 4, 2, 4, 2},
      // Cases 2 and 3 drop the second surface's triangles.
      {"volumes_plane", 2, 0, 0, 0, 4, 2, 4, 0},
      {"arc_radius_zero", 1, 0, 1, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read r(c.name, c.mode);
    ASSERT_TRUE(r.ok) << r.req.FailNo << " " << r.req.FailText.toStdString();
    EXPECT_EQ(r.req.Mode, c.mode);
    EXPECT_EQ(r.req.FPtLst.Count(), c.points);
    EXPECT_EQ(r.req.FLstLnBrk.Count(), c.segments);
    EXPECT_EQ(r.req.FPlCnt.Count(), c.limit);
    EXPECT_EQ(r.req.FMsus.CountPts(), c.susPts);
    EXPECT_EQ(r.req.FMsus.CountTri(), c.susTri);
    EXPECT_EQ(r.req.FMjos.CountPts(), c.josPts);
    EXPECT_EQ(r.req.FMjos.CountTri(), c.josTri);
  }
}

TEST(TerrainRequest, RecordDetails) {
  {
    Read r("build_extrusion");
    ASSERT_TRUE(r.ok);
    // The arbitrary axis of (0, 0, -1): X and Z change sign.
    const TPt3DRec p = r.req.FPtLst.GetPoint(0);
    EXPECT_DOUBLE_EQ(p.X, -2);
    EXPECT_DOUBLE_EQ(p.Y, 3);
    EXPECT_DOUBLE_EQ(p.Z, -4);
  }
  {
    Read r("trim_limit");
    ASSERT_TRUE(r.ok);
    EXPECT_TRUE(r.req.FPlCnt.Closed());  // closed flag "0" in the record
    EXPECT_DOUBLE_EQ(r.req.FPtrim.X(), 5);
    EXPECT_DOUBLE_EQ(r.req.FPtrim.Y(), 6);
    EXPECT_DOUBLE_EQ(r.req.FXmax, 10);
    EXPECT_DOUBLE_EQ(r.req.FZmax, 4);
  }
  {
    Read r("model_pfm_faces");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.req.SkippedFaces, 3);  // a fourth index beyond the points too
    // 1 2 3 0 becomes the triangle (3, 2, 1).
    EXPECT_EQ(r.req.FMsus.TriIdx(0, 0), 2);
    EXPECT_EQ(r.req.FMsus.TriIdx(0, 1), 1);
    EXPECT_EQ(r.req.FMsus.TriIdx(0, 2), 0);
    EXPECT_EQ(r.req.FMsus.TriCul(0), 8);
  }
  {
    // The second block's face takes its own points, not the first block's.
    Read r("model_two_blocks");
    ASSERT_TRUE(r.ok);
    EXPECT_DOUBLE_EQ(r.req.FMsus.PtTriX(2, 0), 110);
    EXPECT_DOUBLE_EQ(r.req.FMsus.PtTriY(2, 0), 10);
    EXPECT_DOUBLE_EQ(r.req.FMsus.PtTriZ(2, 2), 7);
  }
  {
    Read r("volumes_two_surfaces");
    ASSERT_TRUE(r.ok);
    EXPECT_EQ(r.req.FCazCalculVol, 1);
    EXPECT_DOUBLE_EQ(r.req.FZplan, 12.5);
    Read o("volumes_case_out_of_range");
    ASSERT_TRUE(o.ok);
    EXPECT_EQ(o.req.FCazCalculVol, 1);
    EXPECT_DOUBLE_EQ(o.req.FZplan, 0);
  }
}

// Every chord of an arc cuts off a circular segment of about 0.001 square
// units, and at least 120 chords make a circle.
TEST(TerrainRequest, ArcsAndCirclesBecomeChords) {
  struct Case {
    const char* name;
    double r, sweep;
    int chords;  // exact count, or 0: decided by the segment area
  } cases[] = {
      {"arc_circle_r1", 1, 2 * M_PI, 120},
      {"arc_circle_r100", 100, 2 * M_PI, 0},
      {"arc_circle_r1000", 1000, 2 * M_PI, 0},
      {"arc_quarter_r1", 1, M_PI / 2, 120},
      {"arc_quarter_r1000", 1000, M_PI / 2, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read r(c.name, 1);
    ASSERT_TRUE(r.ok);
    const int n = r.req.FLstLnBrk.Count();
    if (c.chords) {
      EXPECT_EQ(n, c.chords);
    } else {
      EXPECT_GT(n, 120);
      const double theta = c.sweep / n;
      const double area = c.r * c.r / 2 * (theta - std::sin(theta));
      EXPECT_GT(area, 0.0007);
      EXPECT_LT(area, 0.0013);
    }
    for (int i = 0; i < n; ++i) {
      const TLine3Drec l = r.req.FLstLnBrk.GetLine(i);
      EXPECT_NEAR(std::hypot(l.X1, l.Y1), c.r, 1e-9 * c.r);
      EXPECT_EQ(l.Z1, 5);
    }
    // The last point stops just short of the first on a circle.
    const TLine3Drec first = r.req.FLstLnBrk.GetLine(0), last = r.req.FLstLnBrk.GetLine(n - 1);
    if (c.sweep > 6) { EXPECT_NEAR(std::hypot(last.X2 - first.X1, last.Y2 - first.Y1), 0, 1e-6 * c.r); }
  }
  Read e("arc_ellipse", 1);
  ASSERT_TRUE(e.ok);
  EXPECT_GE(e.req.FLstLnBrk.Count(), 120);
  for (int i = 0; i < e.req.FLstLnBrk.Count(); ++i) {
    const TLine3Drec l = e.req.FLstLnBrk.GetLine(i);
    const double u = l.X1 * std::cos(0.5) + l.Y1 * std::sin(0.5), v = -l.X1 * std::sin(0.5) + l.Y1 * std::cos(0.5);
    EXPECT_NEAR(u * u / (200.0 * 200.0) + v * v / (50.0 * 50.0), 1, 1e-9);
  }
  // The limit circle: 120 vertices, no repeated end vertex.
  Read lc("trim_limit_circle", 3);
  ASSERT_TRUE(lc.ok);
  EXPECT_EQ(lc.req.FPlCnt.Count(), 120);
}

TEST(TerrainRequest, UnusableRequestsNameWhatIsWrong) {
  struct Case {
    const char* name;
    int mode, msg;
  } cases[] = {
      {"fail_header", 0, kMsgWrongHeader},
      {"build_points", 2, kMsgWrongHeader},  // a request of another command
      {"fail_need_build", 1, kMsgNeedBuild},
      {"fail_need_volumes", 2, kMsgNeedVolumes},
      {"fail_need_volumes2", 2, kMsgNeedVolumes2},
      {"fail_need_trim", 3, kMsgNeedTrim},
      {"trim_limit_two_vertices", 3, kMsgNeedTrim},
      {"fail_need_join", 4, kMsgNeedJoin},
      {"fail_need_change", 5, kMsgNeedChange},
      {"fail_mesh_zero", 4, kMsgMeshEmpty},
      {"fail_pfm_zero_faces", 4, kMsgMeshEmpty},
      {"fail_count_too_large", 4, kMsgCountTooLarge},
      {"fail_pgm_too_large", 4, kMsgCountTooLarge},
      {"fail_record_cut", 1, kMsgRecordCut},
      {"fail_ply_no_end", 1, kMsgRecordCut},
      {"fail_bulge_huge", 1, kMsgArcTooLarge},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Read r(c.name, c.mode);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.req.FailNo, c.msg);
    EXPECT_FALSE(r.req.Stopped);
  }
  // A limit of two vertices is cleared at the end of the request.
  Read two("trim_limit_two_vertices", 3);
  EXPECT_EQ(two.req.FPlCnt.Count(), 0);
  TTerrainRequest empty;
  EXPECT_FALSE(empty.ReadLines({}, 1));
  EXPECT_EQ(empty.FailNo, kMsgExchEmpty);
}

TEST(TerrainRequest, StopRequestEndsTheReadWithoutMessage) {
  TTerrainRequest req;
  req.StopRequested = [] { return true; };
  EXPECT_FALSE(req.ReadLines(Lines("model_pgm_open"), 3));
  EXPECT_TRUE(req.Stopped);
  EXPECT_EQ(req.FailNo, 0);
}

}  // namespace
}  // namespace plovit::terrain
