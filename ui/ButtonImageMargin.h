// The picture margins of a push button that shows a picture beside its
// caption: the picture at the button's left, the left margin from the edge
// of the button's content, and the caption centred in the room right of the
// picture and the right margin.
#pragma once

class QPushButton;

namespace plovit::ui {

// Margins in pixels at the button's resolution; the button paints with them
// from now on. The program's own buttons (TSizeButton and the glyph button)
// paint them in their own painting; any other push button through a filter.
void SetButtonImageMargins(QPushButton* button, int left, int right);
// Paints the button with its picture at its margins (the bevel, the picture,
// the caption and the focus frame as the style draws them); false when the
// button has no margins set, or no picture or no caption (its picture is
// then centred), and the platform's painting is to run.
bool PaintButtonWithImageMargins(QPushButton* button);
// The buttons that call PaintButtonWithImageMargins in their own paintEvent
// carry this property set to true.
inline constexpr const char* kPaintsImageMargins = "plovitPaintsImageMargins";

}  // namespace plovit::ui
