// The register of rectification requests and contestations of a sector work:
// a CSV text file the user names in the contestation options and opens in a
// spreadsheet. Line 1 holds the captions of the visible columns; every further
// line is one request, its number before the first separator (a line with the
// number alone is a number handed out and not yet filled).
//
// Allocation and writing read, change and write the file under one exclusive
// flock on it, and write through the safe save (beside, then renamed), so two
// windows or two processes never get the same number and a failed write leaves
// the register as it was. The encoding read is kept; an empty register is
// written in the ANSI code page. Headless: the outcome names the message the
// dialog shows.
#pragma once

#include <QChar>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>

#include "OptWorkVUD.h"

namespace plovit::cadastre {

// What a register operation ended with: Msg 0 on success, else the number of
// the error to show (2361 none set, 2362 missing, 2363 no request number, 2364
// another separator, 300 an open, lock, read or write failure) with its
// arguments.
struct TContestRegOutcome {
  int Msg = 0;
  QString Arg1, Arg2;
  bool Changed = false;  // the file was rewritten
  int64_t Number = 0;    // the number handed out by an allocation
  bool Ok() const { return Msg == 0; }
};

// Asked while another program holds the register (its flock, or LibreOffice's
// lock file beside it): true to look again, false to give up. No asker: give up
// at once.
using TRegInUseAsk = std::function<bool(const QString& fileName)>;

// LibreOffice's lock file beside a file (".~lock.NAME#").
QString ContestRegOfficeLock(const QString& fileName);

// 0 when the options name a register that exists; else 2361 or 2362.
TContestRegOutcome CheckRegisterFile(const QString& fileName);

// The number of a register line: the integer before the first separator (a
// text that is no integer, or one out of range, counts as 0).
int64_t ContestRegLineNumber(const QString& line, QChar sep);

// A header line that looks like another separator's (longer than 5
// characters without the separator).
bool ContestRegWrongSeparator(const QString& firstLine, QChar sep);

// The request line from the texts of the column kinds 1 to 13 (index kind - 1)
// by the visible columns, in column order: line breaks become blanks and
// blank runs are collapsed; a text column's value that a spreadsheet would
// take for a formula ("=", "+", "-", "@" first, not a number) gets a leading
// apostrophe.
QString ContestRegRequestLine(const QStringList& texts, const TRegEvidCols& cols, QChar sep);

// Hands out the next number: the header on an empty register, then the
// highest number + 1 on a line of its own.
TContestRegOutcome AllocateContestRegNumber(const QString& fileName, const TRegEvidCols& cols, QChar sep,
                                            const TRegInUseAsk& ask = {});

// Writes the request's line: replaces the lowest line holding the number when
// it differs, else appends it; an empty register gets the header first. The
// number is texts[0] trimmed (2363 when empty).
TContestRegOutcome SaveContestRegLine(const QString& fileName, const TRegEvidCols& cols, QChar sep,
                                      const QStringList& texts, const TRegInUseAsk& ask = {});

}  // namespace plovit::cadastre
