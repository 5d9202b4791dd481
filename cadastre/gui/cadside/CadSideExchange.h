// The exchange file the CAD writes before it starts the information balloon
// (INF) or the parcel table (TBP): read whole with its byte-order mark, within
// a size bound, and emptied afterwards (never deleted).
#pragma once

#include <QString>
#include <QStringList>

namespace plovit::cadastre::gui {

// The largest exchange file these windows read; a larger one is refused.
inline constexpr qint64 kCadSideExchangeMaxBytes = 64 * 1024 * 1024;

// The lines of a text held in bytes: UTF-16 LE or BE or UTF-8 by the
// byte-order mark, UTF-8 without one. False (with why) for a text that is not
// valid in its encoding or holds the character 0.
bool DecodeExchangeText(const QByteArray& bytes, QStringList& lines, QString* why);

// Reads the lines of the file. A missing file gives no lines and true; a file
// that cannot be opened for reading and writing, is larger than maxBytes or
// is not a text gives false with why. The file is left as it is.
bool ReadExchangeFile(const QString& path, QStringList& lines, QString* why,
                      qint64 maxBytes = kCadSideExchangeMaxBytes);
// Empties the file (0 bytes; never deleted) once its content was taken.
void EmptyExchangeFile(const QString& path);

}  // namespace plovit::cadastre::gui
