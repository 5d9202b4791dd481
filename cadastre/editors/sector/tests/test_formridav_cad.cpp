// The sector window and the simulated CAD on a private bus: a table taken
// from the drawing's records is saved into the drawing ("+SaveImob " reaches
// the CAD, Entities.lsp is run in the simulated CAD and answers "DONE"), and
// the answer puts the drawing's handles into column 1 of the rows it names;
// without a CAD nothing is written or sent and the user is told.
#include "CadsimTest.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include "CadCmdSender.h"
#include "FctStr.h"
#include "CadWindow.h"
#include "FormCfgPlov.h"
#include "FormDescImob.h"
#include "FormLstPers.h"
#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "FormOptVUD.h"
#include "FrmRidAV.h"
#include "SCWinCells.h"
#include "SCWinDraw.h"
#include "WindowBus.h"
#include "MsgVUD.h"
#include "PlovCfgFile.h"
#include "PlovitTest.h"
#include "ProgramPaths.h"
#include "SCTestKit.h"
#include "UtilStream.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

QString Unq(const QString& s) { return s.size() >= 2 && s.startsWith(u'"') ? s.mid(1, s.size() - 2) : s; }

class FormRidAVCadTest : public sctest::SCFixture {
 protected:
  // The script of this test's own folder, never the one beside the test programs.
  void SetUp() override {
    sctest::SCFixture::SetUp();
    files.lspFile = tmp.filePath(QStringLiteral("Entities.lsp"));
  }
  void TearDown() override {
    CadWndParam = 0;
    CadMainWnd = 0;
    SetCadLinkMainWindow(0);
    sctest::SCFixture::TearDown();
  }
  template <class Pred>
  static bool PumpUntil(Pred done, int ms = 8000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
      PumpCadMessages(20);
      QApplication::processEvents();
    }
    return done();
  }
  // Three properties with outlines and descriptions as the drawing gives
  // them (columns 1 to 10), and the surveyor of the documentation options:
  // what the table check before a drawing asks for. Without descriptions
  // the old three-field records.
  bool WriteDrawingRecords(bool withDesc = true) {
    if (withDesc) sctest::WriteAuthorisedPerson(files.optFile);
    QStringList lines;
    int k = 0;
    for (const char* h : {"1A", "2B", "3C"}) {
      const double x = 500000 + 40 * k++;
      lines << "IMOB_DATA" << "X 0 0" << "T";
      if (withDesc) {
        lines << "11" << h << QString::number(100 + k);
        for (int c = 3; c <= 9; ++c) lines << QString();
        lines << EscapeStr(sctest::ImobSubparcels(0), false);
      } else {
        lines << "3" << h << QString::number(100 + k);
      }
      lines << "4" << "202,17300" << QStringLiteral("1 %1 400000").arg(x) << QStringLiteral("2 %1 400000").arg(x + 20)
            << QStringLiteral("3 %1 400020").arg(x + 20) << QStringLiteral("4 %1 400020").arg(x) << "END" << "0";
    }
    return SaveListToFile(lines, files.exchFile, etUnicode);
  }
};

// Made for the CAD that started it: the CAD stops waiting (113) and comes
// forward before the editor's first activation; closing clears the CAD's
// command line (a line of Escapes) before it tells the dialog closed (112).
TEST_F(FormRidAVCadTest, TheCadThatStartedTheEditorComesForwardAndIsClearedAtClosing) {
  auto cad = BusWindow::Register(QString::fromLatin1(kCadHostWindowClass), QStringLiteral("Plan S12.dwg"));
  ASSERT_TRUE(cad);
  QStringList asked;
  cad->SetHandler([&](const CopyDataMessage& m) {
    asked << (m.code == 1 && m.text == QString(3, QChar(27)) ? QStringLiteral("esc") : QString::number(m.code));
    return qint64(m.code);
  });
  cad->SetActivateHandler([&] { asked << QStringLiteral("front"); });
  CadWndParam = cad->Handle();
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV form(files, start);
  EXPECT_GE(asked.indexOf(QStringLiteral("113")), 0) << asked.join(' ').toStdString();
  EXPECT_GT(asked.indexOf(QStringLiteral("front")), asked.indexOf(QStringLiteral("113"))) << asked.join(' ').toStdString();
  form.show();
  form.FormActivate();
  asked.clear();
  EXPECT_TRUE(form.close());
  EXPECT_EQ(asked, (QStringList{QStringLiteral("esc"), QStringLiteral("112")}));
}

TEST_F(FormRidAVCadTest, SavedIntoTheDrawingTheHandlesComeBackIntoTheirRows) {
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath("Plovit.$$$");
  // The configuration's label font and height go into the script.
  files.cfgFile = cad.dir.filePath("Plovit.cfg");
  files.progDir = cad.dir.path() + u'/';
  {
    frame::TPlovCfgFile cfg(files.progDir);
    ASSERT_TRUE(cfg.SetText("CfgSupr", "Font", QStringLiteral("DejaVu Sans Mono.ttf;DejaVuSansMono.ttf")));
    cfg.SetReal("CfgSupr", "Htxt", 3.25);
    ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  }
  ASSERT_TRUE(WriteDrawingRecords());
  ASSERT_TRUE(cad.Start(QByteArray(), {"--exchange", files.exchFile}));
  CadWndParam = cad.handle;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV form(files, start);
  SetCadLinkMainWindow(form.BusHandle());
  form.show();
  form.FormActivate();
  ASSERT_EQ(form.Grid()->RowCount(), 4);
  ASSERT_TRUE(form.Editor().FDataIsFromCAD);

  const QString lsp = files.lspFile;
  QFile::remove(lsp);
  ASSERT_TRUE(form.Draw().SaveDrawSCClick());
  ASSERT_TRUE(QFileInfo::exists(lsp));
  {
    QFile f(lsp);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString script = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(script.contains(QStringLiteral("\"DejaVu Sans Mono\""))) << "the configuration's label font";
  }
  // The command reached the CAD.
  ASSERT_TRUE(PumpUntil([&] {
    QFile f(cad.Log());
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("+SaveImob");
  })) << "the CAD's log has no +SaveImob";

  // The CAD runs the script: it draws the outlines, writes the answer and
  // sends "DONE" to the editor's window.
  cadsimtest::Sim sim;
  std::vector<std::pair<quint64, QString>> sent;
  sim.s.sendText = [&](quint64 w, const QString& t, int) { sent.push_back({w, t}); };
  ASSERT_TRUE(sim.RunFile(lsp)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  QFile::remove(lsp);
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].first, quint64(form.BusHandle()));
  const QStringList answer = cadsimtest::Utf16Lines(files.exchFile).split(u'|');
  QStringList handles;
  for (qsizetype i = 0; i + 1 < answer.size(); ++i)
    if (answer[i] == QLatin1String("PARC_IMOB")) handles << answer[i + 1];
  ASSERT_EQ(handles.size(), 3) << answer.join(u'|').toStdString();

  form.Protocol().Handle({1, form.BusHandle(), 0, 0, sent[0].second});
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(form.Grid()->Cells(wcHandle, r), handles[r - 1]) << r;
  // The table is still the drawing's: saved there, not modified.
  EXPECT_FALSE(form.Editor().Modified());
  EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);
  // The labels drawn at the configuration's height (3.25 at the plan's 1:1000).
  EXPECT_EQ(sim.Eval(QStringLiteral("(if (setq ss (ssget \"X\" '((0 . \"*TEXT\")))) "
                                    "(rtos (cdr (assoc 40 (entget (ssname ss 0)))) 2 4))")),
            QStringLiteral("\"3.2500\""));
  EXPECT_TRUE(sim.ProgramReplay().isEmpty()) << sim.ProgramReplay().toStdString();
}

// Another authorised person taken in the options and the change undone:
// the work holds the first person again and the drawing is given that one.
TEST_F(FormRidAVCadTest, AnUndoneChangeOfTheAuthorisedPersonIsThePersonTheDrawingGets) {
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath("Plovit.$$$");
  files.progDir = cad.dir.path() + u'/';
  // The blocks the options dialog checks for, where it looks for them.
  cadastre::OptVUDProgFolder = files.progDir;
  for (const char* name : {"NrPost.dwg", "NrCrt.dwg", "NrSC.dwg", "Blocuri/Nord1.dwg"}) {
    QDir().mkpath(QFileInfo(files.progDir + QLatin1String(name)).absolutePath());
    test::Touch(files.progDir + QLatin1String(name));
  }
  ASSERT_TRUE(WriteDrawingRecords());
  ASSERT_TRUE(cad.Start(QByteArray(), {"--exchange", files.exchFile}));
  CadWndParam = cad.handle;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV form(files, start);
  SetCadLinkMainWindow(form.BusHandle());
  form.show();
  form.FormActivate();
  ASSERT_EQ(form.Grid()->RowCount(), 4);
  const auto person = [&] { return form.Editor().Document().WorkFile().GetPersAut().GetNumePrenume(false); };
  const QString first = person();
  ASSERT_TRUE(first.contains(QStringLiteral("Ionescu"), Qt::CaseInsensitive)) << first.toStdString();
  SetOptVUDModalRunner([](TFormOptVUD& f) {
    TPersAut& p = f.Work().Rec.PersAut;
    p.Nume = "Zamfirescu", p.Prenume = "Ilinca", p.CnpCui = "1800101221144", p.SerAut = "RO-ZZ-F", p.NrAut = "7",
    p.CatCls = "A";
    for (auto& m : f.Work().Models) m.Path.clear(), m.LstFileModel.clear();
    f.Work().ModelsPP.Path.clear(), f.Work().ModelsPP.LstFileModel.clear();
    f.Work().Rec.OptSectCad.OptContest.FisModelAnx8.clear();
    f.Button("ButtonOK")->click();
    return f.result();
  });
  const bool optOk = form.ToolButtonOptVUDClick();
  SetOptVUDModalRunner({});
  cadastre::OptVUDProgFolder.clear();
  ASSERT_TRUE(optOk) << sink.errors.join(u'|').toStdString();
  ASSERT_NE(person(), first);
  TWorkUndoStack* undo = form.Editor().Rows().UndoStack();
  ASSERT_NE(undo, nullptr);
  ASSERT_TRUE(undo->CanUndo());
  undo->Undo();
  ASSERT_EQ(person(), first);

  const QString lsp = files.lspFile;
  QFile::remove(lsp);
  ASSERT_TRUE(form.Draw().SaveDrawSCClick()) << sink.errors.join(u'|').toStdString();
  EXPECT_EQ(person(), first);
  QFile f(lsp);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QString script = QString::fromUtf8(f.readAll());
  EXPECT_TRUE(script.contains(QStringLiteral("Ionescu"), Qt::CaseInsensitive));
  EXPECT_FALSE(script.contains(QStringLiteral("Zamfirescu"), Qt::CaseInsensitive));
  EXPECT_FALSE(script.contains(QStringLiteral("RO-ZZ-F")));
}

// The current numbers: the script reaches the CAD as "+DrawEnts ", which
// runs it; the saved drawing read by ogrinfo holds one number block per
// property on the numbers' layer. Postal numbers without any in column 6:
// message 155 naming the column, before any CAD is looked for.
TEST_F(FormRidAVCadTest, CurrentNumbersDrawnByTheCadOneBlockPerProperty) {
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath("Plovit.$$$");
  files.cfgFile = cad.dir.filePath("Plovit.cfg");
  {
    frame::TPlovCfgFile cfg(cad.dir.path());
    cfg.InitValCfg();
    ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  }
  const QString blk = cad.dir.filePath("NrCrt.dwg");
  {
    cadsimtest::Sim b;
    ASSERT_TRUE(b.Run("(entmake '((0 . \"ATTDEF\") (8 . \"0\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") "
                      "(3 . \"Nr\") (2 . \"NRCRT\") (70 . 0)))"));
    QString why;
    ASSERT_TRUE(b.s.SaveDxf(blk, &why)) << why.toStdString();
  }
  ASSERT_TRUE(WriteDrawingRecords());
  const QString lsp = files.lspFile;
  const QString dxf = cad.dir.filePath("dupa.dxf");
  ASSERT_TRUE(cad.Start(QByteArray(), {"--exchange", files.exchFile, "--drawents", lsp, "--save", dxf}));
  CadWndParam = cad.handle;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV form(files, start);
  SetCadLinkMainWindow(form.BusHandle());
  form.show();
  form.FormActivate();
  ASSERT_EQ(form.Grid()->RowCount(), 4);

  sink.errors.clear();
  EXPECT_FALSE(form.Draw().DrawNrPostClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("Număr poştal"))) << sink.errors[0].toStdString();

  TOptNrCrt& crt = form.Editor().Document().WorkFile().OptSectCad().OptNrCrt;
  crt.BlkNrCrt = blk;
  crt.TipPoz = 3;
  crt.LngMaxAtr = 0;
  QFile::remove(lsp);
  ASSERT_TRUE(form.Draw().DrawNrCrtClick()) << sink.errors.join(u'\n').toStdString();
  ASSERT_TRUE(PumpUntil([&] {
    QFile f(cad.Log());
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("+DrawEnts");
  }));
  ASSERT_TRUE(cad.Stop());
  QFile::remove(lsp);
  // Each property's number inside its own outline (the blocks read inline:
  // their number attributes).
  QString raw;
  std::map<int, double> xs;
  for (const auto& [h, f] : cadsimtest::Ogr(dxf, &raw)) {
    if (f.text.isEmpty() || !f.geometry.startsWith(QStringLiteral("POINT"))) continue;
    const double x = f.geometry.section(u'(', 1).section(u' ', 0, 0).toDouble();
    xs[f.text.toInt()] = x;
  }
  ASSERT_EQ(xs.size(), 3u) << raw.toStdString();
  for (int k = 1; k <= 3; ++k) {
    const double left = 500000 + 40 * (k - 1);
    EXPECT_TRUE(xs[k] > left && xs[k] < left + 20) << k << " at " << xs[k];
  }
}

// Closing a table changed since it came from the drawing: question 3012;
// Yes saves into the drawing and the close waits for the drawing's answer
// (the handles taken, then the script removed); a drawing that does not
// answer within the bound keeps the window open, told; Cancel sends nothing.
TEST_F(FormRidAVCadTest, TheCloseAsksToSaveIntoTheDrawingAndWaitsForItsAnswer) {
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(cad.Start(QByteArray(), {"--exchange", files.exchFile}));
  CadWndParam = cad.handle;
  const QString lsp = files.lspFile;
  const QString question = GetQuestionVUD(3012);
  const auto open = [&] {
    EXPECT_TRUE(WriteDrawingRecords());
    TSCStart start;
    start.code = QStringLiteral("GSC");
    auto f = std::make_unique<TFormRidAV>(files, start);
    SetCadLinkMainWindow(f->BusHandle());
    f->show();
    f->FormActivate();
    f->Editor().Rows().SetCellRecorded(wcNrTitlu, 2, QStringLiteral("77"));
    f->Editor().MarkModified();
    EXPECT_TRUE(f->Editor().FIsModifDataCAD);
    return f;
  };

  // Cancel: nothing written, nothing sent, the window stays.
  {
    auto f = open();
    QFile::remove(lsp);
    sink.questions.clear();
    sink.answers = {mrCancel};
    EXPECT_FALSE(f->close());
    EXPECT_EQ(sink.questions, QStringList{question});
    EXPECT_FALSE(QFileInfo::exists(lsp));
    EXPECT_TRUE(f->isVisible());
  }
  // No answer from the drawing within the bound: the window stays, told.
  {
    auto f = open();
    f->DrawAnswerWaitMs = 300;
    sink.errors.clear();
    sink.answers = {mrYes};
    EXPECT_FALSE(f->close());
    EXPECT_TRUE(f->isVisible());
    EXPECT_TRUE(QFileInfo::exists(lsp));
    ASSERT_FALSE(sink.errors.isEmpty());
    EXPECT_TRUE(sink.errors.last().contains(QStringLiteral("nu a confirmat"))) << sink.errors.last().toStdString();
    EXPECT_TRUE(f->Editor().Modified());
  }
  // Yes: the close waits while the CAD runs the script and answers.
  {
    auto f = open();
    QFile::remove(lsp);
    sink.questions.clear();
    sink.answers = {mrYes};
    cadsimtest::Sim sim;
    QString done;
    QTimer::singleShot(200, [&] {
      sim.s.sendText = [&](quint64, const QString& t, int) { done = t; };
      EXPECT_TRUE(sim.RunFile(lsp)) << sim.Log().toStdString();
      f->Protocol().Handle({1, f->BusHandle(), 0, 0, done});
    });
    EXPECT_TRUE(f->close());
    EXPECT_EQ(done, QStringLiteral("DONE"));
    EXPECT_EQ(sink.questions, QStringList{question});  // the drawing's answer cleared the modified state
    EXPECT_FALSE(QFileInfo::exists(lsp));
    const QString h = Unq(sim.Eval("(car (nth 0 LstPolyOut))"));
    EXPECT_EQ(f->Grid()->Cells(wcHandle, 1), h);
  }
}

// The table of assigned numbers: a row without a description stops it at
// that row; then one line per property with sub-parcels, written as a
// script of plain ASCII (the land identifiers' letters escaped) that the
// CAD runs into one block tagged 16; "+drawtab " reaches the CAD (not
// while an editing window of the table is open). The
// plan sheets are asked with both handles in the exchange file.
TEST_F(FormRidAVCadTest, TableOfAssignedNumbersAndThePlanSheetsAsked) {
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(WriteDrawingRecords());
  ASSERT_TRUE(cad.Start(QByteArray(), {"--exchange", files.exchFile}));
  CadWndParam = cad.handle;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV form(files, start);
  SetCadLinkMainWindow(form.BusHandle());
  form.show();
  form.FormActivate();
  TWorkRowStore& rows = form.Editor().Rows();
  ASSERT_EQ(rows.RowCount(), 4);
  const QStringList ids{QString::fromUtf8("Ştiucă-1"), QString::fromUtf8("Ţarină 2"), QStringLiteral("3")};
  for (int r = 1; r <= 3; ++r) {
    rows.SetCell(wcIdTeren, r, ids[r - 1]);
    rows.SetCell(wcImobil, r, sctest::ImobSubparcels(r == 2 ? 0 : 1));
  }
  rows.SetCell(wcImobil, 3, QString());
  const QString lsp = files.lspFile;
  QFile::remove(lsp);
  sink.errors.clear();
  EXPECT_FALSE(form.Draw().DrawTabNCAClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], GetMsgVUD(78, QStringLiteral("3")));
  EXPECT_EQ(form.Grid()->Row(), 3);
  EXPECT_FALSE(QFileInfo::exists(lsp));

  rows.SetCell(wcImobil, 3, sctest::ImobSubparcels(2));
  // An editing window of the table open: message 269, no script written.
  {
    form.Cells().OpenRowWindowSC(wcPersoane, 1);
    std::unique_ptr<TFormLstPers> w(FindFormLstPers(form.Grid(), 1));
    ASSERT_NE(w, nullptr);
    sink.errors.clear();
    EXPECT_FALSE(form.Draw().DrawTabNCAClick());
    EXPECT_EQ(sink.errors, QStringList{GetMsgVUD(269)});
    EXPECT_FALSE(QFileInfo::exists(lsp));
    w->hide();
  }
  sink.errors.clear();
  form.Editor().Document().WorkFile().OptSectCad().CfgTabNCA.ColData2 = cdtIdTeren;
  ASSERT_TRUE(form.Draw().DrawTabNCAClick()) << sink.errors.join(u'\n').toStdString();
  ASSERT_TRUE(PumpUntil([&] {
    QFile f(cad.Log());
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("+drawtab");
  }));
  QFile script(lsp);
  ASSERT_TRUE(script.open(QIODevice::ReadOnly));
  const QByteArray bytes = script.readAll();
  script.close();
  for (char c : bytes) ASSERT_LT(static_cast<unsigned char>(c), 128u) << "a byte above 127 in the script";
  cadsimtest::Sim sim;
  sim.Eval("(setq pause '(1000.0 2000.0 0.0))");
  std::vector<QString> sent;
  sim.s.sendText = [&](quint64, const QString& t, int) { sent.push_back(t); };
  ASSERT_TRUE(sim.RunFile(lsp)) << sim.Log().toStdString();
  EXPECT_EQ(sim.s.Errors(), 0) << sim.Log().toStdString();
  EXPECT_EQ(sim.Eval("(sslength (ssget \"_X\" '((0 . \"INSERT\"))))"), "1");
  const QString dump = sim.s.Dump();
  // Rows 1 and 3 have sub-parcels; row 2 none. The numbers are the rows'.
  EXPECT_TRUE(dump.contains(QStringLiteral("\"1\"")) && dump.contains(QStringLiteral("\"3\""))) << dump.toStdString();
  EXPECT_FALSE(dump.contains(QStringLiteral("\"2\""))) << dump.toStdString();
  EXPECT_TRUE(dump.contains(ids[0]) && dump.contains(QStringLiteral("\"3\"")) && !dump.contains(ids[1]))
      << dump.toStdString();
  EXPECT_EQ(sent, std::vector<QString>{QStringLiteral("FILE_SAVED")});
  // "FILE_SAVED" removes the script.
  form.Protocol().Handle({1, form.BusHandle(), 0, 0, QStringLiteral("FILE_SAVED")});
  EXPECT_FALSE(QFileInfo::exists(lsp));

  // The plan sheets: both handles, then "+SelPlns ".
  ASSERT_TRUE(form.Draw().IdentCadPlnClick());
  const QString h = QString::number(quint64(form.BusHandle()));
  EXPECT_EQ(cadsimtest::Utf16Lines(files.exchFile), h + u'|' + h + u'|');
  ASSERT_TRUE(PumpUntil([&] {
    QFile f(cad.Log());
    return f.open(QIODevice::ReadOnly) && f.readAll().contains("+SelPlns");
  }));
}

// The configuration accepted unchanged sends nothing to the CAD; changed
// (the plan scale), "+SetNewCfg " and "RedrawWin" reach it; both times the
// UAT editor that opened this one gets 10016; the documentation options
// accepted give it 10015.
TEST_F(FormRidAVCadTest, OptionsAcceptedTellTheCadOnlyOnAChangeAndTheUatEditorAlways) {
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath("Plovit.$$$");
  files.cfgFile = cad.dir.filePath("Plovit.cfg");
  files.progDir = cad.dir.path() + u'/';
  {
    // The blocks the configuration names, where it looks for them; no code,
    // line or shape definition files.
    for (const char* name : {"Pnt.dwg", "CartEx.dwg", "Plovit.lay"}) test::Touch(files.progDir + QLatin1String(name));
    QDir(files.progDir).mkdir(QStringLiteral("Symb1000"));
    frame::TPlovCfgFile cfg(files.progDir);
    cfg.dfCod.clear(), cfg.dfLin.clear(), cfg.dfShp.clear();
    ASSERT_TRUE(cfg.WriteCfgToFile(files.cfgFile));
  }
  ASSERT_TRUE(WriteDrawingRecords(false));
  ASSERT_TRUE(cad.Start(QByteArray(), {"--exchange", files.exchFile}));
  CadWndParam = cad.handle;
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV form(files, start);
  SetCadLinkMainWindow(form.BusHandle());
  form.show();
  form.FormActivate();
  std::vector<quint64> codes;
  auto uat = BusWindow::Register(QString::fromLatin1(kEdClassUAT), QStringLiteral("uat"));
  ASSERT_TRUE(uat);
  uat->SetHandler([&](const CopyDataMessage& m) {
    codes.push_back(m.code);
    return qint64(1);
  });
  form.Protocol().FHandleFormUAT = uat->Handle();
  // A description window open meanwhile reads the configuration in force.
  form.Grid()->SetRowCount(2);
  form.Grid()->SetCells(wcIdTeren, 1, QStringLiteral("7"));
  form.Grid()->SetCells(wcImobil, 1, sctest::ImobSubparcels(1));
  form.Cells().OpenRowWindowSC(wcImobil, 1);
  TFormDescImobSC* desc = FindFormDescImobSC(form.Grid(), 1);
  ASSERT_NE(desc, nullptr);
  const auto descCfg = [&] { return desc->FrameImob1->FrameImobCoo1->CfgFile(); };
  ASSERT_NE(descCfg(), nullptr);
  EXPECT_DOUBLE_EQ(descCfg()->Real("CfgPlan", "scpl"), 1000);
  const auto cadLog = [&] {
    QFile f(cad.Log());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  const auto accept = [](const char* scale) {
    config::gui::SetCfgModalRunner([scale](config::gui::TFormCfgPlov& f) {
      EXPECT_TRUE(config::gui::CfgReadFromFile) << "the dialog works on the program's file";
      if (scale) {
        auto* e = f.findChild<QLineEdit*>(QStringLiteral("EditRealScara"));
        EXPECT_NE(e, nullptr);
        if (e) e->setText(QString::fromLatin1(scale));
      }
      f.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->click();
      return f.result();
    });
  };
  accept(nullptr);
  ASSERT_TRUE(form.ToolButtonCfgOptClick());
  ASSERT_TRUE(PumpUntil([&] { return !codes.empty(); }));
  EXPECT_EQ(codes, std::vector<quint64>{kEdCodeConfig});
  PumpUntil([] { return false; }, 400);
  EXPECT_FALSE(cadLog().contains(QStringLiteral("SetNewCfg"))) << cadLog().toStdString();

  accept("2000");
  ASSERT_TRUE(form.ToolButtonCfgOptClick());
  config::gui::SetCfgModalRunner({});
  EXPECT_TRUE(PumpUntil([&] { return cadLog().contains(QStringLiteral("+SetNewCfg")) && cadLog().contains(QStringLiteral("RedrawWin")); }))
      << cadLog().toStdString();
  EXPECT_EQ(frame::ReadCfgPlanScale(files.cfgFile), 2000);
  ASSERT_NE(descCfg(), nullptr);
  EXPECT_DOUBLE_EQ(descCfg()->Real("CfgPlan", "scpl"), 2000) << "the open description window follows";
  delete desc;

  codes.clear();
  // Options that pass every check of the dialog.
  cadastre::OptVUDProgFolder = files.progDir;
  for (const char* name : {"NrPost.dwg", "NrCrt.dwg", "NrSC.dwg", "Blocuri/Nord1.dwg"}) {
    QDir().mkpath(QFileInfo(files.progDir + QLatin1String(name)).absolutePath());
    test::Touch(files.progDir + QLatin1String(name));
  }
  SetOptVUDModalRunner([](TFormOptVUD& f) {
    TPersAut& p = f.Work().Rec.PersAut;
    p.Nume = "Pop", p.Prenume = "Ana", p.CnpCui = "1800101221144", p.SerAut = "RO-B-F", p.NrAut = "1", p.CatCls = "A";
    for (auto& m : f.Work().Models) m.Path.clear(), m.LstFileModel.clear();
    f.Work().ModelsPP.Path.clear(), f.Work().ModelsPP.LstFileModel.clear();
    f.Work().Rec.OptSectCad.OptContest.FisModelAnx8.clear();
    f.Button("ButtonOK")->click();
    return f.result();
  });
  const bool optOk = form.ToolButtonOptVUDClick();
  SetOptVUDModalRunner({});
  ASSERT_TRUE(optOk) << sink.errors.join(u'|').toStdString();
  ASSERT_TRUE(PumpUntil([&] { return !codes.empty(); }));
  EXPECT_EQ(codes, std::vector<quint64>{kEdCodeDocOptions});
  cadastre::OptVUDProgFolder.clear();
}

// The drawing menu's items follow the table and the CAD: without rows none;
// with rows and no CAD only those that need no CAD; with a CAD on the bus
// all of them.
TEST_F(FormRidAVCadTest, DrawingMenuFollowsTheTableAndTheCad) {
  const auto states = [](TFormRidAV& f) {
    f.Draw().UpdateDrawMenuStates();
    QStringList on;
    for (QAction* a : f.SaveDrawButton()->menu()->findChildren<QAction*>())
      if (!a->objectName().isEmpty() && a->isEnabled()) on << a->objectName();
    on.sort();
    return on.join(u' ');
  };
  {
    TSCStart start;
    start.code = QStringLiteral("GSC");
    TFormRidAV empty(files, start);
    empty.show();
    empty.FormActivate();
    EXPECT_EQ(states(empty), QString());
  }
  ASSERT_TRUE(WriteDrawingRecords());
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV form(files, start);
  form.show();
  form.FormActivate();
  // No postal number in column 6: its three items stay off.
  const QString noCad = QStringLiteral("ActionUseZoomSel DrawImobTotToGE DrawPlnsNrSC SaveImobTotToGE");
  EXPECT_EQ(states(form), noCad);
  cadsimtest::CadsimProcess cad;
  ASSERT_TRUE(cad.Start(QByteArray()));
  CadWndParam = cad.handle;
  EXPECT_EQ(states(form), QStringLiteral("ActionUseZoomSel DrawImobTotToGE DrawNrCrt DrawPlnsNrSC DrawTabNCA IdentCadPln SaveImobTotToGE"));
  form.Editor().Rows().SetCell(wcNrPostal, 2, QStringLiteral("17"));
  EXPECT_EQ(states(form), QStringLiteral("ActionUseZoomSel DrawImobTotToGE DrawNrCrt DrawNrPost DrawNrPostToGE DrawPlnsNrSC DrawTabNCA "
                                         "IdentCadPln SaveImobTotToGE SaveNrPostToGE"));
}

// The save into the drawing and the numbers drawn check the whole table
// first (with a CAD there): a row without description stops at that row
// with message 78, a land without points with 55 (geometry is required),
// a table without the surveyor with 7; nothing is written or sent. The
// fixture's rows pass (the tests above run the actions through).
TEST_F(FormRidAVCadTest, TheDrawingActionsRefuseATableTheCheckFinds) {
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath("Plovit.$$$");
  ASSERT_TRUE(WriteDrawingRecords());
  ASSERT_TRUE(cad.Start(QByteArray(), {"--exchange", files.exchFile}));
  CadWndParam = cad.handle;
  const auto cadLog = [&] {
    QFile f(cad.Log());
    return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
  };
  struct TAction {
    const char* name;
    std::function<bool(TFormRidAV&)> run;
  };
  const std::vector<TAction> actions{{"SaveDraw", [](TFormRidAV& f) { return f.Draw().SaveDrawSCClick(); }},
                                     {"DrawNrCrt", [](TFormRidAV& f) { return f.Draw().DrawNrCrtClick(); }},
                                     {"DrawNrPost", [](TFormRidAV& f) { return f.Draw().DrawNrPostClick(); }}};
  struct TCase {
    const char* what;
    std::function<void(TWorkRowStore&)> spoil;
    QString msg;
    int row;
  };
  const std::vector<TCase> cases{
      {"no description", [](TWorkRowStore& r) { r.SetCell(wcImobil, 2, QString()); }, GetMsgVUD(78, "2"), 2},
      {"land without points",
       [](TWorkRowStore& r) {
         r.TakeOutline(3);
         r.SetCell(wcImobil, 3, sctest::ImobSubparcels(0));  // the description's land has no points either
       },
       GetMsgVUD(55, "TEREN", "103"), 3},
  };
  for (const TAction& a : actions) {
    for (const TCase& c : cases) {
      ASSERT_TRUE(WriteDrawingRecords());
      TSCStart start;
      start.code = QStringLiteral("GSC");
      TFormRidAV form(files, start);
      SetCadLinkMainWindow(form.BusHandle());
      form.show();
      form.FormActivate();
      TWorkRowStore& rows = form.Editor().Rows();
      ASSERT_EQ(rows.RowCount(), 4);
      rows.SetCell(wcNrPostal, 1, QStringLiteral("7"));  // the postal numbers have one to draw
      c.spoil(rows);
      QFile::remove(files.lspFile);
      sink.errors.clear();
      EXPECT_FALSE(a.run(form)) << a.name << " / " << c.what;
      EXPECT_EQ(sink.errors, QStringList{c.msg}) << a.name << " / " << c.what;
      EXPECT_EQ(form.Grid()->Row(), c.row) << a.name << " / " << c.what;
      EXPECT_EQ(form.Grid()->Col(), wcImobil) << a.name << " / " << c.what;
      EXPECT_FALSE(QFileInfo::exists(files.lspFile)) << a.name << " / " << c.what;
    }
  }
  // Without the surveyor of the documentation options: message 7.
  QFile::remove(files.optFile);
  ASSERT_TRUE(WriteDrawingRecords(false));
  {
    TSCStart start;
    start.code = QStringLiteral("GSC");
    TFormRidAV form(files, start);
    SetCadLinkMainWindow(form.BusHandle());
    form.show();
    form.FormActivate();
    for (const TAction& a : actions) {
      form.Editor().Rows().SetCell(wcNrPostal, 1, QStringLiteral("7"));
      sink.errors.clear();
      EXPECT_FALSE(a.run(form)) << a.name;
      EXPECT_EQ(sink.errors, QStringList{GetMsgVUD(7)}) << a.name;
    }
  }
  PumpUntil([] { return false; }, 300);
  EXPECT_FALSE(cadLog().contains(QStringLiteral("+SaveImob"))) << cadLog().toStdString();
  EXPECT_FALSE(cadLog().contains(QStringLiteral("+DrawEnts"))) << cadLog().toStdString();
}

TEST_F(FormRidAVCadTest, WithoutACadNothingIsWrittenOrSent) {
  ASSERT_TRUE(WriteDrawingRecords());
  TSCStart start;
  start.code = QStringLiteral("GSC");
  TFormRidAV form(files, start);
  form.show();
  form.FormActivate();
  const QString lsp = files.lspFile;
  QFile::remove(lsp);
  sink.errors.clear();
  EXPECT_FALSE(form.Draw().SaveDrawSCClick());
  EXPECT_FALSE(QFileInfo::exists(lsp));
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_TRUE(sink.errors.last().startsWith(QStringLiteral("Nu poate fi făcută salvarea datelor în desenul CAD")))
      << sink.errors.last().toStdString();
}

}  // namespace
}  // namespace plovit::cadastre::gui
