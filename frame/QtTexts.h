// Qt's own texts (the file dialogs, the standard buttons, the edit menus) in
// the interface language: Qt's translation of the language where the system
// has one, else, for Romanian, the program's own translation of those texts.
#pragma once

#include <QLocale>
#include <QString>

namespace plovit::frame {

// The language index of LangIndexFromLngName (1 English: nothing to do).
// Replaces what an earlier call installed; true when a translation is in
// force afterwards.
bool InstallQtTranslations(int langIndex);

// The locale of the language index (the C locale for none): the system's
// descriptions of the kinds of files (a file dialog's rows) follow the
// default locale's language.
QLocale InterfaceLocale(int langIndex);

// Qt's translation of the language if the system has it (the file's path),
// else empty.
QString QtTranslationFile(int langIndex);

}  // namespace plovit::frame
