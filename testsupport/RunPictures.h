// The pictures of one test run: made in a folder of the run's own, so that
// two runs of a test at once never write or read each other's files, and
// copied when the run ends to a folder of the build for a person to look at
// (the last run's pictures stay there; nothing checks the copies).
#pragma once

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include "PlovitTest.h"

namespace plovit::test {

class TRunPictures {
 public:
  // shown: the folder's name under the build's tests folder.
  explicit TRunPictures(const QString& shown)
      : FShown(QDir::cleanPath(BinDir() + QStringLiteral("/../tests/") + shown)) {}
  TRunPictures(const TRunPictures&) = delete;
  TRunPictures& operator=(const TRunPictures&) = delete;
  ~TRunPictures() {
    QDir().mkpath(FShown);
    for (const QString& name : QDir(FDir.path()).entryList(QDir::Files)) {
      // Copied beside, then renamed: a reader never sees half a picture.
      const QString to = FShown + u'/' + name;
      const QString part = to + QStringLiteral(".part-%1").arg(QCoreApplication::applicationPid());
      QFile::remove(part);
      if (QFile::copy(FDir.filePath(name), part) && !QFile::rename(part, to)) {
        QFile::remove(to);
        QFile::rename(part, to);
      }
      QFile::remove(part);
    }
  }
  bool isValid() const { return FDir.isValid(); }
  QString path() const { return FDir.path(); }

 private:
  QString FShown;
  QTemporaryDir FDir;
};

}  // namespace plovit::test
