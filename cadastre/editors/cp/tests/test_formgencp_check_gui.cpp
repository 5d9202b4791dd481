// The CP editor under a real X server with a window manager, tried as a new
// user would: a work with errors opened, "Verificare date CP" clicked, the
// check window docked right with the messages, its picture at the default
// size kept for a person to look at (96 and 144 DPI), Escape closing it.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "AncpiTestKit.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace plovit::cadastre::gui {
namespace {

using GenCPCheckRun = ancpitest::AncpiFixture;

TEST_F(GenCPCheckRun, ErrorsShownDockedRightAndEscapeCloses) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  ancpitest::TAncpiWork w;
  ancpitest::FillCpWork(w);
  w.info.NrLucr = QStringLiteral("77");
  // The fixture's land is not a square of its legal area: the checks give
  // messages.
  TAncpiXmlFile x;
  const QString work = dir.filePath("Lucrare.cpxml");
  ASSERT_TRUE(x.SetAllData(work, w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info));
  {
    QFile f(work);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(x.SaveToBytes());
  }
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/gencp_check_probe");
  const test::TRunPictures pictures(QStringLiteral("gencp-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (const auto& [dpi, scale] : {std::pair{96, "1"}, std::pair{144, "1.5"}}) {
    const QString png = shots + QStringLiteral("/gencp-check-%1.png").arg(dpi);
    const QString res = dir.filePath(QStringLiteral("result-%1.txt").arg(dpi));
    QFile::remove(png);
    const QString script = QStringLiteral("pl_openbox || exit 1; \"%1\" \"%2\" \"%3\" \"%4\"; "
                                          "echo RC=$?; kill $wm 2>/dev/null; exit 0")
                               .arg(probe, work, png, res);
    const test::ProcResult r = test::RunScriptUnderX("-screen 0 1600x1200x24 -dpi 96", script, {}, 120000,
        QStringList{"QT_QPA_PLATFORM=xcb", QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale),
                    "PLOVIT_RUNTIME_DIR=" + dir.path()});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    const int messages = text.section(u'\n', 0, 0).section(u' ', 1).toInt();
    EXPECT_GT(messages, 1) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains("docked 1")) << text.toStdString();
    EXPECT_TRUE(text.contains("closed 1")) << text.toStdString();
    EXPECT_GT(QFileInfo(png).size(), 0);
  }
}


// Docked under the property frame on a 1366x768 screen, at scale 1 and 1.5,
// each after the window was used at the other scale (one program folder):
// the verdict is in view whole and the list keeps two whole lines in view,
// whatever room the property frame asks for.
TEST_F(GenCPCheckRun, VerdictAndTheFirstLinesInViewUnderThePropertyFrame) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  ancpitest::TAncpiWork w;
  ancpitest::FillCpWork(w);
  w.info.NrLucr = QStringLiteral("78");
  TAncpiXmlFile x;
  const QString work = dir.filePath("Lucrare.cpxml");
  ASSERT_TRUE(x.SetAllData(work, w.aut, &w.persons, &w.deeds, nullptr, nullptr, &w.imobile, &w.info));
  {
    QFile f(work);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(x.SaveToBytes());
  }
  const QString prog = dir.filePath("prog");
  ASSERT_TRUE(QDir().mkpath(prog));
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/gencp_check_probe");
  const test::TRunPictures pictures(QStringLiteral("gencp-shots"));
  ASSERT_TRUE(pictures.isValid());
  int run = 0;
  for (const char* scale : {"1", "1.5", "1"}) {
    const QString png = pictures.path() + QStringLiteral("/gencp-check-bottom-%1-%2.png").arg(++run).arg(scale);
    const QString res = dir.filePath(QStringLiteral("bottom-%1.txt").arg(run));
    const QString script = QStringLiteral("pl_openbox || exit 1; \"%1\" \"%2\" \"%3\" \"%4\" \"%5\" 2; "
                                          "echo RC=$?; kill $wm 2>/dev/null; exit 0")
                               .arg(probe, work, png, res, prog);
    const test::ProcResult r = test::RunScriptUnderX("-screen 0 1366x768x24 -dpi 96", script, {}, 120000,
        QStringList{"QT_QPA_PLATFORM=xcb", QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale),
                    "PLOVIT_RUNTIME_DIR=" + dir.path()});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("docked 2")) << scale << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("verdict Date invalide   Număr mesaje de eroare: ")))
        << scale << text.toStdString();
    EXPECT_TRUE(text.contains("verdictShown 1")) << scale << text.toStdString();
    const int rows = text.section(QStringLiteral("rows "), 1).section(u'\n', 0, 0).toInt();
    EXPECT_GE(rows, 2) << scale << text.toStdString();
  }
}

}  // namespace
}  // namespace plovit::cadastre::gui
