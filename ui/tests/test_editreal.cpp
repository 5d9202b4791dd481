// The real-number edit: limits, display forms, key filter, paste cleaning and
// the check on leaving the box, driven through real key and focus events.
#include <gtest/gtest.h>
#include <QContextMenuEvent>
#include <QTimer>
#include <QMenu>

#include "PlovitTest.h"

#include <QApplication>
#include <QClipboard>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QWidget>

#include "EditReal.h"
#include "ScreenProvider.h"

using namespace plovit;

namespace {

struct Fixture {
  QWidget form;
  TEditReal* edit;
  CountingBeeper* beeper;
  Fixture() {
    edit = new TEditReal(&form);
    auto b = std::make_unique<CountingBeeper>();
    beeper = b.get();
    previous = SetBeeper(std::move(b));
  }
  ~Fixture() { SetBeeper(std::move(previous)); }
  void Show() {
    form.show();
    edit->setFocus();
  }
  void Type(const QString& keys) {
    for (QChar c : keys) {
      int key = c.unicode() >= 'a' && c.unicode() <= 'z' ? c.toUpper().unicode() : c.unicode();
      QKeyEvent ev(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
      QApplication::sendEvent(edit, &ev);
    }
  }
  void Key(int key, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& text = {}) {
    QKeyEvent ev(QEvent::KeyPress, key, mods, text);
    QApplication::sendEvent(edit, &ev);
  }
  void Leave() {
    QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(edit, &ev);
  }
  std::unique_ptr<Beeper> previous;
};

}  // namespace

TEST(EditReal, InitModeAndDefaults) {
  Fixture f;
  EXPECT_TRUE(f.edit->IsInInitMode());
  EXPECT_EQ(f.edit->text(), "0.000");
  f.edit->setText("12.5");
  EXPECT_EQ(f.edit->ValueReal(), 0);  // never shown nor written: reads 0
  f.edit->Options().SetNoDec(5);
  EXPECT_EQ(f.edit->text(), "12.5");  // nothing formatted in init mode
  f.Show();
  EXPECT_FALSE(f.edit->IsInInitMode());
  EXPECT_EQ(f.edit->text(), "12.50000");
  EXPECT_EQ(f.edit->MaxLength(), 24);
}

TEST(EditReal, LimitsAndDisplayForms) {
  struct Case {
    double min, max;
    bool incMin, incMax;
    double ini;
    int noDec;
    bool useAll, possibleInt;
    double value;
    const char* shown;
  };
  const Case cases[] = {
      {0, 100, true, true, 0, 3, true, false, -20, "0.000"},      // pulled onto the bound
      {0, 100, false, true, 50, 3, true, false, -20, "50.000"},   // open bound: initial value
      {10, 5, true, true, 0, 3, true, false, 12, "10.000"},       // bounds taken swapped
      {0, 0, true, true, 0, 3, true, false, 0.00004, "0.000"},    // below 10^-4 shows zero
      {0, 0, true, true, 0, 3, true, true, 12, "12"},
      {0, 0, true, true, 0, 3, true, true, 12.5, "12.5"},
      {0, 0, true, true, 0, 3, true, true, -3, "-3"},
      {0, 0, true, true, 0, 3, false, false, 2.5, "2.5"},
      {0, 0, true, true, 0, 3, false, false, 2, "2.0"},
      {0, 60, true, false, 0, 2, true, false, 59.999, "59.999"},  // never shows 60
      {1, 10, false, true, 5, 3, true, false, 1, "5.000"},        // an open bound excludes
      {0, 0, true, true, 0, 3, true, false, 2e17, "2E17"},
  };
  for (const Case& c : cases) {
    Fixture f;
    auto& o = f.edit->Options();
    o.SetNoDec(c.noDec);
    o.SetMinReal(c.min);
    o.SetMaxReal(c.max);
    o.SetIncludeMin(c.incMin);
    o.SetIncludeMax(c.incMax);
    o.SetIniReal(c.ini);
    o.SetUseAllDec(c.useAll);
    o.SetPossibleInt(c.possibleInt);
    f.edit->SetValueReal(c.value);
    EXPECT_EQ(f.edit->text(), c.shown) << c.value;
  }
}

TEST(EditReal, OptionsRules) {
  Fixture f;
  auto& o = f.edit->Options();
  o.SetIncludeMin(false);
  o.SetIncludeMax(false);
  EXPECT_TRUE(o.IncludeMin() && o.IncludeMax());  // no range: both read true again
  o.SetNoDec(20);
  EXPECT_EQ(o.NoDec(), 17);
  o.SetMinReal(10);
  o.SetMaxReal(5);
  EXPECT_EQ(o.LimMinReal(), 5);
  EXPECT_EQ(o.LimMaxReal(), 10);
  o.SetIniReal(50);
  EXPECT_EQ(o.GetIniReal(), 10);

  Fixture z;
  z.edit->Options().SetNoDec(0);
  z.edit->Options().SetPossibleInt(true);
  z.edit->SetMaxLength(2);
  z.edit->SetUseZeroToSpace(true);
  z.edit->SetValueReal(5);
  EXPECT_EQ(z.edit->text(), "05");

  Fixture s;
  s.edit->SetOptValue("cm", 0, 0, 1000, 0);
  s.edit->SetValueReal(250);
  s.edit->ScaleValue("m", 0.01, 2);
  EXPECT_EQ(s.edit->text(), "2.50");
  EXPECT_EQ(s.edit->Options().MaxReal(), 10);
  EXPECT_EQ(s.edit->UMtext(), "m");
}

TEST(EditReal, LeavingTheBoxCorrectsWithABeep) {
  {
    Fixture f;
    f.edit->Options().SetMaxReal(100);
    f.edit->Options().SetIncludeMin(false);
    f.Show();
    f.edit->setText("0");
    f.Leave();
    EXPECT_EQ(f.beeper->Count(), 1);
    EXPECT_EQ(f.edit->text(), "0.000");  // initial value moved into the open range
  }
  {
    Fixture f;
    f.edit->Options().SetAcceptClear(true);
    f.Show();
    f.edit->clear();
    f.Leave();
    EXPECT_EQ(f.beeper->Count(), 0);
    EXPECT_EQ(f.edit->text(), "");
    EXPECT_EQ(f.edit->ValueReal(), 0);
  }
  {
    Fixture f;
    f.edit->Options().SetIniReal(7);
    f.Show();
    f.edit->clear();
    f.Leave();
    EXPECT_EQ(f.beeper->Count(), 1);
    EXPECT_EQ(f.edit->text(), "7.000");
  }
}

TEST(EditReal, TypedKeys) {
  Fixture f;
  f.Show();
  f.edit->setText("12.5");
  f.edit->setCursorPosition(4);
  f.Type(".");
  EXPECT_EQ(f.edit->text(), "12.5");  // second point at the end refused
  EXPECT_EQ(f.beeper->Count(), 1);
  f.edit->setCursorPosition(1);
  f.Type(".");
  EXPECT_EQ(f.edit->text(), "1.25");  // the point moves
  f.Type("a");
  EXPECT_EQ(f.edit->text(), "1.25");
  EXPECT_EQ(f.beeper->Count(), 2);
  f.Key(Qt::Key_Return, Qt::NoModifier, "\r");
  EXPECT_EQ(f.edit->text(), "1.25");
  EXPECT_EQ(f.beeper->Count(), 2);  // Enter: nothing inserted, no beep
  f.edit->SetMaxLength(4);
  f.edit->setCursorPosition(4);
  f.Type("3");
  EXPECT_EQ(f.edit->text(), "1.25");  // typing stops at the length limit
  f.edit->SetValueReal(123456.5);
  EXPECT_EQ(f.edit->text(), "123456.500");  // a shown value is never cut
  f.edit->setReadOnly(true);
  f.Type("a");
  EXPECT_EQ(f.beeper->Count(), 2);  // read-only: no beep
}

// A comma typed where the text has no point is the decimal point; where it
// has one (outside what the key replaces) the key is refused with a beep.
TEST(EditReal, DecimalCommaIsThePointOrRefused) {
  struct Case {
    const char* before;
    int selFrom, selLen;  // selLen 0: the caret at selFrom
    const char* typed;
    const char* after;
    int beeps;
  };
  const Case cases[] = {
      {"", 0, 0, "2,5", "2.5", 0},
      {"12", 2, 0, ",75", "12.75", 0},
      {"125", 1, 0, ",", "1.25", 0},
      {"12.5", 4, 0, ",", "12.5", 1},
      {"12.5", 1, 0, ",", "12.5", 1},
      {"12.5", 0, 4, "3,5", "3.5", 0},
      {"12.5", 2, 2, ",", "12.", 0},
      {"1,2", 3, 0, "", "1,2", 0},
  };
  for (const Case& c : cases) {
    Fixture f;
    f.Show();
    f.edit->setText(c.before);
    if (c.selLen > 0) f.edit->setSelection(c.selFrom, c.selLen);
    else f.edit->setCursorPosition(c.selFrom);
    f.Type(c.typed);
    EXPECT_EQ(f.edit->text(), c.after) << c.before << " + " << c.typed;
    EXPECT_EQ(f.beeper->Count(), c.beeps) << c.before << " + " << c.typed;
  }
  Fixture f;
  f.Show();
  f.edit->SetValueReal(0);
  f.edit->selectAll();
  f.Type("2,5");
  f.Leave();
  EXPECT_EQ(f.edit->ValueReal(), 2.5);
}

TEST(EditReal, PasteIsCleaned) {
  struct Case { const char* clip; const char* shown; };
  const Case cases[] = {{"1,5", "1.500"},
                        {"\xe2\x80\x93" "3", "-3.000"},
                        {"12 m", "12.000"}};
  for (const Case& c : cases) {
    Fixture f;
    f.Show();
    f.edit->clear();
    QApplication::clipboard()->setText(QString::fromUtf8(c.clip));
    f.edit->Paste();
    EXPECT_EQ(f.edit->text(), c.shown) << c.clip;
  }
  Fixture f;
  f.Show();
  f.edit->SetValueReal(4);
  f.edit->OnPaste = [](TEditReal*, const QString& text, bool& cont) { cont = text != "9"; };
  QApplication::clipboard()->setText("9");
  f.edit->selectAll();
  f.edit->Paste();
  EXPECT_EQ(f.edit->text(), "4.000");  // the handler cancelled it
  // The context menu's Paste is the same cleaned paste.
  f.edit->OnPaste = nullptr;
  f.edit->clear();
  QApplication::clipboard()->setText("1,5");
  bool found = false;
  QTimer::singleShot(0, f.edit, [&found] {
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return;
    for (QAction* a : menu->actions())
      if (a->text().section(u'\t', 0, 0) == QCoreApplication::translate("QLineEdit", "&Paste")) {
        found = true;
        a->trigger();
      }
    menu->close();
  });
  QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(5, 5), f.edit->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(f.edit, &ev);
  ASSERT_TRUE(found);
  EXPECT_EQ(f.edit->text(), "1.500");
}

TEST(EditReal, UnitLabelStandsRightOfTheBox) {
  Fixture f;
  f.edit->SetBounds(10, 20, 80, 24);
  f.edit->SetUMtext("grad");
  f.Show();
  QLabel* l = f.edit->EditLabel();
  EXPECT_EQ(l->text(), "grad");
  EXPECT_EQ(l->parentWidget(), &f.form);
  EXPECT_EQ(l->x(), 10 + 80 + 3 * f.edit->logicalDpiX() / 96);
  EXPECT_EQ(l->y(), 20 + (24 - l->height()) / 2 - 1);
}
