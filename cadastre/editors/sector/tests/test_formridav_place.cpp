// The sector editor's placement buttons offscreen: an arrangement without a
// CAD window tells message 145 and moves nothing, and an open bulk street
// window follows the editor's stay-on-top style while another window does
// not.
#include <QApplication>
#include <QToolButton>
#include <memory>

#include "EditorPlacement.h"
#include "FormReplaceStr.h"
#include "FrmRidAV.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class RidAVPlaceTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    // A bus of its own: no CAD window of another run is found.
    oldBus = qgetenv("PLOVIT_BUS_DIR");
    qputenv("PLOVIT_BUS_DIR", Path(QStringLiteral("bus")).toLocal8Bit());
  }
  void TearDown() override {
    oldBus.isEmpty() ? qunsetenv("PLOVIT_BUS_DIR") : qputenv("PLOVIT_BUS_DIR", oldBus);
    SCFixture::TearDown();
  }
  QByteArray oldBus;
};

TEST_F(RidAVPlaceTest, ArrangementWithoutCadTellsAndStaysUp) {
  auto form = Form();
  for (const char* name : {"ToolButtonAranjWinUpDown", "ToolButtonAranjWinLeftRight"}) {
    auto* b = form->findChild<QToolButton*>(QLatin1String(name));
    ASSERT_NE(b, nullptr) << name;
    sink.errors.clear();
    const QRect before = form->frameGeometry();
    b->click();
    EXPECT_FALSE(b->isChecked()) << name;
    ASSERT_EQ(sink.errors.size(), 1) << name;
    EXPECT_EQ(sink.errors[0], QString::fromUtf8("Nu a fost identificată fereastra programului CAD!"));
    EXPECT_EQ(form->frameGeometry(), before);
  }
}

TEST_F(RidAVPlaceTest, OpenBulkWindowFollowsTheStayOnTopStyle) {
  auto form = Form();
  auto streets = std::make_unique<TFormReplaceStr>(form->Grid(), TStreetTable::Sector, 200);
  streets->show();
  auto other = std::make_unique<QWidget>();
  other->show();
  QApplication::processEvents();
  auto* top = form->findChild<QToolButton*>(QStringLiteral("ToolButtonStayOnTop"));
  ASSERT_NE(top, nullptr);
  top->click();
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(streets->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(streets->isVisible());
  EXPECT_FALSE(other->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  top->click();
  EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(streets->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

}  // namespace
}  // namespace plovit::cadastre::gui
