// A fresh copy of the built program folder, as a new user gets it: the
// programs, their libraries and language files the build put there, and the
// files of data/ as the build copied them in. Nothing a run wrote there
// (settings, exchange files, whatever a test left) comes along, so that each
// test starts from what ships. The tests make their program folders so and
// no other way (tools/layers/check_program_copies.py).
#pragma once

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QString>

#include <unistd.h>

#include <functional>

#include "PlovitTest.h"

namespace plovit::test {

// How the copy is made. skip (when given) leaves out the shipped files it
// names by their path in the folder (a case that starts the program alone
// leaves out the other programs). link: hard links where the file system
// allows, copies elsewhere, for a case whose runs write beside the files and
// never into them.
struct TFreshFolder {
  std::function<bool(const QString& rel)> skip;
  bool link = false;
};

// Copies the program folder into dest; false (and the file in *failed) when a
// file cannot be copied.
inline bool CopyFreshProgramFolder(const QString& dest, QString* failed = nullptr, const TFreshFolder& how = {}) {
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
    if (how.skip && how.skip(rel)) continue;
    const QString to = QDir(dest).filePath(rel);
    QDir().mkpath(QFileInfo(to).path());
    const bool linked = how.link && ::link(QFile::encodeName(f).constData(), QFile::encodeName(to).constData()) == 0;
    if (!linked && !QFile::copy(f, to)) {
      if (failed) *failed = rel;
      return false;
    }
  }
  return true;
}

}  // namespace plovit::test
