#include "Mesh.h"

#include <algorithm>
#include <unordered_set>
#include <random>
#include <cmath>
#include <new>

#include <sys/mman.h>

#include "MeshChunks.h"
#include "Predicates.h"

namespace plovit::terrain {

namespace {

// Blocks of quad-edges: the first of this many, then each a large page
// (2 MiB, aligned to it).
constexpr size_t kFirstEdgeBlock = 1024;
// Vertices are made in blocks of this many.
constexpr size_t kVertexBlock = 4096;
constexpr size_t kEdgeBlockAlign = size_t(2) << 20;

constexpr double kSamePoint = 1e-8;
constexpr double kOnEdge = 1e-7;

// The squares of two lengths decide a comparison of the lengths themselves
// only when they lie apart by far more than their rounding (a few units in
// the last place) and neither underflows nor overflows; otherwise the
// lengths are taken as std::hypot gives them, so every answer stays the
// one std::hypot would give.
constexpr double kSquareMargin = 1e-9;
constexpr double kSquareLow = 1e-290, kSquareHigh = 1e290;

// std::hypot(dx, dy) <= limit, limit a positive normal length.
bool WithinDist(double dx, double dy, double limit) {
  const double s = dx * dx + dy * dy, l2 = limit * limit;
  if (s < l2 * (1 - kSquareMargin)) return true;
  if (s > l2 * (1 + kSquareMargin)) return false;
  return std::hypot(dx, dy) <= limit;
}

// std::hypot(ax, ay) < std::hypot(bx, by). The same vertex twice, or a zero
// length (the point itself, met often when an edge's ends are inserted
// again), decides without either.
bool ShorterThan(double ax, double ay, double bx, double by) {
  if ((ax == bx && ay == by) || (bx == 0 && by == 0)) return false;
  const double sa = ax * ax + ay * ay, sb = bx * bx + by * by;
  if (ax == 0 && ay == 0 && sb > 0 && sb <= kSquareHigh) return true;
  if (sa >= kSquareLow && sb >= kSquareLow && sa <= kSquareHigh && sb <= kSquareHigh) {
    if (sa < sb * (1 - kSquareMargin)) return true;
    if (sa > sb * (1 + kSquareMargin)) return false;
  }
  return std::hypot(ax, ay) < std::hypot(bx, by);
}

bool Coincide(const TPoint2D& a, const TPoint2D& b) { return WithinDist(a.X() - b.X(), a.Y() - b.Y(), kSamePoint); }

// p strictly left of the directed edge.
bool LeftOf(const TPoint2D& p, TEdge* e) {
  return Orient2D(e->Org()->X(), e->Org()->Y(), e->Dest()->X(), e->Dest()->Y(), p.X(), p.Y()) > 0;
}
bool RightOf(const TPoint2D& p, TEdge* e) { return !LeftOf(p, e); }

bool OnEdge(const TPoint2D& p, TEdge* e) { return p.IsOnSegm(*e->Org(), *e->Dest(), kOnEdge); }

bool InCircleP(const TPoint2D& a, const TPoint2D& b, const TPoint2D& c, const TPoint2D& d) {
  return InCircle(a.X(), a.Y(), b.X(), b.Y(), c.X(), c.Y(), d.X(), d.Y()) > 0;
}

QString Fixed(double v, int decimals) { return QString::number(v, 'f', decimals); }

}  // namespace

TMesh::TMesh() = default;

TMesh::~TMesh() { ClearStructure(); }

void TMesh::ClearStructure() {
  // Every quad-edge goes with its block: none is detached from its
  // neighbours first (the destructor's splices would only visit edges about
  // to be freed).
  FQuadEdgeList.Initialize();
  FFreeQuadEdges.clear();
  for (const auto& [b, align] : FEdgeBlocks) ::operator delete(b, std::align_val_t(align));
  FEdgeBlocks.clear();
  FEdgeBlockUsed = FEdgeBlockCap = 0;
  FVertices.clear();
  FVertexBlocks.clear();
  FVertexBlockUsed = 0;
  FStartingEdge = nullptr;
  FVertexEdge.clear();
  FVertexCells.clear();
  FEdgeByIds.Clear();
  FVertexCellsDone = 0;
  FNextSerial = 0;
  FGrid.clear();
  FGridSide = 0;
  FGridBuiltAt = 0;
  FTraced = false;
}

void TMesh::NoteVertexEdge(TEdge* e) {
  if (!e || !e->Org()) return;
  const int32_t id = e->Org()->IDP();
  if (id < 0) return;
  if (size_t(id) >= FVertexEdge.size()) FVertexEdge.resize(size_t(id) + 1, nullptr);
  FVertexEdge[size_t(id)] = e;
  if (FGridSide > 0 && !e->Org()->IsInitPoint()) FGrid[size_t(GridCell(e->Org()->X(), e->Org()->Y()))] = id;
}

int64_t TMesh::GridCell(double x, double y) const {
  const int64_t i = std::clamp<int64_t>(int64_t((x - FGridX0) / FGridCellX), 0, FGridSide - 1);
  const int64_t j = std::clamp<int64_t>(int64_t((y - FGridY0) / FGridCellY), 0, FGridSide - 1);
  return j * FGridSide + i;
}

// About two vertices a cell over the extent of the points placed so far;
// rebuilt whenever their number has doubled.
void TMesh::RebuildGrid() {
  double x0 = 1e308, y0 = 1e308, x1 = -1e308, y1 = -1e308;
  int32_t n = 0;
  for (TQEPoint* v : FVertices)
    if (!v->IsInitPoint()) {
      x0 = std::min(x0, v->X()), x1 = std::max(x1, v->X());
      y0 = std::min(y0, v->Y()), y1 = std::max(y1, v->Y());
      ++n;
    }
  FGridBuiltAt = n;
  FGridSide = std::max<int64_t>(1, int64_t(std::sqrt(double(n) / 2)));
  FGridX0 = x0;
  FGridY0 = y0;
  FGridCellX = std::max((x1 - x0) / double(FGridSide), 1e-9);
  FGridCellY = std::max((y1 - y0) / double(FGridSide), 1e-9);
  FGrid.assign(size_t(FGridSide * FGridSide), -1);
  for (TQEPoint* v : FVertices)
    if (!v->IsInitPoint()) FGrid[size_t(GridCell(v->X(), v->Y()))] = v->IDP();
}

TEdge* TMesh::StartEdgeFor(const TPoint2D& p) {
  TEdge* start = FStartingEdge;
  if (FGridSide == 0 || !start) return start;
  const int64_t c = GridCell(p.X(), p.Y());
  const int64_t ci = c % FGridSide, cj = c / FGridSide;
  for (int64_t r = 0; r <= 2; ++r) {
    for (int64_t j = cj - r; j <= cj + r; ++j)
      for (int64_t i = ci - r; i <= ci + r; ++i) {
        if (i < 0 || j < 0 || i >= FGridSide || j >= FGridSide) continue;
        if (std::max(std::abs(i - ci), std::abs(j - cj)) != r) continue;
        const int32_t id = FGrid[size_t(j * FGridSide + i)];
        if (id < 0 || size_t(id) >= FVertexEdge.size()) continue;
        TEdge* e = FVertexEdge[size_t(id)];
        if (!e || !e->Org() || e->Org()->IDP() != id) continue;
        const TQEPoint& g = *e->Org();
        const TQEPoint& l = *start->Org();
        return ShorterThan(g.X() - p.X(), g.Y() - p.Y(), l.X() - p.X(), l.Y() - p.Y()) ? e : start;
      }
  }
  return start;
}

TQEPoint* TMesh::NewVertex(int32_t id, double x, double y, bool initPoint) {
  FVertices.push_back(nullptr);
  // Side by side in blocks, in the order they are made.
  if (FVertexBlocks.empty() || FVertexBlockUsed == kVertexBlock) {
    FVertexBlocks.push_back(std::make_unique<TQEPoint[]>(kVertexBlock));
    FVertexBlockUsed = 0;
  }
  TQEPoint* v = &FVertexBlocks.back()[FVertexBlockUsed++];
  v->Initialize(id, x, y, initPoint);
  FVertices.back() = v;
  return v;
}

void TMesh::AddPT(double x, double y, double z) {
  FLstPt.push_back({x, y, z, 0});
  ++FLastPT;
}

QString TMesh::GetPt1Err() const { return Pt1Err.codUtilizat ? Fixed(Pt1Err.X, 8) + ' ' + Fixed(Pt1Err.Y, 8) : QString(); }
QString TMesh::GetPt2Err() const { return Pt2Err.codUtilizat ? Fixed(Pt2Err.X, 8) + ' ' + Fixed(Pt2Err.Y, 8) : QString(); }

QString TMesh::GetTextMsgErr() const {
  if (!Pt1Err.codUtilizat) return {};
  QString t = "(" + Fixed(Pt1Err.X, 5) + " , " + Fixed(Pt1Err.Y, 5) + ")";
  if (Pt2Err.codUtilizat) t += " - (" + Fixed(Pt2Err.X, 5) + " , " + Fixed(Pt2Err.Y, 5) + ")";
  return t;
}

TEdge* TMesh::MakeEdge(TQEPoint* org, TQEPoint* dest, bool constrained) {
  // A quad-edge freed by a deletion is made anew in place.
  TQuadEdge* q;
  if (FFreeQuadEdges.empty()) {
    if (FEdgeBlockUsed == FEdgeBlockCap) {
      // A small mesh keeps to its first block; a large one takes blocks of
      // a large page, given where the system gives them on asking, so that
      // it meets far fewer page faults.
      const bool large = !FEdgeBlocks.empty();
      const size_t bytes = large ? kEdgeBlockAlign : kFirstEdgeBlock * sizeof(TQuadEdge);
      const size_t align = large ? kEdgeBlockAlign : alignof(TQuadEdge);
      void* b = ::operator new(bytes, std::align_val_t(align));
      FEdgeBlocks.push_back({b, align});
#ifdef MADV_HUGEPAGE
      if (large) madvise(b, bytes, MADV_HUGEPAGE);
#endif
      FEdgeBlockUsed = 0;
      FEdgeBlockCap = bytes / sizeof(TQuadEdge);
    }
    q = new (static_cast<char*>(FEdgeBlocks.back().first) + FEdgeBlockUsed++ * sizeof(TQuadEdge)) TQuadEdge;
  } else {
    q = new (FFreeQuadEdges.back()) TQuadEdge;
    FFreeQuadEdges.pop_back();
  }
  q->SetSerial(FNextSerial++);
  q->SetIsConstrained(constrained);
  q->SetLListPos(FQuadEdgeList.Insert(FQuadEdgeList.First(), q));
  TEdge* e = q->GetEdge(0);
  SetEnds(e, org, dest);
  return e;
}

void TMesh::SetEnds(TEdge* e, TQEPoint* org, TQEPoint* dest) {
  TQuadEdge* q = e->QEdge();
  if (e->Org() && e->Dest()) FEdgeByIds.Remove(e->Org()->IDP(), e->Dest()->IDP(), q);
  e->EndPoints(org, dest);
  if (org && dest) FEdgeByIds.Put(org->IDP(), dest->IDP(), q);
}

TEdge* TMesh::EdgeBetween(TQEPoint* a, TQEPoint* b) {
  if (!a || !b || a == b) return nullptr;
  TQuadEdge* q = FEdgeByIds.Find(a->IDP(), b->IDP());
  if (!q) return nullptr;
  TEdge* e = q->GetEdge(0);
  if (e->Org() == a && e->Dest() == b) return e;
  if (e->Org() == b && e->Dest() == a) return e->Sym();
  return nullptr;
}

TEdge* TMesh::Connect(TEdge* a, TEdge* b) {
  TEdge* e = MakeEdge(a->Dest(), b->Org(), false);
  e->Splice(a->LNext());
  e->Sym()->Splice(b);
  return e;
}

void TMesh::DeleteEdge(TEdge* e) {
  TQuadEdge* q = e->QEdge();
  TEdge* a = e->ONext() != e ? e->ONext() : nullptr;
  TEdge* b = e->Sym()->ONext() != e->Sym() ? e->Sym()->ONext() : nullptr;
  ReplaceVertexEdge(e->Org(), e, a);
  ReplaceVertexEdge(e->Dest(), e->Sym(), b);
  if (FStartingEdge && FStartingEdge->QEdge() == q) FStartingEdge = a ? a : b;
  SetEnds(e, nullptr, nullptr);
  FQuadEdgeList.Remove(q->LListPos()->FPrev);
  q->~TQuadEdge();  // splices itself out of both rings; the storage is kept for the next edge
  FFreeQuadEdges.push_back(q);
}

void TMesh::Swap(TEdge* e) {
  TEdge* a = e->OPrev();
  TEdge* b = e->Sym()->OPrev();
  e->Splice(a);
  e->Sym()->Splice(b);
  e->Splice(a->LNext());
  e->Sym()->Splice(b->LNext());
  ReplaceVertexEdge(e->Org(), e, a);
  ReplaceVertexEdge(e->Dest(), e->Sym(), b);
  SetEnds(e, a->Dest(), b->Dest());
}

void TMesh::ReplaceVertexEdge(TQEPoint* v, TEdge* old, TEdge* replacement) {
  if (!v) return;
  const int32_t id = v->IDP();
  if (id >= 0 && size_t(id) < FVertexEdge.size() && FVertexEdge[size_t(id)] == old)
    FVertexEdge[size_t(id)] = replacement;
}

void TMesh::SplitEdge(TEdge* e, TQEPoint* v) {
  TEdge* t = e->LNext();
  ReplaceVertexEdge(e->Dest(), e->Sym(), t);
  e->Sym()->Splice(t);
  SetEnds(e, e->Org(), v);
  TEdge* f = Connect(e, t);
  f->SetConstrained(e->IsConstrained());
}

bool TMesh::HasLeftTriangle(TEdge* e) {
  TEdge* lp = e->LPrev();
  TEdge* ln = e->LNext();
  if (!lp->Org() || lp->Org() != ln->Dest() || ln->LNext() != lp) return false;
  return LeftOf(*lp->Org(), e);
}

// Flips every listed edge that is not locally Delaunay, and then the edges
// its flips expose, with an explicit stack (no recursion depth).
void TMesh::LegalizeEdge(std::initializer_list<TEdge*> edges) {
  std::vector<TEdge*> stack(edges.begin(), edges.end());
  std::reverse(stack.begin(), stack.end());
  while (!stack.empty()) {
    TEdge* e = stack.back();
    stack.pop_back();
    if (e->IsConstrained() || !HasLeftTriangle(e) || !HasRightTriangle(e)) continue;
    TEdge* t = e->OPrev();
    TEdge* n = e->DNext();
    if (!InCircleP(*e->Dest(), *e->ONext()->Dest(), *e->Org(), *t->Dest())) continue;
    Swap(e);
    stack.push_back(n);
    stack.push_back(t);
  }
}

void TMesh::Initialize(double minX, double minY, double maxX, double maxY) {
  codPctNoiDinIntersectii = false;
  MsgErr = 0;
  Pt1Err = Pt2Err = PtErrRec{};
  FLastPT = 0;
  FMinX = minX;
  FMinY = minY;
  FMaxX = maxX;
  FMaxY = maxY;
  ClearStructure();
  FLstPt.clear();
  FDuplicates.clear();
  TQEPoint* c[4] = {NewVertex(0, minX, minY, true), NewVertex(1, maxX, minY, true), NewVertex(2, maxX, maxY, true),
                    NewVertex(3, minX, maxY, true)};
  for (TQEPoint* v : c) AddPT(v->X(), v->Y(), 0);
  TEdge* e1 = MakeEdge(c[0], c[1], false);
  TEdge* e2 = MakeEdge(c[1], c[2], false);
  TEdge* e3 = MakeEdge(c[2], c[3], false);
  TEdge* e4 = MakeEdge(c[3], c[0], false);
  e1->Sym()->Splice(e2);
  e2->Sym()->Splice(e3);
  e3->Sym()->Splice(e4);
  e4->Sym()->Splice(e1);
  for (TEdge* e : {e1, e2, e3, e4}) NoteVertexEdge(e);
  // The corners are co-circular: the exact test says so, and the diagonal
  // from c2 to c0 is the one taken, on every machine.
  FStartingEdge = InCircleP(*c[2], *c[3], *c[0], *c[1]) ? Connect(e3, e2) : Connect(e2, e1);
}

namespace {

// The distance from p to the line through a and b, as TPoint2D::DistToLine
// gives it, compared with another without taking either when the squares
// decide: the distance is |cross| / length, so d < d' follows from
// cross² · length'² against cross'² · length², taken only when they lie apart
// by far more than their rounding and well inside the normal range. A cross
// left by heavy cancellation (a point at a hair of the line) could come out
// otherwise from another way of rounding it, so then both are taken.
class TLineDist {
 public:
  TLineDist(const TPoint2D& p, const TPoint2D& a, const TPoint2D& b) : FP(p), FA(a), FB(b) {
    const double ex = b.X() - a.X(), ey = b.Y() - a.Y();
    const double t1 = ex * (a.Y() - p.Y()), t2 = (a.X() - p.X()) * ey;
    const double cross = t1 - t2;
    FCross2 = cross * cross;
    FLen2 = ex * ex + ey * ey;
    FSquaresDecide = FLen2 >= kLow && FLen2 <= kHigh && FCross2 >= kLow && FCross2 <= kHigh &&
                     std::fabs(cross) >= 1e-4 * (std::fabs(t1) + std::fabs(t2));
  }
  bool Less(TLineDist& o) {
    if (FSquaresDecide && o.FSquaresDecide) {
      const double a = FCross2 * o.FLen2, b = o.FCross2 * FLen2;
      if (a < b * (1 - kSquareMargin)) return true;
      if (a > b * (1 + kSquareMargin)) return false;
    }
    return Exact() < o.Exact();
  }

 private:
  static constexpr double kLow = 1e-140, kHigh = 1e140;
  double Exact() {
    if (!FHave) FDist = FP.DistToLine(FA, FB), FHave = true;
    return FDist;
  }
  const TPoint2D &FP, &FA, &FB;
  double FCross2 = 0, FLen2 = 0, FDist = 0;
  bool FSquaresDecide = false, FHave = false;
};

}  // namespace

TEdge* TMesh::FinishInTriangle(TEdge* e, const TPoint2D& p) {
  TQEPoint* c = e->LPrev()->Org();
  TLineDist d1(p, *e->Org(), *e->Dest()), d2(p, *e->Dest(), *c), d3(p, *c, *e->Org());
  if (d1.Less(d2) && d1.Less(d3)) return e;
  if (d2.Less(d3)) return e->LNext();
  return e->LPrev();
}

TEdge* TMesh::WalkLocate(const TPoint2D& p) {
  if (p.X() > FMaxX || p.X() < FMinX || p.Y() > FMaxY || p.Y() < FMinY) return nullptr;
  TEdge* e = StartEdgeFor(p);
  const int64_t steps = int64_t(FQuadEdgeList.Length()) + 16;
  for (int64_t i = 0; e && i < steps; ++i) {
    if (Coincide(p, *e->Org())) return FStartingEdge = e;
    if (Coincide(p, *e->Dest())) return FStartingEdge = e->Sym();
    if (RightOf(p, e)) e = e->Sym();
    if (!HasLeftTriangle(e)) {
      if (OnEdge(p, e)) return FStartingEdge = e->Sym();
      if (RightOf(p, e->OPrev())) e = e->OPrev()->Sym();
      else if (RightOf(p, e->DNext())) e = e->DNext()->Sym();
      else break;  // nowhere to go: the scan decides
      continue;
    }
    TQEPoint* c = e->LPrev()->Org();
    if (Coincide(p, *c)) return FStartingEdge = e->LPrev();
    if (LeftOf(p, e->ONext())) {
      e = e->ONext();
      continue;
    }
    if (LeftOf(p, e->DPrev())) {
      e = e->DPrev();
      continue;
    }
    NoteVertexEdge(e);
    return FStartingEdge = FinishInTriangle(e, p);
  }
  // The walk did not arrive: every face is tried before the point is given up.
  if (TEdge* found = BruteForceLocate(p)) return FStartingEdge = found;
  MsgErr = kMeshErrLocate;
  SetPt1Err(p.X(), p.Y());
  return nullptr;
}

TEdge* TMesh::BruteForceLocate(const TPoint2D& p) {
  if (TEdge* v = FindVertexEdge(p)) return v;
  for (TListItem* pos = FQuadEdgeList.First(); !FQuadEdgeList.IsEnd(pos); pos = FQuadEdgeList.Next(pos)) {
    auto* q = static_cast<TQuadEdge*>(FQuadEdgeList.Retrive(pos));
    for (int k : {0, 2}) {
      TEdge* e = q->GetEdge(k);
      if (!HasLeftTriangle(e)) continue;
      TEdge* ln = e->LNext();
      TEdge* lp = e->LPrev();
      if (!LeftOf(p, e->Sym()) && !LeftOf(p, ln->Sym()) && !LeftOf(p, lp->Sym())) return FinishInTriangle(e, p);
    }
  }
  return nullptr;
}

void TMesh::VerticesNear(const TPoint2D& p, std::vector<TQEPoint*>& out) {
  out.clear();
  // The cells are filled when asked, with the vertices made since.
  for (; FVertexCellsDone < FVertices.size(); ++FVertexCellsDone) {
    TQEPoint* v = FVertices[FVertexCellsDone];
    FVertexCells[{int64_t(std::floor(v->X() * 1e6)), int64_t(std::floor(v->Y() * 1e6))}].push_back(v);
  }
  const int64_t ci = int64_t(std::floor(p.X() * 1e6)), cj = int64_t(std::floor(p.Y() * 1e6));
  for (int64_t j = cj - 1; j <= cj + 1; ++j)
    for (int64_t i = ci - 1; i <= ci + 1; ++i) {
      const auto it = FVertexCells.find({i, j});
      if (it == FVertexCells.end()) continue;
      for (TQEPoint* v : it->second)
        if (Coincide(p, *v)) out.push_back(v);
    }
}

// The vertices within 1e-8 of p; of the edges leaving them, the one of the
// newest quad-edge: the edge a scan of the list (newest first) would meet
// first.
TEdge* TMesh::FindVertexEdge(const TPoint2D& p) {
  std::vector<TQEPoint*> near;
  VerticesNear(p, near);
  TEdge* best = nullptr;
  for (TQEPoint* v : near) {
    TEdge* first = VertexEdge(v);
    if (!first) continue;
    TEdge* x = first;
    do {
      if (!best || x->QEdge()->Serial() > best->QEdge()->Serial()) best = x;
      x = x->ONext();
    } while (x != first);
  }
  return best;
}

// Of the quad-edges joining a vertex within 1e-8 of A to one within 1e-8 of
// B (either way), the newest: the one a scan of the list meets first.
TEdge* TMesh::FindEdge(double ax, double ay, double bx, double by) {
  std::vector<TQEPoint*> nearA, nearB;
  VerticesNear(TPoint2D(ax, ay), nearA);
  if (nearA.empty()) return nullptr;
  VerticesNear(TPoint2D(bx, by), nearB);
  TQuadEdge* best = nullptr;
  for (TQEPoint* a : nearA)
    for (TQEPoint* b : nearB) {
      if (a == b) continue;
      TQuadEdge* q = FEdgeByIds.Find(a->IDP(), b->IDP());
      if (q && (!best || q->Serial() > best->Serial())) best = q;
    }
  return best ? best->GetEdge(0) : nullptr;
}

void TMesh::AfterInsert(TEdge* e) {
  NoteVertexEdge(e);
  const int32_t placed = int32_t(FVertices.size()) - 4;
  if (placed >= 64 && placed >= 2 * FGridBuiltAt) RebuildGrid();
}

TEdge* TMesh::Fail1000(double ax, double ay) {
  MsgErr = kMeshErrPlace;
  SetPt1Err(ax, ay);
  return nullptr;
}

TEdge* TMesh::InsertSite(double ax, double ay, double az) {
  if (FTraced) return Fail1000(ax, ay);
  try {
    const TPoint2D p(ax, ay);
    TEdge* e = WalkLocate(p);
    if (!e) return nullptr;
    auto duplicate = [&](TEdge* at) {
      FDuplicates.push_back({ax, ay, GetPT(at->Org()->IDP()).Z, az});
      return at;
    };
    if (Coincide(p, *e->Org())) return duplicate(e);
    if (Coincide(p, *e->Dest())) return duplicate(e->Sym());
    const bool hasL = HasLeftTriangle(e), hasR = HasRightTriangle(e);
    if (!hasL && !hasR) return Fail1000(ax, ay);
    const bool onE = OnEdge(p, e);
    const bool inL = hasL && (onE || LeftOf(p, e)) && RightOf(p, e->ONext()) && RightOf(p, e->DPrev());
    const bool inR = hasR && (onE || RightOf(p, e)) && LeftOf(p, e->OPrev()) && LeftOf(p, e->DNext());
    if (!inL && !inR) return Fail1000(ax, ay);
    if (inL && Coincide(p, *e->ONext()->Dest())) return duplicate(e->LPrev());
    if (onE) {
      TPoint2D q = p;
      q.Snap(*e->Org(), *e->Dest());
      if (Coincide(q, *e->Org())) return duplicate(e);
      if (Coincide(q, *e->Dest())) return duplicate(e->Sym());
      TQEPoint* v = NewVertex(FLastPT, ax, ay, false);
      if (hasL && hasR) {
        TEdge *a = e->OPrev(), *b = e->DNext(), *c = e->LNext(), *d = e->LPrev();
        SplitEdge(e, v);
        TEdge* f = Connect(e, e->LPrev());
        TEdge* g = Connect(e->OPrev(), e->Sym());
        LegalizeEdge({f, g, a, b, c, d});
      } else {
        if (!hasL) e = e->Sym();
        TEdge *c = e->LNext(), *d = e->LPrev();
        SplitEdge(e, v);
        TEdge* f = Connect(e, e->LPrev());
        LegalizeEdge({f, c, d});
      }
      FStartingEdge = e->Sym();
      AddPT(ax, ay, az);
      AfterInsert(e->Sym());
      return e->Sym();
    }
    if (!inL) e = e->Sym();
    if (OnEdge(p, e->ONext()) || OnEdge(p, e->DPrev())) return Fail1000(ax, ay);
    // Inside the triangle left of e: link the new vertex to its three
    // corners, then flip the suspect edges around it (Guibas and Stolfi).
    TQEPoint* v = NewVertex(FLastPT, ax, ay, false);
    TEdge* base = MakeEdge(e->Org(), v, false);
    base->Splice(e);
    TEdge* start = base;
    do {
      base = Connect(e, base->Sym());
      e = base->OPrev();
    } while (e->LNext() != start);
    for (;;) {
      TEdge* t = e->OPrev();
      if (!e->IsConstrained() && RightOf(*t->Dest(), e) && LeftOf(*t->Dest(), e->Sym()) &&
          InCircleP(*e->Org(), *t->Dest(), *e->Dest(), p)) {
        Swap(e);
        e = e->OPrev();
      } else if (e->ONext() == start) {
        break;
      } else {
        e = e->ONext()->LPrev();
      }
    }
    AddPT(ax, ay, az);
    FStartingEdge = start->Sym();
    AfterInsert(start->Sym());
    return start->Sym();
  } catch (const std::bad_alloc&) {
    MsgErr = kMeshErrMemory;
    return nullptr;
  }
}

TEdge* TMesh::VertexEdge(TQEPoint* v) {
  const int32_t id = v->IDP();
  if (id >= 0 && size_t(id) < FVertexEdge.size()) {
    TEdge* e = FVertexEdge[size_t(id)];
    if (e && e->Org() == v) return e;
  }
  for (TListItem* pos = FQuadEdgeList.First(); !FQuadEdgeList.IsEnd(pos); pos = FQuadEdgeList.Next(pos)) {
    TEdge* e = static_cast<TQuadEdge*>(FQuadEdgeList.Retrive(pos))->GetEdge(0);
    if (e->Org() == v) return e;
    if (e->Dest() == v) return e->Sym();
  }
  return nullptr;
}

// Lawson's flips over the listed edges and every edge a flip exposes.
void TMesh::RestoreDelaunay(std::vector<TEdge*>& stack, uint64_t fixedBefore) {
  std::unordered_set<const TQuadEdge*> flipped;
  auto fixed = [&](TEdge* e) {
    return e->QEdge()->Serial() < fixedBefore && !e->Org()->IsInitPoint() && !e->Dest()->IsInitPoint() &&
           !flipped.count(e->QEdge());
  };
  while (!stack.empty()) {
    TEdge* e = stack.back();
    stack.pop_back();
    if (e->IsConstrained() || !HasLeftTriangle(e) || !HasRightTriangle(e) || fixed(e)) continue;
    if (!InCircleP(*e->Org(), *e->Dest(), *e->LNext()->Dest(), *e->Sym()->LNext()->Dest())) continue;
    Swap(e);
    if (fixedBefore > 0) flipped.insert(e->QEdge());
    for (TEdge* x : {e->LNext(), e->LPrev(), e->Sym()->LNext(), e->Sym()->LPrev()}) stack.push_back(x);
  }
}

void TMesh::InsertEdge(double ax, double ay, double az, double bx, double by, double bz, TInterpType interpType) {
  auto fail = [&](bool bFirst) {
    MsgErr = kMeshErrEdge;
    if (bFirst) {
      SetPt1Err(bx, by);
      SetPt2Err(ax, ay);
    } else {
      SetPt1Err(ax, ay);
      SetPt2Err(bx, by);
    }
  };
  if (Coincide(TPoint2D(ax, ay), TPoint2D(bx, by))) {
    InsertSite(ax, ay, az);
    return;
  }
  // The breaklines met on the way (a split inserts the two pieces instead).
  if (FLstLnBrk) {
    for (int i = 0; i < FLstLnBrk->Count(); ++i) {
      const TLine3Drec l = FLstLnBrk->GetLine(i);
      const double dx = bx - ax, dy = by - ay, sx = l.X2 - l.X1, sy = l.Y2 - l.Y1;
      const double den = dx * sy - dy * sx;
      if (std::fabs(den) <= 1e-10 * std::hypot(dx, dy) * std::hypot(sx, sy)) continue;  // parallel
      const double t = ((l.X1 - ax) * sy - (l.Y1 - ay) * sx) / den;
      const TPoint2D x(ax + t * dx, ay + t * dy);
      const TPoint2D s1(l.X1, l.Y1), s2(l.X2, l.Y2), pa(ax, ay), pb(bx, by);
      const bool onS = x.IsOnSegm(s1, s2, kSamePoint), onAB = x.IsOnSegm(pa, pb, kSamePoint);
      const bool atA = x.DistToPoint(pa) <= kOnEdge, atB = x.DistToPoint(pb) <= kOnEdge;
      const bool atS1 = x.DistToPoint(s1) <= kOnEdge, atS2 = x.DistToPoint(s2) <= kOnEdge;
      if (!onS && !atS1 && !atS2) continue;
      const double zx = FLstLnBrk->InterpoleazaCota(i, x.X(), x.Y());
      if (onAB && !atA && !atB) {
        double px = x.X(), py = x.Y(), pz = zx;
        if (atS1) px = l.X1, py = l.Y1, pz = l.Z1;
        else if (atS2) px = l.X2, py = l.Y2, pz = l.Z2;
        InsertEdge(ax, ay, az, px, py, pz, interpType);
        if (MsgErr == kMeshErrEdge || MsgErr == kMeshErrMemory) return;
        if (!atS1 && !atS2) {
          // Crossing inside both: the piece's common vertex is a new crossing point.
          codPctNoiDinIntersectii = true;
          SetPt1Err(px, py);
        }
        InsertEdge(px, py, pz, bx, by, bz, interpType);
        return;
      }
      if (atA) az = zx;
      else if (atB) bz = zx;
    }
  }
  try {
    TEdge* ea = InsertSite(ax, ay, az);
    if (!ea) return fail(false);
    TQEPoint* a = ea->Org();
    TEdge* eb = InsertSite(bx, by, bz);
    if (!eb) return fail(true);
    TQEPoint* b = eb->Org();
    if (a == b) return fail(false);
    const TPt3DRec ra{ax, ay, GetPT(a->IDP()).Z, 0}, rb{bx, by, GetPT(b->IDP()).Z, 0};
    std::vector<std::pair<TQEPoint*, TQEPoint*>> todo{{a, b}};
    int64_t pieces = 0;
    while (!todo.empty()) {
      const auto [s, v] = todo.back();
      todo.pop_back();
      if (++pieces > 300000 || !InsertPiece(s, v, todo, ra, rb, interpType)) return fail(false);
    }
  } catch (const std::bad_alloc&) {
    MsgErr = kMeshErrMemory;
  }
}

void TMesh::CloseHull() {
  // The vertices, each once (by its id), corners left out.
  std::vector<TQEPoint*> byId(FLstPt.size(), nullptr);
  for (TListItem* pos = FQuadEdgeList.First(); !FQuadEdgeList.IsEnd(pos); pos = FQuadEdgeList.Next(pos)) {
    TEdge* e = static_cast<TQuadEdge*>(FQuadEdgeList.Retrive(pos))->GetEdge(0);
    for (TQEPoint* v : {e->Org(), e->Dest()})
      if (v && !v->IsInitPoint() && v->IDP() >= 0 && size_t(v->IDP()) < byId.size()) byId[size_t(v->IDP())] = v;
  }
  std::vector<TQEPoint*> pts;
  for (TQEPoint* v : byId)
    if (v) pts.push_back(v);
  if (pts.size() < 3) return;
  std::sort(pts.begin(), pts.end(), [](const TQEPoint* a, const TQEPoint* b) {
    return a->X() < b->X() || (a->X() == b->X() && a->Y() < b->Y());
  });
  auto orient = [](const TQEPoint* p, const TQEPoint* q, const TQEPoint* r) {
    return Orient2D(p->X(), p->Y(), q->X(), q->Y(), r->X(), r->Y());
  };
  // The monotone chains, counter-clockwise, the points on a side kept
  // (exact orientation: only a right turn drops a point).
  std::vector<TQEPoint*> hull;
  for (int pass = 0; pass < 2; ++pass) {
    const size_t start = hull.size();
    for (size_t k = 0; k < pts.size(); ++k) {
      TQEPoint* p = pass == 0 ? pts[k] : pts[pts.size() - 1 - k];
      while (hull.size() >= start + 2 && orient(hull[hull.size() - 2], hull.back(), p) < 0) hull.pop_back();
      hull.push_back(p);
    }
    hull.pop_back();  // the other chain's first point
  }
  // All on one line: no area, nothing to close.
  bool flat = true;
  for (size_t k = 2; k < pts.size() && flat; ++k) flat = orient(pts[0], pts[1], pts[k]) == 0;
  if (flat || hull.size() < 3) return;
  try {
    for (size_t k = 0; k < hull.size(); ++k) {
      TQEPoint *a = hull[k], *b = hull[(k + 1) % hull.size()];
      if (TEdge* e = EdgeBetween(a, b)) {
        e->SetConstrained(true);
        continue;
      }
      const TPt3DRec ra = GetPT(a->IDP()), rb = GetPT(b->IDP());
      std::vector<std::pair<TQEPoint*, TQEPoint*>> todo{{a, b}};
      int64_t pieces = 0;
      while (!todo.empty()) {
        const auto [s, v] = todo.back();
        todo.pop_back();
        if (++pieces > 300000 || !InsertPiece(s, v, todo, ra, rb, itLeftRightAB)) {
          MsgErr = kMeshErrEdge;
          SetPt1Err(a->X(), a->Y());
          SetPt2Err(b->X(), b->Y());
          return;
        }
      }
    }
  } catch (const std::bad_alloc&) {
    MsgErr = kMeshErrMemory;
  }
}

bool TMesh::InsertPiece(TQEPoint* s, TQEPoint* v, std::vector<std::pair<TQEPoint*, TQEPoint*>>& todo,
                        const TPt3DRec& a, const TPt3DRec& b, TInterpType interpType) {
  if (s == v) return true;
  auto orient = [](const TQEPoint* p, const TQEPoint* q, const TQEPoint* r) {
    return Orient2D(p->X(), p->Y(), q->X(), q->Y(), r->X(), r->Y());
  };
  // Between s and v and on their segment, or within 1e-7 of it: such a
  // vertex is taken into the segment (the segment then bends through it),
  // so no constrained edge passes a vertex closer than that.
  const double dx = v->X() - s->X(), dy = v->Y() - s->Y(), len2 = dx * dx + dy * dy;
  auto onSegment = [&](const TQEPoint* w) {
    if (w == s || w == v) return false;
    const double t = (w->X() - s->X()) * dx + (w->Y() - s->Y()) * dy;
    if (!(t > 0 && t < len2)) return false;
    return orient(s, v, w) == 0 || w->DistToLine(*s, *v) <= kOnEdge;
  };
  TEdge* first = VertexEdge(s);
  if (!first) return false;
  TEdge* e = first;
  do {
    if (e->Dest() == v) {
      e->SetConstrained(true);
      return true;
    }
    e = e->ONext();
  } while (e != first);
  do {
    if (onSegment(e->Dest())) {
      e->SetConstrained(true);
      todo.push_back({e->Dest(), v});
      return true;
    }
    e = e->ONext();
  } while (e != first);
  // The wedge about s that holds the direction to v.
  TEdge* wedge = nullptr;
  do {
    if (HasLeftTriangle(e) && orient(s, e->Dest(), v) > 0 && orient(s, e->ONext()->Dest(), v) < 0) wedge = e;
    e = e->ONext();
  } while (e != first && !wedge);
  if (!wedge) return false;
  // The edges the segment crosses, from the wedge's far side to v.
  std::vector<TEdge*> crossing;
  TEdge* c = wedge->LNext();  // from the right of s→v to its left
  for (int64_t steps = 0;; ++steps) {
    if (steps > 300000) return false;
    if (c->IsConstrained()) {
      // A vertex where the segment crosses the constrained edge c.
      const double x1 = c->Org()->X(), y1 = c->Org()->Y(), x2 = c->Dest()->X(), y2 = c->Dest()->Y();
      const double dx = v->X() - s->X(), dy = v->Y() - s->Y();
      const double den = (x2 - x1) * dy - (y2 - y1) * dx;
      if (den == 0) return false;
      const double u = ((s->X() - x1) * dy - (s->Y() - y1) * dx) / den;
      const double px = x1 + u * (x2 - x1), py = y1 + u * (y2 - y1);
      const TPt3DRec co = GetPT(c->Org()->IDP()), cd = GetPT(c->Dest()->IDP());
      const TPt3DRec ps = GetPT(s->IDP()), pv = GetPT(v->IDP());
      const TPoint2D p(px, py);
      auto along = [&](const TPt3DRec& p1, const TPt3DRec& p2) {
        const double len = std::hypot(p2.X - p1.X, p2.Y - p1.Y);
        return len > 0 ? p1.Z + std::hypot(px - p1.X, py - p1.Y) / len * (p2.Z - p1.Z) : p1.Z;
      };
      double z;
      const double dOrg = p.DistToPoint(*c->Org()), dDest = p.DistToPoint(*c->Dest());
      const double dS = p.DistToPoint(*s), dV = p.DistToPoint(*v);
      switch (interpType) {
        case itClosestTwoSides:
          if (std::min(dOrg, dDest) < std::min(dS, dV))
            z = dDest < dOrg ? along(cd, co) : along(co, cd);
          else
            z = along(ps, pv);
          break;
        case itForcedAlongAB:
          if (p.DistToLine(TPoint2D(a.X, a.Y), TPoint2D(b.X, b.Y)) <= kSamePoint) {
            z = along(a, b);
            break;
          }
          [[fallthrough]];
        default:
          z = along(co, cd);
          break;
      }
      TPoint2D at(px, py);
      SnapToEdgeSide(at, c);
      TEdge* pe = InsertSite(at.X(), at.Y(), z);
      if (!pe || pe->Org() == s || pe->Org() == v) return false;
      codPctNoiDinIntersectii = true;
      SetPt1Err(pe->Org()->X(), pe->Org()->Y());
      todo.push_back({pe->Org(), v});
      todo.push_back({s, pe->Org()});
      return true;
    }
    crossing.push_back(c);
    TEdge* t = c->Sym();
    TQEPoint* w = t->LNext()->Dest();
    if (w == v) break;
    if (onSegment(w)) {
      if (orient(s, v, w) != 0) {
        // Near the segment, not on it: the two pieces through w are
        // inserted instead, each along its own line.
        todo.push_back({w, v});
        todo.push_back({s, w});
        return true;
      }
      // A vertex on the segment: this piece ends there.
      todo.push_back({w, v});
      v = w;
      break;
    }
    c = orient(s, v, w) > 0 ? t->LNext() : t->LPrev();
  }
  // The face the crossed edges leave when they go: the edge ending at s
  // on its left chain, and the edge leaving v, taken before any removal.
  TEdge* toS = wedge->LPrev();
  TEdge* fromV = crossing.back()->Sym()->LPrev();
  for (TEdge* x : crossing) DeleteEdge(x);
  // The segment cuts it in two; each side is triangulated again.
  TEdge* sv = Connect(toS, fromV);
  sv->SetConstrained(true);
  // The sides of the two faces border old triangles: they are checked
  // with the new edges.
  std::vector<TEdge*> check;
  for (TEdge* f : {sv, sv->Sym()})
    for (TEdge* x = f->LNext(); x != f; x = x->LNext()) check.push_back(x);
  if (!RetriangulateFace(sv, check) || !RetriangulateFace(sv->Sym(), check)) return false;
  RestoreDelaunay(check);
  return true;
}

bool TMesh::RetriangulateFace(TEdge* e, std::vector<TEdge*>& made) {
  // The face's sides in order; side k runs from vertex k to vertex k+1.
  std::vector<TEdge*> ring;
  for (TEdge* x = e;;) {
    ring.push_back(x);
    x = x->LNext();
    if (x == e) break;
    if (ring.size() > 300001) return false;
  }
  auto orient = [](const TQEPoint* p, const TQEPoint* q, const TQEPoint* r) {
    return Orient2D(p->X(), p->Y(), q->X(), q->Y(), r->X(), r->Y());
  };
  // An ear at the vertex between sides k and k+1: a strict left turn, and
  // no other vertex of the face inside the triangle or on its sides.
  auto isEar = [&](size_t k) {
    const size_t n = ring.size();
    TQEPoint *a = ring[k]->Org(), *b = ring[k]->Dest(), *c = ring[(k + 1) % n]->Dest();
    if (orient(a, b, c) <= 0) return false;
    const double x0 = std::min({a->X(), b->X(), c->X()}), x1 = std::max({a->X(), b->X(), c->X()});
    const double y0 = std::min({a->Y(), b->Y(), c->Y()}), y1 = std::max({a->Y(), b->Y(), c->Y()});
    for (size_t j = 0; j < n; ++j) {
      TQEPoint* w = ring[j]->Org();
      // Outside the triangle's box is outside the triangle (exactly).
      if (w->X() < x0 || w->X() > x1 || w->Y() < y0 || w->Y() > y1) continue;
      if (w == a || w == b || w == c) continue;
      if (orient(a, b, w) >= 0 && orient(b, c, w) >= 0 && orient(c, a, w) >= 0) return false;
    }
    return true;
  };
  size_t k = 0, misses = 0;
  for (int64_t passes = 0; ring.size() > 3; ++passes) {
    if (passes > 300001) return false;
    if (k >= ring.size()) k = 0;
    if (!isEar(k)) {
      if (++misses > ring.size()) return false;  // not a simple face
      ++k;
      continue;
    }
    misses = 0;
    TEdge* prev = ring[k];
    TEdge* cur = ring[(k + 1) % ring.size()];
    // The ear is left of the new edge; the rest of the face left of its Sym.
    TEdge* n = Connect(cur, prev);
    made.push_back(n);
    if (k + 1 < ring.size()) {
      ring[k] = n->Sym();
      ring.erase(ring.begin() + std::ptrdiff_t(k + 1));
    } else {
      ring[k] = n->Sym();
      ring.erase(ring.begin());
      --k;
    }
    // The vertex before may have become an ear.
    if (k > 0) --k;
  }
  return true;
}

void TMesh::SnapToEdgeSide(TPoint2D& p, TEdge* e) {
  const bool side = LeftOf(p, e);
  TPoint2D q(p.X(), p.Y());
  q.Snap(*e->Org(), *e->Dest());
  for (int i = 0; i < 4 && LeftOf(q, e) != side; ++i) q = TPoint2D((q.X() + p.X()) / 2, (q.Y() + p.Y()) / 2);
  if (LeftOf(q, e) == side && Coincide(q, p)) {
    p.SetX(q.X());
    p.SetY(q.Y());
  }
}

namespace {

// The index of cell (x, y) of a 2^16 × 2^16 grid along the Hilbert curve.
uint64_t HilbertIndex(uint32_t x, uint32_t y) {
  constexpr uint32_t n = 1u << 16;
  uint64_t d = 0;
  for (uint32_t s = n / 2; s > 0; s /= 2) {
    const uint32_t rx = (x & s) ? 1 : 0, ry = (y & s) ? 1 : 0;
    d += uint64_t(s) * s * ((3 * rx) ^ ry);
    if (ry == 0) {
      if (rx == 1) {
        x = n - 1 - x;
        y = n - 1 - y;
      }
      std::swap(x, y);
    }
  }
  return d;
}

}  // namespace

void TMesh::InsertSites(const std::vector<TPt3DRec>& points, std::vector<int32_t>* ids) {
  if (ids) ids->assign(points.size(), -1);
  if (points.empty()) return;
  double x0 = 1e308, y0 = 1e308, x1 = -1e308, y1 = -1e308;
  for (const TPt3DRec& p : points) {
    x0 = std::min(x0, p.X), x1 = std::max(x1, p.X);
    y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
  }
  const double sx = x1 > x0 ? 65535.0 / (x1 - x0) : 0, sy = y1 > y0 ? 65535.0 / (y1 - y0) : 0;
  // A biased randomized insertion order: the points shuffled (a fixed seed
  // and our own shuffle, so every run and machine takes the same order),
  // then cut into rounds, the last holding half of them, the one before a
  // quarter, and so on; each round along the Hilbert curve.
  const size_t n = points.size();
  std::vector<uint32_t> perm(n);
  for (size_t k = 0; k < n; ++k) perm[k] = uint32_t(k);
  std::mt19937_64 rng(0x9E3779B97F4A7C15ull);
  for (size_t k = n; k > 1; --k) std::swap(perm[k - 1], perm[size_t(rng() % k)]);
  std::vector<size_t> roundEnd;
  for (size_t end = n; end > 0;) {
    roundEnd.push_back(end);
    end = end > 64 ? end / 2 : 0;
  }
  std::reverse(roundEnd.begin(), roundEnd.end());
  // The pair table sized once for every vertex to come (about three edges each).
  FEdgeByIds.Reserve(FLstPt.size() + n, FEdgeByIds.Count() + 3 * n + 8);
  // The point lists with room for as many again as half the points (only
  // address space until used): the ends of lines traced in later join them
  // without the lists being moved.
  FLstPt.reserve(FLstPt.size() + n + n / 2);
  FVertices.reserve(FVertices.size() + n + n / 2);
  std::vector<std::pair<uint64_t, uint32_t>> order;
  order.reserve(n);
  size_t begin = 0;
  for (size_t end : roundEnd) {
    const size_t from = order.size();
    for (size_t k = begin; k < end; ++k) {
      const uint32_t i = perm[k];
      order.push_back({HilbertIndex(uint32_t((points[i].X - x0) * sx), uint32_t((points[i].Y - y0) * sy)), i});
    }
    std::sort(order.begin() + std::ptrdiff_t(from), order.end());
    begin = end;
  }
  for (const auto& [key, k] : order) {
    TEdge* e = InsertSite(points[k].X, points[k].Y, points[k].Z);
    if (ids && e) (*ids)[k] = e->Org()->IDP();
    if (MsgErr == kMeshErrMemory) return;
  }
}

bool TMesh::GetTouchTriangle(double ax, double ay, bool ghosts, TTriangle3D& tri) {
  const TPoint2D p(ax, ay);
  TEdge* e = WalkLocate(p);
  if (!e) return false;
  // The faces that may hold the point: left of the edge found and, the
  // point being on a side or at a vertex, the faces about that place.
  std::vector<TEdge*> faces{e, e->Sym()};
  for (TEdge* x = e->ONext(); x != e && faces.size() < 64; x = x->ONext()) faces.push_back(x);
  for (TEdge* f : faces) {
    if (!HasLeftTriangle(f)) continue;
    TEdge* l = f->LNext();
    TQEPoint *a = f->Org(), *b = f->Dest(), *c = l->Dest();
    if (!ghosts && (a->IsInitPoint() || b->IsInitPoint() || c->IsInitPoint())) continue;
    if (LeftOf(p, f->Sym()) || LeftOf(p, l->Sym()) || LeftOf(p, l->LNext()->Sym())) continue;
    const TPt3DRec pa = GetPT(a->IDP()), pb = GetPT(b->IDP()), pc = GetPT(c->IDP());
    tri.Initialize(a->IDP(), pa.X, pa.Y, pa.Z, b->IDP(), pb.X, pb.Y, pb.Z, c->IDP(), pc.X, pc.Y, pc.Z);
    return true;
  }
  return false;
}

bool TMesh::InsertSiteInterpTri(double ax, double ay, bool ghosts) {
  TTriangle3D tri;
  if (!GetTouchTriangle(ax, ay, ghosts, tri)) return false;
  InsertSite(ax, ay, tri.CotaPctIntCuPlanTri(ax, ay));
  return true;
}

bool TMesh::InsertEdgeInterpTri(double ax, double ay, double bx, double by, bool ghosts, TInterpType interpType) {
  TTriangle3D ta, tb;
  if (!GetTouchTriangle(ax, ay, ghosts, ta) || !GetTouchTriangle(bx, by, ghosts, tb)) return false;
  const double az = ta.CotaPctIntCuPlanTri(ax, ay), bz = tb.CotaPctIntCuPlanTri(bx, by);
  if (Coincide(TPoint2D(ax, ay), TPoint2D(bx, by)))
    InsertSite(ax, ay, az);
  else
    InsertEdge(ax, ay, az, bx, by, bz, interpType);
  return true;
}

int32_t TMesh::LocatePoint(const TPoint2D& p, double eps) {
  auto near = [&](const TQEPoint* v) { return v && p.Coincide(*v, eps); };
  if (TEdge* e = WalkLocate(p)) {
    if (near(e->Org())) return e->Org()->IDP();
    if (near(e->Dest())) return e->Dest()->IDP();
  }
  if (TEdge* e = FindVertexEdge(p)) {
    if (near(e->Org())) return e->Org()->IDP();
    if (near(e->Dest())) return e->Dest()->IDP();
  }
  return -1;
}

bool TMesh::TryToLocate(double ax, double ay) { return WalkLocate(TPoint2D(ax, ay)) != nullptr; }

bool TMesh::GetTriangleEdge(double ax, double ay, bool, TEdge*& e1, TEdge*& e2, TEdge*& e3) {
  e1 = WalkLocate(TPoint2D(ax, ay));
  if (!e1) return false;
  e2 = e1->LNext();
  e3 = e2->LNext();
  return true;
}

bool TMesh::EdgeExists(double ax, double ay, double bx, double by) { return FindEdge(ax, ay, bx, by) != nullptr; }

void TMesh::SetEdgeConstrained(double ax, double ay, double bx, double by, bool constrained) {
  if (TEdge* e = FindEdge(ax, ay, bx, by)) e->SetConstrained(constrained);
}

void TMesh::SetAllEdgesConstrained(bool value) {
  std::vector<TQuadEdge*> all;
  all.reserve(size_t(FQuadEdgeList.Length()));
  for (TListItem* pos = FQuadEdgeList.First(); !FQuadEdgeList.IsEnd(pos); pos = FQuadEdgeList.Next(pos))
    all.push_back(static_cast<TQuadEdge*>(FQuadEdgeList.Retrive(pos)));
  ForChunks(all.size(), 16384, [&](size_t, size_t from, size_t to) {
    for (size_t i = from; i < to; ++i) {
      TEdge* e = all[i]->GetEdge(0);
      if (!e->Org()->IsInitPoint() && !e->Dest()->IsInitPoint()) e->SetConstrained(value);
    }
  });
}

void TMesh::LoadTriangles(bool ghosts, bool loadExtraTriForQuads) {
  try {
    // The faces are read edge by edge in the order of the edge list, the
    // face left of an edge, then the one right of it, each read unless one
    // of its sides was read twice already; every read face counts on its
    // three sides. Only that count is kept in order, on flat tables: what
    // each edge's faces are (the other sides' places in the list, whether
    // they close a triangle) is found first, and the triangles read are
    // written after, both by workers.
    std::vector<TQuadEdge*> order;
    order.reserve(size_t(FQuadEdgeList.Length()));
    for (TListItem* pos = FQuadEdgeList.First(); !FQuadEdgeList.IsEnd(pos); pos = FQuadEdgeList.Next(pos))
      order.push_back(static_cast<TQuadEdge*>(FQuadEdgeList.Retrive(pos)));
    const size_t n = order.size();
    // A quad-edge's number from its address: its block (found by the large
    // page its address lies in) and its place there.
    struct TRegion {
      uintptr_t key = ~uintptr_t(0), start = 0;
      uint32_t first = 0;
    };
    size_t regionSize = 16;
    while (regionSize < 4 * (FEdgeBlocks.size() + 2)) regionSize <<= 1;
    std::vector<TRegion> regions(regionSize);
    auto regionSlot = [&](uintptr_t key) {
      size_t h = size_t((key * 0x9E3779B97F4A7C15ull) >> 20) & (regionSize - 1);
      while (regions[h].key != key && regions[h].key != ~uintptr_t(0)) h = (h + 1) & (regionSize - 1);
      return h;
    };
    uint32_t quadSlots = 0;
    for (size_t b = 0; b < FEdgeBlocks.size(); ++b) {
      const uintptr_t start = reinterpret_cast<uintptr_t>(FEdgeBlocks[b].first);
      const size_t bytes = b == 0 ? kFirstEdgeBlock * sizeof(TQuadEdge) : kEdgeBlockAlign;
      for (uintptr_t key = start / kEdgeBlockAlign; key <= (start + bytes - 1) / kEdgeBlockAlign; ++key)
        regions[regionSlot(key)] = {key, start, quadSlots};
      quadSlots += uint32_t(bytes / sizeof(TQuadEdge));
    }
    auto slotOf = [&](TEdge* x) {
      const uintptr_t a = reinterpret_cast<uintptr_t>(x->QEdge());
      const TRegion& r = regions[regionSlot(a / kEdgeBlockAlign)];
      return r.first + uint32_t((a - r.start) / sizeof(TQuadEdge));
    };
    // (a quad-edge not in the list, never linked to one that is, has none)
    std::vector<uint32_t> placeOf(quadSlots, UINT32_MAX);
    ForChunks(n, 16384, [&](size_t, size_t from, size_t to) {
      for (size_t i = from; i < to; ++i) placeOf[slotOf(order[i]->GetEdge(0))] = uint32_t(i);
    });
    // Per edge: its faces (left, right) with the places of their other two
    // sides. Whether a face counts (its sides valid, a triangle, not all its
    // corners the rectangle's) is found here where the edge is the face's
    // first side in the list, where it is met first; elsewhere, only when
    // the counts let the face be read.
    enum : uint8_t { kNoFace = 0, kFace = 1, kAsk = 2 };
    struct TSides {
      uint32_t left[2], right[2];
      uint8_t hasLeft, hasRight;
    };
    std::vector<TSides, TUninitAlloc<TSides>> sides(n);
    std::vector<uint8_t, TUninitAlloc<uint8_t>> reads(n);
    auto place = [&](TEdge* x) { return placeOf[slotOf(x)]; };
    auto corners = [](TQEPoint* a, TQEPoint* b, TQEPoint* c) { return a->IDP() < 4 && b->IDP() < 4 && c->IDP() < 4; };
    auto leftFace = [&](TEdge* e) {
      TEdge *lp = e->LPrev(), *ln = e->LNext();
      return lp->IsValid() && ln->IsValid() && HasLeftTriangle(e) && !corners(e->Org(), e->Dest(), lp->Org());
    };
    auto rightFace = [&](TEdge* e) {
      TEdge *rp = e->RPrev(), *rn = e->RNext();
      return rp->IsValid() && rn->IsValid() && HasRightTriangle(e) && !corners(e->Dest(), e->Org(), rn->Org());
    };
    ForChunks(n, 16384, [&](size_t, size_t from, size_t to) {
      for (size_t i = from; i < to; ++i) {
        TSides& s = sides[i];
        reads[i] = order[i]->NoRead();
        TEdge* e = order[i]->GetEdge(0);
        if (!e->IsValid()) {
          s.hasLeft = s.hasRight = kNoFace;
          continue;
        }
        s.left[0] = place(e->LPrev()), s.left[1] = place(e->LNext());
        s.right[0] = place(e->RPrev()), s.right[1] = place(e->RNext());
        const bool listed = std::max({s.left[0], s.left[1], s.right[0], s.right[1]}) < n;
        s.hasLeft = !listed ? kNoFace : i < s.left[0] && i < s.left[1] ? (leftFace(e) ? kFace : kNoFace) : kAsk;
        s.hasRight = !listed ? kNoFace : i < s.right[0] && i < s.right[1] ? (rightFace(e) ? kFace : kNoFace) : kAsk;
      }
    });
    // The faces read, in order: twice the edge's place, plus one for its right face.
    std::vector<uint32_t> read;
    read.reserve(n * 2 / 3 + 4);
    for (size_t i = 0; i < n; ++i) {
      const TSides& s = sides[i];
      if (s.hasLeft != kNoFace && reads[i] < 2 && reads[s.left[0]] < 2 && reads[s.left[1]] < 2 &&
          (s.hasLeft == kFace || leftFace(order[i]->GetEdge(0)))) {
        read.push_back(uint32_t(2 * i));
        ++reads[i], ++reads[s.left[0]], ++reads[s.left[1]];
      }
      if (s.hasRight != kNoFace && reads[i] < 2 && reads[s.right[0]] < 2 && reads[s.right[1]] < 2 &&
          (s.hasRight == kFace || rightFace(order[i]->GetEdge(0)))) {
        read.push_back(uint32_t(2 * i + 1));
        ++reads[i], ++reads[s.right[0]], ++reads[s.right[1]];
      }
    }
    const size_t m = read.size();
    // Room held for the band lines' triangles (only address space until they
    // are written), so that they can be written over the list in its place.
    if (FLstTri.Count() == 0) FLstTri.Reserve(m + m / 2);
    if (loadExtraTriForQuads && FLstExt.Count() == 0) FLstExt.Reserve(m + m / 2);
    TriIdRec* tri = FLstTri.Extend(m);
    TriIdRec* ext = loadExtraTriForQuads ? FLstExt.Extend(m) : nullptr;
    const size_t edgeBase = FLstTriEdge.size();
    FLstTriEdge.resize(edgeBase + m);
    ForChunks(std::max(n, m), 16384, [&](size_t, size_t from, size_t to) {
      for (size_t i = from; i < std::min(to, n); ++i) order[i]->SetNoRead(reads[i]);
      auto id = [](TEdge* x) { return x->Dest() ? x->Dest()->IDP() : -1; };
      for (size_t k = from; k < std::min(to, m); ++k) {
        TEdge* e = order[read[k] / 2]->GetEdge(0);
        TQEPoint *a, *b, *c;
        int32_t oab, obc, oca;
        if (read[k] % 2 == 0) {
          TEdge *lp = e->LPrev(), *ln = e->LNext();
          a = e->Org(), b = e->Dest(), c = lp->Org();
          oab = id(e->RPrev()), obc = id(ln->RPrev()), oca = id(lp->RPrev());
        } else {
          TEdge *rp = e->RPrev(), *rn = e->RNext();
          a = e->Dest(), b = e->Org(), c = rn->Org();
          oab = id(e->LNext()), obc = id(rn->LNext()), oca = id(rp->LNext());
        }
        const bool u = ghosts || (a->IDP() >= 4 && b->IDP() >= 4 && c->IDP() >= 4);
        if (ext) ext[k] = {u, oab, obc, oca, 256};
        tri[k] = {u, a->IDP(), b->IDP(), c->IDP(), 256};
        FLstTriEdge[edgeBase + k] = e->Org() == a ? e : e->Sym();
      }
    });
    if (ghosts) {
      FLstTri.SortTri();
      FLstTriEdge.clear();
      FLstExt.Clear();
    }
  } catch (const std::bad_alloc&) {
    MsgErr = kMeshErrMemory;
  }
}

void TMesh::DelAllTriangles() {
  for (TListItem* pos = FQuadEdgeList.First(); !FQuadEdgeList.IsEnd(pos); pos = FQuadEdgeList.Next(pos))
    static_cast<TQuadEdge*>(FQuadEdgeList.Retrive(pos))->SetNoRead(0);
  FLstTri.Clear();
  FLstTriEdge.clear();
  FLstExt.Clear();
  FLstQuad.Clear();
}

void TMesh::GetFT(int index, TTriangle3D& tri) const {
  const TriIdRec r = FLstTri.GetTri(index);
  const TPt3DRec a = GetPT(r.A), b = GetPT(r.B), c = GetPT(r.C);
  tri.Initialize(r.A, a.X, a.Y, a.Z, r.B, b.X, b.Y, b.Z, r.C, c.X, c.Y, c.Z);
  tri.SetColor(r.Cul);
}

void TMesh::MakePossibleQuads() {
  FLstQuad.Clear();
  if (FLstTri.Count() == 0 || FLstTri.Count() != FLstExt.Count()) return;
  auto d = [&](int32_t i, int32_t j) {
    const TPt3DRec p = GetPT(i), q = GetPT(j);
    return std::hypot(q.X - p.X, q.Y - p.Y);
  };
  for (int i = 0; i < FLstTri.Count(); ++i) {
    if (!FLstTri.GetUTri(i)) continue;
    const TriIdRec t = FLstTri.GetTri(i), n = FLstExt.GetTri(i);
    const int32_t a = t.A, b = t.B, c = t.C;
    auto merge = [&](int32_t x, int32_t y, int32_t o, std::array<int32_t, 4> quad) {
      if (o < 0) return false;
      const int j = FLstTri.FindTri(x, y, o);
      if (j < 0 || !FLstTri.GetUTri(j)) return false;
      FLstTri.SetUTri(i, false);
      FLstTri.SetUTri(j, false);
      FLstQuad.AddQuad(quad[0], quad[1], quad[2], quad[3]);
      return true;
    };
    if (std::fabs(d(a, b) - d(c, n.A)) < 1e-8 && merge(a, b, n.A, {n.A, b, c, a})) continue;
    if (std::fabs(d(b, c) - d(a, n.B)) < 1e-8 && merge(c, b, n.B, {a, b, n.B, c})) continue;
    if (std::fabs(d(c, a) - d(b, n.C)) < 1e-8) merge(a, c, n.C, {b, c, n.C, a});
  }
}

void TMesh::GetContur(int tipContur) {
  auto corner = [](TEdge* x) { return (x->Org() && x->Org()->IsInitPoint()) || (x->Dest() && x->Dest()->IsInitPoint()); };
  int ghostEdges = 0;
  for (TListItem* pos = FQuadEdgeList.First(); !FQuadEdgeList.IsEnd(pos); pos = FQuadEdgeList.Next(pos))
    if (corner(static_cast<TQuadEdge*>(FQuadEdgeList.Retrive(pos))->GetEdge(0))) ++ghostEdges;
  if (ghostEdges == 0) return;
  // Hull edges: no corner end, a corner on a neighbouring edge of either face.
  std::vector<std::array<int32_t, 2>> hull;
  for (TListItem* pos = FQuadEdgeList.First(); !FQuadEdgeList.IsEnd(pos); pos = FQuadEdgeList.Next(pos)) {
    TEdge* e = static_cast<TQuadEdge*>(FQuadEdgeList.Retrive(pos))->GetEdge(0);
    if (!e->IsValid() || corner(e)) continue;
    if (corner(e->LNext()) || corner(e->LPrev()) || corner(e->RNext()) || corner(e->RPrev()))
      hull.push_back({e->Org()->IDP(), e->Dest()->IDP()});
  }
  auto dist = [&](int32_t id, double x, double y) {
    const TPt3DRec p = GetPT(id);
    return std::hypot(p.X - x, p.Y - y);
  };
  int32_t start = 4;
  double best = 1.7e308;
  for (const auto& h : hull)
    for (int32_t id : h)
      if (const double d = dist(id, FMinX, FMaxY); d < best) best = d, start = id;
  std::vector<int32_t> chain{start};
  std::vector<bool> taken(hull.size(), false);
  int32_t prev = start, cur = start;
  // As many passes as hull edges, so that a closed hull comes back to its start.
  for (size_t pass = 0; pass < hull.size(); ++pass) {
    bool moved = false;
    for (size_t k = 0; k < hull.size(); ++k) {
      if (taken[k]) continue;
      int32_t other = -1;
      if (hull[k][0] == cur) other = hull[k][1];
      else if (hull[k][1] == cur) other = hull[k][0];
      if (other < 0 || other == prev) continue;
      taken[k] = true;
      chain.push_back(other);
      prev = cur;
      cur = other;
      moved = true;
      break;
    }
    if (!moved || cur == start) break;
  }
  // The last entry goes: the repeated start of a closed hull. No hull edge: no outline.
  if (hull.empty()) chain.clear();
  else chain.pop_back();
  if (tipContur == 2 && chain.size() > 3) {
    std::vector<int32_t> four{chain.front()};
    const double diag = std::hypot(FMaxX - FMinX, FMaxY - FMinY);
    for (auto [cx, cy] : {std::pair{FMaxX, FMaxY}, {FMaxX, FMinY}, {FMinX, FMinY}}) {
      int32_t pick = chain.front();
      double bd = diag;
      for (int32_t id : chain)
        if (const double d = dist(id, cx, cy); d < bd) bd = d, pick = id;
      four.push_back(pick);
    }
    chain = four;
  } else if (tipContur == 0 && chain.size() > 3) {
    auto area = [&](const std::vector<int32_t>& ids, const std::vector<bool>& keep) {
      TPoly2D poly;
      poly.SetClosed(true);
      for (size_t k = 0; k < ids.size(); ++k)
        if (keep[k] && ids[k] >= 4) poly.AddPoint(GetPT(ids[k]).X, GetPT(ids[k]).Y);
      return poly.Area();
    };
    std::vector<bool> keep(chain.size(), true);
    double ref = area(chain, keep);
    auto tryDrop = [&](size_t k) {
      if (!keep[k]) return;
      keep[k] = false;
      const double a = area(chain, keep);
      if (a > ref) ref = a;
      else keep[k] = true;
    };
    for (size_t k = 0; k < chain.size(); ++k) tryDrop(k);
    for (size_t k = chain.size(); k-- > 0;) tryDrop(k);
    std::vector<int32_t> kept;
    for (size_t k = 0; k < chain.size(); ++k)
      if (keep[k] && chain[k] >= 4) kept.push_back(chain[k]);
    chain = kept;
  }
  FTS = chain;
}

int32_t TMesh::VerificaPuncte(double epsDev) {
  for (TListItem* pos = FQuadEdgeList.First(); !FQuadEdgeList.IsEnd(pos); pos = FQuadEdgeList.Next(pos)) {
    TEdge* e = static_cast<TQuadEdge*>(FQuadEdgeList.Retrive(pos))->GetEdge(0);
    int32_t noted = 0;
    for (TQEPoint* v : {e->Org(), e->Dest(), e->LNext()->Dest(), e->OPrev()->Dest()}) {
      if (!v) continue;
      const TPt3DRec r = GetPT(v->IDP());
      if (!v->Coincide(TPoint2D(r.X, r.Y), epsDev)) noted = v->IDP();
    }
    if (noted > 0) return noted;
  }
  return 0;
}

bool TMesh::VerificaLaturi() {
  for (TListItem* pos = FQuadEdgeList.First(); !FQuadEdgeList.IsEnd(pos); pos = FQuadEdgeList.Next(pos)) {
    TEdge* e = static_cast<TQuadEdge*>(FQuadEdgeList.Retrive(pos))->GetEdge(0);
    TQEPoint *a = e->LPrev()->Org(), *b = e->LNext()->Dest();
    if (!a || !b || !Coincide(*a, *b)) return false;
  }
  return true;
}

std::vector<std::array<int32_t, 2>> TMesh::ConstrainedEdgeIds() {
  std::vector<std::array<int32_t, 2>> out;
  for (TListItem* pos = FQuadEdgeList.First(); !FQuadEdgeList.IsEnd(pos); pos = FQuadEdgeList.Next(pos)) {
    TEdge* e = static_cast<TQuadEdge*>(FQuadEdgeList.Retrive(pos))->GetEdge(0);
    if (e->IsConstrained() && !e->Org()->IsInitPoint() && !e->Dest()->IsInitPoint())
      out.push_back({e->Org()->IDP(), e->Dest()->IDP()});
  }
  return out;
}

std::vector<std::array<int32_t, 3>> TMesh::TriangleIds(bool ghosts) {
  std::vector<std::array<int32_t, 3>> out;
  for (TListItem* pos = FQuadEdgeList.First(); !FQuadEdgeList.IsEnd(pos); pos = FQuadEdgeList.Next(pos)) {
    auto* q = static_cast<TQuadEdge*>(FQuadEdgeList.Retrive(pos));
    for (int k : {0, 2}) {
      TEdge* e = q->GetEdge(k);
      if (!HasLeftTriangle(e)) continue;
      TQEPoint *a = e->Org(), *b = e->Dest(), *c = e->LPrev()->Org();
      // Each triangle once: from the edge that leaves its smallest id.
      if (a->IDP() > b->IDP() || a->IDP() > c->IDP()) continue;
      if (!ghosts && (a->IsInitPoint() || b->IsInitPoint() || c->IsInitPoint())) continue;
      out.push_back({a->IDP(), b->IDP(), c->IDP()});
    }
  }
  return out;
}


namespace {

// The vertices made on the sides, by side (the ids of its ends, the smaller
// in the high half) and height index: open addressing over a power of two at
// least twice the entries.
class TSideLevelTable {
 public:
  explicit TSideLevelTable(size_t entries) { Reset(entries); }
  // Empty again, with room for that many entries.
  void Reset(size_t entries) {
    size_t c = 16;
    while (c < 2 * entries) c <<= 1;
    FSlots.assign(c, {});
    FMask = c - 1;
  }
  // The vertex held for the key; an empty slot (-1) is taken for the key,
  // for the caller to fill.
  int32_t& At(uint64_t side, int32_t level) {
    // Sides near each other (neighbours in the mesh, met one after another
    // along a level, their ends' ids near when the points came in a spatial
    // order) land in neighbouring slots; each level starts far from the others.
    const uint64_t h = (side >> 32) + (side & 0xffffffffu) + (uint64_t(uint32_t(level)) + 1) * 0x9E3779B97F4A7C15ull;
    for (size_t i = size_t(h) & FMask;; i = (i + 1) & FMask) {
      TSlot& slot = FSlots[i];
      if (slot.vertex < 0) {
        slot.side = side;
        slot.level = level;
        return slot.vertex;
      }
      if (slot.side == side && slot.level == level) return slot.vertex;
    }
  }

 private:
  struct TSlot {
    uint64_t side = 0;
    int32_t level = 0;
    int32_t vertex = -1;
  };
  std::vector<TSlot> FSlots;
  size_t FMask = 0;
};

// Whether the point lies farther than limit from the side a-b, as
// std::hypot of its offset from the nearest point of the side answers (the
// squares decide unless they lie within a hair of the limit's).
bool BeyondSide(double px, double py, const TPoint2D& a, const TPoint2D& b, double limit) {
  const double dx = b.X() - a.X(), dy = b.Y() - a.Y(), l2 = dx * dx + dy * dy;
  const double t = l2 > 0 ? std::clamp(((px - a.X()) * dx + (py - a.Y()) * dy) / l2, 0.0, 1.0) : 0.0;
  const double ox = px - (a.X() + t * dx), oy = py - (a.Y() + t * dy);
  const double s = ox * ox + oy * oy, lim2 = limit * limit;
  if (s > lim2 * (1 + kSquareMargin)) return true;
  if (s < lim2 * (1 - kSquareMargin)) return false;
  return std::hypot(ox, oy) > limit;
}

// The parts a face is cut into: their vertex ids counter-clockwise, one
// flat run each.
class TFaceParts {
 public:
  void Reset(const std::vector<int32_t>& ids) {
    FIds = ids;
    FStart.assign({0, ids.size()});
  }
  size_t Count() const { return FStart.size() - 1; }
  const int32_t* Ids(size_t n) const { return FIds.data() + FStart[n]; }
  size_t Size(size_t n) const { return FStart[n + 1] - FStart[n]; }
  // Splits the part holding p and q (not as neighbours) along p–q: the part
  // keeps the vertices from one to the other, the rest goes last. False when
  // no part holds them so.
  bool Split(int32_t p, int32_t q) {
    for (size_t n = 0; n < Count(); ++n) {
      const size_t base = FStart[n], m = Size(n);
      size_t i = m, j = m;
      for (size_t k = 0; k < m; ++k) {
        if (FIds[base + k] == p) i = k;
        if (FIds[base + k] == q) j = k;
      }
      if (i == m || j == m || (i + 1) % m == j || (j + 1) % m == i) continue;
      if (i > j) std::swap(i, j);
      FNew.clear();
      for (size_t k = j; k < m; ++k) FNew.push_back(FIds[base + k]);
      for (size_t k = 0; k <= i; ++k) FNew.push_back(FIds[base + k]);
      const size_t keep = j - i + 1, gap = m - keep;
      std::rotate(FIds.begin() + std::ptrdiff_t(base), FIds.begin() + std::ptrdiff_t(base + i),
                  FIds.begin() + std::ptrdiff_t(base + j + 1));
      FIds.erase(FIds.begin() + std::ptrdiff_t(base + keep), FIds.begin() + std::ptrdiff_t(base + m));
      for (size_t k = n + 1; k < FStart.size(); ++k) FStart[k] -= gap;
      FIds.insert(FIds.end(), FNew.begin(), FNew.end());
      FStart.push_back(FIds.size());
      return true;
    }
    return false;
  }

 private:
  std::vector<int32_t> FIds, FNew;
  std::vector<size_t> FStart;
};

// The opposite corners of the new triangles by their directed sides, listed
// under each side's first vertex in the order of the triangles (the first
// triangle with a side keeps it): a side is found among the few that leave
// its vertex, in a table the size of the vertices, not by a probe into a
// table twice the sides' count.
class TSideOpposite {
 public:
  template <class TSources>
  TSideOpposite(size_t vertices, const TTriRecs& tris, const TSources& source) {
    FStart.assign(vertices + 1, 0);
    auto fits = [&](const TriIdRec& r) {
      return r.A >= 0 && r.B >= 0 && r.C >= 0 && size_t(r.A) < vertices && size_t(r.B) < vertices &&
             size_t(r.C) < vertices;
    };
    for (size_t i = 0; i < tris.size(); ++i) {
      if (source[i] >= 0 || !fits(tris[i])) continue;
      const TriIdRec& r = tris[i];
      ++FStart[size_t(r.A)], ++FStart[size_t(r.B)], ++FStart[size_t(r.C)];
    }
    for (size_t v = 0; v < vertices; ++v) FStart[v + 1] += FStart[v];
    FSides.resize(FStart[vertices]);
    // Filled from the last triangle back, each list from its end: every
    // list then holds its sides in the order of the triangles.
    for (size_t i = tris.size(); i-- > 0;) {
      if (source[i] >= 0 || !fits(tris[i])) continue;
      const TriIdRec& r = tris[i];
      FSides[--FStart[size_t(r.C)]] = {r.A, r.B};
      FSides[--FStart[size_t(r.B)]] = {r.C, r.A};
      FSides[--FStart[size_t(r.A)]] = {r.B, r.C};
    }
  }
  int32_t Find(int32_t a, int32_t b) const {
    if (a < 0 || size_t(a) + 1 >= FStart.size()) return -1;
    for (uint32_t k = FStart[size_t(a)], e = FStart[size_t(a) + 1]; k < e; ++k)
      if (FSides[k].to == b) return FSides[k].opposite;
    return -1;
  }

 private:
  struct TSide {
    int32_t to = -1;
    int32_t opposite = -1;
  };
  std::vector<uint32_t> FStart;
  // (storage the steps before freed: the table is made and dropped within
  // one step)
  std::vector<TSide, TStepAlloc<TSide>> FSides;
};

}  // namespace

// One run of TraceCuts: the new vertices (entered only once every check has
// passed), each piece's two end vertices, and the new triangle list with
// where each of its triangles comes from.
struct TMesh::TTraceRun {
  struct TMade {
    double x, y, z;
    int32_t level;
    // the side it lies on (its ends' ids), as the face that named it first
    // has it, and the corner of the face beyond that side (-1: none)
    int32_t org, dest, far;
  };
  TMesh& mesh;
  const TFaceCuts& cuts;
  const int32_t nv;
  std::vector<TMade> made;
  std::vector<std::array<int32_t, 2>> ends;
  std::vector<TPoint2D> madePts;
  // The pieces of each cut triangle, grouped by triangle in the order of the cuts.
  std::vector<uint32_t> byTri;
  TTriRecs tris;
  // Where each triangle of the new list comes from: t for triangle t kept
  // as it was, -2 - g for a part of the triangle whose cuts begin at
  // byTri[g], -1 beyond the outline.
  std::vector<int32_t, TUninitAlloc<int32_t>> source;
  std::vector<TQEPoint*> fresh;
  std::vector<int32_t> hull;

  // The loaded list's triangles; whether each has its neighbour record.
  const size_t nt;
  const bool loadedExt;
  // Whether the loaded list's storage was taken for the new one.
  bool listTaken = false;

  TTraceRun(TMesh& mesh, const TFaceCuts& cuts)
      : mesh(mesh),
        cuts(cuts),
        nv(int32_t(mesh.FLstPt.size())),
        ends(cuts.size()),
        nt(size_t(mesh.FLstTri.Count())),
        loadedExt(mesh.FLstExt.Count() == mesh.FLstTri.Count()) {}

  double Z(int32_t id) const { return mesh.FLstPt[size_t(id)].Z; }
  TPoint2D Pos(int32_t v) const {
    return v < nv ? TPoint2D(mesh.FLstPt[size_t(v)].X, mesh.FLstPt[size_t(v)].Y) : madePts[size_t(v - nv)];
  }
  bool GroupByTriangle();
  bool CheckEnds();
  // The lists a worker cuts its triangles with.
  struct TCutRoom {
    std::vector<int32_t> stack, spans, cycle;
    TTriRecs tris;
  };
  bool Delaunay(const int32_t* ids, size_t count, TCutRoom& room) const;
  bool CutByOnePiece(size_t cut, TCutRoom& room) const;
  bool CutTriangles();
  void EnterVertices();
  void SplitHull();
  void BeyondOutline();
  TTriRecs Neighbours(bool loadExtraTriForQuads) const;
};

// Each cut's ends checked against its face: a corner, or a point strictly
// inside a side, clear of the other sides of both faces, one new vertex
// per side and level. The faces are read from the triangle list and its
// neighbour records (the structure only where the list has none).
bool TMesh::TTraceRun::CheckEnds() {
  // What each end's own face and the side's far face say of it, found by
  // workers: the corner it is (or -1), the side it lies on (its ends' ids)
  // and the far face's corner across it, and whether it lies clear of the
  // far face's other sides (asked of the first end named on a side and
  // level only). A cut that fails a check fails the run.
  struct TEndCheck {
    int32_t corner;
    bool clear;
    int32_t org, dest, far;
  };
  std::vector<TEndCheck, TUninitAlloc<TEndCheck>> checked(2 * cuts.size());
  std::vector<char> failed(size_t(Workers()), 0);
  const bool across = mesh.FLstExt.Count() == mesh.FLstTri.Count();
  // (the point list holds each vertex's place, beside its height)
  const std::vector<TPt3DRec>& point = mesh.FLstPt;
  auto pt = [&](int32_t v) { return TPoint2D(point[size_t(v)].X, point[size_t(v)].Y); };
  // (by triangle: the list, its records and the corners read in their order)
  ForChunks(cuts.size(), 4096, [&](size_t chunk, size_t from, size_t to) {
    for (size_t j = from; j < to && !failed[chunk]; ++j) {
      const size_t i = byTri[j];
      const TFaceCut& c = cuts[i];
      bool ok = mesh.FLstTri.GetUTri(c.tri);
      const TriIdRec r = ok ? mesh.FLstTri.GetTri(c.tri) : TriIdRec{};
      ok = ok && r.A == c.face[0] && r.B == c.face[1] && r.C == c.face[2];
      const int32_t ids[3] = {r.A, r.B, r.C};
      ok = ok && std::all_of(ids, ids + 3, [&](int32_t v) { return v >= 0 && size_t(v) < point.size(); });
      int32_t far[3] = {-1, -1, -1};
      if (ok && across) {
        const TriIdRec e = mesh.FLstExt.GetTri(c.tri);
        far[0] = e.A, far[1] = e.B, far[2] = e.C;
      } else if (ok) {
        TEdge* first = mesh.FLstTriEdge[size_t(c.tri)];
        ok = first->Org()->IDP() == r.A && first->Dest()->IDP() == r.B;
        TEdge* side = first;
        for (int k = 0; k < 3 && ok; ++k, side = side->LNext()) {
          TQEPoint* f = side->Sym()->LNext()->Dest();
          far[k] = f ? f->IDP() : -1;
        }
      }
      for (int k = 0; k < 3 && ok; ++k) ok = far[k] < int32_t(point.size());
      for (int end = 0; end < 2 && ok; ++end) {
        const int32_t k = end == 0 ? c.sideA : c.sideB;
        if (k < 0 || k > 2) {
          ok = false;
          break;
        }
        const double x = end == 0 ? c.ax : c.bx, y = end == 0 ? c.ay : c.by;
        const TPoint2D p(x, y);
        const int32_t s0 = ids[k], s1 = ids[(k + 1) % 3], so = ids[(k + 2) % 3], sf = far[k];
        int32_t v = -1;
        for (const int32_t corner : {s0, s1, so})
          if (Coincide(p, pt(corner))) {
            if (v >= 0 || Z(corner) != c.z) ok = false;
            v = corner;
          }
        bool clear = false;
        if (ok && v < 0) {
          const double zs = Z(s0), ze = Z(s1);
          if (!(std::min(zs, ze) < c.z && c.z < std::max(zs, ze))) ok = false;
          // The side's far face: the end must lie clear of its other sides too.
          const TPt3DRec &ps = point[size_t(s0)], &pe = point[size_t(s1)];
          clear = sf >= 0 && !WithinDist(x - ps.X, y - ps.Y, kOnEdge) &&
                  !WithinDist(x - pe.X, y - pe.Y, kOnEdge) && BeyondSide(x, y, pt(s1), pt(so), kOnEdge) &&
                  BeyondSide(x, y, pt(so), pt(s0), kOnEdge) && BeyondSide(x, y, pt(s0), pt(sf), kOnEdge) &&
                  BeyondSide(x, y, pt(sf), pt(s1), kOnEdge);
        }
        checked[2 * i + size_t(end)] = {v, clear, s0, s1, sf};
      }
      if (!ok) failed[chunk] = 1;
    }
  });
  for (char f : failed)
    if (f) return false;
  // One new vertex per side and level, in the order of the cuts.
  // Cuts in the order of their levels share no key from one level to the
  // next: each level's run then has a table of its own (small enough to
  // stay in the cache).
  const bool byLevel = std::is_sorted(cuts.begin(), cuts.end(),
                                      [](const TFaceCut& a, const TFaceCut& b) { return a.level < b.level; });
  TSideLevelTable table(0);
  made.reserve(cuts.size() + 16);
  for (size_t i = 0, runEnd = 0; i < cuts.size(); ++i) {
    const TFaceCut& c = cuts[i];
    if (i == runEnd) {
      runEnd = cuts.size();
      if (byLevel)
        for (runEnd = i + 1; runEnd < cuts.size() && cuts[runEnd].level == c.level;) ++runEnd;
      table.Reset(2 * (runEnd - i));
    }
    for (int end = 0; end < 2; ++end) {
      const TEndCheck& e = checked[2 * i + size_t(end)];
      int32_t v = e.corner;
      if (v < 0) {
        const double x = end == 0 ? c.ax : c.bx, y = end == 0 ? c.ay : c.by;
        const auto lo = uint32_t(std::min(e.org, e.dest)), hi = uint32_t(std::max(e.org, e.dest));
        int32_t& slot = table.At(uint64_t(lo) << 32 | hi, c.level);
        if (slot < 0) {
          if (!e.clear) return false;
          slot = nv + int32_t(made.size());
          made.push_back({x, y, c.z, c.level, e.org, e.dest, e.far});
        } else if (!WithinDist(x - made[size_t(slot - nv)].x, y - made[size_t(slot - nv)].y, kSamePoint)) {
          return false;
        }
        v = slot;
      }
      ends[i][size_t(end)] = v;
    }
    if (ends[i][0] == ends[i][1]) return false;
  }
  madePts.reserve(made.size());
  for (const TMade& m : made) madePts.emplace_back(m.x, m.y);
  return true;
}

// The cuts grouped by triangle; false when one names no triangle of the list.
bool TMesh::TTraceRun::GroupByTriangle() {
  // By triangle, in the order of the cuts within one.
  const int32_t nt = mesh.FLstTri.Count();
  for (const TFaceCut& c : cuts)
    if (c.tri < 0 || c.tri >= nt) return false;
  std::vector<uint32_t> first(size_t(nt) + 1, 0);
  for (const TFaceCut& c : cuts) ++first[size_t(c.tri) + 1];
  for (size_t t = 1; t < first.size(); ++t) first[t] += first[t - 1];
  byTri.resize(cuts.size());
  for (size_t i = 0; i < cuts.size(); ++i) byTri[first[size_t(cuts[i].tri)]++] = uint32_t(i);
  return true;
}

// The Delaunay triangulation of a convex part (points may lie on its
// sides): on the side from the first vertex, the vertex whose circle
// holds no other; then each side of that triangle. False when a part
// has no such vertex or a triangle would not turn left.
bool TMesh::TTraceRun::Delaunay(const int32_t* ids, size_t count, TCutRoom& room) const {
  // Most parts are triangles and quadrilaterals: the same choice as below, made directly.
  if (count == 3 || count == 4) {
    TPoint2D q[4];
    for (size_t k = 0; k < count; ++k) q[k] = Pos(ids[k]);
    auto left = [&](size_t a, size_t b, size_t c) {
      return Orient2D(q[a].X(), q[a].Y(), q[b].X(), q[b].Y(), q[c].X(), q[c].Y()) > 0;
    };
    auto inside = [&](size_t a, size_t b, size_t c, size_t d) {
      return InCircle(q[a].X(), q[a].Y(), q[b].X(), q[b].Y(), q[c].X(), q[c].Y(), q[d].X(), q[d].Y()) > 0;
    };
    if (count == 3) {
      if (!left(0, 1, 2)) return false;
      room.tris.push_back({true, ids[0], ids[1], ids[2], 256});
      return true;
    }
    if (left(0, 1, 2) && !inside(0, 1, 2, 3)) {
      room.tris.push_back({true, ids[0], ids[1], ids[2], 256});
      if (!left(2, 3, 0)) return false;
      room.tris.push_back({true, ids[2], ids[3], ids[0], 256});
      return true;
    }
    if (!left(0, 1, 3) || inside(0, 1, 3, 2)) return false;
    room.tris.push_back({true, ids[0], ids[1], ids[3], 256});
    if (!left(1, 2, 3)) return false;
    room.tris.push_back({true, ids[1], ids[2], ids[3], 256});
    return true;
  }
  std::vector<int32_t>& stack = room.stack;
  std::vector<int32_t>& spans = room.spans;
  stack.assign(ids, ids + count);
  spans.assign({0, int32_t(count)});
  int32_t p[64];
  while (!spans.empty()) {
    const int32_t len = spans.back();
    spans.pop_back();
    const int32_t from = spans.back();
    spans.pop_back();
    if (len > 64) return false;
    std::copy(stack.begin() + from, stack.begin() + from + len, p);
    stack.resize(size_t(from));
    const size_t m = size_t(len);
    TPoint2D q[64];
    for (size_t k = 0; k < m; ++k) q[k] = Pos(p[k]);
    auto orient = [&](size_t a, size_t b, size_t c) {
      return Orient2D(q[a].X(), q[a].Y(), q[b].X(), q[b].Y(), q[c].X(), q[c].Y());
    };
    size_t best = 0;
    for (size_t k = 2; k < m && best == 0; ++k) {
      if (orient(0, 1, k) <= 0) continue;
      bool empty = true;
      for (size_t j = 2; j < m && empty; ++j)
        if (j != k && InCircle(q[0].X(), q[0].Y(), q[1].X(), q[1].Y(), q[k].X(), q[k].Y(), q[j].X(), q[j].Y()) > 0)
          empty = false;
      if (empty) best = k;
    }
    if (best == 0) return false;
    room.tris.push_back({true, p[0], p[1], p[best], 256});
    if (best != m - 1) {
      spans.push_back(int32_t(stack.size()));
      spans.push_back(int32_t(m - best + 1));
      stack.insert(stack.end(), p + best, p + m);
      stack.push_back(p[0]);
    }
    if (best != 2) {
      spans.push_back(int32_t(stack.size()));
      spans.push_back(int32_t(best));
      stack.insert(stack.end(), p + 1, p + best + 1);
    }
  }
  return true;
}

// The triangles of a triangle cut by one piece (most cut triangles): the
// face's corners with the piece's new ends in their sides, split at the
// ends as the parts' split does (from one end to the other, then the rest),
// each part triangulated.
bool TMesh::TTraceRun::CutByOnePiece(size_t cut, TCutRoom& room) const {
  const TFaceCut& c = cuts[cut];
  const std::array<int32_t, 2>& e = ends[cut];
  int32_t ring[5];
  size_t m = 0;
  for (int k = 0; k < 3; ++k) {
    ring[m++] = c.face[size_t(k)];
    for (int end = 0; end < 2; ++end)
      if (e[size_t(end)] >= nv && (end == 0 ? c.sideA : c.sideB) == k) ring[m++] = e[size_t(end)];
  }
  size_t i = m, j = m;
  for (size_t k = 0; k < m; ++k) {
    if (ring[k] == e[0]) i = k;
    if (ring[k] == e[1]) j = k;
  }
  if (i == m || j == m || (i + 1) % m == j || (j + 1) % m == i) return false;
  if (i > j) std::swap(i, j);
  int32_t rest[5];
  size_t r = 0;
  for (size_t k = j; k < m; ++k) rest[r++] = ring[k];
  for (size_t k = 0; k <= i; ++k) rest[r++] = ring[k];
  if (!Delaunay(ring + i, j - i + 1, room) || !Delaunay(rest, r, room)) return false;
  return room.tris.size() == m - 2;
}

// The triangle list again, each cut triangle in its place replaced by
// the triangles of its parts: the pieces first cut it into parts, then
// each part is triangulated. A cut triangle with s new points on its sides
// makes 1 + s triangles (a part of m corners makes m - 2, a piece adds a
// part and two corners), so where each triangle goes is known before it
// is cut: one worker writes the new list over the loaded one in its place,
// from the end back; several write into a new list, each at its run's place.
bool TMesh::TTraceRun::CutTriangles() {
  const size_t chunks = ChunkCount(nt, 16384);
  auto firstCut = [&](size_t t) {
    return size_t(std::lower_bound(byTri.begin(), byTri.end(), int32_t(t),
                                   [&](uint32_t c, int32_t x) { return cuts[c].tri < x; }) -
                  byTri.begin());
  };
  // Where each run's cuts begin and its triangles go.
  std::vector<size_t> cutAt(chunks + 1, byTri.size()), at(chunks + 1, 0);
  for (size_t c = 0; c < chunks; ++c) cutAt[c] = firstCut(nt * c / chunks);
  for (size_t c = 0; c < chunks; ++c) {
    size_t made = nt * (c + 1) / chunks - nt * c / chunks;
    for (size_t n = cutAt[c]; n < cutAt[c + 1]; ++n)
      made += size_t(ends[byTri[n]][0] >= nv) + size_t(ends[byTri[n]][1] >= nv);
    at[c + 1] = at[c] + made;
  }
  const size_t total = at[chunks];
  if (chunks == 1) {
    tris = mesh.FLstTri.Release();
    listTaken = true;
  } else {
    tris.reserve(total + 3 * cuts.size());
  }
  tris.resize(total);
  source.reserve(total + 3 * cuts.size());
  source.resize(total);
  std::vector<TCutRoom> rooms(chunks);
  std::vector<char> failed(chunks, 0);
  // The triangles of cut triangle t (its cuts from byTri[next] on) into
  // room.tris; false when its pieces do not cut it into parts.
  auto cutOne = [&](TCutRoom& room, TFaceParts& parts, std::vector<std::pair<int32_t, int32_t>>* onSide,
                    size_t first, size_t& next, int32_t t) {
    std::vector<int32_t>& cycle = room.cycle;
    room.tris.clear();
    for (next = first; next < byTri.size() && cuts[byTri[next]].tri == t;) ++next;
    if (next == first + 1) return CutByOnePiece(byTri[first], room);
    for (int k = 0; k < 3; ++k) onSide[k].clear();
    for (next = first; next < byTri.size() && cuts[byTri[next]].tri == t; ++next) {
      const TFaceCut& c = cuts[byTri[next]];
      for (int end = 0; end < 2; ++end) {
        const int32_t v = ends[byTri[next]][size_t(end)];
        if (v >= nv) onSide[end == 0 ? c.sideA : c.sideB].push_back({c.level, v});
      }
    }
    const std::array<int32_t, 3>& f = cuts[byTri[first]].face;
    cycle.clear();
    for (int k = 0; k < 3; ++k) {
      cycle.push_back(f[size_t(k)]);
      auto& l = onSide[k];
      if (Z(f[size_t(k)]) < Z(f[size_t((k + 1) % 3)]))
        std::sort(l.begin(), l.end());
      else
        std::sort(l.begin(), l.end(), std::greater<>());
      for (const auto& [level, v] : l) cycle.push_back(v);
    }
    parts.Reset(cycle);
    for (size_t n = first; n < next; ++n)
      if (!parts.Split(ends[byTri[n]][0], ends[byTri[n]][1])) return false;
    for (size_t n = 0; n < parts.Count(); ++n)
      if (!Delaunay(parts.Ids(n), parts.Size(n), room)) return false;
    return room.tris.size() == cycle.size() - 2;
  };
  ForChunks(nt, 16384, [&](size_t chunk, size_t from, size_t to) {
    TCutRoom& room = rooms[chunk];
    std::vector<std::pair<int32_t, int32_t>> onSide[3];  // level, vertex
    TFaceParts parts;
    const size_t firstOfRun = cutAt[chunk], lastOfRun = cutAt[chunk + 1];
    if (chunks == 1) {
      // In place, from the end back: a triangle's new place is never before
      // its old one, so no triangle is written over before it is read.
      size_t out = total, next = lastOfRun, done = 0;
      for (size_t t = to; t-- > from;) {
        size_t first = next;
        while (first > firstOfRun && size_t(cuts[byTri[first - 1]].tri) == t) --first;
        if (first == next) {
          --out;
          tris[out] = tris[t];
          source[out] = int32_t(t);
          continue;
        }
        if (!cutOne(room, parts, onSide, first, done, int32_t(t)) || room.tris.size() > out - t) {
          failed[chunk] = 1;
          return;
        }
        next = first;
        out -= room.tris.size();
        std::copy(room.tris.begin(), room.tris.end(), tris.begin() + std::ptrdiff_t(out));
        std::fill(source.begin() + std::ptrdiff_t(out), source.begin() + std::ptrdiff_t(out + room.tris.size()),
                  -2 - int32_t(first));
      }
      if (out != 0) failed[chunk] = 1;
      return;
    }
    size_t out = at[chunk], next = firstOfRun;
    const TLstTriIDP& loaded = mesh.FLstTri;
    for (size_t t = from; t < to; ++t) {
      if (next >= lastOfRun || size_t(cuts[byTri[next]].tri) != t) {
        if (out >= at[chunk + 1]) {
          failed[chunk] = 1;
          return;
        }
        tris[out] = loaded.GetTri(int(t));
        source[out++] = int32_t(t);
        continue;
      }
      const size_t first = next;
      if (!cutOne(room, parts, onSide, first, next, int32_t(t)) || room.tris.size() > at[chunk + 1] - out) {
        failed[chunk] = 1;
        return;
      }
      std::copy(room.tris.begin(), room.tris.end(), tris.begin() + std::ptrdiff_t(out));
      std::fill(source.begin() + std::ptrdiff_t(out), source.begin() + std::ptrdiff_t(out + room.tris.size()),
                -2 - int32_t(first));
      out += room.tris.size();
    }
    if (out != at[chunk + 1]) failed[chunk] = 1;
  });
  for (char f : failed)
    if (f) return false;
  return true;
}

// Every check passed: the points change.
void TMesh::TTraceRun::EnterVertices() {
  fresh.reserve(made.size());
  mesh.FVertices.reserve(mesh.FVertices.size() + made.size());
  mesh.FLstPt.reserve(mesh.FLstPt.size() + made.size());
  for (const TMade& m : made) {
    fresh.push_back(mesh.NewVertex(mesh.FLastPT, m.x, m.y, false));
    mesh.AddPT(m.x, m.y, m.z);
  }
}

// A side on the outline has a face with a corner of the rectangle beyond
// it, whose free sides a split lets flip: there the structure is split and
// made Delaunay again (ends on the same side in order from the side's
// origin).
void TMesh::TTraceRun::SplitHull() {
  // Every side between two points counts as constrained: the edges there
  // before the splits (the fans to the corner flip, the sides do not).
  const uint64_t serialStart = mesh.FNextSerial;
  // (a corner of the rectangle across the side)
  for (size_t m = 0; m < made.size(); ++m)
    if (made[m].far >= 0 && made[m].far < 4) hull.push_back(nv + int32_t(m));
  // Each one's side in the structure, and its quad-edge's serial.
  std::vector<TEdge*> sideOf(made.size(), nullptr);
  std::vector<uint64_t> serialOf(made.size(), 0);
  for (const int32_t v : hull) {
    const TMade& m = made[size_t(v - nv)];
    TEdge* e = mesh.EdgeBetween(mesh.FVertices[size_t(m.org)], mesh.FVertices[size_t(m.dest)]);
    sideOf[size_t(v - nv)] = e;
    serialOf[size_t(v - nv)] = e ? e->QEdge()->Serial() : 0;
  }
  // (the checks found each side in the list, read out of the structure)
  hull.erase(std::remove_if(hull.begin(), hull.end(), [&](int32_t v) { return !sideOf[size_t(v - nv)]; }), hull.end());
  auto serial = [&](int32_t v) { return serialOf[size_t(v - nv)]; };
  std::sort(hull.begin(), hull.end(), [&](int32_t a, int32_t b) {
    const uint64_t sa = serial(a), sb = serial(b);
    if (sa != sb) return sa < sb;
    TEdge* e0 = sideOf[size_t(a - nv)]->QEdge()->GetEdge(0);
    const bool up = Z(e0->Org()->IDP()) < Z(e0->Dest()->IDP());
    return up ? made[size_t(a - nv)].level < made[size_t(b - nv)].level
              : made[size_t(a - nv)].level > made[size_t(b - nv)].level;
  });
  std::vector<TEdge*> suspects, ring;
  for (size_t i = 0; i < hull.size();) {
    TEdge* side = sideOf[size_t(hull[i] - nv)];
    TEdge* beyond = side->Sym();  // its left face holds the corner
    TEdge* e = side->QEdge()->GetEdge(0);
    const uint64_t first = serial(hull[i]);
    for (; i < hull.size() && serial(hull[i]) == first; ++i) {
      mesh.SplitEdge(e, fresh[size_t(hull[i] - nv)]);
      mesh.NoteVertexEdge(e->Sym());
      e = e->LNext();
      e->SetConstrained(true);  // the side's new piece, marked as the side counts
    }
    // the face beyond, from its corner: a fan from the corner first
    TEdge* g = beyond;
    while (!g->Org()->IsInitPoint()) g = g->LNext();
    ring.clear();
    for (TEdge* x = g;;) {
      ring.push_back(x);
      x = x->LNext();
      if (x == g || ring.size() > made.size() + 3) break;
    }
    for (size_t k = ring.size() - 2; k >= 2; --k) suspects.push_back(mesh.Connect(ring[k - 1], ring[0]));
    suspects.insert(suspects.end(), ring.begin(), ring.end());
  }
  std::reverse(suspects.begin(), suspects.end());
  mesh.RestoreDelaunay(suspects, serialStart);
}

// The triangles of points that the splits make beyond the outline join
// the list.
void TMesh::TTraceRun::BeyondOutline() {
  std::vector<std::array<int32_t, 3>> beyondOutline;
  for (int32_t v : hull) {
    TQEPoint* pv = fresh[size_t(v - nv)];
    TEdge* first = mesh.VertexEdge(pv);
    if (!first) continue;
    TEdge* e = first;
    do {
      TEdge* n = e->LNext();
      if (n->LNext()->LNext() == e && mesh.HasLeftTriangle(e) && !e->Dest()->IsInitPoint() &&
          !n->Dest()->IsInitPoint()) {
        std::array<int32_t, 3> t{v, e->Dest()->IDP(), n->Dest()->IDP()};
        std::rotate(t.begin(), std::min_element(t.begin(), t.end()), t.end());
        beyondOutline.push_back(t);
      }
      e = e->ONext();
    } while (e != first);
  }
  std::sort(beyondOutline.begin(), beyondOutline.end());
  beyondOutline.erase(std::unique(beyondOutline.begin(), beyondOutline.end()), beyondOutline.end());
  for (const auto& t : beyondOutline) tris.push_back({true, t[0], t[1], t[2], 256});
  source.resize(tris.size(), -1);
}

// The neighbour records: a side of a new triangle finds the one across
// among the new triangles, else (a side of the triangle it was cut from)
// keeps the neighbour loaded; a kept triangle keeps its neighbours unless
// the one across was cut or lay beyond the outline.
TTriRecs TMesh::TTraceRun::Neighbours(bool loadExtraTriForQuads) const {
  TTriRecs ext;
  if (!loadExtraTriForQuads) return ext;
  // Per point: whether it is a corner of a cut triangle. A kept triangle's
  // neighbour across a side was cut only if the side's ends and the corner
  // beyond it all are.
  std::vector<uint8_t> cutCorner(mesh.FLstPt.size(), 0);
  for (const TFaceCut& c : cuts)
    for (const int32_t v : c.face) cutCorner[size_t(v)] = 1;
  auto cut = [&](int32_t v) { return v >= 0 && size_t(v) < cutCorner.size() && cutCorner[size_t(v)] != 0; };
  const TSideOpposite across(mesh.FLstPt.size(), tris, source);
  // The first cut of the triangle a part comes from.
  auto cutOf = [&](int32_t from) -> const TFaceCut& { return cuts[byTri[size_t(-2 - from)]]; };
  // The record of new triangle i, given the loaded record of the triangle it comes from.
  auto record = [&](size_t i, const TriIdRec& e) {
    const TriIdRec& r = tris[i];
    const int32_t from = source[i];
    int32_t o[3] = {-1, -1, -1};
    const int32_t v[3] = {r.A, r.B, r.C};
    const int32_t was[3] = {e.A, e.B, e.C};
    if (from >= 0) {
      const bool near = int(cut(v[0])) + int(cut(v[1])) + int(cut(v[2])) >= 2;
      for (int k = 0; k < 3; ++k) {
        const int32_t a = v[k], b = v[(k + 1) % 3];
        o[k] = was[k];
        if (was[k] < 4 || (near && cut(a) && cut(b) && cut(was[k]))) {
          const int32_t f = across.Find(b, a);
          if (f >= 0) o[k] = f;
        }
      }
    } else {
      const std::array<int32_t, 3> corners = from <= -2 ? cutOf(from).face : std::array<int32_t, 3>{0, 0, 0};
      for (int k = 0; k < 3; ++k) {
        const int32_t a = v[k], b = v[(k + 1) % 3];
        o[k] = across.Find(b, a);
        if (o[k] >= 0) continue;
        if (from <= -2) {
          for (int s = 0; s < 3; ++s)
            if (corners[size_t(s)] == a && corners[size_t(s + 1) % 3] == b) o[k] = was[s];
        } else if (TEdge* back = mesh.EdgeBetween(mesh.FVertices[size_t(b)], mesh.FVertices[size_t(a)])) {
          // beyond the outline: the kept triangle inside
          if (mesh.HasLeftTriangle(back) && back->LNext()->LNext()->LNext() == back)
            o[k] = back->LNext()->Dest()->IDP();
        }
      }
    }
    return TriIdRec{r.U, o[0], o[1], o[2], 256};
  };
  const TriIdRec none{false, -1, -1, -1, 256};
  auto loadedOf = [&](int32_t from) { return from >= 0 ? from : from <= -2 ? cutOf(from).tri : -1; };
  if (loadedExt && ChunkCount(tris.size(), 16384) == 1) {
    // One worker: the records written over the loaded ones in their place,
    // from the end back (a triangle comes from one at or before its place).
    ext = mesh.FLstExt.Release();
    ext.resize(tris.size());
    for (size_t i = tris.size(); i-- > 0;) {
      const int32_t t = loadedOf(source[i]);
      const TriIdRec e = t >= 0 ? ext[size_t(t)] : none;
      ext[i] = record(i, e);
    }
    return ext;
  }
  ext.resize(tris.size());
  ForChunks(tris.size(), 16384, [&](size_t, size_t first, size_t last) {
    for (size_t i = first; i < last; ++i) {
      const int32_t t = loadedOf(source[i]);
      ext[i] = record(i, t >= 0 && loadedExt ? mesh.FLstExt.GetTri(t) : none);
    }
  });
  return ext;
}

bool TMesh::TraceCuts(const TFaceCuts& cuts, bool loadExtraTriForQuads) {
  if (FLstTriEdge.size() != size_t(FLstTri.Count())) return false;
  try {
    TTraceRun run(*this, cuts);
    if (!run.GroupByTriangle() || !run.CheckEnds()) return false;
    if (!run.CutTriangles()) {
      // (the list, written over in part, is loaded again by the caller)
      if (run.listTaken) DelAllTriangles();
      return false;
    }
    run.EnterVertices();
    run.SplitHull();
    run.BeyondOutline();
    FTraced = true;
    TTriRecs ext = run.Neighbours(loadExtraTriForQuads);
    FLstTri.Clear();
    FLstTriEdge.clear();
    FLstExt.Clear();
    FLstQuad.Clear();
    FLstTri.Assign(std::move(run.tris));
    FLstExt.Assign(std::move(ext));
    return true;
  } catch (const std::bad_alloc&) {
    MsgErr = kMeshErrMemory;
    return true;
  }
}

}  // namespace plovit::terrain
