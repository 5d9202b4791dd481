// ZIP archives of several files (over libzip): the compressed size a file
// takes in an archive entry, and a new archive written from files, built
// beside its name and renamed over it.
#pragma once

#include <QString>
#include <cstdint>
#include <vector>

namespace plovit {

struct TZipFileEntry {
  QString EntryName;   // "/" separators
  QString SourceFile;  // the file whose bytes the entry holds
};

// The compressed size (Deflate, as ZipWriteFiles stores it) of the file's
// bytes; -1, with the reason, when the file cannot be read.
int64_t ZipDeflatedSize(const QString& file, QString* error = nullptr);

// Writes an archive holding the files under their entry names, in order,
// with Deflate. The archive is built under a new name in the target's folder
// and renamed over zipFile only when complete: a failure leaves an existing
// zipFile as it was and no new file behind. compSizes gets the compressed
// size of each entry.
bool ZipWriteFiles(const std::vector<TZipFileEntry>& entries, const QString& zipFile,
                   std::vector<int64_t>* compSizes = nullptr, QString* error = nullptr);

}  // namespace plovit
