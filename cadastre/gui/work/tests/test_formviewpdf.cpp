// The title PDF viewer on the offscreen platform: a fixture PDF (made by
// Qt's PDF writer) shown docked in the editor's panel and compared, coarsely,
// with pdftoppm's picture of its first page; the same file shown once; the
// file deleted while shown; a missing file with the caller's text, a file
// that is no PDF (287) and a file another process holds (288) as hints; the
// zoom of a wide window; floating reloads the file; unloading; the settings.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include <QAction>
#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfView>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "ControlTable.h"
#include "DragDock.h"
#include "FormViewPdf.h"
#include "PlovitTest.h"
#include "WindowProbe.h"

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

// An A4 page with two black blocks: one wide at the top left, one small at
// the bottom right.
void WriteFixturePdf(const QString& path) {
  QPdfWriter w(path);
  w.setPageSize(QPageSize(QPageSize::A4));
  w.setResolution(72);
  QPainter p(&w);
  const QRect page = p.viewport();
  p.fillRect(page, Qt::white);
  p.fillRect(QRect(page.width() / 10, page.height() / 10, page.width() * 4 / 10, page.height() / 5), Qt::black);
  p.fillRect(QRect(page.width() * 6 / 10, page.height() * 7 / 10, page.width() / 4, page.height() / 6), Qt::black);
}

// The darkness (0 white .. 1 black) of an 8 x 8 grid over the part of the
// image inside box.
QVector<double> Darkness(const QImage& img, const QRect& box) {
  QVector<double> cells(64, 0.0);
  QVector<int> counts(64, 0);
  for (int y = box.top(); y <= box.bottom(); ++y)
    for (int x = box.left(); x <= box.right(); ++x) {
      const int cx = (x - box.left()) * 8 / box.width(), cy = (y - box.top()) * 8 / box.height();
      const int i = std::min(cy, 7) * 8 + std::min(cx, 7);
      cells[i] += 1.0 - qGray(img.pixel(x, y)) / 255.0;
      ++counts[i];
    }
  for (int i = 0; i < 64; ++i) cells[i] = counts[i] ? cells[i] / counts[i] : 0;
  return cells;
}

// The page in a grab of the view: the box of its white pixels.
QRect PageBox(const QImage& img) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QRgb c = img.pixel(x, y);
      if (qRed(c) > 245 && qGreen(c) > 245 && qBlue(c) > 245) box |= QRect(x, y, 1, 1);
    }
  return box;
}

struct ViewerFixture : ::testing::Test {
  QTemporaryDir dir;
  QWidget editor;
  QWidget* panel = nullptr;
  QString pdf;
  void SetUp() override {
    ViewPdfSettingsFile() = dir.filePath(QStringLiteral("Plovit.ini"));
    auto* l = new QVBoxLayout(&editor);
    panel = new QWidget(&editor);
    panel->setObjectName(QStringLiteral("DockingPanel"));
    l->addWidget(panel);
    editor.resize(620, 820);
    editor.show();
    pdf = dir.filePath(QStringLiteral("titlu 12.pdf"));
    WriteFixturePdf(pdf);
  }
  void TearDown() override {
    FreeFormViewPdf();
    ViewPdfSettingsFile().clear();
  }
  TFormViewPdf* Show() {
    return ShowFormViewPdf(QStringLiteral("TFormGenCM"), true, [this] { ++hidden; }, nullptr, panel, nullptr);
  }
  int hidden = 0;
};

// Dragged out by its top panel the viewer keeps the panel until it is
// dropped; a drop back over the editor's panel docks it. Floating, it is
// taken by the window manager's title bar: held, moved and dropped with the
// pointer on the bar over the editor's panel it docks there again.
TEST_F(ViewerFixture, DroppedOverTheEditorsPanelTheViewerDocksAgain) {
  TFormViewPdf* v = Show();
  v->OpenPdfFile(pdf, QString());
  ASSERT_TRUE(v->IsDocked());
  QWidget* top = v->PanelTop;
  const auto send = [top](QEvent::Type type, const QPoint& global, Qt::MouseButtons buttons) {
    const QPoint at = top->mapFromGlobal(global);
    QMouseEvent e(type, at, global, type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(top, &e);
  };
  const QPoint grip = top->mapToGlobal(top->rect().center());
  const QPoint out = editor.mapToGlobal(QPoint(editor.width() + 200, 50));
  send(QEvent::MouseButtonPress, grip, Qt::LeftButton);
  send(QEvent::MouseMove, out, Qt::LeftButton);
  ASSERT_FALSE(v->IsDocked());
  EXPECT_TRUE(top->isVisibleTo(v)) << "the top panel stays while dragged";
  const QPoint over = panel->mapToGlobal(panel->rect().center());
  send(QEvent::MouseMove, over, Qt::LeftButton);
  send(QEvent::MouseButtonRelease, over, Qt::NoButton);
  EXPECT_TRUE(v->IsDocked());
  EXPECT_EQ(v->parentWidget(), panel);

  v->SetUndocking();
  ASSERT_FALSE(v->IsDocked());
  EXPECT_FALSE(top->isVisibleTo(v)) << "floating: the title bar stands for it";
  bool held = true;
  const auto saved = TDragDock::PointerButtonDown();
  TDragDock::PointerButtonDown() = [&held] { return held; };
  const QRect frame = v->frameGeometry(), inner = v->geometry();
  const QPoint onTitle(frame.width() / 2, std::max(0, (inner.top() - frame.top()) / 2));
  for (int step = 0; step <= 3; ++step) {
    v->move(over - onTitle + QPoint(40, 30) * (3 - step));
    QCoreApplication::processEvents();
  }
  QCursor::setPos(over);
  held = false;
  QElapsedTimer t;
  t.start();
  while (!v->IsDocked() && t.elapsed() < 3 * TDragDock::kSettleMs) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  TDragDock::PointerButtonDown() = saved;
  EXPECT_TRUE(v->IsDocked());
  EXPECT_EQ(v->parentWidget(), panel);
  EXPECT_EQ(v->LastFileName(), pdf);
}

TEST_F(ViewerFixture, ReleasingTheHintBeforeAnyViewerDoesNothing) {
  ASSERT_EQ(FormViewPdf(), nullptr);
  ReleaseViewPdfHint();
  EXPECT_EQ(FormViewPdf(), nullptr);
}

TEST_F(ViewerFixture, AFileIsShownDockedAsPdftoppmDrawsIt) {
  PLOVIT_REQUIRE_TOOL("pdftoppm");
  TFormViewPdf* v = Show();
  ASSERT_NE(v, nullptr);
  EXPECT_TRUE(v->IsDocked());
  EXPECT_EQ(v->parentWidget(), panel);
  EXPECT_TRUE(v->PanelTop->isVisibleTo(v)) << "docked: the top panel stands for the title bar";
  v->OpenPdfFile(pdf, QString());
  ASSERT_EQ(v->LastFileName(), pdf) << v->HintText().toStdString();
  EXPECT_EQ(v->Document()->pageCount(), 1);
  EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Vizualizare titlu [") + pdf + u']');
  EXPECT_TRUE(v->HintText().isEmpty());
  // The narrow window keeps the viewer's own zoom.
  EXPECT_EQ(v->View()->zoomMode(), QPdfView::ZoomMode::FitToWidth);
  // The page as drawn, against pdftoppm's page 1.
  QImage shown;
  QRect box;
  test::probe::WaitUntil(
      [&] {
        shown = v->View()->viewport()->grab().toImage();
        box = PageBox(shown);
        return box.width() >= 100 && Darkness(shown, box)[9] >= 0.5;
      },
      20000);
  ASSERT_GT(box.width(), 100);
  const QString stem = dir.filePath(QStringLiteral("ref"));
  const auto r = test::Run(QStringLiteral("pdftoppm"),
                           {QStringLiteral("-r"), QStringLiteral("30"), QStringLiteral("-png"), QStringLiteral("-f"),
                            QStringLiteral("1"), QStringLiteral("-singlefile"), pdf, stem});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QImage ref(stem + QStringLiteral(".png"));
  ASSERT_FALSE(ref.isNull());
  // The view may show the page cut at the bottom: compare the rows shown.
  const double shownRatio = double(box.height()) / box.width();
  const double refRatio = double(ref.height()) / ref.width();
  QRect refBox = ref.rect();
  if (shownRatio < refRatio - 0.02) refBox.setHeight(int(ref.width() * shownRatio));
  const QVector<double> a = Darkness(shown, box), b = Darkness(ref, refBox);
  double worst = 0;
  for (int i = 0; i < 64; ++i) worst = std::max(worst, std::abs(a[i] - b[i]));
  EXPECT_LT(worst, 0.2) << "the page drawn differs from pdftoppm's";
}

TEST_F(ViewerFixture, TheFileIsReadOnceAndNeverHeld) {
  TFormViewPdf* v = Show();
  v->OpenPdfFile(pdf, QString());
  ASSERT_EQ(v->LastFileName(), pdf);
  // Nothing holds the file: it can go while it is shown.
  ASSERT_TRUE(QFile::remove(pdf));
  // The same row selected again loads nothing (the file is gone: a new load
  // would have failed).
  v->OpenPdfFile(pdf, QString());
  EXPECT_EQ(v->LastFileName(), pdf);
  EXPECT_EQ(v->Document()->pageCount(), 1);
  EXPECT_TRUE(v->HintText().isEmpty());
  // Unloaded, the viewer is empty.
  v->ClearViewer();
  EXPECT_TRUE(v->LastFileName().isEmpty());
  EXPECT_EQ(v->Document()->pageCount(), 0);
  EXPECT_EQ(v->windowTitle(), QString::fromUtf8("Vizualizare titlu"));
}

TEST_F(ViewerFixture, ProblemsAreHintsOverThePage) {
  TFormViewPdf* v = Show();
  const QString missing = dir.filePath(QStringLiteral("lipsa.pdf"));
  v->OpenPdfFile(missing, QStringLiteral("Titlul nu a fost găsit"));
  EXPECT_EQ(v->HintText(), QString::fromUtf8("Eroare: Titlul nu a fost găsit"));
  EXPECT_TRUE(v->LastFileName().isEmpty());
  // Without the caller's text a missing file says nothing.
  v->OpenPdfFile(missing, QString());
  EXPECT_TRUE(v->HintText().isEmpty());
  // A file that is no PDF: 287.
  const QString bad = dir.filePath(QStringLiteral("rupt.pdf"));
  {
    QFile f(bad);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("%PDF-1.4\nnot really\n");
  }
  v->OpenPdfFile(bad, QString());
  EXPECT_TRUE(v->HintText().contains(QString::fromUtf8("nu poate fi deschis pentru vizualizare"))) << v->HintText().toStdString();
  EXPECT_TRUE(v->HintText().contains(bad));
  EXPECT_TRUE(v->LastFileName().isEmpty());
  // A file another process holds: 288, and nothing is read.
  int ready[2];
  ASSERT_EQ(::pipe(ready), 0);
  const pid_t kid = ::fork();
  ASSERT_GE(kid, 0);
  if (kid == 0) {
    const int fd = ::open(QFile::encodeName(pdf).constData(), O_RDONLY);
    ::flock(fd, LOCK_EX);
    (void)!::write(ready[1], "x", 1);
    ::sleep(30);
    ::_exit(0);
  }
  char c;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  v->OpenPdfFile(pdf, QString());
  EXPECT_TRUE(v->HintText().contains(QString::fromUtf8("deoarece acesta este deschis de un alt program"))) << v->HintText().toStdString();
  EXPECT_TRUE(v->LastFileName().isEmpty());
  ::kill(kid, SIGKILL);
  ::waitpid(kid, nullptr, 0);
  ::close(ready[0]);
  ::close(ready[1]);
  // Released, the hint goes; once free the file shows.
  ReleaseViewPdfHint();
  EXPECT_TRUE(v->HintText().isEmpty());
  v->OpenPdfFile(pdf, QString());
  EXPECT_EQ(v->LastFileName(), pdf);
}

TEST_F(ViewerFixture, AWideWindowShowsThePageAt100AndFloatingReloads) {
  TFormViewPdf* v = Show();
  v->SetUndocking();
  EXPECT_FALSE(v->IsDocked());
  EXPECT_TRUE(v->isWindow());
  EXPECT_FALSE(v->PanelTop->isVisibleTo(v));
  v->resize(900, 400);
  v->OpenPdfFile(pdf, QString());
  EXPECT_EQ(v->View()->zoomMode(), QPdfView::ZoomMode::Custom);
  EXPECT_DOUBLE_EQ(v->View()->zoomFactor(), 1.0);
  // Docked again: the file is loaded again into the new place.
  v->SetDocking(panel);
  EXPECT_TRUE(v->IsDocked());
  EXPECT_EQ(v->LastFileName(), pdf);
  EXPECT_EQ(v->Document()->status(), QPdfDocument::Status::Ready);
  // "Fereastră ancorabilă" unchecked floats it.
  v->Dockable->setChecked(false);
  EXPECT_FALSE(v->IsDocked());
  EXPECT_EQ(v->LastFileName(), pdf);
  // Hiding unloads and tells the editor.
  v->hide();
  EXPECT_TRUE(v->LastFileName().isEmpty());
  EXPECT_EQ(hidden, 1);
  FreeFormViewPdf();
  const QString settings = test::PyIniSection(ViewPdfSettingsFile(), QStringLiteral("FormViewPdf setting"));
  EXPECT_TRUE(settings.contains(QStringLiteral("Dockable=0"))) << settings.toStdString();
  EXPECT_TRUE(settings.contains(QStringLiteral("Width="))) << settings.toStdString();
}

TEST_F(ViewerFixture, DraggingTheDockedViewerFloatsItAndReloadsTheFile) {
  TFormViewPdf* v = Show();
  v->OpenPdfFile(pdf, QString());
  ASSERT_TRUE(v->IsDocked());
  QWidget* top = v->PanelTop;
  const QPoint from = top->rect().center();
  auto send = [top](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, top->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(top, &e);
  };
  send(QEvent::MouseButtonPress, from, Qt::LeftButton);
  send(QEvent::MouseMove, from + QPoint(1, 0), Qt::LeftButton);
  EXPECT_TRUE(v->IsDocked()) << "a move shorter than the drag distance";
  const QPoint far = from + QPoint(60, 40);
  const QPoint farGlobal = top->mapToGlobal(far);
  send(QEvent::MouseMove, far, Qt::LeftButton);
  EXPECT_FALSE(v->IsDocked());
  EXPECT_TRUE(v->isWindow());
  EXPECT_EQ(v->LastFileName(), pdf);
  EXPECT_EQ(v->Document()->status(), QPdfDocument::Status::Ready);
  EXPECT_EQ(v->pos(), farGlobal - from);
}

// The viewer against the table of its controls (tests/data/viewpdf_controls.txt);
// the hint's timer waits 4 seconds and the window starts dockable.
TEST_F(ViewerFixture, TheViewerHoldsEveryControlOfItsTable) {
  TFormViewPdf* v = Show();
  ASSERT_TRUE(v);
  EXPECT_TRUE(plovit::test::controls::HoldsItsTable(
      v, QStringLiteral("cadastre/gui/work/tests/data/viewpdf_controls.txt"), QStringLiteral("TFormViewPdf")));
  EXPECT_EQ(v->findChild<QTimer*>(QStringLiteral("TimerHint"))->interval(), 4000);
  EXPECT_TRUE(v->findChild<QAction*>(QStringLiteral("Dockable"))->isChecked());
}

// The enabling of the viewer, one row a state: shown docked before any file,
// a file shown, the reader's tool bar turned off, a missing file with the
// caller's text, the hint released, "Fereastră ancorabilă" unchecked, and a
// drag by the top panel under way (the check window's panel disabled till
// the drop). Before a file the reader is not made yet, so neither is its
// tool bar shown.
TEST_F(ViewerFixture, Enabling) {
  QWidget checks(&editor);
  TFormViewPdf* v =
      ShowFormViewPdf(QStringLiteral("TFormGenCM"), false, [this] { ++hidden; }, &checks, panel, nullptr);
  ASSERT_TRUE(v);
  auto* hint = v->findChild<QLabel*>(QStringLiteral("HintMsgPdf"));
  ASSERT_TRUE(hint);
  QWidget* top = v->PanelTop;
  auto send = [top](QEvent::Type type, const QPoint& at, Qt::MouseButtons buttons) {
    QMouseEvent e(type, at, top->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, buttons,
                  Qt::NoModifier);
    QApplication::sendEvent(top, &e);
  };
  struct Row {
    const char* state;
    std::function<void()> set;
    bool docked, panelTop, dockable, toolBar, hintShown, timer, checksOn, fileLabel;
  } rows[] = {
      {"shown, the tool bar off, no file", [] {}, true, true, true, false, false, false, true, false},
      {"a file shown, the tool bar off", [&] { v->OpenPdfFile(pdf, QString()); }, true, true, true, false, false,
       false, true, true},
      {"the tool bar on", [&] { v->SetShowAcroToolBar(true); }, true, true, true, true, false, false, true, true},
      {"a missing file with the caller's text",
       [&] { v->OpenPdfFile(dir.filePath(QStringLiteral("lipsa.pdf")), QStringLiteral("lipsă")); }, true, true,
       true, true, true, true, true, false},
      {"the hint released", [] { ReleaseViewPdfHint(); }, true, true, true, true, false, false, true, false},
      {"not dockable", [&] { v->Dockable->setChecked(false); }, false, false, false, true, false, false, true, false},
      {"dockable again", [&] { v->Dockable->setChecked(true); }, true, true, true, true, false, false, true, false},
      {"dragged out by the top panel",
       [&] {
         v->OpenPdfFile(pdf, QString());
         send(QEvent::MouseButtonPress, top->rect().center(), Qt::LeftButton);
         send(QEvent::MouseMove, top->rect().center() + QPoint(60, 40), Qt::LeftButton);
       },
       false, true, true, true, false, false, false, true},
      {"dropped away from the panel",
       [&] {
         const QPoint away = editor.mapToGlobal(QPoint(editor.width() + 400, 0));
         QMouseEvent e(QEvent::MouseButtonRelease, top->mapFromGlobal(away), away, Qt::LeftButton, Qt::NoButton,
                       Qt::NoModifier);
         QApplication::sendEvent(top, &e);
       },
       false, false,
       true, true, false, false, true, true},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.state);
    r.set();
    EXPECT_EQ(v->IsDocked(), r.docked);
    EXPECT_EQ(v->PanelTop->isVisibleTo(v), r.panelTop);
    EXPECT_EQ(v->Dockable->isChecked(), r.dockable);
    EXPECT_EQ(v->ToolBar->isVisibleTo(v), r.toolBar);
    EXPECT_EQ(hint->isVisibleTo(v), r.hintShown);
    EXPECT_EQ(v->TimerHint->isActive(), r.timer);
    EXPECT_EQ(checks.isEnabled(), r.checksOn);
    EXPECT_EQ(!v->LabelFileName->text().isEmpty(), r.fileLabel);
    EXPECT_TRUE(v->SpeedButtonClose->isEnabled());
  }
}

// The hint over the page is in the screen's hint font as it is when the hint
// shows, whatever the viewer's own font, and tall enough for its text.
TEST_F(ViewerFixture, TheHintTakesTheScreensHintFont) {
  TFormViewPdf* v = Show();
  ASSERT_TRUE(v);
  const QFont kept = QApplication::font("QTipLabel");
  struct TBack {
    QFont f;
    ~TBack() { QApplication::setFont(f, "QTipLabel"); }
  } back{kept};
  QApplication::setFont(QFont(QStringLiteral("DejaVu Serif"), 15), "QTipLabel");
  v->OpenPdfFile(dir.filePath(QStringLiteral("lipsa.pdf")), QStringLiteral("Titlul nu a fost găsit"));
  auto* hint = v->findChild<QLabel*>(QStringLiteral("HintMsgPdf"));
  ASSERT_TRUE(hint);
  ASSERT_TRUE(hint->isVisible());
  EXPECT_EQ(hint->font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(hint->font().pointSize(), 15);
  EXPECT_GE(hint->height(), 3 * QFontMetrics(hint->font()).height());
}

}  // namespace
