// The UAT editor's window against the table of the controls, frames, menus
// and menu items it is built of (tests/data/uat_window_controls.txt, read by
// testsupport/ControlTable.h), and its logo: a click shows the about box,
// unless a command runs.
#include <QApplication>
#include <QMouseEvent>
#include <QTemporaryDir>

#include "ControlTable.h"
#include "FrmRozIRI.h"
#include "PlovitTest.h"
#include "ProcessFlag.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct FormRozIRIControls : ::testing::Test {
  void SetUp() override {
    ASSERT_TRUE(Tmp.isValid());
    Files.iniFile = Tmp.filePath("Plovit.ini");
    Files.optFile = Tmp.filePath("VUD.ini");
  }
  std::unique_ptr<TFormRozIRI> Form() {
    TUATStart s;
    s.code = "/UA";
    auto f = std::make_unique<TFormRozIRI>(Files, s);
    f->show();
    f->FirstActivation();
    QApplication::processEvents();
    return f;
  }
  QTemporaryDir Tmp;
  TUATEditorFiles Files;
};

TEST_F(FormRozIRIControls, TheWindowHoldsEveryControlOfItsTable) {
  auto f = Form();
  const QString table = test::SourceDir() + QStringLiteral("/cadastre/editors/uat/tests/data/uat_window_controls.txt");
  const QStringList missing = test::controls::Missing(f.get(), table, QStringLiteral("TFormRozIRI"), QStringLiteral("TFormRozIRI"));
  EXPECT_TRUE(missing.isEmpty()) << "not in the window:\n" << missing.join(u'\n').toStdString();
}

TEST_F(FormRozIRIControls, AClickOnTheLogoShowsTheAboutBoxUnlessBusy) {
  auto f = Form();
  int about = 0;
  f->ShowAboutBoxUAT = [&] { ++about; };
  QWidget* logo = f->findChild<QWidget*>(QStringLiteral("ImageSigla"));
  ASSERT_TRUE(logo);
  const auto click = [&] {
    const QPointF at(2, 2);
    QMouseEvent press(QEvent::MouseButtonPress, at, logo->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, at, logo->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(logo, &press);
    QApplication::sendEvent(logo, &release);
  };
  click();
  EXPECT_EQ(about, 1);
  ProcessRunning = true;
  click();
  ProcessRunning = false;
  EXPECT_EQ(about, 1) << "busy";
}

}  // namespace
