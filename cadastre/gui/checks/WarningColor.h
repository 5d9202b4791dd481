// The colour of a warning's line in a check window: maroon on a light
// ground; on the ground of a dark style, a light red of the same hue, as
// maroon there cannot be read.
// Header only.
#pragma once

#include <QColor>
#include <QPalette>

namespace plovit::cadastre::gui {

inline QColor WarningLineColor(const QPalette& palette) {
  return palette.color(QPalette::Base).lightnessF() < 0.5 ? QColor(255, 140, 140) : QColor(128, 0, 0);
}

}  // namespace plovit::cadastre::gui
