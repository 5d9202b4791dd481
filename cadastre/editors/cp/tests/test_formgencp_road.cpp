// The whole road of one CP documentation without a display (offscreen), the
// dialogs answered by the window's own hooks and the questions by the test's
// sink, with the simulated CAD as a second process on a private bus: the
// "GCP" start from the exchange file, the edits (operation type, work number,
// a holder in the persons frame, the land's outline from the CAD), the
// check, the CPXML (schema and the agency's checker), the parcels drawing and
// the standard PAD run by the CAD itself, "Salvează fişiere", the final
// documentation and the close with question 301. The same road is walked
// with the keyboard under Xvfb by test_formgencp_road_gui.
#include "CadsimTest.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QImage>
#include <QRegularExpression>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QUrl>
#include <QProcess>
#include <QStringEncoder>
#include <QTreeWidget>

#include "CPTestKit.h"
#include "CadCmdSender.h"
#include "CadWindow.h"
#include "FormCheckTabCP.h"
#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "FramePers.h"
#include "FrmGenCP.h"
#include "GenCPEditor.h"
#include "MyIniFis.h"
#include "Parcela.h"
#include "PlovCfgFile.h"
#include "ShellOpen.h"
#include "VudGlobals.h"

namespace plovit::cadastre::gui {
namespace {

const char16_t* kExchange =
    u"1\r\nIMOB_N\r\n1 0 0\r\n2 0 10\r\n3 10 10\r\n4 10 0\r\n1 0 0\r\nEND\r\nENDIMOB\r\n"
    u"NR_CAD = 501\r\nVEC_NORD=Drum\r\n";

class RoadTest : public cptest::CPFixture {
 protected:
  void TearDown() override {
    SendCadCmd.reset();
    CadWndParam = 0;
    CadMainWnd = 0;
    SetCadLinkMainWindow(0);
    SetCooExchangeFile(QString());
    cptest::CPFixture::TearDown();
  }
  template <class Pred>
  static bool PumpUntil(Pred done, int ms = 10000) {
    QElapsedTimer t;
    t.start();
    while (!done() && t.elapsed() < ms) {
      PumpCadMessages(20);
      QApplication::processEvents();
    }
    return done();
  }
};

// The PAD page as the CAD plotted it: the holder's name among its texts
// (pdftotext), the land's outline drawn where the plot's window and scale
// put it (the page rendered by pdftoppm).
void ExpectPadPageShowsTheLand(const QString& pad, const QString& transcript) {
  for (const char* tool : {"pdftotext", "pdftoppm"}) PLOVIT_REQUIRE_TOOL(tool);
  // The name stands along the land's side, a little off the vertical: the
  // reader breaks it where its baseline leaves the line.
  const test::ProcResult text = test::Run("pdftotext", {"-layout", pad, "-"});
  EXPECT_TRUE(QString::fromUtf8(text.out).remove(QRegularExpression(QStringLiteral("\\s"))).contains(QStringLiteral("PopescuIon")))
      << text.out.toStdString();
  QFile t(transcript);
  ASSERT_TRUE(t.open(QIODevice::ReadOnly)) << transcript.toStdString();
  static const QRegularExpression plot(QStringLiteral(
      "paper=\"[^\"]*\\(([0-9.]+) x ([0-9.]+) MM\\)\" units=\\S* orient=(\\S+) area=\\S+ \\(([-0-9.e]+),([-0-9.e]+)\\)-\\(([-0-9.e]+),([-0-9.e]+)\\) scale=1=([0-9.e]+)"));
  const auto m = plot.match(QString::fromUtf8(t.readAll()));
  ASSERT_TRUE(m.hasMatch()) << "no window plot in the CAD's transcript";
  double w = m.captured(1).toDouble(), h = m.captured(2).toDouble();
  if (m.captured(3).startsWith(u'L') != (w > h)) std::swap(w, h);
  const double wx0 = std::min(m.captured(4).toDouble(), m.captured(6).toDouble());
  const double wx1 = std::max(m.captured(4).toDouble(), m.captured(6).toDouble());
  const double wy0 = std::min(m.captured(5).toDouble(), m.captured(7).toDouble());
  const double wy1 = std::max(m.captured(5).toDouble(), m.captured(7).toDouble());
  const double k = 1 / m.captured(8).toDouble();  // paper millimetres a metre
  const QString png = QFileInfo(pad).absolutePath() + QStringLiteral("/pad-page");
  ASSERT_EQ(test::Run("pdftoppm", {"-r", "100", "-gray", "-png", "-singlefile", pad, png}).exitCode, 0);
  QImage page(png + QStringLiteral(".png"));
  ASSERT_FALSE(page.isNull());
  const double px = 100 / 25.4;
  EXPECT_NEAR(page.width(), w * px, 2);
  const auto dark = [&](double x, double y) {
    // Paper millimetres of the point, centred window; any dark pixel within 1.5 mm.
    const double X = ((w - (wx1 - wx0) * k) / 2 + (x - wx0) * k) * px, Y = (h - ((h - (wy1 - wy0) * k) / 2 + (y - wy0) * k)) * px;
    for (int dy = -6; dy <= 6; ++dy)
      for (int dx = -6; dx <= 6; ++dx) {
        const QPoint q(int(std::lround(X)) + dx, int(std::lround(Y)) + dy);
        if (page.valid(q) && qGray(page.pixel(q)) < 128) return true;
      }
    return false;
  };
  // The middle of each side of the land picked in the CAD.
  const double land[][2] = {{400011, 500011}, {400011, 500031}, {400029, 500031}, {400031, 500020}, {400029, 500011}};
  for (int i = 0; i < 5; ++i) {
    const double x = (land[i][0] + land[(i + 1) % 5][0]) / 2, y = (land[i][1] + land[(i + 1) % 5][1]) / 2;
    EXPECT_TRUE(dark(x, y)) << "no outline at " << x << " " << y;
  }
}

TEST_F(RoadTest, OneDocumentationFromTheExchangeFileToItsFilesOffscreen) {
  for (const char* tool : {"python3", "xmllint", "qpdf"}) PLOVIT_REQUIRE_TOOL(tool);
  const QString work = Path(QStringLiteral("lucrari"));
  QDir().mkpath(work);
  test::Touch(work + "/plan.dwg");
  for (const auto& [name, text] : {std::pair{"1 Cerere.pdf", "CERERE UNU"}, std::pair{"2 Extras CF.pdf", "EXTRAS DOI"}}) {
    QPdfWriter w(work + "/" + name);
    w.setResolution(72);
    QPainter p(&w);
    p.drawText(72, 144, QString::fromUtf8(text));
  }
  {
    TIniFis ini(files.optFile, false);
    ini.WriteBool(QStringLiteral("VUD options"), QStringLiteral("ComplSave"), false);
    for (int n : {3, 5, 7}) ini.WriteString(QStringLiteral("GridFilesGenProg"), QStringLiteral("Save%1").arg(n), "Da");
    ancpitest::AncpiSurveyor().WriteToIniFile(&ini, QStringLiteral("VUD options"));
    ini.WriteString("GridPropsPrintPdf", "DriverPdf", "DWG To PDF.pc3");
    ini.WriteString("GridPropsPrintPdf", "FormatA4", "ISO A4 (210.00 x 297.00 MM)");
    ini.WriteString("GridPropsPrintPdf", "FormatA3", "ISO A3 (420.00 x 297.00 MM)");
    ini.WriteString("GridPropsPrintPdf", "StilPrint", "monochrome.ctb");
    ASSERT_TRUE(ini.UpdateFile());
  }
  {
    // The PAD's blocks in the block folder and beside the script.
    frame::TPlovCfgFile cfg(files.progDir);
    const QString blk = QDir(files.progDir).filePath(cfg.caleBlk);
    QDir().mkpath(blk);
    for (const QString& folder : {blk, files.progDir})
      for (const char* b : {"Nord1.dwg", "CJxcoo.dwg"})
        if (!QFileInfo::exists(QDir(folder).filePath(b))) {
          ASSERT_TRUE(QFile::copy(test::SourceDir() + "/tools/cadsim/blocks/" + b, QDir(folder).filePath(b)));
        }
  }
  // The CAD: one closed outline picked when asked, the PDF printer, the
  // scripts it is told to draw run on its drawing.
  cadsimtest::CadsimProcess cad;
  cadsimtest::Sim sim;
  ASSERT_TRUE(sim.Run("(entmake '((0 . \"LWPOLYLINE\")(8 . \"CONTUR\")(90 . 5)(70 . 1)(10 400011.0 500011.0)"
                      "(10 400011.0 500031.0)(10 400029.0 500031.0)(10 400031.0 500020.0)(10 400029.0 500011.0)))"));
  const QString handle = cadsimtest::LastHandle(sim);
  const QString drawing = cad.dir.filePath("start.dxf");
  QString why;
  ASSERT_TRUE(sim.s.SaveDxf(drawing, &why)) << why.toStdString();
  ASSERT_TRUE(cad.Start(("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED after 200\n"
                         "device DWG To PDF.pc3|ISO A4 (210.00 x 297.00 MM)|ISO A3 (420.00 x 297.00 MM)\n"
                         "styletable monochrome.ctb\n")
                            .toUtf8(),
                        {"--drawing", drawing, "--exchange", files.exchFile, "--drawents", files.entitiesLsp,
                         "--activex", "--transcript", cad.dir.filePath("transcript.txt")}));
  CadWndParam = cad.handle;
  QStringEncoder e(QStringEncoder::Utf16LE, QStringEncoder::Flag::WriteBom);
  ASSERT_TRUE(WriteAll(files.exchFile, e.encode(QString::fromUtf16(kExchange))));
  cpSink.answers = std::deque<int>(20, mrYes);

  // 1 open
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), work + "/plan.dwg");
  SetCadLinkMainWindow(form.BusHandle());
  SendCadCmd = std::make_unique<TSendCadCmd>(form.BusHandle());
  bool closed = false;
  QObject::connect(&form, &TFormGenCP::Closed, [&] { closed = true; });
  form.show();
  form.FirstActivation();
  TFrameImob* f = form.FrameImob();
  ASSERT_EQ(f->TreeViewImobParc->topLevelItemCount(), 1);
  EXPECT_EQ(QFileInfo(files.exchFile).size(), 0);
  QStringList classes;
  for (const WindowInfo& w : EnumBusWindows())
    if (w.handle == form.BusHandle()) classes << w.className;
  EXPECT_EQ(classes, QStringList{QStringLiteral("TFormGenCP")});

  // 2 edit
  form.findChild<QComboBox*>(QStringLiteral("ComboBoxTipOperCad"))->setCurrentIndex(6);
  EXPECT_EQ(form.Editor().OperType(), 6);
  form.findChild<QLineEdit*>(QStringLiteral("EditNrLucr"))->setText(QStringLiteral("77"));
  EXPECT_EQ(form.Editor().NrLucr(), QStringLiteral("77"));
  TPersonList holders;
  TPerson p;
  p.SetLastName(QStringLiteral("Popescu"));
  p.SetFirstName(QStringLiteral("Ion"));
  p.CnpCui = QStringLiteral("1800101221144");
  p.PersType = pkFizica;
  p.Address.IsOutRomania = true;
  p.Address.Description = QString::fromUtf8("Lyon, Franţa");
  holders.Add(p);
  form.FramePers()->LoadPersonListInGrid(1, holders);
  // The property's address and use: the drawings validate the properties first.
  f->Imobile().GetImobil(0)->FAddress = ancpitest::AncpiAddress(202, QStringLiteral("Lunii"), QStringLiteral("7"));
  TParcela* land = f->Imobile().GetImobil(0)->GetParcelaTeren();
  ASSERT_NE(land, nullptr);
  f->SelectParcela(0, 0);
  f->FrameImobCoo1->SelPolyFromCad();
  ASSERT_TRUE(PumpUntil([&] { return land->CountPoint() == 5; })) << "points: " << land->CountPoint();
  land->SubParceleList.Add(modeltest::Sub(QStringLiteral("1"), std::round(land->Area()), 1, QStringLiteral("CC")));
  f->Imobile().GetImobil(0)->FHasSlegTeren = true;
  f->Imobile().GetImobil(0)->FSlegTeren = std::round(land->Area());
  ASSERT_TRUE(PumpUntil([&] { return form.windowTitle().endsWith(u'*'); }, 2000)) << form.windowTitle().toStdString();
  EXPECT_EQ(form.Editor().Persons().Count(), 1);

  // 3 check: the fixture's known fault (no deeds), none for the holders.
  form.ButtonValidAllClick();
  ASSERT_TRUE(PumpUntil([&] {
    const TFormCheckTabCP* w = form.CheckWindow();
    return w && !w->IsCheckStarted() && w->Tree()->topLevelItemCount() > 0;
  }, 30000));
  const QString msgs = work + "/messages.txt";
  ASSERT_TRUE(form.CheckWindow()->SaveMsgToFile(msgs));
  const test::ProcResult py = test::Run(
      "python3", {"-c", "import sys;t=open(sys.argv[1],'rb').read();assert t[:2]==b'\\xff\\xfe';"
                        "l=t[2:].decode('utf-16-le').splitlines();"
                        "print(sum(1 for x in l if x.startswith('\\t') and 'Nu au fost introduse documentele' in x),"
                        "sum(1 for x in l if 'Nu au fost introduse persoane' in x))",
                  msgs});
  EXPECT_EQ(py.out.trimmed(), "1 0") << py.out.toStdString() << py.err.toStdString();

  // 4 CPXML
  const QString cpxml = work + "/lucrare.cpxml";
  form.SaveDialog = [&](const QString&, const QString&) { return cpxml; };
  form.SaveCPxmlClick();
  ASSERT_TRUE(QFileInfo::exists(cpxml)) << cpSink.errors.join(u'\n').toStdString();
  EXPECT_FALSE(form.windowTitle().endsWith(u'*'));
  EXPECT_EQ(ancpitest::AncpiFileFaults(true, cpxml), QString());
  {
    TAncpiXmlFile x;
    ASSERT_TRUE(x.LoadFromFile(cpxml).Ok());
    TPersAut aut;
    TPersonList persons;
    TDeedList deeds;
    TImobile imobile;
    TInfoSuplLucr info;
    x.GetAllData(aut, &persons, &deeds, nullptr, nullptr, &imobile, &info, 1000);
    EXPECT_EQ(info.NrLucr, QStringLiteral("77"));
    ASSERT_EQ(persons.Count(), 1);
    EXPECT_EQ(persons.GetPerson(0).CnpCui, QStringLiteral("1800101221144"));
    ASSERT_EQ(imobile.Count(), 1);
    EXPECT_EQ(imobile.GetImobil(0)->GetParcelaTeren()->CountPoint(), 5);
  }

  // 5 draw: the parcels with their holders, then the standard PAD, both run by the CAD.
  form.DrawParcAndTitlClick();
  ASSERT_TRUE(PumpUntil([&] {
    QFile l(cad.Log());
    return l.open(QIODevice::ReadOnly) && l.readAll().contains("+DrawEnts");
  }));
  form.ButtonDrawPADClick();
  const QString pad = form.Editor().LastPadPdf();
  ASSERT_FALSE(pad.isEmpty()) << cpSink.errors.join(u'\n').toStdString();
  ASSERT_TRUE(PumpUntil([&] { return QFileInfo(pad).size() > 0; }, 20000)) << pad.toStdString();
  PumpUntil([] { return false; }, 500);
  EXPECT_EQ(test::Run("qpdf", {"--check", pad}).exitCode, 0);
  ExpectPadPageShowsTheLand(pad, cad.dir.filePath("transcript.txt"));

  // 6 files and the final documentation
  bool ended = false;
  form.SaveRunEnded = [&](bool) { ended = true; };
  form.StartCheckAndSave();
  ASSERT_TRUE(PumpUntil([&] { return ended; }, 60000));
  EXPECT_GE(form.Editor().SavedFiles().size(), 2);
  // Named after the property's address.
  EXPECT_EQ(QDir(work).entryList({QStringLiteral("Inventar de coordonate*.rtf")}, QDir::Files).size(), 1)
      << QDir(work).entryList(QDir::Files).join(u'|').toStdString();
  const QString docFin = work + "/Documentatie finala.pdf";
  form.DocFinDialog = [&](const QString&, const QString&) { return docFin; };
  form.TickDialog = [](const QString&, QStringList&, QList<bool>&, bool) { return true; };
  form.SaveDocFinAction()->trigger();
  ASSERT_TRUE(QFileInfo::exists(docFin)) << form.Editor().LastError().toStdString();
  EXPECT_EQ(test::Run("qpdf", {"--check", docFin}).exitCode, 0);
  EXPECT_GE(test::Run("qpdf", {"--show-npages", docFin}).out.trimmed().toInt(), 3);

  // 6b PIT: the copy of the base drawing is opened by the desktop's program
  // for drawings, here a second simulated CAD started on it; the program
  // waits for that CAD's window within its limit and works with it: the
  // configuration saved and loaded, the script run, the copy saved and
  // answered; the copy then takes the target's name.
  {
    const QString base = work + "/baza PIT.dwg", target = work + "/PIT 77.dwg";
    cadsimtest::Sim b;
    ASSERT_TRUE(b.Run("(entmake '((0 . \"TEXT\")(8 . \"0\")(10 0.0 0.0 0.0)(40 . 2.5)(1 . \"TITULARI_IMOBIL\")))"));
    ASSERT_TRUE(b.s.SaveDxf(base, &why)) << why.toStdString();
    const QString pitScenario = cad.dir.filePath("pit-scenario.txt");
    ASSERT_TRUE(WriteAll(pitScenario, "reply +SaveCfg CFG_SAVED after 0\nreply +LoadCfg CFG_LOADED after 0\n"));
    struct DrawingOpener : ShellOpener {
      QString exchange, scenario, log;
      QStringList drawings;
      QProcess proc;
      bool Open(const QUrl& url) override {
        const QString file = url.toLocalFile();
        if (!file.endsWith(QLatin1String(".dwg"), Qt::CaseInsensitive)) return true;  // a folder shown
        drawings << file;
        proc.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        proc.start(test::BinDir() + "/cadsim",
                   {"--log", log, "--scenario", scenario, "--drawing", file, "--exchange", exchange, "--activex",
                    "--title", CadTitleWords().value(1) + " - [" + QFileInfo(file).fileName() + "]"});
        return proc.waitForStarted(10000);
      }
      ~DrawingOpener() override {
        proc.terminate();
        if (!proc.waitForFinished(5000)) proc.kill();
      }
    };
    auto* opener = new DrawingOpener;
    opener->exchange = files.exchFile;
    opener->scenario = pitScenario;
    opener->log = cad.dir.filePath("pit.log");
    auto previousOpener = SetShellOpener(std::unique_ptr<ShellOpener>(opener));
    form.PitDialog = [&](QString& baseDwg, QString& targetDwg, TPitPlanArgs&) {
      baseDwg = base;
      targetDwg = target;
      return true;
    };
    const WindowHandle before = CadMainWnd;
    cpSink.errors.clear();
    form.DrawPITClick();
    EXPECT_EQ(opener->drawings, QStringList{CPPitWorkName(target)});
    ASSERT_TRUE(QFileInfo::exists(target)) << form.Editor().LastError().toStdString() << cpSink.errors.join(u'\n').toStdString();
    EXPECT_FALSE(QFileInfo::exists(CPPitWorkName(target)));
    EXPECT_NE(CadMainWnd, before) << "the CAD window of the copy was worked with";
    QFile pitLog(opener->log);
    ASSERT_TRUE(pitLog.open(QIODevice::ReadOnly));
    const QByteArray received = pitLog.readAll();
    for (const char* step : {"+SaveCfg", "+LoadCfg", "(load"}) EXPECT_TRUE(received.contains(step)) << step;
    // The drawing the CAD saved, read by ogrinfo: the holder's name in place of its placeholder.
    const QString dxf = work + "/PIT 77 citit.dxf";
    ASSERT_TRUE(QFile::copy(target, dxf));
    QString raw;
    cadsimtest::Ogr(dxf, &raw);
    EXPECT_TRUE(raw.contains(QStringLiteral("Popescu"))) << raw.left(3000).toStdString();
    EXPECT_FALSE(raw.contains(QStringLiteral("TITULARI_IMOBIL"))) << raw.left(3000).toStdString();
    SetShellOpener(std::move(previousOpener));
    CadMainWnd = 0;
  }

  // 7 close after a change: question 301 (Yes), code 112 to the CAD, the script gone.
  form.findChild<QComboBox*>(QStringLiteral("ComboTxtColTipData"))->setCurrentIndex(1);
  form.Editor().MarkModified();
  cpSink.questions.clear();
  form.close();
  ASSERT_TRUE(PumpUntil([&] { return closed; }, 5000));
  EXPECT_TRUE(cpSink.questions.join(u'|').contains(QString::fromUtf8("Salvăm în fişier"))) << cpSink.questions.join(u'|').toStdString();
  EXPECT_FALSE(QFileInfo::exists(files.entitiesLsp));
  PumpUntil([] { return false; }, 500);
  QFile l(cad.Log());
  ASSERT_TRUE(l.open(QIODevice::ReadOnly));
  EXPECT_TRUE(l.readAll().contains("112 "));
  SendCadCmd.reset();
  EXPECT_TRUE(cad.Stop());
}

}  // namespace
}  // namespace plovit::cadastre::gui
