#include "ParcelaView.h"

#include "Draw2D.h"
#include "FontMeasure.h"
#include "VudGlobals.h"

#include <QPainter>

namespace plovit::cadastre::gui {

namespace {
QColor ViewQColor(uint32_t c) { return QColor(int(c & 0xFF), int((c >> 8) & 0xFF), int((c >> 16) & 0xFF)); }
constexpr TColor kViewWhite = 0x00FFFFFF;
}  // namespace

void Paint(TParcela& P, TDraw2D* D, const QString& ImobNr, const QString& LotNr, bool Selected,
           bool DrawOnlyParc, bool DrawTextRotated, bool SameColorToText, double Htxteti) {
  if (!D || !D->Canvas()) return;
  QPainter& c = *D->Canvas();
  c.setCompositionMode(QPainter::CompositionMode_SourceOver);
  c.setBrush(Qt::NoBrush);
  TColor color = TColor(P.FColor) == D->Color() ? D->BkgInversColor() : TColor(P.FColor);
  auto pen = [&c, &color](int width, Qt::PenStyle style) {
    QPen p(ViewQColor(color));
    p.setWidth(width);
    p.setStyle(style);
    c.setPen(p);
  };
  if (!P.FUsePointsSize) {
    pen(1, Qt::DashLine);
    D->MoveTo(P.FXmin, P.FYmax);
    D->LineTo(P.FXmax, P.FYmax);
    D->LineTo(P.FXmax, P.FYmin);
    D->LineTo(P.FXmin, P.FYmin);
    D->LineTo(P.FXmin, P.FYmax);
    pen(1, Qt::SolidLine);
  }
  const int n = P.CountPoint();
  if (n < 2) return;
  QFont font = c.font();
  font.setBold(Selected);
  c.setFont(font);
  pen(P.FPenWidth, Qt::SolidLine);
  const TParcPoint last = P.GetPoint(n - 1);
  D->MoveTo(last.X, last.Y);
  for (int i = 0; i < n; ++i) D->LineTo(P.GetPoint(i).X, P.GetPoint(i).Y);

  QString label;
  const bool land = P.IsTeren();
  if (!cadastre::IsSystematicMode) {
    label = u'I' + ImobNr + u'-' + P.Nume();
    if (land && !LotNr.isEmpty()) label += QStringLiteral("-LOT:") + LotNr;
  } else if (!DrawOnlyParc) {
    label = ImobNr + u'-' + P.Nume();
  } else {
    label = land ? ImobNr : QString();
    if (land) {
      if (SameColorToText)
        color = P.FTextColor != kNoColor ? TColor(P.FTextColor) : color;
      else
        color = D->BkgInversColor();
    }
  }
  const double x = P.FHasXYeti ? P.FXeti : P.FXcen, y = P.FHasXYeti ? P.FYeti : P.FYcen;
  const double o = P.FHasXYeti ? P.FOeti : P.FOcen;
  if (!label.isEmpty()) {
    if (DrawTextRotated) {
      const QString face = D->font().family();
      D->DrawText(x, y, Htxteti, 0.9 * TextWidthToDrawing(label, face, Htxteti), o, 0, txMidCenter, face, label,
                  color, false);
    } else {
      D->DrawTextMidCentr(x, y, label, color, Selected, P.FTextRect);
    }
  }
  if (DrawOnlyParc) return;
  for (int i = 0; i < n; ++i) {
    const TParcPoint v = P.GetPoint(i);
    if (land) D->DrawPointMarker(v.X, v.Y, kViewWhite, false);
    D->DrawText(v.X, v.Y, v.GetStrNoPt(), color, false);
  }
}

}  // namespace plovit::cadastre::gui
