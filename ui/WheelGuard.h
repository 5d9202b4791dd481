// The mouse wheel changes only the value the user is editing: a list box, a
// date, spin or number edit, and a list cell take the wheel only while they
// hold the keyboard focus. Otherwise the wheel goes on to what lies under
// them (the panel or the table, which scrolls), and the value stays.
#pragma once

class QCoreApplication;
class QObject;

namespace plovit::ui {

// Once for the application: every window, made before or after, is guarded.
// Installing again changes nothing.
void GuardWheelOfValueControls(QCoreApplication* app);

// A control whose value the wheel would change (a list box, a spin, date or
// number edit) and which has not the keyboard focus: the wheel passes it by.
bool WheelPassesBy(const QObject* receiver);

}  // namespace plovit::ui
