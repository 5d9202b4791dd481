#include "GeoGridBase.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTimeZone>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>
#include <mutex>
#include <new>
#include <tuple>
#include <utility>

namespace coordix::geogrid {

double BilinearEval(const double* v, double u, double t) {
  // v[c * 2 + r]
  return (v[0] * (1 - u) + v[2] * u) * (1 - t) + (v[1] * (1 - u) + v[3] * u) * t;
}

double QuadInterp3(double s, double f0, double f1, double f2) {
  return f0 + s * (f1 - f0) + s * (s - 1) / 2 * (f2 - 2 * f1 + f0);
}

double BiquadraticEval(const double* v, double u, double t) {
  double r[3];
  for (int k = 0; k < 3; ++k) r[k] = QuadInterp3(u, v[0 * 3 + k], v[1 * 3 + k], v[2 * 3 + k]);
  return QuadInterp3(t, r[0], r[1], r[2]);
}

void BicubicCoefs(const double* v, double* a) {
  // f(c, r) with c, r in -1..2 about the cell.
  auto f = [v](int c, int r) { return v[(c + 1) * 4 + (r + 1)]; };
  // Corner conditions F[k][l]: k = value at u 0, at u 1, d/du at 0, at 1; l likewise in t.
  double F[4][4];
  for (int c = 0; c < 2; ++c)
    for (int r = 0; r < 2; ++r) {
      const int oc = c == 0 ? 1 : -1, orow = r == 0 ? 1 : -1;
      const double fu = oc * (-3 * f(c, r) + 4 * f(c + oc, r) - f(c + 2 * oc, r)) / 2;
      const double ft = orow * (-3 * f(c, r) + 4 * f(c, r + orow) - f(c, r + 2 * orow)) / 2;
      const double fut = (f(c + 1, r + 1) - f(c + 1, r - 1) - f(c - 1, r + 1) + f(c - 1, r - 1)) / 4;
      F[c][r] = f(c, r);
      F[c][2 + r] = ft;
      F[2 + c][r] = fu;
      F[2 + c][2 + r] = fut;
    }
  // a = A F A^T with A = {{1, 0, 0, 0}, {0, 0, 1, 0}, {-3, 3, -2, -1}, {2, -2, 1, 1}}:
  // the products by A's zeros left out, the other terms summed in the order
  // of the full product (the same values to the last bit).
  double AF[4][4];
  for (int l = 0; l < 4; ++l) {
    AF[0][l] = F[0][l];
    AF[1][l] = F[2][l];
    AF[2][l] = -3 * F[0][l] + 3 * F[1][l] + -2 * F[2][l] + -1 * F[3][l];
    AF[3][l] = 2 * F[0][l] + -2 * F[1][l] + 1 * F[2][l] + 1 * F[3][l];
  }
  for (int i = 0; i < 4; ++i) {
    const double* r = AF[i];
    a[i * 4 + 0] = r[0];
    a[i * 4 + 1] = r[2];
    a[i * 4 + 2] = r[0] * -3 + r[1] * 3 + r[2] * -2 + r[3] * -1;
    a[i * 4 + 3] = r[0] * 2 + r[1] * -2 + r[2] * 1 + r[3] * 1;
  }
}

// The patch's value: the sum over i, then j, of (a(i, j) · u^i) · t^j, the
// powers formed by repeated products (u² = u·u, u³ = u²·u), starting from 0.
// Written out term by term; a product by a power 1 is left out, being exact.
double BicubicEval(const double* a, double u, double t) {
  const double u2 = u * u, u3 = u2 * u, t2 = t * t, t3 = t2 * t;
  double s = 0;
  s += a[0];
  s += a[1] * t;
  s += a[2] * t2;
  s += a[3] * t3;
  s += a[4] * u;
  s += a[5] * u * t;
  s += a[6] * u * t2;
  s += a[7] * u * t3;
  s += a[8] * u2;
  s += a[9] * u2 * t;
  s += a[10] * u2 * t2;
  s += a[11] * u2 * t3;
  s += a[12] * u3;
  s += a[13] * u3 * t;
  s += a[14] * u3 * t2;
  s += a[15] * u3 * t3;
  return s;
}

void BicubicEval2(const double* a, double u, double t, const double* b, double v, double w,
                  double& ra, double& rb) {
  // Two independent sums, each in BicubicEval's order, so that one waits
  // less on the other's additions.
  const double u2 = u * u, u3 = u2 * u, t2 = t * t, t3 = t2 * t;
  const double v2 = v * v, v3 = v2 * v, w2 = w * w, w3 = w2 * w;
  double s = 0, q = 0;
  s += a[0];            q += b[0];
  s += a[1] * t;        q += b[1] * w;
  s += a[2] * t2;       q += b[2] * w2;
  s += a[3] * t3;       q += b[3] * w3;
  s += a[4] * u;        q += b[4] * v;
  s += a[5] * u * t;    q += b[5] * v * w;
  s += a[6] * u * t2;   q += b[6] * v * w2;
  s += a[7] * u * t3;   q += b[7] * v * w3;
  s += a[8] * u2;       q += b[8] * v2;
  s += a[9] * u2 * t;   q += b[9] * v2 * w;
  s += a[10] * u2 * t2; q += b[10] * v2 * w2;
  s += a[11] * u2 * t3; q += b[11] * v2 * w3;
  s += a[12] * u3;      q += b[12] * v3;
  s += a[13] * u3 * t;  q += b[13] * v3 * w;
  s += a[14] * u3 * t2; q += b[14] * v3 * w2;
  s += a[15] * u3 * t3; q += b[15] * v3 * w3;
  ra = s;
  rb = q;
}

namespace {

// Two doubles operated on lane by lane: each lane's sums and products are the
// scalar ones, rounded alike.
typedef double TLanes2 __attribute__((vector_size(16)));

// Term (i, j) of BicubicEval's sum on two lanes: (a · u^i) · t^j with the
// products by a power 1 left out, as there.
template <int K>
inline TLanes2 BicubicTerm(TLanes2 a, const TLanes2* up, const TLanes2* tp) {
  constexpr int i = K / 4, j = K % 4;
  if constexpr (i == 0 && j == 0) return a;
  else if constexpr (i == 0) return a * tp[j];
  else if constexpr (j == 0) return a * up[i];
  else return a * up[i] * tp[j];
}

template <std::size_t... K>
inline void BicubicSums4(const double* const* a, const TLanes2* up0, const TLanes2* tp0,
                         const TLanes2* up1, const TLanes2* tp1, TLanes2& s0, TLanes2& s1,
                         std::index_sequence<K...>) {
  ((s0 += BicubicTerm<int(K)>(TLanes2{a[0][K], a[1][K]}, up0, tp0),
    s1 += BicubicTerm<int(K)>(TLanes2{a[2][K], a[3][K]}, up1, tp1)),
   ...);
}

}  // namespace

// Four patches at once: r[k] is BicubicEval(a[k], u[k], t[k]) to the last bit,
// the four sums running side by side on two pairs of lanes.
void BicubicEval4(const double* const* a, const double* u, const double* t, double* r) {
  TLanes2 up0[4], tp0[4], up1[4], tp1[4];
  up0[1] = TLanes2{u[0], u[1]}, tp0[1] = TLanes2{t[0], t[1]};
  up1[1] = TLanes2{u[2], u[3]}, tp1[1] = TLanes2{t[2], t[3]};
  for (int k = 2; k < 4; ++k) {
    up0[k] = up0[k - 1] * up0[1], tp0[k] = tp0[k - 1] * tp0[1];
    up1[k] = up1[k - 1] * up1[1], tp1[k] = tp1[k - 1] * tp1[1];
  }
  TLanes2 s0 = {0, 0}, s1 = {0, 0};
  BicubicSums4(a, up0, tp0, up1, tp1, s0, s1, std::make_index_sequence<16>());
  r[0] = s0[0], r[1] = s0[1], r[2] = s1[0], r[3] = s1[1];
}

double DateToDecimalYear(const QDateTime& d) {
  const int y = d.date().year();
  const QDateTime start(QDate(y, 1, 1), QTime(0, 0), d.timeSpec() == Qt::UTC ? QTimeZone::utc() : d.timeZone());
  const double days = QDate::isLeapYear(y) ? 366 : 365;
  return y + double(start.msecsTo(d)) / 86400000.0 / days;
}

double StrToDecimalYear(const QString& text) {
  static const QRegularExpression re(
      R"(^\s*(\d{1,4})[-/.](\d{1,2})[-/.](\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2}))?)?\s*Z?\s*$)");
  const QRegularExpressionMatch m = re.match(text);
  QDate date;
  QTime time(0, 0);
  if (m.hasMatch()) {
    date = QDate(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    if (!m.captured(4).isEmpty()) time = QTime(m.captured(4).toInt(), m.captured(5).toInt(), m.captured(6).toInt());
  }
  if (!date.isValid() || !time.isValid()) {
    date = QDate(1899, 12, 30);
    time = QTime(0, 0);
  }
  return DateToDecimalYear(QDateTime(date, time, QTimeZone::utc()));
}

static void Reverse(void* p, int n) {
  auto* b = static_cast<unsigned char*>(p);
  std::reverse(b, b + n);
}
void SwapBytes8(void* p) { Reverse(p, 8); }
void SwapBytes4(void* p) { Reverse(p, 4); }
void SwapBytes2(void* p) { Reverse(p, 2); }

std::int64_t AxisCount(double lo, double hi, double step) {
  if (!std::isfinite(lo) || !std::isfinite(hi) || !std::isfinite(step) || !(step > 0)) return 0;
  const double n = (hi - lo) / step + 1;
  if (!std::isfinite(n) || n < 0.5 || n > 1e8) return 0;
  return static_cast<std::int64_t>(std::llround(n));
}

std::int64_t CheckedNodes(std::int64_t cols, std::int64_t rows, std::int64_t maxNodes) {
  if (cols <= 0 || rows <= 0 || cols > maxNodes / rows) return 0;
  return cols * rows;
}

// The bytes of one grid file, shared by the streams open on it; the room is
// not zeroed before the file is read into it.
struct TGridFileBytes {
  std::unique_ptr<unsigned char[]> Bytes;
};

namespace {

// The grid cache: the files in memory by their identity, kept while a stream
// holds them.
struct TGridCacheKey {
  dev_t Dev;
  ino_t Ino;
  std::int64_t Size;
  std::int64_t MtimeNs;
  bool operator<(const TGridCacheKey& o) const {
    return std::tie(Dev, Ino, Size, MtimeNs) < std::tie(o.Dev, o.Ino, o.Size, o.MtimeNs);
  }
};

struct TGridCache {
  std::mutex Lock;
  std::map<TGridCacheKey, std::weak_ptr<const TGridFileBytes>> Files;
};

TGridCache& GridCache() {
  static TGridCache c;
  return c;
}

bool GridPreadAll(int fd, std::int64_t pos, unsigned char* b, std::int64_t n) {
  while (n > 0) {
    const ssize_t got = ::pread(fd, b, static_cast<size_t>(n), static_cast<off_t>(pos));
    if (got <= 0) return false;
    b += got;
    pos += got;
    n -= got;
  }
  return true;
}

}  // namespace

TGridStream::TGridStream() = default;
TGridStream::~TGridStream() { Close(); }

bool TGridStream::Open(const QString& path) {
  Close();
  FFd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
  if (FFd < 0) return false;
  struct stat st {};
  if (::fstat(FFd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Close();
    return false;
  }
  FSize = st.st_size;
  auto byBlocks = [this] {
    FBlockTag.assign(kGridBlockSlots, -1);
    FBlockData.resize(std::size_t(kGridBlockSlots * kGridBlockSize));
    return true;
  };
  if (FSize > InMemoryLimit()) return byBlocks();
  const TGridCacheKey key{st.st_dev, st.st_ino, FSize,
                          std::int64_t(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec};
  TGridCache& cache = GridCache();
  {
    std::lock_guard<std::mutex> g(cache.Lock);
    auto it = cache.Files.find(key);
    if (it != cache.Files.end()) FBytes = it->second.lock();
  }
  if (!FBytes) {
    auto bytes = std::make_shared<TGridFileBytes>();
    try {
      bytes->Bytes = std::make_unique_for_overwrite<unsigned char[]>(std::size_t(FSize));
    } catch (const std::bad_alloc&) {
      return byBlocks();
    }
    if (!GridPreadAll(FFd, 0, bytes->Bytes.get(), FSize)) {
      Close();
      return false;
    }
    std::lock_guard<std::mutex> g(cache.Lock);
    // Entries of files no stream holds any more go on the way.
    for (auto it = cache.Files.begin(); it != cache.Files.end();)
      it = it->second.expired() ? cache.Files.erase(it) : std::next(it);
    auto& slot = cache.Files[key];
    if (auto other = slot.lock()) FBytes = std::move(other);  // read meanwhile by another stream
    else slot = bytes, FBytes = std::move(bytes);
  }
  FData = FBytes->Bytes.get();
  ::close(FFd);
  FFd = -1;
  return true;
}

void TGridStream::Close() {
  if (FFd >= 0) ::close(FFd);
  FFd = -1;
  FSize = 0;
  FBytes.reset();
  FData = nullptr;
  FBlockTag.clear();
  FBlockData.clear();
  FBlockData.shrink_to_fit();
}


std::int64_t& TGridStream::InMemoryLimit() {
  static std::int64_t limit = std::int64_t(512) << 20;
  return limit;
}

int TGridStream::CachedFileCount() {
  TGridCache& cache = GridCache();
  std::lock_guard<std::mutex> g(cache.Lock);
  int n = 0;
  for (const auto& [key, bytes] : cache.Files) n += !bytes.expired();
  return n;
}

bool TGridStream::ReadByBlocks(std::int64_t pos, void* buf, std::int64_t n) const {
  if (!IsOpen() || FData || pos < 0 || n < 0 || pos > FSize || n > FSize - pos) return false;
  return ReadBlocks(pos, static_cast<unsigned char*>(buf), n);
}

bool TGridStream::ReadBlocks(std::int64_t pos, unsigned char* b, std::int64_t n) const {
  while (n > 0) {
    const std::int64_t block = pos / kGridBlockSize, off = pos % kGridBlockSize;
    const int slot = int(block % kGridBlockSlots);
    unsigned char* data = FBlockData.data() + std::size_t(slot) * kGridBlockSize;
    if (FBlockTag[std::size_t(slot)] != block) {
      const std::int64_t start = block * kGridBlockSize;
      const std::int64_t len = std::min(kGridBlockSize, FSize - start);
      FBlockTag[std::size_t(slot)] = -1;
      if (!GridPreadAll(FFd, start, data, len)) return false;
      FBlockTag[std::size_t(slot)] = block;
    }
    const std::int64_t take = std::min(n, std::min(kGridBlockSize, FSize - block * kGridBlockSize) - off);
    std::memcpy(b, data + off, std::size_t(take));
    b += take;
    pos += take;
    n -= take;
  }
  return true;
}

void TGridBaseProp::SetLimits(TInterpolMeth m) {
  if (m == imBilinear || m == imBiquadratic) {
    LimMinX = minX; LimMaxX = maxX; LimMinY = minY; LimMaxY = maxY;
  } else {
    LimMinX = minX + stepX; LimMaxX = maxX - stepX;
    LimMinY = minY + stepY; LimMaxY = maxY - stepY;
  }
}

bool TGridBaseProp::PointInLimits(double X, double Y) {
  if (!(X >= LimMinX && X <= LimMaxX && Y >= LimMinY && Y <= LimMaxY)) {
    MsgErr = kGridOutside;
    return false;
  }
  return true;
}

TPointGrid TGridBaseProp::GetNodeXY(int Icol, int Jrow) const {
  if (ElemCount <= 0) return {};
  return {minX + stepX * Icol, minY + stepY * Jrow, true};
}

std::int64_t TGridBaseProp::NodeIndex(TGridDirection d, int Icol, int Jrow) const {
  const std::int64_t c = Icol, r = Jrow;
  switch (d) {
    case gdXsdYjs: return c + r * ColCount;
    case gdYjsXsd: return r + c * RowCount;
    case gdXsdYsj: return c + (RowCount - 1 - r) * ColCount;
    case gdYsjXsd: return c * RowCount + (RowCount - 1 - r);
  }
  return -1;
}

void TGridBaseProp::SetIndexStartEnd(TInterpolMeth m, double X, double Y, int& ii, int& jj,
                                     int& i1, int& i2, int& j1, int& j2) const {
  ii = static_cast<int>(std::floor((X - minX) / stepX));
  jj = static_cast<int>(std::floor((Y - minY) / stepY));
  switch (m) {
    case imBilinear:
      // A point on the last column or row is interpolated in the cell before
      // it (offset 1), not refused for a window beyond the grid.
      if (ii == ColCount - 1 && ii > 0) --ii;
      if (jj == RowCount - 1 && jj > 0) --jj;
      i1 = ii; i2 = ii + 1; j1 = jj; j2 = jj + 1;
      break;
    case imBicubicSpline:
      // A point on the last node the limits allow uses the cell before it.
      if (ii == ColCount - 2 && ii > 1 && X <= minX + ii * stepX) --ii;
      if (jj == RowCount - 2 && jj > 1 && Y <= minY + jj * stepY) --jj;
      i1 = ii - 1; i2 = ii + 2; j1 = jj - 1; j2 = jj + 2;
      break;
    case imBiquadratic: {
      const double ox = X - (minX + ii * stepX), oy = Y - (minY + jj * stepY);
      if (ox > stepX / 2 && ii < ColCount - 1) ++ii;
      if (oy > stepY / 2 && jj < RowCount - 1) ++jj;
      ii = std::clamp(ii, 1, std::max(1, ColCount - 2));
      jj = std::clamp(jj, 1, std::max(1, RowCount - 2));
      i1 = ii - 1; i2 = ii + 1; j1 = jj - 1; j2 = jj + 1;
      break;
    }
    default:
      i1 = i2 = ii; j1 = j2 = jj;
  }
}

// The cell table's slot of cell (ii, jj) for ncomp components (set up on the
// kCellTableAfter-th call), or null when the grid keeps no table (yet): a file
// of several sub-grids, a cell outside the grid's node range, a grid too large.
static double* GridCellSlot(const TGridBaseProp& g, TGridWindowCache& cache, int gridIdx, int ncomp,
                     int ii, int jj) {
  if (gridIdx != -1 || cache.CellTableRefused) return nullptr;
  if (ii < 0 || jj < 0 || ii >= g.ColCount || jj >= g.RowCount) return nullptr;
  if (cache.CellCols != g.ColCount || cache.CellRows != g.RowCount || cache.CellComps != ncomp) {
    // A table of another shape is forgotten with the last window, as a grid
    // set up anew; until the table is made the last window stays.
    if (cache.CellW) cache.Reset();
    if (++cache.CellTableAsks < TGridWindowCache::kCellTableAfter) return nullptr;
    cache.Reset();
    const std::size_t cells = std::size_t(g.ColCount) * std::size_t(g.RowCount);
    const std::size_t per = std::size_t(ncomp) * 16;
    if (cells == 0 || cells > TGridWindowCache::kCellTableBytes / (per * sizeof(double))) {
      cache.CellTableRefused = true;
      return nullptr;
    }
    try {
      cache.CellW.reset(static_cast<double*>(AllocLargeBlock(cells * per * sizeof(double))));
      cache.CellKnown.assign(cells, 0);
    } catch (const std::bad_alloc&) {
      cache.Reset();
      cache.CellTableRefused = true;
      return nullptr;
    }
    cache.CellCols = g.ColCount, cache.CellRows = g.RowCount, cache.CellComps = ncomp;
  }
  const std::size_t cell = std::size_t(ii) + std::size_t(jj) * std::size_t(g.ColCount);
  return cache.CellW.get() + cell * std::size_t(ncomp) * 16;
}

// InterpolateGrid with the node reader of the caller's own type, so that the
// grids of this file read their nodes without a call through std::function.
template <class Reader>
int InterpolateGridWith(TGridBaseProp& g, TInterpolMeth m, double X, double Y, int ncomp,
                        const Reader& node, TGridWindowCache& cache, int gridIdx,
                        bool checkWindowEnds, double* out,
                        const std::function<bool(int& c, int& r)>& wrap = {}) {
  // The common case of a point at a time, first and inline: a bicubic
  // point inside the limits whose cell the table holds (the cell and the
  // offsets as SetIndexStartEnd and the general way below form them).
  if (m == imBicubicSpline && gridIdx == -1 && cache.CellW && !cache.CellTableRefused &&
      cache.CellCols == g.ColCount && cache.CellRows == g.RowCount && cache.CellComps == ncomp &&
      g.ElemCount > 0 && X >= g.LimMinX && X <= g.LimMaxX && Y >= g.LimMinY && Y <= g.LimMaxY) {
    int ci = static_cast<int>(std::floor((X - g.minX) / g.stepX));
    int cj = static_cast<int>(std::floor((Y - g.minY) / g.stepY));
    if (ci == g.ColCount - 2 && ci > 1 && X <= g.minX + ci * g.stepX) --ci;
    if (cj == g.RowCount - 2 && cj > 1 && Y <= g.minY + cj * g.stepY) --cj;
    const std::size_t cell = std::size_t(ci) + std::size_t(cj) * std::size_t(g.ColCount);
    if (ci >= 0 && cj >= 0 && ci < g.ColCount && cj < g.RowCount && cache.CellKnown[cell]) {
      const double* slot = cache.CellW.get() + cell * std::size_t(ncomp) * 16;
      const double u = (X - (g.minX + ci * g.stepX)) / g.stepX;
      const double t = (Y - (g.minY + cj * g.stepY)) / g.stepY;
      if (ncomp == 2) {
        BicubicEval2(slot, u, t, slot + 16, u, t, out[0], out[1]);
      } else {
        for (int k = 0; k < ncomp; ++k) out[k] = BicubicEval(slot + k * 16, u, t);
      }
      return 0;
    }
  }
  for (int k = 0; k < ncomp; ++k) out[k] = 0;
  if (g.ElemCount <= 0) return 0;
  if (!g.PointInLimits(X, Y)) return kGridOutside;
  int ii, jj, i1, i2, j1, j2;
  g.SetIndexStartEnd(m, X, Y, ii, jj, i1, i2, j1, j2);
  if (m == imNone) return 0;
  const int n = i2 - i1 + 1;
  // The windows of the cell: from the cell table, else from the last window
  // or read now (and kept in the table).
  const double* w[3] = {cache.W[0].data(), cache.W[1].data(), cache.W[2].data()};
  double* slot = GridCellSlot(g, cache, gridIdx, ncomp, ii, jj);
  const std::size_t cell = std::size_t(ii) + std::size_t(jj) * std::size_t(g.ColCount);
  if (slot && cache.CellKnown[cell]) {
    for (int k = 0; k < ncomp; ++k) w[k] = slot + k * 16;
  } else if (!(cache.Valid && cache.ii == ii && cache.jj == jj && cache.GridIdx == gridIdx)) {
    if (checkWindowEnds && (!g.IndexIsInside(i1, j1) || !g.IndexIsInside(i2, j2)))
      return g.MsgErr = kGridWindow;
    cache.Valid = false;
    std::array<std::array<double, 16>, 3> win{};
    double vals[3];
    for (int c = i1; c <= i2; ++c)
      for (int r = j1; r <= j2; ++r) {
        int cc = c, rr = r;
        if (!g.IndexIsInside(cc, rr) && !(wrap && wrap(cc, rr))) return g.MsgErr = kGridWindow;
        const int rc = node(cc, rr, vals);
        if (rc != 0) return g.MsgErr = rc;
        for (int k = 0; k < ncomp; ++k) win[k][(c - i1) * n + (r - j1)] = vals[k];
      }
    for (int k = 0; k < ncomp; ++k) {
      if (m == imBicubicSpline) BicubicCoefs(win[k].data(), cache.W[k].data());
      else cache.W[k] = win[k];
    }
    cache.ii = ii; cache.jj = jj; cache.GridIdx = gridIdx; cache.Valid = true;
    if (slot) {
      for (int k = 0; k < ncomp; ++k) std::memcpy(slot + k * 16, cache.W[k].data(), 16 * sizeof(double));
      cache.CellKnown[cell] = 1;
    }
  }
  for (int k = 0; k < ncomp; ++k) {
    const double* wk = w[k];
    if (m == imBiquadratic) {
      const double u = (X - g.minX - g.stepX * (ii - 1)) / g.stepX;
      const double t = (Y - g.minY - g.stepY * (jj - 1)) / g.stepY;
      out[k] = BiquadraticEval(wk, u, t);
    } else {
      const double u = (X - (g.minX + ii * g.stepX)) / g.stepX;
      const double t = (Y - (g.minY + jj * g.stepY)) / g.stepY;
      out[k] = m == imBilinear ? BilinearEval(wk, u, t) : BicubicEval(wk, u, t);
    }
  }
  return 0;
}

// Points 0..np-1 in turn, each as InterpolateGridWith gives it (component k
// of point j in out[k][j]); returns the index of the first point refused, its
// code in g.MsgErr, or np when every point passes. A point whose cell the cell
// table holds already is evaluated after the others of its chunk, its windows
// fetched from memory meanwhile; every other point goes through
// InterpolateGridWith on its turn (which reads its cell into the table).
template <class Reader>
int InterpolateGridManyWith(TGridBaseProp& g, TInterpolMeth m, int np, const double* X,
                            const double* Y, int ncomp, const Reader& node,
                            TGridWindowCache& cache, bool checkWindowEnds, double* const* out,
                            const std::function<bool(int& c, int& r)>& wrap) {
  constexpr int kChunk = 32;
  const double* win[kChunk];
  double pu[kChunk], pt[kChunk];
  int at[kChunk], cellI[kChunk], cellJ[kChunk], other[kChunk];
  const TLanes2 step = {g.stepX, g.stepY};
  for (int base = 0; base < np; base += kChunk) {
    const int end = std::min(np, base + kChunk);
    // The points whose cell the table holds; the others, in order, go
    // through InterpolateGridWith below.
    int held = 0, others = 0;
    const bool table = cache.CellW && cache.CellCols == g.ColCount &&
                       cache.CellRows == g.RowCount && cache.CellComps == ncomp;
    for (int j = base; j < end; ++j) {
      const double x = X[j], y = Y[j];
      // The tests of InterpolateGridWith, without touching MsgErr.
      if (table && g.ElemCount > 0 && m != imNone && x >= g.LimMinX && x <= g.LimMaxX &&
          y >= g.LimMinY && y <= g.LimMaxY) {
        int ii, jj;
        if (m == imBicubicSpline) {
          // SetIndexStartEnd's cell, both divisions on one pair of lanes.
          const TLanes2 q = TLanes2{x - g.minX, y - g.minY} / step;
          ii = static_cast<int>(std::floor(q[0]));
          jj = static_cast<int>(std::floor(q[1]));
          if (ii == g.ColCount - 2 && ii > 1 && x <= g.minX + ii * g.stepX) --ii;
          if (jj == g.RowCount - 2 && jj > 1 && y <= g.minY + jj * g.stepY) --jj;
        } else {
          int i1, i2, j1, j2;
          g.SetIndexStartEnd(m, x, y, ii, jj, i1, i2, j1, j2);
        }
        // GridCellSlot's slot of a cell the table holds.
        const std::size_t cell = std::size_t(ii) + std::size_t(jj) * std::size_t(g.ColCount);
        if (ii >= 0 && jj >= 0 && ii < g.ColCount && jj < g.RowCount && cache.CellKnown[cell]) {
          const double* slot = cache.CellW.get() + cell * std::size_t(ncomp) * 16;
          for (int l = 0; l < ncomp * 16; l += 8) __builtin_prefetch(slot + l);
          win[held] = slot, at[held] = j, cellI[held] = ii, cellJ[held] = jj;
          ++held;
          continue;
        }
      }
      other[others++] = j;
    }
    // The offsets inside the cells, as InterpolateGridWith forms them.
    for (int h = 0; h < held; ++h) {
      const double x = X[at[h]], y = Y[at[h]];
      const int ii = cellI[h], jj = cellJ[h];
      if (m == imBiquadratic) {
        pu[h] = (x - g.minX - g.stepX * (ii - 1)) / g.stepX;
        pt[h] = (y - g.minY - g.stepY * (jj - 1)) / g.stepY;
      } else {
        const TLanes2 o = TLanes2{x - (g.minX + ii * g.stepX), y - (g.minY + jj * g.stepY)} / step;
        pu[h] = o[0], pt[h] = o[1];
      }
    }
    // The other points in turn, up to one refused.
    int fail = -1;
    for (int o = 0; o < others; ++o) {
      const int j = other[o];
      double v[3] = {0, 0, 0};
      if (InterpolateGridWith(g, m, X[j], Y[j], ncomp, node, cache, -1, checkWindowEnds, v, wrap) != 0) {
        fail = j;
        break;
      }
      for (int k = 0; k < ncomp; ++k) out[k][j] = v[k];
    }
    if (fail >= 0)
      while (held > 0 && at[held - 1] > fail) --held;
    if (m == imBicubicSpline) {
      // Every window of the points held, four at a time.
      const double* ja[4];
      double ju[4], jt[4], r[4];
      double* jo[4];
      int nj = 0;
      for (int h = 0; h < held; ++h)
        for (int k = 0; k < ncomp; ++k) {
          ja[nj] = win[h] + k * 16, ju[nj] = pu[h], jt[nj] = pt[h], jo[nj] = &out[k][at[h]];
          if (++nj == 4) {
            BicubicEval4(ja, ju, jt, r);
            for (int q = 0; q < 4; ++q) *jo[q] = r[q];
            nj = 0;
          }
        }
      for (int q = 0; q < nj; ++q) *jo[q] = BicubicEval(ja[q], ju[q], jt[q]);
    } else {
      for (int h = 0; h < held; ++h)
        for (int k = 0; k < ncomp; ++k) {
          const double* wk = win[h] + k * 16;
          out[k][at[h]] = m == imBiquadratic ? BiquadraticEval(wk, pu[h], pt[h])
                                             : BilinearEval(wk, pu[h], pt[h]);
        }
    }
    if (fail >= 0) return fail;
  }
  return np;
}

int InterpolateGrid(TGridBaseProp& g, TInterpolMeth m, double X, double Y, int ncomp,
                    const TNodeReader& node, TGridWindowCache& cache, int gridIdx,
                    bool checkWindowEnds, double* out,
                    const std::function<bool(int& c, int& r)>& wrap) {
  return InterpolateGridWith(g, m, X, Y, ncomp, node, cache, gridIdx, checkWindowEnds, out, wrap);
}

// The bicubic value at (X, Y) of a one-value grid from its nodes held in
// memory (NodeBytes), for a point inside the limits whose window lies in the
// grid and holds data (valid tells whether 16 values do): true with out set as
// InterpolateGridWith sets it from the same nodes, the window kept as its
// last one; false, with nothing set, where InterpolateGridWith must decide
// and report.
template <class Valid>
static bool BicubicFromNodes(TGridBaseProp& g, const unsigned char* nodes, TGridWindowCache& cache,
                             double X, double Y, const Valid& valid, double& out) {
  if (!nodes || g.ElemCount <= 0 || !(X >= g.LimMinX && X <= g.LimMaxX && Y >= g.LimMinY && Y <= g.LimMaxY))
    return false;
  int ii, jj, i1, i2, j1, j2;
  g.SetIndexStartEnd(imBicubicSpline, X, Y, ii, jj, i1, i2, j1, j2);
  if (!g.IndexIsInside(i1, j1) || !g.IndexIsInside(i2, j2)) return false;
  if (!(cache.Valid && cache.ii == ii && cache.jj == jj && cache.GridIdx == -1)) {
    double win[16];
    for (int c = i1; c <= i2; ++c)
      for (int r = j1; r <= j2; ++r) {
        const std::size_t n = std::size_t(c) + std::size_t(r) * std::size_t(g.ColCount);
        std::memcpy(&win[(c - i1) * 4 + (r - j1)], nodes + n * sizeof(double), sizeof(double));
      }
    if (!valid(win)) return false;
    cache.Valid = false;
    BicubicCoefs(win, cache.W[0].data());
    cache.ii = ii, cache.jj = jj, cache.GridIdx = -1, cache.Valid = true;
  }
  const double u = (X - (g.minX + ii * g.stepX)) / g.stepX;
  const double t = (Y - (g.minY + jj * g.stepY)) / g.stepY;
  out = BicubicEval(cache.W[0].data(), u, t);
  return true;
}

TPointGrid TGridGeoidal::GetNodePos(int Icol, int Jrow) {
  TPointGrid p = GetNodeXY(Icol, Jrow);
  if (p.HasValue) p.HasValue = IsValidValue(GetNodeValue(Icol, Jrow));
  return p;
}

std::function<bool(int&, int&)> TGridGeoidal::WindowWrap() {
  if (!(FInterpolMeth == imBicubicSpline && (FIsAllLong || FIsAllLat))) return {};
  return [this](int& c, int& r) {
    const int c0 = c;
    if (FIsAllLong) {
      if (c < 0) c += ColCount - 1;
      else if (c >= ColCount) c -= ColCount - 1;
    }
    if (FIsAllLat && (r < 0 || r >= RowCount)) {
      r = r < 0 ? -r : 2 * RowCount - r - 2;
      c = c0 + ColCount / 2;
      if (c >= ColCount) c -= ColCount - 1;
    }
    return IndexIsInside(c, r);
  };
}

void TGridGeoidal::doInterpolation(double X, double Y, double& dH) {
  X = AdjustX(X);
  if (FInterpolMeth == imBicubicSpline &&
      BicubicFromNodes(*this, NodeBytes(), FCache, X, Y, [this](const double* v) { return AllValid(v, 16); }, dH))
    return;
  auto reader = [this](int c, int r, double* out) {
    FReadFailed = false;
    out[0] = GetNodeValue(c, r);
    if (FReadFailed) return int(kGridRead);
    return IsValidValue(out[0]) ? 0 : int(kGridWindow);
  };
  double v = 0;
  const int rc = InterpolateGridWith(*this, FInterpolMeth, X, Y, 1, reader, FCache, -1, false, &v, WindowWrap());
  dH = rc == 0 ? v : 0;
}

int TGridGeoidal::doInterpolationMany(int m, const double* X, const double* Y, double* dH) {
  auto reader = [this](int c, int r, double* out) {
    FReadFailed = false;
    out[0] = GetNodeValue(c, r);
    if (FReadFailed) return int(kGridRead);
    return IsValidValue(out[0]) ? 0 : int(kGridWindow);
  };
  const std::function<bool(int&, int&)> wrap = WindowWrap();
  constexpr int kChunk = 256;
  double ax[kChunk];
  for (int base = 0; base < m; base += kChunk) {
    const int n = std::min(kChunk, m - base);
    for (int j = 0; j < n; ++j) ax[j] = AdjustX(X[base + j]);
    double* out[1] = {dH + base};
    const int done = InterpolateGridManyWith(*this, FInterpolMeth, n, ax, Y + base, 1, reader, FCache,
                                             false, out, wrap);
    if (done < n) return base + done;
  }
  return m;
}

TPointGrid TGridDim2D::GetNodePos(int Icol, int Jrow) {
  TPointGrid p = GetNodeXY(Icol, Jrow);
  if (p.HasValue) {
    double dX = 0, dY = 0;
    p.HasValue = GetNodeValue(Icol, Jrow, dX, dY) && IsValidValue(dX, dY);
  }
  return p;
}

void TGridDim2D::doInterpolation(double X, double Y, double& dX, double& dY) {
  auto reader = [this](int c, int r, double* out) {
    if (!GetNodeValue(c, r, out[0], out[1])) return int(kGridRead);
    return IsValidValue(out[0], out[1]) ? 0 : int(kGridWindow);
  };
  double v[2] = {0, 0};
  const int rc = InterpolateGridWith(*this, FInterpolMeth, X, Y, 2, reader, FCache, -1, true, v);
  dX = rc == 0 ? v[0] : 0;
  dY = rc == 0 ? v[1] : 0;
}

int TGridDim2D::doInterpolationMany(int m, const double* X, const double* Y, double* dX, double* dY) {
  auto reader = [this](int c, int r, double* out) {
    if (!GetNodeValue(c, r, out[0], out[1])) return int(kGridRead);
    return IsValidValue(out[0], out[1]) ? 0 : int(kGridWindow);
  };
  double* out[2] = {dX, dY};
  return InterpolateGridManyWith(*this, FInterpolMeth, m, X, Y, 2, reader, FCache, true, out, {});
}

TPointGrid TGridDim3D::GetNodePos(int Icol, int Jrow) {
  TPointGrid p = GetNodeXY(Icol, Jrow);
  if (p.HasValue) {
    double dX = 0, dY = 0, dH = 0;
    p.HasValue = GetNodeValue(Icol, Jrow, dX, dY, dH) && IsValidValue(dX, dY, dH);
  }
  return p;
}

void TGridDim3D::doInterpolation(double X, double Y, double& dX, double& dY, double& dH) {
  dX = dY = dH = 0;
  auto reader = [this](int c, int r, double* out) {
    if (!GetNodeValue(c, r, out[0], out[1], out[2])) return int(kGridRead);
    return IsValidValue(out[0], out[1], out[2]) ? 0 : int(kGridWindow);
  };
  double v[3] = {0, 0, 0};
  if (InterpolateGridWith(*this, FInterpolMeth, X, Y, 3, reader, FCache, -1, true, v) != 0) return;
  if (FGridDimension == gd2D || FGridDimension == gd3D) { dX = v[0]; dY = v[1]; }
  if (FGridDimension == gd1D || FGridDimension == gd3D) dH = v[2];
}

}  // namespace coordix::geogrid
