// The texts of the supplementary-information and fee dialogs: lines 4600 to
// 4799 of the language file, each with its Romanian text as the fall-back.
// Lines 4600-4609 the fee dialog's frame, 4610-4639 the fee dialog, 4640-4799
// the supplementary-information dialog.
#pragma once

#include <QString>

namespace plovit::cadastre::gui {

inline constexpr int kInfoSuplLangFirst = 4600;
inline constexpr int kInfoSuplLangLast = 4799;
// Texts added later, from line 6620: the file rows' buttons and the grid menu
// of the neighbourhood tab (6622 .. 6629), the refused character (6630).
inline constexpr int kInfoSuplLangOpenFile = 6620;
inline constexpr int kInfoSuplLangSelectFile = 6621;
inline constexpr int kInfoSuplLangFit = 6622;
inline constexpr int kInfoSuplLangBadChar = 6630;

// Caption and hint of a line ("caption;hint"); the fall-back when the file
// has none.
QString IsText(int line, const char* def);
QString IsHint(int line, const char* def = "");

}  // namespace plovit::cadastre::gui
