// One parcel outline of a property (module Parcela): the land "TEREN"
// (number 0) or a building "C1", "C2", ... — its boundary points, the
// sub-parcels of the land, the building information of a building, an
// address, the CAD handle, colours, the cached area, the label position and
// the bounding box. Here: the data, point operations and measures; the
// checks and comparison (ParcelaChecks.cpp); the stored forms, clipboard,
// conversions and the coordinate table (ParcelaForms.cpp); the containment
// and crossing tests (ParcelaInside.cpp). Painting is in view/.
//
// Coordinates are those of the CAD drawing: X east, Y north. Colours hold red
// in the lowest byte. A parcel is changed by one thread at a time; threads
// may read one no one changes (its area too). Its stored forms and checks
// touch no shared state (the CSV forms take the CSV values from a
// TCsvContext, the difference texts use their own word lists).
#pragma once

#include "AddressVUD.h"
#include "ConstrInfo.h"
#include "SubParceleList.h"

#include "Geometry.h"

#include <QRect>

#include <atomic>
#include <limits>
#include <memory>

namespace plovit { class TCoo; }
namespace plovit::documents { class TRtfWriter; }

namespace plovit::cadastre {

inline constexpr int32_t kColorBlue = 0x00FF0000;
inline constexpr int32_t kColorMagenta = 0x00FF00FF;
inline constexpr int32_t kColorOldLand = 0x00FF5E5E;  // R 94, G 94, B 255
inline const QString kClipFormatParcela = QStringLiteral("Memory Stream Parcela x64");

class TParcela {
 public:
  TParcela();
  TParcela(const TParcela&) = delete;
  TParcela& operator=(const TParcela&) = delete;

  int32_t FColor = kColorBlue;
  int32_t FTextColor = kNoColor;
  int32_t FPenWidth = 1;
  QString FCadHnd;
  int32_t FNumar = 0;
  bool FSelected = false;
  bool FHasXYeti = false;
  bool FUsePointsSize = true;
  double FXeti = 0, FYeti = 0, FOeti = 0;
  double FXcen = 0, FYcen = 0, FOcen = 0;
  double FXmin = 0, FYmin = 0, FXmax = 0, FYmax = 0;
  QRect FTextRect;
  TSubParceleList SubParceleList;

  // ---- address and building information: most outlines hold neither, so
  // each record is made by its first change; until then it reads as a
  // cleared record.
  const TAddress& Address() const { return FAddressRec ? *FAddressRec : EmptyAddress(); }
  TAddress& EditAddress();
  const TConstrInfo& ConstrInfo() const { return FConstrRec ? *FConstrRec : EmptyConstrInfo(); }
  TConstrInfo& EditConstrInfo();

  // ---- life cycle and clearing
  void ClearAll(bool ClearCadHnd);
  void Clear() { ClearAll(true); }
  void ClearPoints();

  // ---- vertices
  int CountPoint() const { return int(FLstPoint.size()); }
  const TLstParcPoint& LstPoint() const { return FLstPoint; }
  TParcPoint GetPoint(int Index) const;
  void SetPoint(int Index, const TParcPoint& Value);
  void AddPoint(const TParcPoint& Value);
  void AddPoint(TParcPoint&& Value);
  // Room for Count vertices in all, so that adding them grows the list once.
  void ReservePoints(int Count);
  void AddPoint(double X, double Y);
  void AddPoints(const TLstParcPoint& Value);
  void SetCountPoint(int Value);
  void SetLstPoint(const TLstParcPoint& Value);
  int FindPoint(const TParcPoint& Value, double Eps) const;
  int FindPoint(const TParcPoint& Value) const { return FindPoint(Value, kPointTol); }
  TPoint2DArray GetPointsLst() const;
  void Reverse();
  void SetOrientCW();
  void ClearStartEndComune();

  // ---- kind, name and colours
  bool IsTeren() const;
  void SetIsTeren(bool Value);
  QString Nume() const;
  void SetDefaultColor(bool IsNewImobil);
  void SetRandomColor();

  // ---- measures
  double Area() const;
  double Perimeter() const;
  double GetDistLat(int FromIdx, int ToIdx) const;
  QString GetSirLat(int FromIdx, int ToIdx) const;
  void AddPointToParcela(int FromIdx, int ToIdx, TParcela* Parcela) const;

  // ---- label position
  void SetCentroid(bool ForceOrientCW);
  double GetOrientBisPoint(int Index) const;

  // ---- bounding box
  // The extent of the vertices in single precision, rounded outward: every
  // vertex lies within it (a coordinate that is no number is left out;
  // without vertices X0 and Y0 are +infinity, X1 and Y1 -infinity). Taken from the points, not from the stored
  // box (FXmin ...), and kept until the points change; threads may ask it of
  // an outline no one changes.
  struct TPointsExtent {
    float X0, Y0, X1, Y1;
  };
  TPointsExtent PointsExtent() const;
  void SetMinMaxForAllPoints();
  void CopyMinMaxFrom(const TParcela* Parcela);
  void LoadMinMaxFromLandValues(bool IsCPxml, const TLandValues& LandValues);
  int32_t GetParcPointChkSum() const;

  // ---- sub-parcels
  TSubParcela GetSubParcela(int Index) const { return SubParceleList.GetSubParcela(Index); }
  void SetSubParcela(int Index, const TSubParcela& v) { SubParceleList.SetSubParcela(Index, v); }
  uint8_t GetFirstCategFol() const;
  QString GetTotNrCategFol() const;
  double GetTotSubparcArea(uint8_t CategFol, int& Count) const;
  double GetTotSubparcAreaDest(int8_t DestTeren) const;
  double GetTotSubparcArea() const;

  // ---- checks and comparison (ParcelaChecks.cpp)
  bool VerifAutoIntersect(QString& Slat1, QString& Slat2) const;
  bool VerifAdiacentSegmOverlap(QString& Spnt) const;
  bool VerifHasSegmOverlap() const;
  bool VerifHasEnclavaWithLastVx() const;
  bool VerifCooDmin(int& Index1, int& Index2, double Dmin) const;
  bool VerifCooComune(int Interval, int& Index1, int& Index2) const;
  bool VerifCooZero(int& Index) const;
  bool VerifNumeComune(int& Index1, int& Index2) const;
  bool VerifNumeComune(const TParcela* AParcela, int& Index1, int& Index2) const;
  bool IsValidItemsSubParcele(int8_t DestTeren, int& Row, int& Col, int& MsgNo, int32_t& IdChkSum,
                              QString& Text1, QString& Text2) const;
  bool VerifSubParceleComune(int& Index1, int& Index2, int32_t& AIdChkSum) const;
  bool IsSamePoints(const TLstParcPoint& Value) const;
  bool IsEqualWith(const TParcela* Parcela) const;
  QString GetElemDifWith(const TParcela* Parcela) const;

  // ---- containment and crossings (ParcelaInside.cpp)
  int PointIsInsideLim(double Xi, double Yi) const;
  bool PointIsInside(const TParcPoint& Pin, bool WithMargins) const;
  bool ParcelaIsInside(const TParcela* AParcela, int& Index) const;
  bool PointInsideFromParcela(const TParcela* AParcela, bool WithMargins, int& Index) const;
  bool PointInsideFromParcela(const TParcela* AParcela, bool WithMargins) const;
  bool PointOutsideFromParcela(const TParcela* AParcela, bool WithMargins, int& Index) const;
  bool PointOutsideFromParcela(const TParcela* AParcela, bool WithMargins) const;
  bool IsMinMaxRectIntersectWith(const TParcela* AParcela) const;
  bool IntersectsWithLine(const TParcPoint& Plin1, const TParcPoint& Plin2, double& Xint,
                          double& Yint) const;
  bool IsSegsIntersectWithParcelaSegs(const TParcela* AParcela) const;
  bool HaveIntersectWithParcela(const TParcela* AParcela) const;
  bool IsIntersectWithText(const TParcPoint& Pmid, double Htxt, double OrTxt, double LngTxt) const;
  bool IsInsideRomania(int& Index) const;

  // ---- stored forms and output (ParcelaForms.cpp)
  void SaveToStream(QIODevice* Stream) const;
  void SaveToStream(TRecWriter& w) const;
  bool LoadFromStream(QIODevice* Stream, bool& OutOfMem, QString* Why = nullptr);
  bool LoadFromStream(TRecReader& r);
  QString SaveToCsvString(QChar ChCsv, const TCsvContext& ctx = ProgramCsvContext()) const;
  // The same text put at the end of out (a list's text built in one piece).
  void AppendCsv(QString& out, QChar ChCsv, const TCsvContext& ctx = ProgramCsvContext()) const;
  bool LoadFromCsv(TCsvReader& r, TCsvContext& ctx);
  bool LoadFromCsvString(QString& Str, QChar ChCsv, TCsvContext& ctx, QString* Why = nullptr);
  bool LoadFromCsvString(QString& Str, QChar ChCsv, QString* Why = nullptr);
  bool LoadFromCsvStringConst(const QString& Str, QChar ChCsv, QString* Why = nullptr);
  int32_t IdChkSum(const TCsvContext& ctx = ProgramCsvContext()) const;
  void CopyToClipboard() const;
  bool PasteFromClipboard(QString* Why = nullptr);
  void SaveToPoly2D(TPoly2D* Poly2D) const;
  void LoadFromPoly2D(const TPoly2D* Poly2D);
  void LoadFromParcela(const TParcela* Value);
  void LoadFromLstPoint(const TLstParcPoint& Value, bool AIsTeren, int32_t ANumar, int32_t AColor);
  void CopyFrom(const TParcela* Parcela);
  void AddPointsToCoo(TCoo* ACoo) const;
  void GetLinStrCoo(int Index, int ANrZecCoo, bool AInvCoo, bool AUseThousSep, bool AFixDecCoo,
                    QString& SNoPt, QString& SX, QString& SY, QString& SDst) const;

 private:
  static const TAddress& EmptyAddress();
  static const TConstrInfo& EmptyConstrInfo();
  TPoly2D MakePoly() const;
  void MarkChanged() {
    FArea.store(kAreaToMeasure, std::memory_order_relaxed);
    FExtX0.store(kExtentToMeasure, std::memory_order_relaxed);
  }
  std::unique_ptr<TAddress> FAddressRec;
  std::unique_ptr<TConstrInfo> FConstrRec;
  TLstParcPoint FLstPoint;
  // The points' extent once measured, FExtX0 kExtentToMeasure until then.
  // Every reader that measures stores the same four values, FExtX0 last (a
  // release), so a reader that finds FExtX0 set (an acquire) finds the rest.
  // Beside the points, which those who ask it read next.
  static constexpr float kExtentToMeasure = std::numeric_limits<float>::quiet_NaN();
  mutable std::atomic<float> FExtX0{kExtentToMeasure}, FExtY0{0}, FExtX1{0}, FExtY1{0};
  // The area once measured, kAreaToMeasure until then: readers on several
  // threads may measure an outline no one changes, each storing the same value.
  static constexpr double kAreaToMeasure = std::numeric_limits<double>::quiet_NaN();
  mutable std::atomic<double> FArea{kAreaToMeasure};
};

// The decimals an outline's area is shown with: the land's NrZecSup, a
// building's NrZecSupConstr (the documentation options).
int ParcelAreaDecimals(const TParcela& parcel);
// The land's area with NrZecSup decimals, a building's with NrZecSupConstr,
// a blank and "mp", after the name and " = " (TEREN = 1250 mp).
QString ParcelAreaText(const TParcela* parcel);
// Joins a parcel's vertices into a point parcel that holds each position once
// (see the module's documentation of renumbering).
bool MergeParcelPoints(TParcela* Parcela, TParcela* PointParcela, const QString& Prefix,
                       const QString& Suffix, int& Counter);

}  // namespace plovit::cadastre
