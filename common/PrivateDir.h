// PrivateDir: the user's private folders. Every file the program makes for
// itself or hands to another program (temporary files, lock files, the window
// message bus, documents shown in a viewer) lives below the runtime folder:
// $XDG_RUNTIME_DIR/plovit when the session has a runtime folder of this user,
// else /tmp/plovit-<uid>; PLOVIT_RUNTIME_DIR names another one (tests). Every
// folder handed out is checked: a real directory (no symbolic link), owned by
// this user, with no access for group or others (mode 0700); one that fails
// the check is refused.
#pragma once

#include <QString>

namespace plovit {

// The runtime folder, created when missing; empty when it cannot be made safe
// (the reason goes to *error when given).
QString RuntimeDir(QString* error = nullptr);

// Creates the folder (mode 0700) when missing and checks it as above.
bool EnsurePrivateDir(const QString& path, QString* error = nullptr);

// A checked sub-folder of the runtime folder (made when missing), without the
// trailing "/"; empty when it cannot be made safe.
QString PrivateSubDir(const QString& name, QString* error = nullptr);

// Temporary folders named after the process that makes them,
// DIR/PREFIX-<pid>-XXXXXX (a QTemporaryDir template): a process that ends
// without removing its own (killed, or an exit that runs no destructors)
// leaves folders that a later process can tell from those still in use.
QString OwnedTempDirTemplate(const QString& dir, const QString& prefix);
// Removes DIR's PREFIX-<pid>-* folders of this user whose process has ended;
// how many were removed.
int RemoveOrphanedTempDirs(const QString& dir, const QString& prefix);

}  // namespace plovit
