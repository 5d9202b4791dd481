// The text of a web server's answer that is no image: decoded by its media
// type, byte-order mark or the ANSI code page, and an HTML page reduced to
// its plain text for a message.
#pragma once

#include <QByteArray>
#include <QString>

namespace plovit::imagery {

// UTF-8 when the media type says so (any case), else the encoding a
// byte-order mark names, else the ANSI code page.
QString DecodeHttpText(const QByteArray& body, const QString& mediaType);

// The page without its tags, style and script contents; line ends, tabs and
// runs of blanks become one blank, "<br>", paragraph, division, list item,
// table row and heading ends a line break; entity references are decoded
// once (so "&amp;lt;" stays "&lt;"). A style element is left out whether or
// not its tag has attributes ("<style type=...>" is the common form, and its
// rules would otherwise fill the message), and a line end is a blank, never
// nothing, so that the words of two source lines are not glued together.
QString HtmlToPlainText(const QString& html);

}  // namespace plovit::imagery
