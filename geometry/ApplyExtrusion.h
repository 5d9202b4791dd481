// TExtrusion: the extrusion direction of a CAD entity turned into the entity's
// object frame by the arbitrary axis algorithm of the DXF format, with the
// transforms between object and world coordinates and the frame's rotations.
#pragma once

namespace plovit {

struct Vec3DRec {
  double X = 0, Y = 0, Z = 0;
};

class TExtrusion {
 public:
  // No extrusion: the world frame.
  TExtrusion() = default;
  TExtrusion(double XvecE, double YvecE, double ZvecE);

  bool HasExtrusion() const { return FHasExtrusion; }
  const Vec3DRec& VecE() const { return FvecE; }
  const Vec3DRec& VecX() const { return FvecX; }
  const Vec3DRec& VecY() const { return FvecY; }
  const Vec3DRec& VecZ() const { return FvecZ; }

  // Object to world coordinates, in place; nothing without extrusion.
  void Transform(double& X, double& Y, double& Z) const;
  void Transform(Vec3DRec& V) const { Transform(V.X, V.Y, V.Z); }
  void Transform(float& X, float& Y, float& Z) const;
  // World to object coordinates, in place.
  void InvTransform(double& X, double& Y, double& Z) const;
  void InvTransform(Vec3DRec& V) const { InvTransform(V.X, V.Y, V.Z); }
  void InvTransform(float& X, float& Y, float& Z) const;

  double GetRotX() const;
  double GetRotY() const;
  double GetRotZ() const;

 private:
  Vec3DRec FvecE{0, 0, 1};
  Vec3DRec FvecX{1, 0, 0};
  Vec3DRec FvecY{0, 1, 0};
  Vec3DRec FvecZ{0, 0, 1};
  bool FHasExtrusion = false;
};

}  // namespace plovit
