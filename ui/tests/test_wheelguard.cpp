// The wheel over a panel's value controls: a list box, a date, a spin and a
// number edit keep their values while the keyboard focus is elsewhere (the
// panel scrolls instead) and take the wheel once focused.
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSpinBox>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "SpinEditReal.h"
#include "WheelGuard.h"

using namespace plovit;

namespace {

// One notch down over the middle of w, as the window system delivers it.
void RollDown(QWidget* w) {
  const QPointF at(w->width() / 2.0, w->height() / 2.0);
  QWheelEvent e(at, w->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                false);
  QApplication::sendEvent(w, &e);
}

TEST(WheelGuard, ValuesKeptUnlessFocusedAndThePanelScrolls) {
  ui::GuardWheelOfValueControls(qApp);
  ui::GuardWheelOfValueControls(qApp);  // once is enough; again changes nothing
  QScrollArea area;
  auto* panel = new QWidget;
  auto* lay = new QVBoxLayout(panel);
  auto* focus = new QSpinBox;
  auto* combo = new QComboBox;
  combo->addItems({"CLUJ", "COJOCNA", "FLOREŞTI"});
  combo->setCurrentIndex(1);
  auto* date = new QDateEdit(QDate(2027, 1, 2));
  auto* spin = new QSpinBox;
  spin->setValue(5);
  auto* real = new TSpinEditReal;
  real->SetValue(2.5);
  for (QWidget* w : QList<QWidget*>{focus, combo, date, spin, real}) {
    w->setMinimumHeight(200);
    lay->addWidget(w);
  }
  area.setWidget(panel);
  area.resize(300, 300);
  area.show();
  QApplication::setActiveWindow(&area);
  focus->setFocus();
  ASSERT_TRUE(focus->hasFocus());
  QScrollBar* bar = area.verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  for (QWidget* w : QList<QWidget*>{combo, date, spin, real}) {
    const int before = bar->value();
    RollDown(w);
    EXPECT_GT(bar->value(), before) << w->metaObject()->className() << ": the panel scrolls";
    EXPECT_TRUE(ui::WheelPassesBy(w));
  }
  EXPECT_EQ(combo->currentIndex(), 1);
  EXPECT_EQ(date->date(), QDate(2027, 1, 2));
  EXPECT_EQ(spin->value(), 5);
  EXPECT_DOUBLE_EQ(real->Value(), 2.5);

  // Focused, each takes the wheel as its own.
  combo->setFocus();
  RollDown(combo);
  EXPECT_NE(combo->currentIndex(), 1);
  spin->setFocus();
  RollDown(spin);
  EXPECT_NE(spin->value(), 5);
  date->setFocus();
  RollDown(date);
  EXPECT_NE(date->date(), QDate(2027, 1, 2));
}

}  // namespace
