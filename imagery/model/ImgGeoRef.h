// Georeferenced images found by their positioning (world) files: the file
// beside an image, its six placement values and optional clip outline, the
// image's footprint in drawing coordinates, the relations of a footprint to a
// boundary, the boundary taken into an image's pixels, and the blocks of the
// exchange file that tell the CAD where to insert the images.
#pragma once

#include "Geometry.h"

#include <QString>
#include <QStringList>

#include <cstdint>

namespace plovit::imagery {

struct TElemImg {
  QString FileName;
  QString FileGeoRef;
  int64_t FileSize = 0;
  uint32_t W = 0, H = 0;
  TPoly2D PolyImgRect;  // footprint, closed, four corners
  // X = a0 + a1·column + a2·row, Y = b0 + b1·column + b2·row, (0, 0) the
  // centre of the first pixel of the first row.
  double a0 = 0, a1 = 0, a2 = 0, b0 = 0, b1 = 0, b2 = 0;
  bool HasClip = false;
  TPoly2D PolyImgClip;  // pixel coordinates
};

// The 27 extensions of positioning files, in the order they are tried.
const QStringList& GeoRefExtensions();

// The extensions an image's own positioning file takes (".tif" → ".tfw",
// ".tifw"), tried before the others so that an image never takes the world
// file of a neighbour of another kind and the same base name.
QStringList OwnGeoRefExtensions(const QString& imageFile);

// Reads a positioning file: false when it cannot be read or has fewer than
// six lines. values: a1, b1, a2, b2, a0, b0.
bool ReadWorldFile(const QString& path, double values[6], TPoly2D& clip, bool& hasClip);

// Finds the positioning file of the image (names compared without regard
// to letter case) whose image size the header gives, and fills e.
bool ReadGeoRefFile(const QString& imageFile, TElemImg& e);

// The relations of a footprint to the boundary, 0 to 5: meets, wholly
// inside, inside or on it, cut by it, wholly outside, outside or on it.
bool ImgInRelation(const TPoly2D& footprint, const TPoly2D& boundary, int relation);

// Whether the image is checked in the list: by the relation, or always
// when the boundary has fewer than two vertices.
bool ImgChecked(const TPoly2D& footprint, const TPoly2D& boundary, int relation);

// The boundary in the image's pixel coordinates; false when the placement
// has no area (relative to its pixel size).
bool BoundaryToPixels(const TElemImg& e, const TPoly2D& boundary, TPoly2D& out);

// The piece of largest area of the intersection of two closed polygons into
// result (cleared first; empty when they do not overlap).
void IntersectPolygons(const TPoly2D& a, const TPoly2D& b, TPoly2D& result);

// Whether the image is drawn, and with which clip in pixels (none when clip
// is left empty): with clipping, the image's outline (its own clip or the
// whole image) against the boundary in its pixels.
bool ImgDrawClip(const TElemImg& e, const TPoly2D& boundary, bool clipToBoundary, TPoly2D& clip);

// The lines of one block of the exchange file.
QStringList ImgBlockLines(const TElemImg& e, const TPoly2D* clip);

// Writes the count line and the blocks as UTF-16 with its mark; no block
// leaves the file as it is.
bool WriteImgBlocks(const QString& file, const QList<QStringList>& blocks);

}  // namespace plovit::imagery
