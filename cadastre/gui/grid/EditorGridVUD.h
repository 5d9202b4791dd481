// Grid and control routines the multiple-cadastre, sector and UAT editors
// share (module EditorGridVUD): the undo hooks of the parcel outline that
// column 1 of a property grid owns, the coordinate cell's button, row
// selection and the parcel objects of a grid, control values as text for the
// undo of edits outside the grid, the open dialog placed on a stored name,
// and the deed-type lists of combo boxes.
#pragma once

#include <QString>
#include <unordered_set>
#include <vector>

#include "XStringGrid.h"

class QAbstractItemDelegate;
class QBuffer;
class QComboBox;
class QFileDialog;
class QWidget;

namespace plovit {
class TSGUndoRedoManager;
class TEditCellEditor;
class TComboCellEditor;
}  // namespace plovit
namespace plovit::cadastre {
class TParcela;
class TWorkRowStore;
}

namespace plovit::cadastre::gui {

// The folder of the current work's scanned deeds and the folder of the
// current work file (each with its trailing "/"), set by the editors.
extern QString GCaleActe, GCaleLucr;

// The parcel in column 1 of a row (nullptr when none).
cadastre::TParcela* GridParcela(const TXStringGrid& grid, int row);

// The undo hooks of a property grid whose column 1 owns a parcel outline:
// the outline is kept in the history as its stream form, and every undo or
// redo builds a new parcel from it. Other columns keep their objects as they
// are. The snapshots live until the history lets them go or the hooks end.
class TParcelaCellHooks {
 public:
  TParcelaCellHooks() = default;
  ~TParcelaCellHooks();
  TParcelaCellHooks(const TParcelaCellHooks&) = delete;
  TParcelaCellHooks& operator=(const TParcelaCellHooks&) = delete;
  // Sets the manager's object and stream events to the routines below.
  void Install(TSGUndoRedoManager& manager, TXStringGrid& grid);

  TCellObject SaveParcelaCellToStream(TXStringGrid& grid, int col, int row, size_t& size);
  void FreeParcelaCellStream(TCellObject obj);
  void LoadParcelaCellFromStream(TXStringGrid& grid, int col, int row, TCellObject obj);
  void ReloadParcelaCellFromStream(TXStringGrid& grid, int col, int row, QIODevice* stream);

 private:
  std::unordered_set<QBuffer*> FSnapshots;
};

// The coordinate cell's button: the view symbol with the hint of the point
// table when the row has an outline (column 1, or the cell (extraCol, row)
// with both a text and an object), else the pick symbol with the hint of
// picking a polyline in the CAD.
void SetPolyCellEditor(const TXStringGrid& grid, TEditCellEditor& editor, int colItem, int row, int extraCol);
// Column 1: the cell is selected (its editor prepared), then the whole row;
// a column after 1: that cell becomes current; below 0: the whole row.
void SelectGridCellRow(TXStringGrid& grid, int col, int row);
// Frees the parcels of column 1 and empties those cells.
void FreeGridParcObjects(TXStringGrid& grid);
// The column-1 objects of the selected rows, top to bottom; empty unless
// column 1 is in the selection.
std::vector<cadastre::TParcela*> GetSelectedParcObjects(const TXStringGrid& grid);
void FreeObjectArray(std::vector<cadastre::TParcela*>& objects);

// A control's value as text, for the undo of edits outside the grid: line
// edits (real edits: the number, 0 when the text is none), combo boxes (the
// item with that text), date edits (the program's date format; an invalid
// date leaves the control), check boxes ("T"/"F").
void SetControlTextValue(QWidget* control, const QString& text);
// The value in the same forms; true when it differs from oldText (false for
// other controls).
bool GetControlTextValue(QWidget* control, const QString& oldText, QString& text);

// Places an open dialog on a stored name: the name itself, else beside the
// scanned deeds, else beside the work file; the dialog opens in the folder of
// the file found, else in the deeds or the work folder, or the nearest
// folder that exists.
void SetOpenDialogFile(QFileDialog& dialog, const QString& storedName);

// The deed types of a list, each with its position in the deed-type table
// (the deed-type value + 1): negative for a main type, positive for a
// specific one.
struct TDeedTypeItem {
  QString Text;
  int Value = 0;
  bool IsGroup = false;
};
// Systematic cadastre: the groups without the owners' register, each with
// its specific types when those are in use (11 rows shown, plain list, when
// they are not); otherwise every group with its specific types. 20 rows
// shown and drawn by the owner when specific types are listed.
std::vector<TDeedTypeItem> DeedTypeItems(bool systematic, bool specificTypes, int& dropDownRows, bool& ownerDrawn);
void FillDeedTypeItems(TComboCellEditor& editor);
// The values go into the items' data; an owner-drawn list takes the delegate.
void FillDeedTypeComboItems(QComboBox& combo, QAbstractItemDelegate* onDrawItem);

// The sort kind of an editor's column; second gets the column that decides
// between equal cells, -1 for none.
using TColSortKindFn = TColSortType (*)(int col, int* second);

// The order the grid's sort by col gives the data rows (order[i]: the row,
// counted from the first data row, that comes i-th), worked out on a copy of
// the sort columns with each row's place beside them. Descending reverses the
// ascending order whole or, with keepEqualOrder, takes the runs of equal
// cells in reverse, each run keeping its order.
std::vector<int> SortedRowOrder(const TWorkRowStore& rows, int col, TColSortKindFn kindOf, bool ascending,
                                bool keepEqualOrder);

// The question before a sort by the column with caption (ascending or
// descending), asked while showMsg holds with the column selected; asked says
// whether it came. A ticked box turns showMsg off, in optFile too. True when
// the sort goes on.
bool ConfirmColumnSort(TXStringGrid& grid, int col, const QString& caption, bool ascending, bool& showMsg,
                       const QString& optFile, bool& asked);

}  // namespace plovit::cadastre::gui
