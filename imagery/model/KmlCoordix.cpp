#include "CoordixLib.h"
#include "KmlDraw.h"

namespace plovit::imagery {

bool TransformThroughModel(const QString& modelFile, int modelIndex, bool reversed, const QString& gridFolder,
                           std::vector<Point3DRec>& pts, QString& error, bool timeDependent, double epochT0,
                           double epochT) {
  frame::TTransformPoints tp(modelFile, modelIndex, 1, reversed, gridFolder);
  if (!tp.ModelIsLoaded()) {
    error = QStringLiteral("The transformation model %1 of %2 cannot be loaded.").arg(modelIndex).arg(modelFile);
    return false;
  }
  if (timeDependent) {
    tp.SetEpochT0(epochT0);
    tp.SetEpochT(epochT);
  }
  for (size_t i = 0; i < pts.size(); ++i)
    tp.AddCooPoint(QStringLiteral("P%1").arg(i + 1), pts[i].X, pts[i].Y, pts[i].Z, QString());
  if (!tp.ApplyTransformation(nullptr, true)) {
    error = tp.LastError().isEmpty() ? QStringLiteral("The transformation failed.") : tp.LastError();
    return false;
  }
  if (tp.CountCooPoints() != static_cast<int>(pts.size())) {
    error = QStringLiteral("The transformation gave %1 points for %2.").arg(tp.CountCooPoints()).arg(pts.size());
    return false;
  }
  for (size_t i = 0; i < pts.size(); ++i) {
    QString name, code;
    if (!tp.GetCooPoint(static_cast<int>(i), name, pts[i].X, pts[i].Y, pts[i].Z, code)) {
      error = QStringLiteral("The transformed point %1 cannot be read.").arg(i + 1);
      return false;
    }
  }
  return true;
}

}  // namespace plovit::imagery

#include <QFile>

#include "LspContainer.h"

namespace plovit::imagery {

bool DrawKmlFile(const TKmlDrawJob& job, TKmlReader& r, QString& error, int* errNo) {
  error.clear();
  if (errNo) *errNo = 0;
  r.Clear();
  {
    QFile f(job.lspFile);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      error = QStringLiteral("The script %1 cannot be written: %2").arg(job.lspFile, f.errorString());
      return false;
    }
  }
  TXmlDoc doc;
  if (!LoadKmlDocument(job.kmlFile, doc, error, errNo)) return false;
  if (!r.ReadDocument(doc)) {
    error = QStringLiteral("The file „%1” holds no point, line or polygon to draw.").arg(job.kmlFile);
    if (errNo) *errNo = kKmlErrNothingToDraw;
    return false;
  }
  Point2DRec pmin, pmax;
  QString why;
  const auto transform = [&](std::vector<Point3DRec>& pts) {
    return TransformThroughModel(job.modelFile, job.modelIndex, job.reversed, job.gridFolder, pts, why);
  };
  if (!TransformKmlEntities(r, transform, pmin, pmax)) {
    error = why.isEmpty() ? QStringLiteral("The transformation failed.") : why;
    return false;
  }
  documents::TLspContainer w;
  w.OpenLspFile(job.lspFile, false);
  WriteKmlEntities(w, r.polys, pmin, pmax, job.lsp);
  if (!w.CloseLspFile()) {
    error = QStringLiteral("The script %1 cannot be saved.").arg(job.lspFile);
    return false;
  }
  return true;
}

}  // namespace plovit::imagery
