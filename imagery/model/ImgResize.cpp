#include "ImgResize.h"

#include "ImgJoin.h"

#include <cmath>

namespace plovit::imagery {

namespace {

int RoundEven(double v) { return int(std::nearbyint(v)); }

QString RszNum(double v) { return QString::number(v, 'g', 16).trimmed(); }

}  // namespace

void TRszFields::Reset(int32_t w, int32_t h) {
  W = w;
  H = h;
  Wprc = Hprc = 100;
  Wpix = w;
  Hpix = h;
}

void TRszFields::EditWprc(double p) {
  Wprc = p;
  Wpix = RoundEven(W * p / 100);
  if (KeepRatio) {
    Hprc = p;
    Hpix = RoundEven(H * p / 100);
  }
}

void TRszFields::EditWpix(double w) {
  Wpix = w;
  const double c = W > 0 ? RoundEven(w) * 100.0 / W : 100;
  Wprc = c;
  if (KeepRatio) {
    Hprc = Wprc;
    Hpix = RoundEven(H * c / 100);
  }
}

void TRszFields::EditHprc(double p) {
  Hprc = p;
  Hpix = RoundEven(H * p / 100);
  if (KeepRatio) {
    Wprc = p;
    Wpix = RoundEven(W * p / 100);
  }
}

void TRszFields::EditHpix(double h) {
  Hpix = h;
  const double c = H > 0 ? RoundEven(h) * 100.0 / H : 100;
  Hprc = c;
  if (KeepRatio) {
    Wprc = Hprc;
    Wpix = RoundEven(W * c / 100);
  }
}

int TRszFields::NewW() const { return RoundEven(Wpix); }
int TRszFields::NewH() const { return RoundEven(Hpix); }

void ResizedPixelSizes(bool keepPosition, int32_t wpix, int32_t hpix, int newW, int newH, double& dpixU,
                       double& dpixV) {
  if (!keepPosition || newW <= 0 || newH <= 0) return;
  // Each axis by its own count, so that the extent stays on both. Scaling
  // square pixels by the width's ratio alone would, for a resize out of
  // proportion (1000 x 600 to 500 x 200), give the image a V extent of 200 x
  // 0.2 = 40 units instead of 60: the image would no longer cover its place in
  // the drawing though "keep the position" was asked.
  dpixU = dpixU * wpix / newW;
  dpixV = dpixV * hpix / newH;
}

void TProcesareResize::DoResizeImage() {
  JoinDone = false;
  SyncButtonCaption();
  if (ImgRecords.isEmpty()) {
    ShowStepText(0);
    return;
  }
  ReadImgTranRec(0);
  TImgTranRec& r = ImgTranRec;
  const int32_t w0 = r.wpix, h0 = r.hpix;
  if (!LoadJobImage()) return;
  if (!PrepareJobImage()) return;
  ShowStepText(7);
  const int W = Options().WidthPrev, H = Options().HeigthPrev;
  if (W <= 0 || H <= 0) {
    SetError(errNoPixels, {});
    return;
  }
  TBitmap& in = BmpIn();
  TBitmap out(W, H, PixelFormatFin() == pfCustom || PixelFormatFin() == pfDevice ? in.PixelFormat()
                                                                                    : PixelFormatFin());
  out.Palette = in.Palette;
  TImgJoin j;
  if (!j.SetDestBmp(&out, 0x000000, Options().CalitInterp)) return;
  ProgressInit(100);
  ProgressMarquee();
  j.OnRow = [this](int) {
    if (Stopped()) StopGdiPlusDrawing();
  };
  j.ResizeBmp(in);
  ProgressFinish();
  if (Stopped() || j.StopStatus()) return;
  if (j.ErrStatus()) {
    SetError(errResample, {});
    return;
  }
  j.EndDraw();
  if (!SaveWithBackup(out)) return;
  double du = r.dpixU, dv = r.dpixV;
  ResizedPixelSizes(Options().KeepPosCoo, w0, h0, W, H, du, dv);
  const QStringList lines{QString::number(W), QString::number(H), QStringLiteral("F"), RszNum(r.PInsOrg.X),
                          RszNum(r.PInsOrg.Y), RszNum(du), RszNum(dv)};
  if (!AppendResultRecord(lines)) {
    // No record may name a file the job did not leave: a stop after the
    // save takes the original back.
    if (Stopped()) RollBackSave();
    return;
  }
  JoinDone = true;
  ShowStepText(0);
}

}  // namespace plovit::imagery
