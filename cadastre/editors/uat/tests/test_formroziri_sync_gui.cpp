// Under a real window manager: all sectors updated from the messages menu,
// clicked as a user does, while another process holds one sector file and
// another file is damaged; the check window's report names both as left
// unchanged and the free file's change; pictures at 96 and 144 DPI.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "FileDocCad.h"
#include "GenUATRules.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "WorkTestKit.h"
#include "RunPictures.h"

namespace plovit::cadastre {
namespace {

using namespace gui;

TEST(RozIRISyncRun, UpdateAllFromTheMenuReportsHeldAndDamagedFiles) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/roziri_sync_probe");
  const test::TRunPictures pictures(QStringLiteral("uat-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (const auto& [dpi, scale] : {std::pair{96, "1"}, std::pair{144, "1.5"}}) {
    QTemporaryDir dir;
    QStringList files;
    for (int r = 1; r <= 2; ++r) {
      TFileDocCad w(true);
      TMemRowStore p(kSectorColCount, 3);
      p.SetCell(wcIdTeren, 1, "101");
      p.SetOutline(1, wftest::Square(500000, 600000, 10, "A"));
      p.SetCell(wcIdTeren, 2, "102");
      p.SetOutline(2, wftest::Square(500010, 600000, 10, "B"));
      w.Rows().TakeRows(p);
      w.Info().SectNr = QString::number(r);
      TFileHandle h;
      files << dir.filePath(QString("S%1.SCxml").arg(r));
      ASSERT_TRUE(w.SaveToXmlFile(files.last(), false, false, h));
    }
    files << dir.filePath("S3.SCxml");
    {
      QFile bad(files.last());
      ASSERT_TRUE(bad.open(QIODevice::WriteOnly));
      bad.write("<broken");
    }
    const QString png = shots + QStringLiteral("/roziri-sync-%1.png").arg(dpi);
    const QString res = dir.filePath("result.txt");
    QFile::remove(png);
    // S2 held for the whole run by another process, as a sector editor holds it.
    const QString hold = QStringLiteral(
        "python3 -c 'import fcntl,sys,time\nf=open(sys.argv[1],\"r+b\")\nfcntl.flock(f,fcntl.LOCK_EX)\n"
        "print(\"held\",flush=True)\ntime.sleep(60)' \"%1\" > \"%2\" & h=$!; "
        "pl_until 30 'the line held in %2' grep -q held \"%2\"; ")
                             .arg(files[1], dir.filePath("hold.out"));
    const test::ProcResult r = test::RunUnderWindowManager(
        hold + QStringLiteral("timeout 80 \"%1\" \"%2\" \"%3\" \"%4\" \"%5\" \"%6\"; echo RC=$?; kill $h")
                   .arg(probe, png, res, files[0], files[1], files[2]),
        QStringLiteral("1600x1200x24"),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("line ACTUALIZARE UAT\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("line - în tabel a fost schimbat numărul total de imobile de la „9” la „2”\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("line - fişierul este deschis în alt program, rândul a rămas neschimbat\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("line - fişierul nu poate fi citit"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Număr sectoare cadastrale actualizate: 1 din 3"))) << text.toStdString();
    EXPECT_TRUE(text.contains("closed 1\n")) << text.toStdString();
    EXPECT_GT(QFileInfo(png).size(), 0);
  }
}

}  // namespace
}  // namespace plovit::cadastre
