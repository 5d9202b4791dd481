// The multiple-cadastre window and the CAD drawing, offscreen: the works
// of a "GCM" start saved as a KMZ (read by python3 zipfile and ogrinfo, one
// polygon per work, Romanian letters kept); with the simulated CAD on the
// bus, the postal numbers drawn ("+DrawEnts "), a column-1 cell zooming the
// CAD to its handle only while the zoom button is down, and a picked
// polyline taken by the row that asked even after the rows moved; the
// drop-down's states; files opened with the desktop only when they are
// documents or images.
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTimer>
#include <QKeyEvent>
#include <QCursor>
#include <QLineEdit>
#include <QWheelEvent>
#include <QMouseEvent>
#include <cstdio>
#include <QToolButton>

#include "FileDialogAnswer.h"
#include "CMTestKit.h"
#include "FctStr.h"
#include "HintWindows.h"
#include "CadWindow.h"
#include "CadsimTest.h"
#include "CoordixLib.h"
#include "FormMsgIniGE.h"
#include "FrmGenCMParts.h"
#include "FrmIntUI.h"
#include "GenValueOptVUD.h"
#include "PlovCfgFile.h"
#include "PersonList.h"
#include "PlovitTest.h"
#include "ProgressBarProc.h"
#include "UtilStream.h"
#include "WorkTestKit.h"
#include "WorkUndo.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class FormDrawTest : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    cmtest::CMFixture::SetUp();
    oldBus = qgetenv("PLOVIT_BUS_DIR");
    qputenv("PLOVIT_BUS_DIR", Path(QStringLiteral("bus")).toLocal8Bit());
    CadWndParam = 0;
    CadMainWnd = 0;
    // The Google Earth notice silenced, as a user who ticked its box.
    MsgIniGESettingsFile = Path(QStringLiteral("notice.ini"));
    SilenceNotice(true);
  }
  void TearDown() override {
    MsgIniGESettingsFile.clear();
    CadWndParam = 0;
    CadMainWnd = 0;
    oldBus.isEmpty() ? qunsetenv("PLOVIT_BUS_DIR") : qputenv("PLOVIT_BUS_DIR", oldBus);
    cmtest::CMFixture::TearDown();
  }
  // The drawing's works as the CAD side leaves them for a "GCM" start (UTF-16):
  // three works near Cluj in Stereo 70, the second without points.
  void WriteWorks(bool secondWithoutPoints) {
    QStringList lines{"PLOVIT_CM", "17.3", "PF", QString::fromUtf8("Şerban"), QString::fromUtf8("Ţică")};
    while (lines.size() < 36) lines << QString();
    lines[6] = QStringLiteral("CJ");
    lines[7] = QStringLiteral("0042");
    lines[11] = QStringLiteral("03.04.2026");
    for (int i = 1; i <= 3; ++i) {
      const double x = 585000 + 40 * i, y = 392000;
      // Columns 1 to 7 (handle, work number, the areas, street, postal number, tarla).
      lines << QStringList{"IMOB_DATA", "X 0 0", "T", "8", i == 2 && secondWithoutPoints ? QString() : QStringLiteral("%1A").arg(i),
                           QString::number(40 + i), QString(), QString(), QString::fromUtf8("Şcolii"),
                           QString::number(i), QString::fromUtf8("Ţ%1ş").arg(i), QString(), "V,17300"};
      if (!(i == 2 && secondWithoutPoints))
        lines << QStringLiteral("1 %1 %2").arg(x).arg(y) << QStringLiteral("2 %1 %2").arg(x + 20).arg(y)
              << QStringLiteral("3 %1 %2").arg(x + 20).arg(y + 20) << QStringLiteral("4 %1 %2").arg(x).arg(y + 20);
      lines << QStringList{"END", "0", "0", "0"};
    }
    ASSERT_TRUE(SaveListToFile(lines, files.exchFile, etUnicode));
  }
  std::unique_ptr<TFormGenCM> Form() {
    // The window reads its options from the file when it is made.
    cmtest::WriteOptionsForForm(files.optFile);
    auto form = std::make_unique<TFormGenCM>(files, QStringLiteral("GCM"), QString());
    form->show();
    form->FirstActivation();
    QApplication::processEvents();
    return form;
  }
  void SilenceNotice(bool silenced) {
    QFile f(MsgIniGESettingsFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(silenced ? "[FormMsgIniGE setting]\r\nMsgNoShowGE=1\r\n" : "[FormMsgIniGE setting]\r\nMsgNoShowGE=0\r\n");
  }
  static TXStringGrid* Grid(TFormGenCM& f) { return f.findChild<TXStringGrid*>(QStringLiteral("XStringGridParc")); }
  template <class F>
  static bool PumpUntil(F done, int ms = 20000) {
    QElapsedTimer t;
    t.start();
    while (!done()) {
      if (t.elapsed() > ms) return false;
      PumpCadMessages(20);
      QApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
  }
  static QByteArray Read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }
  QByteArray oldBus;
};

class FormDrawGETest : public FormDrawTest {
 protected:
  void SetUp() override {
    FormDrawTest::SetUp();
    ASSERT_TRUE(prog.isValid());
    ASSERT_TRUE(QFile::link(test::BinDir() + "/libCoordix.so", prog.path() + "/libCoordix.so"));
    ASSERT_TRUE(QFile::link(test::SourceDir() + "/data/Transformations", prog.path() + "/Transformations"));
    ASSERT_TRUE(QFile::copy(test::SourceDir() + "/data/Coordix-english.err", prog.path() + "/Coordix-english.err"));
    frame::SetCoordixProgramFolder(prog.path());
    cfgFile = Path(QStringLiteral("Plovit.cfg"));
    frame::TPlovCfgFile cfg(prog.path());
    cfg.InitValCfg();
    ASSERT_TRUE(cfg.SetText("CfgInstrTran", "MtrFileDGE", QStringLiteral("Romania.xml")));
    cfg.SetInt("CfgInstrTran", "MtrIndexDGE", 2);
    ASSERT_TRUE(cfg.WriteCfgToFile(cfgFile));
  }
  void TearDown() override {
    frame::SetCoordixProgramFolder(QString());
    FormDrawTest::TearDown();
  }
  QTemporaryDir prog;
  QString cfgFile;
};

TEST_F(FormDrawGETest, TheWorksInAKmzOnePolygonEachReadByPeers) {
  for (const char* tool : {"python3", "ogrinfo"}) PLOVIT_REQUIRE_TOOL(tool);
  WriteWorks(false);
  auto form = Form();
  ASSERT_EQ(form->Editor().CountWorks(), 3);
  form->CfgFileCM = cfgFile;
  const QString kmz = Path(QStringLiteral("Lucrări.kmz"));
  QStringList proposed;
  form->CadX->GESaveDialog = [&](const QString& p) {
    proposed << p;
    return kmz;
  };
  ASSERT_TRUE(form->CadX->SaveImobTotToGEClick()) << sink.errors.join(u'\n').toStdString();
  // A second save of the works proposes the file chosen the first time; the
  // postal numbers' save proposes its own name every time.
  ASSERT_TRUE(form->CadX->SaveImobTotToGEClick());
  form->CadX->GESaveDialog = [&](const QString& p) {
    proposed << p;
    return QString();  // cancelled: nothing written, nothing said
  };
  sink.errors.clear();
  EXPECT_FALSE(form->CadX->SaveNrPostToGEClick());
  EXPECT_TRUE(sink.errors.isEmpty());
  ASSERT_EQ(proposed.size(), 3);
  EXPECT_EQ(proposed[0], QString()) << "no table file and no drawing: nothing proposed";
  EXPECT_EQ(proposed[1], kmz);
  EXPECT_EQ(proposed[2], QStringLiteral("NrPost.kmz"));
  // With the saved files' folder to be shown, the saved file is shown selected.
  GenValueOptVUD.OpenDirSaved = true;
  QStringList shown;
  form->ShowFileCM = [&](const QString& f) {
    shown << f;
    return true;
  };
  form->CadX->GESaveDialog = [&](const QString&) { return kmz; };
  ASSERT_TRUE(form->CadX->SaveImobTotToGEClick());
  EXPECT_EQ(shown, QStringList{kmz});

  const test::ProcResult z = test::Run(
      "python3", {"-c",
                  "import zipfile,sys,re\n"
                  "z=zipfile.ZipFile(sys.argv[1]); n=[x for x in z.namelist() if x.endswith('.kml')]\n"
                  "b=z.read(n[0]); t=b.decode('utf-16' if b[:2] in (b'\\xff\\xfe', b'\\xfe\\xff') else 'utf-8')\n"
                  "print(len(n), len(re.findall('<Polygon', t)), all(('Ţ%dş' % i) in t for i in (1, 2, 3)))\n",
                  kmz});
  ASSERT_EQ(z.exitCode, 0) << z.err.toStdString();
  EXPECT_EQ(z.out.trimmed(), "1 3 True") << "one KML, a polygon per work, its tarla in Romanian letters";
  const test::ProcResult o = test::Run("ogrinfo", {"-ro", "-al", "-so", kmz});
  EXPECT_EQ(o.exitCode, 0) << o.err.toStdString();
  EXPECT_TRUE(o.out.contains("Feature Count: 3")) << "one placemark per work: " << o.out.toStdString();
}

// Saved through the program's Google Earth dialog: its title and kinds, and
// a name typed without its extension saved as a compressed file.
TEST_F(FormDrawGETest, TheSaveDialogIsTheProgramsAndAddsTheExtension) {
  WriteWorks(false);
  auto form = Form();
  form->CfgFileCM = cfgFile;
  test::TFileDialogAnswer answer;
  answer.Typed = Path(QStringLiteral("Lucrari"));
  ASSERT_TRUE(form->CadX->SaveImobTotToGEClick()) << sink.errors.join(u'\n').toStdString();
  EXPECT_EQ(answer.Title, QString::fromUtf8("Salvează în fişier Google Earth"));
  EXPECT_EQ(answer.Filters, (QStringList{QStringLiteral("Google Earth (*.kml)"), QStringLiteral("Google Earth comprimat (*.kmz)")}));
  EXPECT_TRUE(QFileInfo(Path(QStringLiteral("Lucrari.kmz"))).size() > 0);
  EXPECT_FALSE(QFileInfo::exists(Path(QStringLiteral("Lucrari"))));
}

// The Google Earth commands show the notice first unless it was silenced;
// a row's own command draws that row's work alone.
// The Google Earth file the coordinate library made for a view (the
// desktop's opener a recording stub) goes with the window.
TEST_F(FormDrawGETest, TheGoogleEarthFilesLeftGoWithTheWindow) {
  const QString bin = Path(QStringLiteral("stub")), run = Path(QStringLiteral("run"));
  for (const QString& d : {bin, run}) ASSERT_TRUE(QDir().mkpath(d));
  QFile::setPermissions(run, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  for (const char* name : {"xdg-open", "xdg-mime"}) {
    QFile stub(bin + "/" + name);
    ASSERT_TRUE(stub.open(QIODevice::WriteOnly));
    stub.write("#!/bin/sh\necho google-earth-pro.desktop\n");
    stub.close();
    stub.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
  }
  const QByteArray oldPath = qgetenv("PATH"), oldRun = qgetenv("XDG_RUNTIME_DIR");
  qputenv("PATH", bin.toLocal8Bit() + ":" + oldPath);
  qputenv("XDG_RUNTIME_DIR", run.toLocal8Bit());
  auto form = Form();
  frame::DrawGEZoomToBox("Romania.xml", 1, false, "", 310723.518, 693771.731, 641283.450, 721361.806, "Box");
  const QString kml = run + "/plovit/Coordix/GE_ZOOM.kml";
  EXPECT_TRUE(QFileInfo::exists(kml));
  form->Editor().SetClean();
  EXPECT_TRUE(form->close());
  EXPECT_FALSE(QFileInfo::exists(kml));
  frame::ClearTempFilesGEIfUsed();
  qputenv("PATH", oldPath);
  qputenv("XDG_RUNTIME_DIR", oldRun);
}

TEST_F(FormDrawGETest, TheNoticeBeforeGoogleEarthAndOneRowsWorkAlone) {
  PLOVIT_REQUIRE_TOOL("python3");
  WriteWorks(true);
  auto form = Form();
  form->CfgFileCM = cfgFile;
  SilenceNotice(false);
  QStringList notices;
  QTimer closer;
  closer.setInterval(20);
  QObject::connect(&closer, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      notices << (dynamic_cast<TFormMsgIniGE*>(m) ? QStringLiteral("TFormMsgIniGE") : QString(m->metaObject()->className()));
      m->close();
    }
  });
  closer.start();
  const QString kmz = Path(QStringLiteral("rand.kmz"));
  form->CadX->GESaveDialog = [&](const QString&) { return QString(); };
  EXPECT_FALSE(form->CadX->SaveImobTotToGEClick());  // the save cancelled after the notice
  ASSERT_EQ(notices.size(), 1);
  EXPECT_TRUE(notices[0].contains(QStringLiteral("MsgIniGE"))) << notices.join(u',').toStdString();

  SilenceNotice(true);
  notices.clear();
  form->RowCmds->GERowFile = [&] { return kmz; };
  TXStringGrid* g = Grid(*form);
  g->SetCol(wcNrTitlu);
  g->SetRow(3);
  ASSERT_TRUE(form->RowCmds->ImobDrawToGE1Click()) << sink.errors.join(u'\n').toStdString();
  EXPECT_TRUE(notices.isEmpty());
  const test::ProcResult z = test::Run(
      "python3", {"-c",
                  "import zipfile,sys,re\n"
                  "z=zipfile.ZipFile(sys.argv[1]); n=[x for x in z.namelist() if x.endswith('.kml')]\n"
                  "b=z.read(n[0]); t=b.decode('utf-16' if b[:2] in (b'\\xff\\xfe', b'\\xfe\\xff') else 'utf-8')\n"
                  "print(len(re.findall('<Polygon', t)), 'Ţ3ş' in t, 'Ţ1ş' in t)\n",
                  kmz});
  ASSERT_EQ(z.exitCode, 0) << z.err.toStdString();
  EXPECT_EQ(z.out.trimmed(), "1 True False") << "only the current row's work";

  // The row without points says why, at its description, and writes nothing.
  QFile::remove(kmz);
  sink.errors.clear();
  g->SetCol(wcNrTitlu);
  g->SetRow(2);
  EXPECT_FALSE(form->RowCmds->ImobDrawToGE1Click());
  EXPECT_FALSE(QFileInfo::exists(kmz));
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(g->Col(), wcImobil) << sink.errors[0].toStdString();
  // A work number that is not a whole number above 0.
  g->SetCells(wcIdTeren, 3, QStringLiteral("7/b"));
  g->SetRow(3);
  sink.errors.clear();
  EXPECT_FALSE(form->RowCmds->ImobDrawToGE1Click());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(g->Col(), wcIdTeren);
  EXPECT_FALSE(QFileInfo::exists(kmz));
}

// The row menu follows the current row; its button sits at the right end of
// the last column while that column is in view; the row's titles open with
// the desktop (a number without a document is told), and a column-9
// selection with the title button down shows the title.
TEST_F(FormDrawTest, TheRowMenuFollowsTheCurrentRowAndShowsItsTitles) {
  WriteWorks(true);
  auto form = Form();
  TXStringGrid* g = Grid(*form);
  const QString scans = Path(QStringLiteral("acte"));
  QDir().mkpath(scans + QStringLiteral("/2026"));
  QFile pdf(scans + QStringLiteral("/2026/TP 70 Pop.pdf"));
  ASSERT_TRUE(pdf.open(QIODevice::WriteOnly));
  pdf.write("%PDF-1.4\n");
  pdf.close();
  auto* caleActe = form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  ASSERT_TRUE(caleActe);
  caleActe->setText(scans);
  g->SetCells(wcNrTitlu, 1, QStringLiteral("70, 71"));
  QMenu* menu = form->RowCmds->RowMenu();
  ASSERT_TRUE(menu);
  const auto enabled = [&](const char* name) { return menu->findChild<QAction*>(QLatin1String(name))->isEnabled(); };
  g->SetCol(wcNrTitlu);
  g->SetRow(2);
  EXPECT_FALSE(enabled("PrevTitlu1"));
  EXPECT_TRUE(enabled("OpenDirImob1"));
  EXPECT_TRUE(enabled("ImobDrawToGE1"));
  g->SetCells(wcImobil, 3, QString());
  g->SetRow(3);
  EXPECT_FALSE(enabled("OpenDirImob1")) << "no property list: no folder of its own";
  EXPECT_FALSE(enabled("ImobDrawToGE1"));
  g->SetRow(1);
  EXPECT_TRUE(enabled("PrevTitlu1"));
  EXPECT_TRUE(enabled("ImobDrawToGE1"));

  QList<QUrl> opened;
  form->ShellOpen = [&](const QUrl& u) {
    opened << u;
    return true;
  };
  sink.errors.clear();
  // Ctrl+Q from the table opens the titles as the menu item does.
  QKeyEvent ctrlQ(QEvent::KeyPress, Qt::Key_Q, Qt::ControlModifier, QStringLiteral("\x11"));
  QApplication::sendEvent(g, &ctrlQ);
  EXPECT_TRUE(PumpUntil([&] { return !opened.isEmpty(); }, 5000));
  opened.clear();
  sink.errors.clear();
  EXPECT_EQ(form->RowCmds->PrevTitlu1Click(), 1);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].toLocalFile(), pdf.fileName());
  ASSERT_EQ(sink.errors.size(), 1) << "71 has no document";
  EXPECT_TRUE(sink.errors[0].contains(QStringLiteral("71"))) << sink.errors[0].toStdString();

  // The title button down, the desktop's viewer: one opening per new title text.
  opened.clear();
  const bool docked = GenValueOptVUD.OptCadMulti.UseAcroPdf;
  GenValueOptVUD.OptCadMulti.UseAcroPdf = false;
  form->RowCmds->ViewTitleButton()->setChecked(true);
  g->SetCol(wcImobil);
  g->SetCol(wcNrTitlu);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(opened[0].toLocalFile(), pdf.fileName());
  g->SetCol(wcImobil);
  g->SetCol(wcNrTitlu);
  EXPECT_EQ(opened.size(), 1) << "the same title is not opened again";
  // The docked viewer: shown in its panel beside the table.
  GenValueOptVUD.OptCadMulti.UseAcroPdf = true;
  g->SetRow(2);
  g->SetRow(1);
  GenValueOptVUD.OptCadMulti.UseAcroPdf = docked;
  ASSERT_TRUE(form->RowCmds->TitleViewer());
  EXPECT_TRUE(form->RowCmds->TitleViewer()->isVisible());
  EXPECT_EQ(opened.size(), 1);
  form->RowCmds->ViewTitleButton()->setChecked(false);

  // The button beside the current row only while the last column is in view.
  QToolButton* b = form->RowCmds->RowMenuButton();
  ASSERT_TRUE(b);
  g->SetCol(kCadMultiColCount - 1);
  QApplication::processEvents();
  const QRect cell = g->CellRect(kCadMultiColCount - 1, 1);
  ASSERT_LT(cell.right(), g->viewport()->width()) << "the last column scrolled into view";
  EXPECT_TRUE(b->isVisible());
  EXPECT_TRUE(cell.contains(b->geometry().center()));
  b->click();
  EXPECT_TRUE(menu->isVisible());
  menu->close();
  g->SetRow(2);
  EXPECT_TRUE(g->CellRect(kCadMultiColCount - 1, 2).contains(b->geometry().center())) << "it follows the row";
  g->SetCol(wcIdTeren);
  QApplication::processEvents();
  if (g->CellRect(kCadMultiColCount - 1, 2).right() >= g->viewport()->width() ||
      g->CellRect(kCadMultiColCount - 1, 2).isEmpty()) {
    EXPECT_FALSE(b->isVisible());
  }
}

// The folders of all rows made and counted; the generated files deleted
// after the question, by name and only inside the rows' own folders.
TEST_F(FormDrawTest, RowFoldersMadeAndGeneratedFilesDeletedAfterTheQuestion) {
  WriteWorks(false);
  auto form = Form();
  const QString works = Path(QStringLiteral("lucrari"));
  ASSERT_TRUE(QDir().mkpath(works + QStringLiteral("/Lucrarea 42")));
  form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleLucr"))->setText(works);
  const TOptCadMulti kept = GenValueOptVUD.OptCadMulti;
  GenValueOptVUD.OptCadMulti.DirFormatImob = QStringLiteral("Lucrarea NR_LUCR");
  GenValueOptVUD.OptCadMulti.SavePDF = false;
  QList<QUrl> opened;
  form->ShellOpen = [&](const QUrl& u) {
    opened << u;
    return true;
  };
  const TCMCreateDirs made = form->RowCmds->CreateDirsClick();
  EXPECT_EQ(made.Created, 2);
  EXPECT_EQ(made.Existing, 1);
  // The two counts centred together beside the table.
  ASSERT_NE(ui::ColorHintWindow(), nullptr);
  EXPECT_EQ(ui::ColorHintWindow()->Text(), MsgBlock2(QStringLiteral("Număr directoare existente: 1"),
                                                     QStringLiteral("Număr directoare nou create: 2"), QString(), QString()));
  for (const char* d : {"/Lucrarea 41", "/Lucrarea 43"}) EXPECT_TRUE(QFileInfo(works + d).isDir()) << d;
  EXPECT_TRUE(PumpUntil([&] { return !opened.isEmpty(); }, 10000)) << "the works folder opens after the counts";
  opened.clear();
  Grid(*form)->SetRow(3);
  ASSERT_TRUE(form->RowCmds->OpenDirImob1Click()) << sink.errors.join(u'\n').toStdString();
  ASSERT_EQ(opened.size(), 1);
  EXPECT_EQ(QDir(opened[0].toLocalFile()).dirName(), QStringLiteral("Lucrarea 43"));

  {
    QFile f(files.optFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("[VUD options]\r\nFisDocFin=Documentatie NR_LUCR\r\n");
  }
  const auto put = [](const QString& name) {
    QFile f(name);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("x");
  };
  // Row 1 with a holder: its documents are the ones generated.
  TPersonList holders;
  holders.Add();
  Grid(*form)->SetCells(wcPersoane, 1, holders.SaveToCsvString(u','));
  const QString gen = works + QStringLiteral("/Lucrarea 41/Documentatie 41.pdf");
  const QStringList user{works + QStringLiteral("/Documentatie 41.pdf"),
                         works + QStringLiteral("/Lucrarea 41/scan.pdf")};
  put(gen);
  for (const QString& u : user) put(u);
  sink.answers = {mrNo};
  EXPECT_EQ(form->RowCmds->ToolButtonDelAllDocsClick().Files, 0);
  EXPECT_TRUE(QFileInfo::exists(gen)) << "No deletes nothing";
  sink.answers = {mrYes};
  const TCMDelGen d = form->RowCmds->ToolButtonDelAllDocsClick();
  GenValueOptVUD.OptCadMulti = kept;
  EXPECT_EQ(d.Files, 1) << sink.questions.join(u'|').toStdString() << "|" << sink.errors.join(u'|').toStdString();
  EXPECT_FALSE(QFileInfo::exists(gen));
  for (const QString& u : user) EXPECT_TRUE(QFileInfo::exists(u)) << u.toStdString();
  // The two counts told beside the table, centred together in one block.
  ASSERT_NE(ui::ColorHintWindow(), nullptr);
  EXPECT_EQ(ui::ColorHintWindow()->Text(),
            MsgBlock2(QString::fromUtf8("Număr fişiere şterse:  1"),
                      QString::fromUtf8("Număr directoare şterse:  %1").arg(d.Folders), QString(), QString()));
  EXPECT_TRUE(ui::ColorHintWindow()->Text().startsWith(QStringLiteral("\r\n ")));
  // The bar counted the data rows and ended hidden.
  ui::TProgressBarProc* bar = form->ProgressBarCM();
  ASSERT_EQ(form->ProgressStartsCM().size(), 1);
  EXPECT_EQ(form->ProgressStartsCM()[0], bar->GetOperPosition());
  EXPECT_GT(bar->GetOperPosition(), 0u);
  EXPECT_FALSE(bar->isVisible());
  EXPECT_EQ(bar->value(), bar->maximum());
}

// The works' land parcels in one zipped DXF from the documents button's
// drop-down (python3 zipfile reads the drawing with each work's corner).
TEST_F(FormDrawTest, TheParcelsInAZippedDxf) {
  PLOVIT_REQUIRE_TOOL("python3");
  WriteWorks(false);
  auto form = Form();
  auto* docs = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDocsCM"));
  ASSERT_TRUE(docs && docs->menu());
  ASSERT_TRUE(docs->menu()->findChild<QAction*>(QStringLiteral("SaveParcZipDxf")));
  // Rows whose description is gone: their outlines from the drawing stand in.
  for (int r = 1; r <= 3; ++r) Grid(*form)->SetCells(wcImobil, r, QString());
  const QString zip = Path(QStringLiteral("parcele.zip"));
  form->CadX->ZipDxfDialog = [&](const QString&) { return zip; };
  ASSERT_TRUE(form->CadX->SaveParcZipDxfClick()) << sink.errors.join(u'\n').toStdString();
  const test::ProcResult z = test::Run(
      "python3", {"-c",
                  "import zipfile,sys\n"
                  "z=zipfile.ZipFile(sys.argv[1]); n=[x for x in z.namelist() if x.lower().endswith('.dxf')]\n"
                  "t=z.read(n[0]).decode('latin-1')\n"
                  "print(len(n), all(('%d' % (585000 + 40 * i)) in t for i in (1, 2, 3)))\n",
                  zip});
  ASSERT_EQ(z.exitCode, 0) << z.err.toStdString();
  EXPECT_EQ(z.out.trimmed(), "1 True") << "one drawing holding the three works";
}

// The drawing's commands refuse a table that cannot be drawn: a work
// without points stops at its row with its message, no file written.
TEST_F(FormDrawGETest, AWorkWithoutPointsStopsTheOutput) {
  WriteWorks(true);
  auto form = Form();
  form->CfgFileCM = cfgFile;
  const QString kmz = Path(QStringLiteral("x.kmz"));
  form->CadX->GESaveDialog = [&](const QString&) { return kmz; };
  sink.errors.clear();
  EXPECT_FALSE(form->CadX->SaveImobTotToGEClick());
  EXPECT_FALSE(QFileInfo::exists(kmz));
  ASSERT_FALSE(sink.errors.isEmpty());
  EXPECT_EQ(Grid(*form)->Row(), 2) << sink.errors.join(u'\n').toStdString();
}

TEST_F(FormDrawTest, WithTheCadPostalNumbersZoomAndAPickedPolylineForTheRowThatAsked) {
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath(QStringLiteral("Plovit.$$$"));
  WriteWorks(true);
  // The drawing holds the polyline the user picks and the postal-number block.
  const QString drawing = cad.dir.filePath(QStringLiteral("start.dxf"));
  const QString blk = cad.dir.filePath(QStringLiteral("NrPost.dwg"));
  QString handle;
  {
    cadsimtest::Sim sim;
    ASSERT_TRUE(sim.Run("(entmake '((0 . \"LWPOLYLINE\")(8 . \"LIMITA\")(90 . 4)(70 . 1)(10 585080.0 392000.0)"
                        "(10 585100.0 392000.0)(10 585100.0 392020.0)(10 585080.0 392020.0)))"));
    handle = cadsimtest::LastHandle(sim);
    QString why;
    ASSERT_TRUE(sim.s.SaveDxf(drawing, &why)) << why.toStdString();
    cadsimtest::Sim b;
    ASSERT_TRUE(b.Run("(entmake '((0 . \"ATTDEF\") (8 . \"0\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"\") "
                      "(3 . \"Nr\") (2 . \"NRPOST\") (70 . 0)))"));
    ASSERT_TRUE(b.s.SaveDxf(blk, &why)) << why.toStdString();
  }
  // The CAD runs the postal numbers' script ("+DrawEnts ": an unknown
  // function fails it) and saves its drawing when it ends. The script has a
  // folder of its own: tests running beside this one write and remove the
  // program folder's.
  files.lspFile = cad.dir.filePath(QStringLiteral("Entities.lsp"));
  const QString lsp = files.lspFile;
  const QString saved = cad.dir.filePath(QStringLiteral("saved.dxf"));
  ASSERT_TRUE(cad.Start(("pick +SelEntPoly " + handle + "\nreply +SelEntPoly POLY_SAVED after 100\n").toUtf8(),
                        {"--drawing", drawing, "--exchange", files.exchFile, "--drawents", lsp, "--save", saved}));
  auto form = Form();
  ASSERT_EQ(form->Editor().Rows().RowCount(), 4);
  CadWndParam = cad.handle;
  const auto logHas = [&](const QByteArray& what) { return Read(cad.Log()).contains(what); };

  // The drop-down: every item with a CAD and rows.
  auto* drawBtn = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDrawCM"));
  ASSERT_NE(drawBtn, nullptr);
  ASSERT_NE(drawBtn->menu(), nullptr);
  emit drawBtn->menu()->aboutToShow();
  for (const char* n : {"DrawNrPost", "DrawImobTotToGE", "DrawNrPostToGE", "SaveImobTotToGE", "SaveNrPostToGE"}) {
    auto* a = drawBtn->menu()->findChild<QAction*>(QLatin1String(n));
    ASSERT_NE(a, nullptr) << n;
    EXPECT_TRUE(a->isEnabled()) << n;
  }

  // Zoom: nothing while the button is up, the handle of the cell while down.
  TXStringGrid* g = Grid(*form);
  auto* zoom = form->findChild<QToolButton*>(QStringLiteral("ToolButtonUseZoomSel"));
  ASSERT_NE(zoom, nullptr);
  EXPECT_TRUE(zoom->isChecked()) << "down by default, as the settings say";
  zoom->setChecked(false);
  g->SetCol(1);
  g->SetRow(3);
  g->SetRow(1);
  EXPECT_TRUE(form->CadX->LastSelEntId().isEmpty());
  zoom->setChecked(true);
  g->SetRow(3);
  EXPECT_EQ(form->CadX->LastSelEntId(), QStringLiteral("3A"));
  EXPECT_FALSE(form->CadX->ZoomToRowEntity(1, 2)) << "a row without a handle sends nothing";
  ASSERT_TRUE(PumpUntil([&] { return logHas("0000003A"); })) << Read(cad.Log()).toStdString();
  // Rows the wheel passes are not zoomed to; a click afterwards is.
  g->SetRow(1);
  EXPECT_EQ(form->CadX->LastSelEntId(), QStringLiteral("1A"));
  QCursor::setPos(g->viewport()->mapToGlobal(g->CellRect(1, 1).center()));
  for (int turn = 0; turn < 2; ++turn) {
    const QPoint at = g->viewport()->mapFromGlobal(QCursor::pos());
    QWheelEvent wheel(at, QCursor::pos(), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(g->viewport(), &wheel);
  }
  if (g->Row() == 3) {
    EXPECT_EQ(form->CadX->LastSelEntId(), QStringLiteral("1A")) << "the wheel passed row 3 without a zoom";
    QApplication::processEvents();
    g->SetRow(1);
    g->SetRow(3);
    EXPECT_EQ(form->CadX->LastSelEntId(), QStringLiteral("3A")) << "the guard lasts only the wheel's turn";
  } else {
    std::fprintf(stderr, "the offscreen cursor did not move the wheel's row (row %d)\n", g->Row());
  }

  // The pick for row 2 (no outline); the rows move before the answer comes.
  ASSERT_TRUE(!form->Editor().Rows().Outline(2) || form->Editor().Rows().Outline(2)->CountPoint() == 0);
  ASSERT_TRUE(form->CadX->SelPolyFromCadCM(2));
  form->Editor().Rows().MoveRow(2, 1);
  ASSERT_TRUE(PumpUntil([&] {
    const TParcela* o = form->Editor().Rows().Outline(1);
    return o && o->CountPoint() > 0;
  })) << Read(cad.Log()).toStdString();
  TWorkRowStore& rows = form->Editor().Rows();
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("42"));
  EXPECT_EQ(rows.Cell(wcHandle, 1), handle);
  EXPECT_EQ(rows.Outline(1)->CountPoint(), 4);
  EXPECT_DOUBLE_EQ(StrToRealOr0(rows.Cell(wcSupMas, 1)), 400.0);
  EXPECT_EQ(rows.Cell(wcHandle, 2), QStringLiteral("1A")) << "the row now at the asked index kept its own";
  EXPECT_TRUE(form->Editor().Modified());

  // The postal numbers: the script written and "+DrawEnts " sent.
  GenValueOptVUD.OptNrPost.BlkNrPost = blk;
  GenValueOptVUD.OptNrPost.TipPoz = 6;
  GenValueOptVUD.OptNrPost.DistLim = 6;
  GenValueOptVUD.OptNrPost.LngMaxAtr = 0;
  sink.errors.clear();
  ASSERT_TRUE(form->CadX->DrawNrPostClick()) << sink.errors.join(u'\n').toStdString();
  ASSERT_TRUE(PumpUntil([&] { return logHas("+DrawEnts"); })) << Read(cad.Log()).toStdString();
  form->Editor().DataIsFromCAD = false;
  form->Editor().SetClean();
  form->close();
  EXPECT_TRUE(cad.Stop());
  EXPECT_FALSE(Read(cad.Log()).contains("error: +DrawEnts")) << Read(cad.Log()).toStdString();
  PLOVIT_REQUIRE_TOOL("ogrinfo");
  // Each work's postal number drawn as the block's attribute.
  QString raw;
  QStringList numbers;
  for (const auto& [h, f] : cadsimtest::Ogr(saved, &raw))
    if (f.geometry.startsWith(QStringLiteral("POINT")) && !f.text.isEmpty()) numbers << f.text;
  numbers.sort();
  EXPECT_EQ(numbers, QStringList({"1", "2", "3"})) << raw.left(3000).toStdString();
}

TEST_F(FormDrawTest, WithoutACadNothingIsSentAndTheCommandSaysSo) {
  WriteWorks(false);
  auto form = Form();
  auto* drawBtn = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDrawCM"));
  ASSERT_NE(drawBtn, nullptr);
  emit drawBtn->menu()->aboutToShow();
  // The works have postal numbers: their items are offered, and the drawing
  // says why nothing is sent.
  EXPECT_TRUE(drawBtn->menu()->findChild<QAction*>(QStringLiteral("DrawNrPost"))->isEnabled());
  EXPECT_TRUE(drawBtn->menu()->findChild<QAction*>(QStringLiteral("SaveImobTotToGE"))->isEnabled());
  sink.errors.clear();
  EXPECT_FALSE(form->CadX->DrawNrPostClick());
  EXPECT_FALSE(form->CadX->SelPolyFromCadCM(1));
  ASSERT_EQ(sink.errors.size(), 2);
  EXPECT_TRUE(sink.errors[0].startsWith(QStringLiteral("Nu poate fi făcută salvarea datelor în desenul CAD")))
      << sink.errors[0].toStdString();
  form->Editor().DataIsFromCAD = false;
  form->close();
}

// The exchange file cannot be written (a folder where it should be): the
// request to delete the rows' entities is refused, the user is told once,
// with the file's name, and nothing reaches the CAD.
TEST_F(FormDrawTest, ADeleteRequestWhoseExchangeFileCannotBeWrittenIsTold) {
  cadsimtest::CadsimProcess cad;
  files.exchFile = cad.dir.filePath(QStringLiteral("Plovit.$$$"));
  WriteWorks(false);
  ASSERT_TRUE(cad.Start(QByteArray("silent +DelEntImob\n"), {"--exchange", files.exchFile}));
  auto form = Form();
  ASSERT_EQ(form->Editor().Rows().RowCount(), 4);
  CadWndParam = cad.handle;
  const QString blocked = files.exchFile;
  ASSERT_TRUE(QFile::remove(blocked));
  ASSERT_TRUE(QDir().mkpath(blocked));
  sink.errors.clear();
  Grid(*form)->SetSelection(TGridRect{1, 1, 1, 3});
  EXPECT_FALSE(form->CadX->DelSelEntFromDwgClick());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(blocked)) << sink.errors[0].toStdString();
  EXPECT_TRUE(sink.errors[0].contains(QString::fromUtf8("nu a putut fi scris"))) << sink.errors[0].toStdString();
  EXPECT_EQ(form->CadX->FDelRequestTop, -1) << "no request is pending";
  form->Editor().DataIsFromCAD = false;
  form->Editor().SetClean();
  form->close();
  EXPECT_TRUE(cad.Stop());
  EXPECT_FALSE(Read(cad.Log()).contains("+DelEntImob")) << "nothing is sent to the CAD";
}

// The search box: a typed work number makes its first row current; Down
// gives the table the focus on column 2; selecting a row shows its number.
TEST_F(FormDrawTest, TheSearchBoxFindsTheWorkAndFollowsTheSelection) {
  WriteWorks(false);
  auto form = Form();
  TXStringGrid* g = Grid(*form);
  auto* box = form->findChild<QLineEdit*>(QStringLiteral("EditSelNrLucr"));
  ASSERT_NE(box, nullptr);
  g->SetCol(5);
  g->SetRow(1);
  EXPECT_EQ(box->text(), QStringLiteral("41"));
  box->setFocus();
  box->clear();
  box->insert(QStringLiteral("43"));  // typed
  EXPECT_EQ(g->Row(), 3);
  EXPECT_EQ(g->Col(), 2);
  box->insert(QStringLiteral("9"));  // "439": no work, the row stays
  EXPECT_EQ(g->Row(), 3);
  QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
  QApplication::sendEvent(box, &down);
  EXPECT_EQ(g->Col(), 2);
  EXPECT_TRUE(g->hasFocus() || QApplication::focusWidget() == g->viewport());
  g->SetRow(2);
  EXPECT_EQ(box->text(), QStringLiteral("42"));
  form->Editor().DataIsFromCAD = false;
  form->close();
}

// Ctrl+I from the table or the search box asks for the files of new rows;
// Ctrl+Shift+I does nothing.
TEST_F(FormDrawTest, CtrlIAsksForFilesCtrlShiftIDoesNot) {
  // The window reads its options from the file when it is made.
  cmtest::WriteOptionsForForm(files.optFile);
  auto form = std::make_unique<TFormGenCM>(files, QStringLiteral("/CM"), QString());
  form->show();
  QApplication::processEvents();
  int asked = 0;
  form->FileCmds->OpenFilesDialog = [&](const QString&, const QString&, const QString&) {
    ++asked;
    return QStringList();
  };
  TXStringGrid* g = Grid(*form);
  auto* box = form->findChild<QLineEdit*>(QStringLiteral("EditSelNrLucr"));
  ASSERT_NE(box, nullptr);
  const auto press = [](QWidget* w, Qt::KeyboardModifiers m) {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_I, m, QStringLiteral("\t"));
    QApplication::sendEvent(w, &k);
    QApplication::processEvents();
  };
  press(g, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(asked, 0);
  press(g, Qt::ControlModifier);
  EXPECT_EQ(asked, 1);
  press(box, Qt::ControlModifier);
  EXPECT_EQ(asked, 2);
  EXPECT_TRUE(box->text().isEmpty()) << "nothing typed into the box";
  form->close();
}

// The header sorts on a release over its sort button only: a click
// elsewhere in the header cell sorts nothing, the button flips the mark.
TEST_F(FormDrawTest, TheHeaderSortsOnlyOnAReleaseOverItsSortButton) {
  WriteWorks(false);
  auto form = Form();
  TXStringGrid* g = Grid(*form);
  TWorkRowStore& rows = form->Editor().Rows();
  const bool ask = ShowMsgSort;
  ShowMsgSort = false;
  const auto click = [&](const QPoint& at) {
    QMouseEvent down(QEvent::MouseButtonPress, QPointF(at), g->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &down);
    QMouseEvent up(QEvent::MouseButtonRelease, QPointF(at), g->viewport()->mapToGlobal(QPointF(at)), Qt::LeftButton,
                   Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(g->viewport(), &up);
    QApplication::processEvents();
  };
  const QRect cell = g->CellRect(wcIdTeren, 0);
  ASSERT_FALSE(cell.isEmpty());
  const QRect button = GetSortBtnRect(wcIdTeren, cell, 16, g->logicalDpiX() / 96.0);
  ASSERT_FALSE(button.isEmpty());
  ASSERT_LT(cell.left() + 2, button.left()) << "room beside the button";
  click(QPoint(cell.left() + 1, cell.top() + 2));
  EXPECT_FALSE(form->SortMarkCM(wcIdTeren)) << "a release beside the button sorts nothing";
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("41"));
  click(button.center());
  EXPECT_TRUE(form->SortMarkCM(wcIdTeren)) << "ascending: the next sort is descending";
  click(button.center());
  EXPECT_FALSE(form->SortMarkCM(wcIdTeren));
  EXPECT_EQ(rows.Cell(wcIdTeren, 1), QStringLiteral("43")) << "descending";
  ShowMsgSort = ask;
  form->Editor().DataIsFromCAD = false;
  form->Editor().SetClean();
  form->close();
}

// Rows the wheel passes in the titles column show no title; a cell chosen
// afterwards does. The row buttons follow the current row.
TEST_F(FormDrawTest, TheWheelShowsNoTitleAndTheRowButtonsFollowTheRow) {
  WriteWorks(false);
  auto form = Form();
  TXStringGrid* g = Grid(*form);
  const QString scans = Path(QStringLiteral("acte"));
  QDir().mkpath(scans);
  for (const char* n : {"/TP 70.pdf", "/TP 71.pdf", "/TP 72.pdf"}) ASSERT_TRUE(wftest::WriteBytes(scans + n, "%PDF-1.4\n"));
  form->findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"))->setText(scans);
  for (int r = 1; r <= 3; ++r) g->SetCells(wcNrTitlu, r, QString::number(69 + r));
  QList<QUrl> opened;
  form->ShellOpen = [&](const QUrl& u) {
    opened << u;
    return true;
  };
  const bool docked = GenValueOptVUD.OptCadMulti.UseAcroPdf;
  GenValueOptVUD.OptCadMulti.UseAcroPdf = false;
  g->SetCol(wcNrTitlu);
  g->SetRow(1);
  form->RowCmds->ViewTitleButton()->setChecked(true);
  // The wheel's turn over row 1: the grid moves to row 2 within it (the
  // offscreen cursor may leave that to the test).
  QCursor::setPos(g->viewport()->mapToGlobal(g->CellRect(wcNrTitlu, 1).center()));
  const QPoint at = g->viewport()->mapFromGlobal(QCursor::pos());
  QWheelEvent wheel(at, QCursor::pos(), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                    false);
  QApplication::sendEvent(g->viewport(), &wheel);
  if (g->Row() == 1) g->SetRow(2);
  EXPECT_EQ(g->Row(), 2);
  EXPECT_TRUE(opened.isEmpty()) << "the wheel passed row 2 without its title";
  QApplication::processEvents();
  g->SetRow(3);
  ASSERT_EQ(opened.size(), 1);
  EXPECT_TRUE(opened[0].toLocalFile().endsWith(QStringLiteral("TP 72.pdf"))) << opened[0].toString().toStdString();
  GenValueOptVUD.OptCadMulti.UseAcroPdf = docked;
  form->RowCmds->ViewTitleButton()->setChecked(false);

  const auto enabled = [&](const char* n) { return form->findChild<QToolButton*>(QLatin1String(n))->isEnabled(); };
  g->SetCol(wcHandle);
  g->SetRow(1);
  EXPECT_FALSE(enabled("ToolButtonParcMoveUp"));
  EXPECT_TRUE(enabled("ToolButtonParcMoveDown"));
  EXPECT_TRUE(enabled("ToolButtonParcAdd"));
  g->SetRow(3);
  EXPECT_TRUE(enabled("ToolButtonParcMoveUp"));
  EXPECT_FALSE(enabled("ToolButtonParcMoveDown")) << "the last row";
  form->Editor().DataIsFromCAD = false;
  form->Editor().SetClean();
  form->close();
}

// Ctrl alone runs the shortcuts from the table (Ctrl+Shift does nothing);
// the search box takes the first of two rows sharing a number and types
// neither the Ctrl characters nor Enter; Escape in a panel's edit closes
// the panel; the window left ends the cell's editing with the text kept.
TEST_F(FormDrawTest, CtrlKeysSearchBoxEditsAndTheWindowLeft) {
  WriteWorks(false);
  auto form = Form();
  TXStringGrid* g = Grid(*form);
  int opens = 0;
  form->OpenDialog = [&](const QString&) {
    ++opens;
    return QString();
  };
  int saves = 0;
  form->SaveDialog = [&](const QString&, const QString&) {
    ++saves;
    return QString();
  };
  const auto press = [](QWidget* w, int key, Qt::KeyboardModifiers m, const QString& text) {
    QKeyEvent k(QEvent::KeyPress, key, m, text);
    QApplication::sendEvent(w, &k);
    QApplication::processEvents();
  };
  form->Editor().DataIsFromCAD = false;
  form->Editor().SetClean();
  press(g, Qt::Key_O, Qt::ControlModifier | Qt::ShiftModifier, QString(QChar(15)));
  EXPECT_EQ(opens, 0);
  press(g, Qt::Key_O, Qt::ControlModifier, QString(QChar(15)));
  EXPECT_EQ(opens, 1);

  g->SetCells(wcIdTeren, 3, QStringLiteral("41"));  // rows 1 and 3 share the number
  auto* box = form->findChild<QLineEdit*>(QStringLiteral("EditSelNrLucr"));
  ASSERT_NE(box, nullptr);
  g->SetRow(2);
  box->setFocus();
  box->clear();
  box->insert(QStringLiteral("41"));
  EXPECT_EQ(g->Row(), 1) << "the first of the two";
  press(box, Qt::Key_S, Qt::ControlModifier, QString(QChar(19)));
  press(box, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  EXPECT_EQ(box->text(), QStringLiteral("41")) << "nothing typed into the box";
  EXPECT_EQ(saves, 1) << "Ctrl+S from the box saves";

  form->SetOptPanelOpen(true, false);
  auto* name = form->findChild<QLineEdit*>(QStringLiteral("EditNumePrenumeAut"));
  ASSERT_NE(name, nullptr);
  const QString before = name->text();
  press(name, Qt::Key_O, Qt::ControlModifier, QString(QChar(15)));
  EXPECT_EQ(name->text(), before);
  press(name, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
  EXPECT_FALSE(form->OptPanelOpen());

  g->setFocus();
  g->SetCol(wcStrada);
  g->SetRow(2);
  g->SetEditorMode(true);
  ASSERT_TRUE(g->EditorMode());
  auto* edit = QApplication::focusWidget() ? qobject_cast<QLineEdit*>(QApplication::focusWidget()) : nullptr;
  if (edit) {
    edit->selectAll();
    edit->insert(QStringLiteral("Gării"));
  }
  form->WMActivate(false);
  EXPECT_FALSE(g->EditorMode());
  if (edit) { EXPECT_TRUE(form->Editor().Rows().Cell(wcStrada, 2).contains(QStringLiteral("Gării")))
      << form->Editor().Rows().Cell(wcStrada, 2).toStdString(); }
  form->Editor().DataIsFromCAD = false;
  form->Editor().SetClean();
  form->close();
}

// Titles and scans: documents and images open, anything else shows its folder.
TEST_F(FormDrawTest, TheDesktopOpensDocumentsAndShowsOtherFilesInTheirFolder) {
  // The window reads its options from the file when it is made.
  cmtest::WriteOptionsForForm(files.optFile);
  auto form = std::make_unique<TFormGenCM>(files, QStringLiteral("/CM"), QString());
  QList<QUrl> opened;
  form->ShellOpen = [&](const QUrl& u) {
    opened << u;
    return true;
  };
  const QString pdf = Path(QStringLiteral("T 123.PDF")), script = Path(QStringLiteral("x.sh"));
  ASSERT_TRUE(wftest::WriteBytes(pdf, "%PDF-1.4\n"));
  ASSERT_TRUE(wftest::WriteBytes(script, "#!/bin/sh\n"));
  EXPECT_TRUE(form->OpenDocFileCM(pdf));
  EXPECT_TRUE(form->OpenDocFileCM(script));
  EXPECT_FALSE(form->OpenDocFileCM(Path(QStringLiteral("missing.pdf"))));
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[0].toLocalFile(), pdf);
  EXPECT_EQ(opened[1].toLocalFile(), tmp.path());
}

}  // namespace
}  // namespace plovit::cadastre::gui

namespace plovit::cadastre::gui {
namespace {

// The drawing menu's items follow the table: the postal numbers' three while
// some work has a postal number, all the works' two while there is a work.
TEST_F(FormDrawTest, TheDrawingMenuFollowsThePostalNumbersAndTheWorks) {
  WriteWorks(false);
  auto form = Form();
  auto* drawBtn = form->findChild<QToolButton*>(QStringLiteral("SizeButtonSaveDrawCM"));
  ASSERT_TRUE(drawBtn && drawBtn->menu());
  const auto enabled = [&](const char* name) {
    emit drawBtn->menu()->aboutToShow();
    QAction* a = drawBtn->menu()->findChild<QAction*>(QLatin1String(name));
    EXPECT_NE(a, nullptr) << name;
    return a && a->isEnabled();
  };
  const char* post[] = {"DrawNrPost", "DrawNrPostToGE", "SaveNrPostToGE"};
  const char* all[] = {"DrawImobTotToGE", "SaveImobTotToGE"};
  TWorkRowStore& rows = form->Editor().Rows();
  ASSERT_EQ(rows.RowCount(), 4);
  for (const char* n : post) EXPECT_TRUE(enabled(n)) << n;
  for (const char* n : all) EXPECT_TRUE(enabled(n)) << n;
  for (int r = 1; r <= 3; ++r) rows.SetCell(wcNrPostal, r, QString());
  for (const char* n : post) EXPECT_FALSE(enabled(n)) << n;
  for (const char* n : all) EXPECT_TRUE(enabled(n)) << n;
  TMemRowStore none(kCadMultiColCount, 2);
  rows.TakeRows(none);
  for (const char* n : all) EXPECT_FALSE(enabled(n)) << n;
  form->Editor().SetClean();
  form->close();
}

}  // namespace
}  // namespace plovit::cadastre::gui
