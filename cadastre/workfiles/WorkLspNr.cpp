// The placement of current and postal numbers (see WorkLspNr.h).
#include "WorkLspNr.h"

#include "FileDocCad.h"
#include "WorkPoints.h"

#include "FctMat.h"
#include "Parcela.h"
#include "ParcelaLabels.h"
#include "PolyAnnotation.h"

#include <cmath>

namespace plovit::cadastre {

namespace {

constexpr double kPi = 3.14159265358979323846;

double NormAngle(double a) {
  a = std::fmod(a, 2 * kPi);
  return a < 0 ? a + 2 * kPi : a;
}

TPt2DRec Moved(const TPt2DRec& p, double dir, double dist) {
  return {p.X + dist * std::cos(dir), p.Y + dist * std::sin(dir), 0};
}

}  // namespace

// ---------------------------------------------------------------- the street front

bool NrPostSharedSides(std::vector<TNrPostRowInfo>& rows, bool findShared, TOverlapLat& overlap,
                       const std::function<bool()>& goOn) {
  for (auto& r : rows) {
    if (r.Poly.Count() > 2) r.Poly.SetClosed(true);
    overlap.AddPolyCount(r.HasPoly() ? r.Poly.Count() : 0);
  }
  overlap.SetCountFromPolyCount();
  if (!findShared) return true;
  const int n = int(rows.size());
  for (int r = 0; r < n; ++r) {
    if (goOn && !goOn()) return false;
    const TNrPostRowInfo& row = rows[size_t(r)];
    if (row.Poly.Count() <= 1 || row.DestTeren != 1 || row.NrPost.isEmpty()) continue;
    const int pts = row.Poly.Count();
    for (int i = 0; i < pts; ++i) {
      if (overlap.IsLatOverlap(r, i)) continue;
      const TPt2DRec a = row.Poly.GetPoint(i), b = row.Poly.GetPoint((i + 1) % pts);
      for (int s = 0; s < n; ++s) {
        if (s == r || !rows[size_t(s)].HasPoly()) continue;
        if (const int j = rows[size_t(s)].Poly.FindLine(a.X, a.Y, b.X, b.Y); j >= 0) {
          overlap.SetLatIndex(r, i, s, j);
          break;
        }
      }
    }
  }
  return true;
}

int NrPostOwnStreetRoad(const std::vector<TNrPostRowInfo>& rows, int row, const TOverlapLat& overlap) {
  if (row < 0 || size_t(row) >= rows.size() || rows[size_t(row)].Street.isEmpty()) return -1;
  const QString& street = rows[size_t(row)].Street;
  for (int s = 0; s < int(rows.size()); ++s) {
    const TNrPostRowInfo& o = rows[size_t(s)];
    if (s != row && o.Street == street && o.Categ == 4 && o.HasPoly() && overlap.IsPolyOverlap(row, s)) return s;
  }
  return -1;
}

int NrPostLargestRoad(const std::vector<TNrPostRowInfo>& rows, int row, const TOverlapLat& overlap,
                      bool onlyUnnamed) {
  int best = -1;
  double bestArea = 0;
  for (int s = 0; s < int(rows.size()); ++s) {
    const TNrPostRowInfo& o = rows[size_t(s)];
    if (s == row || o.Categ != 4 || (onlyUnnamed && !o.Street.isEmpty()) || !o.HasPoly() ||
        !overlap.IsPolyOverlap(row, s))
      continue;
    const double a = o.Poly.Area();
    if (best < 0 || a > bestArea) best = s, bestArea = a;
  }
  return best;
}

TNrPostFrontKind NrPostStreetFront(std::vector<TNrPostRowInfo>& rows, int row, const TOverlapLat& overlap,
                                   TPoly2D& front) {
  front.Clear();
  front.SetClosed(false);
  if (row < 0 || size_t(row) >= rows.size() || !rows[size_t(row)].HasPoly()) return nfkNone;
  TNrPostRowInfo& r = rows[size_t(row)];
  if (const int s = NrPostOwnStreetRoad(rows, row, overlap); s >= 0)
    return r.Poly.GetOverlapPoly(&rows[size_t(s)].Poly, &front) ? nfkOwnStreet : nfkNone;
  if (r.Street.isEmpty())
    if (const int s = NrPostLargestRoad(rows, row, overlap, true); s >= 0)
      return r.Poly.GetOverlapPoly(&rows[size_t(s)].Poly, &front) ? nfkUnnamedRoad : nfkNone;
  return overlap.GetNoOverlapPoly(row, &r.Poly, &front) ? nfkFreeSides : nfkNone;
}

bool NrPostFrontPoint(const TPoly2D& front, const TPt2DRec& c, TNrPostFrontPoint& out) {
  const int n = front.Count();
  if (n < 2) return false;
  const TPt2DRec p0 = front.GetPoint(0), pn = front.GetPoint(n - 1);
  const TPt2DRec m{(p0.X + pn.X) / 2, (p0.Y + pn.Y) / 2, 0};
  const double cm = std::hypot(m.X - c.X, m.Y - c.Y);
  // A label point on the middle itself gives no direction: the line then
  // runs east.
  const double lineDir = cm > EpsGeoPoint ? OrientPoints(c.X, c.Y, m.X, m.Y) : 0;
  const double d = cm + std::hypot(pn.X - p0.X, pn.Y - p0.Y) + 1000;
  const TPt2DRec a = Moved(m, lineDir, -d), b = Moved(m, lineDir, d);
  double xi = 0, yi = 0;
  out = TNrPostFrontPoint{};
  out.Crossed = front.IntersectsWithLine(a.X, a.Y, b.X, b.Y, xi, yi);
  if (!out.Crossed) {
    out.At = m;
    out.Dir = lineDir;
    out.TextAngle = UprightAngle(lineDir);
    return true;
  }
  out.At = {xi, yi, 0};
  out.Dir = std::hypot(xi - c.X, yi - c.Y) > EpsGeoPoint ? OrientPoints(c.X, c.Y, xi, yi) : lineDir;
  double side = lineDir;
  if (!GetOrientSegm(front, out.At, side)) side = lineDir;
  out.TextAngle = UprightAngle(side);
  TPt2DRec s1, s2;
  if (front.PointIsOnLine(xi, yi, EpsGeoPoint, s1, s2)) {
    const double sd = OrientPoints(s1.X, s1.Y, s2.X, s2.Y);
    const bool cLeft = (s2.X - s1.X) * (c.Y - s1.Y) - (s2.Y - s1.Y) * (c.X - s1.X) > 0;
    out.Dir = NormAngle(cLeft ? sd - kPi / 2 : sd + kPi / 2);
  }
  return true;
}

TPt2DRec NrPostFrontPos(const TNrPostFrontPoint& fp, double dist, bool inside) {
  return Moved(fp.At, inside ? fp.Dir + kPi : fp.Dir, dist);
}

// ---------------------------------------------------------------- next to the labels

bool WorkLspInfoLabelOn(const cadastre::TOptSectCad& os) {
  return os.DrawInfoSupl && (os.DrawSectCad || os.DrawIdElectr || os.DrawNrCad || os.DrawNrCf || os.DrawNrTarla ||
                             os.DrawNrParc || os.DrawTitluProp || os.DrawSupParc);
}

bool WorkLspInfoLabelOn(const TFileDocCad& doc) {
  if (doc.IsSectCad()) return WorkLspInfoLabelOn(doc.OptSectCad());
  const auto& oc = doc.OptCadMulti();
  return oc.DrawInfoSupl && (oc.DrawIdElectr || oc.DrawNrCad || oc.DrawNrCf || oc.DrawNrTarla || oc.DrawNrParcela ||
                             oc.DrawTitluProp || oc.DrawSupParc);
}

void GetNrLabelPos(const TFileDocCad& doc, int row, const TPoly2D& poly, const QString& fontName, bool infoOn,
                   int kind, double htxt, double wtxt, double deti, double procDist, TPt2DRec& pos, double& angle) {
  pos = TPt2DRec{};
  angle = 0;
  if (poly.Count() == 0) return;
  TPoly2D ring;
  ring.CopyFrom(&poly);
  ring.SetClosed(true);
  double cx = 0, cy = 0, co = 0;
  ring.CalcCentroid(cx, cy, co);
  const TPt2DRec centre{cx, cy, 0};
  // The labels as the row writer places them; one-letter stand-ins for the
  // name and the information label.
  const bool sect = doc.IsSectCad();
  const auto& os = doc.OptSectCad();
  const auto& oc = doc.OptCadMulti();
  const QString nr = (sect ? os.DrawIdTeren : oc.DrawNrParc)
                         ? doc.GetCell(sect ? wcIdTeren : wcParcela, row).trimmed()
                         : QString();
  const QString nm =
      (sect ? os.DrawPers : oc.DrawPers) && !doc.GetCell(wcPersoane, row).isEmpty() ? QStringLiteral("X") : QString();
  const QString sup = infoOn ? QStringLiteral("X") : QString();
  const bool framed = sect ? os.IncIdTeren : oc.IncNrParc;
  const bool oriz = sect ? os.DrawOrizEti : oc.DrawOrizEti;
  const bool pozOut = (sect ? os.PozAutoEti : oc.PozAutoEti) && (sect ? os.PozOutEti : oc.PozOutEti);
  TPt2DRec p1, p2, p3;
  double orTxt = 0;
  TParcela outline;
  outline.LoadFromPoly2D(&ring);
  const bool labelled =
      GetDrawTextsElem(outline, nr, nm, sup, fontName, true, framed, oriz, pozOut, htxt, wtxt, deti, p1, p2, p3, orTxt);
  angle = orTxt;
  const bool hasNr = labelled && !nr.isEmpty(), hasNm = labelled && !nm.isEmpty(), hasSup = labelled && !sup.isEmpty();
  TPt2DRec start = centre;
  double c = 0, lift = 0;
  switch (kind) {
    case 1:
      c = orTxt + kPi / 2;
      if (hasNr) start = p1, lift = htxt / 2 + (framed ? deti : 0);
      else if (hasNm) start = p2, lift = htxt / 2;
      else if (hasSup) start = p3, lift = htxt / 2;
      break;
    case 2:
      c = orTxt - kPi / 2;
      if (hasSup) start = p3, lift = htxt / 2;
      else if (hasNm) start = p2, lift = htxt / 2;
      else if (hasNr) start = p1, lift = htxt / 2 + (framed ? deti : 0);
      break;
    case 3: c = orTxt - kPi; break;
    case 4: c = orTxt; break;
    default: pos = centre; return;
  }
  start = Moved(start, c, lift);
  TPt2DRec mn, mx;
  ring.GetMinMax(mn, mx);
  const TPt2DRec end = Moved(start, c, 2 * std::hypot(mx.X - mn.X, mx.Y - mn.Y) + 1000);
  TLstPt2D hits;
  if (!ring.IntersectsWithLine(start.X, start.Y, end.X, end.Y, hits)) {
    pos = centre;
    return;
  }
  // The nearest crossing along the ray.
  double best = -1;
  for (const auto& h : hits)
    if (const double dist = std::hypot(h.X - start.X, h.Y - start.Y); best < 0 || dist < best) best = dist;
  pos = Moved(start, c, best * procDist / 100);
}

}  // namespace plovit::cadastre
