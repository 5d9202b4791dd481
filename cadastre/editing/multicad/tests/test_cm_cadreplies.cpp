// The CAD's answers taken by the editor: the drawing's answer file after
// "DONE" read, emptied and written into the rows (a refused one writes
// nothing), the deleted entities cleared from the rows asked, a batch's
// "FILE_CLOSED" counted only when it is the awaited drawing's, and an answer
// set aside said once while it repeats.
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include "CMTestKit.h"
#include "GenCMCadReplies.h"
#include "GenCMEditor.h"
#include "CadWindow.h"
#include "Imobil.h"
#include "Imobile.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "Parcela.h"
#include "ProcessFlag.h"
#include "WorkTestKit.h"

namespace plovit::cadastre::editing {
namespace {

class CMCadReplies : public cmtest::CMFixture {
 protected:
  void SetUp() override {
    CMFixture::SetUp();
    ASSERT_TRUE(dir.isValid());
    exch = dir.filePath(QStringLiteral("exch.txt"));
    TMemRowStore fresh(kCadMultiColCount, 3);
    cmtest::FillTwoWorks(fresh, cmtest::OnePropertyDesc(false));
    rows.TakeRows(fresh);
  }
  void WriteExch(const char* text) {
    QFile f(exch);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
  }
  qint64 ExchSize() const { return QFileInfo(exch).size(); }
  QTemporaryDir dir;
  QString exch;
};

TEST_F(CMCadReplies, TheDrawingsAnswerIsWrittenIntoItsRowsAndTheFileEmptied) {
  WriteExch("DWG_FILE\r\n/lucrari/plan.dwg\r\nPARC_IMOB\r\n2A\r\n2\r\nENDC\r\nENDS\r\nENDU\r\n");
  const TCMDrawAnswerTaken t = TakeDrawAnswerCM(rows, exch, QStringLiteral("/lucrari/vechi.dwg"), false, false, false);
  EXPECT_TRUE(t.Read);
  EXPECT_FALSE(t.Refused);
  EXPECT_TRUE(t.Applied.dwgChanged);
  EXPECT_EQ(t.DwgFile, QStringLiteral("/lucrari/plan.dwg"));
  EXPECT_EQ(rows.Cell(1, 2), QStringLiteral("2A"));
  EXPECT_TRUE(t.Modified);
  EXPECT_EQ(ExchSize(), 0) << "emptied in place";
  EXPECT_TRUE(QFileInfo::exists(exch));
}

TEST_F(CMCadReplies, ARefusedOrMissingAnswerWritesNothing) {
  const QString before = rows.Cell(1, 1);
  WriteExch("PARC_IMOB\r\n(command)\r\n1\r\nENDC\r\n");
  TCMDrawAnswerTaken t = TakeDrawAnswerCM(rows, exch, QString(), false, false, true);
  EXPECT_TRUE(t.Read);
  EXPECT_TRUE(t.Refused);
  EXPECT_FALSE(t.Why.isEmpty());
  EXPECT_FALSE(t.Modified);
  EXPECT_EQ(rows.Cell(1, 1), before);
  EXPECT_EQ(ExchSize(), 0);

  t = TakeDrawAnswerCM(rows, dir.filePath(QStringLiteral("none.txt")), QString(), false, true, false);
  EXPECT_FALSE(t.Read);
  EXPECT_FALSE(t.Refused);
  EXPECT_TRUE(t.Modified) << "kept as it was";
}

TEST_F(CMCadReplies, TheDeletedEntitiesLeaveOnlyTheRowsAsked) {
  rows.SetCell(1, 1, QStringLiteral("1A"));
  rows.SetCell(1, 2, QStringLiteral("2B"));
  WriteExch("DEL_ENTS\r\n1A\r\n2B\r\n");
  EXPECT_EQ(TakeDeletedAnswerCM(rows, exch, 2, 2), 1);
  EXPECT_EQ(rows.Cell(1, 1), QStringLiteral("1A"));
  EXPECT_EQ(rows.Cell(1, 2), QString());
  EXPECT_EQ(ExchSize(), 0);
}

// Through the editor: the answer's drawing goes into the work's information
// and the table is marked; a refused answer and a polyline no row asked for
// are told and leave the mark as it was; the deleted entities mark it.
TEST_F(CMCadReplies, TheEditorTakesTheAnswersAndMarksTheTable) {
  files.exchFile = exch;
  TCMEditor& ed = Editor();
  ed.SetClean();
  WriteExch("DWG_FILE\r\n/lucrari/plan.dwg\r\nPARC_IMOB\r\n2A\r\n2\r\nENDC\r\nENDS\r\nENDU\r\n");
  EXPECT_TRUE(ed.TakeDrawAnswer(QStringLiteral("/lucrari/vechi.dwg"), false).Applied.dwgChanged);
  EXPECT_EQ(ed.Document().WorkFile().Info().DwgFile, QStringLiteral("/lucrari/plan.dwg"));
  EXPECT_TRUE(ed.Modified());

  ed.SetClean();
  sink.errors.clear();
  WriteExch("PARC_IMOB\r\n(command)\r\n1\r\nENDC\r\n");
  EXPECT_TRUE(ed.TakeDrawAnswer(QString(), false).Refused);
  EXPECT_FALSE(ed.TakePolySaved(TCMPolyRequest{}));
  EXPECT_EQ(sink.errors.size(), 2) << sink.errors.join(u'\n').toStdString();
  EXPECT_FALSE(ed.Modified());

  rows.SetCell(1, 2, QStringLiteral("2B"));
  WriteExch("DEL_ENTS\r\n2B\r\n");
  ed.TakeDeletedAnswer(2, 2);
  EXPECT_TRUE(rows.Cell(1, 2).isEmpty());
  EXPECT_TRUE(ed.Modified());
}

TEST(CMFileClosed, OnlyTheAwaitedDrawingsClosingCounts) {
  TCMCadAnswers closed;
  QString why;
  EXPECT_TRUE(TakeFileClosedCM(closed, 7, 0, false, &why)) << "no wait: any closing";
  closed.Await(5, 12);
  struct {
    quint64 sender, request;
    bool saved, counts;
    const char* why;
  } const cases[] = {
      {5, 12, false, true, ""},
      {5, 0, true, true, ""},
      {5, 0, false, false, "late \"FILE_CLOSED\""},
      {7, 12, true, false, "window 7"},
      {5, 11, true, false, "request 11"},
  };
  for (const auto& c : cases) {
    why.clear();
    EXPECT_EQ(TakeFileClosedCM(closed, c.sender, c.request, c.saved, &why), c.counts)
        << c.sender << ' ' << c.request << ' ' << c.saved;
    EXPECT_TRUE(why.contains(QString::fromUtf8(c.why))) << why.toStdString();
    EXPECT_EQ(why.isEmpty(), c.counts);
  }
  closed.Await(5);
  EXPECT_TRUE(TakeFileClosedCM(closed, 5, 0, false, &why)) << "a drawing awaited without a number";
}

TEST(CMFileClosed, AnAnswerSetAsideIsSaidOnceWhileItRepeats) {
  QString said;
  EXPECT_TRUE(CMSayOnce(said, QStringLiteral("a")));
  EXPECT_FALSE(CMSayOnce(said, QStringLiteral("a")));
  EXPECT_TRUE(CMSayOnce(said, QStringLiteral("b")));
  EXPECT_TRUE(CMSayOnce(said, QStringLiteral("a")));
}

// The errors shown, kept.
class TErrorSink : public TMsgSink {
 public:
  QStringList Errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { Errors << text; }
};

TEST(CMRowCadWindow, WithoutACadTheRowCommandIsRefusedAndSaysWhy) {
  TErrorSink sink;
  SetMsgSink(&sink);
  const WindowHandle savedMain = CadMainWnd;
  CadMainWnd = 0;
  frame::TPlovCfgFile cfg(QStringLiteral("/"));
  bool cfgRead = true;
  EXPECT_FALSE(ChooseRowCadWindowCM(0, QString(), 268, false, cfg, QString(), QString(), &cfgRead));
  EXPECT_FALSE(cfgRead);
  const QString dwg = QStringLiteral("/lucrari/1/PAD 1.dwg");
  EXPECT_FALSE(ChooseRowCadWindowCM(0, dwg, 268, true, cfg, QString(), QString(), &cfgRead));
  ASSERT_EQ(sink.Errors.size(), 2);
  EXPECT_EQ(sink.Errors[0], GetMsgVUD(76));
  EXPECT_EQ(sink.Errors[1], GetMsgVUD(268, dwg));
  EXPECT_EQ(CadMainWnd, 0u) << "no window taken";
  CadMainWnd = savedMain;
  SetMsgSink(nullptr);
}

TEST(CMOpenInCad, TheDrawingIsHandedOnAndItsWindowAwaitedWithinTheLimit) {
  const bool wasRunning = ProcessRunning;
  QStringList opened;
  const auto refuse = [&](const QString& p) {
    opened << p;
    return false;
  };
  const QString dwg = QStringLiteral("/lucrari/1/PAD 1.dwg");
  ProcessRunning = true;
  TCMCadOpen o = OpenDrawingInCadCM(0, dwg, 5000, refuse);
  EXPECT_EQ(opened, QStringList{dwg});
  EXPECT_EQ(o.End, TCMWaitEnd::TimedOut) << "not handed on: nothing awaited";
  EXPECT_EQ(o.Window, 0u);
  const auto accept = [](const QString&) { return true; };
  o = OpenDrawingInCadCM(0, dwg, 60, accept);
  EXPECT_EQ(o.End, TCMWaitEnd::TimedOut) << "no CAD opened it";
  ProcessRunning = false;
  o = OpenDrawingInCadCM(0, dwg, 5000, accept);
  EXPECT_EQ(o.End, TCMWaitEnd::Stopped);
  EXPECT_EQ(o.Window, 0u);
  ProcessRunning = wasRunning;
}

TEST(CMServeUntilEnded, ReturnsOnceTheFlagIsSet) {
  bool ended = true;
  ServeUntilEndedCM(ended);  // at once
  ended = false;
  int served = 0;
  QTimer::singleShot(10, [&] { ++served; });
  QTimer::singleShot(40, [&] { ended = true; });
  ServeUntilEndedCM(ended);
  EXPECT_TRUE(ended);
  EXPECT_EQ(served, 1) << "other events served meanwhile";
}

}  // namespace
}  // namespace plovit::cadastre::editing
