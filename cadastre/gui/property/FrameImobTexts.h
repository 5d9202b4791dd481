// The texts of the property frame and its points view: lines 4000-4199 of
// the language file (read through the windows' language object, OptVUDLang),
// else the frame's own Romanian text.
#pragma once

#include <QString>

namespace plovit::cadastre::gui {

inline constexpr int kFrameImobLangFirst = 4000;
QString FrmTxt(int line, const char* romanian);

}  // namespace plovit::cadastre::gui
