// The signing back end: certificates from PFX files through libcrypto, and
// the signature written as an incremental update of the PDF (read with
// libqpdf): the original bytes stay a prefix of the result.
#include "SignPdfApi.h"

#include "SignInfoVUD.h"
#include "SignPdfBox.h"
#include "SignPdfToken.h"

#include "LangLine.h"

#include <QByteArray>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSaveFile>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <openssl/bio.h>
#include <openssl/cms.h>
#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <openssl/pkcs12err.h>
#include <openssl/provider.h>
#include <openssl/x509.h>

#include <qpdf/Buffer.hh>
#include <qpdf/QPDF.hh>
#include <qpdf/QPDFObjectHandle.hh>
#include <qpdf/QPDFPageDocumentHelper.hh>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace plovit::documents {

namespace {

// Room for the CMS signature in the file, in bytes.
constexpr int kSignPdfContentsBytes = 16384;

struct SignPdfKey {
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  STACK_OF(X509)* chain = nullptr;
  QString file;

  void Reset() {
    EVP_PKEY_free(key);  // frees and wipes the key material
    X509_free(cert);
    sk_X509_pop_free(chain, X509_free);
    key = nullptr;
    cert = nullptr;
    chain = nullptr;
    file.clear();
  }
};

struct SignPdfState {
  SignPdfKey loaded;  // the key SignApiCheckCert unlocked, until SignApiClose
  bool open = false;
  bool token = false;  // the open run signs on a USB device
  std::vector<std::u16string> certNames;
  TPersSign pers{};
  QString fieldName;
  QImage image;
  std::u16string errText;
  QByteArray text8;
  QString refusal;  // why the last file was not signed
};

SignPdfState& SignPdfSt() {
  static SignPdfState s;
  return s;
}

QString SignPdfArr(const char16_t* s) { return s ? QString::fromUtf16(s) : QString(); }

// The certificate of the open run: the token's, or the PFX file's.
X509* SignPdfSignerCert() {
  auto& st = SignPdfSt();
  return st.token ? SignTokenCert() : st.loaded.cert;
}

bool SignPdfFail(int no, const QString& text, int32_t* errNo, const char16_t** errText, int32_t* errLength) {
  auto& st = SignPdfSt();
  st.errText = text.toStdU16String();
  if (errNo) *errNo = no;
  if (errText) *errText = st.errText.c_str();
  if (errLength) *errLength = int32_t(st.errText.size());
  return false;
}

// Upper case, marks dropped (ș and ş both read as s).
QString SignPdfFold(const QString& s) {
  QString d = s.normalized(QString::NormalizationForm_D);
  QString r;
  for (QChar c : d)
    if (c.category() != QChar::Mark_NonSpacing) r += c;
  return r.toUpper();
}

QString SignPdfAsn1(const ASN1_STRING* s) {
  unsigned char* utf8 = nullptr;
  int n = ASN1_STRING_to_UTF8(&utf8, s);
  if (n < 0) return {};
  QString r = QString::fromUtf8(reinterpret_cast<const char*>(utf8), n);
  OPENSSL_free(utf8);
  return r;
}

QString SignPdfCommonName(X509* cert) {
  X509_NAME* nm = X509_get_subject_name(cert);
  int i = X509_NAME_get_index_by_NID(nm, NID_commonName, -1);
  if (i < 0) return {};
  return SignPdfAsn1(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nm, i)));
}

QString SignPdfNameLine(X509_NAME* nm) {
  BIO* b = BIO_new(BIO_s_mem());
  X509_NAME_print_ex(b, nm, 0, (XN_FLAG_RFC2253 & ~ASN1_STRFLGS_ESC_MSB) | ASN1_STRFLGS_UTF8_CONVERT);
  char* p = nullptr;
  long n = BIO_get_mem_data(b, &p);
  QString r = QString::fromUtf8(p, int(n));
  BIO_free(b);
  return r;
}

QDateTime SignPdfTime(const ASN1_TIME* t) {
  struct tm tmv{};
  if (!ASN1_TIME_to_tm(t, &tmv)) return {};
  return QDateTime(QDate(tmv.tm_year + 1900, tmv.tm_mon + 1, tmv.tm_mday),
                   QTime(tmv.tm_hour, tmv.tm_min, tmv.tm_sec), Qt::UTC);
}

// The descriptive text of a certificate: subject, issuer, validity.
QString SignPdfCertText(X509* cert) {
  return QStringLiteral("%1; %2; %3 - %4")
      .arg(SignPdfNameLine(X509_get_subject_name(cert)), SignPdfNameLine(X509_get_issuer_name(cert)),
           SignPdfTime(X509_get0_notBefore(cert)).toLocalTime().toString(QStringLiteral("dd.MM.yyyy")),
           SignPdfTime(X509_get0_notAfter(cert)).toLocalTime().toString(QStringLiteral("dd.MM.yyyy")));
}

// A library context of its own with the default and the legacy providers,
// for the load of one PFX file: the older files protect their certificates
// with RC2 and their keys with 3DES, which only the legacy provider has.
// Nothing of it stays once the load is over.
struct SignPdfPfxContext {
  OSSL_LIB_CTX* ctx = OSSL_LIB_CTX_new();
  OSSL_PROVIDER* standard = ctx ? OSSL_PROVIDER_load(ctx, "default") : nullptr;
  OSSL_PROVIDER* legacy = ctx ? OSSL_PROVIDER_load(ctx, "legacy") : nullptr;
  ~SignPdfPfxContext() {
    if (legacy) OSSL_PROVIDER_unload(legacy);
    if (standard) OSSL_PROVIDER_unload(standard);
    OSSL_LIB_CTX_free(ctx);
  }
};

// What the error queue says of a PFX that could not be opened.
enum class SignPdfPfxWhy { Damaged, Unsupported, BadDecrypt };

SignPdfPfxWhy SignPdfPfxReason(QString& detail) {
  SignPdfPfxWhy why = SignPdfPfxWhy::Damaged;
  const char* data = nullptr;
  int flags = 0;
  for (unsigned long e; (e = ERR_get_error_all(nullptr, nullptr, nullptr, &data, &flags)) != 0;) {
    const int lib = ERR_GET_LIB(e), reason = ERR_GET_REASON(e);
    const bool unsupported =
        reason == ERR_R_UNSUPPORTED || reason == ERR_R_FETCH_FAILED ||
        (lib == ERR_LIB_EVP && (reason == EVP_R_UNSUPPORTED_ALGORITHM || reason == EVP_R_UNKNOWN_CIPHER ||
                                reason == EVP_R_UNSUPPORTED_CIPHER || reason == EVP_R_UNKNOWN_PBE_ALGORITHM ||
                                reason == EVP_R_UNSUPPORTED_PRF || reason == EVP_R_UNSUPPORTED_KEYLENGTH ||
                                reason == EVP_R_UNKNOWN_DIGEST || reason == EVP_R_UNSUPPORTED_KEY_DERIVATION_FUNCTION ||
                                reason == EVP_R_UNSUPPORTED_KEY_SIZE)) ||
        (lib == ERR_LIB_PKCS12 && reason == PKCS12_R_UNKNOWN_DIGEST_ALGORITHM);
    if (unsupported && why != SignPdfPfxWhy::Unsupported) {
      why = SignPdfPfxWhy::Unsupported;
      const char* r = ERR_reason_error_string(e);
      detail = QString::fromUtf8(r ? r : "?");
      if (data && (flags & ERR_TXT_STRING) && *data) detail += QStringLiteral(": ") + QString::fromUtf8(data);
    } else if (why == SignPdfPfxWhy::Damaged && lib == ERR_LIB_EVP && reason == EVP_R_BAD_DECRYPT) {
      why = SignPdfPfxWhy::BadDecrypt;
    }
  }
  return why;
}

// Takes an object of the load's own library context into the process's
// default one through its DER form.
EVP_PKEY* SignPdfKeyToDefault(EVP_PKEY* key) {
  unsigned char* der = nullptr;
  const int n = i2d_PrivateKey(key, &der);
  if (n <= 0) return nullptr;
  const unsigned char* p = der;
  EVP_PKEY* r = d2i_AutoPrivateKey(nullptr, &p, n);
  OPENSSL_clear_free(der, size_t(n));
  return r;
}

X509* SignPdfCertToDefault(X509* cert) {
  unsigned char* der = nullptr;
  const int n = i2d_X509(cert, &der);
  if (n <= 0) return nullptr;
  const unsigned char* p = der;
  X509* r = d2i_X509(nullptr, &p, n);
  OPENSSL_free(der);
  return r;
}

// The keys and certificates of a PFX file's bags, decrypted in the load's
// library context; false when a bag cannot be read (the reason stays in the
// error queue).
struct SignPdfPfxItems {
  std::vector<EVP_PKEY*> keys;
  std::vector<X509*> certs;
  ~SignPdfPfxItems() {
    for (EVP_PKEY* k : keys) EVP_PKEY_free(k);
    for (X509* c : certs) X509_free(c);
  }
};

bool SignPdfPfxBags(const STACK_OF(PKCS12_SAFEBAG)* bags, const char* pw, OSSL_LIB_CTX* ctx,
                    SignPdfPfxItems& items, int depth) {
  if (!bags || depth > 8) return false;
  const int pwLen = pw ? -1 : 0;
  for (int i = 0; i < sk_PKCS12_SAFEBAG_num(bags); ++i) {
    const PKCS12_SAFEBAG* bag = sk_PKCS12_SAFEBAG_value(bags, i);
    switch (PKCS12_SAFEBAG_get_nid(bag)) {
      case NID_keyBag: {
        EVP_PKEY* k = EVP_PKCS82PKEY_ex(PKCS12_SAFEBAG_get0_p8inf(bag), ctx, nullptr);
        if (!k) return false;
        items.keys.push_back(k);
        break;
      }
      case NID_pkcs8ShroudedKeyBag: {
        PKCS8_PRIV_KEY_INFO* p8 = PKCS12_decrypt_skey_ex(bag, pw, pwLen, ctx, nullptr);
        if (!p8) return false;
        EVP_PKEY* k = EVP_PKCS82PKEY_ex(p8, ctx, nullptr);
        PKCS8_PRIV_KEY_INFO_free(p8);
        if (!k) return false;
        items.keys.push_back(k);
        break;
      }
      case NID_certBag:
        if (PKCS12_SAFEBAG_get_bag_nid(bag) == NID_x509Certificate) {
          X509* c = PKCS12_SAFEBAG_get1_cert(bag);
          if (!c) return false;
          items.certs.push_back(c);
        }
        break;
      case NID_safeContentsBag:
        if (!SignPdfPfxBags(PKCS12_SAFEBAG_get0_safes(bag), pw, ctx, items, depth + 1)) return false;
        break;
      default:
        break;  // CRLs and secrets are not for signing
    }
  }
  return true;
}

bool SignPdfPfxRead(PKCS12* p12, const char* pw, OSSL_LIB_CTX* ctx, SignPdfPfxItems& items) {
  STACK_OF(PKCS7)* safes = PKCS12_unpack_authsafes(p12);
  if (!safes) return false;
  bool ok = true;
  for (int i = 0; ok && i < sk_PKCS7_num(safes); ++i) {
    PKCS7* p7 = sk_PKCS7_value(safes, i);
    STACK_OF(PKCS12_SAFEBAG)* bags = nullptr;
    switch (OBJ_obj2nid(p7->type)) {
      case NID_pkcs7_data:
        bags = PKCS12_unpack_p7data(p7);
        break;
      case NID_pkcs7_encrypted:
        if (p7->d.encrypted && p7->d.encrypted->enc_data && p7->d.encrypted->enc_data->enc_data)
          bags = static_cast<STACK_OF(PKCS12_SAFEBAG)*>(PKCS12_item_decrypt_d2i_ex(
              p7->d.encrypted->enc_data->algorithm, ASN1_ITEM_rptr(PKCS12_SAFEBAGS), pw, pw ? -1 : 0,
              p7->d.encrypted->enc_data->enc_data, 1, ctx, nullptr));
        break;
      default:
        continue;  // enveloped contents: not written by the tools that make PFX files
    }
    ok = bags && SignPdfPfxBags(bags, pw, ctx, items, 0);
    sk_PKCS12_SAFEBAG_pop_free(bags, PKCS12_SAFEBAG_free);
  }
  sk_PKCS7_pop_free(safes, PKCS7_free);
  return ok;
}

// Opens a PFX file with its password (empty for a file that has none);
// errors 6, 7 and 0 naming the reason: not a PFX file, a damaged file, a
// wrong password, a protection not known here, no certificate, no key.
bool SignPdfLoadPfx(const QString& file, const char* password, SignPdfKey& out, int32_t* errNo,
                    const char16_t** errText, int32_t* errLength) {
  if (file.trimmed().isEmpty()) return SignPdfFail(6, {}, errNo, errText, errLength);
  if (!QFileInfo(file).isFile()) return SignPdfFail(7, file, errNo, errText, errLength);
  QFile f(file);
  if (!f.open(QIODevice::ReadOnly))
    return SignPdfFail(0, QStringLiteral("Fişierul „%1” nu poate fi citit: %2").arg(file, f.errorString()), errNo,
                       errText, errLength);
  const QByteArray bytes = f.readAll();
  auto fail = [&](const QString& text) { return SignPdfFail(0, text, errNo, errText, errLength); };
  const QString wrongPassword = QStringLiteral("Parola fişierului PFX „%1” este greşită.").arg(file);
  const QString damaged = QStringLiteral("Fişierul PFX „%1” este deteriorat: nu poate fi citit până la capăt.").arg(file);
  auto unsupported = [&](const QString& detail) {
    return fail(QStringLiteral("Fişierul PFX „%1” este protejat cu un algoritm pe care programul nu îl poate "
                               "folosi (%2).")
                    .arg(file, detail));
  };

  SignPdfPfxContext lc;
  if (!lc.ctx || !lc.standard) return fail(QStringLiteral("Fişierul PFX „%1” nu poate fi deschis: biblioteca de "
                                                          "criptare nu porneşte.").arg(file));
  ERR_clear_error();
  PKCS12* p12 = PKCS12_init_ex(NID_pkcs7_data, lc.ctx, nullptr);
  BIO* b = BIO_new_mem_buf(bytes.constData(), int(bytes.size()));
  const bool read = p12 && d2i_PKCS12_bio(b, &p12) != nullptr;
  BIO_free(b);
  if (!read) {
    PKCS12_free(p12);
    ERR_clear_error();
    // A DER sequence that does not read through is a damaged PFX file.
    if (!bytes.isEmpty() && uchar(bytes[0]) == 0x30) return fail(damaged);
    return fail(QStringLiteral("Fişierul „%1” nu este un fişier PFX (PKCS#12).").arg(file));
  }
  struct HeldPkcs12 {
    PKCS12* p12;
    ~HeldPkcs12() { PKCS12_free(p12); }
  } held{p12};

  // The password as given; an empty one also as no password at all (the
  // two forms a file without a password is written in).
  const char* pw = password ? password : "";
  const bool hasMac = PKCS12_mac_present(p12) == 1;
  if (hasMac) {
    bool ok = PKCS12_verify_mac(p12, pw, -1) == 1;
    if (!ok && !*pw && ERR_peek_error() == 0) {
      ok = PKCS12_verify_mac(p12, nullptr, 0) == 1;
      if (ok) pw = nullptr;
    }
    if (!ok) {
      if (ERR_peek_error() == 0) return fail(wrongPassword);
      QString detail;
      if (SignPdfPfxReason(detail) == SignPdfPfxWhy::Unsupported) return unsupported(detail);
      return fail(damaged);
    }
  }
  ERR_clear_error();
  SignPdfPfxItems items;
  if (!SignPdfPfxRead(p12, pw, lc.ctx, items)) {
    QString detail;
    switch (SignPdfPfxReason(detail)) {
      case SignPdfPfxWhy::Unsupported: return unsupported(detail);
      // Without a MAC only the decryption tells a wrong password.
      case SignPdfPfxWhy::BadDecrypt: return fail(hasMac ? damaged : wrongPassword);
      case SignPdfPfxWhy::Damaged: return fail(damaged);
    }
  }
  if (items.certs.empty()) return fail(QStringLiteral("Fişierul PFX „%1” nu conţine un certificat.").arg(file));
  // The certificate is the one of the key; the others are its chain.
  EVP_PKEY* key = nullptr;
  X509* cert = nullptr;
  for (EVP_PKEY* k : items.keys)
    for (X509* c : items.certs)
      if (!cert && X509_check_private_key(c, k) == 1) {
        key = k;
        cert = c;
      }
  if (!cert) return fail(QStringLiteral("Fişierul PFX „%1” nu conţine cheia privată a certificatului.").arg(file));

  // Into the default library context, before this one goes.
  SignPdfKey k;
  k.key = SignPdfKeyToDefault(key);
  k.cert = SignPdfCertToDefault(cert);
  k.chain = sk_X509_new_null();
  bool moved = k.key && k.cert && k.chain;
  for (X509* other : items.certs) {
    if (!moved || other == cert) continue;
    X509* c = SignPdfCertToDefault(other);
    moved = c && sk_X509_push(k.chain, c) > 0;
    if (!moved) X509_free(c);
  }
  ERR_clear_error();
  if (!moved) {
    k.Reset();
    return fail(damaged);
  }
  out.Reset();
  std::swap(out.key, k.key);
  std::swap(out.cert, k.cert);
  std::swap(out.chain, k.chain);
  out.file = file;
  return true;
}

// The words of a name, folded: upper case, marks dropped, and blanks, "/",
// "\\", "_", ",", ";", "." and "-" read as the gaps between words.
QStringList SignPdfNameWords(const QString& name) {
  static const QRegularExpression gaps(QStringLiteral("[\\s/\\\\_,;.\\-]+"));
  QStringList w = SignPdfFold(name).split(gaps, Qt::SkipEmptyParts);
  w.sort();
  return w;
}

// The names a certificate gives its holder: the common names, and the given
// names with the surname where it has them.
struct SignPdfHolder {
  QStringList commonNames;
  QString given, surname;
};

// The person's check, one for every road: the person's name words, whole
// and in any order, are the words of the holder's common name, or of its
// given names and surname together. The organisation, the unit and every
// other field of the subject never stand for the person; a common name that
// holds more or other words (a longer name, a second surname) is another
// person's.
bool SignPdfNamesPerson(const SignPdfHolder& h, const QString& person) {
  const QStringList want = SignPdfNameWords(person);
  if (want.isEmpty()) return false;
  for (const QString& cn : h.commonNames)
    if (SignPdfNameWords(cn) == want) return true;
  if (!h.given.isEmpty() && !h.surname.isEmpty()) {
    QStringList gs = SignPdfNameWords(h.given) + SignPdfNameWords(h.surname);
    gs.sort();
    if (gs == want) return true;
  }
  return false;
}

SignPdfHolder SignPdfHolderOf(X509* cert) {
  SignPdfHolder h;
  X509_NAME* nm = X509_get_subject_name(cert);
  for (int i = -1; (i = X509_NAME_get_index_by_NID(nm, NID_commonName, i)) >= 0;)
    h.commonNames << SignPdfAsn1(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nm, i)));
  QStringList given;
  for (int i = -1; (i = X509_NAME_get_index_by_NID(nm, NID_givenName, i)) >= 0;)
    given << SignPdfAsn1(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nm, i)));
  h.given = given.join(' ');
  for (int i = -1; (i = X509_NAME_get_index_by_NID(nm, NID_surname, i)) >= 0;)
    h.surname += ' ' + SignPdfAsn1(X509_NAME_ENTRY_get_data(X509_NAME_get_entry(nm, i)));
  h.surname = h.surname.trimmed();
  return h;
}

// The holder's names in the subject line of a descriptive text (the form
// SignPdfNameLine writes: "TYPE=value" parts between unescaped commas or
// plus signs, "\\" before a special character).
SignPdfHolder SignPdfHolderOfLine(const QString& line) {
  SignPdfHolder h;
  QStringList given, surname;
  auto take = [&](const QString& part) {
    const qsizetype eq = part.indexOf('=');
    if (eq <= 0) return;
    const QString type = part.left(eq).trimmed().toUpper();
    const QString value = part.mid(eq + 1);
    if (type == QLatin1String("CN") || type == QLatin1String("2.5.4.3"))
      h.commonNames << value;
    else if (type == QLatin1String("GN") || type == QLatin1String("GIVENNAME") || type == QLatin1String("2.5.4.42"))
      given << value;
    else if (type == QLatin1String("SN") || type == QLatin1String("SURNAME") || type == QLatin1String("2.5.4.4"))
      surname << value;
  };
  QString part;
  for (qsizetype i = 0; i < line.size(); ++i) {
    const QChar c = line[i];
    if (c == '\\' && i + 1 < line.size()) {
      part += line[++i];
    } else if (c == ',' || c == '+') {
      take(part);
      part.clear();
    } else {
      part += c;
    }
  }
  take(part);
  h.given = given.join(' ');
  h.surname = surname.join(' ');
  return h;
}

// The subject line of a descriptive text: up to its first "; " that no
// backslash escapes.
QString SignPdfTextSubject(const QString& text) {
  for (qsizetype i = 0; i < text.size(); ++i) {
    if (text[i] == '\\') {
      ++i;
      continue;
    }
    if (text[i] == ';') return text.left(i);
  }
  return text;
}

QString SignPdfDay(const ASN1_TIME* t) {
  return SignPdfTime(t).toLocalTime().toString(QStringLiteral("dd.MM.yyyy"));
}

// Why a certificate is not one to sign with now, or empty: not yet valid,
// expired, or a key usage that leaves out signing.
QString SignPdfUnusable(X509* cert) {
  const QString cn = SignPdfCommonName(cert);
  if (X509_cmp_current_time(X509_get0_notBefore(cert)) >= 0)
    return LangLine(9684, "Certificatul „%1” nu este încă valabil: este valabil începând cu %2.")
        .arg(cn, SignPdfDay(X509_get0_notBefore(cert)));
  if (X509_cmp_current_time(X509_get0_notAfter(cert)) <= 0)
    return LangLine(9685, "Certificatul „%1” a expirat la %2.").arg(cn, SignPdfDay(X509_get0_notAfter(cert)));
  if ((X509_get_extension_flags(cert) & EXFLAG_KUSAGE) &&
      !(X509_get_key_usage(cert) & (KU_DIGITAL_SIGNATURE | KU_NON_REPUDIATION)))
    return LangLine(9686, "Certificatul „%1” nu este destinat semnăturii: utilizarea cheii lui nu permite semnarea.")
        .arg(cn);
  return {};
}

// Validity now and use for signing (0, each with its reason), then the
// person's name (10).
bool SignPdfCheckPerson(X509* cert, const QString& persName, int32_t* errNo, const char16_t** errText,
                        int32_t* errLength) {
  if (const QString why = SignPdfUnusable(cert); !why.isEmpty()) return SignPdfFail(0, why, errNo, errText, errLength);
  if (!SignPdfNamesPerson(SignPdfHolderOf(cert), persName))
    return SignPdfFail(10, SignPdfCommonName(cert), errNo, errText, errLength);
  return true;
}

// ---------------------------------------------------------------------------
// The PDF side.

// The one escaping routine of PDF text strings: UTF-16BE in hexadecimal.
QByteArray SignPdfTextString(const QString& s) {
  QByteArray r = "<FEFF";
  for (QChar c : s) r += QByteArray::number(c.unicode() | 0x10000, 16).mid(1).toUpper();
  return r + '>';
}

QByteArray SignPdfDate(const QDateTime& t) {
  const int off = t.offsetFromUtc();
  const int a = std::abs(off) / 60;
  return "(D:" + t.toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + (off < 0 ? "-" : "+") +
         QByteArray::number(a / 60).rightJustified(2, '0') + "'" + QByteArray::number(a % 60).rightJustified(2, '0') +
         "')";
}

QByteArray SignPdfRef(QPDFObjGen og) { return QByteArray::number(og.getObj()) + ' ' + QByteArray::number(og.getGen()) + " R"; }
QByteArray SignPdfRef(int id) { return QByteArray::number(id) + " 0 R"; }

// A dictionary written again with some keys replaced (empty value: dropped).
QByteArray SignPdfDict(QPDFObjectHandle dict, const std::map<std::string, QByteArray>& repl) {
  QByteArray r = "<<";
  for (const std::string& k : dict.getKeys()) {
    if (repl.count(k)) continue;
    r += QByteArray::fromStdString(QPDFObjectHandle::newName(k).unparse()) + ' ' +
         QByteArray::fromStdString(dict.getKey(k).unparse()) + '\n';
  }
  for (const auto& [k, v] : repl)
    if (!v.isEmpty()) r += QByteArray::fromStdString(QPDFObjectHandle::newName(k).unparse()) + ' ' + v + '\n';
  return r + ">>";
}

// The array's items written again, with more appended.
QByteArray SignPdfArrayPlus(QPDFObjectHandle arr, const QList<QByteArray>& more) {
  QByteArray r = "[";
  if (arr.isArray())
    for (auto& it : arr.getArrayAsVector()) r += QByteArray::fromStdString(it.unparse()) + ' ';
  for (const QByteArray& m : more) r += m + ' ';
  return r + ']';
}

struct SignPdfWriter {
  QByteArray out;
  std::map<int, std::pair<qint64, int>> offsets;  // id -> offset, generation

  void Object(int id, int gen, const QByteArray& body) {
    offsets[id] = {out.size(), gen};
    out += QByteArray::number(id) + ' ' + QByteArray::number(gen) + " obj\n" + body + "\nendobj\n";
  }
};

// Writes the objects of another document that one object reaches, under
// new numbers from nextId on (streams as they are stored, with their
// filters).
struct SignPdfCopier {
  SignPdfWriter& w;
  int& nextId;
  std::map<QPDFObjGen, int> ids;
  std::vector<std::pair<QPDFObjectHandle, int>> pending;

  QByteArray Ref(QPDFObjectHandle h) {
    const QPDFObjGen og = h.getObjGen();
    auto it = ids.find(og);
    if (it != ids.end()) return SignPdfRef(it->second);
    const int id = nextId++;
    ids[og] = id;
    pending.emplace_back(h, id);
    return SignPdfRef(id);
  }
  QByteArray Value(QPDFObjectHandle h) {
    if (h.isIndirect()) return Ref(h);
    return Direct(h, {});
  }
  QByteArray Direct(QPDFObjectHandle h, const std::string& skip) {
    if (h.isDictionary()) {
      QByteArray r = "<<";
      for (const std::string& k : h.getKeys())
        if (k != skip)
          r += QByteArray::fromStdString(QPDFObjectHandle::newName(k).unparse()) + ' ' + Value(h.getKey(k)) + '\n';
      return r + ">>";
    }
    if (h.isArray()) {
      QByteArray r = "[";
      for (QPDFObjectHandle& it : h.getArrayAsVector()) r += Value(it) + ' ';
      return r + ']';
    }
    return QByteArray::fromStdString(h.unparse());
  }
  void WriteAll() {
    while (!pending.empty()) {
      auto [h, id] = pending.back();
      pending.pop_back();
      if (h.isStream()) {
        const std::shared_ptr<Buffer> raw = h.getRawStreamData();
        const QByteArray data(reinterpret_cast<const char*>(raw->getBuffer()), qsizetype(raw->getSize()));
        QByteArray dict = Direct(h.getDict(), "/Length");
        dict.insert(dict.size() - 2, "/Length " + QByteArray::number(data.size()));
        w.Object(id, 0, dict + "\nstream\n" + data + "\nendstream");
      } else {
        w.Object(id, 0, Direct(h, {}));
      }
    }
  }
};

qint64 SignPdfStartXref(const QByteArray& pdf) {
  qint64 i = pdf.lastIndexOf("startxref");
  if (i < 0) return -1;
  QByteArray tail = pdf.mid(i + 9, 40).trimmed();
  qint64 end = 0;
  while (end < tail.size() && std::isdigit(static_cast<unsigned char>(tail[end]))) ++end;
  bool ok = false;
  qint64 v = tail.left(end).toLongLong(&ok);
  return ok ? v : -1;
}

// A page's box in points (MediaBox, inherited or A4). A damaged file whose
// parents lead back to a node already seen gives A4.
QRectF SignPdfPageBox(QPDFObjectHandle page) {
  std::set<QPDFObjGen> seen;
  for (QPDFObjectHandle p = page; p.isDictionary(); p = p.getKey("/Parent")) {
    if (p.isIndirect() && !seen.insert(p.getObjGen()).second) break;
    QPDFObjectHandle mb = p.getKey("/MediaBox");
    if (mb.isArray() && mb.getArrayNItems() == 4) {
      double v[4];
      for (int i = 0; i < 4; ++i) {
        QPDFObjectHandle n = mb.getArrayItem(i);
        if (!n.isNumber()) return QRectF(0, 0, 595.28, 841.89);
        v[i] = n.getNumericValue();
      }
      return QRectF(QPointF(std::min(v[0], v[2]), std::min(v[1], v[3])),
                    QPointF(std::max(v[0], v[2]), std::max(v[1], v[3])));
    }
    if (!p.hasKey("/Parent")) break;
  }
  return QRectF(0, 0, 595.28, 841.89);
}

// The image XObject and the appearance stream of a visible box.
struct SignPdfAppearance {
  QByteArray image, smask, stream;
  int w = 0, h = 0;
};

// The DER form of the signed attributes, the bytes the signature covers: a
// SET OF, its members in DER order.
QByteArray SignPdfSignedAttrs(CMS_SignerInfo* si) {
  std::vector<QByteArray> items;
  for (int i = 0; i < CMS_signed_get_attr_count(si); ++i) {
    unsigned char* p = nullptr;
    const int n = i2d_X509_ATTRIBUTE(CMS_signed_get_attr(si, i), &p);
    if (n <= 0) return {};
    items.emplace_back(reinterpret_cast<const char*>(p), n);
    OPENSSL_free(p);
  }
  std::sort(items.begin(), items.end(), [](const QByteArray& a, const QByteArray& b) {
    const int c = std::memcmp(a.constData(), b.constData(), size_t(std::min(a.size(), b.size())));
    return c != 0 ? c < 0 : a.size() < b.size();
  });
  QByteArray body;
  for (const QByteArray& it : items) body += it;
  QByteArray len;
  if (body.size() < 0x80) {
    len += char(body.size());
  } else {
    QByteArray digits;
    for (qsizetype n = body.size(); n > 0; n >>= 8) digits.prepend(char(n & 0xFF));
    len += char(0x80 | digits.size());
    len += digits;
  }
  return char(0x31) + len + body;
}

// The same CMS form as with a PFX key, the signature made on the token: the
// signer built around the certificate's public key, the signed attributes
// (content type, signing time, digest of the signed ranges) encoded here and
// their digest signed by the device.
bool SignPdfSignBytesToken(const QByteArray& data, QByteArray& der) {
  X509* cert = SignTokenCert();
  EVP_PKEY* pub = cert ? X509_get0_pubkey(cert) : nullptr;
  if (!pub) return false;
  const unsigned flags = CMS_DETACHED | CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP;
  CMS_ContentInfo* cms = CMS_sign(nullptr, nullptr, nullptr, nullptr, flags);
  CMS_SignerInfo* si = cms ? CMS_add1_signer(cms, cert, pub, EVP_sha256(), flags) : nullptr;
  // The issuers the device holds go with it, as a PFX file's chain does: a
  // verifier that trusts the root alone builds the path.
  for (X509* up : SignTokenChain())
    if (si && CMS_add1_cert(cms, up) != 1) si = nullptr;
  unsigned char md[EVP_MAX_MD_SIZE];
  unsigned mdLen = 0;
  bool ok = si && EVP_Digest(data.constData(), size_t(data.size()), md, &mdLen, EVP_sha256(), nullptr) == 1;
  ASN1_TIME* now = ok ? X509_gmtime_adj(nullptr, 0) : nullptr;
  ok = ok && now &&
       CMS_signed_add1_attr_by_NID(si, NID_pkcs9_contentType, V_ASN1_OBJECT, OBJ_nid2obj(NID_pkcs7_data), -1) == 1 &&
       CMS_signed_add1_attr_by_NID(si, NID_pkcs9_signingTime, now->type, now, -1) == 1 &&
       CMS_signed_add1_attr_by_NID(si, NID_pkcs9_messageDigest, V_ASN1_OCTET_STRING, md, int(mdLen)) == 1;
  ASN1_TIME_free(now);
  QByteArray attrs = ok ? SignPdfSignedAttrs(si) : QByteArray();
  ok = ok && !attrs.isEmpty();
  if (ok) {
    unsigned char ad[EVP_MAX_MD_SIZE];
    unsigned adLen = 0;
    ok = EVP_Digest(attrs.constData(), size_t(attrs.size()), ad, &adLen, EVP_sha256(), nullptr) == 1;
    QByteArray sig;
    try {
      if (ok) sig = SignTokenSignDigest(QByteArray(reinterpret_cast<const char*>(ad), int(adLen)));
    } catch (...) {
      CMS_ContentInfo_free(cms);
      throw;
    }
    ASN1_OCTET_STRING* slot = CMS_SignerInfo_get0_signature(si);
    ok = ok && slot && ASN1_STRING_set(slot, sig.constData(), int(sig.size())) == 1;
  }
  if (ok) {
    unsigned char* p = nullptr;
    const int n = i2d_CMS_ContentInfo(cms, &p);
    ok = n > 0;
    if (ok) der = QByteArray(reinterpret_cast<const char*>(p), n);
    OPENSSL_free(p);
  }
  CMS_ContentInfo_free(cms);
  return ok;
}

bool SignPdfSignBytes(const QByteArray& data, QByteArray& der) {
  auto& st = SignPdfSt();
  if (st.token) return SignPdfSignBytesToken(data, der);
  BIO* in = BIO_new_mem_buf(data.constData(), int(data.size()));
  const unsigned flags = CMS_DETACHED | CMS_BINARY | CMS_PARTIAL | CMS_NOSMIMECAP;
  CMS_ContentInfo* cms = CMS_sign(nullptr, nullptr, nullptr, nullptr, flags);
  bool ok = cms && CMS_add1_signer(cms, st.loaded.cert, st.loaded.key, EVP_sha256(), flags) != nullptr;
  for (int i = 0; ok && st.loaded.chain && i < sk_X509_num(st.loaded.chain); ++i)
    ok = CMS_add1_cert(cms, sk_X509_value(st.loaded.chain, i)) == 1;
  ok = ok && CMS_final(cms, in, nullptr, flags) == 1;
  if (ok) {
    unsigned char* p = nullptr;
    int n = i2d_CMS_ContentInfo(cms, &p);
    ok = n > 0;
    if (ok) der = QByteArray(reinterpret_cast<const char*>(p), n);
    OPENSSL_free(p);
  }
  CMS_ContentInfo_free(cms);
  BIO_free(in);
  return ok;
}

// The signature dictionary, object sigId, with room for the byte range (at
// brAt) and the signature (at contentsAt).
void SignPdfWriteSigDict(SignPdfWriter& w, int sigId, const QDateTime& now, const QString& cn,
                         const QString& location, qint64& brAt, qint64& contentsAt) {
  QByteArray sig = "<</Type/Sig/Filter/Adobe.PPKLite/SubFilter/adbe.pkcs7.detached/ByteRange [0 ";
  brAt = w.out.size() + QByteArray::number(sigId).size() + 7 + sig.size();
  sig += QByteArray(32, ' ') + "]/Contents <";
  contentsAt = w.out.size() + QByteArray::number(sigId).size() + 7 + sig.size() - 1;
  sig += QByteArray(kSignPdfContentsBytes * 2, '0') + ">/M " + SignPdfDate(now);
  if (!cn.isEmpty()) sig += "/Name " + SignPdfTextString(cn);
  if (!location.isEmpty()) sig += "/Location " + SignPdfTextString(location);
  sig += ">>";
  w.Object(sigId, 0, sig);
}

// The form with the new field added and the signature flags set: its own
// object when it has one, else the catalogue's entry.
void SignPdfWriteForm(SignPdfWriter& w, QPDFObjectHandle root, QPDFObjectHandle acro, int fieldId) {
  QByteArray newAcro;
  {
    std::map<std::string, QByteArray> repl{
        {"/Fields", SignPdfArrayPlus(acro.isDictionary() ? acro.getKey("/Fields") : QPDFObjectHandle::newNull(),
                                     {SignPdfRef(fieldId)})},
        {"/SigFlags", "3"}};
    newAcro = acro.isDictionary() ? SignPdfDict(acro, repl) : SignPdfDict(QPDFObjectHandle::newDictionary(), repl);
  }
  if (acro.isDictionary() && acro.isIndirect())
    w.Object(acro.getObjGen().getObj(), acro.getObjGen().getGen(), newAcro);
  else
    w.Object(root.getObjGen().getObj(), root.getObjGen().getGen(), SignPdfDict(root, {{"/AcroForm", newAcro}}));
}

// The pages a signature goes on: an invisible one on the first page only.
std::vector<int> SignPdfPagesAsked(const TDatePosSign& pos, int nPages) {
  std::vector<int> idx;
  if (pos.TypeSign != tsVisible || pos.TypePageSign == tpsFirstPage)
    idx.push_back(0);
  else if (pos.TypePageSign == tpsLastPage)
    idx.push_back(nPages - 1);
  else
    for (int i = 0; i < nPages; ++i) idx.push_back(i);
  return idx;
}

// A signature field's name, unique among the form's fields.
QString SignPdfFieldName(QPDFObjectHandle acro, const QString& wanted) {
  std::set<QString> names;
  if (acro.isDictionary() && acro.getKey("/Fields").isArray())
    for (auto& f : acro.getKey("/Fields").getArrayAsVector())
      if (f.isDictionary() && f.getKey("/T").isString())
        names.insert(QString::fromStdString(f.getKey("/T").getUTF8Value()));
  const QString base = wanted.isEmpty() ? QStringLiteral("signature") : wanted;
  QString field = base;
  for (int k = 2; names.count(field); ++k) field = base + '_' + QString::number(k);
  return field;
}

// The cross-reference section of the appended objects, of the file's own
// kind (a table or a stream), and the trailer after it.
void SignPdfWriteXref(SignPdfWriter& w, QPDFObjectHandle trailer, QPDFObjectHandle root, qint64 prev,
                      bool xrefStream, int& nextId) {
  QByteArray trailerKeys = "/Root " + SignPdfRef(root.getObjGen()) + "/Prev " + QByteArray::number(prev);
  if (trailer.hasKey("/Info")) trailerKeys += "/Info " + QByteArray::fromStdString(trailer.getKey("/Info").unparse());
  if (trailer.getKey("/ID").isArray())
    trailerKeys += "/ID " + QByteArray::fromStdString(trailer.getKey("/ID").unparse());
  if (!xrefStream) {
    const qint64 xrefAt = w.out.size();
    w.out += "xref\n";
    for (const auto& [id, og] : w.offsets) {
      char line[32];
      std::snprintf(line, sizeof line, "%010lld %05d n\r\n", static_cast<long long>(og.first), og.second);
      w.out += QByteArray::number(id) + " 1\n" + line;
    }
    w.out += "trailer\n<</Size " + QByteArray::number(nextId) + trailerKeys + ">>\nstartxref\n" +
             QByteArray::number(xrefAt) + "\n%%EOF\n";
  } else {
    const int xrefId = nextId++;
    const qint64 xrefAt = w.out.size();
    w.offsets[xrefId] = {xrefAt, 0};
    QByteArray index, rows;
    for (const auto& [id, og] : w.offsets) {
      index += QByteArray::number(id) + " 1 ";
      const quint32 o = quint32(og.first);
      rows += char(1);
      for (int s = 24; s >= 0; s -= 8) rows += char((o >> s) & 0xFF);
      rows += char((og.second >> 8) & 0xFF);
      rows += char(og.second & 0xFF);
    }
    w.out += QByteArray::number(xrefId) + " 0 obj\n<</Type/XRef/Size " + QByteArray::number(nextId) +
             "/W [1 4 2]/Index [" + index.trimmed() + "]" + trailerKeys + "/Length " +
             QByteArray::number(rows.size()) + ">>\nstream\n" + rows + "\nendstream\nendobj\nstartxref\n" +
             QByteArray::number(xrefAt) + "\n%%EOF\n";
  }
}

// Fills the byte range (at brAt) with the signed ranges, everything but the
// hexadecimal signature at contentsAt, and the signature into its room.
bool SignPdfFillSignature(QByteArray& out, qint64 brAt, qint64 contentsAt) {
  const qint64 contentsEnd = contentsAt + kSignPdfContentsBytes * 2 + 2;
  QByteArray br = QByteArray::number(contentsAt) + ' ' + QByteArray::number(contentsEnd) + ' ' +
                  QByteArray::number(out.size() - contentsEnd);
  if (br.size() > 32 || out.at(contentsAt) != '<') return false;
  out.replace(brAt, br.size(), br);
  QByteArray der;
  if (!SignPdfSignBytes(out.left(contentsAt) + out.mid(contentsEnd), der)) return false;
  const QByteArray hex = der.toHex().toUpper();
  if (hex.size() > kSignPdfContentsBytes * 2) return false;
  out.replace(contentsAt + 1, hex.size(), hex);
  return true;
}

// Why a visible signature found no place on the chosen pages.
QString SignPdfNoPlace(const QString& fileName, const TDatePosSign& pos) {
  const QString looked = SignPdfArr(pos.FindText2).isEmpty()
                             ? SignPdfArr(pos.FindText1)
                             : SignPdfArr(pos.FindText1) + QStringLiteral("”, „") + SignPdfArr(pos.FindText2);
  if (pos.TypePosSign == tpzSubText && !looked.isEmpty())
    return LangLine(9793, "În fişierul „%1” nu a fost găsit locul semnăturii: textul „%2” nu apare pe paginile alese.")
        .arg(fileName, looked);
  return LangLine(9798, "În fişierul „%1” nu a fost găsit locul semnăturii pe paginile alese.").arg(fileName);
}

// The signed file written in place of the original, whole or not at all;
// why not, or empty.
QString SignPdfSave(const QString& fileName, const QByteArray& bytes) {
  QSaveFile save(fileName);
  const QString notWritten = LangLine(9794, "Fişierul „%1” nu poate fi scris: %2.");
  if (!save.open(QIODevice::WriteOnly)) return notWritten.arg(fileName, save.errorString());
  if (save.write(bytes) != bytes.size()) {
    const QString why = save.errorString();
    save.cancelWriting();
    return notWritten.arg(fileName, why);
  }
  if (!save.commit()) return notWritten.arg(fileName, save.errorString());
  return {};
}

QString SignPdfKindNotSigned(const QString& fileName) {
  return LangLine(9825, "Fişierul „%1” nu a fost semnat: documentele de tipul lui nu se semnează (setările "
                        "semnăturii electronice).")
      .arg(fileName);
}

QString SignPdfDamaged(const QString& fileName) {
  return LangLine(9792, "Fişierul „%1” este deteriorat: nu poate fi citit ca document PDF.").arg(fileName);
}

bool SignPdfFile(const QString& fileName, const TDatePosSign& pos) {
  auto& st = SignPdfSt();
  const QString damaged = SignPdfDamaged(fileName);
  auto refuse = [&st](const QString& why) {
    st.refusal = why;
    return false;
  };
  st.refusal = LangLine(9795, "Semnătura fişierului „%1” nu a putut fi făcută.").arg(fileName);
  if (!st.open || (st.token ? !SignTokenIsOpen() : !st.loaded.key)) return false;
  if (pos.TypeSign == tsNoSign) return refuse(SignPdfKindNotSigned(fileName));
  QFile in(fileName);
  if (!in.open(QIODevice::ReadOnly))
    return refuse(LangLine(9782, "Fişierul „%1” nu poate fi citit: %2.").arg(fileName, in.errorString()));
  const QByteArray orig = in.readAll();
  in.close();
  st.refusal = damaged;  // until read through (a throw of libqpdf says the same)

  QPDF q;
  q.setSuppressWarnings(true);
  q.setAttemptRecovery(false);  // a damaged file is refused, not signed over a guess
  q.processMemoryFile(fileName.toStdString().c_str(), orig.constData(), size_t(orig.size()));
  if (q.isEncrypted())
    return refuse(LangLine(9784, "Fişierul „%1” este protejat cu parolă (criptat): nu poate fi semnat.").arg(fileName));
  QPDFObjectHandle trailer = q.getTrailer();
  QPDFObjectHandle root = trailer.getKey("/Root");
  if (!root.isDictionary() || !root.isIndirect() || !trailer.getKey("/Size").isInteger()) return refuse(damaged);
  const qint64 prev = SignPdfStartXref(orig);
  if (prev < 0 || prev >= orig.size()) return refuse(damaged);
  const bool xrefStream = !orig.mid(prev, 4).startsWith("xref");
  int nextId = int(trailer.getKey("/Size").getIntValue());

  std::vector<QPDFPageObjectHelper> pages = QPDFPageDocumentHelper(q).getAllPages();
  if (pages.empty()) return refuse(damaged);
  const bool visible = pos.TypeSign == tsVisible;
  const std::vector<int> chosenIdx = SignPdfPagesAsked(pos, int(pages.size()));

  // A visible box goes on the chosen pages where it finds its place.
  const QDateTime now = QDateTime::currentDateTime();
  const QString cn = SignPdfCommonName(SignPdfSignerCert());
  std::vector<QPDFObjectHandle> chosen;
  std::vector<QRectF> boxes;
  const QSizeF boxSize = visible ? SignBoxSize(st.pers, cn, now) : QSizeF();
  for (int i : chosenIdx) {
    QPDFObjectHandle page = pages[size_t(i)].getObjectHandle();
    if (!page.isIndirect()) return false;
    if (visible) {
      TSignBoxPlace place = SignBoxPlace(fileName, i, SignPdfPageBox(page), pos, boxSize);
      if (!place.ok) continue;
      boxes.push_back(place.rect);
    } else {
      boxes.push_back(QRectF());
    }
    chosen.push_back(page);
  }
  if (chosen.empty()) return refuse(SignPdfNoPlace(fileName, pos));
  st.refusal = LangLine(9795, "Semnătura fişierului „%1” nu a putut fi făcută.").arg(fileName);

  // The field's name, unique among the form's fields.
  QPDFObjectHandle acro = root.getKey("/AcroForm");
  const QString field = SignPdfFieldName(acro, st.fieldName);

  SignPdfWriter w;
  w.out = orig;
  if (!w.out.endsWith('\n')) w.out += '\n';

  const int sigId = nextId++;
  const int fieldId = nextId++;
  const bool kids = chosen.size() > 1;
  std::vector<int> widgetIds;
  if (kids)
    for (size_t i = 0; i < chosen.size(); ++i) widgetIds.push_back(nextId++);
  else
    widgetIds.push_back(fieldId);

  // The appearance of a visible box: the box's own page made a form, the
  // same on every page that shows it.
  std::vector<QByteArray> rects, aps;
  QByteArray ap;
  if (visible) {
    const QByteArray boxPdf = SignBoxPdf(st.pers, st.image, cn, boxSize, now);
    if (boxPdf.isEmpty()) return false;
    QPDF box;
    box.setSuppressWarnings(true);
    box.processMemoryFile("box", boxPdf.constData(), size_t(boxPdf.size()));
    std::vector<QPDFPageObjectHelper> boxPages = QPDFPageDocumentHelper(box).getAllPages();
    if (boxPages.size() != 1) return false;
    SignPdfCopier copier{w, nextId, {}, {}};
    ap = "<</N " + copier.Ref(boxPages[0].getFormXObjectForPage()) + ">>";
    copier.WriteAll();
  }
  for (size_t pi = 0; pi < chosen.size(); ++pi) {
    if (!visible) {
      rects.push_back("[0 0 0 0]");
      aps.push_back({});
      continue;
    }
    const QRectF r = boxes[pi];
    rects.push_back("[" + QByteArray::number(r.left(), 'f', 2) + ' ' + QByteArray::number(r.top(), 'f', 2) + ' ' +
                    QByteArray::number(r.right(), 'f', 2) + ' ' + QByteArray::number(r.bottom(), 'f', 2) + ']');
    aps.push_back(ap);
  }

  // The signature dictionary with room for the signature.
  qint64 brAt = 0, contentsAt = 0;
  SignPdfWriteSigDict(w, sigId, now, cn, SignPdfArr(st.pers.Location), brAt, contentsAt);

  // The field and its widgets.
  for (size_t i = 0; i < chosen.size(); ++i) {
    QByteArray wd = "/Type/Annot/Subtype/Widget/F 132/Rect " + rects[i] + "/P " + SignPdfRef(chosen[i].getObjGen());
    if (!aps[i].isEmpty()) wd += "/AP " + aps[i];
    if (kids) {
      // A widget of the one field, reached through the field's kids: its
      // kind and value are the field's only. A widget that names a parent
      // (or has a kind and value of its own) is a field of its own to a
      // verifier such as pdfsig, which then lists one signature per page.
      w.Object(widgetIds[i], 0, "<<" + wd + ">>");
    } else {
      w.Object(fieldId, 0,
               "<</FT/Sig/T " + SignPdfTextString(field) + "/V " + SignPdfRef(sigId) + wd + ">>");
    }
  }
  if (kids) {
    QList<QByteArray> refs;
    for (int id : widgetIds) refs << SignPdfRef(id);
    w.Object(fieldId, 0,
             "<</FT/Sig/T " + SignPdfTextString(field) + "/V " + SignPdfRef(sigId) + "/Kids " +
                 SignPdfArrayPlus(QPDFObjectHandle::newNull(), refs) + ">>");
  }

  // The pages with their new annotations.
  for (size_t i = 0; i < chosen.size(); ++i) {
    QPDFObjectHandle page = chosen[i];
    w.Object(page.getObjGen().getObj(), page.getObjGen().getGen(),
             SignPdfDict(page, {{"/Annots", SignPdfArrayPlus(page.getKey("/Annots"), {SignPdfRef(widgetIds[i])})}}));
  }

  // The form: the new field and the signature flags.
  SignPdfWriteForm(w, root, acro, fieldId);

  SignPdfWriteXref(w, trailer, root, prev, xrefStream, nextId);

  if (!SignPdfFillSignature(w.out, brAt, contentsAt)) return false;

  const QString why = SignPdfSave(fileName, w.out);
  if (!why.isEmpty()) return refuse(why);
  st.refusal.clear();
  return true;
}

}  // namespace

void SignPdfDescribe(X509* cert, QString& cn, QString& text) {
  cn = SignPdfCommonName(cert);
  text = SignPdfCertText(cert);
}

namespace {

// Lists the certificates of the USB devices again; errors 0 (a module that
// cannot be loaded) and 8 (none).
bool SignPdfTokenList(int32_t* errNo, const char16_t** errText, int32_t* errLength) {
  QString err;
  if (!SignTokenRefresh(err)) return SignPdfFail(0, err, errNo, errText, errLength);
  if (SignTokenCerts().empty()) return SignPdfFail(8, {}, errNo, errText, errLength);
  return true;
}

// The person's name against the holder's names in the subject part of a
// certificate's descriptive text (10): the check SignPdfCheckPerson makes.
bool SignPdfTextNamesPerson(const QString& text, const QString& person, int32_t* errNo, const char16_t** errText,
                            int32_t* errLength) {
  const SignPdfHolder h = SignPdfHolderOfLine(SignPdfTextSubject(text));
  if (!SignPdfNamesPerson(h, person))
    return SignPdfFail(10, h.commonNames.isEmpty() ? SignPdfTextSubject(text) : h.commonNames.first(), errNo, errText,
                       errLength);
  return true;
}

// The refusal of a token certificate that is unusable now: its reason, and
// where a usable certificate of the same person is on the device, its name.
bool SignPdfCheckTokenCert(const TSignTokenCert& c, const QString& person, int32_t* errNo, const char16_t** errText,
                           int32_t* errLength) {
  const QString why = SignPdfUnusable(c.Cert);
  if (!why.isEmpty()) {
    for (const TSignTokenCert& o : SignTokenCerts())
      if (o.Cert != c.Cert && SignPdfUnusable(o.Cert).isEmpty() &&
          SignPdfNamesPerson(SignPdfHolderOf(o.Cert), person))
        return SignPdfFail(0,
                           why + ' ' +
                               LangLine(9738, "Pe dispozitiv se află un certificat valabil al aceleiaşi persoane, "
                                              "„%1”: alegeţi-l în setările semnăturii electronice.")
                                   .arg(o.Name),
                           errNo, errText, errLength);
    return SignPdfFail(0, why, errNo, errText, errLength);
  }
  if (!SignPdfNamesPerson(SignPdfHolderOf(c.Cert), person))
    return SignPdfFail(10, SignPdfCommonName(c.Cert), errNo, errText, errLength);
  return true;
}

// No certificate of that name on the devices (9), or several that the saved
// choice does not tell apart (0, said so).
bool SignPdfTokenNotFound(const QString& name, int32_t* errNo, const char16_t** errText, int32_t* errLength) {
  const QString base = name.section(QStringLiteral(" — "), 0, 0);
  for (const TSignTokenCert& c : SignTokenCerts())
    if (c.Base == base)
      return SignPdfFail(0,
                         LangLine(9739, "Pe dispozitivul Token sunt mai multe certificate „%1”: alegeţi din nou "
                                        "certificatul în setările semnăturii electronice.")
                             .arg(base),
                         errNo, errText, errLength);
  return SignPdfFail(9, name, errNo, errText, errLength);
}

// What a descriptive text says, for a certificate that cannot be read now
// (a device not connected, a PFX file whose password is not asked here): its
// validity (the "from - to" part, days) and the person's name (10).
bool SignPdfTextCheck(const QString& text, const QString& person, int32_t* errNo, const char16_t** errText,
                      int32_t* errLength) {
  const SignPdfHolder h = SignPdfHolderOfLine(SignPdfTextSubject(text));
  const QString cn = h.commonNames.isEmpty() ? SignPdfTextSubject(text) : h.commonNames.first();
  static const QRegularExpression days(QStringLiteral("; (\\d\\d\\.\\d\\d\\.\\d{4}) - (\\d\\d\\.\\d\\d\\.\\d{4})(;|$)"));
  const QRegularExpressionMatch m = days.match(text);
  if (m.hasMatch()) {
    const QDate from = QDate::fromString(m.captured(1), QStringLiteral("dd.MM.yyyy"));
    const QDate to = QDate::fromString(m.captured(2), QStringLiteral("dd.MM.yyyy"));
    const QDate today = QDate::currentDate();
    if (from.isValid() && today < from)
      return SignPdfFail(0, LangLine(9684, "Certificatul „%1” nu este încă valabil: este valabil începând cu %2.")
                                .arg(cn, m.captured(1)),
                         errNo, errText, errLength);
    if (to.isValid() && today > to)
      return SignPdfFail(0, LangLine(9685, "Certificatul „%1” a expirat la %2.").arg(cn, m.captured(2)), errNo,
                         errText, errLength);
  }
  return SignPdfTextNamesPerson(text, person, errNo, errText, errLength);
}

}  // namespace

// ---------------------------------------------------------------------------
// The entry points.

extern "C" {

void SignApiGetCertCount(int32_t* count) {
  auto& st = SignPdfSt();
  QString err;
  SignTokenRefresh(err);  // a module that cannot be loaded adds nothing
  st.certNames.clear();
  for (const TSignTokenCert& c : SignTokenCerts()) st.certNames.push_back(c.Name.toStdU16String());
  if (count) *count = int32_t(st.certNames.size());
}

void SignApiGetCertName(int32_t index, const char16_t** name, int32_t* length) {
  auto& st = SignPdfSt();
  const bool in = index >= 0 && size_t(index) < st.certNames.size();
  if (name) *name = in ? st.certNames[size_t(index)].c_str() : u"";
  if (length) *length = in ? int32_t(st.certNames[size_t(index)].size()) : 0;
}

bool SignApiGetCertText(const char16_t* certName, int32_t, const char** text, int32_t* length, int32_t* errNo,
                        const char16_t** errText, int32_t* errLength) {
  auto& st = SignPdfSt();
  if (text) *text = "";
  if (length) *length = 0;
  const QString name = SignPdfArr(certName);
  if (name.trimmed().isEmpty()) return SignPdfFail(5, {}, errNo, errText, errLength);
  if (!SignTokenFind(name) && !SignPdfTokenList(errNo, errText, errLength)) return false;
  const TSignTokenCert* c = SignTokenFind(name);
  if (!c) return SignPdfFail(9, name, errNo, errText, errLength);
  st.text8 = c->Text.toUtf8();
  if (text) *text = st.text8.constData();
  if (length) *length = int32_t(st.text8.size());
  return true;
}

bool SignApiGetPfxCertText(const char16_t* filePfx, const char* password, const char** text, int32_t* length,
                           int32_t* errNo, const char16_t** errText, int32_t* errLength) {
  auto& st = SignPdfSt();
  SignPdfKey k;
  if (!SignPdfLoadPfx(SignPdfArr(filePfx), password, k, errNo, errText, errLength)) return false;
  st.text8 = SignPdfCertText(k.cert).toUtf8();
  k.Reset();
  if (text) *text = st.text8.constData();
  if (length) *length = int32_t(st.text8.size());
  return true;
}

bool SignApiCheckCert(const char16_t* persName, const char16_t* certName, const char16_t* filePfx,
                      const char* password, uint8_t typeOper, int32_t* errNo, const char16_t** errText,
                      int32_t* errLength) {
  const QString person = SignPdfArr(persName).trimmed();
  if (typeOper != tosTokenUSB && typeOper != tosFilePFX) return SignPdfFail(-1, {}, errNo, errText, errLength);
  if (person.isEmpty()) return SignPdfFail(4, {}, errNo, errText, errLength);
  if (typeOper == tosTokenUSB) {
    const QString name = SignPdfArr(certName);
    if (name.trimmed().isEmpty()) return SignPdfFail(5, {}, errNo, errText, errLength);
    if (!SignPdfTokenList(errNo, errText, errLength)) return false;
    const TSignTokenCert* c = SignTokenFind(name);
    if (!c) return SignPdfTokenNotFound(name, errNo, errText, errLength);
    return SignPdfCheckTokenCert(*c, person, errNo, errText, errLength);
  }
  SignPdfKey k;
  if (!SignPdfLoadPfx(SignPdfArr(filePfx), password, k, errNo, errText, errLength)) return false;
  if (!SignPdfCheckPerson(k.cert, person, errNo, errText, errLength)) {
    k.Reset();
    return false;
  }
  auto& held = SignPdfSt().loaded;
  held.Reset();
  std::swap(held.key, k.key);
  std::swap(held.cert, k.cert);
  std::swap(held.chain, k.chain);
  held.file = k.file;
  return true;
}

bool SignApiCheckCertChoice(const char16_t* persName, const char16_t* certName, const char16_t* filePfx,
                            const char* certTextTkn, const char* certTextPfx, uint8_t typeOper, int32_t* errNo,
                            const char16_t** errText, int32_t* errLength) {
  const QString person = SignPdfArr(persName).trimmed();
  if (typeOper == tosNoSign) return true;
  if (person.isEmpty()) return SignPdfFail(4, {}, errNo, errText, errLength);
  if (typeOper == tosTokenUSB) {
    const QString name = SignPdfArr(certName);
    if (name.trimmed().isEmpty()) return SignPdfFail(5, {}, errNo, errText, errLength);
    const QString text = QString::fromUtf8(certTextTkn ? certTextTkn : "");
    // The certificate on a device plugged in now answers for itself, as at
    // signing: the saved text tells it from a namesake.
    SignTokenSetChoice(name, text);
    QString err;
    SignTokenRefresh(err);
    if (const TSignTokenCert* c = SignTokenFind(name)) return SignPdfCheckTokenCert(*c, person, errNo, errText, errLength);
    for (const TSignTokenCert& c : SignTokenCerts())
      if (c.Base == name.section(QStringLiteral(" — "), 0, 0)) return SignPdfTokenNotFound(name, errNo, errText, errLength);
    if (text.isEmpty()) return SignPdfFail(-1, {}, errNo, errText, errLength);  // nothing read yet: no refusal
    // Not on a device connected now: what its text says. The rest waits for
    // the device (no refusal: the caller says it was not checked).
    if (!SignPdfTextCheck(text, person, errNo, errText, errLength)) return false;
    return SignPdfFail(-1, {}, errNo, errText, errLength);
  }
  const QString file = SignPdfArr(filePfx);
  if (file.trimmed().isEmpty()) return SignPdfFail(6, {}, errNo, errText, errLength);
  if (!QFileInfo(file).isFile()) return SignPdfFail(7, file, errNo, errText, errLength);
  const QString text = QString::fromUtf8(certTextPfx ? certTextPfx : "");
  if (text.isEmpty()) return SignPdfFail(-1, {}, errNo, errText, errLength);  // nothing read from the file yet
  return SignPdfTextCheck(text, person, errNo, errText, errLength);
}

void SignApiGetSignText(const TPersSign* persSign, const char** text, int32_t* length) {
  auto& st = SignPdfSt();
  const QString cn = SignPdfSignerCert() ? SignPdfCommonName(SignPdfSignerCert()) : QString();
  st.text8 = persSign ? SignBoxText(*persSign, cn, QDateTime::currentDateTime()).toUtf8() : QByteArray();
  if (text) *text = st.text8.constData();
  if (length) *length = int32_t(st.text8.size());
}

void SignApiGetImgRect(uint8_t typeAlignImg, const TSignRect* box, int32_t imgWidth, int32_t imgHeight,
                       TSignRect* out) {
  if (!box || !out || imgWidth <= 0 || imgHeight <= 0) return;
  const QRect r = SignBoxImageRect(TTypeAlignPos(typeAlignImg), QRect(QPoint(box->Left, box->Top),
                                                                       QPoint(box->Right - 1, box->Bottom - 1)),
                                   QSize(imgWidth, imgHeight));
  *out = {r.left(), r.top(), r.right() + 1, r.bottom() + 1};
}

bool SignApiOpen(const TPersSign* persSign, const char16_t*, const char16_t* fieldName, int32_t* errNo,
                 const char16_t** errText, int32_t* errLength) {
  auto& st = SignPdfSt();
  st.open = false;
  st.token = false;
  st.image = QImage();
  if (!persSign) return SignPdfFail(-1, {}, errNo, errText, errLength);
  if (persSign->TypeOperSign != tosTokenUSB &&
      (persSign->TypeOperSign != tosFilePFX || !st.loaded.key || st.loaded.file != SignPdfArr(persSign->FilePFX)))
    return SignPdfFail(-1, {}, errNo, errText, errLength);
  if (persSign->AddImage) {
    const QString img = SignPdfArr(persSign->ImgFile);
    if (img.trimmed().isEmpty() || !QFileInfo(img).isFile()) return SignPdfFail(3, img, errNo, errText, errLength);
    if (QFileInfo(img).size() == 0) return SignPdfFail(1, img, errNo, errText, errLength);
    QImageReader reader(img);
    QImage loaded = reader.read();
    if (loaded.isNull()) return SignPdfFail(2, img, errNo, errText, errLength);
    if (loaded.width() == 0 || loaded.height() == 0) return SignPdfFail(1, img, errNo, errText, errLength);
    st.image = loaded;
  }
  if (persSign->TypeOperSign == tosTokenUSB) {
    // The run's first need of the device: the PIN is asked here, once.
    const QString name = SignPdfArr(persSign->CertName);
    if (!SignTokenFind(name) && !SignPdfTokenList(errNo, errText, errLength)) return false;
    if (!SignTokenFind(name)) return SignPdfTokenNotFound(name, errNo, errText, errLength);
    QString err;
    bool cancelled = false;
    if (!SignTokenOpen(name, err, cancelled)) return SignPdfFail(err.isEmpty() ? -1 : 0, err, errNo, errText, errLength);
    st.token = true;
  }
  st.pers = *persSign;
  st.fieldName = SignPdfArr(fieldName);
  st.open = true;
  return true;
}

void SignApiClose() {
  auto& st = SignPdfSt();
  st.loaded.Reset();
  SignTokenClose();
  st.token = false;
  st.open = false;
  st.image = QImage();
  std::memset(&st.pers, 0, sizeof st.pers);
}

bool SignApiSignPdf(const char16_t* fileName, const TDatePosSign* datePos) {
  if (!fileName || !datePos) return false;
  try {
    return SignPdfFile(SignPdfArr(fileName), *datePos);
  } catch (const TSignTokenFault&) {
    throw;  // the device failed: the run stops (the file is left as it was)
  } catch (const std::exception&) {
    SignPdfSt().refusal = SignPdfDamaged(SignPdfArr(fileName));
    return false;  // a file libqpdf cannot read is not signed
  }
}

}  // extern "C"

QString SignApiSignRefusal() { return SignPdfSt().refusal; }

}  // namespace plovit::documents
