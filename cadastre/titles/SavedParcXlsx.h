// The taken-over parcels as a spreadsheet workbook: one sheet, the grid's
// columns in their display order with their captions, number formats
// ("0" for the current number and the area, text for the others),
// alignments and widths, the cells trimmed with their "<BR>" marks as line
// breaks, the header row bold, centred and wrapped.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

namespace plovit::documents { class TXlApp; }

namespace plovit::cadastre {

// One column of the grid as shown: its design position (SavedParc.h), its
// caption and its alignment (0 left, 1 right, 2 centre).
struct TSavedXlColumn {
  int Position = 0;
  QString Caption;
  int Align = 0;
};

// Builds the workbook in app (throws documents::TXlError on a refused call);
// rows hold the cells in the columns' order.
void BuildSavedParcWorkbook(documents::TXlApp& app, const std::vector<TSavedXlColumn>& columns,
                            const std::vector<QStringList>& rows);
// The export handed over to the spreadsheet program (ShowExcelApp); the
// reason of a failure as "Microsoft Excel: " + the reason, empty on success.
QString ExportSavedParcToExcel(const std::vector<TSavedXlColumn>& columns, const std::vector<QStringList>& rows);

}  // namespace plovit::cadastre
