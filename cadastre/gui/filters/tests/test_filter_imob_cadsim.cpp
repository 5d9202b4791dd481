// The graphic limit of the property search through the simulated CAD on a
// private bus: the dialog writes the two handles and the two flags into the
// exchange file and sends "+SelEntPoly "; the CAD writes the picked outline
// and answers "POLY_SAVED" to the dialog; the outline becomes the limit, and
// "Căutaţi" stores it with the chosen kind.
#include "CadsimTest.h"

#include <QElapsedTimer>
#include <QRadioButton>

#include "../../../vocab/tests/RecordingSink.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FiltersKit.h"
#include "FormFilterImob.h"
#include "MyIniFis.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

TEST(FilterImobCadsim, LimitPickedInTheCadIsTheDialogsLimit) {
  cadsimtest::CadsimProcess cad;
  vocabtest::TRecordingSink sink;
  ResetVudGlobals();
  const QString drawing = cad.dir.filePath("start.dxf");
  QString handle;
  {
    cadsimtest::Sim sim;
    ASSERT_TRUE(sim.Run("(entmake '((0 . \"LWPOLYLINE\")(8 . \"LIMITA\")(90 . 4)(70 . 1)(10 585000.5 412000.0)"
                        "(10 585100.0 412000.0)(10 585100.0 412080.25)(10 585000.5 412080.25)))"));
    handle = cadsimtest::LastHandle(sim);
    QString why;
    ASSERT_TRUE(sim.s.SaveDxf(drawing, &why)) << why.toStdString();
  }
  const QString exchange = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED after 50\n").toUtf8(),
                        {"--drawing", drawing, "--exchange", exchange}));
  qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
  auto mainForm = BusWindow::Register("TestMainForm", "Plovit");
  QStringList mainAnswers;
  mainForm->SetHandler([&](const CopyDataMessage& m) -> qint64 {
    mainAnswers << m.text;
    return 1;
  });
  SetCadLinkMainWindow(mainForm->Handle());
  CadWndParam = cad.handle;
  CadMainWnd = 0;
  FiltersFiles() = {cad.dir.path(), QString(), cad.dir.filePath("Plovit.ini"), exchange};
  {
    TFormFilterImob f(nullptr, fimSC, kSecFormFilterSC);
    f.SetFilterToForm({}, {});
    ASSERT_NE(f.BusHandle(), 0u);
    f.ButtonSelGrfClick();
    QElapsedTimer t;
    t.start();
    while (f.PolySelGrf().Count() == 0 && t.elapsed() < 5000) PumpCadMessages(20);
    ASSERT_EQ(f.PolySelGrf().Count(), 4);
    EXPECT_EQ(f.PolySelGrf().GetPoint(0).X, 585000.5);
    EXPECT_EQ(f.PolySelGrf().GetPoint(2).Y, 412080.25);
    EXPECT_EQ(QFileInfo(exchange).size(), 0);  // the record is read once
    EXPECT_EQ(f.GetCountSelGrf(), 0);          // no kind chosen yet
    f.RadioSelGrf[2]->setChecked(true);
    EXPECT_EQ(f.GetCountSelGrf(), 1);
    EXPECT_TRUE(f.ButtonSearchClick());
    EXPECT_EQ(f.Filter().SelGrfType, 2);
  }
  EXPECT_TRUE(mainAnswers.isEmpty());  // the answer went to the dialog, not to the main form
  SetCadLinkMainWindow(0);
  CadWndParam = 0;
  qunsetenv("PLOVIT_REGISTRY_FILE");
  FiltersFiles() = {};
  ASSERT_TRUE(cad.Stop());
  // The stored limit, read back from the section.
  const TIniFis ini(cad.dir.filePath("VUD.ini"), true);
  TFilterImob back;
  back.ReadFromIniFile(&ini, kSecFormFilterSC);
  EXPECT_EQ(back.SelGrfType, 2);
  ASSERT_EQ(back.PolySelGrf.Count(), 4);
  EXPECT_EQ(back.PolySelGrf.GetPoint(1).X, 585100.0);
  EXPECT_TRUE(back.HasLimSelGrf());
}

// What the request carries: the main form's and the dialog's handles and the
// two flags in the exchange file (UTF-16), then the command to the CAD.
TEST(FilterImobCadsim, RequestWritesTheHandlesAndTheFlags) {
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
  FiltersFiles() = {dir.path(), QString(), dir.filePath("Plovit.ini"), exchange};
  {
    TFormFilterImob f(nullptr, fimUAT, kSecFormFilterSC);
    f.ButtonSelGrfClick();
    QElapsedTimer t;
    t.start();
    while (commands.isEmpty() && t.elapsed() < 3000) PumpCadMessages(20);
    QFile x(exchange);
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    const QByteArray bytes = x.readAll();
    ASSERT_TRUE(bytes.startsWith("\xFF\xFE"));
    const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2), (bytes.size() - 2) / 2);
    EXPECT_EQ(text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts),
              (QStringList{QString::number(mainForm->Handle()), QString::number(f.BusHandle()), "F", "T"}));
  }
  EXPECT_TRUE(commands.join('|').contains("+SelEntPoly ")) << commands.join('|').toStdString();
  SetCadLinkMainWindow(0);
  CadWndParam = 0;
  cadWin.reset();
  FiltersFiles() = {};
  qunsetenv("PLOVIT_REGISTRY_FILE");
  qunsetenv("PLOVIT_RUNTIME_DIR");
}
