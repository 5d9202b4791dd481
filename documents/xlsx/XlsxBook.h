// XlsxBook: the spreadsheet application the program drives to build its
// workbooks. It keeps the workbook in memory (cells, formats, merges, column
// widths, row heights, page set-up, document properties) and writes it as a
// real .xlsx file. Its members follow the calls the report writers make:
// ranges by address or by cells, whole columns and rows, values one by one
// or a whole block at once, number formats, fonts, alignments, wrapping,
// merging, borders, fill colour, auto-filter.
//
// A refused call throws TXlError with the reason; the callers catch it.
//
// Texts assigned to a cell become numbers only when the cell has a number
// format (not "General", not "@") and the text reads as a number in the
// program's own format or in the process-wide number format in force (the
// user locale's separators while an export uses them); a day.month.year text
// under a date format becomes a date. Everything else stays text as typed:
// identifiers keep their leading zeros, and a text beginning with "=" is never
// a formula. Formulas are written only by SetFormula, with their result, so a
// viewer that does not recalculate still shows it.
//
// A row without a height of its own is as high as its tallest wrapped text
// (CellTextHeight at 96 dpi in the cell's font and column width), as the
// spreadsheet program grows it; merged cells do not grow their rows.
#pragma once

#include <QString>
#include <QStringList>
#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace plovit::documents {

class TXlError : public std::runtime_error {
 public:
  explicit TXlError(const QString& message) : std::runtime_error(message.toStdString()), text(message) {}
  QString text;
};

// Constants of the calls.
inline constexpr int xlWBATWorksheet = -4167;
inline constexpr int xlLeft = -4131, xlRight = -4152, xlCenter = -4108, xlTop = -4160, xlBottom = -4107;
inline constexpr int xlThin = 2, xlMedium = -4138, xlThick = 4;
inline constexpr int xlContinuous = 1, xlDouble = -4119, xlLineStyleNone = -4142;
inline constexpr int xlEdgeLeft = 7, xlEdgeTop = 8, xlEdgeBottom = 9, xlEdgeRight = 10;
inline constexpr int xlInsideVertical = 11, xlInsideHorizontal = 12;
inline constexpr int xlPortrait = 1, xlLandscape = 2;

// The format of one cell. Empty font name / size 0: the workbook's "Normal"
// font. Alignments 0: the sheet's default. Border: 0 none, 1 thin, 2 double,
// 3 medium, 4 thick per edge (left, right, top, bottom). Fill -1: none.
struct TXlStyle {
  QString fontName;
  double fontSize = 0;
  bool bold = false, italic = false;
  QString numberFormat;  // empty: General
  int hAlign = 0, vAlign = 0;
  bool wrap = false;
  int indent = 0;
  int border[4] = {0, 0, 0, 0};
  int fill = -1;  // 0x00BBGGRR
  bool operator==(const TXlStyle&) const = default;
};

class TXlWorkbook;
class TXlWorksheet;

struct TXlCell {
  // Formula: text, result in number; Hyperlink: text is the file's path,
  // which the cell shows.
  enum Kind : uint8_t { Empty, Text, Number, Formula, Hyperlink };
  Kind kind = Empty;
  double number = 0;
  QString text;
  int style = 0;
};

struct TXlPageSetup {
  int PaperSize = 9;
  int Orientation = xlPortrait;
  // Margins in points.
  double LeftMargin = 51, RightMargin = 51, TopMargin = 54, BottomMargin = 54, HeaderMargin = 22,
         FooterMargin = 22;
  bool CenterHorizontally = false;
  bool Zoom = true;       // false: fit to the pages below
  int FitToPagesWide = 1;  // 0: as many as needed
  int FitToPagesTall = 1;
  QString LeftHeader, CenterHeader, RightHeader, LeftFooter, CenterFooter, RightFooter;
  QString RightFooterPicture;  // image file of "&G" in the right footer
  double RightFooterPictureWidth = 0, RightFooterPictureHeight = 0;  // points

  // Throws when the code is not one the spreadsheet prints on.
  void SetPaperSize(int code);
};

// A rectangle of cells, whole columns or whole rows (0-based, inclusive).
class TXlRange {
 public:
  enum Kind { Cells, Columns, Rows };
  TXlRange(TXlWorksheet* sheet, int r1, int c1, int r2, int c2, Kind kind = Cells);

  int Row() const { return r1_; }
  int Column() const { return c1_; }
  int LastRow() const { return r2_; }
  int LastColumn() const { return c2_; }
  Kind RangeKind() const { return kind_; }

  // One text into every cell of the range.
  void SetValue(const QString& text);
  void SetValue(double number);
  // A formula ("=SUM(G7:G120)") into every cell, with its computed result.
  void SetFormula(const QString& formula, double result);
  // Hyperlinks.Add with a file's path as the address and no sub-address: the
  // cells link to the file and show its path.
  void AddFileHyperlink(const QString& path);
  // A block of texts, row by row, from the range's first cell; an empty text
  // leaves the cell empty.
  void SetValues(const std::vector<QStringList>& rows);
  // The text shown of the first cell (numbers in the general form).
  QString Value() const;

  void SetNumberFormat(const QString& format);
  void SetHorizontalAlignment(int xl);
  void SetVerticalAlignment(int xl);
  void SetWrapText(bool on);
  void SetIndentLevel(int level);
  void SetMergeCells(bool on);
  void SetFontName(const QString& name);
  void SetFontSize(double size);
  void SetFontBold(bool on);
  void SetFontItalic(bool on);
  void SetInteriorColor(int bgr);
  // Every edge of every cell (xlThin, xlMedium, xlThick).
  void SetBordersWeight(int weight);
  // One outer edge of the range (xlEdgeLeft … xlEdgeRight, or the inside
  // lines): xlContinuous, xlDouble or xlLineStyleNone.
  void SetBorderLineStyle(int edge, int lineStyle);
  // Widths in widths of "0" of the normal font; heights in points.
  void SetColumnWidth(double width);
  double ColumnWidth() const;
  void SetRowHeight(double points);
  // The row's own height, else the height its wrapped texts give it.
  double RowHeight() const;
  void AutoFilter();

 private:
  template <class F> void Apply(F&& change);
  TXlWorksheet* sheet_;
  int r1_, c1_, r2_, c2_;
  Kind kind_;
};

class TXlWorksheet {
 public:
  TXlWorksheet(TXlWorkbook* book, const QString& name);

  QString Name() const { return name_; }
  // Throws when the spreadsheet refuses the name (or another sheet has it).
  void SetName(const QString& name);
  bool DisplayPageBreaks = false;
  TXlPageSetup PageSetup;

  // "A1", "B2:D5", "A:C" (columns), "3:7" (rows).
  TXlRange Range(const QString& address);
  TXlRange Cells(int row, int col) { return TXlRange(this, row - 1, col - 1, row - 1, col - 1); }  // 1-based
  TXlRange CellsRange(int row1, int col1, int row2, int col2);                   // 1-based
  TXlRange Columns(int col) { return TXlRange(this, 0, col - 1, kMaxRow, col - 1, TXlRange::Columns); }
  TXlRange Rows(int row) { return TXlRange(this, row - 1, 0, row - 1, kMaxCol, TXlRange::Rows); }

  // What the sheet holds (0-based); null when outside the used area.
  const TXlCell* Cell(int row, int col) const;
  int UsedRows() const { return int(rows_.size()); }
  int UsedColumns() const { return usedCols_; }
  // The height (points) a row without a height of its own takes (0-based):
  // its tallest text, wrapped texts over their column width; at least one
  // line of the normal font.
  double AutoRowHeight(int row) const;
  // Whether a row's texts wrap to more lines than one (0-based).
  bool RowGrows(int row) const;

  static constexpr int kMaxRow = 1048575, kMaxCol = 16383;

 private:
  friend class TXlRange;
  friend class TXlWorkbook;
  TXlCell& At(int row, int col);
  int ColumnStyle(int col) const;

  TXlWorkbook* book_;
  QString name_;
  std::vector<std::vector<TXlCell>> rows_;
  int usedCols_ = 0;
  struct Column {
    double width = -1;  // -1: default
    int style = 0;
  };
  std::map<int, Column> columns_;
  std::map<int, double> rowHeights_;
  struct Merge {
    int r1, c1, r2, c2;
  };
  std::vector<Merge> merges_;
  bool InMerge(int row, int col) const;
  // The tallest text of a row's cells that are not merged, and its lines.
  double FitRow(int row, int& lines) const;
  bool autoFilter_ = false;
  int filterR1 = 0, filterC1 = 0, filterR2 = 0, filterC2 = 0;
};

class TXlWorkbook {
 public:
  explicit TXlWorkbook(int sheets = 1);
  ~TXlWorkbook();

  QString Title, Subject, Comments, Author;
  // The "Normal" style's font: every cell without a font of its own.
  QString NormalFontName = QStringLiteral("Calibri");
  double NormalFontSize = 11;
  bool NormalFontBold = false, NormalFontItalic = false;
  bool Saved = false;

  int WorksheetCount() const { return int(sheets_.size()); }
  TXlWorksheet& Worksheet(int index);  // 1-based; throws when there is none
  TXlWorksheet& Worksheet(const QString& name);
  TXlWorksheet& AddWorksheet(const QString& name = {});

  // Writes the workbook; throws when the file cannot be written.
  void SaveCopyAs(const QString& fileName) const;

  const TXlStyle& Style(int index) const { return styles_[size_t(index)]; }
  int StyleIndex(const TXlStyle& style);

 private:
  std::vector<std::unique_ptr<TXlWorksheet>> sheets_;
  std::vector<TXlStyle> styles_;
  std::map<QString, int> styleIndex_;
};

class TXlApp {
 public:
  bool Visible = false, ScreenUpdating = true, EnableEvents = true, DisplayStatusBar = true;
  bool DisplayAlerts = true;
  // The separators of number formats. A workbook file holds its formats in
  // the invariant form ("," thousands, "." decimals) and the spreadsheet
  // program shows them with the user's separators, so these stay as they are.
  bool UseSystemSeparators = false;
  QString ThousandsSeparator = QStringLiteral(","), DecimalSeparator = QStringLiteral(".");

  // WorkBooks.Add: a workbook of one worksheet for xlWBATWorksheet.
  TXlWorkbook& AddWorkbook(int kind = xlWBATWorksheet);
  int WorkbookCount() const { return int(books_.size()); }
  TXlWorkbook& Workbook(int index);  // 1-based
  void Quit();
  bool HasQuit() const { return quit_; }
  // Files the workbooks were saved to when shown.
  QStringList ShownFiles;

 private:
  std::vector<std::unique_ptr<TXlWorkbook>> books_;
  bool quit_ = false;
};

// Excel-style column letters of a 0-based column: A … Z, AA, AB …
QString XlColumnLetters(int col);
// The height (points) of one line of text in a font, as the spreadsheet sets
// a row of that font.
double XlLineHeight(const QString& fontName, double size, bool bold, bool italic);
// A date as the spreadsheet's day number (days since 30 December 1899).
double XlDateSerial(int year, int month, int day);
// Reads "B12" into 0-based row and column; false when it is no cell address.
bool XlParseCell(const QString& text, int& row, int& col);

}  // namespace plovit::documents
