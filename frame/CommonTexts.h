// Texts that many dialogs share and that belong to none of them: titles of
// file dialogs, hints of the open and save buttons, prompts of input boxes,
// the parts of file-dialog filters, the texts of the coordinate grid
// routines and of the update dialog. They hold their English defaults (the titles, prompts and filter
// parts none) until the language file is read at start-up; afterwards they
// are only read.
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QString>
#include <QStringList>

namespace plovit::frame {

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

  // The coordinate grid routines.
  QString GridOpenFilter = "(*.*)|*.*", GridSaveFilter = "(*.*)|*.*";
  QString GridRtfFilter = "(*.rtf)|*.rtf", GridPdfFilter = "(*.pdf)|*.pdf";
  QString GridOpenTitle = "Select file with ... coordinates", GridSaveTitle = "Save ... coordinates to file";
  QString GridDeleteAll = "Delete all records ?";
  QString GridPointTwice = "Point: ... there again in table!";
  QString GridNoPoints = "Input file doesn't contain points or data format is incompatible!";
  QString GridNoMemoryLoad = "Insufficient memory! Unable to load data in table!";
  QString GridNoMemorySave = "Insufficient memory! Unable to save data from table!";
  QString InputCaption = "Input";
  QString RenumberPrompt = "Number of the first point:";
  QString RowsPrompt = "Number of rows:";
  QString ReplacedPrompt = "Number of texts replaced: ...";
  QString NotFound = "Search string \u201E...\u201D was not found in the table.";
  QString NotFoundInSelection = "Search string \u201E...\u201D was not found in the selected cells.";
  QString SwitchColumns = "Switch columns ... from table?";
  QString FewerRows = "By reducing the number of rows data is lost!\r\nDelete this data?";
  QString RestartSearch = "Restart search from the beginning of the table?";
  // The spreadsheet exports: more rows than the sheet holds.
  QString TooManyRows = "Too many rows for the spreadsheet!";

  // The update dialog's question whether to go on while a CAD window is open.
  QString UpdateCloseCad =
      "It has been identified that there is an open ... program window! To avoid blocking the installer please "
      "close this window.\rDo you continue?";
  // Font of the update dialog (empty / 0: the form's own).
  QString UpdateFontName;
  int UpdateFontSize = 0;
};
TCommonTexts& CommonTexts();

// The dialog's texts, English by default; the language file replaces them in
// this order: title, product name, current version, available new version,
// release date, update type, update version, patch version, what's new, show
// what's new, check interval ("... "), close-CAD note, latest version,
// download of the installer, download of the update, installation of the
// update, Install, Close, and the three error messages; then the program's
// own messages: a package that is not the one offered, and a full package
// that is not a ZIP archive (this system installs only from ZIP archives).
enum TUpdateText {
  utTitle, utProductName, utCurrentVersion, utNewVersion, utReleaseDate, utUpdateType,
  utUpdateVersion, utPatchVersion, utWhatsNew, utShowWhatsNew, utCheckEvery, utCloseCadNote,
  utLatestVersion, utDownloadInstaller, utDownloadUpdate, utInstallUpdate, utInstall, utClose,
  utErrDownload, utErrOverwrite, utErrDelete, utErrChecksum, utErrNotZip, utInstalled, utInstalledRestart,
  utTextCount
};
QStringList& UpdateTexts();

}  // namespace plovit::frame

namespace plovit::frame {

// Program-wide captions of the twenty items of the grid popup menu (English defaults; the language
// file's lines 130 to 149 replace them).
QStringList& GridMenuTexts();

}  // namespace plovit::frame
