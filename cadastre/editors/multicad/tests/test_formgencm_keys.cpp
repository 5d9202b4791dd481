// Each access key of the multiple-cadastre editor reaches one control, with
// the options panel shut and open, and while a check runs (the check button
// then reads "Opriţi execuţia").
#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QMouseEvent>
#include <QToolButton>
#include <QWindow>

#include "AccessKeys.h"
#include "CMTestKit.h"
#include "FormCheckTabCM.h"
#include "FrmGenCMParts.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

using FormGenCMKeys = cmtest::CMFixture;

TEST_F(FormGenCMKeys, NoTwoControlsShareAnAccessKey) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  auto* options = form.findChild<QToolButton*>(QStringLiteral("ImageMenu"));
  auto* check = form.findChild<QToolButton*>(QStringLiteral("ToolButtonCheckDataCM"));
  ASSERT_TRUE(options && check);
  // Both captions are the panel's own; each press of the key moves the focus
  // on to the next of the two lists.
  const QStringList twoLists = {QString::fromUtf8("Alt+P: Ti&p operaţiune cadastrală* | Tipul &primului imobil*")};
  EXPECT_EQ(test::keys::SharedAccessKeys(&form, twoLists), QStringList()) << test::keys::AccessKeysText(&form);
  options->setChecked(true);
  QApplication::processEvents();
  EXPECT_EQ(test::keys::SharedAccessKeys(&form, twoLists), QStringList()) << test::keys::AccessKeysText(&form);
  options->setChecked(false);
  BeginProcessCM(check, 1);
  EXPECT_EQ(test::keys::SharedAccessKeys(&form, twoLists), QStringList()) << test::keys::AccessKeysText(&form);
  EndProcessCM(check, 0);
}

// Back from a file dialog whose name was typed, the window may hold the
// desktop's focus while its widgets count it as inactive; the first click
// in it makes it active again, so the table hears the keys typed next.
TEST_F(FormGenCMKeys, AClickGivesBackTheActivationAWindowWasLeftWithout) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  form.activateWindow();
  QElapsedTimer waited;
  waited.start();
  while (!form.isActiveWindow() && waited.elapsed() < 10000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(form.isActiveWindow());
  QWindow* handle = form.windowHandle();
  ASSERT_EQ(QGuiApplication::focusWindow(), handle);
  // The focus left with the window, the widgets told it is inactive.
  QApplication::setActiveWindow(nullptr);
  ASSERT_FALSE(form.isActiveWindow());
  ASSERT_EQ(QGuiApplication::focusWindow(), handle);
  auto* grid = form.findChild<QWidget*>(QStringLiteral("XStringGridParc"));
  ASSERT_TRUE(grid);
  const QPointF at = grid->mapTo(&form, grid->rect().center());
  QMouseEvent press(QEvent::MouseButtonPress, at, form.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, form.mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(handle, &release);
  EXPECT_TRUE(form.isActiveWindow());
  EXPECT_EQ(QApplication::activeWindow(), &form);
}

}  // namespace
}  // namespace plovit::cadastre::gui
