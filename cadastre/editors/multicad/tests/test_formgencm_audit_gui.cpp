// The row filter and the land-title comparison of the multiple-cadastre
// editor under a real X server with a window manager, tried as a new user
// would (the probe clicks and types with xdotool): a tarla typed into the
// search dialog lists the one work that has it; the comparison's parcel
// choice is ticked whole and accepted with Enter, then shut with Escape on a
// second run. Pictures at the default size at scales 1 and 1.5 are kept for
// a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "AncpiTestKit.h"
#include "CMTestKit.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "Imobile.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace plovit::cadastre {
namespace {

TEST(GenCMAuditUse, FilterAndLandTitleChoice) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  QTemporaryDir dir;
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/gencm_audit_probe");
  const test::TRunPictures pictures(QStringLiteral("gencm-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  const QString mdb = dir.filePath(QStringLiteral("extract.mdb"));
  const auto made = test::Run(QStringLiteral("python3"),
                              {test::SourceDir() + QStringLiteral("/tools/mkmdb/mkmdb.py"),
                               test::SourceDir() + QStringLiteral("/cadastre/titles/tests/data/extract.json"), mdb});
  ASSERT_TRUE(made.finished && made.exitCode == 0) << made.err.constData();
  struct Run {
    const char *suffix, *scale, *screen;
  };
  for (const auto& [suffix, scale, screen] :
       {Run{"96", "1", "1600x1200x24"}, Run{"144", "1.5", "2400x1800x24"}}) {
    SCOPED_TRACE(suffix);
    const QString work = dir.filePath(QStringLiteral("Audit-%1.CMxml").arg(suffix));
    {
      // L1: a property on tarla 12, parcel 1 (the extract's parcel of 2500 m²);
      // L2: the title D'Arc alone, which two parcels of the extract answer.
      TFileDocCad w(false);
      TMemRowStore fresh(kCadMultiColCount, 3);
      TImobile im;
      auto* p = new TImobil;
      p->FNrIE = QStringLiteral("50121");
      TParcela* land = ancpitest::AncpiSquare(true, 0, 100, 200, 50, QStringLiteral("p"));
      TSubParcela s = modeltest::Sub(QStringLiteral("1"), 2500, 0, QStringLiteral("A"));
      s.SetNrTarla(QStringLiteral("12"));
      s.SetNrParcela(QStringLiteral("1"));
      land->SubParceleList.Add(s);
      p->Parcele.Add(land);
      im.Add(p);
      fresh.SetCell(wcIdTeren, 1, QStringLiteral("L1"));
      fresh.SetCell(wcTarla, 1, QStringLiteral("12"));
      fresh.SetCell(wcParcela, 1, QStringLiteral("1"));
      fresh.SetCell(wcImobil, 1, im.SaveToCsvString(u','));
      fresh.SetCell(wcIdTeren, 2, QStringLiteral("L2"));
      fresh.SetCell(wcNrTitlu, 2, QStringLiteral("D'Arc"));
      w.Rows().TakeRows(fresh);
      editing::cmtest::RowsAsOpened(w.Rows());
      w.Info().DestTerenType = 0;
      w.OptCadMulti().SaveFileBak = false;
      TFileHandle h;
      ASSERT_TRUE(w.SaveToXmlFile(work, false, false, h));
      ReleaseFileLock(h);
    }
    const QString res = dir.filePath(QStringLiteral("result-%1.txt").arg(suffix));
    const QString script = QStringLiteral("\"%1\" \"%2\" \"%3\" \"%4\" %5 \"%6\" \"%7\"; echo RC=$?")
                               .arg(probe, work, mdb, shots, QLatin1String(suffix), res,
                                    test::BinDir() + QStringLiteral("/Plovit-romana.lng"));
    const QString mdbread = qEnvironmentVariableIsEmpty("PLOVIT_MDBREAD")
                                ? test::BinDir() + QStringLiteral("/plovit-mdbread")
                                : qEnvironmentVariable("PLOVIT_MDBREAD");
    const test::ProcResult r = test::RunUnderWindowManager(
        script, QString::fromLatin1(screen),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus"), "PLOVIT_MDBREAD=" + mdbread});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    for (const char* line : {"typed 12", "filter Imobilul cu număr lucrare: L1\n",
                             "filtercount Număr imobile identificate: 1 din 1", "checkall 1",
                             "selected - două parcele selectate", "sections 4",
                             "escaped - parcelă neselectată pentru acest imobil"})
      EXPECT_TRUE(text.contains(QString::fromUtf8(line))) << line << "\n" << text.toStdString() << r.err.toStdString();
    for (const char* png : {"gencm-filterdlg-", "gencm-filter-", "gencm-choice-", "gencm-ddapt-"})
      EXPECT_GT(QFileInfo(shots + QLatin1Char('/') + png + suffix + ".png").size(), 0) << png;
  }
}

}  // namespace
}  // namespace plovit::cadastre
