#include "CheckDrawLsp.h"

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

}  // namespace

bool WriteContourSCLsp(const QString& fileName, const TPoly2D& contour, const TDrawLayer& contourLayer,
                       const std::vector<const TPoly2D*>& localities, const TDrawLayer& localityLayer) {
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
  MakeLayer(lsp, contourLayer);
  bool anyLocality = false;
  for (const TPoly2D* p : localities) anyLocality |= p && p->Count() >= 3;
  if (anyLocality) MakeLayer(lsp, localityLayer);
  for (const TPoly2D* p : localities) {
    if (!p || p->Count() < 3) continue;
    TPoint3DArray pts;
    p->CopyTo(pts, 0);
    lsp.AddPoly3D(pts, true, kContourColor, localityLayer.Name);
    lsp.AddZoomEnt(QStringLiteral("(entlast)"));
  }
  TPoint3DArray pts;
  contour.CopyTo(pts, 0);
  lsp.AddPoly3D(pts, true, kContourColor, contourLayer.Name);
  lsp.AddZoomEnt(QStringLiteral("(entlast)"));
  lsp.DoneParamLisp();
  return lsp.CloseLspFile();
}

}  // namespace plovit::cadastre
