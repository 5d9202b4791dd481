// A saved script run in the CAD through the command sender: cadsim on the
// bus loads the file and its entities are in the drawing it saves.
#include "LspContainer.h"

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CadsimTest.h"
#include "LspTestKit.h"

using namespace plovit;
using namespace plovit::documents;

TEST(LspContainerBus, RunLspFileInCadDraws) {
  cadsimtest::CadsimProcess cad;
  const QString saved = cad.dir.filePath("plan.dxf");
  ASSERT_TRUE(cad.Start("", {"--save", saved}));
  qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
  auto form = BusWindow::Register("TestMainForm", "Plovit");
  SetCadLinkMainWindow(form->Handle());
  CadWndParam = 0;
  CadMainWnd = cad.handle;  // the CAD found by its title: the file is loaded directly

  TLspContainer w;
  w.OpenLspFile(cad.dir.filePath("Entities.lsp"), false);
  w.InitParamLisp("Plovit");
  w.AddLine(1, 2, 0, 3, 4, 0, 256, QString::fromUtf8("Traseu ș"));
  w.AddCircle(5, 5, 0, 1, 2, "CERC");
  w.DoneParamLisp();
  ASSERT_TRUE(w.CloseLspFile());
  EXPECT_EQ(lsptestkit::CheckScript(w.LspFileName()), "");
  SendCadCmd = std::make_unique<TSendCadCmd>(form->Handle());
  RunLspFileInCad(w.LspFileName(), false);
  PumpCadMessages(500);
  SendCadCmd.reset();
  SetCadLinkMainWindow(0);
  CadMainWnd = 0;
  qunsetenv("PLOVIT_REGISTRY_FILE");
  ASSERT_TRUE(cad.Stop());

  cadsimtest::Sim back;
  QString why;
  ASSERT_TRUE(back.s.LoadDxf(saved, &why)) << why.toStdString();
  const QString dump = back.s.Dump();
  EXPECT_TRUE(dump.contains(QString::fromUtf8("LINE 8=\"Traseu ș\" 10=(1.0 2.0 0.0) 11=(3.0 4.0 0.0)"))) << dump.toStdString();
  EXPECT_TRUE(dump.contains("CIRCLE 8=\"CERC\" 62=2 10=(5.0 5.0 0.0) 40=1.0")) << dump.toStdString();
}
