#include "GridFileIGN.h"

#include <QFile>
#include <QFileInfo>

#include <cmath>
#include <utility>

namespace coordix::geogrid {

namespace {

constexpr double kClrkA = 6378249.2, kClrkE = 0.08248325676341767;
constexpr double kGrsA = 6378137.0, kGrsE = 0.08181919104281579;

QByteArrayList Fields(const QByteArray& line) {
  QByteArray l = line;
  l.replace('\t', ' ');
  return l.simplified().split(' ');
}

double Num(const QByteArrayList& f, int pos1) {
  if (pos1 < 1 || pos1 > f.size()) return 0;
  bool ok = false;
  const double v = f[pos1 - 1].toDouble(&ok);
  return ok && std::isfinite(v) ? v : 0;
}

// A whole number field within [lo, hi]; def for anything else (no integer
// conversion of an out-of-range value).
int IgnNumInt(const QByteArrayList& f, int pos1, int lo, int hi, int def) {
  const double v = Num(f, pos1);
  if (!(v >= lo && v <= hi) || v != std::floor(v)) return def;
  return int(v);
}

bool Flag(const QByteArrayList& f, int pos1, bool def) {
  if (pos1 < 1 || pos1 > f.size()) return def;
  if (f[pos1 - 1].startsWith('1')) return true;
  if (f[pos1 - 1].startsWith('0')) return false;
  return def;
}

void Geocentric(double a, double e, double latDeg, double lonDeg, double& X, double& Y, double& Z) {
  const double phi = latDeg / kDeg, lam = lonDeg / kDeg;
  const double N = a / std::sqrt(1 - e * e * std::sin(phi) * std::sin(phi));
  X = N * std::cos(phi) * std::cos(lam);
  Y = N * std::cos(phi) * std::sin(lam);
  Z = N * (1 - e * e) * std::sin(phi);
}

}  // namespace

void TGridFileIGN::InitGridFile(const QString& FileName) {
  ClearCounts();
  FCache.Reset();
  FLstLines.clear();
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) {
    MsgErr = kGridRead;
    return;
  }
  const QByteArray all = f.readAll();
  FLstLines = all.split('\n');
  for (QByteArray& l : FLstLines)
    if (l.endsWith('\r')) l.chop(1);
  if (!FLstLines.isEmpty() && FLstLines.last().isEmpty() && !all.isEmpty()) FLstLines.removeLast();
  if (FLstLines.size() <= 1) {
    MsgErr = kGridRead;
    FLstLines.clear();
    return;
  }
  auto fail = [this](int code) {
    MsgErr = code;
    FLstLines.clear();
    ClearCounts();
  };
  auto extent = [this](const QByteArrayList& h, int first) {
    minX = Num(h, first); maxX = Num(h, first + 1);
    minY = Num(h, first + 2); maxY = Num(h, first + 3);
    stepX = Num(h, first + 4); stepY = Num(h, first + 5);
    if (minX > maxX) std::swap(minX, maxX);
    if (minY > maxY) std::swap(minY, maxY);
  };
  // Node counts from the extent, checked: zero for a step that is not
  // positive or counts beyond what the file's lines can hold.
  auto counts = [this](std::int64_t maxNodes) {
    const std::int64_t c = AxisCount(minX, maxX, stepX), r = AxisCount(minY, maxY, stepY);
    const std::int64_t n = CheckedNodes(c, r, maxNodes);
    if (n > 0) { ColCount = int(c); RowCount = int(r); ElemCount = n; }
  };
  const QByteArrayList h = Fields(FLstLines[0]);
  const QByteArray kind = h.value(0);
  if (kind != "GR1D" && kind != "GR3D") {
    FNrLinAnt = 1;
    extent(h, 1);
    const int order = IgnNumInt(h, 7, 0, 9, 0);
    FGridDirection = order == 1 ? gdYjsXsd : order == 2 ? gdXsdYsj : order == 4 ? gdXsdYjs : gdYsjXsd;
    const bool coords = Flag(h, 8, true);
    // Values per node: 1 (heights) to 3 (shifts); anything else is no grid.
    const int v = IgnNumInt(h, 9, 0, 3, 0);
    FHasValPrecs = Flag(h, 10, true);
    ModelName = QString::fromUtf8(h.mid(qsizetype(v) + 10).join(' '));
    if (v == 1 && FGridDim != gd1D) return fail(kGridHeightOnly);
    if (v == 3 && FGridDim != gd3D) {
      MsgTxt = "3D";
      return fail(kGrid3D);
    }
    if (v < 1) return fail(kGridRead);
    FPosStartNod = coords ? 3 : 1;
    const int perNode = v + (coords ? 2 : 0) + (FHasValPrecs ? 1 : 0);
    // Each node needs one line at least of its own size: no more nodes than
    // the text's numbers can give.
    counts(std::max<std::int64_t>(1, all.size() / (2 * perNode)));
    // Nodes written several to a line are put one to a line.
    if (FLstLines.size() - 1 <= RowCount ||
        QFileInfo(FileName).fileName().compare("RANC08_CIRCE.MNT", Qt::CaseInsensitive) == 0) {
      QByteArrayList nodes{FLstLines[0]};
      QByteArrayList cur;
      for (qsizetype i = 1; i < FLstLines.size(); ++i)
        for (const QByteArray& t : Fields(FLstLines[i])) {
          if (t.isEmpty()) continue;
          cur << t;
          if (cur.size() == perNode) {
            nodes << cur.join(' ');
            cur.clear();
          }
        }
      if (nodes.size() == 1) return fail(kGridRead);
      if (!cur.isEmpty()) nodes << cur.join(' ');
      // A text whose last node is written twice gives one line too many.
      if (ElemCount > 0 && nodes.size() == ElemCount + 2 && nodes[nodes.size() - 1] == nodes[nodes.size() - 2])
        nodes.removeLast();
      FLstLines = nodes;
    }
  } else {
    FNrLinAnt = 4;
    FHasValPrecs = true;
    if (kind == "GR1D" && FGridDim != gd1D) return fail(kGridHeightOnly);
    if (kind == "GR3D" && FGridDim != gd3D) return fail(kGridPlane);
    if (FLstLines.size() <= 4) return fail(kGridRead);
    const QByteArrayList h2 = Fields(FLstLines[1]);
    if (h2.value(0) == "GR1D1" || h2.value(0) == "GR3D1") {
      extent(h2, 2);
      counts(FLstLines.size());
      if (FGridDim == gd1D) { FGridDirection = gdYsjXsd; FPosStartNod = 3; }
      else { FGridDirection = gdYjsXsd; FPosStartNod = 4; }
    }
  }
  Name = QFileInfo(FileName).completeBaseName();
  SetLimits(FInterpolMeth);
  if (ElemCount <= 0) return fail(kGridRead);
  qsizetype nodeLines = FLstLines.size() - FNrLinAnt;
  if (nodeLines == ElemCount + 1 && FLstLines.last().trimmed().isEmpty()) {
    FLstLines.removeLast();
    --nodeLines;
  }
  if (nodeLines != ElemCount) return fail(kGridBSize);
}

TIgnNode TGridFileIGN::ReadNode(int Icol, int Jrow) const {
  TIgnNode n;
  if (!IndexIsInside(Icol, Jrow)) return n;
  const std::int64_t k = NodeIndex(FGridDirection, Icol, Jrow);
  if (k < 0 || k >= ElemCount || k + FNrLinAnt >= FLstLines.size()) return n;
  const QByteArrayList f = Fields(FLstLines[qsizetype(k + FNrLinAnt)]);
  const int P = FPosStartNod;
  if (FGridDim == gd1D) {
    n.dH = Num(f, P);
    n.HasValue = FHasValPrecs ? Num(f, P + 1) < 99 : true;
  } else {
    n.dX = Num(f, P);
    n.dY = Num(f, P + 1);
    n.dH = Num(f, P + 2);
    n.HasValue = FHasValPrecs ? Num(f, P + 3) < 99 : true;
  }
  return n;
}

TPointGrid TGridFileIGN::GetNodePos(int Icol, int Jrow) {
  TPointGrid p = GetNodeXY(Icol, Jrow);
  if (p.HasValue) p.HasValue = ReadNode(Icol, Jrow).HasValue;
  return p;
}

bool TGridFileIGN::Interp(double X, double Y, int ncomp, double* out) {
  auto reader = [this, ncomp](int c, int r, double* v) {
    const TIgnNode n = ReadNode(c, r);
    if (!n.HasValue) return int(kGridWindow);
    if (ncomp == 1) v[0] = n.dH;
    else { v[0] = n.dX; v[1] = n.dY; v[2] = n.dH; }
    return 0;
  };
  return InterpolateGrid(*this, FInterpolMeth, X, Y, ncomp, reader, FCache, -1, true, out) == 0;
}

bool TGridFileIGN::CalcXYZtoBL(double a, double e, double X, double Y, double Z, double& Lon,
                               double& Lat) {
  const double e2 = e * e;
  Lon = std::atan2(Y, X);
  const double p = std::hypot(X, Y), r = std::hypot(p, Z);
  Lat = std::atan2(Z * r, p * (r - a * e2));
  double prev = Lat - 1;
  int rounds = 0;
  while (std::abs(Lat - prev) > 1e-13) {
    if (++rounds > 30) {
      MsgErr = kGridGeocIter;
      return false;
    }
    prev = Lat;
    const double w = std::sqrt(1 - e2 * std::sin(Lat) * std::sin(Lat));
    Lat = std::atan2(Z * w, p * w - a * e2 * std::cos(Lat));
  }
  Lon *= kDeg;
  Lat *= kDeg;
  return true;
}

void TGridFileIGN::doInterpolation(double X, double Y, double& dX, double& dY, double& dH,
                                   double Sign) {
  dX = dY = dH = 0;
  if (ElemCount <= 0 || MsgErr > 0) return;
  if (FGridDim == gd1D) {
    double v = 0;
    if (Interp(X, Y, 1, &v)) dH = -v;
    return;
  }
  if (FGridDim != gd3D) return;
  double X0, Y0, Z0, ex = X, ey = Y;
  if (Sign > 0) {
    Geocentric(kGrsA, kGrsE, Y, X, X0, Y0, Z0);
  } else {
    // The grid is entered at the point's position in RGF93, found with the
    // mean translation.
    Geocentric(kClrkA, kClrkE, Y, X, X0, Y0, Z0);
    if (!CalcXYZtoBL(kGrsA, kGrsE, X0 - 168, Y0 - 60, Z0 + 320, ex, ey)) return;
  }
  double t[3];
  if (!Interp(ex, ey, 3, t)) return;
  const double X1 = X0 - Sign * t[0], Y1 = Y0 - Sign * t[1], Z1 = Z0 - Sign * t[2];
  double lon, lat;
  const bool ok = Sign > 0 ? CalcXYZtoBL(kClrkA, kClrkE, X1, Y1, Z1, lon, lat)
                           : CalcXYZtoBL(kGrsA, kGrsE, X1, Y1, Z1, lon, lat);
  if (!ok) return;
  dX = Sign * (lon - X);
  dY = Sign * (lat - Y);
}

}  // namespace coordix::geogrid
