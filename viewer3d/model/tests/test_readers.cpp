// The model view, volume view and 3DS readers over the fixtures that
// make_fixtures.py writes (regenerate them with it after a change).
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "GLmodel.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

using namespace plovit::viewer3d;
using plovit::test::TestDataDir;

namespace {
QString Fixture(const char* name) { return TestDataDir() + QStringLiteral("/data/") + QLatin1String(name); }

struct TRecView : TViewStatusApi {
  QStringList Texts;
  int Repaints = 0;
  void SetUseQuickText(bool) override {}
  void SetViewText(const QString& t) override { Texts << t; }
  void RepaintView() override { ++Repaints; }
};
struct TRecMessages : TModelMessagesApi {
  QStringList Shown;
  void ShowError(const QString& t) override { Shown << t; }
  void ShowWarning(const QString& t) override { Shown << t; }
  bool AskYesNo(const QString&) override { return true; }
};

// A vertex as it was in the file, before the model transform.
TVector3D Unmoved(const T3DModel& m, const TVector3D& v) {
  return {float(v.X / m.FactScale - m.MoveVect.X), float(v.Y / m.FactScale - m.MoveVect.Y),
          float(v.Z / m.FactScale - m.MoveVect.Z)};
}
}  // namespace

TEST(ViewFile, EveryRecordCodeGivesItsObject) {
  for (const char* file : {"every_code.m3d", "every_code_ansi.m3d"}) {
    SCOPED_TRACE(file);
    T3DModel m;
    TRecView view;
    bool atach = true;
    ASSERT_TRUE(m.LoadFromM3DFile(Fixture(file), &view, false, atach));
    EXPECT_FALSE(atach);  // the attached image does not exist
    struct Want {
      const char* name;
      TShapeMode shape;
      TRenderMode mode;
      int vertices, faces, lines;
      TByteColor colour;
    } want[] = {
        {"PolygonMesh1", smQuads, rmFaces, 12, 6, 0, {0, 255, 0}},
        {"Surface1", smSurface, rmFaces, 16, 0, 0, {0, 255, 255}},
        {"PolyFaceMesh1", smTriangles, rmFaces, 4, 3, 0, {255, 0, 255}},
        {"Solid1", smQuads, rmFaces, 4, 1, 0, {255, 0, 0}},
        {"Trace1", smQuads, rmFaces, 8, 6, 0, {255, 255, 0}},
        {"Polyline1", smLines, rmLines, 2, 0, 1, {0, 255, 0}},
        {"Spline1", smSplines, rmLines, 4, 0, 0, {0, 255, 255}},
        {"Line1", smQuads, rmFaces, 4, 1, 0, {0, 0, 255}},  // thickness 2: a wall
        {"Xline1", smLines, rmLines, 3, 0, 2, {255, 0, 255}},
        {"Ray1", smLines, rmLines, 2, 0, 1, {255, 0, 0}},
        {"Circle1", smLines, rmLines, 121, 0, 120, {255, 255, 0}},
        {"Arc1", smLines, rmLines, -1, 0, -1, {0, 255, 0}},
        {"Ellipse1", smLines, rmLines, 121, 0, 120, {0, 255, 255}},
        {"Text1", smTexts, rmFaces, 9, 0, 0, {0, 0, 0}},
        {"Image1", smQuads, rmLines, 4, 1, 0, {255, 0, 0}},
        {"Points", smPoints, rmPoints, 2, 0, 0, {0, 0, 255}},  // the colour in force at the end
        {"3DFaces", smTriangles, rmFaces, 4, 3, 0, {0, 0, 255}},
    };
    ASSERT_EQ(m.ObjectCount(), int(std::size(want)));  // "LIN " is no code
    for (int i = 0; i < m.ObjectCount(); ++i) {
      const T3DObject& o = *m.Object(i);
      const Want& w = want[i];
      SCOPED_TRACE(w.name);
      EXPECT_EQ(o.ObjectName, QLatin1String(w.name));
      EXPECT_EQ(o.ShapeMode, w.shape);
      EXPECT_EQ(o.RenderMode, w.mode);
      if (w.vertices >= 0) {
        EXPECT_EQ(o.VertexCount, w.vertices);
      }
      EXPECT_EQ(o.GetNoOfFaces(), w.faces);
      if (w.lines >= 0) {
        EXPECT_EQ(o.GetNoOfLines(), w.lines);
      }
      EXPECT_EQ(ColorToByteColor(o.Material.AllColor), w.colour);
      EXPECT_TRUE(o.Material.HasFaceColor);
      EXPECT_TRUE(o.IsMoved || o.VertexCount == 0);
    }
    // A short arc still gets at least three chords.
    EXPECT_GE(m.FindObject(QStringLiteral("Arc1"))->VertexCount, 4);
    // The polyface face with its fourth number negative is the same face.
    const T3DObject& pfm = *m.FindObject(QStringLiteral("PolyFaceMesh1"));
    EXPECT_EQ(pfm.Faces3[0].VertIndex, (TVertexIndex3{3, 1, 0}));
    EXPECT_EQ(pfm.Faces3[1].VertIndex, (TVertexIndex3{1, 3, 2}));
    EXPECT_EQ(pfm.Faces3[2].VertIndex, (TVertexIndex3{3, 2, 0}));
    // Surface knots: clamped uniform in both open directions.
    const T3DObject& srf = *m.FindObject(QStringLiteral("Surface1"));
    EXPECT_EQ(srf.UKnots, (std::vector<float>{0, 0, 0, 0, 1, 1, 1, 1}));
    // The construction line's box is its base and base + direction only.
    const T3DObject& xl = *m.FindObject(QStringLiteral("Xline1"));
    EXPECT_NEAR(Unmoved(m, xl.MaxVector).X - Unmoved(m, xl.MinVector).X, 1, 1e-3);
    // The text: names trimmed and upper-cased, the file part of the font file.
    const T3DObject& tx = *m.FindObject(QStringLiteral("Text1"));
    EXPECT_EQ(tx.Text.TextStr, QStringLiteral("AB"));
    EXPECT_EQ(tx.Text.FontName, QStringLiteral("ARIAL"));
    EXPECT_EQ(tx.Text.FontFile, QStringLiteral("ARIAL.TTF"));
    EXPECT_EQ(tx.Material.TestBgrInvCol, true);  // colour 7
    // The first point: red at (10, 20, 30) in the file's coordinates.
    const T3DObject& pts = *m.FindObject(QStringLiteral("Points"));
    EXPECT_EQ(pts.PointsColor[0], (TByteColor{255, 0, 0}));
    const TVector3D p = Unmoved(m, pts.Verts[0]);
    EXPECT_NEAR(p.X, 10, 1e-3);
    EXPECT_NEAR(p.Y, 20, 1e-3);
    EXPECT_NEAR(p.Z, 30, 1e-3);
    EXPECT_EQ(view.Texts.last(), m.Texts.SModelLoaded);
    EXPECT_TRUE(view.Texts.contains(m.Texts.SModelFonts));
  }
}

TEST(ViewFile, NumberedNamesAndTheMeshTrailingLine) {
  const QStringList lines = {"VIEWFILE", "LIN", "1", "0", "0", "0", "1", "0", "0", "0", "1", "0", "0",
                             "PGM", "1", "0", "1", "0", "4", "0", "0", "0", "1", "LIN",  // M = 0: the trailing line is read
                             "LIN", "1", "0", "0", "0", "1", "0", "0", "0", "1", "0", "0",
                             "PGM", "1", "0", "1", "3", "4", "0", "0", "0", "1"};
  QStringList full = lines;
  for (int i = 0; i < 12; ++i) full << QString::number(i % 4) << QString::number(i / 4) << "0";
  full << "END";
  T3DModel m;
  bool atach = false;
  ASSERT_TRUE(m.LoadFromM3DLines(full, nullptr, true, atach));
  ASSERT_EQ(m.ObjectCount(), 4);
  EXPECT_EQ(m.Object(0)->ObjectName, QStringLiteral("Line1"));
  EXPECT_EQ(m.Object(1)->ObjectName, QStringLiteral("PolygonMesh1"));
  EXPECT_EQ(m.Object(1)->VertexCount, 0);
  EXPECT_EQ(m.Object(2)->ObjectName, QStringLiteral("Line2"));
  // Closed in N: 3 rows of 4 give 2 x 4 quadrilaterals.
  EXPECT_EQ(m.Object(3)->FaceCount, 8);
  EXPECT_EQ(m.Object(3)->VertexCount, 12);
}

TEST(ViewFile, WrongFirstLineOrMissingFileReadsNothing) {
  T3DModel m;
  bool atach = false;
  EXPECT_FALSE(m.LoadFromM3DLines({"VIEWFILE ", "PNT"}, nullptr, false, atach));
  EXPECT_FALSE(m.LoadFromM3DFile(Fixture("no_such.m3d"), nullptr, false, atach));
  EXPECT_TRUE(m.LoadFromM3DLines({}, nullptr, false, atach));
  EXPECT_EQ(m.ObjectCount(), 0);
}

TEST(ViewFile, HostileCountsAndFaceNumbersAreRefused) {
  T3DModel m;
  bool atach = false;
  ASSERT_TRUE(m.LoadFromM3DFile(Fixture("hostile.m3d"), nullptr, false, atach));
  ASSERT_EQ(m.ObjectCount(), 2);
  const T3DObject& pfm = *m.Object(0);
  // Only the face whose numbers all name vertices is kept.
  ASSERT_EQ(pfm.FaceCount, 1);
  EXPECT_EQ(pfm.Faces3[0].VertIndex, (TVertexIndex3{2, 1, 0}));
  EXPECT_EQ(m.DroppedFacesM3D, 2);
  // 65536 x 65536 vertices in a file of three lines: nothing is allocated.
  EXPECT_EQ(m.Object(1)->VertexCount, 0);
  EXPECT_EQ(m.Object(1)->FaceCount, 0);
}

TEST(ViewFile, HugeArcsAreCutIntoBoundedChordCounts) {
  // Radius 1e7 with chords of area 0.01 would be about 600000 points.
  const QStringList lines = {"VIEWFILE", "CRC", "1", "0", "0", "0", "1", "0", "0", "0", "1e7",
                             "PLY", "1", "0", "0", "0", "0", "1", "-1e7", "0", "0", "0", "0", "1",
                             "1e7", "0", "0", "0", "0", "0", "END"};
  T3DModel m;
  bool atach = false;
  ASSERT_TRUE(m.LoadFromM3DLines(lines, nullptr, false, atach));
  ASSERT_EQ(m.ObjectCount(), 2);
  EXPECT_EQ(m.Object(0)->VertexCount, 100001);
  EXPECT_LE(m.Object(1)->VertexCount, 100001);
  EXPECT_GE(m.Object(1)->VertexCount, 100000);
}

TEST(VolFile, PrismsBecomeCutAndFillObjects) {
  struct Case {
    const char* file;
    bool result;
    int objects, plusVerts, plusFaces, minusFaces;
  } cases[] = {
      {"vol_plus.vol", true, 1, 6, 8, 0},
      {"vol_both.vol", true, 2, 12, 16, 8},
      {"vol_none.vol", false, 0, 0, 0, 0},
      {"vol_short.vol", true, 1, 6, 8, 0},  // two thousand million prisms claimed, one there
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    T3DModel m;
    TRecView view;
    EXPECT_EQ(m.LoadFromVolFile(Fixture(c.file), &view), c.result);
    ASSERT_EQ(m.ObjectCount(), c.objects);
    if (c.objects == 0) continue;
    const T3DObject& plus = *m.Object(0);
    EXPECT_EQ(plus.ObjectName, QStringLiteral("VOL+"));
    EXPECT_EQ(plus.VertexCount, c.plusVerts);
    EXPECT_EQ(plus.FaceCount, c.plusFaces);
    EXPECT_EQ(plus.Faces3[0].Color, (TByteColor{255, 0, 0}));
    EXPECT_EQ(plus.RenderSide, rfFrontAndBack);
    EXPECT_FALSE(plus.Material.TestBgrInvCol);
    if (c.objects == 2) {
      EXPECT_EQ(m.Object(1)->ObjectName, QStringLiteral("VOL-"));
      EXPECT_EQ(m.Object(1)->FaceCount, c.minusFaces);
      EXPECT_EQ(m.Object(1)->Material.AllColor, BytesToColor(0, 0, 255));
      EXPECT_EQ(m.Volume.VolCase, 2);
      EXPECT_DOUBLE_EQ(m.Volume.VolResults[1], -3);
      EXPECT_TRUE(view.Texts.contains(m.Texts.SVolumeReading + " (-)"));
    }
  }
  T3DModel m;
  EXPECT_FALSE(m.LoadFromVolLines({"VIEWFILE"}, nullptr));
}

TEST(File3DS, ObjectsMaterialsAndVersion) {
  T3DModel m;
  TRecMessages msg;
  m.Messages = &msg;
  ASSERT_TRUE(m.LoadFrom3DSFile(Fixture("two_objects.3ds")));
  ASSERT_EQ(m.ObjectCount(), 2);
  const T3DObject& box = *m.Object(0);
  EXPECT_EQ(box.ObjectName, QStringLiteral("Box"));
  EXPECT_EQ(box.VertexCount, 4);
  EXPECT_EQ(box.FaceCount, 2);
  EXPECT_EQ(box.TexVertexCount, 4);
  EXPECT_EQ(box.RenderSide, rfFrontAndBack);
  EXPECT_EQ(box.Faces3[1].VertIndex, (TVertexIndex3{0, 2, 3}));
  // The faces keep the silver they had when read; the material comes after.
  EXPECT_EQ(box.Faces3[0].Color, (TByteColor{192, 192, 192}));
  EXPECT_EQ(box.Material.MaterialName, QStringLiteral("Red"));
  EXPECT_EQ(box.Material.AllColor, BytesToColor(255, 0, 0));  // no texture store: the diffuse colour
  EXPECT_FLOAT_EQ(box.Material.Shininess, 64);
  EXPECT_FLOAT_EQ(box.Material.Ambient.Vector.Blue, 0);  // black without a texture
  EXPECT_FALSE(box.Material.HasTexture);
  EXPECT_EQ(box.Material.MaterialFile, QStringLiteral("brick.png"));
  // Names are matched case-sensitively: "red" is the green material.
  EXPECT_EQ(m.Object(1)->Material.AllColor, BytesToColor(0, 255, 0));
  EXPECT_TRUE(m.Warnings3DS.isEmpty());
  EXPECT_TRUE(m.IsTransfCalculated());

  T3DModel v4;
  v4.Messages = &msg;
  EXPECT_TRUE(v4.LoadFrom3DSFile(Fixture("version4.3ds")));
  EXPECT_EQ(v4.ObjectCount(), 0);
  EXPECT_EQ(msg.Shown.last(), v4.Texts.SMsgVersion3DS);
  T3DModel none;
  EXPECT_FALSE(none.LoadFrom3DSFile(Fixture("every_code.m3d")));
  EXPECT_FALSE(none.LoadFrom3DSFile(Fixture("no_such.3ds")));
}

// Colours and percentages written as floats are read as floats; a colour
// out of 0..1 (or not a number) is held to the range.
TEST(File3DS, FloatColoursAndPercentages) {
  // With its texture loaded the object keeps the material's every colour.
  struct TAnyTexture : TTextureStoreApi {
    bool AddTexureFile(QString&) override { return true; }
    bool HasTextureFile(const QString&) const override { return true; }
    bool GetTexture(const QString&, uint32_t& gen, int& w, int& h) const override {
      gen = 1, w = h = 8;
      return true;
    }
  } store;
  T3DModel m;
  m.Textures = &store;
  ASSERT_TRUE(m.LoadFrom3DSFile(Fixture("float_colour.3ds")));
  ASSERT_EQ(m.ObjectCount(), 1);
  const TMaterial& mat = m.Object(0)->Material;
  EXPECT_EQ(mat.MaterialName, QStringLiteral("Float"));
  const struct {
    const TVector4f& V;
    float R, G, B;
  } cases[] = {{mat.Ambient.Vector, 0.2f, 0.4f, 0.6f},  // the first of 0010 and 0013
               {mat.Diffuse.Vector, 1.f, 0.f, 0.5f},
               {mat.Specular.Vector, 1.f, 0.f, 0.f}};
  for (const auto& c : cases) {
    EXPECT_NEAR(c.V.Red, c.R, 1e-6);
    EXPECT_NEAR(c.V.Green, c.G, 1e-6);
    EXPECT_NEAR(c.V.Blue, c.B, 1e-6);
    EXPECT_FLOAT_EQ(c.V.Alpha, 1.f);
  }
  EXPECT_TRUE(mat.HasTexture);
  EXPECT_FLOAT_EQ(mat.Shininess, 64);
}

// A file written without its version chunks (no 0002 in the root, no 3D3E
// before the first object) shows its mesh; a file with no object says so.
TEST(File3DS, AFileWithoutVersionChunksShowsItsMesh) {
  T3DModel m;
  ASSERT_TRUE(m.LoadFrom3DSFile(Fixture("no_version.3ds")));
  ASSERT_EQ(m.ObjectCount(), 1);
  EXPECT_EQ(m.Object(0)->ObjectName, QStringLiteral("Plane"));
  EXPECT_EQ(m.Object(0)->VertexCount, 4);
  EXPECT_EQ(m.Object(0)->FaceCount, 2);
  EXPECT_EQ(m.Object(0)->Faces3[1].VertIndex, (TVertexIndex3{0, 2, 3}));
  EXPECT_TRUE(m.Warnings3DS.isEmpty()) << m.Warnings3DS.join('|').toStdString();
  // The same file without its object, and a root without an editor chunk.
  QFile f(Fixture("no_version.3ds"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray all = f.readAll();
  QByteArray editorOnly = all.left(12);
  editorOnly[2] = 12, editorOnly[3] = 0, editorOnly[4] = 0, editorOnly[5] = 0;
  editorOnly[8] = 6, editorOnly[9] = 0, editorOnly[10] = 0, editorOnly[11] = 0;
  const QByteArray rootOnly = QByteArray::fromHex("4D4D06000000");
  for (const auto& [bytes, word] : {std::pair{editorOnly, "holds no object"}, {rootOnly, "no 3D editor chunk"}}) {
    T3DModel empty;
    ASSERT_TRUE(empty.LoadFrom3DSBytes(bytes));
    EXPECT_EQ(empty.ObjectCount(), 0);
    ASSERT_EQ(empty.Warnings3DS.size(), 1);
    EXPECT_TRUE(empty.Warnings3DS[0].contains(QLatin1String(word))) << empty.Warnings3DS[0].toStdString();
  }
}

TEST(File3DS, DamagedFilesLoadWhatIsValidWithAWarning) {
  T3DModel bad;
  ASSERT_TRUE(bad.LoadFrom3DSFile(Fixture("bad_index.3ds")));
  ASSERT_EQ(bad.ObjectCount(), 1);
  EXPECT_EQ(bad.Object(0)->FaceCount, 1);
  ASSERT_EQ(bad.Warnings3DS.size(), 1);
  EXPECT_TRUE(bad.Warnings3DS[0].startsWith(QStringLiteral("2 faces")));
  T3DModel shortChunk;
  ASSERT_TRUE(shortChunk.LoadFrom3DSFile(Fixture("short_chunk.3ds")));
  ASSERT_EQ(shortChunk.ObjectCount(), 1);
  EXPECT_EQ(shortChunk.Object(0)->FaceCount, 1);  // 50 claimed
  EXPECT_EQ(shortChunk.Warnings3DS.size(), 2);
  // Every cut of a valid file loads without reading past its end.
  QFile f(Fixture("two_objects.3ds"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray all = f.readAll();
  for (int n = 0; n < all.size(); ++n) {
    T3DModel m;
    m.LoadFrom3DSBytes(all.left(n));
  }
}
