// The batch PIT printing dialog offscreen: the works grid of a range, the
// checks of "Imprimaţi" stopping at the right row with messages 3046 and 409,
// a missing drawing accepted with Yes keeping an empty entry, whole rows
// selected giving entries only to theirs, and "Închideţi" giving nothing.
#include "FormPrintImobPIT.h"

#include "MsgSink.h"
#include "PitFormTestKit.h"
#include "RecordingSink.h"
#include "XStringGrid.h"

#include <QApplication>
#include <QCursor>
#include <QFile>

#include <gtest/gtest.h>

using namespace plovit;
using namespace plovit::cadastre::gui;

namespace {

struct PrintRun : pitformtest::PitRange {
  vocabtest::TRecordingSink sink;
  QString Dwg(const TFormPrintImobPIT& f, int i) const {
    return in.CaleLucr + f.Works()[size_t(i)].Folder + '/' + f.Works()[size_t(i)].File;
  }
};

void Touch(const QString& f) {
  QFile out(f);
  out.open(QIODevice::WriteOnly);
}

}  // namespace

TEST(FormPrintImobPIT, TheWorksGridAndTheChecksOfPrinting) {
  PrintRun r;
  TFormPrintImobPIT f(nullptr, r.in);
  f.show();
  QApplication::processEvents();
  // One row per table row of the range; the unreadable one keeps its number.
  ASSERT_EQ(f.XStringGridLucr->RowCount(), 5);
  EXPECT_EQ(f.XStringGridLucr->Cells(1, 1), QString::fromUtf8("L2 ș"));
  EXPECT_EQ(f.XStringGridLucr->Cells(2, 1), QString::fromUtf8("Lucrarea L2 ș"));
  EXPECT_EQ(f.XStringGridLucr->Cells(3, 2), QString::fromUtf8("PIT L3 ș.dwg"));
  EXPECT_EQ(f.XStringGridLucr->Cells(1, 4), "L5");
  EXPECT_TRUE(f.XStringGridLucr->Cells(2, 4).isEmpty());
  // The rows in order: the first drawing exists, the second is asked for
  // (No stops there), the third exists, the fourth has no folder.
  Touch(r.Dwg(f, 0));
  Touch(r.Dwg(f, 2));
  f.ButtonPrintClick();
  ASSERT_EQ(r.sink.shown.size(), 1);
  EXPECT_EQ(r.sink.shown[0].kind, "question");
  EXPECT_TRUE(r.sink.shown[0].text.contains(r.Dwg(f, 1))) << r.sink.shown[0].text.toStdString();
  EXPECT_EQ(f.XStringGridLucr->Row(), 2);
  EXPECT_TRUE(f.LstDwgFiles().isEmpty());
  r.sink.shown.clear();
  r.sink.answers = {plovit::mrYes};
  f.ButtonPrintClick();
  ASSERT_EQ(r.sink.shown.size(), 2);
  EXPECT_EQ(r.sink.shown[1].kind, "error");
  EXPECT_TRUE(r.sink.shown[1].text.contains("rândul 4")) << r.sink.shown[1].text.toStdString();
  EXPECT_EQ(f.XStringGridLucr->Row(), 4);
  EXPECT_TRUE(f.LstDwgFiles().isEmpty());
  // Whole rows 1-2 selected, the missing second accepted with Yes: one entry
  // per table row, the second's left empty so the batch never waits on it.
  f.XStringGridLucr->SetSelection({1, 1, 3, 2});
  ASSERT_TRUE(f.XStringGridLucr->HasRowsSelected());
  r.sink.answers = {plovit::mrYes};
  f.ButtonPrintClick();
  ASSERT_EQ(f.LstDwgFiles().size(), r.t->RowCount());
  EXPECT_EQ(f.LstDwgFiles()[2], r.Dwg(f, 0));
  EXPECT_TRUE(f.LstDwgFiles()[3].isEmpty());
  EXPECT_TRUE(f.LstDwgFiles()[4].isEmpty() && f.LstDwgFiles()[5].isEmpty());
  EXPECT_EQ(f.result(), QDialog::Accepted);
}

// A drawing that is missing: question 409 leaves the grid with the focus and
// its file cell current and, with the mouse option on, the mouse on that
// cell; with the option off the mouse stays.
TEST(FormPrintImobPIT, TheMissingDrawingsQuestionBringsTheMouseToItsCell) {
  for (const bool move : {true, false}) {
    PrintRun r;
    r.in.Opt.MutaMouse = move;
    TFormPrintImobPIT f(nullptr, r.in);
    f.show();
    f.activateWindow();
    QApplication::processEvents();
    Touch(r.Dwg(f, 0));
    const QPoint away(3, 3);
    QCursor::setPos(away);
    f.ButtonPrintClick();  // question 409 answered No: the check stops there
    const QPoint at = QCursor::pos();
    ASSERT_EQ(r.sink.shown.size(), 1) << move;
    EXPECT_EQ(r.sink.shown[0].kind, "question");
    EXPECT_EQ(f.XStringGridLucr->Row(), 2);
    EXPECT_EQ(f.XStringGridLucr->Col(), 3);
    EXPECT_TRUE(f.XStringGridLucr->hasFocus()) << move;
    const QRect cell(f.XStringGridLucr->viewport()->mapToGlobal(f.XStringGridLucr->CellRect(3, 2).topLeft()),
                     f.XStringGridLucr->CellRect(3, 2).size());
    if (move) {
      EXPECT_TRUE(cell.contains(at)) << "the mouse at " << at.x() << "," << at.y();
    } else {
      EXPECT_EQ(at, away);
    }
  }
}

TEST(FormPrintImobPIT, ClosingOrAnUnusableRangeGivesNothing) {
  PrintRun r;
  {
    TFormPrintImobPIT f(nullptr, r.in);
    f.show();
    QApplication::processEvents();
    f.ButtonCloseClick();
    EXPECT_TRUE(f.LstDwgFiles().isEmpty());
    EXPECT_EQ(f.result(), QDialog::Rejected);
  }
  r.in.ToRow = 9;
  TFormPrintImobPIT f(nullptr, r.in);
  f.show();
  QApplication::processEvents();
  EXPECT_EQ(f.XStringGridLucr->RowCount(), 2);
  f.ButtonPrintClick();
  EXPECT_TRUE(r.sink.shown.isEmpty());
  EXPECT_TRUE(f.LstDwgFiles().isEmpty());
  QStringList out{"x"};
  cadastre::TPitBatchIn none = r.in;
  none.Rows = nullptr;
  EXPECT_FALSE(ShowFormPrintImobPIT(nullptr, none, out));
  EXPECT_TRUE(out.isEmpty());
}
