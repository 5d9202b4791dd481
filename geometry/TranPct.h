// Plane points and the control-point fit of five plane transformation models
// (similarity, affine, projective, conformal and general second order) by
// least squares, with residuals, precisions and the standard deviation of unit
// weight, point transforms in both directions and the size and placement of a
// transformed raster image. System 1 (S1) is the source, system 2 (S2) the
// target. Plain C++ with Qt Core (it is also built into the coordinate
// library). Every object keeps its own solver state, so fits on different
// threads never meet.
#pragma once

#include "FctMat.h"

#include <cstdint>
#include <vector>

namespace plovit {

struct TRealPoint2D {
  double X = 0;
  double Y = 0;
};

struct TSinglePoint2D {
  float X = 0;
  float Y = 0;
};

using RealPoints2D = std::vector<TRealPoint2D>;
using SingleCoef2D = std::vector<float>;

// A list of plane points.
class TRealPointList {
 public:
  int Count() const { return int(FItems.size()); }
  void Clear() { FItems.clear(); }
  // 0 clears; a negative value or the current count changes nothing; else the
  // last items are dropped or (0, 0) items appended.
  void SetCount(int value);
  void AddPoint(double x, double y) { FItems.push_back({x, y}); }
  void AddPoint(const TRealPoint2D& pt) { FItems.push_back(pt); }
  // An index outside the list is ignored.
  void DeletePoint(int index);
  // Throws std::out_of_range for an index outside the list.
  TRealPoint2D GetPoint(int index) const;
  // An index outside the list is ignored.
  void SetPoint(int index, const TRealPoint2D& value);
  // Bounding box; all zeros for an empty list.
  void GetMinMax(double& xmin, double& ymin, double& xmax, double& ymax) const;
  // The middle of the bounding box (not the mean of the points).
  TRealPoint2D GetPtMed() const;

 private:
  RealPoints2D FItems;
};

// Half-to-even rounding and truncation of the image routines, saturated to
// the 32-bit range (a non-finite value gives 0).
int32_t RoundEven(double v);
int32_t TruncInt(double v);

class TCalcCoefTransf {
 public:
  // Model types: 1 similarity, 2 affine, 3 projective, 4 conformal of second
  // order, 5 second order without the y² terms; any other type is no model.
  TCalcCoefTransf(int nrPct, uint8_t tipTransf);

  // Code of the last failure (597..608), 0 when none was met.
  int32_t MsgErr = 0;

  int NrPct() const { return FNrPct; }
  int NrNec() const { return FNrNec; }
  uint8_t TipTransf() const { return FTipTransf; }
  double AbStand() const { return FAbStand; }
  double xmed() const { return Fxmed; }
  double ymed() const { return Fymed; }
  bool UseCentruRot() const { return FUseCentruRot; }
  void SetUseCentruRot(bool v) { FUseCentruRot = v; }

  // Control point poz in S1 and S2; an index outside the points is ignored.
  void SetPoint(int poz, const TRealPoint2D& p1, const TRealPoint2D& p2);
  void SetPoint(int poz, double x1, double y1, double x2, double y2);
  TRealPoint2D GetPointS1(int poz) const;
  TRealPoint2D GetPointS2(int poz) const;
  // Residuals (computed minus observed) of the S1-to-S2 fit; 0 outside.
  double GetPointVx(int poz) const;
  double GetPointVy(int poz) const;
  double GetPointVxy(int poz) const;
  double GetCoefS12(int index) const;
  double GetCoefS21(int index) const;
  double GetPrecCoef(int index) const;

  // Fits the model in both directions (types 1..3) or S1 to S2 (4, 5).
  bool CalcCoefTransf();

  void TransfCooS12(const TRealPoint2D& p1, TRealPoint2D& p2) const;
  void TransfCooS12(const TSinglePoint2D& p1, TSinglePoint2D& p2) const;
  void TransfCooS21(const TRealPoint2D& p2, TRealPoint2D& p1) const;
  void TransfCooS21(const TSinglePoint2D& p2, TSinglePoint2D& p1) const;
  // Pixel transforms in single precision: x2 = Trunc(X - dX21) and
  // x1 = Trunc(x + dX12) (the two offsets have opposite signs).
  void TransfCooImgS12(float x1, float y1, float dX21, float dY21, int32_t& x2,
                       int32_t& y2) const;
  void TransfCooImgS21(float x2, float y2, float dX12, float dY12, int32_t& x1,
                       int32_t& y1) const;

  // Size and lower-left offset of the transformed image of wS1 × hS1 pixels
  // centred on the S1 origin: from its corner pixels; the same held within
  // 1.5 times the extent of the control points on each side; by sampling,
  // with the largest footprint of one source pixel.
  void GetImgDimTranslRectAfinaS12(int hS1, int wS1, int32_t& hS2, int32_t& wS2, double& dX,
                                   double& dY) const;
  void GetImgDimTranslRectProiectivaS12(int hS1, int wS1, int32_t& hS2, int32_t& wS2,
                                        double& dX, double& dY) const;
  void GetImgDimTranslGrosPixS12(int hS1, int wS1, int32_t& hS2, int32_t& wS2, double& dX,
                                 double& dY, int32_t& grX, int32_t& grY) const;
  // Mean scale, S1 length per S2 length.
  double SetScaraTransfImg(int hS1, int wS1) const;

 private:
  struct TBox {
    bool empty = true;
    double minX = 0, minY = 0, maxX = 0, maxY = 0;
    void Add(const TRealPoint2D& p);
  };
  bool SolveOneWay(bool keepStats);
  bool LeastSquares(const std::vector<double>& a, const std::vector<double>& l, int n, int u,
                    std::vector<double>& x, std::vector<double>& v, std::vector<double>& m,
                    double& s0) const;
  static void Eval(uint8_t tip, const double* c, double x, double y, double& X, double& Y);
  void AddPixel(TBox& box, double c, double r) const;
  static void BoxToSize(const TBox& box, int32_t& hS2, int32_t& wS2, double& dX, double& dY);

  int FNrPct = 0;
  int FNrEc = 0;
  int FNrNec = 0;
  uint8_t FTipTransf = 0;
  RealPoints2D FS1, FS2;
  TExtendedArray FcoefTmp, FcoefS12, FcoefS21, FPrecCoef;
  SingleCoef2D SFcoefS12, SFcoefS21;
  RealPoints2D FVcor;
  double FAbStand = 0;
  double Fxmed = 0, Fymed = 0;
  bool FUseCentruRot = false;
  bool FHasPtMed = false;
};

}  // namespace plovit
