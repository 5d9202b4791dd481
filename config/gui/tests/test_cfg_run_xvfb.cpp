// `Plovit CFG` as the CAD starts it, under a real X server with a window
// manager and the simulated CAD: the dialog announces its window (102),
// Enter pressed through the X server is OK, and the run ends by asking the
// CAD to reload the configuration (100 "(SetPlovCfg)") before handing the
// CAD window back.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "PlovCfgFile.h"
#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"

TEST(CfgRun, EnterInTheRealWindowIsOkAndTheCadIsAskedToReload) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString bin = plovit::test::BinDir(), prog = dir.filePath("prog");
  // A copy of the program folder, so that the run writes its own files.
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  for (const char* f : {"Pnt.dwg", "CartEx.dwg"})
    if (!QFileInfo::exists(QDir(prog).filePath(f))) plovit::test::Touch(QDir(prog).filePath(f));
  QDir(prog).mkdir("Symb1000");
  {
    plovit::frame::TPlovCfgFile cfg(prog + '/');
    cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
    cfg.SetReal("CfgPlan", "scpl", 500);
    ASSERT_TRUE(cfg.WriteCfgToFile(QDir(prog).filePath("Plovit.cfg")));
  }
  const QString cadLog = dir.filePath("cad.log"), scen = dir.filePath("scenario.txt");
  plovit::test::Touch(scen);
  const QString script = QStringLiteral(
      "pl_openbox || exit 1; "
      "rm -f \"%4/cad.out\"; \"%1/cadsim\" --log \"%2\" --scenario \"%3\" --timeout 60 > \"%4/cad.out\" 2>&1 & cad=$!; "
      "pl_until 30 'the line HANDLE in %4/cad.out' grep -q HANDLE \"%4/cad.out\"; "
      "h=$(sed -n 's/^HANDLE //p' \"%4/cad.out\"); "
      "\"%5/Plovit\" CFG \"$h\" & p=$!; "
      "pl_win onfigur 60; "
      "pl_focus \"$w\"; pl_still \"$w\"; xdotool key Return; "
      "pl_rc $p; kill $cad $wm 2>/dev/null; exit 0")
                             .arg(bin, cadLog, scen, dir.path(), prog);
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", script, {}, 120000,
                                   {"QT_QPA_PLATFORM=xcb", "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_LANGUAGE_CHOICE="});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
  QFile log(cadLog);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QStringList messages = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(messages, (QStringList{"102 ", "100 (SetPlovCfg)", "105 EnableWindow"})) << r.err.toStdString();
  EXPECT_EQ(plovit::frame::ReadCfgPlanScale(QDir(prog).filePath("Plovit.cfg")), 500);
  EXPECT_TRUE(QFileInfo::exists(QDir(prog).filePath("Instrument.def")));
}
