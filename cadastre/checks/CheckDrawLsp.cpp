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

}  // namespace plovit::cadastre
