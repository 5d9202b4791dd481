// The works-register page: the column list with its asterisks, the fixed
// first column, the moves, and the table name made a worksheet name.
#include <gtest/gtest.h>

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>

#include "PageWorksRegister.h"
#include "PagesTest.h"
#include "PlovitTest.h"
#include "ScreenProvider.h"

using namespace plovit;
using namespace plovit::cadastre::gui;
using pagestest::Ctl;
using pagestest::Python;
using namespace plovit::cadastre::gui;


TEST(OptPageRegLucr, DefaultsShowAsterisksOnHandFilledColumnsAndSaveAsInit) {
  TOptPageRegLucr page;
  auto* l = Ctl<QListWidget>(&page, "CheckListBoxColRegLucrCP");
  ASSERT_EQ(l->count(), 27);
  EXPECT_EQ(l->item(0)->text(), QStringLiteral("Număr lucrare"));
  EXPECT_EQ(l->item(15)->text(), QStringLiteral("Taxe plătite"));
  for (int i = 16; i <= 22; ++i) EXPECT_TRUE(l->item(i)->text().endsWith(u'*')) << i;
  EXPECT_EQ(l->item(16)->text(), QStringLiteral("Stare*"));
  EXPECT_EQ(l->item(23)->text(), QStringLiteral("Nr.IE/ Nr.cad./ Nr.CF"));
  EXPECT_EQ(l->item(26)->text(), QStringLiteral("Observaţii*"));
  cadastre::TOptRegLucr s;
  s.NumeTab = QStringLiteral("x");
  page.SaveOptRegLucr(s);
  EXPECT_EQ(s, cadastre::TOptRegLucr());
}

TEST(OptPageRegLucr, RecordOffItsDefaultsComesBackEqual) {
  cadastre::TOptRegLucr o;
  std::swap(o.RegLucrCols[3], o.RegLucrCols[20]);
  o.RegLucrCols[5].Utilizat = false;
  o.RegLucrCols[26].Utilizat = false;
  o.RegLucrCols[7].ColName = QStringLiteral("Parcelă nouă");
  o.NumeTab = QStringLiteral("Registru 2026");
  TOptPageRegLucr page;
  page.LoadOptRegLucr(o);
  cadastre::TOptRegLucr s;
  page.SaveOptRegLucr(s);
  EXPECT_EQ(s, o);
}

TEST(OptPageRegLucr, MoveButtonsByTheSelectedRow) {
  struct Row {
    int selected;
    bool up, down;
  };
  const Row rows[] = {{-1, false, false}, {0, false, false}, {1, false, true}, {5, true, true}, {26, true, false}};
  TOptPageRegLucr page;
  auto* l = Ctl<QListWidget>(&page, "CheckListBoxColRegLucrCP");
  for (const Row& r : rows) {
    l->setCurrentRow(r.selected);
    page.UpdateMoveColRegLucrButtons();
    EXPECT_EQ(Ctl<QToolButton>(&page, "ToolButtonMoveUpColRegLucr")->isEnabled(), r.up) << r.selected;
    EXPECT_EQ(Ctl<QToolButton>(&page, "ToolButtonMoveDownColRegLucr")->isEnabled(), r.down) << r.selected;
  }
}

TEST(OptPageRegLucr, MovesKeepContentsAndTheFirstColumnStaysUsedAndFirst) {
  TOptPageRegLucr page;
  auto* l = Ctl<QListWidget>(&page, "CheckListBoxColRegLucrCP");
  l->setCurrentRow(16);  // "Stare*" above "Taxe plătite"
  Ctl<QToolButton>(&page, "ToolButtonMoveUpColRegLucr")->click();
  EXPECT_EQ(l->currentRow(), 15);
  l->setCurrentRow(1);  // the second column cannot pass the first
  page.ToolButtonMoveUpColRegLucrClick();
  EXPECT_EQ(l->item(0)->text(), QStringLiteral("Număr lucrare"));
  l->setCurrentRow(25);
  Ctl<QToolButton>(&page, "ToolButtonMoveDownColRegLucr")->click();
  EXPECT_EQ(l->currentRow(), 26);
  EXPECT_FALSE(Ctl<QToolButton>(&page, "ToolButtonMoveDownColRegLucr")->isEnabled());

  l->item(0)->setCheckState(Qt::Unchecked);
  l->item(4)->setCheckState(Qt::Unchecked);
  cadastre::TOptRegLucr s;
  page.SaveOptRegLucr(s);
  EXPECT_EQ(s.RegLucrCols[15].ColName, QStringLiteral("Stare"));
  EXPECT_EQ(s.RegLucrCols[15].TipInfo, cadastre::tirlStare);
  EXPECT_EQ(s.RegLucrCols[16].ColName, QStringLiteral("Taxe plătite"));
  EXPECT_EQ(s.RegLucrCols[16].TipInfo, cadastre::tirlTaxe);
  EXPECT_EQ(s.RegLucrCols[25].TipInfo, cadastre::tirlObservatii);
  EXPECT_EQ(s.RegLucrCols[26].TipInfo, cadastre::tirlFisLucr);
  EXPECT_TRUE(s.RegLucrCols[0].Utilizat);
  EXPECT_FALSE(s.RegLucrCols[4].Utilizat);
}

TEST(OptPageRegLucr, TableNameIsCleanedWithABeep) {
  struct Row {
    QString typed, shown;
    bool beep;
  };
  const Row rows[] = {
      {QString(), QStringLiteral("Registru_lucrari"), true},
      {QStringLiteral("Reg[1]/a"), QStringLiteral("Reg(1)\u2044a"), true},
      {QStringLiteral("a*b:c?"), QStringLiteral("axb\u0589c\u0294"), true},
      {QStringLiteral("Registru 2026"), QStringLiteral("Registru 2026"), false},
  };
  TOptPageRegLucr page;
  for (const Row& r : rows) {
    auto* beeper = new CountingBeeper;
    auto previous = SetBeeper(std::unique_ptr<Beeper>(beeper));
    Ctl<QLineEdit>(&page, "EditNumeTabRegLucr")->setText(r.typed);
    page.EditNumeTabRegLucrExit();
    EXPECT_EQ(Ctl<QLineEdit>(&page, "EditNumeTabRegLucr")->text(), r.shown) << r.typed.toStdString();
    EXPECT_EQ(beeper->Count(), r.beep ? 1 : 0) << r.typed.toStdString();
    SetBeeper(std::move(previous));
  }
  // A name of 32 characters or more is cut to 30 and an ellipsis.
  EXPECT_EQ(RegLucrTableName(QString(40, u'r')), QString(30, u'r') + QChar(0x2026));
}
