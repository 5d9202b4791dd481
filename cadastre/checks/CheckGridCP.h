// The checker of a CP documentation: the five content groups (persons,
// deeds, properties, supplementary information, duplicate data) on one
// general worker and the eight geometry workers of the land parcels, over
// the checker's own copies of the work (see CheckEngine.h for the threads).
#pragma once

#include <memory>
#include <vector>

#include "CheckEngine.h"
#include "DeedList.h"
#include "Geometry.h"
#include "Imobile.h"
#include "InfoSuplLucr.h"
#include "PersonList.h"

namespace plovit::cadastre {

// The groups of the CP checker.
enum TPrincNodeType : uint8_t {
  pntNone = 0, pntPers = 1, pntActe = 2, pntImob = 3, pntInfoSupl = 4, pntDateDuble = 5, pntVerifGeom = 6,
  pntGroupCount = 7
};
QString PrincNodeCaption(TPrincNodeType group);

// The separator between the two coordinates of a point written into a message.
extern QString SepCsvData;
// The point text of a marked message: Y, SepCsvData, X with NrZecCoo decimals
// when RoundCoo, else in the general real format.
QString CheckPointText(double x, double y);

// The contour joined from the lots has the lots' total area: they differ by
// less than 0.0001 m² (from 0.0001 on, message 176).
bool IsIntegralContourArea(double contourArea, double lotsSum);

// A message of the CP checker with the places it names (-1: none).
struct TMsgItem : TMsgItemBase {
  TMsgItem(TPrincNodeType group, TMsgDlgType kind, int number, int imob1 = -1, int imob2 = -1, int parc1 = -1,
           int parc2 = -1, int sp1 = -1, int sp2 = -1, int ui = -1, int col = -1)
      : TMsgItemBase(group, kind, number), IndexImob1(imob1), IndexImob2(imob2), IndexParc1(parc1),
        IndexParc2(parc2), IndexSP1(sp1), IndexSP2(sp2), IndexUI(ui), IndexCol(col) {}
  int IndexImob1, IndexImob2, IndexParc1, IndexParc2, IndexSP1, IndexSP2, IndexUI, IndexCol;
  bool UseMark = false;
  bool DrawCircle = false;
  double PX1 = 0, PY1 = 0, PX2 = 0, PY2 = 0;
  bool IsLine = false;
  bool IsFile = false;
  QString FileName;
  // A window line with bold parts: its text with "<b>" … "</b>" around them.
  QString StrPartBold;
  bool IsPartBold = false;
};

class TCheckGridCP : public TCheckEngine {
  Q_OBJECT
 public:
  // With a view the messages go into it; without one, into ListItems.
  explicit TCheckGridCP(TCheckMsgView* view = nullptr, QObject* parent = nullptr);
  ~TCheckGridCP() override;

  // Copies of the work, made on the user-interface thread before a start.
  void SetPersonList(const TPersonList& list);
  void SetDeedList(const TDeedList& list);
  void SetImobile(const TImobile& list);
  void SetInfoSuplLucr(const TInfoSuplLucr& info) { FInfoSuplLucr = info; }
  const TPersonList& PersonList() const { return FPersonList; }
  const TDeedList& DeedList() const { return FDeedList; }
  const TImobile& Imobile() const { return FImobile; }
  const TInfoSuplLucr& InfoSuplLucr() const { return FInfoSuplLucr; }

  // Prepares and starts a run and returns at once; onFinalize is called on the
  // user-interface thread at its end.
  void StartCheckAll(bool testGeometry, TFinalize onFinalize);

  // The contour joined from the lots, the outlines of the uncovered zones and
  // overlaps, and whether the contour's area is the sum of the lots' (all set
  // by the contour worker, read after completion).
  const TPoly2D& PolyContur() const { return FPolyContur; }
  const std::vector<std::unique_ptr<TPoly2D>>& LstPolyErr() const { return FLstPolyErr; }
  bool IntegralPolyCnt() const { return FIntegralPolyCnt; }
  bool TestGeometry() const { return FTestGeometry; }

  // Any thread: the message forms of the tests.
  void AddMsg(TPrincNodeType group, TMsgDlgType kind, int number, int imob1, int imob2, int parc1, int parc2,
              int sp1, int sp2, int ui, int col, const QString& v1 = {}, const QString& v2 = {},
              const QString& v3 = {});
  void AddMsgParc(TPrincNodeType group, TMsgDlgType kind, int number, int imob1, int imob2, int parc1, int parc2,
                  const QString& v1 = {}, const QString& v2 = {}, const QString& v3 = {});
  void AddMsgImob(TPrincNodeType group, TMsgDlgType kind, int number, int imob1, const QString& v1 = {},
                  const QString& v2 = {}, const QString& v3 = {});
  void AddMsgMark(TPrincNodeType group, TMsgDlgType kind, int number, int imob1, int imob2, int parc1, int parc2,
                  int sp1, int sp2, int ui, int col, const QString& v1, const QString& v2, bool useMark,
                  bool drawCircle, double px1, double py1, double px2, double py2, bool isLine);

  // The polygon of a property's land parcel prepared for this run (none when
  // it has no usable one), read under the read side of the lock.
  const TPoly2D* GetPolyLocked(int index) const;
  int PolyCount() const { return int(FLstPoly.size()); }
  // The overlap tests are left out: a merger without its initial lots, and
  // the two technical receptions.
  bool SkipOverlaps() const;
  bool SkipPair(int a, int b) const;

 protected:
  QString GroupCaption(int group) const override;
  bool IsConcurrentGroup(int group) const override { return group == pntVerifGeom; }
  int CompareItemPlaces(const TMsgItemBase& a, const TMsgItemBase& b) const override;
  void RunCompleted() override;

 private:
  void AddCP(std::unique_ptr<TMsgItem> item, const QString& v1, const QString& v2, const QString& v3);
  void RunCheckGen();
  // The content groups (CheckCPContent.cpp).
  void CheckPers();
  void CheckActe();
  void CheckImob();
  void CheckInfoSupl();
  void CheckDateDuble();
  void CheckImobValidate(bool all);
  void CheckImobConstr(bool merger);
  void CheckImobOutlines();
  // The geometry workers (CheckCPGeom.cpp), numbered 6 to 13.
  void CheckGeomAutoInters();
  void CheckGeomAdjOverlap();
  void CheckGeomSameSpace();
  void CheckGeomMidInside();
  void CheckGeomPointOnSide();
  void CheckGeomPointInside();
  void CheckGeomSidesInters();
  void CheckGeomContur();
  void CheckGeomConturBody();
  bool MarkConnectedLots(std::vector<bool>& connected);
  void AddZone(TPoly2D& zone, int number);
  void ReportZones(TLine2DList& lines, bool bigFirst, int number);
  void CompareWithWhole(const TPoly2D& contur, int op, int n, double sum);
  void EndGeomWorker();
  bool PollGeom(int worker) { return Poll(pntVerifGeom, worker); }
  int8_t OperType() const { return FImobile.FOperType; }

  TPersonList FPersonList;
  TDeedList FDeedList;
  TImobile FImobile;
  TInfoSuplLucr FInfoSuplLucr;
  bool FChkGeomLotIni = true;
  // The sector mode (the program's IsSystematicMode, set by the sector and
  // UAT editors) as it was at the start: the workers never read the global.
  bool FModeSC = false;
  bool FTestGeometry = true;
  std::vector<std::unique_ptr<TPoly2D>> FLstPoly;
  TPoly2D FPolyContur;
  std::vector<std::unique_ptr<TPoly2D>> FLstPolyErr;
  bool FIntegralPolyCnt = false;
};

}  // namespace plovit::cadastre
