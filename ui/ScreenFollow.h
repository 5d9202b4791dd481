// Following the screen a window is on: a window whose sizes, images and fonts
// depend on the resolution applies them again when it moves to another
// screen or when its screen's resolution changes while it is open.
#pragma once

#include <functional>

class QWidget;

namespace plovit::ui {

// Calls apply after every change of the window's screen and of that screen's
// logical resolution. Needs the native window (call it from showEvent); a
// second call for the same window does nothing.
void FollowScreenResolution(QWidget* window, std::function<void()> apply);

}  // namespace plovit::ui
