// The UAT editor's documents button under a real X server with a window
// manager, pressed as a user does: the run writes the two sector files'
// exchange files and the UAT plan into the folder, the check window shows
// "Salvare finalizată" with the counts, and the documents menu opens from
// its arrow and closes on Escape; with options that ask for nothing to
// write, the click's message closed with Enter leaves the X server's
// pointer on the options button. The pictures of the window with the
// report, at scales 1 and 1.5, are kept in uat-shots/ for a person to look
// at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <cstdlib>

#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "GenValueOptVUD.h"
#include "Imobil.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "WindowManagerRun.h"
#include "WorkTestKit.h"
#include "RunPictures.h"

namespace plovit::cadastre {
namespace {

QString SectorFile(const QString& dir, int sectNr) {
  TFileDocCad w(true);
  TMemRowStore rows(kSectorColCount, 3);
  for (int r = 1; r <= 2; ++r) {
    TImobil im;
    im.FIdTeren = QString::number(100 * sectNr + r);
    auto land = wftest::Square(500000 + 50 * r, 600000 + 100 * sectNr, 40, "P", 4 * r);
    land->SetIsTeren(true);
    im.Parcele.Add(land.release());
    rows.SetCell(wcIdTeren, r, im.FIdTeren);
    rows.SetCell(wcImobil, r, im.SaveToCsvString(ChCsvGrid));
  }
  w.Rows().TakeRows(rows);
  w.Info().SectNr = QString::number(sectNr);
  w.Info().Siruta = 200;
  TFileHandle h;
  const QString f = dir + QStringLiteral("/s%1.SCxml").arg(sectNr);
  EXPECT_TRUE(w.SaveToXmlFile(f, false, false, h));
  ReleaseFileLock(h);
  return f;
}

TEST(RozIRISaveDocsRun, TheButtonWritesTheDeliverablesAndTheReportIsShown) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "ogrinfo"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/roziri_savedocs_probe");
  const test::TRunPictures pictures(QStringLiteral("uat-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (const auto& [dpi, scale] : {std::pair{96, "1"}, std::pair{144, "1.5"}}) {
    QTemporaryDir dir;
    const QString work = dir.filePath("Sat.UATxml");
    {
      TMemRowStore s(kUATSectorColCount, 3);
      for (int r = 1; r <= 2; ++r) {
        s.SetCell(gui::kUATColSectNr, r, QString::number(r));
        s.SetCell(kUATColFile, r, SectorFile(dir.path(), r));
        s.SetOutline(r, wftest::Square(500000, 600000 + 100 * r, 200, "S", r * 4));
      }
      TFileUAT u;
      u.Sectors().TakeRows(s);
      u.Info().PersAut.Nume = "Popescu";
      u.Info().PersAut.Prenume = "Ion";
      u.Info().PersAut.SerAut = "RO-CJ-F";
      u.Info().PersAut.NrAut = "0123";
      u.Info().LucrNr = "7";
      u.Info().Siruta = 200;
      u.Info().CaleFisSC = dir.path();
      TFileHandle h;
      ASSERT_TRUE(u.SaveToXmlFile(work, false, false, h));
      ReleaseFileLock(h);
    }
    TGenValueOptVUD o;
    o.OptSectCad.SaveCGxml = true;
    o.OptSectCad.SaveFiseDate = o.OptSectCad.SaveOpis = o.OptSectCad.SaveRegCad = false;
    o.OptSectCad.SaveRTF = o.OptSectCad.SavePDF = o.OptSectCad.SaveImobZIP = false;
    o.OptSectCad.AddSemn = false;
    o.OptSectCad.ClearDir = true;
    o.OptUAT.SaveShp = true;
    o.OptUAT.SaveNrPostShp = false;
    o.OptUAT.MakeSCdir = true;
    o.OptUAT.SCdirPrefix = "S";
    o.OpenDirSaved = false;
    QString why;
    ASSERT_TRUE(SaveOptVUDRecords(dir.filePath("VUD.ini"), o, TOptFoaiaCol(), 704, &why)) << why.toStdString();
    {
      // The folder is not opened after the run.
      TIniFis ini(dir.filePath("VUD.ini"), false);
      ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("OpenDirSaved"), false);
      ASSERT_TRUE(ini.UpdateFile());
    }
    const QString docs = dir.filePath("livrare");
    const QString png = shots + QStringLiteral("/roziri-savedocs-%1.png").arg(dpi);
    const QString res = dir.filePath("result.txt");
    QFile::remove(png);
    const test::ProcResult r = test::RunUnderWindowManager(
        QStringLiteral("timeout 80 \"%1\" \"%2\" \"%3\" \"%4\" \"%5\" \"%6\"; echo RC=$?")
            .arg(probe, work, dir.filePath("VUD.ini"), docs, png, res),
        QStringLiteral("1600x1200x24"),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(text.contains("complete 1\n")) << text.toStdString() << r.err.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("line Salvare finalizată\n"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QString::fromUtf8("Număr fişiere CGxml salvate: 4"))) << text.toStdString();
    EXPECT_TRUE(text.contains("menu 1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("menuclosed 1\n")) << text.toStdString();
    EXPECT_TRUE(text.contains("message Nu a fost selectat pentru salvare formatul CGxml, SHP")) << text.toStdString();
    {
      const QRegularExpression at(QStringLiteral("pointer (-?\\d+) (-?\\d+)\noptions (-?\\d+) (-?\\d+)"));
      const QRegularExpressionMatch m = at.match(text);
      ASSERT_TRUE(m.hasMatch()) << text.toStdString();
      EXPECT_GE(m.captured(3).toInt(), 0) << text.toStdString();
      EXPECT_LE(std::abs(m.captured(1).toInt() - m.captured(3).toInt()), 2) << text.toStdString();
      EXPECT_LE(std::abs(m.captured(2).toInt() - m.captured(4).toInt()), 2) << text.toStdString();
    }
    EXPECT_GT(QFileInfo(png).size(), 0);
    for (int n = 1; n <= 2; ++n) {
      QStringList cg;
      const QString sd = docs + QStringLiteral("/S%1").arg(n);
      for (const QString& d : QDir(sd).entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        cg += QDir(sd + "/" + d).entryList({"*.CGxml"});
      EXPECT_EQ(cg.size(), 2) << n;
    }
    const QString plan = docs + QString::fromUtf8("/FLOREŞTI_Plan_cadastral/shp/200_FLOREŞTI_SECTOARE.shp");
    const test::ProcResult info = test::Run("ogrinfo", {"-ro", "-al", "-so", plan});
    EXPECT_TRUE(QString::fromUtf8(info.out).contains("Feature Count: 2")) << info.out.toStdString()
                                                                        << info.err.toStdString();
  }
}

}  // namespace
}  // namespace plovit::cadastre
