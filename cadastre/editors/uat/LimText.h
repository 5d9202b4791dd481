// The texts of the UAT limit windows: a line of the language file, else the
// Romanian text.
#pragma once

#include <QString>

namespace plovit::cadastre::gui {

QString LimText(int line, const char* romanian);

}  // namespace plovit::cadastre::gui
