// Sending a text to another window (the copy-data message of the window
// message bus), and the helpers that address every window of a class: the
// other instances of a dialog or editor.
//
// Every send has a time-out: a receiver that does not answer in time is
// skipped. While a send waits, messages sent to this process's windows are
// still answered.
#pragma once

#include "WindowBus.h"

#include <QRect>
#include <QString>
#include <vector>

namespace plovit {

// Sends the text with the code from the sender to the target window.
// Result 0 when the target is 0 or no window. With timeoutMs > 0 the result
// is 1 when the receiver handled the message in time and 0 otherwise, its
// answer dropped; with timeoutMs 0 the result is the receiver's answer (0
// when it did not answer within the default time-out of 5 seconds).
qint64 SendCopyDataStr(WindowHandle target, WindowHandle sender, quint64 dataKind, const QString& text,
                       int timeoutMs);

// Every visible window of the class other than skipWindow, in enumeration
// order, without dropWindow.
std::vector<WindowHandle> FindWindowsOfClass(WindowHandle skipWindow, const QString& className,
                                             WindowHandle dropWindow);

// True when a window of the class exists; rect is then its normal rectangle
// and state 1 when minimised, 2 when maximised, else 0. Zero rectangle and
// state 0 when there is none.
bool GetWindowOfClassPlacement(const QString& className, QRect& rect, int& state);

// Asks the window's owner to bring it to the front (and restore it).
bool ActivateWindow(WindowHandle window);

// Sends the text to each window of the class (FindWindowsOfClass with the
// sender skipped and mainWindow dropped), handling pending messages after each.
void SendTextToWindowsOfClass(WindowHandle sender, const QString& className, quint64 code,
                              const QString& text, int timeoutMs, WindowHandle mainWindow = 0);

// Asks every window of the class (as above) with the code and text; answered
// becomes true when one answers expectedAnswer, which with activate is then
// brought to the front. All windows are asked, also after an answer came.
// Each send waits at most the default time-out; a silent window is skipped.
bool AskWindowsOfClass(WindowHandle sender, const QString& className, const QString& text, quint64 code,
                       qint64 expectedAnswer, bool activate, WindowHandle mainWindow = 0);

}  // namespace plovit
