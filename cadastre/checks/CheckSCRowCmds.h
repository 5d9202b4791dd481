// What the sector message window does to the editor's table and to the
// world around it, without widgets: accepting warnings into the accepted-
// messages column (17, or 12 in a UAT table), marking, clearing and moving
// the rows the messages name, writing a value a message carries, the list
// of CAD handles for the drawing's side, the text and argument list that
// reach another sector window or a new editor process, which files open
// with the desktop, and the summary lines at the end of a run.
//
// Each change of the table is one undo step of its history. A sector
// message names its rows by index and by the land identifiers they held
// when it was made, so it still finds its property after the table was
// sorted (MsgRowSC).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

#include "GenValueOptVUD.h"
#include "MsgItemSC.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::sc {

// Records on a message the land identifiers of its row and second row
// (rows without one stay named by index).
void StampMsgRowIdsSC(TMsgItem& item, const std::function<QString(int row)>& idTerenOfRow);
void StampMsgRowIdsSC(TMsgItem& item, const TWorkRowStore& table);
// The data row a message names now: its own row while that row still holds
// the land identifier the message recorded, else the first row holding it,
// -1 when no row does (the property was deleted) or the row is outside the
// table. A message without a recorded identifier keeps its index. The second
// row likewise (its index when it had no identifier).
int MsgRowSC(const TWorkRowStore& table, const TMsgItem& item);
int MsgRowNextSC(const TWorkRowStore& table, const TMsgItem& item);
// A copy of the message with both rows as MsgRowSC/MsgRowNextSC find them
// (a row no longer found becomes -1).
TMsgItem ResolvedMsgSC(const TWorkRowStore& table, const TMsgItem& item);

// The accepted-messages column of the mode's table.
int AcceptedColSC(TModeVUD mode);
// A warning numbered 500 to 562 naming a data row of the table.
bool IsAcceptableWarningSC(const TMsgItem& item, const TWorkRowStore& table);

// Accepts each acceptable warning into its row's accepted list (order kept,
// no number twice, the new one last), all in one undo step. A cell whose
// list already holds the number is not written, so an action that changes
// nothing leaves the table unmodified. The number of warnings accepted.
int AcceptWarningsSC(TWorkRowStore& table, TModeVUD mode, const std::vector<const TMsgItem*>& items);
// The acceptable warnings of items numbered as number.
std::vector<const TMsgItem*> WarningsNumbered(const std::vector<const TMsgItem*>& items, int number,
                                              const TWorkRowStore& table);

// Clears every mark (the tag of column 0), then marks each data row a
// message names (a message that is not a plain line). The number of marked
// data rows.
int MarkMsgRowsSC(TWorkRowStore& table, const std::vector<const TMsgItem*>& items);

// Clears the cells of every marked row (every column, locked ones too in a
// UAT table) and its drawn outline in one undo step; the rows stay. With
// handles, the row's polyline handle (column 1) and, in a sector table, the
// CAD handles of the property's parcels (column 10) are appended in row
// order. The marks are cleared. The number of cleared rows; lastRow the last.
int DeleteMarkedRowsSC(TWorkRowStore& table, TModeVUD mode, QStringList* handles, int* lastRow);

// Moves the marked rows before the others in one undo step: first the
// marked rows in table order, then the others in their order. Nothing when
// none or every data row is marked. The marks are cleared. The number moved
// (the rows from the first data row on are then the moved ones).
int MoveMarkedRowsToTopSC(TWorkRowStore& table);

// The exchange file's bytes for the drawing's side: the lines joined by
// CR LF, as UTF-16 LE with its byte-order mark.
QByteArray ExchangeListBytes(const QStringList& lines);

// Writing the value a message carries into its cell.
enum TCarryResult { crOutside, crLocked, crUnchanged, crWritten };
// The cell (Col, Row) takes CellValue when it differs; in a sector table a
// value of column 4 that is a number also becomes the legal area of the
// property in column 10 (a cell without a readable property stays as it
// is). Both writes form one undo step. A locked column is not written.
TCarryResult WriteCarriedValueSC(TWorkRowStore& table, TModeVUD mode, const TMsgItem& item);

// A file name as the sector windows compare it: absolute, symbolic links
// followed, the letter case kept (a missing file: its absolute clean path).
QString CanonicalFileSC(const QString& fileName);
// The copy-data text of code 10010: "col;row;file" and its reader (the file
// compared by CanonicalFileSC).
QString CellOfFileText(int col, int row, const QString& fileName);
bool ReadCellOfFileText(const QString& text, int& col, int& row, QString& fileName);
// The arguments of a new sector editor that opens the file and selects the
// cell: "/SC", the file, the column, the row and the owner's window handle.
QStringList NewSectorEditorArgs(const QString& fileName, int col, int row, quint64 ownerWindow);
// Whether a file named in the data is opened with the desktop's program for
// it (documents and images); any other file is only shown in its folder.
bool OpensWithDesktop(const QString& fileName);

// A column's caption on one line, as the messages name it: a line break
// after a hyphen joins the word again, any other line break becomes a blank,
// blanks collapsed and trimmed ("SUPRA-\r\nFAŢA\r\nDIN ACTE" gives
// "SUPRAFAŢA DIN ACTE").
QString ColCaptionOneLineSC(const QString& caption);

// The place a message names in the drawing of a UAT: only in UAT mode and
// only when none of its four coordinates is zero.
bool HasExtentSC(TModeVUD mode, const TMsgItem& item);
// The box Google Earth is moved to: 20 x 20 centred on the first corner when
// both corners coincide (within 1e-8), else the two corners as minimum and
// maximum.
TMinMaxRec GEZoomBoxSC(const TMsgItem& item);
// The folder of the Google Earth view of a message's property.
QString GEZoomFolderSC();

// The counters of a run as the summary reads them.
struct TRunSummarySC {
  bool AllDone = false;  // the run ran to its end (not stopped)
  bool StopAtFirstError = false;
  bool HasMessagesErr = false;
  int CountMsgErr = 0, CountMsgErrAccept = 0, CountMsgConfirm = 0, CountMsgAtent = 0, CountMsgAtentAccept = 0;
  qint64 ElapsedMs = 0;
};
struct TSummaryLine {
  QString Text;
  bool Bold = false;
};
// hours:minutes:seconds.milliseconds, two digits each and three for the milliseconds.
QString ElapsedTextSC(qint64 ms);
// The lines written at the end of a run, in order: the separator, the
// verdict (bold), the count lines above 0 (a finished run only), the time
// and an empty line.
std::vector<TSummaryLine> RunSummaryLinesSC(const TRunSummarySC& run);

}  // namespace plovit::cadastre::sc

namespace plovit::cadastre::sc {

// The texts of the run's summary and count lines, lines 6000 + id of the
// language file. The checks hold no language object: the window hands in a
// reader of its block (an empty answer keeps the built-in Romanian text).
enum TTextSC : int {
  tscSeparator = 0, tscValid = 1, tscInvalid = 2, tscStopped = 3, tscCountErr = 4, tscCountErrAccept = 5,
  tscCountConfirm = 6, tscCountAtent = 7, tscCountAtentAccept = 8, tscElapsed = 9, tscSector = 10,
  tscChildImob = 11, tscNotChecked = 12, tscCount = 13
};
inline constexpr int kTextsSCLangFirst = 6000;
QString TextSC(TTextSC id);
QString BuiltInTextSC(TTextSC id);
// Sets the reader of language lines (none: the built-in texts).
void SetTextsReaderSC(std::function<QString(int line)> reader);

}  // namespace plovit::cadastre::sc
