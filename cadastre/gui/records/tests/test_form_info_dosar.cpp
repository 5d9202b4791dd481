// The file progress window over a fixture multiple-cadastre table
// (offscreen): one window per row and the cascade, the record's fields with
// the dates following their numbers, the immovable number copied, "Ok"
// writing only the row's record as one undo step, 3025 after the row's work
// number changed (nothing written, the window open and modified), and 3013
// on close — a window never activated closes too, a refused Yes keeps it open.
#include <QApplication>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "ControlTable.h"
#include "FormInfoDosar.h"
#include "FormPlace.h"
#include "MsgSink.h"
#include "PlovitTest.h"
#include "RecordsKit.h"
#include "SGUndoRedo.h"
#include "WorkDocument.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

struct TSink : TMsgSink {
  QStringList errors, questions;
  int answer = mrNo;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  int ShowConfirmMsg(const QString& text, bool, bool, bool, bool) override {
    questions << text;
    return answer;
  }
  bool TakesFormlessMessages() const override { return true; }
};

class FormInfoDosar : public ::testing::Test {
 protected:
  void SetUp() override {
    RecordsSettingsFileOverride() = dir.filePath(U("plovit.ini"));
    SetMsgSink(&sink);
    TInfoDosar r;
    r.NrDosDep = U("1234"), r.DataDosDep = 45000;
    grid.SetColCount(15);
    grid.SetRowCount(3);
    grid.SetCells(2, 1, U("11"));
    grid.SetCells(2, 2, U("12"));
    grid.SetCells(14, 1, r.SaveToCsvString(u','));
    grid.SetCells(14, 2, U("other"));
    undo.SetXStringGrid(&grid);
    undo.SetMaxMemSizeInMB(8);
    grid.SetSGUndoRedo(&undo);
    undo.StopRecord = false;
  }
  void TearDown() override {
    std::vector<TFormInfoDosar*> open;
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = dynamic_cast<TFormInfoDosar*>(w)) open.push_back(f);
    for (TFormInfoDosar* f : open) delete f;
    grid.SetSGUndoRedo(nullptr);
    SetMsgSink(nullptr);
    RecordsSettingsFileOverride().clear();
  }
  TFormInfoDosar* Open(int row) { return ShowFormInfoDosar(&grid, grid.Cells(14, row), grid.Cells(2, row), row, {}); }
  QTemporaryDir dir;
  TSink sink;
  TXStringGrid grid;
  TSGUndoRedoManager undo;
};

TEST_F(FormInfoDosar, OneWindowPerRowFieldsAndCascade) {
  TFormInfoDosar* w = Open(1);
  ASSERT_TRUE(w);
  EXPECT_EQ(w->windowTitle(), U("Informaţii despre parcursul dosarului în eTerra pentru lucrarea cu numărul 11"));
  EXPECT_EQ(w->EditNr[TInfoDosarCtl::pDosDep]->text(), U("1234"));
  EXPECT_EQ(w->DatePicker[TInfoDosarCtl::pDosDep]->date(), QDate(2023, 3, 15));
  EXPECT_TRUE(w->DatePicker[TInfoDosarCtl::pDosDep]->isEnabled());
  EXPECT_FALSE(w->DatePicker[TInfoDosarCtl::pIncResp]->isEnabled());
  EXPECT_FALSE(w->Modified());
  EXPECT_EQ(Open(1), w);  // the same row: the open window
  EXPECT_EQ(FindFormInfoDosar(&grid, 1), w);
  w->setGeometry(30, 50, 480, 480);
  TFormInfoDosar* w2 = Open(2);
  ASSERT_NE(w2, w);
  const int step = ui::WindowCascadeStep();
  EXPECT_EQ(w2->geometry().topLeft(), w->geometry().topLeft() + QPoint(step, step));

  // A number typed enables its date; the immovable number fills the other two.
  w->EditNr[TInfoDosarCtl::pIncResp]->setText(U("77"));
  EXPECT_TRUE(w->DatePicker[TInfoDosarCtl::pIncResp]->isEnabled());
  EXPECT_TRUE(w->Modified());
  w->EditNrIE->setText(U("123456"));
  emit w->EditNrIE->textEdited(U("123456"));
  EXPECT_EQ(w->EditNrCF->text(), U("123456"));
  EXPECT_EQ(w->EditNrCad->text(), U("123456"));
  w->EditNr[TInfoDosarCtl::pIncResp]->clear();
  EXPECT_DOUBLE_EQ(w->GetAllCfgValue().DataIncResp, 0);
}

TEST_F(FormInfoDosar, OkWritesOnlyItsRowAsOneStep) {
  TFormInfoDosar* w = Open(1);
  w->EditNrIE->setText(U("5001"));
  emit w->EditNrIE->textEdited(U("5001"));
  const QString old = grid.Cells(14, 1), other = grid.Cells(14, 2);
  const int before = undo.UndoCount();
  ASSERT_TRUE(w->Save());
  EXPECT_FALSE(w->Modified());
  EXPECT_EQ(undo.UndoCount(), before + 1);
  TInfoDosar back;
  ASSERT_TRUE(back.LoadFromCsvString(grid.Cells(14, 1), u','));
  EXPECT_EQ(back.NrIE, U("5001"));
  EXPECT_EQ(back.NrCad, U("5001"));
  EXPECT_EQ(back.NrDosDep, U("1234"));
  EXPECT_DOUBLE_EQ(back.DataDosDep, 45000);
  EXPECT_EQ(grid.Cells(14, 2), other);
  undo.DoUndo();
  EXPECT_EQ(grid.Cells(14, 1), old);
}

TEST_F(FormInfoDosar, ARenumberedRowRefusesAndCloseAsks) {
  TFormInfoDosar* w = Open(1);
  w->EditNrIE->setText(U("5001"));
  emit w->EditNrIE->textEdited(U("5001"));
  grid.SetCells(2, 1, U("99"));  // the table sorted or renumbered meanwhile
  const QString old = grid.Cells(14, 1);
  w->ButtonOk->click();
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_TRUE(sink.errors[0].contains(U("numărul lucrării"))) << sink.errors[0].toStdString();
  EXPECT_EQ(grid.Cells(14, 1), old);
  EXPECT_TRUE(w->isVisible());
  EXPECT_TRUE(w->Modified());
  EXPECT_EQ(w->EditNrIE->text(), U("5001"));  // the edits stay in the window

  // Never activated, it still closes, asking first: Cancel and a refused Yes
  // keep it open with its edits, No closes it.
  ASSERT_FALSE(w->WasActivated());
  sink.answer = mrCancel;
  EXPECT_FALSE(w->close());
  sink.answer = mrYes;
  EXPECT_FALSE(w->close());
  EXPECT_EQ(sink.errors.size(), 2);
  EXPECT_EQ(sink.questions.size(), 2);
  EXPECT_EQ(sink.questions[0], U("Datele au fost modificate. Salvăm?"));
  EXPECT_EQ(w->EditNrIE->text(), U("5001"));
  sink.answer = mrNo;
  EXPECT_TRUE(w->close());
  EXPECT_EQ(grid.Cells(14, 1), old);
}

TEST_F(FormInfoDosar, ThePlacementComesBackForTheNextWindow) {
  TFormInfoDosar* w = Open(1);
  w->setGeometry(60, 70, 520, 600);
  const QSize size = w->size();
  EXPECT_TRUE(w->close());  // unchanged: closes without asking
  EXPECT_TRUE(sink.questions.isEmpty());
  QApplication::processEvents();
  TFormInfoDosar* again = Open(2);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->size(), size);
}

// Without a saved placement the window opens centred on the editor that holds
// the table, wherever that editor stands.
TEST_F(FormInfoDosar, WithoutAPlacementItOpensCentredOnTheEditor) {
  QWidget editor;
  editor.setGeometry(0, 0, 600, 580);  // off the screen's centre, the window fitting beside
  auto* table = new TXStringGrid(&editor);
  table->SetColCount(15);
  table->SetRowCount(2);
  table->SetCells(2, 1, U("11"));
  editor.show();
  TFormInfoDosar* w = ShowFormInfoDosar(table, QString(), U("11"), 1, {});
  ASSERT_TRUE(w);
  const QPoint d = w->frameGeometry().center() - editor.frameGeometry().center();
  EXPECT_LE(d.manhattanLength(), 4) << d.x() << "," << d.y();
  delete w;
}

// The window against the table of its controls
// (tests/data/info_dosar_controls.txt).
TEST_F(FormInfoDosar, TheWindowHoldsEveryControlOfItsTable) {
  TFormInfoDosar* w = Open(1);
  ASSERT_TRUE(w);
  EXPECT_TRUE(test::controls::HoldsItsTable(w, U("cadastre/gui/records/tests/data/info_dosar_controls.txt"),
                                            U("TFormInfoDosar")));
}

// The window of a work's row, with no grid: its fields are the case file of
// the row's record in the document, and "Ok" is one command on the
// document's stack.
TEST_F(FormInfoDosar, AWorksRowIsReadFromTheDocumentNotAGrid) {
  TWorkDocument doc(TWorkKind::MultiCad);
  TMemRowStore& rows = doc.Rows();
  rows.SetRowCount(3);
  TInfoDosar r;
  r.NrDosDep = U("4321"), r.DataDosDep = 45100;
  rows.SetCell(2, 1, U("11"));
  rows.SetCell(2, 2, U("12"));
  rows.SetCell(14, 2, r.SaveToCsvString(u','));
  TFormInfoDosar* w = ShowFormInfoDosar(nullptr, [&doc] { return &doc; }, U("12"), 2, {});
  ASSERT_TRUE(w);
  EXPECT_EQ(w->EditNr[TInfoDosarCtl::pDosDep]->text(), U("4321"));
  EXPECT_EQ(w->windowTitle().contains(U("12")), true) << w->windowTitle().toStdString();
  EXPECT_FALSE(w->Modified());
  w->EditNrIE->setText(U("5001"));
  emit w->EditNrIE->textEdited(U("5001"));
  const QString old = rows.Cell(14, 2);
  ASSERT_TRUE(w->Save());
  TInfoDosar back;
  ASSERT_TRUE(back.LoadFromCsvString(rows.Cell(14, 2), u','));
  EXPECT_EQ(back.NrIE, U("5001"));
  EXPECT_EQ(back.NrDosDep, U("4321"));
  EXPECT_EQ(rows.Cell(14, 1), QString());
  ASSERT_TRUE(doc.Undo());
  EXPECT_EQ(rows.Cell(14, 2), old);
  delete w;
}

// Each date goes with its number: disabled while the number is empty, in
// every pair, when filled and on every later change of the number; the
// buttons stay usable.
TEST_F(FormInfoDosar, EachDateIsEnabledWhileItsNumberHoldsText) {
  TFormInfoDosar* w = Open(1);
  ASSERT_TRUE(w);
  const char* pairs[] = {"submitted", "rejected", "resubmitted", "registered"};
  const bool filled[] = {true, false, false, false};  // the row's record has a submission number only
  for (int p = 0; p < TInfoDosarCtl::kPairs; ++p) {
    SCOPED_TRACE(pairs[p]);
    QDateEdit* date = w->DatePicker[p];
    EXPECT_EQ(date->isEnabled(), filled[p]) << "as filled";
    for (const auto& [text, on] : {std::pair{"9", true}, std::pair{"", false}, std::pair{"A-17", true}}) {
      w->EditNr[p]->setText(U(text));
      EXPECT_EQ(date->isEnabled(), on) << text;
    }
  }
  for (const char* name : {"ButtonOk", "ButtonCancel"}) {
    auto* b = w->findChild<QPushButton*>(U(name));
    ASSERT_TRUE(b) << name;
    EXPECT_TRUE(b->isEnabled()) << name;
  }
}

}  // namespace
