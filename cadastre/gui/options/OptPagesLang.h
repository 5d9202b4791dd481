// The language of the option pages: every caption, hint, list item and
// message is designed in Romanian and read, in the language loaded, from its
// line of the options dialogs' range (pages 0 to 6 from 2400,
// OptPagesLines.inc; pages 13 to 37 from 2700, WorkPagesLines.inc).
//
// Module prefixes and abbreviations of names (Zec, Cota, VUD, …): docs/GLOSSARY.md.
#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace plovit::cadastre::gui {

// The caption of a line of the options dialogs' language range, or def
// when the language file has none (no file loaded, an empty line): the
// documentation pages and the table dialogs name their lines.
QString LangOr(int line, const QString& def);
// The text in the language loaded: the line's caption, else the designed one.
QString OptPageText(const QString& designed);
// Its line (0 when the text is none of the pages').
int OptPageTextLine(const QString& designed);
// The line of a text of the pages 13 to 37 (0 when none), and their texts in
// line order from 2700.
int OptWorkPagesTextLine(const QString& designed);
const QStringList& OptWorkPagesLineTexts();
// Every designed text of a page's controls (labels, buttons, group titles,
// hints, the items of fixed lists, tabs) in the language loaded.
void ApplyOptPagesLang(QWidget* page);

}  // namespace plovit::cadastre::gui
