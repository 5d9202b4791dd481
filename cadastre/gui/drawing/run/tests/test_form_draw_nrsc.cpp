// The sector-number dialog offscreen: its controls by the destination, the
// simulated CAD on a private bus receiving "+SelPlns", writing the sheets and
// answering "PLNS_SAVED", two drawings giving the same blocks, the settings
// written back; without a CAD, 145 and 76 and nothing sent or written.
#include "FormDrawNrSC.h"

#include "CadCmdSender.h"
#include "CadWindow.h"
#include "CadsimTest.h"
#include "EditReal.h"
#include "LspTestKit.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "PlovitTest.h"
#include "WorkRowStore.h"
#include "RecordingSink.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

constexpr double X0 = 500000, Y0 = 400000;

TPoly2D Box(double x, double y, double w, double h) {
  TPoly2D p;
  p.AddPoint(X0 + x, Y0 + y);
  p.AddPoint(X0 + x + w, Y0 + y);
  p.AddPoint(X0 + x + w, Y0 + y + h);
  p.AddPoint(X0 + x, Y0 + y + h);
  p.SetClosed(true);
  return p;
}

// Two sheets side by side as the CAD side records them.
QByteArray SheetRecords() {
  QStringList l;
  for (int s = 0; s < 2; ++s) {
    const double x = X0 + 100 * s;
    l << "ENT_PLNS" << "-" << QString::number(s + 1);
    l << QString("1 %1 %2").arg(x, 0, 'f', 3).arg(Y0, 0, 'f', 3) << QString("2 %1 %2").arg(x + 100, 0, 'f', 3).arg(Y0, 0, 'f', 3)
      << QString("3 %1 %2").arg(x + 100, 0, 'f', 3).arg(Y0 + 100, 0, 'f', 3) << QString("4 %1 %2").arg(x, 0, 'f', 3).arg(Y0 + 100, 0, 'f', 3)
      << "END";
  }
  return l.join('|').toLatin1();
}

template <typename F>
bool WaitFor(F done) {
  for (int i = 0; i < 500 && !done(); ++i) {
    QCoreApplication::processEvents();
    PumpCadMessages(20);
  }
  return done();
}

}  // namespace

TEST(FormDrawNrSC, PickDrawAndDrawAgainInTheSimulatedCad) {
  cadsimtest::CadsimProcess cad;
  const QString exch = cad.dir.filePath("Plovit.exch");
  const QString lsp = cad.dir.filePath("NrSC.lsp");
  const QString ini = cad.dir.filePath("VUD.ini");
  const QString saved = cad.dir.filePath("plan.dxf");
  const QString block = cad.dir.filePath("NRSC.dwg");
  ASSERT_TRUE(QFile::copy(plovit::test::SourceDir() + "/tools/cadsim/blocks/CJxcoo.dwg", block));
  ASSERT_TRUE(cad.Start("record +SelPlns " + SheetRecords() + "\nreply +SelPlns PLNS_SAVED\n",
                        {"--exchange", exch, "--drawents", lsp, "--save", saved}));
  qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
  auto mainForm = BusWindow::Register("TestMainForm", "Plovit");
  SetCadLinkMainWindow(mainForm->Handle());
  CadWndParam = cad.handle;
  CadMainWnd = 0;

  const TPoly2D sector = Box(50, 20, 100, 60);  // crosses both sheets
  const QString nr = "12\"3;ș";
  {
    TFormDrawNrSC dlg(nullptr, cadastre::tmSC, &sector, nullptr, nr, block, "N-COO", 0, "NR SC", 256, 0, 1, 1000,
                      {ini, exch, lsp});
    // An intravilan sector: only its own factor row, at 0.5.
    EXPECT_FALSE(dlg.EditRealFactScExtrav->isEnabled());
    EXPECT_TRUE(dlg.EditRealFactScIntrav->isEnabled());
    EXPECT_FALSE(dlg.EditRealFactScMixt->isEnabled());
    EXPECT_FALSE(dlg.LabelFactScMixt->isEnabled());
    EXPECT_DOUBLE_EQ(dlg.EditRealFactScIntrav->ValueReal(), 0.5);
    EXPECT_TRUE(dlg.CheckBoxDelBlkInsPlns->text().contains("„NRSC”")) << dlg.CheckBoxDelBlkInsPlns->text().toStdString();
    EXPECT_TRUE(dlg.LabelScara->text().endsWith("1:1000")) << dlg.LabelScara->text().toStdString();
    EXPECT_FALSE(dlg.ButtonDraw->isEnabled());
    EXPECT_TRUE(dlg.ButtonDraw->isDefault());
    dlg.CheckBoxFindPosBlk->setChecked(false);
    EXPECT_FALSE(dlg.EditRealDiamBlk->isEnabled());

    dlg.ButtonSelLimPlnsClick();
    ASSERT_TRUE(WaitFor([&] { return dlg.ButtonDraw->isEnabled(); })) << "no PLNS_SAVED";
    EXPECT_EQ(dlg.Sheets().Count(), 2);
    for (int run = 0; run < 2; ++run) {
      dlg.ButtonDrawClick();
      EXPECT_EQ(dlg.Insertions().Count(), 2);
      EXPECT_EQ(lsptestkit::CheckScript(lsp), "");
      PumpCadMessages(1500);
    }
  }
  SetCadLinkMainWindow(0);
  CadWndParam = 0;
  qunsetenv("PLOVIT_REGISTRY_FILE");
  ASSERT_TRUE(cad.Stop());
  // The settings written back.
  {
    const TIniFis back(ini, true);
    EXPECT_FALSE(cadastre::ReadNrSCSettings(back).FindPosBlk);
  }
  cadsimtest::Sim back;
  QString why;
  ASSERT_TRUE(back.s.LoadDxf(saved, &why)) << why.toStdString();
  const QString dump = back.s.Dump();
  EXPECT_EQ(lsptestkit::TopInserts(dump, "NRSC"), 2) << dump.toStdString();
  QFile log(cad.Log());
  ASSERT_TRUE(log.open(QIODevice::ReadOnly));
  const QString text = QString::fromUtf8(log.readAll());
  EXPECT_TRUE(text.contains("+SelPlns")) << text.toStdString();
  EXPECT_EQ(text.count("+DrawEnts"), 2) << text.toStdString();
}

TEST(FormDrawNrSC, WithoutACad145And76) {
  QTemporaryDir dir;
  qputenv("PLOVIT_RUNTIME_DIR", dir.path().toLocal8Bit());
  qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
  CadWndParam = 0;
  CadMainWnd = 0;
  const QString exch = dir.filePath("Plovit.exch"), ini = dir.filePath("VUD.ini"), lsp = dir.filePath("NrSC.lsp");
  const TPoly2D sector = Box(50, 20, 100, 60);
  vocabtest::TRecordingSink sink;
  {
    TFormDrawNrSC dlg(nullptr, cadastre::tmSC, &sector, nullptr, "7", dir.filePath("NRSC.dwg"), "N-COO", 0, "", 256,
                      0, 255, 1000, {ini, exch, lsp});
    // No destination: all three factor rows.
    EXPECT_TRUE(dlg.EditRealFactScExtrav->isEnabled());
    EXPECT_TRUE(dlg.EditRealFactScIntrav->isEnabled());
    EXPECT_TRUE(dlg.EditRealFactScMixt->isEnabled());
    dlg.ButtonSelLimPlnsClick();
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_TRUE(sink.shown[0].text.contains("identificată fereastra programului CAD")) << sink.shown[0].text.toStdString();
    EXPECT_FALSE(QFile::exists(exch));
    // Sheets arrive anyway: "Desenaţi" enabled; drawing without a CAD: 76.
    QFile f(exch);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SheetRecords().replace('|', "\r\n") + "\r\n");
    f.close();
    EXPECT_EQ(dlg.OnCopyData("OTHER"), 0);
    EXPECT_FALSE(dlg.ButtonDraw->isEnabled());
    EXPECT_EQ(dlg.OnCopyData("PLNS_SAVED"), 1);
    EXPECT_TRUE(dlg.ButtonDraw->isEnabled());
    dlg.ButtonDrawClick();
    ASSERT_EQ(sink.shown.size(), 2);
    EXPECT_TRUE(sink.shown[1].text.contains("nu este deschis")) << sink.shown[1].text.toStdString();
  }
  EXPECT_FALSE(QFile::exists(lsp));
  EXPECT_FALSE(QFile::exists(ini));
  qunsetenv("PLOVIT_REGISTRY_FILE");
  qunsetenv("PLOVIT_RUNTIME_DIR");
}

// The rows of a UAT work: rows after the fixed one with an outline, the
// number in column 2 and the destination word in column 6; a row without an
// outline is skipped, an unknown word gives no destination (the plan's scale
// alone). The dialog in mode tmUAT finds their insertions.
TEST(FormDrawNrSC, TheSectorsOfAUatWork) {
  cadastre::TMemRowStore rows(7, 4);
  const auto outline = [](double x, double w) {
    auto p = std::make_unique<cadastre::TParcela>();
    p->SetIsTeren(true);
    p->AddPoint(X0 + x, Y0 + 20);
    p->AddPoint(X0 + x + w, Y0 + 20);
    p->AddPoint(X0 + x + w, Y0 + 80);
    p->AddPoint(X0 + x, Y0 + 80);
    return p;
  };
  rows.SetOutline(0, outline(0, 10));  // the header row is never read
  rows.SetCell(2, 1, "1");
  rows.SetCell(6, 1, "Intravilan");
  rows.SetOutline(1, outline(50, 100));  // crosses both sheets
  rows.SetCell(2, 2, "2");               // no outline
  rows.SetCell(6, 2, "Extravilan");
  rows.SetCell(2, 3, "3");
  rows.SetCell(6, 3, "necunoscut");
  rows.SetOutline(3, outline(110, 60));  // inside the second sheet
  const auto secs = cadastre::NrSCSectorsFromRows(rows);
  ASSERT_EQ(secs.size(), 2u);
  EXPECT_EQ(secs[0].Nr, "1");
  EXPECT_EQ(secs[0].DT, 1);
  EXPECT_EQ(secs[0].Limit.Count(), 4);
  EXPECT_EQ(secs[1].Nr, "3");
  EXPECT_EQ(secs[1].DT, 255);
  EXPECT_DOUBLE_EQ(cadastre::NrSCScaleFactor(cadastre::TNrSCSettings(), secs[1].DT), 1.0);

  // The dialog over these rows, with sheets and a CAD window of its own.
  QTemporaryDir dir;
  qputenv("PLOVIT_RUNTIME_DIR", dir.path().toLocal8Bit());
  auto cadWin = BusWindow::Register("TestCad", "CAD");
  CadWndParam = cadWin->Handle();
  const QString exch = dir.filePath("Plovit.exch");
  {
    QFile f(exch);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(SheetRecords().replace('|', "\r\n") + "\r\n");
  }
  {
    TFormDrawNrSC dlg(nullptr, cadastre::tmUAT, nullptr, &rows, "", dir.filePath("NRSC.dwg"), "N-COO", 0, "", 256, 0,
                      1, 1000, {dir.filePath("VUD.ini"), exch, dir.filePath("NrSC.lsp")});
    // Mode tmUAT: every factor row.
    EXPECT_TRUE(dlg.EditRealFactScExtrav->isEnabled());
    EXPECT_TRUE(dlg.EditRealFactScMixt->isEnabled());
    ASSERT_EQ(dlg.OnCopyData("PLNS_SAVED"), 1);
    dlg.ButtonDrawClick();
    QStringList got;
    for (int i = 0; i < dlg.Insertions().Count(); ++i) {
      const auto e = dlg.Insertions().GetElemInsBlk(i);
      got << QString("%1 %2 %3").arg(e.NrSect).arg(e.X - X0, 0, 'f', 1).arg(int(e.DT));
    }
    EXPECT_EQ(got, (QStringList{"1 75.0 1", "1 125.0 1", "3 140.0 255"})) << got.join(" | ").toStdString();
    EXPECT_TRUE(QFile::exists(dir.filePath("NrSC.lsp")));
  }
  CadWndParam = 0;
  cadWin.reset();
  qunsetenv("PLOVIT_RUNTIME_DIR");
}

// The settings are the program's real-number edits: the diameter with one
// decimal, the area without any, the factors with six and above 0 (a typed 0
// is not kept).
TEST(FormDrawNrSC, TheSettingsAreRealNumberEdits) {
  QTemporaryDir dir;
  qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
  CadWndParam = 0;
  const TPoly2D sector = Box(50, 20, 100, 60);
  TFormDrawNrSC dlg(nullptr, cadastre::tmSC, &sector, nullptr, "7", dir.filePath("NRSC.dwg"), "N-COO", 0, "", 256, 0,
                    255, 1000, {dir.filePath("VUD.ini"), dir.filePath("Plovit.exch"), dir.filePath("NrSC.lsp")});
  const struct {
    TEditReal* edit;
    const char* shown;
  } defaults[] = {{dlg.EditRealDiamBlk, "12.0"},
                  {dlg.EditRealSupMinIns, "2000"},
                  {dlg.EditRealFactScExtrav, "1.000000"},
                  {dlg.EditRealFactScIntrav, "0.500000"}};
  for (const auto& d : defaults) EXPECT_EQ(d.edit->text(), QString::fromUtf8(d.shown)) << d.edit->objectName().toStdString();
  dlg.EditRealFactScMixt->SetValueReal(0);
  EXPECT_GT(dlg.EditRealFactScMixt->ValueReal(), 0);
  EXPECT_GT(dlg.Settings().FactScMixt, 0);
  dlg.EditRealSupMinIns->SetValueReal(1234.6);
  EXPECT_EQ(dlg.EditRealSupMinIns->text(), "1235");
  qunsetenv("PLOVIT_REGISTRY_FILE");
}

// The dialog's enabling by its state: a sector's own destination leaves only
// its factor row (labels with their fields), no destination or another kind
// of work leaves all three; the diameter and the smallest area go with their
// boxes; drawing waits for the sheets.
TEST(FormDrawNrSC, TheEnablingFollowsTheDestinationAndTheBoxes) {
  QTemporaryDir dir;
  const QString exch = dir.filePath("Plovit.exch"), ini = dir.filePath("VUD.ini"), lsp = dir.filePath("NrSC.lsp");
  const TPoly2D sector = Box(50, 20, 100, 60);
  struct Case {
    const char* what;
    cadastre::TModeVUD mode;
    uint8_t dest;
    bool extrav, intrav, mixt;
  } cases[] = {
      {"an extravilan sector", cadastre::tmSC, 0, true, false, false},
      {"an intravilan sector", cadastre::tmSC, 1, false, true, false},
      {"a mixed sector", cadastre::tmSC, 2, false, false, true},
      {"a sector without a destination", cadastre::tmSC, 255, true, true, true},
      {"the sectors of a UAT work", cadastre::tmUAT, 1, true, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFormDrawNrSC dlg(nullptr, c.mode, &sector, nullptr, "7", dir.filePath("NRSC.dwg"), "N-COO", 0, "", 256, 0,
                      c.dest, 1000, {ini, exch, lsp});
    const std::pair<QWidget*, QLabel*> rows[] = {{dlg.EditRealFactScExtrav, dlg.LabelFactScExtrav},
                                                 {dlg.EditRealFactScIntrav, dlg.LabelFactScIntrav},
                                                 {dlg.EditRealFactScMixt, dlg.LabelFactScMixt}};
    const bool want[] = {c.extrav, c.intrav, c.mixt};
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(rows[i].first->isEnabled(), want[i]) << i;
      EXPECT_EQ(rows[i].second->isEnabled(), want[i]) << i;
    }
    EXPECT_FALSE(dlg.ButtonDraw->isEnabled()) << "no sheets yet";
    EXPECT_TRUE(dlg.ButtonSelLimPlns->isEnabled());
    for (const bool on : {false, true}) {
      dlg.CheckBoxFindPosBlk->setChecked(on);
      dlg.CheckBoxAvoidMinIns->setChecked(!on);
      EXPECT_EQ(dlg.EditRealDiamBlk->isEnabled(), on);
      EXPECT_EQ(dlg.LabelDiamBlk->isEnabled(), on);
      EXPECT_EQ(dlg.EditRealSupMinIns->isEnabled(), !on);
      EXPECT_EQ(dlg.LabelSupMinIns->isEnabled(), !on);
    }
  }
}
