#include "SignPdfToken.h"

#include "LangLine.h"
#include "ProcessFlag.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <openssl/bn.h>
#include <openssl/crypto.h>
#include <openssl/ec.h>
#include <openssl/x509.h>
#include <openssl/x509_vfy.h>
#include <openssl/x509v3.h>

#include <p11-kit/p11-kit.h>
#include <p11-kit/pkcs11.h>

#include <dlfcn.h>

#include <cstring>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <thread>

namespace plovit::documents {

// The certificate's common name and descriptive text, as the PFX road
// gives them (SignPdfApi.cpp).
void SignPdfDescribe(X509* cert, QString& cn, QString& text);

namespace {

struct TokModule {
  CK_FUNCTION_LIST* fl = nullptr;
  void* dl = nullptr;     // the user's module, opened here
  bool finalize = false;  // initialized here: finalized here
  bool hung = false;      // a call did not return: never called again
};

struct TokEntry {
  TSignTokenCert cert;
  size_t module = 0;
  CK_SLOT_ID slot = 0;
  QByteArray id;
  std::vector<X509*> chain;  // owned
};

struct TokState {
  QString moduleFile;
  TSignPinFn pin;
  TSignPadFn pad;
  int limitMs = 30000;
  QString choiceName, choiceText;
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

// A device call made on a thread of its own while the caller waits at most
// the time limit. On the window's thread the events are handled meanwhile:
// the window stays live and, in a signing run, its Stop (ProcessRunning
// cleared) is heard; outside a run the user's clicks and keys wait, so that
// nothing starts another device call meanwhile. What the call reads and
// writes is the job's own, so a call that never returns touches nothing of
// the caller's.
enum class TokWait { Done, TimedOut, Stopped };

struct TokJob {
  std::mutex m;
  std::condition_variable cv;
  bool done = false;
};

template <class Job>
TokWait TokRunWait(const std::shared_ptr<Job>& job, int limitMs, bool stoppable) {
  std::thread([job] {
    job->Run();
    {
      std::lock_guard<std::mutex> g(job->m);
      job->done = true;
    }
    job->cv.notify_all();
  }).detach();
  QElapsedTimer t;
  t.start();
  QCoreApplication* app = QCoreApplication::instance();
  const bool windowThread = app && QThread::currentThread() == app->thread();
  std::unique_lock<std::mutex> lk(job->m);
  while (!job->done) {
    if (t.elapsed() >= limitMs) return TokWait::TimedOut;
    if (stoppable && !ProcessRunning) return TokWait::Stopped;
    if (windowThread) {
      lk.unlock();
      QCoreApplication::processEvents(stoppable ? QEventLoop::AllEvents : QEventLoop::ExcludeUserInputEvents, 20);
      lk.lock();
      if (job->done) break;
    }
    job->cv.wait_for(lk, std::chrono::milliseconds(windowThread ? 5 : 50));
  }
  return TokWait::Done;
}

// The calls the caller stopped waiting for, which may still end.
std::vector<std::shared_ptr<TokJob>>& TokAbandoned() {
  static std::vector<std::shared_ptr<TokJob>> jobs;
  return jobs;
}

template <class Job>
TokWait TokRun(const std::shared_ptr<Job>& job, int limitMs, bool stoppable) {
  const TokWait w = TokRunWait(job, limitMs, stoppable);
  if (w != TokWait::Done) TokAbandoned().push_back(job);
  return w;
}


// One call of a module's function list, its result kept in the job.
struct TokCallJob : TokJob {
  std::function<CK_RV()> fn;
  CK_RV rv = CKR_GENERAL_ERROR;
  void Run() { rv = fn(); }
};

QString TokHex(CK_RV rv) { return QStringLiteral("0x%1").arg(qulonglong(rv), 8, 16, QLatin1Char('0')); }

QString TokLabel(const CK_UTF8CHAR* p, size_t n) {
  return QString::fromUtf8(reinterpret_cast<const char*>(p), qsizetype(n)).trimmed();
}

// The answers of a device that is gone, or whose key went with it.
bool TokRemoved(CK_RV rv) {
  return rv == CKR_DEVICE_REMOVED || rv == CKR_TOKEN_NOT_PRESENT || rv == CKR_SESSION_HANDLE_INVALID ||
         rv == CKR_SESSION_CLOSED || rv == CKR_SLOT_ID_INVALID || rv == CKR_DEVICE_ERROR ||
         rv == CKR_TOKEN_NOT_RECOGNIZED || rv == CKR_KEY_HANDLE_INVALID || rv == CKR_OBJECT_HANDLE_INVALID ||
         rv == CKR_USER_NOT_LOGGED_IN;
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
    const TokModule& m = st.modules[st.entries[size_t(st.open)].module];
    if (!m.hung) {
      m.fl->C_Logout(st.session);
      m.fl->C_CloseSession(st.session);
    }
  }
  st.open = -1;
  st.session = 0;
  st.key = 0;
}

void TokUnload() {
  auto& st = TokSt();
  TokEndRun();
  for (TokEntry& e : st.entries) {
    X509_free(e.cert.Cert);
    for (X509* c : e.chain) X509_free(c);
  }
  st.entries.clear();
  st.certs.clear();
  // A module that did not answer is left as it is: a call is still inside it.
  for (TokModule& m : st.modules) {
    if (m.hung) continue;
    if (m.finalize) m.fl->C_Finalize(nullptr);
    if (m.dl) dlclose(m.dl);
  }
  const bool hung = std::any_of(st.modules.begin(), st.modules.end(), [](const TokModule& m) { return m.hung; });
  st.modules.clear();
  if (st.registry && !hung) p11_kit_modules_finalize_and_release(st.registry);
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

// What one module's devices hold, read on the call thread: per device its
// label, its flags and its certificates, each with whether a private key of
// its id is seen before the login.
struct TokSeenCert {
  QByteArray der, id;
  bool key = false;
};
struct TokSeenDevice {
  CK_SLOT_ID slot = 0;
  CK_FLAGS flags = 0;
  QString label;
  QByteArray device;  // maker, serial number and label: the same device through two modules
  std::vector<TokSeenCert> certs;
};
struct TokListJob : TokJob {
  CK_FUNCTION_LIST* fl = nullptr;
  std::vector<TokSeenDevice> devices;
  void Run() {
    CK_ULONG n = 0;
    if (fl->C_GetSlotList(CK_TRUE, nullptr, &n) != CKR_OK || n == 0) return;
    std::vector<CK_SLOT_ID> ids(n);
    if (fl->C_GetSlotList(CK_TRUE, ids.data(), &n) != CKR_OK) return;
    ids.resize(n);
    for (CK_SLOT_ID slot : ids) {
      CK_TOKEN_INFO ti{};
      if (fl->C_GetTokenInfo(slot, &ti) != CKR_OK || !(ti.flags & CKF_TOKEN_INITIALIZED)) continue;
      TokSeenDevice d;
      d.slot = slot;
      d.flags = ti.flags;
      d.label = TokLabel(ti.label, sizeof ti.label);
      d.device = QByteArray(reinterpret_cast<const char*>(ti.manufacturerID), sizeof ti.manufacturerID) +
                 QByteArray(reinterpret_cast<const char*>(ti.serialNumber), sizeof ti.serialNumber) +
                 QByteArray(reinterpret_cast<const char*>(ti.label), sizeof ti.label);
      CK_SESSION_HANDLE s = 0;
      if (fl->C_OpenSession(slot, CKF_SERIAL_SESSION, nullptr, nullptr, &s) != CKR_OK) continue;
      for (CK_OBJECT_HANDLE o : TokFind(fl, s, CKO_CERTIFICATE, nullptr)) {
        TokSeenCert c;
        c.der = TokAttr(fl, s, o, CKA_VALUE);
        c.id = TokAttr(fl, s, o, CKA_ID);
        if (c.der.isEmpty()) continue;
        // The key of a certificate shares its id.
        c.key = !c.id.isEmpty() && !TokFind(fl, s, CKO_PRIVATE_KEY, &c.id).empty();
        d.certs.push_back(std::move(c));
      }
      fl->C_CloseSession(s);
      devices.push_back(std::move(d));
    }
  }
};

X509* TokX509(const QByteArray& der) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(der.constData());
  return d2i_X509(nullptr, &p, long(der.size()));
}

// The issuers of a certificate among a device's certificates, nearest first.
std::vector<X509*> TokChain(X509* leaf, const std::vector<TokSeenCert>& all) {
  std::vector<X509*> pool, chain;
  for (const TokSeenCert& c : all)
    if (X509* x = TokX509(c.der)) pool.push_back(x);
  X509* at = leaf;
  for (int depth = 0; depth < 10 && X509_check_issued(at, at) != X509_V_OK; ++depth) {
    X509* up = nullptr;
    for (X509*& x : pool)
      if (x && X509_cmp(x, at) != 0 && X509_check_issued(x, at) == X509_V_OK) {
        up = x;
        x = nullptr;
        break;
      }
    if (!up) break;
    chain.push_back(up);
    at = up;
  }
  for (X509* x : pool) X509_free(x);
  return chain;
}

// The certificates of one module's devices, a device reached through two
// modules listed once: those whose private key is on the device. A device
// that hides its keys until the PIN is given lists every certificate that
// is not a certification authority's; the login then finds the key.
// False when the module did not answer in time.
bool TokListModule(size_t mi, std::set<QByteArray>& seen) {
  auto& st = TokSt();
  auto job = std::make_shared<TokListJob>();
  job->fl = st.modules[mi].fl;
  if (TokRun(job, st.limitMs, false) != TokWait::Done) {
    st.modules[mi].hung = true;
    return false;
  }
  for (const TokSeenDevice& d : job->devices) {
    for (const TokSeenCert& c : d.certs) {
      X509* cert = TokX509(c.der);
      if (!cert) continue;
      const bool hidden = !c.id.isEmpty() && (d.flags & CKF_LOGIN_REQUIRED);
      const bool signer = c.key || (hidden && X509_check_ca(cert) == 0);
      if (!signer || !seen.insert(d.device + '\0' + c.id + '\0' + c.der).second) {
        X509_free(cert);
        continue;
      }
      TokEntry e;
      e.cert.Cert = cert;
      e.cert.Token = QString(d.label.constData(), d.label.size());  // copies: the job's texts stay its own
      QString cn, text;
      SignPdfDescribe(cert, cn, text);
      e.cert.Base = QStringLiteral("%1 (%2)").arg(cn, d.label);
      e.cert.Name = e.cert.Base;
      const ASN1_INTEGER* serial = X509_get0_serialNumber(cert);
      QString hex;
      if (BIGNUM* bn = ASN1_INTEGER_to_BN(serial, nullptr)) {
        if (char* h = BN_bn2hex(bn)) {
          hex = QString::fromLatin1(h);
          OPENSSL_free(h);
        }
        BN_free(bn);
      }
      e.cert.Text = text + QStringLiteral("; Serie: ") + hex + QStringLiteral("; Token: ") + d.label;
      e.module = mi;
      e.slot = d.slot;
      e.id = QByteArray(c.id.constData(), c.id.size());
      e.chain = TokChain(cert, d.certs);
      st.entries.push_back(std::move(e));
    }
  }
  return true;
}

QString TokDay(const ASN1_TIME* t) {
  struct tm tmv{};
  if (!ASN1_TIME_to_tm(t, &tmv)) return {};
  return QStringLiteral("%1.%2.%3")
      .arg(tmv.tm_mday, 2, 10, QLatin1Char('0'))
      .arg(tmv.tm_mon + 1, 2, 10, QLatin1Char('0'))
      .arg(tmv.tm_year + 1900);
}

QString TokNoAnswerText(const QString& label) {
  return LangLine(9687, "Dispozitivul Token „%1” nu a răspuns în %2 secunde: semnarea s-a oprit. Scoateţi dispozitivul "
                        "din port şi introduceţi-l din nou înainte de a semna iar.")
      .arg(label)
      .arg((TokSt().limitMs + 999) / 1000);
}

QString TokStoppedText() {
  return LangLine(9688, "Semnarea a fost oprită în timp ce dispozitivul Token semna: fişierul la care a ajuns nu a "
                        "fost modificat.");
}

QString TokRemovedText(const QString& label) {
  return LangLine(9665, "Dispozitivul Token „%1” a fost scos din portul USB sau nu mai răspunde: semnarea s-a oprit.")
      .arg(label);
}

}  // namespace

void SignTokenSetPinPrompt(TSignPinFn fn) { TokSt().pin = std::move(fn); }
void SignTokenSetPadNotice(TSignPadFn fn) { TokSt().pad = std::move(fn); }
void SignTokenSetModule(const QString& file) { TokSt().moduleFile = file.trimmed(); }
QString SignTokenModule() { return TokSt().moduleFile; }
void SignTokenSetTimeLimit(int ms) { TokSt().limitMs = std::max(100, ms); }
int SignTokenTimeLimit() { return TokSt().limitMs; }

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
  for (size_t i = 0; i < st.modules.size(); ++i)
    if (!TokListModule(i, seen) && ok) {
      ok = false;
      err = LangLine(9689, "Un dispozitiv Token nu a răspuns în %1 secunde: certificatele lui nu sunt listate.")
                .arg((st.limitMs + 999) / 1000);
    }
  // The order of a device's objects is its own: the list is sorted, so that
  // it reads the same from run to run. A certificate whose common name and
  // device it shares with another (a renewal beside the old one) is named
  // with the end of its validity too, and with its serial number where that
  // is the same: the name says which it is, whatever else is on the device.
  std::stable_sort(st.entries.begin(), st.entries.end(), [](const TokEntry& a, const TokEntry& b) {
    if (a.cert.Base != b.cert.Base) return a.cert.Base < b.cert.Base;
    // Namesakes: the one valid the longest first (a renewal before the old).
    return ASN1_TIME_compare(X509_get0_notAfter(a.cert.Cert), X509_get0_notAfter(b.cert.Cert)) > 0;
  });
  std::map<QString, int> bases;
  for (const TokEntry& e : st.entries) ++bases[e.cert.Base];
  for (TokEntry& e : st.entries)
    if (bases[e.cert.Base] > 1)
      e.cert.Name = e.cert.Base + QStringLiteral(" — ") +
                    LangLine(9696, "valabil până la %1").arg(TokDay(X509_get0_notAfter(e.cert.Cert)));
  std::map<QString, int> names;
  for (const TokEntry& e : st.entries) ++names[e.cert.Name];
  for (TokEntry& e : st.entries)
    if (names[e.cert.Name] > 1) e.cert.Name += QStringLiteral(", ") + e.cert.Text.section(QStringLiteral("; Serie: "), 1).section(';', 0, 0);
  for (const TokEntry& e : st.entries) st.certs.push_back(e.cert);
  return ok;
}

const std::vector<TSignTokenCert>& SignTokenCerts() { return TokSt().certs; }

void SignTokenSetChoice(const QString& name, const QString& text) {
  TokSt().choiceName = name;
  TokSt().choiceText = text;
}

namespace {

// The entry a saved choice names (see SignTokenFind), or -1.
int TokFindEntry(const QString& name) {
  const auto& st = TokSt();
  for (size_t i = 0; i < st.entries.size(); ++i)
    if (st.entries[i].cert.Name == name) return int(i);
  // A name saved before a namesake came: the name's base is the common name
  // and the label.
  const QString base = name.section(QStringLiteral(" — "), 0, 0);
  std::vector<int> same;
  for (size_t i = 0; i < st.entries.size(); ++i)
    if (st.entries[i].cert.Base == base) same.push_back(int(i));
  if (same.size() == 1) return same.front();
  // Several: the text saved with the choice tells which (its issuer and
  // serial number; a text saved before the serial was part of it reads as
  // the start of the text of now).
  const QString text = st.choiceName == name ? st.choiceText : QString();
  if (text.isEmpty()) return -1;
  std::vector<int> told;
  for (int i : same) {
    const QString& t = st.entries[size_t(i)].cert.Text;
    const QString bare = t.section(QStringLiteral("; Serie: "), 0, 0);
    if (t == text || bare == text.section(QStringLiteral("; Token: "), 0, 0)) told.push_back(i);
  }
  return told.size() == 1 ? told.front() : -1;
}

}  // namespace

const TSignTokenCert* SignTokenFind(const QString& name) {
  const int i = TokFindEntry(name);
  return i < 0 ? nullptr : &TokSt().certs[size_t(i)];
}

bool SignTokenOpen(const QString& name, QString& err, bool& cancelled) {
  auto& st = TokSt();
  cancelled = false;
  TokEndRun();
  const int idx = TokFindEntry(name);
  if (idx < 0) {
    err = LangLine(9666, "Certificatul „%1” nu se află pe niciun dispozitiv Token conectat.").arg(name);
    return false;
  }
  const TokEntry& e = st.entries[size_t(idx)];
  TokModule& module = st.modules[e.module];
  CK_FUNCTION_LIST* fl = module.fl;
  const QString label = e.cert.Token;
  const CK_SLOT_ID slot = e.slot;
  // Every call on the device bounded in time; one that does not return
  // ends the run and the device is not called again.
  bool noAnswer = false;
  auto call = [&](std::function<CK_RV()> fn, int limit) -> CK_RV {
    if (noAnswer) return CKR_DEVICE_ERROR;
    auto job = std::make_shared<TokCallJob>();
    job->fn = std::move(fn);
    if (TokRun(job, limit, false) != TokWait::Done) {
      module.hung = noAnswer = true;
      return CKR_DEVICE_ERROR;
    }
    return job->rv;
  };
  auto info = std::make_shared<CK_TOKEN_INFO>();
  CK_RV rv = call([fl, slot, info] { return fl->C_GetTokenInfo(slot, info.get()); }, st.limitMs);
  const CK_TOKEN_INFO ti = *info;
  if (rv != CKR_OK) {
    err = noAnswer ? TokNoAnswerText(label) : TokRemovedText(label);
    return false;
  }
  const QString locked =
      LangLine(9667, "Dispozitivul Token „%1” este blocat: PIN-ul a fost greşit de prea multe ori. Deblocaţi-l cu programul furnizorului său.")
          .arg(label);
  if (ti.flags & CKF_USER_PIN_LOCKED) {
    err = locked;
    return false;
  }
  auto session = std::make_shared<CK_SESSION_HANDLE>(0);
  rv = call([fl, slot, session] { return fl->C_OpenSession(slot, CKF_SERIAL_SESSION, nullptr, nullptr, session.get()); },
            st.limitMs);
  const CK_SESSION_HANDLE s = *session;
  if (rv != CKR_OK) {
    err = noAnswer ? TokNoAnswerText(label) : TokRemovedText(label);
    return false;
  }
  auto fail = [&](const QString& why) {
    if (!noAnswer) {
      fl->C_Logout(s);
      fl->C_CloseSession(s);
    }
    err = why;
    return false;
  };
  if (ti.flags & CKF_LOGIN_REQUIRED) {
    if (ti.flags & CKF_PROTECTED_AUTHENTICATION_PATH) {
      // The device's own PIN pad: the PIN is typed there, and the program
      // says so while the device waits for it.
      if (st.pad) st.pad(label, true);
      rv = call([fl, s] { return fl->C_Login(s, CKU_USER, nullptr, 0); }, st.limitMs * 4);
      if (st.pad) st.pad(label, false);
    } else {
      QString note;
      if (ti.flags & CKF_USER_PIN_FINAL_TRY)
        note = LangLine(9668, "Atenţie: mai este permisă o singură încercare: la un PIN greşit dispozitivul se blochează.");
      else if (ti.flags & CKF_USER_PIN_COUNT_LOW)
        note = LangLine(9669, "Atenţie: dispozitivul semnalează că au rămas puţine încercări pentru PIN.");
      // An empty PIN is never handed to the device, where it would cost a
      // try: it is asked again, three times at most, then taken as cancelled.
      auto pin = std::make_shared<QByteArray>();
      bool given = false;
      for (int ask = 0; ask < 3 && !given; ++ask) {
        OPENSSL_cleanse(pin->data(), size_t(pin->size()));
        pin->clear();
        if (!st.pin || !st.pin(label, note, *pin)) break;
        given = !pin->isEmpty();
        if (!given)
          note = LangLine(9697, "Nu a fost introdus niciun PIN: introduceţi PIN-ul dispozitivului (un PIN gol nu este "
                                "trimis dispozitivului).");
      }
      if (!given) {
        OPENSSL_cleanse(pin->data(), size_t(pin->size()));
        pin->clear();
        if (!noAnswer) fl->C_CloseSession(s);
        cancelled = true;
        err = LangLine(9737, "Nu a fost introdus PIN-ul dispozitivului Token „%1”: semnarea a fost anulată.").arg(label);
        return false;
      }
      // One login with the PIN given: a wrong one is never tried again.
      rv = call(
          [fl, s, pin] {
            const CK_RV r = fl->C_Login(s, CKU_USER, reinterpret_cast<CK_UTF8CHAR*>(pin->data()), CK_ULONG(pin->size()));
            OPENSSL_cleanse(pin->data(), size_t(pin->size()));
            return r;
          },
          st.limitMs);
    }
    if (noAnswer) return fail(TokNoAnswerText(label));
    if (rv == CKR_PIN_INCORRECT) {
      auto after = std::make_shared<CK_TOKEN_INFO>();
      const bool known = call([fl, slot, after] { return fl->C_GetTokenInfo(slot, after.get()); }, st.limitMs) == CKR_OK;
      if (known && (after->flags & CKF_USER_PIN_LOCKED)) return fail(locked);
      QString tries = LangLine(9670, "Dispozitivul nu spune câte încercări au rămas.");
      if (known && (after->flags & CKF_USER_PIN_FINAL_TRY))
        tries = LangLine(9671, "A rămas o singură încercare: la următorul PIN greşit dispozitivul se blochează.");
      else if (known && (after->flags & CKF_USER_PIN_COUNT_LOW))
        tries = LangLine(9672, "Dispozitivul semnalează că au rămas puţine încercări.");
      return fail(LangLine(9673, "PIN-ul dispozitivului Token „%1” este greşit. %2 Programul nu îl încearcă din nou.")
                      .arg(label, tries));
    }
    if (rv == CKR_PIN_LOCKED) return fail(locked);
    if (TokRemoved(rv)) return fail(TokRemovedText(label));
    if (rv != CKR_OK && rv != CKR_USER_ALREADY_LOGGED_IN)
      return fail(LangLine(9674, "Dispozitivul Token „%1” a refuzat autentificarea (cod %2).").arg(label, TokHex(rv)));
  }
  auto keys = std::make_shared<std::vector<CK_OBJECT_HANDLE>>();
  auto kt = std::make_shared<QByteArray>();
  const QByteArray id(e.id.constData(), e.id.size());
  call(
      [fl, s, id, keys, kt] {
        *keys = TokFind(fl, s, CKO_PRIVATE_KEY, &id);
        if (!keys->empty()) *kt = TokAttr(fl, s, keys->front(), CKA_KEY_TYPE);
        return CK_RV(CKR_OK);
      },
      st.limitMs);
  if (noAnswer) return fail(TokNoAnswerText(label));
  if (keys->empty())
    return fail(LangLine(9675, "Certificatul „%1” nu are cheia privată pe dispozitivul Token „%2”.").arg(name, label));
  CK_KEY_TYPE type = 0;
  if (kt->size() == sizeof type) std::memcpy(&type, kt->constData(), sizeof type);
  if (type != CKK_RSA && type != CKK_EC)
    return fail(LangLine(9676, "Cheia certificatului „%1” este de un tip pe care programul nu îl poate folosi.").arg(name));
  st.open = idx;
  st.session = s;
  st.key = keys->front();
  st.keyType = type;
  return true;
}

bool SignTokenIsOpen() { return TokSt().open >= 0; }

X509* SignTokenCert() {
  auto& st = TokSt();
  return st.open >= 0 ? st.entries[size_t(st.open)].cert.Cert : nullptr;
}

std::vector<X509*> SignTokenChain() {
  auto& st = TokSt();
  return st.open >= 0 ? st.entries[size_t(st.open)].chain : std::vector<X509*>();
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
  // The signature made on the call thread, bounded in time; a Stop heard
  // meanwhile ends the run too (the file is written only once signed).
  struct SignJob : TokJob {
    CK_FUNCTION_LIST* fl = nullptr;
    CK_SESSION_HANDLE session = 0;
    CK_OBJECT_HANDLE key = 0;
    CK_MECHANISM mech{};
    QByteArray in, sig;
    CK_RV rv = CKR_GENERAL_ERROR;
    void Run() {
      rv = fl->C_SignInit(session, &mech, key);
      if (rv != CKR_OK) return;
      CK_ULONG n = 0;
      rv = fl->C_Sign(session, reinterpret_cast<CK_BYTE*>(in.data()), CK_ULONG(in.size()), nullptr, &n);
      if (rv != CKR_OK) return;
      sig = QByteArray(qsizetype(n), '\0');
      rv = fl->C_Sign(session, reinterpret_cast<CK_BYTE*>(in.data()), CK_ULONG(in.size()),
                      reinterpret_cast<CK_BYTE*>(sig.data()), &n);
      if (rv == CKR_OK) sig.truncate(qsizetype(n));
    }
  };
  TokModule& module = st.modules[e.module];
  if (module.hung) throw TSignTokenFault(TokNoAnswerText(e.cert.Token));
  auto job = std::make_shared<SignJob>();
  job->fl = fl;
  job->session = st.session;
  job->key = st.key;
  job->mech = mech;
  job->in = QByteArray(in.constData(), in.size());  // the job's own bytes, shared with nothing here
  // A Stop is heard only in a run that can be stopped (one begun with
  // ProcessRunning set); a signature outside such a run waits for the limit.
  switch (TokRun(job, st.limitMs, ProcessRunning.load())) {
    case TokWait::Done:
      break;
    case TokWait::TimedOut:
      module.hung = true;
      throw TSignTokenFault(TokNoAnswerText(e.cert.Token));
    case TokWait::Stopped:
      // The call may still end; the device is not used again this process.
      module.hung = true;
      throw TSignTokenFault(TokStoppedText());
  }
  if (job->rv != CKR_OK) throw fault(job->rv);
  QByteArray sig(job->sig.constData(), job->sig.size());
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

bool SignTokenSettle(int ms) {
  auto& jobs = TokAbandoned();
  QElapsedTimer t;
  t.start();
  for (auto it = jobs.begin(); it != jobs.end();) {
    std::unique_lock<std::mutex> lk((*it)->m);
    const auto left = std::chrono::milliseconds(std::max<qint64>(0, ms - t.elapsed()));
    if (!(*it)->cv.wait_for(lk, left, [&] { return (*it)->done; })) return false;
    lk.unlock();
    it = jobs.erase(it);
  }
  return true;
}

}  // namespace plovit::documents
