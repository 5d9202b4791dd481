// The desktop's clipboard (module DesktopClipboard): the access of the
// clipboard routines (UtilClipbrd.h) over the application's QClipboard. A
// program with a desktop installs it at its start; until then, and in a
// program without one, the routines find no clipboard.
#pragma once

namespace plovit {

void InstallDesktopClipboard();

}  // namespace plovit
