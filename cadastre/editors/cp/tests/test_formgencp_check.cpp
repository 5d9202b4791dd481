// The check window of the CP editor offscreen: docked in each panel and back
// there after the editor is reopened, back in its panel after being hidden,
// a message leading to its control, and a check-and-save run through the
// window with its list of saved files.
#include <QApplication>
#include <QDialog>
#include <QMouseEvent>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QPushButton>
#include <QScopeGuard>
#include <QTableWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include "CPTestKit.h"
#include "CheckGridCP.h"
#include "FormCheckTabCP.h"
#include "FrameActe.h"
#include "FrmGenCP.h"
#include "FramePers.h"
#include "XStringGrid.h"
#include "FormInfoSupl.h"
#include "FrameImob.h"
#include "FrameImobCoo.h"
#include "XStringGrid.h"
#include <QLineEdit>
#include <QPlainTextEdit>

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

// The window is shown at the first activation in its remembered panel (the
// bottom one on a first start); released over a dock zone it docks into that
// zone's panel, elsewhere it floats and no panel is kept, so that after a
// restart it is not shown.
TEST_F(CheckFormTest, ShownAtFirstActivationAndDockedWhereItIsDropped) {
  {
    TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
    form.resize(1200, 800);
    form.show();
    form.FirstActivation();
    QApplication::processEvents();
    ASSERT_NE(form.CheckWindow(), nullptr);
    EXPECT_TRUE(form.CheckWindow()->isVisible());
    EXPECT_TRUE(Inside(form.CheckWindow(), form.DockPanel(2)));
    QWidget* client = form.centralWidget();
    QWidget* right = form.findChild<QWidget*>(QStringLiteral("PanelDre"));
    // The points in the client area as it is laid out at the drop.
    const struct {
      std::function<QPoint()> at;
      int panel;
    } drops[] = {
        {[&] { return QPoint(10, client->height() / 2); }, 0},
        {[&] { return QPoint(client->width() - 10, client->height() / 2); }, 1},
        // Near the bottom of the right panel as far as it is in view (the
        // client scrolls when the screen is smaller than the window's controls).
        {[&] {
           const QRect shown = QRect(right->mapTo(client, QPoint(0, 0)), right->size()) & client->rect();
           return QPoint(shown.center().x(), shown.bottom() - 5);
         },
         2},
        {[&] { return QPoint(client->width() / 2, client->height() / 3); }, -1},
    };
    for (const auto& d : drops) {
      if (form.CheckWindow()->IsDocked()) form.CheckWindow()->SetUndocking();
      QApplication::processEvents();
      ASSERT_FALSE(form.CheckWindow()->IsDocked());
      const QPoint global = client->mapToGlobal(d.at());
      QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), QPointF(global), Qt::LeftButton, Qt::NoButton,
                          Qt::NoModifier);
      QApplication::sendEvent(form.CheckWindow(), &release);
      QApplication::processEvents();
      QApplication::processEvents();
      EXPECT_EQ(form.DockingIndexChk(), d.panel) << d.at().x() << "," << d.at().y() << " in " << client->width();
      for (int i = 0; i < 3; ++i) EXPECT_EQ(form.DockPanel(i)->isVisible(), i == d.panel) << d.panel << "/" << i;
      if (d.panel >= 0) { EXPECT_TRUE(Inside(form.CheckWindow(), form.DockPanel(d.panel))) << d.panel; }
    }
    EXPECT_FALSE(form.CheckWindow()->IsDocked());
    form.close();
  }
  TFormGenCP again(files, QStringLiteral("GCP"), QString(), QString());
  again.show();
  again.FirstActivation();
  QApplication::processEvents();
  EXPECT_EQ(again.CheckWindow(), nullptr);
  again.close();
}

// Each showing takes the options as they stand: a change of "expand all
// nodes" made after the window was first shown reaches it.
TEST_F(CheckFormTest, EachShowingTakesTheWindowsOptionsAgain) {
  TFormGenCP form(files, QStringLiteral("GCP"), QString(), QString());
  form.show();
  form.FirstActivation();
  for (const bool expand : {true, false, true}) {
    form.Editor().Options().OptDocCadCP.ExtAllNode = expand;
    ASSERT_TRUE(form.ShowCheckWindow(!expand, nullptr));
    EXPECT_EQ(form.CheckWindow()->ExtAllNode, expand);
    EXPECT_EQ(form.CheckWindow()->SelFirstErr, !expand);
  }
  form.close();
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
  // The holders' grid of the persons frame counts its title row.
  TXStringGrid* pers = form.FramePers()->XStringGridPers;
  TXStringGrid* acte = form.FrameActe()->XStringGridActe;
  auto* tree = form.findChild<QTreeWidget*>(QStringLiteral("TreeViewImobParc"));
  ASSERT_GE(pers->RowCount(), 3);
  ASSERT_GE(acte->RowCount(), 3);
  const struct {
    TMsgItem item;
    QWidget* focus;
    QWidget* grid;
    int row;  // the data row (the first 0)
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
    if (c.grid == pers) { EXPECT_EQ(pers->Row() - 1, c.row) << c.item.MsgNumber; }
    if (c.grid == acte) { EXPECT_EQ(acte->Row() - 1, c.row) << c.item.MsgNumber; }
  }
  // A mere selection leaves the focus where it is.
  form.setFocus();
  QApplication::processEvents();
  QWidget* before = QApplication::focusWidget();
  const TMsgItem sel(pntPers, mtError, 11, 0);
  form.GoToMsgItem(true, &sel);
  EXPECT_EQ(QApplication::focusWidget(), before);
  EXPECT_EQ(pers->Row(), 1);
}

// Going to error 12 (no holder) presses the persons frame's add button: the
// person dialog opens on a new row; a mere selection opens nothing.
TEST_F(CheckFormTest, NoHolderMessagePressesTheAddPersonButton) {
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  form.show();
  form.FirstActivation();
  QApplication::processEvents();
  TXStringGrid* pers = form.FramePers()->XStringGridPers;
  const int rows = pers->RowCount();
  const TMsgItem item(pntPers, mtError, 12);
  int dialogs = 0;
  QString title;
  // The person dialog is modal: seen and cancelled once it is up.
  QTimer poll;
  poll.setInterval(20);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (QWidget* m = QApplication::activeModalWidget()) {
      ++dialogs;
      title = m->windowTitle();
      if (auto* d = qobject_cast<QDialog*>(m)) d->reject();
    }
  });
  poll.start();
  form.GoToMsgItem(true, &item);
  QApplication::processEvents();
  EXPECT_EQ(dialogs, 0);
  EXPECT_EQ(pers->RowCount(), rows);
  form.GoToMsgItem(false, &item);
  poll.stop();
  EXPECT_EQ(dialogs, 1);
  EXPECT_FALSE(title.isEmpty());
  EXPECT_EQ(pers->RowCount(), rows + 1);
}

// Messages of the properties group lead into the property frame: the node of
// the property, the grid cell, value-list row or edit named, the focus there
// on a go; a supplementary-information message opens that dialog on its page.
TEST_F(CheckFormTest, PropertyMessagesReachTheControlsOfTheFrame) {
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  int pageAsked = -2;
  form.InfoSuplDialog = [&](TInfoSuplLucr&, const TParcela*) {
    pageAsked = InfoSuplTabToOpen;
    return false;
  };
  form.show();
  form.FirstActivation();
  QApplication::setActiveWindow(&form);
  form.activateWindow();
  QApplication::processEvents();
  TFrameImob* f = form.FrameImob();
  ASSERT_EQ(f->Imobile().Count(), 1);
  const auto cell = [](TXStringGrid* g) { return QPoint(g->Col(), g->Row()); };
  const struct {
    TMsgItem item;
    QWidget* focus;
    std::function<bool()> check;
  } cases[] = {
      // Land use row 0, column 1: grid row 1 (the titles first).
      {TMsgItem(pntImob, mtError, 38, 0, -1, 0, -1, 0, -1, -1, 1), f->XStringGridTeren,
       [&] { return cell(f->XStringGridTeren) == QPoint(1, 1); }},
      // The third point of the land in the coordinates grid.
      {TMsgItem(pntImob, mtError, 54, 0, -1, 0, -1, 2), f->FrameImobCoo1->XStringGridCoo,
       [&] { return f->SelectedParcel() == f->Imobile().GetImobil(0)->GetParcela(0) &&
                    f->FrameImobCoo1->XStringGridCoo->Row() == 3; }},
      // Row 2 of the property numbers on the property's own node.
      {TMsgItem(pntImob, mtError, 33, 0), f->ValueListEditorPropImob,
       [&] { return f->SelectedParcel() == nullptr && f->ValueListEditorPropImob->currentRow() == 2; }},
      // Row 1 of the property numbers (the message names the row).
      {TMsgItem(pntImob, mtError, 262, 0, -1, -1, -1, -1, -1, 1), f->ValueListEditorPropImob,
       [&] { return f->ValueListEditorPropImob->currentRow() == 1; }},
      // The buildings grid at its column, the second building's node.
      {TMsgItem(pntImob, mtError, 212, 0, -1, 2, -1, -1, -1, -1, 3), f->XStringGridConstr,
       [&] { return f->SelectedParcel() == f->Imobile().GetImobil(0)->GetParcela(2) && f->XStringGridConstr->Col() == 3; }},
      // The legal area with its text selected.
      {TMsgItem(pntImob, mtWarning, 525, 0), f->EditRealSacteTeren,
       [&] { return f->EditRealSacteTeren->selectedText() == f->EditRealSacteTeren->text(); }},
  };
  for (const auto& c : cases) {
    form.setFocus();
    QApplication::processEvents();
    form.GoToMsgItem(false, &c.item);
    QApplication::processEvents();
    EXPECT_EQ(QApplication::focusWidget(), c.focus) << c.item.MsgNumber;
    EXPECT_TRUE(c.check()) << c.item.MsgNumber;
  }
  // A selection of the land-row message moves the cell but not the focus.
  form.setFocus();
  QApplication::processEvents();
  QWidget* before = QApplication::focusWidget();
  const TMsgItem sel(pntImob, mtError, 38, 0, -1, 0, -1, 0, -1, -1, 2);
  form.GoToMsgItem(true, &sel);
  EXPECT_EQ(QApplication::focusWidget(), before);
  EXPECT_EQ(cell(f->XStringGridTeren), QPoint(2, 1));
  // 547 opens the supplementary information on its first page; a selection opens nothing.
  const TMsgItem info(pntInfoSupl, mtWarning, 547);
  form.GoToMsgItem(true, &info);
  EXPECT_EQ(pageAsked, -2);
  form.GoToMsgItem(false, &info);
  EXPECT_EQ(pageAsked, 0);
  EXPECT_EQ(InfoSuplTabToOpen, -1);
}

TEST_F(CheckFormTest, CheckAndSaveThroughTheWindow) {
  // No options saved: the save makes the documents of the shipped models.
  const QByteArray home = qgetenv("PLOVIT_HOME");
  qputenv("PLOVIT_HOME", QDir(test::SourceDir()).filePath(QStringLiteral("data")).toLocal8Bit());
  const auto restore = qScopeGuard([&] {
    if (home.isEmpty()) qunsetenv("PLOVIT_HOME");
    else qputenv("PLOVIT_HOME", home);
  });
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  form.show();
  form.FirstActivation();
  form.Editor().MarkModified();
  // The old documents go first, and the window says so.
  form.Editor().Options().OptDocCadCP.ClearRtf = true;
  cpSink.answers = {mrYes, mrYes, mrYes};
  bool ended = false, saved = false;
  form.SaveRunEnded = [&](bool s) {
    ended = true;
    saved = s;
  };
  ASSERT_TRUE(form.ShowCheckWindow(true, nullptr));  // an open window gets the list
  // The files written are counted on the bar of the button row.
  auto* bar = form.findChild<QWidget*>(QStringLiteral("ProgressBarProcOper"));
  ASSERT_NE(bar, nullptr);
  int stepsShown = 0;
  const auto step = form.Editor().ProgressStep;
  ASSERT_TRUE(step);
  form.Editor().ProgressStep = [&] {
    step();
    if (bar->isVisible()) ++stepsShown;
  };
  form.StartCheckAndSave();
  EXPECT_TRUE(form.Editor().IsBusy());
  EXPECT_FALSE(form.ValidAllButton()->isEnabled());
  form.close();  // refused while the run goes on
  EXPECT_TRUE(form.isVisible());
  QElapsedTimer t;
  t.start();
  while (!ended && t.elapsed() < 60000) QApplication::processEvents(QEventLoop::AllEvents, 50);
  ASSERT_TRUE(ended);
  EXPECT_TRUE(saved) << form.Editor().LastError().toStdString() << cpSink.questions.join(u'\n').toStdString()
                     << cpSink.errors.join(u'\n').toStdString();
  EXPECT_FALSE(form.Editor().IsBusy());
  EXPECT_TRUE(form.ValidAllButton()->isEnabled());
  EXPECT_FALSE(form.Editor().Modified());
  EXPECT_GT(stepsShown, 5);
  EXPECT_FALSE(bar->isVisible());
  {
    QStringList tops;
    for (int i = 0; i < form.CheckWindow()->Tree()->topLevelItemCount(); ++i)
      tops << form.CheckWindow()->Tree()->topLevelItem(i)->text(0);
    const QString line = QString::fromUtf8("Fişiere salvate (%1)").arg(form.Editor().SavedFiles().size());
    EXPECT_TRUE(tops.contains(line)) << tops.join(u'|').toStdString();
    const qsizetype clearing = tops.indexOf(QString::fromUtf8("Şterge fişierele vechi ..."));
    ASSERT_GE(clearing, 0) << tops.join(u'|').toStdString();
    EXPECT_LT(clearing, tops.indexOf(line));
    EXPECT_EQ(tops.value(clearing + 1), QString());
  }
  form.close();
}

TEST_F(CheckFormTest, StopEndsTheCheckAndSaveRunWithNothingSaved) {
  const QString cpxml = WriteCpWork(QStringLiteral("Lucrare.cpxml"));
  const QByteArray before = ReadAll(cpxml);
  TFormGenCP form(files, QStringLiteral("/CP"), cpxml, QString());
  form.show();
  form.FirstActivation();
  form.Editor().MarkModified();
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
  EXPECT_TRUE(cpSink.questions.isEmpty()) << cpSink.questions.join(u'\n').toStdString();  // not even question 377
  EXPECT_TRUE(form.Editor().Modified());
  EXPECT_EQ(ReadAll(cpxml), before);
  EXPECT_FALSE(form.Editor().IsBusy());
  EXPECT_FALSE(form.CheckWindow()->StopButton()->isEnabled());
  form.Editor().RefreshModifiedMark();
  form.close();
}

}  // namespace
}  // namespace plovit::cadastre::gui
