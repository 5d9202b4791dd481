// Each access key of the multiple-cadastre editor reaches one control, with
// the options panel shut and open, and while a check runs (the check button
// then reads "Opriţi execuţia").
#include <QApplication>
#include <QComboBox>
#include <QToolButton>

#include "AccessKeys.h"
#include "CMTestKit.h"
#include "FormCheckTabCM.h"
#include "FrmGenCMParts.h"
#include "PlovitTest.h"

namespace plovit::cadastre::gui {
namespace {

using FormGenCMKeys = cmtest::CMFixture;

TEST_F(FormGenCMKeys, NoTwoControlsShareAnAccessKey) {
  TFormGenCM form(files, QStringLiteral("/CM"), QString());
  form.show();
  form.FirstActivation();
  auto* options = form.findChild<QToolButton*>(QStringLiteral("ImageMenu"));
  auto* check = form.findChild<QToolButton*>(QStringLiteral("ToolButtonCheckDataCM"));
  ASSERT_TRUE(options && check);
  // Both captions are the panel's own; each press of the key moves the focus
  // on to the next of the two lists.
  const QStringList twoLists = {QString::fromUtf8("Alt+P: Ti&p operaţiune cadastrală* | Tipul &primului imobil*")};
  EXPECT_EQ(test::keys::SharedAccessKeys(&form, twoLists), QStringList()) << test::keys::AccessKeysText(&form);
  options->setChecked(true);
  QApplication::processEvents();
  EXPECT_EQ(test::keys::SharedAccessKeys(&form, twoLists), QStringList()) << test::keys::AccessKeysText(&form);
  options->setChecked(false);
  BeginProcessCM(check, 1);
  EXPECT_EQ(test::keys::SharedAccessKeys(&form, twoLists), QStringList()) << test::keys::AccessKeysText(&form);
  EndProcessCM(check, 0);
}

}  // namespace
}  // namespace plovit::cadastre::gui
