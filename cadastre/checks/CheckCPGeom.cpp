// The geometry workers of the CP checker: the land parcels one by one and in
// pairs, and the contour joined from the lots. They read the prepared
// polygons only (GetPolyLocked); a polygon to be reoriented is copied first.
#include <new>

#include "CheckGeomUtil.h"
#include "CheckGridCP.h"
#include "FctStr.h"
#include "PolyTriangulateOrders.h"
#include "TextNormVUD.h"

namespace plovit::cadastre {

namespace {

QString Row(int i) { return QString::number(i + 1); }

}  // namespace

bool IsIntegralContourArea(double contourArea, double lotsSum) {
  // A difference of exactly the tolerance is a difference; the rounding of
  // the two sums must not hide it.
  return std::abs(contourArea - lotsSum) < 0.0001 - 1e-9;
}

void TCheckGridCP::CheckGeomAutoInters() {
  RunGuarded(6, [this] {
    for (int i = 0; i < PolyCount(); ++i) {
      if (!PollGeom(6)) break;
      const TPoly2D* p = GetPolyLocked(i);
      if (!p) continue;
      int a, b, c, d;
      double x, y;
      if (p->HaveSegsIntersInside(a, b, c, d, x, y)) {
        SetHasGeometryErr();
        AddMsgMark(pntVerifGeom, mtError, 1701, i, -1, 0, -1, a, b, c, d, Row(i), {}, true, true, x, y, 0, 0, false);
      }
    }
  });
  EndGeomWorker();
}

void TCheckGridCP::CheckGeomAdjOverlap() {
  RunGuarded(7, [this] {
    for (int i = 0; i < PolyCount(); ++i) {
      if (!PollGeom(7)) break;
      const TPoly2D* p = GetPolyLocked(i);
      if (!p) continue;
      double x, y;
      if (p->HaveAdiacentSegmOverlap(x, y)) {
        SetHasGeometryErr();
        AddMsgMark(pntVerifGeom, mtError, 1881, i, -1, 0, -1, -1, -1, -1, -1, Row(i), {}, true, false, x, y, 0, 0,
                   false);
      }
    }
  });
  EndGeomWorker();
}

void TCheckGridCP::CheckGeomSameSpace() {
  RunGuarded(8, [this] {
    for (int i = 0; i < PolyCount(); ++i) {
      if (!PollGeom(8)) break;
      const TPoly2D* a = GetPolyLocked(i);
      if (!a || SkipPair(i, i)) continue;
      for (int j = i + 1; j < PolyCount(); ++j) {
        if (!PollGeom(8)) break;
        const TPoly2D* b = GetPolyLocked(j);
        if (!b || SkipPair(i, j) || !BoxesMeet(*a, *b)) continue;
        if (a->HasSameSpace(b)) {
          SetHasGeometryErr();
          AddMsgParc(pntVerifGeom, mtError, 1791, i, j, 0, 0, Row(i), Row(j));
        }
      }
    }
  });
  EndGeomWorker();
}

// Workers 4 to 6: ordered pairs i != j, a probe per side or vertex of i.
void TCheckGridCP::CheckGeomMidInside() {
  RunGuarded(9, [this] {
    if (SkipOverlaps()) return;
    for (int i = 0; i < PolyCount(); ++i) {
      if (!PollGeom(9)) break;
      const TPoly2D* a = GetPolyLocked(i);
      if (!a || a->Count() < 1 || SkipPair(i, i)) continue;
      for (int j = 0; j < PolyCount(); ++j) {
        if (j == i) continue;
        if (!PollGeom(9)) break;
        const TPoly2D* b = GetPolyLocked(j);
        if (!b || SkipPair(i, j) || !BoxesMeet(*a, *b)) continue;
        for (int k = 0; k < a->Count(); ++k) {
          const TPt2DRec m = SideMiddle(*a, k);
          if (b->PointIsInsideLim(m.X, m.Y, 1e-8) == 1) {
            SetHasGeometryErr();
            AddMsgMark(pntVerifGeom, mtError, 2481, i, j, 0, 0, k, -1, -1, -1, Row(i), Row(j), true, false, m.X,
                       m.Y, 0, 0, false);
          }
        }
      }
    }
  });
  EndGeomWorker();
}

void TCheckGridCP::CheckGeomPointOnSide() {
  RunGuarded(10, [this] {
    if (SkipOverlaps()) return;
    for (int i = 0; i < PolyCount(); ++i) {
      if (!PollGeom(10)) break;
      const TPoly2D* a = GetPolyLocked(i);
      if (!a || a->Count() < 1 || SkipPair(i, i)) continue;
      for (int j = 0; j < PolyCount(); ++j) {
        if (j == i) continue;
        if (!PollGeom(10)) break;
        const TPoly2D* b = GetPolyLocked(j);
        if (!b || SkipPair(i, j) || !BoxesMeet(*a, *b)) continue;
        for (int k = 0; k < a->Count(); ++k) {
          const TPt2DRec v = a->GetPoint(k);
          // On a side of j, but not one of j's vertices.
          if (b->FindVertex(v.X, v.Y, 0) >= 0) continue;
          if (b->PointIsOnLine(v.X, v.Y, 1e-8) >= 0) {
            SetHasGeometryErr();
            AddMsgMark(pntVerifGeom, mtError, 1711, i, j, 0, 0, k, -1, -1, -1, Row(i), Row(j), true, false, v.X,
                       v.Y, 0, 0, false);
          }
        }
      }
    }
  });
  EndGeomWorker();
}

void TCheckGridCP::CheckGeomPointInside() {
  RunGuarded(11, [this] {
    if (SkipOverlaps()) return;
    for (int i = 0; i < PolyCount(); ++i) {
      if (!PollGeom(11)) break;
      const TPoly2D* a = GetPolyLocked(i);
      if (!a || a->Count() < 1 || SkipPair(i, i)) continue;
      for (int j = 0; j < PolyCount(); ++j) {
        if (j == i) continue;
        if (!PollGeom(11)) break;
        const TPoly2D* b = GetPolyLocked(j);
        if (!b || SkipPair(i, j) || !BoxesMeet(*a, *b)) continue;
        for (int k = 0; k < a->Count(); ++k) {
          const TPt2DRec v = a->GetPoint(k);
          if (b->PointIsInsideLim(v.X, v.Y, 1e-8) == 1) {
            SetHasGeometryErr();
            AddMsgMark(pntVerifGeom, mtError, 1721, i, j, 0, 0, k, -1, -1, -1, Row(i), Row(j), true, false, v.X,
                       v.Y, 0, 0, false);
          }
        }
      }
    }
  });
  EndGeomWorker();
}

void TCheckGridCP::CheckGeomSidesInters() {
  RunGuarded(12, [this] {
    if (SkipOverlaps()) return;
    for (int i = 0; i < PolyCount(); ++i) {
      if (!PollGeom(12)) break;
      const TPoly2D* a = GetPolyLocked(i);
      if (!a || a->Count() <= 1 || SkipPair(i, i)) continue;
      for (int j = i + 1; j < PolyCount(); ++j) {
        if (!PollGeom(12)) break;
        const TPoly2D* b = GetPolyLocked(j);
        if (!b || SkipPair(i, j) || !BoxesMeet(*a, *b)) continue;
        const int n = a->Count();
        for (int s = 0; s < n; ++s) {
          // From the last vertex to the first, then in order.
          const int k1 = s == 0 ? n - 1 : s - 1, k2 = s == 0 ? 0 : s;
          const TPt2DRec p1 = a->GetPoint(k1), p2 = a->GetPoint(k2);
          double x, y;
          bool atVertex = false;
          if (b->IntersectsWithLineEx(p1.X, p1.Y, p2.X, p2.Y, x, y, atVertex)) {
            SetHasGeometryErr();
            AddMsgMark(pntVerifGeom, mtError, atVertex ? 1801 : 1731, i, j, 0, 0, k1, k2, -1, -1, Row(i), Row(j),
                       true, true, x, y, 0, 0, false);
          }
        }
      }
    }
  });
  EndGeomWorker();
}

void TCheckGridCP::CheckGeomContur() {
  RunGuarded(13, [this] {
    try {
      CheckGeomConturBody();
    } catch (const std::bad_alloc&) {
      AddMsgImob(pntVerifGeom, mtError, 299, -1);
    }
  });
  EndGeomWorker();
}

void TCheckGridCP::CheckGeomConturBody() {
  const int n = PolyCount();
  const int op = OperType();
  if (n < 2 || SkipOverlaps() || (op != 2 && op != 5 && op != 11)) return;
  const auto left = [&](int a) { return SkipPair(a, a); };
  std::vector<bool> connected(n, false);
  if (!MarkConnectedLots(connected)) return;
  bool allConnected = true;
  int seed = -1;
  for (int a = 0; a < n; ++a) {
    const TPoly2D* pa = GetPolyLocked(a);
    if (left(a) || !pa) continue;
    if (seed < 0) seed = a;
    if (pa->Count() > 2 && !connected[a]) {
      allConnected = false;
      SetHasGeometryErr();
      AddMsgImob(pntVerifGeom, mtError, 1741, a, Row(a));
    }
  }
  if (!allConnected || seed < 0) return;

  // The lots as triangles, grown onto the seed from the border inwards.
  TTri2Darray tris;
  for (int a = 0; a < n; ++a) {
    const TPoly2D* pa = GetPolyLocked(a);
    if (left(a) || !pa || pa->Count() <= 2) continue;
    TTri2Darray own;
    if (!TriangulateTryingOrders(*pa, own)) {
      SetHasGeometryErr();
      AddMsgImob(pntVerifGeom, mtError, 1751, a, Row(a));
      return;
    }
    if (a != seed) tris.insert(tris.end(), own.begin(), own.end());
  }
  UpdatePntNodeLocked(pntVerifGeom, false, false);
  SortTrianglesFromBorder(tris, [this] { return PollGeom(13); });
  if (!PollGeom(13)) return;
  TPoly2D contur;
  contur.CopyFrom(GetPolyLocked(seed));
  std::vector<bool> merged(tris.size(), false);
  for (int pass = 0; pass < 2; ++pass) {
    const bool touch = pass == 1;
    for (bool any = true; any;) {
      any = false;
      if (!PollGeom(13)) return;
      for (size_t t = 0; t < tris.size(); ++t) {
        if (merged[t]) continue;
        const TTri2Drec& r = tris[t];
        if (contur.AddTriangle(r.X[0], r.Y[0], r.X[1], r.Y[1], r.X[2], r.Y[2], touch)) merged[t] = any = true;
      }
      if (touch) {
        contur.PurgeVx();
        contur.PurgeLatComune();
        contur.PurgeVx();
      }
    }
  }
  const bool allMerged = std::all_of(merged.begin(), merged.end(), [](bool b) { return b; });
  if (!allMerged) {
    TLstPoly2D polys;
    std::vector<std::unique_ptr<TPoly2D>> copies;
    for (int a = 0; a < n; ++a) {
      const TPoly2D* pa = GetPolyLocked(a);
      if (left(a) || !pa) continue;
      copies.push_back(std::make_unique<TPoly2D>());
      copies.back()->CopyFrom(pa);
      polys.push_back(copies.back().get());
    }
    int errCode = 0, errIndex = -1;
    contur.Clear();
    MakeOutlinePoly(polys, &contur, op == 2 || op == 11, false, errCode, errIndex, [this] { return PollGeom(13); });
  }
  if (!PollGeom(13)) return;
  contur.SetClosed(true);
  if (contur.Count() > 0) {
    contur.OrientCW();
    contur.SetMinMax(true);
    contur.InflateMinMaxRect(1, 1);
  }
  if (op == 5 && contur.Count() > 0) {
    TLine2DList lines;
    lines.AddLineFromPoly(contur, true);
    ReportZones(lines, true, 1891);
  }
  if (contur.Count() == 0) {
    AddMsgImob(pntVerifGeom, mtError, 1897, -1);
    FPolyContur.Clear();
    return;
  }
  double sum = 0;
  for (int a = 0; a < n; ++a) {
    const TPoly2D* pa = GetPolyLocked(a);
    if (!left(a) && pa) sum += pa->Area();
  }
  const double area = contur.Area();
  if (IsIntegralContourArea(area, sum)) {
    FIntegralPolyCnt = true;
  } else {
    SetHasGeometryErr();
    AddMsgImob(pntVerifGeom, mtError, 176, -1, RealToStrFix(area, 4), RealToStrFix(sum, 4));
  }
  CompareWithWhole(contur, op, n, sum);
  FPolyContur.CopyFrom(&contur);
}

// Lots joined by a side in common are marked in connected. False when the
// run was stopped.
bool TCheckGridCP::MarkConnectedLots(std::vector<bool>& connected) {
  const int n = PolyCount();
  for (int a = 0; a < n; ++a) {
    if (!PollGeom(13)) return false;
    const TPoly2D* pa = GetPolyLocked(a);
    if (SkipPair(a, a) || !pa || pa->Count() == 0 || connected[a]) continue;
    for (int b = 0; b < n && !connected[a]; ++b) {
      if (b == a || SkipPair(a, b)) continue;
      const TPoly2D* pb = GetPolyLocked(b);
      if (!pb || !BoxesMeet(*pa, *pb)) continue;
      const int m = pa->Count();
      for (int s = 0; s < m; ++s) {
        const int k1 = s == 0 ? m - 1 : s - 1, k2 = s == 0 ? 0 : s;
        const TPt2DRec p1 = pa->GetPoint(k1), p2 = pa->GetPoint(k2);
        if (pb->FindLine(p1.X, p1.Y, p2.X, p2.Y) >= 0) {
          connected[a] = connected[b] = true;
          break;
        }
      }
    }
  }
  return true;
}

// One zone, an error marked at its centre.
void TCheckGridCP::AddZone(TPoly2D& zone, int number) {
  auto z = std::make_unique<TPoly2D>();
  z->CopyFrom(&zone);
  z->SetClosed(true);
  double cx = 0, cy = 0, co = 0;
  z->CalcCentroid(cx, cy, co);
  SetHasGeometryErr();
  AddMsgMark(pntVerifGeom, mtError, number, -1, -1, -1, -1, -1, -1, -1, -1, RealToStrFix(z->Area(), 4), {}, true,
             false, cx, cy, 0, 0, false);
  FLstPolyErr.push_back(std::move(z));
}

// The zones left between two outlines: the sides met once, chained into rings.
void TCheckGridCP::ReportZones(TLine2DList& lines, bool bigFirst, int number) {
  if (!lines.FindedDblLines()) return;
  if (bigFirst) {
    TPoly2D big;
    lines.MakeBigPoly(big, true);
    if (big.Count() <= 2) return;
    lines.DelLinesFromPoly(big);
  }
  while (lines.Count() > 2 && PollGeom(13)) {
    TPoly2D ring;
    lines.MakePoly(ring);
    if (ring.Count() <= 2) break;
    lines.DelLinesFromPoly(ring);
    AddZone(ring, number);
  }
}

// The contour against the lot that stands for the whole (operations 2 and 5):
// the same place, else the error and the zones where they differ.
void TCheckGridCP::CompareWithWhole(const TPoly2D& contur, int op, int n, double sum) {
  const int whole = op == 2 ? n - 1 : (op == 5 ? 0 : -1);
  const TPoly2D* pw = whole >= 0 ? GetPolyLocked(whole) : nullptr;
  if (pw && pw->Count() > 1) {
    const QString hint = GetHintErrAlipire(uint8_t(op));
    int e1 = -1, e2 = -1;
    if (!BoxesMeet(*pw, contur)) {
      SetHasGeometryErr();
      AddMsgImob(pntVerifGeom, mtError, 1792, whole, Row(whole), hint);
      FIntegralPolyCnt = false;
    } else if (!pw->HasSameSpace(&contur, e1, e2)) {
      SetHasGeometryErr();
      if (e1 >= 0 && e2 >= 0 && e1 < pw->Count() && e2 < pw->Count()) {
        const TPt2DRec p1 = pw->GetPoint(e1), p2 = pw->GetPoint(e2);
        AddMsgMark(pntVerifGeom, mtError, 1793, whole, -1, 0, -1, e1, e2, -1, -1, Row(whole), hint, true, false, p1.X,
                   p1.Y, p2.X, p2.Y, true);
      } else {
        AddMsgImob(pntVerifGeom, mtError, 1792, whole, Row(whole), hint);
      }
      FIntegralPolyCnt = false;
      // Each outline split at the other's vertices on its sides first, so
      // that a side the other cuts in two still pairs up with its pieces.
      TPoly2D c1, w1;
      c1.CopyFrom(&contur);
      w1.CopyFrom(pw);
      c1.AddPointsOnSegs(pw);
      w1.AddPointsOnSegs(&contur);
      TLine2DList lines;
      lines.AddLineFromPoly(c1, true);
      lines.AddLineFromPoly(w1, true);
      ReportZones(lines, false, sum <= pw->Area() ? 1891 : 1892);
    }
  }
}

}  // namespace plovit::cadastre
