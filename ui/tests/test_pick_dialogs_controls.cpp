// The small pick dialogs against the table of the controls they are built
// of (tests/data/pick_dialogs_controls.txt, read by
// testsupport/ControlTable.h); the labels of the password dialog lead to
// their edits.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>
#include <functional>
#include <QLineEdit>
#include <memory>

#include "ControlTable.h"
#include "FrmDlgCheckGridItem.h"
#include "FrmDlgCheckItem.h"
#include "FrmDlgPass.h"
#include "FrmDlgSelItem.h"
#include "PlovitTest.h"
#include "UiTestUtil.h"

namespace plovit::ui {
namespace {

TEST(PickDialogsControls, TheDialogsHoldEveryControlOfTheirTable) {
  const std::pair<const char*, std::unique_ptr<QDialog>> dialogs[] = {
      {"TFormDlgSelItem", std::make_unique<TFormDlgSelItem>()},
      {"TFormDlgCheckItem", std::make_unique<TFormDlgCheckItem>()},
      {"TFormDlgCheckGridItem", std::make_unique<TFormDlgCheckGridItem>()},
      {"TFormDlgPass", std::make_unique<TFormDlgPass>()},
  };
  for (const auto& [cls, dlg] : dialogs) {
    EXPECT_TRUE(test::controls::HoldsItsTable(dlg.get(), QStringLiteral("ui/tests/data/pick_dialogs_controls.txt"),
                                              QString::fromLatin1(cls), QStringLiteral("TFormDlgSelItem")))
        << cls;
  }
  TFormDlgPass pass;
  for (const char* label : {"LabelUserAut", "LabelPassAut"}) {
    auto* l = pass.findChild<QLabel*>(QLatin1String(label));
    ASSERT_NE(l, nullptr) << label;
    EXPECT_NE(qobject_cast<QLineEdit*>(l->buddy()), nullptr) << label;
  }
}

TStringList Items(const QStringList& texts, const QList<intptr_t>& ticks) {
  TStringList l;
  for (int i = 0; i < texts.size(); ++i) l.Add(texts[i], ticks.value(i));
  return l;
}

// A dialog's controls read in each of the states a run through it sets.
struct PickState {
  const char* name;
  std::function<void(QWidget*)> set;
  std::vector<bool> on;
};
void CheckStates(QWidget* w, std::vector<PickState>& states, const std::function<std::vector<bool>(QWidget*)>& read) {
  for (PickState& s : states) {
    SCOPED_TRACE(s.name);
    s.set(w);
    EXPECT_EQ(read(w), s.on);
  }
}

// The select-one dialog: Select, Delete and Edit once an item is selected
// (Select stays after a delete), the move buttons by the selected place,
// a disabled item, Abort and the message line as asked.
TEST(PickDialogsControls, TheSelectOneDialogsEnablingFollowsTheSelection) {
  TStringList items = Items({"Alpha", "Beta", "Gamma"}, {});
  const auto read = [](QWidget* w) {
    auto* f = static_cast<TFormDlgSelItem*>(w);
    return std::vector<bool>{f->Frame.ButtonSelect->isEnabled(), f->ButtonDel->isEnabled(),
                             f->ButtonEdit->isEnabled(),         f->ToolButtonMoveUp->isEnabled(),
                             f->ToolButtonMoveDown->isEnabled(), f->RadioButtons().value(1) &&
                                                                     f->RadioButtons().value(1)->isEnabled()};
  };
  // select, delete, edit, up, down; the second item enabled
  const auto click = [](int i) {
    return [i](QWidget* w) {
      auto* f = static_cast<TFormDlgSelItem*>(w);
      f->RadioButtonClick(f->RadioButtonAt(i));
    };
  };
  std::vector<PickState> none{{"nothing preselected", [](QWidget*) {}, {false, false, false, false, false, false}},
                              {"the first item", click(0), {true, true, true, false, true, false}},
                              {"the last item", click(2), {true, true, true, true, false, false}},
                              {"the selected item deleted",
                               [](QWidget* w) { static_cast<TFormDlgSelItem*>(w)->ButtonDelClick(); },
                               {true, false, false, false, false, false}}};
  bool abortShown = true, messageShown = true;
  uitest::OnNextModal([&](QWidget* w) {
    auto* f = static_cast<TFormDlgSelItem*>(w);
    abortShown = f->Frame.ButtonAbort->isVisibleTo(f);
    messageShown = f->Frame.LabelTxtMsg->isVisibleTo(f);
    CheckStates(w, none, read);
  });
  int sel = -1;
  bool changed = false;
  DlgSelItem(nullptr, QString(), QString(), QString(), false, true, true, true, items, {1}, sel, changed);
  EXPECT_FALSE(abortShown);
  EXPECT_FALSE(messageShown);

  items = Items({"Alpha", "Beta", "Gamma"}, {});
  std::vector<PickState> preselected{{"the middle item preselected", [](QWidget*) {}, {true, true, true, true, true, true}}};
  uitest::OnNextModal([&](QWidget* w) {
    auto* f = static_cast<TFormDlgSelItem*>(w);
    abortShown = f->Frame.ButtonAbort->isVisibleTo(f);
    messageShown = f->Frame.LabelTxtMsg->isVisibleTo(f);
    CheckStates(w, preselected, read);
  });
  sel = 1;
  DlgSelItem(nullptr, QString(), QString(), QStringLiteral("Pick one"), true, true, true, true, items, {}, sel, changed);
  EXPECT_TRUE(abortShown);
  EXPECT_TRUE(messageShown);
}

// The tick dialog: Select exactly while a row is ticked, "Check all" in
// three states, the dependent pair, the first rows disabled when asked and
// kept by "Check all", the move buttons by the current row.
TEST(PickDialogsControls, TheTickDialogsEnablingFollowsTheTicks) {
  const auto read = [](QWidget* w) {
    auto* f = static_cast<TFormDlgCheckItem*>(w);
    auto* l = f->CheckListBoxItems;
    return std::vector<bool>{f->Frame.ButtonSelect->isEnabled(),
                             f->CheckBoxAll->checkState() == Qt::Checked,
                             f->CheckBoxAll->checkState() == Qt::PartiallyChecked,
                             l->item(0)->checkState() == Qt::Checked,
                             l->item(2)->checkState() == Qt::Checked,
                             l->item(3)->checkState() == Qt::Checked,
                             f->ToolButtonMoveUp->isEnabled(),
                             f->ToolButtonMoveDown->isEnabled()};
  };
  const auto tick = [](int row, bool on) {
    return [row, on](QWidget* w) {
      auto* l = static_cast<TFormDlgCheckItem*>(w)->CheckListBoxItems;
      l->setCurrentRow(row);
      l->item(row)->setCheckState(on ? Qt::Checked : Qt::Unchecked);
    };
  };
  const auto all = [](bool on) {
    return [on](QWidget* w) {
      auto* f = static_cast<TFormDlgCheckItem*>(w);
      f->CheckBoxAll->setCheckState(on ? Qt::Checked : Qt::Unchecked);
      f->CheckBoxAllClick();
    };
  };
  // select; all ticked; some ticked; rows 0, 2, 3 ticked; up; down
  std::vector<PickState> states{
      {"the first row, disabled, ticked", [](QWidget* w) {
         static_cast<TFormDlgCheckItem*>(w)->CheckListBoxItems->setCurrentRow(0);
       },
       {true, false, true, true, false, false, false, true}},
      {"a row of the pair ticked", tick(2, true), {true, false, true, true, true, false, true, true}},
      {"the other of the pair ticked", tick(3, true), {true, false, true, true, false, true, true, false}},
      {"all unticked: the disabled row keeps its tick", all(false), {true, false, true, true, false, false, true, false}},
      {"the disabled row's tick taken by the caller", [](QWidget* w) {
         static_cast<TFormDlgCheckItem*>(w)->CheckListBoxItems->item(0)->setCheckState(Qt::Unchecked);
       },
       {false, false, false, false, false, false, true, false}},
      // The current row is the pair's second: ticking all unticks the first.
      {"all ticked: the disabled row and the pair's first stay unticked", all(true),
       {true, false, true, false, false, true, true, false}},
  };
  bool rowEnabled = true, checkAllShown = false;
  uitest::OnNextModal([&](QWidget* w) {
    auto* f = static_cast<TFormDlgCheckItem*>(w);
    rowEnabled = f->CheckListBoxItems->item(0)->flags() & Qt::ItemIsEnabled;
    checkAllShown = f->CheckBoxAll->isVisibleTo(f);
    CheckStates(w, states, read);
  });
  TStringList items = Items({"North", "East", "South", "West"}, {1, 0, 0, 0});
  DlgCheckItems(nullptr, QString(), QString(), QString(), false, items, false, false, true, false, true, -1, true,
                true, 2, 3);
  EXPECT_FALSE(rowEnabled);
  EXPECT_TRUE(checkAllShown);
}

// The tick-rows dialog: Select while a row is ticked, "Check all" in three
// states, the extra box shown, enabled and preset as asked.
TEST(PickDialogsControls, TheTickRowsDialogsEnablingFollowsTheTicks) {
  const auto read = [](QWidget* w) {
    auto* f = static_cast<TFormDlgCheckGridItem*>(w);
    return std::vector<bool>{f->Frame.ButtonSelect->isEnabled(), f->CheckBoxAll->checkState() == Qt::Checked,
                             f->CheckBoxAll->checkState() == Qt::PartiallyChecked,
                             f->CheckBoxSetOther->isVisibleTo(f), f->CheckBoxSetOther->isEnabled(),
                             f->CheckBoxSetOther->isChecked()};
  };
  const auto tick = [](int row, bool on) {
    return [row, on](QWidget* w) {
      static_cast<TFormDlgCheckGridItem*>(w)->ListViewGridItems->topLevelItem(row)->setCheckState(
          0, on ? Qt::Checked : Qt::Unchecked);
    };
  };
  const auto all = [](bool on) {
    return [on](QWidget* w) {
      auto* f = static_cast<TFormDlgCheckGridItem*>(w);
      f->CheckBoxAll->setCheckState(on ? Qt::Checked : Qt::Unchecked);
      f->CheckBoxAllClick();
    };
  };
  struct Run {
    bool showOther, enableOther, other;
    std::vector<PickState> states;
  } runs[] = {
      {true, false, true,
       {{"nothing ticked", [](QWidget*) {}, {false, false, false, true, false, true}},
        {"one row ticked", tick(1, true), {true, false, true, true, false, true}},
        {"all ticked", all(true), {true, true, false, true, false, true}},
        {"all unticked", all(false), {false, false, false, true, false, true}}}},
      {false, true, true, {{"the extra box not asked for", [](QWidget*) {}, {false, false, false, false, true, false}}}},
  };
  for (Run& run : runs) {
    uitest::OnNextModal([&](QWidget* w) { CheckStates(w, run.states, read); });
    TStringList items = Items({"1;a", "2;b", "3;c"}, {0, 0, 0});
    QPoint pos(-1, -1);
    bool other = run.other;
    DlgCheckGridItems(nullptr, pos, QString(), QString(), QString(), {"No", "Name"}, ';', false, items, false, false,
                      true, run.showOther, run.enableOther, true, other);
  }
}


// The password dialog: the user name read-only or editable as asked, the
// focus on the password when the name is given read-only and on the name
// otherwise, OK the default button; an empty name is refused and sends the
// focus back to it.
TEST(PickDialogsControls, ThePasswordDialogsEnablingFollowsTheUserName) {
  const auto read = [](QWidget* w) {
    auto* f = static_cast<TFormDlgPass*>(w);
    auto* ok = f->findChild<QPushButton*>(QStringLiteral("BtnOK"));
    auto* cancel = f->findChild<QPushButton*>(QStringLiteral("BtnCancel"));
    return std::vector<bool>{f->EditUserAut->isReadOnly(), f->EditUserAut->isEnabled(),
                             f->EditPassAut->isEnabled(),  f->EditPassAut->echoMode() == QLineEdit::Password,
                             f->focusWidget() == f->EditUserAut, f->focusWidget() == f->EditPassAut,
                             ok && ok->isEnabled() && ok->isDefault(), cancel && cancel->isEnabled()};
  };
  // user read-only; user on; password on; password hidden; focus user; focus password; OK default; Cancel
  const auto refuseEmptyUser = [](QWidget* w) {
    auto* f = static_cast<TFormDlgPass*>(w);
    f->EditPassAut->setFocus();
    f->EditUserAut->setText(QStringLiteral("  "));
    uitest::OnNextModal([](QWidget* m) { m->findChild<QPushButton*>(QStringLiteral("OK"))->click(); }, false);
    f->BtnOKClick();
    QApplication::processEvents();
  };
  const struct {
    bool readOnly;
    std::vector<PickState> states;
  } runs[] = {
      {true, {{"the name given read-only", [](QWidget*) {}, {true, true, true, true, false, true, true, true}}}},
      {false,
       {{"the name to type", [](QWidget*) {}, {false, true, true, true, true, false, true, true}},
        {"an empty name refused", refuseEmptyUser, {false, true, true, true, true, false, true, true}}}},
  };
  for (const auto& run : runs) {
    SCOPED_TRACE(run.readOnly ? "read-only name" : "editable name");
    std::vector<PickState> states = run.states;
    bool stillOpen = false;
    uitest::OnNextModal([&](QWidget* w) {
      QApplication::processEvents();
      CheckStates(w, states, read);
      stillOpen = w->isVisible();
    });
    QString pass;
    EXPECT_FALSE(DlgPass(nullptr, run.readOnly, QStringLiteral("ionescu"), pass));
    EXPECT_TRUE(stillOpen);
  }
}

}  // namespace
}  // namespace plovit::ui
