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
class QToolButton;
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

// The register's tool button ("…", its hint the language line hintLine) and
// its menu, dropped down by a press: allocate, create and associate, the two
// items that name the associated file, forget, save, save at every save of
// the editor (checkable, useAtSaveText its own wording) and export, their
// texts the lines hintLine + 1 .. hintLine + 7 in that order; text gives a
// line of the editor's language file. The caller connects the items.
struct TRegLucrMenuItems {
  QToolButton* button = nullptr;
  QAction *alloc = nullptr, *create = nullptr, *assoc = nullptr, *open = nullptr, *explorer = nullptr;
  QAction *forget = nullptr, *save = nullptr, *useAtSave = nullptr, *exportXl = nullptr;
};
TRegLucrMenuItems BuildRegLucrMenuButton(QWidget* parent, int hintLine, const char* useAtSaveText,
                                         const std::function<QString(int line, const char* def)>& text);

// A new work number from the associated register, cols and table its
// columns and table, the wait cursor shown meanwhile; empty when no register
// is associated (told as CheckRegLucrFile tells, registerButton its button)
// or none was allocated (the reason told). work (when given) holds the
// work's 27 register texts: a register that could not hold them hands out no
// number.
QString AllocRegLucrNumber(QWidget* registerButton, const TRegLucrCols& cols, const QString& table,
                           const QStringList* work = nullptr);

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
