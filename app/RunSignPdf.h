// The PDF signing codes: /SF opens the signing dialog, /SG signs the PDF
// files the command line names (a list file, a PDF name or a mask) with the
// document kind code, showing only its progress window.
#pragma once

namespace plovit::cadastre::gui { class TFormSignPdfFiles; }

namespace plovit::frame { struct RunValues; }
namespace plovit::frame { struct ProgramPaths; }
namespace plovit::app {

int RunSignPdfFiles(frame::RunValues& values);
// The settings button of the /SF dialog opens the options dialog at its
// signature page.
void ConnectSignSettings(cadastre::gui::TFormSignPdfFiles& form, frame::RunValues& values, const frame::ProgramPaths& paths);
int RunCmdSignPdfFiles(frame::RunValues& values);

}  // namespace plovit::app
