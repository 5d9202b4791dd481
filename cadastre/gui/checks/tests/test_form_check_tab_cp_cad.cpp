// Going to a marked message zooms to its place and marks it in the CAD: the
// commands reach a CAD window of the message bus, then the owner's mark
// event follows.
#include <QTemporaryDir>
#include <QTreeWidget>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FormCheckTabCP.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TImobil* Square(double x0, double y0, double side) {
  auto* im = new TImobil;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : std::vector<std::pair<double, double>>{{x0, y0}, {x0, y0 + side}, {x0 + side, y0 + side}, {x0 + side, y0}}) {
    TParcPoint p;
    p.FNoPt = QString::number(++k);
    p.X = x, p.Y = y;
    t->AddPoint(p);
  }
  t->SetMinMaxForAllPoints();
  im->Parcele.Add(t);
  return im;
}

TEST(FormCheckTabCPCad, GoToAMarkedMessageZoomsAndMarks) {
  QTemporaryDir dir;
  qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
  qputenv("PLOVIT_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
  CadWndParam = CadMainWnd = 0;
  CadKind = 0;
  CadVersion = 0;
  auto main = BusWindow::Register("TestMainForm", "Plovit");
  ASSERT_NE(main, nullptr);
  SetCadLinkMainWindow(main->Handle());
  auto cad = BusWindow::Register(kCadHostWindowClass, "BricsCAD V24 - [plan.dwg]");
  ASSERT_NE(cad, nullptr);
  QStringList got;
  cad->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    got << m.text;
    return 1;
  });
  CadWndParam = cad->Handle();
  SendCadCmd = std::make_unique<TSendCadCmd>();

  TFormCheckTabCP f;
  f.SelFirstErr = false;
  QList<int> marked;
  f.MarkMsgEvent = [&](const TMsgItem* item) { marked << item->MsgNumber; };
  TImobile im;
  im.FOperType = 0;
  im.Add(Square(0, 0, 10));
  im.Add(Square(8, 8, 4));
  f.CheckCP(TPersonList(), TDeedList(), im, TInfoSuplLucr(), false);
  f.Checker().WaitForWorkers();
  QTreeWidgetItem* geom = f.Tree()->topLevelItem(5);
  ASSERT_TRUE(geom->text(0).startsWith(QStringLiteral("VERIFICARE GEOMETRIE PARCELE:")));
  // The point inside: "... Punctul are coordonatele 10.000,10.000!".
  QTreeWidgetItem* inside = nullptr;
  for (int k = 0; k < geom->childCount(); ++k)
    if (geom->child(k)->text(0).contains(QStringLiteral("10.000,10.000")) &&
        geom->child(k)->text(0).contains(QStringLiteral("interiorul")))
      inside = geom->child(k);
  ASSERT_NE(inside, nullptr);
  got.clear();
  f.Tree()->setCurrentItem(inside);
  EXPECT_EQ(marked, QList<int>{1721});
  EXPECT_TRUE(got.join(QChar('|')).contains(QStringLiteral("+MarkPnt 10,10,0.0"))) << got.join('|').toStdString();
  EXPECT_TRUE(got.join(QChar('|')).contains(QStringLiteral("ZOOM"))) << got.join('|').toStdString();

  SendCadCmd.reset();
  SetCadLinkMainWindow(0);
  CadWndParam = 0;
  qunsetenv("PLOVIT_BUS_DIR");
  qunsetenv("PLOVIT_REGISTRY_FILE");
}

}  // namespace
}  // namespace plovit::cadastre::gui
