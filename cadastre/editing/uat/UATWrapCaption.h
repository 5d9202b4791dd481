// A caption broken at blanks into lines that fit a width, measured by the
// caller's measure of a text (the font of the control it is shown in).
#pragma once

#include "EditingNames.h"

#include <QString>

#include <functional>

namespace plovit::cadastre::editing {

// The caption's lines (its own line breaks kept) filled word by word while
// the measure of a line stays within width; a word wider than the width
// stands on a line of its own. Runs of blanks become one.
QString WrapCaptionUAT(const QString& caption, const std::function<int(const QString&)>& measure, int width);

}  // namespace plovit::cadastre::editing
