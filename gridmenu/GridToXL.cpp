#include "GridToXL.h"

#include <QApplication>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QScreen>
#include <charconv>
#include <cmath>

#include "CellFormat.h"
#include "FctStr.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "ProgressBarProc.h"
#include "VarMSO.h"
#include "WinFct.h"
#include "XStringGrid.h"
#include "XlsxBook.h"

namespace plovit::gridmenu {

using namespace plovit::documents;

namespace {

bool ReadReal(const QString& text, double& v) {
  const QByteArray t = TrimBlanks(text).toLatin1();
  const char* end = t.constData() + t.size();
  auto [p, ec] = std::from_chars(t.constData(), end, v);
  return !t.isEmpty() && ec == std::errc() && p == end && std::isfinite(v);
}

int LongestWord(const QString& text) {
  int best = 0;
  for (const QString& w : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    best = std::max(best, int(w.size()));
  return best;
}

// The length of a value written with d decimals, with thousands separators
// when asked.
int NumberLength(double v, int d, bool thousands) {
  QLocale l = QLocale::c();
  l.setNumberOptions(thousands ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
  return int(l.toString(v, 'f', d).size());
}

int Points(double inches) { return int(std::lround(inches * 72)); }

// Rows above the data: the titles and the header row.
int RowsAbove(const TXStringGrid& grid) {
  const TReportSettings& s = ReportSettings();
  return (s.WriteHeaderTabMSO && grid.FixedRows() > 0 ? 1 : 0) + (s.RapTitle.isEmpty() ? 0 : 1) +
         (s.RapSubtitle.isEmpty() ? 0 : 1);
}

}  // namespace

QString GridTooBigForSheet(const TXStringGrid& grid) {
  const int h = RowsAbove(grid);
  const int nData = grid.RowCount() - grid.FixedRows();
  if (h + nData <= kXlsxMaxRows && grid.ColCount() - grid.FixedCols() <= kXlsxMaxCols) return {};
  return FillDots(ReportSettings().RapTooManyRowsMsg,
                  {QStringLiteral("Excel"), QStringLiteral("Excel"), QString::number(kXlsxMaxRows),
                   QString::number(kXlsxMaxRows - h)});
}

namespace {

// The page set-up. A paper the spreadsheet refuses is replaced by another
// code of the same size, else by A4.
void SetUpPage(TXlApp& app, TXlWorksheet& sheet, const TReportSettings& s) {
  TXlPageSetup& page = sheet.PageSetup;
  app.DisplayAlerts = false;
  try {
    page.SetPaperSize(s.ExcelPaperCode);
  } catch (const TXlError&) {
    int32_t code = s.ExcelPaperCode;
    bool done = false;
    if (GetExcelPaperIndex(code)) {
      try {
        page.SetPaperSize(code);
        done = true;
      } catch (const TXlError&) {
      }
    }
    if (!done) page.SetPaperSize(9);
  }
  app.DisplayAlerts = true;
  page.Orientation = s.ExcelOrientation;
  switch (s.AlignTabMSO) {
    case 0: page.LeftMargin = Points(s.RapMgStgInch + s.MgAlignLeftMSO / 25.4); break;
    case 1: page.LeftMargin = Points(s.RapMgStgInch); break;
    case 2:
      page.LeftMargin = Points(s.RapMgStgInch);
      page.CenterHorizontally = true;
      break;
    default: break;
  }
  page.RightMargin = Points(s.RapMgDreInch);
  page.TopMargin = Points(s.RapMgSusInch);
  page.BottomMargin = Points(s.RapMgJosInch);
  page.HeaderMargin = Points(s.RapMgSusInch * 2 / 3);
  page.FooterMargin = Points(s.RapMgJosInch * 2 / 3);
  page.Zoom = false;
  page.FitToPagesWide = 1;
  page.FitToPagesTall = 0;
  if (s.WriteFootNoteMSO && !s.RapExcelFootNote.isEmpty()) {
    QString t = s.RapExcelFootNote;
    t.replace(u'&', QStringLiteral("&&"));  // a text "&" is no code
    page.LeftFooter = GetExcelHeaderText(t, s.FontFooterWriteMSO);
  }
  if (s.WritePagesMSO) {
    QString t = s.RapPageText;
    t.replace(u'&', QStringLiteral("&&"));
    page.RightFooter = GetExcelHeaderText(FillMsg(FillMsg(t, QStringLiteral("&P")), QStringLiteral("&N")),
                                          s.FontFooterWriteMSO);
  }
}

// The decimals of each grid column (-1: no number).
std::vector<int> ColumnDecimals(const TXStringGrid& grid, const std::vector<int>& columnsZec) {
  std::vector<int> zec(size_t(grid.ColCount()), -1);
  if (int(columnsZec.size()) == grid.ColCount()) {
    zec = columnsZec;
  } else {
    for (int c = 0; c < grid.ColCount(); ++c) {
      const TCellFormat* f = grid.Columns(c)->Format;
      if (f && f->CellType == ctReal) zec[size_t(c)] = f->NrZecReal;
      else if (f && f->CellType == ctInteger) zec[size_t(c)] = 0;
    }
  }
  return zec;
}

// The sheet being filled from the grid: its place in the sheet and the
// measured length of each column.
struct TSheetFill {
  const TReportSettings& s;
  TXStringGrid& grid;
  TXlWorksheet& sheet;
  int fixedCols, fixedRows, nCols;
  bool header;
  int h;        // rows above the data
  int lastRow;  // 1-based, the last data row
  std::vector<int> zec;
  std::vector<int> measure;

  void ColumnFormats(const QString& thousands, const QString& decimal);
  int Titles();
  void Data(const std::function<void(int)>& progress);
  int ColumnWidths();
  void FitSubtitle(int subtitleRow, int sumWidths);
  void Borders();
};

// Column formats and the header row. The header cells are text cells
// before their captions go in, so a caption such as "2024" stays text.
void TSheetFill::ColumnFormats(const QString& thousands, const QString& decimal) {
  if (header) sheet.CellsRange(h, 1, h, nCols).SetNumberFormat(QStringLiteral("@"));
  measure.assign(size_t(nCols), 0);
  for (int n = 1; n <= nCols; ++n) {
    const int gc = n - 1 + fixedCols;
    TXlRange column = sheet.Columns(n);
    if (zec[size_t(gc)] >= 0) {
      SetExcelNumberFormat(&column, zec[size_t(gc)], thousands, decimal, s.UseThousSepMSO);
      if (header) sheet.Cells(h, n).SetNumberFormat(QStringLiteral("@"));
    }
    const TAlignment a = grid.Columns(gc)->Alignment;
    column.SetHorizontalAlignment(a == taRightJustify ? xlRight : a == taCenter ? xlCenter : xlLeft);
    if (header) {
      const QString caption = grid.Cells(gc, 0);
      sheet.Cells(h, n).SetValue(caption);
      measure[size_t(n - 1)] = LongestWord(caption) - 2;
    }
  }
}

// Titles, merged over the table's width; the second title's row (0: none).
int TSheetFill::Titles() {
  int titleRow = 0, subtitleRow = 0;
  auto title = [&](const QString& text) {
    ++titleRow;
    TXlRange range = sheet.CellsRange(titleRow, 1, titleRow, nCols);
    SetExcelRangeFormat(range, s.FontTitleMSO, QStringLiteral("@"), xlCenter, xlCenter, true, true);
    sheet.Cells(titleRow, 1).SetValue(text);
  };
  if (!s.RapTitle.isEmpty()) title(s.RapTitle);
  if (!s.RapSubtitle.isEmpty()) {
    title(s.RapSubtitle);
    subtitleRow = titleRow;
  }
  return subtitleRow;
}

// Data, as one block.
void TSheetFill::Data(const std::function<void(int)>& progress) {
  std::vector<QStringList> block;
  block.reserve(size_t(grid.RowCount() - fixedRows));
  for (int r = fixedRows; r < grid.RowCount(); ++r) {
    QStringList row;
    row.reserve(nCols);
    for (int n = 0; n < nCols; ++n) {
      const int gc = n + fixedCols;
      const int d = zec[size_t(gc)];
      const QString text = s.FixDecCooMSO ? grid.GetFormatedCells(gc, r) : grid.Cells(gc, r);
      int len = int(text.size());
      double v = 0;
      if (d >= 0 && ReadReal(text, v)) len = NumberLength(v, d, s.UseThousSepMSO);
      measure[size_t(n)] = std::max(measure[size_t(n)], len);
      row << text;
    }
    block.push_back(std::move(row));
    if (progress) progress(r);
  }
  if (!block.empty()) sheet.CellsRange(h + 1, 1, lastRow, nCols).SetValues(block);
}

// Column widths; their sum.
int TSheetFill::ColumnWidths() {
  int sumWidths = 0;
  for (int n = 1; n <= nCols; ++n) {
    const TCellFormat* f = grid.Columns(n - 1 + fixedCols)->Format;
    const int m = measure[size_t(n - 1)];
    TXlRange column = sheet.Columns(n);
    if (!f) sumWidths += SetExcelColumnWidth(&column, m, 3, 6, 40);
    else if (f->CellType == ctString) sumWidths += SetExcelColumnWidth(&column, m, 3, 6, 24);
    else if (f->CellType == ctReal || f->CellType == ctAngle) sumWidths += SetExcelColumnWidth(&column, m, 2, 6, 24);
  }
  return sumWidths;
}

// A second title wider than the table gets a taller row.
void TSheetFill::FitSubtitle(int subtitleRow, int sumWidths) {
  if (subtitleRow > 0) {
    const double z = ZeroDigitWidthMm(s.FontTabWriteMSO);
    const double tableMm = sumWidths * z - 2 * z / 6;
    QFont mf(s.FontMeasureMSO.Name);
    mf.setPointSize(std::max(1, s.FontMeasureMSO.Size));
    const QScreen* screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInch() : 96.0;
    const double titleMm = QFontMetricsF(mf).horizontalAdvance(s.RapSubtitle) * 96.0 / dpi * 0.26458333;
    if (tableMm > 0 && titleMm > tableMm) {
      TXlRange row = sheet.Rows(subtitleRow);
      // The height the spreadsheet gives one line of the title font.
      const double oneLine = 15.0 * std::max(1, s.FontTitleMSO.Size) / 11.0;
      row.SetRowHeight(std::min(409.0, oneLine * std::trunc(titleMm / tableMm + 1.2)));
    }
  }
}

// Borders of the table: the header row when written, and the data.
void TSheetFill::Borders() {
  const int firstTableRow = header ? h : h + 1;
  if (s.DrawBrdLinesMSO && lastRow >= firstTableRow) {
    TXlRange table = sheet.CellsRange(firstTableRow, 1, lastRow, nCols);
    table.SetBordersWeight(xlThin);
    if (s.DrawExtDblLinesMSO)
      for (int edge : {xlEdgeLeft, xlEdgeRight, xlEdgeTop, xlEdgeBottom}) table.SetBorderLineStyle(edge, xlDouble);
  }
  if (header) {
    TXlRange row = sheet.CellsRange(h, 1, h, nCols);
    row.SetFontBold(true);
    row.SetNumberFormat(QStringLiteral("@"));
    row.SetHorizontalAlignment(xlCenter);
    row.SetVerticalAlignment(xlCenter);
    row.SetWrapText(true);
    if (s.FillHeaderTabMSO) row.SetInteriorColor(12632256);
    if (s.DrawBrdLinesMSO && s.DrawExtDblLinesMSO) row.SetBorderLineStyle(xlEdgeBottom, xlDouble);
  }
}

}  // namespace

void FillWorkbookFromGrid(TXlApp& app, TXStringGrid& grid, const std::vector<int>& columnsZec,
                          const std::function<void(int)>& progress) {
  const TReportSettings& s = ReportSettings();
  const int fixedCols = grid.FixedCols(), fixedRows = grid.FixedRows();
  const int nCols = grid.ColCount() - fixedCols;
  if (nCols <= 0) return;
  const bool header = s.WriteHeaderTabMSO && fixedRows > 0;
  const int h = RowsAbove(grid);
  const int lastRow = h + grid.RowCount() - fixedRows;  // 1-based, the last data row

  TXlWorkbook& book = app.AddWorkbook(xlWBATWorksheet);
  book.Title = s.RapTitle;
  book.Subject = s.RapSubject;
  book.Comments = s.RapComments;
  book.Author = s.RapAuthor;

  // The separators of the number formats. The program's own number format
  // stays as it is: cell texts go into the workbook in the program's form
  // and become numbers there; the spreadsheet program shows them with the
  // user's separators.
  QString thousands = app.ThousandsSeparator, decimal = app.DecimalSeparator;
  if (app.UseSystemSeparators) GetLocaleSeparators(thousands, decimal);

  book.NormalFontName = s.FontTabWriteMSO.Name;
  book.NormalFontSize = s.FontTabWriteMSO.Size;
  book.NormalFontBold = s.FontTabWriteMSO.IsBold;
  book.NormalFontItalic = s.FontTabWriteMSO.IsItalic;

  TXlWorksheet& sheet = book.Worksheet(1);
  sheet.SetName(GetValidSheetName(s.RapSheetName));
  sheet.DisplayPageBreaks = false;

  SetUpPage(app, sheet, s);

  TSheetFill fill{s, grid, sheet, fixedCols, fixedRows, nCols, header, h, lastRow,
                  ColumnDecimals(grid, columnsZec), {}};
  fill.ColumnFormats(thousands, decimal);
  const int subtitleRow = fill.Titles();
  fill.Data(progress);
  const int sumWidths = fill.ColumnWidths();
  fill.FitSubtitle(subtitleRow, sumWidths);
  fill.Borders();
  sheet.DisplayPageBreaks = true;
}

bool WriteGridToXlsx(TXStringGrid* grid, const std::vector<int>& columnsZec, const QString& fileName,
                     QString* error, bool* refused, const std::function<void(int)>& progress) {
  if (error) error->clear();
  if (refused) *refused = false;
  if (!grid || grid->IsEmpty() || grid->ColCount() <= grid->FixedCols()) return false;
  const QString tooBig = GridTooBigForSheet(*grid);
  if (!tooBig.isEmpty()) {
    if (refused) *refused = true;
    if (error) *error = tooBig;
    return false;
  }
  std::unique_ptr<TXlApp> app = CreateExcelApp();
  try {
    FillWorkbookFromGrid(*app, *grid, columnsZec, progress);
    app->Workbook(1).SaveCopyAs(fileName);
  } catch (const TXlError& e) {
    if (error) *error = e.text;
    return false;
  }
  return true;
}

void ExportGridToXL(TXStringGrid* grid, ui::TProgressBarProc* progress, const std::vector<int>& columnsZec) {
  if (!grid || grid->IsEmpty() || grid->ColCount() <= grid->FixedCols()) return;
  grid->ForceToStopCellEditing();
  SetProgramFormat();
  const QString tooBig = GridTooBigForSheet(*grid);
  if (!tooBig.isEmpty()) {
    ui::ShowErrMsg(tooBig);
    return;
  }
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (progress && grid->RowCount() > 100) progress->InitProces(quint32(grid->RowCount() - 1), 0, false);
  std::unique_ptr<TXlApp> app = CreateExcelApp();
  QString error;
  try {
    FillWorkbookFromGrid(*app, *grid, columnsZec, [progress](int) {
      if (progress) progress->DoStepIt();
    });
  } catch (const TXlError& e) {
    error = e.text;
  }
  if (progress) progress->GoToFinalProces();
  QApplication::restoreOverrideCursor();
  SetProgramFormat();
  try {
    if (error.isEmpty()) {
      ShowExcelApp(app, true, false);
    } else {
      app->DisplayAlerts = false;
      ShowExcelApp(app, false, true);
    }
  } catch (const TXlError& e) {
    error = e.text;
  }
  if (!error.isEmpty()) ui::ShowErrMsg(QStringLiteral("Microsoft Excel: ") + error);
}

}  // namespace plovit::gridmenu
