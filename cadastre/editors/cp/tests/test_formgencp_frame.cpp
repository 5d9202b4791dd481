// The property frame inside the CP editor with the simulated CAD on a private
// bus: the outline picked in the drawing goes into the land parcel that asked
// for it, the caption gets its "*", and the saved CPXML holds the new points;
// an answer that nobody asked for changes nothing.
#include "CadsimTest.h"

#include <QApplication>
#include <QElapsedTimer>

#include "CPTestKit.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include <QTreeWidget>
#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "FrmGenCP.h"
#include "GenCPDraw.h"
#include "PlovCfgFile.h"
#include "VudGlobals.h"

namespace plovit::cadastre::gui {
namespace {

class FrameCadTest : public cptest::CPFixture {
 protected:
  void TearDown() override {
    CadWndParam = 0;
    CadMainWnd = 0;
    SetCadLinkMainWindow(0);
    SetCooExchangeFile(QString());
    cptest::CPFixture::TearDown();
  }
  template <class Pred>
  static bool PumpUntil(Pred done, int ms = 8000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
      PumpCadMessages(20);
      QApplication::processEvents();
    }
    return done();
  }
};

TEST_F(FrameCadTest, OutlineFromTheCadReachesTheLandParcelAndTheSavedFile) {
  cadsimtest::CadsimProcess cad;
  cadsimtest::Sim sim;
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"LWPOLYLINE\")(8 . \"CONTUR\")(90 . 5)(70 . 1)(10 400011.0 500011.0)"
                      "(10 400011.0 500031.0)(10 400029.0 500031.0)(10 400031.0 500020.0)(10 400029.0 500011.0)))"));
  const QString handle = cadsimtest::LastHandle(sim);
  const QString drawing = cad.dir.filePath("start.dxf");
  QString why;
  ASSERT_TRUE(sim.s.SaveDxf(drawing, &why)) << why.toStdString();
  files.exchFile = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED after 200\n").toUtf8(),
                        {"--drawing", drawing, "--exchange", files.exchFile}));
  CadWndParam = cad.handle;
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  SetCadLinkMainWindow(form.BusHandle());
  form.show();
  form.FirstActivation();
  TFrameImob* f = form.FrameImob();
  ASSERT_EQ(form.findChild<QTreeWidget*>(QStringLiteral("TreeViewImobParc")), f->TreeViewImobParc);
  ASSERT_GE(f->TreeViewImobParc->topLevelItemCount(), 1);
  ASSERT_FALSE(form.windowTitle().endsWith(QLatin1Char('*')));

  // An outline nobody asked for: dropped, nothing marked.
  CopyDataMessage stray;
  stray.code = 0;
  stray.text = QStringLiteral("POLY_SAVED");
  form.OnCopyData(stray);
  EXPECT_FALSE(form.Editor().Modified());

  TParcela* land = f->Imobile().GetImobil(0)->GetParcelaTeren();
  ASSERT_EQ(land->CountPoint(), 4);
  f->SelectParcela(0, 0);
  f->FrameImobCoo1->SelPolyFromCad();
  ASSERT_TRUE(PumpUntil([&] { return land->CountPoint() == 5; })) << "points: " << land->CountPoint();
  EXPECT_DOUBLE_EQ(land->GetPoint(3).X, 400031.0);
  EXPECT_EQ(land->FCadHnd.toUpper(), handle.toUpper());
  EXPECT_TRUE(PumpUntil([&] { return form.windowTitle().endsWith(QLatin1Char('*')); }, 2000)) << form.windowTitle().toStdString();

  form.SaveCPxmlClick();
  ASSERT_FALSE(form.Editor().Modified()) << form.Editor().LastError().toStdString();
  form.close();
  ASSERT_TRUE(cad.Stop());
  // Read back by the editor core alone.
  ASSERT_TRUE(Editor().OpenFile(cpxml));
  const TParcela* back = frame.imobile.GetImobil(0)->GetParcelaTeren();
  ASSERT_EQ(back->CountPoint(), 5);
  EXPECT_NEAR(back->GetPoint(3).X, 400031.0, 1e-6);
  EXPECT_NEAR(back->GetPoint(3).Y, 500020.0, 1e-6);
  QFile log(cad.Log());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  EXPECT_TRUE(log.readAll().contains("+SelEntPoly"));
}

// An accepted configuration reaches the simulated CAD only when a value it
// draws with changed: "+SetNewCfg " typed and "RedrawWin" with code 111, in
// the CAD's own log.
TEST_F(FrameCadTest, AChangedConfigurationReachesTheCadAnUnchangedOneDoesNot) {
  cadsimtest::CadsimProcess cad;
  ASSERT_TRUE(cad.Start(QByteArray()));
  CadWndParam = cad.handle;
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  SetCadLinkMainWindow(form.BusHandle());
  SendCadCmd = std::make_unique<TSendCadCmd>(form.BusHandle());
  form.show();
  form.FirstActivation();
  const auto log = [&] {
    QFile f(cad.Log());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  frame::TPlovCfgFile cfg(files.progDir);
  const TCPCfgCadValues before = CPCfgCadValues(cfg);
  EXPECT_FALSE(form.Editor().CfgAcceptedToCad(before, cfg));
  PumpUntil([] { return false; }, 600);
  EXPECT_FALSE(log().contains(QStringLiteral("SetNewCfg"))) << log().toStdString();
  cfg.SetReal("CfgPlan", "scpl", 2000);
  EXPECT_TRUE(form.Editor().CfgAcceptedToCad(before, cfg));
  EXPECT_TRUE(PumpUntil([&] { return log().contains(QStringLiteral("RedrawWin")); }, 5000)) << log().toStdString();
  const QString got = log();
  EXPECT_EQ(got.count(QStringLiteral("+SetNewCfg")), 1) << got.toStdString();
  EXPECT_TRUE(got.contains(QStringLiteral("111 RedrawWin"))) << got.toStdString();
  EXPECT_LT(got.indexOf(QStringLiteral("+SetNewCfg")), got.indexOf(QStringLiteral("111 RedrawWin")));
  SendCadCmd.reset();
  form.close();
  EXPECT_TRUE(cad.Stop());
}

}  // namespace
}  // namespace plovit::cadastre::gui
