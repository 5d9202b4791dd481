// The viewer window in this process on an Xvfb display: navigation by
// synthesized mouse and key events, full screen and back with the model
// still drawn, the Z scale and projection moving a reference point, and the
// files a terrain run leaves with OK or Cancel.
#include <gtest/gtest.h>

#include <QSlider>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDialog>
#include <QGroupBox>
#include <QTimer>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QTextEdit>
#include <QPlainTextEdit>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QScrollBar>
#include <QScrollArea>
#include <QThread>
#include <QMenu>
#include <functional>
#include <QToolBar>
#include <QScreen>
#include <QWindow>
#include <atomic>
#include <cstdlib>
#include <new>

#include "ControlTable.h"
#include "FrmModelProp.h"
#include "FrmSizeSetup.h"
#include "FrmViewModel.h"
#include "IniFonts.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

using namespace plovit::viewer3d;
using namespace plovit::viewer3d::gui;

// A reader made to run short: while armed, every request for a block of at
// least this many bytes fails as exhausted memory does. Every unaligned form
// of new and delete of the program goes through malloc and free here.
namespace {
std::atomic<std::size_t> gFailFrom{0};
void* Allocate(std::size_t n, bool nothrow) {
  const std::size_t from = gFailFrom.load(std::memory_order_relaxed);
  if (from && n >= from) {
    if (nothrow) return nullptr;
    throw std::bad_alloc();
  }
  for (;;) {
    if (void* p = std::malloc(n ? n : 1)) return p;
    std::new_handler h = std::get_new_handler();
    if (!h) {
      if (nothrow) return nullptr;
      throw std::bad_alloc();
    }
    h();
  }
}
}  // namespace
void* operator new(std::size_t n) { return Allocate(n, false); }
void* operator new[](std::size_t n) { return Allocate(n, false); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, true); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n, true); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace {
QString Fixture(const char* name) {
  return plovit::test::TestDataDir() + "/../../model/tests/data/" + QLatin1String(name);
}
void Wait(int ms) {
  QElapsedTimer t;
  t.start();
  while (t.elapsed() < ms) {
    QApplication::processEvents();
    QThread::msleep(5);
  }
}
void Key(QWidget* w, int key, Qt::KeyboardModifiers mods = {}, const QString& text = {}) {
  QKeyEvent p(QEvent::KeyPress, key, mods, text), r(QEvent::KeyRelease, key, mods, text);
  QApplication::sendEvent(w, &p);
  QApplication::sendEvent(w, &r);
}
void Mouse(QWidget* w, QEvent::Type t, QPoint at, Qt::MouseButton b, Qt::MouseButtons bs,
           Qt::KeyboardModifiers mods = {}) {
  QMouseEvent e(t, QPointF(at), QPointF(w->mapToGlobal(at)), b, bs, mods);
  QApplication::sendEvent(w, &e);
}
struct TShown {
  QTemporaryDir dir;
  TViewModelSetup setup;
  std::unique_ptr<TFormViewModel> form;
  QStringList errors;
  std::function<bool(QWidget*, const QString&)> confirm;
  explicit TShown(int mode, const char* fixture = nullptr, std::function<bool(QWidget*)> terrain = {}) {
    setup.ViewerMode = mode;
    setup.IniFile = dir.filePath("Plovit.ini");
    setup.ExchangeFile = dir.filePath("Plovit.$$$");
    setup.EntitiesFile = dir.filePath("Entities.lsp");
    if (mode == 1 && fixture) setup.File3DS = Fixture(fixture);
    if (mode > 1 && fixture) {
      QFile::copy(Fixture(fixture), setup.ExchangeFile);
      QFile::setPermissions(setup.ExchangeFile, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    }
    setup.RunTerrainDialog = std::move(terrain);
    setup.ShowError = [this](const QString& t) { errors << t; };
    setup.ShowWarning = [this](const QString& t) { errors << t; };
  }
  void Show() {
    form = std::make_unique<TFormViewModel>(setup);
    if (confirm) form->AskConfirm = confirm;
    // A texture not found is left out instead of asked for.
    form->Textures().AskFile = [](const QString&) { return QString(); };
    form->show();
    QElapsedTimer t;
    t.start();
    while (!form->Loaded() && t.elapsed() < 10000) Wait(20);
    Wait(200);
  }
  QImage Shot() { return form->View()->RenderToBitmap(); }
};
// The centre of the pixels that differ from the background.
QPointF ModelCentre(const QImage& img, QColor bg) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2) {
      const QColor c(img.pixel(x, y));
      if (std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) + std::abs(c.blue() - bg.blue()) > 60) {
        sx += x, sy += y, ++n;
      }
    }
  return n ? QPointF(sx / n, sy / n) : QPointF(-1, -1);
}
// The nearest point to p whose neighbourhood is of one colour: a lossy file's
// pixel there keeps the colour, where at an edge it takes its neighbours'.
QPoint FlatPointNear(const QImage& img, QPoint p, int radius = 4) {
  const auto flat = [&](int cx, int cy) {
    if (cx - radius < 0 || cy - radius < 0 || cx + radius >= img.width() || cy + radius >= img.height()) return false;
    const QRgb c = img.pixel(cx, cy);
    for (int y = cy - radius; y <= cy + radius; ++y)
      for (int x = cx - radius; x <= cx + radius; ++x)
        if (img.pixel(x, y) != c) return false;
    return true;
  };
  for (int d = 0; d < 200; ++d)
    for (int dy = -d; dy <= d; ++dy)
      for (int dx = -d; dx <= d; ++dx)
        if ((std::abs(dx) == d || std::abs(dy) == d) && flat(p.x() + dx, p.y() + dy)) return {p.x() + dx, p.y() + dy};
  return p;
}
int Differing(const QImage& img, QColor bg) {
  int n = 0;
  for (int y = 0; y < img.height(); y += 2)
    for (int x = 0; x < img.width(); x += 2) {
      const QColor c(img.pixel(x, y));
      n += std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) + std::abs(c.blue() - bg.blue()) > 60;
    }
  return n;
}
}  // namespace

TEST(ViewerWindow, TemporaryModesWheelAndKeys) {
  TShown s(1, "two_objects.3ds");
  s.Show();
  TGLbox* v = s.form->View();
  ASSERT_TRUE(v->IsOpen());
  EXPECT_EQ(v->ManipulMode(), mmRotating);
  const QPoint c(v->width() / 2, v->height() / 2);
  // Middle button pans while held, Ctrl zooms; the mode comes back on release.
  const struct {
    Qt::MouseButton b;
    Qt::KeyboardModifiers m;
    TManipulMode during;
  } temp[] = {{Qt::MiddleButton, {}, mmPanning}, {Qt::LeftButton, Qt::ShiftModifier, mmPanning},
              {Qt::LeftButton, Qt::ControlModifier, mmZooming}};
  for (const auto& t : temp) {
    Mouse(v, QEvent::MouseButtonPress, c, t.b, t.b, t.m);
    EXPECT_EQ(v->ManipulMode(), t.during);
    Mouse(v, QEvent::MouseMove, c + QPoint(20, 10), Qt::NoButton, t.b, t.m);
    Mouse(v, QEvent::MouseButtonRelease, c + QPoint(20, 10), t.b, {}, t.m);
    Wait(20);
    EXPECT_EQ(v->ManipulMode(), mmRotating);
  }
  // A drag with the left button turns the view.
  const auto before = v->MxTransformMV;
  Mouse(v, QEvent::MouseButtonPress, c, Qt::LeftButton, Qt::LeftButton);
  Mouse(v, QEvent::MouseMove, c + QPoint(40, 0), Qt::NoButton, Qt::LeftButton);
  s.Shot();  // the turn is applied with the next frame
  Mouse(v, QEvent::MouseButtonRelease, c + QPoint(40, 0), Qt::LeftButton, {});
  EXPECT_NE(v->MxTransformMV, before);
  // The wheel zooms about the pointer.
  const float zoom = v->ZoomScale();
  QWheelEvent w(QPointF(c), QPointF(v->mapToGlobal(c)), {}, QPoint(0, 120), Qt::NoButton, {}, Qt::NoScrollPhase, false);
  QApplication::sendEvent(v, &w);
  EXPECT_NE(v->ZoomScale(), zoom);
  // Shift in mmSelect adds to the selection instead of panning.
  s.form->SetManipulMode(mmSelect);
  Mouse(v, QEvent::MouseButtonPress, c, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier);
  EXPECT_EQ(v->ManipulMode(), mmSelect);
  Mouse(v, QEvent::MouseButtonRelease, c, Qt::LeftButton, {}, Qt::ShiftModifier);
  // A double click in mmSelect keeps the window as it is.
  Mouse(v, QEvent::MouseButtonDblClick, c, Qt::LeftButton, Qt::LeftButton);
  EXPECT_FALSE(s.form->FullScreen());
  // Delete typed into the Z scale edits the number and deletes no object.
  const int objects = s.form->Model().ObjectCount();
  ASSERT_GT(objects, 0);
  QDoubleSpinBox* z = s.form->ZScaleEdit();
  z->setFocus();
  Key(z, Qt::Key_Delete);
  EXPECT_EQ(s.form->Model().ObjectCount(), objects);
  // Ctrl+A selects all, Escape clears the selection (the view has the focus:
  // in the Z scale those keys are the edit's).
  v->setFocus();
  Key(s.form.get(), Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
  EXPECT_EQ(s.form->Model().CountSelObj(), objects);
  Key(s.form.get(), Qt::Key_Escape);
  EXPECT_EQ(s.form->Model().CountSelObj(), 0);
  EXPECT_TRUE(s.errors.isEmpty()) << s.errors.join('\n').toStdString();
}

TEST(ViewerWindow, FullScreenAndBackStillDrawsTheModel) {
  TShown s(1, "two_objects.3ds");
  s.Show();
  const QColor bg = s.form->View()->BgrColor();
  const int drawn = Differing(s.Shot(), bg);
  ASSERT_GT(drawn, 200);
  const bool panel = s.form->OptionsPanelShown();
  const int compiled = s.form->Drawer().Compilations();
  s.form->ToggleFullScreen();
  Wait(300);
  EXPECT_TRUE(s.form->FullScreen());
  EXPECT_FALSE(s.form->OptionsPanelShown());
  EXPECT_GT(Differing(s.Shot(), bg), 200);
  // The face lists were made again for the context.
  EXPECT_GT(s.form->Drawer().Compilations(), compiled);
  // Escape with nothing selected leaves full screen; the panel comes back as it was.
  Key(s.form.get(), Qt::Key_Escape);
  Wait(300);
  EXPECT_FALSE(s.form->FullScreen());
  EXPECT_EQ(s.form->OptionsPanelShown(), panel);
  EXPECT_GT(Differing(s.Shot(), bg), 200);
  // The size dialog's answer at the monitor's size enters full screen.
  s.form->AskSize = [&](QWidget*, int& w, int& h) {
    w = s.form->screen()->geometry().width();
    h = s.form->screen()->geometry().height();
    return true;
  };
  s.form->ChooseViewportSize();
  Wait(200);
  EXPECT_TRUE(s.form->FullScreen());
  s.form->ToggleFullScreen();
  // With the panel hidden the floating toolbar goes after its timer.
  s.form->ShowOptionsPanel(false);
  EXPECT_TRUE(s.form->ToolBar()->isVisible());
  EXPECT_EQ(s.form->FloatTimer().interval(), 4000);
  EXPECT_TRUE(s.form->FloatTimer().isActive());
  s.form->OnFloatTimer();
  EXPECT_FALSE(s.form->ToolBar()->isVisible());
  // The pointer within 20 pixels of where it floats brings it back.
  TGLbox* v = s.form->View();
  const QRect tb = s.form->ToolBar()->geometry();
  Mouse(v, QEvent::MouseMove, v->mapFrom(s.form.get(), tb.bottomLeft() + QPoint(-15, 15)), Qt::NoButton, {});
  EXPECT_TRUE(s.form->ToolBar()->isVisible());
  EXPECT_TRUE(s.form->FloatTimer().isActive());
  s.form->ShowOptionsPanel(true);
  // The general menu checks the current mode and the two view switches.
  s.form->SetManipulMode(mmZooming);
  emit s.form->GeneralMenu()->aboutToShow();
  const auto item = [&](const char* text) {
    for (QAction* a : s.form->GeneralMenu()->actions())
      if (a->text() == QLatin1String(text)) return a;
    return static_cast<QAction*>(nullptr);
  };
  ASSERT_TRUE(item("Rotate") && item("Zoom") && item("View workspace"));
  EXPECT_FALSE(item("Rotate")->isChecked());
  EXPECT_TRUE(item("Zoom")->isChecked());
  EXPECT_EQ(item("View workspace")->isChecked(), s.form->Model().DrawGrid);
  // The properties' OpenGL page reads the live context.
  v->makeCurrent();
  const TGLCaps caps = QueryGLCaps();
  v->doneCurrent();
  EXPECT_FALSE(caps.Vendor.isEmpty());
  EXPECT_GT(caps.MaxTexSize, 0);
  EXPECT_GE(caps.MaxNameStack, 64);
}

// A view size the window cannot reach on the screen: the window is fitted
// onto the work area and the warning says the size was not reached.
TEST(ViewerWindow, AViewportSizeBeyondTheWorkAreaIsFittedAndSaidSo) {
  TShown s(1, "two_objects.3ds");
  s.Show();
  ASSERT_TRUE(s.form->OptionsPanelShown());
  const QRect work = s.form->screen()->availableGeometry();
  s.form->AskSize = [&](QWidget*, int& w, int& h) {
    w = work.width() - 8;  // with the panel beside it the window is wider than the screen
    h = work.height() / 2;
    return true;
  };
  s.form->ChooseViewportSize();
  Wait(200);
  EXPECT_FALSE(s.form->FullScreen());
  EXPECT_TRUE(work.contains(s.form->frameGeometry())) << s.form->frameGeometry().x() << "," << s.form->frameGeometry().width();
  EXPECT_LT(s.form->View()->width(), work.width() - 8);
  EXPECT_EQ(s.errors.size(), 1) << s.errors.join('\n').toStdString();  // the warning, once
  // The status bar names the size the view got, in the plain font.
  EXPECT_EQ(s.form->StatusText(),
            QStringLiteral("View size %1\u00d7%2").arg(s.form->View()->width()).arg(s.form->View()->height()));
  auto* status = s.form->findChild<QLabel*>(QStringLiteral("StatusSize"));
  ASSERT_NE(status, nullptr);
  EXPECT_FALSE(status->font().bold());
}

TEST(ViewerWindow, ZScaleAndProjectionMoveTheModel) {
  TShown s(1, "two_objects.3ds");
  s.Show();
  TGLbox* v = s.form->View();
  const QColor bg = v->BgrColor();
  // Looking along +Y with model Z up on the screen.
  v->MxTransformMV = {1, 0, 0, 0, 0, 0, -1, 0, 0, 1, 0, 0, 0, 0, 0, 1};
  s.form->Model().DrawGrid = false;
  s.form->Model().DrawAxes = false;
  const QImage one = s.Shot();
  s.form->ZScaleEdit()->setValue(3);
  const QImage three = s.Shot();
  // The raised triangle goes up (smaller y) as heights grow.
  EXPECT_LT(ModelCentre(three, bg).y(), ModelCentre(one, bg).y() - 3);
  s.form->ZScaleEdit()->setValue(1);
  const int persp = Differing(s.Shot(), bg);
  s.form->ProjectionBox()->setCurrentIndex(1);
  EXPECT_EQ(v->ProjectionMode(), pmOrtho);
  EXPECT_NE(Differing(s.Shot(), bg), persp);
}

TEST(ViewerWindow, TerrainRunOkKeepsTheScriptCancelRemovesIt) {
  for (bool ok : {true, false}) {
    SCOPED_TRACE(ok);
    bool asked = false;
    TShown s(3, "every_code.m3d", [&](QWidget*) { return asked = true; });
    QFile e(s.setup.EntitiesFile);
    ASSERT_TRUE(e.open(QIODevice::WriteOnly));
    e.write("(entities)");
    e.close();
    s.Show();
    EXPECT_TRUE(asked);
    EXPECT_GT(s.form->Model().ObjectCount(), 0);
    EXPECT_EQ(QFileInfo(s.setup.ExchangeFile).size(), 0);
    if (ok)
      Key(s.form.get(), Qt::Key_Return);
    else
      s.form->findChild<QPushButton*>("BtnCancel")->click();
    EXPECT_FALSE(s.form->isVisible());
    EXPECT_EQ(s.form->OkClicked(), ok);
    EXPECT_EQ(QFileInfo::exists(s.setup.EntitiesFile), ok);
  }
  // The terrain dialog ended without OK: the window closes, the files stay.
  TShown s(4, "vol_both.vol", [](QWidget*) { return false; });
  plovit::test::Touch(s.setup.EntitiesFile);
  s.Show();
  EXPECT_TRUE(s.form->CalcHasErr());
  EXPECT_FALSE(s.form->isVisible());
  EXPECT_TRUE(QFileInfo::exists(s.setup.EntitiesFile));
}

// The tool bar: record, save image, add 3DS and full screen, the four modes
// and the panel button, a separator between the groups, every button shown
// in the panel's width (none in the bar's overflow).
TEST(ViewerWindow, TheToolBarInItsOrder) {
  TShown s(1, "two_objects.3ds");
  s.Show();
  QToolBar* bar = s.form->ToolBar();
  QStringList order;
  for (QAction* a : bar->actions()) {
    order << (a->isSeparator() ? QStringLiteral("|") : a->objectName());
    if (!a->isSeparator()) {
      ASSERT_NE(bar->widgetForAction(a), nullptr) << a->objectName().toStdString();
      EXPECT_TRUE(bar->widgetForAction(a)->isVisible()) << a->objectName().toStdString();
    }
  }
  EXPECT_EQ(order, (QStringList{"ActRecord", "ActSaveImage", "ActAdd3DS", "ActFullScreen", "|", "ActMode0", "ActMode1",
                                "ActMode2", "ActMode3", "|", "ActPanel"}));
  const QWidget* last = bar->widgetForAction(bar->actions().constLast());
  ASSERT_NE(last, nullptr);
  EXPECT_LE(last->mapTo(bar, QPoint(last->width(), 0)).x(), bar->width()) << bar->width();
}

// The keys typed into a real spin edit are the edit's: Enter there does not
// press OK (the viewer stays open) and Escape keeps the selection.
TEST(ViewerWindow, EnterAndEscapeInASpinEditStayThere) {
  TShown s(3, "every_code.m3d", [](QWidget*) { return true; });
  s.Show();
  TFormViewModel& f = *s.form;
  ASSERT_TRUE(f.isVisible());
  ASSERT_TRUE(f.findChild<QPushButton*>(QStringLiteral("BtnOk"))->isEnabled());
  QDoubleSpinBox* z = f.ZScaleEdit();
  z->setFocus();
  z->findChild<QLineEdit*>()->setText(QStringLiteral("2"));
  Key(z, Qt::Key_Return);
  EXPECT_TRUE(f.isVisible());
  EXPECT_FALSE(f.OkClicked());
  EXPECT_DOUBLE_EQ(z->value(), 2);  // the number typed is taken
  f.Model().SelectAll();
  Key(z, Qt::Key_Escape);
  EXPECT_GT(f.Model().CountSelObj(), 0);
  // Away from the edit the same keys act on the window.
  f.View()->setFocus();
  Key(&f, Qt::Key_Escape);
  EXPECT_EQ(f.Model().CountSelObj(), 0);
  Key(&f, Qt::Key_Return);
  EXPECT_TRUE(f.OkClicked());
}

TEST(ViewerWindow, VolumeReportAndUnreadableFile) {
  TShown s(4, "vol_both.vol", [](QWidget*) { return true; });
  s.setup.Report.VolUnit = "mc";
  s.Show();
  EXPECT_TRUE(s.form->Model().ObjectExists("VOL+"));
  const QStringList lines = s.form->Report()->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 7);
  EXPECT_TRUE(lines[1].endsWith("= +12.50 mc")) << lines[1].toStdString();
  EXPECT_TRUE(lines[4].endsWith("= -3.00 mc")) << lines[4].toStdString();
  // At the window's first size every line of the report is in sight: the
  // report lies inside the window and needs no scrolling.
  {
    QTextEdit* r = s.form->Report();
    for (int i = 0; i < 3; ++i) {
      QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
      QApplication::processEvents();
    }
    ASSERT_EQ(s.form->size(), QSize(1260, 760));
    const QRect box(r->mapTo(s.form.get(), QPoint(0, 0)), r->size());
    EXPECT_TRUE(s.form->rect().contains(box)) << box.bottom() << " below " << s.form->height();
    for (QWidget* w = r->parentWidget(); w && w != s.form.get(); w = w->parentWidget())
      if (auto* a = qobject_cast<QScrollArea*>(w)) {
        EXPECT_LE(r->mapTo(a->viewport(), QPoint(0, r->height())).y(), a->viewport()->height())
            << "the report goes on below the panel's visible part";
      }
    EXPECT_EQ(r->verticalScrollBar()->maximum(), 0) << "the report's lines do not fit its box";
    EXPECT_GE(r->viewport()->height(), int(r->document()->size().height()));
    // ... above the button grid.
    auto* ok = s.form->findChild<QPushButton*>(QStringLiteral("BtnOk"));
    ASSERT_TRUE(ok);
    EXPECT_LT(box.bottom(), ok->mapTo(s.form.get(), QPoint(0, 0)).y());
  }
  // An unreadable exchange file in mode 2: the window opens, empty, and says why.
  TShown bad(2);
  {
    QFile f(bad.setup.ExchangeFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("nonsense\r\n");
  }
  bad.Show();
  EXPECT_TRUE(bad.form->isVisible());
  EXPECT_EQ(bad.form->Model().ObjectCount(), 0);
  ASSERT_EQ(bad.errors.size(), 1);
  EXPECT_TRUE(bad.errors[0].contains("Plovit.$$$")) << bad.errors[0].toStdString();
  QFile f(bad.setup.ExchangeFile);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("nonsense\r\n"));
}

// A model view list whose points need more memory than there is: the window
// says so and asks; kept, the line read before the points is shown and the
// title says the model is only a part; not kept, nothing is shown; either
// way the exchange file keeps the whole model.
TEST(ViewerWindow, AModelCutShortByTheMemoryIsToldAskedAndMarked) {
  for (const bool keep : {true, false}) {
    TShown s(2);
    {
      QFile f(s.setup.ExchangeFile);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      QByteArray b = "VIEWFILE\r\nLIN\r\n1\r\n0\r\n0\r\n0\r\n1\r\n0\r\n0\r\n0\r\n10\r\n10\r\n0\r\n";
      // 200,000 points: their vertex block passes 1 MB at about 87,000.
      for (int i = 0; i < 200000; ++i)
        b += "PNT\r\n2\r\n0\r\n0\r\n1\r\n" + QByteArray::number(i % 500) + "\r\n" + QByteArray::number(i / 500) +
             "\r\n0\r\n";
      f.write(b);
    }
    const qint64 size = QFileInfo(s.setup.ExchangeFile).size();
    QStringList asked;
    s.confirm = [&](QWidget*, const QString& q) {
      asked << q;
      return keep;
    };
    gFailFrom = std::size_t(1) << 20;
    s.Show();
    gFailFrom = 0;
    const TModelTexts texts;
    ASSERT_EQ(s.errors, QStringList{texts.SMsgOutOfMemory}) << keep;
    EXPECT_EQ(asked, QStringList{texts.SMsgKeepObjects});
    EXPECT_TRUE(s.form->isVisible());
    if (keep) {
      ASSERT_EQ(s.form->Model().ObjectCount(), 1);
      EXPECT_TRUE(s.form->Model().ObjectExists("Line1"));
      EXPECT_TRUE(s.form->Model().CutShort);
      EXPECT_TRUE(s.form->windowTitle().endsWith(texts.SModelCutShort)) << s.form->windowTitle().toStdString();
      EXPECT_EQ(QFileInfo(s.setup.ExchangeFile).size(), size);  // not a good read: the file stays whole
    } else {
      EXPECT_EQ(s.form->Model().ObjectCount(), 0);
      EXPECT_FALSE(s.form->windowTitle().contains(texts.SModelCutShort));
      EXPECT_EQ(QFileInfo(s.setup.ExchangeFile).size(), size);
    }
  }
}

TEST(ViewerPictures, SaveImageWritesJpegPngAndBmpUnderFreeNames) {
  PLOVIT_REQUIRE_PY_MODULE("PIL");
  TShown s(1, "two_objects.3ds");
  s.Show();
  const QImage shot = s.Shot();
  const QPointF centre = ModelCentre(shot, s.form->View()->BgrColor());
  ASSERT_GE(centre.x(), 0);
  const QPoint c = FlatPointNear(shot, centre.toPoint());
  const QColor want(shot.pixel(c));
  QTemporaryDir out;
  s.form->SetInitialDir(out.path());
  QStringList proposals;
  for (int filter : {1, 2, 3}) {
    s.form->AskImageName = [&](QWidget*, const QString& proposed, int& idx) {
      proposals << proposed;
      idx = filter;
      return proposed;  // typed without an extension: the filter's is added
    };
    s.form->SaveImage();
  }
  const QString d = out.path() + QStringLiteral("/ImgRender");
  EXPECT_EQ(proposals, (QStringList{d + "000", d + "001", d + "002"}));
  const QString script = QStringLiteral(
      "import sys\nfrom PIL import Image\n"
      "for p in sys.argv[3:]:\n"
      "  im = Image.open(p).convert('RGB')\n"
      "  print(Image.open(p).format, im.size[0], im.size[1], *im.getpixel((int(sys.argv[1]), int(sys.argv[2]))))\n");
  // The system's python3, where Debian's python3-pil is.
  const QString py = QFile::exists(QStringLiteral("/usr/bin/python3")) ? QStringLiteral("/usr/bin/python3")
                                                                       : QStringLiteral("python3");
  const auto r = plovit::test::Run(py,
                                   {QStringLiteral("-c"), script, QString::number(c.x()),
                                    QString::number(c.y()), d + "000.jpg", d + "001.png", d + "002.bmp"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QStringList rows = QString::fromUtf8(r.out).trimmed().split(QLatin1Char('\n'));
  ASSERT_EQ(rows.size(), 3);
  const char* formats[] = {"JPEG", "PNG", "BMP"};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i].toStdString());
    const QStringList f = rows[i].split(QLatin1Char(' '), Qt::SkipEmptyParts);
    ASSERT_EQ(f.size(), 6);
    EXPECT_EQ(f[0], QLatin1String(formats[i]));
    EXPECT_EQ(f[1].toInt(), s.form->View()->width());
    EXPECT_EQ(f[2].toInt(), s.form->View()->height());
    const int tol = i == 0 ? 24 : 0;
    EXPECT_NEAR(f[3].toInt(), want.red(), tol);
    EXPECT_NEAR(f[4].toInt(), want.green(), tol);
    EXPECT_NEAR(f[5].toInt(), want.blue(), tol);
  }
  // A name typed without its extension whose file with the filter's
  // extension exists: asked first; "no" keeps the file, "yes" replaces it.
  const QByteArray theirs("the user's own picture");
  {
    QFile own(out.filePath("pic.png"));
    ASSERT_TRUE(own.open(QIODevice::WriteOnly));
    own.write(theirs);
  }
  QStringList asked;
  bool answer = false;
  s.form->AskConfirm = [&](QWidget*, const QString& q) { return asked << q, answer; };
  s.form->AskImageName = [&](QWidget*, const QString&, int& idx) { return idx = 2, out.filePath("pic"); };
  s.form->SaveImage();
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains("pic.png")) << asked[0].toStdString();
  {
    QFile own(out.filePath("pic.png"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_EQ(own.readAll(), theirs);
  }
  answer = true;
  s.form->SaveImage();
  EXPECT_EQ(asked.size(), 2);
  {
    QFile own(out.filePath("pic.png"));
    ASSERT_TRUE(own.open(QIODevice::ReadOnly));
    EXPECT_TRUE(own.readAll().startsWith("\x89PNG"));
  }
  // An unknown extension writes nothing.
  s.form->AskImageName = [&](QWidget*, const QString&, int&) { return out.filePath("x.tif"); };
  s.form->SaveImage();
  EXPECT_FALSE(QFile::exists(out.filePath("x.tif")));
  EXPECT_TRUE(s.errors.isEmpty()) << s.errors.join('\n').toStdString();
}

TEST(ViewerPictures, RecordingRefusedWhileTheViewLeavesTheScreen) {
  TShown s(1, "two_objects.3ds");
  s.Show();
  int asked = 0;
  s.form->AskVideoName = [&](QWidget*, const QString&) { return ++asked, QString(); };
  s.form->move(-400, 40);
  Wait(200);
  s.form->StartRecording();
  EXPECT_EQ(asked, 0);
  EXPECT_FALSE(s.form->RecordingOpen());
  ASSERT_EQ(s.errors.size(), 1);
  EXPECT_TRUE(s.errors[0].contains(QStringLiteral("work area"))) << s.errors[0].toStdString();
}

TEST(ViewerPictures, RecordPauseResumeAndStopGiveOneAvi) {
  PLOVIT_REQUIRE_TOOL("ffprobe");
  TShown s(1, "two_objects.3ds");
  s.Show();
  QTemporaryDir out;
  s.form->AskVideoName = [&](QWidget*, const QString&) { return out.filePath("fly"); };
  s.form->AskCodec = [](QWidget*, uint32_t& codec, uint32_t& q) {
    codec = kCodecMJPG;
    q = 9000;
    return true;
  };
  const QSize before = s.form->size();
  s.form->StartRecording();
  ASSERT_TRUE(s.form->RecordingOpen()) << s.errors.join('\n').toStdString();
  EXPECT_TRUE(s.form->StatusText().startsWith(QStringLiteral("Recording [")));
  Wait(300);
  // The window keeps its size while recording.
  s.form->resize(before + QSize(80, 40));
  Wait(100);
  EXPECT_EQ(s.form->size(), before);
  // A popup menu pauses: no frames are taken until a click on the view.
  s.form->PauseRecording();
  const int paused = s.form->Recorder().FrameIndex();
  EXPECT_GT(paused, 0);
  EXPECT_EQ(s.form->StatusText(), QStringLiteral("Recording paused"));
  Wait(200);
  EXPECT_EQ(s.form->Recorder().FrameIndex(), paused);
  EXPECT_FALSE(s.form->ClockTimer().isActive());
  Mouse(s.form->View(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::LeftButton, Qt::LeftButton);
  Mouse(s.form->View(), QEvent::MouseButtonRelease, QPoint(5, 5), Qt::LeftButton, {});
  EXPECT_TRUE(s.form->ClockTimer().isActive());
  const int clock = s.form->ClockPicture();
  QElapsedTimer t;
  t.start();
  while (s.form->ClockPicture() == clock && t.elapsed() < 3000) Wait(20);
  EXPECT_NE(s.form->ClockPicture(), clock) << "the clock did not turn";
  EXPECT_GT(s.form->Recorder().FrameIndex(), paused);
  s.form->StopRecording();
  EXPECT_FALSE(s.form->RecordingOpen());
  EXPECT_FALSE(s.form->ClockTimer().isActive());
  const int frames = s.form->Recorder().FrameIndex();
  const QStringList files = QDir(out.path()).entryList(QDir::Files);
  EXPECT_EQ(files, QStringList{QStringLiteral("fly.avi")});
  const auto r = plovit::test::Run(
      QStringLiteral("ffprobe"),
      {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-count_frames"), QStringLiteral("-show_entries"),
       QStringLiteral("stream=codec_name,width,height,nb_read_frames"), QStringLiteral("-of"),
       QStringLiteral("default=noprint_wrappers=1"), out.filePath("fly.avi")});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QString info = QString::fromUtf8(r.out);
  EXPECT_TRUE(info.contains(QStringLiteral("codec_name=mjpeg"))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("width=%1\n").arg(s.form->View()->width()))) << info.toStdString();
  EXPECT_TRUE(info.contains(QStringLiteral("nb_read_frames=%1\n").arg(frames))) << info.toStdString();
  // After the recording the window can be resized again.
  s.form->resize(before + QSize(80, 40));
  Wait(100);
  EXPECT_EQ(s.form->size(), before + QSize(80, 40));
  EXPECT_TRUE(s.errors.isEmpty()) << s.errors.join('\n').toStdString();
}

// The logo opens the about box, but not while a recording runs.
TEST(ViewerPictures, TheLogoWaitsForTheRecordingToEnd) {
  TShown s(1, "two_objects.3ds");
  s.Show();
  int about = 0;
  s.form->ShowAbout = [&](QWidget*) { ++about; };
  auto* logo = s.form->findChild<QWidget*>(QStringLiteral("ImageSigla"));
  ASSERT_TRUE(logo && logo->isVisible());
  const auto click = [&] {
    const QPoint at = logo->rect().center();
    Mouse(logo, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    Mouse(logo, QEvent::MouseButtonRelease, at, Qt::LeftButton, {});
  };
  QTemporaryDir out;
  s.form->AskVideoName = [&](QWidget*, const QString&) { return out.filePath("fly.avi"); };
  s.form->AskCodec = [](QWidget*, uint32_t& codec, uint32_t& q) {
    codec = kCodecMJPG;
    q = 9000;
    return true;
  };
  s.form->StartRecording();
  ASSERT_TRUE(s.form->RecordingOpen()) << s.errors.join('\n').toStdString();
  click();
  EXPECT_EQ(about, 0) << "the about box opened while recording";
  s.form->StopRecording();
  click();
  EXPECT_EQ(about, 1);
}

// A video keeps the name chosen ("x.mp4" stays "x.mp4"); a name that gets
// ".avi" added is asked about before an existing file of that name goes.
TEST(ViewerPictures, AVideoKeepsItsNameAndAsksBeforeReplacingAnother) {
  TShown s(1, "two_objects.3ds");
  s.Show();
  QTemporaryDir out;
  const QByteArray theirs("the user's own film");
  {
    QFile f(out.filePath("fly.avi"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(theirs);
  }
  QString chosen;
  QStringList asked;
  bool answer = false;
  s.form->AskVideoName = [&](QWidget*, const QString&) { return chosen; };
  s.form->AskConfirm = [&](QWidget*, const QString& q) { return asked << q, answer; };
  s.form->AskCodec = [](QWidget*, uint32_t& codec, uint32_t& q) {
    codec = kCodecMJPG;
    q = 9000;
    return true;
  };
  chosen = out.filePath("x.mp4");
  s.form->StartRecording();
  ASSERT_TRUE(s.form->RecordingOpen()) << s.errors.join('\n').toStdString();
  Wait(100);
  s.form->StopRecording();
  EXPECT_TRUE(asked.isEmpty());
  EXPECT_EQ(QDir(out.path()).entryList(QDir::Files), (QStringList{"fly.avi", "x.mp4"}));
  // "fly" becomes "fly.avi", which is there: "no" records nothing and keeps it.
  chosen = out.filePath("fly");
  s.form->StartRecording();
  EXPECT_FALSE(s.form->RecordingOpen());
  ASSERT_EQ(asked.size(), 1);
  EXPECT_TRUE(asked[0].contains(QStringLiteral("fly.avi"))) << asked[0].toStdString();
  QFile f(out.filePath("fly.avi"));
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), theirs);
  f.close();
  // "yes" records into it.
  answer = true;
  s.form->StartRecording();
  ASSERT_TRUE(s.form->RecordingOpen()) << s.errors.join('\n').toStdString();
  Wait(100);
  // The background colour dialog pauses the recording while it is open, and
  // the recording goes on after it.
  {
    int ticks = 0, atOpen = -1, atClose = -1;
    QString status;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
      auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget());
      if (!d) return;
      if (atOpen < 0) atOpen = s.form->Recorder().FrameIndex();
      if (++ticks < 10) return;
      atClose = s.form->Recorder().FrameIndex();
      status = s.form->StatusText();
      d->reject();
    });
    poll.start(20);
    s.form->ChooseBackgroundColor();
    poll.stop();
    ASSERT_GE(atOpen, 0);
    EXPECT_EQ(atClose, atOpen);
    EXPECT_EQ(status, QStringLiteral("Recording paused"));
    EXPECT_TRUE(s.form->Recorder().RecorderState());
  }
  s.form->StopRecording();
  EXPECT_EQ(asked.size(), 2);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_TRUE(f.read(4) == "RIFF");
  EXPECT_TRUE(s.errors.isEmpty()) << s.errors.join('\n').toStdString();
}

namespace {
QStringList Entries(QComboBox* c) {
  QStringList out;
  for (int i = 0; i < c->count(); ++i) out << c->itemText(i);
  return out;
}
int ChangedPixels(const QImage& a, const QImage& b) {
  int n = 0;
  for (int y = 0; y < std::min(a.height(), b.height()); y += 2)
    for (int x = 0; x < std::min(a.width(), b.width()); x += 2) n += a.pixel(x, y) != b.pixel(x, y);
  return n;
}
int IndexOf(const TFormViewModel& f, const char* name) {
  for (int i = 0; i < const_cast<TFormViewModel&>(f).Model().ObjectCount(); ++i)
    if (const_cast<TFormViewModel&>(f).Model().Object(i)->ObjectName == QLatin1String(name)) return i;
  return -1;
}
}  // namespace

TEST(ViewerObjects, SelectorSharedValuesAndRenderMode) {
  TShown s(1, "two_objects.3ds");
  s.Show();
  TFormViewModel& f = *s.form;
  QComboBox* list = f.ObjectList();
  ASSERT_EQ(Entries(list), (QStringList{"*All objects*", "*Selected objects*", "Box", "Tri"}));
  // One object chosen in the selector: selected alone, its values shown.
  f.Model().Object(IndexOf(f, "Tri"))->RenderMode = rmLines;
  list->setCurrentIndex(2);
  emit list->activated(2);
  EXPECT_EQ(f.Model().CountSelObj(), 1);
  EXPECT_TRUE(f.Model().Object(IndexOf(f, "Box"))->Selected);
  EXPECT_EQ(f.RenderModeBox()->currentIndex(), int(rmFaces));
  EXPECT_EQ(f.TextureFileBox()->currentIndex(), f.Model().Object(IndexOf(f, "Box"))->Material.TextureActive() ? 1 : 0);
  // Both selected with different render modes: no entry; a mode chosen goes to both.
  f.Model().SelectAll();
  f.SyncObjectPanel();
  EXPECT_EQ(list->currentIndex(), 1);
  EXPECT_EQ(f.RenderModeBox()->currentIndex(), -1);
  const QImage faces = s.Shot();
  f.RenderModeBox()->setCurrentIndex(int(rmPoints));
  emit f.RenderModeBox()->activated(int(rmPoints));
  for (const char* n : {"Box", "Tri"}) EXPECT_EQ(f.Model().Object(IndexOf(f, n))->RenderMode, rmPoints) << n;
  Wait(100);
  const QColor bg = f.View()->BgrColor();
  EXPECT_LT(Differing(s.Shot(), bg), Differing(faces, bg) / 2) << "points should cover far less than faces";
  // "*All objects*" clears the selection and targets every object.
  list->setCurrentIndex(0);
  emit list->activated(0);
  EXPECT_EQ(f.Model().CountSelObj(), 0);
  EXPECT_EQ(f.RenderModeBox()->currentIndex(), int(rmPoints));
  // "*None*" turns the texture mode and tile factor off and the colour source to "Face".
  f.TextureFileBox()->setCurrentIndex(0);
  emit f.TextureFileBox()->activated(0);
  EXPECT_FALSE(f.TextureModeBox()->isEnabled());
  EXPECT_FALSE(f.TileFactorEdit()->isEnabled());
  EXPECT_EQ(f.UseColorBox()->currentIndex(), 0);
  // The arrow keys step over "*Selected objects*".
  Key(list, Qt::Key_Down);
  EXPECT_EQ(list->currentIndex(), 2);
  EXPECT_TRUE(f.Model().Object(IndexOf(f, "Box"))->Selected);
  Key(list, Qt::Key_Up);
  EXPECT_EQ(list->currentIndex(), 0);
  EXPECT_EQ(f.Model().CountSelObj(), 0);
  // A click on the green triangle in the Select mode shows it in the selector.
  f.Model().Object(IndexOf(f, "Tri"))->RenderMode = rmFaces;
  f.Model().Object(IndexOf(f, "Box"))->RenderMode = rmFaces;
  f.Drawer().Invalidate(false);
  f.View()->update();
  Wait(100);
  const QImage img = s.Shot();
  QPoint green(-1, -1);
  for (int y = 0; y < img.height() && green.x() < 0; y += 3)
    for (int x = 0; x < img.width(); x += 3) {
      const QColor c(img.pixel(x, y));
      if (c.green() > 100 && c.red() < 40 && c.blue() < 40) {
        green = QPoint(x, y) / f.View()->devicePixelRatioF();
        break;
      }
    }
  ASSERT_GE(green.x(), 0) << "no green triangle drawn";
  f.SetManipulMode(mmSelect);
  Mouse(f.View(), QEvent::MouseButtonPress, green + QPoint(2, 3), Qt::LeftButton, Qt::LeftButton);
  Mouse(f.View(), QEvent::MouseButtonRelease, green + QPoint(2, 3), Qt::LeftButton, {});
  EXPECT_EQ(list->currentText(), QStringLiteral("Tri"));
  EXPECT_EQ(f.Model().CountSelObj(), 1);
  EXPECT_EQ(f.focusWidget(), list);  // the selector takes the focus after the pick
  EXPECT_TRUE(s.errors.isEmpty()) << s.errors.join('\n').toStdString();
}

TEST(ViewerObjects, HideDeleteColourAndAdd3DSChangeThePicture) {
  TShown s(1, "two_objects.3ds");
  s.Show();
  TFormViewModel& f = *s.form;
  const QColor bg = f.View()->BgrColor();
  const QImage all = s.Shot();
  // A new diffuse colour for the selection.
  f.Model().AddObjectToSelection(IndexOf(f, "Box"));
  f.AskColor = [](QWidget*, const QColor&) { return QColor(0, 0, 255); };
  f.ChooseMaterialColor(mtDiffuse);
  Wait(100);
  EXPECT_EQ(f.Model().Object(IndexOf(f, "Box"))->Material.Diffuse.Color(), BytesToColor(0, 0, 255));
  EXPECT_GT(ChangedPixels(all, s.Shot()), 50) << "the colour did not reach the picture";
  // Hiding greys the entry and takes the object out of the picture; View All brings it back.
  f.Model().ClearSelection();
  f.SyncObjectPanel();
  Wait(100);
  const QImage coloured = s.Shot();  // without the selection box
  f.Model().AddObjectToSelection(IndexOf(f, "Box"));
  f.HideSelected();
  Wait(100);
  const QImage hidden = s.Shot();
  EXPECT_LT(Differing(hidden, bg), Differing(coloured, bg));
  EXPECT_EQ(f.Model().CountSelObj(), 0);
  const QColor grey = f.ObjectList()->itemData(2, Qt::ForegroundRole).value<QColor>();
  EXPECT_NE(grey, f.ObjectList()->itemData(3, Qt::ForegroundRole).value<QColor>());
  f.ShowAllObjects();
  Wait(100);
  EXPECT_EQ(ChangedPixels(coloured, s.Shot()), 0);
  // Delete asks; "no" keeps the object, "yes" removes it from the list and the picture.
  f.Model().AddObjectToSelection(IndexOf(f, "Tri"));
  int asked = 0;
  f.AskConfirm = [&](QWidget*, const QString&) { return ++asked > 1; };
  f.DeleteSelectedObjects(true);
  EXPECT_EQ(f.Model().ObjectCount(), 2);
  f.DeleteSelectedObjects(true);
  EXPECT_EQ(asked, 2);
  // The Delete key with nothing selected asks to delete every object; "no" keeps them.
  f.Model().ClearSelection();
  f.SyncObjectPanel();
  f.View()->setFocus();
  int askedAll = 0;
  f.AskConfirm = [&](QWidget*, const QString&) { return ++askedAll, false; };
  Key(&f, Qt::Key_Delete);
  EXPECT_EQ(askedAll, 1);
  EXPECT_EQ(f.Model().ObjectCount(), 1);
  EXPECT_EQ(asked, 2);
  EXPECT_EQ(Entries(f.ObjectList()), (QStringList{"*All objects*", "*Selected objects*", "Box"}));
  Wait(100);
  const QImage one = s.Shot();
  EXPECT_GT(ChangedPixels(coloured, one), 20);
  // A 3DS file added (typed without its extension) appears in the list with unique names and in the view,
  // its objects at the texture quality the slider shows.
  auto* quality = f.findChild<QSlider*>(QStringLiteral("TextureQuality"));
  ASSERT_NE(quality, nullptr);
  quality->setValue(int(tqLow));
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::copy(Fixture("two_objects.3ds"), dir.filePath("more.3ds")));
  f.AskFiles3DS = [&](QWidget*, const QString&) {
    return QStringList{dir.filePath("more"), dir.filePath("missing.3ds"), dir.filePath("other.txt")};
  };
  f.AddFiles3DS();
  EXPECT_EQ(Entries(f.ObjectList()), (QStringList{"*All objects*", "*Selected objects*", "Box", "Box#0", "Tri"}));
  for (const auto& o : f.Model().Objects) EXPECT_EQ(o->Material.TexQuality, tqLow) << o->ObjectName.toStdString();
  Wait(100);
  EXPECT_GT(ChangedPixels(one, s.Shot()), 20) << "the added objects are not drawn";
  // With objects selected the Delete key asks first: "no" keeps them all,
  // even after Ctrl+A; Shift+Delete removes the selected ones unasked.
  f.View()->setFocus();
  Key(&f, Qt::Key_A, Qt::ControlModifier, QString(QChar(1)));
  ASSERT_EQ(f.Model().CountSelObj(), 3);
  f.AskConfirm = [&](QWidget*, const QString&) { return ++asked, false; };
  Key(&f, Qt::Key_Delete);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(f.Model().ObjectCount(), 3);
  Key(&f, Qt::Key_Delete, Qt::ShiftModifier);
  EXPECT_EQ(asked, 3);
  EXPECT_EQ(f.Model().ObjectCount(), 0);
  EXPECT_TRUE(s.errors.isEmpty()) << s.errors.join('\n').toStdString();
}

// The terrain object's texture kept under "Texture file 0" comes back on the
// next run (coordinates need an attached image: spherical instead) and is
// stored again by its place in the texture list; a file not listed gives -1.
TEST(ViewerTerrain, StoredTextureComesBackAndIsStoredAgain) {
  TShown s(3, "every_code.m3d", [](QWidget*) { return true; });
  const QString tex = s.dir.filePath("Textures");
  ASSERT_TRUE(QDir().mkpath(tex));
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(tex + "/grass.bmp"));
  ASSERT_TRUE(red.save(tex + "/rock.jpg"));
  s.setup.TexturesDir = tex;
  {
    plovit::TIniFis ini(s.setup.IniFile, false);
    TViewModelSettings st;
    st.TextureFile0 = 3;  // "*None*", "*From Object*", "grass.bmp", "rock.jpg"
    st.TextureMode0 = tgCoordinates;
    st.TileFactor0 = 4;
    st.UseColor0 = false;
    st.Write(ini, 3);
    ini.WriteFormBounds(QString::fromLatin1(kViewModelSection), 96, plovit::TIniRect{10, 10, 1100, 700}, 0);
    ASSERT_TRUE(ini.UpdateFile());
  }
  s.Show();
  const T3DObject* o = s.form->Model().FindObject("PolyFaceMesh1");
  ASSERT_NE(o, nullptr);
  EXPECT_TRUE(o->Material.TextureActive());
  EXPECT_EQ(QFileInfo(o->Material.MaterialFile).fileName(), "rock.jpg");
  EXPECT_EQ(o->Material.TexGeneration, tgSpherical);
  EXPECT_EQ(o->Material.FactMultTex, 4);
  EXPECT_FALSE(o->Material.UseModelColor);
  s.form->close();
  EXPECT_TRUE(plovit::test::PyIniSection(s.setup.IniFile, kViewModelSection).contains("Texture file 0=3"));

  // The same run again, with the texture changed to a file outside the list.
  TShown t(3, "every_code.m3d", [](QWidget*) { return true; });
  QFile::copy(s.setup.IniFile, t.setup.IniFile);
  t.setup.TexturesDir = tex;
  t.Show();
  T3DObject* p = t.form->Model().FindObject("PolyFaceMesh1");
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->Material.TextureActive());
  p->Material.MaterialFile = s.dir.filePath("elsewhere/sand.bmp");
  t.form->close();
  EXPECT_TRUE(plovit::test::PyIniSection(t.setup.IniFile, kViewModelSection).contains("Texture file 0=-1"));
}

// The texture list's "*None*" and "*From Object*" set all four colours of a
// material: black with the model's colours (a silver emission or diffuse
// left over from the texture would wash them out), silver with its texture.
TEST(ViewerObjects, NoneAndFromObjectSetEveryColourOfTheMaterial) {
  TShown s(3, "every_code.m3d", [](QWidget*) { return true; });
  const QString tex = s.dir.filePath("Textures");
  ASSERT_TRUE(QDir().mkpath(tex));
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(tex + "/grass.bmp"));
  s.setup.TexturesDir = tex;
  {
    plovit::TIniFis ini(s.setup.IniFile, false);
    TViewModelSettings st;
    st.TextureFile0 = 2;
    st.TextureMode0 = tgStretch;
    st.UseColor0 = false;
    st.Write(ini, 3);
    ASSERT_TRUE(ini.UpdateFile());
  }
  s.Show();
  TFormViewModel& f = *s.form;
  const int at = f.Model().FindObjectIdx("PolyFaceMesh1");
  ASSERT_GE(at, 0);
  const TMaterial& m = f.Model().Object(at)->Material;
  ASSERT_TRUE(m.TextureActive());
  f.ObjectList()->setCurrentIndex(f.ObjectList()->findText("PolyFaceMesh1"));
  emit f.ObjectList()->activated(f.ObjectList()->currentIndex());
  ASSERT_TRUE(f.Model().Object(at)->Selected);
  const struct {
    int entry;
    float channel;
    bool textured;
  } steps[] = {{0, 0.f, false}, {1, 192 / 255.f, true}, {0, 0.f, false}};
  for (const auto& st : steps) {
    f.TextureFileBox()->setCurrentIndex(st.entry);
    emit f.TextureFileBox()->activated(st.entry);
    EXPECT_EQ(m.TextureActive(), st.textured) << st.entry;
    EXPECT_EQ(m.UseModelColor, !st.textured) << st.entry;
    for (const TMaterialProperties* p : {&m.Diffuse, &m.Ambient, &m.Specular, &m.Emission}) {
      EXPECT_NEAR(p->Vector.Red, st.channel, 1e-3) << st.entry;
      EXPECT_NEAR(p->Vector.Blue, st.channel, 1e-3) << st.entry;
    }
  }
  EXPECT_TRUE(s.errors.isEmpty()) << s.errors.join('\n').toStdString();
}

// A texture given to the selection goes to the objects in the order they
// were selected: a file gone from the texture folder leaves the first
// selected object as it was and gives "*None*" to the ones after it.
TEST(ViewerObjects, ATextureGoesToTheSelectionInTheOrderItWasSelected) {
  TShown s(1, "two_objects.3ds");
  const QString tex = s.dir.filePath("Textures");
  ASSERT_TRUE(QDir().mkpath(tex));
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(tex + "/grass.bmp"));
  s.setup.TexturesDir = tex;
  s.Show();
  TFormViewModel& f = *s.form;
  T3DModel& model = f.Model();
  ASSERT_EQ(model.ObjectCount(), 2);
  const int grass = f.TextureFileBox()->findText("grass.bmp");
  ASSERT_EQ(grass, 2);
  ASSERT_TRUE(QFile::remove(tex + "/grass.bmp"));
  for (int i = 0; i < 2; ++i) model.Object(i)->Material.UseModelColor = false;
  model.ClearSelection();
  model.AddObjectToSelection(1);
  model.AddObjectToSelection(0);
  f.ObjectList()->setCurrentIndex(1);  // "*Selected objects*"
  f.TextureFileBox()->setCurrentIndex(grass);
  emit f.TextureFileBox()->activated(grass);
  EXPECT_FALSE(model.Object(1)->Material.UseModelColor) << "selected first: left as it was";
  EXPECT_TRUE(model.Object(0)->Material.UseModelColor) << "selected after: no texture";
  EXPECT_FALSE(model.Object(0)->Material.HasTexture);
  EXPECT_EQ(f.TextureFileBox()->currentIndex(), 0);
  EXPECT_TRUE(f.OptionsPanel()->isEnabled());
}

// The model's properties list every texture loaded once, however many
// objects wear it.
TEST(ViewerObjects, PropertiesListEachLoadedTextureOnce) {
  TShown s(2, "every_code.m3d");
  const QString tex = s.dir.filePath("Textures");
  ASSERT_TRUE(QDir().mkpath(tex));
  QImage red(16, 16, QImage::Format_RGB32);
  red.fill(Qt::red);
  ASSERT_TRUE(red.save(tex + "/grass.bmp"));
  s.setup.TexturesDir = tex;
  s.Show();
  TFormViewModel& f = *s.form;
  f.ObjectList()->setCurrentIndex(0);
  emit f.ObjectList()->activated(0);
  const int grass = f.TextureFileBox()->findText("grass.bmp");
  ASSERT_EQ(grass, 2);
  f.TextureFileBox()->setCurrentIndex(grass);
  emit f.TextureFileBox()->activated(grass);
  int wearing = 0;
  for (const auto& o : f.Model().Objects) wearing += o->Material.TextureActive();
  ASSERT_GT(wearing, 1);
  QString listed;
  QTimer::singleShot(0, [&] {
    auto* d = qobject_cast<TFormModelProp*>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    const QWidget* page = d->findChild<QWidget*>("PageModel");
    ASSERT_TRUE(page);
    listed = page->findChild<QPlainTextEdit*>()->toPlainText();
    d->reject();
  });
  f.ShowProperties();
  EXPECT_EQ(listed.split('\n').size(), 1) << listed.toStdString();
  EXPECT_TRUE(listed.endsWith("grass.bmp")) << listed.toStdString();
}

// A DPI change while the window runs: the panel and the toolbar take the new
// sizes, the view still draws the model, and back again.
TEST(ViewerWindow, DpiChangeWhileRunningRescalesAndKeepsDrawing) {
  TShown s(1, "two_objects.3ds");
  s.Show();
  const QColor bg = s.form->View()->BgrColor();
  ASSERT_GT(Differing(s.Shot(), bg), 200);
  const int dpi = s.form->logicalDpiX();
  EXPECT_EQ(s.form->OptionsPanel()->width(), ViewerPanelWidth(dpi));
  QScreen* scr = s.form->windowHandle()->screen();
  emit scr->logicalDotsPerInchChanged(dpi * 1.5);
  Wait(200);
  EXPECT_EQ(s.form->OptionsPanel()->width(), ViewerPanelWidth(qRound(dpi * 1.5)));
  EXPECT_GT(s.form->ToolBar()->iconSize().width(), 23);
  EXPECT_GT(Differing(s.Shot(), bg), 200);
  emit scr->logicalDotsPerInchChanged(dpi);
  Wait(200);
  EXPECT_EQ(s.form->OptionsPanel()->width(), ViewerPanelWidth(dpi));
  EXPECT_EQ(s.form->ToolBar()->iconSize(), QSize(23, 19));
  EXPECT_GT(Differing(s.Shot(), bg), 200);
}

namespace {
// Runs the program's events until done holds (10 s at most).
bool WaitFor(const std::function<bool()>& done) {
  QElapsedTimer t;
  t.start();
  while (!done() && t.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  return done();
}
// The box of the pixels that differ from the background.
QRect DrawnBox(const QImage& img, QColor bg) {
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c(img.pixel(x, y));
      if (std::abs(c.red() - bg.red()) + std::abs(c.green() - bg.green()) + std::abs(c.blue() - bg.blue()) > 60)
        box |= QRect(x, y, 1, 1);
    }
  return box;
}
}  // namespace

// A texture found nowhere is asked for once: the objects that use it, a
// second file using it and a new OpenGL context (full screen and back) draw
// without it and ask nothing more.
TEST(ViewerWindow, AMissingTextureIsAskedForOnce) {
  TShown s(1, "two_objects.3ds");
  s.form = std::make_unique<TFormViewModel>(s.setup);
  QStringList asked;
  s.form->Textures().AskFile = [&](const QString& start) {
    asked << QFileInfo(start).fileName();
    return QString();
  };
  s.form->show();
  ASSERT_TRUE(WaitFor([&] { return s.form->Loaded() && s.form->View()->Initialized(); }));
  EXPECT_EQ(asked, QStringList{"brick.png"});
  QTemporaryDir dir;
  ASSERT_TRUE(QFile::copy(Fixture("two_objects.3ds"), dir.filePath("more.3ds")));
  s.form->AskFiles3DS = [&](QWidget*, const QString&) { return QStringList{dir.filePath("more.3ds")}; };
  s.form->AddFiles3DS();
  s.form->ToggleFullScreen();
  ASSERT_TRUE(WaitFor([&] { return s.form->isFullScreen(); }));
  s.form->ToggleFullScreen();
  ASSERT_TRUE(WaitFor([&] { return !s.form->isFullScreen(); }));
  EXPECT_EQ(asked, QStringList{"brick.png"});
  EXPECT_GT(Differing(s.Shot(), s.form->View()->BgrColor()), 200) << "the objects are drawn without it";
  EXPECT_TRUE(s.errors.isEmpty()) << s.errors.join('\n').toStdString();
}

// The model is fitted into the view when it is loaded, in a narrow view and
// in a wide one: it touches no edge and fills most of the view's narrower
// side.
TEST(ViewerWindow, TheModelIsFittedIntoTheViewOnLoad) {
  for (const QSize view : {QSize(260, 620), QSize(900, 400)}) {
    SCOPED_TRACE(view.width());
    TShown s(1, "two_objects.3ds");
    s.form = std::make_unique<TFormViewModel>(s.setup);
    s.form->Textures().AskFile = [](const QString&) { return QString(); };
    s.form->resize(view + QSize(ViewerPanelWidth(s.form->logicalDpiX()), 0));
    s.form->show();
    ASSERT_TRUE(WaitFor([&] { return s.form->Loaded() && s.form->View()->Initialized(); }));
    const QImage img = s.Shot();
    const QRect box = DrawnBox(img, s.form->View()->BgrColor());
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(img.rect().adjusted(1, 1, -1, -1).contains(box)) << box.x() << ' ' << box.y() << ' ' << box.width() << 'x'
                                                                 << box.height() << " in " << img.width() << 'x'
                                                                 << img.height();
    EXPECT_GT(std::max(double(box.width()) / img.width(), double(box.height()) / img.height()), 0.6);
  }
}

// The viewer and its two dialogs hold every control, menu item and key of
// their table (tests/data/viewer_window_controls.txt); a click on the logo
// shows the about box, and the report's menu copies only a selection.
TEST(ViewerWindow, EveryControlOfTheTables) {
  const QString table = plovit::test::TestDataDir() + "/data/viewer_window_controls.txt";
  TShown s(1, "two_objects.3ds");
  TFormViewModel form(s.setup);
  QStringList missing = plovit::test::controls::Missing(&form, table, "TFormViewModel", "TFormViewModel");
  {
    TFormSizeSetup size(&form, 1920, 1080);
    missing << plovit::test::controls::Missing(&size, table, "TFormSizeSetup", "TFormViewModel");
    TFormModelProp prop(&form);
    missing << plovit::test::controls::Missing(&prop, table, "TFormModelProp", "TFormViewModel");
  }
  EXPECT_TRUE(missing.isEmpty()) << "not in the windows:\n" << missing.join(u'\n').toStdString();
  // The general menu's items in their order ("-": a separator).
  QStringList general;
  for (QAction* a : form.GeneralMenu()->actions()) general << (a->isSeparator() ? QStringLiteral("-") : a->text());
  EXPECT_EQ(general.join(u'|'), "Record movie|Stop record|Save image|Add 3DS object|-|Rotate|Pan|Zoom|Select|-|"
                                "Select All|View All|Delete All|Hide BreakLines|-|View workspace|View axes|"
                                "Viewport Size|Background Color|-|View full screen|-|Properties");

  QWidget* logo = form.findChild<QWidget*>("ImageSigla");
  ASSERT_TRUE(logo);
  int about = 0;
  form.ShowAbout = [&](QWidget* over) { about += over == &form; };
  for (const Qt::MouseButton b : {Qt::LeftButton, Qt::RightButton}) {
    QMouseEvent e(QEvent::MouseButtonRelease, QPointF(2, 2), logo->mapToGlobal(QPointF(2, 2)), b, Qt::NoButton,
                  Qt::NoModifier);
    QApplication::sendEvent(logo, &e);
  }
  EXPECT_EQ(about, 1);

  QMenu* menu = form.ReportMenu();
  form.Report()->setPlainText("Volum: 12.5 mc");
  const auto item = [&](const char* text) {
    for (QAction* a : menu->actions())
      if (a->text() == QLatin1String(text)) return a;
    return static_cast<QAction*>(nullptr);
  };
  ASSERT_TRUE(item("Copy") && item("Select all") && item("Cut") && item("Paste") && item("Delete"));
  emit menu->aboutToShow();
  EXPECT_FALSE(item("Copy")->isEnabled()) << "nothing selected";
  item("Select all")->trigger();
  emit menu->aboutToShow();
  ASSERT_TRUE(item("Copy")->isEnabled());
  QApplication::clipboard()->clear();
  item("Copy")->trigger();
  EXPECT_EQ(QApplication::clipboard()->text(), "Volum: 12.5 mc");
  for (const char* off : {"Cut", "Paste", "Delete"}) EXPECT_FALSE(item(off)->isEnabled()) << off;
}

// The general menu in each state: recording (only Stop of the recording
// items, no size, no full screen), paused by the menu itself, and idle.
TEST(ViewerWindow, TheGeneralMenuFollowsTheRecording) {
  TShown s(1, "two_objects.3ds");
  s.Show();
  QTemporaryDir out;
  s.form->AskVideoName = [&](QWidget*, const QString&) { return out.filePath("fly"); };
  s.form->AskCodec = [](QWidget*, uint32_t& codec, uint32_t& q) {
    codec = kCodecMJPG;
    q = 9000;
    return true;
  };
  QMenu* menu = s.form->GeneralMenu();
  const auto item = [&](const char* text) {
    for (QAction* a : menu->actions())
      if (a->text() == QLatin1String(text)) return a;
    ADD_FAILURE() << text;
    return static_cast<QAction*>(nullptr);
  };
  const char* items[] = {"Record movie", "Stop record", "Save image", "Viewport Size", "View full screen"};
  struct State {
    const char* name;
    std::function<void()> set;
    std::vector<bool> on;
  } states[] = {
      {"idle", [] {}, {true, false, true, true, true}},
      {"recording", [&] {
         s.form->StartRecording();
         ASSERT_TRUE(s.form->RecordingOpen()) << s.errors.join('\n').toStdString();
       },
       {false, true, false, false, false}},
      {"stopped", [&] { s.form->StopRecording(); }, {true, false, true, true, true}},
  };
  for (State& st : states) {
    SCOPED_TRACE(st.name);
    st.set();
    emit menu->aboutToShow();
    std::vector<bool> now;
    for (const char* t : items) now.push_back(item(t) && item(t)->isEnabled());
    EXPECT_EQ(now, st.on);
    emit menu->aboutToHide();
    Wait(50);
  }
  EXPECT_FALSE(s.form->RecordingOpen());
}

// The two real spin edits step by their wheel steps (5 and 1, not their
// arrow steps); the floating buttons stay up while the pointer is on them and
// out of sight while a recording runs; Delete with nothing selected deletes
// every object once the user agrees.
TEST(ViewerWindow, WheelStepsFloatingButtonsAndDeleteAll) {
  TShown s(1, "two_objects.3ds");
  s.Show();
  TFormViewModel& f = *s.form;
  const auto wheel = [](QWidget* w, int dy) {
    const QPointF at(w->width() / 2.0, w->height() / 2.0);
    QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, dy), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                  false);
    QApplication::sendEvent(w, &e);
  };
  auto* distance = f.findChild<QDoubleSpinBox*>(QStringLiteral("ViewingDistance"));
  ASSERT_NE(distance, nullptr);
  QDoubleSpinBox* z = f.ZScaleEdit();
  const struct {
    QDoubleSpinBox* box;
    double start, towards, away;
  } edits[] = {{distance, 20, 25, 20}, {z, 1, 2, 1}};
  for (const auto& e : edits) {
    SCOPED_TRACE(e.box->objectName().toStdString());
    e.box->setValue(e.start);
    wheel(e.box, -120);  // towards the user: up by the wheel step
    EXPECT_DOUBLE_EQ(e.box->value(), e.towards);
    EXPECT_EQ(f.focusWidget(), e.box);
    wheel(e.box, 120);
    EXPECT_DOUBLE_EQ(e.box->value(), e.away);
  }
  // The pointer on the floating tool bar stops its auto-hide; leaving it starts it again.
  f.ShowOptionsPanel(false);
  ASSERT_TRUE(f.FloatTimer().isActive());
  QEvent enter(QEvent::Enter), leave(QEvent::Leave);
  QApplication::sendEvent(f.ToolBar(), &enter);
  EXPECT_FALSE(f.FloatTimer().isActive());
  EXPECT_TRUE(f.ToolBar()->isVisible());
  QApplication::sendEvent(f.ToolBar(), &leave);
  EXPECT_TRUE(f.FloatTimer().isActive());
  // While a recording runs the pointer near them does not bring them back.
  QTemporaryDir out;
  f.AskVideoName = [&](QWidget*, const QString&) { return out.filePath("fly"); };
  f.AskCodec = [](QWidget*, uint32_t& codec, uint32_t& q) {
    codec = kCodecMJPG;
    q = 9000;
    return true;
  };
  f.StartRecording();
  ASSERT_TRUE(f.RecordingOpen()) << s.errors.join('\n').toStdString();
  f.OnFloatTimer();
  ASSERT_FALSE(f.ToolBar()->isVisible());
  TGLbox* v = f.View();
  const QPoint nearBar = v->mapFrom(&f, f.ToolBar()->geometry().bottomLeft() + QPoint(-15, 15));
  Mouse(v, QEvent::MouseMove, nearBar, Qt::NoButton, {});
  EXPECT_FALSE(f.ToolBar()->isVisible());
  f.StopRecording();
  Mouse(v, QEvent::MouseMove, nearBar, Qt::NoButton, {});
  EXPECT_TRUE(f.ToolBar()->isVisible());
  f.ShowOptionsPanel(true);
  // Delete with nothing selected asks once, and "yes" empties the model.
  ASSERT_GT(f.Model().ObjectCount(), 0);
  f.Model().ClearSelection();
  f.SyncObjectPanel();
  int asked = 0;
  f.AskConfirm = [&](QWidget*, const QString&) { return ++asked, true; };
  v->setFocus();
  Key(&f, Qt::Key_Delete);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(f.Model().ObjectCount(), 0);
  EXPECT_EQ(f.ObjectList()->count(), 2);  // the two fixed entries
  EXPECT_TRUE(s.errors.isEmpty()) << s.errors.join('\n').toStdString();
}

// By the viewer's mode: OK only where a run waits for it (Cancel reads
// Close elsewhere), the volume report only for volumes, the break-line item
// only for a terrain model.
// Once the model is loaded the object selector has the focus when the panel
// shows it; with the panel hidden the focus stays on "Ok".
TEST(ViewerWindow, TheLoadedModelGivesTheObjectSelectorTheFocus) {
  for (const bool panel : {true, false}) {
    SCOPED_TRACE(panel);
    TShown s(3, "every_code.m3d", [](QWidget*) { return true; });
    {
      QFile ini(s.setup.IniFile);
      ASSERT_TRUE(ini.open(QIODevice::WriteOnly));
      ini.write(panel ? "[FormViewModel setting]\r\nShowOptPanel=1\r\n" : "[FormViewModel setting]\r\nShowOptPanel=0\r\n");
    }
    s.Show();
    ASSERT_TRUE(s.form->Loaded());
    ASSERT_EQ(s.form->OptionsPanelShown(), panel);
    QWidget* want = panel ? static_cast<QWidget*>(s.form->ObjectList())
                          : s.form->findChild<QPushButton*>("BtnOk");
    EXPECT_EQ(s.form->focusWidget(), want)
        << (s.form->focusWidget() ? s.form->focusWidget()->objectName().toStdString() : std::string("none"));
    // Enter in the selector still presses "Ok".
    Key(s.form->focusWidget(), Qt::Key_Return);
    EXPECT_FALSE(s.form->isVisible()) << "Enter did not press Ok";
    s.form->close();
  }
}

// The window in the fonts of the font settings: the option-dialog font for
// the window, the window font for its buttons, the report font for the volume
// report, the four groups with bold captions over plain controls.
TEST(ViewerWindow, TakesTheFontsOfTheFontSettings) {
  plovit::frame::TIniFonts& fonts = plovit::frame::IniFonts();
  const plovit::frame::TIniFonts before = fonts;
  struct TRestore {
    const plovit::frame::TIniFonts& kept;
    ~TRestore() { plovit::frame::IniFonts() = kept; }
  } restore{before};
  fonts.winFontName = QStringLiteral("Liberation Serif");
  fonts.winFontSize = 12;
  fonts.optFontSize = 11;
  fonts.rapFontName = QStringLiteral("DejaVu Sans Mono");
  fonts.rapFontSize = 10;
  TShown s(4, "vol_both.vol", [](QWidget*) { return true; });
  s.Show();
  TFormViewModel& f = *s.form;
  EXPECT_EQ(f.font().family(), QStringLiteral("Liberation Serif"));
  EXPECT_EQ(f.font().pointSize(), 11);
  auto* ok = f.findChild<QPushButton*>("BtnOk");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->font().pointSize(), 12) << "the buttons in the window font";
  auto* report = f.findChild<QWidget*>("VolumeReport");
  ASSERT_TRUE(report);
  EXPECT_EQ(report->font().family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(report->font().pointSize(), 10);
  int groups = 0;
  for (QGroupBox* g : f.findChildren<QGroupBox*>()) {
    ++groups;
    EXPECT_TRUE(g->font().bold()) << g->title().toStdString();
    for (QWidget* c : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
      EXPECT_FALSE(c->font().bold()) << g->title().toStdString() << " " << c->objectName().toStdString();
  }
  EXPECT_EQ(groups, 4);
}

TEST(ViewerWindow, TheButtonsAndTheReportFollowTheMode) {
  struct Case {
    int mode;
    const char* fixture;
    bool ok, report, breakLines;
  } cases[] = {{1, "two_objects.3ds", false, false, false},
               {3, "every_code.m3d", true, false, true},
               {4, "vol_both.vol", true, true, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    TShown s(c.mode, c.fixture, [](QWidget*) { return true; });
    s.Show();
    auto* ok = s.form->findChild<QPushButton*>("BtnOk");
    auto* cancel = s.form->findChild<QPushButton*>("BtnCancel");
    auto* report = s.form->findChild<QWidget*>("VolumeReport");
    ASSERT_TRUE(ok && cancel && report);
    EXPECT_EQ(ok->isEnabled(), c.ok);
    EXPECT_EQ(cancel->text().remove(u'&') == QStringLiteral("Close"), !c.ok) << cancel->text().toStdString();
    EXPECT_EQ(report->isVisibleTo(s.form.get()), c.report);
    QAction* hide = nullptr;
    for (QAction* a : s.form->GeneralMenu()->actions())
      if (a->text() == QLatin1String("Hide BreakLines")) hide = a;
    ASSERT_TRUE(hide);
    EXPECT_EQ(hide->isVisible(), c.breakLines);
    s.form->close();
  }
}
