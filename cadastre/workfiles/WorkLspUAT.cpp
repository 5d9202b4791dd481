// The drawing scripts of a UAT work (see WorkLspUAT.h).
#include "WorkLspUAT.h"

#include "FileDocCad.h"
#include "FileUAT.h"
#include "WorkLspNr.h"
#include "WorkPoints.h"

#include "CadWindow.h"
#include "CodesVUD.h"
#include "EntMake.h"
#include "FctStr.h"
#include "FisLay.h"
#include "FontLst.h"
#include "FontMeasure.h"
#include "LispText.h"
#include "LspContainer.h"
#include "ModelSettings.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "PrivateDir.h"
#include "ProcessFlag.h"
#include "TextNormVUD.h"
#include "VudGlobals.h"

#include <QDir>
#include <QFileInfo>

#include <cmath>

namespace plovit::cadastre {

namespace {

// A script string: the text as the writer escapes values, in double quotes.
QString UatStr(const QString& s) { return u'"' + TLspContainer::EscapeValue(s, false) + u'"'; }

// A role variable set to a layer name, or to the current layer when the
// name is empty; a name is always a string.
void UatRole(TLspContainer& lsp, const char* var, const QString& name) {
  if (name.isEmpty())
    lsp.WriteLnText(QStringLiteral("(setq ") + QLatin1String(var) + QStringLiteral(" (getvar \"CLAYER\"))"));
  else
    lsp.WriteLnText(QStringLiteral("(setq ") + QLatin1String(var) + u' ' + LispString(CleanLayerName(name)) + u')');
}

// The outline of a row with at least one point, or null.
const TParcela* UatOutline(const TWorkRowStore* rows, int r) {
  if (!rows) return nullptr;
  const TParcela* p = rows->Outline(r);
  return p && p->CountPoint() > 0 ? p : nullptr;
}

// The UAT items of a limit kind: its polyline and label layers.
std::pair<int, int> UatLimitLayers(uint8_t kind) {
  switch (kind) {
    case 0: return {0, 1};
    case 1: return {2, 3};
    case 4: return {4, 5};
    case 2: return {8, 9};
    default: return {6, 7};
  }
}

// The data list of a row (13 strings).
void UatDataList(TLspContainer& lsp, const QStringList& texts, bool oldHost) {
  lsp.InitLstStrings(QStringLiteral("LstImobData"), QStringLiteral("S"), TLspContainer::kLongText);
  for (int i = 0; i < texts.size(); ++i) {
    // the last two (the row or time stamp, the code with the version) are ours
    const QString t = oldHost && i < texts.size() - 2 ? EscapeNonRomanian(texts[i]) : texts[i];
    lsp.AddStrToLstStrings(t, true);
  }
  lsp.DoneLstStrings();
}

void UatProgressText(TLspContainer& lsp, int done, int total, int& lastPct) {
  if (total <= 0) return;
  if (const int pct = int(100.0 * done / total); pct != lastPct) {
    lastPct = pct;
    lsp.WriteLnText(QStringLiteral("(qqcp)(redraw)"));
  }
}

const QString kUatResultLine = QStringLiteral(
    "(if LstRslt (setq npm (+ npm (car LstRslt)) npd (+ npd (cadr LstRslt)) ssHnd (caddr LstRslt) LstPolyOut "
    "(append LstPolyOut (list (list ssHnd Sidteren Sidrow nil nil nil))) npa (+ npa 1)))");

}  // namespace

void SaveEntHndToLspStr(TFileUAT& uat, TLspContainer& lsp) {
  QStringList hnd;
  for (const TWorkRowStore* rows : {static_cast<const TWorkRowStore*>(&uat.Sectors()),
                                    static_cast<const TWorkRowStore*>(uat.Limits())}) {
    if (!rows) continue;
    for (int r = rows->FixedRows(); r < rows->RowCount(); ++r) {
      if (rows->RowIsEmpty(r) || !UatOutline(rows, r)) continue;
      if (const QString h = rows->Cell(1, r); !h.isEmpty()) hnd << h;
    }
  }
  WorkLspKnownHandles(lsp, hnd);
}

bool SaveToLspFile(TFileUAT& uat, const documents::TOptSectCad& os, const TWorkLspParams& p) {
  TWorkRowStore& sectors = uat.Sectors();
  TWorkRowStore* limits = uat.Limits();
  if (sectors.RowCount() <= sectors.FixedRows() || sectors.IsEmpty()) return false;
  const QString blkFile = os.GetBlkFileNameNrSC();
  if (!QFileInfo::exists(blkFile)) {
    ShowMsgVUD(100, blkFile);
    return false;
  }
  const QString blkName = os.GetBlkNameNrSC();
  QString blkPath = os.GetBlkPathNrSC();
  if (!blkPath.endsWith(u'/')) blkPath += u'/';
  const double mmpl = p.ScPlan / 1000.0;
  const int nrZec = GetNrZecCooRound();
  const bool oldHost = p.OldHost < 0 ? IsCadKind1BeforeRelease23() : p.OldHost > 0;
  const documents::TOptUAT& ou = uat.OptUAT();
  const int32_t siruta = uat.Info().Siruta;
  // 3. the prologue and the routines
  TLspContainer lsp;
  lsp.OpenLspFile(p.FileName, false);
  WorkLspPrologue(lsp, p.SenderHandle, p.FileTmp, mmpl, true);
  // 4. the counters and the messages
  lsp.WriteLnText(QStringLiteral("(setq npm 0 npd 0 npa 0 nsm 0 ncm 0 nsd 0 ncd 0 nptm 0 npti 0 msgRslt 0)"));
  lsp.WriteLnText(QStringLiteral("(setq IDmsgbox (rtos (getvar \"DATE\") 2 8))"));
  lsp.AddPrintInfoDate(QStringLiteral("Salvează sau actualizează UAT"), uat.NumeUAT);
  lsp.AddSetStr(QStringLiteral("SmsgLin1"), QStringLiteral("Nu a fost găsită entitatea polilinie cu identificatorul "));
  lsp.AddSetStr(QStringLiteral("SmsgLin2"),
                QStringLiteral("Desenăm o polilinie nouă pentru pentru sectorul cadastral cu numărul "));
  // 5. the drawing's state and the place of the zoom
  const int zoomLine = WorkLspDrawingState(lsp, {{p.FontNameTtfPct, p.FontFileTtfPct}});
  const int sectorRows = sectors.RowCount() - sectors.FixedRows();
  const int limitRows = limits ? limits->RowCount() - limits->FixedRows() : 0;
  TWorkProgressRun bar(uat.Progress(), sectorRows + limitRows);
  TPoint2DArray coo;
  // 7. the flags
  for (const char* v : {"DrawIdTeren", "DrawIncEti", "DrawPers", "DrawSupParc", "PozAutoEti"})
    lsp.AddSetBool(QLatin1String(v), false);
  lsp.AddSetBool(QStringLiteral("DrawBlkSect"), ou.DrawBlkSectNr);
  lsp.AddSetBool(QStringLiteral("DrawBlkTarla"), ou.DrawBlkNrTarla);
  // 8. the layers
  QStringList secLay, uatLay;
  for (int i = 0; i < 2 && i < os.LstLayDraw.GetCountLay(); ++i) {
    secLay << os.GetLayName(i, siruta, siruta, uat.NumeUAT, uat.NumeUAT);
    if (secLay.last().isEmpty()) continue;
    const documents::TItemLay it = os.LstLayDraw.GetItemLay(i);
    lsp.MakeSetLayer(secLay.last(), it.Cul, it.Gros, true, true, false);
  }
  for (int i = 0; i < ou.LstLayDraw.GetCountLay(); ++i) {
    uatLay << ou.GetLayName(i, siruta, uat.NumeUAT);
    if (uatLay.last().isEmpty()) continue;
    const documents::TItemLay it = ou.LstLayDraw.GetItemLay(i);
    lsp.MakeSetLayer(uatLay.last(), it.Cul, it.Gros, true, true, false);
  }
  lsp.MakeCurrentLayerOn();
  UatRole(lsp, "LayTerPoly", secLay.value(0));
  UatRole(lsp, "LayTerText", secLay.value(1));
  // 9. the work record, 10. the known handles
  LspWriteWorkRecord(QStringLiteral("PLOVIT_UAT"), uat.Info().GetLstStr(QLatin1String(kWorkDataVersion), uat.NumeUAT),
                     lsp);
  lsp.WriteLnText(QStringLiteral("(setq DrawHasEnts nil LstAllEnt nil)"));
  SaveEntHndToLspStr(uat, lsp);
  // 11. the sector-number block's definition
  lsp.AddInsertBlock(blkName, blkPath, QStringLiteral("0"), 0, 0, 0, 1.0, true);
  const QString tail = QStringLiteral("nil nil LstImobData ");
  int done = 0, lastPct = -1;
  // 12. the sectors
  for (int r = sectors.FixedRows(); r < sectors.RowCount(); ++r) {
    UatProgressText(lsp, ++done, sectorRows + limitRows, lastPct);
    if (uat.Progress()) uat.Progress()->Step();
    const TParcela* o = UatOutline(&sectors, r);
    if (sectors.RowIsEmpty(r) || !o) continue;
    const TPoint2DArray pts = o->GetPointsLst();
    coo.insert(coo.end(), pts.begin(), pts.end());
    lsp.AddPoly(pts, 0, 0, true, 256, false, secLay.value(0), QString(), 1, false,
                QStringLiteral("entpltVx"), nrZec);
    const QString nr = sectors.Cell(2, r);
    lsp.WriteLnText(QStringLiteral("(setq Sidteren ") + UatStr(nr) + QStringLiteral(" Sidrow ") +
                    UatStr(QString::number(r)) + QStringLiteral(" ssHnd ") + UatStr(sectors.Cell(1, r)) +
                    QStringLiteral(" codEntExist (member ssHnd LstAllEnt) codDrawNew T)"));
    QStringList data;
    for (int c = 2; c <= 12; ++c) data << sectors.Cell(c, r);
    data << QString::number(sectors.CellTag(kUATColFile, r));
    data << QString::number(siruta) + u',' + QLatin1String(kWorkDataVersion);
    UatDataList(lsp, data, oldHost);
    lsp.AddSetStr(QStringLiteral("NrParc"), nr);
    lsp.AddSetStr(QStringLiteral("NmParc"), nr);
    lsp.AddSetStr(QStringLiteral("SupParc"), QString());
    lsp.AddSetReal(QStringLiteral("OrTxt"), 0, 15);
    TPt2DRec c{};
    if (ou.DrawBlkSectNr || ou.DrawBlkNrTarla) {
      TPoly2D poly;
      o->SaveToPoly2D(&poly);
      poly.SetClosed(true);
      double o2 = 0;
      poly.CalcCentroid(c.X, c.Y, o2);
    }
    lsp.AddSetPt(QStringLiteral("pttxt1"), c.X, c.Y, 8);
    lsp.AddSetPt(QStringLiteral("pttxt2"), 0, 0, 8);
    lsp.AddSetPt(QStringLiteral("pttxt3"), 0, 0, 8);
    lsp.WriteLnText(QStringLiteral("(ConfirmImob ssHnd Sidteren Sidrow)"));
    lsp.WriteLnText(QStringLiteral("(if codDrawNew (progn "));
    lsp.WriteLnText(QStringLiteral("(if codEntExist (setq entpl (HandEnt2 ssHnd))(setq entpl nil))"));
    lsp.WriteLnText(QStringLiteral("(setq LstRslt (UpdateParcTCX entpl entpltVx ") + QString::number(pts.size()) +
                    QStringLiteral(" nil nil nil NrParc NmParc SupParc pttxt1 pttxt2 pttxt3 OrTxt ") + tail +
                    QStringLiteral("LayTerPoly LayTerText \"\" 1.0 1.0 1.0 0.0 codDrawNew DrawIdTeren nil nil ") +
                    QStringLiteral("nil nil DrawBlkSect T ") + LispString(blkName) + u' ' + LispString(os.AtribNrSC) +
                    u' ' + QString::number(GetTextWidthFactor(nr, os.LngMaxAtr), 'f', 4) + QStringLiteral("))"));
    lsp.WriteLnText(kUatResultLine);
    lsp.WriteLnText(QStringLiteral("))"));
  }
  // 13. the limits
  for (int r = limits ? limits->FixedRows() : 0; limits && r < limits->RowCount(); ++r) {
    UatProgressText(lsp, ++done, sectorRows + limitRows, lastPct);
    if (uat.Progress()) uat.Progress()->Step();
    const TParcela* o = UatOutline(limits, r);
    if (limits->RowIsEmpty(r) || !o) continue;
    const TPoint2DArray pts = o->GetPointsLst();
    coo.insert(coo.end(), pts.begin(), pts.end());
    const uint8_t kind = GetLimitTypeIndex(limits->Cell(kUATLimitColKind, r));
    const auto [lp, lt] = UatLimitLayers(kind);
    UatRole(lsp, "LayLimPoly", uatLay.value(lp));
    UatRole(lsp, "LayLimText", uatLay.value(lt));
    const QString nr = kind == 2 ? limits->Cell(kUATLimitColVec, r) : limits->Cell(2, r);
    lsp.AddPoly(pts, 0, 0, true, 256, false, uatLay.value(lp), QString(), 1, false,
                QStringLiteral("entpltVx"), nrZec);
    lsp.WriteLnText(QStringLiteral("(setq Sidteren ") + UatStr(limits->Cell(2, r)) + QStringLiteral(" Sidrow ") +
                    UatStr(QString::number(r + sectors.RowCount())) + QStringLiteral(" ssHnd ") +
                    UatStr(limits->Cell(1, r)) +
                    QStringLiteral(" codEntExist (member ssHnd LstAllEnt) codDrawNew T)"));
    QStringList data;
    for (int c = 2; c <= 5; ++c) data << limits->Cell(c, r);
    for (int k = 0; k < 7; ++k) data << QString();
    data << QString::number(r) << QStringLiteral("-1,") + QLatin1String(kWorkDataVersion);
    UatDataList(lsp, data, oldHost);
    lsp.AddSetStr(QStringLiteral("NrParc"), nr);
    lsp.AddSetStr(QStringLiteral("NmParc"), QString());
    lsp.AddSetStr(QStringLiteral("SupParc"), QString());
    TPoly2D poly;
    o->SaveToPoly2D(&poly);
    poly.SetClosed(true);
    double cx = 0, cy = 0, co = 0;
    poly.CalcCentroid(cx, cy, co);
    lsp.AddSetReal(QStringLiteral("OrTxt"), co, 15);
    lsp.AddSetPt(QStringLiteral("pttxt1"), cx, cy, 8);
    lsp.AddSetPt(QStringLiteral("pttxt2"), 0, 0, 8);
    lsp.AddSetPt(QStringLiteral("pttxt3"), 0, 0, 8);
    lsp.WriteLnText(QStringLiteral("(ConfirmImob ssHnd Sidteren Sidrow)"));
    lsp.WriteLnText(QStringLiteral("(if codDrawNew (progn "));
    lsp.WriteLnText(QStringLiteral("(if codEntExist (setq entpl (HandEnt2 ssHnd))(setq entpl nil))"));
    const QString head = QStringLiteral("(setq LstRslt (UpdateParcTCX entpl entpltVx ") + QString::number(pts.size()) +
                         QStringLiteral(" nil nil nil NrParc NmParc SupParc pttxt1 pttxt2 pttxt3 OrTxt ") + tail;
    if (kind == 2)
      lsp.WriteLnText(head + QStringLiteral("LayLimPoly LayLimText \"\" 1.0 1.0 1.0 0.0 codDrawNew nil nil nil nil nil ") +
                      QStringLiteral("DrawBlkTarla T \"NrTarla\" \"NR\" 0.0))"));
    else
      lsp.WriteLnText(head + QStringLiteral("LayLimPoly LayLimText \"\" 1.0 1.0 1.0 0.0 codDrawNew nil nil nil nil nil ") +
                      QStringLiteral("nil nil \"\" \"\" 0.0))"));
    lsp.WriteLnText(kUatResultLine);
    lsp.WriteLnText(QStringLiteral("))"));
  }
  // 14. the zoom, 15. the points
  lsp.SetItemLsp(zoomLine, LspZoomOnPoints(coo));
  if (ou.WorkWithPts) {
    std::vector<TParcPoint> pts;
    uat.GetAllPoints(true, pts);
    WorkLspPoints(lsp, pts, p);
  }
  // 16. the epilogue
  lsp.DoneParamLisp();
  return lsp.CloseLspFile();
}

}  // namespace plovit::cadastre
