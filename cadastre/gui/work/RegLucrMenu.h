// The editors' register menu over the works register (cadastre/work's
// RegLucr): the one associated register file of the process, the captions of
// the two items that name it, the association check with its messages, the
// command that creates a register (the save dialog and the start-number
// prompt) and the opening of the associated file.
#pragma once

#include <QString>
#include <functional>

#include "RegLucrRowVUD.h"

class QAction;
class QWidget;

namespace plovit::cadastre::gui {

// Language lines of the menu (after the register's own, RegLucrTexts.h).
inline constexpr int kRegLucrLangMenuOpen = 3540;
inline constexpr int kRegLucrLangMenuExplorer = 3541;
inline constexpr int kRegLucrLangInputCaption = 3542;
inline constexpr int kRegLucrLangInputPrompt = 3543;
inline constexpr int kRegLucrLangOpenFailed = 3544;

// The register's texts follow the language file from now on.
void InstallRegLucrLangTexts();
// A line of the language file, def when it has none.
QString RegLucrLangText(int line, const char* def);

// The associated register file of the process (empty when none).
const QString& RegLucrFile();

// Makes the file the associated one (empty: no association), makes the
// register's texts follow the language file, and sets the
// captions of the two items ("…" filled with the file's name without its
// folder; with no file the texts as they stand). Either item may be null.
void SetRegLucrFileMenu(QAction* openItem, QAction* explorerItem, const QString& fileName);

// True when a file is associated and exists. A missing file gives message
// 3030; no file gives 3029 when reportNone is set, else nothing. After a
// message the pointer moves onto registerButton while the pointer-guidance
// option is on.
bool CheckRegLucrFile(QWidget* registerButton, bool reportNone);

// The dialogs of the create command; tests replace them. chooseFile gets the
// folder to start in and returns the chosen file (empty: cancelled); input is
// the one-line input box (false: cancelled).
struct TRegLucrMenuHooks {
  std::function<QString(QWidget* owner, const QString& startDir)> chooseFile;
  std::function<bool(QWidget* owner, const QString& caption, const QString& prompt, QString& value)> input;
  std::function<bool(const QString& fileName)> openFile;  // the desktop's program for the file
};
TRegLucrMenuHooks& RegLucrMenuHooks();

// The command that creates a register: the create dialog in the folder of
// the associated file, then "Numărul de start al lucrărilor:" prefilled with
// workNr. A confirmed non-empty number creates the register; once it is
// created it becomes the associated file and workNr receives the number.
// Cancelling either dialog, or a register that was not created, changes
// nothing. True when a register was created.
bool CreateRegLucrFile(QWidget* form, QAction* openItem, QAction* explorerItem, QString& workNr,
                       const cadastre::TRegLucrCols& cols, const QString& table, QChar sep);

// "Open the associated file": the check, then the file in the desktop's
// program for it (a failure is said).
bool OpenRegLucrFile(QWidget* registerButton);
// "Show in the file manager": the check, then the file's folder.
bool ShowRegLucrFileInExplorer(QWidget* registerButton);

}  // namespace plovit::cadastre::gui
