// Files of a work found relative to it (module WorkPathsVUD): the search of a
// scanned PDF by the identifier in its name, and the full names of the files
// that works store relative to their own folder — scanned documents of a
// sector or multiple-cadastre work, sector files of a UAT work. Paths use "/";
// a stored "\" reads as "/"; ".." is resolved by path arithmetic, never by
// changing the process's current folder. User-interface thread only.
#pragma once

#include <QString>

namespace plovit::cadastre {

// The open work files (full names) and their folders, set by the editors:
// the scanned-documents folders of a sector or multiple-cadastre work and the
// sector-files folder of a UAT work (relative to the work's folder, or absolute).
extern QString GWorkFileCM, GWorkFileSC, GWorkFileUAT;
extern QString BaseDirAttach1, BaseDirAttach2, GDirSectorFiles;
// The folder of the last exchange file (CGxml, CPxml, CP) chosen, kept while
// the program runs (empty at start).
extern QString LastDirAncpiFile;

// kind 1 multiple cadastre, 2 sector, 3 UAT: relName resolved against the
// folder of that work (else of fileName, else of altName); without relName the
// folder itself (with its trailing "/"); empty when there is no folder.
QString GetWorkRelativePath(int kind, const QString& relName, const QString& fileName, const QString& altName);
QString ExpandModelFileName(const QString& name);
// The scanned documents of the open sector or multiple-cadastre work are found
// the same way.
inline QString ExpandScanFileName(const QString& name) { return ExpandModelFileName(name); }
// The same, and whether the name given back is a file, from the look-ups it made.
QString ExpandModelFileName(const QString& name, bool& isFile);
// The full name of a UAT work's sector file: relative to the sector-files
// folder (a stored leading "\" is that folder too), or absolute. A name that
// leaves both the work's folder and the sector-files folder gives empty: it
// is neither read nor written.
QString ExpandSectorFileName(const QString& name);
// The full name a sector name leads to when it leaves the work's folder and
// the sector-files folder ("../x", "..\x", "\..\x", an absolute path
// elsewhere); empty when it stays inside, or no work folder is known yet.
QString SectorPathOutsideWork(const QString& name);

// The first .pdf in the folder tree whose name holds the identifier (its
// separators read as blanks, or as "_") and no other digits; empty when none.
// mask gets the search mask shown to the user, folderUsed the folder searched.
QString FindPdfByIdInFolder(const QString& folder, const QString& id, QString& mask, QString& folderUsed);
QString FindPdfByIdInFolders(const QString& folder1, const QString& folder2, const QString& id, QString& mask,
                             QString& folderUsed);
// Hands the file found to the desktop's opener; false when none was found or
// it could not be opened.
bool OpenPdfById(const QString& folder1, const QString& folder2, const QString& id, QString& mask,
                 QString& folderUsed);

}  // namespace plovit::cadastre
