// The signer of PDF files: the interface records, the check before a run and
// its error numbers, invisible and visible signatures checked by pdfsig,
// qpdf --check, pdftotext and pdftoppm.
#include "PdfFixtures.h"
#include "SignPdfObj.h"

#include "ProcessFlag.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

using namespace plovit::documents;
namespace pt = plovit::test;

namespace {

const QString kSubjectCN = QStringLiteral("Țăranu Ștefan Îon Âna");
// The same person: cedilla forms, no circumflex, another word order.
const QString kPerson = QStringLiteral("Ştefan Ţăranu Ion Ana");
const QString kPassword = QStringLiteral("Parolă-șț1");

// A key and a certificate valid from `fromDays` to `toDays` (days from now),
// written as PEM files NAME.key and NAME.crt.
void MakeKeyAndCert(const QString& dir, const QString& name, int fromDays, int toDays) {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  X509* c = X509_new();
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), 7);
  X509_gmtime_adj(X509_getm_notBefore(c), long(fromDays) * 86400);
  X509_gmtime_adj(X509_getm_notAfter(c), long(toDays) * 86400);
  X509_set_pubkey(c, key);
  X509_NAME* nm = X509_get_subject_name(c);
  const QByteArray cn = kSubjectCN.toUtf8();
  X509_NAME_add_entry_by_txt(nm, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn.constData()), -1,
                             -1, 0);
  X509_NAME_add_entry_by_txt(nm, "O", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>("Cadastru"), -1, -1, 0);
  X509_set_issuer_name(c, nm);
  X509_sign(c, key, EVP_sha256());
  FILE* f = std::fopen(QFile::encodeName(dir + '/' + name + ".key").constData(), "w");
  PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  f = std::fopen(QFile::encodeName(dir + '/' + name + ".crt").constData(), "w");
  PEM_write_X509(f, c);
  std::fclose(f);
  X509_free(c);
  EVP_PKEY_free(key);
}

// A key and a certificate of the subject's fields ("CN", "O", "GN", "SN"
// and their values, in order), valid for a year, as NAME.key and NAME.crt.
void MakeKeyAndCertOf(const QString& dir, const QString& name, const QStringList& subject) {
  EVP_PKEY* key = EVP_RSA_gen(2048);
  X509* c = X509_new();
  X509_set_version(c, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(c), 9);
  X509_gmtime_adj(X509_getm_notBefore(c), -86400);
  X509_gmtime_adj(X509_getm_notAfter(c), 365L * 86400);
  X509_set_pubkey(c, key);
  X509_NAME* nm = X509_get_subject_name(c);
  for (int i = 0; i + 1 < subject.size(); i += 2) {
    const QByteArray v = subject[i + 1].toUtf8();
    X509_NAME_add_entry_by_txt(nm, subject[i].toLatin1().constData(), MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>(v.constData()), -1, -1, 0);
  }
  X509_set_issuer_name(c, nm);
  X509_sign(c, key, EVP_sha256());
  FILE* f = std::fopen(QFile::encodeName(dir + '/' + name + ".key").constData(), "w");
  PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  f = std::fopen(QFile::encodeName(dir + '/' + name + ".crt").constData(), "w");
  PEM_write_X509(f, c);
  std::fclose(f);
  X509_free(c);
  EVP_PKEY_free(key);
}

// NAME.key and NAME.crt packed into OUT.pfx by the openssl program, with the
// password and the protection its arguments ask for.
QString PackPfx(const QString& dir, const QString& name, const QString& out, const QString& password,
                const QStringList& args = {}) {
  const QString pfx = dir + '/' + out + ".pfx";
  const auto r = pt::Run("openssl", QStringList{"pkcs12", "-export", "-inkey", dir + '/' + name + ".key", "-in",
                                                dir + '/' + name + ".crt", "-out", pfx, "-passout",
                                                "pass:" + password} +
                                        args);
  EXPECT_EQ(r.exitCode, 0) << r.err.constData();
  return pfx;
}

QString MakePfx(const QString& dir, const QString& name, int fromDays, int toDays) {
  MakeKeyAndCert(dir, name, fromDays, toDays);
  return PackPfx(dir, name, name, kPassword);
}

struct Signatures {
  int count = 0, valid = 0;
  bool lastTotal = false;
  QString text;
};
Signatures PdfSig(const QString& file) {
  Signatures s;
  s.text = pdftest::Tool("pdfsig", {file});
  s.count = int(s.text.count(QStringLiteral("Signature #")));
  s.valid = int(s.text.count(QStringLiteral("Signature Validation: Signature is Valid.")));
  const int lastAt = int(s.text.lastIndexOf(QStringLiteral("Signature #")));
  s.lastTotal = lastAt >= 0 && s.text.indexOf(QStringLiteral("- Total document signed"), lastAt) > 0;
  return s;
}

bool QpdfClean(const QString& file) {
  const auto r = pt::Run("qpdf", {"--check", file});
  return r.exitCode == 0 && !r.out.contains("WARNING");
}

class SignPdfTest : public ::testing::Test {
 protected:
  void SetUp() override {
    PLOVIT_REQUIRE_TOOL("openssl");
    PLOVIT_REQUIRE_TOOL("pdfsig");
    PLOVIT_REQUIRE_TOOL("qpdf");
    PLOVIT_REQUIRE_TOOL("pdftotext");
    ASSERT_TRUE(dir.isValid());
    pfx = MakePfx(dir.path(), "good", -1, 365);
    pers.Init();
    pers.TypeOperSign = tosFilePFX;
    pers.FilePFX = pfx;
    pers.CertTextPFX = QStringLiteral("x");
    InitSignatureFieldsOptions(docs);
    for (auto& d : docs.DatePosSignInfo) d.TypeSign = tsInvisible;
    SetAskPasswordDlg([this](const QString& user, QString& pw) {
      askedUser = user;
      pw = answer;
      return !cancel;
    });
    answer = kPassword;
    plovit::ProcessRunning = true;
  }
  void TearDown() override {
    SetAskPasswordDlg({});
    plovit::ProcessRunning = false;
  }
  QString Pdf(const QString& name, const QStringList& pages) {
    const QString f = dir.path() + '/' + name;
    pdftest::MakePdf(f, pages);
    return f;
  }
  // Checks the settings and signs the files with the kind's placement.
  int SignAll(const QStringList& files, TTypeDocSign kind) {
    int no = -1;
    QString text;
    EXPECT_TRUE(CheckSignSettings(pers, kPerson, no, text)) << no << text.toStdString();
    TPdfSign s(pers, docs, nullptr);
    EXPECT_FALSE(s.HasError()) << s.ErrorNo() << s.ErrorStr().toStdString();
    for (const QString& f : files) s.AddPdfFile(f, kind);
    return s.SignFiles();
  }

  QTemporaryDir dir;
  QString pfx;
  TPersSignInfo pers;
  TDocsSignInfo docs;
  QString answer, askedUser, askedPerson;
  bool cancel = false;
};

TEST(SignPdfRecords, TextsCutToTheirArraysAndBooleansAsWritten) {
  TPersSignInfo p;
  p.Init();
  p.CertName = QString(300, QChar(u'ș'));
  p.FilePFX = QString(2000, 'f');
  p.LabelName = QString(40, 'L');
  p.AddHour = false;
  p.FontText.IsBold = true;
  const TPersSign ps = GetPersSign(p);
  EXPECT_EQ(QString::fromUtf16(ps.CertName), QString(255, QChar(u'ș')));
  EXPECT_EQ(QString::fromUtf16(ps.FilePFX).size(), 1023);
  EXPECT_EQ(QString::fromUtf16(ps.LabelName).size(), 31);
  EXPECT_EQ(ps.UseCurrTime, -1);
  EXPECT_EQ(ps.AddHour, 0);
  EXPECT_EQ(ps.FontIsBold, 1);
  EXPECT_EQ(ps.FontSize, 11);
  TDatePosSignInfo d;
  d.FindText1 = QString(200, 'a');
  d.ForceSetPos = true;
  d.TypeAlignPos = tapBottomRight;
  const TDatePosSign ds = GetDatePosSign(d);
  EXPECT_EQ(QString::fromUtf16(ds.FindText1).size(), 127);
  EXPECT_EQ(ds.ForceSetPos, -1);
  EXPECT_EQ(ds.TypeAlignPos, 8);
  EXPECT_EQ(TPdfSign::KindFromCode("pad"), tdsPAD);
  EXPECT_EQ(TPdfSign::KindFromCode("Rc"), tdsRegCad);
  EXPECT_EQ(TPdfSign::KindFromCode("XY"), tdsAlteDoc);
  EXPECT_EQ(TPdfSign::KindFromCode(""), tdsAlteDoc);
}

TEST_F(SignPdfTest, InvisibleSignaturesValidOverTheWholeFileAndASecondKeepsTheFirst) {
  const QString a = Pdf("a.pdf", {"Pagina unu", "Pagina doi"});
  // A file whose cross references are a stream gets a stream section too.
  const QString b = dir.path() + "/b.pdf";
  ASSERT_EQ(pt::Run("qpdf", {"--object-streams=generate", a, b}).exitCode, 0);
  const QByteArray origA = pdftest::ReadAll(a), origB = pdftest::ReadAll(b);
  const QString textA = pdftest::Tool("pdftotext", {a, "-"});

  EXPECT_EQ(SignAll({a, b, a, dir.path() + "/missing.pdf"}, tdsAlteDoc), 2);
  EXPECT_EQ(askedUser, kPerson);
  EXPECT_FALSE(SignPdfReady);  // the signer's end clears it
  for (const auto& [file, orig] : {std::pair{a, origA}, std::pair{b, origB}}) {
    SCOPED_TRACE(file.toStdString());
    EXPECT_TRUE(pdftest::ReadAll(file).startsWith(orig));
    const Signatures s = PdfSig(file);
    EXPECT_EQ(s.count, 1) << s.text.toStdString();
    EXPECT_EQ(s.valid, 1) << s.text.toStdString();
    EXPECT_TRUE(s.lastTotal) << s.text.toStdString();
    EXPECT_TRUE(s.text.contains("adbe.pkcs7.detached"));
    EXPECT_TRUE(s.text.contains("SHA-256"));
    EXPECT_TRUE(s.text.contains(kSubjectCN)) << s.text.toStdString();
    EXPECT_TRUE(QpdfClean(file));
  }
  EXPECT_EQ(pdftest::Tool("pdftotext", {a, "-"}), textA);

  // A second signature: a field of its own name; the first stays valid.
  const QByteArray once = pdftest::ReadAll(a);
  EXPECT_EQ(SignAll({a}, tdsAlteDoc), 1);
  EXPECT_TRUE(pdftest::ReadAll(a).startsWith(once));
  const Signatures s2 = PdfSig(a);
  EXPECT_EQ(s2.count, 2);
  EXPECT_EQ(s2.valid, 2) << s2.text.toStdString();
  EXPECT_TRUE(s2.lastTotal);
  EXPECT_TRUE(QpdfClean(a));
  const QString fields = pdftest::Tool("qpdf", {"--json", "--json-key=acroform", a});
  EXPECT_TRUE(fields.contains("\"signature\"") && fields.contains("\"signature_2\"")) << fields.toStdString();

  // A byte changed inside the signed range is reported.
  QByteArray bytes = pdftest::ReadAll(b);
  const qsizetype at = bytes.indexOf("Pagina") >= 0 ? bytes.indexOf("Pagina") : 20;
  bytes[at + 1] = bytes[at + 1] == 'x' ? 'y' : 'x';
  bytes[20] = bytes[20] == '1' ? '2' : '1';
  QFile out(b);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(bytes);
  out.close();
  const Signatures bad = PdfSig(b);
  EXPECT_EQ(bad.valid, 0) << bad.text.toStdString();
}

TEST_F(SignPdfTest, CheckErrorsByNumber) {
  struct Case {
    const char* what;
    std::function<void()> setup;
    bool ok;
    int no;
    QString textHas;
  };
  const QString expired = MakePfx(dir.path(), "old", -30, -1);
  const QString notYet = MakePfx(dir.path(), "new", 5, 30);
  const QString garbage = dir.path() + "/garbage.pfx";
  QFile g(garbage);
  ASSERT_TRUE(g.open(QIODevice::WriteOnly));
  g.write("not a pfx");
  g.close();
  // A file cut short, a protection the program does not know (the AES-256
  // object identifier of a file without a MAC changed), no key, no certificate.
  const QString cut = dir.path() + "/cut.pfx", unknown = PackPfx(dir.path(), "good", "unknown", kPassword, {"-nomac"});
  {
    const QByteArray whole = pdftest::ReadAll(pfx);
    QFile c(cut);
    ASSERT_TRUE(c.open(QIODevice::WriteOnly));
    c.write(whole.left(whole.size() * 2 / 3));
    QByteArray bytes = pdftest::ReadAll(unknown);
    const QByteArray aes256 = QByteArray::fromHex("60864801650304012A");
    ASSERT_GE(bytes.indexOf(aes256), 0);
    bytes.replace(aes256, QByteArray::fromHex("60864801650304017F"));
    QFile u(unknown);
    ASSERT_TRUE(u.open(QIODevice::WriteOnly));
    u.write(bytes);
  }
  const QString noKey = PackPfx(dir.path(), "good", "nokey", kPassword, {"-nokeys"});
  const QString noCert = PackPfx(dir.path(), "good", "nocert", kPassword, {"-nocerts"});
  std::vector<Case> cases = {
      {"good", [] {}, true, -1, {}},
      {"damaged PFX", [&] { pers.FilePFX = cut; }, false, 0, QStringLiteral("deteriorat")},
      {"unknown protection", [&] { pers.FilePFX = unknown; }, false, 0, QStringLiteral("algoritm")},
      {"no key", [&] { pers.FilePFX = noKey; }, false, 0, QStringLiteral("cheia privată")},
      {"no certificate", [&] { pers.FilePFX = noCert; }, false, 0, QStringLiteral("nu conţine un certificat")},
      {"wrong password", [&] { answer = "nu"; }, false, 0, QStringLiteral("greşită")},
      {"cancelled", [&] { cancel = true; }, false, -1, {}},
      {"empty password for a file that has one", [&] { answer.clear(); }, false, 0, QStringLiteral("greşită")},
      {"no PFX named", [&] { pers.FilePFX.clear(); }, false, 6, {}},
      {"missing PFX", [&] { pers.FilePFX = dir.path() + "/nu.pfx"; }, false, 7, QStringLiteral("nu.pfx")},
      {"not a PFX", [&] { pers.FilePFX = garbage; }, false, 0, QStringLiteral("PKCS#12")},
      {"expired", [&] { pers.FilePFX = expired; }, false, 0, QStringLiteral("a expirat la")},
      {"not yet valid", [&] { pers.FilePFX = notYet; }, false, 0, QStringLiteral("nu este încă valabil")},
      {"person not in the certificate", [&] { askedPerson = QStringLiteral("Ion Popescu"); }, false, 10, kSubjectCN},
      {"no person", [&] { askedPerson = QStringLiteral("  "); }, false, 4, {}},
      {"USB token", [&] { pers.TypeOperSign = tosTokenUSB; pers.CertName = "x"; }, false, 8, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    askedPerson = kPerson;
    c.setup();
    int no = 77;
    QString text = "x";
    EXPECT_EQ(CheckSignSettings(pers, askedPerson, no, text), c.ok);
    EXPECT_EQ(no, c.no);
    EXPECT_EQ(SignPdfReady, c.ok);
    if (!c.textHas.isEmpty()) {
      EXPECT_TRUE(text.contains(c.textHas)) << text.toStdString();
    }
    if (c.no < 0) {
      EXPECT_TRUE(text.isEmpty());
    }
    SignApiClose();
    cancel = false;
  }
  SignPdfReady = false;
}

// The person's check compares the holder's names, whole words in any order,
// folded, never the organisation or another field: at signing, and in the
// options' check of the chosen certificate's text (the same routine).
TEST_F(SignPdfTest, PersonCheckComparesTheHolderNamesNotSubstrings) {
  const struct {
    const char* what;
    QStringList subject;
    const char* person;
    bool ok;
  } cases[] = {
      {"a longer first name and surname", {"CN", "Popa Anamaria"}, "Pop Ana", false},
      {"the person's words in the organisation", {"CN", "Ionescu Maria", "O", "SC Popescu Ion SRL"}, "Popescu Ion",
       false},
      {"a longer name", {"CN", "Popescu Ion Vasile"}, "Popescu Ion", false},
      {"a shorter name", {"CN", "Popescu"}, "Popescu Ion", false},
      {"the person's own, another order and case", {"CN", "ION POPESCU", "O", "SC Topo SRL"}, "Popescu Ion", true},
      {"a hyphenated name", {"CN", "Popescu-Ionescu Maria"}, "Maria Popescu Ionescu", true},
      {"given names and surname", {"CN", "POP A. M.", "GN", "Ana Maria", "SN", "Pop"}, "Pop Ana-Maria", true},
      {"diacritics of both forms", {"CN", "Țăranu Ștefan"}, "Ştefan Ţăranu", true},
      {"a comma in the organisation", {"CN", "Ionescu Maria", "O", "Popescu, Ion"}, "Popescu Ion", false},
  };
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const QString name = QStringLiteral("p%1").arg(n++);
    MakeKeyAndCertOf(dir.path(), name, c.subject);
    pers.FilePFX = PackPfx(dir.path(), name, name, kPassword);
    int no = -1;
    QString text;
    EXPECT_EQ(CheckSignSettings(pers, QString::fromUtf8(c.person), no, text), c.ok) << no << text.toStdString();
    EXPECT_EQ(no, c.ok ? -1 : 10);
    SignApiClose();
    SignPdfReady = false;
    // The options' road: the text read from the file.
    const QByteArray certText = ReadCertTextPfx(pers.FilePFX, kPassword.toUtf8(), no, text);
    ASSERT_FALSE(certText.isEmpty()) << text.toStdString();
    no = -1;
    const bool choice = CheckCertChoice(QString::fromUtf8(c.person), {}, pers.FilePFX, {}, certText, tosFilePFX, no,
                                        text);
    EXPECT_EQ(no, c.ok ? -1 : 10) << certText.constData();
    EXPECT_EQ(choice, c.ok);
  }
}

// Every protection the openssl program writes, with and without a password:
// RC2-40 and 3DES (the older tools' and the desktop exports' form, -legacy)
// and AES-256 (today's), each opened and signing.
TEST_F(SignPdfTest, EveryPfxProtectionSignsWithOrWithoutAPassword) {
  const QStringList des3 = {"-certpbe", "PBE-SHA1-3DES", "-keypbe", "PBE-SHA1-3DES", "-macalg", "sha1"};
  struct Kind { const char* what; QStringList args; };
  const Kind kinds[] = {
      {"AES-256", {}},
      {"AES-256, -legacy named too", {"-legacy", "-certpbe", "AES-256-CBC", "-keypbe", "AES-256-CBC"}},
      {"legacy: RC2-40 certificates, 3DES key", {"-legacy"}},
      {"RC2-40 for both", {"-legacy", "-certpbe", "PBE-SHA1-RC2-40", "-keypbe", "PBE-SHA1-RC2-40"}},
      {"3DES", des3},
      {"3DES, -legacy", QStringList{"-legacy"} + des3},
  };
  int n = 0;
  for (const Kind& k : kinds)
    for (const QString& password : {kPassword, QString()}) {
      SCOPED_TRACE(std::string(k.what) + (password.isEmpty() ? ", no password" : ", with a password"));
      pers.FilePFX = PackPfx(dir.path(), "good", QStringLiteral("k%1").arg(n), password, k.args);
      answer = password;
      const QString pdf = Pdf(QStringLiteral("k%1.pdf").arg(n++), {"Text"});
      EXPECT_EQ(SignAll({pdf}, tdsAlteDoc), 1);
      const Signatures s = PdfSig(pdf);
      EXPECT_EQ(s.valid, 1) << s.text.toStdString();
      // The other answer is a wrong password.
      answer = password.isEmpty() ? QStringLiteral("x") : QString();
      int no = -1;
      QString text;
      EXPECT_FALSE(CheckSignSettings(pers, kPerson, no, text));
      EXPECT_EQ(no, 0);
      EXPECT_TRUE(text.contains(QStringLiteral("greşită"))) << text.toStdString();
      SignApiClose();
    }
  // A file with no protection at all opens with no password.
  pers.FilePFX = PackPfx(dir.path(), "good", "plain", {}, {"-keypbe", "NONE", "-certpbe", "NONE", "-nomac"});
  answer.clear();
  const QString pdf = Pdf("plain.pdf", {"Text"});
  EXPECT_EQ(SignAll({pdf}, tdsAlteDoc), 1);
  EXPECT_EQ(PdfSig(pdf).valid, 1);
}

TEST_F(SignPdfTest, NoSignAndImageErrorsSignNothing) {
  const QString f = Pdf("n.pdf", {"Text"});
  const QByteArray orig = pdftest::ReadAll(f);
  // No operation: true, not ready, nothing listed, nothing asked.
  TPersSignInfo none;
  none.Init();
  int no = 0;
  QString text;
  askedUser = "never";
  EXPECT_TRUE(CheckSignSettings(none, kPerson, no, text));
  EXPECT_EQ(no, -1);
  EXPECT_FALSE(SignPdfReady);
  EXPECT_EQ(askedUser, "never");
  {
    TPdfSign s(none, docs, nullptr);
    s.AddPdfFile(f, tdsPAD);
    EXPECT_EQ(s.CountFiles(), 0);
    EXPECT_EQ(s.SignFiles(), 0);
  }
  // A kind not to be signed lists nothing; names differing in case are two.
  docs.DatePosSignInfo[tdsFisaDate].TypeSign = tsNoSign;
  ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text));
  {
    TPdfSign s(pers, docs, nullptr);
    s.AddPdfFile(f, tdsFisaDate);
    EXPECT_EQ(s.CountFiles(), 0);
    s.AddPdfFile(f, "FD");
    EXPECT_EQ(s.CountFiles(), 0);
    s.AddPdfFile(f, tdsPAD);
    s.AddPdfFile(f, tdsPAD);
    s.AddPdfFile(f.toUpper(), tdsPAD);
    EXPECT_EQ(s.CountFiles(), 2);
    // Cancelled before the first file.
    plovit::ProcessRunning = false;
    EXPECT_EQ(s.SignFiles(), 0);
  }
  EXPECT_EQ(pdftest::ReadAll(f), orig);
  // The image of the box: missing (3), empty (1), unreadable (2).
  const QString empty = dir.path() + "/empty.png", junk = dir.path() + "/junk.png";
  QFile(empty).open(QIODevice::WriteOnly);
  QFile j(junk);
  ASSERT_TRUE(j.open(QIODevice::WriteOnly));
  j.write("no picture here");
  j.close();
  for (const auto& [img, want] : {std::pair{dir.path() + "/none.png", 3}, std::pair{empty, 1}, std::pair{junk, 2}}) {
    pers.AddImage = true;
    pers.ImgFile = img;
    ASSERT_TRUE(CheckSignSettings(pers, kPerson, no, text));
    TPdfSign s(pers, docs, nullptr);
    EXPECT_TRUE(s.HasError());
    EXPECT_EQ(s.ErrorNo(), want);
    EXPECT_EQ(s.ErrorStr(), img);
    s.AddPdfFile(f, tdsPAD);
    EXPECT_EQ(s.SignFiles(), 0);
    EXPECT_FALSE(s.SignFile(f, tdsPAD));
  }
  EXPECT_EQ(pdftest::ReadAll(f), orig);
}

TEST_F(SignPdfTest, ReadOnlyFolderLeavesTheFileAsItWas) {
  QDir(dir.path()).mkdir("ro");
  const QString ro = dir.path() + "/ro";
  const QString f = Pdf("ro/r.pdf", {"Text"});
  const QByteArray orig = pdftest::ReadAll(f);
  // Root writes into folders without write permission: the folder is made
  // immutable instead.
  const bool root = geteuid() == 0;
  if (root && pt::Run("chattr", {"+i", ro}).exitCode != 0) GTEST_SKIP() << "no immutable folders here";
  if (!root) QFile::setPermissions(ro, QFile::ReadOwner | QFile::ExeOwner);
  struct Restore {
    QString dir;
    bool root;
    ~Restore() {
      if (root)
        pt::Run("chattr", {"-i", dir});
      else
        QFile::setPermissions(dir, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
  } restore{ro, root};
  EXPECT_EQ(SignAll({f}, tdsAlteDoc), 0);
  EXPECT_EQ(pdftest::ReadAll(f), orig);
  EXPECT_EQ(QDir(ro).entryList(QDir::Files | QDir::Hidden), QStringList{"r.pdf"});
}

// The pages of a PDF drawn at 72 dpi (a pixel a point).
std::vector<QImage> RenderPages(const QString& pdf, const QString& stem) {
  pt::Run("pdftoppm", {"-r", "72", "-png", pdf, stem});
  std::vector<QImage> pages;
  const QFileInfo fi(stem);
  QStringList files = QDir(fi.path()).entryList({fi.fileName() + "-*.png"}, QDir::Files, QDir::Name);
  for (const QString& f : files) pages.push_back(QImage(fi.path() + '/' + f).convertToFormat(QImage::Format_RGB32));
  return pages;
}

// The bounds of the pixels near the colour (empty when none).
QRect ColourBounds(const QImage& img, QColor want) {
  QRect r;
  for (int y = 0; y < img.height(); ++y)
    for (int x = 0; x < img.width(); ++x) {
      const QColor c = img.pixelColor(x, y);
      if (std::abs(c.red() - want.red()) < 40 && std::abs(c.green() - want.green()) < 40 &&
          std::abs(c.blue() - want.blue()) < 40)
        r |= QRect(x, y, 1, 1);
    }
  return r;
}

TEST_F(SignPdfTest, VisibleBoxesWhereTheirPlacementPutsThem) {
  PLOVIT_REQUIRE_TOOL("pdftoppm");
  pers.BkgTransp = false;
  pers.BkgColor = 0x00FF0000;  // blue, as 0x00BBGGRR
  pers.BoxWidth = 50;
  pers.BoxHeight = 20;
  pers.Quality = QStringLiteral("Inginer topograf");
  pers.Location = QStringLiteral("Piatra Neamț, județul Neamț");
  // The scanned signature: red on white, white made transparent.
  const QString png = dir.path() + "/semn.png";
  QImage sig(200, 80, QImage::Format_RGB32);
  sig.fill(Qt::white);
  for (int y = 30; y < 50; ++y)
    for (int x = 20; x < 180; ++x) sig.setPixelColor(x, y, Qt::red);
  sig.save(png);
  pers.AddImage = true;
  pers.ImgFile = png;
  pers.TranspColor = 0x00FFFFFF;

  const double mm = 72 / 25.4;
  struct Case {
    const char* name;
    TTypePosSign pos;
    TTypePageSign pages;
    QRectF want;  // in page pixels, y down; empty: somewhere below the text
    std::vector<int> onPages;
  };
  const double bw = 50 * mm, bh = 20 * mm, sh = 5 * mm, sv = 10 * mm, W = 595.28, H = 841.89;
  const std::vector<Case> cases = {
      {"right bottom, all pages", tpzCornerRightBottom, tpsAllPages, QRectF(W - sh - bw, H - sv - bh, bw, bh), {0, 1, 2}},
      {"left top, last page", tpzCornerLeftTop, tpsLastPage, QRectF(sh, sv, bw, bh), {2}},
      {"right top, first page", tpzCornerRightTop, tpsFirstPage, QRectF(W - sh - bw, sv, bw, bh), {0}},
      {"left bottom", tpzCornerLeftBottom, tpsFirstPage, QRectF(sh, H - sv - bh, bw, bh), {0}},
      {"at a point, centred", tpzAlignPos, tpsFirstPage, QRectF(100 * mm - bw / 2, H - 100 * mm - bh / 2, bw, bh), {0}},
      {"below the text", tpzSubText, tpsAllPages, QRectF(), {1}},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const QString f = Pdf(QStringLiteral("v%1.pdf").arg(n), {"Pagina unu", "Semnătura autorizată", "Pagina trei"});
    TDatePosSignInfo& d = docs.DatePosSignInfo[tdsPAD];
    d.TypeSign = tsVisible;
    d.TypePosSign = c.pos;
    d.TypePageSign = c.pages;
    d.SpHoriz = 5;
    d.SpVert = 10;
    d.PosX = 100;
    d.PosY = 100;
    d.TypeAlignPos = tapMiddleCentr;
    d.FindText1 = QStringLiteral("nu apare");
    d.FindText2 = QStringLiteral("semnătura");
    d.SubText = 5;
    d.ForceSetPos = false;
    ASSERT_EQ(SignAll({f}, tdsPAD), 1);
    // One signature, whatever the pages that show it.
    const Signatures s = PdfSig(f);
    EXPECT_EQ(s.count, 1) << s.text.toStdString();
    EXPECT_EQ(s.valid, 1) << s.text.toStdString();
    EXPECT_TRUE(QpdfClean(f));
    const auto pages = RenderPages(f, dir.path() + QStringLiteral("/v%1").arg(n++));
    ASSERT_EQ(pages.size(), 3u);
    for (int p = 0; p < 3; ++p) {
      const QRect blue = ColourBounds(pages[size_t(p)], QColor(0, 0, 255));
      const bool want = std::find(c.onPages.begin(), c.onPages.end(), p) != c.onPages.end();
      EXPECT_EQ(!blue.isEmpty(), want) << "page " << p;
      if (!want || blue.isEmpty()) continue;
      EXPECT_NEAR(blue.width(), bw, 3);
      EXPECT_NEAR(blue.height(), bh, 3);
      if (!c.want.isEmpty()) {
        EXPECT_NEAR(blue.left(), c.want.left(), 2);
        EXPECT_NEAR(blue.top(), c.want.top(), 2);
      } else {
        // The text's baseline is at 144 pt from the top; the box starts 5 mm below the text.
        EXPECT_GT(blue.top(), 144);
        EXPECT_LT(blue.top(), 144 + 5 * mm + 12);
      }
      // The signature drawn inside the box, its white background gone.
      const QRect red = ColourBounds(pages[size_t(p)], QColor(255, 0, 0));
      EXPECT_TRUE(blue.contains(red)) << "red inside blue";
      EXPECT_FALSE(red.isEmpty());
      EXPECT_TRUE(ColourBounds(pages[size_t(p)].copy(blue.adjusted(2, 2, -2, -2)), QColor(255, 255, 255)).isEmpty());
    }
  }
  // The text is not found and no place is forced: nothing signed. Forced:
  // the bottom-left corner.
  const QString f = Pdf("nf.pdf", {"Alt text"});
  docs.DatePosSignInfo[tdsPAD].TypePosSign = tpzSubText;
  docs.DatePosSignInfo[tdsPAD].TypePageSign = tpsFirstPage;
  EXPECT_EQ(SignAll({f}, tdsPAD), 0);
  docs.DatePosSignInfo[tdsPAD].ForceSetPos = true;
  EXPECT_EQ(SignAll({f}, tdsPAD), 1);
  const QRect blue = ColourBounds(RenderPages(f, dir.path() + "/nf").at(0), QColor(0, 0, 255));
  EXPECT_NEAR(blue.left(), sh, 2);
  EXPECT_NEAR(blue.bottom() + 1, H - sv, 2);
  // An invisible signature draws nothing.
  const QString inv = Pdf("inv.pdf", {"Text"});
  docs.DatePosSignInfo[tdsPAD].TypeSign = tsInvisible;
  EXPECT_EQ(SignAll({inv}, tdsPAD), 1);
  EXPECT_TRUE(ColourBounds(RenderPages(inv, dir.path() + "/inv").at(0), QColor(0, 0, 255)).isEmpty());
  EXPECT_TRUE(ColourBounds(RenderPages(inv, dir.path() + "/inv2").at(0), QColor(255, 0, 0)).isEmpty());
  // The box's text with the labels, the comma-below letters kept.
  const QString text = QString::fromUtf8(PersSignGetText(pers));
  EXPECT_TRUE(text.contains(QStringLiteral("Location: Piatra Neamț, județul Neamț"))) << text.toStdString();
  EXPECT_TRUE(text.contains(QStringLiteral("Quality: Inginer topograf")));
}

// A box on every page is one field with a widget on each page: a verifier
// lists one signature per signing, and the earlier one stays valid.
TEST_F(SignPdfTest, VisibleOnThreePagesIsOneSignaturePerSigning) {
  TDatePosSignInfo& d = docs.DatePosSignInfo[tdsPAD];
  d.TypeSign = tsVisible;
  d.TypePosSign = tpzCornerRightBottom;
  d.TypePageSign = tpsAllPages;
  pers.BoxWidth = 50;
  pers.BoxHeight = 20;
  const QString f = Pdf("three.pdf", {"Unu", "Doi", "Trei"});
  for (int signing = 1; signing <= 2; ++signing) {
    SCOPED_TRACE(signing);
    ASSERT_EQ(SignAll({f}, tdsPAD), 1);
    const Signatures s = PdfSig(f);
    EXPECT_EQ(s.count, signing) << s.text.toStdString();
    EXPECT_EQ(s.valid, signing) << s.text.toStdString();
    EXPECT_TRUE(s.lastTotal);
    EXPECT_TRUE(QpdfClean(f));
  }
  // qpdf lists a field's widgets one by one: three of each field.
  const QString fields = pdftest::Tool("qpdf", {"--json", "--json-key=acroform", f});
  EXPECT_EQ(fields.count(QStringLiteral("\"fullname\": \"signature\"")), 3) << fields.toStdString();
  EXPECT_EQ(fields.count(QStringLiteral("\"fullname\": \"signature_2\"")), 3);
}

// A damaged page tree: the first page names itself as its parent and has no
// box of its own. The search for an inherited box ends (it went round without
// end) and the file is signed.
TEST_F(SignPdfTest, APageThatIsItsOwnParentIsSigned) {
  TDatePosSignInfo& d = docs.DatePosSignInfo[tdsPAD];
  d.TypeSign = tsVisible;
  d.TypePosSign = tpzCornerRightBottom;
  d.TypePageSign = tpsAllPages;
  pers.BoxWidth = 50;
  pers.BoxHeight = 20;
  const QList<QByteArray> objects = {
      "<< /Type /Catalog /Pages 2 0 R >>",
      "<< /Type /Pages /Kids [3 0 R 5 0 R] /Count 2 /MediaBox [0 0 300 200] >>",
      "<< /Type /Page /Parent 3 0 R /Contents 4 0 R /Resources << /Font << /F1 6 0 R >> >> >>",
      "<< /Length 40 >>\nstream\nBT /F1 12 Tf 30 150 Td (Semnatura) Tj ET\nendstream",
      "<< /Type /Page /Parent 2 0 R /Contents 4 0 R /Resources << /Font << /F1 6 0 R >> >> >>",
      "<< /Type /Font /Subtype /Type1 /BaseFont /Helvetica >>",
  };
  QByteArray pdf = "%PDF-1.4\n";
  QList<qsizetype> at;
  for (int i = 0; i < objects.size(); ++i) {
    at << pdf.size();
    pdf += QByteArray::number(i + 1) + " 0 obj\n" + objects[i] + "\nendobj\n";
  }
  const qsizetype xref = pdf.size();
  pdf += "xref\n0 " + QByteArray::number(objects.size() + 1) + "\n0000000000 65535 f \n";
  for (qsizetype o : at) pdf += QByteArray::number(o).rightJustified(10, '0') + " 00000 n \n";
  pdf += "trailer\n<< /Size " + QByteArray::number(objects.size() + 1) + " /Root 1 0 R >>\nstartxref\n" +
         QByteArray::number(xref) + "\n%%EOF\n";
  const QString f = dir.path() + "/own-parent.pdf";
  QFile out(f);
  ASSERT_TRUE(out.open(QIODevice::WriteOnly));
  out.write(pdf);
  out.close();
  ASSERT_EQ(SignAll({f}, tdsPAD), 1);
  const Signatures s = PdfSig(f);
  EXPECT_EQ(s.valid, 1) << s.text.toStdString();
}

// The box's lines are text a reader finds and copies; the scanned signature
// beside them is the one picture, at its own pixel size with its mask.
TEST_F(SignPdfTest, BoxTextsAreTextAndTheSignatureAPicture) {
  PLOVIT_REQUIRE_TOOL("pdfimages");
  TDatePosSignInfo& d = docs.DatePosSignInfo[tdsPAD];
  d.TypeSign = tsVisible;
  d.TypePosSign = tpzCornerRightBottom;
  d.TypePageSign = tpsFirstPage;
  pers.BoxWidth = 80;
  pers.BoxHeight = 30;
  pers.Quality = QStringLiteral("Inginer topograf");
  pers.Location = QStringLiteral("Piatra Neamț");
  pers.AddImage = true;
  pers.ImgFile = dir.path() + "/semn.png";
  pers.TranspColor = 0x00FFFFFF;
  QImage sig(240, 90, QImage::Format_RGB32);
  sig.fill(Qt::white);
  for (int x = 20; x < 220; ++x) sig.setPixelColor(x, 45 + (x % 20) - 10, Qt::blue);
  ASSERT_TRUE(sig.save(pers.ImgFile));
  const QString f = Pdf("text.pdf", {"Planul de amplasament"});
  ASSERT_EQ(SignAll({f}, tdsPAD), 1);
  const QString text = pdftest::Tool("pdftotext", {f, "-"});
  for (const QString& want : {kSubjectCN, QStringLiteral("Inginer topograf"), QStringLiteral("Piatra Neamț"),
                              QDate::currentDate().toString(QStringLiteral("dd.MM.yyyy")),
                              QStringLiteral("Planul de amplasament")})
    EXPECT_TRUE(text.contains(want)) << want.toStdString() << "\n" << text.toStdString();
  const QStringList images = pdftest::Tool("pdfimages", {"-list", f}).split('\n').mid(2).filter(QRegularExpression("\\S"));
  ASSERT_EQ(images.size(), 2) << images.join('\n').toStdString();
  EXPECT_EQ(images[0].simplified().section(' ', 2, 4), "image 240 90") << images[0].toStdString();
  // Its transparent colour: a soft mask, or a stencil where it is all or nothing.
  EXPECT_TRUE(QRegularExpression("^s?mask 240 90$").match(images[1].simplified().section(' ', 2, 4)).hasMatch())
      << images[1].toStdString();
  EXPECT_EQ(PdfSig(f).valid, 1);
  EXPECT_TRUE(QpdfClean(f));
}

TEST_F(SignPdfTest, ConverterMadePdfSignedAndItsTextKept) {
  PLOVIT_REQUIRE_TOOL("soffice");
  const QString rtf = dir.path() + "/doc.rtf";
  QFile f(rtf);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write("{\\rtf1\\ansi\\ansicpg1250\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 Fi\\uc2\\u537 s,a "
          "imobilului\\par Reprezentantul Prestatorului\\par}");
  f.close();
  const auto r = pt::Run("soffice", {"-env:UserInstallation=file://" + dir.path() + "/lo", "--headless",
                                     "--convert-to", "pdf", "--outdir", dir.path(), rtf},
                         {}, 180000);
  ASSERT_EQ(r.exitCode, 0) << r.err.constData();
  const QString pdf = dir.path() + "/doc.pdf";
  const QByteArray orig = pdftest::ReadAll(pdf);
  const QString text = pdftest::Tool("pdftotext", {pdf, "-"});
  ASSERT_TRUE(text.contains(QStringLiteral("Reprezentantul Prestatorului")));
  docs.DatePosSignInfo[tdsFisaDate].TypeSign = tsVisible;  // the data sheet's default: below its text
  EXPECT_EQ(SignAll({pdf}, tdsFisaDate), 1);
  EXPECT_TRUE(pdftest::ReadAll(pdf).startsWith(orig));
  // The page's text is all there; the box adds its own lines.
  const QString signedText = pdftest::Tool("pdftotext", {pdf, "-"});
  for (const QString& line : text.split('\n', Qt::SkipEmptyParts))
    EXPECT_TRUE(signedText.contains(line.trimmed())) << line.toStdString();
  EXPECT_TRUE(signedText.contains(kSubjectCN)) << signedText.toStdString();
  const Signatures s = PdfSig(pdf);
  EXPECT_EQ(s.valid, 1) << s.text.toStdString();
  EXPECT_TRUE(s.lastTotal);
  EXPECT_TRUE(QpdfClean(pdf));
}

}  // namespace
