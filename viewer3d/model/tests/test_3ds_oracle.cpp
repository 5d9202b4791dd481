// Our 3DS reader against a second reader (assimp info): the same number of
// faces and vertices used by faces in the valid fixtures.
#include <gtest/gtest.h>

#include <QRegularExpression>

#include "GLmodel.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

using namespace plovit::viewer3d;

namespace {
int AssimpCount(const QString& out, const char* what) {
  const QRegularExpression re(QStringLiteral("^%1:\\s+(\\d+)").arg(QLatin1String(what)), QRegularExpression::MultilineOption);
  const auto m = re.match(out);
  return m.hasMatch() ? m.captured(1).toInt() : -1;
}
}  // namespace

TEST(File3DSOracle, FaceCountsAgreeWithASecondReader) {
  PLOVIT_REQUIRE_TOOL("assimp");
  // no_version.3ds: written without the file's and the editor's version
  // chunks.
  for (const char* name : {"two_objects.3ds", "no_version.3ds"}) {
    SCOPED_TRACE(name);
    const QString file = plovit::test::TestDataDir() + QStringLiteral("/data/") + QLatin1String(name);
    const auto r = plovit::test::Run(QStringLiteral("assimp"), {QStringLiteral("info"), file});
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    const QString out = QString::fromUtf8(r.out);
    T3DModel m;
    ASSERT_TRUE(m.LoadFrom3DSFile(file));
    ASSERT_GT(m.ObjectCount(), 0);
    EXPECT_GT(m.GetNoOfFaces(false), 0);
    EXPECT_EQ(m.GetNoOfFaces(false), AssimpCount(out, "Faces"));
    // assimp splits a mesh by material and gives every face its own corners,
    // except in a mesh without materials, whose corners it keeps.
    if (QLatin1String(name) == QLatin1String("two_objects.3ds"))
      EXPECT_EQ(3 * m.GetNoOfFaces(false), AssimpCount(out, "Vertices"));
    else
      EXPECT_EQ(m.Object(0)->VertexCount, AssimpCount(out, "Vertices"));
  }
}
