// The service fee dialog against the table of the controls it is built of
// (tests/data/calc_tarif_controls.txt, read by testsupport/ControlTable.h);
// its general total is read-only and Ok starts disabled.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>

#include <functional>
#include <QPushButton>

#include "CalcTarif.h"
#include "ControlTable.h"
#include "EditReal.h"
#include "FormCalcTarif.h"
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

}  // namespace
}  // namespace plovit::cadastre::gui
