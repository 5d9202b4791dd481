// A window that holds the input focus of the desktop and still counts as
// inactive to its widgets: once a popup (a file dialog's completion list,
// say) was open while the focus came back to the window, the widgets are
// told nothing of the focus's moves until the window is activated again,
// so no control hears its focus enter or leave. The first click or key in
// the window activates it again.
#pragma once

class QWidget;

namespace plovit::ui {

// Installed once per window; the window's native handle is made if needed.
void KeepActiveWithInputFocus(QWidget* window);

// True when the window holds the desktop's input focus with no popup and no
// modal window over it, and its widgets count it as inactive.
bool ActiveLeftBehind(const QWidget* window);

}  // namespace plovit::ui
