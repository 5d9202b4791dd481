// The file-renaming tool: collects files in a table (open dialog or drag and
// drop), lets the user edit the new names or add a common prefix or suffix,
// and renames every file whose new name differs from its current one. The
// folder and the extension never change.
#pragma once

#include <QDialog>
#include <QStringList>
#include <functional>

#include "FormPlace.h"

class QAction;
class QLabel;
class QMenu;
class QPushButton;
class QToolButton;

namespace plovit {
class TXStringGrid;
class TEditCellEditor;
}

namespace plovit::renamefiles {

// The settings file that keeps the window's settings (section
// "FormRenFiles setting"); empty: nothing is kept.
extern QString RenFilesSettingsFile;

// The texts the language file gives the window: the captions of the Close
// and Cancel buttons (the input box takes the shared input caption).
struct TRenFilesTexts {
  QString BtnClose = QString::fromUtf8("Închideţi");
  QString BtnCancel = QString::fromUtf8("Renunţaţi");
};
TRenFilesTexts& RenFilesTexts();

// Opens a help topic ("RenFiles") of the language's help file; the program
// installs it (F1 or the caption's help button where the desktop shows one).
extern std::function<void(const QString& topic)> RenFilesHelp;

class TFormRenFiles : public QDialog {
 public:
  enum { colPath = 1, colName = 2, colExt = 3, colNew = 4 };

  explicit TFormRenFiles(QWidget* parent = nullptr);
  ~TFormRenFiles() override;

  TXStringGrid* Grid() const { return XStringGridFiles; }
  // Adds files not yet in the table (compared without case), in natural order.
  void AddFilesToGrid(QStringList files);
  // Adds dropped files; a folder brings every file below it.
  void DropFiles(const QStringList& paths);
  bool HasRenames() const;
  // The new name of every filled row gets the prefix or the suffix.
  void AddPrefix(const QString& prefix);
  void AddSuffix(const QString& suffix);
  // Renames the files; returns how many got their new names.
  int ButtonReplaceClick();
  // Asks to stop a running rename (the Close button while renaming).
  void ButtonCloseClick();
  // The text shown after the last renaming.
  QString LastMessage() const { return FLastMessage; }
  // True when a new name may be given to a file: no folder parts, no "..".
  static bool IsAcceptableNewName(const QString& name);

  QPushButton* ReplaceButton() const { return ButtonReplace; }
  QToolButton* DelRowButton() const { return ToolButtonDelRow; }
  TEditCellEditor* NameEditor() const { return EditCellEditorNume; }
  QMenu* GridMenu() const { return PopupMenuGrid; }
  // The end of an edit of the new-name column: in a row without a folder or
  // a current name the typed text is discarded with a beep.
  void EditCellEditorNumeExitEdit(int row, QString& text);
  // Enables the grid menu's commands by what the table allows now.
  void UpdateGridMenu();
  void ShowHelp();

  QAction *Find, *FindNext, *Replace, *CutGrid, *CopyGrid, *PasteGrid, *DeleteGrid, *SelectallGrid;

 protected:
  // Files dropped on the table; the pointer over the close button while a
  // rename runs.
  bool eventFilter(QObject* o, QEvent* e) override;
  void done(int r) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool event(QEvent* e) override;

 private:
  void UpdateButtons();
  void CreateGridMenu();
  void FindClick();
  void FindNextClick();
  void ReplaceClick();
  void CutGridClick();
  void CopyGridClick();
  void PasteGridClick();
  void DeleteGridClick();
  void SelectallGridClick();
  void FinishRenaming(int count);
  void ToolButtonAddRowClick();
  void ToolButtonDelRowClick();
  void ReadSettings();
  void WriteSettings();

  TXStringGrid* XStringGridFiles;
  TEditCellEditor* EditCellEditorNume;
  QMenu* PopupMenuGrid;
  QLabel *LabelListStr, *LabelNote;
  QToolButton *ToolButtonAddRow, *ToolButtonDelRow, *ToolButtonAddPrefix, *ToolButtonAddSufix;
  QPushButton *ButtonReplace, *ButtonClose;
  QString FStrPrefix, FStrSufix, FInitialDir, FLastMessage;
  int FFilterIndex = 0;
  ui::TWindowState FWindowState = ui::TWindowState::wsNormal;
  ui::TRect FBoundsRect;
  bool FPlaced = false;
  bool FStopVerif = false, FBusy = false;
};

}  // namespace plovit::renamefiles
