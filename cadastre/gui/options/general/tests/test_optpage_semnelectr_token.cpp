// The signature page with a (software) USB token: the refresh lists the
// token's certificate, chooses the surveyor's and shows its text; a module
// named on the page that is not there is said by its name.
#include <gtest/gtest.h>

#include <QComboBox>
#include <QLineEdit>
#include <QTemporaryDir>

#include "PageSignature.h"
#include "PagesTest.h"
#include "PlovitTest.h"
#include "SignPdfToken.h"
#include "SoftToken.h"

using namespace plovit::documents;
using namespace plovit::cadastre::gui;
using pagestest::Ctl;
namespace pt = plovit::test;

TEST(OptPageSemnElectrToken, RefreshListsTheTokenCertificate) {
  PLOVIT_REQUIRE_SOFT_TOKEN();
  QTemporaryDir dir;
  pt::TSoftToken token;
  ASSERT_TRUE(token.Init(dir.path() + "/hsm"));
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("rsa", "01", QStringLiteral("Țăranu Ștefan"), false, -1, 365));
  ASSERT_TRUE(token.AddCert("other", "02", QStringLiteral("Pop Ion"), false, -1, 365));
  SignTokenSetModule({});

  TOptPageSemnElectr page;
  QStringList errors, hints;
  page.ShowError = [&](const QString& m) { errors << m; };
  page.ShowWarnHint = [&](const QString& m) { hints << m; };
  TPersSignInfo s;
  s.Init();
  s.TypeOperSign = tosTokenUSB;
  page.SetPersSignInfo(s);
  page.SetActivated(true);
  page.SetPersAssocLabel(QStringLiteral("Ştefan Ţăranu"));
  page.ButtonRefreshCertSEClick();
  EXPECT_TRUE(errors.isEmpty()) << errors.join('|').toStdString();
  auto* combo = Ctl<QComboBox>(&page, "ComboBoxCertSE");
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentText(), QStringLiteral("Țăranu Ștefan (Token Test)"));
  const TPersSignInfo got = page.GetPersSignInfo();
  EXPECT_EQ(got.CertName, QStringLiteral("Țăranu Ștefan (Token Test)"));
  EXPECT_TRUE(got.CertTextTKN.endsWith(QStringLiteral("; Token: Token Test"))) << got.CertTextTKN.toStdString();

  // A module named on the page that is not there: said, by its name.
  const QString missing = dir.path() + "/vendor/libtoken.so";
  Ctl<QLineEdit>(&page, "EditModulTokenSE")->setText(missing);
  page.ButtonRefreshCertSEClick();
  ASSERT_EQ(errors.size(), 1);
  EXPECT_TRUE(errors[0].contains(missing)) << errors[0].toStdString();
  SignTokenSetModule({});
  SignTokenClose();
}
