// The property search dialog offscreen: each mode's columns, memo cleaning
// and the counts, the group and global clear buttons, the coupled bounds,
// the street tree's partial state, the graphic limit's answer, what is
// counted is what is handed back, the section written on "Căutaţi" (read by
// python3's configparser) and nothing else, a read-only "VUD.ini", the
// placement with a failing settings file.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDateEdit>
#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QWheelEvent>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

#include "../../../vocab/tests/RecordingSink.h"
#include "CadWindow.h"
#include "FilterImob.h"
#include "FiltersKit.h"
#include "FormPlace.h"
#include "FormFilterImob.h"
#include "IniFonts.h"
#include "MyIniFis.h"
#include "PlovitTest.h"
#include "SaveFaults.h"
#include "VudGlobals.h"
#include "WindowBus.h"

using namespace plovit;
using namespace plovit::cadastre;
using namespace plovit::cadastre::gui;
using plovit::cadastre::TFilterImob;

namespace {

QString U(const char* s) { return QString::fromUtf8(s); }

class FilterImobForm : public ::testing::Test {
 protected:
  QTemporaryDir dir;
  vocabtest::TRecordingSink sink;
  void SetUp() override {
    ResetVudGlobals();
    FiltersFiles() = {dir.path(), QString(), dir.filePath("Plovit.ini"), dir.filePath("Plovit.$$$")};
  }
  void TearDown() override {
    FiltersFiles() = {};
    FiltersExec() = nullptr;
    ResetVudGlobals();
  }
  QStringList Keys(const QString& section) {
    TIniFis ini(dir.filePath("VUD.ini"), true);
    QStringList k;
    ini.ReadSection(section, k);
    return k;
  }
};

bool Bold(const QWidget* w) { return w->font().bold(); }

void Leave(QPlainTextEdit* memo) {
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(memo, &out);
}

TEST_F(FilterImobForm, EachModeShowsItsColumns) {
  struct Case {
    int mode;
    bool reg, dos, other, deedObs, lastImobGen;
  };
  for (const Case& c : {Case{fimCM, false, true, false, false, false}, Case{fimSC, true, false, true, true, true},
                        Case{fimUAT, true, false, true, true, true}, Case{0, false, false, false, false, false}}) {
    SCOPED_TRACE(c.mode);
    TFormFilterImob f(nullptr, c.mode, kSecFormFilterSC);
    EXPECT_EQ(f.Column(3)->isVisibleTo(&f), c.reg);
    EXPECT_EQ(f.Column(4)->isVisibleTo(&f), c.dos);
    EXPECT_EQ(f.Column(5)->isVisibleTo(&f), c.other);
    EXPECT_TRUE(f.Column(0)->isVisibleTo(&f) && f.Column(1)->isVisibleTo(&f) && f.Column(2)->isVisibleTo(&f));
    EXPECT_EQ(f.Group("LstDeedObs")->isVisibleTo(&f), c.deedObs);
    QListWidget* gen = f.CheckList("ImobGen");
    ASSERT_EQ(gen->count(), 23);
    EXPECT_EQ(bool(gen->item(22)->flags() & Qt::ItemIsEnabled), c.lastImobGen);
    EXPECT_TRUE(gen->item(20)->flags() & Qt::ItemIsEnabled);
  }
  // The kinds the editor's mode has no use for are off.
  for (bool sc : {false, true}) {
    IsSystematicMode = sc;
    TFormFilterImob f(nullptr, sc ? fimSC : fimCM, kSecFormFilterSC);
    TFilterImob stored;
    for (int i = 0; i < 5; ++i) stored.LstBoolTipPers.AddBool(true);
    for (int i = 0; i < 12; ++i) stored.LstBoolDeedTip.AddBool(true);
    f.SetFilterToForm(stored, {});
    QListWidget* pers = f.CheckList("TipPers");
    EXPECT_EQ(pers->item(2)->checkState() == Qt::Checked, !sc);
    EXPECT_EQ(pers->item(3)->checkState() == Qt::Checked, sc);
    EXPECT_EQ(bool(pers->item(4)->flags() & Qt::ItemIsEnabled), sc);
    EXPECT_EQ(f.CheckList("DeedTip")->item(8)->checkState() == Qt::Checked, !sc);
    EXPECT_EQ(f.CountLabel("TipPers")->text(), sc ? QStringLiteral(" (4) ") : QStringLiteral(" (3) "));
  }
}

TEST_F(FilterImobForm, MemosAreCleanedOnLeavingAndCounted) {
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterImob&>(d);
    // A fresh opening: nothing to search, the focus on "Anulaţi".
    EXPECT_FALSE(f.ButtonSearch->isEnabled());
    EXPECT_FALSE(f.ButtonClearAll->isEnabled());
    QPlainTextEdit* m = f.Memo("LstNrTarla");
    m->setPlainText(U(" 12 \n12\n\n\t12\n12a\nab\nAB"));
    EXPECT_EQ(f.CountLabel("LstNrTarla")->text(), QStringLiteral(" (6) "));
    EXPECT_TRUE(f.ButtonSearch->isEnabled());
    Leave(m);
    EXPECT_EQ(m->toPlainText(), U("12\n12a\nab\nAB"));
    EXPECT_EQ(f.CountLabel("LstNrTarla")->text(), QStringLiteral(" (4) "));
    EXPECT_TRUE(Bold(f.CountLabel("LstNrTarla")));
    EXPECT_TRUE(f.ClearButton("LstNrTarla")->isEnabled());
    // An empty line counts nothing in its group, one in the total.
    f.Memo("LstPers")->setPlainText(U("\n"));
    EXPECT_EQ(f.CountLabel("LstPers")->text(), QStringLiteral(" (0) "));
    EXPECT_FALSE(f.ClearButton("LstPers")->isEnabled());
    EXPECT_EQ(f.GetCountAll(), 5);
    EXPECT_EQ(f.LabelCountAll->text(), QStringLiteral("(5)"));
    // Clearing everything leaves "Căutaţi" enabled.
    f.ButtonClearAllClick();
    EXPECT_EQ(f.GetCountAll(), 0);
    EXPECT_TRUE(f.ButtonSearch->isEnabled());
    EXPECT_FALSE(Bold(f.LabelCountAll));
    d.reject();
    return d.result();
  };
  TFilterImob f;
  EXPECT_FALSE(ShowFormFilterImob(nullptr, kSecFormFilterSC, fimSC, {}, f));
  EXPECT_TRUE(Keys(kSecFormFilterSC).isEmpty());  // cancel writes no criteria
}

TEST_F(FilterImobForm, ClearButtonsKeepTheLogicAndTheOptions) {
  TFormFilterImob f(nullptr, fimSC, kSecFormFilterSC);
  f.Memo("LstNrTarla")->setPlainText("7");
  f.CheckBoxInclDerivTarla->setChecked(true);
  f.CheckBoxInclDerivParc->setChecked(true);
  f.CheckBoxIgnorePrenume->setChecked(true);
  f.CheckList("PersGen")->item(1)->setCheckState(Qt::Checked);
  f.CheckList("TipCatFol")->item(0)->setCheckState(Qt::Checked);
  f.SpinSubparcMax->setValue(3);
  f.EditSupMin->setText("5");
  f.RadioLogicAnd->setChecked(true);
  f.CheckBoxKeepFilter->setChecked(false);
  f.ClearButton("LstNrTarla")->click();
  EXPECT_TRUE(f.Memo("LstNrTarla")->toPlainText().isEmpty());
  EXPECT_FALSE(f.CheckBoxInclDerivTarla->isChecked());
  EXPECT_TRUE(f.CheckBoxInclDerivParc->isChecked());
  // Only the derived and first-name boxes left: "clear all" still enabled.
  f.ClearButton("TipCatFol")->click();
  f.ClearButton("Subparc")->click();
  f.EditSupMin->setText("0");
  f.CheckList("PersGen")->item(1)->setCheckState(Qt::Unchecked);
  EXPECT_EQ(f.GetCountAll(), 0);
  EXPECT_TRUE(f.ButtonClearAll->isEnabled());
  f.CheckList("PersGen")->item(1)->setCheckState(Qt::Checked);
  EXPECT_EQ(f.ClearButton("PersGen"), nullptr);  // a general list has none
  f.ButtonClearAllClick();
  EXPECT_FALSE(f.CheckBoxInclDerivParc->isChecked());
  EXPECT_FALSE(f.CheckBoxIgnorePrenume->isChecked());
  EXPECT_EQ(f.CheckList("PersGen")->item(1)->checkState(), Qt::Unchecked);
  EXPECT_FALSE(f.ButtonClearAll->isEnabled());
  EXPECT_TRUE(f.RadioLogicAnd->isChecked());
  EXPECT_FALSE(f.CheckBoxKeepFilter->isChecked());
  EXPECT_TRUE(f.CheckBoxClearMsgAnt->isChecked());
}

TEST_F(FilterImobForm, BoundsAreCoupled) {
  TFormFilterImob f(nullptr, fimCM, kSecFormFilterCM);
  // Sub-parcels: "Max." 0 takes "Min." with it and counts.
  f.SpinSubparcMax->setValue(0);
  EXPECT_EQ(f.SpinSubparcMin->value(), 0);
  EXPECT_EQ(f.CountLabel("Subparc")->text(), QStringLiteral(" (1) "));
  EXPECT_TRUE(Bold(f.SpinSubparcMin));
  f.SpinSubparcMin->setValue(5);
  EXPECT_EQ(f.SpinSubparcMax->value(), 5);
  EXPECT_EQ(f.SpinSubparcMax->minimum(), 5);
  f.SpinSubparcMin->setValue(-1);
  EXPECT_EQ(f.SpinSubparcMax->value(), -1);
  EXPECT_EQ(f.SpinSubparcMax->minimum(), -1);
  EXPECT_EQ(f.CountLabel("Subparc")->text(), QStringLiteral(" (0) "));
  EXPECT_FALSE(Bold(f.SpinSubparcMax));
  // Area: a "Min." above "Max." is copied into it.
  f.EditSupMin->setText("250");
  emit f.EditSupMin->textEdited("250");
  EXPECT_EQ(f.EditSupMax->text(), QStringLiteral("250"));
  EXPECT_TRUE(Bold(f.EditSupMax));
  EXPECT_EQ(f.CountLabel("Sup")->text(), QStringLiteral(" (1) "));
  // Dates: each end pulls the other; a range counts.
  const QDate today = QDate::currentDate();
  f.DateDepFrom->setDate(today.addDays(3));
  EXPECT_EQ(f.DateDepTo->date(), today.addDays(3));
  EXPECT_EQ(f.CountLabel("DataDep")->text(), QStringLiteral(" (0) "));
  f.DateDepTo->setDate(today.addDays(1));
  EXPECT_EQ(f.DateDepFrom->date(), today.addDays(1));
  f.DateDepTo->setDate(today.addDays(9));
  EXPECT_EQ(f.CountLabel("DataDep")->text(), QStringLiteral(" (1) "));
  EXPECT_TRUE(Bold(f.DateDepFrom));
  TFilterImob out;
  f.GetFilterFromForm(out);
  EXPECT_EQ(out.SupMin, 250);
  EXPECT_EQ(out.DataDepTo - out.DataDepFrom, 8);
  EXPECT_EQ(out.CountFilterDos(), 1);
  f.ClearButton("DataDep")->click();
  EXPECT_EQ(f.DateDepFrom->date(), today);
  EXPECT_EQ(f.DateDepTo->date(), today);
}

TEST_F(FilterImobForm, StreetTreeWithPartialLocalities) {
  TFormFilterImob f(nullptr, fimSC, kSecFormFilterSC);
  TFilterImob stored;
  stored.LstLocStr = {U("Bârlad,Ştefan cel Mare"), U("Elsewhere,Gone")};
  f.SetFilterToForm(stored, {U("Bârlad,Ştefan cel Mare"), U(" Bârlad , Unirii ,extra"), U("no separator"),
                             U(",NoLocality"), U("Tutova,Gării"), U("Bârlad,Later")});
  QTreeWidget* t = f.TreeLocStr;
  ASSERT_EQ(t->topLevelItemCount(), 3);  // a new node whenever the locality changes
  QTreeWidgetItem* barlad = t->topLevelItem(0);
  ASSERT_EQ(barlad->childCount(), 2);
  EXPECT_EQ(barlad->child(1)->text(0), U("Unirii"));
  EXPECT_EQ(barlad->checkState(0), Qt::PartiallyChecked);
  EXPECT_TRUE(barlad->isExpanded());
  EXPECT_EQ(f.CountLabel("LocStr")->text(), QStringLiteral(" (1) "));
  // A click on a partial locality (the view turns it to checked) unchecks it.
  barlad->setCheckState(0, Qt::Checked);
  EXPECT_EQ(barlad->checkState(0), Qt::Unchecked);
  EXPECT_EQ(barlad->child(0)->checkState(0), Qt::Unchecked);
  // A checked locality gives its state to its streets, a street to its locality.
  QTreeWidgetItem* tutova = t->topLevelItem(1);
  tutova->setCheckState(0, Qt::Checked);
  EXPECT_EQ(tutova->child(0)->checkState(0), Qt::Checked);
  barlad->child(1)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(barlad->checkState(0), Qt::PartiallyChecked);
  barlad->child(0)->setCheckState(0, Qt::Checked);
  EXPECT_EQ(barlad->checkState(0), Qt::Checked);
  TFilterImob out;
  f.GetFilterFromForm(out);
  EXPECT_EQ(out.LstLocStr, (QStringList{U("Bârlad,Ştefan cel Mare"), U("Bârlad,Unirii"), U("Tutova,Gării")}));
  // No streets in the work: the group is disabled.
  f.SetFilterToForm(stored, {});
  EXPECT_FALSE(t->isEnabled());
}

TEST_F(FilterImobForm, GraphicLimitCountsWithAKindAndTwoVertices) {
  TFormFilterImob f(nullptr, fimSC, kSecFormFilterSC);
  TFilterImob out;
  f.RadioSelGrf[1]->setChecked(true);
  EXPECT_EQ(f.GetCountSelGrf(), 0);
  EXPECT_TRUE(f.ClearButton("SelGrf")->isEnabled());  // a kind chosen
  f.GetFilterFromForm(out);
  EXPECT_EQ(out.SelGrfType, kSelGrfNone);
  // The CAD's answer: the record in the exchange file.
  auto answer = [&](const QByteArray& record) {
    QFile x(FiltersExchFile());
    ASSERT_TRUE(x.open(QIODevice::WriteOnly | QIODevice::Truncate));
    x.write(record);
    x.close();
    EXPECT_EQ(f.OnCopyData("POLY_SAVED", 7), 7);
  };
  answer("ENT_POLY\r\n2A\r\n1 585000.5 412000\r\n2 585010 412000\r\nEND\r\n");
  EXPECT_EQ(f.PolySelGrf().Count(), 2);
  EXPECT_EQ(f.GetCountSelGrf(), 1);
  EXPECT_EQ(f.CountLabel("SelGrf")->text(), QStringLiteral(" (1) "));
  f.GetFilterFromForm(out);
  EXPECT_EQ(out.SelGrfType, 1);
  ASSERT_EQ(out.PolySelGrf.Count(), 2);
  EXPECT_EQ(out.PolySelGrf.GetPoint(0).X, 585000.5);
  // Another text changes nothing; a one-vertex answer empties the limit.
  EXPECT_EQ(f.OnCopyData("TEXTS_SAVED"), 1);
  EXPECT_EQ(f.PolySelGrf().Count(), 2);
  answer("ENT_POLY\r\n2A\r\n1 585000.5 412000\r\nEND\r\n");
  EXPECT_EQ(f.PolySelGrf().Count(), 0);
  EXPECT_EQ(f.GetCountSelGrf(), 0);
  // The limit cleared: no kind, no polygon, the button off.
  answer("ENT_POLY\r\n2A\r\n1 1 1\r\n2 2 2\r\n3 3 1\r\nEND\r\n");
  f.ClearButton("SelGrf")->click();
  EXPECT_EQ(f.PolySelGrf().Count(), 0);
  EXPECT_FALSE(f.RadioSelGrf[1]->isChecked());
  EXPECT_FALSE(f.ClearButton("SelGrf")->isEnabled());
  // No CAD window: message 145 and nothing written for the CAD.
  CadWndParam = CadMainWnd = 0;
  qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
  QFile::remove(FiltersExchFile());
  sink.shown.clear();
  f.ButtonSelGrfClick();
  qunsetenv("PLOVIT_REGISTRY_FILE");
  ASSERT_FALSE(sink.shown.isEmpty());
  EXPECT_TRUE(sink.shown.last().text.contains(U("CAD"))) << sink.shown.last().text.toStdString();
  EXPECT_FALSE(QFile::exists(FiltersExchFile()));
}

// A dialog that could not be put on the window bus cannot get the CAD's
// answer: the request is not sent and the user is told why.
TEST_F(FilterImobForm, GraphicLimitNotAskedWhenTheDialogIsNotOnTheBus) {
  const QString bus = dir.filePath("bus");
  qputenv("PLOVIT_BUS_DIR", bus.toLocal8Bit());
  qputenv("PLOVIT_REGISTRY_FILE", QByteArray("/nonexistent/registry.ini"));
  QStringList cadGot;
  {
    auto cad = BusWindow::Register(kCadHostWindowClass, "CAD - [plan.dwg]");
    ASSERT_NE(cad, nullptr);
    cad->SetHandler([&](const CopyDataMessage& m) -> qint64 {
      cadGot << m.text;
      return 1;
    });
    CadWndParam = cad->Handle();
    // While the dialog opens the bus folder is a plain file.
    const QString notAFolder = dir.filePath("bus-file");
    {
      QFile x(notAFolder);
      ASSERT_TRUE(x.open(QIODevice::WriteOnly));
    }
    qputenv("PLOVIT_BUS_DIR", notAFolder.toLocal8Bit());
    auto f = std::make_unique<TFormFilterImob>(nullptr, fimSC, kSecFormFilterSC);
    qputenv("PLOVIT_BUS_DIR", bus.toLocal8Bit());
    EXPECT_EQ(f->BusHandle(), 0u);
    sink.shown.clear();
    f->ButtonSelGrfClick();
    PumpCadMessages(100);
    ASSERT_EQ(sink.shown.size(), 1);
    EXPECT_EQ(sink.shown[0].kind, "error");
    EXPECT_TRUE(sink.shown[0].text.contains(U("înregistrată"))) << sink.shown[0].text.toStdString();
    EXPECT_TRUE(sink.shown[0].text.contains(notAFolder)) << sink.shown[0].text.toStdString();  // and why
    EXPECT_TRUE(cadGot.isEmpty()) << cadGot.join('|').toStdString();
    EXPECT_FALSE(QFile::exists(FiltersExchFile()));
    f.reset();
  }
  CadWndParam = 0;
  qunsetenv("PLOVIT_REGISTRY_FILE");
  qunsetenv("PLOVIT_BUS_DIR");
}

// The window's behaviour: the main form's stay-on-top style, the streets'
// font, hints only for cut item texts, the wheel and a click in a group
// going to the criteria area, the clear buttons' width.
TEST_F(FilterImobForm, TopStyleFontHintsWheelAndFocus) {
  QWidget main;
  main.setWindowFlag(Qt::WindowStaysOnTopHint, true);
  ui::SetMainForm(&main);
  TFormFilterImob f(nullptr, fimSC, kSecFormFilterSC);
  f.resize(700, 300);  // the criteria scroll
  f.show();
  ui::FollowMainFormOnTop(&f);
  EXPECT_TRUE(f.windowFlags() & Qt::WindowStaysOnTopHint);
  main.setWindowFlag(Qt::WindowStaysOnTopHint, false);
  ui::FollowMainFormOnTop(&f);
  EXPECT_FALSE(f.windowFlags() & Qt::WindowStaysOnTopHint);
  ui::SetMainForm(nullptr);

  if (QFontDatabase::hasFamily("Verdana"))
    EXPECT_EQ(f.TreeLocStr->font().family(), "Verdana");
  else
    EXPECT_EQ(f.TreeLocStr->font().family(), f.font().family());

  // A hint only for a cut item.
  QListWidget* l = f.CheckList("DeedTip");
  ASSERT_NE(l, nullptr);
  for (int i = 0; i < l->count(); ++i) EXPECT_TRUE(l->item(i)->toolTip().isEmpty());
  const QString longest = l->item(6)->text();  // "Înscris sub semnătură privată"
  l->setFixedWidth(l->fontMetrics().horizontalAdvance(longest) + 120);
  QApplication::processEvents();
  const QPoint at = l->visualItemRect(l->item(6)).center();
  EXPECT_EQ(f.CheckListHintAt(l, at), QString());
  l->setFixedWidth(l->fontMetrics().horizontalAdvance(longest) / 2);
  QApplication::processEvents();
  EXPECT_EQ(f.CheckListHintAt(l, l->visualItemRect(l->item(6)).center()), longest);
  EXPECT_EQ(f.CheckListHintAt(l, QPoint(2, 5000)), QString());  // no item there

  // The wheel over a bound not in focus scrolls the area, the bound stays.
  QScrollBar* bar = f.ScrollBox()->verticalScrollBar();
  ASSERT_GT(bar->maximum(), 0);
  bar->setValue(0);
  const int before = f.SpinSubparcMin->value();
  const QPoint c = f.SpinSubparcMin->rect().center();
  QWheelEvent wheel(c, f.SpinSubparcMin->mapToGlobal(c), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(f.SpinSubparcMin, &wheel);
  EXPECT_EQ(f.SpinSubparcMin->value(), before);
  EXPECT_GT(bar->value(), 0);

  // A click on an empty part of a group: the focus to the criteria area.
  f.Memo("LstNrTarla")->setFocus();
  QGroupBox* box = f.Group("LstNrCadIE");
  QMouseEvent press(QEvent::MouseButtonPress, QPointF(box->width() / 2, box->height() - 2), box->mapToGlobal(QPointF(box->width() / 2, box->height() - 2)),
                    Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(box, &press);
  EXPECT_EQ(QApplication::focusWidget(), f.ScrollBox());

  // Clear buttons as wide as a scroll bar plus 2, or their mark.
  f.ApplyDpiAndStyle();
  const int extent = f.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &f) + 2;
  EXPECT_EQ(f.ClearButton("LstNrTarla")->width(), std::max(extent, f.ClearButton("LstNrTarla")->sizeHint().width()));
  EXPECT_EQ(f.AppliedDpi(), f.logicalDpiX());
}

// The database-window font of the program's font settings on the window,
// its column titles (bold), the note (italic), the memos and the lists.
TEST_F(FilterImobForm, DatabaseWindowFontOfTheSettings) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts kept = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.dbwFontSize = 13;
  fonts.winFontSize = 7;
  fonts.optFontSize = 6;
  TFormFilterImob f(nullptr, fimSC, kSecFormFilterSC);
  fonts = kept;
  const QString family = QStringLiteral("DejaVu Serif");
  EXPECT_EQ(f.font().family(), family);
  EXPECT_EQ(f.font().pointSize(), 13);
  const QList<QLabel*> titles = f.findChildren<QLabel*>(QString(), Qt::FindChildrenRecursively);
  int bold = 0;
  for (const QLabel* l : titles)
    if (l->frameShape() == QFrame::Panel && l->font().bold()) {
      ++bold;
      EXPECT_EQ(l->font().family(), family) << l->text().toStdString();
      EXPECT_EQ(l->font().pointSize(), 13) << l->text().toStdString();
    }
  EXPECT_GE(bold, 5);  // the column titles
  EXPECT_TRUE(f.LabelNote->font().italic());
  EXPECT_EQ(f.LabelNote->font().family(), family);
  EXPECT_EQ(f.LabelNote->font().pointSize(), 13);
  for (const QWidget* w : std::initializer_list<const QWidget*>{f.Memo("LstNrTarla"), f.CheckList("DeedTip"),
                                                                  f.ButtonSearch, f.CheckBoxKeepFilter}) {
    EXPECT_EQ(w->font().family(), family) << w->objectName().toStdString();
    EXPECT_EQ(w->font().pointSize(), 13) << w->objectName().toStdString();
  }
}

// What the dialog counts is what it hands back: every memo and list filled,
// the filter's total equals the dialog's.
TEST_F(FilterImobForm, CountedIsHandedBack) {
  for (bool andLogic : {false, true}) {
    TFormFilterImob f(nullptr, fimSC, kSecFormFilterSC);
    IsSystematicMode = true;
    f.SetFilterToForm({}, {U("L,S1"), U("L,S2")});
    int k = 0;
    for (const QString& key : f.MemoKeys()) f.Memo(key)->setPlainText(QStringLiteral("a%1\nb%1").arg(++k));
    for (const QString& key : f.CheckListKeys()) f.CheckList(key)->item(1)->setCheckState(Qt::Checked);
    f.TreeLocStr->topLevelItem(0)->child(1)->setCheckState(0, Qt::Checked);
    f.EditSupMax->setText("10");
    emit f.EditSupMax->textEdited("10");
    f.SpinSubparcMax->setValue(2);
    f.DateDepTo->setDate(QDate::currentDate().addDays(2));
    f.RadioSelGrf[0]->setChecked(true);
    (andLogic ? f.RadioLogicAnd : f.RadioLogicOr)->setChecked(true);
    QFile x(FiltersExchFile());
    ASSERT_TRUE(x.open(QIODevice::WriteOnly | QIODevice::Truncate));
    x.write("ENT_POLY\r\n2A\r\n1 0 0\r\n2 5 0\r\n3 5 5\r\nEND\r\n");
    x.close();
    f.OnCopyData("POLY_SAVED");
    TFilterImob out;
    f.GetFilterFromForm(out);
    EXPECT_EQ(out.CountFilter(), f.GetCountAll());
    EXPECT_EQ(out.CountFilter(), 25 * 2 + 11 + 1 + 4);
    EXPECT_EQ(out.LogConditAND, andLogic);
    // Each group's label says what the filter counts under OR.
    if (!andLogic) {
      int labels = 0;
      for (const QString& key : f.MemoKeys() + f.CheckListKeys() + QStringList{"Sup", "Subparc", "DataDep", "LocStr", "SelGrf"})
        labels += f.CountLabel(key)->text().trimmed().mid(1).chopped(1).toInt();
      EXPECT_EQ(labels, out.CountFilterImob() + out.CountFilterPers() + out.CountFilterDeed() + out.CountFilterReg() +
                            out.CountFilterDos() + out.CountFilterContest());
    }
  }
}

TEST_F(FilterImobForm, SearchWritesTheSectionReadByPython) {
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterImob&>(d);
    f.Memo("LstNrTarla")->setPlainText(U("12\n12\n 7 "));
    f.Memo("LstPers")->setPlainText(U("Popescu\tIon"));  // the TAB goes with the cleaning
    f.CheckList("ImobGen")->item(3)->setCheckState(Qt::Checked);
    f.RadioLogicAnd->setChecked(true);
    EXPECT_TRUE(f.ButtonSearchClick());
    return d.result();
  };
  TFilterImob got;
  ASSERT_TRUE(ShowFormFilterImob(nullptr, kSecFormFilterCM, fimCM, {}, got));
  EXPECT_EQ(got.LstNrTarla, (QStringList{"12", "7"}));  // cleaned as on leaving the memo
  EXPECT_TRUE(got.LogConditAND);
  const QStringList keys = Keys(kSecFormFilterCM);
  // 51 keys, each flag list as its count and one key per item.
  ASSERT_EQ(keys.size(), 51 + 13 + 23 + 5 + 14 + 12 + 11 + 4 + 12 + 14 + 10 + 19) << keys.join(',').toStdString();
  EXPECT_EQ(keys.first(), "KeepFilter");
  EXPECT_TRUE(Keys(kSecFormFilterSC).isEmpty());
  PLOVIT_REQUIRE_TOOL("python3");
  const char* script = R"PY(
import configparser, sys
c = configparser.ConfigParser(strict=False, interpolation=None)
c.optionxform = str
c.read(sys.argv[1], encoding='utf-16')
s = c['FormFilterCM setting']
print(s['KeepFilter'], s['LstNrTarla'], s['LstPers'], s['ImobGen_Count'], s['ImobGen3'], s['LogConditAND'], sep='|')
)PY";
  QProcess py;
  py.start("python3", {"-c", script, dir.filePath("VUD.ini")});
  ASSERT_TRUE(py.waitForFinished(20000));
  EXPECT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
  EXPECT_EQ(QString::fromUtf8(py.readAllStandardOutput()).trimmed(), U("1|12\\r\\n7\\r\\n|PopescuIon\\r\\n|23|1|1"));

  // The next opening shows the remembered criteria, whatever the caller holds.
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterImob&>(d);
    EXPECT_EQ(f.Memo("LstNrTarla")->toPlainText(), U("12\n7"));
    EXPECT_TRUE(f.ButtonSearch->isEnabled());
    f.CheckBoxKeepFilter->setChecked(false);
    EXPECT_TRUE(f.ButtonSearchClick());
    return d.result();
  };
  TFilterImob other;
  other.LstNrParc = {"99"};
  ASSERT_TRUE(ShowFormFilterImob(nullptr, kSecFormFilterCM, fimCM, {}, other));
  EXPECT_EQ(other.LstNrParc, QStringList());
  EXPECT_EQ(Keys(kSecFormFilterCM), QStringList{"KeepFilter"});
  // "Reţine filtrul" off: an empty dialog with the design's options.
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterImob&>(d);
    EXPECT_TRUE(f.Memo("LstNrTarla")->toPlainText().isEmpty());
    EXPECT_FALSE(f.CheckBoxKeepFilter->isChecked());
    EXPECT_TRUE(f.RadioLogicOr->isChecked());
    EXPECT_TRUE(f.CheckBoxClearMsgAnt->isChecked());
    EXPECT_FALSE(f.ButtonSearch->isEnabled());
    d.reject();
    return d.result();
  };
  EXPECT_FALSE(ShowFormFilterImob(nullptr, kSecFormFilterCM, fimCM, {}, other));
}

TEST_F(FilterImobForm, StoredFlagListOfAnotherLengthStaysUnticked) {
  {
    TIniFis ini(dir.filePath("VUD.ini"), false);
    TFilterImob s;
    for (int i = 0; i < 21; ++i) s.LstBoolImobGen.AddBool(true);
    s.LstBoolTipCatFol.SetCount(13);
    s.LstBoolTipCatFol.SetBool(12, true);
    s.WriteToIniFile(&ini, kSecFormFilterSC);
  }
  FiltersExec() = [](QDialog& d) {
    auto& f = static_cast<TFormFilterImob&>(d);
    EXPECT_EQ(f.CountLabel("ImobGen")->text(), QStringLiteral(" (0) "));
    EXPECT_EQ(f.CheckList("TipCatFol")->item(12)->checkState(), Qt::Checked);
    d.reject();
    return d.result();
  };
  TFilterImob f;
  EXPECT_FALSE(ShowFormFilterImob(nullptr, kSecFormFilterSC, fimUAT, {}, f));
}

TEST_F(FilterImobForm, ReadOnlyVudKeepsTheDialogOpenAndTheFile) {
  const QString vud = dir.filePath("VUD.ini");
  const QByteArray original = "[Other]\r\nKeep=1\r\n";
  {
    QFile f(vud);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(original);
  }
  ASSERT_TRUE(QFile::setPermissions(vud, QFileDevice::ReadOwner | QFileDevice::ReadGroup));
  bool stayed = false;
  FiltersExec() = [&](QDialog& d) {
    auto& f = static_cast<TFormFilterImob&>(d);
    f.Memo("LstNrCadIE")->setPlainText("123");
    sink.shown.clear();
    EXPECT_FALSE(f.ButtonSearchClick());
    EXPECT_FALSE(sink.shown.isEmpty());  // the error is shown
    stayed = f.isVisible() && f.result() == 0;
    d.reject();
    return d.result();
  };
  TFilterImob got;
  got.LstNrParc = {"keep"};
  EXPECT_FALSE(ShowFormFilterImob(nullptr, kSecFormFilterSC, fimSC, {}, got));
  EXPECT_TRUE(stayed);
  EXPECT_EQ(got.LstNrParc, QStringList{"keep"});
  EXPECT_EQ(test::FaultReadFile(vud), original);
}

TEST_F(FilterImobForm, PlacementKeptAndAFailingSettingsFileNeverHolds) {
  QSize closedAt;
  FiltersExec() = [&](QDialog& d) {
    d.resize(d.width(), d.height() - 60);
    closedAt = d.size();
    d.reject();
    return d.result();
  };
  TFilterImob f;
  ShowFormFilterImob(nullptr, kSecFormFilterSC, fimSC, {}, f);
  EXPECT_TRUE(TIniFis(dir.filePath("Plovit.ini"), true).SectionExists(kSecFormFilterSC));
  // The UAT editor shares the sector's section, placement included.
  FiltersExec() = [&](QDialog& d) {
    EXPECT_LE(std::abs(d.height() - closedAt.height()), 8);  // give or take the frame
    d.reject();
    return d.result();
  };
  ShowFormFilterImob(nullptr, kSecFormFilterSC, fimUAT, {}, f);
  // A settings file that cannot be written: a few tries, an error, closed.
  const QString blocked = dir.filePath("blocked.ini");
  ASSERT_TRUE(QDir().mkpath(blocked));
  FiltersFiles().SettingsFile = blocked;
  bool closed = false;
  FiltersExec() = [&](QDialog& d) {
    sink.shown.clear();
    d.reject();
    closed = !d.isVisible();
    return d.result();
  };
  ShowFormFilterImob(nullptr, kSecFormFilterCM, fimCM, {}, f);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(sink.shown.isEmpty());
}

}  // namespace
