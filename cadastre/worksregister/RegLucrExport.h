// The export of works-register rows to a new workbook (module RegLucrExport):
// one column per used register column, formatted by its kind, a bold wrapped
// caption row, one row per work, shown by the spreadsheet program at the end.
#pragma once

#include <QString>
#include <QStringList>
#include <memory>

#include "RegLucrRowVUD.h"

namespace plovit::documents { class TXlApp; class TXlWorksheet; }

namespace plovit::cadastre {

class TExpRegLucrToXL {
 public:
  // Prepares the sheet of a new workbook; show false keeps the workbook for
  // the caller (Workbook()) instead of handing it to the spreadsheet program.
  explicit TExpRegLucrToXL(const TRegLucrCols& cols, bool show = true);
  // Formats the caption row and shows the workbook (unless an error occurred).
  ~TExpRegLucrToXL();
  TExpRegLucrToXL(const TExpRegLucrToXL&) = delete;
  TExpRegLucrToXL& operator=(const TExpRegLucrToXL&) = delete;

  // The 27 values of one work in column-list order.
  void AddRow(const QStringList& cells);
  bool HasExcept() const { return FHasExcept; }
  // Formats the caption row and saves the workbook to a file (tests, and a
  // caller that keeps the file); false on an error.
  bool SaveAs(const QString& fileName);

 private:
  void Fail(const QString& text);
  void FinishCaptions();
  std::unique_ptr<documents::TXlApp> FXLapp;
  documents::TXlWorksheet* FSheet = nullptr;
  int FRow = 0;
  bool FHasExcept = false;
  bool FShow = true;
  TRegLucrCols FRegLucrCols;
};

}  // namespace plovit::cadastre
