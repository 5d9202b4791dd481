// The web imagery window over a real program folder and a local tile server:
// the checks of the chosen connection with their focus, the estimate, a
// download joined from the served tiles and drawn into the national system
// (the result record names a complete new file), a failed tile, a stop in
// the middle of a download, the level discarding the mosaic while the grid
// size keeps it, the connections grid's tools and its settings round trip,
// and the closing call.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLibrary>
#include <QPixmap>
#include <QPointer>
#include <QSemaphore>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QResizeEvent>
#include <QSpinBox>
#include <QSplitter>
#include <QSplitterHandle>
#include <QTimer>
#include <QToolButton>
#include <QWhatsThis>

#include <algorithm>
#include <atomic>

#include <gtest/gtest.h>

#include "ColorBtn.h"
#include "CoordixLib.h"
#include "FisUtil.h"
#include "FormPlace.h"
#include "FormDrawWebImg.h"
#include "ImgJob.h"
#include "KmlFixture.h"
#include "LangFile.h"
#include "LangTexts.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "TileServer.h"
#include "ToolPictures.h"
#include "UtilComps.h"
#include "VclStyles.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::imagery;
using namespace plovit::imagery::gui;

namespace {

// A rectangle in Cluj, Stereo 70 metres (easting, northing).
QStringList AreaRecord() {
  return {"ENT_POLY",      "2F",
          "1 394738.140 586522.553", "2 395047.445 586522.553",
          "3 395047.445 586739.502", "4 394738.140 586739.502",
          "END",           "IMAGE_NAME",
          "TEST",          "END"};
}

struct WebFolder {
  test::KmlProgramFolder f;
  TileServer server;
  TDrawWebImgSetup setup;
  QStringList shown;  // the messages, "nr text"
  bool Make(const QStringList& exch = AreaRecord()) {
    if (!f.Make() || server.base.isEmpty()) return false;
    setup.CaleProg = f.prog;
    setup.CfgFile = f.prog + "Plovit.cfg";
    setup.IniFile = f.prog + "Plovit.ini";
    setup.ExchFile = f.prog + "Plovit.$$$";
    setup.WorkFile = f.prog + "lucrare.dwg";
    // A real 256 x 256 tile: a blue square with a red marked corner.
    QImage tile(256, 256, QImage::Format_RGB32);
    tile.fill(qRgb(20, 40, 200));
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x) tile.setPixel(x, y, qRgb(250, 10, 10));
    if (!tile.save(server.dir.filePath("t.png"), "PNG")) return false;
    return SaveListToFile(exch, setup.ExchFile, etUTF8);
  }
  void Hook(TFormDrawWebImg& form) {
    // The test server stands for the well-known address of the
    // connectivity probe: nothing leaves the machine.
    form.ConnectionProbeUrl = server.base + "/";
    form.ShowMessage = [this](int nr, const QString& text) { shown << QString::number(nr) + " " + text; };
    form.AskConfirm = [this](int nr, const QString&) {
      shown << QString::number(nr);
      return true;
    };
  }
  // The test server's URL for every tile.
  QString TileUrl() const { return server.base + "/file/t.png?x={x}&y={y}&z={z}"; }
};

void SelectRow(TFormDrawWebImg& form, int row, const QString& url, const QString& base = {}) {
  TXStringGrid* g = form.XStringGridConex;
  g->SetCells(wcUrl, row, url);
  g->SetCells(wcBaseName, row, base);
  form.MarkSelectedServer(row);
}

bool WaitFor(const std::function<bool()>& cond, int ms = 60000) {
  QElapsedTimer t;
  t.start();
  while (!cond() && t.elapsed() < ms) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  return cond();
}

// The record lines of the exchange file (UTF-16 with its mark).
QStringList Records(const QString& file) {
  QStringList lines;
  plovit::TEncodingType enc;
  LoadListFromFileEnc(file, &lines, enc);
  return lines;
}

}  // namespace

TEST(FormDrawWebImg, ChecksOfTheChosenConnectionAndTheirFocus) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  ASSERT_TRUE(form.HasArea());
  form.show();
  form.activateWindow();
  ASSERT_TRUE(WaitFor([&] { return form.isActiveWindow(); }, 5000));
  ASSERT_GT(form.ComboBoxSelMtr_DI->count(), 0);
  // The defaults, OpenStreetMap's row chosen; image clip offered for a rectangle.
  EXPECT_EQ(form.GridRows().size(), 7u);
  EXPECT_TRUE(form.SizeCheckBoxMakeImgClip->isEnabled());
  TXStringGrid* g = form.XStringGridConex;
  struct Case {
    const char* name;
    int row, level;
    const char* cell;
    int col;
    int msg;
    const char* added;
  };
  const Case cases[] = {
      {"blank server", 7, 15, "", wcServer, msgWebNoServerName, ""},
      {"blank url", 7, 15, "", wcUrl, msgWebNoUrl, ""},
      {"url without y", 7, 15, "https://h/{z}/{x}.png", wcUrl, msgWebBadUrl, "{x}, {y}, {z}, {q}"},
      {"OpenTopo at 20", 6, 20, nullptr, 0, msgWebLevelOutside, "[0, 17]"},
      {"quadkeys at 0", 5, 0, nullptr, 0, msgWebLevelOutside, "[1, 19]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    form.ToolButtonLoadDefClick();
    w.shown.clear();
    if (c.cell) g->SetCells(c.col, c.row, QString::fromUtf8(c.cell));
    form.MarkSelectedServer(c.row);
    form.SpinEditLevelDet->setValue(c.level);
    form.SizeButtonDownloadClick();
    ASSERT_EQ(form.LastMessage(), c.msg);
    ASSERT_FALSE(w.shown.isEmpty());
    EXPECT_TRUE(w.shown.last().contains(QString::fromUtf8(c.added))) << w.shown.last().toStdString();
    if (c.col) {
      EXPECT_EQ(g->Col(), c.col);
      EXPECT_EQ(g->Row(), c.row);
      EXPECT_TRUE(g->hasFocus());
    } else {
      EXPECT_TRUE(form.SpinEditLevelDet->hasFocus());
    }
    EXPECT_TRUE(form.Mosaic().isNull());
    EXPECT_FALSE(form.ButtonDraw->isEnabled());
  }
  // An empty grid has no selected connection.
  for (int i = 0; i < 10 && g->RowCount() > 2; ++i) {
    g->SetRow(1);
    form.ToolButtonDelRowClick();
  }
  g->SetRow(1);
  for (int c = 1; c < 7; ++c) g->SetCells(c, 1, QString());
  form.SizeButtonDownloadClick();
  EXPECT_EQ(form.LastMessage(), msgWebNoSelectedRow);
  EXPECT_TRUE(w.shown.contains(QString::number(msgWebDeleteRow)));  // non-empty rows asked
  form.close();
  EXPECT_EQ(form.ClosingText(), QStringLiteral("(SetImgTransform)"));
}

TEST(FormDrawWebImg, DownloadsTheServedTilesAndDrawsThemIntoTheNationalSystem) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  SelectRow(form, 7, w.TileUrl(), "Orto Foto");
  form.SpinEditLevelDet->setValue(16);
  // The estimate is told before anything is fetched.
  EXPECT_TRUE(form.LabelEstimate->text().contains(" x ")) << form.LabelEstimate->text().toStdString();
  EXPECT_TRUE(w.server.Log().join("").isEmpty());
  form.SizeButtonDownloadClick();
  ASSERT_EQ(form.LastMessage(), 0) << w.shown.join("|").toStdString();
  ASSERT_FALSE(form.Mosaic().isNull());
  EXPECT_TRUE(form.ButtonDraw->isEnabled());
  const int tiles = form.Mosaic().width() / 256 * (form.Mosaic().height() / 256);
  EXPECT_TRUE(form.LabelEstimate->text().startsWith(QStringLiteral("De descărcat: %1 dale").arg(tiles)) ||
              form.LabelEstimate->text().contains(QString::number(tiles)))
      << form.LabelEstimate->text().toStdString();
  // The connectivity probe first; then one request per tile.
  const QStringList log = w.server.Log();
  ASSERT_EQ(log.size(), tiles + 1) << log.join("\n").toStdString();
  EXPECT_TRUE(log[0].startsWith("HEAD ")) << log[0].toStdString();
  EXPECT_TRUE(log[1].contains("Plovit"));
  // Every tile at its place: the marked corner of each.
  for (int y = 0; y < form.Mosaic().height(); y += 256)
    for (int x = 0; x < form.Mosaic().width(); x += 256) {
      EXPECT_EQ(form.Mosaic().pixel(x + 1, y + 1), qRgb(250, 10, 10));
      EXPECT_EQ(form.Mosaic().pixel(x + 100, y + 100), qRgb(20, 40, 200));
    }
  // The grid size redraws the marks without a download; the caption counts the points.
  form.ComboBoxGridSize->setCurrentIndex(3);
  EXPECT_FALSE(form.Mosaic().isNull());
  EXPECT_TRUE(form.SizeCheckBoxShowPtGrid->text().endsWith(
      QStringLiteral("(%1)").arg(WebGridPointCount(form.Mosaic().width(), form.Mosaic().height(), 256))));
  // A file of the base name in the folder: the output takes the next number.
  QFile taken(w.f.prog + "Orto_Foto.tif");
  ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
  taken.close();
  form.ComboBoxImgExt->setCurrentIndex(3);  // .png
  form.ButtonDrawClick();
  ASSERT_TRUE(WaitFor([&] { return !form.Running(); })) << "the job did not end";
  EXPECT_FALSE(form.isVisible()) << w.shown.join("|").toStdString();
  EXPECT_EQ(form.OutputName(), w.f.prog + "Orto_Foto_1.png");
  const QStringList rec = Records(w.setup.ExchFile);
  ASSERT_GE(rec.size(), 11) << rec.join("|").toStdString();
  EXPECT_EQ(rec[0], "OBJ_IMAGE");
  EXPECT_EQ(rec[1], form.OutputName());
  QImage out(form.OutputName());
  ASSERT_FALSE(out.isNull());
  EXPECT_EQ(rec[6].toInt(), out.width());
  EXPECT_EQ(rec[7].toInt(), out.height());
  // The insertion point lies in the national system near the area.
  const QStringList ins = rec[10].split(' ');
  EXPECT_NEAR(ins[0].toDouble(), 394900, 2000);
  EXPECT_NEAR(ins[1].toDouble(), 586600, 2000);
  EXPECT_EQ(form.ClosingText(), QStringLiteral("(SetImgTransform)"));
  // The area and the drawing's names were read and the exchange file holds only the result.
  EXPECT_FALSE(rec.contains("ENT_POLY"));
}

TEST(FormDrawWebImg, AFailedTileIsToldAndAStopEndsTheDownloadAtOnce) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  form.SpinEditLevelDet->setValue(16);
  // An HTML page in place of a tile: 223 with its text, nothing to draw.
  SelectRow(form, 7, w.server.base + "/html?{x}{y}{z}");
  form.SizeButtonDownloadClick();
  EXPECT_EQ(form.LastMessage(), msgWebTileFailed);
  ASSERT_FALSE(w.shown.isEmpty());
  EXPECT_TRUE(w.shown.last().contains("Not found")) << w.shown.last().toStdString();
  EXPECT_FALSE(form.ButtonDraw->isEnabled());
  // A stalled server: the second press stops it long before its time-out.
  form.Getter().timeoutMs = 50000;
  SelectRow(form, 7, w.server.base + "/stall?{x}{y}{z}");
  w.shown.clear();
  // The second press as soon as the request waits (a timer: the download
  // runs inside the first press).
  bool pressed = false;
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, &form, [&] {
    if (pressed || !form.Downloading()) return;
    pressed = true;
    form.SizeButtonDownloadClick();
  });
  press.start(100);
  QElapsedTimer t;
  t.start();
  form.SizeButtonDownloadClick();
  EXPECT_TRUE(pressed);
  EXPECT_LT(t.elapsed(), 40000);
  EXPECT_FALSE(form.Downloading());
  EXPECT_FALSE(form.ButtonDraw->isEnabled());
  EXPECT_TRUE(w.shown.isEmpty()) << w.shown.join("|").toStdString();
  EXPECT_EQ(form.SizeButtonDownload->text(), QStringLiteral("Descarcă imagine"));
  // A stalled tile with a short time-out ends with its message.
  form.Getter().timeoutMs = 800;
  form.SizeButtonDownloadClick();
  EXPECT_EQ(form.LastMessage(), msgWebTileFailed);
}

TEST(FormDrawWebImg, LevelDiscardsTheMosaicAndTheGridKeepsItsSettings) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  {
    TFormDrawWebImg form(w.setup);
    w.Hook(form);
    form.show();
    SelectRow(form, 7, w.TileUrl());
    form.SpinEditLevelDet->setValue(15);
    form.SizeButtonDownloadClick();
    ASSERT_FALSE(form.Mosaic().isNull()) << w.shown.join("|").toStdString();
    // A switch to another program and back keeps the mosaic.
    form.hide();
    form.show();
    QEvent act(QEvent::WindowActivate);
    QApplication::sendEvent(&form, &act);
    EXPECT_FALSE(form.Mosaic().isNull());
    EXPECT_TRUE(form.ButtonDraw->isEnabled());
    form.SpinEditLevelDet->setValue(16);
    EXPECT_TRUE(form.Mosaic().isNull());
    EXPECT_FALSE(form.ButtonDraw->isEnabled());
    // Tools: a new row below the current one, moved up; the selection stays an index.
    TXStringGrid* g = form.XStringGridConex;
    g->SetRow(2);
    form.ToolButtonAddRowClick();
    EXPECT_EQ(g->RowCount(), 9);
    EXPECT_EQ(g->Row(), 3);
    EXPECT_EQ(g->Col(), wcSelected);
    g->SetCells(wcServer, 3, "Local\tserver");
    g->SetCells(wcUrl, 3, w.TileUrl());
    g->SetCells(wcMinLevel, 3, "3");
    g->SetCells(wcMaxLevel, 3, "18");
    form.ToolButtonMoveClick(false);
    EXPECT_EQ(g->Row(), 2);
    EXPECT_EQ(g->Cells(wcServer, 2), "Local\tserver");
    form.MarkSelectedServer(2);
    form.ComboBoxGridSize->setCurrentIndex(2);
    form.ComboBoxImgExt->setCurrentIndex(5);
    EXPECT_TRUE(form.SizeCheckBoxImgCompr->isEnabled());
    form.close();
  }
  // Read back by another window: the rows, the selection, the options.
  TFormDrawWebImg again(w.setup);
  ASSERT_FALSE(again.HasArea());  // the exchange file was emptied at the first start
  const std::vector<TWebConexRow> rows = again.GridRows();
  ASSERT_EQ(rows.size(), 8u);
  EXPECT_EQ(rows[1].ServerName, "Local server");
  EXPECT_EQ(rows[1].MaxLevel, "18");
  EXPECT_EQ(again.SelectedRowConex(), 2);
  EXPECT_EQ(rows[1].Selected, "Y");
  EXPECT_EQ(rows[0].Selected, "N");
  EXPECT_EQ(again.SpinEditLevelDet->value(), 16);
  EXPECT_EQ(again.ComboBoxGridSize->currentIndex(), 2);
  EXPECT_EQ(again.ComboBoxImgExt->currentIndex(), 5);
  const TIniFis ini(w.setup.IniFile, true);
  EXPECT_FALSE(ini.ReadString("FormDrawWebImg setting", "GridConex", "").isEmpty());
}

TEST(FormDrawWebImg, AWindowClosedMaximisedOpensMaximised) {
  for (const int state : {0, 2}) {
    WebFolder w;
    ASSERT_TRUE(w.Make());
    {
      TIniFis ini(w.setup.IniFile, false);
      ini.WriteFormBounds("FormDrawWebImg setting", 96, TIniRect{50, 40, 850, 640}, state);
      ini.UpdateFile();
    }
    TFormDrawWebImg form(w.setup);
    EXPECT_EQ(bool(form.windowState() & Qt::WindowMaximized), state == 2) << state;
  }
}

TEST(FormDrawWebImg, AnExchangeFileWithoutAnAreaOpensNoWindow) {
  WebFolder w;
  ASSERT_TRUE(w.Make({"IMAGE_NAME", "A", "END"}));
  TFormDrawWebImg form(w.setup);
  EXPECT_FALSE(form.HasArea());
  // Nothing emptied: the CAD's file stays as it was.
  EXPECT_EQ(Records(w.setup.ExchFile), (QStringList{"IMAGE_NAME", "A", "END"}));
}

// The coordinate library's messages (a grid point outside the model's
// grids, say) come in the program's language: the window chooses the
// library's message file of that language when it opens.
TEST(FormDrawWebImg, TheLibraryTalksInTheProgramsLanguage) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  const QString used = test::LibraryMsgFileInRomanian(w.f.prog, [&] {
    TFormDrawWebImg form(w.setup);
    w.Hook(form);
  });
  EXPECT_EQ(used, QFileInfo(w.f.prog + QStringLiteral("Coordix-româna.err")).canonicalFilePath());
}

// While the grid marks are drawn the window takes no input and shows what
// it does; a resize meanwhile does not start a second drawing inside the
// first; afterwards everything is enabled again.
TEST(FormDrawWebImg, DrawingTheGridMarksHoldsTheWindow) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  SelectRow(form, 7, w.TileUrl());
  form.SpinEditLevelDet->setValue(15);
  form.SizeButtonDownloadClick();
  ASSERT_FALSE(form.Mosaic().isNull()) << w.shown.join("|").toStdString();
  form.SizeCheckBoxShowPtGrid->blockSignals(true);
  form.SizeCheckBoxShowPtGrid->setChecked(true);
  form.SizeCheckBoxShowPtGrid->blockSignals(false);
  bool returned = false, seenInside = false, heldAfterResize = false;
  QStringList enabledInside;
  QTimer::singleShot(0, &form, [&] {
    seenInside = !returned;
    for (QWidget* c : std::initializer_list<QWidget*>{form.SizeButtonDownload, form.ButtonDraw, form.ButtonCancel,
                                                      form.XStringGridConex, form.ComboBoxGridSize})
      if (c->isEnabled()) enabledInside << c->objectName();
    EXPECT_TRUE(form.LabelAct->isVisible());
    // A resize arriving now: a drawing inside this one would end by
    // enabling the window again.
    QResizeEvent resize(form.size() + QSize(40, 30), form.size());
    QApplication::sendEvent(&form, &resize);
    heldAfterResize = !form.SizeButtonDownload->isEnabled() && !form.ButtonCancel->isEnabled();
  });
  form.ShowPreviewAndGrid();
  returned = true;
  QApplication::processEvents();
  EXPECT_TRUE(seenInside) << "the window was not repainted during the drawing";
  EXPECT_TRUE(enabledInside.isEmpty()) << enabledInside.join(",").toStdString();
  EXPECT_TRUE(heldAfterResize);
  for (QWidget* c : std::initializer_list<QWidget*>{form.SizeButtonDownload, form.ButtonDraw, form.ButtonCancel,
                                                    form.XStringGridConex, form.ComboBoxGridSize})
    EXPECT_TRUE(c->isEnabled()) << c->objectName().toStdString();
  EXPECT_FALSE(form.LabelAct->isVisible());
  EXPECT_FALSE(form.ImagePrev->pixmap().isNull());
}

// The job works on the window's own mosaic. Stopped at once, it keeps what
// it works on until it has left; Draw waits for that, and the mosaic then
// comes back whole (Draw runs again to the end) unless the job had changed
// it (the mosaic is then let go, Draw disabled).
TEST(FormDrawWebImg, AStoppedJobLeavesAWholeMosaicOrNone) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  SelectRow(form, 7, w.TileUrl());
  form.SpinEditLevelDet->setValue(16);
  form.SizeButtonDownloadClick();
  ASSERT_FALSE(form.Mosaic().isNull()) << w.shown.join("|").toStdString();
  const QImage before = form.Mosaic().copy();
  form.ButtonDrawClick();
  ASSERT_TRUE(form.Running());
  form.ButtonDrawClick();  // stop
  EXPECT_FALSE(form.Running());
  EXPECT_TRUE(form.isVisible());
  if (form.Mosaic().isNull()) { EXPECT_FALSE(form.ButtonDraw->isEnabled()); }
  if (!WaitFor([&] { return !form.Mosaic().isNull(); }, 5000)) {
    EXPECT_FALSE(form.ButtonDraw->isEnabled());
    return;
  }
  EXPECT_EQ(form.Mosaic(), before);
  ASSERT_TRUE(form.ButtonDraw->isEnabled());
  form.ButtonDrawClick();
  ASSERT_TRUE(WaitFor([&] { return !form.Running(); })) << "the job did not end";
  EXPECT_FALSE(form.isVisible()) << w.shown.join("|").toStdString();
  EXPECT_FALSE(QImage(form.OutputName()).isNull());
}

// Holds the first job that starts at its start until Free; the jobs after
// it run freely. Whatever a test leaves, every held job is let go and has
// left before the next test.
struct HeldJob {
  QSemaphore entered, freed;
  std::atomic<TProcesareSeparata*> job{nullptr};
  std::atomic<int> started{0};
  HeldJob() {
    TProcesareSeparata::RunStartHook = [this](TProcesareSeparata* j) {
      if (started.fetch_add(1) > 0) return;
      job.store(j);
      entered.release();
      freed.acquire();
    };
  }
  ~HeldJob() {
    Free();
    StopJobAndWait(nullptr, 60000);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    TProcesareSeparata::RunStartHook = nullptr;
  }
  bool Entered() { return entered.tryAcquire(1, 30000); }
  void Free() {
    if (freed.available() == 0) freed.release();
  }
};

void DownloadAt16(WebFolder& w, TFormDrawWebImg& form) {
  SelectRow(form, 7, w.TileUrl());
  form.SpinEditLevelDet->setValue(16);
  form.SizeButtonDownloadClick();
}

// A stopped job that outlives the window's wait at its close ends after the
// window was deleted: its end reaches no window (the address sanitizer
// build finds a call into the freed window).
TEST(FormDrawWebImg, AJobThatOutlivesTheClosingWaitEndsWithoutTheWindow) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  HeldJob held;
  auto* form = new TFormDrawWebImg(w.setup);
  w.Hook(*form);
  form->show();
  DownloadAt16(w, *form);
  ASSERT_FALSE(form->Mosaic().isNull()) << w.shown.join("|").toStdString();
  form->ButtonDrawClick();
  ASSERT_TRUE(form->Running());
  ASSERT_TRUE(held.Entered());
  const QPointer<TProcesareSeparata> job(held.job.load());
  form->CloseWaitMs = 0;
  form->close();
  EXPECT_EQ(form->ClosingText(), QStringLiteral("(SetImgTransform)"));
  delete form;
  ASSERT_TRUE(job);
  held.Free();
  ASSERT_TRUE(WaitFor([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return job.isNull();
  })) << "the job did not end";
}

// A drawing stopped while its job still leaves: Draw over a fresh mosaic is
// refused, and says why, until that job has left (both would share the job
// record); then it runs to its end and records its own image.
TEST(FormDrawWebImg, ANewDrawingWaitsUntilTheStoppedOneHasLeft) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  HeldJob held;
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  DownloadAt16(w, form);
  ASSERT_FALSE(form.Mosaic().isNull()) << w.shown.join("|").toStdString();
  form.ButtonDrawClick();
  ASSERT_TRUE(held.Entered());
  const QPointer<TProcesareSeparata> first(held.job.load());
  form.ButtonDrawClick();  // stop: the job stays held
  EXPECT_FALSE(form.Running());
  form.SizeButtonDownloadClick();
  ASSERT_FALSE(form.Mosaic().isNull()) << w.shown.join("|").toStdString();
  ASSERT_TRUE(form.ButtonDraw->isEnabled());
  w.shown.clear();
  form.ButtonDrawClick();
  EXPECT_FALSE(form.Running()) << "a second job started beside the leaving one";
  ASSERT_EQ(w.shown.size(), 1);
  EXPECT_TRUE(w.shown[0].startsWith(QString::fromUtf8("0 Desenarea oprită nu s-a încheiat"))) << w.shown[0].toStdString();
  EXPECT_TRUE(form.isVisible());
  held.Free();
  ASSERT_TRUE(WaitFor([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return first.isNull();
  })) << "the stopped job did not end";
  form.ButtonDrawClick();
  ASSERT_TRUE(WaitFor([&] { return !form.Running(); })) << "the job did not end";
  EXPECT_FALSE(form.isVisible()) << w.shown.join("|").toStdString();
  const QStringList rec = Records(w.setup.ExchFile);
  ASSERT_GE(rec.size(), 8) << rec.join("|").toStdString();
  EXPECT_EQ(rec.count("OBJ_IMAGE"), 1);
  EXPECT_EQ(rec[1], form.OutputName());
  const QImage out(form.OutputName());
  ASSERT_FALSE(out.isNull());
  EXPECT_EQ(rec[6].toInt(), out.width());
  EXPECT_EQ(rec[7].toInt(), out.height());
}

// A falling resolution sets the window's sizes for it before the window
// takes its smaller size, so that the old minimums do not hold it.
TEST(FormDrawWebImg, AFallingResolutionLetsTheWindowShrink) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  QApplication::processEvents();
  plovit::ui::SetFormDpi(&form, 192);
  QApplication::setActiveWindow(&form);
  QEvent activation(QEvent::ActivationChange);
  QApplication::sendEvent(&form, &activation);
  QApplication::processEvents();
  ASSERT_GE(form.ImagePrev->minimumWidth(), 520);
  ASSERT_GE(form.ImagePrev->minimumHeight(), 440);
  const QSize high = form.size();
  plovit::ui::ScaleFormForPPI(&form, 96);
  QApplication::processEvents();
  EXPECT_EQ(plovit::ui::FormDpi(&form), 96);
  EXPECT_LT(form.ImagePrev->minimumWidth(), 520);
  EXPECT_LT(form.width(), high.width());
  EXPECT_LT(form.height(), high.height());
  form.close();
}

TEST(FormDrawWebImg, ASaveThatFailsIsToldAndKeepsTheWindowOpen) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  w.setup.WorkFile = w.f.prog + "missing/folder/lucrare.dwg";  // the image cannot be written there
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  SelectRow(form, 7, w.TileUrl());
  form.SpinEditLevelDet->setValue(15);
  form.SizeButtonDownloadClick();
  ASSERT_FALSE(form.Mosaic().isNull()) << w.shown.join("|").toStdString();
  form.ButtonDrawClick();
  ASSERT_TRUE(WaitFor([&] { return !form.Running(); })) << "the job did not end";
  EXPECT_TRUE(form.isVisible());
  EXPECT_EQ(form.LastMessage(), errCannotWrite) << w.shown.join("|").toStdString();
  EXPECT_FALSE(QFileInfo::exists(form.OutputName()));
  EXPECT_TRUE(Records(w.setup.ExchFile).isEmpty());
  EXPECT_EQ(form.ButtonDraw->text(), QStringLiteral("Desenează"));
  // Back from the message the mosaic is gone: it is downloaded again.
  EXPECT_FALSE(form.ButtonDraw->isEnabled());
  EXPECT_TRUE(form.Mosaic().isNull());
  form.close();
  EXPECT_EQ(form.ClosingText(), QStringLiteral("(SetImgTransform)"));
}

TEST(FormDrawWebImg, CancelDuringADownloadStopsItAndCloses) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  form.SpinEditLevelDet->setValue(16);
  form.Getter().timeoutMs = 50000;
  SelectRow(form, 7, w.server.base + "/stall?{x}{y}{z}");
  bool wasRunning = false;
  QTimer cancel;
  QObject::connect(&cancel, &QTimer::timeout, &form, [&] {
    if (wasRunning || !form.Downloading()) return;
    wasRunning = true;
    form.ButtonCancel->click();
  });
  cancel.start(100);
  QElapsedTimer t;
  t.start();
  form.SizeButtonDownloadClick();
  EXPECT_TRUE(wasRunning);
  EXPECT_LT(t.elapsed(), 40000);
  EXPECT_FALSE(form.isVisible());
  EXPECT_TRUE(form.Mosaic().isNull());
  EXPECT_TRUE(w.shown.isEmpty()) << w.shown.join("|").toStdString();
  EXPECT_EQ(form.ClosingText(), QStringLiteral("(SetImgTransform)"));
}

// An area the model's grids do not cover cannot be taken to geographic
// coordinates: 221, the model list focused, nothing fetched.
TEST(FormDrawWebImg, AnAreaOutsideTheModelGivesTheCornersMessage) {
  WebFolder w;
  ASSERT_TRUE(w.Make({"ENT_POLY", "2F", "1 9000000 9000000", "2 9000100 9000000", "3 9000100 9000100",
                      "4 9000000 9000100", "END"}));
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  ASSERT_TRUE(form.HasArea());
  form.show();
  form.activateWindow();
  ASSERT_TRUE(WaitFor([&] { return form.isActiveWindow(); }, 5000));
  SelectRow(form, 7, w.TileUrl());
  form.SpinEditLevelDet->setValue(16);
  EXPECT_TRUE(form.LabelEstimate->text().isEmpty());
  form.SizeButtonDownloadClick();
  EXPECT_EQ(form.LastMessage(), msgWebCornersToGeo) << w.shown.join("|").toStdString();
  EXPECT_TRUE(form.ComboBoxSelMtr_DI->hasFocus());
  EXPECT_TRUE(form.Mosaic().isNull());
  // The connectivity probe only.
  EXPECT_EQ(w.server.Log(), QStringList{"HEAD /"});
}

// The grid's find and edit menu: a copied cell pasted into another row.
TEST(FormDrawWebImg, GridMenuCopiesAndPastesCells) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  ASSERT_NE(form.GridMenu(), nullptr);
  QStringList items;
  for (QAction* a : form.GridMenu()->actions())
    if (!a->isSeparator()) items << a->text();
  EXPECT_EQ(items.size(), 9) << items.join("|").toStdString();
  TXStringGrid* g = form.XStringGridConex;
  g->SetSelection({wcUrl, 6, wcUrl, 6});
  g->SetCol(wcUrl);
  g->SetRow(6);
  g->CopySelectionToClipBoard();
  g->SetSelection({wcUrl, 2, wcUrl, 2});
  g->SetRow(2);
  for (QAction* a : form.GridMenu()->actions())
    if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_V)) a->trigger();
  EXPECT_EQ(g->Cells(wcUrl, 2), g->Cells(wcUrl, 6));
}

// The window's enabling by its state, one table: Draw only while a mosaic of
// the present level and background lies ready, the compression only for
// TIFF output, the image clip only for a rectangular area, the reverse use
// of the model never, the action label only while something runs.
TEST(FormDrawWebImg, EnablingFollowsTheMosaicTheOutputAndTheArea) {
  struct State {
    const char* name;
    QStringList area;
    std::function<void(TFormDrawWebImg&, WebFolder&)> set;
    bool draw, compress, clip;
  };
  QStringList triangle = AreaRecord();
  triangle.removeAt(5);  // three corners
  const State states[] = {
      {"opened, PNG output", AreaRecord(), [](TFormDrawWebImg& f, WebFolder&) { f.ComboBoxImgExt->setCurrentIndex(3); },
       false, false, true},
      {"TIFF output", AreaRecord(), [](TFormDrawWebImg& f, WebFolder&) { f.ComboBoxImgExt->setCurrentIndex(5); }, false,
       true, true},
      {"mosaic downloaded", AreaRecord(),
       [](TFormDrawWebImg& f, WebFolder&) {
         f.ComboBoxImgExt->setCurrentIndex(3);
         f.SizeButtonDownloadClick();
       },
       true, false, true},
      {"background changed after the download", AreaRecord(),
       [](TFormDrawWebImg& f, WebFolder&) {
         f.ComboBoxImgExt->setCurrentIndex(5);
         f.SizeButtonDownloadClick();
         f.ColorBtnCulFund->SetSelectedColor(Qt::yellow);
         f.ColorBtnCulFund->OnEndEditColor(f.ColorBtnCulFund);
       },
       false, true, true},
      {"level changed after the download", AreaRecord(),
       [](TFormDrawWebImg& f, WebFolder&) {
         f.ComboBoxImgExt->setCurrentIndex(3);
         f.SizeButtonDownloadClick();
         f.SpinEditLevelDet->setValue(15);
       },
       false, false, true},
      {"a triangular area", triangle, [](TFormDrawWebImg& f, WebFolder&) { f.ComboBoxImgExt->setCurrentIndex(3); },
       false, false, false},
  };
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    WebFolder w;
    ASSERT_TRUE(w.Make(s.area));
    TFormDrawWebImg form(w.setup);
    w.Hook(form);
    form.show();
    SelectRow(form, 7, w.TileUrl());
    form.SpinEditLevelDet->setValue(16);
    s.set(form, w);
    EXPECT_EQ(form.ButtonDraw->isEnabled(), s.draw) << w.shown.join("|").toStdString();
    EXPECT_EQ(form.SizeCheckBoxImgCompr->isEnabled(), s.compress);
    EXPECT_EQ(form.SizeCheckBoxMakeImgClip->isEnabled(), s.clip);
    EXPECT_FALSE(form.CheckBoxUseReversed_DI->isEnabled());
    EXPECT_FALSE(form.findChild<QLabel*>("LabelAct")->isVisible());
    EXPECT_TRUE(form.SizeButtonDownload->isEnabled());
    form.close();
  }
}

// With a style active, each activation gives the connections grid and the
// splitter the style's colours, and the check boxes room for their whole
// captions at the window's resolution.
TEST(FormDrawWebImg, GridSplitterAndCheckBoxesFollowTheStyleAndTheResolution) {
  QStringList styles = plovit::ui::RegisteredStyleNames();
  styles.removeAll(QStringLiteral("Windows"));
  ASSERT_FALSE(styles.isEmpty());
  const QString before = plovit::ui::ActiveStyleName();
  plovit::ui::ApplyVclStyle(nullptr, QStringLiteral("Windows"));
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  QApplication::processEvents();
  plovit::ui::ApplyVclStyle(nullptr, styles.first());
  ASSERT_TRUE(plovit::ui::StyleServicesEnabled());
  QApplication::processEvents();
  plovit::ui::SetFormDpi(&form, 192);
  QApplication::setActiveWindow(&form);
  QEvent activation(QEvent::ActivationChange);
  QApplication::sendEvent(&form, &activation);
  QApplication::processEvents();
  const QList<QSplitter*> splitters = form.findChildren<QSplitter*>();
  ASSERT_FALSE(splitters.isEmpty());
  for (QSplitter* s : splitters) {
    EXPECT_EQ(s->palette().color(QPalette::Window), plovit::ui::GetStyleColorMedGray());
    for (int i = 1; i < s->count(); ++i) EXPECT_TRUE(s->handle(i)->autoFillBackground());
  }
  TXStringGrid* g = form.XStringGridConex;
  EXPECT_EQ(g->XclHighlight, QColor(g->palette().color(QPalette::Highlight).rgb()));
  EXPECT_EQ(g->XclGrayText, QColor(g->palette().color(QPalette::Disabled, QPalette::Text).rgb()));
  const QList<QCheckBox*> boxes = form.findChildren<QCheckBox*>();
  ASSERT_GE(boxes.size(), 4);
  for (QCheckBox* c : boxes) {
    const int need = plovit::ui::ControlCaptionBoxWidth(c);
    // The box allowance alone is 44 pixels at 192 DPI.
    EXPECT_GT(need, c->fontMetrics().horizontalAdvance(c->text()) + 40) << c->text().toStdString();
    EXPECT_GE(c->minimumWidth(), need) << c->text().toStdString();
  }
  form.close();
  plovit::ui::ApplyVclStyle(nullptr, before);
}

namespace {
QImage Face(const QIcon& icon) { return icon.pixmap(QSize(16, 16)).toImage(); }
}  // namespace

// Each activation gives the window's pictures the size of its resolution
// and the style's drawing: the row buttons their listed pictures, the
// download button the picture of its state with its margin, the selected
// connection's cells the common on and off pictures; the grid's fixed cells
// take the style's drawing, the preview's panel the style's colour, and the
// reverse check box keeps its whole height on its panel under the model list.
TEST(FormDrawWebImg, PicturesPanelsAndGridDrawingFollowTheStyleAndTheResolution) {
  QStringList styles = plovit::ui::RegisteredStyleNames();
  styles.removeAll(QStringLiteral("Windows"));
  ASSERT_FALSE(styles.isEmpty());
  const QString before = plovit::ui::ActiveStyleName();
  plovit::ui::ApplyVclStyle(nullptr, QStringLiteral("Windows"));
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  QApplication::processEvents();
  // The button face, before any style.
  EXPECT_EQ(form.PanelColor(), form.palette().color(QPalette::Button));
  const auto activate = [&](int dpi) {
    plovit::ui::SetFormDpi(&form, dpi);
    QApplication::setActiveWindow(&form);
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(&form, &activation);
    QApplication::processEvents();
  };
  struct Case {
    bool styled;
    int dpi;
  } cases[] = {{true, 192}, {false, 96}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    plovit::ui::ApplyVclStyle(nullptr, c.styled ? styles.first() : QStringLiteral("Windows"));
    ASSERT_EQ(plovit::ui::StyleServicesEnabled(), c.styled);
    QApplication::processEvents();
    activate(c.dpi);
    const int side = plovit::ui::ScaleToFormDpi(&form, 16);
    for (QToolButton* b : {form.ToolButtonAddRow, form.ToolButtonDelRow, form.ToolButtonMoveUp,
                           form.ToolButtonMoveDown, form.ToolButtonLoadDefMercator}) {
      SCOPED_TRACE(b->objectName().toStdString());
      EXPECT_EQ(b->iconSize(), QSize(side, side));
      const QIcon listed = plovit::ui::ToolPicture(plovit::ui::ToolPictureName(b->objectName()));
      ASSERT_FALSE(listed.isNull());
      EXPECT_EQ(Face(b->icon()), Face(listed));
    }
    EXPECT_EQ(form.SizeButtonDownload->iconSize(), QSize(side, side));
    ASSERT_FALSE(plovit::ui::CommonPicture(44).isNull());
    EXPECT_EQ(Face(form.SizeButtonDownload->icon()), Face(plovit::ui::CommonPicture(44)));
    EXPECT_EQ(form.SizeButtonDownload->property("imageMarginLeft").toInt(), 3 * c.dpi / 96);
    TXStringGrid* g = form.XStringGridConex;
    const std::vector<QPixmap>& cells = g->Columns(1)->Images;
    ASSERT_EQ(cells.size(), 2u);
    const int cell = std::min(side, g->DefaultRowHeight() - 2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(cells[size_t(i)].deviceIndependentSize().toSize(), QSize(cell, cell));
      EXPECT_EQ(cells[size_t(i)].toImage(),
                plovit::ui::CommonPicture(42 + i).pixmap(QSize(cell, cell), form.devicePixelRatioF()).toImage());
    }
    if (c.styled) {
      EXPECT_EQ(g->FixedColor, QColor(g->palette().color(QPalette::Button).rgb()));
      EXPECT_EQ(g->FixedLineColor, plovit::ui::GetStyleColorMedGray());
      EXPECT_EQ(form.PanelColor(), plovit::ui::GetStyleBtnFaceColor(&form));
    } else {
      EXPECT_EQ(g->FixedColor, QApplication::palette().color(QPalette::Button));
      EXPECT_EQ(g->FixedLineColor, QColor(0, 0, 0));
    }
    ASSERT_TRUE(form.PanelReversed_DI);
    EXPECT_EQ(form.CheckBoxUseReversed_DI->parentWidget(), form.PanelReversed_DI);
    EXPECT_GE(form.PanelReversed_DI->height(), std::max(side + side / 4, form.CheckBoxUseReversed_DI->sizeHint().height()));
    EXPECT_GE(form.CheckBoxUseReversed_DI->height(), form.CheckBoxUseReversed_DI->sizeHint().height());
    const int comboBottom = form.ComboBoxSelMtr_DI->mapTo(&form, QPoint(0, form.ComboBoxSelMtr_DI->height())).y();
    const int panelTop = form.PanelReversed_DI->mapTo(&form, QPoint(0, 0)).y();
    EXPECT_GE(panelTop, comboBottom);
    EXPECT_LT(panelTop - comboBottom, plovit::ui::ScaleToFormDpi(&form, 12));
  }
  form.close();
  plovit::ui::ApplyVclStyle(nullptr, before);
}

// While the tiles come, the preview shows the mosaic on the window's panel
// colour: the room beside the mosaic is in that colour.
TEST(FormDrawWebImg, TheDownloadsPreviewStandsOnThePanelColour) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.resize(1200, 600);
  form.show();
  QApplication::processEvents();
  QList<QImage> frames;
  struct TFrames : QObject {
    TFormDrawWebImg* form;
    QList<QImage>* frames;
    bool eventFilter(QObject* o, QEvent* e) override {
      if (o == form->ImagePrev && e->type() == QEvent::Paint && form->Downloading()) {
        const QPixmap p = form->ImagePrev->pixmap();
        if (!p.isNull()) *frames << p.toImage();
      }
      return false;
    }
  } spy;
  spy.form = &form;
  spy.frames = &frames;
  form.ImagePrev->installEventFilter(&spy);
  DownloadAt16(w, form);
  form.ImagePrev->removeEventFilter(&spy);
  ASSERT_FALSE(form.Mosaic().isNull()) << w.shown.join("|").toStdString();
  ASSERT_FALSE(frames.isEmpty()) << "no preview was painted during the download";
  const QColor panel(form.PanelColor().rgb());
  for (const QImage& f : frames) {
    EXPECT_EQ(f.size(), form.ImagePrev->contentsRect().size());
    // The mosaic is not as wide as the preview or not as high: one pair of
    // opposite corners lies beside it.
    const bool sides = f.pixelColor(0, f.height() / 2) == panel && f.pixelColor(f.width() - 1, f.height() / 2) == panel;
    const bool ends = f.pixelColor(f.width() / 2, 0) == panel && f.pixelColor(f.width() / 2, f.height() - 1) == panel;
    EXPECT_TRUE(sides || ends);
  }
}

// Online or not is asked first, of a fixed address and not of the chosen
// server: an address that does not answer gives 164 before the checks of
// the connection and sends nothing to the server; a stop pressed while it
// does not answer gives 164 too and the download goes on; once it answers
// again the stop ends the download.
TEST(FormDrawWebImg, TheConnectivityProbeComesFirstForAStopToo) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  form.SpinEditLevelDet->setValue(16);
  const QString dead = QStringLiteral("http://127.0.0.1:1/");
  form.ConnectionProbeUrl = dead;
  SelectRow(form, 7, w.TileUrl());
  form.XStringGridConex->SetCells(wcServer, 7, QString());  // 216 once online
  form.SizeButtonDownloadClick();
  EXPECT_EQ(form.LastMessage(), msgWebNoConnection) << w.shown.join("|").toStdString();
  form.XStringGridConex->SetCells(wcServer, 7, QStringLiteral("OpenStreetMap"));
  form.SizeButtonDownloadClick();
  EXPECT_EQ(form.LastMessage(), msgWebNoConnection);
  EXPECT_TRUE(form.Mosaic().isNull());
  EXPECT_TRUE(w.server.Log().join("").isEmpty()) << w.server.Log().join("\n").toStdString();
  // A stalled download: the stop while offline is refused, then accepted.
  form.ConnectionProbeUrl = w.server.base + "/";
  form.Getter().timeoutMs = 50000;
  SelectRow(form, 7, w.server.base + "/stall?{x}{y}{z}");
  w.shown.clear();
  int step = 0;
  bool runningAfterRefusal = false;
  QTimer press;
  QObject::connect(&press, &QTimer::timeout, &form, [&] {
    if (!form.Downloading()) return;
    if (step == 0) {
      step = 1;
      form.ConnectionProbeUrl = dead;
      form.SizeButtonDownloadClick();
      runningAfterRefusal = form.Downloading();
    } else if (step == 1) {
      step = 2;
      form.ConnectionProbeUrl = w.server.base + "/";
      form.SizeButtonDownloadClick();
    }
  });
  press.start(100);
  QElapsedTimer t;
  t.start();
  form.SizeButtonDownloadClick();
  press.stop();
  EXPECT_EQ(step, 2);
  EXPECT_TRUE(runningAfterRefusal);
  EXPECT_LT(t.elapsed(), 40000);
  EXPECT_FALSE(form.Downloading());
  EXPECT_EQ(w.shown, QStringList{QStringLiteral("%1 ").arg(msgWebNoConnection) +
                                 QString::fromUtf8("Nu există conexiune la internet. Verificaţi conexiunea şi încercaţi din nou!")});
  form.close();
}

// The download button is 181 pixels wide at 96 DPI, less when the room left
// of Draw and Cancel is smaller; the action label stands 13 pixels under
// what is above it, 3 when its text takes a second line.
TEST(FormDrawWebImg, DownloadButtonWidthAndActionLabelMarginFollowTheResolution) {
  struct Case {
    int dpi;
    bool longName;
  } cases[] = {{96, false}, {96, true}, {192, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.dpi) + (c.longName ? " long" : " short"));
    WebFolder w;
    ASSERT_TRUE(w.Make());
    TFormDrawWebImg form(w.setup);
    w.Hook(form);
    form.show();
    QApplication::processEvents();
    plovit::ui::SetFormDpi(&form, c.dpi);
    QApplication::setActiveWindow(&form);
    QEvent activation(QEvent::ActivationChange);
    QApplication::sendEvent(&form, &activation);
    QApplication::processEvents();
    form.resize(plovit::ui::ScaleToFormDpi(&form, 1400), form.height());
    QApplication::processEvents();
    form.Splitter->setSizes({1, 10000});
    QApplication::processEvents();
    const int cap = 181 * c.dpi / 96;
    const auto room = [&] {
      return form.PanelBtns->geometry().left() - form.SizeButtonDownload->geometry().left() -
             form.PanelDre->layout()->spacing();
    };
    ASSERT_GT(room(), cap) << "the right panel is " << form.PanelDre->width() << " wide";
    EXPECT_EQ(form.SizeButtonDownload->width(), cap);
    // The right panel at its narrowest: the button fills the room.
    form.Splitter->setSizes({10000, 1});
    QApplication::processEvents();
    ASSERT_LT(room(), cap) << form.PanelDre->width();
    EXPECT_EQ(form.SizeButtonDownload->width(), room());
    EXPECT_GE(form.SizeButtonDownload->width(), form.SizeButtonDownload->minimumSizeHint().width());
    form.Splitter->setSizes({1, 1});
    QApplication::processEvents();
    SelectRow(form, 7, w.TileUrl());
    if (c.longName) form.XStringGridConex->SetCells(wcServer, 7, QString(120, QLatin1Char('M')));
    form.SpinEditLevelDet->setValue(15);
    int during = -1;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, &form, [&] {
      if (during < 0 && form.Downloading() && form.LabelAct->isVisible())
        during = form.LabelAct->contentsMargins().top();
    });
    look.start(0);
    form.SizeButtonDownloadClick();
    look.stop();
    ASSERT_FALSE(form.Mosaic().isNull()) << w.shown.join("|").toStdString();
    EXPECT_EQ(during, (c.longName ? 3 : 13) * c.dpi / 96);
    EXPECT_EQ(form.LabelAct->contentsMargins().top(), 13 * c.dpi / 96);
    form.close();
  }
}

// Enter chooses the current row's server in any column, in the grid and
// in a cell's open editor.
TEST(FormDrawWebImg, EnterChoosesTheServerInAnyColumn) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(WaitFor([&] { return form.isActiveWindow(); }, 5000));
  TXStringGrid* g = form.XStringGridConex;
  int row = 1;
  for (int col = wcSelected; col <= wcBaseName; ++col, ++row) {
    SCOPED_TRACE(col);
    form.MarkSelectedServer(7);
    g->setFocus();
    g->SetRow(row);
    g->SetCol(col);
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    QApplication::sendEvent(g, &enter);
    EXPECT_EQ(form.SelectedRowConex(), row);
    EXPECT_EQ(g->Cells(wcSelected, row), QStringLiteral("Y"));
    EXPECT_EQ(g->Cells(wcSelected, 7), QStringLiteral("N"));
    // An editor that opened takes a second Enter, which ends its edit.
    form.MarkSelectedServer(7);
    if (QWidget* editor = QApplication::focusWidget(); editor && editor != g && g->isAncestorOf(editor)) {
      QKeyEvent again(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QApplication::sendEvent(editor, &again);
      EXPECT_EQ(form.SelectedRowConex(), row);
    }
  }
  EXPECT_EQ(w.shown, QStringList());
  form.close();
}

// The controls' enabling in each state of the window: at rest with a
// mosaic or without, while the tiles come (the stop and Cancel only), while
// a job runs (Draw only, as its stop) and while a stopped job still leaves.
TEST(FormDrawWebImg, EnablingInEachStateOfTheWindow) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  HeldJob held;
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  form.ComboBoxImgExt->setCurrentIndex(5);  // TIFF: compression offered
  QWidget* const controls[] = {form.XStringGridConex,     form.SpinEditLevelDet,    form.ComboBoxGridSize,
                               form.SizeCheckBoxShowPtGrid, form.ComboBoxSelMtr_DI, form.ColorBtnCulFund,
                               form.ComboBoxImgExt,       form.SizeCheckBoxImgCompr, form.SizeCheckBoxMakeImgClip,
                               form.SizeButtonDownload,   form.ButtonDraw,          form.ButtonCancel};
  const auto state = [&] {
    QString s;
    for (QWidget* c : controls) s += c->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return s;
  };
  //                        grid level size pts model colour type compr clip download draw cancel
  const QString idle      = "1111111111" "0" "1";
  const QString ready     = "1111111111" "1" "1";
  const QString fetching  = "0000000001" "0" "1";
  const QString running   = "0000000000" "1" "0";
  const QString leaving   = "1111111111" "0" "1";
  EXPECT_EQ(state(), idle);
  // While the tiles come.
  SelectRow(form, 7, w.TileUrl());
  form.SpinEditLevelDet->setValue(16);
  QString during;
  QTimer look;
  QObject::connect(&look, &QTimer::timeout, &form, [&] {
    if (during.isEmpty() && form.Downloading()) during = state();
  });
  look.start(0);
  form.SizeButtonDownloadClick();
  look.stop();
  ASSERT_FALSE(form.Mosaic().isNull()) << w.shown.join("|").toStdString();
  EXPECT_EQ(during, fetching);
  EXPECT_EQ(state(), ready);
  // A job running, then stopped while it still leaves.
  form.ButtonDrawClick();
  ASSERT_TRUE(held.Entered());
  const QPointer<TProcesareSeparata> job(held.job.load());
  EXPECT_EQ(state(), running);
  EXPECT_EQ(form.ButtonDraw->text(), StopCaption);
  form.ButtonDrawClick();
  EXPECT_FALSE(form.Running());
  EXPECT_EQ(state(), leaving);
  held.Free();
  ASSERT_TRUE(WaitFor([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return job.isNull();
  })) << "the stopped job did not end";
  // The mosaic back, the window at rest again.
  EXPECT_EQ(state(), form.Mosaic().isNull() ? idle : ready);
  form.close();
}

// F1 and the caption's help button open the window's help topic; the
// button's press opens no pointer mode.
TEST(FormDrawWebImg, F1AndTheCaptionsHelpButtonOpenTheTopic) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  const QString lng = w.f.prog + "Plovit-romana.lng", chm = w.f.prog + "Plovit-romana.chm";
  for (const QString& f : {lng, chm})
    if (!QFileInfo::exists(f)) QFile(f).open(QIODevice::WriteOnly);
  const QString before = plovit::frame::LangFile().FileName();
  plovit::frame::LangFile().SetFileName(lng);
  QStringList help;
  plovit::frame::SetHelpViewer([&](const QString&, const QString& topic) { help << topic; });
  {
    TFormDrawWebImg form(w.setup);
    w.Hook(form);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(WaitFor([&] { return form.isActiveWindow(); }, 5000));
    EXPECT_TRUE(form.windowFlags() & Qt::WindowContextHelpButtonHint);
    QKeyEvent f1(QEvent::KeyPress, Qt::Key_F1, Qt::NoModifier);
    QApplication::sendEvent(&form, &f1);
    QWhatsThis::enterWhatsThisMode();
    EXPECT_FALSE(QWhatsThis::inWhatsThisMode());
    form.close();
  }
  plovit::frame::SetHelpViewer({});
  plovit::frame::LangFile().SetFileName(before);
  EXPECT_EQ(help, (QStringList{chm + "::/WebImg.htm", chm + "::/WebImg.htm"}));
}

// Back from a box of the program the mosaic is gone and Draw waits for a
// new download; back from another program (no window of the program was
// active meanwhile) the mosaic stays.
TEST(FormDrawWebImg, BackFromABoxOfTheProgramTheMosaicIsDiscarded) {
  WebFolder w;
  ASSERT_TRUE(w.Make());
  TFormDrawWebImg form(w.setup);
  w.Hook(form);
  form.show();
  form.activateWindow();
  ASSERT_TRUE(WaitFor([&] { return form.isActiveWindow(); }, 5000));
  DownloadAt16(w, form);
  ASSERT_FALSE(form.Mosaic().isNull()) << w.shown.join("|").toStdString();
  ASSERT_TRUE(WaitFor([&] { return form.isActiveWindow(); }, 5000));
  // Another program: the window loses the activation to no window of ours.
  QApplication::setActiveWindow(nullptr);
  ASSERT_TRUE(WaitFor([&] { return !form.isActiveWindow(); }, 5000));
  QApplication::setActiveWindow(&form);
  ASSERT_TRUE(WaitFor([&] { return form.isActiveWindow(); }, 5000));
  EXPECT_FALSE(form.Mosaic().isNull());
  EXPECT_TRUE(form.ButtonDraw->isEnabled());
  // A box of the program, shown and closed.
  QDialog box(&form);
  QTimer::singleShot(0, &box, [&] {
    box.activateWindow();
    WaitFor([&] { return box.isActiveWindow(); }, 5000);
    box.accept();
  });
  box.exec();
  // The window system gives the activation back (this platform has to be told).
  if (!form.isActiveWindow()) QApplication::setActiveWindow(&form);
  ASSERT_TRUE(WaitFor([&] { return form.isActiveWindow(); }, 5000));
  EXPECT_TRUE(form.Mosaic().isNull());
  EXPECT_FALSE(form.ButtonDraw->isEnabled());
  form.close();
}
