// The multiple-cadastre editor and the CAD, without widgets: which files the
// desktop may open (documents and images; other files are shown in their
// folder), the entity handle a column-1 cell zooms the CAD to, the names
// proposed for the Google Earth files, the picked outline taken into the row
// that asked for it, and the arithmetic of the table's own drawing (column
// group separators, header sort buttons and their images, the accepted-
// warnings icon).
#pragma once

#include "EditingNames.h"

#include <QRect>
#include <QString>

namespace plovit::cadastre {
class TWorkRowStore;
}

namespace plovit::cadastre::editing {

// ---- opening files with the desktop
enum TCMShellAction { csaNone, csaOpen, csaShowFolder };
// PDF, JPEG, PNG, TIFF and BMP files (by extension, any letter case).
bool CMIsShellDocument(const QString& fileName);
// What opening fileName does: nothing for a name that is not an existing
// file, the file itself for a document or image, its folder otherwise.
TCMShellAction CMShellActionFor(const QString& fileName);

// ---- the work-number search box
// The first data row whose column 2 is text (the whole text, letter case
// counts); -1 for an empty text or none.
int CMFindRowByNrLucr(const TWorkRowStore& rows, const QString& text);

// ---- the CAD
// The entity handle of a column-1 text: a hexadecimal number above 0 that
// fits 32 bits; 0 (nothing sent) otherwise.
quint32 CMZoomHandle(const QString& cellText);

// The name proposed for a Google Earth file: the open table file's base
// name, else the drawing's, with ".kmz"; the postal numbers' file is
// prefixed "NrPost - " (or named "NrPost"). Empty when neither name is given
// and not for the postal numbers. A name inside initialDir is given bare.
QString CMProposedGEFile(const QString& tableFile, const QString& dwgFile, const QString& initialDir, bool nrPost);

// A picked outline asked for one row: the row and what identifies it when
// the answer comes (column 1 and column 2 as they were).
struct TCMPolyRequest {
  int row = -1;
  QString handle, nrLucr;
  bool IsActive() const { return row >= 0; }
};
TCMPolyRequest MakePolyRequestCM(const TWorkRowStore& rows, int row);
// The row the request belongs to now: its own row while columns 1 and 2
// still read as they did, else the only data row that does; -1 when none
// or several do (the answer is then not taken).
int FindPolyRequestRowCM(const TWorkRowStore& rows, const TCMPolyRequest& request);
// The outline of the exchange file ("ENT_POLY"; the file is emptied by the
// read) into the request's row as one step of the history: column 1 the
// entity handle and the outline, column 3 its area, the description rebuilt
// from the row. The row written, or -1 with the reason (nothing changed).
int ApplyPolySavedCM(TWorkRowStore& rows, const TCMPolyRequest& request, const QString& exchFile,
                     QString* why = nullptr);

// ---- drawing the table (sizes in device-independent pixels, scale = the
// window's resolution / 96)
// The width of the line between column groups at the right edge of columns
// 10, 13 and 16 (0 for the others).
int CMGroupSeparatorWidth(int col, double scale);
// The header sort button of a column inside the header cell: as high as the
// image plus 6 on the cell's bottom, image width plus 4 wide, right-aligned
// before the group separator; the cell's whole width when the column is
// narrower. Empty for column 0 and beyond column 16.
QRect GetSortBtnRect(int col, const QRect& cell, int imageSize, double scale);
// "ItemSortAZ"/"ItemSortZA" for the text columns (5, 10 to 15), else
// "ItemSort09"/"ItemSort90"; the second when the next sort is descending.
QString CMSortImageName(int col, bool nextDescending);

}  // namespace plovit::cadastre::editing
