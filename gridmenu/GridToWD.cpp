#include "GridToWD.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cstdio>

#include "CellFormat.h"
#include "LangFile.h"
#include "MsgSink.h"
#include "ToWord.h"
#include "XStringGrid.h"

namespace plovit::gridmenu {

std::vector<int> GridColumnDecimals(const TXStringGrid& grid, const std::vector<int>& columnsZec) {
  if (int(columnsZec.size()) == grid.ColCount()) return columnsZec;
  std::vector<int> zec(size_t(grid.ColCount()), -1);
  for (int c = 0; c < grid.ColCount(); ++c) {
    const TCellFormat* f = grid.Columns(c)->Format;
    if (f && f->CellType == ctReal) zec[size_t(c)] = f->NrZecReal;
    else if (f && f->CellType == ctInteger) zec[size_t(c)] = 0;
  }
  return zec;
}

documents::TGridDocTable GridToDocTable(const TXStringGrid& grid, const std::vector<int>& columnsZec) {
  documents::TGridDocTable t;
  const std::vector<int> zec = GridColumnDecimals(grid, columnsZec);
  for (int c = grid.FixedCols(); c < grid.ColCount(); ++c) {
    const TAlignment a = grid.Columns(c)->Alignment;
    t.Columns.push_back({grid.Cells(c, 0),
                         a == taRightJustify ? documents::talRight : a == taCenter ? documents::talCenter : documents::talLeft,
                         zec[size_t(c)]});
  }
  for (int r = grid.FixedRows(); r < grid.RowCount(); ++r) {
    QStringList plain, formatted;
    for (int c = grid.FixedCols(); c < grid.ColCount(); ++c) {
      plain << grid.Cells(c, r);
      formatted << grid.GetFormatedCells(c, r);
    }
    t.Rows.push_back(plain);
    t.FormattedRows.push_back(formatted);
  }
  t.PixelsPerInch = grid.logicalDpiX();
  return t;
}

bool ExportGridToWD(TXStringGrid* grid, const std::vector<int>& columnsZec) {
  if (!grid) return false;
  grid->ForceToStopCellEditing();  // the text being typed belongs to the table
  if (grid->IsEmpty() || grid->ColCount() <= grid->FixedCols()) return false;
  if (documents::ExportGridToWordApp(GridToDocTable(*grid, columnsZec), false)) return true;
  const QString file = documents::LastGridDocFile();
  // Never silent: the document that was not opened is named, with where it lies.
  const auto text = [](int line, const char* def) {
    const QString t = frame::LangFile().GetLangCapt(line);
    return t.isEmpty() ? QString::fromUtf8(def) : t;
  };
  const QString shown = QDir::toNativeSeparators(QFileInfo(file).absoluteFilePath());
  const QString msg =
      QFileInfo(file).isFile()
          ? FillDots(text(912, "Fişierul „...” nu poate fi deschis: niciun program al sistemului nu deschide "
                                "fişiere de acest tip."),
                     {shown})
          : FillDots(text(913, "Fişierul „...” nu a fost salvat."), {shown});
  std::fprintf(stderr, "%s\n", qPrintable(msg));
  MsgSink().ShowErrMsg(msg, true, false, true);
  return false;
}

}  // namespace plovit::gridmenu
