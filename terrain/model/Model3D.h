// The terrain model as the CAD side hands it over (module LstM3D): an array
// of 3D points and an array of triangles indexing them, each triangle with a
// colour (a CAD colour number, 256 by layer) and a used flag. The arrays grow
// by a step while they are filled and are cut to size when filling ends.
#pragma once

#include <cstdint>
#include <vector>

namespace plovit::terrain {

struct Point3Drec {
  double X = 0, Y = 0, Z = 0;
};

struct TriRec {
  int32_t idx[3] = {0, 0, 0};
  int32_t cul = 256;
  bool utl = false;
};

class TModel3D {
 public:
  // A triangle of this plan area or less is not stored.
  static constexpr double kMinTriArea = 1e-10;

  void ClearModel();
  void GrowLengthPts(int64_t nPts);
  void GrowLengthTri(int64_t nTri);
  void FixLength();
  void AddPts(double X, double Y, double Z);
  void AddTri(int32_t i1, int32_t i2, int32_t i3, int32_t cul);

  int32_t GrowList() const { return FGrowList; }
  void SetGrowList(int32_t value) { FGrowList = value <= 0 ? 1 : value; }
  // Lengths of the arrays; a negative value empties the array.
  int32_t CountPts() const { return int32_t(Fpts.size()); }
  int32_t CountTri() const { return int32_t(Ftri.size()); }
  void SetCountPts(int32_t value);
  void SetCountTri(int32_t value);
  // Filled counts.
  int32_t IndexPts() const { return FIndexPts; }
  int32_t IndexTri() const { return FIndexTri; }
  int32_t CulGen() const { return FCulGen; }
  void SetCulGen(int32_t value) { FCulGen = value; }
  bool UseGenCol() const { return FUseGenCol; }

  const Point3Drec& Pt(int idx) const { return Fpts[idx]; }
  double PtX(int idx) const { return Fpts[idx].X; }
  double PtY(int idx) const { return Fpts[idx].Y; }
  double PtZ(int idx) const { return Fpts[idx].Z; }
  const TriRec& Tri(int idx) const { return Ftri[idx]; }
  const Point3Drec& PtTri(int itri, int jidx) const { return Fpts[Ftri[itri].idx[jidx]]; }
  double PtTriX(int itri, int jidx) const { return PtTri(itri, jidx).X; }
  double PtTriY(int itri, int jidx) const { return PtTri(itri, jidx).Y; }
  double PtTriZ(int itri, int jidx) const { return PtTri(itri, jidx).Z; }
  int32_t TriIdx(int itri, int jidx) const { return Ftri[itri].idx[jidx]; }
  int32_t TriCul(int itri) const { return Ftri[itri].cul; }
  bool TriUtl(int itri) const { return Ftri[itri].utl; }
  void SetTriUtl(int itri, bool value) { Ftri[itri].utl = value; }

  // Lowest and highest X, Y, Z of the points (each by itself); zeros when empty.
  void GetMinMax(Point3Drec& ptMin, Point3Drec& ptMax) const;
  // The triangle with the corner nearest to the plan point (0 with fewer
  // than 2 triangles; the first reaching the minimum wins).
  int FindNearTri(double X, double Y) const;
  // The first triangle holding the plan point (sides included), or -1.
  int GetTouchTri(double X, double Y) const;
  // Decides whether the general colour serves the whole model.
  void FindMultiColor();
  // The colour at a plan point.
  int32_t GetCulTri(double X, double Y) const;
  // The first point at a plan position (within 1e-8), or -1.
  int FindPoint(double X, double Y) const;

 private:
  bool PointInTri(int itri, double X, double Y) const;

  std::vector<Point3Drec> Fpts;
  std::vector<TriRec> Ftri;
  int32_t FGrowList = 1;
  int32_t FIndexPts = 0;
  int32_t FIndexTri = 0;
  int32_t FCulGen = 256;
  bool FUseGenCol = true;
};

}  // namespace plovit::terrain
