// Each access key of the sector editor reaches one control, with the options
// panel shut and open, and while a check runs (the check button then reads
// "Opriţi execuţia").
#include <QApplication>
#include <QToolButton>

#include "AccessKeys.h"
#include "ActivationCheck.h"
#include "FrmRidAV.h"
#include "SCWinChecks.h"
#include "MsgListSC.h"
#include "SCTestKit.h"

namespace plovit::cadastre::gui {
namespace {

using FormRidAVKeys = sctest::SCFixture;

TEST_F(FormRidAVKeys, NoTwoControlsShareAnAccessKey) {
  auto form = Form();
  auto* options = form->findChild<QToolButton*>(QStringLiteral("ImageMenu"));
  ASSERT_TRUE(options && form->Checks().CheckButton());
  // The panel's own captions that share a key, each leading to an edit: each
  // press moves the focus on to the next.
  const QStringList panelPairs = {
      QString::fromUtf8("Alt+F: &Fişierul cu datele grafice | &Fişierul cu baza de date extrasă din DDAPT"),
      QString::fromUtf8("Alt+S: Număr &sector cadastral | Calea actelor &scanate")};
  EXPECT_EQ(test::keys::SharedAccessKeys(form.get(), panelPairs), QStringList()) << test::keys::AccessKeysText(form.get());
  options->click();
  QApplication::processEvents();
  EXPECT_EQ(test::keys::SharedAccessKeys(form.get(), panelPairs), QStringList()) << test::keys::AccessKeysText(form.get());
  options->click();
  QApplication::processEvents();
  const QString idle = form->Checks().CheckButton()->text();
  form->Checks().CheckButton()->setText(sc::ProcessButtonCaptionSC(tmSC, 1));
  EXPECT_EQ(test::keys::SharedAccessKeys(form.get(), panelPairs), QStringList()) << test::keys::AccessKeysText(form.get());
  form->Checks().CheckButton()->setText(idle);
}

// Back from a file dialog whose name was typed, the first click in the
// window makes it active again.
TEST_F(FormRidAVKeys, AClickGivesBackTheActivationAWindowWasLeftWithout) {
  auto form = Form();
  EXPECT_TRUE(test::AClickGivesBackTheActivation(*form));
}

}  // namespace
}  // namespace plovit::cadastre::gui
