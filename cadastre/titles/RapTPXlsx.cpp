#include "RapTPXlsx.h"

#include "FctStr.h"
#include "RapTP.h"
#include "VarMSO.h"
#include "XlsxBook.h"

#include <cmath>

namespace plovit::cadastre {

using namespace plovit::documents;

namespace {

struct TXlCol {
  const char* format;
  int width;
  bool wrap;
};
const TXlCol kXlCols[kRapTPCols] = {{"0", 5, false},  {"@", 10, false}, {"d.m.yy", 10, false}, {"0", 11, false},
                                    {"0", 11, false}, {"0", 10, false}, {"0", 10, false},      {"0", 11, false},
                                    {"@", 12, false}, {"@", 8, false},  {"@", 8, false},       {"@", 24, true},
                                    {"@", 12, false}, {"@", 40, true}};

int XlAlign(TRapAlign a) { return a == TRapAlign::Left ? xlLeft : a == TRapAlign::Right ? xlRight : xlCenter; }

QString CellValue(int col, QString v) {
  if (col == 11) v.replace(QStringLiteral(", "), QStringLiteral("\n"));
  if (col == 13) {
    v = v.trimmed();
    if (v.endsWith(QStringLiteral("<BR>"))) v.chop(4);
    v.replace(QStringLiteral("<BR>"), QStringLiteral("\n"));
  }
  v.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  v.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return v;
}

}  // namespace

void BuildRapTPWorkbook(TXlApp& app, const std::vector<QStringList>& rows, const QString& numeUAT) {
  const int R = int(rows.size()) + 1;  // the header and the data rows
  const int t = R + 1;
  const QString last = XlColumnLetters(kRapTPCols - 1);
  TReportSettings& rs = ReportSettings();
  // A4 landscape, 7, 7, 20 and 10 mm.
  SetRapMargins(QStringLiteral("A4"), 1, true, 8.2677, 11.6929, 7, 7, 20, 10);
  const TFontProp footerFont{QStringLiteral("Times New Roman"), 10};

  TXlWorkbook& book = app.AddWorkbook(xlWBATWorksheet);
  book.Title.clear(), book.Subject.clear(), book.Comments.clear(), book.Author.clear();
  const QString sheetName = GetValidSheetName(QStringLiteral("Titluri_UAT_") + numeUAT);
  book.Worksheet(1).SetName(sheetName);
  TXlWorksheet& ws = book.Worksheet(sheetName);
  ws.DisplayPageBreaks = false;

  const bool alerts = app.DisplayAlerts;
  app.DisplayAlerts = false;
  try {
    ws.PageSetup.SetPaperSize(rs.ExcelPaperCode);
  } catch (const TXlError&) {
    int32_t code = rs.ExcelPaperCode;
    bool set = false;
    if (GetExcelPaperIndex(code)) {
      try {
        ws.PageSetup.SetPaperSize(code);
        set = true;
      } catch (const TXlError&) {
      }
    }
    if (!set) ws.PageSetup.SetPaperSize(9);
  }
  app.DisplayAlerts = alerts;

  TXlPageSetup& ps = ws.PageSetup;
  ps.Orientation = rs.ExcelOrientation;
  ps.LeftMargin = std::round((rs.MgAlignLeftMSO / 25.4 + rs.RapMgStgInch) * 72);
  ps.RightMargin = std::round(rs.RapMgDreInch * 72);
  ps.TopMargin = std::round(rs.RapMgSusInch * 72);
  ps.BottomMargin = std::round(rs.RapMgJosInch * 72);
  ps.HeaderMargin = std::round(rs.RapMgSusInch * 2 / 3 * 72);
  ps.FooterMargin = std::round(rs.RapMgJosInch / 2 * 72);
  ps.Zoom = false;
  ps.FitToPagesWide = 1;
  ps.FitToPagesTall = 0;
  ps.LeftFooter =
      GetExcelHeaderText(QStringLiteral("Raport verificare titluri de proprietate - UAT ") + numeUAT, footerFont);
  ps.RightFooter = GetExcelHeaderText(
      FillMsgArgs(QStringLiteral("Pagina ... din ..."), {QStringLiteral("&P"), QStringLiteral("&N")}, true),
      footerFont);

  for (int c = 0; c < kRapTPCols; ++c) {
    TXlRange col = ws.Columns(c + 1);
    col.SetNumberFormat(QString::fromLatin1(kXlCols[c].format));
    col.SetHorizontalAlignment(XlAlign(RapTPAlign[c]));
    col.SetVerticalAlignment(xlTop);
    col.SetWrapText(kXlCols[c].wrap);
    col.SetColumnWidth(kXlCols[c].width);
  }

  std::vector<QStringList> values;
  QStringList header;
  for (int c = 0; c < kRapTPCols; ++c) {
    QString cap = RapTPCaptions[c];
    cap.replace(QLatin1Char('/'), c == 3 ? QLatin1Char(' ') : QLatin1Char('\n'));
    header << cap;
  }
  header[0] = QStringLiteral("Nr.\ncrt.");
  values.push_back(header);
  double sums[kRapTPCols] = {};
  for (const QStringList& r : rows) {
    QStringList line;
    for (int c = 0; c < kRapTPCols; ++c) {
      line << CellValue(c, r.value(c));
      sums[c] += StrToRealOr0(r.value(c));
    }
    values.push_back(line);
  }
  ws.Range(QStringLiteral("A1:%1%2").arg(last).arg(R)).SetValues(values);

  ws.Range(QStringLiteral("A%1:C%1").arg(t)).SetMergeCells(true);
  ws.Range(QStringLiteral("I%1:%2%3").arg(t).arg(last).arg(t)).SetMergeCells(true);
  ws.Range(QStringLiteral("A%1").arg(t)).SetValue(QStringLiteral("TOTAL"));
  for (int c = 3; c <= 7; ++c) {
    const QString l = XlColumnLetters(c);
    ws.Range(QStringLiteral("%1%2").arg(l).arg(t))
        .SetFormula(QStringLiteral("=SUM(") + l + QStringLiteral("2:") + l + QString::number(R) + QLatin1Char(')'),
                    sums[c]);
  }
  ws.Rows(t).SetFontBold(true);
  TXlRange head = ws.Rows(1);
  head.SetHorizontalAlignment(xlCenter);
  head.SetFontBold(true);
  head.SetWrapText(true);
  ws.Range(QStringLiteral("A1:%1%2").arg(last).arg(t)).SetBordersWeight(xlThin);
  for (const char* l : {"D", "E", "G", "H"}) {
    const QString col = QLatin1String(l);
    TXlRange r = ws.Range(col + QStringLiteral("2:") + col + QString::number(t));
    r.SetWrapText(false);
    r.SetIndentLevel(1);
  }
  ws.Range(QStringLiteral("N2:N%1").arg(t)).SetNumberFormat(QStringLiteral("General"));
  ws.Range(QStringLiteral("A1:%1%2").arg(last).arg(R)).AutoFilter();
  ws.DisplayPageBreaks = true;
}

QString ExportRapTPToExcel(const std::vector<QStringList>& rows, const QString& numeUAT) {
  std::unique_ptr<TXlApp> app = CreateExcelApp();
  try {
    BuildRapTPWorkbook(*app, rows, numeUAT);
  } catch (const TXlError& e) {
    app->DisplayAlerts = false;
    ShowExcelApp(app, false, true);
    return QStringLiteral("Microsoft Excel: ") + e.text;
  }
  try {
    ShowExcelApp(app, true, false);
  } catch (const TXlError& e) {
    return QStringLiteral("Microsoft Excel: ") + e.text;
  }
  return QString();
}

}  // namespace plovit::cadastre
