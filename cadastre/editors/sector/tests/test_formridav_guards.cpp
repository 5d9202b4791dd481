// The sector editor's window offscreen: a check that fails opens the options
// panel on its control (focused, its text selected), and the two bulk
// updates from the description button's menu with their notices answered.
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QPointer>
#include <QToolButton>
#include <deque>

#include "FrmRidAV.h"
#include "SCWinOptions.h"
#include "SCWinChecks.h"
#include "MsgVUD.h"
#include "PersonList.h"
#include "SCTestKit.h"
#include "WorkGridStore.h"
#include "WorkPathsVUD.h"
#include "XStringGrid.h"

namespace plovit::cadastre::gui {
namespace {

class TAnswerSink : public sctest::TSCSink {
 public:
  std::deque<std::pair<int, bool>> turns;
  int ShowMsgCont(bool, bool, const QString& text, bool, bool& checked) override {
    cont << text;
    if (turns.empty()) return checked = false, mrCancel;
    const auto [a, all] = turns.front();
    turns.pop_front();
    checked = all;
    return a;
  }
};

class FormRidAVGuardsTest : public sctest::SCFixture {
 protected:
  void SetUp() override {
    SCFixture::SetUp();
    SetMsgSink(&answers);
  }
  void TearDown() override {
    form.reset();
    SetMsgSink(nullptr);
    SCFixture::TearDown();
  }
  TFormRidAV& Form() {
    TSCStart s;
    s.code = QStringLiteral("GSC");
    form = std::make_unique<TFormRidAV>(files, s);
    form->show();
    form->activateWindow();
    form->FormActivate();
    QApplication::processEvents();
    return *form;
  }
  QAction* MenuAction(const char* name) {
    QToolButton* b = form->Checks().DescButton();
    if (!b || !b->menu()) return nullptr;
    return b->menu()->findChild<QAction*>(QLatin1String(name));
  }
  void FillRows(TXStringGrid* g) {
    g->SetRowCount(4);
    for (int r = 1; r <= 3; ++r) {
      g->SetCells(wcIdTeren, r, QString::number(r));
      g->SetCells(wcStrada, r, QStringLiteral("Str. Mare"));
      g->SetCells(wcTarla, r, QStringLiteral("T%1").arg(r));
    }
    g->SetCells(wcImobil, 2, sctest::ImobSubparcels(1));
  }

  TAnswerSink answers;
  std::unique_ptr<TFormRidAV> form;
};

TEST_F(FormRidAVGuardsTest, AFailedCheckOpensThePanelOnItsControl) {
  TFormRidAV& f = Form();
  FillRows(f.Grid());
  f.SelectRows(1, 3);
  // No county chosen: the action stops at message 81 with the county box focused.
  QAction* a = MenuAction("UpdateDescImob");
  ASSERT_NE(a, nullptr);
  a->trigger();
  QApplication::processEvents();
  EXPECT_EQ(answers.errors.value(0), GetMsgVUD(81));
  EXPECT_TRUE(f.Options().OptPanelOpen());
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  EXPECT_EQ(QApplication::focusWidget()->objectName(), QStringLiteral("ComboBoxJud"));
  EXPECT_TRUE(f.Grid()->Cells(wcImobil, 1).isEmpty());
  // A missing title database names its box, its text selected.
  ASSERT_TRUE(f.Address().SetAddrFromSiruta(202));
  auto* mdb = f.findChild<QLineEdit*>(QStringLiteral("ButtonedEditFisMdb"));
  ASSERT_NE(mdb, nullptr);
  mdb->setText(QStringLiteral("lipsa.mdb"));
  f.Options().SetOptPanelOpen(false, false);
  EXPECT_FALSE(f.Checks().GuardsSC().CheckFisMdb(f.Checks().WorkDataSC(), false));
  QApplication::processEvents();
  EXPECT_TRUE(f.Options().OptPanelOpen());
  EXPECT_EQ(QApplication::focusWidget(), mdb);
  EXPECT_EQ(mdb->selectedText(), QStringLiteral("lipsa.mdb"));
}

TEST_F(FormRidAVGuardsTest, BothBulkUpdatesFromTheDescriptionMenu) {
  TFormRidAV& f = Form();
  TXStringGrid* g = f.Grid();
  FillRows(g);
  ASSERT_TRUE(f.Address().SetAddrFromSiruta(202));
  // Rows 1..3 selected; row 2 already described: notice 908 answered Yes.
  f.SelectRows(1, 3);
  answers.turns = {{mrYes, false}};
  MenuAction("UpdateDescImob")->trigger();
  QApplication::processEvents();
  ASSERT_EQ(answers.cont.size(), 1);
  EXPECT_EQ(answers.cont[0], GetAttentionVUD(908, f.ColumnCaption(wcImobil)));
  for (int r = 1; r <= 3; ++r) {
    TImobil p;
    ASSERT_TRUE(p.LoadFromCsvString(g->Cells(wcImobil, r), u',')) << r;
    EXPECT_EQ(p.FAddress.GetTextStrada(), QStringLiteral("Str. Mare")) << r;
  }
  EXPECT_TRUE(f.Editor().Modified());
  // Back to the cells: column 10 selected, notice 909 answered Yes for all.
  for (int r = 1; r <= 3; ++r) g->SetCells(wcTarla, r, QStringLiteral("X"));
  g->SetSelection(TGridRect{wcImobil, 1, wcImobil, 3});
  answers.turns = {{mrYes, true}};
  MenuAction("UpdateFromDescImob")->trigger();
  QApplication::processEvents();
  ASSERT_EQ(answers.cont.size(), 2);
  EXPECT_EQ(answers.cont[1], GetAttentionVUD(909));
  for (int r = 1; r <= 3; ++r) EXPECT_EQ(g->Cells(wcTarla, r), QStringLiteral("T%1").arg(r)) << r;
  // A selection of another column is refused with message 156.
  g->SetSelection(TGridRect{wcTarla, 1, wcTarla, 3});
  MenuAction("UpdateFromDescImob")->trigger();
  EXPECT_EQ(answers.errors.value(0), GetMsgVUD(156));
}

// The bulk windows name the scans against the attached files' folders: the
// deeds folder of the panel becomes the first one before a window opens.
TEST_F(FormRidAVGuardsTest, TheBulkWindowsSetTheAttachedFilesFoldersFirst) {
  TFormRidAV& f = Form();
  FillRows(f.Grid());
  TPersonList persons;
  TPerson p;
  p.PersType = pkFizica;
  p.SetLastName(QStringLiteral("Pop"));
  persons.Add(p);
  f.Grid()->SetCells(wcPersoane, 1, persons.SaveToCsvString(u','));
  const QString acte = tmp.filePath(QStringLiteral("acte"));
  ASSERT_TRUE(QDir().mkpath(acte));
  auto* e = f.findChild<QLineEdit*>(QStringLiteral("ButtonedEditCaleActe"));
  ASSERT_NE(e, nullptr);
  e->setText(acte);
  BaseDirAttach1 = BaseDirAttach2 = QStringLiteral("/elsewhere/");
  QPointer<QWidget> w = f.BulkWindowSC(2);  // the person replacement window
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(BaseDirAttach1, acte + u'/');
  EXPECT_NE(BaseDirAttach2, QStringLiteral("/elsewhere/"));
  if (w) w->close();
}

TEST_F(FormRidAVGuardsTest, AnOpenEditWindowStopsTheTableCheckUntilItIsClosed) {
  TFormRidAV& f = Form();
  FillRows(f.Grid());
  QPointer<QWidget> bulk = f.BulkWindowSC(3);  // the street replacement window
  ASSERT_NE(bulk, nullptr);
  QApplication::processEvents();
  EXPECT_EQ(f.Checks().GetOpenEditForms().size(), 1);
  EXPECT_FALSE(f.Checks().CheckTabBeforeSaveSC(TSCTabCheckCaller::SaveDraw));
  EXPECT_EQ(answers.errors.value(0), GetMsgVUD(269));
  f.Checks().CloseOpenEditForms();
  QApplication::processEvents();
  EXPECT_TRUE(!bulk || !bulk->isVisible());
  EXPECT_TRUE(f.Checks().GetOpenEditForms().isEmpty() || !f.Checks().HasOpenEditForms());
  answers.errors.clear();
  f.Checks().CheckTabBeforeSaveSC(TSCTabCheckCaller::SaveDraw);
  EXPECT_NE(answers.errors.value(0), GetMsgVUD(269));
  // The focus remembered and given back.
  auto* e = f.findChild<QLineEdit*>(QStringLiteral("EditSelIdTeren"));
  ASSERT_NE(e, nullptr);
  e->setFocus();
  QApplication::processEvents();
  f.Checks().SaveActiveControl();
  f.Grid()->setFocus();
  QApplication::processEvents();
  f.Checks().RestoreActiveControl();
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), e);
}

}  // namespace
}  // namespace plovit::cadastre::gui
