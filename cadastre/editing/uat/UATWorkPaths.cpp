#include "UATWorkPaths.h"

#include "FisUtil.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace plovit::cadastre::editing {

QString NormalizeOmitDblNr(const QString& text, bool* changed) {
  if (changed) *changed = false;
  if (text.isEmpty()) return text;
  QString t = text;
  t.replace(u';', u' ').replace(u',', u' ');
  QStringList items;
  for (const QString& raw : t.split(u' ', Qt::SkipEmptyParts)) {
    QString item;
    for (QChar c : raw)
      if (c.category() != QChar::Other_Control) item += c;
    item = item.trimmed();
    if (!item.isEmpty() && !items.contains(item)) items << item;
  }
  const QString out = items.join(u',');
  if (changed) *changed = out != text;
  return out;
}

bool IsRefusedPathChar(QChar c) {
  switch (c.unicode()) {
    case u'"':
    case u'*':
    case u'<':
    case u'>':
    case u'?':
    case u'|':
      return true;
    default:
      return c.unicode() < 0x20;
  }
}

QString LocalWorkPath(const QString& stored) {
  QString n = stored.trimmed();
  static const QRegularExpression drive(QStringLiteral("^[A-Za-z]:[\\\\/]?"));
  const bool windows = n.startsWith(u'\\') || drive.match(n).hasMatch();
  n.remove(drive);
  if (windows)
    while (n.startsWith(u'\\') || n.startsWith(u'/')) n.remove(0, 1);
  return n.replace(u'\\', u'/');
}

QString ResolveWorkPath(const QString& stored, const QString& uatFile) {
  const QString p = LocalWorkPath(stored);
  if (p.isEmpty() || p.startsWith(u'/') || uatFile.isEmpty()) return p;
  return ExtractFilePath(uatFile) + p;
}

QString SectorFolderTyped(const QString& text, const QString& uatFile) {
  QString p = LocalWorkPath(text.trimmed());
  if (p.isEmpty()) return p;
  if (!p.endsWith(u'/')) p += u'/';
  if (!uatFile.isEmpty()) p = DelPathPrefix(ExtractFilePath(uatFile), p);
  return p;
}

QString SectorPickerStart(const QString& editText, const QString& uatFile) {
  const QString t = editText.trimmed();
  if (!t.isEmpty()) {
    const QString dir = ResolveWorkPath(t, uatFile);
    if (DirExists(dir)) return DirWithSlash(dir);
  }
  if (!uatFile.isEmpty()) {
    const QString dir = ExtractFilePath(uatFile);
    if (DirExists(dir)) return dir;
  }
  return {};
}

TUATOpenCheck UATMayShellOpen(TUATFileKind kind, const QString& fileName) {
  static const QStringList drawing{".dwg", ".dxf"}, image{".bmp", ".tif", ".tiff", ".png"},
      database{".mdb", ".accdb"};
  const QStringList& exts = kind == TUATFileKind::Drawing ? drawing : kind == TUATFileKind::Signature ? image : database;
  const QFileInfo fi(fileName);
  if (fileName.isEmpty() || !fi.isFile()) return TUATOpenCheck::Missing;
  if (!HasFileExtIn(fileName, exts)) return TUATOpenCheck::WrongKind;
  return TUATOpenCheck::Ok;
}

}  // namespace plovit::cadastre::editing
