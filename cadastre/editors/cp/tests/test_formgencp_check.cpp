// The check window of the CP editor offscreen: docked in each panel and back
// there after the editor is reopened, back in its panel after being hidden,
// a message leading to its control, and a check-and-save run through the
// window with its list of saved files.
#include <QApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "CPTestKit.h"
#include "CheckGridCP.h"
#include "FormCheckTabCP.h"
#include "FrmGenCP.h"

namespace plovit::cadastre::gui {
namespace {

using CheckFormTest = cptest::CPFixture;

bool Inside(QWidget* w, QWidget* panel) {
  for (QWidget* p = w; p; p = p->parentWidget())
    if (p == panel) return true;
  return false;
}

TEST_F(CheckFormTest, DocksInEachPanelAndReturnsThereAfterReopening) {
  for (int index : {0, 1, 2}) {
    {
      TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
      form.show();
      form.FirstActivation();
      ASSERT_TRUE(form.ShowCheckWindow(true, nullptr));
      ASSERT_TRUE(form.DockCheckWindow(index));
      QApplication::processEvents();
      for (int i = 0; i < 3; ++i) EXPECT_EQ(form.DockPanel(i)->isVisible(), i == index) << index << "/" << i;
      EXPECT_TRUE(Inside(form.CheckWindow(), form.DockPanel(index))) << index;
      EXPECT_TRUE(form.CheckWindow()->isVisible());
      form.close();
    }
    TFormGenCP again(files, QStringLiteral("GCP"), QString(), QString());
    again.show();
    again.FirstActivation();
    EXPECT_EQ(again.DockingIndexChk(), index);
    ASSERT_TRUE(again.ShowCheckWindow(true, nullptr));
    QApplication::processEvents();
    EXPECT_TRUE(Inside(again.CheckWindow(), again.DockPanel(index))) << index;
    EXPECT_TRUE(again.DockPanel(index)->isVisible()) << index;
    again.close();
  }
}

TEST_F(CheckFormTest, HiddenWindowComesBackToItsPanel) {
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  form.show();
  form.FirstActivation();
  ASSERT_TRUE(form.ShowCheckWindow(true, nullptr));
  ASSERT_TRUE(form.DockCheckWindow(1));
  QApplication::processEvents();
  form.CheckWindowAfterHide();
  EXPECT_FALSE(form.DockPanel(1)->isVisible());
  EXPECT_EQ(form.DockingIndexChk(), 1);
  ASSERT_TRUE(form.ShowCheckWindow(true, nullptr));
  QApplication::processEvents();
  EXPECT_TRUE(form.DockPanel(1)->isVisible());
  EXPECT_TRUE(Inside(form.CheckWindow(), form.DockPanel(1)));
  form.close();
}

TEST_F(CheckFormTest, AMessageFocusesTheControlItNames) {
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  form.show();
  form.FirstActivation();
  QApplication::setActiveWindow(&form);
  form.activateWindow();
  QApplication::processEvents();
  auto* pers = form.findChild<QTableWidget*>(QStringLiteral("GridPers"));
  auto* acte = form.findChild<QTableWidget*>(QStringLiteral("GridActe"));
  auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("TreeViewImobParc"));
  ASSERT_GE(pers->rowCount(), 2);
  ASSERT_GE(acte->rowCount(), 2);
  const struct {
    TMsgItem item;
    QWidget* focus;
    QTableWidget* grid;
    int row;
  } cases[] = {
      {TMsgItem(pntPers, mtError, 11, 1), pers, pers, 1},
      {TMsgItem(pntDateDuble, mtError, 13, 0, 1), pers, pers, 1},
      {TMsgItem(pntActe, mtError, 16, 1, -1, -1, -1, -1, -1, -1, 2), acte, acte, 1},
      {TMsgItem(pntImob, mtError, 34, 0, 0), tree, nullptr, -1},
  };
  for (const auto& c : cases) {
    form.setFocus();
    QApplication::processEvents();
    form.GoToMsgItem(false, &c.item);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.item.MsgNumber;
    if (c.grid) EXPECT_EQ(c.grid->currentRow(), c.row) << c.item.MsgNumber;
  }
  // A mere selection leaves the focus where it is.
  form.setFocus();
  QApplication::processEvents();
  QWidget* before = QApplication::focusWidget();
  const TMsgItem sel(pntPers, mtError, 11, 0);
  form.GoToMsgItem(true, &sel);
  EXPECT_EQ(QApplication::focusWidget(), before);
  EXPECT_EQ(pers->currentRow(), 0);
}

TEST_F(CheckFormTest, CheckAndSaveThroughTheWindow) {
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  form.show();
  form.FirstActivation();
  form.Editor().SetModificat(true);
  cpSink.answers = {mrYes, mrYes, mrYes};
  bool ended = false, saved = false;
  form.SaveRunEnded = [&](bool s) {
    ended = true;
    saved = s;
  };
  ASSERT_TRUE(form.ShowCheckWindow(true, nullptr));  // an open window gets the list
  form.StartCheckAndSave();
  EXPECT_TRUE(form.Editor().IsBusy());
  EXPECT_FALSE(form.ValidAllButton()->isEnabled());
  form.close();  // refused while the run goes on
  EXPECT_TRUE(form.isVisible());
  QElapsedTimer t;
  t.start();
  while (!ended && t.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(saved) << form.Editor().LastError().toStdString();
  EXPECT_FALSE(form.Editor().IsBusy());
  EXPECT_TRUE(form.ValidAllButton()->isEnabled());
  EXPECT_FALSE(form.Editor().GetModificat());
  {
    QStringList tops;
    for (int i = 0; i < form.CheckWindow()->Tree()->topLevelItemCount(); ++i)
      tops << form.CheckWindow()->Tree()->topLevelItem(i)->text(0);
    const QString line = QString::fromUtf8("Fişiere salvate (%1)").arg(form.Editor().SavedFiles().size());
    EXPECT_TRUE(tops.contains(line)) << tops.join(u'|').toStdString();
  }
  form.close();
}

TEST_F(CheckFormTest, StopEndsTheCheckAndSaveRunWithNothingSaved) {
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  const QByteArray before = ReadAll(cpxml);
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  form.show();
  form.FirstActivation();
  form.Editor().SetModificat(true);
  ASSERT_TRUE(form.ShowCheckWindow(true, nullptr));
  bool ended = false, saved = true;
  form.SaveRunEnded = [&](bool s) {
    ended = true;
    saved = s;
  };
  form.StartCheckAndSave();
  ASSERT_TRUE(form.CheckWindow()->StopButton()->isEnabled());
  form.CheckWindow()->StopButton()->click();
  QElapsedTimer t;
  t.start();
  while (!ended && t.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(ended);
  EXPECT_FALSE(saved);
  EXPECT_TRUE(cpSink.questions.isEmpty());  // not even question 377
  EXPECT_TRUE(form.Editor().GetModificat());
  EXPECT_EQ(ReadAll(cpxml), before);
  EXPECT_FALSE(form.Editor().IsBusy());
  EXPECT_FALSE(form.CheckWindow()->StopButton()->isEnabled());
  form.Editor().SetModificat(false);
  form.close();
}

}  // namespace
}  // namespace plovit::cadastre::gui
