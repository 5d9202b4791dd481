// Readers of the binary ".GRD" grids of the national cadastre agency: a header
// of six little-endian 8-byte reals (first and last column, first and last
// row, column step, row step) followed by the nodes row by row from the first
// row, one 8-byte real a node (height correction) or two (shift along X, then
// along Y). 999 marks a node without data.
#pragma once

#include <bit>
#include <cmath>

#include "GeoGridBase.h"

namespace coordix::geogrid {

// Reads and checks the header into g; returns the grid code (3 for a file that
// is too short, whose steps are not positive, whose counts overflow or whose
// nodes do not fit in the file).
int ReadAncpiGrdHeader(TGridStream& s, TGridBaseProp& g, int valuesPerNode);
// The nodes of a file whose header was read, when the stream holds the file
// in memory and the machine's doubles are little-endian; else null.
inline const unsigned char* GrdNodeBytes(const TGridStream& s, const TGridBaseProp& g) {
  if constexpr (std::endian::native != std::endian::little) return nullptr;
  return s.Data() && g.ElemCount > 0 ? s.Data() + g.IniPosition : nullptr;
}

class TGridFileGRD_1D : public TGridGeoidal {
 public:
  explicit TGridFileGRD_1D(TInterpolMeth m) : TGridGeoidal(m) {}
  void InitGridFile(const QString& FileName);
  bool IsValidValue(double v) const override { return std::abs(v) < 998.9999; }
  double GetNodeValue(int Icol, int Jrow) override;
  const unsigned char* NodeBytes() const override { return GrdNodeBytes(FFileStream, *this); }
  bool AllValid(const double* v, int n) const override {
    bool all = true;
    for (int i = 0; i < n; ++i) all = all && TGridFileGRD_1D::IsValidValue(v[i]);
    return all;
  }

 private:
  TGridStream FFileStream;
};

class TGridFileGRD_2D : public TGridDim2D {
 public:
  explicit TGridFileGRD_2D(TInterpolMeth m) : TGridDim2D(m) {}
  void InitGridFile(const QString& FileName);
  bool IsValidValue(double dX, double dY) const override {
    return !(std::abs(dX - 999) <= 1e-4 && std::abs(dY - 999) <= 1e-4);
  }
  bool GetNodeValue(int Icol, int Jrow, double& dX, double& dY) override;

 private:
  TGridStream FFileStream;
};

}  // namespace coordix::geogrid
