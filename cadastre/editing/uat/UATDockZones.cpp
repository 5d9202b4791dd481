#include "UATDockZones.h"

namespace plovit::cadastre::editing {

TSCDockHit UATDockZone(const TUATDockGeometry& g, QPoint pt, bool isCheck) {
  TSCDockAreas a;
  a.inner = isCheck ? g.TableArea : g.GridArea;
  a.outer = isCheck ? g.GridArea : g.TableArea;
  a.clientW = g.Client.width();
  a.clientH = g.Client.height();
  a.formRight = g.Client.x() + g.Client.width();
  a.genBottom = g.TableArea.y() + g.TableArea.height();
  a.otherLeft = g.OtherLeft;
  a.otherRight = g.OtherRight;
  a.otherBottom = g.OtherBottom;
  return SCDockZone(pt, a, isCheck);
}

}  // namespace plovit::cadastre::editing
