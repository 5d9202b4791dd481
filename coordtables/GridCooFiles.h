// Coordinate tables: loading coordinate files (point-list XML, CSV, TXT and
// other text files) into a grid with one point per row, saving the grid back,
// and the row routines that serve such a table. Row 0 is the header, column 0
// the numbering column; columns 1-3 hold the name and the two coordinates,
// then (5 columns) the code, or (6 columns) the height and the code.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class QWidget;

#include "UMconst.h"

namespace plovit {
class TXStringGrid;
struct TRecCoo;
struct TRecGeoCoo;
}  // namespace plovit

namespace plovit::ui { class TProgressBarProc; }
namespace plovit::coordtables {


struct TCooTableOptions {
  QString StrCoordSysName, StrCoordType;
  TCoordType CoordType = ctNEH;
  TPlainUnits PlainUnits = puMeter;
  bool UseAngInDec = false, UseInvertPL = false, UseInvertNE = false;
  bool UseWriteH = true, UseWriteCod = true;
  bool TestDblPts = false;
  // Passed on to the table export: the dimension and the decimals per column.
  int CoordDim = 2;
  std::vector<int> ColumnsZec;
  // A table of common points is saved only as an RTF or PDF table.
  bool IsCommonPts = false;
};

// Writes the grid as an RTF or PDF table document (by the file's extension);
// true when written. By default the program's document writer; with none,
// such a save reports that the export is not available.
using TGridTableExport =
    std::function<bool(const QString& fileName, const TXStringGrid& grid, const TCooTableOptions& opt)>;
extern TGridTableExport GridTableExport;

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
// no file). The progress bar, when given, is shown for more than 100 points
// and hidden at the end; the save below does the same for more than 100 rows. The file is read whole first: a file that cannot be read or
// holds no points is reported and leaves the grid as it was, also when
// clearGrid is set. True when points were loaded.
bool LoadCooFileIntoGrid(const QString& fileName, bool clearGrid, TXStringGrid* grid,
                         const TCooTableOptions& opt, bool goToLastRow, bool rememberFolder,
                         QString* loadedFileName = nullptr, ui::TProgressBarProc* progress = nullptr);

// Writes the grid to fileName in the format of its extension (".XML" in the
// point-list layout of the grid, ".CSV" with ";", ".TXT" with a tab, a blank
// otherwise; ".RTF" and ".PDF" export a table document and give false, so the
// grid keeps its file name). Text files are written in the grid's AllocIdxEnc
// (UTF-8 in place of UTF-16 for ".CSV"). Rows that do not parse are not
// written; when there are any, the user is told which rows they are and the
// result is false. Empty rows are not counted. On success the grid's
// AllocFileName becomes fileName.
bool SaveGridToCooFileNamed(const QString& fileName, TXStringGrid* grid, const TCooTableOptions& opt,
                            int* skippedRows = nullptr, ui::TProgressBarProc* progress = nullptr);
// Asks for the file name (starting from fileName) and writes the grid.
bool SaveGridToCooFile(QString& fileName, TXStringGrid* grid, const TCooTableOptions& opt);
// SaveGridToCooFile starting from the grid's AllocFileName.
bool SaveGridToFile(TXStringGrid* grid, const TCooTableOptions& opt);
// The point-list XML of the grid (layout of PointsLayoutOfGrid); rows that do
// not parse are reported as by SaveGridToCooFileNamed.
bool SaveGridToXml(const QString& fileName, TXStringGrid* grid, const TCooTableOptions& opt,
                   int* skippedRows = nullptr, ui::TProgressBarProc* progress = nullptr);

// Numbers the column from start (prefix, number, suffix) over the rows whose
// nCheck cells to its right are all filled; true when a row was numbered.
bool RenumberGridColumn(TXStringGrid* grid, int col, int nCheck, int firstRow, int lastRow,
                        const QString& start);

// Asks "Switch columns ... from table?" naming both headers; on Yes exchanges
// the two columns (headers kept), stepping the progress bar for more than
// 100 rows. True when they were exchanged.
bool AskSwapGridColumns(TXStringGrid* grid, int col1, int col2, ui::TProgressBarProc* progress = nullptr);
// Sets the number of data rows to n; dropping rows that hold data needs a Yes
// to "By reducing the number of rows data is lost!". False when nothing changed.
bool SetGridRowCountChecked(TXStringGrid* grid, int n);
// Asks for the number of rows and sets it (SetGridRowCountChecked).
void AskGridRowCount(QWidget* owner, TXStringGrid* grid);
// Asks for the start text and numbers the column over all data rows whose two
// cells to the right are filled.
bool AskRenumberGridRows(QWidget* owner, TXStringGrid* grid, int col);

// ---- find and replace in a grid through the shared find window ----------------
// The grid the find window works on (the last one handed to the routines below).
TXStringGrid* FindGrid();
// Opens the find window for the grid ("Search only in selection" shown; the
// find-all button when useFindAll, calling findAll).
void ShowGridFindDialog(TXStringGrid* grid, bool useFindAll = false,
                        std::function<void(const QString& text, bool onlyAscii, bool caseSensitive,
                                           bool inSelection, bool& found)> findAll = {});
void ShowGridReplaceDialog(TXStringGrid* grid);
// Repeats the last search from the current cell; the find window opens when
// nothing was searched yet.
void GridFindNext(TXStringGrid* grid, bool useFindAll = false,
                  std::function<void(const QString& text, bool onlyAscii, bool caseSensitive,
                                     bool inSelection, bool& found)> findAll = {});
// Closes the find window; true when it was shown.
bool CloseFindDialog();
// The window's callbacks, acting on FindGrid(). A text found nowhere is
// reported; a text found only before the current cell asks whether to start
// again from the first cell.
void GridFindEvent(const QString& text, bool findNext, bool selectText, bool startFromFirstPos,
                   bool onlyAscii, bool caseSensitive, bool inSelection, bool& hasTextInside,
                   bool& textFinded);
void GridReplaceInCell(const QString& text, const QString& replacement, bool caseSensitive, bool inSelection);
// Replaces everywhere (or in the selection) and shows the count beside the grid.
void GridReplaceAll(const QString& text, const QString& replacement, bool caseSensitive, bool inSelection);
bool GridHasSelection();

// The messages, titles and prompts are the shared texts of CommonTexts(),
// which the language file fills at start; these two are the routines' own.
extern QString TxtCooRowsNotSaved, TxtCooNoExport;

}  // namespace plovit::coordtables
