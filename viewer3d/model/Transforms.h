// The steps of an object transform (rotations, translations, scalings) kept
// with every object. The list composes its enabled steps into one matrix in
// the order OpenGL's matrix calls would apply them; the drawing side pushes
// that matrix around the object (viewer3d/gl).
#pragma once
#include <QMatrix4x4>
#include <vector>

namespace plovit::viewer3d {

enum TTransformType { ttRotate, ttTranslate, ttScale };

struct TTransformation {
  double X = 0, Y = 0, Z = 0, Angle = 0;
  TTransformType TransformType = ttRotate;
  bool Enabled = true;
};

class TTransformList {
 public:
  bool Enabled = true;
  // Appends a new enabled step (a rotation by 0 degrees, which changes nothing).
  // The reference stays valid until the next step is added.
  TTransformation& AddTransform();
  TTransformation& AddTransformEx(TTransformType type, double angle, double x, double y, double z);
  int Count() const { return int(FItems.size()); }
  TTransformation& operator[](int i) { return FItems.at(size_t(i)); }
  const TTransformation& operator[](int i) const { return FItems.at(size_t(i)); }
  void Clear() { FItems.clear(); }
  // Whether Push would change the current matrix: the list is enabled and not empty.
  bool Applies() const { return Enabled && !FItems.empty(); }
  // The product of the enabled steps in list order (each multiplied onto the
  // right, as glRotate/glTranslate/glScale do). A rotation about a zero axis
  // is left out, as it would be undefined.
  QMatrix4x4 Matrix() const;

 private:
  std::vector<TTransformation> FItems;
};

}  // namespace plovit::viewer3d
