// `Plovit RPT ... T FILE` as the CAD starts it, with the simulated CAD: the
// window announces itself (102), redraws the points of FILE into the
// exchange file beside the program and ends by sending "(InsPlovPct)"; a
// user's coordinate file survives byte for byte, a ".TMP" one is removed.
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "FreshProgramFolder.h"
#include "PlovitTest.h"

TEST(MakeRapRun, RedrawFromTheCommandLineSendsInsPlovPct) {
  QTemporaryDir dir;
  const QString bin = plovit::test::BinDir(), prog = dir.filePath("prog");
  // A copy of the program folder: the run writes the exchange file beside it.
  QString failed;
  ASSERT_TRUE(plovit::test::CopyFreshProgramFolder(prog, &failed)) << failed.toStdString();
  const QByteArray points = "1 4500.500 3200.250 98.100 GARD\r\n2 4510.000 3210.000 97.000 ST\r\n";
  for (const char* name : {"site.coo", "site.tmp"}) {
    SCOPED_TRACE(name);
    const QString in = dir.filePath(name);
    {
      QFile f(in);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(points);
    }
    const QString exch = QDir(prog).filePath("Plovit.$$$");
    QFile::remove(exch);
    const QString cadLog = dir.filePath("cad.log"), scen = dir.filePath("scenario.txt");
    QFile::remove(cadLog);
    plovit::test::Touch(scen);
    const QString script =
        QStringLiteral(
            "rm -f \"%4/cad.out\"; \"%1/cadsim\" --log \"%2\" --scenario \"%3\" --timeout 60 > \"%4/cad.out\" 2>&1 & cad=$!; "
            "for i in $(seq 100); do grep -q HANDLE \"%4/cad.out\" && break; sleep 0.1; done; "
            "h=$(sed -n 's/^HANDLE //p' \"%4/cad.out\"); "
            "\"%5/Plovit\" RPT \"$h\" 4 T \"%6\"; echo RC=$?; kill $cad 2>/dev/null; exit 0")
            .arg(bin, cadLog, scen, dir.path(), prog, in);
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
    EXPECT_TRUE(messages.contains("100 (InsPlovPct)")) << messages.join('|').toStdString();
    QFile e(exch);
    ASSERT_TRUE(e.open(QIODevice::ReadOnly));
    const QByteArray bytes = e.readAll();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_TRUE(text.contains("2|4510.0000000000|3210.0000000000|")) << text.toStdString();
    if (QByteArray(name).endsWith(".tmp")) {
      EXPECT_FALSE(QFile::exists(in));
    } else {
      QFile f(in);
      ASSERT_TRUE(f.open(QIODevice::ReadOnly));
      EXPECT_EQ(QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256),
                QCryptographicHash::hash(points, QCryptographicHash::Sha256));
    }
  }
}
