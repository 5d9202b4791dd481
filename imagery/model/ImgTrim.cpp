#include "ImgTrim.h"

#include <QFileInfo>
#include <algorithm>
#include <cmath>

#include "FctMat.h"
#include "FisLay.h"
#include "ImageIO.h"
#include "ImgColorOps.h"

namespace plovit::imagery {

TBitmap PrevBmp;
TPixelFormat OutPixelFormat = pf24bit;
int32_t MosaicWidth = 0, MosaicHeight = 0;

bool CalcTrimExtent(TTrimExtent& t) {
  TImgTranRec& r = ImgTranRec;
  const double w = r.wpix, h = r.hpix;
  r.FPcolt[0] = {0, 0};
  r.FPcolt[1] = {w, 0};
  r.FPcolt[2] = {0, h};
  r.FPcolt[3] = {w, h};
  t = TTrimExtent();
  if (r.CountPctPoly() > 0) {
    // The drawing polygon wins over the image's own clip.
    TCalcCoefTransf fit(3, 2);
    for (int i = 0; i < 3; ++i) fit.SetPoint(i, r.Pcolt[i], r.FPcolt[i]);
    if (!fit.CalcCoefTransf()) return false;
    r.Pclip->Clear();
    for (int i = 0; i < r.CountPctPoly(); ++i) {
      TRealPoint2D p;
      fit.TransfCooS12(r.Ppoly->GetPoint(i), p);
      r.Pclip->AddPoint(p);
      t.Boundary.push_back(p);
    }
  } else {
    for (int i = 0; i < r.CountPctClip(); ++i) {
      const TRealPoint2D c = r.Pclip->GetPoint(i);
      t.Boundary.push_back({c.X + 0.5, h - (c.Y + 0.5)});
    }
  }
  if (t.Boundary.empty()) return true;
  TRealPoint2D mn{1.6e306, 1.6e306}, mx{-1.6e306, -1.6e306};
  for (const TRealPoint2D& p : t.Boundary) ExtendBounds(p, mn, mx);
  auto clamp = [](double v, double hi) { return std::clamp(std::nearbyint(v), 0.0, hi); };
  t.Min = {clamp(mn.X, w), clamp(mn.Y, h)};
  t.Max = {clamp(mx.X, w), clamp(mx.Y, h)};
  // A boundary wholly outside the image leaves an empty box.
  t.Width = std::max(0, RoundEven(t.Max.X - t.Min.X));
  t.Height = std::max(0, RoundEven(t.Max.Y - t.Min.Y));
  return true;
}

TPointFArray TrimCorners(const TTrimExtent& t, double s, int hb) {
  TPointFArray out;
  for (const TRealPoint2D& f : ImgTranRec.FPcolt)
    out.emplace_back(RoundEven(f.X - t.Min.X) * s, (hb - 1) - (RoundEven(f.Y - t.Min.Y) - 1) * s);
  return out;
}

TPointFArray TrimBoundary(const TTrimExtent& t, double s, int hb) {
  TPointFArray out;
  for (const TRealPoint2D& p : t.Boundary) {
    // A vertex on the box's right or top edge is pulled half a pixel inward.
    const double dx = SameReal(p.X, t.Max.X, 0.001) ? -0.5 : 0;
    const double dy = SameReal(p.Y, t.Max.Y, 0.001) ? -0.5 : 0;
    out.emplace_back(RoundEven(std::trunc(p.X + dx - t.Min.X) * s),
                     (hb - 1) - RoundEven(std::trunc(p.Y + dy - t.Min.Y) * s));
  }
  return out;
}

TRealPoint2D TrimInsertionPoint(const TTrimExtent& t) {
  const TImgTranRec& r = ImgTranRec;
  TRealPoint2D p = r.PInsOrg;
  p = {PolarX(p.X, r.rotU, t.Min.X * r.dpixU), PolarY(p.Y, r.rotU, t.Min.X * r.dpixU)};
  p = {PolarX(p.X, r.rotV, t.Min.Y * r.dpixV), PolarY(p.Y, r.rotV, t.Min.Y * r.dpixV)};
  return p;
}

bool BuildTrimImageList(bool drawClip) {
  ImgList.clear();
  if (ImgRecords.isEmpty()) return false;
  ReadImgTranRec(0);
  const TImgTranRec& r = ImgTranRec;
  TImgShortInfo e;
  e.Used = r.ImgUtilizata;
  e.IsReferinta = true;
  e.FileName = r.ImgFileNameIn;
  e.ShortName = QFileInfo(r.ImgFileNameIn).fileName();
  e.FileSize = QFileInfo(r.ImgFileNameIn).isFile() ? QFileInfo(r.ImgFileNameIn).size() : -1;
  e.Width = r.wpix;
  e.Height = r.hpix;
  e.TranspColor = 0xFFFFFF;
  e.EntColor = CadColorToRGB(r.CountPctPoly() > 0 ? r.culPoly : r.culEntImg);
  e.HasClip = e.UseClip = true;
  e.DrawClip = drawClip;
  e.PixelFormat = pf1bit;
  ImgList.append(e);
  return true;
}

void BuildJoinImageList() {
  ImgList.clear();
  for (int i = 0; i < ImgRecords.size(); ++i) {
    ReadImgTranRec(i);
    const TImgTranRec& r = ImgTranRec;
    TImgShortInfo e;
    e.Used = r.ImgUtilizata;
    e.IsReferinta = i == 0;
    e.FileName = r.ImgFileNameIn;
    e.ShortName = QFileInfo(r.ImgFileNameIn).fileName();
    e.FileSize = QFileInfo(r.ImgFileNameIn).isFile() ? QFileInfo(r.ImgFileNameIn).size() : -1;
    e.PixelFormat = pf1bit;
    e.HasClip = e.UseClip = e.DrawClip = r.CountPctClip() > 0;
    e.TranspColor = 0xFFFFFF;
    e.EntColor = CadColorToRGB(r.culEntImg);
    e.Width = r.wpix;
    e.Height = r.hpix;
    ImgList.append(e);
  }
}

QStringList TrimClosingRecord(bool deleteIt) {
  const TImgTranRec& r = ImgTranRec;
  auto real = [](double v) { return v == 0 ? QStringLiteral("0.0") : QString::number(v, 'g', 16); };
  return {QStringLiteral("OBJ_IMAGE"), r.ImgFileNameIn, r.DForg, QString(), r.NumeImg, r.HandleImg,
          QString::number(r.wpix), QString::number(r.hpix), deleteIt ? QStringLiteral("T") : QStringLiteral("F"),
          real(r.PInsOrg.X),
          real(r.PInsOrg.Y)};
}

QString BitDepthText(TPixelFormat pf, bool grey) {
  QString s;
  switch (pf) {
    case pf1bit: s = QStringLiteral("1bit"); break;
    case pf4bit: s = QStringLiteral("4bit"); break;
    case pf8bit: s = QStringLiteral("8bit"); break;
    case pf15bit: s = QStringLiteral("15bit"); break;
    case pf16bit: s = QStringLiteral("16bit"); break;
    case pf32bit: s = QStringLiteral("32bit"); break;
    default: s = QStringLiteral("24bit"); break;
  }
  return grey ? s + QStringLiteral(" Grayscale") : s;
}

TColor NearestPaletteColor(TColor c, const TBitmap* bmp) {
  if (!bmp) return c;
  const QVector<QRgb> pal = bmp->EffectivePalette();
  if (pal.isEmpty()) return c;
  const int r = int(c & 0xFF), g = int((c >> 8) & 0xFF), b = int((c >> 16) & 0xFF);
  int best = 0;
  long bestD = -1;
  for (int i = 0; i < pal.size(); ++i) {
    const long dr = qRed(pal[i]) - r, dg = qGreen(pal[i]) - g, db = qBlue(pal[i]) - b;
    const long d = dr * dr + dg * dg + db * db;
    if (bestD < 0 || d < bestD) bestD = d, best = i;
  }
  const QRgb q = pal[best];
  return TColor(qRed(q)) | TColor(qGreen(q)) << 8 | TColor(qBlue(q)) << 16;
}

void LoadImgListThumbnails(TProcesareSeparata& job, int widthThumb) {
  JoinDone = false;
  job.ShowStepText(10);
  job.ProgressInit(100);
  job.ProgressMarquee();
  for (TImgShortInfo& e : ImgList) {
    if (job.Stopped()) return;
    if (!e.Used || !QFileInfo(e.FileName).isFile() || !documents::IsImgExtSupported(e.FileName)) {
      e.Used = false;
      continue;
    }
    auto thumb = std::make_shared<TBitmap>();
    documents::TImageIO io(e.FileName);
    if (!io.GetTumbnailsFromFile(*thumb, std::max(1, widthThumb)) || thumb->Width() <= 0) {
      e.Used = false;
      continue;
    }
    e.ThumbBmp = thumb;
    e.PixelFormat = io.PixelFormat();
    e.GrayScale = io.GrayScale();
    e.TranspColor = io.TransparentColor();
  }
  // Black-and-white images show in their entity's colour beside a colour reference.
  const int ref = ReferenceIndex();
  if (ref >= 0 && ImgList[ref].ThumbBmp && ImgList[ref].ThumbBmp->PixelFormat() != pf1bit)
    for (TImgShortInfo& e : ImgList)
      if (e.Used && e.ThumbBmp && e.ThumbBmp->PixelFormat() == pf1bit)
        e.ThumbBmp->Palette = MakeTwoColorPalette(e.EntColor, 0xFFFFFF);
  job.ProgressFinish();
  job.ShowStepText(0);
}

void TProcesareThumbs::DoLoadThumbnails() {
  FButtonCaption = StopCaption;
  SyncButtonCaption();
  LoadImgListThumbnails(*this, FOpt.WidthThumb);
}

void TProcesareJoinImg::DoLoadThumbnails() {
  FButtonCaption = StopCaption;
  SyncButtonCaption();
  LoadImgListThumbnails(*this, FOpt.WidthThumb);
}

double PreviewScale(double k, int width, int height) {
  if (k * width > 1900) k = 1800.0 / width;
  if (k * height > 1200) k = 1200.0 / height;
  return k;
}

void TProcesareJoinImg::DoJoinThumbnails() {
  JoinDone = false;
  FButtonCaption = StopCaption;
  SyncButtonCaption();
  ShowStepText(11);
  ProgressInit(100);
  ProgressMarquee();
  auto done = [this] {
    ProgressFinish();
    ShowStepText(0);
  };
  auto empty = [] { PrevBmp = TBitmap(); };
  const int ref = ReferenceIndex();
  int used = 0;
  if (ImgList.size() > 1 && ref >= 0)
    for (const TImgShortInfo& e : ImgList) used += e.Used;
  if (used < 2 || !ImgList[ref].ThumbBmp) return done();
  try {
    const TImgShortInfo& r = ImgList[ref];
    TPixelFormat pf = FOpt.PixelFormatOut == pfCustom ? r.PixelFormat : FOpt.PixelFormatOut;
    if (pf == pf15bit || pf == pfCustom) pf = pf16bit;
    pf = documents::PixelFormatForImageKind(r.FileName, pf);
    FOpt.PixelFormatOut = pf;
    OutPixelFormat = pf;
    TMosaic m;
    if (!CalcMosaicExtent(m)) return done();
    MosaicWidth = m.Width;
    MosaicHeight = m.Height;
    const double k = PreviewScale(r.Width > 0 ? double(r.ThumbBmp->Width()) / r.Width : 1, m.Width, m.Height);
    const int pw = RoundEven(k * m.Width), ph = RoundEven(k * m.Height);
    if (pw <= 0 || ph <= 0) {
      empty();
      return done();
    }
    TBitmap prev(pw, ph, pf);
    prev.Palette = r.ThumbBmp->Palette;
    if (FOpt.GrayScaleOut) {
      TBitmap g(1, 1, pf);
      g.Palette = r.ThumbBmp->Palette;
      ConvertToGray(g, nullptr, false);
      prev = TBitmap(pw, ph, g.PixelFormat());
      prev.Palette = g.Palette;
    }
    AddBackgroundToPalette(prev, FOpt.OutsideColor);
    TImgJoin j;
    j.OnRow = [this](int) {
      if (Stopped()) StopGdiPlusDrawing();
    };
    if (Stopped() || !j.SetDestBmp(&prev, FOpt.OutsideColor, FOpt.CalitInterp)) return empty();
    for (int i = 0; i < ImgList.size(); ++i) {
      const TImgShortInfo& e = ImgList[i];
      if (!e.Used) continue;
      const TPointFArray corners = GetMosaicCorners(m, i, k, ph);
      TPointFArray clip;
      if (e.HasClip && e.UseClip) {
        clip = GetMosaicClip(m, i, k, ph);
        if (clip.size() > 1)
          for (QPointF& q : clip) {
            if (q.x() < 0) q.rx() += 1;
            if (q.y() < 0) q.ry() += 1;
            if (q.y() >= ph) q.ry() -= 1;
            if (q.x() >= pw) q.rx() -= 1;
          }
      }
      if (e.ThumbBmp) j.AddBmp(*e.ThumbBmp, corners, clip, e.UseTransp, e.TranspColor, e.DrawClip, e.EntColor, 2);
      if (FOpt.DrawPrevBorder) j.AddLimContur(corners, e.IsSelected ? 2 : 1);
      if (Stopped() || j.ErrStatus() || j.StopStatus()) return empty();
    }
    j.EndDraw();
    if (FOpt.DrawPrevBorder) j.DrawLimContur(prev, FOpt.BkPrevColor, FOpt.WidthPrev, FOpt.HeigthPrev);
    PrevBmp = std::move(prev);
    done();
  } catch (const std::exception&) {
    empty();
    done();
  }
}

TPixelFormat TProcesareTrim::ResultFormat(TPixelFormat pf, const QString& file) {
  if (pf == pf15bit || pf == pfCustom) pf = pf16bit;
  return documents::PixelFormatForImageKind(file, pf);
}

void TProcesareTrim::DoTrimThumbnail() {
  FButtonCaption = StopCaption;
  SyncButtonCaption();
  ShowStepText(11);
  ProgressInit(100);
  ProgressMarquee();
  auto done = [this] {
    ProgressFinish();
    ShowStepText(0);
  };
  auto empty = [] { PrevBmp = TBitmap(); };
  if (ImgList.isEmpty() || !ImgList[0].Used || !ImgList[0].ThumbBmp) return done();
  ReadImgTranRec(0);
  if (ImgTranRec.CountPctClip() == 0 && ImgTranRec.CountPctPoly() == 0) return done();
  try {
    const TImgShortInfo& e = ImgList[0];
    const TBitmap& thumb = *e.ThumbBmp;
    TPixelFormat pf = FOpt.PixelFormatOut == pfCustom ? e.PixelFormat : FOpt.PixelFormatOut;
    pf = ResultFormat(pf, e.FileName);
    FOpt.PixelFormatOut = pf;
    OutPixelFormat = pf;
    TTrimExtent t;
    if (!CalcTrimExtent(t)) {
      empty();
      SetError(errTrimFit, {});
      return;
    }
    MosaicWidth = t.Width;
    MosaicHeight = t.Height;
    double k = e.Width > 0 ? double(thumb.Width()) / e.Width : 1;
    if (k * t.Width > 1900) k = 1800.0 / t.Width;
    if (k * t.Height > 1200) k = 1200.0 / t.Height;
    const int pw = RoundEven(k * t.Width), ph = RoundEven(k * t.Height);
    if (pw <= 0 || ph <= 0) {
      empty();
      return done();
    }
    TBitmap prev(pw, ph, pf);
    prev.Palette = thumb.Palette;
    if (FOpt.GrayScaleOut) {
      TBitmap g(1, 1, pf);
      g.Palette = thumb.Palette;
      ConvertToGray(g, nullptr, false);
      prev = TBitmap(pw, ph, g.PixelFormat());
      prev.Palette = g.Palette;
    }
    AddBackgroundToPalette(prev, FOpt.OutsideColor);
    TImgJoin j;
    j.OnRow = [this](int) {
      if (Stopped()) StopGdiPlusDrawing();
    };
    if (Stopped() || !j.SetDestBmp(&prev, FOpt.OutsideColor, FOpt.CalitInterp < 0 ? 1 : FOpt.CalitInterp))
      return empty();
    const TPointFArray corners = TrimCorners(t, k, ph);
    j.AddBmp(thumb, corners, TrimBoundary(t, k, ph), e.UseTransp, e.TranspColor, e.DrawClip, e.EntColor, 2);
    if (FOpt.DrawPrevBorder) j.AddLimContur(corners, 1);
    if (Stopped() || j.ErrStatus() || j.StopStatus()) return empty();
    j.EndDraw();
    // With the outline: cut to it, fitted to the preview area, outline over it.
    if (FOpt.DrawPrevBorder) j.DrawLimContur(prev, FOpt.BkPrevColor, FOpt.WidthPrev, FOpt.HeigthPrev);
    PrevBmp = std::move(prev);
    done();
  } catch (const std::exception&) {
    empty();
    done();
  }
}

void TProcesareTrim::DoTrimImage() {
  FButtonCaption = StopCaption;
  SyncButtonCaption();
  ShowStepText(8);
  ProgressInit(100);
  ProgressMarquee();
  if (ImgList.isEmpty() || !ImgList[0].Used) {
    ProgressFinish();
    ShowStepText(0);
    return;
  }
  ReadImgTranRec(0);
  if (ImgTranRec.CountPctClip() == 0 && ImgTranRec.CountPctPoly() == 0) {
    ProgressFinish();
    ShowStepText(0);
    return;
  }
  TImgShortInfo& e = ImgList[0];
  TBitmap out;
  TTrimExtent t;
  try {
    TBitmap in;
    bool grey = false;
    {
      documents::TImageIO io(e.FileName);
      if (!io.LoadImgFromFile(in)) {
        SetError(errCannotRead, e.FileName);
        return;
      }
      grey = io.GrayScale();
    }
    if (Stopped()) return;
    const TPixelFormat pf = ResultFormat(in.PixelFormat(), e.FileName);
    FOpt.GrayScaleOut = grey;
    if (!CalcTrimExtent(t)) {
      SetError(errTrimFit, {});
      return;
    }
    MosaicWidth = t.Width;
    MosaicHeight = t.Height;
    if (t.Width == 0 || t.Height == 0) {
      SetError(errNoPixels, {});
      return;
    }
    out = TBitmap(t.Width, t.Height, pf);
    out.Palette = in.Palette;
    if (grey && pf != pf1bit) {
      TBitmap g(1, 1, pf);
      g.Palette = in.Palette;
      ConvertToGray(g, nullptr, false);
      out = TBitmap(t.Width, t.Height, g.PixelFormat());
      out.Palette = g.Palette;
    }
    AddBackgroundToPalette(out, FOpt.OutsideColor);
    if (Stopped()) return;
    TImgJoin j;
    j.OnRow = [this](int) {
      if (Stopped()) StopGdiPlusDrawing();
    };
    // One to one on the source's pixel grid: the nearest pixel is the pixel.
    if (!j.SetDestBmp(&out, FOpt.OutsideColor, 0)) {
      SetError(errTrimDraw, {});
      return;
    }
    if (Stopped()) return;
    j.AddBmp(in, TrimCorners(t, 1, t.Height), TrimBoundary(t, 1, t.Height), e.UseTransp, e.TranspColor,
             e.DrawClip, e.EntColor, 1);
    if (Stopped() || j.StopStatus()) return;
    if (j.ErrStatus()) {
      SetError(errTrimDraw, {});
      return;
    }
    j.EndDraw();
  } catch (const std::exception&) {
    SetError(errTrimDraw, {});
    return;
  }
  if (Stopped()) return;
  ShowStepText(9);
  // The trimmed image keeps the source's name (a GIF becomes a PNG); the
  // source stays as its backup.
  TImgTranRec& r = ImgTranRec;
  r.ImgFileNameOut = r.ImgFileNameIn;
  if (QFileInfo(r.ImgFileNameIn).suffix().compare(QLatin1String("gif"), Qt::CaseInsensitive) == 0) {
    const QFileInfo fi(r.ImgFileNameIn);
    r.ImgFileNameOut = fi.path() + QLatin1Char('/') + fi.completeBaseName() + QStringLiteral(".png");
    if (!r.DForg.isEmpty()) r.DForg = WithExt(r.DForg, QStringLiteral(".png"));
  }
  if (!SaveWithBackup(out)) return;
  const TRealPoint2D p = TrimInsertionPoint(t);
  const QStringList lines{QString::number(out.Width()), QString::number(out.Height()), QStringLiteral("F"),
                          QString::number(p.X, 'g', 16), QString::number(p.Y, 'g', 16)};
  if (!AppendResultRecord(lines)) {
    if (Stopped()) RollBackSave();
    return;
  }
  e.Used = false;
  ProgressFinish();
  ShowStepText(0);
}

}  // namespace plovit::imagery
