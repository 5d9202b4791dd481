// The accepted-scales edit: the typing filter, the normalised list on
// leaving, and the tick list of the current and standard scales.
#include "AccScalesEdit.h"
#include "PlovitTest.h"
#include "ScreenProvider.h"

#include <QApplication>
#include <QKeyEvent>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;
using namespace plovit::cadastre::gui;

namespace {
void TypeText(QWidget* w, const QString& text) {
  for (const QChar c : text) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &press);
  }
}
}  // namespace

TEST(AccScales, Normalising) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"", ""},
      {"200,500,1000,2000,5000", "200,500,1000,2000,5000"},
      {"5000,abc,200,500,200", "200,500,5000"},  // a word, a repeat, unsorted
      {"0,500", "200,500"},                       // below 1e-8 is 200
      {"500.000000001,500", "500"},               // closer than 1e-8: one value
      {"1.5,,2.50", "1.5,2.5"},
      {"-5,100", "100"},
      {"1e307,100", "100"},
      {"\"1,2\",300", "300"},  // a quoted part is one part
      {" 50 , 100 ", "50,100"},
  };
  for (const Case& c : cases) EXPECT_EQ(NormAccScales(c.in), QString(c.out)) << c.in;
  const QList<double> choices = AccScaleChoices("75,500");
  EXPECT_EQ(choices, (QList<double>{50, 75, 100, 200, 500, 1000, 2000, 5000, 10000, 25000, 50000, 100000}));
}

TEST(AccScales, TypingFilterAndLeaving) {
  auto previous = SetBeeper(std::make_unique<CountingBeeper>());
  QWidget w;
  auto* e = new TAccScalesEdit(&w);
  w.show();
  e->setFocus();
  TypeText(e, "500;1a0,2");
  EXPECT_EQ(e->text(), "50010,2");
  EXPECT_EQ(e->RefusedCount, 2);
  auto beeper = SetBeeper(std::move(previous));
  EXPECT_EQ(static_cast<CountingBeeper*>(beeper.get())->Count(), 2);
  // A paste is not filtered but is normalised on leaving.
  e->setText("5000,abc,200,500,200");
  QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(e, &out);
  EXPECT_EQ(e->text(), "200,500,5000");
}

TEST(AccScales, TickListOffersCurrentAndStandardScales) {
  TAccScalesEdit e;
  e.setText("75,500,500");
  QList<double> offered;
  QList<bool> shownTicked;
  e.PickScales = [&](QWidget*, const QList<double>& values, QList<bool>& ticked) {
    offered = values;
    shownTicked = ticked;
    for (int i = 0; i < ticked.size(); ++i) ticked[i] = values[i] == 100 || values[i] == 75;
    return true;
  };
  e.ButtonClick();
  ASSERT_EQ(offered.size(), 12);
  EXPECT_TRUE(shownTicked[1]);   // 75
  EXPECT_TRUE(shownTicked[4]);   // 500
  EXPECT_FALSE(shownTicked[0]);  // 50
  EXPECT_EQ(e.text(), "75,100");
  // Abandoned: the normalised text stays.
  e.setText("500,200");
  e.PickScales = [](QWidget*, const QList<double>&, QList<bool>&) { return false; };
  e.ButtonClick();
  EXPECT_EQ(e.text(), "200,500");
}
