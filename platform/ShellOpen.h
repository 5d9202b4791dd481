// Opening addresses and files with the desktop's programs (the shell). Texts
// that come from files or the network are opened only when they are http,
// https or mailto addresses, or existing local files and folders. The opener
// behind it can be replaced (tests count what would have been opened).
#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <memory>

namespace plovit {

class ShellOpener {
 public:
  virtual ~ShellOpener() = default;
  virtual bool Open(const QUrl& url) = 0;
};

// Opens through QDesktopServices.
class DesktopShellOpener : public ShellOpener {
 public:
  bool Open(const QUrl& url) override;
};

// Records what it is asked to open and answers with a fixed result.
class RecordingShellOpener : public ShellOpener {
 public:
  explicit RecordingShellOpener(bool result = true) : result_(result) {}
  bool Open(const QUrl& url) override {
    opened.push_back(url);
    return result_;
  }
  QList<QUrl> opened;

 private:
  bool result_;
};

// Replaces the opener (nullptr: back to the desktop one); returns the previous.
std::unique_ptr<ShellOpener> SetShellOpener(std::unique_ptr<ShellOpener> opener);

// True for an http or https address with a host, or a mailto address.
bool IsOpenableWebAddress(const QString& address);
// Opens the address when IsOpenableWebAddress; false, and nothing opened, otherwise.
bool OpenWebAddress(const QString& address);
// Opens an existing local file or folder; false when it does not exist.
// When the desktop cannot open it the user is told so, in the program's
// language (SayShellOpenFailed), and false comes back: every road that
// opens a local file or folder in the desktop goes through here.
bool OpenLocalPath(const QString& path);

}  // namespace plovit
