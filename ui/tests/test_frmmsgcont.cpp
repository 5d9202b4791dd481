// The message form with a check box: buttons, results, the box's answer and
// the remembered place.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QPushButton>

#include "FrmMsgCont.h"
#include "UiTestUtil.h"

using namespace plovit::ui;
using uitest::OnNextModal;

namespace {
struct Outcome {
  int result = -1;
  bool checked = false;
  QStringList visibleButtons;
  QString caption, text, box;
};

Outcome Show(TDlgImageType kind, bool applyForAll, bool tick, const char* press) {
  Outcome r;
  OnNextModal([&r, tick, press](QWidget* w) {
    auto* f = qobject_cast<TFormMsgCont*>(w);
    for (auto* b : {f->ButtonYes, f->ButtonNo, f->ButtonCancel})
      if (b->isVisibleTo(f)) r.visibleButtons << b->text();
    r.caption = f->windowTitle();
    r.text = f->LabelMsg->text();
    r.box = f->CheckBoxNoShow->text();
    f->CheckBoxNoShow->setChecked(tick);
    f->findChild<QPushButton*>(press)->click();
  });
  r.result = ShowMsgCont(nullptr, false, false, QString::fromUtf8("File \u201Ea.txt\u201D exists."), "", kind,
                         r.checked, applyForAll);
  return r;
}
}  // namespace

TEST(FrmMsgCont, ButtonsResultsAndTheCheckBox) {
  Outcome q = Show(itConfirmation, false, true, "ButtonNo");
  EXPECT_EQ(q.visibleButtons, QStringList({"&Yes", "&No", "Cancel"}));
  EXPECT_EQ(q.caption, "Confirmation");
  EXPECT_EQ(q.text, "File \"a.txt\" exists.");
  EXPECT_EQ(q.box, "Do not show this message again");
  EXPECT_EQ(q.result, 7);
  EXPECT_FALSE(q.checked);  // No keeps the box only in apply-for-all mode

  Outcome w = Show(itWarning, false, true, "ButtonYes");
  EXPECT_EQ(w.visibleButtons, QStringList({"OK", "Cancel"}));
  EXPECT_EQ(w.caption, "Warning");
  EXPECT_EQ(w.result, 6);
  EXPECT_TRUE(w.checked);

  Outcome c = Show(itWarning, false, true, "ButtonNo");
  EXPECT_EQ(c.result, 2);
  EXPECT_FALSE(c.checked);
  Outcome a = Show(itInformation, true, true, "ButtonNo");
  EXPECT_EQ(a.box, "Apply for all");
  EXPECT_EQ(a.result, 2);
  EXPECT_TRUE(a.checked);
}

// Positions within 2 pixels: the offscreen platform adds a frame of its own when shown.
#define EXPECT_AT(p, wantX, wantY) \
  EXPECT_NEAR((p).x(), wantX, 2);  \
  EXPECT_NEAR((p).y(), wantY, 2)

TEST(FrmMsgCont, RememberedPlace) {
  plovit::ScopedScreenProvider screens(uitest::TwoMonitors());
  ResetMsgContLastPos();
  QPoint at;
  bool checked = false;
  OnNextModal([&](QWidget* w) { at = w->pos(); w->findChild<QPushButton*>("ButtonYes")->click(); });
  ShowMsgCont(nullptr, true, false, "x", "", itConfirmation, checked, false);
  EXPECT_AT(at, 355, 125);  // the designed place before any form was closed

  OnNextModal([&](QWidget* w) { w->move(200, 150); w->findChild<QPushButton*>("ButtonYes")->click(); });
  ShowMsgCont(nullptr, false, false, "x", "", itConfirmation, checked, false);
  OnNextModal([&](QWidget* w) { at = w->pos(); w->findChild<QPushButton*>("ButtonYes")->click(); });
  ShowMsgCont(nullptr, true, false, "x", "", itConfirmation, checked, false);
  EXPECT_AT(at, 200, 150);

  OnNextModal([&](QWidget* w) { at = w->pos(); w->findChild<QPushButton*>("ButtonYes")->click(); });
  ShowMsgContAtPoint(nullptr, QPoint(50, 60), "x", "", itInformation, checked, false);
  EXPECT_AT(at, 50, 60);
}

// However long its text and whatever its font, the form holds its buttons and
// its check box whole below the text.
TEST(FrmMsgCont, TheButtonsAndTheBoxStayWholeBelowALongText) {
  const QString text = QString::fromUtf8(
      "Atenţie: Datele din rubricile selectate vor fi rescrise şi aceste date se vor pierde.\n"
      "Scriem peste aceste rubrici?");
  TMsgContTexts& t = MsgContTexts();
  const TMsgContTexts saved = t;
  for (int size : {0, 12, 16}) {
    SCOPED_TRACE(size);
    t.FontName = size ? QStringLiteral("DejaVu Sans") : QString();
    t.FontSize = size;
    TFormMsgCont f(nullptr);
    f.SetValueForm(text, QString(), itConfirmation, true);
    f.show();
    QApplication::processEvents();
    // Each control's place in the form, whatever panel holds it.
    const auto inForm = [&f](const QWidget* w) { return QRect(w->mapTo(&f, QPoint(0, 0)), w->size()); };
    const QRect label = inForm(f.LabelMsg);
    EXPECT_GE(label.height(), f.LabelMsg->heightForWidth(label.width())) << "the text is cut";
    for (QWidget* w : {static_cast<QWidget*>(f.CheckBoxNoShow), static_cast<QWidget*>(f.ButtonYes),
                       static_cast<QWidget*>(f.ButtonNo), static_cast<QWidget*>(f.ButtonCancel)}) {
      SCOPED_TRACE(w->objectName().toStdString());
      EXPECT_TRUE(f.rect().contains(inForm(w))) << "cut by the form's edge";
      EXPECT_TRUE(w->parentWidget()->rect().contains(w->geometry())) << "cut by its panel's edge";
      EXPECT_GE(w->height(), w->sizeHint().height()) << "its text is cut";
      EXPECT_GE(inForm(w).y(), label.bottom()) << "over the text";
    }
    f.close();
  }
  t = saved;
}
