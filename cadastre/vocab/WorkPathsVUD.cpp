#include "WorkPathsVUD.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "FctStr.h"
#include "FisUtil.h"
#include "ShellOpen.h"
#include "UtilLstStr.h"
#include "VudGlobals.h"

namespace plovit::cadastre {

QString GWorkFileCM, GWorkFileSC, GWorkFileUAT;
QString BaseDirAttach1, BaseDirAttach2, GDirSectorFiles;
QString LastDirAncpiFile;

namespace {

QString WorkPathSlashes(const QString& p) { return QString(p).replace(u'\\', u'/'); }

// The full name of an absolute name when the file exists, else the name.
QString WorkPathExpandAbsolute(const QString& name) {
  const QFileInfo fi(name);
  return fi.exists() ? QDir::cleanPath(fi.absoluteFilePath()) : name;
}

QString WorkPathExpand(int kind, const QString& relFolder, const QString& rawName) {
  const QString name = WorkPathSlashes(rawName);
  if (name.isEmpty()) return {};
  if (PathHasDrive(name)) return WorkPathExpandAbsolute(name);
  return GetWorkRelativePath(kind, relFolder, QString(), QString()) + name;
}

}  // namespace

QString GetWorkRelativePath(int kind, const QString& relName, const QString& fileName, const QString& altName) {
  const QString base = kind == 1 ? GWorkFileCM : kind == 2 ? GWorkFileSC : kind == 3 ? GWorkFileUAT : QString();
  QString folder;
  for (const QString& f : {base, fileName, altName}) {
    folder = ExtractFilePath(WorkPathSlashes(f));
    if (!folder.isEmpty()) break;
  }
  if (relName.isEmpty()) return folder;
  QString rel = relName;
  // An absolute name stands as it is; a stored leading "\" is no root but
  // the work's own folder.
  if (PathHasDrive(rel)) return WorkPathSlashes(rel);
  if (folder.isEmpty()) return {};
  if (rel.startsWith(u'\\')) rel.remove(0, 1);
  rel = WorkPathSlashes(rel);
  if (!BeginsWithDotDot(rel)) return folder + rel;
  QString full = QDir::cleanPath(folder + rel);
  if (rel.endsWith(u'/') && !full.endsWith(u'/')) full += u'/';
  return full;
}

QString ExpandModelFileName(const QString& rawName) {
  const int kind = cadastre::IsSystematicMode ? 2 : 1;
  const QString name = WorkPathSlashes(rawName);
  QString r = WorkPathExpand(kind, BaseDirAttach1, name);
  if (r.isEmpty() || PathHasDrive(name) || BaseDirAttach2.isEmpty() || QFileInfo::exists(r)) return r;
  const QString r2 = WorkPathExpand(kind, BaseDirAttach2, name);
  return QFileInfo::exists(r2) ? r2 : r;
}

QString ExpandModelFileName(const QString& rawName, bool& isFile) {
  isFile = false;
  const int kind = cadastre::IsSystematicMode ? 2 : 1;
  const QString name = WorkPathSlashes(rawName);
  QString r = WorkPathExpand(kind, BaseDirAttach1, name);
  if (r.isEmpty()) return r;
  if (PathHasDrive(name) || BaseDirAttach2.isEmpty()) {
    isFile = QFileInfo(r).isFile();
    return r;
  }
  if (const QFileInfo first(r); first.exists()) {
    isFile = first.isFile();
    return r;
  }
  const QString r2 = WorkPathExpand(kind, BaseDirAttach2, name);
  if (const QFileInfo second(r2); second.exists()) {
    isFile = second.isFile();
    return r2;
  }
  return r;
}

namespace {

// The path lies in the folder (or is the folder itself's entry): compared
// after "." and ".." are resolved.
bool PathIsInside(const QString& path, const QString& folder) {
  if (folder.isEmpty()) return false;
  const QString f = QDir::cleanPath(folder) + u'/';
  return QDir::cleanPath(path).startsWith(f == QLatin1String("//") ? QStringLiteral("/") : f);
}

// A sector name resolved against the sector-files folder, "." and ".."
// resolved; a stored leading "\" is that folder, never the root.
QString ResolveSectorName(const QString& rawName) {
  QString raw = rawName;
  if (raw.startsWith(u'\\') && !raw.startsWith(QLatin1String("\\\\"))) raw.remove(0, 1);
  const QString name = WorkPathSlashes(raw);
  if (name.isEmpty()) return {};
  if (PathHasDrive(name)) return WorkPathExpandAbsolute(name);
  const QString folder = GetWorkRelativePath(3, GDirSectorFiles, QString(), QString());
  if (folder.isEmpty()) return name;
  const QString full = folder + name;
  return full.contains(QLatin1String("..")) || full.contains(QLatin1String("/./")) ? QDir::cleanPath(full) : full;
}

}  // namespace

QString SectorPathOutsideWork(const QString& name) {
  const QString full = ResolveSectorName(name);
  if (full.isEmpty()) return {};
  const QString workFolder = ExtractFilePath(WorkPathSlashes(GWorkFileUAT));
  // No work folder known yet (a work never saved): nothing to stay inside.
  if (workFolder.isEmpty()) return {};
  const QString sectorFolder = GetWorkRelativePath(3, GDirSectorFiles, QString(), QString());
  if (PathIsInside(full, workFolder) || PathIsInside(full, sectorFolder)) return {};
  return QDir::cleanPath(full);
}

QString ExpandSectorFileName(const QString& name) {
  if (!SectorPathOutsideWork(name).isEmpty()) return {};
  return ResolveSectorName(name);
}

QString FindPdfByIdInFolder(const QString& folder, const QString& id, QString& mask, QString& folderUsed) {
  folderUsed = ExcludeTrailingSlash(WorkPathSlashes(folder));
  const QChar blankRepl = cadastre::ChBlankReplacement;
  struct Form {
    QString Text;
    QChar Sep;
  };
  QList<Form> forms = {{ReplaceSeparators(id, QStringLiteral(" "), true), u' '}};
  const QString f2 = ReplaceSeparators(id, QString(blankRepl), true);
  if (f2 != forms.first().Text) forms.append({f2, blankRepl});
  mask = u'*' + forms.first().Text + QStringLiteral("*.pdf");
  if (forms.size() > 1) mask += QStringLiteral(" / *") + f2 + QStringLiteral("*.pdf");
  if (folderUsed.isEmpty() || !DirExists(folderUsed) || forms.first().Text.isEmpty()) return {};
  for (const Form& f : forms) {
    QStringList files;
    FindFilesMask(folderUsed, u'*' + f.Text + QStringLiteral("*.pdf"), true, files);
    SortListLogical(files);
    for (const QString& file : files) {
      QString n = FileNameNoExt(file);
      for (QChar& c : n)
        if (!IsDigitChar(c)) c = f.Sep;
      n = ReplaceFirst(n, f.Text, QString());
      n.replace(blankRepl, u' ');
      if (TrimBlanks(n).isEmpty()) return file;
    }
  }
  return {};
}

QString FindPdfByIdInFolders(const QString& folder1, const QString& folder2, const QString& id, QString& mask,
                             QString& folderUsed) {
  QString r = FindPdfByIdInFolder(folder1, id, mask, folderUsed);
  if (!r.isEmpty() || folder2.isEmpty()) return r;
  QString mask2, used2;
  r = FindPdfByIdInFolder(folder2, id, mask2, used2);
  if (folderUsed.isEmpty()) folderUsed = used2, mask = mask2;
  return r;
}

bool OpenPdfById(const QString& folder1, const QString& folder2, const QString& id, QString& mask,
                 QString& folderUsed) {
  const QString file = FindPdfByIdInFolders(folder1, folder2, id, mask, folderUsed);
  return !file.isEmpty() && OpenLocalPath(file);
}

}  // namespace plovit::cadastre
