// TFormPitBatch: what the batch PIT drawing and printing dialogs share. The
// works grid of a range of multiple-cadastre rows (work number, folder and
// DWG file of each PIT plan), its reload button and search edit, the grid's
// menu (find, find next, replace, cut, copy, paste, delete, select all of the
// program's grid menu), the table's current cell following the grid, the
// double clicks that open a work's folder, the hints of long names, the help
// topic, and the placement and column widths that both dialogs keep in one
// section of the program's settings file.
#pragma once

#include "PitBatch.h"

#include <QDialog>

#include <memory>

class QLabel;
class QLineEdit;
class QMenu;
class QToolButton;

namespace plovit {

class TXStringGrid;
class TPlanEditor;

namespace app {
class TProcDataModule;
}

// The program's settings file that keeps the dialogs' placement; empty: the
// program's own ".ini" beside it (tests point it elsewhere).
QString& PitDialogsSettingsFile();
inline constexpr char kPitPlacementSection[] = "FormCfgDrawPIT settings";
inline constexpr char kPitGridColKey[] = "GridLucr";

// A line of the language table: its caption (hint when asked), else the
// built-in Romanian text.
QString PitLine(int line, const char* romanian, bool hint = false);

// The check of a row range whose DWG names repeat: the message naming both
// rows and the file.
QString PitRepeatText(const TPitCheck& c);

class TFormPitBatch : public QDialog {
 public:
  // searchText: the dialog's search text, kept for the life of the program.
  TFormPitBatch(QWidget* owner, const TPitBatchIn& in, TPlanEditor* editor, const QString& helpTopic,
                QString& searchText);
  ~TFormPitBatch() override;

  // The works list (first showing and the reload button); without a table
  // the rows the entry gave stay.
  void LoadWorks();
  // Enter or F3 in the search edit: the first search after the text changed
  // starts at the top, the next ones find the next occurrence.
  void SearchGrid();
  // A double click on a folder or file cell.
  void CellDoubleClicked(int col, int row);
  // The hint of a folder or file cell: its text when wider than the column.
  QString CellHint(int col, int row) const;
  void ShowHelp();
  // The menu's items made to follow the grid (as before it pops up).
  void UpdateGridMenu();

  const std::vector<TPitWorkRow>& Works() const { return FWorks; }
  const QStringList& LstDwgFiles() const { return FLstDwgFiles; }
  const QString& HelpTopic() const { return FHelpTopic; }

  TXStringGrid* XStringGridLucr = nullptr;
  QToolButton* ToolButtonReload = nullptr;
  QLineEdit* EditSearch = nullptr;
  QMenu* PopupMenuGrid = nullptr;
  QWidget* GridPanel = nullptr;  // the grid with its title, tools and search edit
  QLabel* LabelLucr = nullptr;

 protected:
  // The grid rows a check covers: the selected rows when whole rows are
  // selected, else every data row.
  QList<int> CheckedRows() const;
  // Shows a failed check (the cell made current, the message); false then.
  bool TakeCheck(const TPitCheck& c, bool moveMouse);
  // After the works list was loaded (the dialog's main button takes the focus).
  virtual void WorksLoaded() {}
  // The dialog's own closing work (its settings), before the placement is written.
  virtual void Closing() {}
  void SetWorks(std::vector<TPitWorkRow> works);

  void showEvent(QShowEvent* e) override;
  void done(int r) override;
  void keyPressEvent(QKeyEvent* e) override;
  bool eventFilter(QObject* o, QEvent* e) override;

  TPitBatchIn FIn;
  TPlanEditor* FEditor;
  std::vector<TPitWorkRow> FWorks;
  QStringList FLstDwgFiles;
  bool FIsActive = false;
  bool FIsFirstStart = true;

 private:
  void RestorePlacement();
  void SavePlacement();

  QString FHelpTopic;
  QString& FSearchText;
  std::unique_ptr<app::TProcDataModule> FMenuModule;
  bool FClosed = false;
};

}  // namespace plovit
