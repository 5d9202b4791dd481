// Reading and writing ZIP archives over libzip. Entry contents stay bytes;
// entry names are UTF-8 (or guessed for old archives).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>

struct zip;  // libzip's archive handle

namespace plovit {

// An archive open for reading; closed when the object goes.
class TZipReader {
 public:
  explicit TZipReader(const QString& zipFile);
  ~TZipReader();
  TZipReader(const TZipReader&) = delete;
  TZipReader& operator=(const TZipReader&) = delete;

  bool IsOpen() const { return FZip != nullptr; }
  int Count() const;
  QString Name(int index) const;  // "/" separators as stored
  // The uncompressed size of the entry, -1 when it cannot be told.
  int64_t Size(int index) const;
  // Reads the whole entry; false when it cannot be read, its checksum fails
  // or it is larger than maxSize (when maxSize >= 0; nothing is allocated then).
  bool Read(int index, QByteArray& out, int64_t maxSize = -1) const;
  zip* Handle() const { return FZip; }

 private:
  zip* FZip = nullptr;
};

// The entry names in archive order; empty for an archive that cannot be opened.
QStringList ZipEntryNames(const QString& zipFile);
// The name of the entry at index with every "/" written as "\"; empty when missing.
QString ZipEntryNameBackslashed(const QString& zipFile, int index);

// Writes an archive holding exactly one entry (data under entryName,
// compressed with Deflate). Nothing is done for empty data (result true, an
// existing archive stays). The archive is written beside the target and
// renamed over it, so a failure leaves the old archive as it was; the
// failure's text goes to error.
bool ZipAddStream(const QByteArray& data, const QString& entryName, const QString& zipFile,
                  QString* error = nullptr);

}  // namespace plovit
