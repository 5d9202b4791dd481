#include "HtmlBrowser.h"

#include <QTextBrowser>

#include "FisHtml.h"

namespace plovit::cadastre::gui {

bool LoadHtmlToTextBrowser(QTextBrowser& browser, documents::THtmlWriter& page) {
  browser.clear();
  if (page.IsEmpty()) return false;
  browser.setHtml(page.GetText());
  return true;
}

}  // namespace plovit::cadastre::gui
