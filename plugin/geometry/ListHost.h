// The plug-in's VertexListHost: vertex lists are made, shown and offset
// through the entity access layer (the host of the LISP call in progress).
#pragma once

#include "VertexList.h"

namespace plovit::plugin {

class EntityListHost : public VertexListHost {
 public:
  bool MakeLwPolyline(const PolylineProps& props, const std::vector<ListVertex>& vertices,
                      const EntityLinks* links) override;
  void DrawVector(const Point2& from, const Point2& to, int colour, int highlight) override;
  bool OffsetPolyline(const std::vector<ListVertex>& vertices, bool closed, double distance,
                      std::vector<ListVertex>& out, bool& outClosed) override;
};

// The one the plug-in's functions use.
VertexListHost& PluginListHost();

}  // namespace plovit::plugin
