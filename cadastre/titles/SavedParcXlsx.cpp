#include "SavedParcXlsx.h"

#include "SavedParc.h"
#include "VarMSO.h"
#include "XlsxBook.h"

namespace plovit::cadastre {

using namespace plovit::documents;

namespace {

QString CellValue(QString v) {
  v = v.trimmed();
  if (v.endsWith(QLatin1String("<BR>"))) v.chop(4);
  v.replace(QLatin1String("<BR>"), QLatin1String("\n"));
  return v;
}

}  // namespace

void BuildSavedParcWorkbook(TXlApp& app, const std::vector<TSavedXlColumn>& columns,
                            const std::vector<QStringList>& rows) {
  TXlWorkbook& book = app.AddWorkbook(xlWBATWorksheet);
  book.Title.clear(), book.Subject.clear(), book.Comments.clear(), book.Author.clear();
  TXlWorksheet& ws = book.Worksheet(1);
  ws.DisplayPageBreaks = false;
  const int n = int(columns.size());
  for (int c = 0; c < n; ++c) {
    const int pos = columns[size_t(c)].Position;
    TXlRange col = ws.Columns(c + 1);
    const bool number = pos == spcNrCrt || pos == spcSup;
    col.SetNumberFormat(number ? QStringLiteral("0") : QStringLiteral("@"));
    const int a = columns[size_t(c)].Align;
    col.SetHorizontalAlignment(a == 1 ? xlRight : a == 2 ? xlCenter : xlLeft);
    col.SetVerticalAlignment(xlTop);
    const bool wide = pos == spcTitulari || pos == spcObs;
    col.SetWrapText(wide);
    col.SetColumnWidth(wide ? 40 : pos == spcCategFol ? 12 : pos == spcNrCrt ? 8 : pos == spcNrTitlu ? 9 : 10);
  }
  std::vector<QStringList> values;
  QStringList header;
  for (const TSavedXlColumn& c : columns) header << CellValue(c.Caption);
  values.push_back(header);
  for (const QStringList& r : rows) {
    QStringList line;
    for (int c = 0; c < n; ++c) line << CellValue(r.value(c));
    values.push_back(line);
  }
  if (n > 0) {
    const QString last = XlColumnLetters(n - 1);
    ws.Range(QStringLiteral("A1:%1%2").arg(last).arg(values.size())).SetValues(values);
  }
  TXlRange head = ws.Rows(1);
  head.SetWrapText(true);
  head.SetHorizontalAlignment(xlCenter);
  head.SetFontBold(true);
  ws.DisplayPageBreaks = true;
}

QString ExportSavedParcToExcel(const std::vector<TSavedXlColumn>& columns, const std::vector<QStringList>& rows) {
  std::unique_ptr<TXlApp> app = CreateExcelApp();
  try {
    BuildSavedParcWorkbook(*app, columns, rows);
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
