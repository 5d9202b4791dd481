// Draping a plan line onto the terrain model: its segments (arcs as chords)
// cut by every face, the pieces freed of repeats and overlaps, joined into
// chains and made as 3D POLYLINEs, one per stretch over the model.
#include "EntityAccess.h"
#include "TerrainModel.h"

#include <cmath>

namespace plovit::plugin {

namespace {

constexpr double kDrapeSameTol = 1e-8;
constexpr double kDrapeJoinTol = 1e-7;
constexpr double kDrapeJoinTolEx = 1e-6;

// The plan segment, or the chords of its arc, through ClipSegmentToModel.
void DrapeSegment(TerrainModel& t, const Vertex3D& a, const Vertex3D& e) {
  const Point3 s = a.Pt(), end = e.Pt();
  ArcDef arc;
  if (NearEqual(a.bulge, 0, kBulgeZero) || Dist2D(a.Plan(), e.Plan()) <= 1e-6 ||
      !ArcFromBulge(a.Plan(), e.Plan(), a.bulge, &arc)) {
    // a bulge that gives no arc is taken as the straight segment
    t.ClipSegmentToModel(s, end);
    return;
  }
  double step = ArcStepAngle(arc.radius, kChordAreaTol, kChordStepFallback);
  const double n = std::trunc(std::fabs(arc.sweep / step));
  const int k = n > 1e6 ? 1000000 : static_cast<int>(n);
  if (k <= 0) return;
  step = arc.sweep / k;
  Point3 from = s;
  for (int i = 1; i <= k; ++i) {
    const double ang = arc.start + i * step;
    const Point3 to{arc.centre.x + arc.radius * std::cos(ang), arc.centre.y + arc.radius * std::sin(ang), a.z};
    t.ClipSegmentToModel(from, to);
    from = to;
  }
}

// The free end of piece i at the end it shares with m, by the order of tests.
bool DrapeShared(const DrapePiece& i, const DrapePiece& m, Point3& freeI, Point3& freeM) {
  if (Near3D(i.p, m.p, 1e-9)) {
    freeI = i.q;
    freeM = m.q;
  } else if (Near3D(i.q, m.q, 1e-9)) {
    freeI = i.p;
    freeM = m.p;
  } else if (Near3D(i.p, m.q, 1e-9)) {
    freeI = i.q;
    freeM = m.p;
  } else if (Near3D(i.q, m.p, 1e-9)) {
    freeI = i.p;
    freeM = m.q;
  } else {
    return false;
  }
  return true;
}

void DrapeDropRepeats(std::vector<DrapePiece>& pieces) {
  const size_t n = pieces.size();
  for (size_t i = 0; i + 1 < n; ++i)
    if (Near3D(pieces[i].p, pieces[i].q, 9.99e-8)) pieces[i].dropped = 1;
  for (size_t i = 0; i < n; ++i) {
    DrapePiece& a = pieces[i];
    if (a.dropped) continue;
    for (size_t m = i + 1; m < n && !a.dropped; ++m) {
      DrapePiece& b = pieces[m];
      if (b.dropped) continue;
      Point3 freeA, freeB;
      if (!DrapeShared(a, b, freeA, freeB)) continue;
      const double la = Dist3D(a.p, a.q), lb = Dist3D(b.p, b.q);
      if (Near3D(freeA, freeB, 1e-9)) {
        b.dropped = 1;
      } else if (la <= lb) {
        if (PointNearSegment3D(freeA, b.p, b.q, 1e-8)) a.dropped = 1;
      } else if (PointNearSegment3D(freeB, a.p, a.q, 1e-8)) {
        b.dropped = 1;
      }
    }
  }
}

}  // namespace

void TerrainModel::AddDrapePiece(const Point3& p, const Point3& q) {
  for (const DrapePiece& d : drapePieces)
    if ((Near3D(d.p, p, kDrapeSameTol) && Near3D(d.q, q, kDrapeSameTol)) ||
        (Near3D(d.p, q, kDrapeSameTol) && Near3D(d.q, p, kDrapeSameTol)))
      return;
  drapePieces.push_back({p, q, 0});
}

void TerrainModel::ClipSegmentToModel(const Point3& s, const Point3& e) {
  for (const ModelFace& f : faces) {
    const Point3 &a = V(f.a), &b = V(f.b), &c = V(f.c), &d = V(f.d);
    if (f.IsTriangle()) {
      Point3 p, q;
      if (ClipSegmentToTriangle(a, b, c, s, e, &p, &q)) AddDrapePiece(p, q);
      continue;
    }
    Point3 p1, q1, p2, q2;
    const bool has1 = ClipSegmentToTriangle(a, b, d, s, e, &p1, &q1) != 0;
    const bool has2 = ClipSegmentToTriangle(b, c, d, s, e, &p2, &q2) != 0;
    if (has1 && has2) {
      // one piece across the diagonal of a planar quadrilateral
      if (Near3D(q1, p2, kDrapeSameTol) && PointNearSegment3D(q1, p1, q2, 1e-6)) {
        AddDrapePiece(p1, q2);
        continue;
      }
      if (Near3D(p1, q2, kDrapeSameTol) && PointNearSegment3D(p1, q1, p2, 1e-6)) {
        AddDrapePiece(q1, p2);
        continue;
      }
    }
    if (has1) AddDrapePiece(p1, q1);
    if (has2) AddDrapePiece(p2, q2);
  }
}

namespace {

struct DrapeRun {
  double joinTol = kDrapeJoinTol;
  Host* progress = nullptr;
  bool locate = false;
  Point2 at;
  DrapeLocated* found = nullptr;
  int made = 0;
};

void DrapeFinish(TerrainModel& t, VertexList3D& chain, DrapeRun& run) {
  if (chain.Count() >= 2) {
    chain.UpdateClosed();
    chain.RemoveRepeated(1e-6);
    if (chain.Count() >= 2) {
      const Vertex3D& first = t.drapeList.V(0);
      if (chain.closed && chain.FindVertexPlan(first.Plan()) >= 0) chain.RotateStartTo(first.Pt(), false);
      chain.Draw3DPolyline();
      ++run.made;
      if (run.locate && run.found) {
        const int i = chain.FindVertexPlan(run.at);
        if (i >= 0) {
          run.found->index = i;
          run.found->point = chain.Pt(i);
          double before = 0, after = 0;
          for (int k = 1; k < chain.Count(); ++k) (k <= i ? before : after) += Dist3D(chain.Pt(k - 1), chain.Pt(k));
          run.found->before = before;
          run.found->after = after;
        }
      }
    }
  }
  chain.Clear();
}

void DrapeRunList(TerrainModel& t, DrapeRun& run) {
  VertexList3D& list = t.drapeList;
  const int n = list.Count();
  if (n < 2) return;
  VertexList3D chain;
  chain.Reset();
  chain.CopyPropertiesFrom(list);
  chain.closed = 0;
  t.drapePieces.clear();
  const int segments = list.closed ? n : n - 1;
  if (run.progress) ProgressStart(*run.progress, u"", segments, 1);
  for (int j = 0; j < segments; ++j) {
    if (run.progress) ProgressStep(*run.progress);
    DrapeSegment(t, list.V(j), list.V((j + 1) % n));
  }
  if (run.progress) ProgressEnd(*run.progress);
  std::vector<DrapePiece>& pieces = t.drapePieces;
  if (pieces.size() < 2) {
    // one piece is drawn as it is
    if (pieces.size() == 1) chain.AddSegmentToChain(pieces[0].p, pieces[0].q, run.joinTol);
    DrapeFinish(t, chain, run);
    return;
  }
  DrapeDropRepeats(pieces);
  for (;;) {
    bool accepted = false, left = false;
    for (DrapePiece& d : pieces) {
      if (d.dropped) continue;
      if (chain.AddSegmentToChain(d.p, d.q, run.joinTol)) {
        d.dropped = 1;
        accepted = true;
      } else {
        left = true;
      }
    }
    if (!left) break;
    if (!accepted) DrapeFinish(t, chain, run);
  }
  DrapeFinish(t, chain, run);
}

}  // namespace

void TerrainModel::DrapeVertexList() {
  DrapeRun run;
  DrapeRunList(*this, run);
}

bool TerrainModel::DrapeVertexListEx(bool progress, bool locate, const Point2& at, DrapeLocated& found) {
  found = DrapeLocated{};
  DrapeRun run;
  run.joinTol = kDrapeJoinTolEx;
  run.progress = progress ? Module().host : nullptr;
  run.locate = locate;
  run.at = at;
  run.found = &found;
  DrapeRunList(*this, run);
  return run.made > 0;
}

}  // namespace plovit::plugin
