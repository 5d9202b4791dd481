// The land and building mention composers against the table of the controls
// they are built of (tests/data/mention_dialogs_controls.txt, read by
// testsupport/ControlTable.h).
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QToolButton>

#include <functional>

#include "ControlTable.h"
#include "FrmMakeMentConstr.h"
#include "FrmMakeMentTeren.h"
#include "EditReal.h"
#include "PlovitTest.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

TEST(MentionDialogsControls, BothComposersHoldEveryControlOfTheirTable) {
  {
    TFormMakeMentTeren f(nullptr, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
    EXPECT_TRUE(test::controls::HoldsItsTable(
        &f, QStringLiteral("cadastre/gui/property/tests/data/mention_dialogs_controls.txt"),
        QStringLiteral("TFormMakeMentTeren")));
  }
  {
    TFormMakeMentConstr f(nullptr);
    EXPECT_TRUE(test::controls::HoldsItsTable(
        &f, QStringLiteral("cadastre/gui/property/tests/data/mention_dialogs_controls.txt"),
        QStringLiteral("TFormMakeMentConstr"), QStringLiteral("TFormMakeMentTeren")));
  }
}

// The land composer's enabling by its state: the sides grid and its row
// tools only for a fenced land, the boundary marks only for an unfenced one
// (their list while ticked), the fence that is no limit with its kind and
// points while ticked, the intermediate points only when the parcel gave
// point labels (above two points), saving only with a text to save.
TEST(MentionDialogsControls, TheLandComposersEnablingFollowsTheFenceAndTheBoxes) {
  const QStringList four = {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")};
  struct Case {
    const char* what;
    QStringList labels;
    int fence;  // -1: none chosen
    bool limita, gard, emptyMemo;
    bool grid, intermediate, limitaOn, marks, fenceKind, save;
  } cases[] = {
      {"nothing chosen", four, -1, false, false, false, false, true, false, false, false, false},
      {"unfenced", four, 0, false, false, false, false, true, true, false, false, true},
      {"unfenced, marks ticked", four, 0, true, false, false, false, true, true, true, false, true},
      {"fully fenced", four, 1, false, false, false, true, true, false, false, false, true},
      {"fully fenced, marks ticked before", four, 1, true, false, false, true, true, false, false, false, true},
      {"partly fenced, a fence that is no limit", four, 2, false, true, false, true, true, false, false, true, true},
      {"a parcel of two points", {QStringLiteral("1"), QStringLiteral("2")}, 1, false, false, false, true, false,
       false, false, false, true},
      {"the text cleared by hand", four, 0, false, false, true, false, true, true, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFormMakeMentTeren f(nullptr, c.labels);
    if (c.limita) {
      f.RadioFence[0]->click();
      f.CheckLimita->setChecked(true);
    }
    if (c.fence >= 0) f.RadioFence[c.fence]->click();
    if (c.gard) f.CheckGard->setChecked(true);
    if (c.emptyMemo) f.Memo->clear();
    EXPECT_EQ(f.XStringGridLatVec->isEnabled(), c.grid);
    EXPECT_EQ(f.ButtonAdd->isEnabled(), c.grid) << "a row may always be added below the first";
    EXPECT_FALSE(f.ButtonUp->isEnabled()) << "the first row goes no higher";
    EXPECT_EQ(f.CheckIntermediate->isEnabled(), c.intermediate);
    EXPECT_EQ(f.CheckLimita->isEnabled(), c.limitaOn);
    EXPECT_EQ(f.ComboMarks->isEnabled(), c.marks);
    EXPECT_EQ(f.ComboFenceKind->isEnabled(), c.fenceKind);
    EXPECT_EQ(f.EditFencePoints->isEnabled(), c.fenceKind);
    EXPECT_EQ(f.ButtonSave->isEnabled(), c.save);
    EXPECT_TRUE(f.ButtonCancel->isEnabled());
  }
}

// The building composer's enabling: each count, year and area goes with its
// box; the apartments per staircase with a staircase count; the built and
// developed areas are read-only whatever their box; saving only with a text.
TEST(MentionDialogsControls, TheBuildingComposersEnablingFollowsItsBoxes) {
  TFormMakeMentConstr f(nullptr);
  struct Row {
    const char* what;
    QCheckBox* box;
    std::vector<QWidget*> controls;
  } rows[] = {
      {"basement", f.CheckSubsol, {f.SpinSubsol, f.LabelSubsolA, f.EditSubsolA}},
      {"semi-basement", f.CheckDemisol, {f.EditDemisolA}},
      {"floors", f.CheckEtaje, {f.SpinEtaje}},
      {"set-back floors", f.CheckRetrase, {f.SpinRetrase}},
      {"attic", f.CheckMansarda, {f.LabelMansardaA, f.EditMansardaA}},
      {"individual units", f.CheckUI, {f.SpinUI}},
      {"parking inside", f.CheckParkIn, {f.SpinParkIn}},
      {"parking outside", f.CheckParkOut, {f.SpinParkOut}},
      {"year of construction", f.CheckAn, {f.DateAn}},
      {"built area", f.CheckSc, {f.EditSc}},
      {"developed area", f.CheckScd, {f.EditScd}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.what);
    for (const bool on : {false, true, false}) {
      r.box->setChecked(on);
      for (QWidget* w : r.controls) EXPECT_EQ(w->isEnabled(), on) << w->objectName().toStdString() << " " << on;
    }
  }
  EXPECT_TRUE(f.EditSc->isReadOnly());
  EXPECT_TRUE(f.EditScd->isReadOnly());
  for (TEditReal* e : f.EditTerase) EXPECT_TRUE(e->isEnabled()) << "a terrace area needs no box";
  for (const int scari : {0, 2, 0}) {
    f.SpinScari->setValue(scari);
    EXPECT_EQ(f.SpinApScara->isEnabled(), scari > 0);
    EXPECT_EQ(f.LabelApScara->isEnabled(), scari > 0);
  }
  f.CheckParter->setChecked(true);
  EXPECT_TRUE(f.ButtonSave->isEnabled());
  f.Memo->clear();
  EXPECT_FALSE(f.ButtonSave->isEnabled());
}

}  // namespace
}  // namespace plovit::cadastre::gui
