// Clipboard: private record formats between two users of the application's
// clipboard (offscreen platform), stream strings through it, and the retries
// and pauses with a fake clipboard that another program holds.
#include <QBuffer>
#include <gtest/gtest.h>

#include "DesktopClipboard.h"
#include "FakeSink.h"
#include "UtilClipbrd.h"
#include "UtilStream.h"

using namespace plovit;
using plovit::test::FakeSink;

namespace {

// A clipboard that another program holds for the first `busy` openings.
struct BusyClipboard : TClipboardAccess {
  int busy = 0, opens = 0, closes = 0;
  QString text = "held";
  bool Open() override {
    ++opens;
    return opens > busy;
  }
  void Close() override { ++closes; }
  bool HasFormat(const TClipFormat&) override { return false; }
  QByteArray GetData(const TClipFormat&) override { return {}; }
  bool HasText() override { return true; }
  QString GetText() override { return text; }
  void SetItems(const QList<QPair<TClipFormat, QByteArray>>&, const QString&) override {}
  BusyClipboard() { SetClipboardAccess(this); }
  ~BusyClipboard() override { SetClipboardAccess(nullptr); }
};

}  // namespace

TEST(Clipboard, PrivateFormatRoundTripBetweenTwoUsers) {
  FakeSink sink;
  const TClipFormat fmt = RegisterClipboardFormat("Memory Stream Person x64");
  EXPECT_EQ(fmt, "application/x-qt-windows-mime;value=\"Memory Stream Person x64\"");

  // The first user copies a record: two stream strings and a text form.
  QBuffer out;
  out.open(QIODevice::ReadWrite);
  StreamWriteStr(out, QString::fromUtf8("Popescu Ştefan"));
  StreamWriteStr(out, "");
  ASSERT_TRUE(ClipboardSetData(&out, fmt, "Popescu Stefan"));
  EXPECT_EQ(sink.sleptMs, 100);

  // The second user (another access object on the same clipboard) pastes.
  ASSERT_TRUE(ClipboardHasFormat(fmt));
  EXPECT_FALSE(ClipboardHasFormat(RegisterClipboardFormat("Memory Stream Other x64")));
  QBuffer in;
  in.open(QIODevice::ReadWrite);
  in.write("stale bytes");
  ASSERT_TRUE(ClipboardGetData(&in, fmt));
  EXPECT_EQ(in.pos(), 0);
  EXPECT_EQ(in.data(), out.data());
  QString a, b;
  ASSERT_TRUE(StreamReadStr(in, a));
  ASSERT_TRUE(StreamReadStr(in, b));
  EXPECT_EQ(a, QString::fromUtf8("Popescu Ştefan"));
  EXPECT_EQ(b, "");
  EXPECT_EQ(ClipboardGetText(), "Popescu Stefan");
  EXPECT_FALSE(ClipboardGetData(nullptr, fmt));

  // An empty stream with a text puts only the text.
  QBuffer empty;
  empty.open(QIODevice::ReadWrite);
  ASSERT_TRUE(ClipboardSetData(&empty, fmt, "only text"));
  EXPECT_FALSE(ClipboardHasFormat(fmt));
  EXPECT_TRUE(ClipboardHasText());
  EXPECT_EQ(ClipboardGetText(), "only text");
  // An empty text changes nothing.
  ASSERT_TRUE(ClipboardSetText(""));
  EXPECT_EQ(ClipboardGetText(), "only text");
}

TEST(Clipboard, TextRetriesWhileAnotherProgramHoldsIt) {
  FakeSink sink;
  {
    BusyClipboard cb;
    cb.busy = 2;  // free on the third attempt
    EXPECT_EQ(ClipboardGetText(), "held");
    EXPECT_EQ(cb.opens, 3);
    EXPECT_EQ(sink.sleptMs, 100 + 200 + 100);
  }
  sink.sleptMs = 0;
  {
    BusyClipboard cb;
    cb.busy = 100;  // held longer than the retries
    EXPECT_EQ(ClipboardGetText(), "");
    EXPECT_FALSE(ClipboardHasText());
    EXPECT_EQ(cb.opens, 6);
    EXPECT_EQ(sink.sleptMs, 2 * 300);
    EXPECT_FALSE(ClipboardSetText("x"));
  }
  EXPECT_TRUE(sink.errors.isEmpty());
}

// The routines reach the clipboard only through the access a program's start
// installs: without it nothing opens (and nothing is kept), with it the
// desktop's clipboard answers.
TEST(Clipboard, OnlyTheInstalledDesktopClipboardIsReached) {
  FakeSink sink;
  SetDesktopClipboardAccess(nullptr);
  EXPECT_FALSE(ClipboardSetText("no desktop"));
  EXPECT_FALSE(ClipboardHasFormat(RegisterClipboardFormat("Memory Stream Deed x64")));
  EXPECT_EQ(ClipboardGetText(), QString());
  InstallDesktopClipboard();
  ASSERT_TRUE(ClipboardSetText("desktop"));
  EXPECT_EQ(ClipboardGetText(), "desktop");
}
