// Shared pieces of the transformation job's tests: a 24-bit image with
// coloured dots at the control points, the job record of an image lying in
// the drawing (lower-left corner, pixel size, rotation), a job run to its end
// and the result record read back.
#pragma once

#include "ImageIO.h"
#include "ImgTransform.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace plovit::imagery::test {

struct TSilentView : TJobView {
  void ShowStep(bool, const QString&) override {}
  void SetButtonCaption(const QString&) override {}
  void ProgressInit(int) override {}
  void ProgressMarquee() override {}
  void ProgressPosition(int) override {}
  void ProgressClear() override {}
};

// Where an image lies in the drawing: its pixel (u, v) frame (u along the
// rows, v up, in drawing units from the lower-left corner) turned by Rot
// about that corner at (X0, Y0).
struct TPlacement {
  int W = 0, H = 0;
  double D = 1, X0 = 0, Y0 = 0, Rot = 0;
  TRealPoint2D ToDrawing(double u, double v) const {
    const double c = std::cos(Rot), s = std::sin(Rot);
    return {X0 + u * c - v * s, Y0 + u * s + v * c};
  }
  // The centre of pixel (col, row), rows from the top.
  TRealPoint2D PixelCentre(double col, double row) const {
    return ToDrawing((col + 0.5) * D, (H - row - 0.5) * D);
  }
};

inline QRgb DotColour(int k) { return qRgb(40 + 23 * k, 200 - 17 * k, 30 + 41 * (k % 5)); }

// A white 24-bit image with a 3 × 3 dot of DotColour(k) centred on pixel k.
inline TBitmap DotImage(int w, int h, const std::vector<std::pair<int, int>>& px) {
  TBitmap b(w, h, pf24bit);
  for (int y = 0; y < h; ++y) std::fill(b.ScanLine(y), b.ScanLine(y) + 3 * w, uint8_t(255));
  for (size_t k = 0; k < px.size(); ++k) {
    const QRgb c = DotColour(int(k));
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        uint8_t* p = b.ScanLine(px[k].second + dy) + 3 * (px[k].first + dx);
        p[0] = uint8_t(qBlue(c));
        p[1] = uint8_t(qGreen(c));
        p[2] = uint8_t(qRed(c));
      }
  }
  return b;
}

inline bool SaveImage(const QString& file, TBitmap b) {
  documents::TImageIO io(file);
  return io.SaveBmpToImgFile(&b, false);
}

// The job record of the image with control points from source pixel centres
// to the drawing targets, every point used.
inline void SetTransformRecord(const QString& file, const TPlacement& pl,
                               const std::vector<TRealPoint2D>& sources,
                               const std::vector<TRealPoint2D>& targets) {
  TImgTranRec& r = ImgTranRec;
  r.Clear();
  r.ImgFileNameIn = file;
  r.DForg = file;
  r.NumeImg = QStringLiteral("ortho");
  r.HandleImg = QStringLiteral("2A");
  r.wpix = pl.W;
  r.hpix = pl.H;
  r.dpixU = r.dpixV = pl.D;
  r.rotU = r.rotV = pl.Rot;
  r.Pcolt[0] = pl.ToDrawing(0, 0);
  r.Pcolt[1] = pl.ToDrawing(pl.W * pl.D, 0);
  r.Pcolt[2] = pl.ToDrawing(0, pl.H * pl.D);
  r.Pcolt[3] = pl.ToDrawing(pl.W * pl.D, pl.H * pl.D);
  r.PInsOrg = r.Pcolt[0];
  for (size_t k = 0; k < sources.size(); ++k) {
    r.Ps->AddPoint(sources[k]);
    r.Pd->AddPoint(targets[k]);
    r.PctUtilizat->AddBool(true);
  }
}

inline int RunTransform(int option, const TJobOptions& o, TBitmap* ext = nullptr) {
  static TSilentView view;
  ImgErrCode = 0;
  ImgErrText.clear();
  ImgTransfOption = option;
  auto* job = new TProcesareTransf(&view, o, ext);
  bool done = false;
  job->ThreadDone = [&](TProcesareSeparata*) { done = true; };
  job->Start();
  QElapsedTimer t;
  t.start();
  while (!done && t.elapsed() < 60000) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  EXPECT_TRUE(done);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  return ImgErrCode;
}

// The result file's lines (UTF-16 with its mark); empty when there is none.
inline QStringList ResultLines(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  const QByteArray b = f.readAll();
  if (!b.startsWith("\xFF\xFE")) return {QStringLiteral("<no mark>")};
  QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2),
                                    (b.size() - 2) / 2);
  QStringList l = text.split(QStringLiteral("\r\n"));
  if (!l.isEmpty() && l.last().isEmpty()) l.removeLast();
  return l;
}

// The new image's placement from its result record (lines 6 to 10).
inline TPlacement PlacementOf(const QStringList& rec) {
  TPlacement p;
  p.W = rec[6].toInt();
  p.H = rec[7].toInt();
  p.D = rec[8].toDouble();
  p.Rot = rec[9].toDouble();
  const QStringList q = rec[10].split(QLatin1Char(' '));
  p.X0 = q[0].toDouble();
  p.Y0 = q[1].toDouble();
  return p;
}

}  // namespace plovit::imagery::test
