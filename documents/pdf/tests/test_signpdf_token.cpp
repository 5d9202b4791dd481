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
#include <QElapsedTimer>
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
    qunsetenv("PLOVIT_P11SPY_HANG_AFTER");
    qunsetenv("PLOVIT_P11SPY_HANG_FILE");
    SignTokenSetTimeLimit(30000);
    SignTokenSetChoice({}, {});
    SignTokenSetPadNotice({});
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
  ASSERT_TRUE(token.AddCert("ec", "02", QStringLiteral("Ștefan Țăranu"), true, -1, 365));
  QStringList first, second;
  FillCertNames(&first);
  FillCertNames(&second);
  EXPECT_EQ(first, second);
  EXPECT_TRUE(first.contains(QStringLiteral("Țăranu Ștefan (Token Test)"))) << first.join('|').toStdString();
  EXPECT_TRUE(first.contains(QStringLiteral("Ștefan Țăranu (Token Test)"))) << first.join('|').toStdString();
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
  ASSERT_TRUE(token.AddCert("ec", "02", QStringLiteral("Ștefan Țăranu"), true, -1, 365));
  for (const char* which : {"rsa", "ec"}) {
    SCOPED_TRACE(which);
    const bool ec = QLatin1String(which) == QLatin1String("ec");
    pers.CertName = NameOf(ec ? QStringLiteral("Ștefan Țăranu") : QStringLiteral("Țăranu Ștefan"));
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
  ASSERT_TRUE(token.AddCert("old", "01", QStringLiteral("Vechi Ion"), false, -30, -1));
  ASSERT_TRUE(token.AddCert("soon", "06", QStringLiteral("Viitor Ion"), false, 5, 365));
  ASSERT_TRUE(token.AddCert("enc", "02", QStringLiteral("Cifrare Ion"), false, -1, 365, "critical,keyEncipherment"));
  ASSERT_TRUE(token.AddCert("other", "03", QStringLiteral("Pop Ion"), false, -1, 365));
  ASSERT_TRUE(token.AddCert("nokey", "04", QStringLiteral("Țăranu Ștefan"), false, -1, 365, nullptr, false));
  // Each refusal says why: expired, not yet valid, not for signing, another
  // person.
  const struct {
    const char* cn;
    const char* person;
    int no;
    const char* said;
  } cases[] = {{"Vechi Ion", "Ion Vechi", 0, "a expirat la"},
               {"Viitor Ion", "Ion Viitor", 0, "nu este încă valabil"},
               {"Cifrare Ion", "Ion Cifrare", 0, "nu este destinat semnăturii"},
               {"Pop Ion", "Ştefan Ţăranu", 10, "Pop Ion"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cn);
    pers.CertName = NameOf(QString::fromUtf8(c.cn));
    ASSERT_FALSE(pers.CertName.isEmpty());
    int no = -1;
    QString text;
    EXPECT_FALSE(CheckSignSettings(pers, QString::fromUtf8(c.person), no, text));
    EXPECT_EQ(no, c.no);
    EXPECT_TRUE(text.contains(QString::fromUtf8(c.said))) << text.toStdString();
    EXPECT_FALSE(SignPdfReady);
  }
  int no = -1;
  QString text;
  // A name no device holds.
  pers.CertName = QStringLiteral("Nimeni (Token Test)");
  EXPECT_FALSE(CheckSignSettings(pers, kPerson, no, text));
  EXPECT_EQ(no, 9);
  // A certificate without its key (the device hides its keys until the
  // login): the run stops at the login, said.
  pers.CertName = NameOf(QStringLiteral("Țăranu Ștefan"));
  ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text)) << no << text.toStdString();
  {
    TPdfSign s(pers, docs, nullptr);
    EXPECT_TRUE(s.HasError());
    EXPECT_TRUE(s.ErrorStr().contains(QStringLiteral("cheia privată"))) << s.ErrorStr().toStdString();
  }
}

// The PIN not given: said as cancelled, not as settings to check, and no
// login is tried. An empty answer is asked again and never reaches the
// device: its count of failed logins stays at nothing.
TEST_F(SignTokenTest, ACancelledOrEmptyPinIsNeverSent) {
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("rsa", "01", QStringLiteral("Țăranu Ștefan"), false, -1, 365));
  UseSpy();
  pers.CertName = NameOf(QStringLiteral("Țăranu Ștefan"));
  ASSERT_FALSE(pers.CertName.isEmpty());
  const QStringList files = Pdfs(1);
  for (bool cancelled : {true, false}) {
    SCOPED_TRACE(cancelled ? "cancelled" : "empty");
    cancel = cancelled;
    answer.clear();
    asked = 0;
    int no = -1;
    QString text;
    ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text)) << no << text.toStdString();
    TPdfSign s(pers, docs, nullptr);
    EXPECT_TRUE(s.HasError());
    EXPECT_EQ(s.ErrorNo(), 0);
    EXPECT_TRUE(s.ErrorStr().contains(QStringLiteral("anulată"))) << s.ErrorStr().toStdString();
    EXPECT_EQ(asked, cancelled ? 1 : 3);
    if (!cancelled) {
      EXPECT_TRUE(askedNote.contains(QStringLiteral("gol"))) << askedNote.toStdString();
    }
    s.AddPdfFile(files[0], tdsAlteDoc);
    EXPECT_EQ(s.SignFiles(), 0);
  }
  EXPECT_TRUE(pt::SpyLog(spyLog).filter(QStringLiteral("login")).isEmpty()) << pt::SpyLog(spyLog).join('|').toStdString();
  // The device's own count: no failed login reported.
  const auto r = pt::Run("pkcs11-tool", {"--module", pt::SoftHsmModule(), "-L"});
  ASSERT_EQ(r.exitCode, 0);
  const QString listing = QString::fromUtf8(r.out);
  EXPECT_TRUE(listing.contains(QStringLiteral("Token Test"))) << listing.toStdString();
  EXPECT_FALSE(listing.contains(QStringLiteral("count low"), Qt::CaseInsensitive)) << listing.toStdString();
  EXPECT_FALSE(listing.contains(QStringLiteral("final try"), Qt::CaseInsensitive)) << listing.toStdString();
  // A right PIN then signs, with no try spent before it.
  cancel = false;
  answer = token.pin;
  int no = -1;
  QString text;
  ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text));
  TPdfSign s(pers, docs, nullptr);
  EXPECT_FALSE(s.HasError()) << s.ErrorStr().toStdString();
  EXPECT_TRUE(askedNote.isEmpty()) << askedNote.toStdString();
}

// The person's check on the token road: a certificate whose subject holds
// the surveyor's words in its organisation, or as a longer name, is another
// person's, at signing and in the options' check of the choice; the
// surveyor's own passes both.
TEST_F(SignTokenTest, AnotherPersonsCertificateIsRefusedAtSigningAndInTheChoice) {
  ASSERT_TRUE(token.MakeToken());
  using Fields = pt::TSoftToken::TCertFields;
  Fields firm, longer, own;
  firm.subject = QStringList{"CN", "Ionescu Maria", "O", "SC Popescu Ion SRL"};
  longer.subject = QStringList{"CN", "Popescu Ionel"};
  own.subject = QStringList{"CN", "POPESCU ION", "O", "SC Topo SRL"};
  ASSERT_TRUE(token.AddCertOf("firm", "01", firm));
  ASSERT_TRUE(token.AddCertOf("longer", "02", longer));
  ASSERT_TRUE(token.AddCertOf("own", "03", own));
  const QString person = QStringLiteral("Popescu Ion");
  const struct {
    const char* cn;
    bool ok;
  } cases[] = {{"Ionescu Maria", false}, {"Popescu Ionel", false}, {"POPESCU ION", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cn);
    pers.CertName = NameOf(QString::fromUtf8(c.cn));
    ASSERT_FALSE(pers.CertName.isEmpty());
    int no = -1;
    QString text;
    pers.CertTextTKN = QString::fromUtf8(ReadCertTextToken(pers.CertName, 1, no, text));
    ASSERT_FALSE(pers.CertTextTKN.isEmpty());
    no = -1;
    EXPECT_EQ(CheckCertChoice(person, pers.CertName, {}, pers.CertTextTKN.toUtf8(), {}, tosTokenUSB, no, text), c.ok);
    EXPECT_EQ(no, c.ok ? -1 : 10) << text.toStdString();
    no = -1;
    EXPECT_EQ(CheckSignSettings(pers, person, no, text), c.ok);
    EXPECT_EQ(no, c.ok ? -1 : 10) << text.toStdString();
    if (c.ok) {
      const QStringList files = Pdfs(1);
      TPdfSign s(pers, docs, nullptr);
      s.AddPdfFile(files[0], tdsAlteDoc);
      EXPECT_EQ(s.SignFiles(), 1);
      EXPECT_TRUE(pt::OpensslVerifiesPdf(files[0], token.dir + "/own.crt", dir.path()));
    }
    SignPdfReady = false;
  }
  // The device pulled out: the choice is checked on its saved text, the
  // same way; the surveyor's own is left unchecked (no refusal).
  pers.CertName = NameOf(QStringLiteral("Ionescu Maria"));
  int no = -1;
  QString text;
  const QByteArray firmText = ReadCertTextToken(pers.CertName, 1, no, text);
  const QString ownName = NameOf(QStringLiteral("POPESCU ION"));
  const QByteArray ownText = ReadCertTextToken(ownName, 1, no, text);
  QDir(token.dir + "/tokens").removeRecursively();
  QDir().mkpath(token.dir + "/tokens");
  no = -1;
  EXPECT_FALSE(CheckCertChoice(person, pers.CertName, {}, firmText, {}, tosTokenUSB, no, text));
  EXPECT_EQ(no, 10);
  no = -1;
  EXPECT_FALSE(CheckCertChoice(person, ownName, {}, ownText, {}, tosTokenUSB, no, text));
  EXPECT_EQ(no, -1);
}

// Only the certificates whose key is on the device are listed (not the
// authorities'); the authorities there go into the signature, so that a
// verifier that trusts the root alone builds the path.
TEST_F(SignTokenTest, AuthoritiesAreNotListedAndTheirChainGoesIntoTheSignature) {
  ASSERT_TRUE(token.MakeToken());
  using Fields = pt::TSoftToken::TCertFields;
  Fields root, sub, leaf;
  root.subject = QStringList{"CN", "Autoritate Radacina", "O", "CA Test"};
  root.ca = true;
  root.withKey = false;
  sub.subject = QStringList{"CN", "Autoritate Intermediara", "O", "CA Test"};
  sub.ca = true;
  sub.withKey = false;
  sub.issuer = "root";
  leaf.subject = QStringList{"CN", "Țăranu Ștefan", "O", "SC Topo SRL"};
  leaf.issuer = "sub";
  ASSERT_TRUE(token.AddCertOf("root", "0a", root));
  ASSERT_TRUE(token.AddCertOf("sub", "0b", sub));
  ASSERT_TRUE(token.AddCertOf("leaf", "0c", leaf));
  QStringList names;
  FillCertNames(&names);
  EXPECT_EQ(names, QStringList{QStringLiteral("Țăranu Ștefan (Token Test)")});
  pers.CertName = names.value(0);
  const QStringList files = Pdfs(1);
  int no = -1;
  QString text;
  ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text)) << no << text.toStdString();
  {
    TPdfSign s(pers, docs, nullptr);
    s.AddPdfFile(files[0], tdsAlteDoc);
    EXPECT_EQ(s.SignFiles(), 1);
  }
  QString why;
  EXPECT_TRUE(pt::OpensslVerifiesPdf(files[0], token.dir + "/root.crt", dir.path(), &why)) << why.toStdString();
  EXPECT_EQ(TokenValidSignatures(files[0]), 1);
}

// A renewal beside its expired namesake: both listed with the end of their
// validity; a choice made by the old name finds the one it was made on (its
// text), signs when that is the valid one, and when it is the expired one
// says that a valid one of the person is on the device.
TEST_F(SignTokenTest, ARenewalBesideItsExpiredNamesake) {
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("new", "02", QStringLiteral("Țăranu Ștefan"), false, -1, 365));
  // The choice made while the renewal was alone on the device.
  pers.CertName = NameOf(QStringLiteral("Țăranu Ștefan"));
  ASSERT_EQ(pers.CertName, QStringLiteral("Țăranu Ștefan (Token Test)"));
  int no = -1;
  QString text;
  pers.CertTextTKN = QString::fromUtf8(ReadCertTextToken(pers.CertName, 1, no, text));
  // The expired one comes back beside it.
  ASSERT_TRUE(token.AddCert("old", "01", QStringLiteral("Țăranu Ștefan"), false, -400, -1));
  QStringList names;
  FillCertNames(&names);
  ASSERT_EQ(names.size(), 2);
  for (const QString& n : names) EXPECT_TRUE(n.startsWith(QStringLiteral("Țăranu Ștefan (Token Test) — valabil până la"))) << n.toStdString();
  EXPECT_NE(names[0], names[1]);
  no = -1;
  ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text)) << no << text.toStdString();
  const QStringList files = Pdfs(1);
  {
    TPdfSign s(pers, docs, nullptr);
    ASSERT_FALSE(s.HasError()) << s.ErrorStr().toStdString();
    s.AddPdfFile(files[0], tdsAlteDoc);
    EXPECT_EQ(s.SignFiles(), 1);
  }
  QString why;
  EXPECT_TRUE(pt::OpensslVerifiesPdf(files[0], token.dir + "/new.crt", dir.path(), &why)) << why.toStdString();
  // The name listed now for the renewal signs too.
  for (const QString& n : names) {
    int k = -1;
    QString t;
    if (!QString::fromUtf8(ReadCertTextToken(n, 1, k, t)).contains(QStringLiteral("Serie: 102"))) continue;
    pers.CertName = n;
    pers.CertTextTKN = QString::fromUtf8(ReadCertTextToken(n, 1, k, t));
    EXPECT_TRUE(CheckSignSettings(pers, kPerson, k, t)) << t.toStdString();
  }
  SignPdfReady = false;
  // A choice made on the old one, when it was alone and valid: refused as
  // expired, and the valid one named.
  for (const QString& n : names) {
    int k = -1;
    QString t;
    const QString oldText = QString::fromUtf8(ReadCertTextToken(n, 1, k, t));
    if (!oldText.contains(QStringLiteral("Serie: 101"))) continue;
    pers.CertName = QStringLiteral("Țăranu Ștefan (Token Test)");
    pers.CertTextTKN = oldText;
    k = -1;
    EXPECT_FALSE(CheckSignSettings(pers, kPerson, k, t));
    EXPECT_EQ(k, 0);
    EXPECT_TRUE(t.contains(QStringLiteral("a expirat")) && t.contains(QStringLiteral("certificat valabil")))
        << t.toStdString();
    k = -1;
    EXPECT_FALSE(CheckCertChoice(kPerson, pers.CertName, {}, oldText.toUtf8(), {}, tosTokenUSB, k, t));
    EXPECT_EQ(k, 0);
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
  // The pad is said while the device waits for it, and taken away after.
  QStringList pad;
  SignTokenSetPadNotice([&pad](const QString& label, bool show) { pad << (show ? "show " : "hide ") + label; });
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
  SignTokenSetPadNotice({});
  EXPECT_EQ(pad, (QStringList{QStringLiteral("show Token Test"), QStringLiteral("hide Token Test")}));
}

// The device's files gone in the middle of a run (its key with them): said
// as the device gone, not as a code.
TEST_F(SignTokenTest, TheDeviceGoneMidRunIsSaidAsGone) {
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("rsa", "01", QStringLiteral("Țăranu Ștefan"), false, -1, 365));
  pers.CertName = NameOf(QStringLiteral("Țăranu Ștefan"));
  const QStringList files = Pdfs(2);
  int no = -1;
  QString text;
  ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text)) << no << text.toStdString();
  TPdfSign s(pers, docs, nullptr);
  ASSERT_FALSE(s.HasError()) << s.ErrorStr().toStdString();
  EXPECT_TRUE(s.SignFile(files[0], tdsAlteDoc));
  QDir(token.dir + "/tokens").removeRecursively();
  const QByteArray before = TokenFileHash(files[1]);
  EXPECT_FALSE(s.SignFile(files[1], tdsAlteDoc));
  EXPECT_TRUE(s.HasError());
  EXPECT_EQ(TokenFileHash(files[1]), before);
  if (s.HasError()) {
    EXPECT_TRUE(s.ErrorStr().contains(QStringLiteral("scos din portul USB"))) << s.ErrorStr().toStdString();
  }
}

// A device whose signature does not return: the run ends within the time
// limit with the device's own message, the files before it signed and whole,
// the rest named, none half written.
TEST_F(SignTokenTest, ADeviceThatDoesNotAnswerEndsTheRunInTime) {
  ASSERT_TRUE(token.MakeToken());
  ASSERT_TRUE(token.AddCert("rsa", "01", QStringLiteral("Țăranu Ștefan"), false, -1, 365));
  UseSpy();
  const QString hang = dir.path() + "/hang";
  QFile(hang).open(QIODevice::WriteOnly);
  qputenv("PLOVIT_P11SPY_HANG_AFTER", "2");
  qputenv("PLOVIT_P11SPY_HANG_FILE", QFile::encodeName(hang));
  SignTokenSetTimeLimit(1500);
  pers.CertName = NameOf(QStringLiteral("Țăranu Ștefan"));
  const QStringList files = Pdfs(4);
  const QByteArray h3 = TokenFileHash(files[2]), h4 = TokenFileHash(files[3]);
  int no = -1;
  QString text;
  ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text)) << no << text.toStdString();
  QElapsedTimer t;
  t.start();
  {
    TPdfSign s(pers, docs, nullptr);
    ASSERT_FALSE(s.HasError()) << s.ErrorStr().toStdString();
    for (const QString& f : files) s.AddPdfFile(f, tdsAlteDoc);
    EXPECT_EQ(s.SignFiles(), 2);
    EXPECT_TRUE(s.HasError());
    EXPECT_TRUE(s.ErrorStr().contains(QStringLiteral("nu a răspuns în 2 secunde"))) << s.ErrorStr().toStdString();
    EXPECT_EQ(s.NotSigned(), (QStringList{files[2], files[3]}));
    EXPECT_EQ(s.NotSignedWhy().size(), 2);
  }
  EXPECT_LT(t.elapsed(), 20000);
  for (int i = 0; i < 2; ++i) EXPECT_TRUE(pt::OpensslVerifiesPdf(files[i], token.dir + "/rsa.crt", dir.path()));
  EXPECT_EQ(TokenFileHash(files[2]), h3);
  EXPECT_EQ(TokenFileHash(files[3]), h4);
  EXPECT_TRUE(pt::SpyLog(spyLog).contains(QStringLiteral("hang")));
  // The device answers at last: the call given up ends, touching nothing.
  QFile::remove(hang);
  EXPECT_TRUE(SignTokenSettle(10000));
}

}  // namespace
