// The runner of the file-renaming tool ("/RF").
#pragma once

namespace plovit::frame {
class TLangFile;
struct RunValues;
}  // namespace plovit::frame
namespace plovit::app {

// The window's Close and Cancel captions: the Romanian language file's, else
// the window's own (its texts are Romanian and built in).
void LoadRenFilesLangTexts(const frame::TLangFile& lang);

// Shows the renaming tool as the program's only window; its settings are kept
// in the program's settings file.
int RunRenameFiles(frame::RunValues& values);

}  // namespace plovit::app
