// The table payload of the UAT editor's private clipboard format
// (GetClipFormatOfType(cmtUAT), MsgVUD.h), little-endian: the copied block's
// width and height (signed 32-bit), then for each cell, rows from top to
// bottom and columns from left to right, a byte 1 and the outline in its
// stream form for a cell of column 1 holding one (else 0), and a byte 1 and
// the signed 64-bit file stamp for a cell of column 4 holding a non-zero one
// (else 0). The tables of the other editors put the same layout on the
// clipboard without the stamp byte; a paste from them reads outlines only.
//
// The clipboard can be filled by any program: the reader bounds the block by
// the pasted text's area and by the bytes present, stops at the first cell
// that does not read, and then gives nothing at all, so no cell takes bytes
// meant for another.
#pragma once

#include "EditingNames.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

#include "MsgVUD.h"
#include "Parcela.h"
#include "WorkRowStore.h"

namespace plovit::cadastre::editing {

struct TUATClipCell {
  std::unique_ptr<TParcela> Outline;  // column 1
  int64_t Stamp = 0;                  // column 4 (0: none); its sign kept
};

struct TUATClipPayload {
  int Width = 0, Height = 0;
  // Width * Height cells, rows outer, columns inner.
  std::vector<TUATClipCell> Cells;
  const TUATClipCell& At(int col, int row) const { return Cells[size_t(row) * size_t(Width) + size_t(col)]; }
};

// One cell of a copied block as the writer takes it.
struct TUATClipSource {
  const TParcela* Outline = nullptr;
  int64_t Stamp = 0;
};

// The payload of a block whose left column is firstCol of the table; cells
// holds width * height entries, rows outer. Only a cell of column 1 writes its
// outline and only a cell of column 4 its stamp.
QByteArray WriteUATClipPayload(int firstCol, int width, int height, const std::vector<TUATClipSource>& cells);

// The columns and rows of a pasted text (cells by tabs, rows by line breaks;
// a last line break ends the last row without opening another).
void UATClipTextArea(const QString& text, int& cols, int& rows);

// The payload of kind (cmtUAT reads the stamps, cmtCM, cmtSC and cmtLim only
// the outlines) beside a text of textCols x textRows cells. False, with why set
// and out left empty, for a payload larger than the text, shorter than it
// claims, or with a cell that does not read.
bool ReadUATClipPayload(TClipMemType kind, const QByteArray& bytes, int textCols, int textRows, TUATClipPayload& out,
                        QString* why = nullptr);

// A block of the table as the clipboard takes it: the cells' texts (tabs
// between cells, line breaks after rows) and the payload.
struct TUATClipBlock {
  QString Text;
  QByteArray Payload;
};
TUATClipBlock CopyUATBlock(const TWorkRowStore& rows, int left, int top, int right, int bottom);

// The block pasted with its top-left cell at (col, row), as one undo step:
// the texts, and from a payload of kind the outlines of column 1 and the
// stamps of column 4; cells beyond the table are left out. Without a payload
// (kind cmtNone) the texts alone. A payload that does not read pastes nothing
// and gives false with why set.
bool PasteUATBlock(TWorkRowStore& rows, int col, int row, const QString& text, TClipMemType kind,
                   const QByteArray& payload, QString* why = nullptr);

}  // namespace plovit::cadastre::editing
