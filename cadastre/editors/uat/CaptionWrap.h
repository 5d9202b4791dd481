// A column caption broken into lines that fit its width (the UAT editor's and
// the limits window's table headers).
#pragma once

#include <QFontMetrics>
#include <QString>

namespace plovit::cadastre::gui {

// A caption broken at blanks into lines that fit the width (a word longer
// than the width stands on a line of its own).
QString WrapCaption(const QString& caption, const QFontMetrics& fm, int width);

}  // namespace plovit::cadastre::gui
