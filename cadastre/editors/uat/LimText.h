// The texts of the UAT windows: a line of the language file (a literal \n in
// it a line break, as every window shows the file's texts), else the
// Romanian text.
#pragma once

#include <QString>

namespace plovit::cadastre::gui {

QString UATText(int line, const char* romanian);
// The hint of the same line (the part after its ";"), else the Romanian hint.
QString UATHint(int line, const char* romanian);

}  // namespace plovit::cadastre::gui
