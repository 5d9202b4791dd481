// The instrument table as the Instrument page edits it, without widgets: the
// list with its selection (add, delete, move, the toolbar's states), the
// clipboard block of one instrument (17 lines, each ended by CR LF), the
// characters "Format date" allows, and the serial ports kept by name beside
// their list index so that another machine's port list does not silently name
// another port.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

#include "FisInstr.h"

namespace plovit::config {

// The clipboard (and file) block of one instrument.
QString InstrClipboardText(const InstrRec& r);
// True when the text may be pasted as an instrument: its first 10 characters
// are "Instrument".
bool IsInstrClipboardText(const QString& text);
// The instrument of a pasted block; nothing when the text is not a block or
// has 16 lines or fewer. Indexes that are no number read as 0, flags are true
// only for "1".
std::optional<InstrRec> ParseInstrClipboard(const QString& text);

// "Format date": the characters allowed, the added text of error 119 that
// names them, and the text left when the field is left (every other character
// a blank).
bool IsFormatDateChar(QChar c);
QString FormatDateAllowedText();
QString CleanFormatDate(const QString& text);
// The error message of a refused key in "Format date".
inline constexpr int kMsgFormatDateKey = 119;
// The confirmation asked before deleting an instrument.
inline constexpr int kMsgDeleteInstr = 505;

// The list of the page over a table of instruments: the selection is the
// index shown (-1: none); each change leaves the selection where the page
// puts it. The port names, when given, are kept in step with the table (one
// per instrument, moved and deleted with it).
class TInstrTable {
 public:
  explicit TInstrTable(QList<InstrRec>& list, int selected = -1, QStringList* ports = nullptr);

  int Count() const { return int(FList.size()); }
  int Selected() const { return FSel; }
  const InstrRec& At(int i) const { return FList[i]; }
  // The record the page shows: the selected one, or a new instrument's values.
  InstrRec Shown() const;
  void Select(int i) { FSel = i >= 0 && i < Count() ? i : -1; }

  // A new instrument at the end, selected; its index.
  int Add();
  // The selected instrument removed; the entry at the same index (or the new
  // last one) selected, none when the list is empty. False without selection.
  bool Delete();
  bool MoveUp();
  bool MoveDown();
  // Leaving the name: a trimmed name that is not empty renames the selected
  // instrument; false (and the old name to show again) otherwise.
  bool Rename(const QString& name);
  // The fields shown stored into the selected instrument.
  void Store(const InstrRec& shown);
  // A pasted block added as a new instrument (selected); false when the text
  // is no block.
  bool Paste(const QString& text);

  // The toolbar.
  bool CanMoveUp() const { return FSel > 0; }
  bool CanMoveDown() const { return FSel >= 0 && FSel < Count() - 1; }
  bool CanDelete() const { return FSel >= 0; }

 private:
  QList<InstrRec>& FList;
  QStringList* FPorts = nullptr;
  int FSel = -1;
};

// A serial port as an instrument keeps it: the index in the port list of the
// machine that stored it and the port's name.
struct TInstrPortShown {
  int Index = -1;      // the entry to select in this machine's list; -1 none
  QString Missing;     // the stored name when this machine has no such port
};
// The port to show for a stored index and name on this machine's port list:
// the name wins over the index; a name not present is shown as missing and
// never replaced by the port at the stored index. Without a stored name the
// index is used as it is.
TInstrPortShown ResolveInstrPort(int storedIndex, const QString& storedName, const QStringList& ports);

// The port names of the instruments, one line per instrument in table order,
// kept in a file beside "Instrument.def" whose name ends in ".ports" in place
// of ".def" (the definition file keeps its own layout). Reading gives exactly
// count names (empty where none is stored); writing goes through the safe save.
QString InstrPortsFileName(const QString& instrDefFile);
QStringList ReadInstrPorts(const QString& file, int count);
bool WriteInstrPorts(const QString& file, const QStringList& ports);

}  // namespace plovit::config
