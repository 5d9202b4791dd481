// The user's private runtime folder, where the window message bus and the
// lock files of named mutexes live. It is $XDG_RUNTIME_DIR/plovit when the
// session has a runtime folder, else /tmp/plovit-<uid>; PLOVIT_RUNTIME_DIR
// names another one (tests). Every folder handed out is checked: a real
// directory (no symbolic link), owned by this user, with no access for group
// or others (mode 0700); one that fails the check is refused.
#pragma once

#include <QString>

namespace plovit {

// The runtime folder, created when missing; empty when it cannot be made safe
// (the reason goes to *error when given).
QString RuntimeDir(QString* error = nullptr);

// The folder of the window message bus: PLOVIT_BUS_DIR when set, else
// RuntimeDir()/bus. Created when missing; empty when unsafe.
QString BusDir(QString* error = nullptr);

// Creates the folder (mode 0700) when missing and checks it as above.
bool EnsurePrivateDir(const QString& path, QString* error = nullptr);

}  // namespace plovit
