// TImobDrawLsp: one property for its site plan, and the closing statements
// that save, purge or close the drawing.
#include "ImobDrawLsp.h"

#include "CadCmdSender.h"
#include "FctMat.h"
#include "FctStr.h"
#include "Imobil.h"
#include "Imobile.h"
#include "LispText.h"
#include "Parcela.h"
#include "ParcelaLabels.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

namespace plovit::cadastre {

namespace {

QString ImobDrawPt(const TPt2DRec& p) {
  return QStringLiteral("(list ") + RealToStrGen0(p.X) + u' ' + RealToStrGen0(p.Y) + u')';
}

}  // namespace

TImobDrawLsp::TImobDrawLsp(TImobile* AImobile, const cadastre::TPropPADValues& PropPAD,
                           const QString& FontNameAndFileEti, const QString& FontNameAndFileEtiHbDr, double HtxtEti,
                           double WtxtEti, double HtxtHbDr, double WtxtHbDr, double Deti, double Geti, double ScPlan)
    : TBaseDrawLsp(AImobile),
      FPropPAD(PropPAD),
      FHtxtEti(HtxtEti),
      FWtxtEti(WtxtEti),
      FHtxtHbDr(HtxtHbDr),
      FWtxtHbDr(WtxtHbDr),
      FDeti(Deti),
      FGeti(Geti),
      FScPlan(ScPlan) {
  SplitFontNameAndFile(FontNameAndFileEti, FFontFileEti, FFontNameEti, FIsShxFontEti);
  SplitFontNameAndFile(FontNameAndFileEtiHbDr, FFontFileEtiHbDr, FFontNameEtiHbDr, FIsShxFontEtiHbDr);
}

void TImobDrawLsp::Init(const QString& AppName, const QString& FNent, const QString& LayTeren,
                        const QString& LayCladiri, const QString& LayTexte, double GrosTeren, double GrosCladiri,
                        double GrosTexte, int32_t CulTeren, int32_t CulCladiri, int32_t CulTexte) {
  FLayTeren = LayTeren;
  FLayCladiri = LayCladiri;
  FLayTexte = LayTexte;
  FOpened = false;
  if (!FImobile || !FImobile->HasParcele() || !FImobile->HasPoints()) return;
  const double f = FScPlan / 1000.0;
  documents::TLspContainer& w = *FLspContainer;
  w.Clear();
  TBaseDrawOpen o;
  o.FileName = FNent;
  o.AppName = AppName;
  o.Lay2 = LayTeren;
  o.Lay3 = LayCladiri;
  o.Lw2 = GrosTeren;
  o.Lw3 = GrosCladiri;
  o.MakeLay23 = true;
  o.Cul2 = CulTeren;
  o.Cul3 = CulCladiri;
  o.Fonts.Name[0] = FFontNameEtiHbDr;
  o.Fonts.File[0] = FFontFileEtiHbDr;
  o.Fonts.Name[1] = FFontNameEti;
  o.Fonts.File[1] = FFontFileEti;
  o.KeepCrosses = true;
  OpenDrawLsp(o);
  AddZoomWork();
  w.AddSetPiValues();
  w.AddFunctionEntMake2();
  w.AddFunctionGetHndEnt();
  w.AddFunctionGetPtMed();
  w.AddFunctionGetPntFromEnt2();
  w.AddFunctionGetCulEnt();
  w.AddFunctionGetNmLay();
  w.AddFunctionDrawLstPoly2D();
  w.AddFunctionEntModLst();
  w.AddFunctionGetBoxText();
  w.AddFunctionGetBoxTextOffset();
  w.AddFunctionDrawBoxText(f);
  w.AddFunctionSetIDXDataUsed(AppName);
  if (!LayTexte.isEmpty()) w.MakeSetLayer(LayTexte, CulTexte, GrosTexte, true, true, false, false);
  FOpened = true;
  FRegenDone = false;
  FLabelsDone = false;
}

void TImobDrawLsp::MakeFontPct(const QString& FontNamePct, const QString& FontFilePct) {
  if (FOpened && !FontNamePct.isEmpty()) FLspContainer->MakeTextStyle(FontNamePct, FontFilePct);
}

void TImobDrawLsp::SetUseDimPoly(bool UseDimPoly, const TPt2DRec& Pext, const TPt2DRec& Pvx1, const TPt2DRec& Pvx2) {
  FUseDimPoly = UseDimPoly;
  FPext = Pext;
  FPvx1 = Pvx1;
  FPvx2 = Pvx2;
}

void TImobDrawLsp::AddLabel(double x, double y, double angle, const QString& text, double scaleH) {
  const double f = FScPlan / 1000.0;
  FLspContainer->AddText(x, y, 0, FHtxtEti * f * scaleH, FWtxtEti, angle, 1, 2, 256, text, FFontNameEti, FLayTexte,
                         FIsShxFontEti);
}

void TImobDrawLsp::DrawTextEti(const QString& EtiTeren, const QString& NmPers, const QString& InfoParc,
                               bool IsEtiHbDr, bool IncEti, const TPt2DRec& P1, const TPt2DRec& P2,
                               const TPt2DRec& P3, double angle) {
  documents::TLspContainer& w = *FLspContainer;
  const double f = FScPlan / 1000.0;
  if (!EtiTeren.isEmpty()) {
    AddLabel(P1.X, P1.Y, angle, EtiTeren);
    if (IncEti)
      w.WriteLnText(QStringLiteral("(DrawBoxText (entlast) ") + RealToStrFix(FDeti, 8) + u' ' +
                    RealToStrFix(FGeti, 8) + QStringLiteral(" T)"));
  }
  if (!NmPers.isEmpty()) {
    if (IsEtiHbDr)
      w.AddText(P2.X, P2.Y, 0, FHtxtHbDr * f, FWtxtHbDr, angle, 1, 2, 256, NmPers, FFontNameEtiHbDr, FLayTexte,
                FIsShxFontEtiHbDr);
    else
      AddLabel(P2.X, P2.Y, angle, NmPers);
  }
  if (!InfoParc.isEmpty()) AddLabel(P3.X, P3.Y, angle, InfoParc, 0.75);
}

void TImobDrawLsp::Draw(const QString& EtiTeren, const QString& NmPers, const QString& InfoParc, bool IsEtiHbDr,
                        bool IncEti, bool DrawOriz, bool ChgPolyImob, double GrosPoly, int32_t IdxCulPoly) {
  if (!FOpened) return;
  documents::TLspContainer& w = *FLspContainer;
  const double f = FScPlan / 1000.0;
  const double Ht = FHtxtEti * f, Hh = FHtxtHbDr * f, De = FDeti * f;
  ForEachDrawnParcel([&](const cadastre::TImobil& im, cadastre::TParcela& p) {
    const TPoint2DArray pts = p.GetPointsLst();
    if (!p.IsTeren()) {
      w.AddPoly(pts, FPropPAD[cadastre::ppGrosPolyConstr] * f, 0, true, 256, true, FLayCladiri, {}, 1.0, false, {},
                8);
      AddLabel(p.FXeti, p.FYeti, p.FOeti, p.Nume());
      return;
    }
    if (ChgPolyImob)
      w.AddPoly(pts, GrosPoly * f, 0, true, IdxCulPoly == 0 ? 256 : IdxCulPoly, true, FLayTeren, {}, 1.0, false, {},
                8);
    else
      w.AddPoly(pts, FPropPAD[cadastre::ppGrosPolyTeren] * f, 0, true, 256, true, FLayTeren, {}, 1.0, false, {}, 8);
    if (!FRegenDone) {
      w.WriteLnText(QStringLiteral("(command \"._REGENALL\")"));
      FRegenDone = true;
    }
    if (FUseDimPoly) {
      w.SetCurrentLayer(FLayTexte);
      w.WriteLnText(QStringLiteral("(DrawDimPoly (entlast) ") + ImobDrawPt(FPext) + u' ' + ImobDrawPt(FPvx1) + u' ' +
                    ImobDrawPt(FPvx2) + u')');
    }
    if (IsLotOf(im)) {
      AddLabel(p.FXeti, p.FYeti, p.FOeti, QStringLiteral("Lot ") + im.FNrLot);
    } else if (!FLabelsDone && (!EtiTeren.isEmpty() || !NmPers.isEmpty() || !InfoParc.isEmpty())) {
      FLabelsDone = true;
      TPt2DRec p1{}, p2{}, p3{};
      double angle = 0;
      if (cadastre::GetDrawTextsElem(p, EtiTeren, NmPers, InfoParc, FFontNameEti, !EtiTeren.isEmpty(), IncEti,
                                     DrawOriz, false, IsEtiHbDr ? std::max(Hh, Ht) : Ht, IsEtiHbDr ? 1.2 : FWtxtEti,
                                     De, p1, p2, p3, angle))
        DrawTextEti(EtiTeren, NmPers, InfoParc, IsEtiHbDr, IncEti, p1, p2, p3, angle);
    }
  });
}

void TImobDrawLsp::DrawVec(const QString& EtiTeren, const QString& NmPers, const QString& InfoParc, bool IsEtiHbDr,
                           bool IncEti, double DistMaxVec, const TPoly2D& PolyImob, const TPoly2D& PolyVec,
                           cadastre::TParcela* ParcVec) {
  if (!FOpened || PolyImob.Count() == 0 || PolyVec.Count() == 0 || !ParcVec || !ParcVec->IsTeren() ||
      ParcVec->CountPoint() == 0)
    return;
  const double f = FScPlan / 1000.0;
  const double D = DistMaxVec * f;
  const double Doff = std::max(D / 2, 5 * f);
  const double Ht = FHtxtEti * f, Hh = FHtxtHbDr * f, De = FDeti * f;
  ParcVec->SetCentroid(false);
  const double Cx = ParcVec->FXeti, Cy = ParcVec->FYeti;
  TPt2DRec p1{}, p2{}, p3{};
  double angle = 0;
  const bool labels = cadastre::GetDrawTextsElem(*ParcVec, EtiTeren, NmPers, InfoParc, FFontNameEti,
                                                 !EtiTeren.isEmpty(), IncEti, false, false,
                                                 IsEtiHbDr ? std::max(Hh, Ht) : Ht, IsEtiHbDr ? 1.2 : FWtxtEti, De,
                                                 p1, p2, p3, angle);
  TPoly2D common;
  TPoly2D vec = PolyVec;
  if (labels && vec.GetOverlapPoly(&PolyImob, &common) && common.Count() >= 2) {
    const TPt2DRec A = common.GetPoint(0), B = common.GetPoint(common.Count() - 1);
    const double ab = std::hypot(B.X - A.X, B.Y - A.Y);
    if (ab > EpsGeoZero) {
      const double ucx = (B.X - A.X) / ab, ucy = (B.Y - A.Y) / ab;
      const double L = 1.3 * ab;
      const double Mx = (A.X + B.X) / 2, My = (A.Y + B.Y) / 2;
      const double cm = std::hypot(Mx - Cx, My - Cy);
      double Xx = Mx, Xy = My, ux = 0, uy = 0;
      if (cm > EpsGeoZero) {
        ux = (Mx - Cx) / cm;
        uy = (My - Cy) / cm;
      }
      const double R = cm + L + 1000;
      TLstPt2D cuts;
      if (common.IntersectsWithLine(Mx - ux * R, My - uy * R, Mx + ux * R, My + uy * R, cuts) && !cuts.empty()) {
        Xx = cuts.front().X;
        Xy = cuts.front().Y;
        const double cx = std::hypot(Xx - Cx, Xy - Cy);
        if (cx > EpsGeoZero) {
          ux = (Xx - Cx) / cx;
          uy = (Xy - Cy) / cx;
        }
        TPt2DRec s1{}, s2{};
        if (common.PointIsOnLine(Xx, Xy, EpsGeo3, s1, s2)) {
          const double sl = std::hypot(s2.X - s1.X, s2.Y - s1.Y);
          if (sl > EpsGeoZero) {
            const double dx = (s2.X - s1.X) / sl, dy = (s2.Y - s1.Y) / sl;
            const bool left = (dx * (Cy - s1.Y) - dy * (Cx - s1.X)) > 0;
            // Turned by -90 degrees when C is on the left, by +90 otherwise.
            ux = left ? dy : -dy;
            uy = left ? -dx : dx;
            if (!PolyImob.PointIsInside(Xx + ux * 0.01, Xy + uy * 0.01, false, EpsGeoPoint)) {
              ux = -ux;
              uy = -uy;
            }
          }
        }
      }
      ux = -ux;
      uy = -uy;
      double Qx = Xx + ux * Doff, Qy = Xy + uy * Doff;
      TLstPt2D across;
      if (PolyVec.IntersectsWithLine(Qx - ucx * L, Qy - ucy * L, Qx + ucx * L, Qy + ucy * L, across) &&
          across.size() == 2) {
        Qx = (across[0].X + across[1].X) / 2;
        Qy = (across[0].Y + across[1].Y) / 2;
      }
      const double mx = (p1.X + p3.X) / 2, my = (p1.Y + p3.Y) / 2;
      for (TPt2DRec* p : {&p1, &p2, &p3}) {
        p->X += Qx - mx;
        p->Y += Qy - my;
      }
    }
  }
  if (labels) DrawTextEti(EtiTeren, NmPers, InfoParc, IsEtiHbDr, IncEti, p1, p2, p3, angle);

  // Stubs: the neighbour's sides that are not the property's, from the end
  // that is a vertex of the property, at most D long.
  const int n = PolyVec.Count();
  for (int i = 0; i < n; ++i) {
    const TPt2DRec a = PolyVec.GetPoint(i), b = PolyVec.GetPoint((i + 1) % n);
    if (PolyImob.FindLine(a.X, a.Y, b.X, b.Y) >= 0) continue;
    TPt2DRec from{}, to{};
    if (PolyImob.FindVertex(a.X, a.Y, 0) >= 0) {
      from = a;
      to = b;
    } else if (PolyImob.FindVertex(b.X, b.Y, 0) >= 0) {
      from = b;
      to = a;
    } else {
      continue;
    }
    const double len = std::hypot(to.X - from.X, to.Y - from.Y);
    if (len < EpsGeoZero) continue;
    if (len > D) {
      to.X = from.X + (to.X - from.X) * D / len;
      to.Y = from.Y + (to.Y - from.Y) * D / len;
    }
    if (FLstLineVec.FindLine(from.X, from.Y, to.X, to.Y) < 0) FLstLineVec.AddLine(from.X, from.Y, to.X, to.Y);
  }
}

void TImobDrawLsp::DrawLineVec() {
  if (!FOpened) return;
  const double f = FScPlan / 1000.0;
  for (int i = 0; i < FLstLineVec.Count(); ++i) {
    const TLine2Drec l = FLstLineVec.GetLine(i);
    const TPoint2DArray pts = {{l.X1, l.Y1}, {l.X2, l.Y2}};
    FLspContainer->AddPoly(pts, FPropPAD[cadastre::ppGrosPolyTeren] * f, 0, true, 256, true, FLayTeren, {}, 1.0,
                           false, {}, 8);
  }
}

void TImobDrawLsp::DrawTextVec(const QString& TextVec, double X1, double Y1, double X2, double Y2,
                               double DistMaxVec, cadastre::TParcela* ParcImob) {
  if (!FOpened || TextVec.isEmpty() || !ParcImob) return;
  const double f = FScPlan / 1000.0;
  ParcImob->SetCentroid(false);
  const double Kx = ParcImob->FXeti, Ky = ParcImob->FYeti;
  double Fx = 0, Fy = 0;
  if (!ProjectPointOnLine(Kx, Ky, X1, Y1, X2, Y2, EpsGeoZero, false, Fx, Fy)) return;
  const double kf = std::hypot(Fx - Kx, Fy - Ky);
  if (kf < EpsGeoZero) return;
  const double ux = (Fx - Kx) / kf, uy = (Fy - Ky) / kf;
  const double a = std::max(DistMaxVec * f / 2, 5 * f);
  const double x = (X1 + X2) / 2 + ux * a, y = (Y1 + Y2) / 2 + uy * a;
  AddLabel(x, y, UprightAngle(std::atan2(uy, ux) - M_PI / 2), TextVec);
}

void TImobDrawLsp::InsertBlk(bool InsFisBlk, bool ExplBlk, const QString& DFblk) {
  if (!FOpened || !InsFisBlk || DFblk.isEmpty() || !QFileInfo(DFblk).isFile()) return;
  const QFileInfo fi(DFblk);
  QString folder = fi.path();
  if (!folder.endsWith(u'/')) folder += u'/';
  FLspContainer->AddInsertBlock(fi.completeBaseName(), folder, {}, 0, 0, 0, 1.0, false);
  if (ExplBlk) FLspContainer->WriteLnText(QStringLiteral("(command \"._EXPLODE\" (entlast))"));
}

bool TImobDrawLsp::Done(qint64 SenderHandle, bool PurgeDwg, bool AddCmdSave, bool AddCmdClose,
                        const QString& DFbak, quint64 AnswerRequest) {
  // Without an opened script there is nothing to close: no file without its
  // prologue is written, and nothing must be run.
  if (!FOpened) return false;
  documents::TLspContainer& w = *FLspContainer;
  w.WriteLnText(QStringLiteral("(command \"._REGENALL\")"));
  w.DoneParamLisp();
  if (PurgeDwg) {
    w.WriteLnText(QStringLiteral("(princ \"\\n\")"));
    w.WriteLnText(QStringLiteral("(c:Pur)"));
  }
  if (AddCmdSave || AddCmdClose) w.WriteLnText(QStringLiteral("(princ \"\\n\")"));
  if (AddCmdSave) w.WriteLnText(QStringLiteral("(command \"._QSAVE\")"));
  if (SenderHandle != 0) {
    const QString answer = QStringLiteral("(qqsm \"") + QString::number(SenderHandle) + QStringLiteral("\" ") +
                           LispString(CadAnswerText(QStringLiteral("FILE_SAVED"), AnswerRequest)) + u')';
    // A refused save leaves the drawing modified: the caller then hears nothing.
    const QString cond = AddCmdSave ? QStringLiteral("(and (= (type qqsm) 'EXRXSUBR) (= (getvar \"DBMOD\") 0))")
                                    : QStringLiteral("(= (type qqsm) 'EXRXSUBR)");
    w.WriteLnText(QStringLiteral("(if ") + cond + u' ' + answer + u')');
  }
  if (!DFbak.isEmpty() && QFileInfo(DFbak).isFile()) {
    const QFileInfo fi(DFbak);
    const QString bak = fi.path() + u'/' + fi.completeBaseName() + QStringLiteral(".bak");
    w.WriteLnText(QStringLiteral("(setq DFtmp ") + LispString(DFbak) + u')');
    w.WriteLnText(QStringLiteral("(setq DFbak ") + LispString(bak) + u')');
    w.WriteLnText(QStringLiteral("(if (findfile DFbak) (qqfd DFbak))"));
    w.WriteLnText(QStringLiteral("(if (not (findfile DFbak)) (qqfr DFtmp DFbak))"));
  }
  if (AddCmdClose) w.WriteLnText(QStringLiteral("(command \".CLOSE\")"));
  FOpened = false;
  return w.CloseLspFile();
}

}  // namespace plovit::cadastre
