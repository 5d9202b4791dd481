// The mouse wheel over the panels of every editor of a work (CP, multiple
// cadastre, sector, UAT), from a fresh program folder under a real X server
// (1366x768) with a window manager (wheel_panels_probe): the pointer put over
// each list box, date, spin and number edit of the open panels, the wheel
// turned down and up there, the keyboard focus elsewhere. Every value stays
// as it was: the wheel scrolls, it picks nothing.
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST(WheelOverPanels, NoValueOfAnyEditorChangesUnderTheWheel) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog"), home = dir.filePath("home"), work = dir.filePath("work");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  QDir().mkpath(home);
  QDir().mkpath(work);
  const QString probe = prog + "/app_editor_panels_probe";
  ASSERT_TRUE(QFile::copy(QDir::cleanPath(plovit::test::BinDir() + "/../tests/app_editor_panels_probe"), probe));
  const QString result = dir.filePath("result.txt");
  const QString script =
      QStringLiteral("\"%1\" wheel '%2' '%3' '%4' > '%5/probe.out' 2>&1; echo RC=$?").arg(probe, prog, work, result, dir.path());
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
      script, QStringLiteral("1366x768x24 -dpi 96"),
      {"HOME=" + home, "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_BUS_DIR=" + dir.filePath("bus")}, 280000);
  const QString text = Read(result), all = text + "\n---\n" + Read(dir.filePath("probe.out"));
  ASSERT_TRUE(r.finished) << r.err.toStdString() << all.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << all.toStdString();
  const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
  for (const char* step : {"uat-picked", "uat", "sector", "multicad", "cp"})
    EXPECT_TRUE(lines.contains(QStringLiteral("step %1 ok").arg(QLatin1String(step)))) << step << "\n" << all.toStdString();
  QStringList wrong;
  for (const QString& l : lines)
    if (l.startsWith("changed ") || l.startsWith("box ") || l.startsWith("registers ")) wrong << l;
  EXPECT_TRUE(wrong.isEmpty()) << wrong.join(u'\n').toStdString() << "\n---\n" << all.toStdString();
  // Each editor had controls under the wheel.
  for (const char* editor : {"uat", "sector", "multicad", "cp"})
    EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral("^rolled %1 [1-9]").arg(QLatin1String(editor)))).isEmpty())
        << editor << "\n" << all.toStdString();
}

}  // namespace
