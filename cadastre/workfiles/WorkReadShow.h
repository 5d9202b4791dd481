// Showing what a work-file reader answered (module WorkReadShow). The readers
// show nothing; the caller that asked for the file shows their result through
// the message sink, as the user has always seen it: message 1 with the file's
// name for an empty file, message 4 with the name and the reason for a file
// that cannot be read, and the version and held-file messages.
#pragma once

#include "ReadResult.h"

#include <QString>

namespace plovit::cadastre {

// Every numbered message of the result (nothing on success or for a silent
// refusal).
void ShowWorkReadResult(const QString& fileName, const TReadResult& r);
// Only a file that could not be read at all (messages 1 and 4): what a
// gatherer over many files tells before it skips one.
void ShowWorkUnreadable(const QString& fileName, const TReadResult& r);

}  // namespace plovit::cadastre
