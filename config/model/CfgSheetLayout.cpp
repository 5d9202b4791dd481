#include "CfgSheetLayout.h"

#include <QLine>

#include <algorithm>
#include <cmath>

#include "FisLay.h"

namespace plovit::config {

namespace {

int Px(double v96, double dpiScale) { return int(std::lround(v96 * dpiScale)); }

int R(double v) { return int(std::lround(v)); }

}  // namespace

TSheetView ComputeSheetView(const TPrnPaper& p, int unitSystem, double scPag, QSize panel, QSize mark, int pos,
                            double dpiScale) {
  TSheetView v;
  const double f = unitSystem == 1 ? 1 : 25.4;
  const double c = p.CorAreaInch * f;
  const double mL = p.MgPrinStgInch * f + c / 2, mT = p.MgPrinSusInch * f + c / 2;
  const double mR = p.MgPrinDreInch * f + c / 2, mB = p.MgPrinJosInch * f + c / 2;
  const double W = p.WpagInch * f, H = p.HpagInch * f;
  if (W < 1e-10 || H < 1e-10) return v;
  double hf = 1, vf = 1;
  if (H / W >= 1) hf = W / H;
  else vf = H / W;
  hf *= scPag, vf *= scPag;
  const int m12 = Px(12, dpiScale);
  const int rw = R((panel.width() - m12) * hf), rh = R((panel.height() - m12) * vf);
  const int left = std::max(0, (panel.width() - rw) / 2), top = std::max(0, (panel.height() - rh) / 2);
  const QRect rect(left, top, rw, rh);
  v.Background = rect.united(QRect(QPoint(0, 0), panel));
  v.Page = rect.adjusted(mark.width() / 2, mark.height() / 2, -(mark.width() / 2), -(mark.height() / 2));
  const double sx = v.Page.width() / W, sy = v.Page.height() / H;
  int n = std::max(1, Px(1, dpiScale));
  if (p.DrawChen) n = std::max(n, R(p.GrChen * (sx + sy) / 2));
  v.FramePen = n;
  const auto box = [&](double l, double t, double r, double b) {
    const int x0 = v.Page.left() + R(l * sx), y0 = v.Page.top() + R(t * sy);
    const int x1 = v.Page.left() + R((W - r) * sx), y1 = v.Page.top() + R((H - b) * sy);
    return QRect(QPoint(x0, y0), QPoint(x1 - 1, y1 - 1));
  };
  v.PrintArea = box(mL, mT, mR, mB);
  QRect fr = box(p.MgChenStg, p.MgChenSus, p.MgChenDre, p.MgChenJos);
  if (p.DrawChen) {
    fr = QRect(fr.left() - n / 2, fr.top() - n / 2, fr.width() + n, fr.height() + n);
    fr = fr.intersected(v.PrintArea.adjusted(1, 1, -1, -1));
  }
  v.Frame = fr;
  v.FrameVisible = p.DrawChen;
  // The insertion mark on the frame.
  const int L = fr.left() + n / 2, T = fr.top() + n / 2;
  const int Rr = fr.right() - (n / 2 + mark.width() % 2), B = fr.bottom() - (n / 2 + mark.height() % 2);
  const int mx = fr.left() + fr.width() / 2, my = fr.top() + fr.height() / 2;
  QPoint at(L, T);
  switch (pos) {
    case 1: at = {mx, T}; break;
    case 2: at = {Rr, T}; break;
    case 3: at = {Rr, my}; break;
    case 4: at = {Rr, B}; break;
    case 5: at = {mx, B}; break;
    case 6: at = {L, B}; break;
    case 7: at = {L, my}; break;
    default: break;
  }
  v.Mark = QRect(at.x() - mark.width() / 2, at.y() - mark.height() / 2, mark.width(), mark.height());
  const bool whole = scPag <= 1.0000000001;
  v.Landscape = whole && p.Orientation != 0;
  v.Portrait = whole && p.Orientation == 0;
  v.Shown = true;
  return v;
}

TPositionPicture ComputePositionPicture(QSize image, int pos, double dpiScale) {
  TPositionPicture pic;
  const int m = image.width() / 10;
  pic.Frame = QRect(QPoint(m + m / 2, m), QPoint(image.width() - 1 - m, image.height() - 1 - m));
  pic.Pen = std::max(1, Px(1, dpiScale));
  if (pos < 0 || pos > 7) return pic;
  const int p = pic.Pen;
  const int l = pic.Frame.left(), r = pic.Frame.right() - p, t = pic.Frame.top(), b = pic.Frame.bottom() - p;
  const int cx = pic.Frame.left() + pic.Frame.width() / 2, cy = pic.Frame.top() + pic.Frame.height() / 2;
  static const int xs[8] = {0, 1, 2, 2, 2, 1, 0, 0}, ys[8] = {0, 0, 0, 1, 2, 2, 2, 1};
  pic.Centre = QPoint(xs[pos] == 0 ? l : xs[pos] == 1 ? cx : r, ys[pos] == 0 ? t : ys[pos] == 1 ? cy : b);
  pic.HasMark = true;
  pic.MarkSquare = QRect(pic.Centre.x() - m, pic.Centre.y() - m, 2 * m + 1, 2 * m + 1);
  const QRect& s = pic.MarkSquare;
  pic.Diag1 = QLine(s.topLeft(), s.bottomRight());
  pic.Diag2 = QLine(s.topRight() + QPoint(p - 2, 0), s.bottomLeft() + QPoint(p - 2, 0));
  return pic;
}

double SheetZoomFactor(const TPrnPaper& p, int unitSystem, bool checked, QSize viewer, double dpiScale) {
  if (!checked) return 1;
  const double f = unitSystem == 1 ? 1 : 25.4;
  const double W = p.WpagInch * f, H = p.HpagInch * f;
  const int m12 = Px(12, dpiScale);
  double z = W > H ? W / (viewer.height() - m12) : H / (viewer.width() - m12);
  if (unitSystem == 1) z *= 25.4;
  return z * 4;
}

int TLegendState::Height(double dpiScale) const {
  if (!FExpanded) return Px(22, dpiScale);
  return Px(FInfo5 ? 180 : 146, dpiScale);
}

std::vector<unsigned> ColorLevelsStrip(const QByteArray& levels) {
  std::vector<unsigned> out;
  for (char c : levels) out.push_back(CadColorToRGB(quint8(c)));
  return out;
}

}  // namespace plovit::config
