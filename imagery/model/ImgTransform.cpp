#include "ImgTransform.h"

#include "FctStr.h"

#include <QFileInfo>
#include <QRect>

#include <algorithm>
#include <cmath>
#include <new>

namespace plovit::imagery {

namespace {

TRealPoint2D Add(const TRealPoint2D& a, const TRealPoint2D& b) { return {a.X + b.X, a.Y + b.Y}; }
TRealPoint2D Sub(const TRealPoint2D& a, const TRealPoint2D& b) { return {a.X - b.X, a.Y - b.Y}; }

void ShiftList(TRealPointList& l, const TRealPoint2D& d) {
  for (int i = 0; i < l.Count(); ++i) l.SetPoint(i, Add(l.GetPoint(i), d));
}

void ScaleList(TRealPointList& l, double f) {
  for (int i = 0; i < l.Count(); ++i) {
    const TRealPoint2D p = l.GetPoint(i);
    l.SetPoint(i, {p.X * f, p.Y * f});
  }
}

void RotateList(TRealPointList& l, double angle) {
  for (int i = 0; i < l.Count(); ++i) {
    TRealPoint2D p = l.GetPoint(i);
    RotateAboutOrigin(angle, p, p);
    l.SetPoint(i, p);
  }
}

QString Num(double v) { return TrimBlanks(RealToStrGen(v)); }

// The used points' positions in the record's lists, for messages.
std::vector<int> UsedIndexes() {
  std::vector<int> out;
  const TImgTranRec& r = ImgTranRec;
  for (int i = 0; i < r.CountPctTot(); ++i)
    if (i < r.PctUtilizat->Count() && r.PctUtilizat->GetBool(i)) out.push_back(i);
  return out;
}

constexpr int kMaxOutSide = 131071;

// A triangle of the piecewise pass: its corners in the image and their
// targets.
struct TWarpTri {
  TRealPoint2D s[3], d[3];
};

// One piecewise pass's control points, their triangulation and its
// triangles. A[]: the image's corners, counter-clockwise.
struct TPiecewiseRun {
  TImgTranRec& r;
  const TRealPoint2D (&A)[4];
  const int n;
  terrain::TMesh mesh;
  std::vector<TWarpTri> tris;

  // The control points inside the image, those close to its border pulled
  // in half a pixel from it; false for one outside.
  bool PointsInside(double minX, double minY, double maxX, double maxY) {
    for (int k = 0; k < n; ++k) {
      const TRealPoint2D d = r.FPd->GetPoint(k);
      if (d.X < minX || d.X > maxX || d.Y < minY || d.Y > maxY) return false;
      TRealPoint2D s = r.FPs->GetPoint(k);
      auto pull = [](double& v, double lo, double hi) {
        if (v > hi - 0.25) {
          if (v - hi >= 0.25) return false;
          v = hi - 0.5;
        }
        if (v < lo + 0.25) {
          if (lo - v >= 0.25) return false;
          v = lo + 0.5;
        }
        return true;
      };
      if (!pull(s.X, minX, maxX) || !pull(s.Y, minY, maxY)) return false;
      r.FPs->SetPoint(k, s);
    }
    return true;
  }
  // The triangulation; false with the mesh's error number (less 858) and
  // text.
  bool Triangulate(double minX, double minY, double maxX, double maxY, int32_t& code, QString& text) {
    mesh.Initialize(minX, minY, maxX, maxY);
    for (int k = 0; k < n; ++k) {
      const TRealPoint2D s = r.FPs->GetPoint(k);
      mesh.InsertSite(s.X, s.Y, 0);
      if (mesh.MsgErr != 0) {
        code = mesh.MsgErr - 858;
        text = mesh.GetTextMsgErr();
        return false;
      }
    }
    return true;
  }
  // Its vertices are matched to the points by their coordinates: a point
  // that coincides with an earlier one takes no id.
  int SourceOf(const TPt3DRec& p) const {
    for (int k = 0; k < n; ++k) {
      const TRealPoint2D s = r.FPs->GetPoint(k);
      if (std::hypot(s.X - p.X, s.Y - p.Y) < 1e-8) return k;
    }
    return -1;
  }
  // A point the mesh merged into another vertex must not ask for another
  // target there: false and the message's text for the first that does.
  bool TargetsAgree(const std::vector<int>& used, QString& text) const {
    for (int k = 0; k < n; ++k) {
      const TRealPoint2D s = r.FPs->GetPoint(k), d = r.FPd->GetPoint(k);
      TRealPoint2D other = s;  // a corner stays where it is
      bool merged = false;
      for (int i = 0; i < 4; ++i)
        if (std::hypot(A[i].X - s.X, A[i].Y - s.Y) < 1e-8) merged = true;
      const int first = SourceOf({s.X, s.Y, 0, 0});
      if (first >= 0 && first != k) {
        merged = true;
        other = r.FPd->GetPoint(first);
      }
      if (merged && std::hypot(other.X - d.X, other.Y - d.Y) > 1e-8) {
        const int num = k < int(used.size()) ? used[size_t(k)] + 1 : k + 1;
        text = QStringLiteral(" %1 (%2 , %3)")
                   .arg(num)
                   .arg(r.Ps->GetPoint(num - 1).X, 0, 'f', 5)
                   .arg(r.Ps->GetPoint(num - 1).Y, 0, 'f', 5);
        return false;
      }
    }
    return true;
  }
  // Every triangle with an inserted point among its corners.
  void CollectTriangles() {
    mesh.LoadTriangles(true, false);
    for (int t = 0; t < mesh.GetFTSize(); ++t) {
      TWarpTri tr;
      const int32_t ids[3] = {mesh.GetFTA(t), mesh.GetFTB(t), mesh.GetFTC(t)};
      for (int j = 0; j < 3; ++j) {
        if (ids[j] < 4) {
          tr.s[j] = tr.d[j] = A[ids[j]];
          continue;
        }
        const int k = SourceOf(mesh.GetPT(ids[j]));
        tr.s[j] = r.FPs->GetPoint(k);
        tr.d[j] = r.FPd->GetPoint(k);
      }
      tris.push_back(tr);
    }
  }
  // The output rows the triangles' targets span, one count per triangle.
  int Rows() const {
    int N = 0;
    for (const TWarpTri& t : tris) {
      double lo = t.d[0].Y, hi = t.d[0].Y;
      for (const auto& p : t.d) {
        lo = std::min(lo, p.Y);
        hi = std::max(hi, p.Y);
      }
      N += RoundEven(hi) - RoundEven(lo) + 1;
    }
    return N;
  }
};

}  // namespace

void RotateAboutOrigin(double angle, const TRealPoint2D& in, TRealPoint2D& out) {
  const double c = std::cos(angle), s = std::sin(angle);
  const TRealPoint2D p = in;
  out = {p.X * c - p.Y * s, p.X * s + p.Y * c};
}

void RotateImgTranRec() {
  TImgTranRec& r = ImgTranRec;
  for (TRealPoint2D& p : r.Pcolt) RotateAboutOrigin(-r.rotU, p, p);
  RotateAboutOrigin(-r.rotU, r.PInsOrg, r.PInsOrg);
  RotateList(*r.Ps, -r.rotU);
  RotateList(*r.Pd, -r.rotU);
}

void SelectUsedPct() {
  TImgTranRec& r = ImgTranRec;
  for (int i = 0; i < 4; ++i) r.FPcolt[i] = r.Pcolt[i];
  r.FPs->Clear();
  r.FPd->Clear();
  for (int i = 0; i < r.CountPctTot(); ++i)
    if (i < r.PctUtilizat->Count() && r.PctUtilizat->GetBool(i)) {
      r.FPs->AddPoint(r.Ps->GetPoint(i));
      r.FPd->AddPoint(r.Pd->GetPoint(i));
    }
}

bool PctInsideImg(int i) {
  const TImgTranRec& r = ImgTranRec;
  if (i < 0 || i >= r.CountPctTot()) return false;
  const double x0 = r.Pcolt[0].X, y0 = r.Pcolt[0].Y, x1 = r.Pcolt[3].X, y1 = r.Pcolt[3].Y;
  const TRealPoint2D d = r.Pd->GetPoint(i), s = r.Ps->GetPoint(i);
  return d.X >= x0 && d.X <= x1 && d.Y >= y0 && d.Y <= y1 && s.X >= x0 - 0.1 &&
         s.X <= x1 + 0.1 && s.Y >= y0 - 0.1 && s.Y <= y1 + 0.1;
}

bool PreparePctForTransf(int t) {
  TImgTranRec& r = ImgTranRec;
  r.dXpas = r.dYpas = 0;
  const bool global = t >= 2 && t <= 5;
  auto move = [&](const TRealPoint2D& d, bool withImage) {
    if (withImage) {
      for (TRealPoint2D& p : r.FPcolt) p = Add(p, d);
      ShiftList(*r.FPs, d);
    }
    ShiftList(*r.FPd, d);
    ShiftList(*r.FPnd, d);
    r.dXpas += d.X;
    r.dYpas += d.Y;
  };
  if (global) move(Sub(r.FPs->GetPtMed(), r.FPd->GetPtMed()), false);
  move({-(r.FPcolt[0].X + (r.FPcolt[1].X - r.FPcolt[0].X) / 2),
        -(r.FPcolt[0].Y + (r.FPcolt[2].Y - r.FPcolt[0].Y) / 2)},
       true);
  if (!global) return true;
  TCalcCoefTransf fit(r.CountPctUtl(), uint8_t(t));
  for (int k = 0; k < r.CountPctUtl(); ++k) fit.SetPoint(k, r.FPs->GetPoint(k), r.FPd->GetPoint(k));
  if (!fit.CalcCoefTransf()) return false;
  TRealPoint2D T;
  fit.TransfCooS12(TRealPoint2D{0, 0}, T);
  move({-T.X, -T.Y}, false);
  return true;
}

TProcesareTransf::TProcesareTransf(TJobView* view, const TJobOptions& options, TBitmap* extBmp)
    : TProcesareBitmap(view, options, extBmp) {
  FOpt.TipOperatie = toTransform;
}

TProcesareTransf::TProcesareTransf(TJobView* view, const TJobOptions& options, std::shared_ptr<TBitmap> sharedBmp)
    : TProcesareBitmap(view, options, std::move(sharedBmp)) {
  FOpt.TipOperatie = toTransform;
}

void TProcesareTransf::DoTransform() {
  TImgTranRec& r = ImgTranRec;
  FTipTransf = ImgTransfOption;
  FButtonCaption = StopCaption;
  SyncButtonCaption();
  FMinC = FMinR = FMaxC = FMaxR = FMargin = 0;
  FComposed = false;
  FMakeImageClip = FOpt.MakeImageClip;
  FDistToCut = FOpt.DistToCut;
  FClip.Clear();
  if (!FHasExtBmp && !LoadJobImage()) return;
  if (!PrepareJobImage()) return;
  ShowStepText(7);
  const bool twoPasses = ImgTransfOption == 1;
  TImgTranRec kept;
  if (twoPasses) {
    FTipTransf = 2;
    kept = r;
  }
  RotateImgTranRec();
  double mpix1 = 1;
  for (int pass = 0; pass < (twoPasses ? 2 : 1); ++pass) {
    if (!Pass(twoPasses && pass == 1, mpix1)) return;
    if (twoPasses && pass == 0) mpix1 = FMpix;
  }
  if (Stopped()) return;
  if (FDistToCut > -1e-8) {
    ShowStepText(8);
    if (!CropOutput(FMinC, FHeightOut - FMaxR, FMaxC, FHeightOut - FMinR)) {
      SetError(errCrop, {});
      return;
    }
    if (Stopped()) return;
  }
  TBitmap& out = BmpOut();
  r.wpix = out.Width();
  r.hpix = out.Height();
  ShowStepText(9);
  out.TransparentColor = FOpt.OutsideColor;
  out.TransparentMode = 1;  // fixed
  if (!SaveWithBackup(out)) return;

  // The result lines.
  QStringList lines{QString::number(r.wpix), QString::number(r.hpix)};
  const double s = r.ScImg < 1e-8 ? 1 : r.ScImg;
  r.ScImg = 1 / s;
  r.dpixU = r.dpixU / s;
  lines << Num(r.dpixU) << Num(r.rotU);
  const TRealPoint2D P = Sub(Add(r.PInsOrg, r.Pcenimg2), r.Pcenimg1);
  const TRealPoint2D Q0 = {r.Pcenimg2.X + (P.X - r.Pcenimg2.X) / s,
                           r.Pcenimg2.Y + (P.Y - r.Pcenimg2.Y) / s};
  TRealPoint2D Q;
  RotateAboutOrigin(r.rotU, Q0, Q);
  lines << Num(Q.X) + QLatin1Char(' ') + Num(Q.Y);
  if (FMakeImageClip && FClip.Count() > 0) {
    // The outline in the image's own frame (its rows along x), so that the
    // turn into the drawing and back cancels exactly.
    const double d = r.dpixU;
    for (int i = 0; i < FClip.Count(); ++i) {
      const TRealPoint2D v = FClip.GetPoint(i);
      double col = (v.X - Q0.X - d / 2) / d;
      double row = (Q0.Y + d * r.hpix - v.Y - d / 2) / d;
      col = std::clamp(col, -0.5, r.wpix - 0.5);
      row = std::clamp(row, -0.5, r.hpix - 0.5);
      lines << Num(col) + QLatin1Char(' ') + Num(row);
    }
  }
  if (!AppendResultRecord(lines)) {
    if (Stopped()) RollBackSave();
    return;
  }
  if (twoPasses) r = kept;
}

bool TProcesareTransf::MakeClipOutline() {
  TImgTranRec& r = ImgTranRec;
  FClip.Clear();
  if (!FMakeImageClip) return true;
  if (r.FPnd->Count() > 0) {
    for (int i = 0; i < r.FPnd->Count(); ++i) FClip.AddPoint(r.FPnd->GetPoint(i));
    return true;
  }
  if (r.CountPctUtl() == 3) {
    for (int i = 0; i < 3; ++i) FClip.AddPoint(r.FPd->GetPoint(i));
    return true;
  }
  double x0, y0, x1, y1;
  r.FPd->GetMinMax(x0, y0, x1, y1);
  const double w = x1 - x0, h = y1 - y0;
  terrain::TMesh mesh;
  mesh.Initialize(x0 - w / 2, y0 - h / 2, x1 + w / 2, y1 + h / 2);
  for (int i = 0; i < r.FPd->Count(); ++i) {
    const TRealPoint2D p = r.FPd->GetPoint(i);
    mesh.InsertSite(p.X, p.Y, 0);
  }
  if (mesh.MsgErr != 0) {
    SetError(mesh.MsgErr - 858, mesh.GetTextMsgErr());
    return false;
  }
  mesh.GetContur(FOpt.TipImageClip);
  for (const int32_t id : mesh.FTS) FClip.AddPoint(mesh.GetPT(id).X, mesh.GetPT(id).Y);
  return true;
}

bool TProcesareTransf::Pass(bool second, double mpix1) {
  TImgTranRec& r = ImgTranRec;
  const bool firstOfTwo = ImgTransfOption == 1 && !second;
  SelectUsedPct();
  if (r.CountPctUtl() < 3) {
    FDistToCut = -1;
    FMakeImageClip = false;
  }
  if (r.CountPctUtl() < 1) {
    SetError(errFit, {});
    return false;
  }
  if (!second) {
    if (FTipTransf == 0) r.Pcenimg2 = r.FPd->GetPoint(0);
    if (!MakeClipOutline()) return false;
  }
  PreparePctForTransf(FTipTransf);
  if (std::fabs(r.FPcolt[1].X - r.FPcolt[0].X) < 1e-12) {
    // An image without width in the drawing cannot be placed: its record is
    // damaged, and the image stays on the list.
    SetError(errNoPlacement, r.ImgFileNameIn.isEmpty() ? r.NumeImg : r.ImgFileNameIn);
    return false;
  }
  FMpix = BmpIn().Width() / (r.FPcolt[1].X - r.FPcolt[0].X);
  for (TRealPoint2D& p : r.FPcolt) p = {p.X * FMpix, p.Y * FMpix};
  ScaleList(*r.FPs, FMpix);
  ScaleList(*r.FPd, FMpix);
  ScaleList(*r.FPnd, FMpix);
  const bool ok = FTipTransf == 0 ? PiecewisePass(second, mpix1) : GlobalPass(firstOfTwo);
  if (!ok || Stopped()) return false;

  // The end of the pass.
  if (FDistToCut > -1e-8 && !firstOfTwo) {
    FMinC = std::max(FMinC - FMargin, 0);
    FMinR = std::max(FMinR - FMargin, 0);
    FMaxC = std::min(FMaxC + FMargin + 1, FWidthOut);
    FMaxR = std::min(FMaxR + FMargin + 1, FHeightOut);
    if (second)
      r.Pcenimg1 = Sub(r.Pcenimg1, {FMinC / mpix1, FMinR / mpix1});
    else
      r.Pcenimg1 = Sub(r.Pcenimg1, {double(FMinC), double(FMinR)});
  }
  if (!second) r.Pcenimg1 = Add(r.Pcolt[0], {r.Pcenimg1.X / FMpix, r.Pcenimg1.Y / FMpix});
  if (firstOfTwo) {
    r.Pcolt[0] = {FDximg, FDyimg};
    r.Pcolt[1] = {FDximg + FWidthOut, FDyimg};
    r.Pcolt[2] = {FDximg, FDyimg + FHeightOut};
    r.Pcolt[3] = {FDximg + FWidthOut, FDyimg + FHeightOut};
    const int n = r.CountPctUtl();
    std::vector<TRealPoint2D> s(static_cast<size_t>(n)), d(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) {
      FFit->TransfCooS12(r.FPs->GetPoint(k), s[size_t(k)]);
      d[size_t(k)] = r.FPd->GetPoint(k);
    }
    r.Ps->Clear();
    r.Pd->Clear();
    r.PctUtilizat->Clear();
    for (int k = 0; k < n; ++k) {
      r.Ps->AddPoint(s[size_t(k)]);
      r.Pd->AddPoint(d[size_t(k)]);
      r.PctUtilizat->AddBool(true);
    }
    try {
      // The second pass samples the original image once through both fits
      // (its triangles, then this pass's fit): sampling this pass's output
      // would add a second rounding to a pixel, and a control point could
      // land more than a pixel off its target.
      // Moved, not copied: a large image is held once.
      FFirstIn = std::move(BmpIn());
      FFirstFit = std::move(FFit);
      FFirstOrigin = {FDximg + FWidthOut / 2.0, FDyimg + FHeightOut / 2.0};
      FComposed = true;
      BmpIn() = std::move(BmpOut());
      BmpOut() = TBitmap();
    } catch (const std::bad_alloc&) {
      SetError(errOutputBitmap, {});
      return false;
    }
    FModifBmpIn = true;
    FTipTransf = 0;
  }
  return true;
}

bool TProcesareTransf::PiecewisePass(bool second, double mpix1) {
  TImgTranRec& r = ImgTranRec;
  const TRealPoint2D A[4] = {r.FPcolt[0], r.FPcolt[1], r.FPcolt[3], r.FPcolt[2]};
  const double minX = A[0].X, minY = A[0].Y, maxX = A[2].X, maxY = A[2].Y;
  TPiecewiseRun run{r, A, r.CountPctUtl(), {}, {}};
  if (!run.PointsInside(minX, minY, maxX, maxY)) {
    SetError(errPointOutside, {});
    return false;
  }
  FWidthOut = BmpIn().Width();
  FHeightOut = BmpIn().Height();
  FDximg = minX;
  FDyimg = minY;
  int32_t code = 0;
  QString text;
  if (!run.Triangulate(minX, minY, maxX, maxY, code, text)) {
    SetError(code, text);
    return false;
  }
  if (!run.TargetsAgree(UsedIndexes(), text)) {
    SetError(errMeshInsert, text);
    return false;
  }
  run.CollectTriangles();
  if (!second) {
    r.ScImg = 1;
    r.Pcenimg1 = Sub(r.FPd->GetPoint(0), {FDximg, FDyimg});
  }
  if (FDistToCut > -1e-8) {
    const TRealPointList& box = r.FPnd->Count() > 0 ? *r.FPnd : *r.FPd;
    for (int i = 0; i < box.Count(); ++i) {
      const TRealPoint2D p = box.GetPoint(i);
      const int c = int(std::floor(p.X - FDximg)), rr = int(std::floor(p.Y - FDyimg));
      if (i == 0) {
        FMinC = FMaxC = c;
        FMinR = FMaxR = rr;
      }
      FMinC = std::min(FMinC, c);
      FMaxC = std::max(FMaxC, c);
      FMinR = std::min(FMinR, rr);
      FMaxR = std::max(FMaxR, rr);
    }
    FMargin = second ? RoundEven(FDistToCut * mpix1 * r.ScImg) : RoundEven(FDistToCut * FMpix);
  }
  if (!PrepareOutputBitmap()) {
    SetError(errOutputBitmap, {});
    return false;
  }
  if (run.tris.empty()) {
    SetError(errNoTriangle, {});
    return false;
  }
  const int N = run.Rows();
  ProgressInit(2 * N);
  for (int i = 0; i < N; ++i) ProgressStep();  // the bar starts half full
  for (TWarpTri& t : run.tris) {
    auto fit = [&]() {
      FFit = std::make_unique<TCalcCoefTransf>(3, uint8_t(2));
      for (int j = 0; j < 3; ++j) FFit->SetPoint(j, t.s[j], t.d[j]);
      return FFit->CalcCoefTransf();
    };
    if (!fit()) {
      t.d[1] = {t.d[1].X - 1e-8, t.d[1].Y - 1e-8};
      if (!fit()) {
        SetError(errFit, {});
        return false;
      }
    }
    if (!WarpTriangle(t.d[0], t.d[1], t.d[2])) {
      SetError(errWarp, {});
      return false;
    }
    if (Stopped()) return false;
  }
  return true;
}

bool TProcesareTransf::GlobalPass(bool firstOfTwo) {
  TImgTranRec& r = ImgTranRec;
  const int n = r.CountPctUtl();
  const int w = BmpIn().Width(), h = BmpIn().Height();
  auto fit = [&]() {
    FFit = std::make_unique<TCalcCoefTransf>(n, uint8_t(FTipTransf));
    for (int k = 0; k < n; ++k) FFit->SetPoint(k, r.FPs->GetPoint(k), r.FPd->GetPoint(k));
    return FFit->CalcCoefTransf();
  };
  if (!fit()) {
    SetError(errFit, {});
    return false;
  }
  r.ScImg = FFit->SetScaraTransfImg(h, w);
  ScaleList(*r.FPd, r.ScImg);
  ScaleList(*r.FPnd, r.ScImg);
  if (!fit()) {
    SetError(errFit, {});
    return false;
  }
  FgrosX = FgrosY = 1;
  if (FTipTransf == 2 || FTipTransf == 3) {
    if (FTipTransf == 2)
      FFit->GetImgDimTranslRectAfinaS12(h, w, FHeightOut, FWidthOut, FDximg, FDyimg);
    else
      FFit->GetImgDimTranslRectProiectivaS12(h, w, FHeightOut, FWidthOut, FDximg, FDyimg);
    if (firstOfTwo) {
      double minX = FDximg, minY = FDyimg, maxX = FDximg + FWidthOut, maxY = FDyimg + FHeightOut;
      for (int k = 0; k < n; ++k) {
        const TRealPoint2D p = r.FPd->GetPoint(k);
        maxX = std::max(maxX, p.X + 1);
        minX = std::min(minX, p.X - 1);
        maxY = std::max(maxY, p.Y + 1);
        minY = std::min(minY, p.Y - 1);
      }
      FWidthOut = std::max(RoundEven(maxX - minX), 1);
      FHeightOut = std::max(RoundEven(maxY - minY), 1);
      FDximg = minX;
      FDyimg = minY;
    }
  } else {
    FFit->GetImgDimTranslGrosPixS12(h, w, FHeightOut, FWidthOut, FDximg, FDyimg, FgrosX, FgrosY);
    if (FgrosX == 0) FgrosX = 1;
    if (FgrosY == 0) FgrosY = 1;
  }
  if (FWidthOut < 1 || FWidthOut > kMaxOutSide || FHeightOut < 1 || FHeightOut > kMaxOutSide) {
    SetError(errOutputBitmap, {});
    return false;
  }
  TRealPoint2D o;
  FFit->TransfCooS12(TRealPoint2D{0, 0}, o);
  r.Pcenimg1 = Sub(o, {FDximg, FDyimg});
  if (FDistToCut > -1e-8 && !firstOfTwo) {
    for (int k = 0; k < n; ++k) {
      TRealPoint2D p;
      FFit->TransfCooS12(r.FPs->GetPoint(k), p);
      const int c = int(std::floor(p.X - FDximg)), rr = int(std::floor(p.Y - FDyimg));
      if (k == 0) {
        FMinC = FMaxC = c;
        FMinR = FMaxR = rr;
      }
      FMinC = std::min(FMinC, c);
      FMaxC = std::max(FMaxC, c);
      FMinR = std::min(FMinR, rr);
      FMaxR = std::max(FMaxR, rr);
    }
    FMargin = RoundEven(FDistToCut * FMpix * r.ScImg);
  }
  if (!PrepareOutputBitmap()) {
    SetError(errOutputBitmap, {});
    return false;
  }
  const bool ok = FTipTransf <= 3 ? WarpInverse() : WarpForward();
  if (!ok) {
    SetError(errWarp, {});
    return false;
  }
  if (Stopped()) return false;
  r.Pcenimg2 = {-r.dXpas, -r.dYpas};
  return true;
}

bool TProcesareTransf::PrepareOutputBitmap() {
  try {
    const TBitmap& in = BmpIn();
    const TPixelFormat pf = in.PixelFormat();
    if (pf == pfDevice || pf == pfCustom) return false;
    TBitmap& out = BmpOut();
    out = TBitmap(FWidthOut, FHeightOut, pf);
    out.Palette = in.Palette;
    if (pf == pf1bit && (FOpt.OutsideColor & 0xFFFFFF) != 0) FOpt.OutsideColor = 0xFFFFFF;
    FBpp = out.BitsPerPixel();
    uint8_t cr, cg, cb;
    ColorToRGBBytes(FOpt.OutsideColor, cr, cg, cb);
    if (pf == pf1bit || pf == pf4bit || pf == pf8bit) {
      // The palette entry nearest the colour.
      const QVector<QRgb> pal = out.EffectivePalette();
      int best = 0;
      long bestD = -1;
      for (int i = 0; i < pal.size(); ++i) {
        const long d = std::labs(long(qRed(pal[i])) - cr) + std::labs(long(qGreen(pal[i])) - cg) +
                       std::labs(long(qBlue(pal[i])) - cb);
        if (bestD < 0 || d < bestD) {
          bestD = d;
          best = i;
        }
      }
      for (int y = 0; y < out.Height(); ++y) {
        uint8_t* row = out.ScanLine(y);
        for (int x = 0; x < out.Width(); ++x) {
          if (pf == pf1bit)
            SetPixelBit1(best, x % 8, row[x / 8]);
          else if (pf == pf4bit)
            SetPixelNibble4(best, x % 2, row[x / 2]);
          else
            row[x] = uint8_t(best);
        }
      }
    } else if (pf == pf24bit || pf == pf32bit) {
      const int bpp = pf == pf24bit ? 3 : 4;
      for (int y = 0; y < out.Height(); ++y) {
        uint8_t* p = out.ScanLine(y);
        for (int x = 0; x < out.Width(); ++x, p += bpp) {
          p[0] = cb;
          p[1] = cg;
          p[2] = cr;
          if (bpp == 4) p[3] = 255;
        }
      }
    } else {
      FillBitmap(&out, FOpt.OutsideColor, 255);
    }
    const uint8_t* row = out.ScanLine(0);
    switch (FBpp) {
      case 1: FBack = GetPixelBit1(row[0], 0); break;
      case 4: FBack = GetPixelNibble4(row[0], 0); break;
      case 8: FBack = row[0]; break;
      case 16: FBack = uint32_t(row[0]) | uint32_t(row[1]) << 8; break;
      case 24: FBack = uint32_t(row[0]) | uint32_t(row[1]) << 8 | uint32_t(row[2]) << 16; break;
      case 32: FBack = uint32_t(row[0]) | uint32_t(row[1]) << 8 | uint32_t(row[2]) << 16; break;
      default: FBack = 0;
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TProcesareTransf::IsBackground(const uint8_t* row, int x) const {
  switch (FBpp) {
    case 1: return GetPixelBit1(row[x / 8], x % 8) == FBack;
    case 4: return GetPixelNibble4(row[x / 2], x % 2) == FBack;
    case 8: return row[x] == FBack;
    case 16: return (uint32_t(row[2 * x]) | uint32_t(row[2 * x + 1]) << 8) == FBack;
    case 24:
    case 32: {
      const uint8_t* p = row + x * (FBpp / 8);
      return (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16) == FBack;
    }
    default: return true;
  }
}

void TProcesareTransf::CopyPixel(int sx, int sy, int dx, int dy) {
  const uint8_t* s = (FComposed ? FFirstIn : BmpIn()).ScanLine(sy);
  if (IsBackground(s, sx)) return;
  uint8_t* d = BmpOut().ScanLine(dy);
  switch (FBpp) {
    case 1: SetPixelBit1(GetPixelBit1(s[sx / 8], sx % 8), dx % 8, d[dx / 8]); break;
    case 4: SetPixelNibble4(GetPixelNibble4(s[sx / 2], sx % 2), dx % 2, d[dx / 2]); break;
    default: {
      const int b = FBpp / 8;
      std::copy(s + sx * b, s + sx * b + b, d + dx * b);
    }
  }
}

bool TProcesareTransf::WarpInverse() {
  try {
    const int w = BmpIn().Width(), h = BmpIn().Height();
    ProgressInit(ImgTransfOption == 1 ? 2 * FHeightOut : FHeightOut);
    const float hx = float(w) / 2, hy = float(h) / 2;
    const float ox = float(FDximg + 0.5), oy = float(FDyimg + 0.5);
    for (int r = FHeightOut - 1; r >= 0; --r) {
      if (Stopped()) return true;
      ProgressStep();
      const float y = float(FHeightOut - r - 1) + oy;
      for (int c = FWidthOut - 1; c >= 0; --c) {
        int32_t X1, Y1;
        FFit->TransfCooImgS21(float(c) + ox, y, hx, hy, X1, Y1);
        const int sr = h - Y1 - 1;
        if (sr >= 0 && sr < h && X1 >= 0 && X1 < w) CopyPixel(X1, sr, c, r);
      }
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TProcesareTransf::WarpForward() {
  try {
    const int w = BmpIn().Width(), h = BmpIn().Height();
    ProgressInit(h);
    const float hx = float(w) / 2, hy = float(h) / 2;
    const float dx = float(FDximg), dy = float(FDyimg);
    const int b = FBpp / 8;
    for (int i = h - 1; i >= 0; --i) {
      if (Stopped()) return true;
      ProgressStep();
      const float y = float(h - i - 1);
      const uint8_t* s = BmpIn().ScanLine(i);
      for (int c = w - 1; c >= 0; --c) {
        if (IsBackground(s, c)) continue;
        for (int ky = 0; ky < FgrosY; ++ky)
          for (int kx = 0; kx < FgrosX; ++kx) {
            int32_t X2, Y2;
            // Sub-positions at the centres of the footprint's cells: a
            // pixel taken at its corner would land half a pixel off.
            FFit->TransfCooImgS12(float(c) + (float(kx) + 0.5f) / FgrosX - hx,
                                  y + (float(ky) + 0.5f) / FgrosY - hy, dx, dy, X2, Y2);
            const int orow = FHeightOut - Y2 - 1;
            if (orow < 0 || orow >= FHeightOut || X2 < 0 || X2 >= FWidthOut) continue;
            uint8_t* d = BmpOut().ScanLine(orow);
            if (FBpp == 1)
              SetPixelBit1(GetPixelBit1(s[c / 8], c % 8), X2 % 8, d[X2 / 8]);
            else if (FBpp == 4)
              SetPixelNibble4(GetPixelNibble4(s[c / 2], c % 2), X2 % 2, d[X2 / 2]);
            else if (b > 0)
              std::copy(s + c * b, s + c * b + b, d + X2 * b);
          }
      }
    }
    ProgressFinish();
    return true;
  } catch (const std::exception&) {
    ProgressFinish();
    return false;
  }
}

bool TProcesareTransf::WarpTriangle(const TRealPoint2D& p0, const TRealPoint2D& p1,
                                    const TRealPoint2D& p2) {
  try {
    const int w = BmpIn().Width(), h = BmpIn().Height();
    int pc[4], pr[4];
    const TRealPoint2D* v[3] = {&p0, &p1, &p2};
    for (int j = 0; j < 3; ++j) {
      pc[j] = RoundEven(v[j]->X - FDximg);
      pr[j] = FHeightOut - RoundEven(v[j]->Y - FDyimg) - 1;
    }
    pc[3] = pc[0];
    pr[3] = pr[0];
    const int rmin = std::max(std::min({pr[0], pr[1], pr[2]}), 0);
    const int rmax = std::min(std::max({pr[0], pr[1], pr[2]}), FHeightOut - 1);
    auto span = [&](int row, int& left, int& right) {
      left = right = 0;
      bool first = true;
      for (int e = 0; e < 3; ++e) {
        int rl = pr[e], cl = pc[e], rh = pr[e + 1], ch = pc[e + 1];
        if (rl > rh) {
          std::swap(rl, rh);
          std::swap(cl, ch);
        }
        if (rl == rh) {
          if (rl == row) {
            left = std::min(cl, ch);
            right = std::max(cl, ch);
            return;
          }
          continue;
        }
        if (row < rl || row > rh) continue;
        const int x = TruncInt(double(int64_t(row - rl) * (ch - cl)) / double(rh - rl) + cl);
        if (first) {
          left = right = x;
          first = false;
        } else if (x != left) {
          right = x;
        }
      }
      if (left > right) std::swap(left, right);
    };
    const float hx = float(w) / 2, hy = float(h) / 2;
    const float ox = float(FDximg + 0.5), oy = float(FDyimg + 0.5);
    const int w0 = FComposed ? FFirstIn.Width() : w, h0 = FComposed ? FFirstIn.Height() : h;
    const float hx0 = float(w0) / 2, hy0 = float(h0) / 2;
    for (int r = rmax; r >= rmin; --r) {
      if (Stopped()) return true;
      ProgressStep();
      int left, right;
      span(r, left, right);
      left = std::max(left, 0);
      right = std::min(right, FWidthOut - 1);
      const float y = float(FHeightOut - r - 1) + oy;
      for (int c = right; c >= left; --c) {
        int32_t X1, Y1;
        if (FComposed) {
          // The triangle's place in the first pass's output (centred there),
          // then that pass's fit back into the original image.
          TRealPoint2D m;
          FFit->TransfCooS21(TRealPoint2D{double(float(c) + ox), double(y)}, m);
          FFirstFit->TransfCooImgS21(float(m.X + FFirstOrigin.X), float(m.Y + FFirstOrigin.Y), hx0, hy0, X1, Y1);
          const int sr = h0 - Y1 - 1;
          if (sr >= 0 && sr < h0 && X1 >= 0 && X1 < w0) CopyPixel(X1, sr, c, r);
          continue;
        }
        FFit->TransfCooImgS21(float(c) + ox, y, hx, hy, X1, Y1);
        const int sr = h - Y1 - 1;
        if (sr >= 0 && sr < h && X1 >= 0 && X1 < w) CopyPixel(X1, sr, c, r);
      }
    }
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

bool TProcesareTransf::CropOutput(int left, int top, int right, int bottom) {
  if (left > right) std::swap(left, right);
  if (top > bottom) std::swap(top, bottom);
  TBitmap& out = BmpOut();
  const QRect own(0, 0, out.Width(), out.Height());
  QRect want(QPoint(left, top), QPoint(right - 1, bottom - 1));
  if (right <= left || bottom <= top || !own.intersects(want)) return false;
  want = want.intersected(own);
  if (want == own) return true;
  ProgressInit(100);
  ProgressMarquee();
  try {
    TBitmap cut(want.width(), want.height(), out.PixelFormat());
    cut.Palette = out.Palette;
    CopyBitmapRect(&out, &cut, want, 0, 0);
    out = std::move(cut);
  } catch (const std::bad_alloc&) {
    ProgressFinish();
    return false;
  }
  ProgressFinish();
  return true;
}

}  // namespace plovit::imagery
