#include "ShellOpen.h"

#include <QDesktopServices>
#include <QFileInfo>

#include "FisUtilDlg.h"

namespace plovit {

namespace {
std::unique_ptr<ShellOpener>& Current() {
  static std::unique_ptr<ShellOpener> opener;
  return opener;
}
ShellOpener& Opener() {
  auto& o = Current();
  if (!o) o = std::make_unique<DesktopShellOpener>();
  return *o;
}
}  // namespace

bool DesktopShellOpener::Open(const QUrl& url) {
  return QDesktopServices::openUrl(url);
}

std::unique_ptr<ShellOpener> SetShellOpener(std::unique_ptr<ShellOpener> opener) {
  auto previous = std::move(Current());
  Current() = std::move(opener);
  return previous;
}

bool IsOpenableWebAddress(const QString& address) {
  const QString t = address.trimmed();
  if (t.isEmpty()) return false;
  for (const QChar c : t)
    if (c.unicode() < 0x20 || c.unicode() == 0x7F) return false;
  const QUrl url(t, QUrl::StrictMode);
  if (!url.isValid()) return false;
  const QString scheme = url.scheme().toLower();
  if (scheme == QLatin1String("http") || scheme == QLatin1String("https")) return !url.host().isEmpty();
  if (scheme == QLatin1String("mailto")) return !url.path().isEmpty();
  return false;
}

bool OpenWebAddress(const QString& address) {
  if (!IsOpenableWebAddress(address)) return false;
  return Opener().Open(QUrl(address.trimmed(), QUrl::StrictMode));
}

namespace {
// The file routines (opening a file's folder) take this road too.
[[maybe_unused]] const bool kFileRoutinesOpenThroughTheShellOpener = (SetLocalPathOpener(&OpenLocalPath), true);
}  // namespace

bool OpenLocalPath(const QString& path) {
  if (path.isEmpty()) return false;
  const QFileInfo fi(path);
  if (!fi.exists()) return false;
  if (Opener().Open(QUrl::fromLocalFile(fi.absoluteFilePath()))) return true;
  SayShellOpenFailed(fi.absoluteFilePath());
  return false;
}

}  // namespace plovit
