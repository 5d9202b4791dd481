#include "EditorGridVUD.h"

#include <QAbstractItemDelegate>
#include <QBuffer>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

#include <memory>
#include <utility>

#include "CellEditor.h"
#include "DeedTypes.h"
#include "EditReal.h"
#include "FctStr.h"
#include "FisUtil.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "SGUndoRedo.h"
#include "VudGlobals.h"
#include "WinFct.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::gui {

QString GCaleActe, GCaleLucr;

namespace {

constexpr int kEdGridParcCol = 1;

// Days since 30 December 1899, the program's date values.
const QDate kEdGridDayZero(1899, 12, 30);
double EdGridDateValue(const QDate& d) { return double(kEdGridDayZero.daysTo(d)); }
QDate EdGridDateOf(double v) { return kEdGridDayZero.addDays(qint64(v)); }

void EdGridSetParcela(TXStringGrid& grid, int row, cadastre::TParcela* p) {
  grid.SetObjects(kEdGridParcCol, row, p ? TCellObject::Ptr(p) : TCellObject());
}

}  // namespace

cadastre::TParcela* GridParcela(const TXStringGrid& grid, int row) {
  if (row < 0 || row >= grid.RowCount() || grid.ColCount() <= kEdGridParcCol) return nullptr;
  return static_cast<cadastre::TParcela*>(grid.Objects(kEdGridParcCol, row).AsPointer());
}

// ---------------------------------------------------------------- undo hooks

TParcelaCellHooks::~TParcelaCellHooks() {
  for (QBuffer* b : FSnapshots) delete b;
}

void TParcelaCellHooks::Install(TSGUndoRedoManager& m, TXStringGrid& grid) {
  TXStringGrid* g = &grid;
  m.OnCellToObject = [this, g](int c, int r, size_t& size) { return SaveParcelaCellToStream(*g, c, r, size); };
  m.OnFreeObject = [this](TCellObject o) { FreeParcelaCellStream(o); };
  m.OnObjectToCell = [this, g](int c, int r, TCellObject o) { LoadParcelaCellFromStream(*g, c, r, o); };
  m.OnStreamToCell = [this, g](int c, int r, QIODevice& s) { ReloadParcelaCellFromStream(*g, c, r, &s); };
}

TCellObject TParcelaCellHooks::SaveParcelaCellToStream(TXStringGrid& grid, int col, int row, size_t& size) {
  size = 0;
  const TCellObject cell = grid.Objects(col, row);
  if (col != kEdGridParcCol || !cell.AsPointer()) return cell;
  auto buf = std::make_unique<QBuffer>();
  buf->open(QIODevice::ReadWrite);
  static_cast<const cadastre::TParcela*>(cell.AsPointer())->SaveToStream(buf.get());
  size = size_t(buf->size());
  QBuffer* b = buf.release();
  FSnapshots.insert(b);
  return TCellObject::Ptr(b);
}

void TParcelaCellHooks::FreeParcelaCellStream(TCellObject obj) {
  // Only the snapshots made here are freed: the objects of other columns
  // stay their owners'.
  auto* b = static_cast<QBuffer*>(obj.AsPointer());
  if (b && FSnapshots.erase(b)) delete b;
}

void TParcelaCellHooks::LoadParcelaCellFromStream(TXStringGrid& grid, int col, int row, TCellObject obj) {
  if (col != kEdGridParcCol) {
    grid.SetObjects(col, row, obj);
    return;
  }
  auto* b = static_cast<QBuffer*>(obj.AsPointer());
  ReloadParcelaCellFromStream(grid, col, row, b && FSnapshots.count(b) ? b : nullptr);
}

void TParcelaCellHooks::ReloadParcelaCellFromStream(TXStringGrid& grid, int col, int row, QIODevice* stream) {
  if (col != kEdGridParcCol) return;
  delete GridParcela(grid, row);
  EdGridSetParcela(grid, row, nullptr);
  if (!stream || stream->size() == 0) return;
  stream->seek(0);
  auto p = std::make_unique<cadastre::TParcela>();
  bool oom = false;
  if (!p->LoadFromStream(stream, oom)) return;
  EdGridSetParcela(grid, row, p.release());
}

// ---------------------------------------------------------------- grid routines

void SetPolyCellEditor(const TXStringGrid& grid, TEditCellEditor& editor, int colItem, int row, int extraCol) {
  const bool hasPoly =
      GridParcela(grid, row) != nullptr ||
      (extraCol >= 0 && extraCol < grid.ColCount() && row >= 0 && row < grid.RowCount() &&
       !grid.Cells(extraCol, row).isEmpty() && !grid.Objects(extraCol, row).IsNone());
  QFont font = colItem >= 0 && colItem < grid.ColCount() ? grid.Columns(colItem)->Font : editor.Font;
  if (hasPoly) {
    editor.ElipsisCaption = QString::fromUtf8("\u00B7\u00B7\u00B7");
    editor.ElipsisHint = QString::fromUtf8("Vizualizaţi tabelul cu coordonatele punctelor poliliniei");
  } else {
    // A target: the pick symbol, larger than the column's text.
    editor.ElipsisCaption = QString(QChar(0x2316));
    editor.ElipsisHint = QString::fromUtf8("Selectaţi o polilinie din desenul CAD");
    if (font.pointSizeF() > 0) font.setPointSizeF(font.pointSizeF() + 8);
  }
  editor.Font = font;
}

void SelectGridCellRow(TXStringGrid& grid, int col, int row) {
  if (row < grid.FixedRows() || row >= grid.RowCount()) return;
  if (col == kEdGridParcCol) {
    grid.SetSelection({1, row, 1, row});
    if (grid.OnCellSelected) grid.OnCellSelected(&grid, 1, row);
    grid.SelectRow(row);
  } else if (col > kEdGridParcCol && col < grid.ColCount()) {
    grid.SetSelection({col, row, col, row});
  } else if (col < 0) {
    grid.SelectRow(row);
  }
}

void FreeGridParcObjects(TXStringGrid& grid) {
  if (grid.ColCount() <= kEdGridParcCol) return;
  for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
    delete GridParcela(grid, r);
    EdGridSetParcela(grid, r, nullptr);
  }
}

std::vector<cadastre::TParcela*> GetSelectedParcObjects(const TXStringGrid& grid) {
  std::vector<cadastre::TParcela*> out;
  const TGridRect s = grid.SelRect();
  if (s.Left > kEdGridParcCol || s.Right < kEdGridParcCol) return out;
  for (int r = s.Top; r <= s.Bottom; ++r) out.push_back(GridParcela(grid, r));
  return out;
}

void FreeObjectArray(std::vector<cadastre::TParcela*>& objects) {
  for (cadastre::TParcela*& p : objects) {
    delete p;
    p = nullptr;
  }
}

// ---------------------------------------------------------------- control values

void SetControlTextValue(QWidget* control, const QString& text) {
  if (auto* real = qobject_cast<TEditReal*>(control)) {
    real->SetValueReal(StrToRealOr0(text));
  } else if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    edit->setText(text);
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    combo->setCurrentIndex(combo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive));
  } else if (auto* date = qobject_cast<QDateTimeEdit*>(control)) {
    const double v = StrToDateOr0(text, FormatSettings());
    if (v != 0 || TrimBlanks(text) == DateToStrOrEmpty(0, FormatSettings())) date->setDate(EdGridDateOf(v));
  } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
    check->setChecked(StrToBoolTF(text, false));
  }
}

bool GetControlTextValue(QWidget* control, const QString& oldText, QString& text) {
  text.clear();
  if (auto* edit = qobject_cast<QLineEdit*>(control)) {
    text = edit->text();
  } else if (auto* combo = qobject_cast<QComboBox*>(control)) {
    text = combo->currentText();
  } else if (auto* date = qobject_cast<QDateTimeEdit*>(control)) {
    text = DateToStrOrEmpty(EdGridDateValue(date->date()), FormatSettings());
  } else if (auto* check = qobject_cast<QCheckBox*>(control)) {
    text = check->isChecked() ? QStringLiteral("T") : QStringLiteral("F");
  } else {
    return false;
  }
  return text != oldText;
}

// ---------------------------------------------------------------- dialogs and lists

void SetOpenDialogFile(QFileDialog& dialog, const QString& storedName) {
  const QString name = TrimBlanks(storedName);
  QString candidate = name;
  if (!name.isEmpty() && !QFileInfo::exists(candidate)) candidate = GCaleActe + name;
  if (!QFileInfo::exists(candidate) && !storedName.isEmpty() && QFileInfo::exists(GCaleLucr + storedName))
    candidate = GCaleLucr + storedName;
  QString folder;
  const QString fileName = QFileInfo(candidate).fileName();
  if (!name.isEmpty() && QFileInfo::exists(candidate)) {
    folder = QFileInfo(candidate).absolutePath();
  } else if (!GCaleActe.isEmpty() && QDir(GCaleActe).exists()) {
    folder = QDir::cleanPath(GCaleActe);
  } else if (!GCaleLucr.isEmpty() && QDir(GCaleLucr).exists()) {
    folder = QDir::cleanPath(GCaleLucr);
  }
  dialog.setDirectory(NearestExistingDir(folder));
  if (!fileName.isEmpty()) dialog.selectFile(fileName);
}

std::vector<TDeedTypeItem> DeedTypeItems(bool systematic, bool specificTypes, int& dropDownRows, bool& ownerDrawn) {
  const bool withSpecific = !systematic || specificTypes;
  std::vector<TDeedTypeItem> out;
  for (int g = 0; g < cadastre::kDeedGroupCount; ++g) {
    // The owners' register is no deed of a systematic work.
    if (systematic && g == 8) continue;
    out.push_back({cadastre::GetDeedTypeItem(g).Name, -(g + 1), true});
    if (!withSpecific) continue;
    for (int i = cadastre::kDeedGroupCount; i < cadastre::kDeedTypeCount; ++i) {
      const cadastre::TItemDeedShRec rec = cadastre::GetDeedTypeItem(i);
      if (rec.idDT == uint16_t(g)) out.push_back({rec.Name, i + 1, false});
    }
  }
  dropDownRows = withSpecific ? 20 : 11;
  ownerDrawn = withSpecific;
  return out;
}

void FillDeedTypeItems(TComboCellEditor& editor) {
  int rows = 0;
  bool ownerDrawn = false;
  QStringList items = editor.Items();
  for (const TDeedTypeItem& it : DeedTypeItems(IsSystematicMode, GWorkTipActSpec, rows, ownerDrawn))
    items.append(it.Text);
  editor.SetItems(items);
  editor.SetDropDownCount(rows);
  if (ownerDrawn) editor.SetStyle(csOwnerDrawFixed);
}

void FillDeedTypeComboItems(QComboBox& combo, QAbstractItemDelegate* onDrawItem) {
  int rows = 0;
  bool ownerDrawn = false;
  for (const TDeedTypeItem& it : DeedTypeItems(IsSystematicMode, GWorkTipActSpec, rows, ownerDrawn))
    combo.addItem(it.Text, it.Value);
  combo.setMaxVisibleItems(rows);
  if (ownerDrawn && onDrawItem) combo.setItemDelegate(onDrawItem);
}

std::vector<int> SortedRowOrder(const TWorkRowStore& rows, int col, TColSortKindFn kindOf, bool ascending,
                                bool keepEqualOrder) {
  int second = -1;
  const TColSortType kind = kindOf(col, &second);
  const TColSortType secondKind = second >= 0 ? kindOf(second, nullptr) : cstNone;
  TXStringGrid scratch;
  scratch.SetColCount(4);
  scratch.SetFixedCols(1);
  scratch.SetFixedRows(1);
  const int first = rows.FixedRows(), n = rows.RowCount() - first;
  scratch.SetRowCount(n + 1);
  for (int i = 0; i < n; ++i) {
    scratch.SetCells(1, i + 1, rows.Cell(col, first + i));
    if (second >= 0) scratch.SetCells(2, i + 1, rows.Cell(second, first + i));
    scratch.SetCells(3, i + 1, QString::number(i));
  }
  scratch.SortTable(1, second >= 0 ? 2 : -1, kind, secondKind, ascending || keepEqualOrder, false);
  std::vector<int> order;
  for (int i = 0; i < n; ++i) order.push_back(scratch.Cells(3, i + 1).toInt());
  if (ascending || !keepEqualOrder) return order;
  const auto key = [&](int i) { return std::make_pair(scratch.Cells(1, i + 1), scratch.Cells(2, i + 1)); };
  std::vector<int> down;
  for (int end = n; end > 0;) {
    int begin = end - 1;
    while (begin > 0 && key(begin - 1) == key(end - 1)) --begin;
    down.insert(down.end(), order.begin() + begin, order.begin() + end);
    end = begin;
  }
  return down;
}

bool ConfirmColumnSort(TXStringGrid& grid, int col, const QString& caption, bool ascending, bool& showMsg,
                       const QString& optFile, bool& asked) {
  asked = showMsg;
  if (!showMsg) return true;
  grid.SelectCol(col);
  const QString q = !frame::LangFile().FileName().isEmpty()
                        ? frame::LangFile().GetTxtMsgConfirm(ascending ? 532 : 533, caption)
                        : QString::fromUtf8(ascending ? "Sortaţi tabelul crescător după coloana „...”?"
                                                      : "Sortaţi tabelul descrescător după coloana „...”?")
                              .replace(QStringLiteral("..."), caption);
  bool silence = false;
  if (MsgSink().ShowMsgCont(false, false, q, false, silence) != mrYes) return false;
  if (silence) {
    showMsg = false;
    IniWriteValue(optFile, QStringLiteral("ShowMsg"), QStringLiteral("ShowMsgSort"), false);
  }
  return true;
}

}  // namespace plovit::cadastre::gui
