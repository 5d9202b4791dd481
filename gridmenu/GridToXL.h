// Grid export to a spreadsheet: the data columns of a string grid written
// into a new workbook of the spreadsheet application (titles, header row,
// borders, number formats, footer, page set-up from the program-wide report
// settings of VarMSO), which is then handed to the user: saved as .xlsx and
// opened with the desktop's program.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace plovit { class TXStringGrid; }
namespace plovit::ui { class TProgressBarProc; }
namespace plovit::documents { class TXlApp; }

namespace plovit::gridmenu {

// The most rows and columns a worksheet holds.
inline constexpr int kXlsxMaxRows = 1048576;
inline constexpr int kXlsxMaxCols = 16384;

// The too-many-rows message for a table of gridRows rows to send (h rows
// above the data), or empty when the worksheet holds it.
QString GridTooBigForSheet(const TXStringGrid& grid);

// Fills a new workbook of app with the grid, as the report settings say.
// progress is called once per data row. Throws report::TXlError when the
// spreadsheet refuses a call.
void FillWorkbookFromGrid(documents::TXlApp& app, TXStringGrid& grid, const std::vector<int>& columnsZec,
                          const std::function<void(int row)>& progress = {});

// Writes the grid to fileName through FillWorkbookFromGrid. False with error
// set when nothing could be written (error empty when the grid is nil or
// empty); refused: the table has more rows or columns than a worksheet holds
// (error is then the message).
bool WriteGridToXlsx(TXStringGrid* grid, const std::vector<int>& columnsZec, const QString& fileName,
                     QString* error, bool* refused = nullptr, const std::function<void(int row)>& progress = {});

// The grid menu's command: the workbook is shown to the user; errors are
// shown as "Microsoft Excel: " and the reason.
void ExportGridToXL(TXStringGrid* grid, ui::TProgressBarProc* progress, const std::vector<int>& columnsZec);

}  // namespace plovit::gridmenu
