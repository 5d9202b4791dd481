// Coordinate tables: loading coordinate files (point-list XML, CSV, TXT and
// other text files) into a grid with one point per row, saving the grid back,
// and the row routines that serve such a table. Row 0 is the header, column 0
// the numbering column; columns 1-3 hold the name and the two coordinates,
// then (5 columns) the code, or (6 columns) the height and the code.
#pragma once

#include <QString>

class QWidget;

#include "UMconst.h"

namespace plovit {
class TXStringGrid;
struct TRecCoo;
struct TRecGeoCoo;
}  // namespace plovit

namespace plovit::ui {

struct TCooTableOptions {
  QString StrCoordSysName, StrCoordType;
  TCoordType CoordType = ctNEH;
  TPlainUnits PlainUnits = puMeter;
  bool UseAngInDec = false, UseInvertPL = false, UseInvertNE = false;
  bool UseWriteH = true, UseWriteCod = true;
  bool TestDblPts = false;
};

// Program-wide state shared by every coordinate table.
extern QString CooLastFolder;
extern QChar CooCsvSeparator;

// The point-list layout code of a grid by its column count and coordinate type.
int PointsLayoutOfGrid(const TXStringGrid& grid, TCoordType type);
// The row below the last row that holds something in columns 1 onwards; 1 when none.
int FirstFreeRow(const TXStringGrid& grid);
void ResetGridRows(TXStringGrid& grid, int rowCount);
void SelectLastRow(TXStringGrid& grid);

bool ReadPointRow(const TXStringGrid& grid, int row, bool swap, bool checkZ, TRecCoo& rec);
bool ReadGeoPointRow(const TXStringGrid& grid, int row, bool invertPL, TRecGeoCoo& rec);

// Loads a coordinate file into the grid (an open dialog when fileName names
// no file). The file is read whole first: a file that cannot be read or
// holds no points is reported and leaves the grid as it was, also when
// clearGrid is set. True when points were loaded.
bool LoadCooFileIntoGrid(const QString& fileName, bool clearGrid, TXStringGrid* grid,
                         const TCooTableOptions& opt, bool goToLastRow, bool rememberFolder,
                         QString* loadedFileName = nullptr);

// Writes the grid to fileName in the format of its extension (".XML", ".CSV"
// with ";", ".TXT" with a tab, a blank otherwise). Rows that do not parse are
// not written; when there are any, the user is told which rows they are and
// the result is false. Empty rows are not counted.
bool SaveGridToCooFileNamed(const QString& fileName, TXStringGrid* grid, const TCooTableOptions& opt,
                            int* skippedRows = nullptr);
// Asks for the file name (starting from fileName) and writes the grid.
bool SaveGridToCooFile(QString& fileName, TXStringGrid* grid, const TCooTableOptions& opt);

// Numbers the column from start (prefix, number, suffix) over the rows whose
// nCheck cells to its right are all filled; true when a row was numbered.
bool RenumberGridColumn(TXStringGrid* grid, int col, int nCheck, int firstRow, int lastRow,
                        const QString& start);

// Asks "Switch columns ... from table?" naming both headers; on Yes exchanges
// the two columns (headers kept). True when they were exchanged.
bool AskSwapGridColumns(TXStringGrid* grid, int col1, int col2);
// Sets the number of data rows to n; dropping rows that hold data needs a Yes
// to "By reducing the number of rows data is lost!". False when nothing changed.
bool SetGridRowCountChecked(TXStringGrid* grid, int n);
// Asks for the number of rows and sets it (SetGridRowCountChecked).
void AskGridRowCount(QWidget* owner, TXStringGrid* grid);
// Asks for the start text and numbers the column over all data rows whose two
// cells to the right are filled.
bool AskRenumberGridRows(QWidget* owner, TXStringGrid* grid, int col);

// Texts of the messages (replaced from the language file at start).
extern QString TxtCooNoPoints, TxtCooLoadFailed, TxtCooSaveFailed, TxtCooRowsNotSaved;
extern QString TxtCooPointTwice, TxtCooSwapColumns, TxtCooRowsLost, TxtCooRowCount, TxtCooRenumber;

}  // namespace plovit::ui
