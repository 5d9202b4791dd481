#include "PolyLabels.h"

#include "PolyAnnotation.h"
#include "TextMeasure.h"

#include <cmath>

namespace plovit {

namespace {

constexpr double kPi = 3.14159265358979323846;

TPt2DRec Moved(const TPt2DRec& p, double dir, double dist) {
  return {p.X + dist * std::cos(dir), p.Y + dist * std::sin(dir), 0};
}

}  // namespace

void GetDrawTextsElem(TPoly2D& poly, const QString& nrParc, const QString& nmParc, const QString& supParc,
                      const QString& fontName, bool drawEti, bool drawOrizEti, bool pozOutEti,
                      double procentMinSupParcFromSupEti, double htxt, double wtxt, double deti,
                      TPt2DRec& ptt1, TPt2DRec& ptt2, TPt2DRec& ptt3, double& orTxt) {
  ptt1 = ptt2 = ptt3 = TPt2DRec{};
  orTxt = 0;
  const bool nr = !nrParc.isEmpty(), nm = !nmParc.isEmpty(), sup = !supParc.isEmpty();
  if ((!nr && !nm && !sup) || poly.Count() < 2) return;
  poly.CalcCentroid(false);
  const TPt2DRec pc = poly.Pcen();
  orTxt = drawOrizEti ? 0 : poly.Ocen();
  ptt1 = ptt2 = ptt3 = pc;
  if (int(nr) + int(nm) + int(sup) == 1) return;

  const double H = htxt;
  const double up = orTxt + kPi / 2, down = orTxt - kPi / 2, left = orTxt + kPi, right = orTxt;
  const double frame = drawEti ? deti : 0;
  const double L = GetLngLinTaiere(poly, pc.X, pc.Y, std::fmod(orTxt + kPi / 2, 2 * kPi));
  const double e = 0.125 * H;
  double g = 0, f = 0;
  if (nr && nm) g = 3.75 * H + 2 * deti, f = e + deti;
  else if (nr) g = 2.25 * H + 2 * deti, f = e + deti;
  else g = 2.25 * H, f = e;

  double a = 0, b = 0, c = 0;  // lengths measured for the side-by-side layout
  if (drawOrizEti || L >= g) {
    if (nr && nm) {
      ptt1 = Moved(pc, up, 1.5 * H - f + frame);
      ptt2 = Moved(pc, down, f);
      ptt3 = Moved(pc, down, 1.375 * H + f);
    } else {
      const double h = 0.75 * H - f;
      if (nr) ptt1 = Moved(pc, up, h + frame);
      else ptt2 = Moved(pc, up, h);
      ptt3 = Moved(pc, down, 0.625 * H + f);
    }
  } else {
    c = CalcLngText(supParc, fontName, 0.75 * H, wtxt);
    a = CalcLngText(nrParc, fontName, H, wtxt);
    b = CalcLngText(nmParc, fontName, H, wtxt);
    if (nr && nm) {
      ptt1 = Moved(pc, left, b / 2 + 1.5 * H + a / 2 + frame);
      ptt2 = pc;
      ptt3 = Moved(pc, right, b / 2 + 1.5 * H + c / 2);
    } else if (nr) {
      ptt1 = pc;
      ptt3 = Moved(pc, right, a / 2 + 1.5 * H + c / 2 + frame);
    } else {
      ptt2 = pc;
      ptt3 = Moved(pc, right, b / 2 + 1.5 * H + c / 2);
    }
  }

  // A parcel too small for its labels: they move out past its outline.
  if (!pozOutEti || H <= 0) return;
  if (!(poly.Area() < (a + H + b + H + c + 0.75 * H) * procentMinSupParcFromSupEti / 100)) return;
  const double W = 10 * (a + b + c);
  const TPt2DRec probe = Moved(pc, up, W);
  double xi = 0, yi = 0;
  if (W <= 0 || !poly.IntersectsWithLine(pc.X, pc.Y, probe.X, probe.Y, xi, yi)) return;
  const TPt2DRec x{xi, yi, 0};
  TPt2DRec mn, mx;
  poly.GetMinMax(mn, mx);
  // Beyond the extents no line crosses the outline any more.
  const double limit = 2 * std::hypot(mx.X - mn.X, mx.Y - mn.Y) + H;
  double r = 0;
  for (;;) {
    r += H / 2;
    const TPt2DRec q = Moved(x, up, r);
    const TPt2DRec q1 = Moved(q, right, W), q2 = Moved(q, left, W);
    if (!poly.IntersectsWithLine(q1.X, q1.Y, q2.X, q2.Y) || r > limit) break;
  }
  const double shift = r + std::hypot(pc.X - x.X, pc.Y - x.Y) + H / 3;
  ptt1 = Moved(ptt1, up, shift);
  ptt2 = Moved(ptt2, up, shift);
  ptt3 = Moved(ptt3, up, shift);
}

}  // namespace plovit
