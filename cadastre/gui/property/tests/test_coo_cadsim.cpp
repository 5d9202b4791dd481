// The coordinates panel and the parcel dialog with the simulated CAD on a
// private bus: the request lines read back by python3 (mark, handles,
// flags); the picked outline goes into the parcel that asked, even when
// another one was selected meanwhile; the picked area into the land row; a
// picked line into the dialog's zone; an answer after the panel closed
// changes nothing.
#include "CadsimTest.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QCheckBox>

#include "../../../property/tests/CooTestHost.h"
#include "../../../vocab/tests/RecordingSink.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FrameImobCoo.h"
#include "FrmIntCooParc.h"
#include "ModelSettings.h"
#include "Parcela.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

// python3's reading of the exchange file: whether it starts with the UTF-16
// mark, and its lines.
QJsonObject ReadExchangeWithPython(const QString& file) {
  const char* script =
      "import json,sys\n"
      "b=open(sys.argv[1],'rb').read()\n"
      "bom=b[:2]==b'\\xff\\xfe'\n"
      "t=b[2:].decode('utf-16-le') if bom else ''\n"
      "print(json.dumps({'bom':bom,'lines':[l for l in t.split('\\r\\n') if l]}))\n";
  const test::ProcResult r = test::Run(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromLatin1(script), file});
  EXPECT_TRUE(r.finished && r.exitCode == 0) << r.err.toStdString();
  return QJsonDocument::fromJson(r.out).object();
}

QStringList Lines(const QJsonObject& o) {
  QStringList l;
  for (const auto& v : o.value("lines").toArray()) l << v.toString();
  return l;
}

template <class Pred>
bool PumpUntil(Pred done, int ms = 5000) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < ms) PumpCadMessages(20);
  return done();
}

class CooCadsim : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetVudGlobals();
    ResetModelSettings();
    GWorkWithPts = true;
    qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
  }
  void TearDown() override {
    CadWndParam = 0;
    CadMainWnd = 0;
    SetCadLinkMainWindow(0);
    SetCooExchangeFile(QString());
    qunsetenv("PLOVIT_REGISTRY_FILE");
    ResetVudGlobals();
  }
  // A drawing with one closed polyline; its handle.
  QString Drawing(cadsimtest::CadsimProcess& cad, QString& handle) {
    const QString drawing = cad.dir.filePath("start.dxf");
    cadsimtest::Sim sim;
    EXPECT_TRUE(sim.Run("(entmake '((0 . \"LWPOLYLINE\")(8 . \"CONTUR\")(90 . 4)(70 . 1)(10 400011.0 500011.0)"
                        "(10 400011.0 500019.0)(10 400019.0 500019.0)(10 400019.0 500011.0)))"));
    handle = cadsimtest::LastHandle(sim);
    QString why;
    EXPECT_TRUE(sim.s.SaveDxf(drawing, &why)) << why.toStdString();
    return drawing;
  }
};

TEST_F(CooCadsim, RequestLinesAsPythonReadsThem) {
  cadsimtest::CadsimProcess cad;
  vocabtest::TRecordingSink sink;
  const QString exchange = cad.dir.filePath("Plovit.$$$");
  // A CAD with no play for the commands: the request stays in the file.
  ASSERT_TRUE(cad.Start("# nothing answered\n", {"--exchange", exchange}));
  SetCooExchangeFile(exchange);
  auto mainForm = BusWindow::Register("TestMainForm", "Plovit");
  SetCadLinkMainWindow(mainForm->Handle());
  CadWndParam = cad.handle;
  cootest::TTestCooHost host;
  host.MakeTwoProperties();
  host.SelParc = 1;
  {
    TFrameImobCoo panel(host, nullptr);
    ASSERT_NE(panel.BusHandle(), 0u);
    panel.SelPolyFromCad();
    QJsonObject o = ReadExchangeWithPython(exchange);
    EXPECT_TRUE(o.value("bom").toBool());
    EXPECT_EQ(Lines(o), (QStringList{QString::number(mainForm->Handle()), QString::number(panel.BusHandle()), "T", "F"}));
    host.NamedPts = false;
    panel.SelAreaFromCad();
    o = ReadExchangeWithPython(exchange);
    EXPECT_TRUE(o.value("bom").toBool());
    EXPECT_EQ(Lines(o), (QStringList{QString::number(panel.BusHandle()), QString::number(panel.BusHandle()), "F"}));
  }
  ASSERT_TRUE(cad.Stop());
  QFile log(cad.Log());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains("+SelEntPoly")) << text.toStdString();
  EXPECT_TRUE(text.contains("+GetAreaPoly")) << text.toStdString();
}

TEST_F(CooCadsim, OutlineGoesToTheParcelThatAskedAndTheAreaToItsLandRow) {
  cadsimtest::CadsimProcess cad;
  vocabtest::TRecordingSink sink;
  QString handle;
  const QString drawing = Drawing(cad, handle);
  const QString exchange = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED after 300\npick +GetAreaPoly " +
                         handle + "\nreply +GetAreaPoly POLY_AREA after 50\n")
                            .toUtf8(),
                        {"--drawing", drawing, "--exchange", exchange}));
  SetCooExchangeFile(exchange);
  CadWndParam = cad.handle;
  cootest::TTestCooHost host;
  host.MakeTwoProperties();
  host.SelParc = 1;  // the building asks
  TFrameImobCoo panel(host, nullptr);
  panel.SelPolyFromCad();
  host.SelImob = 1;  // another parcel is selected before the answer
  host.SelParc = 0;
  const TParcela* building = host.Work.GetImobil(0)->GetParcela(1);
  ASSERT_TRUE(PumpUntil([&] { return building->GetPoint(0).FNoPt != "C1"; }));
  ASSERT_EQ(building->CountPoint(), 4);
  EXPECT_DOUBLE_EQ(building->GetPoint(1).X, 400011.0);
  EXPECT_DOUBLE_EQ(building->GetPoint(1).Y, 500019.0);
  EXPECT_EQ(building->FCadHnd.toUpper(), handle.toUpper());
  EXPECT_EQ(host.Work.GetImobil(1)->GetParcela(0)->GetPoint(0).FNoPt, "T1.1");  // the selected one untouched
  EXPECT_EQ(host.Modified, 1);

  // The area of the same polyline into the land row of the selected property.
  host.LandRow = 0;
  panel.SelAreaFromCad();
  const TParcela* land = host.Work.GetImobil(1)->GetParcela(0);
  ASSERT_TRUE(PumpUntil([&] { return land->GetSubParcela(0).Smas != 2500; }));
  EXPECT_DOUBLE_EQ(land->GetSubParcela(0).Smas, 64);
  ASSERT_TRUE(cad.Stop());
}

TEST_F(CooCadsim, AnAnswerAfterThePanelClosedChangesNothing) {
  cadsimtest::CadsimProcess cad;
  vocabtest::TRecordingSink sink;
  QString handle;
  const QString drawing = Drawing(cad, handle);
  const QString exchange = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED after 600\n").toUtf8(),
                        {"--drawing", drawing, "--exchange", exchange}));
  SetCooExchangeFile(exchange);
  CadWndParam = cad.handle;
  cootest::TTestCooHost host;
  host.MakeTwoProperties();
  {
    TFrameImobCoo panel(host, nullptr);
    panel.SelPolyFromCad();
  }
  PumpUntil([] { return false; }, 1500);
  EXPECT_EQ(host.Work.GetImobil(0)->GetParcela(0)->GetPoint(0).FNoPt, "T0.1");
  EXPECT_EQ(host.Modified, 0);
  ASSERT_TRUE(cad.Stop());
}

TEST_F(CooCadsim, PickedLineFillsTheDialogsZone) {
  cadsimtest::CadsimProcess cad;
  vocabtest::TRecordingSink sink;
  const QString exchange = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start("record +SelZona ENT_LINE|A 400030.5 499990.25|B 399990 500030\n"
                        "reply +SelZona LINE_SAVED after 50\n",
                        {"--exchange", exchange}));
  SetCooExchangeFile(exchange);
  CadWndParam = cad.handle;
  RoundCoo = true;
  NrZecCoo = 3;
  TParcela parcel;
  for (auto p : {cootest::P("1", 400000, 500000), cootest::P("2", 400000, 500020), cootest::P("3", 400020, 500020)})
    parcel.AddPoint(p);
  ParcelaCoo = &parcel;
  {
    TFormIntCooParc d(nullptr, nullptr);
    d.Setup(nullptr, true, false, true);
    d.FillFromParcela();
    d.SizeCheckBoxUsePointsSize->setChecked(false);
    d.SelSizeFromCad();
    ASSERT_TRUE(PumpUntil([&] { return d.ZoneRows()[0].North == "499990.250"; }))
        << d.ZoneRows()[0].North.toStdString();
    EXPECT_EQ(d.ZoneRows()[0].East, "399990.000");
    EXPECT_EQ(d.ZoneRows()[1].North, "500030.000");
    EXPECT_EQ(d.ZoneRows()[1].East, "400030.500");
  }
  ParcelaCoo = nullptr;
  ASSERT_TRUE(cad.Stop());
}

}  // namespace
