// A string grid's column widths as the settings file stores them.
#pragma once

#include "MyIniFis.h"
#include "XStringGrid.h"

namespace plovit {

class TXStringGridColumns : public TIniColumns {
 public:
  explicit TXStringGridColumns(TXStringGrid* g) : FG(g) {}
  int ColCount() const override { return FG->ColCount(); }
  int ColWidth(int col) const override { return FG->ColWidths(col); }
  void SetColWidth(int col, int width) override {
    if (width > 0) FG->SetColWidths(col, width);
  }

 private:
  TXStringGrid* FG;
};

}  // namespace plovit
