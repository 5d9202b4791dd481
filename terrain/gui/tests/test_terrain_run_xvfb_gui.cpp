// `Plovit TRM` as the CAD starts it, under a real X server with a window
// manager and the simulated CAD: the dialog announces its window (102), the
// request without a limit is named in one message (dismissed with Enter
// through the X server) and in the terrain error file, the exchange file is
// kept, and the run ends by asking the CAD to read the error (100
// "(SetModel3D)").
#include <gtest/gtest.h>

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "MyIniFis.h"
#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "TestDataDir.h"

namespace {

QByteArray Hash(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

TEST(TerrainRun, UnusableRequestIsSaidAndTheCadIsAskedToRead) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString bin = plovit::test::BinDir(), prog = dir.filePath("prog");
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  {
    // The run speaks English.
    plovit::TIniFis ini(QDir(prog).filePath("Plovit.ini"), false);
    ini.WriteString("Product info", "LanguageFile", QDir(prog).filePath("Plovit-english.lng"));
    ASSERT_TRUE(ini.UpdateFile());
  }
  const QString exch = QDir(prog).filePath("Plovit.$$$");
  ASSERT_TRUE(QFile::copy(plovit::test::TestDataDir() + "/../../model/tests/requests/fail_need_trim.req", exch));
  QFile::setPermissions(exch, QFile::ReadOwner | QFile::WriteOwner);
  const QByteArray before = Hash(exch);
  const QString cadLog = dir.filePath("cad.log"), scen = dir.filePath("scenario.txt");
  plovit::test::Touch(scen);
  const QString script = QStringLiteral(
      "pl_openbox || exit 1; "
      "rm -f \"%4/cad.out\"; \"%1/cadsim\" --log \"%2\" --scenario \"%3\" --timeout 60 > \"%4/cad.out\" 2>&1 & cad=$!; "
      "pl_until 30 'the line HANDLE in %4/cad.out' grep -q HANDLE \"%4/cad.out\"; "
      "h=$(sed -n 's/^HANDLE //p' \"%4/cad.out\"); "
      "\"%5/Plovit\" TRM \"$h\" 1 12 & p=$!; "
      // Each message the run shows answered with Return until the program ends.
      "ans() { pl_dead $p && return 0; a=$(xdotool getactivewindow 2>/dev/null); "
      "if [ -n \"$a\" ]; then xdotool key --window \"$a\" Return; pl_gone \"$a\" 10 2>/dev/null; fi; pl_dead $p; }; "
      "pl_until 60 'the program to end, its messages answered' ans; "
      "pl_rc $p 5; kill $cad $wm 2>/dev/null; exit 0")
                             .arg(bin, cadLog, scen, dir.path(), prog);
  const auto r = plovit::test::RunScriptUnderX("-screen 0 1600x1200x24", script, {}, 120000,
                                   {"QT_QPA_PLATFORM=xcb", "PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_LANGUAGE_CHOICE="});
  ASSERT_TRUE(r.finished) << r.err.toStdString();
  EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
  QFile log(cadLog);
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QStringList messages = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
  ASSERT_GE(messages.size(), 2) << r.err.toStdString();
  EXPECT_EQ(messages.mid(0, 2), (QStringList{"102 ", "100 (SetModel3D)"})) << r.err.toStdString();
  // The message named what the trim lacks, on standard error too.
  EXPECT_TRUE(r.err.contains("Trimming a model needs a limit")) << r.err.toStdString();
  EXPECT_EQ(Hash(exch), before);
  QFile err(QDir(prog).filePath("Plovit.err"));
  ASSERT_TRUE(err.open(QIODevice::ReadOnly));
  EXPECT_TRUE(err.readAll().startsWith(QByteArray("\xff\xfe" "E\0r\0r\0o\0r\0", 12)));
}

}  // namespace
