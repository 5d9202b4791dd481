#include "ModelRework.h"

#include <cmath>
#include <cstdint>
#include <tuple>
#include <utility>
#include <vector>

#include "CellIndex.h"
#include "MsgSink.h"
#include "OutlineRing.h"
#include "TerrainRequest.h"

namespace plovit::terrain {

namespace {
constexpr double kPickEps = 1e-8;
}

bool TModelRework::InsertModelEdges(const TModel3D& model, TMesh& mesh, TInterpType interpType) {
  for (int t = 0; t < model.IndexTri(); ++t) {
    H.Step();
    if (H.Stopped()) return false;
    static const int kSides[3][2] = {{2, 0}, {0, 1}, {1, 2}};
    for (const auto& s : kSides) {
      const Point3Drec& a = model.PtTri(t, s[0]);
      const Point3Drec& b = model.PtTri(t, s[1]);
      mesh.InsertEdge(a.X, a.Y, a.Z, b.X, b.Y, b.Z, interpType);
      if (ReportMeshError(mesh)) return false;
    }
  }
  return true;
}

void TModelRework::BuildOutline1(int divisor) {
  FNrAdit = 0;
  BuildOutline(R.FMsus, R.FIdxTriSusMin, FPLm1, divisor, 120, H, FNrAdit);
}

void TModelRework::BuildOutline2(int divisor) {
  BuildOutline(R.FMjos, R.FIdxTriJosMin, FPLm2, divisor, 240, H, FNrAdit);
}

void TModelRework::BuildOutline2With(const TModelJobHooks& hooks) {
  int nrAdit = 0;
  BuildOutline(R.FMjos, R.FIdxTriJosMin, FPLm2, 1, 0, hooks, nrAdit);
}

namespace {

// The places every corner merged into an outline has had: the model's
// points grouped once into places (points within 1e-7 share one), then a
// mark per place. A triangle with no corner at a marked place cannot share
// a side with the outline, nor touch it, so it is not offered to it. For
// each triangle the number of its corners at marked places is kept as the
// places are marked (each place lists the triangles with a corner there),
// and the triangles not merged yet with one such corner, and with two, are
// kept as bit sets walked in ascending order: a pass over them offers the
// same triangles in the same order as a pass over all the triangles that
// skipped the others would.
class TOutlineCorners {
 public:
  explicit TOutlineCorners(const TModel3D& m) : M(m) {
    // Each point takes the place of the first earlier point within 1e-7 met
    // in the nine cells of 1e-6 around its own (the cells' points in the
    // order of the model), else a place of its own.
    const int np = m.IndexPts();
    auto key = [](int64_t ci, int64_t cj) { return cellindex::TCellKey{uint64_t(ci), uint64_t(cj)}; };
    std::vector<int64_t> cx(static_cast<size_t>(np)), cy(static_cast<size_t>(np));
    cellindex::TCellGroups cells;
    cells.Reserve(size_t(np), size_t(np));
    for (int i = 0; i < np; ++i) {
      cx[size_t(i)] = int64_t(std::floor(m.PtX(i) * 1e6));
      cy[size_t(i)] = int64_t(std::floor(m.PtY(i) * 1e6));
      cells.Add(key(cx[size_t(i)], cy[size_t(i)]), i);
    }
    cells.Build();
    PlaceOf.assign(size_t(np), -1);
    int32_t places = 0;
    for (int i = 0; i < np; ++i) {
      const double x = m.PtX(i), y = m.PtY(i);
      const int64_t ci = cx[size_t(i)], cj = cy[size_t(i)];
      int32_t found = -1;
      for (int64_t a = ci - 1; a <= ci + 1 && found < 0; ++a)
        for (int64_t b = cj - 1; b <= cj + 1 && found < 0; ++b) {
          const auto range = cells.Find(key(a, b));
          for (const int* k = range.first; k != range.second && *k < i; ++k)
            if (std::fabs(m.PtX(*k) - x) <= 1e-7 && std::fabs(m.PtY(*k) - y) <= 1e-7) {
              found = PlaceOf[size_t(*k)];
              break;
            }
        }
      PlaceOf[size_t(i)] = found >= 0 ? found : places++;
    }
    Marked.assign(size_t(places), 0);
    // The triangles by place of their corners (a triangle twice at a place
    // where two of its corners lie).
    const size_t n = size_t(m.IndexTri());
    First.assign(size_t(places) + 1, 0);
    for (size_t t = 0; t < n; ++t)
      for (int k = 0; k < 3; ++k) ++First[size_t(Place(int(t), k)) + 1];
    for (size_t p = 0; p < size_t(places); ++p) First[p + 1] += First[p];
    Tris.resize(3 * n);
    std::vector<int32_t> fill(First.begin(), First.end() - 1);
    for (size_t t = 0; t < n; ++t)
      for (int k = 0; k < 3; ++k) Tris[size_t(fill[size_t(Place(int(t), k))]++)] = int32_t(t);
    Met.assign(n, 0);
    Done.assign(n, 0);
    for (auto& r : Ready) r.assign((n + 63) / 64, 0);
  }
  void Mark(int t) {
    for (int k = 0; k < 3; ++k) {
      const int32_t p = Place(t, k);
      if (Marked[size_t(p)]) continue;
      Marked[size_t(p)] = 1;
      for (int32_t i = First[size_t(p)]; i < First[size_t(p) + 1]; ++i) {
        const int32_t u = Tris[size_t(i)];
        const int met = ++Met[size_t(u)];
        if (!Done[size_t(u)] && met <= 2) Set(met - 1, u);
      }
    }
  }
  // The triangle leaves the sets.
  void Used(int t) {
    Done[size_t(t)] = 1;
    for (auto& r : Ready) r[size_t(t) >> 6] &= ~(uint64_t(1) << (t & 63));
  }
  // The first triangle from t on, not merged yet, with at least one corner
  // (touch) or two at marked places; the number of triangles when none.
  int NextReady(int t, bool touch) const {
    const std::vector<uint64_t>& r = Ready[touch ? 0 : 1];
    const int n = int(Met.size());
    if (t >= n) return n;
    size_t w = size_t(t) >> 6;
    uint64_t bits = r[w] & (~uint64_t(0) << (t & 63));
    while (bits == 0) {
      if (++w >= r.size()) return n;
      bits = r[w];
    }
    return int(w * 64 + size_t(__builtin_ctzll(bits)));
  }

 private:
  int32_t Place(int t, int k) const { return PlaceOf[size_t(M.TriIdx(t, k))]; }
  void Set(int set, int32_t t) { Ready[size_t(set)][size_t(t) >> 6] |= uint64_t(1) << (t & 63); }
  const TModel3D& M;
  std::vector<int32_t> PlaceOf, First, Tris;
  std::vector<char> Marked, Done;
  std::vector<uint8_t> Met;
  std::vector<uint64_t> Ready[2];
};

}  // namespace

// The outline grown from the start triangle: passes over the triangles in
// their order, each merging every triangle that shares a side with the
// outline, until a pass merges none; then passes that also take triangles
// touching it at a corner, the outline cleaned after each. The outline is
// kept as a ring of linked vertices, which adds a triangle at a cost that
// does not grow with the outline, and the passes offer only the triangles
// with corners on places the outline has reached.
void TModelRework::BuildOutline(TModel3D& m, int startTri, TPoly2D& poly, int divisor, int limit,
                                const TModelJobHooks& h, int& nrAdit) {
  poly.Clear();
  poly.SetClosed(true);
  const int n = m.IndexTri();
  if (n == 0) return;
  for (int t = 0; t < n; ++t) m.SetTriUtl(t, true);
  const int start = startTri >= 0 && startTri < n ? startTri : 0;
  TOutlineCorners corners(m);
  OutlineRing ring;
  ring.FromPoly(poly);
  auto add = [&](int t, bool touch) {
    if (!ring.AddTriangle(m.PtTriX(t, 0), m.PtTriY(t, 0), m.PtTriX(t, 1), m.PtTriY(t, 1), m.PtTriX(t, 2),
                          m.PtTriY(t, 2), touch))
      return false;
    corners.Mark(t);
    m.SetTriUtl(t, false);
    corners.Used(t);
    return true;
  };
  add(start, false);
  for (bool touch : {false, true}) {
    bool merged = true;
    while (merged) {
      if (h.Stopped()) {
        ring.ToPoly(poly);
        return;
      }
      if (nrAdit < limit) h.Percent(nrAdit++ / divisor);
      merged = false;
      for (int t = corners.NextReady(0, touch); t < n; t = corners.NextReady(t + 1, touch))
        if (add(t, touch)) merged = true;
      if (touch) {
        ring.ToPoly(poly);
        poly.PurgeVx();
        poly.PurgeLatComune();
        poly.PurgeVx();
        ring.FromPoly(poly);
      }
    }
  }
  ring.ToPoly(poly);
}

bool TModelRework::UnconnectedConfirmed(const TModel3D& model) {
  int loose = 0;
  for (int t = 0; t < model.IndexTri(); ++t)
    if (model.TriUtl(t)) ++loose;
  return loose == 0 || H.Ask(kConfLooseTriangles, QString::number(loose)) == mrYes;
}

// Steps 9 to 11 of both: load, count, keep what lies inside the outline.
bool TModelRework::KeepInsideOutline() {
  FMesh3.LoadTriangles(false, Cfg.tipM3D == 0);
  const int nTri = FMesh3.GetFTSize();
  if (CountValid(FMesh3) == 0) {
    ReportTerrainError(kMsgNoTriangle, {}, {}, {});
    return false;
  }
  const int64_t pts = FMesh3.GetPTSize() - 4;
  H.Init(quint32(NeedsSingleFaces(pts, nTri) ? 4 * int64_t(nTri) : pts + 4 * int64_t(nTri)));
  TTriangle3D tri;
  for (int i = 0; i < nTri; ++i) {
    if (!FMesh3.ValidFT(i)) continue;
    H.Step();
    if (H.Stopped()) return false;
    FMesh3.GetFT(i, tri);
    if (!TriangleInside(FPLm1, tri)) FMesh3.DelFT(i);
  }
  FPLm1.Clear();
  Output.PrepareTables(FMesh3);
  return true;
}

void TModelRework::ColourFromSource() {
  TTerrainRun& run = TerrainRun();
  R.FMsus.SetCulGen(run.ResultColor);
  for (int q = 0; Output.Quads && q < FMesh3.GetQuadSize(); ++q) {
    H.Step();
    H.Step();
    const QuadRec r = FMesh3.GetQuad(q);
    const double x = (FMesh3.GetPT(r.A).X + FMesh3.GetPT(r.B).X + FMesh3.GetPT(r.C).X + FMesh3.GetPT(r.D).X) / 4;
    const double y = (FMesh3.GetPT(r.A).Y + FMesh3.GetPT(r.B).Y + FMesh3.GetPT(r.C).Y + FMesh3.GetPT(r.D).Y) / 4;
    FMesh3.SetQuadColor(q, R.FMsus.GetCulTri(x, y));
  }
  TTriangle3D tri;
  for (int i = 0; i < FMesh3.GetFTSize(); ++i) {
    if (!FMesh3.ValidFT(i)) continue;
    H.Step();
    FMesh3.GetFT(i, tri);
    FMesh3.SetFTColor(i, R.FMsus.GetCulTri(tri.CalcXmed(), tri.CalcYmed()));
  }
}

void TModelRework::TrimM3D() {
  Cfg.codNivCul = false;
  H.Label(1, 2);
  H.Init(quint32((int64_t(R.FMsus.IndexTri()) + R.FPlCnt.Count()) * 5 / 2));
  BuildOutline1(2);
  if (FPLm1.Count() == 0 || H.Stopped()) return;
  if (!UnconnectedConfirmed(R.FMsus)) return;
  H.Percent(59);
  InitializeWidened(FMesh3);
  if (!InsertModelEdges(R.FMsus, FMesh3, itLeftRightAB)) return;
  if (FMesh3.codPctNoiDinIntersectii) {
    ReportTerrainError(kMsgNewPoints, {}, FMesh3.GetPt1Err(), {});
    return;
  }
  FMesh3.SetAllEdgesConstrained(true);
  if (!InsertLimitEdges(FMesh3, false)) return;
  H.Finish();
  H.Label(2, 2);
  if (!KeepInsideOutline()) return;
  const bool pickedInside = R.FPlCnt.PointIsInside(R.FPtrim.X(), R.FPtrim.Y(), true, kPickEps);
  TTriangle3D tri;
  for (int i = 0; i < FMesh3.GetFTSize(); ++i) {
    if (!FMesh3.ValidFT(i)) continue;
    H.Step();
    if (H.Stopped()) return;
    FMesh3.GetFT(i, tri);
    if (TriangleInside(R.FPlCnt, tri) == pickedInside)
      FMesh3.DelFT(i);
    else
      Output.UseTriangle(FMesh3, i);
  }
  Output.FinishFaces(FMesh3, Cfg.tipM3D);
  if (Output.NPts == 0 || Output.NFaces == 0) return;
  ColourFromSource();
  if (H.Stopped()) return;
  Written = WriteModelLisp(FMesh3, Output, H) && !H.Stopped();
  H.Finish();
}

void TModelRework::ChangeM3D() {
  Cfg.codNivCul = false;
  H.Label(1, 2);
  H.Init(quint32((int64_t(R.FLstLnBrk.Count()) * 10 + int64_t(R.FMsus.IndexTri()) * 5) / 2));
  BuildOutline1(2);
  if (FPLm1.Count() == 0 || H.Stopped()) return;
  if (!UnconnectedConfirmed(R.FMsus)) return;
  R.FLstLnBrk.IntersecWithAndSplitLines(&FPLm1);
  H.Percent(59);
  R.FLstLnBrk.DeleteLinesOutsideOf(&FPLm1);
  InitializeWidened(FMesh3);
  if (!InsertBreaklines(FMesh3)) return;
  FMesh3.SetLstLnBrk(&R.FLstLnBrk);
  if (!InsertModelEdges(R.FMsus, FMesh3, itLeftRightAB)) return;
  if (FMesh3.codPctNoiDinIntersectii) {
    ReportTerrainError(kMsgNewPoints, {}, FMesh3.GetPt1Err(), {});
    return;
  }
  H.Finish();
  H.Label(2, 2);
  if (!KeepInsideOutline()) return;
  for (int i = 0; i < FMesh3.GetFTSize(); ++i) {
    if (!FMesh3.ValidFT(i)) continue;
    H.Step();
    if (H.Stopped()) return;
    Output.UseTriangle(FMesh3, i);
  }
  Output.FinishFaces(FMesh3, Cfg.tipM3D);
  if (Output.NPts == 0 || Output.NFaces == 0) return;
  ColourFromSource();
  if (H.Stopped()) return;
  Written = WriteModelLisp(FMesh3, Output, H) && !H.Stopped();
  H.Finish();
}

// ---------------------------------------------------------------- joining

namespace {

bool In(const TPoly2D& poly, double x, double y) { return poly.PointIsInside(x, y, true, kPickEps); }
bool StrictlyIn(const TPoly2D& poly, double x, double y) { return poly.PointIsInsideLim(x, y, kPickEps) > 0; }

// The outline as a closed 3D polyline, each vertex at the height of the
// model's point there (0 where the model has none).
TPoly3D WithHeights(const TPoly2D& poly, const TModel3D& m) {
  TPoly3D p;
  p.SetClosed(true);
  for (int i = 0; i < poly.Count(); ++i) {
    const TPt2DRec v = poly.GetPoint(i);
    const int k = m.FindPoint(v.X, v.Y);
    p.AddPoint(v.X, v.Y, k >= 0 ? m.PtZ(k) : 0.0);
  }
  return p;
}

// Calls f(a, b) for every side of a closed polygon, the closing side first.
template <class F>
bool ForEachSideClosingFirst(const TPoly2D& poly, F&& f) {
  const int n = poly.Count();
  if (n < 2) return true;
  TPt2DRec prev = poly.GetPoint(n - 1);
  for (int i = 0; i < n; ++i) {
    const TPt2DRec cur = poly.GetPoint(i);
    if (!f(prev, cur)) return false;
    prev = cur;
  }
  return true;
}

}  // namespace

// Step 1 of 4: both outlines, each model rebuilt in its own mesh with the
// points where the outlines meet.
bool TModelRework::JoinRebuild() {
  BuildOutline1(4);
  if (FPLm1.Count() == 0 || H.Stopped()) return false;
  if (!UnconnectedConfirmed(R.FMsus)) return false;
  BuildOutline2(4);
  if (FPLm2.Count() == 0 || H.Stopped()) return false;
  if (!UnconnectedConfirmed(R.FMjos)) return false;
  H.Percent(59);
  InitializeWidened(FMesh1);
  InitializeWidened(FMesh2);
  {
    TPoly3D p1 = WithHeights(FPLm1, R.FMsus), p2 = WithHeights(FPLm2, R.FMjos);
    p1.LoadPointsIntersWithPoly(p2);
    p1.LoadPointsOnSegs(p2);
    p2.LoadPointsOnSegs(p1);
    for (const TPointList* aux : {&p1.AuxPts, &p2.AuxPts})
      for (int i = 0; i < aux->Count(); ++i) {
        if (H.Stopped()) return false;
        const TPt3DRec p = aux->GetPoint(i);
        for (TMesh* mesh : {&FMesh1, &FMesh2}) {
          mesh->InsertSite(p.X, p.Y, p.Z);
          if (ReportMeshError(*mesh)) return false;
        }
      }
  }
  for (auto [model, mesh] : {std::pair{&R.FMsus, &FMesh1}, {&R.FMjos, &FMesh2}}) {
    if (!InsertModelEdges(*model, *mesh, itLeftRightAB)) return false;
    if (mesh->codPctNoiDinIntersectii) {
      ReportTerrainError(kMsgNewPoints, {}, mesh->GetPt1Err(), {});
      return false;
    }
  }
  H.Finish();
  return true;
}

// Step 2 of 4: how the outlines lie to each other, and each outline's part
// inside the other model cut into that model's mesh.
bool TModelRework::JoinCutOutlines() {
  H.Label(2, 4);
  H.Init(100);
  H.Circular();
  FPLm1.ClearColinearVx(kPickEps);
  FPLm2.ClearColinearVx(kPickEps);
  Crossing = FPLm1.HaveSegsIntersWithPolySegs(&FPLm2);
  Contains1 = Contains2 = false;
  FPLm3.Clear();
  if (Crossing) {
    AddMutualCrossPoints(FPLm1, FPLm2);
  } else {
    FPLm1.GetOuterOutlineWith(FPLm2, FPLm3);
    if (FPLm3.Count() > 2) {
      GetOutlinePoly(FPLm1, FPLmax1);
      GetOutlinePoly(FPLm2, FPLmax2);
      Contains1 = FPLmax1.PolyHaveAllPointsInside(&FPLmax2, true);
      Contains2 = FPLmax2.PolyHaveAllPointsInside(&FPLmax1, true);
      if (FPLmax1.Count() < 3 || FPLmax2.Count() < 3) return false;
      FPLm1.AddPointsOnSegs(&FPLm3);
      FPLm2.AddPointsOnSegs(&FPLm3);
    } else {
      Crossing = true;
    }
  }
  if (FPLm1.Count() <= 2 || FPLm2.Count() <= 2) return false;
  auto cut = [&](const TPoly2D& sides, const TPoly2D& inside, TMesh& mesh) {
    return ForEachSideClosingFirst(sides, [&](const TPt2DRec& a, const TPt2DRec& b) {
      if (H.Stopped()) return false;
      if (In(inside, a.X, a.Y) && In(inside, b.X, b.Y)) {
        mesh.InsertEdgeInterpTri(a.X, a.Y, b.X, b.Y, true, itLeftRightAB);
        if (ReportMeshError(mesh)) return false;
      }
      return true;
    });
  };
  if (!cut(FPLm2, FPLm1, FMesh1) || !cut(FPLm1, FPLm2, FMesh2)) return false;
  H.Finish();
  return true;
}

// Step 3 of 4: what lies inside the other model dropped from each mesh, the
// rest merged into the result with the breaklines and the stitching edges.
bool TModelRework::JoinMerge() {
  H.Label(3, 4);
  FMesh1.LoadTriangles(false, false);
  FMesh2.LoadTriangles(false, false);
  if (CountValid(FMesh1) == 0 || CountValid(FMesh2) == 0) {
    ReportTerrainError(kMsgNoTriangle, {}, {}, {});
    return false;
  }
  H.Init(quint32((int64_t(R.FLstLnBrk.Count()) + FMesh1.GetFTSize() + FMesh2.GetFTSize()) * 2));
  TTriangle3D tri;
  for (auto [mesh, own, other] : {std::tuple{&FMesh1, &FPLm1, &FPLm2}, {&FMesh2, &FPLm2, &FPLm1}}) {
    for (int i = 0; i < mesh->GetFTSize(); ++i) {
      if (!mesh->ValidFT(i)) continue;
      H.Step();
      if (H.Stopped()) return false;
      mesh->GetFT(i, tri);
      const double cx = tri.CalcXmed(), cy = tri.CalcYmed();
      if (!In(*own, cx, cy) || StrictlyIn(*other, cx, cy)) mesh->DelFT(i);
    }
  }
  InitializeWidened(FMesh3);
  if (!InsertBreaklines(FMesh3)) return false;
  FMesh3.SetLstLnBrk(&R.FLstLnBrk);
  for (TMesh* mesh : {&FMesh1, &FMesh2}) {
    for (int i = 0; i < mesh->GetFTSize(); ++i) {
      if (!mesh->ValidFT(i)) continue;
      H.Step();
      if (H.Stopped()) return false;
      mesh->GetFT(i, tri);
      static const int kSides[3][2] = {{2, 0}, {0, 1}, {1, 2}};
      for (const auto& sd : kSides)
        FMesh3.InsertEdge(tri.X(sd[0]), tri.Y(sd[0]), tri.Z(sd[0]), tri.X(sd[1]), tri.Y(sd[1]), tri.Z(sd[1]),
                          itLeftRightAB);
      if (ReportMeshError(FMesh3)) return false;
    }
  }
  // Stitching: from each vertex of the shorter outline to the nearest vertex of the longer.
  const TPoly2D& shortPoly = FPLm2.Count() < FPLm1.Count() ? FPLm2 : FPLm1;
  const TPoly2D& longPoly = &shortPoly == &FPLm2 ? FPLm1 : FPLm2;
  for (int i = 0; i < shortPoly.Count(); ++i) {
    if (H.Stopped()) return false;
    const TPt2DRec p = shortPoly.GetPoint(i);
    const TPt2DRec q = longPoly.GetNearPoint(p.X, p.Y);
    const double mx = (p.X + q.X) / 2, my = (p.Y + q.Y) / 2;
    const bool stitch = Crossing ? In(FPLm1, mx, my) && In(FPLm2, mx, my)
                                 : In(FPLm3, mx, my) && In(FPLm3, p.X, p.Y) && In(FPLm3, q.X, q.Y);
    if (!stitch) continue;
    FMesh3.InsertEdgeInterpTri(p.X, p.Y, q.X, q.Y, true, itLeftRightAB);
    if (ReportMeshError(FMesh3)) return false;
  }
  if (FPLm3.Count() > 0 && !Crossing) {
    const bool ok = ForEachSideClosingFirst(FPLm3, [&](const TPt2DRec& a, const TPt2DRec& b) {
      if (H.Stopped()) return false;
      FMesh3.InsertEdgeInterpTri(a.X, a.Y, b.X, b.Y, true, itForcedAlongAB);
      return !ReportMeshError(FMesh3);
    });
    if (!ok) return false;
  }
  H.Finish();
  return true;
}

// Step 4 of 4: the faces of the joined area, coloured from their models.
void TModelRework::JoinKeepAndWrite() {
  H.Label(4, 4);
  FMesh3.LoadTriangles(false, Cfg.tipM3D == 0);
  const int nTri = FMesh3.GetFTSize();
  if (CountValid(FMesh3) == 0) {
    ReportTerrainError(kMsgNoTriangle, {}, {}, {});
    return;
  }
  const int64_t pts = FMesh3.GetPTSize() - 4;
  H.Init(quint32(NeedsSingleFaces(pts, nTri) ? 4 * int64_t(nTri) : pts + 4 * int64_t(nTri)));
  TTriangle3D tri;
  for (int i = 0; i < nTri; ++i) {
    if (!FMesh3.ValidFT(i)) continue;
    H.Step();
    if (H.Stopped()) return;
    FMesh3.GetFT(i, tri);
    const double cx = tri.CalcXmed(), cy = tri.CalcYmed();
    bool drop;
    if (Crossing)
      drop = !In(FPLm1, cx, cy) && !In(FPLm2, cx, cy);
    else if (Contains1)
      drop = !In(FPLmax1, cx, cy);
    else if (Contains2)
      drop = !In(FPLmax2, cx, cy);
    else
      drop = (In(FPLmax1, cx, cy) && !In(FPLm1, cx, cy)) || (In(FPLmax2, cx, cy) && !In(FPLm2, cx, cy)) ||
             (!In(FPLm1, cx, cy) && !In(FPLm2, cx, cy) && !In(FPLm3, cx, cy));
    if (drop) FMesh3.DelFT(i);
  }
  Output.PrepareTables(FMesh3);
  for (int i = 0; i < nTri; ++i) {
    if (!FMesh3.ValidFT(i)) continue;
    H.Step();
    if (H.Stopped()) return;
    Output.UseTriangle(FMesh3, i);
  }
  Output.FinishFaces(FMesh3, Cfg.tipM3D);
  if (Output.NPts == 0 || Output.NFaces == 0) return;
  TTerrainRun& run = TerrainRun();
  R.FMsus.SetCulGen(run.ResultColor);
  R.FMjos.SetCulGen(run.ResultColor2);
  auto colourAt = [&](double x, double y) {
    if (In(FPLm1, x, y)) return R.FMsus.GetCulTri(x, y);
    if (In(FPLm2, x, y)) return R.FMjos.GetCulTri(x, y);
    return run.ResultColor;
  };
  for (int q = 0; Output.Quads && q < FMesh3.GetQuadSize(); ++q) {
    H.Step();
    H.Step();
    if (H.Stopped()) return;
    const QuadRec r = FMesh3.GetQuad(q);
    const double x = (FMesh3.GetPT(r.A).X + FMesh3.GetPT(r.B).X + FMesh3.GetPT(r.C).X + FMesh3.GetPT(r.D).X) / 4;
    const double y = (FMesh3.GetPT(r.A).Y + FMesh3.GetPT(r.B).Y + FMesh3.GetPT(r.C).Y + FMesh3.GetPT(r.D).Y) / 4;
    FMesh3.SetQuadColor(q, colourAt(x, y));
  }
  for (int i = 0; i < nTri; ++i) {
    if (!FMesh3.ValidFT(i)) continue;
    H.Step();
    if (H.Stopped()) return;
    FMesh3.GetFT(i, tri);
    FMesh3.SetFTColor(i, colourAt(tri.CalcXmed(), tri.CalcYmed()));
  }
  FPLm1.Clear();
  FPLm2.Clear();
  FPLm3.Clear();
  Written = WriteModelLisp(FMesh3, Output, H) && !H.Stopped();
  H.Finish();
}

void TModelRework::JoinM3D() {
  Cfg.codNivCul = false;
  H.Label(1, 4);
  H.Init(quint32((int64_t(R.FMsus.IndexTri()) + R.FMjos.IndexTri()) * 5 / 2));
  if (!JoinRebuild() || !JoinCutOutlines() || !JoinMerge()) return;
  JoinKeepAndWrite();
}

}  // namespace plovit::terrain
