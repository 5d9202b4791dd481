#include "MakeModel.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "GeoTolerance.h"
#include "MeshChunks.h"
#include "TerrainRequest.h"

namespace plovit::terrain {

namespace {

constexpr double kMinPlanLength = 1e-8;
constexpr double kInsideEps = 1e-8;

double PlanLength(const TLine3Drec& l) { return std::hypot(l.X2 - l.X1, l.Y2 - l.Y1); }

}  // namespace

void TLevelColors::SetLevelIntervals() {
  const int n = int(palette.size());
  nrInterv = n + 1;
  deltaZ = (zmax - zmin) / double(n + 1);
}

int32_t TLevelColors::LevelColor(double z) const {
  const int n = int(palette.size());
  if (n == 0) return modelColor;
  auto colour = [this](int k) { return int32_t(uint8_t(palette[k - 1])); };
  if (!(std::fabs(deltaZ) > 1e-8)) return colour(1);
  // std::nearbyint rounds halves to even in the default rounding mode.
  const double k = std::nearbyint((z - zmin) / deltaZ - 0.5);
  if (k < 1) return colour(1);
  if (k > n) return colour(n);
  return colour(int(k));
}

TModelBuild::TModelBuild(TTerrainRequest& request, const CfgM3DRec& cfg, const TModelJobHooks& hooks)
    : Cfg(cfg), R(request), H(hooks) {
  Levels.palette = cfg.palNivCul;
  Levels.modelColor = TerrainRun().ModelColor;
}

bool TModelBuild::ReportMeshError(const TMesh& mesh) {
  if (mesh.MsgErr == 0) return false;
  ReportTerrainError(mesh.MsgErr, mesh.GetTextMsgErr(), mesh.GetPt1Err(), mesh.GetPt2Err());
  return true;
}

void TModelBuild::InitializeWidened(TMesh& mesh) const {
  const double w = R.FXmax - R.FXmin, h = R.FYmax - R.FYmin;
  mesh.Initialize(R.FXmin - w / 2, R.FYmin - h / 2, R.FXmax + w / 2, R.FYmax + h / 2);
}

bool TModelBuild::InsertBreaklines(TMesh& mesh) {
  const TLine3DList& brk = R.FLstLnBrk;
  if (brk.Count() == 0) return true;
  for (int pass = 0; pass < 2; ++pass)
    for (int i = 0; i < brk.Count(); ++i) {
      const TLine3Drec l = brk.GetLine(i);
      if (!(PlanLength(l) > kMinPlanLength)) continue;
      H.Step();
      if (H.Stopped()) return false;
      mesh.InsertEdge(l.X1, l.Y1, l.Z1, l.X2, l.Y2, l.Z2, itClosestTwoSides);
      if (ReportMeshError(mesh)) return false;
    }
  mesh.SetAllEdgesConstrained(false);
  for (int i = 0; i < brk.Count(); ++i) {
    const TLine3Drec l = brk.GetLine(i);
    if (!(PlanLength(l) > kMinPlanLength)) continue;
    H.Step();
    if (H.Stopped()) return false;
    mesh.SetEdgeConstrained(l.X1, l.Y1, l.X2, l.Y2, true);
  }
  return true;
}

bool TModelBuild::InsertLimitEdges(TMesh& mesh, bool forModel) {
  const TPoly2D& lim = R.FPlCnt;
  const int n = lim.Count();
  if (n < 2) return true;
  TPt2DRec prev = lim.GetPoint(n - 1);
  for (int i = 0; i < n; ++i) {
    H.Step();
    if (H.Stopped()) return false;
    const TPt2DRec cur = lim.GetPoint(i);
    const bool ok = mesh.InsertEdgeInterpTri(prev.X, prev.Y, cur.X, cur.Y, !forModel, itLeftRightAB);
    if (ok && ReportMeshError(mesh)) return false;
    if (!ok) {
      const QString p1 = RealToText8(prev.X) + QLatin1Char(' ') + RealToText8(prev.Y);
      const QString p2 = RealToText8(cur.X) + QLatin1Char(' ') + RealToText8(cur.Y);
      if (forModel) {
        ReportTerrainError(kMsgLimitSideBuild, {}, p1, p2);
      } else {
        const QString text = QStringLiteral("(") + RealToText8(prev.X) + QStringLiteral(" , ") + RealToText8(prev.Y) +
                             QStringLiteral(") - (") + RealToText8(cur.X) + QStringLiteral(" , ") +
                             RealToText8(cur.Y) + QStringLiteral(")");
        ReportTerrainError(kMsgLimitSide, text, p1, p2);
      }
      return false;
    }
    prev = cur;
  }
  return true;
}

bool TModelBuild::InsideLimit(const TTriangle3D& tri) const { return TriangleInside(R.FPlCnt, tri); }

bool TModelBuild::TriangleInside(const TPoly2D& lim, const TTriangle3D& tri) {
  if (!lim.PointIsInside(tri.CalcXmed(), tri.CalcYmed(), true, kInsideEps)) return false;
  for (int k = 0; k < 3; ++k)
    if (!lim.PointIsInside(tri.X(k), tri.Y(k), true, kInsideEps)) return false;
  return true;
}

namespace {

// The piece of the level's line across the triangle with these corners:
// where each of the first two sides whose heights take in the level's
// (lower end included) meets it, from the side's first corner; false when
// fewer than two sides do. (The corners' heights are known to lie about it.)
bool LevelCrossing(const TPt3DRec (&p)[3], double z, TFaceCut& cut) {
  int count = 0;
  for (int s = 0; s < 3 && count < 2; ++s) {
    const TPt3DRec &a = p[s], &b = p[(s + 1) % 3];
    const double dz = std::fabs(b.Z - a.Z);
    if (!(dz > 0)) continue;
    if (!(std::min(a.Z, b.Z) <= z && z < std::max(a.Z, b.Z))) continue;
    const double dx = b.X - a.X, dy = b.Y - a.Y;
    // (a side of no plan length leaves the place at its first corner)
    const bool long2D = std::isfinite(dx) && std::isfinite(dy) ? dx != 0 || dy != 0 : std::hypot(dx, dy) > 0;
    double x = a.X, y = a.Y;
    if (long2D) {
      const double t = std::fabs(z - a.Z) / dz;
      x += dx * t;
      y += dy * t;
    }
    if (count++ == 0) {
      cut.sideA = s, cut.ax = x, cut.ay = y;
    } else {
      cut.sideB = s, cut.bx = x, cut.by = y;
    }
  }
  return count == 2;
}

}  // namespace

TFaceCuts TModelBuild::LevelCuts(int nTri, int nLevels, size_t& met) {
  auto level = [&](int k) { return Levels.zmin + k * Levels.deltaZ; };
  // Found by workers over consecutive runs of the list, each triangle read
  // once for every level it crosses; each run keeps its pieces in the
  // list's order, put together after level by level, run by run.
  struct TPieceRun {
    TFaceCuts pieces;
    std::vector<double, TUninitAlloc<double>> lengths;
    std::vector<size_t> perLevel;
    size_t met = 0;
  };
  std::vector<TPieceRun> runs(static_cast<size_t>(Workers()));
  const bool rising = Levels.deltaZ > 0;
  // Rising levels, few enough: each point's place among them, the levels at
  // or below its height and those below it. A triangle then crosses the
  // levels above its lowest corner's first count up to its highest
  // corner's second, so one that crosses none is told without reading its
  // corners. (A height that is no number: its triangles are read as below.)
  constexpr uint16_t kNoPlace = 0xFFFF;
  const bool byPlace = rising && nLevels < int(kNoPlace);
  std::vector<std::array<uint16_t, 2>> place;
  if (byPlace) {
    place.resize(size_t(FMesh3.GetPTSize()));
    ForChunks(place.size(), 65536, [&](size_t, size_t from, size_t to) {
      for (size_t v = from; v < to; ++v) {
        const double z = FMesh3.GetPT(int(v)).Z;
        if (!std::isfinite(z)) {
          place[v] = {kNoPlace, kNoPlace};
          continue;
        }
        int atOrBelow = int(std::clamp(std::floor((z - Levels.zmin) / Levels.deltaZ), 0.0, double(nLevels)));
        while (atOrBelow < nLevels && level(atOrBelow + 1) <= z) ++atOrBelow;
        while (atOrBelow > 0 && level(atOrBelow) > z) --atOrBelow;
        int below = atOrBelow;
        while (below > 0 && !(level(below) < z)) --below;
        place[v] = {uint16_t(atOrBelow), uint16_t(below)};
      }
    });
  }
  const size_t chunks = ForChunks(size_t(nTri), 16384, [&](size_t chunk, size_t from, size_t to) {
    TPieceRun& run = runs[chunk];
    run.perLevel.assign(size_t(nLevels), 0);
    // (room for a piece every other triangle: address space until written)
    run.pieces.reserve((to - from) / 2 + 16);
    run.lengths.reserve((to - from) / 2 + 16);
    TFaceCut cut;
    TPt3DRec p[3];
    // The piece of level k across triangle i (its corners read into p).
    auto piece = [&](int i, const TriIdRec& r, int k) {
      const double z = level(k);
      ++run.met;
      if (!LevelCrossing(p, z, cut)) return;
      // a piece that comes to a point is no piece
      const double length = std::hypot(cut.bx - cut.ax, cut.by - cut.ay);
      if (length <= EpsGeoZero) return;
      cut.tri = i;
      cut.face = {r.A, r.B, r.C};
      cut.level = k;
      cut.z = z;
      run.pieces.push_back(cut);
      run.lengths.push_back(length);
      ++run.perLevel[size_t(k - 1)];
    };
    auto placeOf = [&](int32_t v) {
      return v >= 0 && size_t(v) < place.size() ? place[size_t(v)] : std::array<uint16_t, 2>{kNoPlace, kNoPlace};
    };
    for (int i = int(from); i < int(to); ++i) {
      if (!FMesh3.ValidFT(i)) continue;
      // the corners' heights only, as the triangle would give them
      const TriIdRec r = FMesh3.LstTri().GetTri(i);
      if (byPlace) {
        const std::array<uint16_t, 2> a = placeOf(r.A), b = placeOf(r.B), c = placeOf(r.C);
        if (a[0] != kNoPlace && b[0] != kNoPlace && c[0] != kNoPlace) {
          const int first = std::min({a[0], b[0], c[0]}) + 1, last = std::max({a[1], b[1], c[1]});
          if (first > last) continue;
          p[0] = FMesh3.GetPT(r.A), p[1] = FMesh3.GetPT(r.B), p[2] = FMesh3.GetPT(r.C);
          for (int k = first; k <= last; ++k) piece(i, r, k);
          continue;
        }
      }
      p[0] = FMesh3.GetPT(r.A), p[1] = FMesh3.GetPT(r.B), p[2] = FMesh3.GetPT(r.C);
      const double lo = std::min({p[0].Z, p[1].Z, p[2].Z}), hi = std::max({p[0].Z, p[1].Z, p[2].Z});
      if (!(lo < hi)) continue;
      // The levels near the triangle's heights, each then tested exactly.
      double k0 = 1, k1 = nLevels;
      if (rising) {
        k0 = std::max(k0, std::floor((lo - Levels.zmin) / Levels.deltaZ) - 1);
        k1 = std::min(k1, std::ceil((hi - Levels.zmin) / Levels.deltaZ) + 1);
      }
      int k = int(k0);
      // Rising levels: those below the triangle skipped, the loop ended at
      // the first above it.
      if (rising)
        while (k <= int(k1) && !(lo < level(k))) ++k;
      for (; k <= int(k1); ++k) {
        const double z = level(k);
        if (!(lo < z && z < hi)) {
          if (rising) break;
          continue;
        }
        piece(i, r, k);
      }
    }
  });
  met = 0;
  // Where each run's pieces of each level go.
  std::vector<size_t> at(size_t(nLevels) * chunks);
  size_t kept = 0;
  for (size_t k = 0; k < size_t(nLevels); ++k)
    for (size_t c = 0; c < chunks; ++c) {
      at[k * chunks + c] = kept;
      kept += runs[c].perLevel[k];
    }
  for (size_t c = 0; c < chunks; ++c) met += runs[c].met;
  TFaceCuts cuts(kept);
  std::vector<double, TUninitAlloc<double>> lengths(kept);
  for (size_t c = 0; c < chunks; ++c) {
    const TPieceRun& run = runs[c];
    for (size_t n = 0; n < run.pieces.size(); ++n) {
      size_t& slot = at[size_t(run.pieces[n].level - 1) * chunks + c];
      cuts[slot] = run.pieces[n];
      lengths[slot++] = run.lengths[n];
    }
  }
  for (size_t n = 0; n < kept; ++n) LevelLengths[size_t(cuts[n].level - 1)] += lengths[n];
  return cuts;
}

bool TModelBuild::ColourLevels() {
  const bool hasLimit = R.FPlCnt.Count() > 0;
  const bool quads = Cfg.tipM3D == 0;
  H.Label(2, 3);
  if (FMesh3.GetFTSize() == 0) FMesh3.LoadTriangles(false, quads);
  const int nTri = FMesh3.GetFTSize();
  if (CountValid(FMesh3) == 0) {
    ReportTerrainError(kMsgNoTriangle, {}, {}, {});
    return false;
  }
  Levels.zmin = R.FZmin;
  Levels.zmax = R.FZmax;
  Levels.SetLevelIntervals();
  if (hasLimit) H.Init(quint32(nTri));
  TTriangle3D tri;
  if (hasLimit) {
    Levels.zmin = 1.6e306;
    Levels.zmax = -1.6e306;
    for (int i = 0; i < nTri; ++i) {
      if (!FMesh3.ValidFT(i)) continue;
      H.Step();
      if (H.Stopped()) return false;
      FMesh3.GetFT(i, tri);
      if (InsideLimit(tri)) {
        for (int k = 0; k < 3; ++k) {
          Levels.zmin = std::min(Levels.zmin, tri.Z(k));
          Levels.zmax = std::max(Levels.zmax, tri.Z(k));
        }
      } else {
        FMesh3.DelFT(i);
      }
    }
  }
  Levels.SetLevelIntervals();
  if (Levels.nrInterv > 1) {
    // The segments come from the triangles as loaded before any level line:
    // each triangle a level crosses (strictly between its lowest and highest
    // corner) gives a piece of that level's line, with the sides its ends
    // lie on, the levels one after another, each over the triangles it
    // crosses in the order of the list.
    const int nLevels = Levels.nrInterv - 1;
    LevelLengths.assign(size_t(nLevels), 0.0);
    size_t pieces = 0;
    TFaceCuts cuts = LevelCuts(nTri, nLevels, pieces);
    // One step a piece, in the order of the pieces.
    H.Init(quint32(std::min<size_t>(pieces, 0xFFFFFFFFu)));
    for (size_t p = 0; p < pieces; ++p) {
      H.Step();
      if (H.Stopped()) return false;
    }
    // Traced into the triangle list where the pieces allow it (every side
    // counting as constrained); otherwise cut into the mesh one by one,
    // every side constrained, and the list loaded again.
    if (!FMesh3.TraceCuts(cuts, quads)) {
      FMesh3.SetAllEdgesConstrained(true);
      for (const TFaceCut& c : cuts) {
        FMesh3.InsertEdge(c.ax, c.ay, c.z, c.bx, c.by, c.z, itForcedAlongAB);
        if (ReportMeshError(FMesh3)) return false;
      }
      FMesh3.DelAllTriangles();
      FMesh3.LoadTriangles(false, quads);
    }
    if (ReportMeshError(FMesh3)) return false;
  } else {
    FMesh3.DelAllTriangles();
    FMesh3.LoadTriangles(false, quads);
  }
  H.Finish();
  return true;
}

void TModelBuild::MakeM3D() {
  TTerrainRun& run = TerrainRun();
  run.ResultColor = 256;
  const bool hasLimit = R.FPlCnt.Count() > 0;
  const int nSteps = Cfg.codNivCul ? 3 : 2;
  H.Label(1, nSteps);
  const int nBrk = R.FLstLnBrk.Count();
  H.Init(quint32(int64_t(nBrk) * 2 + R.FPtLst.Count() + R.FPlCnt.Count()));
  InitializeWidened(FMesh3);
  if (!InsertBreaklines(FMesh3)) return;
  FMesh3.SetLstLnBrk(&R.FLstLnBrk);
  for (int i = 0; i < R.FPtLst.Count(); ++i) {
    H.Step();
    if (H.Stopped()) return;
    const TPt3DRec p = R.FPtLst.GetPoint(i);
    FMesh3.InsertSite(p.X, p.Y, p.Z);
    if (ReportMeshError(FMesh3)) return;
  }
  // The model covers the whole hull of its points, the border included.
  FMesh3.CloseHull();
  if (ReportMeshError(FMesh3)) return;
  if (hasLimit) {
    FMesh3.SetAllEdgesConstrained(true);
    if (!InsertLimitEdges(FMesh3, true)) return;
  }
  // The triangulation hands out its triangle list (with the neighbours
  // when quadrilaterals are made) once built; the bands start from it.
  FMesh3.LoadTriangles(false, Cfg.tipM3D == 0);
  H.Finish();
  if (Cfg.codNivCul && !ColourLevels()) return;
  H.Label(nSteps, nSteps);
  const int nTri = FMesh3.GetFTSize();
  if (CountValid(FMesh3) == 0) {
    ReportTerrainError(kMsgNoTriangle, {}, {}, {});
    return;
  }
  const int64_t pts = FMesh3.GetPTSize() - 4;
  int64_t count = (hasLimit ? nTri : 0) + (Cfg.codNivCul ? nTri : 0) +
                  (NeedsSingleFaces(pts, nTri) ? nTri : pts + nTri) +
                  (Cfg.codVizModel ? FMesh3.GetPTSize() + nTri + nBrk - 4 : 0);
  H.Init(quint32(count));
  Output.PrepareTables(FMesh3);
  TTriangle3D tri;
  if (!hasLimit) {
    Output.UseAllPoints();
  } else {
    for (int i = 0; i < nTri; ++i) {
      if (!FMesh3.ValidFT(i)) continue;
      H.Step();
      if (H.Stopped()) return;
      FMesh3.GetFT(i, tri);
      if (InsideLimit(tri))
        Output.UseTriangle(FMesh3, i);
      else
        FMesh3.DelFT(i);
    }
  }
  Output.FinishFaces(FMesh3, Cfg.tipM3D);
  if (Output.NPts == 0 || Output.NFaces == 0) {
    Cfg.codVizModel = false;
    return;
  }
  if (Cfg.codNivCul) {
    for (int q = 0; Output.Quads && q < FMesh3.GetQuadSize(); ++q) {
      H.Step();
      H.Step();
      if (H.Stopped()) return;
      const QuadRec r = FMesh3.GetQuad(q);
      const double z = (FMesh3.GetPT(r.A).Z + FMesh3.GetPT(r.B).Z + FMesh3.GetPT(r.C).Z + FMesh3.GetPT(r.D).Z) / 4;
      FMesh3.SetQuadColor(q, Levels.LevelColor(z));
    }
    for (int i = 0; i < nTri; ++i) {
      if (!FMesh3.ValidFT(i)) continue;
      H.Step();
      if (H.Stopped()) return;
      FMesh3.GetFT(i, tri);
      FMesh3.SetFTColor(i, Levels.LevelColor(tri.CalcZmed()));
    }
  }
  if (!WriteModelLisp(FMesh3, Output, H)) {
    Cfg.codVizModel = false;
    return;
  }
  if (H.Stopped()) return;
  if (Cfg.codVizModel && !WriteModelViewFile(FMesh3, Output, R.FLstLnBrk, H)) {
    Cfg.codVizModel = false;
    return;
  }
  Written = !H.Stopped();
  H.Finish();
}

int CountValid(const TMesh& mesh) {
  int n = 0;
  for (int i = 0; i < mesh.GetFTSize(); ++i)
    if (mesh.ValidFT(i)) ++n;
  return n;
}

}  // namespace plovit::terrain
