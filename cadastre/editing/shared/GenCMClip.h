// The table payload of the multiple-cadastre editor's private clipboard
// format (GetClipFormatOfType(cmtCM), MsgVUD.h): the copied block's width and height
// (32-bit integers), then for each cell, row by row, a byte 1 followed by the
// cell's outline in its stream form, or a byte 0 for a cell without one.
// The clipboard can be filled by any program: the reader checks the width,
// the height and every cell against the bytes present and refuses a payload
// that does not hold what it claims, saying why.
#pragma once

#include "EditingNames.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <vector>

#include "Parcela.h"

namespace plovit::cadastre {
class TRecReader;
class TRecWriter;
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

struct TCMClipPayload {
  int Width = 0, Height = 0;
  // Width * Height cells, row by row; null for a cell without an outline.
  std::vector<std::unique_ptr<TParcela>> Cells;
  const TParcela* At(int col, int row) const { return Cells[size_t(row) * size_t(Width) + size_t(col)].get(); }
};

// The pieces every editor's clipboard payload is made of: the block size at
// its head, and each cell's outline behind a mark byte (1: an outline in its
// stream form follows, 0: none).
void WriteClipOutline(TRecWriter& w, const TParcela* outline);
// False, with why set, for a payload shorter than the size or a block without
// cells.
bool ReadClipBlockSize(TRecReader& r, int32_t& width, int32_t& height, QString& why);
// The outline of cell (0-based; why names it from 1), null for mark 0. False,
// with why set, when the data ends, the mark is neither 0 nor 1, or the
// outline does not read. markField names the mark in the reader's reasons.
bool ReadClipOutline(TRecReader& r, qint64 cell, const char* markField, std::unique_ptr<TParcela>& outline,
                     QString& why);

// The payload of a block; cells holds width * height entries (null: none).
QByteArray WriteCMClipPayload(int width, int height, const std::vector<const TParcela*>& cells);
// False, with why set and out left empty, for a payload that does not read
// whole. withStamps reads the UAT table's layout, in which every cell is
// followed by one more flag byte and, when it is not 0, 8 bytes (skipped).
bool ReadCMClipPayload(const QByteArray& bytes, TCMClipPayload& out, QString* why = nullptr, bool withStamps = false);
// The outlines of a block pasted with its top left cell at (left, top): each
// payload cell that lands on handleCol, inside the pasted area up to (right,
// bottom) and inside the store's rows, puts a copy of its outline (or none)
// into its row, recorded in the undo step the caller has open. The rows of
// keptRows (the handle cells a paste gave back) keep their outline.
void PasteClipOutlines(TWorkRowStore& store, const TCMClipPayload& payload, int left, int top, int right, int bottom,
                       int handleCol, const std::vector<int>& keptRows = {});

// Whether a text can stand in a table's handle column, the CAD entity of the
// row's outline: empty, or hexadecimal digits alone. The handle goes into the
// row's description as it stands, so a separator or a quote would break it.
bool IsCadHandleText(const QString& text);
// One character of such a handle: 0-9, A-F, a-f.
bool IsCadHandleChar(QChar ch);
// The texts of handleCol in every row of the store, before a paste.
QStringList HandleColTexts(const TWorkRowStore& store, int handleCol);
// After a block was pasted over rows top..bottom: a handle cell the paste
// changed is taken trimmed when that is a handle; one whose text still cannot
// be a handle gets back its text from before (before[row]; empty for a row the
// paste added). recorded: the paste's writes are in the work's history, and
// these go into the undo step the caller has open; otherwise they are written
// as the paste's were, so that no undo brings the refused text back. The rows
// given back, in order.
// The texts of a table before the grid's own paste wrote into it past the
// work's history: the row count and every cell, row by row.
struct TCMPasteTexts {
  int Rows = 0, Cols = 0;
  QStringList Cells;
};
TCMPasteTexts TakePasteTexts(const TWorkRowStore& store);
// What such a paste changed since put into the work's history, in the undo
// step the caller has open: the changed cells are given back their texts and
// the rows the paste added taken out, directly, and both made again as
// recorded edits, so that undoing the step takes the paste back whole.
void RecordPastedTexts(TWorkRowStore& store, const TCMPasteTexts& before);

std::vector<int> KeepHandlesOfPaste(TWorkRowStore& store, int handleCol, const QStringList& before, int top,
                                    int bottom, bool recorded);

}  // namespace plovit::cadastre::editing
