// The signing windows with the surveyor's certificate on a (software) USB
// token: /SG signs a batch from the options file's token signer, each file
// checked by pdfsig and openssl cms -verify; a token pulled out after the
// third of five files stops the run, names the two unsigned files and leaves
// them as they were; /SF's run stops the same way and keeps them in its grid.
#include "PlovitTest.h"
#include "ProcessFlag.h"
#include "SignPdfForms.h"
#include "SignPdfObj.h"
#include "SignPdfToken.h"
#include "SoftToken.h"

#include <QCryptographicHash>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTimer>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>

using namespace plovit::cadastre::gui;
using namespace plovit::documents;
namespace pt = plovit::test;

namespace {

void TokenFormsPdf(const QString& file, const QString& text) {
  QDir().mkpath(QFileInfo(file).path());
  QPdfWriter w(file);
  QPainter p(&w);
  p.drawText(200, 200, text);
}

int TokenFormsValid(const QString& file) {
  return int(QString::fromUtf8(pt::Run("pdfsig", {file}).out).count(QStringLiteral("Signature is Valid.")));
}

QByteArray TokenFormsHash(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

class SignFormsTokenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_SOFT_TOKEN();
    PLOVIT_REQUIRE_TOOL("pdfsig");
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(token.Init(dir.path() + "/hsm"));
    ASSERT_TRUE(token.MakeToken());
    ASSERT_TRUE(token.AddCert("rsa", "01", QStringLiteral("Țăranu Ștefan"), false, -1, 365));
    SignTokenSetPinPrompt([this](const QString&, const QString&, QByteArray& pin) {
      ++asked;
      pin = token.pin.toUtf8();
      return true;
    });
  }
  void TearDown() override {
    SignTokenSetPinPrompt({});
    SignTokenSetModule({});
    qunsetenv("PLOVIT_P11SPY_REAL");
    qunsetenv("PLOVIT_P11SPY_LOG");
    qunsetenv("PLOVIT_P11SPY_REMOVE_AFTER");
    qunsetenv("PLOVIT_P11SPY_HANG_AFTER");
    qunsetenv("PLOVIT_P11SPY_HANG_FILE");
    // A hung call given up ends once the device answers.
    if (!hang.isEmpty()) {
      QFile::remove(hang);
      EXPECT_TRUE(SignTokenSettle(10000));
    }
    SignTokenSetTimeLimit(30000);
  }
  // The spy's signature after the n-th does not return while the test runs.
  void Hang(int after) {
    hang = dir.path() + "/hang";
    QFile(hang).open(QIODevice::WriteOnly);
    qputenv("PLOVIT_P11SPY_HANG_AFTER", QByteArray::number(after));
    qputenv("PLOVIT_P11SPY_HANG_FILE", QFile::encodeName(hang));
  }
  // The options file of a surveyor who signs with the token's certificate,
  // through the user's module `module` when one is given.
  QString Options(const QString& module = {}) {
    const QString file = dir.path() + "/VUD.ini";
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QStringLiteral("[VUD options]\nAutTipPers=0\nAutNume=Țăranu\nAutPrenume=Ștefan\nSignTypeOper=1\n"
                           "SignCertName=Țăranu Ștefan (Token Test)\nSignCertTextTKN=x\nSignTokenModule=%1\n"
                           "[VUD SE options]\nTypeSign5=1\n")
                .arg(module)
                .toUtf8());
    return file;
  }
  void UseSpy(int removeAfter) {
    const QString copy = dir.path() + "/softhsm-copy.so";
    ASSERT_TRUE(QFile::copy(pt::SoftHsmModule(), copy));
    qputenv("PLOVIT_P11SPY_REAL", QFile::encodeName(copy));
    qputenv("PLOVIT_P11SPY_LOG", QFile::encodeName(dir.path() + "/spy.log"));
    qputenv("PLOVIT_P11SPY_REMOVE_AFTER", QByteArray::number(removeAfter));
  }
  QStringList Pdfs(const QString& folder, int n) {
    QStringList r;
    for (int i = 1; i <= n; ++i) {
      r << folder + QStringLiteral("/doc%1.pdf").arg(i);
      TokenFormsPdf(r.back(), QStringLiteral("Pagina %1").arg(i));
    }
    return r;
  }

  QTemporaryDir dir;
  pt::TSoftToken token;
  int asked = 0;
  QString hang;
};

TEST_F(SignFormsTokenTest, CommandLineBatchSignedOnTheToken) {
  const QString options = Options();
  const QStringList files = Pdfs(dir.path() + "/lucrare", 3);
  {
    TFormCmdSignPdfFiles form(dir.path() + "/lucrare/*.pdf", "", dir.path(), options);
    form.exec();
    EXPECT_FALSE(form.Refused());
    EXPECT_EQ(form.SignedCount(), 3);
  }
  EXPECT_EQ(asked, 1);
  for (const QString& f : files) {
    EXPECT_EQ(TokenFormsValid(f), 1) << f.toStdString();
    QString why;
    EXPECT_TRUE(pt::OpensslVerifiesPdf(f, token.dir + "/rsa.crt", dir.path(), &why)) << why.toStdString();
  }
}

TEST_F(SignFormsTokenTest, CommandLineRunStopsWhenTheTokenIsPulledOutAndNamesWhatItLeft) {
  UseSpy(3);
  const QString options = Options(QStringLiteral(PLOVIT_P11SPY));
  const QStringList files = Pdfs(dir.path() + "/lucrare", 5);
  const QByteArray h4 = TokenFormsHash(files[3]), h5 = TokenFormsHash(files[4]);
  testing::internal::CaptureStderr();
  bool refused = false;
  int signedCount = 0;
  {
    TFormCmdSignPdfFiles form(dir.path() + "/lucrare/*.pdf", "", dir.path(), options);
    form.exec();
    refused = form.Refused();
    signedCount = form.SignedCount();
  }
  const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
  EXPECT_TRUE(refused);  // the run fails: /SG exits non-zero
  EXPECT_EQ(signedCount, 3);
  EXPECT_TRUE(err.contains(QStringLiteral("scos din portul USB"))) << err.toStdString();
  EXPECT_TRUE(err.contains(files[3]) && err.contains(files[4])) << err.toStdString();
  EXPECT_FALSE(err.contains(files[2] + '\n')) << err.toStdString();
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(pt::OpensslVerifiesPdf(files[i], token.dir + "/rsa.crt", dir.path()));
  EXPECT_EQ(TokenFormsHash(files[3]), h4);
  EXPECT_EQ(TokenFormsHash(files[4]), h5);
}

TEST_F(SignFormsTokenTest, CommandLineWithoutTheTokenSaysSo) {
  const QString options = Options();
  QDir(token.dir + "/tokens").removeRecursively();  // the device not plugged in
  QDir().mkpath(token.dir + "/tokens");
  const QStringList files = Pdfs(dir.path() + "/lucrare", 1);
  testing::internal::CaptureStderr();
  bool refused = false;
  {
    TFormCmdSignPdfFiles form(files[0], "", dir.path(), options);
    form.exec();
    refused = form.Refused();
  }
  const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
  EXPECT_TRUE(refused);
  EXPECT_TRUE(err.contains(QString::fromUtf8("Introduceţi în portul USB dispozitivul Token."))) << err.toStdString();
  EXPECT_EQ(TokenFormsValid(files[0]), 0);
  EXPECT_EQ(asked, 0);
}

TEST_F(SignFormsTokenTest, DialogRunStopsWhenTheTokenIsPulledOut) {
  UseSpy(1);
  const QString options = Options(QStringLiteral(PLOVIT_P11SPY));
  const QString d = dir.path() + "/lucrare";
  const QStringList files = Pdfs(d, 3);
  TFormSignPdfFiles form(options, dir.path() + "/settings.ini");
  form.DropFilesOnGrid({d});
  ASSERT_EQ(form.RowFiles(), files);
  testing::internal::CaptureStderr();
  form.ButtonSignClick();
  const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
  EXPECT_EQ(form.CountHint(), QString::fromUtf8("Număr fişiere semnate electronic: 1 din 3"));
  EXPECT_EQ(form.RowFiles(), (QStringList{files[1], files[2]}));
  EXPECT_TRUE(err.contains(files[1]) && err.contains(files[2])) << err.toStdString();
  EXPECT_EQ(TokenFormsValid(files[0]), 1);
  EXPECT_EQ(TokenFormsValid(files[1]), 0);
  EXPECT_EQ(asked, 1);
}

// Without a display the PIN cannot be asked: nothing is signed, stderr says
// why, and the run fails.
TEST_F(SignFormsTokenTest, CommandLineWithoutADisplayAsksNoPinAndSignsNothing) {
  InstallSignPasswordDialog();  // the program's prompts (offscreen here)
  const QString options = Options();
  const QStringList files = Pdfs(dir.path() + "/lucrare", 1);
  testing::internal::CaptureStderr();
  bool refused = false;
  {
    TFormCmdSignPdfFiles form(files[0], "", dir.path(), options);
    form.exec();
    refused = form.Refused();
  }
  const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
  EXPECT_TRUE(refused);
  EXPECT_TRUE(err.contains(QString::fromUtf8("nu poate fi cerut fără ecran"))) << err.toStdString();
  EXPECT_EQ(TokenFormsValid(files[0]), 0);
  SetAskPasswordDlg({});
}

// A device whose signature does not return, in /SF: the window stays live
// (its events handled, its Stop heard), Stop ends the batch long before the
// time limit, the files before it signed and verified, the rest named and
// kept in the grid.
TEST_F(SignFormsTokenTest, DialogStaysLiveWhileTheDeviceDoesNotAnswerAndStopEndsTheBatch) {
  UseSpy(100);
  Hang(2);
  const QString options = Options(QStringLiteral(PLOVIT_P11SPY));
  const QString d = dir.path() + "/lucrare";
  const QStringList files = Pdfs(d, 4);
  const QByteArray h3 = TokenFormsHash(files[2]), h4 = TokenFormsHash(files[3]);
  TFormSignPdfFiles form(options, dir.path() + "/settings.ini");
  form.DropFilesOnGrid({d});
  auto* close = form.findChild<QPushButton*>(QStringLiteral("ButtonClose"));
  ASSERT_TRUE(close);
  // While the device hangs: events still come (the timer), and the close
  // button, which reads Cancel during a run, stops it.
  int ticks = 0;
  bool clickedWhileHanging = false;
  QTimer poll;
  poll.setInterval(50);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    if (!form.Running() || !pt::SpyLog(dir.path() + "/spy.log").contains(QStringLiteral("hang"))) return;
    if (++ticks == 5) {
      clickedWhileHanging = true;
      close->click();
    }
  });
  poll.start();
  QElapsedTimer t;
  t.start();
  testing::internal::CaptureStderr();
  form.ButtonSignClick();
  const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
  poll.stop();
  EXPECT_TRUE(clickedWhileHanging);
  EXPECT_LT(t.elapsed(), SignTokenTimeLimit());
  EXPECT_EQ(form.CountHint(), QString::fromUtf8("Număr fişiere semnate electronic: 2 din 4"));
  EXPECT_EQ(form.RowFiles(), (QStringList{files[2], files[3]}));
  EXPECT_TRUE(err.contains(QString::fromUtf8("Semnarea a fost oprită"))) << err.toStdString();
  EXPECT_TRUE(err.contains(files[2]) && err.contains(files[3])) << err.toStdString();
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(pt::OpensslVerifiesPdf(files[i], token.dir + "/rsa.crt", dir.path()));
  EXPECT_EQ(TokenFormsHash(files[2]), h3);
  EXPECT_EQ(TokenFormsHash(files[3]), h4);
}

// The same device in /SG, which has no Stop: the call's time limit ends the
// batch, the files before it signed, the rest named, the run failed.
TEST_F(SignFormsTokenTest, CommandLineRunEndsWithinTheTimeLimitWhenTheDeviceDoesNotAnswer) {
  UseSpy(100);
  Hang(2);
  SignTokenSetTimeLimit(1500);
  const QString options = Options(QStringLiteral(PLOVIT_P11SPY));
  const QStringList files = Pdfs(dir.path() + "/lucrare", 4);
  testing::internal::CaptureStderr();
  bool refused = false;
  int signedCount = 0;
  QElapsedTimer t;
  t.start();
  {
    TFormCmdSignPdfFiles form(dir.path() + "/lucrare/*.pdf", "", dir.path(), options);
    form.exec();
    refused = form.Refused();
    signedCount = form.SignedCount();
  }
  const QString err = QString::fromStdString(testing::internal::GetCapturedStderr());
  EXPECT_LT(t.elapsed(), 20000);
  EXPECT_TRUE(refused);  // /SG exits 1
  EXPECT_EQ(signedCount, 2);
  EXPECT_TRUE(err.contains(QString::fromUtf8("nu a răspuns în 2 secunde"))) << err.toStdString();
  EXPECT_TRUE(err.contains(files[2]) && err.contains(files[3])) << err.toStdString();
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(pt::OpensslVerifiesPdf(files[i], token.dir + "/rsa.crt", dir.path()));
  EXPECT_EQ(TokenFormsValid(files[2]), 0);
}
}  // namespace
