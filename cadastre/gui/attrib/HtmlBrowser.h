// An HTML page held by the HTML writer shown in a text browser without a
// file (module HtmlBrowser): the browser is emptied first, then given the
// page's text.
#pragma once

class QTextBrowser;

namespace plovit::documents { class THtmlWriter; }

namespace plovit::cadastre::gui {

// False (the browser left empty) for an empty page.
bool LoadHtmlToTextBrowser(QTextBrowser& browser, documents::THtmlWriter& page);

}  // namespace plovit::cadastre::gui
