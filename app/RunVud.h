// The command VUD: the documentation options dialog as the run's main form
// (module RunVud). The block folder comes from the configuration's blocks
// folder, else from the fourth parameter, taken against the program folder;
// the plan sheet's height inside the frame from its plan page. The dialog
// tells the CAD window at once (code 102) and, on OK, rewrites the
// configuration's three switches for working with points and leaves
// "(SetPlovCfg)" for the end of the run (code 100). Also the INI run, which
// brings the dialog back to its first page.
#pragma once

#include <QString>

class QWidget;

namespace plovit::frame { struct RunValues; }
namespace plovit::frame { struct ProgramPaths; }
namespace plovit::app {


int RunVud(frame::RunValues& values);
// The same with the program's paths given (the program folder, the settings
// and configuration files).
int RunVudIn(frame::RunValues& values, const frame::ProgramPaths& paths);
// The dialog of VUD over owner, opened at the page of the key firstPage
// (TFormOptVUD::PageKey; empty: the last page closed); true when the user
// accepted it (the options then saved).
bool RunVudDialog(frame::RunValues& values, const frame::ProgramPaths& paths, const QString& firstPage, QWidget* owner);

// The three switches of the configuration file taken from the options; false
// (and *why) when the file cannot be written.
bool WriteVudCfgSwitches(const QString& cfgFileName, const QString& caleProg, bool workWithPtsCM,
                         bool workWithPtsSC, bool workWithPtsUAT, QString* why);

// "LastPagActiv" and "ScrollPosVert" of "FormOptVUD setting" back to 0.
void ResetOptVUDPage(const QString& iniFileName);
// The INI run: the reset above, then the start's update check.
int RunIni(frame::RunValues& values);

}  // namespace plovit::app
