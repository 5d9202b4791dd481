// TImobDrawLsp: the script that draws one property of a work for its site
// plan: land and building outlines, the labels of the land parcel (number,
// holders, an information line) or its lot number, optional dimensions, an
// optional drawing file, and the closing that saves, purges or closes the
// drawing. Init comes first and Done last.
#pragma once

#include "BaseDrawLsp.h"
#include "Geometry.h"
#include "PropPADVUD.h"

namespace plovit::cadastre { class TParcela; }
namespace plovit::cadastre {


class TImobDrawLsp : public TBaseDrawLsp {
 public:
  // Each font is a name and a file separated by ";", as the font catalogue
  // gives them; sizes are paper millimetres; ScPlan the scale denominator.
  TImobDrawLsp(TImobile* AImobile, const cadastre::TPropPADValues& PropPAD, const QString& FontNameAndFileEti,
               const QString& FontNameAndFileEtiHbDr, double HtxtEti, double WtxtEti, double HtxtHbDr,
               double WtxtHbDr, double Deti, double Geti, double ScPlan);

  // Opens the script; nothing unless the work has parcels and points.
  void Init(const QString& AppName, const QString& FNent, const QString& LayTeren, const QString& LayCladiri,
            const QString& LayTexte, double GrosTeren, double GrosCladiri, double GrosTexte, int32_t CulTeren,
            int32_t CulCladiri, int32_t CulTexte);
  void MakeFontPct(const QString& FontNamePct, const QString& FontFilePct);
  void SetUseDimPoly(bool UseDimPoly, const TPt2DRec& Pext, const TPt2DRec& Pvx1, const TPt2DRec& Pvx2);
  // The property's outlines and labels; nothing unless Init opened a script.
  void Draw(const QString& EtiTeren, const QString& NmPers, const QString& InfoParc, bool IsEtiHbDr, bool IncEti,
            bool DrawOriz, bool ChgPolyImob, double GrosPoly, int32_t IdxCulPoly);
  // One neighbour: its labels just across the boundary it shares with the
  // property, and the stubs of its other sides that start at the property's
  // vertices (collected, each once). DistMaxVec is paper millimetres.
  void DrawVec(const QString& EtiTeren, const QString& NmPers, const QString& InfoParc, bool IsEtiHbDr, bool IncEti,
               double DistMaxVec, const TPoly2D& PolyImob, const TPoly2D& PolyVec, cadastre::TParcela* ParcVec);
  // The collected stubs.
  void DrawLineVec();
  // TextVec along the side (X1 Y1)-(X2 Y2), outside the property, upright.
  void DrawTextVec(const QString& TextVec, double X1, double Y1, double X2, double Y2, double DistMaxVec,
                   cadastre::TParcela* ParcImob);
  // Inserts the drawing file DFblk at the origin (exploded when ExplBlk).
  void InsertBlk(bool InsFisBlk, bool ExplBlk, const QString& DFblk);
  // Closes and saves the script. True only for a saved script; false, with
  // nothing written, when Init opened none. With AddCmdSave the caller's
  // window (SenderHandle, not 0) hears "FILE_SAVED" only when the drawing is
  // unmodified after the save. A request number other than 0 rides on the
  // answer ("FILE_SAVED 17").
  [[nodiscard]] bool Done(qint64 SenderHandle, bool PurgeDwg, bool AddCmdSave, bool AddCmdClose,
                          const QString& DFbak, quint64 AnswerRequest = 0);

 private:
  void AddLabel(double x, double y, double angle, const QString& text, double scaleH = 1.0);
  void DrawTextEti(const QString& EtiTeren, const QString& NmPers, const QString& InfoParc, bool IsEtiHbDr,
                   bool IncEti, const TPt2DRec& P1, const TPt2DRec& P2, const TPt2DRec& P3, double angle);

  cadastre::TPropPADValues FPropPAD;
  QString FFontFileEti, FFontNameEti;
  bool FIsShxFontEti = false;
  QString FFontFileEtiHbDr, FFontNameEtiHbDr;
  bool FIsShxFontEtiHbDr = false;
  double FHtxtEti, FWtxtEti, FHtxtHbDr, FWtxtHbDr, FDeti, FGeti, FScPlan;
  QString FLayTeren, FLayCladiri, FLayTexte;
  bool FUseDimPoly = false;
  TPt2DRec FPext{}, FPvx1{}, FPvx2{};
  bool FOpened = false;
  bool FRegenDone = false;
  bool FLabelsDone = false;
  TLine2DList FLstLineVec;
};

}  // namespace plovit::cadastre
