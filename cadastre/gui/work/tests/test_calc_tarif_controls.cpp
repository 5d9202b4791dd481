// The service fee dialog against the table of the controls it is built of
// (tests/data/calc_tarif_controls.txt, read by testsupport/ControlTable.h);
// its general total is read-only and Ok starts disabled.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <functional>
#include <QPushButton>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

#include "CalcTarif.h"
#include "ControlTable.h"
#include "EditReal.h"
#include "FormCalcTarif.h"
#include "IniFonts.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

TEST(CalcTarifControls, TheDialogHoldsEveryControlOfItsTable) {
  TFormCalcTarif f(nullptr);
  EXPECT_TRUE(test::controls::HoldsItsTable(&f, QStringLiteral("cadastre/gui/work/tests/data/calc_tarif_controls.txt"),
                                            QStringLiteral("TFormCalcTarif")));
  EXPECT_TRUE(f.findChild<QLineEdit*>(QStringLiteral("EditRealTotalGen"))->isReadOnly());
  EXPECT_FALSE(f.findChild<QPushButton*>(QStringLiteral("ButtonOK"))->isEnabled());
}

// The dialog's enabling by its state: a frame without a service offers only
// its service list and its delete button; with one, the quantity goes with a
// unit, the base with a percentage and the base value with a base; the
// secondary services with a main service that has them; "Ok" with a total or
// a main service; the urgency's percentage and cap while it is ticked.
TEST(CalcTarifControls, TheEnablingFollowsTheServicesTheirValuesAndTheUrgency) {
  TFormCalcTarif f(nullptr);
  TFrameCalcTarif* m = f.FrameCalcTarifPrinc;
  const auto choose = [m](const char* cod) {
    const auto& t = cadastre::TabServRGI();
    int idx = -1;
    for (int i = 0; i < int(t.size()); ++i)
      if (t[size_t(i)].Cod == QLatin1String(cod)) idx = i;
    ASSERT_GE(idx, 0) << cod;
    const int item = m->ComboBoxCodServRGI->findData(idx);
    ASSERT_GE(item, 0) << cod;
    m->ComboBoxCodServRGI->setCurrentIndex(item);
  };
  const auto type = [](TEditReal* e, const char* text) {
    e->setText(QString::fromLatin1(text));
    emit e->textEdited(e->text());
  };
  struct Case {
    const char* what;
    std::function<void()> act;
    bool tarif, cant, base, baseValue, sec, ok;
  } cases[] = {
      {"no main service", [] {}, false, false, false, false, false, false},
      {"a counted service with a percentage of a base", [&] { choose("2.3.2."); }, true, true, true, true, true, true},
      {"its unit cleared", [&] { m->ComboBoxTipCant->setCurrentIndex(-1); }, true, false, true, true, true, true},
      {"its base cleared", [&] { m->ComboBoxTipProc->setCurrentIndex(-1); }, true, false, true, false, true, true},
      {"its percentage made 0", [&] { type(m->EditRealProc, "0"); }, true, false, false, false, true, true},
      {"a main service with secondary services", [&] { choose("2.1.1."); }, true, true, false, false, true, true},
      {"a main service without them", [&] { choose("2.5.1.C"); }, true, false, false, false, false, true},
      {"the main service deleted", [&] { m->SpeedButtonDel->click(); }, false, false, false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.act();
    EXPECT_TRUE(m->ComboBoxCodServRGI->isEnabled());
    EXPECT_TRUE(m->SpeedButtonDel->isEnabled());
    EXPECT_EQ(m->EditRealTarif->isEnabled(), c.tarif);
    EXPECT_EQ(m->ComboBoxTipCant->isEnabled(), c.tarif);
    EXPECT_EQ(m->EditRealProc->isEnabled(), c.tarif);
    EXPECT_EQ(m->SpinEditCant->isEnabled(), c.cant);
    EXPECT_EQ(m->ComboBoxTipProc->isEnabled(), c.base);
    EXPECT_EQ(m->EditRealCantProc->isEnabled(), c.baseValue);
    EXPECT_EQ(f.PanelServSec->isEnabled(), c.sec);
    EXPECT_EQ(f.ButtonOK->isEnabled(), c.ok);
  }
  for (const bool urgent : {true, false}) {
    SCOPED_TRACE(urgent);
    f.CheckBoxUrgent->setChecked(urgent);
    EXPECT_EQ(f.EditRealProcUrg->isEnabled(), urgent);
    EXPECT_EQ(f.EditRealPlafonSP->isEnabled(), urgent);
    EXPECT_EQ(f.LabelPlafon->isEnabled(), urgent);
  }
}

// The dialog in the window font of the program's font settings: its frames,
// their service lists and the bold totals with it.
TEST(CalcTarifControls, TakesTheWindowFont) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts saved = fonts;
  fonts.winFontName = QStringLiteral("DejaVu Serif");
  fonts.winFontSize = 13;
  TFormCalcTarif f(nullptr);
  fonts = saved;
  const auto* combo = f.findChild<QComboBox*>(QStringLiteral("ComboBoxCodServRGI"));
  const auto* total = f.findChild<QLineEdit*>(QStringLiteral("EditRealTotal"));
  const auto* totalGen = f.findChild<QLineEdit*>(QStringLiteral("EditRealTotalGen"));
  const auto* label = f.findChild<QLabel*>();
  for (const QWidget* w : {static_cast<const QWidget*>(&f), static_cast<const QWidget*>(combo),
                           static_cast<const QWidget*>(total), static_cast<const QWidget*>(totalGen),
                           static_cast<const QWidget*>(label)}) {
    ASSERT_TRUE(w);
    SCOPED_TRACE(w->objectName().toStdString());
    EXPECT_EQ(w->font().family(), QStringLiteral("DejaVu Serif"));
    EXPECT_EQ(w->font().pointSize(), 13);
  }
  EXPECT_TRUE(total->font().bold());
  EXPECT_TRUE(totalGen->font().bold());
  EXPECT_EQ(combo->view()->font().family(), QStringLiteral("DejaVu Serif"));
}

// On a screen too low for the dialog (the test screen is 600 pixels high)
// the secondary frames scroll: the dialog with its buttons fits the work
// area, the frames in view are whole, the last one is scrolled to.
TEST(CalcTarifControls, FitsALowScreenWithTheSecondaryFramesScrolled) {
  frame::TIniFonts& fonts = frame::IniFonts();
  const frame::TIniFonts saved = fonts;
  fonts.winFontSize = 12;
  TFormCalcTarif f(nullptr);
  fonts = saved;
  f.SetValues(QStringLiteral("211;231;241"));
  f.show();
  const QRect work = f.screen()->availableGeometry();
  ASSERT_GT(work.height(), 0);
  EXPECT_LE(f.height(), work.height() - 40);
  EXPECT_TRUE(f.rect().contains(QRect(f.ButtonOK->mapTo(&f, QPoint(0, 0)), f.ButtonOK->size())));
  QScrollArea* scroll = f.ScrollServSec;
  ASSERT_TRUE(scroll);
  const auto inView = [scroll](const QWidget* w) {
    const QRect r(w->mapTo(scroll->viewport(), QPoint(0, 0)), w->size());
    return scroll->viewport()->rect().contains(r);
  };
  // Whole frames from the top, the next one wholly out of view.
  int whole = 0;
  for (const TFrameCalcTarif* fr : f.FLstFrameCalcTarifSec) whole += inView(fr) ? 1 : 0;
  EXPECT_GE(whole, 1);
  EXPECT_LT(whole, 6);
  const TFrameCalcTarif* next = f.FLstFrameCalcTarifSec[size_t(whole)];
  EXPECT_GE(next->mapTo(scroll->viewport(), QPoint(0, 0)).y(), scroll->viewport()->height() - 8);
  scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
  EXPECT_TRUE(inView(f.FLstFrameCalcTarifSec[5]));
  EXPECT_FALSE(f.FLstFrameCalcTarifSec[5]->findChild<QComboBox*>()->visibleRegion().isEmpty());
}

}  // namespace
}  // namespace plovit::cadastre::gui
