// What the dialogs of the reference lists and of the import filter editors
// share: the files they use (program folder, "VUD.ini", the program settings
// file; tests point them elsewhere), the window placement kept in the
// program settings with a few tries, the modal run that tests replace, and
// the texts of the language file's lines 3000-3080.
#pragma once

#include <QString>
#include <functional>

class QDialog;
class QWidget;

namespace plovit {
class TIniFis;
class TXStringGrid;
}

namespace plovit::cadastre::gui {

struct TFiltersFiles {
  QString ProgramFolder;  // empty: the program's folder
  QString VudFile;        // empty: "VUD.ini" in the program folder
  QString SettingsFile;   // empty: the program settings file beside the program
};
TFiltersFiles& FiltersFiles();
QString FiltersProgramFolder();
QString FiltersVudFile();
QString FiltersSettingsFile();

// The window placement of a dialog in its section of the program settings.
void RestoreFiltersPlacement(QDialog* form, const QString& section);
// Writes the placement; tries three times 200 ms apart, then reports the
// failure and returns false (closing never waits longer).
bool SaveFiltersPlacement(QDialog* form, const QString& section,
                          const std::function<void(TIniFis&)>& more = {});

// The modal run of the dialogs; tests replace it (the dialog is shown
// already when the hook runs, so a test can act on it and close it).
std::function<int(QDialog&)>& FiltersExec();
int RunFiltersDialog(QDialog& d);

// The caption of a language line, or def without one.
QString FiltersText(int line, const QString& def);
// Help of the filter editors: the page "RidAV" at its anchor.
void ShowFiltersHelp();

// The grid's hint follows the mouse: over a data cell whose text is wider
// than its column less 4 pixels it is the cell's whole text, else empty
// (changed only when the text changes).
void InstallCellHint(plovit::TXStringGrid* grid);
QString CellHintText(const plovit::TXStringGrid* grid, int col, int row);

// Registers the two filter editors with the documentation options dialog.
void RegisterFiltersEditors();

}  // namespace plovit::cadastre::gui
