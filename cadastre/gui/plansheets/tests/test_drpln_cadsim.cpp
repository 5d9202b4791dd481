// The plan sheets dialog with the simulated CAD on a private bus: the zone
// picked in the drawing ("+SelEntPoly ", the outline record and
// "POLY_SAVED" to the dialog) is laid out once; the frames drawn through
// Entities.lsp and "+DrawEnts " land in the saved drawing (read by ezdxf: a
// closed frame on the layer file's PLAN layer and a number on its PAGE
// layer per sheet), the CAD's log
// holds 111 "RedrawWin" and, at closing, 112.
#include "CadsimTest.h"

#include <QElapsedTimer>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "EditReal.h"
#include "FisLay.h"
#include "FormDrPln.h"

#include <QPushButton>
#include <QTabWidget>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

TEST(DrPlnCadsim, PickedZoneFramesDrawnInTheCad) {
  PLOVIT_REQUIRE_PY_MODULE("ezdxf");
  cadsimtest::CadsimProcess cad;
  const QString drawing = cad.dir.filePath("start.dxf");
  const QString saved = cad.dir.filePath("saved.dxf");
  QString handle;
  {
    cadsimtest::Sim sim;
    ASSERT_TRUE(sim.Run("(entmake '((0 . \"LWPOLYLINE\")(8 . \"ZONA\")(90 . 4)(70 . 1)(10 585000.0 412000.0)"
                        "(10 585900.0 412000.0)(10 585900.0 412500.0)(10 585000.0 412500.0)))"));
    handle = cadsimtest::LastHandle(sim);
    QString why;
    ASSERT_TRUE(sim.s.SaveDxf(drawing, &why)) << why.toStdString();
  }
  const QString prog = cad.dir.path() + u'/';
  const TDrPlnFiles files{prog, prog + "Plovit.cfg", prog + "Plovit.ini", prog + "Plovit.$$$", prog + "Entities.lsp", 0};
  QFile::remove(saved);
  {
    QFile lay(prog + "Plovit.lay");
    ASSERT_TRUE(lay.open(QIODevice::WriteOnly));
    lay.write("PLAN,Y,Plan_situatie,7,Y,Y\r\nPAGE,Y,Colturi_pagina,8,Y,N\r\n");
  }
  LayTableLoaded() = false;
  ASSERT_TRUE(cad.Start(("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED after 50\n").toUtf8(),
                        {"--drawing", drawing, "--exchange", files.ExchFile, "--drawents", files.LspFile, "--save", saved}));
  qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
  CadWndParam = cad.handle;
  CadMainWnd = 0;
  int frames = 0;
  {
    TFormDrPln f(files);
    SetCadLinkMainWindow(f.BusHandle());
    f.PageControlSel->setCurrentIndex(2);
    f.EditRealChenW->SetValueReal(300);
    f.EditRealChenH->SetValueReal(200);
    f.EditRealHtxt->SetValueReal(20);
    f.ButtonSelPolyZona->click();
    QElapsedTimer t;
    t.start();
    while ((f.Outlines().Zona.Count() == 0 || f.LayoutRunning() || f.CompletionsRun() == 0) && t.elapsed() < 20000)
      PumpCadMessages(20);
    ASSERT_EQ(f.Outlines().Zona.Count(), 4);
    EXPECT_EQ(f.Outlines().Zona.GetPoint(2).X, 585900.0);
    EXPECT_EQ(f.LayoutsStarted(), 1);
    frames = f.Frames().Count();
    ASSERT_GT(frames, 0);
    f.UpdateView();  // nothing changed
    EXPECT_EQ(f.LayoutsStarted(), 1);
    f.ButtonDraw->click();
    // The CAD has run the script once it took the redraw after the command.
    const auto logHas = [&](const char* what) {
      QFile l(cad.Log());
      return l.open(QIODevice::ReadOnly) && l.readAll().contains(what);
    };
    t.restart();
    while (!logHas("111 RedrawWin") && t.elapsed() < 20000) PumpCadMessages(20);
    f.close();
  }
  SetCadLinkMainWindow(0);
  CadWndParam = 0;
  qunsetenv("PLOVIT_REGISTRY_FILE");
  ASSERT_TRUE(cad.Stop());
  QFile log(cad.Log());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains("111 RedrawWin")) << text.toStdString();
  EXPECT_TRUE(text.contains("112")) << text.toStdString();
  EXPECT_LT(text.indexOf("111 RedrawWin"), text.lastIndexOf("112")) << text.toStdString();
  const auto py = test::Run(QStringLiteral("/usr/bin/python3"),
                            {QStringLiteral("-c"),
                             QStringLiteral("import sys, ezdxf\n"
                                            "d = ezdxf.readfile(sys.argv[1])\n"
                                            "m = d.modelspace()\n"
                                            "print(len([e for e in m.query('LWPOLYLINE') if e.dxf.layer == 'Plan_situatie' and e.closed]),"
                                            " len([e for e in m.query('TEXT') if e.dxf.layer == 'Colturi_pagina']))\n"),
                             saved});
  ASSERT_EQ(py.exitCode, 0) << py.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(py.out).trimmed(), QStringLiteral("%1 %1").arg(frames));
  LayTableLoaded() = false;
}
