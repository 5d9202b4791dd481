// The folders of the window message bus and of the lock files of named
// mutexes, below the user's private runtime folder (common/PrivateDir.h).
#pragma once

#include <QString>

#include "PrivateDir.h"

namespace plovit {

// The folder of the window message bus: PLOVIT_BUS_DIR when set, else
// RuntimeDir()/bus. Created when missing; empty when unsafe.
QString BusDir(QString* error = nullptr);

}  // namespace plovit
