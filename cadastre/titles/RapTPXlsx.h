// The title-check table as a spreadsheet workbook: one sheet
// "Titluri_UAT_<unit>" with the header row, the rows in the table's order,
// the totals row of SUM formulas, column formats, borders, the filter and an
// A4 landscape page with its footers.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace plovit::documents { class TXlApp; }

namespace plovit::cadastre {

// Builds the workbook in app (throws report::TXlError on a refused call).
// rows: the table's data rows, kRapTPCols cells each.
void BuildRapTPWorkbook(documents::TXlApp& app, const std::vector<QStringList>& rows, const QString& numeUAT);

// The export: the workbook built and handed over to the spreadsheet program
// (ShowExcelApp). On a failure the application quits without leaving a file,
// and the reason comes back as "Microsoft Excel: " + the reason; empty on
// success.
QString ExportRapTPToExcel(const std::vector<QStringList>& rows, const QString& numeUAT);

}  // namespace plovit::cadastre
