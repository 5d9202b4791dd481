// The exchange files of the properties and their partner files (their PDF
// documents) packed into ZIP volumes of bounded compressed size, as the
// agency's upload takes them (module ZipVolumesVUD).
#pragma once

#include <QString>
#include <QStringList>

namespace plovit::cadastre {

// The folder and name of zipName with " (number)" before its extension.
QString ZipVolumeName(const QString& zipName, int number);

// Packs files[i] together with partners[i] (when there is one and it exists;
// missing files are skipped) under their names without folder. With a limit
// (maxSizeMB > 0) a file or pair that would take the volume's compressed size
// beyond the limit starts a new volume, unless the volume is still empty (an
// oversized pair stays alone); once split, the volumes are named
// ZipVolumeName(zipName, 1), (2), ...; otherwise the archive is zipName. Each
// volume is written beside its name and renamed. The long-process flag
// (ProcessRunning) cleared stops the run: the volume begun is written with
// what it holds, the finished ones stay, and the result is false. False for
// no file, and on a failure of the archive (error 245 shown, the reason in
// *why).
bool SaveFilesToZip(const QString& zipName, int maxSizeMB, const QStringList& files, const QStringList& partners,
                    QString* why = nullptr);

}  // namespace plovit::cadastre
