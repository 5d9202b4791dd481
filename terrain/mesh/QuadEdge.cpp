#include "QuadEdge.h"

namespace plovit::terrain {

TLList::TLList() : FHead(new TListItem) { FHead->FPrev = FHead->FNext = FHead; }

TLList::~TLList() {
  while (!IsEmpty()) Remove(First());
  delete FHead;
}

void TLList::Initialize() {
  while (!IsEmpty()) Remove(First());
  FLength = 0;
}

TListItem* TLList::Insert(TListItem* pos, void* data) {
  auto* item = new TListItem{data, pos, pos->FNext};
  pos->FNext->FPrev = item;
  pos->FNext = item;
  ++FLength;
  return item;
}

void TLList::Remove(TListItem* pos) {
  TListItem* item = pos->FNext;
  if (item == FHead) return;
  pos->FNext = item->FNext;
  item->FNext->FPrev = pos;
  delete item;
  --FLength;
}

bool TEdge::IsConstrained() const { return QEdge()->IsConstrained(); }
void TEdge::SetConstrained(bool value) { QEdge()->SetIsConstrained(value); }
uint8_t TEdge::NoRead() const { return QEdge()->NoRead(); }
void TEdge::SetNoRead(uint8_t value) { QEdge()->SetNoRead(value); }
void TEdge::IncNoRead() { QEdge()->SetNoRead(uint8_t(QEdge()->NoRead() + 1)); }

bool TEdge::IsDrawable(bool showGhost) {
  TQEPoint* o = Org();
  TQEPoint* d = Dest();
  if (!o || !d) return false;
  if (!o->IsInitPoint() && !d->IsInitPoint()) return true;
  return showGhost;
}

void TEdge::Splice(TEdge* b) {
  TEdge* alpha = ONext()->Rot();
  TEdge* beta = b->ONext()->Rot();
  TEdge* t1 = b->ONext();
  TEdge* t2 = ONext();
  TEdge* t3 = beta->ONext();
  TEdge* t4 = alpha->ONext();
  FNext = t1;
  b->FNext = t2;
  alpha->FNext = t3;
  beta->FNext = t4;
}

TQuadEdge::TQuadEdge() {
  FEdge[0].FNext = &FEdge[0];
  FEdge[1].FNext = &FEdge[3];
  FEdge[2].FNext = &FEdge[2];
  FEdge[3].FNext = &FEdge[1];
}

TQuadEdge::~TQuadEdge() {
  TEdge* e = &FEdge[0];
  e->Splice(e->OPrev());
  e->Sym()->Splice(e->Sym()->OPrev());
}

}  // namespace plovit::terrain
