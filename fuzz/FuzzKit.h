// Shared by the fuzz drivers: a Qt core application once, quiet logs, and
// the input written as a file of a given name in a private folder (the
// readers of the suite take file names).
#pragma once

#include <QByteArray>
#include <QCoreApplication>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cstddef>
#include <cstdint>

namespace plovit::fuzz {

inline void FuzzQuietHandler(QtMsgType, const QMessageLogContext&, const QString&) {}

inline void FuzzSetUp() {
  static bool done = false;
  if (done) return;
  done = true;
  static int argc = 1;
  static char name[] = "plovit-fuzz";
  static char* argv[] = {name, nullptr};
  if (!QCoreApplication::instance()) new QCoreApplication(argc, argv);
  qInstallMessageHandler(FuzzQuietHandler);
}

// The drivers' private folder: in memory when the system has a folder there,
// since the readers' saves sync each file to disk and a disk under load makes
// a run of a few milliseconds last a tenth of a second.
inline const QString& FuzzFolder() {
  static QTemporaryDir inMemory(QStringLiteral("/dev/shm/plovit-fuzz-XXXXXX"));
  static QTemporaryDir onDisk;
  static const QString path = inMemory.isValid() ? inMemory.path() : onDisk.path();
  return path;
}

// Writes the bytes to FOLDER/name and gives the path.
inline QString FuzzFile(const uint8_t* data, size_t size, const QString& name) {
  const QString path = FuzzFolder() + u'/' + name;
  QFile f(path);
  if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
    f.write(reinterpret_cast<const char*>(data), qint64(size));
  return path;
}

// The first byte chooses among n kinds (the rest is the content).
inline size_t FuzzPick(const uint8_t*& data, size_t& size, size_t n) {
  if (size == 0 || n == 0) return 0;
  const size_t k = data[0] % n;
  ++data;
  --size;
  return k;
}

}  // namespace plovit::fuzz
