// Numbering properties over horizontal bands of the ground: the working copy
// moved to its extent's centre and turned by the user's rotation, the bands
// with their direction arrow and side lines as line data for the view, and
// the serpentine order in which the properties take consecutive numbers.
//
// A property takes part when it has a land parcel and a positive table row;
// its reference point is the land parcel's label position when it has one,
// else its centroid. Band k lies between band line k - 1 (upper) and band
// line k (lower) and holds the points with lower < Y <= upper: a point on a
// line belongs to the band below it. Y is compared with a tolerance of
// kBandLineTol, so that a point brought onto a line by a rotation (up to the
// rounding of sine and cosine) still counts as on the line.
//
// Nothing here knows a widget; the numbering only touches the identifiers
// of the working copy, and only when it ran to its end.
#pragma once

#include "EditingNames.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <functional>
#include <vector>

#include "Geometry.h"

namespace plovit::cadastre {
class TImobile;
class TImobil;
}  // namespace plovit::cadastre

namespace plovit::cadastre::editing {

inline constexpr double kBandLineTol = 1e-6;
inline constexpr int32_t kBandLineColor = 0x00C0C0C0;  // silver

enum TBandCorner : int { bcTopLeft = 0, bcTopRight = 1 };

struct TBandExtent {
  bool Valid = false;
  double Xmin = 0, Ymin = 0, Xmax = 0, Ymax = 0;
};

struct TBandParams {
  double Width = 100;  // band width L (bands only when L > 0)
  double Shift = 0;    // band shift DY
  int Corner = bcTopLeft;
  int32_t ArrowColor = 0x00FFFFFF;  // the view's inverse background colour
};

// The display in its fixed order: objects 0..2 the arrow (shaft, two barbs),
// objects 3..3+n-1 the n band lines from the top down, then the two side
// lines (left, right). Each object is a two-point polyline.
struct TBandDisplay {
  std::vector<TPoly2D> Objects;
  int LineCount = 0;  // n
  TBandExtent Frame;  // (xL, last line's y) to (xR, yTop)
  // The y of band line j (its first end).
  double LineY(int j) const;
  int BandCount() const { return LineCount > 1 ? LineCount - 1 : 0; }
  // More than five display objects: the numbering may run.
  bool CanNumber() const { return Objects.size() > 5; }
};

// Whether the property takes part, and its reference point.
bool BandTakesPart(const TImobil* im);
bool BandReferencePoint(const TImobil* im, double& x, double& y);

// The common extent of every parcel (with points) of every property.
TBandExtent BandCommonExtent(const TImobile& imob);

// The working frame: every parcel of more than one point moved so that the
// centre of the common extent is the origin (points, centroid and label
// position); the centre moved by is returned through cx, cy.
void CentreWorkingCopy(TImobile& imob, double* cx = nullptr, double* cy = nullptr);
// Every parcel of more than one point turned by a (radians) about the origin.
void RotateWorkingCopy(TImobile& imob, double a);

// A rotation field's value brought into [-180, 180): ((v + 180) mod 360) -
// 180; 200 gives -160, -181 gives 179, 180 gives -180.
double WrapRotationDeg(double v);

// The cumulative rotation of a working copy: SetRotation turns it from the
// last value to the new one (by -(new - last) degrees).
class TBandRotation {
 public:
  double Last() const { return FLast; }
  void SetRotation(TImobile& imob, double newDeg);
  void Reset() { FLast = 0; }

 private:
  double FLast = 0;
};

// The shift used for the top line: a negative DY raised by L until it is not
// negative; zero or more used as it is.
double BandEffectiveShift(double width, double shift);

// The bands over an extent; empty when L <= 0, there is no property or the
// extent has no height.
TBandDisplay BuildBandDisplay(const TBandExtent& ext, const TBandParams& p, bool hasProperties);

// The band (1..BandCount()) that holds y, 0 when none does.
int BandOfY(const TBandDisplay& d, double y);

// The properties (indices into the working copy) in the order they take
// their numbers: band by band from the top, the first band in the corner's
// direction, the direction reversed for every next band, empty or not.
// Properties in no band are left out.
std::vector<int> BandNumberingOrder(const TImobile& imob, const TBandDisplay& d, int corner);

// A start number: a whole number 1..9223372036854775807 once trimmed.
bool ParseBandStartNumber(const QString& text, qint64& value);

struct TBandNumbering {
  int Numbered = 0;
  bool Stopped = false;   // the stop flag was raised: nothing changed
  bool Overflow = false;  // the last number would pass the 64-bit range: nothing changed
};
// The identifiers start, start + 1 … written into the properties' land IDs
// in the numbering order. The run reports progress (done, total) and reads
// the stop flag between properties; a stopped run leaves the working copy as
// it was.
TBandNumbering NumberByBands(TImobile& imob, const TBandDisplay& d, int corner, qint64 start,
                             const std::atomic_bool* stop = nullptr,
                             const std::function<void(int done, int total)>& progress = {});

}  // namespace plovit::cadastre::editing
