// PitBatch: what the batch PIT dialogs decide without widgets: the works of a
// range of multiple-cadastre rows with the folder and DWG file of each PIT
// plan, and the checks of "Desenaţi" and "Imprimaţi" that turn the chosen
// rows into the list of DWG files the editor's batch draws or prints (one
// entry per table row, empty for the rows it skips).
#pragma once

#include "BatchRange.h"
#include "GenValueOptVUD.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace plovit::cadastre { class TWorkRowStore; }
namespace plovit::cadastre {


// The range and the table it is read from, unchanged.
struct TPitBatchIn : TBatchRange {
  const cadastre::TWorkRowStore* Rows = nullptr;  // null: the CP entry
};

// One row of the works grid.
struct TPitWorkRow {
  QString NrLucr;
  QString Folder;  // relative to CaleLucr
  QString File;    // the DWG name, without folder
};

// The works of the range, one per table row; empty when the table is
// missing, empty or the range is not one of its data rows. Each work's
// folder is made under CaleLucr; rows whose properties do not load keep only
// their number.
std::vector<TPitWorkRow> PitWorkRows(const TPitBatchIn& in);

// The result of a check: MsgNo 0 when every row passed (Dwg then holds one
// entry per table row, fixed row included, or one entry for the CP entry),
// else the cadastral message (3046 no folder, 3047 no file) at grid row Row
// (1-based), or kPitMsgRepeat when the DWG of Row is that of OtherRow.
inline constexpr int kPitMsgRepeat = -2;
struct TPitCheck {
  int MsgNo = 0;
  int Row = -1, OtherRow = -1;
  QString Name;  // the full DWG name the message is about
  QStringList Dwg;
};

// "Desenaţi": the rows checked in order (grid rows, 1-based); a folder may
// be empty only for the CP entry.
TPitCheck PitCheckDraw(const std::vector<TPitWorkRow>& grid, const QList<int>& rows, const TPitBatchIn& in);
// "Imprimaţi": as above, and a DWG that does not exist asks askContinue
// (question 409); No stops there, Yes goes on with the row's entry left
// empty, so the batch never waits on a missing drawing.
TPitCheck PitCheckPrint(const std::vector<TPitWorkRow>& grid, const QList<int>& rows, const TPitBatchIn& in,
                        const std::function<bool(const QString& dwg)>& askContinue);

// The grid row (1-based) whose drawing is dwg, matched on the full name (two
// works may have one file name in different folders); -1 when none.
int PitGridRowOfDrawing(const std::vector<TPitWorkRow>& grid, const TPitBatchIn& in, const QString& dwg);

}  // namespace plovit::cadastre
