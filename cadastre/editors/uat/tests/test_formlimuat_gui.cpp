// The limits window inside the UAT editor under a real X server with a
// window manager, tried as a new user would: opened docked from the
// messages menu, a description typed into a limit, floated, the limits view
// opened and shut, a neighbour added in the neighbours dialog and accepted,
// a tarla limit joined from the properties of tarla 7 (criteria typed, the
// outline accepted in the parcel view), and the work saved; python3's
// ElementTree reads the description, the neighbour and the tarla row from
// the saved work.
// Pictures at scales 1 and 1.5 are kept in uat-shots/ for a person to look at.
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CodesVUD.h"
#include "FileDocCad.h"
#include "FileUAT.h"
#include "GenUATRules.h"
#include "Imobil.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "UATLimits.h"
#include "WindowManagerRun.h"
#include "RunPictures.h"

namespace plovit::cadastre {
namespace {

using namespace gui;

std::unique_ptr<TParcela> Rect(double x0, double y0, double x1, double y1) {
  auto p = std::make_unique<TParcela>();
  for (auto [x, y] : {std::pair{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}}) p->AddPoint(x, y);
  p->SetMinMaxForAllPoints();
  return p;
}

QString PropCsv(double x0, double y0, double s, const QString& tarla = QString()) {
  TImobil im;
  auto land = Rect(x0, y0, x0 + s, y0 + s);
  land->SetIsTeren(true);
  TSubParcela sp;
  sp.CategFol = "A";
  if (!tarla.isEmpty()) sp.SetNrTarla(tarla);
  sp.Smas = s * s;
  land->SubParceleList.Add(sp);
  im.Parcele.Add(land.release());
  return im.SaveToCsvString(u',');
}

TEST(FormLimUATRun, DockedFloatingAndViewUnderAWindowManager) {
  for (const char* tool : {"Xvfb", "openbox", "xdotool", "python3"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString probe = QDir::cleanPath(test::BinDir() + "/../tests/limuat_probe");
  const test::TRunPictures pictures(QStringLiteral("uat-shots"));
  ASSERT_TRUE(pictures.isValid());
  const QString shots = pictures.path();
  for (const auto& [dpi, scale] : {std::pair{96, "1"}, std::pair{144, "1.5"}}) {
    QTemporaryDir dir;
    const QString work = dir.filePath("Sat.UATxml");
    {
      TMemRowStore s(kUATSectorColCount, 4);
      for (int r = 1; r <= 3; ++r) {
        const QString name = QString("S%1.SCxml").arg(r);
        TFileDocCad w(true);
        w.SetStringsGridRowsSize(4);
        // One property of tarla 7 per sector, the three side by side.
        w.Rows().SetCell(wcIdTeren, 3, QString::number(r * 10 + 3));
        w.Rows().SetCell(wcImobil, 3, PropCsv(500, 500 + 50 * (r - 1), 50, QStringLiteral("7")));
        // One property inside the limit, one across its east side (x = 1000).
        w.Rows().SetCell(wcIdTeren, 1, QString::number(r * 10 + 1));
        w.Rows().SetCell(wcImobil, 1, PropCsv(100, 100 * r, 50));
        w.Rows().SetCell(wcIdTeren, 2, QString::number(r * 10 + 2));
        w.Rows().SetCell(wcImobil, 2, PropCsv(980, 200 * r, 40));
        w.Info().SectNr = QString::number(r);
        TFileHandle h;
        ASSERT_TRUE(w.SaveToXmlFile(dir.filePath(name), false, false, h));
        s.SetCell(kUATColHandle, r, QString::number(0x20 + r, 16).toUpper());
        s.SetCell(kUATColSectNr, r, QString::number(r));
        s.SetCell(kUATColFile, r, name);
        s.SetCell(8, r, "2");
        s.SetOutline(r, Rect(0, 0, 1000, 1000));
      }
      TMemRowStore lim(kUATLimitColCount, 4);
      TVecLimUAT vec;
      vec.SetCountVecNumeUAT(1);
      vec.SetVecNumeUAT(0, QStringLiteral("Dej"));
      vec.SetCountVecLatUAT(1);
      vec.SetVecLatUAT(0, {1, 2, 0});
      lim.SetCell(kLimColHandle, 1, "1F");
      lim.SetCell(kLimColDesc, 1, QString::fromUtf8("Limita UAT"));
      lim.SetCell(kLimColKind, 1, CodeText(ctLimitType, 0, 0));
      lim.SetCell(kLimColVec, 1, WriteVecLimCellUAT(vec));
      lim.SetOutline(1, Rect(0, 0, 1000, 1000));
      lim.SetCell(kLimColHandle, 2, "2F");
      lim.SetCell(kLimColKind, 2, CodeText(ctLimitType, 3, 0));
      lim.SetOutline(2, Rect(200, 200, 400, 400));
      lim.SetCell(kLimColDesc, 3, QStringLiteral("Tarla 7"));
      lim.SetCell(kLimColKind, 3, CodeText(ctLimitType, 2, 0));
      lim.SetCell(kLimColVec, 3, QStringLiteral("7"));
      TFileUAT u(nullptr, &lim);
      u.Sectors().TakeRows(s);
      u.Info().PersAut.Nume = "Popescu";
      u.Info().PersAut.Prenume = "Ion";
      TFileHandle h;
      ASSERT_TRUE(u.SaveToXmlFile(work, false, false, h));
    }
    const QString prefix = shots + QStringLiteral("/limuat-%1").arg(dpi);
    const QString res = dir.filePath("result.txt");
    for (const char* k : {"-docked.png", "-floating.png", "-view.png", "-vec.png", "-parc.png"}) QFile::remove(prefix + k);
    const test::ProcResult r = test::RunUnderWindowManager(
        QStringLiteral("timeout 180 \"%1\" \"%2\" \"%3\" \"%4\"; echo RC=$?").arg(probe, work, prefix, res),
        // No key repeats: a loaded machine may hold a key down long enough for one.
        QStringLiteral("1600x1200x24 -ardelay 60000"),
        {QStringLiteral("QT_SCALE_FACTOR=%1").arg(scale), "PLOVIT_RUNTIME_DIR=" + dir.path(),
         "PLOVIT_BUS_DIR=" + dir.filePath("bus")});
    ASSERT_TRUE(r.finished) << r.err.toStdString();
    EXPECT_TRUE(r.out.contains("RC=0")) << r.out.toStdString() << r.err.toStdString();
    QFile f(res);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << r.err.toStdString();
    const QString text = QString::fromUtf8(f.readAll());
    for (const char* line : {"typed Coridor A\n", "closed 1\n", "docked 1\n", "floating 1\n", "view 1\n", "cut \n", "saved 1\n", "vec 1\n",
                             "tarla 1 0 7500\n"})
      EXPECT_TRUE(text.contains(QLatin1String(line))) << line << " in\n" << text.toStdString() << r.err.toStdString();
    for (const char* k : {"-docked.png", "-floating.png", "-view.png", "-vec.png", "-parc.png"}) EXPECT_GT(QFileInfo(prefix + k).size(), 0) << k;
    // Hidden and floated again, the window came back to its place; the
    // settings file holds its offset from the table when the editor closed.
    EXPECT_TRUE(text.contains("back 1\n")) << text.toStdString() << r.err.toStdString();
    const int kept = text.indexOf("kept ");
    ASSERT_GE(kept, 0);
    const QString keptXY = text.mid(kept + 5, text.indexOf(u'\n', kept) - kept - 5);
    const test::ProcResult ini = test::Run(
        "python3", {"-c",
                    "import configparser, sys\n"
                    "raw = open(sys.argv[1], 'rb').read()\n"
                    "text = raw.decode('utf-16') if raw[:2] == b'\\xff\\xfe' else raw.decode('utf-8')\n"
                    "c = configparser.ConfigParser(interpolation=None, strict=False)\n"
                    "c.optionxform = str\n"
                    "c.read_string(text)\n"
                    "s = c['FormLimUAT setting']\n"
                    "print(s['PositionX'], s['PositionY'])\n",
                    dir.filePath("Plovit.ini")});
    ASSERT_EQ(ini.exitCode, 0) << ini.err.toStdString();
    EXPECT_EQ(QString::fromUtf8(ini.out).trimmed(), keptXY) << r.err.toStdString();
    const test::ProcResult py = test::Run(
        "python3",
        {"-c",
         "import sys, xml.etree.ElementTree as E\n"
         "u = E.parse(sys.argv[1]).getroot().findall('Limite/Limita')\n"
         "print(len(u), u[1].find('Col2').text, u[2].find('Col1').text, u[2].find('Col3').text)\n"
         "print('Gherla' in (u[0].find('Col5').text or ''), 'Dej' in (u[0].find('Col5').text or ''))\n",
         work});
    ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
    const QStringList got = QString::fromUtf8(py.out).split(u'\n');
    EXPECT_EQ(got.value(0), "3 Coridor A 0 7500") << dpi << py.out.toStdString();
    EXPECT_EQ(got.value(1), "True True") << "the neighbour typed in the dialog was kept\n"
                                         << text.toStdString() << r.err.toStdString();
  }
}

}  // namespace
}  // namespace plovit::cadastre
