// Level lines drawn into the open block: polylines in the line kind's colour
// and width, or smoothed curves (SPLINEs, spline-fit POLYLINEs with a width),
// the level's labels placed where no earlier label of the run lies and the
// line broken under them, or one label beyond each end of an open line.
#include "Bspline.h"
#include "EntityAccess.h"
#include "ListHost.h"
#include "TerrainModel.h"

#include <cmath>

namespace plovit::plugin {

namespace {

constexpr double kLevelLinesTol = 1e-6;

struct LevelLabelRun {
  double height = 0, length = 0, elevation = 0, lo = 0, hi = 0;
  WText text, style;
};

void LevelLabelsPlace(TerrainModel& t, const LevelLabelRun& run, const std::vector<MarkerPoint>& markers) {
  const LevelLineSettings& s = t.settings;
  t.lineLabels.clear();
  const double h = run.height, w = run.length;
  for (size_t i = 0; i < markers.size(); ++i) {
    const Point2 m{markers[i].x, markers[i].y};
    double a = markers[i].angle;
    int j = 1;
    Point2 anchor = m, centre = m;
    if (s.endLabels) {
      a = i == 0 ? NormalizeAngle(a + kGeoPi) : a;
      j = i == 0 ? 2 : 0;
      if (s.turnAtBoundary == 1) t.BoundaryNormalAt(m, a);
      anchor = Polar(m, a, h / 3);
      centre = Polar(anchor, a, w * 0.5);
      if (i == 0) a = NormalizeAngle(a - kGeoPi);
      if (!AngleInRange(a, run.lo, run.hi)) {
        a = NormalizeAngle(a - kGeoPi);
        j = std::abs(j - 2);
      }
    } else if (!AngleInRange(a, run.lo, run.hi)) {
      a = NormalizeAngle(a - kGeoPi);
    }
    Vec3 corners[4];
    TextFrameCorners(centre.x, centre.y, a, h, w, corners);
    PlacedLabel label;
    for (int k = 0; k < 4; ++k) label.box[k] = {corners[k].x, corners[k].y};
    label.at = m;
    bool overlaps = false;
    for (auto it = t.placedBoxes.rbegin(); it != t.placedBoxes.rend() && !overlaps; ++it)
      for (const Point2& c : label.box)
        if (PointInRotatedBox(it->box[0], it->box[1], it->box[2], c)) {
          overlaps = true;
          break;
        }
    if (overlaps) continue;
    TextMake(run.style, t.lineColour, j, 2, anchor.x, anchor.y, run.elevation, h, a, s.widthFactor, run.text, u"");
    t.placedBoxes.push_back(label);
    t.lineLabels.push_back(label);
  }
}

// The label's box enlarged by the gap on every side.
void LevelLabelGrown(const PlacedLabel& l, double gap, Point2 out[4]) {
  Vec3 box[4], grown[4];
  for (int k = 0; k < 4; ++k) box[k] = {l.box[k].x, l.box[k].y, 0};
  BoxExpand(box, gap, gap, grown);
  for (int k = 0; k < 4; ++k) out[k] = {grown[k].x, grown[k].y};
}

}  // namespace

bool TerrainModel::DrawLevelLines() {
  const LevelLineSettings& s = settings;
  LevelLabelRun run;
  run.height = s.textHeight;
  run.elevation = s.atLevel ? level : 0;
  const double gap = s.textHeight * 0.25;
  double spacing = 0;
  if (labelled) {
    ReadableAngleRange(viewTwist, &run.hi, &run.lo);
    run.text = RealToText(level, s.decimals);
    // "" names the current text style
    run.style = s.textStyle.empty() ? GetVarText(u"TEXTSTYLE") : s.textStyle;
    run.length = TextLength(run.text, s.textHeight, s.widthFactor, run.style);
    spacing = std::max(run.length + s.textHeight, s.labelDistance);
  }
  VertexListHost& host = PluginListHost();
  BsplineCurve curve;
  for (VertexList& line : traced) {
    line.colour = lineColour;
    line.elevation = run.elevation;
    line.width = lineWidth;
    if (line.Count() < 2 || line.length <= kLevelLinesTol) continue;
    bool drawError = false;
    if (s.smooth) {
      curve.SetUp(s.degree, s.samples, line.closed, s.parametrisation);
      curve.SetDrawAttributes(lineColour, run.elevation, lineWidth);
      for (int i = 0; i < line.Count(); ++i) curve.AddFitPoint(line.Pt(i));
      curve.Build(labelled ? 1 : 0);
      bool finished = false;
      if (labelled && s.endLabels) {
        curve.PlaceEndMarkers();
        LevelLabelsPlace(*this, run, curve.sampled.markers);
      } else if (labelled) {
        curve.PlaceMarkersEvery(spacing, run.length * 0.5 + gap);
        LevelLabelsPlace(*this, run, curve.sampled.markers);
        if (!lineLabels.empty()) {
          for (const PlacedLabel& l : lineLabels) {
            Point2 grown[4];
            LevelLabelGrown(l, gap, grown);
            curve.AddLabelBox(grown, l.at);
          }
          if (curve.SnapLabelCrossings()) {
            curve.DrawPieces();
            finished = true;
          }
        }
      }
      if (!finished) curve.DrawCurve();
    } else if (!labelled) {
      line.DrawLwPolyline(host, drawError);
    } else if (s.endLabels) {
      line.PlaceEndMarkers();
      LevelLabelsPlace(*this, run, line.markers);
      line.DrawLwPolyline(host, drawError);
    } else {
      line.PlaceMarkersEvery(spacing, run.length * 0.5 + gap);
      LevelLabelsPlace(*this, run, line.markers);
      bool finished = false;
      if (!lineLabels.empty()) {
        for (const PlacedLabel& l : lineLabels) {
          Point2 corners[4];
          LevelLabelGrown(l, gap, corners);
          line.CollectLabelCrossings(corners, l.at);
        }
        if (line.BuildGapSequence()) {
          line.DrawWithGaps(host, drawError);
          finished = true;
        }
      }
      if (!finished) line.DrawLwPolyline(host, drawError);
    }
    lineLabels.clear();
    if (DrawErrorState()) return false;
  }
  return true;
}

bool TerrainModel::BoundaryNormalInTriangle(const Point2& v1, const Point2& v2, const Point2& v3, const Point2& p,
                                            double& angle) const {
  const Point2 corners[3] = {v1, v2, v3};
  for (int k = 0; k < 3; ++k) {
    if (!Near(p, corners[k], kLevelLinesTol)) continue;
    const Point2& c = corners[k];
    const Point2& a = corners[k == 0 ? 1 : 0];
    const Point2& b = corners[k == 2 ? 1 : 2];
    const Point2 m1{(c.x + a.x) / 2, (c.y + a.y) / 2}, m2{(c.x + b.x) / 2, (c.y + b.y) / 2};
    const double dir = AngleOf(m1, m2);
    double z = 0;
    Point2 foot;
    const Point2 q1 = Polar(m1, dir + kGeoPi, 0.001);
    if (!HeightAt(q1.x, q1.y, z)) {
      ProjectOnLine(q1, c, a, kLevelLinesTol, 0, &foot);
      angle = AngleOf(foot, q1);
      return true;
    }
    const Point2 q2 = Polar(m2, dir, 0.001);
    if (!HeightAt(q2.x, q2.y, z)) {
      ProjectOnLine(q2, c, b, kLevelLinesTol, 0, &foot);
      angle = AngleOf(foot, q2);
      return true;
    }
    return false;
  }
  const Point2* edges[3][3] = {{&v1, &v2, &v3}, {&v2, &v3, &v1}, {&v3, &v1, &v2}};
  for (auto& e : edges) {
    if (!PointOnSegment(p, *e[0], *e[1], kLevelLinesTol)) continue;
    Point2 foot;
    ProjectOnLine(*e[2], *e[0], *e[1], kLevelLinesTol, 0, &foot);
    angle = AngleOf(*e[2], foot);
    return true;
  }
  return false;
}

bool TerrainModel::BoundaryNormalAt(const Point2& p, double& angle) const {
  auto plan = [&](int32_t i) { return Point2{V(i).x, V(i).y}; };
  for (const ModelFace& f : faces) {
    if (f.IsTriangle()) {
      if (BoundaryNormalInTriangle(plan(f.a), plan(f.b), plan(f.c), p, angle)) return true;
    } else if (BoundaryNormalInTriangle(plan(f.a), plan(f.b), plan(f.d), p, angle) ||
               BoundaryNormalInTriangle(plan(f.b), plan(f.c), plan(f.d), p, angle)) {
      return true;
    }
  }
  return false;
}

void LevelLineSettings::Validate() {
  if (indexInterval == 0) labelIndex = false;
  if (degree < 2) degree = 3;
  if (samples == 0) samples = 8;
  if (parametrisation > 2) parametrisation = 0;
}

}  // namespace plovit::plugin
