// The current-number and postal-number scripts of a work and the outline
// list of its rows (see WorkLspNr.h).
#include "WorkLspNr.h"

#include "FileDocCad.h"
#include "WorkPoints.h"

#include "ConvVal.h"
#include "EntMake.h"
#include "FisUtil.h"
#include "FontMeasure.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LspContainer.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "VudGlobals.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <limits>

namespace plovit::cadastre {

namespace {

// The row's own property read from column 10 (a sector work's property, the
// first of a multiple-cadastre row's list).
struct TNrRowProp {
  TImobil Imob;
  TImobile Imobile;
  TImobil* Own = nullptr;
  TNrRowProp(const QString& csv, bool sect) {
    if (csv.isEmpty()) return;
    if (sect) {
      if (Imob.LoadFromCsvString(csv, ChCsvGrid)) Own = &Imob;
    } else if (Imobile.LoadFromCsvString(csv, ChCsvGrid) && Imobile.Count() > 0) {
      Own = Imobile.GetImobil(0);
    }
  }
};

// The row's polygon: the outline of column 1 (without a grid, the work's
// outline list) when it has points, else the land of the property; an
// outline of no area counts as none.
void NrRowPoly(const TFileDocCad& doc, int row, const TImobil* own, TPoly2D& out) {
  out.Clear();
  if (const TParcela* p = doc.Rows().Outline(row); p && p->CountPoint() > 0) p->SaveToPoly2D(&out);
  else if (const auto& l = doc.LstPoly(); !doc.Rows().Outline(row) && row >= 0 && size_t(row) < l.size() &&
                                          l[size_t(row)] && l[size_t(row)]->Count() > 0)
    out.CopyFrom(l[size_t(row)].get());
  if (out.Count() == 0 && own && own->HasTeren()) own->GetParcelaTeren()->SaveToPoly2D(&out);
  out.SetClosed(true);
  if (out.Count() > 0 && !(out.Area() > 0.0001)) out.Clear();
}

struct TNrScript {
  bool Post = false;
  QString File, Font;
  int Kind = 0;
  double ProcDist = 50, DistLim = 0, LngMax = 0;
  QString BlkFile, BlkName, BlkPath, Attr, NoText;
  int32_t SirSupUAT = 0;
  double Htxt = 2, Wtxt = 1, Deti = 0.5, ScPlan = 1000;
};

// What a stopped or empty run leaves: an empty script, false.
bool NrScriptDropped(documents::TLspContainer& lsp, const QString& file) {
  lsp.Clear();
  CreateEmptyFile(file);
  return false;
}

bool SaveNrScript(TFileDocCad& doc, const TNrScript& a) {
  TWorkRowStore& rows = doc.Rows();
  const int first = std::max(1, rows.FixedRows()), last = rows.RowCount() - 1;
  if (last < first || rows.IsEmpty()) return false;
  if (!QFileInfo::exists(a.BlkFile)) {
    ShowMsgVUD(100, a.BlkFile);
    return false;
  }
  const bool sect = doc.IsSectCad();
  const double f = a.ScPlan / 1000.0, h = a.Htxt * f, deti = a.Deti * f;
  const auto goOn = WorkStopWatch();
  TWorkProgressRun bar(doc.Progress(), 2 * (last - first + 1));
  // the prologue and the routines
  documents::TLspContainer lsp;
  lsp.OpenLspFile(a.File, false);
  lsp.InitParamLisp(QStringLiteral("PLOVIT"),
                    QStringLiteral("(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 1))(qqip \"\" 100 T)"),
                    QStringLiteral("(qqsp)(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 0))"));
  lsp.AddFunctionsFor({"GetCulLay", "GetValidW", "MakeLay", "LayOn", "IBK_1", "DelBlockNameInWin", "DelBlockWithAttr",
                       "RotLastEnt"},
                      TLspLibArgs());
  lsp.WriteLnText(LspSetColor(256));
  // the layer
  const int item = a.Post ? 6 : sect ? 3 : 1;
  const auto& os = doc.OptSectCad();
  const auto& oc = doc.OptCadMulti();
  const cadastre::TLstLayDraw& lays = sect ? os.LstLayDraw : oc.LstLayDraw;
  QString lay;
  if (item < lays.GetCountLay()) {
    lay = sect ? os.GetLayName(item, a.SirSupUAT, doc.Info().Siruta, doc.NumeUAT, doc.Info().SectNr)
               : oc.GetLayName(item, a.SirSupUAT, doc.Info().Siruta, doc.NumeUAT);
    if (!lay.isEmpty()) {
      const cadastre::TItemLay it = lays.GetItemLay(item);
      lsp.MakeSetLayer(lay, it.Cul, it.Gros, true, true, false);
      lsp.MakeLayerOn(lay);
    }
  }
  // first pass: the polygons, their extent, the postal data
  std::vector<TNrPostRowInfo> info(size_t(last + 1));
  double x0 = std::numeric_limits<double>::max(), y0 = x0, x1 = -x0, y1 = -x0;
  for (int r = first; r <= last; ++r) {
    if (goOn && !goOn()) return NrScriptDropped(lsp, a.File);
    if (doc.Progress()) doc.Progress()->Step();
    TNrRowProp prop(doc.GetCell(wcImobil, r), sect);
    TNrPostRowInfo& ri = info[size_t(r)];
    NrRowPoly(doc, r, prop.Own, ri.Poly);
    for (int i = 0; i < ri.Poly.Count(); ++i) {
      const TPt2DRec p = ri.Poly.GetPoint(i);
      x0 = std::min(x0, p.X), x1 = std::max(x1, p.X), y0 = std::min(y0, p.Y), y1 = std::max(y1, p.Y);
    }
    if (!a.Post) continue;
    ri.Street = QString::fromLatin1(UnicodeToAscii(doc.GetCell(wcStrada, r))).toUpper();
    const TParcela* land = prop.Own ? prop.Own->GetParcelaTeren() : nullptr;
    ri.Categ = land ? land->GetFirstCategFol() : 255;
    ri.DestTeren = prop.Own ? prop.Own->FAddress.DestTerenType() : 255;
    ri.NrPost = doc.GetCell(wcNrPostal, r);
    if (ri.NrPost.isEmpty() && ri.Categ == 2) ri.NrPost = a.NoText;
  }
  const bool front = a.Post && (a.Kind < 0 || a.Kind > 4);
  TOverlapLat overlap;
  if (a.Post && !NrPostSharedSides(info, a.Kind > 4 && last + 1 > 2, overlap, goOn))
    return NrScriptDropped(lsp, a.File);
  // the window: the outlines, and beyond them what a number placed outside
  // them may reach, so that the old blocks of a second run go too
  if (x0 <= x1) {
    const double m = 2 * h + (front ? a.DistLim * f : 0);
    x0 -= m, y0 -= m, x1 += m, y1 += m;
    lsp.AddZoomWin(x0, y0, x1, y1);
    lsp.AddDelBlockInsideWin(a.BlkName, x0, y0, x1, y1);
  }
  // The folder ends with its separator: the script joins it to the name.
  QString folder = a.BlkPath;
  if (!folder.endsWith(u'/')) folder += u'/';
  lsp.AddInsertBlock(a.BlkName, folder, QStringLiteral("0"), 0, 0, 0, 1, true);
  // last pass: the blocks
  const bool infoOn = WorkLspInfoLabelOn(doc);
  int written = 0, lastPct = -1;
  for (int r = first; r <= last; ++r) {
    if (goOn && !goOn()) return NrScriptDropped(lsp, a.File);
    if (doc.Progress()) doc.Progress()->Step();
    if (const int pct = int(100.0 * (r - first + 1) / (last - first + 1)); pct != lastPct) {
      lastPct = pct;
      lsp.WriteLnText(QStringLiteral("(qqcp)(redraw)"));
    }
    TNrPostRowInfo& ri = info[size_t(r)];
    const QString text = a.Post ? ri.NrPost : QString::number(r);
    if (text.isEmpty() || !ri.HasPoly()) continue;
    double wf = 0;
    if (a.LngMax > 1e-8) {
      const double w = TextWidthToDrawing(text, QStringLiteral("ROMAND"), 2);
      if (a.LngMax < 0.85 * w) wf = a.LngMax / w;
    }
    TPt2DRec pos;
    double angle = 0;
    if (!front) {
      GetNrLabelPos(doc, r, ri.Poly, a.Font, infoOn, a.Kind, h, a.Wtxt, deti, a.ProcDist, pos, angle);
    } else {
      TPoly2D fr;
      TNrPostFrontPoint fp;
      double cx = 0, cy = 0, co = 0;
      ri.Poly.CalcCentroid(cx, cy, co);
      if (NrPostStreetFront(info, r, overlap, fr) != nfkNone && NrPostFrontPoint(fr, {cx, cy, 0}, fp)) {
        pos = NrPostFrontPos(fp, a.DistLim * f, a.Kind == 5);
        angle = fp.TextAngle;
      } else {
        GetNrLabelPos(doc, r, ri.Poly, a.Font, infoOn, 2, h, a.Wtxt, deti, 50, pos, angle);
      }
    }
    lsp.AddInsertBlkWith_1Atrib(a.BlkName, lay, a.Attr, text, pos.X, pos.Y, f, wf, false);
    lsp.AddRotLastEnt(pos.X, pos.Y, angle);
    ++written;
  }
  lsp.DoneParamLisp();
  if (!lsp.CloseLspFile()) return false;
  if (written == 0) {
    CreateEmptyFile(a.File);
    return false;
  }
  return true;
}

}  // namespace

bool SaveNrCrtToLspFile(TFileDocCad& doc, const QString& LspFileName, const QString& FontNameTtf,
                        const cadastre::TOptNrCrt& OptNrCrt, int32_t SirSupUAT, double HtxtEti, double WtxtEti,
                        double Deti, double ScPlan) {
  TNrScript a;
  a.File = LspFileName, a.Font = FontNameTtf;
  a.Kind = OptNrCrt.TipPoz >= 1 && OptNrCrt.TipPoz <= 4 ? OptNrCrt.TipPoz : 0;
  a.ProcDist = OptNrCrt.ProcDistEti, a.LngMax = OptNrCrt.LngMaxAtr;
  a.BlkFile = OptNrCrt.GetBlkFileNameNrCrt(), a.BlkName = OptNrCrt.GetBlkNameNrCrt();
  a.BlkPath = OptNrCrt.GetBlkPathNrCrt(), a.Attr = OptNrCrt.AtribNrCrt;
  a.SirSupUAT = SirSupUAT, a.Htxt = HtxtEti, a.Wtxt = WtxtEti, a.Deti = Deti, a.ScPlan = ScPlan;
  return SaveNrScript(doc, a);
}

bool SaveNrPostToLspFile(TFileDocCad& doc, const QString& LspFileName, const QString& FontNameTtf,
                         const cadastre::TOptNrPost& OptNrPost, int32_t SirSupUAT, double HtxtEti, double WtxtEti,
                         double Deti, double ScPlan) {
  TNrScript a;
  a.Post = true;
  a.File = LspFileName, a.Font = FontNameTtf;
  a.Kind = OptNrPost.TipPoz;
  a.ProcDist = OptNrPost.ProcDistEti, a.DistLim = OptNrPost.DistLim, a.LngMax = OptNrPost.LngMaxAtr;
  a.BlkFile = OptNrPost.GetBlkFileNameNrPost(), a.BlkName = OptNrPost.GetBlkNameNrPost();
  a.BlkPath = OptNrPost.GetBlkPathNrPost(), a.Attr = OptNrPost.AtribNrPost, a.NoText = OptNrPost.NoText;
  a.SirSupUAT = SirSupUAT, a.Htxt = HtxtEti, a.Wtxt = WtxtEti, a.Deti = Deti, a.ScPlan = ScPlan;
  return SaveNrScript(doc, a);
}

void TFileDocCad::SetLstPolyFromGrid() {
  FLstPoly.clear();
  const TWorkRowStore& rows = Rows();
  if (rows.IsEmpty()) return;
  FLstPoly.resize(size_t(std::max(0, rows.RowCount())));
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    auto poly = std::make_unique<TPoly2D>();
    if (const TParcela* p = rows.Outline(r); p && p->CountPoint() > 0) {
      p->SaveToPoly2D(poly.get());
    } else if (const QString csv = rows.Cell(wcImobil, r); !csv.isEmpty()) {
      TImobil imob;
      if (imob.LoadFromCsvString(csv, ChCsvGrid) && imob.HasTeren() && imob.GetParcelaTeren()->CountPoint() > 0)
        imob.GetParcelaTeren()->SaveToPoly2D(poly.get());
    }
    if (poly->Count() > 0) FLstPoly[size_t(r)] = std::move(poly);
  }
}

}  // namespace plovit::cadastre
