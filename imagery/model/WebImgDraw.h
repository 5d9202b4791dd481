// The web imagery command without widgets: the tile servers (seven defaults,
// the rows of the connections grid and their settings text), the checks of a
// chosen connection before a download, the size and tile count of the mosaic
// that a download would fetch, the area and the names to avoid from the
// exchange file, the unique output name, and the reprojection: a regular grid
// over the mosaic taken to the national system, the Web Mercator frame scaled
// onto the national extent, filled into the job record for the two-pass
// transformation of the mosaic.
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

#include "FctWebImg.h"
#include "Geometry.h"

namespace plovit::imagery {

struct TItemWebConex {
  QString ServerName, URL;
  int32_t MinLevelDet = 0, MaxLevelDet = 0;
};

// The seven built-in connections.
const std::vector<TItemWebConex>& DefaultWebServers();

// One data row of the connections grid: "Y"/"N", server, URL, minimum and
// maximum level (as typed), base name of the saved image.
struct TWebConexRow {
  QString Selected, ServerName, URL, MinLevel, MaxLevel, BaseName;
  bool IsEmpty() const;
};
std::vector<TWebConexRow> DefaultWebConexRows();

// The rows as the settings file keeps them ("ConexValues": one text, rows
// split by line breaks, cells by tabs) and back; a tab or line break inside
// a cell becomes a blank.
QString WebConexRowsToText(const std::vector<TWebConexRow>& rows);
std::vector<TWebConexRow> WebConexRowsFromText(const QString& text);

// The message numbers of the command.
enum : int {
  msgWebNoConnection = 164,
  msgWebNoSelectedRow = 215,
  msgWebNoServerName = 216,
  msgWebNoUrl = 217,
  msgWebBadUrl = 218,
  msgWebLevelOutside = 219,
  msgWebNoModel = 220,
  msgWebCornersToGeo = 221,
  msgWebMosaicSize = 222,
  msgWebTileFailed = 223,
  msgWebNeedsEpochs = 406,
  msgWebLoadDefaults = 535,
  msgWebDeleteRow = 536,
};

// The grid columns of the connections.
enum : int { wcSelected = 1, wcServer = 2, wcUrl = 3, wcMinLevel = 4, wcMaxLevel = 5, wcBaseName = 6 };

// What the checks of the chosen connection found: Msg 0 when it may be
// downloaded; otherwise the message, its added text and where the focus
// goes (a grid column of the selected row, or the level control).
struct TWebConexCheck {
  int Msg = 0;
  QString Added;
  int FocusCol = -1;
  bool FocusLevel = false;
  QString ServerName, BaseName, URL;
  int MinLevel = 0, MaxLevel = 0;
};
// rows are the data rows (grid row r is rows[r - 1]); selectedRow a grid row.
TWebConexCheck CheckWebConex(const std::vector<TWebConexRow>& rows, int selectedRow, int level);

// The area from the exchange file: the "ENT_POLY" outline; the names after
// "IMAGE_NAME" up to "END" upper-cased into avoid. False without an outline.
bool ReadWebImgZone(const QStringList& lines, TPoly2D& area, QStringList& avoid);

// The six output types, in the order of the type list.
const QStringList& WebImgExts();
// folder + base name (blanks as "_") + ext, numbered "_1", "_2" … while a
// file of that name exists with any of the six types or its upper-cased name
// is in avoid.
QString MakeWebImgOutputName(const QString& folder, const QString& baseName, const QString& ext,
                             const QStringList& avoid);

// The reprojection grid's cell (mosaic pixels) by the list index, and the
// number of its points for a W x H mosaic (0 without one).
int WebGridCellSize(int index);
int WebGridPointCount(int w, int h, int cell);

// What a download would fetch, told before it starts.
struct TMosaicEstimate {
  int Tiles = 0;
  int W = 0, H = 0;
  qint64 Bytes = 0;  // the mosaic in memory (4 bytes a pixel)
  bool Ok = false;   // a size the program can hold
};
TMosaicEstimate EstimateMosaic(const TTileRect& r);

// The grid points (latitude, longitude), row by row from the north-west
// corner: ((round(W / c) + 1) · (round(H / c) + 1) points.
std::vector<TGeoPoint> WebGridGeoPoints(const TTileRect& r, int level, int w, int h, int cell);

// Fills the job record for the mosaic: geo are the grid points, national
// their positions in the national system (same order). The Mercator metres
// of the grid, scaled uniformly onto the national extent and centred on it,
// are the source points; the area's vertices the clip. False when the grid
// has no extent or the lists differ.
bool FillWebImgTranRec(const std::vector<TGeoPoint>& geo, const std::vector<Point3DRec>& national, int w, int h,
                       const TPoly2D& area, const QString& outName);

}  // namespace plovit::imagery
