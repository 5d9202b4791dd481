// The signer's USB device road on a software token (SoftHSM 2): the list of
// certificates, the signature made on the token with RSA and EC keys (pdfsig
// and openssl cms -verify), the PIN asked once and never retried, and the
// faults that stop a run without losing a file.
#include "PdfFixtures.h"
#include "SignPdfObj.h"
#include "SignPdfToken.h"
#include "SoftToken.h"

#include <p11-kit/pkcs11.h>

#include "ProcessFlag.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

using namespace plovit::documents;
namespace pt = plovit::test;

namespace {

const QString kPerson = QStringLiteral("Ştefan Ţăranu");  // cedilla forms: the same person

QByteArray TokenFileHash(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

int TokenValidSignatures(const QString& file) {
  return int(pdftest::Tool("pdfsig", {file}).count(QStringLiteral("Signature Validation: Signature is Valid.")));
}

class SignTokenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_SOFT_TOKEN();
    PLOVIT_REQUIRE_TOOL("pdfsig");
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(token.Init(dir.path() + "/hsm"));
    pers.Init();
    pers.TypeOperSign = tosTokenUSB;
    InitSignatureFieldsOptions(docs);
    for (auto& d : docs.DatePosSignInfo) d.TypeSign = tsInvisible;
    SignTokenSetModule({});
    SignTokenSetPinPrompt([this](const QString& label, const QString& note, QByteArray& pin) {
      ++asked;
      askedLabel = label;
      askedNote = note;
      pin = answer.toUtf8();
      return !cancel;
    });
    answer = token.pin;
    plovit::ProcessRunning = true;
  }
  void TearDown() override {
    SignTokenSetPinPrompt({});
    SignTokenSetModule({});
    SignApiClose();
    plovit::ProcessRunning = false;
    qunsetenv("PLOVIT_P11SPY_REAL");
    qunsetenv("PLOVIT_P11SPY_LOG");
    qunsetenv("PLOVIT_P11SPY_REMOVE_AFTER");
    qunsetenv("PLOVIT_P11SPY_FLAGS");
    qunsetenv("PLOVIT_P11SPY_PADPIN");
  }
  // The spy module in front of a copy of SoftHSM (an instance of its own),
  // named as the user's module in the options.
  void UseSpy() {
    const QString copy = dir.path() + "/softhsm-copy.so";
    ASSERT_TRUE(QFile::copy(pt::SoftHsmModule(), copy));
    qputenv("PLOVIT_P11SPY_REAL", QFile::encodeName(copy));
    spyLog = dir.path() + "/spy.log";
    qputenv("PLOVIT_P11SPY_LOG", QFile::encodeName(spyLog));
    SignTokenSetModule(QStringLiteral(PLOVIT_P11SPY));
  }
  QStringList Pdfs(int n) {
    QStringList r;
    for (int i = 1; i <= n; ++i) {
      r << dir.path() + QStringLiteral("/doc%1.pdf").arg(i);
      pdftest::MakePdf(r.back(), {QStringLiteral("Pagina %1").arg(i)});
    }
    return r;
  }
  QString NameOf(const QString& cn) {
    QStringList names;
    FillCertNames(&names);
    for (const QString& n : names)
      if (n.startsWith(cn + " (")) return n;
    return {};
  }

  QTemporaryDir dir;
  pt::TSoftToken token;
  TPersSignInfo pers;
  TDocsSignInfo docs;
  QString answer, askedLabel, askedNote, spyLog;
  bool cancel = false;
  int asked = 0;
};

TEST_F(SignTokenTest, CertificatesListedWithStableNamesAndTexts) {
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("rsa", "01", QStringLiteral("Țăranu Ștefan"), false, -1, 365));
  ASSERT_TRUE(token.AddCert("ec", "02", QStringLiteral("Ștefan Țăranu EC"), true, -1, 365));
  QStringList first, second;
  FillCertNames(&first);
  FillCertNames(&second);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(first.contains(QStringLiteral("Țăranu Ștefan (Token Test)"))) << first.join('|').toStdString();
  EXPECT_TRUE(first.contains(QStringLiteral("Ștefan Țăranu EC (Token Test)"))) << first.join('|').toStdString();
  int no = -1;
  QString text;
  const QString t = QString::fromUtf8(ReadCertTextToken(QStringLiteral("Țăranu Ștefan (Token Test)"), 1, no, text));
  EXPECT_TRUE(t.startsWith(QStringLiteral("CN=Țăranu Ștefan; CN=Țăranu Ștefan; "))) << t.toStdString();
  EXPECT_TRUE(t.endsWith(QStringLiteral("; Token: Token Test"))) << t.toStdString();
  // Nothing is asked for listing: the PIN waits for a signing run.
  EXPECT_EQ(asked, 0);
}

TEST_F(SignTokenTest, BatchSignedOnTheTokenWithRsaAndEcKeysAndOnePin) {
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("rsa", "01", QStringLiteral("Țăranu Ștefan"), false, -1, 365));
  ASSERT_TRUE(token.AddCert("ec", "02", QStringLiteral("Ștefan Țăranu EC"), true, -1, 365));
  for (const char* which : {"rsa", "ec"}) {
    SCOPED_TRACE(which);
    const bool ec = QLatin1String(which) == QLatin1String("ec");
    pers.CertName = NameOf(ec ? QStringLiteral("Ștefan Țăranu EC") : QStringLiteral("Țăranu Ștefan"));
    ASSERT_FALSE(pers.CertName.isEmpty());
    asked = 0;
    const QStringList files = Pdfs(3);
    int no = -1;
    QString text;
    ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text)) << no << text.toStdString();
    {
      TPdfSign s(pers, docs, nullptr);
      ASSERT_FALSE(s.HasError()) << s.ErrorNo() << s.ErrorStr().toStdString();
      for (const QString& f : files) s.AddPdfFile(f, tdsAlteDoc);
      EXPECT_EQ(s.SignFiles(), 3);
      EXPECT_TRUE(s.NotSigned().isEmpty());
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(askedLabel, QStringLiteral("Token Test"));
    for (const QString& f : files) {
      EXPECT_EQ(TokenValidSignatures(f), 1) << f.toStdString();
      QString why;
      EXPECT_TRUE(pt::OpensslVerifiesPdf(f, token.dir + '/' + which + ".crt", dir.path(), &why)) << why.toStdString();
    }
  }
}

TEST_F(SignTokenTest, WrongPinSaidWithTheTriesLeftAndNeverTriedAgain) {
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("rsa", "01", QStringLiteral("Țăranu Ștefan"), false, -1, 365));
  UseSpy();
  pers.CertName = NameOf(QStringLiteral("Țăranu Ștefan"));
  ASSERT_FALSE(pers.CertName.isEmpty());
  const QStringList files = Pdfs(2);
  const QByteArray before = TokenFileHash(files[0]);
  answer = QStringLiteral("000000");
  int no = -1;
  QString text;
  ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text)) << no << text.toStdString();
  {
    TPdfSign s(pers, docs, nullptr);
    EXPECT_TRUE(s.HasError());
    EXPECT_EQ(s.ErrorNo(), 0);
    EXPECT_TRUE(s.ErrorStr().contains(QStringLiteral("greşit"))) << s.ErrorStr().toStdString();
    // SoftHSM reports the count low after a wrong PIN.
    EXPECT_TRUE(s.ErrorStr().contains(QStringLiteral("puţine încercări"))) << s.ErrorStr().toStdString();
    for (const QString& f : files) s.AddPdfFile(f, tdsAlteDoc);
    EXPECT_EQ(s.SignFiles(), 0);
  }
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(pt::SpyLog(spyLog), QStringList{QStringLiteral("login")});
  EXPECT_EQ(TokenFileHash(files[0]), before);
  // The next run says the tries are low before the PIN is given.
  answer = token.pin;
  ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text));
  {
    TPdfSign s(pers, docs, nullptr);
    EXPECT_FALSE(s.HasError()) << s.ErrorStr().toStdString();
  }
  EXPECT_TRUE(askedNote.contains(QStringLiteral("puţine încercări"))) << askedNote.toStdString();
}

TEST_F(SignTokenTest, TokenRemovedAfterTheThirdOfFiveFiles) {
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("rsa", "01", QStringLiteral("Țăranu Ștefan"), false, -1, 365));
  UseSpy();
  qputenv("PLOVIT_P11SPY_REMOVE_AFTER", "3");
  pers.CertName = NameOf(QStringLiteral("Țăranu Ștefan"));
  const QStringList files = Pdfs(5);
  const QByteArray h4 = TokenFileHash(files[3]), h5 = TokenFileHash(files[4]);
  int no = -1;
  QString text;
  ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text)) << no << text.toStdString();
  {
    TPdfSign s(pers, docs, nullptr);
    ASSERT_FALSE(s.HasError()) << s.ErrorStr().toStdString();
    for (const QString& f : files) s.AddPdfFile(f, tdsAlteDoc);
    EXPECT_EQ(s.SignFiles(), 3);
    EXPECT_TRUE(s.HasError());
    EXPECT_TRUE(s.ErrorStr().contains(QStringLiteral("scos"))) << s.ErrorStr().toStdString();
    EXPECT_EQ(s.NotSigned(), (QStringList{files[3], files[4]}));
  }
  EXPECT_FALSE(SignPdfReady);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(TokenValidSignatures(files[i]), 1);
    EXPECT_TRUE(pt::OpensslVerifiesPdf(files[i], token.dir + "/rsa.crt", dir.path()));
  }
  EXPECT_EQ(TokenFileHash(files[3]), h4);
  EXPECT_EQ(TokenFileHash(files[4]), h5);
  EXPECT_TRUE(QDir(dir.path()).entryList({"*.pdf.*", ".*.pdf*"}, QDir::Files | QDir::Hidden).isEmpty());
}

// The refusals before anything is signed: each with its number or text.
TEST_F(SignTokenTest, RefusalsBeforeSigning) {
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("old", "01", QStringLiteral("Țăranu Ștefan Vechi"), false, -30, -1));
  ASSERT_TRUE(token.AddCert("enc", "02", QStringLiteral("Țăranu Ștefan Cifrare"), false, -1, 365,
                            "critical,keyEncipherment"));
  ASSERT_TRUE(token.AddCert("other", "03", QStringLiteral("Pop Ion"), false, -1, 365));
  ASSERT_TRUE(token.AddCert("nokey", "04", QStringLiteral("Țăranu Ștefan Fără Cheie"), false, -1, 365, nullptr,
                            false));
  const struct {
    const char* cn;
    int no;
  } cases[] = {{"Țăranu Ștefan Vechi", 9}, {"Țăranu Ștefan Cifrare", 9}, {"Pop Ion", 10}};
  for (const auto& c : cases) {
    pers.CertName = NameOf(QString::fromUtf8(c.cn));
    ASSERT_FALSE(pers.CertName.isEmpty()) << c.cn;
    int no = -1;
    QString text;
    EXPECT_FALSE(CheckSignSettings(pers, kPerson, no, text)) << c.cn;
    EXPECT_EQ(no, c.no) << c.cn;
    EXPECT_FALSE(SignPdfReady);
  }
  int no = -1;
  QString text;
  // A name no device holds.
  pers.CertName = QStringLiteral("Nimeni (Token Test)");
  EXPECT_FALSE(CheckSignSettings(pers, kPerson, no, text));
  EXPECT_EQ(no, 9);
  // A certificate without its key: the run stops at the login, said.
  pers.CertName = NameOf(QStringLiteral("Țăranu Ștefan Fără Cheie"));
  ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text)) << no << text.toStdString();
  {
    TPdfSign s(pers, docs, nullptr);
    EXPECT_TRUE(s.HasError());
    EXPECT_TRUE(s.ErrorStr().contains(QStringLiteral("cheia privată"))) << s.ErrorStr().toStdString();
  }
  // The PIN not given: no refusal text, as a cancelled PFX password.
  cancel = true;
  pers.CertName = NameOf(QStringLiteral("Țăranu Ștefan Vechi"));
  ASSERT_TRUE(token.AddCert("good", "05", QStringLiteral("Țăranu Ștefan Bun"), false, -1, 365));
  pers.CertName = NameOf(QStringLiteral("Țăranu Ștefan Bun"));
  ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text)) << no << text.toStdString();
  {
    TPdfSign s(pers, docs, nullptr);
    EXPECT_TRUE(s.HasError());
    EXPECT_EQ(s.ErrorNo(), -1);
    EXPECT_TRUE(s.ErrorStr().isEmpty());
  }
}

TEST_F(SignTokenTest, NoTokenAndAMissingModule) {
  // No token at all in the store: message 3042's number.
  pers.CertName = QStringLiteral("Țăranu Ștefan (Token Test)");
  int no = -1;
  QString text;
  EXPECT_FALSE(CheckSignSettings(pers, kPerson, no, text));
  EXPECT_EQ(no, 8);
  QStringList names = {QStringLiteral("left")};
  FillCertNames(&names);
  EXPECT_EQ(names, QStringList{QStringLiteral("left")});  // nothing found: the list stays
  // The module named in the options is not there: said by its name.
  const QString missing = dir.path() + "/nu-exista/modul.so";
  SignTokenSetModule(missing);
  EXPECT_FALSE(CheckSignSettings(pers, kPerson, no, text));
  EXPECT_EQ(no, 0);
  EXPECT_TRUE(text.contains(missing)) << text.toStdString();
  // A relative name is not looked for along any search path.
  SignTokenSetModule(QStringLiteral("libsofthsm2.so"));
  EXPECT_FALSE(CheckSignSettings(pers, kPerson, no, text));
  EXPECT_EQ(no, 0);
  EXPECT_TRUE(text.contains(QStringLiteral("calea lui completă"))) << text.toStdString();
}

// What the device says of its PIN: locked (no login tried, said as locked),
// one try left (said before the PIN is given), a PIN pad (no PIN asked by
// the program, the login made on the pad).
TEST_F(SignTokenTest, TheDevicePinStatesAndItsOwnPinPad) {
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("rsa", "01", QStringLiteral("Țăranu Ștefan"), false, -1, 365));
  UseSpy();
  pers.CertName = NameOf(QStringLiteral("Țăranu Ștefan"));
  ASSERT_FALSE(pers.CertName.isEmpty());
  const struct {
    CK_FLAGS flags;
    bool signs;
    int asks;
    const char* said;  // in the error text, or in the note before the PIN
    const char* login;
  } cases[] = {
      {CKF_USER_PIN_LOCKED, false, 0, "este blocat", nullptr},
      {CKF_USER_PIN_FINAL_TRY, true, 1, "o singură încercare", "login"},
      {CKF_PROTECTED_AUTHENTICATION_PATH, true, 0, nullptr, "login-pad"},
  };
  qputenv("PLOVIT_P11SPY_PADPIN", token.pin.toUtf8());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flags);
    QFile::remove(spyLog);
    qputenv("PLOVIT_P11SPY_FLAGS", QByteArray::number(qulonglong(c.flags)));
    asked = 0;
    askedNote.clear();
    const QStringList files = Pdfs(1);
    int no = -1;
    QString text;
    ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text)) << no << text.toStdString();
    TPdfSign s(pers, docs, nullptr);
    EXPECT_EQ(s.HasError(), !c.signs) << s.ErrorStr().toStdString();
    s.AddPdfFile(files[0], tdsAlteDoc);
    EXPECT_EQ(s.SignFiles(), c.signs ? 1 : 0);
    EXPECT_EQ(asked, c.asks);
    if (c.said) {
      EXPECT_TRUE((s.ErrorStr() + askedNote).contains(QString::fromUtf8(c.said)))
          << s.ErrorStr().toStdString() << askedNote.toStdString();
    }
    const QStringList log = pt::SpyLog(spyLog).filter(QStringLiteral("login"));
    EXPECT_EQ(log, c.login ? QStringList{QString::fromLatin1(c.login)} : QStringList());
  }
}

}  // namespace
