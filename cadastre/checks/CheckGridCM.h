// The checker of a multiple-cadastre table: one row per work, plain cells and
// cells holding whole records as CSV strings. Six content groups run on the
// general worker and seven geometry tests on their own workers, over a copy
// of the table made on the user-interface thread at the start (the workers
// never read the table itself, so the user may go on editing it; those edits
// reach the next run). Messages are bound to table cells and begin with the
// row prefix "Rândul (r): "; warnings the row accepted (column 16) are
// counted, not shown; the omit flags turn some errors into accepted errors
// (kind 4: shown, not invalidating) or leave them out.
#pragma once

#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

#include "CheckEngine.h"
#include "Geometry.h"
#include "OptWorkVUD.h"
#include "Parcela.h"
#include "WorkRecord.h"
#include "WorkRowStore.h"

namespace plovit::cadastre {
class TWorkRowStore;
class TCheckStreet;
}

namespace plovit::cadastre::cm {

// A row number as the messages write it.
inline QString RowText(int row) { return QString::number(row); }

// The groups of the multiple-cadastre checker.
enum TPrincNodeType : uint8_t {
  pntNone = 0, pntImob = 1, pntPers = 2, pntActe = 3, pntInfoSupl = 4, pntDateExist = 5, pntDateDuble = 6,
  pntVerifGeom = 7, pntGroupCount = 8
};
QString PrincNodeCaption(TPrincNodeType group);

// The columns the checker reads.
enum TColCM : int {
  colIdEnt = 1, colNrLucr = 2, colSupMas = 3, colSupActe = 4, colStrada = 5, colNrPostal = 6, colTarla = 7,
  colParcela = 8, colNrTitlu = 9, colImobile = 10, colPersoane = 11, colActe = 12, colInfoSupl = 13,
  colMsgAccept = 16, colCountCM = 17
};

// The message kind of an error the user chose to tolerate.
inline constexpr TMsgDlgType mtAcceptedError = mtCustom;

// A message of the table checker: the cell it names and the second cell of
// a pair (the window goes to them by the row's identity, see RowId).
struct TMsgItem : TMsgItemBase {
  TMsgItem(TPrincNodeType group, TMsgDlgType kind, int number, int col, int row, int selColWidth, int rowNext,
           int colNext, int32_t idChkSum)
      : TMsgItemBase(group, kind, number), Col(col), Row(row), SelColWidth(selColWidth), RowNext(rowNext),
        ColNext(colNext), IdChkSum(idChkSum) {}
  int Col, Row, SelColWidth, RowNext, ColNext;
  int32_t IdChkSum;
  bool UseCellValue = false;
  QString CellValue;
  bool UseMark = false, DrawCircle = false, IsLine = false;
  double PX1 = 0, PY1 = 0, PX2 = 0, PY2 = 0;
  // The window's own lines.
  bool SendToFileCM = false;
  int RowFileCM = 0;
  QString StrPartBold;
  bool IsPartBold = false;
  // The identity of the rows named when the message was made (work number
  // and outline identifier), so that a later sort of the table does not send
  // the user to another work's row.
  QString RowIdNrLucr, RowIdEnt, RowNextIdNrLucr, RowNextIdEnt;
};

// The identity of a table row: its work number and outline identifier.
struct TRowIdentity {
  QString NrLucr, IdEnt;
  bool operator==(const TRowIdentity&) const = default;
  bool IsEmpty() const { return NrLucr.isEmpty() && IdEnt.isEmpty(); }
};
TRowIdentity RowIdentity(const TWorkRowStore& table, int row);
// The row of the table holding that identity now: the expected row when it
// still does, else the first row that does; -1 when none (the row is gone).
int FindRowByIdentity(const TWorkRowStore& table, const TRowIdentity& id, int expectedRow);

// What the checks read of the work: a snapshot of its rows taken when the
// run starts (the cells, texts shared), whether a row's outline comes from
// the drawing, the column captions (the header row) and whether the street
// columns are enabled (an intravilan work). Made on the user-interface
// thread; read by the workers only, which read rows' records from it by the
// store's own readers.
struct TTableCopy {
  int RowCount = 0;  // the header row included
  int ColCount = 0;
  int FixedRows = 1;
  std::unique_ptr<TMemRowStore> Rows;  // null before the first copy
  std::vector<bool> HasOutline;        // per row
  std::vector<QString> Captions;
  bool StreetColsEnabled = false;
  QString Cell(int col, int row) const;
  bool RowIsEmpty(int row) const;
  // Column col is empty in every data row.
  bool ColIsEmpty(int col) const;
  QString Caption(int col) const;
  // The parts of the row's record read from the snapshot by the store's
  // own readers (TWorkRowStore::ReadRecordParts: a fresh record; a part
  // its reader refused is marked Unread).
  void ReadRecord(int row, std::initializer_list<TWorkRecord::TPart> parts, TWorkRecord& rec) const;
};
TTableCopy CopyTable(const TWorkRowStore& table);

class TCheckGridCM : public TCheckEngine {
  Q_OBJECT
 public:
  explicit TCheckGridCM(TCheckMsgView* view = nullptr, QObject* parent = nullptr);
  ~TCheckGridCM() override;
  // The teardown: a run still going is stopped and its workers awaited, their
  // completion detached, then the table copy and the row lists freed. The
  // destructor calls it; calling it again does nothing more.
  void Destroy();

  void SetValues(int32_t siruta, int32_t sirsup, uint8_t destTerenType);
  // The column captions some messages quote (the grid's column titles); by
  // default the header row's texts.
  void SetColCaptions(std::vector<QString> captions) { FColCaptions = std::move(captions); }
  // The omit flags of the work's options (TOptCadMulti::LstOmitErr).
  void SetLstOmitErr(const TLstOmitErr& flags) { FOmit = flags; }
  const TLstOmitErr& LstOmitErr() const { return FOmit; }

  // Copies the table (every row is prepared, whatever the range), and starts
  // the run on the rows fromRow..toRow; returns at once. The run ends in one
  // call of onFinalize on the user-interface thread: an empty table ends at
  // once with error 30, done and not valid.
  void StartCheckAll(const TWorkRowStore& table, int fromRow, int toRow, int priorityIdx, bool testGeometry,
                     TFinalize onFinalize);

  int FromRow() const { return FFromRow; }
  int ToRow() const { return FToRow; }
  // Messages bound to a table row (the window enables its row buttons by it).
  bool HasMsgWithImob() const;

  // Any thread: the message forms of the tests; AddMsg returns false for a
  // warning the row accepted. `why`, when given, follows the message's text.
  bool AddMsg(TPrincNodeType group, TMsgDlgType kind, int col, int row, int selColWidth, int rowNext, int colNext,
              int number, int32_t idChkSum, const QString& v1 = {}, const QString& v2 = {}, const QString& v3 = {},
              const QString& cellValue = {}, bool useCellValue = false, const QString& why = {});
  bool AddMsgCell(TPrincNodeType group, TMsgDlgType kind, int col, int row, int number, int32_t idChkSum,
                  const QString& v1 = {}, const QString& v2 = {}, const QString& v3 = {},
                  const QString& cellValue = {}, bool useCellValue = false, const QString& why = {});
  bool AddMsgMark(TPrincNodeType group, TMsgDlgType kind, int col, int row, int rowNext, int colNext, int number,
                  int32_t idChkSum, const QString& v1, const QString& v2, bool drawCircle, double px1, double py1);
  bool IsWarnAccepted(int rowIndex, int number) const;
  TMsgDlgType GetMsgErrType(bool omit) const { return omit ? mtAcceptedError : mtError; }
  int GetColParc(int row) const;
  bool Omit(TOmitErrType t) const { return FOmit[size_t(t)]; }

  const TTableCopy& Table() const { return FTable; }
  const TPoly2D* GetPolyLocked(int slot) const;
  int SlotCount() const { return int(FLstPoly.size()); }

 protected:
  QString GroupCaption(int group) const override;
  QString MsgText(const TMsgItemBase& item, const QString& v1, const QString& v2, const QString& v3) const override;
  bool IsConcurrentGroup(int group) const override { return group == pntVerifGeom; }
  bool SortedAtEnd(int) const override { return true; }
  int CompareItemPlaces(const TMsgItemBase& a, const TMsgItemBase& b) const override;
  void RunCompleted() override;

 private:
  void RunCheckGen();
  // Groups 1 to 5 (CheckCMRows.cpp).
  void CheckImob();
  void CheckImobRow(int r, cadastre::TCheckStreet& streets);
  void ConfirmPlainCells(int r, const cadastre::TImobil* first);
  void CheckPers();
  void CheckActe();
  void CheckInfoSupl();
  void CheckDateExist();
  // Group 6 (CheckCMDuble.cpp).
  void CheckDateDuble();
  void CheckDblValuesOnCol(TMsgDlgType kind, int col, int number);
  void CheckDblTitlProp();
  void CheckDblScanFiles();
  void CheckDblPointNames();
  // Group 7 (CheckCMGeom.cpp), workers 7 to 13.
  void CheckSegsInters();
  void CheckAdiacentSegmOverlap();
  void CheckSameSpace();
  void CheckSegmMedInside();
  void CheckPointOnLine();
  void CheckPointInside();
  void CheckSegsIntersParc();
  bool PollGeom(int worker) { return Poll(pntVerifGeom, worker); }
  void EndGroup(TPrincNodeType group, bool ranToEnd);
  int OperTypeOfRow(int row) const;

  TTableCopy FTable;
  std::vector<QString> FColCaptions;
  TLstOmitErr FOmit{};
  int32_t FSiruta = 0, FSirsup = 0;
  uint8_t FDestTerenType = 255;
  int FFromRow = 1, FToRow = 1;
  bool FTestGeometry = true;
  // One slot per data row (slot = row - 1).
  std::vector<QString> FLstNrIE, FLstNrCF, FLstNrCad;
  std::vector<std::unique_ptr<TPoly2D>> FLstPoly;
  std::vector<std::unique_ptr<TParcela>> FLstParc;
  std::vector<uint8_t> FLstDestTeren, FLstCategFol;
  std::vector<std::vector<int>> FLstMsgWarn;
  std::vector<bool> FHasMsgWarn;
};

}  // namespace plovit::cadastre::cm
