// The language of the option pages 0 to 6: every caption, hint, list item
// and message is designed in Romanian and read, in the language loaded, from
// its line of the options dialogs' range (2400 onwards, OptPagesLines.inc).
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QString>

class QWidget;

namespace plovit::documents {

// The text in the language loaded: the line's caption, else the designed one.
QString OptPageText(const QString& designed);
// Its line (0 when the text is none of the pages').
int OptPageTextLine(const QString& designed);
// Every designed text of a page's controls (labels, buttons, group titles,
// hints, the items of fixed lists, tabs) in the language loaded.
void ApplyOptPagesLang(QWidget* page);

}  // namespace plovit::documents
