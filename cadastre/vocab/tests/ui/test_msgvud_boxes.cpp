// The message routines of the cadastral commands through the program's own
// message boxes (the ui sink, offscreen): each family opens its kind of box
// with its buttons, and the question's button is the routine's result.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include "MsgBoxSink.h"
#include "MsgBoxes.h"
#include "MsgVUD.h"
#include "UiTestUtil.h"

using namespace plovit::cadastre;

namespace {

struct TSeenBox {
  QString caption;
  QStringList buttons;
  QString text;
};

// Runs show, records the message form it opens and presses key on it.
TSeenBox SeeBox(const std::function<void()>& show, int key = Qt::Key_Escape) {
  TSeenBox s;
  uitest::OnNextModal([&s, key](QWidget* w) {
    auto* f = qobject_cast<plovit::ui::TMessageForm*>(w);
    ASSERT_NE(f, nullptr);
    s.caption = f->windowTitle();
    for (auto* b : f->Buttons()) s.buttons << b->objectName();
    s.text = f->ClipboardText();
    uitest::Key(f, key);
  });
  show();
  return s;
}

}  // namespace

TEST(MsgVUDBoxes, EachFamilyShowsItsBoxKind) {
  plovit::ui::InstallMsgBoxSink();
  struct Case {
    const char* what;
    std::function<void()> show;
    const char* caption;
    QStringList buttons;
  };
  const Case cases[] = {
      {"error", [] { ShowMsgVUD(1, "a.cp"); }, "Error", {"OK"}},
      {"question", [] { AskQuestionVUD(303, "a.xlsx"); }, "Confirm", {"Yes", "No"}},
      {"question with cancel", [] { AskQuestionVUD(303, "a.xlsx", "", "", "", true); }, "Confirm",
       {"Yes", "No", "Cancel"}},
      {"warning", [] { ShowWarningVUD(506, "P1"); }, "Warning", {"OK"}},
      {"information", [] { ShowInfoVUD(801); }, "Information", {"OK"}},
      {"line kind 3: note", [] { ShowMsgByKind(3, "n"); }, "Confirm", {"Cancel"}},
      {"line kind 4: accepted error", [] { ShowMsgByKind(4, GetMsgVUD(70, "1", "", "", true, true)); }, "Error",
       {"OK"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TSeenBox s = SeeBox(c.show);
    EXPECT_EQ(s.caption, c.caption);
    EXPECT_EQ(s.buttons, c.buttons);
  }
  const TSeenBox e = SeeBox([] { ShowMsgVUD(1, "a.cp"); });
  EXPECT_TRUE(e.text.contains(GetMsgVUD(1, "a.cp"))) << e.text.toStdString();
  plovit::SetMsgSink(nullptr);
}

TEST(MsgVUDBoxes, TheQuestionReturnsTheButtonPressed) {
  plovit::ui::InstallMsgBoxSink();
  int result = 0;
  SeeBox([&] { result = AskQuestionVUD(303, "a.xlsx"); }, Qt::Key_Return);
  EXPECT_EQ(result, plovit::mrYes);
  SeeBox([&] { result = AskQuestionVUD(303, "a.xlsx"); }, Qt::Key_Escape);
  EXPECT_EQ(result, plovit::mrNo);
  SeeBox([&] { result = AskQuestionVUD(303, "a.xlsx", "", "", "", true); }, Qt::Key_Escape);
  EXPECT_EQ(result, plovit::mrCancel);
  plovit::SetMsgSink(nullptr);
}
