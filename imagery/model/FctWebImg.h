// Web Mercator tile arithmetic: the world as a square of 256 << level pixels,
// tiles of 256 x 256, quadkeys, and the tile range and pixel frame of a
// mosaic covering a latitude/longitude rectangle.
#pragma once

#include <QString>

#include <cstdint>

namespace plovit::imagery {

inline constexpr double EarthRadius = 6378137.0;
inline constexpr double MinLatitude = -85.05112877980659;
inline constexpr double MaxLatitude = 85.05112877980659;
inline constexpr double MinLongitude = -180.0;
inline constexpr double MaxLongitude = 180.0;

struct TGeoPoint {
  double lat = 0, lon = 0;
};

double ClipValue(double value, double min, double max);
// 256 << level as an unsigned 32-bit value: 2^31 at level 23, 0 from 24 on.
std::uint32_t MapSize(int level);
double GroundResolutionAt(double lat, int level);
void GeoToMercatorMeters(double lat, double lon, double& x, double& y);
void GeoToPixel(double lat, double lon, int level, std::int32_t& px, std::int32_t& py);
TGeoPoint PixelToGeo(double px, double py, int level);
void PixelToTile(std::int32_t px, std::int32_t py, std::int32_t& tx, std::int32_t& ty);
void TileToPixel(std::int32_t tx, std::int32_t ty, std::int32_t& px, std::int32_t& py);
QString TileToQuadKey(std::int32_t tx, std::int32_t ty, int level);

// A latitude/longitude rectangle; CheckValues puts north on top and west on
// the left.
struct TGeoRect {
  double latTop = 0, longLeft = 0, latBottom = 0, longRight = 0;
  void CheckValues();
  TGeoPoint GetCenter() const { return {(latTop + latBottom) / 2, (longLeft + longRight) / 2}; }
  double GetWidth() const { return longRight - longLeft; }
  double GetHeight() const { return latTop - latBottom; }
};

enum TUrlType : std::uint8_t { utNone = 0, utXYZ = 1, utQuadKey = 2 };
TUrlType GetUrlType(const QString& url);
// The template with the first "{x}", "{y}", "{z}" (or "{q}") filled in.
QString TileUrl(const QString& url, std::int32_t tx, std::int32_t ty, int level);

struct TTileRect {
  std::int32_t Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// The tiles covering the rectangle from its north-west to its south-east
// corner, widened by offset tiles on every side.
TTileRect TilesOfRect(double latTop, double lonLeft, double latBottom, double lonRight, int level, int offset = 0);
// The mosaic's size in pixels.
void MosaicSize(const TTileRect& r, std::int32_t& w, std::int32_t& h);
// The latitude and longitude of a mosaic pixel (from its upper-left corner;
// the width and height give the outer edges).
TGeoPoint MosaicPixelToGeo(const TTileRect& r, int level, std::int32_t x, std::int32_t y);

}  // namespace plovit::imagery
