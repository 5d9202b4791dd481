#include "ZipArchive.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zip.h>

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

bool TZipReader::Read(int index, QByteArray& out, int64_t maxSize) const {
  out.clear();
  const int64_t size = Size(index);
  if (size < 0 || (maxSize >= 0 && size > maxSize) || size > int64_t(INT32_MAX)) return false;
  zip_file_t* f = zip_fopen_index(FZip, zip_uint64_t(index), 0);
  if (!f) return false;
  try {
    out.resize(qsizetype(size));
  } catch (const std::bad_alloc&) {
    zip_fclose(f);
    return false;
  }
  int64_t got = 0;
  while (got < size) {
    const zip_int64_t n = zip_fread(f, out.data() + got, zip_uint64_t(size - got));
    if (n <= 0) break;
    got += n;
  }
  // Closing checks the entry's checksum.
  const bool ok = zip_fclose(f) == 0 && got == size;
  if (!ok) out.clear();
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

bool ZipAddStream(const QByteArray& data, const QString& entryName, const QString& zipFile,
                  QString* error) {
  if (data.isEmpty()) return true;
  const QFileInfo target(zipFile);
  QString tmpName;
  {
    QTemporaryFile tmp(target.absolutePath() + "/." + target.fileName() + ".XXXXXX");
    tmp.setAutoRemove(false);
    if (!tmp.open()) {
      SetError(error, tmp.errorString());
      return false;
    }
    tmpName = tmp.fileName();
  }
  int err = 0;
  zip_t* z = zip_open(Native(tmpName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    SetError(error, QString::fromUtf8(zip_error_strerror(&ze)));
    zip_error_fini(&ze);
    QFile::remove(tmpName);
    return false;
  }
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
    QFile::remove(tmpName);
    return false;
  }
  // The new archive keeps the old one's permissions (a new one the usual ones)
  // and replaces it in one step.
  QFile::setPermissions(tmpName, target.exists() ? target.permissions()
                                                 : QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                                       QFileDevice::ReadGroup | QFileDevice::ReadOther);
  if (std::rename(Native(tmpName).constData(), Native(target.absoluteFilePath()).constData()) != 0) {
    SetError(error, QString::fromLocal8Bit(std::strerror(errno)));
    QFile::remove(tmpName);
    return false;
  }
  return true;
}

}  // namespace plovit
