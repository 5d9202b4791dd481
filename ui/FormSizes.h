// A form's sizes across a style change: its bounds for a wanted client size
// and the sizes of its frame (the window manager's; the styles add none).
#pragma once

#include <QString>

#include "FormPlace.h"

class QWidget;

namespace plovit::ui {

void SetFormClientSize(QWidget* form, int width, int height);
TRect ClientSizeBoundsRect(const QWidget* form, int width, int height);
TRect GetStyleFrameSizes(const QWidget* form);
TRect GetFormFrameSizes(const QWidget* form, const QString& styleName);

}  // namespace plovit::ui
