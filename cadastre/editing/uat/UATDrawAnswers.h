// What the UAT editor sends the CAD before its drawing commands and what it
// does with the answers (module UATDrawAnswers): the request of
// "+DelEntImob ", the "DONE" answer of "+SaveSect " and "+SaveAllImob "
// (the handles of the saved outlines into column 1 of the sector table or
// of the limits table) and the "DELETED" answer (the deleted outlines
// cleared from the chosen rows).
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// The request of "+DelEntImob ": the window handle twice, in decimal, then
// the non-empty column-1 identifiers of rows top..bottom in order.
QStringList UATDelEntRequest(uint64_t ownHandle, const TWorkRowStore& rows, int top, int bottom);

struct TUATDoneResult {
  bool HasDwg = false;
  QString DwgFile;   // the drawing the answer named
  int Written = 0;   // column-1 cells given a handle
  bool Changed = false;
};
// "DONE": the answer's lines ("DWG_FILE" and the drawing first, when there;
// then records "PARC_IMOB", handle, row number, ..., "ENDC"). A row number
// from 1 up to the last data row of the sector table names that row; one at
// or beyond the table's row count names the limits table's row (number less
// the sector table's row count); others are ignored. Each table one undo
// step. Changed: a cell got another handle.
TUATDoneResult LoadSavedSectEntities(const QStringList& lines, TWorkRowStore& sectors, TWorkRowStore* limits);

// "DELETED": with more than one line and "DEL_ENTS" first, every following
// identifier clears the first row of top..bottom whose column 1 is exactly
// that identifier: column 1, its outline and column 3, all one undo step.
// The number of rows cleared.
int UATApplyDeleted(const QStringList& lines, TWorkRowStore& rows, int top, int bottom);

// ---- Google Earth
enum class TUATGEKind { Sectors, NrPost, Intravilan, Extravilan, All };
// The property selector of the writer: 1 built-up area, 0 outside it, -1 all.
int8_t UATGEImobSelector(TUATGEKind kind);
// The name offered for a Google Earth file: the UAT work file's name, else
// the drawing's, with ".kmz"; the postal numbers prefixed "NrPost - ", the
// properties "Intravilan - ", "Extravilan - " or "Tot - "; with no name
// to start from the prefix alone ("NrPost", "Tot" ...) or, for sectors, none.
QString UATGEFileName(TUATGEKind kind, const QString& uatFile, const QString& dwgFile);

}  // namespace plovit::cadastre::editing
