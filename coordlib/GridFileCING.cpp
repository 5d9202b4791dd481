#include "GridFileCING.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace coordix::geogrid {

namespace {

QByteArray Normalised(QByteArray l) {
  l.replace('\t', ' ');
  return l.simplified();
}

// n numbers from the fields from first on; false when one is missing or unreadable.
bool Numbers(const QByteArrayList& f, int first, int n, double* out) {
  if (f.size() < first + n) return false;
  for (int k = 0; k < n; ++k) {
    bool ok = false;
    out[k] = f[first + k].trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(out[k])) return false;
  }
  return true;
}

QByteArrayList Lines(const QString& path, bool& opened) {
  QFile f(path);
  opened = f.open(QIODevice::ReadOnly);
  if (!opened) return {};
  QByteArrayList lines = f.readAll().split('\n');
  for (QByteArray& l : lines)
    if (l.endsWith('\r')) l.chop(1);
  return lines;
}

// Index of the first line after the "#" comment lines and the column heading
// that follows them.
qsizetype AfterHashHeading(const QByteArrayList& lines) {
  qsizetype i = 0;
  while (i < lines.size() && lines[i].startsWith('#')) ++i;
  return i + 1;
}

}  // namespace

int BuildListGrid(const std::vector<TListNode>& nodes, bool countRule, TGridBaseProp& g,
                  std::vector<std::int64_t>& index) {
  g.ClearCounts();
  index.clear();
  if (nodes.empty()) return 0;
  g.minX = g.minY = 1.6e306;
  g.maxX = g.maxY = -1.6e306;
  for (const TListNode& n : nodes) {
    g.minX = std::min(g.minX, n.Lon); g.maxX = std::max(g.maxX, n.Lon);
    g.minY = std::min(g.minY, n.Lat); g.maxY = std::max(g.maxY, n.Lat);
  }
  const std::int64_t count = std::int64_t(nodes.size());
  std::int64_t rows = 0, cols = 0;
  if (countRule) {
    for (size_t i = 0; i < nodes.size(); ++i) {
      if (i == 0 || std::abs(nodes[i].Lat - nodes[i - 1].Lat) > 1e-11) ++rows;
      if (i == 0 || std::abs(nodes[i].Lon - nodes[i - 1].Lon) > 1e-11) ++cols;
    }
    if (count / rows < 2) rows = count / cols;
    else cols = count / rows;
    if (rows * cols != count || rows < 2 || cols < 2) return kGridBSize;
    g.stepX = (g.maxX - g.minX) / double(cols - 1);
    g.stepY = (g.maxY - g.minY) / double(rows - 1);
  } else {
    double sx = 1.6e306, sy = 1.6e306;
    for (size_t i = 1; i < nodes.size(); ++i) {
      const double dx = std::abs(nodes[i].Lon - nodes[i - 1].Lon), dy = std::abs(nodes[i].Lat - nodes[i - 1].Lat);
      if (dx > 1e-8) sx = std::min(sx, dx);
      if (dy > 1e-8) sy = std::min(sy, dy);
    }
    if (sx > 1e306 || sy > 1e306) return kGridBSize;
    cols = AxisCount(g.minX, g.maxX, sx);
    rows = AxisCount(g.minY, g.maxY, sy);
    g.stepX = sx;
    g.stepY = sy;
  }
  // A list that would make a grid mostly of holes (or beyond memory) is not
  // taken as a grid.
  const std::int64_t total = CheckedNodes(cols, rows, std::int64_t(1) << 30);
  if (total == 0 || total > 16 * count + (1 << 20) || rows < 2 || cols < 2) return kGridBSize;
  g.ColCount = int(cols);
  g.RowCount = int(rows);
  g.ElemCount = total;
  // Each node goes to the nearest node position (a position computed as
  // 2.9999999 columns is column 3).
  index.resize(nodes.size());
  for (size_t i = 0; i < nodes.size(); ++i) {
    const long long c = std::llround((nodes[i].Lon - g.minX) / g.stepX);
    const long long r = std::llround((nodes[i].Lat - g.minY) / g.stepY);
    index[i] = c >= 0 && c < cols && r >= 0 && r < rows ? r * cols + c : -1;
  }
  return 0;
}

void TGridFileCING::InitGridFile(const QString& FileName, TGridType AGridType) {
  ClearCounts();
  FCache.Reset();
  FLstCorr.clear();
  FUnitFactor = 1;
  bool opened = false;
  const QByteArrayList lines = Lines(FileName, opened);
  if (!opened) {
    MsgErr = kGridRead;
    return;
  }
  const QByteArray first = lines.value(0);
  qsizetype i = 1;
  switch (AGridType) {
    case gtCING: {
      const QByteArrayList f = Normalised(first).split(' ');
      if (f.value(0) != "Lat_CIGD11" || f.value(1) != "Long_CIGD11") {
        MsgErr = kGridSignature;
        return;
      }
      if (f.value(2) == "Ht_Corr_ift") FUnitFactor = 0.3048;  // feet
      break;
    }
    case gtNZL:
      if (!first.contains("WKT") || !first.contains("longitude") || !first.contains("latitude")) {
        MsgErr = kGridSignature;
        return;
      }
      break;
    case gtBEV_AT:
      if (!first.contains("BREITE") || !first.contains("LAENGE")) {
        MsgErr = kGridSignature;
        return;
      }
      break;
    case gtPL_1D: i = AfterHashHeading(lines); break;
    default: i = 0;  // DAT: no heading
  }
  std::vector<TListNode> nodes;
  for (; i < lines.size(); ++i) {
    double v[3];
    TListNode n;
    bool ok;
    if (AGridType == gtNZL) {
      ok = Numbers(lines[i].split(','), 1, 3, v);
      n.Lon = v[0]; n.Lat = v[1];
    } else {
      const QByteArrayList f = AGridType == gtBEV_AT ? lines[i].split(';') : Normalised(lines[i]).split(' ');
      ok = Numbers(f, 0, 3, v);
      n.Lat = v[0]; n.Lon = v[1];
    }
    if (!ok) continue;  // headings repeated, blank lines
    n.V[0] = v[2] * FUnitFactor;
    nodes.push_back(n);
  }
  if (nodes.empty()) return;  // the front reports an empty grid
  std::vector<std::int64_t> index;
  const bool countRule = AGridType == gtCING || AGridType == gtDAT || AGridType == gtNZL;
  if (const int rc = BuildListGrid(nodes, countRule, *this, index)) {
    MsgErr = rc;
    ClearCounts();
    return;
  }
  FLstCorr.assign(size_t(ElemCount), 9999);
  for (size_t k = 0; k < nodes.size(); ++k)
    if (index[k] >= 0) FLstCorr[size_t(index[k])] = nodes[k].V[0];
  FIsAllLong = maxX - minX >= 359.99999999999;
  Name = QFileInfo(FileName).completeBaseName();
  SetLimits(FInterpolMeth);
}

double TGridFileCING::GetNodeValue(int Icol, int Jrow) {
  if (!IndexIsInside(Icol, Jrow)) return 9999;
  return FLstCorr[size_t(NodeIndex(gdXsdYjs, Icol, Jrow))];
}

void TGridFileGugik3D::InitGridFile(const QString& FileName) {
  ClearCounts();
  FCache.Reset();
  FPoints.clear();
  bool opened = false;
  const QByteArrayList lines = Lines(FileName, opened);
  if (!opened) {
    MsgErr = kGridRead;
    return;
  }
  std::vector<TListNode> nodes;
  for (qsizetype i = AfterHashHeading(lines); i < lines.size(); ++i) {
    double v[5];
    if (!Numbers(Normalised(lines[i]).split(' '), 0, 5, v)) continue;
    // latitude, longitude, then the Y, X and height components
    nodes.push_back({v[1], v[0], {v[3], v[2], v[4]}});
  }
  if (nodes.empty()) return;
  std::vector<std::int64_t> index;
  if (const int rc = BuildListGrid(nodes, false, *this, index)) {
    MsgErr = rc;
    ClearCounts();
    return;
  }
  FPoints.assign(size_t(ElemCount), {9999, 9999, 9999});
  for (size_t k = 0; k < nodes.size(); ++k)
    if (index[k] >= 0) FPoints[size_t(index[k])] = nodes[k].V;
  Name = QFileInfo(FileName).completeBaseName();
  SetLimits(FInterpolMeth);
}

bool TGridFileGugik3D::GetNodeValue(int Icol, int Jrow, double& dX, double& dY, double& dH) {
  dX = dY = 0;
  dH = 9999;
  if (!IndexIsInside(Icol, Jrow)) return true;
  const auto& p = FPoints[size_t(NodeIndex(gdXsdYjs, Icol, Jrow))];
  dX = p[0]; dY = p[1]; dH = p[2];
  return true;
}

}  // namespace coordix::geogrid
