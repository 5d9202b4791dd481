// The row commands of the sector editor's window (the rows menu, the files
// button's menu and the table's tool bars): rows added, deleted, moved and
// renumbered, the description lock, the entities deleted from the drawing,
// the coordinates view, and the attached files' and whole-table commands.
#pragma once

#include <array>

#include <QObject>

#include "FrmRidAV.h"
#include "SCWinRowsHost.h"

namespace plovit::cadastre::gui {

class TSCWinRows {
 public:
  explicit TSCWinRows(TSCRowsHost& host) : H(host) {}
  TSCRowsDialogs Dialogs;

  // ---- attached files and whole-table commands (the "ToolButtonFilesSC"
  // menu); the dialogs are hooks a test may replace.
  void ToolButtonAttachScanFilesClick();
  // The scans of the list attached to the rows by their names; the message
  // window cleared first with NewReport, else the report follows its lines.
  void AttachScanFilesToImob(const QStringList& files, bool NewReport);
  void RenumIdTerenClick();
  bool RenumCadImobClick();
  // Rows added, deleted and moved; the selected cells of one column
  // renumbered, the selected cells filled (Dialogs.InputText asks); each one
  // undo step. With several rows selected, add and move only put the cursor
  // on the selection's edge row.
  void ParcAddClick();
  // Tab, Right or Down at the table's end: an empty row after the last, one
  // step as the row button's; false when none was added.
  bool AppendRowByKeySC();
  void ParcMoveClick(bool up);
  void RenumSelRubClick();
  // The lock of the description columns 2-10 (not kept in the settings).
  void LockColDescClick(bool locked);
  void UnlockColDesc();
  bool DescLocked() const { return FDescLocked; }
  // "+DelEntImob " with the selected rows' entities (message 144 without a
  // CAD); the CAD's "DELETED" clears them. False when nothing was sent.
  bool DelSelEntFromDwgClick();
  // The rows that request named (first, last); -1 while none is pending:
  // its "DELETED" clears those rows, wherever the user moved.
  std::array<int, 2> DelRequestRows{-1, -1};
  // The selection renumberable: two rows or more of one column other than
  // column 1 that may be changed, is enabled and has no button editor.
  bool CanRenumSelCells() const;
  // The selection is column 1 alone with an entity id in one of its cells.
  bool CanDelSelEntFromDwg() const;
  // The two menu items above enabled by the selection.
  void UpdateRenumButtons();
  // The selected cells of col renumbered from a start the user types
  // (prompt): nothing for a locked or disabled column, message 185 when the
  // selection misses it; column 2 renames the data sheets with
  // RenFilesFise. One undo step; true when the column was renumbered.
  bool RenumSelCellsOfCol(int col, const QString& prompt);
  QAction* LockColDescAction() const { return ActionLockColDesc; }
  // The zoom switch of the table's tool bar (null until made).
  QToolButton* ZoomSelButton() const { return ToolButtonUseZoomSel; }
  void ViewAllCooClick();
  void DelTypeImobClick();
  void BuildFilesButton(QWidget* parent, QLayout* bar);
  // The table's tool bars (SCWinRowsTools.cpp): the row commands and the
  // coordinates view; the row files' buttons into the group of the
  // comparison. Each button the face of the table menu's action (found by
  // its name): a short face, and the hint (none: the action's own).
  void BuildGridToolBarsSC(QWidget* parent, QLayout* bar);
  void BuildRowFileButtonsSC(QWidget* group);
  // After a load from files, inside its undo step: the work controls it
  // filled (sector number, zone, unit and destination) recorded against
  // their values before, so that Undo puts back the table and the work
  // together.
  void ShowReportSC(const QList<TCMReportLine>& report, bool clear);

  // The opening of a command of the window: nothing while busy, the hints
  // hidden, the work options panel closed and (with stopEdit) the cell
  // still being typed kept.
  bool RowCommandPrologue(bool stopEdit = true);

 private:
  void RapFisAtasClick();
  void CopyMoveFisAtasClick(bool move);
  void DelFisAtasClick();
  void RenumPointsClick();
  void ParcDelClick();
  void CompletSelRubClick();
  void ObsSelImobSC(bool del);
  void SortRegsClick();
  void AddContestFromFileClick();
  void BuildRowsMenuSC(QMenu* menu);
  bool ScanCommandPrologue();
  // The scanned-deeds folder of the options panel, when one is named, is
  // there (message 162 otherwise).
  bool ScanFolderIsThereSC();
  void AfterRowsChangedSC();
  QToolButton* ActionButtonSC(QWidget* group, const char* name, const char* action, int faceLine, const char* face,
                              int hintLine, const char* hint);
  void SetDefaultFileDialogsSC();
  TSCRowsHost& H;
  // The receiver of the part's menu items and buttons: their connections
  // end with the part.
  QObject FContext;
  bool FDescLocked = false;
  QAction* ActionLockColDesc = nullptr;
  QToolButton* ToolButtonUseZoomSel = nullptr;
  QAction* ActionRenumSelRub = nullptr;
  QAction* ActionDelSelEntFromDwg = nullptr;
  QToolButton* ToolButtonUndo = nullptr;
  QToolButton* ToolButtonRedo = nullptr;
  QString FLastObsImob, FLastDirCopyMove;
  TFilterDelActe FFilterDelActe;
};

}  // namespace plovit::cadastre::gui
