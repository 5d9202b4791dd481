// The supplementary-information dialog and the simulated CAD on a private
// bus: "+SelVecImob " writes the two handles and the parcel's handle, the CAD
// writes its direction lines and answers "TEXTS_SAVED" to the dialog, which
// takes some, all or none of the directions and empties the exchange file;
// "+SelEntPoly " brings the picked polyline back as the study zone.
#include "CadsimTest.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QLineEdit>
#include <QTemporaryDir>

#include "../../../vocab/tests/RecordingSink.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FisUtil.h"
#include "FormInfoSupl.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct Bus {
  std::unique_ptr<BusWindow> mainForm = BusWindow::Register("TestMainForm", "Plovit");
  QStringList mainAnswers;
  Bus(cadsimtest::CadsimProcess& cad, const QString& exchange) {
    qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
    mainForm->SetHandler([this](const CopyDataMessage& m) -> qint64 {
      mainAnswers << m.text;
      return 1;
    });
    SetCadLinkMainWindow(mainForm->Handle());
    CadWndParam = cad.handle;
    CadMainWnd = 0;
    InfoSuplFiles() = {cad.dir.filePath("Plovit.ini"), exchange, cad.dir.path(), {cad.dir.path()}};
  }
  ~Bus() {
    SetCadLinkMainWindow(0);
    CadWndParam = 0;
    InfoSuplFiles() = {};
    qunsetenv("PLOVIT_REGISTRY_FILE");
  }
};

template <class Done>
void Wait(Done done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 5000) PumpCadMessages(20);
}

}  // namespace

TEST(InfoSuplCadsim, TextsSavedWithSomeAllAndNoneOfTheDirections) {
  struct Case {
    const char* record;
    const char* nord;
    const char* sud;
    const char* est;
    const char* vest;
  } cases[] = {
      {"VEC_SUD=  drum de exploatare", "vechi N", "drum de exploatare", "vechi E", "vechi V"},
      {"VEC_NORD=Pop Ion|VEC_SUD=DE 12|VEC_EST=Ionescu Estera|VEC_VEST=", "Pop Ion", "DE 12", "Ionescu Estera", ""},
      {"OTHER=1|vec_nord=lower", "vechi N", "vechi S", "vechi E", "vechi V"},
  };
  for (const Case& c : cases) {
    cadsimtest::CadsimProcess cad;
    vocabtest::TRecordingSink sink;
    ResetVudGlobals();
    const QString exchange = cad.dir.filePath("Plovit.$$$");
    ASSERT_TRUE(cad.Start(QByteArray("record +SelVecImob ") + c.record + "\nreply +SelVecImob TEXTS_SAVED after 50\n",
                          {"--exchange", exchange}));
    {
      Bus bus(cad, exchange);
      TFormInfoSupl f(nullptr, false);
      TInfoSuplLucr rec;
      rec.VecNord = "vechi N";
      rec.VecSud = "vechi S";
      rec.VecEst = "vechi E";
      rec.VecVest = "vechi V";
      f.SetAllCfgValue(nullptr, 0, "2A3F", "17", 2, nullptr, nullptr, rec);
      ASSERT_NE(f.BusHandle(), 0u);
      f.ButtonSelVecClick();
      Wait([&] { return QFileInfo(exchange).size() == 0; });
      PumpCadMessages(100);
      EXPECT_EQ(f.EditNord->text(), QString::fromUtf8(c.nord)) << c.record;
      EXPECT_EQ(f.EditSud->text(), QString::fromUtf8(c.sud)) << c.record;
      EXPECT_EQ(f.EditEst->text(), QString::fromUtf8(c.est)) << c.record;
      EXPECT_EQ(f.EditVest->text(), QString::fromUtf8(c.vest)) << c.record;
      EXPECT_EQ(QFileInfo(exchange).size(), 0) << c.record;
      EXPECT_TRUE(bus.mainAnswers.isEmpty());  // the answer went to the dialog
    }
    ASSERT_TRUE(cad.Stop());
    // The CAD got the command after the request lines.
    QFile log(cad.Log());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains("+SelVecImob"));
  }
}

TEST(InfoSuplCadsim, RequestCarriesTheHandlesAndTheParcel) {
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  ResetVudGlobals();
  qputenv("PLOVIT_RUNTIME_DIR", dir.path().toLocal8Bit());
  qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
  auto mainForm = BusWindow::Register("TestMainForm", "Plovit");
  auto cadWin = BusWindow::Register("TestCad", "CAD");
  QStringList commands;
  cadWin->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    commands << m.text;
    return 1;
  });
  SetCadLinkMainWindow(mainForm->Handle());
  CadWndParam = cadWin->Handle();
  CadMainWnd = 0;
  const QString exchange = dir.filePath("Plovit.$$$");
  InfoSuplFiles() = {dir.filePath("Plovit.ini"), exchange, dir.path(), {}};
  {
    TFormInfoSupl f(nullptr, false);
    f.SetAllCfgValue(nullptr, 0, "2A3F", "17", 2, nullptr, nullptr, TInfoSuplLucr());
    f.ButtonSelVecClick();
    Wait([&] { return !commands.isEmpty(); });
    QStringList lines;
    ASSERT_TRUE(LoadListFromFile(exchange, &lines));
    EXPECT_EQ(lines, (QStringList{QString::number(mainForm->Handle()), QString::number(f.BusHandle()), "2A3F"}));
  }
  EXPECT_TRUE(commands.join('|').contains("+SelVecImob ")) << commands.join('|').toStdString();
  // No CAD window: error 145 and nothing written.
  CadWndParam = 0;
  cadWin.reset();
  QFile::remove(exchange);
  {
    TFormInfoSupl f(nullptr, false);
    f.ButtonSelVecClick();
    EXPECT_FALSE(QFileInfo::exists(exchange));
    ASSERT_FALSE(sink.shown.isEmpty());
    EXPECT_TRUE(sink.shown.last().text.contains("CAD"));
  }
  SetCadLinkMainWindow(0);
  InfoSuplFiles() = {};
  qunsetenv("PLOVIT_REGISTRY_FILE");
  qunsetenv("PLOVIT_RUNTIME_DIR");
}

TEST(InfoSuplCadsim, PolySavedFillsTheStudyZone) {
  cadsimtest::CadsimProcess cad;
  vocabtest::TRecordingSink sink;
  ResetVudGlobals();
  const QString drawing = cad.dir.filePath("start.dxf");
  QString handle;
  {
    cadsimtest::Sim sim;
    ASSERT_TRUE(sim.Run("(entmake '((0 . \"LWPOLYLINE\")(8 . \"ZONA\")(90 . 3)(70 . 1)(10 585000.5 412000.0)"
                        "(10 585100.0 412000.0)(10 585100.0 412080.25)))"));
    handle = cadsimtest::LastHandle(sim);
    QString why;
    ASSERT_TRUE(sim.s.SaveDxf(drawing, &why)) << why.toStdString();
  }
  const QString exchange = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED after 50\n").toUtf8(),
                        {"--drawing", drawing, "--exchange", exchange}));
  {
    Bus bus(cad, exchange);
    TFormInfoSupl f(nullptr, false);
    TInfoSuplLucr rec;
    rec.InfoSuplRT.HasZonaStud = true;
    rec.InfoSuplRT.TipProi = "PUZ";
    f.SetAllCfgValue(nullptr, 9, "", "17", 2, nullptr, nullptr, rec);
    f.ButtonSelZonaClick();
    Wait([&] { return !f.Ctl().zonaStud.empty(); });
    ASSERT_EQ(f.Ctl().zonaStud.size(), 3u);
    EXPECT_EQ(f.Ctl().zonaStud[0].X, 585000.5);
    EXPECT_EQ(f.Ctl().zonaStud[2].Y, 412080.25);
    EXPECT_EQ(QFileInfo(exchange).size(), 0);
    EXPECT_EQ(f.GetAllCfgValue().InfoSuplRT.LstPointZS.size(), 3u);
  }
  ASSERT_TRUE(cad.Stop());
}
