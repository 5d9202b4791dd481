#include "FisUtil.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
#include <cmath>
#include <csignal>
#include <cstdlib>
#include <mutex>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "FctStr.h"
#include "MsgSink.h"
#include "PrivateDir.h"
#include "SafeSave.h"
#include "UtilLstStr.h"

namespace plovit {

// ---- texts -------------------------------------------------------------------

QString TxtOverwritePrompt = QString::fromUtf8("File „...” exists. Overwrite?");
QString TxtAccessError = QString::fromUtf8("File „...” cannot be accessed!");
QString TxtOpenError = QString::fromUtf8("Cannot open file „...”!");
QString TxtPathTooLong = QString::fromUtf8(
    "The file „...” cannot be written to disk because it exceeds the maximum length of ... "
    "characters!");
QString TxtInUse[8] = {
    QString::fromUtf8("The „...” file can not be opened because it is open by another application! "
                      "Close the file to open it.\r\nContinue opening the file?"),
    QString::fromUtf8("The „...” file can not be saved because it is open by another application! "
                      "Close the file to save it.\r\nContinue saving to file?"),
    QString::fromUtf8("The „...” file can not be deleted because it is open by another application! "
                      "Close the file to delete it.\r\nContinue to delete the file?"),
    QString::fromUtf8("The „...” file can not be rename because it is open by another application! "
                      "Close the file so the renaming can be done.\r\nContinue renaming the file?"),
    QString::fromUtf8("Copying cannot be done because the destination file „...” exists and is "
                      "opened by another program! Close the file so that copying can be done.\r\n"
                      "Continue copying files?"),
    QString::fromUtf8("The move cannot be done because the destination file „...” exists and is "
                      "opened by another program! Close the file so the move can be made.\r\n"
                      "Continue moving files?"),
    QString::fromUtf8("The move cannot be done because the file „...” exists and is opened by "
                      "another program! Close the file so the move can be made.\r\n"
                      "Continue moving files?"),
    QString::fromUtf8("The file „...” cannot be overwritten because it is opened by another "
                      "application! Close the file to rewrite it.\r\nContinue to rewrite the file?"),
};

static void ReportAccessError(const QString& fileName) {
  MsgSink().ShowErrMsg(FillDots(TxtAccessError, {fileName}), true, true, true);
}

static bool SameTextAscii(const QString& a, const QString& b) {
  return a.size() == b.size() && UpperAscii(a) == UpperAscii(b);
}

static QByteArray Native(const QString& path) { return QFile::encodeName(path); }

// ---- names and folders -----------------------------------------------------------

static qsizetype LastDelim(const QString& fileName) { return fileName.lastIndexOf(QLatin1Char('/')); }

QString ExtractFilePath(const QString& fileName) { return fileName.left(LastDelim(fileName) + 1); }

QString ExtractFileDir(const QString& fileName) {
  const qsizetype p = LastDelim(fileName);
  if (p < 0) return {};
  if (p == 0) return QStringLiteral("/");
  return fileName.left(p);
}

QString ExtractFileName(const QString& fileName) { return fileName.mid(LastDelim(fileName) + 1); }

static qsizetype ExtPos(const QString& fileName) {
  const qsizetype dot = fileName.lastIndexOf(QLatin1Char('.'));
  return dot > LastDelim(fileName) ? dot : -1;
}

QString ExtractFileExt(const QString& fileName) {
  const qsizetype p = ExtPos(fileName);
  return p < 0 ? QString() : fileName.mid(p);
}

QString ChangeFileExt(const QString& fileName, const QString& ext) {
  const qsizetype p = ExtPos(fileName);
  return (p < 0 ? fileName : fileName.left(p)) + ext;
}

QString FileNameNoExt(const QString& fileName) {
  return ChangeFileExt(ExtractFileName(fileName), QString());
}

QString ChangeFileBaseName(const QString& fileName, const QString& newBase) {
  return ExtractFilePath(fileName) + newBase + ExtractFileExt(fileName);
}

QString DoubleBackslashes(const QString& text) {
  QString r = text;
  return r.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
}

bool PathHasDrive(const QString& path) { return path.startsWith(QLatin1Char('/')); }

bool BeginsWithDotDot(const QString& path) { return path.startsWith(QLatin1String("..")); }

bool DirExists(const QString& dir) {
  if (dir.isEmpty()) return false;
  return QFileInfo(dir).isDir();
}

bool IsFilePresent(const QString& fileName) {
  if (fileName.isEmpty()) return false;
  const QFileInfo fi(fileName);
  return fi.exists() && !fi.isDir();
}

QString DirWithSlash(const QString& dir) {
  if (dir.isEmpty() || dir.endsWith(QLatin1Char('/'))) return dir;
  return dir + QLatin1Char('/');
}

QString ExcludeTrailingSlash(const QString& dir) {
  if (dir.size() > 1 && dir.endsWith(QLatin1Char('/'))) return dir.left(dir.size() - 1);
  return dir;
}

static QString TrimTrailingDots(const QString& s) {
  qsizetype e = s.size();
  while (e > 0 && s.at(e - 1) == QLatin1Char('.')) --e;
  return s.left(e);
}

QString JoinDir(const QString& dir, const QString& subDir) {
  const QString sub = TrimTrailingDots(subDir);
  if (sub.isEmpty()) return DirWithSlash(dir);
  return DirWithSlash(dir) + sub + QLatin1Char('/');
}

QString ForceSubDir(const QString& dir, const QString& subDir, bool& existed) {
  existed = false;
  const QString sub = TrimTrailingDots(subDir);
  if (sub.isEmpty()) return DirWithSlash(dir);
  const QString full = JoinDir(dir, sub);
  if (DirExists(full)) {
    existed = true;
    return full;
  }
  if (::mkdir(Native(ExcludeTrailingSlash(full)).constData(), 0777) == 0) return full;
  return DirWithSlash(dir);
}

QString MakeSubDir(const QString& dir, const QString& subDir) {
  bool existed = false;
  return ForceSubDir(dir, subDir, existed);
}

bool EnsureDir(const QString& dir) {
  if (dir.isEmpty()) return false;
  if (DirExists(dir)) return true;
  return ::mkdir(Native(ExcludeTrailingSlash(dir)).constData(), 0777) == 0;
}

QString NearestExistingDir(const QString& dir) {
  if (dir.isEmpty() || DirExists(dir)) return dir;
  if (!PathHasDrive(dir)) return {};
  QString d = ExcludeTrailingSlash(dir);
  while (!d.isEmpty()) {
    if (DirExists(d)) return d;
    const QString parent = ExtractFileDir(d);
    if (parent == d) break;
    d = parent;
  }
  return {};
}

QString ProposedFileOrDir(const QString& present, const QString& fallbackDir) {
  if (present.isEmpty()) return fallbackDir;
  const QFileInfo fi(present);
  const QString dir = NearestExistingDir(fi.absolutePath());
  return dir.isEmpty() ? fi.fileName() : QDir(dir).filePath(fi.fileName());
}

// ---- relative and absolute paths ---------------------------------------------------

QString DelPathPrefix(const QString& prefix, const QString& path) {
  if (!prefix.isEmpty() && path.startsWith(prefix)) return path.mid(prefix.size());
  return path;
}

QString RelPath(const QString& path, const QString& base) { return DelPathPrefix(base, path); }

namespace {
// The path below base when it lies inside that folder (whole leading folders
// only, the base's trailing "/" optional), else the path unchanged.
QString PathBelowDir(const QString& path, const QString& base) {
  if (base.isEmpty()) return path;
  const QString dir = base.endsWith(u'/') ? base : base + u'/';
  if (path.size() > dir.size() && path.startsWith(dir)) return path.mid(dir.size());
  return path;
}
}  // namespace

QString RelPath2(const QString& path, const QString& base1, const QString& base2) {
  const QString r = PathBelowDir(path, base1);
  if (r == path && !base2.isEmpty()) return PathBelowDir(path, base2);
  return r;
}

QString PrependIfNoDrive(const QString& dir, const QString& path) {
  return PathHasDrive(path) ? path : dir + path;
}

QString AbsPath(const QString& path, const QString& base) { return PrependIfNoDrive(base, path); }

QString ResolveInDirs(const QString& base1, const QString& base2, const QString& path) {
  if (PathHasDrive(path)) return path;
  if (QFileInfo::exists(base1 + path)) return base1 + path;
  if (QFileInfo::exists(base2 + path)) return base2 + path;
  return path;
}

QString RelPathInDir(const QString& base, const QString& dir) {
  if (!DirExists(dir) || !dir.startsWith(base)) return {};
  return dir.mid(base.size());
}

QString ResolveFileInDir(const QString& fileName, const QString& dir) {
  if (dir.isEmpty()) return fileName;
  const QString full = DirWithSlash(dir) + fileName;
  return IsFilePresent(full) ? full : fileName;
}

// ---- extensions and lists ----------------------------------------------------------

bool HasFileExt(const QString& fileName, const QString& ext) {
  return SameTextAscii(ExtractFileExt(fileName), ext);
}

bool HasFileExt2(const QString& fileName, const QString& ext1, const QString& ext2) {
  return HasFileExt(fileName, ext1) || HasFileExt(fileName, ext2);
}

bool HasFileExtIn(const QString& fileName, const QStringList& exts) {
  for (const QString& e : exts)
    if (HasFileExt(fileName, e)) return true;
  return false;
}

bool ListHasFileExt(const QStringList* list, const QString& ext) {
  if (!list) return false;
  for (const QString& f : *list)
    if (HasFileExt(f, ext)) return true;
  return false;
}

bool ListHasFileExtIn(const QStringList* list, const QStringList& exts) {
  for (const QString& e : exts)
    if (ListHasFileExt(list, e)) return true;
  return false;
}

void ListKeepFileExts(QStringList& list, const QStringList& exts) {
  if (list.isEmpty() || exts.isEmpty()) return;
  list.removeIf([&](const QString& f) { return f.isEmpty() || !HasFileExtIn(f, exts); });
}

void ListCopyFileExts(const QStringList& src, QStringList* dst, const QStringList& exts) {
  if (src.isEmpty() || !dst || exts.isEmpty()) return;
  dst->clear();
  for (const QString& f : src)
    if (HasFileExtIn(f, exts)) dst->append(f);
}

void ListCopyFilesExceptExts(const QStringList& src, QStringList* dst, const QStringList& exts) {
  if (src.isEmpty() || !dst || exts.isEmpty()) return;
  dst->clear();
  for (const QString& f : src)
    if (!HasFileExtIn(f, exts)) dst->append(f);
}

bool IsNameInFileList(const QString& fileName, const QStringList& exts) {
  if (IsFilePresent(fileName)) return true;
  for (const QString& e : exts)
    if (IsFilePresent(ChangeFileExt(fileName, e))) return true;
  return false;
}

void SortListLogical(QStringList& list) {
  if (list.size() < 2) return;
  std::stable_sort(list.begin(), list.end(),
                   [](const QString& a, const QString& b) { return CompareLogical(a, b) < 0; });
}

// ---- searching -------------------------------------------------------------------

static QRegularExpression MaskRegex(const QString& mask) {
  QString m = mask;
  if (m == QLatin1String("*.*")) m = QStringLiteral("*");
  return QRegularExpression(
      QRegularExpression::wildcardToRegularExpression(m, QRegularExpression::UnanchoredWildcardConversion),
      QRegularExpression::CaseInsensitiveOption);
}

template <typename F>
static void WalkFiles(const QString& dir, const QRegularExpression& re, bool subDirs, F&& onFile) {
  const QString base = DirWithSlash(dir);
  QDir d(base);
  if (base.isEmpty() || !d.exists()) return;
  const QStringList files =
      d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort);
  for (const QString& f : files) {
    const auto m = re.match(f);
    if (m.hasMatch() && m.capturedLength() == f.size() && m.capturedStart() == 0) onFile(base + f);
  }
  if (!subDirs) return;
  const QStringList dirs = d.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
  for (const QString& s : dirs) WalkFiles(base + s, re, true, onFile);
}

void FindFilesMask(const QString& dir, const QString& mask, bool subDirs, QStringList& list) {
  WalkFiles(dir, MaskRegex(mask), subDirs, [&](const QString& f) { list.append(f); });
}

int CountFilesMask(const QString& dir, const QString& mask, bool subDirs) {
  int n = 0;
  WalkFiles(dir, MaskRegex(mask), subDirs, [&](const QString&) { ++n; });
  return n;
}

void FindFilesExt(const QString& dir, const QString& ext, bool subDirs, QStringList& list) {
  if (ext.isEmpty() || ext == QLatin1String(".")) return;
  QString e = UpperAscii(ext);
  if (!e.startsWith(QLatin1Char('.'))) e.prepend(QLatin1Char('.'));
  WalkFiles(dir, MaskRegex(QStringLiteral("*") + e), subDirs, [&](const QString& f) {
    if (UpperAscii(ExtractFileExt(f)) == e) list.append(f);
  });
}

void FindFilesExts(const QString& dir, const QStringList& exts, bool subDirs, QStringList& list) {
  if (exts.isEmpty()) {
    FindFilesMask(dir, QStringLiteral("*.*"), subDirs, list);
    return;
  }
  QStringList all;
  FindFilesMask(dir, QStringLiteral("*.*"), subDirs, all);
  for (const QString& f : all)
    if (HasFileExtIn(f, exts)) list.append(f);
}

QString FindFileByExtAndName(const QString& dir, const QString& ext, const QString& namePart,
                             const QString& exclude, bool subDirs, bool ignoreCase) {
  QStringList files;
  FindFilesExt(dir, ext, subDirs, files);
  if (files.size() > 1 && !exclude.isEmpty()) {
    const QString ex = UpperAscii(exclude);
    qsizetype n = 0;
    for (const QString& f : files)
      if (UpperAscii(f).contains(ex)) ++n;
    if (n > 0 && n < files.size())
      for (QString& f : files)
        if (UpperAscii(f).contains(ex)) f.clear();
  }
  for (const QString& f : files) {
    if (f.isEmpty()) continue;
    if (namePart.isEmpty()) return f;
    if (ignoreCase ? UpperAscii(f).contains(UpperAscii(namePart)) : f.contains(namePart)) return f;
  }
  return {};
}

// ---- deleting, copying, moving ------------------------------------------------------

static bool RemoveFile(const QString& f) { return ::unlink(Native(f).constData()) == 0; }

void DeleteFilesMask(const QString& dir, const QString& mask, bool subDirs) {
  QStringList files;
  FindFilesMask(dir, mask, subDirs, files);
  DeleteFileList(files);
}

void DeleteFilesMasks(const QString& dir, const QStringList& masks, bool subDirs) {
  for (const QString& m : masks) DeleteFilesMask(dir, m, subDirs);
}

void DeleteFilesMasksIn(const QStringList& dirs, const QStringList& masks, bool subDirs) {
  for (const QString& d : dirs)
    if (!d.isEmpty()) DeleteFilesMasks(d, masks, subDirs);
}

void DeleteFileList(const QStringList& files) {
  for (const QString& f : files) {
    if (f.isEmpty() || RemoveFile(f)) continue;
    // Missing files and plain refusals are silent.
    if (errno != ENOENT && errno != EACCES && errno != EPERM && errno != EBUSY && errno != EROFS)
      ReportAccessError(f);
  }
}

void DeleteSiblingExt(const QString& fileName, const QString& ext) {
  if (IsFilePresent(fileName)) RemoveFile(ChangeFileExt(fileName, ext));
}

void RenameToExt(const QString& fileName, const QString& ext) {
  if (!IsFilePresent(fileName)) return;
  const QString target = ChangeFileExt(fileName, ext);
  RemoveFile(target);
  ::rename(Native(fileName).constData(), Native(target).constData());
}

bool CopyFileOver(const QString& src, const QString& dst, bool overwrite) {
  if (!IsFilePresent(src)) return false;
  if (QFileInfo::exists(dst)) {
    if (!overwrite) return false;
  }
  QFile in(src);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray bytes = in.readAll();
  bool createFailed = false;
  return WriteFileSafely(dst, bytes, createFailed);
}

bool MoveFileOver(const QString& src, const QString& dst, bool overwrite) {
  if (overwrite && QFileInfo::exists(dst) && !RemoveFile(dst) && errno != ENOENT) {
    if (errno != EACCES && errno != EPERM) ReportAccessError(dst);
    return false;
  }
  if (QFileInfo::exists(dst)) return false;
  if (::rename(Native(src).constData(), Native(dst).constData()) == 0) return true;
  if (errno == EXDEV) {  // another file system: copy, then remove the source
    if (CopyFileOver(src, dst, false)) return RemoveFile(src);
    return false;
  }
  if (errno != EACCES && errno != EPERM && errno != ENOENT) ReportAccessError(src);
  return false;
}

void RemoveEmptyDir(const QString& dir) {
  if (!dir.isEmpty()) ::rmdir(Native(ExcludeTrailingSlash(dir)).constData());
}

bool IsDirEmptyOrMissing(const QString& dir) {
  if (!DirExists(dir)) return true;
  return QDir(dir).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// ---- facts and times ------------------------------------------------------------------

int64_t FileSizeOf(const QString& path) {
  const QFileInfo fi(path);
  if (fi.exists() && fi.isFile()) return fi.size();
  // A mask: the first matching entry.
  if (path.contains(QLatin1Char('*')) || path.contains(QLatin1Char('?'))) {
    QStringList found;
    FindFilesMask(ExtractFileDir(path), ExtractFileName(path), false, found);
    if (!found.isEmpty()) return QFileInfo(found.first()).size();
  }
  return -1;
}

static QString GroupThousands(int64_t n) {
  QString digits = QString::number(n < 0 ? -n : n);
  QString out;
  for (qsizetype i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) out += QLatin1Char(' ');
    out += digits.at(i);
  }
  return n < 0 ? QLatin1Char('-') + out : out;
}

QString FileSizeText(int64_t size) {
  const double k = size / 1024.0, m = k / 1024.0, g = m / 1024.0;
  double v;
  const char* unit;
  if (g > 1) {
    v = g;
    unit = "GB";
  } else if (m > 1) {
    v = m;
    unit = "MB";
  } else if (k > 1) {
    v = k;
    unit = "KB";
  } else {
    return QString::number(size) + QLatin1String("bytes");
  }
  QString vt;
  if (v < 100) {
    const double t = std::trunc(v * 100.0) / 100.0;
    vt = QString::number(t, 'f', 2);
  } else {
    vt = QString::number(static_cast<int64_t>(std::trunc(v)));
  }
  return vt + QLatin1Char(' ') + QLatin1String(unit) + QLatin1String(" (") + GroupThousands(size) +
         QLatin1String(" bytes)");
}

bool IsFileEmpty(const QString& fileName) {
  const QFileInfo fi(fileName);
  if (!fi.exists() || fi.isDir()) return false;
  const qint64 n = fi.size();
  if (n == 0) return true;
  if (n > 4) return false;
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) {
    ReportAccessError(fileName);
    return false;
  }
  const QByteArray b = f.readAll();
  return b == QByteArray("\xEF\xBB\xBF", 3) || b == QByteArray("\xFF\xFE", 2) ||
         b == QByteArray("\xFE\xFF", 2);
}

bool SetFileCreationTime(const QString&, const QDateTime&) { return false; }

bool SetFileCreationDateTime(const QString& fileName, const QDate& d, const QTime& t) {
  return SetFileCreationTime(fileName, QDateTime(d, t));
}

QDateTime FileWriteTimeLocal(const QString& fileName) {
  const QFileInfo fi(fileName);
  if (!fi.exists()) return QDateTime::currentDateTime();
  const QDateTime t = fi.lastModified();
  return t.isValid() ? t.toLocalTime() : QDateTime::currentDateTime();
}

QDateTime FileDateOrNow(const QString& fileName) { return FileWriteTimeLocal(fileName); }

// ---- valid names ------------------------------------------------------------------------

// "/" separates the folders of a path here, so it is a path character (a
// pasted "scans/deed.pdf" keeps its folder); a file name still cannot hold it.
bool IsValidPathChar(QChar c) {
  const char16_t u = c.unicode();
  if (u > 255) return true;
  return !QStringView(u"\"*<>?|").contains(c);
}

bool IsValidFileNameChar(QChar c) {
  const char16_t u = c.unicode();
  if (u > 255) return true;
  return !QStringView(u"\"*/:<>?\\|").contains(c);
}

bool IsValidExtChar(QChar c) {
  return IsValidFileNameChar(c) && c != QLatin1Char(',') && c != QLatin1Char('.');
}

QString BlankBadNameChars(const QString& text) {
  QString r = text;
  for (QChar& c : r)
    if (!IsValidFileNameChar(c)) c = QLatin1Char(' ');
  return r;
}

QString BlankBadFileNameChars(const QString& path) {
  const QString folder = ExtractFilePath(path);
  const QString name = ExtractFileName(path);
  const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
  QString base = dot < 0 ? name : name.left(dot);
  QString out = folder + BlankBadNameChars(base);
  if (dot >= 0) {
    QString ext = name.mid(dot + 1);
    for (QChar& c : ext)
      if (!IsValidExtChar(c)) c = QLatin1Char(' ');
    out += QLatin1Char('.') + ext;
  }
  return out;
}

QString MakeValidFileName(const QString& fileName, bool keepFolder, bool arrows) {
  QString folder, name = fileName;
  if (keepFolder) {
    const QString dir = ExtractFileDir(fileName);
    name = ExtractFileName(fileName);
    if (!dir.isEmpty() && DirExists(dir)) folder = DirWithSlash(dir);
  }
  if (arrows) {
    name.replace(QLatin1String("<->"), QString(QChar(0x21C4)));
    name.replace(QLatin1String("<-->"), QString(QChar(0x21C4)));
    name.replace(QLatin1String("->"), QString(QChar(0x2192)));
    name.replace(QLatin1String("<-"), QString(QChar(0x2190)));
  }
  for (qsizetype i = 0; i < name.size(); ++i) {
    QChar& c = name[i];
    // Half of a surrogate pair has no UTF-8 form: the system would be given
    // another name (two such names the same one).
    if (c.isHighSurrogate() && i + 1 < name.size() && name.at(i + 1).isLowSurrogate()) {
      ++i;
      continue;
    }
    if (c.isSurrogate()) {
      c = QLatin1Char('-');
      continue;
    }
    switch (c.unicode()) {
      case '"': c = QLatin1Char('\''); break;
      case '*': c = QLatin1Char('x'); break;
      case '/':
      case '\\':
      case '|': c = QLatin1Char('-'); break;
      case ':':
      case '?': c = QLatin1Char('.'); break;
      case '<': c = QLatin1Char('['); break;
      case '>': c = QLatin1Char(']'); break;
      default:
        // The system ends a name at a NUL: a name holding one would name
        // another file. No control makes a sound name either.
        if (c.unicode() < 32 || c.unicode() == 127) c = QLatin1Char('-');
        break;
    }
  }
  return folder + FitFileName(name);
}

QString FitFileName(const QString& name, qsizetype maxBytes, bool keepExt) {
  if (QFile::encodeName(name).size() <= maxBytes) return name;
  QString base = name, ext;
  const qsizetype dot = name.lastIndexOf(u'.');
  if (keepExt && dot > 0 && name.size() - dot <= 16 && QFile::encodeName(name.mid(dot)).size() < maxBytes / 2) {
    base = name.left(dot);
    ext = name.mid(dot);
  }
  const qsizetype room = maxBytes - QFile::encodeName(ext).size();
  qsizetype bytes = 0, end = 0;
  while (end < base.size()) {
    const qsizetype n = base.at(end).isHighSurrogate() && end + 1 < base.size() ? 2 : 1;
    const qsizetype b = QFile::encodeName(base.mid(end, n)).size();
    if (bytes + b > room) break;
    bytes += b;
    end += n;
  }
  return base.left(end) + ext;
}

QString ReplaceBadFileChars(const QString& text, QChar ch) {
  QString r = text;
  for (QChar& c : r)
    if (c.unicode() < 32 || QStringView(u"\"*/:<>?\\|").contains(c)) c = ch;
  return r;
}

// ---- text files ------------------------------------------------------------------------

TEncodingType EncodingByIndex(int index) {
  switch (index) {
    case 0: return etANSI;
    case 1: return etUTF8;
    case 3: return etBigEndianUnicode;
    default: return etUnicode;
  }
}

TEncodingType GetSaveEncoding(int index, bool utf8InsteadOfUtf16) {
  const TEncodingType e = EncodingByIndex(index);
  if (utf8InsteadOfUtf16 && (e == etUnicode || e == etBigEndianUnicode)) return etUTF8;
  return e;
}

QStringList SplitTextLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  const qsizetype n = text.size();
  for (qsizetype i = 0; i < n; ++i) {
    const QChar c = text.at(i);
    if (c == QLatin1Char('\r') || c == QLatin1Char('\n')) {
      lines.append(text.mid(start, i - start));
      if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n')) ++i;
      start = i + 1;
    }
  }
  if (start < n) lines.append(text.mid(start));
  return lines;
}

bool LoadListFromFileEnc(const QString& fileName, QStringList* list, TEncodingType& enc) {
  if (!list || !QFileInfo::exists(fileName)) return true;
  QFile f(fileName);
  if (!f.open(QIODevice::ReadOnly)) {
    ReportAccessError(fileName);
    return false;
  }
  const QByteArray bytes = f.readAll();
  if (f.error() != QFileDevice::NoError) {
    ReportAccessError(fileName);
    return false;
  }
  *list = SplitTextLines(DecodeFileBytes(bytes, enc));
  return true;
}

bool LoadListFromFile(const QString& fileName, QStringList* list) {
  TEncodingType enc = etANSI;
  return LoadListFromFileEnc(fileName, list, enc);
}

// Lists keep their code page (the CAD side reads ANSI files byte by byte).
static bool SaveListText(const QString& fileName, const QString& text, TEncodingType enc,
                         bool& createFailed, TSaveResult* result = nullptr) {
  return WriteFileSafely(fileName, EncodeFileBytes(text, enc, false), createFailed, result);
}

static QString JoinLines(const QStringList& list) {
  QString text;
  for (const QString& l : list) text += l + QLatin1String("\r\n");
  return text;
}

bool SaveListToFile(const QStringList& list, const QString& fileName, TEncodingType enc,
                    TSaveResult* result) {
  bool createFailed = false;
  return SaveListText(fileName, JoinLines(list), enc, createFailed, result);
}

void ReEncodeTextFile(const QString& fileName, TEncodingType enc) {
  QStringList list;
  if (!LoadListFromFile(fileName, &list)) return;
  SaveListToFile(list, fileName, enc);
}

void SaveLineToFile(const QString& fileName, const QString& line) {
  if (fileName.isEmpty()) return;
  bool createFailed = false;
  TSaveResult r;
  if (!SaveListText(fileName, JoinLines({line}), etANSI, createFailed, &r)) ShowErrSaveResult(fileName, r);
}

void SaveTwoLinesToFile(const QString& fileName, const QString& line1, const QString& line2,
                        TEncodingType enc) {
  bool createFailed = false;
  TSaveResult r;
  if (!SaveListText(fileName, JoinLines({line1, line2}), enc, createFailed, &r))
    ShowErrSaveResult(fileName, r);
}

QString ReadFileLine(const QString& fileName, int index) {
  QStringList list;
  if (!IsFilePresent(fileName) || !LoadListFromFile(fileName, &list)) return {};
  return index >= 0 && index < list.size() ? list.at(index) : QString();
}

bool FileHasText(const QString& fileName, const QString& text, bool fromEnd) {
  if (text.isEmpty() || !IsFilePresent(fileName)) return false;
  QStringList list;
  if (!LoadListFromFile(fileName, &list)) return false;
  if (fromEnd) {
    for (qsizetype i = list.size() - 1; i >= 0; --i)
      if (list.at(i).contains(text)) return true;
    return false;
  }
  for (const QString& l : list)
    if (l.contains(text)) return true;
  return false;
}

// ---- numbered names -------------------------------------------------------------------------

static QString NumberedName(const QString& fileName, const QString& pattern, int n) {
  return ExtractFilePath(fileName) + FileNameNoExt(fileName) +
         FillDots(pattern, {QString::number(n)}) + ExtractFileExt(fileName);
}

// Numbered names stop after this many tries (a folder never holds that many).
static constexpr int kMaxNumbered = 1000000;

QString MakeUniqueFileName(const QString& fileName) {
  if (fileName.isEmpty() || !QFileInfo::exists(fileName)) return fileName;
  return NextNumberedName(fileName, QStringLiteral(" (...)"));
}

QString NextNumberedName(const QString& fileName, const QString& pattern) {
  for (int n = 1; n < kMaxNumbered; ++n) {
    const QString c = NumberedName(fileName, pattern, n);
    if (!QFileInfo::exists(c)) return c;
  }
  return NumberedName(fileName, pattern, kMaxNumbered);
}

QString FirstNumberedName(const QString& fileName, const QString& pattern) {
  if (!QFileInfo::exists(fileName)) return fileName;
  return NextNumberedName(fileName, pattern);
}

QString NumberedNameNotIn(const QString& fileName, const QString& pattern, const QStringList& exts) {
  if (exts.isEmpty()) return FirstNumberedName(fileName, pattern);
  if (!IsNameInFileList(fileName, exts)) return fileName;
  for (int n = 1; n < kMaxNumbered; ++n) {
    const QString c = NumberedName(fileName, pattern, n);
    if (!IsNameInFileList(c, exts)) return c;
  }
  return NumberedName(fileName, pattern, kMaxNumbered);
}

QString MakeUniqueFileNameIn(const QString& fileName, const QString& pattern,
                             const QStringList& exts, const QStringList& names, bool ignoreCase) {
  if (names.isEmpty()) return NumberedNameNotIn(fileName, pattern, exts);
  auto inNames = [&](const QString& f) {
    const QString base = FileNameNoExt(f);
    return names.contains(ignoreCase ? base.toUpper() : base,
                          ignoreCase ? Qt::CaseInsensitive : Qt::CaseSensitive);
  };
  if (!exts.isEmpty()) {
    QString c = fileName;
    for (int n = 1; n < kMaxNumbered && (IsNameInFileList(c, exts) || inNames(c)); ++n)
      c = NumberedName(fileName, pattern, n);
    return c;
  }
  QString c = FirstNumberedName(fileName, pattern);
  for (int i = 0; i < 1000 && inNames(c); ++i) c = NextNumberedName(c, pattern);
  return c;
}

// ---- in use, waits and prompts -------------------------------------------------------------

bool IsFileInUse(const QString& fileName, TFileAccess mode, bool reportErrors) {
  const QByteArray path = Native(fileName);
  struct stat st {};
  if (fileName.isEmpty() || ::stat(path.constData(), &st) != 0) return false;
  if (S_ISDIR(st.st_mode)) return false;
  // A file marked read-only cannot be had for writing (also for root).
  if (mode != faSharedRead && (st.st_mode & 0222) == 0) return true;
  const int flags = mode == faReadWriteExcl ? O_RDWR : mode == faWriteExcl ? O_WRONLY : O_RDONLY;
  const int fd = ::open(path.constData(), flags | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) {
    const int e = errno;
    if (e == EACCES || e == EPERM || e == EROFS || e == ETXTBSY || e == EBUSY || e == EISDIR)
      return true;
    if (e == ENOENT) return false;
    if (reportErrors) ReportAccessError(fileName);
    return false;
  }
  const int op = (mode == faSharedRead ? LOCK_SH : LOCK_EX) | LOCK_NB;
  bool busy = false;
  if (::flock(fd, op) != 0) busy = errno == EWOULDBLOCK;
  ::close(fd);
  return busy;
}

bool IsFileHeld(const QString& fileName) {
  if (fileName.isEmpty()) return false;
  const int fd = ::open(Native(fileName).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
  if (fd < 0) return false;
  bool busy = false;
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) busy = errno == EWOULDBLOCK;
  ::close(fd);
  return busy;
}

bool WaitFileFree(const QString& fileName, int count) {
  if (!QFileInfo::exists(fileName)) return true;
  for (int i = 0;; ++i) {
    if (!IsFileInUse(fileName, faWriteExcl, false)) return true;
    if (i >= count) return false;
    MsgSink().Sleep(250);
  }
}

bool IsPathTooLong(const QString& path) {
  if (path.size() <= kMaxPathLen) return false;
  MsgSink().ShowErrMsg(FillDots(TxtPathTooLong, {path, QString::number(kMaxPathLen)}), true, true,
                       true);
  return true;
}

bool CheckFileWritable(const QString& fileName, int kind, bool topMost) {
  if (IsPathTooLong(fileName) || !QFileInfo::exists(fileName)) return true;
  if (kind < 0 || kind > 7) kind = 1;
  for (int asked = 0;; ++asked) {
    if (!IsFileInUse(fileName, kind == 0 ? faSharedRead : faReadWriteExcl, true)) return true;
    if (asked >= kCheckFileAskLimit) {
      // Still not free after as many tries: say so (without the question) and give up.
      MsgSink().ShowErrMsg(FillDots(TxtInUse[kind].section(QLatin1String("\r\n"), 0, 0), {fileName}), true,
                           true, true);
      return false;
    }
    if (MsgSink().ShowConfirmMsg(FillDots(TxtInUse[kind], {fileName}), true, false, false,
                                 topMost) != mrYes)
      return false;
  }
}

bool DeleteFileIfFree(const QString& fileName) {
  if (!QFileInfo::exists(fileName)) return true;
  if (!CheckFileWritable(fileName, 2, false)) return false;
  DeleteFileList({fileName});
  return true;
}

namespace {
struct TOverwriteAll {
  bool firstTime = true;
  bool ask = true;
  bool noToAll = false;
} g_overwrite;
}  // namespace

void ResetOverwriteAll() { g_overwrite = TOverwriteAll{}; }

bool OverwriteAllAnswered() { return !g_overwrite.ask; }

int AskOverwriteFile(const QString& fileName, bool yesToAllMode, bool topMost) {
  if (IsPathTooLong(fileName)) return mrNo;
  if (!QFileInfo::exists(fileName)) return mrYes;
  // A folder in the way is no file to write over: no question about a file;
  // the write itself fails and says it once, as what it is, so that a batch
  // counts the file among those it could not save.
  if (QFileInfo(fileName).isDir()) return mrYes;
  const QString prompt = FillDots(TxtOverwritePrompt, {fileName});
  if (!yesToAllMode) {
    if (MsgSink().ShowConfirmMsg(prompt, true, false, false, false) != mrYes) return mrNo;
  } else if (g_overwrite.ask) {
    bool checked = false;
    const int r = MsgSink().ShowMsgCont(!g_overwrite.firstTime, topMost, prompt, true, checked);
    g_overwrite.firstTime = false;
    if (r == mrCancel) return mrCancel;
    g_overwrite.ask = !checked;
    if (r != mrYes) {
      if (checked) g_overwrite.noToAll = true;
      return mrNo;
    }
  } else if (g_overwrite.noToAll) {
    return mrNo;
  }
  return CheckFileWritable(fileName, 1, topMost) ? mrYes : mrNo;
}

bool AcquireFileLock(const QString& fileName, bool keepOpen, TFileHandle& lock) {
  lock.Init();
  if (!keepOpen || !QFileInfo::exists(fileName)) return true;
  const int fd = ::open(Native(fileName).constData(), O_RDWR | O_CLOEXEC | O_NOCTTY);
  if (fd < 0 || ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    if (fd >= 0) ::close(fd);
    MsgSink().ShowErrMsg(FillDots(TxtOpenError, {fileName}), true, true, true);
    return false;
  }
  lock.Handle = fd;
  lock.Name = fileName;
  return true;
}

void ReleaseFileLock(TFileHandle& lock) {
  if (lock.Handle == -1) return;
  if (::close(static_cast<int>(lock.Handle)) == 0) {
    lock.Init();
  } else {
    if (!lock.Name.isEmpty()) ReportAccessError(lock.Name);
    lock.Init();  // the descriptor is gone either way
  }
}

bool CreateEmptyFile(const QString& fileName) {
  const int fd = ::open(Native(fileName).constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) {
    ReportAccessError(fileName);
    return false;
  }
  ::close(fd);
  return true;
}

bool SaveListWhenFree(const QStringList* list, const QString& fileName,
                      std::optional<TEncodingType> enc) {
  if (!list) return false;
  if (QFileInfo::exists(fileName)) {
    int waits = 0;
    while (IsFileInUse(fileName, faReadWriteExcl, false)) {
      if (waits >= kSaveListWaitCount) {
        const QString first = TxtInUse[1].section(QLatin1String("\r\n"), 0, 0);
        MsgSink().ShowErrMsg(FillDots(first, {fileName}), true, true, true);
        return false;
      }
      MsgSink().Sleep(1000);
      ++waits;
    }
  }
  return SaveListToFile(*list, fileName, enc.value_or(etANSI));
}

// ---- filters ------------------------------------------------------------------------------

QString JoinFilters(const QStringList& parts) {
  QString f = parts.join(QString());
  if (f.endsWith(QLatin1Char('|'))) f.chop(1);
  return f;
}

QString FilterDefaultExt(const QString& filter, int index) {
  if (index < 1) return {};
  const QStringList lines = filter.split(QLatin1Char('|'));
  const qsizetype i = 2 * qsizetype(index) - 1;
  if (i >= lines.size()) return {};
  QString mask = lines.at(i).section(QLatin1Char(';'), 0, 0);
  const qsizetype dot = mask.indexOf(QLatin1Char('.'));
  QString ext = dot < 0 ? QString() : mask.mid(dot + 1);
  if (ext.contains(QLatin1Char('*'))) return {};
  return ext;
}

int FilterIndexOfExt(const QString& filter, const QString& ext, int defIndex) {
  int result = defIndex > 0 ? defIndex : 1;
  if (filter.isEmpty() || ext.isEmpty()) return result;
  QString e = UpperAscii(ext);
  if (e.startsWith(QLatin1Char('.'))) e.remove(0, 1);
  const QStringList lines = filter.split(QLatin1Char('|'));
  for (qsizetype i = 1; i < lines.size(); i += 2) {
    const QString& m = lines.at(i);
    if (m.size() <= 2) continue;
    const QString me = UpperAscii(m.mid(2));
    const int idx = static_cast<int>((i + 1) / 2);
    if (me == e) return idx;
    if (me == QLatin1String("*")) result = idx;
  }
  return result;
}

// ---- temporary files ------------------------------------------------------------------------

namespace {

bool PidAlive(long pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH); }

class TTempFiles {
 public:
  ~TTempFiles() { Cleanup(); }

  // Workers of a batch may ask for the folder first: one lock guards it and the list.
  QString Dir() {
    const std::lock_guard<std::mutex> lock(m_lock);
    if (!m_dir.isEmpty() || m_failed) return m_dir;
    // Only a real folder of ours that nobody else may enter.
    const QString user = RuntimeDir();
    if (user.isEmpty()) {
      m_failed = true;
      return m_dir;
    }
    RemoveStale(user);
    QByteArray tmpl = Native(user + QStringLiteral("/run-%1-XXXXXX").arg(::getpid()));
    if (!::mkdtemp(tmpl.data())) {
      m_failed = true;
      return m_dir;
    }
    m_dir = DirWithSlash(QFile::decodeName(tmpl));
    std::atexit([] { CleanupTempFiles(); });
    return m_dir;
  }

  void Add(const QString& f) {
    const std::lock_guard<std::mutex> lock(m_lock);
    m_files.append(f);
  }
  QString Last() const {
    const std::lock_guard<std::mutex> lock(m_lock);
    return m_files.isEmpty() ? QString() : m_files.last();
  }
  bool Any() const {
    const std::lock_guard<std::mutex> lock(m_lock);
    return !m_files.isEmpty();
  }

  void Cleanup() {
    const std::lock_guard<std::mutex> lock(m_lock);
    for (const QString& f : m_files) ::unlink(Native(f).constData());
    m_files.clear();
    if (!m_dir.isEmpty()) QDir(m_dir).removeRecursively();
    m_dir.clear();
  }

 private:
  // Folders of earlier runs whose process has ended.
  static void RemoveStale(const QString& user) {
    const QStringList runs = QDir(user).entryList({QStringLiteral("run-*")}, QDir::Dirs | QDir::NoDotAndDotDot);
    for (const QString& r : runs) {
      const long pid = r.section(QLatin1Char('-'), 1, 1).toLong();
      if (!PidAlive(pid)) QDir(user + QLatin1Char('/') + r).removeRecursively();
    }
  }

  mutable std::mutex m_lock;
  QString m_dir;
  QStringList m_files;
  bool m_failed = false;
};

TTempFiles& Temps() {
  static TTempFiles t;
  return t;
}

}  // namespace

QString GetTempDir(const QString& def) {
  const QString d = Temps().Dir();
  return d.isEmpty() ? def : d;
}

QString MakeTempFileName(const QString& fileName, bool unique) {
  QString name = GetTempDir(DirWithSlash(QDir::currentPath())) + ExtractFileName(fileName);
  if (unique && QFileInfo::exists(name) && IsFileInUse(name, faReadWriteExcl, false))
    name = MakeUniqueFileName(name);
  Temps().Add(name);
  return name;
}

QString LastTempFileName() { return Temps().Last(); }

bool LastTempFileExists() { return Temps().Any() && QFileInfo::exists(Temps().Last()); }

void CleanupTempFiles() { Temps().Cleanup(); }

}  // namespace plovit
