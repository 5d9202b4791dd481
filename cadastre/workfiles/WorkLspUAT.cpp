// The drawing scripts of a UAT work (see WorkLspUAT.h).
#include "WorkLspUAT.h"

#include "FileDocCad.h"
#include "FileUAT.h"
#include "WorkLspNr.h"
#include "WorkPoints.h"
#include "WorkReadShow.h"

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
#include <QFile>
#include <QFileInfo>

#include <cmath>

namespace plovit::cadastre {

namespace {

// A script string: the text as the writer escapes values, in double quotes.
QString UatStr(const QString& s) { return u'"' + documents::TLspContainer::EscapeValue(s, false) + u'"'; }

// A role variable set to a layer name, or to the current layer when the
// name is empty; a name is always a string.
void UatRole(documents::TLspContainer& lsp, const char* var, const QString& name) {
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
void UatDataList(documents::TLspContainer& lsp, const QStringList& texts, bool oldHost) {
  lsp.InitLstStrings(QStringLiteral("LstImobData"), QStringLiteral("S"), documents::TLspContainer::kLongText);
  for (int i = 0; i < texts.size(); ++i) {
    // the last two (the row or time stamp, the code with the version) are ours
    const QString t = oldHost && i < texts.size() - 2 ? EscapeNonRomanian(texts[i]) : texts[i];
    lsp.AddStrToLstStrings(t, true);
  }
  lsp.DoneLstStrings();
}

void UatProgressText(documents::TLspContainer& lsp, int done, int total, int& lastPct) {
  if (total <= 0) return;
  if (const int pct = int(100.0 * done / total); pct != lastPct) {
    lastPct = pct;
    lsp.WriteLnText(QStringLiteral("(qqcp)(redraw)"));
  }
}

const QString kUatResultLine = QStringLiteral(
    "(if LstRslt (setq npm (+ npm (car LstRslt)) npd (+ npd (cadr LstRslt)) ssHnd (caddr LstRslt) LstPolyOut "
    "(append LstPolyOut (list (list ssHnd Sidteren Sidrow nil nil nil))) npa (+ npa 1)))");

// What the rows of the UAT's own script share: the script, the options, the
// layers and the points drawn.
struct TUatRowsScript {
  documents::TLspContainer& lsp;
  const cadastre::TOptSectCad& os;
  const cadastre::TOptUAT& ou;
  int32_t siruta = 0;
  int nrZec = 0;
  bool oldHost = false;
  QString blkName;
  QStringList secLay, uatLay;
  TPoint2DArray coo;
  const QString tail = QStringLiteral("nil nil LstImobData ");
};

// 8. the layers: the sector list's first two items, every item of the UAT
// list, and the sectors' roles.
void UatLayers(TUatRowsScript& x, const QString& numeUAT) {
  for (int i = 0; i < 2 && i < x.os.LstLayDraw.GetCountLay(); ++i) {
    x.secLay << x.os.GetLayName(i, x.siruta, x.siruta, numeUAT, numeUAT);
    if (x.secLay.last().isEmpty()) continue;
    const cadastre::TItemLay it = x.os.LstLayDraw.GetItemLay(i);
    x.lsp.MakeSetLayer(x.secLay.last(), it.Cul, it.Gros, true, true, false);
  }
  for (int i = 0; i < x.ou.LstLayDraw.GetCountLay(); ++i) {
    x.uatLay << x.ou.GetLayName(i, x.siruta, numeUAT);
    if (x.uatLay.last().isEmpty()) continue;
    const cadastre::TItemLay it = x.ou.LstLayDraw.GetItemLay(i);
    x.lsp.MakeSetLayer(x.uatLay.last(), it.Cul, it.Gros, true, true, false);
  }
  x.lsp.MakeCurrentLayerOn();
  UatRole(x.lsp, "LayTerPoly", x.secLay.value(0));
  UatRole(x.lsp, "LayTerText", x.secLay.value(1));
}

// A sector's outline, its data and its number block.
void UatSectorRow(TUatRowsScript& x, const TWorkRowStore& sectors, int r, const TParcela* o) {
  const TPoint2DArray pts = o->GetPointsLst();
  x.coo.insert(x.coo.end(), pts.begin(), pts.end());
  x.lsp.AddPoly(pts, 0, 0, true, 256, false, x.secLay.value(0), QString(), 1, false,
                QStringLiteral("entpltVx"), x.nrZec);
  const QString nr = sectors.Cell(2, r);
  x.lsp.WriteLnText(QStringLiteral("(setq Sidteren ") + UatStr(nr) + QStringLiteral(" Sidrow ") +
                    UatStr(QString::number(r)) + QStringLiteral(" ssHnd ") + UatStr(sectors.Cell(1, r)) +
                    QStringLiteral(" codEntExist (member ssHnd LstAllEnt) codDrawNew T)"));
  QStringList data;
  for (int c = 2; c <= 12; ++c) data << sectors.Cell(c, r);
  data << QString::number(sectors.CellTag(kUATColFile, r));
  data << QString::number(x.siruta) + u',' + QLatin1String(kWorkDataVersion);
  UatDataList(x.lsp, data, x.oldHost);
  x.lsp.AddSetStr(QStringLiteral("NrParc"), nr);
  x.lsp.AddSetStr(QStringLiteral("NmParc"), nr);
  x.lsp.AddSetStr(QStringLiteral("SupParc"), QString());
  x.lsp.AddSetReal(QStringLiteral("OrTxt"), 0, 15);
  TPt2DRec c{};
  if (x.ou.DrawBlkSectNr || x.ou.DrawBlkNrTarla) {
    TPoly2D poly;
    o->SaveToPoly2D(&poly);
    poly.SetClosed(true);
    double o2 = 0;
    poly.CalcCentroid(c.X, c.Y, o2);
  }
  x.lsp.AddSetPt(QStringLiteral("pttxt1"), c.X, c.Y, 8);
  x.lsp.AddSetPt(QStringLiteral("pttxt2"), 0, 0, 8);
  x.lsp.AddSetPt(QStringLiteral("pttxt3"), 0, 0, 8);
  x.lsp.WriteLnText(QStringLiteral("(ConfirmImob ssHnd Sidteren Sidrow)"));
  x.lsp.WriteLnText(QStringLiteral("(if codDrawNew (progn "));
  x.lsp.WriteLnText(QStringLiteral("(if codEntExist (setq entpl (HandEnt2 ssHnd))(setq entpl nil))"));
  x.lsp.WriteLnText(QStringLiteral("(setq LstRslt (UpdateParcTCX entpl entpltVx ") + QString::number(pts.size()) +
                    QStringLiteral(" nil nil nil NrParc NmParc SupParc pttxt1 pttxt2 pttxt3 OrTxt ") + x.tail +
                    QStringLiteral("LayTerPoly LayTerText \"\" 1.0 1.0 1.0 0.0 codDrawNew DrawIdTeren nil nil ") +
                    QStringLiteral("nil nil DrawBlkSect T ") + LispString(x.blkName) + u' ' + LispString(x.os.AtribNrSC) +
                    u' ' + QString::number(GetTextWidthFactor(nr, x.os.LngMaxAtr), 'f', 4) + QStringLiteral("))"));
  x.lsp.WriteLnText(kUatResultLine);
  x.lsp.WriteLnText(QStringLiteral("))"));
}

// A limit's outline on its kind's layers, its data and its label.
void UatLimitRow(TUatRowsScript& x, const TWorkRowStore& limits, int r, int sectorRowCount, const TParcela* o) {
  const TPoint2DArray pts = o->GetPointsLst();
  x.coo.insert(x.coo.end(), pts.begin(), pts.end());
  const uint8_t kind = GetLimitTypeIndex(limits.Cell(kUATLimitColKind, r));
  const auto [lp, lt] = UatLimitLayers(kind);
  UatRole(x.lsp, "LayLimPoly", x.uatLay.value(lp));
  UatRole(x.lsp, "LayLimText", x.uatLay.value(lt));
  const QString nr = kind == 2 ? limits.Cell(kUATLimitColVec, r) : limits.Cell(2, r);
  x.lsp.AddPoly(pts, 0, 0, true, 256, false, x.uatLay.value(lp), QString(), 1, false,
                QStringLiteral("entpltVx"), x.nrZec);
  x.lsp.WriteLnText(QStringLiteral("(setq Sidteren ") + UatStr(limits.Cell(2, r)) + QStringLiteral(" Sidrow ") +
                    UatStr(QString::number(r + sectorRowCount)) + QStringLiteral(" ssHnd ") +
                    UatStr(limits.Cell(1, r)) +
                    QStringLiteral(" codEntExist (member ssHnd LstAllEnt) codDrawNew T)"));
  QStringList data;
  for (int c = 2; c <= 5; ++c) data << limits.Cell(c, r);
  for (int k = 0; k < 7; ++k) data << QString();
  data << QString::number(r) << QStringLiteral("-1,") + QLatin1String(kWorkDataVersion);
  UatDataList(x.lsp, data, x.oldHost);
  x.lsp.AddSetStr(QStringLiteral("NrParc"), nr);
  x.lsp.AddSetStr(QStringLiteral("NmParc"), QString());
  x.lsp.AddSetStr(QStringLiteral("SupParc"), QString());
  TPoly2D poly;
  o->SaveToPoly2D(&poly);
  poly.SetClosed(true);
  double cx = 0, cy = 0, co = 0;
  poly.CalcCentroid(cx, cy, co);
  x.lsp.AddSetReal(QStringLiteral("OrTxt"), co, 15);
  x.lsp.AddSetPt(QStringLiteral("pttxt1"), cx, cy, 8);
  x.lsp.AddSetPt(QStringLiteral("pttxt2"), 0, 0, 8);
  x.lsp.AddSetPt(QStringLiteral("pttxt3"), 0, 0, 8);
  x.lsp.WriteLnText(QStringLiteral("(ConfirmImob ssHnd Sidteren Sidrow)"));
  x.lsp.WriteLnText(QStringLiteral("(if codDrawNew (progn "));
  x.lsp.WriteLnText(QStringLiteral("(if codEntExist (setq entpl (HandEnt2 ssHnd))(setq entpl nil))"));
  const QString head = QStringLiteral("(setq LstRslt (UpdateParcTCX entpl entpltVx ") + QString::number(pts.size()) +
                       QStringLiteral(" nil nil nil NrParc NmParc SupParc pttxt1 pttxt2 pttxt3 OrTxt ") + x.tail;
  if (kind == 2)
    x.lsp.WriteLnText(head + QStringLiteral("LayLimPoly LayLimText \"\" 1.0 1.0 1.0 0.0 codDrawNew nil nil nil nil nil ") +
                      QStringLiteral("DrawBlkTarla T \"NrTarla\" \"NR\" 0.0))"));
  else
    x.lsp.WriteLnText(head + QStringLiteral("LayLimPoly LayLimText \"\" 1.0 1.0 1.0 0.0 codDrawNew nil nil nil nil nil ") +
                      QStringLiteral("nil nil \"\" \"\" 0.0))"));
  x.lsp.WriteLnText(kUatResultLine);
  x.lsp.WriteLnText(QStringLiteral("))"));
}

// 4. the label options of a sector work, into the script and the rows' parameters.
void UatSectorLabelOptions(documents::TLspContainer& lsp, const cadastre::TOptSectCad& os, TWorkLspRowParams& rp) {
  const bool infoOn = WorkLspInfoLabelOn(os);
  lsp.AddSetBool(QStringLiteral("DrawIdTeren"), os.DrawIdTeren);
  lsp.AddSetBool(QStringLiteral("DrawIncEti"), os.IncIdTeren);
  lsp.AddSetBool(QStringLiteral("DrawPers"), os.DrawPers);
  lsp.AddSetBool(QStringLiteral("DrawSupParc"), infoOn);
  lsp.AddSetBool(QStringLiteral("PozAutoEti"), os.PozAutoEti);
  lsp.AddSetBool(QStringLiteral("DrawBlkSect"), false);
  rp.DrawInfoParc = infoOn;
  rp.DrawNrConstr = os.DrawNrConstr;
  rp.DrawSupConstr = os.DrawSupConstr;
  rp.OnlyFirstPers = os.OnlyFirstPers && os.DrawPers;
  rp.OnlyMaxSupPers = os.OnlyMaxSupPers && os.DrawPers;
}

// 5. the layers: every item of the sector list, the sector number "UAT".
void UatSectorLayers(documents::TLspContainer& lsp, const cadastre::TOptSectCad& os, TFileUAT& uat, int32_t siruta,
                     TWorkLspRowParams& rp) {
  QStringList names;
  for (int i = 0; i < os.LstLayDraw.GetCountLay(); ++i) {
    names << os.GetLayName(i, siruta, siruta, uat.NumeUAT, QStringLiteral("UAT"));
    if (names.last().isEmpty()) continue;
    const cadastre::TItemLay it = os.LstLayDraw.GetItemLay(i);
    lsp.MakeSetLayer(names.last(), it.Cul, it.Gros, true, true, false);
  }
  lsp.MakeCurrentLayerOn();
  rp.LayTerPoly = names.value(2), rp.LayTerText = names.value(3);
  rp.LayConstrPoly = names.value(4), rp.LayConstrText = names.value(5);
  rp.LayToponimText = names.value(7);
  UatRole(lsp, "LayTerPoly", rp.LayTerPoly);
  UatRole(lsp, "LayTerText", rp.LayTerText);
  UatRole(lsp, "LayConstrPoly", rp.LayConstrPoly);
  UatRole(lsp, "LayConstrText", rp.LayConstrText);
  UatRole(lsp, "LayToponimText", rp.LayToponimText);
}

// 6. the sector work's record of the UAT (escaped like every record).
void UatSectorWorkRecord(documents::TLspContainer& lsp, TFileUAT& uat, int32_t siruta) {
  TInfo info;
  const TInfoUAT& u = uat.Info();
  info.PersAut = u.PersAut;
  info.LucrNr = u.LucrNr, info.LucrData = u.LucrData, info.SectNr = QStringLiteral("UAT");
  info.Siruta = siruta, info.DestTerenType = 2;
  info.CaleDocs = u.CaleDocs, info.MdbFile = u.MdbFile;
  info.AcceptGoluri = u.AcceptGoluri, info.FixNrZecCoo = u.FixNrZecCoo;
  info.OmitDblNrCad = u.OmitDblNrCad, info.OmitDblNrCF = u.OmitDblNrCF, info.OmitDblNrIE = u.OmitDblNrIE;
  QStringList rec = info.GetLstStr(QLatin1String(kWorkDataVersion));
  for (int i : {14, 15, 16, 17, 18, 19, 24, 30, 31, 32, 33, 34})
    if (i < rec.size()) rec[i].clear();
  LspWriteWorkRecord(QStringLiteral("PLOVIT_SC"), rec, lsp);
  lsp.WriteLnText(QStringLiteral("(setq LstAllEnt nil)"));
}

// 8. the part files of the old-host mode: each loaded by the head script and
// removed if an earlier run left it, and the zoom line's place in the head
// file. False when they have no folder or the head could not be written.
bool UatPartFiles(documents::TLspContainer& lsp, const cadastre::TOptSectCad& os, const TWorkLspParams& p,
                  int imobCount, int zoomLine, QStringList& parts, int& headZoomLine) {
  QString dir = p.PartDir;
  if (dir.isEmpty()) dir = RuntimeDir();
  if (dir.isEmpty()) return false;
  const QString base = QFileInfo(p.FileName).completeBaseName();
  const int n = imobCount / kWorkLspPartRows + 1 + (os.WorkWithPts ? 1 : 0);
  for (int i = 1; i <= n; ++i) parts << QDir(dir).filePath(base + QString::number(i) + QStringLiteral(".lsp"));
  // a part left by an earlier run must not be loaded in place of one this
  // run does not reach
  for (const QString& f : parts) QFile::remove(f);
  for (const QString& f : parts) lsp.AddLoadFile(f);
  // The zoom line's place in the file: a library item holds several lines.
  headZoomLine = 0;
  for (int i = 0; i < zoomLine && i < lsp.CountLines(); ++i) headZoomLine += 1 + int(lsp.GetItemLsp(i).count(u'\n'));
  return lsp.CloseLspFile();
}

}  // namespace

void SaveEntHndToLspStr(TFileUAT& uat, documents::TLspContainer& lsp) {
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

bool SaveToLspFile(TFileUAT& uat, const cadastre::TOptSectCad& os, const TWorkLspParams& p) {
  TWorkRowStore& sectors = uat.Sectors();
  TWorkRowStore* limits = uat.Limits();
  if (sectors.RowCount() <= sectors.FixedRows() || sectors.IsEmpty()) return false;
  if (WorkLspRefuseNul(sectors) || (limits && WorkLspRefuseNul(*limits))) return false;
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
  const cadastre::TOptUAT& ou = uat.OptUAT();
  const int32_t siruta = uat.Info().Siruta;
  // 3. the prologue and the routines
  documents::TLspContainer lsp;
  TUatRowsScript x{lsp, os, ou, siruta, nrZec, oldHost, blkName, {}, {}, {}};
  lsp.OpenLspFile(p.FileName, false);
  WorkLspPrologue(lsp, p.SenderHandle, p.FileTmp, mmpl, true);
  // 4. the counters and the messages
  lsp.WriteLnText(QStringLiteral("(setq npm 0 npd 0 npa 0 nsm 0 ncm 0 nsd 0 ncd 0 nptm 0 npti 0 msgRslt 0)"));
  // the outlines of this run only: the drawing keeps those of an earlier one
  lsp.WriteLnText(QStringLiteral("(setq LstPolyOut nil)"));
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
  // 7. the flags
  for (const char* v : {"DrawIdTeren", "DrawIncEti", "DrawPers", "DrawSupParc", "PozAutoEti"})
    lsp.AddSetBool(QLatin1String(v), false);
  lsp.AddSetBool(QStringLiteral("DrawBlkSect"), ou.DrawBlkSectNr);
  lsp.AddSetBool(QStringLiteral("DrawBlkTarla"), ou.DrawBlkNrTarla);
  // 8. the layers
  UatLayers(x, uat.NumeUAT);
  // 9. the work record, 10. the known handles
  LspWriteWorkRecord(QStringLiteral("PLOVIT_UAT"), uat.Info().GetLstStr(QLatin1String(kWorkDataVersion), uat.NumeUAT),
                     lsp);
  lsp.WriteLnText(QStringLiteral("(setq DrawHasEnts nil LstAllEnt nil)"));
  SaveEntHndToLspStr(uat, lsp);
  // 11. the sector-number block's definition
  lsp.AddInsertBlock(blkName, blkPath, QStringLiteral("0"), 0, 0, 0, 1.0, true);
  int done = 0, lastPct = -1;
  // 12. the sectors
  for (int r = sectors.FixedRows(); r < sectors.RowCount(); ++r) {
    UatProgressText(lsp, ++done, sectorRows + limitRows, lastPct);
    if (uat.Progress()) uat.Progress()->Step();
    const TParcela* o = UatOutline(&sectors, r);
    if (sectors.RowIsEmpty(r) || !o) continue;
    UatSectorRow(x, sectors, r, o);
  }
  // 13. the limits
  for (int r = limits ? limits->FixedRows() : 0; limits && r < limits->RowCount(); ++r) {
    UatProgressText(lsp, ++done, sectorRows + limitRows, lastPct);
    if (uat.Progress()) uat.Progress()->Step();
    const TParcela* o = UatOutline(limits, r);
    if (limits->RowIsEmpty(r) || !o) continue;
    UatLimitRow(x, *limits, r, sectors.RowCount(), o);
  }
  // 14. the zoom, 15. the points
  lsp.SetItemLsp(zoomLine, LspZoomOnPoints(x.coo));
  if (ou.WorkWithPts) {
    std::vector<TParcPoint> pts;
    uat.GetAllPoints(true, pts);
    WorkLspPoints(lsp, pts, p);
  }
  // 16. the epilogue
  lsp.DoneParamLisp();
  return lsp.CloseLspFile();
}

bool SaveAllImobToLspFile(TFileUAT& uat, const cadastre::TOptSectCad& os, const TWorkLspParams& p) {
  TWorkRowStore& sectors = uat.Sectors();
  if (sectors.RowCount() <= sectors.FixedRows() || sectors.IsEmpty()) return false;
  if (WorkLspRefuseNul(sectors)) return false;
  const int imobCount = uat.ImobCount();
  const bool oldHost = p.OldHost < 0 ? IsCadKind1BeforeRelease23() : p.OldHost > 0;
  const bool split = oldHost && imobCount > kWorkLspPartRows;
  const int32_t siruta = uat.Info().Siruta;
  // 2. sizes and fonts, as the sector script
  const double mmpl = p.ScPlan / 1000.0;
  TWorkLspRowParams rp = WorkLspRowSizes(p, mmpl, oldHost);
  rp.ClearHndConstr = true;
  documents::TLspContainer lsp;
  lsp.OpenLspFile(p.FileName, false);
  WorkLspPrologue(lsp, p.SenderHandle, p.FileTmp, mmpl, false);
  WorkLspRunCounters(lsp, p, rp);
  lsp.AddPrintInfoDate(QStringLiteral("Salvează sectorul cadastral numărul"), QStringLiteral("UAT"));
  lsp.AddSetStr(QStringLiteral("SmsgLin1"), QStringLiteral("Nu a fost găsită entitatea polilinie cu identificatorul "));
  lsp.AddSetStr(QStringLiteral("SmsgLin2"), QStringLiteral("Desenăm o polilinie nouă pentru parcela cu identificatorul teren "));
  const int zoomLine = WorkLspDrawingState(lsp, {{p.FontNameTtfEti, p.FontFileTtfEti},
                                                 {p.FontNameTtfEtiHbDr, p.FontFileTtfEtiHbDr},
                                                 {p.FontNameTtfPct, p.FontFileTtfPct}});
  TWorkProgressRun bar(uat.Progress(), imobCount);
  TPoint2DArray coo;
  std::vector<TParcPoint> points;
  // the points of the outlines drawn, for the points of the UAT
  if (os.WorkWithPts) rp.DrawnPoints = &points;
  UatSectorLabelOptions(lsp, os, rp);
  UatSectorLayers(lsp, os, uat, siruta, rp);
  UatSectorWorkRecord(lsp, uat, siruta);
  QStringList parts;
  int headZoomLine = zoomLine;
  if (split && !UatPartFiles(lsp, os, p, imobCount, zoomLine, parts, headZoomLine)) return false;
  // 9. the properties of every sector file
  const auto goOn = WorkStopWatch();
  bool ok = true;
  int written = 0, nimob = 0, lastPct = -1, part = 0;
  for (int r = sectors.FixedRows(); ok && r < sectors.RowCount(); ++r) {
    if (goOn && !goOn()) {
      ok = false;
      break;
    }
    if (sectors.RowIsEmpty(r)) continue;
    // the table shows the sector whose file is read
    sectors.SelectCell(kUATColFile, r);
    const QString file = uat.SectorFile(r);
    if (file.isEmpty()) continue;
    TFileDocCad sc(true);
    int32_t ver = 0;
    const TReadResult rr = sc.LoadFromSCxmlFileToStrArray(file, true, ver);
    ShowWorkUnreadable(file, rr);
    if (!rr) continue;
    sc.OptSectCad() = os;
    TWorkRowStore& rows = sc.Rows();
    const QString sectNr = sc.Info().SectNr;
    for (int k = rows.FixedRows(); k < rows.RowCount(); ++k) {
      if (goOn && !goOn()) {
        ok = false;
        break;
      }
      if (split && written % kWorkLspPartRows == 0 && part < parts.size()) {
        if (part > 0 && !lsp.CloseLspFile()) return false;
        lsp.OpenLspFile(parts[part++], false);
      }
      UatProgressText(lsp, written + 1, imobCount, lastPct);
      if (uat.Progress()) uat.Progress()->Step();
      const QString id = rows.Cell(wcIdTeren, k).trimmed();
      if (id.isEmpty()) {
        ShowMsgVUD(161, QString::number(k));
        ok = false;
        break;
      }
      bool isInt = false;
      const qint64 idNr = id.toLongLong(&isInt);
      if (!isInt || idNr < 1) {
        ShowMsgVUD(181, QString::number(k));
        ok = false;
        break;
      }
      if (rows.Cell(wcImobil, k).isEmpty()) ShowMsgVUD(78, QString::number(k));
      rows.SetCell(wcHandle, k, QString());
      rows.SetCell(wcSupMas, k, StrSupToStr(rows.Cell(wcSupMas, k)));
      rows.SetCell(16, k, PrefixWithDash(rows.Cell(16, k), sectNr));
      rp.CadColorImob = WorkLspRowColour(os, rows.Cell(wcContestatii, k));
      if (!SaveImobToLspStr(sc, k, rows.FixedCols(), rows.ColCount() - 1, rp, coo, lsp, nimob)) {
        ok = false;
        break;
      }
      ++written;
    }
  }
  // 10. the zoom, 11. the points
  const QString zoom = LspZoomOnPoints(coo);
  if (!split) lsp.SetItemLsp(zoomLine, zoom);
  if (ok && os.WorkWithPts) {
    if (split && part < parts.size()) {
      if (part > 0 && !lsp.CloseLspFile()) return false;
      lsp.OpenLspFile(parts.last(), false);
      part = int(parts.size());
    }
    // the bar runs without an end while the points are written
    if (uat.Progress()) uat.Progress()->Start(0);
    WorkLspPoints(lsp, points, p);
  }
  // 12. the epilogue
  lsp.DoneParamLisp();
  if (!lsp.CloseLspFile()) return false;
  if (split) {
    documents::TLspContainer head;
    head.OpenLspFile(p.FileName, true);
    if (headZoomLine < head.CountLines()) head.SetItemLsp(headZoomLine, zoom);
    if (!head.CloseLspFile()) return false;
  }
  return ok;
}

}  // namespace plovit::cadastre
