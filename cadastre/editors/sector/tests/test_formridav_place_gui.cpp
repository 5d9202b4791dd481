// The sector editor's arrangements with a simulated CAD under a real X
// server and a window manager: each arrangement button pressed with the
// mouse puts the CAD window (read back from the bus) and the editor at the
// tiling's rectangles, the other arrangement and the edge buttons locked
// meanwhile; the release puts both back; closing the editor while arranged
// gives the CAD its rectangle back.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace plovit::cadastre {
namespace {

TEST(RidAVPlaceRun, ArrangementsWithTheCadAndBack) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/ridav_place_probe");
  QTemporaryDir dir;
  const QString res = dir.filePath(QStringLiteral("result.txt"));
  // A stale HANDLE line of an earlier run is never read: the output file is
  // made anew.
  const QString script =
      QStringLiteral(
          "rm -f \"%2/cad.out\"; \"%1/cadsim\" --log \"%2/cad.log\" --transcript \"%2/cad.txt\" --timeout 60 > "
          "\"%2/cad.out\" 2>&1 & cad=$!; pl_until 30 'the line HANDLE in %2/cad.out' grep -q HANDLE \"%2/cad.out\"; h=$(sed -n 's/^HANDLE //p' \"%2/cad.out\"); "
          "timeout 55 \"%3\" \"%2\" \"%4\" \"$h\"; echo RC=$?; kill $cad 2>/dev/null; true")
          .arg(test::BinDir(), dir.path(), probe, res);
  const test::ProcResult r = test::RunUnderWindowManager(
      script, QStringLiteral("1600x1200x24"),
      {QStringLiteral("QT_SCALE_FACTOR=1"), "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
  QFile f(res);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
  const QString text = QString::fromUtf8(f.readAll());
  for (const char* line : {"updown 1\n", "updownlocked 1\n", "updownback 1\n", "side 1\n", "sidelocked 1\n",
                           "sideback 1\n", "closearranged 1\n", "closed 1\n", "closecad 1\n"})
    EXPECT_TRUE(text.contains(QLatin1String(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
  // Above and below: both windows take the larger of the two widths (the
  // CAD is 900 wide), each half of the 1200.
  const auto ud = QRegularExpression(R"(updownwant 0,0,(\d+),600 0,600,(\d+),600\n)").match(text);
  ASSERT_TRUE(ud.hasMatch()) << text.toStdString();
  EXPECT_EQ(ud.captured(1), ud.captured(2));
  EXPECT_GE(ud.captured(1).toInt(), 900);
  // Side by side: the editor's share is below its least width, so it keeps
  // that width at the right end and the CAD's right edge meets it.
  const auto sd = QRegularExpression(R"(sidewant 0,0,(\d+),1200 (\d+),0,(\d+),1200\n)").match(text);
  ASSERT_TRUE(sd.hasMatch()) << text.toStdString();
  EXPECT_EQ(sd.captured(1).toInt(), sd.captured(2).toInt());
  EXPECT_EQ(sd.captured(2).toInt() + sd.captured(3).toInt(), 1600) << text.toStdString();
  EXPECT_LT(sd.captured(1).toInt(), 900) << "the CAD did not give way";
}

}  // namespace
}  // namespace plovit::cadastre
