// A dialog a run shows for the CAD of the command line is the run's main form:
// whenever it becomes active the CAD goes right behind it; closed, it gives
// the place up; without a CAD nothing is registered or moved.
#include "../../cadlink/tests/CadHostProcess.h"
#include "../../frame/tests/CadBehindFixture.h"
#include "FormEditCod.h"
#include "CommandTable.h"
#include "FormMsgIni.h"
#include "RunMainForm.h"

#include <QDialog>
#include <QFile>
#include <QTimer>
#include <algorithm>

using namespace plovit;
using plovit::test::CadHostProcess;

namespace {

class RunMainFormTest : public plovit::test::CadBehindFixture {
 protected:
  QString codFile;
  void SetUp() override {
    CadBehindFixture::SetUp();
    fileeditors::EditCod() = fileeditors::TEditCodState{};
    fileeditors::EditorsIniFile() = dir.filePath("Plovit.ini");
    codFile = dir.filePath("p.cod");
    QFile f(codFile);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Group>Roads\nR1=Road=10=lin=dash=0\n");
    f.close();
    fileeditors::EditCod().fileName = codFile;
  }
  void TearDown() override {
    fileeditors::EditCod() = fileeditors::TEditCodState{};
    CadBehindFixture::TearDown();
  }
};

// The point-code editor opened for the CAD: on the bus and the main form while
// shown, the CAD right behind it once it is active, neither moved nor
// activated; closed, it is no longer the main form.
TEST_F(RunMainFormTest, CodeEditorOfTheCadKeepsTheCadRightBehindIt) {
  CadHostProcess cad(dir, QStringLiteral("AutoCAD 2024 - [a.dwg]"));
  ASSERT_NE(cad.Handle(), 0u);
  ASSERT_TRUE(RequestPlaceWindow(cad.Handle(), QRect(10, 10, 1200, 800)));
  CadWndParam = cad.Handle();
  fileeditors::EditCod().cadWindow = cad.Handle();
  {
    fileeditors::TFormEditCod form;
    ASSERT_EQ(ui::MainForm(), &form);
    const WindowHandle formWindow = ui::MainFormWindow();
    ASSERT_NE(formWindow, 0u);
    // The editor's own bus window, the one the CAD was told about: no second one.
    EXPECT_EQ(Order().size(), 2u);
    ASSERT_TRUE(RequestActivateWindow(cad.Handle()));
    ASSERT_EQ(Order(), (std::vector<WindowHandle>{cad.Handle(), formWindow}));
    const std::vector<WindowHandle> behindForm{formWindow, cad.Handle()};
    EXPECT_EQ(ActivateAndWait(form, behindForm), behindForm);
    EXPECT_EQ(QApplication::activeWindow(), &form);
    EXPECT_TRUE(cad.Transcript().contains(QStringLiteral("window put behind %1").arg(formWindow)));
    EXPECT_EQ(cad.Rect(), QRect(10, 10, 1200, 800));

    form.reject();
    EXPECT_EQ(ui::MainForm(), nullptr);
    EXPECT_EQ(ui::MainFormWindow(), 0u);
    // Shown again it takes the place back.
    form.show();
    EXPECT_EQ(ui::MainForm(), &form);
    EXPECT_EQ(ui::MainFormWindow(), formWindow);
  }
  EXPECT_EQ(ui::MainForm(), nullptr);
  EXPECT_EQ(ui::MainFormWindow(), 0u);
  EXPECT_EQ(Order(), (std::vector<WindowHandle>{cad.Handle()}));
}

// Without a CAD on the command line (none, or one that is gone) the editor is
// neither registered nor the main form, and an activation moves nothing. A
// form that is already the main form keeps the place.
TEST_F(RunMainFormTest, WithoutCadOrWithAMainFormNothingChanges) {
  CadHostProcess cad(dir, QStringLiteral("AutoCAD 2024 - [a.dwg]"));
  ASSERT_NE(cad.Handle(), 0u);
  const std::vector<WindowHandle> start{cad.Handle()};
  ASSERT_EQ(Order(), start);
  for (const WindowHandle param : {WindowHandle(0), WindowHandle(0x7FFFFFF0u)}) {
    SCOPED_TRACE(param);
    CadWndParam = param;
    fileeditors::EditCod().cadWindow = param;
    fileeditors::TFormEditCod form;
    EXPECT_FALSE(frame::MakeRunMainForm(&form, QStringLiteral("TFormEditCod")));
    EXPECT_EQ(ui::MainForm(), nullptr);
    testing::internal::CaptureStderr();
    EXPECT_EQ(ActivateAndWait(form, {}), start);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  }
  EXPECT_FALSE(cad.Transcript().contains(QStringLiteral("put behind")));

  CadWndParam = cad.Handle();
  QWidget other;
  ui::SetMainForm(&other);
  ui::SetMainFormWindow(0);
  QWidget dialog;
  EXPECT_FALSE(frame::MakeRunMainForm(&dialog, QStringLiteral("TFormMsgIni")));
  EXPECT_EQ(ui::MainForm(), &other);
  EXPECT_EQ(Order(), start);  // nothing registered
}

// The first-installation message run for the CAD is the main form, on the bus,
// while it is shown, and gives both up when it closes.
TEST_F(RunMainFormTest, FirstInstallationMessageIsTheMainFormWhileShown) {
  CadHostProcess cad(dir, QStringLiteral("AutoCAD 2024 - [a.dwg]"));
  ASSERT_NE(cad.Handle(), 0u);
  CadWndParam = cad.Handle();
  QWidget* shown = nullptr;
  QWidget* mainForm = nullptr;
  std::vector<WindowHandle> order;
  WindowHandle mainWindow = 0;
  QTimer::singleShot(0, [&] {
    shown = QApplication::activeModalWidget();
    mainForm = ui::MainForm();
    mainWindow = ui::MainFormWindow();
    order = Order();
    if (auto* dlg = qobject_cast<QDialog*>(shown)) dlg->reject();
  });
  frame::RunValues values;
  values.code = QStringLiteral("MSG");
  EXPECT_EQ(install::RunMsgIni(values), 0);
  ASSERT_NE(shown, nullptr);
  EXPECT_EQ(mainForm, shown);
  EXPECT_NE(mainWindow, 0u);
  EXPECT_NE(std::find(order.begin(), order.end(), mainWindow), order.end());
  EXPECT_EQ(ui::MainForm(), nullptr);
  EXPECT_EQ(ui::MainFormWindow(), 0u);
  EXPECT_EQ(Order(), (std::vector<WindowHandle>{cad.Handle()}));
}

}  // namespace
