// A software signing token for the tests: a fresh SoftHSM 2 token in the
// test's own folder (SOFTHSM2_CONF points there), holding keys and
// certificates made here with libcrypto and loaded with softhsm2-util and
// pkcs11-tool. The system's module registry lists SoftHSM 2, so the program
// finds the token as it finds a surveyor's USB device. Also: the check of a
// PDF signature by the openssl program against the token's certificate.
#pragma once

#include "PlovitTest.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <openssl/ec.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <cstdio>
#include <cstdlib>

namespace plovit::test {

inline QString SoftHsmModule() {
  for (const char* p : {"/usr/lib/softhsm/libsofthsm2.so", "/usr/lib/x86_64-linux-gnu/softhsm/libsofthsm2.so"})
    if (QFile::exists(QString::fromLatin1(p))) return QString::fromLatin1(p);
  return {};
}

#define PLOVIT_REQUIRE_SOFT_TOKEN()                                             \
  do {                                                                         \
    PLOVIT_REQUIRE_TOOL("softhsm2-util");                                      \
    PLOVIT_REQUIRE_TOOL("pkcs11-tool");                                        \
    PLOVIT_REQUIRE_TOOL("openssl");                                            \
    if (::plovit::test::SoftHsmModule().isEmpty()) {                           \
      if (::plovit::test::UnderCi()) FAIL() << "SoftHSM 2 module missing";     \
      GTEST_SKIP() << "SoftHSM 2 module not installed";                        \
    }                                                                          \
  } while (0)

struct TSoftToken {
  QString dir;  // the token's folder and its configuration
  QString label = QStringLiteral("Token Test");
  QString pin = QStringLiteral("246810");

  // A fresh, empty token store in `folder`, made the process's (and its
  // children's) SoftHSM configuration.
  bool Init(const QString& folder) {
    dir = folder;
    QDir().mkpath(dir + "/tokens");
    QFile conf(dir + "/softhsm2.conf");
    if (!conf.open(QIODevice::WriteOnly)) return false;
    conf.write(QStringLiteral("directories.tokendir = %1/tokens\nobjectstore.backend = file\nlog.level = ERROR\n")
                   .arg(dir)
                   .toUtf8());
    conf.close();
    qputenv("SOFTHSM2_CONF", QFile::encodeName(dir + "/softhsm2.conf"));
    return true;
  }
  bool MakeToken() {
    const auto r = Run("softhsm2-util", {"--init-token", "--free", "--label", label, "--so-pin", "13572468",
                                         "--pin", pin});
    EXPECT_EQ(r.exitCode, 0) << r.err.constData();
    return r.exitCode == 0;
  }

  // A key (RSA 2048 or EC P-256) and its certificate for `cn`, valid from
  // `fromDays` to `toDays` from now, under the id `id` (hex); `keyUsage` as
  // the openssl configuration writes it, empty for none. The certificate is
  // kept as NAME.crt (PEM) beside the token; withKey false stores the
  // certificate alone.
  bool AddCert(const QString& name, const QString& id, const QString& cn, bool ec, int fromDays, int toDays,
               const char* keyUsage = nullptr, bool withKey = true) {
    EVP_PKEY* key = ec ? EVP_EC_gen("P-256") : EVP_RSA_gen(2048);
    X509* c = X509_new();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), long(id.toInt(nullptr, 16)) + 100);
    X509_gmtime_adj(X509_getm_notBefore(c), long(fromDays) * 86400);
    X509_gmtime_adj(X509_getm_notAfter(c), long(toDays) * 86400);
    X509_set_pubkey(c, key);
    X509_NAME* nm = X509_get_subject_name(c);
    const QByteArray cn8 = cn.toUtf8();
    X509_NAME_add_entry_by_txt(nm, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(cn8.constData()), -1,
                               -1, 0);
    X509_set_issuer_name(c, nm);
    if (keyUsage) {
      X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, nullptr, NID_key_usage, keyUsage);
      X509_add_ext(c, ext, -1);
      X509_EXTENSION_free(ext);
    }
    X509_sign(c, key, EVP_sha256());
    const QString base = dir + '/' + name;
    FILE* f = std::fopen(QFile::encodeName(base + ".key").constData(), "w");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);  // PKCS#8
    std::fclose(f);
    f = std::fopen(QFile::encodeName(base + ".crt").constData(), "w");
    PEM_write_X509(f, c);
    std::fclose(f);
    f = std::fopen(QFile::encodeName(base + ".der").constData(), "w");
    i2d_X509_fp(f, c);
    std::fclose(f);
    X509_free(c);
    EVP_PKEY_free(key);
    if (withKey) {
      const auto k = Run("softhsm2-util", {"--import", base + ".key", "--token", label, "--label", name, "--id", id,
                                           "--pin", pin});
      EXPECT_EQ(k.exitCode, 0) << k.err.constData();
      if (k.exitCode != 0) return false;
    }
    const auto w = Run("pkcs11-tool", {"--module", SoftHsmModule(), "--token-label", label, "--login", "--pin", pin,
                                       "--write-object", base + ".der", "--type", "cert", "--id", id, "--label", name});
    EXPECT_EQ(w.exitCode, 0) << w.err.constData();
    return w.exitCode == 0;
  }

  // A certificate of any subject ("CN", "O", "GN", "SN" and their values),
  // issued by an earlier one of this token's folder (its NAME; empty: self
  // signed), a certification authority's when `ca`, stored on the token with
  // its key or without. NAME.key, NAME.crt and NAME.der stay beside the token.
  struct TCertFields {
    QStringList subject;
    QString issuer;
    bool ca = false;
    bool withKey = true;
    int fromDays = -1, toDays = 365;
    long serial = 0;  // 0: from the id
  };
  bool AddCertOf(const QString& name, const QString& id, const TCertFields& cert) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    X509* c = X509_new();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), cert.serial ? cert.serial : long(id.toInt(nullptr, 16)) + 100);
    X509_gmtime_adj(X509_getm_notBefore(c), long(cert.fromDays) * 86400);
    X509_gmtime_adj(X509_getm_notAfter(c), long(cert.toDays) * 86400);
    X509_set_pubkey(c, key);
    X509_NAME* nm = X509_get_subject_name(c);
    for (int i = 0; i + 1 < cert.subject.size(); i += 2) {
      const QByteArray v = cert.subject[i + 1].toUtf8();
      X509_NAME_add_entry_by_txt(nm, cert.subject[i].toLatin1().constData(), MBSTRING_UTF8,
                                 reinterpret_cast<const unsigned char*>(v.constData()), -1, -1, 0);
    }
    EVP_PKEY* signer = key;
    X509* issuer = nullptr;
    if (!cert.issuer.isEmpty()) {
      FILE* kf = std::fopen(QFile::encodeName(dir + '/' + cert.issuer + ".key").constData(), "r");
      FILE* cf = std::fopen(QFile::encodeName(dir + '/' + cert.issuer + ".crt").constData(), "r");
      signer = kf ? PEM_read_PrivateKey(kf, nullptr, nullptr, nullptr) : nullptr;
      issuer = cf ? PEM_read_X509(cf, nullptr, nullptr, nullptr) : nullptr;
      if (kf) std::fclose(kf);
      if (cf) std::fclose(cf);
      EXPECT_TRUE(signer && issuer) << cert.issuer.toStdString();
      if (!signer || !issuer) return false;
    }
    X509_set_issuer_name(c, issuer ? X509_get_subject_name(issuer) : nm);
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer ? issuer : c, c, nullptr, nullptr, 0);
    const char* exts[][2] = {{"basicConstraints", cert.ca ? "critical,CA:TRUE" : "CA:FALSE"},
                             {"keyUsage", cert.ca ? "critical,keyCertSign,cRLSign" : "critical,digitalSignature,nonRepudiation"},
                             {"subjectKeyIdentifier", "hash"},
                             {"authorityKeyIdentifier", "keyid"}};
    for (const auto& e : exts)
      if (X509_EXTENSION* x = X509V3_EXT_conf(nullptr, &ctx, e[0], e[1])) {
        X509_add_ext(c, x, -1);
        X509_EXTENSION_free(x);
      }
    X509_sign(c, signer, EVP_sha256());
    if (signer != key) EVP_PKEY_free(signer);
    X509_free(issuer);
    const QString base = dir + '/' + name;
    FILE* f = std::fopen(QFile::encodeName(base + ".key").constData(), "w");
    PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
    std::fclose(f);
    f = std::fopen(QFile::encodeName(base + ".crt").constData(), "w");
    PEM_write_X509(f, c);
    std::fclose(f);
    f = std::fopen(QFile::encodeName(base + ".der").constData(), "w");
    i2d_X509_fp(f, c);
    std::fclose(f);
    X509_free(c);
    EVP_PKEY_free(key);
    if (cert.withKey) {
      const auto k = Run("softhsm2-util", {"--import", base + ".key", "--token", label, "--label", name, "--id", id,
                                           "--pin", pin});
      EXPECT_EQ(k.exitCode, 0) << k.err.constData();
      if (k.exitCode != 0) return false;
    }
    const auto w = Run("pkcs11-tool", {"--module", SoftHsmModule(), "--token-label", label, "--login", "--pin", pin,
                                       "--write-object", base + ".der", "--type", "cert", "--id", id, "--label", name});
    EXPECT_EQ(w.exitCode, 0) << w.err.constData();
    return w.exitCode == 0;
  }
};

// The last signature of a PDF checked by `openssl cms -verify` against the
// certificate (PEM): the signed byte ranges as the detached content.
inline bool OpensslVerifiesPdf(const QString& pdf, const QString& certPem, const QString& workDir,
                               QString* why = nullptr) {
  QFile f(pdf);
  if (!f.open(QIODevice::ReadOnly)) return false;
  const QByteArray b = f.readAll();
  const qsizetype at = b.lastIndexOf("/ByteRange");
  if (at < 0) return false;
  static const QRegularExpression br(QStringLiteral("^/ByteRange\\s*\\[\\s*(\\d+)\\s+(\\d+)\\s+(\\d+)\\s+(\\d+)"));
  const auto m = br.match(QString::fromLatin1(b.mid(at, 80)));
  if (!m.hasMatch()) return false;
  const qint64 a0 = m.captured(1).toLongLong(), l0 = m.captured(2).toLongLong(), a1 = m.captured(3).toLongLong(),
               l1 = m.captured(4).toLongLong();
  const QByteArray content = b.mid(a0, l0) + b.mid(a1, l1);
  QByteArray der = QByteArray::fromHex(b.mid(a0 + l0 + 1, a1 - a0 - l0 - 2));
  // The room is padded with zeros past the DER object.
  if (der.size() > 4 && uchar(der[0]) == 0x30 && (uchar(der[1]) & 0x80)) {
    const int n = uchar(der[1]) & 0x7F;
    qint64 len = 0;
    for (int i = 0; i < n; ++i) len = (len << 8) | uchar(der[2 + i]);
    der.truncate(2 + n + len);
  }
  QFile c(workDir + "/range.bin"), s(workDir + "/sig.der");
  if (!c.open(QIODevice::WriteOnly) || !s.open(QIODevice::WriteOnly)) return false;
  c.write(content);
  s.write(der);
  c.close();
  s.close();
  const auto r = Run("openssl", {"cms", "-verify", "-binary", "-inform", "DER", "-in", workDir + "/sig.der",
                                 "-content", workDir + "/range.bin", "-CAfile", certPem, "-purpose", "any", "-out",
                                 workDir + "/verified.bin"});
  if (why) *why = QString::fromUtf8(r.err);
  return r.exitCode == 0;
}

// The lines of the spy module's log (login, sign).
inline QStringList SpyLog(const QString& file) {
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(f.readAll()).split('\n', Qt::SkipEmptyParts);
}

}  // namespace plovit::test
