// ScanFiles: the one rule of the record dialogs for scanned files — a stored
// name resolved against the two folders of attached files, made relative to
// them again, and handed to the desktop only when it is an existing local file
// of a scan kind.
#pragma once

#include <QString>

namespace plovit::cadastre {

// The stored name resolved: an absolute name as it is, else below the first
// folder, or below the second when only there it exists; empty for no name.
QString ResolveScanPath(const QString& name, const QString& dir1, const QString& dir2);
// The name relative to the first, else the second folder when it lies inside
// one (whole folders only); trimmed, else unchanged.
QString RelativeScanPath(const QString& name, const QString& dir1, const QString& dir2);
// A resolved scanned file when it may be opened: an existing local file of a
// scan kind (pdf, bmp, tif, tiff, jpg, jpeg, png), never a program; else empty.
QString OpenableScanPath(const QString& resolved);

}  // namespace plovit::cadastre
