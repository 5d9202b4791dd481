// The rules behind the UAT table's cell editors and cell painting, without
// widgets: when choosing a polyline identifier zooms the CAD, what the list
// of accepted warnings becomes after the user edited it, which filter the
// sector-file dialog opens on, and what is painted over a cell.
#pragma once

#include "EditingNames.h"

#include <QList>
#include <QString>

#include <cstdint>

#include "StrList.h"

namespace plovit::cadastre::editing {

// The zoom onto a sector's outline when a cell of column 1 is chosen.
class TUATZoomSel {
 public:
  // A mouse-wheel turn while the current column is 1: the next zoom is
  // skipped (scrolling through the column does not move the CAD).
  void WheelTurned() { FStopSelect = true; }
  bool StopSelect() const { return FStopSelect; }
  // The column-1 editor entered on a cell: a text other than the last one
  // zoomed clears the wheel's skip; true when a zoom is to be asked.
  bool EnterEdit(const QString& text);
  // The entity handle to zoom to for the chosen cell (0: nothing to send):
  // only while the zoom button is down and for column 1; a pending wheel
  // skip is used up instead; the text is read as a hexadecimal handle. A
  // handle sent becomes the last one.
  uint32_t Zoom(bool buttonDown, int col, const QString& text);
  const QString& LastSelEntId() const { return FLastSelEntId; }

 private:
  QString FLastSelEntId;
  bool FStopSelect = false;
};

// Column 12's list (warning numbers separated by ",") as the items of the
// edit dialog: each item the warning's text with its position in the list.
TStringList UATMsgAcceptItems(const QString& cell);
// The list after the dialog: the numbers of the remaining items in their new
// order, separated by ",".
QString UATMsgAcceptFromItems(const QString& cell, const TStringList& items);

// The filter the sector-file dialog opens on (1 all, 2 "SCxml", 3 "SCxmz"):
// the remembered one, except that with a file name given and a remembered
// filter other than 1 the name's extension chooses.
int UATSectFileFilterIndex(int remembered, const QString& fileName);

// What is painted over a table cell after the grid painted it.
struct TUATCellMarks {
  bool LeftLine = false, RightLine = false;  // the column groups' frame
  bool MsgIcon = false;                      // column 12 holds accepted warnings
  int MsgPicture = -1;                       // its common picture: 41 selected, 40 not; -1 none
  bool DimText = false;                      // column 1 of a row without outline
  bool RowMenuButton = false;                // beside column 12 of the current row
};
TUATCellMarks UATCellMarks(int col, int row, bool selected, bool currentRow, const QString& text, bool hasOutline,
                           bool lastColVisible);

}  // namespace plovit::cadastre::editing
