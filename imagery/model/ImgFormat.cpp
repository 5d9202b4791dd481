#include "ImgFormat.h"

#include "ImageIO.h"

#include <QFileInfo>

namespace plovit::imagery {

QString UniqueFileName(const QString& fileName) {
  if (!QFileInfo::exists(fileName) && !QFileInfo(fileName).isSymLink()) return fileName;
  const QFileInfo fi(fileName);
  const QString dir = fi.path() + QLatin1Char('/'), base = fi.completeBaseName();
  const QString ext = fi.suffix().isEmpty() ? QString() : QLatin1Char('.') + fi.suffix();
  for (int n = 1;; ++n) {
    const QString c = dir + base + QLatin1Char('_') + QString::number(n) + ext;
    if (!QFileInfo::exists(c) && !QFileInfo(c).isSymLink()) return c;
  }
}

void TProcesareFormat::MakeOutputNameUnique() {
  TImgTranRec& r = ImgTranRec;
  const QString in = QFileInfo(r.ImgFileNameIn).absoluteFilePath();
  const QString out = QFileInfo(r.ImgFileNameOut).absoluteFilePath();
  if (out == in) return;
  const QString unique = UniqueFileName(out);
  if (unique == out) return;
  r.ImgFileNameOut = unique;
  if (!r.DForg.isEmpty())
    r.DForg = QFileInfo(r.DForg).path() == QLatin1String(".") && !r.DForg.contains(QLatin1Char('/'))
                  ? QFileInfo(unique).fileName()
                  : QFileInfo(r.DForg).path() + QLatin1Char('/') + QFileInfo(unique).fileName();
}

void TProcesareFormat::DoSchimbaFormat() {
  if (!LoadJobImage()) return;
  MakeOutputNameUnique();
  if (!PrepareJobImage()) return;
  if (Options().TipMirror == 1 || Options().TipMirror == 2) {
    ShowStepText(6);
    if (!MirrorImage(Options().TipMirror, BmpIn(), this, true)) {
      SetError(errMirror, {});
      return;
    }
    FModifBmpIn = true;
    if (Stopped()) return;
  }
  if (!SaveWithBackup(BmpIn())) return;
  const QStringList lines{QString::number(BmpIn().Width()), QString::number(BmpIn().Height())};
  if (!AppendResultRecord(lines)) {
    if (Stopped()) RollBackSave();
    return;
  }
  ShowStepText(0);
}

void TProcesareFormat::DoCompressTiff() {
  ProgressInit(100);
  ProgressMarquee();
  if (!LoadJobImage()) return;
  MakeOutputNameUnique();
  TBitmap& b = BmpIn();
  if (b.Width() == 0 || b.Height() == 0) {
    SetError(errNoPixels, {});
    return;
  }
  TPixelFormat want = Options().PixelFormatOut == pfCustom ? b.PixelFormat() : Options().PixelFormatOut;
  const TPixelFormat fin = documents::PixelFormatForImageKind(ImgTranRec.ImgFileNameOut, want);
  if (want < b.PixelFormat()) {
    const QString name = ColorDepthName(want);
    ShowStepText(4, QLatin1Char(' ') + name);
    if (!ReduceColorDepth(want, fin, b, this, false)) {
      SetError(errDepth, name);
      return;
    }
    FModifBmpIn = true;
    if (Stopped()) return;
  }
  if (ImgSaveDpi > 0) {
    // The resolution the save takes over.
    documents::TImageIO res(ImgTranRec.ImgFileNameOut);
    res.SetDpiX(ImgSaveDpi);
    res.SetDpiY(ImgSaveDpi);
  }
  // A compression job always rewrites the file: compressed, beside the
  // source, then renamed over it (its original kept as the backup).
  SaveWithBackup(b);
  ProgressFinish();
  if (!Stopped()) ShowStepText(0);
}

}  // namespace plovit::imagery
