// The file routines of FisUtil that need widgets or the desktop: the open,
// save and folder dialogs with the program's filters ("description|mask|…",
// several masks of an entry separated by ";"), and the opening of folders and
// files with the desktop's programs. Linux file managers are opened on the
// file's folder; selecting the file in it is up to the file manager.
#pragma once

#include <QString>
#include <QStringList>

class QFileDialog;
class QWidget;

namespace plovit {

// "desc|mask|desc|mask" as Qt name filters "desc (mask mask)"; the masks of
// an entry may be separated by ";", "," or blanks. A description that already
// ends with its masks in brackets ("Drawing files (*.dwg)") shows them once.
QStringList QtNameFilters(const QString& filter);

void SetupFileDialog(QFileDialog& dialog, bool save, bool multiSelect, const QString& title,
                     const QString& fileName, const QString& initialDir, const QString& filter,
                     int filterIndex);
// A save dialog over parent (Qt name filters "desc (*.a *.b);;…"): a name
// typed without an extension gets ext, or else the first mask's of the chosen
// filter, before the dialog asks whether an existing file is replaced (one
// added afterwards would replace that file unasked). Empty when cancelled.
// selectedFilter, when given, is the filter chosen at the start.
QString AskSaveFileWithExt(QWidget* parent, const QString& title, const QString& start, const QString& qtFilters,
                           const QString& ext = QString(), const QString& selectedFilter = QString());
// An open dialog over parent for one existing file (Qt name filters as
// above), started on start (a folder, or a file whose folder exists): a name
// typed without an extension is looked for with ext. Empty when cancelled.
QString AskOpenFileWithExt(QWidget* parent, const QString& title, const QString& start, const QString& qtFilters,
                           const QString& ext);
// The save dialog AskSaveFileWithExt runs, set up but not shown.
void SetupSaveFileWithExt(QFileDialog& dialog, const QString& start, const QString& qtFilters, const QString& ext,
                          const QString& selectedFilter = QString());
// Runs the dialog over the active window; false when the user cancels.
bool ExecFileDialog(QStringList* list, QString& fileName, int& filterIndex,
                    const QStringList& filterParts, const QString& title,
                    const QString& initialDir, bool save, bool multiSelect);
// True when the user chose an existing folder (folder loses its trailing "/"
// even when the user cancels); the current folder is set back to restoreDir.
bool SelectFolderDialog(const QString& title, QString& folder, const QString& restoreDir);

// The file shown in its folder: selected by the desktop's file manager where
// one answers on the session bus, else the folder opened. Never the file itself.
bool ShowInExplorer(const QString& fileName, bool doIt);
bool ShowFolderInExplorer(const QString& folder, bool doIt);
// Opens the folder with the desktop's program; when the desktop has none
// (or it fails) the user is told (SayShellOpenFailed).
bool OpenFolder(const QString& folder, bool doIt);
// The opener these routines hand a local folder to: the platform's
// replaceable one (OpenLocalPath, which tells the user of a failure itself)
// puts itself here as the program starts; without one the desktop is asked
// directly. nullptr: back to the desktop.
using TLocalPathOpener = bool (*)(const QString& path);
void SetLocalPathOpener(TLocalPathOpener opener);
// In the interface's language: the frame puts the language file's texts
// ("%1" the folder, the file).
QString& OpenFolderFailedText();
QString& OpenFileFailedText();
// The user told that the desktop could not open the file or folder path:
// on standard error, and in a box where one can be shown and closed (not in
// a run without a screen, offscreen or minimal, unless the message sink
// takes a formless run's messages). Said by every road that opens a local
// file or folder in the desktop (the platform's OpenLocalPath, the file
// routines here).
void SayShellOpenFailed(const QString& path);
bool OpenFileFolder(const QString& fileName, bool doIt);
// Shows the file's folder when asked, then opens the file with its program
// when asked, once it is free (at most 20 waits of 1 s).
void ShowAndOpenFile(const QString& fileName, bool select, bool open);

}  // namespace plovit
