// Reading and writing ZIP archives over libzip. Entry contents stay bytes;
// entry names are UTF-8 (or guessed for old archives).
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>

#include "SafeSave.h"

struct zip;  // libzip's archive handle

namespace plovit {

// The largest entry any reader takes out of an archive (512 MiB).
inline constexpr int64_t kZipEntryMaxBytes = int64_t(512) << 20;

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
  // The entry's stored (compressed) size, -1 when it cannot be told.
  int64_t CompressedSize(int index) const;
  // Reads the whole entry; false when it cannot be read, its checksum fails
  // or it is larger than maxSize (when maxSize >= 0) or kZipEntryMaxBytes.
  // The entry's declared size is never trusted for the buffer: it grows with
  // the bytes really read.
  bool Read(int index, QByteArray& out, int64_t maxSize = -1) const;
  // The entry's Unix mode (file type and permission bits, as st_mode holds
  // them); 0 when the archive keeps none for it.
  unsigned UnixMode(int index) const;
  // True when the entry stores a symbolic link.
  bool IsLink(int index) const;

 private:
  zip* FZip = nullptr;
};

// The entry names in archive order; empty for an archive that cannot be opened.
QStringList ZipEntryNames(const QString& zipFile);
// The name of the entry at index with every "/" written as "\"; empty when missing.
QString ZipEntryNameBackslashed(const QString& zipFile, int index);

// Writes an archive holding exactly one entry (data under entryName,
// compressed with Deflate). Nothing is done for empty data (result true, an
// existing archive stays). The archive is built in memory and saved through
// the safe-save routine (SafeSave.h): a read-only archive is refused, and a
// failure leaves the old archive as it was; the failure's reason goes to error.
bool ZipAddStream(const QByteArray& data, const QString& entryName, const QString& zipFile,
                  QString* error = nullptr);
// The bytes of an archive holding exactly one entry (data under entryName,
// Deflate), built in memory, for a caller that saves them itself.
bool ZipBuildOneEntry(const QByteArray& data, const QString& entryName, QByteArray& archive,
                      QString* error = nullptr);
// As ZipAddStream, but an existing archive keeps its other entries (an entry
// of the same name is replaced); the archive is rebuilt beside the old one and
// renamed over it, so a failure (a file that is no ZIP archive, a read-only
// archive or folder) leaves it byte for byte as it was.
bool ZipAddToArchive(const QByteArray& data, const QString& entryName, const QString& zipFile,
                     QString* error = nullptr);

// An archive of one entry written while its bytes are made: they go through
// Deflate at the level given (1 fastest … 9 smallest) straight into a safe
// save of the archive (SafeSave.h), so neither the entry nor the archive is
// ever held whole. Open, Write as often as needed, then Commit: a writer not
// committed leaves the old archive as it was. The entry is stored with a
// data descriptor (its check sum and sizes follow its bytes) and must stay
// below 4 GiB, packed and unpacked; a larger one is refused at Commit.
class TZipEntryWriter {
 public:
  TZipEntryWriter(const QString& zipFile, const QString& entryName, int level);
  ~TZipEntryWriter();
  TZipEntryWriter(const TZipEntryWriter&) = delete;
  TZipEntryWriter& operator=(const TZipEntryWriter&) = delete;

  TSaveResult Open();
  // False once anything failed; the first failure is what Commit reports.
  bool Write(const char* data, qint64 size);
  bool Write(const QByteArray& bytes) { return Write(bytes.constData(), bytes.size()); }
  TSaveResult Commit();
  // The unpacked bytes written so far.
  uint64_t Size() const { return FSize; }

 private:
  struct TState;
  bool Deflate(const char* data, qint64 size, bool finish);
  bool Fail(const QString& reason);
  std::unique_ptr<TState> F;
  uint64_t FSize = 0;
};

}  // namespace plovit
