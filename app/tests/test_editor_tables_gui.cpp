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

// The multiple cadastre's command rows: no button cut by the box's edge, no
// blank strip kept under the rows, and, when not all rows are in view, the
// wheel over a button scrolls them (to whole rows again).
void ExpectWholeCommandRows(const QStringList& lines, const std::string& where) {
  const QStringList cmd = lines.filter(QRegularExpression("^commands "));
  ASSERT_EQ(cmd.size(), 1) << where << "\n" << lines.join('\n').toStdString();
  const QRegularExpressionMatch m =
      QRegularExpression("^commands cut (\\d+) unused (\\d+) view (\\d+) of (\\d+)$").match(cmd.first());
  ASSERT_TRUE(m.hasMatch()) << cmd.first().toStdString();
  EXPECT_EQ(m.captured(1).toInt(), 0) << cmd.first().toStdString() << where;
  EXPECT_EQ(m.captured(2).toInt(), 0) << cmd.first().toStdString() << where;
  if (m.captured(3).toInt() < m.captured(4).toInt()) {
    const QStringList wheel = lines.filter(QRegularExpression("^commandswheel "));
    ASSERT_EQ(wheel.size(), 1) << where;
    EXPECT_EQ(wheel.first(), QStringLiteral("commandswheel ok cut 0"))
        << where << "\n" << lines.filter(QRegularExpression("^commands")).join('\n').toStdString();
  }
}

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
    if (l.startsWith("box ") || l.startsWith("registers ") || l.startsWith("sideways ")) ADD_FAILURE() << l.toStdString();
  ExpectWholeCommandRows(lines, std::string(" at scale ") + GetParam());
}

// The windows used at one scale, then opened again at the other with the
// sizes and places they were closed with (one program folder): each window
// fitted to the screen at the scale it opens at, its tables with their five
// whole rows, its client not scrolling sideways, its frame on the screen.
TEST_P(EditorTablesAtScale, FiveWholeRowsAfterTheWindowsWereUsedAtTheOtherScale) {
  for (const char* tool : {"Xvfb", "openbox"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString prog = dir.filePath("prog"), home = dir.filePath("home"), work = dir.filePath("work");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  QDir().mkpath(home);
  QDir().mkpath(work);
  const QString probe = prog + "/app_editor_panels_probe";
  ASSERT_TRUE(QFile::copy(QDir::cleanPath(plovit::test::BinDir() + "/../tests/app_editor_panels_probe"), probe));
  const QString other = QString::fromLatin1(GetParam()) == QLatin1String("1") ? QStringLiteral("1.5") : QStringLiteral("1");
  int run = 0;
  for (const QString& scale : {other, QString::fromLatin1(GetParam())}) {
    const QString result = dir.filePath(QStringLiteral("result-%1.txt").arg(++run));
    const QString script = QStringLiteral("\"%1\" rows '%2' '%3' '%4' > '%5/probe-%6.out' 2>&1; echo RC=$?")
                               .arg(probe, prog, work, result, dir.path())
                               .arg(run);
    const plovit::test::ProcResult r = plovit::test::RunUnderWindowManager(
        script, QStringLiteral("1366x768x24 -dpi 96"),
        {"QT_SCALE_FACTOR=" + scale, "HOME=" + home, "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")},
        200000);
    const QString text = Read(result), all = text + "\n---\n" + Read(dir.filePath(QStringLiteral("probe-%1.out").arg(run)));
    ASSERT_TRUE(r.finished) << r.err.toStdString() << all.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << all.toStdString();
    if (run == 1) continue;  // the first run only leaves its sizes
    const QStringList lines = text.split(u'\n', Qt::SkipEmptyParts);
    for (const char* editor : {"uat", "sector", "multicad", "cp-XStringGridPers", "cp-XStringGridActe",
                               "cp-XStringGridCoo", "cp-XStringGridTeren", "cp-XStringGridConstr"}) {
      const QString name = QString::fromLatin1(editor);
      const QStringList rows = lines.filter(QRegularExpression("^rows " + name + " \\d+$"));
      ASSERT_EQ(rows.size(), 1) << editor << "\n" << all.toStdString();
      EXPECT_GE(rows.first().section(u' ', 2).toInt(), 5) << editor << " at scale " << scale.toStdString() << "\n"
                                                          << all.toStdString();
      const QStringList w = lines.filter(QRegularExpression("^window " + name + " "));
      ASSERT_EQ(w.size(), 1) << all.toStdString();
      const QStringList v = w.first().split(u' ');
      ASSERT_EQ(v.size(), 8) << w.first().toStdString();
      EXPECT_GE(v[2].toInt(), 0) << w.first().toStdString();
      EXPECT_GE(v[3].toInt(), 0) << w.first().toStdString();
      EXPECT_LE(v[2].toInt() + v[4].toInt(), v[6].toInt()) << w.first().toStdString();
      EXPECT_LE(v[3].toInt() + v[5].toInt(), v[7].toInt()) << w.first().toStdString();
    }
    ExpectWholeCommandRows(lines, " at scale " + scale.toStdString() + " after the other");
    for (const QString& l : lines)
      if (l.startsWith("box ") || l.startsWith("sideways ") || l.startsWith("cut "))
        ADD_FAILURE() << l.toStdString() << " at scale " << scale.toStdString() << "\n" << text.toStdString();
  }
}

INSTANTIATE_TEST_SUITE_P(Scales, EditorTablesAtScale, ::testing::Values("1", "1.5"),
                         [](const ::testing::TestParamInfo<const char*>& i) {
                           return std::string(i.param) == "1" ? std::string("Scale1") : std::string("Scale1_5");
                         });

}  // namespace
