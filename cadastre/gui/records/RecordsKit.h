// What the address and person dialogs share: their texts (language lines
// 3300-3399 of the options range, else the dialog's own Romanian text), the
// program settings file the person dialog keeps its placement in, the
// placement written with a few tries, the folder last used for the agency's
// files, and the hooks tests replace: the modal run, the open-file dialog,
// the pick of one item and the one-text input.
#pragma once

#include <QString>
#include <QStringList>

#include <QList>

#include <functional>
#include <vector>

class QDialog;
class QLabel;
class QLineEdit;
class QToolButton;
class QWidget;

namespace plovit::ui {
struct TImageList;
}

namespace plovit::cadastre::gui {

inline constexpr int kRecLangFirst = 3300;  // .. 3399

// The caption (hint) of a line, or the Romanian text without one.
QString RecTxt(int line, const char* romanian);
QString RecHint(int line, const char* romanian);
// A tool button showing a glyph, its hint the caption of the line.
QToolButton* RecToolButton(QWidget* owner, const char* name, const QString& glyph, int line, const char* romanian);

// A label with its buddy, an edit of a maximum length, a bold or normal font.
QLabel* RecLabel(QWidget* owner, const char* name, const QString& text, QWidget* buddy);
QLineEdit* RecEdit(QWidget* owner, const char* name, int maxLength);
void RecSetBold(QWidget* w, bool bold);
// The options font of the program's font settings on a window, for the
// controls in it that follow their parent's font.
void RecSetOptionsFont(QWidget* w);
// The window font of the program's font settings, likewise.
void RecSetWindowFont(QWidget* w);

struct TRecordsHooks {
  // The modal run (the dialog is shown already when the hook runs).
  std::function<int(QDialog&)> Exec;
  // The open dialog: title, start folder, filter; the file or empty.
  std::function<QString(QWidget* owner, const QString& title, const QString& dir, const QString& filter)> OpenFile;
  // The pick of one item: item word, prompt, texts; the index or -1.
  std::function<int(const QString& itemWord, const QString& prompt, const QStringList& items)> Pick;
  // One text: caption, prompt, value in and out; true for OK.
  std::function<bool(const QString& caption, const QString& prompt, QString& value)> Input;
};
TRecordsHooks& RecordsHooks();

int RunRecordsDialog(QDialog& d);
QString RecordsOpenFile(QWidget* owner, const QString& title, const QString& dir, const QString& filter);
int RecordsPick(QWidget* owner, const QString& fontName, const QString& itemWord, const QString& prompt,
                const QStringList& items);
bool RecordsInput(QWidget* owner, const QString& caption, const QString& prompt, QString& value);

// The agency's files (CPxml, CP, CGxml): the open dialog's title and filter,
// and the folder last used, for the whole program run.
QString AncpiFileFilter(bool withCp);
// The filter of the program's CGxml dialog.
QString CGxmlFileFilter();
QString& RecordsLastAncpiDir();
// Scanned deeds and identity documents: the program's dialog of scanned
// deeds (its title and filters, each mask in both cases), preset at the
// resolved stored file when it exists, else at the first existing of the
// two attachment folders; the chosen file or empty.
QString ScanDeedFileFilter();
QString RecordsOpenScanFile(QWidget* owner, const QString& resolvedCurrent, const QString& base1,
                            const QString& base2);

// The program settings file (empty: the one beside the program; tests
// point it elsewhere).
QString& RecordsSettingsFileOverride();
QString RecordsSettingsFile();
// Placement in a section of the program settings file: restore gives false
// when none was saved; save tries three times 200 ms apart, then reports
// the failure and gives false.
bool RestoreRecordsPlacement(QWidget* form, const QString& section);
// Column widths kept beside a placement: keys baseName followed by the column
// index, in section (empty: the placement's own), scaled between the
// section's "DPI" and the form's. Restore leaves a width that was not saved.
struct TRecordsColumns {
  QString Section;
  QString BaseName;
  QList<int32_t> Widths;
};
void RestoreRecordsColumns(QWidget* form, const QString& section, std::vector<TRecordsColumns>& columns);
// The column widths are written in the same tries as the placement.
bool SaveRecordsPlacement(QWidget* form, const QString& section, const std::vector<TRecordsColumns>& columns = {});

// A scanned-file field after a change or a resize: the resolved file's own
// icon on its open button while the file exists (the button's glyph
// otherwise), and the whole name as the field's hint when it is wider than the
// field less 6 scaled pixels.
void ShowScanFieldState(QLineEdit* edit, QToolButton* open, const QString& resolved, ui::TImageList* icons);

}  // namespace plovit::cadastre::gui
