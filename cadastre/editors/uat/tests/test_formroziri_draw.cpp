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
#include <QTimer>
#include <functional>
#include <map>

#include "CadWindow.h"
#include "FileDocCad.h"
#include "FisUtil.h"
#include "FrmRozIRI.h"
#include "RozIRICells.h"
#include "RozIRICheck.h"
#include "RozIRIDraw.h"
#include "RozIRIRegister.h"
#include "RegLucr.h"
#include "RegLucrMenu.h"
#include <QMenu>
#include <QToolButton>
#include "GenUATSync.h"
#include "SirutaVUD.h"
#include "UATLimits.h"
#include "MsgVUD.h"
#include "FormLimUAT.h"
#include "CodesVUD.h"
#include "GenValueOptVUD.h"
#include "OptWorkVUD.h"
#include "Imobil.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "WindowBus.h"
#include "WorkGridStore.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"
#include "UATStopAtRunMark.h"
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
    ResetVocabRegisters();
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
    // The editor reads its options from the file when it is made.
    QString why;
    EXPECT_TRUE(SaveOptVUDRecords(Files.optFile, GenValueOptVUD, TOptFoaiaCol(), 704, &why)) << why.toStdString();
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
  EXPECT_FALSE(f->Draw().SizeButtonSaveDrawUATClick());
  EXPECT_FALSE(f->Draw().ToolButtonDelSelEntFromDwgClick());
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
         TWorkRowStore& lim = f->FormLimUAT()->Store();
         lim.SetCell(kLimColKind, 1, CodeText(ctLimitType, 2, 0));
         lim.SetCell(kLimColVec, 1, "7");
       },
       [&] { f->FormLimUAT()->Store().SetCell(kLimColDesc, 1, "T7"); }, GetMsgVUD(1612, "1"), -1, -1},
  };
  for (auto& c : cases) {
    c.spoil();
    Sink.Shown.clear();
    EXPECT_FALSE(f->Draw().SizeButtonSaveDrawUATClick()) << c.what;
    EXPECT_FALSE(QFileInfo::exists(Files.lspFile)) << c.what;
    EXPECT_FALSE(f->Draw().EntAreDrawn()) << c.what;
    EXPECT_EQ(Sink.Shown.value(0), c.message) << c.what;
    if (c.row > 0) {
      EXPECT_EQ(f->Grid()->Col(), c.col) << c.what;
      EXPECT_EQ(f->Grid()->Row(), c.row) << c.what;
    }
    c.mend();
  }
  Sink.Shown.clear();
  EXPECT_TRUE(f->Draw().SizeButtonSaveDrawUATClick()) << Sink.Shown.join('|').toStdString();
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
  ASSERT_TRUE(f->Draw().SizeButtonSaveDrawUATClick()) << Sink.Shown.join('\n').toStdString();
  EXPECT_TRUE(f->Draw().EntAreDrawn());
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
  EXPECT_FALSE(f->Draw().EntAreDrawn());
  EXPECT_EQ(QFileInfo(Files.exchFile).size(), 0);

  // Deleting row 1's outline: the request names it, "DELETED" clears row 1 only.
  f->Grid()->SetSelection({1, 1, 4, 1});
  f->Draw().DelEntFromTableForced = true;
  commands.clear();
  ASSERT_TRUE(f->Draw().ToolButtonDelSelEntFromDwgClick());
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

  // With the limits table focused the same button asks for its chosen rows.
  TFormLimUAT* lim = f->FormLimUAT();
  ASSERT_NE(lim, nullptr);
  lim->Store().SetCell(kLimColHandle, 1, "3C");
  lim->Grid()->SetSelection({1, 1, 4, 1});
  f->Draw().DelEntFromTableForced = false;
  f->Grid()->clearFocus();
  f->Draw().DelEntFromLimitsForced = true;
  commands.clear();
  ASSERT_TRUE(f->Draw().ToolButtonDelSelEntFromDwgClick());
  ASSERT_TRUE(PumpUntil([&] { return commands.join("").contains("+DelEntImob "); }));
  ASSERT_TRUE(LoadListFromFile(Files.exchFile, &req));
  ASSERT_EQ(req.size(), 3) << req.join('|').toStdString();
  EXPECT_EQ(req[0], QString::number(f->BusHandle()));
  EXPECT_EQ(req[2], QStringLiteral("3C"));
}

// The cadsim program on the fixture's bus (the runtime folder the form
// registered in), answering from a scenario.
QString Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

bool StartCadOnBus(cadsimtest::CadsimProcess& cad, const QString& busDir, const QByteArray& scenario,
                   const QStringList& extra) {
  qputenv("PLOVIT_RUNTIME_DIR", QFile::encodeName(busDir));
  return cad.Start(scenario, extra);
}

// The UAT editor against the cadsim program in its own process: "+SaveSect "
// makes the CAD run the editor's script on its drawing (which writes the
// answer and sends "DONE" itself), the handles land in their rows and the
// drawing the CAD saves holds one closed outline per sector on the sectors'
// layer (ogrinfo). Then "+DelEntImob " for row 1 while the user moves to
// row 2 before the answer: the CAD's "DELETED" names both handles, only the
// asked row is cleared, in one undo step.
// The CAD's "DONE" naming the drawing it saved into: the work panel takes
// that drawing and the work is marked; the same drawing again, with no row
// changed, leaves the work unmarked.
TEST_F(FormRozIRIDraw, TheDrawingTheCadSavedIntoIsTakenIntoThePanel) {
  auto f = Form();
  auto cad = BusWindow::Register("TCadSim", "cad");
  ASSERT_TRUE(cad);
  cad->SetHandler([](const CopyDataMessage&) { return qint64(1); });
  SetCadWndFromParam(QString::number(cad->Handle()));
  auto* dwg = f->findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisDwg"));
  ASSERT_NE(dwg, nullptr);
  const QString plan = Tmp.filePath("plan.dwg");
  const auto saveAndAnswer = [&] {
    ASSERT_TRUE(f->Draw().SizeButtonSaveDrawUATClick()) << Sink.Shown.join('|').toStdString();
    f->Editor().SetClean();
    const QStringList lines = {QStringLiteral("DWG_FILE"), plan};
    ASSERT_TRUE(SaveListWhenFree(&lines, Files.exchFile, etUnicode));
    EXPECT_EQ(SendCopyData(f->BusHandle(), cad->Handle(), 1, "DONE", 5000).answer, 1);
  };
  saveAndAnswer();
  EXPECT_EQ(dwg->text(), plan);
  EXPECT_TRUE(f->Editor().Modified());
  saveAndAnswer();
  EXPECT_EQ(dwg->text(), plan);
  EXPECT_FALSE(f->Editor().Modified());
  SetCadWndFromParam(QString());
}

TEST_F(FormRozIRIDraw, TheCadProgramRunsTheScriptAndItsAnswersLandOnTheRowsAsked) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  cadsimtest::CadsimProcess cad, cad2;
  const QString saved = Tmp.filePath("saved.dxf");
  ASSERT_TRUE(StartCadOnBus(cad, Tmp.path(), ("run +SaveSect " + Files.lspFile + "\n").toUtf8(),
                            {"--exchange", Files.exchFile, "--save", saved, "--activex"}));
  auto f = Form();
  SetCadWndFromParam(QString::number(cad.handle));
  ASSERT_TRUE(f->Draw().SizeButtonSaveDrawUATClick()) << Sink.Shown.join('\n').toStdString();
  ASSERT_TRUE(PumpUntil([&] { return !f->Grid()->Cells(kUATColHandle, 2).isEmpty(); }))
      << Read(cad.Log()).toStdString();
  const QString h1 = f->Grid()->Cells(kUATColHandle, 1), h2 = f->Grid()->Cells(kUATColHandle, 2);
  EXPECT_FALSE(h1.isEmpty());
  EXPECT_NE(h1, h2);
  EXPECT_FALSE(f->Draw().EntAreDrawn());
  EXPECT_EQ(QFileInfo(Files.exchFile).size(), 0);
  ASSERT_TRUE(cad.Stop());
  {
    QString raw;
    const auto feats = cadsimtest::Ogr(saved, &raw);
    for (const QString& h : {h1, h2}) {
      ASSERT_TRUE(feats.count(h)) << h.toStdString() << "\n" << raw.toStdString();
      const cadsimtest::Feature& ft = feats.at(h);
      EXPECT_TRUE(ft.geometry.startsWith("LINESTRING") || ft.geometry.startsWith("POLYGON")) << ft.geometry.toStdString();
      EXPECT_EQ(ft.layer, feats.at(h1).layer);
      EXPECT_FALSE(ft.layer.isEmpty());
      EXPECT_NE(ft.layer, "0") << "the sectors' own layer";
    }
  }

  ASSERT_TRUE(StartCadOnBus(cad2, Tmp.path(),
                            ("reply +DelEntImob DELETED after 300\nrecord +DelEntImob DEL_ENTS|" + h1 + "|" + h2 + "\n").toUtf8(),
                            {"--exchange", Files.exchFile}));
  SetCadWndFromParam(QString::number(cad2.handle));
  TWorkUndoStack* undo = f->Editor().Rows().UndoStack();
  const int steps = undo->Index();
  f->Grid()->SetSelection({1, 1, 4, 1});
  f->Draw().DelEntFromTableForced = true;
  ASSERT_TRUE(f->Draw().ToolButtonDelSelEntFromDwgClick());
  f->Grid()->SetSelection({1, 2, 4, 2});  // the user moves on before the answer
  ASSERT_TRUE(PumpUntil([&] { return f->Grid()->Cells(kUATColHandle, 1).isEmpty(); })) << Read(cad2.Log()).toStdString();
  QApplication::processEvents();
  EXPECT_EQ(f->Grid()->Cells(kUATColHandle, 2), h2) << "a row outside the request was cleared";
  EXPECT_NE(f->Editor().Rows().Outline(2), nullptr);
  EXPECT_EQ(undo->Index(), steps + 1);
  undo->Undo();
  EXPECT_EQ(f->Grid()->Cells(kUATColHandle, 1), h1);
}

// The postal numbers of every sector file's properties: the script written
// (checked, 7-bit), "+DrawEnts " sent, the script run by the cadsim program
// in batch, one block per numbered property inside its own land, its number
// as the attribute (ogrinfo); a property without a number draws nothing;
// without the number block nothing is written.
TEST_F(FormRozIRIDraw, PostalNumbersOfEverySectorFileDrawnThroughTheScript) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  GenValueOptVUD.OptNrPost.BlkNrPost = Tmp.filePath("NrSector.dwg");
  GenValueOptVUD.OptNrPost.AtribNrPost = QStringLiteral("NR");
  GenValueOptVUD.OptNrPost.TipPoz = 3;
  GenValueOptVUD.OptNrPost.LngMaxAtr = 0;
  auto f = Form();
  const char* numbers[2][2] = {{"17", ""}, {"3A", "21"}};
  for (int r = 1; r <= 2; ++r) {
    TFileDocCad w(true);
    TMemRowStore rows(kSectorColCount, 3);
    for (int k = 1; k <= 2; ++k) {
      const double x = 500000 + 300 * r + 60 * (k - 1);
      rows.SetCell(wcIdTeren, k, QString::number(r * 10 + k));
      rows.SetCell(wcNrPostal, k, QString::fromLatin1(numbers[r - 1][k - 1]));
      TImobil im;
      auto land = wftest::Square(x, 600000, 40, QStringLiteral("T"));
      land->SetIsTeren(true);
      im.Parcele.Add(land.release());
      im.FAddress.PostalNumber = QString::fromLatin1(numbers[r - 1][k - 1]);
      rows.SetCell(wcImobil, k, im.SaveToCsvString(ChCsvGrid));
    }
    w.Rows().TakeRows(rows);
    w.Info().SectNr = QString::number(r);
    w.Info().Siruta = 200;
    TFileHandle h;
    const QString file = Tmp.filePath(QStringLiteral("s%1.SCxml").arg(r));
    ASSERT_TRUE(w.SaveToXmlFile(file, false, false, h));
    ReleaseFileLock(h);
    f->Editor().Rows().SetCell(kUATColFile, r, file);
    // The row in step with its file: its sector outline stays for the table's check.
    f->Editor().Rows().SetCellTag(kUATColFile, r, UATFileStamp(file));
  }
  auto cad = BusWindow::Register("TCadSim", "cad");
  ASSERT_TRUE(cad);
  QStringList commands;
  cad->SetHandler([&](const CopyDataMessage& m) {
    commands << m.text;
    return qint64(1);
  });
  SetCadWndFromParam(QString::number(cad->Handle()));
  // Without the number block: message 100, no script.
  GenValueOptVUD.OptNrPost.BlkNrPost = Tmp.filePath("lipsa.dwg");
  EXPECT_FALSE(f->Draw().DrawNrPostClick());
  ASSERT_FALSE(Sink.Shown.isEmpty());
  EXPECT_TRUE(Sink.Shown.last().contains("lipsa.dwg")) << Sink.Shown.last().toStdString();
  EXPECT_FALSE(QFileInfo::exists(Files.lspFile));
  GenValueOptVUD.OptNrPost.BlkNrPost = Tmp.filePath("NrSector.dwg");
  ASSERT_TRUE(f->Draw().DrawNrPostClick()) << Sink.Shown.join('\n').toStdString();
  ASSERT_TRUE(PumpUntil([&] { return commands.join("").contains("+DrawEnts "); })) << commands.join("|").toStdString();
  EXPECT_EQ(lsptestkit::CheckScript(Files.lspFile), QString());
  for (char c : wftest::ReadBytes(Files.lspFile)) ASSERT_LT(uchar(c), 128u);
  // The cadsim program runs it in batch (exit 0: no error, the drawing saved).
  const QString dxf = Tmp.filePath("nrpost.dxf");
  const test::ProcResult run =
      test::Run(test::BinDir() + "/cadsim", {"--batch", "--dxf", dxf, Files.lspFile});
  ASSERT_EQ(run.exitCode, 0) << run.err.constData() << run.out.constData();
  QString raw;
  std::map<QString, double> xs;
  for (const auto& [h, ft] : cadsimtest::Ogr(dxf, &raw))
    if (!ft.text.isEmpty() && ft.geometry.startsWith("POINT")) xs[ft.text] = ft.geometry.section(u'(', 1).section(u' ', 0, 0).toDouble();
  ASSERT_EQ(xs.size(), 3u) << raw.toStdString();
  const std::pair<const char*, double> at[] = {{"17", 500300}, {"3A", 500600}, {"21", 500660}};
  for (const auto& [nr, left] : at) {
    ASSERT_TRUE(xs.count(nr)) << nr << "\n" << raw.toStdString();
    EXPECT_TRUE(xs[nr] > left && xs[nr] < left + 40) << nr << " at " << xs[nr];
  }
  // Stopped from the check button while the properties are gathered: the
  // zoom toggle released meanwhile, nothing drawn, and afterwards the toggle
  // and the button as they were.
  QFile::remove(Files.lspFile);
  commands.clear();
  Sink.Shown.clear();
  QToolButton* check = f->Check().CheckButtonUAT();
  QMenu* menu = check->menu();
  QToolButton* zoom = f->Cells().ZoomButton();
  zoom->setChecked(true);
  bool released = false;
  uattest::TStopAtRunMark stop(check, [&] { released = !zoom->isChecked(); });
  EXPECT_FALSE(f->Draw().DrawNrPostClick());
  EXPECT_TRUE(stop.Seen) << "the run showed no mark on the check button";
  EXPECT_TRUE(released);
  EXPECT_EQ(Sink.Shown, QStringList{QString::fromUtf8("Oprit: nu a fost desenat niciun număr poştal.")});
  EXPECT_FALSE(QFileInfo::exists(Files.lspFile));
  EXPECT_TRUE(zoom->isChecked());
  EXPECT_EQ(check->menu(), menu);
  EXPECT_FALSE(ProcessRunning);
  PumpUntil([] { return false; }, 200);
  EXPECT_FALSE(commands.join("").contains("+DrawEnts ")) << commands.join("|").toStdString();
}

// The sector numbers in the plan sheets: without the number block message
// 100 and no dialog; with it the sector-number dialog opens over the
// editor, modal, and closing it changes nothing.
TEST_F(FormRozIRIDraw, SectorNumbersInThePlanSheetsOpenTheNumberDialog) {
  // The county and UAT the table's check asks for.
  QFile siruta(Tmp.filePath("Siruta.csv"));
  ASSERT_TRUE(siruta.open(QIODevice::WriteOnly));
  siruta.write("\xEF\xBB\xBF"
               "SIRUTA;SIRSUP;TIP;DENLOC;JUD;BCPI;CUI\n"
               "10;1;40;Cluj;12;;\n"
               "200;10;3;Floreşti;12;Cluj-Napoca;2\n");
  siruta.close();
  ResetVocabRegisters();
  ASSERT_TRUE(ObjSiruta().LoadFromFile(Tmp.filePath("Siruta.csv")));
  auto f = Form();
  f->ChooseJud(f->Address().JudItems().indexOf("Cluj"));
  f->ChooseUat(0);
  ASSERT_TRUE(f->CheckJudUAT());
  const QString blk = GenValueOptVUD.OptSectCad.BlkNrSC;
  GenValueOptVUD.OptSectCad.BlkNrSC = Tmp.filePath("lipsa.dwg");
  EXPECT_FALSE(f->Draw().DrawPlnsNrSCClick());
  ASSERT_FALSE(Sink.Shown.isEmpty());
  EXPECT_TRUE(Sink.Shown.last().contains("lipsa.dwg")) << Sink.Shown.last().toStdString();
  GenValueOptVUD.OptSectCad.BlkNrSC = blk;
  QString title;
  QWidget* parent = nullptr;
  std::function<void()> look = [&] {
    if (QWidget* m = QApplication::activeModalWidget(); m && m != f.get()) {
      title = m->windowTitle();
      parent = m->parentWidget();
      m->close();
      return;
    }
    QTimer::singleShot(50, look);
  };
  QTimer::singleShot(0, look);
  const QByteArray before = f->Grid()->Cells(kUATColHandle, 1).toUtf8() + f->Grid()->Cells(kUATColSectNr, 2).toUtf8();
  EXPECT_TRUE(f->Draw().DrawPlnsNrSCClick());
  EXPECT_EQ(title, QString::fromUtf8("Desenarea numerelor sectoarelor cadastrale în planşe"));
  EXPECT_EQ(parent, f.get());
  EXPECT_EQ(f->Grid()->Cells(kUATColHandle, 1).toUtf8() + f->Grid()->Cells(kUATColSectNr, 2).toUtf8(), before);
}

// With "Salvează în registru la fiecare salvare UAT" ticked, the sectors'
// script written for the CAD writes the work's row into the register too.
TEST_F(FormRozIRIDraw, TheSectorsScriptWritesTheWorksRegisterWhenTicked) {
  PLOVIT_REQUIRE_TOOL("python3");
  const QString reg = Tmp.filePath("registru.csv");
  TOptRegLucr o;
  ASSERT_TRUE(CreateRegLucr(reg, "12/2024", o.RegLucrCols, o.NumeTab, u';'));
  auto f = Form();
  struct TForget {
    ~TForget() { SetRegLucrFileMenu(nullptr, nullptr, QString()); }
  } forget;
  f->findChild<QLineEdit*>(QStringLiteral("EditNrLucr"))->setText(QStringLiteral("12/2024"));
  QMenu* menu = f->Register().RegLucrButton()->menu();
  ASSERT_NE(menu, nullptr);
  f->Register().RegLucrAssocDialog = [&](const QString&) { return reg; };
  menu->findChild<QAction*>("AsocRegLucr1")->trigger();
  menu->findChild<QAction*>("UseAtSaveLucrInRegLucr1")->setChecked(true);
  auto cad = BusWindow::Register("TCadSim", "cad");
  ASSERT_TRUE(cad);
  cad->SetHandler([](const CopyDataMessage&) { return qint64(1); });
  SetCadWndFromParam(QString::number(cad->Handle()));
  ASSERT_TRUE(f->Draw().SizeButtonSaveDrawUATClick()) << Sink.Shown.join('\n').toStdString();
  const test::ProcResult r = test::Run(
      QStringLiteral("python3"),
      {QStringLiteral("-c"),
       QStringLiteral("import csv,sys\nrows=list(csv.reader(open(sys.argv[1],encoding='utf-16',newline=''),"
                      "delimiter=';'))\nprint('|'.join(rows[1]))"),
       reg});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_TRUE(QString::fromUtf8(r.out).startsWith("12/2024|")) << r.out.toStdString();
  EXPECT_TRUE(QString::fromUtf8(r.out).contains("Cadastru general")) << r.out.toStdString();
}

}  // namespace
