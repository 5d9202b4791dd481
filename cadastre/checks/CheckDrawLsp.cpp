#include "CheckDrawLsp.h"

#include <QFileInfo>

#include "FontMeasure.h"
#include "LspContainer.h"

namespace plovit::cadastre {

bool WritePolysLsp(const QString& fileName, const std::vector<const TPoly2D*>& polys, int32_t color, bool zoomToLast) {
  documents::TLspContainer lsp;
  lsp.OpenLspFile(fileName, false);
  lsp.InitParamLisp(QStringLiteral("Plovit"));
  int drawn = 0;
  for (const TPoly2D* p : polys) {
    if (!p || p->Count() < 2) continue;
    TPoint3DArray pts;
    p->CopyTo(pts, 0);
    lsp.AddPoly3D(pts, true, color, QString());
    ++drawn;
  }
  if (drawn == 0) return false;
  if (zoomToLast) lsp.AddZoomEnt(QStringLiteral("(entlast)"));
  lsp.DoneParamLisp();
  return lsp.CloseLspFile();
}

namespace {

void MakeLayer(documents::TLspContainer& lsp, const TDrawLayer& l) {
  if (l.Name.isEmpty()) return;
  lsp.MakeSetLayer(l.Name, l.Color, l.LineWeight, true, true, false, false);
  lsp.MakeLayerOn(l.Name);
}

QString BlockName(const QString& file) { return QFileInfo(file).completeBaseName(); }
QString BlockFolder(const QString& file) {
  const QString dir = QFileInfo(file).path();
  return dir.endsWith(u'/') ? dir : dir + u'/';
}

// The block's definition brought into the drawing: inserted at the origin on
// layer "0" at scale 1 and deleted again.
void DefineBlock(documents::TLspContainer& lsp, const TContourLabel& label) {
  lsp.AddInsertBlock(BlockName(label.BlockFile), BlockFolder(label.BlockFile), QStringLiteral("0"), 0, 0, 0, 1, true);
}

// The label at the outline's centroid, the old labels inside its extent gone.
void PlaceLabel(documents::TLspContainer& lsp, const TContourLabel& label, const TPoly2D& outline,
                const QString& text, double widthFactor) {
  TPt2DRec lo, hi;
  double cx = 0, cy = 0, orient = 0;
  outline.GetMinMax(lo, hi);
  outline.CalcCentroid(cx, cy, orient);
  lsp.AddInserBlockWithAttr(BlockName(label.BlockFile), BlockFolder(label.BlockFile), label.Layer.Name, cx, cy, 0,
                            label.Scale, widthFactor, true, lo.X, lo.Y, hi.X, hi.Y, text, label.Attribute);
}

bool HasLabel(const TContourLabel* l) { return l && !l->BlockFile.isEmpty() && !l->Attribute.isEmpty(); }

}  // namespace

bool WriteContourSCLsp(const QString& fileName, const TPoly2D& contour, const TDrawLayer& contourLayer,
                       const std::vector<const TPoly2D*>& localities, const TDrawLayer& localityLayer,
                       const TContourLabel* contourLabel, const QString& contourText,
                       const TContourLabel* localityLabel, const QStringList& localityNames) {
  if (contour.Count() < 3) return false;
  documents::TLspContainer lsp;
  lsp.OpenLspFile(fileName, false);
  lsp.InitParamLisp(QStringLiteral("Plovit"));
  // The functions the layer calls use.
  lsp.AddFunctionGetCulEnt();
  lsp.AddFunctionGetValidLW();
  lsp.AddFunctionSetLayTrueColor();
  lsp.AddFunctionMakeLay();
  lsp.AddFunctionLayOn();
  const bool sectorLabel = HasLabel(contourLabel) && !contourText.isEmpty();
  const bool locLabels = HasLabel(localityLabel) && !localityNames.isEmpty();
  if (sectorLabel || locLabels) {
    // The calls the label blocks use.
    lsp.AddFunctionDelBlockNameInWin();
    lsp.AddFunctionDelBlockWithAttr();
    lsp.AddFunctionInsertBlkWithAtrib(1);
  }
  MakeLayer(lsp, contourLayer);
  bool anyLocality = false;
  for (const TPoly2D* p : localities) anyLocality |= p && p->Count() >= 3;
  if (anyLocality) MakeLayer(lsp, localityLayer);
  if (anyLocality && locLabels) {
    MakeLayer(lsp, localityLabel->Layer);
    DefineBlock(lsp, *localityLabel);
  }
  for (size_t i = 0; i < localities.size(); ++i) {
    const TPoly2D* p = localities[i];
    if (!p || p->Count() < 3) continue;
    TPoint3DArray pts;
    p->CopyTo(pts, 0);
    lsp.AddPoly3D(pts, true, kContourColor, localityLayer.Name);
    lsp.AddZoomEnt(QStringLiteral("(entlast)"));
    if (locLabels && int(i) < localityNames.size() && !localityNames.at(int(i)).isEmpty())
      PlaceLabel(lsp, *localityLabel, *p, localityNames.at(int(i)), 0);
  }
  TPoint3DArray pts;
  contour.CopyTo(pts, 0);
  lsp.AddPoly3D(pts, true, kContourColor, contourLayer.Name);
  lsp.AddZoomEnt(QStringLiteral("(entlast)"));
  if (sectorLabel) {
    if (!contourLabel->Layer.Name.isEmpty()) {
      lsp.MakeSetLayer(contourLabel->Layer.Name, contourLabel->Layer.Color, -3, true, true, false, false);
      lsp.MakeLayerOn(contourLabel->Layer.Name);
      lsp.SetCurrentLayer(contourLabel->Layer.Name);
    }
    DefineBlock(lsp, *contourLabel);
    // The sector number narrowed to the attribute's width.
    const double factor = contourLabel->MaxWidth > 1e-8 ? GetTextWidthFactor(contourText, contourLabel->MaxWidth) : 0;
    PlaceLabel(lsp, *contourLabel, contour, contourText, factor);
  }
  lsp.DoneParamLisp();
  return lsp.CloseLspFile();
}

}  // namespace plovit::cadastre
