// Going to a marked message zooms to its place and marks it in the CAD: the
// commands reach a CAD window of the message bus, then the owner's mark
// event follows.
#include <QTemporaryDir>
#include <QTreeWidget>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FormCheckTabCP.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include <QFileInfo>
#include <QToolButton>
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
  f.MarkMsgEvent = [&](const plovit::cadastre::TMsgItem* item) { marked << item->MsgNumber; };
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

namespace plovit::cadastre::gui {
namespace {

TImobil* Lot(uint8_t kind, std::vector<std::pair<double, double>> pts) {
  auto* im = new TImobil;
  im->FImobilType = kind;
  auto* t = new TParcela;
  t->SetIsTeren(true);
  int k = 0;
  for (auto [x, y] : pts) {
    TParcPoint p;
    p.FNoPt = QString::number(++k);
    p.X = x, p.Y = y;
    t->AddPoint(p);
  }
  t->SetMinMaxForAllPoints();
  im->Parcele.Add(t);
  return im;
}

class TAsked : public TMsgSink {
 public:
  int Answer = mrNo;
  QStringList Asked;
  TAsked() { SetMsgSink(this); }
  ~TAsked() override { SetMsgSink(nullptr); }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    Asked << t;
    return Answer;
  }
  void ShowErrMsg(const QString& t, bool, bool, bool) override { Asked << t; }
  void Sleep(int) override {}
};

// The contour button: an integral contour is drawn at once ("+DrawEnts " after
// the script was written); an incomplete one asks 338 (337 for a boundary
// rectification) and a No draws nothing; without a CAD, error 76.
TEST(FormCheckTabCPCad, DrawingTheContourAsksForAnIncompleteOne) {
  QTemporaryDir dir;
  qputenv("PLOVIT_BUS_DIR", dir.filePath("bus").toLocal8Bit());
  qputenv("PLOVIT_REGISTRY_FILE", dir.filePath("registry.ini").toLocal8Bit());
  CadWndParam = CadMainWnd = 0;
  CadKind = 0;
  CadVersion = 0;
  auto main = BusWindow::Register("TestMainForm", "Plovit");
  SetCadLinkMainWindow(main->Handle());
  TAsked asked;
  struct {
    int Oper;
    double ThinArea;  // 0: two lots sharing a side, integral
    int Question;     // 0: none
  } cases[] = {{2, 0, 0}, {2, 0.00012, 338}, {11, 0.00012, 337}};
  for (const auto& k : cases) {
    SCOPED_TRACE(k.Question);
    auto cad = BusWindow::Register(kCadHostWindowClass, "BricsCAD V24 - [plan.dwg]");
    QStringList got;
    cad->SetHandler([&](const CopyDataMessage& m) -> qint64 {
      got << m.text;
      return 1;
    });
    CadWndParam = cad->Handle();
    SendCadCmd = std::make_unique<TSendCadCmd>();
    TFormCheckTabCP f;
    f.SelFirstErr = false;
    f.LspFileName = dir.filePath(QStringLiteral("Entities%1.lsp").arg(k.Question));
    TImobile im;
    im.FOperType = int8_t(k.Oper);
    im.Add(Lot(kImobVechi, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    if (k.ThinArea > 0)
      im.Add(Lot(kImobVechi, {{10, 0}, {10, 10}, {10 - 2 * k.ThinArea / 10, 5}}));
    else
      im.Add(Lot(kImobVechi, {{10, 0}, {10, 10}, {20, 10}, {20, 0}}));
    im.Add(Lot(kImobNou, {{0, 0}, {0, 10}, {10, 10}, {20, 10}, {20, 0}, {10, 0}}));
    f.CheckCP(TPersonList(), TDeedList(), im, TInfoSuplLucr(), false);
    f.Checker().WaitForWorkers();
    ASSERT_TRUE(f.DrawPolyConturButton()->isEnabled());
    asked.Asked.clear();
    got.clear();
    f.DrawPolyContur();
    if (k.Question == 0) {
      EXPECT_TRUE(asked.Asked.isEmpty()) << asked.Asked.join(QChar(10)).toStdString();
      EXPECT_TRUE(QFileInfo::exists(f.LspFileName));
      EXPECT_TRUE(got.join('|').contains(QStringLiteral("+DrawEnts "))) << got.join('|').toStdString();
    } else {
      ASSERT_EQ(asked.Asked.size(), 1);
      EXPECT_EQ(asked.Asked[0], GetQuestionVUD(k.Question));
      EXPECT_FALSE(got.join('|').contains(QStringLiteral("+DrawEnts ")));
    }
    SendCadCmd.reset();
    CadWndParam = 0;
  }
  {
    // No CAD window: 76.
    TFormCheckTabCP f;
    f.SelFirstErr = false;
    TImobile im;
    im.FOperType = 2;
    im.Add(Lot(kImobVechi, {{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
    im.Add(Lot(kImobVechi, {{10, 0}, {10, 10}, {20, 10}, {20, 0}}));
    im.Add(Lot(kImobNou, {{0, 0}, {0, 10}, {20, 10}, {20, 0}}));
    f.CheckCP(TPersonList(), TDeedList(), im, TInfoSuplLucr(), false);
    f.Checker().WaitForWorkers();
    asked.Asked.clear();
    f.DrawPolyContur();
    ASSERT_EQ(asked.Asked.size(), 1);
    EXPECT_TRUE(asked.Asked[0].startsWith(QString::fromUtf8("Nu poate fi făcută desenarea"))) << asked.Asked[0].toStdString();
  }
  SetCadLinkMainWindow(0);
  qunsetenv("PLOVIT_BUS_DIR");
  qunsetenv("PLOVIT_REGISTRY_FILE");
}

}  // namespace
}  // namespace plovit::cadastre::gui
