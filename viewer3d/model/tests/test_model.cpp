// The model's building blocks: the view-box transform, vertex merging,
// normals, selection and shared values, the polyline expansion and the
// texture size arithmetic.
#include <gtest/gtest.h>

#include <QFile>
#include <QMap>
#include <QSize>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

#include "GLmodel.h"
#include "PlovitTest.h"
#include "Poly.h"
#include "TestDataDir.h"
#include "TexturePrep.h"

using namespace plovit::viewer3d;

namespace {
T3DObject* Flat(T3DModel& m, float x0, float y0, float x1, float y1) {
  T3DObject* o = m.AddObject();
  o->AddVertex(x0, y0, 0);
  o->AddVertex(x1, y0, 0);
  o->AddVertex(x1, y1, 2);
  o->FixLengthVerts();
  o->AddFace3(0, 1, 2, {});
  o->FixLengthFaces3();
  o->SetMinMaxVerts();
  return o;
}
}  // namespace

TEST(ViewBox, FirstFileFixesScaleAndCentreLaterFilesFollow) {
  T3DModel m;
  T3DObject* a = Flat(m, 10, 20, 28, 24);  // 18 by 4 in plan
  m.SetMoveAndScaleParam();
  m.MoveAndScaleAll();
  EXPECT_DOUBLE_EQ(m.FactScale, 0.5);
  EXPECT_FLOAT_EQ(m.MoveVect.X, -19);
  EXPECT_FLOAT_EQ(m.MoveVect.Y, -22);
  EXPECT_FLOAT_EQ(m.MoveVect.Z, -1);
  EXPECT_FLOAT_EQ(a->MinVector.X, -4.5f);
  EXPECT_FLOAT_EQ(a->MaxVector.X, 4.5f);
  EXPECT_FLOAT_EQ(a->MinVector.Y, -1);
  // A second file is moved with the same vector and factor, not fitted anew.
  T3DObject* b = Flat(m, 28, 24, 30, 26);
  m.SetMoveAndScaleParam();
  m.MoveAndScaleAll();
  EXPECT_DOUBLE_EQ(m.FactScale, 0.5);
  EXPECT_FLOAT_EQ(b->MinVector.X, 4.5f);
  EXPECT_FLOAT_EQ(a->MaxVector.X, 4.5f);  // moved once only
  // Deleting the last object releases the transform.
  m.DeleteObjects(true);
  Flat(m, 0, 0, 3, 1);
  m.SetMoveAndScaleParam();
  EXPECT_DOUBLE_EQ(m.FactScale, 3);
}

TEST(ViewBox, ZScaleKeepsAPositiveValue) {
  T3DModel m;
  for (double v : {0.0, -2.0}) {
    m.SetZScale(v);
    EXPECT_DOUBLE_EQ(m.ZScale(), 1e-8);
  }
}

TEST(Vertices, MergeWithinAMillionthAndRenumberFaces) {
  T3DObject o;
  o.ShapeMode = smTriangles;
  o.AddVertex(0, 0, 0);
  o.AddVertex(1, 0, 0);
  o.AddVertex(5e-7f, 5e-7f, 5e-7f);  // a copy of vertex 0
  o.AddVertex(1, 2e-6f, 0);          // not a copy of vertex 1
  o.AddVertex(0, 1, 0);
  o.FixLengthVerts();
  o.AddFace3(2, 3, 4, {});
  o.FixLengthFaces3();
  o.PurgeVerts();
  EXPECT_EQ(o.VertexCount, 4);
  EXPECT_EQ(o.Faces3[0].VertIndex, (TVertexIndex3{0, 2, 3}));
  // The last equal vertex is the one found.
  o.AddVertex(0, 1, 0);
  EXPECT_EQ(o.FindVertex(0, 1, 0), 4);
  EXPECT_EQ(o.FindVertex(7, 7, 7), -1);
}

TEST(Vertices, NormalsFollowTheRightHandOfEveryFace) {
  // Counter-clockwise seen from above: the normal points up, for a triangle
  // and for a quadrilateral; a line object gets none.
  T3DObject t;
  t.AddVertex(0, 0, 0), t.AddVertex(1, 0, 0), t.AddVertex(0, 1, 0);
  t.FixLengthVerts();
  t.AddFace3(0, 1, 2, {});
  t.FixLengthFaces3();
  t.AdjustNormals();
  ASSERT_TRUE(t.HasNormals);
  for (const TVector3D& n : t.Normals) EXPECT_NEAR(n.Z, 1, 1e-6);
  T3DObject q;
  q.ShapeMode = smQuads;
  q.AddVertex(0, 0, 0), q.AddVertex(1, 0, 0), q.AddVertex(1, 1, 0), q.AddVertex(0, 1, 0);
  q.FixLengthVerts();
  q.AddFace4(0, 1, 2, 3, {});
  q.FixLengthFaces4();
  q.AdjustNormals();
  ASSERT_EQ(q.Normals.size(), 4u);
  for (const TVector3D& n : q.Normals) EXPECT_NEAR(n.Z, 1, 1e-6);
  T3DObject l;
  l.ShapeMode = smLines;
  l.AddVertex(0, 0, 0), l.AddVertex(1, 0, 0);
  l.FixLengthVerts();
  l.AdjustNormals();
  EXPECT_FALSE(l.HasNormals);
}

TEST(Selection, PositionsOnceInOrderAndSharedValues) {
  T3DModel m;
  for (int i = 0; i < 3; ++i) m.AddObject()->ObjectName = QStringLiteral("Line%1").arg(i + 1);
  m.AddObjectToSelection(1);
  m.AddObjectToSelection(1);
  m.AddObjectToSelection(7);
  EXPECT_EQ(m.SelObjIdx, (std::vector<int>{1}));
  m.SelectAll();
  EXPECT_EQ(m.SelObjIdx, (std::vector<int>{0, 1, 2}));
  TRenderMode rm;
  EXPECT_TRUE(m.GetSelectedRenderMode(true, rm));
  m.Object(0)->RenderMode = rmLines;
  EXPECT_FALSE(m.GetSelectedRenderMode(true, rm));
  EXPECT_EQ(rm, rmLines);  // the first object's
  m.ClearSelection();
  EXPECT_FALSE(m.GetSelectedRenderMode(false, rm));
  m.AddObjectToSelection(2);
  m.DeleteObjects(false);
  EXPECT_EQ(m.ObjectCount(), 2);
  EXPECT_EQ(m.FindObjectIdx(QStringLiteral("LINE2")), 1);
  EXPECT_TRUE(m.HasBreakLinesToHide());
  m.HideBreakLines();
  EXPECT_FALSE(m.HasBreakLinesToHide());
}

// Deleting the selection deletes the objects selected, also when another
// object's name differs from a selected one's only in letter case.
TEST(Selection, DeletingTheSelectionKeepsANameThatDiffersOnlyInCase) {
  T3DModel m;
  for (const char* n : {"Box", "box", "Tri"}) m.AddObject()->ObjectName = QString::fromLatin1(n);
  m.AddObjectToSelection(2);
  m.AddObjectToSelection(1);
  m.DeleteObjects(false);
  ASSERT_EQ(m.ObjectCount(), 1);
  EXPECT_EQ(m.Object(0)->ObjectName, QStringLiteral("Box"));
  EXPECT_EQ(m.CountSelObj(), 0);
}

// ------------------------------------------------------------ polylines
TEST(PolyExpand, HalfCircleOfRadiusTenIsThirtyChords) {
  TPoly p;
  p.AddVtx(-10, 0, 0, 2, 4, -1);  // clockwise half circle over the top
  p.AddVtx(10, 0, 6, 0, 0, 0);
  p.Expand();
  ASSERT_EQ(p.CountPtm(), 31);  // 30 chords of the arc and the end point
  // Intermediate points lie on the circle, with widths and heights linear.
  for (int k = 1; k < 30; ++k) {
    const TPolyExp& e = p.LPtm[size_t(k)];
    EXPECT_NEAR(std::hypot(e.X, e.Y), 10, 1e-9);
    EXPECT_GT(e.Y, 0);
    EXPECT_NEAR(e.Z, 6.0 * k / 30, 1e-9);
    EXPECT_NEAR(e.WA1, (2 + k * 2.0 / 30) / 2, 1e-9);
    EXPECT_NEAR(e.WA2, (2 + (k + 1) * 2.0 / 30) / 2, 1e-9);
  }
  EXPECT_TRUE(p.LPtm[0].IA2);
  EXPECT_TRUE(p.LPtm[30].IA1);
}

TEST(PolyExpand, RepeatedVertexAndWidthlessLines) {
  TPoly p;
  p.AddVtx(1, 1, 1, 0, 0, 0);
  p.AddVtx(1 + 1e-9, 1, 1, 0, 0, 0);
  p.Expand();
  EXPECT_EQ(p.CountVtx(), 1);
  EXPECT_EQ(p.CountPtm(), 0);
  p.AddVtx(5, 1, 1, 0, 0, 0);
  p.Expand();
  EXPECT_EQ(p.CountPtm(), 2);
  EXPECT_FALSE(p.HasWidth());
  EXPECT_TRUE(p.Lst1.empty());
}

TEST(PolyExpand, ClosedWideSquareGetsMitredCorners) {
  TPoly p;
  p.Closed = true;
  const double c[4][2] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
  for (auto& v : c) p.AddVtx(v[0], v[1], 0, 1, 1, 0);
  p.Expand();
  ASSERT_EQ(p.CountPtm(), 5);
  ASSERT_EQ(p.Lst1.size(), 4u);
  // The closing point carries widths 0 (its chord is the last one's end):
  // chord 3's end corner is joined with chord 0's start at the first vertex.
  for (size_t k = 1; k < 4; ++k) {
    EXPECT_NEAR(p.Lst2[k - 1].X, p.Lst1[k].X, 1e-9);
    EXPECT_NEAR(p.Lst2[k - 1].Y, p.Lst1[k].Y, 1e-9);
    EXPECT_NEAR(p.Ldr2[k - 1].X, p.Ldr1[k].X, 1e-9);
  }
  // Left of the first chord (heading +X) is inside the square: (0.5, 0.5).
  EXPECT_NEAR(p.Lst2[0].X, 9.5, 1e-9);
  EXPECT_NEAR(p.Lst2[0].Y, 0.5, 1e-9);
  EXPECT_NEAR(p.Ldr2[0].X, 10.5, 1e-9);
  EXPECT_NEAR(p.Ldr2[0].Y, -0.5, 1e-9);
}

TEST(PolyExpand, SharpTurnKeepsUnjoinedCornersAndZeroChordIsCounted) {
  TPoly p;
  p.AddVtx(0, 0, 0, 1, 1, 0);
  p.AddVtx(10, 0, 0, 1, 1, 0);
  p.AddVtx(0, 0.2, 0, 0, 0, 0);  // almost back on itself
  p.AddVtx(-5, 0.2, 0, 0, 0, 0);
  p.Expand();
  ASSERT_EQ(p.Lst1.size(), 3u);
  // The mitre would lie far beyond 4 half widths: the corners stay square.
  EXPECT_NEAR(p.Lst2[0].X, 10, 1e-9);
  EXPECT_NEAR(p.Lst2[0].Y, 0.5, 1e-9);
  EXPECT_TRUE(p.Lisl[2]);
  EXPECT_FALSE(p.Lisl[0]);
  EXPECT_EQ(p.NrOfLin(), 1);
}

TEST(PolyExpand, StraightIntoArcEndsOnTheArcsCrossLine) {
  TPoly p;
  p.AddVtx(0, 0, 0, 2, 2, 0);
  p.AddVtx(10, 0, 0, 2, 2, 0.5);  // an arc to the left from here
  p.AddVtx(20, 0, 0, 2, 2, 0);
  p.Expand();
  ASSERT_GT(p.CountPtm(), 4);
  ASSERT_TRUE(p.LPtm[1].IA2);
  // Chord 0's end corners lie on its own edges (y = 1 and y = -1) and on the
  // cross line of the arc's first chord at its start.
  EXPECT_NEAR(p.Lst2[0].Y, 1, 1e-9);
  EXPECT_NEAR(p.Ldr2[0].Y, -1, 1e-9);
  auto cross = [](const TPointDbl& a, const TPointDbl& b, const TPointDbl& c) {
    return (b.X - a.X) * (c.Y - a.Y) - (b.Y - a.Y) * (c.X - a.X);
  };
  EXPECT_NEAR(cross(p.Lst1[1], p.Ldr1[1], p.Lst2[0]), 0, 1e-9);
  EXPECT_NEAR(cross(p.Lst1[1], p.Ldr1[1], p.Ldr2[0]), 0, 1e-9);
  EXPECT_GT(std::fabs(p.Lst2[0].X - 10), 1e-3);  // moved off the square end
  // Inside the arc the chords meet in mitres: shared corners.
  EXPECT_NEAR(p.Lst2[2].X, p.Lst1[3].X, 1e-9);
  EXPECT_NEAR(p.Ldr2[2].Y, p.Ldr1[3].Y, 1e-9);
}

// Where an arc runs into a straight chord, the straight chord starts on the
// arc's end line: the line through its end corners, or, when the arc ends
// with no width, the line through its end square to its edges' mean direction.
TEST(PolyExpand, ArcIntoStraightStartsOnTheArcsEndLine) {
  for (const double arcEndWidth : {2.0, 0.0}) {
    TPoly p;
    p.AddVtx(10, 0, 0, 2, arcEndWidth, 0.5);
    p.AddVtx(20, 0, 0, 2, 2, 0);
    p.AddVtx(30, 5, 0, 2, 2, 0);
    p.Expand();
    const size_t k = p.Lst1.size() - 1, o = k - 1;  // the straight chord and the arc's last
    ASSERT_TRUE(p.LPtm[k].IA1 && !p.LPtm[k].IA2);
    auto cross = [](const TPointDbl& a, const TPointDbl& b, const TPointDbl& c) {
      const double dx = b.X - a.X, dy = b.Y - a.Y;
      return (dx * (c.Y - a.Y) - dy * (c.X - a.X)) / std::hypot(dx, dy);
    };
    TPointDbl a = p.Lst2[o], b = p.Ldr2[o];
    if (arcEndWidth == 0) {
      const double dl = std::atan2(p.Lst2[o].Y - p.Lst1[o].Y, p.Lst2[o].X - p.Lst1[o].X);
      const double dr = std::atan2(p.Ldr2[o].Y - p.Ldr1[o].Y, p.Ldr2[o].X - p.Ldr1[o].X);
      const double m = (dl + dr) / 2 + 1.5707963267948966;
      b = {a.X + std::cos(m), a.Y + std::sin(m), 0};
    }
    for (const TPointDbl& c : {p.Lst1[k], p.Ldr1[k]}) EXPECT_NEAR(cross(a, b, c), 0, 1e-9) << arcEndWidth;
    // Still on the chord's own edges (1 from its axis), and moved.
    const TPointDbl s{20, 0, 0}, e{30, 5, 0};
    EXPECT_NEAR(cross(s, e, p.Lst1[k]), 1, 1e-9);
    EXPECT_NEAR(cross(s, e, p.Ldr1[k]), -1, 1e-9);
    EXPECT_GT(std::hypot(p.Lst1[k].X - 20, p.Lst1[k].Y) - 1, 1e-3);
  }
}

// The corners of wide polylines of one width against the offset curves and
// buffers of GEOS with mitre joins: straight turns both ways, a ring each
// way round, far from the origin, and arcs cut into chords.
TEST(PolyExpand, JoinedCornersEqualTheMitredOffsetsOfGeos) {
  PLOVIT_REQUIRE_PY_MODULE("shapely");
  struct TCase {
    const char* Name;
    bool Closed;
    double HalfWidth;
    std::vector<TPolyVtx> V;  // X, Y, Z, widths (set below), bulge
  };
  const double E = 512345.25, N = 398765.5;
  const std::vector<TCase> cases = {
      {"zigzag", false, 0.75, {{0, 0}, {10, 0}, {15, 6}, {22, 2}, {30, 9}}},
      {"national", false, 0.5, {{E, N}, {E + 10, N}, {E + 15, N + 6}, {E + 22, N + 2}, {E + 30, N + 9}}},
      {"lshape", true, 0.5, {{0, 0}, {10, 0}, {10, 4}, {4, 4}, {4, 10}, {0, 10}}},
      {"clockwise", true, 0.4, {{0, 0}, {0, 8}, {6, 10}, {9, 4}, {5, -1}}},
      {"arc", false, 1, {{0, 0, 0, 0, 0, 0.5}, {20, 0}}},
      {"circle", true, 0.5, {{-10, 0, 0, 0, 0, 1}, {10, 0, 0, 0, 0, 1}}},
  };
  QByteArray in;
  auto put = [&](char tag, const std::vector<TPointDbl>& pts) {
    in += QByteArray(1, tag) + ' ' + QByteArray::number(qsizetype(pts.size())) + '\n';
    for (const TPointDbl& q : pts) in += QByteArray::number(q.X, 'g', 17) + ' ' + QByteArray::number(q.Y, 'g', 17) + '\n';
  };
  for (const TCase& c : cases) {
    TPoly p;
    p.Closed = c.Closed;
    for (const TPolyVtx& v : c.V) p.AddVtx(v.X, v.Y, 0, 2 * c.HalfWidth, 2 * c.HalfWidth, v.Bul);
    p.Expand();
    const size_t nc = p.Lst1.size();
    ASSERT_EQ(nc + 1, size_t(p.CountPtm())) << c.Name;
    // Every joint is joined: the end corners of a chord are the start
    // corners of the next.
    for (size_t k = c.Closed ? 0 : 1; k < nc; ++k) {
      const size_t o = k == 0 ? nc - 1 : k - 1;
      EXPECT_TRUE(std::hypot(p.Lst2[o].X - p.Lst1[k].X, p.Lst2[o].Y - p.Lst1[k].Y) < 1e-9 &&
                  std::hypot(p.Ldr2[o].X - p.Ldr1[k].X, p.Ldr2[o].Y - p.Ldr1[k].Y) < 1e-9)
          << c.Name << " joint " << k;
    }
    std::vector<TPointDbl> pts, left(p.Lst1), right(p.Ldr1);
    for (size_t k = 0; k < (c.Closed ? nc : nc + 1); ++k) pts.push_back({p.LPtm[k].X, p.LPtm[k].Y, 0});
    if (!c.Closed) left.push_back(p.Lst2[nc - 1]), right.push_back(p.Ldr2[nc - 1]);
    in += QByteArray("C ") + c.Name + (c.Closed ? " closed " : " open ") + QByteArray::number(c.HalfWidth, 'g', 17) + '\n';
    put('P', pts);
    put('L', left);
    put('R', right);
  }
  const QString py = QFile::exists("/usr/bin/python3") ? QStringLiteral("/usr/bin/python3") : QStringLiteral("python3");
  const plovit::test::ProcResult r =
      plovit::test::Run(py, {plovit::test::TestDataDir() + QStringLiteral("/poly_offset_oracle.py")}, in, 120000);
  ASSERT_TRUE(r.finished && r.exitCode == 0) << r.err.constData();
  const QList<QByteArray> verdicts = r.out.trimmed().split('\n');
  ASSERT_EQ(verdicts.size(), qsizetype(cases.size())) << r.out.constData();
  for (const QByteArray& v : verdicts) EXPECT_TRUE(v.endsWith(" ok")) << v.constData();
}

// ------------------------------------------------------------ textures
TEST(TextureSizes, PreparedImageAndPowerOfTwoForTheLimitGiven) {
  struct Case {
    int w, h, limit, pw, ph, tw, th;
    bool stretched, cut;
  } cases[] = {
      {257, 130, 1024, 260, 132, 512, 256, true, false},
      {1000, 700, 1024, 1000, 700, 1024, 1024, false, false},
      {2050, 300, 2048, 2048, 300, 2048, 512, false, true},
      {256, 256, 1024, 256, 256, 256, 256, false, false},
      {1, 1, 64, 4, 4, 4, 4, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.w << "x" << c.h << " limit " << c.limit);
    const TTexturePrep r = PrepareTextureSize(c.w, c.h, c.limit);
    EXPECT_EQ(r.Width, c.pw);
    EXPECT_EQ(r.Height, c.ph);
    EXPECT_EQ(r.TexWidth, c.tw);
    EXPECT_EQ(r.TexHeight, c.th);
    EXPECT_EQ(r.Stretched, c.stretched);
    EXPECT_EQ(r.Cut, c.cut);
  }
}

TEST(TextureSizes, HugeImageIsScaledDownNeverWrapped) {
  const TTexturePrep r = PrepareTextureSize(70000, 3500, 16384);
  EXPECT_TRUE(r.ScaledDown);
  EXPECT_LE(r.Width, kMaxTextureSide);
  EXPECT_GT(r.Width, 60000);  // not 70000 modulo 65536
  EXPECT_EQ(r.Width % 4, 0);
  EXPECT_EQ(r.TexWidth, 16384);
  EXPECT_EQ(PrepareTextureSize(0, 10, 1024).TexWidth, 0);
}

namespace {
// A texture store over a table of names and sizes, for the model's side of
// loading and reloading.
struct TTableStore : TTextureStoreApi {
  QMap<QString, QSize> Files;
  int Added = 0;
  bool AddTexureFile(QString& f) override {
    ++Added;
    return Files.contains(f);
  }
  bool HasTextureFile(const QString& f) const override { return Files.contains(f); }
  bool GetTexture(const QString& f, uint32_t& gen, int& w, int& h) const override {
    if (!Files.contains(f)) return false;
    gen = 7, w = Files[f].width(), h = Files[f].height();
    return true;
  }
};
}  // namespace

TEST(Materials, TextureLoadReloadAndCopy) {
  QTemporaryDir dir;
  const QString file = dir.filePath(QStringLiteral("grass.png"));
  QFile(file).open(QIODevice::WriteOnly);
  TTableStore store;
  store.Files[file] = QSize(64, 32);
  TMaterial m;
  ASSERT_TRUE(m.LoadFromFile(&store, file, true));
  EXPECT_EQ(m.MaterialName, QStringLiteral("grass.png"));
  EXPECT_EQ(m.MatFileSaved, file);
  EXPECT_EQ(m.RasterWidth, 64);
  // A texture of size 0 is no texture.
  store.Files[file] = QSize(0, 32);
  m.ReloadTextureFile(&store);
  EXPECT_FALSE(m.HasTexture);
  EXPECT_EQ(store.Added, 2);
  // Copying a material without an active texture takes its diffuse colour
  // as the single colour and blackens the other parameters.
  TMaterial src;
  src.SetMaterialColor(mtDiffuse, uint8_t(255), uint8_t(0), uint8_t(0));
  src.HasFaceColor = true;
  TMaterial dst;
  dst.CopyFrom(src);
  EXPECT_EQ(dst.AllColor, BytesToColor(255, 0, 0));
  EXPECT_FALSE(dst.HasFaceColor);
  EXPECT_FLOAT_EQ(dst.Specular.Vector.Red, 0);
  EXPECT_EQ(src.Diffuse.MaterialToString(), QStringLiteral("R1.0 - G0.0 - B0.0 - A1.0"));
}

// Object transforms: the steps compose as the matrix calls would (each on the
// right), disabled steps and lists change nothing, a zero axis is no rotation.
TEST(Transforms, StepsComposeInListOrderAndDisabledOnesAreSkipped) {
  auto apply = [](const TTransformList& l, QVector3D p) { return l.Matrix().map(p); };
  auto near = [](QVector3D a, QVector3D b) { return (a - b).length() < 1e-5f; };
  TTransformList l;
  EXPECT_FALSE(l.Applies());
  EXPECT_TRUE(near(apply(l, {1, 2, 3}), {1, 2, 3}));
  // Rotate 90 degrees about Z, then translate by (1, 0, 0): the origin goes
  // to the rotated translation, (0, 1, 0) - not to (1, 0, 0).
  l.AddTransformEx(ttRotate, 90, 0, 0, 1);
  l.AddTransformEx(ttTranslate, 0, 1, 0, 0);
  EXPECT_TRUE(l.Applies());
  EXPECT_TRUE(near(apply(l, {0, 0, 0}), {0, 1, 0}));
  TTransformation& s = l.AddTransformEx(ttScale, 0, 2, 3, 4);
  EXPECT_TRUE(near(apply(l, {1, 1, 1}), {-3, 3, 4}));  // scale (2,3,4), +x, then turn
  s.Enabled = false;
  EXPECT_TRUE(near(apply(l, {1, 1, 1}), {-1, 2, 1}));
  l.AddTransformEx(ttRotate, 45, 0, 0, 0);
  EXPECT_TRUE(near(apply(l, {1, 1, 1}), {-1, 2, 1}));
  l.Enabled = false;
  EXPECT_FALSE(l.Applies());
  TTransformation& fresh = l.AddTransform();
  EXPECT_TRUE(fresh.Enabled);
  EXPECT_EQ(l.Count(), 5);
  // Every new object carries an empty, enabled list.
  T3DObject o;
  EXPECT_EQ(o.TransformList.Count(), 0);
  EXPECT_TRUE(o.TransformList.Enabled);
}

// The merging grid answers what comparing with every vertex answers, also for
// points a hair inside or outside the tolerance, on cell borders, and for
// coordinates that are not finite (never merged).
TEST(Vertices, GridMergingEqualsTheFullSearch) {
  std::vector<TVector3D> pts;
  uint32_t seed = 12345;
  auto rnd = [&] { return (seed = seed * 1664525u + 1013904223u) >> 8; };
  const float steps[] = {0, 4e-7f, 9e-7f, 1.1e-6f, 2e-6f, -6e-7f, -1.3e-6f};
  for (int i = 0; i < 3000; ++i) {
    const float bx = float(rnd() % 5) * 2e-6f, by = float(rnd() % 3) * 1e-6f, bz = float(rnd() % 2) * 123.456f;
    pts.push_back({bx + steps[rnd() % 7], by + steps[rnd() % 7], bz + steps[rnd() % 7]});
  }
  pts.push_back({std::numeric_limits<float>::quiet_NaN(), 0, 0});
  pts.push_back({std::numeric_limits<float>::infinity(), 0, 0});
  pts.push_back({std::numeric_limits<float>::infinity(), 0, 0});
  pts.push_back({3e38f, -3e38f, 0});
  pts.push_back({3e38f, -3e38f, 0});
  T3DObject plain, gridded;
  TVertexGrid grid;
  std::vector<int> a, b;
  for (const TVector3D& p : pts) {
    a.push_back(plain.AddFindVertex(p.X, p.Y, p.Z));
    b.push_back(gridded.AddFindVertex(p.X, p.Y, p.Z, grid));
  }
  EXPECT_EQ(a, b);
  EXPECT_EQ(plain.VertexCount, gridded.VertexCount);
  EXPECT_LT(plain.VertexCount, int(pts.size()));  // some did merge

  // PurgeVerts against the pairwise rule: each vertex a copy of the last
  // earlier kept vertex that matches it.
  T3DObject o;
  for (const TVector3D& p : pts) o.AddVertex(p.X, p.Y, p.Z);
  o.FixLengthVerts();
  const int n = o.VertexCount;
  for (int i = 0; i + 2 < n; i += 3) o.AddFace3(i, i + 1, i + 2, {});
  o.FixLengthFaces3();
  std::vector<int> copyOf(size_t(n), -1), keptPos(size_t(n), -1);
  std::vector<TVector3D> kept;
  for (int i = 0; i < n - 1; ++i) {
    if (copyOf[size_t(i)] != -1) continue;
    for (int j = i + 1; j < n; ++j)
      if (SameVect(pts[size_t(j)], pts[size_t(i)].X, pts[size_t(i)].Y, pts[size_t(i)].Z)) copyOf[size_t(j)] = i;
  }
  for (int i = 0; i < n; ++i) {
    if (copyOf[size_t(i)] == -1) {
      keptPos[size_t(i)] = int(kept.size());
      kept.push_back(pts[size_t(i)]);
    } else {
      keptPos[size_t(i)] = keptPos[size_t(copyOf[size_t(i)])];
    }
  }
  o.PurgeVerts();
  ASSERT_EQ(o.VertexCount, int(kept.size()));
  for (int f = 0; f < o.FaceCount; ++f)
    for (int k = 0; k < 3; ++k) EXPECT_EQ(o.Faces3[size_t(f)].VertIndex[size_t(k)], keptPos[size_t(3 * f + k)]);
}
