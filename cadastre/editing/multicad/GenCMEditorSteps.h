// The multiple-cadastre editor's own steps over the shared row routines:
// the end of an in-place cell edit, rows pasted from another kind of table,
// the save of a per-row window, and works added or updated from exchange
// files. Each takes the editor for its rows, its data-row test and its
// modified mark.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>

#include "GenCMFromFiles.h"
#include "PersAutVUD.h"
#include "WorkUndo.h"

namespace plovit::cadastre::editing {

struct TCMPersCarry;

class TCMEditor;

struct TCMCellExit {
  QString Text;          // what the cell holds now
  bool Beep = false;     // a typed measured area was replaced by the outline's
};

// The exit of the edit of cell (col, row): iniCellEmpty whether the cell was
// empty at the start of the edit (columns 7 and 9). The cell is written and
// the description rebuilt in one undo step, which is the work's mark: a text
// the column keeps as the cell already held it changes nothing and leaves no
// step. showNotIdStrada: the setting of the street-type warning, cleared
// when the user stops it.
TCMCellExit CellExitEditCM(TCMEditor& editor, int col, int row, const QString& text, bool iniCellEmpty,
                           bool& showNotIdStrada);

// Rows pasted from another kind of table take this table's columns, within
// the pasted block: a sector's single property becomes a property list and
// its working notes (16) move to column 15; a UAT row's notes (11) move to
// column 15; this table's own file-data cells (14) are rewritten in the
// current form. rawNotes, when given, holds per pasted row the sector's
// notes as the clipboard text had them (this table's column 16 reads only
// warning numbers). Recorded edits; the number of cells changed.
int AdaptPastedRowsCM(TCMEditor& ed, uint8_t clipKind, int left, int top, int right, int bottom,
                      const QStringList* rawNotes = nullptr);

// The save callback of the editor's per-row windows (column fixed by the
// window: 10 description, 11 persons, 12 deeds, 13 supplementary
// information, 14 file data): when the text differs from the cell, it is
// written as one undo step and the editor marked modified; a persons list
// also offers each of its persons to the other rows, in the same step.
// False when nothing was written (the same text, or no such data cell).
// carry follows the persons offered to the other rows.
bool OnRowWindowSavedCM(TCMEditor& editor, int col, int row, const QString& text, TCMPersCarry* carry = nullptr);

// One row per file after the last non-empty row (the table grows).
TCMFilesRun AddImobFromFiles(TCMEditor& editor, const QStringList& files, const TCMFilesRunIn& in = {});
// Each file's row looked for (work number, electronic identifier, cadastral
// number, street with postal number, tarla with parcel) and updated; a file
// of another unit asks question 359 once for the run; files not found are
// appended after question 357, each first looked for again among the rows
// appended (question 360 with its apply-to-all box; Cancel ends the step).
// takeFileParcels off keeps the parcels the rows described; skipProperty
// (the description columns locked) leaves columns 2 to 10 of found rows.
TCMFilesRun UpdateImobFromFiles(TCMEditor& editor, const QStringList& files, bool takeFileParcels,
                                  bool skipProperty, const TCMFilesRunIn& in = {});

// The work files among dropped names (a folder gives its work files, its
// sub-folders included, in name order); others gets the other existing files.
QStringList CMDroppedWorkFiles(const QStringList& names, QStringList* others);

// The caption of a column as the table's header shows it, on at most three
// lines ("\r\n" between them); none past the last column.
QString CMHeaderCaption(int col);

// The place of the works (SIRUTA code and land destination) changed in the
// work panel, as one step: set puts a place into the panel. The first redo,
// as the step is pushed, finds the new place there already.
class TCMPanelPlaceStep : public TWorkCommand {
 public:
  TCMPanelPlaceStep(std::function<void(int, int)> set, int oldSiruta, int oldDest, int newSiruta, int newDest)
      : FSet(std::move(set)), FOldS(oldSiruta), FOldD(oldDest), FNewS(newSiruta), FNewD(newDest) {}
  void Redo() override {
    if (FApplied) FSet(FNewS, FNewD);
    FApplied = true;
  }
  void Undo() override { FSet(FOldS, FOldD); }

 private:
  std::function<void(int, int)> FSet;
  int FOldS, FOldD, FNewS, FNewD;
  bool FApplied = false;
};

// The authorised person of the work changed from the options, as one step:
// undo and redo put either person back through apply (into the work and its
// panel).
using TCMPersAutStep = TSetValueCommand<TPersAut>;

}  // namespace plovit::cadastre::editing
