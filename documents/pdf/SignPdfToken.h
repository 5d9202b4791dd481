// The signer's certificates on USB devices, reached through their PKCS#11
// modules: the modules the system's registry lists (p11-kit) and a module
// file the user names in the options. The private key never leaves the
// device: the signature of a digest is made on it. The PIN is asked through
// the prompt the program installs, once a signing run, and is never retried
// here: a wrong PIN ends the run (the device counts the tries).
#pragma once

#include <QByteArray>
#include <QString>

#include <functional>
#include <stdexcept>
#include <vector>

typedef struct x509_st X509;

namespace plovit::documents {

// Asks the PIN of the device labelled `token`; `note` says how many tries the
// device reports left (empty when it reports nothing). False: cancelled or
// no way to ask (no display). The PIN is wiped by the caller after use.
using TSignPinFn = std::function<bool(const QString& token, const QString& note, QByteArray& pin)>;
void SignTokenSetPinPrompt(TSignPinFn fn);
// Said while the device waits for its PIN on its own pad (`show` true), and
// taken away when the login is over (false).
using TSignPadFn = std::function<void(const QString& token, bool show)>;
void SignTokenSetPadNotice(TSignPadFn fn);

// The module file the user names in the options (empty: only the registry).
// Only an absolute path to an existing file is loaded.
void SignTokenSetModule(const QString& file);
QString SignTokenModule();

// A fault of the device in the middle of a run (removed, refused): the run
// stops, nothing more is signed.
class TSignTokenFault : public std::runtime_error {
 public:
  explicit TSignTokenFault(const QString& text) : std::runtime_error(text.toStdString()), Text(text) {}
  QString Text;
};

struct TSignTokenCert {
  QString Name;   // CertName: the subject's common name and the device's label,
                  // with the end of its validity where the device holds a namesake
  QString Base;   // the common name and the label alone
  QString Text;   // CertTextTKN: subject; issuer; validity; serial; the device's label
  QString Token;  // the device's label
  X509* Cert = nullptr;  // owned by the list
};

// Reloads the modules and lists every certificate with its private key on
// the device (on a device that hides its keys until the PIN is given: every
// certificate that is not a certification authority's). The device's other
// certificates are kept for the chain of the signature. False with `err`
// when the user's module cannot be loaded or a device does not answer.
bool SignTokenRefresh(QString& err);
const std::vector<TSignTokenCert>& SignTokenCerts();
// The certificate a saved choice names: its name as listed now; else, for a
// name saved before a namesake came onto the device, the one whose text
// (SignTokenSetChoice) it was saved with, or the only one of that name.
const TSignTokenCert* SignTokenFind(const QString& name);
// The saved choice's name and its descriptive text, which identifies the
// certificate (issuer and serial number) when the name alone does not.
void SignTokenSetChoice(const QString& name, const QString& text);

// The longest a device call may take, in milliseconds (a login on the
// device's own PIN pad four times as long): a call that does not return
// then ends the run and its module is not called again in that run (nor
// closed: the call is still inside it); the window stays live meanwhile.
// 30 000 unless set.
void SignTokenSetTimeLimit(int ms);
int SignTokenTimeLimit();

// Opens the run's session on the certificate's device and logs in (asking
// the PIN, or through the device's own PIN pad). An empty PIN is never sent:
// it is asked again, three times at most. False with the reason, also when
// the user gave no PIN (`cancelled`).
bool SignTokenOpen(const QString& name, QString& err, bool& cancelled);
bool SignTokenIsOpen();
X509* SignTokenCert();  // the open run's certificate
// The certificates above it on its device, issuer after issuer, for the
// signature's chain.
std::vector<X509*> SignTokenChain();
// Signs a SHA-256 digest on the device: PKCS#1 v1.5 for RSA, DER ECDSA for
// EC keys. Throws TSignTokenFault when the device fails.
QByteArray SignTokenSignDigest(const QByteArray& sha256);
// Logs out, closes the session and unloads the modules.
void SignTokenClose();
// Waits at most `ms` for the device calls that were given up (past the time
// limit, or stopped) to end; false when one has not.
bool SignTokenSettle(int ms);

}  // namespace plovit::documents
