// The copy-data messages the multiple-cadastre editor answers, told apart
// without the window: the CAD side's answer texts ("DONE", "POLY_SAVED",
// "DELETED", the configuration and file flags) and the codes other
// instances send (10008 asks for unsaved work, 10010 selects a cell of the
// file, 10011 and 10012 report a new instance's progress, 10018 asks who
// holds a file). The window carries out the action; the result is what the
// message is answered with.
#pragma once

#include "EditingNames.h"

#include <QString>

namespace plovit::cadastre::editing {

inline constexpr quint64 kCMCodeAskModified = 10008;
inline constexpr quint64 kCMCodeIsModified = 10009;
inline constexpr quint64 kCMCodeSelectCell = 10010;
inline constexpr quint64 kCMCodeFileLoaded = 10011;
inline constexpr quint64 kCMCodeFormActive = 10012;
inline constexpr quint64 kCMCodeHoldsFile = 10014;
inline constexpr quint64 kCMCodeWhoHolds = 10018;

enum TCMCopyKind {
  ckNone,
  ckDone,        // a drawing's answer file to read
  ckPolySaved,   // a picked outline for the row that asked
  ckDeleted,     // the entities deleted from the drawing
  ckCfgSaved,
  ckCfgLoaded,
  ckCmdCancel,
  ckFileSaved,
  ckFileClosed,
  ckAskModified,  // sendModified: 10009 goes back with the file name
  ckSelectCell,   // col, row of the editor's own file
  ckFileLoaded,   // another instance opened its file
  ckFormActive,   // another instance was activated the first time
  ckHoldsFile,    // this editor holds the file asked for
};

// What the editor knows when a message comes.
struct TCMCopyState {
  QString fileName;  // the open work file (empty: none)
  bool modified = false;
  bool fileExists = false;
};

struct TCMCopyAction {
  TCMCopyKind kind = ckNone;
  quint64 result = 0;
  bool sendModified = false;  // 10009 with the file name to the sender
  int col = 0, row = 0;       // the cell of 10010
  quint64 request = 0;        // the batch request a numbered "FILE_SAVED 17" answers (0: a plain answer)
};

// The text is compared first (up to its first zero character), then the
// code; "FILE_SAVED" and "FILE_CLOSED" may carry a batch's request number
// after a blank. File names are compared as texts: whole path, letter case counts.
TCMCopyAction CMClassifyCopyData(quint64 code, const QString& text, const TCMCopyState& state);

}  // namespace plovit::cadastre::editing
