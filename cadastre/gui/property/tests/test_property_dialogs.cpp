// The property dialogs offscreen: the units dialog round-trips a building's
// units and common parts, sorts, checks with the faulty cell current, asks
// before deleting filled rows and keeps its settings (a few tries, then the
// error); the two composers give the headless composers' sentences from their
// controls and hand back the one-line text.
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include "EditReal.h"
#include "FrmIntUI.h"
#include "FrmMakeMentConstr.h"
#include "FrmMakeMentTeren.h"
#include "MsgSink.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "VudGlobals.h"
#include "XStringGrid.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;

namespace {

class TRecSink : public TMsgSink {
 public:
  QStringList errors, questions, infos;
  int answer = mrYes;
  int sleeps = 0;
  void ShowErrMsg(const QString& t, bool, bool, bool) override { errors << t; }
  int ShowConfirmMsg(const QString& t, bool, bool, bool, bool) override {
    questions << t;
    return answer;
  }
  int ShowMsgCont(bool, bool, const QString& t, bool, bool& checked) override {
    questions << t;
    checked = false;
    return answer;
  }
  void ShowInfoMsg(const QString& t, bool, bool, bool) override { infos << t; }
  void Sleep(int) override { ++sleeps; }
};

TIUinfo Unit(int id, const char* sc, const char* et, const char* ap, const char* pc) {
  TIUinfo u;
  u.Identifier = id, u.Sc = QString::fromUtf8(sc), u.Et = QString::fromUtf8(et), u.NrAp = QString::fromUtf8(ap);
  u.Sutila = 50, u.Sconstr = 60, u.NrCamere = 2, u.TipCota = 0;
  u.CotaPartCom = QString::fromUtf8(pc), u.CotaTerenIndiv = QString::fromUtf8(pc);
  u.Mentiuni = QStringLiteral("apartament");
  return u;
}

class PropertyDialogs : public ::testing::Test {
 protected:
  void SetUp() override {
    cadastre::ResetVudGlobals();
    SetMsgSink(&sink);
    ASSERT_TRUE(dir.isValid());
    FormIntUISettingsFile() = dir.filePath(QStringLiteral("Plovit.ini"));
    cadastre::VudIniFileName = dir.filePath(QStringLiteral("VUD.ini"));
    ShowMsgSortUI = true;
  }
  void TearDown() override {
    SetMsgSink(nullptr);
    FormIntUISettingsFile().clear();
    cadastre::ResetVudGlobals();
  }
  TRecSink sink;
  QTemporaryDir dir;
};

}  // namespace

TEST_F(PropertyDialogs, UnitsRoundTripWithCommonParts) {
  TLstIUinfo units = {Unit(1, "A", "1", "2", "1/4"), Unit(2, "A", "P", "1", "3/4")};
  TLstPartiComInfo parts = {{QStringLiteral("casa scarii")}, {QStringLiteral("boxa mare")}};
  TFormIntUI form(nullptr);
  form.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, units, parts);
  EXPECT_TRUE(form.LabelTitleUI->text().contains(QStringLiteral("C1")));
  EXPECT_FALSE(form.Modificat());
  EXPECT_EQ(form.ListChosen->count(), 1);
  EXPECT_EQ(form.XStringGridAltePC->Cells(0, 0), QStringLiteral("boxa mare"));
  EXPECT_EQ(form.ListAvailable->count(), 21);
  EXPECT_EQ(form.XStringGridTotal->Cells(utcCotaPC, 0), QStringLiteral("1.0"));
  const TLstIUinfo back = form.GetLstIUinfo();
  ASSERT_EQ(back.size(), 2);
  EXPECT_TRUE(back[0].IsEqualWith(units[0]));
  EXPECT_TRUE(back[1].IsEqualWith(units[1]));
  const TLstPartiComInfo pc = form.GetLstPartiComInfo();
  ASSERT_EQ(pc.size(), 2);
  EXPECT_EQ(pc[0].TipParteCom, QStringLiteral("casa scarii"));
  EXPECT_EQ(pc[1].TipParteCom, QStringLiteral("boxa mare"));

  // Exact sums; the ground floor sorts first; the check passes.
  form.CheckCalcSumFrac->click();
  EXPECT_EQ(form.XStringGridTotal->Cells(utcCotaPC, 0), QStringLiteral("1/1"));
  form.SortBySections();
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(sink.questions[0], GetQuestionVUD(315));
  EXPECT_EQ(form.XStringGridUI->Cells(ucEt, 1), QStringLiteral("P"));
  EXPECT_TRUE(form.Modificat());
  EXPECT_TRUE(form.CheckUnits()) << sink.errors.join('\n').toStdString();

  // Through the entry routine: Save hands the lists back.
  TLstIUinfo u2 = units;
  TLstPartiComInfo p2 = parts;
  bool changed = true;
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = dynamic_cast<TFormIntUI*>(w); f && f->isVisible()) {
        f->MoveCommonParts(true, false);  // nothing selected: no change
        f->ListAvailable->setCurrentRow(0);
        f->MoveCommonParts(true, false);
        f->ButtonSave->click();
      }
  });
  ASSERT_TRUE(ShowFormIntUI(nullptr, 0, QStringLiteral("12"), QStringLiteral("C1"), u2, p2, changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(u2.size(), 2);
  EXPECT_EQ(p2.size(), 3);
  // The settings are written on closing.
  EXPECT_TRUE(QFile::exists(FormIntUISettingsFile()));
}

TEST_F(PropertyDialogs, UnitsCheckMakesTheFaultyCellCurrent) {
  TLstIUinfo units = {Unit(1, "A", "1", "1", "1/2"), Unit(1, "A", "1", "2", "1/2")};
  TFormIntUI form(nullptr);
  form.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, units, {{QStringLiteral("acoperis")}});
  EXPECT_FALSE(form.CheckUnits());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], GetMsgVUD(2191, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")));
  EXPECT_EQ(form.XStringGridUI->Col(), ucIdent);
  form.XStringGridUI->SetCells(ucIdent, 2, QStringLiteral("2"));
  form.XStringGridUI->SetCells(ucMent, 2, QString());
  EXPECT_FALSE(form.CheckUnits());
  EXPECT_EQ(sink.errors.last(), GetMsgVUD(219, QStringLiteral("2")));
  EXPECT_EQ(form.XStringGridUI->Col(), ucMent);
  EXPECT_EQ(form.XStringGridUI->Row(), 2);

  // Deleting a filled row asks 302; No keeps it; an empty row goes without asking.
  sink.questions.clear();
  sink.answer = mrNo;
  form.XStringGridUI->SetRow(1);
  form.XStringGridUI->SetSelection({1, 1, 1, 1});
  form.DeleteRows();
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(sink.questions[0], GetQuestionVUD(302));
  EXPECT_EQ(form.GetLstIUinfo().size(), 2);
  form.AddRow();
  EXPECT_EQ(form.XStringGridUI->RowCount(), 4);
  form.XStringGridUI->SetRow(2);
  form.XStringGridUI->SetSelection({1, 2, 1, 2});
  form.DeleteRows();
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(form.XStringGridUI->RowCount(), 3);
}

TEST_F(PropertyDialogs, SettingsWriteGivesUpAfterAFewTries) {
  // A settings file in a folder that does not exist cannot be written.
  FormIntUISettingsFile() = dir.filePath(QStringLiteral("no/such/folder/Plovit.ini"));
  {
    TFormIntUI form(nullptr);
    form.reject();
  }
  EXPECT_EQ(sink.sleeps, 2) << "three tries, 200 ms apart";
  EXPECT_EQ(sink.errors.size(), 1) << "then the error";
}

TEST_F(PropertyDialogs, BuildingComposerFollowsItsControls) {
  cadastre::SetTextSeparators(QStringLiteral(" "), QStringLiteral(","), QString(), QString(), QString());
  TFormMakeMentConstr form(nullptr);
  form.Preset(2, 0, QStringLiteral("120.5"), QStringLiteral("0"));
  EXPECT_TRUE(form.CheckParter->isChecked());
  EXPECT_TRUE(form.CheckEtaje->isChecked());
  EXPECT_FALSE(form.CheckUI->isChecked());
  EXPECT_FALSE(form.CheckScd->isChecked());
  form.ComboTip->setEditText(QString::fromUtf8("Locuinţă"));
  EXPECT_EQ(form.MemoText(), QString::fromUtf8("Locuinţă P+1E, Zidărie: cărămidă, Sc=120.5mp"));
  EXPECT_EQ(form.MemoText(), ComposeMentConstr(form.Options()));
  form.SpinScari->setValue(0);
  EXPECT_FALSE(form.SpinApScara->isEnabled());
  form.ComboZidarie->setEditText(QString());
  EXPECT_EQ(form.MemoText(), QString::fromUtf8("Locuinţă P+1E, Sc=120.5mp"));
  EXPECT_TRUE(form.EditSc->isReadOnly());

  QString mention = QStringLiteral("old");
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = dynamic_cast<TFormMakeMentConstr*>(w); f && f->isVisible()) {
        f->Memo->setPlainText(QStringLiteral("  linia 1 \nlinia   2\n"));
        f->ButtonSave->click();
      }
  });
  ASSERT_TRUE(ShowFormMakeMentConstr(nullptr, 1, 3, QStringLiteral("abc"), QString(), mention));
  EXPECT_EQ(mention, QStringLiteral("linia 1 \\nlinia 2"));
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = dynamic_cast<TFormMakeMentConstr*>(w); f && f->isVisible()) f->ButtonCancel->click();
  });
  EXPECT_FALSE(ShowFormMakeMentConstr(nullptr, 1, 3, QString(), QString(), mention));
  EXPECT_EQ(mention, QStringLiteral("linia 1 \\nlinia 2"));
}

TEST_F(PropertyDialogs, LandComposerFollowsItsControls) {
  TFormMakeMentTeren form(nullptr, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"),
                                    QStringLiteral("4")});
  EXPECT_TRUE(form.MemoText().isEmpty());
  EXPECT_FALSE(form.ButtonSave->isEnabled());
  EXPECT_FALSE(form.XStringGridLatVec->isEnabled());
  form.RadioFence[1]->click();
  EXPECT_TRUE(form.XStringGridLatVec->isEnabled());
  EXPECT_FALSE(form.CheckLimita->isEnabled());
  TXStringGrid* g = form.XStringGridLatVec;
  g->SetCells(1, 1, QStringLiteral("1"));
  g->SetCells(2, 1, QStringLiteral("4"));
  g->SetCells(3, 1, QString::fromUtf8("gard de lemn"));
  form.AllChange();
  EXPECT_EQ(form.MemoText(),
            QString::fromUtf8("Teren împrejmuit pe toate laturile astfel: prin punctele 1-2-3-4 cu gard de lemn."));
  form.CheckIntermediate->click();
  EXPECT_EQ(form.MemoText(),
            QString::fromUtf8("Teren împrejmuit pe toate laturile astfel: de la punctul 1 la 4 cu gard de lemn."));
  // Deleting the filled row asks 302.
  g->SetRow(1);
  sink.answer = mrNo;
  form.DeleteRow();
  ASSERT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(sink.questions[0], GetQuestionVUD(302));
  EXPECT_EQ(g->Cells(1, 1), QStringLiteral("1"));
  sink.answer = mrYes;
  form.DeleteRow();
  EXPECT_TRUE(g->RowIsEmpty(1));
  EXPECT_EQ(form.MemoText(), QString::fromUtf8("Teren împrejmuit pe toate laturile."));
  form.RadioFence[0]->click();
  form.CheckLimita->click();
  EXPECT_TRUE(form.ComboMarks->isEnabled());
  EXPECT_EQ(form.MemoText(), QString::fromUtf8("Teren neîmprejmuit. Limita este marcată prin ...."));
  EXPECT_TRUE(form.ButtonSave->isEnabled());

  // Two points only: no intermediate points.
  TFormMakeMentTeren few(nullptr, {QStringLiteral("1"), QStringLiteral("2")});
  EXPECT_FALSE(few.CheckIntermediate->isEnabled());
  QString mention = QStringLiteral("old");
  QTimer::singleShot(0, [] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = dynamic_cast<TFormMakeMentTeren*>(w); f && f->isVisible()) {
        f->CheckGard->click();
        f->ButtonSave->click();
      }
  });
  ASSERT_TRUE(ShowFormMakeMentTeren(nullptr, nullptr, mention));
  EXPECT_EQ(mention, QString::fromUtf8("Gardul ... ce trece prin punctele ... nu reprezintă limita de proprietate."));
}

TEST_F(PropertyDialogs, HeaderSortAndSilencedQuestions) {
  TLstIUinfo units = {Unit(10, "A", "1", "1", "1/3"), Unit(2, "A", "1", "2", "1/3"), Unit(7, "A", "1", "3", "1/3")};
  TFormIntUI form(nullptr);
  form.resize(1000, 560);
  form.show();
  form.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, units, {{QStringLiteral("acoperis")}});
  auto ids = [&] {
    QStringList l;
    for (int r = 1; r < form.XStringGridUI->RowCount(); ++r) l << form.XStringGridUI->Cells(ucIdent, r);
    return l;
  };
  // The button at the bottom right of the identifier's header: asked, then ascending, then descending.
  const QRect b = form.SortButtonRect(form.XStringGridUI->CellRect(ucIdent, 0));
  ASSERT_FALSE(b.isEmpty());
  QMouseEvent press(QEvent::MouseButtonRelease, QPointF(b.center()), QPointF(form.XStringGridUI->viewport()->mapToGlobal(b.center())),
                    Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(form.XStringGridUI->viewport(), &press);
  EXPECT_EQ(sink.questions.size(), 1);
  EXPECT_EQ(ids(), (QStringList{"2", "7", "10"}));
  form.HeaderSortClick();
  EXPECT_EQ(ids(), (QStringList{"10", "7", "2"}));
  // With the questions silenced, both sorts run without asking.
  ShowMsgSort = false;
  ShowMsgSortUI = false;
  sink.questions.clear();
  form.HeaderSortClick();
  EXPECT_EQ(ids(), (QStringList{"2", "7", "10"}));
  form.SortBySections();
  EXPECT_TRUE(sink.questions.isEmpty());
  ShowMsgSort = true;
  ShowMsgSortUI = true;
  form.reject();
}

TEST_F(PropertyDialogs, MenusAndTheCloseQuestion) {
  TLstIUinfo units = {Unit(1, "A", "1", "1", "1/4"), Unit(2, "A", "1", "2", "1/4")};
  {
    TFormIntUI form(nullptr);
    form.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, units, {{QStringLiteral("acoperis")}});
    QMenu* menu = form.XStringGridUI->PopupMenu;
    ASSERT_NE(menu, nullptr);
    QStringList texts;
    for (QAction* a : menu->actions())
      if (!a->isSeparator()) texts << a->text();
    EXPECT_EQ(texts.mid(0, 3), (QStringList{QString::fromUtf8("Renumerotaţi căsuţele selectate"),
                                            QString::fromUtf8("Completaţi căsuţele selectate"),
                                            QString::fromUtf8("Sortaţi după Tr., Sc., Et. şi Ap.")}));
    EXPECT_EQ(form.XStringGridTotal->Cells(utcCotaPC, 0), QStringLiteral("0.5"));
    // Delete from the menu clears the selected share; the total follows.
    form.XStringGridUI->SetCol(ucCotaPC);
    form.XStringGridUI->SetRow(2);
    form.XStringGridUI->SetSelection({ucCotaPC, 2, ucCotaPC, 2});
    for (QAction* a : menu->actions())
      if (a->text() == QString::fromUtf8("Ştergeţi")) a->trigger();
    EXPECT_TRUE(form.XStringGridUI->Cells(ucCotaPC, 2).isEmpty());
    EXPECT_EQ(form.XStringGridTotal->Cells(utcCotaPC, 0), QStringLiteral("0.25"));
    EXPECT_TRUE(form.Modificat());
    // Closing a changed dialog asks 3013; Cancel keeps it open, No closes it.
    form.show();
    sink.questions.clear();
    sink.answer = mrCancel;
    form.close();
    ASSERT_EQ(sink.questions.size(), 1);
    EXPECT_EQ(sink.questions[0], GetQuestionVUD(3013));
    EXPECT_TRUE(form.isVisible());
    sink.answer = mrNo;
    form.close();
    EXPECT_FALSE(form.isVisible());
    EXPECT_NE(form.result(), QDialog::Accepted);
  }
  // Yes saves as "Salvaţi" does.
  TFormIntUI form(nullptr);
  form.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, units, {});
  form.RenumberSelection(QStringLiteral("5"));
  form.show();
  sink.answer = mrYes;
  form.close();
  EXPECT_EQ(form.result(), QDialog::Accepted);
  EXPECT_TRUE(form.SaveModificat());
}
