// The checker of a cadastral sector table (one row per property, mode tmSC)
// and of a UAT table (one row per sector file, mode tmUAT), on the one check
// engine. The table is copied into plain data on the user-interface thread
// at the start (cells, captions, which rows hold a drawn outline, each row's
// property numbers, land parcel, land category and accepted warnings); the
// general worker reads only that copy. In tmUAT the sector-file test runs on
// the user-interface thread and keeps what it read of each sector file.
//
// Kinds: warnings (not invalidating), errors and confirmations
// (invalidating), accepted errors (kind 4, "Eroare acceptată: ", shown, not
// invalidating). A warning the row accepted (column 17, or 12 in tmUAT) is
// only counted. The omit flags (TLstOmitErr) turn a category's errors into
// accepted errors; with flag 19 (oetAcceptedErrors) as well, the accepted
// errors of that category are left out. Flag 19 never hides an error whose
// own category flag is clear.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "CheckEngine.h"
#include "CheckGridCM.h"
#include "ConstGen.h"
#include "GenValueOptVUD.h"
#include "Geometry.h"
#include "InfoLucr.h"
#include "MsgItemSC.h"
#include "OptWorkVUD.h"
#include "Parcela.h"
#include "PersAutVUD.h"
#include "ReadResult.h"

namespace plovit::cadastre {
class TWorkRowStore;
class TCheckStreet;
}

namespace plovit::cadastre::sc {

using cm::RowText;
using cm::TTableCopy;

// The caption of a group of the checker.
QString PrincNodeCaption(TPrincNodeType group);
// The groups a data run adds, in order (the caption lines of list mode);
// the geometry group 9 follows them when geometry is tested.
std::vector<int> DataGroups(TModeVUD mode);

// What the sector-file test read of one UAT row's sector file (on the
// user-interface thread); the later UAT tests read only this.
struct TSectFileData {
  QString FileName;  // resolved
  bool Exists = false;
  bool Loaded = false;
  int32_t RowCount = 0;
  TInfo Info;
};

class TCheckGridSC : public TCheckEngine {
  Q_OBJECT
 public:
  explicit TCheckGridSC(TModeVUD mode, TCheckMsgView* view = nullptr, QObject* parent = nullptr);
  ~TCheckGridSC() override;

  TModeVUD ModeVUD() const { return FModeVUD; }
  // The work's codes and land destination, and the numbers whose duplicates
  // are not reported (fields separated by ","; empty fields skipped, each
  // value kept once; an empty text leaves its list empty).
  void SetValues(int32_t siruta, int32_t sirsup, uint8_t destTerenType, const QString& omitNrIE = {},
                 const QString& omitNrCad = {}, const QString& omitNrCF = {});
  const QStringList& LstOmitNrIEDbl() const { return FLstOmitNrIEDbl; }
  const QStringList& LstOmitNrCadDbl() const { return FLstOmitNrCadDbl; }
  const QStringList& LstOmitNrCFDbl() const { return FLstOmitNrCFDbl; }
  // The column captions some messages quote; by default the header row's texts.
  void SetColCaptions(std::vector<QString> captions) { FColCaptions = std::move(captions); }
  // The omit flags (read at the start; by default those of the module for
  // the mode, LstOmitErrSC or LstOmitErrUAT) and the title values whose
  // repetition is not reported (one per line; by default OmitMsgDblTPSC).
  void SetLstOmitErr(const TLstOmitErr& flags) { FOmit = flags, FOmitSet = true; }
  void SetOmitMsgDblTP(const QString& text) { FOmitMsgDblTP = text, FOmitTPSet = true; }
  const TLstOmitErr& LstOmitErr() const { return FOmit; }
  bool Omit(TOmitErrType t) const { return FOmit[size_t(t)]; }
  void SetStopAtFirstError(bool v) { FStopAtFirstError = v; }
  bool StopAtFirstError() const { return FStopAtFirstError; }
  void SetAddSemn(bool v) { FAddSemn = v; }
  void SetPersAut(const TPersAut& p) { FPersAut = p; }
  void SetAcceptIzolate(bool v) { FAcceptIzolate = v; }
  void SetAcceptGoluri(bool v) { FAcceptGoluri = v; }
  bool AcceptIzolate() const { return FAcceptIzolate; }
  bool AcceptGoluri() const { return FAcceptGoluri; }
  uint32_t PriorityChkSC() const { return FPriorityChkSC; }
  void SetPriorityChkSC(uint32_t v) { FPriorityChkSC = v; }

  // A check run over the table (a copy is taken here, on the user-interface
  // thread). testData: the data groups of the mode (tmSC: groups 1 to 7 on
  // the general worker; tmUAT: groups 6 to 8 at once, on this thread).
  // testGeometry: the geometry group over the rows' own polygons (eight
  // workers), unless testGeometrySC (in tmUAT without testData the sector
  // files are then examined for geometry only). Nothing happens when no test
  // is asked or continueExecStart is false; else the run ends in one call of
  // onFinalize on the user-interface thread. An empty table ends at once
  // with error 30 (tmSC) or 730 (tmUAT); in tmUAT a row without a contour
  // (141) ends the run (with the missing files named, 2971). A sector file that is missing or cannot be read is
  // one error naming it (2971, or the reader's message with its reason);
  // every other sector is checked and the sector-by-sector group ends with
  // the count of the files not checked.
  // A UAT table given writable gets the stamps of the sectors that passed
  // (column 4's tag made negative, the table marked modified).
  void StartCheckAll(const TWorkRowStore& table, int fromRow, int toRow, int priorityIdx,
                     bool checkRegOnlyIfExist, bool testData, bool testGeometry, bool testGeometrySC,
                     bool continueExecStart, bool useSelectRow, TFinalize onFinalize);
  void StartCheckAll(TWorkRowStore& table, int fromRow, int toRow, int priorityIdx, bool checkRegOnlyIfExist,
                     bool testData, bool testGeometry, bool testGeometrySC, bool continueExecStart,
                     bool useSelectRow, TFinalize onFinalize);
  bool TestGeometry() const { return FTestGeometry; }
  // tmUAT: the point-names flag the sector runs of the unit work with (the
  // sector options'); unset, they keep the program's own.
  void SetSectWorkWithPts(bool v) { FSectWorkWithPts = v; }

  // What the contour test leaves for the caller after the run: the contour
  // (clockwise, or empty), the holes found in it, whether its area equals
  // the sum of the rows' areas, and in tmUAT the localities with the
  // outline of each (an empty polygon when none could be made).
  const TPoly2D& PolyContur() const { return FPolyContur; }
  const std::vector<std::unique_ptr<TPoly2D>>& LstPolyErr() const { return FLstPolyErr; }
  bool IntegralPolyCnt() const { return FIntegralPolyCnt; }
  const QStringList& LstLocName() const { return FLstLocName; }
  const std::vector<std::unique_ptr<TPoly2D>>& LstLocPoly() const { return FLstLocPoly; }

  int FromRow() const { return FFromRow; }
  int ToRow() const { return FToRow; }
  // A message of the list names a table row; one also names a row of a sector file.
  bool HasMsgWithImob() const;
  bool HasMsgWithSectAndImob() const;

  // Any thread: the message forms of the tests; false for a warning the row
  // accepted (only counted) and for a kind without text. The item is handed
  // over at once (a mark is set before), so no caller holds it afterwards.
  bool AddMsg(TPrincNodeType group, TMsgDlgType kind, int col, int row, int selColWidth, int rowNext,
                   int colNext, int number, int32_t idChkSum, const QString& v1 = {}, const QString& v2 = {},
                   const QString& v3 = {}, const QString& cellValue = {}, bool useCellValue = false);
  bool AddMsgCell(TPrincNodeType group, TMsgDlgType kind, int col, int row, int number, int32_t idChkSum,
                       const QString& v1 = {}, const QString& v2 = {}, const QString& v3 = {},
                       const QString& cellValue = {}, bool useCellValue = false);
  bool AddMsgMark(TPrincNodeType group, TMsgDlgType kind, int col, int row, int rowNext, int colNext,
                       int number, int32_t idChkSum, const QString& v1, const QString& v2, bool useMark,
                       bool drawCircle, double px1, double py1, double px2, double py2, bool isLine);
  // The data row index (table row minus the fixed rows).
  bool IsWarnAccepted(int index, int number) const;
  static TMsgDlgType GetMsgErrType(bool accepted) { return accepted ? mtAcceptedError : mtError; }
  // The column a row's geometry messages are bound to: 1 (the outline) in
  // tmUAT, or when the row holds a drawn outline with a text; else 10.
  int GetGeomMsgCol(int row) const;

  const TTableCopy& Table() const { return FTable; }
  const TPoly2D* GetPolyLocked(int index) const;
  // What the sector-file test read, one entry per table row (tmUAT).
  const std::vector<TSectFileData>& SectFiles() const { return FSectFiles; }

  // The sector-file test of a UAT run (public for the run's start, which
  // calls it on the user-interface thread).
  void CheckSectUAT();

 protected:
  QString GroupCaption(int group) const override;
  QString MsgText(const TMsgItemBase& item, const QString& v1, const QString& v2, const QString& v3) const override;
  bool IsConcurrentGroup(int group) const override { return group == pntVerifGeom; }
  bool SortedAtEnd(int) const override { return true; }
  int CompareItemPlaces(const TMsgItemBase& a, const TMsgItemBase& b) const override;
  // A sector table's message records the land identifiers of its rows.
  void PrepareItem(TMsgItemBase& item) const override;
  void RunCompleted() override;
  bool KeepsOrder(int group) const override { return group == pntSectCad; }

 private:
  void RunCheckGen();
  // The geometry group (CheckSCGeom.cpp): the rows' polygons alone and in
  // pairs, then the contour of the whole table.
  void QueueGeometry();
  void CheckSegsIntersInside();
  void CheckAdiacentSegmOverlap();
  void CheckSameSpace();
  void CheckOverlapMedSegm();
  void CheckPointOnLine();
  void CheckPointInside();
  void CheckSidesIntersect();
  void CheckPolyContur();
  void CheckPolyConturBody();
  bool ReportContourHoles(const TPoly2D& contur);
  void BuildLocalityOutlines();
  int PolyCount() const { return int(FLstPoly.size()); }
  // The rows' polygons (none for a row without one), read once by a worker.
  std::vector<const TPoly2D*> PolySnapshot() const;
  bool PollGeom(int worker) { return Poll(pntVerifGeom, worker); }
  // A finding: true when the run is to stop at it (the first error stops).
  bool GeomFound();
  bool AddMsgGeom(int number, int index, int indexNext, const QString& v1, const QString& v2 = {},
                  bool useMark = false, bool drawCircle = false, double px = 0, double py = 0);
  // Groups 1 to 6 (CheckSCRows.cpp).
  void CheckImob();
  void CheckImobRow(int r, cadastre::TCheckStreet& streets);
  void CheckPers();
  void CheckActe();
  void CheckReg();
  void CheckContest();
  void CheckDateExist();
  void CheckStreetAccess();
  // Group 7 (CheckSCDuble.cpp).
  void CheckDateDuble();
  bool CheckDblOnCol(TMsgDlgType kind, int col, int number, const QStringList& avoid = {});
  void CheckDblTitlu();
  void CheckDblNumbers();
  void CheckDblContest();
  void CheckDblScanFiles();
  void CheckDblPointNames();
  void EndGroup(TPrincNodeType group, bool ranToEnd);
  // An error of a category the user may accept (flag): false when it is to
  // be left out (flag and flag 19 both set), else its kind in kind.
  bool AcceptedKind(TOmitErrType flag, TMsgDlgType& kind) const;
  int Slot(int row) const { return row - FTable.FixedRows; }
  bool IsIntravilan(int row) const;
  int CategOf(int row) const;
  // The unit's duplicates and its sector-by-sector test (CheckSCUatSect.cpp).
  void CheckDateDubleUAT();
  void CheckSectCadUAT(bool onlyGeometry, bool useSelectRow);
  // Sector-file test helpers (CheckSCUat.cpp).
  bool StopAtError();
  // One error on the row's file cell naming a sector file that is missing
  // (read null) or cannot be read, with the reader's reason.
  void AddSectFileFault(TPrincNodeType group, int row, const QString& file, const TReadResult* read);
  // The rows' polygons (and, with keepParcels, copies of their outlines).
  void PrepareRows(const TWorkRowStore& table, bool keepParcels);

  TModeVUD FModeVUD;
  bool FAcceptIzolate = false, FAcceptGoluri = false;
  bool FStopAtFirstError = false;
  bool FAddSemn = false;
  TPersAut FPersAut;
  uint32_t FPriorityChkSC = 5;
  QStringList FLstOmitNrIEDbl, FLstOmitNrCadDbl, FLstOmitNrCFDbl;
  TTableCopy FTable;
  std::vector<QString> FColCaptions;
  TLstOmitErr FOmit{};
  bool FOmitSet = false;
  QString FOmitMsgDblTP;
  bool FOmitTPSet = false;
  bool FWorkWithPts = false;  // GWorkWithPts at the start (the points' names are read by it)
  int32_t FSiruta = 0, FSirsup = 0;
  uint8_t FDestTerenType = 255;
  int FFromRow = 1, FToRow = 1;
  bool FCheckRegOnlyIfExist = true;
  // One slot per data row.
  std::vector<QString> FLstNrIE, FLstNrCF, FLstNrCad;
  std::vector<std::unique_ptr<TPoly2D>> FLstPoly;
  std::vector<std::unique_ptr<TParcela>> FLstParc;
  std::vector<uint8_t> FLstDestTeren, FLstCategFol;
  std::vector<std::vector<int>> FLstMsgWarn;
  std::vector<bool> FHasMsgWarn;
  std::vector<TSectFileData> FSectFiles;
  bool FTestGeometry = false;
  TWorkRowStore* FUnitTable = nullptr;  // tmUAT, during the start: the stamps of column 4 (when writable)
  std::optional<bool> FSectWorkWithPts;
  bool FIncomplete = false;  // a non-empty row without a polygon
  std::vector<QString> FLstLoc;  // tmUAT: each row's locality
  QStringList FLstLocName;
  std::vector<std::unique_ptr<TPoly2D>> FLstLocPoly;
  TPoly2D FPolyContur;
  std::vector<std::unique_ptr<TPoly2D>> FLstPolyErr;
  bool FIntegralPolyCnt = false;
};

// Whether two polygons' (grown) bounding boxes overlap, either way: the pair
// filter of the geometry tests.
bool PolyBoxesMeet(const TPoly2D& a, const TPoly2D& b);

}  // namespace plovit::cadastre::sc
