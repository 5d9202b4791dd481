// StoredText: the texts of the options and of the table layouts as the
// documents read them.
#pragma once

#include <QString>

namespace plovit::cadastre::regcad {

// The texts of the options and of the table layouts are stored ready for
// RTF: a line break as "\par ", a tab as "\tab ", a brace or backslash with
// a backslash before it, a letter from 128 up as "\u" with its fallback or
// as "\'hh". StoredToPlain reads such a text back into the text the user
// typed; a text stored as typed comes back unchanged, and an RTF word it
// does not know stays as it is written.
QString StoredToPlain(const QString& stored);
// A stored text into RTF: StoredToPlain, then EscapeRtfText with its line
// breaks as paragraphs, so what the user typed is what the reader shows.
QString OptText(const QString& stored);

}  // namespace plovit::cadastre::regcad
