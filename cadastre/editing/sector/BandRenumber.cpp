#include "BandRenumber.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "Imobil.h"
#include "Imobile.h"
#include "Parcela.h"

namespace plovit::cadastre::editing {
namespace {

TPoly2D BandLinePoly(double x1, double y1, double x2, double y2, double width, int32_t color) {
  TPoly2D p;
  p.AddPoint(x1, y1);
  p.AddPoint(x2, y2);
  p.SetGenWidth(width);
  p.SetColor(color);
  return p;
}

// Every parcel of more than one point of every property.
template <typename F>
void BandForEachMovable(TImobile& imob, F f) {
  for (int i = 0; i < imob.Count(); ++i) {
    TImobil* im = imob.GetImobil(i);
    if (!im) continue;
    for (int k = 0; k < im->Parcele.Count(); ++k) {
      TParcela* p = im->Parcele.GetParcela(k);
      if (p && p->CountPoint() > 1) f(*p);
    }
  }
}

void BandMoveParcel(TParcela& p, const std::function<void(double&, double&)>& map) {
  TLstParcPoint pts = p.LstPoint();
  for (TParcPoint& pt : pts) map(pt.X, pt.Y);
  p.SetLstPoint(pts);
  map(p.FXcen, p.FYcen);
  if (p.FHasXYeti) map(p.FXeti, p.FYeti);
  p.SetMinMaxForAllPoints();
}

}  // namespace

double TBandDisplay::LineY(int j) const {
  if (j < 0 || j >= LineCount) return 0;
  return Objects.at(size_t(3 + j)).GetPoint(0).Y;
}

bool BandTakesPart(const TImobil* im) {
  return im && im->FIdxTab > 0 && im->GetParcelaTeren() != nullptr;
}

bool BandReferencePoint(const TImobil* im, double& x, double& y) {
  if (!im) return false;
  const TParcela* t = im->GetParcelaTeren();
  if (!t) return false;
  if (t->FHasXYeti) {
    x = t->FXeti;
    y = t->FYeti;
  } else {
    x = t->FXcen;
    y = t->FYcen;
  }
  return true;
}

TBandExtent BandCommonExtent(const TImobile& imob) {
  TBandExtent e;
  e.Xmin = e.Ymin = std::numeric_limits<double>::max();
  e.Xmax = e.Ymax = std::numeric_limits<double>::lowest();
  for (int i = 0; i < imob.Count(); ++i) {
    const TImobil* im = imob.GetImobil(i);
    if (!im) continue;
    for (int k = 0; k < im->Parcele.Count(); ++k) {
      const TParcela* p = im->Parcele.GetParcela(k);
      if (!p) continue;
      for (const TParcPoint& pt : p->LstPoint()) {
        e.Valid = true;
        e.Xmin = std::min(e.Xmin, pt.X);
        e.Xmax = std::max(e.Xmax, pt.X);
        e.Ymin = std::min(e.Ymin, pt.Y);
        e.Ymax = std::max(e.Ymax, pt.Y);
      }
    }
  }
  if (!e.Valid) e = TBandExtent();
  return e;
}

void CentreWorkingCopy(TImobile& imob, double* cx, double* cy) {
  const TBandExtent e = BandCommonExtent(imob);
  const double x0 = e.Valid ? (e.Xmin + e.Xmax) / 2 : 0;
  const double y0 = e.Valid ? (e.Ymin + e.Ymax) / 2 : 0;
  if (cx) *cx = x0;
  if (cy) *cy = y0;
  if (!e.Valid) return;
  BandForEachMovable(imob, [&](TParcela& p) {
    BandMoveParcel(p, [&](double& x, double& y) {
      x -= x0;
      y -= y0;
    });
  });
}

void RotateWorkingCopy(TImobile& imob, double a) {
  const double c = std::cos(a), s = std::sin(a);
  BandForEachMovable(imob, [&](TParcela& p) {
    BandMoveParcel(p, [&](double& x, double& y) {
      const double nx = x * c - y * s;
      const double ny = x * s + y * c;
      x = nx;
      y = ny;
    });
  });
}

double WrapRotationDeg(double v) {
  if (!std::isfinite(v)) return 0;
  double w = std::fmod(v + 180.0, 360.0);
  if (w < 0) w += 360.0;
  return w - 180.0;
}

void TBandRotation::SetRotation(TImobile& imob, double newDeg) {
  if (newDeg == FLast) return;
  RotateWorkingCopy(imob, -(newDeg - FLast) * std::numbers::pi / 180.0);
  FLast = newDeg;
}

double BandEffectiveShift(double width, double shift) {
  if (!(width > 0)) return shift;
  double d = shift;
  while (d < 0) d += width;
  return d;
}

TBandDisplay BuildBandDisplay(const TBandExtent& ext, const TBandParams& p, bool hasProperties) {
  TBandDisplay d;
  const double L = p.Width;
  if (!(L > 0) || !hasProperties || !ext.Valid || !(ext.Ymax > ext.Ymin)) return d;
  const double D = BandEffectiveShift(L, p.Shift);
  const double yTop = ext.Ymax + D, yLow = ext.Ymin - L;
  const double xL = ext.Xmin - L, xR = ext.Xmax + L;
  const double q = L / 4, yA = yTop - L / 2;
  if (p.Corner == bcTopRight) {
    const double end = xR - q - L;
    d.Objects.push_back(BandLinePoly(xR - q, yA, end, yA, 3, p.ArrowColor));
    d.Objects.push_back(BandLinePoly(end, yA, end + q, yA + q, 3, p.ArrowColor));
    d.Objects.push_back(BandLinePoly(end, yA, end + q, yA - q, 3, p.ArrowColor));
  } else {
    const double end = xL + q + L;
    d.Objects.push_back(BandLinePoly(xL + q, yA, end, yA, 3, p.ArrowColor));
    d.Objects.push_back(BandLinePoly(end, yA, end - q, yA + q, 3, p.ArrowColor));
    d.Objects.push_back(BandLinePoly(end, yA, end - q, yA - q, 3, p.ArrowColor));
  }
  int n = 0;
  while (yTop - n * L >= yLow) ++n;
  // The first interior line is shortened at the end the first band runs to.
  bool shortRight = p.Corner != bcTopRight;
  for (int j = 0; j < n; ++j) {
    const double y = yTop - j * L;
    double x1 = xL, x2 = xR;
    if (j > 0 && j < n - 1) {
      if (shortRight)
        x2 -= L;
      else
        x1 += L;
      shortRight = !shortRight;
    }
    d.Objects.push_back(BandLinePoly(x1, y, x2, y, 0, kBandLineColor));
  }
  d.LineCount = n;
  const double yLast = yTop - (n - 1) * L;
  d.Objects.push_back(BandLinePoly(xL, yTop, xL, yLast, 0, kBandLineColor));
  d.Objects.push_back(BandLinePoly(xR, yTop, xR, yLast, 0, kBandLineColor));
  d.Frame = {true, xL, yLast, xR, yTop};
  return d;
}

int BandOfY(const TBandDisplay& d, double y) {
  const int bands = d.BandCount();
  if (bands == 0 || !std::isfinite(y)) return 0;
  const double top = d.LineY(0);
  const double L = d.LineY(0) - d.LineY(1);
  auto inBand = [&](int k) { return y > d.LineY(k) + kBandLineTol && y <= d.LineY(k - 1) + kBandLineTol; };
  if (y > top + kBandLineTol || y <= d.LineY(bands) + kBandLineTol) return 0;
  int k = L > 0 ? int(std::floor((top - y) / L)) + 1 : 1;
  k = std::clamp(k, 1, bands);
  while (k > 1 && y > d.LineY(k - 1) + kBandLineTol) --k;
  while (k < bands && y <= d.LineY(k) + kBandLineTol) ++k;
  return inBand(k) ? k : 0;
}

std::vector<int> BandNumberingOrder(const TImobile& imob, const TBandDisplay& d, int corner) {
  struct Key {
    int band;
    double x;
    int idx;
  };
  std::vector<Key> keys;
  keys.reserve(size_t(imob.Count()));
  for (int i = 0; i < imob.Count(); ++i) {
    const TImobil* im = imob.GetImobil(i);
    double x = 0, y = 0;
    if (!BandTakesPart(im) || !BandReferencePoint(im, x, y)) continue;
    const int band = BandOfY(d, y);
    if (band == 0) continue;
    // Odd bands run in the corner's direction, even ones back.
    const bool leftToRight = (band % 2 == 1) == (corner != bcTopRight);
    keys.push_back({band, leftToRight ? x : -x, i});
  }
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Key& a, const Key& b) { return a.band != b.band ? a.band < b.band : a.x < b.x; });
  std::vector<int> out;
  out.reserve(keys.size());
  for (const Key& k : keys) out.push_back(k.idx);
  return out;
}

bool ParseBandStartNumber(const QString& text, qint64& value) {
  const QString t = text.trimmed();
  if (t.isEmpty()) return false;
  for (QChar c : t)
    if (c < u'0' || c > u'9') return false;
  bool ok = false;
  const qint64 v = t.toLongLong(&ok);
  if (!ok || v < 1) return false;
  value = v;
  return true;
}

TBandNumbering NumberByBands(TImobile& imob, const TBandDisplay& d, int corner, qint64 start,
                             const std::atomic_bool* stop, const std::function<void(int, int)>& progress) {
  TBandNumbering r;
  if (!d.CanNumber() || start < 1) return r;
  const std::vector<int> order = BandNumberingOrder(imob, d, corner);
  const int total = int(order.size());
  if (total == 0) return r;
  if (qint64(total - 1) > std::numeric_limits<qint64>::max() - start) {
    r.Overflow = true;
    return r;
  }
  std::vector<QString> ids;
  ids.reserve(order.size());
  for (int i = 0; i < total; ++i) {
    if (stop && stop->load()) {
      r.Stopped = true;
      return r;
    }
    ids.push_back(QString::number(start + i));
    if (progress && (i % 1000 == 0 || i == total - 1)) progress(i + 1, total);
  }
  for (int i = 0; i < total; ++i) imob.GetImobil(order[size_t(i)])->FIdTeren = ids[size_t(i)];
  r.Numbered = total;
  return r;
}

}  // namespace plovit::cadastre::editing
