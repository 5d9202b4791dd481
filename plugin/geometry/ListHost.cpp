// Vertex lists made, shown and offset through the entity access layer.
#include "ListHost.h"

#include "EntityAccess.h"

namespace plovit::plugin {

bool EntityListHost::MakeLwPolyline(const PolylineProps& p, const std::vector<ListVertex>& vertices,
                                    const EntityLinks* links) {
  if (DrawErrorState()) return false;
  LwPolyBegin(static_cast<int>(vertices.size()), p.layer, p.linetype, p.ltScale, p.colour, p.elevation, p.width,
              p.thickness, p.plinegen != 0, p.closed != 0);
  for (const ListVertex& v : vertices) LwPolyAddVertex(v.x, v.y, v.bulge, p.width);
  if (links) LwPolyAddXDataLinks((*links)[0], (*links)[1], (*links)[2], (*links)[3]);
  LwPolyMake();
  return DrawErrorState() == 0;
}

void EntityListHost::DrawVector(const Point2& from, const Point2& to, int colour, int highlight) {
  plugin::DrawVector(from.x, from.y, to.x, to.y, colour, highlight);
}

bool EntityListHost::OffsetPolyline(const std::vector<ListVertex>& vertices, bool closed, double distance,
                                    std::vector<ListVertex>& out, bool& outClosed) {
  PolyObjCreate(static_cast<int>(vertices.size()), closed);
  for (size_t i = 0; i < vertices.size(); ++i)
    PolyObjAddVertex(static_cast<int>(i), vertices[i].x, vertices[i].y, vertices[i].bulge);
  PolyObjCurve curve;
  if (!PolyObjOffset(distance, curve)) return false;
  out.clear();
  for (const PolyObjVertex& v : curve.vertices) out.push_back({v.x, v.y, v.bulge, 0, 0});
  outClosed = curve.closed;
  return true;
}

VertexListHost& PluginListHost() {
  static EntityListHost host;
  return host;
}

}  // namespace plovit::plugin
