// What the UAT editor's steps read of its table, its panel and the CAD's
// answers, worked out without widgets: whether a row names a sector file,
// the sector folder the rows' files are resolved in, the second folder the
// land-title search looks in, the options a row is filled with, the unit of
// the first of several sector files, and the drawing's "DONE", "DELETED" and
// "POLY_SAVED" answers taken into the rows that asked.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <optional>

#include "UATDrawAnswers.h"
#include "UATMessages.h"
#include "UATSectorRows.h"

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// No data row of the sector table names a sector file (column 12).
bool UATNoRowHasFile(const TWorkRowStore& rows);
// The sector folder of the work as the rows' files are resolved in, with its
// trailing "/"; empty while no sector folder is given.
QString UATSectorDir();
// The options of the documentation options in use that fill a row from its
// sector file.
TUATRowFillOptions UATRowFillOptionsInUse();
// The second folder of the land-title search: the open UAT file's folder,
// else that of the drawing the data came from (dwgFile as the panel names
// it); empty when neither file is there.
QString UATFindDBSecondFolder(const QString& uatFile, const QString& dwgFile);

// "DONE" from sender: nothing unless a drawing of the table was asked of that
// window; then the exchange file read and emptied and the handles it names
// written into the sector rows.
std::optional<TUATDoneResult> TakeDoneAnswerUAT(TUATCadRequests& requests, WindowHandle sender,
                                                const QString& exchFile, TWorkRowStore& rows);
// "DELETED" from sender: nothing unless a deletion was asked of that window;
// then the identifiers of the exchange file cleared from the rows it named
// and the file emptied. The number of rows cleared.
std::optional<int> TakeDeletedAnswerUAT(TUATCadRequests& requests, WindowHandle sender, const QString& exchFile,
                                        TWorkRowStore& rows);

// "POLY_SAVED" from sender: nothing unless a polyline was asked of that window
// for a row (Asked false). Then the outline of the exchange file becomes the
// row's, with its handle and its area, in one undo step (Row: the row written;
// -1 with Why when the row is gone or the file holds no outline).
struct TUATPolyTaken {
  bool Asked = false;
  int AskedRow = -1;  // the row the polyline was asked for
  int Row = -1;
  QString Why;
};
TUATPolyTaken TakePolySavedUAT(TUATCadRequests& requests, WindowHandle sender, const QString& exchFile,
                               TWorkRowStore& rows);

// The first existing file of files in logical order whose work reads, with
// its unit's SIRUTA; nothing when none reads.
std::optional<int32_t> UATSirutaOfFirstFile(const QStringList& files, QString& first);

}  // namespace plovit::cadastre::editing
