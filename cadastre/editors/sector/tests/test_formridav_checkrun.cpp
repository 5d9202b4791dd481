// The sector editor's check runs offscreen: a full run over a table with
// known faults fills the message window, the button during a run stops it
// and the editor is idle again, the geometry-only run reports a part of the
// full run's faults, the results come back on the user-interface thread,
// and without the required signature file no run starts.
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QThread>
#include <QToolButton>
#include <QKeyEvent>
#include <QTreeWidget>
#include <atomic>
#include <thread>

#include "CellEditor.h"
#include "FileDocCad.h"
#include "FormCheckTabSC.h"
#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "SCWinRows.h"
#include "MsgVUD.h"
#include "PlovitTest.h"
#include "SCTestKit.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

QStringList AllTexts(QTreeWidget* t) {
  QStringList out;
  for (QTreeWidgetItemIterator it(t); *it; ++it) out << (*it)->text(0);
  return out;
}

class FormRidAVCheckRunTest : public sctest::SCFixture {
 protected:
  void TearDown() override {
    form.reset();
    SCFixture::TearDown();
  }
  TFormRidAV& Form() {
    form = SCFixture::Form();
    form->Editor().Document().WorkFile().OptSectCad().AddSemn = false;
    // Known faults: one land identifier twice, a row without a description,
    // rows without geometry.
    TXStringGrid* g = form->Grid();
    g->SetRowCount(5);
    for (int r = 1; r <= 4; ++r) g->SetCells(wcIdTeren, r, QString::number(r == 4 ? 1 : r));
    for (int r = 1; r <= 3; ++r) g->SetCells(wcImobil, r, sctest::ImobSubparcels(1));
    return *form;
  }
  // Waits, within a bound, until the run has ended; false when it did not.
  bool WaitIdle() {
    for (int i = 0; i < 2000 && form->Checks().CheckRunning(); ++i) {
      QApplication::processEvents();
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    QApplication::processEvents();
    return !form->Checks().CheckRunning();
  }
  // The results' thread recorded around the form's own handler.
  void RecordThread() {
    auto inner = form->FormCheck()->RunEnded;
    form->FormCheck()->RunEnded = [this, inner] {
      threads.push_back(QThread::currentThread());
      if (inner) inner();
    };
  }
  std::unique_ptr<TFormRidAV> form;
  std::vector<QThread*> threads;
};

TEST_F(FormRidAVCheckRunTest, AFullRunFillsTheMessageWindowAndAGeometryRunOnlyPartOfIt) {
  TFormRidAV& f = Form();
  f.Checks().CheckButton()->click();
  ASSERT_NE(f.FormCheck(), nullptr);
  EXPECT_TRUE(sink.errors.isEmpty()) << sink.errors.join('|').toStdString();
  RecordThread();
  ASSERT_TRUE(WaitIdle()) << AllTexts(f.FormCheck()->Tree()).join('|').toStdString();
  const QStringList full = AllTexts(f.FormCheck()->Tree());
  EXPECT_TRUE(full.join('\n').contains(QStringLiteral("1"))) << full.join('|').toStdString();
  EXPECT_EQ(f.Checks().CheckImage(), 0);
  EXPECT_FALSE(f.IsProcessBusy());
  ASSERT_EQ(threads.size(), 1u);
  EXPECT_EQ(threads[0], qApp->thread());

  QAction* geom = f.Checks().CheckButton()->menu()->findChild<QAction*>(QStringLiteral("CheckOnlyGeom"));
  ASSERT_NE(geom, nullptr);
  geom->trigger();
  RecordThread();
  ASSERT_TRUE(WaitIdle());
  const QStringList onlyGeom = AllTexts(f.FormCheck()->Tree());
  EXPECT_LT(onlyGeom.size(), full.size()) << onlyGeom.join('|').toStdString();
  // The duplicate land identifier is a data fault: not in the geometry run.
  const auto dup = [](const QStringList& l) {
    for (const QString& t : l)
      if (t.contains(QStringLiteral("identificator")) && t.contains(QStringLiteral("1"))) return true;
    return false;
  };
  EXPECT_TRUE(dup(full)) << full.join('|').toStdString();
  EXPECT_FALSE(dup(onlyGeom)) << onlyGeom.join('|').toStdString();
  EXPECT_EQ(threads.size(), 2u);
}

TEST_F(FormRidAVCheckRunTest, TheButtonDuringARunStopsItAndTheEditorIsIdleAgain) {
  TFormRidAV& f = Form();
  ASSERT_TRUE(f.Checks().OpenFormCheckTabSC(true));
  std::atomic<bool> polled{false};
  // The worker waits at its first poll until Stop clears the run flag.
  f.FormCheck()->Checker().PollHook = [&](int, int) {
    polled = true;
    for (int i = 0; i < 1000 && f.FormCheck()->Checker().Running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  QMenu* menu = f.Checks().CheckButton()->menu();
  ASSERT_NE(menu, nullptr);
  f.Checks().CheckButton()->click();
  EXPECT_TRUE(f.Checks().CheckRunning());
  EXPECT_EQ(f.Checks().CheckImage(), 1);
  EXPECT_TRUE(f.IsProcessBusy());
  // While the run lasts the button is its Stop: the stop caption, no menu.
  EXPECT_EQ(f.Checks().CheckButton()->text(), QString::fromUtf8("&Opriţi execuţia        "));
  EXPECT_EQ(f.Checks().CheckButton()->menu(), nullptr);
  for (int i = 0; i < 1000 && !polled; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(polled);
  // A second click stops the run instead of starting another.
  f.Checks().CheckButton()->click();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(f.FormCheck()->IdleTransitions, 1);
  EXPECT_EQ(f.Checks().CheckImage(), 0);
  EXPECT_EQ(f.Checks().CheckButton()->text(), QStringLiteral("&Verificare SC ... "));
  EXPECT_EQ(f.Checks().CheckButton()->menu(), menu);
  EXPECT_EQ(f.Checks().CheckButton()->popupMode(), QToolButton::MenuButtonPopup);
  EXPECT_FALSE(f.IsProcessBusy());
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  f.FormCheck()->Checker().PollHook = nullptr;
}

// The stop leaves the table as a start does: the options panel opened, the
// description columns locked and a cell typed into during the run are
// closed, unlocked and taken before the run stops.
TEST_F(FormRidAVCheckRunTest, TheButtonsStopClosesThePanelUnlocksTheDescriptionAndTakesTheTypedCell) {
  TFormRidAV& f = Form();
  ASSERT_TRUE(f.Checks().OpenFormCheckTabSC(true));
  std::atomic<bool> polled{false};
  f.FormCheck()->Checker().PollHook = [&](int, int) {
    polled = true;
    for (int i = 0; i < 1000 && f.FormCheck()->Checker().Running(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  f.Checks().CheckButton()->click();
  for (int i = 0; i < 1000 && !polled; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(polled);
  ASSERT_TRUE(f.Checks().CheckRunning());
  TXStringGrid* g = f.Grid();
  f.Options().SetOptPanelOpen(true, false);
  f.Rows().LockColDescAction()->setChecked(true);
  f.activateWindow();
  QApplication::processEvents();
  g->setFocus();
  g->SetCol(wcPlansa);
  g->SetRow(2);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
  QApplication::sendEvent(g, &press);
  QApplication::processEvents();
  auto* editor = dynamic_cast<TEditCellEditor*>(g->Columns(wcPlansa)->Editor());
  ASSERT_TRUE(editor && editor->Inplace() && editor->Inplace()->isVisible());
  editor->Inplace()->setText(QStringLiteral("P7"));
  ASSERT_TRUE(f.Rows().LockColDescAction()->isChecked());
  f.Checks().CheckButton()->click();
  ASSERT_TRUE(WaitIdle());
  EXPECT_EQ(f.FormCheck()->IdleTransitions, 1);
  EXPECT_FALSE(f.Options().OptPanelOpen());
  EXPECT_FALSE(f.Rows().LockColDescAction()->isChecked());
  EXPECT_FALSE(g->CellEditor() && g->CellEditor()->IsInEditMode);
  EXPECT_EQ(f.Editor().Rows().Cell(wcPlansa, 2), QStringLiteral("P7"));
  f.FormCheck()->Checker().PollHook = nullptr;
}

// The message window open already takes the sector options as a start finds
// them.
TEST_F(FormRidAVCheckRunTest, AStartGivesTheOpenMessageWindowTheOptionsOfTheMoment) {
  TFormRidAV& f = Form();
  ASSERT_TRUE(f.Checks().OpenFormCheckTabSC(true));
  ASSERT_TRUE(f.FormCheck()->isVisible());
  ASSERT_TRUE(f.FormCheck()->SelFirstErr);
  TOptSectCad& o = f.Editor().Document().WorkFile().OptSectCad();
  o.SelFirstErr = false;
  o.ExtAllNode = !f.FormCheck()->ExtAllNode;
  f.Checks().CheckButton()->click();
  EXPECT_FALSE(f.FormCheck()->SelFirstErr);
  EXPECT_EQ(f.FormCheck()->ExtAllNode, o.ExtAllNode);
  ASSERT_TRUE(WaitIdle());
}

// The checker belongs to the form from its creation: the message window
// runs on it and shows its messages; closing the form during a run stops it
// and frees both without a fault.
TEST_F(FormRidAVCheckRunTest, TheFormsCheckerIsTheOneTheMessageWindowRuns) {
  TFormRidAV& f = Form();
  sc::TCheckGridSC* own = f.CheckGridSC();
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->ModeVUD(), tmSC);
  ASSERT_TRUE(f.Checks().OpenFormCheckTabSC(true));
  ASSERT_NE(f.FormCheck(), nullptr);
  EXPECT_EQ(&f.FormCheck()->Checker(), own);
  EXPECT_EQ(own->View(), static_cast<TCheckMsgView*>(f.FormCheck()));
  f.Checks().CheckButton()->click();
  ASSERT_TRUE(WaitIdle());
  EXPECT_TRUE(own->AllDone());
  EXPECT_GT(own->CountMsgErr(), 0);
  EXPECT_FALSE(AllTexts(f.FormCheck()->Tree()).isEmpty());
  // A run going on when the form closes is stopped before the checker goes.
  std::atomic<bool> polled{false};
  own->PollHook = [&](int, int) {
    polled = true;
    for (int i = 0; i < 1000 && own->Running(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  };
  f.Checks().CheckButton()->click();
  for (int i = 0; i < 1000 && !polled; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
  ASSERT_TRUE(polled);
  f.Editor().SetClean();
  form.reset();
}

TEST_F(FormRidAVCheckRunTest, WithoutTheRequiredSignatureFileNoRunStarts) {
  TFormRidAV& f = Form();
  f.Editor().Document().WorkFile().OptSectCad().AddSemn = true;
  f.Checks().CheckButton()->click();
  f.Checks().CheckButton()->menu()->findChild<QAction*>(QStringLiteral("CheckOnlyGeom"))->trigger();
  EXPECT_FALSE(f.Checks().CheckRunning());
  ASSERT_EQ(sink.errors.size(), 2);
  EXPECT_EQ(sink.errors[0], GetMsgVUD(1290));
  EXPECT_TRUE(f.Options().OptPanelOpen());
  if (f.FormCheck()) { EXPECT_EQ(f.FormCheck()->IdleTransitions, 0); }
}

// The message window's docking toggle is kept in "FormCheckTabSC setting":
// written when the editor closes, read when the next editor makes the
// window, which then stays out of the panels.
TEST_F(FormRidAVCheckRunTest, TheMessageWindowsDockingToggleOutlivesTheEditor) {
  {
    auto f = SCFixture::Form();
    ASSERT_TRUE(f->Checks().OpenFormCheckTabSC(false));
    ASSERT_NE(f->FormCheck(), nullptr);
    EXPECT_TRUE(f->FormCheck()->Dockable);
    QAction* dockable = f->FormCheck()->findChild<QAction*>(QStringLiteral("Dockable"));
    ASSERT_NE(dockable, nullptr);
    dockable->setChecked(false);
    EXPECT_TRUE(f->close());
  }
  const QString section = test::PyIniSection(files.iniFile, "FormCheckTabSC setting");
  EXPECT_TRUE(section.contains("Dockable=0")) << section.toStdString();
  EXPECT_TRUE(section.contains("MsgSelFile=1")) << section.toStdString();
  auto f = SCFixture::Form();
  ASSERT_TRUE(f->Checks().OpenFormCheckTabSC(false));
  EXPECT_FALSE(f->FormCheck()->Dockable);
  EXPECT_FALSE(f->FormCheck()->findChild<QAction*>(QStringLiteral("Dockable"))->isChecked());
  EXPECT_FALSE(f->FormCheck()->IsDocked());
  EXPECT_TRUE(f->close());
}

}  // namespace
}  // namespace plovit::cadastre::gui
