// The PDF signing codes: /SF opens the signing dialog, /SG signs the PDF
// files the command line names (a list file, a PDF name or a mask) with the
// document kind code, showing only its progress window.
#pragma once

namespace plovit::app {

struct RunValues;
int RunSignPdfFiles(RunValues& values);
int RunCmdSignPdfFiles(RunValues& values);

}  // namespace plovit::app
