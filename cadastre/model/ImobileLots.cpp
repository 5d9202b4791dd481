// The geometric check of the lots of a merge or split.
#include "Imobile.h"

#include "CodesVUD.h"
#include "FctStr.h"
#include "Geometry.h"
#include "PolyAnnotation.h"
#include "TextNormVUD.h"

#include <new>

namespace plovit::cadastre {

namespace {

constexpr double kLotsEps = 1e-8;

QString LotsPt(double x, double y) { return RealToStrGen(x) + u',' + RealToStrGen(y); }

// The sides from the closing one (last to first) on, in vertex order.
template <typename Fn>
bool LotsForSides(const TPoly2D& p, Fn fn) {
  const int n = p.Count();
  for (int k = 0; k < n; ++k) {
    const TPt2DRec a = p.GetPoint((k + n - 1) % n), b = p.GetPoint(k);
    if (fn(a, b, (k + n - 1) % n, k)) return true;
  }
  return false;
}

// The lots' outlines of one check (the whole property's among them, an
// empty slot for a property without a land parcel) and the finding each step
// writes: a step returns true when it found an error.
struct TLotsCheck {
  const TImobile& im;
  TImobileErr& E;
  int n = 0, whole = 0;
  std::vector<std::unique_ptr<TPoly2D>> polys;
  // By lot, the other lots whose boxes meet its box, in index order (the
  // only pairs the steps compare).
  std::vector<std::vector<int>> nearLots;

  bool lot(int i) const { return i != whole && polys[i]; }
  void FindNearLots() {
    struct TBox {
      double x0, y0, x1, y1;
    };
    std::vector<TBox> box(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i)
      if (lot(i)) {
        const TPt2DRec a = polys[i]->Pmin(), b = polys[i]->Pmax();
        box[size_t(i)] = {a.X, a.Y, b.X, b.Y};
      }
    nearLots.assign(size_t(n), {});
    for (int i = 0; i < n; ++i) {
      if (!lot(i)) continue;
      const TBox& a = box[size_t(i)];
      for (int j = i + 1; j < n; ++j) {
        const TBox& b = box[size_t(j)];
        if (lot(j) && a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1) {
          nearLots[size_t(i)].push_back(j);
          nearLots[size_t(j)].push_back(i);
        }
      }
    }
  }
  auto chk(int i) const {
    const TParcela* t = im.GetImobil(i)->GetParcelaTeren();
    return t ? t->IdChkSum() : 0;
  }
  bool pair(int no, int i, int j, const QString& pt) {
    E.ErrNo = no, E.IndexImob1 = i, E.IndexImob2 = j, E.IndexParc1 = 0, E.IndexParc2 = 0, E.IdChkSum = chk(i);
    E.StrErr1 = im.GetStrNrImob(i), E.StrErr2 = im.GetStrNrImob(j), E.StrErr3 = pt;
    return true;
  }
  bool single(int no, int i) {
    E.ErrNo = no, E.IndexImob1 = i, E.IndexParc1 = 0, E.IdChkSum = chk(i), E.StrErr1 = im.GetStrNrImob(i);
    return true;
  }

  // 1. identical lots
  bool IdenticalLots() {
    for (int i = 0; i < n; ++i)
      for (int j : nearLots[size_t(i)])
        if (j > i && polys[i]->HasSameSpace(polys[j].get())) return pair(1791, i, j, {});
    return false;
  }

  // 3-5. side middles inside, vertices on sides, vertices inside
  bool LotsOverlap() {
    for (int i = 0; i < n; ++i)
      for (int j : nearLots[size_t(i)]) {
        const TPoly2D& a = *polys[i];
        const TPoly2D& b = *polys[j];
        for (int k = 0; k < a.Count(); ++k) {
          const TPt2DRec m = GetPointMedSegm(a, k);
          if (b.PointIsInsideLim(m.X, m.Y, kLotsEps) == 1) return pair(2481, i, j, LotsPt(m.X, m.Y));
        }
      }
    for (int i = 0; i < n; ++i)
      for (int j : nearLots[size_t(i)]) {
        for (int k = 0; k < polys[i]->Count(); ++k) {
          const TPt2DRec v = polys[i]->GetPoint(k);
          if (polys[j]->PointIsOnLine(v.X, v.Y, kLotsEps) >= 0 && polys[j]->FindVertex(v.X, v.Y, 0) < 0)
            return pair(1711, i, j, LotsPt(v.X, v.Y));
        }
      }
    for (int i = 0; i < n; ++i)
      for (int j : nearLots[size_t(i)]) {
        for (int k = 0; k < polys[i]->Count(); ++k) {
          const TPt2DRec v = polys[i]->GetPoint(k);
          if (polys[j]->PointIsInsideLim(v.X, v.Y, kLotsEps) == 1) return pair(1721, i, j, LotsPt(v.X, v.Y));
        }
      }
    return false;
  }

  // 6. crossing sides
  bool SidesCross() {
    for (int i = 0; i < n; ++i)
      for (int j : nearLots[size_t(i)]) {
        if (j < i) continue;
        double xi = 0, yi = 0;
        bool atVx = false;
        if (LotsForSides(*polys[i], [&](const TPt2DRec& a, const TPt2DRec& b, int, int) {
              return polys[j]->IntersectsWithLineEx(a.X, a.Y, b.X, b.Y, xi, yi, atVx);
            }))
          return pair(atVx ? 1801 : 1731, i, j, LotsPt(xi, yi));
      }
    return false;
  }

  // 7. connection
  bool LotAlone() {
    for (int i = 0; i < n; ++i) {
      if (!lot(i)) continue;
      bool connected = false;
      for (int j : nearLots[size_t(i)]) {
        if (connected) break;
        connected = LotsForSides(*polys[i], [&](const TPt2DRec& a, const TPt2DRec& b, int, int) {
          return polys[j]->FindLine(a.X, a.Y, b.X, b.Y) >= 0;
        });
      }
      if (!connected) return single(1741, i);
    }
    return false;
  }

  // 8. triangulation: the lots' triangles but the first lot's (start, -1
  // when there is no lot).
  bool LotNotTriangulated(int& start, TTri2Darray& tris) {
    for (int i = 0; i < n; ++i) {
      if (!lot(i)) continue;
      if (start < 0) start = i;
      TPoly2D p;
      p.CopyFrom(polys[i].get());
      bool ok = false;
      for (int attempt = 0; attempt < 4 && !ok; ++attempt) {
        if (attempt == 1) p.Reverse();
        if (attempt == 2) p.OrientCW();
        if (attempt == 3) p.Reverse();
        TTri2Darray t;
        ok = p.Triangulate(true, t);
        if (ok && i != start) tris.insert(tris.end(), t.begin(), t.end());
      }
      if (!ok) return single(1751, i);
    }
    return false;
  }

  // 9. union outline: the triangles joined onto the first lot, else the
  // outline of all the lots.
  void UnionOutline(int start, TTri2Darray& tris, bool merge, TPoly2D& uni) {
    SortTrianglesFromBorder(tris);
    uni.CopyFrom(polys[start].get());
    for (bool joined = true; joined;) {
      joined = false;
      for (auto& t : tris)
        if (!t.Utl && uni.AddTriangle(t.X[0], t.Y[0], t.X[1], t.Y[1], t.X[2], t.Y[2], false)) t.Utl = joined = true;
    }
    for (bool joined = true; joined;) {
      joined = false;
      for (auto& t : tris)
        if (!t.Utl && uni.AddTriangle(t.X[0], t.Y[0], t.X[1], t.Y[1], t.X[2], t.Y[2], true)) t.Utl = joined = true;
      uni.PurgeVx();
      uni.PurgeLatComune();
      uni.PurgeVx();
    }
    if (std::any_of(tris.begin(), tris.end(), [](const TTri2Drec& t) { return !t.Utl; })) {
      TLstPoly2D lst;
      for (int i = 0; i < n; ++i) lst.push_back(lot(i) ? polys[i].get() : nullptr);
      int err = 0, errIdx = 0;
      uni.Clear();
      MakeOutlinePoly(lst, &uni, false, merge, err, errIdx);
      // The outline routine reports running out of memory by its code; a half-built
      // outline must not be judged as the union.
      if (err == kErrOutOfMemory) throw std::bad_alloc();
    }
    uni.OrientCW();
    uni.SetMinMax(true);
    uni.InflateMinMaxRect(1, 1);
  }

  // 10. gap (split)
  bool GapInside(const TPoly2D& uni) {
    TLine2DList lines;
    lines.AddLineFromPoly(uni, true);
    if (lines.FindedDblLines()) {
      TPoly2D big;
      lines.MakeBigPoly(big, true);
      lines.DelLinesFromPoly(big);
      if (lines.Count() > 2) {
        lines.SetLineUtlForAll(false);
        TPoly2D gap;
        lines.MakePoly(gap);
        if (gap.Count() > 2) {
          double xc = 0, yc = 0, oc = 0;
          gap.CalcCentroid(xc, yc, oc);
          E.ErrNo = 1891, E.StrErr1 = RealToStrFix(gap.Area(), 4), E.StrErr2 = LotsPt(xc, yc);
          return true;
        }
      }
    }
    return false;
  }

  // 11. area
  bool AreaDiffers(const TPoly2D& uni) {
    double sum = 0;
    for (int i = 0; i < n; ++i)
      if (lot(i)) sum += polys[i]->Area();
    if (std::fabs(uni.Area() - sum) > 0.0001) {
      E.ErrNo = 176, E.StrErr1 = RealToStrFix(uni.Area(), 4), E.StrErr2 = RealToStrFix(sum, 4);
      return true;
    }
    return false;
  }

  // 12. the whole property
  bool WholeDiffers(const TPoly2D& uni) {
    if (polys[whole] && polys[whole]->Count() > 1 && uni.Count() > 0) {
      const TPoly2D& w = *polys[whole];
      auto wholeErr = [&](int no) {
        single(no, whole);
        E.StrErr2 = GetHintErrAlipire(uint8_t(im.FOperType));
        return true;
      };
      if (!(w.IsMinMaxRectIntersectWith(uni) || uni.IsMinMaxRectIntersectWith(w))) return wholeErr(1792);
      if (w.HasSameSpace(&uni)) return false;
      if (std::fabs(w.Area() - uni.Area()) <= 0.0001 && w.Count() == uni.Count()) {
        int p1 = -1, p2 = -1;
        LotsForSides(w, [&](const TPt2DRec& a, const TPt2DRec& b, int ia, int ib) {
          if (uni.FindLine(a.X, a.Y, b.X, b.Y) >= 0) return false;
          p1 = ia, p2 = ib;
          return true;
        });
        if (p1 >= 0) {
          wholeErr(1793);
          E.IndexPoint1 = p1, E.IndexPoint2 = p2;
          return true;
        }
      }
      return wholeErr(1792);
    }
    return false;
  }
};

}  // namespace

bool TImobile::VerifGeomParc(TImobileErr& E) const {
  E.Reset();
  if (FOperType < 0 || !IsOperTypeAlipDezm(uint8_t(FOperType)) || Count() < 2) return false;
  const bool merge = FOperType == otAMALGAMATION;
  const int n = Count();
  TLotsCheck c{*this, E, n, merge ? Count() - 1 : 0, std::vector<std::unique_ptr<TPoly2D>>(n), {}};
  bool any = false;
  for (int i = 0; i < n; ++i) {
    const TImobil* im = GetImobil(i);
    const TParcela* t = im ? im->GetParcelaTeren() : nullptr;
    if (!t || t->CountPoint() <= 2 || t->Area() <= 0.0001) continue;
    c.polys[i] = std::make_unique<TPoly2D>();
    t->SaveToPoly2D(c.polys[i].get());
    c.polys[i]->SetMinMax(true);
    c.polys[i]->InflateMinMaxRect(1, 1);
    any = true;
  }
  if (!any) return false;
  c.FindNearLots();
  if (c.IdenticalLots()) return true;
  if (merge && !FLotIniAlip) return false;
  if (c.LotsOverlap() || c.SidesCross()) return true;
  try {
    if (c.LotAlone()) return true;
    int start = -1;
    TTri2Darray tris;
    if (c.LotNotTriangulated(start, tris)) return true;
    if (start < 0) return false;
    TPoly2D uni;
    c.UnionOutline(start, tris, merge, uni);
    if (!merge && c.GapInside(uni)) return true;
    if (c.AreaDiffers(uni)) return true;
    return c.WholeDiffers(uni);
  } catch (const std::bad_alloc&) {
    E.Reset();
    E.ErrNo = 299;
    return true;
  }
}

}  // namespace plovit::cadastre
