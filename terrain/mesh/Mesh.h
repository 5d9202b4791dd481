// The Delaunay triangulation of points with heights inside a bounding
// rectangle (the terrain models and the image warp), on the quad-edge
// structure (QuadEdge.h) with exact predicates (Predicates.h).
//
// The rectangle's corners are vertices 0 to 3 (ghosts); every inserted point
// gets the next id, which indexes the point list holding its height. Two
// points within 1e-8 are one vertex (the first height stays; the later one
// is recorded in DuplicatePoints), a point within 1e-7 of an edge splits
// it. The in-circle test is exact and strict: a triangle's circumcircle
// holds no vertex strictly inside, and co-circular points never flip, so
// the result does not depend on rounding. Point location walks from the
// last edge; a walk that does not arrive falls back to a scan of the faces
// before it gives up with 1002, and never disables the mesh. One thread
// per mesh, no locks.
#pragma once

#include <QString>

#include <array>
#include <memory>
#include <unordered_map>
#include <cstdint>
#include <utility>
#include <vector>

#include "Geometry.h"
#include "MeshEdgeMap.h"
#include "MeshLists.h"
#include "QuadEdge.h"

namespace plovit::terrain {

// Error codes of the mesh (shown as messages 142 to 145).
inline constexpr int32_t kMeshErrPlace = 1000;
inline constexpr int32_t kMeshErrEdge = 1001;
inline constexpr int32_t kMeshErrLocate = 1002;
inline constexpr int32_t kMeshErrMemory = 1003;

// How the height of a vertex made where a constrained segment crosses a
// constrained edge is interpolated.
enum TInterpType : int { itClosestTwoSides = 0, itLeftRightAB = 1, itForcedAlongAB = 2 };

struct PtErrRec {
  double X = 0, Y = 0;
  bool codUtilizat = false;
};

// A point that met an existing vertex: its place and both heights.
struct TDuplicatePoint {
  double X = 0, Y = 0, KeptZ = 0, OtherZ = 0;
};

// One piece of a line of constant height across a face of the mesh: the
// face's corners (counter-clockwise), the height's index among the lines
// (ascending with the height) and its value, and each end's place and the
// side it lies on (side k runs from corner k to corner k + 1).
struct TFaceCut {
  int32_t tri = 0;  // its index in the triangle list (as loaded, ghosts left out)
  std::array<int32_t, 3> face{};
  int32_t level = 0;
  double z = 0;
  int32_t sideA = 0, sideB = 0;
  double ax = 0, ay = 0, bx = 0, by = 0;
};
using TFaceCuts = std::vector<TFaceCut, TUninitAlloc<TFaceCut>>;

class TMesh {
 public:
  TMesh();
  ~TMesh();
  TMesh(const TMesh&) = delete;
  TMesh& operator=(const TMesh&) = delete;

  void Initialize(double minX, double minY, double maxX, double maxY);
  // The edge whose origin is the vertex at (ax, ay), new or present; nullptr
  // when the point was not inserted (outside the rectangle: no code).
  TEdge* InsertSite(double ax, double ay, double az);
  // Inserts the constrained segment from A to B: its ends become vertices,
  // edges along it are marked, the edges it crosses are removed and the
  // two faces so made on its sides are triangulated again (then made
  // Delaunay again), and where it crosses an edge that
  // is already constrained a vertex is made (codPctNoiDinIntersectii, the
  // first error point the last such vertex), its height by interpType.
  // 1001 when it fails (error points A, B; B, A when B was not inserted).
  void InsertEdge(double ax, double ay, double az, double bx, double by, double bz, TInterpType interpType);
  // The triangle list (as loaded, ghosts left out) with the pieces traced
  // in: each listed triangle is replaced in its place by the triangles of
  // its parts between the pieces, each part Delaunay, and the pieces' ends
  // are added as points in the order given, one per side and height, at the
  // place of the first piece that names them and at the piece's height (an
  // end within 1e-8 of a corner at that very height is the corner). The
  // triangles are those InsertEdge gives piece by piece when every side is
  // constrained (every side between two points counts as one here, marked
  // or not), the slivers that the faces beyond the outline then make
  // included (the structure gets those sides split and no more: it is read
  // out no longer, and a later insertion fails). With loadExtraTriForQuads
  // the neighbour records are made as LoadTriangles makes them. False, with
  // the mesh as it was, when the pieces do not fit that case: a listed
  // triangle is not the one loaded, an end lies within 1e-7 of a corner, of
  // another side or of another end without being one, a part cannot be
  // triangulated (the caller then inserts the pieces one by one).
  bool TraceCuts(const TFaceCuts& cuts, bool loadExtraTriForQuads);
  // Inserts many points in a biased randomized order: rounds of growing
  // size drawn from a shuffle with a fixed seed, each round along a Hilbert
  // curve over the extent, which keeps every walk short; ids[k] gets the id of the
  // vertex point k became (-1 when not inserted). For points in general
  // position the triangles are those of any insertion order; the ids follow
  // the insertion order, not the order given.
  void InsertSites(const std::vector<TPt3DRec>& points, std::vector<int32_t>* ids = nullptr);
  // Makes the mesh inside the points' convex hull their own triangulation:
  // the rectangle's corners can lie inside the circle of a triangle along
  // the hull, and the hull side is then missing (its triangle replaced by
  // triangles with a corner, which the lists leave out). Every side of the
  // hull of the vertices (points on a side included) becomes a constrained
  // edge, inserted where it is missing; beyond the hull only triangles with
  // a corner remain. Once every point is in, before other constrained
  // segments that reach the hull; 1001 when a side cannot be inserted.
  void CloseHull();
  // The triangle holding the plan point (its side or corner included), with
  // the heights of its corners; ghosts: a triangle with a corner of the
  // rectangle may serve. False when there is none.
  bool GetTouchTriangle(double ax, double ay, bool ghosts, TTriangle3D& tri);
  // The point at the height the surface has there; false when no triangle holds it.
  bool InsertSiteInterpTri(double ax, double ay, bool ghosts);
  // The constrained segment with end heights from the surface, both found
  // before anything is inserted; false (nothing inserted) when one is missing.
  bool InsertEdgeInterpTri(double ax, double ay, double bx, double by, bool ghosts, TInterpType interpType);
  // The breakline segments InsertEdge consults (not owned; none by default):
  // a segment through a breakline's end is inserted as two segments through
  // that end, an end lying on a breakline takes the breakline's height
  // there, and a segment crossing a breakline inside both is split at the
  // crossing, whose vertex gets the breakline's height and is reported
  // (codPctNoiDinIntersectii, the first error point).
  const TLine3DList* LstLnBrk() const { return FLstLnBrk; }
  void SetLstLnBrk(const TLine3DList* list) { FLstLnBrk = list; }
  // The id of the vertex within eps of p, or -1.
  int32_t LocatePoint(const TPoint2D& p, double eps);
  bool TryToLocate(double ax, double ay);
  // e1 the edge the walk finds, e2 its LNext, e3 the LNext of e2.
  bool GetTriangleEdge(double ax, double ay, bool ghosts, TEdge*& e1, TEdge*& e2, TEdge*& e3);
  bool EdgeExists(double ax, double ay, double bx, double by);
  void SetEdgeConstrained(double ax, double ay, double bx, double by, bool constrained);
  void SetAllEdgesConstrained(bool value);
  int32_t GetQuadEdgeListLength() const { return FQuadEdgeList.Length(); }

  int32_t GetPTSize() const { return int32_t(FLstPt.size()); }
  void AddPT(double x, double y, double z);
  TPt3DRec GetPT(int index) const {
    return index >= 0 && index < int(FLstPt.size()) ? FLstPt[size_t(index)] : TPt3DRec{};
  }

  void SetPt1Err(double x, double y) { Pt1Err = {x, y, true}; }
  void SetPt2Err(double x, double y) { Pt2Err = {x, y, true}; }
  QString GetPt1Err() const;
  QString GetPt2Err() const;
  QString GetTextMsgErr() const;

  // Appends every triangle of the structure to the triangle list (and, with
  // loadExtraTriForQuads, its neighbour record: the vertices opposite its
  // sides A–B, B–C, C–A); ghost triangles are kept invalid unless ghosts,
  // which also sorts the list by smallest id and empties the neighbours.
  // Once on a fresh mesh or after DelAllTriangles.
  void LoadTriangles(bool ghosts, bool loadExtraTriForQuads);
  void DelAllTriangles();
  // Pairs of valid triangles that form a rectangle-like quadrilateral (the
  // shared side as long as the other diagonal) become quads.
  void MakePossibleQuads();
  int GetFTSize() const { return FLstTri.Count(); }
  bool ValidFT(int index) const { return FLstTri.GetUTri(index); }
  void DelFT(int index) { FLstTri.SetUTri(index, false); }
  void SetFTColor(int index, int32_t cul) { FLstTri.SetColor(index, cul); }
  void GetFT(int index, TTriangle3D& tri) const;
  int32_t GetFTA(int index) const { return FLstTri.GetTri(index).A; }
  int32_t GetFTB(int index) const { return FLstTri.GetTri(index).B; }
  int32_t GetFTC(int index) const { return FLstTri.GetTri(index).C; }
  const TLstTriIDP& LstTri() const { return FLstTri; }
  const TLstTriIDP& LstExt() const { return FLstExt; }
  int GetQuadSize() const { return FLstQuad.Count(); }
  QuadRec GetQuad(int index) const { return FLstQuad.GetQuad(index); }
  void SetQuadColor(int index, int32_t cul) { FLstQuad.SetColor(index, cul); }
  // The outer outline of the triangulated points into FTS (vertex ids in
  // boundary order, the first not repeated): kind 1 the hull chain, 0 with
  // the vertices dropped whose removal enlarges the area, 2 four vertices
  // nearest the rectangle's corners. FTS stays as it was without ghost edges.
  void GetContur(int tipContur);
  std::vector<int32_t> FTS;
  // The id of a vertex whose coordinates differ from its point record by
  // more than epsDev, or 0; whether the face left of every edge closes.
  int32_t VerificaPuncte(double epsDev);
  bool VerificaLaturi();
  // The triangles as vertex id triples (counter-clockwise, the smallest id
  // first), in the order of the edge list; ghosts: also those touching a corner.
  std::vector<std::array<int32_t, 3>> TriangleIds(bool ghosts);
  // The constrained edges as vertex id pairs (no corner at either end).
  std::vector<std::array<int32_t, 2>> ConstrainedEdgeIds();
  // Points that met an existing vertex, in the order of their insertion.
  const std::vector<TDuplicatePoint>& DuplicatePoints() const { return FDuplicates; }

  int32_t MsgErr = 0;
  bool codPctNoiDinIntersectii = false;
  PtErrRec Pt1Err, Pt2Err;

 private:
  TEdge* MakeEdge(TQEPoint* org, TQEPoint* dest, bool constrained);
  TEdge* Connect(TEdge* a, TEdge* b);
  // Removes the edge from the structure, the list and the maps, and frees it.
  void DeleteEdge(TEdge* e);
  void Swap(TEdge* e);
  void SplitEdge(TEdge* e, TQEPoint* v);
  // Makes the edges locally Delaunay again, with an explicit stack of the
  // edges still to look at (no recursion).
  void LegalizeEdge(std::initializer_list<TEdge*> edges);
  TEdge* WalkLocate(const TPoint2D& p);
  // The fallback of a walk that did not arrive: the vertex index, then every face.
  TEdge* BruteForceLocate(const TPoint2D& p);
  TEdge* FinishInTriangle(TEdge* e, const TPoint2D& p);
  TEdge* FindEdge(double ax, double ay, double bx, double by);
  TEdge* FindVertexEdge(const TPoint2D& p);
  // The vertices within 1e-8 of p (from the cells about it).
  void VerticesNear(const TPoint2D& p, std::vector<TQEPoint*>& out);
  // The edge from a to b, or nullptr.
  TEdge* EdgeBetween(TQEPoint* a, TQEPoint* b);
  // Gives e its ends and keeps the map of vertex pairs up to date.
  void SetEnds(TEdge* e, TQEPoint* org, TQEPoint* dest);
  TQEPoint* NewVertex(int32_t id, double x, double y, bool initPoint);
  bool HasLeftTriangle(TEdge* e);
  bool HasRightTriangle(TEdge* e) { return HasLeftTriangle(e->Sym()); }
  void ClearStructure();
  // The start of a walk: the last edge, or the edge of a vertex near p
  // from the grid index when that one is closer.
  TEdge* StartEdgeFor(const TPoint2D& p);
  void NoteVertexEdge(TEdge* e);
  void RebuildGrid();
  int64_t GridCell(double x, double y) const;
  TEdge* Fail1000(double ax, double ay);
  void AfterInsert(TEdge* e);
  TEdge* VertexEdge(TQEPoint* v);
  // Keeps the edge noted for each vertex leaving it when an edge of its
  // ring moves away (a flip, a split).
  void ReplaceVertexEdge(TQEPoint* v, TEdge* old, TEdge* replacement);
  // One constrained piece from s to v; pieces still to insert are pushed.
  bool InsertPiece(TQEPoint* s, TQEPoint* v, std::vector<std::pair<TQEPoint*, TQEPoint*>>& todo,
                   const TPt3DRec& a, const TPt3DRec& b, TInterpType interpType);
  // With fixedBefore, an edge made before that serial between two points
  // (no corner of the rectangle at either end) counts as constrained unless
  // flipped here: as if every such side had been marked first.
  void RestoreDelaunay(std::vector<TEdge*>& edges, uint64_t fixedBefore = 0);
  // Triangulates the simple face left of e by cutting ears: an ear is cut
  // only where the face turns strictly left and no other vertex of the
  // face lies in or on the ear, so the triangles never overlap. The edges
  // made are appended to made (left to the caller to make Delaunay). False,
  // with the face as far as it got, when no ear is left (a face that is
  // not simple) or after 300001 passes.
  bool RetriangulateFace(TEdge* e, std::vector<TEdge*>& made);
  // Moves p onto the line of e, as nearly as the rounding allows without
  // passing to e's other side, when that place is within 1e-8 of p.
  static void SnapToEdgeSide(TPoint2D& p, TEdge* e);

  friend struct TMeshInternals;  // the tests' way to the private routines
  struct TTraceRun;  // the state and phases of TraceCuts

  TLList FQuadEdgeList;
  // The storage of deleted quad-edges (destroyed, not freed), reused first.
  std::vector<TQuadEdge*> FFreeQuadEdges;
  // Quad-edges are made in blocks of storage (start, alignment), freed with
  // the structure; the first is small, the next of a large page each.
  std::vector<std::pair<void*, size_t>> FEdgeBlocks;
  size_t FEdgeBlockUsed = 0, FEdgeBlockCap = 0;
  std::vector<TQEPoint*> FVertices;
  // The storage of the vertices (blocks of a fixed size, the last one in use).
  std::vector<std::unique_ptr<TQEPoint[]>> FVertexBlocks;
  size_t FVertexBlockUsed = 0;
  std::vector<TPt3DRec> FLstPt;
  std::vector<TDuplicatePoint> FDuplicates;
  TEdge* FStartingEdge = nullptr;
  int32_t FLastPT = 0;
  double FMinX = 0, FMinY = 0, FMaxX = 0, FMaxY = 0;
  // An edge leaving each vertex (by id; checked before use, since flips
  // move edges), and a grid of cells holding the last vertex placed in each.
  const TLine3DList* FLstLnBrk = nullptr;
  TLstTriIDP FLstTri, FLstExt;
  // The side from corner A to corner B of each loaded triangle (none once sorted).
  std::vector<TEdge*, TUninitAlloc<TEdge*>> FLstTriEdge;
  // Set once pieces were traced into the lists (the structure no longer holds the faces).
  bool FTraced = false;
  TLstQuadIDP FLstQuad;
  std::vector<TEdge*> FVertexEdge;
  // Every vertex by the cell of 1e-6 it lies in (coordinates -> vertex),
  // the first FVertexCellsDone of FVertices entered.
  struct TCellKey {
    int64_t i, j;
    bool operator==(const TCellKey& o) const { return i == o.i && j == o.j; }
  };
  struct TCellHash {
    size_t operator()(const TCellKey& k) const {
      return size_t(uint64_t(k.i) * 0x9E3779B97F4A7C15ull ^ (uint64_t(k.j) + 0x632BE59BD9B4E019ull));
    }
  };
  std::unordered_map<TCellKey, std::vector<TQEPoint*>, TCellHash> FVertexCells;
  // Every quad-edge by the ids of its two ends (smaller id first): two
  // vertices share one edge at most.
  TEdgePairMap FEdgeByIds;
  size_t FVertexCellsDone = 0;
  uint64_t FNextSerial = 0;
  std::vector<int32_t> FGrid;
  int64_t FGridSide = 0;
  int32_t FGridBuiltAt = 0;
  double FGridX0 = 0, FGridY0 = 0, FGridCellX = 1, FGridCellY = 1;
};

}  // namespace plovit::terrain
