#include "CfgPointPreview.h"

#include <QFileInfo>

#include <algorithm>
#include <cmath>

#include "FisLay.h"

namespace plovit::config {

namespace {

constexpr double kPi = 3.14159265358979323846;

QString Text(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }

QString Rounded(double v) { return QString::number(qint64(std::llround(v * 10000000.0))); }

}  // namespace

QString PreviewFontFace(const QString& drawingName) {
  const int dot = int(drawingName.lastIndexOf(QLatin1Char('.')));
  if (dot >= 0 && drawingName.size() - dot - 1 > 1) return drawingName.left(dot);
  return drawingName;
}

unsigned PreviewTextColor(int cadColor, bool blackBackground) {
  const unsigned bg = blackBackground ? 0x000000u : 0xFFFFFFu;
  const unsigned fg = blackBackground ? 0xFFFFFFu : 0x000000u;
  const unsigned rgb = CadColorToRGB(cadColor) & 0xFFFFFFu;
  return rgb == bg ? fg : rgb;
}

bool PreviewInputValid(const TPtPreviewInput& in) {
  return in.WidthFactor >= 0.5 && in.WidthFactor <= 1.5 && in.TextHeight >= in.MinTextHeight &&
         in.TextHeight <= in.MaxTextHeight && in.AngleGrads >= 0 && in.AngleGrads < 400 && in.PointDiameter >= 0 &&
         in.PointDiameter <= in.MaxPointDiameter;
}

QString PreviewSignature(const TPtPreviewInput& in) {
  const double theta = (100 - in.AngleGrads) * kPi / 200;
  QString s = Text(in.DrawTexts).left(1) + QLatin1Char(';') + Rounded(in.PointDiameter * in.MmPerUnit) +
              QLatin1Char(';') + Rounded(theta) + QLatin1Char(';') + Rounded(in.WidthFactor) + QLatin1Char(';') +
              Rounded(in.TextHeight * in.MmPerUnit) + QLatin1Char(';') + QString::number(in.Decimals) +
              QLatin1Char(';') + QString::number(in.Shape) + QLatin1Char(';') + QString::number(in.PlanKind) +
              QLatin1Char(';') + in.Code;
  for (int i = 0; i < 6; ++i)
    s += Text(in.On[size_t(i)]).left(1) + QLatin1Char(';') + QString::number(in.Color[size_t(i)]) + QLatin1Char(';');
  return s + QFileInfo(in.Font).completeBaseName();
}

bool TPtPreviewState::NeedsDrawing(const TPtPreviewInput& in) {
  const bool valid = PreviewInputValid(in);
  const QString sig = PreviewSignature(in);
  const bool needed = !(sig == Signature && !BackgroundChanged && LastValid == valid);
  BackgroundChanged = false;
  LastValid = valid;
  Signature = sig;
  return needed;
}

TPtPreviewGeom ComputePointPreview(const TPtPreviewInput& in, const TPtPreviewMetrics& m, int imageWidth,
                                   int imageHeight, double dpiScale) {
  TPtPreviewGeom g;
  g.Valid = PreviewInputValid(in);
  if (!g.Valid) return g;
  const double w = in.WidthFactor, h = in.TextHeight * in.MmPerUnit, d = in.PointDiameter * in.MmPerUnit;
  const double theta = (100 - in.AngleGrads) * kPi / 200;
  g.Theta = theta;
  g.FontFace = PreviewFontFace(in.Font);
  const double A = m.A > 0 ? m.A : 54, G = m.A > 0 ? m.G : 18;
  const auto ink = [&](const QString& t) { return m.Ink ? m.Ink(t) : 0.0; };
  const auto aw = [&](const QString& t) { return double(std::lround((m.FirstA ? m.FirstA(t) : 0.0) * w)); };
  const auto on = [&](TPtLayer l) { return in.On[size_t(l)]; };
  const QString code = in.Code.trimmed().isEmpty() ? QStringLiteral("PntCode") : in.Code.trimmed();
  g.Elevation = QString::number(99.123456789, 'f', std::clamp(in.Decimals, 0, 9)).trimmed();

  double R = 0, B = 0, oR = 0, oB = 0, px, py;
  if (on(plNames)) R = ink(QStringLiteral("101")), oR = aw(QStringLiteral("101"));
  if (on(plMoved)) R = std::max(R, std::round(A * 0.1) + ink(QStringLiteral("102"))), oR = aw(QStringLiteral("102"));
  if (in.PlanKind != 2) {
    px = d / 2 + 0.6, py = -(h / 2 + 0.6);
    if (on(plElevations)) R = std::max(R, ink(g.Elevation)), oR = aw(g.Elevation);
    if (on(plCodes)) B = ink(code), oB = aw(code);
  } else {
    px = py = h / 2 + d / 2 + 0.35;
    if (on(plElevations)) B = ink(g.Elevation), oB = aw(g.Elevation);
    if (on(plCodes)) B = std::max(B, ink(code)), oB = std::min(oB, aw(code));
  }
  const double len = std::hypot(px, py);
  const double f = len > 0.001 ? (d / 2 + 0.1) / len : 0;
  const QPointF S(px * f, py * f), P(px, py);
  R = w * h * R / A;
  B = w * h * B / A;
  const QPointF E = on(plLeader) ? QPointF(px + std::max(R, B) + 1.2, py) : S;
  const double gap = G * h / A;
  const QPointF rightO(px + 0.6 - oR * h / A, py + 0.6 + h + gap), bottomO(px + 0.6 - oB * h / A, py - 0.6 + gap);

  std::vector<QPointF> outline = {{0, 0}, {0, -d}, {-d, 0}, {0, d}, {d, 0}, {0, 0}, S, P};
  if (R > 0) {
    outline.push_back({px + 0.6, py + 0.6 + h});
    outline.push_back({px + R + 0.6, py + 0.6 + h});
    outline.push_back({px + R + 1.2, py});
  }
  if (B > 0) {
    if (R > 0) {
      outline.push_back({px + B + 0.6, py - 0.6 - h});
      outline.push_back({px + 0.6, py - 0.6 - h});
    } else {
      outline.push_back({px + 0.6, py - 0.6 - h});
      outline.push_back({px + B + 0.6, py - 0.6 - h});
      outline.push_back({px + B + 1.2, py});
    }
  }
  outline.push_back(E);
  std::vector<QPointF> anchors;
  if (R > 0) {
    anchors.push_back(rightO + QPointF(0.1 * h, -0.1 * h));
    anchors.push_back(rightO);
  }
  if (B > 0) anchors.push_back(bottomO);
  g.HasRight = R > 0;
  g.HasBottom = B > 0;

  const double c = std::cos(theta), sn = std::sin(theta);
  const auto turn = [&](QPointF p) { return QPointF(p.x() * c - p.y() * sn, p.x() * sn + p.y() * c); };
  for (QPointF& p : outline) p = turn(p);
  for (QPointF& p : anchors) p = turn(p);
  double x0 = outline[0].x(), x1 = x0, y0 = outline[0].y(), y1 = y0;
  for (const QPointF& p : outline) {
    x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x());
    y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
  }
  const double margin = 16 * dpiScale;
  const double ow = x1 - x0, oh = y1 - y0;
  const double sx = ow > 1e-12 ? (imageWidth - margin) / ow : 1e300, sy = oh > 1e-12 ? (imageHeight - margin) / oh : 1e300;
  const double s = std::min(sx, sy) < 1e299 ? std::min(sx, sy) : 1;
  g.Scale = s;
  const double bx = (x0 + x1) / 2, by = (y0 + y1) / 2;
  const auto dev = [&](QPointF p) { return QPointF(imageWidth / 2.0 + (p.x() - bx) * s, imageHeight / 2.0 - (p.y() - by) * s); };
  for (const QPointF& p : outline) g.Outline.push_back(dev(p));
  for (const QPointF& p : anchors) g.Anchors.push_back(dev(p));
  g.Point = dev({0, 0});
  if (g.Anchors.empty()) g.Anchors.push_back(g.Point);
  g.LeaderStart = dev(turn(S));
  g.Corner = dev(turn(P));
  g.LeaderEnd = dev(turn(E));
  g.RightOrigin = R > 0 ? dev(turn(rightO)) : g.Point;
  g.BottomOrigin = B > 0 ? dev(turn(bottomO)) : g.Point;
  g.FontHeight = -int(std::lround(72 * h * s / A));
  g.FontAvgWidth = int(std::lround(m.AvgCharWidth * w));
  g.Escapement = int(std::lround(theta * 1800 / kPi));
  const double z = d * s * 0.75;
  g.SymbolBox = int(std::lround(2 * std::round(10 * (std::fabs(z * c) + std::fabs(z * sn))) / 10));
  const int e = g.SymbolBox;
  g.SymbolImageSize = e < 23 ? 15 : e < 30 ? 23 : e <= 38 ? 30 : 45;
  return g;
}

}  // namespace plovit::config
