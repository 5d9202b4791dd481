// Caption fitting, the fitting push button, the filtering combo box and the
// small control helpers.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QCursor>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLabel>
#include <QAbstractItemView>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QRadioButton>
#include <QScrollArea>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <cmath>

#include "ComboSmart.h"
#include "SizeButton.h"
#include "UtilComps.h"

using namespace plovit::ui;

TEST(UtilComps, CaptionEllipsisAndBoxWidths) {
  QFont f;
  QString caption, hint;
  int width = 0, tag = 0;
  FitCaptionEllipsis(96, caption, hint, width, tag, f, true, "Parcel boundary", 5);
  EXPECT_EQ(caption, QString(QChar(0x2026)));
  FitCaptionEllipsis(96, caption, hint, width, tag, f, true, "Parcel boundary", 0);
  EXPECT_TRUE(caption.isEmpty());
  EXPECT_EQ(width, 22);
  const int whole = CaptionBoxWidth(96, "Parcel boundary", f);
  FitCaptionEllipsis(96, caption, hint, width, tag, f, true, "Parcel boundary", whole - 10);
  EXPECT_TRUE(caption.endsWith(QChar(0x2026)));
  EXPECT_LE(width, whole - 10);
  EXPECT_EQ(hint, "Parcel boundary");
  EXPECT_EQ(tag, 1);
  FitCaptionEllipsis(96, caption, hint, width, tag, f, true, "Parcel boundary", whole + 5);
  EXPECT_EQ(caption, "Parcel boundary");
  EXPECT_TRUE(hint.isEmpty());  // our own hint goes when it fits again
  hint = "set by the form";
  tag = 0;
  FitCaptionEllipsis(96, caption, hint, width, tag, f, true, "Parcel boundary", whole + 5);
  EXPECT_EQ(hint, "set by the form");
  EXPECT_EQ(CaptionBoxWidth(144, "", f), 33);

  QCheckBox box("Check all");
  FitCheckBoxWidth(&box);
  EXPECT_EQ(box.width(), CaptionBoxWidth(96, "Check all", box.font()));
}

TEST(UtilComps, ImageRectsAndCombos) {
  EXPECT_EQ(ImageDestRect(200, 100, 400, 100, false, true, false), QRect(0, 0, 200, 50));
  EXPECT_EQ(ImageDestRect(200, 100, 100, 400, false, true, true), QRect(87, 0, 25, 100));
  EXPECT_EQ(ImageDestRect(200, 100, 50, 20, false, true, true), QRect(75, 40, 50, 20));  // small: own size
  EXPECT_EQ(ImageDestRect(200, 100, 50, 20, true, false, false), QRect(0, 0, 200, 100));

  QComboBox combo;
  SetComboDropDownCount(&combo, 20);
  EXPECT_EQ(combo.maxVisibleItems(), 8);
  combo.addItems({"Alba", "Arad", "Cluj"});
  SetComboDropDownCount(&combo, 20);
  EXPECT_EQ(combo.maxVisibleItems(), 3);
  EXPECT_EQ(FindComboItemUpper(&combo, "CLUJ"), 2);
  combo.setCurrentIndex(1);
  int changes = 0;
  QObject::connect(&combo, &QComboBox::currentIndexChanged, [&] { ++changes; });
  ComboClearOnDeleteKey(&combo, Qt::Key_A, -1);
  ComboClearOnDeleteKey(&combo, Qt::Key_Delete, 1);
  EXPECT_EQ(changes, 0);
  ComboClearOnDeleteKey(&combo, Qt::Key_Backspace, -1);
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(UtilComps, LabelsAndBoxesCentredOnTheirControls) {
  QWidget form;
  form.resize(400, 200);
  QLineEdit edit(&form);
  edit.setGeometry(100, 50, 120, 30);
  QLabel plain("Nr.", &form), wrapped("Nume", &form), above("Sus", &form);
  plain.setGeometry(10, 50, 60, 16);
  wrapped.setGeometry(10, 52, 60, 16);
  wrapped.setWordWrap(true);
  above.setGeometry(10, 40, 60, 16);
  QWidget panel(&form);
  panel.setGeometry(0, 100, 400, 100);
  QLineEdit inner(&panel);
  inner.setGeometry(100, 10, 120, 24);
  QLabel deep("X", &panel);
  deep.setGeometry(10, 10, 40, 14);
  for (QLabel* l : {&plain, &wrapped, &above}) l->setBuddy(&edit);
  deep.setBuddy(&inner);
  AlignLabelsToFocusControls(&form);
  EXPECT_EQ(plain.y(), 57);    // 50 + (30 - 16) / 2
  EXPECT_EQ(wrapped.y(), 52);  // a word-wrapped label stays
  EXPECT_EQ(above.y(), 40);    // a label above its control stays
  EXPECT_EQ(deep.y(), 15);
  AlignStaticTextToFocusControl(&wrapped);  // a static text is aligned whatever its wrap
  EXPECT_EQ(wrapped.y(), 57);

  QRadioButton radio("Est", &form);
  radio.setGeometry(240, 0, 60, 19);
  CenterRadioOnControl(&radio, &edit);
  EXPECT_EQ(radio.geometry(), QRect(240, 55, 60, 19));
  QCheckBox box("Nord", &form);
  box.setGeometry(300, 0, 60, 17);
  CenterCheckBoxOnEdit(&box, &edit);
  EXPECT_EQ(box.y(), 56);

  edit.setEnabled(false);
  edit.hide();
  EnableLabelLikeFocusControl(&plain);
  ShowLabelLikeFocusControl(&plain);
  EXPECT_FALSE(plain.isEnabled());
  EXPECT_TRUE(plain.isHidden());
  edit.setEnabled(true);
  edit.show();
  EnableLabelLikeFocusControl(&plain);
  ShowLabelLikeFocusControl(&plain);
  EXPECT_TRUE(plain.isEnabled());
  EXPECT_FALSE(plain.isHidden());

  QToolButton tool(&form);
  tool.resize(30, 22);
  SetToolButtonWidthOrHide(&tool, 0);
  EXPECT_TRUE(tool.isHidden());
  EXPECT_EQ(tool.width(), 1);
  SetToolButtonWidthOrHide(&tool, 44);
  EXPECT_FALSE(tool.isHidden());
  EXPECT_EQ(tool.width(), 44);
}

TEST(UtilComps, RadioGroupButtonsKeepInsideTheGroup) {
  const QString longText = "Coordinates in the national projection system";
  QWidget form;
  QGroupBox group(&form);
  group.setGeometry(0, 0, 200, 80);
  QRadioButton shortBtn("Nord", &group), longBtn(longText, &group);
  shortBtn.setGeometry(10, 20, 150, 19);
  longBtn.setGeometry(10, 45, 60, 19);
  const QFontMetrics fm(longBtn.font());
  FitChildCaptionWidths(&form);  // the group box of radio buttons is a radio group
  EXPECT_EQ(shortBtn.width(), fm.horizontalAdvance("Nord") + 22);
  EXPECT_EQ(shortBtn.text(), "Nord");
  EXPECT_EQ(longBtn.width(), 200 - 10 - 3);
  EXPECT_TRUE(longBtn.text().endsWith(QChar(0x2026))) << longBtn.text().toStdString();
  EXPECT_LE(fm.horizontalAdvance(longBtn.text()) + 22, 187);
  EXPECT_EQ(longBtn.toolTip(), longText);
  group.resize(600, 80);  // room again: the whole caption, and its hint goes
  FitRadioGroupButtons(&group);
  EXPECT_EQ(longBtn.text(), longText);
  EXPECT_EQ(longBtn.width(), fm.horizontalAdvance(longText) + 22);
  EXPECT_TRUE(longBtn.toolTip().isEmpty());

  QLineEdit edit;
  edit.setText("/home/surveyor/projects/2026/cadastre/parcel-1234/plan.dxf");
  edit.resize(80, 24);
  SetEditHintIfCut(&edit);
  EXPECT_EQ(edit.toolTip(), edit.text());
  edit.resize(QFontMetrics(edit.font()).horizontalAdvance(edit.text()) + 4, 24);
  SetEditHintIfCut(&edit);
  EXPECT_TRUE(edit.toolTip().isEmpty());
}

TEST(UtilComps, ComboPartsMenuAndGridHeights) {
  QWidget form;
  QComboBox combo(&form);
  combo.setEditable(true);
  combo.setGeometry(0, 0, 200, 25);
  form.show();
  QCoreApplication::processEvents();
  const int button = ComboButtonWidth(&combo);
  EXPECT_GT(button, 5);
  EXPECT_LT(button, 100);
  EXPECT_EQ(ComboEditWidth(&combo), 200 - button);
  EXPECT_LE(combo.lineEdit()->geometry().right(), ComboEditWidth(&combo));  // the edit part ends before the button
  EXPECT_EQ(ComboButtonWidth(nullptr), 0);

  QMenu menu;
  EXPECT_EQ(GetPopupMenuHeight(&menu), 0);
  menu.addAction("Open");
  menu.addAction("Save");
  menu.addSeparator();
  menu.addAction("Close");
  menu.addAction("Hidden")->setVisible(false);
  const int check = menu.style()->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, &menu);
  EXPECT_EQ(GetPopupMenuHeight(&menu), 3 * int(std::nearbyint(check * 1.4)) + 1);
  menu.setMaximumHeight(120);
  EXPECT_EQ(GetPopupMenuHeight(&menu), 120);

  QWidget panel;
  auto* grid = new QGridLayout(&panel);
  EXPECT_EQ(GridPanelRowsHeight(grid), 0);
  grid->setContentsMargins(0, 0, 0, 0);
  grid->setSpacing(0);
  for (int row = 0; row < 3; ++row) {
    auto* w = new QWidget;
    w->setFixedHeight(20 + 10 * row);
    grid->addWidget(w, row, 0);
  }
  panel.resize(100, 90);
  grid->activate();
  EXPECT_EQ(GridPanelRowsHeight(grid), 90);
}

TEST(UtilComps, TranslucentFillBlendsWithWhatIsUnder) {
  QImage img(10, 10, QImage::Format_RGB32);
  for (auto [opacity, g] : {std::pair{0, 255}, {128, 127}, {255, 0}}) {
    img.fill(Qt::white);
    QPainter p(&img);
    CanvasFillRectAlpha(&p, QRect(2, 2, 4, 4), QColor(255, 0, 0), opacity);
    p.end();
    const QColor in = img.pixelColor(3, 3);
    EXPECT_EQ(in.red(), 255) << opacity;
    EXPECT_NEAR(in.green(), g, 1) << opacity;
    EXPECT_NEAR(in.blue(), g, 1) << opacity;
    EXPECT_EQ(img.pixelColor(6, 6), QColor(Qt::white));  // outside the rectangle
    EXPECT_EQ(img.pixelColor(1, 1), QColor(Qt::white));
  }
}

TEST(UtilComps, ScrollBoxOfAControlTakesTheFocusAndTheMouse) {
  QWidget form;
  form.resize(300, 300);
  auto* area = new QScrollArea(&form);
  area->setGeometry(10, 10, 200, 150);
  auto* inner = new QWidget;
  inner->resize(180, 600);
  auto* edit = new QLineEdit(inner);
  area->setWidget(inner);
  auto* other = new QLineEdit(&form);
  other->setGeometry(10, 200, 100, 24);
  form.show();
  QApplication::setActiveWindow(&form);
  other->setFocus();
  QCoreApplication::processEvents();
  FocusParentScrollBox(edit);
  QCoreApplication::processEvents();
  EXPECT_TRUE(area->hasFocus());
  EXPECT_EQ(QCursor::pos(), area->mapToGlobal(QPoint(100, 75)));
  FocusParentScrollBox(other);  // no scroll box above it: nothing moves
  EXPECT_TRUE(area->hasFocus());
}

TEST(UtilComps, OnlyControlsWithAFontTakeTheGroupFont) {
  QGroupBox box;
  auto* label = new QLabel("Nr.", &box);
  auto* tree = new QTreeWidget(&box);
  auto* slider = new QSlider(&box);
  auto* tagged = new QLineEdit(&box);
  tagged->setProperty("tag", 1);
  QTabWidget tabs;
  auto* page = new QWidget;
  tabs.addTab(page, "A");
  for (auto [w, has] : std::initializer_list<std::pair<QWidget*, bool>>{
           {label, true}, {tree, false}, {slider, false}, {tagged, true}, {page, true}, {&box, true},
           {new QToolButton(&box), false}})
    EXPECT_EQ(ControlFont(w).has_value(), has) << w->metaObject()->className();
  const QString before = tree->font().family();
  SetGroupBoxChildFont(&box, "DejaVu Serif", 15);
  EXPECT_EQ(label->font().family(), "DejaVu Serif");
  EXPECT_EQ(label->font().pointSize(), 15);
  EXPECT_EQ(tree->font().family(), before);
  EXPECT_NE(tagged->font().pointSize(), 15);
  SetGroupBoxChildFontStyle(&box, true, false);
  EXPECT_TRUE(label->font().bold());
  EXPECT_FALSE(tree->font().bold());
}

TEST(ComboSmart, FiltersWhileTypingIgnoringDiacritics) {
  EXPECT_EQ(TComboBoxSmart::FoldForSearch(QString::fromUtf8("Ștampilă")), "STAMPILA");
  EXPECT_EQ(TComboBoxSmart::FoldForSearch(QString::fromUtf8("Stație")), "STATIE");
  TComboBoxSmart combo;
  plovit::TStringList items;
  items.Add(QString::fromUtf8("Ștampilă"), 10);
  items.Add(QString::fromUtf8("Stație"), 20);
  items.Add("Cadou", 30);
  combo.SetStoredItems(items);
  ASSERT_EQ(combo.count(), 3);
  auto type = [&](const QString& text) {
    for (QChar c : text) {
      QKeyEvent k(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
      QCoreApplication::sendEvent(&combo, &k);
    }
  };
  // A Romanian letter first does not start the filtering.
  QKeyEvent ro(QEvent::KeyPress, 0, Qt::NoModifier, QString::fromUtf8("ș"));
  QCoreApplication::sendEvent(&combo, &ro);
  EXPECT_FALSE(combo.InWriteMode());
  combo.hidePopup();
  type("st");
  EXPECT_TRUE(combo.InWriteMode());
  QStringList shown;
  for (int i = 0; i < combo.count(); ++i) shown << combo.itemText(i);
  EXPECT_EQ(shown, QStringList({QString::fromUtf8("Ștampilă"), QString::fromUtf8("Stație")}));
  combo.lineEdit()->setText("tie");
  combo.FilterItems();
  ASSERT_EQ(combo.count(), 1);
  combo.setCurrentIndex(0);
  combo.hidePopup();  // closing the list restores the full list with the choice
  EXPECT_FALSE(combo.InWriteMode());
  EXPECT_EQ(combo.count(), 3);
  EXPECT_EQ(combo.currentText(), QString::fromUtf8("Stație"));
  EXPECT_EQ(combo.currentData().toLongLong(), 20);
}

// An item clicked in the filtered list is the one chosen, with its object,
// once the full list is back: also when it is not the first of the list.
TEST(ComboSmart, AnItemClickedInTheFilteredListIsTheChoice) {
  QWidget host;
  TComboBoxSmart combo(&host);
  plovit::TStringList items;
  items.Add("Cadou", 30);
  items.Add(QString::fromUtf8("Ștampilă"), 10);
  items.Add("Vanzare", 40);
  items.Add(QString::fromUtf8("Stație"), 20);
  combo.SetStoredItems(items);
  host.show();
  combo.setFocus();
  for (const char* c : {"s", "t"}) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QString::fromLatin1(c));
    QCoreApplication::sendEvent(combo.view()->isVisible() ? static_cast<QObject*>(combo.view()) : &combo, &e);
  }
  ASSERT_TRUE(combo.view()->isVisible());
  ASSERT_EQ(combo.count(), 2);  // Ștampilă, Stație
  const QModelIndex second = combo.model()->index(1, 0);
  const QPoint at = combo.view()->visualRect(second).center();
  QWidget* vp = combo.view()->viewport();
  QMouseEvent move(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
  QCoreApplication::sendEvent(vp, &move);
  QMouseEvent press(QEvent::MouseButtonPress, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QCoreApplication::sendEvent(vp, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, at, vp->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(vp, &release);
  QCoreApplication::processEvents();
  EXPECT_FALSE(combo.InWriteMode());
  EXPECT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.currentText(), QString::fromUtf8("Stație"));
  EXPECT_EQ(combo.currentData().toLongLong(), 20);

  // The same with the keys: down to the second row of the filtered list, Enter.
  combo.setCurrentIndex(0);
  for (const char* c : {"s", "t"}) {
    QKeyEvent e(QEvent::KeyPress, Qt::Key_S, Qt::NoModifier, QString::fromLatin1(c));
    QCoreApplication::sendEvent(combo.view()->isVisible() ? static_cast<QObject*>(combo.view()) : &combo, &e);
  }
  ASSERT_TRUE(combo.view()->isVisible());
  ASSERT_EQ(combo.count(), 2);
  combo.view()->setCurrentIndex(combo.model()->index(1, 0));
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QCoreApplication::sendEvent(combo.view(), &enter);
  QCoreApplication::processEvents();
  EXPECT_FALSE(combo.InWriteMode());
  EXPECT_EQ(combo.count(), 4);
  EXPECT_EQ(combo.currentText(), QString::fromUtf8("Stație"));
}

// The list drops down at the first letter and stays down while the user goes
// on typing (the keys then reach the dropped list), following the text.
TEST(ComboSmart, ListStaysDownAndFollowsTheTyping) {
  QWidget host;
  TComboBoxSmart combo(&host);
  plovit::TStringList items;
  items.Add(QString::fromUtf8("Ștampilă"), 10);
  items.Add(QString::fromUtf8("Stație"), 20);
  items.Add("Cadou", 30);
  combo.SetStoredItems(items);
  host.show();
  combo.setFocus();
  auto key = [](QObject* to, int k, const QString& text) {
    QKeyEvent e(QEvent::KeyPress, k, Qt::NoModifier, text);
    QCoreApplication::sendEvent(to, &e);
  };
  key(&combo, Qt::Key_T, "t");
  ASSERT_TRUE(combo.InWriteMode());
  EXPECT_TRUE(combo.view()->isVisible());
  EXPECT_EQ(combo.count(), 2);
  key(combo.view(), Qt::Key_I, "i");
  key(combo.view(), Qt::Key_E, "e");
  EXPECT_EQ(combo.lineEdit()->text(), "tie");
  EXPECT_TRUE(combo.InWriteMode());
  EXPECT_TRUE(combo.view()->isVisible());
  ASSERT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.itemText(0), QString::fromUtf8("Stație"));
  for (int i = 0; i < 3; ++i) key(combo.view(), Qt::Key_Backspace, QString());
  EXPECT_EQ(combo.count(), 3);  // no text: the whole list
  key(combo.view(), Qt::Key_Escape, QString());
}

// Shift before a capital types nothing and drops nothing; the capital then
// starts the filtering. After a Romanian letter has dropped the whole list,
// the first ASCII letter typed into that list starts it as well.
TEST(ComboSmart, TheFirstLetterFiltersAlsoAfterShiftOrWithTheListDown) {
  QWidget host;
  TComboBoxSmart combo(&host);
  plovit::TStringList items;
  items.Add(QString::fromUtf8("Ștampilă"), 10);
  items.Add(QString::fromUtf8("Stație"), 20);
  items.Add("Cadou", 30);
  combo.SetStoredItems(items);
  host.show();
  combo.setFocus();
  auto key = [](QObject* to, int k, Qt::KeyboardModifiers mods, const QString& text) {
    QKeyEvent e(QEvent::KeyPress, k, mods, text);
    QCoreApplication::sendEvent(to, &e);
  };
  key(&combo, Qt::Key_Shift, Qt::ShiftModifier, QString());
  EXPECT_FALSE(combo.view()->isVisible());
  key(&combo, Qt::Key_C, Qt::ShiftModifier, "C");
  EXPECT_TRUE(combo.InWriteMode());
  ASSERT_EQ(combo.count(), 1);
  EXPECT_EQ(combo.itemText(0), "Cadou");
  combo.hidePopup();
  QCoreApplication::processEvents();
  ASSERT_FALSE(combo.InWriteMode());

  key(&combo, 0, Qt::NoModifier, QString::fromUtf8("ț"));
  EXPECT_FALSE(combo.InWriteMode());
  ASSERT_TRUE(combo.view()->isVisible());
  EXPECT_EQ(combo.count(), 3);
  key(combo.view(), Qt::Key_T, Qt::NoModifier, "t");
  EXPECT_TRUE(combo.InWriteMode());
  EXPECT_EQ(combo.lineEdit()->text(), "t");
  EXPECT_EQ(combo.count(), 2);
  EXPECT_TRUE(combo.view()->isVisible());
  key(combo.view(), Qt::Key_Escape, Qt::NoModifier, QString());
}

TEST(SizeButton, CutCaptionShowsWholeAsHint) {
  QWidget host;
  TSizeButton b(&host);
  b.SetCaptionBase("Export the coordinate table");
  b.resize(400, 25);
  host.show();
  QCoreApplication::processEvents();
  b.repaint();
  EXPECT_EQ(b.text(), "Export the coordinate table");
  EXPECT_TRUE(b.toolTip().isEmpty());
  b.resize(80, 25);
  EXPECT_TRUE(b.text().endsWith(QChar(0x2026))) << b.text().toStdString();
  EXPECT_EQ(b.toolTip(), "Export the coordinate table");
  b.resize(400, 25);
  EXPECT_EQ(b.text(), "Export the coordinate table");
  EXPECT_TRUE(b.toolTip().isEmpty());
  b.setText("Other");
  b.repaint();
  EXPECT_EQ(b.text(), "Export the coordinate table");
}

// Vertical centring in the parent: top = (parent height - height - 1) div 2 - 1
// for a control and for an edit; a control without a parent stays.
TEST(UtilComps, EditsAndControlsCentreVerticallyOneUp) {
  QWidget parent;
  parent.resize(200, 41);
  QLineEdit edit(&parent);
  QWidget other(&parent);
  const struct { int parentH, h, top; } cases[] = {{41, 21, 8}, {40, 21, 8}, {30, 30, -1}, {100, 23, 37}};
  for (const auto& c : cases) {
    parent.resize(200, c.parentH);
    edit.setGeometry(5, 0, 80, c.h);
    other.setGeometry(90, 0, 80, c.h);
    CenterEditVertically(&edit);
    CenterControlVerticallyUp1(&other);
    EXPECT_EQ(edit.y(), c.top) << c.parentH << " " << c.h;
    EXPECT_EQ(edit.x(), 5);
    EXPECT_EQ(other.y(), c.top) << c.parentH << " " << c.h;
  }
  QLineEdit alone;
  alone.move(3, 4);
  CenterEditVertically(&alone);
  EXPECT_EQ(alone.pos(), QPoint(3, 4));
}
