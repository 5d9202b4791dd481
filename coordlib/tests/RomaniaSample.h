// Points over Romania for the projection tests and the benchmark: uniform
// latitude and longitude from a fixed seed, kept when they fall inside a
// simplified outline of the country's border.
#pragma once

#include <cstdint>
#include <random>
#include <vector>

namespace coordix::sample {

struct GeoPoint {
  double lat;
  double lon;
};

// Simplified border of Romania (longitude, latitude), degrees.
inline constexpr double kRomaniaOutline[][2] = {
    {20.26, 46.13}, {21.0, 46.3},  {21.6, 46.9},  {22.0, 47.45}, {22.9, 47.97},
    {23.5, 48.0},   {24.9, 47.73}, {26.6, 48.27}, {27.3, 47.7},  {28.1, 46.95},
    {28.2, 45.47},  {29.7, 45.2},  {29.65, 44.8}, {28.6, 43.73}, {27.0, 44.15},
    {25.4, 43.63},  {24.0, 43.72}, {22.9, 43.83}, {22.5, 44.6},  {21.4, 44.78},
    {21.4, 45.2},   {20.7, 45.6}};

inline bool InsideRomania(double lon, double lat) {
  constexpr int n = sizeof(kRomaniaOutline) / sizeof(kRomaniaOutline[0]);
  bool in = false;
  for (int i = 0, j = n - 1; i < n; j = i++) {
    const double xi = kRomaniaOutline[i][0], yi = kRomaniaOutline[i][1];
    const double xj = kRomaniaOutline[j][0], yj = kRomaniaOutline[j][1];
    if ((yi > lat) != (yj > lat) && lon < (xj - xi) * (lat - yi) / (yj - yi) + xi) in = !in;
  }
  return in;
}

inline std::vector<GeoPoint> RomaniaPoints(std::size_t count, std::uint64_t seed = 70) {
  std::mt19937_64 gen(seed);
  std::uniform_real_distribution<double> lat(43.6, 48.3), lon(20.2, 29.7);
  std::vector<GeoPoint> pts;
  pts.reserve(count);
  while (pts.size() < count) {
    const double la = lat(gen), lo = lon(gen);
    if (InsideRomania(lo, la)) pts.push_back({la, lo});
  }
  return pts;
}

}  // namespace coordix::sample
