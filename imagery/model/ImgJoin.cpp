#include "ImgJoin.h"

#include "ImageIO.h"
#include "ImgRecords.h"

#include <QFileInfo>
#include <QHash>
#include <QPainter>
#include <QPolygonF>

#include <algorithm>
#include <cmath>

namespace plovit::imagery {

namespace {

// Mirrored index of the tile-flip wrap: -1 → 0, n → n - 1, …
int Mirror(int i, int n) {
  if (n <= 1) return 0;
  const int period = 2 * n;
  i %= period;
  if (i < 0) i += period;
  return i < n ? i : period - 1 - i;
}

double Cubic(double x) {
  // The cubic convolution kernel with a = -0.5.
  constexpr double a = -0.5;
  x = std::fabs(x);
  if (x <= 1) return ((a + 2) * x - (a + 3)) * x * x + 1;
  if (x < 2) return ((a * x - 5 * a) * x + 8 * a) * x - 4 * a;
  return 0;
}

// The spans of a row's pixel centres inside the polygon (even-odd), as
// [from, to) column pairs.
void RowSpans(const QPolygonF& poly, double yc, std::vector<std::pair<int, int>>& spans) {
  std::vector<double> xs;
  const int n = int(poly.size());
  for (int i = 0; i < n; ++i) {
    const QPointF a = poly[i], b = poly[(i + 1) % n];
    if ((a.y() <= yc) == (b.y() <= yc)) continue;
    xs.push_back(a.x() + (yc - a.y()) * (b.x() - a.x()) / (b.y() - a.y()));
  }
  std::sort(xs.begin(), xs.end());
  for (size_t k = 0; k + 1 < xs.size(); k += 2) {
    // Pixel x is inside when its centre x + 0.5 lies in [x0, x1).
    const int from = int(std::ceil(xs[k] - 0.5));
    const int to = int(std::ceil(xs[k + 1] - 0.5));
    if (to > from) spans.emplace_back(from, to);
  }
}

}  // namespace

QRgb ColorToARGB(TColor c, int alpha) { return qRgba(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF), alpha); }

TColor InvertColor(TColor c) { return (~c) & 0xFFFFFF; }

void AddBackgroundToPalette(TBitmap& bmp, TColor background) {
  int bits = 0;
  switch (bmp.PixelFormat()) {
    case pf1bit: bits = 1; break;
    case pf4bit: bits = 4; break;
    case pf8bit: bits = 8; break;
    default: return;
  }
  if (bmp.Palette.isEmpty()) return;  // the format's own palette
  const QRgb c = ColorToARGB(background, 255);
  for (QRgb q : bmp.Palette)
    if ((q & 0xFFFFFF) == (c & 0xFFFFFF)) return;
  if (bmp.Palette.size() < (1 << bits)) bmp.Palette.append(c);
}

TRealPoint2D DrawingToRefPixel(double r, double s, const TRealPoint2D& o, const TRealPoint2D& p) {
  const double dx = p.X - o.X, dy = p.Y - o.Y, c = std::cos(r), sn = std::sin(r);
  return {(dx * c + dy * sn) * s, (-dx * sn + dy * c) * s};
}

TRealPoint2D RefPixelToDrawing(double r, double s, const TRealPoint2D& o, const TRealPoint2D& p) {
  const double c = std::cos(r), sn = std::sin(r);
  return {o.X + (p.X * c - p.Y * sn) / s, o.Y + (p.X * sn + p.Y * c) / s};
}

void ExtendBounds(const TRealPoint2D& p, TRealPoint2D& mn, TRealPoint2D& mx) {
  auto one = [](double v, double& lo, double& hi) {
    const double fr = v - std::trunc(v);
    if (v > hi) hi = std::trunc(v) + (fr > 0.001 ? 1 : 0);
    if (v < lo) {
      if (1 - std::fabs(fr) < 0.001) lo = std::nearbyint(v);
      else lo = std::trunc(v) - (v < 0 && std::fabs(fr) > 0.001 ? 1 : 0);
    }
  };
  one(p.X, mn.X, mx.X);
  one(p.Y, mn.Y, mx.Y);
}

TImgJoin::TImgJoin() { GdiPlusContinue.store(1); }

bool TImgJoin::SetDestBmp(TBitmap* bmp, TColor bkColor, int calitInterp) {
  FDest = bmp;
  if (!bmp || bmp->Width() <= 0 || bmp->Height() <= 0) {
    FErrStatus = true;
    return false;
  }
  FBkColor = bkColor;
  FInterp = bmp->PixelFormat() == pf1bit ? 0 : calitInterp;
  FCanvas = QImage(bmp->Width(), bmp->Height(), QImage::Format_ARGB32);
  FCanvas.fill(ColorToARGB(bkColor, 255));
  return true;
}

bool TImgJoin::Sample(const QImage& src, double u, double v, bool useTransp, QRgb key, double out[4]) const {
  const int w = src.width(), h = src.height();
  // Premultiplied channels: a keyed pixel is transparent.
  auto tap = [&](int x, int y, double wt, double acc[4]) {
    const QRgb p = reinterpret_cast<const QRgb*>(src.constScanLine(Mirror(y, h)))[Mirror(x, w)];
    if (useTransp && (p & 0xFFFFFF) == (key & 0xFFFFFF)) return;
    const double a = qAlpha(p) / 255.0;
    acc[0] += wt * qRed(p) * a;
    acc[1] += wt * qGreen(p) * a;
    acc[2] += wt * qBlue(p) * a;
    acc[3] += wt * a;
  };
  out[0] = out[1] = out[2] = out[3] = 0;
  if (FInterp == 1) {
    const double x = u - 0.5, y = v - 0.5;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    tap(x0, y0, (1 - fx) * (1 - fy), out);
    tap(x0 + 1, y0, fx * (1 - fy), out);
    tap(x0, y0 + 1, (1 - fx) * fy, out);
    tap(x0 + 1, y0 + 1, fx * fy, out);
  } else if (FInterp == 2) {
    const double x = u - 0.5, y = v - 0.5;
    const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
    const double fx = x - x0, fy = y - y0;
    for (int j = -1; j <= 2; ++j) {
      const double wy = Cubic(j - fy);
      for (int i = -1; i <= 2; ++i) tap(x0 + i, y0 + j, Cubic(i - fx) * wy, out);
    }
  } else {
    tap(int(std::floor(u)), int(std::floor(v)), 1, out);
  }
  return out[3] > 0;
}

void TImgJoin::Draw(const QImage& src, const QPointF& tl, const QPointF& tr, const QPointF& bl,
                    const TPointFArray* clip, bool useTransp, QRgb key) {
  const int w = src.width(), h = src.height();
  // Destination = tl + u/w·(tr − tl) + v/h·(bl − tl); its inverse per pixel.
  const double ax = (tr.x() - tl.x()) / w, ay = (tr.y() - tl.y()) / w;
  const double bx = (bl.x() - tl.x()) / h, by = (bl.y() - tl.y()) / h;
  const double det = ax * by - ay * bx;
  if (std::fabs(det) < 1e-12) {
    FErrStatus = true;
    return;
  }
  std::vector<QPolygonF> clips;
  if (clip && clip->size() >= 3) {
    QPolygonF poly;
    for (const QPointF& p : *clip) poly << p;
    for (const QPointF d : {QPointF(0, 0), QPointF(1, 1), QPointF(0, 1), QPointF(1, 0)}) clips.push_back(poly.translated(d));
  }
  // The rows and columns the parallelogram can reach.
  const double xs[4] = {tl.x(), tr.x(), bl.x(), tr.x() + bl.x() - tl.x()};
  const double ys[4] = {tl.y(), tr.y(), bl.y(), tr.y() + bl.y() - tl.y()};
  const int x0 = std::max(0, int(std::floor(*std::min_element(xs, xs + 4))));
  const int x1 = std::min(FCanvas.width(), int(std::ceil(*std::max_element(xs, xs + 4))));
  const int y0 = std::max(0, int(std::floor(*std::min_element(ys, ys + 4))));
  const int y1 = std::min(FCanvas.height(), int(std::ceil(*std::max_element(ys, ys + 4))));
  std::vector<std::pair<int, int>> spans;
  for (int y = y0; y < y1; ++y) {
    if (GdiPlusAbortCallback(&GdiPlusContinue)) {
      FStopStatus = true;
      return;
    }
    const double yc = y + 0.5;
    spans.clear();
    if (clips.empty()) {
      spans.emplace_back(x0, x1);
    } else {
      std::vector<std::pair<int, int>> all;
      for (const QPolygonF& p : clips) RowSpans(p, yc, all);
      std::vector<bool> in(size_t(std::max(0, x1 - x0)), false);
      for (const auto& s : all)
        for (int x = std::max(s.first, x0); x < std::min(s.second, x1); ++x) in[size_t(x - x0)] = true;
      for (int x = x0; x < x1;) {
        if (!in[size_t(x - x0)]) {
          ++x;
          continue;
        }
        const int from = x;
        while (x < x1 && in[size_t(x - x0)]) ++x;
        spans.emplace_back(from, x);
      }
    }
    QRgb* row = reinterpret_cast<QRgb*>(FCanvas.scanLine(y));
    for (const auto& s : spans)
      for (int x = s.first; x < s.second; ++x) {
        const double dx = x + 0.5 - tl.x(), dy = yc - tl.y();
        const double u = (dx * by - dy * bx) / det, v = (ax * dy - ay * dx) / det;
        if (u < 0 || u >= w || v < 0 || v >= h) continue;
        double c[4];
        if (!Sample(src, u, v, useTransp, key, c)) continue;
        const double a = std::clamp(c[3], 0.0, 1.0);
        const QRgb d = row[x];
        auto ch = [&](double premul, int dest) {
          return std::clamp(int(std::lround(premul + dest * (1 - a))), 0, 255);
        };
        row[x] = qRgba(ch(c[0], qRed(d)), ch(c[1], qGreen(d)), ch(c[2], qBlue(d)), 255);
      }
    if (OnRow) OnRow(y);
  }
}

void TImgJoin::AddBmp(const TBitmap& src, const TPointFArray& destP, const TPointFArray& clipP, bool useTransp,
                      TColor transpColor, bool drawClip, TColor colorMgClip, int penWidth) {
  if (GdiPlusContinue.load() == 0) FStopStatus = true;
  if (FStopStatus) return;
  if (destP.size() < 4 || src.Width() <= 0 || src.Height() <= 0 || FCanvas.isNull()) {
    FErrStatus = true;
    return;
  }
  const QImage img = src.ToImage().convertToFormat(QImage::Format_ARGB32);
  Draw(img, destP[2], destP[3], destP[0], &clipP, useTransp, ColorToARGB(transpColor, 255));
  if (FStopStatus || FErrStatus) return;
  if (clipP.size() >= 3 && drawClip) {
    QPainter p(&FCanvas);
    p.setPen(QPen(QColor::fromRgba(ColorToARGB(colorMgClip, 255)), std::max(1, penWidth)));
    QPolygonF poly;
    for (const QPointF& q : clipP) poly << q;
    p.drawPolygon(poly);
  }
}

void TImgJoin::ResizeBmp(const TBitmap& src) {
  if (GdiPlusContinue.load() == 0) FStopStatus = true;
  if (FStopStatus) return;
  if (src.Width() <= 0 || src.Height() <= 0 || FCanvas.isNull()) {
    FErrStatus = true;
    return;
  }
  const QImage img = src.ToImage().convertToFormat(QImage::Format_ARGB32);
  const double W = FCanvas.width(), H = FCanvas.height();
  Draw(img, QPointF(0, 0), QPointF(W, 0), QPointF(0, H), nullptr, false, 0);
}

void TImgJoin::DrawLimContur(TBitmap& bmp, TColor bkColor, int wmax, int hmax) const {
  if (wmax <= 1 || hmax <= 1 || FLines.empty()) return;
  const TColor red = 0x0000FF;
  const TColor pen = (FBkColor & 0xFFFFFF) == red ? InvertColor(red) : red;
  double x0 = FLines[0].P1.x(), y0 = FLines[0].P1.y(), x1 = x0, y1 = y0;
  for (const TLine& l : FLines)
    for (const QPoint& p : {l.P1, l.P2}) {
      x0 = std::min<double>(x0, p.x()), y0 = std::min<double>(y0, p.y());
      x1 = std::max<double>(x1, p.x()), y1 = std::max<double>(y1, p.y());
    }
  const double w = x1 - x0 + 2, h = y1 - y0 + 2;
  const float sc = float(std::min(wmax / w, hmax / h));
  const QImage src = bmp.ToImage();
  QImage out(int(std::nearbyint(w * sc)) + 1, int(std::nearbyint(h * sc)) + 1, QImage::Format_ARGB32);
  out.fill(ColorToARGB(bkColor, 255));
  QPainter p(&out);
  p.setRenderHint(QPainter::SmoothPixmapTransform);
  p.scale(sc, sc);
  p.translate(-x0, -y0);
  p.drawImage(0, 0, src);
  for (const TLine& l : FLines) {
    QPen q(QColor::fromRgba(ColorToARGB(pen, 122)), l.Wpen);
    q.setDashPattern({8, 4});
    p.setPen(q);
    p.drawLine(l.P1, l.P2);
  }
  p.end();
  bmp = TBitmap(out.width(), out.height(), pf24bit);
  bmp.FromImage(out.convertToFormat(QImage::Format_RGB32));
}

void TImgJoin::AddLimContur(const TPointFArray& destP, int wpen) {
  if (destP.size() < 4) return;
  QPoint c[4];
  for (int i = 0; i < 4; ++i) c[i] = QPoint(int(std::nearbyint(destP[i].x())), int(std::nearbyint(destP[i].y())));
  const int sides[4][2] = {{0, 1}, {1, 3}, {3, 2}, {2, 0}};
  for (const auto& s : sides) {
    const QPoint a = c[s[0]], b = c[s[1]];
    const QPoint m((a.x() + b.x()) / 2, (a.y() + b.y()) / 2);
    FLines.push_back({a, m, wpen});
    FLines.push_back({b, m, wpen});
  }
}

void TImgJoin::EndDraw() {
  if (!FDest || FCanvas.isNull()) return;
  const TPixelFormat pf = FDest->PixelFormat();
  if (pf != pf1bit && pf != pf4bit && pf != pf8bit) {
    AssignImageToBitmap(FCanvas, pf, *FDest);
    return;
  }
  // Back to the palette by the nearest colour, no dithering.
  const QVector<QRgb> pal = FDest->EffectivePalette();
  QHash<QRgb, int> cache;
  auto nearest = [&](QRgb c) {
    const auto it = cache.constFind(c);
    if (it != cache.constEnd()) return *it;
    int best = 0;
    long bestD = -1;
    for (int i = 0; i < pal.size(); ++i) {
      const long dr = qRed(c) - qRed(pal[i]), dg = qGreen(c) - qGreen(pal[i]), db = qBlue(c) - qBlue(pal[i]);
      const long d = dr * dr + dg * dg + db * db;
      if (bestD < 0 || d < bestD) best = i, bestD = d;
    }
    cache.insert(c, best);
    return best;
  };
  for (int y = 0; y < FCanvas.height(); ++y) {
    const QRgb* in = reinterpret_cast<const QRgb*>(FCanvas.constScanLine(y));
    uint8_t* out = FDest->ScanLine(y);
    for (int x = 0; x < FCanvas.width(); ++x) {
      const int k = nearest(in[x]);
      if (pf == pf8bit) out[x] = uint8_t(k);
      else if (pf == pf4bit) SetNibblePixel(k, x % 2, out[x / 2]);
      else SetBitPixel(k, x % 8, out[x / 8]);
    }
  }
}

int ReferenceIndex() {
  for (int i = 0; i < ImgList.size(); ++i)
    if (ImgList[i].IsReferinta) return i;
  return -1;
}

namespace {

TRealPoint2D Along(const TRealPoint2D& p, double angle, double dist) {
  return {p.X + dist * std::cos(angle), p.Y + dist * std::sin(angle)};
}

// The drawing points of image i's outline: its clip pixels' centres, or
// its four corners.
std::vector<TRealPoint2D> OutlinePoints(int i, bool& clipped) {
  ReadImgTranRec(i);
  const TImgTranRec& r = ImgTranRec;
  std::vector<TRealPoint2D> pts;
  clipped = ImgList[i].HasClip && ImgList[i].UseClip && r.CountPctClip() > 0;
  if (clipped) {
    for (int k = 0; k < r.CountPctClip(); ++k) {
      const TRealPoint2D c = r.Pclip->GetPoint(k);
      pts.push_back(Along(Along(r.Pcolt[0], r.rotU, (c.X + 0.5) * r.dpixU), r.rotV,
                          (r.hpix - c.Y - 0.5) * r.dpixV));
    }
  } else {
    pts.assign(r.Pcolt, r.Pcolt + 4);
  }
  return pts;
}

}  // namespace

bool CalcMosaicExtent(TMosaic& m) {
  const int ref = ReferenceIndex();
  if (ImgList.size() < 2 || ref < 0) return false;
  TRealPoint2D mn{1.6e306, 1.6e306}, mx{-1.6e306, -1.6e306};
  ReadImgTranRec(ref);
  const TImgTranRec& r = ImgTranRec;
  m.Origin = r.PInsOrg;
  m.Rot = r.rotU;
  m.Scale = 1 / r.dpixU;
  if (ImgList[ref].HasClip && ImgList[ref].UseClip && r.CountPctClip() > 0) {
    double xmin = r.wpix - 0.5, ymax = -0.5;
    for (int k = 0; k < r.CountPctClip(); ++k) {
      xmin = std::min(xmin, r.Pclip->GetPoint(k).X);
      ymax = std::max(ymax, r.Pclip->GetPoint(k).Y);
    }
    const double a = std::trunc(xmin + 0.5), c = std::trunc(ymax + 0.5), l = r.hpix - 1 - c;
    m.Origin = Along(Along(r.Pcolt[0], r.rotU, a * r.dpixU), r.rotV, l * r.dpixV);
  }
  for (int i = 0; i < ImgList.size(); ++i) {
    if (!ImgList[i].Used) continue;
    bool clipped = false;
    for (const TRealPoint2D& p : OutlinePoints(i, clipped))
      ExtendBounds(DrawingToRefPixel(m.Rot, m.Scale, m.Origin, p), mn, mx);
  }
  mn = {std::nearbyint(mn.X), std::nearbyint(mn.Y)};
  mx = {std::nearbyint(mx.X), std::nearbyint(mx.Y)};
  m.Min = mn;
  m.Width = int(std::nearbyint(mx.X - mn.X));
  m.Height = int(std::nearbyint(mx.Y - mn.Y));
  return true;
}

TPointFArray GetMosaicCorners(const TMosaic& m, int i, double k, int height) {
  TPointFArray out;
  if (i < 0 || i >= ImgList.size() || ImgList.size() < 2) return out;
  ReadImgTranRec(i);
  for (int c = 0; c < 4; ++c) {
    const TRealPoint2D p = DrawingToRefPixel(m.Rot, m.Scale, m.Origin, ImgTranRec.Pcolt[c]);
    // Y counts up from the box's bottom edge; the bitmap's rows go down.
    // The corners are not rounded to whole pixels: an image that is turned
    // against the reference or lies off its grid by a fraction of a pixel
    // keeps its place exactly (each corner rounded on its own would move it
    // up to half a pixel and bend its sides); on the grid both agree.
    out.emplace_back((p.X - m.Min.X) * k, height - (p.Y - m.Min.Y) * k);
  }
  return out;
}

TPointFArray GetMosaicClip(const TMosaic& m, int i, double k, int height) {
  TPointFArray out;
  if (i < 0 || i >= ImgList.size() || ImgList.size() < 2) return out;
  bool clipped = false;
  const std::vector<TRealPoint2D> pts = OutlinePoints(i, clipped);
  if (!clipped) return out;
  for (const TRealPoint2D& q : pts) {
    const TRealPoint2D p = DrawingToRefPixel(m.Rot, m.Scale, m.Origin, q);
    const double X = std::trunc(p.X - m.Min.X), Y = std::trunc(p.Y - m.Min.Y);
    out.emplace_back(std::nearbyint(X * k), (height - 1) - std::nearbyint(Y * k));
  }
  return out;
}

void TProcesareJoin::DoJoinImages() {
  JoinDone = false;
  FButtonCaption = StopCaption;
  SyncButtonCaption();
  ProgressInit(100);
  ProgressMarquee();
  const int ref = ReferenceIndex();
  int used = 0;
  if (ImgList.size() > 1 && ref >= 0)
    for (const TImgShortInfo& e : ImgList) used += e.Used;
  if (used < 2) {
    ProgressFinish();
    ShowStepText(0);
    return;
  }
  // The reference's depth and palette: from its file.
  ReadImgTranRec(ref);
  const QString refFile = ImgTranRec.ImgFileNameIn;
  TBitmap probe;
  {
    documents::TImageIO io(refFile);
    if (!io.LoadImgFromFile(probe)) {
      SetError(errCannotRead, refFile);
      return;
    }
  }
  if (Stopped()) return;
  TPixelFormat pf = probe.PixelFormat();
  if (pf == pf15bit || pf == pfCustom || pf == pfDevice) pf = pf16bit;
  pf = documents::PixelFormatForImageKind(refFile, pf);
  TMosaic m;
  CalcMosaicExtent(m);
  if (m.Width <= 0 || m.Height <= 0) {
    SetError(errNoPixels, {});
    return;
  }
  TBitmap out(m.Width, m.Height, pf);
  out.Palette = probe.Palette;
  AddBackgroundToPalette(out, Options().OutsideColor);
  probe = TBitmap();
  TImgJoin j;
  if (Stopped()) return;
  if (!j.SetDestBmp(&out, Options().OutsideColor, Options().CalitInterp)) {
    SetError(errJoin, {});
    return;
  }
  j.OnRow = [this](int) {
    if (Stopped()) StopGdiPlusDrawing();
  };
  const bool refColour = pf != pf1bit;
  for (int i = 0; i < ImgList.size(); ++i) {
    const TImgShortInfo& e = ImgList[i];
    if (!e.Used) continue;
    if (Stopped()) return;
    ShowStepText(12, QLatin1Char(' ') + e.ShortName);
    const TPointFArray corners = GetMosaicCorners(m, i, 1, m.Height);
    TPointFArray clip;
    if (e.HasClip && e.UseClip) clip = GetMosaicClip(m, i, 1, m.Height);
    ReadImgTranRec(i);
    TBitmap in;
    documents::TImageIO io(ImgTranRec.ImgFileNameIn);
    if (!io.LoadImgFromFile(in)) {
      SetError(errCannotRead, ImgTranRec.ImgFileNameIn);
      return;
    }
    if (Stopped()) return;
    if (refColour && in.PixelFormat() == pf1bit) in.Palette = MakeTwoColorPalette(e.EntColor, 0xFFFFFF);
    j.AddBmp(in, corners, clip, e.UseTransp, e.TranspColor, e.DrawClip, e.EntColor, 1);
    if (Stopped() || j.StopStatus()) return;
    if (j.ErrStatus()) {
      SetError(errJoin, {});
      return;
    }
  }
  j.EndDraw();
  if (Stopped()) return;
  // The joined image takes the reference's name (a GIF becomes a PNG); the
  // reference's file stays as the backup.
  ReadImgTranRec(ref);
  TImgTranRec& r = ImgTranRec;
  r.ImgFileNameOut = r.ImgFileNameIn;
  if (QFileInfo(r.ImgFileNameIn).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0) {
    const QFileInfo fi(r.ImgFileNameIn);
    r.ImgFileNameOut = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".png");
    if (!r.DForg.isEmpty()) r.DForg = WithExt(r.DForg, QStringLiteral(".png"));
  }
  if (!SaveWithBackup(out)) return;
  const TRealPoint2D ins = RefPixelToDrawing(m.Rot, m.Scale, m.Origin, m.Min);
  const QStringList lines{QString::number(out.Width()), QString::number(out.Height()), QStringLiteral("F"),
                          QString::number(ins.X, 'g', 16), QString::number(ins.Y, 'g', 16)};
  if (!AppendResultRecord(lines)) {
    if (Stopped()) RollBackSave();
    return;
  }
  JoinDone = true;
  ProgressFinish();
  ShowStepText(0);
}

}  // namespace plovit::imagery
