// The scripts of the CP message window's two drawing buttons: the contour
// joined from the lots (closed 3D polyline by layer, zoomed to) and the
// outlines of the uncovered zones (colour 10), on the current layer.
#pragma once

#include <QString>
#include <QStringList>

#include <vector>

#include "Geometry.h"

namespace plovit::cadastre {

inline constexpr int32_t kContourColor = 256;  // by layer
inline constexpr int32_t kZoneColor = 10;

// Writes the script into fileName (beside it, then renamed); false when it
// could not be saved or there is nothing to draw.
bool WritePolysLsp(const QString& fileName, const std::vector<const TPoly2D*>& polys, int32_t color, bool zoomToLast);

// A layer the sector window draws on: its name (empty: the current layer),
// colour and line weight (below 0: the default weight).
struct TDrawLayer {
  QString Name;
  int32_t Color = 7;
  double LineWeight = -3;
};
// A label block placed at the centroid of an outline: the block's file (its
// base name names the block; the file is looked for as that name and ".dwg"
// in the file's folder), the attribute that takes the text, the layer, the
// scale and the width the text is narrowed into (0: never narrowed). Labels
// of the block already inside the outline's extent are deleted first.
struct TContourLabel {
  QString BlockFile, Attribute;
  TDrawLayer Layer;
  double Scale = 1;
  double MaxWidth = 0;
};
// The sector or UAT contour (closed 3D polyline by layer on its layer,
// zoomed to) and, before it, each locality outline on its own layer; the
// layers made on, printable and unlocked first. With a label: each locality
// named in localityNames (same order as the outlines) gets the locality
// label, the contour the sector label with contourText (none when empty).
// False when it could not be saved or the contour has fewer than three points.
bool WriteContourSCLsp(const QString& fileName, const TPoly2D& contour, const TDrawLayer& contourLayer,
                       const std::vector<const TPoly2D*>& localities, const TDrawLayer& localityLayer,
                       const TContourLabel* contourLabel = nullptr, const QString& contourText = {},
                       const TContourLabel* localityLabel = nullptr, const QStringList& localityNames = {});

}  // namespace plovit::cadastre
