// The program's string grid: typed columns, fixed rows and columns that are
// ordinary cells, per-cell objects, one selection rectangle with an anchor and a
// current cell, own painting, sorting, row and column operations, and undo and
// redo through a bound TSGUndoRedoManager (SGUndoRedo.h).
#pragma once

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QKeySequence>
#include <QPixmap>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QMenu;
class QPainter;

namespace plovit {

class TCellFormat;
class TCellEditor;
class TXStringGrid;
class TSGUndoRedoManager;

struct TGridRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool operator==(const TGridRect&) const = default;
};
struct TGridCoord {
  int X = 0, Y = 0;
  bool operator==(const TGridCoord&) const = default;
};
using TGridCoordArray = std::vector<TGridCoord>;

inline bool GridRectEqual(const TGridRect& a, const TGridRect& b) { return a == b; }
inline bool GridRectIsCell(const TGridRect& r) { return r.Left == r.Right && r.Top == r.Bottom; }
inline TGridRect GridRectInit(int l, int t, int r, int b) { return {l, t, r, b}; }
inline TGridCoord GridCoordOf(int col, int row) { return {col, row}; }

// The object of a cell: none, an integer, or a pointer the grid does not own.
// Two objects are equal when they are of the same kind and hold the same
// integer or the same address (identity, never the pointee).
struct TCellObject {
  enum Kind : uint8_t { None, Integer, Pointer };
  Kind kind = None;
  intptr_t value = 0;
  static TCellObject Int(intptr_t v) { return {Integer, v}; }
  static TCellObject Ptr(const void* p) { return {Pointer, reinterpret_cast<intptr_t>(p)}; }
  bool IsNone() const { return kind == None; }
  void* AsPointer() const { return kind == Pointer ? reinterpret_cast<void*>(value) : nullptr; }
  bool operator==(const TCellObject&) const = default;
};

// What a grid tells the undo manager bound to it (TSGUndoRedoManager of
// SGUndoRedo.h, which implements this): every change it makes while recording
// is on, the groups that make one undo step, the selection around a change.
// The grid knows the manager only through these calls.
class TGridUndoLog {
 public:
  virtual ~TGridUndoLog() = default;
  virtual TXStringGrid* XStringGrid() const = 0;
  virtual void SetXStringGrid(TXStringGrid* g) = 0;
  // Recording is off while this is set (the manager's StopRecord).
  virtual bool RecordStopped() const = 0;
  virtual void SetRecordStopped(bool stopped) = 0;
  virtual void SetStopSelect(bool v) = 0;
  virtual void Clear() = 0;
  virtual void BeginRecord(bool addInitializeEvent) = 0;
  virtual void EndRecord(bool addFinalizeEvent) = 0;
  virtual void SelectionMoved(const TGridRect& oldSel, const TGridRect& newSel) = 0;
  virtual void CellChanged(int col, int row, const QString& oldText, const QString& newText) = 0;
  virtual void CellObjectChanged(int col, int row, TCellObject oldObj, TCellObject newObj) = 0;
  virtual void RowMoved(int from, int to) = 0;
  virtual void ColumnMoved(int from, int to) = 0;
  virtual void ColWidthsChanged() = 0;
  virtual void SaveLastColWidths() = 0;
  virtual void SizeChanged(int oldCols, int oldRows, int newCols, int newRows,
                           std::vector<std::vector<QString>> lostTexts,
                           std::vector<std::vector<TCellObject>> lostObjects) = 0;
  virtual void InsertRow(int row) = 0;
  virtual void DeleteRow(int row, bool delRow1, bool selectRow, bool rowRemoved, std::vector<QString> texts,
                         std::vector<TCellObject> objects, int height = -1) = 0;
  virtual void SwapRows(int from, int to, bool moveSelection) = 0;
  virtual void SwapColumns(int from, int to, bool moveSelection) = 0;
  virtual void SelectionChangedSaveOld(const TGridRect& fromRect) = 0;
  virtual void SelectionChangedSaveNew() = 0;
};

// Where a grid's cells are kept: the grid's own table, or a model the grid
// only shows (the rows of an open work), which then holds every text and
// object. The grid calls these for each change it makes; a model changed by
// others tells the grid through TXStringGrid::CellDataChanged.
class TGridCellData {
 public:
  virtual ~TGridCellData();
  virtual int ColCount() const = 0;
  virtual int RowCount() const = 0;
  virtual QString Text(int col, int row) const = 0;
  virtual void SetText(int col, int row, const QString& text) = 0;
  virtual TCellObject Object(int col, int row) const = 0;
  virtual void SetObject(int col, int row, TCellObject obj) = 0;
  // New cells are empty; cells past the new size are dropped.
  virtual void SetSize(int cols, int rows) = 0;
  // An empty row before row (RowCount(): at the end).
  virtual void InsertRow(int row) = 0;
  virtual void RemoveRow(int row) = 0;
  // The row at from taken out and put back so that it stands at to.
  virtual void MoveRow(int from, int to) = 0;
  virtual void SwapRows(int a, int b) = 0;
  virtual void SwapCols(int a, int b) = 0;
  virtual void MoveCol(int from, int to) = 0;
  // The cells from column fromCol on of rows first, first + 1, ... take
  // those the rows first + order[0], first + order[1], ... had (order holds
  // each of 0 .. order.size() - 1 once); the columns before stay.
  virtual void PermuteRows(int first, int fromCol, const std::vector<int>& order);
};

enum TAlignment { taLeftJustify, taRightJustify, taCenter };

enum TGridOptionEx {
  goExImmediateEditMode = 1,
  goExMultiLine = 2,
  goExMultiLineOnlyForHeader = 4,
  goExUsePasteDelimCharTab = 8,
  goExUsePasteDelimCharComma = 16,
  goExUsePasteDelimCharSpace = 32,
  goExHilightColTitle = 64,
  goExHilightRow = 128,
};

// Options of the base grid that the editing layer reads.
enum TGridOption {
  goEditing = 1,           // cells can be edited
  goTabs = 2,              // Tab moves between cells (and reaches the cell editors)
  goAlwaysShowEditor = 4,  // a click on a data cell ends a started edit
  goColMoving = 8,
};

// The list separator of the program's number format: a field separator on paste
// and a reason to quote on copy (with the comma paste option). Set from the
// user's regional settings at start (";" where the decimal mark is a comma).
QChar& GridListSeparator();

// The pointer shapes over the fixed cells: select all, a column, a row, or
// toggle a two-valued column.
enum TGridCursor { gcSelectAll, gcSelectCol, gcSelectRow, gcInvert, gcDefault };

// Which corner of a cell GetCellPoint gives.
enum TPointPosType { pptTopLeft, pptBottomRight, pptLeftBottom, pptRightTop };

enum TColSortType {
  cstNone, cstTextAndNumberWithPer, cstTextAndNumber, cstNumber, cstHexaNumber, cstText,
  cstTextExludeFirstNr, cstFiles, cstDate
};

// One column's look and behaviour; its index in the grid's list is its column.
class TXStringColumnItem {
 public:
  TXStringColumnItem(TXStringGrid* grid, int creationId);
  TXStringGrid* Grid() const { return FGrid; }
  int Index() const;
  int OriginalIndex() const;
  QString Caption() const;
  void SetCaption(const QString& text);
  int Width() const;
  void SetWidth(int w);
  bool LockedForChanges() const { return FLockedForChanges; }
  void SetLockedForChanges(bool v);
  bool Enabled() const { return FEnabled; }
  void SetEnabled(bool v);
  bool IsEmpty(bool checkFixedRows) const;
  int FindRow(const QString& text) const;
  // Width := 8 + the widest header line or cell text, within [20, 2040]
  // (pixels at 96 dots per inch, scaled).
  void AutoFitToContents(int headerLines);
  int MeasureToFit(int headerLines) const;

  QColor HeaderColor, Color;
  QFont HeaderFont, Font;
  QColor HeaderFontColor, FontColor;
  QColor SavedHeaderFontColor, SavedFontColor;
  TAlignment HeaderAlignment = taLeftJustify, Alignment = taLeftJustify;
  // The format of the column's cell editor; not owned. None: plain text.
  // Binding an editor sets it to the editor's format.
  TCellFormat* Format = nullptr;
  TCellEditor* Editor() const { return FEditor; }
  // Draws the column's editor over the cell of the row (when it is shown).
  void ShowEditor(int row);
  // Takes the colours of the active visual style for the colours that are
  // still the system ones (fixed: a column of the fixed columns).
  void SetStyleColors(bool isFixed);
  // Looks, fonts, alignments and caption of another column; no editor.
  void Assign(const TXStringColumnItem& source);

  // Picture columns: the text at position i of ImagesStrings shows picture i;
  // with no strings every data cell shows picture ImageIndex.
  std::vector<QPixmap> Images;
  QStringList ImagesStrings;
  int ImageIndex = -1;
  enum TEditMode { emStop, emEditing };
  TEditMode ImageEditMode = emStop;
  bool HasImages() const { return !Images.empty(); }
  // The picture index a cell text shows, -1 for none.
  int ImageIndexOf(const QString& text) const;
  // The next non-empty picture text after s (wrapping); s itself when s is
  // not one of them or there are none.
  QString GetNextImageString(const QString& s) const;
  // The value a header click puts in a two-valued column, "" when none.
  QString NextValueToInvert(const QString& s) const;
  // Attaches the new editor first (which may refuse), then detaches the old.
  void SetEditor(TCellEditor* editor);
  int SpaceLeft = 0, SpaceRight = 0, HeaderSpaceLeft = 0, HeaderSpaceRight = 0;
  bool DrawTextCol = true;
  bool KeepFormatedText = false;
  bool AllowToInvertValues = false;

 private:
  TXStringGrid* FGrid;
  int FCreationId;
  bool FEnabled = true;
  bool FLockedForChanges = false;
  TCellEditor* FEditor = nullptr;
  QColor FInitHeaderColor, FInitHeaderFontColor, FInitColor, FInitFontColor;
};

// The sign a handle column shows for "edit this row", in its header or on its
// rows; the grid draws it as the edit picture.
inline const QString kEditSign = QStringLiteral("\u270E");

class TXStringGrid : public QAbstractScrollArea {
 public:
  explicit TXStringGrid(QWidget* parent = nullptr);
  ~TXStringGrid() override;

  // --- size and cells -----------------------------------------------------
  int ColCount() const { return FColCount; }
  int RowCount() const { return FRowCount; }
  void SetColCount(int n);
  void SetRowCount(int n);
  int FixedCols() const { return FFixedCols; }
  int FixedRows() const { return FFixedRows; }
  void SetFixedCols(int n);
  void SetFixedRows(int n);
  // Direct access: records nothing, sets nothing.
  QString Cells(int col, int row) const;
  void SetCells(int col, int row, const QString& text);
  TCellObject Objects(int col, int row) const;
  void SetObjects(int col, int row, TCellObject obj);
  // The grid's own changes: recorded and marking the grid modified.
  void SetCell(int col, int row, const QString& text);
  void SetObject(int col, int row, TCellObject obj);
  QString GetFormatedCells(int col, int row) const;
  // The text painted in a data cell: the format's display text, or the error
  // marker ("#NUM", "#RANGE", ...) of an invalid typed text.
  QString DisplayText(int col, int row) const;

  TXStringColumnItem* Columns(int i) const { return FColumns.at(size_t(i)).get(); }
  int ColWidths(int col) const { return FColWidths.at(size_t(col)); }
  void SetColWidths(int col, int w);
  int RowHeights(int row) const { return FRowHeights.at(size_t(row)); }
  void SetRowHeights(int row, int h);
  int DefaultColWidth() const { return FDefaultColWidth; }
  int DefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int h);
  // The table keeps room for its fixed rows, this many whole rows of the
  // default height and its horizontal scroll bar: its minimum height follows
  // the row heights (0: no such minimum).
  void SetMinWholeRows(int rows);
  int MinWholeRows() const { return FMinWholeRows; }
  int HeightForRows(int rows) const;
  // How many whole rows of the default height the view has room for under
  // the fixed rows.
  int WholeRowsRoom() const;
  std::vector<int> ColumnsWidth() const { return FColWidths; }
  void SetColumnsWidth(const std::vector<int>& w);
  void MoveColumn(int from, int to);
  void MoveRow(int from, int to);

  // --- the cells' keeper ----------------------------------------------------
  // The grid shows data (not owned) from now on: its rows and columns become
  // the data's, and every text and object the grid reads or writes is the
  // data's. Null gives the grid a table of its own again, of the same size
  // and empty.
  void BindCellData(TGridCellData* data);
  TGridCellData* CellData() const { return FData; }
  bool HasOwnCells() const { return FData == FOwnData.get(); }
  // The bound data changed outside the grid: the grid takes its row count
  // (the current cell kept inside, the numbering column renumbered) and
  // paints again.
  void CellDataChanged();

  // --- current cell and selection -----------------------------------------
  int Col() const { return FCol; }
  int Row() const { return FRow; }
  void SetCol(int c);
  void SetRow(int r);
  TGridRect Selection() const;
  // Anchor at the top-left, current cell at the bottom-right.
  void SetSelection(const TGridRect& r);
  // The block between the anchor and the current cell, wherever each lies.
  void SetSelectionFrom(int anchorCol, int anchorRow, int col, int row) { SetSelectionRaw(anchorCol, anchorRow, col, row); }
  int LeftCol() const { return FLeftCol; }
  int TopRow() const { return FTopRow; }
  void SetTopRow(int r);
  void SetLeftCol(int c);
  TGridRect AdjustSelGridRect(TGridRect r) const;
  void MarkSelection(int l, int t, int r, int b);
  void SelectAllCells();
  void SelectCol(int col);
  void SelectRow(int row, bool useStopSelectAux = false);
  void UnSelect();
  void ReduceSelectionToCol(int col);
  void ReduceSelectionToRow(int row);
  bool ColIsSelected(int col) const;
  bool RowIsSelected(int row) const;
  bool CellIsSelected(int col, int row) const;
  bool HasRowSelected() const;
  bool HasRowsSelected() const;
  bool HasAllRowsSelected() const;
  bool HasCellsSelected() const;
  void GetRowsFromTo(int& fromRow, int& toRow) const;
  TGridRect SelRect() const { return AdjustSelGridRect(Selection()); }
  TGridRect GetWhiteRect() const { return {FFixedCols, FFixedRows, FColCount - 1, FRowCount - 1}; }
  bool IsWhiteColumn(int c) const { return c >= FFixedCols && c < FColCount; }
  bool IsWhiteRow(int r) const { return r >= FFixedRows && r < FRowCount; }
  void FixSelectionToAllCols();

  // --- content queries ----------------------------------------------------
  bool IsEmpty() const;
  bool SelectionIsEmpty(int l, int t, int r, int b) const;
  bool SelectionIsEmpty() const;
  bool RowIsEmpty(int row) const;
  bool ColIsEmpty(int col) const;
  bool RowsIsEqual(int r1, int r2) const;
  int GetFirstEmptyRow() const;
  int GetNotEmptyLastRow() const;
  std::vector<QString> GetColArray(int col, int fromRow, int toRow, bool upCase,
                                   bool loadFormated) const;
  bool CheckMultipleValuesOnCol(bool upCase, bool checkFormated, int col, int fromRow, int toRow,
                                const std::vector<QString>& avoid, std::vector<int>& rowsFrom,
                                std::vector<int>& rowsTo,
                                const std::function<void()>& onProgress = {}) const;
  // The first pair of equal texts only; both rows -1 when none.
  bool CheckMultipleValuesOnCol(bool upCase, bool checkFormated, int col, int fromRow, int toRow,
                                const std::vector<QString>& avoid, int& outRowFrom,
                                int& outRowTo, const std::function<void()>& onProgress = {}) const;
  bool SameValueOnCol(bool upCase, bool checkFormated, int col, int fromRow, int toRow,
                      QString value) const;
  int GetColumnsWidths(int fromCol, int toCol) const;

  // --- state queries ------------------------------------------------------
  bool GetPossibleToAddRow(int row) const;
  bool GetPossibleToDelRow(int row) const;
  bool GetPossibleToMoveUpRow(int row) const;
  bool GetPossibleToMoveDownRow(int row) const;
  bool GetPossibleToSwapColumns(bool directionRight);
  bool GetPossibleToSwapRows(bool directionDown);
  bool GetPossibleToInsertRow();
  bool EnabledToInvert() const;
  bool EnabledToDelete() const;
  bool EnabledToCut() const { return EnabledToDelete(); }
  bool EnabledToCopy() const { return true; }
  bool EnabledToPaste() const;  // cutting enabled and text on the clipboard

  // --- row, column and cell operations ------------------------------------
  void ClearRow(int row, bool clearFixedCols, bool forceClearLocked, bool saveUndoRedo);
  void ClearCol(int col, bool clearFixedRows, bool clearObjects, bool saveUndoRedo);
  // The bare call clears every data cell, locked columns too, as one undo step.
  void ClearAllCells(bool clearFixedRows = false, bool clearFixedCols = false,
                     bool forceClearLocked = true, bool saveUndoRedo = true);
  void ClearSelection(bool forceClearLocked);
  void SetTextToSelection(QString value, bool checkEditPermission, bool clearObjects,
                          bool forceClearLocked, bool removeQuotes);
  void MultiplyCol(int fromCol, int toCol, bool copyFixedRows);
  void RenumColumn(int col);
  void StopNumberingColumn();
  void AllowNumberingColumn();
  void DeleteAllRows(bool delFixedRows, bool clearLocked);
  void DeleteEmptyRows();
  // The bare call keeps one data row (the only one is cleared) and makes the
  // row at the index current.
  void DeleteRow(int row, bool delRow1 = false, bool selectRow = true);
  void InsertRow(int row);
  bool SwapColumns(int from, int to, bool moveSelection);
  // Texts, objects and row heights change places; the bare call leaves the
  // selection where it is.
  bool SwapRows(int from, int to, bool moveSelection = false);
  void ReverseRows();
  void ReverseSelection();
  void InvertColumns(int col1, int col2, bool invertHeader,
                     const std::function<void(int)>& progress = {});
  void ResizeColumns(bool resizeFixedCol, int bestSize);
  void CopyColWidths(const TXStringGrid& other);

  // --- sorting --------------------------------------------------------------
  void SortTable(int col, int colDependent, TColSortType type, TColSortType typeDependent,
                 bool ascending, bool selectUpperCell);
  void SortTableByObjectInt(int col, bool ascending, bool selectUpperCell);
  using TCompareProc = std::function<int(TXStringGrid&, int col, int r1, int r2)>;
  using TSwapProc = std::function<void(TXStringGrid&, int col, int r1, int r2)>;
  void SortColumn(int col, TCompareProc compare = {}, TSwapProc swap = {});

  // --- editing (keys, mouse, in-place editors) -------------------------------
  // Read-only until the form asks for editing (goEditing): only then can the
  // cells be edited and Tab, Right or Down at the end append a row.
  unsigned Options = goTabs;
  bool EditorMode() const { return FEditorMode; }
  // On: starts the current column's editor; off: leaves editor mode.
  void SetEditorMode(bool on);
  TCellEditor* CellEditor() const { return FCellEditor; }
  void ForgetCellEditor() { FCellEditor = nullptr; }
  int EditCol() const { return FEditCol; }
  int EditRow() const { return FEditRow; }
  QChar LastChar;  // the character that opened the editor, or U+0000
  // The cell's text when its editor was shown: a commit that differs from it
  // marks the grid modified and is one undo step.
  QString IntrCell() const { return FIntrCell; }
  void SetIntrCell(const QString& text) { FIntrCell = text; }
  QString GetEditText(int col, int row) const { return Cells(col, row); }
  // Stores an edited text (formatted when the column keeps formatted text),
  // marks the grid modified and records the change when the text changed.
  void SetEditText(int col, int row, QString value);
  void ShowCellEditor(int col, int row);
  void ForceToStopCellEditing();
  void ExitGrid();
  void SaltLaTastaEnter();
  // The grid's key-down handling (row appending, Enter, Escape) followed by
  // the base movement keys; HandleKeyDown is the base movement only. Key 0
  // after the call: consumed.
  void KeyDown(int& key, Qt::KeyboardModifiers shift);
  void HandleKeyDown(int& key, Qt::KeyboardModifiers shift);
  void KeyUp(int& key, Qt::KeyboardModifiers shift);
  // A typed character (immediate edit, Enter to start editing).
  void KeyPress(QChar key);
  // Moves focus to the form's next control (a grid without the tab option).
  bool FocusNextOnForm(bool next) { return QAbstractScrollArea::focusNextPrevChild(next); }
  QMenu* PopupMenu = nullptr;
  // The pointer shape over a cell.
  TGridCursor CursorAt(int col, int row) const;
  void RunPopupShortcut(const QKeySequence& shortcut);

  // --- clipboard and text exchange --------------------------------------------
  QString GetTextsFromRect(const TGridRect& rect, bool formated) const;
  QString GetSelectedTexts(bool formated) const;
  QString GetCsvRowTexts(int row, const QString& chCsv) const;
  void CopySelectionToClipBoard();
  void CutSelection(bool copyToClipbrd, bool forceClearLocked);
  // Splits one pasted line into its fields by the paste options.
  QStringList SplitPasteLine(const QString& line) const;
  TGridRect GetGridRectAfterPaste(const QStringList& lines);
  void PasteAndSelect(const QStringList& lines, bool useSelect);
  void PasteAndSelect(const QString& fromTexts, bool useSelect);
  // Pastes the clipboard text as one undo step; addObjects reads the form's
  // own clipboard data.
  void PasteAndSelect(const std::function<void(TXStringGrid*)>& addObjects = {});
  void GetSelectedObjects(std::vector<TCellObject>& objs, int& width, int& height) const;
  void GetSelectedObjects(std::vector<TCellObject>& objs, std::vector<int>& cols, int& width,
                          int& height) const;
  void PasteObjects(const std::vector<TCellObject>& objs, int width, int height);
  void CopyGridToStringList(QStringList* list, bool clearEmptyRows, QChar chDesp,
                            int maxRows) const;
  void LoadFromStringList(const QStringList* list, QChar chDesp, int maxRows);
  void LoadFromXStringGrid(const TXStringGrid* other, int maxRows);
  bool SaveObjIdxComboAtPaste = false;

  // --- find and replace -------------------------------------------------------
  bool FindText(const QString& textToFind, bool& hasTextInside, bool onlyAscii, bool caseSensitive,
                bool findNext, bool selectText, bool startFromFirstPos, bool inSelection);
  bool FindTextInAllCeels(const QString& textToFind, bool onlyAscii, bool caseSensitive,
                          bool inSelection, bool onlyFormated, int& countFinded,
                          TGridCoordArray& cellList);
  bool ReplaceTextInCell(int col, int row, const QString& textToFind,
                         const QString& textForReplace, bool caseSensitive, bool replaceAll,
                         int& countReplace);
  bool ReplaceTextInAllCells(const QString& textToFind, const QString& textForReplace,
                             bool caseSensitive, bool inSelection, int& countReplace);
  int FindRowPosFromCol(const QString& cellText, int col, int fromRow, int toRow) const;
  int FindRowPosFromCol(const QString& cellText, int col) const;
  int FindRowPosFromCol(int32_t intObj, int col, int fromRow, int toRow) const;
  int FindRowPosFromCol(int32_t intObj, int col) const;
  // Opens the program's find-and-replace window on this grid.
  void ShowFindReplace(bool forReplace, const QString& note = {});
  std::function<void(TXStringGrid*, const TGridCoordArray& cells)> OnEndReplaceText;

  // --- properties -----------------------------------------------------------
  unsigned OptionsEx = 217;
  bool Modified = false;
  bool ClearObjects = true;
  bool StopSelectAux = false;
  bool ColumnsIsInverted = false;
  // The file the table was last loaded from or saved to, and the index of its
  // text encoding; kept for the dialogs that load and save the table.
  QString AllocFileName;
  int AllocIdxEnc = 2;  // UTF-16 LE
  QColor FixedLineColor = QColor(0, 0, 0);
  QColor GridLineColor;
  QColor FixedColor;
  QColor XclHighlight, XclHighlightText, XclGrayText;
  int MaxRowCount() const { return FMaxRowCount; }
  void SetMaxRowCount(int n);
  int NumberingForCol() const { return FNumberingForCol; }
  void SetNumberingForCol(int c);
  int NumberingStartNo() const { return FNumberingStartNo; }
  void SetNumberingStartNo(int n);
  // The numbering column widens to its largest number (never below the width
  // it had when the grid first took the focus).
  bool NumberingAutosizeCol() const { return FNumberingAutosizeCol; }
  void SetNumberingAutosizeCol(bool on);
  TSGUndoRedoManager* SGUndoRedo() const { return FSGUndoRedo; }
  // The same manager as the grid calls it (null when none is bound).
  TGridUndoLog* UndoLog() const { return FUndoLog; }
  void SetSGUndoRedo(TSGUndoRedoManager* r);
  // True when a recorder is bound and recording.
  bool Recording() const;

  // --- events ---------------------------------------------------------------
  std::function<void(TXStringGrid*, int colCount, int rowCount)> OnSizeChanged;
  std::function<void(TXStringGrid*, const TGridRect& oldSel, const TGridRect& newSel)>
      OnSelectionMoved;
  std::function<void(TXStringGrid*, int col, int row)> OnCellSelected;
  // Off: moving the current cell raises no OnCellSelected (a form moving the
  // cursor itself switches it off for the time of the move).
  bool ChangeCell = true;
  std::function<void(TXStringGrid*)> OnColWidthsChanged, OnRowHeightsChanged, OnEndUpdate;
  std::function<void(TXStringGrid*)> OnInitializeUndoRedo, OnFinalizeUndoRedo;
  std::function<void(TXStringGrid*, int col, int row, TCellEditor* editor)> OnDrawEditor;
  std::function<void(TXStringGrid*)> OnEnter, OnExit;
  std::function<void(TXStringGrid*)> OnScrollHorizontal, OnScrollVertical;
  // A cell of any row being painted: called after the grid has drawn the
  // cell's background, text and picture, before the current-row highlight and
  // the grid lines, with the painter clipped to the cell.
  std::function<void(TXStringGrid*, int col, int row, const QRect& rect, QPainter& painter)> OnDrawCell;
  // The part of a header cell that the owner draws over (a sort button): given
  // the column and the cell's rectangle, a rectangle in viewport coordinates;
  // empty for none. A header's text keeps clear of it: a line level with it
  // is laid out in the room beside it, cut with an ellipsis when it does not
  // fit there, and the whole header is then the hint over the cell.
  std::function<QRect(int col, const QRect& cell)> HeaderCovered;
  // A paste changed a cell's text: called for each changed cell once every
  // pasted cell is in place (row by row), with the text the cell had before,
  // so that the form can check the new text the way its cell editors do.
  std::function<void(TXStringGrid*, int col, int row, const QString& oldText)> OnCellTextChanged;
  // Tab, Right in the last column or Down on the last row would append an
  // empty row: when set, the form appends it its own way (true) or keeps
  // the table as it is (false), in place of the grid's direct append.
  std::function<bool(TXStringGrid*)> OnAppendRowByKey;
  // Asked before a text paste changes anything, with the first column and row
  // of the target and the fields of every pasted row (unquoted); false
  // refuses the whole paste, and nothing changes.
  std::function<bool(TXStringGrid*, int left, int top, const std::vector<QStringList>& rows)> OnCheckPaste;
  // With goColMoving, the user dragged the header of column `from` onto
  // column `to` (the move is done and recorded as one undo step).
  std::function<void(TXStringGrid*, int from, int to)> OnColumnMoved;
  void DoEndUpdate() { if (OnEndUpdate) OnEndUpdate(this); }
  void DoInitiatlizeUndoRedo() { if (OnInitializeUndoRedo) OnInitializeUndoRedo(this); }
  void DoFinalizeUndoRedo() { if (OnFinalizeUndoRedo) OnFinalizeUndoRedo(this); }

  // --- fonts and fitting --------------------------------------------------
  // n pixels at 96 dots per inch at the grid's resolution.
  int S(int n) const;
  void SetFontInGrid(const QString& fontName, int rowFontSize, int headerFontSize,
                     int extraRowHeight);
  void SetFirstRowHeight(const QFont& headerFont, int noTextLines);
  void AutoFitToContents(int headerLines);
  void AutoFitToWindow(int useWidth, int rightSpace);
  // The colours of the active visual style: highlight, grey text, grid lines
  // and every column's colours that are still the system ones.
  void SetStyleColors();

  // --- geometry -------------------------------------------------------------
  QRect CellRect(int col, int row) const;  // viewport coordinates; empty when hidden
  // The cell rectangle, no wider than the control less 4 pixels.
  QRect CellRectCorrected(int col, int row) const;
  // A corner of the cell rectangle (right and bottom inclusive), in viewport or
  // screen coordinates.
  QPoint GetCellPoint(int col, int row, TPointPosType pos, bool toScreen) const;
  // The height of all rows and width of all columns with their grid lines.
  int GetMaxHeight() const;
  // Repaint one cell, one column or one row.
  void Invalidate_Cell(int col, int row);
  void Invalidate_Col(int col);
  void Invalidate_Row(int row);
  int GetMaxWidth() const;
  // The lines of a fixed-row cell's text as the grid paints them: each line's
  // text (with its ellipsis when cut) and the rectangle it covers in viewport
  // coordinates; `cut` (when given) tells whether any of the text is left out.
  // Empty for a cell that is hidden or not in a fixed row.
  struct THeaderLine {
    QString Text;
    QRect Rect;
  };
  std::vector<THeaderLine> HeaderLayout(int col, int row, bool* cut = nullptr) const;
  bool MouseToCell(const QPoint& p, int& col, int& row) const;
  // The mouse pointer and the cells.
  bool MouseCursorIsInsideWhiteCell() const;
  bool MouseCursorIsInsideCell(int col, int row) const;
  bool MouseCursorIsInsideRow(int row) const;  // over a data cell of the row
  // Moves the pointer to the cell's centre (the control's centre for a cell
  // outside the grid).
  void CellCenterToMouse(int col, int row);
  void SelectAndCellCenterToMouse(int col, int row, bool moveMouse);
  // One mouse-wheel notch; false when the wheel was not handled.
  bool DoMouseWheel(bool down, Qt::KeyboardModifiers shift);

 protected:
  void paintEvent(QPaintEvent*) override;
  void keyPressEvent(QKeyEvent*) override;
  void keyReleaseEvent(QKeyEvent*) override;
  void focusInEvent(QFocusEvent*) override;
  void focusOutEvent(QFocusEvent*) override;
  void mousePressEvent(QMouseEvent*) override;
  void mouseReleaseEvent(QMouseEvent*) override;
  void mouseDoubleClickEvent(QMouseEvent*) override;
  void mouseMoveEvent(QMouseEvent*) override;
  void wheelEvent(QWheelEvent*) override;
  void resizeEvent(QResizeEvent*) override;
  void scrollContentsBy(int dx, int dy) override;
  void changeEvent(QEvent* e) override;
  bool focusNextPrevChild(bool next) override;
  bool viewportEvent(QEvent* e) override;

 public:
  // The delay after which the hint shown over the table is asked for again
  // at the mouse (so that it follows the mouse from cell to cell): 50 ms
  // when the hint was asked for at a new place, 0 when at the same place.
  int HintReshowDelay() const { return FHintReshowDelay; }

 private:
  QPoint FHintPoint{-1, -1};
  int FHintReshowDelay = 0;
  friend class TXStringColumnItem;
  void SizeChanged(int oldColCount, int oldRowCount);
  void SelectionMoved(const TGridRect& oldSel);
  void SetSelectionRaw(int anchorCol, int anchorRow, int col, int row);
  void MoveCurrent(int col, int row, bool extend);
  void ClampCurrent();
  void UpdateScrollBars();
  bool MouseCursorCell(int& col, int& row) const;
  void ScrollInView(int col, int row);
  int VisibleDataRows() const;
  bool ColLocked(int c) const;
  QString TextAt(int c, int r) const { return FData->Text(c, r); }
  void PutText(int c, int r, const QString& t) { FData->SetText(c, r, t); }
  TCellObject ObjAt(int c, int r) const { return FData->Object(c, r); }
  void PutObj(int c, int r, TCellObject o) { FData->SetObject(c, r, o); }
  void ClearAt(int c, int r) { PutText(c, r, QString()), PutObj(c, r, {}); }
  void SwapTexts(int c1, int r1, int c2, int r2);
  // The data rows put in order (a sort): row FixedRows() + k takes the data
  // cells of row FixedRows() + order[k].
  void PermuteDataRows(const std::vector<int>& order);
  std::vector<QString> BuildKeys(int col, TColSortType type, bool counter,
                                 std::vector<double>* numeric) const;

  int FColCount = 0, FRowCount = 0, FFixedCols = 1, FFixedRows = 1;
  std::unique_ptr<TGridCellData> FOwnData;
  TGridCellData* FData = nullptr;
  std::vector<int> FColWidths, FRowHeights;
  std::vector<std::unique_ptr<TXStringColumnItem>> FColumns;
  int FNextColumnId = 0;
  int FDefaultColWidth = 64, FDefaultRowHeight = 24;
  int FMinWholeRows = 0;
  int FCol = 1, FRow = 1, FAnchorCol = 1, FAnchorRow = 1;
  int FLeftCol = 1, FTopRow = 1;
  int FMaxRowCount = 0;
  int FNumberingForCol = -1, FNumberingStartNo = 1, FSaveColForNumbering = -1;
  bool FStopNumberingIsUsed = false;
  bool FNumberingAutosizeCol = true;
  bool FIsFirstEnter = true;
  int FNumberingColWidth = 64;
  void NumberingWidthStep(int col);
  bool FStopSizeChanged = false;
  TGridRect FSelRect;
  TSGUndoRedoManager* FSGUndoRedo = nullptr;
  TGridUndoLog* FUndoLog = nullptr;
  // editing
  bool CanEditShow();
  bool CellMatches(int c, int r, const QString& folded, bool onlyAscii, bool caseSensitive,
                   bool& storedMatch, int& storedPos) const;
  void PasteLines(const QStringList& lines, bool useSelect);
  void AdvancePicture(int col, int row);
  void StopPictureEditing();
  bool FEditorMode = false;
  TCellEditor* FCellEditor = nullptr;
  int FEditCol = -1, FEditRow = -1;
  QString FIntrCell;
  bool FUseEnterEvent = true;
  bool FSelUltCell = true;
  TGridCoordArray FReplacedTextCells;
  QPoint FOldMouse{-1, -1};
  // A header pressed with goColMoving: the column and where the press was.
  int FColDragFrom = -1;
  QPoint FColDragStart;
  bool FColDragging = false;
};

}  // namespace plovit
