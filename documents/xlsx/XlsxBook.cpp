#include "XlsxBook.h"

#include <QUrl>

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <unordered_map>
#include <QDate>
#include <QFont>
#include <QFontMetricsF>
#include <xlsxwriter.h>

#include "SheetFontWidth.h"
#include "WinFct.h"

namespace plovit::documents {

namespace {

// A number in the program's own format ("." decimals, no grouping), the
// whole text read.
bool ReadNumber(const QString& text, double& value) {
  const QByteArray t = text.trimmed().toLatin1();
  if (t.isEmpty() || text.trimmed().size() != t.size()) return false;
  const char* end = t.constData() + t.size();
  auto [p, ec] = std::from_chars(t.constData(), end, value);
  return ec == std::errc() && p == end && std::isfinite(value);
}

// A number with the separators of the process-wide format in force (the
// user locale's while an export uses them): grouping marks dropped, the
// decimal separator read as ".".
bool ReadNumberInFormat(const QString& text, double& value) {
  const TFormatSettings& fs = FormatSettings();
  if (fs.DecimalSeparator == u'.' && fs.ThousandSeparator.isNull()) return false;
  QString t = text.trimmed();
  if (!fs.ThousandSeparator.isNull() && fs.ThousandSeparator != fs.DecimalSeparator) {
    t.remove(fs.ThousandSeparator);
    if (fs.ThousandSeparator == QChar(0xA0) || fs.ThousandSeparator == QChar(0x202F)) t.remove(u' ');
  }
  if (fs.DecimalSeparator != u'.') {
    if (t.contains(u'.')) return false;
    t.replace(fs.DecimalSeparator, u'.');
  }
  return ReadNumber(t, value);
}

bool IsNumberFormat(const QString& f) {
  if (f.isEmpty() || f == u'@' || f.compare(QStringLiteral("General"), Qt::CaseInsensitive) == 0) return false;
  return f.contains(u'0') || f.contains(u'#');
}

// A format of day, month and year codes and no digit placeholders.
bool IsDateFormat(const QString& f) {
  if (IsNumberFormat(f) || f.isEmpty() || f == u'@') return false;
  const QString l = f.toLower();
  return l.contains(u'd') && l.contains(u'm') && l.contains(u'y');
}

// "5.3.2024" or "05.03.2024": day, month and four-digit year.
bool ReadDate(const QString& text, double& serial) {
  static const QRegularExpression re(QStringLiteral("^([0-9]{1,2})\\.([0-9]{1,2})\\.([0-9]{4})$"));
  const auto m = re.match(text.trimmed());
  if (!m.hasMatch()) return false;
  const int d = m.captured(1).toInt(), mo = m.captured(2).toInt(), y = m.captured(3).toInt();
  if (!QDate::isValid(y, mo, d) || y < 1900) return false;
  serial = XlDateSerial(y, mo, d);
  return true;
}

QString StyleKey(const TXlStyle& s) {
  return QStringLiteral("%1|%2|%3%4|%5|%6|%7|%8|%9")
      .arg(s.fontName)
      .arg(s.fontSize)
      .arg(int(s.bold))
      .arg(int(s.italic))
      .arg(s.numberFormat)
      .arg(s.hAlign)
      .arg(s.vAlign)
      .arg(int(s.wrap) * 1000 + s.indent)
      .arg(QStringLiteral("%1%2%3%4/%5").arg(s.border[0]).arg(s.border[1]).arg(s.border[2]).arg(s.border[3]).arg(s.fill));
}

int BorderCode(int weight) {
  switch (weight) {
    case xlMedium: return 3;
    case xlThick: return 4;
    default: return 1;
  }
}

uint8_t LxwBorder(int code) {
  switch (code) {
    case 1: return LXW_BORDER_THIN;
    case 2: return LXW_BORDER_DOUBLE;
    case 3: return LXW_BORDER_MEDIUM;
    case 4: return LXW_BORDER_THICK;
    default: return LXW_BORDER_NONE;
  }
}

}  // namespace

double XlDateSerial(int year, int month, int day) {
  return double(QDate(1899, 12, 30).daysTo(QDate(year, month, day)));
}

double XlLineHeight(const QString& fontName, double size, bool bold, bool italic) {
  QFont font(fontName);
  font.setPixelSize(std::max(1, int(std::lround(size * 96.0 / 72.0))));
  font.setBold(bold);
  font.setItalic(italic);
  // Whole pixels at 96 dpi with the spreadsheet's padding of two pixels.
  const double px = std::ceil(QFontMetricsF(font).lineSpacing()) + 2;
  return px * 0.75;
}

QString XlColumnLetters(int col) {
  QString s;
  for (int n = col + 1; n > 0; n = (n - 1) / 26) s.prepend(QChar(u'A' + (n - 1) % 26));
  return s;
}

bool XlParseCell(const QString& text, int& row, int& col) {
  static const QRegularExpression re(QStringLiteral("^\\$?([A-Za-z]{1,3})\\$?([0-9]{1,7})$"));
  const auto m = re.match(text.trimmed());
  if (!m.hasMatch()) return false;
  col = 0;
  for (QChar c : m.captured(1).toUpper()) col = col * 26 + (c.unicode() - u'A' + 1);
  --col;
  row = m.captured(2).toInt() - 1;
  return row >= 0 && row <= TXlWorksheet::kMaxRow && col <= TXlWorksheet::kMaxCol;
}

void TXlPageSetup::SetPaperSize(int code) {
  // The paper kinds of the spreadsheet's own list.
  if (code < 1 || code > 41) throw TXlError(QStringLiteral("Unable to set the PaperSize property (%1)").arg(code));
  PaperSize = code;
}

// ---------------------------------------------------------------- TXlRange

TXlRange::TXlRange(TXlWorksheet* sheet, int r1, int c1, int r2, int c2, Kind kind)
    : sheet_(sheet), r1_(std::min(r1, r2)), c1_(std::min(c1, c2)), r2_(std::max(r1, r2)), c2_(std::max(c1, c2)),
      kind_(kind) {
  if (r1_ < 0 || c1_ < 0 || r2_ > TXlWorksheet::kMaxRow || c2_ > TXlWorksheet::kMaxCol)
    throw TXlError(QStringLiteral("The range is outside the worksheet"));
}

template <class F> void TXlRange::Apply(F&& change) {
  TXlWorkbook& book = *sheet_->book_;
  std::unordered_map<int, int> done;  // old style → new style, for this call
  auto restyle = [&](int& style) {
    auto it = done.find(style);
    if (it == done.end()) {
      TXlStyle s = book.Style(style);
      change(s);
      it = done.emplace(style, book.StyleIndex(s)).first;
    }
    style = it->second;
  };
  if (kind_ == Cells) {
    for (int r = r1_; r <= r2_; ++r)
      for (int c = c1_; c <= c2_; ++c) restyle(sheet_->At(r, c).style);
    return;
  }
  if (kind_ == Columns) {
    for (int c = c1_; c <= c2_; ++c) restyle(sheet_->columns_[c].style);
    for (auto& row : sheet_->rows_)
      for (int c = c1_; c <= c2_ && c < int(row.size()); ++c) restyle(row[size_t(c)].style);
    return;
  }
  for (int r = r1_; r <= r2_ && r < int(sheet_->rows_.size()); ++r)
    for (TXlCell& cell : sheet_->rows_[size_t(r)]) restyle(cell.style);
}

namespace {
void PutText(TXlCell& cell, const QString& text, const TXlStyle& style) {
  double v = 0;
  if (text.isEmpty()) {
    cell.kind = TXlCell::Empty;
    cell.text.clear();
  } else if (IsNumberFormat(style.numberFormat) && (ReadNumber(text, v) || ReadNumberInFormat(text, v))) {
    cell.kind = TXlCell::Number;
    cell.number = v;
    cell.text.clear();
  } else if (IsDateFormat(style.numberFormat) && ReadDate(text, v)) {
    cell.kind = TXlCell::Number;
    cell.number = v;
    cell.text.clear();
  } else {
    cell.kind = TXlCell::Text;
    cell.text = text;
  }
}
}  // namespace

void TXlRange::SetValue(const QString& text) {
  if (kind_ != Cells) throw TXlError(QStringLiteral("Values go into cells, not whole columns or rows"));
  for (int r = r1_; r <= r2_; ++r)
    for (int c = c1_; c <= c2_; ++c) {
      TXlCell& cell = sheet_->At(r, c);
      PutText(cell, text, sheet_->book_->Style(cell.style));
    }
}

void TXlRange::SetValue(double number) {
  if (kind_ != Cells) throw TXlError(QStringLiteral("Values go into cells, not whole columns or rows"));
  for (int r = r1_; r <= r2_; ++r)
    for (int c = c1_; c <= c2_; ++c) {
      TXlCell& cell = sheet_->At(r, c);
      cell.kind = TXlCell::Number;
      cell.number = number;
      cell.text.clear();
    }
}

void TXlRange::SetValues(const std::vector<QStringList>& rows) {
  if (kind_ != Cells) throw TXlError(QStringLiteral("Values go into cells, not whole columns or rows"));
  for (size_t i = 0; i < rows.size(); ++i) {
    const int r = r1_ + int(i);
    if (r > r2_) break;
    const QStringList& row = rows[i];
    for (int j = 0; j < row.size() && c1_ + j <= c2_; ++j) {
      if (row[j].isEmpty() && !sheet_->Cell(r, c1_ + j)) continue;
      TXlCell& cell = sheet_->At(r, c1_ + j);
      PutText(cell, row[j], sheet_->book_->Style(cell.style));
    }
  }
}

void TXlRange::AddFileHyperlink(const QString& path) {
  if (kind_ != Cells) throw TXlError(QStringLiteral("Hyperlinks go into cells, not whole columns or rows"));
  if (path.isEmpty()) throw TXlError(QStringLiteral("A hyperlink needs an address"));
  for (int r = r1_; r <= r2_; ++r)
    for (int c = c1_; c <= c2_; ++c) {
      TXlCell& cell = sheet_->At(r, c);
      cell.kind = TXlCell::Hyperlink;
      cell.text = path;
    }
}

void TXlRange::SetFormula(const QString& formula, double result) {
  if (kind_ != Cells) throw TXlError(QStringLiteral("Values go into cells, not whole columns or rows"));
  if (!formula.startsWith(u'=') || formula.size() < 2)
    throw TXlError(QStringLiteral("Unable to set the Formula property (\"%1\")").arg(formula));
  for (int r = r1_; r <= r2_; ++r)
    for (int c = c1_; c <= c2_; ++c) {
      TXlCell& cell = sheet_->At(r, c);
      cell.kind = TXlCell::Formula;
      cell.text = formula;
      cell.number = result;
    }
}

QString TXlRange::Value() const {
  const TXlCell* cell = sheet_->Cell(r1_, c1_);
  if (!cell) return {};
  if (cell->kind == TXlCell::Number || cell->kind == TXlCell::Formula) return QString::number(cell->number, 'g', 15);
  return cell->text;
}

void TXlRange::SetNumberFormat(const QString& format) {
  Apply([&](TXlStyle& s) { s.numberFormat = format; });
}
void TXlRange::SetHorizontalAlignment(int xl) {
  Apply([&](TXlStyle& s) { s.hAlign = xl; });
}
void TXlRange::SetVerticalAlignment(int xl) {
  Apply([&](TXlStyle& s) { s.vAlign = xl; });
}
void TXlRange::SetWrapText(bool on) {
  Apply([&](TXlStyle& s) { s.wrap = on; });
}
void TXlRange::SetIndentLevel(int level) {
  if (level < 0 || level > 250) throw TXlError(QStringLiteral("Unable to set the IndentLevel property"));
  Apply([&](TXlStyle& s) { s.indent = level; });
}
void TXlRange::SetFontName(const QString& name) {
  Apply([&](TXlStyle& s) { s.fontName = name; });
}
void TXlRange::SetFontSize(double size) {
  if (!(size >= 1 && size <= 409)) throw TXlError(QStringLiteral("Unable to set the Size property of the Font class"));
  Apply([&](TXlStyle& s) { s.fontSize = size; });
}
void TXlRange::SetFontBold(bool on) {
  Apply([&](TXlStyle& s) { s.bold = on; });
}
void TXlRange::SetFontItalic(bool on) {
  Apply([&](TXlStyle& s) { s.italic = on; });
}
void TXlRange::SetInteriorColor(int bgr) {
  Apply([&](TXlStyle& s) { s.fill = bgr & 0xFFFFFF; });
}

void TXlRange::SetBordersWeight(int weight) {
  const int code = BorderCode(weight);
  Apply([&](TXlStyle& s) {
    for (int& b : s.border) b = code;
  });
}

void TXlRange::SetBorderLineStyle(int edge, int lineStyle) {
  const int code = lineStyle == xlDouble ? 2 : lineStyle == xlLineStyleNone ? 0 : 1;
  auto sub = [&](int r1, int c1, int r2, int c2, int side) {
    TXlRange part(sheet_, r1, c1, r2, c2, kind_);
    part.Apply([&](TXlStyle& s) { s.border[side] = code; });
  };
  switch (edge) {
    case xlEdgeLeft: sub(r1_, c1_, r2_, c1_, 0); break;
    case xlEdgeRight: sub(r1_, c2_, r2_, c2_, 1); break;
    case xlEdgeTop: sub(r1_, c1_, r1_, c2_, 2); break;
    case xlEdgeBottom: sub(r2_, c1_, r2_, c2_, 3); break;
    case xlInsideVertical:
      if (c2_ > c1_) {
        sub(r1_, c1_, r2_, c2_ - 1, 1);
        sub(r1_, c1_ + 1, r2_, c2_, 0);
      }
      break;
    case xlInsideHorizontal:
      if (r2_ > r1_) {
        sub(r1_, c1_, r2_ - 1, c2_, 3);
        sub(r1_ + 1, c1_, r2_, c2_, 2);
      }
      break;
    default: throw TXlError(QStringLiteral("Unable to get the Item property of the Borders class"));
  }
}

void TXlRange::SetMergeCells(bool on) {
  auto& merges = sheet_->merges_;
  // A cell belongs to one merged area at most: overlapping ones are undone.
  std::erase_if(merges, [&](const TXlWorksheet::Merge& m) {
    return !(m.r2 < r1_ || m.r1 > r2_ || m.c2 < c1_ || m.c1 > c2_);
  });
  if (on && (r2_ > r1_ || c2_ > c1_)) {
    if (kind_ != Cells) throw TXlError(QStringLiteral("Unable to merge whole columns or rows"));
    merges.push_back({r1_, c1_, r2_, c2_});
    // The merged block shows its text over its whole width: a text put into
    // another of its cells while the first is empty moves to the first.
    const TXlCell* first = sheet_->Cell(r1_, c1_);
    if (!first || first->kind == TXlCell::Empty) {
      for (int r = r1_; r <= r2_; ++r)
        for (int c = c1_; c <= c2_; ++c) {
          const TXlCell* other = sheet_->Cell(r, c);
          if (!other || other->kind == TXlCell::Empty || (r == r1_ && c == c1_)) continue;
          TXlCell moved = *other;
          TXlCell& from = sheet_->At(r, c);
          from.kind = TXlCell::Empty;
          from.text.clear();
          TXlCell& to = sheet_->At(r1_, c1_);
          to.kind = moved.kind;
          to.text = moved.text;
          to.number = moved.number;
          return;
        }
    }
  }
}

void TXlRange::SetColumnWidth(double width) {
  if (!(width >= 0 && width <= 255)) throw TXlError(QStringLiteral("Unable to set the ColumnWidth property"));
  for (int c = c1_; c <= c2_; ++c) sheet_->columns_[c].width = width;
}

double TXlRange::ColumnWidth() const {
  auto it = sheet_->columns_.find(c1_);
  return it != sheet_->columns_.end() && it->second.width >= 0 ? it->second.width : LXW_DEF_COL_WIDTH;
}

void TXlRange::SetRowHeight(double points) {
  if (!(points >= 0 && points <= 409)) throw TXlError(QStringLiteral("Unable to set the RowHeight property"));
  for (int r = r1_; r <= r2_; ++r) sheet_->rowHeights_[r] = points;
}

double TXlRange::RowHeight() const {
  auto it = sheet_->rowHeights_.find(r1_);
  return it != sheet_->rowHeights_.end() ? it->second : sheet_->AutoRowHeight(r1_);
}

void TXlRange::AutoFilter() {
  sheet_->autoFilter_ = true;
  sheet_->filterR1 = r1_;
  sheet_->filterC1 = c1_;
  sheet_->filterR2 = kind_ == Columns ? std::max(0, sheet_->UsedRows() - 1) : r2_;
  sheet_->filterC2 = kind_ == Rows ? std::max(0, sheet_->UsedColumns() - 1) : c2_;
}

// ------------------------------------------------------------ TXlWorksheet

TXlWorksheet::TXlWorksheet(TXlWorkbook* book, const QString& name) : book_(book), name_(name) {}

void TXlWorksheet::SetName(const QString& name) {
  static const QString bad = QStringLiteral("[]:*?/\\");
  bool ok = !name.isEmpty() && name.size() <= 31 && !name.startsWith(u'\'') && !name.endsWith(u'\'');
  for (QChar c : name) ok = ok && !bad.contains(c);
  for (int i = 1; ok && i <= book_->WorksheetCount(); ++i) {
    const TXlWorksheet& other = book_->Worksheet(i);
    if (&other != this && other.name_.compare(name, Qt::CaseInsensitive) == 0) ok = false;
  }
  if (!ok) throw TXlError(QStringLiteral("Cannot name a sheet \"%1\"").arg(name));
  name_ = name;
}

TXlRange TXlWorksheet::Range(const QString& address) {
  const QStringList parts = address.trimmed().split(u':');
  if (parts.size() == 2) {
    static const QRegularExpression cols(QStringLiteral("^\\$?[A-Za-z]{1,3}$")), rows(QStringLiteral("^\\$?[0-9]{1,7}$"));
    if (cols.match(parts[0]).hasMatch() && cols.match(parts[1]).hasMatch()) {
      int r = 0, c1 = 0, c2 = 0;
      if (XlParseCell(parts[0] + u'1', r, c1) && XlParseCell(parts[1] + u'1', r, c2))
        return TXlRange(this, 0, c1, kMaxRow, c2, TXlRange::Columns);
    }
    if (rows.match(parts[0]).hasMatch() && rows.match(parts[1]).hasMatch()) {
      int r1 = 0, r2 = 0, c = 0;
      if (XlParseCell(u'A' + parts[0], r1, c) && XlParseCell(u'A' + parts[1], r2, c))
        return TXlRange(this, r1, 0, r2, kMaxCol, TXlRange::Rows);
    }
  }
  int r1 = 0, c1 = 0, r2 = 0, c2 = 0;
  if (parts.size() == 1 && XlParseCell(parts[0], r1, c1)) return TXlRange(this, r1, c1, r1, c1);
  if (parts.size() == 2 && XlParseCell(parts[0], r1, c1) && XlParseCell(parts[1], r2, c2))
    return TXlRange(this, r1, c1, r2, c2);
  throw TXlError(QStringLiteral("Unable to get the Range property (\"%1\")").arg(address));
}

TXlRange TXlWorksheet::CellsRange(int row1, int col1, int row2, int col2) {
  return TXlRange(this, row1 - 1, col1 - 1, row2 - 1, col2 - 1);
}

const TXlCell* TXlWorksheet::Cell(int row, int col) const {
  if (row < 0 || col < 0 || row >= int(rows_.size())) return nullptr;
  const auto& r = rows_[size_t(row)];
  return col < int(r.size()) ? &r[size_t(col)] : nullptr;
}

bool TXlWorksheet::InMerge(int row, int col) const {
  for (const Merge& m : merges_)
    if (row >= m.r1 && row <= m.r2 && col >= m.c1 && col <= m.c2 && (m.r2 > m.r1 || m.c2 > m.c1)) return true;
  return false;
}

namespace {
// Lines and height of one cell's text; 0 lines for an empty cell.
struct XlsxCellFit {
  int lines = 0;
  double height = 0;
};
XlsxCellFit XlsxFitCell(const TXlWorkbook& book, const TXlCell& cell, double columnWidth) {
  XlsxCellFit fit;
  if (cell.kind == TXlCell::Empty) return fit;
  const TXlStyle& s = book.Style(cell.style);
  const QString name = s.fontName.isEmpty() ? book.NormalFontName : s.fontName;
  const double size = s.fontSize > 0 ? s.fontSize : book.NormalFontSize;
  const bool bold = s.bold || (s.fontName.isEmpty() && book.NormalFontBold);
  const bool italic = s.italic || (s.fontName.isEmpty() && book.NormalFontItalic);
  const double line = XlLineHeight(name, size, bold, italic);
  fit.lines = 1;
  fit.height = line;
  if (cell.kind == TXlCell::Text && (s.wrap || cell.text.contains(u'\n'))) {
    if (s.wrap) {
      const double z = ZeroDigitWidthMm({book.NormalFontName, int(std::lround(book.NormalFontSize))});
      const double mm = columnWidth * z + z * 2 / 6;
      const int align = s.hAlign == xlRight ? 1 : s.hAlign == xlCenter ? 2 : 0;
      fit.height = CellTextHeight(name, int(std::lround(size)), bold, italic, align, cell.text, line, mm, 0,
                                  fit.lines, 96);
    } else {
      fit.lines = int(cell.text.count(u'\n')) + 1;
      fit.height = fit.lines * line;
    }
  }
  return fit;
}
}  // namespace

double TXlWorksheet::FitRow(int row, int& lines) const {
  lines = 0;
  double height = 0;
  if (row < 0 || row >= int(rows_.size())) return height;
  const auto& cells = rows_[size_t(row)];
  for (int c = 0; c < int(cells.size()); ++c) {
    if (InMerge(row, c)) continue;
    const auto it = columns_.find(c);
    const double w = it != columns_.end() && it->second.width >= 0 ? it->second.width : LXW_DEF_COL_WIDTH;
    const XlsxCellFit fit = XlsxFitCell(*book_, cells[size_t(c)], w);
    lines = std::max(lines, fit.lines);
    height = std::max(height, fit.height);
  }
  return height;
}

double TXlWorksheet::AutoRowHeight(int row) const {
  const double line = XlLineHeight(book_->NormalFontName, book_->NormalFontSize, book_->NormalFontBold,
                                   book_->NormalFontItalic);
  int lines = 0;
  return std::min(std::max(line, FitRow(row, lines)), 409.0);
}

bool TXlWorksheet::RowGrows(int row) const {
  int lines = 0;
  FitRow(row, lines);
  return lines > 1;
}

int TXlWorksheet::ColumnStyle(int col) const {
  auto it = columns_.find(col);
  return it != columns_.end() ? it->second.style : 0;
}

TXlCell& TXlWorksheet::At(int row, int col) {
  if (row >= int(rows_.size())) rows_.resize(size_t(row) + 1);
  auto& r = rows_[size_t(row)];
  while (int(r.size()) <= col) {
    TXlCell cell;
    cell.style = ColumnStyle(int(r.size()));
    r.push_back(std::move(cell));
  }
  usedCols_ = std::max(usedCols_, col + 1);
  return r[size_t(col)];
}

// ------------------------------------------------------------- TXlWorkbook

TXlWorkbook::TXlWorkbook(int sheets) {
  styles_.push_back(TXlStyle{});
  styleIndex_.emplace(StyleKey(styles_[0]), 0);
  for (int i = 0; i < std::max(1, sheets); ++i) AddWorksheet();
}

TXlWorkbook::~TXlWorkbook() = default;

int TXlWorkbook::StyleIndex(const TXlStyle& style) {
  const QString key = StyleKey(style);
  auto it = styleIndex_.find(key);
  if (it != styleIndex_.end()) return it->second;
  styles_.push_back(style);
  const int index = int(styles_.size()) - 1;
  styleIndex_.emplace(key, index);
  return index;
}

TXlWorksheet& TXlWorkbook::Worksheet(int index) {
  if (index < 1 || index > int(sheets_.size()))
    throw TXlError(QStringLiteral("Unable to get the Worksheets property (%1)").arg(index));
  return *sheets_[size_t(index - 1)];
}

TXlWorksheet& TXlWorkbook::Worksheet(const QString& name) {
  for (auto& s : sheets_)
    if (s->Name().compare(name, Qt::CaseInsensitive) == 0) return *s;
  throw TXlError(QStringLiteral("Unable to get the Worksheets property (\"%1\")").arg(name));
}

TXlWorksheet& TXlWorkbook::AddWorksheet(const QString& name) {
  QString n = name;
  for (int i = int(sheets_.size()) + 1; n.isEmpty(); ++i) {
    n = QStringLiteral("Sheet%1").arg(i);
    for (auto& s : sheets_)
      if (s->Name().compare(n, Qt::CaseInsensitive) == 0) n.clear();
  }
  sheets_.push_back(std::make_unique<TXlWorksheet>(this, QString()));
  try {
    sheets_.back()->SetName(n);
  } catch (...) {
    sheets_.pop_back();
    throw;
  }
  return *sheets_.back();
}

namespace {

// Formats of one workbook being written, by style.
class Formats {
 public:
  Formats(lxw_workbook* wb, const TXlWorkbook& book) : wb_(wb), book_(book) {}
  lxw_format* Get(int style) {
    auto it = map_.find(style);
    if (it != map_.end()) return it->second;
    const TXlStyle& s = book_.Style(style);
    lxw_format* f = workbook_add_format(wb_);
    format_set_font_name(f, Keep(s.fontName.isEmpty() ? book_.NormalFontName : s.fontName));
    format_set_font_size(f, s.fontSize > 0 ? s.fontSize : book_.NormalFontSize);
    if (s.bold || (s.fontName.isEmpty() && book_.NormalFontBold)) format_set_bold(f);
    if (s.italic || (s.fontName.isEmpty() && book_.NormalFontItalic)) format_set_italic(f);
    if (s.numberFormat == u'@') format_set_num_format_index(f, 49);
    else if (!s.numberFormat.isEmpty() && s.numberFormat.compare(QStringLiteral("General"), Qt::CaseInsensitive) != 0)
      format_set_num_format(f, Keep(s.numberFormat));
    switch (s.hAlign) {
      case xlLeft: format_set_align(f, LXW_ALIGN_LEFT); break;
      case xlRight: format_set_align(f, LXW_ALIGN_RIGHT); break;
      case xlCenter: format_set_align(f, LXW_ALIGN_CENTER); break;
      default: break;
    }
    switch (s.vAlign) {
      case xlTop: format_set_align(f, LXW_ALIGN_VERTICAL_TOP); break;
      case xlCenter: format_set_align(f, LXW_ALIGN_VERTICAL_CENTER); break;
      case xlBottom: format_set_align(f, LXW_ALIGN_VERTICAL_BOTTOM); break;
      default: break;
    }
    if (s.wrap) format_set_text_wrap(f);
    if (s.indent > 0) format_set_indent(f, uint8_t(s.indent));
    format_set_left(f, LxwBorder(s.border[0]));
    format_set_right(f, LxwBorder(s.border[1]));
    format_set_top(f, LxwBorder(s.border[2]));
    format_set_bottom(f, LxwBorder(s.border[3]));
    if (s.fill >= 0) {
      // Stored as blue-green-red; the file wants red-green-blue.
      const int rgb = ((s.fill & 0xFF) << 16) | (s.fill & 0xFF00) | ((s.fill >> 16) & 0xFF);
      format_set_pattern(f, LXW_PATTERN_SOLID);
      format_set_bg_color(f, lxw_color_t(rgb));
    }
    map_.emplace(style, f);
    return f;
  }
  char* Keep(const QString& text) {
    keep_.push_back(text.toUtf8());
    return keep_.back().data();
  }

 private:
  lxw_workbook* wb_;
  const TXlWorkbook& book_;
  std::unordered_map<int, lxw_format*> map_;
  std::vector<QByteArray> keep_;  // the library keeps pointers until the workbook closes
};

QString Footer(const QString& l, const QString& c, const QString& r) {
  QString t;
  if (!l.isEmpty()) t += QStringLiteral("&L") + l;
  if (!c.isEmpty()) t += QStringLiteral("&C") + c;
  if (!r.isEmpty()) t += QStringLiteral("&R") + r;
  // The file holds at most 255 characters of each.
  return t.left(255);
}

}  // namespace

void TXlWorkbook::SaveCopyAs(const QString& fileName) const {
  const QFileInfo info(fileName);
  // Written beside the target, then renamed over it: a failed save leaves
  // the old file as it was.
  const QString part = info.absolutePath() + QStringLiteral("/.") + info.fileName() + QStringLiteral(".part");
  const QByteArray partPath = QFile::encodeName(part);
  lxw_workbook* wb = workbook_new(partPath.constData());
  if (!wb) throw TXlError(QStringLiteral("Cannot write the file %1").arg(fileName));
  Formats formats(wb, *this);
  lxw_doc_properties props{};
  props.title = formats.Keep(Title);
  props.subject = formats.Keep(Subject);
  props.comments = formats.Keep(Comments);
  props.author = formats.Keep(Author);
  workbook_set_properties(wb, &props);

  for (const auto& sheet : sheets_) {
    const TXlWorksheet& s = *sheet;
    lxw_worksheet* ws = workbook_add_worksheet(wb, formats.Keep(s.Name()));
    if (!ws) {
      workbook_close(wb);
      QFile::remove(part);
      throw TXlError(QStringLiteral("Cannot name a sheet \"%1\"").arg(s.Name()));
    }
    const TXlPageSetup& p = s.PageSetup;
    worksheet_set_paper(ws, uint8_t(p.PaperSize));
    if (p.Orientation == xlLandscape) worksheet_set_landscape(ws);
    else worksheet_set_portrait(ws);
    worksheet_set_margins(ws, p.LeftMargin / 72, p.RightMargin / 72, p.TopMargin / 72, p.BottomMargin / 72);
    if (p.CenterHorizontally) worksheet_center_horizontally(ws);
    if (!p.Zoom) worksheet_fit_to_pages(ws, uint16_t(p.FitToPagesWide), uint16_t(p.FitToPagesTall));
    lxw_header_footer_options ho{};
    ho.margin = std::max(0.01, p.HeaderMargin / 72);
    worksheet_set_header_opt(ws, formats.Keep(Footer(p.LeftHeader, p.CenterHeader, p.RightHeader)), &ho);
    lxw_header_footer_options fo{};
    fo.margin = std::max(0.01, p.FooterMargin / 72);
    QString right = p.RightFooter;
    if (!p.RightFooterPicture.isEmpty() && QFile::exists(p.RightFooterPicture)) {
      if (!right.contains(QStringLiteral("&G"))) right += QStringLiteral("&G");
      fo.image_right = formats.Keep(p.RightFooterPicture);
    } else {
      right.remove(QStringLiteral("&G"));
    }
    worksheet_set_footer_opt(ws, formats.Keep(Footer(p.LeftFooter, p.CenterFooter, right)), &fo);

    for (const auto& [c, col] : s.columns_) {
      if (col.width < 0 && col.style == 0) continue;
      worksheet_set_column(ws, lxw_col_t(c), lxw_col_t(c), col.width >= 0 ? col.width : LXW_DEF_COL_WIDTH,
                           col.style ? formats.Get(col.style) : nullptr);
    }
    for (const auto& [r, h] : s.rowHeights_) worksheet_set_row(ws, lxw_row_t(r), h, nullptr);
    // Rows the spreadsheet program would grow for their wrapped texts get
    // that height written, so every reader shows them alike.
    for (int r = 0; r < s.UsedRows(); ++r)
      if (!s.rowHeights_.count(r) && s.RowGrows(r)) worksheet_set_row(ws, lxw_row_t(r), s.AutoRowHeight(r), nullptr);

    // Merged areas first: the library fills them with blanks, then each
    // cell is written with its own value and format.
    for (const auto& m : s.merges_) {
      const TXlCell* first = s.Cell(m.r1, m.c1);
      worksheet_merge_range(ws, lxw_row_t(m.r1), lxw_col_t(m.c1), lxw_row_t(m.r2), lxw_col_t(m.c2), "",
                            formats.Get(first ? first->style : 0));
    }
    for (size_t r = 0; r < s.rows_.size(); ++r) {
      const auto& row = s.rows_[r];
      for (size_t c = 0; c < row.size(); ++c) {
        const TXlCell& cell = row[c];
        lxw_format* f = cell.kind != TXlCell::Empty || cell.style ? formats.Get(cell.style) : nullptr;
        if (cell.kind == TXlCell::Text) {
          const QByteArray u8 = cell.text.toUtf8();  // copied by the library
          worksheet_write_string(ws, lxw_row_t(r), lxw_col_t(c), u8.constData(), f);
        } else if (cell.kind == TXlCell::Number) {
          worksheet_write_number(ws, lxw_row_t(r), lxw_col_t(c), cell.number, f);
        } else if (cell.kind == TXlCell::Formula) {
          const QByteArray u8 = cell.text.toUtf8();
          worksheet_write_formula_num(ws, lxw_row_t(r), lxw_col_t(c), u8.constData(), f, cell.number);
        } else if (cell.kind == TXlCell::Hyperlink) {
          const QByteArray url = QUrl::fromLocalFile(cell.text).toString(QUrl::FullyEncoded).toUtf8();
          const QByteArray shown = cell.text.toUtf8();
          worksheet_write_url_opt(ws, lxw_row_t(r), lxw_col_t(c), url.constData(), f, shown.constData(), nullptr);
        } else if (f) {
          worksheet_write_blank(ws, lxw_row_t(r), lxw_col_t(c), f);
        }
      }
    }
    if (s.autoFilter_)
      worksheet_autofilter(ws, lxw_row_t(s.filterR1), lxw_col_t(s.filterC1), lxw_row_t(s.filterR2),
                           lxw_col_t(s.filterC2));
  }
  const lxw_error rc = workbook_close(wb);
  if (rc != LXW_NO_ERROR) {
    QFile::remove(part);
    throw TXlError(QStringLiteral("Cannot write the file %1: %2").arg(fileName, QString::fromUtf8(lxw_strerror(rc))));
  }
  if (std::rename(partPath.constData(), QFile::encodeName(fileName).constData()) != 0) {
    QFile::remove(part);
    throw TXlError(QStringLiteral("Cannot write the file %1").arg(fileName));
  }
}

// ------------------------------------------------------------------ TXlApp

TXlWorkbook& TXlApp::AddWorkbook(int kind) {
  (void)kind;  // every new workbook starts with one worksheet
  books_.push_back(std::make_unique<TXlWorkbook>(1));
  return *books_.back();
}

TXlWorkbook& TXlApp::Workbook(int index) {
  if (index < 1 || index > int(books_.size()))
    throw TXlError(QStringLiteral("Unable to get the Workbooks property (%1)").arg(index));
  return *books_[size_t(index - 1)];
}

void TXlApp::Quit() {
  quit_ = true;
  books_.clear();
}

}  // namespace plovit::documents
