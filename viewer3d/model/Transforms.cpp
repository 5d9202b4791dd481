#include "Transforms.h"

#include <cmath>

namespace plovit::viewer3d {

TTransformation& TTransformList::AddTransform() {
  FItems.emplace_back();
  return FItems.back();
}

TTransformation& TTransformList::AddTransformEx(TTransformType type, double angle, double x, double y,
                                                double z) {
  TTransformation& t = AddTransform();
  t.TransformType = type;
  t.Angle = angle;
  t.X = x;
  t.Y = y;
  t.Z = z;
  return t;
}

QMatrix4x4 TTransformList::Matrix() const {
  QMatrix4x4 m;
  for (const TTransformation& t : FItems) {
    if (!t.Enabled) continue;
    switch (t.TransformType) {
      case ttRotate:
        if (std::hypot(t.X, t.Y, t.Z) > 0) m.rotate(float(t.Angle), float(t.X), float(t.Y), float(t.Z));
        break;
      case ttTranslate:
        m.translate(float(t.X), float(t.Y), float(t.Z));
        break;
      case ttScale:
        m.scale(float(t.X), float(t.Y), float(t.Z));
        break;
    }
  }
  return m;
}

}  // namespace plovit::viewer3d
