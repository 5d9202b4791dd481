// Attribute texts outside RTF (module AttribPlain): the interpreter gives
// every attribute as an RTF fragment; HTML and text documents and file names
// take its plain text instead: the words of RTF dropped, paragraphs, lines
// and table rows as line breaks, cells and tabs as TAB, escaped characters,
// "\'hh" bytes and "\u" letters as the characters they stand for, and the
// check boxes of the declaration as ☐ (empty) and ☒ (ticked).
#pragma once

#include <QString>

namespace plovit::cadastre {

// The plain text of an RTF fragment; lineBreak stands for every paragraph,
// line and row end, tab for every tab and cell end (a cell that ends a row
// adds none). Groups of destinations (font tables, "\*" groups, pictures) are
// skipped; bytes of "\'hh" are read in code page 1250.
QString AtribRtfToPlain(const QString& rtf, const QString& lineBreak = QStringLiteral("\n"),
                        const QString& tab = QStringLiteral("\t"));

}  // namespace plovit::cadastre
