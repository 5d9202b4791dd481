#include "WebImgDraw.h"

#include <QDir>

#include <cmath>

#include "FisSel.h"
#include "FisUtil.h"
#include "ImgRecords.h"

namespace plovit::imagery {

const std::vector<TItemWebConex>& DefaultWebServers() {
  static const std::vector<TItemWebConex> servers{
      {QStringLiteral("Google Maps Satellite Imagery"),
       QStringLiteral("https://www.google.com/maps/vt?lyrs=s@189&gl=cn&x={x}&y={y}&z={z}"), 0, 22},
      {QStringLiteral("Google Maps"), QStringLiteral("https://mt1.google.com/vt/lyrs=y&x={x}&y={y}&z={z}"), 0, 22},
      {QStringLiteral("Google Maps Terrain"), QStringLiteral("https://mt1.google.com/vt/lyrs=p&x={x}&y={y}&z={z}"), 0,
       22},
      {QStringLiteral("ESRI World Imagery"),
       QStringLiteral("https://server.arcgisonline.com/arcgis/rest/services/World_Imagery/MapServer/tile/{z}/{y}/{x}"),
       0, 19},
      {QStringLiteral("Bing Maps Satellite Imagery"),
       QStringLiteral("https://ecn.t0.tiles.virtualearth.net/tiles/a{q}.jpeg?g=1"), 1, 19},
      {QStringLiteral("OpenTopo"), QStringLiteral("https://a.tile.opentopomap.org/{z}/{x}/{y}.png"), 0, 17},
      {QStringLiteral("OpenStreetMap"), QStringLiteral("https://tile.openstreetmap.org/{z}/{x}/{y}.png"), 0, 19},
  };
  return servers;
}

bool TWebConexRow::IsEmpty() const {
  return ServerName.trimmed().isEmpty() && URL.trimmed().isEmpty() && MinLevel.trimmed().isEmpty() &&
         MaxLevel.trimmed().isEmpty() && BaseName.trimmed().isEmpty();
}

std::vector<TWebConexRow> DefaultWebConexRows() {
  std::vector<TWebConexRow> rows;
  for (const TItemWebConex& s : DefaultWebServers())
    rows.push_back({QStringLiteral("N"), s.ServerName, s.URL, QString::number(s.MinLevelDet),
                    QString::number(s.MaxLevelDet), QString()});
  return rows;
}

namespace {

QString CellText(QString s) {
  s.replace(QLatin1Char('\t'), QLatin1Char(' '));
  s.replace(QLatin1Char('\r'), QLatin1Char(' '));
  s.replace(QLatin1Char('\n'), QLatin1Char(' '));
  return s;
}

int IntOr0(const QString& s) {
  bool ok = false;
  const int v = s.trimmed().toInt(&ok);
  return ok ? v : 0;
}

}  // namespace

QString WebConexRowsToText(const std::vector<TWebConexRow>& rows) {
  QStringList lines;
  for (const TWebConexRow& r : rows)
    lines << QStringList{CellText(r.Selected), CellText(r.ServerName), CellText(r.URL),
                         CellText(r.MinLevel),  CellText(r.MaxLevel),   CellText(r.BaseName)}
                 .join(QLatin1Char('\t'));
  return lines.join(QLatin1Char('\n'));
}

std::vector<TWebConexRow> WebConexRowsFromText(const QString& text) {
  std::vector<TWebConexRow> rows;
  if (text.isEmpty()) return rows;
  for (const QString& line : text.split(QLatin1Char('\n'))) {
    QStringList c = line.split(QLatin1Char('\t'));
    while (c.size() < 6) c << QString();
    rows.push_back({c[0], c[1], c[2], c[3], c[4], c[5]});
  }
  return rows;
}

TWebConexCheck CheckWebConex(const std::vector<TWebConexRow>& rows, int selectedRow, int level) {
  TWebConexCheck c;
  if (selectedRow < 1 || selectedRow > int(rows.size())) {
    c.Msg = msgWebNoSelectedRow;
    return c;
  }
  const TWebConexRow& r = rows[size_t(selectedRow - 1)];
  c.ServerName = r.ServerName.trimmed();
  c.BaseName = r.BaseName.trimmed();
  if (c.BaseName.isEmpty()) c.BaseName = c.ServerName;
  // A name only: a folder part ("../") never takes the image elsewhere.
  c.BaseName = BlankBadNameChars(c.BaseName);
  c.URL = r.URL.trimmed();
  if (c.ServerName.isEmpty()) {
    c.Msg = msgWebNoServerName;
    c.FocusCol = wcServer;
    return c;
  }
  if (c.URL.isEmpty()) {
    c.Msg = msgWebNoUrl;
    c.FocusCol = wcUrl;
    return c;
  }
  if (GetUrlType(c.URL) == utNone) {
    c.Msg = msgWebBadUrl;
    c.Added = QStringLiteral("{x}, {y}, {z}, {q}");
    c.FocusCol = wcUrl;
    return c;
  }
  c.MinLevel = IntOr0(r.MinLevel);
  c.MaxLevel = IntOr0(r.MaxLevel);
  if (level < c.MinLevel || level > c.MaxLevel) {
    c.Msg = msgWebLevelOutside;
    c.Added = QStringLiteral("[%1, %2]").arg(c.MinLevel).arg(c.MaxLevel);
    c.FocusLevel = true;
  }
  return c;
}

bool ReadWebImgZone(const QStringList& lines, TPoly2D& area, QStringList& avoid) {
  avoid.clear();
  area.Clear();
  QString id;
  // The outline record ends with its own "END" (or where the names begin).
  const int at = lines.indexOf(QStringLiteral("IMAGE_NAME"));
  QStringList rec = at >= 0 ? lines.mid(0, at) : lines;
  const int end = rec.indexOf(QStringLiteral("END"));
  if (end >= 0) rec = rec.mid(0, end + 1);
  else rec << QStringLiteral("END");
  if (!LoadEntPolyFromList(rec, false, 0, id, area) || area.Count() == 0) return false;
  if (at >= 0)
    for (int i = at + 1; i < lines.size() && lines[i] != QLatin1String("END"); ++i) avoid << lines[i].toUpper();
  return true;
}

const QStringList& WebImgExts() {
  static const QStringList exts{QStringLiteral(".bmp"), QStringLiteral(".jpg"), QStringLiteral(".pcx"),
                                QStringLiteral(".png"), QStringLiteral(".tga"), QStringLiteral(".tif")};
  return exts;
}

QString MakeWebImgOutputName(const QString& folder, const QString& baseName, const QString& ext,
                             const QStringList& avoid) {
  QString base = baseName;
  base.replace(QLatin1Char(' '), QLatin1Char('_'));
  const QString name = QDir(folder).filePath(base + ext);
  return MakeUniqueFileNameIn(name, QStringLiteral("_..."), WebImgExts(), avoid, true);
}

int WebGridCellSize(int index) {
  switch (index) {
    case 0: return 32;
    case 1: return 64;
    case 2: return 128;
    default: return 256;
  }
}

int WebGridPointCount(int w, int h, int cell) {
  if (w <= 0 || h <= 0 || cell <= 0) return 0;
  return int(std::lround(double(h) / cell) + 1) * int(std::lround(double(w) / cell) + 1);
}

TMosaicEstimate EstimateMosaic(const TTileRect& r) {
  TMosaicEstimate e;
  const qint64 cols = qint64(r.Right) - r.Left + 1, rows = qint64(r.Bottom) - r.Top + 1;
  if (cols <= 0 || rows <= 0) return e;
  const qint64 w = cols * 256, h = rows * 256;
  e.Tiles = int(std::min<qint64>(cols * rows, INT32_MAX));
  e.W = int(std::min<qint64>(w, INT32_MAX));
  e.H = int(std::min<qint64>(h, INT32_MAX));
  e.Bytes = w * h * 4;
  // A QImage holds at most 2 GiB and 32767 pixels a side in this build's
  // painting; a larger mosaic is refused before any tile is fetched.
  e.Ok = w <= 32768 && h <= 32768 && e.Bytes < (qint64(1) << 31);
  return e;
}

std::vector<TGeoPoint> WebGridGeoPoints(const TTileRect& r, int level, int w, int h, int cell) {
  std::vector<TGeoPoint> pts;
  if (w <= 0 || h <= 0 || cell <= 0) return pts;
  const int nx = int(std::lround(double(w) / cell)), ny = int(std::lround(double(h) / cell));
  pts.reserve(size_t(nx + 1) * size_t(ny + 1));
  for (int i = 0; i <= ny; ++i)
    for (int j = 0; j <= nx; ++j) pts.push_back(MosaicPixelToGeo(r, level, j * cell, i * cell));
  return pts;
}

bool FillWebImgTranRec(const std::vector<TGeoPoint>& geo, const std::vector<Point3DRec>& national, int w, int h,
                       const TPoly2D& area, const QString& outName) {
  if (geo.empty() || geo.size() != national.size() || w <= 0 || h <= 0) return false;
  std::vector<TRealPoint2D> a(geo.size());
  for (size_t k = 0; k < geo.size(); ++k) GeoToMercatorMeters(geo[k].lat, geo[k].lon, a[k].X, a[k].Y);
  const auto extent = [](auto get, size_t n, double& cx, double& cy, double& dx, double& dy) {
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    for (size_t k = 0; k < n; ++k) {
      const auto [x, y] = get(k);
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
    cx = (x0 + x1) / 2, cy = (y0 + y1) / 2, dx = x1 - x0, dy = y1 - y0;
  };
  double cxA, cyA, dxA, dyA, cxB, cyB, dxB, dyB;
  extent([&](size_t k) { return std::pair{a[k].X, a[k].Y}; }, a.size(), cxA, cyA, dxA, dyA);
  if (std::fabs(dxA) < 1e-8 || std::fabs(dyA) < 1e-8) return false;
  extent([&](size_t k) { return std::pair{national[k].X, national[k].Y}; }, national.size(), cxB, cyB, dxB, dyB);
  const double m = dxB / dxA > dyB / dyA ? dxB / dxA : dyB / dyA;
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
  for (TRealPoint2D& p : a) {
    p = {cxB + (p.X - cxA) * m, cyB + (p.Y - cyA) * m};
    x0 = std::min(x0, p.X), x1 = std::max(x1, p.X), y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
  }
  ClearImgTranRec();
  TImgTranRec& r = ImgTranRec;
  for (size_t k = 0; k < a.size(); ++k) {
    r.PctUtilizat->SetBool(int(k), true);
    r.Ps->AddPoint(a[k]);
    r.Pd->AddPoint(national[k].X, national[k].Y);
  }
  r.wpix = w;
  r.hpix = h;
  r.dpixU = (x1 - x0) / w;
  r.dpixV = (y1 - y0) / h;
  if (std::fabs(r.dpixU) < 1e-8) r.dpixU = 1;
  if (std::fabs(r.dpixV) < 1e-8) r.dpixV = 1;
  r.rotU = 0;
  r.rotV = 1.5707963267948966;
  r.Pcolt[0] = {x0, y0};
  r.Pcolt[1] = {x1, y0};
  r.Pcolt[2] = {x0, y1};
  r.Pcolt[3] = {x1, y1};
  r.PInsOrg = {x0, y0};
  r.culEntImg = r.culPoly = 256;
  r.FPnd->Clear();
  for (int i = 0; i < area.Count(); ++i) r.FPnd->AddPoint(area.GetPoint(i).X, area.GetPoint(i).Y);
  r.ImgFileNameOut = outName;
  return true;
}

}  // namespace plovit::imagery
