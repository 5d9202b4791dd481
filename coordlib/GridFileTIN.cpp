#include "GridFileTIN.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <cmath>

namespace coordix::geogrid {

void TFileTIN::InitGridFile(const QString& FileName, bool ReadOnlyHeader) {
  FA.clear();
  FB.clear();
  FTri.clear();
  FLastIdxTri = -1;
  FGridDimension = gdNone;
  FGridStructure = gsH;
  ClearCounts();
  MsgErr = 0;
  QFile f(FileName);
  if (!f.open(QIODevice::ReadOnly)) {
    MsgErr = kGridRead;
    return;
  }
  QJsonParseError pe{};
  const QJsonDocument doc = QJsonDocument::fromJson(f.readAll(), &pe);
  if (pe.error != QJsonParseError::NoError || !doc.isObject()) {
    MsgErr = kGridRead;
    return;
  }
  const QJsonObject o = doc.object();
  if (o.contains("file_type")) {
    ModelType = o.value("file_type").toString();
    if (ModelType != "triangulation_file") {
      MsgErr = kGridSignature;
      return;
    }
  }
  FormatVer = o.value("format_version").toString();
  Name = o.value("name").toString();
  ModelName = o.value("description").toString();
  // "transformed_components": a string or an array of them, the last deciding.
  QStringList comps;
  const QJsonValue tc = o.value("transformed_components");
  if (tc.isString()) comps << tc.toString();
  else
    for (const QJsonValue& v : tc.toArray()) comps << v.toString();
  int perVertex = 0;
  for (const QString& c : comps) {
    Reference = c;
    if (c == "vertical") { FGridDimension = gd1D; FGridStructure = gsNEH; perVertex = 3; }
    else if (c == "horizontal") { FGridDimension = gd2D; FGridStructure = gsNE; perVertex = 4; }
    else {
      MsgErr = kGridSignature;
      return;
    }
  }
  if (FGridDimension == gdNone) {
    MsgErr = kGridSignature;
    return;
  }
  QStringList cols;
  for (const QJsonValue& v : o.value("vertices_columns").toArray()) cols << v.toString();
  const bool zPair = FGridDimension == gd1D && cols.size() == 4 && cols[2] == "source_z" && cols[3] == "target_z";
  if (zPair) perVertex = 4;

  // Vertices: rows of at least perVertex numbers (later ones ignored).
  for (const QJsonValue& rv : o.value("vertices").toArray()) {
    const QJsonArray r = rv.toArray();
    double v[4] = {0, 0, 0, 0};
    bool ok = r.size() >= perVertex;
    for (int k = 0; ok && k < perVertex; ++k) {
      ok = r[k].isDouble() && std::isfinite(r[k].toDouble());
      if (ok) v[k] = r[k].toDouble();
    }
    if (!ok) {
      // A vertex that cannot be read would shift every later index.
      MsgErr = kGridRead;
      return;
    }
    if (FGridDimension == gd1D) FA.push_back({v[0], v[1], zPair ? v[3] - v[2] : v[2]});
    else {
      FA.push_back({v[0], v[1], 0});
      FB.push_back({v[2], v[3], 0});
    }
  }
  // Triangles: three vertex indexes each, every one checked against the
  // vertices read.
  const qsizetype nv = qsizetype(FA.size());
  for (const QJsonValue& tv : o.value("triangles").toArray()) {
    const QJsonArray t = tv.toArray();
    if (t.size() < 3) {
      MsgErr = kGridRead;
      return;
    }
    TTriangle tri{};
    for (int k = 0; k < 3; ++k) {
      const double d = t[k].toDouble(-1);
      if (!t[k].isDouble() || d != std::floor(d) || d < 0 || d >= double(nv)) {
        MsgErr = kGridRead;
        return;
      }
      tri[size_t(k)] = int(d);
    }
    FTri.push_back(tri);
  }
  ElemCount = qsizetype(FTri.size());
  ColCount = int(FA.size());
  RowCount = int(FB.size());
  auto extent = [](const std::vector<TVertex>& vs, double& x0, double& x1, double& y0, double& y1) {
    x0 = y0 = 1.6e306;
    x1 = y1 = -1.6e306;
    for (const TVertex& v : vs) {
      x0 = std::min(x0, v.X); x1 = std::max(x1, v.X);
      y0 = std::min(y0, v.Y); y1 = std::max(y1, v.Y);
    }
  };
  extent(FA, AminX, AmaxX, AminY, AmaxY);
  minX = AminX; maxX = AmaxX; minY = AminY; maxY = AmaxY;
  if (!FB.empty()) {
    extent(FB, BminX, BmaxX, BminY, BmaxY);
    minX = std::min(minX, BminX); maxX = std::max(maxX, BmaxX);
    minY = std::min(minY, BminY); maxY = std::max(maxY, BmaxY);
  }
  if (FTri.empty() || FA.empty()) {
    MsgErr = kGridRead;
    return;
  }
  if (ReadOnlyHeader) {
    FA.clear();
    FB.clear();
    FTri.clear();
  }
}

int TFileTIN::FindTriangle(const std::vector<TVertex>& vs, double X, double Y) const {
  for (size_t i = 0; i < FTri.size(); ++i) {
    const TVertex &a = vs[size_t(FTri[i][0])], &b = vs[size_t(FTri[i][1])], &c = vs[size_t(FTri[i][2])];
    const double d = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
    // A triangle of (almost) no area holds no point.
    if (std::abs(d) <= 1e-10) continue;
    const double l1 = ((b.X - X) * (c.Y - Y) - (c.X - X) * (b.Y - Y)) / d;
    const double l2 = ((c.X - X) * (a.Y - Y) - (a.X - X) * (c.Y - Y)) / d;
    const double l3 = 1 - l1 - l2;
    constexpr double eps = 1e-12;
    if (l1 >= -eps && l2 >= -eps && l3 >= -eps) return int(i);
  }
  return -1;
}

void TFileTIN::doInterpolation(double X, double Y, double& dX, double& dY, double Sign) {
  dX = dY = 0;
  if (MsgErr != 0 || FGridDimension != gd2D) return;
  const bool fwd = Sign > 0;
  const std::vector<TVertex>& from = fwd ? FA : FB;
  const std::vector<TVertex>& to = fwd ? FB : FA;
  const int t = FindTriangle(from, X, Y);
  if (t < 0) {
    MsgErr = kGridOutside;
    return;
  }
  if (t != FLastIdxTri || fwd != FLastForward) {
    // The affine map fixed by the three vertex pairs.
    const TVertex *p[3], *q[3];
    for (int k = 0; k < 3; ++k) {
      p[k] = &from[size_t(FTri[size_t(t)][size_t(k)])];
      q[k] = &to[size_t(FTri[size_t(t)][size_t(k)])];
    }
    const double x1 = p[1]->X - p[0]->X, y1 = p[1]->Y - p[0]->Y;
    const double x2 = p[2]->X - p[0]->X, y2 = p[2]->Y - p[0]->Y;
    const double det = x1 * y2 - x2 * y1;
    if (!(std::abs(det) > 1e-300)) {
      MsgErr = kGridWindow;
      return;
    }
    auto solve = [&](double u0, double u1, double u2, double* c) {
      const double a1 = u1 - u0, a2 = u2 - u0;
      c[1] = (a1 * y2 - a2 * y1) / det;
      c[2] = (x1 * a2 - x2 * a1) / det;
      c[0] = u0 - c[1] * p[0]->X - c[2] * p[0]->Y;
    };
    solve(q[0]->X, q[1]->X, q[2]->X, &FCoef[0]);
    solve(q[0]->Y, q[1]->Y, q[2]->Y, &FCoef[3]);
    FLastIdxTri = t;
    FLastForward = fwd;
  }
  const double Xt = FCoef[0] + FCoef[1] * X + FCoef[2] * Y;
  const double Yt = FCoef[3] + FCoef[4] * X + FCoef[5] * Y;
  dX = Sign * (Xt - X);
  dY = Sign * (Yt - Y);
}

void TFileTIN::doInterpolation(double X, double Y, double& dH) {
  dH = 0;
  if (MsgErr != 0 || FGridDimension != gd1D) return;
  const int t = FindTriangle(FA, X, Y);
  if (t < 0) {
    MsgErr = kGridOutside;
    return;
  }
  const TVertex &a = FA[size_t(FTri[size_t(t)][0])], &b = FA[size_t(FTri[size_t(t)][1])],
                &c = FA[size_t(FTri[size_t(t)][2])];
  const double d = (b.X - a.X) * (c.Y - a.Y) - (c.X - a.X) * (b.Y - a.Y);
  const double l1 = ((b.X - X) * (c.Y - Y) - (c.X - X) * (b.Y - Y)) / d;
  const double l2 = ((c.X - X) * (a.Y - Y) - (a.X - X) * (c.Y - Y)) / d;
  dH = l1 * a.Z + l2 * b.Z + (1 - l1 - l2) * c.Z;
}

}  // namespace coordix::geogrid
