// The operation dialog as widgets (offscreen): every object kind and usage
// shows its value fields, an area is saved in its stored form, and a refused
// save keeps the dialog open on the field.
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QCursor>
#include <gtest/gtest.h>

#include "FormEditOperContest.h"
#include "IniFonts.h"
#include "MsgSink.h"
#include "VudGlobals.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

struct TErrSink : TMsgSink {
  QStringList errors;
  void ShowErrMsg(const QString& text, bool, bool, bool) override { errors << text; }
  bool TakesFormlessMessages() const override { return true; }
};

TStrLstInfoImob Info() {
  TStrLstInfoImob i;
  i.NrCF = QStringLiteral("CF1\r\nCF2");
  i.Acte = QStringLiteral("CVC 1/2000");
  i.TipActe = QStringLiteral("Act notarial");
  return i;
}

TEST(FormEditOperContest, EveryKindAndUsageShowsItsFields) {
  TFormEditOperContest f(nullptr, QStringLiteral("Rectificare"), QStringLiteral("Cerere"), Info());
  f.show();
  EXPECT_FALSE(f.SaveButton()->isEnabled()) << "a new operation waits for its type";
  EXPECT_FALSE(f.Value1()->isVisible());
  f.TypeCombo()->setCurrentIndex(0);
  EXPECT_TRUE(f.SaveButton()->isEnabled());
  for (int kind = 0; kind < kOperObjectCount; ++kind)
    for (int use = 0; use < 3; ++use) {
      SCOPED_TRACE(testing::Message() << kind << "/" << use);
      f.ObjectCombo()->setCurrentIndex(kind);
      emit f.ObjectCombo()->activated(kind);
      if (f.UseCombo()->isEnabled()) {
        f.UseCombo()->setCurrentIndex(use);
        emit f.UseCombo()->activated(use);
      }
      const TOperLayout l = f.Ctl().Layout();
      EXPECT_EQ(f.Label1()->isVisible(), l.Fields >= 1);
      EXPECT_EQ(f.Label2()->isVisible(), l.Fields >= 2);
      EXPECT_EQ(f.Label1()->text(), l.Label1);
      EXPECT_EQ(f.Value1()->isVisible(), l.Fields >= 1 && !l.Areas);
      EXPECT_EQ(f.Area2()->isVisible(), l.Fields >= 2 && l.Areas);
      EXPECT_EQ(f.DateBox()->isVisible(), l.DateBox);
      EXPECT_EQ(f.Value1()->count(), l.List1.size());
      EXPECT_EQ(f.UseCombo()->isEnabled(), kind <= kOperObjectLastWithValues);
    }
}

TEST(FormEditOperContest, AreasAndARefusedSave) {
  TErrSink sink;
  SetMsgSink(&sink);
  const int dec = NrZecSup;
  NrZecSup = 2;
  TOperContested op;
  op.StrTipOper = QStringLiteral("Rectificare");
  op.TipObiectOper = kOperObjectArea;
  op.UseObiectOper = 1;
  op.StrVal1 = QStringLiteral("100 mp");
  op.StrVal2 = QStringLiteral("100.00 mp");
  bool stayed = false;
  const bool savedMove = GMutaMouse;
  GMutaMouse = true;  // the refusal puts the pointer on the field to mend
  QPoint at, onArea2;
  SetFormEditOperContestExec([&](TFormEditOperContest& f) {
    f.show();
    EXPECT_EQ(f.Area1()->value(), 100);
    QCursor::setPos(QPoint(3, 3));
    f.SaveButton()->click();  // identical areas
    stayed = f.isVisible() && f.result() != QDialog::Accepted;
    at = QCursor::pos();
    onArea2 = f.Area2()->mapToGlobal(QPoint(f.Area2()->width() / 2, f.Area2()->height() / 2));
    f.Area2()->setValue(120.5);
    f.SaveButton()->click();
    return f.result();
  });
  ASSERT_TRUE(ShowFormEditOperContest(nullptr, {}, {}, Info(), op));
  GMutaMouse = savedMove;
  EXPECT_TRUE(stayed);
  EXPECT_EQ(at, onArea2);
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(op.StrVal1, QStringLiteral("100.00 mp"));
  EXPECT_EQ(op.StrVal2, QStringLiteral("120.50 mp"));
  SetFormEditOperContestExec({});
  SetMsgSink(nullptr);
  NrZecSup = dec;
}

// The dialog and the controls in it take the options font of the program's
// font settings (a family and a size no default has).
TEST(FormEditOperContest, TakesTheOptionsFont) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts saved = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.optFontSize = 13;
  TFormEditOperContest f(nullptr, QStringLiteral("Rectificare"), QString(), Info());
  fonts = saved;
  EXPECT_EQ(f.font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(f.font().pointSize(), 13);
  EXPECT_EQ(f.TypeCombo()->font().pointSize(), 13);
  EXPECT_EQ(f.SaveButton()->font().pointSize(), 13);
}

}  // namespace
