// `Plovit JNP` as the CAD starts it, with the simulated CAD on the bus: the
// dialog announces itself (102), joins the exchange file's points into
// "Entities.lsp" beside the program and ends with "(SetModel3D)"; with "T"
// and no start code nothing is drawn and no closing call is sent.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FreshProgramFolder.h"
#include "PlovitTest.h"

TEST(JoinPctRun, ClosingCallOnlyWhenSomethingWasDrawn) {
  QTemporaryDir dir;
  const QString bin = plovit::test::BinDir(), prog = dir.filePath("prog");
  // The program with its data files in a folder of its own: the run writes beside it.
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  struct Case {
    const char* flag;
    bool drawn;
  } cases[] = {{"", true}, {"T", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.flag);
    const QString exch = QDir(prog).filePath("Plovit.$$$"), lsp = QDir(prog).filePath("Entities.lsp");
    QFile::remove(lsp);
    {
      QFile f(exch);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write("1;100;200;0;ROAD\r\n2;110;205;0;ROAD\r\n3;120;200;0;ROAD\r\n");
    }
    const QString cadLog = dir.filePath("cad.log"), scen = dir.filePath("scenario.txt");
    QFile::remove(cadLog);
    plovit::test::Touch(scen);
    const QString script =
        QStringLiteral(
            "rm -f \"%4/cad.out\"; \"%1/cadsim\" --log \"%2\" --scenario \"%3\" --timeout 60 > \"%4/cad.out\" 2>&1 & cad=$!; "
            "for i in $(seq 100); do grep -q HANDLE \"%4/cad.out\" && break; sleep 0.1; done; "
            "h=$(sed -n 's/^HANDLE //p' \"%4/cad.out\"); "
            "\"%5/Plovit\" JNP \"$h\" %6; echo RC=$?; kill $cad 2>/dev/null; exit 0")
            .arg(bin, cadLog, scen, dir.path(), prog, QString::fromLatin1(c.flag));
    const auto r = plovit::test::Run("sh", {"-c", script}, {}, 90000,
                                     {"QT_QPA_PLATFORM=offscreen", "PLOVIT_RUNTIME_DIR=" + dir.path(),
                                      "PLOVIT_LANGUAGE_CHOICE="});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile log(cadLog);
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QStringList messages = QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(messages.isEmpty()) << r.err.toStdString();
    EXPECT_EQ(messages.first(), "102 ");
    EXPECT_EQ(messages.contains("100 (SetModel3D)"), c.drawn) << messages.join('|').toStdString();
    QFile e(exch);
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    EXPECT_TRUE(e.readAll().isEmpty());
    QFile l(lsp);
    EXPECT_EQ(l.open(QIODevice::ReadOnly) && l.readAll().contains("LWPOLYLINE"), c.drawn);
  }
}
