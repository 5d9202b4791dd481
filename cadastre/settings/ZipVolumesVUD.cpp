#include "ZipVolumesVUD.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include <vector>

#include "MsgVUD.h"
#include "ProcessFlag.h"
#include "ZipFiles.h"

namespace plovit::cadastre {

QString ZipVolumeName(const QString& zipName, int number) {
  const QFileInfo fi(zipName);
  const QString folder = zipName.left(zipName.size() - fi.fileName().size());
  const QString suffix = fi.suffix();
  return folder + fi.completeBaseName() + QStringLiteral(" (") + QString::number(number) + QStringLiteral(")") +
         (suffix.isEmpty() && !fi.fileName().endsWith(u'.') ? QString() : QStringLiteral(".") + suffix);
}

bool SaveFilesToZip(const QString& zipName, int maxSizeMB, const QStringList& files, const QStringList& partners,
                    QString* why) {
  if (files.isEmpty()) {
    if (why) *why = QStringLiteral("No file to pack into \"%1\"").arg(zipName);
    return false;
  }
  const int64_t limit = int64_t(maxSizeMB > 0 ? maxSizeMB : 0) * 1048576;
  std::vector<TZipFileEntry> volume;
  int64_t volumeSize = 0;
  int number = 1;
  bool split = false;
  QString reason;

  // Writes the volume begun (nothing when it holds no file).
  auto writeVolume = [&]() {
    if (volume.empty()) return true;
    const QString name = split ? ZipVolumeName(zipName, number) : zipName;
    if (!ZipWriteFiles(volume, name, nullptr, &reason)) return false;
    volume.clear();
    volumeSize = 0;
    return true;
  };
  auto failed = [&]() {
    if (why) *why = reason;
    cadastre::ShowMsgVUD(245, zipName);
    return false;
  };

  for (int i = 0; i < files.size(); ++i) {
    if (i % 10 == 0) QCoreApplication::processEvents();
    if (!ProcessRunning) {
      if (!writeVolume()) return failed();
      if (why) *why = QStringLiteral("Stopped while packing \"%1\"").arg(zipName);
      return false;
    }
    std::vector<TZipFileEntry> pair;
    int64_t pairSize = 0;
    for (const QString& f : {files.at(i), i < partners.size() ? partners.at(i) : QString()}) {
      if (f.isEmpty() || !QFileInfo(f).isFile()) continue;
      const int64_t size = ZipDeflatedSize(f, &reason);
      if (size < 0) return failed();
      pair.push_back({QFileInfo(f).fileName(), f});
      pairSize += size;
    }
    if (pair.empty()) continue;
    // Any volume that already holds a file starts a new one before it would
    // pass the limit. Splitting only once a volume held more than two
    // entries would, for files without partners, keep a second file in a
    // volume already over the limit (an oversized file and the next one
    // together), and the upload refuses such a volume.
    if (limit > 0 && !volume.empty() && volumeSize + pairSize > limit) {
      // The first volume takes its number once the archive splits; an
      // archive of the plain name from an earlier run would then be stale.
      const bool first = !split;
      split = true;
      if (!writeVolume()) return failed();
      if (first) QFile::remove(zipName);
      ++number;
    }
    volume.insert(volume.end(), pair.begin(), pair.end());
    volumeSize += pairSize;
  }
  if (!writeVolume()) return failed();
  return true;
}

}  // namespace plovit::cadastre
