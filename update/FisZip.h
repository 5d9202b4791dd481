// The program's routines over ZIP archives and zlib data: the one-entry
// archives of the zipped work files, loading an XML document from an entry,
// decompressing zlib data, and applying an update package to the program
// folder. Entry contents are handled as bytes throughout.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include "UtilXml.h"

namespace plovit::update {

// Loads doc from the entry whose file name (without folders) equals entryFile,
// ignoring case; a later entry of that name is loaded over an earlier one.
// A missing archive gives false; an unreadable archive or a document that
// does not load reports "File „...” cannot be accessed!" and returns whether
// an entry had loaded before.
bool LoadFromZipEntry(const QString& zipFile, const QString& entryFile, TXmlDoc& doc);
extern QString TxtErrFileAccess;

// Decompresses a zlib stream; on any error returns empty bytes and sets failed.
QByteArray ZDecompressString(const QByteArray& compressed, bool& failed);

// True when an entry name may be written below a folder: relative, without
// "..", empty or drive parts ("\" counts as a folder separator).
bool IsSafeEntryName(const QString& name);

// True when every entry of the package has a safe name, is no link and reads
// whole (its checksum holds); the reason goes to error otherwise.
bool ZipPackageIsSound(const QString& zipFile, QString* error = nullptr);

// Applies an update package to targetDir (ending in a separator).
//  - dropMissing: entries whose file is not installed are skipped, except
//    files with the database extension (compared without case).
//  - programFile: the running program's file name; its old file is kept as
//    ".bak" and restart is set.
//  - langExt: when the package brings such a file, every file of the folder
//    with that extension is removed before the new ones are put in place.
//  - lspExt: the first entry with that extension is returned in lspFile.
// The package is refused whole (false, nothing changed) when an entry name is
// unsafe or a link, the archive cannot be read, or a target is in use and
// the user gives up. Every entry is unpacked beside its target before any
// installed file is removed.
bool UpdateFilesFromZip(const QString& zipFile, const QString& targetDir, bool dropMissing,
                        const QString& programFile, bool& restart, const QString& langExt,
                        const QString& lspExt, const QString& dbExt, QString& lspFile,
                        QString* error = nullptr);

// True when path lies inside folder (after resolving "." and ".."; no
// following of links for missing files).
bool PathIsInside(const QString& path, const QString& folder);

}  // namespace plovit::update
