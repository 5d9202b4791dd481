// Arranging a dialog with the CAD window: the widget side of CadWindow.h
// (its tiling arithmetic and the CAD window on the bus stay there).
#pragma once

#include "CadWindow.h"

#include <QRect>

class QWidget;

namespace plovit {

// Arranging a dialog with the CAD window (the two tiling buttons of the
// editors). form is the dialog; formRect its current frame rectangle;
// savedCad and savedForm the rectangles the dialog keeps between the press
// and the release of its button. formFrameFlag asks to widen the dialog by
// its own frame (half the difference of its frame and client widths). The CAD
// window is moved through its owner (its normal rectangle) and both windows
// come to the front, the CAD first.
//
// Pressed (arrange): savedForm takes formRect when it is empty, savedCad the
// CAD's normal rectangle; false, with nothing moved, when the CAD window is
// gone, lies on another monitor than the dialog or does not take its place.
// Released: the CAD gets savedCad back when it has a width, the dialog
// savedForm when there is one (which is then emptied); true.
//
// A window of the bus has no invisible border, so the CAD's own frame is 0
// here; a CAD with a wide frame (CadHasWideFrame) still gets the one-pixel
// overlaps of the tiling arithmetic (TileFormBesideCad, TileFormBelowCad).
bool PlaceFormBesideCad(WindowHandle cadWindow, QWidget* form, bool arrange, bool formFrameFlag, int minFormWidth,
                        const QRect& formRect, QRect& savedCad, QRect& savedForm);
bool PlaceFormBelowCad(WindowHandle cadWindow, QWidget* form, bool arrange, bool formFrameFlag,
                       const QRect& formRect, QRect& savedCad, QRect& savedForm);
// What every dialog does when it becomes active: the CAD window of the
// command line (CadWndParam) goes right behind the main form's window
// (mainWindow) in the window order, neither moved nor activated; then the
// active form, when it is another than mainForm, comes to the front. False
// when either window is not there or the CAD does not answer.
bool PlaceCadBehindMainForm(WindowHandle mainWindow, QWidget* mainForm);

}  // namespace plovit
