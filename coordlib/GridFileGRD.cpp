#include "GridFileGRD.h"

#include <QFileInfo>

#include <bit>
#include <cstdint>
#include <cstring>

namespace coordix::geogrid {

namespace {
double LeDouble(const unsigned char* p) {
  double v;
  std::memcpy(&v, p, 8);
  if constexpr (std::endian::native == std::endian::big) SwapBytes8(&v);
  return v;
}
}  // namespace

int ReadAncpiGrdHeader(TGridStream& s, TGridBaseProp& g, int valuesPerNode) {
  g.ClearCounts();
  unsigned char h[48];
  if (s.Size() < 48 || !s.ReadAt(0, h, 48)) return kGridRead;
  g.minX = LeDouble(h);
  g.maxX = LeDouble(h + 8);
  g.minY = LeDouble(h + 16);
  g.maxY = LeDouble(h + 24);
  g.stepX = LeDouble(h + 32);
  g.stepY = LeDouble(h + 40);
  const std::int64_t cols = AxisCount(g.minX, g.maxX, g.stepX);
  const std::int64_t rows = AxisCount(g.minY, g.maxY, g.stepY);
  const std::int64_t nodes = CheckedNodes(cols, rows, std::int64_t(1) << 31);
  if (nodes == 0 || cols > INT32_MAX || rows > INT32_MAX) return kGridRead;
  // The nodes must be in the file (8 bytes a value).
  const std::int64_t perNode = 8 * valuesPerNode;
  if (nodes > (s.Size() - 48) / perNode) return kGridRead;
  g.ColCount = static_cast<int>(cols);
  g.RowCount = static_cast<int>(rows);
  g.ElemCount = nodes;
  g.IniPosition = 48;
  return 0;
}

static void InitGrd(TGridStream& s, TGridBaseProp& g, const QString& FileName, int perNode,
                    TInterpolMeth m) {
  if (!s.Open(FileName)) {
    g.ClearCounts();
    g.MsgErr = kGridRead;
    return;
  }
  g.Name = QFileInfo(FileName).completeBaseName();
  if (const int rc = ReadAncpiGrdHeader(s, g, perNode)) {
    g.MsgErr = rc;
    return;
  }
  g.SetLimits(m);
}

void TGridFileGRD_1D::InitGridFile(const QString& FileName) {
  InitGrd(FFileStream, *this, FileName, 1, FInterpolMeth);
  FCache.Reset();
}

double TGridFileGRD_1D::GetNodeValue(int Icol, int Jrow) {
  const std::int64_t n = std::int64_t(Icol) + std::int64_t(Jrow) * ColCount;
  if (!IndexIsInside(Icol, Jrow) || n < 0 || n >= ElemCount) return 999;
  unsigned char b[8];
  if (!FFileStream.ReadAt(IniPosition + 8 * n, b, 8)) {
    MsgErr = kGridRead;
    FReadFailed = true;
    return 999;
  }
  return LeDouble(b);
}

void TGridFileGRD_2D::InitGridFile(const QString& FileName) {
  InitGrd(FFileStream, *this, FileName, 2, FInterpolMeth);
  FCache.Reset();
}

bool TGridFileGRD_2D::GetNodeValue(int Icol, int Jrow, double& dX, double& dY) {
  dX = dY = 999;
  const std::int64_t n = std::int64_t(Icol) + std::int64_t(Jrow) * ColCount;
  if (!IndexIsInside(Icol, Jrow) || n < 0 || n >= ElemCount) return true;
  unsigned char b[16];
  if (!FFileStream.ReadAt(IniPosition + 16 * n, b, 16)) {
    MsgErr = kGridRead;
    return false;
  }
  dX = LeDouble(b);
  dY = LeDouble(b + 8);
  return true;
}

}  // namespace coordix::geogrid
