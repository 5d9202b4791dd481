// The recent-file lists of the documentation editors (module RecentFiles):
// one section of the settings file per editor ("OpenRecent CP", "OpenRecent
// CM", "OpenRecent SC", "OpenRecent UAT") with "LastFile", the file opened or
// saved last, and "File0" to "File19", the earlier ones, most recent first.
// Paths are compared exactly (letter case counts); a file that no longer
// exists is left out whenever a section is read.
#pragma once

#include <QString>
#include <QStringList>

namespace plovit {
class TIniFis;
}

namespace plovit::cadastre {

inline constexpr int kRecentFileSlots = 20;
inline constexpr int kRecentMenuItems = 10;

// The existing files of "File0".."File19" in index order.
QStringList ReadRecentFilesSection(const TIniFis& ini, const QString& section);
// The menu's list: "LastFile" first when it exists, the file now open left
// out, at most kRecentMenuItems entries.
QStringList GetRecentFiles(const TIniFis& ini, const QString& section, const QString& openFile);
// The menu's list from the settings file (read-only); false and the list left
// alone when the file is missing, the section name empty or no list given.
bool LoadRecentFiles(const QString& iniFile, const QString& section, const QString& openFile, QStringList* list);
// Puts the file just opened or saved at the head of the section: nothing is
// done for a missing settings file or new file or an empty section name; a
// failed write leaves the settings file as it was and shows nothing.
void AddRecentFile(const QString& iniFile, const QString& section, const QString& newFile);
// The captions of the menu items ("&0 path" ...).
QStringList RecentMenuCaptions(const QStringList& files);

}  // namespace plovit::cadastre
