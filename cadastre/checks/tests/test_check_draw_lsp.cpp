// The contour and zone scripts run in the simulated CAD: one closed
// polyline per outline, in its colour, on the current layer.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "CheckDrawLsp.h"
#include "CheckTestKit.h"
#include "PlovitTest.h"

namespace plovit::cadastre {
namespace {

using namespace checktest;

QString RunInCad(const QString& script) {
  QTemporaryDir dir;
  const QString dump = dir.filePath("dump.txt");
  const auto r = test::Run(test::BinDir() + "/cadsim", {"--batch", "--dump", dump, script});
  EXPECT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString();
  QFile d(dump);
  if (!d.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(d.readAll());
}

TEST(CheckDrawLsp, ContourOfARunIsOneClosedPolyline) {
  TCheckGridCP c;
  TImobile im;
  im.FOperType = 11;
  im.Add(LandProperty(kImobNou, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  im.Add(LandProperty(kImobNou, {{10, 0}, {10, 10}, {20, 10}, {20, 0}}));
  c.SetImobile(im);
  RunAndWait(c);
  ASSERT_GT(c.PolyContur().Count(), 3);
  QTemporaryDir dir;
  const QString lsp = dir.filePath("Entities.lsp");
  ASSERT_TRUE(WritePolysLsp(lsp, {&c.PolyContur()}, kContourColor, true));
  const QString dump = RunInCad(lsp);
  EXPECT_EQ(dump.count(QStringLiteral("POLYLINE")), 1) << dump.toStdString();
  EXPECT_EQ(dump.count(QStringLiteral(" VERTEX")), c.PolyContur().Count()) << dump.toStdString();
  // Closed and 3D (70=9), on the current layer.
  EXPECT_TRUE(dump.contains(QStringLiteral("POLYLINE 8=\"0\" 66=1 70=9"))) << dump.toStdString();
}

TEST(CheckDrawLsp, ZonesAreOnePolylineEach) {
  TPoly2D a, b;
  for (auto [x, y] : TPts{{0, 0}, {0, 1}, {1, 1}}) a.AddPoint(x, y);
  for (auto [x, y] : TPts{{5, 5}, {5, 6}, {6, 6}, {6, 5}}) b.AddPoint(x, y);
  QTemporaryDir dir;
  const QString lsp = dir.filePath("Entities.lsp");
  ASSERT_TRUE(WritePolysLsp(lsp, {&a, &b}, kZoneColor, false));
  const QString dump = RunInCad(lsp);
  EXPECT_EQ(dump.count(QStringLiteral("POLYLINE")), 2) << dump.toStdString();
  EXPECT_EQ(dump.count(QStringLiteral(" VERTEX")), 7);
  EXPECT_EQ(dump.count(QStringLiteral("POLYLINE 8=\"0\" 62=10 66=1 70=9")), 2) << dump.toStdString();
  EXPECT_FALSE(WritePolysLsp(lsp, {}, kZoneColor, false));
}

}  // namespace
}  // namespace plovit::cadastre
