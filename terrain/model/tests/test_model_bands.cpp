// The colour bands traced into the triangle list against the mesh the band
// lines are inserted into one piece at a time (InsertEdge, every side
// constrained): the same points, in the same order and places, the same
// triangles, those beyond the outline included, the same neighbours and
// the same quadrilaterals (a square grid, co-circular everywhere, among them).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <map>
#include <vector>

#include "MakeModel.h"
#include "TerrainRequest.h"

namespace plovit::terrain {
namespace {

struct BandCase {
  const char* what;
  int side;          // points per row
  int colours;       // palette size (colours + 1 bands); 0: one band per metre
  bool integerZ;     // heights rounded to whole metres (many corners on a band line)
  bool limit;        // a concave limit (only the triangles inside it compared)
  double nudge;      // added to every fifth height (not the lowest or highest)
  double jitter;     // how far the points stray from the 2 m grid
  bool traced;       // whether the pieces can be traced (otherwise inserted one by one)
  int tipM3D = 0;    // 1: triangles only, the list loaded without neighbour records
};

double Height(double x, double y) { return 100 + 8 * std::sin(x / 45) * std::cos(y / 35) + 3 * std::sin((x + y) / 18); }

void Fill(TTerrainRequest& r, const BandCase& c) {
  r.FXmin = r.FYmin = r.FZmin = 1e300;
  r.FXmax = r.FYmax = r.FZmax = -1e300;
  std::vector<TPt3DRec> pts;
  double lo = 1e300, hi = -1e300;
  for (int i = 0; i < c.side; ++i)
    for (int j = 0; j < c.side; ++j) {
      const double x = j * 2.0 + c.jitter * std::sin(i * 1.3 + j), y = i * 2.0 + c.jitter * 1.1 * std::cos(j * 1.7 + i);
      const double z = c.integerZ ? std::round(Height(x, y)) : Height(x, y);
      pts.push_back({x, y, z, 0});
      lo = std::min(lo, z), hi = std::max(hi, z);
    }
  for (size_t i = 0; i < pts.size(); ++i) {
    TPt3DRec& p = pts[i];
    if (c.nudge != 0 && i % 5 == 0 && lo < p.Z && p.Z < hi) p.Z += c.nudge;
    r.FPtLst.AddPoint(p.X, p.Y, p.Z);
    r.UpdateExtentXYZ(p.X, p.Y, p.Z);
  }
  if (c.limit) {
    const double s = 2.0 * (c.side - 1);
    r.FPlCnt.SetClosed(true);
    for (const auto& [x, y] : std::vector<std::pair<double, double>>{
             {0.1 * s, 0.1 * s}, {0.9 * s, 0.15 * s}, {0.5 * s, 0.45 * s}, {0.85 * s, 0.9 * s}, {0.12 * s, 0.8 * s}})
      r.FPlCnt.AddPoint(x, y, 0);
  }
}

void Triangulate(TModelBuild& b, const TTerrainRequest& r, TMesh& mesh) {
  b.InitializeWidened(mesh);
  std::vector<TPt3DRec> pts;
  for (int i = 0; i < r.FPtLst.Count(); ++i) pts.push_back(r.FPtLst.GetPoint(i));
  mesh.InsertSites(pts);
  if (r.FPlCnt.Count() > 0) {
    mesh.SetAllEdgesConstrained(true);
    ASSERT_TRUE(b.InsertLimitEdges(mesh, true));
  }
}

bool Inside(const TTerrainRequest& r, const TMesh& m, int i) {
  TTriangle3D t;
  m.GetFT(i, t);
  if (!r.FPlCnt.PointIsInside(t.CalcXmed(), t.CalcYmed(), true, 1e-8)) return false;
  for (int k = 0; k < 3; ++k)
    if (!r.FPlCnt.PointIsInside(t.X(k), t.Y(k), true, 1e-8)) return false;
  return true;
}

// The valid triangles (inside the limit, if any), each from its smallest id, sorted.
std::vector<std::array<int32_t, 3>> Triangles(const TTerrainRequest& r, const TMesh& m) {
  std::vector<std::array<int32_t, 3>> out;
  for (int i = 0; i < m.GetFTSize(); ++i) {
    if (!m.ValidFT(i) || (r.FPlCnt.Count() > 0 && !Inside(r, m, i))) continue;
    std::array<int32_t, 3> t{m.GetFTA(i), m.GetFTB(i), m.GetFTC(i)};
    std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
    out.push_back(t);
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The band lines inserted one piece at a time, level by level, each level
// over the triangles it crosses in the order of the list.
void InsertOneByOne(const TTerrainRequest& r, const TLevelColors& levels, bool quads, TMesh& m) {
  m.LoadTriangles(false, quads);
  std::vector<TTriangle3D> tris;
  for (int i = 0; i < m.GetFTSize(); ++i) {
    if (!m.ValidFT(i)) continue;
    TTriangle3D t;
    m.GetFT(i, t);
    if (r.FPlCnt.Count() > 0 && !Inside(r, m, i)) continue;
    tris.push_back(t);
  }
  m.SetAllEdgesConstrained(true);
  for (int k = 1; k < levels.nrInterv; ++k) {
    const double z = levels.zmin + k * levels.deltaZ;
    for (const TTriangle3D& t : tris) {
      TPoint3D a, b;
      if (!t.UrmaIntTri3DCuPlan(z, a, b) || a.IsEqual2D(b)) continue;
      m.InsertEdge(a.X(), a.Y(), z, b.X(), b.Y(), z, itForcedAlongAB);
      ASSERT_EQ(m.MsgErr, 0);
    }
  }
  m.DelAllTriangles();
  m.LoadTriangles(false, quads);
}

std::array<int32_t, 3> Canonical(std::array<int32_t, 3> t) {
  std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
  return t;
}

// For each valid triangle's side whose neighbour across is valid (inside
// the limit, if any), the neighbour's corner opposite it: what the quads
// are made of.
std::map<std::array<int32_t, 3>, int32_t> Neighbours(const TTerrainRequest& r, const TMesh& m) {
  const auto valid = Triangles(r, m);
  std::map<std::array<int32_t, 3>, int32_t> out;
  for (int i = 0; i < m.GetFTSize(); ++i) {
    if (!m.ValidFT(i) || (r.FPlCnt.Count() > 0 && !Inside(r, m, i))) continue;
    const TriIdRec t = m.LstTri().GetTri(i), n = m.LstExt().GetTri(i);
    const int32_t v[3] = {t.A, t.B, t.C}, o[3] = {n.A, n.B, n.C};
    for (int k = 0; k < 3; ++k) {
      const int32_t a = v[k], b = v[(k + 1) % 3];
      if (std::binary_search(valid.begin(), valid.end(), Canonical({b, a, o[k]}))) out[{a, b, v[(k + 2) % 3]}] = o[k];
    }
  }
  return out;
}

// A digest of what the bands leave, in its order (the triangle list, the
// neighbour records, the points, each level's line length): the comparison
// below is of sets, and the list's order is the order the model is written in.
uint64_t Digest(const TModelBuild& b) {
  uint64_t h = 1469598103934665603ull;
  auto eat = [&](const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) h = (h ^ p[i]) * 1099511628211ull;
  };
  for (const TLstTriIDP* l : {&b.FMesh3.LstTri(), &b.FMesh3.LstExt()}) {
    const int n = l->Count();
    eat(&n, sizeof n);
    for (int i = 0; i < n; ++i) {
      const TriIdRec r = l->GetTri(i);
      const int32_t v[5] = {int32_t(r.U), r.A, r.B, r.C, r.Cul};
      eat(v, sizeof v);
    }
  }
  for (int i = 0; i < b.FMesh3.GetPTSize(); ++i) {
    const TPt3DRec p = b.FMesh3.GetPT(i);
    const double v[3] = {p.X, p.Y, p.Z};
    eat(v, sizeof v);
  }
  for (const double x : b.LevelLengths) eat(&x, sizeof x);
  return h;
}

TEST(ModelBands, TracedBandsAreTheBandLinesInsertedOneByOne) {
  const BandCase cases[] = {
      {"20 levels, lines across the outline", 90, 20, false, false, 0, 0.37, true},
      // (about 50,000 triangles: cut by several workers, each run written in its place)
      {"20 levels over a larger model", 160, 20, false, false, 0, 0.37, true},
      {"12 levels inside a concave limit", 70, 12, false, true, 0, 0.37, true},
      {"whole-metre heights: band lines through corners", 60, 0, true, false, 0, 0.37, true},
      {"corners a hair off the band lines", 40, 0, true, false, 1e-12, 0.37, false},
      {"corners a hair below the band lines", 40, 0, true, false, -1e-12, 0.37, false},
      {"a square grid (quadrilaterals)", 50, 9, false, false, 0, 0, true},
      {"triangles only, lines across the outline", 60, 20, false, false, 0, 0.37, true, 1},
      {"triangles only, inside a concave limit", 50, 12, false, true, 0, 0.37, true, 1},
  };
  // Each case's digest as recorded (the same on one worker and on several).
  const uint64_t digests[] = {0xdd42d48f896330cfull, 0x3ce5203cd09a1758ull, 0xf80380ee7d751491ull,
                              0x98d03beb71633808ull, 0xc2f214c307a46978ull, 0x00fcdc37a34f0af1ull,
                              0x1b5938e488aed240ull, 0x70e19c0c7398f385ull, 0xfaa367cfd5d96aeeull};
  static_assert(std::size(digests) == std::size(cases));
  for (size_t n = 0; n < std::size(cases); ++n) {
    const BandCase& c = cases[n];
    SCOPED_TRACE(c.what);
    TTerrainRequest req;
    Fill(req, c);
    CfgM3DRec cfg;
    cfg.codNivCul = true;
    cfg.tipM3D = c.tipM3D;
    const int colours = c.colours > 0 ? c.colours : int(req.FZmax - req.FZmin) - 1;
    for (int k = 0; k < colours; ++k) cfg.palNivCul.append(char(k + 1));
    TModelBuild b(req, cfg, {});
    Triangulate(b, req, b.FMesh3);
    ASSERT_TRUE(b.ColourLevels());
    ASSERT_GT(b.Levels.nrInterv, 2);
    EXPECT_EQ(Digest(b), digests[n]) << "the traced output changed (its order included)";

    TModelBuild r(req, cfg, {});
    TMesh& ref = r.FMesh3;
    Triangulate(r, req, ref);
    InsertOneByOne(req, b.Levels, c.tipM3D == 0, ref);

    const TMesh& m = b.FMesh3;
    ASSERT_EQ(m.GetPTSize(), ref.GetPTSize());
    ASSERT_GT(m.GetPTSize(), int(req.FPtLst.Count()) + 4) << "no band line was cut in";
    for (int i = 0; i < m.GetPTSize(); ++i) {
      const TPt3DRec p = m.GetPT(i), q = ref.GetPT(i);
      ASSERT_TRUE(p.X == q.X && p.Y == q.Y && p.Z == q.Z) << "point " << i;
    }
    const auto got = Triangles(req, m), want = Triangles(req, ref);
    EXPECT_EQ(got.size(), want.size());
    EXPECT_TRUE(got == want);
    EXPECT_TRUE(Neighbours(req, m) == Neighbours(req, ref)) << "the neighbours the quads are made from";
    // the quadrilaterals made of both
    auto quads = [](TMesh& mesh) {
      mesh.MakePossibleQuads();
      std::vector<std::array<int32_t, 4>> q;
      for (int i = 0; i < mesh.GetQuadSize(); ++i) {
        const QuadRec r = mesh.GetQuad(i);
        std::array<int32_t, 4> a{r.A, r.B, r.C, r.D};
        std::rotate(a.begin(), std::min_element(a.begin(), a.end()), a.end());
        q.push_back(a);
      }
      std::sort(q.begin(), q.end());
      return q;
    };
    const auto q1 = quads(b.FMesh3), q2 = quads(ref);
    EXPECT_EQ(q1.size(), q2.size());
    EXPECT_TRUE(q1 == q2);
    if (c.jitter == 0) { EXPECT_GT(q1.size(), 1000u) << "a square grid pairs its triangles"; }
    if (c.tipM3D == 0) { EXPECT_GT(Neighbours(req, m).size(), got.size()) << "the neighbour records were compared"; }
    // Traced lists leave the structure behind: it takes no more points.
    EXPECT_EQ(b.FMesh3.InsertSite(1, 1, 100) == nullptr, c.traced);
  }
}

}  // namespace
}  // namespace plovit::terrain
