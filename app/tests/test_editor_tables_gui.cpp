// The editors' tables on a laptop's screen (1366x768) under a window
// manager, at scale 1 and at scale 1.5, the messages window under the tables
// as a fresh program folder shows it (editor_panels_probe rows): the UAT's,
// the sector's, the multiple cadastre's table and the CP editor's holders,
// deeds, coordinates, land and buildings tables. Each, once the panels around
// it are scrolled to it, is wholly shown with room for at least five whole
// rows, and the window lies on the screen.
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

class EditorTablesAtScale : public ::testing::TestWithParam<const char*> {};

TEST_P(EditorTablesAtScale, FiveWholeRowsInEveryEditorsTables) {
  for (const char* tool : {"Xvfb", "openbox"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog"), home = dir.filePath("home"), work = dir.filePath("work");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  QDir().mkpath(home);
  QDir().mkpath(work);
  const QString probe = prog + "/app_editor_panels_probe";
  ASSERT_TRUE(QFile::copy(QDir::cleanPath(plovit::test::BinDir() + "/../tests/app_editor_panels_probe"), probe));
  const QString result = dir.filePath("result.txt");
  const QString script = QStringLiteral("\"%1\" rows '%2' '%3' '%4' > '%5/probe.out' 2>&1; echo RC=$?")
                             .arg(probe, prog, work, result, dir.path());
  const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
      script, QStringLiteral("1366x768x24 -dpi 96"),
      {"QT_SCALE_FACTOR=" + QString::fromLatin1(GetParam()), "HOME=" + home, "PLOVIT_RUNTIME_DIR=" + dir.path(),
       "PLOVIT_BUS_DIR=" + dir.filePath("bus")},
      200000);
  const QString text = Read(result), all = text + "\n---\n" + Read(dir.filePath("probe.out"));
  ASSERT_TRUE(r.finished) << r.err.toStdString() << all.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << all.toStdString();
  const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
  for (const char* editor : {"uat", "sector", "multicad", "cp-XStringGridPers", "cp-XStringGridActe", "cp-XStringGridCoo",
                             "cp-XStringGridTeren", "cp-XStringGridConstr"}) {
    const QString name = QString::fromLatin1(editor);
    EXPECT_TRUE(lines.contains("step " + name + " ok")) << editor << "\n" << all.toStdString();
    const QStringList rows = lines.filter(QRegularExpression("^rows " + name + " \\d+$"));
    ASSERT_EQ(rows.size(), 1) << editor << "\n" << all.toStdString();
    EXPECT_GE(rows.first().section(u' ', 2).toInt(), 5) << editor << " at scale " << GetParam() << "\n" << all.toStdString();
    // The window (its frame) on the screen.
    const QStringList w = lines.filter(QRegularExpression("^window " + name + " "));
    ASSERT_EQ(w.size(), 1) << all.toStdString();
    const QStringList v = w.first().split(u' ');
    ASSERT_EQ(v.size(), 8) << w.first().toStdString();
    EXPECT_GE(v[2].toInt(), 0) << w.first().toStdString();
    EXPECT_GE(v[3].toInt(), 0) << w.first().toStdString();
    EXPECT_LE(v[2].toInt() + v[4].toInt(), v[6].toInt()) << w.first().toStdString();
    EXPECT_LE(v[3].toInt() + v[5].toInt(), v[7].toInt()) << w.first().toStdString();
  }
  for (const QString& l : lines)
    if (l.startsWith("box ") || l.startsWith("registers ")) ADD_FAILURE() << l.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Scales, EditorTablesAtScale, ::testing::Values("1", "1.5"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param) == "1" ? std::string("Scale1") : std::string("Scale1_5");
                         });

}  // namespace
