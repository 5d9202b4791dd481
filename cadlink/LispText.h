// LispText: the one escaping routine of every text that goes between the
// double quotes of a generated AutoLISP string, and the quoted form built on
// it. Layer, linetype, style and block names, attribute values, TEXT contents,
// folders and settings values all pass through it, so that no value taken
// from the user's data can end its string and run as code in the CAD.
#pragma once

#include <QString>

namespace plovit {

// The text as it stands between the quotes of a LISP string: a backslash is
// doubled, a double quote gets a backslash, a line feed, carriage return, tab
// and escape become \n \r \t \e, and every other control character (and DEL)
// its three-digit octal escape (\001). The CAD reads back exactly the text.
QString LispEscape(const QString& text);
// The text between double quotes, escaped.
QString LispString(const QString& text);
// A text already in LISP-string form (its escapes, such as the MTEXT codes
// \\P, are kept): a double quote gets a backslash, control characters are
// escaped as above and a backslash that escapes nothing (the last character,
// or one before a control character) is doubled, so the text never ends its
// string early.
QString LispEscapeKeepCodes(const QString& text);

// The text as the literal contents of an MTEXT entity: a backslash becomes
// two, a brace gets a backslash in front, so that nothing of it reads as a format
// code or a group. Apply it to user texts (names, notes) before LispEscape;
// never to contents that carry codes on purpose.
QString MTextEscape(const QString& text);
// A name as a wcmatch pattern that matches only that name (ssget filters of
// block and layer names): every wild-card and special character
// (# @ . * ? ~ [ ] - , `) gets the reverse quote in front.
QString WcMatchLiteral(const QString& name);

}  // namespace plovit
