#include "ZipArchive.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>

#include <sys/stat.h>
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <limits>
#include <vector>

#include "SafeSave.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <new>

namespace plovit {

namespace {

QByteArray Native(const QString& s) { return QFile::encodeName(s); }

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

}  // namespace

TZipReader::TZipReader(const QString& zipFile) {
  int err = 0;
  FZip = zip_open(Native(zipFile).constData(), ZIP_RDONLY, &err);
}

TZipReader::~TZipReader() {
  if (FZip) zip_discard(FZip);
}

int TZipReader::Count() const {
  if (!FZip) return 0;
  const zip_int64_t n = zip_get_num_entries(FZip, 0);
  return n < 0 ? 0 : int(std::min<zip_int64_t>(n, INT32_MAX));
}

QString TZipReader::Name(int index) const {
  if (!FZip || index < 0) return {};
  const char* n = zip_get_name(FZip, zip_uint64_t(index), ZIP_FL_ENC_GUESS);
  return n ? QString::fromUtf8(n) : QString();
}

int64_t TZipReader::Size(int index) const {
  if (!FZip || index < 0) return -1;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(FZip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_SIZE))
    return -1;
  return st.size > zip_uint64_t(INT64_MAX) ? -1 : int64_t(st.size);
}

int64_t TZipReader::CompressedSize(int index) const {
  if (!FZip || index < 0) return -1;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(FZip, zip_uint64_t(index), 0, &st) != 0 || !(st.valid & ZIP_STAT_COMP_SIZE))
    return -1;
  return st.comp_size > zip_uint64_t(INT64_MAX) ? -1 : int64_t(st.comp_size);
}

unsigned TZipReader::UnixMode(int index) const {
  if (!FZip || index < 0) return 0;
  zip_uint8_t opsys = 0;
  zip_uint32_t attr = 0;
  if (zip_file_get_external_attributes(FZip, zip_uint64_t(index), 0, &opsys, &attr) != 0 ||
      opsys != ZIP_OPSYS_UNIX)
    return 0;
  return attr >> 16;
}

bool TZipReader::IsLink(int index) const { return (UnixMode(index) & S_IFMT) == S_IFLNK; }

bool TZipReader::Read(int index, QByteArray& out, int64_t maxSize) const {
  out.clear();
  if (!FZip || index < 0) return false;
  const int64_t limit = maxSize >= 0 ? std::min<int64_t>(maxSize, kZipEntryMaxBytes) : kZipEntryMaxBytes;
  zip_stat_t st;
  zip_stat_init(&st);
  if (zip_stat_index(FZip, zip_uint64_t(index), 0, &st) != 0) return false;
  // The declared size is only a hint: an entry larger than the limit is
  // refused, and the buffer grows with what is really read, never beyond
  // what the compressed bytes can give.
  if ((st.valid & ZIP_STAT_SIZE) && st.size > zip_uint64_t(limit)) return false;
  zip_file_t* f = zip_fopen_index(FZip, zip_uint64_t(index), 0);
  if (!f) return false;
  int64_t hint = (st.valid & ZIP_STAT_SIZE) ? int64_t(st.size) : 0;
  if (st.valid & ZIP_STAT_COMP_SIZE) hint = std::min<int64_t>(hint, int64_t(std::min<zip_uint64_t>(st.comp_size, zip_uint64_t(limit))) * 4 + 4096);
  bool ok = true;
  try {
    out.reserve(qsizetype(std::min<int64_t>(hint, limit)));
    char chunk[65536];
    for (;;) {
      const zip_int64_t n = zip_fread(f, chunk, sizeof chunk);
      if (n < 0) {
        ok = false;
        break;
      }
      if (n == 0) break;
      // More than the entry declares is a damaged entry: the inflating stops
      // there, not at the limit.
      if (int64_t(out.size()) + n > limit ||
          ((st.valid & ZIP_STAT_SIZE) && zip_uint64_t(out.size()) + zip_uint64_t(n) > st.size)) {
        ok = false;
        break;
      }
      out.append(chunk, qsizetype(n));
    }
  } catch (const std::bad_alloc&) {
    ok = false;
  }
  // Closing checks the entry's checksum.
  ok = zip_fclose(f) == 0 && ok && (!(st.valid & ZIP_STAT_SIZE) || zip_uint64_t(out.size()) == st.size);
  if (!ok) out = QByteArray();
  return ok;
}

QStringList ZipEntryNames(const QString& zipFile) {
  QStringList names;
  const TZipReader r(zipFile);
  for (int i = 0; i < r.Count(); ++i) names << r.Name(i);
  return names;
}

QString ZipEntryNameBackslashed(const QString& zipFile, int index) {
  const TZipReader r(zipFile);
  if (index < 0 || index >= r.Count()) return {};
  return r.Name(index).replace(u'/', u'\\');
}

namespace {

// Builds the archive in memory — from the bytes of an existing archive when
// existing is given (its entries kept, an entry of the same name replaced),
// else empty — adds the entry with Deflate and saves the result through the
// safe-save routine.
bool ZipBuildEntry(const QByteArray* existing, const QByteArray& data, const QString& entryName,
                   const QString& zipFile, QByteArray& bytes, QString* error) {
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* mem = existing
                          ? zip_source_buffer_create(existing->constData(), zip_uint64_t(existing->size()), 0, &ze)
                          : zip_source_buffer_create(nullptr, 0, 0, &ze);
  zip_t* z = mem ? zip_open_from_source(mem, existing ? ZIP_CHECKCONS : ZIP_CREATE | ZIP_TRUNCATE, &ze) : nullptr;
  if (!z) {
    SetError(error, existing ? QStringLiteral("\"%1\" is not a readable ZIP archive: %2")
                                   .arg(zipFile, QString::fromUtf8(zip_error_strerror(&ze)))
                             : QString::fromUtf8(zip_error_strerror(&ze)));
    if (mem) zip_source_free(mem);
    zip_error_fini(&ze);
    return false;
  }
  zip_error_fini(&ze);
  zip_source_keep(mem);
  zip_source_t* src = zip_source_buffer(z, data.constData(), zip_uint64_t(data.size()), 0);
  const QByteArray name = entryName.toUtf8();
  zip_int64_t idx = src ? zip_file_add(z, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) : -1;
  if (idx < 0) {
    if (src) zip_source_free(src);
  } else if (zip_set_file_compression(z, zip_uint64_t(idx), ZIP_CM_DEFLATE, 0) != 0) {
    idx = -1;
  }
  if (idx < 0 || zip_close(z) != 0) {
    SetError(error, QString::fromUtf8(zip_strerror(z)));
    zip_discard(z);
    zip_source_free(mem);
    return false;
  }
  bytes.clear();
  bool ok = zip_source_open(mem) == 0;
  if (ok) {
    char chunk[65536];
    zip_int64_t n;
    while ((n = zip_source_read(mem, chunk, sizeof chunk)) > 0) bytes.append(chunk, qsizetype(n));
    ok = n == 0;
    zip_source_close(mem);
  }
  zip_source_free(mem);
  if (!ok) {
    SetError(error, QStringLiteral("The archive \"%1\" could not be built.").arg(zipFile));
    return false;
  }
  return true;
}

bool ZipWriteEntry(const QByteArray* existing, const QByteArray& data, const QString& entryName,
                   const QString& zipFile, QString* error) {
  QByteArray bytes;
  if (!ZipBuildEntry(existing, data, entryName, zipFile, bytes, error)) return false;
  const TSaveResult r = SaveFileSafely(zipFile, bytes);
  if (!r) SetError(error, r.Reason);
  return r.Ok();
}

}  // namespace

bool ZipBuildOneEntry(const QByteArray& data, const QString& entryName, QByteArray& archive,
                      QString* error) {
  return ZipBuildEntry(nullptr, data, entryName, QStringLiteral("(memory)"), archive, error);
}

bool ZipAddStream(const QByteArray& data, const QString& entryName, const QString& zipFile,
                  QString* error) {
  if (data.isEmpty()) return true;
  // Refused before any work: a read-only archive, a folder.
  if (const TSaveResult check = CheckSaveTarget(zipFile); !check) {
    SetError(error, check.Reason);
    return false;
  }
  return ZipWriteEntry(nullptr, data, entryName, zipFile, error);
}

bool ZipAddToArchive(const QByteArray& data, const QString& entryName, const QString& zipFile,
                     QString* error) {
  if (data.isEmpty()) return true;
  if (const TSaveResult check = CheckSaveTarget(zipFile); !check) {
    SetError(error, check.Reason);
    return false;
  }
  if (!QFileInfo::exists(zipFile)) return ZipWriteEntry(nullptr, data, entryName, zipFile, error);
  QFile f(zipFile);
  if (!f.open(QIODevice::ReadOnly)) {
    SetError(error, QStringLiteral("\"%1\" cannot be read: %2").arg(zipFile, f.errorString()));
    return false;
  }
  if (f.size() > kZipEntryMaxBytes) {
    SetError(error, QStringLiteral("\"%1\" is too large to be added to.").arg(zipFile));
    return false;
  }
  QByteArray existing;
  try {
    existing = f.readAll();
  } catch (const std::bad_alloc&) {
    SetError(error, QStringLiteral("\"%1\" is too large to be added to.").arg(zipFile));
    return false;
  }
  if (existing.size() != f.size()) {
    SetError(error, QStringLiteral("\"%1\" cannot be read: %2").arg(zipFile, f.errorString()));
    return false;
  }
  f.close();
  if (existing.isEmpty()) return ZipWriteEntry(nullptr, data, entryName, zipFile, error);
  return ZipWriteEntry(&existing, data, entryName, zipFile, error);
}

// ---- an archive of one entry written as it is made

namespace {

void PutLe(QByteArray& b, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) b.append(char((v >> (8 * i)) & 0xFF));
}

constexpr uint64_t kZip32Max = 0xFFFFFFFFu;
constexpr qsizetype kZipOutChunk = 256 * 1024;

}  // namespace

struct TZipEntryWriter::TState {
  explicit TState(const QString& file) : Save(file) {}
  TSafeSave Save;
  QString Shown;
  QByteArray Name;
  int Level = Z_DEFAULT_COMPRESSION;
  z_stream Z{};
  bool ZOpen = false;
  uint32_t Crc = 0;
  uint64_t Packed = 0, HeaderSize = 0;
  uint16_t Flags = 0, DosTime = 0, DosDate = 0;
  std::vector<char> Out;
  TSaveResult Result;
  bool Done = false;
};

TZipEntryWriter::TZipEntryWriter(const QString& zipFile, const QString& entryName, int level)
    : F(std::make_unique<TState>(zipFile)) {
  F->Shown = zipFile;
  F->Name = entryName.toUtf8();
  F->Level = std::clamp(level, 1, 9);
}

TZipEntryWriter::~TZipEntryWriter() {
  if (F->ZOpen) deflateEnd(&F->Z);
}

bool TZipEntryWriter::Fail(const QString& reason) {
  if (F->Result) F->Result = F->Save.Abandon(reason);
  return false;
}

TSaveResult TZipEntryWriter::Open() {
  F->Result = F->Save.Open();
  if (!F->Result) return F->Result;
  if (deflateInit2(&F->Z, F->Level, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK) {
    Fail(QStringLiteral("The archive \"%1\" could not be built: the compressor did not start.").arg(F->Shown));
    return F->Result;
  }
  F->ZOpen = true;
  F->Out.resize(size_t(kZipOutChunk));
  const QDateTime now = QDateTime::currentDateTime();
  const QDate d = now.date();
  const QTime t = now.time();
  F->DosTime = uint16_t((t.hour() << 11) | (t.minute() << 5) | (t.second() / 2));
  F->DosDate = uint16_t((std::clamp(d.year(), 1980, 2107) - 1980) << 9 | d.month() << 5 | d.day());
  // Bit 3: the check sum and the sizes follow the data; the two bits of
  // the Deflate kind tell how hard it packed; bit 11: a UTF-8 name.
  F->Flags = 0x0008;
  F->Flags |= F->Level >= 8 ? 0x0002 : F->Level == 1 ? 0x0006 : F->Level <= 3 ? 0x0004 : 0;
  for (const char c : F->Name)
    if (uchar(c) >= 0x80) F->Flags |= 0x0800;
  QByteArray h;
  PutLe(h, 0x04034b50, 4);
  PutLe(h, 20, 2);  // version needed: 2.0
  PutLe(h, F->Flags, 2);
  PutLe(h, 8, 2);  // Deflate
  PutLe(h, F->DosTime, 2);
  PutLe(h, F->DosDate, 2);
  PutLe(h, 0, 4), PutLe(h, 0, 4), PutLe(h, 0, 4);  // in the data descriptor
  PutLe(h, uint64_t(F->Name.size()), 2);
  PutLe(h, 0, 2);
  h += F->Name;
  F->HeaderSize = uint64_t(h.size());
  if (!F->Save.Write(h)) F->Result = F->Save.Commit();
  return F->Result;
}

bool TZipEntryWriter::Deflate(const char* data, qint64 size, bool finish) {
  z_stream& z = F->Z;
  for (;;) {
    const uInt take = uInt(std::min<qint64>(size, std::numeric_limits<uInt>::max() / 2));
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data));
    z.avail_in = take;
    data += take;
    size -= take;
    const bool last = finish && size == 0;
    int rc;
    do {
      z.next_out = reinterpret_cast<Bytef*>(F->Out.data());
      z.avail_out = uInt(F->Out.size());
      rc = deflate(&z, last ? Z_FINISH : Z_NO_FLUSH);
      if (rc == Z_STREAM_ERROR) return Fail(QStringLiteral("The archive \"%1\" could not be built.").arg(F->Shown));
      const qint64 made = qint64(F->Out.size()) - qint64(z.avail_out);
      if (made > 0) {
        if (!F->Save.Write(F->Out.data(), made)) {
          F->Result = F->Save.Commit();  // the save's own reason
          return false;
        }
        F->Packed += uint64_t(made);
      }
    } while (z.avail_in > 0 || z.avail_out == 0 || (last && rc != Z_STREAM_END));
    if (size == 0) return true;
  }
}

bool TZipEntryWriter::Write(const char* data, qint64 size) {
  if (!F->Result || !F->ZOpen || F->Done) return false;
  if (size <= 0) return true;
  for (qint64 at = 0; at < size;) {
    const uInt n = uInt(std::min<qint64>(size - at, qint64(1) << 30));
    F->Crc = uint32_t(crc32(F->Crc, reinterpret_cast<const Bytef*>(data + at), n));
    at += n;
  }
  FSize += uint64_t(size);
  return Deflate(data, size, false);
}

TSaveResult TZipEntryWriter::Commit() {
  if (!F->Result) return F->Result;
  if (!F->ZOpen || F->Done) return F->Result = F->Save.Commit();
  F->Done = true;
  if (!Deflate(nullptr, 0, true)) return F->Result;
  deflateEnd(&F->Z);
  F->ZOpen = false;
  const uint64_t cdOffset = F->HeaderSize + F->Packed + 16;
  if (FSize > kZip32Max || F->Packed > kZip32Max || cdOffset > kZip32Max) {
    Fail(QStringLiteral("The archive \"%1\" was not written: its content is larger than 4 GiB.").arg(F->Shown));
    return F->Result;
  }
  QByteArray t;
  // The data descriptor.
  PutLe(t, 0x08074b50, 4);
  PutLe(t, F->Crc, 4);
  PutLe(t, F->Packed, 4);
  PutLe(t, FSize, 4);
  // The central directory: the one entry, made on Unix, a plain file.
  const qsizetype cdStart = t.size();
  PutLe(t, 0x02014b50, 4);
  PutLe(t, (3 << 8) | 20, 2);
  PutLe(t, 20, 2);
  PutLe(t, F->Flags, 2);
  PutLe(t, 8, 2);
  PutLe(t, F->DosTime, 2);
  PutLe(t, F->DosDate, 2);
  PutLe(t, F->Crc, 4);
  PutLe(t, F->Packed, 4);
  PutLe(t, FSize, 4);
  PutLe(t, uint64_t(F->Name.size()), 2);
  PutLe(t, 0, 2), PutLe(t, 0, 2), PutLe(t, 0, 2), PutLe(t, 0, 2);  // extra, comment, disk, internal
  PutLe(t, uint64_t(0100666) << 16, 4);
  PutLe(t, 0, 4);  // the local header's offset
  t += F->Name;
  const uint64_t cdSize = uint64_t(t.size() - cdStart);
  // The end of the central directory.
  PutLe(t, 0x06054b50, 4);
  PutLe(t, 0, 2), PutLe(t, 0, 2);
  PutLe(t, 1, 2), PutLe(t, 1, 2);
  PutLe(t, cdSize, 4);
  PutLe(t, cdOffset, 4);
  PutLe(t, 0, 2);
  if (!F->Save.Write(t)) return F->Result = F->Save.Commit();
  return F->Result = F->Save.Commit();
}

}  // namespace plovit
