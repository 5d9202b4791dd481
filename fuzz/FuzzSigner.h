// Shared by the signer's drivers: a Qt GUI application on the offscreen
// platform (the visible box is drawn with fonts), and a PFX file of a
// throw-away key and certificate made once, with its password.
#pragma once

#include "FuzzKit.h"

#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QString>

#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/x509.h>

namespace plovit::fuzz {

inline void FuzzGuiSetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "plovit-fuzz";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QGuiApplication(argc, argv);
  FuzzSetUp();
}

constexpr const char* kFuzzPfxPassword = "fuzz";
constexpr const char16_t* kFuzzSigner = u"Ion Popescu";

// The PFX file of the signer (AES-256, the openssl default).
inline const QString& FuzzPfxFile() {
  static const QString path = [] {
    const QString file = FuzzFolder() + QStringLiteral("/signer.pfx");
    EVP_PKEY* key = EVP_RSA_gen(1024);
    X509* c = X509_new();
    X509_set_version(c, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(c), 1);
    X509_gmtime_adj(X509_getm_notBefore(c), -86400);
    X509_gmtime_adj(X509_getm_notAfter(c), 86400L * 3650);
    X509_set_pubkey(c, key);
    X509_NAME_add_entry_by_txt(X509_get_subject_name(c), "CN", MBSTRING_UTF8,
                               reinterpret_cast<const unsigned char*>("Ion Popescu"), -1, -1, 0);
    X509_set_issuer_name(c, X509_get_subject_name(c));
    X509_sign(c, key, EVP_sha256());
    PKCS12* p12 = PKCS12_create(kFuzzPfxPassword, "signer", key, c, nullptr, 0, 0, 0, 0, 0);
    unsigned char* der = nullptr;
    const int n = p12 ? i2d_PKCS12(p12, &der) : 0;
    QFile f(file);
    if (n > 0 && f.open(QIODevice::WriteOnly)) f.write(reinterpret_cast<const char*>(der), n);
    OPENSSL_free(der);
    PKCS12_free(p12);
    X509_free(c);
    EVP_PKEY_free(key);
    return file;
  }();
  return path;
}

}  // namespace plovit::fuzz
