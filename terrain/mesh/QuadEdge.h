// The quad-edge structure of Guibas and Stolfi ("Primitives for the
// manipulation of general subdivisions and the computation of Voronoi
// diagrams", 1985): every undirected edge is a group of four directed edges
// (the edge, its reverse and the two dual edges); each directed edge knows
// the next edge counter-clockwise about its origin (ONext), and every change
// of connectivity is a Splice. The mesh keeps its quad-edges in a circular
// list with a sentinel, newest first.
#pragma once

#include <cstddef>
#include <cstdint>

#include "Geometry.h"

namespace plovit::terrain {

class TQuadEdge;

// One element of the list.
struct TListItem {
  void* FData = nullptr;
  TListItem* FPrev = nullptr;
  TListItem* FNext = nullptr;
};

// Circular doubly linked list with a sentinel. A position is the item just
// before the element it designates: iterate from First() while !IsEnd(pos),
// reading Retrive(pos) and moving with Next(pos). The list owns its items,
// not their data.
class TLList {
 public:
  TLList();
  ~TLList();
  TLList(const TLList&) = delete;
  TLList& operator=(const TLList&) = delete;

  void Initialize();
  TListItem* Insert(TListItem* pos, void* data);
  bool IsEmpty() const { return FHead->FNext == FHead; }
  bool IsEnd(const TListItem* pos) const { return pos->FNext == FHead; }
  int32_t Length() const { return FLength; }
  TListItem* First() const { return FHead; }
  TListItem* Next(TListItem* pos) const { return pos->FNext; }
  TListItem* Prev(TListItem* pos) const { return pos->FPrev; }
  void Remove(TListItem* pos);
  void* Retrive(const TListItem* pos) const { return pos->FNext->FData; }
  void Store(TListItem* pos, void* data) { pos->FNext->FData = data; }

 private:
  TListItem* FHead;
  int32_t FLength = 0;
};

// A mesh vertex: the id indexes the mesh's point list (which holds the height).
class TQEPoint : public TPoint2D {
 public:
  TQEPoint() = default;
  TQEPoint(int32_t idp, double x, double y, bool initPoint) : TPoint2D(x, y, idp), FIsInitPoint(initPoint) {}
  void Initialize(int32_t idp, double x, double y, bool initPoint) {
    FIDP = idp;
    FX = x;
    FY = y;
    FIsInitPoint = initPoint;
  }
  void Assign(const TQEPoint& p) { *this = p; }
  bool IsInitPoint() const { return FIsInitPoint; }

 private:
  bool FIsInitPoint = false;
};

// One directed edge. The four of a quad-edge lie side by side at its start
// (a quad-edge is aligned to its size), so that an edge's number and its
// quad-edge follow from its address, and the edges' links of one quad-edge
// share one cache line.
class TEdge {
 public:
  TEdge* Rot() { return Other((Num() + 1) & 3); }
  TEdge* InvRot() { return Other((Num() + 3) & 3); }
  TEdge* Sym() { return Other(Num() ^ 2); }
  TEdge* ONext() { return FNext; }
  TEdge* Next() { return FNext; }
  TEdge* OPrev() { return Rot()->ONext()->Rot(); }
  TEdge* DNext() { return Sym()->ONext()->Sym(); }
  TEdge* DPrev() { return InvRot()->ONext()->InvRot(); }
  TEdge* LNext() { return InvRot()->ONext()->Rot(); }
  TEdge* LPrev() { return ONext()->Sym(); }
  TEdge* RNext() { return Rot()->ONext()->InvRot(); }
  TEdge* RPrev() { return Sym()->ONext(); }
  TQEPoint* Org() const { return FData; }
  TQEPoint* Data() const { return FData; }
  TQEPoint* Dest() { return Sym()->FData; }
  inline TQuadEdge* QEdge() const;
  int Num() const { return int((reinterpret_cast<uintptr_t>(this) & (kQuadBytes - 1)) / sizeof(TEdge)); }
  bool IsConstrained() const;
  void SetConstrained(bool value);
  uint8_t NoRead() const;
  void SetNoRead(uint8_t value);
  void IncNoRead();

  void SetOrg(TQEPoint* value) { FData = value; }
  void EndPoints(TQEPoint* orig, TQEPoint* dest) {
    FData = orig;
    Sym()->FData = dest;
  }
  bool IsValid() { return Org() && Dest(); }
  // False with an end unassigned; true with no corner at either end;
  // otherwise showGhost.
  bool IsDrawable(bool showGhost);
  // The quad-edge splice of this edge with b.
  void Splice(TEdge* b);

  // The size (and alignment) of a quad-edge.
  static constexpr uintptr_t kQuadBytes = 128;

 private:
  friend class TQuadEdge;
  TEdge* Other(int num) {
    const uintptr_t base = reinterpret_cast<uintptr_t>(this) & ~(kQuadBytes - 1);
    return reinterpret_cast<TEdge*>(base + uintptr_t(num) * sizeof(TEdge));
  }
  TQEPoint* FData = nullptr;
  TEdge* FNext = nullptr;
};

// The group of four directed edges (index 0 the canonical edge, 2 its reverse).
class alignas(TEdge::kQuadBytes) TQuadEdge {
 public:
  TQuadEdge();
  // Detaches the edge from the structure (two splices), then frees it.
  ~TQuadEdge();
  TQuadEdge(const TQuadEdge&) = delete;
  TQuadEdge& operator=(const TQuadEdge&) = delete;

  TEdge* GetEdge(int index) { return &FEdge[index]; }
  TListItem* LListPos() const { return FLListPos; }
  void SetLListPos(TListItem* pos) { FLListPos = pos; }
  bool IsDeleted() const { return FIsDeleted; }
  void SetIsDeleted(bool v) { FIsDeleted = v; }
  bool IsConstrained() const { return FIsConstrained; }
  void SetIsConstrained(bool v) { FIsConstrained = v; }
  uint8_t NoRead() const { return FNoRead; }
  void SetNoRead(uint8_t v) { FNoRead = v; }
  // The order of making: a later quad-edge stands nearer the list's head.
  uint64_t Serial() const { return FSerial; }
  void SetSerial(uint64_t v) { FSerial = v; }

 private:
  TEdge FEdge[4];
  TListItem* FLListPos = nullptr;
  uint64_t FSerial = 0;
  uint8_t FNoRead = 0;
  bool FIsDeleted = false;
  bool FIsConstrained = false;
};

static_assert(sizeof(TQuadEdge) == TEdge::kQuadBytes && alignof(TQuadEdge) == TEdge::kQuadBytes);

TQuadEdge* TEdge::QEdge() const {
  return reinterpret_cast<TQuadEdge*>(reinterpret_cast<uintptr_t>(this) & ~(kQuadBytes - 1));
}

}  // namespace plovit::terrain
