// Grid export to a spreadsheet: the data columns of a string grid written to
// a real .xlsx workbook (titles, header row, borders, number formats, footer,
// page set-up), then opened with the user's default program.
#pragma once

#include <QString>
#include <functional>
#include <vector>

namespace plovit {
class TXStringGrid;
namespace ui { class TProgressBarProc; }
}

namespace plovit::app {

struct TXlFont {
  QString name = QStringLiteral("Courier New");
  double size = 10;
  bool bold = false, italic = false;
};

// The report parameters the export reads (the calling form prepares them from
// the table section of the configuration).
struct TXlReportParams {
  QString sheetName = QStringLiteral("Sheet1");
  QString title1, title2, subject, comments, author, footnote;
  QString pageTemplate = QStringLiteral("Page ... of ...");
  QString tooManyRows = QStringLiteral(
      "This table can not be sent to ... because it contains too many rows!\n"
      "The maximum number of rows supported by ... is ....\n"
      "Reduce the number of rows in the table to ... rows.");
  TXlFont titleFont{QStringLiteral("Courier New"), 12};
  TXlFont tableFont{QStringLiteral("Courier New"), 10};
  TXlFont footerFont{QStringLiteral("Courier New"), 8};
  TXlFont measureFont{QStringLiteral("Courier New"), 9};
  int paperSize = 9;    // spreadsheet paper code (9: A4)
  int orientation = 1;  // 1 portrait, 2 landscape
  double marginLeftMm = 25, marginRightMm = 10, marginTopMm = 15, marginBottomMm = 15;
  int alignTab = 1;             // 0 left plus mgAlignLeftMm, 1 left, 2 centred
  double mgAlignLeftMm = 0;
  bool writeHeader = true, fillHeader = true, drawBorders = true, drawOuterDouble = true;
  bool fixDecimals = false, useThousandsSep = false, writeFootnote = false, writePages = true;
};
TXlReportParams& XlReportParams();

// The most rows a worksheet holds.
inline constexpr int kXlsxMaxRows = 1048576;
inline constexpr int kXlsxMaxCols = 16384;

// Writes the grid to fileName. False with error set when nothing could be
// written (error empty when the grid is nil or empty); refused: the table has
// more rows or columns than a worksheet holds (error is then the message).
bool WriteGridToXlsx(TXStringGrid* grid, const std::vector<int>& columnsZec,
                     const TXlReportParams& params, const QString& fileName, QString* error,
                     bool* refused = nullptr, const std::function<void(int row)>& progress = {});

// The grid menu's command: writes the workbook into the temporary folder and
// opens it with the user's default program; errors are shown to the user.
void ExportGridToXL(TXStringGrid* grid, ui::TProgressBarProc* progress,
                    const std::vector<int>& columnsZec);

// Spreadsheet column letters of a 0-based column: A … Z, AA, AB …
QString XlColumnLetters(int col);

}  // namespace plovit::app
