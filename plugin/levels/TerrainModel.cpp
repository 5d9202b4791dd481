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

// Dist2D(a, b) <= kTerrainJoinTol, as it answers: the square of the
// distance decides unless it lies within a hair of the tolerance's.
bool TerrainWithinJoin(const Point2& a, const Point2& b) {
  constexpr double t2 = kTerrainJoinTol * kTerrainJoinTol;
  const double dx = b.x - a.x, dy = b.y - a.y, d2 = dx * dx + dy * dy;
  if (d2 > t2 * (1 + 1e-9)) return false;
  if (d2 < t2 * (1 - 1e-9)) return true;
  return Dist2D(a, b) <= kTerrainJoinTol;
}

// SameSegment(s.p, s.q, t.p, t.q, kTerrainJoinTol).
bool TerrainSameSegment(const PlanSegment& s, const PlanSegment& t) {
  return (TerrainWithinJoin(t.p, s.p) && TerrainWithinJoin(t.q, s.q)) ||
         (TerrainWithinJoin(t.q, s.p) && TerrainWithinJoin(t.p, s.q));
}

// The segments' end points in cells of a plan grid, so that the ends near a
// point are found without scanning them all. A cell is wider than the join
// tolerance: ends within it lie in neighbouring cells.
class TerrainEndGrid {
 public:
  // Built in the lists of the model's scratch, whose room stays for the next
  // grid.
  TerrainEndGrid(const std::vector<PlanSegment>& seg, TerrainModel::ChainScratch& room)
      : seg_(seg), table_(room.gridTable), next_(room.gridNext), cellOf_(room.cellOf) {
    // The cells in open addressing, each holding a tag of its key (never 0,
    // the tag of an empty slot) and the first of its ends (2 id for a
    // segment's first end, 2 id + 1 for its second), the others linked
    // through next. Cells whose keys share home and tag are one: a
    // collision only adds candidates.
    const size_t ends = seg.size() * 2;
    size_t size = 16;
    while (size < ends + ends / 4) size <<= 1;
    table_.assign(size, TerrainModel::ChainScratch::GridCell{});
    mask_ = size - 1;
    next_.resize(ends);
    cellOf_.resize(ends);
    for (size_t e = 0; e < ends; ++e) {
      const Point2& p = e % 2 ? seg[e / 2].q : seg[e / 2].p;
      const double sx = p.x * kPerCell, sy = p.y * kPerCell;
      const int64_t cx = CellOfScaled(sx), cy = CellOfScaled(sy);
      const uint64_t h = Hash(cx, cy);
      const uint32_t tag = Tag(h);
      size_t i = static_cast<size_t>(h) & mask_;
      for (;; i = (i + 1) & mask_) {
        const uint32_t t = table_[i].tag;
        if ((t == 0) | (t == tag)) break;
      }
      TerrainModel::ChainScratch::GridCell& c = table_[i];
      next_[e] = c.first;
      c.first = static_cast<int32_t>(e);
      c.tag = tag;
      // the end's cell, or its complement when the square round the end
      // reaches past the cell
      const int32_t cell = static_cast<int32_t>(i);
      cellOf_[e] = InsideCell(sx, cx) && InsideCell(sy, cy) ? cell : ~cell;
    }
  }
  // Calls f(end, point) for each end in the cells that a square of a little
  // more than the join tolerance round p touches.
  template <typename F>
  void Near(const Point2& p, F&& f) const {
    constexpr double r = kReach;
    const int64_t x0 = Cell(p.x - r), x1 = Cell(p.x + r), y0 = Cell(p.y - r), y1 = Cell(p.y + r);
    for (int64_t cx = x0; cx <= x1; ++cx)
      for (int64_t cy = y0; cy <= y1; ++cy) {
        const uint64_t h = Hash(cx, cy);
        const uint32_t tag = Tag(h);
        for (size_t i = static_cast<size_t>(h) & mask_; table_[i].tag != 0; i = (i + 1) & mask_)
          if (table_[i].tag == tag) {
            Each(i, f);
            break;
          }
      }
  }
  // The same for the end e at p: a square within the end's own cell is
  // looked up no further.
  template <typename F>
  void NearEnd(size_t e, const Point2& p, F&& f) const {
    const int32_t c = cellOf_[e];
    if (c >= 0)
      Each(static_cast<size_t>(c), f);
    else
      Near(p, f);
  }

 private:
  template <typename F>
  void Each(size_t cell, F&& f) const {
    for (int32_t e = table_[cell].first; e >= 0; e = next_[static_cast<size_t>(e)]) {
      const PlanSegment& s = seg_[static_cast<size_t>(e) / 2];
      f(e, e % 2 ? s.q : s.p);
    }
  }
  static constexpr double kReach = 1.5 * kTerrainJoinTol;
  // Wide enough that the square round a point mostly lies in one cell (a
  // point's cell by a product, the same for every point).
  static constexpr double kCell = 64 * kTerrainJoinTol;
  static constexpr double kPerCell = 1 / kCell;
  // A coordinate's cell: floor(v / kCell) within +-4e18 (a NaN at the low
  // end), by truncation (floor is a call without SSE4.1).
  static int64_t Cell(double v) { return CellOfScaled(v * kPerCell); }
  static int64_t CellOfScaled(double c) {
    if (c > 4e18) return int64_t(4e18);
    if (!(c >= -4e18)) return int64_t(-4e18);
    const int64_t t = static_cast<int64_t>(c);
    return static_cast<double>(t) > c ? t - 1 : t;
  }
  // Whether every coordinate within the reach of v (scaled c, in cell k)
  // falls in cell k: c is at least 1/32 of a cell from the cell's sides
  // (the reach is 3/128 of a cell), and small enough that its rounding is
  // far below that (a cell number under 2^40: errors under 2^-12 cells).
  static bool InsideCell(double c, int64_t k) {
    const double f = c - static_cast<double>(k);
    return std::fabs(c) < 0x1p40 && f >= 1.0 / 32 && f <= 31.0 / 32;
  }
  // A mix of both indices: its low bits are the cell's home slot, its high
  // half the tag.
  static uint64_t Hash(int64_t x, int64_t y) {
    uint64_t h = static_cast<uint64_t>(x) * 0x9E3779B97F4A7C15ull ^ (static_cast<uint64_t>(y) + 0x632BE59BD9B4E019ull);
    h ^= h >> 29;
    h *= 0xBF58476D1CE4E5B9ull;
    return h ^ (h >> 32);
  }
  static uint32_t Tag(uint64_t h) { return static_cast<uint32_t>(h >> 32) | 1; }
  const std::vector<PlanSegment>& seg_;
  std::vector<TerrainModel::ChainScratch::GridCell>& table_;
  std::vector<int32_t>& next_;
  std::vector<int32_t>& cellOf_;
  size_t mask_ = 0;
};

// The segments after i, not marked, that coincide with it (an end of each
// lies near i's first end), added to later (a segment may come twice).
void TerrainCoincidingAfter(const std::vector<PlanSegment>& seg, size_t i, const std::vector<char>& marked,
                            int32_t end, std::vector<int32_t>& later) {
  const size_t j = static_cast<size_t>(end) / 2;
  if (j <= i || marked[j]) return;
  // one of j's ends within the join tolerance of i's second end, or no match
  const PlanSegment &s = seg[i], &t = seg[j];
  if (std::fabs(t.p.x - s.q.x) > 2 * kTerrainJoinTol && std::fabs(t.q.x - s.q.x) > 2 * kTerrainJoinTol) return;
  if (TerrainSameSegment(s, t)) later.push_back(static_cast<int32_t>(j));
}

// Marks i and the segments in later that coincide with it: every one, or
// (firstOnly) the first, so that shared edges vanish in pairs.
void TerrainMarkLater(size_t i, bool firstOnly, std::vector<char>& marked, std::vector<int32_t>& later) {
  if (later.empty()) return;
  std::sort(later.begin(), later.end());
  for (int32_t j : later) {
    marked[i] = marked[static_cast<size_t>(j)] = 1;
    if (firstOnly) break;
  }
}

// Marks each segment that coincides with a later one together with it: every
// later one, or (firstOnly) the first, so that shared edges vanish in pairs.
// The marks go to marked; later is a list to work in.
void TerrainMarkCoinciding(const std::vector<PlanSegment>& seg, bool firstOnly, const TerrainEndGrid& grid,
                           std::vector<char>& marked, std::vector<int32_t>& later) {
  marked.assign(seg.size(), 0);
  for (size_t i = 0; i < seg.size(); ++i) {
    if (marked[i]) continue;
    later.clear();
    grid.NearEnd(2 * i, seg[i].p, [&](int32_t end, const Point2&) { TerrainCoincidingAfter(seg, i, marked, end, later); });
    TerrainMarkLater(i, firstOnly, marked, later);
  }
}

// A chord at least kTerrainMinChord long (as Dist2D says; the square of the
// length tells most chords without the root).
bool LongEnough(const PlanSegment& s) {
  const double dx = s.q.x - s.p.x, dy = s.q.y - s.p.y, d2 = dx * dx + dy * dy;
  return d2 >= 4 * kTerrainMinChord * kTerrainMinChord || Dist2D(s.p, s.q) >= kTerrainMinChord;
}

// Ends compared in x and y separately, strictly.
bool TerrainEndsMeet(const Point2& a, const Point2& b) {
  return (std::fabs(a.x - b.x) < kTerrainJoinTol) & (std::fabs(a.y - b.y) < kTerrainJoinTol);
}

// Bearing clockwise from north of the segment, in [0, 2 pi).
double TerrainAzimuth(const PlanSegment& s) { return NormalizeAngle(2.5 * kGeoPi - AngleOf(s.p, s.q)); }

// In one pass over the grid: the segments that coincide with a later one
// marked together with it (as TerrainMarkCoinciding with every later one),
// and the segments with an end that meets each end (2 id for the first
// end, 2 id + 1 for the second; a line's ends are always ends of its
// segments). A segment's own ends are left out of its lists: they are the
// ends of a line only once it is marked.
void TerrainFindMeetingEnds(const std::vector<PlanSegment>& seg, const TerrainEndGrid& grid,
                            TerrainModel::ChainScratch& c) {
  const size_t n = seg.size();
  std::vector<char>& marked = c.marked;
  std::vector<int32_t>& later = c.later;
  std::vector<int32_t>& meetFirst = c.meetFirst;
  std::vector<int32_t>& meetIds = c.meetIds;
  marked.assign(n, 0);
  meetFirst.resize(2 * n + 1);
  meetFirst[0] = 0;
  meetIds.clear();
  meetIds.reserve(2 * n + 16);
  for (size_t i = 0; i < n; ++i) {
    const Point2 p = seg[i].p, q = seg[i].q;
    const bool alone = !marked[i];
    later.clear();
    grid.NearEnd(2 * i, p, [&](int32_t end, const Point2& at) {
      if (static_cast<size_t>(end) / 2 == i) return;
      if (TerrainEndsMeet(at, p)) meetIds.push_back(end / 2);
      if (alone) TerrainCoincidingAfter(seg, i, marked, end, later);
    });
    meetFirst[2 * i + 1] = static_cast<int32_t>(meetIds.size());
    grid.NearEnd(2 * i + 1, q, [&](int32_t end, const Point2& at) {
      if (static_cast<size_t>(end) / 2 != i && TerrainEndsMeet(at, q)) meetIds.push_back(end / 2);
    });
    meetFirst[2 * i + 2] = static_cast<int32_t>(meetIds.size());
    TerrainMarkLater(i, false, marked, later);
  }
}

// Grows the line that starts with the (marked) segment at position s at both
// ends: pass after pass over the positions after s, each taking the next
// unmarked one that meets an end, until a pass takes none. The points added
// at the front and at the back go to the scratch's two sides.
void TerrainGrowLine(const std::vector<PlanSegment>& seg, size_t s, TerrainModel::ChainScratch& c) {
  const size_t n = seg.size();
  std::vector<char>& marked = c.marked;
  const std::vector<int32_t>& meetFirst = c.meetFirst;
  const std::vector<int32_t>& meetIds = c.meetIds;
  const std::vector<uint32_t>& posOf = c.posOf;
  const std::vector<uint32_t>& idAt = c.idAt;
  std::vector<Point2>& frontSide = c.frontSide;
  std::vector<Point2>& backSide = c.backSide;
  auto mark = [&](size_t pos) {
    marked[pos] = 1;
    c.yLive[pos] = -HUGE_VAL;
  };
  Point2 front = seg[s].p, back = seg[s].q;
  size_t frontEnd = 2 * idAt[s], backEnd = 2 * idAt[s] + 1;
  frontSide.clear();
  backSide.clear();
  for (bool attached = true; attached;) {
    attached = false;
    // the pass: the next unmarked position that meets an end as the ends
    // are at that moment
    for (size_t after = s;;) {
      size_t next = n;
      for (size_t e : {frontEnd, backEnd})
        for (int32_t k = meetFirst[e]; k < meetFirst[e + 1]; ++k) {
          const size_t pos = posOf[static_cast<size_t>(meetIds[static_cast<size_t>(k)])];
          if (pos > after && pos < next && !marked[pos]) next = pos;
        }
      if (next == n) break;
      const PlanSegment& t = seg[next];
      const size_t id = idAt[next];
      if (TerrainEndsMeet(t.p, front)) {
        front = t.q;
        frontEnd = 2 * id + 1;
        frontSide.push_back(front);
      } else if (TerrainEndsMeet(t.q, front)) {
        front = t.p;
        frontEnd = 2 * id;
        frontSide.push_back(front);
      } else if (TerrainEndsMeet(t.p, back)) {
        back = t.q;
        backEnd = 2 * id + 1;
        backSide.push_back(back);
      } else {
        back = t.p;
        backEnd = 2 * id;
        backSide.push_back(back);
      }
      mark(next);
      attached = true;
      after = next;
    }
  }
}

// Appends the grown line to traced: the front side backwards, the first
// segment, the back side.
void TerrainAppendLine(std::vector<VertexList>& traced, const PlanSegment& first, const TerrainModel::ChainScratch& c) {
  const std::vector<Point2>& frontSide = c.frontSide;
  const std::vector<Point2>& backSide = c.backSide;
  // the vertices straight, as SetVertex(k, p, 0) leaves them
  VertexList& line = traced.emplace_back();
  line.Reset();
  std::vector<ListVertex>& v = line.vertices;
  v.reserve(frontSide.size() + backSide.size() + 2);
  auto add = [&v](const Point2& p) { v.push_back({p.x, p.y, 0, 0, 0}); };
  for (auto it = frontSide.rbegin(); it != frontSide.rend(); ++it) add(*it);
  add(first.p);
  add(first.q);
  for (const Point2& p : backSide) add(p);
  line.ComputeLength();
  line.UpdateClosed();
  line.ReverseIfEndsHighest();
}

}  // namespace

TerrainModel& Terrain() { return g_terrainModel; }

void TerrainModel::AddVertex(double x, double y, double z) {
  ++generation_;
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
  ++generation_;
  return true;
}

void TerrainModel::Clear() {
  ++generation_;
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
  // Only the faces of L's band of heights, in load order (all of them when
  // the heights are not all finite); the others are neither crossed nor flat
  // at L.
  const FaceBands& bands = Bands();
  const int32_t* pick = nullptr;
  size_t picked = faces.size();
  if (bands.count > 0) {
    const double k = std::floor((L - bands.low) / bands.width);
    if (!(k >= 0 && k < bands.count)) return;
    const size_t band = static_cast<size_t>(k);
    pick = bands.faces.data() + bands.first[band];
    picked = static_cast<size_t>(bands.first[band + 1] - bands.first[band]);
  }
  // A band's faces lie scattered through the model: the record of a face a
  // few ahead and the corners of the next ones are asked for early, so that
  // their cache misses overlap.
  constexpr size_t kAhead = 8;
  auto fetch = [this](const Point3& p) {
    __builtin_prefetch(&p.x);
    __builtin_prefetch(&p.z);
  };
  for (size_t i = 0; i < picked; ++i) {
    if (pick && i + 2 * kAhead < picked) __builtin_prefetch(&faces[static_cast<size_t>(pick[i + 2 * kAhead])]);
    if (pick && i + kAhead < picked) {
      const ModelFace& g = faces[static_cast<size_t>(pick[i + kAhead])];
      fetch(V(g.a));
      fetch(V(g.b));
      fetch(V(g.c));
      fetch(V(g.d));
    }
    const ModelFace& f = faces[pick ? static_cast<size_t>(pick[i]) : i];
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
      if (has1 && LongEnough(s1)) levelSegments.push_back(s1);
      if (has2 && LongEnough(s2)) levelSegments.push_back(s2);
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

const TerrainModel::FaceBands& TerrainModel::Bands() {
  FaceBands& b = bands_;
  if (b.generation == generation_) return b;
  b.generation = generation_;
  b.count = 0;
  b.first.clear();
  b.faces.clear();
  // Each face's heights widened by twice the flat tolerance: a level outside
  // them neither crosses the face nor finds it flat.
  const double margin = 2 * kTerrainFlatTol;
  double low = HUGE_VAL, high = -HUGE_VAL;
  std::vector<std::pair<double, double>> range(faces.size());
  for (size_t i = 0; i < faces.size(); ++i) {
    const ModelFace& f = faces[i];
    const double zmin = std::min({V(f.a).z, V(f.b).z, V(f.c).z, V(f.d).z});
    const double zmax = std::max({V(f.a).z, V(f.b).z, V(f.c).z, V(f.d).z});
    if (!std::isfinite(zmin) || !std::isfinite(zmax)) return b;  // every face is scanned
    range[i] = {zmin - margin, zmax + margin};
    low = std::min(low, range[i].first);
    high = std::max(high, range[i].second);
  }
  if (faces.empty() || !(high > low)) return b;
  const int count = static_cast<int>(std::clamp<size_t>(faces.size() / 64, 1, 4096));
  const double width = (high - low) / count;
  if (!(width > 0) || !std::isfinite(width)) return b;
  // A face goes into every band its range reaches (one more each side for
  // the rounding of the band's number).
  auto bandOf = [&](double z) {
    return std::clamp(static_cast<int>(std::floor((z - low) / width)), 0, count - 1);
  };
  b.first.assign(static_cast<size_t>(count) + 1, 0);
  for (const auto& [lo, hi] : range)
    for (int k = std::max(0, bandOf(lo) - 1); k <= std::min(count - 1, bandOf(hi) + 1); ++k) ++b.first[static_cast<size_t>(k) + 1];
  for (int k = 0; k < count; ++k) b.first[static_cast<size_t>(k) + 1] += b.first[static_cast<size_t>(k)];
  b.faces.resize(static_cast<size_t>(b.first.back()));
  std::vector<int32_t> fill(b.first.begin(), b.first.end() - 1);
  for (size_t i = 0; i < range.size(); ++i)
    for (int k = std::max(0, bandOf(range[i].first) - 1); k <= std::min(count - 1, bandOf(range[i].second) + 1); ++k)
      b.faces[static_cast<size_t>(fill[static_cast<size_t>(k)]++)] = static_cast<int32_t>(i);
  b.low = low, b.width = width, b.count = count;
  return b;
}

void TerrainModel::ChainLevelSegments() {
  std::vector<PlanSegment>& seg = levelSegments;
  const size_t n = seg.size();
  // Segments are found by their ends (the grid holds them by their first
  // position, posOf follows the exchanges of start segments) and the start
  // by the greatest y of a first end point (lowest position on a tie); the
  // lines are those of scanning every segment in position order.
  // The lists are the scratch's, their room kept from level to level.
  ChainScratch& c = chain_;
  const TerrainEndGrid grid(seg, c);
  TerrainFindMeetingEnds(seg, grid, c);
  std::vector<char>& marked = c.marked;
  std::vector<uint32_t>& posOf = c.posOf;
  std::vector<uint32_t>& idAt = c.idAt;
  posOf.resize(n);
  idAt.resize(n);
  for (size_t i = 0; i < n; ++i) posOf[i] = idAt[i] = static_cast<uint32_t>(i);
  // The start of a line: the greatest y of a first end point among the
  // unmarked segments (the lowest position among equal ones), then the first
  // near tie (in position order) with a smaller azimuth. The first lines'
  // starts are found by scanning the positions' y (yLive: -inf once marked);
  // past kScanStarts lines, or when a y is not finite, from the unmarked
  // segments ordered by y, greatest first (with their ids: a segment keeps
  // its y when an exchange moves it), the head moving past the marked ones
  // at the top for good. Both give the same start.
  constexpr int kScanStarts = 16;
  std::vector<double>& yLive = c.yLive;
  yLive.resize(n);
  bool finite = true;
  for (size_t i = 0; i < n; ++i) {
    const double y = seg[i].p.y;
    finite = finite && std::isfinite(y);
    yLive[i] = marked[i] ? -HUGE_VAL : y;
  }
  std::vector<std::pair<double, size_t>>& byY = c.byY;
  byY.clear();
  bool sorted = false;
  int scanned = 0;
  size_t head = 0;
  auto sortRemaining = [&](size_t from) {
    byY.reserve(n - from);
    for (size_t pos = from; pos < n; ++pos)
      if (!marked[pos]) byY.emplace_back(seg[pos].p.y, idAt[pos]);
    std::sort(byY.begin(), byY.end(), [](const auto& u, const auto& v) { return u.first > v.first; });
    sorted = true;
  };
  auto live = [&](size_t k) { return !marked[posOf[byY[k].second]]; };
  // An infinite top is equal to itself but not within the tolerance of it
  // (no near ties); a top that is not a number is the head itself.
  auto startBySort = [&]() {
    while (!live(head)) ++head;
    const double top = byY[head].first;
    size_t start = n, tie = n;
    size_t end = head;
    for (; end < byY.size() && (byY[end].first == top || std::fabs(byY[end].first - top) < kTerrainJoinTol); ++end)
      if (live(end) && byY[end].first == top) start = std::min<size_t>(start, posOf[byY[end].second]);
    for (size_t k = head; k < end; ++k)
      if (live(k) && std::fabs(byY[k].first - top) < kTerrainJoinTol && posOf[byY[k].second] != start &&
          posOf[byY[k].second] < tie)
        tie = posOf[byY[k].second];
    if (start == n) start = posOf[byY[head].second];
    return std::pair{start, tie};
  };
  // Every unmarked position is at s or after it; the y there are finite.
  // The greatest y of each block of positions first, then the positions of
  // the blocks within the join tolerance of the top.
  constexpr size_t kBlock = 32;
  std::vector<double>& blockTop = c.blockTop;
  auto startByScan = [&](size_t s) {
    blockTop.clear();
    double top = -HUGE_VAL;
    for (size_t b = s; b < n; b += kBlock) {
      const size_t to = std::min(n, b + kBlock);
      double m[4] = {-HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
      size_t k = b;
      for (; k + 4 <= to; k += 4)
        for (size_t j = 0; j < 4; ++j) m[j] = std::max(m[j], yLive[k + j]);
      for (; k < to; ++k) m[0] = std::max(m[0], yLive[k]);
      blockTop.push_back(std::max(std::max(m[0], m[1]), std::max(m[2], m[3])));
      top = std::max(top, blockTop.back());
    }
    size_t start = n, tie = n;
    for (size_t i = 0; i < blockTop.size() && (start == n || tie == n); ++i) {
      if (!(top - blockTop[i] < kTerrainJoinTol)) continue;
      const size_t b = s + i * kBlock, to = std::min(n, b + kBlock);
      for (size_t k = b; k < to; ++k) {
        const double y = yLive[k];
        if (!(top - y < kTerrainJoinTol)) continue;  // fabs(y - top), y <= top; marked: inf
        if (y == top && start == n)
          start = k;
        else if (tie == n)
          tie = k;
        if (start < n && tie < n) break;
      }
    }
    return std::pair{start, tie};
  };
  auto mark = [&](size_t pos) {
    marked[pos] = 1;
    yLive[pos] = -HUGE_VAL;
  };
  for (size_t s = 0; s < n; ++s) {
    if (marked[s]) continue;
    if (!sorted && (!finite || scanned == kScanStarts)) sortRemaining(s);
    ++scanned;
    auto [start, tie] = sorted ? startBySort() : startByScan(s);
    if (tie < n && TerrainAzimuth(seg[tie]) < TerrainAzimuth(seg[start])) start = tie;
    if (start != s) {
      std::swap(seg[start], seg[s]);
      std::swap(idAt[start], idAt[s]);
      std::swap(yLive[start], yLive[s]);
      posOf[idAt[start]] = static_cast<uint32_t>(start);
      posOf[idAt[s]] = static_cast<uint32_t>(s);
    }
    mark(s);
    TerrainGrowLine(seg, s, c);
    TerrainAppendLine(traced, seg[s], c);
  }
  levelSegments.clear();
}

void TerrainModel::TraceFlatOutlines() {
  if (flatEdges.empty()) return;
  const size_t m = flatEdges.size();
  std::vector<char>& marked = chain_.marked;
  TerrainMarkCoinciding(flatEdges, true, TerrainEndGrid(flatEdges, chain_), marked, chain_.later);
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

bool TerrainModel::LevelIndexRange(double minLevel, double maxLevel, double origin, double step, long& first,
                                   long& last) {
  if (!(step > 0)) return false;
  const double u = (minLevel - origin) / step, v = (maxLevel - origin) / step;
  if (!(std::fabs(u) < 1e15 && std::fabs(v) < 1e15)) return false;
  first = long(RoundToIntReal(u + 0.5));
  last = long(RoundToIntReal(v - 0.5));
  return true;
}

}  // namespace plovit::plugin
