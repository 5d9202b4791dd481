// (qqpm ss block moveZ decimals): the set's lines, polylines, circles, arcs
// and ellipses draped onto the terrain model as 3D POLYLINEs; its points and
// point blocks (with their elevation texts) given the model's heights. The
// model is emptied afterwards.
#include "EntityAccess.h"
#include "TerrainLisp.h"
#include "TerrainModel.h"

#include <cmath>

namespace plovit::plugin {

namespace {

// The OCS axes as the rows of the matrix that takes OCS points to world.
void DrapeOcsMatrix(double m[9]) {
  Vec3 x, y, z;
  CurEntOcsAxes(x, y, z);
  const double r[9] = {x.x, y.x, z.x, x.y, y.y, z.y, x.z, y.z, z.z};
  for (int i = 0; i < 9; ++i) m[i] = r[i];
}

// The vertices of a POLYLINE of kind 0, 1 or 4 (as stored; kinds 0 and 1 at
// the header's elevation) or of a spline-fit kind 2 or 3 (the fitted
// vertices, in world coordinates).
void DrapeReadPolyline(VertexList3D& list, int kind) {
  const double elevation = CurEntPoint(10).z;
  const bool fitted = kind == 2 || kind == 3;
  while (CurEntNext() && CurEntIsType(u"VERTEX")) {
    const int flags = CurEntShort(70) & 0xFFFF;
    if (fitted && flags != 1 && flags != 8 && flags != 40) continue;
    const Vec3 p = fitted ? CurEntPointWcs(10) : CurEntPoint(10);
    list.AppendVertex(p.x, p.y, kind <= 1 ? elevation : p.z, CurEntReal(42));
  }
}

void DrapeReadLwPolyline(VertexList3D& list) {
  const double elevation = CurEntReal(38);
  bool any = false;
  Point2 pending;
  double bulge = 0;
  for (const ResBuf* rb = CurEntData(); rb; rb = rb->next) {
    if (rb->restype == 10) {
      if (any) list.AppendVertex(pending.x, pending.y, elevation, bulge);
      pending = {rb->resval.rpoint[0], rb->resval.rpoint[1]};
      bulge = 0;
      any = true;
    } else if (rb->restype == 42 && any) {
      bulge = rb->resval.rreal;
    }
  }
  if (any) list.AppendVertex(pending.x, pending.y, elevation, bulge);
}

// A point block: the height into its insertion point (moveZ), its elevation
// attribute and its linked elevation text.
void DrapePointBlock(const TerrainModel& t, bool moveZ, int decimals) {
  EntName links[4];
  bool found[4];
  CurEntLinks(links, found);
  Vec3 p = CurEntPointWcs(10);
  double z = 0;
  if (!t.HeightAt(p.x, p.y, z)) return;
  if (moveZ) {
    p.z = z;
    CurEntSetPointOcs(10, p);
    CurEntUpdate();
  }
  const WText text = RealToText(z, decimals);
  // only the block's own attributes: a block without them is followed by
  // unrelated entities
  const bool attributes = CurEntShort(66) == 1;
  if (attributes && CurEntNext() && CurEntIsType(u"ATTRIB") && CurEntNext() && CurEntIsType(u"ATTRIB")) {
    CurEntSetText(text, 1);
    CurEntUpdate();
  }
  if (found[2]) TextReplace(links[2], text);
}

}  // namespace

int QqPm(Host& host, ArgReader& a) {
  int64_t ss[2];
  WText block;
  bool moveZ = false;
  int16_t decimals = 0;
  if (!a.Name(cadhost::kRtPickSet, ss) || !a.Text(block) || !a.NilOrT(moveZ) || !a.Int(decimals))
    return cadhost::kRtError;
  TerrainModel& t = Terrain();
  if (t.VertexCount() == 0 || t.FaceCount() == 0) return cadhost::kRtError;
  int32_t count = 0;
  if (host.SSLength(ss, count) != cadhost::kRtNorm) count = 0;
  Module().breakCount = 0;
  SetBreakInterval(5);
  SetEntityFilter(block);
  ProgressStart(host, u"", count, 1);
  for (int32_t i = count - 1; i >= 0; --i) {
    ProgressStep(host);
    EntName e;
    if (host.SSName(ss, i, e.id) == cadhost::kRtNorm) {
      CurEntOpen(e, true);
      const bool ocs = CurEntHasOcs();
      VertexList3D& list = t.drapeList;
      list.Clear();
      list.closed = 0;
      bool curve = false, transform = false;
      const int flags = CurEntShort(70) & 0xFFFF;
      // the entity's properties, read before a polyline's walk leaves it
      const WText layer = CurEntLayer(), linetype = CurEntText(6);
      const double ltScale = CurEntReal(48) == 0 ? 1 : CurEntReal(48);
      const int colour = CurEntColor(false);
      if (CurEntIsType(u"POLYLINE")) {
        const int kind = PolylineKind(flags);
        if (kind <= 4) {
          curve = true;
          transform = kind <= 1 || kind == 4;
          list.closed = IsClosedFlag(flags) ? 1 : 0;
          DrapeReadPolyline(list, kind);
        }
      } else if (CurEntIsType(u"LWPOLYLINE")) {
        if (!CurEntXDataFlag()) {
          curve = transform = true;
          list.closed = IsClosedFlag(flags) ? 1 : 0;
          DrapeReadLwPolyline(list);
        }
      } else if (CurEntIsType(u"CIRCLE")) {
        const Vec3 c = CurEntPoint(10);
        const double r = CurEntReal(40);
        curve = transform = true;
        list.closed = 1;
        list.AppendVertex(c.x - r, c.y, c.z, -1);
        list.AppendVertex(c.x + r, c.y, c.z, -1);
      } else if (CurEntIsType(u"ARC")) {
        const Vec3 c = CurEntPoint(10);
        const double r = CurEntReal(40), a0 = CurEntReal(50), a1 = CurEntReal(51);
        const Point2 centre{c.x, c.y}, s = Polar(centre, a0, r), end = Polar(centre, a1, r);
        curve = transform = true;
        list.AppendVertex(s.x, s.y, c.z, BulgeFromCenter(s, end, centre, 1));
        list.AppendVertex(end.x, end.y, c.z, 0);
      } else if (CurEntIsType(u"ELLIPSE")) {
        Vec3 c = CurEntPoint(10);
        const Vec3 axis = CurEntPoint(11);
        Vec3 tip{c.x + axis.x, c.y + axis.y, c.z + axis.z};
        const double major = std::sqrt(axis.x * axis.x + axis.y * axis.y + axis.z * axis.z);
        const double minor = major * CurEntReal(40);
        if (ocs) {
          c = CurEntWcsToOcs(c);
          tip = CurEntWcsToOcs(tip);
        }
        const double rotation = AngleOf(c.x, c.y, tip.x, tip.y);
        double start = CurEntReal(41), end = CurEntReal(42);
        EllipseParamsToAngles(c.x, c.y, major, minor, &start, &end);
        curve = transform = true;
        list.AppendEllipseArc(c.x, c.y, c.z, major, minor, rotation, start, end);
      } else if (CurEntIsType(u"LINE")) {
        const Vec3 p = CurEntPoint(10), q = CurEntPoint(11);
        curve = true;
        list.AppendVertex(p.x, p.y, p.z, 0);
        list.AppendVertex(q.x, q.y, q.z, 0);
      } else if (CurEntIsType(u"POINT")) {
        Vec3 p = CurEntPoint(10);
        double z = 0;
        if (t.HeightAt(p.x, p.y, z)) {
          p.z = z;
          CurEntSetPoint(10, p);
          CurEntUpdate();
        }
      } else if (CurEntIsFilterBlock()) {
        DrapePointBlock(t, moveZ, decimals);
      }
      if (curve) {
        list.layer = layer;
        list.linetype = linetype;
        list.ltScale = ltScale;
        list.colour = colour;
        list.plinegen = IsPlinegenFlag(flags) ? 1 : 0;
        if (ocs && transform) {
          double m[9];
          DrapeOcsMatrix(m);
          list.ArcsToChords();
          list.Transform(m, 1);
        }
        if (list.Count() > 1) t.DrapeVertexList();
      }
      CurEntRelease();
    }
    if (UserBreakPoll(host)) {
      ProgressEnd(host);
      t.Clear();
      return cadhost::kRtError;
    }
  }
  ProgressEnd(host);
  t.Clear();
  return cadhost::kRtNorm;
}

}  // namespace plovit::plugin
