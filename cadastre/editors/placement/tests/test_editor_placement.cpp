// The placement buttons offscreen: one saved rectangle for all the edge
// buttons (dock, then keep in front, then release gives the first one
// back), the edge buttons excluding each other with their hints, the
// windows that follow the stay-on-top style, the arrangement without a CAD
// window (message 145, nothing moved, both buttons up) and the restore at
// closing.
#include <QApplication>
#include <QHBoxLayout>
#include <QImage>
#include <QScreen>
#include <QTemporaryDir>
#include <QToolButton>
#include <QWidget>
#include <memory>

#include "EditorPlacement.h"
#include "PlovitTest.h"
#include "ToolPictures.h"

namespace plovit::cadastre::gui {
namespace {

class PlacementTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldBus = qgetenv("PLOVIT_BUS_DIR");
    qputenv("PLOVIT_BUS_DIR", dir.filePath(QStringLiteral("bus")).toLocal8Bit());
    form = std::make_unique<QWidget>();
    auto* bar = new QHBoxLayout(form.get());
    TPlacementHooks hooks;
    hooks.showMsg = [this](int n) { messages.push_back(n); };
    hooks.followsStyle = [this](QWidget* w) { return w == follower.get(); };
    place = new TEditorPlacement(form.get(), hooks);
    place->BuildEdgeButtons(form.get(), bar);
    place->BuildArrangeButtons(form.get(), bar);
    form->setGeometry(120, 90, 700, 200);
    form->show();
    QApplication::processEvents();
    start = Frame();
  }
  void TearDown() override {
    oldBus.isEmpty() ? qunsetenv("PLOVIT_BUS_DIR") : qputenv("PLOVIT_BUS_DIR", oldBus);
  }
  QRect Frame() const { return form->frameGeometry(); }
  QRect Work() const { return form->screen()->availableGeometry(); }

  QTemporaryDir dir;
  QByteArray oldBus;
  QRect start;  // the form's frame before any placement
  std::unique_ptr<QWidget> form, follower;
  TEditorPlacement* place = nullptr;
  std::vector<int> messages;
};

TEST_F(PlacementTest, OneSavedRectangleServesTheEdgeButtons) {
  const QRect before = Frame();
  place->ButtonSetWinLeft()->click();
  EXPECT_TRUE(place->ButtonSetWinLeft()->isChecked());
  EXPECT_EQ(place->ButtonSetWinLeft()->toolTip(), QString::fromUtf8("Revenire la poziţia iniţială"));
  EXPECT_EQ(Frame().topLeft(), form->screen()->geometry().topLeft());
  EXPECT_EQ(Frame().height(), Work().height());
  EXPECT_EQ(place->LastRectSelf(), before);

  // In front: the left button goes up (its hint back), the window to the
  // right edge with the saved height; the saved rectangle stays the first.
  place->ButtonStayOnTop()->click();
  EXPECT_FALSE(place->ButtonSetWinLeft()->isChecked());
  EXPECT_EQ(place->ButtonSetWinLeft()->toolTip(),
            QString::fromUtf8("Poziţionează fereastra în partea stângă a ecranului"));
  EXPECT_TRUE(place->ButtonStayOnTop()->isChecked());
  EXPECT_EQ(place->ButtonStayOnTop()->toolTip(), QString::fromUtf8("Revenire la vizualizare normală"));
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  const QRect mon = form->screen()->geometry();
  EXPECT_EQ(Frame().right(), mon.right());
  EXPECT_EQ(Frame().height(), before.height());
  EXPECT_EQ(place->LastRectSelf(), before);

  place->ButtonStayOnTop()->click();
  EXPECT_FALSE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(Frame(), before);
  EXPECT_TRUE(place->LastRectSelf().isEmpty());
}

// Each edge button shows the common picture of its state (left 10 down, 11
// up; right 12 and 13; in front 8 and 9), also after the window gave its
// buttons the pictures listed for their names.
TEST_F(PlacementTest, EdgeButtonsShowThePictureOfTheirState) {
  const auto shows = [](QToolButton* b, int index) {
    return b->icon().pixmap(QSize(16, 16)).toImage() == ui::CommonPicture(index).pixmap(QSize(16, 16)).toImage();
  };
  for (int i = 8; i <= 13; ++i) ASSERT_FALSE(ui::CommonPicture(i).isNull()) << i;
  QToolButton* left = place->ButtonSetWinLeft();
  QToolButton* right = place->ButtonSetWinRight();
  QToolButton* front = place->ButtonStayOnTop();
  const struct {
    QToolButton* click;  // nullptr: none, the buttons as built
    int left, right, front;
  } steps[] = {
      {nullptr, 11, 13, 9}, {left, 10, 13, 9}, {right, 11, 12, 9}, {front, 11, 13, 8}, {front, 11, 13, 9},
  };
  for (const auto& st : steps) {
    if (st.click) st.click->click();
    ui::GiveToolButtonsPictures(form.get());
    const QString at = st.click ? st.click->objectName() : QStringLiteral("built");
    EXPECT_TRUE(shows(left, st.left)) << at.toStdString();
    EXPECT_TRUE(shows(right, st.right)) << at.toStdString();
    EXPECT_TRUE(shows(front, st.front)) << at.toStdString();
    for (QToolButton* b : {left, right, front}) EXPECT_EQ(b->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
  }
}

TEST_F(PlacementTest, EdgeButtonsExcludeEachOtherAndTheWindowStaysInFront) {
  place->ButtonStayOnTop()->click();
  ASSERT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  place->ButtonSetWinRight()->click();
  EXPECT_TRUE(place->ButtonSetWinRight()->isChecked());
  EXPECT_FALSE(place->ButtonStayOnTop()->isChecked());
  EXPECT_EQ(place->ButtonStayOnTop()->toolTip(), QString::fromUtf8("Menţine fereastra în faţă"));
  // Released through another button: still in front.
  EXPECT_TRUE(form->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_EQ(Frame().right(), form->screen()->geometry().left() + Work().width() - 1);
  place->ButtonSetWinLeft()->click();
  EXPECT_FALSE(place->ButtonSetWinRight()->isChecked());
  EXPECT_TRUE(place->ButtonSetWinLeft()->isChecked());
  place->ButtonSetWinLeft()->click();
  EXPECT_EQ(Frame(), start);
}

TEST_F(PlacementTest, OpenFollowersTakeTheStayOnTopStyle) {
  follower = std::make_unique<QWidget>();
  follower->show();
  auto other = std::make_unique<QWidget>();
  other->show();
  auto hidden = std::make_unique<QWidget>();
  follower->setObjectName(QStringLiteral("follower"));
  QApplication::processEvents();
  place->ButtonStayOnTop()->click();
  EXPECT_TRUE(follower->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(follower->isVisible());
  EXPECT_FALSE(other->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_FALSE(hidden->isVisible());
  place->ButtonStayOnTop()->click();
  EXPECT_FALSE(follower->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(follower->isVisible());
}

TEST_F(PlacementTest, ArrangementWithoutCadTellsAndMovesNothing) {
  for (QToolButton* b : {place->ButtonAranjWinUpDown(), place->ButtonAranjWinLeftRight()}) {
    messages.clear();
    b->click();
    EXPECT_FALSE(b->isChecked()) << b->objectName().toStdString();
    EXPECT_EQ(messages, std::vector<int>{145});
    EXPECT_EQ(Frame(), start);
    EXPECT_TRUE(place->ButtonAranjWinUpDown()->isEnabled());
    EXPECT_TRUE(place->ButtonAranjWinLeftRight()->isEnabled());
    EXPECT_TRUE(place->ButtonSetWinLeft()->isEnabled());
  }
  EXPECT_TRUE(place->LastRectSelf().isEmpty());
  EXPECT_TRUE(place->LastRectWinCad().isEmpty());
  // Up again, the side-by-side button's hint names the arrangement alone.
  EXPECT_EQ(place->ButtonAranjWinLeftRight()->toolTip(),
            QString::fromUtf8("Aranjează fereastra programului CAD şi această fereastră aliniate spre stânga"));
  EXPECT_EQ(place->ButtonAranjWinUpDown()->toolTip(),
            QString::fromUtf8("Aranjează fereastra programului CAD şi această fereastră în părţi egale sus şi jos în "
                              "partea stângă a ecranului"));
}

TEST_F(PlacementTest, ClosingGivesBackTheRectangleOfAWindowInFront) {
  place->ButtonStayOnTop()->click();
  ASSERT_NE(Frame(), start);
  place->RestoreAtClose();
  EXPECT_EQ(Frame(), start);
  EXPECT_FALSE(place->ButtonStayOnTop()->isChecked());
  // Docked at an edge, closing leaves it there (the settings keep it).
  place->ButtonSetWinLeft()->click();
  const QRect docked = Frame();
  place->RestoreAtClose();
  EXPECT_EQ(Frame(), docked);
}

}  // namespace
}  // namespace plovit::cadastre::gui
