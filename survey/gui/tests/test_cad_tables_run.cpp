// `Plovit TDS` and `Plovit RPL` as the CAD starts them, with the simulated
// CAD on the bus, in a real window under Xvfb: each announces itself (102);
// Enter on the detachments table writes the result file beside the program
// and ends with "(SetMDetas)"; Escape closes either window with no closing
// call, the replacement table's exchange file emptied.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FreshProgramFolder.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"

namespace {

QByteArray ReadAll(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

void Write(const QString& path, const QByteArray& bytes) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(bytes);
}

QByteArray Utf16(const char* text) {
  QByteArray b("\xff\xfe", 2);
  const QString s = QString::fromUtf8(text);
  b.append(reinterpret_cast<const char*>(s.utf16()), s.size() * 2);
  return b;
}

class CadTablesRun : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
    prog = dir.filePath("prog");
    // The program with its data files in a folder of its own: the run writes beside it.
    QString failed;
    ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  }
  // Runs the command beside cadsim, then the key into its window; the CAD's
  // messages.
  QStringList Run(const QString& args, const char* key) {
    const QString cadLog = dir.filePath("cad.log"), scen = dir.filePath("scenario.txt");
    QFile::remove(cadLog);
    plovit::test::Touch(scen);
    const QString script =
        QStringLiteral(
            "rm -f \"%4/cad.out\"; \"%1/cadsim\" --log \"%2\" --scenario \"%3\" --timeout 60 > \"%4/cad.out\" 2>&1 & cad=$!; "
            "pl_until 30 'the line HANDLE in %4/cad.out' grep -q HANDLE \"%4/cad.out\"; "
            "h=$(sed -n 's/^HANDLE //p' \"%4/cad.out\"); "
            "\"%5/Plovit\" %6 & p=$!; "
            "pl_win 'Plovit - ' 60; echo WINDOW=$w; pl_focus \"$w\"; pl_still \"$w\"; xdotool key %7; "
            "pl_ended $p 60; "
            "if kill -0 $p 2>/dev/null; then echo STILL_OPEN; kill $p; fi; wait $p; echo RC=$?; "
            "kill $cad 2>/dev/null; exit 0")
            .arg(plovit::test::BinDir(), cadLog, scen, dir.path(), prog, args, QLatin1String(key));
    const auto r = plovit::test::RunUnderWindowManager(
        script, QStringLiteral("1600x1200x24"),
        {"PLOVIT_RUNTIME_DIR=" + dir.path(), "PLOVIT_LANGUAGE_CHOICE="});
    EXPECT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    EXPECT_FALSE(r.out.contains("STILL_OPEN")) << r.out.toStdString();
    QFile log(cadLog);
    if (!log.open(QIODevice::ReadOnly)) return {};
    return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
  }
  QTemporaryDir dir;
  QString prog;
};

TEST_F(CadTablesRun, DetachmentsTableOkAndEscape) {
  const QString det = QDir(prog).filePath("Plovit.det");
  const QByteArray table = Utf16("12A\tPop, Ana\t600.0\t12.0\r\n7\tIon\t400.0\t8.0\r\n");
  Write(det, table);
  const QString args = QStringLiteral("TDS \"$h\" \"%1\" 1 1000 20 2 3 mp m \";\"").arg(dir.filePath("site.dwg"));
  QStringList cad = Run(args, "Return");
  ASSERT_FALSE(cad.isEmpty());
  EXPECT_EQ(cad.first(), "102 ");
  EXPECT_TRUE(cad.contains("100 (SetMDetas)")) << cad.join('|').toStdString();
  EXPECT_EQ(ReadAll(det), table);  // the previous table shown again and written back
  QFile::remove(det);
  cad = Run(args, "Escape");
  ASSERT_FALSE(cad.isEmpty());
  EXPECT_EQ(cad.first(), "102 ");
  EXPECT_FALSE(cad.join('|').contains("(SetMDetas)")) << cad.join('|').toStdString();
  EXPECT_FALSE(QFile::exists(det));
}

TEST_F(CadTablesRun, ReplacementTableEscapeSendsNothing) {
  const QString exch = QDir(prog).filePath("Plovit.$$$");
  Write(exch, "1A\r\nVechi\r\n");
  const QStringList cad = Run(QStringLiteral("RPL \"$h\" 4 24"), "Escape");
  ASSERT_FALSE(cad.isEmpty());
  EXPECT_EQ(cad.first(), "102 ");
  EXPECT_FALSE(cad.join('|').contains("(SetReplTxt)")) << cad.join('|').toStdString();
  EXPECT_EQ(ReadAll(exch), QByteArray());
}

}  // namespace
