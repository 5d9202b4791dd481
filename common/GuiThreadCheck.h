// Widgets are touched only on the user-interface thread. The windows whose
// lines the worker threads' results end in (the check windows' line API)
// call CheckGuiThread at their entry points: a call from another thread is
// reported on stderr with the entry's name, and in the test programs, which
// make the check fatal, it ends the program there, so a test fails at the
// fault and not later in a damaged widget.
#pragma once

namespace plovit {

// True on the application's thread (and when no application exists yet).
bool IsGuiThread();
// The test programs' setting: a call off the user-interface thread aborts.
void SetGuiThreadChecksFatal(bool fatal);
// True on the user-interface thread; otherwise reported (and fatal when set).
bool CheckGuiThread(const char* where);

}  // namespace plovit
