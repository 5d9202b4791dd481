// Questions about the machine the program runs on, and the program's own
// version. The answers keep the shape the callers know from the original
// system; what each one means on Linux is said beside it. Values are worked
// out once and kept for the run.
#pragma once

#include <QString>
#include <QStringList>

namespace plovit {

// "Administrator": the process may change machine-wide settings, that is, it
// runs with the effective user id 0 (root).
bool IsUserAdmin();
// "64-bit Linux": the platform line of the about dialog (the program is
// always a 64-bit process).
QString GetWindowsBitsText();

// Special folders by their shell numbers. Known here: 0 desktop, 5 the
// user's documents, 46 documents common to all users (Linux has no such
// folder: the user's documents), 13 music, 14 videos, 39 pictures, 26 the
// user's application settings (~/.config), 28 local application data
// (~/.local/share). A user folder that does not exist is the home folder (as
// the desktop's user folders fall back to it). Other numbers: empty.
QString GetSpecialFolderPath(int csidl);  // without a final "/"
QString GetSpecialDir(int csidl);         // with a final "/", empty on failure
QString GetMyDocumentsDir();              // without a final "/"
QString GetDownloadsDir();                // with a final "/"

// The taskbar's button grouping setting, read from the registry stand-in
// (HKEY_CURRENT_USER\SOFTWARE\Microsoft\Windows\CurrentVersion\Explorer\Advanced,
// value TaskbarGlomLevel) as its low byte; 255 when it is not set (Linux
// desktops have no such setting, so normally 255).
int GetTaskbarGlomLevel();
bool IsTaskbarAlwaysCombine();  // GetTaskbarGlomLevel() == 0

// Starts the program's own executable again with the parameters (detached,
// in the current folder) and ends this run: the application's event loop
// quits (the one running, or else the next one to start).
// False, and nothing ended, when the new process cannot be started.
bool RestartProgram(const QStringList& parameters);

// A program version: major.minor.release.build.
struct VersionParts {
  int major = 0, minor = 0, release = 0, build = 0;
};
QString VersionText(const VersionParts& v);      // "major.minor"
int VersionNum(const VersionParts& v);           // major * 100 + minor
QString VersionFullText(const VersionParts& v);  // "major.minor.release.build"

// The program's own version, from the build (PlovitVersion.h).
VersionParts GetAppVersionParts();
QString GetAppVersion();
int GetAppVersionNum();
QString GetAppVersionFull();

}  // namespace plovit
