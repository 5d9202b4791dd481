// The small pick dialogs: indexes, ticks and change flags they return.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QTreeWidget>

#include "FrmDlgCheckGridItem.h"
#include "FrmDlgCheckItem.h"
#include "FrmDlgPass.h"
#include "FrmDlgSelItem.h"
#include "UiTestUtil.h"

using namespace plovit::ui;
using plovit::TStringList;
using uitest::OnNextModal;

namespace {

TStringList List(const QStringList& items, QList<intptr_t> objs = {}) {
  TStringList l;
  for (int i = 0; i < items.size(); ++i) l.Add(items[i], i < objs.size() ? objs[i] : 100 + i);
  return l;
}

template <class F>
F* As(QWidget* w) {
  auto* f = qobject_cast<F*>(w);
  EXPECT_NE(f, nullptr);
  return f;
}

}  // namespace

TEST(DlgSelItem, MovedItemComesBackAtItsNewPlace) {
  TStringList items = List({"Alpha", "Beta", "Gamma"});
  int sel = -1;
  bool changed = true;
  OnNextModal([](QWidget* w) {
    auto* f = As<TFormDlgSelItem>(w);
    EXPECT_FALSE(f->Frame.ButtonSelect->isEnabled());  // nothing preselected
    f->RadioButtonClick(f->RadioButtonAt(2));           // Gamma
    f->ToolButtonMoveUp->click();
    f->ToolButtonMoveUp->click();
    EXPECT_FALSE(f->ToolButtonMoveUp->isEnabled());
    EXPECT_EQ(f->SelectedIndex(), 2);  // the place it had when the dialog opened
    f->Frame.ButtonSelect->click();
  });
  int r = DlgSelItem(nullptr, "", "parcel", "Pick one", false, true, true, true, items, {}, sel, changed);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(sel, 0);  // where Gamma is now, in the list the caller gets back
  EXPECT_TRUE(changed);
  EXPECT_EQ(items.ToStringList(), QStringList({"Gamma", "Alpha", "Beta"}));
  EXPECT_EQ(items.Objects(0), 102);  // objects move with their texts
}

TEST(DlgSelItem, CancelLeavesTheCallersListAsItWas) {
  TStringList items = List({"Alpha", "Beta", "Gamma"});
  int sel = 1;
  bool changed = true;
  OnNextModal([](QWidget* w) {
    auto* f = As<TFormDlgSelItem>(w);
    EXPECT_TRUE(f->Frame.ButtonSelect->isEnabled());  // preselected
    f->ToolButtonMoveDown->click();
    f->ButtonDelClick();
    f->Frame.ButtonCancel->click();
  });
  int r = DlgSelItem(nullptr, "", "", "", false, true, true, true, items, {}, sel, changed);
  EXPECT_EQ(r, 2);
  EXPECT_EQ(sel, 1);
  EXPECT_FALSE(changed);
  EXPECT_EQ(items.ToStringList(), QStringList({"Alpha", "Beta", "Gamma"}));
}

TEST(DlgSelItem, DeleteThenSelectAndTabsAndDisabledItems) {
  TStringList items = List({"a\tb", "Beta", "Gamma"});
  int sel = 1;
  bool changed = false;
  QString shown;
  bool disabled = false;
  OnNextModal([&](QWidget* w) {
    auto* f = As<TFormDlgSelItem>(w);
    shown = f->RadioButtonAt(0)->text();
    disabled = !f->RadioButtonAt(2)->isEnabled();
    f->ButtonDelClick();  // Beta
    f->Frame.ButtonSelect->click();
  });
  int r = DlgSelItem(nullptr, "", "", "", false, true, false, false, items, {2}, sel, changed);
  EXPECT_EQ(shown, "a" + QString(5, QChar(0x2003)) + "b");
  EXPECT_TRUE(disabled);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(sel, -1);
  EXPECT_TRUE(changed);
  EXPECT_EQ(items.ToStringList(), QStringList({"a\tb", "Gamma"}));

  // From an array: the chosen index; an empty array is a Cancel at once.
  int idx = -1;
  OnNextModal([](QWidget* w) {
    auto* f = As<TFormDlgSelItem>(w);
    f->RadioButtonClick(f->RadioButtonAt(1));
    f->Frame.ButtonSelect->click();
  });
  EXPECT_EQ(DlgSelItemFromArray(nullptr, "", "", "", {"x", "y"}, {}, idx), 1);
  EXPECT_EQ(idx, 1);
  EXPECT_EQ(DlgSelItemFromArray(nullptr, "", "", "", {}, {}, idx), 2);
}

TEST(DlgCheckItems, TicksDependencyAndDoubleClick) {
  TStringList items = List({"North", "East", "South", "West"}, {0, 1, 0, 0});
  QString checkAll;
  OnNextModal([&](QWidget* w) {
    auto* f = As<TFormDlgCheckItem>(w);
    auto* l = f->CheckListBoxItems;
    EXPECT_EQ(f->CheckBoxAll->checkState(), Qt::PartiallyChecked);
    l->setCurrentRow(2);
    l->item(2)->setCheckState(Qt::Checked);
    l->setCurrentRow(3);
    l->item(3)->setCheckState(Qt::Checked);  // the pair 2/3: row 2 loses its tick
    EXPECT_EQ(l->item(2)->checkState(), Qt::Unchecked);
    f->Frame.ButtonSelect->click();
  });
  int r = DlgCheckItems(nullptr, "", "", "", false, items, false, false, false, true, true, -1, true, true, 2, 3);
  EXPECT_EQ(r, 1);
  QList<intptr_t> ticks;
  for (int i = 0; i < items.Count(); ++i) ticks << items.Objects(i);
  EXPECT_EQ(ticks, (QList<intptr_t>{0, 1, 0, 1}));

  // A double click ticks only that row (disabled rows keep theirs) and selects.
  OnNextModal([](QWidget* w) {
    auto* f = As<TFormDlgCheckItem>(w);
    f->ItemDoubleClicked(f->CheckListBoxItems->item(2));
  });
  items = List({"North", "East", "South", "West"}, {1, 1, 0, 1});
  r = DlgCheckItems(nullptr, "", "", "", false, items, false, false, false, false, true, -1, true, true, -1, -1);
  EXPECT_EQ(r, 1);
  ticks.clear();
  for (int i = 0; i < items.Count(); ++i) ticks << items.Objects(i);
  EXPECT_EQ(ticks, (QList<intptr_t>{1, 0, 1, 0}));
}

TEST(DlgCheckItems, NarrowAndTallOnlyUntilASizeIsRemembered) {
  DlgCheckItemSize() = {};
  QSize first, second;
  OnNextModal([&](QWidget* w) { first = w->size(); w->resize(500, 300); });
  TStringList items = List({"a", "b"}, {1, 0});
  DlgCheckItems(nullptr, "", "", "", false, items, true, true, false, true, true, -1, true, true, -1, -1);
  OnNextModal([&](QWidget* w) { second = w->size(); });
  DlgCheckItems(nullptr, "", "", "", false, items, true, false, false, true, true, -1, true, true, -1, -1);
  EXPECT_EQ(first, QSize(350, 480));
  EXPECT_EQ(second, QSize(500, 300));
}

TEST(DlgCheckGridItems, RowsOfFieldsAndTicks) {
  TStringList items = List({"12;Lot 12;540", "7;\"Lot; 7\";120", "3;Lot 3;77"}, {0, 1, 0});
  QPoint pos(-1, -1);
  bool other = false;
  QStringList secondRow;
  OnNextModal([&](QWidget* w) {
    auto* f = As<TFormDlgCheckGridItem>(w);
    auto* it = f->ListViewGridItems->topLevelItem(1);
    secondRow = {it->text(1), it->text(2), it->text(3)};
    EXPECT_EQ(f->ListViewGridItems->headerItem()->text(2), "Name");
    f->ListViewGridItems->topLevelItem(2)->setCheckState(0, Qt::Checked);
    f->CheckBoxSetOther->setChecked(true);
    f->Frame.ButtonSelect->click();
  });
  int r = DlgCheckGridItems(nullptr, pos, "", "", "", {"No", "Name", "Area"}, ';', false, items, false, false, true,
                            true, true, true, other);
  EXPECT_EQ(r, 1);
  EXPECT_EQ(secondRow, QStringList({"7", "Lot; 7", "120"}));
  EXPECT_EQ(items.Objects(0), 0);
  EXPECT_EQ(items.Objects(1), 1);
  EXPECT_EQ(items.Objects(2), 1);
  EXPECT_EQ(items.Strings(1), "7;\"Lot; 7\";120");
  EXPECT_TRUE(other);

  // An empty string gives no row: OK gives 0 and the objects stay.
  TStringList gap = List({"1;a", "", "2;b"}, {1, 0, 1});
  OnNextModal([](QWidget* w) { As<TFormDlgCheckGridItem>(w)->Frame.ButtonSelect->click(); });
  r = DlgCheckGridItems(nullptr, pos, "", "", "", {"No", "Name"}, ';', false, gap, false, false, true, false, false,
                        true, other);
  EXPECT_EQ(r, 0);
  EXPECT_EQ(gap.Objects(1), 0);
  EXPECT_EQ(gap.Objects(2), 1);
}

TEST(DlgPass, TrimsRefusesAnEmptyUserAndTakesAnEmptyPassword) {
  QString pass;
  QString error;
  OnNextModal(
      [&](QWidget* w) {
        auto* f = As<TFormDlgPass>(w);
        f->EditUserAut->setText("  ");
        OnNextModal([&](QWidget* m) {
          error = m->findChild<QLabel*>("Message")->text();
          m->findChild<QPushButton*>("OK")->click();
        });
        f->BtnOKClick();  // refused: the dialog stays
        EXPECT_TRUE(f->isVisible());
        f->EditUserAut->setText(" ionescu ");
        f->EditPassAut->setText("  s3cret ");
        f->BtnOKClick();
      },
      false);
  EXPECT_TRUE(DlgPass(nullptr, false, "", pass));
  EXPECT_EQ(error, QString::fromUtf8("Introduce\u0163i utilizatorul!"));
  EXPECT_EQ(pass, "s3cret");
  // A certificate file without a password: blanks or nothing is an empty password.
  OnNextModal(
      [&](QWidget* w) {
        auto* f = As<TFormDlgPass>(w);
        f->EditPassAut->setText("   ");
        f->BtnOKClick();
      },
      false);
  pass = "x";
  EXPECT_TRUE(DlgPass(nullptr, true, "ionescu", pass));
  EXPECT_EQ(pass, "");
}

// The PIN form: says PIN and the device's label (not a user and a
// password), shows what the device reports of the tries left, and does not
// close on an empty PIN; a cancel gives no PIN.
TEST(DlgPass, ThePinFormNamesTheDeviceAndRefusesAnEmptyPin) {
  QString pin, error, title, device, pinLabel, note;
  OnNextModal(
      [&](QWidget* w) {
        auto* f = As<TFormDlgPass>(w);
        title = f->windowTitle();
        device = f->findChild<QLabel*>("LabelUserAut")->text();
        pinLabel = f->findChild<QLabel*>("LabelPassAut")->text();
        note = f->findChild<QLabel*>("LabelPinNote")->text();
        EXPECT_EQ(f->EditUserAut->text(), "Token Test");
        EXPECT_TRUE(f->EditUserAut->isReadOnly());
        if (const QByteArray shot = qgetenv("PLOVIT_SHOT_DIR"); !shot.isEmpty())
          f->grab().save(QString::fromLocal8Bit(shot) + "/dlgpin.png");
        OnNextModal([&](QWidget* m) {
          error = m->findChild<QLabel*>("Message")->text();
          m->findChild<QPushButton*>("OK")->click();
        });
        f->EditPassAut->setText("  ");
        f->BtnOKClick();  // refused: the dialog stays
        EXPECT_TRUE(f->isVisible());
        f->EditPassAut->setText("1234");
        f->BtnOKClick();
      },
      false);
  EXPECT_TRUE(DlgPin(nullptr, "Token Test", QString::fromUtf8("Mai este o încercare."), pin));
  EXPECT_EQ(pin, "1234");
  EXPECT_EQ(title, QString::fromUtf8("Introduceţi PIN-ul dispozitivului"));
  EXPECT_EQ(device, QString::fromUtf8("Dispozitivul Token"));
  EXPECT_EQ(pinLabel, QString::fromUtf8("PIN-ul"));
  EXPECT_EQ(note, QString::fromUtf8("Mai este o încercare."));
  EXPECT_TRUE(error.contains(QString::fromUtf8("Un PIN gol nu este trimis"))) << error.toStdString();
  OnNextModal([](QWidget* w) { w->findChild<QPushButton*>("BtnCancel")->click(); }, false);
  pin = "x";
  EXPECT_FALSE(DlgPin(nullptr, "Token Test", {}, pin));
  EXPECT_TRUE(pin.isEmpty());
}
