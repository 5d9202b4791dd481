// Work numbers of the multiple-cadastre table taken from the works register.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include "GenCMDocOpts.h"
#include "GenCMFromFiles.h"
#include "OptWorkVUD.h"
#include "PersAutVUD.h"
#include "RegLucrRowVUD.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// count numbers from first, each the one before with its numeric part
// increased by 1 and its zero padding kept (as the register numbers the rows
// it appends); a number without digits repeats.
QStringList CMNextWorkNumbers(const QString& first, int count);

struct TCMRegIn;

// Asks the register for one number per row of top..bottom (one request; the
// register appends the rows) and writes them into the work-number column,
// top to bottom, in one undo step. False, the table unchanged, when nothing
// was allocated (the register's report shown). With in, the rows' register
// texts go with the request: a register that could not hold them hands out
// no number.
bool AllocRegNumbersCM(TWorkRowStore& rows, int top, int bottom, const QString& regFile, const TRegLucrCols& cols,
                       const QString& table, QChar sep, const TCMRegIn* in = nullptr);

// What the register commands take of the editor.
struct TCMRegIn {
  QString regFile;       // the associated register
  TOptRegLucr reg;       // its columns and table name
  QChar sep = u';';      // the program's list separator
  TPersAut aut;          // the authorised surveyor
  double dataLucr = 0;   // the work date of the panel (days since 30.12.1899)
  QString fileCM;        // the open work file
  QString optFile;       // VUD.ini, the attribute names
  TCMDocOpts doc;        // the documentation options
};

// The 27 register texts of a data row; false (nothing) when the row's data
// does not load or its operation does not act on whole properties.
bool CMRegRowTexts(const TWorkRowStore& rows, int row, const TCMRegIn& in, QStringList& texts);

// The works of rows top..bottom saved into the register: the report starts
// with "SALVEAZĂ ÎN REGISTRUL DE LUCRĂRI" and has a line per row saved,
// bound to its work number. A register error ends the run (3033 once when
// the table is missing); a row whose number is not in the register gets
// error 3032 as its line. saved counts the rows written or found equal.
TCMReport SaveRowsInRegLucrCM(const TWorkRowStore& rows, int top, int bottom, const TCMRegIn& in, int* saved = nullptr);

// The register rows of the works of top..bottom exported as a new workbook:
// shown in the spreadsheet program, or saved as saveAs when given (false on
// an error of the workbook). The number of rows exported in rowsOut.
bool ExportRowsRegLucrXLCM(const TWorkRowStore& rows, int top, int bottom, const TCMRegIn& in,
                           const QString& saveAs = QString(), int* rowsOut = nullptr);

}  // namespace plovit::cadastre::editing
