#include "FisZip.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <sys/stat.h>
#include <zlib.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "FisUtil.h"
#include "MsgSink.h"
#include "ZipArchive.h"

namespace plovit::update {

QString TxtErrFileAccess = QStringLiteral("File „...” cannot be accessed!");

namespace {

QByteArray Native(const QString& s) { return QFile::encodeName(s); }

QString FileNamePart(const QString& entry) {
  QString n = entry;
  n.replace('\\', '/');
  return n.mid(n.lastIndexOf('/') + 1);
}

QString UpperExt(const QString& name) {
  const QString f = FileNamePart(name);
  const int dot = f.lastIndexOf('.');
  return dot < 0 ? QString() : f.mid(dot).toUpper();
}

void SetError(QString* error, const QString& text) {
  if (error) *error = text;
}

}  // namespace

bool LoadFromZipEntry(const QString& zipFile, const QString& entryFile, TXmlDoc& doc) {
  bool result = false;
  if (!QFileInfo::exists(zipFile)) return false;
  const TZipReader r(zipFile);
  bool failed = !r.IsOpen();
  if (r.IsOpen()) {
    const int n = r.Count();
    for (int i = 0; i < n && !failed; ++i) {
      if (FileNamePart(r.Name(i)).compare(entryFile, Qt::CaseInsensitive) != 0)
        continue;
      QByteArray bytes;
      if (!r.Read(i, bytes) || !XmlLoadBytes(doc, bytes)) {
        failed = true;
        break;
      }
      result = true;
    }
  }
  if (failed) MsgSink().ShowErrMsg(FillDots(TxtErrFileAccess, {zipFile}), true, false, false);
  return result;
}

QByteArray ZDecompressString(const QByteArray& compressed, bool& failed) {
  failed = true;
  z_stream zs{};
  if (inflateInit(&zs) != Z_OK) return {};
  zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.constData()));
  zs.avail_in = uInt(compressed.size());
  QByteArray out;
  std::vector<char> buf(1 << 20);
  int rc = Z_OK;
  while (rc == Z_OK) {
    zs.next_out = reinterpret_cast<Bytef*>(buf.data());
    zs.avail_out = uInt(buf.size());
    rc = inflate(&zs, Z_NO_FLUSH);
    if (rc != Z_OK && rc != Z_STREAM_END) break;
    out.append(buf.data(), qsizetype(buf.size() - zs.avail_out));
    if (rc == Z_OK && zs.avail_in == 0 && zs.avail_out != 0) {
      rc = Z_DATA_ERROR;  // the stream ends before its end mark
      break;
    }
  }
  inflateEnd(&zs);
  if (rc != Z_STREAM_END) return {};
  failed = false;
  return out;
}

bool IsSafeEntryName(const QString& name) {
  if (name.isEmpty() || name.contains(QChar(0))) return false;
  QString n = name;
  n.replace('\\', '/');
  if (n.startsWith('/')) return false;
  if (n.size() >= 2 && n.at(1) == ':') return false;  // a drive letter
  const QStringList parts = n.split('/');
  for (int i = 0; i < parts.size(); ++i) {
    const QString& p = parts.at(i);
    if (p == QLatin1String("..")) return false;
    if (p.isEmpty() && i != parts.size() - 1) return false;  // "a//b"
  }
  return true;
}

namespace {
// The path with every folder that exists resolved through its links, so that
// a linked folder cannot lead out of the folder it seems to be in.
QString ResolvedPath(const QString& path) {
  QString cur = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
  QString rest;
  while (!cur.isEmpty() && !QFileInfo::exists(cur)) {
    const int slash = cur.lastIndexOf('/');
    if (slash < 0) break;
    rest = cur.mid(slash) + rest;
    cur = cur.left(slash);
    if (cur.isEmpty()) cur = QStringLiteral("/");
  }
  const QString canon = QFileInfo(cur).canonicalFilePath();
  return QDir::cleanPath((canon.isEmpty() ? cur : canon) + rest);
}
}  // namespace

bool PathIsInside(const QString& path, const QString& folder) {
  const QString f = ResolvedPath(folder);
  // The last part itself may be a link (it is replaced, not followed).
  const QFileInfo pi(QDir::cleanPath(QFileInfo(path).absoluteFilePath()));
  const QString p = ResolvedPath(pi.absolutePath()) + '/' + pi.fileName();
  return p.startsWith(f == "/" ? f : f + '/') && p.size() > f.size() + 1;
}

bool ZipPackageIsSound(const QString& zipFile, QString* error) {
  const TZipReader r(zipFile);
  if (!r.IsOpen()) {
    SetError(error, QStringLiteral("cannot open the archive"));
    return false;
  }
  const int n = r.Count();
  for (int i = 0; i < n; ++i) {
    const QString name = r.Name(i);
    if (!IsSafeEntryName(name) || r.IsLink(i)) {
      SetError(error, QStringLiteral("unsafe entry name: ") + name);
      return false;
    }
    QByteArray bytes;
    if (!name.endsWith('/') && !r.Read(i, bytes)) {
      SetError(error, QStringLiteral("cannot unpack ") + name);
      return false;
    }
  }
  return true;
}

namespace {

struct TEntryPlan {
  int index;
  QString name;    // with "/" separators, relative to the target folder
  QString target;  // full target path
  QString staged;  // the unpacked copy beside the target
  unsigned mode;   // the entry's Unix mode bits (0 when it has none)
};

void RemoveStaged(const std::vector<TEntryPlan>& plan) {
  for (const TEntryPlan& e : plan)
    if (!e.staged.isEmpty()) QFile::remove(e.staged);
}

void RenameToBak(const QString& file) {
  const QFileInfo fi(file);
  const QString bak = fi.absolutePath() + '/' + fi.completeBaseName() + ".bak";
  QFile::remove(bak);
  QFile::rename(file, bak);
}

}  // namespace

bool UpdateFilesFromZip(const QString& zipFile, const QString& targetDir, bool dropMissing,
                        const QString& programFile, bool& restart, const QString& langExt,
                        const QString& lspExt, const QString& dbExt, QString& lspFile,
                        QString* error) {
  restart = false;
  lspFile.clear();
  const QString prog = FileNamePart(programFile).toUpper();
  const QString lang = langExt.toUpper(), lsp = lspExt.toUpper(), db = dbExt.toUpper();
  QString dir = targetDir;
  if (!dir.endsWith('/')) dir += '/';

  const TZipReader r(zipFile);
  if (!r.IsOpen()) {
    SetError(error, QStringLiteral("cannot open the archive"));
    return false;
  }
  const int n = r.Count();
  std::vector<TEntryPlan> plan;
  for (int i = 0; i < n; ++i) {
    const QString raw = r.Name(i);
    // A package that would write outside the folder or place a link is refused whole.
    if (!IsSafeEntryName(raw) || r.IsLink(i)) {
      SetError(error, QStringLiteral("unsafe entry name: ") + raw);
      return false;
    }
    QString name = raw;
    name.replace('\\', '/');
    if (name.endsWith('/')) continue;  // folders come with their files
    const QString target = dir + name;
    if (!PathIsInside(target, dir)) {
      SetError(error, QStringLiteral("unsafe entry name: ") + raw);
      return false;
    }
    if (dropMissing && !QFileInfo::exists(target) && UpperExt(name) != db) continue;
    plan.push_back({i, name, target, {}, r.UnixMode(i) & 07777u});
  }
  if (plan.empty()) return true;

  int progIndex = -1;
  bool hasLang = false;
  for (int i = 0; i < int(plan.size()); ++i) {
    const QString up = FileNamePart(plan[size_t(i)].name).toUpper();
    if (progIndex < 0 && up == prog) progIndex = i;
    if (!lang.isEmpty() && UpperExt(up) == lang) hasLang = true;
    if (!lsp.isEmpty() && lspFile.isEmpty() && UpperExt(up) == lsp) lspFile = plan[size_t(i)].name;
  }

  // Every target but the program's own and the libraries must be free.
  for (int i = 0; i < int(plan.size()); ++i) {
    const QString ext = UpperExt(plan[size_t(i)].name);
    if (i == progIndex || ext == ".DLL" || ext == ".SO") continue;
    if (!CheckFileWritable(plan[size_t(i)].target, 1, false)) {
      lspFile.clear();
      SetError(error, QStringLiteral("file in use: ") + plan[size_t(i)].target);
      return false;
    }
  }

  // Unpack every entry beside its target first: only a package that reads
  // whole changes the installation.
  for (TEntryPlan& e : plan) {
    QByteArray bytes;
    const QFileInfo fi(e.target);
    if (!QDir().mkpath(fi.absolutePath()) || !r.Read(e.index, bytes)) {
      RemoveStaged(plan);
      lspFile.clear();
      SetError(error, QStringLiteral("cannot unpack ") + e.name);
      return false;
    }
    QTemporaryFile tmp(fi.absolutePath() + "/." + fi.fileName() + ".XXXXXX");
    tmp.setAutoRemove(false);
    if (!tmp.open() || tmp.write(bytes) != bytes.size() || !tmp.flush()) {
      if (!tmp.fileName().isEmpty()) QFile::remove(tmp.fileName());
      RemoveStaged(plan);
      lspFile.clear();
      SetError(error, QStringLiteral("cannot write beside ") + e.target);
      return false;
    }
    // The new file keeps the installed file's permissions, else the entry's.
    QFileDevice::Permissions perms = QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                     QFileDevice::ReadGroup | QFileDevice::ReadOther;
    if (fi.exists())
      perms = fi.permissions();
    else if (e.mode & 0111)
      perms |= QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    tmp.setPermissions(perms);
    e.staged = tmp.fileName();
  }

  if (hasLang) DeleteFilesMask(dir, "*" + lang, false);
  for (int i = 0; i < int(plan.size()); ++i) {
    const TEntryPlan& e = plan[size_t(i)];
    if (i == progIndex) {
      if (QFileInfo::exists(e.target)) {
        RenameToBak(e.target);
        restart = true;
      }
    } else {
      QFile::remove(e.target);
      const QString ext = UpperExt(e.name);
      if ((ext == ".DLL" || ext == ".SO") && QFileInfo::exists(e.target)) {
        RenameToBak(e.target);
        restart = true;
      }
    }
  }
  bool ok = true;
  for (TEntryPlan& e : plan) {
    if (std::rename(Native(e.staged).constData(), Native(e.target).constData()) != 0) {
      ok = false;
      QFile::remove(e.staged);
      SetError(error, QStringLiteral("cannot put in place ") + e.target);
    }
    e.staged.clear();
  }
  return ok;
}

}  // namespace plovit::update
