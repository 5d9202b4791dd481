// The program-wide activation hook that keeps the CAD window right below the
// program: whenever one of the program's windows becomes active (a dialog or
// the main form itself), the CAD window of the command line (CadWndParam) is
// put right behind the main form (ui::MainForm(), on the bus as
// ui::MainFormWindow()) and the activated form stays in front
// (PlaceCadBehindMainForm). Nothing happens while there is no CAD window, no
// main form or no bus window of it.
#pragma once

namespace plovit::frame {

// Installs the hook once on the running widget application (the start-up
// does this). False, with nothing installed, when there is no widget
// application (a formless run).
bool InstallCadBehindMainFormHook();

}  // namespace plovit::frame
