#include "SavedParcGrid.h"

#include "GridSortButtons.h"

#include "DdaptFoundRows.h"

#include <QFontMetrics>
#include <QRegularExpression>

#include <algorithm>
#include "FctStr.h"
#include "GridCooFiles.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "RapTP.h"
#include "LangFile.h"
#include "RapWindowKit.h"
#include "SGUndoRedo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {

namespace {

struct TSavedColumn {
  const char16_t* caption;
  int width;
  TAlignment align;
};
// Design positions 0 .. 9.
const TSavedColumn kColumns[] = {
    {u"", 29, taCenter},
    {u"Număr crt.  ", 44, taCenter},
    {u"Număr cadastral", 60, taLeftJustify},
    {u"Tarla", 78, taLeftJustify},
    {u"Parcela", 80, taLeftJustify},
    {u"Număr titlu", 60, taLeftJustify},
    {u"Suprafaţa\n(mp) ", 80, taRightJustify},
    {u"Categoria de folosinţă", 80, taCenter},
    {u"Titulari", 160, taLeftJustify},
    {u"Observaţii", 240, taLeftJustify},
};

// Fills the "..." of a text in order; a value holding "..." itself is kept
// as it is, the next value going to the text's next "...".
QString Fill(QString text, const QStringList& args) {
  qsizetype from = 0;
  for (const QString& a : args) {
    const qsizetype at = text.indexOf(QLatin1String("..."), from);
    if (at < 0) break;
    text.replace(at, 3, a);
    from = at + a.size();
  }
  return text;
}

// One undo step around a command, closed also when the command throws.
class TUndoStep {
 public:
  explicit TUndoStep(TSGUndoRedoManager* u) : FUndo(u) { FUndo->BeginRecord(false); }
  ~TUndoStep() { FUndo->EndRecord(false); }
  TUndoStep(const TUndoStep&) = delete;
  TUndoStep& operator=(const TUndoStep&) = delete;

 private:
  TSGUndoRedoManager* FUndo;
};

}  // namespace

TSavedParcGrid::TSavedParcGrid(TXStringGrid* grid, uint64_t undoLimitMB)
    : FGrid(grid), FUndo(std::make_unique<TSGUndoRedoManager>()) {
  FGrid->SetColCount(10);
  FGrid->SetRowCount(2);
  FGrid->SetFixedRows(1);
  FGrid->SetFixedCols(1);
  FGrid->SetNumberingForCol(0);
  FGrid->Options |= goEditing | goColMoving;
  FGrid->OptionsEx = goExImmediateEditMode | goExMultiLine | goExMultiLineOnlyForHeader | goExUsePasteDelimCharTab |
                     goExHilightColTitle | goExHilightRow;
  for (int c = 0; c < 10; ++c) {
    TXStringColumnItem* col = FGrid->Columns(c);
    // The captions from the language file, "/" there a line break.
    const QString design = QString::fromUtf16(kColumns[c].caption);
    col->SetCaption(c == 0 ? design : QString(RapText(rlFindSavedCol + c, design)).replace(QLatin1Char('/'), QLatin1Char('\n')));
    col->SetWidth(kColumns[c].width);
    col->Alignment = kColumns[c].align;
    col->HeaderAlignment = taCenter;
  }
  FGrid->Columns(spcParcela)->SpaceLeft = 4;
  // Each caption's longest word beside its sort button.
  for (int c = 1; c < 10; ++c) {
    const QFontMetrics fm(FGrid->Columns(c)->HeaderFont);
    int need = 0;
    for (const QString& w : FGrid->Columns(c)->Caption().split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
      need = std::max(need, fm.horizontalAdvance(w) + 10 + 20);
    if (FGrid->ColWidths(c) < need) FGrid->SetColWidths(c, need);
  }
  for (int c = 0; c < 10; ++c) FDesign.push_back(FGrid->Columns(c));
  FGrid->Columns(0)->SetLockedForChanges(true);
  FUndo->SetXStringGrid(FGrid);
  FUndo->SetMaxMemSizeInMB(undoLimitMB);
  FGrid->SetSGUndoRedo(FUndo.get());
  FUndo->StopRecord = false;
  Ask = [](int number) { return AskQuestionVUD(number) == 6; };
  SortAsk = [](int number, const QString& title, bool& silence) {
    const QString q = frame::LangFile().FileName().isEmpty()
                          ? QString(number == 532 ? QStringLiteral("Sortaţi tabelul crescător după coloana „...”?")
                                                  : QStringLiteral("Sortaţi tabelul descrescător după coloana „...”?"))
                                .replace(QStringLiteral("..."), title)
                          : frame::LangFile().GetTxtMsgConfirm(number, title);
    return MsgSink().ShowMsgCont(false, false, q, false, silence);
  };
}

TSavedParcGrid::~TSavedParcGrid() {
  if (FGrid && FGrid->SGUndoRedo() == FUndo.get()) FGrid->SetSGUndoRedo(nullptr);
}

// The column items keep their identity when the user drags them: a design
// position is found by its item.
int TSavedParcGrid::SavedColIndex(int position) const {
  if (position < 0 || position >= int(FDesign.size())) return 0;
  for (int c = 0; c < FGrid->ColCount(); ++c)
    if (FGrid->Columns(c) == FDesign[size_t(position)]) return c;
  return 0;
}

TSavedParcRow TSavedParcGrid::RowCells(int row) const {
  TSavedParcRow cells;
  for (int pos = spcNrCrt; pos <= spcObs; ++pos) cells << FGrid->Cells(SavedColIndex(pos), row);
  return cells;
}

void TSavedParcGrid::WriteRow(int row, const TSavedParcRow& cells) {
  for (int pos = spcNrCrt; pos <= spcObs; ++pos) {
    const int c = SavedColIndex(pos);
    if (FGrid->Cells(c, row) != cells.value(pos - 1)) FGrid->SetCell(c, row, cells.value(pos - 1));
  }
}

TSavedParcRows TSavedParcGrid::Rows() const {
  TSavedParcRows rows;
  for (int r = 1; r < FGrid->RowCount(); ++r) rows.push_back(RowCells(r));
  return rows;
}

int TSavedParcGrid::DataRows() const { return FGrid->RowCount() - 1; }

bool TSavedParcGrid::IsEmpty() const { return LastFilledRow(Rows()) < 0; }

void TSavedParcGrid::ClearSortMarks(int keepCol) {
  for (int c = 0; c < FGrid->ColCount(); ++c)
    if (c != keepCol) FGrid->SetObjects(c, 0, TCellObject{});
}

TSavedParcGrid::TAddResult TSavedParcGrid::AddParcel(const TSavedParcSource& s, const QString& holders, bool single) {
  if (std::abs(s.IdTitlu) < 0.001) return arNoTitle;
  if (NoAddAnulate && s.IsCancelled()) {
    if (Hint)
      Hint(Fill(RapText(3271, QStringLiteral("Titlul ... nu a fost adăugat pentru că este anulat!")), {s.NoTitlu.trimmed()}));
    return arCancelled;
  }
  TSavedParcRow cells = MakeSavedRow(s, holders, QString());
  const TSavedParcRows rows = Rows();
  const int same = FindSameParcelRow(rows, cells, NoAddSameData);
  int row;
  if (same < 0) {
    const int last = LastFilledRow(rows);  // -1: none
    row = last + 2;                        // the grid row after the last filled one
    if (row >= FGrid->RowCount()) FGrid->SetRowCount(row + 1);
    cells[spcNrCrt - 1] = NextCurrentNumber(last >= 0, last >= 0 ? rows[size_t(last)].value(0) : QString(), row);
  } else {
    row = same + 1;
    if (single) {
      FGrid->SelectRow(row);
      if (!Ask || !Ask(380)) return arDeclined;
    } else if (Hint) {
      Hint(Fill(RapText(3272, QStringLiteral("Pentru parcela de pe rândul ... a fost identificată o parcelă")),
                {QString::number(row)}) +
           QLatin1Char('\n') + RapText(3273, QStringLiteral("cu aceleaşi date şi a fost făcută actualizarea acesteia!")));
    }
    cells[spcNrCrt - 1] = rows[size_t(same)].value(0);  // the row keeps its current number
  }
  WriteRow(row, cells);
  FGrid->SetCol(1);
  FGrid->SetRow(single ? row : FGrid->RowCount() - 1);
  Modificat = true;
  return same < 0 ? arAdded : arUpdated;
}

TSavedParcGrid::TAddResult TSavedParcGrid::AddOne(const TSavedParcSource& s, const QString& holders) {
  TAddResult r;
  {
    TUndoStep step(FUndo.get());
    r = AddParcel(s, holders, true);
  }
  ClearSortMarks();
  return r;
}

int TSavedParcGrid::AddAll(const TDdaptFoundRows& rows, const std::function<QString(const TSavedParcSource&)>& holders,
                           const std::function<void()>& processEvents, const bool* stop) {
  if (FRunningAdd || rows.rowCount() == 0) return 0;
  struct TRunFlag {
    bool& f;
    ~TRunFlag() { f = false; }
  } flag{FRunningAdd = true};
  int done = 0;
  {
    TUndoStep step(FUndo.get());
    for (int i = 0; i < rows.rowCount(); ++i) {
      const TSavedParcSource s = SavedParcSourceOfRow(rows, i);
      AddParcel(s, holders ? holders(s) : QString(), false);
      ++done;
      if (i % 10 == 0) {
        if (processEvents) processEvents();
        if (stop && *stop) break;
      }
    }
  }
  ClearSortMarks();
  return done;
}

void TSavedParcGrid::InsertRowBelow() {
  TUndoStep step(FUndo.get());
  if (FGrid->GetPossibleToInsertRow()) {
    FGrid->InsertRow(FGrid->Row() + 1);
    Modificat = true;
  } else {
    FGrid->SetRow(FGrid->SelRect().Bottom);
  }
}

bool TSavedParcGrid::DeleteSelectedRows() {
  const TGridRect sel = FGrid->SelRect();
  const int top = std::max(1, sel.Top), bottom = std::max(top, sel.Bottom);
  {
    // The widening to whole rows is no change of the table.
    const bool was = FUndo->StopRecord;
    FUndo->StopRecord = true;
    FGrid->MarkSelection(1, top, FGrid->ColCount() - 1, bottom);
    FUndo->StopRecord = was;
  }
  if (!FGrid->SelectionIsEmpty() && (!Ask || !Ask(bottom > top ? 3020 : 302))) return false;
  {
    TUndoStep step(FUndo.get());
    FGrid->CutSelection(false, true);
    FGrid->SetCol(1);
  }
  Modificat = true;
  return true;
}

bool TSavedParcGrid::MoveRow(bool down) {
  TUndoStep step(FUndo.get());
  if (!FGrid->GetPossibleToSwapRows(down)) {
    const TGridRect sel = FGrid->SelRect();
    FGrid->SetRow(down ? sel.Bottom : sel.Top);
    return false;
  }
  const int row = FGrid->Row();
  FGrid->SwapRows(row, down ? row + 1 : row - 1, true);
  Modificat = true;
  return true;
}

bool TSavedParcGrid::DeleteAll() {
  if (IsEmpty()) return false;
  if (!Ask || !Ask(3030)) return false;
  {
    TUndoStep step(FUndo.get());
    FGrid->ClearAllCells();
    FGrid->SetRowCount(2);
  }
  ClearSortMarks();
  Modificat = true;
  return true;
}

bool TSavedParcGrid::ReverseRows() {
  const int last = LastFilledRow(Rows()) + 1;  // grid row
  if (last < 2) return false;
  {
    // The filled rows change places pairwise, the empty rows at the end
    // stay there; one undo step.
    TUndoStep step(FUndo.get());
    for (int a = 1, b = last; a < b; ++a, --b) FGrid->SwapRows(a, b, false);
    FGrid->RenumColumn(0);
    FGrid->SetCol(1);
    FGrid->SetRow(1);
  }
  Modificat = true;
  return true;
}

bool TSavedParcGrid::Renumber(const QString& start) {
  const int col = SavedColIndex(spcNrCrt);
  TGridRect sel = FGrid->SelRect();
  if (col < sel.Left || col > sel.Right || start.trimmed().isEmpty()) return false;
  const int top = std::max(1, sel.Top), bottom = std::max(top, sel.Bottom);
  {
    TUndoStep step(FUndo.get());
    coordtables::RenumberGridColumn(FGrid, col, 0, top, bottom, start.trimmed());
  }
  Modificat = true;
  return true;
}

void TSavedParcGrid::DoUndo() {
  if (!FRunningAdd) FUndo->DoUndo();
}

void TSavedParcGrid::DoRedo() {
  if (!FRunningAdd) FUndo->DoRedo();
}

// The file holds the cells in the columns' designed order, whatever order the
// user dragged them into: it has no header line, so a file written in the
// display order would load (here after the order changed, or in another
// program) with holders in the cadastral-number column and the like.
TSaveResult TSavedParcGrid::SaveCsv(const QString& file, QChar sep) {
  const TSaveResult r = SaveSavedParcCsv(file, Rows(), sep);
  if (r.Ok()) {
    FGrid->Modified = false;
    Modificat = false;
  }
  return r;
}

bool TSavedParcGrid::LoadCsv(const QString& file, QChar sep, QString* why) {
  const TSavedParcCsv csv = ReadSavedParcCsv(file, sep);
  if (csv.Missing) return true;  // a file gone meanwhile: nothing to add
  if (!csv.ReadError.isEmpty()) {
    if (why) *why = csv.ReadError;
    return false;
  }
  if (csv.BadLine > 0) {
    if (why)
      *why = Fill(RapText(3270, QStringLiteral("Linia ... a fişierului „...” are ... câmpuri în loc de cele 9 ale unei "
                                               "parcele (alt separator sau un fişier deteriorat): nu a fost adăugat "
                                               "nimic din fişier.")),
                  {QString::number(csv.BadLine), file, QString::number(csv.BadFieldCount)});
    return false;
  }
  const bool wasEmpty = IsEmpty();
  {
    TUndoStep step(FUndo.get());
    if (!csv.Rows.empty()) {
      int r = LastFilledRow(Rows()) + 1;  // grid row of the last filled one, 0 when none
      FGrid->SetRowCount(int(csv.Rows.size()) + r + 1);
      for (const TSavedParcRow& fields : csv.Rows) {
        if (FindIdenticalSavedRow(Rows(), fields, NoAddSameData) >= 0) continue;
        ++r;
        WriteRow(r, fields);
      }
      FGrid->SetRowCount(std::max(2, LastFilledRow(Rows()) + 2));
    }
    FGrid->SetCol(1);
    FGrid->SetRow(FGrid->RowCount() - 1);
  }
  if (wasEmpty) {
    // A file loaded into an empty table counts as unchanged.
    FGrid->Modified = false;
    Modificat = false;
  }
  return true;
}

QList<int> TSavedParcGrid::ColumnOrder() const {
  QList<int> order;
  for (int c = 0; c < FGrid->ColCount(); ++c)
    for (int pos = 0; pos < int(FDesign.size()); ++pos)
      if (FGrid->Columns(c) == FDesign[size_t(pos)]) order << pos;
  return order;
}

void TSavedParcGrid::SetColumnOrder(const QList<int>& order) {
  QList<int> sorted = order;
  std::sort(sorted.begin(), sorted.end());
  for (int i = 0; i < sorted.size(); ++i)
    if (sorted[i] != i || sorted.size() != int(FDesign.size()) || order.value(0) != 0) return;
  const bool was = FUndo->StopRecord;
  FUndo->StopRecord = true;  // no change of the table
  for (int c = 1; c < order.size(); ++c) {
    const int from = SavedColIndex(order[c]);
    if (from != c) FGrid->MoveColumn(from, c);
  }
  FUndo->StopRecord = was;
}

bool TSavedParcGrid::SortMark(int col) const {
  const TCellObject o = FGrid->Objects(col, 0);
  return o.kind == TCellObject::Integer && o.value != 0;
}

namespace {
int PositionOf(const std::vector<const TXStringColumnItem*>& design, const TXStringGrid* g, int col) {
  for (int pos = 0; pos < int(design.size()); ++pos)
    if (g->Columns(col) == design[size_t(pos)]) return pos;
  return 0;
}
}  // namespace

QRect TSavedParcGrid::SortButtonRect(int col) const {
  if (col < 1 || col >= FGrid->ColCount()) return {};
  return TGridSortButtons::ButtonRectAtRightEdge(FGrid->CellRect(col, 0), 16);  // the sort images' size
}

QString TSavedParcGrid::SortImageName(int col) const {
  const int pos = PositionOf(FDesign, FGrid, col);
  const bool number = pos == spcNrCrt || pos == spcNrCad || pos == spcSup;
  const bool mark = SortMark(col);
  return number ? (mark ? QStringLiteral("ItemSort90") : QStringLiteral("ItemSort09"))
                : (mark ? QStringLiteral("ItemSortZA") : QStringLiteral("ItemSortAZ"));
}

QString TSavedParcGrid::SavedColTitle(int col) const {
  QString t = FGrid->Columns(col)->Caption();
  t.replace(QLatin1String("-\r\n"), QString());
  t.replace(QLatin1String("\r\n"), QLatin1String(" "));
  return t.simplified();
}

bool TSavedParcGrid::SortByColumn(int col) {
  if (FRunningAdd || col < 1 || col >= FGrid->ColCount() || !FGrid->Columns(col)->Enabled() || FGrid->ColIsEmpty(col))
    return false;
  const bool ascending = !SortMark(col);
  bool asked = false;
  if (ShowMsgSort) {
    {
      // Showing the column is no change of the table.
      const bool was = FUndo->StopRecord;
      FUndo->StopRecord = true;
      FGrid->SelectCol(col);
      FUndo->StopRecord = was;
    }
    asked = true;
    bool silence = false;
    const int answer = SortAsk ? SortAsk(ascending ? 532 : 533, SavedColTitle(col), silence) : plovit::mrNo;
    if (answer != plovit::mrYes) return false;
    ShowMsgSort = !silence;
    if (!ShowMsgSort && !OptionsFile.isEmpty())
      IniWriteValue(OptionsFile, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgSort"), false);
  }
  const int pos = PositionOf(FDesign, FGrid, col);
  TColSortType kind = cstText;
  if (pos == spcNrCrt || pos == spcNrCad || pos == spcSup) kind = cstNumber;
  else if (pos == spcTarla || pos == spcParcela || pos == spcNrTitlu) kind = cstTextAndNumberWithPer;
  int dependent = -1;
  TColSortType depKind = cstNone;
  if (pos == spcTarla) dependent = SavedColIndex(spcParcela), depKind = cstTextAndNumberWithPer;
  if (pos == spcParcela) dependent = SavedColIndex(spcTarla), depKind = cstTextAndNumberWithPer;
  {
    TUndoStep step(FUndo.get());
    FGrid->SortTable(col, dependent, kind, depKind, ascending, true);
  }
  ClearSortMarks(col);
  FGrid->SetObjects(col, 0, TCellObject::Int(ascending ? 1 : 0));
  FGrid->viewport()->update();
  if (!asked && Hint)
    Hint(Fill(ascending ? RapText(rlSortedAsc, QStringLiteral("Tabelul a fost sortat crescător după coloana „...”"))
                        : RapText(rlSortedDesc, QStringLiteral("Tabelul a fost sortat descrescător după coloana „...”")),
              {SavedColTitle(col)}));
  return true;
}

std::vector<TSavedXlColumn> TSavedParcGrid::XlColumns() const {
  std::vector<TSavedXlColumn> cols;
  for (int c = 1; c < FGrid->ColCount(); ++c) {
    TSavedXlColumn x;
    for (int pos = 1; pos < int(FDesign.size()); ++pos)
      if (FGrid->Columns(c) == FDesign[size_t(pos)]) x.Position = pos;
    x.Caption = FGrid->Columns(c)->Caption();
    const TAlignment a = FGrid->Columns(c)->Alignment;
    x.Align = a == taRightJustify ? 1 : a == taCenter ? 2 : 0;
    cols.push_back(x);
  }
  return cols;
}

std::vector<QStringList> TSavedParcGrid::XlRows() const {
  std::vector<QStringList> rows;
  for (int r = 1; r < FGrid->RowCount(); ++r) {
    QStringList line;
    for (int c = 1; c < FGrid->ColCount(); ++c) line << FGrid->Cells(c, r);
    rows.push_back(line);
  }
  return rows;
}

QString TSavedParcGrid::ExportToExcel() {
  if (FRunningAdd) return QString();
  return ExportSavedParcToExcel(XlColumns(), XlRows());
}

}  // namespace plovit::cadastre::gui
