// InstrTexts: the language lines of the instrument link (the serial-port
// setup, receiving measurements, sending coordinates). The dialogs' own
// captions stand at their lines of the program's language object (below
// 1189); their messages and status texts at lines 7600 to 7699, read
// through a language object of the program's file without its line limit.
// Without a language file, or where a line is missing, the built-in
// Romanian text given by the caller stands.
#pragma once

#include <QString>

namespace plovit::survey {

inline constexpr int kInstrLangFirst = 7600;
inline constexpr int kInstrLangEnd = 7700;

// Lines of the program's language object.
enum TInstrLine : int {
  ilComGroup = 471,     // "Setari comunicatie seriala"; its hint the setup's caption
  ilInstrument = 565,   // "Instrument"
  ilSetCom = 566,       // "Setari port serial"
  ilRcvCom = 570,       // second part: "Receptioneaza"
  ilWait = 571,         // "Astept date"
  ilStopRcv = 572,      // "Stop receptie"
  ilDelAll = 573,       // "Sterge tot"
  ilTxCaption = 593,    // the caption of the sending dialog
  ilTxGroup = 594,      // "Transmite" (the destination group)
  ilTxToFile = 595,     // "în fisier"
  ilTxToPort = 596,     // "pe serial"
  ilTxButton = 597,     // "Transmite" (the button)
  ilRenCapt = 598,      // the rename prompt's caption
  ilRenPrompt = 599,    // the prompt's first part; its hint the second
  ilRecCaption = 860,   // the caption of the receiving dialog
  ilSave = 861,         // "Salveaza"
};

// Lines of the block 7600..7699: the dialogs' shared buttons, the link's
// failures ("..." stands for the port or the point), the status line.
enum TInstrBlockLine : int {
  ibOk = kInstrLangFirst + 0,
  ibCancel = kInstrLangFirst + 1,
  ibHelp = kInstrLangFirst + 2,
  ibClose = kInstrLangFirst + 3,
  ibOptions = kInstrLangFirst + 4,
  ibPortLabel = kInstrLangFirst + 5,      // "Port: "
  ibLabelPort = kInstrLangFirst + 6,      // "Port", "Baud rate", … the setup's six labels
  ibLabelBaud = kInstrLangFirst + 7,
  ibLabelData = kInstrLangFirst + 8,
  ibLabelStop = kInstrLangFirst + 9,
  ibLabelParity = kInstrLangFirst + 10,
  ibLabelFlow = kInstrLangFirst + 11,
  ibParity = kInstrLangFirst + 12,        // the five parities, "None" … "Space"
  ibFlow = kInstrLangFirst + 17,          // the three flow controls
  ibErrEmptyName = kInstrLangFirst + 20,  // no serial port named
  ibErrNotFound = kInstrLangFirst + 21,   // port ... missing
  ibErrInUse = kInstrLangFirst + 22,      // port ... held by another program
  ibErrPermission = kInstrLangFirst + 23, // port ... not allowed
  ibErrStop15 = kInstrLangFirst + 24,     // 1.5 stop bits on port ...
  ibErrBadSetting = kInstrLangFirst + 25, // port ... refuses a setting
  ibErrOpen = kInstrLangFirst + 26,       // port ... cannot be opened
  ibErrGone = kInstrLangFirst + 27,       // stored port ... no longer present
  ibErrNoPorts = kInstrLangFirst + 28,    // position ... beyond the port list
  ibErrTimedOut = kInstrLangFirst + 29,   // bytes not sent before close on ...
  ibErrWrite = kInstrLangFirst + 30,      // writing to port ... failed
  ibErrNoSpace = kInstrLangFirst + 31,    // point ... : field ... too short
  ibErrStopped = kInstrLangFirst + 32,    // sending stopped after ... points
  ibErrSave = kInstrLangFirst + 33,       // file ... not written
  ibErrPdfNotMade = kInstrLangFirst + 34, // the PDF could not be made (the reason of ibErrSave)
  ibStatusIdle = kInstrLangFirst + 40,    // "Port closed"
  ibStatusOpen = kInstrLangFirst + 41,    // "Port ... open"
  ibStatusBytes = kInstrLangFirst + 42,   // "... bytes received"
  ibStatusLast = kInstrLangFirst + 43,    // "last byte ... s ago"
  ibStatusNone = kInstrLangFirst + 44,    // "no byte yet"
  ibSaveFilter = kInstrLangFirst + 45,    // "Text files (*.txt)"
  ibSent = kInstrLangFirst + 46,          // "... points sent"
};

// The caption (first part) and the hint (second part) of a line.
QString InstrCapt(int line, const char* builtin);
QString InstrHint(int line, const char* builtin);
// The caption with each "..." replaced in turn by the arguments.
QString InstrText(int line, const char* builtin, const QStringList& args);

}  // namespace plovit::survey
