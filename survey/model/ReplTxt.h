// ReplTxt: the text-replacement table behind RPL — the entity identifiers and
// texts the CAD wrote into the exchange file, the new texts the user gives,
// and the answer of the changed pairs written back for the CAD.
#pragma once

#include "SafeSave.h"

#include <QByteArray>
#include <QList>
#include <QString>

namespace plovit::survey {

struct TReplRow {
  QString id, oldText, newText;
  bool Changed() const { return newText != oldText; }
};

// The longest text the drawing's single-line text takes: a prefix or suffix
// never makes a new text longer (an existing longer text is never cut).
inline constexpr int kReplTextMaxLen = 255;
// The longest new text typed into the table.
inline constexpr int kReplTypedMaxLen = 60;
// What the new-text editor of a row accepts: kReplTypedMaxLen, or the row's
// present text when that is already longer (it is never cut).
int ReplEditLimit(const TReplRow& row);

// The pairs of the exchange file's bytes (encoding by their mark, ANSI
// without one): line 2i the identifier, 2i + 1 the text; an odd last line is
// ignored. The new text starts as the old one.
QList<TReplRow> ReadReplPairs(const QByteArray& bytes);

// Some row with an old text has a different new text.
bool HasReplacements(const QList<TReplRow>& rows);

// Puts the affix before (prefix) or after every non-empty new text; a row
// whose text would pass kReplTextMaxLen is left as it was. Returns how many
// rows were left so.
int AddReplAffix(QList<TReplRow>& rows, const QString& affix, bool prefix);

// The characters of the changed rows' new texts that the ANSI code page
// cannot hold (after comma-below letters become cedilla letters), each once,
// in order of appearance; empty when the answer is written as typed.
QString ReplUnmappableChars(const QList<TReplRow>& rows);
// The answer: identifier and new text of every changed row, in the ANSI code
// page without a byte-order mark, every line ended by CR LF.
QByteArray ReplAnswerBytes(const QList<TReplRow>& rows);
TSaveResult SaveReplAnswer(const QString& fileName, const QList<TReplRow>& rows);

// The closing call the CAD receives after Replace.
inline constexpr char kReplClosingCall[] = "(SetReplTxt)";

}  // namespace plovit::survey
