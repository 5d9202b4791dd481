// The point preview's geometry: the "No preview" cases, the outline and the
// anchors for each layer, plan kind and rotation, the fit into the picture at
// two resolutions, the drawing colours and the redraw rule.
#include <cmath>

#include "CfgPointPreview.h"
#include "FisLay.h"
#include "PlovitTest.h"

using namespace plovit;
using namespace plovit::config;

namespace {

// A fixed-pitch measure: every character 36 units of ink, A width 2.
TPtPreviewMetrics Metrics() {
  TPtPreviewMetrics m;
  m.A = 54, m.G = 18;
  m.Ink = [](const QString& t) { return 36.0 * t.size(); };
  m.FirstA = [](const QString&) { return 2.0; };
  m.AvgCharWidth = 30;
  return m;
}

TPtPreviewInput Only(std::initializer_list<TPtLayer> layers) {
  TPtPreviewInput in;
  in.TextHeight = 2, in.PointDiameter = 1, in.AngleGrads = 100;
  for (TPtLayer l : layers) in.On[size_t(l)] = true;
  return in;
}

bool Inside(const QPointF& p, int w, int h) { return p.x() >= -1e-9 && p.y() >= -1e-9 && p.x() <= w + 1e-9 && p.y() <= h + 1e-9; }

}  // namespace

TEST(CfgPointPreview, NoPreviewCases) {
  struct Case {
    double w, u, h, d;
    bool valid;
  };
  const Case cases[] = {
      {1.6, 100, 2, 1, false}, {0.49, 100, 2, 1, false}, {1.5, 100, 2, 1, true},   {1, 400, 2, 1, false},
      {1, 399.9999, 2, 1, true}, {1, -0.1, 2, 1, false}, {1, 0, 0.4, 1, false},    {1, 0, 51, 1, false},
      {1, 0, 2, 10.5, false},  {1, 0, 2, 0, true},      {1, 0, 2, -0.01, false},
  };
  for (const Case& c : cases) {
    TPtPreviewInput in = Only({plNames});
    in.WidthFactor = c.w, in.AngleGrads = c.u, in.TextHeight = c.h, in.PointDiameter = c.d;
    const TPtPreviewGeom g = ComputePointPreview(in, Metrics(), 200, 120, 1);
    EXPECT_EQ(g.Valid, c.valid) << c.w << " " << c.u << " " << c.h << " " << c.d;
    if (!c.valid) { EXPECT_TRUE(g.Outline.empty()); }
  }
}

// Which texts get a frame and where their anchors lie, with the angle 100
// grads (texts along the x axis): the right text above-right of the point,
// the bottom text in the frame below it.
TEST(CfgPointPreview, LayersAndPlanKinds) {
  struct Case {
    std::initializer_list<TPtLayer> layers;
    int kind;
    bool right, bottom;
    size_t outline, anchors;
  };
  const Case cases[] = {
      {{}, 0, false, false, 9, 1},                            // nothing: the symbol outline only
      {{plNames}, 0, true, false, 12, 2},
      {{plMoved}, 0, true, false, 12, 2},
      {{plCodes}, 0, false, true, 12, 1},
      {{plElevations}, 0, true, false, 12, 2},               // kinds 0 and 1: right of the point
      {{plElevations}, 2, false, true, 12, 1},               // kind 2: under the point
      {{plNames, plCodes, plLeader}, 1, true, true, 14, 3},
  };
  for (const Case& c : cases) {
    TPtPreviewInput in = Only(c.layers);
    in.PlanKind = c.kind;
    const TPtPreviewGeom g = ComputePointPreview(in, Metrics(), 200, 120, 1);
    ASSERT_TRUE(g.Valid);
    SCOPED_TRACE(std::to_string(c.layers.size()) + " layers, kind " + std::to_string(c.kind));
    EXPECT_EQ(g.HasRight, c.right);
    EXPECT_EQ(g.HasBottom, c.bottom);
    EXPECT_EQ(g.Outline.size(), c.outline);
    EXPECT_EQ(g.Anchors.size(), c.anchors);
    for (const QPointF& p : g.Outline) EXPECT_TRUE(Inside(p, 200, 120)) << p.x() << "," << p.y();
    if (c.right) {
      // The right origin lies right of the point and above the corner.
      EXPECT_GT(g.RightOrigin.x(), g.Point.x());
      EXPECT_LT(g.RightOrigin.y(), g.Corner.y());
      // The first anchor: the origin moved right and down.
      EXPECT_GT(g.Anchors[0].x(), g.Anchors[1].x());
      EXPECT_GT(g.Anchors[0].y(), g.Anchors[1].y());
    }
    if (c.bottom) { EXPECT_GT(g.BottomOrigin.x(), g.Point.x()); }
    // The leader ends past the widest text when it is on, at its start when not.
    if (in.On[plLeader]) EXPECT_GT(g.LeaderEnd.x(), g.Corner.x());
    else EXPECT_EQ(g.LeaderEnd, g.LeaderStart);
  }
  // Kind 0 texts sit below-right of the point, kind 2 above-right.
  TPtPreviewInput k0 = Only({plNames}), k2 = Only({plNames});
  k2.PlanKind = 2;
  EXPECT_GT(ComputePointPreview(k0, Metrics(), 200, 120, 1).Corner.y(), ComputePointPreview(k0, Metrics(), 200, 120, 1).Point.y());
  EXPECT_LT(ComputePointPreview(k2, Metrics(), 200, 120, 1).Corner.y(), ComputePointPreview(k2, Metrics(), 200, 120, 1).Point.y());
}

// Turning by the writing angle keeps the shape (distances in mm) and fits it
// into the picture less 16 pixels at the form's resolution.
TEST(CfgPointPreview, RotationAndFit) {
  const TPtPreviewInput base = Only({plNames, plCodes, plLeader, plSymbols});
  const TPtPreviewGeom ref = ComputePointPreview(base, Metrics(), 200, 120, 1);
  const double refLen = std::hypot(ref.Corner.x() - ref.Point.x(), ref.Corner.y() - ref.Point.y()) / ref.Scale;
  for (double u : {0.0, 50.0, 100.0, 150.0, 250.0, 399.0}) {
    for (double dpi : {1.0, 1.5}) {
      TPtPreviewInput in = base;
      in.AngleGrads = u;
      const int W = int(200 * dpi), H = int(120 * dpi);
      const TPtPreviewGeom g = ComputePointPreview(in, Metrics(), W, H, dpi);
      SCOPED_TRACE("u " + std::to_string(u) + " dpi " + std::to_string(dpi));
      EXPECT_NEAR(std::hypot(g.Corner.x() - g.Point.x(), g.Corner.y() - g.Point.y()) / g.Scale, refLen, 1e-9);
      double x0 = 1e9, x1 = -1e9, y0 = 1e9, y1 = -1e9;
      for (const QPointF& p : g.Outline)
        x0 = std::min(x0, p.x()), x1 = std::max(x1, p.x()), y0 = std::min(y0, p.y()), y1 = std::max(y1, p.y());
      const double fitW = W - 16 * dpi, fitH = H - 16 * dpi;
      EXPECT_TRUE(std::fabs(x1 - x0 - fitW) < 1e-6 || std::fabs(y1 - y0 - fitH) < 1e-6);
      EXPECT_LE(x1 - x0, fitW + 1e-6);
      EXPECT_LE(y1 - y0, fitH + 1e-6);
      EXPECT_NEAR((x0 + x1) / 2, W / 2.0, 1e-6);
      EXPECT_NEAR((y0 + y1) / 2, H / 2.0, 1e-6);
      EXPECT_EQ(g.Escapement, int(std::lround((100 - u) * 9)));
    }
  }
  // At 0 grads the texts run upwards: the corner is above-right of the point.
  TPtPreviewInput up = base;
  up.AngleGrads = 0;
  const TPtPreviewGeom g = ComputePointPreview(up, Metrics(), 200, 120, 1);
  EXPECT_LT(g.Corner.y(), g.Point.y());
  EXPECT_GT(g.Corner.x(), g.Point.x());
  // The drawing font follows the scale; the symbol box picks its picture size.
  EXPECT_EQ(ref.FontHeight, -int(std::lround(72 * 2 * ref.Scale / 54)));
  EXPECT_EQ(ref.FontAvgWidth, 30);
  EXPECT_EQ(ref.SymbolBox, int(std::lround(2 * std::round(10 * (1 * ref.Scale * 0.75)) / 10)));
}

TEST(CfgPointPreview, ColoursSignatureAndRedraw) {
  EXPECT_EQ(PreviewTextColor(7, false), 0x000000u);  // white on white: black
  EXPECT_EQ(PreviewTextColor(7, true), 0xFFFFFFu);
  EXPECT_EQ(PreviewTextColor(1, false), CadColorToRGB(1) & 0xFFFFFFu);
  // Any colour of the table that is black is drawn white on the black background.
  for (int k = 1; k <= 255; ++k)
    if ((CadColorToRGB(k) & 0xFFFFFFu) == 0) { EXPECT_EQ(PreviewTextColor(k, true), 0xFFFFFFu) << k; }
  EXPECT_EQ(PreviewFontFace(QStringLiteral("romans.shx")), QStringLiteral("romans"));
  EXPECT_EQ(PreviewFontFace(QStringLiteral("Arial.X")), QStringLiteral("Arial.X"));
  EXPECT_EQ(PreviewFontFace(QStringLiteral("Arial")), QStringLiteral("Arial"));

  TPtPreviewInput in = Only({plNames});
  in.Font = QStringLiteral("Arial.ttf");
  TPtPreviewState st;
  EXPECT_TRUE(st.NeedsDrawing(in));
  EXPECT_FALSE(st.NeedsDrawing(in));
  st.BackgroundChanged = true;  // the background box alone forces a redraw
  EXPECT_TRUE(st.NeedsDrawing(in));
  in.Color[plNames] = 3;
  EXPECT_TRUE(st.NeedsDrawing(in));
  in.WidthFactor = 1.6;  // becoming invalid redraws ("No preview") once
  EXPECT_TRUE(st.NeedsDrawing(in));
  EXPECT_FALSE(st.NeedsDrawing(in));
  EXPECT_TRUE(PreviewSignature(in).endsWith(QStringLiteral("F;7;F;7;T;3;F;7;F;7;F;7;Arial")));
  EXPECT_TRUE(PreviewSignature(in).startsWith(QStringLiteral("T;10000000;0;16000000;20000000;3;0;0;")));
}
