#include "GridFileBin.h"

#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstring>

#include "GridBytes.h"

namespace coordix::geogrid {

namespace {

using namespace gridbytes;

void ReduceLongitude(double& minX) {
  for (int k = 0; k < 4 && minX > 180; ++k) minX -= 360;
}

// Checks the geometry in g against the bytes the file holds after first at
// bytesPerNode (plus perRow bytes a row); sets the counts when it fits.
bool FitCounts(TGridBaseProp& g, std::int64_t rows, std::int64_t cols, std::int64_t size, std::int64_t first,
               std::int64_t bytesPerNode, std::int64_t perRow = 0) {
  const std::int64_t nodes = CheckedNodes(cols, rows, std::int64_t(1) << 31);
  if (nodes == 0 || !(g.stepX > 0) || !(g.stepY > 0) || !std::isfinite(g.stepX) || !std::isfinite(g.stepY) ||
      !std::isfinite(g.minX) || !std::isfinite(g.minY) || size < first ||
      nodes * bytesPerNode + rows * perRow > size - first)
    return false;
  g.RowCount = int(rows);
  g.ColCount = int(cols);
  g.ElemCount = nodes;
  g.IniPosition = first;
  return true;
}

}  // namespace

void TGridFileBin::InitGridFile(const QString& FileName) {
  FCache.Reset();
  ClearCounts();
  unsigned char h[44];
  if (!FFileStream.Open(FileName) || FFileStream.Size() < 44 || !FFileStream.ReadAt(0, h, 44)) {
    MsgErr = kGridRead;
    return;
  }
  const std::int32_t kind = Get<std::int32_t>(h + 40, false);
  // Kind 1 as read: a file in this machine's (little-endian) order.
  FSwap = kind != 1 ? kLittle : !kLittle;
  minY = Get<double>(h, FSwap);
  minX = Get<double>(h + 8, FSwap);
  stepY = Get<double>(h + 16, FSwap);
  stepX = Get<double>(h + 24, FSwap);
  const std::int32_t rows = Get<std::int32_t>(h + 32, FSwap), cols = Get<std::int32_t>(h + 36, FSwap);
  ReduceLongitude(minX);
  Name = QFileInfo(FileName).completeBaseName();
  if (!FitCounts(*this, rows, cols, FFileStream.Size(), 44, 4)) {
    ClearCounts();
    MsgErr = kGridRead;
    return;
  }
  maxX = minX + (ColCount - 1) * stepX;
  maxY = minY + (RowCount - 1) * stepY;
  SetLimits(FInterpolMeth);
}

double TGridFileBin::GetNodeValue(int Icol, int Jrow) {
  if (!IndexIsInside(Icol, Jrow)) return 999;
  unsigned char b[4];
  if (!FFileStream.ReadAt(IniPosition + (std::int64_t(Jrow) * ColCount + Icol) * 4, b, 4)) {
    MsgErr = kGridRead;
    FReadFailed = true;
    return 999;
  }
  return Get<float>(b, FSwap);
}

void TGridFileByn::InitGridFile(const QString& FileName) {
  FCache.Reset();
  ClearCounts();
  unsigned char h[80] = {};
  if (!FFileStream.Open(FileName) || FFileStream.Size() < 48 ||
      !FFileStream.ReadAt(0, h, std::min<std::int64_t>(80, FFileStream.Size()))) {
    MsgErr = kGridRead;
    return;
  }
  // The byte-order word (offset 48): 1 little-endian, else big-endian.
  const bool little = Get<std::int16_t>(h + 48, !kLittle) == 1;
  FSwap = little != kLittle;
  // Extent and steps in arc-seconds, or in thousandths of them when the
  // scale word (offset 50) is 1.
  const double sc = Get<std::int16_t>(h + 50, FSwap) == 1 ? 1000 : 1;
  const double s = Get<std::int32_t>(h, FSwap) / sc, n = Get<std::int32_t>(h + 4, FSwap) / sc;
  const double w = Get<std::int32_t>(h + 8, FSwap) / sc, e = Get<std::int32_t>(h + 12, FSwap) / sc;
  const double dlat = Get<std::int16_t>(h + 16, FSwap) / sc, dlon = Get<std::int16_t>(h + 18, FSwap) / sc;
  FFactor = Get<double>(h + 24, FSwap);
  FDataSize = Get<std::int16_t>(h + 32, FSwap) == 2 ? 2 : 4;
  minY = s / 3600; maxY = n / 3600; minX = w / 3600; maxX = e / 3600;
  stepY = dlat / 3600; stepX = dlon / 3600;
  Name = QFileInfo(FileName).completeBaseName();
  const std::int64_t rows = AxisCount(minY, maxY, stepY), cols = AxisCount(minX, maxX, stepX);
  if (!(std::abs(FFactor) > 0) || !std::isfinite(FFactor) ||
      !FitCounts(*this, rows, cols, FFileStream.Size(), 80, FDataSize)) {
    ClearCounts();
    MsgErr = kGridRead;
    return;
  }
  SetLimits(FInterpolMeth);
}

double TGridFileByn::GetNodeValue(int Icol, int Jrow) {
  if (!IndexIsInside(Icol, Jrow)) return 999;
  const std::int64_t k = std::int64_t(RowCount - Jrow - 1) * ColCount + Icol;
  unsigned char b[4];
  if (!FFileStream.ReadAt(IniPosition + k * FDataSize, b, FDataSize)) {
    MsgErr = kGridRead;
    FReadFailed = true;
    return 999;
  }
  const double v = FDataSize == 2 ? Get<std::int16_t>(b, FSwap) : Get<std::int32_t>(b, FSwap);
  return v / FFactor;
}

void TGridFileGgf::InitGridFile(const QString& FileName) {
  FCache.Reset();
  ClearCounts();
  FNoData = 3.4028234663852886e+38;
  unsigned char h[146];
  if (!FFileStream.Open(FileName) || FFileStream.Size() < 146 || !FFileStream.ReadAt(0, h, 146)) {
    MsgErr = kGridRead;
    return;
  }
  if (!QByteArray(reinterpret_cast<const char*>(h), 16).contains("TNL GRID FILE")) {
    MsgErr = kGridSignature;
    return;
  }
  const bool sw = !kLittle;
  Name = QString::fromLatin1(reinterpret_cast<const char*>(h + 16), 32).section(QChar(0), 0, 0).trimmed();
  minY = Get<double>(h + 48, sw);
  maxY = Get<double>(h + 56, sw);
  minX = Get<double>(h + 64, sw);
  maxX = Get<double>(h + 72, sw);
  const std::int32_t rows = Get<std::int32_t>(h + 96, sw), cols = Get<std::int32_t>(h + 100, sw);
  const double nd = Get<double>(h + 120, sw);
  if (std::abs(nd) > 1e-8 && std::isfinite(nd)) FNoData = nd;
  if (rows < 2 || cols < 2) {
    MsgErr = kGridRead;
    return;
  }
  stepX = (maxX - minX) / (cols - 1);
  stepY = (maxY - minY) / (rows - 1);
  ReduceLongitude(minX);
  if (!FitCounts(*this, rows, cols, FFileStream.Size(), 146, 4)) {
    ClearCounts();
    MsgErr = kGridRead;
    return;
  }
  maxX = minX + (ColCount - 1) * stepX;
  maxY = minY + (RowCount - 1) * stepY;
  SetLimits(FInterpolMeth);
}

double TGridFileGgf::GetNodeValue(int Icol, int Jrow) {
  if (!IndexIsInside(Icol, Jrow)) return FNoData;
  const std::int64_t k = std::int64_t(RowCount - Jrow - 1) * ColCount + Icol;
  unsigned char b[4];
  if (!FFileStream.ReadAt(IniPosition + k * 4, b, 4)) {
    MsgErr = kGridRead;
    FReadFailed = true;
    return FNoData;
  }
  return Get<float>(b, !kLittle);
}

void TGridFileVertCon::InitGridFile(const QString& FileName) {
  FCache.Reset();
  ClearCounts();
  unsigned char h[96] = {};
  if (!FFileStream.Open(FileName) || FFileStream.Size() < 24 ||
      !FFileStream.ReadAt(0, h, std::min<std::int64_t>(96, FFileStream.Size()))) {
    MsgErr = kGridRead;
    return;
  }
  const bool sw = !kLittle;
  Name = QString::fromLatin1(reinterpret_cast<const char*>(h), 16).trimmed();
  if (FFileStream.Size() < 96 || std::memcmp(h + 56, "vertc2.0", 8) != 0) {
    MsgErr = FFileStream.Size() < 96 ? kGridRead : kGridSignature;
    return;
  }
  const std::int32_t cols = Get<std::int32_t>(h + 64, sw), rows = Get<std::int32_t>(h + 68, sw);
  minX = Get<float>(h + 76, sw);
  stepX = std::round(double(Get<float>(h + 80, sw)) * 1e8) / 1e8;
  minY = Get<float>(h + 84, sw);
  stepY = std::round(double(Get<float>(h + 88, sw)) * 1e8) / 1e8;
  // Record 0 is the header; each row a record of one more word.
  // The header is record 0: a record shorter than it would overlap the rows.
  if (cols < 23 || cols > (1 << 28) || !FitCounts(*this, rows, cols, FFileStream.Size(), std::int64_t(cols + 1) * 4, 4, 4)) {
    ClearCounts();
    MsgErr = kGridRead;
    return;
  }
  maxX = minX + (ColCount - 1) * stepX;
  maxY = minY + (RowCount - 1) * stepY;
  SetLimits(FInterpolMeth);
}

double TGridFileVertCon::GetNodeValue(int Icol, int Jrow) {
  if (!IndexIsInside(Icol, Jrow)) return 9.999;
  unsigned char b[4];
  const std::int64_t pos = IniPosition + (std::int64_t(Jrow) * ColCount + Icol + Jrow + 1) * 4;
  if (!FFileStream.ReadAt(pos, b, 4)) {
    MsgErr = kGridRead;
    FReadFailed = true;
    return 9.999;
  }
  return double(Get<float>(b, !kLittle)) * 0.001;
}

}  // namespace coordix::geogrid
