// The viewer window in this process on an Xvfb display: navigation by
// synthesized mouse and key events, full screen and back with the model
// still drawn, the Z scale and projection moving a reference point, and the
// files a terrain run leaves with OK or Cancel.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QTextEdit>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QThread>
#include <QMenu>
#include <QToolBar>
#include <QWindow>

#include "FrmModelProp.h"
#include "FrmViewModel.h"
#include "PlovitTest.h"
#include "TestDataDir.h"

using namespace plovit::viewer3d;
using namespace plovit::viewer3d::gui;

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
  // Ctrl+A selects all, Escape clears the selection.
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
  const QList<QAction*> items = s.form->GeneralMenu()->actions();
  EXPECT_FALSE(items[0]->isChecked());
  EXPECT_TRUE(items[2]->isChecked());
  EXPECT_EQ(items[9]->isChecked(), s.form->Model().DrawGrid);
  // The properties' OpenGL page reads the live context.
  v->makeCurrent();
  const TGLCaps caps = QueryGLCaps();
  v->doneCurrent();
  EXPECT_FALSE(caps.Vendor.isEmpty());
  EXPECT_GT(caps.MaxTexSize, 0);
  EXPECT_GE(caps.MaxNameStack, 64);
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

TEST(ViewerWindow, VolumeReportAndUnreadableFile) {
  TShown s(4, "vol_both.vol", [](QWidget*) { return true; });
  s.setup.Report.VolUnit = "mc";
  s.Show();
  EXPECT_TRUE(s.form->Model().ObjectExists("VOL+"));
  const QStringList lines = s.form->Report()->toPlainText().split('\n');
  ASSERT_EQ(lines.size(), 7);
  EXPECT_TRUE(lines[1].endsWith("= +12.50 mc")) << lines[1].toStdString();
  EXPECT_TRUE(lines[4].endsWith("= -3.00 mc")) << lines[4].toStdString();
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
