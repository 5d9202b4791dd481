// A drawing entity (POLYLINE, LWPOLYLINE, CIRCLE) read into a closed vertex
// list in world coordinates.
#include "DividerLisp.h"

#include <cmath>

namespace plovit::plugin {

void ReadEntityOutline(const EntName& name, VertexList& target) {
  SetEntityFilter(u"");
  CurEntOpen(name, false);
  if (!CurEntHasData()) return;
  const bool ocs = CurEntHasOcs();
  Vec3 ax, ay, az;
  if (ocs) CurEntOcsAxes(ax, ay, az);
  enum { kModeStored, kModeFitted, kModeLight, kModeCircle } mode;
  const int flags = CurEntShort(70);
  if (CurEntIsType(u"POLYLINE")) {
    const int kind = PolylineKind(flags);
    if (kind == 0 || kind == 1 || kind == 4) mode = kModeStored;
    else if (kind == 2 || kind == 3) mode = kModeFitted;
    else {
      CurEntRelease();
      return;
    }
  } else if (CurEntIsType(u"LWPOLYLINE")) {
    mode = kModeLight;
  } else if (CurEntIsType(u"CIRCLE")) {
    mode = kModeCircle;
  } else {
    CurEntRelease();
    return;
  }
  target.Clear();
  target.closed = 1;
  target.layer = CurEntLayer();
  target.linetype = CurEntText(6);
  const double scale = CurEntReal(48);
  target.ltScale = std::fabs(scale) <= 1e-8 ? 1.0 : scale;
  target.plinegen = mode == kModeCircle ? 0 : (IsPlinegenFlag(flags) ? 1 : 0);
  target.colour = CurEntColor(false);
  target.thickness = CurEntReal(39);
  target.width = CurEntReal(43);
  switch (mode) {
    case kModeStored:
    case kModeFitted: {
      target.elevation = mode == kModeStored ? CurEntPoint(10).z : CurEntPointWcs(10).z;
      while (CurEntNext() && CurEntIsType(u"VERTEX")) {
        const int vflags = CurEntShort(70);
        if (mode == kModeFitted && vflags != 1 && vflags != 8 && vflags != 40) continue;
        const Vec3 p = mode == kModeStored ? CurEntPoint(10) : CurEntPointWcs(10);
        target.AppendVertex(p.x, p.y, CurEntReal(42));
      }
      break;
    }
    case kModeLight: {
      target.elevation = CurEntReal(38);
      CurEntRelease();
      if (Host* h = Module().host) {
        DataList list(h->EntGet(name.id, nullptr));
        double x = 0, y = 0;
        for (const ResBuf* rb = list.Head(); rb; rb = rb->next) {
          if (rb->restype == 10) {
            x = rb->resval.rpoint[0];
            y = rb->resval.rpoint[1];
          } else if (rb->restype == 42) {
            target.AppendVertex(x, y, rb->resval.rreal);
          }
        }
      }
      break;
    }
    case kModeCircle: {
      const Vec3 c = CurEntPoint(10);
      const double r = CurEntReal(40);
      target.elevation = c.z;
      const double pi = std::acos(-1.0);
      for (double angle : {pi, pi / 2, 0.0, 3 * pi / 2})
        target.AppendVertex(PolarX(c.x, angle, r), PolarY(c.y, angle, r), -0.41421356237309515);
      break;
    }
  }
  if (ocs && mode != kModeFitted) {
    target.ArcsToChords();
    // the three axes as the matrix columns: from the entity's system to the world
    const double m[9] = {ax.x, ay.x, az.x, ax.y, ay.y, az.y, ax.z, ay.z, az.z};
    target.Transform(m, 1);
  }
  CurEntRelease();
}

}  // namespace plovit::plugin
