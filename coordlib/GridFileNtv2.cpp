#include "GridFileNtv2.h"

#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>

#include "GridBytes.h"

namespace coordix::geogrid {

namespace {
using namespace gridbytes;
QString Text(const unsigned char* p, int n) {
  return QString::fromLatin1(reinterpret_cast<const char*>(p), n).trimmed();
}
bool Label(const unsigned char* p, const char* l) { return std::memcmp(p, l, std::strlen(l)) == 0; }
}  // namespace

TNodeGridNtv* TNodeGridNtv::FindChild(const QString& name) {
  for (auto& c : Children) {
    if (c->GridBaseProp.Name == name) return c.get();
    if (TNodeGridNtv* d = c->FindChild(name)) return d;
  }
  return nullptr;
}

bool TNodeGridNtv::PointIsInside(double X, double Y) const {
  const TGridBaseProp& g = GridBaseProp;
  return X >= g.LimMinX && X <= g.LimMaxX && Y >= g.LimMinY && Y <= g.LimMaxY;
}

TNodeGridNtv* TNodeGridNtv::FindChildFromPoint(double X, double Y) {
  TNodeGridNtv* found = nullptr;
  for (auto& c : Children) {
    if (!c->PointIsInside(X, Y)) continue;
    if (TNodeGridNtv* d = c->FindChildFromPoint(X, Y)) return d;
    found = c.get();
  }
  return found;
}

void TGridFileNtv2::InitGridFile(const QString& FileName) {
  FElemCount = 0;
  FRoot.Children.clear();
  FCache.Reset();
  if (!FFileStream.Open(FileName) || FFileStream.Size() < 176) {
    FMsgErr = kGridRead;
    return;
  }
  unsigned char h[264] = {};
  FFileStream.ReadAt(0, h, std::min<std::int64_t>(264, FFileStream.Size()));
  bool isNew = false;
  if (Label(h + 96, "VERSION")) {
    const QString v = Text(h + 104, 16).section('.', 0, 0).trimmed();
    bool ok = false;
    const int n = v.toInt(&ok);
    isNew = ok && n > 4;
  }
  FWordPerValue = isNew ? 6 : 4;
  const int numFileLab = isNew ? 48 : 32, gsTypeLab = isNew ? 72 : 48;
  if (!Label(h, "NUM_OREC") || !Label(h + numFileLab, "NUM_FILE") || !Label(h + gsTypeLab, "GS_TYPE")) {
    FMsgErr = kGridNtv2Header;
    return;
  }
  const QString gsType = Text(h + gsTypeLab + 8, isNew ? 16 : 8).toUpper();
  FFactToUnit = gsType == "SECONDS" ? 1.0 / 3600 : 1.0;
  const double extFact = (gsType == "SECONDS" || (isNew && gsType == "MM/Y")) ? 1.0 / 3600 : 1.0;
  FTotNoOfGrids = Le<std::int32_t>(h + numFileLab + 8);
  if (FTotNoOfGrids < 1) {
    FMsgErr = kGridNtv2NoSub;
    return;
  }
  const int hs = isNew ? 264 : 176;
  std::int64_t pos = hs;
  for (int i = 0; i < FTotNoOfGrids; ++i) {
    unsigned char s[264];
    if (!FFileStream.ReadAt(pos, s, hs)) {
      FMsgErr = kGridRead;
      return;
    }
    const int o = isNew ? 24 : 16;  // record size
    const QString name = Text(s + 8, isNew ? 16 : 8);
    const QString parent = Text(s + o + 8, isNew ? 16 : 8);
    auto rd = [&](int rec) { return Le<double>(s + rec * o + 8); };
    const double sLat = rd(4), nLat = rd(5);
    double eLong = rd(6), wLong = rd(7);
    const double latInc = rd(8), longInc = rd(9);
    const std::int32_t gsCount = Le<std::int32_t>(s + 10 * o + 8);
    if (wLong > eLong) {
      wLong = -wLong;
      eLong = -eLong;
    }
    auto grid = std::make_unique<TNodeGridNtv>();
    TGridBaseProp& g = grid->GridBaseProp;
    g.Name = name;
    g.minX = wLong * extFact; g.maxX = eLong * extFact;
    g.minY = sLat * extFact; g.maxY = nLat * extFact;
    g.stepX = longInc * extFact; g.stepY = latInc * extFact;
    const std::int64_t cols = AxisCount(wLong, eLong, longInc), rows = AxisCount(sLat, nLat, latInc);
    const std::int64_t nodes = CheckedNodes(cols, rows, std::int64_t(1) << 31);
    const std::int64_t bytes = std::int64_t(gsCount) * FWordPerValue * 4;
    if (nodes == 0 || gsCount != nodes || bytes > FFileStream.Size() - (pos + hs)) {
      FMsgErr = nodes == 0 || gsCount != nodes ? kGridNtv2Count : kGridRead;
      return;
    }
    g.ColCount = int(cols); g.RowCount = int(rows); g.ElemCount = nodes;
    g.IniPosition = pos + hs;
    g.SetLimits(FInterpolMeth);
    grid->NodeIdx = i;
    FElemCount += nodes;
    TNodeGridNtv* owner = parent.toUpper() == "NONE" ? nullptr : FRoot.FindChild(parent);
    if (!owner) owner = &FRoot;
    grid->Parent = owner == &FRoot ? nullptr : owner;
    owner->Children.push_back(std::move(grid));
    pos += hs + bytes;
  }
}

int TGridFileNtv2::Interp(double X, double Y, int ncomp, double* out) {
  for (int k = 0; k < ncomp; ++k) out[k] = 0;
  if (FMsgErr > 0) return FMsgErr;
  TNodeGridNtv* sub = FRoot.FindChildFromPoint(X, Y);
  if (!sub) return FMsgErr = kGridNtv2Outside;
  TGridBaseProp& g = sub->GridBaseProp;
  auto reader = [&](int c, int r, double* v) {
    const std::int64_t n = std::int64_t(g.ColCount) * (r + 1) - c - 1;
    float w[6];
    if (!FFileStream.ReadAt(g.IniPosition + n * FWordPerValue * 4, w, FWordPerValue * 4)) return int(kGridRead);
    for (int k = 0; k < 3; ++k) {
      if constexpr (std::endian::native == std::endian::big) SwapBytes4(&w[k]);
    }
    if (ncomp == 1) {
      v[0] = w[0];
    } else if (ncomp == 3) {
      for (int k = 0; k < 3; ++k) v[k] = w[k] * FFactToUnit;
    } else {
      v[0] = w[1] * FFactToUnit;  // longitude shift, positive west
      v[1] = w[0] * FFactToUnit;  // latitude shift
    }
    return 0;
  };
  const int rc = InterpolateGrid(g, FInterpolMeth, X, Y, ncomp, reader, FCache, sub->NodeIdx, true, out);
  if (rc) {
    for (int k = 0; k < ncomp; ++k) out[k] = 0;
    FMsgErr = rc;
  }
  return rc;
}

void TGridFileNtv2::doInterpolation(double X, double Y, double& dX, double& dY) {
  double v[2];
  Interp(X, Y, 2, v);
  dX = -v[0];
  dY = v[1];
}

void TGridFileNtv2::doInterpolation(double X, double Y, double& dH) {
  double v = 0;
  Interp(X, Y, 1, &v);
  dH = -v;
}

void TGridFileNtv2::doInterpolation(double X, double Y, double H, double dEpoch, double& dX,
                                    double& dY, double& dH) {
  dX = dY = dH = 0;
  if (FWordPerValue != 6) return;
  double v[3];
  if (Interp(X, Y, 3, v) != 0) return;
  // Radii of curvature of the GRS 80 ellipsoid at the latitude.
  constexpr double a = 6378137.0, e2 = 0.08181919104281579 * 0.08181919104281579;
  const double phi = Y * M_PI / 180, s = std::sin(phi), c = std::cos(phi);
  const double w = std::sqrt(1 - e2 * s * s);
  const double N = a / w, M = a * (1 - e2) / (w * w * w);
  if (std::abs(c) > 1e-12) dX = dEpoch * v[0] / ((N + H) * 1000 * c) * 180 / M_PI;
  dY = dEpoch * v[1] / ((M + H) * 1000) * 180 / M_PI;
  dH = dEpoch * v[2] / 1000;
}

void TGridFileNtv1::InitGridFile(const QString& FileName) {
  FCache.Reset();
  ClearCounts();
  unsigned char h[176];
  if (!FFileStream.Open(FileName) || FFileStream.Size() < 176 || !FFileStream.ReadAt(0, h, 176)) {
    MsgErr = kGridRead;
    return;
  }
  if (!Label(h, "HEADER") || !Label(h + 96, "W GRID")) {
    MsgErr = kGridNtv1Header;
    return;
  }
  Name = Text(h + 136, 8) + " to " + Text(h + 152, 8);
  minY = Be<double>(h + 24);
  maxY = Be<double>(h + 40);
  maxX = Be<double>(h + 56);
  minX = Be<double>(h + 72);
  stepY = Be<double>(h + 88);
  stepX = Be<double>(h + 104);
  if (minX > maxX) {
    minX = -minX;
    maxX = -maxX;
  }
  const std::int64_t cols = AxisCount(minX, maxX, stepX), rows = AxisCount(minY, maxY, stepY);
  const std::int64_t nodes = CheckedNodes(cols, rows, std::int64_t(1) << 31);
  if (nodes == 0 || nodes > (FFileStream.Size() - 176) / 16) {
    MsgErr = kGridRead;
    return;
  }
  ColCount = int(cols);
  RowCount = int(rows);
  ElemCount = nodes;
  IniPosition = 176;
  SetLimits(FInterpolMeth);
}

bool TGridFileNtv1::GetNodeValue(int Icol, int Jrow, double& dX, double& dY) {
  dX = dY = 0;
  const std::int64_t n = std::int64_t(Jrow) * ColCount + (ColCount - 1 - Icol);
  if (!IndexIsInside(Icol, Jrow) || n < 0 || n >= ElemCount) return true;
  unsigned char b[16];
  if (!FFileStream.ReadAt(IniPosition + 16 * n, b, 16)) {
    MsgErr = kGridRead;
    return false;
  }
  dY = Be<double>(b) / 3600;
  dX = Be<double>(b + 8) / 3600;
  return true;
}

}  // namespace coordix::geogrid
