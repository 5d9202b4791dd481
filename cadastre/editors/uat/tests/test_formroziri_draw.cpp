// The UAT editor and the CAD on a private bus: "Salvează în desen" writes the
// script (checked, run in the simulated CAD, one closed outline per sector
// on the sectors' layer in the saved drawing read by ogrinfo), sends
// "+SaveSect " and the CAD's "DONE" fills the rows' handles; without a CAD
// nothing is written; the deletion request names the chosen rows and
// "DELETED" clears only them; the sector table and the limits table are
// checked before anything is written.
#include "CadsimTest.h"
#include "LspTestKit.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>

#include "CadWindow.h"
#include "FileDocCad.h"
#include "FrmRozIRI.h"
#include "UATLimits.h"
#include "MsgVUD.h"
#include "FormLimUAT.h"
#include "CodesVUD.h"
#include "GenValueOptVUD.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "WindowBus.h"
#include "WorkGridStore.h"
#include "WorkTestKit.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct TQuietSink : TMsgSink {
  QStringList Shown;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Shown << text; }
  void ShowAtentMsg(const QString& text, bool, bool) override { Shown << text; }
};

bool PumpUntil(const std::function<bool()>& done, int ms = 20000) {
  QElapsedTimer t;
  t.start();
  while (!done()) {
    if (t.elapsed() > ms) return false;
    QApplication::processEvents(QEventLoop::AllEvents, 50);
    ProcessBusMessages(20);
  }
  return true;
}

class FormRozIRIDraw : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    qputenv("PLOVIT_RUNTIME_DIR", QFile::encodeName(Tmp.path()));
    SetMsgSink(&Sink);
    Files.iniFile = Tmp.filePath("Plovit.ini");
    Files.optFile = Tmp.filePath("VUD.ini");
    Files.exchFile = Tmp.filePath("Plovit.$$$");
    Files.lspFile = Tmp.filePath("Entities.lsp");
    SavedOpt = GenValueOptVUD;
    // The sector-number block beside the script.
    cadsimtest::Sim blk;
    ASSERT_TRUE(blk.Run("(entmake '((0 . \"ATTDEF\") (8 . \"0\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") "
                        "(3 . \"Nr\") (2 . \"NR\") (70 . 0)))"));
    QString why;
    ASSERT_TRUE(blk.s.SaveDxf(Tmp.filePath("NrSector.dwg"), &why)) << why.toStdString();
    GenValueOptVUD.OptSectCad.BlkNrSC = Tmp.filePath("NrSector.dwg");
    GenValueOptVUD.OptSectCad.AtribNrSC = QStringLiteral("NR");
  }
  void TearDown() override {
    SetCadWndFromParam(QString());
    CadMainWnd = 0;
    GenValueOptVUD = SavedOpt;
    SetMsgSink(nullptr);
    qunsetenv("PLOVIT_RUNTIME_DIR");
  }
  // Two sectors with outlines, no sector files.
  std::unique_ptr<TFormRozIRI> Form() {
    TUATStart s;
    s.code = "/UA";
    auto f = std::make_unique<TFormRozIRI>(Files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    TWorkRowStore& rows = f->Editor().Rows();
    TMemRowStore fresh(kUATSectorColCount, 3);
    for (int r = 1; r <= 2; ++r) {
      fresh.SetCell(kUATColSectNr, r, QString::number(r));
      fresh.SetOutline(r, wftest::Square(500000 + 300 * r, 600000, 200, QStringLiteral("S"), 4 * r));
    }
    rows.TakeRows(fresh);
    // The authorised person every whole-UAT command asks for.
    f->findChild<QLineEdit*>(QStringLiteral("EditNumePrenumeAut"))->setText(QStringLiteral("Pop Ion"));
    f->findChild<QLineEdit*>(QStringLiteral("EditSerNrAut"))->setText(QStringLiteral("RO-CJ-F 0123"));
    return f;
  }
  TQuietSink Sink;
  TUATEditorFiles Files;
  QTemporaryDir Tmp;
  TGenValueOptVUD SavedOpt;
};

TEST_F(FormRozIRIDraw, WithoutACadNothingIsWrittenOrSent) {
  auto f = Form();
  SetCadWndFromParam(QString());
  CadMainWnd = 0;
  EXPECT_FALSE(f->SizeButtonSaveDrawUATClick());
  EXPECT_FALSE(f->ToolButtonDelSelEntFromDwgClick());
  EXPECT_FALSE(QFileInfo::exists(Files.lspFile));
  ASSERT_EQ(Sink.Shown.size(), 2);
  EXPECT_TRUE(Sink.Shown[0].contains(QString::fromUtf8("salvarea datelor în desenul CAD"))) << Sink.Shown[0].toStdString();
  EXPECT_TRUE(Sink.Shown[1].contains(QString::fromUtf8("ştergerea entităţilor"))) << Sink.Shown[1].toStdString();
}

TEST_F(FormRozIRIDraw, BothTablesAreCheckedBeforeAnythingIsWritten) {
  auto f = Form();
  auto cad = BusWindow::Register("TCadSim", "cad");
  ASSERT_TRUE(cad);
  SetCadWndFromParam(QString::number(cad->Handle()));
  TWorkRowStore& rows = f->Editor().Rows();
  struct {
    const char* what;
    std::function<void()> spoil, mend;
    QString message;
    int col, row;
  } cases[] = {
      {"no authorised person",
       [&] { f->findChild<QLineEdit*>(QStringLiteral("EditNumePrenumeAut"))->clear(); },
       [&] { f->findChild<QLineEdit*>(QStringLiteral("EditNumePrenumeAut"))->setText("Pop Ion"); }, GetMsgVUD(7), -1,
       -1},
      {"a sector without outline", [&] { rows.SetOutline(2, nullptr); },
       [&] { rows.SetOutline(2, wftest::Square(500600, 600000, 200, QStringLiteral("S"), 8)); }, GetMsgVUD(141, "2"),
       1, 2},
      {"one entity for two sectors",
       [&] {
         rows.SetCell(kUATColHandle, 1, "2A");
         rows.SetCell(kUATColHandle, 2, "2A");
       },
       [&] { rows.SetCell(kUATColHandle, 2, "2B"); }, GetMsgVUD(1491, "1", "2"), 1, 2},
      {"a limit without description",
       [&] {
         TWorkGridStore& lim = f->FormLimUAT()->Store();
         lim.SetCell(kLimColKind, 1, CodeText(ctLimitType, 2, 0));
         lim.SetCell(kLimColVec, 1, "7");
       },
       [&] { f->FormLimUAT()->Store().SetCell(kLimColDesc, 1, "T7"); }, GetMsgVUD(1612, "1"), -1, -1},
  };
  for (auto& c : cases) {
    c.spoil();
    Sink.Shown.clear();
    EXPECT_FALSE(f->SizeButtonSaveDrawUATClick()) << c.what;
    EXPECT_FALSE(QFileInfo::exists(Files.lspFile)) << c.what;
    EXPECT_FALSE(f->EntAreDrawn()) << c.what;
    EXPECT_EQ(Sink.Shown.value(0), c.message) << c.what;
    if (c.row > 0) {
      EXPECT_EQ(f->Grid()->Col(), c.col) << c.what;
      EXPECT_EQ(f->Grid()->Row(), c.row) << c.what;
    }
    c.mend();
  }
  Sink.Shown.clear();
  EXPECT_TRUE(f->SizeButtonSaveDrawUATClick()) << Sink.Shown.join('|').toStdString();
  SetCadWndFromParam(QString());
}

TEST_F(FormRozIRIDraw, SectorsSavedIntoTheDrawingAndTheAnswersLandOnTheirRows) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  auto f = Form();
  auto cad = BusWindow::Register("TCadSim", "cad");
  auto other = BusWindow::Register("TCadSim", "other");
  ASSERT_TRUE(cad && other);
  QStringList commands;
  cad->SetHandler([&](const CopyDataMessage& m) {
    commands << m.text;
    return qint64(1);
  });
  SetCadWndFromParam(QString::number(cad->Handle()));
  ASSERT_TRUE(f->SizeButtonSaveDrawUATClick()) << Sink.Shown.join('\n').toStdString();
  EXPECT_TRUE(f->EntAreDrawn());
  ASSERT_TRUE(PumpUntil([&] { return commands.join("").contains("+SaveSect "); })) << commands.join("|").toStdString();
  ASSERT_TRUE(QFileInfo::exists(Files.lspFile));
  EXPECT_EQ(lsptestkit::CheckScript(Files.lspFile), QString());
  // The script is 7-bit: every character above 127 is an escape.
  for (char c : wftest::ReadBytes(Files.lspFile)) ASSERT_LT(uchar(c), 128u);

  // The CAD runs it: outlines drawn, the answer written, "DONE" to this window.
  plovit::cadsim::SessionOptions so;
  so.activeX = true;
  cadsimtest::Sim sim(so);
  sim.replay = false;
  std::vector<std::pair<quint64, QString>> sent;
  sim.s.sendText = [&](quint64 w, const QString& t, int) { sent.push_back({w, t}); };
  ASSERT_TRUE(sim.RunFile(Files.lspFile)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, quint64(f->BusHandle()));
  EXPECT_EQ(sent[0].second, "DONE");
  {
    const QString dxf = Tmp.filePath("plan.dxf");
    QString why;
    ASSERT_TRUE(sim.s.SaveDxf(dxf, &why)) << why.toStdString();
    int closed = 0;
    QString raw;
    for (const auto& [h, feat] : cadsimtest::Ogr(dxf, &raw))
      if (feat.geometry.startsWith("LINESTRING") || feat.geometry.startsWith("POLYGON")) ++closed;
    EXPECT_EQ(closed, 2) << raw.toStdString();
  }
  // Another window's "DONE" changes nothing; the CAD's fills both rows.
  EXPECT_EQ(SendCopyData(f->BusHandle(), other->Handle(), 1, "DONE", 5000).answer, 1);
  EXPECT_TRUE(f->Grid()->Cells(kUATColHandle, 1).isEmpty());
  SendCopyData(f->BusHandle(), cad->Handle(), 1, "DONE", 5000);
  const QString h1 = f->Grid()->Cells(kUATColHandle, 1), h2 = f->Grid()->Cells(kUATColHandle, 2);
  EXPECT_FALSE(h1.isEmpty());
  EXPECT_FALSE(h2.isEmpty());
  EXPECT_NE(h1, h2);
  EXPECT_FALSE(f->EntAreDrawn());
  EXPECT_EQ(QFileInfo(Files.exchFile).size(), 0);

  // Deleting row 1's outline: the request names it, "DELETED" clears row 1 only.
  f->Grid()->SetSelection({1, 1, 4, 1});
  f->DelEntFromTableForced = true;
  commands.clear();
  ASSERT_TRUE(f->ToolButtonDelSelEntFromDwgClick());
  ASSERT_TRUE(PumpUntil([&] { return commands.join("").contains("+DelEntImob "); }));
  QStringList req;
  ASSERT_TRUE(LoadListFromFile(Files.exchFile, &req));
  EXPECT_EQ(req, (QStringList{QString::number(f->BusHandle()), QString::number(f->BusHandle()), h1}));
  ASSERT_TRUE(SaveListToFile(QStringList{"DEL_ENTS", h1, h2}, Files.exchFile, etUnicode));
  SendCopyData(f->BusHandle(), cad->Handle(), 1, "DELETED", 5000);
  EXPECT_TRUE(f->Grid()->Cells(kUATColHandle, 1).isEmpty());
  EXPECT_EQ(f->Grid()->Cells(kUATColHandle, 2), h2) << "a row outside the choice was cleared";
  EXPECT_EQ(f->Editor().Rows().Outline(1), nullptr);
  EXPECT_NE(f->Editor().Rows().Outline(2), nullptr);
}

}  // namespace
