#include "WorkRowStore.h"

#include <algorithm>

#include "AttachedNamesCsv.h"
#include "Contested.h"
#include "WorkCols.h"
#include "InfoSuplLucr.h"
#include "LangLine.h"
#include "ModelSettings.h"
#include "WorkCellText.h"
#include "Parcela.h"
#include "WorkRecord.h"
#include "WorkFileFormat.h"

#include <array>
#include <atomic>
#include <mutex>
#include <unordered_map>
#include <vector>

namespace plovit::cadastre {

// The kept records by row: each with the cell texts and the program's CSV
// values its readings were made under (TWorkRecord::TReading). A record is
// read reading by reading as it is asked for (Record: every reading of its
// kind of row; RecordProperty: column 10 alone), and the writers' texts of
// its parts are made only when a record is written back. A record can be
// shared with a row copied into another store (ShareRecord); there it is
// never changed, a reading missing from it is made into a new one.
struct TWorkRowStore::TRecordEntry {
  static constexpr size_t kParts = TWorkRecord::rdCount;
  std::shared_ptr<TWorkRecord> Rec;
  std::array<QString, kParts> Cells;
  std::array<bool, kParts> Have{};
  TCsvContext Ctx;
  // Read by this store (not shared from another): only then are the
  // readings still missing made into it.
  bool Own = true;
};

struct TWorkRowStore::TRecordCache {
  static constexpr size_t kParts = TRecordEntry::kParts;
  using TEntry = TRecordEntry;
  // By row (a row outside the table: the one stray entry).
  std::vector<TEntry> Rows;
  TEntry Stray;
  TEntry& At(int row) {
    if (row < 0) return Stray;
    if (size_t(row) >= Rows.size()) Rows.resize(size_t(row) + 1);
    return Rows[size_t(row)];
  }
  const TEntry* Find(int row) const { return row >= 0 && size_t(row) < Rows.size() ? &Rows[size_t(row)] : nullptr; }
  void Forget(int row) {
    if (row >= 0 && size_t(row) < Rows.size()) Rows[size_t(row)] = TEntry{};
  }
};

namespace {

uint64_t WrsTextBytes(const QString& s) { return uint64_t(s.size()) * sizeof(QChar); }

uint64_t WrsOutlineBytes(const TParcela* p) {
  return p ? sizeof(TParcela) + uint64_t(p->CountPoint()) * sizeof(TParcPoint) : 0;
}

// Cells set and set back (one edit, or the cells of a record written back).
class TWrsCellsCmd : public TWorkCommand {
 public:
  struct TEdit {
    int Col, Row;
    QString Old, New;
  };
  TWrsCellsCmd(TWorkRowStore& s, std::vector<TEdit> edits) : FS(s), FEdits(std::move(edits)) {}
  void Redo() override {
    for (const TEdit& e : FEdits) Set(e.Col, e.Row, e.New);
  }
  void Undo() override {
    for (auto it = FEdits.rbegin(); it != FEdits.rend(); ++it) Set(it->Col, it->Row, it->Old);
  }
  uint64_t GetMemSize() const override {
    uint64_t m = sizeof(*this) + FEdits.capacity() * sizeof(TEdit);
    for (const TEdit& e : FEdits) m += WrsTextBytes(e.Old) + WrsTextBytes(e.New);
    return m;
  }

 private:
  void Set(int col, int row, const QString& text) {
    FS.SetCell(col, row, text);
    FS.ForgetRecord(row);
  }
  TWorkRowStore& FS;
  std::vector<TEdit> FEdits;
};

class TWrsInsertRowCmd : public TWorkCommand {
 public:
  TWrsInsertRowCmd(TWorkRowStore& s, int row) : FS(s), FRow(row) {}
  void Redo() override {
    FS.InsertRow(FRow);
    FS.ForgetRecords();
  }
  void Undo() override {
    FS.TakeRow(FRow);
    FS.ForgetRecords();
  }

 private:
  TWorkRowStore& FS;
  int FRow;
};

class TWrsDeleteRowCmd : public TWorkCommand {
 public:
  TWrsDeleteRowCmd(TWorkRowStore& s, int row) : FS(s), FRow(row) {}
  void Redo() override {
    FKept = FS.TakeRow(FRow);
    FS.ForgetRecords();
  }
  void Undo() override {
    FS.PutRow(FRow, std::move(FKept));
    FKept = {};
    FS.ForgetRecords();
  }
  // The row taken out travels with the command.
  uint64_t GetMemSize() const override {
    uint64_t m = sizeof(*this) + FKept.Cells.capacity() * sizeof(QString) + FKept.Tags.capacity() * sizeof(int64_t);
    for (const QString& c : FKept.Cells) m += WrsTextBytes(c);
    return m + WrsOutlineBytes(FKept.Outline.get());
  }

 private:
  TWorkRowStore& FS;
  int FRow;
  TWorkRow FKept;
};

class TWrsMoveRowCmd : public TWorkCommand {
 public:
  TWrsMoveRowCmd(TWorkRowStore& s, int from, int to) : FS(s), FFrom(from), FTo(to) {}
  void Redo() override {
    FS.MoveRow(FFrom, FTo);
    FS.ForgetRecords();
  }
  void Undo() override {
    FS.MoveRow(FTo, FFrom);
    FS.ForgetRecords();
  }

 private:
  TWorkRowStore& FS;
  int FFrom, FTo;
};

class TWrsTagCmd : public TWorkCommand {
 public:
  TWrsTagCmd(TWorkRowStore& s, int col, int row, int64_t old, int64_t now)
      : FS(s), FCol(col), FRow(row), FOld(old), FNew(now) {}
  void Redo() override { FS.SetCellTag(FCol, FRow, FNew); }
  void Undo() override { FS.SetCellTag(FCol, FRow, FOld); }
  uint64_t GetMemSize() const override { return sizeof(*this); }

 private:
  TWorkRowStore& FS;
  int FCol, FRow;
  int64_t FOld, FNew;
};

// The outline the command holds and the row's change places.
class TWrsOutlineCmd : public TWorkCommand {
 public:
  TWrsOutlineCmd(TWorkRowStore& s, int row, std::unique_ptr<TParcela> outline)
      : FS(s), FRow(row), FOther(std::move(outline)) {}
  void Redo() override { Swap(); }
  void Undo() override { Swap(); }
  uint64_t GetMemSize() const override { return sizeof(*this) + WrsOutlineBytes(FOther.get()); }

 private:
  void Swap() {
    std::unique_ptr<TParcela> present = FS.TakeOutline(FRow);
    FS.SetOutline(FRow, std::move(FOther));
    FOther = std::move(present);
  }
  TWorkRowStore& FS;
  int FRow;
  std::unique_ptr<TParcela> FOther;
};

bool WrsValidRow(const TWorkRowStore& s, int row) { return row >= s.FixedRows() && row < s.RowCount(); }

}  // namespace

TWorkProgress::~TWorkProgress() = default;

void TWorkProgress::StartFrom(int count, int done) {
  Start(count);
  for (int i = 0; i < done; ++i) Step();
}
TWorkRowView::~TWorkRowView() = default;

void TWorkRowStore::AddView(TWorkRowView* view) {
  if (view && std::find(FViews.begin(), FViews.end(), view) == FViews.end()) FViews.push_back(view);
}

void TWorkRowStore::RemoveView(TWorkRowView* view) { std::erase(FViews, view); }

namespace {
// The stamps of every store of the process, never given twice.
std::atomic<uint64_t> GRowsStamps{0};
uint64_t NewRowsStamp() { return ++GRowsStamps; }
}  // namespace

void TWorkRowStore::RenewStamp() const { FStamp = NewRowsStamp(); }

void TWorkRowStore::NoteChange() const {
  const TWorkUndoStack* u = UndoStack();
  if (!u || !u->Running()) FDirectChange = true;
}

void TWorkRowStore::SetDerivedCell(int col, int row, const QString& text) {
  const bool direct = FDirectChange;
  const bool derived = FDerivedCell;
  FDerivedCell = true;
  SetCell(col, row, text);
  FDerivedCell = derived;
  FDirectChange = direct;
}

bool TWorkRowStore::NoteCellChange(int col, int row, const QString& old, const QString& now) const {
  const TWorkUndoStack* u = UndoStack();
  if (FDerivedCell || (u && u->Running())) return false;
  if (old == now) return true;  // the same text again: no change
  // A store already changed outside its history stays so until it is saved
  // (which forgets the cells too): its cells need no keeping in mind (a
  // reader filling a new store sets every cell after its first outline).
  if (FDirectChange) return true;
  // The cell's text before its first direct change since the history last
  // held it; a text put back to it (a typed text the editor writes again as
  // one step) is no change no step keeps.
  const auto key = std::make_pair(row, col);
  const auto it = FDirectCells.find(key);
  if (it == FDirectCells.end())
    FDirectCells.emplace(key, old);
  else if (it->second == now)
    FDirectCells.erase(it);
  return true;
}

void TWorkRowStore::SetOutlineRead(int row, std::shared_ptr<const TOutlineRead> read) {
  SetOutline(row, read ? WorkOutlineOfRead(*read) : nullptr);
}

bool TWorkRowStore::OutlineArea(int row, double& area) const {
  const TParcela* p = Outline(row);
  if (!p) return false;
  area = p->Area();
  return true;
}

TParcela* TWorkRowStore::OutlineToChange(int row) {
  TParcela* p = OutlineOf(row);
  if (p) {
    ForgetOutlineRead(row);
    NoteChange();
    RenewStamp();
  }
  return p;
}

void TWorkRowStore::TellRowsChanged() const {
  NoteChange();
  RenewStamp();
  for (TWorkRowView* v : FViews) v->RowsChanged();
}

void TWorkRowStore::TellRowsReplaced() const {
  NoteChange();
  RenewStamp();
  for (TWorkRowView* v : FViews) v->RowsReplaced();
}

void TWorkRowStore::TellCellsChangedAs(bool cellNoted) const {
  const bool direct = FDirectChange;
  TellCellsChanged();
  if (cellNoted) FDirectChange = direct;
}

void TWorkRowStore::TellCellsChanged() const {
  NoteChange();
  RenewStamp();
  for (TWorkRowView* v : FViews) v->CellsChanged();
}
TWorkRowStore::TWorkRowStore() : FStamp(NewRowsStamp()) {}
TWorkRowStore::~TWorkRowStore() = default;

void TWorkRowStore::Apply(std::unique_ptr<TWorkCommand> cmd) {
  if (TWorkUndoStack* u = UndoStack()) {
    u->Push(std::move(cmd));
  } else {
    cmd->Redo();
    FModified = true;
  }
}

void TWorkRowStore::SetCellRecorded(int col, int row, const QString& text) {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return;
  QString old = Cell(col, row);
  if (old == text) return;
  Apply(std::make_unique<TWrsCellsCmd>(*this, std::vector<TWrsCellsCmd::TEdit>{{col, row, std::move(old), text}}));
}

void TWorkRowStore::SetCellTagRecorded(int col, int row, int64_t value) {
  if (col < 0 || col >= ColCount() || row < 0 || row >= RowCount()) return;
  const int64_t old = CellTag(col, row);
  if (old == value) return;
  Apply(std::make_unique<TWrsTagCmd>(*this, col, row, old, value));
}

void TWorkRowStore::InsertRowRecorded(int row) {
  if (row < FixedRows() || row > RowCount()) return;
  Apply(std::make_unique<TWrsInsertRowCmd>(*this, row));
}

void TWorkRowStore::DeleteRowRecorded(int row) {
  if (!WrsValidRow(*this, row)) return;
  Apply(std::make_unique<TWrsDeleteRowCmd>(*this, row));
}

void TWorkRowStore::MoveRowRecorded(int from, int to) {
  if (from == to || !WrsValidRow(*this, from) || !WrsValidRow(*this, to)) return;
  Apply(std::make_unique<TWrsMoveRowCmd>(*this, from, to));
}

void TWorkRowStore::SetOutlineRecorded(int row, std::unique_ptr<TParcela> outline) {
  if (!WrsValidRow(*this, row)) return;
  Apply(std::make_unique<TWrsOutlineCmd>(*this, row, std::move(outline)));
}

bool TWorkRowStore::Modified() const {
  if (const TWorkUndoStack* u = UndoStack()) return !u->IsClean();
  return FModified;
}

void TWorkRowStore::SetModified(bool value) {
  FModified = value;
  TWorkUndoStack* u = UndoStack();
  if (!u) return;
  if (!value) {
    u->SetClean();
    FHistoryStamp = RowsStamp();
    FDirectChange = false;
    FDirectCells.clear();
    return;
  }
  // A change no step keeps: no step, whatever is undone or redone, leads
  // back to the saved state any more.
  u->ResetClean();
}

bool TWorkRowStore::ChangedOutsideHistory() const {
  // A store that does not tell its changes (stamp 0) sees only its outlines
  // handed out for a change.
  const uint64_t now = RowsStamp();
  return FDirectChange || !FDirectCells.empty() || (now != 0 && now != FHistoryStamp);
}

void TWorkRowStore::NoteHistoryMoved() const { FHistoryStamp = RowsStamp(); }

void TWorkRowStore::BeginUndoStep() {
  if (TWorkUndoStack* u = UndoStack()) u->BeginMacro();
}

void TWorkRowStore::EndUndoStep() {
  if (TWorkUndoStack* u = UndoStack()) u->EndMacro();
}

// ---- typed rows

namespace {
// The kept entry of row that still matches the row's cells and the CSV
// values (a cell changed outside the commands, a direct change or a sort of
// the grid, is found by its text); a new, empty one otherwise.
template <class TEntry>
TEntry& WrsFreshEntry(const TWorkRowStore& s, TEntry& e, int row, bool regs, const TCsvContext& ctx) {
  bool same = e.Rec && e.Rec->HasRegistrations == regs && e.Ctx.DataVersion == ctx.DataVersion &&
              e.Ctx.NrCrtIU == ctx.NrCrtIU;
  // The row's texts compared where the store keeps them, without a copy.
  const QString* texts = same ? s.RowTexts(row) : nullptr;
  const int cols = texts ? s.ColCount() : 0;
  for (size_t p = 0; same && p < e.Cells.size(); ++p) {
    if (!e.Have[p]) continue;
    const int col = TWorkRecord::ReadingColumn(int(p));
    if (col >= 0 && col < cols) {
      const QString& cell = texts[col];
      same = cell.isSharedWith(e.Cells[p]) || cell == e.Cells[p];
    } else {
      const QString cell = s.Cell(col, row);
      same = cell.isSharedWith(e.Cells[p]) || cell == e.Cells[p];
    }
  }
  if (!same) {
    e = TEntry{};
    e.Rec = std::make_shared<TWorkRecord>();
    e.Rec->HasRegistrations = regs;
    e.Ctx = ctx;
  }
  return e;
}

// The readings a row with or without registrations has (a mask of readings).
uint32_t WrsReadingsOfKind(bool regs) {
  static const uint32_t masks[2] = {
      [] {
        uint32_t m = 0;
        for (int p = 0; p < TWorkRecord::rdCount; ++p) m |= uint32_t(TWorkRecord::HasReading(p, false)) << p;
        return m;
      }(),
      [] {
        uint32_t m = 0;
        for (int p = 0; p < TWorkRecord::rdCount; ++p) m |= uint32_t(TWorkRecord::HasReading(p, true)) << p;
        return m;
      }()};
  return masks[regs ? 1 : 0];
}

// Every reading of a row with or without registrations (a mask of readings).
uint32_t WrsAllReadings(bool regs) {
  return WrsReadingsOfKind(regs) & ~(regs ? 1u << TWorkRecord::rdImobile : 0u);
}
}  // namespace

TWorkRowStore::TRecordEntry& TWorkRowStore::RecordEntry(int row, uint32_t readings) const {
  if (!FRecords) FRecords = std::make_unique<TRecordCache>();
  const bool regs = ColCount() >= kSectorColCount;
  TRecordCache::TEntry& e =
      WrsFreshEntry(*this, FRecords->At(row < RowCount() ? row : -1), row, regs, ProgramCsvContext());
  std::array<bool, TRecordCache::kParts> want{};
  bool missing = false;
  const uint32_t asked = readings & WrsReadingsOfKind(regs);
  for (size_t p = 0; p < want.size(); ++p) {
    if (!(asked & (1u << p))) continue;
    want[p] = true;
    missing = missing || !e.Have[p];
  }
  if (!missing) return e;
  // A record shared from another store stays as that store read it: the
  // readings made so far and those asked for now go into a new one. (The
  // store that read a record adds readings to it; those another store had
  // when it took the record are never made again.)
  if (!e.Own) {
    for (size_t p = 0; p < want.size(); ++p) want[p] = want[p] || e.Have[p];
    e.Rec = std::make_shared<TWorkRecord>();
    e.Rec->HasRegistrations = regs;
    e.Have = {};
    e.Own = true;
  }
  for (size_t p = 0; p < want.size(); ++p) {
    if (!want[p] || e.Have[p]) continue;
    e.Cells[p] = Cell(TWorkRecord::ReadingColumn(int(p)), row);
    e.Rec->Read(int(p), e.Cells[p]);
    e.Have[p] = true;
  }
  return e;
}

const TWorkRecord& TWorkRowStore::Record(int row) const {
  return *RecordEntry(row, WrsAllReadings(ColCount() >= kSectorColCount)).Rec;
}

std::shared_ptr<const TImobil> TWorkRowStore::RecordProperty(int row, bool list) const {
  if (Cell(wcImobil, row).isEmpty()) return {};
  TRecordEntry& e = RecordEntry(row, 1u << (list ? TWorkRecord::rdImobile : TWorkRecord::rdImobil));
  const TWorkRecord& rec = *e.Rec;
  if (list) {
    if (!e.Have[TWorkRecord::rdImobile] || !rec.ImobileRead || rec.Imobile->Count() == 0) return {};
    return std::shared_ptr<const TImobil>(e.Rec, rec.Imobile->GetImobil(0));
  }
  if (rec.Unread[TWorkRecord::rpImobil]) return {};
  return std::shared_ptr<const TImobil>(e.Rec, &rec.Imobil);
}

void TWorkRowStore::ShareRecord(int row, const TWorkRowStore& from, int fromRow) const {
  if (!from.FRecords || this == &from) return;
  const TRecordEntry* found = from.FRecords->Find(fromRow);
  if (!found || !found->Rec) return;
  const TRecordEntry& src = *found;
  const bool regs = ColCount() >= kSectorColCount;
  if (src.Rec->HasRegistrations != regs) return;
  // Only readings that hold for both rows' cells.
  for (size_t p = 0; p < src.Cells.size(); ++p) {
    if (!src.Have[p]) continue;
    const int col = TWorkRecord::ReadingColumn(int(p));
    const QString a = from.Cell(col, fromRow), b = Cell(col, row);
    if (!(a.isSharedWith(src.Cells[p]) || a == src.Cells[p]) || !(b.isSharedWith(a) || b == a)) return;
  }
  if (!FRecords) FRecords = std::make_unique<TRecordCache>();
  TRecordEntry& e = FRecords->At(row < RowCount() ? row : -1);
  e = src;
  e.Own = false;
}

std::unique_ptr<TWorkRecord> TWorkRowStore::RecordCopy(int row) const {
  const bool regs = ColCount() >= kSectorColCount;
  const TRecordEntry& e = RecordEntry(row, WrsAllReadings(regs));
  auto rec = std::make_unique<TWorkRecord>();
  rec->HasRegistrations = regs;
  const uint32_t all = WrsAllReadings(regs);
  for (int p = 0; p < TWorkRecord::rdCount; ++p)
    if (all & (1u << p)) rec->Read(p, e.Cells[size_t(p)]);
  return rec;
}

void TWorkRowStore::ReadRecordParts(int row, std::initializer_list<int> parts, TWorkRecord& rec) const {
  rec.HasRegistrations = ColCount() >= kSectorColCount;
  for (int p : parts)
    if (p >= 0 && p < TWorkRecord::rpCount)
      rec.ReadPart(TWorkRecord::TPart(p), Cell(TWorkRecord::Column(TWorkRecord::TPart(p)), row));
}

bool TWorkRowStore::ReadPropertyList(int row, TImobile& out, QString* why, TCsvFault* fault) const {
  return out.LoadFromCsvString(Cell(wcImobil, row), ChCsvGrid, why, fault);
}

bool TWorkRowStore::ReadProperty(int row, TImobil& out, QString* why, TCsvFault* fault) const {
  return out.LoadFromCsvString(Cell(wcImobil, row), ChCsvGrid, why, fault);
}

bool TWorkRowStore::ReadContested(int row, TContestedList& out) const {
  return ReadContestedText(Cell(wcContestatii, row), out);
}

bool TWorkRowStore::RowNamesNoAttachedFile(int row) const {
  return Cell(wcContestatii, row).isEmpty() && PropertyCsvNamesNoFile(Cell(wcImobil, row), ChCsvGrid) &&
         PersonsCsvNamesNoFile(Cell(wcPersoane, row), ChCsvGrid) && DeedsCsvNamesNoFile(Cell(wcActe, row), ChCsvGrid);
}

bool TWorkRowStore::ReadInfoSupl(int row, TInfoSuplLucr& out) const {
  const QString text = Cell(wcInscrieri, row);
  return !text.isEmpty() && out.LoadFromCsvString(text, ChCsvGrid, false);
}

void TWorkRowStore::SetRecordRecorded(int row, const TWorkRecord& rec) {
  if (!WrsValidRow(*this, row)) return;
  const TWorkRecord& kept = Record(row);
  const TRecordCache::TEntry& e = FRecords->At(row < RowCount() ? row : -1);
  std::vector<TWrsCellsCmd::TEdit> edits;
  for (int p = 0; p < TWorkRecord::rpCount; ++p) {
    const auto part = TWorkRecord::TPart(p);
    if (part == TWorkRecord::rpRegistrations && !rec.HasRegistrations) continue;
    QString text = rec.PartText(part);
    // A part left as it was read keeps its cell as it is.
    if (text == e.Cells[size_t(p)] || text == kept.PartText(part)) continue;
    edits.push_back({TWorkRecord::Column(part), row, e.Cells[size_t(p)], std::move(text)});
  }
  if (!edits.empty()) Apply(std::make_unique<TWrsCellsCmd>(*this, std::move(edits)));
}

bool TWorkRowStore::WritePartText(int row, int col, QString text, bool recorded) {
  if (!WrsValidRow(*this, row) || col >= ColCount()) return false;
  if (text == Cell(col, row)) return false;
  // The part's text as the record writes it goes in whenever it differs from
  // the cell (the writer follows the program's text settings, so a part read
  // and written back unchanged may still bring a cell to them).
  if (recorded)
    SetCellRecorded(col, row, text);
  else
    SetCell(col, row, text);
  return true;
}

bool TWorkRowStore::SetPartRecorded(int row, const TImobil& v) {
  return WritePartText(row, wcImobil, TWorkRecord::Text(v), true);
}
bool TWorkRowStore::SetPartRecorded(int row, const TImobile& v) {
  return WritePartText(row, wcImobil, TWorkRecord::Text(v), true);
}
bool TWorkRowStore::SetPartRecorded(int row, const TPersonList& v) {
  return WritePartText(row, wcPersoane, TWorkRecord::Text(v), true);
}
bool TWorkRowStore::SetPartRecorded(int row, const TDeedList& v) {
  return WritePartText(row, wcActe, TWorkRecord::Text(v), true);
}
bool TWorkRowStore::SetPartRecorded(int row, const TRegistrationList& v) {
  return WritePartText(row, wcInscrieri, TWorkRecord::Text(v), true);
}
bool TWorkRowStore::SetPartRecorded(int row, const TContestedList& v) {
  return WritePartText(row, wcContestatii, TWorkRecord::Text(v), true);
}
bool TWorkRowStore::SetPartRecorded(int row, const TInfoSuplLucr& v) {
  return WritePartText(row, wcInscrieri, TWorkRecord::Text(v), true);
}
bool TWorkRowStore::SetPartRecorded(int row, const TInfoDosar& v) {
  return WritePartText(row, wcContestatii, TWorkRecord::Text(v), true);
}
bool TWorkRowStore::SetPart(int row, const TImobil& v) { return WritePartText(row, wcImobil, TWorkRecord::Text(v), false); }
bool TWorkRowStore::SetPart(int row, const TImobile& v) { return WritePartText(row, wcImobil, TWorkRecord::Text(v), false); }
bool TWorkRowStore::SetPart(int row, const TPersonList& v) {
  return WritePartText(row, wcPersoane, TWorkRecord::Text(v), false);
}
bool TWorkRowStore::SetPart(int row, const TDeedList& v) { return WritePartText(row, wcActe, TWorkRecord::Text(v), false); }
bool TWorkRowStore::SetPart(int row, const TRegistrationList& v) {
  return WritePartText(row, wcInscrieri, TWorkRecord::Text(v), false);
}
bool TWorkRowStore::SetPart(int row, const TContestedList& v) {
  return WritePartText(row, wcContestatii, TWorkRecord::Text(v), false);
}
bool TWorkRowStore::SetPart(int row, const TInfoSuplLucr& v) {
  return WritePartText(row, wcInscrieri, TWorkRecord::Text(v), false);
}
bool TWorkRowStore::SetPart(int row, const TInfoDosar& v) {
  return WritePartText(row, wcContestatii, TWorkRecord::Text(v), false);
}

void TWorkRowStore::ForgetRecord(int row) const {
  if (FRecords) FRecords->Forget(row);
}

void TWorkRowStore::ForgetRecords() const {
  if (FRecords) {
    FRecords->Rows.clear();
    FRecords->Stray = {};
  }
}

void TWorkRowStore::TakeRecords(const TWorkRowStore& from) {
  FRecords = std::move(from.FRecords);
  // The header row's, if any, was the other store's.
  if (FRecords) FRecords->Forget(0);
}

bool TWorkRowStore::RowIsEmpty(int row) const {
  if (row < 0 || row >= RowCount()) return true;
  // An outline still to be made has points.
  if (OutlinePending(row)) return false;
  if (const TParcela* p = Outline(row); p && p->CountPoint() > 0) return false;
  for (int c = FixedCols(); c < ColCount(); ++c)
    if (!Cell(c, row).isEmpty()) return false;
  return true;
}

bool TWorkRowStore::IsEmpty() const {
  for (int r = FixedRows(); r < RowCount(); ++r)
    if (!RowIsEmpty(r)) return false;
  return true;
}

TMemRowStore::TMemRowStore() { FUndo.AddObserver([this] { NoteHistoryMoved(); }); }

TMemRowStore::TMemRowStore(int colCount, int rowCount) : TMemRowStore() {
  SetColCount(colCount);
  SetRowCount(rowCount);
}

TMemRowStore::~TMemRowStore() = default;

void TMemRowStore::SetColCount(int n) {
  FColCount = std::max(0, n);
  for (TRow& r : FRows) {
    r.Cells.resize(size_t(FColCount));
    if (!r.Tags.empty()) r.Tags.resize(size_t(FColCount));
  }
  FReadOnlyCols.resize(size_t(FColCount), false);
  TellRowsChanged();
}

void TMemRowStore::ReserveRows(int n) { FRows.reserve(size_t(std::max(n, 0))); }

void TMemRowStore::SetRowCount(int n) {
  n = std::max(0, n);
  for (size_t r = size_t(n); r < FRows.size(); ++r)
    if (Pending(FRows[r])) FPending.fetch_sub(1);
  FRows.resize(size_t(n));
  for (TRow& r : FRows)
    if (int(r.Cells.size()) != FColCount) r.Cells.resize(size_t(FColCount));
  TellRowsChanged();
}

bool TMemRowStore::Valid(int col, int row) const {
  return col >= 0 && col < FColCount && row >= 0 && row < int(FRows.size());
}

QString TMemRowStore::Cell(int col, int row) const {
  return Valid(col, row) ? FRows[size_t(row)].Cells[size_t(col)] : QString();
}

const QString* TMemRowStore::RowTexts(int row) const {
  if (row < 0 || row >= int(FRows.size()) || FColCount == 0) return nullptr;
  const TRow& r = FRows[size_t(row)];
  return r.Cells.size() == size_t(FColCount) ? r.Cells.data() : nullptr;
}

void TMemRowStore::SetCell(int col, int row, const QString& text) {
  if (!Valid(col, row)) return;
  QString& cell = FRows[size_t(row)].Cells[size_t(col)];
  const bool direct = NoteCellChange(col, row, cell, text);
  cell = text;
  // A direct change of a cell is kept in mind by the cell (NoteCellChange).
  TellCellsChangedAs(direct);
}

void TMemRowStore::FitRow(TRow& r) const {
  r.Cells.resize(size_t(FColCount));
  if (!r.Tags.empty()) r.Tags.resize(size_t(FColCount), 0);
}

void TMemRowStore::InsertRow(int row) {
  if (row < 0 || row > int(FRows.size())) return;
  TRow r;
  FitRow(r);
  FRows.insert(FRows.begin() + row, std::move(r));
  TellRowsChanged();
}

TWorkRow TMemRowStore::TakeRow(int row) {
  if (row < 0 || row >= int(FRows.size())) return {};
  (void)MadeRow(size_t(row));
  TRow r = std::move(FRows[size_t(row)]);
  FRows.erase(FRows.begin() + row);
  TellRowsChanged();
  return r;
}

void TMemRowStore::PutRow(int row, TWorkRow r) {
  if (row < 0 || row > int(FRows.size())) return;
  FitRow(r);
  if (Pending(r)) FPending.fetch_add(1);
  FRows.insert(FRows.begin() + row, std::move(r));
  TellRowsChanged();
}

void TMemRowStore::MoveRow(int from, int to) {
  if (from == to || from < 0 || to < 0 || from >= int(FRows.size()) || to >= int(FRows.size())) return;
  TRow r = std::move(FRows[size_t(from)]);
  FRows.erase(FRows.begin() + from);
  FRows.insert(FRows.begin() + to, std::move(r));
  TellRowsChanged();
}

std::unique_ptr<TParcela> TMemRowStore::TakeOutline(int row) {
  if (row < 0 || row >= int(FRows.size())) return {};
  (void)MadeRow(size_t(row));
  std::unique_ptr<TParcela> out = std::move(FRows[size_t(row)].Outline);
  FRows[size_t(row)].OutlineRead.reset();
  if (out) TellCellsChanged();
  return out;
}

const TOutlineRead* TMemRowStore::OutlineRead(int row) const {
  // Kept only with an outline, made or to be made (the making leaves them).
  return row >= 0 && row < int(FRows.size()) ? FRows[size_t(row)].OutlineRead.get() : nullptr;
}

void TMemRowStore::SetOutlineRead(int row, std::shared_ptr<const TOutlineRead> read) {
  if (row < 0 || row >= int(FRows.size())) return;
  TRow& r = FRows[size_t(row)];
  if (Pending(r)) FPending.fetch_sub(1);
  r.Outline.reset();
  r.OutlineRead = std::move(read);
  if (Pending(r)) FPending.fetch_add(1);
  TellCellsChanged();
}

bool TMemRowStore::OutlinePending(int row) const {
  if (row < 0 || row >= int(FRows.size()) || FPending.load(std::memory_order_acquire) == 0) return false;
  const std::lock_guard<std::mutex> lock(FMakeMutex);
  return Pending(FRows[size_t(row)]);
}

bool TMemRowStore::OutlineArea(int row, double& area) const {
  if (row < 0 || row >= int(FRows.size())) return false;
  const TRow& r = FRows[size_t(row)];
  const TOutlineRead* read = nullptr;
  {
    // Under the guard of the making, as OutlinePending: a reader on another
    // thread may be making this very outline, or measuring it (the outline
    // keeps its area once measured).
    const std::lock_guard<std::mutex> lock(FMakeMutex);
    if (Pending(r))
      read = r.OutlineRead.get();
    else if (r.Outline)
      area = r.Outline->Area();
    else
      return false;
  }
  // The texts stay while no one changes the store.
  if (read) area = WorkOutlineReadArea(*read);
  return true;
}

const TMemRowStore::TRow& TMemRowStore::MadeRow(size_t row) const {
  const TRow& r = FRows[row];
  if (FPending.load(std::memory_order_acquire) == 0) return r;
  const std::lock_guard<std::mutex> lock(FMakeMutex);
  if (Pending(r)) {
    // The store's own row (the store is never made const): making the
    // outline changes nothing the store's users see.
    TRow& own = const_cast<TRow&>(r);
    own.Outline = WorkOutlineOfRead(*own.OutlineRead);
    FPending.fetch_sub(1, std::memory_order_release);
  }
  return r;
}

std::vector<TMemRowStore::TRow>& TMemRowStore::Rows() {
  for (size_t r = 0; r < FRows.size() && FPending.load() > 0; ++r) (void)MadeRow(r);
  NoteChange();
  RenewStamp();
  return FRows;
}

void TMemRowStore::ForgetOutlineRead(int row) {
  if (row < 0 || row >= int(FRows.size())) return;
  (void)MadeRow(size_t(row));
  FRows[size_t(row)].OutlineRead.reset();
}

TParcela* TMemRowStore::OutlineOf(int row) const {
  return row >= 0 && row < int(FRows.size()) ? MadeRow(size_t(row)).Outline.get() : nullptr;
}

void TMemRowStore::SetOutline(int row, std::unique_ptr<TParcela> outline) {
  if (row < 0 || row >= int(FRows.size())) return;
  TRow& r = FRows[size_t(row)];
  if (Pending(r)) FPending.fetch_sub(1);
  r.Outline = std::move(outline);
  r.OutlineRead.reset();
  TellCellsChanged();
}

int64_t TMemRowStore::CellTag(int col, int row) const {
  if (!Valid(col, row)) return 0;
  const TRow& r = FRows[size_t(row)];
  return r.Tags.empty() ? 0 : r.Tags[size_t(col)];
}

void TMemRowStore::SetCellTag(int col, int row, int64_t value) {
  if (!Valid(col, row)) return;
  TRow& r = FRows[size_t(row)];
  if (r.Tags.empty()) {
    if (value == 0) return;
    r.Tags.resize(size_t(FColCount), 0);
  }
  r.Tags[size_t(col)] = value;
  TellCellsChanged();
}

void TMemRowStore::SetColEditable(int col, bool editable) {
  if (col >= 0 && col < int(FReadOnlyCols.size())) FReadOnlyCols[size_t(col)] = !editable;
  for (TWorkRowView* v : Views()) v->ColEditableChanged(col, editable);
}

void TMemRowStore::SelectCell(int col, int row) {
  for (TWorkRowView* v : Views()) v->CellSelected(col, row);
}

bool TMemRowStore::ColEditable(int col) const {
  for (const TWorkRowView* v : Views())
    if (const int e = v->ColEditableInView(col); e >= 0) return e != 0;
  return !(col >= 0 && col < int(FReadOnlyCols.size()) && FReadOnlyCols[size_t(col)]);
}

void TMemRowStore::BeginUpdate() {
  for (TWorkRowView* v : Views()) v->UpdateBegun();
}

void TMemRowStore::EndUpdate() {
  for (TWorkRowView* v : Views()) v->UpdateEnded();
}

void TMemRowStore::CopyCellsFrom(const TWorkRowStore& src) {
  FColCount = std::max(0, src.ColCount());
  FRows.clear();
  FPending = 0;
  FRows.resize(size_t(std::max(0, src.RowCount())));
  FReadOnlyCols.assign(size_t(FColCount), false);
  for (size_t r = 0; r < FRows.size(); ++r) {
    // The row's texts read in place where src keeps them.
    if (const QString* texts = FColCount > 0 ? src.RowTexts(int(r)) : nullptr) {
      FRows[r].Cells.assign(texts, texts + FColCount);
      continue;
    }
    FRows[r].Cells.resize(size_t(FColCount));
    for (int c = 0; c < FColCount; ++c) FRows[r].Cells[size_t(c)] = src.Cell(c, int(r));
  }
  ForgetRecords();
  TellRowsReplaced();
}

void TMemRowStore::TakeRows(TMemRowStore& rows) {
  // The data rows stay where rows keeps them; its header row's place takes
  // this store's header, and this store's old rows go with rows' vector.
  std::vector<TRow> taken = std::move(rows.FRows);
  rows.FRows.clear();
  if (taken.empty()) taken.emplace_back();
  if (!FRows.empty())
    taken[0] = std::move(FRows[0]);
  else
    taken[0] = TRow{};
  taken[0].Cells.resize(size_t(FColCount));
  for (size_t i = 1; i < taken.size(); ++i) {
    TRow& r = taken[i];
    if (r.Cells.size() != size_t(FColCount)) r.Cells.resize(size_t(FColCount));
    if (!r.Tags.empty() && r.Tags.size() != size_t(FColCount)) r.Tags.resize(size_t(FColCount), 0);
  }
  rows.RenewStamp();
  FRows.swap(taken);
  taken.clear();
  FPending = size_t(std::count_if(FRows.begin(), FRows.end(), Pending));
  rows.FPending = 0;
  TakeRecords(rows);
  FUndo.Clear();
  TellRowsReplaced();
  TWorkRowStore::SetModified(false);
}

TWorkBadCell WorkFindBadCell(const TWorkRowStore& rows, bool onlyMarked) {
  TWorkBadCell bad;
  const int fixedCols = rows.FixedCols(), cols = rows.ColCount();
  for (int r = rows.FixedRows(); r < rows.RowCount(); ++r) {
    if (onlyMarked && rows.RowMark(r) != 1) continue;
    const QString* texts = rows.RowTexts(r);
    for (int c = fixedCols; c < cols; ++c) {
      QString own;
      const QString& t = texts ? texts[c] : (own = rows.Cell(c, r));
      if (const TXmlBadChar ch = XmlFindBadChar(t); ch.Found()) {
        bad.Row = r;
        bad.Col = c;
        bad.Char = ch;
        return bad;
      }
    }
  }
  return bad;
}

QString WorkBadCellRefusal(const TWorkBadCell& bad, const QString& fileName) {
  return LangLine(9952, "Row %1, column %2: the text holds %3, which the work file cannot hold: \"%4\" was not "
                        "written. Change the text and save again.")
      .arg(bad.Row)
      .arg(bad.Col)
      .arg(XmlBadCharText(bad.Char), fileName);
}

}  // namespace plovit::cadastre
