// The colour button, the symbol edit, the popup menu's close report, the menu
// tool bar's placement and the group-box helpers.
#include <gtest/gtest.h>

#include <QGroupBox>
#include <QRadioButton>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <QToolButton>

#include "AdvPopupMenu.h"
#include "ColorBtn.h"
#include "MenuToolBar.h"
#include "SymbEdit.h"
#include "UtilComps.h"
#include "UiTestUtil.h"

using namespace plovit::ui;

TEST(ColorBtn, SwatchKeyAndClick) {
  TColorBtn b;
  EXPECT_EQ(b.SelectedColor(), QColor(255, 255, 255));
  EXPECT_EQ(b.GlyphTransparentColor(), QColor(0xFF, 0xFF, 0x7F));  // $FFFFFF div 2 = $7FFFFF
  b.SetSelectedColor(QColor(0, 0, 0));
  EXPECT_EQ(b.GlyphTransparentColor(), QColor(255, 255, 255));
  EXPECT_EQ(b.Glyph().pixelColor(8, 8), QColor(0, 0, 0));
  EXPECT_EQ(b.ImageWidth(), 16);

  int ends = 0, clicks = 0;
  bool fullOpenSeen = true;
  b.OnEndEditColor = [&](TColorBtn*) { ++ends; };
  b.OnClick = [&](TColorBtn*) { ++clicks; };
  QColor answer;
  bool accept = false;
  SetSharedColorDialog([&](QColor& c, bool fullOpen, QWidget*) {
    fullOpenSeen = fullOpen;
    if (accept) c = answer;
    return accept;
  });
  b.FullOpenDialog = false;
  b.Click();  // cancelled
  accept = true;
  answer = QColor(0, 0, 0);
  b.Click();  // the same colour
  EXPECT_EQ(ends, 0);
  answer = QColor(200, 10, 10);
  b.Click();
  EXPECT_EQ(ends, 1);
  EXPECT_EQ(clicks, 3);
  EXPECT_FALSE(fullOpenSeen);
  EXPECT_EQ(b.SelectedColor(), QColor(200, 10, 10));
  SetSharedColorDialog(nullptr);
}

TEST(SmallControls, SymbolEditMenusAndGroupBoxes) {
  TSymbEdit e;
  e.resize(120, 24);
  EXPECT_FALSE(e.RightButtonVisible());
  e.SetSymbolText("%");
  EXPECT_TRUE(e.RightButtonVisible());
  EXPECT_EQ(e.SymbolImage().height(), 24 - 4);
  e.SetSymbolText("");
  EXPECT_FALSE(e.RightButtonVisible());

  TAdvPopupMenu menu;
  menu.addAction("Copy");
  int closed = 0;
  menu.OnClose = [&](TAdvPopupMenu*) { ++closed; };
  QTimer::singleShot(50, &menu, &QMenu::close);
  menu.Popup(100, 100);
  EXPECT_EQ(closed, 1);

  plovit::ScopedScreenProvider screens(uitest::TwoMonitors());
  QWidget host;
  host.setGeometry(100, 1000, 300, 60);
  TMenuToolBar bar(&host);
  auto* button = new QToolButton(&bar);
  button->setGeometry(10, 10, 30, 30);
  QMenu long_;
  for (int i = 0; i < 10; ++i) long_.addAction(QString("Item %1").arg(i));
  QPoint p = bar.MenuPosition(button, &long_);
  QPoint top = button->mapToGlobal(QPoint(0, 0));
  EXPECT_EQ(p.y() + long_.sizeHint().height(), top.y());  // above the button near the bottom
  EXPECT_EQ(p.x() + long_.sizeHint().width(), top.x() + 30);  // right-aligned

  QGroupBox box;
  auto* edit = new QLineEdit(&box);
  auto* panel = new QFrame(&box);
  auto* inner = new QLineEdit(panel);
  auto* deeper = new QFrame(panel);
  auto* deepest = new QLineEdit(deeper);
  edit->setProperty("tag", 1);
  EnableGroupBoxControls(&box, false);
  EXPECT_TRUE(inner->testAttribute(Qt::WA_ForceDisabled));
  EXPECT_FALSE(deepest->testAttribute(Qt::WA_ForceDisabled));
  SetGroupBoxChildFontStyle(&box, true, false);
  EXPECT_FALSE(edit->font().bold());  // tag 1 keeps its font
  EXPECT_TRUE(panel->font().bold());

  // A radio group's buttons lose every font style, and keep their size.
  QGroupBox radios;
  auto* r1 = new QRadioButton(QStringLiteral("Da"), &radios);
  auto* r2 = new QRadioButton(QStringLiteral("Nu"), &radios);
  QFont styled = r1->font();
  styled.setPointSize(13);
  styled.setBold(true);
  styled.setItalic(true);
  styled.setUnderline(true);
  styled.setStrikeOut(true);
  r1->setFont(styled);
  r2->setFont(styled);
  ClearRadioGroupFontStyles(&radios);
  for (QRadioButton* r : {r1, r2}) {
    EXPECT_FALSE(r->font().bold() || r->font().italic() || r->font().underline() || r->font().strikeOut())
        << r->text().toStdString();
    EXPECT_EQ(r->font().pointSize(), 13);
  }
}
