// TFormPitBatch: what the batch PIT drawing and printing dialogs share over
// the batch dialogs' base: the works grid of a range of multiple-cadastre
// rows (work number, folder and DWG file of each PIT plan), the table's
// current cell following the grid, the double clicks that open a work's
// folder, the checks' messages, and the placement and column widths that
// both dialogs keep in one section of the program's settings file.
#pragma once

#include "BatchWorksForm.h"
#include "PitBatch.h"

namespace plovit::cadastre::gui {

class TPlanEditor;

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

class TFormPitBatch : public TBatchWorksForm {
 public:
  // searchText: the dialog's search text, kept for the life of the program.
  TFormPitBatch(QWidget* owner, const TPitBatchIn& in, TPlanEditor* editor, const QString& helpTopic,
                QString& searchText);

  // The works list (first showing and the reload button); without a table
  // the rows the entry gave stay.
  void LoadWorks() override;
  // A double click on a folder or file cell.
  void CellDoubleClicked(int col, int row) override;

  const std::vector<TPitWorkRow>& Works() const { return FWorks; }
  const QStringList& LstDwgFiles() const { return FLstDwgFiles; }

 protected:
  // The grid rows a check covers: the selected rows when whole rows are
  // selected, else every data row.
  QList<int> CheckedRows() const;
  // Shows a failed check (the cell made current, the message); false then.
  bool TakeCheck(const TPitCheck& c, bool moveMouse);
  // After the works list was loaded (the dialog's main button takes the focus).
  virtual void WorksLoaded() {}
  void SetWorks(std::vector<TPitWorkRow> works);

  TPitBatchIn FIn;
  TPlanEditor* FEditor;
  std::vector<TPitWorkRow> FWorks;
  QStringList FLstDwgFiles;
};

}  // namespace plovit::cadastre::gui
