#include "FctWebImg.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

namespace plovit::imagery {

namespace {
constexpr double kPi = std::numbers::pi;
double ClipLat(double lat) { return ClipValue(lat, MinLatitude, MaxLatitude); }
double ClipLon(double lon) { return ClipValue(lon, MinLongitude, MaxLongitude); }
}  // namespace

double ClipValue(double value, double min, double max) { return std::min(std::max(value, min), max); }

std::uint32_t MapSize(int level) {
  if (level < 0 || level >= 24) return 0;
  return std::uint32_t(256) << level;
}

double GroundResolutionAt(double lat, int level) {
  const double ms = MapSize(level);
  if (ms == 0) return 0;
  return std::cos(ClipLat(lat) * kPi / 180) * 2 * kPi * EarthRadius / ms;
}

void GeoToMercatorMeters(double lat, double lon, double& x, double& y) {
  lat = ClipLat(lat);
  lon = ClipLon(lon);
  x = EarthRadius * lon * kPi / 180;
  y = EarthRadius * std::log(std::tan(lat * kPi / 360 + kPi / 4));
}

void GeoToPixel(double lat, double lon, int level, std::int32_t& px, std::int32_t& py) {
  lat = ClipLat(lat);
  lon = ClipLon(lon);
  const double ms = MapSize(level);
  const double s = std::sin(lat * kPi / 180);
  const double x = (lon + 180) / 360;
  const double y = 0.5 - std::log((1 + s) / (1 - s)) / (4 * kPi);
  px = static_cast<std::int32_t>(std::floor(ClipValue(x * ms + 0.5, 0, std::max(ms - 1, 0.0))));
  py = static_cast<std::int32_t>(std::floor(ClipValue(y * ms + 0.5, 0, std::max(ms - 1, 0.0))));
}

TGeoPoint PixelToGeo(double px, double py, int level) {
  const double ms = MapSize(level);
  if (ms == 0) return {};
  const double x = ClipValue(px, 0, ms) / ms - 0.5;
  const double y = 0.5 - ClipValue(py, 0, ms) / ms;
  return {90 - 360 * std::atan(std::exp(-y * 2 * kPi)) / kPi, 360 * x};
}

void PixelToTile(std::int32_t px, std::int32_t py, std::int32_t& tx, std::int32_t& ty) {
  tx = static_cast<std::int32_t>(std::floor(px / 256.0));
  ty = static_cast<std::int32_t>(std::floor(py / 256.0));
}

void TileToPixel(std::int32_t tx, std::int32_t ty, std::int32_t& px, std::int32_t& py) {
  px = tx * 256;
  py = ty * 256;
}

QString TileToQuadKey(std::int32_t tx, std::int32_t ty, int level) {
  QString q;
  for (int i = level; i >= 1; --i) {
    const std::uint32_t mask = std::uint32_t(1) << (i - 1);
    int digit = 0;
    if (static_cast<std::uint32_t>(tx) & mask) digit += 1;
    if (static_cast<std::uint32_t>(ty) & mask) digit += 2;
    q += QChar(u'0' + digit);
  }
  return q;
}

TUrlType GetUrlType(const QString& url) {
  if (url.contains(QStringLiteral("{x}")) && url.contains(QStringLiteral("{y}")) && url.contains(QStringLiteral("{z}")))
    return utXYZ;
  if (url.contains(QStringLiteral("{q}"))) return utQuadKey;
  return utNone;
}

QString TileUrl(const QString& url, std::int32_t tx, std::int32_t ty, int level) {
  QString u = url;
  auto first = [&u](const QString& key, const QString& value) {
    const qsizetype at = u.indexOf(key);
    if (at >= 0) u.replace(at, key.size(), value);
  };
  switch (GetUrlType(url)) {
    case utXYZ:
      first(QStringLiteral("{x}"), QString::number(tx));
      first(QStringLiteral("{y}"), QString::number(ty));
      first(QStringLiteral("{z}"), QString::number(level));
      break;
    case utQuadKey:
      first(QStringLiteral("{q}"), TileToQuadKey(tx, ty, level));
      break;
    case utNone:
      break;
  }
  return u;
}

void TGeoRect::CheckValues() {
  if (latBottom > latTop) std::swap(latTop, latBottom);
  if (longLeft > longRight) std::swap(longLeft, longRight);
}

TTileRect TilesOfRect(double latTop, double lonLeft, double latBottom, double lonRight, int level, int offset) {
  std::int32_t px, py, tx1, ty1, tx2, ty2;
  GeoToPixel(latTop, lonLeft, level, px, py);
  PixelToTile(px, py, tx1, ty1);
  GeoToPixel(latBottom, lonRight, level, px, py);
  PixelToTile(px, py, tx2, ty2);
  return {tx1 - offset, ty1 - offset, tx2 + offset, ty2 + offset};
}

void MosaicSize(const TTileRect& r, std::int32_t& w, std::int32_t& h) {
  w = (r.Right - r.Left + 1) * 256;
  h = (r.Bottom - r.Top + 1) * 256;
}

TGeoPoint MosaicPixelToGeo(const TTileRect& r, int level, std::int32_t x, std::int32_t y) {
  return PixelToGeo(double(x) + double(r.Left) * 256, double(y) + double(r.Top) * 256, level);
}

}  // namespace plovit::imagery
