// What the sector editor hands the CAD and Google Earth, without widgets:
// the lines of the drawn table of assigned numbers, the rows Google Earth
// cannot show, and the proposed name of a Google Earth file.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>

namespace plovit::frame {
class TPlovCfgFile;
}
namespace plovit::cadastre {
class TWorkRowStore;
struct TCfgTabNCA;
struct TGEModelArgs;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

// The table of assigned numbers: one line per property whose land has
// sub-parcels, its two data columns as the table's layout says, each
// followed by the bullet separator. Every description must read first: an
// empty one stops at its row with message 78, one that does not read with
// 77 (why: the reader's reason); no sub-parcel at all gives 729 (row -1).
struct TSCTabNCALines {
  QStringList lines;
  int msg = 0;  // 0: the lines are complete
  int row = -1;
  QString why;
};
TSCTabNCALines SCTabNCALines(const TWorkRowStore& rows, const TCfgTabNCA& tab);

// The first data row (skipping empty rows) that Google Earth cannot show:
// one without a land identifier or without an outline of three points or
// more; -1 when every row can be shown. col: the cell to put the user on
// (the land identifier when it is missing, else the handle).
int SCRowNotForGE(const TWorkRowStore& rows, int* col = nullptr);

// The transformation model Google Earth's co-ordinates are computed with, as
// the program configuration names it; its grid files below the program's
// folder.
TGEModelArgs SCGEModelArgs(const frame::TPlovCfgFile& cfg, const QString& programDir);

// The proposed name of a Google Earth file: the sector file's base name
// (else the drawing's) with ".kmz", "NrPost - " before it for the postal
// numbers ("NrPost.kmz" without either file); empty for the properties
// without either. A file in the dialog's start folder (initialDir; any
// folder when that is empty) is proposed by its name alone, else with its
// folder.
QString SCProposedGEFile(const QString& sectorFile, const QString& dwgFile, const QString& initialDir, bool nrPost);

}  // namespace plovit::cadastre::editing
