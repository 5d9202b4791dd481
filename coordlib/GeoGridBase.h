// Geometry of a regular grid, the node window of a point, the three
// interpolation kernels (bilinear, biquadratic, bicubic spline) and the bases
// of the one- and two-value grid readers. Column 0 is the smallest X (west),
// row 0 the smallest Y (south), whatever order a file stores them in.
#pragma once

#include <QFile>
#include <QString>

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "GeoGridConst.h"
#include "LargeBlock.h"

class QDateTime;

namespace coordix::geogrid {

// Kernels. A window is held column-major: v[c * n + r] for an n × n window.
// Bilinear: 2 × 2 nodes of the cell, u and t the offsets inside it (0..1).
double BilinearEval(const double* v, double u, double t);
// Newton's forward-difference quadratic through equally spaced f0, f1, f2.
double QuadInterp3(double s, double f0, double f1, double f2);
// Biquadratic: 3 × 3 nodes, u and t from the window's first column/row (0..2).
double BiquadraticEval(const double* v, double u, double t);
// Bicubic spline: the 16 coefficients a(i, j) (i-major) of the Hermite patch of
// the cell from a 4 × 4 window (columns and rows -1..2 about the cell).
void BicubicCoefs(const double* v, double* a);
double BicubicEval(const double* a, double u, double t);
// Two patches at once (a at (u, t), b at (v, w)): each result to the last bit
// what BicubicEval gives, the two sums interleaved.
void BicubicEval2(const double* a, double u, double t, const double* b, double v, double w,
                  double& ra, double& rb);
// Four patches at once: r[k] = BicubicEval(a[k], u[k], t[k]), to the last bit.
void BicubicEval4(const double* const* a, const double* u, const double* t, double* r);

// Decimal years: the year plus the elapsed fraction of it.
double DateToDecimalYear(const QDateTime& d);
// A date text "yyyy-mm-dd" (or with "/" or "."), optionally followed by a
// time of day; a text that is not a date counts as 30 December 1899.
double StrToDecimalYear(const QString& text);

void SwapBytes8(void* p);
void SwapBytes4(void* p);
void SwapBytes2(void* p);

// Checked header arithmetic: the node count along one axis of a grid running
// from lo to hi by step (round((hi - lo) / step + 1)); 0 when the step is not a
// positive finite number, the extent is reversed or not finite, or the count
// is beyond 1e8.
std::int64_t AxisCount(double lo, double hi, double step);
// Product of two counts, 0 when it exceeds maxNodes.
std::int64_t CheckedNodes(std::int64_t cols, std::int64_t rows,
                          std::int64_t maxNodes = std::int64_t(1) << 34);

struct TGridFileBytes;

// Read-only file read at 64-bit offsets. A file of up to InMemoryLimit()
// bytes (512 MiB) is read whole once and its bytes are shared through the library's
// grid cache by every stream open on the same file (same device, inode, size
// and modification time) for as long as one of them is open; a larger file is
// read by blocks of kGridBlockSize bytes through a cache of kGridBlockSlots
// blocks of the stream.
class TGridStream {
 public:
  static constexpr std::int64_t kGridBlockSize = 64 << 10;
  static constexpr int kGridBlockSlots = 256;

  TGridStream();
  ~TGridStream();
  TGridStream(const TGridStream&) = delete;
  TGridStream& operator=(const TGridStream&) = delete;
  bool Open(const QString& path);
  void Close();
  bool IsOpen() const { return FBytes != nullptr || FFd >= 0; }
  std::int64_t Size() const { return FSize; }
  // n bytes from pos; false beyond the file or when it cannot be read. A
  // file in memory is read here, inline, the others by blocks.
  bool ReadAt(std::int64_t pos, void* buf, std::int64_t n) const {
    if (FData) {
      if (pos < 0 || n < 0 || pos > FSize || n > FSize - pos) return false;
      std::memcpy(buf, FData + pos, std::size_t(n));
      return true;
    }
    return ReadByBlocks(pos, buf, n);
  }
  // The whole file in memory (null when it is read by blocks).
  const unsigned char* Data() const { return FData; }
  // How many files the grid cache holds now, and the size above which files
  // are read by blocks (the tests lower it).
  static int CachedFileCount();
  static std::int64_t& InMemoryLimit();

 private:
  bool ReadByBlocks(std::int64_t pos, void* buf, std::int64_t n) const;
  bool ReadBlocks(std::int64_t pos, unsigned char* buf, std::int64_t n) const;

  int FFd = -1;
  std::int64_t FSize = 0;
  std::shared_ptr<const TGridFileBytes> FBytes;
  const unsigned char* FData = nullptr;  // FBytes' bytes while it is held
  // Block cache of a large file: slot k holds block FBlockTag[k] (-1: none).
  mutable std::vector<std::int64_t> FBlockTag;
  mutable std::vector<unsigned char> FBlockData;
};

// The last window read (values, or bicubic coefficients), keyed by the cell
// and, for files of several sub-grids, the sub-grid. Each reader owns one, so
// a new grid never reuses the window of an earlier one.
//
// A grid of one sub-grid also keeps the window of every cell it has read
// (the cell table), when the table stays within kCellTableBytes: points
// scattered over the grid then read and compute each cell once. What the
// table gives back is what reading the cell again would give, to the last
// bit. The table is made once the grid has been asked for kCellTableAfter
// windows: a caller with a point or a few (the first point after a model is
// set up) reads its cells and leaves the megabytes of a table untouched.
// Reset forgets the last window and the table (a grid set up anew).
struct TGridWindowCache {
  static constexpr std::size_t kCellTableBytes = std::size_t(32) << 20;
  static constexpr int kCellTableAfter = 64;

  bool Valid = false;
  int ii = 0, jj = 0, GridIdx = -1;
  std::array<std::array<double, 16>, 3> W{};
  // The cell table: cell ii + jj * ColCount holds ncomp windows of 16
  // values at CellW[(cell * ncomp + k) * 16] once CellKnown[cell] is set.
  std::vector<std::uint8_t> CellKnown;
  std::unique_ptr<double[], TLargeBlockFree> CellW;  // in huge pages (see LargeBlock.h)
  int CellCols = 0, CellRows = 0, CellComps = 0;
  bool CellTableRefused = false;  // the grid is too large for one
  int CellTableAsks = 0;           // windows asked for before the table is made

  void Reset() {
    Valid = false;
    CellKnown.clear();
    CellKnown.shrink_to_fit();
    CellW.reset();
    CellCols = CellRows = CellComps = 0;
    CellTableRefused = false;
    CellTableAsks = 0;
  }
};

// Order of the nodes in a file: gdXsdYjs rows from the south, each from the
// west; gdYjsXsd columns from the west, each from the south; gdXsdYsj rows from
// the north, each from the west; gdYsjXsd columns from the west, each from the
// north.
enum TGridDirection : std::uint8_t { gdXsdYjs, gdYjsXsd, gdXsdYsj, gdYsjXsd };

class TGridBaseProp {
 public:
  std::int64_t IniPosition = 0;
  QString Name, ModelName, ModelType, Reference, FormatVer, Units;
  std::int64_t ElemCount = 0;
  int RowCount = 0, ColCount = 0;
  double minX = 0, maxX = 0, minY = 0, maxY = 0, stepX = 0, stepY = 0;
  int MsgErr = 0;
  QString MsgTxt;
  double LimMinX = 0, LimMinY = 0, LimMaxX = 0, LimMaxY = 0;

  void SetLimits(TInterpolMeth m);
  bool PointInLimits(double X, double Y);
  bool IndexIsInside(int Icol, int Jrow) const {
    return Icol >= 0 && Icol < ColCount && Jrow >= 0 && Jrow < RowCount;
  }
  TPointGrid GetNodeXY(int Icol, int Jrow) const;
  // Position of node (Icol, Jrow) in a file's node sequence of that order.
  std::int64_t NodeIndex(TGridDirection d, int Icol, int Jrow) const;
  // Cell (ii, jj) of the point and the window [i1..i2] × [j1..j2] of the method.
  void SetIndexStartEnd(TInterpolMeth m, double X, double Y, int& ii, int& jj, int& i1, int& i2,
                        int& j1, int& j2) const;
  // Zeroes the counts (a refused header).
  void ClearCounts() { ElemCount = 0; RowCount = ColCount = 0; }
};

// Reads one node's components into out; returns 0, kGridWindow (no data) or
// kGridRead (read failure).
using TNodeReader = std::function<int(int Icol, int Jrow, double* out)>;

// Interpolates ncomp components at (X, Y) with the window cache; returns the
// grid code (outputs 0 after any failure). checkWindowEnds: the window's first
// and last nodes must lie inside the grid (else kGridWindow) before any read;
// wrap: maps a window node outside the grid onto one inside it (global grids),
// returning false when there is none.
int InterpolateGrid(TGridBaseProp& g, TInterpolMeth m, double X, double Y, int ncomp,
                    const TNodeReader& node, TGridWindowCache& cache, int gridIdx,
                    bool checkWindowEnds, double* out,
                    const std::function<bool(int& c, int& r)>& wrap = {});

// One value per node (geoid heights, height corrections).
class TGridGeoidal : public TGridBaseProp {
 public:
  explicit TGridGeoidal(TInterpolMeth m) : FInterpolMeth(m) {}
  virtual ~TGridGeoidal() = default;
  virtual bool IsValidValue(double v) const = 0;
  virtual double GetNodeValue(int Icol, int Jrow) = 0;  // no-data value when outside
  virtual double AdjustX(double X) const { return X; }
  // The nodes as little-endian doubles (node (Icol, Jrow) at
  // Icol + Jrow * ColCount), when the reader holds its whole file so in
  // memory; null otherwise. A point at a time then takes its bicubic window
  // straight from them (the nodes are a small part of what a cell table of
  // the grid holds, and stay in the processor's caches).
  virtual const unsigned char* NodeBytes() const { return nullptr; }
  // Whether each of n node values holds data (IsValidValue of each).
  virtual bool AllValid(const double* v, int n) const {
    for (int i = 0; i < n; ++i)
      if (!IsValidValue(v[i])) return false;
    return true;
  }
  TPointGrid GetNodePos(int Icol, int Jrow);
  void doInterpolation(double X, double Y, double& dH);
  // Points 0..m-1 in turn, each as doInterpolation gives it; stops at the
  // first point the grid refuses (its code in MsgErr) and returns its index,
  // m when every point passes.
  int doInterpolationMany(int m, const double* X, const double* Y, double* dH);

 protected:
  TInterpolMeth FInterpolMeth;
  bool FIsAllLong = false, FIsAllLat = false;
  TGridWindowCache FCache;
  bool FReadFailed = false;  // set by GetNodeValue on a failed read

 private:
  // Maps a window node beyond a global grid's edge onto the grid (bicubic
  // windows of grids all round the earth); empty for the others.
  std::function<bool(int&, int&)> WindowWrap();
};

// Two values per node (shift along X, shift along Y).
class TGridDim2D : public TGridBaseProp {
 public:
  explicit TGridDim2D(TInterpolMeth m) : FInterpolMeth(m) {}
  virtual ~TGridDim2D() = default;
  virtual bool IsValidValue(double dX, double dY) const = 0;
  virtual bool GetNodeValue(int Icol, int Jrow, double& dX, double& dY) = 0;  // false: read failed
  TPointGrid GetNodePos(int Icol, int Jrow);
  void doInterpolation(double X, double Y, double& dX, double& dY);
  // As TGridGeoidal::doInterpolationMany, with the two shifts.
  int doInterpolationMany(int m, const double* X, const double* Y, double* dX, double* dY);

 protected:
  TInterpolMeth FInterpolMeth;
  TGridWindowCache FCache;
};

// Three values per node (shift along X, along Y, height); the dimension says
// which of them a grid step uses.
class TGridDim3D : public TGridBaseProp {
 public:
  TGridDim3D(TInterpolMeth m, TGridDimension d) : FInterpolMeth(m), FGridDimension(d) {}
  virtual ~TGridDim3D() = default;
  virtual bool IsValidValue(double dX, double dY, double dH) const = 0;
  virtual bool GetNodeValue(int Icol, int Jrow, double& dX, double& dY, double& dH) = 0;  // false: read failed
  TPointGrid GetNodePos(int Icol, int Jrow);
  // gd1D writes dH only, gd2D dX and dY, gd3D all three (the others are 0).
  void doInterpolation(double X, double Y, double& dX, double& dY, double& dH);
  TGridDimension GridDimension() const { return FGridDimension; }

 protected:
  TInterpolMeth FInterpolMeth;
  TGridDimension FGridDimension;
  TGridWindowCache FCache;
};

}  // namespace coordix::geogrid
