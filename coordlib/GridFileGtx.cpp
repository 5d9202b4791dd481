#include "GridFileGtx.h"

#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstring>

#include "GridBytes.h"

namespace coordix::geogrid {

using namespace gridbytes;

void TGridFileGtx::InitGridFile(const QString& FileName) {
  FCache.Reset();
  ClearCounts();
  unsigned char h[40];
  if (!FFileStream.Open(FileName) || FFileStream.Size() < 40 || !FFileStream.ReadAt(0, h, 40)) {
    MsgErr = kGridRead;
    return;
  }
  minY = Be<double>(h);
  minX = Be<double>(h + 8);
  stepY = Be<double>(h + 16);
  stepX = Be<double>(h + 24);
  const std::int32_t rows = Be<std::int32_t>(h + 32), cols = Be<std::int32_t>(h + 36);
  for (int k = 0; k < 4 && minX > 180; ++k) minX -= 360;
  Name = QFileInfo(FileName).completeBaseName();
  const std::int64_t nodes = CheckedNodes(cols, rows, std::int64_t(1) << 31);
  if (!(stepX > 0) || !(stepY > 0) || !std::isfinite(stepX) || !std::isfinite(stepY) ||
      !std::isfinite(minX) || !std::isfinite(minY) || nodes == 0 ||
      nodes > (FFileStream.Size() - 40) / 4) {
    MsgErr = kGridRead;
    return;
  }
  RowCount = rows;
  ColCount = cols;
  ElemCount = nodes;
  maxX = minX + (ColCount - 1) * stepX;
  maxY = minY + (RowCount - 1) * stepY;
  IniPosition = 40;
  SetLimits(FInterpolMeth);
}

double TGridFileGtx::GetNodeValue(int Icol, int Jrow) {
  if (!IndexIsInside(Icol, Jrow)) return -88.8888;
  unsigned char b[4];
  if (!FFileStream.ReadAt(IniPosition + (std::int64_t(Jrow) * ColCount + Icol) * 4, b, 4)) {
    MsgErr = kGridRead;
    FReadFailed = true;
    return -88.8888;
  }
  return Be<float>(b);
}

}  // namespace coordix::geogrid

namespace coordix::geogrid {

void TGridFileEGM2008::InitGridFile(const QString& FileName) {
  FCache.Reset();
  ClearCounts();
  if (!FFileStream.Open(FileName) || FFileStream.Size() == 0) {
    MsgErr = kGridRead;
    return;
  }
  const QString file = QFileInfo(FileName).fileName();
  Name = QFileInfo(FileName).completeBaseName();
  const double step = file.contains("2.5x2.5", Qt::CaseInsensitive) ? 2.5 / 60 : 1.0 / 60;
  FIsBigEndian = !file.contains("_SE");
  stepX = stepY = step;
  minX = 0; maxX = 360; minY = -90; maxY = 90;
  const int rows = int(std::lround(180 / step + 1)), cols = int(std::lround(360 / step + 1));
  // Every row is stored whole: refuse a file of another size.
  if (FFileStream.Size() != std::int64_t(rows) * (cols + 1) * 4) {
    MsgErr = kGridRead;
    return;
  }
  RowCount = rows;
  ColCount = cols;
  ElemCount = std::int64_t(rows) * cols;
  LimMinX = minX; LimMaxX = maxX; LimMinY = minY; LimMaxY = maxY;
}

double TGridFileEGM2008::GetNodeValue(int Icol, int Jrow) {
  if (!IndexIsInside(Icol, Jrow)) return 9999;
  const std::int64_t r = RowCount - Jrow - 1, c = Icol == ColCount - 1 ? 0 : Icol;
  const std::int64_t k = std::int64_t(ColCount - 1) * r + c;
  unsigned char b[4];
  if (!FFileStream.ReadAt((k + 2 * r + 1) * 4, b, 4)) {
    MsgErr = kGridRead;
    FReadFailed = true;
    return 9999;
  }
  if (!FIsBigEndian) std::reverse(b, b + 4);
  return Be<float>(b);
}

}  // namespace coordix::geogrid
