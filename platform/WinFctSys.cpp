#include "WinFctSys.h"

#include "PlovitVersion.h"
#include "Registry.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QFileInfo>
#include <QStandardPaths>
#include <unistd.h>

namespace plovit {

bool IsUserAdmin() { return ::geteuid() == 0; }
QString GetWindowsBitsText() { return QStringLiteral("64-bit Linux"); }

namespace {

QString UserFolder(QStandardPaths::StandardLocation location) {
  const QString path = QStandardPaths::writableLocation(location);
  if (!path.isEmpty() && QFileInfo(path).isDir()) return QDir::cleanPath(path);
  return QDir::cleanPath(QDir::homePath());
}

QString DataFolder(QStandardPaths::StandardLocation location) {
  const QString path = QStandardPaths::writableLocation(location);
  return path.isEmpty() ? QString() : QDir::cleanPath(path);
}

QString WithSlash(const QString& path) {
  if (path.isEmpty()) return {};
  return path.endsWith(QLatin1Char('/')) ? path : path + QLatin1Char('/');
}

}  // namespace

QString GetSpecialFolderPath(int csidl) {
  switch (csidl) {
    case 0: return UserFolder(QStandardPaths::DesktopLocation);
    case 5:
    case 46: return UserFolder(QStandardPaths::DocumentsLocation);
    case 13: return UserFolder(QStandardPaths::MusicLocation);
    case 14: return UserFolder(QStandardPaths::MoviesLocation);
    case 39: return UserFolder(QStandardPaths::PicturesLocation);
    case 26: return DataFolder(QStandardPaths::GenericConfigLocation);
    case 28: return DataFolder(QStandardPaths::GenericDataLocation);
    default: return {};
  }
}

QString GetSpecialDir(int csidl) { return WithSlash(GetSpecialFolderPath(csidl)); }
QString GetMyDocumentsDir() { return GetSpecialFolderPath(5); }
QString GetDownloadsDir() { return WithSlash(UserFolder(QStandardPaths::DownloadLocation)); }

int GetTaskbarGlomLevel() {
  const auto v = RegistryReadInt(
      QStringLiteral("HKEY_CURRENT_USER\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Advanced"),
      QStringLiteral("TaskbarGlomLevel"));
  return v ? static_cast<int>(*v & 0xFF) : 255;
}

bool IsTaskbarAlwaysCombine() { return GetTaskbarGlomLevel() == 0; }

bool RestartProgram(const QStringList& parameters) {
  if (!QProcess::startDetached(QCoreApplication::applicationFilePath(), parameters, QDir::currentPath()))
    return false;
  // Queued: it ends the event loop that runs now or the next one to run.
  if (QCoreApplication::instance())
    QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit, Qt::QueuedConnection);
  return true;
}

QString VersionText(const VersionParts& v) {
  return QStringLiteral("%1.%2").arg(v.major).arg(v.minor);
}

int VersionNum(const VersionParts& v) { return v.major * 100 + v.minor; }

QString VersionFullText(const VersionParts& v) {
  return QStringLiteral("%1.%2.%3.%4").arg(v.major).arg(v.minor).arg(v.release).arg(v.build);
}

VersionParts GetAppVersionParts() {
  return VersionParts {kVersionMajor, kVersionMinor, kVersionRelease, kVersionBuild};
}

QString GetAppVersion() {
  static const QString text = VersionText(GetAppVersionParts());
  return text;
}

int GetAppVersionNum() { return VersionNum(GetAppVersionParts()); }

QString GetAppVersionFull() {
  static const QString text = VersionFullText(GetAppVersionParts());
  return text;
}

}  // namespace plovit
