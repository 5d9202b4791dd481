// The plan B-spline that smooths a level line, and the small dense matrix
// that carries its knot lists and derivative tables.
//
// A curve is set up, given its fit points (the line's vertices, which become
// its control points) and built with a clamped knot vector (uniform, chord
// length or centripetal); a closed line is wrapped periodically and turned
// into a clamped curve that starts and ends at one point. It is evaluated by
// span search and Cox-de Boor basis functions, cut by knot insertion and
// refinement, and made in the drawing as a SPLINE or, with a width, as a
// spline-fit POLYLINE.
#pragma once

#include "PlaneGeometry.h"
#include "VertexList.h"

#include <cstdint>
#include <vector>

namespace plovit::plugin {

class Matrice {
 public:
  Matrice();                                  // 1 x 1, zero
  Matrice(int rows, int cols);                // zero-filled, owned
  Matrice(double* data, int rows, int cols);  // wraps storage it does not own
  Matrice(const Matrice& other);
  // Moves keep the error flag of the operation that made the matrix.
  Matrice(Matrice&& other) noexcept = default;
  Matrice& operator=(Matrice&& other) noexcept = default;
  Matrice& operator=(const Matrice& other) {
    Assign(other);
    return *this;
  }
  ~Matrice() = default;

  void Assign(const Matrice& other);
  // Rows or columns of 0 or below allocate nothing.
  void Allocate(int rows, int cols);
  void Resize(int rows, int cols);
  void Fill(double x);
  void ScaleBy(double x);
  void DivideBy(double x);
  void AddScalar(double x);
  void SubtractScalar(double x);
  // A shape mismatch sets the error flag and leaves the matrix unchanged.
  void AddMatrix(const Matrice& m);
  void SubtractMatrix(const Matrice& m);

  static Matrice Sum(const Matrice& a, const Matrice& b);
  static Matrice Difference(const Matrice& a, const Matrice& b);
  static Matrice Product(const Matrice& a, const Matrice& b);
  // Cyclic Gauss-Jordan steps without pivoting; a pivot below 1e-12 sets the
  // error flag and gives a zero matrix.
  static Matrice Inverse(const Matrice& a);
  static Matrice Transpose(const Matrice& a);
  static Matrice SubMatrix(const Matrice& a, int firstRow, int firstCol, int rows, int cols);
  static bool ErrorFlag();

  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  double* operator[](int r) { return rowPtr_[static_cast<size_t>(r)]; }
  const double* operator[](int r) const { return rowPtr_[static_cast<size_t>(r)]; }
  bool OwnsStorage() const { return owns_; }

 private:
  void Release();
  void SetRows(double* base);

  int rows_ = 0, cols_ = 0;
  std::vector<double> storage_;
  std::vector<double*> rowPtr_;
  bool owns_ = false;
};

struct CurveSample {
  double x = 0, y = 0, bulge = 0;
};

class BsplineCurve {
 public:
  std::vector<Point2> fitPoints;
  std::vector<Point2> controlPoints;
  std::vector<CurveSample> samples;
  std::vector<double> knots;
  std::vector<double> params;
  std::vector<double> basis;
  int16_t degree = 3;
  int16_t samplesPerSpan = 8;    // negative: arcs between samples
  uint16_t parametrisation = 0;  // 0 uniform, 1 chord length, 2 centripetal
  double paramStep = 0.01;
  int32_t colour = 256;
  double elevation = 0;
  double width = 0;
  VertexList sampled;
  int32_t closed = 0;
  double length = 0;

  BsplineCurve();
  BsplineCurve(const BsplineCurve& other);
  BsplineCurve& operator=(const BsplineCurve& other) {
    Assign(other);
    return *this;
  }
  virtual ~BsplineCurve() = default;
  virtual void Assign(const BsplineCurve& other);

  int KnotCount() const { return static_cast<int>(knots.size()); }
  int ControlPointCount() const { return static_cast<int>(controlPoints.size()); }
  int FitPointCount() const { return static_cast<int>(fitPoints.size()); }
  int SampleCount() const { return static_cast<int>(samples.size()); }
  // Enough control points for the degree and their knots: the curve can be
  // evaluated.
  bool Ready() const {
    return degree >= 1 && controlPoints.size() >= static_cast<size_t>(degree + 1) &&
           knots.size() == controlPoints.size() + static_cast<size_t>(degree + 1);
  }
  double StartParam() const { return knots[static_cast<size_t>(degree)]; }
  double EndParam() const { return knots[controlPoints.size()]; }

  void ClearCurve();
  void SetUp(int degree, int samplesPerSpan, int closed, int parametrisation);
  void SetDrawAttributes(int colour, double elevation, double width);
  void AddFitPoint(const Point2& p) { fitPoints.push_back(p); }
  void Build(int sampleFlag);

  void PlaceMarkersEvery(double spacing, double halfGap) { sampled.PlaceMarkersEvery(spacing, halfGap); }
  void PlaceEndMarkers() { sampled.PlaceEndMarkers(); }
  void AddLabelBox(const Point2 box[4], const Point2& at) { sampled.CollectLabelCrossings(box, at); }
  int SnapLabelCrossings();
  void DrawPieces();
  void DrawCurve();

  Point2 PointAt(double u);
  int FindSpan(double u) const;
  void BasisFunctions(double u, int span);
  int InsertKnot(double u, int times);
  void RefineKnots(const Matrice& x);
  int SplitAt(double u, BsplineCurve& first, BsplineCurve& second) const;
  int ExtractBetween(double u1, double u2, BsplineCurve& target) const;
  void NearestParam(const Point2& p, double start, double window, double tol, int iterations, double& u,
                    Point2& at);

  void SampleToVertexList();
  int KnotMultiplicity(double u, double tol) const;
  void SetControlPointCount(int n) { controlPoints.resize(static_cast<size_t>(n < 0 ? 0 : n)); }
  void ClosestPoint(const Point2& p, double& u, Point2& at);
  // Newton steps from u; false when they left no point within the point
  // tolerance or at a zero cosine.
  bool InvertPoint(const Point2& p, double& u, double pointTol, double cosineTol, int iterations);
  // The curve and its derivatives up to the order (zero above the degree).
  std::vector<Point2> Derivatives(double u, int order);
  // ders[k][j]: the k-th derivative of the j-th non-zero basis function.
  Matrice BasisDerivatives(double u, int span, int order) const;
  std::vector<Point2> RationalDerivatives(double u, int order);
  static Matrice BinomialTable(int n);

  // The curve's parts, public for the tests.
  std::vector<double> Parameters(const std::vector<Point2>& points) const;
  void ClampedKnots(int m);
  void PeriodicKnots(int m);
  void CloseCurve();
  void PrepareFitPoints();
  void SampleForDrawing();
};

}  // namespace plovit::plugin
