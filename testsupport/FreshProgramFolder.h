// A fresh copy of the built program folder, as a new user gets it: the
// programs, their libraries and language files the build put there, and the
// files of data/ as the build copied them in. Nothing a run wrote there
// (settings, exchange files, whatever a test left) comes along, so that each
// test starts from what ships.
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include "PlovitTest.h"

namespace plovit::test {

// Copies the program folder into dest; false (and the file in *failed) when a
// file cannot be copied.
inline bool CopyFreshProgramFolder(const QString& dest, QString* failed = nullptr) {
  const QString bin = BinDir(), data = QDir(SourceDir()).filePath(QStringLiteral("data"));
  // Hidden files too: the marker that keeps a shipped folder without files.
  QDirIterator it(bin, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString f = it.next(), rel = QDir(bin).relativeFilePath(f);
    const QFileInfo fi(f);
    const bool built = !rel.contains(QLatin1Char('/')) &&
                       (fi.isExecutable() || fi.suffix() == QLatin1String("lng") ||
                        fi.fileName().contains(QLatin1String(".so")));
    if (!built && !QFileInfo(QDir(data).filePath(rel)).isFile()) continue;
    const QString to = QDir(dest).filePath(rel);
    QDir().mkpath(QFileInfo(to).path());
    if (!QFile::copy(f, to)) {
      if (failed) *failed = rel;
      return false;
    }
  }
  return true;
}

}  // namespace plovit::test
