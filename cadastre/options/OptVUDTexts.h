// The texts of the PAD and survey-sheet tables as the options defaults write
// them (module OptVUDTexts): the 42 PAD texts (section "GridTextsAnxPAD") and
// the 12 survey-sheet texts (section "GridTextePlnsRelev"), keys "Text" + i.
#pragma once

#include <QString>

#include <array>

namespace plovit::cadastre {

std::array<QString, 42> DefaultTextsAnxPAD();
std::array<QString, 12> DefaultTextsPlnsRel();

}  // namespace plovit::cadastre
