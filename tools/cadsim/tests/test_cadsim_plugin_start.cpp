// The main program started by the plug-in's qqse in report mode names the
// simulated CAD's main window, the handle qqse passed, as its CAD window.
#include "CadsimTest.h"

#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>

TEST(CadsimPluginStart, PlovitNamesTheCadWindowItWasGiven) {
  QTemporaryDir dir;
  const QString bin = plovit::test::BinDir();
  const QString cadsim = QDir(bin).absoluteFilePath("../bin/cadsim");
  const QString build = QDir(bin).absoluteFilePath("../plugin/PLVak64.so");
  ASSERT_TRUE(QFile::exists(cadsim) && QFile::exists(build));
  // The program in a folder of its own: a run writes its settings beside it.
  const QString plovit = dir.filePath("Plovit");
  ASSERT_TRUE(QFile::copy(QDir(bin).absoluteFilePath("../bin/Plovit"), plovit));
  ASSERT_TRUE(QFile::setPermissions(plovit, QFile::permissions(plovit) | QFile::ExeOwner));
  const QString script = dir.filePath("start.lsp");
  QFile f(script);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(QStringLiteral("(princ (qqse T \"%1\" \"GCP\" \"x\"))").arg(plovit).toUtf8());
  f.close();
  const QString log = dir.filePath("cad.log");
  const auto r = plovit::test::Run(cadsim, {"--batch", "--plugin", build, "--log", log, script}, {}, 60000,
                                   {"QT_QPA_PLATFORM=offscreen", "PLOVIT_REPORT_RUN=1", "PLOVIT_RUNTIME_DIR=" + dir.path()});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QFile l(log);
  ASSERT_TRUE(l.open(QIODevice::ReadOnly));
  const QString cadLog = QString::fromUtf8(l.readAll());
  const auto start = QRegularExpression("start \\S+ \"GCP\" \"(\\d+)\" \"x\"").match(cadLog);
  ASSERT_TRUE(start.hasMatch()) << cadLog.toStdString();
  const QString out = QString::fromUtf8(r.out);
  EXPECT_TRUE(out.contains("Code=GCP\n")) << out.toStdString();
  EXPECT_TRUE(out.contains("CadWindow=" + start.captured(1) + "\n")) << out.toStdString();
  EXPECT_TRUE(cadLog.contains("window disabled") && cadLog.contains("window enabled")) << "the wait ran";
}
