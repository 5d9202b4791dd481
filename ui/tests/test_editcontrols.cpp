// The spin edit, the epoch edit and the angle edit, driven by key, wheel and
// paste events on the offscreen platform.
#include <gtest/gtest.h>

#include <QLabel>

#include "PlovitTest.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QElapsedTimer>
#include <QClipboard>
#include <QDateTimeEdit>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QToolButton>
#include <QWheelEvent>

#include "EditGrd.h"
#include "EditReal.h"
#include "EpochTimeReal.h"
#include "ScreenProvider.h"
#include "SpinEditReal.h"
#include "VclStyles.h"

using namespace plovit;

namespace {

class Beeps {
 public:
  Beeps() {
    auto b = std::make_unique<CountingBeeper>();
    counter_ = b.get();
    previous_ = SetBeeper(std::move(b));
  }
  ~Beeps() { SetBeeper(std::move(previous_)); }
  int Count() const { return counter_->Count(); }

 private:
  CountingBeeper* counter_;
  std::unique_ptr<Beeper> previous_;
};

void TypeInto(QWidget* w, const QString& keys) {
  for (QChar c : keys) {
    QKeyEvent ev(QEvent::KeyPress, c.toUpper().unicode(), Qt::NoModifier, QString(c));
    QApplication::sendEvent(w, &ev);
  }
}
void Press(QWidget* w, int key, Qt::KeyboardModifiers mods = Qt::NoModifier,
           const QString& text = {}) {
  QKeyEvent ev(QEvent::KeyPress, key, mods, text);
  QApplication::sendEvent(w, &ev);
}
void Leave(QWidget* w) {
  QFocusEvent ev(QEvent::FocusOut, Qt::TabFocusReason);
  QApplication::sendEvent(w, &ev);
}

}  // namespace

TEST(SpinEditReal, StepsClampsAndWraps) {
  Beeps beeps;
  TSpinEditReal s;
  EXPECT_EQ(s.text(), "0.00");
  s.SetMaxValue(360);
  s.SetCircular(true);
  s.SetIncValue(1);
  s.SetValue(359.5);
  s.UpClick();
  EXPECT_EQ(s.Value(), 0);  // wraps to the far end, no carry
  s.DownClick();
  EXPECT_EQ(s.Value(), 360);
  s.SetMinValue(5);
  s.SetMaxValue(5);
  s.SetValue(1234.5);
  EXPECT_EQ(s.Value(), 1234.5);  // equal ends: no range

  TSpinEditReal t;
  t.SetValue(150);
  EXPECT_EQ(t.text(), "100.00");
  t.setText("150");
  Leave(&t);
  EXPECT_EQ(t.text(), "100.00");
  t.setText("12,5");
  Leave(&t);
  EXPECT_EQ(t.text(), "0.00");  // not a number: the minimum
  t.SetZecimale(0);
  t.SetValue(7.4);
  EXPECT_EQ(t.text(), "7");
}

TEST(SpinEditReal, KeysWheelAndReadOnly) {
  Beeps beeps;
  QWidget form;
  auto* s = new TSpinEditReal(&form);
  s->setGeometry(10, 10, 80, 24);
  form.show();
  s->setText("");
  TypeInto(s, "1a2E");
  EXPECT_EQ(s->text(), "12");
  EXPECT_EQ(beeps.Count(), 2);
  s->SetIncValue(0.5);
  Press(s, Qt::Key_Up);
  EXPECT_EQ(s->text(), "12.50");
  Press(s, Qt::Key_Down);
  Press(s, Qt::Key_Down);
  EXPECT_EQ(s->text(), "11.50");

  s->SetEditorEnabled(false);
  s->setText("3.00");
  TypeInto(s, "4");
  EXPECT_EQ(s->text(), "3.00");
  QApplication::clipboard()->setText("9");
  Press(s, Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(s->text(), "3.00");  // paste ignored
  s->UpButton()->click();
  EXPECT_EQ(s->Value(), 3.5);  // arrows still work

  bool handled = false;
  s->MouseWheel(-120, s->mapToGlobal(QPoint(5, 5)), handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(s->Value(), 4.5);  // toward the user raises the value
  EXPECT_EQ(s->selectedText(), s->text());
  handled = false;
  s->MouseWheel(-120, s->mapToGlobal(QPoint(500, 5)), handled);
  EXPECT_FALSE(handled);

  s->setReadOnly(true);
  const int before = beeps.Count();
  s->UpClick();
  EXPECT_EQ(beeps.Count(), before + 1);
  EXPECT_EQ(s->Value(), 4.5);
}

// With the editor disabled the context menu offers no paste or cut, as the
// keys do not; with it enabled both are there.
TEST(SpinEditReal, TheMenuOffersNoPasteOrCutWhileTheEditorIsDisabled) {
  QWidget form;
  auto* s = new TSpinEditReal(&form);
  s->setGeometry(10, 10, 80, 24);
  form.show();
  QApplication::clipboard()->setText("9");
  struct Seen {
    bool shown = false, paste = false, cut = false;
  };
  const auto menuOf = [s] {
    Seen seen;
    QContextMenuEvent ev(QContextMenuEvent::Mouse, QPoint(5, 5), s->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(s, &ev);
    auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    if (!menu) return seen;
    seen.shown = true;
    for (QAction* a : menu->actions()) {
      const QString name = a->text().section(u'\t', 0, 0);
      if (name == QCoreApplication::translate("QLineEdit", "&Paste")) seen.paste = a->isEnabled();
      if (name == QCoreApplication::translate("QLineEdit", "Cu&t")) seen.cut = a->isEnabled();
    }
    menu->close();
    QApplication::processEvents();
    return seen;
  };

  s->setText("3.00");
  s->selectAll();
  Seen on = menuOf();
  ASSERT_TRUE(on.shown);
  EXPECT_TRUE(on.paste);
  EXPECT_TRUE(on.cut);

  s->SetEditorEnabled(false);
  s->selectAll();
  Seen off = menuOf();
  ASSERT_TRUE(off.shown);
  EXPECT_FALSE(off.paste);
  EXPECT_FALSE(off.cut);
}

// A dropped text is a paste: kept out while the editor is disabled, taken
// with it enabled.
TEST(SpinEditReal, ADroppedTextIsRefusedWhileTheEditorIsDisabled) {
  QWidget form;
  auto* s = new TSpinEditReal(&form);
  s->setGeometry(10, 10, 80, 24);
  form.show();
  const auto drop = [s] {
    QMimeData mime;
    mime.setText("9");
    const QPointF at(4, 8);
    QDragEnterEvent enter(at.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &enter);
    QDropEvent dropped(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(s, &dropped);
    return enter.isAccepted();
  };
  s->SetValue(3);
  s->SetEditorEnabled(false);
  EXPECT_FALSE(drop());
  EXPECT_EQ(s->text(), "3.00");
  s->SetEditorEnabled(true);
  EXPECT_TRUE(drop());
  EXPECT_NE(s->text(), "3.00");
  EXPECT_TRUE(s->text().contains(u'9'));
}

TEST(EpochTimeReal, DecimalYears) {
  auto utc = [](int y, int m, int d, int h = 0) {
    return QDateTime(QDate(y, m, d), QTime(h, 0), Qt::UTC);
  };
  EXPECT_EQ(DecYearToDateTime(2020.5), utc(2020, 7, 2));
  EXPECT_EQ(DecYearToDateTime(2021.0), utc(2021, 1, 1));
  EXPECT_EQ(DecYearToDateTime(2019.5), utc(2019, 7, 2, 12));
  EXPECT_EQ(DecYearToDateTime(0.5).date(), QDate::currentDate());
  EXPECT_EQ(DecYearToDateTime(10000.2).date(), QDate::currentDate());
  EXPECT_EQ(DecYearToDateTime(2019.9999999999999), utc(2020, 1, 1));
  EXPECT_NEAR(DateTimeToDecYear(utc(2024, 3, 1)), 2024 + 60.0 / 366, 1e-12);
  EXPECT_DOUBLE_EQ(DateTimeToDecYear(utc(2021, 1, 1)), 2021.0);
}

TEST(EpochTimeReal, BoxAndCalendarFollowEachOther) {
  TEpochTimeReal e;
  e.show();
  e.SetValueEpoch(2020.5);
  EXPECT_EQ(e.Picker()->date(), QDate(2020, 7, 2));
  EXPECT_EQ(e.Text(), "2020.5000");
  EXPECT_EQ(e.UMtext(), "yr");
  e.Picker()->setDateTime(QDateTime(QDate(2021, 1, 1), QTime(0, 0), Qt::UTC));
  EXPECT_EQ(e.Text(), "2021.0000");
  e.SetHasNumber(false);
  EXPECT_EQ(e.Text(), "");
  e.Picker()->setDateTime(QDateTime(QDate(2019, 7, 2), QTime(12, 0), Qt::UTC));
  EXPECT_TRUE(e.HasNumber());
  EXPECT_EQ(e.Text(), "2019.5000");
  e.Box()->setText("2022.0");
  Leave(e.Box());
  QApplication::processEvents();
  EXPECT_EQ(e.Picker()->date(), QDate(2022, 1, 1));
}

// Focusing the control puts the cursor in the number; Down there opens the
// calendar, and Escape out of it leaves a box that was empty empty.
TEST(EpochTimeReal, FocusGoesToTheNumberAndDownOpensTheCalendar) {
  QWidget form;
  form.resize(240, 80);
  TEpochTimeReal e(&form);
  e.move(10, 10);
  form.show();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  QApplication::processEvents();
  e.setFocus();
  QApplication::processEvents();
  EXPECT_TRUE(e.Box()->hasFocus());

  e.SetHasNumber(false);
  Press(e.Box(), Qt::Key_Down);
  QCalendarWidget* cal = e.Picker()->calendarWidget();
  ASSERT_TRUE(cal);
  QElapsedTimer t;
  t.start();
  while (!cal->isVisible() && t.elapsed() < 5000) QApplication::processEvents(QEventLoop::AllEvents, 20);
  EXPECT_TRUE(cal->isVisible());
  Press(cal, Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_FALSE(e.HasNumber());
  EXPECT_EQ(e.Text(), "");
}

// The number covers the picker up to its drop-down button, whose width is
// that of the system look or, narrower, that of a chosen style; a change of
// style while the control is shown takes the new width.
TEST(EpochTimeReal, TheNumberLeavesThePickersButtonOfTheLookInUse) {
  ui::ApplyVclStyle(nullptr, "Windows");
  QWidget form;
  TEpochTimeReal e(&form);
  e.SetDateTimePickerWidth(150);
  form.show();
  QApplication::processEvents();
  const auto button = [&e] { return e.Picker()->width() - e.Box()->width(); };
  EXPECT_EQ(button(), 34);
  ui::ApplyVclStyle(nullptr, "Amakrits");
  QApplication::processEvents();
  EXPECT_EQ(button(), 18);
  ui::ApplyVclStyle(nullptr, "Windows");
  QApplication::processEvents();
  EXPECT_EQ(button(), 34);
}

// The edit colour is the window colour at first, and a colour given goes to
// the box and to the calendar's picker alike, as the box shows it.
TEST(EpochTimeReal, TheEditColourColoursTheBoxAndThePicker) {
  TEpochTimeReal e;
  e.resize(200, 24);
  EXPECT_EQ(e.ColorEdit(), e.Box()->palette().color(QPalette::Base));
  const QColor yellow(255, 255, 180);
  e.SetColorEdit(yellow);
  EXPECT_EQ(e.ColorEdit(), yellow);
  EXPECT_EQ(e.Picker()->palette().color(QPalette::Base), yellow);
  e.show();
  QApplication::processEvents();
  const QImage box = e.Box()->grab().toImage();
  const QColor inside = box.pixelColor(box.width() / 2, 2 * box.height() / 3);
  EXPECT_EQ(inside, yellow) << inside.name().toStdString();
}

TEST(EditGrd, DisplaysAndReadsAngles) {
  QWidget form;
  auto* g = new TEditGrd(&form);
  form.show();
  g->SetValueAngle(-12.5);
  EXPECT_EQ(g->SignBox()->text(), "-");
  EXPECT_EQ(g->DegreesBox()->text(), "12");
  EXPECT_EQ(g->MinutesBox()->text(), "30");
  EXPECT_EQ(g->SecondsBox()->text(), "0.0");
  EXPECT_DOUBLE_EQ(g->ValueAngle(), -12.5);

  g->Options().SetNoDecSec(2);
  g->SetValueAngle(10.99999999);
  EXPECT_EQ(g->DegreesBox()->text(), "11");
  EXPECT_EQ(g->MinutesBox()->text(), "00");
  EXPECT_EQ(g->SecondsBox()->text(), "0.0");

  g->SetValueAngle(-1e-13);
  EXPECT_EQ(g->SignBox()->text(), "+");

  g->DegreesBox()->setText("-5");
  EXPECT_DOUBLE_EQ(g->ValueAngle(), -5);
  EXPECT_EQ(g->DegreesBox()->text(), "5");
  EXPECT_EQ(g->SignBox()->text(), "-");
}

TEST(EditGrd, SignsAndHemispheres) {
  QWidget form;
  auto* g = new TEditGrd(&form);
  form.show();
  auto& o = g->Options();
  o.SetUsePlusMinus(false);
  o.SetSignPlus('n');
  EXPECT_EQ(o.SignPlus(), QChar('N'));
  o.SetSignMinus('s');
  EXPECT_EQ(o.SignMinus(), QChar('S'));
  o.SetSignPlus('S');
  EXPECT_EQ(o.SignPlus(), QChar('+'));  // equal to the minus sign
  o.SetSignPlus('N');
  g->SetValueAngle(-20);
  EXPECT_EQ(g->SignBox()->text(), "S");
  o.SetUsePlusMinus(true);  // S becomes the last minus and still reads negative
  EXPECT_EQ(g->SignBox()->text(), "-");
  EXPECT_DOUBLE_EQ(g->ValueAngle(), -20);

  Beeps beeps;
  TypeInto(g->SignBox(), "+");
  EXPECT_EQ(g->SignBox()->text(), "+");
  TypeInto(g->SignBox(), "x");
  EXPECT_EQ(beeps.Count(), 1);
}

TEST(EditGrd, BoxesLimitTheirValues) {
  Beeps beeps;
  QWidget form;
  auto* g = new TEditGrd(&form);
  form.show();
  g->SetValueAngle(1);
  g->DegreesBox()->setText("400");
  Leave(g->DegreesBox());
  EXPECT_EQ(g->DegreesBox()->text(), "360");
  g->MinutesBox()->setText("75");
  Leave(g->MinutesBox());
  EXPECT_EQ(g->MinutesBox()->text(), "59");
  g->SecondsBox()->setText("75");
  Leave(g->SecondsBox());
  EXPECT_EQ(g->SecondsBox()->text(), "0.0");  // past the open maximum: initial value
  g->SecondsBox()->SetValueReal(59.9999999);
  EXPECT_NE(g->SecondsBox()->text().left(2), "60");  // the seconds box never shows 60

  TypeInto(g->DegreesBox(), ".");  // degrees are whole numbers
  EXPECT_FALSE(g->DegreesBox()->text().contains('.'));
}

TEST(EditGrd, PastedAngleTexts) {
  struct Case { const char* text; double angle; bool read; };
  const Case cases[] = {
      {"45\u00b030'15.5\u201dN", 45 + 30 / 60.0 + 15.5 / 3600, true},
      {"12d30m", 12.5, true},
      {"10\u00b020'30\u201d40", 10 + 20 / 60.0 + 3040 / 3600.0, true},
      {"45.5", 45.5, true},
      {"45.5N", 0, false},
      {"12\u00b030'W", -12.5, true},
  };
  for (const Case& c : cases) {
    double a = -1;
    EXPECT_EQ(ParseAngleText(QString::fromUtf8(c.text), 0, a), c.read) << c.text;
    EXPECT_NEAR(a, c.angle, 1e-12) << c.text;
  }
  QWidget form;
  auto* g = new TEditGrd(&form);
  form.show();
  QApplication::clipboard()->setText(QString::fromUtf8("10\u00b020'30\u201d40"));
  g->DegreesBox()->Paste();
  EXPECT_EQ(g->DegreesBox()->text(), "11");
  EXPECT_EQ(g->MinutesBox()->text(), "10");
  EXPECT_EQ(g->SecondsBox()->text(), "40.0");
  QApplication::clipboard()->setText("123");
  g->DegreesBox()->selectAll();
  g->DegreesBox()->Paste();
  EXPECT_EQ(g->DegreesBox()->text(), "123");  // plain digits paste as digits
}

TEST(EditGrd, HintShowsThreeUnits) {
  QWidget form;
  auto* g = new TEditGrd(&form);
  form.show();
  g->SetShowHintAngle(true);
  g->SetValueAngle(90);
  EXPECT_EQ(g->toolTip(),
            QString::fromUtf8("90.0 [\u00b0] degrees\r\n100.0 grads\r\n1.570796326794897 radians"));
}

// The edit colour reaches all four boxes as they show it; the unit text's
// font style is the seconds label's, and the unit text stays beside the box.
TEST(EditGrd, EditColourAndUnitTextStyle) {
  QWidget form;
  auto* g = new TEditGrd(&form);
  form.show();
  g->SetValueAngle(12.5);
  QApplication::processEvents();
  const QColor yellow(255, 255, 180);
  g->SetColorEdit(yellow);
  EXPECT_EQ(g->ColorEdit(), yellow);
  for (QLineEdit* box : {static_cast<QLineEdit*>(g->SignBox()), static_cast<QLineEdit*>(g->DegreesBox()),
                         static_cast<QLineEdit*>(g->MinutesBox()), static_cast<QLineEdit*>(g->SecondsBox())}) {
    const QImage img = box->grab().toImage();
    int filled = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) filled += img.pixelColor(x, y) == yellow;
    EXPECT_GT(filled, img.width() * img.height() / 3) << box->text().toStdString();
  }
  QLabel* unit = g->SecondsBox()->EditLabel();
  ASSERT_NE(unit, nullptr);
  EXPECT_FALSE(unit->font().bold());
  g->SetFontStyleToUM(true, true);
  EXPECT_TRUE(unit->font().bold());
  EXPECT_TRUE(unit->font().italic());
  EXPECT_FALSE(unit->font().underline());
  EXPECT_GE(unit->x(), g->SecondsBox()->x() + g->SecondsBox()->width()) << "the label stays right of the box";
}

// The decimal comma in the spin edit and the angle edit's seconds: the
// point; in the whole-number boxes of degrees and minutes: refused.
TEST(SpinEditReal, DecimalCommaIsThePointOrRefused) {
  Beeps beeps;
  QWidget form;
  auto* s = new TSpinEditReal(&form);
  s->SetZecimale(2);
  form.show();
  s->setText("");
  TypeInto(s, "2,5");
  EXPECT_EQ(s->text(), "2.5");
  EXPECT_EQ(beeps.Count(), 0);
  TypeInto(s, ",");
  EXPECT_EQ(s->text(), "2.5");
  EXPECT_EQ(beeps.Count(), 1);
  Leave(s);
  EXPECT_EQ(s->Value(), 2.5);
}

TEST(EditGrd, DecimalCommaInTheSecondsOnly) {
  Beeps beeps;
  QWidget form;
  auto* g = new TEditGrd(&form);
  form.show();
  QApplication::setActiveWindow(&form);
  g->SetValueAngle(12.0);
  g->SecondsBox()->setFocus();
  g->SecondsBox()->setText("");
  TypeInto(g->SecondsBox(), "7,5");
  EXPECT_EQ(g->SecondsBox()->text(), "7.5");
  g->DegreesBox()->setFocus();
  g->DegreesBox()->setText("12");
  g->DegreesBox()->setCursorPosition(2);
  TypeInto(g->DegreesBox(), ",");
  TypeInto(g->MinutesBox(), ",");
  EXPECT_EQ(g->DegreesBox()->text(), "12");
  EXPECT_EQ(g->MinutesBox()->text(), "00");
  Leave(g->SecondsBox());
  EXPECT_NEAR(g->ValueAngle(), 12 + 7.5 / 3600, 1e-12);
}

TEST(EditGrd, ArrowsAndKeypadDecimalMoveBetweenBoxes) {
  QWidget form;
  auto* g = new TEditGrd(&form);
  form.show();
  QApplication::setActiveWindow(&form);
  g->SetValueAngle(12.5);
  g->DegreesBox()->setFocus();
  g->DegreesBox()->setCursorPosition(2);
  Press(g->DegreesBox(), Qt::Key_Period, Qt::KeypadModifier, ".");
  EXPECT_TRUE(g->MinutesBox()->hasFocus());
  EXPECT_EQ(g->DegreesBox()->text(), "12");
  g->MinutesBox()->setCursorPosition(0);
  Press(g->MinutesBox(), Qt::Key_Left);
  EXPECT_TRUE(g->DegreesBox()->hasFocus());
  EXPECT_EQ(g->DegreesBox()->cursorPosition(), 2);  // caret at the end of the text
  g->DegreesBox()->setCursorPosition(0);
  Press(g->DegreesBox(), Qt::Key_Left);
  EXPECT_TRUE(g->SignBox()->hasFocus());
}

TEST(EditGrd, ClicksInBoxesAreThePanels) {
  QWidget form;
  auto* g = new TEditGrd(&form);
  form.show();
  int clicks = 0, downs = 0;
  QPoint at;
  g->OnClick = [&](TEditGrd* s) { clicks += s == g; };
  g->OnMouseDown = [&](TEditGrd* s, Qt::MouseButton, QPoint p) { downs += s == g; at = p; };
  for (QWidget* box : {static_cast<QWidget*>(g->SignBox()), static_cast<QWidget*>(g->SecondsBox())}) {
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(3, 4), QPointF(3, 4), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(3, 4), QPointF(3, 4), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(box, &press);
    QApplication::sendEvent(box, &release);
  }
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(downs, 2);
  EXPECT_EQ(at, QPoint(3, 4));  // the box's own coordinates
}
