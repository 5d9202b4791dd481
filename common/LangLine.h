// The texts of the layers without widgets in the user's language.
//
// A reader or a headless routine names the language line of its text and its
// built-in wording (English, or Romanian where the routine's texts are shown
// after the program's Romanian messages); the program's start installs the
// source that answers from the language file it loaded. Until then (a test, a
// formless action that loads no language file) and wherever the file leaves a
// line empty, the built-in wording stands. The text keeps its "%1" … placeholders, so the
// caller fills it with QString::arg as before.
#pragma once

#include <QString>

#include <functional>

namespace plovit {

// Answers the caption of a language line, or an empty text when it has none.
using TLangLineSource = std::function<QString(int line)>;

// Installs the source (an empty one restores the English wordings).
void SetLangLineSource(TLangLineSource source);

// The text of `line` from the source, or the built-in `english` wording when the source gives none.
QString LangLine(int line, const char* english);

}  // namespace plovit
