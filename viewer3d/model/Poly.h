// TPoly: a wide polyline with arc segments turned into what the viewer draws:
// arcs cut into chords of segment area 0.01, each point with the half widths
// of the chord that starts there, and for a wide polyline the left and right
// edge points of every chord with their corners joined (mitres, arc joins).
#pragma once
#include <vector>

namespace plovit::viewer3d {

struct TPointDbl {
  double X = 0, Y = 0, Z = 0;
};
struct TPolyVtx {
  double X = 0, Y = 0, Z = 0, W1 = 0, W2 = 0, Bul = 0;
};
struct TPolyExp {
  double X = 0, Y = 0, Z = 0, WA1 = 0, WA2 = 0;
  bool IA1 = false, IA2 = false;
};

class TPoly {
 public:
  bool Closed = false;
  // The most chords one arc is cut into (a reader of outside files lowers it
  // so that a file of huge arcs cannot exhaust memory).
  int MaxArcChords = 100000;
  bool HasWidth() const { return FHasWidth; }
  int NrOfLin() const { return FNrOfLin; }
  int NrOfArc() const { return FNrOfArc; }
  int CountVtx() const { return int(FVtx.size()); }
  int CountPtm() const { return int(LPtm.size()); }
  const std::vector<TPolyVtx>& Vtx() const { return FVtx; }

  void AddVtx(double x, double y, double z, double w1, double w2, double bul);
  void Expand();

  std::vector<TPolyExp> LPtm;
  std::vector<TPointDbl> Lst1, Ldr1, Lst2, Ldr2;
  std::vector<bool> Lisl;

 private:
  void AddPtm(double x, double y, double z, double wa1, double wa2, bool ia1, bool ia2);
  void JoinCorners();
  std::vector<TPolyVtx> FVtx;
  bool FHasWidth = false;
  int FNrOfArc = 0, FNrOfLin = 0;
};

}  // namespace plovit::viewer3d
