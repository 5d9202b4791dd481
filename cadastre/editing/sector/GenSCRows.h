// The small answers about a row of the sector table that many commands ask
// (its outline, its description as a property of the sector, its data-sheet
// scan, its scanned title, the row of a property), and the states of the
// table's menus and buttons that follow the table. Reading only: a cell that
// does not read counts as absent and nothing is reported.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QStringList>
#include <memory>

namespace plovit::cadastre {
class TImobil;
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

bool RowHasParcela(const TWorkRowStore& rows, int row);
// Column 10; with convert, a multiple-cadastre description (a whole list of
// properties) becomes its first property, of the sector kind "CG". A text
// that does not read comes back unchanged.
QString GetDescImobSC(const TWorkRowStore& rows, int row, bool convert);
// The first property of a multiple-cadastre description as a sector row's
// property (the kind "CG"), for the row's record to write; none when the
// cell is empty, holds the sector's one property already or does not read.
std::unique_ptr<TImobil> SectorPropertyOfRow(const TWorkRowStore& rows, int row);
// The scan of the signed data sheet of the row's property; empty when none.
QString GetScanFileFisaDate(const TWorkRowStore& rows, int row);
// The CAD handles of the row's parcels; false when the description does not read.
bool GetRowLstCadHnd(const TWorkRowStore& rows, int row, QStringList& handles);

// The scanned title of the row: a deed whose number is one of the title
// numbers of column 9 and whose scan exists wins; else each title number is
// looked for as a PDF in the two folders; error 276 names the last one not
// found. Both outputs empty when the row has no title number.
void FindTitleScanFile(const TWorkRowStore& rows, int row, const QString& folder1, const QString& folder2,
                       QString& file, QString& error);

// One entry per table row (entry 0 the header): the IE and cadastral
// numbers of each row's property, in capitals; empty entries for a
// description that does not read.
void FillLstIdentNr(const TWorkRowStore& rows, QStringList& ie, QStringList& cad);

// The criteria of the identification of a row when properties are updated.
struct TSCFindCriteria {
  bool Active = false;
  bool CritIdTeren = true, CritNrIE = true, CritNrCad = true, CritStrNrPost = true, CritTarlaParc = true;
};
// The first data row that a criterion finds, the criteria tried in order
// (land identifier, IE, cadastral number, street with postal number, tarla
// with parcel; the last two only for rows without IE and cadastral
// numbers); -1 when none. Ş/Ș and Ţ/Ț match alike in streets.
int FindRowIdentImob(const TWorkRowStore& rows, const TSCFindCriteria& crit, const QString& idTeren,
                     QString nrIE, QString nrCad, QString street, QString nrPost, QString tarla, QString parcel,
                     const QStringList& ie, const QStringList& cad);
// The first data row whose column 2 equals the text (case counts); -1 when none.
int FindRowByIdTeren(const TWorkRowStore& rows, const QString& idTeren);

// The preview items of the current row; recomputed only for another row.
struct TSCPrevDocItems {
  int FLastRowPrev = -1;
  bool FisaImob = false, FisaImobSemn = false, PagRegistru = false, Titlu = false, DrawToGE = false;
  // false when the row is the one of the last refresh (nothing changed).
  bool Update(const TWorkRowStore& rows, int row);
  void Reset() { FLastRowPrev = -1; }
};

// What the table's menu and its buttons show.
struct TSCMenuInput {
  bool tableEmpty = true;
  bool descLocked = false;
  bool workWithPts = false;
  bool editing = true;  // the grid's cells may be edited
  bool canRenumSel = false, canDelSelEnt = false;
  bool enabledToCut = false, enabledToCopy = true, enabledToPaste = false, enabledToDelete = false;
};
struct TSCMenuState {
  bool RenumCadImob = false, RenumSelRub = false, DelSelEntFromDwg = false;
  bool UpdateDescImob = false, UpdateFromDescImob = false, RenumPoints = false, DelTypeImob = false;
  bool Replace = false, CutGrid = false, CopyGrid = true, PasteGrid = false, DeleteGrid = false;
  bool SelectallGrid = true;
};
TSCMenuState SCGridMenuState(const TSCMenuInput& in);

// CanRenumSelCellsSC: a selection of more than one row whose left column is
// not column 1 and is editable, enabled and without a button editor.
bool CanRenumSelCellsSC(int left, int top, int bottom, bool colLocked, bool colEnabled);
// CanDelSelEntSC: the selection is column 1 alone with a handle in one of its cells.
bool CanDelSelEntSC(const TWorkRowStore& rows, int left, int right, int top, int bottom);

}  // namespace plovit::cadastre::editing
