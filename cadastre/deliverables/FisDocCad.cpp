#include "FisDocCad.h"

#include <QGuiApplication>
#include <cfenv>
#include <cmath>
#include <functional>
#include <memory>

#include "FctStr.h"
#include "FileDocCad.h"
#include "MsgSink.h"
#include "StoredText.h"
#include "VarMSO.h"
#include "VudGlobals.h"
#include "WinFct.h"
#include "XlsxBook.h"

namespace plovit::cadastre {

using documents::TXlApp;
using documents::TXlError;
using documents::TXlRange;
using documents::TXlWorkbook;
using documents::TXlWorksheet;

namespace regxl {

TRegFormatGuard::TRegFormatGuard() : saved_(FormatSettings()) {}
TRegFormatGuard::~TRegFormatGuard() { FormatSettings() = saved_; }

int RegAlignToXl(int align) {
  switch (align) {
    case 0: return documents::xlLeft;
    case 1: return documents::xlRight;
    case 2: return documents::xlCenter;
    default: return 0;
  }
}

void RegDefaultCursor() {
  if (qGuiApp)
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
}

void SheetPageSetup(documents::TXlApp& app, documents::TXlWorksheet& ws, double footerOfBottom) {
  const documents::TReportSettings& rs = documents::ReportSettings();
  app.DisplayAlerts = false;
  int32_t code = rs.ExcelPaperCode;
  try {
    ws.PageSetup.SetPaperSize(code);
  } catch (const documents::TXlError&) {
    try {
      ws.PageSetup.SetPaperSize(documents::GetExcelPaperIndex(code) ? code : 9);
    } catch (const documents::TXlError&) {
      ws.PageSetup.SetPaperSize(9);
    }
  }
  app.DisplayAlerts = true;

  auto pt = [](double inch) { return std::nearbyint(inch * 72); };
  documents::TXlPageSetup& ps = ws.PageSetup;
  ps.Orientation = rs.ExcelOrientation;
  ps.LeftMargin = pt(rs.RapMgStgInch + rs.MgAlignLeftMSO / 25.4);
  ps.RightMargin = pt(rs.RapMgDreInch);
  ps.TopMargin = pt(rs.RapMgSusInch);
  ps.BottomMargin = pt(rs.RapMgJosInch);
  ps.HeaderMargin = pt(rs.RapMgSusInch * 2 / 3);
  ps.FooterMargin = pt(rs.RapMgJosInch * footerOfBottom);
  ps.Zoom = false;
  ps.FitToPagesWide = 1;
  ps.FitToPagesTall = 0;
}

}  // namespace regxl

namespace {

// Nearest integer, the even one at an exact half.
double RegRoundEven(double v) { return std::nearbyint(v); }

using regxl::RegAlignToXl;
using regxl::RegDefaultCursor;
using RegFormatGuard = regxl::TRegFormatGuard;

QString RegDottedLine(int dots) { return TrimBlanks(RepeatStr(QStringLiteral(". "), dots)); }

QString RegDateLine(const QString& label, const QDate& date) {
  return label + QStringLiteral(": ") + date.toString(QStringLiteral("dd.MM.yyyy"));
}

QString RegWithComma(const QString& label) { return label + u','; }

// The first and second authorised person lines; empty when not asked for or
// when the person is not valid.
QString RegPersLine1(const TPersAut& p, bool addSerNrAut) {
  return addSerNrAut && p.IsValid() ? p.GetAutorizat() : QString();
}
QString RegPersLine2(const TPersAut& p, bool addSerNrAut, bool addPfa) {
  return addSerNrAut && addPfa && p.IsValid() ? p.GetAutorizatPJA() : QString();
}

// What a register needs of its option record, whatever its kind.
struct RegLayout {
  const TOptAnxPage* page = nullptr;
  const TCfgTab* cfg = nullptr;
  QString textNumeAnx, title, sheetName;
  bool scrNrPag = false;
  int h = 5;      // header row
  int nRows = 0;  // data rows
};

// The shared frame of the register workbooks: the spreadsheet, the page,
// the columns and the building blocks of the rows.
class RegFrame {
 public:
  RegFrame(const RegLayout& layout, const TPersAut& pers) : s_(layout), pers_(pers) {}

  const RegLayout& Layout() const { return s_; }
  int NrCol() const { return s_.cfg->NrCol; }
  double WidthMm(int col) const { return col >= 1 && col <= int(widths_.size()) ? widths_[size_t(col - 1)] : 0; }
  double WidthsMm(int c1, int c2) const {
    double w = 0;
    for (int c = c1; c <= c2; ++c) w += WidthMm(c);
    return w;
  }
  const TFontProp& TitleFont() const { return s_.page->FontAnx[0]; }
  const TFontProp& TextsFont() const { return s_.page->FontAnx[1]; }
  const TFontProp& TableFont() const { return s_.page->FontAnx[2]; }
  documents::TXlWorksheet& Sheet() { return *ws_; }
  const QString& ThousandSep() const { return thouSep_; }
  const QString& DecimalSep() const { return decSep_; }

  // Steps before the spreadsheet: the column widths and the page settings.
  // False when the rows do not fit (message shown).
  bool Prepare() {
    const TCfgTab& cfg = *s_.cfg;
    {
      RegFormatGuard keep;
      SetFormatSeparators(documents::UseLocaleSep);
      const double f = s_.page->GetFactScWidth(cfg.ScaleCol, cfg.TotalWidth());
      widths_.clear();
      for (int j = 0; j < cfg.NrCol; ++j) widths_.push_back((j < cfg.DimCol.size() ? cfg.DimCol[j] : 0) * f);
      SetProgramFormat();
    }
    const TPrnPaper& p = s_.page->PrnPaperAnx;
    documents::SetRapMargins(p.PaperName, p.Orientation, p.FPageUM == puMM, p.WpagInch, p.HpagInch, p.MgChenStg,
                          p.MgChenDre, p.MgChenSus, p.MgChenJos);
    if (s_.nRows + s_.h > kRegMaxSheetRows) {
      RegDefaultCursor();
      const QString msg = FillDots(documents::ReportSettings().RapTooManyRowsMsg,
                                   {QStringLiteral("Excel"), QStringLiteral("Excel"),
                                    QString::number(kRegMaxSheetRows), QString::number(kRegMaxSheetRows - s_.h)});
      MsgSink().ShowErrMsg(msg, true, false, true);
      return false;
    }
    return true;
  }

  // Steps from starting the spreadsheet to the page footers.
  void Start() {
    const documents::TReportSettings& rs = documents::ReportSettings();
    app_ = documents::CreateExcelApp();
    book_ = &app_->AddWorkbook(documents::xlWBATWorksheet);
    book_->Title = SentenceCase(s_.title);
    if (!s_.textNumeAnx.isEmpty()) book_->Title += QStringLiteral(" - ") + s_.textNumeAnx;
    book_->Subject.clear();
    book_->Comments.clear();
    book_->Author = pers_.GetNumePrenume(false);
    if (app_->UseSystemSeparators) GetLocaleSeparators(thouSep_, decSep_);
    else {
      thouSep_ = app_->ThousandsSeparator;
      decSep_ = app_->DecimalSeparator;
    }
    if (rs.UseThousSepMSO) {
      FormatSettings().ThousandSeparator = thouSep_.isEmpty() ? QChar(0) : thouSep_.at(0);
      FormatSettings().DecimalSeparator = decSep_.isEmpty() ? QChar(u'.') : decSep_.at(0);
    }
    const TFontProp& tf = TableFont();
    book_->NormalFontName = tf.Name;
    book_->NormalFontSize = tf.Size;
    book_->NormalFontBold = tf.IsBold;
    book_->NormalFontItalic = tf.IsItalic;
    ws_ = &book_->Worksheet(1);
    ws_->SetName(s_.sheetName);
    ws_->DisplayPageBreaks = false;

    regxl::SheetPageSetup(*app_, *ws_, 0.5);
    documents::TXlPageSetup& ps = ws_->PageSetup;
    const QString codes = documents::GetExcelHeaderText(QString(), TextsFont());
    ps.LeftFooter = codes;
    ps.RightFooter = s_.scrNrPag ? codes + QStringLiteral("&P / &N") : codes;
  }

  // Column formats (one per column, "@" when missing), alignments and widths.
  void Columns(const QStringList& formats) {
    const TCfgTab& cfg = *s_.cfg;
    for (int j = 1; j <= cfg.NrCol; ++j) {
      documents::TXlRange col = ws_->Columns(j);
      col.SetNumberFormat(j - 1 < formats.size() ? formats[j - 1] : QStringLiteral("@"));
      const int xl = RegAlignToXl(j - 1 < cfg.Align.size() ? int(cfg.Align[j - 1]) : -1);
      if (xl != 0) col.SetHorizontalAlignment(xl);
      col.SetColumnWidth(RegRoundEven(documents::ExcelColumnWidthFromMm(WidthMm(j), TableFont())));
    }
  }

  // A text into a cell (1-based).
  void Text(int row, int col, const QString& text) {
    if (!text.isEmpty()) ws_->Cells(row, col).SetValue(text);
  }

  // A block of one row over columns c1 … c2: font, "@", alignments, wrap, merged.
  void Block(int row, int c1, int c2, const TFontProp& font, int hAlign, int vAlign) {
    documents::TXlRange r = ws_->CellsRange(row, c1, row, std::max(c1, c2));
    documents::SetExcelRangeFormat(r, font, QStringLiteral("@"), hAlign, vAlign, true, true);
  }

  void AnnexRow() {
    Text(1, NrCol(), s_.textNumeAnx);
    Block(1, 1, NrCol(), TextsFont(), documents::xlRight, 0);
  }

  void CountyUatRows(const QString& jud, const QString& uat) {
    const int h = s_.h;
    Text(h - 2, 1, cadastre::TFileDocCad::PrefixJudet(jud));
    Block(h - 2, 1, NrCol(), TextsFont(), documents::xlLeft, 0);
    Text(h - 1, 1, cadastre::TFileDocCad::PrefixUAT(uat));
    Block(h - 1, 1, NrCol(), TextsFont(), documents::xlLeft, 0);
  }

  void HeaderRow() {
    const TCfgTab& cfg = *s_.cfg;
    for (int j = 0; j < cfg.NrCol; ++j) {
      // The layout keeps its captions ready for RTF (a line break as
      // "\par "): the cell gets the text as it was typed.
      QString cap = regcad::StoredToPlain(j < cfg.HeadLin1.size() ? cfg.HeadLin1[j] : QString());
      const QString l2 = regcad::StoredToPlain(j < cfg.HeadLin2.size() ? cfg.HeadLin2[j] : QString());
      const QString l3 = regcad::StoredToPlain(j < cfg.HeadLin3.size() ? cfg.HeadLin3[j] : QString());
      if (!l2.isEmpty()) cap += u'\n' + l2;
      if (!l3.isEmpty()) cap += u'\n' + l3;
      Text(s_.h, j + 1, cap);
    }
  }

  // The rows' texts in one assignment; rows that grow for their wrapped
  // texts keep the height they grew to, as the spreadsheet program keeps it
  // when cells are merged afterwards.
  void DataBlock(const std::vector<QStringList>& rows) {
    if (rows.empty()) return;
    const int first = s_.h + 1, last = s_.h + int(rows.size());
    ws_->CellsRange(first, 1, last, NrCol()).SetValues(rows);
    for (int r = first; r <= last; ++r)
      if (ws_->RowGrows(r - 1)) ws_->Rows(r).SetRowHeight(ws_->AutoRowHeight(r - 1));
  }

  // Merged run of one column over rows r1 … r2.
  void MergeColumn(int col, int r1, int r2) {
    if (col <= NrCol() && r2 > r1) ws_->CellsRange(r1, col, r2, col).SetMergeCells(true);
  }

  // The rows of an immovable share the height of its first row when that
  // share is above the second row's height; the columns are merged.
  void ShareHeights(int first, int last, const std::vector<int>& cols) {
    const int n = last - first + 1;
    const double q = ws_->Rows(first).RowHeight() / n;
    const double noted = ws_->Rows(first + 1).RowHeight();
    for (int c : cols) MergeColumn(c, first, last);
    if (q > noted)
      for (int r = first; r <= last; ++r) ws_->Rows(r).SetRowHeight(q);
  }

  void TableFrame(int lastRow) {
    documents::TXlRange r = ws_->CellsRange(s_.h, 1, lastRow, NrCol());
    r.SetBordersWeight(documents::xlThin);
    r.SetVerticalAlignment(documents::xlTop);
    r.SetWrapText(true);
  }

  void HeaderFormat() {
    const TCfgTab& cfg = *s_.cfg;
    documents::TXlRange r = ws_->CellsRange(s_.h, 1, s_.h, NrCol());
    r.SetFontBold(true);
    r.SetNumberFormat(QStringLiteral("@"));
    r.SetHorizontalAlignment(documents::xlCenter);
    r.SetVerticalAlignment(documents::xlTop);
    r.SetWrapText(true);
    for (int j = 0; j < cfg.NrCol; ++j) {
      const int xl = RegAlignToXl(j < cfg.AlignHead.size() ? int(cfg.AlignHead[j]) : -1);
      if (xl != 0) ws_->Cells(s_.h, j + 1).SetHorizontalAlignment(xl);
    }
  }

  void Filter() { ws_->CellsRange(s_.h, 1, s_.h + s_.nRows, NrCol()).AutoFilter(); }

  // The sum of a column's numbers over rows r1 … r2, as the formula gives it.
  double SumColumn(int col, int r1, int r2) const {
    double sum = 0;
    for (int r = r1; r <= r2; ++r) {
      const documents::TXlCell* c = ws_->Cell(r - 1, col - 1);
      if (c && (c->kind == documents::TXlCell::Number || c->kind == documents::TXlCell::Formula)) sum += c->number;
    }
    return sum;
  }

  // Hands the workbook over; throws when it cannot be written.
  void HandOver() {
    ws_->DisplayPageBreaks = true;
    documents::ShowExcelApp(app_, true, false);
  }

  // After a failure: closed without saving and without being shown.
  void Abandon() {
    if (!app_) return;
    if (book_) book_->Saved = true;
    app_->DisplayAlerts = false;
    try {
      documents::ShowExcelApp(app_, false, true);
    } catch (...) {
    }
    app_.reset();
  }

 private:
  RegLayout s_;
  const TPersAut& pers_;
  std::vector<double> widths_;
  std::unique_ptr<documents::TXlApp> app_;
  documents::TXlWorkbook* book_ = nullptr;
  documents::TXlWorksheet* ws_ = nullptr;
  QString thouSep_, decSep_;
};

// Runs a register: the checks, the frame and the table's own steps, the
// hand-over, the failure path; the number format is restored on every path.
void RegRun(const RegLayout& layout, const TPersAut& pers, bool& hasError,
            const std::function<void(RegFrame&)>& build) {
  hasError = false;
  if (layout.nRows <= 0 || !documents::ReportSettings().ExcelInstalled || !layout.cfg || layout.cfg->NrCol <= 0) return;
  RegFormatGuard keep;
  SetFormatSeparators(documents::UseLocaleSep);
  RegFrame frame(layout, pers);
  if (!frame.Prepare()) {
    hasError = true;
    return;
  }
  try {
    frame.Start();
    build(frame);
  } catch (const std::exception& e) {
    hasError = true;
    RegDefaultCursor();
    frame.Abandon();
    const QString why = dynamic_cast<const documents::TXlError*>(&e) ? static_cast<const documents::TXlError&>(e).text
                                                          : QString::fromLocal8Bit(e.what());
    MsgSink().ShowErrMsg(QStringLiteral("Microsoft Excel: ") + why, true, true, true);
    return;
  }
  try {
    frame.HandOver();
  } catch (const documents::TXlError& e) {
    hasError = true;
    MsgSink().ShowErrMsg(QStringLiteral("Microsoft Excel: ") + e.text, true, true, true);
  }
}

// The common steps of the three tables, from the annex row to the filter;
// titleRows writes the table's title rows, merges its merged runs and totals
// and returns the table's last row.
void RegBody(RegFrame& f, const QString& jud, const QString& uat, const QStringList& formats,
             const std::vector<QStringList>& data, const std::function<void()>& titleRows,
             const std::function<int()>& mergesAndTotals) {
  f.Columns(formats);
  f.AnnexRow();
  titleRows();
  f.CountyUatRows(jud, uat);
  f.HeaderRow();
  f.DataBlock(data);
  const int last = mergesAndTotals();
  f.TableFrame(last);
  f.HeaderFormat();
}

// The frame's inputs from an option record of any of the three kinds.
template <class Opt>
RegLayout RegLayoutOf(const Opt& opt, const TCfgTab& cfg, const QString& title, int h, int nRows,
                  const QString& sheetBase, const QStringList* items) {
  RegLayout layout;
  layout.page = &opt;
  layout.cfg = &cfg;
  layout.textNumeAnx = opt.TextNumeAnx;
  layout.title = title;
  layout.scrNrPag = opt.ScrNrPag;
  layout.h = h;
  layout.nRows = nRows;
  layout.sheetName = documents::GetValidSheetNameEx(sheetBase, u'_', items);
  return layout;
}

// The rows' texts, one line per row and nc cells per line.
template <class Rows>
std::vector<QStringList> RegRowTexts(const Rows& rows, int nc) {
  std::vector<QStringList> data;
  data.reserve(size_t(rows.size()));
  for (const auto& it : rows) {
    QStringList line;
    for (int j = 0; j < nc; ++j) line << it.GetColText(j);
    data.push_back(line);
  }
  return data;
}

}  // namespace

// ------------------------------------------------------------ parcel table

void SaveTabParc(const TPersAut& persAut, const QString& jud, const QString& uat, const QStringList& lstStrTarlale,
                 const QDate& dataLucr, const TLstItemsTabParc& rows, const TOptTabParc& opt, bool& hasError) {
  const TCfgTab& cfg = opt.CfgTabAnxTP;
  const RegLayout layout = RegLayoutOf(opt, cfg, opt.TextTitluAnx, opt.AddSubTitlu && !opt.TextSubTitluAnx.isEmpty() ? 6 : 5,
                                 int(rows.size()), QStringLiteral("Tabel_Parcelar"), &lstStrTarlale);
  RegRun(layout, persAut, hasError, [&](RegFrame& f) {
    const int h = layout.h, n = layout.nRows, nc = cfg.NrCol;
    enum { A = 1, B, C, D, E, F, G, H, I, J, K, L, M };
    QStringList formats;
    const QString area = documents::SetExcelNumberFormat(nullptr, NrZecSup, f.ThousandSep(), f.DecimalSep(),
                                                      documents::ReportSettings().UseThousSepMSO);
    for (int j = 1; j <= nc; ++j) {
      if (j == B) formats << QStringLiteral("0");
      else if (j == G || j == I || j == J) formats << area;
      else if (j == L || j == M) formats << QStringLiteral("General");
      else formats << QStringLiteral("@");
    }
    const std::vector<QStringList> data = RegRowTexts(rows, nc);
    const int t = h + n + 1;
    RegBody(
        f, jud, uat, formats, data,
        [&] {
          f.Text(2, A, opt.TextTitluAnx);
          f.Block(2, A, nc, f.TitleFont(), documents::xlCenter, documents::xlCenter);
          if (h == 6) {
            f.Text(3, A, opt.TextSubTitluAnx);
            f.Block(3, A, nc, f.TextsFont(), documents::xlCenter, documents::xlCenter);
          }
        },
        [&] {
          for (int k = 0; k < n; ++k) {
            const TItemTabParc& it = rows[k];
            const int r = h + 1 + k;
            if (it.MergedTarlaFromRow >= 0) f.MergeColumn(A, h + 1 + it.MergedTarlaFromRow, r);
            if (it.MergedParcFromRow >= 0) f.MergeColumn(E, h + 1 + it.MergedParcFromRow, r);
            if (it.MergedParcRows > 1)
              f.ShareHeights(r - it.MergedParcRows + 1, r, {B, C, D, F, I, J, K, L, M});
          }
          f.Text(t, A, opt.TextSupTot);
          f.Block(t, A, F, f.TableFont(), documents::xlCenter, 0);
          for (int col : {G, I, J}) {
            if (col > nc) continue;
            const QString letter = documents::XlColumnLetters(col - 1);
            f.Sheet().Cells(t, col).SetFormula(
                QStringLiteral("=SUM(%1%2:%1%3)").arg(letter).arg(h + 1).arg(t - 1), f.SumColumn(col, h + 1, t - 1));
          }
          return t;
        });
    for (int col : {G, I, J}) {
      if (col > nc || col - 1 >= cfg.Align.size() || int(cfg.Align[col - 1]) != 1) continue;
      documents::TXlRange r = f.Sheet().CellsRange(h + 1, col, t, col);
      r.SetWrapText(false);
      r.SetIndentLevel(1);
    }
    f.Filter();

    // Signature block: A:E, F:J and K:last.
    const bool narrow = f.WidthsMm(A, E) <= 60;
    const int dots = narrow ? 26 : 40;
    const TFontProp& tx = f.TextsFont();
    TFontProp right = tx;
    if (f.WidthsMm(K, M) <= 84) right.Size = tx.Size - 1;
    auto three = [&](int r, int vA, int vF, int vK, const TFontProp& fontK) {
      f.Block(r, A, E, tx, documents::xlCenter, vA);
      f.Block(r, F, J, tx, documents::xlCenter, vF);
      f.Block(r, K, nc, fontK, documents::xlCenter, vK);
    };
    three(t + 1, 0, 0, 0, tx);
    f.Text(t + 2, A, opt.TextVizatCom);
    if (narrow) f.Block(t + 2, A, nc, tx, documents::xlLeft, 0);
    else three(t + 2, 0, 0, 0, tx);
    f.Text(t + 3, A, RegWithComma(opt.TextPresed));
    f.Text(t + 3, F, opt.TextRecepOcpi);
    f.Text(t + 3, K, RegWithComma(opt.TextIntocmExec));
    three(t + 3, 0, 0, 0, tx);
    f.Text(t + 4, A, RegDottedLine(dots));
    f.Text(t + 4, F, RegDottedLine(dots));
    const QString line1 = RegPersLine1(persAut, opt.AddSerNrAut);
    f.Text(t + 4, K, line1.isEmpty() ? RegDottedLine(dots) : line1);
    three(t + 4, 0, 0, 0, line1.isEmpty() ? tx : right);
    const QString line2 = RegPersLine2(persAut, opt.AddSerNrAut, opt.AddPfa);
    const bool withLine2 = opt.AddSerNrAut && opt.AddPfa && persAut.IsValid();
    f.Text(t + 5, K, line2);
    three(t + 5, documents::xlTop, documents::xlTop, withLine2 ? documents::xlTop : 0, withLine2 ? right : tx);
    three(t + 6, 0, 0, 0, tx);
    if (!opt.TextData.isEmpty()) f.Text(t + 7, A, RegDateLine(opt.TextData, dataLucr));
    f.Text(t + 7, F, opt.TextSemnInsp);
    f.Text(t + 7, K, opt.TextSemnExec);
    f.Block(t + 7, A, E, tx, documents::xlLeft, 0);
    f.Block(t + 7, F, J, tx, documents::xlCenter, 0);
    f.Block(t + 7, K, nc, tx, documents::xlCenter, 0);
    f.Text(t + 8, A, opt.TextNotaValab);
    if (narrow) f.Sheet().Rows(t + 8).SetRowHeight(f.Sheet().Rows(t + 8).RowHeight() * 2.5);
    f.Text(t + 8, F, opt.TextStampOcpi);
    f.Block(t + 8, A, E, tx, documents::xlLeft, documents::xlTop);
    f.Block(t + 8, F, J, tx, documents::xlCenter, documents::xlTop);
    f.Block(t + 8, K, nc, tx, documents::xlCenter, documents::xlTop);
  });
}

void SaveTabParc(const cadastre::TFileDocCad& work, const QString& jud, const QString& uat,
                 const QStringList& lstStrTarlale, const QDate& dataLucr, const TLstItemsTabParc& rows,
                 const TOptTabParc& opt, bool& hasError) {
  SaveTabParc(work.GetPersAut(), jud, uat, lstStrTarlale, dataLucr, rows, opt, hasError);
}

// ------------------------------------------------ identification table

void SaveTabIdent(const TPersAut& persAut, const QString& jud, const QString& uat, const QStringList& lstStrTarlale,
                  const QDate& dataLucr, const TLstItemsTabIdent& rows, const TOptTabIdent& opt, bool& hasError) {
  const TCfgTab& cfg = opt.CfgTabAnxTI;
  const RegLayout layout =
      RegLayoutOf(opt, cfg, opt.TextTitluAnx, 5, int(rows.size()), QStringLiteral("Tabel_Identificare"), &lstStrTarlale);
  RegRun(layout, persAut, hasError, [&](RegFrame& f) {
    const int h = layout.h, n = layout.nRows, nc = cfg.NrCol;
    enum { A = 1, B, C, D, E };
    QStringList formats;
    for (int j = 1; j <= nc; ++j) formats << (j <= B ? QStringLiteral("@") : QStringLiteral("General"));
    const std::vector<QStringList> data = RegRowTexts(rows, nc);
    RegBody(
        f, jud, uat, formats, data,
        [&] {
          f.Text(2, A, opt.TextTitluAnx);
          f.Block(2, A, nc, f.TitleFont(), documents::xlCenter, documents::xlCenter);
        },
        [&] {
          for (int k = 0; k < n; ++k) {
            const int r = h + 1 + k;
            const int m = rows[k].MergedPersRows;
            if (m > 1) f.ShareHeights(r - m + 1, r, {A, B, C});
          }
          return h + n;
        });
    f.Filter();

    const TFontProp& tx = f.TextsFont();
    const int base = h + n;
    auto two = [&](int r) {
      f.Block(r, A, C, tx, documents::xlLeft, 0);
      f.Block(r, D, nc, tx, documents::xlCenter, 0);
    };
    two(base + 1);
    f.Text(base + 2, D, opt.TextVizatCom);
    two(base + 2);
    if (!opt.TextData.isEmpty()) f.Text(base + 3, A, RegDateLine(opt.TextData, dataLucr));
    f.Text(base + 3, D, RegWithComma(opt.TextPresed));
    two(base + 3);
    f.Text(base + 4, D, RegDottedLine(40));
    two(base + 4);
  });
}

void SaveTabIdent(const cadastre::TFileDocCad& work, const QString& jud, const QString& uat,
                  const QStringList& lstStrTarlale, const QDate& dataLucr, const TLstItemsTabIdent& rows,
                  const TOptTabIdent& opt, bool& hasError) {
  SaveTabIdent(work.GetPersAut(), jud, uat, lstStrTarlale, dataLucr, rows, opt, hasError);
}

// --------------------------------------- register of rectification requests

void SaveTabRegContest(const TPersAut& persAut, const QString& jud, const QString& uat, const QString& nrSect,
                       const QStringList* lstStrContest, const QDate& dataLucr, const TOptContest& opt,
                       bool& hasError) {
  hasError = false;
  if (!lstStrContest || lstStrContest->isEmpty()) return;
  const TCfgTab& cfg = opt.CfgTabAnxEC;
  const QString title = FillMsg(opt.TextTitluAnx, nrSect);
  const RegLayout layout =
      RegLayoutOf(opt, cfg, title, 5, int(lstStrContest->size()), QStringLiteral("Evidenta_contestatiilor"), nullptr);
  RegRun(layout, persAut, hasError, [&](RegFrame& f) {
    const int h = layout.h, n = layout.nRows, nc = cfg.NrCol;
    enum { A = 1, B, C, D, E, F, G };
    QStringList formats;
    for (int j = 1; j <= nc; ++j) {
      if (j == A || j == F) formats << QStringLiteral("0");
      else if (j == B) formats << QStringLiteral("dd.MM.yyyy").toLower();
      else formats << QStringLiteral("@");
    }
    std::vector<QStringList> data;
    data.reserve(size_t(n));
    for (const QString& line : *lstStrContest) {
      TStringsArray cells;
      if (!line.isEmpty()) SplitCsvLine(line, QChar(0x2022), cells);
      QStringList row;
      for (int j = 0; j < nc; ++j) {
        QString cell = j < cells.size() ? cells[j] : QString();
        if (!cell.isEmpty()) cell = RestoreCtrlChars(cell).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        row << cell;
      }
      data.push_back(row);
    }
    RegBody(
        f, jud, uat, formats, data,
        [&] {
          f.Text(2, C, title);
          f.Block(2, C, nc - 1, f.TitleFont(), documents::xlCenter, documents::xlCenter);
          f.Sheet().Rows(2).SetRowHeight(f.Sheet().Rows(2).RowHeight() * 2.5);
        },
        [&] { return h + n; });
    f.Filter();

    const TFontProp& tx = f.TextsFont();
    const int m = h + n;
    auto three = [&](int r) {
      f.Block(r, A, B, tx, documents::xlLeft, 0);
      f.Block(r, C, F, tx, documents::xlCenter, 0);
      f.Block(r, G, nc, tx, documents::xlCenter, 0);
    };
    three(m + 1);
    if (!opt.TextData.isEmpty()) f.Text(m + 2, A, RegDateLine(opt.TextData, dataLucr));
    f.Text(m + 2, D, opt.TextNumeCom);
    const QString line1 = RegPersLine1(persAut, opt.AddSerNrAut);
    f.Text(m + 2, G, line1.isEmpty() ? RegDottedLine(40) : line1);
    three(m + 2);
    f.Text(m + 3, D, RegWithComma(opt.TextPresed));
    f.Text(m + 3, G, RegPersLine2(persAut, opt.AddSerNrAut, opt.AddPfa));
    three(m + 3);
    f.Text(m + 4, D, RegDottedLine(40));
    f.Text(m + 4, G, RegDottedLine(40));
    three(m + 4);
    f.Text(m + 5, G, opt.TextSemnAut);
    three(m + 5);
  });
}

void SaveTabRegContest(const cadastre::TFileDocCad& work, const QString& jud, const QString& uat,
                       const QString& nrSect, const QStringList* lstStrContest, const QDate& dataLucr,
                       const TOptContest& opt, bool& hasError) {
  SaveTabRegContest(work.GetPersAut(), jud, uat, nrSect, lstStrContest, dataLucr, opt, hasError);
}

}  // namespace plovit::cadastre
