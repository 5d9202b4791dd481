#include "../../cadlink/tests/CadHostProcess.h"
#include "CadBehindFixture.h"
#include "FormAboutBox.h"

using namespace plovit;
using namespace plovit::frame;
using plovit::test::CadHostProcess;

namespace {

class CadBehindMainFormTest : public plovit::test::CadBehindFixture {
 protected:
  void SetUp() override {
    CadBehindFixture::SetUp();
    ASSERT_TRUE(InstallCadBehindMainFormHook());  // once is enough, twice does no harm
  }
};

// Whichever form is activated, dialog or main form, the CAD of the command
// line ends up right behind the main form, neither moved nor activated, and
// the activated form stays active.
TEST_F(CadBehindMainFormTest, ActivatedFormsKeepTheCadRightBehindTheMainForm) {
  auto mainWindow = BusWindow::Register("TFormMain", "Plovit");
  ASSERT_NE(mainWindow, nullptr);
  CadHostProcess cad(dir, QStringLiteral("AutoCAD 2024 - [a.dwg]"));
  ASSERT_NE(cad.Handle(), 0u);
  ASSERT_TRUE(RequestPlaceWindow(cad.Handle(), QRect(10, 10, 1200, 800)));
  auto other = BusWindow::Register("TOther", "other");
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(Order(), (std::vector<WindowHandle>{other->Handle(), cad.Handle(), mainWindow->Handle()}));

  QWidget mainForm, dialog;
  ui::SetMainForm(&mainForm);
  ui::SetMainFormWindow(mainWindow->Handle());
  CadWndParam = cad.Handle();

  const std::vector<WindowHandle> behindMain{other->Handle(), mainWindow->Handle(), cad.Handle()};
  EXPECT_EQ(ActivateAndWait(dialog, behindMain), behindMain);
  EXPECT_EQ(QApplication::activeWindow(), &dialog);
  EXPECT_TRUE(cad.Transcript().contains(QStringLiteral("window put behind %1").arg(mainWindow->Handle())));

  // The CAD comes to the front over the main form; activating the main form
  // puts it back behind.
  mainWindow->RaiseInOrder();
  ASSERT_TRUE(RequestActivateWindow(cad.Handle()));
  ASSERT_EQ(Order(), (std::vector<WindowHandle>{cad.Handle(), mainWindow->Handle(), other->Handle()}));
  const std::vector<WindowHandle> mainFront{mainWindow->Handle(), cad.Handle(), other->Handle()};
  EXPECT_EQ(ActivateAndWait(mainForm, mainFront), mainFront);
  EXPECT_EQ(QApplication::activeWindow(), &mainForm);
  EXPECT_EQ(cad.Rect(), QRect(10, 10, 1200, 800));
}

// Without a CAD window, or without a main form on the bus, an activation
// leaves the window order alone and says nothing.
TEST_F(CadBehindMainFormTest, NothingHappensWithoutCadOrMainForm) {
  auto mainWindow = BusWindow::Register("TFormMain", "Plovit");
  ASSERT_NE(mainWindow, nullptr);
  CadHostProcess cad(dir, QStringLiteral("AutoCAD 2024 - [a.dwg]"));
  ASSERT_NE(cad.Handle(), 0u);
  const std::vector<WindowHandle> start = Order();
  ASSERT_EQ(start, (std::vector<WindowHandle>{cad.Handle(), mainWindow->Handle()}));
  QWidget mainForm;
  struct Case {
    WindowHandle cadParam;
    QWidget* form;
    WindowHandle formWindow;
  } cases[] = {{0, &mainForm, mainWindow->Handle()},
               {cad.Handle(), nullptr, mainWindow->Handle()},
               {cad.Handle(), &mainForm, 0},
               {0x7FFFFFF0u, &mainForm, mainWindow->Handle()}};  // a CAD that is gone
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(n++);
    CadWndParam = c.cadParam;
    ui::SetMainForm(c.form);
    ui::SetMainFormWindow(c.formWindow);
    QWidget dialog;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ActivateAndWait(dialog, {}), start);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
  EXPECT_FALSE(cad.Transcript().contains(QStringLiteral("put behind")));
}

// The about box shown for the CAD on its own is the run's main form: when it
// becomes active the CAD goes right behind it.
TEST_F(CadBehindMainFormTest, AboutBoxOfTheCadIsTheMainForm) {
  CadHostProcess cad(dir, QStringLiteral("AutoCAD 2024 - [a.dwg]"));
  ASSERT_NE(cad.Handle(), 0u);
  CadWndParam = cad.Handle();
  frame::AboutTexts().cadWindow = cad.Handle();
  {
    frame::TFormAboutBox box;
    frame::AboutTexts().cadWindow = 0;
    ASSERT_EQ(ui::MainForm(), &box);
    const WindowHandle boxWindow = ui::MainFormWindow();
    ASSERT_NE(boxWindow, 0u);
    ASSERT_TRUE(RequestActivateWindow(cad.Handle()));
    ASSERT_EQ(Order(), (std::vector<WindowHandle>{cad.Handle(), boxWindow}));
    const std::vector<WindowHandle> behindBox{boxWindow, cad.Handle()};
    EXPECT_EQ(ActivateAndWait(box, behindBox), behindBox);
  }
  EXPECT_EQ(ui::MainForm(), nullptr);
}

}  // namespace
