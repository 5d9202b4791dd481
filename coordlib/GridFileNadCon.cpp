#include "GridFileNadCon.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <new>

#include "GridFileSID.h"
#include "GridBytes.h"

namespace coordix::geogrid {

namespace {

using namespace gridbytes;

// NADCON header fields of a ".las" or ".los" file.
struct TLasHead {
  std::int32_t NC = 0, NR = 0;
  float XMIN = 0, DX = 0, YMIN = 0, DY = 0;
};

bool ReadLasHead(const TGridStream& s, TLasHead& h) {
  unsigned char b[96] = {};
  if (s.Size() < 96 || !s.ReadAt(0, b, 96)) return false;
  const bool sw = !kLittle;
  h.NC = Get<std::int32_t>(b + 64, sw);
  h.NR = Get<std::int32_t>(b + 68, sw);
  h.XMIN = Get<float>(b + 76, sw);
  h.DX = Get<float>(b + 80, sw);
  h.YMIN = Get<float>(b + 84, sw);
  h.DY = Get<float>(b + 88, sw);
  return true;
}

bool SameGeometry(double a, double b) { return std::abs(a - b) <= 1e-6; }

}  // namespace

bool ReadBGridHeader(const TGridStream& s, TBGridHeader& h) {
  unsigned char b[52];
  if (s.Size() < 52 || !s.ReadAt(0, b, 52)) return false;
  // The closing length word is 44 in the file's own order.
  h.Swap = Get<std::int32_t>(b + 48, false) != 44;
  h.minY = Get<double>(b + 4, h.Swap);
  h.minX = Get<double>(b + 12, h.Swap);
  h.stepY = Get<double>(b + 20, h.Swap);
  h.stepX = Get<double>(b + 28, h.Swap);
  h.Rows = Get<std::int32_t>(b + 36, h.Swap);
  h.Cols = Get<std::int32_t>(b + 40, h.Swap);
  h.Kind = Get<std::int32_t>(b + 44, h.Swap);
  h.ElemSize = h.Kind == -1 ? 2 : 4;
  h.DataSize = h.Rows > 0 && h.Cols > 0 && h.Cols < (1 << 28)
                   ? std::int64_t(h.Rows) * (std::int64_t(h.Cols) * h.ElemSize + 8)
                   : -1;
  return true;
}

bool ReadBGridValue(const TGridStream& s, const TBGridHeader& h, std::int64_t pos, double& v) {
  unsigned char b[4];
  v = 0;
  if (!s.ReadAt(pos, b, h.ElemSize)) return false;
  switch (h.Kind) {
    case -1: v = Get<std::int16_t>(b, h.Swap) / 10.0 + 3000; break;
    case 0: v = Get<std::int32_t>(b, h.Swap); break;
    case 1: v = Get<float>(b, h.Swap); break;
    case 2: v = Get<std::int16_t>(h.Swap ? b + 2 : b, h.Swap); break;  // a 2-byte integer in a 4-byte element
    default: v = 0;
  }
  return true;
}

void TGridFileLLA::InitGridFile(const QString& FileName, bool ReadOnlyHeader) {
  FCache.Reset();
  ClearCounts();
  FNodes.clear();
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) {
    MsgErr = kGridRead;
    return;
  }
  TTextScanner s(f.readAll());
  QByteArray name;
  std::int64_t cols, rows, third;
  if (!s.ReadLine(name) || !s.ReadInt(cols) || !s.ReadInt(rows) || !s.ReadInt(third) || !s.ReadReal(minX) ||
      !s.ReadReal(stepX) || !s.ReadReal(minY) || !s.ReadReal(stepY)) {
    MsgErr = kGridRead;
    return;
  }
  Name = QString::fromUtf8(name.trimmed());
  const std::int64_t nodes = cols < (1 << 28) && rows < (1 << 28) ? CheckedNodes(cols, rows, std::int64_t(1) << 31) : 0;
  // Every node takes two numbers of the text at least.
  if (nodes == 0 || !(stepX > 0) || !(stepY > 0) || nodes > s.Remaining() / 4 + 1) {
    MsgErr = kGridRead;
    return;
  }
  if (!ReadOnlyHeader) {
    try {
      FNodes.resize(size_t(nodes));
    } catch (const std::bad_alloc&) {
      MsgErr = kGridMemory;
      return;
    }
    constexpr double k = 3600000000.0;
    for (std::int64_t r = 0; r < rows; ++r) {
      if (!s.SkipPast(':')) {
        MsgErr = kGridRead;
        FNodes.clear();
        return;
      }
      double x = 0, y = 0;
      for (std::int64_t c = 0; c < cols; ++c) {
        double a, b;
        if (!s.ReadReal(a) || !s.ReadReal(b)) {
          MsgErr = kGridRead;
          FNodes.clear();
          return;
        }
        x += a / k;
        y += b / k;
        FNodes[size_t(r * cols + c)] = {x, y};
      }
    }
  }
  ColCount = int(cols);
  RowCount = int(rows);
  ElemCount = nodes;
  maxX = minX + (ColCount - 1) * stepX;
  maxY = minY + (RowCount - 1) * stepY;
  SetLimits(FInterpolMeth);
}

bool TGridFileLLA::GetNodeValue(int Icol, int Jrow, double& dX, double& dY) {
  dX = dY = 0;
  const std::int64_t n = NodeIndex(gdXsdYjs, Icol, Jrow);
  if (!IndexIsInside(Icol, Jrow) || n >= std::int64_t(FNodes.size())) return true;
  dX = FNodes[size_t(n)][0];
  dY = FNodes[size_t(n)][1];
  return true;
}

void TGridFileLasLos::InitGridFile(const QString& FileNameLas, const QString& FileNameLos) {
  FCache.Reset();
  ClearCounts();
  if (!FLas.Open(FileNameLas) || !FLos.Open(FileNameLos) || FLas.Size() < 32 || FLos.Size() < 32) {
    MsgErr = kGridRead;
    return;
  }
  NameLas = QFileInfo(FileNameLas).completeBaseName();
  NameLos = QFileInfo(FileNameLos).completeBaseName();
  Name = NameLas;
  unsigned char t[64] = {};
  FLas.ReadAt(0, t, std::min<std::int64_t>(64, FLas.Size()));
  ModelName = QString::fromLatin1(reinterpret_cast<const char*>(t), 56);
  ModelType = QString::fromLatin1(reinterpret_cast<const char*>(t + 56), 8);
  TLasHead a, b;
  if (!ReadLasHead(FLas, a) || !ReadLasHead(FLos, b)) {
    MsgErr = kGridRead;
    return;
  }
  if (a.NC != b.NC || a.NR != b.NR || !SameGeometry(a.XMIN, b.XMIN) || !SameGeometry(a.DX, b.DX) ||
      !SameGeometry(a.YMIN, b.YMIN) || !SameGeometry(a.DY, b.DY)) {
    MsgErr = kGridPairDiffer;
    return;
  }
  minX = a.XMIN; stepX = a.DX; minY = a.YMIN; stepY = a.DY;
  // Record 0 is the header; row J is record J + 1 (one unused word first).
  const std::int64_t rec = (std::int64_t(a.NC) + 1) * 4;
  const std::int64_t nodes = a.NC > 0 && a.NC < (1 << 28) ? CheckedNodes(a.NC, a.NR, std::int64_t(1) << 31) : 0;
  if (nodes == 0 || rec < 96 || !(stepX > 0) || !(stepY > 0) || rec * (a.NR + 1) > std::min(FLas.Size(), FLos.Size())) {
    MsgErr = kGridRead;
    return;
  }
  ColCount = a.NC;
  RowCount = a.NR;
  ElemCount = nodes;
  IniPosition = rec;
  maxX = minX + (ColCount - 1) * stepX;
  maxY = minY + (RowCount - 1) * stepY;
  SetLimits(FInterpolMeth);
}

bool TGridFileLasLos::GetNodeValue(int Icol, int Jrow, double& dX, double& dY) {
  dX = dY = 0;
  if (!IndexIsInside(Icol, Jrow)) return true;
  const std::int64_t pos = IniPosition + (std::int64_t(Jrow) * ColCount + Icol + Jrow + 1) * 4;
  unsigned char a[4], b[4];
  if (!FLas.ReadAt(pos, a, 4) || !FLos.ReadAt(pos, b, 4)) {
    MsgErr = kGridRead;
    return false;
  }
  dY = Get<float>(a, !kLittle) / 3600.0;
  dX = Get<float>(b, !kLittle) / 3600.0;
  return true;
}

void TGridFileVertCon3::InitGridFile(const QString& FileName) {
  FCache.Reset();
  ClearCounts();
  if (!FFileStream.Open(FileName) || !ReadBGridHeader(FFileStream, FHead)) {
    MsgErr = kGridRead;
    return;
  }
  Name = QFileInfo(FileName).completeBaseName();
  if (FHead.DataSize < 0 || FFileStream.Size() - 52 != FHead.DataSize) {
    MsgErr = kGridBSize;
    return;
  }
  minX = FHead.minX; minY = FHead.minY; stepX = FHead.stepX; stepY = FHead.stepY;
  if (!(stepX > 0) || !(stepY > 0) || !std::isfinite(minX) || !std::isfinite(minY)) {
    MsgErr = kGridRead;
    return;
  }
  ColCount = FHead.Cols;
  RowCount = FHead.Rows;
  ElemCount = std::int64_t(RowCount) * ColCount;
  IniPosition = 52;
  maxX = minX + (ColCount - 1) * stepX;
  maxY = minY + (RowCount - 1) * stepY;
  SetLimits(FInterpolMeth);
}

double TGridFileVertCon3::GetNodeValue(int Icol, int Jrow) {
  if (!IndexIsInside(Icol, Jrow)) return -999;
  const std::int64_t pos = 52 + (std::int64_t(Jrow) * ColCount + Icol) * FHead.ElemSize + std::int64_t(Jrow) * 8 + 4;
  double v;
  if (!ReadBGridValue(FFileStream, FHead, pos, v)) {
    MsgErr = kGridRead;
    FReadFailed = true;
    return -999;
  }
  return v;
}

void TGridFileNadCon5::InitGridFile(const QString& FileNameLat, const QString& FileNameLon,
                                    const QString& FileNameEht, bool IsGeoCon) {
  FCache.Reset();
  ClearCounts();
  if (IsGeoCon) {
    FHfactToM = 0.01;
    FAfactToDeg = 1 / 360000000.0;
  }
  if (!FLat.Open(FileNameLat) || !FLon.Open(FileNameLon) || !ReadBGridHeader(FLat, FHLat) ||
      !ReadBGridHeader(FLon, FHLon)) {
    MsgErr = kGridRead;
    return;
  }
  NameLat = QFileInfo(FileNameLat).completeBaseName();
  NameLon = QFileInfo(FileNameLon).completeBaseName();
  Name = NameLat;
  if (FHLat.DataSize < 0 || FLat.Size() - 52 != FHLat.DataSize || FHLon.DataSize < 0 ||
      FLon.Size() - 52 != FHLon.DataSize) {
    MsgErr = kGridBSize;
    return;
  }
  if (FHLat.Rows != FHLon.Rows || FHLat.Cols != FHLon.Cols || !SameGeometry(FHLat.minY, FHLon.minY) ||
      !SameGeometry(FHLat.minX, FHLon.minX) || !SameGeometry(FHLat.stepY, FHLon.stepY) ||
      !SameGeometry(FHLat.stepX, FHLon.stepX)) {
    MsgErr = kGridPairDiffer;
    return;
  }
  if (FGridDimension == gd3D) {
    FVertCon3 = std::make_unique<TGridFileVertCon3>(FInterpolMeth);
    FVertCon3->InitGridFile(FileNameEht);
    if (FVertCon3->MsgErr) {
      MsgErr = FVertCon3->MsgErr;
      return;
    }
  }
  minX = FHLat.minX; minY = FHLat.minY; stepX = FHLat.stepX; stepY = FHLat.stepY;
  if (!(stepX > 0) || !(stepY > 0)) {
    MsgErr = kGridRead;
    return;
  }
  ColCount = FHLat.Cols;
  RowCount = FHLat.Rows;
  ElemCount = std::int64_t(RowCount) * ColCount;
  IniPosition = 52;
  maxX = minX + (ColCount - 1) * stepX;
  maxY = minY + (RowCount - 1) * stepY;
  SetLimits(FInterpolMeth);
}

bool TGridFileNadCon5::GetNodeValue(int Icol, int Jrow, double& dX, double& dY, double& dH) {
  dX = dY = dH = 0;
  if (!IndexIsInside(Icol, Jrow)) return true;
  const std::int64_t n = std::int64_t(Jrow) * ColCount + Icol;
  double a, b;
  if (!ReadBGridValue(FLat, FHLat, 52 + n * FHLat.ElemSize + std::int64_t(Jrow) * 8 + 4, a) ||
      !ReadBGridValue(FLon, FHLon, 52 + n * FHLon.ElemSize + std::int64_t(Jrow) * 8 + 4, b)) {
    MsgErr = kGridRead;
    return false;
  }
  dY = a * FAfactToDeg;
  dX = b * FAfactToDeg;
  if (FGridDimension == gd3D && FVertCon3) {
    dH = FHfactToM * FVertCon3->GetNodeValue(Icol, Jrow);
    if (FVertCon3->MsgErr) {
      MsgErr = FVertCon3->MsgErr;
      return false;
    }
  }
  return true;
}

}  // namespace coordix::geogrid
