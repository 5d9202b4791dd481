// Texts that many dialogs share and that belong to none of them: titles of
// file dialogs, hints of the open and save buttons, prompts of input boxes,
// the parts of file-dialog filters, the captions of the grid's popup menu,
// the texts of the coordinate grid routines and of the about and update
// dialogs. They hold their English defaults (the titles, prompts and filter
// parts none) until the language file is read at start-up; afterwards they
// are only read.
#pragma once

#include <QString>

namespace plovit::ui {

struct TCommonTexts {
  // Language lines 156 to 176: file-dialog titles, button hints, input-box
  // caption and prompts.
  static constexpr int kFirstTitleLine = 156, kTitleCount = 21;
  QString Titles[kTitleCount];
  // Lines 185 to 214: parts of file-dialog filters ("description|pattern").
  static constexpr int kFirstFilterLine = 185, kFilterCount = 30;
  QString Filters[kFilterCount];
  // Lines 217 to 221: texts of the configuration, image and report dialogs.
  static constexpr int kFirstMiscLine = 217, kMiscCount = 5;
  QString Misc[kMiscCount];

  // The text of a language line of the three blocks above (empty elsewhere).
  QString Line(int line) const;

  // Area and volume abbreviations of the metric unit system.
  QString AreaMetric = "mp", VolumeMetric = "mc";

  // Captions of the grid's popup menu, in menu order.
  static constexpr int kGridMenuCount = 20;
  QString GridMenu[kGridMenuCount] = {
      "Load from file", "Add from file", "Save to file", "Export to Microsoft Excel",
      "Export to Microsoft Word", "Find ...", "Find next ...", "Replace ...", "Renumbering points",
      "Switch columns ...", "AutoFit", "AutoFit to contents", "AutoFit to window", "Resize",
      "Insert a row above", "Cut", "Copy", "Paste", "Delete", "Select all"};

  // The coordinate grid routines.
  QString GridOpenFilter = "(*.*)|*.*", GridSaveFilter = "(*.*)|*.*";
  QString GridRtfFilter = "(*.rtf)|*.rtf", GridPdfFilter = "(*.pdf)|*.pdf";
  QString GridOpenTitle = "Select file with ... coordinates", GridSaveTitle = "Save ... coordinates to file";
  QString GridDeleteAll = "Delete all records ?";
  QString GridPointTwice = "Point: ... there again in table!";
  QString GridNoPoints = "The input file holds no points!";
  QString GridNoMemoryLoad = "Not enough memory to load the file!";
  QString GridNoMemorySave = "Not enough memory to save the file!";
  QString InputCaption = "Input";
  QString RenumberPrompt = "Number of the first point:";
  QString RowsPrompt = "Number of rows:";
  QString ReplacedPrompt = "Number of texts replaced: ...";
  QString NotFound = "Text not found in the table!";
  QString NotFoundInSelection = "Text not found in the selected cells!";
  QString SwitchColumns = "Switch the columns?";
  QString FewerRows = "Fewer rows: the data of the removed rows is lost. Continue?";
  QString RestartSearch = "Search again from the beginning?";
  // The spreadsheet exports: more rows than the sheet holds.
  QString TooManyRows = "Too many rows for the spreadsheet!";

  // About dialog: its 20 texts, the first being its caption.
  static constexpr int kAboutCount = 20;
  QString About[kAboutCount] = {"About ..."};
  // Its fonts: the about font and the window font's name (empty / 0: its own).
  QString AboutFontName, AboutWinFontName;
  int AboutFontSize = 0;
  // Update dialog.
  static constexpr int kUpdateCount = 16;
  QString Update[kUpdateCount] = {
      "Check for Updates", "Product name", "Current version", "Available new version", "Release date",
      "Update type", "Update version", "Patch version", "What's new", "Show what's new",
      "Check for updates every ... days", "Close all CAD program windows before using the install button.",
      "You are using the latest version of ....", QString::fromUtf8("Download the installer to the \u201E...\u201D file."),
      "Download the update", "Install the update"};
  QString AboutClose = "Close", UpdateClose = "&Close", UpdateInstall = "&Install";
  QString UpdateErrDownload = "Error downloading the installation file!";
  QString UpdateErrOverwrite = "Some files cannot be saved because it is impossible to overwrite them!";
  QString UpdateErrDelete = "Some files cannot be deleted because they are opened by another program!";
  QString UpdateCloseCad = "A CAD program window is open. Continue?";
  // Font of the update dialog (empty / 0: the form's own).
  QString UpdateFontName;
  int UpdateFontSize = 0;
};
TCommonTexts& CommonTexts();

}  // namespace plovit::ui
