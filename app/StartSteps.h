// Steps of the start-up that depend on the command code: the placement of a
// window of the code's dialog class in another instance, the language file
// asked for on the first start of a switch, the visual-style setting, and
// the rescale of saved window geometry when the screen resolution changed.
#pragma once

#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>
#include <functional>

namespace plovit::frame { struct ProgramPaths; }
namespace plovit::app {


// True when code is one of the codes of the list.
bool CodeIn(const QString& code, const QStringList& codes);

// ---- placement records -----------------------------------------------------------
// The class of the code's dialog whose placement is recorded when another
// instance runs (empty for the other codes).
QString PlacementClassOfCode(const QString& code);

struct TStartPlacement {
  bool Exists = false;
  QRect Rect;     // normal rectangle
  int State = 0;  // 1 minimised, 2 maximised
};
void ClearStartPlacements();
// Records the placement of a window of the code's class, if one exists.
void RecordStartPlacement(const QString& code);
// What was recorded for the class (nothing when no window of it existed).
TStartPlacement StartPlacementOfClass(const QString& className);

// ---- language file on the first start ------------------------------------------------
// The switches that ask for the language file when none is chosen (and end
// the run when the question is cancelled).
bool AsksForLanguageFile(const QString& code);
// The language file the shipped program folder names: "Product info"/
// "LanguageFile" of kShippedLanguageIni beside the program, a name without a
// folder taken in the program folder; empty when the folder names none or
// the file it names is not there.
inline constexpr const char* kShippedLanguageIni = "Plovit-install.ini";
QString ShippedLanguageFile(const QString& caleProg);
// Returns the chosen file (empty when cancelled); the argument is the file
// or folder to start in.
using TLanguageFilePicker = std::function<QString(const QString& start)>;
// The language before any window of the run. On a first start (the settings
// file names no language file that exists), every code but the formless
// DGE and TCO takes the language the shipped folder names, or asks for
// it when the folder names none (and holds language files to choose from);
// /H always asks, starting at the current one. The choice is recorded in the
// settings file; the start-up then loads it. False when the run must end
// (a switch's question cancelled, or the chosen file does not exist).
// firstStart tells whether a first start's choice was recorded. An empty picker
// shows the open-file dialog.
bool ChooseLanguageFile(const QString& code, const frame::ProgramPaths& paths, const TLanguageFilePicker& picker,
                        bool& firstStart);
// The open-file dialog's title and file filter in the language of the file
// it starts at (its lines; the built-in English ones for a folder or a file
// without them).
struct TLanguageDialogTexts {
  QString title, filter;
};
TLanguageDialogTexts LanguageDialogTexts(const QString& start);

// ---- visual style ---------------------------------------------------------------------
// The style the first dialog applies: when none is pending, "General
// setting"/"VclStyle" of the settings file (the active style by default);
// its entry becomes the current entry of the style table.
void LoadVclStyleSetting(const QString& iniFileName);
// The program's own style, activated for the codes that use it; a pending
// style stays pending.
void ActivateProgramStyle();
inline constexpr const char* kProgramStyle = "Material Oxford Blue SE";

// ---- saved window geometry ---------------------------------------------------------------
// Rescales the saved positions of the dialogs from the resolution recorded in
// the settings file to screenDpi and records screenDpi. A settings file that
// cannot be read or written is tried again every 200 ms, at most maxTries
// times; false when it never could be.
bool RescaleFormSettingsToDpi(const QString& iniFileName, int screenDpi, int maxTries = 10);

// ---- values the start-up hands to a dialog ----------------------------------------------------
// The documentation options read the configuration once at start: its block
// folder and the height inside the frame of its plan sheet paper, in that
// paper's unit.
struct TVudCfgValues {
  QString caleBlk;
  double paperHeight = 0;
};
TVudCfgValues ReadVudCfgValues(const QString& cfgFileName, const QString& caleProg);
// What the start-up read for the documentation options of this run.
TVudCfgValues& VudCfgValues();

// The screen point at which the property information opens, given at the CAD
// window's resolution (the default one: the CAD window is another process's),
// rescaled to the resolution of the monitor that holds it.
QPoint RescalePointToMonitorDpi(const QPoint& point);

}  // namespace plovit::app
