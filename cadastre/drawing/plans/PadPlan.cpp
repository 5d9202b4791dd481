// PadPlan: the PAD plan of a multiple-cadastre work.
#include "PadPlan.h"

#include "FctStr.h"
#include "FisCoo.h"
#include "FontLst.h"
#include "FontMeasure.h"
#include "ImobDrawLsp.h"
#include "Imobil.h"
#include "Imobile.h"
#include "EntMake.h"
#include "MyIniFis.h"
#include "InfoSuplLucr.h"
#include "LayDrawVUD.h"
#include "LspContainer.h"
#include "ModelSettings.h"
#include "PadRun.h"
#include "PadSettings.h"
#include "Parcela.h"
#include "PolyAnnotation.h"
#include "RegistrationRefs.h"
#include "VudGlobals.h"
#include "WorkLspPoints.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

#include <algorithm>

namespace plovit::cadastre {

namespace {


constexpr int kCatDR = 4, kCatHB = 6, kCatHR = 7;
constexpr int kColLabel = 8;

TPoly2D PadOutline(const TParcela& p) {
  TPoly2D poly;
  for (const auto& q : p.GetPointsLst()) poly.AddPoint(q.x, q.y);
  poly.SetClosed(true);
  poly.SetMinMax(true);
  return poly;
}

// The properties of a row; false when they do not load or the first has no
// land parcel with points.
bool PadRowWork(const cadastre::TWorkRowStore& rows, int row, TImobile& out) {
  if (!rows.ReadPropertyList(row, out) || out.Count() == 0) return false;
  const TParcela* land = out.GetImobil(0)->GetParcelaTeren();
  return land && land->CountPoint() > 0;
}

int PadFirstCategory(const TParcela* land) { return land ? land->GetFirstCategFol() : 255; }

}  // namespace

QString GetPadOwnersLabel(const QString& streetName, const cadastre::TWorkRecord& row, const QString& fontName,
                          int firstCategory, bool waterRoad, bool drawPers) {
  if (waterRoad) return firstCategory == kCatDR ? streetName : QString();
  if (!drawPers) return {};
  return ReplaceMissingGlyphs(fontName, row.HolderNames(cadastre::SepEnum)).trimmed();
}

void ComposePadLabels(const QString& labelText, const QString& firstId, const QString& secondId,
                      const QString& categText, bool drawNrCatFol, bool useTextPers, bool boxFlag, QString& etiTeren,
                      QString& nmPers, QString& infoParc, bool& incEti) {
  incEti = boxFlag;
  const QString label = labelText.trimmed();
  etiTeren = !firstId.isEmpty() ? firstId : secondId;
  infoParc.clear();
  if (!etiTeren.isEmpty()) {
    infoParc = label;
  } else {
    etiTeren = label;
    incEti = false;
  }
  if (drawNrCatFol && !categText.isEmpty()) {
    if (useTextPers) {
      nmPers = categText;
    } else if (etiTeren.isEmpty()) {
      etiTeren = categText;
      incEti = false;
    } else if (!infoParc.isEmpty()) {
      nmPers = categText;
    } else {
      infoParc = categText;
    }
  }
}

bool PadWaterRoadFlag(bool roadNameOption, int firstCategory, const QString& streetName) {
  if (roadNameOption && firstCategory == kCatDR && !streetName.isEmpty()) return true;
  return firstCategory == kCatHB || firstCategory == kCatHR;
}

bool DrawPadPlanLsp(qint64 senderHandle, bool bringToFront, const cadastre::TWorkRowStore* rows, int row, int lotIndex,
                    TImobile* lots, const TPadPlanArgs& a) {
  if (!rows || rows->IsEmpty() || row < rows->FixedRows() || row >= rows->RowCount()) return false;
  const QString fontEtiName = TFontLst::GetFontNameFromNameAndFile(a.FontEti);
  const int sc = a.FontPct.indexOf(u';');
  const QString fontPctFile = sc < 0 ? QString() : a.FontPct.mid(sc + 1).trimmed();
  const QString fontPctName = TFontLst::GetFontNameFromNameAndFile(a.FontPct);
  const bool fontPctShx = TFontLst::GetFontTypeFromNameAndFile(a.FontPct) == ftSHX;

  // The sizes through the one PAD settings reader; the five CP layers.
  const auto ini = OpenOptionsReadOnly(a.IniFile.isEmpty() ? PadOptionsFile() : a.IniFile);
  const cadastre::TPropPADValues prop = ini ? ReadPadPropValues(*ini) : cadastre::kPropPADDefaults;
  cadastre::TLstLayDraw lays;
  lays.Init(cadastre::DefLayCP());
  if (ini) lays.ReadFromIniFile(ini.get(), QString::fromLatin1(kSecVudCPOptions));
  const cadastre::TItemLay layTeren = lays.GetItemLay(0), layCladiri = lays.GetItemLay(1), layTexte = lays.GetItemLay(2);

  TImobile own;
  if (!PadRowWork(*rows, row, own)) return false;
  const bool withLot = lotIndex >= 0 && lots && lots->Count() > 0;
  TImobile& drawn = withLot ? *lots : own;
  TImobil* im = drawn.GetImobil(0);
  TParcela* land = im ? im->GetParcelaTeren() : nullptr;
  if (!land || land->CountPoint() == 0) return false;

  TCoo coo(QString(), u'|', kTipBlank, 1, cadastre::GetNrZecCooRound(), cadastre::GetNrZecCooRound(), a.NrZecCota,
           a.NrZecCota, puMeter, false, false);
  TImobDrawLsp d(&drawn, prop, a.FontEti, a.FontEtiHbDr, a.HtxtEti, a.WtxtEti, a.HtxtHbDr, a.WtxtHbDr, a.Deti, a.Geti,
                 a.ScPlan);
  if (a.DrawPts) drawn.AddPointsToCoo(&coo);
  drawn.SetMinMaxForAll();
  d.Init(QString::fromLatin1(kDrawAppName), a.FNent, layTeren.Nume, layCladiri.Nume, layTexte.Nume, layTeren.Gros,
         layCladiri.Gros, layTexte.Gros, layTeren.Cul, layCladiri.Cul, layTexte.Cul);
  const TPoly2D poly = PadOutline(*land);
  if (a.DimPoly) {
    TPt2DRec pext{}, p1{}, p2{};
    if (GetPointsForDim(poly, 0.9 * a.DimSize * a.ScPlan / 1000, pext, p1, p2)) d.SetUseDimPoly(true, pext, p1, p2);
  }
  // The drawn parcel's labels.
  const QString street = im->FAddress.StreetName();
  const int cat = PadFirstCategory(land);
  const bool hbdr = PadWaterRoadFlag(a.RoadName, cat, street);
  QString eti, nm = GetPadOwnersLabel(street, rows->Record(row), fontEtiName, cat, hbdr, a.DrawPers), info;
  bool inc = false;
  if (!withLot)
    ComposePadLabels(rows->Cell(kColLabel, row), im->FNrIE, im->FNrCad, land->GetTotNrCategFol(), a.DrawNrCatFol,
                     a.UseTextPers, a.IncEti, eti, nm, info, inc);
  else
    ComposePadLabels(rows->Cell(kColLabel, row), QStringLiteral("Lot ") + im->FNrLot, {}, land->GetTotNrCategFol(),
                     a.DrawNrCatFol, a.UseTextPers, false, eti, nm, info, inc);
  d.Draw(eti, nm, info, hbdr, inc, a.DrawOriz, a.ChgPolyImob, a.GrosPoly, a.IdxCulPoly);

  // The neighbour texts and the outline's sides, none used yet.
  cadastre::TInfoSuplLucr sup = rows->Record(row).InfoSupl;
  const bool vecDefined = sup.SetHasVecDefined();
  TLine2DList sides;
  for (int i = 0; i < poly.Count(); ++i) {
    const TPt2DRec p = poly.GetPoint(i), q = poly.GetPoint((i + 1) % poly.Count());
    sides.AddLine(p.X, p.Y, q.X, q.Y);
  }
  const auto neighbour = [&](TParcela* vland, const QString& e, const QString& n, const QString& i, bool hb, bool box) {
    const TPoly2D vpoly = PadOutline(*vland);
    d.DrawVec(e, n, i, hb, box, a.DistMaxVec, poly, vpoly, vland);
    if (!vecDefined) return;
    for (int k = 0; k < sides.Count(); ++k) {
      const TLine2Drec s = sides.GetLine(k);
      if (vpoly.FindLine(s.X1, s.Y1, s.X2, s.Y2) >= 0) sides.SetLineUtl(k, true);
    }
  };
  // The other lots first, then every other row sharing a side.
  if (withLot) {
    for (int k = 1; k < lots->Count(); ++k) {
      TImobil* other = lots->GetImobil(k);
      TParcela* vland = other ? other->GetParcelaTeren() : nullptr;
      if (!vland || other->FImobilType != cadastre::kImobNou || vland->CountPoint() == 0) continue;
      const TPoly2D vp = PadOutline(*vland);
      if (!poly.HasEqualSegs(&vp)) continue;
      QString e, n = GetPadOwnersLabel(other->FAddress.StreetName(), rows->Record(row), fontEtiName,
                                       PadFirstCategory(vland), false, a.DrawPers),
                 i;
      bool box = false;
      ComposePadLabels({}, QStringLiteral("Lot ") + other->FNrLot, {}, {}, a.DrawNrCatFol, a.UseTextPers, false, e, n,
                       i, box);
      neighbour(vland, e, n, i, false, box);
    }
  }
  for (int r = rows->FixedRows(); r < rows->RowCount(); ++r) {
    if (r == row) continue;
    TImobile vw;
    if (!PadRowWork(*rows, r, vw)) continue;
    TImobil* vim = vw.GetImobil(0);
    TParcela* vland = vim->GetParcelaTeren();
    const TPoly2D vp = PadOutline(*vland);
    if (!poly.HasEqualSegs(&vp)) continue;
    const QString vstreet = vim->FAddress.StreetName();
    const int vcat = PadFirstCategory(vland);
    const bool vhb = PadWaterRoadFlag(a.RoadName, vcat, vstreet);
    QString e, n = GetPadOwnersLabel(vstreet, rows->Record(r), fontEtiName, vcat, vhb, a.DrawPers), i;
    bool box = false;
    ComposePadLabels(rows->Cell(kColLabel, r), vim->FNrIE, vim->FNrCad, {}, a.DrawNrCatFol, a.UseTextPers, a.IncEti,
                     e, n, i, box);
    neighbour(vland, e, n, i, vhb, box);
  }
  d.DrawLineVec();
  // The neighbour texts on the sides no neighbour took.
  if (vecDefined && !sides.AllLineIsUtl()) {
    TPoly2D ext = poly;
    ext.SetMinMax(true);
    const std::pair<TCardinalPosition, QString> texts[] = {
        {cpNord, sup.VecNord}, {cpSud, sup.VecSud}, {cpEst, sup.VecEst}, {cpVest, sup.VecVest}};
    for (const auto& [pos, text] : texts) {
      double x1, y1, x2, y2;
      if (text.isEmpty() || !GetSegmCardinal(ext, pos, x1, y1, x2, y2)) continue;
      const int k = sides.FindLine(x1, y1, x2, y2);
      if (k < 0 || sides.GetLine(k).Utl) continue;
      d.DrawTextVec(text, x1, y1, x2, y2, a.DistMaxVec, land);
    }
  }
  // The points.
  if (a.DrawPts && coo.Size() > 0) {
    d.MakeFontPct(fontPctName, fontPctFile);
    documents::TLspContainer& w = *d.LspContainer();
    w.AddSetInt(QStringLiteral("npti"), 0);
    cadastre::TWorkPointsLsp po;
    po.AppName = QString::fromLatin1(kDrawAppName);
    po.DenBloc = a.DenBloc;
    po.FontName = fontPctName;
    po.IsShxFont = fontPctShx;
    po.Htxt = a.HtxtPct, po.Wtxt = a.WtxtPct, po.Utxt = a.UtxtPct, po.Dpct = a.Dpct;
    po.FactRedLaScPl = a.FactRed, po.ScPlan = a.ScPlan;
    po.TipFont = a.TipFontPct, po.TipPlan = a.TipPlan, po.PDmode = a.TipPct3, po.NrZecCota = a.NrZecCota;
    cadastre::WriteDrawPointsLsp(po, coo, w);
    if (a.OptPts) {
      double n0, e0, n1, e1;  // the list keeps north first
      coo.GetMinMax(n0, e0, n1, e1);
      const double m = (a.DistMaxVec + 10) * a.ScPlan / 1000;
      w.WriteLnText(QStringLiteral("(MakeOptPct ") + LspPointList(e0 - m, n0 - m) + u' ' +
                    LspPointList(e1 + m, n1 + m) + QStringLiteral(" nil)"));
      if (!d.LastStrZoom().isEmpty()) w.WriteLnText(d.LastStrZoom());
    }
  }
  d.InsertBlk(a.InsFisBlk, a.ExplBlk, a.DFblk);
  if (!d.Done(senderHandle, a.PurgeDwg, a.AddCmdSave, a.AddCmdClose, a.DFbak, a.AnswerRequest)) return false;
  SendLspFileToCad(a.FNent, bringToFront);
  return true;
}

}  // namespace plovit::cadastre
