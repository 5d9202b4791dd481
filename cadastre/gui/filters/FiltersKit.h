// What the dialogs of the reference lists and of the import filter editors
// share: the files they use (program folder, "VUD.ini", the program settings
// file; tests point them elsewhere), the window placement kept in the
// program settings with a few tries, the modal run that tests replace, and
// the texts of the language file's lines 3000-3080.
#pragma once

#include <QLabel>
#include <QString>
#include <functional>

class QDialog;
class QLabel;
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
  QString ExchFile;       // empty: the exchange file of the CAD side beside the program
};
TFiltersFiles& FiltersFiles();
QString FiltersProgramFolder();
QString FiltersVudFile();
QString FiltersSettingsFile();
QString FiltersExchFile();

// The window placement of a dialog in its section of the program settings;
// false when none was saved (or its rectangle is empty).
bool RestoreFiltersPlacement(QDialog* form, const QString& section);
// The filter editors' placement: the saved one, else the design client size
// (at 96 dpi) scaled from the owner's resolution and centred on the owner,
// on the monitor that holds the rectangle.
void PlaceFiltersEditor(QDialog* form, const QString& section, int designWidth, int designHeight);

// A one-line label whose text, when wider than the label, is cut with an
// ellipsis; the whole text is then its hint.
class TElidedLabel : public QLabel {
 public:
  TElidedLabel(const QString& text, QWidget* parent);
  const QString& FullText() const { return FFull; }
  void SetFullText(const QString& text);
  QSize minimumSizeHint() const override;

 protected:
  void resizeEvent(QResizeEvent* e) override;

 private:
  void Elide();
  QString FFull;
};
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
// The title bar's help button: the program enters the pointer mode of
// "what's this"; the active dialog shows its help instead and the mode is
// left as soon as it has begun.
void OpenTitleBarHelp(const std::function<void()>& show);
// Help of a criteria dialog: the page (".htm") at the anchor.
void ShowFiltersHelpAt(const QString& page, const QString& anchor);

// A group's count " (n) ": regular in the window text colour at 0, bold red
// above; the group's clear button (when there is one) enabled exactly then.
void ShowFiltersCount(QLabel* label, QWidget* clear, int n);

// The database-window font of the program's font settings on the form and
// on every child that carries a font of its own (a bold title, an italic
// note), which keep their other attributes.
void ApplyFiltersDbwFont(QWidget* form);
// The same with the options font.
void ApplyFiltersOptFont(QWidget* form);

// A small criteria dialog: a fixed border at its layout's size, centred on
// its owner form (the work area without one), on top exactly while the main
// form is, and kept from flashing while it is built (guarded up to its
// activation or, at the latest, its first showing).
void FixFiltersDialog(QDialog* form, QWidget* owner, const QSize& least = QSize());
// Only the last two, for a dialog that keeps its own size and place
// (without the guard: only on top while the main form is).
void GuardFiltersDialog(QDialog* form, bool guard = true);

// The grid's hint follows the mouse: over a data cell whose text is wider
// than its column less 4 pixels it is the cell's whole text, else empty
// (changed only when the text changes).
void InstallCellHint(plovit::TXStringGrid* grid);
QString CellHintText(const plovit::TXStringGrid* grid, int col, int row);

}  // namespace plovit::cadastre::gui
