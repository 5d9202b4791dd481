// Where a number goes on an immovable (module WorkLspNr): the placement of
// a current or postal number next to the immovable's labels or at its
// centre (GetNrLabelPos), and the street front of an immovable, found from
// the sides it shares with the road parcel of its street, with the point on
// that front where a postal number sits. The number scripts and the
// street-register output share these routines.
#pragma once

#include "Geometry.h"
#include "OptWorkVUD.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <vector>

namespace plovit::cadastre {

class TFileDocCad;
class TOverlapLat;

// ---- the street front

// One row of a work as the postal-number placement sees it. The vector of
// rows is indexed by the row number (entry 0, the header, stays empty); the
// same index addresses the row's polygon in the shared-sides table.
struct TNrPostRowInfo {
  QString Street;          // column 5 in plain letters and capitals
  uint8_t Categ = 255;     // the land's use category (4: road, 2: courtyard)
  uint8_t DestTeren = 255; // the address's location kind (1: intravilan)
  QString NrPost;          // the postal number (the no-number text already put in)
  TPoly2D Poly;            // the land outline; empty when the row has none
  bool HasPoly() const { return Poly.Count() > 0; }
};

// Registers the side count of every row's polygon in overlap (which must be
// new), and, when findShared, marks the shared sides: for every polygon of
// more than one vertex whose row is intravilan and numbered, every side not
// yet marked is looked up among the sides of every other non-empty polygon.
// goOn (when given) is asked before every row; false when it stopped.
bool NrPostSharedSides(std::vector<TNrPostRowInfo>& rows, bool findShared, TOverlapLat& overlap,
                       const std::function<bool()>& goOn = {});

// The first other row (in row order) whose street equals this row's (both
// not empty), of category 4, with a polygon that shares sides with this
// row; -1 when none.
int NrPostOwnStreetRoad(const std::vector<TNrPostRowInfo>& rows, int row, const TOverlapLat& overlap);

// Among the other rows of category 4 (only those without street when
// onlyUnnamed) whose polygon shares sides with this row, the one of largest
// area (a strictly larger one replaces, the first of equals stays); -1 when
// none.
int NrPostLargestRoad(const std::vector<TNrPostRowInfo>& rows, int row, const TOverlapLat& overlap,
                      bool onlyUnnamed);

// What the street front of a row was made of.
enum TNrPostFrontKind { nfkNone, nfkOwnStreet, nfkUnnamedRoad, nfkFreeSides };

// The street front of a row as an open polyline: the boundary shared with
// the road of its own street; else, for a row without street, with the
// largest road without street; else the first run of its sides shared with
// no other polygon. nfkNone (front empty) when the row has no polygon or
// none of the three gives a front of two vertices.
TNrPostFrontKind NrPostStreetFront(std::vector<TNrPostRowInfo>& rows, int row, const TOverlapLat& overlap,
                                   TPoly2D& front);

// The point of a street front seen from the label point C: a line through
// the middle M of the front's end points, in the direction from C to M, is
// crossed with the front (the first crossing in side order).
struct TNrPostFrontPoint {
  TPt2DRec At;            // the crossing X (M without a crossing)
  double Dir = 0;         // where the number moves: away from C (radians, 0 to 2 pi)
  double TextAngle = 0;   // the direction of the front's side at X, turned upright
  bool Crossed = false;   // the line crossed the front
};
// False (and nothing set) for a front of fewer than two vertices.
bool NrPostFrontPoint(const TPoly2D& front, const TPt2DRec& c, TNrPostFrontPoint& out);

// The number's position: X moved by dist in the direction, turned by pi
// when inside (the number then lies inside the immovable).
TPt2DRec NrPostFrontPos(const TNrPostFrontPoint& fp, double dist, bool inside);

// ---- next to the labels

// Whether the information label of a row is drawn (the work's options).
bool WorkLspInfoLabelOn(const TFileDocCad& doc);
bool WorkLspInfoLabelOn(const cadastre::TOptSectCad& os);

// The place and text angle of a number of row `row` whose land outline is
// poly: kinds 1 to 4 start at a label (or the centre) and move towards the
// outline by procDist per cent of the distance to the nearest crossing in
// the kind's direction; any other kind gives the outline's label point. An
// empty polygon gives 0,0 and angle 0. The labels are placed as the row
// writer places them (htxt the label height, wtxt its width factor, deti
// the frame offset, all in drawing units).
void GetNrLabelPos(const TFileDocCad& doc, int row, const TPoly2D& poly, const QString& fontName, bool infoOn,
                   int kind, double htxt, double wtxt, double deti, double procDist, TPt2DRec& pos, double& angle);

// ---- the number scripts

// The script that draws every row's current number (its row number) as an
// attributed block, placed by GetNrLabelPos; the postal-number script draws
// column 6 (the no-number text for a courtyard without number), placed next
// to the labels or along the street front. True when at least one block was
// written; a missing block file (message 100), a stop, or a work with
// nothing to number gives false (the script emptied when it was begun).
bool SaveNrCrtToLspFile(TFileDocCad& doc, const QString& LspFileName, const QString& FontNameTtf,
                        const cadastre::TOptNrCrt& OptNrCrt, int32_t SirSupUAT, double HtxtEti, double WtxtEti,
                        double Deti, double ScPlan);
bool SaveNrPostToLspFile(TFileDocCad& doc, const QString& LspFileName, const QString& FontNameTtf,
                         const cadastre::TOptNrPost& OptNrPost, int32_t SirSupUAT, double HtxtEti, double WtxtEti,
                         double Deti, double ScPlan);

}  // namespace plovit::cadastre
