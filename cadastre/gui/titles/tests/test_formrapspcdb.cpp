// The blanks report window over a Jet4 fixture (the title reports' extract
// of cadastre/titles): it shows the model once when first shown, keeps it on
// later activations, stops cleanly and saves the messages.
#include <gtest/gtest.h>

#include "DdaptDB.h"
#include "FormRapSpcDB.h"
#include "MsgSink.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "TestDataDir.h"
#include "RapReportsDbFixture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QProcess>
#include <QThread>
#include <sys/file.h>
#include <QTimer>
#include <QTreeWidget>

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
namespace test = plovit::test;

namespace {

class FormRapSpcDbTest : public plovit::cadastre::gui::testkit::RapReportsDbTest {};

TEST_F(FormRapSpcDbTest, ShowsTheReportOnceAndKeepsIt) {
  TDdaptReportSource src(db_);
  TFormRapSpcDB form(nullptr, &src);
  EXPECT_FALSE(form.SaveMsg->isEnabled());
  form.show();
  ASSERT_TRUE(ReportOver(form));
  ASSERT_EQ(form.RunCount(), 1);
  ASSERT_EQ(form.TreeViewMsg->topLevelItemCount(), 4);
  QTreeWidgetItem* head = form.TreeViewMsg->topLevelItem(3);
  EXPECT_EQ(head->text(0), QStringLiteral("SPAŢII GOALE INTRODUSE INUTIL: [11]"));
  EXPECT_EQ(head->childCount(), 11);
  EXPECT_TRUE(head->isExpanded());
  EXPECT_EQ(head->data(0, Qt::UserRole).toInt(), -1);
  EXPECT_EQ(form.LabelContor->text(), QStringLiteral("(11)"));
  EXPECT_EQ(form.ButtonClose->text(), QStringLiteral("Închideţi"));
  EXPECT_TRUE(form.windowTitle().startsWith(QStringLiteral("Raport spaţii goale inutile [")));
  EXPECT_TRUE(form.SaveMsg->isEnabled());
  EXPECT_FALSE(form.CopyMsg->isEnabled());
  EXPECT_EQ(form.ClearMsg->shortcut(), QKeySequence(Qt::Key_Delete));
  EXPECT_EQ(form.Find->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_F));
  EXPECT_EQ(form.FindNext->shortcut(), QKeySequence(Qt::Key_F3));
  // Selection and a later activation keep the report.
  head->child(2)->setSelected(true);
  EXPECT_TRUE(form.CopyMsg->isEnabled());
  form.hide();
  form.show();
  form.activateWindow();
  QueuedHandled();
  EXPECT_EQ(form.RunCount(), 1);
  EXPECT_TRUE(form.TreeViewMsg->topLevelItem(3)->child(2)->isSelected());

  // Saving: a chosen file gets the tree; a refused one keeps its old bytes.
  QTemporaryDir tmp;
  const QString file = tmp.filePath(QStringLiteral("mesaje.txt"));
  form.AskSaveFileName = [&] { return file; };
  form.SaveMsg->trigger();
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QByteArray bytes = f.readAll();
  EXPECT_TRUE(bytes.startsWith("\xFF\xFE"));
  const QString text = QString::fromUtf16(reinterpret_cast<const char16_t*>(bytes.constData() + 2),
                                          (bytes.size() - 2) / 2);
  EXPECT_EQ(text.count(QStringLiteral("\r\n")), 15);
  EXPECT_TRUE(text.contains(QStringLiteral("\r\n\tLocalitatea cu numele: „ Bălteni”")));

  form.ClearMsg->trigger();
  EXPECT_EQ(form.TreeViewMsg->topLevelItemCount(), 0);
  EXPECT_FALSE(form.SaveMsg->isEnabled());
}

TEST_F(FormRapSpcDbTest, StopEmptiesTheReportAndTheNextCloseCloses) {
  TDdaptReportSource src(db_);
  TFormRapSpcDB form(nullptr, &src);
  form.show();
  ASSERT_TRUE(ReportOver(form));
  ASSERT_EQ(form.RunCount(), 1);
  // The close button pressed during the run's turn of events.
  QString during;
  QTimer::singleShot(0, &form, [&] {
    during = form.ButtonClose->text();
    form.ButtonClose->click();
  });
  form.BuildBlanksReport();
  EXPECT_EQ(during, QStringLiteral("&Opriţi execuţia"));
  EXPECT_FALSE(form.Running());
  EXPECT_EQ(form.TreeViewMsg->topLevelItemCount(), 0);
  EXPECT_TRUE(form.LabelContor->text().isEmpty());
  EXPECT_EQ(form.ButtonClose->text(), QStringLiteral("Închideţi"));
  EXPECT_TRUE(form.isVisible());
  form.ButtonClose->click();
  EXPECT_FALSE(form.isVisible());
}

class TAskSink : public plovit::TMsgSink {
 public:
  QStringList asked;
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    asked << text;
    return plovit::mrNo;
  }
};

TEST_F(FormRapSpcDbTest, AFileHeldByAnotherProgramAsksAndStaysUntouched) {
  PLOVIT_REQUIRE_TOOL("flock");
  TDdaptReportSource src(db_);
  TFormRapSpcDB form(nullptr, &src);
  form.show();
  ASSERT_TRUE(ReportOver(form));
  QTemporaryDir tmp;
  const QString file = tmp.filePath(QStringLiteral("held.txt"));
  test::Touch(file);
  {
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("old");
  }
  // Another process holds the file while the save is asked for.
  QProcess holder;
  holder.start(QStringLiteral("flock"), {QStringLiteral("-x"), file, QStringLiteral("sleep"), QStringLiteral("30")});
  ASSERT_TRUE(holder.waitForStarted());
  // Until the other process holds the file: a lock of our own is refused.
  const auto held = [&] {
    QFile probe(file);
    if (!probe.open(QIODevice::ReadOnly)) return false;
    if (::flock(probe.handle(), LOCK_EX | LOCK_NB) == 0) {
      ::flock(probe.handle(), LOCK_UN);
      return false;
    }
    return true;
  };
  ASSERT_TRUE(Until("the other process to hold the file", held));
  TAskSink sink;
  plovit::SetMsgSink(&sink);
  form.AskSaveFileName = [&] { return file; };
  form.SaveMsg->trigger();
  plovit::SetMsgSink(nullptr);
  holder.kill();
  holder.waitForFinished();
  EXPECT_EQ(sink.asked.size(), 1);
  QFile f(file);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  EXPECT_EQ(f.readAll(), QByteArray("old"));
}

TEST_F(FormRapSpcDbTest, PlacementKeptInItsSection) {
  TDdaptReportSource src(db_);
  QTemporaryDir tmp;
  const QString ini = tmp.filePath(QStringLiteral("Plovit.ini"));
  QRect frame;
  {
    TFormRapSpcDB form(nullptr, &src);
    form.ReadSettings(ini);
    form.show();
    ASSERT_TRUE(ReportOver(form));
    form.setGeometry(40, 50, 640, 410);
    ASSERT_TRUE(Until("the window at its new place", [&] { return form.geometry() == QRect(40, 50, 640, 410); }));
    frame = form.frameGeometry();  // the placement is the window's frame
    form.ButtonClose->click();
  }
  plovit::TIniFis f(ini, true);
  EXPECT_EQ(f.ReadInteger(QStringLiteral("FormRapSpcDB setting"), QStringLiteral("Left"), -1), frame.left());
  EXPECT_EQ(f.ReadInteger(QStringLiteral("FormRapSpcDB setting"), QStringLiteral("Right"), -1), frame.right() + 1);
  TFormRapSpcDB again(nullptr, &src);
  again.ReadSettings(ini);
  again.show();
  ASSERT_TRUE(ReportOver(again));
  // Without a window manager (offscreen) the stored frame comes back as the
  // client rectangle: the corner is the same, the size within the frame's.
  EXPECT_EQ(again.frameGeometry().topLeft(), frame.topLeft());
  EXPECT_LE(std::abs(again.width() - 640), frame.width() - 640);
  EXPECT_LE(std::abs(again.height() - 410), frame.height() - 410);
}

}  // namespace
