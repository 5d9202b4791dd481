// The scanned-deed attachment of the multiple-cadastre editor under a real X
// server with a window manager, tried as a new user would (the probe clicks
// with xdotool): the question of the first holder answered with its
// apply-to-all box ticked and Yes, so the second holder is not asked; the
// totals in the message window; a name found through Ctrl+F and the find
// window's find-all button, its hit listed; the table's menu opened with a
// right click selects the whole table; Ctrl+S writes both new scans. Pictures at
// the default size at scales 1 and 1.5 are kept for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "FileDocCad.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "WorkTestKit.h"
#include "RunPictures.h"

namespace plovit::cadastre {
namespace {

TEST(GenCMFilesUse, ScanQuestionWithApplyToAll) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/gencm_files_probe");
  const test::TRunPictures pictures(QStringLiteral("gencm-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  struct Run {
    const char *suffix, *scale, *screen;
  };
  const QString cnp[] = {QStringLiteral("1850101123456"), QStringLiteral("2850101123456")};
  QStringList scans;
  for (const QString& c : cnp) {
    scans << dir.filePath(QStringLiteral("CI %1.pdf").arg(c));
    QFile f(scans.last());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\n");
  }
  for (const auto& [suffix, scale, screen] :
       {Run{"96", "1", "1600x1200x24"}, Run{"144", "1.5", "2400x1800x24"}}) {
    SCOPED_TRACE(suffix);
    const QString work = dir.filePath(QStringLiteral("Acte-%1.CMxml").arg(suffix));
    {
      TFileDocCad w(false);
      wftest::FillWork(w, 2);
      w.Info().CaleActe = dir.path() + u'/';  // the scans lie beside the work
      for (int r = 1; r <= 2; ++r) {
        TPersonList pl;
        TPerson p;
        p.SetLastName(QStringLiteral("Pop"));
        p.SetFirstName(r == 1 ? QStringLiteral("Ion") : QStringLiteral("Maria"));
        p.CnpCui = cnp[r - 1];
        p.ScanFile = QStringLiteral("vechi%1.pdf").arg(r);
        pl.Add(p);
        w.Rows().SetCell(wcPersoane, r, pl.SaveToCsvString(u','));
      }
      TFileHandle h;
      ASSERT_TRUE(w.SaveToXmlFile(work, false, false, h));
    }
    const QString res = dir.filePath(QStringLiteral("result-%1.txt").arg(suffix));
    const QString script = QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\" \"%5\" %6 \"%7\" \"%8\"; echo RC=$?")
                               .arg(probe, work, scans[0], scans[1], shots, QLatin1String(suffix), res,
                                    test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
    const test::ProcResult r = test::RunUnderWindowManager(
        script, QString::fromLatin1(screen),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    for (const char* line : {"opened 1", "applytoall Aplică pentru toate", "ticked 1", "questions 1", "report      Număr acte ataşate: 2",
                             "find Număr texte găsite: 1| Rândul: 2, Coloana: 11",
                             "gridmenu 33|Renumerotaţi număr contract prestări servicii", "selectall 1",
                             "saved CI 1850101123456.pdf CI 2850101123456.pdf"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    for (const char* png : {"gencm-files-main-", "gencm-attachq-", "gencm-attach-", "gencm-find-", "gencm-finddlg-",
                            "gencm-gridmenu-"})
      EXPECT_GT(QFileInfo(shots + QLatin1Char('/') + png + suffix + ".png").size(), 0) << png;
  }
}

}  // namespace
}  // namespace plovit::cadastre
