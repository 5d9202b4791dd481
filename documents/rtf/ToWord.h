// ToWord: a grid of the program written as a document (title, table, footer)
// with the report settings, as an RTF file or, for a ".pdf" name, a PDF file;
// and the same document opened in the desktop's word processor. The grid
// comes as a plain table of its data columns, so that any grid (or list) can
// be handed over without this module knowing the grid class.
#pragma once

#include "FisRtf.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <vector>

namespace plovit::documents {

struct TGridDocColumn {
  QString Header;             // the text of the header row (row 0)
  TTextAlign Align = talLeft;  // the column's own alignment
  int Decimals = -1;          // decimals of a number column; -1: texts as they are
};

struct TGridDocTable {
  std::vector<TGridDocColumn> Columns;
  // Data rows: the plain cell texts, one per column.
  std::vector<QStringList> Rows;
  // The same cells formatted by their columns' cell formats (used with fixed
  // decimals); empty when the grid has none: the plain texts are used.
  std::vector<QStringList> FormattedRows;
  // Pixels per inch of the grid (for fitted column widths).
  double PixelsPerInch = 96;
};

// The text a cell gets in the document: the formatted text with fixed
// decimals, else the plain one; with thousands separators a number column's
// number is written again with its decimals.
QString GridCellText(const TGridDocTable& table, int col, int row);

// Writes the grid document to fileName: PDF for a ".pdf" extension (any
// case), RTF otherwise. Column widths are 30 mm, or fitted to the widest
// header word and cell text. step, when given, is called after every data row.
// False when the file could not be written.
bool ExportGridToWord(const QString& fileName, const TGridDocTable& table, bool fitColumns,
                      bool writeSync, const std::function<void()>& step = {});

// Opens a document in the desktop's word processor: with fromGrid the grid
// document written to a file of its own in the user's documents folder
// (GridDocFile), otherwise the existing file fileName. False when there was nothing to open
// or it could not be written or opened.
bool OpenInWord(bool fromGrid, const QString& fileName, const TGridDocTable& table,
                bool writeSync, const std::function<void()>& step = {});
// A new file for a grid document handed to the word processor, which edits
// it in place: "Tabel <date time>.rtf" in the user's documents folder (the
// home folder without one), never one that exists.
QString GridDocFile();
// The file the last grid document was written to (empty before the first).
QString LastGridDocFile();
// Opens a written document with the desktop's program for its kind; false
// when none opened it (tests replace it).
std::function<bool(const QString& fileName)>& DocumentOpener();
// Sets the report setting WordInstalled: true when the office suite is
// installed or the desktop names a program for RTF documents.
void CheckWordInstalled();

// The grid menu's export to the word processor.
inline bool ExportGridToWordApp(const TGridDocTable& table, bool writeSync,
                                const std::function<void()>& step = {}) {
  return OpenInWord(true, QString(), table, writeSync, step);
}

}  // namespace plovit::documents
