// What the sector editor does with the short answers the CAD side sends
// back (the text of a copy-data message, whatever its code) and with the
// exchange file each answer leaves: the handles of a saved table ("DONE"),
// one outline ("POLY_SAVED") and the handles of deleted entities
// ("DELETED") and the plan sheets ("PLNS_SAVED"). Each answer is its own undo step; a file that is missing or not the expected record changes
// nothing in the table and the user is told.
//
// An outline request remembers the row it was asked for: the answer goes to
// that row even when the cursor moved while the CAD was busy.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace plovit::cadastre::editing {

class TSCEditor;

enum class TSCAnswer { None, Done, PlnsSaved, PolySaved, Deleted, FileSaved };
// The answer a received text is; None for any other text.
TSCAnswer SCAnswerOf(const QString& text);

// ---- "+SaveImob " and "DONE"
struct TSCImobRecord {
  QString handle;
  int row = 0;
  QStringList constr;  // the buildings' handles
};
struct TSCSaveImobAnswer {
  bool hasDwg = false;
  QString dwgFile;
  std::vector<TSCImobRecord> records;
};
// The answer read from its lines: an optional "DWG_FILE" pair, then records
// "PARC_IMOB", the land handle, the row number, building handles up to
// "ENDC" (or the end). A handle that is not hexadecimal or a row that is no
// number refuses the whole answer with why.
bool ParseSaveImobAnswerSC(const QStringList& lines, TSCSaveImobAnswer& out, QString* why = nullptr);

struct TSCDoneResult {
  bool read = false;      // the exchange file was there and its answer read
  bool changed = false;   // a handle, a description or the drawing changed
  QString dwgFile;        // the drawing the answer named (or the one given)
};
// "DONE": the exchange file read (and emptied) and its records written into
// their rows in one undo step: column 1 the land handle, the description
// rebuilt. A missing file or a refused answer reads nothing, keeps the
// modified state and tells the user (stderr too). Otherwise the modified
// state is cleared when nothing changed or the table came from the drawing,
// else set.
TSCDoneResult ReadSaveImobAnswerSC(TSCEditor& editor, const QString& currentDwg);

// ---- "POLY_SAVED"
// What an outline request remembered when it was sent.
struct TSCPolyRequest {
  int row = -1;
};
// The outline of the exchange file into the row of the request (column 1
// handle and outline, column 3 its area, the description rebuilt) as one
// undo step; false (told) when the request's row is no longer a data row
// or the file holds no outline.
bool ApplyPolySavedSC(TSCEditor& editor, const TSCPolyRequest& request);

// ---- "PLNS_SAVED"
// The plan sheets of the exchange file (emptied by the read) given to every
// data row in one undo step: column 15 takes the sheets the row's land lies
// on (the outline of column 1, else the land of its description; empty
// without either). The number of rows whose column 15 changed; 0 with no
// undo step when the file holds no sheet.
int ApplyPlnsSavedSC(TSCEditor& editor);

// ---- "DELETED"
// The handles after "DEL_ENTS" cleared from the rows top .. bottom that
// hold them in column 1 (outline and handle removed, the description's CAD
// handles cleared), all in one undo step; the exchange file is emptied.
// The number of rows changed.
int ApplyDeletedSC(TSCEditor& editor, int top, int bottom);

}  // namespace plovit::cadastre::editing
