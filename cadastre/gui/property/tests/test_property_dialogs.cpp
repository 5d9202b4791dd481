// The property dialogs offscreen: the units dialog round-trips a building's
// units and common parts, sorts, checks with the faulty cell current, asks
// before deleting filled rows and keeps its settings (a few tries, then the
// error); the two composers give the headless composers' sentences from their
// controls and hand back the one-line text.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QCursor>
#include <QDateEdit>
#include <QDir>
#include <QScreen>
#include <QWindow>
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
#include <QToolButton>
#include <gtest/gtest.h>

#include "CellEditor.h"
#include "EditReal.h"
#include "FrmFindReplace.h"
#include "FrmIntUI.h"
#include "FrmMakeMentConstr.h"
#include "FrmMakeMentTeren.h"
#include "DistinctFonts.h"
#include "IniFonts.h"
#include "MsgSink.h"
#include "RecordsKit.h"
#include "MsgVUD.h"
#include "MyIniFis.h"
#include "PLVDataModule.h"
#include "VclStyles.h"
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

TEST_F(PropertyDialogs, UnitsPlacementAndColumnWidthsAreKeptWithTheirResolution) {
  {
    TIniFis ini(FormIntUISettingsFile(), false);
    // Saved on a screen of twice the resolution.
    ini.WriteFormBounds("FormIntUI setting", 192, TIniRect{20, 30, 640, 490}, 0);
    ini.WriteInteger("FormIntUI setting", "GridConUI1", 200);
    ini.WriteBool("FormIntUI setting", "CalcSumFrac", true);
    ASSERT_TRUE(ini.UpdateFile());
  }
  TLstIUinfo units = {Unit(1, "A", "1", "2", "1/4")};
  TLstPartiComInfo parts;
  bool changed = false;
  QRect shown;
  int col1 = -1;
  bool frac = false;
  QTimer::singleShot(0, [&] {
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* f = dynamic_cast<TFormIntUI*>(w); f && f->isVisible()) {
        shown = ui::FormBounds(f).ToQRect();
        col1 = f->XStringGridUI->ColWidths(1);
        frac = f->CheckCalcSumFrac->isChecked();
        f->XStringGridUI->SetColWidths(2, 77);
        f->ButtonSave->click();
      }
  });
  ASSERT_TRUE(ShowFormIntUI(nullptr, 0, QStringLiteral("12"), QStringLiteral("C1"), units, parts, changed));
  const int dpi = QApplication::primaryScreen()->logicalDotsPerInchX();
  EXPECT_EQ(shown, QRect(20, 30, 620, 460));
  EXPECT_EQ(col1, MulDiv(200, dpi, 192));
  EXPECT_TRUE(frac);
  // Written back under the same keys, at this screen's resolution.
  TIniFis back(FormIntUISettingsFile(), true);
  EXPECT_EQ(back.ReadInteger("FormIntUI setting", "DPI", 0), dpi);
  EXPECT_EQ(back.ReadInteger("FormIntUI setting", "WindowState", -1), 0);
  EXPECT_EQ(back.ReadInteger("FormIntUI setting", "Left", -1), 20);
  EXPECT_EQ(back.ReadInteger("FormIntUI setting", "Top", -1), 30);
  EXPECT_EQ(back.ReadInteger("FormIntUI setting", "Right", -1), 640);
  EXPECT_EQ(back.ReadInteger("FormIntUI setting", "Bottom", -1), 490);
  EXPECT_EQ(back.ReadInteger("FormIntUI setting", "GridConUI2", -1), 77);
  EXPECT_FALSE(back.ValueExists("FormIntUI setting", "Width"));
}

TEST_F(PropertyDialogs, UnitsCheckMakesTheFaultyCellCurrent) {
  TLstIUinfo units = {Unit(1, "A", "1", "1", "1/2"), Unit(1, "A", "1", "2", "1/2")};
  TFormIntUI form(nullptr);
  form.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, units, {{QStringLiteral("acoperis")}});
  EXPECT_FALSE(form.CheckUnits());
  ASSERT_EQ(sink.errors.size(), 1);
  EXPECT_EQ(sink.errors[0], GetMsgVUD(2191, QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("2")));
  EXPECT_EQ(form.XStringGridUI->Col(), ucIdent);
  EXPECT_EQ(form.XStringGridUI->Row(), 2) << "the second unit of the pair ends current";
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

TEST_F(PropertyDialogs, CutCellsShowTheirTextAsHintsInBothGrids) {
  TLstIUinfo units = {Unit(1, "A", "1", "1", "1/2")};
  units[0].Mentiuni = QStringLiteral("apartament cu două camere şi balcon închis spre curte");
  TFormIntUI form(nullptr);
  form.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, units, {{QStringLiteral("acoperis")}});
  form.show();
  TXStringGrid* g = form.XStringGridUI;
  g->SetColWidths(ucMent, g->S(60));
  EXPECT_EQ(form.CellHint(g, ucMent, 1), units[0].Mentiuni);
  EXPECT_TRUE(form.CellHint(g, ucAp, 1).isEmpty()) << "a text that fits has no hint";
  EXPECT_TRUE(form.CellHint(g, ucMent, 0).isEmpty()) << "the header is not a data cell";
  TXStringGrid* t = form.XStringGridTotal;
  t->SetCells(utcCaption, 0, QStringLiteral("TOTAL al tuturor unităţilor individuale"));
  t->SetColWidths(utcCaption, t->S(30));
  EXPECT_FALSE(form.CellHint(t, utcCaption, 0).isEmpty());
  // The pointer over a cut cell puts its text into the grid's hint.
  for (TXStringGrid* grid : {g, t}) {
    const int col = grid == g ? int(ucMent) : int(utcCaption);
    grid->SetLeftCol(grid == g ? ucMent - 1 : 0);
    const QPoint at = grid->CellRect(col, grid == g ? 1 : 0).center();
    QMouseEvent move(QEvent::MouseMove, at, grid->viewport()->mapToGlobal(at), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(grid->viewport(), &move);
    EXPECT_EQ(grid->toolTip(), grid->Cells(col, grid == g ? 1 : 0));
  }
}

TEST_F(PropertyDialogs, TotalsRowCopiesWithCtrlSAndTabFollowsTheOption) {
  TFormIntUI form(nullptr);
  form.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, {Unit(1, "A", "1", "1", "1/2")},
                 {{QStringLiteral("acoperis")}});
  TXStringGrid* t = form.XStringGridTotal;
  QAction* copy = nullptr;
  for (QAction* a : t->actions())
    if (a->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_S)) copy = a;
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->shortcutContext(), Qt::WidgetWithChildrenShortcut);
  t->SetSelection({utcSconstr, 0, utcSutila, 0});
  QApplication::clipboard()->clear();
  copy->trigger();
  EXPECT_EQ(QApplication::clipboard()->text().trimmed(),
            t->Cells(utcSconstr, 0) + u'\t' + t->Cells(utcSutila - 1, 0) + u'\t' + t->Cells(utcSutila, 0));
  EXPECT_FALSE(t->Options & goTabs);
  EXPECT_FALSE(form.XStringGridUI->Options & goTabs);
  cadastre::GAccGridTab = true;
  TFormIntUI tabbed(nullptr);
  EXPECT_TRUE(tabbed.XStringGridUI->Options & goTabs);
  EXPECT_TRUE(tabbed.XStringGridTotal->Options & goTabs);
}

TEST_F(PropertyDialogs, AResolutionChangeAppliesTheSizesAgain) {
  TFormIntUI form(nullptr);
  form.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, {Unit(1, "A", "1", "1", "1/2")}, {});
  form.show();
  ASSERT_NE(form.windowHandle(), nullptr);
  TXStringGrid *g = form.XStringGridUI, *t = form.XStringGridTotal;
  const int row = g->S(18) + 1;
  EXPECT_EQ(g->RowHeights(1), row);
  EXPECT_EQ(t->RowHeights(0), row);
  EXPECT_EQ(t->height(), row + g->S(4));
  EXPECT_TRUE(form.LabelTitleUI->alignment() & Qt::AlignVCenter);
  t->setFixedHeight(5);
  g->SetRowHeights(1, 40);
  emit form.windowHandle()->screen()->logicalDotsPerInchChanged(form.windowHandle()->screen()->logicalDotsPerInch());
  EXPECT_EQ(g->RowHeights(1), row);
  EXPECT_EQ(t->height(), row + g->S(4));
}

// The resolution's own parts: the buttons' images at the lists' size for the
// resolution (the 13-pixel arrows take 19 at 1.5, as the shared lists do),
// from the dark collection under a dark style, the captioned buttons' image
// margin, and the screen's menu, message and hint fonts at the program's sizes
// for the resolution.
TEST_F(PropertyDialogs, ImagesMarginsAndScreenFontsFollowTheResolution) {
  const QFont menuFont = QApplication::font("QMenu"), boxFont = QApplication::font("QMessageBox"),
              tipFont = QApplication::font("QTipLabel"), appFont = QApplication::font();
  const auto savedDark = gridmenu::TProcAssocVIL::StyleIsDark();
  frame::IniFonts().winFontSize = 10;
  frame::IniFonts().optFontSize = 9;
  TFormIntUI form(nullptr);
  struct Case {
    int dpi;
    bool dark;
    int tool, button, font, tip, margin;
  };
  // The row tools are 13-pixel pictures, the captioned buttons' 16.
  const Case cases[] = {{96, false, 13, 16, 13, 12, 3}, {144, true, 19, 24, 20, 18, 3}, {96, false, 13, 16, 13, 12, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    gridmenu::TProcAssocVIL::StyleIsDark() = [d = c.dark] { return d; };
    form.ApplyImagesAndFonts(c.dpi);
    EXPECT_FALSE(form.ToolAdd->icon().isNull());
    EXPECT_EQ(form.ToolAdd->iconSize(), QSize(c.tool, c.tool));
    EXPECT_EQ(form.ToolUp->iconSize(), QSize(c.tool, c.tool));
    EXPECT_TRUE(form.ToolFill->icon().isNull()) << "no picture: the glyph stays";
    EXPECT_EQ(form.ButtonSave->iconSize(), QSize(c.button, c.button));
    EXPECT_EQ(form.ButtonLoad->property("imageMarginLeft").toInt(), c.margin);
    EXPECT_EQ(QApplication::font("QMenu").pixelSize(), c.font);
    EXPECT_EQ(QApplication::font("QMessageBox").pixelSize(), c.font);
    EXPECT_EQ(QApplication::font("QTipLabel").pixelSize(), c.tip);
    EXPECT_EQ(QApplication::font(), appFont) << "the other widgets keep their font";
    // The dark collection draws the sort picture in light colours.
    const QImage img = form.ToolSort->icon().pixmap(QSize(c.tool, c.tool), 1.0).toImage();
    int light = 0, dark = 0;
    for (int y = 0; y < img.height(); ++y)
      for (int x = 0; x < img.width(); ++x) {
        const QColor px = img.pixelColor(x, y);
        if (px.alpha() < 128) continue;
        (px.lightness() > 160 ? light : dark) += 1;
      }
    EXPECT_EQ(light > dark, c.dark) << light << " light, " << dark << " dark pixels";
  }
  gridmenu::TProcAssocVIL::StyleIsDark() = savedDark;
  QApplication::setFont(menuFont, "QMenu");
  QApplication::setFont(boxFont, "QMessageBox");
  QApplication::setFont(tipFont, "QTipLabel");
}

// The land mention dialog follows the resolution the same way: its row tools
// and buttons take their pictures at the size for the resolution, the
// buttons their image margin, the screen's fonts their sizes; a resolution
// change while the dialog is open applies them again.
TEST_F(PropertyDialogs, LandMentionImagesAndFontsFollowTheResolution) {
  const QFont menuFont = QApplication::font("QMenu"), boxFont = QApplication::font("QMessageBox"),
              tipFont = QApplication::font("QTipLabel");
  frame::IniFonts().winFontSize = 10;
  frame::IniFonts().optFontSize = 9;
  TFormMakeMentTeren form(nullptr, {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3")});
  struct Case {
    int dpi, tool, button, font, tip;
  } cases[] = {{144, 19, 24, 20, 18}, {96, 13, 16, 13, 12}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.dpi);
    form.ApplyResolution(c.dpi);
    for (QToolButton* b : {form.ButtonAdd, form.ButtonDel, form.ButtonUp, form.ButtonDown}) {
      EXPECT_FALSE(b->icon().isNull()) << b->objectName().toStdString();
      EXPECT_EQ(b->iconSize(), QSize(c.tool, c.tool)) << b->objectName().toStdString();
    }
    for (QPushButton* b : {form.ButtonSave, form.ButtonCancel}) {
      EXPECT_FALSE(b->icon().isNull());
      EXPECT_EQ(b->iconSize(), QSize(c.button, c.button));
      EXPECT_EQ(b->property("imageMarginLeft").toInt(), 3);
    }
    EXPECT_EQ(QApplication::font("QMenu").pixelSize(), c.font);
    EXPECT_EQ(QApplication::font("QMessageBox").pixelSize(), c.font);
    EXPECT_EQ(QApplication::font("QTipLabel").pixelSize(), c.tip);
  }
  form.show();
  ASSERT_NE(form.windowHandle(), nullptr);
  const QSize shown = form.ButtonAdd->iconSize();
  form.ButtonAdd->setIcon(QIcon());
  form.ButtonSave->setIconSize(QSize(2, 2));
  QApplication::setFont(QFont(), "QMenu");
  emit form.windowHandle()->screen()->logicalDotsPerInchChanged(form.windowHandle()->screen()->logicalDotsPerInch());
  EXPECT_FALSE(form.ButtonAdd->icon().isNull()) << "applied again at the change";
  EXPECT_EQ(form.ButtonAdd->iconSize(), shown);
  EXPECT_NE(form.ButtonSave->iconSize(), QSize(2, 2));
  EXPECT_EQ(QApplication::font("QMenu").pixelSize(), MulDiv(10, form.logicalDpiX(), 72));
  form.hide();
  QApplication::setFont(menuFont, "QMenu");
  QApplication::setFont(boxFont, "QMessageBox");
  QApplication::setFont(tipFont, "QTipLabel");
}

TEST_F(PropertyDialogs, TheFaultyControlGetsTheFocusAndThePointer) {
  cadastre::GMutaMouse = true;
  // Duplicate identifiers: the second row's identifier cell.
  TFormIntUI form(nullptr);
  form.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1,
                 {Unit(1, "A", "1", "1", "1/2"), Unit(1, "A", "1", "2", "1/2")}, {{QStringLiteral("acoperis")}});
  form.show();
  QApplication::processEvents();
  QCursor::setPos(0, 0);
  EXPECT_FALSE(form.CheckUnits());
  TXStringGrid* g = form.XStringGridUI;
  EXPECT_EQ(QCursor::pos(), g->viewport()->mapToGlobal(g->CellRect(g->Col(), g->Row()).center()));
  // One unit only (operation 0): the add-row button.
  TFormIntUI one(nullptr);
  one.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, {Unit(1, "A", "1", "1", "1/2")},
                {{QStringLiteral("acoperis")}});
  one.show();
  QApplication::processEvents();
  EXPECT_FALSE(one.CheckUnits());
  EXPECT_EQ(sink.errors.last(), GetMsgVUD(2125));
  EXPECT_EQ(QCursor::pos(), one.ToolAdd->mapToGlobal(QPoint(one.ToolAdd->width() / 2, one.ToolAdd->height() / 2)));
  // No common part: the chosen list has the focus, the pointer the ">" button.
  TFormIntUI none(nullptr);
  none.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1,
                 {Unit(1, "A", "1", "1", "1/2"), Unit(2, "A", "1", "2", "1/2")}, {});
  none.show();
  none.activateWindow();
  QApplication::processEvents();
  EXPECT_FALSE(none.CheckUnits());
  EXPECT_TRUE(sink.errors.last().contains(QStringLiteral("C1"))) << sink.errors.last().toStdString();
  EXPECT_EQ(QApplication::focusWidget() == none.ListChosen || none.ListChosen->hasFocus() ||
                none.focusWidget() == none.ListChosen,
            true);
  EXPECT_EQ(QCursor::pos(),
            none.ButtonAddOne->mapToGlobal(QPoint(none.ButtonAddOne->width() / 2, none.ButtonAddOne->height() / 2)));
  // Without the pointer guidance the pointer stays where it is.
  cadastre::GMutaMouse = false;
  QCursor::setPos(3, 3);
  EXPECT_FALSE(form.CheckUnits());
  EXPECT_EQ(QCursor::pos(), QPoint(3, 3));
}

TEST_F(PropertyDialogs, AnEmptyIdentifierStartsAsTheRowNumber) {
  TFormIntUI form(nullptr);
  form.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1,
                 {Unit(1, "A", "1", "1", "1/2"), Unit(0, "A", "1", "2", "1/2"), Unit(0, "A", "1", "3", "1/2")}, {});
  TXStringGrid* g = form.XStringGridUI;
  TCellEditor* ident = g->Columns(ucIdent)->Editor();
  ASSERT_NE(ident, nullptr);
  g->SetCol(ucIdent);
  g->SetRow(3);
  EXPECT_EQ(ident->DefaultText, QStringLiteral("3"));
  g->SetRow(2);
  EXPECT_EQ(ident->DefaultText, QStringLiteral("2"));
}

TEST_F(PropertyDialogs, TheYearIsAYearPickerAndReadOnlyAreasTakeTheStyle) {
  cadastre::SetTextSeparators(QStringLiteral(" "), QStringLiteral(","), QString(), QString(), QString());
  TFormMakeMentConstr form(nullptr);
  form.Preset(1, 0, QStringLiteral("120.5"), QStringLiteral("0"));
  EXPECT_EQ(form.DateAn->displayFormat(), QStringLiteral("yyyy"));
  EXPECT_EQ(form.DateAn->date().year(), QDate::currentDate().year());
  EXPECT_FALSE(form.DateAn->isEnabled());
  form.CheckAn->setChecked(true);
  EXPECT_TRUE(form.DateAn->isEnabled());
  form.DateAn->setDate(QDate(1987, 1, 1));
  EXPECT_TRUE(form.MemoText().contains(QStringLiteral("Anul construirii: 1987"))) << form.MemoText().toStdString();
  // Stepping up moves the year.
  form.DateAn->stepBy(1);
  EXPECT_TRUE(form.MemoText().contains(QStringLiteral("Anul construirii: 1988"))) << form.MemoText().toStdString();
  // Without a visual style the read-only areas look as the system draws them.
  form.show();
  const QColor plain = form.EditSc->palette().color(QPalette::Base);
  form.hide();
  QStringList styles = ui::RegisteredStyleNames();
  styles.removeAll(QStringLiteral("Windows"));
  ASSERT_FALSE(styles.isEmpty());
  ui::ApplyVclStyle(&form, styles.first());
  form.show();
  const QPalette app = QApplication::palette();
  EXPECT_EQ(form.EditSc->palette().color(QPalette::Base),
            ui::GetHighLightColor(app.color(QPalette::Disabled, QPalette::Button), 20));
  EXPECT_EQ(form.EditScd->palette().color(QPalette::Text), app.color(QPalette::Disabled, QPalette::ButtonText));
  EXPECT_NE(form.EditSubsolA->palette().color(QPalette::Base), form.EditSc->palette().color(QPalette::Base))
      << "only the read-only areas";
  form.hide();
  ui::ApplyVclStyle(&form, QStringLiteral("Windows"));
  form.show();
  EXPECT_EQ(form.EditSc->palette().color(QPalette::Base), plain);
}

// "Încărcaţi din fişier" asks through the shared dialog of the exchange
// files, in the folder of the last one chosen anywhere in the program, and
// that folder follows the file chosen.
TEST_F(PropertyDialogs, UnitsFromAFileAskThroughTheExchangeFilesDialog) {
  QTemporaryDir dir;
  const QString saved = RecordsLastAncpiDir();
  RecordsLastAncpiDir() = dir.filePath(QStringLiteral("gone/deeper"));
  QString title, startDir, filter;
  RecordsHooks().OpenFile = [&](QWidget*, const QString& t, const QString& d, const QString& f) {
    title = t, startDir = d, filter = f;
    return dir.filePath(QStringLiteral("nu-exista.cgxml"));
  };
  TFormIntUI form(nullptr);
  form.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, {}, {});
  const QString chosen = form.ChooseFile();
  RecordsHooks() = TRecordsHooks();
  EXPECT_EQ(title, QStringLiteral("Alegeţi fişierul cu formatul ANCPI"));
  EXPECT_EQ(QDir(startDir), QDir(dir.path())) << startDir.toStdString();
  EXPECT_TRUE(filter.startsWith(QStringLiteral("Toate fişierele ANCPI XML cunoscute ("))) << filter.toStdString();
  EXPECT_EQ(chosen, dir.filePath(QStringLiteral("nu-exista.cgxml")));
  EXPECT_EQ(QDir(RecordsLastAncpiDir()), QDir(dir.path()));
  RecordsLastAncpiDir() = saved;
}

// F3 in the units grid repeats the last search without opening the find
// window; loading from a file and closing the dialog close an open find
// window.
TEST_F(PropertyDialogs, UnitsFindNextRepeatsTheSearchAndTheFindWindowCloses) {
  auto findOpen = [] { return ui::FindReplaceDialog() && ui::FindReplaceDialog()->isVisible(); };
  auto action = [](TXStringGrid* g, const char* text) -> QAction* {
    for (QAction* a : g->PopupMenu->actions())
      if (a->text() == QString::fromUtf8(text)) return a;
    return nullptr;
  };
  TLstIUinfo units = {Unit(1, "A", "1", "1", "1/4"), Unit(2, "B", "1", "2", "1/4"), Unit(3, "B", "2", "3", "1/2")};
  TFormIntUI form(nullptr);
  form.SetValues(0, QStringLiteral("12"), QStringLiteral("C1"), 1, units, {});
  form.show();
  TXStringGrid* g = form.XStringGridUI;
  QAction* find = action(g, "Căutaţi ...");
  QAction* next = action(g, "Căutaţi următorul ...");
  ASSERT_TRUE(find && next);
  ui::CloseFindReplaceDialog();
  ui::FindReplaceLast().TextToFind = QStringLiteral("B");
  g->SetCol(ucSc), g->SetRow(1);
  next->trigger();
  QApplication::processEvents();
  EXPECT_FALSE(findOpen()) << "F3 repeats the search";
  EXPECT_EQ(g->Row(), 2);
  next->trigger();
  EXPECT_EQ(g->Row(), 3);

  find->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(findOpen());
  form.ChooseFile = [] { return QString(); };
  form.ButtonLoad->click();
  EXPECT_FALSE(findOpen()) << "loading from a file closes it";
  find->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(findOpen());
  form.close();
  EXPECT_FALSE(findOpen()) << "closing the dialog closes it";
  ui::FindReplaceLast().TextToFind.clear();
}

// The two mention dialogs in the options font of the program's font
// settings; the sides grid in the table font, its rows at the options size,
// the two-line header at the table size, the rows 18 pixels plus 1.
TEST_F(PropertyDialogs, TheMentionDialogsTakeTheFontsOfTheFontSettings) {
  test::TDistinctFonts distinct(frame::IniFonts());
  TFormMakeMentTeren land(nullptr, {QStringLiteral("1"), QStringLiteral("2")});
  TFormMakeMentConstr building(nullptr);
  distinct.Restore();
  for (QDialog* d : {static_cast<QDialog*>(&land), static_cast<QDialog*>(&building)}) {
    SCOPED_TRACE(d->objectName().toStdString());
    EXPECT_EQ(d->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(d->font().pointSize(), 13);
  }
  EXPECT_EQ(land.ButtonSave->font().pointSize(), 13);
  TXStringGrid* g = land.XStringGridLatVec;
  EXPECT_EQ(g->font().family(), QStringLiteral("DejaVu Sans Mono"));
  EXPECT_EQ(g->font().pointSize(), 13);
  EXPECT_EQ(g->Columns(3)->HeaderFont.pointSize(), 11);
  EXPECT_EQ(g->DefaultRowHeight(), g->S(18) + 1);
  EXPECT_GE(g->RowHeights(0), 2 * QFontMetrics(g->Columns(3)->HeaderFont).height());
}

// The units dialog in the window font of the program's font settings, its
// panel titles with it; the note in the options font (italic); the units and
// totals in the table font with their header two sizes under the table
// header's at the default resolution, the bold captions kept bold.
TEST_F(PropertyDialogs, TheUnitsDialogTakesTheFontsOfTheFontSettings) {
  test::TDistinctFonts distinct(frame::IniFonts());
  TFormIntUI form(nullptr);
  distinct.Restore();
  ASSERT_LE(form.logicalDpiX(), 96);
  EXPECT_EQ(form.font().family(), QStringLiteral("DejaVu Serif"));
  EXPECT_EQ(form.font().pointSize(), 14);
  EXPECT_EQ(form.LabelTitleUI->font().pointSize(), 14);
  EXPECT_EQ(form.LabelNote->font().pointSize(), 13);
  EXPECT_TRUE(form.LabelNote->font().italic());
  int bold = 0;
  for (TXStringGrid* g : {form.XStringGridUI, form.XStringGridTotal}) {
    EXPECT_EQ(g->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(g->font().pointSize(), 11);
    EXPECT_EQ(g->Columns(1)->HeaderFont.pointSize(), 10);
  }
  for (int c = 0; c < form.XStringGridUI->ColCount(); ++c) bold += form.XStringGridUI->Columns(c)->HeaderFont.bold();
  EXPECT_GT(bold, 0) << "the bold captions stay bold";
  // The other common parts in the chosen list's font, not the table's.
  const QFont& other = form.XStringGridAltePC->Columns(0)->Font;
  EXPECT_EQ(other.family(), form.ListChosen->font().family());
  EXPECT_EQ(other.pointSize(), form.ListChosen->font().pointSize());
  EXPECT_EQ(other.pointSize(), 14);
}

}  // namespace

