// The drawing script of a sector or multiple-cadastre work and its row
// writer (see WorkLsp.h).
#include "WorkLsp.h"

#include "FileDocCad.h"
#include "WorkLspNr.h"
#include "WorkLspPoints.h"

#include "CadWindow.h"
#include "EntMake.h"
#include "FontLst.h"
#include "FontMeasure.h"
#include "FctStr.h"
#include "FisCoo.h"
#include "FisLay.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LangLine.h"
#include "LispText.h"
#include "LspContainer.h"
#include "ModelSettings.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "ParcelaLabels.h"
#include "PersonList.h"
#include "PrivateDir.h"
#include "RegistrationRefs.h"
#include "VudGlobals.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace plovit::cadastre {

namespace {

// A script string: the text as the writer escapes values, in double quotes.
QString WorkLspStr(const QString& s) { return u'"' + documents::TLspContainer::EscapeValue(s, false) + u'"'; }

// The property of column 10 (sector) or the property list (multiple
// cadastre), read from the cell; First() is the row's own property.
struct TWorkLspRowProps {
  TImobil Imob;
  TImobile Imobile;
  bool Loaded = false;
  bool IsSect = true;
  TWorkLspRowProps(const QString& csv, bool isSectCad) : IsSect(isSectCad) {
    if (csv.isEmpty()) return;
    Loaded = isSectCad ? Imob.LoadFromCsvString(csv, ChCsvGrid) : Imobile.LoadFromCsvString(csv, ChCsvGrid);
  }
  int Count() const { return !Loaded ? 0 : IsSect ? 1 : Imobile.Count(); }
  TImobil* At(int k) { return !Loaded ? nullptr : IsSect ? (k == 0 ? &Imob : nullptr) : Imobile.GetImobil(k); }
  TImobil* First() { return At(0); }
  void ClearPoints() {
    if (!Loaded) return;
    if (IsSect) Imob.ClearPoints();
    else
      for (int k = 0; k < Imobile.Count(); ++k) Imobile.GetImobil(k)->ClearPoints();
  }
  QString Csv() const { return IsSect ? Imob.SaveToCsvString(ChCsvGrid) : Imobile.SaveToCsvString(ChCsvGrid); }
};

// The building parcels of a property (the land left out), in parcel order.
std::vector<TParcela*> WorkLspBuildings(const TImobil* imob) {
  std::vector<TParcela*> out;
  if (!imob) return out;
  for (int i = 0; i < imob->Parcele.Count(); ++i)
    if (TParcela* p = imob->Parcele.GetParcela(i); p && !p->IsTeren()) out.push_back(p);
  return out;
}

// The outline of the row: the object of column 1, else the work's polygon
// of that row (a copy owned by holder).
const TParcela* WorkLspRowOutline(const TFileDocCad& doc, int row, std::unique_ptr<TParcela>& holder) {
  if (const TParcela* p = doc.Rows().Outline(row)) return p;
  const auto& polys = doc.LstPoly();
  if (row >= 0 && size_t(row) < polys.size() && polys[size_t(row)]) {
    holder = std::make_unique<TParcela>();
    holder->LoadFromPoly2D(polys[size_t(row)].get());
    return holder.get();
  }
  return nullptr;
}

QString WorkLspAreaText(double area, int decimals) {
  return QString::number(RoundDec(area, decimals), 'f', std::max(0, decimals)) + QStringLiteral("mp");
}

// One label as an entity data list, or false when its text is empty.
void WorkLspLabel(documents::TLspContainer& lsp, const QString& var, const TPt2DRec& at, double h, double w, double angle,
                  int32_t colour, const QString& text, const QString& font, const QString& layer, bool shx) {
  if (text.isEmpty()) {
    lsp.WriteLnText(QStringLiteral("(setq ") + var + QStringLiteral(" nil)"));
    return;
  }
  lsp.AddText(at.X, at.Y, 0, h, w, angle, 1, 2, colour, text, font, layer, shx, var);
}

// The UpdateParcTCX call of one outline and its result test.
QString WorkLspUpdateCall(const QString& ent, const QString& vx, int count, const QString& sfx, const QString& nr,
                          const QString& nm, const QString& sup, const QString& pts, const QString& orTxt,
                          const QString& lists, const QString& layPoly, const QString& layText,
                          const QString& flags) {
  return QStringLiteral("(setq LstRslt (UpdateParcTCX ") + ent + u' ' + vx + u' ' + QString::number(count) +
         QStringLiteral(" EntgNrParc") + sfx + QStringLiteral(" EntgNmParc") + sfx + QStringLiteral(" EntgSupParc") +
         sfx + u' ' + nr + u' ' + nm + u' ' + sup + u' ' + pts + u' ' + orTxt + u' ' + lists + u' ' + layPoly +
         u' ' + layText +
         QStringLiteral(" CfgSupr_Font CfgSupr_Htxt CfgSupr_Wtxt CfgSupr_Deti CfgSupr_Geti ") + flags +
         QStringLiteral(" nil nil \"\" \"\" 0.0))");
}

// The number and area labels of a building or a further property: the
// handle, texts, direction and points as script values (names of n), the
// two labels and no name label.
struct TWorkLspSmallNames {
  const char *Hnd, *Nr, *Sup, *OrTxt, *Pt1, *Pt3, *Sfx;
};
void WorkLspSmallLabels(documents::TLspContainer& lsp, const TWorkLspRowParams& rp, const TParcela& o, const QString& hnd,
                        const QString& nr, const QString& sup, bool oriz, const QString& layText,
                        const TWorkLspSmallNames& n) {
  TPt2DRec p1, p2, p3;
  double orTxt = 0;
  GetDrawTextsElem(o, nr, QString(), sup, rp.FontNameTtfEti, true, false, oriz, false, rp.RHtxt, rp.Wtxt, rp.RDeti,
                   p1, p2, p3, orTxt);
  lsp.AddSetStr(QLatin1String(n.Hnd), hnd);
  lsp.AddSetStr(QLatin1String(n.Nr), nr);
  lsp.AddSetStr(QLatin1String(n.Sup), sup);
  lsp.AddSetReal(QLatin1String(n.OrTxt), orTxt, 15);
  lsp.AddSetPt(QLatin1String(n.Pt1), p1.X, p1.Y, 8);
  lsp.AddSetPt(QLatin1String(n.Pt3), p3.X, p3.Y, 8);
  const QString sfx = QLatin1String(n.Sfx);
  WorkLspLabel(lsp, QStringLiteral("EntgNrParc") + sfx, p1, rp.RHtxt, rp.Wtxt, orTxt, rp.CadColorImob, nr,
               rp.FontNameTtfEti, layText, rp.IsShxFontEti);
  lsp.WriteLnText(QStringLiteral("(setq EntgNmParc") + sfx + QStringLiteral(" nil)"));
  WorkLspLabel(lsp, QStringLiteral("EntgSupParc") + sfx, p3, 0.75 * rp.RHtxt, rp.Wtxt, orTxt, rp.CadColorImob, sup,
               rp.FontNameTtfEti, layText, rp.IsShxFontEti);
}

// The points of an outline the script draws, for the points of the work.
void WorkLspKeepDrawnPoints(const TWorkLspRowParams& rp, const TParcela& outline) {
  if (rp.DrawnPoints)
    for (const TParcPoint& pt : outline.LstPoint()) rp.DrawnPoints->push_back(pt);
}

// A building of a property: its labels, its outline and the update call;
// the result line is given.
void WorkLspBuilding(TFileDocCad& doc, documents::TLspContainer& lsp, const TWorkLspRowParams& rp, TParcela* c,
                     const QString& idTeren, bool drawNr, bool drawSup, TPoint2DArray& coo, const QString& findLine,
                     const QString& resultLine) {
  if (rp.ClearHndConstr) c->FCadHnd.clear();
  QString nrCon = drawNr ? c->Nume().trimmed() : QString();
  if (drawNr && doc.IsSectCad() && doc.OptSectCad().ConAddIdTeren && !idTeren.isEmpty() && !nrCon.isEmpty())
    nrCon = idTeren + u'-' + nrCon;
  const QString supCon = drawSup ? WorkLspAreaText(c->Area(), cadastre::NrZecSupConstr) : QString();
  WorkLspSmallLabels(lsp, rp, *c, c->FCadHnd, nrCon, supCon,
                     doc.IsSectCad() ? doc.OptSectCad().DrawOrizEti : doc.OptCadMulti().DrawOrizEti, rp.LayConstrText,
                     {"ccHnd", "NrCon", "SupCon", "OrTxtCon", "pctxt1", "pctxt3", "C"});
  lsp.WriteLnText(findLine);
  if (c->CountPoint() < 3) return;
  const TPoint2DArray pts = c->GetPointsLst();
  coo.insert(coo.end(), pts.begin(), pts.end());
  WorkLspKeepDrawnPoints(rp, *c);
  lsp.AddPoly(pts, 0, 0, true, rp.CadColorImob, false, rp.LayConstrPoly, QString(), 1, false,
              QStringLiteral("entplcVx"), rp.NrZec);
  lsp.WriteLnText(WorkLspUpdateCall(QStringLiteral("entplc"), QStringLiteral("entplcVx"), int(pts.size()),
                                    QStringLiteral("C"), QStringLiteral("NrCon"), QStringLiteral("\"\""),
                                    QStringLiteral("SupCon"), QStringLiteral("pctxt1 pctxt3 pctxt3"),
                                    QStringLiteral("OrTxtCon"), QStringLiteral("nil nil nil"),
                                    QStringLiteral("LayConstrPoly"), QStringLiteral("LayConstrText"),
                                    QStringLiteral("T T nil T nil PozAutoEti")));
  lsp.WriteLnText(resultLine);
}

// The holders' names of column 11 for the name label; with either option and
// several holders one of them and "şi alţii": the first, or with onlyMax the
// largest owner of the land by the registrations of column 13.
QString WorkLspHolders(const QString& csv, const QString& regsCsv, bool onlyFirst, bool onlyMax) {
  return GetTextNumeFromCsvPersExt(csv, cadastre::SepEnum.isEmpty() ? QStringLiteral(", ") : cadastre::SepEnum,
                                   regsCsv, onlyFirst || onlyMax, onlyMax);
}

}  // namespace

QString LspZoomOnPoints(const TPoint2DArray& points) {
  if (points.empty()) return {};
  double x0 = points[0].x, x1 = x0, y0 = points[0].y, y1 = y0;
  for (const auto& p : points) {
    x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
  }
  if (x1 - x0 <= 0 || y1 - y0 <= 0) return {};
  return QStringLiteral("(setq UseZoom T)(setq ptmin ") + LspPointList(x0, y0) + QStringLiteral(")(setq ptmax ") +
         LspPointList(x1, y1) + u')' + LspZoomWindow(QStringLiteral("ptmin"), QStringLiteral("ptmax")) +
         QStringLiteral("(command \"._ZOOM\" \"0.9X\")(redraw)");
}

void LspWriteWorkRecord(const QString& key, const QStringList& strings, documents::TLspContainer& lsp) {
  const QString k = LispString(key);
  const QString var = key == QLatin1String("PLOVIT_PP") ? QStringLiteral("LstInfoPP") : QStringLiteral("LstAnt");
  lsp.WriteLnText(QStringLiteral("(setq LstXREC (dictsearch (namedobjdict) ") + k +
                  QStringLiteral("))(if LstXREC (progn (setq entXREC (cdr (car LstXREC))) (if entXREC (entdel entXREC))))"));
  lsp.AddMakeLstStr(var, strings, true);
  lsp.WriteLnText(QStringLiteral("(if ") + var +
                  QStringLiteral(" (progn (setq LstXREC (list (cons 0  \"XRECORD\") (cons 100 \"AcDbXrecord\"))) (setq i -1)"
                                 "(repeat (length ") +
                  var + QStringLiteral(") (setq LstXREC (append LstXREC (list (cons 1 (nth (setq i (+ i 1)) ") + var +
                  QStringLiteral("))))))(dictadd (namedobjdict) ") + k + QStringLiteral(" (entmakex LstXREC))))"));
}

void SaveEntHndToLspStr(TFileDocCad& doc, bool ClearHndConstr, documents::TLspContainer& lsp) {
  QStringList hnd;
  for (int r = doc.GetFirstRow(); r <= doc.GetLastRow(); ++r) {
    if (doc.Rows().RowIsEmpty(r)) continue;
    std::unique_ptr<TParcela> holder;
    const TParcela* outline = WorkLspRowOutline(doc, r, holder);
    TWorkLspRowProps props(doc.GetCell(wcImobil, r), doc.IsSectCad());
    TImobil* own = props.First();
    if ((!outline || outline->CountPoint() == 0) && own && own->HasTeren()) outline = own->GetParcelaTeren();
    if (!outline || outline->CountPoint() == 0) continue;
    if (const QString h = doc.GetCell(wcHandle, r).trimmed(); !h.isEmpty()) hnd << h;
    if (!ClearHndConstr)
      for (const TParcela* c : WorkLspBuildings(own))
        if (!c->FCadHnd.isEmpty()) hnd << c->FCadHnd;
    for (int k = 1; k < props.Count(); ++k) {
      const TImobil* sub = props.At(k);
      if (const TParcela* t = sub->GetParcelaTeren(); t && !t->FCadHnd.isEmpty()) hnd << t->FCadHnd;
      for (const TParcela* c : WorkLspBuildings(sub))
        if (!c->FCadHnd.isEmpty()) hnd << c->FCadHnd;
    }
  }
  WorkLspKnownHandles(lsp, hnd);
}

namespace {

// What the steps of a row's script share (SaveImobToLspStr).
enum TWorkLspRowGo { wlrGo, wlrDone, wlrFailed };
struct TWorkLspRow {
  TWorkLspRow(TFileDocCad& d, int row, const TWorkLspRowParams& p, documents::TLspContainer& l)
      : doc(d), ARow(row), rp(p), lsp(l), sect(d.IsSectCad()) {}
  TFileDocCad& doc;
  const int ARow;
  const TWorkLspRowParams& rp;
  documents::TLspContainer& lsp;
  const bool sect;
  std::unique_ptr<TParcela> holder;  // an outline made for the row
  const TParcela* outline = nullptr;
  bool fromGrid = false;  // the row has an outline of its own
  std::unique_ptr<TWorkLspRowProps> props;
  TImobil* own = nullptr;  // the row's (first) property
  QString nrParcDesc, descNoPts, idTeren;
  uint8_t categ = 255;  // the land's first use category
  TPoint2DArray pts;    // the land outline
  double area = 0;
  QString nrParc, nmParc, supParc;  // the label texts
  bool toponim = false;
  int32_t nmColour = 0;
  bool drawNrConstr = false, drawSupConstr = false;
  std::vector<TParcela*> ownBuildings;
};

// 1. the outline and the property
void WorkLspRowRead(TWorkLspRow& c) {
  TFileDocCad& doc = c.doc;
  const int ARow = c.ARow;
  const bool sect = c.sect;
  TWorkRowStore& rows = doc.Rows();
  const TParcela*& outline = c.outline;
  outline = WorkLspRowOutline(doc, ARow, c.holder);
  c.fromGrid = rows.Outline(ARow) != nullptr;
  c.props = std::make_unique<TWorkLspRowProps>(doc.GetCell(wcImobil, ARow), sect);
  TImobil* own = c.own = c.props->First();
  QString& nrParcDesc = c.nrParcDesc;
  nrParcDesc = doc.GetCell(wcParcela, ARow);
  c.descNoPts = doc.GetCell(wcImobil, ARow);
  if (own && own->HasTeren()) {
    if (const QString n = own->GetAllNrParcela(true, QStringLiteral(" ")); !n.isEmpty()) nrParcDesc = n;
    const TParcela* land = own->GetParcelaTeren();
    if (!outline || outline->CountPoint() == 0) outline = land;
    c.categ = land->GetFirstCategFol();
  }
}

// 2. an outline to draw, and the row fit to be drawn
TWorkLspRowGo WorkLspRowCheck(TWorkLspRow& c, int FromCol, int ToCol) {
  TFileDocCad& doc = c.doc;
  const int ARow = c.ARow;
  const TParcela* outline = c.outline;
  if (!outline || outline->CountPoint() == 0) return wlrDone;
  const QString& idTeren = c.idTeren = doc.GetCell(wcIdTeren, ARow);
  if (outline->CountPoint() < 3) {
    ShowMsgVUD(56, QStringLiteral("TEREN"), idTeren);
    return wlrFailed;
  }
  for (int c = std::max(FromCol + 1, int(wcImobil)); c <= std::min(ToCol, int(wcContestatii)); ++c)
    if (doc.GetCell(c, ARow).endsWith(u'\t')) {
      // The message names the selected cell: the editor's grid shows it.
      doc.Rows().SelectCell(c, ARow);
      ShowMsgVUD(2754);
      return wlrFailed;
    }
  return wlrGo;
}

// 2-3. the area; the land outline as a data list, the row keeping the outline
// drawn and its area
void WorkLspRowOutlineData(TWorkLspRow& c, TPoint2DArray& Coo) {
  TFileDocCad& doc = c.doc;
  const int ARow = c.ARow;
  const bool sect = c.sect;
  const TWorkLspRowParams& rp = c.rp;
  documents::TLspContainer& lsp = c.lsp;
  TWorkRowStore& rows = doc.Rows();
  const TParcela* outline = c.outline;
  const bool fromGrid = c.fromGrid;
  const TPoint2DArray& pts = c.pts = outline->GetPointsLst();
  Coo.insert(Coo.end(), pts.begin(), pts.end());
  WorkLspKeepDrawnPoints(rp, *outline);
  const double area = c.area = outline->Area();
  const QString areaText = QString::number(area, 'g', 16);
  lsp.AddPoly(pts, 0, 0, true, rp.CadColorImob, false, rp.LayTerPoly, QString(), 1, false, QStringLiteral("entpltVx"),
              rp.NrZec);
  if (!fromGrid) {
    auto copy = std::make_unique<TParcela>();
    copy->SetLstPoint(outline->LstPoint());
    copy->SetIsTeren(true);
    copy->FCadHnd = doc.GetCell(wcHandle, ARow);
    c.outline = copy.get();
    rows.SetOutline(ARow, std::move(copy));
  }
  if (rows.Cell(wcSupMas, ARow) != areaText) {
    rows.SetCell(wcSupMas, ARow, areaText);
    rows.SetModified(true);
  }
  if (c.props->Loaded) {
    TWorkLspRowProps bare(doc.GetCell(wcImobil, ARow), sect);
    bare.ClearPoints();
    c.descNoPts = bare.Csv();
  }
}

// 4-5. the row's identity and its drawing data
void WorkLspRowData(TWorkLspRow& c, int FromCol, int ToCol) {
  TFileDocCad& doc = c.doc;
  const int ARow = c.ARow;
  const TWorkLspRowParams& rp = c.rp;
  documents::TLspContainer& lsp = c.lsp;
  const QString& idTeren = c.idTeren;
  const QString& descNoPts = c.descNoPts;
  // 4. the row's identity
  lsp.WriteLnText(QStringLiteral("(setq Sidteren ") + WorkLspStr(idTeren) + QStringLiteral(" Sidrow ") +
                  WorkLspStr(QString::number(ARow)) + QStringLiteral(" ssHnd ") +
                  WorkLspStr(doc.GetCell(wcHandle, ARow)) +
                  QStringLiteral(" codEntExist (member ssHnd LstAllEnt) codDrawNew T LstNrConstr nil LstHndConstr nil "
                                 "LstHndSubparc nil LstHndSubconall nil)"));
  // 5. the drawing data of the row
  lsp.InitLstStrings(QStringLiteral("LstImobData"), QStringLiteral("SD"), documents::TLspContainer::kLongText);
  for (int c = FromCol + 1; c <= ToCol; ++c) {
    QString t = c == wcImobil ? descNoPts : doc.GetCell(c, ARow);
    if (rp.IsOldBricsCAD) t = EscapeNonRomanian(t);
    lsp.AddStrToLstStrings(t, true);
  }
  lsp.AddStrToLstStrings(doc.Info().SectNr, true);
  lsp.AddStrToLstStrings(QString::number(doc.Info().Siruta) + u',' + QLatin1String(kWorkDataVersion), true);
  lsp.DoneLstStrings();
}

// 6-7. the label texts; small outlines lose their labels
void WorkLspRowLabelTexts(TWorkLspRow& c, int& Nimob) {
  TFileDocCad& doc = c.doc;
  const int ARow = c.ARow;
  const bool sect = c.sect;
  const TWorkLspRowParams& rp = c.rp;
  TImobil* own = c.own;
  const QString& idTeren = c.idTeren;
  const QString& nrParcDesc = c.nrParcDesc;
  const uint8_t categ = c.categ;
  const double area = c.area;
  // 6. the label texts
  const auto& os = doc.OptSectCad();
  const auto& oc = doc.OptCadMulti();
  QString& nrParc = c.nrParc;
  if (sect) nrParc = ReplaceMissingGlyphs(rp.FontNameTtfEti, idTeren).trimmed();
  else {
    nrParc = own ? own->GetAllNrParcela(false, QStringLiteral(" ")) : QString();
    if (nrParc.isEmpty()) nrParc = doc.GetCell(wcParcela, ARow);
    nrParc = nrParc.trimmed();
  }
  QString& supParc = c.supParc;
  if (rp.DrawInfoParc) {
    const QString ie = own ? own->FNrIE : QString(), cad = own ? own->FNrCad : QString(),
                  cf = own ? own->FNrCF : QString();
    supParc = sect ? os.GetTextInfoSupl(doc.Info().SectNr, ie, cad, cf, doc.GetCell(wcTarla, ARow), nrParcDesc,
                                        doc.GetCell(wcNrTitlu, ARow), area)
                   : oc.GetTextInfoSupl(ie, cad, cf, doc.GetCell(wcTarla, ARow), nrParcDesc,
                                        doc.GetCell(wcNrTitlu, ARow), area);
  }
  const bool drawEtiDr = sect ? os.DrawEtiDr : oc.DrawEtiDr;
  const bool drawPers = sect ? os.DrawPers : oc.DrawPers;
  QString& nmParc = c.nmParc;
  bool& toponim = c.toponim;
  int32_t& nmColour = c.nmColour;
  nmColour = rp.CadColorImob;
  if (drawEtiDr && categ == 4 && own && !own->FAddress.GetTextStrada().trimmed().isEmpty()) {
    nmParc = own->FAddress.GetTextStrada().trimmed();
    toponim = true;
  } else if (sect && os.DrawEtiHb && (categ == 6 || categ == 7) && own && !own->FObservatii.isEmpty()) {
    nmParc = own->FObservatii;
    toponim = true;
    nmColour = 140;
  } else if (drawPers) {
    nmParc = ReplaceMissingGlyphs(rp.FontNameTtfEti,
                                  WorkLspHolders(doc.GetCell(wcPersoane, ARow),
                                                 sect ? doc.GetCell(wcInscrieri, ARow) : QString(),
                                                 rp.OnlyFirstPers, sect && rp.OnlyMaxSupPers))
                 .trimmed();
  }
  // 7. small outlines lose their labels
  ++Nimob;
  bool &drawNrConstr = c.drawNrConstr, &drawSupConstr = c.drawSupConstr;
  drawNrConstr = rp.DrawNrConstr, drawSupConstr = rp.DrawSupConstr;
  const bool evit = sect ? os.EvitEtiSmin : oc.EvitEtiSmin;
  const double etiSmin = sect ? os.EtiSmin : oc.EtiSmin;
  if (evit && etiSmin >= area) {
    nrParc.clear(), nmParc.clear(), supParc.clear();
    drawNrConstr = drawSupConstr = false;
  }
}

// 8-9. the texts, their places and the labels
void WorkLspRowLabels(TWorkLspRow& c) {
  TFileDocCad& doc = c.doc;
  const bool sect = c.sect;
  const TWorkLspRowParams& rp = c.rp;
  documents::TLspContainer& lsp = c.lsp;
  const TParcela* outline = c.outline;
  const QString &nrParc = c.nrParc, &nmParc = c.nmParc, &supParc = c.supParc;
  const bool toponim = c.toponim;
  const int32_t nmColour = c.nmColour;
  const auto& os = doc.OptSectCad();
  const auto& oc = doc.OptCadMulti();
  // 8. the texts and their places
  lsp.AddSetStr(QStringLiteral("NrParc"), nrParc);
  lsp.AddSetStr(QStringLiteral("NmParc"), nmParc);
  lsp.AddSetStr(QStringLiteral("SupParc"), supParc);
  const bool drawNr = sect ? os.DrawIdTeren : oc.DrawNrParc;
  const bool drawInc = sect ? os.IncIdTeren : oc.IncNrParc;
  const bool pozOut = (sect ? os.PozAutoEti : oc.PozAutoEti) && (sect ? os.PozOutEti : oc.PozOutEti);
  const bool oriz = toponim ? false : (sect ? os.DrawOrizEti : oc.DrawOrizEti);
  const double hLab = toponim ? std::max(rp.RHtxt, rp.RHTxtHbDr) : rp.RHtxt;
  const double wLab = toponim ? 1.2 : rp.Wtxt;
  TPt2DRec p1, p2, p3;
  double orTxt = 0;
  GetDrawTextsElem(*outline, nrParc, nmParc, supParc, toponim ? rp.FontNameTtfEtiHbDr : rp.FontNameTtfEti, drawNr,
                   drawInc, oriz, pozOut, hLab, wLab, rp.RDeti, p1, p2, p3, orTxt);
  lsp.AddSetReal(QStringLiteral("OrTxt"), orTxt, 15);
  lsp.AddSetPt(QStringLiteral("pttxt1"), p1.X, p1.Y, 8);
  lsp.AddSetPt(QStringLiteral("pttxt2"), p2.X, p2.Y, 8);
  lsp.AddSetPt(QStringLiteral("pttxt3"), p3.X, p3.Y, 8);
  // 9. the labels
  WorkLspLabel(lsp, QStringLiteral("EntgNrParcT"), p1, rp.RHtxt, rp.Wtxt, orTxt, rp.CadColorImob, nrParc,
               rp.FontNameTtfEti, rp.LayTerText, rp.IsShxFontEti);
  if (toponim)
    WorkLspLabel(lsp, QStringLiteral("EntgNmParcT"), p2, rp.RHTxtHbDr, rp.WtxtHbDr, orTxt, nmColour, nmParc,
                 rp.FontNameTtfEtiHbDr, rp.LayToponimText, rp.IsShxFontEtiHbDr);
  else
    WorkLspLabel(lsp, QStringLiteral("EntgNmParcT"), p2, rp.RHtxt, rp.Wtxt, orTxt, rp.CadColorImob, nmParc,
                 rp.FontNameTtfEti, rp.LayTerText, rp.IsShxFontEti);
  WorkLspLabel(lsp, QStringLiteral("EntgSupParcT"), p3, 0.75 * rp.RHtxt, rp.Wtxt, orTxt, rp.CadColorImob, supParc,
               rp.FontNameTtfEti, rp.LayTerText, rp.IsShxFontEti);
}

// 10-11. the question of a missing outline; the buildings of the row's own
// property
void WorkLspRowBuildings(TWorkLspRow& c, TPoint2DArray& Coo) {
  TFileDocCad& doc = c.doc;
  const TWorkLspRowParams& rp = c.rp;
  documents::TLspContainer& lsp = c.lsp;
  TImobil* own = c.own;
  const QString& idTeren = c.idTeren;
  const bool drawNrConstr = c.drawNrConstr, drawSupConstr = c.drawSupConstr;
  // 10. the question of a missing outline
  lsp.WriteLnText(QStringLiteral("(ConfirmImob ssHnd Sidteren Sidrow)"));
  lsp.WriteLnText(QStringLiteral("(if codDrawNew (progn "));
  // 11. the buildings of the row's own property
  const std::vector<TParcela*>& ownBuildings = c.ownBuildings = WorkLspBuildings(own);
  for (TParcela* b : ownBuildings)
    WorkLspBuilding(doc, lsp, rp, b, idTeren, drawNrConstr, drawSupConstr, Coo,
                    QStringLiteral("(if (and (/= ccHnd \"\") (member ccHnd LstAllEnt))(setq entplc (HandEnt2 ccHnd))"
                                   "(setq entplc nil))"),
                    QStringLiteral("(if LstRslt (setq ncm (+ ncm (car LstRslt)) ncd (+ ncd (cadr LstRslt)) ccHnd "
                                   "(caddr LstRslt) LstHndConstr (append LstHndConstr (list ccHnd)) LstNrConstr (append "
                                   "LstNrConstr (list NrCon))))"));
}

// 12. the further properties of a multiple-cadastre row
void WorkLspRowSubProperties(TWorkLspRow& c, TPoint2DArray& Coo) {
  TFileDocCad& doc = c.doc;
  const bool sect = c.sect;
  const TWorkLspRowParams& rp = c.rp;
  documents::TLspContainer& lsp = c.lsp;
  const QString& idTeren = c.idTeren;
  const bool drawNrConstr = c.drawNrConstr, drawSupConstr = c.drawSupConstr;
  const std::vector<TParcela*>& ownBuildings = c.ownBuildings;
  const auto& oc = doc.OptCadMulti();
  for (int k = 1; !sect && k < c.props->Count(); ++k) {
    TImobil* sub = c.props->At(k);
    TParcela* t = sub ? sub->GetParcelaTeren() : nullptr;
    if (!t) continue;
    const QString nrSub = QString::number(k);
    const QString supSub = WorkLspAreaText(t->Area(), cadastre::NrZecSup);
    lsp.WriteLnText(QStringLiteral("(setq LstHndSubcon nil)"));
    WorkLspSmallLabels(lsp, rp, *t, t->FCadHnd, nrSub, supSub, oc.DrawOrizEti, rp.LaySubParcText,
                       {"sbHnd", "NrSub", "SupSub", "OrTxtSub", "pstxt1", "pstxt3", "S"});
    if (t->CountPoint() < 3) continue;
    const TPoint2DArray spts = t->GetPointsLst();
    Coo.insert(Coo.end(), spts.begin(), spts.end());
    WorkLspKeepDrawnPoints(rp, *t);
    lsp.AddPoly(spts, 0, 0, true, rp.CadColorImob, false, rp.LaySubParcPoly, QString(), 1, false,
                QStringLiteral("entplsVx"), rp.NrZec);
    for (TParcela* b : WorkLspBuildings(sub)) {
      const auto it = std::find_if(ownBuildings.begin(), ownBuildings.end(),
                                   [&](const TParcela* o) { return !b->FCadHnd.isEmpty() && o->FCadHnd == b->FCadHnd; });
      lsp.AddSetInt(QStringLiteral("idxCon"), it == ownBuildings.end() ? -1 : int32_t(it - ownBuildings.begin()));
      lsp.WriteLnText(QStringLiteral("(if (and LstHndConstr (>= idxCon 0) (< idxCon (length LstHndConstr)))(setq ccHnd "
                                     "(nth idxCon LstHndConstr) NrCon (nth idxCon LstNrConstr))(setq idxCon -1))"));
      WorkLspBuilding(doc, lsp, rp, b, idTeren, drawNrConstr, drawSupConstr, Coo,
                      QStringLiteral("(if (and (/= ccHnd \"\") (or (member ccHnd LstAllEnt) (member ccHnd "
                                     "LstHndConstr)))(setq entplc (HandEnt2 ccHnd))(setq entplc nil))"),
                      QStringLiteral("(if LstRslt (progn (if (>= idxCon 0)(setq ncm (+ ncm (car LstRslt)) ncd (+ ncd "
                                     "(cadr LstRslt))))(setq ccHnd (caddr LstRslt) LstHndSubcon (append LstHndSubcon "
                                     "(list ccHnd)) LstHndSubconall (append LstHndSubconall (list ccHnd)))))"));
    }
    lsp.WriteLnText(QStringLiteral("(if (and (/= sbHnd \"\") (member sbHnd LstAllEnt))(setq entpls (HandEnt2 sbHnd))"
                                   "(setq entpls nil))"));
    lsp.WriteLnText(WorkLspUpdateCall(QStringLiteral("entpls"), QStringLiteral("entplsVx"), int(spts.size()),
                                      QStringLiteral("S"), QStringLiteral("NrSub"), QStringLiteral("\"\""),
                                      QStringLiteral("SupSub"), QStringLiteral("pstxt1 pstxt3 pstxt3"),
                                      QStringLiteral("OrTxtSub"), QStringLiteral("LstHndSubcon nil nil"),
                                      QStringLiteral("LaySubParcPoly"), QStringLiteral("LaySubParcText"),
                                      QStringLiteral("T DrawIdTeren DrawPers DrawSupParc nil PozAutoEti")));
    lsp.WriteLnText(QStringLiteral("(if LstRslt (setq nsm (+ nsm (car LstRslt)) nsd (+ nsd (cadr LstRslt)) sbHnd (caddr "
                                   "LstRslt) LstHndSubparc (append LstHndSubparc (list sbHnd))))"));
  }
}

// 13. the land
void WorkLspRowLand(TWorkLspRow& c) {
  documents::TLspContainer& lsp = c.lsp;
  const TPoint2DArray& pts = c.pts;
  const bool toponim = c.toponim;
  lsp.WriteLnText(QStringLiteral("(if codEntExist (setq entpl (HandEnt2 ssHnd))(setq entpl nil))"));
  lsp.WriteLnText(WorkLspUpdateCall(
      QStringLiteral("entpl"), QStringLiteral("entpltVx"), int(pts.size()), QStringLiteral("T"),
      QStringLiteral("NrParc"), QStringLiteral("NmParc"), QStringLiteral("SupParc"),
      QStringLiteral("pttxt1 pttxt2 pttxt3"), QStringLiteral("OrTxt"),
      QStringLiteral("LstHndConstr LstHndSubparc LstImobData"), QStringLiteral("LayTerPoly"),
      // A road's or water's name label has its own layer in its entity list;
      // the kept labels take the layer of their own lists on an update.
      QStringLiteral("LayTerText"),
      QStringLiteral("codDrawNew DrawIdTeren ") + (toponim ? QStringLiteral("T") : QStringLiteral("DrawPers")) +
          QStringLiteral(" DrawSupParc DrawIncEti PozAutoEti")));
  lsp.WriteLnText(QStringLiteral("(if LstRslt (setq npm (+ npm (car LstRslt)) npd (+ npd (cadr LstRslt)) ssHnd (caddr "
                                 "LstRslt) LstPolyOut (append LstPolyOut (list (list ssHnd Sidteren Sidrow LstHndConstr "
                                 "LstHndSubparc LstHndSubconall))) npa (+ npa 1)))"));
  lsp.WriteLnText(QStringLiteral("))"));
}

}  // namespace

bool SaveImobToLspStr(TFileDocCad& doc, int ARow, int FromCol, int ToCol, const TWorkLspRowParams& rp,
                      TPoint2DArray& Coo, documents::TLspContainer& lsp, int& Nimob) {
  TWorkLspRow c(doc, ARow, rp, lsp);
  WorkLspRowRead(c);
  if (const TWorkLspRowGo go = WorkLspRowCheck(c, FromCol, ToCol); go != wlrGo) return go == wlrDone;
  WorkLspRowOutlineData(c, Coo);
  WorkLspRowData(c, FromCol, ToCol);
  WorkLspRowLabelTexts(c, Nimob);
  WorkLspRowLabels(c);
  WorkLspRowBuildings(c, Coo);
  WorkLspRowSubProperties(c, Coo);
  WorkLspRowLand(c);
  return true;
}

void WorkLspPrologue(documents::TLspContainer& lsp, qint64 senderHandle, const QString& fileTmp, double mmpl, bool blocks) {
  lsp.InitParamLisp(QStringLiteral("PLOVIT"),
                    QStringLiteral("(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 1))(qqip \"\" 100 T)"),
                    QStringLiteral("(qqsp)(if (getvar \"PROGBAR\")(setvar \"PROGBAR\" 0))"),
                    QStringLiteral("(FinalizeSaveImob T)"));
  lsp.WriteLnText(LspSetAngleConstants());
  lsp.AddFunctionDespSir();
  lsp.AddFunctionVerNumToInt();
  lsp.AddFunctionSetProdCad();
  lsp.AddFunctionSetVerCad();
  TLspLibArgs args;
  args.regAppName = QStringLiteral("PLOVIT");
  args.mmpl = mmpl;
  args.senderHandle = senderHandle;
  args.fileTmp = fileTmp;
  QStringList routines = {"SetPt2D",  "GetPtMed",  "GetValEnt", "GetPntFromEnt2", "GetEntName", "EntNameIs",
                          "EntGet2",  "EntGet3",   "EntMake2",  "HandEnt2",       "GetHndEnt",  "GetCulEnt",
                          "GetNmLay", "GetCulLay", "GetValidW", "MakeLay",        "LayOn"};
  if (blocks) routines << "IBK_1" << "DelBlockNameInWin" << "DelBlkWithNameAndPoz" << "DelBlockWithAttr";
  lsp.AddFunctionsFor(
      routines + QStringList{"TestTextPoly", "MarcLstPct", "DeMarcLstPct", "MarcEntPoly", "DeMarcEntPoly", "GetNrWord", "TestFlagPoly",
       "GetNrVxPoly2D", "DrawLstPoly2D", "EntModLst", "DelEntLstEnt", "AddPolyEntToLst", "GetBoxText",
       "GetBoxTxtOffset", "DrawBoxText", "EntHasVloLdata", "DelEntLdata", "GetLstImobData_ParcIDXData",
       "GetLstImobData_ParcIDLData", "SetIDXDataUsed", "GetLstEntEti_ParcIDXdata", "GetLstEntConstr_ParcIDXdata",
       "GetLstEntSubparc_ParcIDXdata", "SetAllData_ParcIDXData", "DlgConfWriImob", "ConfirmImob", "UpdateParcTCX",
       "FinalizeSaveImob"},
      args);
}

int32_t WorkLspRowColour(const cadastre::TOptSectCad& os, const QString& contestCsv) {
  return os.DrawContestCul && HasContestedInState(contestCsv, os.SelStareContest) ? os.CulImobContest : 256;
}

void WorkLspKnownHandles(documents::TLspContainer& lsp, const QStringList& hnd) {
  if (hnd.isEmpty()) return;
  lsp.WriteLnText(QStringLiteral("(setq sel (ssget \"_X\" (list (cons 0 \"*POLYLINE\"))))"));
  QString line = QStringLiteral("(if (and sel (> (sslength sel) 0))(progn (setq DrawHasEnts T) (AddPolyEntToLst (list");
  for (int i = 0; i < hnd.size(); ++i) {
    if (i > 0 && i % 20 == 0) {
      lsp.WriteLnText(line);
      line.clear();
    }
    line += LispString(hnd[i]) + u' ';
  }
  lsp.WriteLnText(line);
  lsp.WriteLnText(QStringLiteral("))))"));
}

int WorkLspDrawingState(documents::TLspContainer& lsp, std::initializer_list<std::pair<QString, QString>> fonts) {
  lsp.WriteLnText(LspSetColor(256));
  lsp.WriteLnText(QStringLiteral("(setvar \"TILEMODE\" 1)"));
  lsp.WriteLnText(QStringLiteral("(command \"._PLAN\" \"_C\")"));
  for (const auto& [name, file] : fonts)
    if (!name.isEmpty()) lsp.MakeTextStyle(name, file);
  lsp.WriteLnText(QString());
  return lsp.CountLines() - 1;
}

void WorkLspPoints(documents::TLspContainer& lsp, const std::vector<TParcPoint>& pts, const TWorkLspParams& p) {
  TCoo pcoo(QString(), u' ', kTipBlank, 1, GetNrZecCooRound(), GetNrZecCooRound(), 3, 3, puMeter, false, false);
  pcoo.SetSize(int(pts.size()));
  for (size_t i = 0; i < pts.size(); ++i) {
    TRecCoo r;
    r.dp = pts[i].FNoPt, r.x = pts[i].Y, r.y = pts[i].X, r.codOn = true;  // the list keeps north first
    pcoo.SetE(int(i), r);
  }
  TWorkPointsLsp po;
  po.DenBloc = p.DenBloc;
  po.FontName = p.FontNameTtfPct;
  po.IsShxFont = TFontLst::GetFontTypeFromFile(p.FontFileTtfPct) == ftSHX;
  po.Htxt = p.HtxtPct, po.Wtxt = p.WtxtPct, po.Utxt = p.UtxtPct, po.Dpct = p.Dpct;
  po.FactRedLaScPl = p.FactRedLaScPl, po.ScPlan = p.ScPlan;
  po.TipFont = p.TipFontPct, po.TipPlan = p.tipplanPct, po.PDmode = p.PDmode, po.NrZecCota = p.nrzeccotaPct;
  po.PrintCount = true;
  po.WithProgress = true;
  WriteDrawPointsLsp(po, pcoo, lsp);
}

TWorkLspRowParams WorkLspRowSizes(const TWorkLspParams& p, double mmpl, bool oldHost) {
  TWorkLspRowParams rp;
  rp.RHtxt = p.HtxtEti * mmpl;
  rp.RDeti = p.Deti * mmpl;
  rp.RHTxtHbDr = p.HtxtHbDr * mmpl;
  rp.Wtxt = p.WtxtEti;
  rp.WtxtHbDr = p.WtxtHbDr;
  rp.NrZec = cadastre::RoundCoo ? GetNrZecCooRound() : 8;
  rp.IsShxFontEti = TFontLst::GetFontTypeFromFile(p.FontFileTtfEti) == ftSHX;
  rp.IsShxFontEtiHbDr = TFontLst::GetFontTypeFromFile(p.FontFileTtfEtiHbDr) == ftSHX;
  rp.FontNameTtfEti = p.FontNameTtfEti;
  rp.FontNameTtfEtiHbDr = p.FontNameTtfEtiHbDr;
  rp.IsOldBricsCAD = oldHost;
  return rp;
}

void WorkLspRunCounters(documents::TLspContainer& lsp, const TWorkLspParams& p, const TWorkLspRowParams& rp) {
  lsp.WriteLnText(QStringLiteral("(setq npm 0 npd 0 npa 0 nsm 0 ncm 0 nsd 0 ncd 0 nptm 0 npti 0 msgRslt 0)"));
  // the outlines of this run only: the drawing keeps those of an earlier one
  lsp.WriteLnText(QStringLiteral("(setq LstPolyOut nil)"));
  lsp.AddSetStr(QStringLiteral("CfgSupr_Font"), p.FontNameTtfEti);
  lsp.AddSetReal(QStringLiteral("CfgSupr_Htxt"), rp.RHtxt, 9);
  lsp.AddSetReal(QStringLiteral("CfgSupr_Deti"), p.Deti, 9);
  lsp.AddSetReal(QStringLiteral("CfgSupr_Geti"), p.Geti, 9);
  lsp.AddSetReal(QStringLiteral("CfgSupr_Wtxt"), p.WtxtEti, 9);
  lsp.WriteLnText(QStringLiteral("(setq IDmsgbox (rtos (getvar \"DATE\") 2 8))"));
}

namespace {
constexpr int kLineWorkLspNul = 9917;
}  // namespace

bool WorkLspRefuseNul(const TWorkRowStore& rows) {
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r)
    for (int c = 0; c < rows.ColCount(); ++c)
      if (rows.Cell(c, r).contains(QChar(0))) {
        const QString text = LangLine(kLineWorkLspNul, "Row %1, column %2: the text holds a NUL character, which the "
                                                       "drawing data cannot carry, and nothing was written for the CAD.")
                                 .arg(r)
                                 .arg(c);
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        MsgSink().ShowErrMsg(text, true, false, true);
        return true;
      }
  return false;
}

namespace {

// The main file and the part files of a script that was refused (those
// written before the refusal, and any left by an earlier run); false.
bool WorkLspRemoveScript(const QString& mainName, const QStringList& parts) {
  for (const QString& f : parts) QFile::remove(f);
  QFile::remove(mainName);
  return false;
}

}  // namespace

bool SaveToLspFile(TFileDocCad& doc, const TWorkLspParams& p) {
  TWorkRowStore& rows = doc.Rows();
  const int dataRows = rows.RowCount() - 1;
  if (dataRows <= 0 || rows.IsEmpty()) return false;
  // A NUL would end the text in the CAD: the run is refused before the
  // script is written.
  if (WorkLspRefuseNul(rows)) return false;
  const bool sect = doc.IsSectCad();
  const bool oldHost = p.OldHost < 0 ? IsCadKind1BeforeRelease23() : p.OldHost > 0;
  const bool split = oldHost && dataRows > kWorkLspPartRows;
  // 2. sizes and fonts
  const double mmpl = p.ScPlan / 1000.0;
  TWorkLspRowParams rp = WorkLspRowSizes(p, mmpl, oldHost);
  // 3. the prologue and the routines
  documents::TLspContainer lsp;
  lsp.OpenLspFile(p.FileName, false);
  WorkLspPrologue(lsp, p.SenderHandle, p.FileTmp, mmpl, false);
  // 4. the counters and the label settings
  WorkLspRunCounters(lsp, p, rp);
  // 5. what the run does, and the question of a missing outline
  if (sect) lsp.AddPrintInfoDate(QStringLiteral("Salvează sau actualizează sectorul cadastral numărul"), doc.Info().SectNr);
  else lsp.AddPrintInfoDate(QStringLiteral("Salvează sau actualizează imobilele ..."), QString());
  lsp.AddSetStr(QStringLiteral("SmsgLin1"), QStringLiteral("Nu a fost găsită entitatea polilinie cu identificatorul "));
  lsp.AddSetStr(QStringLiteral("SmsgLin2"), sect ? QStringLiteral("Desenăm o polilinie nouă pentru parcela cu identificatorul teren ")
                                                 : QStringLiteral("Desenăm o polilinie nouă pentru parcela teren a lucrării nr. "));
  // 6. the drawing's state, the styles and the place of the zoom
  const int zoomLine = WorkLspDrawingState(lsp, {{p.FontNameTtfEti, p.FontFileTtfEti},
                                                 {p.FontNameTtfEtiHbDr, p.FontFileTtfEtiHbDr},
                                                 {p.FontNameTtfPct, p.FontFileTtfPct}});
  TPoint2DArray coo;
  // 8. the options
  const auto& os = doc.OptSectCad();
  const auto& oc = doc.OptCadMulti();
  const bool infoOn = WorkLspInfoLabelOn(doc);
  lsp.AddSetBool(QStringLiteral("DrawIdTeren"), sect ? os.DrawIdTeren : oc.DrawNrParc);
  lsp.AddSetBool(QStringLiteral("DrawIncEti"), sect ? os.IncIdTeren : oc.IncNrParc);
  lsp.AddSetBool(QStringLiteral("DrawPers"), sect ? os.DrawPers : oc.DrawPers);
  lsp.AddSetBool(QStringLiteral("DrawSupParc"), infoOn);
  lsp.AddSetBool(QStringLiteral("PozAutoEti"), sect ? os.PozAutoEti : oc.PozAutoEti);
  lsp.AddSetBool(QStringLiteral("DrawBlkSect"), false);
  rp.DrawInfoParc = infoOn;
  rp.DrawNrConstr = sect ? os.DrawNrConstr : oc.DrawNrConstr;
  rp.DrawSupConstr = sect ? os.DrawSupConstr : oc.DrawSupConstr;
  rp.OnlyFirstPers = (sect ? os.OnlyFirstPers : oc.OnlyFirstPers) && (sect ? os.DrawPers : oc.DrawPers);
  rp.OnlyMaxSupPers = sect && os.OnlyMaxSupPers && os.DrawPers;
  // 9. the layers and their roles
  const cadastre::TLstLayDraw& lays = sect ? os.LstLayDraw : oc.LstLayDraw;
  QStringList names;
  for (int i = 0; i < lays.GetCountLay(); ++i) {
    const QString n = sect ? os.GetLayName(i, p.SirSupUAT, doc.Info().Siruta, doc.NumeUAT, doc.Info().SectNr)
                           : oc.GetLayName(i, p.SirSupUAT, doc.Info().Siruta, doc.NumeUAT);
    names << n;
    if (n.isEmpty()) continue;
    const cadastre::TItemLay it = lays.GetItemLay(i);
    lsp.MakeSetLayer(n, it.Cul, it.Gros, true, true, false);
  }
  auto role = [&names](int i) { return i >= 0 && i < names.size() ? names[i] : QString(); };
  rp.LayTerPoly = role(sect ? 2 : 0);
  rp.LayTerText = role(sect ? 3 : 1);
  rp.LaySubParcPoly = sect ? QString() : role(2);
  rp.LaySubParcText = sect ? QString() : role(3);
  rp.LayConstrPoly = role(4);
  rp.LayConstrText = role(5);
  rp.LayToponimText = sect ? role(7) : QString();
  lsp.MakeCurrentLayerOn();
  // A role without a layer takes the current one; a name is always a string.
  const std::pair<const char*, QString*> roles[] = {
      {"LayTerPoly", &rp.LayTerPoly},         {"LayTerText", &rp.LayTerText},
      {"LaySubParcPoly", &rp.LaySubParcPoly}, {"LaySubParcText", &rp.LaySubParcText},
      {"LayConstrPoly", &rp.LayConstrPoly},   {"LayConstrText", &rp.LayConstrText},
      {"LayToponimText", &rp.LayToponimText}};
  for (const auto& [var, name] : roles) {
    if (name->isEmpty())
      lsp.WriteLnText(QStringLiteral("(setq ") + QLatin1String(var) + QStringLiteral(" (getvar \"CLAYER\"))"));
    else
      lsp.WriteLnText(QStringLiteral("(setq ") + QLatin1String(var) + u' ' + LispString(CleanLayerName(*name)) + u')');
  }
  // 10. the work's records and the known handles
  LspWriteWorkRecord(sect ? QStringLiteral("PLOVIT_SC") : QStringLiteral("PLOVIT_CM"),
                     doc.Info().GetLstStr(QLatin1String(kWorkDataVersion)), lsp);
  LspWriteWorkRecord(QStringLiteral("PLOVIT_PP"), {doc.InfoSuplLucrPP().SaveToCsvString(ChCsvGrid, true)}, lsp);
  lsp.WriteLnText(QStringLiteral("(setq DrawHasEnts nil LstAllEnt nil)"));
  SaveEntHndToLspStr(doc, false, lsp);
  // 11. the rows (in the old-host mode, part files of 1000 rows)
  const bool withPts = sect ? os.WorkWithPts : oc.WorkWithPts;
  // the points of the outlines the rows draw, for the points of the work
  std::vector<TParcPoint> drawnPts;
  if (withPts) rp.DrawnPoints = &drawnPts;
  QStringList parts;
  QString mainName = p.FileName;
  if (split) {
    QString dir = p.PartDir;
    if (dir.isEmpty()) dir = RuntimeDir();
    if (dir.isEmpty()) return false;
    const QString base = QFileInfo(p.FileName).completeBaseName();
    // one more part for the points
    const int n = (dataRows - 1) / kWorkLspPartRows + 1 + (withPts ? 1 : 0);
    for (int i = 1; i <= n; ++i) parts << QDir(dir).filePath(base + QString::number(i) + QStringLiteral(".lsp"));
    // a part left by an earlier run must not be loaded in place of one this
    // run does not reach
    for (const QString& f : parts) QFile::remove(f);
    for (const QString& f : parts) lsp.AddLoadFile(f);
    if (!lsp.CloseLspFile()) return false;
  }
  bool ok = true;
  int nimob = 0, lastPct = -1, part = 0;
  TWorkProgressRun bar(doc.Progress(), dataRows);
  for (int r = 1; r <= dataRows; ++r) {
    if (split && (r - 1) % kWorkLspPartRows == 0) {
      if (part > 0 && !lsp.CloseLspFile()) return false;
      lsp.OpenLspFile(parts[part++], false);
    }
    if (const int pct = int(100.0 * r / dataRows); pct != lastPct) {
      lastPct = pct;
      lsp.WriteLnText(QStringLiteral("(qqcp)(redraw)"));
    }
    if (doc.Progress()) doc.Progress()->Step();
    if (rows.RowIsEmpty(r)) continue;
    rp.CadColorImob = sect ? WorkLspRowColour(os, doc.GetCell(wcContestatii, r)) : 256;
    if (!SaveImobToLspStr(doc, r, rows.FixedCols(), rows.ColCount() - 1, rp, coo, lsp, nimob)) {
      ok = false;
      break;
    }
  }
  // A refused row refuses the whole script: no part is left for the CAD to run.
  if (!ok) return WorkLspRemoveScript(mainName, parts);
  // 13. the points of the work after the rows
  if (withPts) {
    if (split) {  // the points in a part file of their own
      if (!lsp.CloseLspFile()) return false;
      lsp.OpenLspFile(parts.last(), false);
    }
    // the bar runs without an end while the points are written
    if (doc.Progress()) doc.Progress()->Start(0);
    WorkLspPoints(lsp, drawnPts, p);
  }
  // 12. the zoom into its line (in the main file, opened again in split mode)
  const QString zoom = LspZoomOnPoints(coo);
  if (!split) lsp.SetItemLsp(zoomLine, zoom);
  // 14. the epilogue
  lsp.DoneParamLisp();
  if (!lsp.CloseLspFile()) return false;
  if (split) {
    documents::TLspContainer head;
    head.OpenLspFile(mainName, true);
    if (zoomLine < head.CountLines()) head.SetItemLsp(zoomLine, zoom);
    if (!head.CloseLspFile()) return false;
  }
  return true;
}

}  // namespace plovit::cadastre
