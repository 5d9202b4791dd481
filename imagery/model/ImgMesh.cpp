#include "ImgMesh.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <new>
#include <utility>

namespace plovit::imagery {

void TMesh::Initialize(double minX, double minY, double maxX, double maxY) {
  MsgErr = 0;
  FErrPts.clear();
  FTS.clear();
  FTri.clear();
  FMinX = std::min(minX, maxX);
  FMaxX = std::max(minX, maxX);
  FMinY = std::min(minY, maxY);
  FMaxY = std::max(minY, maxY);
  FPts = {{FMinX, FMinY, 0}, {FMaxX, FMinY, 0}, {FMaxX, FMaxY, 0}, {FMinX, FMaxY, 0}};
  FMesh = {{0, 1, 2}, {0, 2, 3}};
}

double TMesh::Orient(int32_t a, int32_t b, double x, double y) const {
  const TPt& p = FPts[size_t(a)];
  const TPt& q = FPts[size_t(b)];
  return (long double)(q.x - p.x) * (y - p.y) - (long double)(q.y - p.y) * (x - p.x);
}

bool TMesh::InCircle(const Tri& t, double x, double y) const {
  long double m[3][3];
  for (int i = 0; i < 3; ++i) {
    const TPt& p = FPts[size_t(t[size_t(i)])];
    const long double dx = p.x - x, dy = p.y - y;
    m[i][0] = dx;
    m[i][1] = dy;
    m[i][2] = dx * dx + dy * dy;
  }
  const long double det = m[0][0] * (m[1][1] * m[2][2] - m[2][1] * m[1][2]) -
                          m[0][1] * (m[1][0] * m[2][2] - m[2][0] * m[1][2]) +
                          m[0][2] * (m[1][0] * m[2][1] - m[2][0] * m[1][1]);
  return det > 0;
}

int32_t TMesh::InsertSite(double x, double y, double z) {
  if (!std::isfinite(x) || !std::isfinite(y)) return -1;
  if (x < FMinX || x > FMaxX || y < FMinY || y > FMaxY) return -1;
  for (const TPt& p : FPts)
    if (std::hypot(p.x - x, p.y - y) < 1e-8) return -1;
  try {
    // The triangle that holds the point (edges included).
    int start = -1;
    for (size_t i = 0; i < FMesh.size() && start < 0; ++i) {
      const Tri& t = FMesh[i];
      if (Orient(t[0], t[1], x, y) >= 0 && Orient(t[1], t[2], x, y) >= 0 &&
          Orient(t[2], t[0], x, y) >= 0)
        start = int(i);
    }
    if (start < 0) {
      MsgErr = 1002;
      if (FErrPts.size() < 2) FErrPts.push_back({x, y, z});
      return -1;
    }
    // The cavity: the triangles reached from it whose circumcircle holds
    // the point.
    std::vector<char> bad(FMesh.size(), 0);
    std::vector<int> stack{start};
    bad[size_t(start)] = 1;
    std::map<std::pair<int32_t, int32_t>, int> byEdge;
    for (size_t i = 0; i < FMesh.size(); ++i)
      for (int e = 0; e < 3; ++e) byEdge[{FMesh[i][size_t(e)], FMesh[i][size_t((e + 1) % 3)]}] = int(i);
    while (!stack.empty()) {
      const int i = stack.back();
      stack.pop_back();
      for (int e = 0; e < 3; ++e) {
        const auto it = byEdge.find({FMesh[size_t(i)][size_t((e + 1) % 3)], FMesh[size_t(i)][size_t(e)]});
        if (it == byEdge.end() || bad[size_t(it->second)]) continue;
        if (InCircle(FMesh[size_t(it->second)], x, y)) {
          bad[size_t(it->second)] = 1;
          stack.push_back(it->second);
        }
      }
    }
    std::vector<std::pair<int32_t, int32_t>> rim;
    for (size_t i = 0; i < FMesh.size(); ++i) {
      if (!bad[i]) continue;
      for (int e = 0; e < 3; ++e) {
        const int32_t a = FMesh[i][size_t(e)], b = FMesh[i][size_t((e + 1) % 3)];
        const auto it = byEdge.find({b, a});
        if (it == byEdge.end() || !bad[size_t(it->second)]) rim.emplace_back(a, b);
      }
    }
    const int32_t id = int32_t(FPts.size());
    FPts.push_back({x, y, z});
    std::vector<Tri> next;
    next.reserve(FMesh.size() + 2);
    for (size_t i = 0; i < FMesh.size(); ++i)
      if (!bad[i]) next.push_back(FMesh[i]);
    for (const auto& [a, b] : rim)
      // A point on the rectangle's side makes no triangle with that side.
      if (Orient(a, b, x, y) > 0) next.push_back({a, b, id});
    FMesh = std::move(next);
    return id;
  } catch (const std::bad_alloc&) {
    MsgErr = 1003;
    return -1;
  }
}

QString TMesh::GetTextMsgErr() const {
  QString s;
  for (size_t i = 0; i < FErrPts.size() && i < 2; ++i) {
    if (i) s += QStringLiteral(" - ");
    s += QStringLiteral("(%1 , %2)").arg(FErrPts[i].x, 0, 'f', 5).arg(FErrPts[i].y, 0, 'f', 5);
  }
  return s;
}

void TMesh::LoadTriangles() {
  FTri.clear();
  for (const Tri& t : FMesh)
    if (t[0] > 3 || t[1] > 3 || t[2] > 3) FTri.push_back(t);
}

void TMesh::GetContur(int kind) {
  FTS.clear();
  // The convex hull of the inserted points (monotone chain), counter-clockwise.
  std::vector<int32_t> ids;
  for (int32_t i = 4; i < int32_t(FPts.size()); ++i) ids.push_back(i);
  if (ids.empty()) return;
  std::sort(ids.begin(), ids.end(), [&](int32_t a, int32_t b) {
    return FPts[size_t(a)].x < FPts[size_t(b)].x ||
           (FPts[size_t(a)].x == FPts[size_t(b)].x && FPts[size_t(a)].y < FPts[size_t(b)].y);
  });
  std::vector<int32_t> h(2 * ids.size() + 1);
  size_t k = 0;
  auto turnsLeft = [&](int32_t p) {
    return Orient(h[k - 2], h[k - 1], FPts[size_t(p)].x, FPts[size_t(p)].y) > 0;
  };
  for (const int32_t p : ids) {
    while (k >= 2 && !turnsLeft(p)) --k;
    h[k++] = p;
  }
  const size_t lower = k + 1;
  for (size_t j = ids.size() - 1; j-- > 0;) {
    while (k >= lower && !turnsLeft(ids[j])) --k;
    h[k++] = ids[j];
  }
  h.resize(ids.size() == 1 ? 1 : k - 1);
  auto nearest = [&](int corner) {
    size_t best = 0;
    double bd = 0;
    for (size_t i = 0; i < h.size(); ++i) {
      const double d = std::hypot(FPts[size_t(h[i])].x - FPts[size_t(corner)].x,
                                  FPts[size_t(h[i])].y - FPts[size_t(corner)].y);
      if (i == 0 || d < bd) {
        bd = d;
        best = i;
      }
    }
    return best;
  };
  if (kind == 2 && h.size() > 3) {
    for (int c : {3, 2, 1, 0}) FTS.push_back(h[nearest(c)]);
    return;
  }
  const size_t s = nearest(3);
  for (size_t i = 0; i < h.size(); ++i) FTS.push_back(h[(s + i) % h.size()]);
}

}  // namespace plovit::imagery
