// FormReplaceStr: the street-name replacement window ("Înlocuire nume
// străzi") over an editor's table of properties: the distinct street texts
// of the properties, their buildings and (with the persons box) the persons
// of the work's unit, a grid where a new name is typed beside each, the
// checks that find one street written in several ways (messages that move
// the grid to the streets of their pair), and the replacement over the
// headless run of cadastre/records StreetRows in one undo step of the table.
// An empty new name removes the street only after the user confirmed it with
// the number of addresses that would lose it. One window per process.
// Over a UAT table the streets come from its sector files and the run
// rewrites the changed files (StreetRows' *UAT and *SectorFiles forms).
// Texts on lines 5500-5529, 4840-4849 and 8710 (the grid menu shares the
// records windows' 6525-6529).
#pragma once

#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

#include "StreetRows.h"

class QCheckBox;
class QGroupBox;
class QVBoxLayout;
class QLabel;
class QLineEdit;
class QListWidget;
class QMenu;
class QAction;
class QPushButton;
class QToolButton;

namespace plovit {
class TXStringGrid;
class TEditCellEditor;
struct TGridRect;
}

namespace plovit::cadastre::gui {

class TBulkRunBar;

class TFormReplaceStr : public QWidget {
 public:
  TFormReplaceStr(TXStringGrid* grid, TStreetTable kind, int32_t sirUAT);
  // The streets gathered again from the table, then checked.
  void ReloadStrFromGrid();
  // True while the streets are being gathered (a UAT's sector files read)
  // and checked: the window cannot close meanwhile.
  bool Gathering() const { return FGathering; }
  // The check messages of the list (notice: the hint when there is none).
  void CheckStreetList(bool notice);
  // The street rows as the grid holds them (old text, new text).
  std::vector<TStreetChange> Changes() const;
  // True while some street has a new text that differs from its old one.
  bool HasReplacement() const;
  // The new names checked (type and name present); false on the first fault,
  // the cursor then on its cell.
  bool CheckNewNames();
  // "Înlocuiţi": the run over the table; false when nothing was run.
  bool Replace();
  // The grid's menu: the selected cells as TAB-separated lines to the
  // clipboard (cut: the new names among them then emptied); the clipboard's
  // TAB-separated text into the new-name cells from the current cell on;
  // the selected new names emptied. The old names stay as gathered.
  void CopyCells(bool cut);
  void PasteCells();
  void ClearCells();
  // Takes back the last change of the street list (an edit, a paste, a
  // deletion, a move); false when there is none.
  bool UndoGridEdit();
  QMenu* PopupMenuGrid = nullptr;
  QAction *ActionCut = nullptr, *ActionCopy = nullptr, *ActionPaste = nullptr, *ActionDelete = nullptr,
          *ActionSelectAll = nullptr, *ActionUndo = nullptr;
  // The message of index i as a click (first street) or double-click (second).
  void GoToMessage(int i, bool second);
  const TStreetRunResult& LastRun() const { return FLast; }
  // UAT work: a backup of each sector file before it is saved.
  void SetSaveFileBak(bool on) { FSaveFileBak = on; }
  // UAT work: how the sector files are found and written, and who is told of
  // a saved one. Defaults: the sector-file folder's names, the in-use
  // question, the sector editors over the window bus, the file time as the
  // object of the row's file-name cell (recorded for undo).
  TSectorFilesHooks SectorFiles;

  QLabel *LabelListStr = nullptr, *LabelCountMsg = nullptr;
  QLineEdit* EditFind = nullptr;
  QToolButton *ButtonFind = nullptr, *ButtonReload = nullptr, *ButtonAddRow = nullptr, *ButtonDelRow = nullptr, *ButtonUp = nullptr,
              *ButtonDown = nullptr, *ButtonFindErr = nullptr;
  // The street grid: the row numbers (column 0), the streets as found
  // (column 1, locked) and the new names (column 2, through
  // EditCellEditorStrada); data row i is the grid's row i + 1.
  TXStringGrid* GridStr = nullptr;
  std::unique_ptr<TEditCellEditor> EditCellEditorStrada;
  int RowCountData() const;
  QString OldName(int row) const;
  QString NewName(int row) const;
  // A new name typed for the data row, as the cell editor leaves it.
  void SetNewName(int row, const QString& text);
  // The grid's cursor on the data row's cell of column col.
  void SetCurrentStreet(int row, int col);
  QListWidget* ListBoxMsg = nullptr;
  QCheckBox *CheckModifAdrPers = nullptr, *CheckConfirmStrPers = nullptr;
  QPushButton *ButtonReplace = nullptr, *ButtonClose = nullptr;
  // The progress bar and Stop of the run.
  TBulkRunBar* Run = nullptr;
  // The table as an editor whose work keeps its own history sees it (as in
  // TFormBulk); unset: the grid and its own undo.
  std::function<TRowHost()> TableHost;
  ~TFormReplaceStr() override;

 protected:
  void closeEvent(QCloseEvent* e) override;
  void showEvent(QShowEvent* e) override;

 private:
  // The window's parts, built in this order by the constructor.
  void BuildGrid(QVBoxLayout* top);
  QGroupBox* BuildMessages();
  void ConnectWindow();
  // The list filled from the table and checked (ReloadStrFromGrid holds the close).
  void FillStrFromGrid();
  TRowHost Host();
  void UpdateReplaceButton();
  void UpdateHeading();
  void NewNameEdited(int row);
  void MoveRow(int delta);
  void DeleteRows();
  void FindNext();
  void UpdateRowButtons();
  void UpdateMenuGrid();
  bool DataSelection(TGridRect& g) const;
  // The street rows (old, new) as they stand, kept before each change.
  using TGridState = std::vector<std::pair<QString, QString>>;
  TGridState GridState() const;
  void SetGridState(const TGridState& state);
  // The state before a change goes to the history; the present state is
  // the one the next change starts from.
  void NoteGridChange();
  std::vector<TGridState> FGridUndo;
  TGridState FGridNow;
  TXStringGrid* FGrid = nullptr;
  TStreetTable FKind;
  int32_t FSirUAT = 0;
  bool FPlaced = false, FFirstSearch = true, FGathering = false, FCloseAsked = false;
  std::vector<TStreetFinding> FFindings;
  TStreetRunResult FLast;
  bool FSaveFileBak = false;
  // Which street of the current message's pair the next Enter in the
  // message list goes to.
  bool FEnterSecond = false;
  TSectorFilesHooks FileHooks();
  // The per-row windows of the changed rows take the table's new texts.
  void ReloadRowWindows();
};

// The open window brought forward (its arguments not applied), else a new
// one over the grid, first given to setup (the caller's table host and
// hooks), then shown: modelessly, the window returned; modally (modal), the
// call returning once the window has closed, with null. Null for no grid.
// saveFileBak: the UAT work's option of a backup before a sector file is saved.
TFormReplaceStr* ShowFormReplaceStr(TXStringGrid* grid, TStreetTable kind, int32_t sirUAT, bool modal,
                                    bool saveFileBak = false,
                                    const std::function<void(TFormReplaceStr*)>& setup = {});
TFormReplaceStr* FindFormReplaceStr();
void ReloadFormReplaceStr();
void CloseFormReplaceStr();

}  // namespace plovit::cadastre::gui
