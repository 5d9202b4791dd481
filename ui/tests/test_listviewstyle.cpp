// The styled report list: selected rows in the style's colours, the info
// button's pictures following the mouse and the selection, its click.
#include <gtest/gtest.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QMouseEvent>
#include <QHelpEvent>
#include <QPixmap>
#include <QToolTip>

#include "ImageUtils.h"
#include "ListViewStyle.h"
#include "VclStyles.h"

using namespace plovit::ui;

namespace {
struct ListFixture : ::testing::Test {
  TListViewStyle lv;
  void SetUp() override {
    lv.setColumnCount(2);
    lv.setHeaderLabels({"Name", "Value"});
    for (const char* n : {"Ion", "Ana", "Vlad"}) lv.AddRow(n, {"12"});
    lv.header()->resizeSection(0, 120);
    lv.resize(300, 160);
    lv.show();
    QCoreApplication::processEvents();
  }
  void TearDown() override { ApplyVclStyle(nullptr, "Windows"); }
  QTreeWidgetItem* Row(int i) { return lv.topLevelItem(i); }
  QRect RowRect(int i) { return lv.visualItemRect(Row(i)); }
  QColor Pixel(QPoint p) { return lv.viewport()->grab().toImage().pixelColor(p); }
  void Mouse(QEvent::Type t, QPoint p) {
    QMouseEvent e(t, p, lv.viewport()->mapToGlobal(p), t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                  t == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(lv.viewport(), &e);
    if (t == QEvent::MouseButtonPress) {
      QMouseEvent up(QEvent::MouseButtonRelease, p, lv.viewport()->mapToGlobal(p), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
      QApplication::sendEvent(lv.viewport(), &up);
    }
  }
};

QIcon Solid(QColor c) {
  QPixmap p(12, 12);
  p.fill(c);
  return QIcon(p);
}

TEST_F(ListFixture, SelectedRowsTakeTheStyleColours) {
  Row(0)->setSelected(true);
  Row(1)->setSelected(true);
  lv.setCurrentItem(Row(0), 0, QItemSelectionModel::NoUpdate);
  lv.clearFocus();
  ASSERT_FALSE(lv.hasFocus());
  // Away from the texts: the right end of each row's first pixel line.
  auto at = [&](int row) { return QPoint(290, RowRect(row).top() + 1); };
  ApplyVclStyle(nullptr, "Material Oxford Blue SE");
  const TColorsTreeView c = GetStyleColorsTreeView();
  QCoreApplication::processEvents();
  EXPECT_EQ(Pixel(at(0)), c.BkgHotItem);   // current row, list without focus
  EXPECT_EQ(Pixel(at(1)), c.BkgSelected);
  EXPECT_NE(Pixel(at(2)), c.BkgSelected);  // not selected
  ApplyVclStyle(nullptr, "Windows");  // the system look draws its own selection
  QCoreApplication::processEvents();
  EXPECT_NE(Pixel(at(1)), c.BkgSelected);
  EXPECT_NE(Pixel(at(0)), c.BkgHotItem);
}

TEST_F(ListFixture, InfoButtonFollowsMouseAndSelection) {
  TImageList states;
  states.ImageSize = QSize(12, 12);
  states.Images << Solid(Qt::green) << Solid(Qt::yellow) << Solid(Qt::magenta);
  lv.SetStateImages(&states);
  for (int i = 0; i < 3; ++i) lv.SetStateIndex(Row(i), i == 2 ? -1 : 0);
  int clicks = 0;
  QTreeWidgetItem* clicked = nullptr;
  QObject::connect(&lv, &TListViewStyle::BtnInfoClick, [&](QTreeWidgetItem* it) {
    ++clicks;
    clicked = it;
  });
  const QPoint onBtn0(lv.columnViewportPosition(0) + 6, RowRect(0).center().y());
  const QPoint onBtn1(onBtn0.x(), RowRect(1).center().y());
  const QPoint onText1(100, RowRect(1).center().y());

  // Switched off: the pictures show but nothing reacts.
  Mouse(QEvent::MouseMove, onBtn0);
  EXPECT_EQ(lv.StateIndex(Row(0)), 0);
  Mouse(QEvent::MouseButtonPress, onBtn1);
  EXPECT_EQ(clicks, 0);
  lv.clearSelection();

  lv.SetShowBtnInfo(true);
  EXPECT_TRUE(lv.IsOnBtnInfo(Row(0), onBtn0.x(), onBtn0.y()));
  EXPECT_FALSE(lv.IsOnBtnInfo(Row(2), onBtn0.x(), RowRect(2).center().y()));  // no button on that item
  Mouse(QEvent::MouseMove, onBtn0);
  EXPECT_EQ(lv.StateIndex(Row(0)), 1);
  EXPECT_EQ(Pixel(QPoint(onBtn0.x() + 2, onBtn0.y())), QColor(Qt::yellow));  // the hot picture where the button is
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(lv.viewport(), &leave);
  EXPECT_EQ(lv.StateIndex(Row(0)), 0);

  Row(1)->setSelected(true);
  EXPECT_EQ(lv.StateIndex(Row(1)), 2);
  Mouse(QEvent::MouseMove, onBtn1);
  EXPECT_EQ(lv.StateIndex(Row(1)), 1);
  Mouse(QEvent::MouseMove, onText1);  // off the button: back to the selected picture
  EXPECT_EQ(lv.StateIndex(Row(1)), 2);

  Mouse(QEvent::MouseButtonPress, onBtn0);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(clicked, Row(0));
  EXPECT_EQ(lv.selectedItems(), QList<QTreeWidgetItem*>{Row(0)});
  EXPECT_EQ(lv.StateIndex(Row(1)), 0);
  Mouse(QEvent::MouseButtonPress, onText1);  // a press beside the button is a plain selection
  EXPECT_EQ(clicks, 1);
}

TEST_F(ListFixture, FlaggedItemsShowTheMarkerInTheSelectionColour) {
  Row(1)->setData(0, TListViewStyle::OverlayRole, TListViewStyle::kMarkerOverlay);
  auto count = [&](int row, QColor c) {
    const QImage img = lv.viewport()->grab().toImage();
    const QRect r = RowRect(row);
    int n = 0;
    for (int y = r.top(); y < r.top() + 8; ++y)  // a ring of 5 pixels at the top, from row height - 2
      for (int x = r.height() - 4; x < r.height() + 6; ++x) n += img.pixelColor(x, y) == c;
    return n;
  };
  EXPECT_GE(count(1, lv.CheckMarkerUnselColor), 8);
  EXPECT_EQ(count(1, lv.CheckMarkerSelColor), 0);
  EXPECT_EQ(count(0, lv.CheckMarkerUnselColor), 0);  // no flag, no marker
  Row(1)->setSelected(true);
  QCoreApplication::processEvents();
  EXPECT_GE(count(1, lv.CheckMarkerSelColor), 8);
  EXPECT_EQ(count(1, lv.CheckMarkerUnselColor), 0);
}

TEST_F(ListFixture, OnlyCutCellsShowTheirWholeTextAsHint) {
  lv.header()->resizeSection(1, 60);
  Row(0)->setText(1, "Strada Mihai Eminescu nr. 120, bloc C4");
  auto hintAt = [&](int row, int column) {
    QToolTip::hideText();  // hides after a short delay
    QElapsedTimer t;
    t.start();
    while (QToolTip::isVisible() && t.elapsed() < 3000) QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    const QRect cell = lv.visualRect(lv.indexFromItem(Row(row), column));
    const QPoint p = cell.center();
    QHelpEvent e(QEvent::ToolTip, p, lv.viewport()->mapToGlobal(p));
    QApplication::sendEvent(lv.viewport(), &e);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  EXPECT_EQ(hintAt(0, 1), "Strada Mihai Eminescu nr. 120, bloc C4");
  EXPECT_EQ(hintAt(1, 1), "");  // "12" fits
  EXPECT_EQ(hintAt(1, 0), "");
}

}  // namespace
