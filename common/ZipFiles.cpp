#include "ZipFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <zip.h>

#include <cstdio>
#include <memory>

namespace plovit {

namespace {

QByteArray ZipFilesNative(const QString& s) { return QFile::encodeName(s); }

void ZipFilesError(QString* error, const QString& text) {
  if (error) *error = text;
}

// Adds the file as an entry compressed with Deflate; -1 on failure.
zip_int64_t ZipFilesAdd(zip_t* z, const TZipFileEntry& e) {
  zip_source_t* src = zip_source_file(z, ZipFilesNative(e.SourceFile).constData(), 0, -1);
  if (!src) return -1;
  const QByteArray name = e.EntryName.toUtf8();
  const zip_int64_t idx = zip_file_add(z, name.constData(), src, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (idx < 0) {
    zip_source_free(src);
    return -1;
  }
  if (zip_set_file_compression(z, zip_uint64_t(idx), ZIP_CM_DEFLATE, 0) != 0) return -1;
  return idx;
}

}  // namespace

int64_t ZipDeflatedSize(const QString& file, QString* error) {
  if (!QFileInfo(file).isFile()) {
    ZipFilesError(error, QStringLiteral("\"%1\" is not a readable file").arg(file));
    return -1;
  }
  zip_error_t ze;
  zip_error_init(&ze);
  zip_source_t* mem = zip_source_buffer_create(nullptr, 0, 0, &ze);
  zip_t* z = mem ? zip_open_from_source(mem, ZIP_CREATE | ZIP_TRUNCATE, &ze) : nullptr;
  if (!z) {
    ZipFilesError(error, QString::fromUtf8(zip_error_strerror(&ze)));
    if (mem) zip_source_free(mem);
    zip_error_fini(&ze);
    return -1;
  }
  zip_error_fini(&ze);
  zip_source_keep(mem);
  int64_t size = -1;
  if (ZipFilesAdd(z, {QStringLiteral("x"), file}) < 0 || zip_close(z) != 0) {
    ZipFilesError(error, QStringLiteral("\"%1\": %2").arg(file, QString::fromUtf8(zip_strerror(z))));
    zip_discard(z);
  } else {
    zip_error_init(&ze);
    zip_t* r = zip_open_from_source(mem, ZIP_RDONLY, &ze);
    zip_error_fini(&ze);
    if (r) {
      zip_source_keep(mem);
      zip_stat_t st;
      zip_stat_init(&st);
      if (zip_stat_index(r, 0, 0, &st) == 0 && (st.valid & ZIP_STAT_COMP_SIZE)) size = int64_t(st.comp_size);
      zip_discard(r);
    }
    if (size < 0) ZipFilesError(error, QStringLiteral("\"%1\": the compressed size cannot be told").arg(file));
  }
  zip_source_free(mem);
  return size;
}

bool ZipWriteFiles(const std::vector<TZipFileEntry>& entries, const QString& zipFile, std::vector<int64_t>* compSizes,
                   QString* error) {
  if (compSizes) compSizes->clear();
  if (entries.empty()) {
    ZipFilesError(error, QStringLiteral("\"%1\": an archive needs at least one file").arg(zipFile));
    return false;
  }
  const QFileInfo target(zipFile);
  if (target.exists() && !target.isFile()) {
    ZipFilesError(error, QStringLiteral("\"%1\" is not a file").arg(zipFile));
    return false;
  }
  // A new name in the target's folder, so that the rename stays on one file
  // system and the old archive stays until the new one is whole.
  QString tmpName;
  {
    QTemporaryFile tmp(target.absolutePath() + QStringLiteral("/.") + target.fileName() + QStringLiteral(".XXXXXX"));
    tmp.setAutoRemove(false);
    if (!tmp.open()) {
      ZipFilesError(error, QStringLiteral("\"%1\" cannot be created: %2").arg(zipFile, tmp.errorString()));
      return false;
    }
    tmpName = tmp.fileName();
    // The archive gets the permissions of an ordinary new file, not the
    // owner-only ones of a temporary file.
    tmp.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                       QFileDevice::ReadOther);
  }
  auto cleanup = [&tmpName] { QFile::remove(tmpName); };
  int err = 0;
  zip_t* z = zip_open(ZipFilesNative(tmpName).constData(), ZIP_CREATE | ZIP_TRUNCATE, &err);
  if (!z) {
    zip_error_t ze;
    zip_error_init_with_code(&ze, err);
    ZipFilesError(error, QStringLiteral("\"%1\": %2").arg(zipFile, QString::fromUtf8(zip_error_strerror(&ze))));
    zip_error_fini(&ze);
    cleanup();
    return false;
  }
  for (const TZipFileEntry& e : entries) {
    if (ZipFilesAdd(z, e) < 0) {
      ZipFilesError(error, QStringLiteral("\"%1\" cannot be added to \"%2\": %3")
                               .arg(e.SourceFile, zipFile, QString::fromUtf8(zip_strerror(z))));
      zip_discard(z);
      cleanup();
      return false;
    }
  }
  if (zip_close(z) != 0) {
    ZipFilesError(error, QStringLiteral("\"%1\": %2").arg(zipFile, QString::fromUtf8(zip_strerror(z))));
    zip_discard(z);
    cleanup();
    return false;
  }
  if (compSizes) {
    zip_t* r = zip_open(ZipFilesNative(tmpName).constData(), ZIP_RDONLY, &err);
    for (zip_int64_t i = 0; r && i < zip_int64_t(entries.size()); ++i) {
      zip_stat_t st;
      zip_stat_init(&st);
      compSizes->push_back(zip_stat_index(r, zip_uint64_t(i), 0, &st) == 0 && (st.valid & ZIP_STAT_COMP_SIZE)
                               ? int64_t(st.comp_size)
                               : -1);
    }
    if (r) zip_discard(r);
  }
  if (std::rename(ZipFilesNative(tmpName).constData(), ZipFilesNative(zipFile).constData()) != 0) {
    ZipFilesError(error, QStringLiteral("\"%1\" cannot be replaced").arg(zipFile));
    cleanup();
    return false;
  }
  return true;
}

}  // namespace plovit
