// The coordinates panel's controller over a test host: the grid rows, the
// deleting of the points, the outline and area requests written into the
// exchange file and sent to a CAD window on a private bus, the answers going
// to what asked for them (not to what is selected when they come), late
// answers dropped, renumbering and the point marks.
#include "FrameImobCooCtl.h"

#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CooTestHost.h"
#include "ModelSettings.h"
#include "MsgVUD.h"
#include "VudGlobals.h"

#include "../../vocab/tests/RecordingSink.h"
#include "PlovitTest.h"

#include <gtest/gtest.h>

namespace plovit::cadastre {
namespace {

using cootest::TTestCooHost;

// A CAD window on a private bus that records the commands typed into it.
class CooCtlTest : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  std::unique_ptr<BusWindow> cad, answer;
  QStringList commands;
  TTestCooHost host;
  vocabtest::TRecordingSink sink;

  void SetUp() override {
    ResetVudGlobals();
    ResetModelSettings();
    GWorkWithPts = true;
    qputenv("PLOVIT_RUNTIME_DIR", dir.path().toLocal8Bit());
    qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
    SetCooExchangeFile(dir.filePath("Plovit.$$$"));
    cad = BusWindow::Register("TestCad", "CAD");
    answer = BusWindow::Register("TestPanel", "Plovit");
    ASSERT_TRUE(cad && answer);
    cad->SetHandler([this](const CopyDataMessage& m) -> qint64 {
      commands << m.text;
      return 1;
    });
    CadWndParam = cad->Handle();
    CadMainWnd = 0;
    host.MakeTwoProperties();
  }
  void TearDown() override {
    CadWndParam = 0;
    SetCooExchangeFile(QString());
    cad.reset();
    answer.reset();
    qunsetenv("PLOVIT_REGISTRY_FILE");
    qunsetenv("PLOVIT_RUNTIME_DIR");
    ResetVudGlobals();
  }
  void WaitForCommand() {
    QElapsedTimer t;
    t.start();
    while (commands.isEmpty() && t.elapsed() < 3000) PumpCadMessages(20);
  }
  QStringList ExchangeLines() {
    QFile x(dir.filePath("Plovit.$$$"));
    if (!x.open(QIODevice::ReadOnly)) return {};
    const QByteArray b = x.readAll();
    if (!b.startsWith("\xFF\xFE")) return {"no BOM"};
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(b.constData() + 2), (b.size() - 2) / 2)
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  }
  void WriteExchange(const QString& text) {
    QFile f(dir.filePath("Plovit.$$$"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("\xFF\xFE");
    f.write(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
  }
};

TEST_F(CooCtlTest, GridRowsShowNorthThenEastOfTheSelectedParcel) {
  TFrameImobCooCtl ctl(host);
  host.SelParc = 1;  // the building
  RoundCoo = true;
  NrZecCoo = 3;
  const TCooRows rows = ctl.GridRows(false);
  ASSERT_EQ(rows.size(), 4);
  EXPECT_EQ(rows[1], (TCooRow{"C2", "500020.0", "400010.0"}));
  EXPECT_EQ(ctl.GridRows(true)[1].North, "500020.000");
  EXPECT_EQ(ctl.ReportLabel(), QString::fromUtf8("Construcţia C1"));
  host.SelImob = -1;
  EXPECT_TRUE(ctl.GridRows(false).isEmpty());
  EXPECT_TRUE(ctl.ReportLabel().isEmpty());
  EXPECT_FALSE(ctl.CanDeletePoints());
}

TEST_F(CooCtlTest, DeletingThePointsAsksFirst) {
  TFrameImobCooCtl ctl(host);
  ASSERT_TRUE(ctl.CanDeletePoints());
  sink.answers = {7};
  EXPECT_FALSE(ctl.DeletePoints());
  EXPECT_EQ(host.SelectedParcela()->CountPoint(), 4);
  EXPECT_EQ(host.Modified, 0);
  sink.answers = {6};
  EXPECT_TRUE(ctl.DeletePoints());
  EXPECT_EQ(host.SelectedParcela()->CountPoint(), 0);
  EXPECT_EQ(host.Modified, 1);
  EXPECT_FALSE(ctl.CanDeletePoints());
  ASSERT_EQ(sink.shown.size(), 2);
  EXPECT_EQ(sink.shown[0].text, GetQuestionVUD(349));
}

TEST_F(CooCtlTest, OutlineRequestLinesAndTheAnswerGoesToTheRequestingParcel) {
  TFrameImobCooCtl ctl(host);
  host.SelParc = 1;  // the building asks
  ASSERT_TRUE(ctl.RequestOutline(answer->Handle()));
  WaitForCommand();
  EXPECT_TRUE(commands.join('|').contains("+SelEntPoly ")) << commands.join('|').toStdString();
    // No main form set: the panel's window on both lines.
  EXPECT_EQ(ExchangeLines(),
            (QStringList{QString::number(answer->Handle()), QString::number(answer->Handle()), "T", "F"}));

  // Another parcel is selected before the CAD answers.
  host.SelImob = 1;
  host.SelParc = 0;
  WriteExchange("ENT_POLY\r\n3AF\r\nN1 400011 500011\r\nN2 400011 500015\r\nN3 400015 500015\r\nEND\r\n");
  EXPECT_EQ(ctl.OnCopyData("POLY_SAVED", 5), 5);
  const TParcela* building = host.Work.GetImobil(0)->GetParcela(1);
  ASSERT_EQ(building->CountPoint(), 3);
  EXPECT_EQ(building->GetPoint(2).FNoPt, "N3");
  EXPECT_EQ(building->FCadHnd, "3AF");
  EXPECT_EQ(host.Work.GetImobil(1)->GetParcela(0)->CountPoint(), 4);  // the selected one untouched
  EXPECT_EQ(host.Modified, 1);
  EXPECT_EQ(QFileInfo(dir.filePath("Plovit.$$$")).size(), 0);  // the answer is read once
  EXPECT_EQ(ctl.OutlineTarget(), nullptr);

  // A second answer with no request waiting changes nothing.
  int dropped = 0;
  ctl.OnDropped = [&](int) { ++dropped; };
  WriteExchange("ENT_POLY\r\n3B0\r\nX1 1 1\r\nX2 1 2\r\nX3 2 2\r\nEND\r\n");
  ctl.OnCopyData("POLY_SAVED", 1);
  EXPECT_EQ(building->GetPoint(0).FNoPt, "N1");
  EXPECT_EQ(dropped, 1);
}

TEST_F(CooCtlTest, LateAnswersAreDropped) {
  int dropped = -1;
  {
    TFrameImobCooCtl ctl(host);
    ctl.OnDropped = [&](int why) { dropped = why; };
    host.SelParc = 1;
    ASSERT_TRUE(ctl.RequestOutline(answer->Handle()));
    ctl.Forget();  // the panel closes
    WriteExchange("ENT_POLY\r\nAA\r\nN1 1 1\r\nN2 1 2\r\nN3 2 2\r\nEND\r\n");
    EXPECT_FALSE(ctl.LoadPolyFromTmpFile());
    EXPECT_EQ(dropped, 2);
  }
  EXPECT_EQ(host.Work.GetImobil(0)->GetParcela(1)->GetPoint(0).FNoPt, "C1");
  // The requesting parcel deleted meanwhile.
  TFrameImobCooCtl ctl(host);
  ctl.OnDropped = [&](int why) { dropped = why; };
  host.SelParc = 1;
  ASSERT_TRUE(ctl.RequestOutline(answer->Handle()));
  host.Work.GetImobil(0)->Parcele.Delete(1);
  host.SelParc = 0;
  WriteExchange("ENT_POLY\r\nAA\r\nN1 1 1\r\nN2 1 2\r\nN3 2 2\r\nEND\r\n");
  EXPECT_FALSE(ctl.LoadPolyFromTmpFile());
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(host.SelectedParcela()->GetPoint(0).FNoPt, "T0.1");
  EXPECT_EQ(host.Modified, 0);
  // A parcel in the asking one's place with other points is not the one that asked.
  dropped = -1;
  ASSERT_TRUE(ctl.RequestOutline(answer->Handle()));  // the land asks
  TParcela* land = host.SelectedParcela();
  land->SetLstPoint({cootest::P("Z1", 1, 1), cootest::P("Z2", 1, 5), cootest::P("Z3", 5, 5)});
  WriteExchange("ENT_POLY\r\nAA\r\nN1 1 1\r\nN2 1 2\r\nN3 2 2\r\nEND\r\n");
  EXPECT_FALSE(ctl.LoadPolyFromTmpFile());
  EXPECT_EQ(dropped, 1);
  EXPECT_EQ(land->GetPoint(0).FNoPt, "Z1");
}

TEST_F(CooCtlTest, NoCadWindowIsMessage145AndNothingIsWritten) {
  CadWndParam = 0;
  cad.reset();
  TFrameImobCooCtl ctl(host);
  EXPECT_FALSE(ctl.RequestOutline(answer->Handle()));
  ASSERT_EQ(sink.shown.size(), 1);
  EXPECT_EQ(sink.shown[0].text, GetMsgVUD(145));
  EXPECT_FALSE(QFileInfo::exists(dir.filePath("Plovit.$$$")));
  EXPECT_EQ(ctl.OutlineTarget(), nullptr);
}

TEST_F(CooCtlTest, AreaRequestFillsTheLandRowThatAsked) {
  NrZecSup = 0;
  TFrameImobCooCtl ctl(host);
  host.NamedPts = false;
  host.SelParc = 1;  // a building of the first property is selected: its land takes the area
  host.LandRow = 0;
  ASSERT_TRUE(ctl.RequestArea(answer->Handle()));
  WaitForCommand();
  EXPECT_TRUE(commands.join('|').contains("+GetAreaPoly "));
  EXPECT_EQ(ExchangeLines(),
            (QStringList{QString::number(answer->Handle()), QString::number(answer->Handle()), "F"}));
  host.SelImob = 1;  // selection moves on
  WriteExchange("AREA_POLY\r\n2499.6\r\n");
  ctl.OnCopyData("POLY_AREA", 1);
  EXPECT_DOUBLE_EQ(host.Work.GetImobil(0)->GetParcela(0)->GetSubParcela(0).Smas, 2500);
  EXPECT_DOUBLE_EQ(host.Work.GetImobil(1)->GetParcela(0)->GetSubParcela(0).Smas, 2500);
  EXPECT_EQ(host.Modified, 1);
  // A zero area changes nothing; the file is emptied all the same.
  host.SelImob = 0;
  ASSERT_TRUE(ctl.RequestArea(answer->Handle()));
  WriteExchange("AREA_POLY\r\n0\r\n");
  EXPECT_FALSE(ctl.LoadAreaFromTmpFile());
  EXPECT_EQ(host.Modified, 1);
  EXPECT_EQ(QFileInfo(dir.filePath("Plovit.$$$")).size(), 0);
}

TEST_F(CooCtlTest, RenumberingAllPointsAndItsButtonRule) {
  TFrameImobCooCtl ctl(host);
  EXPECT_TRUE(ctl.CanRenumberAll());
  host.Systematic = true;
  EXPECT_FALSE(ctl.CanRenumberAll());
  host.Systematic = false;
  host.NamedPts = false;
  EXPECT_FALSE(ctl.CanRenumberAll());
  host.NamedPts = true;
  EXPECT_FALSE(ctl.RenumberAll("   "));
  EXPECT_TRUE(ctl.RenumberAll(" 100 "));
  EXPECT_EQ(host.Work.GetImobil(0)->GetParcela(0)->GetPoint(0).FNoPt, "100");
  EXPECT_EQ(host.Modified, 1);
  EXPECT_EQ(host.SelImob, 0);
}

TEST_F(CooCtlTest, PointMarkIsAStarOfArmsHalfTheSide) {
  TFrameImobCooCtl ctl(host);
  ctl.ZoomAndMarkTmpPoint(10, 20, 2, 5, 255);
  EXPECT_EQ(host.Calls("zoompt"), QStringList{"zoompt 10 20 5"});
  const QStringList marks = host.Calls("mark");
  ASSERT_EQ(marks.size(), 4);
  EXPECT_EQ(marks[0], "mark 11.0000 20.0000 9.0000 20.0000 255 pt");
  EXPECT_EQ(marks[2], "mark 10.0000 21.0000 10.0000 19.0000 255 pt");
  EXPECT_EQ(marks[1], "mark 10.7071 20.7071 9.2929 19.2929 255 pt");
  host.Log.clear();
  ctl.ZoomAndMarkTmpLine(1, 2, 3, 4, 9);
  EXPECT_EQ(host.Log, (QStringList{"zoomseg 1 2 3 4", "mark 1.0000 2.0000 3.0000 4.0000 9 ln"}));
}

TEST_F(CooCtlTest, EditedCopyAndInventoryComeBack) {
  TFrameImobCooCtl ctl(host);
  TParcela edited;
  edited.LoadFromParcela(host.SelectedParcela());
  edited.AddPoint(cootest::P("E", 400025, 500060));
  ctl.ApplyEditedParcela(edited, false);
  EXPECT_EQ(host.SelectedParcela()->CountPoint(), 5);
  EXPECT_EQ(host.Modified, 0);
  EXPECT_EQ(host.Calls("zoom"), QStringList{"zoom TEREN"});
  TParcela inv;
  inv.AddPoint(cootest::P("S1", 1, 2));
  ctl.ApplyInventory(inv, true);
  ASSERT_EQ(host.Work.CountPoint(), 1);
  EXPECT_EQ(host.Work.GetInvPoint(0).FNoPt, "S1");
  EXPECT_EQ(host.Modified, 1);
}

}  // namespace
}  // namespace plovit::cadastre
