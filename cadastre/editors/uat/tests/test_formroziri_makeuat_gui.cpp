// The make-UAT dialog under a real X server with a window manager, tried as
// a new user would: the entry of the open button's menu, the two folders
// typed, Tab counts the files, Enter runs; the dialog and the report in
// the check window pictured at scales 1 and 1.5 (uat-shots/) for a person
// to look at; nothing of the dialog cut; the sector files read by python3.
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "FileUAT.h"
#include "GenUATRules.h"
#include "PlovitTest.h"
#include "UATCGxmlFixture.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace plovit::cadastre {
namespace {

using namespace ancpitest;

class RozIRIMakeUATRun : public AncpiFixture {};

TEST_F(RozIRIMakeUATRun, TheDialogTypedIntoAndItsReport) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/roziri_makeuat_probe");
  const test::TRunPictures pictures(QStringLiteral("uat-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (const auto& [dpi, scale] : {std::pair{96, "1"}, std::pair{144, "1.5"}}) {
    const QString base = Path(QString::number(dpi));
    const QDateTime t = QDateTime::currentDateTime().addDays(-1);
    WriteCgFixture(base + "/cg/a.CGxml", "2", "21", 202, t);
    WriteCgFixture(base + "/cg/b.CGxml", "10", "101", 202, t);
    WriteCgFixture(base + "/cg/c.CGxml", "10", "101", 202, t.addSecs(60));  // newer duplicate
    QDir().mkpath(base + "/sc");
    const QString work = base + "/Sat.UATxml";
    {
      TFileUAT u;
      u.Info().PersAut = AncpiSurveyor();
      u.Info().LucrNr = "5";
      TFileHandle h;
      ASSERT_TRUE(u.SaveToXmlFile(work, false, false, h));
      ReleaseFileLock(h);
    }
    const QString dlg = shots + QStringLiteral("/roziri-makeuat-%1.png").arg(dpi);
    const QString rep = shots + QStringLiteral("/roziri-makeuat-report-%1.png").arg(dpi);
    const QString res = base + "/result.txt";
    QFile::remove(dlg), QFile::remove(rep);
    const test::ProcResult r = test::RunUnderWindowManager(
        QStringLiteral("timeout 60 \"%1\" \"%2\" \"%3\" \"%4\" \"%5\" \"%6\" \"%7\"; echo RC=$?")
            .arg(probe, work, base + "/cg", base + "/sc", dlg, rep, res),
        QStringLiteral("1600x1200x24"),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + base,
         "PLOVIT_BUS_DIR=" + base + "/bus"});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("dialog 1\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("title Creare cadastru UAT importând imobilele din fişierele CGxml\n")))
        << text.toStdString();
    EXPECT_TRUE(text.contains("cut \n")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("count (număr fişiere CGxml identificate: 3)\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains("closed 1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("rows 2\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("report CREARE CADASTRU UAT")) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("mai recentă  (1)"))) << text.toStdString();
    EXPECT_GT(QFileInfo(dlg).size(), 0);
    EXPECT_GT(QFileInfo(rep).size(), 0);
    const test::ProcResult py = test::Run(
        "python3",
        {"-c",
         "import sys, xml.etree.ElementTree as E\n"
         "for f in sys.argv[1:]:\n"
         "    r = E.parse(f).getroot()\n"
         "    print(r.findtext('.//Sector'), [e.text for e in r.iter('Col2')])\n",
         base + "/sc/S2.SCxml", base + "/sc/S10.SCxml"});
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(py.out).trimmed(), "2 ['21']\n10 ['101']") << dpi;
  }
}

}  // namespace
}  // namespace plovit::cadastre
