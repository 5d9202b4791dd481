// Group 7 of the multiple-cadastre checker: the land outlines of the rows,
// each alone and each against the others, on seven workers (7 to 13). They
// read only the polygons prepared at the start; a pair is tested only when
// the grown boxes meet. Every slot takes part, whatever the run's rows.
#include "CheckGridCM.h"

namespace plovit::cadastre::cm {

namespace {

QString SlotRow(int slot) { return QString::number(slot + 1); }

bool BoxesMeet(const TPoly2D& a, const TPoly2D& b) {
  return a.IsMinMaxRectIntersectWith(b) || b.IsMinMaxRectIntersectWith(a);
}

}  // namespace

// The one-polygon tests: 170 (two sides cross) and 188 (consecutive sides fold back).
void TCheckGridCM::CheckSegsInters() {
  RunGuarded(7, [this] {
    for (int i = 0; i < SlotCount(); ++i) {
      if (!PollGeom(7)) break;
      const TPoly2D* p = GetPolyLocked(i);
      if (!p) continue;
      int a, b, c, d;
      double x, y;
      if (p->HaveSegsIntersInside(a, b, c, d, x, y))
        AddMsgMark(pntVerifGeom, mtError, GetColParc(i + 1), i + 1, i + 1, 0, 170, 0, SlotRow(i), {}, true, x, y);
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

void TCheckGridCM::CheckAdiacentSegmOverlap() {
  RunGuarded(8, [this] {
    for (int i = 0; i < SlotCount(); ++i) {
      if (!PollGeom(8)) break;
      const TPoly2D* p = GetPolyLocked(i);
      if (!p) continue;
      double x, y;
      if (p->HaveAdiacentSegmOverlap(x, y))
        AddMsgMark(pntVerifGeom, mtError, GetColParc(i + 1), i + 1, i + 1, 0, 188, 0, SlotRow(i), {}, false, x, y);
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

void TCheckGridCM::CheckSameSpace() {
  RunGuarded(9, [this] {
    for (int i = 0; i + 1 < SlotCount(); ++i) {
      if (!PollGeom(9)) break;
      const TPoly2D* a = GetPolyLocked(i);
      if (!a) continue;
      for (int j = i + 1; j < SlotCount(); ++j) {
        if (!PollGeom(9)) break;
        const TPoly2D* b = GetPolyLocked(j);
        if (!b || !BoxesMeet(*a, *b)) continue;
        if (a->HasSameSpace(b))
          AddMsg(pntVerifGeom, mtError, GetColParc(i + 1), i + 1, 1, j + 1, 0, 179, 0, SlotRow(i), SlotRow(j));
      }
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

// Ordered pairs: the first side of i whose middle lies strictly inside j.
void TCheckGridCM::CheckSegmMedInside() {
  RunGuarded(10, [this] {
    for (int i = 0; i < SlotCount() && SlotCount() >= 2; ++i) {
      if (!PollGeom(10)) break;
      const TPoly2D* a = GetPolyLocked(i);
      if (!a || a->Count() < 1) continue;
      for (int j = 0; j < SlotCount(); ++j) {
        if (j == i) continue;
        if (!PollGeom(10)) break;
        const TPoly2D* b = GetPolyLocked(j);
        if (!b || !BoxesMeet(*a, *b)) continue;
        for (int k = 0; k < a->Count(); ++k) {
          const TPt2DRec p1 = a->GetPoint(k), p2 = a->GetPoint((k + 1) % a->Count());
          const TPt2DRec m{(p1.X + p2.X) / 2, (p1.Y + p2.Y) / 2, 0};
          if (b->PointIsInsideLim(m.X, m.Y, 1e-8) == 1) {
            AddMsgMark(pntVerifGeom, mtError, GetColParc(i + 1), i + 1, j + 1, 0, 248, 0, SlotRow(i), SlotRow(j),
                       false, m.X, m.Y);
            break;
          }
        }
      }
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

// Ordered pairs: every vertex of i on a side of j, away from that side's ends.
void TCheckGridCM::CheckPointOnLine() {
  RunGuarded(11, [this] {
    for (int i = 0; i < SlotCount() && SlotCount() >= 2; ++i) {
      if (!PollGeom(11)) break;
      const TPoly2D* a = GetPolyLocked(i);
      if (!a || a->Count() < 1) continue;
      for (int j = 0; j < SlotCount(); ++j) {
        if (j == i) continue;
        if (!PollGeom(11)) break;
        const TPoly2D* b = GetPolyLocked(j);
        if (!b || !BoxesMeet(*a, *b)) continue;
        for (int k = 0; k < a->Count(); ++k) {
          const TPt2DRec v = a->GetPoint(k);
          if (b->FindVertex(v.X, v.Y, 0) >= 0) continue;
          if (b->PointIsOnLine(v.X, v.Y, 1e-8) >= 0)
            AddMsgMark(pntVerifGeom, mtError, GetColParc(i + 1), i + 1, j + 1, 0, 171, 0, SlotRow(i), SlotRow(j),
                       false, v.X, v.Y);
        }
      }
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

// Ordered pairs: every vertex of i strictly inside j.
void TCheckGridCM::CheckPointInside() {
  RunGuarded(12, [this] {
    for (int i = 0; i < SlotCount() && SlotCount() >= 2; ++i) {
      if (!PollGeom(12)) break;
      const TPoly2D* a = GetPolyLocked(i);
      if (!a || a->Count() < 1) continue;
      for (int j = 0; j < SlotCount(); ++j) {
        if (j == i) continue;
        if (!PollGeom(12)) break;
        const TPoly2D* b = GetPolyLocked(j);
        if (!b || !BoxesMeet(*a, *b)) continue;
        for (int k = 0; k < a->Count(); ++k) {
          const TPt2DRec v = a->GetPoint(k);
          if (b->PointIsInsideLim(v.X, v.Y, 1e-8) == 1)
            AddMsgMark(pntVerifGeom, mtError, GetColParc(i + 1), i + 1, j + 1, 0, 172, 0, SlotRow(i), SlotRow(j),
                       false, v.X, v.Y);
        }
      }
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

// Unordered pairs: every side of i (from the one ending at the first vertex)
// crossing j; 180 at a vertex both share without the sides overlapping.
void TCheckGridCM::CheckSegsIntersParc() {
  RunGuarded(13, [this] {
    for (int i = 0; i + 1 < SlotCount(); ++i) {
      if (!PollGeom(13)) break;
      const TPoly2D* a = GetPolyLocked(i);
      if (!a || a->Count() < 2) continue;
      for (int j = i + 1; j < SlotCount(); ++j) {
        if (!PollGeom(13)) break;
        const TPoly2D* b = GetPolyLocked(j);
        if (!b || !BoxesMeet(*a, *b)) continue;
        const int n = a->Count();
        for (int s = 0; s < n; ++s) {
          const int k1 = s == 0 ? n - 1 : s - 1, k2 = s;
          const TPt2DRec p1 = a->GetPoint(k1), p2 = a->GetPoint(k2);
          double x, y;
          bool atVertex = false;
          if (b->IntersectsWithLineEx(p1.X, p1.Y, p2.X, p2.Y, x, y, atVertex))
            AddMsgMark(pntVerifGeom, mtError, GetColParc(i + 1), i + 1, j + 1, 0, atVertex ? 180 : 173, 0, SlotRow(i),
                       SlotRow(j), true, x, y);
        }
      }
    }
  });
  UpdatePntNodeLocked(pntVerifGeom, false, false);
}

}  // namespace plovit::cadastre::cm
