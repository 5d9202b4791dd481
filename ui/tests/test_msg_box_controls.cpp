// The program's message form against the table of the controls it is built
// of (tests/data/msg_box_controls.txt, read by testsupport/ControlTable.h),
// for a question, an information to acknowledge and an error; the form's
// caption is its kind's.
#include <gtest/gtest.h>

#include <QtGlobal>
#include <memory>

#include "ControlTable.h"
#include "MsgBoxes.h"
#include "PlovitTest.h"

namespace plovit::ui {
namespace {

TEST(MsgBoxControls, TheFormHoldsEveryControlOfItsTable) {
  const struct {
    const char* section;
    const char* text;
    TMsgBoxType kind;
    TMsgBoxButtons buttons;
    const char* caption;
  } cases[] = {
      {"TMessageForm", "Scriem peste aceste rubrici?", mtConfirmation,
       TMsgBoxButtons(MsgButton(mbYes) | MsgButton(mbNo) | MsgButton(mbYesToAll) | MsgButton(mbCancel)), "Confirm"},
      {"TMessageForm/understand", "Gata.", mtInformation, MsgButton(mbIunderstand), "Information"},
      {"TMessageForm/error", "Eroare.", mtError, MsgButton(mbOK), "Error"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TMessageForm> f(
        CreateMsgForm(PrimaryMonitor(), QString::fromUtf8(c.text), c.kind, c.buttons, false));
    EXPECT_TRUE(test::controls::HoldsItsTable(f.get(), QStringLiteral("ui/tests/data/msg_box_controls.txt"),
                                              QString::fromLatin1(c.section), QStringLiteral("TMessageForm")))
        << c.section;
    EXPECT_EQ(f->windowTitle(), QString::fromLatin1(c.caption)) << c.section;
    EXPECT_EQ(f->Buttons().size(), qPopulationCount(c.buttons)) << c.section;
  }
}

}  // namespace
}  // namespace plovit::ui
