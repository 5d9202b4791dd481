// The answer of the CAD side after it drew the multiple-cadastre table: the
// drawing it used ("DWG_FILE" and its name, first) and for each row it drew
// a "PARC_IMOB" record with the land polyline's handle, the row number and
// three handle lists (the first property's buildings up to "ENDC", the
// later properties' land polylines up to "ENDS", their buildings up to
// "ENDU"). Each record goes to the row it names, never to the row that is
// current when the answer comes.
//
// The answer file can be written by any program: a handle that is not a
// hexadecimal entity handle, a row number that is not a number, or more
// data than a table holds refuse the whole answer with the reason, and
// nothing changes.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

struct TCMAnswerRecord {
  QString handle;
  int row = 0;
  QStringList constr, teren, constrOther;
};

struct TCMDrawAnswer {
  bool hasDwg = false;
  QString dwgFile;
  std::vector<TCMAnswerRecord> records;
};

// One "PARC_IMOB" record of a CAD answer: the land polyline's handle, the
// row number and one handle list per end marker.
struct TCadParcRecord {
  QString handle;
  int row = 0;
  std::vector<QStringList> lists;
};
struct TCadParcAnswer {
  bool hasDwg = false;
  QString dwgFile;
  std::vector<TCadParcRecord> records;
};
// An answer in that layout ("DWG_FILE" and the drawing's name first, when
// given), each record's lists read up to the markers of ends in turn; a
// record cut short by the end of the lines ends there. With emptyRowIsZero an
// empty row line is row 0, else it refuses the answer like any row line that
// is not a number; a handle that is not a hexadecimal entity handle, or more
// records or handles than a table holds, refuse it too. False with why set
// for a refused answer (out unchanged).
bool ParseCadParcAnswer(const QStringList& lines, const std::vector<const char*>& ends, bool emptyRowIsZero,
                        TCadParcAnswer& out, QString* why = nullptr);

// The answer read from its lines; false with why set for a refused one.
bool ParseDrawAnswerCM(const QStringList& lines, TCMDrawAnswer& out, QString* why = nullptr);

// What applying the answer did.
struct TCMAnswerApplied {
  bool changed = false;     // the drawing name, a handle or a description changed
  bool dwgChanged = false;
  int rowsWritten = 0;      // records whose row is a data row
};
// The records written into their rows (column 1 the handle, column 10 the
// handles of the properties), in one undo step; rows outside the data rows
// are skipped. With clearLabels every outline forgets its label position.
TCMAnswerApplied ApplyDrawAnswerCM(TWorkRowStore& rows, const TCMDrawAnswer& answer, const QString& currentDwg,
                                   bool clearLabels);

// The table's modified state after a drawing: a table read from the drawing
// data is saved by it (not modified); a change marks it; a drawing that
// changed nothing keeps the state the table had before.
bool CMModifiedAfterDrawing(bool modifiedBefore, bool changed, bool dataIsFromCad);

// The lines another program left in the exchange file f, which is then
// emptied (0 bytes, never deleted: the CAD side keeps the name). A file still
// in use after waitMs is left as it is: the reason goes to fail and the user
// is told. Nothing when the file is missing or cannot be read.
QStringList TakeExchangeFileLines(const QString& f, int waitMs, const std::function<void(const QString&)>& fail);

}  // namespace plovit::cadastre::editing
