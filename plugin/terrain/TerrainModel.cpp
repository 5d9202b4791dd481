// The terrain model's faces, heights and level-line tracing.
#include "TerrainModel.h"

#include <algorithm>
#include <cmath>

namespace plovit::plugin {

namespace {

TerrainModel g_terrainModel;

constexpr double kTerrainJoinTol = 1e-6;        // segment ends that join, duplicates
constexpr double kTerrainTurnTol = 0.0157;      // two chords of a quadrilateral drawn as one
constexpr double kTerrainMinChord = 1.414213562373095e-7;
constexpr double kTerrainFlatTol = 1e-8;
constexpr double kTerrainSharedTol = 1e-7;

bool TerrainSameSegment(const PlanSegment& s, const PlanSegment& t) {
  return SameSegment(s.p, s.q, t.p, t.q, kTerrainJoinTol);
}

// Marks each segment that coincides with a later one together with it: every
// later one, or (firstOnly) the first, so that shared edges vanish in pairs.
std::vector<char> TerrainMarkCoinciding(const std::vector<PlanSegment>& seg, bool firstOnly) {
  std::vector<char> marked(seg.size(), 0);
  for (size_t i = 0; i < seg.size(); ++i) {
    if (marked[i]) continue;
    for (size_t j = i + 1; j < seg.size(); ++j) {
      if (marked[j] || !TerrainSameSegment(seg[i], seg[j])) continue;
      marked[i] = marked[j] = 1;
      if (firstOnly) break;
    }
  }
  return marked;
}

// Ends compared in x and y separately, strictly.
bool TerrainEndsMeet(const Point2& a, const Point2& b) {
  return std::fabs(a.x - b.x) < kTerrainJoinTol && std::fabs(a.y - b.y) < kTerrainJoinTol;
}

// Bearing clockwise from north of the segment, in [0, 2 pi).
double TerrainAzimuth(const PlanSegment& s) { return NormalizeAngle(2.5 * kGeoPi - AngleOf(s.p, s.q)); }

}  // namespace

TerrainModel& Terrain() { return g_terrainModel; }

void TerrainModel::AddVertex(double x, double y, double z) {
  vertices.push_back({x, y, z});
  minLevel = std::min(minLevel, z);
  maxLevel = std::max(maxLevel, z);
}

bool TerrainModel::AddFace(int32_t a, int32_t b, int32_t c, int32_t d) {
  const int32_t n = VertexCount();
  for (int32_t i : {a, b, c, d})
    if (i < 0 || i >= n) return false;
  if (d == a || d == c || Near3D(V(d), V(a), 1e-6) || Near3D(V(d), V(c), 1e-6)) d = c;
  faces.push_back({a, b, c, d});
  return true;
}

void TerrainModel::Clear() {
  vertices.clear();
  faces.clear();
  levelSegments.clear();
  flatEdges.clear();
  traced.clear();
  placedBoxes.clear();
  lineLabels.clear();
  drapePieces.clear();
  drapeList.Clear();
}

void TerrainModel::Reset() {
  Clear();
  minLevel = kNoLevelLow;
  maxLevel = -kNoLevelLow;
  level = 0;
  viewTwist = 0;
}

bool TerrainModel::HeightAt(double x, double y, double& z) const {
  const Point2 p{x, y};
  auto in = [&](int32_t i, int32_t j, int32_t k) {
    const Point3 &a = V(i), &b = V(j), &c = V(k);
    if (!PointInTriangle(p, {a.x, a.y}, {b.x, b.y}, {c.x, c.y})) return false;
    z = TriangleZ(a, b, c, x, y);
    return true;
  };
  for (const ModelFace& f : faces) {
    if (f.IsTriangle()) {
      if (in(f.a, f.b, f.c)) return true;
    } else if (in(f.a, f.b, f.d) || in(f.b, f.c, f.d)) {
      return true;
    }
  }
  return false;
}

void TerrainModel::TraceLevelSegments() {
  traced.clear();
  levelSegments.clear();
  flatEdges.clear();
  const double L = level;
  for (const ModelFace& f : faces) {
    const Point3 &a = V(f.a), &b = V(f.b), &c = V(f.c), &d = V(f.d);
    const double zmin = std::min({a.z, b.z, c.z, d.z}), zmax = std::max({a.z, b.z, c.z, d.z});
    const bool quad = !f.IsTriangle();
    if (zmin <= L && L < zmax) {
      PlanSegment s1, s2;
      // a triangle face is a-b-c: its d is c
      bool has1 = TriangleLevelChord(a, b, d, L, &s1.p, &s1.q) != 0;
      bool has2 = quad && TriangleLevelChord(b, c, d, L, &s2.p, &s2.q) != 0;
      if (has1 && has2) {
        bool turned = true;
        if (Near(s2.q, s1.q, kTerrainSharedTol)) {
          std::swap(s2.p, s2.q);
        } else if (Near(s2.q, s1.p, kTerrainSharedTol)) {
          std::swap(s1.p, s1.q);
          std::swap(s2.p, s2.q);
        } else if (Near(s2.p, s1.q, kTerrainSharedTol)) {
        } else if (Near(s2.p, s1.p, kTerrainSharedTol)) {
          std::swap(s1.p, s1.q);
        } else {
          turned = false;
        }
        if (turned && std::fabs(AngleOf(s1.p, s1.q) - AngleOf(s2.p, s2.q)) < kTerrainTurnTol) {
          s1.q = s2.q;
          has2 = false;
        }
      }
      if (has1 && Dist2D(s1.p, s1.q) >= kTerrainMinChord) levelSegments.push_back(s1);
      if (has2 && Dist2D(s2.p, s2.q) >= kTerrainMinChord) levelSegments.push_back(s2);
    } else if (std::fabs(L - zmin) <= kTerrainFlatTol && std::fabs(zmin - zmax) <= kTerrainFlatTol) {
      const Point2 pa{a.x, a.y}, pb{b.x, b.y}, pc{c.x, c.y}, pd{d.x, d.y};
      flatEdges.push_back({pa, pb});
      flatEdges.push_back({pb, pd});
      flatEdges.push_back({pd, pa});
      if (quad) {
        flatEdges.push_back({pb, pc});
        flatEdges.push_back({pc, pd});
        flatEdges.push_back({pd, pb});
      }
    }
  }
}

void TerrainModel::ChainLevelSegments() {
  std::vector<PlanSegment>& seg = levelSegments;
  const size_t n = seg.size();
  std::vector<char> marked = TerrainMarkCoinciding(seg, false);
  for (size_t s = 0; s < n; ++s) {
    if (marked[s]) continue;
    // the start: the greatest y of a first end point, then the first near tie
    // with a smaller azimuth
    size_t start = s;
    for (size_t i = s; i < n; ++i)
      if (!marked[i] && seg[i].p.y > seg[start].p.y) start = i;
    for (size_t i = s; i < n; ++i) {
      if (marked[i] || i == start || !(std::fabs(seg[i].p.y - seg[start].p.y) < kTerrainJoinTol)) continue;
      if (TerrainAzimuth(seg[i]) < TerrainAzimuth(seg[start])) start = i;
      break;
    }
    std::swap(seg[start], seg[s]);
    marked[s] = 1;
    Point2 front = seg[s].p, back = seg[s].q;
    std::vector<Point2> frontSide, backSide;
    for (bool attached = true; attached;) {
      attached = false;
      for (size_t i = s + 1; i < n; ++i) {
        if (marked[i]) continue;
        const PlanSegment& t = seg[i];
        if (TerrainEndsMeet(t.p, front)) {
          front = t.q;
          frontSide.push_back(front);
        } else if (TerrainEndsMeet(t.q, front)) {
          front = t.p;
          frontSide.push_back(front);
        } else if (TerrainEndsMeet(t.p, back)) {
          back = t.q;
          backSide.push_back(back);
        } else if (TerrainEndsMeet(t.q, back)) {
          back = t.p;
          backSide.push_back(back);
        } else {
          continue;
        }
        marked[i] = 1;
        attached = true;
      }
    }
    VertexList line;
    line.Reset();
    line.Resize(static_cast<int>(frontSide.size() + backSide.size() + 2));
    int k = 0;
    for (auto it = frontSide.rbegin(); it != frontSide.rend(); ++it) line.SetVertex(k++, *it, 0);
    line.SetVertex(k++, seg[s].p, 0);
    line.SetVertex(k++, seg[s].q, 0);
    for (const Point2& p : backSide) line.SetVertex(k++, p, 0);
    line.ComputeLength();
    line.UpdateClosed();
    line.ReverseIfEndsHighest();
    traced.push_back(std::move(line));
  }
  levelSegments.clear();
}

void TerrainModel::TraceFlatOutlines() {
  if (flatEdges.empty()) return;
  const size_t m = flatEdges.size();
  const std::vector<char> marked = TerrainMarkCoinciding(flatEdges, true);
  levelSegments.clear();
  for (size_t i = 0; i < m; ++i)
    if (!marked[i]) levelSegments.push_back(flatEdges[i]);
  ChainLevelSegments();
}

void TerrainModel::TraceLevel(double at) {
  level = at;
  TraceLevelSegments();
  ChainLevelSegments();
  TraceFlatOutlines();
}

}  // namespace plovit::plugin
