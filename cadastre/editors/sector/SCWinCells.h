// The record cells of the sector editor's window: their "···" buttons, the
// windows they open for a row (persons, deeds, registrations, contests, the
// description, the accepted warnings) and what those windows' saves write
// back into the row.
#pragma once

#include <QObject>
#include <functional>

#include "FrmRidAV.h"
#include "RowBinding.h"
#include "RowWindow.h"
#include "SCWinCellsHost.h"

namespace plovit::cadastre::gui {

class TSCWinCells {
 public:
  explicit TSCWinCells(TSCCellsHost& host) : H(host) {}
  // The accepted messages' dialog a test puts in place of the real one: it
  // gets the items and answers whether they were saved.
  std::function<bool(TStringList& items, bool& changed)> MsgAcceptDialog;

  void BuildRecsMenuSC(QMenu* menu);
  QWidget* OpenContestsSC(int row);
  // The persons (11), deeds (12) or registrations (13) window of a row: one
  // per row, brought forward when open; a save writes the cell (and the
  // references it moves) as one undo step, only when something changed.
  void OpenRowWindowSC(int col, int row);
  // The "···" buttons of the record cells (columns 10 to 14 and 17): each
  // opens the window of its column for the current row, as a double click
  // on the cell does (false for a column without one).
  bool ButtonCellClickSC(int col);
  void ButtonCellEditorTitlPersClick();
  // The description window of a row (column 10), unless the description
  // columns are locked.
  // The accepted warnings of a row (column 17, a double click) in the list
  // dialog, where they can be removed or reordered; a saved change is one
  // undo step. True when the cell changed.
  bool MsgAcceptClickSC(int row);
  // An editing window of the table shown: brought to the front, message 269
  // given, true (the command that asked does nothing).
  bool EditWindowsAreOpenSC();
  void QueueButtonCellClickSC(int col);
  bool TypingInCellSC() const;

 private:
  // The criteria of the last deletion of registrations.
  TFilterDelReg FFilterDelReg;
  void ToolButtonAddNewRegClick();
  void ToolButtonDelRegClick();
  void ToolButtonAddAdrPersClick();
  void SortPersRunSC(bool byShare);
  void ToolButtonAddDeedClick();
  void CarryPersonsSC(int row, const QString& persons);
  // The save callbacks of the row windows (sender, column, row, the
  // window's whole list): persons and deeds repair the row's references.
  void OnPersSaved(QWidget* sender, int col, int row, const QString& str);
  void OnActeSaved(QWidget* sender, int col, int row, const QString& str);
  void OnRegSaved(QWidget* sender, int col, int row, const QString& str);
  // The contests window hands back its list, written through the row's record.
  void OnContestSaved(QWidget* sender, int row, const TRowPart& contests);
  void OnDescImobSaved(QWidget* sender, int col, int row, const QString& str);
  void OpenDescImobSC(int row);
  TSCRefWindows RefWindowsSC();
  // The work's document as the row windows read it: null once the part ends.
  TRowDocument RowDocumentSC();
  void RowCellSavedSC();
  TSCCellsHost& H;
  // The receiver of the part's menu items and timers, and the mark the row
  // windows read the work's document through: both end with the part.
  QObject FContext;
  // A button's click runs once the click is over; a second click meanwhile
  // (the button's double click) opens nothing more.
  bool FButtonCellClickPendingSC = false;
};

}  // namespace plovit::cadastre::gui
