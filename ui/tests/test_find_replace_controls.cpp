// The find and replace dialog against the table of the controls it is
// built of (tests/data/find_replace_controls.txt, read by
// testsupport/ControlTable.h), shown as a table's window shows it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include "ControlTable.h"
#include "FrmFindReplace.h"
#include "PlovitTest.h"

namespace plovit::ui {
namespace {

TEST(FindReplaceControls, TheDialogHoldsEveryControlOfItsTable) {
  QWidget searched;
  searched.show();
  ShowFindReplaceDialog(&searched, false, false, true, QString::fromUtf8("Notă"), {}, {}, {}, {}, {});
  TFormFindReplace* dlg = FindReplaceDialog();
  ASSERT_NE(dlg, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(test::controls::HoldsItsTable(dlg, QStringLiteral("ui/tests/data/find_replace_controls.txt"),
                                            QStringLiteral("TFormFindReplace")));
  CloseFindReplaceDialog();
}

// The buttons by what the caller supports, the texts and the case tick;
// the replace controls only in replace mode, the third button also as
// "Find All".
TEST(FindReplaceControls, TheButtonsFollowTheCallbacksTheTextsAndTheMode) {
  const TFindEvent find = [](const QString&, bool, bool, bool, bool, bool, bool, bool&, bool&) {};
  const TFindAllEvent findAll = [](const QString&, bool, bool, bool, bool&) {};
  const TReplaceEvent replace = [](const QString&, const QString&, bool, bool) {};
  struct State {
    const char* name;
    bool forFind, findAllMode, inSelection;
    TFindEvent f;
    TReplaceEvent r, ra;
    const char *text, *with;
    bool caseSensitive;
    // find next on; replace on, shown; third button on, shown; replace edit shown; selection box shown
    bool on[7];
  } states[] = {
      {"replace, texts differ", false, false, true, find, replace, replace, "a", "b", false,
       {true, true, true, true, true, true, true}},
      {"replace, a text by itself, case sensitive", false, false, true, find, replace, replace, "a", "a", true,
       {true, false, true, false, true, true, true}},
      {"replace, a text by itself, any case", false, false, true, find, replace, replace, "a", "a", false,
       {true, true, true, true, true, true, true}},
      {"replace, both texts empty", false, false, true, find, replace, replace, "", "", false,
       {true, false, true, false, true, true, true}},
      {"replace, only the new text", false, false, true, find, replace, replace, "", "b", false,
       {true, true, true, true, true, true, true}},
      {"replace without replace callbacks", false, false, true, find, {}, {}, "a", "b", false,
       {true, false, true, false, true, true, true}},
      {"replace without replace-all", false, false, true, find, replace, {}, "a", "b", false,
       {true, true, true, false, true, true, true}},
      {"replace without find", false, false, true, {}, replace, replace, "a", "b", false,
       {false, true, true, true, true, true, true}},
      {"find", true, false, true, find, {}, {}, "a", "", false, {true, false, false, false, false, false, true}},
      {"find all", true, true, false, find, {}, {}, "a", "", false, {true, false, false, true, true, false, false}},
      {"find all without find", true, true, false, {}, {}, {}, "a", "", false,
       {false, false, false, false, true, false, false}},
  };
  QWidget searched;
  searched.show();
  for (const State& s : states) {
    SCOPED_TRACE(s.name);
    ShowFindReplaceDialog(&searched, s.forFind, s.findAllMode, s.inSelection, QString(), s.f,
                          s.findAllMode ? findAll : TFindAllEvent{}, s.r, s.ra, {});
    TFormFindReplace* d = FindReplaceDialog();
    ASSERT_NE(d, nullptr);
    d->LabeledEditTextToFind->setText(QLatin1String(s.text));
    d->LabeledEditReplaceWith->setText(QLatin1String(s.with));
    d->CheckBoxCaseSensitive->setChecked(s.caseSensitive);
    QApplication::processEvents();
    const std::vector<bool> now{d->ButtonFindNext->isEnabled(),           d->ButtonReplace->isEnabled(),
                                d->ButtonReplace->isVisibleTo(d),         d->ButtonReplaceAll->isEnabled(),
                                d->ButtonReplaceAll->isVisibleTo(d),      d->LabeledEditReplaceWith->isVisibleTo(d),
                                d->CheckBoxInSelection->isVisibleTo(d)};
    EXPECT_EQ(now, std::vector<bool>(s.on, s.on + 7));
  }
  CloseFindReplaceDialog();
}

}  // namespace
}  // namespace plovit::ui
