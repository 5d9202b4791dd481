#include "GridToXL.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QRegularExpression>
#include <QHash>
#include <QLocale>
#include <cmath>
#include <xlsxwriter.h>

#include "CellFormat.h"
#include "FctStr.h"
#include "MsgBoxes.h"
#include "MsgSink.h"
#include "ProgressBarProc.h"
#include "ShellOpen.h"
#include "WinFct.h"
#include "XStringGrid.h"

namespace plovit::app {

TXlReportParams& XlReportParams() {
  static TXlReportParams p;
  return p;
}

QString XlColumnLetters(int col) {
  QString s;
  for (int n = col + 1; n > 0; n = (n - 1) / 26) s.prepend(QChar(u'A' + (n - 1) % 26));
  return s;
}

namespace {

// A text in a font, as the header and footer codes of a worksheet write it.
QString HeaderText(const QString& text, const TXlFont& f, bool escape = true) {
  QString t = text;
  if (escape) t.replace(u'&', QStringLiteral("&&"));
  QString code = QStringLiteral("&\"%1\"&%2").arg(f.name).arg(int(std::lround(f.size)));
  if (f.bold) code += QStringLiteral("&B");
  if (f.italic) code += QStringLiteral("&I");
  return code + t;
}

QString PageNumbers(const QString& tmpl) {
  QString t = tmpl;
  t.replace(u'&', QStringLiteral("&&"));
  int i = t.indexOf(QStringLiteral("..."));
  if (i >= 0) t.replace(i, 3, QStringLiteral("&P"));
  i = t.indexOf(QStringLiteral("..."));
  if (i >= 0) t.replace(i, 3, QStringLiteral("&N"));
  return t;
}

QString NumberFormat(int decimals, bool thousands) {
  QString f = thousands ? QStringLiteral("#,##0") : QStringLiteral("0");
  if (decimals > 0) f += u'.' + QString(decimals, u'0');
  return f;
}

bool ReadReal(const QString& text, double& v) {
  bool ok = false;
  v = QLocale::c().toDouble(TrimBlanks(text), &ok);
  return ok && std::isfinite(v);
}

int LongestWord(const QString& text) {
  int best = 0;
  for (const QString& w : text.split(QRegularExpression(QStringLiteral("\\s+")), Qt::SkipEmptyParts))
    best = std::max(best, int(w.size()));
  return best;
}

double MmToInches(double mm) { return std::lround(mm / 25.4 * 72.0) / 72.0; }

// Cell formats by their settings, made once per workbook.
class FormatCache {
 public:
  explicit FormatCache(lxw_workbook* wb) : FWb(wb) {}
  struct Key {
    int kind;  // 0 title, 1 header, 2 data
    int align; // 0 left, 1 right, 2 centre
    QString numFormat;
    bool border, left, right, top, bottom;
    QString Text() const {
      return QStringLiteral("%1|%2|%3|%4%5%6%7%8").arg(kind).arg(align).arg(numFormat)
          .arg(border).arg(left).arg(right).arg(top).arg(bottom);
    }
  };
  lxw_format* Get(const Key& k, const TXlReportParams& p) {
    const QString id = k.Text();
    if (auto it = FMap.find(id); it != FMap.end()) return it.value();
    lxw_format* f = workbook_add_format(FWb);
    const TXlFont& font = k.kind == 0 ? p.titleFont : p.tableFont;
    Keep(font.name);
    format_set_font_name(f, FKeep.last().constData());
    format_set_font_size(f, font.size);
    if (font.bold || k.kind == 1) format_set_bold(f);
    if (font.italic) format_set_italic(f);
    if (!k.numFormat.isEmpty()) {
      Keep(k.numFormat);
      format_set_num_format(f, FKeep.last().constData());
    }
    if (k.kind != 2) {
      format_set_align(f, LXW_ALIGN_CENTER);
      format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
      format_set_text_wrap(f);
    } else {
      format_set_align(f, k.align == 1 ? LXW_ALIGN_RIGHT : k.align == 2 ? LXW_ALIGN_CENTER : LXW_ALIGN_LEFT);
    }
    if (k.kind == 1 && p.fillHeader) format_set_bg_color(f, 0xC0C0C0);
    if (k.border) {
      format_set_border(f, LXW_BORDER_THIN);
      if (k.left) format_set_left(f, LXW_BORDER_DOUBLE);
      if (k.right) format_set_right(f, LXW_BORDER_DOUBLE);
      if (k.top) format_set_top(f, LXW_BORDER_DOUBLE);
      if (k.bottom) format_set_bottom(f, LXW_BORDER_DOUBLE);
    }
    FMap.insert(id, f);
    return f;
  }

 private:
  void Keep(const QString& s) { FKeep.append(s.toUtf8()); }
  lxw_workbook* FWb;
  QHash<QString, lxw_format*> FMap;
  QList<QByteArray> FKeep;  // texts the library keeps pointers to until the workbook closes
};

}  // namespace

bool WriteGridToXlsx(TXStringGrid* grid, const std::vector<int>& columnsZec,
                     const TXlReportParams& p, const QString& fileName, QString* error,
                     bool* refused, const std::function<void(int)>& progress) {
  if (error) error->clear();
  if (refused) *refused = false;
  if (!grid || grid->IsEmpty()) return false;
  const int fixedCols = grid->FixedCols(), fixedRows = grid->FixedRows();
  const int nCols = grid->ColCount() - fixedCols;
  const int nData = grid->RowCount() - fixedRows;
  if (nCols <= 0) return false;
  const bool header = p.writeHeader && fixedRows > 0;
  const int h = (header ? 1 : 0) + (p.title1.isEmpty() ? 0 : 1) + (p.title2.isEmpty() ? 0 : 1);
  if (h + nData > kXlsxMaxRows || nCols > kXlsxMaxCols) {
    if (refused) *refused = true;
    if (error)
      *error = FillDots(p.tooManyRows, {QStringLiteral("Excel"), QStringLiteral("Excel"),
                                        QString::number(kXlsxMaxRows), QString::number(kXlsxMaxRows - h)});
    return false;
  }

  // Decimals of each grid column.
  std::vector<int> zec(size_t(grid->ColCount()), -1);
  if (int(columnsZec.size()) == grid->ColCount()) {
    zec = columnsZec;
  } else {
    for (int c = 0; c < grid->ColCount(); ++c) {
      const TCellFormat* f = grid->Columns(c)->Format;
      if (f && f->CellType == ctReal) zec[size_t(c)] = f->NrZecReal;
      else if (f && f->CellType == ctInteger) zec[size_t(c)] = 0;
    }
  }

  const QByteArray path = QFile::encodeName(fileName);
  lxw_workbook* wb = workbook_new(path.constData());
  if (!wb) {
    if (error) *error = QStringLiteral("Cannot create the file %1").arg(fileName);
    return false;
  }
  QList<QByteArray> keep;
  auto K = [&keep](const QString& s) -> char* {
    keep.append(s.toUtf8());
    return keep.last().data();
  };
  lxw_doc_properties props{};
  props.title = K(p.title1);
  props.subject = K(p.subject);
  props.comments = K(p.comments);
  props.author = K(p.author);
  workbook_set_properties(wb, &props);

  QString sheetName = p.sheetName;
  for (QChar bad : QStringLiteral("[]:*?/\\")) sheetName.replace(bad, u'_');
  sheetName = sheetName.left(31);
  if (sheetName.isEmpty()) sheetName = QStringLiteral("Sheet1");
  lxw_worksheet* ws = workbook_add_worksheet(wb, K(sheetName));
  FormatCache formats(wb);

  // Page set-up.
  worksheet_set_paper(ws, uint8_t(p.paperSize > 0 && p.paperSize < 256 ? p.paperSize : 9));
  if (p.orientation == 2) worksheet_set_landscape(ws); else worksheet_set_portrait(ws);
  double left = p.marginLeftMm;
  if (p.alignTab == 0) left += p.mgAlignLeftMm;
  if (p.alignTab == 2) worksheet_center_horizontally(ws);
  worksheet_set_margins(ws, MmToInches(left), MmToInches(p.marginRightMm), MmToInches(p.marginTopMm),
                        MmToInches(p.marginBottomMm));
  worksheet_fit_to_pages(ws, 1, 0);
  QString footer;
  if (p.writeFootnote && !p.footnote.isEmpty()) footer += QStringLiteral("&L") + HeaderText(p.footnote, p.footerFont);
  if (p.writePages) footer += QStringLiteral("&R") + HeaderText(PageNumbers(p.pageTemplate), p.footerFont, false);
  if (!footer.isEmpty()) {
    lxw_header_footer_options fo{};
    fo.margin = MmToInches(p.marginBottomMm) * 2.0 / 3.0;
    worksheet_set_footer_opt(ws, K(footer.left(255)), &fo);
  }

  // Titles, merged over the table's width.
  int row = 0;
  auto title = [&](const QString& text) {
    lxw_format* f = formats.Get({0, 2, QStringLiteral("@"), false, false, false, false, false}, p);
    if (nCols > 1) worksheet_merge_range(ws, lxw_row_t(row), 0, lxw_row_t(row), lxw_col_t(nCols - 1), K(text), f);
    else worksheet_write_string(ws, lxw_row_t(row), 0, K(text), f);
    return row++;
  };
  if (!p.title1.isEmpty()) title(p.title1);
  int title2Row = -1;
  if (!p.title2.isEmpty()) title2Row = title(p.title2);

  const int firstTableRow = row;
  const int lastTableRow = h + nData - 1;
  auto key = [&](int kind, int c, int r, const QString& numFormat) {
    const TAlignment a = grid->Columns(c + fixedCols)->Alignment;
    FormatCache::Key k{kind, a == taRightJustify ? 1 : a == taCenter ? 2 : 0, numFormat, p.drawBorders,
                       false, false, false, false};
    if (p.drawBorders && p.drawOuterDouble) {
      k.left = c == 0;
      k.right = c == nCols - 1;
      k.top = r == firstTableRow;
      k.bottom = r == lastTableRow || (kind == 1);
    }
    return k;
  };

  std::vector<int> measure(size_t(nCols), 0);
  if (header) {
    for (int c = 0; c < nCols; ++c) {
      const QString text = grid->Cells(c + fixedCols, 0);
      measure[size_t(c)] = LongestWord(text) - 2;
      const QByteArray u8 = text.toUtf8();
      worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(c), u8.constData(),
                             formats.Get(key(1, c, row, QStringLiteral("@")), p));
    }
    ++row;
  }

  const QLocale numLocale = QLocale::c();
  for (int r = fixedRows; r < grid->RowCount(); ++r, ++row) {
    for (int c = 0; c < nCols; ++c) {
      const int gc = c + fixedCols;
      const int d = zec[size_t(gc)];
      const QString text = p.fixDecimals ? grid->GetFormatedCells(gc, r) : grid->Cells(gc, r);
      const QString numFormat = d >= 0 ? NumberFormat(d, p.useThousandsSep) : QString();
      lxw_format* f = formats.Get(key(2, c, row, numFormat), p);
      double v = 0;
      int len = int(text.size());
      if (text.isEmpty()) {
        worksheet_write_blank(ws, lxw_row_t(row), lxw_col_t(c), f);
      } else if (d >= 0 && ReadReal(text, v)) {
        worksheet_write_number(ws, lxw_row_t(row), lxw_col_t(c), v, f);
        QLocale l = numLocale;
        l.setNumberOptions(p.useThousandsSep ? QLocale::NumberOptions() : QLocale::OmitGroupSeparator);
        len = int(l.toString(v, 'f', d).size());
      } else {
        const QByteArray u8 = text.toUtf8();  // the library copies cell texts
        worksheet_write_string(ws, lxw_row_t(row), lxw_col_t(c), u8.constData(), f);
      }
      measure[size_t(c)] = std::max(measure[size_t(c)], len);
    }
    if (progress) progress(r);
  }

  // Column widths.
  double sumWidths = 0;
  for (int c = 0; c < nCols; ++c) {
    const TCellFormat* f = grid->Columns(c + fixedCols)->Format;
    const int m = measure[size_t(c)];
    double w = -1;
    if (!f) w = std::clamp(m + 3, 6, 40);
    else if (f->CellType == ctString) w = std::clamp(m + 3, 6, 24);
    else if (f->CellType == ctReal || f->CellType == ctAngle) w = std::clamp(m + 2, 6, 24);
    if (w > 0) {
      worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), w, nullptr);
      sumWidths += w;
    } else {
      sumWidths += LXW_DEF_COL_WIDTH;
    }
  }
  if (title2Row >= 0) {
    QFont tf(p.tableFont.name);
    tf.setPointSizeF(p.tableFont.size);
    const double zeroMm = QFontMetricsF(tf).horizontalAdvance(u'0') * 0.26458333;
    const double tableMm = sumWidths * zeroMm - 2.0 * zeroMm / 6.0;
    QFont mf(p.measureFont.name);
    mf.setPointSizeF(p.measureFont.size);
    const double titleMm = QFontMetricsF(mf).horizontalAdvance(p.title2) * 0.26458333;
    if (tableMm > 0 && titleMm > tableMm) {
      const double lines = std::trunc(titleMm / tableMm + 1.2);
      worksheet_set_row(ws, lxw_row_t(title2Row), 15.0 * p.titleFont.size / 11.0 * lines, nullptr);
    }
  }

  const lxw_error rc = workbook_close(wb);
  if (rc != LXW_NO_ERROR) {
    if (error) *error = QString::fromUtf8(lxw_strerror(rc));
    return false;
  }
  return true;
}

void ExportGridToXL(TXStringGrid* grid, ui::TProgressBarProc* progress, const std::vector<int>& columnsZec) {
  if (!grid || grid->IsEmpty()) return;
  grid->ForceToStopCellEditing();
  SetProgramFormat();
  QApplication::setOverrideCursor(Qt::WaitCursor);
  if (progress && grid->RowCount() > 100) progress->InitProces(quint32(grid->RowCount() - 1), 0, false);
  QString name = XlReportParams().sheetName;
  for (QChar bad : QStringLiteral("[]:*?/\\<>|\"")) name.replace(bad, u'_');
  if (name.isEmpty()) name = QStringLiteral("Sheet1");
  const QString file = QDir(QDir::tempPath()).filePath(
      QStringLiteral("%1-%2.xlsx").arg(name, QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMdd-HHmmsszzz"))));
  QString error;
  bool refused = false;
  const bool ok = WriteGridToXlsx(grid, columnsZec, XlReportParams(), file, &error, &refused,
                                  [progress](int) { if (progress) progress->DoStepIt(); });
  if (progress) progress->GoToFinalProces();
  QApplication::restoreOverrideCursor();
  SetProgramFormat();
  if (!ok) {
    if (refused) ui::ShowErrMsg(error);
    else if (!error.isEmpty()) ui::ShowErrMsg(QStringLiteral("Microsoft Excel: ") + error);
    return;
  }
  OpenLocalPath(file);
}

}  // namespace plovit::app
