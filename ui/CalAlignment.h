// The side of a date picker that its drop-down calendar lines up with: the
// calendar opens under the picker (above it where the screen has no room
// below) with its left edge level with the picker's left edge, or its right
// edge with the picker's right edge, kept on the picker's screen.
#pragma once

class QDateTimeEdit;

namespace plovit {

enum TDTCalAlignment { dtaLeft, dtaRight };

// Set again after the picker's calendar is switched on (its drop-down
// created anew); a picker without a calendar only keeps the value.
void SetCalAlignment(QDateTimeEdit* picker, TDTCalAlignment alignment);
TDTCalAlignment CalAlignment(const QDateTimeEdit* picker);

}  // namespace plovit
