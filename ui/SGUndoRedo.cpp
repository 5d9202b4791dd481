#include "SGUndoRedo.h"

#include <QBuffer>

namespace plovit {

namespace {
uint64_t TextBytes(const QString& s) { return uint64_t(s.size()) * 2; }

enum CmdType { ctCell = 1, ctObject, ctBlock, ctSize, ctInsert, ctDelete, ctSwapRows,
               ctSwapCols, ctRowMoved, ctColMoved, ctWidth, ctSelMoved, ctEvent, ctCellStream,
               ctControlStream, ctControlText, ctControlPoint };

}  // namespace

// The base of the commands; TSGSelectionChanged, declared in the header, is one.
class GridCmd : public TUndoRedoCommand {
 public:
  explicit GridCmd(TSGUndoRedoManager& m) : M(m) {}
  TXStringGrid& G() const { return *M.XStringGrid(); }
  void Execute() override {}
  TSGUndoRedoManager& M;
};

namespace {

class CellChangedCmd : public GridCmd {
 public:
  CellChangedCmd(TSGUndoRedoManager& m, int c, int r, QString o, QString n)
      : GridCmd(m), C(c), R(r), Old(std::move(o)), New(std::move(n)) {}
  int GetCmdType() const override { return ctCell; }
  uint64_t GetMemSize() const override { return sizeof(*this) + TextBytes(Old) + TextBytes(New); }
  void Undo() override { G().SetCell(C, R, Old); }
  void Redo() override { G().SetCell(C, R, New); }
  int C, R;
  QString Old, New;
};

class ObjectChangedCmd : public GridCmd {
 public:
  ObjectChangedCmd(TSGUndoRedoManager& m, int c, int r, TCellObject o, TCellObject n)
      : GridCmd(m), C(c), R(r), Old(o), New(n) {}
  int GetCmdType() const override { return ctObject; }
  uint64_t GetMemSize() const override { return sizeof(*this); }
  void Undo() override { M.RestoreObject(C, R, Old, false); }
  void Redo() override { M.RestoreObject(C, R, New, false); }
  int C, R;
  TCellObject Old, New;
};

class EventCmd : public GridCmd {
 public:
  EventCmd(TSGUndoRedoManager& m, bool init) : GridCmd(m), Init(init) {}
  int GetCmdType() const override { return ctEvent; }
  uint64_t GetMemSize() const override { return sizeof(*this); }
  void Undo() override { Init ? G().DoInitiatlizeUndoRedo() : G().DoFinalizeUndoRedo(); }
  void Redo() override { Undo(); }
  bool Init;
};

QByteArray CopyStream(QIODevice* s) {
  if (!s || !s->isReadable()) return {};
  if (!s->isSequential()) s->seek(0);
  return s->readAll();
}

// Hands a stored copy to an event as a stream at its start; the copy itself
// stays as recorded, whatever the event does with the stream.
template <typename F>
void WithStream(const QByteArray& bytes, F&& f) {
  QBuffer b;
  b.setData(bytes);
  b.open(QIODevice::ReadOnly);
  f(b);
}

// A value of a cell or control kept outside the grid: Old and New, replayed
// through the form's event captured when it was recorded.
template <typename V, int Type>
class ValueCmd : public GridCmd {
 public:
  using Apply = std::function<void(const V&)>;
  ValueCmd(TSGUndoRedoManager& m, V o, V n, uint64_t extra, Apply apply)
      : GridCmd(m), Old(std::move(o)), New(std::move(n)), Extra(extra), F(std::move(apply)) {}
  int GetCmdType() const override { return Type; }
  uint64_t GetMemSize() const override { return sizeof(*this) + Extra; }
  void Undo() override { if (F) F(Old); }
  void Redo() override { if (F) F(New); }
  V Old, New;
  uint64_t Extra;
  Apply F;
};

class SizeChangedCmd : public GridCmd {
 public:
  int GetCmdType() const override { return ctSize; }
  using GridCmd::GridCmd;
  uint64_t GetMemSize() const override {
    uint64_t s = sizeof(*this);
    for (const auto& row : LostT)
      for (const auto& t : row) s += TextBytes(t) + sizeof(TCellObject);
    return s;
  }
  void Undo() override {
    G().SetRowCount(OldR);
    G().SetColCount(OldC);
    // Put back the cells the shrink took away.
    if (NewR < OldR)
      for (size_t i = 0; i < LostT.size(); ++i)
        for (size_t c = 0; c < LostT[i].size(); ++c) {
          G().SetCells(int(c), NewR + int(i), LostT[i][c]);
          M.RestoreObject(int(c), NewR + int(i), LostO[i][c], false);
        }
    if (NewC < OldC)
      for (size_t r = 0; r < LostT.size(); ++r)
        for (size_t k = 0; k < LostT[r].size(); ++k) {
          G().SetCells(NewC + int(k), int(r), LostT[r][k]);
          M.RestoreObject(NewC + int(k), int(r), LostO[r][k], false);
        }
  }
  void Redo() override {
    G().SetRowCount(NewR);
    G().SetColCount(NewC);
  }
  int OldC = 0, OldR = 0, NewC = 0, NewR = 0;
  std::vector<std::vector<QString>> LostT;
  std::vector<std::vector<TCellObject>> LostO;
};

class InsertRowCmd : public GridCmd {
 public:
  InsertRowCmd(TSGUndoRedoManager& m, int r) : GridCmd(m), R(r) {}
  int GetCmdType() const override { return ctInsert; }
  uint64_t GetMemSize() const override { return sizeof(*this); }
  void Undo() override { G().DeleteRow(R, false, false); }
  void Redo() override { G().InsertRow(R); }
  int R;
};

class DeleteRowCmd : public GridCmd {
 public:
  using GridCmd::GridCmd;
  int GetCmdType() const override { return ctDelete; }
  uint64_t GetMemSize() const override {
    uint64_t s = sizeof(*this);
    for (const auto& t : Texts) s += TextBytes(t) + sizeof(TCellObject);
    return s;
  }
  void Undo() override {
    TXStringGrid& g = G();
    if (Removed) {
      // Put the row back where it was, with every cell of it.
      const bool appended = R >= g.RowCount();
      if (appended) g.SetRowCount(g.RowCount() + 1);
      else g.InsertRow(R);
      if (Height >= 0) g.SetRowHeights(R, Height);
    }
    for (size_t c = 0; c < Texts.size() && int(c) < g.ColCount(); ++c) {
      g.SetCells(int(c), R, Texts[c]);
      M.RestoreObject(int(c), R, Objects[c], false);
    }
    if (g.NumberingForCol() >= 0) g.RenumColumn(g.NumberingForCol());
  }
  void Redo() override { G().DeleteRow(R, DelRow1, SelectRow); }
  int R = 0;
  bool DelRow1 = false, SelectRow = false, Removed = false;
  int Height = -1;
  std::vector<QString> Texts;
  std::vector<TCellObject> Objects;
};

class SwapCmd : public GridCmd {
 public:
  SwapCmd(TSGUndoRedoManager& m, bool rows, int a, int b, bool sel)
      : GridCmd(m), Rows(rows), A(a), B(b), Sel(sel) {}
  int GetCmdType() const override { return Rows ? ctSwapRows : ctSwapCols; }
  uint64_t GetMemSize() const override { return sizeof(*this); }
  // Undo swaps back from B to A, so a moved selection follows the row or
  // column to where it came from.
  void Undo() override { Swap(B, A); }
  void Redo() override { Swap(A, B); }
  void Swap(int f, int t) { Rows ? (void)G().SwapRows(f, t, Sel) : (void)G().SwapColumns(f, t, Sel); }
  bool Rows;
  int A, B;
  bool Sel;
};

class MovedCmd : public GridCmd {
 public:
  MovedCmd(TSGUndoRedoManager& m, bool rows, int f, int t) : GridCmd(m), Rows(rows), F(f), T(t) {}
  int GetCmdType() const override { return Rows ? ctRowMoved : ctColMoved; }
  uint64_t GetMemSize() const override { return sizeof(*this); }
  void Undo() override { Rows ? G().MoveRow(T, F) : G().MoveColumn(T, F); }
  void Redo() override { Rows ? G().MoveRow(F, T) : G().MoveColumn(F, T); }
  bool Rows;
  int F, T;
};

class WidthCmd : public GridCmd {
 public:
  WidthCmd(TSGUndoRedoManager& m, int c, int f, int t) : GridCmd(m), C(c), F(f), T(t) {}
  int GetCmdType() const override { return ctWidth; }
  uint64_t GetMemSize() const override { return sizeof(*this); }
  void Undo() override { if (C >= 0) G().SetColWidths(C, F); }
  void Redo() override { if (C >= 0) G().SetColWidths(C, T); }
  int C, F, T;
};

// A selection move with the scroll position (left column, top row) before and
// after it.
class SelMovedCmd : public GridCmd {
 public:
  SelMovedCmd(TSGUndoRedoManager& m, TGridRect f, TGridCoord fp, TGridRect t, TGridCoord tp)
      : GridCmd(m), F(f), T(t), FP(fp), TP(tp) {}
  int GetCmdType() const override { return ctSelMoved; }
  uint64_t GetMemSize() const override { return sizeof(*this); }
  void Undo() override { Apply(F, FP); }
  void Redo() override { Apply(T, TP); }
  TGridRect F, T;
  TGridCoord FP, TP;

 private:
  void Apply(const TGridRect& r, TGridCoord p) {
    TXStringGrid& g = G();
    g.SetLeftCol(p.X);
    g.SetTopRow(p.Y);
    g.SetSelection(r);
    if (GridRectIsCell(r)) {
      g.SetRow(r.Top);
      g.SetCol(r.Left);
    }
  }
};
}  // namespace

// A block of cells before and after a change, with the grid's counts.
class TSGSelectionChanged : public GridCmd {
 public:
  struct Block {
    TGridRect rect;
    int cols = 0, rows = 0;
    std::vector<QString> texts;
    std::vector<TCellObject> objs;
    std::vector<bool> snap;  // object came from the form's snapshot event
  };
  using GridCmd::GridCmd;
  ~TSGSelectionChanged() override {
    if (M.OnFreeObject)
      for (const Block* b : {&From, &To})
        for (size_t i = 0; i < b->objs.size(); ++i)
          if (b->snap[i]) M.OnFreeObject(b->objs[i]);
  }
  int GetCmdType() const override { return ctBlock; }
  uint64_t GetMemSize() const override { return Mem; }
  void Read(Block& b, const TGridRect& r) {
    TXStringGrid& g = G();
    b.rect = g.AdjustSelGridRect(r);
    b.cols = g.ColCount();
    b.rows = g.RowCount();
    b.texts.clear();
    b.objs.clear();
    b.snap.clear();
    if (g.RowCount() <= g.FixedRows() || g.ColCount() <= g.FixedCols()) {
      b.rect = {0, 0, -1, -1};
      return;
    }
    for (int c = b.rect.Left; c <= b.rect.Right; ++c)
      for (int y = b.rect.Top; y <= b.rect.Bottom; ++y) {
        b.texts.push_back(g.Cells(c, y));
        Mem += TextBytes(b.texts.back()) + sizeof(TCellObject);
        size_t sz = 0;
        const bool viaEvent = bool(M.OnCellToObject);
        b.objs.push_back(M.SnapshotObject(c, y, sz));
        b.snap.push_back(viaEvent);
        Mem += sz;
      }
  }
  void Write(const Block& b) {
    TXStringGrid& g = G();
    g.SetRowCount(b.rows);
    g.SetColCount(b.cols);
    size_t i = 0;
    for (int c = b.rect.Left; c <= b.rect.Right; ++c)
      for (int y = b.rect.Top; y <= b.rect.Bottom; ++y, ++i) {
        g.SetCells(c, y, b.texts[i]);
        M.RestoreObject(c, y, b.objs[i], b.snap[i]);
      }
    g.Modified = true;
  }
  void Undo() override {
    Write(From);
    G().DoFinalizeUndoRedo();
  }
  void Redo() override {
    Write(To);
    G().DoFinalizeUndoRedo();
  }
  Block From, To;
  uint64_t Mem = sizeof(TSGSelectionChanged);
};

// The grid's side of the binding, defined here where the manager is known
// as the grid's undo log.
void TXStringGrid::SetSGUndoRedo(TSGUndoRedoManager* r) {
  FSGUndoRedo = r;
  FUndoLog = r;
  if (r) {
    r->SetXStringGrid(this);
    r->Clear();
  }
}

TSGUndoRedoManager::TSGUndoRedoManager() {
  FEngine.SetMaxMemSize(FMaxMemSizeInMB * 1048576ull);
}

TSGUndoRedoManager::~TSGUndoRedoManager() {
  FPendingBlock.reset();
  FEngine.Clear();
  if (FGrid && FGrid->SGUndoRedo() == this) FGrid->SetSGUndoRedo(nullptr);
}

void TSGUndoRedoManager::SetMaxMemSizeInMB(uint64_t mb) {
  FMaxMemSizeInMB = mb;
  FEngine.SetMaxMemSize(mb * 1048576ull);
  if (mb == 0) {
    Clear();
    StopRecord = true;
  } else {
    StopRecord = false;
  }
}

void TSGUndoRedoManager::Clear() {
  FPendingBlock.reset();
  FEngine.Clear();
  FIsSelFirstStep = true;
  FAddLastPos = false;
  FLastLeftTopShow = FSaveLeftTopShowIni = FSaveLeftTopShowFin = LeftTop();
  FRecordsIsOn = false;
  if (FGrid) {
    FOldSelGridRect = FNewSelGridRect = FGrid->Selection();
    FLastColWidths = FGrid->ColumnsWidth();
  }
  UpdateUndoRedoControls();
}

void TSGUndoRedoManager::AddUndoCommand(std::unique_ptr<TUndoRedoCommand> cmd) {
  if (FRecordsIsOn) FEngine.AddCommand(std::move(cmd));
  else FEngine.ExecCommand(std::move(cmd));
  UpdateUndoRedoControls();
}

void TSGUndoRedoManager::UpdateUndoRedoControls() {
  if (FRecordsIsOn) return;
  if (ActionUndo) ActionUndo->setEnabled(FEngine.CanUndo());
  if (ActionRedo) ActionRedo->setEnabled(FEngine.CanRedo());
}

void TSGUndoRedoManager::BeginRecord(bool addInit) {
  if (!Active()) return;
  if (FRecordsIsOn) EndRecord(false);
  FEngine.BeginTransaction();
  FRecordsIsOn = true;
  if (addInit) FEngine.AddCommand(std::make_unique<EventCmd>(*this, true));
}

void TSGUndoRedoManager::EndRecord(bool addFinal) {
  if (!Active() || !FRecordsIsOn) return;
  if (addFinal) FEngine.AddCommand(std::make_unique<EventCmd>(*this, false));
  FRecordsIsOn = false;
  FEngine.EndTransaction();
  UpdateUndoRedoControls();
}

void TSGUndoRedoManager::DoUndo() {
  AddLastPositionAtCurrent();  // a pending wheel move is the first thing undone
  StopRecord = true;
  try {
    FEngine.Undo(1);
  } catch (...) {
    StopRecord = false;
    UpdateUndoRedoControls();
    throw;
  }
  StopRecord = false;
  UpdateUndoRedoControls();
}

void TSGUndoRedoManager::DoRedo() {
  StopRecord = true;
  try {
    FEngine.Redo(1);
  } catch (...) {
    StopRecord = false;
    UpdateUndoRedoControls();
    throw;
  }
  StopRecord = false;
  UpdateUndoRedoControls();
}

TGridCoord TSGUndoRedoManager::LeftTop() const {
  return FGrid ? TGridCoord{FGrid->LeftCol(), FGrid->TopRow()} : TGridCoord{};
}

void TSGUndoRedoManager::AddLastPosition(const TGridRect& endRect, TGridCoord endLeftTop) {
  if (StopRecord || !FAddLastPos || !FGrid) return;
  FAddLastPos = false;
  AddUndoCommand(std::make_unique<SelMovedCmd>(*this, FSavePosGridRect, FSaveLeftTopShowIni,
                                               endRect, endLeftTop));
  FLastLeftTopShow = FSaveLeftTopShowFin;
  UpdateUndoRedoControls();
}

void TSGUndoRedoManager::AddLastPositionAt(int col, int row) {
  AddLastPosition({col, row, col, row}, LeftTop());
}

void TSGUndoRedoManager::AddLastPositionAtCurrent() {
  if (FGrid) AddLastPositionAt(FGrid->Col(), FGrid->Row());
}

void TSGUndoRedoManager::SelectionMoved(const TGridRect& oldSel, const TGridRect& newSel) {
  if (!Active()) return;
  if (FIsSelFirstStep) {
    FOldSelGridRect = oldSel;
    FNewSelGridRect = newSel;
    FIsSelFirstStep = false;
    return;
  }
  if (oldSel == newSel) return;
  FIsSelFirstStep = true;
  if (FStopSelect) {
    // A wheel step: merged into the pending move, recorded later.
    if (ActionUndo && !ActionUndo->isEnabled()) ActionUndo->setEnabled(true);
    if (!FAddLastPos) {
      FSavePosGridRect = oldSel;
      FSaveLeftTopShowIni = FLastLeftTopShow;
      FAddLastPos = true;
    }
    FSaveLeftTopShowFin = LeftTop();
    SetStopSelect(false);
    return;
  }
  AddLastPosition(FOldSelGridRect, FSaveLeftTopShowFin);
  if (FEngine.NextCommandClearAll()) FLastLeftTopShow = {FGrid->FixedCols(), FGrid->FixedRows()};
  AddUndoCommand(
      std::make_unique<SelMovedCmd>(*this, FOldSelGridRect, FLastLeftTopShow, newSel, LeftTop()));
  FLastLeftTopShow = LeftTop();
}

void TSGUndoRedoManager::CellChanged(int c, int r, const QString& o, const QString& n) {
  if (!Active()) return;
  AddLastPositionAt(c, r);
  if (o == n) return;
  AddUndoCommand(std::make_unique<CellChangedCmd>(*this, c, r, o, n));
}

void TSGUndoRedoManager::CellObjectChanged(int c, int r, TCellObject o, TCellObject n) {
  if (!Active() || o == n) return;
  AddUndoCommand(std::make_unique<ObjectChangedCmd>(*this, c, r, o, n));
}

void TSGUndoRedoManager::CellStreamChanged(int c, int r, QIODevice* o, QIODevice* n) {
  if (StopRecord || o == n) return;
  QByteArray a = CopyStream(o), b = CopyStream(n);
  const uint64_t extra = uint64_t(a.size() + b.size());
  auto ev = OnStreamToCell;
  AddUndoCommand(std::make_unique<ValueCmd<QByteArray, ctCellStream>>(
      *this, std::move(a), std::move(b), extra, [ev, c, r](const QByteArray& v) {
        if (ev) WithStream(v, [&](QIODevice& s) { ev(c, r, s); });
      }));
}

void TSGUndoRedoManager::ControlStreamChanged(QObject* sender, QIODevice* o, QIODevice* n) {
  if (StopRecord) return;
  QByteArray a = CopyStream(o), b = CopyStream(n);
  const uint64_t extra = uint64_t(a.size() + b.size());
  auto ev = OnControlStreamChanged;
  QPointer<QObject> who(sender);
  AddUndoCommand(std::make_unique<ValueCmd<QByteArray, ctControlStream>>(
      *this, std::move(a), std::move(b), extra, [ev, who](const QByteArray& v) {
        if (ev && who) WithStream(v, [&](QIODevice& s) { ev(who, s); });
      }));
}

void TSGUndoRedoManager::ControlTextChanged(QObject* sender, const QString& o, const QString& n) {
  if (StopRecord || o == n) return;
  auto ev = OnControlTextChanged;
  QPointer<QObject> who(sender);
  AddUndoCommand(std::make_unique<ValueCmd<QString, ctControlText>>(
      *this, o, n, TextBytes(o) + TextBytes(n), [ev, who](const QString& v) {
        if (ev && who) ev(who, v);
      }));
}

void TSGUndoRedoManager::ControlPointChanged(QObject* sender, QPoint o, QPoint n) {
  if (StopRecord || o == n) return;
  auto ev = OnControlPointChanged;
  QPointer<QObject> who(sender);
  AddUndoCommand(std::make_unique<ValueCmd<QPoint, ctControlPoint>>(
      *this, o, n, 0, [ev, who](const QPoint& v) {
        if (ev && who) ev(who, v);
      }));
}

void TSGUndoRedoManager::RowMoved(int f, int t) {
  if (!Active()) return;
  AddLastPositionAtCurrent();
  AddUndoCommand(std::make_unique<MovedCmd>(*this, true, f, t));
}

void TSGUndoRedoManager::ColumnMoved(int f, int t) {
  if (!Active()) return;
  AddLastPositionAtCurrent();
  AddUndoCommand(std::make_unique<MovedCmd>(*this, false, f, t));
  FLastColWidths = FGrid->ColumnsWidth();
}

void TSGUndoRedoManager::ColWidthsChanged() {
  if (!Active()) return;
  AddLastPositionAtCurrent();
  const std::vector<int> now = FGrid->ColumnsWidth();
  int col = -1, f = 0, t = 0;
  if (now.size() == FLastColWidths.size())
    for (size_t i = 0; i < now.size(); ++i)
      if (now[i] != FLastColWidths[i]) {
        col = int(i), f = FLastColWidths[i], t = now[i];
        break;
      }
  AddUndoCommand(std::make_unique<WidthCmd>(*this, col, f, t));
  FLastColWidths = now;
}

void TSGUndoRedoManager::SizeChanged(int oc, int orr, int nc, int nr,
                                     std::vector<std::vector<QString>> lt,
                                     std::vector<std::vector<TCellObject>> lo) {
  if (!Active()) return;
  auto cmd = std::make_unique<SizeChangedCmd>(*this);
  cmd->OldC = oc, cmd->OldR = orr, cmd->NewC = nc, cmd->NewR = nr;
  cmd->LostT = std::move(lt);
  cmd->LostO = std::move(lo);
  AddUndoCommand(std::move(cmd));
  FLastColWidths = FGrid->ColumnsWidth();
}

void TSGUndoRedoManager::InsertRow(int r) {
  if (!Active()) return;
  AddLastPositionAt(FGrid->Col(), r);
  AddUndoCommand(std::make_unique<InsertRowCmd>(*this, r));
}

void TSGUndoRedoManager::DeleteRow(int r, bool delRow1, bool sel, bool removed,
                                   std::vector<QString> texts, std::vector<TCellObject> objs,
                                   int height) {
  if (!Active()) return;
  AddLastPositionAt(FGrid->Col(), r);
  auto cmd = std::make_unique<DeleteRowCmd>(*this);
  cmd->R = r, cmd->DelRow1 = delRow1, cmd->SelectRow = sel, cmd->Removed = removed;
  cmd->Texts = std::move(texts);
  cmd->Objects = std::move(objs);
  cmd->Height = height;
  AddUndoCommand(std::move(cmd));
}

void TSGUndoRedoManager::SwapRows(int f, int t, bool sel) {
  if (!Active()) return;
  AddLastPositionAt(FGrid->Col(), f);
  AddUndoCommand(std::make_unique<SwapCmd>(*this, true, f, t, sel));
}

void TSGUndoRedoManager::SwapColumns(int f, int t, bool sel) {
  if (!Active()) return;
  AddLastPositionAt(f, FGrid->Row());
  AddUndoCommand(std::make_unique<SwapCmd>(*this, false, f, t, sel));
}

void TSGUndoRedoManager::SelectionChangedSaveOld(const TGridRect& from) {
  if (!Active()) return;
  FPendingBlock = std::make_unique<TSGSelectionChanged>(*this);
  FPendingBlock->Read(FPendingBlock->From, from);
}

void TSGUndoRedoManager::SelectionChangedSaveNewTo(const TGridRect& to) {
  if (!Active() || !FPendingBlock) return;
  FPendingBlock->Read(FPendingBlock->To, to);
  AddUndoCommand(std::move(FPendingBlock));
}

void TSGUndoRedoManager::SelectionChangedSaveNew() {
  if (!Active() || !FPendingBlock) return;
  SelectionChangedSaveNewTo(FPendingBlock->From.rect);
}

TCellObject TSGUndoRedoManager::SnapshotObject(int c, int r, size_t& size) {
  size = 0;
  const TCellObject o = FGrid->Objects(c, r);
  if (OnCellToObject) return OnCellToObject(c, r, size);
  return o;
}

void TSGUndoRedoManager::RestoreObject(int c, int r, TCellObject stored, bool fromSnapshot) {
  if (fromSnapshot && OnObjectToCell) {
    OnObjectToCell(c, r, stored);
    return;
  }
  // A pointer the form did not snapshot may be gone by now: never put it back.
  if (stored.kind == TCellObject::Pointer && !OnObjectToCell) stored = {};
  if (stored.kind == TCellObject::Pointer && OnObjectToCell) {
    OnObjectToCell(c, r, stored);
    return;
  }
  FGrid->SetObjects(c, r, stored);
}

}  // namespace plovit
