#include "SignPdfToken.h"

#include "LangLine.h"

#include <QFile>
#include <QFileInfo>

#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/x509.h>

#include <p11-kit/p11-kit.h>
#include <p11-kit/pkcs11.h>

#include <dlfcn.h>

#include <cstring>

#include <algorithm>
#include <map>
#include <set>

namespace plovit::documents {

// The certificate's common name and descriptive text, as the PFX road
// gives them (SignPdfApi.cpp).
void SignPdfDescribe(X509* cert, QString& cn, QString& text);

namespace {

struct TokModule {
  CK_FUNCTION_LIST* fl = nullptr;
  void* dl = nullptr;     // the user's module, opened here
  bool finalize = false;  // initialized here: finalized here
};

struct TokEntry {
  TSignTokenCert cert;
  size_t module = 0;
  CK_SLOT_ID slot = 0;
  QByteArray id;
};

struct TokState {
  QString moduleFile;
  TSignPinFn pin;
  CK_FUNCTION_LIST** registry = nullptr;
  std::vector<TokModule> modules;
  std::vector<TokEntry> entries;
  std::vector<TSignTokenCert> certs;
  // The open run.
  int open = -1;
  CK_SESSION_HANDLE session = 0;
  CK_OBJECT_HANDLE key = 0;
  CK_KEY_TYPE keyType = 0;
};

TokState& TokSt() {
  static TokState s;
  return s;
}

QString TokHex(CK_RV rv) { return QStringLiteral("0x%1").arg(qulonglong(rv), 8, 16, QLatin1Char('0')); }

QString TokLabel(const CK_UTF8CHAR* p, size_t n) {
  return QString::fromUtf8(reinterpret_cast<const char*>(p), qsizetype(n)).trimmed();
}

bool TokRemoved(CK_RV rv) {
  return rv == CKR_DEVICE_REMOVED || rv == CKR_TOKEN_NOT_PRESENT || rv == CKR_SESSION_HANDLE_INVALID ||
         rv == CKR_SESSION_CLOSED || rv == CKR_SLOT_ID_INVALID || rv == CKR_DEVICE_ERROR;
}

QByteArray TokAttr(CK_FUNCTION_LIST* fl, CK_SESSION_HANDLE s, CK_OBJECT_HANDLE o, CK_ATTRIBUTE_TYPE type) {
  CK_ATTRIBUTE a{type, nullptr, 0};
  if (fl->C_GetAttributeValue(s, o, &a, 1) != CKR_OK || a.ulValueLen == CK_UNAVAILABLE_INFORMATION) return {};
  QByteArray v(qsizetype(a.ulValueLen), '\0');
  a.pValue = v.data();
  if (fl->C_GetAttributeValue(s, o, &a, 1) != CKR_OK) return {};
  v.truncate(qsizetype(a.ulValueLen));
  return v;
}

std::vector<CK_OBJECT_HANDLE> TokFind(CK_FUNCTION_LIST* fl, CK_SESSION_HANDLE s, CK_OBJECT_CLASS cls,
                                      const QByteArray* id) {
  std::vector<CK_ATTRIBUTE> t{{CKA_CLASS, &cls, sizeof cls}};
  if (id) t.push_back({CKA_ID, const_cast<char*>(id->constData()), CK_ULONG(id->size())});
  std::vector<CK_OBJECT_HANDLE> r;
  if (fl->C_FindObjectsInit(s, t.data(), CK_ULONG(t.size())) != CKR_OK) return r;
  CK_OBJECT_HANDLE h[32];
  CK_ULONG n = 0;
  while (fl->C_FindObjects(s, h, 32, &n) == CKR_OK && n > 0) r.insert(r.end(), h, h + n);
  fl->C_FindObjectsFinal(s);
  return r;
}

void TokEndRun() {
  auto& st = TokSt();
  if (st.open >= 0 && size_t(st.open) < st.entries.size()) {
    CK_FUNCTION_LIST* fl = st.modules[st.entries[size_t(st.open)].module].fl;
    fl->C_Logout(st.session);
    fl->C_CloseSession(st.session);
  }
  st.open = -1;
  st.session = 0;
  st.key = 0;
}

void TokUnload() {
  auto& st = TokSt();
  TokEndRun();
  for (TokEntry& e : st.entries) X509_free(e.cert.Cert);
  st.entries.clear();
  st.certs.clear();
  for (TokModule& m : st.modules) {
    if (m.finalize) m.fl->C_Finalize(nullptr);
    if (m.dl) dlclose(m.dl);
  }
  st.modules.clear();
  if (st.registry) p11_kit_modules_finalize_and_release(st.registry);
  st.registry = nullptr;
}

// The user's module file: an absolute path to an existing file, opened as
// that file only (no search path).
bool TokLoadUserModule(const QString& file, QString& err) {
  auto& st = TokSt();
  if (!QFileInfo(file).isAbsolute()) {
    err = LangLine(9660, "Modulul PKCS#11 „%1” trebuie ales cu calea lui completă.").arg(file);
    return false;
  }
  if (!QFileInfo(file).isFile()) {
    err = LangLine(9661, "Modulul PKCS#11 „%1” nu există.").arg(file);
    return false;
  }
  void* dl = dlopen(QFile::encodeName(file).constData(), RTLD_NOW | RTLD_LOCAL);
  if (!dl) {
    const char* why = dlerror();
    err = LangLine(9662, "Modulul PKCS#11 „%1” nu poate fi încărcat: %2.").arg(file, QString::fromLocal8Bit(why ? why : "?"));
    return false;
  }
  auto get = reinterpret_cast<CK_C_GetFunctionList>(dlsym(dl, "C_GetFunctionList"));
  CK_FUNCTION_LIST* fl = nullptr;
  if (!get || get(&fl) != CKR_OK || !fl) {
    dlclose(dl);
    err = LangLine(9663, "Fişierul „%1” nu este un modul PKCS#11.").arg(file);
    return false;
  }
  CK_C_INITIALIZE_ARGS args{};
  args.flags = CKF_OS_LOCKING_OK;
  const CK_RV rv = fl->C_Initialize(&args);
  if (rv != CKR_OK && rv != CKR_CRYPTOKI_ALREADY_INITIALIZED) {
    dlclose(dl);
    err = LangLine(9664, "Modulul PKCS#11 „%1” nu porneşte (cod %2).").arg(file, TokHex(rv));
    return false;
  }
  st.modules.push_back({fl, dl, rv == CKR_OK});
  return true;
}

// The certificates of one module's devices, a device reached through two
// modules listed once.
void TokListModule(size_t mi, std::set<QByteArray>& seen) {
  auto& st = TokSt();
  CK_FUNCTION_LIST* fl = st.modules[mi].fl;
  CK_ULONG n = 0;
  if (fl->C_GetSlotList(CK_TRUE, nullptr, &n) != CKR_OK || n == 0) return;
  std::vector<CK_SLOT_ID> ids(n);
  if (fl->C_GetSlotList(CK_TRUE, ids.data(), &n) != CKR_OK) return;
  ids.resize(n);
  for (CK_SLOT_ID slot : ids) {
    CK_TOKEN_INFO ti{};
    if (fl->C_GetTokenInfo(slot, &ti) != CKR_OK || !(ti.flags & CKF_TOKEN_INITIALIZED)) continue;
    const QString label = TokLabel(ti.label, sizeof ti.label);
    const QByteArray device = QByteArray(reinterpret_cast<const char*>(ti.manufacturerID), sizeof ti.manufacturerID) +
                              QByteArray(reinterpret_cast<const char*>(ti.serialNumber), sizeof ti.serialNumber) +
                              QByteArray(reinterpret_cast<const char*>(ti.label), sizeof ti.label);
    CK_SESSION_HANDLE s = 0;
    if (fl->C_OpenSession(slot, CKF_SERIAL_SESSION, nullptr, nullptr, &s) != CKR_OK) continue;
    for (CK_OBJECT_HANDLE o : TokFind(fl, s, CKO_CERTIFICATE, nullptr)) {
      const QByteArray der = TokAttr(fl, s, o, CKA_VALUE);
      const QByteArray id = TokAttr(fl, s, o, CKA_ID);
      if (der.isEmpty()) continue;
      // The key of a certificate shares its id. A device that hides its keys
      // until the PIN is given shows them at the signing.
      const bool key = !id.isEmpty() && !TokFind(fl, s, CKO_PRIVATE_KEY, &id).empty();
      if (!key && (id.isEmpty() || !(ti.flags & CKF_LOGIN_REQUIRED))) continue;
      if (!seen.insert(device + '\0' + id + '\0' + der).second) continue;
      const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
      X509* cert = d2i_X509(nullptr, &p, long(der.size()));
      if (!cert) continue;
      TokEntry e;
      e.cert.Cert = cert;
      e.cert.Token = label;
      QString cn, text;
      SignPdfDescribe(cert, cn, text);
      e.cert.Name = QStringLiteral("%1 (%2)").arg(cn, label);
      e.cert.Text = text + QStringLiteral("; Token: ") + label;
      e.module = mi;
      e.slot = slot;
      e.id = id;
      st.entries.push_back(std::move(e));
    }
    fl->C_CloseSession(s);
  }
}

QString TokRemovedText(const QString& label) {
  return LangLine(9665, "Dispozitivul Token „%1” a fost scos din portul USB sau nu mai răspunde: semnarea s-a oprit.")
      .arg(label);
}

}  // namespace

void SignTokenSetPinPrompt(TSignPinFn fn) { TokSt().pin = std::move(fn); }
void SignTokenSetModule(const QString& file) { TokSt().moduleFile = file.trimmed(); }
QString SignTokenModule() { return TokSt().moduleFile; }

bool SignTokenRefresh(QString& err) {
  auto& st = TokSt();
  TokUnload();
  err.clear();
  bool ok = true;
  // The user's module first: a device it reaches is used through it.
  if (!st.moduleFile.isEmpty()) ok = TokLoadUserModule(st.moduleFile, err);
  st.registry = p11_kit_modules_load_and_initialize(0);
  for (CK_FUNCTION_LIST** m = st.registry; m && *m; ++m) st.modules.push_back({*m, nullptr, false});
  std::set<QByteArray> seen;
  for (size_t i = 0; i < st.modules.size(); ++i) TokListModule(i, seen);
  // The order of a device's objects is its own: the list is sorted, so that
  // it reads the same from run to run. Names unique: a second certificate of
  // the same name and device gets its position among them.
  std::stable_sort(st.entries.begin(), st.entries.end(), [](const TokEntry& a, const TokEntry& b) {
    if (a.cert.Name != b.cert.Name) return a.cert.Name < b.cert.Name;
    return X509_cmp(a.cert.Cert, b.cert.Cert) < 0;
  });
  std::map<QString, int> count;
  for (TokEntry& e : st.entries)
    if (int k = ++count[e.cert.Name]; k > 1) e.cert.Name += QStringLiteral(" #%1").arg(k);
  for (const TokEntry& e : st.entries) st.certs.push_back(e.cert);
  return ok;
}

const std::vector<TSignTokenCert>& SignTokenCerts() { return TokSt().certs; }

const TSignTokenCert* SignTokenFind(const QString& name) {
  for (const TSignTokenCert& c : TokSt().certs)
    if (c.Name == name) return &c;
  return nullptr;
}

bool SignTokenOpen(const QString& name, QString& err, bool& cancelled) {
  auto& st = TokSt();
  cancelled = false;
  TokEndRun();
  int idx = -1;
  for (size_t i = 0; i < st.entries.size(); ++i)
    if (st.entries[i].cert.Name == name) idx = int(i);
  if (idx < 0) {
    err = LangLine(9666, "Certificatul „%1” nu se află pe niciun dispozitiv Token conectat.").arg(name);
    return false;
  }
  const TokEntry& e = st.entries[size_t(idx)];
  CK_FUNCTION_LIST* fl = st.modules[e.module].fl;
  const QString label = e.cert.Token;
  CK_TOKEN_INFO ti{};
  CK_RV rv = fl->C_GetTokenInfo(e.slot, &ti);
  if (rv != CKR_OK) {
    err = TokRemovedText(label);
    return false;
  }
  const QString locked =
      LangLine(9667, "Dispozitivul Token „%1” este blocat: PIN-ul a fost greşit de prea multe ori. Deblocaţi-l cu programul furnizorului său.")
          .arg(label);
  if (ti.flags & CKF_USER_PIN_LOCKED) {
    err = locked;
    return false;
  }
  CK_SESSION_HANDLE s = 0;
  rv = fl->C_OpenSession(e.slot, CKF_SERIAL_SESSION, nullptr, nullptr, &s);
  if (rv != CKR_OK) {
    err = TokRemovedText(label);
    return false;
  }
  auto fail = [&](const QString& why) {
    fl->C_Logout(s);
    fl->C_CloseSession(s);
    err = why;
    return false;
  };
  if (ti.flags & CKF_LOGIN_REQUIRED) {
    if (ti.flags & CKF_PROTECTED_AUTHENTICATION_PATH) {
      rv = fl->C_Login(s, CKU_USER, nullptr, 0);  // the device's own PIN pad
    } else {
      QString note;
      if (ti.flags & CKF_USER_PIN_FINAL_TRY)
        note = LangLine(9668, "Atenţie: mai este permisă o singură încercare: la un PIN greşit dispozitivul se blochează.");
      else if (ti.flags & CKF_USER_PIN_COUNT_LOW)
        note = LangLine(9669, "Atenţie: dispozitivul semnalează că au rămas puţine încercări pentru PIN.");
      QByteArray pin;
      if (!st.pin || !st.pin(label, note, pin)) {
        OPENSSL_cleanse(pin.data(), size_t(pin.size()));
        fl->C_CloseSession(s);
        cancelled = true;
        err.clear();
        return false;
      }
      // One login with the PIN given: a wrong one is never tried again.
      rv = fl->C_Login(s, CKU_USER, reinterpret_cast<CK_UTF8CHAR*>(pin.data()), CK_ULONG(pin.size()));
      OPENSSL_cleanse(pin.data(), size_t(pin.size()));
      pin.clear();
    }
    if (rv == CKR_PIN_INCORRECT) {
      CK_TOKEN_INFO after{};
      const bool known = fl->C_GetTokenInfo(e.slot, &after) == CKR_OK;
      if (known && (after.flags & CKF_USER_PIN_LOCKED)) return fail(locked);
      QString tries = LangLine(9670, "Dispozitivul nu spune câte încercări au rămas.");
      if (known && (after.flags & CKF_USER_PIN_FINAL_TRY))
        tries = LangLine(9671, "A rămas o singură încercare: la următorul PIN greşit dispozitivul se blochează.");
      else if (known && (after.flags & CKF_USER_PIN_COUNT_LOW))
        tries = LangLine(9672, "Dispozitivul semnalează că au rămas puţine încercări.");
      return fail(LangLine(9673, "PIN-ul dispozitivului Token „%1” este greşit. %2 Programul nu îl încearcă din nou.")
                      .arg(label, tries));
    }
    if (rv == CKR_PIN_LOCKED) return fail(locked);
    if (TokRemoved(rv)) return fail(TokRemovedText(label));
    if (rv != CKR_OK && rv != CKR_USER_ALREADY_LOGGED_IN)
      return fail(LangLine(9674, "Dispozitivul Token „%1” a refuzat autentificarea (cod %2).").arg(label, TokHex(rv)));
  }
  const std::vector<CK_OBJECT_HANDLE> keys = TokFind(fl, s, CKO_PRIVATE_KEY, &e.id);
  if (keys.empty())
    return fail(LangLine(9675, "Certificatul „%1” nu are cheia privată pe dispozitivul Token „%2”.").arg(name, label));
  const QByteArray kt = TokAttr(fl, s, keys.front(), CKA_KEY_TYPE);
  CK_KEY_TYPE type = 0;
  if (kt.size() == sizeof type) std::memcpy(&type, kt.constData(), sizeof type);
  if (type != CKK_RSA && type != CKK_EC)
    return fail(LangLine(9676, "Cheia certificatului „%1” este de un tip pe care programul nu îl poate folosi.").arg(name));
  st.open = idx;
  st.session = s;
  st.key = keys.front();
  st.keyType = type;
  return true;
}

bool SignTokenIsOpen() { return TokSt().open >= 0; }

X509* SignTokenCert() {
  auto& st = TokSt();
  return st.open >= 0 ? st.entries[size_t(st.open)].cert.Cert : nullptr;
}

QByteArray SignTokenSignDigest(const QByteArray& sha256) {
  auto& st = TokSt();
  if (st.open < 0) throw TSignTokenFault(LangLine(9677, "Nu este deschisă o sesiune pe dispozitivul Token."));
  const TokEntry& e = st.entries[size_t(st.open)];
  CK_FUNCTION_LIST* fl = st.modules[e.module].fl;
  QByteArray in = sha256;
  CK_MECHANISM mech{CKM_ECDSA, nullptr, 0};
  if (st.keyType == CKK_RSA) {
    // The DigestInfo of SHA-256, signed with PKCS#1 v1.5 padding.
    static const unsigned char prefix[] = {0x30, 0x31, 0x30, 0x0d, 0x06, 0x09, 0x60, 0x86, 0x48, 0x01,
                                           0x65, 0x03, 0x04, 0x02, 0x01, 0x05, 0x00, 0x04, 0x20};
    in = QByteArray(reinterpret_cast<const char*>(prefix), sizeof prefix) + sha256;
    mech.mechanism = CKM_RSA_PKCS;
  }
  auto fault = [&](CK_RV rv) {
    if (TokRemoved(rv)) return TSignTokenFault(TokRemovedText(e.cert.Token));
    return TSignTokenFault(
        LangLine(9678, "Dispozitivul Token „%1” nu a putut semna (cod %2): semnarea s-a oprit.").arg(e.cert.Token, TokHex(rv)));
  };
  CK_RV rv = fl->C_SignInit(st.session, &mech, st.key);
  if (rv != CKR_OK) throw fault(rv);
  CK_ULONG n = 0;
  rv = fl->C_Sign(st.session, reinterpret_cast<CK_BYTE*>(in.data()), CK_ULONG(in.size()), nullptr, &n);
  if (rv != CKR_OK) throw fault(rv);
  QByteArray sig(qsizetype(n), '\0');
  rv = fl->C_Sign(st.session, reinterpret_cast<CK_BYTE*>(in.data()), CK_ULONG(in.size()),
                  reinterpret_cast<CK_BYTE*>(sig.data()), &n);
  if (rv != CKR_OK) throw fault(rv);
  sig.truncate(qsizetype(n));
  if (st.keyType == CKK_EC) {
    // r and s side by side, made the DER form CMS carries.
    if (sig.isEmpty() || sig.size() % 2) throw fault(CKR_GENERAL_ERROR);
    const int h = int(sig.size() / 2);
    const auto* p = reinterpret_cast<const unsigned char*>(sig.constData());
    ECDSA_SIG* es = ECDSA_SIG_new();
    BIGNUM* r = BN_bin2bn(p, h, nullptr);
    BIGNUM* sv = BN_bin2bn(p + h, h, nullptr);
    if (!es || !r || !sv || !ECDSA_SIG_set0(es, r, sv)) {
      BN_free(r);
      BN_free(sv);
      ECDSA_SIG_free(es);
      throw fault(CKR_GENERAL_ERROR);
    }
    unsigned char* der = nullptr;
    const int len = i2d_ECDSA_SIG(es, &der);
    ECDSA_SIG_free(es);
    if (len <= 0) throw fault(CKR_GENERAL_ERROR);
    sig = QByteArray(reinterpret_cast<const char*>(der), len);
    OPENSSL_free(der);
  }
  return sig;
}

void SignTokenClose() { TokUnload(); }

}  // namespace plovit::documents
