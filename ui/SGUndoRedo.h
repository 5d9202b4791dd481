// Undo and redo of a TXStringGrid: the grid reports each change it makes, the
// manager turns it into a command on the undo engine and replays it on request.
#pragma once

#include <QIODevice>
#include <QPoint>
#include <QPointer>
#include <QAction>
#include <functional>
#include <memory>
#include <vector>

#include "UndoRedo.h"
#include "XStringGrid.h"

namespace plovit {

class TSGSelectionChanged;

class TSGUndoRedoManager : public TGridUndoLog {
 public:
  // The history limit in megabytes, used unless the owner sets another
  // (settings key "SpMemHist" of section "VUD options", whose default it is).
  static constexpr uint64_t kDefaultMaxMemSizeInMB = 2048;

  TSGUndoRedoManager();
  ~TSGUndoRedoManager() override;

  TXStringGrid* XStringGrid() const override { return FGrid; }
  void SetXStringGrid(TXStringGrid* g) override { FGrid = g; }
  uint64_t MaxMemSizeInMB() const { return FMaxMemSizeInMB; }
  // 0 stops recording and clears the history; any other value starts recording.
  void SetMaxMemSizeInMB(uint64_t mb);
  bool StopRecord = true;
  bool RecordStopped() const override { return StopRecord; }
  void SetRecordStopped(bool stopped) override { StopRecord = stopped; }
  // Set by the grid before each mouse-wheel step: the selection moves of the
  // wheel are merged into one, recorded by the next other recorded change.
  // Always on while the history is switched off (limit 0).
  bool StopSelect() const { return FStopSelect; }
  void SetStopSelect(bool v) override { FStopSelect = FMaxMemSizeInMB != 0 ? v : true; }
  bool MergedMovePending() const { return FAddLastPos; }
  // Records a pending merged move, ending at the given selection and scroll
  // position (left column, top row); nothing when none is pending.
  void AddLastPosition(const TGridRect& endRect, TGridCoord endLeftTop);
  void AddLastPositionAt(int col, int row);
  void AddLastPositionAtCurrent();
  int UndoCount() const { return FEngine.UndoCount(); }
  int RedoCount() const { return FEngine.RedoCount(); }
  bool CanUndo() const { return FEngine.CanUndo(); }
  bool CanRedo() const { return FEngine.CanRedo(); }
  const TUndoRedoManager& Engine() const { return FEngine; }
  bool RecordOpen() const { return FRecordsIsOn; }

  // The form's Undo and Redo commands (menu item and tool button share one
  // action); enabled as the history allows after each recorded change.
  QPointer<QAction> ActionUndo, ActionRedo;
  void UpdateUndoRedoControls();

  void Clear() override;
  void BeginRecord(bool addInitializeEvent) override;
  void EndRecord(bool addFinalizeEvent) override;
  // Undo or redo one record. Recording is off during the replay and back on
  // afterwards, also when the replay fails (the error is passed on).
  void DoUndo();
  void DoRedo();

  // Recording calls of the grid.
  void SelectionMoved(const TGridRect& oldSel, const TGridRect& newSel) override;
  void CellChanged(int col, int row, const QString& oldText, const QString& newText) override;
  void CellObjectChanged(int col, int row, TCellObject oldObj, TCellObject newObj) override;
  void RowMoved(int from, int to) override;
  void ColumnMoved(int from, int to) override;
  void ColWidthsChanged() override;
  // Takes the present widths as the start of the next recorded width change
  // (after a width change that is not recorded).
  void SaveLastColWidths() override { if (FGrid) FLastColWidths = FGrid->ColumnsWidth(); }
  // Cells lost by a shrink travel with the command.
  void SizeChanged(int oldCols, int oldRows, int newCols, int newRows,
                   std::vector<std::vector<QString>> lostTexts,
                   std::vector<std::vector<TCellObject>> lostObjects) override;
  void InsertRow(int row) override;
  // The deleted row's texts and objects (all columns) and its height travel
  // with the command.
  void DeleteRow(int row, bool delRow1, bool selectRow, bool rowRemoved,
                 std::vector<QString> texts, std::vector<TCellObject> objects, int height = -1) override;
  void SwapRows(int from, int to, bool moveSelection) override;
  void SwapColumns(int from, int to, bool moveSelection) override;
  void SelectionChangedSaveOld(const TGridRect& fromRect) override;
  void SelectionChangedSaveNewTo(const TGridRect& toRect);
  void SelectionChangedSaveNew() override;

  // Pointer objects are the form's: they are snapshotted and restored only
  // through these events. Without them a pointer object is restored as none,
  // never as an address that may no longer be valid. Integers are restored.
  std::function<TCellObject(int col, int row, size_t& size)> OnCellToObject;
  std::function<void(TCellObject)> OnFreeObject;
  std::function<void(int col, int row, TCellObject snapshot)> OnObjectToCell;

  // Values kept outside the cells (a cell object stored as bytes, or another
  // control of the form): the manager keeps copies of the old and new values
  // and hands one back through the matching event on undo or redo. A stream is
  // copied whole from its start; none gives an empty copy. A control that no
  // longer exists is skipped.
  void CellStreamChanged(int col, int row, QIODevice* oldStream, QIODevice* newStream);
  void ControlStreamChanged(QObject* sender, QIODevice* oldStream, QIODevice* newStream);
  void ControlTextChanged(QObject* sender, const QString& oldText, const QString& newText);
  void ControlPointChanged(QObject* sender, QPoint oldPoint, QPoint newPoint);
  std::function<void(int col, int row, QIODevice& stream)> OnStreamToCell;
  std::function<void(QObject* sender, QIODevice& stream)> OnControlStreamChanged;
  std::function<void(QObject* sender, const QString& text)> OnControlTextChanged;
  std::function<void(QObject* sender, QPoint point)> OnControlPointChanged;

  // Replays a stored object into a cell through the rules above.
  void RestoreObject(int col, int row, TCellObject stored, bool fromSnapshot);
  TCellObject SnapshotObject(int col, int row, size_t& size);

 private:
  void AddUndoCommand(std::unique_ptr<TUndoRedoCommand> cmd);
  bool Active() const { return FGrid && !StopRecord; }
  TXStringGrid* FGrid = nullptr;
  TUndoRedoManager FEngine;
  uint64_t FMaxMemSizeInMB = kDefaultMaxMemSizeInMB;
  bool FRecordsIsOn = false;
  bool FIsSelFirstStep = true;
  bool FStopSelect = false;
  bool FAddLastPos = false;
  TGridRect FSavePosGridRect;
  TGridCoord FSaveLeftTopShowIni, FSaveLeftTopShowFin, FLastLeftTopShow;
  TGridCoord LeftTop() const;
  TGridRect FOldSelGridRect, FNewSelGridRect;
  std::unique_ptr<TSGSelectionChanged> FPendingBlock;
  std::vector<int> FLastColWidths;
};

}  // namespace plovit
