// The program's message forms: buttons, default and Escape buttons, results,
// the Ctrl+C text, the layout limits and the placement on fake monitors.
#include <gtest/gtest.h>

#include <QLabel>
#include <QPushButton>

#include <QTemporaryDir>

#include "FisUtil.h"
#include "MsgBoxSink.h"
#include "MsgBoxes.h"
#include "UiTestUtil.h"

using namespace plovit::ui;
using uitest::Key;
using uitest::OnNextModal;

namespace {

struct Seen {
  QStringList names;
  QString def, esc, caption;
  int result = -100;
  bool stillOpenAfterEscape = false;
};

// Opens a message through `show`, records the form, then presses `key` on it.
Seen Drive(const std::function<void()>& show, int key) {
  Seen s;
  OnNextModal([&s, key](QWidget* w) {
    auto* f = qobject_cast<TMessageForm*>(w);
    ASSERT_NE(f, nullptr);
    for (auto* b : f->Buttons()) s.names << b->objectName();
    s.def = f->DefaultButton() ? f->DefaultButton()->objectName() : QString();
    s.esc = f->EscapeButton() ? f->EscapeButton()->objectName() : QString();
    s.caption = f->windowTitle();
    QObject::connect(f, &QDialog::finished, [&s](int r) { s.result = r; });
    Key(f, key);
    QCoreApplication::processEvents();
    if (key == Qt::Key_Escape && f->isVisible()) s.stillOpenAfterEscape = true;
  });
  show();
  return s;
}

}  // namespace

TEST(MsgBoxes, ButtonsDefaultsAndEscapeOfEachRoutine) {
  struct Case {
    const char* what;
    std::function<void()> show;
    int key;
    QStringList names;
    QString def, esc, caption;
    int result;
  };
  const QStringList yn{"Yes", "No"};
  const Case cases[] = {
      {"error", [] { ShowErrMsg("Disk full", true); }, Qt::Key_Escape, {"OK"}, "OK", "OK", "Error", 1},
      {"warning", [] { ShowAtentMsg("Careful", true); }, Qt::Key_Return, {"OK"}, "OK", "OK", "Warning", 1},
      {"info", [] { ShowInfoMsg("Done", true); }, Qt::Key_Return, {"OK"}, "OK", "OK", "Information", 1},
      {"confirm, Escape is No", [] { ShowConfirmMsg("Go?", true); }, Qt::Key_Escape, yn, "Yes", "No", "Confirm", 7},
      {"confirm, Enter is Yes", [] { ShowConfirmMsg("Go?", true); }, Qt::Key_Return, yn, "Yes", "No", "Confirm", 6},
      {"confirm with cancel", [] { ShowConfirmMsg("Go?", true, false, true); }, Qt::Key_Escape,
       {"Yes", "No", "Cancel"}, "Yes", "Cancel", "Confirm", 2},
      {"confirm with yes to all", [] { ShowConfirmMsg("Go?", true, true, true); }, Qt::Key_Return,
       {"Yes", "No", "Cancel", "YesToAll"}, "Yes", "Cancel", "Confirm", 6},
      {"notice: one Cancel, not default", [] { ShowConfirmNotice("Wait", true); }, Qt::Key_Escape, {"Cancel"}, "",
       "Cancel", "Confirm", 2},
      {"notice: Enter on the focused Cancel", [] { ShowConfirmNotice("Wait", true); }, Qt::Key_Return, {"Cancel"},
       "", "Cancel", "Confirm", 2},
      {"I understand: Enter presses it", [] { ShowInfoMsg("Read", true, true); }, Qt::Key_Return, {"Iunderstand"},
       "", "", "Information", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Seen s = Drive(c.show, c.key);
    EXPECT_EQ(s.names, c.names);
    EXPECT_EQ(s.def, c.def);
    EXPECT_EQ(s.esc, c.esc);
    EXPECT_EQ(s.caption, c.caption);
    EXPECT_EQ(s.result, c.result);
  }
}

TEST(MsgBoxes, EscapeDoesNothingWithoutEscapeButton) {
  Seen s = Drive([] { ShowInfoMsg("Read", true, true); }, Qt::Key_Escape);
  EXPECT_TRUE(s.stillOpenAfterEscape);
}

TEST(MsgBoxes, EmptyMessagesShowNothingButQuestionsDo) {
  bool shown = false;
  QPointer<QTimer> watch = OnNextModal([&](QWidget*) { shown = true; });
  ShowErrMsg("", true);
  ShowAtentMsg("", true);
  ShowInfoMsg("", true);
  QCoreApplication::processEvents();
  EXPECT_FALSE(shown);
  delete watch.data();
  Seen s = Drive([] { ShowConfirmMsg("", true); }, Qt::Key_Escape);
  EXPECT_EQ(s.result, 7);
}

TEST(MsgBoxes, CtrlCCopiesCaptionMessageAndButtons) {
  QString copied;
  SetMsgClipboardWriter([&](const QString& t) { copied = t; return true; });
  bool open = false;
  OnNextModal([&](QWidget* w) {
    Key(w, Qt::Key_C, Qt::ControlModifier);
    open = w->isVisible();
  });
  ShowErrMsg("Disk full", true);
  SetMsgClipboardWriter(nullptr);
  const QString d = QString(27, '-') + "\r\n";
  EXPECT_EQ(copied, d + "Error\r\n" + d + "Disk full\r\n" + d + "OK   \r\n" + d);
  EXPECT_TRUE(open);

  // The button captions lose their access-key marks; several buttons in order.
  OnNextModal([&](QWidget* w) { Key(w, Qt::Key_C, Qt::ControlModifier); });
  SetMsgClipboardWriter([&](const QString& t) { copied = t; return true; });
  ShowConfirmMsg("Save?", true, false, true);
  SetMsgClipboardWriter(nullptr);
  EXPECT_TRUE(copied.contains(d + "Yes   No   Cancel   \r\n" + d)) << copied.toStdString();
}

TEST(MsgBoxes, BusyClipboardDoesNotLeaveTheKeyHandler) {
  for (int mode = 0; mode < 2; ++mode) {
    SCOPED_TRACE(mode);
    SetMsgClipboardWriter([mode](const QString&) -> bool {
      if (mode == 1) throw std::runtime_error("clipboard busy");
      return false;
    });
    bool open = false;
    QString told, toldOver;
    OnNextModal([&](QWidget* w) {
      // The failure is told in an error message over the form, which stays.
      OnNextModal([&, w](QWidget* e) {
        told = e->findChild<QLabel*>("Message")->text();
        toldOver = e != w ? e->windowTitle() : QString();
        open = w->isVisible();
      });
      Key(w, Qt::Key_C, Qt::ControlModifier);
    });
    EXPECT_NO_THROW(ShowErrMsg("Disk full", true));
    EXPECT_TRUE(open);
    EXPECT_EQ(told, "Cannot open clipboard");
    EXPECT_EQ(toldOver, "Error");
  }
  SetMsgClipboardWriter(nullptr);
}

TEST(MsgBoxes, AmpersandShowsOnceAndLongTextWraps) {
  plovit::ScopedScreenProvider screens(uitest::TwoMonitors());
  QString label;
  OnNextModal([&](QWidget* w) { label = w->findChild<QLabel*>("Message")->text(); });
  ShowInfoMsg("Smith & Sons", true);
  EXPECT_EQ(label, "Smith & Sons");

  TMonitor m = PrimaryMonitor();
  QString longText;
  for (int i = 0; i < 80; ++i) longText += "parcel boundary ";
  std::unique_ptr<TMessageForm> f(CreateMsgForm(m, longText, mtError, MsgButton(mbOK), false));
  QSize avg = AverageCharSize(f->font());
  int limit = (m.WorkareaRect.Width() * 2) / 5 + MulDiv(32, 96, 96) + MulDiv(10, avg.width(), 4) +
              2 * MulDiv(8, avg.width(), 4);
  EXPECT_LE(f->width(), limit);
  EXPECT_GT(f->Message->height(), 3 * QFontMetrics(f->font()).height());
}

TEST(MsgBoxes, FormIsScaledToItsMonitor) {
  plovit::ScopedScreenProvider screens(uitest::TwoMonitors());
  auto mons = Monitors();
  std::unique_ptr<TMessageForm> a(CreateMsgForm(mons[0], "Text", mtWarning, MsgButton(mbOK), false));
  std::unique_ptr<TMessageForm> b(CreateMsgForm(mons[1], "Text", mtWarning, MsgButton(mbOK), false));
  EXPECT_EQ(a->findChild<QLabel*>("Image")->width(), 32);
  EXPECT_EQ(b->findChild<QLabel*>("Image")->width(), 48);
  EXPECT_EQ(FormDpi(b.get()), 144);
  EXPECT_GT(b->width(), a->width() * 13 / 10);
  // First centring: the monitor's own left and top with the work area's size.
  EXPECT_EQ(b->x(), 1920 + 2880 / 2 - b->width() / 2);
  EXPECT_EQ(b->y(), 0 + 1560 / 2 - b->height() / 2);
}

TEST(MsgBoxes, PlacementOnReferenceFormAndUnderControl) {
  plovit::ScopedScreenProvider screens(uitest::TwoMonitors());
  QWidget owner;
  owner.setGeometry(2200, 300, 800, 600);
  MsgOwnerForm = &owner;
  // Positions are of the frame, sizes of the client: the offscreen platform
  // gives shown windows a frame of its own that the placement cannot know.
  QRect g;
  OnNextModal([&](QWidget* w) { g = QRect(w->frameGeometry().topLeft(), w->size()); });
  ShowInfoMsg("Centred", true);
  EXPECT_EQ(g.x(), 2200 + (800 - g.width()) / 2);
  EXPECT_EQ(g.y(), 300 + (600 - g.height()) / 2);

  // A warning under a control near the bottom of the work area is pushed up
  // so that it stays one pixel inside.
  QWidget host;
  host.setGeometry(100, 900, 300, 130);
  auto* edit = new QWidget(&host);
  edit->setGeometry(10, 100, 200, 24);
  host.show();
  MsgOwnerForm = &host;
  OnNextModal([&](QWidget* w) { g = QRect(w->frameGeometry().topLeft(), w->size()); });
  ShowAtentMsg("Under the field", true, edit);
  MsgOwnerForm = nullptr;
  QPoint under = edit->mapToGlobal(QPoint(0, edit->height()));
  EXPECT_EQ(g.x(), under.x());
  EXPECT_EQ(g.y() + g.height(), 1040 - 1);
}

TEST(MsgBoxes, SaveFailureNamesFileAndFolder) {
  QString text;
  OnNextModal([&](QWidget* w) { text = w->findChild<QLabel*>("Message")->text(); });
  ShowErrSaveFile("/data/work/lot 12.cpxml");
  EXPECT_TRUE(text.startsWith(QString::fromUtf8("Unable to save the file \u201Elot 12.cpxml\u201D in directory "
                                                "\u201E/data/work\u201D!")))
      << text.toStdString();
}

// With the sink installed, the file routines ask in the program's own form,
// and its answer comes back to them.
TEST(MsgBoxes, FileRoutinesAskThroughTheMessageForms) {
  QTemporaryDir dir;
  const QString file = dir.filePath("plan.dxf");
  QFile(file).open(QIODevice::WriteOnly);
  InstallMsgBoxSink();
  const Seen yes = Drive([&] { EXPECT_EQ(plovit::AskOverwriteFile(file, false, false), plovit::mrYes); },
                         Qt::Key_Return);
  EXPECT_EQ(yes.caption, "Confirm");
  EXPECT_EQ(yes.names, QStringList({"Yes", "No"}));
  const Seen no = Drive([&] { EXPECT_EQ(plovit::AskOverwriteFile(file, false, false), plovit::mrNo); },
                        Qt::Key_Escape);
  EXPECT_EQ(no.result, mrNo);
  plovit::SetMsgSink(nullptr);
}
