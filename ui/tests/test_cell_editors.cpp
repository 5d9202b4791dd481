// The cell editors on their own: the key hand-back table, the edit-mask
// translation, the decimal point and paste rules of the text editor, combo
// item codes, the up-down steps and the button placement.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QElapsedTimer>
#include <QAbstractItemView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QToolButton>
#include <QCheckBox>
#include <QCalendarWidget>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionSpinBox>
#include <QPainter>
#include <QScreen>
#include <cmath>

#include "PlovitTest.h"

#include "CellEditor.h"
#include "CellEditorDate.h"
#include "EpochTimeReal.h"
#include "ScreenProvider.h"
#include "UtilComp.h"
#include "XStringGrid.h"

using namespace plovit;

TEST(CellEditors, KeyHandBackTable) {
  struct Case {
    TInplaceKind kind;
    int key;
    Qt::KeyboardModifiers mods;
    TInplaceCaret caret;
    bool tabs;
    bool ends;
  };
  const TInplaceCaret mid{2, 4, false, true}, start{0, 4, false, true}, end{4, 4, false, true},
      sel{0, 4, true, true}, list{0, 0, false, false};
  const Qt::KeyboardModifiers none = Qt::NoModifier, ctrl = Qt::ControlModifier;
  const Case cases[] = {
      {ikText, Qt::Key_Tab, none, mid, true, true},       {ikText, Qt::Key_Tab, none, mid, false, false},
      {ikButton, Qt::Key_Return, none, mid, true, false}, {ikDate, Qt::Key_Return, none, mid, true, true},
      {ikText, Qt::Key_Escape, none, mid, true, false},   {ikCombo, Qt::Key_Escape, none, mid, true, true},
      {ikMask, Qt::Key_Escape, none, mid, true, true},    {ikText, Qt::Key_Left, none, mid, true, false},
      {ikText, Qt::Key_Left, none, start, true, true},    {ikText, Qt::Key_Left, none, sel, true, false},
      {ikText, Qt::Key_Right, none, end, true, true},     {ikUpDown, Qt::Key_Right, none, end, true, true},
      {ikCombo, Qt::Key_Left, none, list, true, true},    {ikCombo, Qt::Key_Right, none, mid, true, false},
      {ikMask, Qt::Key_Left, none, start, true, false},   {ikDate, Qt::Key_Right, none, end, true, false},
      {ikButton, Qt::Key_Left, none, mid, true, true},    {ikText, Qt::Key_Up, none, mid, true, true},
      {ikCombo, Qt::Key_Down, none, mid, true, false},    {ikUpDown, Qt::Key_Up, none, mid, true, false},
      {ikMask, Qt::Key_Down, none, mid, true, true},      {ikCombo, Qt::Key_F3, none, mid, true, true},
      {ikText, Qt::Key_F, ctrl, mid, true, true},         {ikText, Qt::Key_F, ctrl | Qt::ShiftModifier, mid, true, false},
      {ikText, Qt::Key_H, ctrl, mid, true, true},         {ikText, Qt::Key_A, ctrl, mid, true, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(InplaceKeyEndsEdit(c.kind, c.key, c.mods, c.tabs, c.caret), c.ends)
        << "kind " << c.kind << " key " << std::hex << c.key;
}

TEST(CellEditors, EditMaskTranslation) {
  struct Case {
    const char* vcl;
    const char* qt;
    bool save;
    const char* typed;  // what the user types into the Qt control
    const char* cell;   // what reaches the cell
  };
  const Case cases[] = {
      {"!99/99/0000;1;_", "00.00.9999;_", true, "05032024", "05.03.2024"},
      {"000-000;0;_", "999-999;_", false, "123456", "123456"},
      {">LL 0;1;*", ">AA 9;*", true, "ab7", "AB 7"},
      {"\\N00", "\\N99;_", true, "45", "N45"},
      {"<>cc:00", "!xx:99;_", true, "ab12", "ab:12"},
  };
  for (const Case& c : cases) {
    const TQtInputMask m = VclMaskToQtInputMask(c.vcl, QLatin1Char('.'), QLatin1Char(':'));
    EXPECT_EQ(m.inputMask, c.qt) << c.vcl;
    EXPECT_EQ(m.saveLiterals, c.save) << c.vcl;
    QLineEdit e;
    e.setInputMask(m.inputMask);
    e.setCursorPosition(0);
    for (QChar ch : QString(c.typed)) {
      QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(ch));
      QApplication::sendEvent(&e, &k);
    }
    EXPECT_EQ(MaskedCellText(m, e.text()), c.cell) << c.vcl;
  }
  EXPECT_EQ(VclMaskToQtInputMask("").inputMask, "");
}

TEST(CellEditors, TextEditorDecimalPointPasteAndLength) {
  QWidget form;
  TXStringGrid g(&form);
  g.Options |= goEditing;  // an editable table, as its form asks
  TEditCellEditor real(&form);
  real.CellFormat().CellType = ctReal;
  g.Columns(1)->SetEditor(&real);
  real.Init();
  TEditInplace* e = real.Inplace();
  ASSERT_NE(e, nullptr);
  auto* beeper = new CountingBeeper;
  auto old = SetBeeper(std::unique_ptr<Beeper>(beeper));
  auto typeDot = [&] {
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Period, Qt::NoModifier, ".");
    QApplication::sendEvent(e, &k);
  };
  e->setText("12.5");
  e->setCursorPosition(1);
  typeDot();  // the point moves to where it is typed
  EXPECT_EQ(e->text(), "1.25");
  e->setCursorPosition(4);
  typeDot();  // a second point at the end is refused
  EXPECT_EQ(e->text(), "1.25");
  EXPECT_EQ(beeper->Count(), 1);
  e->setText("12.5");
  e->setSelection(1, 2);  // "2." selected: the point replaces it
  typeDot();
  EXPECT_EQ(e->text(), "1.5");

  TCellFormat angle;
  angle.CellType = ctAngle;
  EXPECT_EQ(CleanPastedCellText("N 45 30 20", angle), "N,45\u00b030'20");
  EXPECT_EQ(CleanPastedCellText("  45  30 ", angle), "45\u00b030");
  QApplication::clipboard()->setText("x12.5 m");
  e->clear();
  e->PasteClean();
  EXPECT_EQ(e->text(), KeepNumberChars("x12.5 m"));
  SetBeeper(std::move(old));

  TEditCellEditor limited(&form);
  limited.SetMaxLength(10);
  g.Columns(2)->SetEditor(&limited);
  limited.Init();
  limited.Inplace()->setText("12345678901");
  EXPECT_EQ(limited.Inplace()->text(), "1234567890");
}

TEST(CellEditors, ComboCodesUpDownStepsAndButtonPlace) {
  QWidget form;
  TXStringGrid g(&form);
  g.Options |= goEditing;  // an editable table, as its form asks
  TComboCellEditor combo(&form);
  combo.AddOnlyUpperCase = true;
  combo.SetItems({"A - arabil", "CC - cur\u0163i construc\u0163ii"});
  EXPECT_EQ(TComboCellEditor::KeepUpperLetters("CC - cur\u0163i construc\u0163ii"), "CC");
  EXPECT_EQ(combo.FindIndex("CC"), 1);
  EXPECT_EQ(combo.FindIndex("cc"), -1);
  combo.SetSeparatorChar(QLatin1Char('-'));
  EXPECT_EQ(combo.GetStyle(), csOwnerDrawFixed);
  combo.SetStyle(csDropDownList);
  EXPECT_TRUE(combo.SeparatorChar().isNull());

  TUpDownCellEditor ud(&form);
  ud.Min = 1;
  ud.Max = 9;
  g.Columns(1)->SetEditor(&ud);
  ud.Init();
  TUpDownInplace* u = ud.Inplace();
  u->Min = 1;
  u->Max = 9;
  struct Step {
    const char* start;
    bool up;
    const char* result;
  };
  for (const Step& s : {Step{"9", true, "9"}, Step{"9", false, "8"}, Step{"x", true, "1"},
                        Step{"x", false, "0"}}) {
    u->setText(s.start);
    u->UpDownClick(s.up);
    EXPECT_EQ(u->text(), s.result) << s.start << (s.up ? " up" : " down");
  }

  TButtonCellEditor b(&form);
  b.SetAlignMode(amRelative);
  b.SetWidth(150);
  EXPECT_EQ(b.Width(), 100);
  b.SetWidth(50);
  b.SetHeight(100);
  b.HAlign = haCenter;
  EXPECT_EQ(b.ButtonRect(QRect(10, 20, 80, 24)), QRect(30, 20, 40, 24));
  b.SetAlignMode(amAbsolute);
  b.SetWidth(20);
  b.SetHeight(0);
  b.HAlign = haRight;
  if (g.logicalDpiX() == 96) {
    EXPECT_EQ(b.ButtonRect(QRect(10, 20, 80, 24)), QRect(70, 20, 20, 24));
  }
  EXPECT_THROW(b.Init(), ECellEditorError);  // an unattached button editor cannot make its button
}

namespace {

QImage RenderComboItem(const TComboInplace* c, int index, bool selected, int width = 220) {
  QImage img(width, 20, QImage::Format_RGB32);
  img.fill(Qt::white);
  QPainter p(&img);
  c->DrawItem(p, index, img.rect(), selected);
  return img;
}

// The first column at or right of x holding a pixel far from the background.
int FirstInk(const QImage& img, int from, QRgb background) {
  for (int x = std::max(0, from); x < img.width(); ++x)
    for (int y = 0; y < img.height(); ++y) {
      const QRgb px = img.pixel(x, y);
      if (std::abs(qGray(px) - qGray(background)) > 80) return x;
    }
  return -1;
}

}  // namespace

TEST(CellEditors, ComboItemsDrawnInTwoColumnsAndColours) {
  QWidget form;
  TXStringGrid g(&form);
  g.Options |= goEditing;  // an editable table, as its form asks
  QFont f = form.font();
  f.setPointSize(9);

  TComboCellEditor two(&form);
  two.SetItems({"A-arabil", "CCC-curti", "PDR-padure"});
  two.SetSeparatorChar(QLatin1Char('-'));
  g.Columns(1)->SetEditor(&two);
  two.Font = f;
  g.MarkSelection(1, 1, 1, 1);
  two.StartEdit();
  TComboInplace* c = two.Inplace();
  ASSERT_TRUE(c->HasSeparation());
  if (c->logicalDpiY() == 96) {
    EXPECT_EQ(c->ItemHeight, 15);  // 9 points: 2 x 12 - 9
  }
  EXPECT_EQ(c->view()->sizeHintForRow(0), c->ItemHeight);    // the list draws at that height
  const QRgb base = c->palette().color(QPalette::Base).rgb();
  // The right parts (from the hyphen) start at one x for every item, past the widest left part.
  const int column = 2 + c->MaxLenLeft();
  const int hyphen = FirstInk(RenderComboItem(c, 0, false), 2 + TextWidthPx("A", c->font()) + 1, base);
  EXPECT_GE(hyphen, column);
  EXPECT_LE(hyphen, column + 3);
  for (int i = 1; i < 3; ++i) EXPECT_EQ(FirstInk(RenderComboItem(c, i, false), column, base), hyphen) << i;
  EXPECT_LE(FirstInk(RenderComboItem(c, 1, false), 0, base), 4);  // the left part at the left edge
  // The form's own drawing follows, told the item and the rectangle of the right part.
  int drawnIndex = -1;
  bool drawnSelected = false;
  QRect drawnRect;
  c->OnDrawItem = [&](const TComboInplace& control, QPainter&, int index, QRect r, bool selected) {
    EXPECT_EQ(&control, c);
    drawnIndex = index;
    drawnRect = r;
    drawnSelected = selected;
  };
  RenderComboItem(c, 2, true);
  EXPECT_EQ(drawnIndex, 2);
  EXPECT_TRUE(drawnSelected);
  EXPECT_EQ(drawnRect.left(), column);
  EXPECT_EQ(drawnRect.right(), 219);
  c->OnDrawItem = nullptr;
  two.SetStyle(csOwnerDrawFixed);
  EXPECT_EQ(c->ItemHeight, g.DefaultRowHeight());

  TComboCellEditor colours(&form);
  colours.SetStyle(csOwnerDrawFixed);
  colours.SetItems({"galben", "albastru"});
  colours.ItemColors = {QColor(255, 255, 192), QColor(0, 0, 128)};
  colours.CellFormat().DrawBoxColor = true;
  g.Columns(2)->SetEditor(&colours);
  colours.Font = f;
  g.MarkSelection(2, 1, 2, 1);
  colours.StartEdit();
  c = colours.Inplace();
  const int h = int(std::lround(9.0 * c->logicalDpiY() / 72));
  const QRect box(2 * c->logicalDpiY() / 96, 20 / 2 - h / 2 - 1, h + 2, h + 2);
  struct Case {
    int index;
    bool selected;
    QColor frame;
  };
  for (const Case& k : {Case{0, false, Qt::black}, Case{0, true, Qt::black}, Case{1, false, QColor(0, 0, 128)},
                        Case{1, true, Qt::white}}) {
    const QImage img = RenderComboItem(c, k.index, k.selected);
    EXPECT_EQ(QColor(img.pixel(box.topLeft())), k.frame) << k.index << k.selected;
    EXPECT_EQ(QColor(img.pixel(box.bottomRight())), k.frame) << k.index << k.selected;
    EXPECT_EQ(QColor(img.pixel(box.center())), colours.ItemColors[k.index]) << k.index;
  }
  // The closed box shows the chosen item as the list draws it.
  auto holds = [](const QImage& img, QColor colour) {
    for (int x = 0; x < img.width(); ++x)
      for (int y = 0; y < img.height(); ++y)
        if (QColor(img.pixel(x, y)) == colour) return true;
    return false;
  };
  c->resize(160, 22);
  for (int i = 0; i < 2; ++i) {
    c->setCurrentIndex(i);
    const QImage closed = c->grab().toImage().convertToFormat(QImage::Format_RGB32);
    EXPECT_TRUE(holds(closed, colours.ItemColors[i])) << i;
    EXPECT_FALSE(holds(closed, colours.ItemColors[1 - i])) << i;
  }
  // The text starts 5 + 2 pixels right of the box.
  const int textAt = FirstInk(RenderComboItem(c, 1, false), box.right() + 1, base);
  EXPECT_GE(textAt, box.right() + 1 + 7 * c->logicalDpiY() / 96);

  // Coloured text: the item's colour, white when selected.
  colours.CellFormat().DrawBoxColor = false;
  colours.CellFormat().DrawTxtColor = true;
  colours.ItemColors = {QColor(200, 0, 0), QColor(200, 0, 0)};
  colours.StartEdit();
  auto reddest = [](const QImage& img) {
    int best = 0;
    for (int x = 0; x < img.width(); ++x)
      for (int y = 0; y < img.height(); ++y) {
        const QColor px(img.pixel(x, y));
        best = std::max(best, px.red() - px.green());
      }
    return best;
  };
  EXPECT_GT(reddest(RenderComboItem(c, 0, false)), 120);
  EXPECT_LT(reddest(RenderComboItem(c, 0, true)), 60);
}

TEST(CellEditors, DatePickerFormsAndKinds) {
  QWidget form;
  form.resize(400, 400);
  TXStringGrid g(&form);
  g.Options |= goEditing;  // an editable table, as its form asks
  g.setGeometry(0, 0, 400, 400);
  g.SetRowCount(12);
  form.show();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  g.setFocus();
  QApplication::processEvents();
  struct Case {
    TDateTimeKind kind;
    TDTDateFormat form;
    const char* format;
    const char* shown;  // the picker's text for 5 March 2024, 14:07:09
    const char* cell;   // what the cell gets: always the short date form
  };
  const Case cases[] = {
      {dtkDate, dfShort, "", "05.03.2024", "05.03.2024"},
      {dtkDate, dfShort, "yyyy-mm-dd", "2024-03-05", "2024-03-05"},
      {dtkDate, dfLong, "", "05 March 2024", "05.03.2024"},
      {dtkDate, dfLong, "d mmmm yyyy", "5 March 2024", "05.03.2024"},
      {dtkTime, dfShort, "", "14:07", "05.03.2024"},
      {dtkTime, dfLong, "", "14:07:09", "05.03.2024"},
      {dtkTime, dfShort, "hh.nn", "14.07", "05.03.2024"},
      {dtkDateTime, dfShort, "", "05.03.2024 14:07:09", "05.03.2024"},
      {dtkDateTime, dfShort, "dd.mm.yyyy hh:nn", "05.03.2024 14:07", "05.03.2024"},
  };
  int row = 1;
  for (const Case& k : cases) {
    TDateTimePickerCellEditor date(&form);
    date.SetKind(k.kind);
    date.SetDateFormat(k.form);
    date.SetFormat(k.format);
    g.Columns(1)->SetEditor(&date);
    g.MarkSelection(1, row, 1, row);
    g.setFocus();
    QApplication::processEvents();
    g.SetEditorMode(true);
    TDateTimePickerInPlace* p = date.Inplace();
    ASSERT_NE(p, nullptr);
    p->setLocale(QLocale::c());
    p->SetFormat(date.Format());
    p->setDateTime(QDateTime(QDate(2024, 3, 5), QTime(14, 7, 9)));
    EXPECT_EQ(p->text(), k.shown) << k.kind << k.form << k.format;
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent enter(t, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QApplication::sendEvent(p, &enter);
    }
    EXPECT_EQ(g.Cells(1, row), k.cell) << k.kind << k.form << k.format;
    // The first commit sets the default day, with the time of day picked.
    const double time = (14 * 3600 + 7 * 60 + 9) / 86400.0;
    EXPECT_DOUBLE_EQ(date.DefaultDateTime, 45356 + time) << k.kind << k.form << k.format;
    g.Columns(1)->SetEditor(nullptr);
    ++row;
  }
  // The format replaces only the pattern its kind and form choose.
  TDateTimePickerCellEditor d(&form);
  d.SetKind(dtkTime);
  d.SetDateFormat(dfLong);
  d.SetFormat("hh.nn.ss");
  d.UpdateCellFormatSettings();
  EXPECT_EQ(d.Formats().LongTime, "hh.nn.ss");
  EXPECT_EQ(d.Formats().ShortTime, "hh:nn");
  EXPECT_EQ(d.CellFormat().FSForDate.ShortDateFormat, FormatSettings().ShortDateFormat);
}

// The date cell's picker settings as a user meets them in a shown table: the
// check box at the picker's left, unticked with the date dimmed, ticked by a
// click; the up-down mode, whose up arrow steps the day (no calendar); the
// typed text handed to the form, which gives the day it means or refuses it.
TEST(CellEditors, DateCellCheckBoxDateModeAndTypedText) {
  QWidget form;
  form.resize(400, 300);
  TXStringGrid g(&form);
  g.Options |= goEditing;
  g.setGeometry(0, 0, 400, 300);
  g.SetColCount(3);
  g.SetRowCount(6);
  g.SetColWidths(1, 160);
  form.show();
  form.activateWindow();
  QApplication::setActiveWindow(&form);
  QApplication::processEvents();
  TDateTimePickerCellEditor date(&form);
  date.SetFormat("dd.mm.yyyy");
  date.SetShowCheckbox(true);
  date.SetChecked(false);
  date.SetDateMode(dmUpDown);
  QStringList typed;
  bool refuse = false;
  date.OnUserInput = [&](QObject*, const QString& text, QDateTime& moment, bool& allow) {
    typed << text;
    if (refuse) allow = false;
    else moment = QDateTime(QDate(2023, 12, 31), QTime());
  };
  g.Columns(1)->SetEditor(&date);
  const auto open = [&](int row, const QString& text) {
    g.SetCells(1, row, text);
    g.MarkSelection(1, row, 1, row);
    g.setFocus();
    QApplication::processEvents();
    g.SetEditorMode(true);
    QApplication::processEvents();
    return date.Inplace();
  };
  const auto enter = [&](QWidget* w) {
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent k(t, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
      QApplication::sendEvent(w, &k);
    }
  };
  const auto click = [](QWidget* w, QPoint at) {
    for (QEvent::Type t : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
      QMouseEvent m(t, QPointF(at), QPointF(w->mapToGlobal(at)), Qt::LeftButton,
                    t == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
      QApplication::sendEvent(w, &m);
    }
    QApplication::processEvents();
  };

  TDateTimePickerInPlace* p = open(1, "05.03.2024");
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(p->isVisible());
  QCheckBox* box = p->CheckBox();
  ASSERT_NE(box, nullptr);
  EXPECT_TRUE(box->isVisible());
  EXPECT_FALSE(box->isChecked());
  EXPECT_FALSE(date.Checked());
  EXPECT_TRUE(p->geometry().contains(box->geometry().translated(p->pos()).center()));
  const QColor dimmed = p->palette().color(QPalette::Disabled, QPalette::Text);
  EXPECT_EQ(p->findChild<QLineEdit*>()->palette().color(QPalette::Text), dimmed) << "unticked: the date dimmed";
  click(box, box->rect().center());
  EXPECT_TRUE(box->isChecked());
  EXPECT_TRUE(date.Checked());
  EXPECT_NE(p->findChild<QLineEdit*>()->palette().color(QPalette::Text), dimmed);
  EXPECT_TRUE(p->hasFocus() || p->isAncestorOf(QApplication::focusWidget())) << "the click keeps the edit";
  // Up and down: arrows and no calendar; the up arrow steps the day.
  EXPECT_EQ(date.DateMode(), dmUpDown);
  EXPECT_FALSE(p->calendarPopup());
  EXPECT_EQ(p->buttonSymbols(), QAbstractSpinBox::UpDownArrows);
  p->setCurrentSection(QDateTimeEdit::DaySection);
  QStyleOptionSpinBox opt;
  opt.initFrom(p);
  opt.buttonSymbols = p->buttonSymbols();
  opt.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxEditField;
  opt.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
  const QRect up = p->style()->subControlRect(QStyle::CC_SpinBox, &opt, QStyle::SC_SpinBoxUp, p);
  ASSERT_FALSE(up.isEmpty());
  click(p, up.center());
  EXPECT_EQ(p->date(), QDate(2024, 3, 6));
  enter(p);
  EXPECT_EQ(g.Cells(1, 1), "06.03.2024");
  EXPECT_TRUE(typed.isEmpty()) << "nothing was typed";

  // A date typed: the form reads it its own way, or refuses it.
  const auto type = [&](int row, const char* keys) {
    g.SetCells(1, row, QStringLiteral("05.03.2024"));
    g.MarkSelection(1, row, 1, row);
    g.setFocus();
    QApplication::processEvents();
    for (const char* k = keys; *k; ++k) {
      QWidget* w = QApplication::focusWidget();
      ASSERT_NE(w, nullptr);
      for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent e(t, Qt::Key_0 + (*k - '0'), Qt::NoModifier, QString(QLatin1Char(*k)));
        QApplication::sendEvent(w, &e);
      }
      QApplication::processEvents();
    }
    enter(QApplication::focusWidget());
    QApplication::processEvents();
  };
  type(2, "12");
  ASSERT_EQ(typed.size(), 1);
  EXPECT_EQ(typed[0], "12.03.2024");
  EXPECT_EQ(g.Cells(1, 2), "31.12.2023");
  refuse = true;
  type(3, "9");
  EXPECT_EQ(typed.size(), 2);
  EXPECT_EQ(g.Cells(1, 3), "05.03.2024") << "refused: the cell keeps its text";
  g.Columns(1)->SetEditor(nullptr);
}

// The drop-down calendar of a date picker lines up with the picker's left
// edge, or with its right edge when asked: the epoch edit's and a date
// cell's, opened with a click on the picker's arrow. The window is laid out
// inside the screen at any scale (at QT_SCALE_FACTOR=2 the offscreen screen
// is 400x300): a calendar is never moved past the screen's edge.
TEST(CellEditors, CalendarLinesUpWithThePickersChosenEdge) {
  const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
  // The calendar's edge against the picker's after a click on its arrow.
  const auto check = [&room](QDateTimeEdit* p, TDTCalAlignment a) {
    const QPoint arrow(p->width() - 4, p->height() / 2);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(arrow), QPointF(p->mapToGlobal(arrow)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(p, &press);
    QApplication::processEvents();
    ASSERT_NE(p->calendarWidget(), nullptr);
    QWidget* popup = p->calendarWidget()->window();
    ASSERT_TRUE(popup->isVisible());
    const QRect picker(p->mapToGlobal(QPoint(0, 0)), p->size());
    ASSERT_NE(popup->width(), picker.width()) << "the two edges differ";
    ASSERT_TRUE(room.contains(picker)) << "the picker in sight";
    if (a == dtaLeft) EXPECT_EQ(popup->geometry().left(), picker.left());
    else EXPECT_EQ(popup->geometry().right(), picker.right());
    EXPECT_GE(popup->geometry().left(), room.left());
    EXPECT_LE(popup->geometry().right(), room.right());
    popup->hide();
    QApplication::processEvents();
  };
  for (TDTCalAlignment a : {dtaRight, dtaLeft}) {
    SCOPED_TRACE(int(a));
    QWidget form;
    form.setGeometry(room.left() + 10, room.top() + 10, 380, 270);
    TXStringGrid g(&form);
    g.Options |= goEditing;
    g.setGeometry(0, 0, 380, 150);
    g.SetRowCount(4);
    g.SetColWidths(1, 300);
    TEpochTimeReal epoch(&form);
    epoch.move(20, 180);
    epoch.SetDateTimePickerWidth(280);
    EXPECT_EQ(epoch.CalAlignment(), dtaLeft);
    epoch.SetCalAlignment(a);
    EXPECT_EQ(epoch.CalAlignment(), a);
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    QApplication::processEvents();
    check(epoch.Picker(), a);
    TDateTimePickerCellEditor date(&form);
    date.SetCalAlignment(a);
    g.Columns(1)->SetEditor(&date);
    g.MarkSelection(1, 1, 1, 1);
    g.setFocus();
    QApplication::processEvents();
    g.SetEditorMode(true);
    QApplication::processEvents();
    TDateTimePickerInPlace* p = date.Inplace();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(date.CalAlignment(), a) << "read from the live picker";
    check(p, a);
    g.Columns(1)->SetEditor(nullptr);
  }
}

// A text editor's ellipsis button takes the edit as its focus: its click
// reaches the handler with the edit still open and focused, and the edit
// with its button is destroyed cleanly while it holds the focus. (The
// window system's own press, which moves the focus, is tried under Xvfb by
// the sector editor's polyline pick.)
TEST(CellEditors, EllipsisButtonClickKeepsTheEditAndEndsCleanly) {
  QWidget form;
  form.resize(400, 200);
  TXStringGrid g(&form);
  g.resize(400, 200);
  g.Options |= goEditing;
  g.SetRowCount(3);
  TEditCellEditor id(&form);
  id.hasElipsis = true;
  id.ElipsisCaption = QStringLiteral("°");
  int clicks = 0;
  id.OnElipsisClick = [&](QObject*) { ++clicks; };
  g.Columns(1)->SetEditor(&id);
  id.Init();
  form.show();
  form.activateWindow();
  QApplication::processEvents();
  g.SetCol(1);
  g.SetRow(1);
  g.setFocus();
  g.SetEditorMode(true);
  QApplication::processEvents();
  TEditInplace* e = id.Inplace();
  ASSERT_NE(e, nullptr);
  QToolButton* b = e->Button();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(e->isVisible() && b->isVisible());
  e->setFocus();
  QApplication::processEvents();
  const QPointF at = QPointF(b->rect().center());
  QMouseEvent press(QEvent::MouseButtonPress, at, b->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(b, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, b->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(b, &release);
  QApplication::processEvents();
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(e->isVisible()) << "the edit ended on the press";
  EXPECT_EQ(QApplication::focusWidget(), e);
  EXPECT_EQ(b->focusProxy(), e);
}

namespace {

// A shown, active form with a grid whose column 1 has the given editor.
struct TypingGrid {
  QWidget form;
  TXStringGrid g{&form};
  explicit TypingGrid(TCellEditor* ed) {
    form.resize(400, 300);
    g.setGeometry(0, 0, 400, 300);
    g.Options |= goEditing;
    g.SetRowCount(4);
    g.Columns(1)->SetEditor(ed);
    form.show();
    form.activateWindow();
    QApplication::setActiveWindow(&form);
    g.SetCol(1);
    g.SetRow(1);
    g.setFocus();
    QApplication::processEvents();
  }
  // One key to whatever holds the focus, as the keyboard gives it.
  static void Key(int key, const QString& text = {}) {
    QWidget* w = QApplication::focusWidget();
    ASSERT_NE(w, nullptr);
    for (QEvent::Type t : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent e(t, key, Qt::NoModifier, text);
      QApplication::sendEvent(w, &e);
    }
    QApplication::processEvents();
  }
  static void Type(const QString& s) {
    for (QChar ch : s) Key(ch.isDigit() ? Qt::Key_0 + ch.digitValue() : Qt::Key_A + (ch.toUpper().unicode() - 'A'), QString(ch));
  }
};

const QStringList kUses = {"A - arabil", "CA - ape curg\u0103toare", "CC - cur\u0163i construc\u0163ii",
                           "CF - c\u0103i ferate", "CL - cimitire", "DR - drumuri"};

}  // namespace

// Letters typed on a list cell search the list as one word: the first
// opens the edit and both choose the item; a choice in the open list, by
// the arrow keys and Enter or by a click, is what the cell gets.
TEST(CellEditors, ComboCellTakesTypedSearchAndListChoice) {
  TComboCellEditor combo(nullptr);
  combo.AddOnlyUpperCase = true;
  combo.StopEditAfterSelectItem = true;
  combo.SetStyle(csDropDownList);
  combo.SetItems(kUses);
  TypingGrid t(&combo);
  struct Typed {
    const char* keys;
    const char* cell;
  } typed[] = {{"CC", "CC"}, {"CL", "CL"}, {"cf", "CF"}, {"D", "DR"}, {"A", "A"}};
  for (const Typed& k : typed) {
    t.g.SetCells(1, 1, QString());
    t.g.setFocus();
    QApplication::processEvents();
    TypingGrid::Type(QString::fromLatin1(k.keys));
    TypingGrid::Key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(t.g.Cells(1, 1), k.cell) << k.keys;
  }

  // The open list, by keys: two rows down from the first item, then Enter.
  t.g.SetCells(1, 1, QString());
  t.g.setFocus();
  t.g.SetEditorMode(true);
  QApplication::processEvents();
  TComboInplace* c = combo.Inplace();
  ASSERT_TRUE(c && c->isVisible());
  c->showPopup();
  QApplication::processEvents();
  QAbstractItemView* v = c->view();
  ASSERT_TRUE(v->isVisible());
  for (int key : {Qt::Key_Down, Qt::Key_Down, Qt::Key_Return}) {
    QKeyEvent e(QEvent::KeyPress, key, Qt::NoModifier);
    QApplication::sendEvent(v, &e);
  }
  for (int i = 0; i < 20 && combo.IsInEditMode; ++i) QApplication::processEvents();
  EXPECT_EQ(t.g.Cells(1, 1), "CC");
  EXPECT_FALSE(combo.IsInEditMode);

  // The open list, by a click on the fourth item. The list ignores the
  // release of the click that opened it for a moment: the click is given
  // until the list takes it.
  t.g.setFocus();
  t.g.SetEditorMode(true);
  QApplication::processEvents();
  c = combo.Inplace();
  ASSERT_TRUE(c && c->isVisible());
  c->showPopup();
  QApplication::processEvents();
  v = c->view();
  const QPoint at = v->visualRect(v->model()->index(3, 0)).center();
  QElapsedTimer clock;
  clock.start();
  while (v->isVisible() && clock.elapsed() < 5000) {
    QMouseEvent move(QEvent::MouseMove, at, v->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &move);
    QMouseEvent press(QEvent::MouseButtonPress, at, v->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, v->viewport()->mapToGlobal(at), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(v->viewport(), &release);
    QApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  for (int i = 0; i < 20 && combo.IsInEditMode; ++i) QApplication::processEvents();
  EXPECT_EQ(t.g.Cells(1, 1), "CF");
  t.g.Columns(1)->SetEditor(nullptr);
}

// A day typed into a date cell digit by digit: the key that opens the edit
// is the day's first digit, whether the edit was opened by that key or
// beforehand (F2).
TEST(CellEditors, DateCellTakesADayTypedDigitByDigit) {
  TDateTimePickerCellEditor date(nullptr);
  date.SetFormat(QStringLiteral("dd.MM.yyyy"));
  TypingGrid t(&date);
  struct Case {
    bool f2;
    const char* keys;
    const char* cell;
  } cases[] = {{false, "15", "15.03.2024"}, {true, "15", "15.03.2024"}, {false, "7", "07.03.2024"},
               {false, "2811", "28.11.2024"}, {true, "0906", "09.06.2024"}};
  for (const Case& k : cases) {
    t.g.SetCells(1, 1, QStringLiteral("01.03.2024"));
    t.g.setFocus();
    QApplication::processEvents();
    if (k.f2) {
      t.g.SetEditorMode(true);
      QApplication::processEvents();
    }
    TypingGrid::Type(QString::fromLatin1(k.keys));
    TypingGrid::Key(Qt::Key_Return, QStringLiteral("\r"));
    EXPECT_EQ(t.g.Cells(1, 1), k.cell) << k.keys << (k.f2 ? " after F2" : "");
  }
  t.g.Columns(1)->SetEditor(nullptr);
}

namespace {

// The box of the pixels of one colour in a picture of a widget, in the
// widget's own (device-independent) pixels; empty when the colour is not there.
QRect ColourBox(const QPixmap& picture, QColor colour) {
  const QImage img = picture.toImage();
  QRect box;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x)
      if (img.pixelColor(x, y) == colour) box |= QRect(x, y, 1, 1);
  if (box.isEmpty()) return box;
  const qreal r = picture.devicePixelRatio();
  return QRect(qRound(box.left() / r), qRound(box.top() / r), qRound(box.width() / r), qRound(box.height() / r));
}

}  // namespace

// The button cell's picture is painted where its layout, margin and spacing
// put it, and the one of its NumGlyphs pictures that the button's state
// chooses; set on the editor, the values reach the live button.
TEST(CellEditors, ButtonCellPictureLayoutMarginSpacingAndGlyphCount) {
  QWidget form;
  form.resize(400, 200);
  TXStringGrid g(&form);
  g.resize(400, 200);
  g.Options |= goEditing;
  g.SetRowCount(3);
  g.SetColWidths(1, 150);
  g.SetRowHeights(1, 40);
  TButtonCellEditor ed(&form);
  ed.Caption = QStringLiteral("Ab");
  QPixmap glyph(16, 8);  // two pictures of 8 by 8: the normal red, the disabled green
  glyph.fill(Qt::red);
  {
    QPainter p(&glyph);
    p.fillRect(8, 0, 8, 8, Qt::green);
  }
  ed.SetGlyph(glyph);
  ed.SetNumGlyphs(2);
  ed.SetMargin(0);
  g.Columns(1)->SetEditor(&ed);
  ed.Init();
  form.show();
  QApplication::processEvents();
  g.SetCol(1);
  g.SetRow(1);
  g.setFocus();
  g.SetEditorMode(true);
  QApplication::processEvents();
  TButtonInplace* b = ed.Inplace();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isVisible());
  ASSERT_EQ(b->size(), QSize(150, 40));
  const QColor red(Qt::red), green(Qt::green);
  auto box = [&](QColor c) { return ColourBox(b->grab(), c); };

  const QRect left0 = box(red);
  ASSERT_EQ(left0.size(), QSize(8, 8)) << "one picture of the two";
  EXPECT_TRUE(box(green).isEmpty());
  EXPECT_LT(left0.left(), 150 / 4) << "at the left edge";
  EXPECT_NEAR(left0.center().y(), 20, 1) << "centred across";

  struct Case {
    TButtonLayout layout;
    int margin, spacing;
    QPoint shift;  // of the picture from where Margin 0 puts it on that side
  };
  ed.SetLayout(blGlyphRight);
  ASSERT_EQ(b->Layout(), blGlyphRight) << "the live button takes the layout";
  const QRect right0 = box(red);
  ed.SetLayout(blGlyphTop);
  b->setText(QString());  // a picture alone above an empty caption
  const QRect top0 = box(red);
  b->setText(ed.Caption);
  EXPECT_GT(right0.left(), 150 * 3 / 4 - 8) << "at the right edge";
  EXPECT_NEAR(top0.center().x(), 75, 1) << "centred along the top";
  EXPECT_LT(top0.top(), left0.top());
  for (const Case& c : {Case{blGlyphLeft, 5, 0, QPoint(5, 0)}, Case{blGlyphRight, 7, 0, QPoint(-7, 0)},
                        Case{blGlyphLeft, 5, -1, QPoint(5, 0)}}) {
    ed.SetLayout(c.layout);
    ed.SetMargin(c.margin);
    ed.SetSpacing(c.spacing);
    const QPoint want = (c.layout == blGlyphLeft ? left0 : right0).topLeft() + c.shift, at = box(red).topLeft();
    EXPECT_NEAR(at.x(), want.x(), 1) << "layout " << c.layout << " margin " << c.margin << " spacing " << c.spacing;
    EXPECT_EQ(at.y(), want.y());
  }
  ed.SetLayout(blGlyphTop);
  ed.SetMargin(3);
  ed.SetSpacing(0);
  b->setText(QString());
  EXPECT_NEAR(box(red).top(), top0.top() + 3, 1);
  EXPECT_EQ(box(red).left(), top0.left());
  b->setText(ed.Caption);

  // Picture and caption centred together: the room between them moves the
  // picture by half of it.
  ed.SetLayout(blGlyphLeft);
  ed.SetMargin(-1);
  ed.SetSpacing(0);
  const QRect centred0 = box(red);
  ed.SetSpacing(20);
  const QRect centred20 = box(red);
  EXPECT_GT(centred0.left(), left0.left() + 10);
  EXPECT_NEAR(centred20.left(), centred0.left() - 10, 1);
  EXPECT_EQ(ed.Margin(), -1);
  EXPECT_EQ(ed.Spacing(), 20);

  // The disabled picture is the second one of the glyph; with one picture
  // only, the normal one is shown greyed.
  b->setEnabled(false);
  EXPECT_TRUE(box(red).isEmpty());
  EXPECT_EQ(box(green).size(), QSize(8, 8));
  ed.SetNumGlyphs(1);
  ed.Draw(g.CellRect(1, 1));
  EXPECT_EQ(b->NumGlyphs(), 1) << "the count reaches the button at its drawing";
  EXPECT_TRUE(box(red).isEmpty()) << "greyed";
  EXPECT_TRUE(box(green).isEmpty()) << "the glyph is one picture 16 wide now";
  b->setEnabled(true);
  // The two halves side by side now (a scaled screen may blend the pixel
  // column where they meet).
  for (const QColor& c : {red, green}) {
    EXPECT_NEAR(box(c).width(), 8, 1);
    EXPECT_EQ(box(c).height(), 8);
  }
  EXPECT_NEAR(box(green).left(), box(red).left() + 8, 1);
  ed.SetNumGlyphs(9);
  EXPECT_EQ(ed.NumGlyphs(), 4);
  g.Columns(1)->SetEditor(nullptr);
}

// The ellipsis button's caption font, set before the button exists or while
// it is shown, is the one the button paints with; a caption or hint set while
// it is shown reaches it at the cell's next drawing.
TEST(CellEditors, EllipsisButtonFontCaptionAndHintReachTheButton) {
  QWidget form;
  form.resize(400, 200);
  TXStringGrid g(&form);
  g.resize(400, 200);
  g.Options |= goEditing;
  g.SetRowCount(3);
  TEditCellEditor ed(&form);
  ed.hasElipsis = true;
  ed.ElipsisCaption = QStringLiteral("°");
  QFont glyphs = QApplication::font();
  glyphs.setPointSize(glyphs.pointSize() + 5);
  glyphs.setBold(true);
  EXPECT_FALSE(ed.HasElipsisFont());
  ed.SetElipsisFont(glyphs);
  g.Columns(1)->SetEditor(&ed);
  ed.Init();
  form.show();
  QApplication::processEvents();
  g.SetCol(1);
  g.SetRow(1);
  g.setFocus();
  g.SetEditorMode(true);
  QApplication::processEvents();
  ASSERT_NE(ed.Inplace(), nullptr);
  QToolButton* b = ed.Inplace()->Button();
  ASSERT_NE(b, nullptr);
  ASSERT_TRUE(b->isVisible());
  EXPECT_EQ(b->font().pointSize(), glyphs.pointSize());
  EXPECT_TRUE(b->font().bold());
  EXPECT_EQ(b->text(), QStringLiteral("°"));

  QFont other = glyphs;
  other.setBold(false);
  other.setItalic(true);
  ed.SetElipsisFont(other);
  EXPECT_TRUE(b->font().italic()) << "the live button takes the font at once";
  EXPECT_FALSE(b->font().bold());
  EXPECT_TRUE(ed.ElipsisFont().italic()) << "read from the live button";

  ed.ElipsisCaption = QStringLiteral("···");
  ed.ElipsisHint = QStringLiteral("Editaţi");
  ed.Draw(g.CellRect(1, 1));
  EXPECT_EQ(b->text(), QStringLiteral("···"));
  EXPECT_EQ(b->toolTip(), QStringLiteral("Editaţi"));
  g.SetEditorMode(false);
  g.Columns(1)->SetEditor(nullptr);
}
