// The PDF signing codes: /SF opens the signing dialog, /SG signs the PDF
// files the command line names (a list file, a PDF name or a mask) with the
// document kind code, showing only its progress window.
#pragma once

namespace plovit::documents {
class TFormSignPdfFiles;
}

namespace plovit::app {

struct RunValues;
struct ProgramPaths;
int RunSignPdfFiles(RunValues& values);
// The settings button of the /SF dialog opens the options dialog at its
// signature page.
void ConnectSignSettings(documents::TFormSignPdfFiles& form, RunValues& values, const ProgramPaths& paths);
int RunCmdSignPdfFiles(RunValues& values);

}  // namespace plovit::app
