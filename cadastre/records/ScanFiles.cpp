#include "ScanFiles.h"

#include <QDir>
#include <QFileInfo>
#include <QStringList>

#include "FisUtil.h"

namespace plovit::cadastre {

QString ResolveScanPath(const QString& raw, const QString& dir1, const QString& dir2) {
  const QString name = raw.trimmed();
  if (name.isEmpty()) return name;
  if (QDir::isAbsolutePath(name)) return QFileInfo(name).absoluteFilePath();
  const QString first = dir1.isEmpty() ? name : QDir(dir1).filePath(name);
  if (!QFileInfo::exists(first) && !dir2.isEmpty()) {
    const QString second = QDir(dir2).filePath(name);
    if (QFileInfo::exists(second)) return QDir::cleanPath(second);
  }
  return QDir::cleanPath(first);
}

QString RelativeScanPath(const QString& raw, const QString& dir1, const QString& dir2) {
  const QString name = raw.trimmed();
  if (name.isEmpty() || !QDir::isAbsolutePath(name)) return name;
  return RelPath2(name, dir1, dir2);
}

QString OpenableScanPath(const QString& resolved) {
  if (resolved.isEmpty()) return QString();
  const QFileInfo info(resolved);
  if (!info.isFile() || info.isExecutable()) return QString();  // never a program
  static const QStringList kinds = {QStringLiteral("pdf"), QStringLiteral("bmp"), QStringLiteral("tif"),
                                    QStringLiteral("tiff"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
                                    QStringLiteral("png")};
  return kinds.contains(info.suffix().toLower()) ? info.absoluteFilePath() : QString();
}

}  // namespace plovit::cadastre
